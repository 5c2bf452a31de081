// The grading object's footprint source and contour: reading a drawing object as a 3-D
// polyline, the footprint between two parameters of its source, the contour link and the
// clipping by it, and the side queries.

#include "VdDbGradeNew.h"

#include "VdMtMathematics.h"

#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRay.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePolyline3d.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace vdDbGradeNewSource
{
// Reads a drawing object as a 3-D polyline; false (the target unchanged) for another class.
bool readAsPolyline(AcDbObject* object, VdDb3dPolyline& target)
{
    // The first cast that matches decides how the object is read. The polyline classes hand their
    // whole geometry over, while a line, an arc or a circle is rebuilt below as two vertices.
    if (auto* v = VdDb3dPolyline::cast(object))
        target.loadData(*v);
    else if (auto* lw = AcDbPolyline::cast(object))
        target.setPolyline(lw);
    else if (auto* p3 = AcDb3dPolyline::cast(object))
        target.setPolyline(p3);
    else if (auto* p2 = AcDb2dPolyline::cast(object))
        target.setPolyline(p2);
    else if (auto* line = AcDbLine::cast(object))
    {
        target.reset(0);
        target.setClosed(0);
        target.addVertexAt(0, line->startPoint(), 0.0);
        target.addVertexAt(1, line->endPoint(), 0.0);
    }
    else if (auto* arc = AcDbArc::cast(object))
    {
        double sweep = arc->endAngle() - arc->startAngle();
        // An arc that crosses the zero angle has its end angle below its start, so a full turn is
        // added: from 350 to 10 degrees the difference is -340, which becomes 20.
        while (sweep < 0.0)
            sweep += 2.0 * std::numbers::pi;
        AcGePoint3d s, e;
        arc->getStartPoint(s);
        arc->getEndPoint(e);
        target.reset(0);
        target.setClosed(0);
        // The bulge is the tangent of a quarter of the sweep: 90 degrees give tan(22.5) = 0.414, a
        // half circle gives 1. An arc runs counter-clockwise about its normal, so a normal
        // pointing down makes it clockwise in plan and the bulge negative. A bulge belongs to the
        // segment leaving its vertex, so the last vertex takes 0.
        target.addVertexAt(0, s, std::fabs(std::tan(sweep / 4.0)) * (arc->normal().z >= 0.0 ? 1.0 : -1.0));
        target.addVertexAt(1, e, 0.0);
    }
    else if (auto* circle = AcDbCircle::cast(object))
    {
        // Two half circles from the points at 0 and 180 degrees.
        const AcGePoint3d c = circle->center();
        // A half circle has the bulge tan(180 / 4) = 1. Both vertices carry it, because the
        // closing segment from the second vertex back to the first is the other half.
        const double r = circle->radius(), bulge = circle->normal().z >= 0.0 ? 1.0 : -1.0;
        target.reset(0);
        target.addVertexAt(0, AcGePoint3d(c.x + r, c.y, c.z), bulge);
        target.addVertexAt(1, AcGePoint3d(c.x - r, c.y, c.z), bulge);
        target.setClosed(1);
    }
    else
        return false;
    return true;
}

// Removes a last vertex equal to the first (3-D) and closes the line.
void closeReturning(VdDb3dPolyline& line)
{
    // Closing the line with the repeated vertex still there would add a side of zero length. A
    // square read as five vertices becomes four closed ones, and its end parameter stays 4.
    const int n = line.numVerts();
    if (n > 1 && line.positionAt(0).isEqualTo(line.positionAt(n - 1)))
    {
        line.removeVertexAt(n - 1);
        line.setClosed(1);
    }
}

// The pieces of a 3-D polyline split at two parameters (the ends of an open line split
// nothing); empty on failure.
std::vector<std::unique_ptr<VdDb3dPolyline>> splitAt(const VdDb3dPolyline& line, double p1, double p2)
{
    // The caller owns the pieces and picks one by its index, so their order along the line
    // matters: two inner cuts of an open line give three pieces, one gives two, none gives a
    // single copy of the whole.
    std::vector<std::unique_ptr<VdDb3dPolyline>> pieces;
    double end = 0.0;
    line.getEndParam(end);
    AcGeDoubleArray params;
    for (double p : {std::min(p1, p2), std::max(p1, p2)})
    {
        // On an open line ending at 3, the parameters 1 and 3 leave only the cut at 1. A closed
        // line has no ends, so 0 is a real cut there and is kept.
        if (!line.isClosed() && (p <= 1e-10 || p >= end - 1e-10))
            continue;
        // The parameters come in ascending order, so comparing with the last one kept is enough to
        // drop a duplicate.
        if (!params.isEmpty() && std::fabs(params.last() - p) <= 1e-10)
            continue;
        params.append(p);
    }
    if (params.isEmpty())
    {
        auto copy = std::make_unique<VdDb3dPolyline>(1.0, 0.0);
        copy->loadData(line);
        pieces.push_back(std::move(copy));
        return pieces;
    }
    AcDbVoidPtrArray curves;
    if (line.getSplitCurves(params, curves) != Acad::eOk)
    {
        // Curves handed over before the failure have no other owner and must be deleted here.
        for (void* c : curves)
            delete static_cast<AcDbEntity*>(c);
        return pieces;
    }
    for (void* c : curves)
        pieces.emplace_back(static_cast<VdDb3dPolyline*>(c));
    return pieces;
}

// Finds the parameter in two steps: the point of the line closest to p taken at zero height, then
// the parameter at that point. Use param only when the result is true, since either step can fail.
bool paramOfProjection(const VdDb3dPolyline& line, const AcGePoint3d& p, double& param)
{
    AcGePoint3d on;
    return line.getClosestPointTo(AcGePoint3d(p.x, p.y, 0.0), on) == Acad::eOk &&
           line.getParamAtPoint(on, param) == Acad::eOk;
}
} // namespace vdDbGradeNewSource

using namespace vdDbGradeNewSource;

void VdDbGradeNew::setFootprintStartParam(double param)
{
    // The footprint is cut again from the source at once, whatever m_updateFromObject says; only
    // setFootprintParams looks at that flag.
    assertWriteEnabled();
    m_footprintStartParam = param;
    loadFootprintFromObject();
}

void VdDbGradeNew::setFootprintEndParam(double param)
{
    assertWriteEnabled();
    m_footprintEndParam = param;
    loadFootprintFromObject();
}

void VdDbGradeNew::setFootprintParams(double start, double end)
{
    // Both parameters are stored before the reload, so the footprint is never cut with a new start
    // and an old end. With m_updateFromObject at zero they are only stored, and the footprint
    // keeps its geometry.
    assertWriteEnabled();
    m_footprintStartParam = start;
    m_footprintEndParam = end;
    if (m_updateFromObject != 0)
        loadFootprintFromObject();
}

int VdDbGradeNew::getObjectPolyline(VdDb3dPolyline& polyline, const AcDbObject* openSource) const
{
    // A source the caller already holds open is read through its pointer, because opening it again
    // by id fails while it is open for write. The id check lets callers pass any object they have
    // open: one that is not the source is ignored here.
    if (openSource != nullptr && !m_footprintObjectId.isNull() && openSource->objectId() == m_footprintObjectId)
    {
        readAsPolyline(const_cast<AcDbObject*>(openSource), polyline);
        deleteDublicatePoint(polyline);
        return 1;
    }
    AcDbObjectPointer<AcDbObject> source(m_footprintObjectId, AcDb::kForRead);
    if (source.openStatus() != Acad::eOk)
        return 0;
    // The result of this method says whether the source could be opened, not whether its class
    // could be read.
    readAsPolyline(source.object(), polyline);
    deleteDublicatePoint(polyline);
    return 1;
}

int VdDbGradeNew::loadFootprintFromObject(const AcDbObject* openSource)
{
    // Rebuilds the footprint as the stretch of the source between the two stored parameters.
    // Vertex i has parameter i, so an open source of four vertices ends at 3 and a closed one at
    // 4. An unset start means 0, and an unset end means the end of an open source or the starting
    // point of a closed one.
    VdDb3dPolyline source(1.0, 0.0);
    if (getObjectPolyline(source, openSource) != 1)
        return 0;
    const int n = source.numVerts();
    const double s = m_footprintStartParam == kUnsetParam ? 0.0 : m_footprintStartParam;
    const double sourceEnd = source.isClosed() ? static_cast<double>(n) : static_cast<double>(n - 1);
    double e = 0.0;
    if (m_footprintEndParam == kUnsetParam)
        e = source.isClosed() ? 0.0 : n - 1.0;
    else
    {
        // An end beyond the source's end is held to it (and stored so).
        if (m_footprintEndParam > sourceEnd)
            m_footprintEndParam = source.isClosed() ? 0.0 : n - 1.0;
        e = m_footprintEndParam;
    }
    // Done after the vertex count is taken, so that a source whose last vertex repeats the first
    // is split as a ring.
    closeReturning(source);
    std::vector<std::unique_ptr<VdDb3dPolyline>> pieces = splitAt(source, s, e);
    // With no inner cut the footprint is the source itself.
    if (pieces.size() == 1)
        m_footprint.loadData(source);
    else if (pieces.size() == 2)
    {
        // On a ring the piece between the smaller and the larger parameter comes first, and the
        // other runs through the ring's start. A start of 3 and an end of 1 on a ring of four
        // vertices therefore take piece 1, from 3 through 0 to 1. On an open line one parameter
        // sat on an end: 1 to 3 of a line ending at 3 takes the second piece, 0 to 2 the first.
        std::size_t k = 0;
        if (source.isClosed())
            k = m_footprintStartParam > m_footprintEndParam ? 1 : 0;
        else
            k = std::min(s, e) != 0.0 ? 1 : 0;
        m_footprint.loadData(*pieces[k]);
    }
    else if (pieces.size() == 3)
        m_footprint.loadData(*pieces[1]);
    updateCornerType();
    return 1;
}

int VdDbGradeNew::updateContour(const AcDbObject* openSource)
{
    {
        // The block ends before the clipping so that the contour object is closed again by then.
        // openSource may be the contour or the footprint's source; each reader compares the id and
        // opens its own object when it differs.
        AcDbObjectPointer<AcDbObject> opened;
        AcDbObject* object = nullptr;
        if (openSource != nullptr && openSource->objectId() == m_contourId)
            object = const_cast<AcDbObject*>(openSource);
        else if (opened.open(m_contourId, AcDb::kForRead) == Acad::eOk)
            object = opened.object();
        if (object == nullptr)
            return 0;
        VdDb3dPolyline read(1.0, 0.0);
        if (readAsPolyline(object, read))
        {
            if (AcDbArc::cast(object) != nullptr)
                deleteDublicatePoint(read);
            m_contour.loadData(read);
        }
    }
    // Both branches leave the last vertex on the first: a returning line is only marked closed,
    // while a closed one is opened and gets its first point again at the end. The clipping reads
    // the contour's two end vertices and relies on this. The old last vertex keeps its bulge, so a
    // curved closing side survives.
    const int n = m_contour.numVerts();
    if (n > 1 && m_contour.positionAt(0).isEqualTo(m_contour.positionAt(n - 1)))
        m_contour.setClosed(1);
    else if (m_contour.isClosed() && n > 0)
    {
        const AcGePoint3d first = m_contour.positionAt(0);
        m_contour.setClosed(0);
        m_contour.addVertexAt(n, first, 0.0);
    }
    clipFootprintByContour(openSource);
    return 1;
}

int VdDbGradeNew::clipFootprintByContour(const AcDbObject* openSource)
{
    // Projects the contour's two ends onto the source and takes the stretch between them as the
    // footprint. The early returns come before any member is written, so a failure there leaves
    // footprint, contour and parameters as they were.
    VdDb3dPolyline source(1.0, 0.0);
    if (getObjectPolyline(source, openSource) != 1)
        return 0;
    closeReturning(source);
    VdDb3dPolyline c(1.0, 0.0);
    c.loadData(m_contour);
    if (source.numVerts() < 2 || c.numVerts() < 2)
        return 0;
    double a = 0.0, b = 0.0;
    if (!paramOfProjection(source, c.positionAt(0), a) || !paramOfProjection(source, c.positionAt(c.numVerts() - 1), b))
        return 0;
    const double firstParam = a, lastParam = b;
    // An open source needs the contour to run the same way as itself, so the copy is reversed:
    // ends at 3 and 1 are stored as 1 and 3. On a ring the order carries meaning, since a start
    // above the end marks the stretch through the ring's start, so firstParam and lastParam keep
    // it and only the split uses sorted values.
    if (a > b)
    {
        if (!source.isClosed())
            reversePoly(c);
        std::swap(a, b);
    }
    if (source.isClosed())
    {
        m_footprintStartParam = firstParam;
        m_footprintEndParam = lastParam;
    }
    else
    {
        m_footprintStartParam = a;
        m_footprintEndParam = b;
    }
    m_contour.loadData(c);
    std::vector<std::unique_ptr<VdDb3dPolyline>> pieces = splitAt(source, a, b);
    if (pieces.size() == 3)
        m_footprint.loadData(*pieces[1]);
    else if (pieces.size() == 2 && !source.isClosed())
        m_footprint.loadData(*pieces[a != 0.0 ? 1 : 0]);
    else if (pieces.size() == 2)
    {
        // The ring: the contour, the source's point at the contour's last end, the piece that
        // starts there, back to the ring's start.
        AcGePoint3d at;
        // Both pieces of a ring join the contour's ends, so a test decides between them. On the
        // square (0,0), (10,0), (10,10), (0,10), a contour from (10,5) around the top to (0,5)
        // gives 1.5 and 3.5. The piece from 3.5 through 0 to 1.5 closes the test ring, and if the
        // contour passes well outside the top corners, they fall inside it and the upper piece
        // becomes the footprint.
        source.getPointAtParam(lastParam, at);
        const std::size_t ringPiece = pieces[0]->positionAt(0).isEqualTo(at) ? 0 : 1;
        AcGePoint3dArray ring;
        for (int i = 0; i < m_contour.numVerts(); ++i)
            ring.append(m_contour.positionAt(i));
        ring.append(at);
        for (int i = 0; i < pieces[ringPiece]->numVerts(); ++i)
            ring.append(pieces[ringPiece]->positionAt(i));
        ring.append(ring[0]);
        const VdDb3dPolyline& tested = *pieces[1 - ringPiece];
        std::vector<AcGePoint3d> probes;
        // Both vertices of a two-vertex piece are its ends, which lie on the test ring and settle
        // nothing, so its midpoint is probed instead.
        if (tested.numVerts() == 2)
        {
            AcGePoint3d mid;
            tested.getPointAtParam(0.5, mid);
            probes.push_back(mid);
        }
        else
            for (int i = 0; i < tested.numVerts(); ++i)
                probes.push_back(tested.positionAt(i));
        VdMtMathematics maths;
        const AcGePolyline3d ringLine(ring);
        bool inside = false;
        for (const AcGePoint3d& p : probes)
        {
            int location = 0;
            // One probe with location 1 is enough. Code 2, which isPointInside also accepts, does
            // not count here.
            if (maths.vdmtPointLocationContour(ringLine, p, location) == 0 && location == 1)
                inside = true;
        }
        if (inside)
            m_footprint.loadData(tested);
        else
        {
            // The chosen piece runs from the contour's last end to its first, so contour and
            // parameters are turned round to keep the contour's first vertex at the footprint's
            // start.
            m_footprint.loadData(*pieces[ringPiece]);
            reversePoly(m_contour);
            std::swap(m_footprintStartParam, m_footprintEndParam);
        }
    }
    return 1;
}

int VdDbGradeNew::isNeedClipFootprint(const VdDb3dPolyline& polyline) const
{
    // Clipping is needed when an end of the polyline projects anywhere but onto an end of the
    // footprint. With a footprint ending at 5, projections at 0 and 5 give 0, while 0 and 4 give
    // 1. An empty polyline or a failed projection also gives 0.
    if (polyline.numVerts() < 1)
        return 0;
    double end = 0.0;
    m_footprint.getEndParam(end);
    for (const AcGePoint3d& p : {polyline.positionAt(0), polyline.positionAt(polyline.numVerts() - 1)})
    {
        double param = 0.0;
        if (!paramOfProjection(m_footprint, p, param))
            return 0;
        if (std::fabs(param) > 1e-10 && std::fabs(param - end) > 1e-10)
            return 1;
    }
    return 0;
}

int VdDbGradeNew::getContourProjectionByDirect(const AcGePoint3d& point, const AcGeVector3d& direction,
                                               AcGePoint3d& hit) const
{
    // Works in plan: heights are dropped from the point, the direction and the contour, so a
    // purely vertical direction has no length left and gives 0.
    const AcGeVector3d dir(direction.x, direction.y, 0.0);
    if (dir.length() == 0.0 || m_contour.numVerts() < 2)
        return 0;
    AcDbRay ray;
    ray.setBasePoint(AcGePoint3d(point.x, point.y, 0.0));
    ray.setUnitDir(dir);
    AcDbPolyline plan;
    plan.copyFrom(m_contour.polyline());
    plan.setElevation(0.0);
    AcGePoint3dArray crossings;
    if (ray.intersectWith(&plan, AcDb::kOnBothOperands, AcGePlane::kXYPlane, crossings) != Acad::eOk)
        return 0;
    double best = 1e10;
    bool found = false;
    for (const AcGePoint3d& c : crossings)
    {
        // t grows along the ray, so the smallest one is the nearest crossing. From (0,0,7) along x
        // with crossings at 4 and 9, hit becomes (4,0,7), at the height of the given point.
        // Without a crossing hit is left alone.
        const double t = (AcGePoint3d(c.x, c.y, 0.0) - ray.basePoint()).dotProduct(ray.unitDir());
        if (t < best)
        {
            best = t;
            hit = AcGePoint3d(c.x, c.y, point.z);
            found = true;
        }
    }
    return found ? 1 : 0;
}

int VdDbGradeNew::isPointInside(const AcGePoint3d& point) const
{
    std::unique_ptr<AcGePolyline3d> contour(convertDbToGePolyline(m_footprint));
    // The location test needs a ring, so an open footprint is closed by a straight side from its
    // last point to its first. The points are copied out before the old polyline is replaced.
    if (contour->numFitPoints() > 0 && !contour->fitPointAt(0).isEqualTo(contour->fitPointAt(contour->numFitPoints() - 1)))
    {
        AcGePoint3dArray points;
        getPolylinePoints(contour.get(), points);
        points.append(points[0]);
        contour = std::make_unique<AcGePolyline3d>(points);
    }
    VdMtMathematics maths;
    int location = 0;
    // A failed test counts as outside.
    if (maths.vdmtPointLocationContour(*contour, point, location) != 0)
        return 0;
    return location == 1 || location == 2 ? 1 : 0;
}

VdDbGradeNew::GradeSide VdDbGradeNew::getSideByPoint(const AcGePoint3d& point) const
{
    // The side is 0 when the shortest way from the point to the footprint crosses a curve offset
    // by -0.5, otherwise 1. A point 3 away on the offset side crosses it; one 0.2 away stops short
    // and gets 1, as does a failed offset or projection.
    int side = 1;
    AcDbVoidPtrArray offsets;
    AcGePoint3d onFoot;
    if (m_footprint.getOffsetCurves(-0.5, offsets) == Acad::eOk &&
        m_footprint.getClosestPointTo(AcGePoint3d(point.x, point.y, 0.0), onFoot) == Acad::eOk)
    {
        AcDbLine line(AcGePoint3d(point.x, point.y, 0.0), AcGePoint3d(onFoot.x, onFoot.y, 0.0));
        for (void* c : offsets)
        {
            AcGePoint3dArray crossings;
            line.intersectWith(static_cast<AcDbEntity*>(c), AcDb::kOnBothOperands, AcGePlane::kXYPlane, crossings);
            if (!crossings.isEmpty())
                side = 0;
        }
    }
    // The offset curves belong to this method and are deleted on every path, even when the
    // projection failed.
    for (void* c : offsets)
        delete static_cast<AcDbEntity*>(c);
    return static_cast<GradeSide>(side);
}

int VdDbGradeNew::getPointFootprintPosition(const AcGePoint3d& point, int& side) const
{
    // Same crossing test as getSideByPoint, but with the offset at 0.05, so the strip beside the
    // footprint that still gives 1 is ten times narrower. The return value is the separate inside
    // test.
    side = 1;
    AcDbVoidPtrArray offsets;
    AcGePoint3d onFoot;
    if (m_footprint.getOffsetCurves(-0.05, offsets) == Acad::eOk &&
        m_footprint.getClosestPointTo(AcGePoint3d(point.x, point.y, 0.0), onFoot) == Acad::eOk)
    {
        AcDbLine line(AcGePoint3d(point.x, point.y, 0.0), AcGePoint3d(onFoot.x, onFoot.y, 0.0));
        for (void* c : offsets)
        {
            AcGePoint3dArray crossings;
            line.intersectWith(static_cast<AcDbEntity*>(c), AcDb::kOnBothOperands, AcGePlane::kXYPlane, crossings);
            if (!crossings.isEmpty())
                side = 0;
        }
    }
    for (void* c : offsets)
        delete static_cast<AcDbEntity*>(c);
    return isPointInside(point);
}

int VdDbGradeNew::getSideByPosition(int position, GradeSide& side) const
{
    AcDbVoidPtrArray offsets;
    if (m_footprint.getOffsetCurves(-1.0, offsets) != Acad::eOk || offsets.isEmpty())
    {
        for (void* c : offsets)
            delete static_cast<AcDbEntity*>(c);
        return 0;
    }
    AcGePoint3d first;
    // The start point is copied out before the curves are deleted.
    static_cast<AcDbCurve*>(offsets[0])->getStartPoint(first);
    for (void* c : offsets)
        delete static_cast<AcDbEntity*>(c);
    // The -1.0 offset stands for kLeftOrOutward. If its start point has the wanted position, that
    // is the side, otherwise the opposite one. position must be 0 or 1, as isPointInside returns
    // it.
    side = isPointInside(first) != position ? kRightOrInward : kLeftOrOutward;
    return 1;
}

int VdDbGradeNew::getPositionBySide(GradeSide side) const
{
    AcDbVoidPtrArray offsets;
    // The reverse of getSideByPosition, with the same signs: -1.0 for kLeftOrOutward and 1.0 for
    // kRightOrInward. Both must change together. A failed offset returns 0, the same value as an
    // outside position.
    if (m_footprint.getOffsetCurves(side == kRightOrInward ? 1.0 : -1.0, offsets) != Acad::eOk || offsets.isEmpty())
    {
        for (void* c : offsets)
            delete static_cast<AcDbEntity*>(c);
        return 0;
    }
    AcGePoint3d first;
    static_cast<AcDbCurve*>(offsets[0])->getStartPoint(first);
    for (void* c : offsets)
        delete static_cast<AcDbEntity*>(c);
    return isPointInside(first);
}
