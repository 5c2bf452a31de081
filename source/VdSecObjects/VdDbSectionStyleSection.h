#pragma once
// The display style of a cross section: its points, its section line and the lines from its
// points down to the bottom of the section view, each in a plan-view list and, switched off, in
// a list for all other views. It replaces the older surface style (VdDbSectionStyleSurface),
// whose first three components converFromOldStyle takes over.
//
// Filing: the VdDbObjectStyle part (which holds the component lists); version (UInt32,
// 1). A version above 1 is refused with 301; component lists of any length other
// than 3 are refused, so every accessor's index exists.

#include "VdSecObjectsExport.h"

#include "VdDbObjectStyle.h"

class AcGiWorldDraw;
class VdDbSectionStyleSurface;
class VdRsDisplayStyle;

class VD_SECOBJECTS_API VdDbSectionStyleSection : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSectionStyleSection);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };
    static constexpr int kComponentCount = 3;

    VdDbSectionStyleSection();
    VdDbSectionStyleSection(const VdDbSectionStyleSection& source);
    // The base part with copies of the component lists.
    VdDbSectionStyleSection& operator=(const VdDbSectionStyleSection& source);
    ~VdDbSectionStyleSection() override;
    AcRxObject* clone() const override;
    // Assigns from another style of the class; eOk.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    // The component of the list that applies to the draw context (plan view: the plan list).
    VdRsDisplayStyle* displayPoint(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displaySurface(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayLineDown(AcGiWorldDraw* context) const;

    // Components 0 to 2 of both lists take the values of the surface style's components 0 to 2
    // and belong to this style; component 1 is then named "Линия сечения". The surface style's
    // further components and fields are not carried over.
    void converFromOldStyle(const VdDbSectionStyleSurface* surface);

    // With a hard reference held to the style, every cross section of its drawing is redrawn.
    void referenceUpdate() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
};
