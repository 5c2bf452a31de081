// The full drawing of the horizontal-geometry band: cells, ticks and the curvature graph of the
// plan elements, and the labels of elements, PIs, breaks and spiral groups in both labelling
// modes.

#include "VdDbProfileViewBandStyleHG.h"

#include "VdDbAlignment.h"
#include "VdDbProfileView.h"
#include "VdMtProfile.h"
#include "VdRsDisplayStyle.h"
#include "VdRsEntity.h"
#include "vddbFunctions.h"
#include "vdutGeometry.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>
#include <cmath>

namespace vdDbProfileViewBandStyleHGDraw
{
constexpr double kPi = 3.14159265358979323846;

// The view alignment's station of a station on the band's plan: unchanged when the band shows
// the view's alignment; -1e20 where it does not carry over.
double toViewStation(double station)
{
    const VdDbAlignment* band = VdMtProfile::s_pAlignmentBandHG;
    const VdDbAlignment* view = VdMtProfile::s_pAlignmentView;
    // The -1e20 marker and missing alignments leave before any conversion, and the null tests must
    // stay ahead of the number() calls. Two different objects with the same number() count as the
    // same alignment, so their stations are also passed through unchanged.
    if (station == -1e20 || band == nullptr || view == nullptr || band == view || band->number() == view->number())
        return station;
    return vddbConvertLength(station, band->plan(), view->plan(), 1);
}

// Whether a range of stations reaches into [lo, hi] (ends with the global point tolerance); an
// empty range (lo above hi) takes nothing.
bool overlaps(double start, double end, double lo, double hi)
{
    const double tol = AcGeContext::gTol.equalPoint();
    // start and end may come in either order: 120 to 80 against [100, 200] gives a minimum of 80
    // and a maximum of 120, so it overlaps. A range that only touches lo or hi also passes, which
    // is why drawBandFull still tests the width after clipping.
    return lo <= hi + tol && std::min(start, end) <= hi + tol && std::max(start, end) >= lo - tol;
}

// The label component of an element code in each labelling mode; -1 for none.
int labelComponent(int code, bool extended)
{
    // Both tables are indexed by element code and must stay in the order of simpleLayouts and
    // extendedLayouts in drawBandFull. Simple mode folds the spirals together: codes 1 and 4 share
    // 21, 3 and 6 share 23, 7 and 8 share 22. Extended mode gives each code its own component,
    // code + 7.
    static const int simple[] = {7, 21, 9, 23, 21, 12, 23, 22, 22};
    static const int extend[] = {7, 8, 9, 10, 11, 12, 13, 14, 15};
    if (code < 0 || code > 8)
        return -1;
    return extended ? extend[code] : simple[code];
}

// The graph component of an element code; -1 for none.
int graphComponent(int code)
{
    if (code == VdPf::kTangent)
        return 4;
    // The curve codes lie inside the 1 to 8 range tested next, so they have to be picked out
    // first; otherwise curves would be drawn with the spiral component 6.
    if (code == VdPf::kCurvePlus || code == VdPf::kCurveMinus)
        return 5;
    if (code >= 1 && code <= 8)
        return 6;
    return -1;
}

using LayoutMember = VdRsLabelLayout VdDbProfileViewBandStyleHG::*;

// Decides where a curve's graph steps up or down from the middle line. The value -1 stands for no
// neighbour, so the first and last elements of the band, and those beside a break, are treated as
// if a tangent adjoined them.
bool meetsTangent(int neighbour)
{
    return neighbour == -1 || neighbour == VdPf::kTangent || neighbour == VdPf::kBreak;
}

AcGePoint3d at(double x, double y)
{
    return AcGePoint3d(x, y, 0.0);
}

// Uses the traits last set on the draw object, so the caller applies the component's display style
// before calling.
void line(AcGiWorldDraw* draw, double x1, double y1, double x2, double y2)
{
    const AcGePoint3d points[2] = {at(x1, y1), at(x2, y2)};
    draw->geometry().polyline(2, points, nullptr, -1);
}

// The arc sweeps 90 degrees counterclockwise about +Z from the start vector. Starting at +Y, for
// example, it runs from the top of the circle to its left side; callers choose the start vector to
// get the quadrant they need.
void quarterCircle(AcGiWorldDraw* draw, double cx, double cy, double radius, const AcGeVector3d& start)
{
    draw->geometry().circularArc(at(cx, cy), radius, AcGeVector3d::kZAxis, start, kPi * 0.5, kAcGiArcSimple);
}
} // namespace vdDbProfileViewBandStyleHGDraw

// A component without a display style counts as hidden. A true result also proves that
// displayComponentAt(index) is not null, and drawBandFull relies on this when it dereferences the
// same component without another test.
bool VdDbProfileViewBandStyleHG::componentVisible(int index, VdDbProfileView* view) const
{
    const VdRsDisplayStyle* display = displayComponentAt(index);
    return display != nullptr && display->visibleForDraw(view) != 0;
}

// Picks one of two drawings. The project graphic needs only the band alignment's plan and ignores
// the profiles and the selector; without an alignment it returns 0. The full drawing branches on
// the label mode. Note that the selector comes last here but before the station range in the
// drawBandFull functions.
int VdDbProfileViewBandStyleHG::drawBand(AcGiWorldDraw* draw, double offset, VdDbProfileView* view,
                                         VdDbProfile* profile1, VdDbProfile* profile2, double from, double to,
                                         const VdRsStyleSelector* selector) const
{
    assertReadEnabled();
    if (m_useProjectGraphic != 0)
    {
        const VdDbAlignment* alignment = VdMtProfile::alignmentBandHG();
        if (alignment == nullptr)
            return 0;
        return drawBandProj(draw, offset, view, alignment->plan(), from, to);
    }
    if (drawLabelMode() == VdPf::kDrawLabelSimple)
        return drawBandFullSimple(draw, offset, view, profile1, profile2, selector, from, to);
    return drawBandFullExtend(draw, offset, view, profile1, profile2, selector, from, to);
}

// Simple labelling: breaks and spiral groups are not drawn, and spirals share start, middle and
// end layouts whichever way they turn.
int VdDbProfileViewBandStyleHG::drawBandFullSimple(AcGiWorldDraw* draw, double offset, VdDbProfileView* view,
                                                   VdDbProfile* profile1, VdDbProfile* profile2,
                                                   const VdRsStyleSelector* selector, double from, double to) const
{
    return drawBandFull(draw, offset, view, profile1, profile2, selector, from, to, false);
}

// Extended labelling: adds breaks and spiral groups, and uses a separate layout for each element
// code.
int VdDbProfileViewBandStyleHG::drawBandFullExtend(AcGiWorldDraw* draw, double offset, VdDbProfileView* view,
                                                   VdDbProfile* profile1, VdDbProfile* profile2,
                                                   const VdRsStyleSelector* selector, double from, double to) const
{
    return drawBandFull(draw, offset, view, profile1, profile2, selector, from, to, true);
}

// Draws one element's label, letting the selector substitute another band style according to the
// element's drawn width. The layout is passed as a pointer to member, so the same kind of layout
// can be taken from this style or from the substitute.
void VdDbProfileViewBandStyleHG::drawElementLayout(AcGiWorldDraw* draw, VdDbProfileView* view,
                                                   const VdRsStyleSelector* selector,
                                                   VdRsLabelLayout VdDbProfileViewBandStyleHG::*layout,
                                                   double width) const
{
    const AcDbObjectId styleId = selectedStyleId(selector, width);
    // A null id means that no substitute was selected, and this style's own layout is used.
    if (styleId.isNull())
    {
        (this->*layout).drawLayout(draw, view);
        return;
    }
    // The smart pointer closes the substitute style when the function ends. If the style cannot be
    // opened, the label is left out; there is no fallback to this style's layout.
    AcDbObjectPointer<VdDbProfileViewBandStyleHG> style(styleId, AcDb::kForRead);
    if (style.openStatus() == Acad::eOk)
        (style.object()->*layout).drawLayout(draw, view);
}

// Draws PIs, breaks, spiral groups and then elements. Before each drawLayout call it fills
// layout_data, which the static label callbacks read back. Groups must come before elements,
// because m_drawComboOnly leaves out the elements of groups that were really drawn. It returns 0
// when the view is unsuitable or the group or element data cannot be had, and 1 otherwise.
int VdDbProfileViewBandStyleHG::drawBandFull(AcGiWorldDraw* draw, double offset, VdDbProfileView* view,
                                             VdDbProfile* profile1, VdDbProfile* profile2,
                                             const VdRsStyleSelector* selector, double from, double to,
                                             bool extended) const
{
    using namespace vdDbProfileViewBandStyleHGDraw;
    assertReadEnabled();
    if (draw == nullptr || view == nullptr || isView2D(draw) == 0)
        return 0;
    const VdDbAlignment* alignment = VdMtProfile::alignmentBandHG();
    // This is shared static state, not a local copy: the callbacks receive no band or element
    // argument, so whatever they need has to be stored here first. Values stay until overwritten,
    // so each section below must set the fields its own labels read.
    LayoutData& data = layout_data;
    data.profile1 = profile1;
    data.profile2 = profile2;
    // The offset is the bottom edge of the band, and the height is measured upwards from it.
    data.yTop = offset + height();
    data.yBottom = offset;
    int negated = 0;
    data.graphReversed = view->isGraphReversed(&negated);
    data.graphOffsetNegated = negated;
    // The profiles are the band record's: they are closed once the band is drawn.
    struct ProfilesScope
    {
        // Held by reference, so the destructor clears the shared pointers on each way out of the
        // function, early returns included. Without it the static data would keep pointing to
        // profiles that are closed after the drawing.
        LayoutData& data;
        ~ProfilesScope()
        {
            data.profile1 = nullptr;
            data.profile2 = nullptr;
        }
    } profilesScope{data};

    // The band's stations, clipped to what the view shows.
    const double viewLo = std::min(view->startStation(), view->endStation());
    const double viewHi = std::max(view->startStation(), view->endStation());
    // When the requested range misses the view, lo ends up above hi: stations 0 to 50 in a view of
    // 100 to 200 give lo = 100 and hi = 50. overlaps then rejects groups and elements alike.
    const double lo = std::max(std::min(from, to), viewLo);
    const double hi = std::min(std::max(from, to), viewHi);
    // The -1e20 marker is passed on rather than converted to a coordinate, so
    // layout_FeatureGetLocationCombo can still recognise a part that is not there.
    auto x = [view](double station) { return station == -1e20 ? -1e20 : stationToX(view, station); };
    AcGiSubEntityTraits& traits = draw->subEntityTraits();

    // PIs.
    if (componentVisible(25, view) || componentVisible(26, view))
    {
        // These are parallel arrays, with one entry per PI in each. A failed query skips the PIs
        // only, whereas a failed group or element query further down ends the drawing with 0.
        AcArray<VdRsAlignmentPlan::PIInfo> records;
        AcGeIntArray codes;
        AcGeIntArray numbers;
        AcArray<CString> descriptions;
        AcGeIntArray curves;
        AcGeIntArray spiralsIn;
        AcGeIntArray spiralsOut;
        if (VdMtProfile::getAlignmentBandHG_PI_Data(records, codes, numbers, descriptions, curves, spiralsIn,
                                                    spiralsOut) != 0)
        {
            // With no element selected, layout_FeatureGetValue answers from the PI fields set
            // below instead of asking for an element's value.
            data.elementIndex = -1;
            for (int i = 0; i < records.length(); ++i)
            {
                const VdRsAlignmentPlan::PIInfo& record = records[i];
                // Simple labelling places a PI at its station along the incoming tangent,
                // extended labelling at the station of the PI point itself (carried onto the
                // view's alignment like the other).
                const double station = extended ? toViewStation(record.planStation) : record.station;
                // The marker for a station that does not carry over is tested before the view is
                // asked about it.
                if (station == -1e20 || view->isStationValid(station) == 0)
                    continue;
                // Looks through the plan elements of this PI, both ends included and clamped to
                // the plan, for a curve. When m_curvePIVisibility is 0, such PIs are hidden.
                // Without an alignment, or with an index of -1, no curve is found and the PI
                // stays.
                bool holdsCurve = false;
                if (alignment != nullptr && record.startIndex != -1 && record.endIndex != -1)
                {
                    const VdRsAlignmentPlan& plan = alignment->plan();
                    for (int e = std::max(record.startIndex, 0); e <= record.endIndex && e < plan.count(); ++e)
                        holdsCurve = holdsCurve || plan.at(e)->type() == VdSt::kCurve;
                }
                if ((m_curvePIVisibility == 0 && holdsCurve) || inRange(station, from, to) == 0)
                    continue;
                // A PI is a single station, so both ends share one x. The PI layouts accordingly
                // offer only the middle column of grid anchors.
                data.xStart = data.xEnd = x(station);
                data.piNumber = numbers[i];
                data.piInfo = record;
                data.piDescription = descriptions[i];
                data.curveIndex = curves[i];
                data.spiralInIndex = spiralsIn[i];
                data.spiralOutIndex = spiralsOut[i];
                // The enclosing test passes when either side is visible, so the component of this
                // PI's own side has to be tested again.
                if (codes[i] == VdPf::kPILeft && componentVisible(25, view))
                    m_layoutPI_Left.drawLayout(draw, view);
                else if (codes[i] == VdPf::kPIRight && componentVisible(26, view))
                    m_layoutPI_Right.drawLayout(draw, view);
            }
        }
    }

    // Breaks (extended labelling).
    if (extended && componentVisible(24, view))
    {
        AcGeDoubleArray stations;
        AcGeIntArray clockwise;
        AcGeIntArray indexes;
        if (VdMtProfile::getAlignmentBandHG_Break(stations, clockwise, indexes) != 0)
        {
            for (int i = 0; i < stations.length(); ++i)
            {
                if (view->isStationValid(stations[i]) == 0 || inRange(stations[i], from, to) == 0)
                    continue;
                // Unlike a PI, a break label names its element, so its values come from the plan
                // service through this index.
                data.elementIndex = indexes[i];
                data.xStart = data.xEnd = x(stations[i]);
                (clockwise[i] != 0 ? m_layoutBreakRight : m_layoutBreakLeft).drawLayout(draw, view);
            }
        }
    }

    // Spiral groups: both modes refill the PI records the labels read; extended labelling draws.
    data.piInfos.setLogicalLength(0);
    // Parallel arrays with one entry per group. groupRecords gives the group's position in
    // data.piInfos, which need not equal the group's own position g.
    AcGeIntArray groupCodes;
    AcGeDoubleArray groupStarts;
    AcGeDoubleArray groupEnds;
    AcGeIntArray groupRecords;
    AcGeDoubleArray spiralInStarts;
    AcGeDoubleArray spiralInEnds;
    AcGeDoubleArray curveStarts;
    AcGeDoubleArray curveEnds;
    AcGeDoubleArray spiralOutStarts;
    AcGeDoubleArray spiralOutEnds;
    // Failure here ends the drawing for both modes, since the element labels further down hand
    // data.piInfos to the value service.
    if (VdMtProfile::getAlignmentBandHG_PI_Array(data.piInfos, groupCodes, groupStarts, groupEnds, groupRecords,
                                                 spiralInStarts, spiralInEnds, curveStarts, curveEnds,
                                                 spiralOutStarts, spiralOutEnds) == 0)
        return 0;
    // Holds the piInfos positions of the groups whose label was drawn. Groups that are hidden, out
    // of range or of an unknown code never enter it, so their elements are still drawn one by one.
    AcGeIntArray drawnGroups;
    for (int g = 0; extended && g < groupCodes.length(); ++g)
    {
        const int record = groupRecords[g];
        if (record < 0 || record >= data.piInfos.length())
            continue;
        // A group that reaches into the shown range is drawn clipped to it, also when it spans
        // the whole view.
        if (!overlaps(groupStarts[g], groupEnds[g], lo, hi))
            continue;
        data.piInfo = data.piInfos[record];
        const int first = data.piInfo.startIndex;
        const int last = data.piInfo.endIndex;
        const double start = std::max(std::min(groupStarts[g], groupEnds[g]), lo);
        const double end = std::min(std::max(groupStarts[g], groupEnds[g]), hi);
        data.xStart = x(start);
        data.xEnd = x(end);
        data.elementIndex = -1;
        // Stays null when the group's component is hidden or its code is not handled; the group is
        // then neither drawn nor recorded.
        const VdRsLabelLayout* layout = nullptr;
        switch (groupCodes[g])
        {
        case VdPf::kComboSpiCurSpiPlus:
        case VdPf::kComboSpiCurSpiMinus:
            if (!componentVisible(groupCodes[g] == VdPf::kComboSpiCurSpiPlus ? 16 : 17, view))
                break;
            // The group is taken as three consecutive elements: with first = 4 and last = 6, the
            // spirals are 4 and 6 and the curve is 5. These indexes route the part values in
            // layout_FeatureGetValue.
            data.spiralInIndex = first;
            data.curveIndex = first + 1;
            data.spiralOutIndex = last;
            // The ends of the parts are stored as they are, without clipping; the combo location
            // callback works from these and not from xStart and xEnd.
            data.xSpiralInStart = x(spiralInStarts[g]);
            data.xSpiralInEnd = x(spiralInEnds[g]);
            data.xCurveStart = x(curveStarts[g]);
            data.xCurveEnd = x(curveEnds[g]);
            data.xSpiralOutStart = x(spiralOutStarts[g]);
            data.xSpiralOutEnd = x(spiralOutEnds[g]);
            layout = groupCodes[g] == VdPf::kComboSpiCurSpiPlus ? &m_layoutComboSpiCurSpiPlus
                                                                 : &m_layoutComboSpiCurSpiMinus;
            break;
        case VdPf::kComboSpiSpiPlus:
        case VdPf::kComboSpiSpiMinus:
            if (!componentVisible(groupCodes[g] == VdPf::kComboSpiSpiPlus ? 18 : 19, view))
                break;
            data.spiralInIndex = first;
            // Two spirals without a curve between them. The -1 and the -1e20 ends replace what an
            // earlier group may have left, so the curve anchors report nothing.
            data.curveIndex = -1;
            data.spiralOutIndex = last;
            data.xSpiralInStart = x(spiralInStarts[g]);
            data.xSpiralInEnd = x(spiralInEnds[g]);
            data.xCurveStart = data.xCurveEnd = -1e20;
            data.xSpiralOutStart = x(spiralOutStarts[g]);
            data.xSpiralOutEnd = x(spiralOutEnds[g]);
            layout = groupCodes[g] == VdPf::kComboSpiSpiPlus ? &m_layoutComboSpiSpiPlus : &m_layoutComboSpiSpiMinus;
            break;
        case VdPf::kMultiCurve:
            if (!componentVisible(20, view))
                break;
            // The indexes are reset so that no part of an earlier group can answer for this one.
            // Its label uses the PI values and the overall ends, placed on the grid between xStart
            // and xEnd.
            data.spiralInIndex = data.curveIndex = data.spiralOutIndex = -1;
            layout = &m_layoutMultiCurve;
            break;
        default:
            break;
        }
        if (layout == nullptr)
            continue;
        layout->drawLayout(draw, view);
        drawnGroups.append(record);
    }

    // Elements.
    static const int simpleComponents[] = {4, 5, 6, 7, 9, 12, 21, 22, 23};
    bool anyVisible = false;
    if (extended)
        for (int index = 4; index <= 15 && !anyVisible; ++index)
            anyVisible = componentVisible(index, view);
    else
        for (int index : simpleComponents)
            anyVisible = anyVisible || componentVisible(index, view);
    // Having nothing to show is a success, and the element query is spared.
    if (!anyVisible)
        return 1;
    AcGeIntArray codes;
    AcGeDoubleArray starts;
    AcGeDoubleArray ends;
    AcGeIntArray indexes;
    if (VdMtProfile::getAlignmentBandHG_Elements(codes, starts, ends, indexes) == 0)
        return 0;
    // Indexed by element code, like labelComponent's tables: entry i must be the layout that goes
    // with component simple[i] or, in the next table, extend[i].
    static const LayoutMember simpleLayouts[] = {
        &VdDbProfileViewBandStyleHG::m_layoutTangent,      &VdDbProfileViewBandStyleHG::m_layoutSpiralStart,
        &VdDbProfileViewBandStyleHG::m_layoutCurvePlus,    &VdDbProfileViewBandStyleHG::m_layoutSpiralEnd,
        &VdDbProfileViewBandStyleHG::m_layoutSpiralStart,  &VdDbProfileViewBandStyleHG::m_layoutCurveMinus,
        &VdDbProfileViewBandStyleHG::m_layoutSpiralEnd,    &VdDbProfileViewBandStyleHG::m_layoutSpiralMiddle,
        &VdDbProfileViewBandStyleHG::m_layoutSpiralMiddle,
    };
    static const LayoutMember extendedLayouts[] = {
        &VdDbProfileViewBandStyleHG::m_layoutTangent,         &VdDbProfileViewBandStyleHG::m_layoutSpiralPlus_T_C,
        &VdDbProfileViewBandStyleHG::m_layoutCurvePlus,       &VdDbProfileViewBandStyleHG::m_layoutSpiralPlus_C_T,
        &VdDbProfileViewBandStyleHG::m_layoutSpiralMinus_T_C, &VdDbProfileViewBandStyleHG::m_layoutCurveMinus,
        &VdDbProfileViewBandStyleHG::m_layoutSpiralMinus_C_T, &VdDbProfileViewBandStyleHG::m_layoutSpiralPlus_C_C,
        &VdDbProfileViewBandStyleHG::m_layoutSpiralMinus_C_C,
    };
    for (int i = 0; i < codes.length(); ++i)
    {
        const int code = codes[i];
        data.elementIndex = indexes[i];
        // An element that reaches into the shown range is drawn clipped to it, also when it
        // spans the whole view.
        if (!overlaps(starts[i], ends[i], lo, hi))
            continue;
        // Clipping changes only where the element is drawn. Its label values are looked up by
        // elementIndex, so they still describe the whole element.
        const double start = std::max(std::min(starts[i], ends[i]), lo);
        const double end = std::min(std::max(starts[i], ends[i]), hi);
        data.xStart = x(start);
        data.xEnd = x(end);
        const double width = std::fabs(data.xEnd - data.xStart);
        // Codes 1 to 8 without the two curve codes are the spirals. They and the breaks are kept
        // however narrow they are, while tangents and curves under 0.001 wide are dropped.
        const bool spiralOrBreak = (code >= 1 && code <= 8 && code != VdPf::kCurvePlus && code != VdPf::kCurveMinus) ||
                                   code == VdPf::kBreak;
        if (width < 0.001 && !spiralOrBreak)
            continue;
        // With m_drawComboOnly set, an element inside a drawn group is skipped completely, ticks
        // and graph included. A group over elements 4 to 6 suppresses 4, 5 and 6 and leaves 7
        // alone.
        if (extended && m_drawComboOnly != 0 && data.piInfos.length() > 0)
        {
            bool inDrawnGroup = false;
            for (int g = 0; g < drawnGroups.length() && !inDrawnGroup; ++g)
            {
                const VdRsAlignmentPlan::PIInfo& group = data.piInfos[drawnGroups[g]];
                inDrawnGroup = group.startIndex <= data.elementIndex && data.elementIndex <= group.endIndex;
            }
            if (inDrawnGroup)
                continue;
        }
        // Neighbours come from the full element list, not from what is shown, so an element cut
        // off by the view edge keeps its real neighbour. Only the ends of the list get -1.
        const auto prev = static_cast<VdPf::BandHG_Type>(i > 0 ? codes[i - 1] : -1);
        const auto next = static_cast<VdPf::BandHG_Type>(i + 1 < codes.length() ? codes[i + 1] : -1);
        // Must run before the label is drawn, because the graph anchors read its segment. It runs
        // even when the graph component is hidden, so labels can still be placed on the graph's
        // position.
        calculateGrahpSegment(static_cast<VdPf::BandHG_Type>(code), prev, next);
        if (componentVisible(3, view))
        {
            displayComponentAt(3)->setSubEntityTraits(&traits, view);
            line(draw, data.xStart, data.yBottom, data.xStart, data.yTop);
            line(draw, data.xEnd, data.yBottom, data.xEnd, data.yTop);
        }
        // Other codes get their ticks above but have no entry in the layout tables, so they must
        // stop before the tables are indexed.
        if (code < 0 || code > 8)
            continue;
        if (const int graph = graphComponent(code); componentVisible(graph, view))
        {
            displayComponentAt(graph)->setSubEntityTraits(&traits, view);
            drawFullBandGrahp(draw, static_cast<VdPf::BandHG_Type>(code), prev, next);
        }
        if (componentVisible(labelComponent(code, extended), view))
            drawElementLayout(draw, view, selector, extended ? extendedLayouts[code] : simpleLayouts[code], width);
    }
    return 1;
}

// Stores the straight line that stands for the element in the graph, which the graph anchors and
// their direction are read from. Its levels and the rounding rule repeat those of
// drawFullBandGrahp, and the two have to be changed together or labels will leave the drawn graph.
void VdDbProfileViewBandStyleHG::calculateGrahpSegment(VdPf::BandHG_Type code, VdPf::BandHG_Type prev,
                                                       VdPf::BandHG_Type next) const
{
    using namespace vdDbProfileViewBandStyleHGDraw;
    LayoutData& data = layout_data;
    // Cleared first, so an element without a segment cannot hand out the one of the element before
    // it.
    data.graphSegmentValid = 0;
    if (code < 1 || code > 8)
        return;
    const double h = height();
    const double d = h * m_graphCurveShift;
    // The graph is centred in the band. With a bottom of 0, a height of 10 and m_graphCurveShift
    // of 0.3, d is 3, the middle line lies at 5, the plus level at 8 and the minus level at 2.
    const double ym = data.yBottom + h * 0.5;
    const double ya = ym + d;
    const double yc = ym - d;
    const double xs = data.xStart;
    const double xe = data.xEnd;
    const double w = std::fabs(xe - xs);
    const bool reversed = data.graphReversed != 0;
    AcGePoint2d first;
    AcGePoint2d second;
    switch (code)
    {
    case VdPf::kSpiralPlus_T_C:
        first.set(xs, ym), second.set(xe, ya);
        break;
    case VdPf::kSpiralPlus_C_T:
        first.set(xs, ya), second.set(xe, ym);
        break;
    case VdPf::kSpiralMinus_T_C:
        first.set(xs, ym), second.set(xe, yc);
        break;
    case VdPf::kSpiralMinus_C_T:
        first.set(xs, yc), second.set(xe, ym);
        break;
    case VdPf::kSpiralPlus_C_C:
        first.set(xs, ya), second.set(xe, ya);
        break;
    case VdPf::kSpiralMinus_C_C:
        first.set(xs, yc), second.set(xe, yc);
        break;
    default:
    {
        // Curves: the level, inset by the rounding on the sides that meet a tangent.
        const double y = code == VdPf::kCurvePlus ? ya : yc;
        // The inset applies only when two rounded corners of radius d fit side by side. With d =
        // 3, a curve 10 wide between tangents keeps a level from 3 to 7, while one 5 wide keeps
        // its full length here.
        const bool round = m_graphRoundCurve != 0 && w >= 2.0 * d;
        // On a reversed graph x falls from start to end, so moving inwards from the start means
        // subtracting.
        const double inset = reversed ? -d : d;
        first.set(round && meetsTangent(prev) ? xs + inset : xs, y);
        second.set(round && meetsTangent(next) ? xe - inset : xe, y);
        break;
    }
    }
    data.graphSegment.set(first, second);
    data.graphSegmentValid = 1;
}

// Draws the element's part of the curvature graph with the traits set by the caller. Tangents run
// along the middle line, spirals lead between it and a level, and curves stay on a level.
void VdDbProfileViewBandStyleHG::drawFullBandGrahp(AcGiWorldDraw* draw, VdPf::BandHG_Type code,
                                                   VdPf::BandHG_Type prev, VdPf::BandHG_Type next) const
{
    using namespace vdDbProfileViewBandStyleHGDraw;
    const LayoutData& data = layout_data;
    const double h = height();
    const double d = h * m_graphCurveShift;
    const double ym = data.yBottom + h * 0.5;
    const double ya = ym + d;
    const double yc = ym - d;
    const double xs = data.xStart;
    const double xe = data.xEnd;
    const double w = std::fabs(xe - xs);
    const bool r = data.graphReversed != 0;
    const bool roundSpiral = m_graphRoundSpiral != 0;
    // Mind the argument order: the centre's y comes last, after the half axes and the start and
    // end angles. All calls centre the ellipse on the middle line.
    auto ellipse = [draw](double cx, double a, double b, double s, double e, double cy) {
        vdutDrawEllipticalArc(draw, at(cx, cy), a, b, s, e);
    };
    switch (code)
    {
    case VdPf::kTangent:
        line(draw, xs, ym, xe, ym);
        return;
    case VdPf::kSpiralPlus_T_C:
        // The rounded form is a quarter ellipse centred under the curve end, with half axes w and
        // d. Unreversed, the angles from 90 to 180 degrees join (xe, ya) to (xs, ym), the same end
        // points as the straight line. Reversed, xs lies to the right of xe, so the quadrant from
        // 0 to 90 degrees is used.
        if (!roundSpiral)
            line(draw, xs, ym, xe, ya);
        else
            ellipse(xe, w, d, r ? 0.0 : kPi * 0.5, r ? kPi * 0.5 : kPi, ym);
        return;
    case VdPf::kSpiralPlus_C_T:
        // Mirror image of the case above: the centre moves to the start, where the spiral leaves
        // the curve level.
        if (!roundSpiral)
            line(draw, xs, ya, xe, ym);
        else
            ellipse(xs, w, d, r ? kPi * 0.5 : 0.0, r ? kPi : kPi * 0.5, ym);
        return;
    case VdPf::kSpiralMinus_T_C:
        if (!roundSpiral)
            line(draw, xs, ym, xe, yc);
        else
            ellipse(xe, w, d, r ? kPi * 1.5 : kPi, r ? kPi * 2.0 : kPi * 1.5, ym);
        return;
    case VdPf::kSpiralMinus_C_T:
        if (!roundSpiral)
            line(draw, xs, yc, xe, ym);
        else
            ellipse(xs, w, d, r ? kPi : kPi * 1.5, r ? kPi * 1.5 : kPi * 2.0, ym);
        return;
    case VdPf::kSpiralPlus_C_C:
        line(draw, xs, ya, xe, ya);
        return;
    case VdPf::kSpiralMinus_C_C:
        line(draw, xs, yc, xe, yc);
        return;
    case VdPf::kCurvePlus:
    case VdPf::kCurveMinus:
        break;
    default:
        return;
    }

    // Curves: a step from the middle line to the level on each side that meets a tangent (a
    // quarter ellipse or circle when rounded), then the level between the steps.
    const bool plus = code == VdPf::kCurvePlus;
    const double y = plus ? ya : yc;
    const bool round = m_graphRoundCurve != 0;
    // The exact opposite of the width test in calculateGrahpSegment, so the drawn level and the
    // anchor segment are shortened in the same cases.
    const bool narrow = w < 2.0 * d;
    const double sign = r ? -1.0 : 1.0;
    // The level runs the full width unless a rounded corner below takes a length d off one end.
    double h0 = xs;
    double h1 = xe;
    if (meetsTangent(prev))
    {
        if (!round)
            line(draw, xs, ym, xs, y);
        else if (narrow)
        {
            // Too narrow for circles of radius d, so the corner becomes a quarter ellipse reaching
            // to the middle of the curve. Between two tangents the corners from both sides meet
            // there at the level.
            if (plus)
                ellipse(xs + sign * w * 0.5, w * 0.5, d, r ? 0.0 : kPi * 0.5, r ? kPi * 0.5 : kPi, ym);
            else
                ellipse(xs + sign * w * 0.5, w * 0.5, d, r ? kPi * 1.5 : kPi, r ? kPi * 2.0 : kPi * 1.5, ym);
        }
        else
        {
            // The sweep is counterclockwise, so the start vector depends on side and direction.
            // For an unreversed plus curve it goes from +Y to -X, joining (xs + d, ya) to (xs,
            // ym).
            const AcGeVector3d start = plus ? (r ? AcGeVector3d::kXAxis : AcGeVector3d::kYAxis)
                                            : (r ? -AcGeVector3d::kYAxis : -AcGeVector3d::kXAxis);
            quarterCircle(draw, xs + sign * d, ym, d, start);
            h0 = xs + sign * d;
        }
    }
    if (meetsTangent(next))
    {
        if (!round)
            line(draw, xe, ym, xe, y);
        else if (narrow)
        {
            if (plus)
                ellipse(xe - sign * w * 0.5, w * 0.5, d, r ? kPi * 0.5 : 0.0, r ? kPi : kPi * 0.5, ym);
            else
                ellipse(xe - sign * w * 0.5, w * 0.5, d, r ? kPi : kPi * 1.5, r ? kPi * 1.5 : kPi * 2.0, ym);
        }
        else
        {
            // The corner at the far end, mirrored: an unreversed plus curve sweeps from +X to +Y,
            // joining (xe, ym) to (xe - d, ya).
            const AcGeVector3d start = plus ? (r ? AcGeVector3d::kYAxis : AcGeVector3d::kXAxis)
                                            : (r ? -AcGeVector3d::kXAxis : -AcGeVector3d::kYAxis);
            quarterCircle(draw, xe - sign * d, ym, d, start);
            h1 = xe - sign * d;
        }
    }
    if (round && narrow)
        return;
    // With xs = 100, xe = 110 and d = 3, rounded at both ends, the level runs from 103 to 107,
    // which is also the segment the graph anchors use.
    line(draw, h0, y, h1, y);
}
