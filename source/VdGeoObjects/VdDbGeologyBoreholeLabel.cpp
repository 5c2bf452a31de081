// The label of a borehole: the values and anchor points its label style can use, and drawing it.
#include "VdDbGeologyBorehole.h"

#include "VdDbLabelStyle.h"
#include "VdGoConstants.h"
#include "VdRsGeologyBoreholeAquifer.h"
#include "VdRsLabel.h"
#include "VdRsLabelLayout.h"
#include "VdStFeatureData.h"
#include "VdStPropertyBoolean.h"
#include "vdgoFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "mfc/COleVariant.h"

// Lets a label style show a borehole's data by name and hang its components on the marker box. The
// label engine calls plain static functions that receive no borehole, so the current one and its
// box are passed through this single shared object. Drawing a label sets the borehole, registers
// values, anchors and callbacks with the style, draws, then empties the registration and clears
// the borehole. The box must already have been filled by drawing the marker.
VdDbGeologyBorehole::LayoutData VdDbGeologyBorehole::layout_data;

namespace vdDbGeologyBoreholeLabel
{
// The anchors a label component can hang on: caption and number.
struct Anchor
{
    const wchar_t* caption;
    unsigned long id;
};
// The numbers run row by row over a 3 by 3 grid, top row 10 to 12 and bottom row 16 to 18; the
// centre, 14, is not offered. They must match the cases in layout_FeatureGetLocation.
constexpr Anchor kAnchors[] = {{L"Вверх влево", 10},     {L"Вверх по центру", 11}, {L"Вверх вправо", 12},
                               {L"Середина влево", 13},  {L"Середина вправо", 15}, {L"Вниз влево", 16},
                               {L"Вниз по центру", 17},  {L"Вниз вправо", 18}};

// The borehole of the label clears when the label is done.
class LabelScope
{
public:
    explicit LabelScope(const VdDbGeologyBorehole* borehole) { VdDbGeologyBorehole::layout_data.borehole = borehole; }
    ~LabelScope() { VdDbGeologyBorehole::layout_data.borehole = nullptr; }
    // A copy would clear the shared borehole when destroyed, while the label might still be
    // drawing.
    LabelScope(const LabelScope&) = delete;
    LabelScope& operator=(const LabelScope&) = delete;
};
} // namespace vdDbGeologyBoreholeLabel

void VdDbGeologyBorehole::connectToLabelStyleBorehole(VdDbLabelStyle* style)
{
    if (style == nullptr)
        return;
    VdStFeatureData& data = style->layout().featureData();
    // Emptying first keeps a repeated connection from listing values and anchors twice.
    data.removeAll();
    data.setFeatureGetValueFunc(&VdDbGeologyBorehole::layout_FeatureGetValue);
    data.setFeatureGetLocationFunc(&VdDbGeologyBorehole::layout_FeatureGetLocation);
    data.setFeatureGetDirectionFunc(&VdDbGeologyBorehole::layout_FeatureGetDirection);
    const struct
    {
        // The type sets how a value is treated, as elevation, distance or text. The name is the
        // key that comes back to layout_FeatureGetValue, so a value added here needs a branch
        // there too.
        VdSt::ValueType type;
        const wchar_t* name;
    } values[] = {{VdSt::kValueElevation, g_strBoreholeElevation},  {VdSt::kValueDistance, g_strBoreholeDepth},
                  {VdSt::kValueString, g_strBoreholeStartDate},     {VdSt::kValueString, g_strBoreholeEndDate},
                  {VdSt::kValueString, g_strBoreholeNumber},        {VdSt::kValueString, g_strBoreholeDescription},
                  {VdSt::kValueString, g_strBoreholeType},          {VdSt::kValueElevation, g_strBoreholeWaterLevel}};
    for (const auto& value : values)
        data.valueAppend(vdstDefaultValue(value.type, value.name, nullptr), 1);
    for (const vdDbGeologyBoreholeLabel::Anchor& anchor : vdDbGeologyBoreholeLabel::kAnchors)
        data.locationAppend(anchor.caption, anchor.id);
}

void VdDbGeologyBorehole::disconnectFromLabelStyle(VdDbLabelStyle* style)
{
    if (style != nullptr)
        style->layout().featureData().removeAll();
}

int VdDbGeologyBorehole::layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* /*format*/)
{
    const VdDbGeologyBorehole* borehole = layout_data.borehole;
    // Outside drawLabel no borehole is set, and 0 reports that there is no value.
    if (borehole == nullptr)
        return 0;
    if (name == g_strBoreholeElevation)
        value = COleVariant(borehole->elevation());
    else if (name == g_strBoreholeDepth)
        value = COleVariant(borehole->depth());
    else if (name == g_strBoreholeStartDate)
        value = COleVariant(borehole->startDateString());
    else if (name == g_strBoreholeEndDate)
        value = COleVariant(borehole->endDateString());
    else if (name == g_strBoreholeNumber)
        value = COleVariant(borehole->name());
    else if (name == g_strBoreholeDescription)
        value = COleVariant(borehole->description());
    else if (name == g_strBoreholeType)
        value = COleVariant(vdgoBoreholeTypeString(borehole->boreholeType()));
    else if (name == g_strBoreholeWaterLevel)
    {
        // The elevation of the first water level met (mouth - its depth).
        const VdRsGeologyBoreholeAquifer* first = borehole->aquiferAt(0);
        // Position 0 of the list counts as the first level, so the result follows the list order.
        // A mouth at 120.5 with that level 3.2 deep gives 117.3; an empty list gives a null record
        // and so -1e20.
        value = COleVariant(first != nullptr ? borehole->elevation() - first->depth() : -1e20);
    }
    else
        return 0;
    return 1;
}

int VdDbGeologyBorehole::layout_FeatureGetLocation(unsigned long location, AcGePoint2d& point,
                                                   const VdRsLabelEntity* /*entity*/)
{
    const VdDbGeologyBorehole* borehole = layout_data.borehole;
    if (borehole == nullptr)
        return 0;
    // Corners come from the box, but the middle anchors use the borehole position, which need not
    // be the centre of a block's box. For a box from (8, 17) to (13, 23) and position (10, 20),
    // anchor 11 is (10, 23) and anchor 13 is (8, 20).
    const AcGePoint3d low = layout_data.extents.minPoint();
    const AcGePoint3d high = layout_data.extents.maxPoint();
    const AcGePoint3d position = borehole->position();
    switch (location)
    {
    case 10:
        point.set(low.x, high.y);
        break;
    case 11:
        point.set(position.x, high.y);
        break;
    case 12:
        point.set(high.x, high.y);
        break;
    case 13:
        point.set(low.x, position.y);
        break;
    case 15:
        point.set(high.x, position.y);
        break;
    case 16:
        point.set(low.x, low.y);
        break;
    case 17:
        point.set(position.x, low.y);
        break;
    case 18:
        point.set(high.x, low.y);
        break;
    // An unlisted number, 14 included, leaves the point as it was.
    default:
        return 0;
    }
    return 1;
}

int VdDbGeologyBorehole::layout_FeatureGetDirection(AcGeVector2d& direction)
{
    // The label runs along +X whatever the marker's rotation.
    direction.set(1.0, 0.0);
    return 1;
}

void VdDbGeologyBorehole::drawLabel(AcGiWorldDraw* draw) const
{
    assertReadEnabled();
    if (m_labelStyleId.isNull())
        return;
    AcDbObjectPointer<VdDbLabelStyle> style(m_labelStyleId, AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return; // a label style that does not open: the label is left out
    if (!(style->visibility() == 1))
        return;
    // Created before the callbacks can run and destroyed at the end of the function, after the
    // style is disconnected, so the callbacks have a borehole for the whole drawing.
    const vdDbGeologyBoreholeLabel::LabelScope scope(this);
    connectToLabelStyleBorehole(style.object());
    // Set before the label's geometry is sent, so that subGetOsnapPoints can tell the label from
    // the marker.
    draw->subEntityTraits().setSelectionMarker(gsMarkerLabel);
    VdRsLabel label(nullptr);
    label.drawLabel(draw, style.object(), const_cast<VdDbGeologyBorehole*>(this));
    disconnectFromLabelStyle(style.object());
}
