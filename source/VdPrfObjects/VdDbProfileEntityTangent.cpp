/*
 * Implements the straight element of a profile, held as a start and an end point in station and
 * elevation together with two block settings. Grade, azimuth, lengths and extents are computed
 * from the two points on request, and the setters turn a new value back into points. Drawing
 * coordinates come in only through the owner view, which has to open before closest points, snap
 * points or intersections can be found; a temporary line then does the geometry. Erasing and
 * restoring keep the view's entity list in step. The filing methods write and read one fixed field
 * order and also accept an older layout.
 */
#include "VdDbProfileEntityTangent.h"
#include "VdPf.h"

#include "VdDbProfileView.h"
#include "vdgeFunctions.h"
#include "vdpfFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "rx/AcRxMembers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

VD_ACRX_DEFINE_DESC(VdDbProfileEntityTangent)
VD_ACRX_DEFINE_RXINIT(
    VdDbProfileEntityTangent, VdDbProfileEntity, 29, 6, 3071,
    []() -> AcRxObject* { return new VdDbProfileEntityTangent(); }, ACRX_T("VDDBPROFILEENTITYTANGENT"),
    VDPF_PROXY_DESCRIPTION(L"Примитив профиля - Прямая"))

namespace vdDbProfileEntityTangent
{
// Written ahead of the tangent's own data and tested on reading. A change to the stored fields
// needs a higher number and a branch in dwgInFields that still reads the present layout.
constexpr Adesk::UInt32 kCurrentVersion = 2;

// Puts station into x and elevation into y of the world XY plane, so that an AcDbLine can do its
// geometry directly in profile coordinates.
AcGePoint3d flat(const AcGePoint2d& point)
{
    return AcGePoint3d(point.x, point.y, 0.0);
}
} // namespace vdDbProfileEntityTangent

VdDbProfileEntityTangent::VdDbProfileEntityTangent() = default;

VdDbProfileEntityTangent::VdDbProfileEntityTangent(const AcGeLineSeg2d& segment)
    : m_start(segment.startPoint()), m_end(segment.endPoint())
{
}

VdDbProfileEntityTangent::VdDbProfileEntityTangent(const AcGePoint2d& start, const AcGePoint2d& end)
    : m_start(start), m_end(end)
{
}

// Starts from a default tangent and then assigns, so that the copied fields are listed in one
// place only, in operator=.
VdDbProfileEntityTangent::VdDbProfileEntityTangent(const VdDbProfileEntityTangent& source)
    : VdDbProfileEntityTangent()
{
    *this = source;
}

// Records of grips still handed out go with the tangent.
VdDbProfileEntityTangent::~VdDbProfileEntityTangent()
{
    deleteGripData(m_gripData);
}

// The grip records in m_gripData are not in this list. The destructor deletes them, so two
// tangents sharing the same records would delete them twice.
VdDbProfileEntityTangent& VdDbProfileEntityTangent::operator=(const VdDbProfileEntityTangent& source)
{
    if (this == &source)
        return *this;
    VdDbProfileEntity::operator=(source);
    m_start = source.m_start;
    m_end = source.m_end;
    m_blockType = source.m_blockType;
    m_blockGradeType = source.m_blockGradeType;
    return *this;
}

AcRxObject* VdDbProfileEntityTangent::clone() const
{
    return new VdDbProfileEntityTangent(*this);
}

AcGePoint2d VdDbProfileEntityTangent::startStationElevation() const
{
    assertReadEnabled();
    return m_start;
}

AcGePoint2d VdDbProfileEntityTangent::endStationElevation() const
{
    assertReadEnabled();
    return m_end;
}

// Both coordinates are tested before either is stored, so a NaN or infinite value returns 0 and
// leaves the old point whole. The other point setters follow the same rule, with 1 for success.
int VdDbProfileEntityTangent::setStartStationElevation(const AcGePoint2d& point)
{
    assertWriteEnabled();
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return 0;
    m_start = point;
    return 1;
}

int VdDbProfileEntityTangent::setStartStationElevation(double station, double elevation)
{
    return setStartStationElevation(AcGePoint2d(station, elevation));
}

// Moves the start along the station axis only. The elevation and the end stay, so length and grade
// change with it.
int VdDbProfileEntityTangent::setStartStation(double station)
{
    assertWriteEnabled();
    if (!std::isfinite(station))
        return 0;
    m_start.x = station;
    return 1;
}

int VdDbProfileEntityTangent::setStartElevation(double elevation)
{
    assertWriteEnabled();
    if (!std::isfinite(elevation))
        return 0;
    m_start.y = elevation;
    return 1;
}

int VdDbProfileEntityTangent::setEndStationElevation(const AcGePoint2d& point)
{
    assertWriteEnabled();
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return 0;
    m_end = point;
    return 1;
}

int VdDbProfileEntityTangent::setEndStationElevation(double station, double elevation)
{
    return setEndStationElevation(AcGePoint2d(station, elevation));
}

// As with the start, only one coordinate moves; nothing keeps the end at a higher station than the
// start.
int VdDbProfileEntityTangent::setEndStation(double station)
{
    assertWriteEnabled();
    if (!std::isfinite(station))
        return 0;
    m_end.x = station;
    return 1;
}

int VdDbProfileEntityTangent::setEndElevation(double elevation)
{
    assertWriteEnabled();
    if (!std::isfinite(elevation))
        return 0;
    m_end.y = elevation;
    return 1;
}

// The midpoint in station and elevation: (100, 10) and (200, 20) give (150, 15). The pivoting
// setters use it as their fixed point.
AcGePoint2d VdDbProfileEntityTangent::center() const
{
    assertReadEnabled();
    return AcGePoint2d(m_start.x + (m_end.x - m_start.x) * 0.5, m_start.y + (m_end.y - m_start.y) * 0.5);
}

AcGeLineSeg2d VdDbProfileEntityTangent::tangent() const
{
    assertReadEnabled();
    return AcGeLineSeg2d(m_start, m_end);
}

// Cuts the segment with a vertical line at the station. A station outside the segment gives no
// cut, and neither does a vertical tangent, which is parallel to the line; both return
// eInvalidInput.
Acad::ErrorStatus VdDbProfileEntityTangent::pointByStation(double station, AcGePoint2d& point) const
{
    assertReadEnabled();
    const AcGeLine2d vertical(AcGePoint2d(station, 0.0), AcGeVector2d::kYAxis);
    // A separate result keeps the caller's point untouched on failure, which areaAt depends on for
    // neither of its fallbacks but other callers may notice.
    AcGePoint2d found;
    if (!tangent().intersectWith(vertical, found, AcGeContext::gTol))
        return Acad::eInvalidInput;
    point = found;
    return Acad::eOk;
}

// Start and end may lie in either order, for instance after flip, so the extents compare both
// points.
double VdDbProfileEntityTangent::minStation() const
{
    assertReadEnabled();
    return std::min(m_start.x, m_end.x);
}

double VdDbProfileEntityTangent::maxStation() const
{
    assertReadEnabled();
    return std::max(m_start.x, m_end.x);
}

double VdDbProfileEntityTangent::minElevation() const
{
    assertReadEnabled();
    return std::min(m_start.y, m_end.y);
}

double VdDbProfileEntityTangent::maxElevation() const
{
    assertReadEnabled();
    return std::max(m_start.y, m_end.y);
}

// The slope length in station/elevation units, unlike lengthProj, which counts stations only. From
// (0, 0) to (30, 40) they are 50 and 30.
double VdDbProfileEntityTangent::lengthFull() const
{
    assertReadEnabled();
    return m_start.distanceTo(m_end);
}

double VdDbProfileEntityTangent::lengthProj() const
{
    assertReadEnabled();
    return std::fabs(m_end.x - m_start.x);
}

double VdDbProfileEntityTangent::grade() const
{
    assertReadEnabled();
    return vdgeElevationToGrade(m_end.x - m_start.x, m_end.y, m_start.y);
}

double VdDbProfileEntityTangent::startGrade() const
{
    return grade();
}

double VdDbProfileEntityTangent::endGrade() const
{
    return grade();
}

// Turns the tangent about its midpoint and keeps its full length; the block type plays no part.
// With grade 0.75 and length 100 the half vector is (0.8, 0.6) * 50 = (40, 30), so a middle of
// (100, 10) gives (60, -20) and (140, 40).
int VdDbProfileEntityTangent::setGrade(double grade)
{
    assertWriteEnabled();
    if (!std::isfinite(grade))
        return 0;
    // Middle and length are read before the points change. The half vector points towards rising
    // stations, so the start ends up at the lower station even if the tangent ran the other way
    // before.
    const AcGePoint2d middle = center();
    const double length = lengthFull();
    const AcGeVector2d half = AcGeVector2d(1.0, grade).normalize(AcGeContext::gTol) * (length / 2.0);
    return setPointsIfFinite(middle - half, middle + half);
}

// A straight line has one grade, so setting it at either end turns the whole tangent.
int VdDbProfileEntityTangent::setStartGrade(double grade)
{
    return setGrade(grade);
}

int VdDbProfileEntityTangent::setEndGrade(double grade)
{
    return setGrade(grade);
}

// Stores both points or neither. The test comes before assertWriteEnabled, so refused points do
// not touch the object here.
int VdDbProfileEntityTangent::setPointsIfFinite(const AcGePoint2d& start, const AcGePoint2d& end)
{
    if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x) || !std::isfinite(end.y))
        return 0;
    assertWriteEnabled();
    m_start = start;
    m_end = end;
    return 1;
}

// The angle in degrees from the elevation axis, clockwise towards rising stations: 0 is straight
// up, 90 is level forwards, 270 level backwards.
double VdDbProfileEntityTangent::azimuth() const
{
    assertReadEnabled();
    const AcGeVector2d v = m_end - m_start;
    // A tangent without length points nowhere: 0.
    if (v.length() == 0.0)
        return 0.0;
    // The arc cosine gives the angle to the vertical but only from 0 to 180 degrees. The clamp
    // catches a quotient that rounding has pushed just past 1, for which acos would return NaN.
    double a = std::acos(std::clamp((m_end.y - m_start.y) / v.length(), -1.0, 1.0));
    const double polar = v.angle();
    // A vector that points towards lower stations lies in the other half of the circle. For (-1,
    // 1) the arc cosine gives 45 degrees and the polar angle is 135, so the result is 360 - 45 =
    // 315.
    if (polar > 1.5707963267948966 && polar < 4.71238898038469)
        a = 2.0 * std::numbers::pi - a;
    return a * 180.0 / std::numbers::pi;
}

// Rotates by the difference from the present azimuth and keeps the length. The block type names
// the point that stays fixed; with any other value the tangent does not move and eOk is still
// returned.
Acad::ErrorStatus VdDbProfileEntityTangent::setAzimuth(double degrees)
{
    assertWriteEnabled();
    // The sign is reversed because azimuth grows clockwise while rotateBy turns counterclockwise.
    // Going from 90 to 45 degrees gives a rotation of +45 degrees, which lifts a level tangent.
    const double rotation = -(degrees - azimuth()) * std::numbers::pi / 180.0;
    switch (m_blockType)
    {
    case kBlockMiddlePoint:
    {
        // The pivot is stored before the first rotation. Calling center again after m_start has
        // moved would give a different point.
        const AcGePoint2d middle = center();
        m_start.rotateBy(rotation, middle);
        m_end.rotateBy(rotation, middle);
        break;
    }
    case kBlockStartPoint:
        m_end.rotateBy(rotation, m_start);
        break;
    case kBlockEndPoint:
        m_start.rotateBy(rotation, m_end);
        break;
    default:
        break;
    }
    return Acad::eOk;
}

// Makes end minus start equal to the vector while the blocked point stays where it is. Length and
// direction both come from the vector.
void VdDbProfileEntityTangent::setPointsByVector(const AcGeVector2d& vector)
{
    assertWriteEnabled();
    switch (m_blockType)
    {
    case kBlockMiddlePoint:
    {
        // Saved first, since setting the end already shifts the midpoint. Middle (100, 10) and
        // vector (40, 2) give end (120, 11) and start (80, 9).
        const AcGePoint2d middle = center();
        setEndStationElevation(middle + vector / 2.0);
        setStartStationElevation(middle - vector / 2.0);
        break;
    }
    case kBlockStartPoint:
        setEndStationElevation(m_start + vector);
        break;
    case kBlockEndPoint:
        setStartStationElevation(m_end - vector);
        break;
    default:
        break;
    }
}

VdDbProfileEntityTangent::BlockType VdDbProfileEntityTangent::blockType() const
{
    assertReadEnabled();
    return static_cast<BlockType>(m_blockType);
}

// Changes only the point to be held by later calls of setAzimuth and setPointsByVector; the
// tangent itself does not move.
Acad::ErrorStatus VdDbProfileEntityTangent::setBlockType(BlockType type)
{
    assertWriteEnabled();
    m_blockType = type;
    return Acad::eOk;
}

VdDbProfileEntityTangent::BlockGradeType VdDbProfileEntityTangent::blockGradeType() const
{
    assertReadEnabled();
    return static_cast<BlockGradeType>(m_blockGradeType);
}

Acad::ErrorStatus VdDbProfileEntityTangent::setBlockGradeType(BlockGradeType type)
{
    assertWriteEnabled();
    m_blockGradeType = type;
    return Acad::eOk;
}

VdDbProfileEntity::EntityType VdDbProfileEntityTangent::entityType() const
{
    return kEntityTangent;
}

// Exchanges the ends, so the azimuth turns by 180 degrees while the extents stay the same. The
// block type is not exchanged: a tangent blocked at its start is afterwards held at what was its
// end.
void VdDbProfileEntityTangent::flip()
{
    assertWriteEnabled();
    std::swap(m_start, m_end);
}

// With onLine set, the point may lie anywhere on the endless line through the two ends; otherwise
// it must lie between them. Both tests use the global tolerance.
int VdDbProfileEntityTangent::isOn(const AcGePoint2d& point, int onLine) const
{
    assertReadEnabled();
    if (onLine != 0)
        return AcGeLine2d(m_start, m_end).isOn(point, AcGeContext::gTol) ? 1 : 0;
    return AcGeLineSeg2d(m_start, m_end).isOn(point, AcGeContext::gTol) ? 1 : 0;
}

// The area between the tangent, raised by shift, and elevation 0 over the given stations. It is
// never negative: parts above and below zero are added, not set off against each other.
double VdDbProfileEntityTangent::areaAt(double station1, double station2, double shift) const
{
    assertReadEnabled();
    if (station1 == station2)
        return 0.0;
    // The two stations may be given in either order.
    if (station1 > station2)
        std::swap(station1, station2);
    // The stored stations as they are: a reversed tangent covers no range here.
    if (station1 >= m_end.x || station2 <= m_start.x)
        return 0.0;
    // Cuts the range down to the part the tangent covers, so a range reaching beyond the tangent
    // counts only where there is a line.
    station1 = std::max(station1, m_start.x);
    station2 = std::min(station2, m_end.x);
    if (station1 == station2)
        return 0.0;
    AcGePoint2d p1;
    // At the very ends of the segment the intersection can fail within tolerance. The end point
    // itself is then used, as the station has already been limited to the tangent.
    if (pointByStation(station1, p1) != Acad::eOk)
        p1 = m_start;
    AcGePoint2d p2;
    if (pointByStation(station2, p2) != Acad::eOk)
        p2 = m_end;
    p1.y += shift;
    p2.y += shift;
    AcGePoint2d crossing;
    // Where the shifted line crosses zero, the area is two triangles. From (0, 2) to (10, -3) it
    // crosses at station 4, which gives 0.5 * 4 * 2 + 0.5 * 6 * 3 = 13.
    if (AcGeLineSeg2d(p1, p2).intersectWith(AcGeLine2d(AcGePoint2d::kOrigin, AcGeVector2d::kXAxis), crossing,
                                            AcGeContext::gTol))
        return 0.5 * std::fabs(p1.x - crossing.x) * std::fabs(p1.y) +
               0.5 * std::fabs(p2.x - crossing.x) * std::fabs(p2.y);
    // Without a crossing both elevations have the same sign and the area is a trapezoid: 2 and 4
    // over a length of 10 give 10 * 6 * 0.5 = 30.
    return std::fabs(p2.x - p1.x) * std::fabs(p1.y + p2.y) * 0.5;
}

// The two outputs are written only when the owner view could be opened. The useBreaks choice is
// passed on to the view for both points alike.
Acad::ErrorStatus VdDbProfileEntityTangent::getAcadPoints(AcGePoint3d& start, AcGePoint3d& end,
                                                          int useBreaks) const
{
    assertReadEnabled();
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return view.openStatus();
    start = view->transToAcad(m_start, useBreaks);
    end = view->transToAcad(m_end, useBreaks);
    return Acad::eOk;
}

// Converts both drawing points back with the break argument 0, so it is the counterpart of
// getAcadPoints called with 0. A view that cannot be opened leaves the tangent unchanged.
Acad::ErrorStatus VdDbProfileEntityTangent::setAcadPoints(const AcGePoint3d& start, const AcGePoint3d& end)
{
    assertWriteEnabled();
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return view.openStatus();
    m_start = view->transToStEl(start, 0);
    m_end = view->transToStEl(end, 0);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityTangent::getClosestPointTo(const AcGePoint3d& givenPoint,
                                                              AcGePoint3d& pointOnCurve,
                                                              Adesk::Boolean extend) const
{
    assertReadEnabled();
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return view.openStatus();
    // The search runs on a temporary line in profile coordinates that belongs to no database. The
    // given point is converted to that system and the result back from it, and pointOnCurve is
    // written only on success.
    const AcDbLine line(vdDbProfileEntityTangent::flat(m_start), vdDbProfileEntityTangent::flat(m_end));
    const AcGePoint2d pick = view->transToStEl(givenPoint, 1);
    AcGePoint3d closest;
    const Acad::ErrorStatus es =
        line.getClosestPointTo(vdDbProfileEntityTangent::flat(pick), closest, extend);
    if (es == Acad::eOk)
        pointOnCurve = view->transToAcad(AcGePoint2d(closest.x, closest.y), 1);
    return es;
}

Acad::ErrorStatus VdDbProfileEntityTangent::getClosestPointTo(const AcGePoint3d& givenPoint,
                                                              const AcGeVector3d& direction,
                                                              AcGePoint3d& pointOnCurve,
                                                              Adesk::Boolean extend) const
{
    assertReadEnabled();
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return view.openStatus();
    const AcDbLine line(vdDbProfileEntityTangent::flat(m_start), vdDbProfileEntityTangent::flat(m_end));
    const AcGePoint2d pick = view->transToStEl(givenPoint, 1);
    AcGePoint3d closest;
    const Acad::ErrorStatus es =
        line.getClosestPointTo(vdDbProfileEntityTangent::flat(pick), direction, closest, extend);
    if (es == Acad::eOk)
        pointOnCurve = view->transToAcad(AcGePoint2d(closest.x, closest.y), 1);
    return es;
}

// Lets a temporary line in profile coordinates answer the snap mode, so the tangent offers what an
// ordinary line offers.
Acad::ErrorStatus
VdDbProfileEntityTangent::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                            const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                            const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                            AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return view.openStatus();
    const auto toStEl = [&](const AcGePoint3d& point)
    { return vdDbProfileEntityTangent::flat(view->transToStEl(point, 1)); };
    AcGePoint3dArray points;
    // Points already in the array are converted as well, because the line adds its own to the same
    // list and everything is converted back together.
    for (const AcGePoint3d& point : snapPoints)
        points.append(toStEl(point));
    const AcDbLine line(vdDbProfileEntityTangent::flat(m_start), vdDbProfileEntityTangent::flat(m_end));
    line.getOsnapPoints(osnapMode, gsSelectionMark, toStEl(pickPoint), toStEl(lastPoint), viewXform, points,
                        geomIds);
    // Emptied before the refill; otherwise the points that came in would appear twice.
    snapPoints.setLogicalLength(0);
    for (const AcGePoint3d& point : points)
        snapPoints.append(view->transToAcad(AcGePoint2d(point.x, point.y), 1));
    return Acad::eOk;
}

// Here the line is built in drawing coordinates, because the other entity lives there. The
// temporary line stands in for the tangent, so an intersection type that extends this entity
// extends the line.
Acad::ErrorStatus VdDbProfileEntityTangent::subIntersectWith(const AcDbEntity* entity,
                                                             AcDb::Intersect intType,
                                                             AcGePoint3dArray& points,
                                                             Adesk::GsMarker thisGsMarker,
                                                             Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    AcGePoint3d start;
    AcGePoint3d end;
    if (const Acad::ErrorStatus es = getAcadPoints(start, end, 0); es != Acad::eOk)
        return es;
    const AcDbLine line(start, end);
    return line.intersectWith(entity, intType, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus
VdDbProfileEntityTangent::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                           const AcGePlane& projPlane, AcGePoint3dArray& points,
                                           Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    AcGePoint3d start;
    AcGePoint3d end;
    // As in the overload without a plane, a view that cannot be opened ends the call before points
    // is touched.
    if (const Acad::ErrorStatus es = getAcadPoints(start, end, 0); es != Acad::eOk)
        return es;
    const AcDbLine line(start, end);
    return line.intersectWith(entity, intType, projPlane, points, thisGsMarker, otherGsMarker);
}

// Called for erasing and, with erasing false, for restoring. The object's own state changes first;
// if that fails, the view's list is left alone.
Acad::ErrorStatus VdDbProfileEntityTangent::subErase(Adesk::Boolean erasing)
{
    if (const Acad::ErrorStatus es = AcDbObject::subErase(erasing); es != Acad::eOk)
        return es;
    // The view erasing its entities keeps its own list.
    if (erasingByOwner != 0)
        return Acad::eOk;
    // The view reactor stays off while the list changes, so that this edit does not set off the
    // reactor's own response. An early return added before the matching call below would leave it
    // off.
    vdpfSetViewRactorActive(0);
    {
        // The inner scope closes the view before the reactor is switched on again, so the
        // notifications sent on closing fall into the quiet period. If the view cannot be opened,
        // the erase still succeeds.
        AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForWrite);
        if (view.openStatus() == Acad::eOk)
        {
            view->skipNextModified = 1;
            // Restoring an erased tangent, as undo does, must put it back into the list from which
            // erasing removed it.
            if (erasing)
                view->entityRemove(objectId());
            else
                view->entityAppend(objectId());
        }
    }
    vdpfSetViewRactorActive(1);
    return Acad::eOk;
}

// Goes straight to the AcDbObject implementation, passing over any override in the classes
// between. subWblockClone does the same.
Acad::ErrorStatus VdDbProfileEntityTangent::subDeepClone(AcDbObject* owner, AcDbObject*& clone,
                                                         AcDbIdMapping& idMap, Adesk::Boolean isPrimary) const
{
    return AcDbObject::subDeepClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus VdDbProfileEntityTangent::subWblockClone(AcRxObject* owner, AcDbObject*& clone,
                                                           AcDbIdMapping& idMap,
                                                           Adesk::Boolean isPrimary) const
{
    return AcDbObject::subWblockClone(owner, clone, idMap, isPrimary);
}

// The order is the file format: style curve fields, version, profile entity fields, then the
// points and block settings. dwgInFields must read in exactly this order.
Acad::ErrorStatus VdDbProfileEntityTangent::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleCurve::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The version stands before the profile entity fields because the reader needs it to know
    // whether those fields follow at all; the version 1 layout has none.
    if (const Acad::ErrorStatus es = filer->writeUInt32(vdDbProfileEntityTangent::kCurrentVersion);
        es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = dwgOutFieldsWithoutBaseClass(filer); es != Acad::eOk)
        return es;
    filer->writePoint2d(m_start);
    filer->writePoint2d(m_end);
    filer->writeUInt8(m_blockType);
    filer->writeUInt8(m_blockGradeType);
    // The four writes above are not tested one by one; the filer's status reports a failure among
    // them.
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbProfileEntityTangent::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleCurve::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Data from a newer layout cannot be interpreted here, so the object is kept as a proxy
    // instead of being misread.
    if (version > vdDbProfileEntityTangent::kCurrentVersion)
        return Acad::eMakeMeProxy;
    // Values are read into locals and copied to the fields only after the filer status has been
    // checked, so a broken read does not leave half a tangent.
    AcGePoint2d start;
    AcGePoint2d end;
    Adesk::UInt8 blockType = 0;
    Adesk::UInt8 blockGradeType = 0;
    if (version == 1)
    {
        // The owner view and the arrow flag were the tangent's own fields then.
        Adesk::Boolean arrow = true;
        AcDbHardPointerId view;
        filer->readPoint2d(&start);
        filer->readPoint2d(&end);
        filer->readBoolean(&arrow);
        filer->readUInt8(&blockType);
        filer->readUInt8(&blockGradeType);
        filer->readHardPointerId(&view);
        if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
            return es;
        // The two values that now belong to the base class are handed over through its setters
        // once the whole old record has been read.
        setArrowVisible(arrow ? 1 : 0);
        setOwnerView(view);
    }
    else
    {
        if (const Acad::ErrorStatus es = dwgInFieldsWithoutBaseClass(filer); es != Acad::eOk)
            return es;
        // Higher numbers were turned away above and 1 has its own branch, so this stops version 0,
        // which no layout here describes.
        if (version != vdDbProfileEntityTangent::kCurrentVersion)
            return Acad::eMakeMeProxy;
        filer->readPoint2d(&start);
        filer->readPoint2d(&end);
        filer->readUInt8(&blockType);
        filer->readUInt8(&blockGradeType);
        if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
            return es;
    }
    m_start = start;
    m_end = end;
    m_blockType = blockType;
    m_blockGradeType = blockGradeType;
    return Acad::eOk;
}

// Reports the fixed class identifier; a null pointer is refused before anything is written.
Acad::ErrorStatus VdDbProfileEntityTangent::subGetClassID(CLSID* classId) const
{
    if (classId == nullptr)
        return Acad::eInvalidInput;
    // {D8279A8C-4574-41F1-B93B-5DA82DBBB204}
    *classId = {0xD8279A8C, 0x4574, 0x41F1, {0xB9, 0x3B, 0x5D, 0xA8, 0x2D, 0xBB, 0xB2, 0x04}};
    return Acad::eOk;
}
