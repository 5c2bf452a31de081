/*
 * Keeps a circular arc of a profile as start, end and centre points in station/elevation with a
 * direction flag, and derives radius, angles, grades, extremum and areas from these on demand. The
 * setters rewrite those values, and they must leave both ends on one circle about the centre
 * because the radius is measured to the start alone. Angles and the middle point lead to a
 * three-point arc, on which the queries by station and by grade are solved. Conversion to and from
 * drawing coordinates opens the owner view for reading and fails if that can't be done. Saving and
 * loading follow one fixed field order behind a version number.
 */
#include "VdDbProfileEntityCurveCircular.h"

#include "VdDbProfileView.h"
#include "VdPf.h"
#include "vdgeFunctions.h"
#include "vdpfFunctions.h"

#include "db/AcDbArc.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeLine2d.h"
#include "rx/AcRxMembers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

// Drawings store the class under this literal name, macro syntax and quotes included (40
// characters), so it is registered as it stands and not upper-cased.
VD_ACRX_DEFINE_DESC(VdDbProfileEntityCurveCircular)
VD_ACRX_DEFINE_RXINIT(
    VdDbProfileEntityCurveCircular, VdDbProfileEntity, 29, 6, 3071,
    []() -> AcRxObject* { return new VdDbProfileEntityCurveCircular(); },
    ACRX_T("ACRX_T(\"VdDbProfileEntityCurveCircular\")"),
    VDPF_PROXY_DESCRIPTION(L"Примитив профиля - Круговая кривая"))

namespace vdDbProfileEntityCurveCircular
{
// Written ahead of the class's own fields, and the only value dwgInFields accepts. A change to the
// stored fields needs a new number together with a reading branch that still takes this one.
constexpr Adesk::UInt32 kCurrentVersion = 1;
constexpr double kPi = std::numbers::pi;
} // namespace vdDbProfileEntityCurveCircular

VdDbProfileEntityCurveCircular::VdDbProfileEntityCurveCircular() = default;

VdDbProfileEntityCurveCircular::VdDbProfileEntityCurveCircular(const AcGeCircArc2d& arc)
    : m_start(arc.startPoint()), m_end(arc.endPoint()), m_center(arc.center()),
      m_clockWise(arc.isClockWise() ? 1 : 0)
{
}

VdDbProfileEntityCurveCircular::VdDbProfileEntityCurveCircular(const AcGePoint2d& center, double radius,
                                                               double startAngle, double endAngle,
                                                               int clockWise)
    : m_segmentCount(10)
{
    set(center, radius, startAngle, endAngle, clockWise);
}

// Delegates to the default constructor and then assigns, so the list of copied members is kept in
// operator= alone.
VdDbProfileEntityCurveCircular::VdDbProfileEntityCurveCircular(const VdDbProfileEntityCurveCircular& source)
    : VdDbProfileEntityCurveCircular()
{
    *this = source;
}

// Records of grips still shown go with the entity (their grips would otherwise never free them).
VdDbProfileEntityCurveCircular::~VdDbProfileEntityCurveCircular()
{
    deleteGripData(m_gripData);
}

// Copies entity properties, base data, geometry, segment count and blocks. The grip records in
// m_gripData are left out on purpose: the destructor frees them, so two objects must not share the
// same ones.
VdDbProfileEntityCurveCircular&
VdDbProfileEntityCurveCircular::operator=(const VdDbProfileEntityCurveCircular& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    setPropertiesFrom(&source, true);
    VdDbProfileEntity::operator=(source);
    m_start = source.m_start;
    m_end = source.m_end;
    m_center = source.m_center;
    m_clockWise = source.m_clockWise;
    m_segmentCount = source.m_segmentCount;
    for (int i = 0; i < 6; ++i)
        m_block[i] = source.m_block[i];
    return *this;
}

// Assigns just the VdDbStyleCurve part; the points, direction, segment count and blocks stay as
// they are.
void VdDbProfileEntityCurveCircular::copyStyledPart(const VdDbStyleCurve& source)
{
    VdDbStyleCurve::operator=(source);
}

// The copy is allocated with new and belongs to the caller.
AcRxObject* VdDbProfileEntityCurveCircular::clone() const
{
    return new VdDbProfileEntityCurveCircular(*this);
}

AcGePoint2d VdDbProfileEntityCurveCircular::startStationElevation() const
{
    assertReadEnabled();
    return m_start;
}

AcGePoint2d VdDbProfileEntityCurveCircular::endStationElevation() const
{
    assertReadEnabled();
    return m_end;
}

AcGePoint2d VdDbProfileEntityCurveCircular::centerStationElevation() const
{
    assertReadEnabled();
    return m_center;
}

void VdDbProfileEntityCurveCircular::setCenterStationElevation(const AcGePoint2d& center)
{
    assertWriteEnabled();
    // The shift has to be taken before m_center is overwritten. Moving both ends by it keeps
    // radius, angles and direction: a centre going from (100, 50) to (110, 45) takes a start at
    // (90, 50) to (100, 45).
    const AcGeVector2d shift = center - m_center;
    m_start += shift;
    m_end += shift;
    m_center = center;
}

void VdDbProfileEntityCurveCircular::setCenterStationElevation(double station, double elevation)
{
    setCenterStationElevation(AcGePoint2d(station, elevation));
}

// No radius is stored; it is the distance from the centre to the start. The end isn't consulted,
// so an end off that circle goes unnoticed here.
double VdDbProfileEntityCurveCircular::radius() const
{
    assertReadEnabled();
    return m_center.distanceTo(m_start);
}

// The centre and both end angles stay, so the ends slide along their radii: about centre (0, 0), a
// start at (-5, 0) goes to (-10, 0) when the radius becomes 10.
int VdDbProfileEntityCurveCircular::setRadius(double radius)
{
    assertWriteEnabled();
    AcGeCircArc2d arc = curve();
    arc.setRadius(radius);
    set(arc.startPoint(), arc.center(), arc.endPoint(), arc.isClockWise() ? 1 : 0);
    return 0;
}

int VdDbProfileEntityCurveCircular::isClockWise() const
{
    assertReadEnabled();
    return m_clockWise;
}

void VdDbProfileEntityCurveCircular::setClockWise(int clockWise)
{
    assertWriteEnabled();
    // Flags are compared by truth, since some set overloads store the value as passed: 5 and 1
    // count as the same direction. Without this return, a call that changes nothing would still
    // swap the ends.
    if ((clockWise != 0) == (m_clockWise != 0))
        return;
    m_clockWise = clockWise != 0 ? 1 : 0;
    // Swapping the ends along with the flag keeps the same piece of the circle, now run from the
    // other side. Changing the flag alone would give the remaining part of the circle, which is
    // what negative() does.
    std::swap(m_start, m_end);
}

long VdDbProfileEntityCurveCircular::segmentCount() const
{
    assertReadEnabled();
    return m_segmentCount;
}

void VdDbProfileEntityCurveCircular::setSegmentCount(long count)
{
    assertWriteEnabled();
    m_segmentCount = count;
}

int VdDbProfileEntityCurveCircular::blockByType(BlockType type) const
{
    // The type indexes m_block directly, so the test relies on kBlockLengthProj and kBlockEndGrade
    // being the first and last of its six slots. Types outside give 0 here and are ignored by
    // setBlockByType.
    assertReadEnabled();
    if (type < kBlockLengthProj || type > kBlockEndGrade)
        return 0;
    return m_block[type];
}

void VdDbProfileEntityCurveCircular::setBlockByType(BlockType type, int block)
{
    assertWriteEnabled();
    if (type < kBlockLengthProj || type > kBlockEndGrade)
        return;
    // The derived blocks are set but never cleared. Releasing the projection length while both end
    // points are fixed puts its block straight back, and releasing an end point later leaves the
    // length blocked until it is released by its own call.
    m_block[type] = block;
    // Both end points fixed fix the projection length; with the radius, both grades as well.
    if (m_block[kBlockStartPoint] != 0 && m_block[kBlockEndPoint] != 0)
    {
        m_block[kBlockLengthProj] = 1;
        if (m_block[kBlockRadius] != 0)
        {
            m_block[kBlockStartGrade] = 1;
            m_block[kBlockEndGrade] = 1;
        }
    }
}

// The three points must be distinct and not on one line, or no circle passes through them. The
// ends are stored exactly as given, not read back from the computed arc, while centre and
// direction come from it.
void VdDbProfileEntityCurveCircular::set(const AcGePoint2d& start, const AcGePoint2d& through,
                                         const AcGePoint2d& end)
{
    assertWriteEnabled();
    const AcGeCircArc2d arc(start, through, end);
    m_start = start;
    m_end = end;
    m_center = arc.center();
    m_clockWise = arc.isClockWise() ? 1 : 0;
}

void VdDbProfileEntityCurveCircular::set(const AcGePoint3d& start, const AcGePoint3d& through,
                                         const AcGePoint3d& end)
{
    const AcDbObjectId view = ownerView();
    set(vdpfGetStElPoint(start, view), vdpfGetStElPoint(through, view), vdpfGetStElPoint(end, view));
}

// Stores the values unchecked. The caller has to make sure that start and end are equally far from
// the centre and that the direction picks the wanted one of the two arcs between them.
void VdDbProfileEntityCurveCircular::set(const AcGePoint2d& start, const AcGePoint2d& center,
                                         const AcGePoint2d& end, int clockWise)
{
    assertWriteEnabled();
    m_start = start;
    m_center = center;
    m_end = end;
    m_clockWise = clockWise;
}

// Angles are in radians, counterclockwise from the station axis. With centre (0, 0) and radius 10,
// a start angle of pi gives (-10, 0) and an end angle of pi/2 gives (0, 10); whether the arc takes
// the short or the long way between them rests on clockWise.
void VdDbProfileEntityCurveCircular::set(const AcGePoint2d& center, double radius, double startAngle,
                                         double endAngle, int clockWise)
{
    assertWriteEnabled();
    m_center = center;
    m_start = center + AcGeVector2d(std::cos(startAngle), std::sin(startAngle)) * radius;
    m_end = center + AcGeVector2d(std::cos(endAngle), std::sin(endAngle)) * radius;
    m_clockWise = clockWise;
}

// Finds the arc through both ends that has the given grade at one of them. Its centre lies on the
// normal to the grade there and on the perpendicular bisector of the chord. Returns 0 with the arc
// unchanged when these don't meet, as when the grade equals the slope of the chord. For (0, 0),
// (10, 0) and grade 1 at the start, the normal meets the bisector x = 5 at centre (5, -5).
int VdDbProfileEntityCurveCircular::set(const AcGePoint2d& start, const AcGePoint2d& end, double grade,
                                        int atStart)
{
    assertWriteEnabled();
    const double s = end.x < start.x ? -1.0 : 1.0;
    const AcGeVector2d travel(s, s * grade);
    const AcGePoint2d at = atStart != 0 ? start : end;
    const AcGeLine2d normal(at, AcGeVector2d(-s * grade, s));
    const AcGeVector2d chord = end - start;
    const AcGeLine2d bisector(start + chord * 0.5, chord.perpVector());
    AcGePoint2d center;
    if (!normal.intersectWith(bisector, center))
        return 0;
    // The centre right of the chord makes the arc clockwise; an arc leaving the point away from
    // the chord is the longer one, of the other direction.
    const AcGeVector2d toCenter = center - at;
    // angleTo gives no sign, so the side is found by turning the chord counterclockwise by that
    // angle. If it lands on toCenter, the centre is on the left. For chord (10, 0) and toCenter
    // (5, -5) the angle is 45 degrees, the turned chord points up and to the right, 90 degrees
    // off, and the arc is clockwise.
    AcGeVector2d turned = chord;
    turned.rotateBy(chord.angleTo(toCenter));
    int clockWise = turned.angleTo(toCenter) > 1e-10 ? 1 : 0;
    // A steep grade can leave the chord by more than a right angle even though both head the same
    // way in station. Grade 2 with chord (1, -3) gives the product 1 - 6 = -5, so the angle is
    // over 90 degrees and the direction is reversed.
    if (travel.angleTo(chord) > vdDbProfileEntityCurveCircular::kPi / 2.0)
        clockWise = 1 - clockWise;
    m_start = start;
    m_end = end;
    m_center = center;
    m_clockWise = clockWise;
    return 1;
}

int VdDbProfileEntityCurveCircular::set(const AcGePoint2d& start, const AcGePoint2d& end, int clockWise,
                                        double radius)
{
    assertWriteEnabled();
    // Circles of the given radius about both ends meet at the possible centres. Ends 10 apart need
    // a radius of at least 5: below that there is no hit and 0 is returned with the arc unchanged,
    // at exactly 5 the circles touch in a single centre, and above it there are two.
    const AcGeCircArc2d aroundStart(start, std::fabs(radius));
    const AcGeCircArc2d aroundEnd(end, std::fabs(radius));
    int count = 0;
    AcGePoint2d first;
    AcGePoint2d second;
    if (!aroundStart.intersectWith(aroundEnd, count, first, second) || count == 0)
        return 0;
    // A negative radius asks for the opposite direction. The sign must be settled before the
    // centre is chosen, because the final direction decides between the two hits.
    int direction = clockWise != 0 ? 1 : 0;
    if (radius < 0.0)
        direction = 1 - direction;
    m_start = start;
    m_end = end;
    m_clockWise = direction;
    m_center = count == 1 ? first : (direction != 0 ? second : first);
    return 1;
}

// angleTo yields 0 to pi without telling above from below, so points lower than the centre are
// mirrored to pi to 2*pi. A point straight below gives 2*pi - pi/2 = 3*pi/2. A point level with
// the centre on its right gives 0, not 2*pi, which is why some callers test for 0 separately.
double VdDbProfileEntityCurveCircular::angleOf(const AcGePoint2d& point) const
{
    const AcGeVector2d radial = point - m_center;
    const double angle = AcGeVector2d::kXAxis.angleTo(radial);
    return m_center.y > point.y ? 2.0 * vdDbProfileEntityCurveCircular::kPi - angle : angle;
}

double VdDbProfileEntityCurveCircular::startAngle() const
{
    assertReadEnabled();
    return angleOf(m_start);
}

double VdDbProfileEntityCurveCircular::endAngle() const
{
    assertReadEnabled();
    return angleOf(m_end);
}

double VdDbProfileEntityCurveCircular::totalAngle() const
{
    assertReadEnabled();
    const double a = angleOf(m_start);
    const double e = angleOf(m_end);
    // Equal angles are taken as a full circle, not as an empty arc. Otherwise a full turn is added
    // when the arc passes angle 0: clockwise from pi/4 to 7*pi/4 gives pi/4 - 7*pi/4 + 2*pi =
    // pi/2.
    if (a == e)
        return 2.0 * vdDbProfileEntityCurveCircular::kPi;
    if (m_clockWise != 0)
        return e > a ? a - e + 2.0 * vdDbProfileEntityCurveCircular::kPi : a - e;
    return a > e ? e - a + 2.0 * vdDbProfileEntityCurveCircular::kPi : e - a;
}

AcGePoint2d VdDbProfileEntityCurveCircular::middlePoint() const
{
    assertReadEnabled();
    const double a = angleOf(m_start);
    const double e = angleOf(m_end);
    // The mean of the two angles is right unless the arc passes angle 0; then it falls on the
    // opposite side and half a turn is added. Counterclockwise from 270 to 45 degrees, the mean
    // 157.5 becomes 337.5, which is 67.5 degrees from either end.
    double c = (a + e) / 2.0;
    if ((e < a && m_clockWise == 0) || (e > a && m_clockWise != 0))
        c += vdDbProfileEntityCurveCircular::kPi;
    AcGePoint2d middle = m_start;
    middle.rotateBy(c - a, m_center);
    return middle;
}

// The middle point settles which of the two arcs between the ends is meant, and the order of the
// three points carries the direction, so neither has to be passed on separately.
AcGeCircArc2d VdDbProfileEntityCurveCircular::curve() const
{
    return AcGeCircArc2d(m_start, middlePoint(), m_end);
}

int VdDbProfileEntityCurveCircular::isCrest() const
{
    assertReadEnabled();
    const double a = angleOf(m_start);
    const double e = angleOf(m_end);
    // The two tests treat a start at exactly pi differently. From the leftmost point a
    // counterclockwise arc goes down and is a sag, while a clockwise one goes up and is a crest.
    // Arcs passing angle 0 give 0 in both cases.
    if (m_clockWise == 0)
        return a < e && a < vdDbProfileEntityCurveCircular::kPi ? 1 : 0;
    return a > e && a <= vdDbProfileEntityCurveCircular::kPi ? 1 : 0;
}

// Accepts arcs of at most half a circle whose ends both lie in the upper or both in the lower
// half, so that the curve doesn't turn back in station. Clockwise from pi/4 to 7*pi/4 is only a
// quarter circle but is refused, as it bulges round the right side. Angle 0 counts for both
// halves, since angleOf never distinguishes it from a full turn.
int VdDbProfileEntityCurveCircular::isCurveEnable() const
{
    const double a = angleOf(m_start);
    const double e = angleOf(m_end);
    if (totalAngle() > vdDbProfileEntityCurveCircular::kPi)
        return 0;
    if (a <= vdDbProfileEntityCurveCircular::kPi && e <= vdDbProfileEntityCurveCircular::kPi)
        return 1;
    const auto lower = [](double angle)
    { return angle >= vdDbProfileEntityCurveCircular::kPi || angle == 0.0; };
    return lower(a) && lower(e) ? 1 : 0;
}

int VdDbProfileEntityCurveCircular::extremum(AcGePoint2d& point) const
{
    assertReadEnabled();
    const int crest = isCrest();
    const double r = radius();
    // The top or bottom of the whole circle is written to point even when the arc doesn't reach
    // it; the return value tells whether it lies inside. The tests are strict, so an extremum
    // exactly at an end gives 0, and minElevation and maxElevation then take that end.
    point = m_center + AcGeVector2d(0.0, crest != 0 ? r : -r);
    const double a = angleOf(m_start);
    const double e = angleOf(m_end);
    const double half = vdDbProfileEntityCurveCircular::kPi / 2.0;
    const double threeHalves = 3.0 * vdDbProfileEntityCurveCircular::kPi / 2.0;
    if (crest != 0)
        return (m_clockWise != 0 ? a > half && e < half : a < half && e > half) ? 1 : 0;
    // For a sag, angle 0 stands for a full turn: an arc in the lower half that begins or ends at
    // the rightmost point has 0 there and would otherwise fail the comparison with 3*pi/2.
    if (m_clockWise != 0)
        return (a > threeHalves || a == 0.0) && e < threeHalves ? 1 : 0;
    return a < threeHalves && (e > threeHalves || e == 0.0) ? 1 : 0;
}

// Moves the whole arc without reshaping it. A crest of radius 100 with its top wanted at (50, 20)
// gets the centre (50, -80).
void VdDbProfileEntityCurveCircular::setExtremum(const AcGePoint2d& point)
{
    const double r = radius();
    setCenterStationElevation(point - AcGeVector2d(0.0, isCrest() != 0 ? r : -r));
}

void VdDbProfileEntityCurveCircular::setExtremum(double station, double elevation)
{
    setExtremum(AcGePoint2d(station, elevation));
}

namespace vdDbProfileEntityCurveCircular
{
// The tangent at an end point, turned to point out of the arc (away from its middle).
AcGeVector2d outwardTangent(const AcGePoint2d& point, const AcGePoint2d& center, const AcGePoint2d& middle)
{
    // The perpendicular of the radius can point either way along the circle. Less than a right
    // angle to the direction of the middle means that it runs into the arc, so it is turned round.
    // With centre (0, 0), point (-5, 0) and middle (0, 5) it is (0, -5), which already leads out.
    AcGeVector2d t = (point - center).perpVector();
    if (t.angleTo(middle - center) < vdDbProfileEntityCurveCircular::kPi / 2.0)
        t.negate();
    return t.normal(AcGeContext::gTol);
}
} // namespace vdDbProfileEntityCurveCircular

AcGeVector2d VdDbProfileEntityCurveCircular::startTangent() const
{
    assertReadEnabled();
    return vdDbProfileEntityCurveCircular::outwardTangent(m_start, m_center, middlePoint());
}

AcGeVector2d VdDbProfileEntityCurveCircular::endTangent() const
{
    assertReadEnabled();
    return vdDbProfileEntityCurveCircular::outwardTangent(m_end, m_center, middlePoint());
}

double VdDbProfileEntityCurveCircular::startGrade() const
{
    // The start tangent points back, against the run of the arc, so the elevation part is negated
    // here and not in endGrade. An arc rising to the right at 45 degrees has the tangent (-0.71,
    // -0.71) and passes -0.71 and 0.71.
    const AcGeVector2d t = startTangent();
    return vdgeElevationToGrade(t.x, -t.y, 0.0);
}

double VdDbProfileEntityCurveCircular::endGrade() const
{
    const AcGeVector2d t = endTangent();
    return vdgeElevationToGrade(t.x, t.y, 0.0);
}

// Meets the arc with a vertical line at the station. A station off the arc gives eInvalidInput and
// leaves point unchanged. An arc that turns back can be met twice, and then the first reported hit
// is used; arcs accepted by isCurveEnable avoid this.
Acad::ErrorStatus VdDbProfileEntityCurveCircular::pointByStation(double station, AcGePoint2d& point) const
{
    assertReadEnabled();
    const AcGeLine2d vertical(AcGePoint2d(station, 0.0), AcGeVector2d::kYAxis);
    int count = 0;
    AcGePoint2d first;
    AcGePoint2d second;
    if (!curve().intersectWith(vertical, count, first, second) || count == 0)
        return Acad::eInvalidInput;
    point = first;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::pointByGrade(double grade, AcGePoint2d& point) const
{
    assertReadEnabled();
    const double s = m_start.x > m_end.x ? -1.0 : 1.0;
    // The tangent has the wanted grade where the radius is perpendicular to it, so a line through
    // the centre along that normal is met with the arc. Grade 0 gives a vertical line and thus the
    // top or bottom. A grade the arc doesn't reach returns eInvalidInput.
    const AcGeLine2d normal(m_center, AcGeVector2d(-grade, s));
    int count = 0;
    AcGePoint2d first;
    AcGePoint2d second;
    if (!curve().intersectWith(normal, count, first, second) || count == 0)
        return Acad::eInvalidInput;
    point = first;
    return Acad::eOk;
}

int VdDbProfileEntityCurveCircular::gradeByStation(double station, double& grade) const
{
    AcGePoint2d point;
    if (pointByStation(station, point) != Acad::eOk)
        return 0;
    // Which way the perpendicular points doesn't matter, because the sign cancels in the quotient.
    // About centre (0, 0), the point (3, 4) gives (-4, 3) and grade -0.75. Level with the centre
    // the tangent is vertical, so 0 is returned and grade is left alone.
    const AcGeVector2d t = (point - m_center).perpVector();
    if (t.x == 0.0)
        return 0;
    grade = t.y / t.x;
    return 1;
}

int VdDbProfileEntityCurveCircular::elevationByStation(double station, double& elevation) const
{
    AcGePoint2d point;
    if (pointByStation(station, point) != Acad::eOk)
        return 0;
    elevation = point.y;
    return 1;
}

namespace vdDbProfileEntityCurveCircular
{
// The intersection of the end tangent lines (perpendicular to the radii at the ends).
bool tangentsIntersection(const AcGePoint2d& start, const AcGePoint2d& end, const AcGePoint2d& center,
                          AcGePoint2d& point)
{
    // The tangents of a half circle are parallel and have no common point. The result is then
    // false, and bisector() and tangent() return 0.
    const AcGeLine2d atStart(start, (start - center).perpVector());
    const AcGeLine2d atEnd(end, (end - center).perpVector());
    return atStart.intersectWith(atEnd, point, AcGeContext::gTol);
}
} // namespace vdDbProfileEntityCurveCircular

// The height of the arc over its chord, for arcs up to half a circle. With radius 5 and a chord of
// 8, the chord's middle is 3 from the centre and the result is 2.
double VdDbProfileEntityCurveCircular::domer() const
{
    assertReadEnabled();
    const AcGePoint2d middle = m_start + (m_end - m_start) * 0.5;
    return radius() - middle.distanceTo(m_center);
}

double VdDbProfileEntityCurveCircular::horda() const
{
    assertReadEnabled();
    return m_start.distanceTo(m_end);
}

double VdDbProfileEntityCurveCircular::bisector() const
{
    assertReadEnabled();
    AcGePoint2d corner;
    if (!vdDbProfileEntityCurveCircular::tangentsIntersection(m_start, m_end, m_center, corner))
        return 0.0;
    // The distance from the corner of the end tangents to the arc. For a quarter circle of radius
    // 5 the corner is 7.07 from the centre, which gives 2.07; tangent() gives 5 for the same arc,
    // measured from either end alike.
    return corner.distanceTo(m_center) - radius();
}

double VdDbProfileEntityCurveCircular::tangent() const
{
    assertReadEnabled();
    AcGePoint2d corner;
    if (!vdDbProfileEntityCurveCircular::tangentsIntersection(m_start, m_end, m_center, corner))
        return 0.0;
    return corner.distanceTo(m_start);
}

namespace vdDbProfileEntityCurveCircular
{
// The area between the arc through three points and elevation 0, the arc not crossing 0 inside:
// the triangle under the chord, the segment between the arc and its chord on the side the curve
// bends, and the rectangle between the chord's nearer end and 0.
double areaOfArc(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3, int crest)
{
    const AcGeCircArc2d arc(p1, p2, p3);
    AcGePoint2dArray samples;
    arc.getSamplePoints(3, samples);
    if (samples.length() < 3)
        return 0.0;
    const AcGePoint2d q0 = samples[0];
    const AcGePoint2d q1 = samples[1];
    const AcGePoint2d q2 = samples[2];
    const double width = std::fabs(q0.x - q2.x);
    const double triangle = 0.5 * width * std::fabs(q0.y - q2.y);
    double segment = 0.0;
    arc.area(arc.paramOf(arc.startPoint()), arc.paramOf(arc.endPoint()), segment, AcGeContext::gTol);
    // The side of 0 the arc lies on, told by its middle: an end on 0 (a crossing, or a chord on
    // the zero line up to rounding) does not tell it.
    const bool below = q1.y != 0.0 ? q1.y < 0.0 : (q0.y < 0.0 || q2.y < 0.0);
    // A crest above 0 bulges away from the zero line, so the segment is added; below 0 it bulges
    // towards the line and is taken off. A sag is the mirror case.
    double result = 0.0;
    if (crest != 0)
        result = below ? triangle - segment : triangle + segment;
    else
        result = below ? triangle + segment : triangle - segment;
    // The end nearer to 0 sets the height of the rectangle: the larger elevation below 0, the
    // smaller above. For a crest 8 wide with ends at 2 and 4, the triangle is 8 and the rectangle
    // 16, so the area is 24 plus the segment.
    const double nearer = below ? std::max(q0.y, q2.y) : std::min(q0.y, q2.y);
    return result + width * std::fabs(nearer);
}
} // namespace vdDbProfileEntityCurveCircular

// Area between the arc, raised by shift, and elevation 0 over a range of stations given in either
// order. Parts above and below 0 add up and don't cancel. Stations beyond the arc are cut to its
// ends: with an arc from 100 to 200, asking for 50 to 150 measures 100 to 150.
double VdDbProfileEntityCurveCircular::areaAt(double station1, double station2, double shift) const
{
    assertReadEnabled();
    if (station1 == station2)
        return 0.0;
    if (station1 > station2)
        std::swap(station1, station2);
    // The range test takes the start station as the smaller one.
    if (station1 >= m_end.x || station2 <= m_start.x)
        return 0.0;
    if (station1 <= m_start.x)
        station1 = m_start.x;
    if (station2 >= m_end.x)
        station2 = m_end.x;
    if (station1 == station2)
        return 0.0;
    AcGePoint2d p1;
    AcGePoint2d p2;
    AcGePoint2d p3;
    if (pointByStation(station1, p1) != Acad::eOk)
        p1 = m_start;
    if (pointByStation(station2, p3) != Acad::eOk)
        p3 = m_end;
    if (pointByStation((station1 + station2) / 2.0, p2) != Acad::eOk)
        pointByStation((p1.x + p3.x) / 2.0, p2);
    // The raise comes after the station look-ups, since pointByStation works on the stored,
    // unraised arc.
    const AcGeVector2d raise(0.0, shift);
    p1 += raise;
    p2 += raise;
    p3 += raise;

    // A raised arc that crosses elevation 0 inside the range is measured in pieces split at the
    // crossings (at most two); each piece lies on one side of 0.
    const int crest = isCrest();
    const AcGeCircArc2d raised(p1, p2, p3);
    int count = 0;
    AcGePoint2d first;
    AcGePoint2d second;
    const AcGeLine2d zero(AcGePoint2d(0.0, 0.0), AcGeVector2d::kXAxis);
    const double t1 = raised.paramOf(p1);
    const double t3 = raised.paramOf(p3);
    // The list starts with the parameter of p1 and ends with that of p3, with the crossings
    // between them. Only the crossings are sorted, and t3 is appended afterwards, so both ends
    // keep their places.
    std::vector<double> cuts{t1};
    if (raised.intersectWith(zero, count, first, second))
    {
        for (int k = 0; k < count; ++k)
        {
            const AcGePoint2d crossing = k == 0 ? first : second;
            // A crossing at an end of the range splits nothing and would only make a piece of no
            // width, so it is skipped.
            if (std::fabs(crossing.x - p1.x) > 1e-9 && std::fabs(crossing.x - p3.x) > 1e-9)
                cuts.push_back(raised.paramOf(crossing));
        }
    }
    std::sort(cuts.begin() + 1, cuts.end());
    cuts.push_back(t3);
    if (cuts.size() == 2)
        return vdDbProfileEntityCurveCircular::areaOfArc(p1, p2, p3, crest);
    double area = 0.0;
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k)
    {
        const AcGePoint2d from = k == 0 ? p1 : raised.evalPoint(cuts[k]);
        const AcGePoint2d to = k + 2 == cuts.size() ? p3 : raised.evalPoint(cuts[k + 1]);
        // Evaluating the arc at a crossing leaves a rounding remainder in the elevation. Inner
        // cuts are put on 0 exactly, while the outer ends keep the true p1 and p3. Two crossings
        // give four cuts and three pieces, with p1 used in the first and p3 in the last.
        AcGePoint2d end = to;
        if (k + 2 != cuts.size())
            end.y = 0.0;
        AcGePoint2d start = from;
        if (k != 0)
            start.y = 0.0;
        area += vdDbProfileEntityCurveCircular::areaOfArc(
            start, raised.evalPoint((cuts[k] + cuts[k + 1]) / 2.0), end, crest);
    }
    return area;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getAcadPoints(AcGePoint3d& start, AcGePoint3d& end,
                                                                AcGePoint3d& center) const
{
    assertReadEnabled();
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return view.openStatus();
    start = view->transToAcad(m_start, 0);
    end = view->transToAcad(m_end, 0);
    center = view->transToAcad(m_center, 0);
    return Acad::eOk;
}

// The direction flag is not touched, so the points must come in the order that fits it. If the
// view can't be opened, its status is returned and the arc stays as it was.
Acad::ErrorStatus VdDbProfileEntityCurveCircular::setAcadPoints(const AcGePoint3d& start,
                                                                const AcGePoint3d& end,
                                                                const AcGePoint3d& center)
{
    assertWriteEnabled();
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return view.openStatus();
    m_start = view->transToStEl(start, 0);
    m_end = view->transToStEl(end, 0);
    m_center = view->transToStEl(center, 0);
    return Acad::eOk;
}

int VdDbProfileEntityCurveCircular::getDbPolyline(AcDbPolyline& polyline) const
{
    assertReadEnabled();
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return 0;
    // The samples are taken in station/elevation and converted one by one, so the polyline also
    // fits a view in which a circle would not stay a circle. The segment count is passed as the
    // number of points: 10 gives 10 vertices.
    AcGePoint2dArray samples;
    curve().getSamplePoints(static_cast<int>(m_segmentCount), samples);
    polyline.reset(true, polyline.numVerts());
    for (int i = 0; i < samples.length(); ++i)
    {
        const AcGePoint3d point = view->transToAcad(samples[i], 0);
        polyline.addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(point.x, point.y));
    }
    if (m_start.isEqualTo(m_end, AcGeContext::gTol))
        polyline.setClosed(true);
    return 1;
}

int VdDbProfileEntityCurveCircular::getDbArc(AcDbArc& arc) const
{
    assertReadEnabled();
    double a = angleOf(m_start);
    double e = angleOf(m_end);
    // An AcDbArc runs counterclockwise about its normal, so a clockwise arc is given with its
    // angles exchanged: 3*pi/4 to pi/4 becomes pi/4 to 3*pi/4. The centre and radius stay in
    // station/elevation units, without conversion through the view.
    if (m_clockWise != 0)
        std::swap(a, e);
    arc.setNormal(AcGeVector3d::kZAxis);
    arc.setCenter(AcGePoint3d(m_center.x, m_center.y, 0.0));
    arc.setRadius(radius());
    arc.setStartAngle(a);
    arc.setEndAngle(e);
    return 1;
}

VdDbProfileEntity::EntityType VdDbProfileEntityCurveCircular::entityType() const
{
    return kEntityCurveCircular;
}

double VdDbProfileEntityCurveCircular::lengthProj() const
{
    assertReadEnabled();
    return std::fabs(m_end.x - m_start.x);
}

// Radius times the angle in radians: a quarter circle of radius 100 is about 157.08 long.
double VdDbProfileEntityCurveCircular::lengthFull() const
{
    return radius() * totalAngle();
}

// The ends bound the stations only while the arc doesn't bulge past them sideways, which holds for
// arcs accepted by isCurveEnable. The same goes for maxStation.
double VdDbProfileEntityCurveCircular::minStation() const
{
    assertReadEnabled();
    return std::min(m_start.x, m_end.x);
}

double VdDbProfileEntityCurveCircular::maxStation() const
{
    assertReadEnabled();
    return std::max(m_start.x, m_end.x);
}

double VdDbProfileEntityCurveCircular::minElevation() const
{
    AcGePoint2d point;
    // A crest has its lowest point at an end, so the extremum matters for a sag alone, and only if
    // the arc reaches it. With centre (0, 5) and ends (-3, 1) and (3, 1), the sag goes down to 0.
    // maxElevation is the mirror case.
    if (isCrest() == 0 && extremum(point) != 0)
        return point.y;
    return std::min(m_start.y, m_end.y);
}

double VdDbProfileEntityCurveCircular::maxElevation() const
{
    AcGePoint2d point;
    if (isCrest() != 0 && extremum(point) != 0)
        return point.y;
    return std::max(m_start.y, m_end.y);
}

// Reverses the run of the arc through setClockWise, which also swaps the ends, so the curve itself
// stays in place.
void VdDbProfileEntityCurveCircular::flip()
{
    setClockWise(isClockWise() != 0 ? 0 : 1);
}

// Changes the direction but not the ends, so the arc becomes the rest of the same circle: a
// quarter circle turns into three quarters.
void VdDbProfileEntityCurveCircular::negative()
{
    assertWriteEnabled();
    m_clockWise = m_clockWise != 0 ? 0 : 1;
}

int VdDbProfileEntityCurveCircular::isOn(const AcGePoint2d& point, int extended) const
{
    assertReadEnabled();
    const double tolerance = AcGeContext::gTol.equalPoint();
    if (extended == 0)
        return curve().distanceTo(point) < tolerance ? 1 : 0;
    // Extended, the test is made against the whole upper half circle for a crest, or the lower one
    // for a sag. With centre (0, 0) and a crest from (-3, 4) to (3, 4), the point (4, 3) is off
    // the arc but counts as on it when extended.
    const double r = radius();
    const double up = isCrest() != 0 ? r : -r;
    const AcGeCircArc2d half(AcGePoint2d(m_center.x - r, m_center.y),
                             AcGePoint2d(m_center.x, m_center.y + up),
                             AcGePoint2d(m_center.x + r, m_center.y));
    return half.distanceTo(point) < tolerance ? 1 : 0;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The order here must match dwgInFields exactly: style part, remaining base fields, version,
    // then the class's own data. The writes after the version aren't checked one by one; the
    // filer's status at the end reports a failure among them.
    if (const Acad::ErrorStatus es = VdDbStyleCurve::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = dwgOutFieldsWithoutBaseClass(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(vdDbProfileEntityCurveCircular::kCurrentVersion);
        es != Acad::eOk)
        return es;
    filer->writePoint2d(m_start);
    filer->writePoint2d(m_end);
    filer->writePoint2d(m_center);
    filer->writeBoolean(m_clockWise != 0);
    // The member is a long, whose size differs between platforms, so it is stored with a fixed 32
    // bits.
    filer->writeInt32(static_cast<Adesk::Int32>(m_segmentCount));
    for (int block : m_block)
        filer->writeBoolean(block != 0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleCurve::dwgInFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = dwgInFieldsWithoutBaseClass(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Only version 1 was ever written by this class.
    if (version != vdDbProfileEntityCurveCircular::kCurrentVersion)
        return Acad::eMakeMeProxy;
    // The class's own fields are read into locals and taken over only once the filer reports no
    // error, so a broken read leaves the arc's members unchanged.
    AcGePoint2d start;
    AcGePoint2d end;
    AcGePoint2d center;
    Adesk::Boolean clockWise = false;
    Adesk::Int32 segmentCount = 0;
    Adesk::Boolean block[6] = {false, false, false, false, false, false};
    filer->readPoint2d(&start);
    filer->readPoint2d(&end);
    filer->readPoint2d(&center);
    filer->readBoolean(&clockWise);
    filer->readInt32(&segmentCount);
    for (Adesk::Boolean& flag : block)
        filer->readBoolean(&flag);
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    m_start = start;
    m_end = end;
    m_center = center;
    m_clockWise = clockWise ? 1 : 0;
    m_segmentCount = segmentCount;
    for (int i = 0; i < 6; ++i)
        m_block[i] = block[i] ? 1 : 0;
    return Acad::eOk;
}
