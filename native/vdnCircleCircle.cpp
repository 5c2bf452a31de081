/*
 * Constructs transitions between two circles from clothoids, arcs and straights, and fits a
 * clothoid to the corner of a triangle. Where one length or curvature is unknown, solveChain lays
 * trial chains out from the origin until their end centres of curvature are as far apart as the
 * circle centres, then a rigid motion carries the chain onto the circles. A single clothoid with
 * an arc needs no search: the arc's centre comes from intersecting two circles. The exported
 * routines hand values to shared bodies and copy the result records out on code 0; -1 is unusable
 * input, -2 no solution, -3 a refused quarter turn.
 */
#include "vdnCircleCircle.h"

#include "VdMathematicsNative.h"
#include "VdnClothoid.h"
#include "vdnRoots.h"

#include <algorithm>
#include <functional>

namespace vdn
{

namespace
{

// A full turn, two full turns and a quarter turn, in radians. kFourPi appears in bounds on lengths
// because a clothoid turns by its mean curvature times its length: from a straight to radius r
// over 4 pi r it turns by exactly 2 pi.
const double kTwoPi = 2.0 * kPi;
const double kFourPi = 4.0 * kPi;
const double kQuarterTurn = 0.5 * kPi;

// A element of a chain: counter-clockwise curvature from k0 to k1 over the length; k0 = k1 is an
// arc, or a straight when both are 0.
struct Element
{
    // Positive curvature turns left. The curvature changes linearly over the length, so 0 to 0.01
    // over 100 units is a clothoid from a straight to radius 100, and -0.01 to -0.01 is an arc of
    // radius 100 turning right.
    double k0 = 0.0;
    double k1 = 0.0;
    double length = 0.0;
};

// The heading is in radians from +X and is not reduced to one turn, because advance only adds to
// it. Use it through its sine and cosine, not by comparing two headings.
struct Pose
{
    Vec2 p;
    double heading = 0.0;
};

// The integral gives the end point of the element as if it started at the origin along +X;
// rotating it by the current heading and adding the current point puts it in place. The heading
// grows by mean curvature times length, which is exact for linear curvature: 0 to 0.01 over 100
// units adds 0.5 radians.
Pose advance(const Pose& s, const Element& pc)
{
    // A zero, negative or NaN length leaves the pose as it was, which also keeps the division by
    // the length below from being reached. Chains rely on this when a straight or an arc between
    // two clothoids shrinks to nothing.
    if (!(pc.length > 0.0))
        return s;
    const Vec2 e = VdnClothoid::integralOf(pc.k0, (pc.k1 - pc.k0) / pc.length, pc.length);
    Pose out;
    out.p = s.p + rotate(e, std::cos(s.heading), std::sin(s.heading));
    out.heading = s.heading + 0.5 * (pc.k0 + pc.k1) * pc.length;
    return out;
}

// Centre of curvature of a pose with the (non-zero) counter-clockwise curvature k.
Vec2 centreOf(const Pose& s, double k)
{
    // The signed factor picks the side: k = 0.01 puts the centre 100 units to the left of the
    // heading, k = -0.01 puts it 100 units to the right.
    return s.p + (1.0 / k) * leftNormal(unitAt(s.heading));
}

// This is the net angle in radians. It equals the total angle because the elements built here do
// not change the sign of their curvature part way; a chain passes through zero curvature only at a
// joint between elements. An element running from -k to k would report 0.
double turningOf(const Element& pc)
{
    return std::fabs(0.5 * (pc.k0 + pc.k1) * pc.length);
}

// A chain laid out from the origin along +X: the start of every element and the end.
struct Layout
{
    // Element i runs from poses[i] to poses[i + 1], so the two lists must be rebuilt together.
    // Callers index both by the fixed order in which the chain was built.
    std::vector<Element> elements;
    std::vector<Pose> poses; // elements.size() + 1
};

// Starting from a single default pose drops whatever an earlier trial left in the layout, so the
// same object can be reused through a search.
void layOut(const std::vector<Element>& elements, Layout& l)
{
    l.elements = elements;
    l.poses.assign(1, Pose());
    for (const Element& pc : elements)
        l.poses.push_back(advance(l.poses.back(), pc));
}

// The rigid motion (a rotation and a shift, never a reflection) that takes the canonical
// point `from` to `to` and the direction fromA -> fromB to the direction toA -> toB.
struct Placement
{
    // A default placement, with angle 0 and no shift, leaves points and headings unchanged;
    // pointClothoid uses one for geometry that is already in its real position.
    Vec2 from;
    Vec2 to;
    double angle = 0.0;

    Vec2 point(Vec2 p) const { return to + rotate(p - from, std::cos(angle), std::sin(angle)); }
    double heading(double h) const { return h + angle; }
};

// Only directions are matched here, not distances: fromB lands on toB only when both pairs are
// equally far apart, which the callers arrange first. The angle difference can lie outside -pi to
// pi, which does no harm as it is used through sine and cosine.
Placement place(Vec2 fromA, Vec2 fromB, Vec2 toA, Vec2 toB)
{
    Placement pl;
    pl.from = fromA;
    pl.to = toA;
    const Vec2 a = fromB - fromA;
    const Vec2 b = toB - toA;
    pl.angle = std::atan2(b.y, b.x) - std::atan2(a.y, a.x);
    return pl;
}

// The seven data of a clothoid element (its end radius with the sign of its start radius).
SpiralData spiralOf(const Placement& pl, const Pose& start, const Element& pc)
{
    // A clothoid that starts straight has no sense at its start, so the sense is taken from its
    // end. With k0 = 0 and k1 = -0.01 the element counts as clockwise and senseCw is 1.
    const double kn = pc.k0 != 0.0 ? pc.k0 : pc.k1;
    const double senseCw = kn < 0.0 ? 1.0 : -1.0;
    SpiralData d;
    // Curvatures here are positive counter-clockwise while the radii in the record are positive
    // clockwise, hence the negation. The end radius then takes the sign of the start radius, so
    // the two can't disagree when one end is straight.
    d.r1 = radiusOf(-pc.k0, senseCw);
    d.r2 = std::copysign(std::fabs(radiusOf(-pc.k1, senseCw)), d.r1);
    d.length = pc.length;
    d.base = pl.point(start.p);
    d.dir = unitAt(pl.heading(start.heading));
    return d;
}

// An arc: start, end, centre, signed radius (clockwise positive), length.
struct ArcOut
{
    Vec2 start;
    Vec2 end;
    Vec2 centre;
    double radius = 0.0;
    double length = 0.0;
};

// The element must be an arc with non-zero curvature, since both the centre and the radius divide
// by k0. A left-turning arc with k0 = 0.02 gets the radius -50; the length stays positive in both
// senses.
ArcOut arcOf(const Placement& pl, const Pose& start, const Pose& end, const Element& pc)
{
    ArcOut a;
    a.start = pl.point(start.p);
    a.end = pl.point(end.p);
    a.centre = pl.point(centreOf(start, pc.k0));
    a.radius = -1.0 / pc.k0;
    a.length = pc.length;
    return a;
}

// The centre is left out of this six-value record. The longer record of allClothoidArcs carries
// it, and that function writes its arc part itself.
void writeArc(const ArcOut& a, double* arc)
{
    arc[0] = a.start.x;
    arc[1] = a.start.y;
    arc[2] = a.end.x;
    arc[3] = a.end.y;
    arc[4] = a.radius;
    arc[5] = a.length;
}

// Circles, lengths, radii and ratios outside the scale the solvers work in (vdnGeometry.h) are
// refused: the solvers would search without end or answer NaN.
bool usableCircle(const Circle& c)
{
    // The last test refuses the radius that stands for a straight. The solvers need a real centre
    // and a non-zero curvature at both ends of a chain.
    return coordinateInScale(c.centre.x) && coordinateInScale(c.centre.y) && inScale(c.radius) &&
           c.radius < kInfiniteRadius;
}

// Mode 1: clockwise around the first circle, mode 2: counter-clockwise; 0 for another value.
int senseOfMode(int mode)
{
    return mode == 1 ? kCw : mode == 2 ? kCcw : 0;
}

// Builds the elements for a value of the unknown, in curvatures relative to the first circle's
// sense (positive: turning the way the first circle is travelled).
using Builder = std::function<void(double, std::vector<Element>&)>;

// Solves the unknown t in [lo, hi] so that the chain's end centre of curvature lies as far from
// its start centre as c2's centre from c1's; of several, the smallest t. The chain must start
// and end with non-zero curvature.
int solveChain(const Circle& c1, const Circle& c2, int sense, const Builder& build, double lo, double hi,
               Layout& out, Placement& pl)
{
    // Concentric circles give no direction to turn the chain to, so they end here with -2. The
    // tests are written as negated comparisons so that a NaN distance or bound is refused too.
    const double d = norm(c2.centre - c1.centre);
    if (!(d > 0.0) || !finite(d) || !(hi > lo) || !finite(hi))
        return -2;
    std::vector<Element> elements;
    Layout l;
    auto at = [&](double t, Layout& into)
    {
        // The same vector is handed to the builder for each trial, so a builder must replace its
        // contents rather than append to them. Otherwise old elements would stay in the chain and
        // have their curvatures multiplied by the sense again.
        build(t, elements);
        for (Element& p : elements)
        {
            p.k0 *= sense;
            p.k1 *= sense;
        }
        layOut(elements, into);
    };
    // The distance between the two end centres doesn't change under a rotation or a shift, so
    // trials can be compared in the layout from the origin. The position is settled once, after
    // the root is known.
    auto f = [&](double t)
    {
        at(t, l);
        const Vec2 a = centreOf(l.poses.front(), l.elements.front().k0);
        const Vec2 b = centreOf(l.poses.back(), l.elements.back().k1);
        return norm(b - a) - d;
    };
    // The derivative is a finite difference with a step of one ten-millionth of the interval. For
    // the interval 0 to 100 the step is 0.00001; at t = 100 the second sample is taken below t so
    // that the builder is not asked for a value beyond hi. Dividing by t2 - t gives the right sign
    // in both directions.
    const double h = 1e-7 * (hi - lo);
    auto fd = [&](double t, double& v, double& dv)
    {
        v = f(t);
        const double t2 = t + h <= hi ? t + h : t - h;
        dv = (f(t2) - v) / (t2 - t);
    };
    std::vector<Root> roots;
    findRoots(fd, lo, hi, 400, 0.0, roots);
    // A root flagged as touching is passed over, and the first remaining one is used. If there is
    // none, out and pl are left untouched and the answer is -2.
    auto crossing = std::find_if(roots.begin(), roots.end(), [](const Root& r) { return !r.touching; });
    if (crossing == roots.end())
        return -2;
    // The search leaves its last trial in the local layout, which need not be the solution, so the
    // chain is built once more at the chosen root and stored in out. At the root the two centre
    // distances agree, so one rotation and shift puts both end centres on the circle centres.
    at(crossing->t, out);
    const Vec2 a = centreOf(out.poses.front(), out.elements.front().k0);
    const Vec2 b = centreOf(out.poses.back(), out.elements.back().k1);
    pl = place(a, b, c1.centre, c2.centre);
    return 0;
}

// Configurations of the circles: apart (neither inside the other) or nested (not concentric).
bool apart(const Circle& c1, const Circle& c2)
{
    // Overlapping circles count as apart too. With radii 100 and 40, centres 80 apart pass this
    // test and centres 30 apart pass the nested one; at exactly 60, where the circles touch from
    // inside, both tests fail. Concentric circles also fail both.
    return norm(c2.centre - c1.centre) > std::fabs(c1.radius - c2.radius);
}
bool nested(const Circle& c1, const Circle& c2)
{
    const double d = norm(c2.centre - c1.centre);
    return d > 0.0 && d < std::fabs(c1.radius - c2.radius);
}

// Points of the circles (a, ra) and (b, rb): 0, 1 or 2.
int intersectCircles(Vec2 a, double ra, Vec2 b, double rb, Vec2* out)
{
    // x is the distance from a, along the line to b, to the chord through both points, and h is
    // half that chord. For two radii of 5 with centres 6 apart, x = 36 / 12 = 3 and h = 4.
    // Concentric circles, and circles too far apart or one inside the other, give 0.
    const double d = norm(b - a);
    if (!(d > 0.0) || d > ra + rb || d < std::fabs(ra - rb))
        return 0;
    const Vec2 u = (1.0 / d) * (b - a);
    const double x = (d * d + ra * ra - rb * rb) / (2.0 * d);
    // Clamping at zero keeps a rounding error at a touching position from giving the square root
    // of a negative number.
    const double h = std::sqrt(std::max(0.0, ra * ra - x * x));
    // The point to the left of the direction from a to b comes first. That order is passed on to
    // the solution lists and decides ties between arcs of equal length.
    out[0] = a + x * u + h * leftNormal(u);
    if (h == 0.0)
        return 1;
    out[1] = a + x * u - h * leftNormal(u);
    return 2;
}

// Where the circle of centre cb and radius rb touches the circle (c, r) from inside or outside
// with the same direction of travel (|cb - c| = |rb - r|).
Vec2 touchingPoint(Vec2 cb, double rb, Vec2 c, double r)
{
    // The unit vector points from the touching circle to the given one, so the two centres must
    // differ. A larger touching circle meets the given one on the far side of its centre: with rb
    // = 50 at the origin and r = 20 at (30, 0) the point is (50, 0). A smaller one lies inside,
    // and its point is on the opposite side.
    const Vec2 u = (1.0 / norm(c - cb)) * (c - cb);
    return rb > r ? cb + rb * u : cb - rb * u;
}

// Angle travelled from a to b about the centre in the sense (0 .. 2 pi).
double sweep(Vec2 centre, Vec2 a, Vec2 b, int sense)
{
    // Travelling clockwise from a to b covers the same angle as travelling counter-clockwise from
    // b to a, so the arguments are swapped instead of the result being subtracted from a full
    // turn.
    return sense == kCw ? ccwAngle(b - centre, a - centre) : ccwAngle(a - centre, b - centre);
}

// A clothoid followed by an arc, or an arc followed by a clothoid.
struct ClothoidArc
{
    SpiralData spiral;
    ArcOut arc;
    Vec2 endDirection; // unit, at the end of the construction
    // Absolute turning of the clothoid alone, in radians. The quarter-turn limit of the fixed
    // routines is tested against this value, so the arc may turn further.
    double turning = 0.0;
};

// The clothoid of the given length from c1 (its curvature) to the radius rho, then the arc of
// radius rho up to where it touches c2 with the same direction of travel; every solution in
// the sense (at most two).
void clothoidThenArc(const Circle& c1, const Circle& c2, double length, double rho, int sense,
                     std::vector<ClothoidArc>& sols)
{
    // Length and radii fix the shape of the clothoid, and with it the distance between its end
    // centres. The arc's centre must lie at that distance from c1's centre and at |rho - r2| from
    // c2's centre, as circles touching with the same direction of travel do. For rho = 50 and a
    // second radius of 80 that second distance is 30. Intersecting those two circles gives the
    // possible centres.
    const Element pc{sense / c1.radius, sense / rho, length};
    Layout l;
    layOut({pc}, l);
    const Vec2 a = centreOf(l.poses[0], pc.k0);
    const Vec2 b = centreOf(l.poses[1], pc.k1);
    Vec2 cb[2];
    const int n = intersectCircles(c1.centre, norm(b - a), c2.centre, std::fabs(rho - c2.radius), cb);
    for (int i = 0; i < n; ++i)
    {
        // Both solutions use the same laid-out clothoid and differ only in the motion that takes
        // its end centre to the centre found. The arc starts where the moved clothoid ends, so the
        // two join without a gap.
        const Placement pl = place(a, b, c1.centre, cb[i]);
        ClothoidArc s;
        s.spiral = spiralOf(pl, l.poses[0], pc);
        s.turning = turningOf(pc);
        s.arc.start = pl.point(l.poses[1].p);
        s.arc.end = touchingPoint(cb[i], rho, c2.centre, c2.radius);
        s.arc.centre = cb[i];
        s.arc.radius = sense == kCw ? rho : -rho;
        s.arc.length = rho * sweep(cb[i], s.arc.start, s.arc.end, sense);
        // The outward unit vector at the arc's end, turned left, is the direction of
        // counter-clockwise travel; the sense reverses it for clockwise travel.
        const Vec2 radial = (1.0 / rho) * (s.arc.end - cb[i]);
        s.endDirection = double(sense) * leftNormal(radial);
        sols.push_back(s);
    }
}

// The arc of radius rho that leaves c1 where it touches it with the same direction of travel,
// then the clothoid of the given length from rho to c2's curvature ending on c2; every solution
// in the sense (at most two).
void arcThenClothoid(const Circle& c1, const Circle& c2, double length, double rho, int sense,
                     std::vector<ClothoidArc>& sols)
{
    // The mirror image of clothoidThenArc. The arc's centre now lies at |rho - r1| from c1's
    // centre and at the clothoid's own centre distance from c2's centre, and the motion takes the
    // clothoid's start centre to the arc's centre and its end centre to c2's.
    const Element pc{sense / rho, sense / c2.radius, length};
    Layout l;
    layOut({pc}, l);
    const Vec2 a = centreOf(l.poses[0], pc.k0);
    const Vec2 b = centreOf(l.poses[1], pc.k1);
    Vec2 cb[2];
    const int n = intersectCircles(c1.centre, std::fabs(rho - c1.radius), c2.centre, norm(b - a), cb);
    for (int i = 0; i < n; ++i)
    {
        const Placement pl = place(a, b, cb[i], c2.centre);
        ClothoidArc s;
        s.spiral = spiralOf(pl, l.poses[0], pc);
        s.turning = turningOf(pc);
        s.arc.start = touchingPoint(cb[i], rho, c1.centre, c1.radius);
        // The arc ends where the moved clothoid begins. The direction at the end of the
        // construction therefore comes from the clothoid's last heading and not from the arc.
        s.arc.end = pl.point(l.poses[0].p);
        s.arc.centre = cb[i];
        s.arc.radius = sense == kCw ? rho : -rho;
        s.arc.length = rho * sweep(cb[i], s.arc.start, s.arc.end, sense);
        s.endDirection = unitAt(pl.heading(l.poses[1].heading));
        // Solutions are appended and the list isn't cleared here or in clothoidThenArc;
        // allClothoidArcs depends on that to collect both senses in one list.
        sols.push_back(s);
    }
}

// ---- The routines' shared bodies ------------------------------------------------------------

// Seven data through their seven addresses as one record.
struct Out7
{
    // The addresses stand in the order start radius, end radius, length, base x and y, direction x
    // and y. That is the order of the seven values in a Data7.
    double* p[7];
    void set(const SpiralData& s) const { writeSpiral(s, p[0], p[1], p[2], p[3], p[4], p[5], p[6]); }
};

// The configuration a transition accepts.
enum class Accept
{
    Apart,
    Nested
};

bool accepted(Accept a, const Circle& c1, const Circle& c2)
{
    // Circles that touch from inside, and concentric circles, satisfy neither choice, so callers
    // answer -2 for them whichever configuration they ask for.
    return a == Accept::Apart ? apart(c1, c2) : nested(c1, c2);
}

// Fixed twins refuse a clothoid that turns by more than a quarter turn.
bool fitsQuarter(const Layout& l)
{
    // Elements with equal end curvatures are arcs or straights and may turn by any angle. The
    // small relative allowance lets a clothoid of exactly a quarter turn pass in spite of
    // rounding.
    for (const Element& pc : l.elements)
        if (pc.k0 != pc.k1 && turningOf(pc) > kQuarterTurn * (1.0 + 1e-12))
            return false;
    return true;
}

// Two clothoids through a point of zero curvature (S: the second turns the other way, U: the same
// way), with a straight of length tangent between them. unknown: 0 the in length, 1 the out
// length, 2 the tangent length; ratio > 0 ties the in length to the out length (in = ratio out).
struct TwoClothoids
{
    // A positive ratio takes precedence over unknown, and the field that is being solved for is
    // ignored. withTangent is separate from the tangent length so that a routine with a straight
    // still reports its two end points when the length is 0.
    double in = 0.0;
    double out = 0.0;
    double tangent = 0.0;
    double ratio = 0.0;
    int unknown = 1;
    bool s = true;
    bool withTangent = false;
};

// The shared body of the S and U routines with two clothoids. It checks the data, sets an interval
// for the one unknown, lets solveChain find it, and writes both clothoids and, if q is given, the
// ends of the straight.
int twoClothoids(const Circle& c1, const Circle& c2, int mode, TwoClothoids g, Out7 d1, double* q, Out7 d2)
{
    const int sense = senseOfMode(mode);
    if (!usableCircle(c1) || !usableCircle(c2) || sense == 0 || !finite(g.in) || !finite(g.out) ||
        !finite(g.tangent) || g.tangent < 0.0 || (g.tangent > 0.0 && !inScale(g.tangent)))
        return -1;
    // Curvatures are relative to the way the first circle is travelled, so k1 is positive whatever
    // the mode; solveChain applies the sense. The second circle gets a negative curvature for the
    // S shape, where it is travelled the other way round.
    const double k1 = 1.0 / c1.radius;
    const double k2 = (g.s ? -1.0 : 1.0) / c2.radius;
    double lo = 0.0;
    double hi = 0.0;
    if (g.ratio > 0.0)
    {
        // Each clothoid is limited to one full turn. The second limit is divided by the ratio
        // because the in length is ratio times t: with radii 100 and 200 and ratio 2, the limits
        // are about 2513 and 628, so the search stops at 628.
        hi = std::min(kFourPi * c2.radius, kFourPi * c1.radius / g.ratio);
    }
    else if (g.unknown == 0)
    {
        if (!inScale(g.out))
            return -1;
        hi = kFourPi * c1.radius;
    }
    else if (g.unknown == 1)
    {
        if (!inScale(g.in))
            return -1;
        hi = kFourPi * c2.radius;
    }
    else
    {
        if (!inScale(g.in) || !inScale(g.out))
            return -1;
        // A longer straight cannot help. The end centres are at least the tangent length minus
        // both radii and both clothoid lengths apart, so at this bound they are already further
        // apart than the circle centres.
        hi = norm(c2.centre - c1.centre) + 2.0 * (c1.radius + c2.radius + g.in + g.out);
    }
    // A clothoid must have some length, so its search starts slightly above zero. The straight may
    // vanish, so its search starts at zero.
    if (g.unknown != 2)
        lo = 1e-9 * hi;
    Builder b = [&](double t, std::vector<Element>& p)
    {
        double in = g.in;
        double out = g.out;
        double tangent = g.tangent;
        if (g.ratio > 0.0)
        {
            out = t;
            in = g.ratio * t;
        }
        else if (g.unknown == 0)
            in = t;
        else if (g.unknown == 1)
            out = t;
        else
            tangent = t;
        // The vector still holds the previous trial, with the sense already applied, so it is
        // emptied before the chain is built again.
        p.clear();
        p.push_back({k1, 0.0, in});
        // The straight is added even at length 0. The layout then has three elements whenever
        // withTangent is set, and the positions read after the solve stay valid.
        if (g.withTangent)
            p.push_back({0.0, 0.0, tangent});
        p.push_back({0.0, k2, out});
    };
    Layout l;
    Placement pl;
    const int code = solveChain(c1, c2, sense, b, lo, hi, l, pl);
    if (code != 0)
        return code;
    // The last index is 1 without a straight and 2 with one. The out clothoid is always the last
    // element, and its start pose is also the end of the straight.
    const size_t last = l.elements.size() - 1;
    d1.set(spiralOf(pl, l.poses[0], l.elements[0]));
    d2.set(spiralOf(pl, l.poses[last], l.elements[last]));
    if (q)
    {
        // The straight runs from the end of the first clothoid to the start of the last one; for a
        // straight of length 0 both points coincide.
        const Vec2 a = pl.point(l.poses[1].p);
        const Vec2 e = pl.point(l.poses[last].p);
        q[0] = a.x;
        q[1] = a.y;
        q[2] = e.x;
        q[3] = e.y;
    }
    return 0;
}

// Clothoid, arc of radius r1, clothoid, around which two further clothoids lead from c1 and to
// c2 through points of zero curvature: c1 -> straight (r2), straight -> arc (r3), the arc,
// arc -> straight (r4), straight -> c2 (r5). S: the arc turns against both circles; U: with
// them. The arc's length is solved.
int fourClothoids(const Circle& c1, const Circle& c2, const double* r, int mode, bool s, double* d1,
                  double* d2, double* d3, double* d4, double* arc)
{
    const int sense = senseOfMode(mode);
    if (!usableCircle(c1) || !usableCircle(c2) || sense == 0)
        return -1;
    // r[0] is the arc's radius and r[1] to r[4] are the four clothoid lengths in order of travel.
    // The radius needs the further test that follows because a straight in its place would give
    // the middle element no curvature and no centre.
    for (int i = 0; i < 5; ++i)
        if (!inScale(r[i]))
            return -1;
    if (r[0] >= kInfiniteRadius)
        return -1;
    const double k1 = 1.0 / c1.radius;
    const double k2 = 1.0 / c2.radius;
    // The sign is relative to the first circle's travel: negative for S, so that the arc bends the
    // other way from both circles, positive for U.
    const double km = (s ? -1.0 : 1.0) / r[0];
    Builder b = [&](double t, std::vector<Element>& p) {
        // The chain order is fixed: clothoid, clothoid, arc, clothoid, clothoid. The writes after
        // the solve use these positions, with the arc at index 2, so a change here must be matched
        // there.
        p = {{k1, 0.0, r[1]}, {0.0, km, r[2]}, {km, km, t}, {km, 0.0, r[3]}, {0.0, k2, r[4]}};
    };
    Layout l;
    Placement pl;
    // The arc is searched from no length up to one full turn. At length 0 the two middle clothoids
    // would simply meet at the arc's radius.
    const int code = solveChain(c1, c2, sense, b, 0.0, kTwoPi * r[0], l, pl);
    if (code != 0)
        return code;
    writeSpiral(spiralOf(pl, l.poses[0], l.elements[0]), d1);
    writeSpiral(spiralOf(pl, l.poses[1], l.elements[1]), d2);
    writeSpiral(spiralOf(pl, l.poses[3], l.elements[3]), d3);
    writeSpiral(spiralOf(pl, l.poses[4], l.elements[4]), d4);
    writeArc(arcOf(pl, l.poses[2], l.poses[3], l.elements[2]), arc);
    return 0;
}

// Transitions of the same sense throughout: 4 two clothoids of lengths v1, v2 meeting at a
// solved radius; 5 two clothoids meeting at the radius v2, the in length v1 given; 6 the same
// with the out length v1 given; 7 the same with in length = v1 out length; 8 clothoid (v1),
// arc of radius v2 (its length solved), clothoid (v3).
int sameSense(int kind, Accept accept, bool fixed, const Circle& c1, const Circle& c2, double v1, double v2,
              double v3, int mode, double* d1, double* arc, double* d2)
{
    // The meaning of v1 and v2 depends on kind, so the checks do too: v2 is a length for kind 4
    // and a radius for the others, and v3 is looked at for kind 8 alone, which lets twoReals pass
    // 0 for it.
    const int sense = senseOfMode(mode);
    if (!usableCircle(c1) || !usableCircle(c2) || sense == 0 || !inScale(v1) || !inScale(v2) ||
        (kind == 8 && !inScale(v3)))
        return -1;
    // v2 is a radius for every kind but 4; a straight one has no curvature to meet at.
    if (kind != 4 && v2 >= kInfiniteRadius)
        return -1;
    // The configuration is tested before any search. The answer -2 can therefore mean either that
    // the circles lie the wrong way for this routine or that no chain fits them.
    if (!accepted(accept, c1, c2))
        return -2;
    const double k1 = 1.0 / c1.radius;
    const double k2 = 1.0 / c2.radius;
    const double km = 1.0 / v2;
    Builder b;
    double lo = 0.0;
    double hi = 0.0;
    switch (kind)
    {
    case 4:
        // For this kind the unknown is the curvature at the meeting point, not a length. Its upper
        // bound corresponds to a quarter of the smaller radius: radii 100 and 40 give 0.1, a
        // meeting radius of 10. The lower bound of 0 is a meeting point without curvature.
        hi = 4.0 * std::max(k1, k2);
        b = [&](double t, std::vector<Element>& p) { p = {{k1, t, v1}, {t, k2, v2}}; };
        break;
    case 5:
        // This length turns the unknown clothoid by one full turn. With v2 = 50 and a second
        // radius of 100 the curvatures add up to 0.03, so the bound is 4 pi / 0.03, about 419.
        hi = kFourPi / (km + k2);
        b = [&](double t, std::vector<Element>& p) { p = {{k1, km, v1}, {km, k2, t}}; };
        break;
    case 6:
        hi = kFourPi / (k1 + km);
        b = [&](double t, std::vector<Element>& p) { p = {{k1, km, t}, {km, k2, v1}}; };
        break;
    case 7:
        // Both clothoids must stay within a full turn. The in length is v1 times t, so its own
        // limit is divided by v1, and the smaller of the two limits bounds t.
        hi = std::min(kFourPi / (km + k2), kFourPi / ((k1 + km) * v1));
        b = [&](double t, std::vector<Element>& p) { p = {{k1, km, v1 * t}, {km, k2, t}}; };
        break;
    default:
        hi = kTwoPi * v2;
        b = [&](double t, std::vector<Element>& p) { p = {{k1, km, v1}, {km, km, t}, {km, k2, v3}}; };
        break;
    }
    // In kinds 5 to 7 the unknown is a clothoid length, which must not be zero. Kind 8 may solve
    // to an arc of no length, and the unknown of kind 4 is a curvature, so both keep the lower
    // bound of 0.
    if (kind != 8 && kind != 4)
        lo = 1e-9 * hi;
    Layout l;
    Placement pl;
    const int code = solveChain(c1, c2, sense, b, lo, hi, l, pl);
    if (code != 0)
        return code;
    // The limit is applied to the chain that was found, so -3 tells the caller that a solution
    // exists but turns too far. No other root is tried in its place.
    if (fixed && !fitsQuarter(l))
        return -3;
    const size_t last = l.elements.size() - 1;
    writeSpiral(spiralOf(pl, l.poses[0], l.elements[0]), d1);
    writeSpiral(spiralOf(pl, l.poses[last], l.elements[last]), d2);
    // Only kind 8 has an arc. The other kinds must not touch the arc pointer, since twoReals
    // passes null for it.
    if (kind == 8)
        writeArc(arcOf(pl, l.poses[1], l.poses[2], l.elements[1]), arc);
    return 0;
}

// A clothoid and an arc (clothoidFirst: clothoid then arc touching c2; else arc touching c1 then
// clothoid); of the solutions in the sense, the one with the shorter arc.
int clothoidAndArc(bool clothoidFirst, Accept accept, bool fixed, const Circle& c1, const Circle& c2,
                   double length, double radius, int mode, double* data, double* arc, double* vector)
{
    const int sense = senseOfMode(mode);
    if (!usableCircle(c1) || !usableCircle(c2) || sense == 0 || !inScale(length) || !inScale(radius) ||
        radius >= kInfiniteRadius)
        return -1;
    // As in sameSense, the circles' configuration is checked first, although the intersection
    // behind the solutions could succeed for other positions as well.
    if (!accepted(accept, c1, c2))
        return -2;
    std::vector<ClothoidArc> sols;
    if (clothoidFirst)
        clothoidThenArc(c1, c2, length, radius, sense, sols);
    else
        arcThenClothoid(c1, c2, length, radius, sense, sols);
    if (sols.empty())
        return -2;
    // The strict comparison keeps the first solution when both arcs are equally long.
    const ClothoidArc* best = &sols[0];
    for (const ClothoidArc& s : sols)
        if (s.arc.length < best->arc.length)
            best = &s;
    // Testing the chosen solution is enough: both candidates contain the same clothoid and so have
    // the same turning.
    if (fixed && best->turning > kQuarterTurn * (1.0 + 1e-12))
        return -3;
    writeSpiral(best->spiral, data);
    writeArc(best->arc, arc);
    // The end direction is optional; the arc-then-clothoid routines pass null because they don't
    // report it.
    if (vector)
    {
        vector[0] = best->endDirection.x;
        vector[1] = best->endDirection.y;
    }
    return 0;
}

// Egg clothoid of A1: the clockwise solution, then the counter-clockwise one; u the length, w the
// clothoid parameter.
int eggBoth(const Circle& c1, const Circle& c2, bool fixed, double* u, double* w, double* d1, double* d2)
{
    SpiralData cw;
    SpiralData ccw;
    // The two solutions are mirror images about the line through the centres, so the length,
    // parameter and turning below are taken from the clockwise one for both. If the first solve
    // fails, the second isn't run.
    int code = eggClothoid(c1, c2, kCw, cw);
    if (code == 0)
        code = eggClothoid(c1, c2, kCcw, ccw);
    if (code != 0)
        return code;
    // The difference can't be zero, since eggClothoid accepts only nested circles, whose radii
    // differ. The clothoid parameter is the square root of length over curvature difference: radii
    // 100 and 50 with a length of 25 give 25 / 0.01 = 2500 and a parameter of 50.
    const double dk = std::fabs(1.0 / c2.radius - 1.0 / c1.radius);
    const double turning = 0.5 * (1.0 / c1.radius + 1.0 / c2.radius) * cw.length;
    if (fixed && turning > kQuarterTurn * (1.0 + 1e-12))
        return -3;
    *u = cw.length;
    *w = std::sqrt(cw.length / dk);
    writeSpiral(cw, d1);
    writeSpiral(ccw, d2);
    return 0;
}

// A2 (atEnd false): the clothoid of parameter a from the point of c1 nearest to the given point,
// travelling the flag's way round c1, to the radius of c2; A3 (atEnd true): the clothoid from
// the radius of c1 ending at the point of c2 nearest to the given point. The moved circle's new
// centre is its end's (start's) centre of curvature; u the clothoid's length.
int pointClothoid(bool atEnd, bool fixed, const Circle& fixedCircle, Vec2 point, int flag, double movedRadius,
                  double a, double* u, double* ncx, double* ncy, double* data)
{
    const int sense = senseOfMode(flag);
    if (!usableCircle(fixedCircle) || !finite(point.x) || !finite(point.y) || sense == 0 ||
        !inScale(movedRadius) || movedRadius >= kInfiniteRadius || !inScale(a))
        return -1;
    // The point need not lie on the circle; it is projected along the ray from the centre. A point
    // at the centre itself has no such ray and is refused with -1.
    const Vec2 radial = point - fixedCircle.centre;
    const double rn = norm(radial);
    if (!(rn > 0.0))
        return -1;
    // Equal radii would need a clothoid without any change of curvature, whose length by the
    // formula below would be 0.
    if (movedRadius == fixedCircle.radius)
        return -2;
    // For a circle of radius 100 about the origin, the point (30, 40) has distance 50 from the
    // centre and is moved to (60, 80).
    const Vec2 on = fixedCircle.centre + (fixedCircle.radius / rn) * radial;
    // The clothoid from the given point, travelled forwards (A2) or backwards (A3, against the
    // sense, from c2's radius to c1's).
    const int travel = atEnd ? -sense : sense;
    // The outward direction turned left is counter-clockwise travel along the circle, and travel
    // reverses it where needed. Both curvatures carry the same factor, so heading and bending
    // agree.
    const Vec2 t = double(travel) * leftNormal((1.0 / rn) * radial);
    const double k0 = travel / fixedCircle.radius;
    const double k1 = travel / movedRadius;
    // The parameter squared times the change of curvature gives the length: a = 50 between radii
    // 100 and 50 gives 2500 * 0.01 = 25. The product can leave the usable scale even when each
    // input is within it, so it is checked again.
    const double length = a * a * std::fabs(k1 - k0);
    if (!inScale(length))
        return -1;
    Element pc{k0, k1, length};
    Pose start{on, std::atan2(t.y, t.x)};
    const Pose end = advance(start, pc);
    if (fixed && turningOf(pc) > kQuarterTurn * (1.0 + 1e-12))
        return -3;
    // The moved circle takes its place from the curve: its centre is the centre of curvature at
    // the end away from the given circle. Reversing the travel afterwards doesn't move it.
    const Vec2 nc = centreOf(end, k1);
    const Placement identity;
    SpiralData s;
    if (!atEnd)
    {
        // For A2 the clothoid was already built in its direction of travel, so it is recorded as
        // it stands.
        s = spiralOf(identity, start, pc);
    }
    else
    {
        // Travelled the other way: from end to start with the curvatures negated.
        const Element forward{-k1, -k0, length};
        // The same curve is described from its other end: the heading turns by half a turn, the
        // curvatures change places and change sign. The record then starts with the moved radius
        // and ends on the given circle in the requested sense.
        const Pose from{end.p, end.heading + kPi};
        s = spiralOf(identity, from, forward);
    }
    // A clothoid too long for the double range (a huge parameter) has no usable end.
    if (!finiteValues({nc.x, nc.y, s.base.x, s.base.y, s.dir.x, s.dir.y, s.r1, s.r2}))
        return -1;
    *u = length;
    *ncx = nc.x;
    *ncy = nc.y;
    writeSpiral(s, data);
    return 0;
}

// A83: every clothoid-then-arc of the given length a and radius b, in both senses (clockwise
// first). Record of 15: seven data, arc start x, y, end x, y, arc centre x, y, signed radius,
// arc length.
int allClothoidArcs(bool fixed, const Circle& c1, const Circle& c2, double a, double b, double* solutions,
                    int* count, int* capacity)
{
    // The configuration of the circles is not tested here, unlike in clothoidAndArc. A zero
    // capacity is accepted and simply yields no records.
    if (!usableCircle(c1) || !usableCircle(c2) || !inScale(a) || !inScale(b) || b >= kInfiniteRadius ||
        *capacity < 0)
        return -1;
    std::vector<ClothoidArc> sols;
    clothoidThenArc(c1, c2, a, b, kCw, sols);
    clothoidThenArc(c1, c2, a, b, kCcw, sols);
    // Remembered before the filter runs, so that finding nothing (code 0 with a count of 0) can be
    // told from finding only clothoids that turn too far (code -3).
    const bool any = !sols.empty();
    // The turning depends on the length and the two radii but not on the sense or the arc, so this
    // filter keeps all the solutions or drops all of them.
    if (fixed)
        sols.erase(std::remove_if(sols.begin(), sols.end(),
                                  [](const ClothoidArc& s)
                                  { return s.turning > kQuarterTurn * (1.0 + 1e-12); }),
                   sols.end());
    if (fixed && any && sols.empty())
        return -3;
    // When the buffer is shorter than the list, the first records are written, clockwise ones
    // ahead, and count gives the number written rather than the number found.
    const int n = std::min(static_cast<int>(sols.size()), *capacity);
    for (int i = 0; i < n; ++i)
    {
        // Records follow one another without gaps, so the third starts at index 30. The clothoid
        // takes places 0 to 6 and the arc, with its centre, places 7 to 14.
        double* r = solutions + 15 * i;
        writeSpiral(sols[i].spiral, r);
        const ArcOut& arc = sols[i].arc;
        const double values[8] = {arc.start.x,  arc.start.y,  arc.end.x,  arc.end.y,
                                  arc.centre.x, arc.centre.y, arc.radius, arc.length};
        std::copy(values, values + 8, r + 7);
    }
    *count = n;
    return 0;
}

// The six values are the x and y of the three corners in turn. The fixed form also refuses, with
// -3, a clothoid that would have to start before the first corner.
int triangle(bool fixed, const double* p, double* data)
{
    SpiralData s;
    bool onSide = false;
    const int code = clothoidFromTriangle({p[0], p[1]}, {p[2], p[3]}, {p[4], p[5]}, s, &onSide);
    if (code != 0)
        return code;
    if (fixed && !onSide)
        return -3;
    writeSpiral(s, data);
    return 0;
}

} // namespace

// A single clothoid from the curvature of c1 to that of c2, with its length as the unknown. At
// almost no length its end centres are |r1 - r2| apart, which for nested circles is more than the
// distance of the centres, so the search starts above its target and looks for the length that
// brings them close enough.
int eggClothoid(const Circle& c1, const Circle& c2, int sense, SpiralData& out)
{
    if (!usableCircle(c1) || !usableCircle(c2) || (sense != kCw && sense != kCcw))
        return -1;
    if (!nested(c1, c2))
        return -2;
    const double k1 = 1.0 / c1.radius;
    const double k2 = 1.0 / c2.radius;
    // The length at which the clothoid turns by a full turn; for radii 100 and 50 it is 4 pi /
    // 0.03, about 419.
    const double hi = kFourPi / (k1 + k2);
    Builder b = [&](double len, std::vector<Element>& p) { p.assign(1, Element{k1, k2, len}); };
    Layout l;
    Placement pl;
    const int code = solveChain(c1, c2, sense, b, 1e-9 * hi, hi, l, pl);
    if (code != 0)
        return code;
    out = spiralOf(pl, l.poses[0], l.elements[0]);
    return 0;
}

// Finds the clothoid that leaves the line p1-p2 with zero curvature and ends at p3 in the
// direction from p2 to p3. The deflection fixes its shape, the distance from p2 to p3 fixes its
// size, and its start point follows from both. startOnSide may be null.
int clothoidFromTriangle(Vec2 p1, Vec2 p2, Vec2 p3, SpiralData& out, bool* startOnSide)
{
    if (!finite(p1.x) || !finite(p1.y) || !finite(p2.x) || !finite(p2.y) || !finite(p3.x) || !finite(p3.y))
        return -1;
    const double l1 = norm(p2 - p1);
    const double l2 = norm(p3 - p2);
    if (!(l1 > 0.0) || !(l2 > 0.0) || !finite(l1) || !finite(l2))
        return -1;
    const Vec2 u1 = (1.0 / l1) * (p2 - p1);
    const Vec2 u2 = (1.0 / l2) * (p3 - p2);
    // Signed deflection at p2, positive for a left turn. No deflection, or a turn straight back,
    // leaves no usable corner and gives -2.
    const double tau = std::atan2(cross(u1, u2), dot(u1, u2));
    const double t = std::fabs(tau);
    if (!(t > 0.0) || !(t < kPi))
        return -2;
    // The clothoid of parameter 1 turning by t: its end and the tangents from its start and end
    // to where its end tangents meet.
    const double unitLength = std::sqrt(2.0 * t);
    // With parameter 1 the curvature equals the length travelled, so the turning is half the
    // length squared, which is where the square root of 2t comes from. For t = 0.5 the length is 1
    // and the end lies near (0.9753, 0.1637).
    const Vec2 e = VdnClothoid::integralOf(0.0, 1.0, unitLength);
    // Going back from the end along its tangent to the x axis gives the two tangent lengths. For t
    // = 0.5 they are about 0.3415 on the end side and 0.6756 on the start side.
    const double shortTangent = e.y / std::sin(t);
    const double longTangent = e.x - shortTangent * std::cos(t);
    // If the deflection is so large that the tangents no longer meet ahead of the start, one of
    // these lengths is not positive and no clothoid of this form fits the corner.
    if (!(shortTangent > 0.0) || !(longTangent > 0.0))
        return -2;
    // Scaling makes the end-side tangent as long as the side p2-p3, which puts the end exactly on
    // p3. With that side 34.15 and t = 0.5 the factor is about 100, so the clothoid is 100 long,
    // ends at radius 100 and starts about 67.6 before p2.
    const double a = l2 / shortTangent;
    const double back = a * longTangent;
    const double cw = tau < 0.0 ? 1.0 : -1.0; // sign of the clockwise-positive radius
    // The straight start gets the sign of the end radius, so both radii of the record tell the
    // same turning sense.
    out.r1 = cw * kInfiniteRadius;
    out.r2 = cw * a / unitLength;
    out.length = a * unitLength;
    out.base = p2 - back * u1;
    out.dir = u1;
    // True when the start falls between p1 and p2 or on p1 within rounding. With a start 67.6
    // before p2, a first side of 80 passes and one of 60 does not.
    if (startOnSide)
        *startOnSide = back <= l1 * (1.0 + 1e-12);
    return 0;
}

} // namespace vdn

using vdn::Accept;
using vdn::Circle;
using vdn::Out7;

#define VDN_OUT7(p)                                                                                          \
    Out7                                                                                                     \
    {                                                                                                        \
        {                                                                                                    \
            p##r1, p##r2, p##len, p##bx, p##by, p##dx, p##dy                                                 \
        }                                                                                                    \
    }

namespace
{
Circle circle(double* x, double* y, double* r)
{
    return {{*x, *y}, *r};
}

// Seven data gathered into a local record and written out on success.
struct Data7
{
    // The order is start radius, end radius, length, base x and y, direction x and y. Solvers
    // write here first, so a routine that fails leaves the caller's seven values as they were.
    double v[7] = {0, 0, 0, 0, 0, 0, 0};
    void copyTo(double* r1, double* r2, double* len, double* bx, double* by, double* dx, double* dy) const
    {
        *r1 = v[0];
        *r2 = v[1];
        *len = v[2];
        *bx = v[3];
        *by = v[4];
        *dx = v[5];
        *dy = v[6];
    }
};
// The prefix is pasted onto fixed endings, so VDN_COPY(x, a) writes to ar1, ar2, alen and so on.
// It works only where VDN_DATA declared parameters with the same prefix.
#define VDN_COPY(d, p) (d).copyTo(p##r1, p##r2, p##len, p##bx, p##by, p##dx, p##dy)

// The same-sense transitions of A4..A7 and E4..E7 with the routine's two reals.
int twoReals(int kind, Accept accept, bool fixed, double* c1x, double* c1y, double* c1r, double* c2x,
             double* c2y, double* c2r, double* v1, double* v2, int* mode, Data7& a, Data7& b)
{
    // The third real and the arc belong to kind 8 alone, so 0 and null can stand in their places
    // for kinds 4 to 7.
    return vdn::sameSense(kind, accept, fixed, circle(c1x, c1y, c1r), circle(c2x, c2y, c2r), *v1, *v2, 0.0,
                          *mode, a.v, nullptr, b.v);
}
} // namespace

// VDN_C1 and VDN_C2 refer to these parameter names, so they can be used only in a routine that
// declares them, through this macro or, where other arguments come between the circles, by hand.
#define VDN_CIRCLES double *c1x, double *c1y, double *c1r, double *c2x, double *c2y, double *c2r
#define VDN_C1 circle(c1x, c1y, c1r)
#define VDN_C2 circle(c2x, c2y, c2r)
#define VDN_DATA(p)                                                                                          \
    double *p##r1, double *p##r2, double *p##len, double *p##bx, double *p##by, double *p##dx, double *p##dy

// Bodies of the routines that differ only in the fixed flag and the accepted configuration.
#define VDN_TWO_REALS(name, kind, accept, fixed)                                                             \
    VD_NATIVE_API int name(VDN_CIRCLES, double* v1, double* v2, int* mode, VDN_DATA(a), VDN_DATA(b))         \
    {                                                                                                        \
        Data7 x;                                                                                             \
        Data7 y;                                                                                             \
        const int code = twoReals(kind, accept, fixed, c1x, c1y, c1r, c2x, c2y, c2r, v1, v2, mode, x, y);    \
        if (code == 0)                                                                                       \
        {                                                                                                    \
            VDN_COPY(x, a);                                                                                  \
            VDN_COPY(y, b);                                                                                  \
        }                                                                                                    \
        return code;                                                                                         \
    }

// Kind 8 of sameSense: v1 is the in length, v2 the arc's radius and v3 the out length. The
// caller's arc must hold six doubles.
#define VDN_THREE_REALS(name, accept, fixed)                                                                 \
    VD_NATIVE_API int name(VDN_CIRCLES, double* v1, double* v2, double* v3, int* mode, VDN_DATA(a),          \
                           double* arc, VDN_DATA(b))                                                         \
    {                                                                                                        \
        Data7 x;                                                                                             \
        Data7 y;                                                                                             \
        double rec[6] = {0, 0, 0, 0, 0, 0};                                                                  \
        const int code =                                                                                     \
            vdn::sameSense(8, accept, fixed, VDN_C1, VDN_C2, *v1, *v2, *v3, *mode, x.v, rec, y.v);           \
        if (code == 0)                                                                                       \
        {                                                                                                    \
            VDN_COPY(x, a);                                                                                  \
            std::copy(rec, rec + 6, arc);                                                                    \
            VDN_COPY(y, b);                                                                                  \
        }                                                                                                    \
        return code;                                                                                         \
    }

// Besides the clothoid and the six arc values this form returns the unit direction at the end of
// the arc, where it touches the second circle.
#define VDN_CLOTHOID_ARC(name, accept, fixed)                                                                \
    VD_NATIVE_API int name(VDN_CIRCLES, double* length, double* radius, int* mode, VDN_DATA(a), double* arc, \
                           double* vx, double* vy)                                                           \
    {                                                                                                        \
        Data7 x;                                                                                             \
        double rec[6] = {0, 0, 0, 0, 0, 0};                                                                  \
        double v[2] = {0, 0};                                                                                \
        const int code =                                                                                     \
            vdn::clothoidAndArc(true, accept, fixed, VDN_C1, VDN_C2, *length, *radius, *mode, x.v, rec, v);  \
        if (code == 0)                                                                                       \
        {                                                                                                    \
            VDN_COPY(x, a);                                                                                  \
            std::copy(rec, rec + 6, arc);                                                                    \
            *vx = v[0];                                                                                      \
            *vy = v[1];                                                                                      \
        }                                                                                                    \
        return code;                                                                                         \
    }

// The reverse order, arc then clothoid, with the same length and radius arguments but no end
// direction.
#define VDN_ARC_CLOTHOID(name, accept, fixed)                                                                \
    VD_NATIVE_API int name(VDN_CIRCLES, double* length, double* radius, int* mode, VDN_DATA(a), double* arc) \
    {                                                                                                        \
        Data7 x;                                                                                             \
        double rec[6] = {0, 0, 0, 0, 0, 0};                                                                  \
        const int code = vdn::clothoidAndArc(false, accept, fixed, VDN_C1, VDN_C2, *length, *radius, *mode,  \
                                             x.v, rec, nullptr);                                             \
        if (code == 0)                                                                                       \
        {                                                                                                    \
            VDN_COPY(x, a);                                                                                  \
            std::copy(rec, rec + 6, arc);                                                                    \
        }                                                                                                    \
        return code;                                                                                         \
    }

namespace
{
// Connects the S and U routines to twoClothoids; the flag s overrides whatever the settings record
// holds. Both circles and the settings arrive by value, so nothing is read through the caller's
// pointers after results start to be written.
int sOrU(bool s, Circle c1, Circle c2, int mode, vdn::TwoClothoids g, VDN_DATA(a), double* q, VDN_DATA(b))
{
    g.s = s;
    Data7 x;
    Data7 y;
    double qq[4] = {0, 0, 0, 0};
    // The end points of the straight are requested only when the chain has one.
    const int code = vdn::twoClothoids(
        c1, c2, mode, g, Out7{{x.v, x.v + 1, x.v + 2, x.v + 3, x.v + 4, x.v + 5, x.v + 6}},
        g.withTangent ? qq : nullptr, Out7{{y.v, y.v + 1, y.v + 2, y.v + 3, y.v + 4, y.v + 5, y.v + 6}});
    if (code == 0)
    {
        VDN_COPY(x, a);
        VDN_COPY(y, b);
        // q is filled on success alone. The routines with a straight load q from the caller's four
        // values and store it back afterwards, so on failure those values come back unchanged.
        if (q)
            std::copy(qq, qq + 4, q);
    }
    return code;
}

} // namespace

// The exported names need C linkage, so the macros that define routines must be expanded inside
// this block even where they are defined above it.
extern "C"
{

    // ---- Clothoids between two circles, the clothoid from a triangle ----

    VD_NATIVE_API int VD_JCL_A1(VDN_CIRCLES, double* u, double* w, VDN_DATA(a), VDN_DATA(b))
    {
        // The first record receives the clockwise clothoid and the second the counter-clockwise
        // one; the length and the parameter are shared by both.
        Data7 x;
        Data7 y;
        double uu = 0.0;
        double ww = 0.0;
        const int code = vdn::eggBoth(VDN_C1, VDN_C2, false, &uu, &ww, x.v, y.v);
        if (code == 0)
        {
            *u = uu;
            *w = ww;
            VDN_COPY(x, a);
            VDN_COPY(y, b);
        }
        return code;
    }
    // Differs from VD_JCL_A1 only in the fixed flag: it answers -3 when the clothoid turns by more
    // than a quarter turn.
    VD_NATIVE_API int VD_JCS_A1(VDN_CIRCLES, double* u, double* w, VDN_DATA(a), VDN_DATA(b))
    {
        Data7 x;
        Data7 y;
        double uu = 0.0;
        double ww = 0.0;
        const int code = vdn::eggBoth(VDN_C1, VDN_C2, true, &uu, &ww, x.v, y.v);
        if (code == 0)
        {
            *u = uu;
            *w = ww;
            VDN_COPY(x, a);
            VDN_COPY(y, b);
        }
        return code;
    }

// atEnd chooses whether the given circle is at the start or at the end of the clothoid, and fixed
// applies the quarter-turn limit. The new centre, the length and the record are held locally until
// the code is known to be 0.
#define VDN_POINT_CLOTHOID(name, atEnd, fixed)                                                               \
    VD_NATIVE_API int name(double* cx, double* cy, double* r, double* px, double* py, int* flag,             \
                           double* movedRadius, double* a, double* u, double* ncx, double* ncy, VDN_DATA(o)) \
    {                                                                                                        \
        Data7 x;                                                                                             \
        double uu = 0.0;                                                                                     \
        double nx = 0.0;                                                                                     \
        double ny = 0.0;                                                                                     \
        const int code = vdn::pointClothoid(atEnd, fixed, circle(cx, cy, r), {*px, *py}, *flag,              \
                                            *movedRadius, *a, &uu, &nx, &ny, x.v);                           \
        if (code == 0)                                                                                       \
        {                                                                                                    \
            *u = uu;                                                                                         \
            *ncx = nx;                                                                                       \
            *ncy = ny;                                                                                       \
            VDN_COPY(x, o);                                                                                  \
        }                                                                                                    \
        return code;                                                                                         \
    }

    // The A2 pair starts on the given circle and the A3 pair ends on it; within each pair the JCS
    // name is the one with the quarter-turn limit.
    VDN_POINT_CLOTHOID(VD_JCL_A2, false, false)
    VDN_POINT_CLOTHOID(VD_JCS_A2, false, true)
    VDN_POINT_CLOTHOID(VD_JCL_A3, true, false)
    VDN_POINT_CLOTHOID(VD_JCS_A3, true, true)

    VD_NATIVE_API int VD_JCL_A83(VDN_CIRCLES, double* a, double* b, double* solutions, int* count,
                                 int* capacity)
    {
        // The caller's buffer is passed straight through, without a local copy, so it must hold 15
        // doubles for each unit of capacity. The count is set only when the code is 0.
        return vdn::allClothoidArcs(false, VDN_C1, VDN_C2, *a, *b, solutions, count, capacity);
    }
    VD_NATIVE_API int VD_JCS_A83(VDN_CIRCLES, double* a, double* b, double* solutions, int* count,
                                 int* capacity)
    {
        return vdn::allClothoidArcs(true, VDN_C1, VDN_C2, *a, *b, solutions, count, capacity);
    }

// The corners are gathered into one array before the call. fixed refuses a start outside the first
// side; it does not limit the turning, unlike in the other routines with this flag.
#define VDN_TRIANGLE(name, fixed)                                                                            \
    VD_NATIVE_API int name(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,     \
                           VDN_DATA(o))                                                                      \
    {                                                                                                        \
        const double p[6] = {*p1x, *p1y, *p2x, *p2y, *p3x, *p3y};                                            \
        Data7 x;                                                                                             \
        const int code = vdn::triangle(fixed, p, x.v);                                                       \
        if (code == 0)                                                                                       \
            VDN_COPY(x, o);                                                                                  \
        return code;                                                                                         \
    }

    VDN_TRIANGLE(VD_JCL_A10, false)
    VDN_TRIANGLE(VD_JCS_A10, true)

    // ---- S- and U-shaped transitions ----

#define VDN_S1(name, s)                                                                                      \
    VD_NATIVE_API int name(double* c1x, double* c1y, double* c1r, double* in, double* c2x, double* c2y,      \
                           double* c2r, int* mode, VDN_DATA(a), VDN_DATA(b))                                 \
    {                                                                                                        \
        vdn::TwoClothoids g;                                                                                 \
        g.in = *in;                                                                                          \
        g.unknown = 1;                                                                                       \
        return sOrU(s, VDN_C1, VDN_C2, *mode, g, ar1, ar2, alen, abx, aby, adx, ady, nullptr, br1, br2,      \
                    blen, bbx, bby, bdx, bdy);                                                               \
    }
#define VDN_S2(name, s)                                                                                      \
    VD_NATIVE_API int name(VDN_CIRCLES, double* out, int* mode, VDN_DATA(a), VDN_DATA(b))                    \
    {                                                                                                        \
        vdn::TwoClothoids g;                                                                                 \
        g.out = *out;                                                                                        \
        g.unknown = 0;                                                                                       \
        return sOrU(s, VDN_C1, VDN_C2, *mode, g, ar1, ar2, alen, abx, aby, adx, ady, nullptr, br1, br2,      \
                    blen, bbx, bby, bdx, bdy);                                                               \
    }
#define VDN_S3(name, s)                                                                                      \
    VD_NATIVE_API int name(VDN_CIRCLES, double* ratio, int* mode, VDN_DATA(a), VDN_DATA(b))                  \
    {                                                                                                        \
        vdn::TwoClothoids g;                                                                                 \
        if (!vdn::inScale(*ratio))                                                                           \
            return -1;                                                                                       \
        g.ratio = *ratio;                                                                                    \
        return sOrU(s, VDN_C1, VDN_C2, *mode, g, ar1, ar2, alen, abx, aby, adx, ady, nullptr, br1, br2,      \
                    blen, bbx, bby, bdx, bdy);                                                               \
    }
#define VDN_S4(name, s)                                                                                      \
    VD_NATIVE_API int name(double* c1x, double* c1y, double* c1r, double* in, double* tangent, double* c2x,  \
                           double* c2y, double* c2r, int* mode, VDN_DATA(a), double* q1x, double* q1y,       \
                           double* q2x, double* q2y, VDN_DATA(b))                                            \
    {                                                                                                        \
        vdn::TwoClothoids g;                                                                                 \
        g.in = *in;                                                                                          \
        g.tangent = *tangent;                                                                                \
        g.unknown = 1;                                                                                       \
        g.withTangent = true;                                                                                \
        double q[4] = {*q1x, *q1y, *q2x, *q2y};                                                              \
        const int code = sOrU(s, VDN_C1, VDN_C2, *mode, g, ar1, ar2, alen, abx, aby, adx, ady, q, br1, br2,  \
                              blen, bbx, bby, bdx, bdy);                                                     \
        *q1x = q[0];                                                                                         \
        *q1y = q[1];                                                                                         \
        *q2x = q[2];                                                                                         \
        *q2y = q[3];                                                                                         \
        return code;                                                                                         \
    }
#define VDN_S5(name, s)                                                                                      \
    VD_NATIVE_API int name(VDN_CIRCLES, double* tangent, double* out, int* mode, VDN_DATA(a), double* q1x,   \
                           double* q1y, double* q2x, double* q2y, VDN_DATA(b))                               \
    {                                                                                                        \
        vdn::TwoClothoids g;                                                                                 \
        g.out = *out;                                                                                        \
        g.tangent = *tangent;                                                                                \
        g.unknown = 0;                                                                                       \
        g.withTangent = true;                                                                                \
        double q[4] = {*q1x, *q1y, *q2x, *q2y};                                                              \
        const int code = sOrU(s, VDN_C1, VDN_C2, *mode, g, ar1, ar2, alen, abx, aby, adx, ady, q, br1, br2,  \
                              blen, bbx, bby, bdx, bdy);                                                     \
        *q1x = q[0];                                                                                         \
        *q1y = q[1];                                                                                         \
        *q2x = q[2];                                                                                         \
        *q2y = q[3];                                                                                         \
        return code;                                                                                         \
    }
#define VDN_S6(name, s)                                                                                      \
    VD_NATIVE_API int name(double* c1x, double* c1y, double* c1r, double* in, double* c2x, double* c2y,      \
                           double* c2r, double* out, int* mode, VDN_DATA(a), double* q1x, double* q1y,       \
                           double* q2x, double* q2y, VDN_DATA(b))                                            \
    {                                                                                                        \
        vdn::TwoClothoids g;                                                                                 \
        g.in = *in;                                                                                          \
        g.out = *out;                                                                                        \
        g.unknown = 2;                                                                                       \
        g.withTangent = true;                                                                                \
        double q[4] = {*q1x, *q1y, *q2x, *q2y};                                                              \
        const int code = sOrU(s, VDN_C1, VDN_C2, *mode, g, ar1, ar2, alen, abx, aby, adx, ady, q, br1, br2,  \
                              blen, bbx, bby, bdx, bdy);                                                     \
        *q1x = q[0];                                                                                         \
        *q1y = q[1];                                                                                         \
        *q2x = q[2];                                                                                         \
        *q2y = q[3];                                                                                         \
        return code;                                                                                         \
    }

    VDN_S1(VD_JCL_S1, true)
    VDN_S1(VD_JCL_U1, false)
    VDN_S2(VD_JCL_S2, true)
    VDN_S2(VD_JCL_U2, false)
    VDN_S3(VD_JCL_S3, true)
    VDN_S3(VD_JCL_U3, false)
    VDN_S4(VD_JCL_S4, true)
    VDN_S4(VD_JCL_U4, false)
    VDN_S5(VD_JCL_S5, true)
    VDN_S5(VD_JCL_U5, false)
    VDN_S6(VD_JCL_S6, true)
    VDN_S6(VD_JCL_U6, false)

#define VDN_SS(name, s)                                                                                      \
    VD_NATIVE_API int name(VDN_CIRCLES, double* r1, double* r2, double* r3, double* r4, double* r5,          \
                           int* mode, VDN_DATA(a), VDN_DATA(b), VDN_DATA(c), VDN_DATA(d), double* arc)       \
    {                                                                                                        \
        const double r[5] = {*r1, *r2, *r3, *r4, *r5};                                                       \
        Data7 w, x, y, z;                                                                                    \
        double rec[6] = {0, 0, 0, 0, 0, 0};                                                                  \
        const int code = vdn::fourClothoids(VDN_C1, VDN_C2, r, *mode, s, w.v, x.v, y.v, z.v, rec);           \
        if (code == 0)                                                                                       \
        {                                                                                                    \
            VDN_COPY(w, a);                                                                                  \
            VDN_COPY(x, b);                                                                                  \
            VDN_COPY(y, c);                                                                                  \
            VDN_COPY(z, d);                                                                                  \
            std::copy(rec, rec + 6, arc);                                                                    \
        }                                                                                                    \
        return code;                                                                                         \
    }

    VDN_SS(VD_JCL_SS1, true)
    VDN_SS(VD_JCL_UU1, false)

    // ---- External (circles apart) and internal (nested circles) transitions ----

    VDN_TWO_REALS(VD_JCL_A4, 4, Accept::Apart, false)
    VDN_TWO_REALS(VD_JCS_A4, 4, Accept::Apart, true)
    VDN_TWO_REALS(VD_JCL_E4, 4, Accept::Nested, false)
    VDN_TWO_REALS(VD_JCL_A5, 5, Accept::Apart, false)
    VDN_TWO_REALS(VD_JCS_A5, 5, Accept::Apart, true)
    VDN_TWO_REALS(VD_JCL_E5, 5, Accept::Nested, false)
    VDN_TWO_REALS(VD_JCL_A6, 6, Accept::Apart, false)
    VDN_TWO_REALS(VD_JCS_A6, 6, Accept::Apart, true)
    VDN_TWO_REALS(VD_JCL_E6, 6, Accept::Nested, false)
    VDN_TWO_REALS(VD_JCL_A7, 7, Accept::Apart, false)
    VDN_TWO_REALS(VD_JCS_A7, 7, Accept::Apart, true)
    VDN_TWO_REALS(VD_JCL_E7, 7, Accept::Nested, false)

    VDN_THREE_REALS(VD_JCL_A8, Accept::Apart, false)
    VDN_THREE_REALS(VD_JCS_A8, Accept::Apart, true)
    VDN_THREE_REALS(VD_JCL_E8, Accept::Nested, false)

    VDN_CLOTHOID_ARC(VD_JCL_A80, Accept::Apart, false)
    VDN_CLOTHOID_ARC(VD_JCS_A80, Accept::Apart, true)
    VDN_CLOTHOID_ARC(VD_JCL_E80, Accept::Nested, false)

    VDN_ARC_CLOTHOID(VD_JCL_A81, Accept::Apart, false)
    VDN_ARC_CLOTHOID(VD_JCS_A81, Accept::Apart, true)
    VDN_ARC_CLOTHOID(VD_JCL_E81, Accept::Nested, false)

} // extern "C"
