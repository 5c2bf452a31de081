/*
 * Answers questions about a circular element from two point sets: radius and centre come from the
 * definition, while start, middle, end and bulge come from the actual set. Length and angles
 * combine the two, so they hold only while both sets lie on the same circle. The definition kind
 * decides which fields are read, and an unknown kind gets neutral answers from most getters and a
 * refusal from the point setters. The static getDbArc overloads stand apart from the record and
 * fill a host arc from plain points.
 */
#include "VdRsPolyEntityCurve.h"

#include "vdutGeometry.h"
#include "vdutView.h"

#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint2d.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace vdRsPolyEntityCurve
{
// The vector starts as +Z and a zero result falls back to the world Z axis, so callers can build a
// plane or circle from the answer without a check of their own.
AcGeVector3d ucsNormal()
{
    AcGePoint3d normal(0.0, 0.0, 1.0);
    vdutGetUcsNormal(normal);
    const AcGeVector3d n = normal.asVector();
    return n.isZeroLength() ? AcGeVector3d::kZAxis : n.normal();
}

// Angle of the point about the centre on the UCS plane through the origin.
double angleAbout(const AcGePoint3d& point, const AcGePoint3d& centre)
{
    return (point - centre).angleOnPlane(AcGePlane(AcGePoint3d::kOrigin, ucsNormal()));
}

// The bulge is the tangent of a quarter of the included angle: a quarter circle gives about 0.414,
// a half circle 1, negative when the points turn clockwise. The returned value is the one used;
// the output argument is only there for the call.
double bulgeOf(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end)
{
    double bulge = 0.0;
    return vdutGetBulgeFrom3Point(start, middle, end, bulge);
}

// Where the plan lines p + s u and q + t v meet (z 0); none for parallel lines.
std::optional<AcGePoint3d> meet(const AcGePoint3d& p, const AcGeVector3d& u, const AcGePoint3d& q,
                                const AcGeVector3d& v)
{
    // The cross product equals the two lengths times the sine of the angle between them. Scaling
    // the tolerance by the lengths makes the parallel test depend on the angle alone, and a zero
    // vector is caught before the division.
    const double cross = u.x * v.y - u.y * v.x;
    const double scale = std::hypot(u.x, u.y) * std::hypot(v.x, v.y);
    if (scale == 0.0 || std::fabs(cross) <= AcGeContext::gTol.equalVector() * scale)
        return std::nullopt;
    // Crossing p + s u = q + t v with v removes t and leaves s. With p (0,0), u (1,0), q (3,-2)
    // and v (0,1), cross is 1 and s is 3, so the lines meet at (3,0).
    const double s = ((q.x - p.x) * v.y - (q.y - p.y) * v.x) / cross;
    return AcGePoint3d(p.x + s * u.x, p.y + s * u.y, 0.0);
}

// The arc's angles ordered so that the counter-clockwise host arc passes the middle point.
void setAngles(AcDbArc& arc, const AcGePoint3d& centre, const AcGePoint3d& p1, const AcGePoint3d& middle,
               const AcGePoint3d& p3)
{
    const double a1 = angleAbout(p1, centre);
    const double a3 = angleAbout(p3, centre);
    // A host arc runs counter-clockwise, so a clockwise triple has to swap its ends to cover the
    // same side of the circle. A bulge within the tolerance of zero takes the swapped branch too.
    if (bulgeOf(p1, middle, p3) > AcGeContext::gTol.equalPoint())
    {
        arc.setStartAngle(a1);
        arc.setEndAngle(a3);
    }
    else
    {
        arc.setStartAngle(a3);
        arc.setEndAngle(a1);
    }
}
} // namespace vdRsPolyEntityCurve

VdRsPolyEntityCurve::VdRsPolyEntityCurve(AcDbObject* owner) : VdRsPolyEntity(owner) {}

VdRsPolyEntityCurve::~VdRsPolyEntityCurve() = default;

VdRsPolyEntityCurve* VdRsPolyEntityCurve::operator=(const VdRsPolyEntityCurve* source)
{
    if (source == nullptr || source == this)
        return this;
    // The base call comes first because it makes the read check on the source and the write check
    // on this record's present owner. Once the owner is replaced on the next line, that check
    // would go to the source's owner instead.
    VdRsPolyEntity::operator=(static_cast<const VdRsPolyEntity*>(source));
    setOwnerDbObject(source->ownerDbObject());
    m_curveConstraint = source->m_curveConstraint;
    m_isModified = source->m_isModified;
    m_addedToEnd = source->m_addedToEnd;
    m_definition = source->m_definition;
    m_actual = source->m_actual;
    m_isClockWise = source->m_isClockWise;
    m_isGreatPI = source->m_isGreatPI;
    return this;
}

// setCurveConstraint() stores any value, so the kind can lie outside the enum. The range test
// relies on the kinds being numbered without gaps from 0 to 8; a kind added at the end must move
// the upper bound.
bool VdRsPolyEntityCurve::knownKind() const
{
    return m_curveConstraint >= kCurveThreePoints && m_curveConstraint <= kCurveBetweenThroughPoint;
}

AcGePoint3d VdRsPolyEntityCurve::startPoint() const
{
    assertReadEnabled();
    return knownKind() ? m_actual.start : AcGePoint3d::kOrigin;
}

int VdRsPolyEntityCurve::setStartPoint(const AcGePoint3d& point)
{
    // A refusal comes before the write check, so it leaves the owner's undo alone. On success only
    // this one point moves: the middle and end stay, and bulge() and length() change with it.
    if (!knownKind())
        return 0;
    assertWriteEnabled(1, 1);
    m_actual.start = point;
    return 1;
}

AcGePoint3d VdRsPolyEntityCurve::endPoint() const
{
    assertReadEnabled();
    return knownKind() ? m_actual.end : AcGePoint3d::kOrigin;
}

int VdRsPolyEntityCurve::setEndPoint(const AcGePoint3d& point)
{
    if (!knownKind())
        return 0;
    assertWriteEnabled(1, 1);
    m_actual.end = point;
    return 1;
}

AcGePoint3d VdRsPolyEntityCurve::midPoint() const
{
    assertReadEnabled();
    return knownKind() ? m_actual.middle : AcGePoint3d::kOrigin;
}

AcGePoint3d VdRsPolyEntityCurve::passThroughPoint1() const
{
    assertReadEnabled();
    if (!knownKind())
        return AcGePoint3d::kOrigin;
    // A whole circle has no start of its own, so its point at angle zero stands in: centre (10,5)
    // with radius 3 gives (13,5).
    if (m_curveConstraint == kCurveCentreRadius || m_curveConstraint == kCurveCentrePoint)
        return m_definition.centre + AcGeVector3d::kXAxis * radius();
    return m_definition.start;
}

int VdRsPolyEntityCurve::setPassThroughPoint1(const AcGePoint3d& point)
{
    // The circle kinds refuse because their point 1 is computed from centre and radius; a stored
    // start would never be read back through the getter.
    if (!knownKind() || m_curveConstraint == kCurveCentreRadius || m_curveConstraint == kCurveCentrePoint)
        return 0;
    assertWriteEnabled(1, 1);
    m_definition.start = point;
    return 1;
}

AcGePoint3d VdRsPolyEntityCurve::passThroughPoint2() const
{
    assertReadEnabled();
    return knownKind() ? m_definition.middle : AcGePoint3d::kOrigin;
}

int VdRsPolyEntityCurve::setPassThroughPoint2(const AcGePoint3d& point)
{
    if (!knownKind() || m_curveConstraint == kCurveCentreRadius || m_curveConstraint == kCurveCentrePoint)
        return 0;
    assertWriteEnabled(1, 1);
    m_definition.middle = point;
    return 1;
}

AcGePoint3d VdRsPolyEntityCurve::passThroughPoint3() const
{
    assertReadEnabled();
    if (!knownKind())
        return AcGePoint3d::kOrigin;
    if (m_curveConstraint == kCurveCentreRadius || m_curveConstraint == kCurveCentrePoint)
        return m_definition.centre + AcGeVector3d::kXAxis * radius();
    return m_definition.end;
}

int VdRsPolyEntityCurve::setPassThroughPoint3(const AcGePoint3d& point)
{
    if (!knownKind() || m_curveConstraint == kCurveCentreRadius || m_curveConstraint == kCurveCentrePoint)
        return 0;
    assertWriteEnabled(1, 1);
    m_definition.end = point;
    return 1;
}

// Reads the definition only, so trimming by a neighbour does not change the radius. The switch has
// no default: an unknown kind drops out of it to the -1 at the end.
double VdRsPolyEntityCurve::radius() const
{
    assertReadEnabled();
    switch (m_curveConstraint)
    {
    case kCurveCentreRadius:
    case kCurveThroughPointRadius:
    case kCurveRadiusLength:
    case kCurveBetweenRadius:
        return m_definition.radius;
    case kCurveCentrePoint:
        // Measured in plan, ignoring z: centre (0,0) and radius point (3,4) give 5.
        return std::hypot(m_definition.radiusPoint.x - m_definition.centre.x,
                          m_definition.radiusPoint.y - m_definition.centre.y);
    case kCurveThreePoints:
    case kCurveThroughPoint:
    case kCurvePointDirection:
    case kCurveBetweenThroughPoint:
        return AcGeCircArc3d(m_definition.start, m_definition.middle, m_definition.end).radius();
    }
    return -1.0;
}

// Apart from the circle kinds, the centre is fitted through the definition points even where
// radius() returns a stored number. Whoever sets the definition must therefore keep its points and
// its radius in agreement.
AcGePoint3d VdRsPolyEntityCurve::center() const
{
    assertReadEnabled();
    if (m_curveConstraint == kCurveCentreRadius || m_curveConstraint == kCurveCentrePoint)
        return m_definition.centre;
    return AcGeCircArc3d(m_definition.start, m_definition.middle, m_definition.end).center();
}

// The point is taken from the actual set and the centre from the definition, so the angle follows
// a trimmed end around the unchanged circle.
double VdRsPolyEntityCurve::startAngle() const
{
    return vdRsPolyEntityCurve::angleAbout(startPoint(), center());
}

double VdRsPolyEntityCurve::endAngle() const
{
    return vdRsPolyEntityCurve::angleAbout(endPoint(), center());
}

double VdRsPolyEntityCurve::bulge() const
{
    assertReadEnabled();
    if (!knownKind())
        return 0.0;
    // Arc length over radius is the included angle, and a quarter of it goes into the tangent.
    // Radius 10 with length 15.708 gives an angle of 1.5708 and a bulge of about 0.414. A zero
    // radius answers 0 instead of dividing.
    if (m_curveConstraint == kCurveRadiusLength)
        return m_actual.radius != 0.0 ? std::tan(m_actual.arcParameter * 0.25 / m_actual.radius) : 0.0;
    return vdRsPolyEntityCurve::bulgeOf(m_actual.start, m_actual.middle, m_actual.end);
}

double VdRsPolyEntityCurve::length() const
{
    assertReadEnabled();
    // An uncut circle needs its own formula because a bulge cannot express a full turn: its
    // tangent would grow without limit. Any other arc is radius times included angle, so radius 10
    // with bulge 1 gives 10 times pi, about 31.4.
    if ((m_curveConstraint == kCurveCentreRadius || m_curveConstraint == kCurveCentrePoint) &&
        m_isModified == 0)
        return 2.0 * std::numbers::pi * radius();
    return radius() * std::fabs(4.0 * std::atan(bulge()));
}

double VdRsPolyEntityCurve::centerAngle() const
{
    return std::fabs(4.0 * std::atan(bulge()));
}

// Plan distance: a height difference between the ends does not count.
double VdRsPolyEntityCurve::chordLength() const
{
    const AcGePoint3d start = startPoint();
    const AcGePoint3d end = endPoint();
    return std::hypot(end.x - start.x, end.y - start.y);
}

VdRsPolyEntity::EntityType VdRsPolyEntityCurve::type() const
{
    return kCurveEntity;
}

int VdRsPolyEntityCurve::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const
{
    assertReadEnabled();
    if (m_curveConstraint == kCurveCentreRadius || m_curveConstraint == kCurveCentrePoint)
    {
        // The host circle runs counter-clockwise about the UCS normal, so its derivative matches
        // the direction of travel only for a counter-clockwise element and is negated below for a
        // clockwise one.
        const AcDbCircle circle(center(), vdRsPolyEntityCurve::ucsNormal(), radius());
        if (circle.getFirstDeriv(point, deriv) != Acad::eOk)
            return 0;
        if (m_isClockWise != 0)
            deriv.negate();
        return 1;
    }
    if (!knownKind())
        return 0;
    // A temporary two-vertex polyline stands for the arc. The bulge belongs to the segment that
    // leaves a vertex, so it goes on the first one. Direction follows from vertex order and bulge
    // sign, which is why the clockwise flag is not consulted here.
    AcDbPolyline polyline;
    polyline.addVertexAt(
        0, AcGePoint2d(m_definition.start.x, m_definition.start.y),
        vdRsPolyEntityCurve::bulgeOf(m_definition.start, m_definition.middle, m_definition.end));
    polyline.addVertexAt(1, AcGePoint2d(m_definition.end.x, m_definition.end.y));
    return polyline.getFirstDeriv(point, deriv) == Acad::eOk ? 1 : 0;
}

// The caller owns the new record. It keeps the same owner pointer, so edits to the copy still ask
// that object for write access until setOwnerDbObject() changes it.
VdRsPolyEntity* VdRsPolyEntityCurve::copy() const
{
    assertReadEnabled();
    return new VdRsPolyEntityCurve(*this);
}

VdRsPolyEntityCurve::CurveConstraitType VdRsPolyEntityCurve::curveConstraint() const
{
    assertReadEnabled();
    return m_curveConstraint;
}

// Changes only the kind and converts no geometry. Since radius(), center() and bulge() pick their
// fields by kind, the point sets must be set to suit the new one.
void VdRsPolyEntityCurve::setCurveConstraint(CurveConstraitType kind)
{
    assertWriteEnabled(1, 1);
    m_curveConstraint = kind;
}

int VdRsPolyEntityCurve::isModified() const
{
    assertReadEnabled();
    return m_isModified;
}

// For the circle kinds a nonzero value makes length() measure the remaining arc instead of the
// full circumference.
void VdRsPolyEntityCurve::setIsModified(int modified)
{
    assertWriteEnabled(1, 1);
    m_isModified = modified;
}

int VdRsPolyEntityCurve::addedToEnd() const
{
    assertReadEnabled();
    return m_addedToEnd;
}

void VdRsPolyEntityCurve::setAddedToEnd(int addedToEnd)
{
    assertWriteEnabled(1, 1);
    m_addedToEnd = addedToEnd;
}

// The reference points into this record and shows later changes, so copy it to keep old values. To
// edit, change a copy and hand it to setDefinition(), which makes the write check.
const VdRsPolyEntityCurve::CurveGeometry& VdRsPolyEntityCurve::definition() const
{
    assertReadEnabled();
    return m_definition;
}

void VdRsPolyEntityCurve::setDefinition(const CurveGeometry& geometry)
{
    assertWriteEnabled(1, 1);
    m_definition = geometry;
}

const VdRsPolyEntityCurve::CurveGeometry& VdRsPolyEntityCurve::actual() const
{
    assertReadEnabled();
    return m_actual;
}

// Replaces the whole set under one write check and leaves the definition alone, so a trimmed
// element can still be solved again from its original data.
void VdRsPolyEntityCurve::setActual(const CurveGeometry& geometry)
{
    assertWriteEnabled(1, 1);
    m_actual = geometry;
}

int VdRsPolyEntityCurve::isClockWise() const
{
    assertReadEnabled();
    return m_isClockWise;
}

int VdRsPolyEntityCurve::setIsClockWise(int clockWise)
{
    assertWriteEnabled(1, 1);
    m_isClockWise = clockWise;
    return 1;
}

int VdRsPolyEntityCurve::isGreatPI() const
{
    assertReadEnabled();
    return m_isGreatPI;
}

int VdRsPolyEntityCurve::setIsGreatePI(int great)
{
    assertWriteEnabled(1, 1);
    m_isGreatPI = great;
    return 1;
}

// Only centre, radius and the two angles are written; the arc keeps its other properties as the
// caller set them.
void VdRsPolyEntityCurve::getDbArc(AcDbArc& arc, const AcGePoint3d& p1, const AcGePoint3d& p2,
                                   const AcGePoint3d& p3)
{
    const AcGeCircArc3d circle(p1, p2, p3);
    arc.setCenter(circle.center());
    arc.setRadius(circle.radius());
    vdRsPolyEntityCurve::setAngles(arc, circle.center(), p1, p2, p3);
}

void VdRsPolyEntityCurve::getDbArc(AcDbArc& arc, const AcGePoint3d& p1, const AcGePoint3d& p2,
                                   const AcGeVector3d& t, int atStart)
{
    using vdRsPolyEntityCurve::meet;
    const AcGeVector3d chord(p2.x - p1.x, p2.y - p1.y, 0.0);
    const AcGePoint3d chordMiddle((p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0, 0.0);
    // Either perpendicular will do, since meet() treats its directions as endless lines.
    const AcGeVector3d bisector = chord.perpVector();
    const AcGePoint3d q = atStart != 0 ? p1 : p2;
    const AcGePoint3d planQ(q.x, q.y, 0.0);
    const AcGeVector3d planT(t.x, t.y, 0.0);
    // The centre is equally far from both ends and square to the tangent at q, so it lies where
    // the chord's bisector crosses the tangent's perpendicular. The tangent line itself crosses
    // the bisector where the tangents at both ends meet.
    const std::optional<AcGePoint3d> centre = meet(planQ, planT.perpVector(), chordMiddle, bisector);
    const std::optional<AcGePoint3d> tangentsMeet = meet(planQ, planT, chordMiddle, bisector);
    if (!centre || !tangentsMeet)
        return;
    const double radius = std::hypot(p1.x - centre->x, p1.y - centre->y);
    const AcGeVector3d u = (*tangentsMeet - *centre).normal();
    // The arc's middle is on the bisector, one radius from the centre. If t points toward the
    // meeting tangents the short arc is meant, otherwise the long one. From (0,0) to (2,0) with t
    // (1,1) at the start, the centre is (1,-1), the radius 1.414 and the middle (1,0.414); with t
    // (-1,-1) the middle is (1,-2.414).
    const AcGePoint3d middle =
        (*tangentsMeet - planQ).isCodirectionalTo(planT) ? *centre + u * radius : *centre - u * radius;
    arc.setCenter(*centre);
    arc.setRadius(radius);
    vdRsPolyEntityCurve::setAngles(arc, *centre, p1, middle, p2);
}
