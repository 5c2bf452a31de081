/*
 * Implements an arc entity for AutoCAD drawings that keeps its centre, normal and two end points,
 * plus a direction flag and a flag for sweeps over pi, and works out radius, angles and lengths on
 * demand. The setters validate their input and then pass through assign, which fills the fields
 * and derives the over-pi flag. Curve queries, snaps, intersections, offsets and splits are
 * answered by a temporary host AcDbArc that getDbArc fills, with results turned back into this
 * class where the direction matters. The two flags and the order of the end points describe one
 * arc together, so code that changes one must keep the others in step. Filing writes the raw
 * fields, and drawing adds an optional direction arrow.
 */
#include "VdDbArc.h"

#include "VdDb3dPolyline.h"
#include "VdGiWorldDraw.h"
#include "vdutGeometry.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbArc.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPolyline.h"
#include "db/resbuf.h"
#include "ed/acedOutput.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "mfc/CString.h"
#include "rx/AcRxMembers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

// Registers the class with the ObjectARX runtime as a child of VdDbCurve, under the DXF name
// VDDBARC. The cast() calls below depend on this registration.
ACRX_DXF_DEFINE_MEMBERS(VdDbArc, VdDbCurve, 29, 6, 3071, VDDBARC, VdObjects | Базовый примитив - Кривая)

namespace vdDbArc
{
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The result may be null when no drawing is current, so the callers below test it before use.
AcDbDatabase* workingDatabase()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// The X axis of the plane normal to `normal` (arbitrary-axis rule, as the host arc has it).
AcGeVector3d xAxisOf(const AcGeVector3d& normal)
{
    return normal.perpVector().normal();
}

// Drops z, giving the view from above that the azimuths, the 2D curve and the sampling work in.
AcGePoint2d plan(const AcGePoint3d& point)
{
    return AcGePoint2d(point.x, point.y);
}

// Azimuth (clockwise from +Y, [0, 2 pi)) of a plan direction.
double azimuthOf(const AcGeVector2d& direction)
{
    // Passing x before y to atan2 measures from +Y clockwise: direction (1, 0) gives pi/2 and (0,
    // -1) gives pi.
    double azimuth = std::atan2(direction.x, direction.y);
    if (azimuth < 0.0)
        azimuth += kTwoPi;
    // A tiny negative azimuth plus 2 pi can round to exactly 2 pi, which lies outside the
    // half-open range, so it becomes 0.
    return azimuth >= kTwoPi ? 0.0 : azimuth;
}
} // namespace vdDbArc

// --- Construction ---

VdDbArc::VdDbArc() = default;

// A constructor cannot hand back the status of set, so rejected input leaves the object as the
// default constructor would.
VdDbArc::VdDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle, int clockwise)
{
    set(center, radius, startAngle, endAngle, clockwise);
}

VdDbArc::VdDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
                 double endAngle, int clockwise)
{
    set(center, normal, radius, startAngle, endAngle, clockwise);
}

VdDbArc::VdDbArc(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3)
{
    set(p1, p2, p3);
}

VdDbArc::VdDbArc(const AcGePoint3d& start, const AcGePoint3d& center, const AcGePoint3d& end, int clockwise)
{
    set(start, center, end, clockwise);
}

VdDbArc::~VdDbArc()
{
    deleteAllGripAppData();
}

// The common end of the set overloads and setEntity. It expects a unit normal, valid points and an
// object already open for write, since it checks none of these. It also resets block type, arrow,
// number and step, so setting an existing arc again discards those settings.
void VdDbArc::assign(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGePoint3d& start,
                     const AcGePoint3d& end, bool clockwise)
{
    m_blockType = kBlockNone;
    m_arrowVisibility = 1;
    m_number = -1;
    m_step = 1.0;
    m_center = center;
    m_normal = normal;
    m_start = start;
    m_end = end;
    m_clockwise = clockwise ? 1 : 0;
    // The centre, normal and both ends must be stored before this call, because ccwSweep reads the
    // fields. With the start at 0 and the end at 90 degrees v is pi/2: counter-clockwise travel
    // clears the flag, while clockwise travel covers 3 pi/2 and sets it.
    const double v = ccwSweep();
    m_greaterPI = (clockwise ? vdDbArc::kTwoPi - v : v) > vdDbArc::kPi ? 1 : 0;
}

Acad::ErrorStatus VdDbArc::set(const AcGePoint3d& center, double radius, double startAngle, double endAngle,
                               int clockwise)
{
    return set(center, AcGeVector3d::kZAxis, radius, startAngle, endAngle, clockwise);
}

// Angles are in radians, measured about the normal from the arbitrary-axis X direction, the same
// zero that angleOf uses. They place the stored start and end points directly, also for a
// clockwise arc, so startAngle() of a clockwise arc returns what was passed here as endAngle.
Acad::ErrorStatus VdDbArc::set(const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                               double startAngle, double endAngle, int clockwise)
{
    // Written as a negated comparison so that a NaN radius is refused along with zero and negative
    // ones. The test comes before the write check, so refused input changes nothing.
    if (!(radius > 0.0) || normal.isZeroLength())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    const AcGeVector3d unit = normal.normal();
    AcGeVector3d toStart = vdDbArc::xAxisOf(unit) * radius;
    AcGeVector3d toEnd = toStart;
    toStart.rotateBy(startAngle, unit);
    toEnd.rotateBy(endAngle, unit);
    assign(center, unit, center + toStart, center + toEnd, clockwise != 0);
    return Acad::eOk;
}

// Builds the arc through three points and stores it as counter-clockwise in all cases. For (1,0),
// (0,1), (-1,0) the turn vector points along +Z, so the arc runs from p1 to p3; the same points in
// reverse order give -Z, and the ends are exchanged to yield the same stored arc.
Acad::ErrorStatus VdDbArc::set(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3)
{
    if (p1.isEqualTo(p2) || p2.isEqualTo(p3) || p1.isEqualTo(p3))
        return Acad::eInvalidInput;
    const AcGeVector3d turn = (p2 - p1).crossProduct(p3 - p1);
    // Points on one line define neither a circle nor a normal, so they are refused before the
    // circle is built.
    if (turn.isZeroLength() || (p2 - p1).isParallelTo(p3 - p1))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    const AcGeCircArc3d circle(p1, p2, p3);
    // The normal about which p1 -> p2 -> p3 turns counter-clockwise, turned upward: points
    // that turn clockwise in plan are stored from p3 to p1.
    const AcGeVector3d normal = turn.normal();
    if (normal.z < 0.0)
        assign(circle.center(), -normal, p3, p1, false);
    else
        assign(circle.center(), normal, p1, p3, false);
    return Acad::eOk;
}

// The centre is taken as given and the radius is later measured from it to the start point. The
// plane comes from the two radii, and clockwise picks which of the two arcs between the ends is
// meant.
Acad::ErrorStatus VdDbArc::set(const AcGePoint3d& start, const AcGePoint3d& center, const AcGePoint3d& end,
                               int clockwise)
{
    if (start.isEqualTo(center) || center.isEqualTo(end) || start.isEqualTo(end))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // The order of the factors does not matter, because the normal is turned upward afterwards.
    // When both radii lie on one line the product gives no plane, and the world Z axis serves as
    // the normal instead.
    const AcGeVector3d cross = (end - center).crossProduct(start - center);
    const bool onChord = cross.isZeroLength() || (end - center).isParallelTo(start - center);
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    if (!onChord)
    {
        normal = cross.normal();
        if (normal.z < 0.0)
            normal = -normal;
    }
    assign(center, normal, start, end, clockwise != 0);
    // A half circle is never more than pi.
    if (onChord)
        m_greaterPI = 0;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbArc::setArc(AcDbArc* arc)
{
    // The host's status 15 for no arc to take.
    if (arc == nullptr || AcDbArc::cast(arc) == nullptr)
        return Acad::eNullObjectPointer;
    return setEntity(arc);
}

// Copies the geometry of a host arc or of another VdDbArc, storing it counter-clockwise about an
// upward normal whatever the direction of the source. Other curve types give eNotApplicable and
// leave this object unchanged.
Acad::ErrorStatus VdDbArc::setEntity(AcDbCurve* curve)
{
    AcGePoint3d center;
    AcGeVector3d normal;
    AcGePoint3d start;
    AcGePoint3d end;
    bool greater = false;
    if (const AcDbArc* arc = AcDbArc::cast(curve))
    {
        center = arc->center();
        normal = arc->normal();
        arc->getStartPoint(start);
        arc->getEndPoint(end);
        // A host arc runs counter-clockwise about its own normal, so its start and end can be
        // taken over in that order.
        greater = arc->totalAngle() > vdDbArc::kPi;
    }
    else if (const VdDbArc* element = VdDbArc::cast(curve))
    {
        center = element->center();
        normal = element->normal();
        // A zero normal marks an element that was never given a geometry, and there is no arc to
        // copy from it.
        if (normal.isZeroLength())
            return Acad::eNotApplicable;
        normal.normalize();
        // Where the counter-clockwise sweep begins.
        start = element->isClockWise() != 0 ? element->endPoint() : element->startPoint();
        end = element->isClockWise() != 0 ? element->startPoint() : element->endPoint();
        greater = element->isGreaterPI() != 0;
    }
    else
        return Acad::eNotApplicable;
    assertWriteEnabled();
    // Counter-clockwise about -N is the same arc as counter-clockwise about N from the other
    // end: keep the normal upward.
    if (normal.z < 0.0)
    {
        // Reversing the normal without exchanging the ends would describe the other part of the
        // circle.
        normal = -normal;
        std::swap(start, end);
    }
    assign(center, normal, start, end, false);
    // The flag of the source replaces the one assign has just worked out, so this must follow the
    // call.
    m_greaterPI = greater ? 1 : 0;
    return Acad::eOk;
}

// --- Fields and derived quantities ---

AcGePoint3d VdDbArc::center() const
{
    assertReadEnabled();
    return m_center;
}

AcGePoint3d VdDbArc::startPoint() const
{
    assertReadEnabled();
    return m_start;
}

AcGePoint3d VdDbArc::endPoint() const
{
    assertReadEnabled();
    return m_end;
}

AcGeVector3d VdDbArc::normal() const
{
    assertReadEnabled();
    return m_normal;
}

// The radius is not stored. It is the distance from centre to start, so moving either point
// changes it.
double VdDbArc::radius() const
{
    assertReadEnabled();
    return m_center.distanceTo(m_start);
}

double VdDbArc::curvature() const
{
    return 1.0 / radius();
}

// Returns the angle of a point about the centre in the arc's plane, in radians, counter-clockwise
// about the normal. An arc without a normal has no such plane and gets 0.
double VdDbArc::angleOf(const AcGePoint3d& point) const
{
    if (m_normal.isZeroLength())
        return 0.0;
    // setNormal stores vectors of any length, so the normal is brought to unit length before use.
    const AcGeVector3d unit = m_normal.normal();
    return vdDbArc::xAxisOf(unit).angleTo(point - m_center, unit);
}

// The angle from the stored start to the stored end, counter-clockwise about the normal. It
// ignores both flags, so callers must apply the direction themselves: for clockwise travel the
// swept angle is 2 pi minus this.
double VdDbArc::ccwSweep() const
{
    if (m_normal.isZeroLength())
        return 0.0;
    return (m_start - m_center).angleTo(m_end - m_center, m_normal.normal());
}

// Gives the angle where the counter-clockwise sweep begins, as a host arc would report it. For a
// clockwise arc that is the stored end: travelling from 90 to 0 degrees, startAngle() is 0 and
// endAngle() is pi/2.
double VdDbArc::startAngle() const
{
    assertReadEnabled();
    return angleOf(m_clockwise != 0 ? m_end : m_start);
}

double VdDbArc::endAngle() const
{
    assertReadEnabled();
    return angleOf(m_clockwise != 0 ? m_start : m_end);
}

// Returns the arc as a counter-clockwise circle arc whose parameter runs from 0 to the sweep,
// whatever the direction of travel. totalAngle and middlePoint build on it, so both flags reach
// their results through here.
AcGeCircArc3d VdDbArc::curve3d() const
{
    assertReadEnabled();
    const AcGeVector3d uS = (m_start - m_center).normal();
    const AcGeVector3d uE = (m_end - m_center).normal();
    const AcGeVector3d unitNormal = m_normal.isZeroLength() ? AcGeVector3d::kZAxis : m_normal.normal();
    AcGeVector3d reference = m_clockwise != 0 ? uE : uS;
    AcGeVector3d other = m_clockwise != 0 ? uS : uE;
    double m = reference.angleTo(other, unitNormal);
    // When the measured angle and the over-pi flag disagree, the flag wins: the two directions are
    // exchanged and the rest of the circle is taken. With 90 degrees measured but the flag set,
    // the arc becomes the 270-degree one. At exactly pi neither test applies and the direction of
    // travel decides which half is meant.
    if ((m < vdDbArc::kPi && m_greaterPI != 0) || (m > vdDbArc::kPi && m_greaterPI == 0))
    {
        std::swap(reference, other);
        m = vdDbArc::kTwoPi - m;
    }
    return AcGeCircArc3d(m_center, unitNormal, reference, m_center.distanceTo(m_start), 0.0, m);
}

// The plan version of the arc, built on the centre with z dropped.
AcGeCircArc2d VdDbArc::curve2d() const
{
    assertReadEnabled();
    const AcGePoint2d centre = vdDbArc::plan(m_center);
    if (m_clockwise == 0)
        return AcGeCircArc2d(centre, m_center.distanceTo(m_start), startAngle(), endAngle());
    const AcGeVector2d toStart = vdDbArc::plan(m_start) - centre;
    const AcGeVector2d toEnd = vdDbArc::plan(m_end) - centre;
    // This first covers the counter-clockwise arc from start to end. The clockwise arc between the
    // same points is the rest of the circle, which setToComplement switches to.
    AcGeCircArc2d arc(centre, toStart.length(), toStart.angle(), toEnd.angle());
    arc.setToComplement();
    return arc;
}

// The swept angle in radians, unsigned: a clockwise arc gives the same positive value as its
// reverse.
double VdDbArc::totalAngle() const
{
    const AcGeCircArc3d arc = curve3d();
    return arc.endAng() - arc.startAng();
}

double VdDbArc::length() const
{
    return radius() * totalAngle();
}

double VdDbArc::horda() const
{
    assertReadEnabled();
    return m_start.distanceTo(m_end);
}

// Finds where the tangents at the two ends meet. For a unit arc in the XY plane from (1,0) to
// (0,1) about the origin that is (1,1). It returns false when an end lies on the centre or the
// lines do not meet, as with the parallel tangents of a half circle, and the point must not be
// used then.
bool VdDbArc::centerBlockPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    const AcGeLine3d atStart(m_start, (m_start - m_center).perpVector());
    const AcGeLine3d atEnd(m_end, (m_end - m_center).perpVector());
    if ((m_start - m_center).isZeroLength() || (m_end - m_center).isZeroLength())
        return false;
    return atStart.intersectWith(atEnd, point);
}

// Distance from the tangents' meeting point to the start, with 0 standing for no such point. The
// unit quarter arc gives 1.
double VdDbArc::tangent() const
{
    AcGePoint3d vertex;
    if (!centerBlockPoint(vertex))
        return 0.0;
    return vertex.distanceTo(m_start);
}

// How far the tangents' meeting point lies outside the circle, measured along the line from the
// centre. The unit quarter arc gives about 1.414 - 1 = 0.414.
double VdDbArc::bisector() const
{
    AcGePoint3d vertex;
    if (!centerBlockPoint(vertex))
        return 0.0;
    return m_center.distanceTo(vertex) - radius();
}

// The saving of the curve over the two tangents. For the unit quarter arc it is 2 - 1.571, about
// 0.429.
double VdDbArc::domer() const
{
    const double sweep = totalAngle();
    // The tangents meet on the side of the shorter arc, so for a sweep over pi the length compared
    // with them is that of the remaining part of the circle.
    const double curve = radius() * (m_greaterPI != 0 ? vdDbArc::kTwoPi - sweep : sweep);
    return 2.0 * tangent() - curve;
}

// Halves the parameter range of curve3d, so the point lies on the arc that the flags select and
// not on its complement.
AcGePoint3d VdDbArc::middlePoint() const
{
    const AcGeCircArc3d arc = curve3d();
    return arc.evalPoint(arc.startAng() + (arc.endAng() - arc.startAng()) / 2.0);
}

AcGePoint2d VdDbArc::midPoint2d() const
{
    return vdDbArc::plan(middlePoint());
}

// The result takes no account of the direction flag: it is the heading of clockwise travel at that
// point. East of the centre, with plan radius (1, 0), the heading is (0, -1), an azimuth of pi.
double VdDbArc::azimuthAt(const AcGePoint3d& point) const
{
    // The tangent pointing clockwise about the centre: the plan radius turned by -90 degrees.
    const AcGeVector2d radial = vdDbArc::plan(point) - vdDbArc::plan(m_center);
    return vdDbArc::azimuthOf(AcGeVector2d(radial.y, -radial.x));
}

double VdDbArc::startAzimuth() const
{
    assertReadEnabled();
    return azimuthAt(m_start);
}

double VdDbArc::endAzimuth() const
{
    assertReadEnabled();
    return azimuthAt(m_end);
}

// Counter-clockwise angle from the first vector to the second. From 270 to 0 degrees the
// difference is -270, which becomes 90.
double VdDbArc::angleBetweenVectors(const AcGeVector2d& first, const AcGeVector2d& second)
{
    double angle = second.angle() - first.angle();
    // A difference just below zero within tolerance is left alone. Adding 2 pi to it would turn
    // two practically equal directions into a full turn.
    if (angle < -AcGeContext::gTol.equalPoint())
        angle += vdDbArc::kTwoPi;
    return angle;
}

double VdDbArc::ApproximateArc() const
{
    assertReadEnabled();
    return m_step;
}

// Takes the size of the step and keeps it between 0.1 and 10000, so -0.05 becomes 0.1. Zero passes
// through unchanged because it switches sampling off in getSamplePoints.
Acad::ErrorStatus VdDbArc::setApproximateArc(double step)
{
    assertWriteEnabled();
    double value = std::fabs(step);
    if (value > 0.0 && value < 0.1)
        value = 0.1;
    else if (value > 10000.0)
        value = 10000.0;
    m_step = value;
    return Acad::eOk;
}

// Replaces the contents of points with samples along the plan arc, both ends included. A zero
// step, or ends and middle lying on one line in plan, gives an empty array with eOk, so callers
// have to look at the length and not just the status.
Acad::ErrorStatus VdDbArc::getSamplePoints(AcGePoint3dArray& points) const
{
    assertReadEnabled();
    points.removeAll();
    if (m_step == 0.0)
        return Acad::eOk;
    const AcGePoint2d start = vdDbArc::plan(m_start);
    const AcGePoint2d middle = midPoint2d();
    const AcGePoint2d end = vdDbArc::plan(m_end);
    // The plan arc start -> middle -> end: its centre, start angle and signed sweep.
    const AcGeVector2d a = middle - start;
    const AcGeVector2d b = end - start;
    // The cross product is twice the area of the triangle of the three points. It is compared with
    // a tolerance scaled by the side lengths, since three points close to one line do not give a
    // usable circle.
    if (std::fabs(a.x * b.y - a.y * b.x) <= AcGeContext::gTol.equalPoint() * (a.length() + b.length()))
        return Acad::eOk; // no plan arc to sample
    const AcGeCircArc2d arc(start, middle, end);
    const AcGePoint2d centre = arc.center();
    const double radius = arc.radius();
    const double from = (start - centre).angle();
    const double toEnd = VdDbArc::angleBetweenVectors(start - centre, end - centre);
    const double toMiddle = VdDbArc::angleBetweenVectors(start - centre, middle - centre);
    // Counter-clockwise when the middle comes before the end turning that way.
    const double sweep = toMiddle <= toEnd ? toEnd : toEnd - vdDbArc::kTwoPi;
    const double planLength = radius * std::fabs(sweep);
    // The loop below makes n + 1 equal spans, so each is shorter than the step. A plan length of
    // 10 with step 1 gives n = 10 and 12 points; a length of 0.5 gives n = 1, raised to 2, and 4
    // points.
    int n = static_cast<int>(std::ceil(planLength / m_step));
    if (n <= 1)
        n += 1;
    for (int i = 0; i <= n + 1; ++i)
    {
        const double t = static_cast<double>(i) / (n + 1);
        const double angle = from + sweep * t;
        // The height goes evenly from the start's z to the end's z, in proportion to the distance
        // covered along the plan arc.
        const double z = m_start.z + i * (m_end.z - m_start.z) / (n + 1);
        points.append(AcGePoint3d(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), z));
    }
    return Acad::eOk;
}

int VdDbArc::isClockWise() const
{
    assertReadEnabled();
    return m_clockwise;
}

int VdDbArc::isGreaterPI() const
{
    assertReadEnabled();
    return m_greaterPI;
}

int VdDbArc::arrowVisibility() const
{
    assertReadEnabled();
    return m_arrowVisibility;
}

VdDbArc::BlockType VdDbArc::blockType() const
{
    assertReadEnabled();
    return m_blockType;
}

int VdDbArc::number() const
{
    assertReadEnabled();
    return m_number;
}

void VdDbArc::setNumber(int number)
{
    assertWriteEnabled();
    m_number = number;
}

void VdDbArc::setArrowVisibility(int visible)
{
    assertWriteEnabled();
    m_arrowVisibility = visible != 0 ? 1 : 0;
}

int VdDbArc::setBlockType(BlockType type)
{
    // The block type is filed as one byte: a value it cannot hold would come back changed.
    if (static_cast<int>(type) < 0 || static_cast<int>(type) > 255)
        return 0;
    assertWriteEnabled();
    m_blockType = type;
    return 1;
}

// Stores the vector as given, without scaling it, which is why readers of the field normalise it.
// The over-pi flag is not worked out again here; updateGreatePI does that.
int VdDbArc::setNormal(const AcGeVector3d& normal)
{
    if (normal.isZeroLength())
        return 0;
    assertWriteEnabled();
    m_normal = normal;
    return 1;
}

// Reverses the travel but keeps the same piece of the circle. The ends must be exchanged together
// with the flag: counter-clockwise from 0 to 90 degrees becomes clockwise from 90 to 0. The sweep
// stays the same, so the over-pi flag does too.
void VdDbArc::setIsClockWise(int clockwise)
{
    const int flag = clockwise != 0 ? 1 : 0;
    if (flag == isClockWise())
        return;
    assertWriteEnabled();
    m_clockwise = flag;
    std::swap(m_start, m_end);
}

// Switches to the other part of the circle between the same two ends, and returns 1 if anything
// changed. The direction has to flip as well: from 0 to 90 degrees, the long way round is
// clockwise.
int VdDbArc::setIsGreaterPI(int greater)
{
    const int flag = greater != 0 ? 1 : 0;
    if (flag == isGreaterPI())
        return 0;
    assertWriteEnabled();
    m_greaterPI = flag;
    m_clockwise = m_clockwise != 0 ? 0 : 1;
    return 1;
}

// Works the over-pi flag out again from the ends, normal and direction. Without a normal the flag
// is left as it is.
Acad::ErrorStatus VdDbArc::updateGreatePI()
{
    assertWriteEnabled();
    if (m_normal.isZeroLength())
        return Acad::eOk;
    const double v = ccwSweep();
    // Half of the signed travel. Rotating the start by it gives the middle of the arc, negative
    // angles being clockwise about the normal.
    const double turn = m_clockwise != 0 ? -(vdDbArc::kTwoPi - v) / 2.0 : v / 2.0;
    AcGePoint3d middle = m_start;
    middle.rotateBy(turn, m_normal.normal(), m_center);
    double bulge = 0.0;
    vdutGetBulgeFrom3Point(m_start, middle, m_end, bulge);
    // A bulge is the tangent of a quarter of the sweep, so its size passes 1 exactly where the
    // sweep passes pi: 90 degrees gives 0.414 and 270 gives 2.414. The tolerance keeps a half
    // circle from being marked as larger.
    m_greaterPI = std::fabs(bulge) - 1.0 > AcGeContext::gTol.equalPoint() ? 1 : 0;
    return Acad::eOk;
}

// Fills a host arc with the same geometry; most curve queries go through it. It returns false,
// leaving the host arc as it was, when the radius or normal is zero. A host arc has no direction
// flag and runs counter-clockwise, so its start can be the stored end.
bool VdDbArc::getDbArc(AcDbArc& arc) const
{
    assertReadEnabled();
    const double radius = m_center.distanceTo(m_start);
    if (!(radius > 0.0) || m_normal.isZeroLength())
        return false;
    arc.setNormal(m_normal);
    arc.setCenter(m_center);
    arc.setRadius(radius);
    // Starting at the stored start is right when the counter-clockwise sweep and the flag agree
    // about being under or over pi. From 0 to 90 degrees with the flag set they disagree, so the
    // host arc starts at the stored end and covers 270 degrees.
    const double theta = ccwSweep();
    // At exactly pi the direction of travel decides, as for curve3d.
    const bool fromStart = theta == vdDbArc::kPi ? m_clockwise == 0
                                                 : (theta < vdDbArc::kPi) == (m_greaterPI == 0);
    arc.setStartAngle(angleOf(fromStart ? m_start : m_end));
    arc.setEndAngle(angleOf(fromStart ? m_end : m_start));
    return true;
}

// --- Drawing, listing, models ---

Adesk::Boolean VdDbArc::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    const AcGiRegenType type = worldDraw->regenType();
    if (type < kAcGiStandardDisplay || type > kAcGiSaveWorldDrawForProxy)
        return Adesk::kFalse;
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    traits.setLineType(linetypeId());
    traits.setTrueColor(entityColor());
    // Coinciding ends do not determine an arc through three points, so a segment of zero length is
    // drawn in place of it.
    if (m_start.isEqualTo(m_end))
    {
        const AcGePoint3d segment[2] = {m_start, m_end};
        worldDraw->geometry().polyline(2, segment, nullptr, -1);
        return Adesk::kTrue;
    }
    worldDraw->geometry().circularArc(m_start, middlePoint(), m_end, kAcGiArcSimple);
    AcDbArc host;
    if (m_arrowVisibility == 0 || !getDbArc(host))
        return Adesk::kTrue;

    // The direction arrow, centred on the middle of the arc: 8.5 % of its length long, 2.4 %
    // wide, pointing along the travel.
    const double curveLength = length();
    const double halfLength = curveLength / 100.0 * 8.5 * 0.5;
    const double halfWidth = curveLength / 100.0 * 1.2;
    const double middle = radius() * totalAngle() / 2.0;
    double param = 0.0;
    AcGePoint3d p1;
    AcGePoint3d p2;
    // Distances along the host arc run counter-clockwise, so p1 lies ahead of p2 in that sense.
    // For a length of 100 they sit at 54.25 and 45.75. If either point cannot be found, the arc is
    // left without an arrow.
    if (host.getParamAtDist(middle + halfLength, param) != Acad::eOk || host.getPointAtParam(param, p1) != Acad::eOk ||
        host.getParamAtDist(middle - halfLength, param) != Acad::eOk || host.getPointAtParam(param, p2) != Acad::eOk)
        return Adesk::kTrue;
    const AcGeVector3d side = (p1 - p2).normal().perpVector() * halfWidth;
    // For clockwise travel the arrow has to point against the host arc's sense, so tip and base
    // change places.
    const AcGePoint3d tip = m_clockwise != 0 ? p2 : p1;
    const AcGePoint3d base = m_clockwise != 0 ? p1 : p2;
    // The tip is repeated to close the triangle.
    const AcGePoint3d arrow[4] = {tip, base - side, base + side, tip};
    const AcGeVector3d arrowNormal = m_normal;
    worldDraw->geometry().polyline(4, arrow, &arrowNormal, -1);
    return Adesk::kTrue;
}

void VdDbArc::subList() const
{
    assertReadEnabled();
    VdDbCurve::subList();
    AcDbDatabase* db = vdDbArc::workingDatabase();
    // Numbers are shown with the drawing's linear precision, or with 4 decimals when no drawing is
    // current.
    const int decimals = db != nullptr ? db->luprec() : 4;
    CString number;
    // The doubled percent sign survives formatting as a single one, so 4 decimals give the text
    // "%.4f". withNumbers then puts that in place of each %s in a label, and the arguments passed
    // with such a label must be doubles.
    number.Format(L"%%.%df", decimals);
    auto withNumbers = [&number](const wchar_t* label)
    {
        CString text(label);
        text.Replace(L"%s", number);
        return text;
    };
    const bool clockwise = m_clockwise != 0;
    const AcGePoint3d& first = clockwise ? m_end : m_start;
    const AcGePoint3d& last = clockwise ? m_start : m_end;
    acutPrintf(withNumbers(L"\n\tНачальная точка: \t\t %s,\t%s,\t%s"), first.x, first.y, first.z);
    acutPrintf(withNumbers(L"\n\tЦентр:           \t\t %s,\t%s,\t%s"), m_center.x, m_center.y, m_center.z);
    acutPrintf(withNumbers(L"\n\tКонечная точка:  \t\t %s,\t%s,\t%s"), last.x, last.y, last.z);
    acutPrintf(withNumbers(L"\n\tРадиус:          \t\t %s"), radius());
    if (clockwise)
        acutPrintf(withNumbers(L"\n\tНачальный угол:   \t \t %s"), endAngle());
    else
        acutPrintf(withNumbers(L"\n\tНачальный угол:  \t\t %s"), startAngle());
    acutPrintf(withNumbers(L"\n\tКонечный угол:   \t\t %s"), clockwise ? startAngle() : endAngle());
    acutPrintf(withNumbers(L"\n\tЦентральный угол:   \t\t %s  "), totalAngle());
    acutPrintf(withNumbers(L"\n\tДлина дуги:         \t\t %s"), radius() * totalAngle());
    double area = 0.0;
    // The status is not looked at: without a host arc the call leaves the area at its initial 0.
    getArea(area);
    acutPrintf(withNumbers(L"\n\tПлощадь:            \t\t %s"), area);
    acutPrintf(withNumbers(L"\n\tНормаль:            \t\t %s,\t%s,\t%s"), m_normal.x, m_normal.y, m_normal.z);
    acutPrintf(withNumbers(L"\n\tДомер:              \t\t %s"), domer());
    acutPrintf(withNumbers(L"\n\tХорда:              \t\t %s"), horda());
    acutPrintf(withNumbers(L"\n\tБиссектриса:        \t\t %s"), bisector());
    acutPrintf(withNumbers(L"\n\tТангенс:            \t\t %s"), tangent());
    acutPrintf(withNumbers(L"\n\tКривизна:           \t\t %s"), 1.0 / radius());
    // These last lines do not go through withNumbers, because their %s stands for real text.
    acutPrintf(L"\n Ориентировать по часовой стрелке\t\t%s", clockwise ? L"ДА" : L"НЕТ");
    acutPrintf(L"\n Показывать направление дуги\t\t\t\t\t\t\t %s", m_arrowVisibility != 0 ? L"ДА" : L"НЕТ");
    acutPrintf(L"\n Центральный угол > 180 градусов\t       %s", m_greaterPI != 0 ? L"ДА" : L"НЕТ");
    acutPrintf(L"\n\n        БЛОКИРОВКА :");
    switch (m_blockType)
    {
    case kBlockNone:
        acutPrintf(L"\n Нет ");
        break;
    case kBlockTangentsIntersection:
        acutPrintf(L"\n Точка пересечения касательных (тангенсов)");
        break;
    case kBlockTangentsAngle:
        acutPrintf(L"\n Угол между касательными");
        break;
    default:
        break;
    }
}

// Produces a flat polyline of two vertices with one arc segment between them, at elevation 0. The
// new entity is handed over as a raw pointer in the array and belongs to the caller.
bool VdDbArc::model2d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    AcGePoint3d start = m_start;
    AcGePoint3d middle = middlePoint();
    AcGePoint3d end = m_end;
    // All three points are flattened before the bulge is computed, so that it describes the arc as
    // seen in plan.
    start.z = middle.z = end.z = 0.0;
    double bulge = 0.0;
    vdutGetBulgeFrom3Point(start, middle, end, bulge);
    auto* polyline = new AcDbPolyline;
    polyline->setPropertiesFrom(this);
    // This has to follow setPropertiesFrom, which would otherwise bring back the linetype of the
    // arc.
    if (AcDbDatabase* db = vdDbArc::workingDatabase())
        polyline->setLinetype(db->continuousLinetype());
    polyline->addVertexAt(0, AcGePoint2d(m_start.x, m_start.y), bulge, -1.0, -1.0);
    polyline->addVertexAt(1, AcGePoint2d(m_end.x, m_end.y), 0.0, -1.0, -1.0);
    polyline->setElevation(0.0);
    // Empties the array without deleting what its pointers refer to, so earlier entries must be
    // owned elsewhere.
    entities.removeAll();
    entities.append(polyline);
    return true;
}

// Produces an open 3D polyline through points sampled along the arc, with the true heights of both
// ends. The caller owns the entity.
bool VdDbArc::model3d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    AcGePoint3d start = m_start;
    AcGePoint3d middle = middlePoint();
    AcGePoint3d end = m_end;
    start.z = middle.z = end.z = 0.0;
    double bulge = 0.0;
    vdutGetBulgeFrom3Point(start, middle, end, bulge);
    // A temporary polyline does the sampling: its first vertex carries the plan bulge and the
    // second only closes the segment.
    VdDb3dPolyline path(1.0, 0.0);
    path.addVertexAt(0, m_start, bulge);
    path.addVertexAt(1, m_end, 0.0);
    AcGePoint3dArray points;
    path.getSamplePoints(points);
    // Checked before anything is allocated, so on failure there is nothing to free and the output
    // array is untouched.
    if (points.length() < 2)
        return false;
    auto* polyline = new AcDb3dPolyline(AcDb::k3dSimplePoly, points, false);
    polyline->setPropertiesFrom(this);
    if (AcDbDatabase* db = vdDbArc::workingDatabase())
        polyline->setLinetype(db->continuousLinetype());
    entities.removeAll();
    entities.append(polyline);
    return true;
}

// Explodes by drawing a copy into a recorder and collecting the entities it made. The parts thus
// match the display, including the arrow when it is shown.
Acad::ErrorStatus VdDbArc::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    AcDbEntity* copy = AcDbEntity::cast(clone());
    if (copy == nullptr)
        return Acad::eOk;
    {
        // The inner block ends the recorder's life before the copy it has drawn is deleted.
        VdGiWorldDraw recorder(const_cast<VdDbArc*>(this));
        copy->worldDraw(&recorder);
        recorder.entityArray(entitySet);
    }
    delete copy;
    return Acad::eOk;
}

// The base class makes the object and this method carries over the arc's own fields. A new field
// has to be added here as well as in the DWG and DXF methods.
AcRxObject* VdDbArc::clone() const
{
    assertReadEnabled();
    VdDbArc* copy = VdDbArc::cast(VdDbCurve::clone());
    if (copy != nullptr)
    {
        copy->m_center = m_center;
        copy->m_start = m_start;
        copy->m_end = m_end;
        copy->m_blockType = m_blockType;
        copy->m_normal = m_normal;
        copy->m_arrowVisibility = m_arrowVisibility;
        copy->m_clockwise = m_clockwise;
        copy->m_greaterPI = m_greaterPI;
        copy->m_step = m_step;
        copy->m_number = m_number;
    }
    return copy;
}

// --- Filing ---

Acad::ErrorStatus VdDbArc::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeBoolean(m_clockwise != 0);
    filer->writeBoolean(m_arrowVisibility != 0);
    filer->writeBoolean(m_greaterPI != 0);
    // The block type takes one byte here, which is why setBlockType and dxfInFields limit it to 0
    // to 255.
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_blockType & 0xFF));
    filer->writeDouble(m_step);
    filer->writeVector3d(m_normal);
    filer->writePoint3d(m_center);
    filer->writePoint3d(m_start);
    filer->writePoint3d(m_end);
    filer->writeInt32(m_number);
    return filer->filerStatus();
}

// Everything is read into locals and the filer's status is tested once at the end, so a failed
// read leaves this class's own fields as they were.
Acad::ErrorStatus VdDbArc::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Version 1 is the only one there has been.
    if (version != kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    Adesk::Boolean clockwise = true;
    Adesk::Boolean arrow = true;
    Adesk::Boolean greater = false;
    Adesk::UInt8 blockType = 0;
    double step = 1.0;
    AcGeVector3d normal;
    AcGePoint3d center;
    AcGePoint3d start;
    AcGePoint3d end;
    Adesk::Int32 number = -1;
    filer->readBoolean(&clockwise);
    filer->readBoolean(&arrow);
    filer->readBoolean(&greater);
    filer->readUInt8(&blockType);
    filer->readDouble(&step);
    filer->readVector3d(&normal);
    filer->readPoint3d(&center);
    filer->readPoint3d(&start);
    filer->readPoint3d(&end);
    filer->readInt32(&number);
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    m_clockwise = clockwise ? 1 : 0;
    m_arrowVisibility = arrow ? 1 : 0;
    m_greaterPI = greater ? 1 : 0;
    m_blockType = static_cast<BlockType>(blockType);
    m_step = step;
    m_normal = normal;
    m_center = center;
    m_start = start;
    m_end = end;
    m_number = number;
    return Acad::eOk;
}

// Each value has its own group code, so the reader can tell the fields apart in whatever order
// they come. The version is the exception and must directly follow the subclass marker.
Acad::ErrorStatus VdDbArc::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbCurve::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeString(AcDb::kDxfSubclass, L"VdDbArc");
    filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(kCurrentVersionNumber));
    filer->writePoint3d(AcDb::kDxfXCoord, m_center);
    filer->writePoint3d(static_cast<AcDb::DxfCode>(11), m_start);
    filer->writePoint3d(static_cast<AcDb::DxfCode>(12), m_end);
    filer->writeVector3d(AcDb::kDxfNormalX, m_normal);
    filer->writeDouble(AcDb::kDxfReal, m_step);
    filer->writeInt16(static_cast<AcDb::DxfCode>(71), static_cast<Adesk::Int16>(m_clockwise));
    filer->writeInt16(static_cast<AcDb::DxfCode>(72), static_cast<Adesk::Int16>(m_arrowVisibility));
    filer->writeInt16(static_cast<AcDb::DxfCode>(73), static_cast<Adesk::Int16>(m_greaterPI));
    filer->writeInt16(static_cast<AcDb::DxfCode>(74), static_cast<Adesk::Int16>(m_blockType));
    filer->writeInt32(AcDb::kDxfInt32, m_number);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbArc::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbCurve::dxfInFields(filer);
    if (es != Acad::eOk || !filer->atSubclassData(L"VdDbArc"))
        return filer->filerStatus();
    resbuf item;
    // The first group must be the version. Otherwise the item is handed back to the filer and the
    // error is recorded there.
    es = filer->readItem(&item);
    if (es != Acad::eOk || item.restype != AcDb::kDxfInt16)
    {
        filer->pushBackItem();
        filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d (version #)", AcDb::kDxfInt16);
        return filer->filerStatus();
    }
    if (item.resval.rint > static_cast<int>(kCurrentVersionNumber))
        return Acad::eMakeMeProxy;
    // The locals start from the current fields, so a group missing from the file keeps its present
    // value.
    AcGePoint3d center = m_center;
    AcGePoint3d start = m_start;
    AcGePoint3d end = m_end;
    AcGeVector3d normal = m_normal;
    double step = m_step;
    int clockwise = m_clockwise;
    int arrow = m_arrowVisibility;
    int greater = m_greaterPI;
    int blockType = m_blockType;
    int number = m_number;
    for (bool reading = true; reading && filer->readItem(&item) == Acad::eOk;)
    {
        const double* v = item.resval.rpoint;
        switch (item.restype)
        {
        case AcDb::kDxfXCoord:
            center.set(v[0], v[1], v[2]);
            break;
        case 11:
            start.set(v[0], v[1], v[2]);
            break;
        case 12:
            end.set(v[0], v[1], v[2]);
            break;
        case AcDb::kDxfNormalX:
            normal.set(v[0], v[1], v[2]);
            break;
        case AcDb::kDxfReal:
            step = item.resval.rreal;
            break;
        case 71:
            clockwise = item.resval.rint != 0 ? 1 : 0;
            break;
        case 72:
            arrow = item.resval.rint != 0 ? 1 : 0;
            break;
        case 73:
            greater = item.resval.rint != 0 ? 1 : 0;
            break;
        case 74:
            blockType = item.resval.rint;
            break;
        case AcDb::kDxfInt32:
            number = static_cast<int>(item.resval.rlong);
            break;
        default:
            // An unknown code belongs to whatever follows this section. It is given back so that
            // the next reader sees it, and the loop ends.
            filer->pushBackItem();
            reading = false;
            break;
        }
    }
    // Tested before the fields are assigned, so a bad value leaves the arc unchanged.
    if (blockType < 0 || blockType > 255)
        return filer->setError(Acad::eInvalidDxfCode, L"\nError: block type %d out of range", blockType);
    m_center = center;
    m_start = start;
    m_end = end;
    m_normal = normal;
    m_step = step;
    m_clockwise = clockwise;
    m_arrowVisibility = arrow;
    m_greaterPI = greater;
    m_blockType = static_cast<BlockType>(blockType);
    m_number = number;
    return Acad::eOk;
}

// --- Planes ---

Adesk::Boolean VdDbArc::isPlanar() const
{
    assertReadEnabled();
    return m_start.z == m_end.z && m_start.z == m_center.z;
}

Acad::ErrorStatus VdDbArc::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    AcDbArc host;
    if (!getDbArc(host))
        return Acad::eDegenerateGeometry;
    return host.getPlane(plane, planarity);
}

// An arc without usable geometry gets the identity matrix, since this method has no status to
// report failure with.
void VdDbArc::getEcs(AcGeMatrix3d& retVal) const
{
    AcDbArc host;
    if (getDbArc(host))
        host.getEcs(retVal);
    else
        retVal.setToIdentity();
}

// --- Curve protocol ---

Adesk::Boolean VdDbArc::isClosed() const
{
    assertReadEnabled();
    return Adesk::kFalse;
}

Adesk::Boolean VdDbArc::isPeriodic() const
{
    assertReadEnabled();
    return Adesk::kFalse;
}

Acad::ErrorStatus VdDbArc::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    point = m_start;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbArc::getEndPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    point = m_end;
    return Acad::eOk;
}

// The equivalent host arc answers; an arc never set has none.
#define VD_DBARC_ASK_HOST(CALL)                                                                                     \
    AcDbArc host;                                                                                                   \
    if (!getDbArc(host))                                                                                            \
        return Acad::eDegenerateGeometry;                                                                           \
    return host.CALL

// Parameters and distances here and in the methods below are those of the host arc: they grow
// counter-clockwise about the normal and do not follow the direction of travel.
Acad::ErrorStatus VdDbArc::getStartParam(double& param) const
{
    VD_DBARC_ASK_HOST(getStartParam(param));
}

Acad::ErrorStatus VdDbArc::getEndParam(double& param) const
{
    VD_DBARC_ASK_HOST(getEndParam(param));
}

Acad::ErrorStatus VdDbArc::getPointAtParam(double param, AcGePoint3d& point) const
{
    VD_DBARC_ASK_HOST(getPointAtParam(param, point));
}

Acad::ErrorStatus VdDbArc::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    VD_DBARC_ASK_HOST(getParamAtPoint(point, param));
}

Acad::ErrorStatus VdDbArc::getDistAtParam(double param, double& dist) const
{
    VD_DBARC_ASK_HOST(getDistAtParam(param, dist));
}

Acad::ErrorStatus VdDbArc::getParamAtDist(double dist, double& param) const
{
    VD_DBARC_ASK_HOST(getParamAtDist(dist, param));
}

Acad::ErrorStatus VdDbArc::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    VD_DBARC_ASK_HOST(getDistAtPoint(point, dist));
}

Acad::ErrorStatus VdDbArc::getPointAtDist(double dist, AcGePoint3d& point) const
{
    VD_DBARC_ASK_HOST(getPointAtDist(dist, point));
}

Acad::ErrorStatus VdDbArc::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    VD_DBARC_ASK_HOST(getFirstDeriv(param, firstDeriv));
}

Acad::ErrorStatus VdDbArc::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const
{
    VD_DBARC_ASK_HOST(getFirstDeriv(point, firstDeriv));
}

Acad::ErrorStatus VdDbArc::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    VD_DBARC_ASK_HOST(getSecondDeriv(param, secDeriv));
}

Acad::ErrorStatus VdDbArc::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const
{
    VD_DBARC_ASK_HOST(getSecondDeriv(point, secDeriv));
}

Acad::ErrorStatus VdDbArc::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                             Adesk::Boolean extend) const
{
    VD_DBARC_ASK_HOST(getClosestPointTo(givenPoint, pointOnCurve, extend));
}

Acad::ErrorStatus VdDbArc::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                             AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
    VD_DBARC_ASK_HOST(getClosestPointTo(givenPoint, direction, pointOnCurve, extend));
}

// The curve that comes back is whatever the host arc makes, so the direction and arrow settings
// are not carried over to it.
Acad::ErrorStatus VdDbArc::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projectedCurve) const
{
    VD_DBARC_ASK_HOST(getOrthoProjectedCurve(plane, projectedCurve));
}

Acad::ErrorStatus VdDbArc::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                             AcDbCurve*& projectedCurve) const
{
    VD_DBARC_ASK_HOST(getProjectedCurve(plane, projectionDir, projectedCurve));
}

Acad::ErrorStatus VdDbArc::getSpline(AcDbSpline*& spline) const
{
    VD_DBARC_ASK_HOST(getSpline(spline));
}

Acad::ErrorStatus VdDbArc::getArea(double& area) const
{
    VD_DBARC_ASK_HOST(getArea(area));
}

// Snap points are those of the plain host arc; the direction arrow contributes none.
Acad::ErrorStatus VdDbArc::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                             const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                             const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray& geomIds) const
{
    VD_DBARC_ASK_HOST(getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds));
}

Acad::ErrorStatus VdDbArc::subGetGeomExtents(AcDbExtents& extents) const
{
    VD_DBARC_ASK_HOST(getGeomExtents(extents));
}

Acad::ErrorStatus VdDbArc::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                       AcDbGsMarkerArray& gsMarkers) const
{
    VD_DBARC_ASK_HOST(getGsMarkersAtSubentPath(subPath, gsMarkers));
}

// The host arc stands in for this entity, so what is intersected is the curve itself without the
// arrow.
Acad::ErrorStatus VdDbArc::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                            AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                            Adesk::GsMarker otherGsMarker) const
{
    VD_DBARC_ASK_HOST(intersectWith(entity, intType, points, thisGsMarker, otherGsMarker));
}

Acad::ErrorStatus VdDbArc::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                            const AcGePlane& projPlane, AcGePoint3dArray& points,
                                            Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
    VD_DBARC_ASK_HOST(intersectWith(entity, intType, projPlane, points, thisGsMarker, otherGsMarker));
}

#undef VD_DBARC_ASK_HOST

// Returns a pointer and not a status, so it cannot use the shared macro, and reports a missing
// host arc as null.
AcDbEntity* VdDbArc::subSubentPtr(const AcDbFullSubentPath& id) const
{
    AcDbArc host;
    if (!getDbArc(host))
        return nullptr;
    return host.subentPtr(id);
}

// Replaces each host arc in the array, in place, by a new element of this class with the same
// direction, block type, arrow setting and entity properties. Step and number get the defaults
// from assign. Entries of other types stay as they are.
void VdDbArc::toArcElements(AcDbVoidPtrArray& curves) const
{
    for (int i = 0; i < curves.length(); ++i)
    {
        AcDbArc* arc = AcDbArc::cast(static_cast<AcDbEntity*>(curves[i]));
        if (arc == nullptr)
            continue;
        const bool clockwise = m_clockwise != 0;
        // The constructor expects the angles of the stored start and end. A clockwise piece starts
        // where the host arc ends: host angles 0 to 90 degrees are passed as 90 and 0, which keeps
        // the sweep at 90.
        auto* element = new VdDbArc(arc->center(), arc->normal(), arc->radius(),
                                    clockwise ? arc->endAngle() : arc->startAngle(),
                                    clockwise ? arc->startAngle() : arc->endAngle(), m_clockwise);
        element->m_blockType = m_blockType;
        element->m_arrowVisibility = m_arrowVisibility;
        element->setPropertiesFrom(this);
        curves[i] = element;
        // The element has taken the arc's place in the array, so the arc is freed here; nothing
        // else refers to it.
        delete arc;
    }
}

Acad::ErrorStatus VdDbArc::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    AcDbArc host;
    if (!getDbArc(host))
        return Acad::eDegenerateGeometry;
    // Results gather in a local array and are appended only on success, so the caller's array
    // keeps its earlier entries and gains nothing from a failed call.
    AcDbVoidPtrArray curves;
    const Acad::ErrorStatus es = host.getOffsetCurves(offsetDist, curves);
    if (es != Acad::eOk)
        return es;
    toArcElements(curves);
    offsetCurves.append(curves);
    return Acad::eOk;
}

// Splits the host arc and converts the pieces, which come in the host arc's counter-clockwise
// order even for a clockwise arc.
Acad::ErrorStatus VdDbArc::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
    AcDbArc host;
    if (!getDbArc(host))
        return Acad::eDegenerateGeometry;
    AcDbVoidPtrArray curves;
    const Acad::ErrorStatus es = host.getSplitCurves(params, curves);
    if (es != Acad::eOk)
        return es;
    toArcElements(curves);
    curveSegments.append(curves);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbArc::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const
{
    AcDbArc host;
    if (!getDbArc(host))
        return Acad::eDegenerateGeometry;
    AcDbVoidPtrArray curves;
    const Acad::ErrorStatus es = host.getSplitCurves(points, curves);
    if (es != Acad::eOk)
        return es;
    toArcElements(curves);
    curveSegments.append(curves);
    return Acad::eOk;
}

// Lets the host arc do the extending and then reads the new geometry back. A failure leaves the
// fields unchanged. The normal, direction and display settings are kept.
Acad::ErrorStatus VdDbArc::extend(double newParam)
{
    assertWriteEnabled();
    AcDbArc host;
    if (!getDbArc(host))
        return Acad::eDegenerateGeometry;
    const Acad::ErrorStatus es = host.extend(newParam);
    if (es != Acad::eOk)
        return es;
    AcGePoint3d start;
    AcGePoint3d end;
    host.getStartPoint(start);
    host.getEndPoint(end);
    m_center = host.center();
    // The host arc's start is the stored end of a clockwise arc, so the ends are exchanged on the
    // way back.
    m_start = m_clockwise != 0 ? end : start;
    m_end = m_clockwise != 0 ? start : end;
    // The lengthened arc may now sweep more than pi.
    m_greaterPI = host.totalAngle() > vdDbArc::kPi ? 1 : 0;
    return Acad::eOk;
}

// Same as extending to a parameter, but towards a point at a chosen end; the over-pi flag is again
// taken from the host arc's new sweep.
Acad::ErrorStatus VdDbArc::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    assertWriteEnabled();
    AcDbArc host;
    if (!getDbArc(host))
        return Acad::eDegenerateGeometry;
    const Acad::ErrorStatus es = host.extend(extendStart, toPoint);
    if (es != Acad::eOk)
        return es;
    AcGePoint3d start;
    AcGePoint3d end;
    host.getStartPoint(start);
    host.getEndPoint(end);
    m_center = host.center();
    m_start = m_clockwise != 0 ? end : start;
    m_end = m_clockwise != 0 ? start : end;
    m_greaterPI = host.totalAngle() > vdDbArc::kPi ? 1 : 0;
    return Acad::eOk;
}

// --- Entity services ---

Acad::ErrorStatus VdDbArc::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_start.transformBy(xform);
    m_end.transformBy(xform);
    m_center.transformBy(xform);
    // A zero normal means the geometry was never set. Normalising it would be meaningless, so it
    // stays zero. Otherwise scaling in the matrix is removed again to keep the normal at unit
    // length.
    if (!m_normal.isZeroLength())
    {
        m_normal.transformBy(xform);
        m_normal.normalize();
    }
    // A mirror turns the sense of rotation about the transformed normal.
    if (xform.det() < 0.0)
        m_clockwise = m_clockwise != 0 ? 0 : 1;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbArc::subGetClassID(CLSID* pClsid) const
{
    assertReadEnabled();
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    // {0D0D046D-6E33-4FF0-A540-4A33532352E8}
    *pClsid = {0x0D0D046D, 0x6E33, 0x4FF0, {0xA5, 0x40, 0x4A, 0x33, 0x53, 0x23, 0x52, 0xE8}};
    return Acad::eOk;
}
