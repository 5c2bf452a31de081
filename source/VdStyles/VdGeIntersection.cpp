/*
 * Finds where an open chain of straight segments, given as a list of points, meets a line, arc,
 * circle or polyline, and appends the points to the caller's array without clearing it. Database
 * entities are first turned into geometry objects, so one loop for lines and one for arcs do the
 * work. Polylines with simple or curve-fit vertices are scanned into positions, cut into lines and
 * arcs and fed to those same loops, while spline-fit ones are intersected as a single spline.
 * Lightweight polylines take a separate 2-D path, segment against segment. When a call stops with
 * an error, points found before it stay in the array.
 */
#include "VdGeIntersection.h"

#include "db/AcDb2dPolyline.h"
#include "db/AcDb2dVertex.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDb3dPolylineVertex.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSpline.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "rx/acrxAbort.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace vdGeIntersection
{
// A bulge is the arc's height divided by half its chord, so over a chord of 2 a bulge of 1e-10
// rises by 1e-10. Segments at or below this limit are handled as straight, which also keeps a zero
// bulge away from util_makeArc, where it is refused.
constexpr double kBulgeEpsilon = 1e-10;

// The argument is the line, arc, circle or polyline the point list is tested against. Extending
// the list itself is not answered here, so kExtendThis gives false.
bool extendsArgument(AcDb::Intersect mode)
{
    return mode == AcDb::kExtendArg || mode == AcDb::kExtendBoth;
}

// Reports the error and hands the same code back, so a caller can report and return in one
// statement. The line number has to come from the caller, because __LINE__ written in here would
// name this function instead.
Acad::ErrorStatus fail(int line, Acad::ErrorStatus es)
{
    acrx_abort(ACRX_T("!%s@%d: %s"), ACRX_T("VdGeIntersection"), line, acadErrorStatusText(es));
    return es;
}

// The lightweight forms: one segment of a polyline as a 2-D line or arc; false for any other
// segment type (coincident vertices, the index after the last vertex of an open polyline).
struct PlineSegment
{
    // Tells which of the two members below is current. The other one keeps whatever an earlier
    // segment left in it when the object is reused in a loop.
    bool isArc = false;
    AcGeLineSeg2d line;
    AcGeCircArc2d arc;
};

// On false the segment must not be used: isArc may already have changed while the geometry has not
// been filled in.
bool getSegment(const AcDbPolyline& pline, unsigned int index, PlineSegment& segment)
{
    switch (pline.segType(index))
    {
    case AcDbPolyline::kLine:
        segment.isArc = false;
        return pline.getLineSegAt(index, segment.line) == Acad::eOk;
    case AcDbPolyline::kArc:
        segment.isArc = true;
        return pline.getArcSegAt(index, segment.arc) == Acad::eOk;
    default:
        return false;
    }
}

// Appends up to two points with z set to 0, since the work is done in 2-D coordinates. Points are
// not compared with those already found, so a crossing at a vertex shared by two segments can be
// appended twice.
void intersectSegments(const PlineSegment& a, const PlineSegment& b, AcGePoint3dArray& result)
{
    int count = 0;
    AcGePoint2d p1;
    AcGePoint2d p2;
    if (!a.isArc && !b.isArc)
    {
        if (a.line.intersectWith(b.line, p1))
            result.append(AcGePoint3d(p1.x, p1.y, 0.0));
        return;
    }
    // The mixed cases are both asked of the arc, with the line as argument. Swapping a and b is
    // harmless because the points are the same either way.
    bool found = false;
    if (a.isArc && b.isArc)
        found = a.arc.intersectWith(b.arc, count, p1, p2);
    else if (a.isArc)
        found = a.arc.intersectWith(b.line, count, p1, p2);
    else
        found = b.arc.intersectWith(a.line, count, p1, p2);
    if (!found)
        return;
    // p1 is meaningful from a count of 1 and p2 from a count of 2; a line touching an arc at one
    // point must not add p2.
    if (count >= 1)
        result.append(AcGePoint3d(p1.x, p1.y, 0.0));
    if (count >= 2)
        result.append(AcGePoint3d(p2.x, p2.y, 0.0));
}

// The spline of a spline-fit polyline against each segment of the list, the spline appending
// its points. Modes that extend the list's segments make no sense for the list: 2 and 3 become 1.
Acad::ErrorStatus intersectSpline(const AcGePoint3dArray& points, const AcDbCurve& pline, AcDb::Intersect mode,
                                  const AcGePlane* plane, AcGePoint3dArray& result)
{
    AcDbSpline* raw = nullptr;
    const Acad::ErrorStatus got = pline.getSpline(raw);
    // The caller of getSpline owns the new spline. Wrapping it before the status is looked at
    // frees it on every way out, the error returns included.
    std::unique_ptr<AcDbSpline> spline(raw);
    if (got != Acad::eOk)
        return got;
    if (spline == nullptr)
        return Acad::eNullEntityPointer;
    // The roles are swapped in the calls below: the polyline is the argument for our caller, but
    // its spline is the object intersectWith is called on. Extending the argument therefore
    // becomes kExtendThis.
    const AcDb::Intersect splineMode = extendsArgument(mode) ? AcDb::kExtendThis : mode;
    for (int i = 0; i + 1 < points.length(); ++i)
    {
        AcDbLine line(points[i], points[i + 1]);
        line.setNormal(AcGeVector3d::kZAxis);
        const Acad::ErrorStatus es = plane != nullptr
                                         ? spline->intersectWith(&line, splineMode, *plane, result, 0, 0)
                                         : spline->intersectWith(&line, splineMode, result, 0, 0);
        if (es != Acad::eOk)
            return fail(__LINE__, es);
    }
    return Acad::eOk;
}
} // namespace vdGeIntersection

// Tests against an unbounded line, so no mode is needed. The condition i + 1 < length makes a list
// of no points or one point yield nothing and still answer eOk; finding no intersection is eOk
// too.
Acad::ErrorStatus VdGeIntersection::intLine(const AcGePoint3dArray& points, const AcGeLine3d& line,
                                            AcGePoint3dArray& result)
{
    for (int i = 0; i + 1 < points.length(); ++i)
    {
        const AcGeLineSeg3d segment(points[i], points[i + 1]);
        AcGePoint3d point;
        if (segment.intersectWith(line, point))
            result.append(point);
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdGeIntersection::intLine(const AcGePoint3dArray& points, const AcDbLine& line, AcDb::Intersect mode,
                                            const AcGePlane* plane, AcGePoint3dArray& result)
{
    return intLine(points, AcGeLineSeg3d(line.startPoint(), line.endPoint()), mode, plane, result);
}

Acad::ErrorStatus VdGeIntersection::intLine(const AcGePoint3dArray& points, const AcGeLineSeg3d& segment,
                                            AcDb::Intersect mode, const AcGePlane* plane, AcGePoint3dArray& result)
{
    // This has to live as long as the loop, because the reference below may be bound to it. The
    // cast to the common base lets the conditional pick either object without copying it.
    const AcGeLine3d unbounded(segment.startPoint(), segment.endPoint());
    const AcGeLinearEnt3d& other =
        vdGeIntersection::extendsArgument(mode) ? static_cast<const AcGeLinearEnt3d&>(unbounded) : segment;
    for (int i = 0; i + 1 < points.length(); ++i)
    {
        const AcGeLineSeg3d own(points[i], points[i + 1]);
        AcGePoint3d onOwn;
        AcGePoint3d onOther;
        // With a plane the two lines need not meet in space: they are matched as seen along the
        // plane's normal, and only that direction of the plane is used. The point kept is the one
        // on the list's segment; onOther is dropped.
        const bool found = plane != nullptr ? own.projIntersectWith(other, plane->normal(), onOwn, onOther)
                                            : own.intersectWith(other, onOwn);
        if (found)
            result.append(onOwn);
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdGeIntersection::intArc(const AcGePoint3dArray& points, const AcDbArc& arc, AcDb::Intersect mode,
                                           const AcGePlane* plane, AcGePoint3dArray& result)
{
    const AcGeVector3d normal = arc.normal();
    const AcGeCircArc3d geArc(arc.center(), normal, normal.perpVector(), arc.radius(), arc.startAngle(),
                              arc.endAngle());
    return intArc(points, geArc, mode, plane, result);
}

Acad::ErrorStatus VdGeIntersection::intArc(const AcGePoint3dArray& points, const AcGeCircArc3d& arc,
                                           AcDb::Intersect mode, const AcGePlane* plane, AcGePoint3dArray& result)
{
    // An arc extended to its full turn is a circle. intCircle calls back into this method with
    // kOnBothOperands, so this branch is not taken a second time and the recursion ends there.
    if (vdGeIntersection::extendsArgument(mode))
        return intCircle(points, arc, mode, plane, result);
    for (int i = 0; i + 1 < points.length(); ++i)
    {
        const AcGeLineSeg3d own(points[i], points[i + 1]);
        int count = 0;
        AcGePoint3d p1;
        AcGePoint3d p2;
        AcGePoint3d onLine1;
        AcGePoint3d onLine2;
        // Under projection the call gives points on the arc and matching points on the segment.
        // The ones on the arc are appended, whereas intLine appends those on the list's segment.
        const bool found = plane != nullptr
                               ? arc.projIntersectWith(own, plane->normal(), count, p1, p2, onLine1, onLine2)
                               : arc.intersectWith(own, count, p1, p2);
        if (!found)
            continue;
        if (count >= 1)
            result.append(p1);
        if (count >= 2)
            result.append(p2);
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdGeIntersection::intCircle(const AcGePoint3dArray& points, const AcDbCircle& circle,
                                              AcDb::Intersect mode, const AcGePlane* plane, AcGePoint3dArray& result)
{
    return intCircle(points, AcGeCircArc3d(circle.center(), circle.normal(), circle.radius()), mode, plane, result);
}

// The mode is ignored, a full circle having nothing left to extend.
Acad::ErrorStatus VdGeIntersection::intCircle(const AcGePoint3dArray& points, const AcGeCircArc3d& circle,
                                              AcDb::Intersect /*mode*/, const AcGePlane* plane,
                                              AcGePoint3dArray& result)
{
    // Only centre, normal, reference direction and radius are taken over. The angles are replaced
    // by a whole turn, because intArc passes in arcs whose own range is shorter.
    const AcGeCircArc3d full(circle.center(), circle.normal(), circle.refVec(), circle.radius(), 0.0,
                             2.0 * std::numbers::pi);
    return intArc(points, full, AcDb::kOnBothOperands, plane, result);
}

Acad::ErrorStatus VdGeIntersection::intPline(const AcGePoint3dArray& points, const AcDb2dPolyline& pline,
                                             AcDb::Intersect mode, const AcGePlane* plane, AcGePoint3dArray& result)
{
    const AcDb::Poly2dType type = pline.polyType();
    if (type == AcDb::k2dQuadSplinePoly || type == AcDb::k2dCubicSplinePoly)
        return vdGeIntersection::intersectSpline(points, pline, mode, plane, result);
    if (type != AcDb::k2dSimplePoly && type != AcDb::k2dFitCurvePoly)
        return Acad::eInvalidInput;

    // The two arrays run in parallel: bulges[k] shapes the segment from positions[k] to
    // positions[k + 1].
    AcGePoint3dArray positions;
    AcGeDoubleArray bulges;
    if (const Acad::ErrorStatus es = util_scanPline(pline, positions, bulges); es != Acad::eOk)
        return es;
    const AcGeVector3d normal = pline.normal();
    // util_makeArc does its sums in the x and y of the polyline's plane, so the ends of an arc are
    // taken there first. Straight segments stay in world coordinates.
    const AcGeMatrix3d toEcs = AcGeMatrix3d::worldToPlane(normal);
    for (int k = 0; k + 1 < positions.length(); ++k)
    {
        // Only the last segment may be extended: it is the one that points out of the polyline.
        const AcDb::Intersect segmentMode = k + 2 == positions.length() ? mode : AcDb::kOnBothOperands;
        Acad::ErrorStatus es = Acad::eOk;
        if (std::fabs(bulges[k]) > vdGeIntersection::kBulgeEpsilon)
        {
            AcGeCircArc3d arc;
            // transformBy changes the point it is called on, hence the copies. The positions must
            // stay in world coordinates, as the end of this segment is the start of the next.
            es = util_makeArc(AcGePoint3d(positions[k]).transformBy(toEcs),
                              AcGePoint3d(positions[k + 1]).transformBy(toEcs), bulges[k], normal, arc);
            if (es != Acad::eOk)
                return vdGeIntersection::fail(__LINE__, es);
            es = intArc(points, arc, segmentMode, plane, result);
        }
        else
        {
            es = intLine(points, AcGeLineSeg3d(positions[k], positions[k + 1]), segmentMode, plane, result);
        }
        if (es != Acad::eOk)
            return vdGeIntersection::fail(__LINE__, es);
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdGeIntersection::intPline(const AcGePoint3dArray& points, const AcDb3dPolyline& pline,
                                             AcDb::Intersect mode, const AcGePlane* plane, AcGePoint3dArray& result)
{
    const AcDb::Poly3dType type = pline.polyType();
    if (type == AcDb::k3dQuadSplinePoly || type == AcDb::k3dCubicSplinePoly)
        return vdGeIntersection::intersectSpline(points, pline, mode, plane, result);
    if (type != AcDb::k3dSimplePoly)
        return Acad::eInvalidInput;

    AcGePoint3dArray positions;
    if (const Acad::ErrorStatus es = util_scanPline(pline, positions); es != Acad::eOk)
        return es;
    for (int k = 0; k + 1 < positions.length(); ++k)
    {
        // With four positions k runs from 0 to 2 and only k = 2 gets the caller's mode; the inner
        // segments keep their ends.
        const AcDb::Intersect segmentMode = k + 2 == positions.length() ? mode : AcDb::kOnBothOperands;
        const Acad::ErrorStatus es =
            intLine(points, AcGeLineSeg3d(positions[k], positions[k + 1]), segmentMode, plane, result);
        if (es != Acad::eOk)
            return es;
    }
    return Acad::eOk;
}

// Tries each usable segment of one polyline against each of the other, in their own 2-D
// coordinates. Unlike the point list forms, it reports finding nothing through the status, as
// eNotImplementedYet.
Acad::ErrorStatus VdGeIntersection::intPline(const AcDbPolyline& a, const AcDbPolyline& b, AcGePoint3dArray& result)
{
    // The array may arrive with points in it, so success is judged by growth and not by its being
    // non-empty.
    const int before = result.length();
    vdGeIntersection::PlineSegment segA;
    vdGeIntersection::PlineSegment segB;
    for (unsigned int i = 0; i < a.numVerts(); ++i)
    {
        if (!vdGeIntersection::getSegment(a, i, segA))
            continue;
        for (unsigned int j = 0; j < b.numVerts(); ++j)
            if (vdGeIntersection::getSegment(b, j, segB))
                vdGeIntersection::intersectSegments(segA, segB, result);
    }
    return result.length() > before ? Acad::eOk : Acad::eNotImplementedYet;
}

Acad::ErrorStatus VdGeIntersection::intPline(const AcDbPolyline& pline, const AcGeLineSeg2d& segment,
                                             AcGePoint3dArray& result)
{
    const int before = result.length();
    vdGeIntersection::PlineSegment other;
    // isArc keeps its default of false, which makes intersectSegments read the line member.
    other.line = segment;
    vdGeIntersection::PlineSegment own;
    for (unsigned int i = 0; i < pline.numVerts(); ++i)
        if (vdGeIntersection::getSegment(pline, i, own))
            vdGeIntersection::intersectSegments(own, other, result);
    return result.length() > before ? Acad::eOk : Acad::eNotImplementedYet;
}

Acad::ErrorStatus VdGeIntersection::util_scanPline(const AcDb2dPolyline& pline, AcGePoint3dArray& positions,
                                                   AcGeDoubleArray& bulges)
{
    std::unique_ptr<AcDbObjectIterator> it(pline.vertexIterator());
    // Without an iterator the arrays stay empty and the caller's segment loop does not run.
    if (it == nullptr)
        return Acad::eOk;
    for (it->start(); !it->done(); it->step())
    {
        AcDb2dVertex* vertex = nullptr;
        const Acad::ErrorStatus es = acdbOpenObject(vertex, it->objectId(), AcDb::kForRead);
        if (es != Acad::eOk)
            return vdGeIntersection::fail(__LINE__, es);
        positions.append(pline.vertexPosition(*vertex));
        bulges.append(vertex->bulge());
        // Each vertex is closed before the next is opened; left open for read, it would block a
        // later open for write.
        vertex->close();
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdGeIntersection::util_scanPline(const AcDb3dPolyline& pline, AcGePoint3dArray& positions)
{
    std::unique_ptr<AcDbObjectIterator> it(pline.vertexIterator());
    if (it == nullptr)
        return Acad::eOk;
    for (it->start(); !it->done(); it->step())
    {
        AcDb3dPolylineVertex* vertex = nullptr;
        const Acad::ErrorStatus es = acdbOpenObject(vertex, it->objectId(), AcDb::kForRead);
        if (es != Acad::eOk)
            return vdGeIntersection::fail(__LINE__, es);
        positions.append(vertex->position());
        vertex->close();
    }
    return Acad::eOk;
}

// Start and end are in the plane of the normal, and the arc comes back in world coordinates. The z
// of the start is used for the whole arc.
Acad::ErrorStatus VdGeIntersection::util_makeArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge,
                                                 const AcGeVector3d& normal, AcGeCircArc3d& arc)
{
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    const double chord = std::hypot(dx, dy);
    // A zero bulge would make the tangent below zero, and a zero chord would be divided by.
    if (bulge == 0.0 || !std::isfinite(bulge) || chord <= AcGeContext::gTol.equalPoint())
        return Acad::eInvalidInput;
    // The bulge is the tangent of a quarter of the included angle. For (0,0) to (2,0) with bulge
    // 0.5 the angle is about 1.855, the offset 1 / 1.333 = 0.75, the centre (1, 0.75) and the
    // radius 1.25.
    const double included = 4.0 * std::atan(std::fabs(bulge));
    // The centre lies on the chord's bisector, on the left of the chord for a counter-clockwise
    // arc of less than half a turn; the cotangent turns negative past half a turn.
    const double offset = 0.5 * chord / std::tan(0.5 * included) * (bulge > 0.0 ? 1.0 : -1.0);
    const double ux = dx / chord;
    const double uy = dy / chord;
    const AcGePoint3d centre(0.5 * (start.x + end.x) - uy * offset, 0.5 * (start.y + end.y) + ux * offset, start.z);
    const AcGeVector3d toStart(start.x - centre.x, start.y - centre.y, 0.0);
    const double radius = toStart.length();

    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(normal);
    const AcGeVector3d unitNormal = normal.normal();
    // The reference direction points at the start, so the angles run from 0 to the included angle.
    // A clockwise arc gets the opposite normal, about which it turns counter-clockwise, and so the
    // range still ascends.
    arc.set(AcGePoint3d(centre).transformBy(toWorld), bulge > 0.0 ? unitNormal : -unitNormal,
            AcGeVector3d(toStart).transformBy(toWorld).normal(), radius, 0.0, included);
    return Acad::eOk;
}
