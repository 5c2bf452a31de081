/*
 * Models the circular arc of a plan by its centre, two end points and sense of travel; radius,
 * angles, length and the other measures are derived from these on each request. Queries rebuild a
 * working arc through curve(), and edits that compute on such an arc store it back through
 * takeArc(). Most dimension setters turn their value into a radius and hand it to setRadius(),
 * which refits the arc between its tangent lines. Queries with fullLength 1 may add half or all of
 * a neighbouring spiral, as startShare() and endShare() decide. Filing covers the stored geometry
 * and the flags.
 */
#include "VdRsEntityCurve.h"

#include "VdRsAlignmentPlan.h"
#include "VdRsEntitySpiral.h"
#include "vdgeFunctions.h"

#include "VdDbArc.h"
#include "VdGeFillet.h"
#include "VdUtMathematics.h"

#include "db/AcDbArc.h"
#include "db/AcDbDwgFiler.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeInterval.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeMatrix2d.h"
#include "ge/AcGePoint3d.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>

namespace
{
// Marks a coordinate or station that has no value. Callers compare results against it, so it must
// stay far outside real plan coordinates.
constexpr double kCurveUndefined = -1e20;
constexpr double kCurvePi = 3.14159265358979323846;
constexpr double kCurveTwoPi = 2.0 * kCurvePi;

const AcGePoint2d kCurveUndefinedPoint(kCurveUndefined, kCurveUndefined);
const AcGeVector2d kCurveUndefinedVector(kCurveUndefined, kCurveUndefined);

// The angle of the vector from the X axis in [0, 2 pi); a value within the point tolerance of
// 2 pi reads as 0.
double curveDirectionAngle(const AcGeVector2d& v)
{
    const double a = v.angle();
    // An eastward vector whose y is rounded slightly below zero comes out just under 2 pi. Without
    // this step two practically equal directions would differ by a full turn.
    return std::fabs(a - kCurveTwoPi) <= AcGeContext::gTol.equalPoint() ? 0.0 : a;
}

AcGeVector2d curveUnitAt(double angle)
{
    return AcGeVector2d(std::cos(angle), std::sin(angle));
}

// A usable radius for the setters: finite and not zero.
bool curveRadiusUsable(double r)
{
    return std::isfinite(r) && r != 0.0;
}
} // namespace

VdRsEntityCurve::VdRsEntityCurve(AcDbObject* owner) : VdRsEntity(owner) {}

// Every field is listed by hand, so a field added to the class has to be added here as well, or
// clones and split pieces would lose it.
VdRsEntityCurve::VdRsEntityCurve(const VdRsEntityCurve& source)
    : VdRsEntity(source), m_center(source.m_center), m_startPoint(source.m_startPoint),
      m_endPoint(source.m_endPoint), m_clockwise(source.m_clockwise), m_addToPrevPI(source.m_addToPrevPI),
      m_blockLength(source.m_blockLength), m_blockRadius(source.m_blockRadius), m_blockAngle(source.m_blockAngle)
{
}

VdRsEntityCurve::VdRsEntityCurve(const AcDbArc* arc) : VdRsEntity(nullptr)
{
    if (arc == nullptr)
        return;
    const AcGePoint3d c = arc->center();
    // An AcDbArc stores counter-clockwise angles, so the sense taken here needs no correction.
    takeArc(AcGeCircArc2d(AcGePoint2d(c.x, c.y), arc->radius(), arc->startAngle(), arc->endAngle()));
}

VdRsEntityCurve::VdRsEntityCurve(const VdDbArc* arc) : VdRsEntity(nullptr)
{
    if (arc == nullptr)
        return;
    const AcGePoint3d c = arc->center();
    takeArc(AcGeCircArc2d(AcGePoint2d(c.x, c.y), arc->radius(), arc->startAngle(), arc->endAngle()));
    // The angles describe the counter-clockwise sweep; a clockwise arc runs the other way.
    if (arc->isClockWise())
        flip();
}

VdRsEntityCurve::VdRsEntityCurve(const AcGeCircArc2d& arc) : VdRsEntity(nullptr)
{
    takeArc(arc);
}

VdRsEntityCurve::VdRsEntityCurve(const AcGeCircArc3d& arc) : VdRsEntity(nullptr)
{
    const AcGePoint3d c = arc.center(), s = arc.startPoint(), e = arc.endPoint();
    m_center.set(c.x, c.y);
    m_startPoint.set(s.x, s.y);
    m_endPoint.set(e.x, e.y);
    // The arc is projected on the XY plane. Seen from above, an arc whose normal points down runs
    // clockwise.
    m_clockwise = arc.normal().z < 0.0 ? 1 : 0;
}

VdRsEntityCurve::VdRsEntityCurve(const AcGePoint2d& centre, double radius, double startAngle, double endAngle,
                                 int complement)
    : VdRsEntity(nullptr)
{
    AcGeCircArc2d arc(centre, radius, startAngle, endAngle);
    // With the complement the curve covers the rest of the circle: angles 0 to pi/2 then stand for
    // the remaining three quarters.
    if (complement)
        arc.setToComplement();
    takeArc(arc);
}

VdRsEntityCurve::VdRsEntityCurve(const AcGePoint2d& start, const AcGePoint2d& onArc, const AcGePoint2d& end)
    : VdRsEntity(nullptr)
{
    takeArc(AcGeCircArc2d(start, onArc, end));
}

// Takes the points as given. The radius is later measured from the centre to the start alone, so
// the end should lie on the same circle.
VdRsEntityCurve::VdRsEntityCurve(const AcGePoint2d& start, const AcGePoint2d& centre, const AcGePoint2d& end,
                                 int clockwise)
    : VdRsEntity(nullptr), m_center(centre), m_startPoint(start), m_endPoint(end), m_clockwise(clockwise)
{
}

VdRsEntityCurve::~VdRsEntityCurve() = default;

VdRsEntityCurve& VdRsEntityCurve::operator=(const VdRsEntityCurve& source) = default;

// Stores the arc without asking for write access, which lets constructors use it; an editing
// method calls assertWriteEnabled first. The radius is not kept, since the centre and start point
// give it back, and the flags stay as they are.
void VdRsEntityCurve::takeArc(const AcGeCircArc2d& arc)
{
    m_center = arc.center();
    m_startPoint = arc.startPoint();
    m_endPoint = arc.endPoint();
    m_clockwise = arc.isClockWise() ? 1 : 0;
}

void VdRsEntityCurve::set(const AcGeCircArc2d& arc)
{
    // Must come before the first change, because undo recording needs the state as it was.
    assertWriteEnabled(1, 1);
    takeArc(arc);
}

void VdRsEntityCurve::set(const AcGeCircArc3d& arc)
{
    assertWriteEnabled(1, 1);
    const AcGePoint3d c = arc.center(), s = arc.startPoint(), e = arc.endPoint();
    m_center.set(c.x, c.y);
    m_startPoint.set(s.x, s.y);
    m_endPoint.set(e.x, e.y);
    m_clockwise = arc.normal().z < 0.0 ? 1 : 0;
}

void VdRsEntityCurve::set(const AcGePoint2d& centre, double radius, double startAngle, double endAngle,
                          int complement)
{
    // A zero, infinite or NaN radius leaves the curve unchanged. A negative one counts by its size
    // only; the sense comes from the angles and the complement.
    if (!curveRadiusUsable(radius))
        return;
    AcGeCircArc2d arc(centre, std::fabs(radius), startAngle, endAngle);
    if (complement)
        arc.setToComplement();
    set(arc);
}

void VdRsEntityCurve::set(const AcGePoint2d& start, const AcGePoint2d& onArc, const AcGePoint2d& end)
{
    set(AcGeCircArc2d(start, onArc, end));
}

void VdRsEntityCurve::set(const AcGePoint2d& start, const AcGePoint2d& centre, const AcGePoint2d& end,
                          int clockwise)
{
    assertWriteEnabled(1, 1);
    m_center = centre;
    m_startPoint = start;
    m_endPoint = end;
    m_clockwise = clockwise;
}

// Takes the geometry of a VdDbArc or an AcDbArc and returns 1. Null or any other entity returns 0
// and changes nothing. The flags keep their values in either case.
int VdRsEntityCurve::set(const AcDbEntity* entity)
{
    if (entity == nullptr)
        return 0;
    if (entity->isKindOf(VdDbArc::desc()))
    {
        const VdDbArc* arc = static_cast<const VdDbArc*>(entity);
        const AcGePoint3d c = arc->center(), s = arc->startPoint(), e = arc->endPoint();
        set(AcGePoint2d(s.x, s.y), AcGePoint2d(c.x, c.y), AcGePoint2d(e.x, e.y), arc->isClockWise() ? 1 : 0);
        return 1;
    }
    if (entity->isKindOf(AcDbArc::desc()))
    {
        const AcDbArc* arc = static_cast<const AcDbArc*>(entity);
        const AcGePoint3d c = arc->center();
        // The end points are obtained from the angles through a temporary arc, and the curve is
        // stored as counter-clockwise, the way an AcDbArc is described.
        const AcGeCircArc2d ccw(AcGePoint2d(c.x, c.y), arc->radius(), arc->startAngle(), arc->endAngle());
        set(ccw.startPoint(), ccw.center(), ccw.endPoint(), 0);
        return 1;
    }
    return 0;
}

// ---- Working arc and derived quantities ----

AcGeCircArc2d VdRsEntityCurve::curve() const
{
    assertReadEnabled();
    // Only the start point sets the radius; the end point contributes just its angle. If the end
    // is slightly off the circle, the working arc ends on the circle at that angle, and storing
    // the arc back moves the end there.
    const double r = m_center.distanceTo(m_startPoint);
    const double a0 = (m_startPoint - m_center).angle();
    const double a1 = (m_endPoint - m_center).angle();
    AcGeCircArc2d arc(m_center, r, a0, a1);
    // The two angles describe the counter-clockwise way from start to end. A clockwise curve
    // between the same points covers the other part of the circle.
    if (m_clockwise)
        arc.setToComplement();
    return arc;
}

AcGePoint2d VdRsEntityCurve::centerPoint() const
{
    assertReadEnabled();
    return m_center;
}

void VdRsEntityCurve::setCenterPoint(const AcGePoint2d& centre)
{
    assertWriteEnabled(1, 1);
    m_center = centre;
}

int VdRsEntityCurve::isClockWise() const
{
    assertReadEnabled();
    return m_clockwise;
}

// The sign carries the sense: positive for a clockwise curve, negative for a counter-clockwise
// one. degree(), tangent(), chord() and bisectrix() are built on this signed value, while length()
// and angle() are not signed.
double VdRsEntityCurve::radius() const
{
    const AcGeCircArc2d arc = curve();
    return arc.isClockWise() ? arc.radius() : -arc.radius();
}

double VdRsEntityCurve::startAngle() const
{
    return curve().startAng();
}

double VdRsEntityCurve::endAngle() const
{
    return curve().endAng();
}

// The full sweep, from length over radius, so it can exceed pi: a three-quarter circle gives 3 pi
// / 2. A curve of zero radius answers 0 instead of dividing by it.
double VdRsEntityCurve::angle() const
{
    const double r = radius();
    return r == 0.0 ? 0.0 : std::fabs(length(0) / r);
}

// Tangent of a quarter of the sweep, negative for clockwise, which is the opposite sign to
// radius(). A counter-clockwise quarter circle gives tan(pi / 8), about 0.414.
double VdRsEntityCurve::bulge() const
{
    const AcGeCircArc2d arc = curve();
    const double b = std::fabs(std::tan((arc.endAng() - arc.startAng()) / 4.0));
    return arc.isClockWise() ? -b : b;
}

// Curvature, 1 / radius, with the sign of the radius: a clockwise curve of radius 100 gives 0.01.
// Zero radius gives 0.
double VdRsEntityCurve::degree() const
{
    const double r = radius();
    return r == 0.0 ? 0.0 : 1.0 / r;
}

double VdRsEntityCurve::degree(double) const
{
    return degree();
}

double VdRsEntityCurve::startDegree() const
{
    return degree();
}

double VdRsEntityCurve::endDegree() const
{
    return degree();
}

// Distance from a tangent point to the point of intersection, signed like the radius. For radius
// 100 and a quarter circle it is 100 * tan(pi / 4) = 100.
double VdRsEntityCurve::tangent() const
{
    return radius() * std::tan(angle() / 2.0);
}

double VdRsEntityCurve::chord() const
{
    return 2.0 * radius() * std::sin(angle() / 2.0);
}

// The two tangent lengths together less the arc length, without sign. For radius 100 and a quarter
// circle: 200 - 157.08 = 42.92. setMiddleOrdinate() inverts exactly this formula, so the two have
// to change together.
double VdRsEntityCurve::middleOrdinate() const
{
    return std::fabs(2.0 * tangent()) - std::fabs(length(0));
}

// Distance from the point of intersection to the arc along the bisector, signed like the radius.
// Radius 100 and a quarter circle give 100 * (1.4142 - 1) = 41.42.
double VdRsEntityCurve::bisectrix() const
{
    return radius() * (1.0 / std::cos(angle() / 2.0) - 1.0);
}

AcGePoint2d VdRsEntityCurve::intersection(int fullLength) const
{
    const AcGeLine2d first(startPoint(0), curveUnitAt(startDirection(fullLength)));
    const AcGeLine2d second(endPoint(0), curveUnitAt(endDirection(fullLength)));
    AcGePoint2d pi;
    // Parallel tangents (a half circle, a curve of no angle) have no point of intersection.
    if (!first.intersectWith(second, pi))
        return kCurveUndefinedPoint;
    return pi;
}

// The unsigned angle between the end directions, at most pi. It differs from angle() on long arcs:
// a three-quarter circle gives pi / 2 here and 3 pi / 2 there.
double VdRsEntityCurve::angleChange(int fullLength) const
{
    return curveUnitAt(startDirection(fullLength)).angleTo(curveUnitAt(endDirection(fullLength)));
}

// ---- Full-length convention ----

int VdRsEntityCurve::startShare() const
{
    // The result says how much of the previous spiral counts as part of this curve: 0 none, 1
    // half, 2 all of it. Without a plan, without the plan's full-length setting or without a
    // spiral before the curve it is 0.
    const VdRsEntity* p = prevEntity();
    if (plan() == nullptr || p == nullptr || !plan()->useFullLength() || p->type() != VdSt::kSpiral)
        return 0;
    const VdRsEntity* beyond = p->prevEntity();
    if (!plan()->useFullLengthExcludeLast())
        return 1;
    // With the exclude-last setting the entity beyond the spiral decides: nothing there gives 0, a
    // tangent gives the whole spiral to this curve, and any other entity leaves it half.
    if (beyond == nullptr)
        return 0;
    return beyond->type() == VdSt::kTangent ? 2 : 1;
}

int VdRsEntityCurve::endShare() const
{
    // Mirrors startShare() towards the next entity. The two must follow the same rules, or a
    // spiral between two curves could be counted twice or not fully.
    const VdRsEntity* n = nextEntity();
    if (plan() == nullptr || n == nullptr || !plan()->useFullLength() || n->type() != VdSt::kSpiral)
        return 0;
    const VdRsEntity* beyond = n->nextEntity();
    if (!plan()->useFullLengthExcludeLast())
        return 1;
    if (beyond == nullptr)
        return 0;
    return beyond->type() == VdSt::kTangent ? 2 : 1;
}

AcGePoint2d VdRsEntityCurve::startPoint(int fullLength) const
{
    assertReadEnabled();
    if (fullLength == 1)
    {
        const int share = startShare();
        // Half a share ends at the middle of the spiral, a whole share at its far end, which is
        // parameter 0 before the curve and 1 after it. The spiral is certain to exist here because
        // a nonzero share requires one.
        if (share != 0)
            return prevEntity()->asSpiral()->spiral().evalPoint(share == 1 ? 0.5 : 0.0);
    }
    return m_startPoint;
}

AcGePoint2d VdRsEntityCurve::endPoint(int fullLength) const
{
    assertReadEnabled();
    if (fullLength == 1)
    {
        const int share = endShare();
        if (share != 0)
            return nextEntity()->asSpiral()->spiral().evalPoint(share == 1 ? 0.5 : 1.0);
    }
    return m_endPoint;
}

double VdRsEntityCurve::startEasting(int fullLength) const
{
    return startPoint(fullLength).x;
}

double VdRsEntityCurve::startNorthing(int fullLength) const
{
    return startPoint(fullLength).y;
}

double VdRsEntityCurve::endEasting(int fullLength) const
{
    return endPoint(fullLength).x;
}

double VdRsEntityCurve::endNorthing(int fullLength) const
{
    return endPoint(fullLength).y;
}

// The plan's station of the start point, so it counts along the whole alignment; -1e20 without a
// plan. The curve's own stationOffset() measures from the start of this curve instead.
double VdRsEntityCurve::startStation(int fullLength) const
{
    assertReadEnabled();
    if (plan() == nullptr)
        return kCurveUndefined;
    return plan()->stationOffset(startPoint(fullLength)).x;
}

double VdRsEntityCurve::endStation(int fullLength) const
{
    assertReadEnabled();
    if (plan() == nullptr)
        return kCurveUndefined;
    return plan()->stationOffset(endPoint(fullLength)).x;
}

double VdRsEntityCurve::startOffset(int) const
{
    assertReadEnabled();
    return 0.0;
}

double VdRsEntityCurve::endOffset(int) const
{
    assertReadEnabled();
    return 0.0;
}

double VdRsEntityCurve::storedDirection(bool atStart) const
{
    const AcGeCircArc2d arc = curve();
    AcGeVector2dArray derivs;
    // The first derivative at an end points along the travel, so it follows the sense of the
    // working arc without a separate case for clockwise curves.
    arc.evalPoint(atStart ? arc.startAng() : arc.endAng(), 1, derivs);
    if (derivs.length() < 1)
        return 0.0;
    return curveDirectionAngle(derivs[0]);
}

double VdRsEntityCurve::startDirection(int fullLength) const
{
    assertReadEnabled();
    if (fullLength == 1)
    {
        const int share = startShare();
        const VdRsEntity* p = prevEntity();
        // Must match the point chosen by startPoint(): the spiral's middle for half a share, its
        // outer end for a whole one.
        if (share == 1)
            return curveDirectionAngle(p->direction(p->length(0) / 2.0));
        if (share == 2)
            return p->startDirection(0);
    }
    return storedDirection(true);
}

double VdRsEntityCurve::endDirection(int fullLength) const
{
    assertReadEnabled();
    if (fullLength == 1)
    {
        const int share = endShare();
        const VdRsEntity* n = nextEntity();
        if (share == 1)
            return curveDirectionAngle(n->direction(n->length(0) / 2.0));
        if (share == 2)
            return n->endDirection(0);
    }
    return storedDirection(false);
}

double VdRsEntityCurve::startAzimuth(int fullLength) const
{
    return vdgeDirectionToAzimuth(startDirection(fullLength), false, kCurvePi / 2.0, true);
}

double VdRsEntityCurve::endAzimuth(int fullLength) const
{
    return vdgeDirectionToAzimuth(endDirection(fullLength), false, kCurvePi / 2.0, true);
}

// Arc length, plus the shares of the neighbouring spirals for fullLength 1. An arc of 100 with
// half of a 40 spiral before it and all of a 30 spiral after it gives 100 + 20 + 30 = 150.
double VdRsEntityCurve::length(int fullLength) const
{
    const AcGeCircArc2d arc = curve();
    AcGeInterval range;
    arc.getInterval(range);
    double result = arc.length(range.lowerBound(), range.upperBound(), AcGeContext::gTol.equalPoint());
    if (fullLength == 1)
    {
        const int atStart = startShare();
        if (atStart != 0)
            result += prevEntity()->length(0) * (atStart == 1 ? 0.5 : 1.0);
        const int atEnd = endShare();
        if (atEnd != 0)
            result += nextEntity()->length(0) * (atEnd == 1 ? 0.5 : 1.0);
    }
    return result;
}

VdSt::EntityType VdRsEntityCurve::type() const
{
    return VdSt::kCurve;
}

// ---- Editing ----

void VdRsEntityCurve::move(const AcGeVector2d& offset)
{
    assertWriteEnabled(1, 1);
    m_center += offset;
    m_startPoint += offset;
    m_endPoint += offset;
}

void VdRsEntityCurve::rotateBy(double angle, const AcGePoint2d& base)
{
    // The working arc is built and turned before anything is stored; the new centre, ends and
    // sense are then taken from it together.
    AcGeCircArc2d arc = curve();
    arc.transformBy(AcGeMatrix2d::rotation(angle, base));
    assertWriteEnabled(1, 1);
    takeArc(arc);
}

// Exchanges the ends and the sense together, so the same points are travelled backwards:
// counter-clockwise from 0 to pi/2 becomes clockwise from pi/2 to 0. Changing only one of the two
// would select the other part of the circle.
void VdRsEntityCurve::flip()
{
    assertWriteEnabled(1, 1);
    const AcGePoint2d start = m_startPoint;
    m_startPoint = m_endPoint;
    m_endPoint = start;
    m_clockwise = m_clockwise ? 0 : 1;
}

VdRsEntity* VdRsEntityCurve::clone() const
{
    assertReadEnabled();
    return new VdRsEntityCurve(*this);
}

AcDbEntity* VdRsEntityCurve::acadEntity() const
{
    assertReadEnabled();
    // Builds a new entity at elevation 0 that the caller has to take over.
    return new VdDbArc(AcGePoint3d(m_startPoint.x, m_startPoint.y, 0.0), AcGePoint3d(m_center.x, m_center.y, 0.0),
                       AcGePoint3d(m_endPoint.x, m_endPoint.y, 0.0), m_clockwise);
}

// ---- Stations and offsets ----

bool VdRsEntityCurve::pointAndDirection(double s, AcGePoint2d& point, AcGeVector2d& dir) const
{
    // Does not check s against the length; the callers do that first. The point is set even when
    // false is returned, and only the direction is then missing.
    const AcGeCircArc2d arc = curve();
    AcGeInterval range;
    arc.getInterval(range);
    const double param = arc.paramAtLength(range.lowerBound(), s);
    AcGeVector2dArray derivs;
    point = arc.evalPoint(param, 1, derivs);
    if (derivs.length() < 1 || derivs[0].length() == 0.0)
        return false;
    dir = derivs[0] / derivs[0].length();
    return true;
}

AcGePoint2d VdRsEntityCurve::stationOffset(const AcGePoint2d& point) const
{
    const AcGeCircArc2d arc = curve();
    // Coinciding ends give no result, so a full circle answers the undefined point too.
    if (arc.startPoint().isEqualTo(arc.endPoint()))
        return kCurveUndefinedPoint;
    AcGePoint2d foot;
    double offset = 0.0;
    if (VdUtMathematics::getNormalPoint(arc, point, foot, offset) != 1)
        return kCurveUndefinedPoint;
    AcGeInterval range;
    arc.getInterval(range);
    // The foot is first brought onto the arc, so that the parameter read for it belongs to the
    // curve. The answer holds the distance from the curve's start in x and the offset in y.
    const double param = arc.paramOf(arc.closestPointTo(foot));
    return AcGePoint2d(arc.length(range.lowerBound(), param, AcGeContext::gTol.equalPoint()), offset);
}

AcGePoint2d VdRsEntityCurve::pointLocation(double station, double offset) const
{
    // The sign of the station is dropped, so -10 reads like 10. A station beyond the curve's own
    // length gives the undefined point.
    const double s = std::fabs(station);
    if (s > length(0))
        return kCurveUndefinedPoint;
    AcGePoint2d p;
    AcGeVector2d dir;
    const bool hasDirection = pointAndDirection(s, p, dir);
    if (offset == 0.0)
        return p;
    if (!hasDirection)
        return kCurveUndefinedPoint;
    // The direction turned a quarter turn clockwise points to the right of travel.
    return p + AcGeVector2d(dir.y, -dir.x) * offset;
}

// Unit vector of travel at a distance from the start, under the same station rules as
// pointLocation(). The undefined vector stands for a station past the end or a missing derivative.
AcGeVector2d VdRsEntityCurve::direction(double station) const
{
    const double s = std::fabs(station);
    if (s > length(0))
        return kCurveUndefinedVector;
    AcGePoint2d p;
    AcGeVector2d dir;
    if (!pointAndDirection(s, p, dir))
        return kCurveUndefinedVector;
    return dir;
}

// ---- Intersections and sampling ----

int VdRsEntityCurve::intersectWith(const AcGeLine2d& line, AcGePoint2dArray& points) const
{
    int count = 0;
    AcGePoint2d p1, p2;
    // Returns 1 only if at least one point was found. Points are appended, so whatever the array
    // already held stays in front.
    if (!curve().intersectWith(line, count, p1, p2, AcGeContext::gTol) || count == 0)
        return 0;
    points.append(p1);
    if (count > 1)
        points.append(p2);
    return 1;
}

int VdRsEntityCurve::getSamplePoints(AcGePoint2dArray& points, VdSt::FixingType mode, double step, int count,
                                     int) const
{
    const AcGeCircArc2d arc = curve();
    AcGePoint2dArray samples;
    if (mode == VdSt::kFixingEndPoints)
    {
        points.append(startPoint(0));
        points.append(endPoint(0));
    }
    else if (mode == VdSt::kFixingCount)
    {
        // A count of 0 or 1 cannot describe a curve, so it falls through to the two ends below.
        if (count > 1)
            arc.getSamplePoints(count, samples);
    }
    else if (mode == VdSt::kFixingStep)
    {
        // A step that is not positive, or one that asks for more points than an int holds,
        // gives no evenly spaced points: the ends are taken below.
        const double n = step > 0.0 ? std::trunc(length(0) / step) : 0.0;
        if (n > 1.0 && n < 2147483647.0)
            arc.getSamplePoints(static_cast<int>(n), samples);
    }
    points.append(samples);
    // This tests the caller's array, not just the new samples, so the ends are added only if the
    // array also came in empty.
    if (points.isEmpty())
    {
        points.append(startPoint(0));
        points.append(endPoint(0));
    }
    return 1;
}

// ---- Splitting ----

int VdRsEntityCurve::getObjectSplitCurve(const AcGePoint2d& from, const AcGePoint2d& to, VdRsEntity*& piece) const
{
    // The piece keeps centre, sense and flags and gets the two points as its ends, without
    // projecting them onto the arc. Both should therefore lie on the curve. The caller takes over
    // the new object.
    VdRsEntityCurve* copy = new VdRsEntityCurve(*this);
    copy->set(from, m_center, to, m_clockwise);
    piece = copy;
    return 1;
}

int VdRsEntityCurve::getObjectSplitCurves(const AcGePoint2d& at, VdRsEntity*& first, VdRsEntity*& second) const
{
    first = nullptr;
    second = nullptr;
    if (createSplitCurveIfItOne(at, first, second))
        return 1;
    const AcGeCircArc2d arc = curve();
    AcGeCurve2d* piece1 = nullptr;
    AcGeCurve2d* piece2 = nullptr;
    // The geometry library allocates the pieces, which are deleted once copied. A piece that was
    // not produced leaves its output null, so callers must test both.
    arc.getSplitCurves(arc.paramOf(at), piece1, piece2);
    if (piece1 != nullptr)
    {
        VdRsEntityCurve* copy = new VdRsEntityCurve(*this);
        copy->set(*static_cast<AcGeCircArc2d*>(piece1));
        first = copy;
        delete piece1;
    }
    if (piece2 != nullptr)
    {
        VdRsEntityCurve* copy = new VdRsEntityCurve(*this);
        copy->set(*static_cast<AcGeCircArc2d*>(piece2));
        second = copy;
        delete piece2;
    }
    return 1;
}

void VdRsEntityCurve::split(VdRsEntityCurve& first, VdRsEntityCurve& second) const
{
    const AcGeCircArc2d arc = curve();
    // The mean of the end parameters halves the sweep. Both halves share this one middle point and
    // so join without a gap; their flags are not touched.
    const double param = (arc.paramOf(arc.startPoint()) + arc.paramOf(arc.endPoint())) / 2.0;
    const AcGePoint2d middle = arc.evalPoint(param);
    const int clockwise = arc.isClockWise() ? 1 : 0;
    first.set(m_startPoint, m_center, middle, clockwise);
    second.set(middle, m_center, m_endPoint, clockwise);
}

// ---- Setters that keep the tangent lines ----

void VdRsEntityCurve::setStartPoint(const AcGePoint2d& point)
{
    assertWriteEnabled(1, 1);
    // Worked out from the stored ends before they change, since this point and the two tangent
    // points describe the lines to keep.
    const AcGePoint2d pi = intersection(0);
    if (pi.isEqualTo(kCurveUndefinedPoint))
        return;
    const AcGePoint2d t0 = m_startPoint, t1 = m_endPoint;
    // Two equal points define no line, so the projection below would have no direction.
    if (t0.isEqualTo(pi))
        return;
    // The given point need not lie on the tangent; its nearest point on the start tangent line is
    // used. If the fillet does not return 1, the curve stays as it was.
    const AcGePoint2d foot = AcGeLine2d(t0, pi).closestPointTo(point);
    AcGeCircArc2d arc;
    if (VdGeFillet::math_fillet_TT_arc_point_start(t0, pi, t1, foot, arc) == 1)
        takeArc(arc);
}

void VdRsEntityCurve::setEndPoint(const AcGePoint2d& point)
{
    assertWriteEnabled(1, 1);
    const AcGePoint2d pi = intersection(0);
    if (pi.isEqualTo(kCurveUndefinedPoint))
        return;
    const AcGePoint2d t0 = m_startPoint, t1 = m_endPoint;
    if (t1.isEqualTo(pi))
        return;
    // As in setStartPoint(), but projected onto the line of the end tangent.
    const AcGePoint2d foot = AcGeLine2d(t1, pi).closestPointTo(point);
    AcGeCircArc2d arc;
    if (VdGeFillet::math_fillet_TT_arc_point_end(t0, pi, t1, foot, arc) == 1)
        takeArc(arc);
}

// Moves the start point to the given distance from the point of intersection, back along the start
// tangent, and lets setStartPoint() refit the arc. The sign of the value is ignored.
void VdRsEntityCurve::setTangent(double tangent)
{
    const AcGePoint2d pi = intersection(0);
    if (pi.isEqualTo(kCurveUndefinedPoint))
        return;
    const AcGeVector2d back = startPoint(0) - pi;
    if (back.length() == 0.0)
        return;
    setStartPoint(pi + back / back.length() * std::fabs(tangent));
}

void VdRsEntityCurve::setRadius(double r, int keepCentre, int applySign)
{
    assertWriteEnabled(1, 1);
    if (!curveRadiusUsable(r))
        return;
    // Keeping the centre also keeps the angles, and both ends move along their radii. Otherwise
    // the arc is fitted anew between the same tangent lines, which moves the centre.
    if (keepCentre)
    {
        AcGeCircArc2d arc = curve();
        arc.setRadius(std::fabs(r));
        takeArc(arc);
    }
    else if (angle() != kCurvePi)
    {
        const AcGePoint2d pi = intersection(0);
        if (pi.isEqualTo(kCurveUndefinedPoint))
            return;
        const AcGeVector2d u = m_startPoint - pi;
        const AcGeVector2d w = m_endPoint - pi;
        if (u.length() == 0.0 || w.length() == 0.0)
            return;
        // Points on the two tangent lines beyond the tangent points, far enough out for the new
        // arc's tangent points to lie between them and the point of intersection.
        const double e = 2.0 * std::fabs(r) * std::sin(u.angleTo(w) / 2.0);
        const AcGePoint2d a = m_startPoint + u / u.length() * e;
        const AcGePoint2d b = m_endPoint + w / w.length() * e;
        AcGeCircArc2d arc;
        if (VdGeFillet::math_fillet_TT_arc_radius(a, pi, b, std::fabs(r), arc) == 1)
            takeArc(arc);
    }
    // A positive radius means clockwise, as in radius(). Matching the sign goes through flip(), so
    // it reverses the direction of travel and exchanges start and end. The early returns above
    // skip this step.
    if (applySign && (r >= 0.0) != (radius() >= 0.0))
        flip();
}

void VdRsEntityCurve::setLength(double length)
{
    // The angle is kept and the radius follows: length 157.08 on a quarter circle gives radius
    // 100. A curve without an angle has no such radius and is left alone.
    const double d = angle();
    if (d == 0.0)
        return;
    setRadius(length / d, 0, 1);
}

void VdRsEntityCurve::setDegree(double degree)
{
    // Zero curvature would be a straight line with infinite radius, so it is refused. A value of
    // 0.01 gives radius 100.
    if (degree == 0.0)
        return;
    setRadius(1.0 / degree, 0, 1);
}

void VdRsEntityCurve::setChord(double chord)
{
    const double d = angle();
    if (d == 0.0)
        return;
    // Inverse of chord(): 141.42 on a quarter circle gives 141.42 / (2 * 0.7071) = 100. The sign
    // of the chord passes to the radius and so selects the sense.
    setRadius(chord / (2.0 * std::sin(d / 2.0)), 0, 1);
}

void VdRsEntityCurve::setBisectrix(double value)
{
    const double d = angle();
    if (d == 0.0)
        return;
    setRadius(value / (1.0 / std::cos(d / 2.0) - 1.0), 0, 1);
}

void VdRsEntityCurve::setMiddleOrdinate(double value)
{
    const double d = angle();
    if (d == 0.0)
        return;
    // middleOrdinate() carries no sign, so the present sense is taken from the radius. Without
    // this a positive value would turn a counter-clockwise curve clockwise.
    const double sign = radius() >= 0.0 ? 1.0 : -1.0;
    setRadius(sign * value / (2.0 * std::tan(d / 2.0) - d), 0, 1);
}

// ---- Setters that keep the circle ----

void VdRsEntityCurve::setStartAngle(double angle)
{
    assertWriteEnabled(1, 1);
    AcGeCircArc2d arc = curve();
    // The angle is in the terms startAngle() answers, those of the working arc. Centre, radius and
    // the other end angle stay.
    arc.setAngles(angle, arc.endAng());
    takeArc(arc);
}

void VdRsEntityCurve::setEndAngle(double angle)
{
    assertWriteEnabled(1, 1);
    AcGeCircArc2d arc = curve();
    arc.setAngles(arc.startAng(), angle);
    takeArc(arc);
}

void VdRsEntityCurve::setLength(double length, int anchor)
{
    assertWriteEnabled(1, 1);
    const double r = m_center.distanceTo(m_startPoint);
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    if (!(length > 0.0) || !std::isfinite(length) || r == 0.0)
        return;
    const double full = kCurveTwoPi * r;
    const bool wholeCircle = length >= full;
    // Points that coincide make the full circle only when the curve runs clockwise.
    if (wholeCircle && !m_clockwise)
        return;
    // A length beyond one turn is cut to the full circle. With radius 100 a length of 50 gives a
    // sweep of 0.5 radians.
    const double sweep = std::min(length, full) / r;
    // Geometric angles grow with travel on a counter-clockwise curve and fall on a clockwise one.
    const double sense = m_clockwise ? -1.0 : 1.0;
    const double a0 = (m_startPoint - m_center).angle();
    double start = a0, end = (m_endPoint - m_center).angle();
    // Anchor 0 holds the start, 2 holds the end, and any other value holds the middle. With a
    // start at 0.2 and a sweep of 0.5, anchor 0 ends at 0.7 counter-clockwise or at -0.3
    // clockwise.
    if (anchor == 0)
        end = a0 + sense * sweep;
    else if (anchor == 2)
        start = (m_endPoint - m_center).angle() - sense * sweep;
    else
    {
        // angle() reads the stored ends, so it has to be called before they are overwritten below.
        const double middle = a0 + sense * angle() / 2.0;
        start = middle - sense * sweep / 2.0;
        end = middle + sense * sweep / 2.0;
    }
    const AcGePoint2d startPoint = m_center + curveUnitAt(start) * r;
    m_startPoint = startPoint;
    // A full circle reuses the very same point. Computing it again a turn further on could differ
    // by rounding and leave a tiny arc or gap.
    m_endPoint = wholeCircle ? startPoint : m_center + curveUnitAt(end) * r;
}

// ---- Flags ----

int VdRsEntityCurve::blockLength() const
{
    assertReadEnabled();
    return m_blockLength;
}

void VdRsEntityCurve::setBlockLength(int value)
{
    assertWriteEnabled(1, 1);
    m_blockLength = value;
}

int VdRsEntityCurve::blockRadius() const
{
    assertReadEnabled();
    return m_blockRadius;
}

void VdRsEntityCurve::setBlockRadius(int value)
{
    assertWriteEnabled(1, 1);
    m_blockRadius = value;
}

int VdRsEntityCurve::blockAngle() const
{
    assertReadEnabled();
    return m_blockAngle;
}

void VdRsEntityCurve::setBlockAngle(int value)
{
    assertWriteEnabled(1, 1);
    m_blockAngle = value;
}

int VdRsEntityCurve::addToPrevPI() const
{
    assertReadEnabled();
    return m_addToPrevPI;
}

void VdRsEntityCurve::setAddToPrevPI(int value)
{
    assertWriteEnabled(1, 1);
    m_addToPrevPI = value;
}

// ---- Filing and drawing ----

Acad::ErrorStatus VdRsEntityCurve::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = VdRsEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    if ((es = filer->writeUInt32(kCurrentVersion)) != Acad::eOk)
        return es;
    // The order is the file format and must match readFields(). The single writes are not checked;
    // the filer's status at the end reports a failure in any of them.
    filer->writePoint2d(m_center);
    filer->writePoint2d(m_startPoint);
    filer->writePoint2d(m_endPoint);
    // Flags are filed as booleans, so any nonzero value set in memory reads back as 1.
    filer->writeBoolean(m_clockwise != 0);
    filer->writeBoolean(m_blockLength != 0);
    filer->writeBoolean(m_blockRadius != 0);
    filer->writeBoolean(m_blockAngle != 0);
    filer->writeBoolean(m_addToPrevPI != 0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsEntityCurve::dwgInFields(AcDbDwgFiler* filer)
{
    // The class-qualified calls bypass virtual dispatch, so an override in a derived class is not
    // entered from here.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsEntityCurve::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsEntityCurve::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsEntityCurve::readFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = VdRsEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Data from a newer format cannot be interpreted here. This status asks the database to keep
    // the object as a proxy instead.
    if (version > kCurrentVersion)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    // Read into locals so that a damaged stream leaves the curve as it was.
    AcGePoint2d centre, start, end;
    Adesk::Boolean clockwise = false, blockLength = true, blockRadius = true, blockAngle = true, addToPrevPI = true;
    filer->readPoint2d(&centre);
    filer->readPoint2d(&start);
    filer->readPoint2d(&end);
    filer->readBoolean(&clockwise);
    filer->readBoolean(&blockLength);
    filer->readBoolean(&blockRadius);
    filer->readBoolean(&blockAngle);
    // Version 1 streams do not hold this flag. Reading it regardless would consume data that
    // belongs to whatever follows; the flag is set to 1 for them below.
    if (version >= 2)
        filer->readBoolean(&addToPrevPI);
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    m_center = centre;
    m_startPoint = start;
    m_endPoint = end;
    m_clockwise = clockwise ? 1 : 0;
    m_blockLength = blockLength ? 1 : 0;
    m_blockRadius = blockRadius ? 1 : 0;
    m_blockAngle = blockAngle ? 1 : 0;
    m_addToPrevPI = version >= 2 ? (addToPrevPI ? 1 : 0) : 1;
    return es;
}

void VdRsEntityCurve::draw(AcGiWorldDraw* wd) const
{
    assertReadEnabled();
    if (wd == nullptr)
        return;
    // The drawing call takes three points and no sense, so the middle of the travelled arc is what
    // selects the correct part of the circle.
    const AcGePoint2d middle = pointLocation(length(0) / 2.0, 0.0);
    wd->geometry().circularArc(AcGePoint3d(m_startPoint.x, m_startPoint.y, 0.0), AcGePoint3d(middle.x, middle.y, 0.0),
                               AcGePoint3d(m_endPoint.x, m_endPoint.y, 0.0), kAcGiArcSimple);
}

VdRsEntityCurve* VdRsEntity::asCurve() const
{
    assertReadEnabled();
    // The decision rests on type() alone, so a class that answers kCurve must derive from
    // VdRsEntityCurve. The constness is dropped, but the editing methods still require the object
    // to be open for write.
    return type() == VdSt::kCurve ? static_cast<VdRsEntityCurve*>(const_cast<VdRsEntity*>(this)) : nullptr;
}
