#include "vdpfDemoBandVG.h"

#include "VdDbProfileView.h"
#include "VdDbProfileViewBandSet.h"
#include "VdDbProfileViewBandStyleVG.h"
#include "VdPfStyleManager.h"
#include "VdRsProfileViewBand.h"

#include "db/AcDbDatabase.h"

#include <memory>

Acad::ErrorStatus vdpfDemoAddBandVG(VdDbProfileView& view, const AcDbObjectId& profileId, AcDbDatabase* db)
{
    AcDbObjectId styleId = VdPfStyleManager().styleStandard(VdPf::kStyleBandVG, db);
    if (styleId.isNull())
    {
        auto style = std::make_unique<VdDbProfileViewBandStyleVG>();
        style->createDefaultFG();
        style->setName(L"Вертикальная геометрия");
        if (const Acad::ErrorStatus es = db->addAcDbObject(styleId, style.get()); es != Acad::eOk)
            return es;
        style.release()->close();
    }
    auto band = std::make_unique<VdRsProfileViewBand>(VdRsProfileViewBand::kTypeVerticalGeometry);
    band->setStyle(styleId);
    band->setProfile1(profileId);
    band->setGap(5.0);
    view.bandSet().bandBottomAppend(band.release());
    return Acad::eOk;
}
