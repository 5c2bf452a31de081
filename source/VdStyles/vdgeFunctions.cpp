/*
 * Exported helpers for plane geometry and surveying arithmetic: arc bulges, perpendicular feet and
 * closest points, azimuths and bearings, grades and elevations, and conversions between polylines
 * and point arrays. Angles are in radians, and azimuth results are brought into one turn. The
 * functions keep no state of their own, but several depend on the global tolerance
 * AcGeContext::gTol, and the azimuth conversion can read the current UCS of the editor. Failure is
 * reported by a return value such as 0, -1 or -1e20, depending on the function.
 */
#include "vdgeFunctions.h"

#include "VdStConstants.h"

#include "VdMtMathematics.h"
#include "vdbsCompare.h"
#include "vdutCoordinates.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDb3dPolylineVertex.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyline.h"
#include "ed/EdInputTrans.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeMatrix3d.h"

#include <cmath>
#include <memory>

namespace vdgeFunctions
{
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2 * kPi;
constexpr double kUndefinedDouble = -1e20;

// The angle in [0, 2*pi).
double withinTurn(double angle)
{
    // fmod keeps the sign of its argument, so -pi/2 stays negative and needs a turn added to
    // become 3*pi/2.
    double reduced = std::fmod(angle, kTwoPi);
    if (reduced < 0)
        reduced += kTwoPi;
    // Adding a turn to a tiny negative angle such as -1e-20 rounds to exactly 2*pi, which would
    // break the half-open range.
    return reduced >= kTwoPi ? 0.0 : reduced;
}

// Whether the point of the arc's circle at `angle` lies within the arc's sweep, the sweep taken
// from the start point in the arc's own sense, so that an arc over the angle 0 is no exception.
bool withinSweep(const AcGeCircArc2d& arc, double angle)
{
    const double sweep = std::fabs(arc.endAng() - arc.startAng());
    if (sweep >= kTwoPi)
        return true;
    const AcGeVector2d toStart = arc.startPoint() - arc.center();
    const double startAngle = std::atan2(toStart.y, toStart.x);
    // Measures how far one must turn from the start to reach the angle. For a counterclockwise arc
    // from 350 to 370 degrees, the angle 5 gives 15, which is within the sweep of 20.
    const double turned = withinTurn(arc.isClockWise() ? startAngle - angle : angle - startAngle);
    // The length tolerance divided by the radius is the matching angle, so the ends have the same
    // slack in drawing units whatever the arc's size.
    const double slack = arc.radius() > 0 ? AcGeContext::gTol.equalPoint() / arc.radius() : 0.0;
    // A point just before the start wraps to nearly a full turn, so the second test is what
    // accepts it within the slack.
    return turned <= sweep + slack || turned >= kTwoPi - slack;
}
} // namespace vdgeFunctions

extern "C" VD_STYLES_API int vdstClipLine(const AcGeBoundBlock2d& box, AcGePoint3d& p1, AcGePoint3d& p2)
{
    return VdMtMathematics::vdmtClipLine(box, p1, p2);
}

extern "C" VD_STYLES_API bool vdstIsPointInside(const AcGeBoundBlock2d& box, const AcGePoint2d& point)
{
    return box.contains(point);
}

extern "C" VD_STYLES_API double vdstBulgeAcGeCircArc2d(const AcGeCircArc2d& arc)
{
    // The bulge is the tangent of a quarter of the sweep: 1 for a half circle, about 0.414 for a
    // quarter circle. The magnitude is taken first, so the arc's sense alone decides the sign.
    const double bulge = std::fabs(std::tan((arc.endAng() - arc.startAng()) / 4));
    return arc.isClockWise() ? -bulge : bulge;
}

// Gives the unsigned bulge of an arc through two points; a negative radius selects the major arc.
// For a chord of 8, radius 5 gives a rise of 2 and a bulge of 2 / 4 = 0.5, while radius -5 gives a
// rise of 2 - 10 = -8 and a bulge of 2. The caller has to apply the sign for the arc's direction.
extern "C" VD_STYLES_API double vdgeBulgeFromRadius(const AcGePoint2d& start, const AcGePoint2d& end, double radius)
{
    const double chord = start.distanceTo(end);
    const double r = std::fabs(radius);
    const double tolerance = AcGeContext::gTol.equalPoint();
    // No arc exists for these inputs, so the result is 0, the bulge of a straight segment. A chord
    // longer than the diameter by no more than the tolerance passes; the ratio is then set to 1,
    // which keeps acos within its domain.
    if (chord > 2 * r + tolerance || start.isEqualTo(end) || !std::isfinite(chord) || !std::isfinite(r))
        return 0.0;
    // The rise of the minor arc over the chord's middle; the major arc rises on the other side
    // by the diameter less that. The bulge is the rise over half the chord: tan(sweep / 4). A
    // chord that is the diameter within the tolerance is a half circle (the rise is badly
    // conditioned there: a chord shorter by 1e-16 would move it by 1e-8).
    const double ratio = 2 * r - chord <= tolerance ? 1.0 : chord / (2 * r);
    double rise = r * (1 - std::sin(std::acos(ratio)));
    if (radius < 0)
        rise -= 2 * r;
    return std::fabs(rise) / (chord / 2);
}

// Finds the foot of the perpendicular from a point to an arc. The line through the point and the
// centre meets the full circle twice, and only hits within the arc's sweep count. With the upper
// half circle of radius 5 around the origin and the point (0, -2), the near hit (0, -5) is off the
// arc, so the foot is (0, 5).
extern "C" VD_STYLES_API int vdgeGetNormalPoint(const AcGeCircArc2d& arc, const AcGePoint2d& point, AcGePoint2d& foot)
{
    // The foot is set before the first exit, so a return of 0 leaves the undefined point in it and
    // not an old value.
    foot = g_ptUndefined2d;
    const AcGePoint2d center = arc.center();
    // At the centre each radius is perpendicular to the arc and the direction has no length to
    // normalise, so no foot is given.
    if (point.isEqualTo(center))
        return 0;
    const AcGeVector2d towards = (point - center).normal();
    const AcGePoint2d nearPoint = center + towards * arc.radius();
    const AcGePoint2d farPoint = center - towards * arc.radius();
    const double nearAngle = std::atan2(towards.y, towards.x);
    const bool nearOn = vdgeFunctions::withinSweep(arc, nearAngle);
    const bool farOn = vdgeFunctions::withinSweep(arc, nearAngle + vdgeFunctions::kPi);
    if (!nearOn && !farOn)
        return 0;
    if (nearOn && farOn)
        foot = point.distanceTo(nearPoint) < point.distanceTo(farPoint) ? nearPoint : farPoint;
    else
        foot = nearOn ? nearPoint : farPoint;
    return 1;
}

extern "C" VD_STYLES_API int vdgeGetClosestPoint(const AcGePolyline2d& polyline, const AcGePoint3d& point,
                                                 AcGePoint3d& closest)
{
    // A temporary polyline, never added to a database, does the search. It is built from the fit
    // points with straight segments at elevation 0, hence the query point is flattened too.
    AcDbPolyline plain;
    for (int i = 0; i < polyline.numFitPoints(); ++i)
        plain.addVertexAt(static_cast<unsigned int>(i), polyline.fitPointAt(i));
    AcGePoint3d found;
    if (plain.getClosestPointTo(AcGePoint3d(point.x, point.y, 0.0), found, false) != Acad::eOk)
        return 0;
    // Only x and y are written; the caller's z stays as it was, and on failure the whole point
    // does.
    closest.x = found.x;
    closest.y = found.y;
    return 1;
}

extern "C" VD_STYLES_API double vdgeDirectionToAzimuth(double direction, bool useUcs, double baseAngle, bool clockwise)
{
    using namespace vdgeFunctions;
    AcGeVector3d xAxis = AcGeVector3d::kXAxis;
    AcGeVector3d yAxis = AcGeVector3d::kYAxis;
    if (useUcs)
    {
        AcGeMatrix3d ucs;
        // If the UCS cannot be read, the world axes set above remain in use.
        if (acedGetCurrentUCS(ucs) == Acad::eOk)
        {
            AcGePoint3d origin;
            AcGeVector3d zAxis;
            ucs.getCoordSystem(origin, xAxis, yAxis, zAxis);
        }
    }
    const double axesAngle = vdutAngleOf3d(xAxis, yAxis, AcGeVector3d::kZAxis);
    const double xAngle = vdutAngleOf3d(AcGeVector3d::kXAxis, xAxis, AcGeVector3d::kZAxis);
    const double sense = clockwise ? 1.0 : -1.0;
    double along = sense;
    if (axesAngle > kPi) // a mirrored UCS turns the other way
    {
        along = -sense;
        direction += kPi;
    }
    // With world axes, a base angle of pi/2 and clockwise counting, direction 0 gives pi/2, and
    // direction pi gives -pi/2, which is raised to 3*pi/2 below.
    double result = std::fmod(sense * xAngle + baseAngle - along * direction, kTwoPi);
    if (result < 0)
        result += kTwoPi;
    return result >= kTwoPi ? 0.0 : result;
}

extern "C" VD_STYLES_API double vdgeAzimuthToDirection(double azimuth, bool useUcs, double baseAngle, bool clockwise)
{
    return vdgeDirectionToAzimuth(azimuth, useUcs, baseAngle, clockwise);
}

extern "C" VD_STYLES_API void vdgeAzimuthToBearing(double azimuth, double& angle, CString& quadrant)
{
    using namespace vdgeFunctions;
    // An infinite or NaN azimuth leaves both outputs untouched, so callers should initialise them.
    if (!std::isfinite(azimuth))
        return;
    // The bearing is the acute angle from the north-south axis plus a quadrant: 200 degrees
    // becomes 20 in the third branch. A boundary belongs to the later quadrant, so exactly pi/2
    // gives pi/2 in the second.
    const double a = withinTurn(azimuth);
    if (a < kPi / 2)
    {
        quadrant = L"СВ";
        angle = a;
    }
    else if (a < kPi)
    {
        quadrant = L"ЮВ";
        angle = kPi - a;
    }
    else if (a < 3 * kPi / 2)
    {
        quadrant = L"ЮЗ";
        angle = a - kPi;
    }
    else
    {
        quadrant = L"СЗ";
        angle = kTwoPi - a;
    }
}

extern "C" VD_STYLES_API double vdgeElevationToGrade(double distance, double elevation2, double elevation1)
{
    if (distance == 0.0)
        return 0.0;
    // The grade is a plain ratio, not a percentage: a climb from 10 to 12 over 50 gives 0.04. The
    // sign comes from the elevations alone, as the distance loses its own.
    return (elevation2 - elevation1) / std::fabs(distance);
}

extern "C" VD_STYLES_API double vdgeGradeToElevation(double distance, double grade, double elevation)
{
    if (distance == 0.0)
        return 0.0;
    return std::fabs(distance) * grade + elevation;
}

extern "C" VD_STYLES_API double vdgeInterpolateElevation(const AcGePoint3d& p1, const AcGePoint3d& p2,
                                                         const AcGePoint2d& point)
{
    const AcGePoint2d plan1(p1.x, p1.y);
    const AcGePoint2d plan2(p2.x, p2.y);
    const double span = plan1.distanceTo(plan2);
    // Points that coincide in plan have no slope between them, and the division by the span below
    // would fail.
    if (isEqual(span, 0.0, AcGeContext::gTol))
        return vdgeFunctions::kUndefinedDouble;
    // The distance from p1 has no sign, so the point is expected on the line from p1 towards p2;
    // beyond p2 the slope is extended. Elevations 10 and 20 over a span of 100 give 12.5 at
    // distance 25.
    return p1.z + (p2.z - p1.z) * point.distanceTo(plan1) / span;
}

extern "C" VD_STYLES_API int vdgeFindDoubleInArray(const AcArray<double>& values, double value,
                                                   const AcGeTol& tolerance)
{
    for (int i = 0; i < values.length(); ++i)
    {
        // The first match within the tolerance wins, even if a later element is closer.
        if (isEqual(values[i], value, tolerance))
            return i;
    }
    return -1;
}

extern "C" VD_STYLES_API AcGePolyline3d asPolyline3d(const AcGePolyline2d& polyline)
{
    // The new points get elevation 0, so a 3D polyline turned into 2D and back loses its heights.
    return AcGePolyline3d(asPoint3dArray2d(asPoint2dArrayGe(polyline)));
}

extern "C" VD_STYLES_API AcGePolyline2d asPolyline2d(const AcGePolyline3d& polyline)
{
    return AcGePolyline2d(asPoint2dArray3d(asPoint3dArrayGe(polyline)));
}

extern "C" VD_STYLES_API AcArray<AcGePoint3d> asPoint3dArrayGe(const AcGePolyline3d& polyline)
{
    AcArray<AcGePoint3d> points;
    for (int i = 0; i < polyline.numFitPoints(); ++i)
        points.append(polyline.fitPointAt(i));
    return points;
}

extern "C" VD_STYLES_API AcArray<AcGePoint2d> asPoint2dArrayGe(const AcGePolyline2d& polyline)
{
    AcArray<AcGePoint2d> points;
    for (int i = 0; i < polyline.numFitPoints(); ++i)
        points.append(polyline.fitPointAt(i));
    return points;
}

extern "C" VD_STYLES_API AcArray<AcGePoint3d> asPoint3dArray2d(const AcArray<AcGePoint2d>& points)
{
    AcArray<AcGePoint3d> result;
    for (int i = 0; i < points.length(); ++i)
        result.append(AcGePoint3d(points[i].x, points[i].y, 0.0));
    return result;
}

extern "C" VD_STYLES_API AcArray<AcGePoint2d> asPoint2dArray3d(const AcArray<AcGePoint3d>& points)
{
    AcArray<AcGePoint2d> result;
    for (int i = 0; i < points.length(); ++i)
        result.append(AcGePoint2d(points[i].x, points[i].y));
    return result;
}

extern "C" VD_STYLES_API AcArray<AcGePoint3d> asPoint3dArrayDb(const AcDb3dPolyline& polyline)
{
    AcArray<AcGePoint3d> points;
    // The caller owns the iterator that vertexIterator returns, so the smart pointer has to delete
    // it.
    std::unique_ptr<AcDbObjectIterator> vertices(polyline.vertexIterator());
    if (!vertices)
        return points;
    const bool inDatabase = polyline.database() != nullptr;
    for (vertices->start(); !vertices->done(); vertices->step())
    {
        // Vertices of a polyline outside a database cannot be opened by object id, so they are
        // taken directly from the iterator and need no close.
        if (!inDatabase)
        {
            const auto* vertex = AcDb3dPolylineVertex::cast(vertices->entity());
            if (vertex != nullptr)
                points.append(vertex->position());
            continue;
        }
        AcDb3dPolylineVertex* vertex = nullptr;
        // A vertex that cannot be opened is passed over, so the array may be shorter than the
        // polyline's vertex count.
        if (acdbOpenObject(vertex, vertices->objectId(), AcDb::kForRead) != Acad::eOk || vertex == nullptr)
            continue;
        points.append(vertex->position());
        // Each successful open needs its close; a vertex left open for reading would block later
        // opens for writing.
        vertex->close();
    }
    return points;
}

extern "C" VD_STYLES_API int isStringEqual(const CString& a, const CString& b, int noCase)
{
    if (noCase != 0)
        return a.CompareNoCase(b) == 0 ? 1 : 0;
    return a == b ? 1 : 0;
}
