/*
 * Answers the geometric queries on the spiral by turning parameters into arc-length distances and
 * passing them to the numeric library. The public queries multiply a parameter by length(), call a
 * virtual math_ operation and turn a negative code into the undefined value, point or vector, or
 * into 0. The math_ operations copy their inputs into locals, make the native call on a
 * VdSpiralBlock built from this object, and copy the answers out. The operations that rebuild the
 * spiral write into a separate block first, so a failed call does not disturb the members. The
 * rest builds on these queries: equal-step sampling, and a polyline of arcs whose bulges come from
 * signed radii.
 */
#include "VdGeSpiral.h"

#include "VdNativeGuard.h"
#include "VdSpiralBlock.h"

#include "VdMathematicsNative.h"

#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLinearEnt2d.h"
#include "mfc/CString.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
// Returned unchanged by failed queries, which is why callers can test for it with an exact
// comparison instead of a tolerance.
const double kUndefined = -1e20;
// The point and vector that failed queries answer.
const AcGePoint2d kUndefinedPoint(kUndefined, kUndefined);
const AcGeVector2d kUndefinedVector(kUndefined, kUndefined);

// Result buffers of the native routines, in records.
const int kNormalPointCapacity = 100;
// Counted in records of three doubles, so a buffer holds 3000 values; the first two of a record
// are the x and y of the point.
const int kIntersectionCapacity = 1000;
const int kTangentPointCapacity = 1000;
// The approximation buffer is sized from length and step; beyond this many records the
// request is refused rather than allocated.
const double kPolylineCapacityLimit = 1e7;
// Sampling refuses more intervals than this.
const double kSampleIntervalLimit = 1e7;

// A native count within [0, capacity].
int clampCount(int count, int capacity)
{
    // Keeps the loops that read results inside their buffers: with a capacity of 100, a count of
    // 130 becomes 100 and a count of -4 becomes 0.
    return std::clamp(count, 0, capacity);
}
} // namespace

double VdGeSpiral::length() const
{
    // With an offset of 0 this is the stored base length and costs no native call; otherwise each
    // call runs the native length routine, so loops should keep the result in a local.
    double len = 0.0;
    return math_getLength(len) < 0 ? kUndefined : len;
}

double VdGeSpiral::length(double param, double) const
{
    return param * length();
}

double VdGeSpiral::length(double fromParam, double toParam, double) const
{
    const double len = length();
    // The absolute value makes the order of the bounds irrelevant: with length 50, going from 0.8
    // to 0.2 gives |10 - 40| = 30.
    return std::fabs(len * toParam - len * fromParam);
}

double VdGeSpiral::lengthAtAzimuth(double) const
{
    return kUndefined;
}

AcGePoint2d VdGeSpiral::evalPoint(double param) const
{
    AcGePoint2d point;
    return math_getPointAtDist(param * length(), point) < 0 ? kUndefinedPoint : point;
}

double VdGeSpiral::paramOf(const AcGePoint2d& point, const AcGeTol&) const
{
    // The native routine answers a distance from the start, which is divided by the total to give
    // the parameter: distance 10 on a length of 40 is 0.25.
    double distance = 0.0;
    if (math_getDistAtPoint(point, distance) < 0)
        return kUndefined;
    return distance / length();
}

double VdGeSpiral::paramOf(double distance, const AcGeTol&) const
{
    return distance / length();
}

double VdGeSpiral::paramAtRadius(double radius) const
{
    double distance = 0.0;
    if (math_getDistAtRadius(radius, distance) < 0)
        return kUndefined;
    return distance / length();
}

double VdGeSpiral::radiusAtParam(double param, int* status) const
{
    double radius = 0.0;
    // The code is stored before it is judged, so the caller's status is filled on failure too. A
    // positive code still returns the radius.
    const int code = math_getRadiusAtDist(param * length(), radius);
    if (status)
        *status = code;
    return code < 0 ? kUndefined : radius;
}

AcGeVector2d VdGeSpiral::tangent(double param, const AcGeTol& tol) const
{
    AcGeVector2d vec;
    if (math_getTangentAtDist(param * length(), vec) < 0)
        return kUndefinedVector;
    return vec.normal(tol);
}

AcGeVector2d VdGeSpiral::tangent(const AcGePoint2d& point, const AcGeTol& tol) const
{
    // The projection uses the global tolerance; the caller's tolerance affects only the
    // normalising of the tangent.
    const double param = paramOf(point, AcGeContext::gTol);
    if (param == kUndefined)
        return kUndefinedVector;
    return tangent(param, tol);
}

int VdGeSpiral::tangent(const AcGePoint2d& point, AcGeLine2d& line, const AcGeTol& tol) const
{
    const double param = paramOf(point, AcGeContext::gTol);
    if (param == kUndefined)
        return 0;
    const AcGePoint2d foot = evalPoint(param);
    const AcGeVector2d vec = tangent(param, tol);
    // Both answers are checked before the line is touched, which is what leaves it unchanged on
    // failure. A direction of zero length is refused as well, since it defines no line.
    if (foot.x == kUndefined || vec.x == kUndefined || vec.isZeroLength(tol))
        return 0;
    line.set(foot, vec);
    return 1;
}

AcGePoint2d VdGeSpiral::closestPointTo(const AcGePoint2d& point, const AcGeTol&) const
{
    AcGePoint2d closest;
    return math_getClosestPoint(point, closest) < 0 ? kUndefinedPoint : closest;
}

double VdGeSpiral::distanceTo(const AcGePoint2d& point, const AcGeTol& tol) const
{
    // When the closest point cannot be found, this measures to (-1e20, -1e20) and gives a huge
    // distance, about 1.4e20 for a point near the origin, so isOn then answers 0 without a check
    // of its own.
    return point.distanceTo(closestPointTo(point, tol));
}

int VdGeSpiral::isOn(const AcGePoint2d& point, const AcGeTol& tol) const
{
    return distanceTo(point, tol) <= tol.equalPoint() ? 1 : 0;
}

int VdGeSpiral::getNormalPoints(const AcGePoint2d& point, AcGePoint2dArray& feet) const
{
    return math_getNormalPoint(point, feet) > 0 ? 1 : 0;
}

int VdGeSpiral::getNormalPoints(const AcGePoint2d& point, AcGePoint2dArray& feet, AcGeDoubleArray& params) const
{
    // The exact type is compared, not an inheritance test: a derived class may override
    // math_getNormalPoint or math_getDistAtPoint, and the direct native call further down would
    // bypass those overrides.
    if (typeid(*this) != typeid(VdGeSpiral))
    {
        // The feet are appended to what the caller's array already holds. With 3 entries present
        // and 2 feet found, only indices 3 and 4 get a parameter.
        const int first = feet.length();
        if (math_getNormalPoint(point, feet) <= 0)
            return 0;
        for (int i = first; i < feet.length(); ++i)
            params.append(paramOf(feet[i], AcGeContext::gTol));
        return 1;
    }
    // The distances come from the foot search itself: a second search per foot would cost as
    // much as the first (thousands of samples on a spiral of many turns).
    VdSpiralBlock b(*this);
    double px = point.x, py = point.y;
    std::vector<double> buffer(2 * kNormalPointCapacity, 0.0);
    std::vector<double> distances(kNormalPointCapacity, 0.0);
    const int code =
        VD_NATIVE_CALL(-10, VD_JCL_F16D(VDMT_SPIRAL_BLOCK(b), &px, &py, buffer.data(), distances.data()));
    if (code <= 0)
        return 0;
    const double len = length();
    const int count = clampCount(code, kNormalPointCapacity);
    for (int i = 0; i < count; ++i)
    {
        // The feet lie in the buffer as x, y pairs, and distances[i] belongs to pair i. Both
        // arrays are appended in the same step so that the new entries correspond.
        feet.append(AcGePoint2d(buffer[2 * i], buffer[2 * i + 1]));
        params.append(distances[i] / len);
    }
    return 1;
}

int VdGeSpiral::isValid() const
{
    // The sense is inverted: the native check answers 0 for valid data. A positive code counts as
    // not valid here, unlike in the other queries.
    return math_isValid() == 0 ? 1 : 0;
}

int VdGeSpiral::intersectWith(const AcGeLinearEnt2d& line, AcGePoint2dArray& points, const AcGeTol&) const
{
    AcGePoint2d startPoint, endPoint;
    int code;
    // Only an entity with both ends is treated as a segment. A ray lacks an end point, so it falls
    // to the other branch and is intersected as a whole line.
    if (line.hasStartPoint(startPoint) && line.hasEndPoint(endPoint))
        code = math_getPointIntersection(AcGeLineSeg2d(startPoint, endPoint), points, 0);
    else
        code = math_getPointIntersection(AcGeLineSeg2d(line.evalPoint(0.0), line.evalPoint(1.0)), points, 1);
    return code < 0 ? 0 : 1;
}

int VdGeSpiral::intersectWith(const AcGeCircArc2d& arc, AcGePoint2dArray& points, const AcGeTol&) const
{
    // A full circle has no ends that could exclude a point, so the filter on the sweep is switched
    // off for it.
    const int wholeCircle = arc.isClosed(AcGeContext::gTol) ? 1 : 0;
    return math_getPointIntersection(arc, points, wholeCircle) < 0 ? 0 : 1;
}

int VdGeSpiral::intersectWith(const VdGeSpiral& other, AcGePoint2dArray& points, const AcGeTol&) const
{
    return math_getPointIntersection(other, points) < 0 ? 0 : 1;
}

void VdGeSpiral::getSamplePoints(double fromParam, double toParam, double step, AcGePoint2dArray& points,
                                 AcGeDoubleArray& params) const
{
    if (fromParam > toParam)
        std::swap(fromParam, toParam);
    // Taken once for the whole loop, because on an offset curve each call to length() is a native
    // computation.
    const double len = length();
    double intervals = 3.0;
    if (step > 0.0)
    {
        // Over the whole of a curve of length 100, a step of 30 gives 3.33 and so 3 intervals, and
        // a step of 60 gives 1.67 and so 2. A step of 80 gives 1.25, rounded to 1, which is below
        // 2 and becomes 3. The negated comparison also sends a NaN to 3.
        intervals = vdRound((toParam - fromParam) * len / step, 10);
        if (!(intervals >= 2.0))
            intervals = 3.0;
    }
    // Has to come before the conversion to int below, which is undefined for a value beyond the
    // range of int.
    if (intervals > kSampleIntervalLimit)
        return;
    // Each sample from its index, so the last one is exactly the upper bound. A spiral of this
    // class itself prepares its block once for all the samples (a refused block refuses every
    // point, as the point operation does); a subclass, which may replace the point operation,
    // samples through it.
    const int n = static_cast<int>(intervals);
    const bool prepare = typeid(*this) == typeid(VdGeSpiral);
    VdSpiralBlock b(*this);
    VdSpiralPrepared prepared{};
    if (prepare)
        VD_NATIVE_CALL(-10, VD_JCL_F3PREP(VDMT_SPIRAL_BLOCK(b), &prepared));
    for (int i = 0; i <= n; ++i)
    {
        // n intervals make n + 1 samples: from 0.2 to 0.8 with n = 3 the parameters are 0.2, 0.4,
        // 0.6 and 0.8.
        const double t = i == n ? toParam : fromParam + (toParam - fromParam) * i / n;
        // A sample that fails is appended as the undefined point rather than skipped, so points
        // and parameters keep matching indices.
        AcGePoint2d point = kUndefinedPoint;
        if (prepare)
        {
            double distance = t * len;
            double x = 0.0, y = 0.0;
            if (VD_NATIVE_CALL(-10, VD_JCL_F3P(&prepared, &distance, &x, &y)) >= 0)
                point.set(x, y);
        }
        else if (math_getPointAtDist(t * len, point) < 0)
            point = kUndefinedPoint;
        points.append(point);
        params.append(t);
    }
}

void VdGeSpiral::getSamplePoints(int n, AcGePoint2dArray& points) const
{
    if (n <= 2)
        return;
    AcGeDoubleArray params;
    // The step of length / n comes back as n intervals, so n = 10 appends 11 points. The
    // parameters are computed but dropped.
    getSamplePoints(0.0, 1.0, length() / n, points, params);
}

double VdGeSpiral::bulgeFromRadius(const AcGePoint2d& p1, const AcGePoint2d& p2, double radius)
{
    const AcGeVector2d chord = p2 - p1;
    const double c = chord.length();
    const double r = std::fabs(radius);
    const double d = 2.0 * r;
    // Guards the arithmetic below: acos needs c / d no greater than 1, and both c and d are
    // divisors. A radius of 0 with a real chord also ends here, because the chord is then longer
    // than the diameter.
    if (c > d || c <= AcGeContext::gTol.equalPoint())
        return 0.0;
    // The rise of the minor arc over the chord; a negative radius asks for the major arc,
    // whose middle lies on the far side of the circle.
    double rise = (1.0 - std::sin(std::acos(c / d))) * r;
    // For a chord of 6 and a radius of 5, c / d is 0.6, the sine 0.8 and the minor rise 1. The
    // major arc has 1 - 10 = -9, the opposite point of the circle on the same perpendicular.
    if (radius < 0.0)
        rise -= d;
    // A radius so large that the arc does not leave the chord: a straight span.
    if (std::fabs(rise) <= AcGeContext::gTol.equalPoint())
        return 0.0;
    // The perpendicular has the chord's length, so dividing by c makes it a unit vector. Which
    // side the middle falls on does not matter to the result, since only the magnitude of the
    // bulge is returned.
    const AcGePoint2d middle = p1 + chord * 0.5 + chord.perpVector() / c * rise;
    AcGeCircArc2d arc;
    arc.set(p1, middle, p2);
    // With the chord of 6 and radius of 5 above, the minor arc gives 1/3 and the major arc 3, the
    // same as twice the rise divided by the chord.
    return std::fabs(std::tan((arc.endAng() - arc.startAng()) / 4.0));
}

AcDbPolyline* VdGeSpiral::getDbPolyline(int segments) const
{
    // Created before any check, so the caller gets an object to own on every path, an empty one on
    // failure.
    auto* polyline = new AcDbPolyline();
    AcGePoint3dArray points;
    // The order of the tests matters: segments is checked before it is used as a divisor.
    if (segments <= 0 || math_getPolyline(length() / segments, points) < 0 || points.length() < 2)
        return polyline;
    for (int i = 0; i < points.length(); ++i)
    {
        // The last vertex keeps a bulge of 0, since no span leaves it.
        double bulge = 0.0;
        if (i + 1 < points.length())
        {
            // z is the signed radius of the span to the next point; positive turns clockwise.
            const AcGePoint2d from(points[i].x, points[i].y);
            const AcGePoint2d to(points[i + 1].x, points[i + 1].y);
            // The magnitude of the radius is passed, because a negative one would ask
            // bulgeFromRadius for the major arc. The sense is put back on the next line: over a
            // chord of 6, z = 5 gives -1/3 and z = -5 gives 1/3.
            const double magnitude = bulgeFromRadius(from, to, std::fabs(points[i].z));
            bulge = points[i].z >= 0.0 ? -magnitude : magnitude;
        }
        polyline->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y), bulge);
    }
    return polyline;
}

VdGeSpiral& VdGeSpiral::reverseParam()
{
    // The built-in math_reverseParam changes nothing when it fails; the copy also covers an
    // override that alters the numbers before it reports failure.
    const VdGeSpiral saved(*this);
    if (math_reverseParam(1) < 0)
        *this = saved;
    return *this;
}

CString VdGeSpiral::vdDoubleToStr(double x, int digits)
{
    CString count;
    count.Format(L"%d", digits);
    CString format(L"%.");
    format += count;
    format += L"f";
    CString text;
    text.Format(format, x);
    return text;
}

double VdGeSpiral::vdTrimDouble(double x, int digits)
{
    // Read back as a leading number (0 when there is none), whatever the process locale.
    const CString text = vdDoubleToStr(x, digits);
    // std::from_chars reads narrow characters, so the wide text is copied over. A character
    // outside ASCII becomes '?', at which the number ends.
    std::string narrow;
    for (const wchar_t* p = text; *p; ++p)
        narrow.push_back(*p < 0x80 ? static_cast<char>(*p) : '?');
    // Stays 0 when from_chars finds no number, since the result of the parse is not inspected.
    double value = 0.0;
    const char* first = narrow.c_str();
    // std::from_chars accepts a leading minus but not a plus.
    if (*first == '+')
        ++first;
    std::from_chars(first, narrow.c_str() + narrow.size(), value);
    return value;
}

double VdGeSpiral::vdRound(double x, int digits)
{
    // Passing through the text first absorbs tiny errors below a half: with 10 digits,
    // 2.49999999999999 is printed as 2.5000000000 and gives 3. Likewise 2.5 gives 3, -2.5 gives -3
    // and 2.4 gives 2.
    const double v = vdTrimDouble(x, digits);
    const double i = std::trunc(v);
    if (std::fabs(v - i) < 0.5)
        return i;
    return v < 0.0 ? i - 1.0 : i + 1.0;
}

// The native operations.

int VdGeSpiral::math_getLength(double& length) const
{
    if (m_offset == 0.0)
    {
        length = m_baseLength;
        return 0;
    }
    VdSpiralBlock b(*this);
    // Starts at 0 so that a call that throws still leaves a defined value. The caller's variable
    // is overwritten even on failure, so the code must be tested before the length is used. The
    // other single-answer queries below follow the same pattern.
    double out = 0.0;
    const int code = VD_NATIVE_CALL(-10, VD_JCL_F12(VDMT_SPIRAL_BLOCK(b), &out));
    length = out;
    return code;
}

int VdGeSpiral::math_reverseParam(int negate)
{
    VdSpiralBlock b(*this);
    VdSpiralBlock out;
    const int code = VD_NATIVE_CALL(-10, VD_JCL_F1A(VDMT_SPIRAL_BLOCK(b), VDMT_SPIRAL_BLOCK(out)));
    // Stricter than the constructions below: a positive code also leaves this spiral as it was.
    if (code != 0)
        return code;
    out.setDataOf(*this);
    // The offset is assigned apart from the other data. With negate set, an answered offset of 2
    // is stored as -2.
    m_offset = negate != 0 ? -out.offset : out.offset;
    return code;
}

int VdGeSpiral::math_getPointTangentIntersect(AcGePoint2d& point) const
{
    VdSpiralBlock b(*this);
    double x = 0.0, y = 0.0;
    const int code = VD_NATIVE_CALL(-10, VD_JCL_F2A(VDMT_SPIRAL_BLOCK(b), &x, &y));
    point.set(x, y);
    return code;
}

int VdGeSpiral::math_getPointAtDist(double distance, AcGePoint2d& point) const
{
    VdSpiralBlock b(*this);
    double x = 0.0, y = 0.0;
    const int code = VD_NATIVE_CALL(-10, VD_JCL_F3(VDMT_SPIRAL_BLOCK(b), &distance, &x, &y));
    point.set(x, y);
    return code;
}

int VdGeSpiral::math_getDistAtPoint(const AcGePoint2d& point, double& distance) const
{
    VdSpiralBlock b(*this);
    double px = point.x, py = point.y, d = 0.0;
    const int code = VD_NATIVE_CALL(-10, VD_JCL_F4(VDMT_SPIRAL_BLOCK(b), &px, &py, &d));
    distance = d;
    return code;
}

int VdGeSpiral::math_getRadiusAtDist(double distance, double& radius) const
{
    VdSpiralBlock b(*this);
    // The unused variables only give the routine somewhere to write answers that this operation
    // does not pass on.
    double unused1 = 0.0, unused2 = 0.0, r = 0.0;
    const int code = VD_NATIVE_CALL(-10, VD_JCL_F5(VDMT_SPIRAL_BLOCK(b), &distance, &unused1, &unused2, &r));
    radius = r;
    return code;
}

int VdGeSpiral::math_getRadiusCenterAtDist(double distance, double& radius, AcGePoint2d& center) const
{
    VdSpiralBlock b(*this);
    double unused1 = 0.0, unused2 = 0.0, r = 0.0, cx = 0.0, cy = 0.0;
    const int code =
        VD_NATIVE_CALL(-10, VD_JCL_F5A(VDMT_SPIRAL_BLOCK(b), &distance, &unused1, &unused2, &r, &cx, &cy));
    radius = r;
    center.set(cx, cy);
    return code;
}

int VdGeSpiral::math_getDistAtRadius(double radius, double& distance) const
{
    VdSpiralBlock b(*this);
    double d = 0.0;
    const int code = VD_NATIVE_CALL(-10, VD_JCL_F13(VDMT_SPIRAL_BLOCK(b), &radius, &d));
    distance = d;
    return code;
}

int VdGeSpiral::math_getTangentAtDist(double distance, AcGeVector2d& tangent) const
{
    VdSpiralBlock b(*this);
    double u1 = 0.0, u2 = 0.0, u3 = 0.0, u4 = 0.0, vx = 0.0, vy = 0.0;
    const int code =
        VD_NATIVE_CALL(-10, VD_JCL_F6(VDMT_SPIRAL_BLOCK(b), &distance, &u1, &u2, &u3, &u4, &vx, &vy));
    // Normalised here with the global tolerance; tangent() normalises once more with the tolerance
    // of its caller.
    tangent = AcGeVector2d(vx, vy).normal(AcGeContext::gTol);
    return code;
}

int VdGeSpiral::math_getClosestPoint(const AcGePoint2d& point, AcGePoint2d& closest) const
{
    VdSpiralBlock b(*this);
    double px = point.x, py = point.y, rx = 0.0, ry = 0.0;
    const int code = VD_NATIVE_CALL(-10, VD_JCL_F7(VDMT_SPIRAL_BLOCK(b), &px, &py, &rx, &ry));
    closest.set(rx, ry);
    return code;
}

int VdGeSpiral::math_getNormalPoint(const AcGePoint2d& point, AcGePoint2dArray& feet) const
{
    VdSpiralBlock b(*this);
    double px = point.x, py = point.y;
    std::vector<double> buffer(2 * kNormalPointCapacity, 0.0);
    const int code = VD_NATIVE_CALL(-10, VD_JCL_F16(VDMT_SPIRAL_BLOCK(b), &px, &py, buffer.data()));
    // A count of 0 is not a failure: nothing is appended and 0 is returned, which getNormalPoints
    // reports as no foot.
    if (code < 0)
        return code;
    const int count = clampCount(code, kNormalPointCapacity);
    for (int i = 0; i < count; ++i)
        feet.append(AcGePoint2d(buffer[2 * i], buffer[2 * i + 1]));
    return count;
}

int VdGeSpiral::math_getPointIntersection(const VdGeSpiral& other, AcGePoint2dArray& points) const
{
    // Emptied before the native call, so a failed intersection leaves an empty array and not the
    // points of an earlier query.
    points.setLogicalLength(0);
    VdSpiralBlock b(*this);
    VdSpiralBlock o(other);
    std::vector<double> buffer(3 * kIntersectionCapacity, 0.0);
    int capacity = kIntersectionCapacity;
    const int code =
        VD_NATIVE_CALL(-10, VD_JCL_F11(VDMT_SPIRAL_BLOCK(b), VDMT_SPIRAL_BLOCK(o), buffer.data(), &capacity));
    if (code < 0)
        return code;
    const int count = clampCount(code, kIntersectionCapacity);
    for (int i = 0; i < count; ++i)
        points.append(AcGePoint2d(buffer[3 * i], buffer[3 * i + 1]));
    return count;
}

int VdGeSpiral::math_getPointIntersection(const AcGeCircArc2d& arc, AcGePoint2dArray& points,
                                          int wholeCircle) const
{
    points.setLogicalLength(0);
    VdSpiralBlock b(*this);
    // The routine takes the arc counter-clockwise: a clockwise arc goes with its ends swapped.
    const AcGePoint2d c = arc.center();
    const AcGePoint2d s = arc.isClockWise() ? arc.endPoint() : arc.startPoint();
    const AcGePoint2d e = arc.isClockWise() ? arc.startPoint() : arc.endPoint();
    double cx = c.x, cy = c.y, r = arc.radius(), sx = s.x, sy = s.y, ex = e.x, ey = e.y;
    std::vector<double> buffer(3 * kIntersectionCapacity, 0.0);
    // One flag per record: a point whose flag is 0 is dropped unless the whole circle was asked
    // for.
    std::vector<int> onArc(kIntersectionCapacity, 0);
    const int code = VD_NATIVE_CALL(
        -10, VD_JCL_F10(VDMT_SPIRAL_BLOCK(b), &cx, &cy, &r, &sx, &sy, &ex, &ey, buffer.data(), onArc.data()));
    if (code < 0)
        return code;
    const int count = clampCount(code, kIntersectionCapacity);
    for (int i = 0; i < count; ++i)
        if (wholeCircle != 0 || onArc[i] != 0)
            points.append(AcGePoint2d(buffer[3 * i], buffer[3 * i + 1]));
    // This counts the native hits before the filter. Two hits with one of them off the arc return
    // 2 but append one point, so use the array's length for the number of points kept.
    return count;
}

int VdGeSpiral::math_getPointIntersection(const AcGeLineSeg2d& segment, AcGePoint2dArray& points,
                                          int extended) const
{
    points.setLogicalLength(0);
    VdSpiralBlock b(*this);
    const AcGePoint2d s = segment.startPoint();
    const AcGePoint2d e = segment.endPoint();
    double sx = s.x, sy = s.y, ex = e.x, ey = e.y;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    int on1 = 0, on2 = 0;
    const int code = VD_NATIVE_CALL(
        -10, VD_JCL_F9(VDMT_SPIRAL_BLOCK(b), &sx, &sy, &ex, &ey, &x1, &y1, &on1, &x2, &y2, &on2));
    // 1 or 2: one point; 3: two points.
    if (code >= 1 && code <= 3 && (extended != 0 || on1 != 0))
        points.append(AcGePoint2d(x1, y1));
    // Each point is judged by its own flag. With code 3, on1 = 0 and on2 = 1, a plain segment
    // keeps only the second point, while an extended one keeps both.
    if (code == 3 && (extended != 0 || on2 != 0))
        points.append(AcGePoint2d(x2, y2));
    // The native code, not the number of points: it can be 3 with an empty array when both hits
    // lie off the segment.
    return code;
}

int VdGeSpiral::math_getPolyline(double step, AcGePoint3dArray& points) const
{
    // Written as a negated comparison so that a NaN is refused along with zero and negative steps,
    // before the division below.
    if (!(step > 0.0) || !std::isfinite(step))
        return -10;
    // Ten records per expected step plus a reserve of 1000: length 100 at step 10 gives 100 / 10 *
    // 10 + 1000 = 1100 records, or 3300 doubles.
    const double wanted = length() / step * 10.0 + 1000.0;
    // A NaN fails this comparison too and is refused. The upper limit also keeps the conversion to
    // int from overflowing.
    if (!(wanted <= kPolylineCapacityLimit))
        return -10;
    const int capacity = std::max(static_cast<int>(wanted), 1000);
    VdSpiralBlock b(*this);
    std::vector<double> buffer(3 * static_cast<size_t>(capacity), 0.0);
    int count = 0;
    int room = capacity;
    const int code =
        VD_NATIVE_CALL(-10, VD_JCL_F0A(VDMT_SPIRAL_BLOCK(b), &step, buffer.data(), &count, &room));
    // A positive code also ends here with nothing appended. getDbPolyline tests only for negative
    // codes, but its check for fewer than two points then yields the empty polyline.
    if (code != 0)
        return code;
    count = clampCount(count, capacity);
    if (count < 2)
        return -10;
    for (int i = 0; i < count; ++i)
        points.append(AcGePoint3d(buffer[3 * i], buffer[3 * i + 1], buffer[3 * i + 2]));
    return 0;
}

int VdGeSpiral::math_getTangentPoints(const AcGePoint2d& point, AcGePoint2dArray& points) const
{
    VdSpiralBlock b(*this);
    double px = point.x, py = point.y;
    std::vector<double> buffer(2 * kTangentPointCapacity, 0.0);
    const int code = VD_NATIVE_CALL(-10, VD_JCL_F14(VDMT_SPIRAL_BLOCK(b), &px, &py, buffer.data()));
    if (code < 0)
        return code;
    const int count = clampCount(code, kTangentPointCapacity);
    for (int i = 0; i < count; ++i)
        points.append(AcGePoint2d(buffer[2 * i], buffer[2 * i + 1]));
    return count;
}

int VdGeSpiral::math_isValid() const
{
    VdSpiralBlock b(*this);
    return VD_NATIVE_CALL(-10, VD_JCL_F15(VDMT_SPIRAL_BLOCK(b)));
}

// The constructions below hand the native routine this spiral's current data as the place to
// write into, and take the answer only when the code is not negative.

int VdGeSpiral::math_getSpiralByPoint(const AcGePoint2d& start, const AcGeVector2d& direction,
                                      const AcGePoint2d& through)
{
    double sx = start.x, sy = start.y, dx = direction.x, dy = direction.y, tx = through.x, ty = through.y;
    // The routine writes into this local block and not into the members, so whatever a failed call
    // leaves behind is discarded with it.
    VdSpiralBlock out(*this);
    const int code = VD_NATIVE_CALL(-10, VD_JCL_R12(&sx, &sy, &dx, &dy, &tx, &ty, VDMT_SPIRAL_DATA(out)));
    if (code >= 0)
        out.setDataOf(*this);
    return code;
}

int VdGeSpiral::math_getSpiralByStartEndPoint(const AcGePoint2d& point1, double radius1,
                                              const AcGePoint2d& point2, double radius2, double value,
                                              int flag)
{
    double x1 = point1.x, y1 = point1.y, x2 = point2.x, y2 = point2.y;
    // The routine takes the choice as 1 or 2, not as a truth value: any flag other than 0 becomes
    // 1, and 0 becomes 2.
    int sense = flag != 0 ? 1 : 2;
    double u1 = 0.0, u2 = 0.0, u3 = 0.0, u4 = 0.0, u5 = 0.0;
    VdSpiralBlock out(*this);
    const int code = VD_NATIVE_CALL(-10, VD_JCL_A9(&radius1, &x1, &y1, &radius2, &x2, &y2, &sense, &value,
                                                   &u1, &u2, &u3, &u4, &u5, VDMT_SPIRAL_DATA(out)));
    if (code >= 0)
        out.setDataOf(*this);
    return code;
}

// Does the same as math_getSpiralByStartEndPoint, but through VD_JCS_A9 instead of VD_JCL_A9. The
// argument lists are identical, so a change to one belongs in the other.
int VdGeSpiral::math_fix_getSpiralByStartEndPoint(const AcGePoint2d& point1, double radius1,
                                                  const AcGePoint2d& point2, double radius2, double value,
                                                  int flag)
{
    double x1 = point1.x, y1 = point1.y, x2 = point2.x, y2 = point2.y;
    int sense = flag != 0 ? 1 : 2;
    double u1 = 0.0, u2 = 0.0, u3 = 0.0, u4 = 0.0, u5 = 0.0;
    VdSpiralBlock out(*this);
    const int code = VD_NATIVE_CALL(-10, VD_JCS_A9(&radius1, &x1, &y1, &radius2, &x2, &y2, &sense, &value,
                                                   &u1, &u2, &u3, &u4, &u5, VDMT_SPIRAL_DATA(out)));
    if (code >= 0)
        out.setDataOf(*this);
    return code;
}

int VdGeSpiral::math_getMaxLength(double& a, double& b) const
{
    VdSpiralBlock d(*this);
    double outA = 0.0, outB = 0.0;
    const int code = VD_NATIVE_CALL(-10, VD_JCL_F49(VDMT_SPIRAL_DATA(d), &outA, &outB));
    a = outA;
    b = outB;
    return code;
}

int VdGeSpiral::math_getFullSpiral(VdGeSpiral& full) const
{
    VdSpiralBlock d(*this);
    VdSpiralBlock out;
    // Gives the receiving block a start direction along X before the call.
    out.dx = 1.0;
    const int code = VD_NATIVE_CALL(-10, VD_JCL_F50(VDMT_SPIRAL_DATA(d), VDMT_SPIRAL_DATA(out)));
    // Written whatever the code, unlike the constructions that rebuild this spiral, so the caller
    // must test the code before using the result. The same holds for
    // math_getSpiralByReconstructedLength.
    out.setDataOf(full);
    return code;
}

int VdGeSpiral::math_getSpiralByReconstructedLength(double length, VdGeSpiral& result) const
{
    VdSpiralBlock d(*this);
    VdSpiralBlock out;
    out.dx = 1.0;
    double unused = 0.0;
    const int code =
        VD_NATIVE_CALL(-10, VD_JCL_F48(VDMT_SPIRAL_DATA(d), &length, VDMT_SPIRAL_DATA(out), &unused));
    out.setDataOf(result);
    return code;
}

int VdGeSpiral::math_getSpiralByPointRadius(const AcGePoint2d& point1, double radius,
                                            const AcGePoint2d& point2, const AcGeVector2d& direction)
{
    double x1 = point1.x, y1 = point1.y, x2 = point2.x, y2 = point2.y, dx = direction.x, dy = direction.y;
    // Starts from this spiral's current data, and the members change only when the code is 0 or
    // positive.
    VdSpiralBlock out(*this);
    const int code =
        VD_NATIVE_CALL(-10, VD_JCL_A11(&x1, &y1, &x2, &y2, &dx, &dy, &radius, VDMT_SPIRAL_DATA(out)));
    if (code >= 0)
        out.setDataOf(*this);
    return code;
}

// Differs from math_getSpiralByPointRadius only in calling VD_JCS_A11 instead of VD_JCL_A11; keep
// the order of the arguments the same in both.
int VdGeSpiral::math_fix_getSpiralByPointRadius(const AcGePoint2d& point1, double radius,
                                                const AcGePoint2d& point2, const AcGeVector2d& direction)
{
    double x1 = point1.x, y1 = point1.y, x2 = point2.x, y2 = point2.y, dx = direction.x, dy = direction.y;
    VdSpiralBlock out(*this);
    const int code =
        VD_NATIVE_CALL(-10, VD_JCS_A11(&x1, &y1, &x2, &y2, &dx, &dy, &radius, VDMT_SPIRAL_DATA(out)));
    if (code >= 0)
        out.setDataOf(*this);
    return code;
}
