#pragma once
// The display style of the volume (material) areas of a cross section: the area's boundary and
// fill, and the same split into fill and cut, each in a plan-view list and, switched off, in a
// list for all other views; and the hatches of the three areas (SOLID), the same in both
// lists. Callers take the components by index (displayStyle2dAt and the like).
//
// Filing: the VdDbObjectStyle part (which holds the component and hatch lists); version
// (UInt32, 1). A stored plan list of two components (an older drawing) gains the four fill and
// cut components and the fill and cut hatches; a version above 1 is refused with 301, and so
// are display lists of any other length than six or hatch lists of fewer than three.

#include "VdSecObjectsExport.h"

#include "VdDbObjectStyle.h"

class VD_SECOBJECTS_API VdDbSectionStyleVolume : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSectionStyleVolume);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };
    static constexpr int kComponentCount = 6;
    static constexpr int kHatchComponentCount = 3;
    // The display components that older drawings stored.
    static constexpr int kOldComponentCount = 2;

    VdDbSectionStyleVolume();
    VdDbSectionStyleVolume(const VdDbSectionStyleVolume& source);
    // The base part with copies of the component and hatch lists.
    VdDbSectionStyleVolume& operator=(const VdDbSectionStyleVolume& source);
    ~VdDbSectionStyleVolume() override;
    AcRxObject* clone() const override;
    // Assigns from another volume style; eOk.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    // With a hard reference held to the style, every cross section of its drawing is redrawn.
    void referenceUpdate() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
};
