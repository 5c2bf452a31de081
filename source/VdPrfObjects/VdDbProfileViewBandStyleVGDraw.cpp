// The vertical-geometry band drawn in full mode: a cell per tangent and per vertical curve, each
// with its ticks, its graph line and its label layout.

#include "VdDbProfileViewBandStyleVG.h"

#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdPf.h"
#include "VdRsDisplayStyle.h"
#include "VdRsProfilePVI.h"
#include "VdRsStyleSelector.h"
#include "vdstNumberText.h"
#include "vdutGeometry.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>
#include <utility>

namespace vdDbProfileViewBandStyleVGDraw
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = kPi / 2.0;
// Cells narrower than this (drawing units) are not drawn.
constexpr double kMinimumCellWidth = 0.001;
// The automatic rule: a curve cell is small when the level part of its trapezoid is shorter.
constexpr double kMinimumLevelPart = 3.0;

// Both points go out as one two-point polyline in whatever traits the draw object holds at that
// moment, so a caller has to apply its display component first.
void drawSegment(AcGiWorldDraw* draw, const AcGePoint3d& from, const AcGePoint3d& to)
{
    const AcGePoint3d points[2] = {from, to};
    draw->geometry().polyline(2, points);
}

// The component is visible for the view: applied to the traits, 1; else 0.
int applyIfVisible(AcGiWorldDraw* draw, const VdRsDisplayStyle* component, VdDbProfileView* view)
{
    // A missing component counts as hidden, so callers can pass on what a display getter returns
    // without testing it.
    if (component == nullptr || !component->visibleForDraw(view))
        return 0;
    // The traits stay on the draw object for the segments that follow; the ticks and the graph
    // line each make their own call so that neither is drawn in the traits of the other.
    component->setSubEntityTraits(&draw->subEntityTraits(), view);
    return 1;
}

// The drawing x of a station (elevation 0, view breaks not used).
double xOf(const VdDbProfileView* view, double station)
{
    return view->transToAcad(station, 0.0, 0).x;
}
} // namespace vdDbProfileViewBandStyleVGDraw

// Entry point of the band. It turns away missing objects and superimposed profiles with 0, then
// hands the unchanged arguments to the project-graphic or the full drawing and returns that
// result.
int VdDbProfileViewBandStyleVG::drawBand(AcGiWorldDraw* draw, double bandBottomY, VdDbProfileView* view,
                                         VdDbProfile* profile, double startStation, double endStation,
                                         const VdRsStyleSelector* selector) const
{
    assertReadEnabled();
    if (draw == nullptr || view == nullptr || profile == nullptr)
        return 0;
    if (profile->profileType() == VdPf::kProfileSuperimposed)
        return 0;
    if (useProjectGraphic())
        return drawBandProj(draw, bandBottomY, view, profile, startStation, endStation, selector);
    return drawBandFull(draw, bandBottomY, view, profile, startStation, endStation, selector);
}

// Walks the PVIs from first to last, turns each tangent and curve into a cell between two drawing
// x values, and draws the cells that pass the checks. Before each cell it records the element in
// the static context, because the label callbacks receive no element of their own and read it from
// there.
int VdDbProfileViewBandStyleVG::drawBandFull(AcGiWorldDraw* draw, double bandBottomY, VdDbProfileView* view,
                                             VdDbProfile* profile, double startStation, double endStation,
                                             const VdRsStyleSelector* selector) const
{
    using namespace vdDbProfileViewBandStyleVGDraw;
    assertReadEnabled();
    if (draw == nullptr || view == nullptr || profile == nullptr || !isView2D(draw))
        return 0;

    // The context is static and shared by all styles of this class, which is also why a const
    // method can fill it. What is stored here stays in force until the next drawing overwrites it.
    LayoutData& d = layout_data;
    d.view = view;
    d.profile = profile;
    // The location callback reads the curve shift levels from this style, so that anchors follow
    // the graph as drawn here even when the label layout comes from a selected style.
    d.bandStyle = this;
    d.bandTopY = bandBottomY + height();
    d.bandBottomY = bandBottomY;
    // With curves hidden the flag is 1. The same flag goes to tangentBefore and tangentAfter here
    // and in the label callbacks, so a label describes the same segment that its cell was built
    // from.
    d.tangentsThroughPvi = curveVisibility() == 0 ? 1 : 0;
    int negateOffset = 0;
    d.graphReversed = view->isGraphReversed(&negateOffset) != 0 ? 1 : 0;
    d.negateOffset = negateOffset != 0 ? 1 : 0;

    // The cell of the stations s to e, left corner first; false when it is not drawn.
    const auto cell = [&](double s, double e, AcGePoint3d& p1, AcGePoint3d& p2) {
        // In a reversed view the higher station lies on the left, so the ends are exchanged to
        // keep p1 on the left. For stations 0 to 100, s becomes 100 and p1.x is the x of station
        // 100.
        if (d.graphReversed)
            std::swap(s, e);
        const double xs = xOf(view, s);
        const double xe = xOf(view, e);
        // Written as a negated test so that a width that is not a number is rejected too, as well
        // as one that is too small.
        if (!(std::fabs(xe - xs) > kMinimumCellWidth))
            return false;
        // Both ends must be valid and, below, within the requested range. A cell that reaches past
        // the range is left out whole; it is not clipped to the part inside. Each end is tested by
        // itself, so the exchange above does not matter here.
        if (!view->isStationValid(s) || !view->isStationValid(e))
            return false;
        if (!inRange(s, startStation, endStation) || !inRange(e, startStation, endStation))
            return false;
        // p1 is the lower left corner and p2 the upper right one. The tick, tangent and curve code
        // below relies on this.
        p1.set(xs, d.bandBottomY, 0.0);
        p2.set(xe, d.bandTopY, 0.0);
        return true;
    };
    // Draws the tangent on one side of a PVI. The index and kind are stored before the cell is
    // drawn, since label callbacks run inside that call.
    const auto tangentCell = [&](int index, int kind) {
        const VdRsProfilePVI* pvi = profile->pviAt(index);
        d.pviIndex = index;
        d.elementKind = kind;
        const AcGeLineSeg2d tangent = kind == kVgElementTangentIn ? pvi->tangentBefore(d.tangentsThroughPvi)
                                                                   : pvi->tangentAfter(d.tangentsThroughPvi);
        // The rounded grade picks the shape and the label, so a grade that rounds to zero at the
        // style's precision is drawn as a level tangent and not as a slope.
        const double grade = roundedGrade(kind == kVgElementTangentIn ? pvi->gradeIn(0) : pvi->gradeOut(0));
        AcGePoint3d p1;
        AcGePoint3d p2;
        if (cell(tangent.startPoint().x, tangent.endPoint().x, p1, p2))
            drawFullBandTangent(draw, grade, p1, p2, view, selector);
    };

    const int n = static_cast<int>(profile->pviCount());
    // With two PVIs the loop below has no interior point to visit, so the single tangent is taken
    // from the first PVI outward.
    if (n == 2)
        tangentCell(0, kVgElementTangentOut);
    // Each interior PVI draws the tangent that arrives at it, and the last one also draws the
    // tangent that leaves it, so no tangent is drawn twice. Four PVIs give i = 1 (in) and i = 2
    // (in and out), three tangents in all. The count was cast to int so that n - 2 can go below
    // zero for an empty profile and the loop does not run.
    for (int i = 1; i <= n - 2; ++i)
    {
        tangentCell(i, kVgElementTangentIn);
        if (i == n - 2)
            tangentCell(i, kVgElementTangentOut);
        const VdRsProfilePVI* pvi = profile->pviAt(i);
        if (!pviHasCurveType(pvi) || curveVisibility() == 0)
            continue;
        AcGePoint3d p1;
        AcGePoint3d p2;
        if (!cell(pvi->curveStartPoint().x, pvi->curveEndPoint().x, p1, p2))
            continue;
        // The tangent calls above left their own kind in the context, so it has to be set again
        // before the curve's label asks for values.
        d.pviIndex = i;
        const VdRsProfilePVI::CurveSide side = pvi->curveSide();
        // Any side other than crest is handled as a sag, here and in drawFullBandCurve.
        d.elementKind = side == VdRsProfilePVI::kSideCrest ? kVgElementCrestCurve : kVgElementSagCurve;
        drawFullBandCurve(draw, side, roundedGrade(pvi->gradeIn(0)), roundedGrade(pvi->gradeOut(0)), p1, p2, view,
                          selector);
    }

    // No later label reads the objects of this drawing.
    d.view = nullptr;
    d.profile = nullptr;
    d.bandStyle = nullptr;
    // The result says that the band was processed; it is 1 even when every cell was skipped.
    return 1;
}

// Draws the ticks at both cell edges, then a line whose direction follows the sign of the grade,
// then the label for the same case. The line is kept in the context because the label's graph
// anchors and direction are taken from it.
int VdDbProfileViewBandStyleVG::drawFullBandTangent(AcGiWorldDraw* draw, double grade, const AcGePoint3d& p1,
                                                    const AcGePoint3d& p2, VdDbProfileView* view,
                                                    const VdRsStyleSelector* selector) const
{
    using namespace vdDbProfileViewBandStyleVGDraw;
    LayoutData& d = layout_data;
    d.graphSegmentSet = 0;
    if (applyIfVisible(draw, displayGraphVerticalTick(), view))
    {
        drawSegment(draw, p1, AcGePoint3d(p1.x, p2.y, 0.0));
        drawSegment(draw, p2, AcGePoint3d(p2.x, p1.y, 0.0));
    }
    // The flag is raised ahead of the segment itself, which is stored further down but before the
    // label is drawn, the point at which the callbacks look at both.
    d.graphSegmentSet = 1;

    // The corners are ordered left to right, while the graph runs from start station to end
    // station. In a reversed view the start station is at the right corner.
    const double startX = d.graphReversed ? p2.x : p1.x;
    const double endX = d.graphReversed ? p1.x : p2.x;
    AcGePoint2d from;
    AcGePoint2d to;
    VdRsDisplayStyle* graph = nullptr;
    VdRsDisplayStyle* label = nullptr;
    // A pointer to the layout getter is kept, not the layout, so that drawLabelLayout can call the
    // same getter on another style.
    const VdRsLabelLayout& (VdDbProfileViewBandStyleVG::*layout)() const = nullptr;
    if (grade > 0.0)
    {
        // An uphill line climbs the full cell height. For a cell from x 20 to 50 and y 0 to 10 it
        // runs from (20, 0) to (50, 10), and in a reversed view from (50, 0) to (20, 10).
        from.set(startX, p1.y);
        to.set(endX, p2.y);
        graph = displayGraphUphillTangent();
        label = displayLabelUphillTangent();
        layout = &VdDbProfileViewBandStyleVG::layoutUphillTangent;
    }
    else if (grade < 0.0)
    {
        from.set(startX, p2.y);
        to.set(endX, p1.y);
        graph = displayGraphDownhillTangent();
        label = displayLabelDownhillTangent();
        layout = &VdDbProfileViewBandStyleVG::layoutDownhillTangent;
    }
    else
    {
        // Level (also a grade that is not a number): left to right at the tangent level.
        const double y = p1.y + (p2.y - p1.y) * graphTangentShift();
        // In a reversed view this start point lies at the end station. The graph anchors are not
        // disturbed, since they take x from the stations and just y from this line, and the label
        // direction still points to the right.
        from.set(p1.x, y);
        to.set(p2.x, y);
        graph = displayGraphHorizontalTangent();
        label = displayLabelHorizontalTangent();
        layout = &VdDbProfileViewBandStyleVG::layoutHorizontalTangent;
    }
    // Stored whether or not the line is shown, because the label may be visible while the graph is
    // hidden.
    d.graphSegment.set(from, to);
    if (applyIfVisible(draw, graph, view))
        drawSegment(draw, AcGePoint3d(from.x, from.y, 0.0), AcGePoint3d(to.x, to.y, 0.0));
    if (label->visibleForDraw(view))
        drawLabelLayout(draw, layout, std::fabs(p2.x - p1.x), view, selector);
    return 1;
}

// Draws a vertical curve as a schematic shape: a trapezoid, a half-open variant of it, or an
// elliptical arc when the cell is small. Side and grade signs choose the shape; the label is
// chosen separately from the same values.
int VdDbProfileViewBandStyleVG::drawFullBandCurve(AcGiWorldDraw* draw, VdRsProfilePVI::CurveSide side,
                                                  double gradeIn, double gradeOut, const AcGePoint3d& p1,
                                                  const AcGePoint3d& p2, VdDbProfileView* view,
                                                  const VdRsStyleSelector* selector) const
{
    using namespace vdDbProfileViewBandStyleVGDraw;
    LayoutData& d = layout_data;
    // The flag stays down for the whole curve, so the direction callback gives no direction for
    // curve labels.
    d.graphSegmentSet = 0;
    if (applyIfVisible(draw, displayGraphVerticalTick(), view))
    {
        drawSegment(draw, p1, AcGePoint3d(p1.x, p2.y, 0.0));
        drawSegment(draw, p2, AcGePoint3d(p2.x, p1.y, 0.0));
    }

    const bool crest = side == VdRsProfilePVI::kSideCrest;
    const double bottom = p1.y;
    const double h = p2.y - p1.y;
    // yB is the level of the shape's base, yM that of its level part, and yO the base level of the
    // other side, used by the split shapes. With a band from 0 to 10 and crest shifts of 0.1 and
    // 0.7, yB is 1, yM is 7 and the rise is 6.
    const double yB = bottom + h * (crest ? graphCurveCrestShiftBottom() : graphCurveSagShiftTop());
    const double yM = bottom + h * (crest ? graphCurveCrestShiftMiddle() : graphCurveSagShiftMiddle());
    const double yO = bottom + h * (crest ? graphCurveSagShiftTop() : graphCurveCrestShiftBottom());
    const double rise = std::fabs(yM - yB);
    // The slanted sides at the style's angle; an angle outside (0, 90] degrees stands upright.
    const double angle = graphCurveAngle();
    // The horizontal run of a slanted side. A rise of 6 gives 6 at 45 degrees and practically 0 at
    // 90 degrees. The range test also keeps a zero angle from dividing by zero.
    const double inset = (angle > 0.0 && angle <= kHalfPi) ? rise / std::tan(angle) : 0.0;

    const double width = std::fabs(p2.x - p1.x);
    const bool reversed = d.graphReversed != 0;
    const double startX = reversed ? p2.x : p1.x;
    const double endX = reversed ? p1.x : p2.x;
    const double inward = reversed ? -inset : inset;
    // The points are named in station order, not left to right. a and b are the base at start and
    // end, dPoint and e the corners of the level part, m1 and m2 the cell edges at the middle
    // level, o1 and o2 the edges at the opposite level.
    const AcGePoint3d a(startX, yB, 0.0);
    const AcGePoint3d b(endX, yB, 0.0);
    const AcGePoint3d dPoint(startX + inward, yM, 0.0);
    const AcGePoint3d e(endX - inward, yM, 0.0);
    const AcGePoint3d m1(startX, yM, 0.0);
    const AcGePoint3d m2(endX, yM, 0.0);
    const AcGePoint3d o1(startX, yO, 0.0);
    const AcGePoint3d o2(endX, yO, 0.0);
    // Measured from p1, the left corner, so the centre is right in a reversed view too.
    const AcGePoint3d c(p1.x + 0.5 * width, yB, 0.0);
    // By the automatic rule a width of 14 with insets of 6 leaves a level part of 2, below 3, so
    // an arc is drawn; a width of 20 leaves 8 and keeps the straight sides. Insets that would
    // overlap give a negative length and count as small as well. Otherwise the style's own length
    // is compared with the whole cell width.
    const bool small =
        graphAutoSmallSegmentLength() ? (width - 2.0 * inset) < kMinimumLevelPart : graphSmallSegmentLength() > width;
    const bool split = graphCurveSplitSameSign() != 0;

    if (applyIfVisible(draw, crest ? displayGraphCrestCurve() : displayGraphSagCurve(), view))
    {
        // The rows of the shape table: the first whose grade test holds.
        const bool startLevel = crest ? (gradeIn == 0.0 || (gradeIn < 0.0 && gradeOut < 0.0))
                                      : (gradeIn == 0.0 || (gradeIn > 0.0 && gradeOut > 0.0));
        const bool endLevel = crest ? (gradeOut == 0.0 || (gradeIn > 0.0 && gradeOut > 0.0))
                                    : (gradeOut == 0.0 || (gradeIn < 0.0 && gradeOut < 0.0));
        // A crest with a falling grade in and a rising grade out, or a sag with the reverse,
        // matches none of the three tests and gets no graph.
        const bool turning = crest ? (gradeIn > 0.0 && gradeOut < 0.0) : (gradeIn < 0.0 && gradeOut > 0.0);
        // Split needs both grades of the sign of the row (the zero tests come first).
        const bool bothStartSign = crest ? (gradeIn < 0.0 && gradeOut < 0.0) : (gradeIn > 0.0 && gradeOut > 0.0);
        const bool bothEndSign = crest ? (gradeIn > 0.0 && gradeOut > 0.0) : (gradeIn < 0.0 && gradeOut < 0.0);
        if (startLevel)
        {
            if (small)
            {
                // A quarter ellipse about the base point at the start, joining the middle level
                // there to the base at the end. A crest uses 0 to 90 degrees, or 90 to 180 when
                // reversed; a sag uses 270 to 360, or 180 to 270 when reversed.
                const double from = crest ? (reversed ? kHalfPi : 0.0) : (reversed ? kPi : 1.5 * kPi);
                vdutDrawEllipticalArc(draw, a, width, rise, from, from + kHalfPi);
            }
            else if (split && bothStartSign)
            {
                // The split shape enters from the opposite level, slants to the middle, runs level
                // and then slants to the base.
                drawSegment(draw, o1, dPoint);
                drawSegment(draw, dPoint, e);
                drawSegment(draw, e, b);
            }
            else
            {
                // Without a split the level part starts at the cell edge, so just the end has a
                // slanted side.
                drawSegment(draw, m1, e);
                drawSegment(draw, e, b);
            }
        }
        else if (endLevel)
        {
            if (small)
            {
                // Mirror image of the start case: the quarter is centred on the base point at the
                // end, so the quadrants for normal and reversed views change places.
                const double from = crest ? (reversed ? 0.0 : kHalfPi) : (reversed ? 1.5 * kPi : kPi);
                vdutDrawEllipticalArc(draw, b, width, rise, from, from + kHalfPi);
            }
            else if (split && bothEndSign)
            {
                drawSegment(draw, a, dPoint);
                drawSegment(draw, dPoint, e);
                drawSegment(draw, e, o2);
            }
            else
            {
                drawSegment(draw, a, dPoint);
                drawSegment(draw, dPoint, m2);
            }
        }
        else if (turning)
        {
            if (small)
            {
                // A half ellipse over the centre for a crest and under it for a sag. It is
                // symmetric, so a reversed view needs no other angles.
                const double from = crest ? 0.0 : kPi;
                vdutDrawEllipticalArc(draw, c, 0.5 * width, rise, from, from + kPi);
            }
            else
            {
                drawSegment(draw, a, dPoint);
                drawSegment(draw, dPoint, e);
                drawSegment(draw, e, b);
            }
        }
    }

    // The label by the labelling mode, also when the graph is not shown.
    VdRsDisplayStyle* label = nullptr;
    const VdRsLabelLayout& (VdDbProfileViewBandStyleVG::*layout)() const = nullptr;
    using Style = VdDbProfileViewBandStyleVG;
    using LayoutPick = const VdRsLabelLayout& (Style::*)() const;
    const auto choose = [crest](LayoutPick crestLayout, LayoutPick sagLayout) {
        return crest ? crestLayout : sagLayout;
    };
    // Simple mode has one label per side. Otherwise the grade signs decide, with the zero tests
    // first, so a curve with both grades zero takes the start-zero label.
    if (drawLabelMode() == VdPf::kDrawLabelSimple)
    {
        label = crest ? displayLabelCrestCurve() : displayLabelSagCurve();
        layout = choose(&Style::layoutCrestCurve, &Style::layoutSagCurve);
    }
    else if (gradeIn == 0.0)
    {
        label = crest ? displayLabelCrestCurveStartZeroGrade() : displayLabelSagCurveStartZeroGrade();
        layout = choose(&Style::layoutCrestCurveStartZeroGrade, &Style::layoutSagCurveStartZeroGrade);
    }
    else if (gradeOut == 0.0)
    {
        label = crest ? displayLabelCrestCurveEndZeroGrade() : displayLabelSagCurveEndZeroGrade();
        layout = choose(&Style::layoutCrestCurveEndZeroGrade, &Style::layoutSagCurveEndZeroGrade);
    }
    else if (crest ? (gradeIn > 0.0 && gradeOut > 0.0) : (gradeIn < 0.0 && gradeOut < 0.0))
    {
        label = crest ? displayLabelCrestCurvePlusPlus() : displayLabelSagCurveMinusMinus();
        layout = choose(&Style::layoutCrestCurvePlusPlus, &Style::layoutSagCurveMinusMinus);
    }
    else if (crest ? (gradeIn < 0.0 && gradeOut < 0.0) : (gradeIn > 0.0 && gradeOut > 0.0))
    {
        label = crest ? displayLabelCrestCurveMinusMinus() : displayLabelSagCurvePlusPlus();
        layout = choose(&Style::layoutCrestCurveMinusMinus, &Style::layoutSagCurvePlusPlus);
    }
    else if (crest ? (gradeIn > 0.0 && gradeOut < 0.0) : (gradeIn < 0.0 && gradeOut > 0.0))
    {
        label = crest ? displayLabelCrestCurvePlusMinus() : displayLabelSagCurveMinusPlus();
        layout = choose(&Style::layoutCrestCurvePlusMinus, &Style::layoutSagCurveMinusPlus);
    }
    // The pointer is still null when no sign combination matched, and the layout getter is then
    // unset too, so this test also guards the call below.
    if (label != nullptr && label->visibleForDraw(view))
        drawLabelLayout(draw, layout, width, view, selector);
    return 1;
}

// Draws the picked layout from the style that the selector names for this cell width, or from this
// style when it names none. The getter pointer lets both paths ask for the same kind of label.
void VdDbProfileViewBandStyleVG::drawLabelLayout(AcGiWorldDraw* draw,
                                                 const VdRsLabelLayout& (VdDbProfileViewBandStyleVG::*pick)() const,
                                                 double cellWidth, VdDbProfileView* view,
                                                 const VdRsStyleSelector* selector) const
{
    const AcDbObjectId selectedId = selectedStyleId(selector, cellWidth);
    if (!selectedId.isNull())
    {
        // The selected style gives only the layout; the context keeps naming this style.
        AcDbObjectPointer<VdDbProfileViewBandStyleVG> selected(selectedId, AcDb::kForRead);
        // If the selected style cannot be opened, the cell gets no label, as the return below is
        // taken either way. The layout is drawn inside this block, while the pointer still holds
        // the style open.
        if (selected.openStatus() == Acad::eOk)
        {
            const VdDbProfileViewBandStyleVG* style = selected.object();
            (style->*pick)().drawLayout(draw, view);
        }
        return;
    }
    (this->*pick)().drawLayout(draw, view);
}

// Rounds by writing the grade as text at the style's precision and reading it back, so that small
// grades become exactly zero and the comparisons with 0.0 work. A negative precision turns
// rounding off, and text that cannot be read back leaves the grade as it was.
double VdDbProfileViewBandStyleVG::roundedGrade(double grade) const
{
    const long precision = gradePrecision();
    if (precision < 0)
        return grade;
    double rounded = grade;
    if (!vdstStringToDouble(vdstDoubleToString(grade, static_cast<int>(precision), 0, L'0'), rounded))
        return grade;
    return rounded;
}

int VdDbProfileViewBandStyleVG::pviHasCurveType(const VdRsProfilePVI* pvi)
{
    if (pvi == nullptr)
        return 0;
    const int type = pvi->curveType();
    return (type == VdRsProfilePVI::kCurveCircular || type == VdRsProfilePVI::kCurveParabolic ||
            type == VdRsProfilePVI::kCurveAsymmetric)
               ? 1
               : 0;
}

// The overloads change the value in place and return the same reference, so a call can be used
// directly inside an expression.
double& VdDbProfileViewBandStyleVG::mirrorInX(bool mirror, double& value)
{
    if (mirror)
        value = -value;
    return value;
}

AcGeVector2d& VdDbProfileViewBandStyleVG::mirrorInX(bool mirror, AcGeVector2d& value)
{
    if (mirror)
        value.x = -value.x;
    return value;
}

AcGeVector3d& VdDbProfileViewBandStyleVG::mirrorInX(bool mirror, AcGeVector3d& value)
{
    if (mirror)
        value.x = -value.x;
    return value;
}

// Exchanges left and right attachment within the same row, so text that grew to one side of its
// anchor grows to the other after mirroring.
AcDbMText::AttachmentPoint& VdDbProfileViewBandStyleVG::mirrorInX(bool mirror, AcDbMText::AttachmentPoint& value)
{
    if (!mirror)
        return value;
    switch (value)
    {
    case AcDbMText::kTopLeft:
        value = AcDbMText::kTopRight;
        break;
    case AcDbMText::kTopRight:
        value = AcDbMText::kTopLeft;
        break;
    case AcDbMText::kMiddleLeft:
        value = AcDbMText::kMiddleRight;
        break;
    case AcDbMText::kMiddleRight:
        value = AcDbMText::kMiddleLeft;
        break;
    case AcDbMText::kBottomLeft:
        value = AcDbMText::kBottomRight;
        break;
    case AcDbMText::kBottomRight:
        value = AcDbMText::kBottomLeft;
        break;
    // Centred attachments and the remaining values have no left or right counterpart here and are
    // kept.
    default:
        break;
    }
    return value;
}
