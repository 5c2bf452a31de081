// The frame of a section view drawn by its view style: the four axes with their lines, titles,
// major and minor ticks, tick texts and grid lines, the view title with its border and the
// centreline at offset 0. Everything is placed in drawing coordinates through the view's
// mapping of (offset, elevation); selectable lines take the view's running selection marker.

#include "VdDbSectionViewStyle.h"

#include "VdDbSectionView.h"
#include "VdRsDisplayStyle.h"
#include "VdStFeatureData.h"
#include "vdbsCompare.h"
#include "vdstDrawFunctions.h"
#include "vdstExtentsFrame.h"
#include "vdstValueFunctions.h"

#include "db/AcDbExtents.h"
#include "db/AcDbMText.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGePolyline2d.h"
#include "gi/AcGiClipBoundary.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>

namespace vdDbSectionViewStyleDraw
{
AcGePoint2d xy(const AcGePoint3d& point)
{
    return {point.x, point.y};
}

// The view's drawing is flat: texts and lines get z = 0 here, and xy() drops the z of what
// transToAcad returns.
AcGePoint3d xyz(const AcGePoint2d& point)
{
    return {point.x, point.y, 0.0};
}

// A selectable line drawn with the component: the running marker, its ends appended to the
// view's segment lists.
void drawSegment(AcGiWorldDraw* context, VdDbSectionView* view, const VdRsDisplayStyle* component,
                 const AcGePoint2d& start, const AcGePoint2d& end, int& marker, AcArray<AcGePoint2d>& segmentStarts,
                 AcArray<AcGePoint2d>& segmentEnds)
{
    // Traits are set on every call, because the line or text drawn before may have left another
    // component's traits in the context.
    component->setSubEntityTraits(&context->subEntityTraits(), view);
    // The line takes the marker's present value and the caller's counter moves on by one, in step
    // with the one entry added to each list below. Starting at marker 5, this line gets 5 and the
    // next one 6. An append without the increment, or the reverse, would shift the pairing of
    // marker and segment for all later lines.
    context->subEntityTraits().setSelectionMarker(marker++);
    segmentStarts.append(start);
    segmentEnds.append(end);
    const AcGePoint3d points[2] = {xyz(start), xyz(end)};
    // No normal is passed, and -1 asks for no marker per segment, so the line carries the single
    // marker set above.
    context->geometry().polyline(2, points, nullptr, -1);
}

// A temporary MText for the view's drawing.
void prepareText(AcDbMText& text, VdDbSectionView* view, const AcDbObjectId& textStyle, double height,
                 const AcGeVector3d& direction, AcDbMText::AttachmentPoint attachment)
{
    // The database defaults come first, so that the style, height, direction and attachment given
    // here are what remains. A view outside a database goes without them, and a null text style
    // leaves the text with the style it already has.
    if (view->database() != nullptr)
        text.setDatabaseDefaults(view->database());
    if (!textStyle.isNull())
        text.setTextStyle(textStyle);
    text.setTextHeight(height);
    text.setDirection(direction);
    text.setAttachment(attachment);
}

// An interval a tick run can step by.
bool usableInterval(double interval)
{
    // A zero step would repeat one value up to the cap of the run, and a negative one would walk
    // away from the bound. NaN fails the first comparison, infinity the second test.
    return interval > 0.0 && std::isfinite(interval);
}

// What differs between the four axes.
struct AxeLook
{
    int firstComponent; // line; then title, major text, minor text, major tick, minor tick, major grid, minor grid
    VdSt::AnchorLocationType lineStart;
    VdSt::AnchorLocationType lineEnd;
    AcGeVector3d titleDirection;
    AcDbMText::AttachmentPoint titleAttachment;
    AcDbMText::AttachmentPoint tickAttachment;
    AcGeVector2d textAway; // the unit vector from the tick away from the window
    bool elevations;       // ticks along elevations (left, right) or offsets (top, bottom)
};

// Indexed by side as drawAxe receives it: 0 left, 1 right, 2 top, 3 bottom. Each axis has eight
// consecutive components, so the first is 2 + 8 * side; the right axis runs from 10 to its minor
// grid at 17. The attachments make texts grow away from the window: the left title reads upward
// and the right one downward, both with their bottom edge toward the window, and the bottom axis's
// texts hang from their top edge.
const AxeLook kLooks[4] = {
    {2, VdSt::kAnchorLocationBottomLeft, VdSt::kAnchorLocationTopLeft, AcGeVector3d(0.0, 1.0, 0.0),
     AcDbMText::kBottomCenter, AcDbMText::kMiddleRight, AcGeVector2d(-1.0, 0.0), true},
    {10, VdSt::kAnchorLocationBottomRight, VdSt::kAnchorLocationTopRight, AcGeVector3d(0.0, -1.0, 0.0),
     AcDbMText::kBottomCenter, AcDbMText::kMiddleLeft, AcGeVector2d(1.0, 0.0), true},
    {18, VdSt::kAnchorLocationTopLeft, VdSt::kAnchorLocationTopRight, AcGeVector3d(1.0, 0.0, 0.0),
     AcDbMText::kBottomCenter, AcDbMText::kBottomCenter, AcGeVector2d(0.0, 1.0), false},
    {26, VdSt::kAnchorLocationBottomLeft, VdSt::kAnchorLocationBottomRight, AcGeVector3d(1.0, 0.0, 0.0),
     AcDbMText::kTopCenter, AcDbMText::kTopCenter, AcGeVector2d(0.0, -1.0), false},
};
} // namespace vdDbSectionViewStyleDraw

// Datum 12 with interval 5 truncates to the multiple 10, which lies below the datum, so the run
// starts at 15; a maximum of 27 ends it at 25. Datum -12 truncates toward zero to -10, which is
// already above the datum and needs no further step. The result is empty when the first value
// exceeds the maximum.
AcArray<double> VdDbSectionViewStyle::elevationTicks(double datum, double maximum, double interval, int skipStartTick)
{
    AcArray<double> values;
    if (!vdDbSectionViewStyleDraw::usableInterval(interval) || !std::isfinite(datum) || !std::isfinite(maximum))
        return values;
    // The first multiple of the interval not below the datum, or the next one when the datum is
    // itself a multiple and its tick is skipped; computed in double, so no quotient overflows.
    double first = std::trunc(datum / interval) * interval;
    // The tolerance absorbs the rounding of the division and multiplication. With datum 10 and
    // interval 5 the run starts at 10, or at 15 when the start tick is skipped.
    if (isEqual(first, datum, AcGeContext::gTol))
    {
        if (skipStartTick != 0)
            first += interval;
    }
    else if (datum > 0.0)
        first += interval;
    // Each value from the first by a whole number of intervals, so no error accumulates.
    for (int k = 0; k < kMaxTicksPerRun; ++k)
    {
        // A value equal to the maximum is kept. The cap on k bounds the run when the interval is
        // tiny against the height.
        const double value = first + k * interval;
        if (value > maximum)
            break;
        values.append(value);
    }
    return values;
}

// This run owns offset 0, which is why offsetTicksLeft begins one interval out. A right end of 25
// with interval 10 gives 0, 10 and 20. The negated comparison turns away a negative end and NaN
// alike.
AcArray<double> VdDbSectionViewStyle::offsetTicksRight(double right, double interval)
{
    AcArray<double> values;
    if (!vdDbSectionViewStyleDraw::usableInterval(interval) || !(right >= 0.0))
        return values;
    for (int k = 0; k < kMaxTicksPerRun; ++k)
    {
        const double value = k * interval;
        if (value > right)
            break;
        values.append(value);
    }
    return values;
}

// The values descend from the centre outward: a left end of -25 with interval 10 gives -10 and
// -20. With the start skipped the bound becomes -15 and only -10 remains. A left end of 0 or more
// gives no ticks.
AcArray<double> VdDbSectionViewStyle::offsetTicksLeft(double left, double interval, int skipStartTick)
{
    AcArray<double> values;
    if (!vdDbSectionViewStyleDraw::usableInterval(interval) || !std::isfinite(left))
        return values;
    // With the start skipped the run stops one interval before the left end.
    const double bound = skipStartTick != 0 ? left + interval : left;
    for (int k = 1; k <= kMaxTicksPerRun; ++k)
    {
        const double value = -k * interval;
        if (value < bound)
            break;
        values.append(value);
    }
    return values;
}

void VdDbSectionViewStyle::drawView(AcGiWorldDraw* context, VdDbSectionView* view, int& marker,
                                    AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                                    const AcGePolyline2d* clipOutline) const
{
    using namespace vdDbSectionViewStyleDraw;
    assertReadEnabled();
    if (context == nullptr || view == nullptr || isView2D(context) == 0)
        return;
    // The boundary lives in this frame and the axes get a pointer to it, so it has to outlast the
    // four axis calls below. It is filled as soon as one grid direction is to be clipped; drawAxe
    // decides by direction whether its axis uses it.
    AcGiClipBoundary boundary;
    const AcGiClipBoundary* clip = nullptr;
    if (clipOutline != nullptr && (m_fields.clipHorizontalGrid != 0 || m_fields.clipVerticalGrid != 0))
    {
        boundary.m_vNormal = AcGeVector3d::kZAxis;
        boundary.m_ptPoint = AcGePoint3d::kOrigin;
        for (int i = 0; i < clipOutline->numFitPoints(); ++i)
            boundary.m_aptPoints.append(clipOutline->fitPointAt(i));
        // Identity transforms mean that the outline points are taken as they come. With the front
        // and back planes off, only the outline clips and the two z values have no effect.
        boundary.m_xToClipSpace.setToIdentity();
        boundary.m_xInverseBlockRefXForm.setToIdentity();
        boundary.m_bClippingFront = false;
        boundary.m_bClippingBack = false;
        boundary.m_dFrontClipZ = 0.0;
        boundary.m_dBackClipZ = 0.0;
        boundary.m_bDrawBoundary = false;
        clip = &boundary;
    }
    // The order of the axes fixes the selection markers, since every line drawn takes the next
    // one. Swapping two calls would renumber the lines and reorder the segment lists.
    drawAxeLeft(context, view, marker, segmentStarts, segmentEnds, clip);
    drawAxeRight(context, view, marker, segmentStarts, segmentEnds, clip);
    drawAxeTop(context, view, marker, segmentStarts, segmentEnds, clip);
    drawAxeBottom(context, view, marker, segmentStarts, segmentEnds, clip);
    // While dragging, each axis has drawn at most its line, and the view title and centreline are
    // left out as well. What is left out uses up no marker.
    if (context->isDragging())
        return;

    VdRsDisplayStyle* textComponent = displayTitleText();
    VdRsDisplayStyle* borderComponent = displayTitleBorder();
    const bool showText = textComponent->visibleForDraw(view) != 0;
    const bool showBorder = borderComponent->visibleForDraw(view) != 0;
    if (showText || showBorder)
    {
        AcDbMText text;
        // An attachment outside top left .. bottom right (a damaged record) takes bottom centre.
        const int attachment = m_fields.titleAttachment <= VdSt::kTextAttachmentBottomRight
                                   ? static_cast<int>(m_fields.titleAttachment)
                                   : static_cast<int>(VdSt::kTextAttachmentBottomCenter);
        // AcDbMText counts its attachment points from 1 at top left, while the stored value counts
        // from 0, hence the + 1.
        prepareText(text, view, m_fields.titleTextStyle, m_fields.titleTextHeight, AcGeVector3d::kXAxis,
                    static_cast<AcDbMText::AttachmentPoint>(attachment + 1));
        VdStFeatureData data;
        connectToTitleData(data);
        const AcGePoint2d anchor =
            view->acadLocationPoint(static_cast<VdSt::AnchorLocationType>(m_fields.titleLocation));
        // The title offsets are added after the anchor has been mapped, so they are distances in
        // the drawing and do not follow the view's scales.
        text.setLocation(xyz(anchor + AcGeVector2d(m_fields.titleOffsetX, m_fields.titleOffsetY)));
        text.setContents(vdstContentToDisplay(m_fields.titleContent, &data));
        AcGiSubEntityTraits& traits = context->subEntityTraits();
        if (showText)
        {
            textComponent->setSubEntityTraits(&traits, view);
            vdstDrawMText(context, &text);
        }
        // The frame stands around the text even when the text itself is off.
        AcDbExtents extents;
        // The extents are taken once location and contents are set, as the frame is built from
        // them. If they cannot be obtained, no border is drawn.
        if (showBorder && text.getGeomExtents(extents) == Acad::eOk)
        {
            borderComponent->setSubEntityTraits(&traits, view);
            vdstDrawExtentsFrame(context, extents, m_fields.titleBorderGap);
        }
    }

    VdRsDisplayStyle* centerline = displayCenterline();
    if (centerline->visibleForDraw(view) != 0)
        drawSegment(context, view, centerline, xy(view->transToAcad(0.0, view->datumElevation(), 0)),
                    xy(view->transToAcad(0.0, view->maximumElevation(), 0)), marker, segmentStarts, segmentEnds);
}

// The four side methods differ only in the index they pass, which picks the row of kLooks and the
// style's settings for that axis.
void VdDbSectionViewStyle::drawAxeLeft(AcGiWorldDraw* context, VdDbSectionView* view, int& marker,
                                       AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                                       const AcGiClipBoundary* boundary) const
{
    drawAxe(0, context, view, marker, segmentStarts, segmentEnds, boundary);
}

void VdDbSectionViewStyle::drawAxeRight(AcGiWorldDraw* context, VdDbSectionView* view, int& marker,
                                        AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                                        const AcGiClipBoundary* boundary) const
{
    drawAxe(1, context, view, marker, segmentStarts, segmentEnds, boundary);
}

void VdDbSectionViewStyle::drawAxeTop(AcGiWorldDraw* context, VdDbSectionView* view, int& marker,
                                      AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                                      const AcGiClipBoundary* boundary) const
{
    drawAxe(2, context, view, marker, segmentStarts, segmentEnds, boundary);
}

void VdDbSectionViewStyle::drawAxeBottom(AcGiWorldDraw* context, VdDbSectionView* view, int& marker,
                                         AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                                         const AcGiClipBoundary* boundary) const
{
    drawAxe(3, context, view, marker, segmentStarts, segmentEnds, boundary);
}

void VdDbSectionViewStyle::drawAxe(int side, AcGiWorldDraw* context, VdDbSectionView* view, int& marker,
                                   AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                                   const AcGiClipBoundary* boundary) const
{
    using namespace vdDbSectionViewStyleDraw;
    assertReadEnabled();
    // layout_data is not local to this call. The view is put there for the whole axis, and
    // drawStep adds the value and relative value of each tick before it builds that tick's text.
    layout_data.view = view;
    if (context == nullptr || view == nullptr)
        return;
    const AxeLook& look = kLooks[side];
    const Axe& axe = side == 0 ? m_fields.left : side == 1 ? m_fields.right : side == 2 ? m_fields.top : m_fields.bottom;
    // Offsets count from the axis's first component: 0 line, 1 title, then major and minor pairs
    // for text (2, 3), tick (4, 5) and grid (6, 7). On the top axis the minor tick is therefore
    // component 18 + 5 = 23.
    const auto component = [this, &look](int offset) { return displayStyle2dAt(look.firstComponent + offset); };
    const auto visible = [&component, view](int offset) { return component(offset)->visibleForDraw(view) != 0; };
    AcGiSubEntityTraits& traits = context->subEntityTraits();

    if (visible(0))
        drawSegment(context, view, component(0), view->acadLocationPoint(look.lineStart),
                    view->acadLocationPoint(look.lineEnd), marker, segmentStarts, segmentEnds);
    if (context->isDragging())
        return;

    if (visible(1))
    {
        const AcGeLineSeg2d segment = side == 0   ? view->acadLeftAxe()
                                      : side == 1 ? view->acadRightAxe()
                                      : side == 2 ? view->acadTopAxe()
                                                  : view->acadBottomAxe();
        // Positions 0, 1 and 2 stand for the start, middle and end of the axis segment. With any
        // other value the base is the drawing origin and the title offsets alone place the text.
        const AcGePoint2d base = axe.titlePosition == 0   ? segment.startPoint()
                                 : axe.titlePosition == 1 ? segment.midPoint()
                                 : axe.titlePosition == 2 ? segment.endPoint()
                                                          : AcGePoint2d(0.0, 0.0);
        AcDbMText text;
        prepareText(text, view, axe.textStyle, axe.titleHeight, look.titleDirection, look.titleAttachment);
        VdStFeatureData data;
        connectToAxeTitleData(data);
        text.setLocation(xyz(base + AcGeVector2d(axe.titleOffsetX, axe.titleOffsetY)));
        text.setContents(vdstContentToDisplay(axe.titleText, &data));
        component(1)->setSubEntityTraits(&traits, view);
        vdstDrawMText(context, &text);
    }

    const double left = view->leftOffset();
    const double right = view->rightOffset();
    const double datum = view->datumElevation();
    const double maximum = view->maximumElevation();
    // The drawing point of tick value t on this axis.
    const auto tickPoint = [&](double t) {
        // The value is an elevation on the left and right axes and an offset on the other two; the
        // second coordinate is held at the window edge where the axis stands.
        switch (side)
        {
        case 0:
            return xy(view->transToAcad(left, t, 0));
        case 1:
            return xy(view->transToAcad(right, t, 0));
        case 2:
            return xy(view->transToAcad(t, maximum, 0));
        default:
            return xy(view->transToAcad(t, datum, 0));
        }
    };
    // Both ends are mapped through the view, so a grid line spans the window from edge to edge
    // whatever the scales of the view are.
    const auto gridEnds = [&](double t, AcGePoint2d& start, AcGePoint2d& end) {
        if (look.elevations)
        {
            start = xy(view->transToAcad(left, t, 0));
            end = xy(view->transToAcad(right, t, 0));
        }
        else
        {
            start = xy(view->transToAcad(t, datum, 0));
            end = xy(view->transToAcad(t, maximum, 0));
        }
    };
    // The boundary exists when either direction is clipped, so the flag for this axis's own
    // direction has to be tested again: horizontal lines belong to the left and right axes,
    // vertical ones to the top and bottom.
    const bool clipped =
        boundary != nullptr && (look.elevations ? m_fields.clipHorizontalGrid : m_fields.clipVerticalGrid) != 0;
    // The runs of the axis: one for elevations; rightward then leftward for offsets.
    const auto runs = [&](double interval) {
        // Major and minor steps must get the same number of runs in the same order, because the
        // minor step compares each run with the major run at the same index.
        AcArray<AcArray<double>> result;
        if (look.elevations)
            result.append(elevationTicks(datum, maximum, interval, axe.skipStartTick));
        else
        {
            result.append(offsetTicksRight(right, interval));
            result.append(offsetTicksLeft(left, interval, axe.skipStartTick));
        }
        return result;
    };

    // One step of ticks: major (offset 0 of the tick components) or minor (1); the minor step
    // passes over values that the major step of the same run drew.
    AcArray<AcArray<double>> majorValues;
    // With major interval 10 and minor 2, the minor step draws 2, 4, 6, 8 and 12 but leaves out
    // 10. When no major text, tick or grid is visible, the major step returns before it records
    // its values, and the minor step then draws at 10 as well.
    const auto drawStep = [&](bool major, double interval, double tickSize, double textHeight,
                              const CString& format) {
        const int which = major ? 0 : 1;
        const bool showText = visible(2 + which);
        const bool showTick = visible(4 + which);
        const bool showGrid = visible(6 + which);
        if (!showText && !showTick && !showGrid)
            return;
        // One MText serves the whole step; only its location and contents change from tick to
        // tick.
        AcDbMText text;
        prepareText(text, view, axe.textStyle, textHeight, AcGeVector3d::kXAxis, look.tickAttachment);
        VdStFeatureData data;
        if (look.elevations)
            connectToTickVerticalData(data);
        else
            connectToTickHorizontalData(data);
        const AcArray<AcArray<double>> all = runs(interval);
        for (int run = 0; run < all.length(); ++run)
        {
            const AcArray<double>& values = all[run];
            if (major)
                majorValues.append(values);
            for (int k = 0; k < values.length(); ++k)
            {
                const double t = values[k];
                if (!major && run < majorValues.length())
                {
                    // Compared with a tolerance, because multiples of two intervals seldom agree
                    // to the last bit: 3 * 0.1 is not exactly 1 * 0.3 in double.
                    bool onMajor = false;
                    for (const double m : majorValues[run])
                        if (isEqual(m, t, AcGeContext::gTol))
                        {
                            onMajor = true;
                            break;
                        }
                    if (onMajor)
                        continue;
                }
                const AcGePoint2d p = tickPoint(t);
                if (showTick)
                {
                    // The tick is centred on the axis line and stands across it, half inside the
                    // window and half outside.
                    const AcGeVector2d across = look.elevations ? AcGeVector2d(tickSize / 2.0, 0.0)
                                                                : AcGeVector2d(0.0, tickSize / 2.0);
                    drawSegment(context, view, component(4 + which), p - across, p + across, marker, segmentStarts,
                                segmentEnds);
                }
                if (showText)
                {
                    layout_data.value = t;
                    // Measured from the first tick of the run, not from the datum: datum 12 and
                    // interval 5 give ticks at 15 and 20 with relative values 0 and 5.
                    layout_data.relativeValue = t - values[0];
                    // The text stands half a tick plus one drawing unit from the axis, so a tick
                    // size of 3 puts it 2.5 units out. The tick size counts even when the tick
                    // itself is not visible.
                    text.setLocation(xyz(p + look.textAway * (tickSize / 2.0 + 1.0)));
                    text.setContents(vdstContentToDisplay(format, &data));
                    // Set again for each text, since the tick and grid lines of the same loop put
                    // their own traits into the context.
                    component(2 + which)->setSubEntityTraits(&traits, view);
                    vdstDrawMText(context, &text);
                }
                if (showGrid)
                {
                    AcGePoint2d start;
                    AcGePoint2d end;
                    gridEnds(t, start, end);
                    // Push and pop must stay paired around this one line, or whatever is drawn
                    // next would be clipped too. pushClipBoundary takes a non-const pointer, hence
                    // the cast. The segment lists still receive the unclipped ends.
                    if (clipped)
                        context->geometry().pushClipBoundary(const_cast<AcGiClipBoundary*>(boundary));
                    drawSegment(context, view, component(6 + which), start, end, marker, segmentStarts, segmentEnds);
                    if (clipped)
                        context->geometry().popClipBoundary();
                }
            }
        }
    };
    // The major step has to run first, as it fills the values that the minor step passes over.
    drawStep(true, axe.majorInterval, axe.majorTickSize, axe.majorTextHeight, axe.majorTextFormat);
    drawStep(false, axe.minorInterval, axe.minorTickSize, axe.minorTextHeight, axe.minorTextFormat);
}
