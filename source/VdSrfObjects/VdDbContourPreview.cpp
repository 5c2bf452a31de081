/*
 * Draws the shared preview segments straight from the module's store on each pass and keeps no
 * copy of them.
 */
#include "VdDbContourPreview.h"

#include "vdobFunctions.h"

#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CPtrArray.h"
#include "rx/AcRxMembers.h"

ACRX_DXF_DEFINE_MEMBERS(VdDbContourPreview, VdDbEntity, 29, 6, 3071, VDDBCONTOURPREVIEW,
                        VdSrfObjects | Object of VdDbContourPreview)

VdDbContourPreview::VdDbContourPreview() = default;

VdDbContourPreview::~VdDbContourPreview() = default;

Adesk::Boolean VdDbContourPreview::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    const CPtrArray* segments = vdobGetPreviewIsolinesArray();
    const AcGiRegenType regen = worldDraw->regenType();
    // kTrue is answered even when nothing is drawn, so the host does not go on to a drawing per
    // viewport.
    if (regen < kAcGiStandardDisplay || regen > kAcGiSaveWorldDrawForProxy || segments == nullptr)
        return Adesk::kTrue;
    worldDraw->subEntityTraits().setTrueColor(vdobGetPreviewIsolinesColor().entityColor());
    for (INT_PTR i = 0; i < segments->GetSize(); ++i)
    {
        // An entry must point to two consecutive points, as polyline reads both ends through it;
        // null entries are skipped.
        const auto* ends = static_cast<const AcGePoint3d*>(segments->GetAt(i));
        if (ends != nullptr)
            worldDraw->geometry().polyline(2, ends, nullptr, -1);
    }
    return Adesk::kTrue;
}
