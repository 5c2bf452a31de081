/*
 * Puts a horizontal-geometry band at the bottom of a profile view, first adding a style to the
 * database when the standard one is not found.
 */
#include "vdpfDemoBandHG.h"

#include "VdDbProfileView.h"
#include "VdDbProfileViewBandSet.h"
#include "VdDbProfileViewBandStyleHG.h"
#include "VdPfStyleManager.h"
#include "VdRsDisplayStyle.h"
#include "VdRsProfileViewBand.h"

#include "db/AcDbDatabase.h"

#include <memory>

Acad::ErrorStatus vdpfDemoAddBandHG(VdDbProfileView* view, const AcDbObjectId& alignmentId, AcDbDatabase* db)
{
    AcDbObjectId styleId = VdPfStyleManager().styleStandard(VdPf::kStyleBandHG, db);
    if (styleId.isNull())
    {
        auto style = std::make_unique<VdDbProfileViewBandStyleHG>();
        style->createDefault();
        style->setDrawLabelMode(VdPf::kDrawLabelExtended);
        for (VdRsDisplayStyle* display :
             {style->displayGraphVerticalTick(), style->displayLabelBreak(), style->displayLabelPI_Left(),
              style->displayLabelPI_Right()})
            display->setVisible(1);
        style->setName(L"Горизонтальная геометрия");
        // Success fills styleId, which the band below needs. On failure the unique_ptr still owns
        // the style and deletes it, and the view has not been changed yet.
        if (const Acad::ErrorStatus es = db->addAcDbObject(styleId, style.get()); es != Acad::eOk)
            return es;
        style.release()->close();
    }
    auto band = std::make_unique<VdRsProfileViewBand>(VdRsProfileViewBand::kTypeHorizontalGeometry);
    band->setStyle(styleId);
    band->setAlignment(alignmentId);
    band->setGap(5.0);
    // The band goes over to the band set, so the unique_ptr must let go of it here.
    view->bandSet().bandBottomAppend(band.release());
    return Acad::eOk;
}
