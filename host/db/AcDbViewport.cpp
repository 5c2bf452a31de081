/*
 * Holds a rectangle (centre, width, height) and the view shown in it (view centre, view height,
 * target, direction, twist) in one Data value. Each setter checks its own argument, while both
 * readers fill a fresh Data and pass it through isValid before it replaces m_data, so refused
 * input leaves this class's earlier values in place. The scale is not stored but derived from the
 * two heights. Drawing and extents share the same four corners. DWG values are matched by
 * position, DXF values by group code.
 */
#include "db/AcDbViewport.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/DbDxfGroups.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(AcDbViewport, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, VIEWPORT, "")

namespace
{
// Written ahead of the DWG fields; dwgInFields declines any higher number.
constexpr Adesk::UInt32 kFloatingViewportVersion = 1;
// Radians in one degree: the twist is kept in radians and becomes degrees only in DXF.
constexpr double kFloatingViewportDegree = 3.14159265358979323846 / 180.0;

// Lets the DXF writer pass plain group numbers where the filer takes the enumeration.
AcDb::DxfCode floatingViewportDxf(int code)
{
    return static_cast<AcDb::DxfCode>(code);
}

bool floatingViewportFinite(const AcGePoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
} // namespace

AcDbViewport::AcDbViewport() = default;
AcDbViewport::~AcDbViewport() = default;

// Applies the setters' rules to a whole Data at once. NaN fails the "> 0.0" tests and infinity
// fails isfinite, so sizes must be positive real numbers; the direction may have any length but
// zero, and the twist any finite value. A positive view height also keeps customScale from
// dividing by zero.
bool AcDbViewport::isValid(const Data& d)
{
    return floatingViewportFinite(d.center) && floatingViewportFinite(d.target) &&
           std::isfinite(d.viewCenter.x) && std::isfinite(d.viewCenter.y) && d.width > 0.0 &&
           std::isfinite(d.width) && d.height > 0.0 && std::isfinite(d.height) && d.viewHeight > 0.0 &&
           std::isfinite(d.viewHeight) && std::isfinite(d.direction.x) && std::isfinite(d.direction.y) &&
           std::isfinite(d.direction.z) && !d.direction.isZeroLength() && std::isfinite(d.twist);
}

AcGePoint3d AcDbViewport::centerPoint() const
{
    assertReadEnabled();
    return m_data.center;
}

Acad::ErrorStatus AcDbViewport::setCenterPoint(const AcGePoint3d& center)
{
    assertWriteEnabled();
    if (!floatingViewportFinite(center))
        return Acad::eInvalidInput;
    m_data.center = center;
    return Acad::eOk;
}

double AcDbViewport::width() const
{
    assertReadEnabled();
    return m_data.width;
}

Acad::ErrorStatus AcDbViewport::setWidth(double width)
{
    assertWriteEnabled();
    if (!(width > 0.0) || !std::isfinite(width))
        return Acad::eInvalidInput;
    m_data.width = width;
    return Acad::eOk;
}

double AcDbViewport::height() const
{
    assertReadEnabled();
    return m_data.height;
}

Acad::ErrorStatus AcDbViewport::setHeight(double height)
{
    assertWriteEnabled();
    if (!(height > 0.0) || !std::isfinite(height))
        return Acad::eInvalidInput;
    m_data.height = height;
    return Acad::eOk;
}

AcGePoint2d AcDbViewport::viewCenter() const
{
    assertReadEnabled();
    return m_data.viewCenter;
}

Acad::ErrorStatus AcDbViewport::setViewCenter(const AcGePoint2d& center)
{
    assertWriteEnabled();
    if (!std::isfinite(center.x) || !std::isfinite(center.y))
        return Acad::eInvalidInput;
    m_data.viewCenter = center;
    return Acad::eOk;
}

double AcDbViewport::viewHeight() const
{
    assertReadEnabled();
    return m_data.viewHeight;
}

Acad::ErrorStatus AcDbViewport::setViewHeight(double height)
{
    assertWriteEnabled();
    if (!(height > 0.0) || !std::isfinite(height))
        return Acad::eInvalidInput;
    m_data.viewHeight = height;
    return Acad::eOk;
}

AcGePoint3d AcDbViewport::viewTarget() const
{
    assertReadEnabled();
    return m_data.target;
}

Acad::ErrorStatus AcDbViewport::setViewTarget(const AcGePoint3d& target)
{
    assertWriteEnabled();
    if (!floatingViewportFinite(target))
        return Acad::eInvalidInput;
    m_data.target = target;
    return Acad::eOk;
}

AcGeVector3d AcDbViewport::viewDirection() const
{
    assertReadEnabled();
    return m_data.direction;
}

Acad::ErrorStatus AcDbViewport::setViewDirection(const AcGeVector3d& direction)
{
    // The vector is stored as given, not normalised; only its being non-zero and finite matters
    // here.
    assertWriteEnabled();
    if (direction.isZeroLength() || !std::isfinite(direction.x) || !std::isfinite(direction.y) ||
        !std::isfinite(direction.z))
        return Acad::eInvalidInput;
    m_data.direction = direction;
    return Acad::eOk;
}

double AcDbViewport::twistAngle() const
{
    assertReadEnabled();
    return m_data.twist;
}

Acad::ErrorStatus AcDbViewport::setTwistAngle(double angle)
{
    assertWriteEnabled();
    if (!std::isfinite(angle))
        return Acad::eInvalidInput;
    m_data.twist = angle;
    return Acad::eOk;
}

double AcDbViewport::customScale() const
{
    assertReadEnabled();
    // Paper height over view height: a viewport 200 high showing 100 units has scale 2. Since
    // setHeight leaves the view height alone, raising the height to 300 changes the scale to 3.
    return m_data.height / m_data.viewHeight;
}

Acad::ErrorStatus AcDbViewport::setCustomScale(double scale)
{
    assertWriteEnabled();
    if (!(scale > 0.0) || !std::isfinite(scale))
        return Acad::eInvalidInput;
    // The viewport keeps its size and the view height gives way: height 200 at scale 0.5 shows 400
    // units.
    const double viewHeight = m_data.height / scale;
    // A valid scale can still give an unusable quotient: height 1 over 1e-310 overflows to
    // infinity, and a tiny height over a huge scale underflows to 0.
    if (!(viewHeight > 0.0) || !std::isfinite(viewHeight))
        return Acad::eInvalidInput;
    m_data.viewHeight = viewHeight;
    return Acad::eOk;
}

// Runs counterclockwise from the lower left, which lets subWorldDraw join the points in sequence.
// Centre (10, 5), width 4 and height 2 give (8, 4), (12, 4), (12, 6), (8, 6), all at the centre's
// z.
void AcDbViewport::corners(AcGePoint3d points[4]) const
{
    const double w = m_data.width / 2.0;
    const double h = m_data.height / 2.0;
    const AcGePoint3d& c = m_data.center;
    points[0].set(c.x - w, c.y - h, c.z);
    points[1].set(c.x + w, c.y - h, c.z);
    points[2].set(c.x + w, c.y + h, c.z);
    points[3].set(c.x - w, c.y + h, c.z);
}

Adesk::Boolean AcDbViewport::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    if (worldDraw == nullptr)
        return Adesk::kTrue;
    AcGePoint3d frame[5];
    corners(frame);
    // Repeats the first corner, as the polyline would otherwise lack its left side.
    frame[4] = frame[0];
    worldDraw->geometry().polyline(5, frame);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbViewport::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    AcGePoint3d frame[4];
    corners(frame);
    // The corners are added to whatever extents already holds; nothing is reset first.
    for (const AcGePoint3d& corner : frame)
        extents.addPoint(corner);
    return Acad::eOk;
}

// --- Filing ----------------------------------------------------------------------------------

Acad::ErrorStatus AcDbViewport::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The order from here on is the file layout, and dwgInFields repeats it exactly.
    filer->writeUInt32(kFloatingViewportVersion);
    filer->writePoint3d(m_data.center);
    filer->writeDouble(m_data.width);
    filer->writeDouble(m_data.height);
    filer->writePoint2d(m_data.viewCenter);
    filer->writeDouble(m_data.viewHeight);
    filer->writePoint3d(m_data.target);
    filer->writeVector3d(m_data.direction);
    filer->writeDouble(m_data.twist);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbViewport::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kFloatingViewportVersion)
        return Acad::eMakeMeProxy;
    // Filled apart from m_data so that a broken stream or unacceptable values cannot leave a
    // half-read viewport.
    Data d;
    filer->readPoint3d(&d.center);
    filer->readDouble(&d.width);
    filer->readDouble(&d.height);
    filer->readPoint2d(&d.viewCenter);
    filer->readDouble(&d.viewHeight);
    filer->readPoint3d(&d.target);
    filer->readVector3d(&d.direction);
    filer->readDouble(&d.twist);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (!isValid(d))
    {
        // The values were read without error but make no usable viewport, so the filer itself is
        // marked as failed and its status returned.
        filer->setFilerStatus(Acad::eFilerError);
        return filer->filerStatus();
    }
    m_data = d;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbViewport"));
    filer->writePoint3d(floatingViewportDxf(10), m_data.center);
    filer->writeDouble(floatingViewportDxf(40), m_data.width);
    filer->writeDouble(floatingViewportDxf(41), m_data.height);
    filer->writePoint2d(floatingViewportDxf(12), m_data.viewCenter);
    filer->writePoint3d(floatingViewportDxf(17), m_data.target);
    filer->writeVector3d(floatingViewportDxf(16), m_data.direction);
    filer->writeDouble(floatingViewportDxf(45), m_data.viewHeight);
    // Radians to degrees: a twist of pi/2 is written as 90, and dxfInFields multiplies it back.
    filer->writeDouble(floatingViewportDxf(51), m_data.twist / kFloatingViewportDegree);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbViewport::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    Data d;
    double twistDegrees = 0.0;
    // Stores one group in the local data and returns true, or returns false for a code this class
    // does not read. Groups may come in any order, and one that is absent leaves its field as a
    // fresh Data has it.
    auto take = [&](const resbuf& item)
    {
        // Only the point cases look through this pointer; for the others the value is a real and
        // is read from rreal.
        const double* v = item.resval.rpoint;
        switch (item.restype)
        {
        case 10:
            d.center.set(v[0], v[1], v[2]);
            return true;
        case 40:
            d.width = item.resval.rreal;
            return true;
        case 41:
            d.height = item.resval.rreal;
            return true;
        case 12:
            d.viewCenter.set(v[0], v[1]);
            return true;
        case 17:
            d.target.set(v[0], v[1], v[2]);
            return true;
        case 16:
            d.direction.set(v[0], v[1], v[2]);
            return true;
        case 45:
            d.viewHeight = item.resval.rreal;
            return true;
        case 51:
            twistDegrees = item.resval.rreal;
            return true;
        default:
            return false;
        }
    };
    es = vdhost::readDxfSubclass(filer, ACRX_T("AcDbViewport"), take);
    if (es != Acad::eOk)
        return es;
    // Converted after the groups are read, so a missing 51 gives a twist of 0.
    d.twist = twistDegrees * kFloatingViewportDegree;
    // Catches, for example, a width of 0 in group 40 or a zero direction in group 16, before
    // m_data is replaced.
    if (!isValid(d))
        return filer->setError(Acad::eInvalidDxfCode,
                               ACRX_T("\nError: invalid viewport size, view or direction"));
    m_data = d;
    return Acad::eOk;
}
