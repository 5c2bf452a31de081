/*
 * Stores a spline element as fit points, two end directions and an order, and takes its first and
 * last fit points as start and end. Length, middle point and derivative come from a temporary host
 * spline that makeSpline() builds anew for each call, so they follow the latest edits without a
 * cache to refresh. The end angles and blocked flags are stored beside this data and do not shape
 * the curve.
 */
#include "VdRsPolyEntitySpline.h"

#include "db/AcDbSpline.h"
#include "ge/AcGeContext.h"

#include <memory>

VdRsPolyEntitySpline::VdRsPolyEntitySpline(AcDbObject* owner) : VdRsPolyEntity(owner) {}

VdRsPolyEntitySpline::~VdRsPolyEntitySpline()
{
    m_points.removeAll();
}

// The caller owns the result; the methods here hold it in a unique_ptr. The zero fit tolerance
// asks for a curve through the fit points themselves, not merely near them.
AcDbSpline* VdRsPolyEntitySpline::makeSpline() const
{
    assertReadEnabled();
    return new AcDbSpline(m_points, m_vecDirAtStart, m_vecDirAtEnd, m_order, 0.0);
}

AcGePoint3d VdRsPolyEntitySpline::startPoint() const
{
    return getPointAt(0);
}

int VdRsPolyEntitySpline::setStartPoint(const AcGePoint3d& point)
{
    return setPointAt(0, point);
}

AcGePoint3d VdRsPolyEntitySpline::endPoint() const
{
    // With no points the index becomes -1, which getPointAt() answers with the origin;
    // setEndPoint() gets a 0 from setPointAt() in the same way.
    return getPointAt(numPoints() - 1);
}

int VdRsPolyEntitySpline::setEndPoint(const AcGePoint3d& point)
{
    return setPointAt(numPoints() - 1, point);
}

AcGePoint3d VdRsPolyEntitySpline::passThroughPoint1() const
{
    return startPoint();
}

int VdRsPolyEntitySpline::setPassThroughPoint1(const AcGePoint3d& point)
{
    return setStartPoint(point);
}

// A spline has no single defining point between its ends, so point 2 reads as the origin and its
// setter refuses.
AcGePoint3d VdRsPolyEntitySpline::passThroughPoint2() const
{
    return AcGePoint3d::kOrigin;
}

int VdRsPolyEntitySpline::setPassThroughPoint2(const AcGePoint3d&)
{
    return 0;
}

AcGePoint3d VdRsPolyEntitySpline::passThroughPoint3() const
{
    return endPoint();
}

int VdRsPolyEntitySpline::setPassThroughPoint3(const AcGePoint3d& point)
{
    return setEndPoint(point);
}

double VdRsPolyEntitySpline::length() const
{
    const std::unique_ptr<AcDbSpline> spline(makeSpline());
    AcGePoint3d end;
    double dist = 0.0;
    // The distance from the start to the end point is the full length. isNull() must stay first,
    // so that a spline that could not be built is not queried; a failure at any step gives 0.
    if (spline->isNull() || spline->getEndPoint(end) != Acad::eOk ||
        spline->getDistAtPoint(end, dist) != Acad::eOk)
        return 0.0;
    return dist;
}

VdRsPolyEntity::EntityType VdRsPolyEntitySpline::type() const
{
    return kSplineEntity;
}

// Takes the middle of the parameter range, not of the length: parameters 0 to 10 give the point at
// 5, which can lie off the halfway distance when the fit points are unevenly spaced.
AcGePoint3d VdRsPolyEntitySpline::midPoint() const
{
    const std::unique_ptr<AcDbSpline> spline(makeSpline());
    double start = 0.0;
    double end = 0.0;
    AcGePoint3d point;
    if (spline->isNull() || spline->getStartParam(start) != Acad::eOk ||
        spline->getEndParam(end) != Acad::eOk ||
        spline->getPointAtParam((start + end) / 2.0, point) != Acad::eOk)
        return AcGePoint3d::kOrigin;
    return point;
}

int VdRsPolyEntitySpline::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const
{
    const std::unique_ptr<AcDbSpline> spline(makeSpline());
    if (spline->isNull())
        return 0;
    return spline->getFirstDeriv(point, deriv) == Acad::eOk ? 1 : 0;
}

VdRsPolyEntity* VdRsPolyEntitySpline::copy() const
{
    assertReadEnabled();
    return new VdRsPolyEntitySpline(*this);
}

// Returns the array by value, so edits to it reach the element only through setPointsOfSpline().
AcGePoint3dArray VdRsPolyEntitySpline::pointsOfSpline() const
{
    assertReadEnabled();
    return m_points;
}

void VdRsPolyEntitySpline::setPointsOfSpline(const AcGePoint3dArray& points)
{
    assertWriteEnabled(1, 1);
    m_points = points;
}

int VdRsPolyEntitySpline::numPoints() const
{
    assertReadEnabled();
    return m_points.length();
}

AcGePoint3d VdRsPolyEntitySpline::getPointAt(int index) const
{
    assertReadEnabled();
    if (index < 0 || index >= m_points.length())
        return AcGePoint3d::kOrigin;
    return m_points[index];
}

int VdRsPolyEntitySpline::setPointAt(int index, const AcGePoint3d& point)
{
    // Tested before the write check, so a refused index leaves undo alone. With four points, 0 to
    // 3 are accepted; 4 is refused and does not append.
    if (index < 0 || index >= m_points.length())
        return 0;
    assertWriteEnabled(1, 1);
    m_points[index] = point;
    return 1;
}

// Compares within the global tolerance and returns the lowest matching index when points coincide.
// The -1 for no match can go straight to setPointAt(), which refuses it.
int VdRsPolyEntitySpline::indexByPoint(const AcGePoint3d& point) const
{
    assertReadEnabled();
    for (int i = 0; i < m_points.length(); ++i)
        if (m_points[i].isEqualTo(point, AcGeContext::gTol))
            return i;
    return -1;
}

int VdRsPolyEntitySpline::order() const
{
    assertReadEnabled();
    return m_order;
}

// The order is the degree plus one, so a cubic has order 4. It is stored unchecked and first used
// when makeSpline() hands it to the host.
void VdRsPolyEntitySpline::setOrder(int order)
{
    assertWriteEnabled(1, 1);
    m_order = order;
}

AcGeVector3d VdRsPolyEntitySpline::vecDirAtStart() const
{
    assertReadEnabled();
    return m_vecDirAtStart;
}

void VdRsPolyEntitySpline::setVecDirAtStart(const AcGeVector3d& direction)
{
    assertWriteEnabled(1, 1);
    m_vecDirAtStart = direction;
}

AcGeVector3d VdRsPolyEntitySpline::vecDirAtEnd() const
{
    assertReadEnabled();
    return m_vecDirAtEnd;
}

void VdRsPolyEntitySpline::setVecDirAtEnd(const AcGeVector3d& direction)
{
    assertWriteEnabled(1, 1);
    m_vecDirAtEnd = direction;
}

int VdRsPolyEntitySpline::isBlockedStartVecDir() const
{
    assertReadEnabled();
    return m_isBlockedStartVecDir;
}

// Only stores the flag: setVecDirAtStart() does not look at it, so a caller that honours the block
// must test it first.
int VdRsPolyEntitySpline::setIsBlockedStartVecDir(int blocked)
{
    assertWriteEnabled(1, 1);
    m_isBlockedStartVecDir = blocked;
    return 1;
}

int VdRsPolyEntitySpline::isBlockedEndVecDir() const
{
    assertReadEnabled();
    return m_isBlockedEndVecDir;
}

int VdRsPolyEntitySpline::setIsBlockedEndVecDir(int blocked)
{
    assertWriteEnabled(1, 1);
    m_isBlockedEndVecDir = blocked;
    return 1;
}

double VdRsPolyEntitySpline::angleAtStart() const
{
    assertReadEnabled();
    return m_angleAtStart;
}

// Does not turn the start direction, which is what shapes the curve; a caller that wants both to
// agree must set both.
int VdRsPolyEntitySpline::setAngleAtStart(double angle)
{
    assertWriteEnabled(1, 1);
    m_angleAtStart = angle;
    return 1;
}

double VdRsPolyEntitySpline::angleAtEnd() const
{
    assertReadEnabled();
    return m_angleAtEnd;
}

int VdRsPolyEntitySpline::setAngleAtEnd(double angle)
{
    assertWriteEnabled(1, 1);
    m_angleAtEnd = angle;
    return 1;
}
