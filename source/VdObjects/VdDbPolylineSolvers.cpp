// The tangency solvers of the constrained polyline: the common tangent of two curves, the arcs
// that continue or touch one element, and the arcs between two elements. They only read the
// polyline: where a direction has to be taken off an element's design arc they ask a detached
// copy of the element, so the polyline stays as it was.

#include "VdDbPolyline.h"

#include "VdRsPolyEntityCurve.h"
#include "VdRsPolyEntityTangent.h"
#include "vdobPolylineGeometry.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

using namespace vdobPolylineGeometry;

namespace vdDbPolylineSolvers
{
constexpr double kQuarterTurn = std::numbers::pi / 2.0;

// The solvers return their arcs as start, middle and end in chain order, whichever end was
// computed first.
AcArray<AcGePoint3d> threePoints(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c)
{
    AcArray<AcGePoint3d> points;
    points.append(a);
    points.append(b);
    points.append(c);
    return points;
}

// Accepts a bulge by the more-than-half-circle request.
bool bigTest(double b, int big)
{
    // A half circle within the tolerance is refused for either request: 1.5 passes with big set
    // and 0.4 with big clear, but 1.0 passes neither.
    const double tolerance = tol();
    return (std::fabs(b) - 1.0 > tolerance && big != 0) || (1.0 - std::fabs(b) > tolerance && big == 0);
}

// The unit direction from the first to the second point of a line element, and its first point.
struct LineOf
{
    AcGePoint3d base;
    AcGeVector3d direction;
};

LineOf lineOf(const VdRsPolyEntity* element)
{
    // The direction keeps the length of the line, so callers put it through unit() wherever a
    // distance is measured along it.
    return {plan(element->passThroughPoint1()), plan(element->passThroughPoint3() - element->passThroughPoint1())};
}

// The direction from the first pass-through point of a line toward the meeting point Q; when that
// point lies on Q, the direction from its third point (zero for a line of no length).
AcGeVector3d towardMeeting(const VdRsPolyEntity* element, const AcGePoint3d& q)
{
    const AcGePoint3d p1 = plan(element->passThroughPoint1());
    const AcGePoint3d p3 = plan(element->passThroughPoint3());
    // The meeting point is computed, so "on it" allows for rounding at the line's own scale.
    const double onPoint = std::max(tol(), 1e-9 * std::max(1.0, planDistance(p1, p3)));
    if (planDistance(q, p1) > onPoint)
        return unit(q - p1);
    return planDistance(q, p3) > onPoint ? unit(q - p3) : AcGeVector3d(0.0, 0.0, 0.0);
}

double angleBetween(const AcGeVector3d& a, const AcGeVector3d& b)
{
    // Both vectors must be unit vectors. Rounding can push their product slightly past 1, where
    // the arccosine is not a number, so it is clamped. The result lies between 0 and pi.
    const double dot = std::clamp(a.x * b.x + a.y * b.y, -1.0, 1.0);
    return std::acos(dot);
}
} // namespace vdDbPolylineSolvers

using namespace vdDbPolylineSolvers;

// The element is asked first, and the copy only when the point gives no usable direction on it.
// viaPoint3 tells which end of the element the point replaces: nonzero for its end, zero for its
// start. The direction comes back without being scaled to unit length.
int VdDbPolyline::directionAt(const VdRsPolyEntity* element, const AcGePoint3d& point, int viaPoint3,
                              AcGeVector3d& direction) const
{
    if (element == nullptr)
        return 0;
    if (element->getFirstDeriv(point, direction) != 0 && !direction.isZeroLength())
        return 1;
    // Off the design arc: a detached copy with its pass-through point moved to the point answers.
    std::unique_ptr<VdRsPolyEntity> probe(element->copy());
    // The copy is detached before its points are changed, so that the change concerns the copy
    // alone; it is released on return.
    probe->setOwnerDbObject(nullptr);
    if (viaPoint3 != 0)
        probe->setPassThroughPoint3(point);
    else
        probe->setPassThroughPoint1(point);
    return probe->getFirstDeriv(point, direction) != 0 && !direction.isZeroLength() ? 1 : 0;
}

// True for the two constraints given by a centre. A null element or one that is no curve gives
// false, so callers may cast to a curve after a true answer.
bool VdDbPolyline::isCircleKind(const VdRsPolyEntity* element)
{
    const auto* curve = dynamic_cast<const VdRsPolyEntityCurve*>(element);
    return curve != nullptr && (curve->curveConstraint() == VdRsPolyEntityCurve::kCurveCentreRadius ||
                                curve->curveConstraint() == VdRsPolyEntityCurve::kCurveCentrePoint);
}

// Looks for the line that leaves the first curve and runs into the second in the direction of the
// chain. The result is the touching point on the first and then on the second, or empty. Crossing
// tangents are tried before outer ones.
AcArray<AcGePoint3d> VdDbPolyline::pntOfLine(int curveId1, int curveId2) const
{
    assertReadEnabled();
    AcArray<AcGePoint3d> result;
    VdRsPolyEntity* e1 = nullptr;
    VdRsPolyEntity* e2 = nullptr;
    if (getSegmentById(e1, curveId1) == 0 || getSegmentById(e2, curveId2) == 0 ||
        e1->type() != VdRsPolyEntity::kCurveEntity || e2->type() != VdRsPolyEntity::kCurveEntity)
        return result;
    const auto* curve1 = static_cast<const VdRsPolyEntityCurve*>(e1);
    const auto* curve2 = static_cast<const VdRsPolyEntityCurve*>(e2);
    const AcGePoint3d c1 = plan(curve1->center());
    const AcGePoint3d c2 = plan(curve2->center());
    const double r1 = curve1->radius();
    const double r2 = curve2->radius();
    const double d = planDistance(c1, c2);
    // Written as negated comparisons so that a radius or distance that is not a number is refused
    // too. Concentric circles have no common tangent line.
    if (!(r1 > 0.0) || !(r2 > 0.0) || !(d > tol()))
        return result;

    auto accepted = [&](const AcGePoint3d& x, const AcGePoint3d& y) {
        AcGeVector3d d1;
        AcGeVector3d d2;
        // Two circles can have four common tangents. The wanted one runs from x to y along the
        // travel of the first curve at its end and of the second at its start.
        return directionAt(curve1, x, 1, d1) != 0 && directionAt(curve2, y, 0, d2) != 0 &&
               codirectional(d1, y - x) && codirectional(d2, y - x);
    };
    auto firstPair = [&](const std::vector<AcGePoint3d>& xs, const std::vector<AcGePoint3d>& ys) {
        // Each point of one list is tried with each of the other, so the lists need not be in
        // matching order; wrong partners fail the direction test.
        for (const AcGePoint3d& x : xs)
            for (const AcGePoint3d& y : ys)
                if (accepted(x, y))
                {
                    result.append(x);
                    result.append(y);
                    return true;
                }
        return false;
    };

    // Crossing tangents pass the inner centre of similitude W.
    const double k = r1 / r2;
    // W divides the centre line in the ratio of the radii. With radii 1 and 3 and centres 8 apart,
    // k is 1/3 and W lies 2 from the first centre and 6 from the second.
    const AcGePoint3d w = c1 + unit(c2 - c1) * (d * k / (k + 1.0));
    // The squared tangent length from W to each circle: 4 - 1 = 3 and 36 - 9 = 27 in the same
    // example. A negative value means W is inside the circle, so no crossing tangent exists and
    // the outer ones are tried.
    const double a1 = (w - c1).lengthSqrd() - r1 * r1;
    const double a2 = (w - c2).lengthSqrd() - r2 * r2;
    if (a1 >= 0.0 && a2 >= 0.0 &&
        firstPair(circleCircle(c1, r1, w, std::sqrt(a1)), circleCircle(c2, r2, w, std::sqrt(a2))))
        return result;

    // Outer tangents: the radial direction u is shared by both touching points.
    const double h = std::fabs(r2 - r1);
    // When the centres are closer than the difference of the radii, one circle lies inside the
    // other and there is no outer tangent either.
    if (d * d < h * h)
        return result;
    // The length of the outer tangent between its touching points: centres 8 apart and radii 1 and
    // 3 give the root of 64 - 4, about 7.75.
    const double l = std::sqrt(d * d - h * h);
    std::vector<AcGeVector3d> radials;
    if (h <= tol())
    {
        // Equal radii: the tangents run parallel to the centre line.
        radials.push_back(turned(unit(c2 - c1), kQuarterTurn));
        radials.push_back(turned(unit(c2 - c1), -kQuarterTurn));
    }
    else if (r1 - r2 > tol())
    {
        // J lies h from the larger circle's centre and l from the other, which makes a right angle
        // at J. The ray from the larger centre through J is therefore perpendicular to the tangent
        // and gives the shared radial direction.
        for (const AcGePoint3d& j : circleCircle(c1, h, c2, l))
            radials.push_back(unit(j - c1));
    }
    else
    {
        // The same construction around the second centre when its circle is the larger one.
        for (const AcGePoint3d& j : circleCircle(c2, h, c1, l))
            radials.push_back(unit(j - c2));
    }
    std::vector<AcGePoint3d> xs;
    std::vector<AcGePoint3d> ys;
    for (const AcGeVector3d& u : radials)
    {
        xs.push_back(c1 + u * r1);
        ys.push_back(c2 + u * r2);
    }
    // If no pair runs with both curves the result stays empty, which callers see as a length other
    // than 2.
    firstPair(xs, ys);
    return result;
}

// Finds the middle of the arc between the anchor's design end and a given free point, tangent to
// the anchor. after is nonzero when the arc follows the anchor. On failure the answer is 0 and mid
// is left unchanged.
int VdDbPolyline::isOkAddFloatingCurve2(int anchorId, AcGePoint3d& mid, const AcGePoint3d& point, int after) const
{
    assertReadEnabled();
    VdRsPolyEntity* anchor = nullptr;
    if (getSegmentById(anchor, anchorId) == 0)
        return 0;
    const AcGePoint3d x = after != 0 ? anchor->passThroughPoint3() : anchor->passThroughPoint1();
    AcGeVector3d da;
    if (anchor->getFirstDeriv(x, da) == 0 || da.isZeroLength())
        return 0;
    const std::optional<AcGePoint3d> middle =
        after != 0 ? tangentArcMiddle(x, point, da, 1) : tangentArcMiddle(point, x, -da, 0);
    // A free point straight ahead of (or behind) the junction has no arc.
    if (!middle)
        return 0;
    mid = *middle;
    return 1;
}

// Solves an arc of given radius that has one end at the point and touches the anchor with the
// other. Candidate centres come from intersections; tryArc then keeps the first arc that fits the
// request for more or less than half a circle.
AcArray<AcGePoint3d> VdDbPolyline::pntOfArc(int anchorId, const AcGePoint3d& point, double radius, int big,
                                            int inside, int after) const
{
    assertReadEnabled();
    AcArray<AcGePoint3d> result;
    VdRsPolyEntity* anchor = nullptr;
    if (getSegmentById(anchor, anchorId) == 0 || !(radius > 0.0))
        return result;
    const AcGePoint3d p = plan(point);

    // The arc touching the anchor at T in its direction dt and ending (after) or starting at P.
    auto tryArc = [&](const AcGePoint3d& t, const AcGeVector3d& dt, bool strict) {
        const std::optional<AcGePoint3d> mid =
            after != 0 ? tangentArcMiddle(t, p, dt, 1) : tangentArcMiddle(p, t, -dt, 0);
        if (!mid)
            return false;
        // The bulge is measured from start to end in chain order, and so is the returned triple,
        // whichever side of the anchor the arc is on.
        const double b = after != 0 ? bulge(t, *mid, p) : bulge(p, *mid, t);
        // The strict test keeps clear of the half circle by the tolerance; the other one refuses
        // only a bulge of exactly 1.
        const bool ok = strict ? bigTest(b, big) : ((std::fabs(b) > 1.0 && big != 0) || (std::fabs(b) < 1.0 && big == 0));
        if (!ok)
            return false;
        result = after != 0 ? threePoints(t, *mid, p) : threePoints(p, *mid, t);
        return true;
    };

    if (anchor->type() == VdRsPolyEntity::kTangentEntity)
    {
        const LineOf line = lineOf(anchor);
        const AcGeVector3d u = unit(line.direction);
        if (u.isZeroLength())
            return result;
        // The centre must lie at the radius from the line on the side of P. For a line along the x
        // axis, P at (0,1) and radius 5, the centres are (-3,5) and (3,5), with touching points
        // (-3,0) and (3,0).
        const AcGeVector3d w = unit(p - foot(p, line.base, u));
        for (const AcGePoint3d& o : circleLine(p, radius, line.base + w * radius, u))
        {
            const std::vector<AcGePoint3d> touch = circleLine(o, radius, line.base, u);
            // A touching circle shares one point with the line; two points would mean that it cuts
            // the line.
            if (touch.size() == 1 && tryArc(touch[0], u, true))
                return result;
        }
        return result;
    }
    if (anchor->type() != VdRsPolyEntity::kCurveEntity)
        return result;
    const auto* curve = static_cast<const VdRsPolyEntityCurve*>(anchor);
    const AcGePoint3d c = plan(curve->center());
    const double r = curve->radius();
    if (inside != 0)
    {
        // A circle touching from inside has its centre at the difference of the radii: for an
        // anchor of radius 5 and an arc of radius 2, at 3 from the anchor's centre.
        for (const AcGePoint3d& o : circleCircle(p, radius, c, std::fabs(radius - r)))
        {
            const std::vector<AcGePoint3d> touch = circleCircle(o, radius, c, r);
            // A candidate without a single contact ends the search here, while the outside case
            // below goes on to the next centre.
            if (touch.size() != 1)
                return AcArray<AcGePoint3d>();
            AcGeVector3d da;
            if (directionAt(curve, touch[0], after, da) != 0 && tryArc(touch[0], unit(da), true))
                return result;
        }
        return result;
    }
    // A point inside the anchor circle cannot lie on a circle that touches it from outside.
    if (planDistance(p, c) < r)
        return result;
    // From outside the centre lies at the sum of the radii, 7 for radii 5 and 2.
    for (const AcGePoint3d& o : circleCircle(p, radius, c, r + radius))
    {
        const std::vector<AcGePoint3d> touch = circleCircle(o, radius, c, r);
        if (touch.size() != 1)
            continue;
        AcGeVector3d da;
        if (directionAt(curve, touch[0], after, da) != 0 && tryArc(touch[0], unit(da), false))
            return result;
    }
    return result;
}

// Lays off an arc of given radius and length from the anchor's actual end, or back from its actual
// start. Zero or negative radii and lengths give an empty result.
AcArray<AcGePoint3d> VdDbPolyline::pntOfArc(int anchorId, double radius, double length, int clockwise,
                                            int after) const
{
    assertReadEnabled();
    AcArray<AcGePoint3d> result;
    VdRsPolyEntity* anchor = nullptr;
    if (getSegmentById(anchor, anchorId) == 0 || !(radius > 0.0) || !(length > 0.0))
        return result;
    const AcGePoint3d x = after != 0 ? anchor->endPoint() : anchor->startPoint();
    AcGeVector3d da;
    if (directionAt(anchor, x, after, da) == 0)
        return result;
    const AcGeVector3d u = unit(da);
    const AcGeVector3d n = turned(u, kQuarterTurn);
    // v points from the junction into the arc: along the anchor's travel when the arc follows it,
    // against it when the arc comes before.
    const AcGeVector3d v = after != 0 ? u : -u;
    const double theta = length / radius;
    const double tolerance = tol();
    const AcGePoint3d px = plan(x);

    auto tryEnd = [&](const AcGePoint3d& k) {
        // The arc is built outward from the junction for both sides; its bulge is then taken in
        // chain order, because reversing the order reverses the sign.
        const std::optional<AcGePoint3d> mid = tangentArcMiddle(px, k, v, 1);
        if (!mid)
            return false;
        const double b = after != 0 ? bulge(px, *mid, k) : bulge(k, *mid, px);
        // Clockwise arcs have a negative bulge. An almost straight candidate inside the tolerance
        // fits neither sense.
        if (!((clockwise != 0 && b < -tolerance) || (clockwise == 0 && b > tolerance)))
            return false;
        // The junction is returned as the anchor's own point x and not as its plan image, so the
        // arc starts or ends at the point it was given.
        result = after != 0 ? threePoints(x, *mid, k) : threePoints(k, *mid, x);
        return true;
    };

    // For a half circle the tangents at both ends are parallel and the construction below has no
    // meeting point. The end lies straight across at twice the radius, on one side or the other.
    if (std::fabs(std::numbers::pi - theta) < tolerance)
    {
        if (!tryEnd(px + n * (2.0 * radius)))
            tryEnd(px - n * (2.0 * radius));
        return result;
    }
    double t = 0.0;
    AcGePoint3d q;
    const AcGeVector3d ahead = after != 0 ? u : -u;
    if (theta < std::numbers::pi)
    {
        // Q is where the tangents at both ends meet, at distance t from each. With radius 2 and a
        // quarter turn t is 2: from (0,0) heading along x, Q is (2,0) and the arc ends at (2,2).
        t = radius * std::tan(theta / 2.0);
        q = px + ahead * t;
    }
    else
    {
        // Past a half circle the tangents meet behind the junction. Three quarters of a turn with
        // radius 2 give t = 2 again, Q = (-2,0) and the end (-2,2) on the left side.
        t = radius * std::tan(std::numbers::pi - theta / 2.0);
        q = px - ahead * t;
    }
    // Each circle beside the junction meets the circle around Q at the junction itself and at the
    // arc's other end. The first is skipped by distance, and the sense test in tryEnd picks the
    // side.
    for (const AcGePoint3d& centre : {px + n * radius, px - n * radius})
        for (const AcGePoint3d& hit : circleCircle(q, t, centre, radius))
            if (planDistance(hit, px) > tolerance && tryEnd(hit))
                return result;
    return result;
}

// Solves an arc whose free end and direction there are given; the radius follows from touching the
// anchor. The result is empty when no candidate agrees with the anchor's travel.
AcArray<AcGePoint3d> VdDbPolyline::pntOfArc(int anchorId, const AcGePoint3d& point, const AcGeVector3d& direction,
                                            int after) const
{
    assertReadEnabled();
    AcArray<AcGePoint3d> result;
    VdRsPolyEntity* anchor = nullptr;
    if (getSegmentById(anchor, anchorId) == 0)
        return result;
    const AcGePoint3d p = plan(point);
    const AcGeVector3d v = unit(direction);
    if (v.isZeroLength())
        return result;

    // The arc reaching P with V from the touching point (after) or leaving P along V to it;
    // its direction of travel at the touching point must agree with the anchor's there.
    auto tryArc = [&](const AcGePoint3d& t, const AcGeVector3d& anchorDirection) {
        const std::optional<AcGePoint3d> mid = after != 0 ? tangentArcMiddle(t, p, -v, 0) : tangentArcMiddle(p, t, v, 1);
        if (!mid)
            return false;
        // The middle was found from the direction at P alone, so the direction at the touching
        // point still has to be checked; an arc that meets the anchor head-on is refused here.
        const AcGeVector3d travel = after != 0 ? arcDirection(t, *mid, p, t) : arcDirection(p, *mid, t, t);
        if (!codirectional(travel, anchorDirection))
            return false;
        result = after != 0 ? threePoints(t, *mid, p) : threePoints(p, *mid, t);
        return true;
    };

    if (anchor->type() == VdRsPolyEntity::kTangentEntity)
    {
        const LineOf line = lineOf(anchor);
        const AcGeVector3d u = unit(line.direction);
        const std::optional<AcGePoint3d> q = lineLine(line.base, u, p, v);
        if (!q)
            return result;
        // Both tangent lengths from Q are equal, so the touching point is as far from Q as P is.
        // With the line along x, P at (3,4) and V = (0,1), Q is (3,0) and the candidates are
        // (-1,0) and (7,0); the arc from (-1,0) runs with the line.
        for (const AcGePoint3d& g : circleLine(*q, planDistance(*q, p), line.base, u))
            if (tryArc(g, u))
                return result;
        return result;
    }
    if (anchor->type() != VdRsPolyEntity::kCurveEntity)
        return result;
    const auto* curve = static_cast<const VdRsPolyEntityCurve*>(anchor);
    const AcGePoint3d c = plan(curve->center());
    const double r = curve->radius();
    const AcGeVector3d normal = turned(v, kQuarterTurn);
    // The centre lies on the normal through P. Moving P along it by the anchor's radius gives a
    // point as far from the centre as the anchor's centre is, one side for touching from outside
    // and the other for inside.
    for (const AcGePoint3d& q : {p + normal * r, p - normal * r})
    {
        const AcGePoint3d half((q.x + c.x) / 2.0, (q.y + c.y) / 2.0, 0.0);
        // The centre is where the normal meets the bisector between Q and C. For an anchor of
        // radius 1 at (0,0), P at (0,3) and V = (1,0), Q = (0,4) gives the centre (0,2), and Q =
        // (0,2) gives (0,1).
        const std::optional<AcGePoint3d> o = lineLine(p, normal, half, turned(c - q, kQuarterTurn));
        if (!o)
            continue;
        const std::vector<AcGePoint3d> touch = circleCircle(*o, planDistance(*o, p), c, r);
        if (touch.size() != 1)
            continue;
        AcGeVector3d da;
        if (directionAt(curve, touch[0], after, da) != 0 && tryArc(touch[0], da))
            return result;
    }
    return result;
}

// Solves an arc of given radius that leaves the first element and runs into the second. Lines and
// curves are handled in any pairing; with another element type the result is empty. The sense
// matters only between two curves.
AcArray<AcGePoint3d> VdDbPolyline::pntOfArc(int firstId, int secondId, int /*ignored*/, double radius, int big,
                                            int sense) const
{
    assertReadEnabled();
    AcArray<AcGePoint3d> result;
    VdRsPolyEntity* first = nullptr;
    VdRsPolyEntity* second = nullptr;
    if (getSegmentById(first, firstId) == 0 || getSegmentById(second, secondId) == 0 || !(radius > 0.0))
        return result;
    const double tolerance = tol();
    const bool line1 = first->type() == VdRsPolyEntity::kTangentEntity;
    const bool line2 = second->type() == VdRsPolyEntity::kTangentEntity;
    const bool curve1 = first->type() == VdRsPolyEntity::kCurveEntity;
    const bool curve2 = second->type() == VdRsPolyEntity::kCurveEntity;

    if (line1 && line2)
    {
        const LineOf l1 = lineOf(first);
        const LineOf l2 = lineOf(second);
        const std::optional<AcGePoint3d> q = lineLine(l1.base, l1.direction, l2.base, l2.direction);
        // Parallel lines have no meeting point from which the touching points could be measured.
        if (!q)
            return result;
        const AcGeVector3d g1 = towardMeeting(first, *q);
        const AcGeVector3d g2 = towardMeeting(second, *q);
        if (g1.isZeroLength() || g2.isZeroLength())
            return result;
        const double phi = angleBetween(g1, g2);
        const AcGeVector3d d1 = unit(l1.direction);
        const AcGeVector3d d2 = unit(l2.direction);
        const AcGePoint3d end2 = plan(second->passThroughPoint3());
        // The lines form two different angles at Q, phi and its supplement, and an arc may sit in
        // either.
        for (const double half : {phi / 2.0, (std::numbers::pi - phi) / 2.0})
        {
            // The touching points lie at this distance from Q. For phi of 60 degrees and radius 1
            // it is about 1.73, and 0.58 in the neighbouring sector.
            const double t = radius / std::tan(half);
            const std::vector<AcGePoint3d> ws = circleLine(*q, t, l1.base, d1);
            const std::vector<AcGePoint3d> vs = circleLine(*q, t, l2.base, d2);
            if (ws.empty() || vs.empty())
                return result;
            for (const AcGePoint3d& w : ws)
                for (const AcGePoint3d& v : vs)
                    for (const AcGeVector3d& leave : {d1, -d1})
                    {
                        const std::optional<AcGePoint3d> middle = tangentArcMiddle(w, v, leave, 1);
                        if (!middle)
                            continue;
                        const AcGePoint3d mid = *middle;
                        const std::optional<AcGePoint3d> centre = centreOf(w, mid, v);
                        // A pair of touching points from different sectors can also be joined by
                        // an arc, but with another radius. The allowance grows with the radius
                        // once that exceeds 1.
                        if (!centre || std::fabs(planDistance(*centre, w) - radius) > tolerance * std::max(1.0, radius))
                            continue;
                        if (!bigTest(bulge(w, mid, v), big))
                            continue;
                        // The arc has to run with both lines at its ends. Its start must also lie
                        // ahead of the first line's start and its end short of the second line's
                        // end, so that neither line is turned round by the trim.
                        if (codirectional(d1, arcDirection(w, mid, v, w)) && codirectional(d2, arcDirection(w, mid, v, v)) &&
                            codirectional(d1, w - l1.base) && codirectional(d2, end2 - v))
                            return threePoints(w, mid, v);
                    }
        }
        return result;
    }

    if ((line1 && curve2) || (curve1 && line2))
    {
        const VdRsPolyEntity* lineElement = line1 ? first : second;
        const auto* curve = static_cast<const VdRsPolyEntityCurve*>(line1 ? second : first);
        const LineOf line = lineOf(lineElement);
        const AcGeVector3d d = unit(line.direction);
        const AcGePoint3d c = plan(curve->center());
        const double r = curve->radius();
        // The normal points from the line to the curve's centre. A centre on the line gives no
        // side to work on, and the result is empty.
        const AcGeVector3d w = unit(c - foot(c, line.base, d));
        if (d.isZeroLength() || w.isZeroLength())
            return result;
        // Centres are sought on the curve's side of the line. For a line along x, a circle of
        // radius 3 at (0,5) and an arc of radius 2, they lie on y = 2 at distance 5 from (0,5),
        // which gives (-4,2) and (4,2).
        const AcGePoint3d offsetBase = line.base + w * radius;
        for (const double rho : {r + radius, std::fabs(r - radius)})
            for (const AcGePoint3d& o : circleLine(c, rho, offsetBase, d))
            {
                const std::vector<AcGePoint3d> onCurve = circleCircle(o, radius, c, r);
                const std::vector<AcGePoint3d> onLine = circleLine(o, radius, line.base, d);
                if (onCurve.size() != 1 || onLine.size() != 1)
                    return AcArray<AcGePoint3d>();
                AcGeVector3d curveDirection;
                // When the line comes first the curve begins at the touching point, so its start
                // is moved there; otherwise it is its end.
                if (directionAt(curve, onCurve[0], line1 ? 0 : 1, curveDirection) == 0)
                    continue;
                const AcGePoint3d start = line1 ? onLine[0] : onCurve[0];
                const AcGePoint3d end = line1 ? onCurve[0] : onLine[0];
                // Start, end and both directions are put in chain order here, so that one set of
                // tests serves line to curve and curve to line.
                const AcGeVector3d in = line1 ? d : unit(curveDirection);
                const AcGeVector3d out = line1 ? unit(curveDirection) : d;
                const std::optional<AcGePoint3d> mid = tangentArcMiddle(start, end, in, 1);
                if (!mid || !bigTest(bulge(start, *mid, end), big))
                    continue;
                if (codirectional(arcDirection(start, *mid, end, start), in) &&
                    codirectional(arcDirection(start, *mid, end, end), out))
                    return threePoints(start, *mid, end);
            }
        return result;
    }

    if (curve1 && curve2)
    {
        const auto* c1e = static_cast<const VdRsPolyEntityCurve*>(first);
        const auto* c2e = static_cast<const VdRsPolyEntityCurve*>(second);
        const AcGePoint3d c1 = plan(c1e->center());
        const AcGePoint3d c2 = plan(c2e->center());
        const double r1 = c1e->radius();
        const double r2 = c2e->radius();
        // The turn of the first curve's design arc is the reference for the requested sense.
        const double b1 = bulge(first->passThroughPoint1(), first->passThroughPoint2(), first->passThroughPoint3());
        // The distances of the centre from both curve centres, for touching both from outside,
        // both from inside, and the two mixed cases. Radii 3 and 5 with an arc of 2 give (5,7),
        // (1,3), (1,7) and (5,3). The first case that passes the tests is taken.
        const double pairs[4][2] = {{r1 + radius, r2 + radius},
                                    {std::fabs(r1 - radius), std::fabs(r2 - radius)},
                                    {std::fabs(r1 - radius), r2 + radius},
                                    {r1 + radius, std::fabs(r2 - radius)}};
        for (const auto& pair : pairs)
            for (const AcGePoint3d& o : circleCircle(c1, pair[0], c2, pair[1]))
            {
                const std::vector<AcGePoint3d> hs = circleCircle(o, radius, c1, r1);
                const std::vector<AcGePoint3d> gs = circleCircle(o, radius, c2, r2);
                if (hs.size() != 1 || gs.size() != 1)
                    return AcArray<AcGePoint3d>();
                AcGeVector3d dh;
                AcGeVector3d dg;
                if (directionAt(c1e, hs[0], 1, dh) == 0 || directionAt(c2e, gs[0], 0, dg) == 0)
                    continue;
                const std::optional<AcGePoint3d> mid = tangentArcMiddle(hs[0], gs[0], unit(dh), 1);
                if (!mid)
                    continue;
                const double b = bulge(hs[0], *mid, gs[0]);
                // Equal signs give a positive product: 0.4 and 0.5 give 0.2 and fit a sense of 1.
                // A sense other than 1 or -1 accepts nothing.
                const bool senseFits = (sense == 1 && b * b1 > tolerance) || (sense == -1 && b * b1 < -tolerance);
                if (bigTest(b, big) && senseFits && codirectional(arcDirection(hs[0], *mid, gs[0], hs[0]), dh) &&
                    codirectional(arcDirection(hs[0], *mid, gs[0], gs[0]), dg))
                    return threePoints(hs[0], *mid, gs[0]);
            }
    }
    return result;
}

// Solves an arc between two lines that passes through a given point. The radius is unknown and
// comes from a quadratic equation. The middle returned is that of the arc and need not be the
// given point.
AcArray<AcGePoint3d> VdDbPolyline::pntOfArc(int firstId, int secondId, const AcGePoint3d& point) const
{
    assertReadEnabled();
    AcArray<AcGePoint3d> result;
    VdRsPolyEntity* first = nullptr;
    VdRsPolyEntity* second = nullptr;
    if (getSegmentById(first, firstId) == 0 || getSegmentById(second, secondId) == 0 ||
        first->type() != VdRsPolyEntity::kTangentEntity || second->type() != VdRsPolyEntity::kTangentEntity)
        return result;
    const LineOf l1 = lineOf(first);
    const LineOf l2 = lineOf(second);
    const AcGeVector3d d1 = unit(l1.direction);
    const AcGeVector3d d2 = unit(l2.direction);
    const std::optional<AcGePoint3d> q = lineLine(l1.base, d1, l2.base, d2);
    if (!q)
        return result;
    const AcGePoint3d p = plan(point);
    const AcGePoint3d h = foot(p, l1.base, d1);
    // P is described relative to the first line: o is the distance along it from Q to the foot of
    // P, and t is the height of P above it.
    const double o = planDistance(*q, h);
    const double t = planDistance(p, h);
    const AcGeVector3d g1 = towardMeeting(first, *q);
    const AcGeVector3d g2 = towardMeeting(second, *q);
    if (g1.isZeroLength() || g2.isZeroLength())
        return result;
    const double phi0 = angleBetween(g1, g2);
    const AcGeVector3d e0 = unit(g1 + g2);
    // The centre lies on a bisector of the lines, either within the angle phi0 or, perpendicular
    // to it, within the supplement.
    const AcGeVector3d e[2] = {e0, turned(e0, kQuarterTurn)};
    const double phi[2] = {phi0, std::numbers::pi - phi0};
    for (int k = 0; k < 2; ++k)
    {
        if (e[k].isZeroLength())
            continue;
        const double tau = std::tan(phi[k] / 2.0);
        if (!(std::fabs(tau) > 0.0) || !std::isfinite(tau))
            continue;
        // A circle of radius rho touches the first line rho/tau from Q, and P lies on it if (o -
        // rho/tau)^2 + (t - rho)^2 = rho^2. For a right angle, o = 4 and t = 2, disc is 16 and the
        // first candidate is 4 + 4 + 2 = 10, which fits: 36 + 64 = 100. A negative value means no
        // such circle.
        const double disc = (1.0 - 1.0 / (tau * tau)) * t * t + 2.0 * o * t / tau;
        if (disc < 0.0)
            continue;
        const double root = std::sqrt(disc);
        for (const double rho : {(root + o / tau + t) * tau * tau, (root + o / tau - t) * tau * tau})
        {
            if (!(rho > 0.0))
                continue;
            for (const AcGePoint3d& centre : circleLine(p, rho, *q, e[k]))
            {
                const std::vector<AcGePoint3d> t1 = circleLine(centre, rho, l1.base, d1);
                const std::vector<AcGePoint3d> t2 = circleLine(centre, rho, l2.base, d2);
                // A candidate radius counts only if its circle touches both lines in a single
                // point; the others are passed over.
                if (t1.size() != 1 || t2.size() != 1)
                    continue;
                const std::optional<AcGePoint3d> mid = tangentArcMiddle(t1[0], t2[0], d1, 1);
                if (!mid)
                    continue;
                // As between lines with a given radius, the arc has to leave along the first line
                // and arrive along the second.
                if (codirectional(arcDirection(t1[0], *mid, t2[0], t1[0]), d1) &&
                    codirectional(arcDirection(t1[0], *mid, t2[0], t2[0]), d2))
                    return threePoints(t1[0], *mid, t2[0]);
            }
        }
    }
    return result;
}
