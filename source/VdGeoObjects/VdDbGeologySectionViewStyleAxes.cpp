// The four axes of a geological section view, drawn by its view style: elevations up the left
// and right sides, stations along the top and bottom. One side draws its line, its title, and
// its major and minor ticks with their texts, each part as far as its display component shows.
// The axis line and every tick take the view's running selection marker and append their ends
// to the view's segment lists (the segment of marker m at index m - 1); texts and titles take
// no marker.

#include "VdDbGeologySectionViewStyle.h"

#include "VdDbGeologySectionView.h"
#include "VdRsDisplayStyle.h"
#include "VdStFeatureData.h"
#include "vdbsCompare.h"
#include "vdgoSegments.h"
#include "vdstDrawFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbMText.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"

#include <algorithm>
#include <cmath>

namespace vdDbGeologySectionViewStyleAxes
{
constexpr double kHalfPi = 1.5707963267948966;
// The gap between a tick's end and its text, drawing units.
constexpr double kTextGap = 1.0;

AcGePoint3d xyz(const AcGePoint2d& point)
{
    return {point.x, point.y, 0.0};
}

// What differs between the four sides.
struct Side
{
    int firstComponent; // the line; then title, major text, minor text, major tick, minor tick
    VdSt::AnchorLocationType lineStart;
    VdSt::AnchorLocationType lineEnd;
    double titleRotation;
    AcDbMText::AttachmentPoint titleAttachment;
    AcDbMText::AttachmentPoint tickAttachment;
    AcGeVector2d textAway; // unit vector from the tick point away from the window
    bool elevations;       // ticks at elevations (left, right) or at stations (top, bottom)
};

const Side kSides[4] = {
    {2, VdSt::kAnchorLocationBottomLeft, VdSt::kAnchorLocationTopLeft, kHalfPi, AcDbMText::kBottomCenter,
     AcDbMText::kMiddleRight, AcGeVector2d(-1.0, 0.0), true},
    {8, VdSt::kAnchorLocationBottomRight, VdSt::kAnchorLocationTopRight, -kHalfPi, AcDbMText::kBottomCenter,
     AcDbMText::kMiddleLeft, AcGeVector2d(1.0, 0.0), true},
    {14, VdSt::kAnchorLocationTopLeft, VdSt::kAnchorLocationTopRight, 0.0, AcDbMText::kBottomCenter,
     AcDbMText::kBottomCenter, AcGeVector2d(0.0, 1.0), false},
    {20, VdSt::kAnchorLocationBottomLeft, VdSt::kAnchorLocationBottomRight, 0.0, AcDbMText::kTopCenter,
     AcDbMText::kTopCenter, AcGeVector2d(0.0, -1.0), false},
};

// A selectable segment with the component's traits: it takes the running marker, and its ends
// go to the view's segment lists.
void drawSegment(AcGiWorldDraw* context, VdDbGeologySectionView* view, const VdRsDisplayStyle* component,
                 const AcGePoint2d& start, const AcGePoint2d& end, int& marker, AcArray<AcGePoint2d>& segmentStarts,
                 AcArray<AcGePoint2d>& segmentEnds)
{
    component->setSubEntityTraits(&context->subEntityTraits(), view);
    vdgoDrawRecordedSegment(context, start, end, marker, segmentStarts, segmentEnds);
}

// Whether v equals one of the ascending values within the global tolerance: only the two
// values around v's place can.
bool onValue(const AcArray<double>& ascending, double v)
{
    const double* first = ascending.begin();
    const double* last = ascending.end();
    const double* at = std::lower_bound(first, last, v);
    return (at != last && isEqual(*at, v, AcGeContext::gTol)) ||
           (at != first && isEqual(*(at - 1), v, AcGeContext::gTol));
}

// A text with the component's traits and no selection marker of its own.
void drawText(AcGiWorldDraw* context, VdDbGeologySectionView* view, const VdRsDisplayStyle* component,
              AcDbMText& text)
{
    AcGiSubEntityTraits& traits = context->subEntityTraits();
    component->setSubEntityTraits(&traits, view);
    traits.setSelectionMarker(0);
    vdstDrawMText(context, &text);
}
} // namespace vdDbGeologySectionViewStyleAxes

void VdDbGeologySectionViewStyle::prepareText(AcDbMText& text, const VdDbGeologySectionView* view,
                                              const AcDbObjectId& textStyle, double height, double rotation,
                                              int attachment)
{
    if (view->database() != nullptr)
        text.setDatabaseDefaults(view->database());
    if (!textStyle.isNull())
        text.setTextStyle(textStyle);
    text.setTextHeight(height);
    text.setRotation(rotation);
    text.setAttachment(static_cast<AcDbMText::AttachmentPoint>(attachment));
}

AcArray<double> VdDbGeologySectionViewStyle::tickValues(double start, double end, double step, int limit)
{
    AcArray<double> values;
    if (!(step > 0.0) || !std::isfinite(step) || !(start <= end) || limit <= 0)
        return values;
    // The number of values counted in double before any is made: a run longer than the limit
    // (or one that never ends, an infinite range) draws nothing.
    const double count = std::floor((end - start) / step) + 1.0;
    if (!(count <= static_cast<double>(limit)))
        return values;
    // Repeated addition may give one value more than the count; the addition that no longer
    // moves the value ends the run.
    const int most = std::min(static_cast<int>(count) + 1, limit);
    double value = start;
    for (int k = 0; k < most && value <= end; ++k)
    {
        values.append(value);
        const double next = value + step;
        if (next == value)
            break;
        value = next;
    }
    return values;
}

void VdDbGeologySectionViewStyle::drawAxeLeft(AcGiWorldDraw* context, VdDbGeologySectionView* view, int& marker,
                                              AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                                              const AcGiClipBoundary* /*boundary*/) const
{
    drawAxe(0, context, view, marker, segmentStarts, segmentEnds);
}

void VdDbGeologySectionViewStyle::drawAxeRight(AcGiWorldDraw* context, VdDbGeologySectionView* view, int& marker,
                                               AcArray<AcGePoint2d>& segmentStarts,
                                               AcArray<AcGePoint2d>& segmentEnds,
                                               const AcGiClipBoundary* /*boundary*/) const
{
    drawAxe(1, context, view, marker, segmentStarts, segmentEnds);
}

void VdDbGeologySectionViewStyle::drawAxeTop(AcGiWorldDraw* context, VdDbGeologySectionView* view, int& marker,
                                             AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                                             const AcGiClipBoundary* /*boundary*/) const
{
    drawAxe(2, context, view, marker, segmentStarts, segmentEnds);
}

void VdDbGeologySectionViewStyle::drawAxeBottom(AcGiWorldDraw* context, VdDbGeologySectionView* view, int& marker,
                                                AcArray<AcGePoint2d>& segmentStarts,
                                                AcArray<AcGePoint2d>& segmentEnds,
                                                const AcGiClipBoundary* /*boundary*/) const
{
    drawAxe(3, context, view, marker, segmentStarts, segmentEnds);
}

void VdDbGeologySectionViewStyle::drawAxe(int side, AcGiWorldDraw* context, VdDbGeologySectionView* view,
                                          int& marker, AcArray<AcGePoint2d>& segmentStarts,
                                          AcArray<AcGePoint2d>& segmentEnds) const
{
    using namespace vdDbGeologySectionViewStyleAxes;
    assertReadEnabled();
    layout_data.view = view;
    if (context == nullptr || view == nullptr)
        return;
    const Side& look = kSides[side];
    const Axe& axe = side == 0 ? m_axeLeft : side == 1 ? m_axeRight : side == 2 ? m_axeTop : m_axeBottom;
    // Component `offset` of the side: 0 line, 1 title, 2 major text, 3 minor text, 4 major tick,
    // 5 minor tick.
    const auto component = [this, &look](int offset) { return this->component(look.firstComponent + offset); };
    const auto visible = [&component, view](int offset) { return component(offset)->visibleForDraw(view) != 0; };

    if (visible(0))
        drawSegment(context, view, component(0), view->acadLocationPoint(look.lineStart),
                    view->acadLocationPoint(look.lineEnd), marker, segmentStarts, segmentEnds);
    // While the view is dragged its axes show their lines alone.
    if (context->isDragging())
        return;

    if (visible(1))
    {
        const AcGeLineSeg2d segment = side == 0   ? view->acadLeftAxe()
                                      : side == 1 ? view->acadRightAxe()
                                      : side == 2 ? view->acadTopAxe()
                                                  : view->acadBottomAxe();
        const AcGePoint2d base = axe.titlePosition == 0   ? segment.startPoint()
                                 : axe.titlePosition == 1 ? segment.midPoint()
                                 : axe.titlePosition == 2 ? segment.endPoint()
                                                          : AcGePoint2d(0.0, 0.0);
        AcDbMText text;
        prepareText(text, view, axe.textStyle, axe.titleTextHeight, look.titleRotation, look.titleAttachment);
        VdStFeatureData data;
        connectToAxeTitleData(data);
        text.setLocation(xyz(base + AcGeVector2d(axe.titleOffsetX, axe.titleOffsetY)));
        text.setContents(vdstContentToDisplay(axe.titleContent, &data));
        drawText(context, view, component(1), text);
    }

    const double start = look.elevations ? view->startElevation() : view->startStation();
    const double end = look.elevations ? view->endElevation() : view->endStation();
    // The drawing point of tick value v on this side.
    const auto tickPoint = [&](double v) {
        AcGePoint3d point;
        switch (side)
        {
        case 0:
            point = view->transToAcadForGeology(view->startStation(), v);
            break;
        case 1:
            point = view->transToAcadForGeology(view->endStation(), v);
            break;
        case 2:
            point = view->transToAcadForGeology(v, view->endElevation());
            break;
        default:
            point = view->transToAcadForGeology(v, view->startElevation());
            break;
        }
        return AcGePoint2d(point.x, point.y);
    };

    // One kind of ticks: major (0) or minor (1). Minor values that fall on a major value (within
    // the global tolerance) draw nothing. The two kinds share the axis' tick budget.
    AcArray<double> majorValues;
    const auto drawTicks = [&](int kind, double step, double tickLength, double textHeight, const CString& content) {
        const bool showText = visible(2 + kind);
        const bool showTick = visible(4 + kind);
        if (!showText && !showTick)
            return;
        const AcArray<double> values = tickValues(start, end, step, kMaxTicksPerAxis - majorValues.length());
        if (kind == 0)
            majorValues = values;
        AcDbMText text;
        prepareText(text, view, axe.textStyle, textHeight, 0.0, look.tickAttachment);
        VdStFeatureData data;
        if (look.elevations)
            connectToTickVerticalData(data);
        else
            connectToTickHorizontalData(data);
        const AcGeVector2d halfTick =
            look.elevations ? AcGeVector2d(tickLength / 2.0, 0.0) : AcGeVector2d(0.0, tickLength / 2.0);
        for (const double v : values)
        {
            if (kind == 1 && onValue(majorValues, v))
                continue;
            const AcGePoint2d p = tickPoint(v);
            if (showTick)
                drawSegment(context, view, component(4 + kind), p - halfTick, p + halfTick, marker, segmentStarts,
                            segmentEnds);
            if (showText)
            {
                layout_data.value = v;
                layout_data.axisValue = v - start;
                // The text keeps its distance from the tick also when the tick is not drawn.
                text.setLocation(xyz(p + look.textAway * (tickLength / 2.0 + kTextGap)));
                text.setContents(vdstContentToDisplay(content, &data));
                drawText(context, view, component(2 + kind), text);
            }
        }
    };
    drawTicks(0, axe.majorStep, axe.majorTickLength, axe.majorTextHeight, axe.majorTextContent);
    drawTicks(1, axe.minorStep, axe.minorTickLength, axe.minorTextHeight, axe.minorTextContent);
}
