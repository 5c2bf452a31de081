/*
 * Keeps a spline as its fit points, optional end tangents and a fit tolerance, and derives the
 * NURBS curve from them. The code that changes this data ends by calling fit(), which rebuilds the
 * curve, so the two stay in step. Points, distances and derivatives are answered from the curve,
 * whereas planarity, closure and grips are answered from the fit points. A curve with fewer than
 * two control points counts as empty, and a zero tangent means that none is given. Drawing,
 * extents and area share one sampling routine.
 */
#include "db/AcDbSpline.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/DbDxfGroups.h"
#include "ge/AcGeInterval.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>
#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(AcDbSpline, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, SPLINE, "")

namespace
{
constexpr Adesk::UInt32 kSplineVersion = 1;
// 16,777,216 points; dwgInFields() refuses a larger count before it reads a point.
constexpr Adesk::UInt32 kMaxFitPoints = 1u << 24;

// DXF spline flags.
constexpr Adesk::Int16 kClosedFlag = 1;
constexpr Adesk::Int16 kPlanarFlag = 8;

bool finite(const AcGePoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool finite(const AcGeVector3d& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Copies the points into the array type that the geometry library and getFitData() callers expect,
// keeping their order.
AcGePoint3dArray toArray(const std::vector<AcGePoint3d>& points)
{
    AcGePoint3dArray result;
    for (const AcGePoint3d& p : points)
        result.append(p);
    return result;
}

// The plane of the points and directions, when they have one: its normal, else false.
bool planeOf(const std::vector<AcGePoint3d>& points, const AcGeVector3d& t0, const AcGeVector3d& t1,
             AcGeVector3d& normal)
{
    // One point fixes no plane, and the code below reads points[1].
    if (points.size() < 2)
        return false;
    double size = 0.0;
    for (const AcGePoint3d& p : points)
        size = std::max(size, p.distanceTo(points.front()));
    // The flatness tolerance follows the size of the set but does not drop below 1e-9: points
    // reaching 1000 from the first get 1e-6, points within 0.5 get 1e-9.
    const double tol = 1e-9 * (size > 1.0 ? size : 1.0);
    // Newell's normal of the polygon; for a straight or nearly straight set, any normal of
    // the line (and the tangents) will do.
    AcGeVector3d n(0, 0, 0);
    // The sum also takes the edge from the last point back to the first. Its length is twice the
    // enclosed area: the unit square (0,0), (1,0), (1,1), (0,1) gives (0, 0, 2).
    for (size_t i = 0; i < points.size(); ++i)
    {
        const AcGePoint3d& a = points[i];
        const AcGePoint3d& b = points[(i + 1) % points.size()];
        n += AcGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    // The sum is an area, hence the tolerance times the size. Two points come here in any case,
    // because the edge there and the edge back cancel.
    if (n.length() <= tol * size)
    {
        // A set that returns to its first point has no span from end to end, so the first edge
        // gives the direction instead.
        AcGeVector3d along = points.back() - points.front();
        if (along.isZeroLength())
            along = points[1] - points[0];
        n = along.perpVector();
        // A tangent that leaves the line fixes the plane, and the end tangent wins when both do.
        // For a line along x with tangents along y and z, the normal comes from the z tangent; the
        // check further down then finds the y tangent outside that plane and reports no plane.
        for (const AcGeVector3d& t : {t0, t1})
            if (!t.isZeroLength() && !t.isParallelTo(along))
                n = along.crossProduct(t);
        if (n.isZeroLength())
            return false;
    }
    n.normalize();
    // With n at unit length the dot product is the point's distance from the plane through the
    // first point. This test is needed because a summed normal exists for points that are not flat
    // too.
    for (const AcGePoint3d& p : points)
        if (std::fabs((p - points.front()).dotProduct(n)) > tol)
            return false;
    // Tangents are scaled to unit length first, so 1e-9 bounds their angle out of the plane
    // whatever their length. Zero tangents stand for none and are passed over.
    for (const AcGeVector3d& t : {t0, t1})
        if (!t.isZeroLength() && std::fabs(t.normal().dotProduct(n)) > 1e-9)
            return false;
    normal = n;
    return true;
}

// The derivative of the given order (1 or 2) at param; zero when the curve gives none.
AcGeVector3d derivative(const AcGeNurbCurve3d& curve, double param, int order)
{
    // evalPoint() lists the derivatives from the first upwards, so order 1 is at index 0 and order
    // 2 at index 1.
    AcGeVector3dArray derivs;
    curve.evalPoint(param, order, derivs);
    return derivs.length() >= order ? derivs[order - 1] : AcGeVector3d(0, 0, 0);
}
} // namespace

AcDbSpline::AcDbSpline() = default;

// Zero vectors for both tangents leave the ends free.
AcDbSpline::AcDbSpline(const AcGePoint3dArray& fitPoints, int order, double fitTolerance)
    : AcDbSpline(fitPoints, AcGeVector3d(0, 0, 0), AcGeVector3d(0, 0, 0), order, fitTolerance)
{
}

// A constructor has no status to return, so unusable arguments are replaced: a tangent that is not
// finite becomes none, a negative or non-finite tolerance becomes 0, and an order outside 2 to 26
// becomes 4. Points that are not finite are left out, which shifts the indices of those after
// them.
AcDbSpline::AcDbSpline(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent,
                       const AcGeVector3d& endTangent, int order, double fitTolerance)
    : m_startTangent(finite(startTangent) ? startTangent : AcGeVector3d(0, 0, 0)),
      m_endTangent(finite(endTangent) ? endTangent : AcGeVector3d(0, 0, 0)),
      m_fitTolerance(fitTolerance >= 0.0 && std::isfinite(fitTolerance) ? fitTolerance : 0.0),
      m_order(order >= 2 && order <= 26 ? order : 4)
{
    for (int i = 0; i < fitPoints.length(); ++i)
        if (finite(fitPoints[i]))
            m_fitPoints.push_back(fitPoints[i]);
    fit();
}

AcDbSpline::~AcDbSpline() = default;

// Builds the curve anew from the fit data. It must run after each change to the points, tangents
// or tolerance, or the curve queries would answer for the old shape. Tolerance 0 leaves the
// library's default in place, and a tangent is announced as present when it is not zero.
void AcDbSpline::fit()
{
    AcGeTol tol;
    if (m_fitTolerance > 0.0)
        tol.setEqualPoint(m_fitTolerance);
    m_curve = AcGeNurbCurve3d(toArray(m_fitPoints), m_startTangent, m_endTangent,
                              !m_startTangent.isZeroLength(), !m_endTangent.isZeroLength(), tol);
}

const AcGeNurbCurve3d& AcDbSpline::curve() const
{
    assertReadEnabled();
    return m_curve;
}

// The same limit of two control points guards the curve queries below, which fail with
// eDegenerateGeometry on an empty spline.
Adesk::Boolean AcDbSpline::isNull() const
{
    assertReadEnabled();
    return m_curve.numControlPoints() < 2;
}

int AcDbSpline::degree() const
{
    assertReadEnabled();
    return m_curve.degree();
}

int AcDbSpline::numControlPoints() const
{
    assertReadEnabled();
    return m_curve.numControlPoints();
}

// Control points come from the fitted curve, so their indices and positions may change whenever
// fit() runs.
Acad::ErrorStatus AcDbSpline::getControlPointAt(int index, AcGePoint3d& point) const
{
    assertReadEnabled();
    if (index < 0 || index >= m_curve.numControlPoints())
        return Acad::eInvalidIndex;
    point = m_curve.controlPointAt(index);
    return Acad::eOk;
}

// Tells that fit points are stored, not that they were enough to make a curve; isNull() answers
// that.
Adesk::Boolean AcDbSpline::hasFitData() const
{
    assertReadEnabled();
    return !m_fitPoints.empty();
}

int AcDbSpline::numFitPoints() const
{
    assertReadEnabled();
    return static_cast<int>(m_fitPoints.size());
}

Acad::ErrorStatus AcDbSpline::getFitPointAt(int index, AcGePoint3d& point) const
{
    assertReadEnabled();
    if (index < 0 || static_cast<size_t>(index) >= m_fitPoints.size())
        return Acad::eInvalidIndex;
    point = m_fitPoints[static_cast<size_t>(index)];
    return Acad::eOk;
}

// Index and point are checked before write access is taken, so a refused call neither changes the
// data nor refits.
Acad::ErrorStatus AcDbSpline::setFitPointAt(int index, const AcGePoint3d& point)
{
    if (index < 0 || static_cast<size_t>(index) >= m_fitPoints.size())
        return Acad::eInvalidIndex;
    if (!finite(point))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_fitPoints[static_cast<size_t>(index)] = point;
    fit();
    return Acad::eOk;
}

// The index may equal the number of points, which appends: with three points, 0 to 3 are valid
// here, while setFitPointAt() and removeFitPointAt() stop at 2.
Acad::ErrorStatus AcDbSpline::insertFitPointAt(int index, const AcGePoint3d& point)
{
    if (index < 0 || static_cast<size_t>(index) > m_fitPoints.size())
        return Acad::eInvalidIndex;
    if (!finite(point))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_fitPoints.insert(m_fitPoints.begin() + index, point);
    fit();
    return Acad::eOk;
}

// There is no lower limit: the last point can be removed too, after which hasFitData() is false.
Acad::ErrorStatus AcDbSpline::removeFitPointAt(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_fitPoints.size())
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_fitPoints.erase(m_fitPoints.begin() + index);
    fit();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getFitTangents(AcGeVector3d& startTangent, AcGeVector3d& endTangent) const
{
    assertReadEnabled();
    startTangent = m_startTangent;
    endTangent = m_endTangent;
    return Acad::eOk;
}

// A zero vector removes the tangent at that end, since fit() treats zero as not given.
Acad::ErrorStatus AcDbSpline::setFitTangents(const AcGeVector3d& startTangent, const AcGeVector3d& endTangent)
{
    if (!finite(startTangent) || !finite(endTangent))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_startTangent = startTangent;
    m_endTangent = endTangent;
    fit();
    return Acad::eOk;
}

double AcDbSpline::fitTolerance() const
{
    assertReadEnabled();
    return m_fitTolerance;
}

// tangentsExist is true when at least one end has a tangent, so the caller still has to test each
// vector for zero. The degree is that of the fitted curve.
Acad::ErrorStatus AcDbSpline::getFitData(AcGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                                         Adesk::Boolean& tangentsExist, AcGeVector3d& startTangent,
                                         AcGeVector3d& endTangent) const
{
    assertReadEnabled();
    if (m_fitPoints.empty())
        return Acad::eNotApplicable;
    fitPoints = toArray(m_fitPoints);
    degree = m_curve.degree();
    fitTolerance = m_fitTolerance;
    tangentsExist = !m_startTangent.isZeroLength() || !m_endTangent.isZeroLength();
    startTangent = m_startTangent;
    endTangent = m_endTangent;
    return Acad::eOk;
}

// Judged from the fit points and tangents, without sampling the curve.
Adesk::Boolean AcDbSpline::isPlanar() const
{
    assertReadEnabled();
    AcGeVector3d normal;
    return planeOf(m_fitPoints, m_startTangent, m_endTangent, normal);
}

// On failure the planarity is still set, to kNonPlanar, while the plane is left alone. That covers
// a spline with fewer than two points as well. On success the plane passes through the first fit
// point.
Acad::ErrorStatus AcDbSpline::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    AcGeVector3d normal;
    if (!planeOf(m_fitPoints, m_startTangent, m_endTangent, normal))
    {
        planarity = AcDb::kNonPlanar;
        return Acad::eNotApplicable;
    }
    plane.set(m_fitPoints.front(), normal);
    planarity = AcDb::kPlanar;
    return Acad::eOk;
}

// --- Curve protocol --------------------------------------------------------------------------

Adesk::Boolean AcDbSpline::isClosed() const
{
    assertReadEnabled();
    // Three points at least are needed, so two coinciding points do not count as a closed curve.
    // The first and last point must both be stored for the loop to close.
    return m_fitPoints.size() > 2 && m_fitPoints.front().isEqualTo(m_fitPoints.back());
}

// The range comes from the fitted curve, so callers should ask again after an edit instead of
// keeping the value.
Acad::ErrorStatus AcDbSpline::getStartParam(double& param) const
{
    assertReadEnabled();
    if (m_curve.numControlPoints() < 2)
        return Acad::eDegenerateGeometry;
    AcGeInterval range;
    m_curve.getInterval(range);
    param = range.lowerBound();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getEndParam(double& param) const
{
    assertReadEnabled();
    if (m_curve.numControlPoints() < 2)
        return Acad::eDegenerateGeometry;
    AcGeInterval range;
    m_curve.getInterval(range);
    param = range.upperBound();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getStartPoint(AcGePoint3d& point) const
{
    double param = 0.0;
    const Acad::ErrorStatus es = getStartParam(param);
    if (es == Acad::eOk)
        point = m_curve.evalPoint(param);
    return es;
}

Acad::ErrorStatus AcDbSpline::getEndPoint(AcGePoint3d& point) const
{
    double param = 0.0;
    const Acad::ErrorStatus es = getEndParam(param);
    if (es == Acad::eOk)
        point = m_curve.evalPoint(param);
    return es;
}

// Allows for rounding at both ends and then clamps, so the curve is evaluated inside its range.
// With an end parameter of 9 the slack is 1e-9, and 9.0000000005 is evaluated at 9. The comparison
// is written as a negated acceptance so that NaN is refused.
Acad::ErrorStatus AcDbSpline::getPointAtParam(double param, AcGePoint3d& point) const
{
    double start = 0.0, end = 0.0;
    Acad::ErrorStatus es = getStartParam(start);
    if (es != Acad::eOk || (es = getEndParam(end)) != Acad::eOk)
        return es;
    const double tol = 1e-10 * (1.0 + std::fabs(end));
    if (!(param >= start - tol && param <= end + tol))
        return Acad::eInvalidInput;
    point = m_curve.evalPoint(std::clamp(param, start, end));
    return Acad::eOk;
}

// Finds the nearest point, takes its parameter and evaluates the curve there again to see whether
// the given point really lies on it. The allowed gap grows with the end parameter: 1e-6 for an end
// of 9. A point further off gives eInvalidInput and leaves param untouched.
Acad::ErrorStatus AcDbSpline::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    if (m_curve.numControlPoints() < 2)
        return Acad::eDegenerateGeometry;
    const double t = m_curve.paramOf(m_curve.closestPointTo(point));
    double end = 0.0;
    getEndParam(end);
    if (m_curve.evalPoint(t).distanceTo(point) > 1e-7 * (1.0 + end))
        return Acad::eInvalidInput;
    param = t;
    return Acad::eOk;
}

// getPointAtParam() is called for its checks of an empty curve and of the range; the point itself
// is discarded.
Acad::ErrorStatus AcDbSpline::getDistAtParam(double param, double& dist) const
{
    double start = 0.0;
    AcGePoint3d unused;
    Acad::ErrorStatus es = getPointAtParam(param, unused);
    if (es != Acad::eOk || (es = getStartParam(start)) != Acad::eOk)
        return es;
    dist = m_curve.length(start, param);
    return Acad::eOk;
}

// Takes the total length first so that a distance can be checked against it. For a length of 99
// the slack is 1e-8, and a distance just past either end is clamped to that end; NaN fails the
// negated test.
Acad::ErrorStatus AcDbSpline::getParamAtDist(double dist, double& param) const
{
    double start = 0.0, end = 0.0;
    Acad::ErrorStatus es = getStartParam(start);
    if (es != Acad::eOk || (es = getEndParam(end)) != Acad::eOk)
        return es;
    const double length = m_curve.length(start, end);
    const double tol = 1e-10 * (1.0 + length);
    if (!(dist >= -tol && dist <= length + tol))
        return Acad::eInvalidInput;
    param = m_curve.paramAtLength(start, std::clamp(dist, 0.0, length));
    return Acad::eOk;
}

// The range check is borrowed from getPointAtParam(). A curve that yields no derivative here gives
// a zero vector with eOk, so a caller that divides by its length must test it.
Acad::ErrorStatus AcDbSpline::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    AcGePoint3d unused;
    const Acad::ErrorStatus es = getPointAtParam(param, unused);
    if (es != Acad::eOk)
        return es;
    firstDeriv = derivative(m_curve, param, 1);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    AcGePoint3d unused;
    const Acad::ErrorStatus es = getPointAtParam(param, unused);
    if (es != Acad::eOk)
        return es;
    secDeriv = derivative(m_curve, param, 2);
    return Acad::eOk;
}

// The extend argument has no effect: the search stays on the curve itself.
Acad::ErrorStatus AcDbSpline::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                Adesk::Boolean /*extend*/) const
{
    assertReadEnabled();
    if (m_curve.numControlPoints() < 2)
        return Acad::eDegenerateGeometry;
    pointOnCurve = m_curve.closestPointTo(givenPoint);
    return Acad::eOk;
}

// The copy is a new object that belongs to the caller.
Acad::ErrorStatus AcDbSpline::getSpline(AcDbSpline*& spline) const
{
    assertReadEnabled();
    spline = AcDbSpline::cast(clone());
    return spline != nullptr ? Acad::eOk : Acad::eOutOfMemory;
}

// Works for planar splines and takes an open one as closed by the chord from its last sample to
// the first.
Acad::ErrorStatus AcDbSpline::getArea(double& area) const
{
    assertReadEnabled();
    AcGeVector3d normal;
    if (!planeOf(m_fitPoints, m_startTangent, m_endTangent, normal))
        return Acad::eNotApplicable;
    AcGePoint3dArray points;
    samples(points);
    // Twice the area is the normal component of the sum of the edges' cross products.
    AcGeVector3d sum(0, 0, 0);
    // The cross products are taken from the first sample, which keeps the numbers small far from
    // the origin. Samples (0,0), (2,0), (2,2), (0,2) give 0 + 4 + 4 + 0 = 8, hence area 4. The sum
    // is signed, so loops running in opposite directions cancel.
    for (int i = 0; i < points.length(); ++i)
    {
        const AcGeVector3d a = points[i] - points[0];
        const AcGeVector3d b = points[(i + 1) % points.length()] - points[0];
        sum += a.crossProduct(b);
    }
    area = std::fabs(sum.dotProduct(normal)) / 2.0;
    return Acad::eOk;
}

// The tangents change ends and sign, because the curve now runs the other way: start (1, 0, 0) and
// end (0, 1, 0) become start (0, -1, 0) and end (-1, 0, 0). A missing tangent stays zero.
Acad::ErrorStatus AcDbSpline::reverseCurve()
{
    assertWriteEnabled();
    std::reverse(m_fitPoints.begin(), m_fitPoints.end());
    const AcGeVector3d start = m_startTangent;
    m_startTangent = -m_endTangent;
    m_endTangent = -start;
    fit();
    return Acad::eOk;
}

// Samples the full range with a tolerance of one millionth of the curve's length, so detail is
// relative to size: a curve 50 long gets 5e-5. A zero length falls back to 1e-6. The callers make
// sure beforehand that there is something to sample.
void AcDbSpline::samples(AcGePoint3dArray& points) const
{
    AcGeInterval range;
    m_curve.getInterval(range);
    const double size = m_curve.length(range.lowerBound(), range.upperBound());
    AcGeDoubleArray params;
    m_curve.getSamplePoints(range.lowerBound(), range.upperBound(), 1e-6 * (size > 0.0 ? size : 1.0), points,
                            params);
}

// --- Entity ----------------------------------------------------------------------------------

Adesk::Boolean AcDbSpline::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    if (m_curve.numControlPoints() < 2)
        return Adesk::kTrue;
    AcGePoint3dArray points;
    samples(points);
    worldDraw->geometry().polyline(static_cast<Adesk::UInt32>(points.length()), points.asArrayPtr());
    return Adesk::kTrue;
}

// The box encloses the samples, so it may fall short of the curve by the little it bulges between
// two of them. Points are added to the extents passed in, which are not reset.
Acad::ErrorStatus AcDbSpline::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    if (m_curve.numControlPoints() < 2)
        return Acad::eDegenerateGeometry;
    AcGePoint3dArray points;
    samples(points);
    for (int i = 0; i < points.length(); ++i)
        extents.addPoint(points[i]);
    return Acad::eOk;
}

// The fit data is transformed and the curve fitted again, instead of transforming the curve
// itself. Tangents are vectors, so a translation leaves them alone; zero ones are skipped because
// they mean none.
Acad::ErrorStatus AcDbSpline::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    for (AcGePoint3d& p : m_fitPoints)
        p = xform * p;
    if (!m_startTangent.isZeroLength())
        m_startTangent = xform * m_startTangent;
    if (!m_endTangent.isZeroLength())
        m_endTangent = xform * m_endTangent;
    fit();
    return Acad::eOk;
}

// Grip i is fit point i, which is how subMoveGripPointsAt() reads its indices.
Acad::ErrorStatus AcDbSpline::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& /*osnapModes*/,
                                               AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    for (const AcGePoint3d& p : m_fitPoints)
        gripPoints.append(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    // The indices are checked as a whole first, so one bad index moves nothing.
    for (int i = 0; i < indices.length(); ++i)
        if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= m_fitPoints.size())
            return Acad::eInvalidIndex;
    assertWriteEnabled();
    // Flags make a repeated index count once: {2, 2} moves point 2 by one offset, not two. On a
    // closed spline the first and last points are separate grips, so moving one without the other
    // opens it.
    std::vector<bool> moved(m_fitPoints.size(), false);
    for (int i = 0; i < indices.length(); ++i)
        moved[static_cast<size_t>(indices[i])] = true;
    for (size_t i = 0; i < m_fitPoints.size(); ++i)
        if (moved[i])
            m_fitPoints[i] += offset;
    fit();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::subGetOsnapPoints(AcDb::OsnapMode osnapMode,
                                                Adesk::GsMarker /*gsSelectionMark*/,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& /*viewXform*/,
                                                AcGePoint3dArray& snapPoints, AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    // An empty spline has nothing to snap to, which is reported as success without points.
    if (m_curve.numControlPoints() < 2)
        return Acad::eOk;
    AcGePoint3d point;
    switch (osnapMode)
    {
    case AcDb::kOsModeEnd:
        getStartPoint(point);
        snapPoints.append(point);
        // On a closed spline the end coincides with the start, so one snap point is enough.
        if (!isClosed())
        {
            getEndPoint(point);
            snapPoints.append(point);
        }
        break;
    case AcDb::kOsModeNode:
        for (const AcGePoint3d& p : m_fitPoints)
            snapPoints.append(p);
        break;
    // The nearest point is found in space from the pick point; the view direction is not taken
    // into account.
    case AcDb::kOsModeNear:
        snapPoints.append(m_curve.closestPointTo(pickPoint));
        break;
    case AcDb::kOsModePerp:
        // The foot of the perpendicular from the last point: the nearest point is one.
        snapPoints.append(m_curve.closestPointTo(lastPoint));
        break;
    default:
        break;
    }
    return Acad::eOk;
}

// --- Filing ----------------------------------------------------------------------------------

Acad::ErrorStatus AcDbSpline::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kSplineVersion)
        return Acad::eMakeMeProxy;
    Adesk::Int16 order = 4;
    double tolerance = 0.0;
    bool hasStart = false, hasEnd = false;
    AcGeVector3d start, end;
    Adesk::UInt32 count = 0;
    // The order of the reads must match dwgOutFields(). Each vector is read even when its flag is
    // false, since the writer files it in both cases.
    filer->readInt16(&order);
    filer->readDouble(&tolerance);
    filer->readBool(&hasStart);
    filer->readVector3d(&start);
    filer->readBool(&hasEnd);
    filer->readVector3d(&end);
    filer->readUInt32(&count);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // The negated comparison also refuses a NaN tolerance. The order limits are the same as in the
    // constructor.
    if (order < 2 || order > 26 || !(tolerance >= 0.0) || count > kMaxFitPoints)
        return Acad::eInvalidInput;
    // Nothing is reserved from the count: a damaged count ends at the end of the stream.
    std::vector<AcGePoint3d> points;
    for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        AcGePoint3d p;
        if (filer->readPoint3d(&p) == Acad::eOk)
            points.push_back(p);
    }
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // From here on nothing can fail, so a bad stream leaves this class's own data as it was. The
    // flags decide whether a vector counts, and the curve is not filed in DWG but rebuilt by
    // fit().
    m_order = order;
    m_fitTolerance = tolerance;
    m_startTangent = hasStart ? start : AcGeVector3d(0, 0, 0);
    m_endTangent = hasEnd ? end : AcGeVector3d(0, 0, 0);
    m_fitPoints = std::move(points);
    fit();
    return Acad::eOk;
}

// Files the fit data without the curve. A flag precedes each tangent, and the vector follows
// regardless, which keeps the layout the same for splines with and without tangents.
Acad::ErrorStatus AcDbSpline::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kSplineVersion);
    filer->writeInt16(static_cast<Adesk::Int16>(m_order));
    filer->writeDouble(m_fitTolerance);
    filer->writeBool(!m_startTangent.isZeroLength());
    filer->writeVector3d(m_startTangent);
    filer->writeBool(!m_endTangent.isZeroLength());
    filer->writeVector3d(m_endTangent);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_fitPoints.size()));
    for (const AcGePoint3d& p : m_fitPoints)
        filer->writePoint3d(p);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSpline::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    // Values are gathered in locals and stored once they have passed the checks, so a refused
    // spline keeps its old points. Degree 3 applies when the file has no group 71.
    std::vector<AcGePoint3d> points;
    AcGeVector3d start(0, 0, 0), end(0, 0, 0);
    double tolerance = 0.0;
    Adesk::Int16 degree = 3;
    es = vdhost::readDxfSubclass(filer, ACRX_T("AcDbSpline"),
                                 [&](const resbuf& item)
                                 {
                                     // Merely takes an address in the value union; the numbers
                                     // behind it are read in the cases that carry a point or
                                     // vector.
                                     const double* v = item.resval.rpoint;
                                     switch (item.restype)
                                     {
                                     case 11:
                                         points.emplace_back(v[0], v[1], v[2]);
                                         return true;
                                     case 12:
                                         start.set(v[0], v[1], v[2]);
                                         return true;
                                     case 13:
                                         end.set(v[0], v[1], v[2]);
                                         return true;
                                     case 44:
                                         tolerance = item.resval.rreal;
                                         return true;
                                     case 71:
                                         degree = item.resval.rint;
                                         return true;
                                     // The B-spline definition follows from the fit points.
                                     case 10:
                                     // These groups are recognized and their values dropped, so
                                     // that the stored knots and control points cannot disagree
                                     // with the curve that fit() makes.
                                     case 40:
                                     case 41:
                                     case 42:
                                     case 43:
                                     case 70:
                                     case 72:
                                     case 73:
                                     case 74:
                                     case 210:
                                         return true;
                                     default:
                                         return false;
                                     }
                                 });
    if (es != Acad::eOk)
        return es;
    for (const AcGePoint3d& p : points)
        if (!finite(p))
            return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: invalid spline fit point"));
    // Degrees 1 to 25 correspond to the orders 2 to 26 allowed elsewhere. A spline given by
    // control points alone has no fit points and is refused here, whereas the DWG reader has no
    // such minimum.
    if (points.size() < 2 || degree < 1 || degree > 25 || !(tolerance >= 0.0) || !finite(start) ||
        !finite(end))
        return filer->setError(Acad::eInvalidDxfCode,
                               ACRX_T("\nError: a spline needs two fit points or more"));
    m_fitPoints = std::move(points);
    // The file's tangents are directions (written as unit vectors): kept as such, the spline
    // read fits and writes as the one that wrote them.
    m_startTangent = start.normal();
    m_endTangent = end.normal();
    m_fitTolerance = tolerance;
    // Order is degree plus one: a cubic, degree 3, has order 4.
    m_order = degree + 1;
    fit();
    return Acad::eOk;
}

// Writes the fitted curve in full, with its knots and control points, for readers that work from
// the B-spline, and the fit points that dxfInFields() needs. The counts go ahead of the lists they
// describe.
Acad::ErrorStatus AcDbSpline::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeItem(AcDb::kDxfSubclass, ACRX_T("AcDbSpline"));
    AcGeVector3d normal;
    const bool planar = planeOf(m_fitPoints, m_startTangent, m_endTangent, normal);
    // The normal is written for a planar spline alone; planeOf() leaves it unset otherwise.
    if (planar)
        filer->writeVector3d(AcDb::kDxfNormalX, normal);
    // The flags add up: a planar closed spline gets 8 + 1 = 9, an open one in a plane 8.
    Adesk::Int16 flags = planar ? kPlanarFlag : 0;
    if (isClosed())
        flags |= kClosedFlag;
    filer->writeInt16(AcDb::kDxfInt16, flags);
    filer->writeInt16(static_cast<AcDb::DxfCode>(71), static_cast<Adesk::Int16>(m_curve.degree()));
    filer->writeInt16(static_cast<AcDb::DxfCode>(72), static_cast<Adesk::Int16>(m_curve.numKnots()));
    filer->writeInt16(static_cast<AcDb::DxfCode>(73), static_cast<Adesk::Int16>(m_curve.numControlPoints()));
    filer->writeInt16(static_cast<AcDb::DxfCode>(74), static_cast<Adesk::Int16>(m_fitPoints.size()));
    filer->writeDouble(static_cast<AcDb::DxfCode>(42), 1e-10);
    filer->writeDouble(static_cast<AcDb::DxfCode>(43), 1e-10);
    filer->writeDouble(static_cast<AcDb::DxfCode>(44), m_fitTolerance);
    // A missing tangent is left out instead of being written as zero. One that exists goes out as
    // a unit vector, so its length is not carried through DXF, unlike in DWG.
    if (!m_startTangent.isZeroLength())
        filer->writeVector3d(static_cast<AcDb::DxfCode>(12), m_startTangent.normal());
    if (!m_endTangent.isZeroLength())
        filer->writeVector3d(static_cast<AcDb::DxfCode>(13), m_endTangent.normal());
    for (int i = 0; i < m_curve.numKnots(); ++i)
        filer->writeDouble(AcDb::kDxfReal, m_curve.knotAt(i));
    for (int i = 0; i < m_curve.numControlPoints(); ++i)
        filer->writePoint3d(AcDb::kDxfXCoord, m_curve.controlPointAt(i));
    for (const AcGePoint3d& p : m_fitPoints)
        filer->writePoint3d(static_cast<AcDb::DxfCode>(11), p);
    return filer->filerStatus();
}
