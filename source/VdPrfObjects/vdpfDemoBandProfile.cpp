#include "vdpfDemoBandProfile.h"

#include "VdDbProfileView.h"
#include "VdDbProfileViewBandSet.h"
#include "VdPf.h"
#include "VdPfStyleManager.h"
#include "VdRsProfileViewBand.h"

#include "db/AcDbObjectId.h"

int vdpfDemoBandProfile(VdDbProfileView& view, const AcDbObjectId& design, const AcDbObjectId& ground,
                        AcDbDatabase* db)
{
    const AcDbObjectId style = VdPfStyleManager().styleStandard(VdPf::kStyleBandProfile, db);
    if (style.isNull())
        return 0;
    auto* band = new VdRsProfileViewBand(VdRsProfileViewBand::kTypeProfile);
    band->setStyle(style);
    band->setProfile1(design);
    band->setProfile2(ground);
    band->setGap(5.0);
    view.bandSet().bandBottomAppend(band);
    return 1;
}
