// The frame of a profile view drawn by its view style: the hatched regions of the plan, the
// four axes with their lines, titles, ticks, tick texts and grid lines, the grid at the plan's
// geometry points, and the view title with its border. Everything is placed in drawing
// coordinates through the view's transform without breaks; a sub-view of a broken view draws
// its own part.

#include "VdDbProfileViewStyle.h"
#include "VdPf.h"

#include "VdDbAlignment.h"
#include "VdDbProfileView.h"
#include "VdMtProfile.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdRsEntity.h"
#include "VdStFeatureData.h"
#include "vdbsCompare.h"
#include "vdbsHost.h"
#include "vdstDrawFunctions.h"
#include "vdstExtentsFrame.h"
#include "vdstValueFunctions.h"

#include "db/AcDbExtents.h"
#include "db/AcDbHatch.h"
#include "db/AcDbMText.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGePolyline2d.h"
#include "gi/AcGiClipBoundary.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>

namespace vdDbProfileViewStyleDraw
{
// The selection marker of what is drawn under the frame clip and takes no marker of its own.
constexpr Adesk::GsMarker kNoMarker = -2147483648LL;

// Drops the z that transToAcad returns; the frame is worked out in 2D and put back at z = 0 by xyz
// when it is handed to the graphics calls.
AcGePoint2d xy(const AcGePoint3d& point)
{
    return {point.x, point.y};
}

AcGePoint3d xyz(const AcGePoint2d& point)
{
    return {point.x, point.y, 0.0};
}

// A selectable line: the running marker, its ends appended to the view's segment lists.
void drawSegment(AcGiWorldDraw* context, const AcGePoint2d& start, const AcGePoint2d& end, int& marker,
                 AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds)
{
    // The old counter value becomes the marker and the counter then moves on, so one marker must
    // go with exactly one append to each list. With empty lists and a counter of 5, the first line
    // takes marker 5 and entry 0, the second marker 6 and entry 1. Drawing a line without the
    // appends, or the reverse, would shift the entries of all later lines.
    context->subEntityTraits().setSelectionMarker(marker++);
    segmentStarts.append(start);
    segmentEnds.append(end);
    const AcGePoint3d points[2] = {xyz(start), xyz(end)};
    // The base marker -1 asks for no numbering of the polyline's own segments, so the marker set
    // through the traits above stays in force.
    context->geometry().polyline(2, points, nullptr, -1);
}

// A boundary in the XY plane through the origin with no front or back clipping.
AcGiClipBoundary planBoundary(const AcArray<AcGePoint2d>& polygon, bool drawBoundary)
{
    // Both transforms are the identity, so the polygon is read directly in drawing coordinates.
    AcGiClipBoundary boundary;
    boundary.m_vNormal = AcGeVector3d::kZAxis;
    boundary.m_ptPoint = AcGePoint3d::kOrigin;
    boundary.m_aptPoints = polygon;
    boundary.m_xToClipSpace.setToIdentity();
    boundary.m_xInverseBlockRefXForm.setToIdentity();
    boundary.m_bClippingFront = false;
    boundary.m_bClippingBack = false;
    boundary.m_bDrawBoundary = drawBoundary;
    return boundary;
}

// A temporary MText for the view's drawing.
void prepareText(AcDbMText& text, VdDbProfileView* view, const AcDbObjectId& textStyle, double height,
                 const AcGeVector3d& direction, AcDbMText::AttachmentPoint attachment)
{
    // The database defaults come first because they set text style and height themselves and would
    // overwrite the values given below. A null style id is skipped, which leaves the text with the
    // style it already has.
    if (view->database() != nullptr)
        text.setDatabaseDefaults(view->database());
    if (!textStyle.isNull())
        text.setTextStyle(textStyle);
    text.setTextHeight(height);
    text.setDirection(direction);
    text.setAttachment(attachment);
}

// Changes just the place and the contents, so one text made by prepareText can serve a whole row
// of tick labels.
void drawText(AcGiWorldDraw* context, AcDbMText& text, const AcGePoint2d& location, const CString& contents)
{
    text.setLocation(xyz(location));
    text.setContents(contents);
    vdstDrawMText(context, &text);
}

// The first tick value of an axis. Elevations: the first multiple of the interval not below the
// lower elevation; stations: the start station. Either moves on by one interval when the
// first tick would lie on the edge and the axis leaves that tick out.
double firstValue(double lower, double interval, bool multiples, bool skipFirstTick)
{
    // Stations count from the start station even if it is no multiple: start 12.5 with interval 20
    // gives 12.5, 32.5 and so on, or 32.5 first when the edge tick is left out.
    if (!multiples)
        return skipFirstTick ? lower + interval : lower;
    // trunc rounds towards zero, so the result lies below a positive lower value but above a
    // negative one; hence the step up for positive values alone. With interval 10, lower 103 gives
    // 100 and then 110, while lower -103 gives -100 at once. If lower is itself a multiple, say
    // 100, the tick is on the edge and the skip flag moves it to 110; otherwise the flag changes
    // nothing. A zero interval gives no finite value here, so the result must pass usableInterval
    // before it is used.
    double value = std::trunc(lower / interval) * interval;
    if (!isEqual(value, lower, AcGeContext::gTol))
    {
        if (lower > 0.0)
            value += interval;
    }
    else if (skipFirstTick)
        value += interval;
    return value;
}

// More ticks of one kind than any drawing shows (the module's step limit): an interval that
// would give them is taken for a mistake, like one that cannot count at all.
constexpr double kMaxTicks = VdPf::kMaxStepCount;

// An interval that can count ticks up to the upper value: positive, finite, large enough to
// move the running value and not giving more than kMaxTicks.
bool usableInterval(double first, double upper, double interval)
{
    // The positive test comes first and keeps the division from meeting a zero interval. The sum
    // test stops an endless loop: at 1e17 an interval of 1 is lost in rounding and the running
    // value would stand still. An upper value below the first passes, and the tick loop then runs
    // zero times.
    return interval > 0.0 && std::isfinite(interval) && std::isfinite(first) && first + interval != first &&
           (upper - first) / interval <= kMaxTicks;
}

// What sets one axis apart from another, so that drawAxe can draw all four with one body.
struct AxeLook
{
    // The eight components of an axis lie side by side in this order, and drawAxe adds the offset:
    // the major grid of the right axis is 10 + 6 = 16.
    int firstComponent; // line; then title, major text, minor text, major tick, minor tick, major grid, minor grid
    int fromAnchor;
    int toAnchor;
    AcGeVector3d titleDirection;
    AcDbMText::AttachmentPoint titleAttachment;
    AcDbMText::AttachmentPoint textAttachment;
    bool elevations; // left and right: elevation ticks; top and bottom: station ticks
    int textSide;    // the tick text moves away from the frame: -1 left or down, +1 right or up
};

// Indexed by AxeKind, so the rows must stay in the order left, right, top, bottom. Their blocks of
// eight start at 2, 10, 18 and 26 and fill components 2 to 33. The directions and attachments put
// titles outside the frame: the left title reads upwards and the right one downwards, so the
// bottom-centre attachment places each on the outer side of its line, while the bottom title hangs
// from its top centre.
const AxeLook kLooks[4] = {
    {2, VdSt::kAnchorLocationBottomLeft, VdSt::kAnchorLocationTopLeft, AcGeVector3d::kYAxis, AcDbMText::kBottomCenter,
     AcDbMText::kMiddleRight, true, -1},
    {10, VdSt::kAnchorLocationBottomRight, VdSt::kAnchorLocationTopRight, -AcGeVector3d::kYAxis,
     AcDbMText::kBottomCenter, AcDbMText::kMiddleLeft, true, 1},
    {18, VdSt::kAnchorLocationTopLeft, VdSt::kAnchorLocationTopRight, AcGeVector3d::kXAxis, AcDbMText::kBottomCenter,
     AcDbMText::kBottomCenter, false, 1},
    {26, VdSt::kAnchorLocationBottomLeft, VdSt::kAnchorLocationBottomRight, AcGeVector3d::kXAxis,
     AcDbMText::kTopCenter, AcDbMText::kTopCenter, false, -1},
};
} // namespace vdDbProfileViewStyleDraw

// Regions come first, so the lines and texts are drawn after them. The axes and then the geometry
// point grid share one marker counter and one pair of lists, which makes the order of the calls
// part of the numbering: swapping two of them gives the lines other markers.
void VdDbProfileViewStyle::drawView(AcGiWorldDraw* context, VdDbProfileView* view, int& marker,
                                    AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                                    AcGePolyline2d* clipPolyline) const
{
    using namespace vdDbProfileViewStyleDraw;
    assertReadEnabled();
    // For such a context the counter and both lists stay as they came in.
    if (isView2D(context) == 0)
        return;
    // While dragging, the regions and the geometry point grid are left out here, and drawAxe stops
    // after the axis line, so a drag redraws four lines at most.
    const bool dragging = context->isDragging();
    if (!dragging)
        drawRegions(context, view);

    // The grid of the axes whose clip flag is set is cut by the outline handed in.
    AcGiClipBoundary axesBoundary;
    // Null means that no grid is clipped. The boundary it may point to is declared outside the
    // block below because the axis calls and the geometry point grid still use it.
    AcGiClipBoundary* boundary = nullptr;
    // One flag is enough to build the outline; whoever draws a grid checks its own flag again. The
    // horizontal flag governs the elevation lines of the left and right axes, the vertical flag
    // the station lines of the top and bottom axes and of the geometry points.
    const bool clipGrid = m_fields.clipHorizontalGrid != 0 || m_fields.clipVerticalGrid != 0;
    if (clipGrid && clipPolyline != nullptr)
    {
        AcArray<AcGePoint2d> polygon;
        for (int i = 0; i < clipPolyline->numFitPoints(); ++i)
            polygon.append(clipPolyline->fitPointAt(i));
        axesBoundary = planBoundary(polygon, false);
        boundary = &axesBoundary;
    }
    drawAxeLeft(context, view, marker, segmentStarts, segmentEnds, boundary);
    drawAxeRight(context, view, marker, segmentStarts, segmentEnds, boundary);
    drawAxeTop(context, view, marker, segmentStarts, segmentEnds, boundary);
    drawAxeBottom(context, view, marker, segmentStarts, segmentEnds, boundary);

    if (dragging)
        return;
    // The boundary can exist because of the horizontal flag alone, so the vertical flag is tested
    // again. The result is kept in one variable so that push and pop stay paired.
    const bool clipHGP = m_fields.clipVerticalGrid != 0 && boundary != nullptr && vdbsIsDrawPreview() == 0;
    if (clipHGP)
        context->geometry().pushClipBoundary(boundary);
    drawHGPGrid(context, view, marker, segmentStarts, segmentEnds);
    if (clipHGP)
        context->geometry().popClipBoundary();
}

// Draws each visible tangent, curve or spiral of the plan as a hatched rectangle between its own
// end stations and the view's two elevations, with the frame as clip boundary outside a preview.
void VdDbProfileViewStyle::drawRegions(AcGiWorldDraw* context, VdDbProfileView* view) const
{
    using namespace vdDbProfileViewStyleDraw;
    // These arrays and visible are indexed by the element's type further down, so their order must
    // match the values of kTangent, kCurve and kSpiral.
    VdRsDisplayStyle* const displays[3] = {displayRegionTangent(), displayRegionCurve(), displayRegionSpiral()};
    VdRsDisplayHatchStyle* const hatches[3] = {displayHatchRegionTangent(), displayHatchRegionCurve(),
                                               displayHatchRegionSpiral()};
    bool visible[3];
    for (int i = 0; i < 3; ++i)
        visible[i] = displays[i]->visibleForDraw(view) != 0;
    // Leaves before the clip boundary is pushed and the alignment opened, so nothing has to be
    // undone.
    if (!visible[0] && !visible[1] && !visible[2])
        return;

    // The frame: bottom-left, top-left, top-right, bottom-right.
    const AcGeLineSeg2d left = view->acadLeftAxe();
    // The corners must go round the frame. Both side axes run upwards, so the right one is added
    // end first; start first would make the outline cross itself.
    const AcGeLineSeg2d right = view->acadRightAxe();
    AcArray<AcGePoint2d> frame;
    frame.append(left.startPoint());
    frame.append(left.endPoint());
    frame.append(right.endPoint());
    frame.append(right.startPoint());
    AcGiClipBoundary boundary = planBoundary(frame, true);
    context->subEntityTraits().setSelectionMarker(kNoMarker);
    const bool preview = vdbsIsDrawPreview() != 0;
    // The rectangles use the full stations of their elements, which may reach beyond the view;
    // this clip cuts them at the frame. The pop at the end tests the same flag.
    if (!preview)
        context->geometry().pushClipBoundary(&boundary);

    // A view without an alignment (or whose alignment is gone) has no regions.
    VdDbAlignment* alignment = nullptr;
    // From here to the close, the loop skips elements with continue and does not return. An early
    // return added inside would leave the alignment open and the clip boundary pushed.
    if (acdbOpenObject(alignment, view->alignmentId(), AcDb::kForRead) == Acad::eOk)
    {
        // A reference into the open alignment, so the plan and its elements are used before the
        // close.
        const VdRsAlignmentPlan& plan = alignment->plan();
        const double lower = view->startElevation();
        const double upper = view->endElevation();
        for (int i = 0; i < plan.count(); ++i)
        {
            const VdRsEntity* element = plan.at(i);
            const int type = element->type();
            // Must stay ahead of the array accesses below: another type would index past their
            // three entries.
            if (type != VdSt::kTangent && type != VdSt::kCurve && type != VdSt::kSpiral)
                continue;
            const double start = element->startStation(0);
            const double end = element->endStation(0);
            if (view->isStationValid(start) == 0 && view->isStationValid(end) == 0)
                continue;
            if (!visible[type])
                continue;
            AcGePoint2dArray loop;
            loop.append(xy(view->transToAcad(start, lower, 0)));
            loop.append(xy(view->transToAcad(start, upper, 0)));
            loop.append(xy(view->transToAcad(end, upper, 0)));
            loop.append(xy(view->transToAcad(end, lower, 0)));
            // Repeats the first corner to close the loop, which makes five points.
            loop.append(loop[0]);
            AcGeDoubleArray bulges;
            // A bulge of 0 is a straight edge. appendLoop wants one bulge for each vertex, the
            // repeated one included, so the count follows the loop's length.
            for (int k = 0; k < loop.length(); ++k)
                bulges.append(0.0);
            AcDbHatch hatch;
            hatch.setHatchObjectType(AcDbHatch::kHatchObject);
            // The hatch is a temporary object with a loop of plain points; there is no boundary
            // entity it could be associated with.
            hatch.setAssociative(false);
            hatch.setElevation(0.0);
            hatch.appendLoop(AcDbHatch::kDefault, loop, bulges);
            const VdRsDisplayHatchStyle* pattern = hatches[type];
            hatch.setPattern(pattern->type(), pattern->hatchName());
            hatch.setPatternAngle(pattern->angle());
            hatch.setPatternScale(pattern->scale());
            displays[type]->setSubEntityTraits(&context->subEntityTraits(), view);
            displays[type]->setEntityProperties(&hatch, view);
            // Works out the hatch lines from the loop, pattern, angle and scale, so it has to
            // follow all of those settings and precede the drawing.
            hatch.evaluateHatch();
            if (preview)
                hatch.worldDraw(context);
            else
                vdstDrawHatch(context, &hatch);
        }
        alignment->close();
    }
    if (!preview)
        context->geometry().popClipBoundary();
}

void VdDbProfileViewStyle::drawHGPGrid(AcGiWorldDraw* context, VdDbProfileView* view, int& marker,
                                       AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds) const
{
    using namespace vdDbProfileViewStyleDraw;
    VdRsDisplayStyle* display = displayHGPGrid();
    // The stations come from the alignment in this static pointer and not from view->alignmentId()
    // as in drawRegions. While it is null, the grid is left out.
    if (display->visibleForDraw(view) == 0 || VdMtProfile::s_pAlignmentView == nullptr)
        return;
    AcGeDoubleArray stations;
    if (VdMtProfile::s_pAlignmentView->plan().getHorizontalGeometryPoints(stations, nullptr, nullptr, 0) == 0)
        return;
    display->setSubEntityTraits(&context->subEntityTraits(), view);
    const double lower = view->startElevation();
    const double upper = view->endElevation();
    for (const double station : stations)
    {
        // A skipped station uses no marker and adds no list entry, so the numbering has no gaps.
        if (view->isStationValid(station) == 0)
            continue;
        drawSegment(context, xy(view->transToAcad(station, lower, 0)), xy(view->transToAcad(station, upper, 0)),
                    marker, segmentStarts, segmentEnds);
    }
}

// Like the three methods after it, only fixes the AxeKind for drawAxe, which sets the view for the
// label values itself; an axis can therefore be drawn without drawView.
void VdDbProfileViewStyle::drawAxeLeft(AcGiWorldDraw* context, VdDbProfileView* view, int& marker,
                                       AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                                       AcGiClipBoundary* boundary) const
{
    drawAxe(kAxeLeft, context, view, marker, segmentStarts, segmentEnds, boundary);
}

void VdDbProfileViewStyle::drawAxeRight(AcGiWorldDraw* context, VdDbProfileView* view, int& marker,
                                        AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                                        AcGiClipBoundary* boundary) const
{
    drawAxe(kAxeRight, context, view, marker, segmentStarts, segmentEnds, boundary);
}

void VdDbProfileViewStyle::drawAxeTop(AcGiWorldDraw* context, VdDbProfileView* view, int& marker,
                                      AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                                      AcGiClipBoundary* boundary) const
{
    drawAxe(kAxeTop, context, view, marker, segmentStarts, segmentEnds, boundary);
}

void VdDbProfileViewStyle::drawAxeBottom(AcGiWorldDraw* context, VdDbProfileView* view, int& marker,
                                         AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                                         AcGiClipBoundary* boundary) const
{
    drawAxe(kAxeBottom, context, view, marker, segmentStarts, segmentEnds, boundary);
}

// Draws in the order line, title, major ticks, minor ticks. Each part looks up its component,
// checks its visibility and sets the traits just before drawing. Line, ticks and grid lines go
// through drawSegment and use markers, so hiding one of them moves the markers of everything drawn
// after it.
void VdDbProfileViewStyle::drawAxe(AxeKind kind, AcGiWorldDraw* context, VdDbProfileView* view, int& marker,
                                   AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                                   AcGiClipBoundary* boundary) const
{
    using namespace vdDbProfileViewStyleDraw;
    assertReadEnabled();
    // Shared static state: the label callback finds its view here, so it must be set before any
    // title or tick text is resolved.
    layout_data.view = view;
    const AxeLook& look = kLooks[kind];
    // Same order as AxeKind and kLooks, since all three are used with the same index.
    const Axe* axes[4] = {&m_fields.axeLeft, &m_fields.axeRight, &m_fields.axeTop, &m_fields.axeBottom};
    const Axe& axe = *axes[kind];
    const auto component = [this, &look](int offset) { return displayStyle2dAt(look.firstComponent + offset); };
    AcGiSubEntityTraits& traits = context->subEntityTraits();

    if (VdRsDisplayStyle* line = component(0); line->visibleForDraw(view) != 0)
    {
        line->setSubEntityTraits(&traits, view);
        drawSegment(context, view->acadLocationPoint(static_cast<VdSt::AnchorLocationType>(look.fromAnchor)),
                    view->acadLocationPoint(static_cast<VdSt::AnchorLocationType>(look.toAnchor)), marker,
                    segmentStarts, segmentEnds);
    }
    // The axis line stands before this test so that the frame remains visible during a drag.
    if (context->isDragging())
        return;

    const AcGeLineSeg2d segment = kind == kAxeLeft    ? view->acadLeftAxe()
                                  : kind == kAxeRight ? view->acadRightAxe()
                                  : kind == kAxeTop   ? view->acadTopAxe()
                                                      : view->acadBottomAxe();
    if (VdRsDisplayStyle* title = component(1); title->visibleForDraw(view) != 0)
    {
        // An unknown title location takes the middle of the axis.
        const AcGePoint2d base = axe.titleLocation == 0   ? segment.startPoint()
                                 : axe.titleLocation == 2 ? segment.endPoint()
                                                          : segment.midPoint();
        AcDbMText text;
        prepareText(text, view, axe.textStyle, axe.titleTextHeight, look.titleDirection, look.titleAttachment);
        VdStFeatureData data;
        // The data must be filled before the content is turned into display text, which looks up
        // its values there.
        connectToAxeTitleData(data);
        title->setSubEntityTraits(&traits, view);
        drawText(context, text, base + AcGeVector2d(axe.titleOffsetX, axe.titleOffsetY),
                 vdstContentToDisplay(axe.titleContent, &data));
    }

    const double lower = look.elevations ? view->startElevation() : view->startStation();
    const double upper = look.elevations ? view->endElevation() : view->endStation();
    // Where the ticks sit. The left and right axes use the edge station with a running elevation,
    // the top and bottom axes the edge elevation with a running station, so one of the two values
    // goes unused in each call.
    const double edgeStation = kind == kAxeRight ? view->rightStation() : view->leftStation();
    const double edgeElevation = kind == kAxeTop ? view->endElevation() : view->startElevation();
    const bool clipFlag = (look.elevations ? m_fields.clipHorizontalGrid : m_fields.clipVerticalGrid) != 0;
    const bool clipGrid = clipFlag && boundary != nullptr && vdbsIsDrawPreview() == 0;
    // Filled by the major pass and read by the minor pass, which leaves out its ticks at these
    // values. If the major pass ends early, because its components are all hidden or its interval
    // is unusable, the list stays empty and the minor ticks appear at those places too.
    AcGeDoubleArray majorValues;

    // One kind of ticks: major (offset 0) or minor (offset 1) components, interval, size, text.
    const auto drawTicks = [&](int offset, double interval, double size, double height, const CString& content,
                               bool major)
    {
        VdRsDisplayStyle* textComponent = component(2 + offset);
        VdRsDisplayStyle* tickComponent = component(4 + offset);
        VdRsDisplayStyle* gridComponent = component(6 + offset);
        const bool showText = textComponent->visibleForDraw(view) != 0;
        const bool showTick = tickComponent->visibleForDraw(view) != 0;
        const bool showGrid = gridComponent->visibleForDraw(view) != 0;
        if (!showText && !showTick && !showGrid)
            return;
        // Each kind finds its own first value, so minor ticks may begin before the major ones:
        // from elevation 103, interval 10 starts at 110 and interval 2.5 at 105.
        const double first = firstValue(lower, interval, look.elevations, axe.skipFirstTick != 0);
        if (!usableInterval(first, upper, interval))
            return;
        AcDbMText text;
        // One text serves all labels of this kind; it is horizontal on every axis.
        prepareText(text, view, axe.textStyle, height, AcGeVector3d::kXAxis, look.textAttachment);
        VdStFeatureData data;
        if (look.elevations)
            connectToTickVerticalData(data);
        else
            connectToTickHorizontalData(data);
        // Half the tick plus one drawing unit, signed outwards: a tick size of 2.5 gives 1.25 + 1
        // = 2.25, to the left as -2.25. The distance is the same when the tick itself is hidden.
        const double away = look.textSide * (size / 2.0 + 1.0);
        for (double v = first; v <= upper; v += interval)
        {
            if (major)
                majorValues.append(v);
            else
            {
                bool onMajor = false;
                // Compared with a tolerance because both rows are built by repeated addition and
                // may differ in the last digits. With intervals 10 and 2.5 from elevation 103, the
                // minor values 105 and 107.5 stay and 110 is left out.
                for (const double m : majorValues)
                    onMajor = onMajor || isEqual(v, m, AcGeContext::gTol);
                if (onMajor)
                    continue;
            }
            const AcGePoint2d point =
                xy(look.elevations ? view->transToAcad(edgeStation, v, 0) : view->transToAcad(v, edgeElevation, 0));
            if (showTick)
            {
                // Set again for each tick, as the text and grid of the round before have put their
                // own look on the same traits object.
                tickComponent->setSubEntityTraits(&traits, view);
                const AcGeVector2d half = look.elevations ? AcGeVector2d(size / 2.0, 0.0) : AcGeVector2d(0.0, size / 2.0);
                drawSegment(context, point - half, point + half, marker, segmentStarts, segmentEnds);
            }
            if (showText)
            {
                // Both values must be in place before the content is resolved below. With a first
                // tick at 110, the tick at 130 has the relative value 20.
                layout_data.value = v;
                layout_data.relativeValue = v - first;
                const AcGePoint2d location =
                    look.elevations ? point + AcGeVector2d(away, 0.0) : point + AcGeVector2d(0.0, away);
                textComponent->setSubEntityTraits(&traits, view);
                drawText(context, text, location, vdstContentToDisplay(content, &data));
            }
            if (showGrid)
            {
                gridComponent->setSubEntityTraits(&traits, view);
                // The grid line crosses the whole frame whichever axis it belongs to. It follows
                // the tick of the same value, so with both visible the markers alternate tick,
                // grid, tick, grid.
                const AcGePoint2d from = xy(look.elevations ? view->transToAcad(view->leftStation(), v, 0)
                                                            : view->transToAcad(v, view->startElevation(), 0));
                const AcGePoint2d to = xy(look.elevations ? view->transToAcad(view->rightStation(), v, 0)
                                                          : view->transToAcad(v, view->endElevation(), 0));
                // Pushed and popped round this one line, so that the ticks and texts drawn in the
                // same loop are not cut by the outline.
                if (clipGrid)
                    context->geometry().pushClipBoundary(boundary);
                drawSegment(context, from, to, marker, segmentStarts, segmentEnds);
                if (clipGrid)
                    context->geometry().popClipBoundary();
            }
        }
    };
    // The major pass must run first, because the minor pass relies on the values it collects.
    drawTicks(0, axe.majorInterval, axe.majorTickSize, axe.majorTextHeight, axe.majorTextContent, true);
    drawTicks(1, axe.minorInterval, axe.minorTickSize, axe.minorTextHeight, axe.minorTextContent, false);
}

// Builds the complete text even if just the border is visible, since the border is taken from the
// extents of the text.
void VdDbProfileViewStyle::drawViewTitle(AcGiWorldDraw* context, VdDbProfileView* view, int& /*marker*/) const
{
    using namespace vdDbProfileViewStyleDraw;
    assertReadEnabled();
    layout_data.view = view;
    VdRsDisplayStyle* textComponent = displayTitleText();
    VdRsDisplayStyle* borderComponent = displayTitleBorder();
    const bool showText = textComponent->visibleForDraw(view) != 0;
    const bool showBorder = borderComponent->visibleForDraw(view) != 0;
    if (!showText && !showBorder)
        return;
    AcDbMText text;
    // The style counts attachments from 0 and AcDbMText from 1: a stored 0 becomes kTopLeft, a
    // stored 7 becomes kBottomCenter.
    prepareText(text, view, m_fields.titleTextStyle, m_fields.titleTextHeight, AcGeVector3d::kXAxis,
                static_cast<AcDbMText::AttachmentPoint>(m_fields.titleAttachment + 1));
    VdStFeatureData data;
    connectToTitleData(data);
    const AcGePoint2d anchor = view->acadLocationPoint(static_cast<VdSt::AnchorLocationType>(m_fields.titleLocation));
    text.setLocation(xyz(anchor + AcGeVector2d(m_fields.titleOffsetX, m_fields.titleOffsetY)));
    // Location and contents are both set before the extents are asked for further down; the border
    // would otherwise not match the text.
    text.setContents(vdstContentToDisplay(m_fields.titleContent, &data));
    AcGiSubEntityTraits& traits = context->subEntityTraits();
    if (showText)
    {
        textComponent->setSubEntityTraits(&traits, view);
        vdstDrawMText(context, &text);
    }
    AcDbExtents extents;
    // Without extents, the border is left out and the title text stands alone.
    if (showBorder && text.getGeomExtents(extents) == Acad::eOk)
    {
        borderComponent->setSubEntityTraits(&traits, view);
        vdstDrawExtentsFrame(context, extents, m_fields.titleBorderGap);
    }
}
