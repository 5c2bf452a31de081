// Alignment construction: the length of an alignment given element by element and the arc
// fillet between two tangents. The routines that order, anchor and fit surveyed points and
// build preliminary alignments have no defined inputs (vdnUndefinedRoutines.cpp).
#include "VdMathematicsNative.h"

#include "vdnGeometry.h"

#include <cmath>

namespace
{
using vdn::Vec2;

const double kUndefinedLength = -1e20;
// VD_NJ_BI: no fillet.
const int kNoFillet = 1;

// Length of the circular arc from a through b to c; the chord when b lies within tol of it. A
// closed arc (c is a) is the whole circle whose diameter runs from a to b.
double arcLength(Vec2 a, Vec2 b, Vec2 c, double tol)
{
    const Vec2 chord = c - a;
    const double chordLength = vdn::norm(chord);
    if (chordLength == 0.0)
        return vdn::kPi * vdn::norm(b - a);
    const double height =
        chordLength > 0.0 ? std::fabs(vdn::cross(chord, b - a)) / chordLength : vdn::norm(b - a);
    if (height <= tol)
        return chordLength;
    // The included angle is twice the angle at b between the chord's ends, taken the other way.
    const double angleAtB = std::atan2(std::fabs(vdn::cross(a - b, c - b)), vdn::dot(a - b, c - b));
    const double included = 2.0 * (vdn::kPi - angleAtB);
    const double radius = chordLength / (2.0 * std::sin(0.5 * included));
    return radius * included;
}
} // namespace

extern "C"
{

    VD_NATIVE_API double VD_SS_PRFC(double* records, int* kinds, int* n, double* value)
    {
        const double tol = *value;
        if (*n < 0 || !vdn::finite(tol))
            return kUndefinedLength;
        double total = 0.0;
        for (int i = 0; i < *n; ++i)
        {
            const double* r = records + 6 * i;
            const Vec2 a = {r[0], r[1]};
            const Vec2 b = {r[2], r[3]};
            const Vec2 c = {r[4], r[5]};
            switch (kinds[i])
            {
            case 0:
                total += vdn::norm(c - a);
                break;
            case 1:
                total += arcLength(a, b, c, std::fabs(tol));
                break;
            default:
                return kUndefinedLength;
            }
        }
        return total;
    }

    VD_NATIVE_API int VD_NJ_BI(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
                               double* v, double*, double*, double*, double* sx, double* sy, double* ex,
                               double* ey, double* bulge, double* r1, double* r2, double*)
    {
        const Vec2 start = {*p1x, *p1y};
        const Vec2 corner = {*p2x, *p2y};
        const Vec2 end = {*p3x, *p3y};
        const double radius = *v;
        if (!vdn::finite(radius) || radius <= 0.0 || !vdn::finite(start.x) || !vdn::finite(start.y) ||
            !vdn::finite(corner.x) || !vdn::finite(corner.y) || !vdn::finite(end.x) || !vdn::finite(end.y))
            return kNoFillet;
        const Vec2 in = corner - start;
        const Vec2 out = end - corner;
        const double inLength = vdn::norm(in);
        const double outLength = vdn::norm(out);
        if (!(inLength > 0.0) || !(outLength > 0.0))
            return kNoFillet;
        const Vec2 u1 = (1.0 / inLength) * in;
        const Vec2 u2 = (1.0 / outLength) * out;
        // Deflection angle, signed counter-clockwise.
        const double deflection = std::atan2(vdn::cross(u1, u2), vdn::dot(u1, u2));
        const double turn = std::fabs(deflection);
        if (turn < 1e-12 || turn > vdn::kPi - 1e-12)
            return kNoFillet;
        const double tangent = radius * std::tan(0.5 * turn);
        const Vec2 t1 = corner - tangent * u1;
        const Vec2 t2 = corner + tangent * u2;
        *sx = t1.x;
        *sy = t1.y;
        *ex = t2.x;
        *ey = t2.y;
        *bulge = std::tan(0.25 * deflection);
        *r1 = tangent;
        *r2 = tangent;
        return 0;
    }
}
