/*
 * Keeps a point with a start and an end direction, a normal and a display radius, and shows it as
 * a filled disc. The setters keep the angles within one turn either side of zero, the normal at
 * unit length and the radius non-negative; set() and reading from a drawing share take() for this.
 * The turn is not stored but worked out from the two directions, and setting it moves the end
 * direction. Drawing and exploding use the same scaled radius, while the 2D and 3D models reduce
 * the entity to a plain point.
 */
#include "VdDbBreak.h"

#include "vdutCoordinates.h"
#include "vdutNumbers.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbPoint.h"
#include "db/AcDbPolyline.h"
#include "db/acdbAngleText.h"
#include "db/resbuf.h"
#include "ed/acedOutput.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "mfc/CString.h"
#include "rx/AcRxMembers.h"

#include <cmath>
#include <numbers>

ACRX_DXF_DEFINE_MEMBERS(VdDbBreak, VdDbEntity, 29, 6, 3071, VDDBBREAK, VdObjects | Железнодорожный излом)

namespace vdDbBreak
{
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// An angle in one turn with the sign of the angle (C fmod): (-2 pi, 2 pi).
double reduced(double angle)
{
    // 7 gives 0.717 and -7 gives -0.717; the result is not shifted to a positive angle.
    return std::fmod(angle, kTwoPi);
}

// The angle in the drawing's angular units and precision.
CString angleText(double angle)
{
    ACHAR text[64] = {};
    // -1 twice asks for the drawing's current angular units and precision. If the conversion
    // fails, the plain number in radians is shown instead.
    if (acdbAngToS(angle, -1, -1, text, sizeof(text) / sizeof(text[0])) != RTNORM)
    {
        CString fallback;
        fallback.Format(L"%g", angle);
        return fallback;
    }
    return CString(text);
}
} // namespace vdDbBreak

VdDbBreak::VdDbBreak() = default;

VdDbBreak::VdDbBreak(const AcGePoint3d& position, double startAngle, double endAngle, double displayRadius,
                     const AcGeVector3d& normal)
    : m_position(position), m_normal(normal), m_startAngle(startAngle), m_endAngle(endAngle),
      m_displayRadius(displayRadius)
{
}

VdDbBreak::~VdDbBreak() = default;

// --- Fields ---

AcGePoint3d VdDbBreak::position() const
{
    assertReadEnabled();
    return m_position;
}

Acad::ErrorStatus VdDbBreak::setPosition(const AcGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
    return Acad::eOk;
}

AcGeVector3d VdDbBreak::normal() const
{
    assertReadEnabled();
    return m_normal;
}

Acad::ErrorStatus VdDbBreak::setNormal(const AcGeVector3d& normal)
{
    // A zero vector has no direction to normalise: the plane would be lost.
    if (normal.isZeroLength())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_normal = normal.normal();
    return Acad::eOk;
}

double VdDbBreak::startAngle() const
{
    assertReadEnabled();
    return m_startAngle;
}

Acad::ErrorStatus VdDbBreak::setStartAngle(double angle)
{
    assertWriteEnabled();
    m_startAngle = vdDbBreak::reduced(angle);
    return Acad::eOk;
}

double VdDbBreak::endAngle() const
{
    assertReadEnabled();
    return m_endAngle;
}

Acad::ErrorStatus VdDbBreak::setEndAngle(double angle)
{
    assertWriteEnabled();
    m_endAngle = vdDbBreak::reduced(angle);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbBreak::setAngles(double startAngle, double endAngle)
{
    assertWriteEnabled();
    m_startAngle = vdDbBreak::reduced(startAngle);
    m_endAngle = vdDbBreak::reduced(endAngle);
    return Acad::eOk;
}

// Start direction less end direction, so a positive turn is clockwise seen against the normal. The
// result lies in (-pi, pi]: start 0.1 and end 6.2 differ by -6.1, which becomes 0.183.
double VdDbBreak::turnAngle() const
{
    assertReadEnabled();
    // The directions are angles on a circle: their difference is taken the short way round.
    double turn = std::fmod(m_startAngle - m_endAngle, vdDbBreak::kTwoPi);
    // The two angles can differ by nearly two turns, so fmod has to come first; after it a single
    // correction by 2 pi is enough.
    if (turn > std::numbers::pi)
        turn -= vdDbBreak::kTwoPi;
    else if (turn <= -std::numbers::pi)
        turn += vdDbBreak::kTwoPi;
    return turn;
}

// The inverse of turnAngle with the start direction fixed: start 0.1 and turn 0.2 put the end at
// -0.1. A turn beyond pi reads back the short way round, 4 as -2.283.
Acad::ErrorStatus VdDbBreak::setTurnAngle(double turn)
{
    assertWriteEnabled();
    m_endAngle = vdDbBreak::reduced(m_startAngle - turn);
    return Acad::eOk;
}

double VdDbBreak::displayRadius() const
{
    assertReadEnabled();
    return m_displayRadius;
}

Acad::ErrorStatus VdDbBreak::setDisplayRadius(double radius)
{
    assertWriteEnabled();
    m_displayRadius = std::fabs(radius);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbBreak::set(const AcGePoint3d& position, double startAngle, double endAngle,
                                 double displayRadius, const AcGeVector3d& normal)
{
    assertWriteEnabled();
    take(position, startAngle, endAngle, displayRadius, normal);
    return Acad::eOk;
}

// Common path of set() and dwgInFields, which both assert write access beforehand. A zero normal
// is passed over and the present one kept, where setNormal would return an error.
void VdDbBreak::take(const AcGePoint3d& position, double startAngle, double endAngle, double displayRadius,
                     const AcGeVector3d& normal)
{
    m_position = position;
    if (!normal.isZeroLength())
        m_normal = normal.normal();
    m_startAngle = vdDbBreak::reduced(startAngle);
    m_endAngle = vdDbBreak::reduced(endAngle);
    m_displayRadius = std::fabs(displayRadius);
}

// The size on screen follows the linetype scale of the entity; the stored radius, which is also
// the one listed and filed, does not.
double VdDbBreak::drawnRadius() const
{
    return m_displayRadius * linetypeScale();
}

// --- Drawing and models ---

Adesk::Boolean VdDbBreak::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    // The fill type belongs to the drawing context, so it is put back after the disc for whatever
    // is drawn next.
    const AcGiFillType fill = traits.fillType();
    traits.setFillType(kAcGiFillAlways);
    const Adesk::Boolean result = worldDraw->geometry().circle(m_position, drawnRadius(), m_normal);
    traits.setFillType(fill);
    return result;
}

// Shared by both models: a new point entity with this one's normal and properties. It is not added
// to a database here, so whoever receives the array has to take it over.
bool VdDbBreak::appendPoint(AcArray<void*>& entities) const
{
    assertReadEnabled();
    auto* point = new AcDbPoint(m_position);
    point->setNormal(m_normal);
    point->setPropertiesFrom(this);
    entities.append(point);
    return true;
}

bool VdDbBreak::model2d(AcArray<void*>& entities) const
{
    return appendPoint(entities);
}

bool VdDbBreak::model3d(AcArray<void*>& entities) const
{
    return appendPoint(entities);
}

Acad::ErrorStatus VdDbBreak::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    const double r = drawnRadius();
    auto* disc = new AcDbPolyline;
    disc->setPropertiesFrom(this);
    // A filled disc made of two half circles: bulge 1 is a semicircle, and a width r on a centre
    // line of radius r / 2 covers everything from the centre out to r. For r = 4 the vertices lie
    // 2 either side of the position and the band reaches from 0 to 4.
    disc->addVertexAt(0, AcGePoint2d(m_position.x + r / 2.0, m_position.y), 1.0, r, r);
    disc->addVertexAt(1, AcGePoint2d(m_position.x - r / 2.0, m_position.y), 1.0, r, r);
    disc->setClosed(Adesk::kTrue);
    entitySet.append(disc);
    return Acad::eOk;
}

// --- Transform ---

// The two directions are carried as vectors (the X axis turned about the normal by each
// angle) and read back as angles in the plane through the new position with the new normal,
// so a mirror changes the sense of the turn as it changes the geometry.
Acad::ErrorStatus VdDbBreak::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    AcGeVector3d start = AcGeVector3d::kXAxis;
    // Both directions are built about the old normal, so this has to come before m_normal changes.
    start.rotateBy(m_startAngle, m_normal);
    AcGeVector3d end = AcGeVector3d::kXAxis;
    end.rotateBy(m_endAngle, m_normal);
    m_position.transformBy(xform);
    start.transformBy(xform);
    end.transformBy(xform);
    AcGeVector3d normal = m_normal;
    normal.transformBy(xform);
    // A transform that flattens the normal to nothing leaves the old one in place, so the plane
    // below still has a direction.
    if (!normal.isZeroLength())
        m_normal = normal.normal();
    // Needs the new position and normal, since the angles are read back in the transformed plane.
    // The display radius is not touched by the transform.
    const AcGePlane plane(m_position, m_normal);
    m_startAngle = vdDbBreak::reduced(start.angleOnPlane(plane));
    m_endAngle = vdDbBreak::reduced(end.angleOnPlane(plane));
    return Acad::eOk;
}

Acad::ErrorStatus VdDbBreak::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    planarity = AcDb::kNonPlanar;
    plane.set(m_position, m_normal);
    return Acad::eOk;
}

// --- Snaps and grips ---

Acad::ErrorStatus VdDbBreak::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker /*gsSelectionMark*/,
                                               const AcGePoint3d& /*pickPoint*/, const AcGePoint3d& /*lastPoint*/,
                                               const AcGeMatrix3d& /*viewXform*/, AcGePoint3dArray& snapPoints,
                                               AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    // The position is offered to the node snap alone; other modes succeed without adding a point.
    if (osnapMode == AcDb::kOsModeNode)
        snapPoints.append(m_position);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbBreak::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& /*osnapModes*/,
                                              AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    gripPoints.append(m_position);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbBreak::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    // Index 0 is the single grip given out by subGetGripPoints. Without it nothing moves, and the
    // entity is not marked as modified.
    if (!indices.contains(0))
        return Acad::eOk;
    assertWriteEnabled();
    m_position += offset;
    return Acad::eOk;
}

// --- Listing ---

void VdDbBreak::subList() const
{
    assertReadEnabled();
    VdDbEntity::subList();
    CString number;
    // Builds a format out of a format: with a precision of 3 the result is %.3lf, which then
    // serves the coordinates, the tangent and the radius.
    number.Format(L"%%.%ilf", vdutGetPrecision());
    auto triple = [&number](const AcGePoint3d& p)
    {
        CString format = L"(" + number + L"," + number + L"," + number + L")";
        CString text;
        text.Format(format, p.x, p.y, p.z);
        return text;
    };
    // vdutTransToUcs changes its argument, so a copy is converted and the stored world position
    // stays.
    AcGePoint3d position = m_position;
    vdutTransToUcs(position);
    // The normal is a direction: converted as the displacement from the origin to its tip.
    AcGePoint3d tip = AcGePoint3d::kOrigin + m_normal;
    AcGePoint3d origin = AcGePoint3d::kOrigin;
    vdutTransToUcs(tip);
    vdutTransToUcs(origin);
    const AcGePoint3d normal = AcGePoint3d::kOrigin + (tip - origin);
    acutPrintf(L"\n\t\tМестоположение     = %s", static_cast<const wchar_t*>(triple(position)));
    acutPrintf(L"\n\t\tНормаль            = %s", static_cast<const wchar_t*>(triple(normal)));
    acutPrintf(L"\n\n\t\tНаправление начала = %s", static_cast<const wchar_t*>(vdDbBreak::angleText(m_startAngle)));
    acutPrintf(L"\n\t\tНаправление конца  = %s", static_cast<const wchar_t*>(vdDbBreak::angleText(m_endAngle)));
    const double turn = turnAngle();
    CString tangent;
    tangent.Format(number, std::tan(turn));
    // The sign is printed apart from the angle, which is formatted from its absolute value; the
    // tangent keeps its own sign. At a precision of 3 a turn of -0.01 shows a minus, the text for
    // 0.01 and (1:-0.010).
    acutPrintf(L"\n\t\tПоворот            = %s%s (1:%s)", turn < 0.0 ? L"-" : L"",
               static_cast<const wchar_t*>(vdDbBreak::angleText(std::fabs(turn))),
               static_cast<const wchar_t*>(tangent));
    CString radius;
    radius.Format(number, m_displayRadius);
    acutPrintf(L"\n\n\t\tРадиус отображения = %s", static_cast<const wchar_t*>(radius));
}

// --- Filing ---

Acad::ErrorStatus VdDbBreak::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version goes ahead of the fields so that the reader can decide before touching them. The
    // order of the writes has to match dwgInFields, and a change to the fields calls for a new
    // version number.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writePoint3d(m_position);
    filer->writeVector3d(m_normal);
    filer->writeDouble(m_startAngle);
    filer->writeDouble(m_endAngle);
    filer->writeDouble(m_displayRadius);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbBreak::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Data of a newer version has an unknown layout; the host then keeps the object as a proxy
    // instead of having it misread.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 0 kept nothing after the version.
    if (version == 0)
        return filer->filerStatus();
    // Read into locals and checked once after the last field, so a failed read does not leave this
    // class's members half replaced.
    AcGePoint3d position;
    AcGeVector3d normal;
    double startAngle = 0.0;
    double endAngle = 0.0;
    double radius = 0.0;
    filer->readPoint3d(&position);
    filer->readVector3d(&normal);
    filer->readDouble(&startAngle);
    filer->readDouble(&endAngle);
    filer->readDouble(&radius);
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    // Stored values pass the checks of the setters, as `set` takes them.
    take(position, startAngle, endAngle, radius, normal);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbBreak::subGetClassID(CLSID* pClsid) const
{
    assertReadEnabled();
    // The check guards the write through the pointer below.
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    // {3E5217F5-83C8-4C0B-A63B-374D7B532A6F}
    *pClsid = {0x3E5217F5, 0x83C8, 0x4C0B, {0xA6, 0x3B, 0x37, 0x4D, 0x7B, 0x53, 0x2A, 0x6F}};
    return Acad::eOk;
}
