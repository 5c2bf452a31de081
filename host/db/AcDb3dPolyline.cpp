/*
 * Implements a chain of straight segments in space whose vertices are separate objects held in a
 * vertex list. Queries go through chain(), which gathers positions and cumulative lengths into a
 * cache and rebuilds it when the change count shared through the vertex class has moved on.
 * Parameters run from 0 to the number of segments, the whole part naming a segment and the rest
 * the fraction along it. Changes of shape work on a copy of the cached points and go back through
 * setPoints, while methods that alter the list or the closed state raise the count themselves.
 * Binary filing includes the vertices; the DXF methods here handle the header data alone.
 */
#include "db/AcDb3dPolyline.h"

#include "db/AcDb3dPolylineVertex.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbSequenceEnd.h"
#include "db/AcDbSpline.h"
#include "db/DbDxfGroups.h"
#include "db/DbListOutput.h"
#include "db/DbVertexList.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>
#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(AcDb3dPolyline, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, POLYLINE,
                        "")

namespace
{
// dwgInFields returns eMakeMeProxy for a higher number, so raise this when the filed layout
// changes.
constexpr Adesk::UInt32 k3dPolylineVersion = 1;

// DXF polyline flags.
constexpr Adesk::Int16 kClosedFlag = 1;
// Added to the 3-D flag for the quadratic and cubic types. A closed cubic polyline is thus filed
// with 8 + 4 + 1 = 13 in group 70.
constexpr Adesk::Int16 kSplineFitFlag = 4;
constexpr Adesk::Int16 k3dFlag = 8;

// Takes an int so that a number read from a file can be tested before it is cast to the
// enumeration. The range test relies on the enumerators being consecutive.
bool validType(int type)
{
    return type >= AcDb::k3dSimplePoly && type <= AcDb::k3dCubicSplinePoly;
}

// The fraction of the nearest point of the line through a and b (unclamped); 0 when a = b.
double fractionOf(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& p)
{
    const AcGeVector3d d = b - a;
    const double lengthSqrd = d.dotProduct(d);
    // The result is below 0 before a and above 1 beyond b, which callers use to tell whether a
    // point lies past an end. The zero-length case is caught because it would divide by zero.
    return lengthSqrd > 0.0 ? (p - a).dotProduct(d) / lengthSqrd : 0.0;
}

// t outside 0 to 1 extrapolates along the line, which both extend() methods and the extended
// closest point search depend on.
AcGePoint3d along(const AcGePoint3d& a, const AcGePoint3d& b, double t)
{
    return a + (b - a) * t;
}

// Newell's normal of a closed polygon (twice its area vector).
AcGeVector3d newell(const std::vector<AcGePoint3d>& points)
{
    AcGeVector3d sum(0, 0, 0);
    for (size_t i = 0; i < points.size(); ++i)
    {
        // Measuring from the first point keeps the products small for a polygon far from the
        // origin. A unit square in the XY plane sums to (0, 0, 2), so its area is half the length,
        // 1.
        const AcGeVector3d a = points[i] - points[0];
        const AcGeVector3d b = points[(i + 1) % points.size()] - points[0];
        sum += a.crossProduct(b);
    }
    return sum;
}
} // namespace

// A closed chain has one segment more than an open one, from the last point back to the first:
// four points give 3 segments open and 4 closed. Fewer than two points give none, even when
// closed.
size_t AcDb3dPolyline::Chain::segments() const
{
    if (points.size() < 2)
        return 0;
    return closed ? points.size() : points.size() - 1;
}

// The modulo matters for the closing segment, whose end is point 0. The chain must not be empty.
const AcGePoint3d& AcDb3dPolyline::Chain::end(size_t segment) const
{
    return points[(segment + 1) % points.size()];
}

AcDb3dPolyline::AcDb3dPolyline()
    : m_vertices(std::make_unique<vdhost::DbVertexList>(
          this, std::vector<const AcRxClass*>{AcDb3dPolylineVertex::desc()}))
{
}

AcDb3dPolyline::AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, Adesk::Boolean closed)
    : AcDb3dPolyline()
{
    // A constructor cannot return a status, so an unknown type falls back to the simple one, where
    // setPolyType refuses it.
    m_type = validType(type) ? type : AcDb::k3dSimplePoly;
    m_closed = closed;
    for (int i = 0; i < vertices.length(); ++i)
        m_vertices->appendMade(new AcDb3dPolylineVertex(vertices[i]));
}

AcDb3dPolyline::~AcDb3dPolyline() = default;

AcDb::Poly3dType AcDb3dPolyline::polyType() const
{
    assertReadEnabled();
    return m_type;
}

Acad::ErrorStatus AcDb3dPolyline::setPolyType(AcDb::Poly3dType type)
{
    if (!validType(type))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // The change count is left alone because the cached chain does not depend on the type.
    m_type = type;
    return Acad::eOk;
}

Adesk::Boolean AcDb3dPolyline::isClosed() const
{
    assertReadEnabled();
    return m_closed;
}

Acad::ErrorStatus AcDb3dPolyline::makeClosed()
{
    assertWriteEnabled();
    // The closing segment belongs to the cached chain, so the cache must be made stale when this
    // flag changes. The count is shared, so the chains of other 3-D polylines are rebuilt at their
    // next use as well.
    ++AcDb3dPolylineVertex::s_changes;
    m_closed = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::makeOpen()
{
    assertWriteEnabled();
    ++AcDb3dPolylineVertex::s_changes;
    m_closed = false;
    return Acad::eOk;
}

// --- Vertices --------------------------------------------------------------------------------

Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDb3dPolylineVertex* vertex)
{
    AcDbObjectId id;
    return appendVertex(id, vertex);
}

Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDbObjectId& vertexId, AcDb3dPolylineVertex* vertex)
{
    // The id is cleared first, so that a call refused for a null vertex does not leave an old id
    // with the caller.
    vertexId.setNull();
    if (vertex == nullptr)
        return Acad::eNullEntityPointer;
    assertWriteEnabled();
    ++AcDb3dPolylineVertex::s_changes;
    return m_vertices->insert(m_vertices->size(), vertex, vertexId);
}

Acad::ErrorStatus AcDb3dPolyline::insertVertexAt(const AcDb3dPolylineVertex* indexVertex,
                                                 AcDb3dPolylineVertex* newVertex)
{
    if (newVertex == nullptr)
        return Acad::eNullEntityPointer;
    // The position is worked out before write access is asserted and the count raised, so an
    // unknown index vertex changes nothing.
    const size_t at = m_vertices->indexAfter(indexVertex);
    if (at == vdhost::DbVertexList::npos)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    ++AcDb3dPolylineVertex::s_changes;
    AcDbObjectId unused;
    return m_vertices->insert(at, newVertex, unused);
}

Acad::ErrorStatus AcDb3dPolyline::insertVertexAt(AcDbObjectId& newVertexId, const AcDbObjectId& indexVertexId,
                                                 AcDb3dPolylineVertex* newVertex)
{
    newVertexId.setNull();
    if (newVertex == nullptr)
        return Acad::eNullEntityPointer;
    // Same order as the pointer form: find the place, refuse npos, and only then touch the list.
    const size_t at = m_vertices->indexAfter(indexVertexId);
    if (at == vdhost::DbVertexList::npos)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    ++AcDb3dPolylineVertex::s_changes;
    return m_vertices->insert(at, newVertex, newVertexId);
}

Acad::ErrorStatus AcDb3dPolyline::openVertex(AcDb3dPolylineVertex*& vertex, AcDbObjectId vertexId,
                                             AcDb::OpenMode mode, bool openErasedOne) const
{
    assertReadEnabled();
    return m_vertices->openVertex(vertex, vertexId, mode, openErasedOne);
}

Acad::ErrorStatus AcDb3dPolyline::openSequenceEnd(AcDbSequenceEnd*& sequenceEnd, AcDb::OpenMode mode) const
{
    assertReadEnabled();
    return m_vertices->openSequenceEnd(sequenceEnd, mode);
}

AcDbObjectIterator* AcDb3dPolyline::vertexIterator() const
{
    assertReadEnabled();
    return m_vertices->newIterator();
}

// The base class goes first, and the vertices follow only if it agrees. The same flag is passed
// on, so unerasing the polyline takes its vertices along.
Acad::ErrorStatus AcDb3dPolyline::subErase(Adesk::Boolean erasing)
{
    const Acad::ErrorStatus es = AcDbCurve::subErase(erasing);
    if (es != Acad::eOk)
        return es;
    return m_vertices->erase(erasing);
}

// --- Geometry --------------------------------------------------------------------------------

const AcDb3dPolyline::Chain* AcDb3dPolyline::chain() const
{
    // The pointer handed out belongs to the cache and lasts until the next rebuild. Callers must
    // not hold it across a change to the polyline, and those that modify copy the points first.
    if (m_chain != nullptr && m_chainStamp == AcDb3dPolylineVertex::s_changes)
        return m_chain.get();
    auto built = std::make_unique<Chain>();
    built->closed = m_closed;
    built->points.reserve(m_vertices->size());
    for (size_t i = 0; i < m_vertices->size(); ++i)
    {
        const AcDb3dPolylineVertex* vertex = AcDb3dPolylineVertex::cast(m_vertices->at(i));
        // One vertex that cannot be had makes the whole chain unavailable, which callers report
        // mostly as eWasErased. The cache is not updated, so the next call tries again.
        if (vertex == nullptr)
            return nullptr;
        built->points.push_back(vertex->m_position);
    }
    // lengths[s] is the distance from the start to the beginning of segment s, and the last entry
    // is the total. Closed points (0,0,0), (3,0,0), (3,4,0) give 0, 3, 7, 12. There is at least
    // one entry, so back() is valid even without segments.
    built->lengths.assign(1, 0.0);
    for (size_t s = 0; s < built->segments(); ++s)
        built->lengths.push_back(built->lengths.back() + built->points[s].distanceTo(built->end(s)));
    m_chain = std::move(built);
    m_chainStamp = AcDb3dPolylineVertex::s_changes;
    return m_chain.get();
}

// Splits a parameter into segment and fraction for the curve queries. It returns false both for a
// missing chain and for a parameter out of range, so callers ask chain() again to choose the
// error.
bool AcDb3dPolyline::locate(double param, size_t& segment, double& fraction) const
{
    const Chain* c = chain();
    if (c == nullptr || c->points.empty())
        return false;
    const double end = static_cast<double>(c->segments());
    const double tol = 1e-10 * (1.0 + end);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(param >= -tol && param <= end + tol))
        return false;
    param = std::clamp(param, 0.0, end);
    if (c->segments() == 0)
    {
        segment = 0;
        fraction = 0.0;
        return true;
    }
    // The end parameter has no segment of its own, so it becomes fraction 1 of the last one. With
    // 3 segments, 1.25 gives segment 1 and fraction 0.25, and 3.0 gives segment 2 and fraction 1.
    segment = std::min(static_cast<size_t>(param), c->segments() - 1);
    fraction = param - static_cast<double>(segment);
    return true;
}

Acad::ErrorStatus AcDb3dPolyline::setPoints(const std::vector<AcGePoint3d>& points)
{
    // The points replace positions one for one; this method cannot add or remove vertices.
    if (points.size() != m_vertices->size())
        return Acad::eInvalidInput;
    m_vertices->promote();
    // Raised before the writes, so that a run that stops partway still leaves the cached chain
    // stale.
    ++AcDb3dPolylineVertex::s_changes;
    return m_vertices->forEachForWrite(
        [&points](AcDbVertex& v, size_t i)
        {
            // The cast is unchecked. It holds because the callers have obtained a chain first, and
            // chain() fails if a vertex is not of this class.
            auto& vertex = static_cast<AcDb3dPolylineVertex&>(v);
            vertex.assertWriteEnabled();
            vertex.m_position = points[i];
            return Acad::eOk;
        });
}

Adesk::Boolean AcDb3dPolyline::isPlanar() const
{
    AcGePlane plane;
    AcDb::Planarity planarity = AcDb::kNonPlanar;
    // Both tests are needed, since getPlane returns eOk for a non-planar chain as well. A straight
    // chain counts as planar.
    return getPlane(plane, planarity) == Acad::eOk && planarity != AcDb::kNonPlanar;
}

// Reports whether the vertices lie on a line, in a plane or in neither. For a non-planar chain the
// status is still eOk and plane is left unset, so callers must look at planarity before using it.
Acad::ErrorStatus AcDb3dPolyline::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    const Chain* c = chain();
    if (c == nullptr)
        return Acad::eWasErased;
    planarity = AcDb::kNonPlanar;
    if (c->points.empty())
        return Acad::eDegenerateGeometry;
    double size = 0.0;
    for (const AcGePoint3d& p : c->points)
        size = std::max(size, p.distanceTo(c->points[0]));
    // The tolerance grows with the extent of the chain but does not fall below 1e-9: a chain
    // reaching 1000 units from its first point allows 1e-6.
    const double tol = 1e-9 * (size > 1.0 ? size : 1.0);
    // The first vertex that leaves the line of the first two distinct ones spans the plane.
    size_t second = 1;
    // Leading vertices that coincide with the first give no direction and are skipped. If no
    // distinct one is found, the chain is a single place and has no plane.
    while (second < c->points.size() && c->points[second].distanceTo(c->points[0]) <= tol)
        ++second;
    if (second == c->points.size())
        return Acad::eDegenerateGeometry;
    const AcGeVector3d direction = (c->points[second] - c->points[0]).normal();
    AcGeVector3d normal(0, 0, 0);
    for (size_t i = second + 1; i < c->points.size() && normal.isZeroLength(); ++i)
    {
        // direction has unit length, so the length of the cross product is the distance of the
        // vertex from the line and can be compared with the tolerance directly.
        const AcGeVector3d cross = direction.crossProduct(c->points[i] - c->points[0]);
        if (cross.length() > tol)
            normal = cross.normal();
    }
    if (normal.isZeroLength())
    {
        planarity = AcDb::kLinear;
        // Many planes hold a straight chain; one is picked by taking a perpendicular of its
        // direction as the normal.
        plane.set(c->points[0], direction.perpVector().normal());
        return Acad::eOk;
    }
    for (const AcGePoint3d& p : c->points)
        if (std::fabs((p - c->points[0]).dotProduct(normal)) > tol)
            return Acad::eOk;
    planarity = AcDb::kPlanar;
    plane.set(c->points[0], normal);
    return Acad::eOk;
}

// --- Curve protocol --------------------------------------------------------------------------

Acad::ErrorStatus AcDb3dPolyline::getStartParam(double& param) const
{
    assertReadEnabled();
    const Chain* c = chain();
    if (c == nullptr)
        return Acad::eWasErased;
    if (c->points.empty())
        return Acad::eDegenerateGeometry;
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getEndParam(double& param) const
{
    assertReadEnabled();
    const Chain* c = chain();
    if (c == nullptr)
        return Acad::eWasErased;
    if (c->points.empty())
        return Acad::eDegenerateGeometry;
    param = static_cast<double>(c->segments());
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getStartPoint(AcGePoint3d& point) const
{
    return getPointAtParam(0.0, point);
}

Acad::ErrorStatus AcDb3dPolyline::getEndPoint(AcGePoint3d& point) const
{
    double end = 0.0;
    const Acad::ErrorStatus es = getEndParam(end);
    // For a closed polyline this is the first vertex again, because the end parameter falls on the
    // end of the closing segment.
    return es == Acad::eOk ? getPointAtParam(end, point) : es;
}

Acad::ErrorStatus AcDb3dPolyline::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    size_t segment = 0;
    double fraction = 0.0;
    // An empty polyline also ends here with eInvalidInput, while the start and end parameter
    // queries call it degenerate.
    if (!locate(param, segment, fraction))
        return chain() == nullptr ? Acad::eWasErased : Acad::eInvalidInput;
    const Chain* c = chain();
    point = c->segments() == 0 ? c->points[0] : along(c->points[segment], c->end(segment), fraction);
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    const Chain* c = chain();
    if (c == nullptr)
        return Acad::eWasErased;
    if (c->points.empty())
        return Acad::eDegenerateGeometry;
    // The allowance is relative to the total length, so points computed on a long polyline are
    // still recognised: a length of 999 allows 1e-6.
    const double tol = 1e-9 * (1.0 + c->lengths.back());
    if (c->segments() == 0)
    {
        if (c->points[0].distanceTo(point) > tol)
            return Acad::eInvalidInput;
        param = 0.0;
        return Acad::eOk;
    }
    // The first segment that holds the point.
    for (size_t s = 0; s < c->segments(); ++s)
    {
        // Clamping turns the nearest point on the line into the nearest point on the segment.
        // Where the chain meets itself the lowest parameter wins, so the start of a closed
        // polyline gives 0 and not the end parameter.
        const double t = std::clamp(fractionOf(c->points[s], c->end(s), point), 0.0, 1.0);
        if (along(c->points[s], c->end(s), t).distanceTo(point) <= tol)
        {
            param = static_cast<double>(s) + t;
            return Acad::eOk;
        }
    }
    return Acad::eInvalidInput;
}

Acad::ErrorStatus AcDb3dPolyline::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    size_t segment = 0;
    double fraction = 0.0;
    if (!locate(param, segment, fraction))
        return chain() == nullptr ? Acad::eWasErased : Acad::eInvalidInput;
    const Chain* c = chain();
    if (c->segments() == 0)
        dist = 0.0;
    else
        dist = c->lengths[segment] + fraction * (c->lengths[segment + 1] - c->lengths[segment]);
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    const Chain* c = chain();
    if (c == nullptr)
        return Acad::eWasErased;
    if (c->points.empty())
        return Acad::eDegenerateGeometry;
    const double total = c->lengths.back();
    const double tol = 1e-10 * (1.0 + total);
    if (!(dist >= -tol && dist <= total + tol))
        return Acad::eInvalidInput;
    if (c->segments() == 0)
    {
        param = 0.0;
        return Acad::eOk;
    }
    dist = std::clamp(dist, 0.0, total);
    // The segment whose span of cumulative length holds dist (binary search).
    const auto it = std::upper_bound(c->lengths.begin(), c->lengths.end(), dist);
    // upper_bound finds the first entry greater than dist, and the segment is the one before it.
    // With lengths 0, 3, 7 and dist 5 that entry is 7, so the segment is 1 and the parameter 1.5.
    // At the full length no entry is greater, and the next line brings the index back to the last
    // segment.
    size_t segment = it == c->lengths.begin() ? 0 : static_cast<size_t>(it - c->lengths.begin()) - 1;
    segment = std::min(segment, c->segments() - 1);
    const double span = c->lengths[segment + 1] - c->lengths[segment];
    // A last segment of zero length would divide by zero; its start is returned instead.
    param = static_cast<double>(segment) +
            (span > 0.0 ? std::min(1.0, (dist - c->lengths[segment]) / span) : 0.0);
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    size_t segment = 0;
    double fraction = 0.0;
    if (!locate(param, segment, fraction))
        return chain() == nullptr ? Acad::eWasErased : Acad::eInvalidInput;
    const Chain* c = chain();
    // The parameter advances by 1 per segment, so the derivative is the full segment vector and
    // not a unit one. At an inner vertex it is that of the segment that begins there; at the end
    // parameter, that of the last segment.
    firstDeriv = c->segments() == 0 ? AcGeVector3d(0, 0, 0) : c->end(segment) - c->points[segment];
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    AcGePoint3d unused;
    // The point is asked for only to get the same parameter checks and errors as the other
    // queries. The second derivative of a straight segment is zero.
    const Acad::ErrorStatus es = getPointAtParam(param, unused);
    if (es == Acad::eOk)
        secDeriv.set(0, 0, 0);
    return es;
}

Acad::ErrorStatus AcDb3dPolyline::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                    Adesk::Boolean extend) const
{
    assertReadEnabled();
    const Chain* c = chain();
    if (c == nullptr)
        return Acad::eWasErased;
    if (c->points.empty())
        return Acad::eDegenerateGeometry;
    if (c->segments() == 0)
    {
        pointOnCurve = c->points[0];
        return Acad::eOk;
    }
    const size_t last = c->segments() - 1;
    double best = -1.0;
    for (size_t s = 0; s <= last; ++s)
    {
        double t = fractionOf(c->points[s], c->end(s), givenPoint);
        // Extension opens only the outer ends of an open chain: the first segment backwards and
        // the last one forwards. A closed chain has no ends, so extend has no effect on it.
        const double low = extend && !c->closed && s == 0 ? -HUGE_VAL : 0.0;
        const double high = extend && !c->closed && s == last ? HUGE_VAL : 1.0;
        t = std::clamp(t, low, high);
        const AcGePoint3d candidate = along(c->points[s], c->end(s), t);
        const double d = candidate.distanceTo(givenPoint);
        // best starts negative to mark that there is no candidate yet. Equal distances keep the
        // earlier segment.
        if (best < 0.0 || d < best)
        {
            best = d;
            pointOnCurve = candidate;
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getSpline(AcDbSpline*& spline) const
{
    spline = nullptr;
    assertReadEnabled();
    const Chain* c = chain();
    if (c == nullptr)
        return Acad::eWasErased;
    AcGePoint3dArray points;
    for (const AcGePoint3d& p : c->points)
        points.append(p);
    // The first point is repeated so that the curve returns to its start. The size check comes
    // after this, so a closed polyline of one vertex passes it with two equal points.
    if (m_closed && points.length() > 0)
        points.append(points[0]);
    if (points.length() < 2)
        return Acad::eDegenerateGeometry;
    // The spline is built from the vertices with order 4, that is cubic, and a fit tolerance of 0,
    // whatever type the polyline has. The new object is handed to the caller, who owns it.
    auto* result = new AcDbSpline(points, 4, 0.0);
    result->setPropertiesFrom(this);
    spline = result;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getSplitCurves(const AcGeDoubleArray& params,
                                                 AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    const Chain* c = chain();
    if (c == nullptr)
        return Acad::eWasErased;
    if (c->segments() == 0)
        return Acad::eDegenerateGeometry;
    const double end = static_cast<double>(c->segments());
    const double tol = 1e-10 * (1.0 + end);
    std::vector<double> cuts;
    // Parameters out of range are dropped without an error; the call fails only if none is left.
    // Sorting must come before unique, which compares neighbours.
    for (int i = 0; i < params.length(); ++i)
        if (params[i] >= -tol && params[i] <= end + tol)
            cuts.push_back(std::clamp(params[i], 0.0, end));
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end(), [tol](double a, double b) { return b - a <= tol; }),
               cuts.end());
    if (cuts.empty())
        return Acad::eInvalidInput;
    // The pieces between consecutive cuts; an open curve is also cut at its ends, a closed one
    // wraps from the last cut round to the first.
    std::vector<std::pair<double, double>> spans;
    // With 3 open segments a cut at 1.5 gives 0 to 1.5 and 1.5 to 3. With 4 closed segments cuts
    // at 1 and 3 give 1 to 3 and 3 to 5, where 5 is parameter 1 after one turn. A single cut of a
    // closed chain gives one piece, opened at that place.
    if (c->closed)
    {
        for (size_t i = 0; i + 1 < cuts.size(); ++i)
            spans.emplace_back(cuts[i], cuts[i + 1]);
        spans.emplace_back(cuts.back(), cuts.front() + end);
    }
    else
    {
        if (cuts.front() > tol)
            cuts.insert(cuts.begin(), 0.0);
        if (cuts.back() < end - tol)
            cuts.push_back(end);
        for (size_t i = 0; i + 1 < cuts.size(); ++i)
            spans.emplace_back(cuts[i], cuts[i + 1]);
    }
    const size_t n = c->points.size();
    auto pointAt = [&](double p)
    {
        // Spans of a closed chain may run past the end parameter, so one turn is taken off. On an
        // open chain the end itself is fraction 1 of the last segment, hence the limit on s.
        const double wrapped = p >= end && c->closed ? p - end : p;
        const size_t s = std::min(static_cast<size_t>(wrapped), c->segments() - 1);
        return along(c->points[s], c->end(s), wrapped - static_cast<double>(s));
    };
    for (const auto& [from, to] : spans)
    {
        if (to - from <= tol)
            continue;
        AcGePoint3dArray points;
        points.append(pointAt(from));
        // Adds the vertices strictly between the two ends; the tolerance keeps a cut at a vertex
        // from adding that vertex twice. For the closed span 3 to 5 with 4 points, k is 4 and the
        // modulo gives point 0.
        for (double k = std::floor(from) + 1.0; k < to - tol; k += 1.0)
            if (k > from + tol)
                points.append(c->points[static_cast<size_t>(k) % n]);
        points.append(pointAt(to));
        // Pieces are open even when the source is closed. They are new objects that pass to the
        // caller through the array.
        auto* piece = new AcDb3dPolyline(m_type, points, Adesk::kFalse);
        piece->setPropertiesFrom(this);
        curveSegments.append(piece);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::extend(double newParam)
{
    assertReadEnabled();
    const Chain* c = chain();
    if (c == nullptr)
        return Acad::eWasErased;
    if (c->closed)
        return Acad::eNotApplicable;
    if (c->segments() == 0)
        return Acad::eDegenerateGeometry;
    const double end = static_cast<double>(c->segments());
    std::vector<AcGePoint3d> points = c->points;
    if (newParam < 0.0)
        points.front() = along(c->points[0], c->points[1], newParam);
    else if (newParam > end)
        points.back() = along(c->points[points.size() - 2], c->points.back(), 1.0 + (newParam - end));
    else
        return Acad::eInvalidInput;
    // Write access is asserted only once the input has been accepted, and c is not used again
    // after setPoints raises the count.
    assertWriteEnabled();
    return setPoints(points);
}

Acad::ErrorStatus AcDb3dPolyline::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    assertReadEnabled();
    const Chain* c = chain();
    if (c == nullptr)
        return Acad::eWasErased;
    if (c->closed)
        return Acad::eNotApplicable;
    if (c->segments() == 0)
        return Acad::eDegenerateGeometry;
    const size_t n = c->points.size();
    // a to b is directed outwards through the end being extended, so one test serves both ends.
    const AcGePoint3d& a = extendStart ? c->points[1] : c->points[n - 2];
    const AcGePoint3d& b = extendStart ? c->points[0] : c->points[n - 1];
    // The point must lie on the segment's line beyond its end.
    const double t = fractionOf(a, b, toPoint);
    // With a at x = 0 and b at x = 2, a point at x = 5 has t = 2.5 and is accepted; one at x = 1
    // has t = 0.5 and is refused. A segment of zero length gives t = 0, so it cannot be extended.
    if (t <= 1.0 || along(a, b, t).distanceTo(toPoint) > 1e-9 * (1.0 + c->lengths.back()))
        return Acad::eInvalidInput;
    std::vector<AcGePoint3d> points = c->points;
    (extendStart ? points.front() : points.back()) = toPoint;
    assertWriteEnabled();
    return setPoints(points);
}

Acad::ErrorStatus AcDb3dPolyline::getArea(double& area) const
{
    AcGePlane plane;
    AcDb::Planarity planarity = AcDb::kNonPlanar;
    const Acad::ErrorStatus es = getPlane(plane, planarity);
    if (es != Acad::eOk)
        return es;
    if (planarity == AcDb::kNonPlanar)
        return Acad::eNotApplicable;
    // The points are taken as a closed polygon, so an open polyline gets the area it would have
    // with its ends joined. chain() cannot be null here, because getPlane has just succeeded with
    // it.
    area = planarity == AcDb::kLinear ? 0.0 : newell(chain()->points).length() / 2.0;
    return Acad::eOk;
}

// --- Entity ----------------------------------------------------------------------------------

Adesk::Boolean AcDb3dPolyline::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    const Chain* c = chain();
    if (c == nullptr || c->segments() == 0)
        return Adesk::kTrue;
    std::vector<AcGePoint3d> points = c->points;
    if (c->closed)
        points.push_back(points.front());
    // The base marker is 1 to match subGetOsnapPoints, which takes marker m as segment m - 1 and
    // treats 0 as no segment.
    worldDraw->geometry().polyline(static_cast<Adesk::UInt32>(points.size()), points.data(), nullptr, 1);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDb3dPolyline::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    const Chain* c = chain();
    if (c == nullptr)
        return Acad::eWasErased;
    if (c->points.empty())
        return Acad::eDegenerateGeometry;
    for (const AcGePoint3d& p : c->points)
        extents.addPoint(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    const Chain* c = chain();
    if (c == nullptr)
        return Acad::eWasErased;
    // Works on a copy, since the chain is a cache and the vertices hold the real positions.
    std::vector<AcGePoint3d> points = c->points;
    for (AcGePoint3d& p : points)
        p = xform * p;
    return setPoints(points);
}

Acad::ErrorStatus AcDb3dPolyline::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    const Chain* c = chain();
    if (c == nullptr)
        return Acad::eWasErased;
    if (c->segments() == 0)
        return Acad::eDegenerateGeometry;
    // A closed polyline also gives the line back to the first vertex. The lines are new objects
    // that the caller receives through the array.
    for (size_t s = 0; s < c->segments(); ++s)
    {
        auto* line = new AcDbLine(c->points[s], c->end(s));
        line->setPropertiesFrom(this);
        entitySet.append(line);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& /*osnapModes*/,
                                                   AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    const Chain* c = chain();
    if (c == nullptr)
        return Acad::eWasErased;
    // Grip i is vertex i, and subMoveGripPointsAt relies on this numbering.
    for (const AcGePoint3d& p : c->points)
        gripPoints.append(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    const Chain* c = chain();
    if (c == nullptr)
        return Acad::eWasErased;
    std::vector<AcGePoint3d> points = c->points;
    std::vector<bool> moved(points.size(), false);
    for (int i = 0; i < indices.length(); ++i)
    {
        // A bad index refuses the whole call before any point has moved. Marking the vertices
        // first also means that an index given twice moves its vertex once.
        if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= points.size())
            return Acad::eInvalidIndex;
        moved[static_cast<size_t>(indices[i])] = true;
    }
    for (size_t i = 0; i < points.size(); ++i)
        if (moved[i])
            points[i] += offset;
    return setPoints(points);
}

Acad::ErrorStatus
AcDb3dPolyline::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                  const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                  const AcGeMatrix3d& /*viewXform*/, AcGePoint3dArray& snapPoints,
                                  AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    const Chain* c = chain();
    if (c == nullptr)
        return Acad::eWasErased;
    if (c->segments() == 0)
    {
        // Without segments a lone vertex can still serve as an end or nearest point; other modes
        // find nothing, which is not an error.
        if (!c->points.empty() && (osnapMode == AcDb::kOsModeEnd || osnapMode == AcDb::kOsModeNear))
            snapPoints.append(c->points[0]);
        return Acad::eOk;
    }
    // The segments asked about: the one of the marker, or all.
    size_t first = 0;
    size_t last = c->segments() - 1;
    // A marker of 0 or beyond the last segment is ignored and the whole chain is searched.
    if (gsSelectionMark > 0 && static_cast<size_t>(gsSelectionMark) <= c->segments())
        first = last = static_cast<size_t>(gsSelectionMark - 1);
    for (size_t s = first; s <= last; ++s)
    {
        const AcGePoint3d& a = c->points[s];
        const AcGePoint3d& b = c->end(s);
        switch (osnapMode)
        {
        case AcDb::kOsModeEnd:
            // Every vertex once: a segment's start, and the last end of an open run.
            snapPoints.append(a);
            // For four closed points the starts already give all four, and the last end would
            // repeat point 0. When one segment is asked about, both of its ends are wanted, closed
            // or not.
            if (s == last && (first == last || !c->closed))
                snapPoints.append(b);
            break;
        case AcDb::kOsModeMid:
            snapPoints.append(along(a, b, 0.5));
            break;
        case AcDb::kOsModePerp:
        {
            const double t = fractionOf(a, b, lastPoint);
            // The foot of the perpendicular from lastPoint is offered only when it falls on the
            // segment itself, not on its extension.
            if (t >= 0.0 && t <= 1.0)
                snapPoints.append(along(a, b, t));
            break;
        }
        default:
            break;
        }
    }
    // Handled after the loop because it gives one point for the whole selection and not one for
    // each segment.
    if (osnapMode == AcDb::kOsModeNear)
    {
        AcGePoint3d nearest;
        if (first == last)
            nearest = along(c->points[first], c->end(first),
                            std::clamp(fractionOf(c->points[first], c->end(first), pickPoint), 0.0, 1.0));
        else
            getClosestPointTo(pickPoint, nearest);
        snapPoints.append(nearest);
    }
    return Acad::eOk;
}

void AcDb3dPolyline::subList() const
{
    AcDbCurve::subList();
    vdhost::dbListPrintf(L"\n              %s", m_closed ? L"Closed" : L"Open");
    const Chain* c = chain();
    if (c == nullptr)
        return;
    for (const AcGePoint3d& p : c->points)
        vdhost::dbListPrintf(L"\n                  VERTEX  at point, X=%10.4f  Y=%10.4f  Z=%10.4f", p.x, p.y,
                             p.z);
    vdhost::dbListPrintf(L"\n                    length %10.4f", c->lengths.back());
    double area = 0.0;
    // The area line is left out when the vertices are not in one plane or have no extent.
    if (getArea(area) == Acad::eOk)
        vdhost::dbListPrintf(L"\n                      area %10.4f", area);
}

// --- Filing ----------------------------------------------------------------------------------

Acad::ErrorStatus AcDb3dPolyline::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    ++AcDb3dPolylineVertex::s_changes;
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > k3dPolylineVersion)
        return Acad::eMakeMeProxy;
    Adesk::Int16 type = 0;
    bool closed = false;
    filer->readInt16(&type);
    filer->readBool(&closed);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // The filed number is checked before it is cast to the enumeration. Type and closed state are
    // stored only after the vertices have been read, so an earlier failure leaves both as they
    // were.
    if (!validType(type))
        return Acad::eInvalidInput;
    if ((es = m_vertices->dwgIn(filer)) != Acad::eOk)
        return es;
    m_type = static_cast<AcDb::Poly3dType>(type);
    m_closed = closed;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // Version, type, closed state and then the vertex list: dwgInFields reads in this order.
    filer->writeUInt32(k3dPolylineVersion);
    filer->writeInt16(static_cast<Adesk::Int16>(m_type));
    filer->writeBool(m_closed);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    return m_vertices->dwgOut(filer);
}

Acad::ErrorStatus AcDb3dPolyline::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    ++AcDb3dPolylineVertex::s_changes;
    Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    // Starting from the 3-D flag lets data without group 70 pass the check below as an open,
    // simple polyline.
    Adesk::Int16 flags = k3dFlag;
    Adesk::Int16 curveType = 0;
    es = vdhost::readDxfSubclass(filer, ACRX_T("AcDb3dPolyline"),
                                 [&](const resbuf& item)
                                 {
                                     switch (item.restype)
                                     {
                                     // These groups are accepted and their values ignored.
                                     // Returning true marks a group as taken, and false reports
                                     // one that is not known here.
                                     case 66:
                                     case 10:
                                     case 210:
                                         return true;
                                     case 70:
                                         flags = item.resval.rint;
                                         return true;
                                     case 75:
                                         curveType = item.resval.rint;
                                         return true;
                                     default:
                                         return false;
                                     }
                                 });
    if (es != Acad::eOk)
        return es;
    if ((flags & k3dFlag) == 0)
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: not a 3-D polyline"));
    m_closed = (flags & kClosedFlag) != 0;
    // Without the spline flag group 75 has no effect. With it, 5 means quadratic and any other
    // value, also a missing one, is taken as cubic.
    m_type = (flags & kSplineFitFlag) == 0 ? AcDb::k3dSimplePoly
             : curveType == 5              ? AcDb::k3dQuadSplinePoly
                                           : AcDb::k3dCubicSplinePoly;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeItem(AcDb::kDxfSubclass, ACRX_T("AcDb3dPolyline"));
    filer->writeInt16(AcDb::kDxfHasSubentities, 1);
    // The point is a fixed origin, since the positions are in the vertices; dxfInFields ignores
    // it.
    filer->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d::kOrigin);
    Adesk::Int16 flags = k3dFlag;
    if (m_closed)
        flags |= kClosedFlag;
    if (m_type != AcDb::k3dSimplePoly)
        flags |= kSplineFitFlag;
    filer->writeInt16(AcDb::kDxfInt16, flags);
    // Written only together with the spline flag, matching the reader, which looks at it only when
    // that flag is set.
    if (m_type != AcDb::k3dSimplePoly)
        filer->writeInt16(static_cast<AcDb::DxfCode>(75), m_type == AcDb::k3dQuadSplinePoly ? 5 : 6);
    return filer->filerStatus();
}
