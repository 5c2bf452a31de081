/*
 * Puts a violation-check band for one design profile under a profile view, looking up the
 * drawing's style before it builds anything, so a drawing without that style leaves the view as it
 * was.
 */
#include "vdpfDemoViolationBand.h"

#include "VdDbProfileView.h"
#include "VdDbProfileViewBandSet.h"
#include "VdPfStyleManager.h"
#include "VdRsProfileViewBand.h"

#include "db/AcDbObjectId.h"

Acad::ErrorStatus vdpfAddDemoViolationBand(VdDbProfileView& view, const AcDbObjectId& designId, AcDbDatabase* db)
{
    const VdPfStyleManager manager;
    if (manager.styleRoot(VdPf::kStyleBandError, db).isNull())
        return Acad::eKeyNotFound;
    const AcDbObjectId styleId = manager.styleStandard(VdPf::kStyleBandError, db);
    if (styleId.isNull())
        return Acad::eKeyNotFound;
    // Created only after both style checks, so no early return leaves it behind; the band set
    // receives the raw pointer.
    auto* band = new VdRsProfileViewBand(VdRsProfileViewBand::kTypeError);
    band->setStyle(styleId);
    band->setProfile1(designId);
    band->setGap(5.0);
    view.bandSet().bandBottomAppend(band);
    return Acad::eOk;
}
