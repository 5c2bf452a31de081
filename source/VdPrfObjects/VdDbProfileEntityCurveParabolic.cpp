/*
 * Keeps a parabolic vertical curve as four values: the start point, the grades at both ends and
 * the length projected on the station axis. The end point, middle, elevations, areas and sample
 * points are not stored but worked out from a VdGeParabola built afresh by parabola(), so they
 * follow a change of the four values at once. The station/elevation setters first read the old
 * parabola and then overwrite the values, which makes their order of steps matter. Reading and
 * writing the drawing file use one fixed order of fields behind a version number.
 */
#include "VdDbProfileEntityCurveParabolic.h"
#include "VdPf.h"

#include "VdDbProfileView.h"
#include "VdPfGripData.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeLineSeg2d.h"
#include "rx/AcRxMembers.h"

#include <algorithm>
#include <cmath>

VD_ACRX_DEFINE_DESC(VdDbProfileEntityCurveParabolic)
VD_ACRX_DEFINE_RXINIT(
    VdDbProfileEntityCurveParabolic, VdDbProfileEntity, 29, 6, 3071, []() -> AcRxObject* { return new VdDbProfileEntityCurveParabolic(); },
    ACRX_T("VDDBPROFILEENTITYCURVEPARABOLIC"), VDPF_PROXY_DESCRIPTION(L"Примитив профиля - Парабола"))

namespace vdDbProfileEntityCurveParabolic
{
// Written ahead of this class's own fields and checked on reading. A change to the list of fields
// needs a higher number, so that older code refuses the data instead of misreading it.
constexpr Adesk::UInt32 kCurrentVersion = 1;

// The side of 0 the parabola lies on, told by its middle: an end on 0 (a crossing, or a chord on
// the zero line up to rounding) does not tell it.
bool isBelowZero(const VdGeParabola& parabola)
{
    // The middle is a distance from the parabola's own start, not a station. The two ends are
    // asked only if the curve is exactly 0 there.
    const double middle = parabola.pointAtLengthProj(parabola.lengthProj() / 2.0).y;
    if (middle != 0.0)
        return middle < 0.0;
    return parabola.basePoint().y < 0.0 || parabola.endPoint().y < 0.0;
}

// The unsigned area between the parabola and elevation 0, split where it crosses 0.
double areaToZero(const VdGeParabola& q, int crest, int depth)
{
    const AcGePoint2d p0 = q.basePoint();
    const AcGePoint2d p2 = q.endPoint();
    AcGePoint2dArray crossings;
    // A parabola meets a straight line at most twice, so two levels of splitting are enough. The
    // limit also ends the recursion if rounding keeps reporting a crossing.
    if (depth < 2)
        q.intersectWith(AcGeLineSeg2d(AcGePoint2d(p0.x, 0.0), AcGePoint2d(p2.x, 0.0)), crossings,
                        AcDb::kExtendArg);
    // A crossing at an end of the part, within rounding, is no crossing.
    const double margin = 1e-9 * std::max(1.0, std::fabs(p2.x - p0.x));
    for (int i = 0; i < crossings.length(); ++i)
    {
        // The elevation is set to exactly 0, so both parts end on the zero line without a rounding
        // remainder.
        const AcGePoint2d c(crossings[i].x, 0.0);
        if (std::fabs(c.x - p0.x) <= margin || std::fabs(c.x - p2.x) <= margin)
            continue;
        // Each part is refitted through its ends and a point halfway between them on the old
        // curve. With p0 at 100, the crossing at 140 and p2 at 200, the halfway points lie 20 and
        // 70 from the start, which is stations 120 and 170. A second crossing is found when the
        // parts are processed.
        const VdGeParabola first(p0, q.pointAtLengthProj((c.x - p0.x) / 2.0), c);
        const VdGeParabola second(c, q.pointAtLengthProj((c.x + p2.x) / 2.0 - p0.x), p2);
        return areaToZero(first, crest, depth + 1) + areaToZero(second, crest, depth + 1);
    }
    // Rectangle and triangle make up the area between the chord and zero: width 20 with ends at 3
    // and 5 gives 60 + 20 = 80. This needs both ends on the same side of zero, which the splitting
    // above provides.
    const double width = std::fabs(p0.x - p2.x);
    const double triangle = width * std::fabs(p0.y - p2.y) / 2.0;
    const double rectangle = width * std::min(std::fabs(p0.y), std::fabs(p2.y));
    const double segment = q.area();
    const bool below = isBelowZero(q);
    // The segment between chord and curve is added where the curve bulges away from zero and
    // subtracted where it bulges towards it. A crest above zero adds and a crest below it
    // subtracts; for a sag it is the other way round.
    const bool add = crest != 0 ? !below : below;
    return rectangle + triangle + (add ? segment : -segment);
}
} // namespace vdDbProfileEntityCurveParabolic

VdDbProfileEntityCurveParabolic::VdDbProfileEntityCurveParabolic(const AcGePoint2d& start, double startGrade,
                                                                 double endGrade, double lengthProj)
    : m_startGrade(startGrade), m_endGrade(endGrade), m_lengthProj(lengthProj), m_start(start)
{
}

// The outer points may come in either order. They are swapped if needed so that the start is the
// left one and the projected length does not come out negative.
VdDbProfileEntityCurveParabolic::VdDbProfileEntityCurveParabolic(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                                 const AcGePoint2d& p3)
{
    const bool leftToRight = !(p1.x > p3.x);
    const VdGeParabola parabola(leftToRight ? p1 : p3, p2, leftToRight ? p3 : p1);
    set(parabola);
}

VdDbProfileEntityCurveParabolic::VdDbProfileEntityCurveParabolic(const AcGePoint2d& start,
                                                                 const AcGeVector2d& direction,
                                                                 const AcGePoint2d& end)
{
    // A vertical direction has no grade, so the members keep the values they had before the
    // constructor's body.
    if (direction.x == 0.0)
        return;
    const VdGeParabola parabola(start, direction, end);
    if (start.x > end.x)
    {
        // Re-based at its left end.
        set(parabola.endPoint(), parabola.gradeOut(), parabola.gradeIn(), std::fabs(parabola.lengthProj()));
        return;
    }
    set(parabola);
}

// The parabola is taken as it is, without turning it left to right. A negative projected length is
// therefore possible, and pointByStation and elevations allow for it.
VdDbProfileEntityCurveParabolic::VdDbProfileEntityCurveParabolic(const VdGeParabola& parabola)
    : m_startGrade(parabola.gradeIn()), m_endGrade(parabola.gradeOut()), m_lengthProj(parabola.lengthProj()),
      m_start(parabola.basePoint())
{
}

VdDbProfileEntityCurveParabolic::VdDbProfileEntityCurveParabolic(
    const VdDbProfileEntityCurveParabolic& source)
    : VdDbProfileEntityCurveParabolic()
{
    *this = source;
}

VdDbProfileEntityCurveParabolic::~VdDbProfileEntityCurveParabolic()
{
    // Records of grips the host never released.
    for (int i = 0; i < m_gripData.length(); ++i)
        delete m_gripData[i];
}

VdDbProfileEntityCurveParabolic&
VdDbProfileEntityCurveParabolic::operator=(const VdDbProfileEntityCurveParabolic& source)
{
    if (this == &source)
        return *this;
    // The grip records are left out of the copy. The destructor deletes those in m_gripData, so a
    // list shared between two curves would be deleted twice.
    VdDbProfileEntity::operator=(source);
    m_startGrade = source.m_startGrade;
    m_endGrade = source.m_endGrade;
    m_lengthProj = source.m_lengthProj;
    m_start = source.m_start;
    m_segmentCount = source.m_segmentCount;
    for (int i = 0; i < 6; ++i)
        m_block[i] = source.m_block[i];
    return *this;
}

AcRxObject* VdDbProfileEntityCurveParabolic::clone() const
{
    return new VdDbProfileEntityCurveParabolic(*this);
}

// Returns a new object by value, so changing the result does not change the curve. The read check
// here also covers callers that have none of their own, such as middlePoint.
VdGeParabola VdDbProfileEntityCurveParabolic::parabola() const
{
    assertReadEnabled();
    return VdGeParabola(m_start, m_startGrade, m_endGrade, m_lengthProj);
}

void VdDbProfileEntityCurveParabolic::set(const AcGePoint2d& start, double startGrade, double endGrade,
                                          double lengthProj)
{
    assertWriteEnabled();
    m_start = start;
    m_startGrade = startGrade;
    m_endGrade = endGrade;
    m_lengthProj = lengthProj;
}

void VdDbProfileEntityCurveParabolic::set(const VdGeParabola& parabola)
{
    set(parabola.basePoint(), parabola.gradeIn(), parabola.gradeOut(), parabola.lengthProj());
}

long VdDbProfileEntityCurveParabolic::segmentCount() const
{
    assertReadEnabled();
    return m_segmentCount;
}

void VdDbProfileEntityCurveParabolic::setSegmentCount(long count)
{
    assertWriteEnabled();
    m_segmentCount = count;
}

int VdDbProfileEntityCurveParabolic::blockByType(BlockType type) const
{
    assertReadEnabled();
    // The range is checked because the type is used directly as an index into m_block.
    return type >= kBlockLengthProj && type <= kBlockEndGrade ? m_block[type] : 0;
}

// The point is filled in even when the station lies off the curve, and only the status tells the
// difference. With the start at 100 and a length of 50, station 160 gives the extended parabola's
// elevation together with eInvalidInput.
Acad::ErrorStatus VdDbProfileEntityCurveParabolic::pointByStation(double station, AcGePoint2d& point) const
{
    const VdGeParabola curve = parabola();
    const double t = station - m_start.x;
    point = AcGePoint2d(station, curve.pointAtLengthProj(t).y);
    const bool within =
        m_lengthProj >= 0.0 ? (t >= 0.0 && t <= m_lengthProj) : (t <= 0.0 && t >= m_lengthProj);
    return within ? Acad::eOk : Acad::eInvalidInput;
}

AcGePoint2d VdDbProfileEntityCurveParabolic::middlePoint() const
{
    return parabola().pointAtLengthProj(m_lengthProj / 2.0);
}

AcGePoint2d VdDbProfileEntityCurveParabolic::centerStationElevation() const
{
    return parabola().center();
}

int VdDbProfileEntityCurveParabolic::isCrest() const
{
    assertReadEnabled();
    // Falling grades make a crest, for example 0.03 to -0.02. Equal grades, a straight line, count
    // as no crest.
    return m_startGrade > m_endGrade ? 1 : 0;
}

double VdDbProfileEntityCurveParabolic::areaAt(double station1, double station2, double shift) const
{
    assertReadEnabled();
    if (station1 == station2)
        return 0.0;
    // The two stations may come in either order, and the range is cut down to the part that
    // overlaps the curve. Without an overlap the area is 0.
    const double a0 = std::min(station1, station2);
    const double b0 = std::max(station1, station2);
    const double startStation = m_start.x;
    const double endStation = endStationElevation().x;
    if (a0 >= endStation || b0 <= startStation)
        return 0.0;
    const double a = std::max(a0, startStation);
    const double b = std::min(b0, endStation);
    if (a == b)
        return 0.0;
    AcGePoint2d p1;
    AcGePoint2d p2;
    AcGePoint2d p3;
    // The cut-off stations lie on the curve, but rounding in station - m_start.x can put one just
    // past its end. The stored end then takes its place.
    if (pointByStation(a, p1) != Acad::eOk)
        p1 = m_start;
    if (pointByStation(b, p3) != Acad::eOk)
        p3 = endStationElevation();
    if (pointByStation((a + b) / 2.0, p2) != Acad::eOk)
        pointByStation((p1.x + p3.x) / 2.0, p2);
    // Raising the curve by shift moves the level the area is measured to. With shift at -100 a
    // curve around elevation 103 is measured against elevation 100.
    const AcGeVector2d raise(0.0, shift);
    const VdGeParabola raised(p1 + raise, p2 + raise, p3 + raise);
    return vdDbProfileEntityCurveParabolic::areaToZero(raised, isCrest(), 0);
}

void VdDbProfileEntityCurveParabolic::getSampleAcadPointsByProj(int count, AcGePoint3dArray& points) const
{
    assertReadEnabled();
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return;
    AcGePoint2dArray samples;
    parabola().getSamplePointsProj(count, samples);
    // The caller's points are cleared only once the view is open; if it cannot be opened, they
    // stay as they were.
    points.removeAll();
    for (int i = 0; i < samples.length(); ++i)
        points.append(view->transToAcad(samples[i], 0));
}

void VdDbProfileEntityCurveParabolic::getSampleAcadPointsByProj(double from, double to, double step,
                                                                AcGePoint3dArray& points,
                                                                AcGeDoubleArray& params) const
{
    assertReadEnabled();
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return;
    AcGePoint2dArray samples;
    parabola().getSamplePointsProj(from, to, step, samples, params);
    points.removeAll();
    for (int i = 0; i < samples.length(); ++i)
        points.append(view->transToAcad(samples[i], 0));
}

VdDbProfileEntity::EntityType VdDbProfileEntityCurveParabolic::entityType() const
{
    return kEntityCurveParabolic;
}

double VdDbProfileEntityCurveParabolic::lengthProj() const
{
    assertReadEnabled();
    return m_lengthProj;
}

double VdDbProfileEntityCurveParabolic::lengthFull() const
{
    double length = 0.0;
    parabola().getDistAtParam(m_lengthProj, length, 1);
    return length;
}

AcGePoint2d VdDbProfileEntityCurveParabolic::startStationElevation() const
{
    assertReadEnabled();
    return m_start;
}

AcGePoint2d VdDbProfileEntityCurveParabolic::endStationElevation() const
{
    assertReadEnabled();
    return AcGePoint2d(m_start.x + m_lengthProj, parabola().pointAtLengthProj(m_lengthProj).y);
}

int VdDbProfileEntityCurveParabolic::setStartStationElevation(const AcGePoint2d& point)
{
    return setStartStationElevation(point.x, point.y);
}

// The end station and end grade stay, and the start moves along the old curve's stations. With the
// start at 100, length 50 and grades 0.03 and -0.02, moving it to 110 gives length 40 and start
// grade 0.02. An elevation off the old curve shifts the end by the same difference.
int VdDbProfileEntityCurveParabolic::setStartStationElevation(double station, double elevation)
{
    assertWriteEnabled();
    if (!std::isfinite(station) || !std::isfinite(elevation))
        return 0;
    const double d = station - m_start.x;
    if (d > m_lengthProj)
        return 0;
    // The grade has to be read before the length and start change, because parabola() is built
    // from those members.
    m_startGrade = parabola().gradeAtParam(d);
    m_lengthProj -= d;
    m_start = AcGePoint2d(station, elevation);
    return 1;
}

int VdDbProfileEntityCurveParabolic::setStartStation(double station)
{
    return setStartStationElevation(station, startStationElevation().y);
}

int VdDbProfileEntityCurveParabolic::setStartElevation(double elevation)
{
    return setStartStationElevation(startStationElevation().x, elevation);
}

int VdDbProfileEntityCurveParabolic::setEndStationElevation(const AcGePoint2d& point)
{
    return setEndStationElevation(point.x, point.y);
}

int VdDbProfileEntityCurveParabolic::setEndStationElevation(double station, double elevation)
{
    assertWriteEnabled();
    if (!std::isfinite(station) || !std::isfinite(elevation))
        return 0;
    // The new end must lie to the right of the start; the negated test also turns away a distance
    // of 0.
    const double d = station - m_start.x;
    if (!(d > 0.0))
        return 0;
    // The start and a point on the old curve, halfway to the new end, are held fixed. For a start
    // at 100 and a new end at 160 that point lies 30 from the start. Both grades can change as a
    // result, and setIfValid decides whether the new curve is taken.
    const AcGePoint2d middle = parabola().pointAtLengthProj(d / 2.0);
    const VdGeParabola through(m_start, middle, AcGePoint2d(station, elevation));
    return setIfValid(through.basePoint(), through.gradeIn(), through.gradeOut(), through.lengthProj());
}

int VdDbProfileEntityCurveParabolic::setEndStation(double station)
{
    return setEndStationElevation(station, endStationElevation().y);
}

int VdDbProfileEntityCurveParabolic::setEndElevation(double elevation)
{
    return setEndStationElevation(endStationElevation().x, elevation);
}

double VdDbProfileEntityCurveParabolic::startGrade() const
{
    assertReadEnabled();
    return m_startGrade;
}

// The start and the length stay, so the end changes its elevation. From elevation 10 over 100 with
// grades 0.02 and 0.04 the end is at 13; with the start grade at 0.04 it is at 14. setEndGrade
// acts in the same way.
int VdDbProfileEntityCurveParabolic::setStartGrade(double grade)
{
    assertWriteEnabled();
    if (!std::isfinite(grade))
        return 0;
    m_startGrade = grade;
    return 1;
}

double VdDbProfileEntityCurveParabolic::endGrade() const
{
    assertReadEnabled();
    return m_endGrade;
}

int VdDbProfileEntityCurveParabolic::setEndGrade(double grade)
{
    assertWriteEnabled();
    if (!std::isfinite(grade))
        return 0;
    m_endGrade = grade;
    return 1;
}

double VdDbProfileEntityCurveParabolic::minStation() const
{
    return m_start.x;
}

double VdDbProfileEntityCurveParabolic::maxStation() const
{
    return m_start.x + m_lengthProj;
}

namespace vdDbProfileEntityCurveParabolic
{
// The ends, and the vertex when it lies within the curve.
void elevations(const VdGeParabola& parabola, double& low, double& high)
{
    const double start = parabola.basePoint().y;
    const double end = parabola.endPoint().y;
    low = std::min(start, end);
    high = std::max(start, end);
    const double g1 = parabola.gradeIn();
    const double g2 = parabola.gradeOut();
    const double length = parabola.lengthProj();
    // Equal grades mean a straight line without a vertex, and the division below would be by zero.
    if (g1 == g2)
        return;
    // The distance from the start at which the grade reaches 0. Grades 0.04 and -0.02 over 150
    // give -0.04 * 150 / -0.06 = 100, where the curve stands 2 above its start, while its end is
    // only 1.5 above it.
    const double vertex = -g1 * std::fabs(length) / (g2 - g1);
    const bool within =
        length >= 0.0 ? (vertex >= 0.0 && vertex <= length) : (vertex <= 0.0 && vertex >= length);
    if (!within)
        return;
    const double y = parabola.pointAtLengthProj(vertex).y;
    low = std::min(low, y);
    high = std::max(high, y);
}
} // namespace vdDbProfileEntityCurveParabolic

double VdDbProfileEntityCurveParabolic::minElevation() const
{
    double low = 0.0;
    double high = 0.0;
    vdDbProfileEntityCurveParabolic::elevations(parabola(), low, high);
    return low;
}

double VdDbProfileEntityCurveParabolic::maxElevation() const
{
    double low = 0.0;
    double high = 0.0;
    vdDbProfileEntityCurveParabolic::elevations(parabola(), low, high);
    return high;
}

void VdDbProfileEntityCurveParabolic::flip() {}

int VdDbProfileEntityCurveParabolic::isOn(const AcGePoint2d& point, int /*extended*/) const
{
    return parabola().distanceTo(point) <= AcGeContext::gTol.equalPoint() ? 1 : 0;
}

// The order of the writes is the file format and has to match dwgInFields step by step, including
// the base class parts ahead of the version.
Acad::ErrorStatus VdDbProfileEntityCurveParabolic::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleCurve::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = dwgOutFieldsWithoutBaseClass(filer); es != Acad::eOk)
        return es;
    filer->writeUInt32(vdDbProfileEntityCurveParabolic::kCurrentVersion);
    filer->writePoint2d(m_start);
    filer->writeDouble(m_startGrade);
    filer->writeDouble(m_endGrade);
    filer->writeDouble(m_lengthProj);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_segmentCount));
    for (int block : m_block)
        filer->writeBoolean(block != 0);
    // The single writes are not checked, as the filer remembers a failure and reports it here.
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleCurve::dwgInFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = dwgInFieldsWithoutBaseClass(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Data from a newer version is not read any further; the host keeps such an object as a proxy
    // instead.
    if (version > vdDbProfileEntityCurveParabolic::kCurrentVersion)
        return Acad::eMakeMeProxy;
    // The fields are read into locals and copied over only after the filer reports success, so a
    // broken read does not leave this class's members half changed.
    AcGePoint2d start;
    double startGrade = 0.0;
    double endGrade = 0.0;
    double lengthProj = 0.0;
    Adesk::UInt32 segmentCount = 0;
    Adesk::Boolean block[6] = {false, false, false, false, false, false};
    filer->readPoint2d(&start);
    filer->readDouble(&startGrade);
    filer->readDouble(&endGrade);
    filer->readDouble(&lengthProj);
    filer->readUInt32(&segmentCount);
    for (Adesk::Boolean& flag : block)
        filer->readBoolean(&flag);
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    m_start = start;
    m_startGrade = startGrade;
    m_endGrade = endGrade;
    m_lengthProj = lengthProj;
    m_segmentCount = static_cast<long>(segmentCount);
    for (int i = 0; i < 6; ++i)
        m_block[i] = block[i] ? 1 : 0;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::subGetClassID(CLSID* classId) const
{
    if (classId == nullptr)
        return Acad::eInvalidInput;
    // {67B1F49E-BF31-460D-8084-D8F9F73B08C1}
    *classId = {0x67B1F49E, 0xBF31, 0x460D, {0x80, 0x84, 0xD8, 0xF9, 0xF7, 0x3B, 0x08, 0xC1}};
    return Acad::eOk;
}
