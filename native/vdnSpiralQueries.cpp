// Exported queries on one spiral block: length, reversal, points, tangents, radii, closest
// points, perpendicular feet, tangent points, intersections and the arc approximation.
#include "VdMathematicsNative.h"

#include "VdnClothoid.h"
#include "vdnRoots.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

using vdn::Root;
using vdn::VdnClothoid;
using vdn::Vec2;

// These parameter names form a contract with VDN_BLOCK_VALUES, which dereferences the same eight
// names. Rename or reorder in both macros together, since all eight are double and the compiler
// would not notice a swap.
#define VDN_BLOCK                                                                                            \
    double *r1, double *r2, double *len, double *bx, double *by, double *dx, double *dy, double *off
#define VDN_BLOCK_VALUES *r1, *r2, *len, *bx, *by, *dx, *dy, *off

namespace
{

// Caps the search in normalFeet, so a caller of VD_JCL_F16D needs room for 200 doubles in feet
// and, if it passes dists, 100 there.
constexpr int kFeetCapacity = 100;
// Caps the output of VD_JCL_F10 and VD_JCL_F14, which take no capacity argument: up to 3000
// doubles and 1000 flags for the first, 2000 doubles for the second.
constexpr int kRecordCapacity = 1000;
constexpr long kNewtonBudget = 100000;

// Distance tolerance (drawing units) for touching points and duplicate intersections.
constexpr double kTouchTolerance = 1e-9;

// The state of a prepared block (VD_JCL_F3PREP): any other value, 0 among them, is not prepared.
// A block from the straight without offset is marked apart: its points within the series range
// take the short path of VD_JCL_F3P.
constexpr int kPreparedState = 0x53505250;
constexpr int kPreparedSeriesState = 0x53535250;
// These conditions let the curve live in the raw storage of VdSpiralPrepared: a byte copy of the
// block stays a valid curve, and the storage can be reused or dropped without running a
// destructor. A member added to VdnClothoid that breaks one of them stops the build here.
static_assert(std::is_trivially_copyable_v<VdnClothoid> && std::is_trivially_destructible_v<VdnClothoid> &&
              sizeof(VdnClothoid) <= sizeof(VdSpiralPrepared::curve) &&
              alignof(VdnClothoid) <= alignof(double));

// Call this only after the state has been checked, as both users do. The reference points into the
// caller's block and lives no longer than that block does.
const VdnClothoid& preparedCurve(const VdSpiralPrepared* prepared)
{
    // The storage holds the curve F3PREP made (or a byte copy of it).
    return *std::launder(reinterpret_cast<const VdnClothoid*>(prepared->curve));
}

// VD_JCL_F3 for every block and distance its short path does not serve. It takes the values, so
// that the short path need not keep the eight pointers of the block for it.
[[gnu::noinline]] [[gnu::flatten]] int pointOfBlock(double r1, double r2, double len, double bx, double by, double dx,
                                                    double dy, double off, double u, double* px, double* py)
{
    // The block is checked before the distance, so a bad block reports its own code even when u is
    // not finite. On both failures px and py stay as they were.
    VdnClothoid c;
    const int code = c.setChecked(r1, r2, len, bx, by, dx, dy, off);
    if (code != 0)
        return code;
    if (!std::isfinite(u))
        return -1;
    const Vec2 p = c.pointAtDist(u);
    *px = p.x;
    *py = p.y;
    return 0;
}

// VD_JCL_F3P for every block and distance its short path does not serve.
[[gnu::noinline]] [[gnu::flatten]] int pointOfPrepared(const VdSpiralPrepared* prepared, double* d, double* px,
                                                       double* py)
{
    // Both prepared states are accepted, because a series block whose distance lies outside the
    // series range also ends up here. The state test comes first, so the stored curve is not read
    // in an unprepared block.
    if ((prepared->state != kPreparedState && prepared->state != kPreparedSeriesState) || !std::isfinite(*d))
        return -1;
    const Vec2 p = preparedCurve(prepared).pointAtDist(*d);
    *px = p.x;
    *py = p.y;
    return 0;
}

// Appends a crossing unless one within 1e-8 of it is already kept. Neighbouring chord pairs often
// converge to the same crossing, and this is what merges them. The comparison is by place, not by
// parameter, so a point the first curve passes twice is kept once, with the parameter found first.
void addUnique(std::vector<double>& params, std::vector<Vec2>& points, double s, Vec2 p)
{
    for (const Vec2& e : points)
    {
        if (vdn::norm(e - p) < 1e-8)
            return;
    }
    params.push_back(s);
    points.push_back(p);
}

// Sorts the found points by their base parameter.
void sortByParam(std::vector<double>& params, std::vector<Vec2>& points)
{
    // Sorting an index list instead of the values keeps the two vectors in step: params {7, 2}
    // gives the order {1, 0}, and both vectors are then rebuilt in that order.
    std::vector<std::size_t> order(params.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return params[a] < params[b]; });
    std::vector<double> p2;
    std::vector<Vec2> q2;
    for (std::size_t i : order)
    {
        p2.push_back(params[i]);
        q2.push_back(points[i]);
    }
    params.swap(p2);
    points.swap(q2);
}

// The feet of the perpendiculars from q (interior points where (P - q) . T = 0), at most as
// many as the feet buffers hold, the first ones along the curve: their base arc lengths. A
// spiral wound tightly round the point has thousands of feet; the search stops at the last one
// kept.
void normalFeet(const VdnClothoid& c, Vec2 q, std::vector<Root>& roots)
{
    // The value is (P - q) . T and the derivative follows from the product rule: P' . T is the
    // speed, and T' is the left normal times the base curvature. Both are taken per unit of base
    // arc length, the parameter of the search; mixing in distances along the offset curve would
    // mislead the root finder.
    auto g = [&](double s, double& v, double& dv)
    {
        const Vec2 r = c.pointAt(s) - q;
        const Vec2 t = c.tangentAt(s);
        v = vdn::dot(r, t);
        dv = c.speedAt(s) + vdn::dot(r, vdn::leftNormal(t)) * c.curvatureCcwBase(s);
    };
    vdn::findRoots(g, 0.0, c.baseLength(), c.sampleCount(), 0.0, roots, kFeetCapacity);
}

} // namespace

extern "C"
{

    // Like most queries here it returns 0 on success, and on a failed check returns the code of
    // setChecked before any output is written.
    int VD_JCL_F12(VDN_BLOCK, double* length)
    {
        VdnClothoid c;
        const int code = c.setChecked(VDN_BLOCK_VALUES);
        if (code != 0)
            return code;
        *length = c.length();
        return 0;
    }

    int VD_JCL_F1A(VDN_BLOCK, double* or1, double* or2, double* olen, double* obx, double* oby, double* odx,
                   double* ody, double* ooff)
    {
        VdnClothoid c;
        const int code = c.setChecked(VDN_BLOCK_VALUES);
        if (code != 0)
            return code;
        // The base spiral from its end back to its start: the sense of turning flips, the radii swap.
        VdnClothoid base;
        // The checks above covered the same values, so the plain set is enough. The offset is zero
        // because the outputs describe a block, whose start point and direction belong to the base
        // spiral; the offset is passed on separately.
        base.set(*r1, *r2, *len, *bx, *by, *dx, *dy, 0.0);
        const Vec2 e = base.pointAt(*len);
        const Vec2 t = base.tangentAt(*len);
        // An end beyond the double range (a long spiral far out) has no usable reversal.
        if (!vdn::finiteValues({e.x, e.y, t.x, t.y}))
            return -1;
        const double sense = c.sense();
        // Both magnitudes are read before the first output is written, so the swap still works if
        // or1 and or2 point at r1 and r2. With a sense of 1 and radii 200 and 100 the result is
        // -100 and -200.
        const double m1 = std::fabs(*r1);
        const double m2 = std::fabs(*r2);
        *or1 = -sense * m2;
        *or2 = -sense * m1;
        *olen = *len;
        *obx = e.x;
        *oby = e.y;
        *odx = -t.x;
        *ody = -t.y;
        *ooff = *off;
        return 0;
    }

    // Intersects the tangent lines at the two ends of the curve, offset included.
    int VD_JCL_F2A(VDN_BLOCK, double* px, double* py)
    {
        VdnClothoid c;
        const int code = c.setChecked(VDN_BLOCK_VALUES);
        if (code != 0)
            return code;
        const Vec2 p0 = c.pointAt(0.0);
        const Vec2 t0 = c.tangentAt(0.0);
        const Vec2 p1 = c.pointAt(c.baseLength());
        const Vec2 t1 = c.tangentAt(c.baseLength());
        const double den = vdn::cross(t0, t1);
        // The tangents are unit vectors, so den is the sine of the angle between them. Near zero
        // they are parallel and have no single intersection, which is reported as -2.
        if (std::fabs(den) < 1e-14)
            return -2;
        // Comes from requiring p0 + t * t0 - p1 to be parallel to t1. With p0 (0, 0), t0 (1, 0),
        // p1 (10, 5) and t1 (0, 1), den is 1 and t is 10, giving the point (10, 0).
        const double t = vdn::cross(p1 - p0, t1) / den;
        *px = p0.x + t * t0.x;
        *py = p0.y + t * t0.y;
        return 0;
    }

    int VD_JCL_F3(VDN_BLOCK, double* d, double* px, double* py)
    {
        Vec2 p;
        // p is valid only when this returns true. Otherwise the general path checks the block from
        // scratch and supplies the return code.
        if (VdnClothoid::pointFromStraight(VDN_BLOCK_VALUES, *d, p))
        {
            *px = p.x;
            *py = p.y;
            return 0;
        }
        return pointOfBlock(VDN_BLOCK_VALUES, *d, px, py);
    }

    int VD_JCL_F3PREP(VDN_BLOCK, VdSpiralPrepared* prepared)
    {
        VdnClothoid c;
        const int code = c.setChecked(VDN_BLOCK_VALUES);
        // The curve is stored even when the check failed; the state written next is what keeps it
        // from being used. Preparing a block again simply overwrites the old curve.
        new (prepared->curve) VdnClothoid(c);
        prepared->state = code != 0 ? 0 : c.seriesReady() ? kPreparedSeriesState : kPreparedState;
        return code;
    }

    int VD_JCL_F3P(VdSpiralPrepared* prepared, double* d, double* px, double* py)
    {
        // The short path: a block from the straight without offset, the distance within the
        // series range (a NaN or infinite distance is not).
        if (prepared->state == kPreparedSeriesState)
        {
            const VdnClothoid& c = preparedCurve(prepared);
            const double u = *d;
            // Comparing the square with the squared limit saves a root and covers negative
            // distances as well. The same x2 is handed on to the series, so it must be computed
            // from this u and this curve's scale.
            const double x2 = u * u * c.seriesScale();
            if (x2 <= vdn::kFresnelSeriesLimit * vdn::kFresnelSeriesLimit)
            {
                const Vec2 p = c.seriesPointAt(u, x2);
                *px = p.x;
                *py = p.y;
                return 0;
            }
        }
        return pointOfPrepared(prepared, d, px, py);
    }

    // The closest point is found as a base arc length, then distOf turns it into a distance along
    // the described curve. The two differ when there is an offset.
    int VD_JCL_F4(VDN_BLOCK, double* px, double* py, double* d)
    {
        VdnClothoid c;
        const int code = c.setChecked(VDN_BLOCK_VALUES);
        if (code != 0)
            return code;
        if (!std::isfinite(*px) || !std::isfinite(*py))
            return -1;
        *d = c.distOf(c.closestBase({*px, *py}));
        return 0;
    }

    int VD_JCL_F5(VDN_BLOCK, double* d, double* px, double* py, double* r)
    {
        VdnClothoid c;
        const int code = c.setChecked(VDN_BLOCK_VALUES);
        if (code != 0)
            return code;
        if (!std::isfinite(*d))
            return -1;
        // Point and radius are both evaluated at the base parameter, so the distance has to be
        // converted once before either call.
        const double s = c.baseOf(*d);
        const Vec2 p = c.pointAt(s);
        *px = p.x;
        *py = p.y;
        *r = c.radiusAt(s);
        return 0;
    }

    // Builds on VD_JCL_F5 for the checks, the point and the signed radius, then steps from the
    // point by that radius along the normal. When it returns -2 for a straight spot, px, py and r
    // are already filled and only the centre is left unset.
    int VD_JCL_F5A(VDN_BLOCK, double* d, double* px, double* py, double* r, double* cx, double* cy)
    {
        const int code = VD_JCL_F5(r1, r2, len, bx, by, dx, dy, off, d, px, py, r);
        if (code != 0)
            return code;
        if (std::fabs(*r) >= vdn::kInfiniteRadius)
            return -2;
        VdnClothoid c;
        c.set(VDN_BLOCK_VALUES);
        const Vec2 t = c.tangentAt(c.baseOf(*d));
        *cx = *px + *r * t.y; // the centre lies on the right for a clockwise (positive) radius
        *cy = *py - *r * t.x;
        return 0;
    }

    // Finds where the curve has a given radius by inverting the linear curvature law k(s) = a + b
    // * s. Only the size of r counts, since the sign is taken from the spiral.
    int VD_JCL_F13(VDN_BLOCK, double* r, double* d)
    {
        VdnClothoid c;
        const int code = c.setChecked(VDN_BLOCK_VALUES);
        if (code != 0)
            return code;
        // Written as a negated comparison so that NaN is rejected together with zero.
        if (!(std::fabs(*r) > 0.0))
            return -1;
        // The base radius of that described radius, with the spiral's sense.
        const double rOff = c.sense() * std::min(std::fabs(*r), vdn::kInfiniteRadius);
        // The offset shifts the radius of the described curve against the base. With a sense of 1,
        // a radius of 100 and an offset of 5, rBase is 105 and the counterclockwise curvature k is
        // -1/105.
        const double rBase = rOff + c.offset();
        const double k = std::fabs(rBase) >= vdn::kInfiniteRadius ? 0.0 : -1.0 / rBase;
        const double a = c.curvatureA();
        const double b = c.curvatureB();
        double s = 0.0;
        // With constant curvature the radius fits everywhere or nowhere. A match, to about twelve
        // digits, reports the start of the curve; anything else is -2.
        if (b == 0.0)
        {
            if (std::fabs(k - a) > 1e-12 * std::max(std::fabs(k), std::fabs(a)))
                return -2;
        }
        else
        {
            // With a = 0, b = -0.0001 and k = -0.005 this gives s = 50. Results outside the curve
            // by no more than the rounding tolerance are pulled onto the nearer end; beyond that
            // the radius does not occur and -2 is returned.
            s = (k - a) / b;
            const double tol = 1e-12 * c.baseLength();
            if (s < -tol || s > c.baseLength() + tol)
                return -2;
            s = std::clamp(s, 0.0, c.baseLength());
        }
        *d = c.distOf(s);
        return 0;
    }

    int VD_JCL_F6(VDN_BLOCK, double* d, double* px, double* py, double* angle, double* curvature, double* vx,
                  double* vy)
    {
        VdnClothoid c;
        const int code = c.setChecked(VDN_BLOCK_VALUES);
        if (code != 0)
            return code;
        if (!std::isfinite(*d) || !vdn::coordinateInScale(*d))
            return -1;
        const double s = c.baseOf(*d);
        const Vec2 p = c.pointAt(s);
        const Vec2 t = c.tangentAt(s);
        const double k = c.curvatureCcwBase(s);
        // The base curvature is a turn per unit of base length, so dividing by the speed gives the
        // turn per unit of the offset curve. The minus sign makes clockwise positive, matching the
        // radii.
        const double curvatureCw = -k / c.speedAt(s);
        // Far beyond the spiral the clothoid law leaves the double range.
        if (!vdn::finiteValues({p.x, p.y, t.x, t.y, curvatureCw}))
            return -1;
        *px = p.x;
        *py = p.y;
        *angle = std::atan2(t.y, t.x);
        *curvature = curvatureCw;
        *vx = t.x;
        *vy = t.y;
        return 0;
    }

    int VD_JCL_F7(VDN_BLOCK, double* px, double* py, double* rx, double* ry)
    {
        VdnClothoid c;
        const int code = c.setChecked(VDN_BLOCK_VALUES);
        if (code != 0)
            return code;
        if (!std::isfinite(*px) || !std::isfinite(*py))
            return -1;
        const Vec2 p = c.pointAt(c.closestBase({*px, *py}));
        *rx = p.x;
        *ry = p.y;
        return 0;
    }

    // Returns the number of feet, as VD_JCL_F16D does; a null dists is what skips the distances
    // there.
    int VD_JCL_F16(VDN_BLOCK, double* px, double* py, double* feet)
    {
        return VD_JCL_F16D(r1, r2, len, bx, by, dx, dy, off, px, py, feet, nullptr);
    }

    // dists may be null (F16 shares the search and wants only the feet).
    int VD_JCL_F16D(VDN_BLOCK, double* px, double* py, double* feet, double* dists)
    {
        VdnClothoid c;
        const int code = c.setChecked(VDN_BLOCK_VALUES);
        if (code != 0)
            return code;
        if (!std::isfinite(*px) || !std::isfinite(*py))
            return -1;
        // Zero is a valid result and means that no perpendicular foot lies on the curve. Unlike
        // VD_JCL_F7, no end point is substituted. Feet are stored as x, y pairs, with dists using
        // the same index.
        std::vector<Root> roots;
        normalFeet(c, {*px, *py}, roots);
        int n = 0;
        for (const Root& root : roots)
        {
            const Vec2 p = c.pointAt(root.t);
            feet[2 * n] = p.x;
            feet[2 * n + 1] = p.y;
            if (dists != nullptr)
                dists[n] = c.distOf(root.t);
            ++n;
        }
        return n;
    }

    int VD_JCL_F11(VDN_BLOCK, double* o_r1, double* o_r2, double* o_len, double* o_bx, double* o_by,
                   double* o_dx, double* o_dy, double* o_off, double* records, int* capacity)
    {
        VdnClothoid c1;
        VdnClothoid c2;
        // Whatever code either block fails with, the caller sees -1 here.
        if (c1.setChecked(VDN_BLOCK_VALUES) != 0 ||
            c2.setChecked(*o_r1, *o_r2, *o_len, *o_bx, *o_by, *o_dx, *o_dy, *o_off) != 0)
            return -1;
        if (*capacity < 0)
            return -1;
        // Polylines of both curves; every pair of crossing (or nearly crossing) chords seeds a
        // Newton iteration on P1(s) = P2(u).
        // At most 2000 chords each: the pairs are tested one by one.
        const int n1 = std::min(c1.sampleCount(), 2000);
        const int n2 = std::min(c2.sampleCount(), 2000);
        std::vector<Vec2> q1(n1 + 1);
        std::vector<Vec2> q2(n2 + 1);
        for (int i = 0; i <= n1; ++i)
            q1[i] = c1.pointAt(c1.baseLength() * i / n1);
        for (int j = 0; j <= n2; ++j)
            q2[j] = c2.pointAt(c2.baseLength() * j / n2);
        std::vector<double> params;
        std::vector<Vec2> points;
        // Curves that run along each other over many loops seed a Newton iteration at nearly
        // every chord pair; past this many Newton steps in all the search gives up (-4) instead
        // of running for minutes. A crossing takes a few steps from each of a few seeds.
        long steps = 0;
        for (int i = 0; i < n1; ++i)
        {
            const Vec2 a0 = q1[i];
            const Vec2 a1 = q1[i + 1];
            const double la = vdn::norm(a1 - a0);
            for (int j = 0; j < n2; ++j)
            {
                const Vec2 b0 = q2[j];
                const Vec2 b1 = q2[j + 1];
                const double lb = vdn::norm(b1 - b0);
                // The boxes are widened by a twentieth of both chord lengths, because the curve
                // bulges out of its chords. Chords of length 1 and 3 give a margin of 0.2. Without
                // it, crossings near the edge of a box would lose their seed.
                const double grow = 0.05 * (la + lb);
                if (std::max(a0.x, a1.x) + grow < std::min(b0.x, b1.x) ||
                    std::max(b0.x, b1.x) + grow < std::min(a0.x, a1.x) ||
                    std::max(a0.y, a1.y) + grow < std::min(b0.y, b1.y) ||
                    std::max(b0.y, b1.y) + grow < std::min(a0.y, a1.y))
                    continue;
                const Vec2 da = a1 - a0;
                const Vec2 db = b1 - b0;
                const double den = vdn::cross(da, db);
                // Parallel chords have no single crossing, so the iteration starts from the middle
                // of both.
                double alpha = 0.5;
                double beta = 0.5;
                if (std::fabs(den) > 1e-300)
                {
                    // alpha and beta are the positions of the crossing along the two chords, 0 at
                    // the start and 1 at the end. A quarter chord of overshoot is allowed, since
                    // the curves may cross just beyond where the chords do. The same crossing may
                    // then be seeded by several pairs, which addUnique sorts out.
                    alpha = vdn::cross(b0 - a0, db) / den;
                    beta = vdn::cross(b0 - a0, da) / den;
                    if (alpha < -0.25 || alpha > 1.25 || beta < -0.25 || beta > 1.25)
                        continue;
                }
                // Turns the chord position into a base arc length: with length 100, 10 chords, i =
                // 3 and alpha = 0.5 the seed is s = 35.
                double s = c1.baseLength() * (i + alpha) / n1;
                double u = c2.baseLength() * (j + beta) / n2;
                bool ok = false;
                for (int it = 0; it < 50; ++it)
                {
                    if (++steps > kNewtonBudget)
                        return -4;
                    const Vec2 f = c1.pointAt(s) - c2.pointAt(u);
                    // The residual limit grows with the distance from the origin, as the rounding
                    // of the coordinates does; a fixed limit could not be reached far out.
                    const double scale = 1.0 + vdn::norm(c1.pointAt(s));
                    if (vdn::norm(f) <= 1e-13 * scale)
                    {
                        ok = true;
                        break;
                    }
                    // The columns of the Jacobian of P1(s) - P2(u). The second carries the minus
                    // sign of the subtraction, and the speeds are needed because s and u are base
                    // arc lengths.
                    const Vec2 j1 = c1.speedAt(s) * c1.tangentAt(s);
                    const Vec2 j2 = -1.0 * (c2.speedAt(u) * c2.tangentAt(u));
                    const double det = vdn::cross(j1, j2);
                    // With nearly parallel tangents the linear system has no usable solution, so
                    // this seed is dropped and the next chord pair gets its turn.
                    if (std::fabs(det) < 1e-14)
                        break;
                    // Solve j1 ds + j2 du = -f.
                    const double ds = vdn::cross(-1.0 * f, j2) / det;
                    const double du = vdn::cross(j1, -1.0 * f) / det;
                    s += ds;
                    u += du;
                    // The steps have become too small to matter, so further iteration gains
                    // nothing. The point counts only if the curves really meet there to 1e-9.
                    if (std::fabs(ds) + std::fabs(du) < 1e-15 * (c1.baseLength() + c2.baseLength()))
                    {
                        ok = vdn::norm(c1.pointAt(s) - c2.pointAt(u)) <= 1e-9;
                        break;
                    }
                }
                if (!ok)
                    continue;
                const double t1 = 1e-9 * c1.baseLength();
                const double t2 = 1e-9 * c2.baseLength();
                // Newton may run past the ends, where the curves are still evaluated but do not
                // exist for the caller. A billionth of the length is tolerated for rounding, then
                // s is clamped so that the reported point lies on the first curve.
                if (s < -t1 || s > c1.baseLength() + t1 || u < -t2 || u > c2.baseLength() + t2)
                    continue;
                s = std::clamp(s, 0.0, c1.baseLength());
                addUnique(params, points, s, c1.pointAt(s));
            }
        }
        // Sorting comes before the cut to the capacity, so a short buffer receives the first
        // crossings along the first curve. The return value counts only the records written.
        sortByParam(params, points);
        const int n = std::min(static_cast<int>(params.size()), *capacity);
        for (int k = 0; k < n; ++k)
        {
            records[3 * k] = points[k].x;
            records[3 * k + 1] = points[k].y;
            records[3 * k + 2] = c1.distOf(params[k]);
        }
        return n;
    }

    // Intersects the curve with the full circle and then flags which points lie on the arc running
    // counterclockwise from (sx, sy) to (ex, ey). Points off the arc are still returned, with
    // onArc 0.
    int VD_JCL_F10(VDN_BLOCK, double* cx, double* cy, double* r, double* sx, double* sy, double* ex,
                   double* ey, double* records, int* onArc)
    {
        VdnClothoid c;
        const int code = c.setChecked(VDN_BLOCK_VALUES);
        if (code != 0)
            return code;
        if (!std::isfinite(*cx) || !std::isfinite(*cy) || !std::isfinite(*r) || !(*r > 0.0))
            return -1;
        const Vec2 centre{*cx, *cy};
        // The signed distance from the circle: negative inside, positive outside. At the centre
        // itself the distance has no derivative, and zero stands in to avoid dividing by zero.
        auto g = [&](double s, double& v, double& dv)
        {
            const Vec2 d = c.pointAt(s) - centre;
            const double n = vdn::norm(d);
            v = n - *r;
            dv = n > 0.0 ? c.speedAt(s) * vdn::dot(d, c.tangentAt(s)) / n : 0.0;
        };
        std::vector<Root> roots;
        vdn::findRoots(g, 0.0, c.baseLength(), c.sampleCount(), kTouchTolerance, roots);
        const double twoPi = 2.0 * vdn::kPi;
        const double as = std::atan2(*sy - *cy, *sx - *cx);
        const double ae = std::atan2(*ey - *cy, *ex - *cx);
        // Equal start and end points mean the whole circle; their sweep would come out as 0 and
        // exclude nearly everything.
        const bool whole = (*sx == *ex && *sy == *ey);
        // Adding two full turns keeps the argument of fmod positive, so the result lies in [0, 2
        // pi). In degrees, an arc from 350 to 10 gives 10 - 350 + 720 = 380, a sweep of 20.
        double sweep = std::fmod(ae - as + 2.0 * twoPi, twoPi);
        int n = 0;
        for (const Root& root : roots)
        {
            if (n == kRecordCapacity)
                break;
            const Vec2 p = c.pointAt(root.t);
            const double ap = std::atan2(p.y - *cy, p.x - *cx);
            // The angle from the arc's start to the point, measured like the sweep. For the arc
            // from 350 to 10 degrees, a point at 0 gets 10 and is on it, one at 40 gets 50 and is
            // not. A point a rounding error before the start lands near a full turn, hence the
            // second test below.
            const double pos = std::fmod(ap - as + 2.0 * twoPi, twoPi);
            const double tol = 1e-12;
            records[3 * n] = p.x;
            records[3 * n + 1] = p.y;
            records[3 * n + 2] = c.distOf(root.t);
            onArc[n] = (whole || pos <= sweep + tol || pos >= twoPi - tol) ? 1 : 0;
            ++n;
        }
        return n;
    }

    // Intersects the curve with the unbounded line through two points; each flag tells whether the
    // point lies on the segment between them. Returns 0 for none, 1 for one crossing, 2 for one
    // touching point, 3 for two points and 4 for more, of which the first two are written. Outputs
    // without a point stay untouched.
    int VD_JCL_F9(VDN_BLOCK, double* sx, double* sy, double* ex, double* ey, double* p1x, double* p1y,
                  int* flag1, double* p2x, double* p2y, int* flag2)
    {
        VdnClothoid c;
        const int code = c.setChecked(VDN_BLOCK_VALUES);
        if (code != 0)
            return code;
        const Vec2 a{*sx, *sy};
        const Vec2 b{*ex, *ey};
        const double l = vdn::norm(b - a);
        if (!std::isfinite(l) || !(l > 0.0))
            return -1;
        const Vec2 dir = (1.0 / l) * (b - a);
        const Vec2 nrm = vdn::leftNormal(dir);
        // The signed distance from the line, positive on its left. It changes sign at a crossing
        // but not at a touching point, which is why the search is given a touch tolerance.
        auto g = [&](double s, double& v, double& dv)
        {
            v = vdn::dot(nrm, c.pointAt(s) - a);
            dv = c.speedAt(s) * vdn::dot(nrm, c.tangentAt(s));
        };
        std::vector<Root> roots;
        vdn::findRoots(g, 0.0, c.baseLength(), c.sampleCount(), kTouchTolerance, roots);
        auto put = [&](const Root& root, double* x, double* y, int* flag)
        {
            const Vec2 p = c.pointAt(root.t);
            // Position on the segment as a fraction, 0 at a and 1 at b, so the tolerance below is
            // relative to the segment's length.
            const double t = vdn::dot(p - a, dir) / l;
            *x = p.x;
            *y = p.y;
            *flag = (t >= -1e-12 && t <= 1.0 + 1e-12) ? 1 : 0;
        };
        if (roots.empty())
            return 0;
        put(roots[0], p1x, p1y, flag1);
        if (roots.size() == 1)
            return roots[0].touching ? 2 : 1;
        put(roots[1], p2x, p2y, flag2);
        return roots.size() == 2 ? 3 : 4;
    }

    // Splits the curve into steps and writes one x, y, radius record per point, the radius being
    // that of the arc to the next point. The points are chained, each arc starting exactly where
    // the last one ended.
    int VD_JCL_F0A(VDN_BLOCK, double* step, double* records, int* count, int* capacity)
    {
        VdnClothoid c;
        const int code = c.setChecked(VDN_BLOCK_VALUES);
        if (code != 0)
            return code;
        if (!std::isfinite(*step) || !(*step > 0.0) || *capacity < 0)
            return -1;
        const double length = c.length();
        // At least one interval: a step longer than the curve still gives both ends.
        const double intervals = std::max(1.0, std::ceil(length / *step - 1e-9));
        // Compared as doubles before the cast, because a tiny step can give a count that does not
        // fit an int. There is one more record than intervals.
        if (!(intervals + 1.0 <= *capacity))
        {
            *count = *capacity;
            return -5;
        }
        const int n = static_cast<int>(intervals);
        auto at = [&](double u) { return c.pointAtDist(u); };
        Vec2 prev = at(0.0);
        for (int i = 0; i < n; ++i)
        {
            const double u0 = *step * i;
            // The last interval ends exactly at the curve's length and not at a multiple of the
            // step, so it may be shorter than the others.
            const double u1 = (i + 1 == n) ? length : *step * (i + 1);
            const Vec2 next = at(u1);
            const Vec2 mid = at(0.5 * (u0 + u1));
            // Signed radius of the circle through the three points; clockwise positive.
            const Vec2 v1 = mid - prev;
            const Vec2 v2 = next - mid;
            const double cr = vdn::cross(v1, v2);
            const double chord = vdn::norm(next - prev);
            double z = vdn::kInfiniteRadius;
            if (std::fabs(cr) > 1e-15 * vdn::norm(v1) * vdn::norm(v2))
            {
                // The circumradius is the product of the three sides over four times the
                // triangle's area, and cr is twice that area with a sign. For (0, 0), (1, 1), (2,
                // 0), cr is -2, the short sides multiply to 2 and the chord is 2, so z = 1, a
                // clockwise arc.
                z = -vdn::norm(v1) * vdn::norm(v2) * chord / (2.0 * cr);
                if (std::fabs(z) > vdn::kInfiniteRadius)
                    z = std::copysign(vdn::kInfiniteRadius, z);
            }
            else if (c.sense() < 0)
            {
                // A straight piece keeps the sign of the spiral's sense, so the records do not
                // change sense where the curve flattens.
                z = -vdn::kInfiniteRadius;
            }
            records[3 * i] = prev.x;
            records[3 * i + 1] = prev.y;
            records[3 * i + 2] = z;
            prev = next;
        }
        // The closing record holds the end point; no arc follows it, so its radius is 0.
        records[3 * n] = prev.x;
        records[3 * n + 1] = prev.y;
        records[3 * n + 2] = 0.0;
        *count = n + 1;
        return 0;
    }

    int VD_JCL_F14(VDN_BLOCK, double* px, double* py, double* points)
    {
        VdnClothoid c;
        const int code = c.setChecked(VDN_BLOCK_VALUES);
        if (code != 0)
            return code;
        if (!std::isfinite(*px) || !std::isfinite(*py))
            return -1;
        const Vec2 q{*px, *py};
        // Zero where q lies on the tangent line at s, since the cross product of t and w then
        // vanishes. The derivative has a single term: the movement of the point is along t and
        // drops out of the product, leaving only the turning of the tangent.
        auto g = [&](double s, double& v, double& dv)
        {
            const Vec2 t = c.tangentAt(s);
            const Vec2 w = q - c.pointAt(s);
            v = vdn::cross(t, w);
            dv = c.curvatureCcwBase(s) * vdn::cross(vdn::leftNormal(t), w);
        };
        std::vector<Root> roots;
        vdn::findRoots(g, 0.0, c.baseLength(), c.sampleCount(), 0.0, roots);
        int n = 0;
        for (const Root& root : roots)
        {
            if (n == kRecordCapacity)
                break;
            const Vec2 p = c.pointAt(root.t);
            points[2 * n] = p.x;
            points[2 * n + 1] = p.y;
            ++n;
        }
        return n;
    }

    // Runs only the block check, giving the code the other queries would test before using the
    // block.
    int VD_JCL_F15(VDN_BLOCK)
    {
        VdnClothoid c;
        return c.setChecked(VDN_BLOCK_VALUES);
    }

} // extern "C"
