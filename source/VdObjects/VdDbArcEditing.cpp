// Editing the arc element with the quantity its block type locks kept: nothing (0), the
// vertex where the end tangents meet (1) or the central angle (2).

#include "VdDbArc.h"

#include "ge/AcGeContext.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeVector2d.h"

#include <cmath>
#include <numbers>

namespace vdDbArcEditing
{
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The point tolerance of a default host tolerance: the angles that setTotalAngle refuses.
constexpr double kAngleTolerance = 1e-10;

// The vector turned about the axis through the origin.
AcGeVector3d turned(const AcGeVector3d& vector, double angle, const AcGeVector3d& axis)
{
    AcGeVector3d result = vector;
    result.rotateBy(angle, axis);
    return result;
}

// The plan point turned about the plan centre.
AcGePoint2d turnedInPlan(const AcGePoint2d& point, double angle, const AcGePoint2d& centre)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double dx = point.x - centre.x;
    const double dy = point.y - centre.y;
    return AcGePoint2d(centre.x + c * dx - s * dy, centre.y + s * dx + c * dy);
}

// NaN fails the comparison and infinity the second test, so neither reaches the coordinates.
bool isPositive(double value)
{
    return value > 0.0 && std::isfinite(value);
}
} // namespace vdDbArcEditing

// One uniform scaling of the centre and both ends multiplies the radius by the factor and leaves
// the central angle and the flags alone. Callers pass the wanted size over the present one, with
// the block vertex as the fixed point.
void VdDbArc::scaleAbout(const AcGePoint3d& point, double factor)
{
    const AcGeMatrix3d scale = AcGeMatrix3d::scaling(factor, point);
    m_center.transformBy(scale);
    m_start.transformBy(scale);
    m_end.transformBy(scale);
}

// The central angle stays in each handled case; what differs is the fixed point. With a locked
// vertex the centre moves along the bisector: from radius 50 to 75 the factor is 1.5, and a centre
// 100 from the vertex ends up 150 from it.
Acad::ErrorStatus VdDbArc::setRadius(double radius)
{
    assertWriteEnabled();
    if (!vdDbArcEditing::isPositive(radius))
        return Acad::eInvalidInput;
    switch (m_blockType)
    {
    case kBlockNone:
    case kBlockTangentsAngle:
        m_start = m_center + (m_start - m_center).normal() * radius;
        m_end = m_center + (m_end - m_center).normal() * radius;
        return Acad::eOk;
    case kBlockTangentsIntersection:
    {
        AcGePoint3d vertex;
        if (!centerBlockPoint(vertex))
            return Acad::eNotApplicable;
        const double current = m_center.distanceTo(m_start);
        if (!(current > 0.0))
            return Acad::eNotApplicable;
        scaleAbout(vertex, radius / current);
        return Acad::eOk;
    }
    default:
        return Acad::eOk;
    }
}

// Without a locked vertex the whole arc is shifted. With one, it is turned and scaled about the
// vertex so that the old centre lands on the new one, which keeps the central angle.
Acad::ErrorStatus VdDbArc::setCenter(const AcGePoint3d& center)
{
    assertWriteEnabled();
    switch (m_blockType)
    {
    case kBlockNone:
    case kBlockTangentsAngle:
        return subTransformBy(AcGeMatrix3d::translation(center - m_center));
    case kBlockTangentsIntersection:
    {
        AcGePoint3d vertex;
        if (!centerBlockPoint(vertex))
            return Acad::eNotApplicable;
        AcGeVector3d from = m_center - vertex;
        AcGeVector3d to = center - vertex;
        // Heights are dropped so that the factor and the angle are plan measures; a centre right
        // above or below the vertex has no direction and is refused.
        from.z = 0.0;
        to.z = 0.0;
        if (from.isZeroLength() || to.isZeroLength())
            return Acad::eInvalidInput;
        const double factor = to.length() / from.length();
        const AcGeVector3d axis = m_normal.isZeroLength() ? AcGeVector3d::kZAxis : m_normal.normal();
        // Given a reference axis, angleTo counts counter-clockwise from 0 to 2 pi, so the sense of
        // the turn is kept. From (0, 10) to (20, 0), relative to the vertex, is 3 pi/2 with a
        // factor of 2.
        const double angle = from.angleTo(to, axis);
        const AcGeMatrix3d move =
            AcGeMatrix3d::rotation(angle, axis, vertex) * AcGeMatrix3d::scaling(factor, vertex);
        m_start.transformBy(move);
        m_end.transformBy(move);
        // Taken as given instead of transformed, which keeps the requested height.
        m_center = center;
        return Acad::eOk;
    }
    default:
        return Acad::eOk;
    }
}

// Turns one end tangent about the fixed vertex to the given angle; the other tangent keeps its
// direction, and the distance from the vertex to the middle of the chord stays. Returns 1 on
// success. Each return of 0 comes before the first write to a member, so a refused angle leaves
// the arc as it was.
int VdDbArc::turnTangentAboutVertex(double angle, bool startSide)
{
    AcGePoint3d vertex;
    if (!centerBlockPoint(vertex))
        return 0;
    const AcGePoint2d p(vertex.x, vertex.y);
    const AcGePoint2d middle((m_start.x + m_end.x) / 2.0, (m_start.y + m_end.y) / 2.0);
    const double e = p.distanceTo(middle);
    const AcGeVector2d toMiddle = middle - p;
    if (toMiddle.isZeroLength())
        return 0;
    const AcGeVector2d u = toMiddle.normal();

    const double from = startAngle();
    const double to = endAngle();
    // f is the plain difference of the angles, not yet the sweep. g, the angle between the
    // tangents at the vertex, comes out the same whether the sweep is f or 2 pi - f.
    const double f = startSide ? std::fabs(to - angle) : std::fabs(angle - from);
    const double g = std::fabs(vdDbArcEditing::kPi - f);
    // A half circle has no vertex to keep.
    if (g <= AcGeContext::gTol.equalPoint())
        return 0;
    // A minor arc stays minor and a major arc major.
    const bool past = startSide ? angle > to : from > angle;
    // If the start angle is numerically past the end angle, the sweep runs through zero and is 2
    // pi - f, so the test on f is reversed. A minor arc from 350 to 20 degrees has f = 330 and a
    // sweep of 30.
    const bool mustExceedPi = (m_greaterPI == 0) == past;
    if (mustExceedPi ? !(f > vdDbArcEditing::kPi) : !(f < vdDbArcEditing::kPi))
        return 0;

    // Moving one end turns the bisector by half as much; -h is that half turn.
    const double h = ((startSide ? from : to) - angle) / 2.0;
    // t is the new tangent length, the hypotenuse over e. For a quarter arc of radius 10 about (0,
    // 0) from angle 0, the vertex is (10, 10) and e = 7.07; a start angle of pi/6 gives g = 2
    // pi/3, t = 14.14 and the ends (17.07, -2.25) and (-4.14, 10).
    const double t = e / std::cos(g / 2.0);
    const AcGePoint2d reach(p.x + u.x * t, p.y + u.y * t);
    const AcGePoint2d a = vdDbArcEditing::turnedInPlan(reach, g / 2.0 - h, p);
    const AcGePoint2d b = vdDbArcEditing::turnedInPlan(reach, -g / 2.0 - h, p);

    // S* is the point where the counter-clockwise sweep begins, E* the other.
    AcGePoint3d& sStar = m_clockwise != 0 ? m_end : m_start;
    AcGePoint3d& eStar = m_clockwise != 0 ? m_start : m_end;
    AcGePoint3d newS = sStar;
    AcGePoint3d newE = eStar;
    // Seen from the vertex, the ends of a major arc lie on opposite sides of the bisector from
    // those of a minor arc, so a and b change places.
    const AcGePoint2d& forS = m_greaterPI == 0 ? a : b;
    const AcGePoint2d& forE = m_greaterPI == 0 ? b : a;
    newS.x = forS.x;
    newS.y = forS.y;
    newE.x = forE.x;
    newE.y = forE.y;
    if (m_greaterPI != 0)
        newS.z = newE.z = m_start.z;

    // The centre: where the radii, square to the tangents from the vertex, meet.
    const AcGeVector2d toS(newS.x - p.x, newS.y - p.y);
    const AcGeVector2d toE(newE.x - p.x, newE.y - p.y);
    // Both lines are laid at height 0 so that they can meet; only x and y of the crossing are
    // used, and the centre keeps its height.
    const AcGeLine3d radiusAtS(AcGePoint3d(newS.x, newS.y, 0.0), AcGeVector3d(-toS.y, toS.x, 0.0));
    const AcGeLine3d radiusAtE(AcGePoint3d(newE.x, newE.y, 0.0), AcGeVector3d(-toE.y, toE.x, 0.0));
    AcGePoint3d centre;
    if (toS.isZeroLength() || toE.isZeroLength() || !radiusAtS.intersectWith(radiusAtE, centre))
        return 0;
    sStar = newS;
    eStar = newE;
    m_center.x = centre.x;
    m_center.y = centre.y;
    return 1;
}

// The angle belongs to the point where the counter-clockwise sweep begins, which is m_end on a
// clockwise arc. Returns 1 when done, 0 when refused.
int VdDbArc::setStartAngle(double angle)
{
    assertWriteEnabled();
    switch (m_blockType)
    {
    case kBlockNone:
    {
        AcGePoint3d& point = m_clockwise != 0 ? m_end : m_start;
        const double r = radius();
        point.x = m_center.x + r * std::cos(angle);
        point.y = m_center.y + r * std::sin(angle);
        break;
    }
    case kBlockTangentsIntersection:
        if (turnTangentAboutVertex(angle, true) == 0)
            return 0;
        break;
    case kBlockTangentsAngle:
        // Moving one end alone would change the central angle that this block keeps.
        return 0;
    default:
        break;
    }
    updateGreatePI();
    return 1;
}

int VdDbArc::setEndAngle(double angle)
{
    assertWriteEnabled();
    switch (m_blockType)
    {
    case kBlockNone:
    {
        AcGePoint3d& point = m_clockwise != 0 ? m_start : m_end;
        const double r = radius();
        point.x = m_center.x + r * std::cos(angle);
        point.y = m_center.y + r * std::sin(angle);
        break;
    }
    case kBlockTangentsIntersection:
        if (turnTangentAboutVertex(angle, false) == 0)
            return 0;
        break;
    case kBlockTangentsAngle:
        return 0;
    default:
        break;
    }
    updateGreatePI();
    return 1;
}

// The centre and the vertex both stand still, so the radius gives way: it becomes D * |cos(angle /
// 2)| for a vertex at distance D from the centre. With D = 100, pi/3 gives 86.6 and 4 pi/3 gives
// 50.
Acad::ErrorStatus VdDbArc::setTotalAngle(double angle)
{
    assertWriteEnabled();
    if (m_blockType != kBlockTangentsIntersection)
        return Acad::eNotApplicable;
    // 0, pi, negative angles and a full turn or more have no arc with this vertex.
    if (!std::isfinite(angle) || std::fmod(angle, vdDbArcEditing::kPi) < vdDbArcEditing::kAngleTolerance ||
        angle >= vdDbArcEditing::kTwoPi)
        return Acad::eInvalidInput;
    AcGePoint3d vertex;
    if (!centerBlockPoint(vertex) || m_normal.isZeroLength())
        return Acad::eNotApplicable;
    const AcGeVector3d axis = m_normal.normal();
    const AcGeVector3d toVertex = vertex - m_center;
    const AcGeVector3d v = toVertex.normal();
    const AcGeVector3d d1 = vdDbArcEditing::turned(v, angle / 2.0, axis);
    const AcGeVector3d d2 = vdDbArcEditing::turned(v, -angle / 2.0, axis);
    // The foot of the perpendicular from the vertex on the line through the centre along d.
    const auto foot = [&](const AcGeVector3d& d) { return m_center + d * toVertex.dotProduct(d); };
    // d1 points counter-clockwise of the vertex, to the end of a counter-clockwise minor arc.
    // Beyond pi the dot product in foot is negative and puts both ends across the centre, so the
    // same assignment serves a major arc.
    if (m_clockwise != 0)
    {
        m_start = foot(d1);
        m_end = foot(d2);
    }
    else
    {
        m_start = foot(d2);
        m_end = foot(d1);
    }
    m_greaterPI = angle > vdDbArcEditing::kPi ? 1 : 0;
    return Acad::eOk;
}

// Solves length = radius * sweep for the radius with the sweep unchanged: pi/2 and a length of
// 157.08 give 100. With no block nothing says which of the two should change, so the call is
// refused.
Acad::ErrorStatus VdDbArc::setLength(double length)
{
    assertWriteEnabled();
    if (!vdDbArcEditing::isPositive(length))
        return Acad::eInvalidInput;
    const double sweep = totalAngle();
    if (!(sweep > 0.0))
        return Acad::eNotApplicable;
    switch (m_blockType)
    {
    case kBlockNone:
        return Acad::eNotApplicable;
    case kBlockTangentsIntersection:
    {
        AcGePoint3d vertex;
        if (!centerBlockPoint(vertex))
            return Acad::eNotApplicable;
        setRadius(length / sweep);
        return Acad::eOk;
    }
    case kBlockTangentsAngle:
        setRadius(length / sweep);
        return Acad::eOk;
    default:
        return Acad::eOk;
    }
}

// The value is the two tangents less the arc, radius * (2 tan(alpha / 2) - alpha). For a sweep of
// pi/2 the bracket is 0.4292, so a value of 10 needs a radius of 23.3.
Acad::ErrorStatus VdDbArc::setDomer(double domer)
{
    assertWriteEnabled();
    if (!vdDbArcEditing::isPositive(domer))
        return Acad::eInvalidInput;
    if (m_blockType != kBlockTangentsAngle)
        return Acad::eNotApplicable;
    const double sweep = totalAngle();
    // A major arc is measured by the rest of its circle, whose end tangents are the same: 3 pi/2
    // becomes pi/2.
    const double alpha = sweep > vdDbArcEditing::kPi ? vdDbArcEditing::kTwoPi - sweep : sweep;
    setRadius(domer / (2.0 * std::tan(alpha / 2.0) - alpha));
    return Acad::eOk;
}

Acad::ErrorStatus VdDbArc::setHorda(double chord)
{
    assertWriteEnabled();
    const double r = radius();
    if (!vdDbArcEditing::isPositive(chord) || chord > 2.0 * r)
        return Acad::eInvalidInput;
    if (m_blockType != kBlockTangentsAngle)
        return Acad::eNotApplicable;
    const double current = m_start.distanceTo(m_end);
    if (current <= AcGeContext::gTol.equalPoint())
        return Acad::eNotApplicable; // no chord to scale
    // At a fixed central angle chord and radius are proportional: radius 100 with chord 141.42,
    // set to 70.71, gives radius 50.
    const double distance = r * chord / current;
    m_start = m_center + (m_start - m_center).normal() * distance;
    m_end = m_center + (m_end - m_center).normal() * distance;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbArc::setBisector(double bisector)
{
    assertWriteEnabled();
    if (m_blockType != kBlockTangentsAngle)
        return Acad::eNotApplicable;
    if (!vdDbArcEditing::isPositive(bisector))
        return Acad::eInvalidInput;
    AcGePoint3d vertex;
    if (!centerBlockPoint(vertex))
        return Acad::eNotApplicable;
    // The bisector runs from the vertex to the arc and scales with it: 141.42 - 100 = 41.42, set
    // to 20.71, gives the factor 0.5.
    const double current = m_center.distanceTo(vertex) - radius();
    if (!(current > 0.0))
        return Acad::eNotApplicable;
    scaleAbout(vertex, bisector / current);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbArc::setTangent(double tangent)
{
    assertWriteEnabled();
    if (m_blockType != kBlockTangentsAngle)
        return Acad::eNotApplicable;
    AcGePoint3d vertex;
    if (!centerBlockPoint(vertex))
        return Acad::eNotApplicable;
    if (!vdDbArcEditing::isPositive(tangent))
        return Acad::eInvalidInput;
    // Both tangents from the vertex are equally long, so the distance to m_start stands for
    // either.
    const double current = vertex.distanceTo(m_start);
    if (!(current > 0.0))
        return Acad::eNotApplicable;
    scaleAbout(vertex, tangent / current);
    return Acad::eOk;
}

// Moves one end while the other stands still. With no block the arc is passed anew through its
// former middle point, with a locked angle it is turned and scaled as a whole, and with a locked
// vertex the call is refused.
Acad::ErrorStatus VdDbArc::setEndOfArc(const AcGePoint3d& point, bool startSide)
{
    assertWriteEnabled();
    const AcGePoint3d other = startSide ? m_end : m_start;
    if (point.isEqualTo(other))
        return Acad::eInvalidInput;
    // Read before set() runs. The direction, the arrow and the order of the ends are put back
    // after it, whatever set() made of them.
    const AcGePoint3d middle = middlePoint();
    const int clockwise = m_clockwise;
    const int arrow = m_arrowVisibility;
    switch (m_blockType)
    {
    case kBlockNone:
    {
        const Acad::ErrorStatus es = startSide ? set(point, middle, other) : set(other, middle, point);
        if (es != Acad::eOk)
            return es;
        m_start = startSide ? point : other;
        m_end = startSide ? other : point;
        m_clockwise = clockwise;
        m_arrowVisibility = arrow;
        updateGreatePI();
        return Acad::eOk;
    }
    case kBlockTangentsAngle:
    {
        // Turned and scaled about the other end: the central angle stays.
        const AcGePoint3d moving = startSide ? m_start : m_end;
        const AcGeVector3d axis = m_normal.isZeroLength() ? AcGeVector3d::kZAxis : m_normal.normal();
        const double from = other.distanceTo(moving);
        if (!(from > 0.0))
            return Acad::eNotApplicable;
        const double factor = other.distanceTo(point) / from;
        const double angle = (moving - other).angleTo(point - other, axis);
        const AcGeMatrix3d move =
            AcGeMatrix3d::scaling(factor, other) * AcGeMatrix3d::rotation(angle, axis, other);
        // Only the centre needs the matrix, since the other end is its fixed point. With that end
        // at (0, 0) and the moving one going from (10, 0) to (0, 20), a centre at (5, 5) goes to
        // (-10, 10).
        m_center.transformBy(move);
        (startSide ? m_start : m_end) = point;
        return Acad::eOk;
    }
    default:
        return Acad::eNotApplicable;
    }
}

Acad::ErrorStatus VdDbArc::setStartPoint(const AcGePoint3d& point)
{
    return setEndOfArc(point, true);
}

Acad::ErrorStatus VdDbArc::setEndPoint(const AcGePoint3d& point)
{
    return setEndOfArc(point, false);
}

// The start point of a clockwise arc closes the counter-clockwise sweep, so its angle is the end
// angle. Raising the azimuth by 0.1 lowers that angle by 0.1; a refusal by the angle setter comes
// back as 0.
int VdDbArc::setStartAzimuth(double azimuth)
{
    assertWriteEnabled();
    const double change = azimuth - startAzimuth();
    // An azimuth turns clockwise, an angle counter-clockwise.
    if (m_clockwise != 0)
        return setEndAngle(endAngle() - change);
    return setStartAngle(startAngle() - change);
}

int VdDbArc::setEndAzimuth(double azimuth)
{
    assertWriteEnabled();
    const double change = azimuth - endAzimuth();
    if (m_clockwise != 0)
        return setStartAngle(startAngle() - change);
    return setEndAngle(endAngle() - change);
}
