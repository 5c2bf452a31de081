#pragma once
// The contour preview of a terrain surface: an entity without data of its own that draws, in
// the module-wide preview colour, the segments that the objects module keeps in its preview
// isoline store (vdobGetPreviewIsolinesArray). Every contour preview shows whatever the store
// holds when it is drawn; the store must not change during a drawing pass.
//
// It files nothing beyond the host's entity data. The module attaches a property-filter veto
// to the class.

#include "VdDbEntity.h"
#include "VdSrfObjectsExport.h"

class VD_SRFOBJECTS_API VdDbContourPreview : public VdDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbContourPreview);

    VdDbContourPreview();
    ~VdDbContourPreview() override;

protected:
    // Regenerations of types 2 to 6 only: one two-point polyline per stored segment, in the
    // store's order, in the preview colour.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
};
