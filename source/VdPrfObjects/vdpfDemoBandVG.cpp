/*
 * Puts a vertical-geometry band for one profile at the bottom of a profile view. The style is
 * looked up or, failing that, created and added to the database; either way it is then reopened
 * and its label layouts are adjusted in place, first the text heights, then the placing of the
 * extremum stations. Only after that is the band built from the style's id and handed to the
 * view's band set.
 */
#include "vdpfDemoBandVG.h"

#include "VdDbProfileView.h"
#include "VdDbProfileViewBandSet.h"
#include "VdDbProfileViewBandStyleVG.h"
#include "VdPfStyleManager.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdRsProfileViewBand.h"
#include "VdSt.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "mfc/CString.h"

#include <memory>

namespace vdpfDemoBandVG
{
// The band's texts at least as high as the other bands' values (1.6), so that the profile
// picture that shows them legibly stays of a moderate size.
constexpr double kLeastTextHeight = 1.6;

// Goes through the components of each listed layout and lifts only texts below the minimum: a
// height of 1.2 becomes 1.6, while 2.0 stays. Components that are not texts fail the cast and are
// passed over. A second run changes nothing, so a style that was already adjusted can come through
// here again.
void raiseTextHeights(VdDbProfileViewBandStyleVG& style)
{
    VdRsLabelLayout* layouts[] = {&style.layoutUphillTangent(),
                                  &style.layoutDownhillTangent(),
                                  &style.layoutHorizontalTangent(),
                                  &style.layoutCrestCurve(),
                                  &style.layoutSagCurve(),
                                  &style.layoutCrestCurvePlusMinus(),
                                  &style.layoutCrestCurvePlusPlus(),
                                  &style.layoutCrestCurveMinusMinus(),
                                  &style.layoutCrestCurveStartZeroGrade(),
                                  &style.layoutCrestCurveEndZeroGrade(),
                                  &style.layoutSagCurveMinusPlus(),
                                  &style.layoutSagCurveMinusMinus(),
                                  &style.layoutSagCurvePlusPlus(),
                                  &style.layoutSagCurveStartZeroGrade(),
                                  &style.layoutSagCurveEndZeroGrade()};
    for (VdRsLabelLayout* layout : layouts)
        for (int i = 0; i < layout->count(); ++i)
            if (auto* text = dynamic_cast<VdRsLabelEntityText*>(layout->at(i));
                text != nullptr && text->height().value() < kLeastTextHeight)
                text->height().setValue(kLeastTextHeight);
}

// The station of a curve's extremum written along the band, over a crest's level line and under
// a sag's: turned upright at the band's text height it is longer than the room between that
// line and the band's edge, so it would stick out of the band or be struck through by the line.
void writeExtremumAlong(VdDbProfileViewBandStyleVG& style)
{
    // Pairs each curve layout with its side of the level line. A curve layout missing from this
    // table keeps the angle and attachment it had.
    const struct
    {
        VdRsLabelLayout* layout;
        bool crest;
    } curves[] = {{&style.layoutCrestCurve(), true},
                  {&style.layoutCrestCurvePlusMinus(), true},
                  {&style.layoutCrestCurvePlusPlus(), true},
                  {&style.layoutCrestCurveMinusMinus(), true},
                  {&style.layoutCrestCurveStartZeroGrade(), true},
                  {&style.layoutCrestCurveEndZeroGrade(), true},
                  {&style.layoutSagCurve(), false},
                  {&style.layoutSagCurveMinusPlus(), false},
                  {&style.layoutSagCurveMinusMinus(), false},
                  {&style.layoutSagCurvePlusPlus(), false},
                  {&style.layoutSagCurveStartZeroGrade(), false},
                  {&style.layoutSagCurveEndZeroGrade(), false}};
    // The component is found by its name, so the literal must match the one in the style exactly.
    // A layout where the lookup gives no text component is left as it is.
    for (const auto& curve : curves)
        if (auto* text = dynamic_cast<VdRsLabelEntityText*>(curve.layout->at(CString(L"Пикет экстремума (Текст)"))))
        {
            text->angle() = 0.0;
            // Attached at its bottom centre, a text rises above its anchor, as a crest needs;
            // attached at its top centre, it hangs below, as a sag needs.
            text->attachment() = static_cast<Adesk::UInt32>(curve.crest ? VdSt::kTextAttachmentBottomCenter
                                                                        : VdSt::kTextAttachmentTopCenter);
        }
}
} // namespace vdpfDemoBandVG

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
    {
        // This also runs for a style found in the drawing, so other bands that use it change too.
        // A new style was closed above, which lets it be opened for write here. If the opening
        // fails, the band is still added, with the style as it stands. The inner block closes the
        // style before the band is made.
        AcDbObjectPointer<VdDbProfileViewBandStyleVG> style(styleId, AcDb::kForWrite);
        if (style.openStatus() == Acad::eOk)
        {
            vdpfDemoBandVG::raiseTextHeights(*style.object());
            vdpfDemoBandVG::writeExtremumAlong(*style.object());
        }
    }
    auto band = std::make_unique<VdRsProfileViewBand>(VdRsProfileViewBand::kTypeVerticalGeometry);
    band->setStyle(styleId);
    band->setProfile1(profileId);
    band->setGap(5.0);
    view.bandSet().bandBottomAppend(band.release());
    return Acad::eOk;
}
