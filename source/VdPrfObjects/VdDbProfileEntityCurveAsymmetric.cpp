/*
 * Models a vertical curve as two parabolas that share a junction point and the grade there. Its
 * geometry is stored as a start, three grades and two projected lengths; parabola1 and parabola2
 * rebuild the halves from them at each call, and junction, end, extremes, full length and area
 * come from those halves. Moving an end or the junction goes through the set that takes an end
 * point, which solves the second parabola from the first. Because the end is derived, a setter
 * that has to keep it must read it before set overwrites the fields. Grade setters write their
 * field directly.
 */
#include "VdDbProfileEntityCurveAsymmetric.h"

#include "VdDbProfileEntityCurveParabolic.h"
#include "VdPf.h"
#include "vdpfFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "rx/AcRxMembers.h"

#include <algorithm>
#include <array>
#include <cmath>

VD_ACRX_DEFINE_DESC(VdDbProfileEntityCurveAsymmetric)
VD_ACRX_DEFINE_RXINIT(
    VdDbProfileEntityCurveAsymmetric, VdDbProfileEntity, 29, 6, 3071,
    []() -> AcRxObject* { return new VdDbProfileEntityCurveAsymmetric(); }, ACRX_T("VDDBPROFILEENTITYCURVEASYMMETRIC"),
    VDPF_PROXY_DESCRIPTION(L"Примитив профиля - Асимметричная параболя"))

namespace vdDbProfileEntityCurveAsymmetric
{
constexpr Adesk::UInt32 kCurrentVersion = 1;

// An offset within a parabola's span: sign(L) s >= 0 and |s| <= |L|.
bool isWithin(const VdGeParabola& parabola, double offset)
{
    const double length = parabola.lengthProj();
    const double sign = length >= 0.0 ? 1.0 : -1.0;
    return sign * offset >= 0.0 && std::fabs(offset) <= std::fabs(length);
}

// The grade of a parabola at an offset, extrapolated beyond its span.
double gradeAt(const VdGeParabola& parabola, double offset)
{
    // Grades change linearly with the station: from 0.02 to -0.03 over 100 the grade is 0 at
    // offset 40 and -0.04 at 120. The length must not be 0.
    return parabola.gradeIn() + (parabola.gradeOut() - parabola.gradeIn()) * offset / parabola.lengthProj();
}
} // namespace vdDbProfileEntityCurveAsymmetric

// Takes the values as given, without the finite test of the constructors that go through
// setOrDefault. With its default arguments it is also the fallback curve.
VdDbProfileEntityCurveAsymmetric::VdDbProfileEntityCurveAsymmetric(const AcGePoint2d& start, double gradeIn,
                                                                   double gradeMiddle, double gradeOut,
                                                                   double lengthProj1, double lengthProj2)
    : m_gradeIn(gradeIn), m_gradeMiddle(gradeMiddle), m_gradeOut(gradeOut), m_lengthProj1(lengthProj1),
      m_lengthProj2(lengthProj2), m_start(start)
{
}

VdDbProfileEntityCurveAsymmetric::VdDbProfileEntityCurveAsymmetric(const AcGePoint2d& p1,
                                                                   const AcGePoint2d& p2,
                                                                   const AcGePoint2d& p3,
                                                                   const AcGePoint2d& p4)
{
    std::array<AcGePoint2d, 4> points{p1, p2, p3, p4};
    std::stable_sort(points.begin(), points.end(),
                     [](const AcGePoint2d& a, const AcGePoint2d& b) { return a.x < b.x; });
    // Points sharing a station give no curve: the default stays.
    if (!(points[0].x < points[1].x && points[1].x < points[2].x && points[2].x < points[3].x))
        return;
    setOrDefault(VdGeParabola(points[0], points[1], points[2]), points[3]);
}

VdDbProfileEntityCurveAsymmetric::VdDbProfileEntityCurveAsymmetric(const AcGePoint2d& p1,
                                                                   const AcGeVector2d& direction,
                                                                   const AcGePoint2d& p2,
                                                                   const AcGePoint2d& p3)
{
    std::array<AcGePoint2d, 3> points{p1, p2, p3};
    std::stable_sort(points.begin(), points.end(),
                     [](const AcGePoint2d& a, const AcGePoint2d& b) { return a.x < b.x; });
    VdGeParabola first;
    if (direction.x != 0.0)
    {
        const double length = points[1].x - points[0].x;
        // Two points on one station give no first parabola: the default stays.
        if (!(length > 0.0))
            return;
        const double gradeIn = direction.y / direction.x;
        // The chord grade of a parabola is the mean of its end grades. Leaving (0, 10) at 0.05
        // towards (100, 12), the chord is 0.02 and the grade out 2 * 2 / 100 - 0.05 = -0.01.
        const double gradeOut = 2.0 * (points[1].y - points[0].y) / length - gradeIn;
        first.set(points[0], gradeIn, gradeOut, length);
    }
    setOrDefault(first, points[2]);
}

VdDbProfileEntityCurveAsymmetric::VdDbProfileEntityCurveAsymmetric(const VdGeParabola& first,
                                                                   const AcGePoint2d& end)
{
    setOrDefault(first, end);
}

VdDbProfileEntityCurveAsymmetric::VdDbProfileEntityCurveAsymmetric(const VdGeParabola& first,
                                                                   double lengthProj2, double gradeOut)
{
    const AcGePoint2d junction = first.endPoint();
    // The end is placed with the mean of both grades, and set solves the same grade back: 0.02 and
    // 0.04 over 50 rise 1.5, and 2 * 1.5 / 50 - 0.02 is 0.04 again. A length of 0 or less puts the
    // end no further than the junction, so the default curve results.
    const AcGePoint2d end(junction.x + lengthProj2,
                          junction.y + (first.gradeOut() + gradeOut) * lengthProj2 / 2.0);
    setOrDefault(first, end);
}

VdDbProfileEntityCurveAsymmetric::VdDbProfileEntityCurveAsymmetric(
    const VdDbProfileEntityCurveAsymmetric& source)
    : VdDbProfileEntityCurveAsymmetric()
{
    *this = source;
}

// Records of grips still shown go with the entity (their grips would otherwise never free them).
VdDbProfileEntityCurveAsymmetric::~VdDbProfileEntityCurveAsymmetric()
{
    deleteGripData(m_gripData);
}

// The grip records stay with their maker: the destructor of each entity deletes the records in its
// list, so a copied pointer would be deleted twice.
VdDbProfileEntityCurveAsymmetric&
VdDbProfileEntityCurveAsymmetric::operator=(const VdDbProfileEntityCurveAsymmetric& source)
{
    if (this == &source)
        return *this;
    VdDbProfileEntity::operator=(source);
    m_gradeIn = source.m_gradeIn;
    m_gradeMiddle = source.m_gradeMiddle;
    m_gradeOut = source.m_gradeOut;
    m_lengthProj1 = source.m_lengthProj1;
    m_lengthProj2 = source.m_lengthProj2;
    m_start = source.m_start;
    m_segmentCount = source.m_segmentCount;
    return *this;
}

AcRxObject* VdDbProfileEntityCurveAsymmetric::clone() const
{
    return new VdDbProfileEntityCurveAsymmetric(*this);
}

bool VdDbProfileEntityCurveAsymmetric::isFinite() const
{
    return std::isfinite(m_gradeIn) && std::isfinite(m_gradeMiddle) && std::isfinite(m_gradeOut) &&
           std::isfinite(m_lengthProj1) && std::isfinite(m_lengthProj2) && std::isfinite(m_start.x) &&
           std::isfinite(m_start.y);
}

void VdDbProfileEntityCurveAsymmetric::setOrDefault(const VdGeParabola& first, const AcGePoint2d& end)
{
    // The finite test follows set because set only compares stations: an infinite or NaN end
    // elevation passes it and shows up as a grade out that is not finite.
    if (set(first, end) != 0 && isFinite())
        return;
    *this = VdDbProfileEntityCurveAsymmetric();
}

VdGeParabola VdDbProfileEntityCurveAsymmetric::parabola1() const
{
    assertReadEnabled();
    return VdGeParabola(m_start, m_gradeIn, m_gradeMiddle, m_lengthProj1);
}

VdGeParabola VdDbProfileEntityCurveAsymmetric::parabola2() const
{
    assertReadEnabled();
    // Starting at the end of the first parabola is what keeps the halves joined; no junction point
    // is stored that could drift from the fields.
    return VdGeParabola(parabola1().endPoint(), m_gradeMiddle, m_gradeOut, m_lengthProj2);
}

void VdDbProfileEntityCurveAsymmetric::set(const VdGeParabola& first, double lengthProj2, double gradeOut)
{
    m_start = first.basePoint();
    m_gradeIn = first.gradeAtParam(0.0);
    m_gradeMiddle = first.gradeAtParam(first.lengthProj());
    m_lengthProj1 = first.lengthProj();
    m_lengthProj2 = lengthProj2;
    m_gradeOut = gradeOut;
}

int VdDbProfileEntityCurveAsymmetric::set(const VdGeParabola& first, const AcGePoint2d& end)
{
    const AcGePoint2d junction = first.endPoint();
    // The negated comparison also refuses a NaN station. It comes before the first assignment,
    // which is why a refusal leaves the curve unchanged.
    if (!(end.x > first.basePoint().x + first.lengthProj()))
        return 0;
    m_start = first.basePoint();
    m_gradeIn = first.gradeAtParam(0.0);
    m_gradeMiddle = first.gradeAtParam(first.lengthProj());
    m_lengthProj1 = first.lengthProj();
    // The slope of the first parabola's end direction (the junction grade for a positive length).
    const AcGeVector2d direction = first.endDirection();
    if (direction.x == 0.0)
    {
        m_lengthProj2 = 1.0;
        m_gradeOut = 1.0;
        return 1;
    }
    const double slope = direction.y / direction.x;
    m_lengthProj2 = end.x - junction.x;
    // The mean grade solved for the far end: from a junction (100, 20) with slope 0.02 to (150,
    // 22) it gives 2 * 2 / 50 - 0.02 = 0.06. The length divided by is above 0 thanks to the
    // station test.
    m_gradeOut = 2.0 * (end.y - junction.y) / m_lengthProj2 - slope;
    return 1;
}

double VdDbProfileEntityCurveAsymmetric::areaAt(double station1, double station2, double shift) const
{
    assertReadEnabled();
    if (station1 == station2)
        return 0.0;
    double a = std::min(station1, station2);
    double b = std::max(station1, station2);
    const double start = m_start.x;
    const double end = endStationElevation().x;
    if (a >= end || b <= start)
        return 0.0;
    a = std::max(a, start);
    b = std::min(b, end);
    if (a == b)
        return 0.0;
    // Clamping lets one split serve each case. With the curve from 0 to 150 and its junction at
    // 100, a range from 120 to 140 gets the split 120 and uses the second parabola alone; a range
    // from 20 to 80 gets 80 and uses the first alone.
    const double junction = std::clamp(shiftPoint().x, a, b);
    double area = 0.0;
    if (a < junction)
        area += VdDbProfileEntityCurveParabolic(parabola1()).areaAt(a, junction, shift);
    if (b > junction)
        area += VdDbProfileEntityCurveParabolic(parabola2()).areaAt(junction, b, shift);
    return area;
}

long VdDbProfileEntityCurveAsymmetric::segmentCount() const
{
    assertReadEnabled();
    return m_segmentCount;
}

void VdDbProfileEntityCurveAsymmetric::setSegmentCount(long count)
{
    assertWriteEnabled();
    m_segmentCount = count;
}

VdDbProfileEntity::EntityType VdDbProfileEntityCurveAsymmetric::entityType() const
{
    return kEntityCurveAsymmetric;
}

double VdDbProfileEntityCurveAsymmetric::lengthProj() const
{
    assertReadEnabled();
    return m_lengthProj1 + m_lengthProj2;
}

double VdDbProfileEntityCurveAsymmetric::lengthFull() const
{
    double first = 0.0;
    double second = 0.0;
    parabola1().getDistAtParam(m_lengthProj1, first, 1);
    parabola2().getDistAtParam(m_lengthProj2, second, 1);
    return first + second;
}

AcGePoint2d VdDbProfileEntityCurveAsymmetric::startStationElevation() const
{
    assertReadEnabled();
    return m_start;
}

AcGePoint2d VdDbProfileEntityCurveAsymmetric::endStationElevation() const
{
    return parabola2().endPoint();
}

AcGePoint2d VdDbProfileEntityCurveAsymmetric::shiftPoint() const
{
    return parabola1().endPoint();
}

double VdDbProfileEntityCurveAsymmetric::lengthProj1() const
{
    assertReadEnabled();
    return m_lengthProj1;
}

double VdDbProfileEntityCurveAsymmetric::lengthProj2() const
{
    assertReadEnabled();
    return m_lengthProj2;
}

int VdDbProfileEntityCurveAsymmetric::setStartStationElevation(const AcGePoint2d& point)
{
    return setStartStationElevation(point.x, point.y);
}

int VdDbProfileEntityCurveAsymmetric::setStartStationElevation(double station, double elevation)
{
    assertWriteEnabled();
    const double d = station - m_start.x;
    // At or past the end no curve would be left between the new start and the end.
    if (d >= m_lengthProj1 + m_lengthProj2)
        return 0;
    const AcGePoint2d end = endStationElevation();
    if (d < m_lengthProj1)
    {
        // The new start lies before the junction: the first parabola keeps its curvature.
        VdDbProfileEntityCurveParabolic first(parabola1());
        first.setStartStationElevation(station, elevation);
        set(first.parabola(), end);
        return 1;
    }
    // The new start lies on the second parabola: its part from the junction to the station
    // halfway between the new start and the end becomes the first parabola.
    const VdGeParabola second = parabola2();
    // With both lengths 100 and the new start at offset 120, that is 20 past the junction, s is
    // 60: midway between 20 and 100. It counts from the junction, where the second parabola
    // starts, and each half then gets a length of 40.
    const double s = (d - m_lengthProj1 + m_lengthProj2) / 2.0;
    // A NaN station fails both comparisons above and is refused here.
    if (!vdDbProfileEntityCurveAsymmetric::isWithin(second, s))
        return 0;
    VdDbProfileEntityCurveParabolic first(second);
    first.setEndStationElevation(second.pointAtLengthProj(s));
    first.setStartStationElevation(station, elevation);
    set(first.parabola(), end);
    return 1;
}

int VdDbProfileEntityCurveAsymmetric::setStartStation(double station)
{
    return setStartStationElevation(station, startStationElevation().y);
}

int VdDbProfileEntityCurveAsymmetric::setStartElevation(double elevation)
{
    return setStartStationElevation(startStationElevation().x, elevation);
}

int VdDbProfileEntityCurveAsymmetric::setEndStationElevation(const AcGePoint2d& point)
{
    return setEndStationElevation(point.x, point.y);
}

int VdDbProfileEntityCurveAsymmetric::setEndStationElevation(double station, double elevation)
{
    assertWriteEnabled();
    const double d = station - m_start.x;
    if (d <= 0.0)
        return 0;
    const VdGeParabola first = parabola1();
    // Past the junction the first parabola stays whole and only the second is solved anew. At
    // exactly the junction the second would have no length, so that case goes on to the shortened
    // front.
    if (d > m_lengthProj1)
        return set(first, AcGePoint2d(station, elevation));
    // The front half of the shortened curve becomes the first parabola.
    const VdGeParabola front(m_start, m_gradeIn, vdDbProfileEntityCurveAsymmetric::gradeAt(first, d / 2.0),
                             d / 2.0);
    // For a first length of 100 with grades 0.02 and -0.03, an end at offset 60 leaves a front of
    // 30 that ends at grade 0.005, still on the old curve, and the second parabola runs over the
    // other 30.
    return set(front, AcGePoint2d(station, elevation));
}

int VdDbProfileEntityCurveAsymmetric::setEndStation(double station)
{
    return setEndStationElevation(station, endStationElevation().y);
}

int VdDbProfileEntityCurveAsymmetric::setEndElevation(double elevation)
{
    return setEndStationElevation(endStationElevation().x, elevation);
}

double VdDbProfileEntityCurveAsymmetric::startGrade() const
{
    assertReadEnabled();
    return m_gradeIn;
}

int VdDbProfileEntityCurveAsymmetric::setStartGrade(double grade)
{
    assertWriteEnabled();
    // Start, lengths and the other grades stay, so the junction and the end move up or down
    // together: raising this grade by 0.02 over a first length of 100 lifts both by 1.
    m_gradeIn = grade;
    return 1;
}

double VdDbProfileEntityCurveAsymmetric::endGrade() const
{
    assertReadEnabled();
    return m_gradeOut;
}

int VdDbProfileEntityCurveAsymmetric::setEndGrade(double grade)
{
    assertWriteEnabled();
    // Only the end elevation follows: 0.02 more over a second length of 50 raises the end by 0.5.
    m_gradeOut = grade;
    return 1;
}

double VdDbProfileEntityCurveAsymmetric::minStation() const
{
    return m_start.x;
}

double VdDbProfileEntityCurveAsymmetric::maxStation() const
{
    return m_start.x + m_lengthProj1 + m_lengthProj2;
}

namespace vdDbProfileEntityCurveAsymmetric
{
// The elevations an extreme may take: the start, both parabola ends and the zero-grade points
// within their spans (a parabola of equal grades has none).
std::vector<double> extremeCandidates(const VdGeParabola& first, const VdGeParabola& second)
{
    std::vector<double> candidates{first.basePoint().y, first.endPoint().y, second.endPoint().y};
    for (const VdGeParabola& parabola : {first, second})
    {
        // The grade line crosses zero here: 0.02 to -0.03 over 100 gives -0.02 * 100 / -0.05 = 40.
        const double offset = -parabola.gradeIn() * std::fabs(parabola.lengthProj()) /
                              (parabola.gradeOut() - parabola.gradeIn());
        // Equal grades divide by 0 and give infinity or NaN, which the finite test drops before
        // the span is looked at.
        if (std::isfinite(offset) && isWithin(parabola, offset))
            candidates.push_back(parabola.pointAtLengthProj(offset).y);
    }
    return candidates;
}
} // namespace vdDbProfileEntityCurveAsymmetric

double VdDbProfileEntityCurveAsymmetric::minElevation() const
{
    // Within a parabola the elevation can only turn where the grade is 0, so the extremes are
    // among the candidates. The list holds three values or more, so the element found can be
    // dereferenced.
    const std::vector<double> candidates =
        vdDbProfileEntityCurveAsymmetric::extremeCandidates(parabola1(), parabola2());
    return *std::min_element(candidates.begin(), candidates.end());
}

double VdDbProfileEntityCurveAsymmetric::maxElevation() const
{
    const std::vector<double> candidates =
        vdDbProfileEntityCurveAsymmetric::extremeCandidates(parabola1(), parabola2());
    return *std::max_element(candidates.begin(), candidates.end());
}

void VdDbProfileEntityCurveAsymmetric::flip() {}

int VdDbProfileEntityCurveAsymmetric::isOn(const AcGePoint2d& point, int /*extended*/) const
{
    const double tolerance = AcGeContext::gTol.equalPoint();
    return parabola1().distanceTo(point) <= tolerance || parabola2().distanceTo(point) <= tolerance ? 1 : 0;
}

int VdDbProfileEntityCurveAsymmetric::setShiftPoint(const AcGePoint2d& point)
{
    assertWriteEnabled();
    AcGePoint2dArray first;
    // The samples are the start, the middle and the junction, so index 2 is the point to replace.
    parabola1().getSamplePointsProj(3, first);
    if (first.length() != 3)
        return 0;
    const AcGePoint2d end = endStationElevation();
    // A point outside the open range leaves the third sample at the junction, and the refit then
    // goes through points of the present first parabola.
    if (m_start.x < point.x && point.x < end.x)
        first[2] = point;
    return set(VdGeParabola(first[0], first[1], first[2]), end);
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    const double a = xform(0, 0);
    const double b = xform(0, 1);
    if (a != 1.0 && b != 0.0)
        return Acad::eOk;
    const double tx = xform(0, 3);
    const double ty = xform(1, 3);
    const double scale = a * a + b * b;
    // The displacement taken back through the 2-D linear part of the matrix; for a plain move (a =
    // 1, b = 0) it is (tx, ty) itself.
    const AcGeVector3d move((tx * a - ty * b) / scale, (tx * b + ty * a) / scale, 0.0);
    // Moving the start carries the whole curve, as the rest of it is stored as grades and lengths.
    // The owner view is needed to turn the drawing vector into station and elevation.
    m_start += vdpfGetStElVector(move, ownerView());
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::subGetClassID(CLSID* classId) const
{
    if (classId == nullptr)
        return Acad::eInvalidInput;
    // {F7D47FE9-3FDB-4D16-B035-41CE9541C998}
    *classId = {0xF7D47FE9, 0x3FDB, 0x4D16, {0xB0, 0x35, 0x41, 0xCE, 0x95, 0x41, 0xC9, 0x98}};
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // Calls the styled class directly and not VdDbProfileEntity, whose fields follow in the next
    // call. Both filing methods must keep this order.
    if (const Acad::ErrorStatus es = VdDbStyleCurve::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = dwgOutFieldsWithoutBaseClass(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(vdDbProfileEntityCurveAsymmetric::kCurrentVersion);
        es != Acad::eOk)
        return es;
    filer->writePoint2d(m_start);
    filer->writeDouble(m_gradeIn);
    filer->writeDouble(m_gradeMiddle);
    filer->writeDouble(m_gradeOut);
    filer->writeDouble(m_lengthProj1);
    filer->writeDouble(m_lengthProj2);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_segmentCount));
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleCurve::dwgInFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = dwgInFieldsWithoutBaseClass(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > vdDbProfileEntityCurveAsymmetric::kCurrentVersion)
        return Acad::eMakeMeProxy;
    AcGePoint2d start;
    double grades[3] = {0.0, 0.0, 0.0};
    double lengths[2] = {0.0, 0.0};
    Adesk::UInt32 segmentCount = 0;
    filer->readPoint2d(&start);
    for (double& grade : grades)
        filer->readDouble(&grade);
    for (double& length : lengths)
        filer->readDouble(&length);
    filer->readUInt32(&segmentCount);
    // Fields are assigned only after the last read succeeded, so a broken record cannot leave a
    // mix of old and new geometry.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    m_start = start;
    m_gradeIn = grades[0];
    m_gradeMiddle = grades[1];
    m_gradeOut = grades[2];
    m_lengthProj1 = lengths[0];
    m_lengthProj2 = lengths[1];
    m_segmentCount = static_cast<long>(segmentCount);
    return Acad::eOk;
}
