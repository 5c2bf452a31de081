// The drawing of a geology sample line in plan and its label.
#include "VdDbGeologySampleLine.h"

#include "VdDbGeologySampleLineStyle.h"
#include "VdDbLabelStyle.h"
#include "VdGoConstants.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabel.h"
#include "VdRsLabelLayout.h"
#include "VdStFeatureData.h"
#include "VdStPropertyBoolean.h"
#include "vdstValueFunctions.h"

#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "mfc/COleVariant.h"

#include <climits>
#include <vector>

// The label callbacks are static and are not told which line they serve, so drawLabel leaves the
// line here for them. The location callback adds the location last asked for, which the direction
// callback reads. The data is shared by all sample lines, so it describes one label at a time.
VdDbGeologySampleLine::LayoutData VdDbGeologySampleLine::layout_data;

namespace vdDbGeologySampleLineDraw
{
// Arrow length and half-width in per cent of the segment's length.
constexpr double kArrowLengthPercent = 8.5;
// A segment 200 long gets an arrow 17 long that reaches 2.4 to each side of it.
constexpr double kArrowHalfWidthPercent = 1.2;
// The selection marker of the line's strokes and segments, and of its label.
constexpr Adesk::GsMarker kMarkerLine = -1;
// Differs from the line's marker so that a selection can tell the label from the strokes.
constexpr Adesk::GsMarker kMarkerLabel = INT_MIN;

// The component applies when it is there and the entity's layer lets it show; its traits are
// then set for what is drawn next.
bool apply(VdRsDisplayStyle* component, AcGiWorldDraw* draw, VdDbGeologySampleLine* line)
{
    // Returns before the traits are touched, so on false the traits of the component drawn before
    // are still in force and the caller must not draw.
    if (component == nullptr || component->visibleForDraw(line) == 0)
        return false;
    component->setSubEntityTraits(&draw->subEntityTraits(), line);
    return true;
}

// A stroke across the line at `end`: perpendicular to the direction towards `next`, reaching
// `half` to each side.
void drawStroke(AcGiWorldDraw* draw, const AcGePoint3d& end, const AcGePoint3d& next, double half)
{
    // With `end` at (0,0), `next` at (10,0) and `half` 2, the unit direction is (1,0), `across` is
    // (0,2) and the stroke runs from (0,2) to (0,-2). Coinciding points give no direction, hence
    // the early return before the division in normalize.
    AcGeVector3d along = next - end;
    if (along.isZeroLength())
        return;
    along.normalize();
    const AcGeVector3d across(-along.y * half, along.x * half, 0.0);
    const AcGePoint3d points[2] = {end + across, end - across};
    draw->subEntityTraits().setSelectionMarker(kMarkerLine);
    draw->geometry().polyline(2, points);
}
} // namespace vdDbGeologySampleLineDraw

// Copies the vertices, draws the components that the style shows, then the label. kFalse is
// returned when there is nothing to draw with: fewer than two vertices, no draw object or a style
// that does not open. In the last case the label is left out too.
Adesk::Boolean VdDbGeologySampleLine::subWorldDraw(AcGiWorldDraw* draw)
{
    using namespace vdDbGeologySampleLineDraw;
    assertReadEnabled();
    const unsigned int count = m_polyline.numVerts();
    if (count < 2 || draw == nullptr)
        return Adesk::kFalse;
    std::vector<AcGePoint3d> vertices(count);
    for (unsigned int i = 0; i < count; ++i)
    {
        AcGePoint2d point;
        m_polyline.getPointAt(i, point);
        // Elevation is dropped: the line is drawn in plan at z = 0.
        vertices[i].set(point.x, point.y, 0.0);
    }
    {
        // The enclosing block closes the style again before drawLabel opens the label style.
        AcDbObjectPointer<VdDbGeologySampleLineStyle> style(styleId(), AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            return Adesk::kFalse;
        if (apply(style->displaySegment(draw), draw, this))
        {
            draw->subEntityTraits().setSelectionMarker(kMarkerLine);
            draw->geometry().polyline(count, vertices.data());
        }
        // Crosses go on inner vertices, as the ends have the strokes: four vertices give crosses
        // at 1 and 2, two give none.
        if (apply(style->displayVertex(draw), draw, this))
            for (unsigned int i = 1; i + 1 < count; ++i)
                VdDbObjectStyle::worldDrawCross(draw, vertices[i], nullptr, 0.0);
        // One arrow per segment, pointing from the lower vertex to the higher, so the order of the
        // vertices is the direction shown.
        if (apply(style->displayArrow(draw), draw, this))
            for (unsigned int i = 0; i + 1 < count; ++i)
            {
                const AcDbLine segment(vertices[i], vertices[i + 1]);
                VdDbObjectStyle::worldDrawArrow(draw, segment, nullptr, 1, kArrowLengthPercent, kArrowHalfWidthPercent);
            }
        // A stroke of zero or less turns the end strokes off even when their component is visible.
        // The value is the reach to each side, so 5 draws a stroke 10 long.
        const double stroke = style->stroke();
        if (stroke > 0.0 && apply(style->displayStroke(draw), draw, this))
        {
            drawStroke(draw, vertices[0], vertices[1], stroke);
            // The direction here runs back along the line; this merely swaps the two ends of the
            // stroke.
            drawStroke(draw, vertices[count - 1], vertices[count - 2], stroke);
        }
    }
    drawLabel(draw);
    return Adesk::kTrue;
}

// Connects the label style to this line, lets the label draw itself through the callbacks and
// disconnects the style again. No label style, or one that is not visible, means no label and is
// no error.
void VdDbGeologySampleLine::drawLabel(AcGiWorldDraw* draw) const
{
    if (m_labelStyleId.isNull())
        return;
    VdRsLabel label(nullptr);
    // Must be set before the label is drawn, since the callbacks return 0 without a line.
    layout_data.line = this;
    AcDbObjectPointer<VdDbLabelStyle> style(m_labelStyleId, AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return; // a label style that does not open: the label is left out
    if (!(style->visibility() == 1))
        return;
    connectToLabelStyleLine(style.object());
    draw->subEntityTraits().setSelectionMarker(vdDbGeologySampleLineDraw::kMarkerLabel);
    label.drawLabel(draw, style.object(), const_cast<VdDbGeologySampleLine*>(this));
    // The style may serve other lines, so its feature data must not keep these callbacks after the
    // drawing.
    disconnectFromLabelStyle(style.object());
}

void VdDbGeologySampleLine::connectToLabelStyleLine(VdDbLabelStyle* style)
{
    if (style == nullptr)
        return;
    VdStFeatureData& data = style->layout().featureData();
    // Emptied first, so that connecting twice does not list each value and location twice.
    data.removeAll();
    data.setFeatureGetLocationFunc(&VdDbGeologySampleLine::layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&VdDbGeologySampleLine::layout_FeatureGetValue);
    data.setFeatureGetDirectionFunc(&VdDbGeologySampleLine::layout_FeatureGetDirection);
    const struct
    {
        VdSt::ValueType type;
        const wchar_t* name;
    } values[] = {{VdSt::kValueString, g_strSampleLineName},
                  {VdSt::kValueString, g_strSampleLineDescription},
                  {VdSt::kValueDistance, g_strSampleLineLength},
                  {VdSt::kValueString, g_strSampleLineNameFirstPart},
                  {VdSt::kValueString, g_strSampleLineNameSecondPart}};
    for (const auto& value : values)
        data.valueAppend(vdstDefaultValue(value.type, value.name, nullptr), 1);
    // The numbers given here come back as `location` in layout_FeatureGetLocation; a new location
    // needs a branch there and in layout_FeatureGetDirection.
    data.locationAppend(L"Начало", kLocationStart);
    data.locationAppend(L"Середина", kLocationMiddle);
    data.locationAppend(L"Конец", kLocationEnd);
}

void VdDbGeologySampleLine::disconnectFromLabelStyle(VdDbLabelStyle* style)
{
    if (style != nullptr)
        style->layout().featureData().removeAll();
}

// Returns 0 without a line. A name that matches none of the known ones leaves `value` as it came
// in and still returns 1.
int VdDbGeologySampleLine::layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* /*format*/)
{
    const VdDbGeologySampleLine* line = layout_data.line;
    if (line == nullptr)
        return 0;
    if (name == g_strSampleLineName)
        value = COleVariant(line->name());
    else if (name == g_strSampleLineDescription)
        value = COleVariant(line->description());
    else if (name == g_strSampleLineLength)
        value = COleVariant(line->length());
    else if (name == g_strSampleLineNameFirstPart || name == g_strSampleLineNameSecondPart)
    {
        // A name without "-" shows whole in both parts.
        CString first = line->name();
        CString second = first;
        line->splitName(first, second);
        value = COleVariant(name == g_strSampleLineNameFirstPart ? first : second);
    }
    return 1;
}

int VdDbGeologySampleLine::layout_FeatureGetLocation(unsigned long location, AcGePoint2d& point,
                                                     const VdRsLabelEntity* /*entity*/)
{
    // Kept for layout_FeatureGetDirection, which has no location argument; the location must
    // therefore be asked for before the direction.
    layout_data.location = static_cast<long>(location);
    const VdDbGeologySampleLine* line = layout_data.line;
    if (line == nullptr)
        return 0;
    if (location == kLocationStart)
        point = line->startPoint();
    else if (location == kLocationMiddle)
        point = line->middlePoint();
    else if (location == kLocationEnd)
        point = line->endPoint();
    return 1;
}

// A location other than the three known ones gets the direction (1,0), so its text lies along the
// X axis.
int VdDbGeologySampleLine::layout_FeatureGetDirection(AcGeVector2d& direction)
{
    const VdDbGeologySampleLine* line = layout_data.line;
    if (line == nullptr)
        return 0;
    if (layout_data.location == static_cast<long>(kLocationStart))
        direction = line->startDirection();
    else if (layout_data.location == static_cast<long>(kLocationMiddle))
        direction = line->middleDirection();
    else if (layout_data.location == static_cast<long>(kLocationEnd))
        direction = line->endDirection();
    else
        direction.set(1.0, 0.0);
    return 1;
}
