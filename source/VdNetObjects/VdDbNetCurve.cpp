// The utility line as a curve: the 3-D polyline built from the plan route and the pipe
// elevations, the conversion between the line's (global) and that polyline's (local)
// parameters, and the host's curve questions answered through it.

#include "VdDbNet.h"

#include "VdDbSegmentInfo.h"
#include "VdDbVertex.h"

#include "VdDb3dPolyline.h"

#include "db/AcDbPolyline.h"
#include "ge/AcGePlane.h"

#include <cmath>

namespace vdDbNetCurve
{
// Serves as a plan distance, a curve length and a fraction of a parameter, so changing it moves
// the cut-off for all three tests.
constexpr double kTolerance = 1e-10;

// Appends one point of the route to whichever target is being built.
struct RouteSink
{
    VdDb3dPolyline* line3d = nullptr;
    AcDbPolyline* line2d = nullptr;
    int count = 0;

    void append(const AcGePoint3d& point, double bulge)
    {
        if (line3d != nullptr)
        {
            line3d->addVertexAt(count, point, bulge);
            // The elevation goes in by a separate call, which needs the vertex to exist already.
            // The plan target drops point.z altogether.
            line3d->setElevationAt(static_cast<unsigned int>(count), point.z);
        }
        else
        {
            line2d->addVertexAt(static_cast<unsigned int>(count), AcGePoint2d(point.x, point.y), bulge);
        }
        ++count;
    }
    // A bulge belongs to the vertex its segment leaves from, so this changes the segment that will
    // follow the point appended last. With no points yet the index would be -1, hence the early
    // return.
    void setLastBulge(double bulge)
    {
        if (count == 0)
            return;
        if (line3d != nullptr)
            line3d->setBulgeAt(count - 1, bulge);
        else
            line2d->setBulgeAt(static_cast<unsigned int>(count - 1), bulge);
    }
};

double planDistance(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return AcGePoint2d(a.x, a.y).distanceTo(AcGePoint2d(b.x, b.y));
}

// The temporary 3-D polyline of a line with its maps.
struct Route
{
    const VdDbNet& net;
    VdDb3dPolyline line{1.0, 0.0};
    AcArray<int> vertexMap;
    AcArray<int> segmentMap;
    int ok = 0;

    explicit Route(const VdDbNet& owner) : net(owner)
    {
        ok = net.get3dPolyline(line, &vertexMap, &segmentMap);
    }

    // The route line's parameter of a net parameter and the reverse; -1 where there is none.
    double toLocal(double global) const
    {
        return net.convertParamToLocal(global, line, vertexMap, segmentMap);
    }
    double toGlobal(double local) const
    {
        return net.convertParamToGlobal(local, line, vertexMap, segmentMap);
    }

    // Asks the route line (query of its own parameter) at a net parameter; eInvalidInput for
    // a net parameter outside the line.
    template <class Query> Acad::ErrorStatus atParam(double global, Query query) const
    {
        const double local = toLocal(global);
        if (local < 0.0)
            return Acad::eInvalidInput;
        return query(local);
    }
    // Asks the route line for a parameter of its own (query filling it) and answers it as a
    // net parameter; eInvalidInput where the net has none there.
    template <class Query> Acad::ErrorStatus paramOf(double& global, Query query) const
    {
        double local = 0.0;
        const Acad::ErrorStatus es = query(local);
        if (es != Acad::eOk)
            return es;
        global = toGlobal(local);
        return global < 0.0 ? Acad::eInvalidInput : Acad::eOk;
    }
};
} // namespace vdDbNetCurve

namespace
{
// The route of a line: each vertex, and around a breaking structure the points where the
// pipes leave it, with the maps that tell the two apart.
template <class Sink>
int buildRoute(const VdDbNet& net, Sink& sink, AcArray<int>* vertexMap, AcArray<int>* segmentMap)
{
    using vdDbNetCurve::kTolerance;
    using vdDbNetCurve::planDistance;
    // The maps are refilled from empty, so a caller may reuse arrays. Either may be null when it
    // is not wanted.
    if (vertexMap != nullptr)
        vertexMap->setLogicalLength(0);
    if (segmentMap != nullptr)
        segmentMap->setLogicalLength(0);
    const auto mark = [](AcArray<int>* map, int value)
    {
        if (map != nullptr)
            map->append(value);
    };
    const int count = net.numVerts();
    for (int i = 0; i < count; ++i)
    {
        AcGePoint3d point;
        net.getPointAt(i, point);
        // The z that getPointAt gave is replaced by the elevation for this vertex, which stays 0.0
        // if getZInVertex writes nothing.
        double z = 0.0;
        net.getZInVertex(i, z);
        point.z = z;
        const double bulge = net.bulgeAt(i);
        VdDbVertex* object = net.vertex(i);
        // A vertex with no object, or with one that does not break the line, gives one route point
        // and one outgoing segment, both marked 1.
        if (object == nullptr || object->isBreakEntity() == 0)
        {
            sink.append(point, bulge);
            mark(vertexMap, 1);
            mark(segmentMap, 1);
            continue;
        }
        // Index 0 is taken as the arriving side and 1 as the leaving side. Both points get the
        // vertex's elevation, so the stretch through the structure is level.
        AcGePoint3d in = object->pointConnectSegment(0);
        AcGePoint3d out = object->pointConnectSegment(1);
        in.z = z;
        out.z = z;
        // Nothing arrives at the first vertex, and a connection point lying on the vertex would
        // add a zero-length segment. Skipping it at i = 0 also makes the first vertexMap entry a
        // 1, which the parameter conversions build on.
        if (i > 0 && planDistance(in, point) > kTolerance)
        {
            sink.append(in, 0.0);
            mark(vertexMap, 0);
            mark(segmentMap, 0);
        }
        // The bulge is 0 because the piece from the vertex to the leaving point is straight; the
        // pipe's own bulge is placed below, once its starting point is known.
        sink.append(point, 0.0);
        mark(vertexMap, 1);
        if (planDistance(out, point) > kTolerance && i != count - 1)
        {
            // The pipe starts here and not at the vertex, so the bulge goes with this point. Two
            // segments are marked: vertex to this point (0), then this point to the next pipe end
            // (1).
            sink.append(out, bulge);
            mark(vertexMap, 0);
            mark(segmentMap, 0);
            mark(segmentMap, 1);
        }
        else
        {
            // No separate leaving point, so the pipe starts at the vertex itself and the 0 bulge
            // given above is replaced.
            sink.setLastBulge(bulge);
            mark(segmentMap, 1);
        }
    }
    // Each vertex marked a segment leaving it, but none leaves the last one. For three vertices
    // with a structure in the middle that has both connection points, vertexMap is 1 0 1 0 1 and
    // segmentMap, after this removal, 1 0 0 1.
    if (segmentMap != nullptr && segmentMap->length() > 0)
        segmentMap->removeLast();
    // 1 means no connection points were added, so route and net vertices match one to one; 0 means
    // the maps are needed to tell them apart.
    return sink.count == count ? 1 : 0;
}
} // namespace

int VdDbNet::get3dPolyline(VdDb3dPolyline& line, AcArray<int>* vertexMap, AcArray<int>* segmentMap) const
{
    // The sink inserts from index 0, so old vertices have to go first.
    line.reset(0);
    vdDbNetCurve::RouteSink sink;
    sink.line3d = &line;
    return buildRoute(*this, sink, vertexMap, segmentMap);
}

int VdDbNet::getPolyline(AcDbPolyline& line, AcArray<int>* vertexMap, AcArray<int>* segmentMap) const
{
    line.reset(Adesk::kFalse, 0);
    vdDbNetCurve::RouteSink sink;
    sink.line2d = &line;
    return buildRoute(*this, sink, vertexMap, segmentMap);
}

// --- Parameters ---

double VdDbNet::convertParamToGlobal(double local, const VdDb3dPolyline& line, const AcArray<int>& vertexMap,
                                     const AcArray<int>& /*segmentMap*/) const
{
    // NaN fails the first test too.
    if (!(local >= 0.0) || local >= vertexMap.length() || numVerts() == 1)
        return -1.0;
    const int k = static_cast<int>(local);
    int c = -1;
    int g = -1;
    // Finds the last net vertex at or before the parameter: c is its index in the route, g its
    // number in the net. Connection points move c no further and do not count in g.
    for (int i = 0; i <= k; ++i)
        if (vertexMap[i] == 1)
        {
            c = i;
            ++g;
        }
    if (c < 0)
        return -1.0;
    // The next net vertex closes the span; when none follows, the last route point does.
    int d = line.numVerts() - 1;
    for (int i = c + 1; i < vertexMap.length(); ++i)
        if (vertexMap[i] == 1)
        {
            d = i;
            break;
        }
    double distC = 0.0;
    double distD = 0.0;
    double distLocal = 0.0;
    line.getDistAtParam(c, distC);
    line.getDistAtParam(d, distD);
    line.getDistAtParam(local, distLocal);
    const double len = distD - distC;
    // Covers the last vertex, where c and d coincide, as well as net vertices lying on each other;
    // dividing by the length would fail in both cases.
    if (std::abs(len) < vdDbNetCurve::kTolerance)
        return g;
    // The fraction is measured by length across the whole span, connection points included. With
    // vertexMap 1 0 0 1, a span of length 10 and a local parameter lying at distance 5, the answer
    // is 0 + 5 / 10 = 0.5.
    return g + (distLocal - distC) / len;
}

// Builds a whole route for one value. For several values, build one route and use the overload
// that takes the line and maps.
double VdDbNet::convertParamToGlobal(double local) const
{
    return vdDbNetCurve::Route(*this).toGlobal(local);
}

double VdDbNet::convertParamToLocal(double global, const VdDb3dPolyline& line, const AcArray<int>& vertexMap,
                                    const AcArray<int>& /*segmentMap*/) const
{
    // The negated comparison also rejects NaN, which must not reach the cast to int. A single
    // vertex spans no length, so it has no parameters here.
    if (!(global >= 0.0) || global >= numVerts() || numVerts() == 1)
        return -1.0;
    const int whole = static_cast<int>(global);
    int c = -1;
    int seen = -1;
    // Counts only entries marked 1 until the wanted net vertex is reached; its position in the map
    // is its route parameter. With 1 0 1 0 1, net vertex 1 is at route parameter 2.
    for (int i = 0; i < vertexMap.length(); ++i)
        if (vertexMap[i] == 1 && ++seen == whole)
        {
            c = i;
            break;
        }
    if (c < 0)
        return -1.0;
    const double f = global - whole;
    // A whole parameter is answered by the index itself, without a round trip through distances
    // that could shift it slightly.
    if (f < vdDbNetCurve::kTolerance)
        return c;
    int d = line.numVerts() - 1;
    for (int i = c + 1; i < vertexMap.length(); ++i)
        if (vertexMap[i] == 1)
        {
            d = i;
            break;
        }
    double distC = 0.0;
    double distD = 0.0;
    line.getDistAtParam(c, distC);
    line.getDistAtParam(d, distD);
    double param = -1.0;
    // Reverses convertParamToGlobal: the fraction becomes a distance along the span, and the route
    // line finds the parameter there. For a span from 0 to 10, 0.5 asks for distance 5.
    if (line.getParamAtDist(distC + f * (distD - distC), param) != Acad::eOk)
        return -1.0;
    return param;
}

double VdDbNet::convertParamToLocal(double global) const
{
    return vdDbNetCurve::Route(*this).toLocal(global);
}

// --- Curve protocol ---

Acad::ErrorStatus VdDbNet::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    const vdDbNetCurve::Route route(*this);
    return route.line.getPlane(plane, planarity);
}

Acad::ErrorStatus VdDbNet::getStartParam(double& param) const
{
    assertReadEnabled();
    // The first route point is net vertex 0, so both parameterisations start at 0 and no route is
    // needed.
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbNet::getEndParam(double& param) const
{
    assertReadEnabled();
    const vdDbNetCurve::Route route(*this);
    // The route's end counts connection points too, so it is converted back to net numbering. A
    // net with a single vertex gives eInvalidInput.
    return route.paramOf(param, [&](double& local) { return route.line.getEndParam(local); });
}

Acad::ErrorStatus VdDbNet::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    return m_polyline.getStartPoint(point);
}

Acad::ErrorStatus VdDbNet::getEndPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    return m_polyline.getEndPoint(point);
}

Acad::ErrorStatus VdDbNet::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    const vdDbNetCurve::Route route(*this);
    return route.atParam(param, [&](double local) { return route.line.getPointAtParam(local, point); });
}

Acad::ErrorStatus VdDbNet::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    const vdDbNetCurve::Route route(*this);
    return route.paramOf(param, [&](double& local) { return route.line.getParamAtPoint(point, local); });
}

Acad::ErrorStatus VdDbNet::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    const vdDbNetCurve::Route route(*this);
    return route.atParam(param, [&](double local) { return route.line.getDistAtParam(local, dist); });
}

Acad::ErrorStatus VdDbNet::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    const vdDbNetCurve::Route route(*this);
    return route.paramOf(param, [&](double& local) { return route.line.getParamAtDist(dist, local); });
}

Acad::ErrorStatus VdDbNet::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    assertReadEnabled();
    const vdDbNetCurve::Route route(*this);
    // Distances and points mean the same on the net and on its route, so only parameters need
    // converting. Distances therefore include the stretches through breaking structures.
    return route.line.getDistAtPoint(point, dist);
}

Acad::ErrorStatus VdDbNet::getPointAtDist(double dist, AcGePoint3d& point) const
{
    assertReadEnabled();
    const vdDbNetCurve::Route route(*this);
    return route.line.getPointAtDist(dist, point);
}

Acad::ErrorStatus VdDbNet::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    const vdDbNetCurve::Route route(*this);
    return route.atParam(param, [&](double local) { return route.line.getFirstDeriv(local, firstDeriv); });
}

Acad::ErrorStatus VdDbNet::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    const vdDbNetCurve::Route route(*this);
    return route.line.getFirstDeriv(point, firstDeriv);
}

Acad::ErrorStatus VdDbNet::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                             Adesk::Boolean extend) const
{
    assertReadEnabled();
    const vdDbNetCurve::Route route(*this);
    return route.line.getClosestPointTo(givenPoint, pointOnCurve, extend);
}

Acad::ErrorStatus VdDbNet::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& /*direction*/,
                                             AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
    assertReadEnabled();
    const vdDbNetCurve::Route route(*this);
    return route.line.getClosestPointTo(givenPoint, pointOnCurve, extend);
}

Acad::ErrorStatus VdDbNet::getSplitCurves(const AcGeDoubleArray& params,
                                          AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    const vdDbNetCurve::Route route(*this);
    AcGeDoubleArray local;
    for (int i = 0; i < params.length(); ++i)
    {
        // One parameter outside the net rejects the whole request before curveSegments is touched.
        // The order of the parameters is kept.
        const double converted = route.toLocal(params[i]);
        if (converted < 0.0)
            return Acad::eInvalidInput;
        local.append(converted);
    }
    return route.line.getSplitCurves(local, curveSegments);
}

Acad::ErrorStatus VdDbNet::getSplitCurves(const AcGePoint3dArray& points,
                                          AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    const vdDbNetCurve::Route route(*this);
    return route.line.getSplitCurves(points, curveSegments);
}

// Intersections in plan: the other line's plan polyline when it is a 3-D polyline of ours.
Acad::ErrorStatus VdDbNet::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                            AcGePoint3dArray& points, Adesk::GsMarker /*thisGsMarker*/,
                                            Adesk::GsMarker /*otherGsMarker*/) const
{
    assertReadEnabled();
    if (entity == nullptr)
        return Acad::eNullEntityPointer;
    const vdDbNetCurve::Route route(*this);
    const AcDbEntity* other = entity;
    if (const VdDb3dPolyline* line = VdDb3dPolyline::cast(entity))
        other = line->polyline();
    // Both operands are plan polylines when the other entity is a 3-D polyline, so lines crossing
    // at different elevations still meet. Any other entity is passed on as it is.
    return route.line.polyline()->intersectWith(other, intType, points, 0, 0);
}
