#pragma once
// The plan corridor: an entity that shows the result of a corridor design as coded 3-D
// polylines and coded triangulated surfaces grouped in regions, each region mapping the codes
// to styles through its own style set. It computes no geometry: outside modules build the
// regions and append them. A numbered corridor is listed in the project's corridor tree under
// its number (entered by the module's database reactor; erase removes the entry and unerase
// puts it back).
//
// Filing: the styled-entity part; version (UInt32, 1); showTooltip (Boolean); the region count
// (Int32) and each region. A stored version 0 reads nothing more (the regions removed); a newer
// one is refused with eMakeMeProxy. A region that fails to read ends the read with its status,
// and the corridor keeps its regions. Reading opens no other object.

#include "VdAlgObjectsExport.h"

#include "VdDbStyleEntity.h"

#include "ge/AcArray.h"

class VdRsCorridorRegion;

class VD_ALGOBJECTS_API VdDbCorridor : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbCorridor);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    VdDbCorridor();
    VdDbCorridor(const VdDbCorridor& source);
    // The styled-entity part, showTooltip and copies of the regions (a write check first).
    VdDbCorridor& operator=(const VdDbCorridor& source);
    ~VdDbCorridor() override;

    // The region at the index (which must lie inside the list).
    int count() const;
    VdRsCorridorRegion* at(int index) const;
    // The first region of the number; null when none.
    VdRsCorridorRegion* atNumber(int number) const;
    // Takes the region over (it and everything it holds get this corridor as owner); answers
    // its index.
    int append(VdRsCorridorRegion* region);
    void removeAt(int index);
    // No write check (the destructor, assignment and reading use it).
    void removeAll();

    int showTooltip() const;
    void setShowTooltip(int show);

    AcRxObject* clone() const override;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // The regions in order, region i with selection marker i + 1.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* context) override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    // The union of the regions' extents; eInvalidExtents without a measurable region.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

private:
    int m_showTooltip = 0;
    AcArray<VdRsCorridorRegion*> m_regions; // owned
};
