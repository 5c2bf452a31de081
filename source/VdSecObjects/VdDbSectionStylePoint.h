#pragma once
// The display style of single cross-section points: the point itself and its line down to the
// bottom of the section view, each in a plan-view list and, switched off, in a list for all
// other views. A cross-section point drawn alone takes its components from it.
//
// Filing: the VdDbObjectStyle part (which holds the component lists); version (UInt32,
// 1). A version above 1 is refused with 301; component lists of any length other
// than 2 are refused, so every accessor's index exists.

#include "VdSecObjectsExport.h"

#include "VdDbObjectStyle.h"

class AcGiWorldDraw;
class VdRsDisplayStyle;

class VD_SECOBJECTS_API VdDbSectionStylePoint : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSectionStylePoint);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };
    static constexpr int kComponentCount = 2;

    VdDbSectionStylePoint();
    VdDbSectionStylePoint(const VdDbSectionStylePoint& source);
    // The base part with copies of the component lists.
    VdDbSectionStylePoint& operator=(const VdDbSectionStylePoint& source);
    ~VdDbSectionStylePoint() override;
    AcRxObject* clone() const override;
    // Assigns from another style of the class; eOk.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    // The component of the list that applies to the draw context (plan view: the plan list).
    VdRsDisplayStyle* displayPoint(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayLineDown(AcGiWorldDraw* context) const;

    // With a hard reference held to the style, every cross section of its drawing is redrawn.
    void referenceUpdate() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
};
