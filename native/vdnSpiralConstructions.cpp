// Exported constructions of a spiral from points and radii, and its full and reconstructed
// forms. Solutions are computed in a canonical frame: start at the origin along +X, turning
// counter-clockwise; the sense of the real spiral mirrors it.
#include "VdMathematicsNative.h"

#include "VdnClothoid.h"
#include "vdnRoots.h"

#include <algorithm>
#include <vector>

using vdn::VdnClothoid;
using vdn::Vec2;

// Seven pointer parameters sharing a name prefix, so VDN_DATA(o) declares or1, or2, olen, obx,
// oby, odx, ody and VDN_DATA(i) the same set as inputs. The order is start radius, end radius,
// length, base point, start direction, and it has to match the argument lists written out at the
// calls.
#define VDN_DATA(p)                                                                                          \
    double *p##r1, double *p##r2, double *p##len, double *p##bx, double *p##by, double *p##dx, double *p##dy

namespace
{

// Written as the radius of an end with zero curvature, with the sign of the sense, so a straight
// end still tells which way the spiral turns.
constexpr double kInf = vdn::kInfiniteRadius;
constexpr double kQuarterTurn = vdn::kPi / 2.0;

void writeData(double r1, double r2, double len, Vec2 base, Vec2 dir, VDN_DATA(o))
{
    *or1 = r1;
    *or2 = r2;
    *olen = len;
    *obx = base.x;
    *oby = base.y;
    *odx = dir.x;
    *ody = dir.y;
}

// Chord of the clothoid from zero curvature with spiral angle tau, per unit length, and its
// angle from the start direction.
Vec2 unitChord(double tau)
{
    // Length 1, curvature rate 2 tau.
    return VdnClothoid::integralOf(0.0, 2.0 * tau, 1.0);
}

// The spiral angle beyond which the chord angle of a clothoid from zero curvature stops growing.
double chordAngleLimit()
{
    // Computed on the first call and kept, since the value depends on no input.
    static const double limit = []
    {
        // Root of the cross product of chord and tangent: the chord turns back after it.
        auto f = [](double tau)
        {
            const Vec2 e = unitChord(tau);
            return vdn::cross(e, vdn::unitAt(tau));
        };
        double lo = 0.5;
        double hi = 4.0;
        for (int it = 0; it < 200; ++it)
        {
            const double mid = 0.5 * (lo + hi);
            if ((f(mid) > 0.0) == (f(lo) > 0.0))
                lo = mid;
            else
                hi = mid;
        }
        return 0.5 * (lo + hi);
    }();
    return limit;
}

// Spiral that leaves s along d with zero curvature and passes through t. The shape depends only on
// the angle between d and the chord, so the spiral angle is solved first on a unit-length clothoid
// and the result is then scaled to the real chord. Returns -1 for an unusable direction and -2
// when the point cannot be reached.
int spiralByPoint(Vec2 s, Vec2 d, Vec2 t, VDN_DATA(o))
{
    const double dn = vdn::norm(d);
    if (!(dn > 0.0) || !std::isfinite(dn))
        return -1;
    const Vec2 u = (1.0 / dn) * d;
    const Vec2 w = t - s;
    const double along = vdn::dot(w, u);
    const double across = vdn::cross(u, w); // left positive
    const double chord = vdn::norm(w);
    // A point on the tangent line would need an infinite end radius, and a point level with or
    // behind the start is refused. The negated comparison also catches NaN.
    if (!(along > 0.0) || across == 0.0 || !std::isfinite(chord))
        return -2;
    const double sense = across < 0.0 ? 1.0 : -1.0; // to the right = clockwise
    const double phi = std::atan2(std::fabs(across), along);
    const double tauMax = chordAngleLimit();
    auto g = [&](double tau, double& v, double& dv)
    {
        const Vec2 e = unitChord(tau);
        v = std::atan2(e.y, e.x) - phi;
        dv = 0.0;
    };
    double vmax = 0.0;
    double dummy = 0.0;
    g(tauMax, vmax, dummy);
    // If even the chord at tauMax has a smaller angle than phi, the bracket holds no solution.
    if (vmax < 0.0)
        return -2;
    double vlo = 0.0;
    g(1e-300, vlo, dummy);
    // At tau 0 the chord lies along the start direction, so the function value at the lower end is
    // exactly -phi. For small angles tau is about 3 phi: phi 0.1 gives tau near 0.3.
    const double tau = vdn::solveBracketed(g, 0.0, tauMax, -phi);
    const Vec2 e = unitChord(tau);
    const double len = chord / vdn::norm(e);
    // The unit clothoid ends with curvature 2 tau, so the scaled radius is len / (2 tau). With tau
    // 0.3 and a chord of 100, len is about 100.4 and the radius about 167.
    const double radius = len / (2.0 * tau);
    writeData(sense * kInf, sense * radius, len, s, u, or1, or2, olen, obx, oby, odx, ody);
    return 0;
}

// Spiral from p1 along d with start radius r, ending at p2. Length and curvature rate are the two
// unknowns, found by a damped Newton iteration on the two coordinates of the end point. With fixed
// set, a turning above a quarter turn gives -3.
int spiralByPointRadius(Vec2 p1, Vec2 p2, Vec2 d, double r, bool fixed, VDN_DATA(o))
{
    if (!std::isfinite(r) || r == 0.0)
        return -1;
    const double dn = vdn::norm(d);
    if (!(dn > 0.0) || !std::isfinite(dn))
        return -1;
    const Vec2 u = (1.0 / dn) * d;
    // A straight start has no curvature to match, so the one-unknown solution applies. The sign of
    // r is not used here; the side on which p2 lies decides the sense.
    if (std::fabs(r) >= kInf)
    {
        const int code = spiralByPoint(p1, u, p2, or1, or2, olen, obx, oby, odx, ody);
        // Starting from zero curvature, the turning is the length over twice the end radius.
        if (code == 0 && fixed && *olen / (2.0 * std::fabs(*or2)) > kQuarterTurn + 1e-12)
            return -3;
        return code;
    }
    const double sense = r > 0.0 ? 1.0 : -1.0;
    const double k0 = 1.0 / std::fabs(r);
    // Target in the canonical frame (turning to +Y).
    const Vec2 w = p2 - p1;
    // Mirrors a clockwise spiral to the counter-clockwise frame: with u along +X, w = (10, -2) and
    // positive r, the target becomes (10, 2).
    const Vec2 target{vdn::dot(w, u), -sense * vdn::cross(u, w)};
    const double chord = vdn::norm(target);
    if (!(chord > 0.0))
        return -2;
    // Start from the circle of the start radius through the point where possible, else from
    // the chord with the curvature rate that gives its angle.
    const double phi = std::atan2(target.y, target.x);
    double len = chord;
    // For small angles the chord angle is k0 L / 2 + c L² / 6; solving for c with L set to the
    // chord gives the first guess. Radius 100, chord 50 and phi 0.3 give c = 6 * (0.3 - 0.25) /
    // 2500 = 0.00012.
    double c = 6.0 * (phi - 0.5 * k0 * chord) / (chord * chord);
    auto residual = [&](double l, double cc) { return VdnClothoid::integralOf(k0, cc, l) - target; };
    Vec2 f = residual(len, c);
    bool converged = false;
    for (int it = 0; it < 100; ++it)
    {
        const double fn = vdn::norm(f);
        if (fn <= 1e-12 * std::max(1.0, chord))
        {
            converged = true;
            break;
        }
        // Columns of the Jacobian: lengthening the curve moves its end along the end tangent,
        // while changing c turns each element by s² / 2, which yields the second moment rotated by
        // a quarter turn.
        const Vec2 jl = vdn::unitAt(k0 * len + 0.5 * c * len * len);
        const Vec2 m2 = VdnClothoid::secondMomentOf(k0, c, len);
        const Vec2 jc{-0.5 * m2.y, 0.5 * m2.x}; // i/2 * moment
        const double det = vdn::cross(jl, jc);
        // Without a usable determinant there is no Newton direction; the loop ends unconverged and
        // the result is -4.
        if (!(std::fabs(det) > 0.0))
            break;
        const double dl = vdn::cross(-1.0 * f, jc) / det;
        const double dc = vdn::cross(jl, -1.0 * f) / det;
        double step = 1.0;
        bool improved = false;
        // Halves the step until the length stays positive and the residual shrinks, so an
        // overshooting Newton step cannot move the iterate further from the target.
        for (int k = 0; k < 40; ++k)
        {
            const double l2 = len + step * dl;
            const double c2 = c + step * dc;
            if (l2 > 0.0)
            {
                const Vec2 f2 = residual(l2, c2);
                if (vdn::norm(f2) < fn)
                {
                    len = l2;
                    c = c2;
                    f = f2;
                    improved = true;
                    break;
                }
            }
            step *= 0.5;
        }
        if (!improved)
            break;
    }
    if (!converged)
        return -4;
    const double kEnd = k0 + c * len;
    // A negative end curvature means the curve has passed through zero curvature and bends the
    // other way, which one sense cannot describe. Values within rounding of zero pass and become a
    // straight end below.
    if (kEnd < -1e-12 * std::max(1.0, k0))
        return -2;
    const double turning = k0 * len + 0.5 * c * len * len;
    if (fixed && turning > kQuarterTurn + 1e-12)
        return -3;
    // The comparison avoids dividing by a zero or slightly negative curvature and caps the radius
    // at kInf.
    const double r2 = kEnd * kInf < 1.0 ? kInf : 1.0 / kEnd;
    writeData(sense * std::fabs(r), sense * r2, len, p1, u, or1, or2, olen, obx, oby, odx, ody);
    return 0;
}

// Spiral between two points with both end radii given; length and start direction are unknown. The
// chord length does not depend on the direction, so it fixes the length first, and the curve is
// then rotated to fit p2. Sense 1 is clockwise, 2 counter-clockwise. Signs of the given radii do
// not affect the sense, and a positive value selects among several fitting lengths.
int spiralByStartEndPoint(double r1, Vec2 p1, double r2, Vec2 p2, int sense, double value, bool fixed,
                          double* chordOut, double* turningOut, double* aOut, double* h1, double* h2,
                          VDN_DATA(o))
{
    if (!std::isfinite(value) || (sense != 1 && sense != 2) || !vdn::radiusInScale(r1) ||
        !vdn::radiusInScale(r2) || !vdn::coordinateInScale(value))
        return -1;
    const double chord = vdn::norm(p2 - p1);
    if (!vdn::inScale(chord) || !vdn::coordinateInScale(p1.x) || !vdn::coordinateInScale(p1.y))
        return -1;
    const double k1 = vdn::curvatureOf(r1);
    const double k2 = vdn::curvatureOf(r2);
    const double sigma = sense == 1 ? 1.0 : -1.0;
    std::vector<double> lengths;
    // Two straight ends give a line, whose length is the chord. This also keeps the division for
    // lMax away from zero.
    if (k1 + k2 == 0.0)
    {
        lengths.push_back(chord);
    }
    else
    {
        // Chord length as a function of the length, over turnings up to a full turn.
        const double lMax = 4.0 * vdn::kPi / (k1 + k2);
        auto g = [&](double l, double& v, double& dv)
        {
            v = vdn::norm(VdnClothoid::integralOf(k1, (k2 - k1) / l, l)) - chord;
            dv = 0.0;
        };
        // Several lengths can give the same chord, so the range is scanned in 400 steps, each 0.9
        // degrees of turning, and every sign change is refined. With both radii 100 and a chord of
        // 100, the lengths are about 104.7 and 523.6.
        const int n = 400;
        // Not zero, because the curvature rate divides by the length.
        double l0 = lMax * 1e-9;
        double v0 = 0.0;
        double dummy = 0.0;
        g(l0, v0, dummy);
        for (int i = 1; i <= n; ++i)
        {
            const double l1 = lMax * i / n;
            double v1 = 0.0;
            g(l1, v1, dummy);
            // An exact hit is stored here, and the v0 test below keeps the next interval from
            // counting it again.
            if (v1 == 0.0)
                lengths.push_back(l1);
            else if ((v0 < 0.0) != (v1 < 0.0) && v0 != 0.0)
                lengths.push_back(vdn::solveBracketed(g, l0, l1, v0));
            l0 = l1;
            v0 = v1;
        }
    }
    if (lengths.empty())
        return -2;
    // Lengths were collected in ascending order, so the shortest is the default. In the example
    // above, value 500 selects 523.6; a tie keeps the shorter one.
    double len = lengths.front();
    if (value > 0.0)
    {
        for (double l : lengths)
        {
            if (std::fabs(l - value) < std::fabs(len - value))
                len = l;
        }
    }
    const double c = (k2 - k1) / len;
    const Vec2 e = VdnClothoid::integralOf(k1, c, len);
    const double beta = std::atan2(e.y, e.x); // chord angle, counter-clockwise in the canonical frame
    const Vec2 w = p2 - p1;
    // A clockwise spiral bends right of its start direction, so the start heading lies beta to the
    // left of the chord; the opposite sense mirrors this.
    const double heading = std::atan2(w.y, w.x) + sigma * beta;
    const double turning = 0.5 * (k1 + k2) * len;
    if (fixed && turning > kQuarterTurn + 1e-12)
        return -3;
    *chordOut = chord;
    *turningOut = turning;
    *aOut = k1 == k2 ? kInf : std::sqrt(len / std::fabs(k2 - k1));
    *h1 = heading;
    *h2 = heading - sigma * turning;
    // Outputs are stored only after the last check, so an error return leaves them unchanged.
    writeData(sigma * std::min(std::fabs(r1), kInf), sigma * std::min(std::fabs(r2), kInf), len, p1,
              vdn::unitAt(heading), or1, or2, olen, obx, oby, odx, ody);
    return 0;
}

} // namespace

// Arguments are passed by pointer and dereferenced directly, so none may be null. Zero means
// success.
extern "C"
{

    int VD_JCL_R12(double* sx, double* sy, double* dx, double* dy, double* tx, double* ty, VDN_DATA(o))
    {
        if (!std::isfinite(*sx) || !std::isfinite(*sy) || !std::isfinite(*tx) || !std::isfinite(*ty))
            return -1;
        return spiralByPoint({*sx, *sy}, {*dx, *dy}, {*tx, *ty}, or1, or2, olen, obx, oby, odx, ody);
    }

    int VD_JCL_A9(double* r1, double* p1x, double* p1y, double* r2, double* p2x, double* p2y, int* sense,
                  double* value, double* chord, double* turning, double* a, double* heading1,
                  double* heading2, VDN_DATA(o))
    {
        return spiralByStartEndPoint(*r1, {*p1x, *p1y}, *r2, {*p2x, *p2y}, *sense, *value, false, chord,
                                     turning, a, heading1, heading2, or1, or2, olen, obx, oby, odx, ody);
    }

    // Same construction as VD_JCL_A9, but a turning above a quarter turn is refused with -3.
    int VD_JCS_A9(double* r1, double* p1x, double* p1y, double* r2, double* p2x, double* p2y, int* sense,
                  double* value, double* chord, double* turning, double* a, double* heading1,
                  double* heading2, VDN_DATA(o))
    {
        return spiralByStartEndPoint(*r1, {*p1x, *p1y}, *r2, {*p2x, *p2y}, *sense, *value, true, chord,
                                     turning, a, heading1, heading2, or1, or2, olen, obx, oby, odx, ody);
    }

    int VD_JCL_A11(double* p1x, double* p1y, double* p2x, double* p2y, double* dx, double* dy, double* r,
                   VDN_DATA(o))
    {
        return spiralByPointRadius({*p1x, *p1y}, {*p2x, *p2y}, {*dx, *dy}, *r, false, or1, or2, olen, obx,
                                   oby, odx, ody);
    }

    // Differs from VD_JCL_A11 only in refusing more than a quarter turn.
    int VD_JCS_A11(double* p1x, double* p1y, double* p2x, double* p2y, double* dx, double* dy, double* r,
                   VDN_DATA(o))
    {
        return spiralByPointRadius({*p1x, *p1y}, {*p2x, *p2y}, {*dx, *dy}, *r, true, or1, or2, olen, obx, oby,
                                   odx, ody);
    }

    // Arc lengths from the point of zero curvature to the sharper end (a) and the flatter end (b),
    // whichever way the spiral runs. Radii 200 and 100 over length 50 give rate 0.0001, a = 100
    // and b = 50; the difference is the given length.
    int VD_JCL_F49(VDN_DATA(i), double* a, double* b)
    {
        VdnClothoid c;
        const int code = c.set(*ir1, *ir2, *ilen, *ibx, *iby, *idx, *idy, 0.0);
        if (code != 0)
            return code;
        const double k1 = vdn::curvatureOf(*ir1);
        const double k2 = vdn::curvatureOf(*ir2);
        const double rate = std::fabs(k2 - k1) / *ilen;
        // Equal curvatures describe an arc or a line, which has no single point of zero curvature
        // to measure from.
        if (rate == 0.0)
            return -2;
        *a = std::max(k1, k2) / rate;
        *b = std::min(k1, k2) / rate;
        return 0;
    }

    // Extends a partial spiral back to zero curvature and returns it as running from there to its
    // sharper end.
    int VD_JCL_F50(VDN_DATA(i), VDN_DATA(o))
    {
        VdnClothoid c;
        const int code = c.set(*ir1, *ir2, *ilen, *ibx, *iby, *idx, *idy, 0.0);
        if (code != 0)
            return code;
        const double k1 = vdn::curvatureOf(*ir1);
        const double k2 = vdn::curvatureOf(*ir2);
        const double rate = std::fabs(k2 - k1) / *ilen;
        if (rate == 0.0)
            return -2;
        const double sense = c.sense();
        if (k2 > k1)
        {
            // Curvature grows, so the zero point lies at or before the start and s0 is not
            // positive. Radii 200 to 100 over 50 give s0 = -50 and a full length of 100.
            const double s0 = -k1 / rate;
            writeData(sense * kInf, sense / k2, *ilen - s0, c.pointAt(s0), c.tangentAt(s0), or1, or2, olen,
                      obx, oby, odx, ody);
        }
        else
        {
            // Curvature falls, so the zero point lies at or beyond the end. The result runs
            // backwards from it to the original start, which reverses the tangent and flips the
            // sense. Radii 100 to 200 over 50 give s0 = 100, also the full length.
            const double s0 = k1 / rate;
            writeData(-sense * kInf, -sense / k1, s0, c.pointAt(s0), -1.0 * c.tangentAt(s0), or1, or2, olen,
                      obx, oby, odx, ody);
        }
        return 0;
    }

    // Keeps the base point, start direction, start radius and curvature rate, and moves the end to
    // the new length. Radii 200 to 100 over 50, taken to length 100, end with curvature 0.015, a
    // radius of about 66.7.
    int VD_JCL_F48(VDN_DATA(i), double* length, VDN_DATA(o), double* endCurvature)
    {
        VdnClothoid c;
        const int code = c.set(*ir1, *ir2, *ilen, *ibx, *iby, *idx, *idy, 0.0);
        if (code != 0)
            return code;
        if (!vdn::inScale(*length))
            return -1;
        const double sense = c.sense();
        const double kEnd = -sense * c.curvatureCcwBase(*length); // magnitude along the sense
        if (!std::isfinite(kEnd))
            return -1;
        // The tolerance scales with the two terms whose sum is the end curvature, as they may
        // nearly cancel. Anything more negative means the bend has reversed.
        if (kEnd < -1e-15 * (std::fabs(c.curvatureA()) + std::fabs(c.curvatureB() * *length)))
            return -2;
        const double r2 = kEnd * kInf < 1.0 ? kInf : 1.0 / kEnd;
        writeData(*ir1, sense * r2, *length, c.basePoint(), vdn::unitAt(c.startHeading()), or1, or2, olen,
                  obx, oby, odx, ody);
        *endCurvature = sense * std::max(kEnd, 0.0);
        return 0;
    }

} // extern "C"
