// Service computations of the transition families: the shift of a clothoid between two
// circles and the length for a given shift, the clothoid from a tangent by its parameter, the
// distance of the centres of S and U transitions and the clothoid from a start point and a
// shift. The service routines without defined inputs are in vdnUndefinedRoutines.cpp.
#include "VdMathematicsNative.h"

#include "VdnClothoid.h"
#include "vdnEggShift.h"
#include "vdnRoots.h"

#include <cmath>

namespace
{
using vdn::kPi;
using vdn::Vec2;

// Scan intervals of the length search; the shift grows with the length, a scan guards the
// ends of the range where it may not.
const int kScanIntervals = 256;

bool positiveRadius(double r)
{
    return vdn::finite(r) && r > 0.0;
}

// Counter-clockwise centre of the circle of radius r touching the straight end of a clothoid
// from zero curvature to 1/r over the length, in the clothoid's frame (start at the origin
// along +X). A length of 0 gives the centre (0, r).
Vec2 transitionCentre(double r, double length)
{
    Vec2 end;
    double heading = 0.0;
    Vec2 centre;
    if (length == 0.0)
        return {0.0, r};
    vdn::eggEnd(0.0, 1.0 / r, length, end, heading, centre);
    return centre;
}

int centreDistance(double* a, double* b, double* c, double* d, double* e, double* result, bool sShape)
{
    const double r1 = *a;
    const double l1 = *b;
    const double r2 = *c;
    const double l2 = *d;
    const double straight = *e;
    if (!positiveRadius(r1) || !positiveRadius(r2) || !vdn::finite(l1) || !vdn::finite(l2) ||
        !vdn::finite(straight) || l1 < 0.0 || l2 < 0.0 || straight < 0.0 || r1 >= vdn::kInfiniteRadius ||
        r2 >= vdn::kInfiniteRadius)
        return -1;
    // The straight runs from the origin to (straight, 0); the second clothoid leaves its end
    // turning left, the first one arrives at the origin: its centre is the mirror image of a
    // clothoid leaving the origin backwards, below the line for an S and above it for a U.
    const Vec2 q2 = transitionCentre(r2, l2);
    const Vec2 c2 = {straight + q2.x, q2.y};
    const Vec2 q1 = transitionCentre(r1, l1);
    const Vec2 c1 = sShape ? Vec2{-q1.x, -q1.y} : Vec2{-q1.x, q1.y};
    *result = vdn::norm(c2 - c1);
    return 0;
}

int startPointShift(double* p1x, double* p1y, double* v1, double* p2x, double* p2y, int* sense, double* v2,
                    double* v3, double* outx, double* outy, double* or1, double* or2, double* olen,
                    double* obx, double* oby, double* odx, double* ody, bool fixed)
{
    const Vec2 c1 = {*p1x, *p1y};
    const Vec2 toward = {*p2x, *p2y};
    const double r1 = *v1;
    const double r2 = *v2;
    if (!vdn::finite(c1.x) || !vdn::finite(c1.y) || !vdn::finite(toward.x) || !vdn::finite(toward.y) ||
        !positiveRadius(r1) || r1 >= vdn::kInfiniteRadius || (*sense != 1 && *sense != 2))
        return -1;
    const Vec2 radial = toward - c1;
    const double distance = vdn::norm(radial);
    if (!(distance > 0.0))
        return -1;
    double length = 0.0;
    const int code = vdn::eggLengthByShift(r1, r2, *v3, length);
    if (code != 0)
        return code;
    const double k1 = 1.0 / r1;
    const double k2 = vdn::curvatureOf(r2);
    Vec2 end;
    double heading = 0.0;
    Vec2 centre;
    vdn::eggEnd(k1, k2, length, end, heading, centre);
    if (fixed && heading > 0.5 * kPi)
        return -3;
    // Local frame: start at the origin along +X turning left, the first centre at (0, r1).
    // Map it onto the circle: the start point, its travel direction, and for a clockwise
    // sense the mirror image (left becomes right).
    const Vec2 u = (1.0 / distance) * radial;
    const Vec2 start = c1 + r1 * u;
    const double side = *sense == 1 ? -1.0 : 1.0; // +1 counter-clockwise
    // Counter-clockwise travel has the centre on its left: direction = u rotated by +90 deg.
    const Vec2 dir = side > 0.0 ? Vec2{-u.y, u.x} : Vec2{u.y, -u.x};
    const Vec2 left = vdn::leftNormal(dir);
    auto place = [&](Vec2 local) { return start + local.x * dir + (side * local.y) * left; };
    const Vec2 c2 = place(centre);
    *outx = c2.x;
    *outy = c2.y;
    // Clockwise radii are positive; the end radius carries the start's sign.
    const double sign = side > 0.0 ? -1.0 : 1.0;
    *or1 = sign * r1;
    *or2 = sign * (k2 == 0.0 ? vdn::kInfiniteRadius : r2);
    *olen = length;
    *obx = start.x;
    *oby = start.y;
    *odx = dir.x;
    *ody = dir.y;
    return 0;
}
} // namespace

namespace vdn
{

void eggEnd(double k1, double k2, double length, Vec2& end, double& heading, Vec2& centre)
{
    const double rate = (k2 - k1) / length;
    end = VdnClothoid::integralOf(k1, rate, length);
    heading = k1 * length + 0.5 * rate * length * length;
    const Vec2 normal = {-std::sin(heading), std::cos(heading)};
    centre = k2 == 0.0 ? end : end + (1.0 / k2) * normal;
}

int eggShift(double r1, double r2, double length, double& shift)
{
    if (!finite(r1) || !finite(r2) || r1 < kSmallestSize || r2 < kSmallestSize || !inScale(length))
        return -1;
    double k1 = curvatureOf(r1);
    double k2 = curvatureOf(r2);
    if (k1 == k2)
        return -1;
    // The same clothoid travelled the other way: start from the smaller curvature.
    if (k1 > k2)
        std::swap(k1, k2);
    Vec2 end;
    double heading = 0.0;
    Vec2 centre2;
    eggEnd(k1, k2, length, end, heading, centre2);
    if (k1 == 0.0)
    {
        // The straight's line is the X axis; the circle lies above it.
        shift = centre2.y - 1.0 / k2;
        return 0;
    }
    const Vec2 centre1 = {0.0, 1.0 / k1};
    shift = (1.0 / k1 - 1.0 / k2) - norm(centre2 - centre1);
    return 0;
}

int eggLengthByShift(double r1, double r2, double shift, double& length)
{
    if (!inScale(shift))
        return -1;
    double probe = 0.0;
    if (eggShift(r1, r2, 1.0, probe) != 0)
        return -1;
    const double k1 = curvatureOf(r1);
    const double k2 = curvatureOf(r2);
    // Half a turn: (k1 + k2) / 2 * length = pi.
    const double maxLength = 2.0 * kPi / (k1 + k2);
    auto value = [&](double l)
    {
        double s = 0.0;
        eggShift(r1, r2, l, s);
        return s - shift;
    };
    double lo = 0.0;
    double flo = -shift;
    for (int i = 1; i <= kScanIntervals; ++i)
    {
        const double hi = maxLength * i / kScanIntervals;
        const double fhi = value(hi);
        if (fhi == 0.0)
        {
            length = hi;
            return 0;
        }
        if (fhi > 0.0)
        {
            auto fd = [&](double t, double& v, double& d)
            {
                v = value(t);
                d = 0.0; // bisection
            };
            length = solveBracketed(fd, lo, hi, flo);
            return 0;
        }
        lo = hi;
        flo = fhi;
    }
    return -2;
}

} // namespace vdn

extern "C"
{

    VD_NATIVE_API int VD_JCL_FA1(double* a, double* b, double* length, double* shift)
    {
        double s = 0.0;
        const int code = vdn::eggShift(*a, *b, *length, s);
        if (code == 0)
            *shift = s;
        return code;
    }

    VD_NATIVE_API int VD_JCL_FA2(double* a, double* b, double* length, double* shift)
    {
        double l = 0.0;
        const int code = vdn::eggLengthByShift(*a, *b, *shift, l);
        if (code == 0)
            *length = l;
        return code;
    }

    VD_NATIVE_API int VD_JCL_F40(double* r, double* value, double* result1, double* result2)
    {
        const double radius = *r;
        const double parameter = *value;
        if (!positiveRadius(radius) || radius >= vdn::kInfiniteRadius || !vdn::finite(parameter) ||
            parameter <= 0.0)
            return -1;
        const double length = parameter * parameter / radius;
        if (length / (2.0 * radius) > kPi)
            return -2;
        double shift = 0.0;
        const int code = vdn::eggShift(vdn::kInfiniteRadius, radius, length, shift);
        if (code != 0)
            return code;
        *result1 = length;
        *result2 = shift;
        return 0;
    }

    VD_NATIVE_API int VD_JCL_SF1(double* a, double* b, double* c, double* d, double* e, double* result)
    {
        return centreDistance(a, b, c, d, e, result, true);
    }

    VD_NATIVE_API int VD_JCL_UF1(double* a, double* b, double* c, double* d, double* e, double* result)
    {
        return centreDistance(a, b, c, d, e, result, false);
    }

    VD_NATIVE_API int VD_JCL_A2F(double* p1x, double* p1y, double* v1, double* p2x, double* p2y, int* sense,
                                 double* v2, double* v3, double* outx, double* outy, double* or1, double* or2,
                                 double* olen, double* obx, double* oby, double* odx, double* ody)
    {
        return startPointShift(p1x, p1y, v1, p2x, p2y, sense, v2, v3, outx, outy, or1, or2, olen, obx, oby,
                               odx, ody, false);
    }

    VD_NATIVE_API int VD_JCS_A2F(double* p1x, double* p1y, double* v1, double* p2x, double* p2y, int* sense,
                                 double* v2, double* v3, double* outx, double* outy, double* or1, double* or2,
                                 double* olen, double* obx, double* oby, double* odx, double* ody)
    {
        return startPointShift(p1x, p1y, v1, p2x, p2y, sense, v2, v3, outx, outy, or1, or2, olen, obx, oby,
                               odx, ody, true);
    }
}
