// The hachure computation of the 2-D slope: the edge checks, the thinning of the edges, and the
// strokes by the mathematics module's partition (build method 0) with their ordering and
// corrections at the crest's vertices. Build method 1 is in VdDbSlope2dGuideCurve.cpp.

#include "VdDbSlope2d.h"

#include "VdMtSlope.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/resbuf.h"
#include "ed/acedOutput.h"
#include "ed/acedSysVar.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePlane.h"

#include "db/AcDbHostApplicationServices.h"

#include <algorithm>
#include <memory>
#include <cmath>
#include <numeric>
#include <vector>

namespace vdDbSlope2dCalculate
{
// One threshold serves lengths, bulges and the weed angle in this file, so changing it shifts what
// counts as a zero-length segment and as a straight one.
constexpr double kZeroLength = 1e-10;

// The result is in hundredths of a millimetre, like AcDb::LineWeight itself, so the fallback
// kLnWt025 stands for 25.
int lineWeightDefault()
{
    resbuf value{};
    if (acedGetVar(L"LWDEFAULT", &value) != RTNORM)
        return AcDb::kLnWt025;
    return value.restype == RTLONG ? static_cast<int>(value.resval.rlong) : value.resval.rint;
}

// Coincidence is judged with the default AcGe tolerance. A curve without a start or end point
// cannot match on that side.
bool isEndOf(const AcGePoint3d& point, const AcGeCurve3d& curve)
{
    AcGePoint3d start, end;
    return (curve.hasStartPoint(start) && point.isEqualTo(start)) || (curve.hasEndPoint(end) && point.isEqualTo(end));
}

// The unit tangent of the arc at the point in its direction of travel; false when none.
bool arcTangent(const AcGeCircArc3d& arc, const AcGePoint3d& point, AcGeVector3d& tangent)
{
    AcGeLine3d line;
    if (!arc.tangent(point, line))
        return false;
    // The sign does not affect the callers here: isParallelTo also accepts opposite vectors, and
    // the sine of angleTo is the same for an angle and its supplement.
    tangent = -line.direction();
    return true;
}

// The length is measured over the curve's own parameter interval, so lines and arcs go through the
// same call.
double segmentLength(const AcGeCurve3d& curve)
{
    AcGeInterval range;
    curve.getInterval(range);
    return curve.length(range.lowerBound(), range.upperBound());
}

// Segment i of the plan polyline as a line or an arc (null for other kinds); the caller owns it.
AcGeCurve3d* segmentCurve(const AcDbPolyline& polyline, unsigned int i)
{
    switch (polyline.segType(i))
    {
    case AcDbPolyline::kLine:
    {
        auto* line = new AcGeLineSeg3d;
        polyline.getLineSegAt(i, *line);
        return line;
    }
    case AcDbPolyline::kArc:
    {
        auto* arc = new AcGeCircArc3d;
        polyline.getArcSegAt(i, *arc);
        return arc;
    }
    // A null becomes an empty box in planBox, and forOverlappingBoxes passes over empty boxes. The
    // visitors of both edge checks rely on this, since they dereference the segments without a
    // test.
    default:
        return nullptr;
    }
}

// The plan box of a line or arc, widened so that curves meeting within the tolerances of the
// checks always have overlapping boxes; an empty box (no curve) overlaps nothing.
struct PlanBox
{
    // The inverted limits mark the empty box: xmin greater than xmax is what the sweep tests to
    // skip it. The first point added replaces all four values.
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
};

PlanBox planBox(const AcGeCurve3d* curve)
{
    PlanBox box;
    if (curve == nullptr)
        return box;
    auto add = [&box](double x, double y, double r) {
        box.xmin = std::min(box.xmin, x - r);
        box.xmax = std::max(box.xmax, x + r);
        box.ymin = std::min(box.ymin, y - r);
        box.ymax = std::max(box.ymax, y + r);
    };
    if (curve->type() == AcGe::kCircArc3d)
    {
        const auto* arc = static_cast<const AcGeCircArc3d*>(curve);
        // An arc is boxed by its whole circle, which can be larger than the arc. That only adds
        // pairs to examine and loses none.
        add(arc->center().x, arc->center().y, arc->radius());
    }
    else
    {
        const auto* line = static_cast<const AcGeLineSeg3d*>(curve);
        add(line->startPoint().x, line->startPoint().y, 0.0);
        add(line->endPoint().x, line->endPoint().y, 0.0);
    }
    // The margin grows with the largest coordinate because the precision of a double does too:
    // near the origin it is about 1e-6, at a coordinate of 1000000 about 1.
    const double margin = 1e-6 * (1.0 + std::max({std::fabs(box.xmin), std::fabs(box.xmax), std::fabs(box.ymin),
                                                   std::fabs(box.ymax)}));
    box.xmin -= margin;
    box.xmax += margin;
    box.ymin -= margin;
    box.ymax += margin;
    return box;
}

// Calls visit(i, j) for the pairs of a box of `a` and a box of `b` that overlap (in no
// particular order) until it answers true; answers whether it did. The boxes of `b` are swept
// in the order of their left sides, so long edges cost little more than their overlaps.
template <class Visit>
bool forOverlappingBoxes(const std::vector<PlanBox>& a, const std::vector<PlanBox>& b, Visit visit)
{
    std::vector<int> order;
    double widest = 0.0;
    for (size_t j = 0; j < b.size(); ++j)
        if (b[j].xmin <= b[j].xmax)
        {
            order.push_back(static_cast<int>(j));
            // The widest box of b bounds how far to the left a box can start and still reach a
            // given position; the search below depends on it.
            widest = std::max(widest, b[j].xmax - b[j].xmin);
        }
    std::sort(order.begin(), order.end(), [&b](int p, int q) { return b[p].xmin < b[q].xmin; });
    std::vector<double> lefts;
    lefts.reserve(order.size());
    for (int j : order)
        lefts.push_back(b[j].xmin);
    for (size_t i = 0; i < a.size(); ++i)
    {
        const PlanBox& box = a[i];
        if (box.xmin > box.xmax)
            continue;
        // A box of b starting further left than this ends before the current box begins. With a
        // current box from 10 to 12 and a widest of 3, only left sides from 7 to 12 are
        // candidates; one starting at 6.9 ends at 9.9 at the latest.
        const auto from = std::lower_bound(lefts.begin(), lefts.end(), box.xmin - widest);
        const auto to = std::upper_bound(lefts.begin(), lefts.end(), box.xmax);
        for (auto it = from; it != to; ++it)
        {
            // lefts runs parallel to the sorted order, so the position found there has to go
            // through order to become an index into b.
            const int j = order[static_cast<size_t>(it - lefts.begin())];
            const PlanBox& other = b[j];
            // The search limits the left sides alone, so a narrow candidate may still end before
            // this box, and y has not been compared yet. The comparisons are strict, so boxes that
            // just touch count as overlapping.
            if (other.xmax < box.xmin || other.ymin > box.ymax || other.ymax < box.ymin)
                continue;
            if (visit(static_cast<int>(i), j))
                return true;
        }
    }
    return false;
}

// Whether segment i of a and segment j of b cross by the rules of the edge check.
bool segmentsCross(const AcGeCurve3d& si, const AcGeCurve3d& sj)
{
    // Both curves must be lines or arcs, the kinds segmentCurve creates, because the casts below
    // rest on that. Touching at an end point of either line is not a crossing, so edges may share
    // end points.
    const bool lineI = si.type() == AcGe::kLineSeg3d, lineJ = sj.type() == AcGe::kLineSeg3d;
    if (lineI && lineJ)
    {
        AcGePoint3d x;
        return static_cast<const AcGeLineSeg3d&>(si).intersectWith(static_cast<const AcGeLineSeg3d&>(sj), x) &&
               !isEndOf(x, sj) && !isEndOf(x, si);
    }
    if (!lineI && !lineJ)
    {
        const auto& arcI = static_cast<const AcGeCircArc3d&>(si);
        const auto& arcJ = static_cast<const AcGeCircArc3d&>(sj);
        int count = 0;
        AcGePoint3d p1, p2;
        // The count is used below without the return value, so a failed intersection has to leave
        // it at zero.
        if (!arcJ.intersectWith(arcI, count, p1, p2))
            count = 0;
        if (count == 1)
        {
            if (isEndOf(p1, arcI) || isEndOf(p1, arcJ))
                return false;
            AcGeVector3d ti, tj;
            if (!arcTangent(arcI, p1, ti) || !arcTangent(arcJ, p1, tj))
                return true;
            // Arcs that merely touch have parallel tangents at their single common point and do
            // not cross. When a tangent cannot be obtained, the contact counts as a crossing.
            return !ti.isParallelTo(tj);
        }
        // Two meeting points count as a crossing as soon as both are clear of the ends of one of
        // the arcs. If one point is an end of both arcs, the pair is excused.
        if (count == 2)
            return (!isEndOf(p1, arcI) && !isEndOf(p2, arcI)) || (!isEndOf(p1, arcJ) && !isEndOf(p2, arcJ));
        return false;
    }
    const auto& arc = static_cast<const AcGeCircArc3d&>(lineI ? sj : si);
    const auto& line = static_cast<const AcGeLineSeg3d&>(lineI ? si : sj);
    int count = 0;
    AcGePoint3d p1, p2;
    if (!arc.intersectWith(line, count, p1, p2))
        count = 0;
    if (count == 1)
    {
        if (isEndOf(p1, arc) || isEndOf(p1, line))
            return false;
        AcGeVector3d tangent;
        if (!arcTangent(arc, p1, tangent))
            return true;
        // As with two arcs, a line touching the arc tangentially at one point does not cross it.
        return !tangent.isParallelTo(line.direction());
    }
    // For a line and an arc the rule is narrower than for two arcs: one meeting point at an end of
    // either curve excuses the pair.
    if (count == 2)
        return !isEndOf(p1, arc) && !isEndOf(p2, arc) && !isEndOf(p1, line) && !isEndOf(p2, line);
    return false;
}

// Whether the curve can meet the line through the origin along the direction, judged in plan:
// false when a line segment lies wholly on one side of it, or an arc's circle stays away from
// it (both beyond a margin). Meeting in space implies meeting in plan, so a false is sure.
bool mayMeetInPlan(const AcGeCurve3d& curve, const AcGePoint3d& origin, const AcGeVector3d& direction)
{
    const double length = std::hypot(direction.x, direction.y);
    // A vertical line has no direction in plan and cannot be used to rule anything out, so the
    // exact intersection has to decide.
    if (!(length > 0.0))
        return true;
    const double ux = direction.x / length, uy = direction.y / length;
    // The signed plan distance from the line, positive to its left. For the direction (1, 0)
    // through the origin, the point (5, 3) gives 3 and (5, -3) gives -3.
    auto side = [&](const AcGePoint3d& p) { return ux * (p.y - origin.y) - uy * (p.x - origin.x); };
    if (curve.type() == AcGe::kLineSeg3d)
    {
        const auto& segment = static_cast<const AcGeLineSeg3d&>(curve);
        const double a = side(segment.startPoint()), b = side(segment.endPoint());
        // The margin grows with the size of the segment and its distances. A segment of length 10
        // at distances 3 and 5 has a margin of 0.000019 and is ruled out, as both ends lie on the
        // left beyond it.
        const double margin = 1e-6 * (1.0 + segment.length() + std::fabs(a) + std::fabs(b));
        return !((a > margin && b > margin) || (a < -margin && b < -margin));
    }
    if (curve.type() == AcGe::kCircArc3d)
    {
        const auto& arc = static_cast<const AcGeCircArc3d&>(curve);
        // The full circle is tested, not the arc's sweep, so a true may still turn out to be a
        // miss in the exact intersection.
        return std::fabs(side(arc.center())) <= arc.radius() * (1.0 + 1e-9) + 1e-6;
    }
    return true;
}

// The direction of the crest's segment at a vertex: leaving (the segment starting there) or
// arriving (the segment ending there); false when the segment is neither a line nor an arc.
bool crestDirection(const VdDb3dPolyline& crest, int segment, bool leaving, AcGeVector3d& direction)
{
    if (segment < 0)
        return false;
    switch (crest.segType(segment))
    {
    case VdDb3dPolyline::kLine:
    {
        AcGeLineSeg3d line;
        if (crest.getLineSegAt(segment, line) != Acad::eOk)
            return false;
        direction = line.direction();
        return true;
    }
    case VdDb3dPolyline::kArc:
    {
        AcGeCircArc3d arc;
        if (crest.getArcSegAt(segment, arc) != Acad::eOk)
            return false;
        const AcGeVector3d radius = (leaving ? arc.startPoint() : arc.endPoint()) - arc.center();
        // The tangent is the radius turned a quarter counterclockwise in plan: the radius (5, 0)
        // gives (0, 1). On a clockwise arc this points against the travel, which does not matter
        // to correctLongStrokes, as it only tests for perpendicularity.
        direction = AcGeVector3d(-radius.y, radius.x, 0.0).normal();
        return !direction.isZeroLength();
    }
    default:
        return false;
    }
}
} // namespace vdDbSlope2dCalculate

// Turns a stored weight into the one to measure with: by-layer is looked up on the entity's layer
// and by-block in the database's current weight, both replacing the first result.
// calculateModelShade derives the dot gap from it.
AcDb::LineWeight VdDbSlope2d::getLineWeightValue(int weight) const
{
    int result = AcDbDatabase::isValidLineWeight(weight) ? weight : AcDbDatabase::getNearestLineWeight(weight);
    if (weight == AcDb::kLnWtByLayer)
    {
        AcDbObjectPointer<AcDbLayerTableRecord> layer(layerId(), AcDb::kForRead);
        if (layer.openStatus() != Acad::eOk)
            return static_cast<AcDb::LineWeight>(vdDbSlope2dCalculate::lineWeightDefault());
        result = layer->lineWeight();
    }
    else if (weight == AcDb::kLnWtByBlock)
    {
        // An entity not yet in a database falls back to the working database; without that either,
        // the default weight is used.
        AcDbDatabase* db = database() != nullptr ? database() : acdbHostApplicationServices()->workingDatabase();
        result = db != nullptr ? db->celweight() : AcDb::kLnWtByLwDefault;
    }
    // This test comes after both branches because a layer or the current weight may itself say
    // "default", which then has to be resolved through LWDEFAULT.
    if (result == AcDb::kLnWtByLwDefault)
        return static_cast<AcDb::LineWeight>(vdDbSlope2dCalculate::lineWeightDefault());
    return static_cast<AcDb::LineWeight>(result);
}

// The edges are checked as stored, then thinned into local copies from which the hachure is
// computed, so the entity's own crest and toe are not altered. Results go to m_modelShade, which a
// successful check empties first.
void VdDbSlope2d::calculateModelShade()
{
    m_modelShade.isCalculated = 1;
    if (m_polylineUp.numVerts() < 2 || m_polylineDown.numVerts() < 2)
        return;
    const wchar_t* problem = nullptr;
    if (IsCrossing(*m_polylineUp.polyline(), *m_polylineDown.polyline()) != 0)
        problem = L"\nПересечение бровки и подошвы...";
    else if (IsSelfCrossing(*m_polylineUp.polyline()) != 0)
        problem = L"\nСамопересечение бровки...";
    else if (IsSelfCrossing(*m_polylineDown.polyline()) != 0)
        problem = L"\nСамопересечение подошвы...";
    // Only the first problem found is reported. The return comes before clear(), so the strokes of
    // the previous computation stay in the record, and isCalculated 0 marks them as not drawable.
    if (problem != nullptr)
    {
        m_modelShade.isCalculated = 0;
        m_modelShade.crossingError = 1;
        acutPrintf(L"%s", problem);
        return;
    }
    VdDb3dPolyline crest(1.0, 0.0), toe(1.0, 0.0);
    weed(m_polylineUp, crest, m_weedAngle);
    weed(m_polylineDown, toe, m_weedAngle);
    // This also resets crossingError from an earlier failed run. It leaves upperBorder alone,
    // which is why the thinned crest is copied over it next.
    m_modelShade.clear();
    m_modelShade.upperBorder.copyFrom(crest.polyline());
    const double scale = paperScale();
    // The weight is in hundredths of a millimetre, so the gap is twice the line's thickness: a
    // weight of 25 gives 25 / 100 * 2 = 0.5.
    const double dotGap = static_cast<int>(getLineWeightValue(m_lineWeightShort)) / 100.0 * 2.0;
    if (m_buildMethod == kBuildPartition)
        calculatePartition(crest, toe, scale, dotGap);
    else if (m_buildMethod == kBuildGuideCurve)
        calculateGuideCurve(crest, scale, dotGap);
}

void VdDbSlope2d::calculatePartition(const VdDb3dPolyline& crest, const VdDb3dPolyline& toe, double scale,
                                     double dotGap)
{
    const double step = m_stepShading * scale;
    // A positive length is a paper length and is scaled. A negative one is a percentage and passes
    // unscaled.
    double lengthLong = m_lengthLong > 0.0 ? m_lengthLong * scale : m_lengthLong;
    // 0 tells the module that the length is absolute, so the percentage methods are shifted up by
    // one: kPercentMaxPolygon, 1, is passed as 2.
    const int percentLong = lengthLong >= 0.0 ? 0 : m_percentMethodLong + 1;
    double lengthShort = m_lengthShort > 0.0 ? m_lengthShort * scale : m_lengthShort;
    int percentShort = lengthShort >= 0.0 ? 0 : m_percentMethodShort + 1;
    // Mode 2 asks for long and short strokes, mode 1 for long ones only, and the sign carries the
    // direction: a reversed alternating hachure is -2.
    int mode = 2;
    if (m_slopeType == kSlopeLongShortDots && lengthShort > 0.0)
        lengthShort += dotGap;
    else if (m_slopeType == kSlopeLongOnly)
    {
        mode = 1;
        lengthShort = 0.0;
        percentShort = 0;
    }
    if (m_shadeDirection == kShadeReverse)
        mode = -mode;
    // Needed again because clear() has set the flag to 0 since calculateModelShade raised it.
    m_modelShade.isCalculated = 1;

    AcGeVoidPointerArray longLines, shortLines, regions;
    int edgeFlag = 0;
    const AcGeIntArray vertexFlags;
    const int result =
        VdMtSlope::calculate(crest.polyline(), toe.polyline(), step, longLines, shortLines, regions, edgeFlag,
                             vertexFlags, mode, lengthLong, percentLong, lengthShort, percentShort,
                             m_shadeDeadMethod, 1.0, 0);
    if (result != 0)
    {
        m_modelShade.isCalculated = 0;
        acutPrintf(L"\nОшибка расчета откоса. Код ошибки: %d", result);
        // The lines and outlines were not handed to the record, so this early exit has to release
        // them as the normal path does.
        CleanArray(longLines);
        CleanArray(shortLines);
        CleanArray(regions);
        return;
    }
    // A percentage has no single length to correct to, and a crest of two vertices has no inner
    // vertex where strokes could fan out.
    if (m_lengthLong > 0.0 && crest.numVerts() > 2)
        correctLongStrokes(crest, toe, longLines, lengthLong);

    // Strokes run from their end on the crest to their inner end.
    for (void* p : longLines)
    {
        const auto* line = static_cast<AcDbLine*>(p);
        // The module's lines end on the crest, hence the swapped points. The record owns the new
        // segments, while the lines themselves are released at the end of this method.
        m_modelShade.longTouches.append(new AcGeLineSeg3d(line->endPoint(), line->startPoint()));
    }
    if (m_slopeType == kSlopeLongShort)
    {
        for (void* p : shortLines)
        {
            const auto* line = static_cast<AcDbLine*>(p);
            m_modelShade.shortTouches.append(new AcGeLineSeg3d(line->endPoint(), line->startPoint()));
        }
    }
    else if (m_slopeType == kSlopeLongShortDots)
    {
        // Each short stroke from its crest end P towards its inner end Q, a gap, and a dot at Q.
        for (void* p : shortLines)
        {
            const auto* line = static_cast<AcDbLine*>(p);
            const AcGePoint3d start = line->endPoint(), end = line->startPoint();
            const double reach = start.distanceTo(end);
            // With scale 1, length 1.5 and gap 0.5, full is 1.5 and drawn is 1.0. A stroke
            // reaching 2.0 is drawn 1.0 long with its dot at 2.0; one reaching 1.2 is drawn 1.0
            // long without a dot; one reaching 0.8 is drawn whole, also without a dot.
            double full = m_lengthShort * scale, drawn = full - dotGap * scale;
            if (m_lengthShort < 0.0)
            {
                // A percentage length is known only from the module's stroke, so its reach is
                // taken as the full length. The test for a shortened stroke then cannot hold, and
                // the stroke gets its dot.
                full = reach;
                drawn = reach - dotGap;
            }
            // The zero vector stands in for a stroke without length, which would otherwise divide
            // by zero.
            const AcGeVector3d u = reach > 0.0 ? (end - start) / reach : AcGeVector3d();
            // The slope is too narrow here for the full stroke, so the dot is dropped and the
            // stroke is kept within its reach.
            if (full > reach)
            {
                if (reach > 0.0)
                    m_modelShade.shortTouches.append(new AcGeLineSeg3d(start, start + u * std::min(reach, drawn)));
                continue;
            }
            m_modelShade.shortTouches.append(new AcGeLineSeg3d(start, start + u * drawn));
            m_modelShade.dots.append(end);
        }
    }
    // The outlines pass to the record by pointer, so unlike the two line arrays they must not be
    // cleaned here.
    m_modelShade.regions.append(regions);
    CleanArray(longLines);
    CleanArray(shortLines);
}

// Orders the long strokes along the crest, removes the strokes of a fan that run along the
// crest at its vertex, and lengthens the strokes that end at a crest vertex so that they reach
// the stroke length measured across the crest segment, cut at the toe.
void VdDbSlope2d::correctLongStrokes(const VdDb3dPolyline& crest, const VdDb3dPolyline& toe,
                                     AcGeVoidPointerArray& lines, double length) const
{
    using namespace vdDbSlope2dCalculate;
    // A stroke with its place on the crest: param orders it along the crest, and crestPoint is the
    // line's own end nearer the crest, not its projection.
    struct Stroke
    {
        AcDbLine* line;
        double param;
        AcGePoint3d crestPoint;
        AcGePoint3d farPoint;
    };
    std::vector<Stroke> strokes;
    for (void* p : lines)
    {
        auto* line = static_cast<AcDbLine*>(p);
        AcGePoint3d onStart, onEnd;
        // A failed projection counts as very far away, so the other end is taken as the one on the
        // crest.
        const double dStart = crest.getClosestPointTo(line->startPoint(), onStart, false) == Acad::eOk
                                  ? onStart.distanceTo(line->startPoint())
                                  : 1e10;
        const double dEnd = crest.getClosestPointTo(line->endPoint(), onEnd, false) == Acad::eOk
                                ? onEnd.distanceTo(line->endPoint())
                                : 1e10;
        double param = 0.0;
        crest.getParamAtPoint(dStart < dEnd ? onStart : onEnd, param);
        const bool startOnCrest = dStart <= dEnd;
        strokes.push_back({line, param, startOnCrest ? line->startPoint() : line->endPoint(),
                           startOnCrest ? line->endPoint() : line->startPoint()});
    }
    // The fan search compares neighbours only, and the lengthening leaves out the first stroke, so
    // both need the strokes in crest order.
    std::sort(strokes.begin(), strokes.end(), [](const Stroke& a, const Stroke& b) { return a.param < b.param; });

    // Fans: runs of strokes sharing their crest point.
    std::vector<bool> removed(strokes.size(), false);
    for (size_t first = 0; first < strokes.size();)
    {
        size_t last = first;
        while (last + 1 < strokes.size() && strokes[last + 1].crestPoint.isEqualTo(strokes[first].crestPoint))
            ++last;
        // A stroke alone at its crest point is not a fan and is kept whatever its direction.
        if (last > first)
        {
            AcGePoint3d onCrest;
            int vertex = -1;
            if (crest.getClosestPointTo(strokes[first].crestPoint, onCrest, false) == Acad::eOk)
                for (int v = 0; v < crest.numVerts() && vertex < 0; ++v)
                {
                    AcGePoint3d point;
                    crest.getPointAt(v, point);
                    // The vertex is matched in plan within 0.001. A fan that starts between
                    // vertices finds none, gets no directions to compare with, and loses no
                    // stroke.
                    if (AcGePoint2d(point.x, point.y).distanceTo(AcGePoint2d(onCrest.x, onCrest.y)) < 0.001)
                        vertex = v;
                }
            AcGeVector3d leaving, arriving;
            const bool hasLeaving = vertex >= 0 && crestDirection(crest, vertex, true, leaving);
            // The first vertex has no segment arriving at it, so only the leaving one is compared
            // there.
            const bool hasArriving = vertex > 0 && crestDirection(crest, vertex - 1, false, arriving);
            for (size_t k = first; k <= last; ++k)
            {
                const AcGeVector3d direction = strokes[k].farPoint - strokes[k].crestPoint;
                // A fan stroke is dropped when it is perpendicular to the crest's direction on
                // either side of the vertex. With a leaving direction of (1, 0, 0), the stroke (0,
                // -3, 0) has a dot product of 0 and goes, while (2, -2, 0) stays.
                if ((hasLeaving && direction.isPerpendicularTo(leaving)) ||
                    (hasArriving && direction.isPerpendicularTo(arriving)))
                    removed[k] = true;
            }
        }
        first = last + 1;
    }
    std::vector<AcDbLine*> kept;
    for (size_t k = 0; k < strokes.size(); ++k)
        if (removed[k])
            delete strokes[k].line;
        else
            kept.push_back(strokes[k].line);

    // Lengthening at the crest vertices (never the first stroke).
    const double tolerance = AcGeTol().equalPoint();
    for (size_t k = 1; k < kept.size(); ++k)
    {
        AcDbLine* line = kept[k];
        const AcGePoint3d start = line->startPoint(), end = line->endPoint();
        // A stroke that already has the requested length needs no correction.
        if (std::fabs(start.distanceTo(end) - length) <= tolerance)
            continue;
        // The line's end point is taken as its crest end and matched in plan. A stroke that starts
        // between two vertices is left as the module made it.
        const int j = crest.findVertex(AcGePoint2d(end.x, end.y));
        if (j < 0)
            continue;
        AcGeVector3d t;
        if (crest.segType(j) == VdDb3dPolyline::kLine)
        {
            AcGeLineSeg3d segment;
            crest.getLineSegAt(j, segment);
            t = segment.direction();
        }
        else if (crest.segType(j) == VdDb3dPolyline::kArc)
        {
            AcGeCircArc3d arc;
            crest.getArcSegAt(j, arc);
            if (!arcTangent(arc, arc.startPoint(), t))
                t = (arc.endPoint() - arc.startPoint()).normal();
        }
        else
            continue;
        // The crest point and direction are flattened to height 0, so the new length is measured
        // in plan.
        const AcGePoint3d e(end.x, end.y, 0.0);
        AcGeVector3d d = AcGeVector3d(start.x - e.x, start.y - e.y, 0.0);
        if (d.isZeroLength())
            continue;
        d.normalize();
        const double sine = std::sin(d.angleTo(t));
        // A stroke along the crest segment has no length across it.
        if (std::fabs(sine) < AcGeContext::gTol.equalVector())
            continue;
        // Dividing by the sine makes the extent across the segment equal to length. For a length
        // of 10, a stroke at 30 degrees becomes 10 / 0.5 = 20 long, and a perpendicular one stays
        // at 10.
        line->setStartPoint(e + d * (length / sine));
        AcGePoint3dArray points;
        // kExtendThis extends the toe, not the stroke, so a meeting point can only shorten the new
        // stroke. Without one, the stroke keeps its computed length.
        if (toe.polyline()->intersectWith(line, AcDb::kExtendThis, points) == Acad::eOk && !points.isEmpty())
        {
            // The toe may be met several times. The meeting point nearest the crest in plan wins,
            // so the stroke stops at the first one.
            AcGePoint3d nearest = points[0];
            for (const AcGePoint3d& p : points)
                if (AcGePoint3d(p.x, p.y, 0.0).distanceTo(e) < AcGePoint3d(nearest.x, nearest.y, 0.0).distanceTo(e))
                    nearest = p;
            line->setStartPoint(nearest);
        }
    }
    // The array still holds pointers to the strokes deleted above. Refilling it with the kept
    // ones, now in crest order, stops the caller from reading or deleting those again.
    lines.setLogicalLength(0);
    for (AcDbLine* line : kept)
        lines.append(line);
}

// ---- Edge checks -------------------------------------------------------------------------------

int VdDbSlope2d::IsCrossing(const AcDbPolyline& first, const AcDbPolyline& second) const
{
    using namespace vdDbSlope2dCalculate;
    const unsigned int n = first.numVerts(), m = second.numVerts();
    if (n < 2 || m < 2)
        return 0;
    std::vector<std::unique_ptr<AcGeCurve3d>> segmentsA, segmentsB;
    std::vector<PlanBox> boxesA, boxesB;
    for (unsigned int i = 0; i + 1 < n; ++i)
    {
        // Segments that are neither lines nor arcs are stored as null to keep the indices of
        // segments and boxes equal.
        segmentsA.emplace_back(segmentCurve(first, i));
        boxesA.push_back(planBox(segmentsA.back().get()));
    }
    for (unsigned int j = 0; j + 1 < m; ++j)
    {
        segmentsB.emplace_back(segmentCurve(second, j));
        boxesB.push_back(planBox(segmentsB.back().get()));
    }
    // Segments whose boxes lie apart cannot meet, so only overlapping pairs are examined.
    return forOverlappingBoxes(boxesA, boxesB,
                               [&](int i, int j) { return segmentsCross(*segmentsA[i], *segmentsB[j]); })
               ? 1
               : 0;
}

int VdDbSlope2d::IsSelfCrossing(const AcDbPolyline& polyline) const
{
    using namespace vdDbSlope2dCalculate;
    const unsigned int n = polyline.numVerts();
    // Up to three vertices give at most two segments, which are neighbours, so they are not
    // examined.
    if (n <= 3)
        return 0;
    std::vector<std::unique_ptr<AcGeCurve3d>> segments;
    std::vector<PlanBox> boxes;
    for (unsigned int i = 0; i + 1 < n; ++i)
    {
        std::unique_ptr<AcGeCurve3d> segment(segmentCurve(polyline, i));
        // A segment without length becomes an empty box and drops out of the pairs, while its slot
        // keeps the numbering in step.
        if (segment && segmentLength(*segment) < kZeroLength)
            segment.reset();
        boxes.push_back(planBox(segment.get()));
        segments.push_back(std::move(segment));
    }
    // Pairs i < j whose boxes overlap; only the end points of the later segment j excuse a
    // meeting point.
    const bool crossing = forOverlappingBoxes(boxes, boxes, [&](int i, int j) {
        // The same boxes are passed on both sides, so a pair turns up in both orders and a segment
        // also meets itself. Answering false here just lets the sweep go on.
        if (i >= j)
            return false;
        const AcGeCurve3d* si = segments[i].get();
        const AcGeCurve3d* sj = segments[j].get();
        const bool lineI = si->type() == AcGe::kLineSeg3d, lineJ = sj->type() == AcGe::kLineSeg3d;
        if (lineI && lineJ)
        {
            AcGePoint3d x;
            // Neighbours meet at the start of segment j, and the last segment of a closed edge
            // meets the first at its own end, so both are excused. An earlier segment's end lying
            // inside a later segment does count.
            return static_cast<const AcGeLineSeg3d*>(si)->intersectWith(*static_cast<const AcGeLineSeg3d*>(sj), x) &&
                   !isEndOf(x, *sj);
        }
        int count = 0;
        AcGePoint3d p1, p2;
        bool met = false;
        if (!lineI && lineJ)
            met = static_cast<const AcGeCircArc3d*>(si)->intersectWith(*static_cast<const AcGeLineSeg3d*>(sj), count,
                                                                       p1, p2);
        else if (lineI && !lineJ)
            met = static_cast<const AcGeCircArc3d*>(sj)->intersectWith(*static_cast<const AcGeLineSeg3d*>(si), count,
                                                                       p1, p2);
        else
            met = static_cast<const AcGeCircArc3d*>(sj)->intersectWith(*static_cast<const AcGeCircArc3d*>(si), count,
                                                                       p1, p2);
        // Two meeting points count even when one is the joint of neighbouring segments, because
        // the other is then a real second contact. Unlike in segmentsCross, a tangential touch is
        // not excused.
        return met && ((count == 1 && !isEndOf(p1, *sj)) || count == 2);
    });
    return crossing ? 1 : 0;
}

// ---- Thinning ----------------------------------------------------------------------------------

void VdDbSlope2d::weed(const VdDb3dPolyline& source, VdDb3dPolyline& destination, double angle)
{
    using namespace vdDbSlope2dCalculate;
    // A zero angle is replaced by 0.001 radians, about 0.06 degrees, so vertices with practically
    // no turn are still thinned out.
    if (std::fabs(angle) < kZeroLength)
        angle = 0.001;
    destination.reset(0);
    const int n = source.numVerts();
    if (n <= 2)
    {
        destination.copyFrom(&source);
        return;
    }
    // Indices wrap around, because a closed edge may be walked from a vertex s other than 0 and
    // then runs past n - 1.
    auto point = [&](int i) {
        AcGePoint3d p;
        source.getPointAt(((i % n) + n) % n, p);
        return p;
    };
    auto bulge = [&](int i) {
        double b = 0.0;
        source.getBulgeAt(((i % n) + n) % n, b);
        return b;
    };
    auto append = [&](const AcGePoint3d& p, double b) { destination.addVertexAt(destination.numVerts(), p, b); };

    // Closed means here that the first and last vertices coincide; a flag on the polyline is not
    // consulted.
    const bool closed = point(0).isEqualTo(point(n - 1));
    int s = 0;
    // The start vertex is kept unconditionally, so a closed edge beginning in the middle of a
    // straight side would keep that point. The walk therefore starts at the vertex just after the
    // first bend. For (5,0), (10,0), (10,10), (0,10), (0,0), (5,0) that is s = 2, and the result
    // has only the four corners and the closing point.
    if (closed && std::fabs(bulge(0)) < kZeroLength)
    {
        AcGePoint3d candidate = point(1);
        for (int m = 2; m < n; ++m)
        {
            if (std::fabs(bulge(m)) > kZeroLength || !AcGeLineSeg3d(point(0), point(m)).isOn(candidate))
            {
                s = m;
                break;
            }
            candidate = point(m);
        }
    }
    const AcGePlane plan = AcGePlane::kXYPlane;
    AcGePoint3d a = point(s), b = point(s + 1);
    double bA = bulge(s), bB = bulge(s + 1);
    append(a, bA);
    // a is the last vertex kept, b the candidate and c the one after it. b is dropped if it lies
    // on the line from a to c or turns too little, and a then stays in place.
    for (int k = 2; k < n; ++k)
    {
        const AcGePoint3d c = point(s + k);
        const double bC = bulge(s + k);
        const bool arcs = std::fabs(bA) > kZeroLength || std::fabs(bB) > kZeroLength;
        if (arcs || !AcGeLineSeg3d(a, c).isOn(b))
        {
            // A vertex next to an arc is kept, since a bulge belongs to its exact two end points.
            // A dropped vertex therefore has straight segments on both sides, which merge into
            // one.
            bool keep = angle <= kZeroLength || arcs;
            if (!keep)
            {
                const AcGeVector3d u1 = (b - a).normal(), u2 = (c - b).normal();
                double turn = std::fabs(u1.angleOnPlane(plan) - u2.angleOnPlane(plan));
                // Directions of 350 and 10 degrees differ by 340 as numbers, but the turn is |340
                // - 360| = 20. The first direction runs from the last kept vertex, so gentle bends
                // add up until one is kept.
                if (turn > M_PI)
                    turn = std::fabs(turn - 2.0 * M_PI);
                keep = turn > angle;
            }
            if (keep)
            {
                append(b, bB);
                a = b;
                bA = bB;
            }
        }
        b = c;
        bB = bC;
    }
    // The last vertex has no successor to be judged against, so it is kept as it is.
    append(b, bB);
    AcGePoint3d first;
    destination.getPointAt(0, first);
    // The closing vertex gets bulge 0 because no segment leaves it.
    if (closed && !b.isEqualTo(first))
        append(first, 0.0);
}

int VdDbSlope2d::intersectContourWithLinearClosest(const AcGeVoidPointerArray& curves, const AcGeLinearEnt3d& line,
                                                   AcGePoint3d& out, int skipTouching)
{
    out = AcGePoint3d::kOrigin;
    AcGePoint3d origin;
    // Distances are measured from the start point, so an unbounded line is answered with 0.
    if (!line.hasStartPoint(origin))
        return 0;
    const AcGeVector3d direction = line.direction();
    AcGePoint3d best;
    int found = 0;
    for (const void* p : curves)
    {
        const auto* curve = static_cast<const AcGeCurve3d*>(p);
        // A line starting at a vertex of the contour would find the two segments joined there at
        // distance 0, hiding the real opposite side. The flag leaves such curves out.
        if (skipTouching != 0 && vdDbSlope2dCalculate::isEndOf(origin, *curve))
            continue;
        // A cheap plan test that spares the exact intersection for curves clearly off the line.
        if (!vdDbSlope2dCalculate::mayMeetInPlan(*curve, origin, direction))
            continue;
        bool met = false;
        AcGePoint3d meeting;
        if (curve->type() == AcGe::kLineSeg3d)
            met = static_cast<const AcGeLineSeg3d*>(curve)->intersectWith(line, meeting);
        else if (curve->type() == AcGe::kCircArc3d)
        {
            int count = 0;
            AcGePoint3d p1, p2;
            met = static_cast<const AcGeCircArc3d*>(curve)->intersectWith(line, count, p1, p2) && count > 0;
            // A line can cut an arc twice; only the point nearer the start competes with the other
            // curves.
            if (met)
                meeting = count == 1 || p1.distanceTo(origin) < p2.distanceTo(origin) ? p1 : p2;
        }
        if (met && (found == 0 || meeting.distanceTo(origin) < best.distanceTo(origin)))
            best = meeting;
        found |= met ? 1 : 0;
    }
    // The point has meaning only when the result is 1, so callers must test the result first.
    out = best;
    return found;
}
