/*
 * Keeps a point entity's position, thickness, normal and rotation, and draws, edits and files
 * them. Drawing has two stages that share drawSymbol: subWorldDraw handles what needs no view and
 * answers false when the size follows the view, and subViewportDraw then derives the size from the
 * view's height. The symbol's X axis is not stored but derived from the normal and turned by the
 * rotation, so drawSymbol and subTransformBy must derive it in the same way. The normal is kept at
 * unit length wherever it is set, and both readers collect into locals so that a refused record
 * leaves these four values unchanged.
 */
#include "db/AcDbPoint.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/DbDxfGroups.h"
#include "db/DbListOutput.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiContext.h"
#include "gi/AcGiViewport.h"
#include "gi/AcGiViewportDraw.h"
#include "gi/AcGiViewportGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "gi/GiDisplayViewport.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(AcDbPoint, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, POINT, "")

namespace
{
// Raise this when the DWG field list changes; dwgInFields hands any higher number over to a proxy.
constexpr Adesk::UInt32 kPointVersion = 1;
constexpr double kPi = 3.14159265358979323846;
// Radians in one degree: the rotation is held in radians but filed in degrees in DXF.
constexpr double kDegree = kPi / 180.0;

// The height of the view in world units (the host's own viewport knows it; another answers
// it through its device corners and pixel density).
double viewHeight(const AcGiViewport& viewport, const AcGePoint3d& at)
{
    if (const auto* own = dynamic_cast<const vdhost::GiDisplayViewport*>(&viewport))
        return own->viewSize();
    // The corners are in device units and the density in pixels per world unit, so their quotient
    // is in world units: corners 1000 pixels apart at 50 pixels per unit give a height of 20.
    AcGePoint2d lowerLeft;
    AcGePoint2d upperRight;
    AcGePoint2d pixels;
    viewport.getViewportDcCorners(lowerLeft, upperRight);
    viewport.getNumPixelsInUnitSquare(at, pixels);
    // A density that is not positive gives a height of 0 instead of a division by zero.
    return pixels.y > 0.0 ? std::fabs(upperRight.y - lowerLeft.y) / pixels.y : 0.0;
}
} // namespace

AcDbPoint::AcDbPoint() = default;

AcDbPoint::AcDbPoint(const AcGePoint3d& position) : m_position(position) {}

AcDbPoint::~AcDbPoint() = default;

AcGePoint3d AcDbPoint::position() const
{
    assertReadEnabled();
    return m_position;
}

Acad::ErrorStatus AcDbPoint::setPosition(const AcGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
    return Acad::eOk;
}

double AcDbPoint::thickness() const
{
    assertReadEnabled();
    return m_thickness;
}

Acad::ErrorStatus AcDbPoint::setThickness(double thickness)
{
    // Infinity and NaN are refused before the object is touched. Negative values are allowed and
    // extrude against the normal.
    if (!std::isfinite(thickness))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_thickness = thickness;
    return Acad::eOk;
}

AcGeVector3d AcDbPoint::normal() const
{
    assertReadEnabled();
    return m_normal;
}

Acad::ErrorStatus AcDbPoint::setNormal(const AcGeVector3d& normal)
{
    if (normal.isZeroLength())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // Unit length matters to later code: subGetGeomExtents multiplies the normal by the thickness,
    // and subTransformBy takes the transformed length as the scale.
    m_normal = normal.normal();
    return Acad::eOk;
}

double AcDbPoint::ecsRotation() const
{
    assertReadEnabled();
    return m_ecsRotation;
}

Acad::ErrorStatus AcDbPoint::setEcsRotation(double rotation)
{
    // Any finite angle is stored as given, without reducing it to one turn; subTransformBy is what
    // brings it into the range from 0 to 2 pi.
    if (!std::isfinite(rotation))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_ecsRotation = rotation;
    return Acad::eOk;
}

void AcDbPoint::getEcs(AcGeMatrix3d& retVal) const
{
    assertReadEnabled();
    // The matrix is built from the normal alone; neither the position nor the rotation goes into
    // it.
    retVal = AcGeMatrix3d::planeToWorld(m_normal);
}

Adesk::Boolean AcDbPoint::isPlanar() const
{
    assertReadEnabled();
    return true;
}

Acad::ErrorStatus AcDbPoint::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    plane = AcGePlane(m_position, m_normal);
    planarity = AcDb::kPlanar;
    return Acad::eOk;
}

// --- Drawing ---------------------------------------------------------------------------------

void AcDbPoint::pointStyle(AcDbDatabase* contextDb, int& mode, double& size) const
{
    AcDbDatabase* db = database();
    if (db == nullptr)
        db = contextDb;
    if (db == nullptr)
        db = acdbHostApplicationServices()->workingDatabase();
    mode = db != nullptr ? db->pdmode() : 0;
    size = db != nullptr ? db->pdsize() : 0.0;
}

void AcDbPoint::drawSymbol(AcGiGeometry& geometry, int mode, double size) const
{
    // The axes lie in the plane of the point: x is a unit vector perpendicular to the normal,
    // turned by the rotation, and y completes a right-handed system. With the normal along +Z and
    // x along +X, y is +Y.
    AcGeVector3d x = m_normal.perpVector().normal();
    x.rotateBy(m_ecsRotation, m_normal);
    const AcGeVector3d y = m_normal.crossProduct(x);
    const double half = 0.5 * size;
    auto line = [&](const AcGeVector3d& from, const AcGeVector3d& to)
    {
        const AcGePoint3d points[2] = {m_position + from, m_position + to};
        geometry.polyline(2, points, &m_normal);
    };
    // The low three bits choose the basic symbol, and bits 32 and 64 add to it independently. Mode
    // 34 is 2 + 32, a plus in a circle; mode 99 is 3 + 32 + 64, a cross in both a circle and a
    // square.
    switch (mode & 7)
    {
    case 0:
        geometry.polypoint(1, &m_position);
        break;
    // Each stroke runs half the size to either side, so the plus is as wide and as high as size.
    case 2:
        line(-x * half, x * half);
        line(-y * half, y * half);
        break;
    // The diagonals end at the corners of the square drawn for bit 64. With size 2 they reach 1
    // along both axes, so each stroke is about 2.83 long.
    case 3:
        line((-x - y) * half, (x + y) * half);
        line((x - y) * half, (y - x) * half);
        break;
    // The tick starts at the position and goes up by half the size only.
    case 4:
        line(AcGeVector3d(), y * half);
        break;
    // Mode 1 comes here and draws no basic symbol, but a circle or square may still follow.
    default:
        break;
    }
    if (mode & 32)
        geometry.circle(m_position, half, m_normal);
    if (mode & 64)
    {
        // Five points, because the first corner is repeated to close the outline.
        const AcGePoint3d square[5] = {m_position + (-x - y) * half, m_position + (x - y) * half,
                                       m_position + (x + y) * half, m_position + (y - x) * half,
                                       m_position + (-x - y) * half};
        geometry.polyline(5, square, &m_normal);
    }
}

Adesk::Boolean AcDbPoint::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    if (worldDraw == nullptr)
        return true;
    int mode = 0;
    double size = 0.0;
    AcGiContext* context = worldDraw->context();
    pointStyle(context != nullptr ? context->database() : nullptr, mode, size);
    // A dot or nothing needs no size; other symbols with a size tied to the view wait for it.
    if ((mode & ~7) == 0 && ((mode & 7) == 0 || (mode & 7) == 1))
    {
        // Traits apply to geometry drawn after them, so the thickness is set before the symbol.
        worldDraw->subEntityTraits().setThickness(m_thickness);
        drawSymbol(worldDraw->geometry(), mode, 0.0);
        return true;
    }
    // Zero and negative sizes depend on the view, so nothing is drawn here and false asks for the
    // per-viewport stage. Mode 33, a circle without a basic symbol, also gets this far because its
    // circle needs a size.
    if (size <= 0.0)
        return false;
    worldDraw->subEntityTraits().setThickness(m_thickness);
    drawSymbol(worldDraw->geometry(), mode, size);
    return true;
}

void AcDbPoint::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
    assertReadEnabled();
    if (viewportDraw == nullptr)
        return;
    int mode = 0;
    double size = 0.0;
    AcGiContext* context = viewportDraw->context();
    pointStyle(context != nullptr ? context->database() : nullptr, mode, size);
    // The height is measured at the point itself, since in a perspective view the pixel density
    // changes with depth.
    const double height = viewHeight(viewportDraw->viewport(), m_position);
    // Expects a size that is zero or negative, the case subWorldDraw leaves to this method. In a
    // view 200 units high, size 0 gives 0.05 * 200 = 10 and size -10 gives 10 / 100 * 200 = 20.
    size = size == 0.0 ? 0.05 * height : -size / 100.0 * height;
    viewportDraw->subEntityTraits().setThickness(m_thickness);
    drawSymbol(viewportDraw->geometry(), mode, size);
}

// --- Entity protocol -------------------------------------------------------------------------

Acad::ErrorStatus AcDbPoint::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& /*osnapModes*/,
                                              AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    gripPoints.append(m_position);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    // The position is the one grip, so 0 is the only valid index. All indices are checked before
    // the point moves.
    for (int i = 0; i < indices.length(); ++i)
        if (indices[i] != 0)
            return Acad::eInvalidIndex;
    // An empty list returns before the object is marked for writing.
    if (indices.isEmpty())
        return Acad::eOk;
    assertWriteEnabled();
    // The offset is applied once, even if index 0 is listed several times.
    m_position += offset;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker /*gsSelectionMark*/,
                                               const AcGePoint3d& /*pickPoint*/,
                                               const AcGePoint3d& /*lastPoint*/,
                                               const AcGeMatrix3d& /*viewXform*/,
                                               AcGePoint3dArray& snapPoints, AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    // Other snap modes add no point and still return eOk.
    if (osnapMode == AcDb::kOsModeNode)
        snapPoints.append(m_position);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::subTransformBy(const AcGeMatrix3d& xform)
{
    AcGeVector3d normal = m_normal;
    normal.transformBy(xform);
    // A collapsed normal leaves no plane for the point; the test comes before any member changes.
    if (normal.isZeroLength())
        return Acad::eNotApplicable;
    // The rotated X axis goes along; its angle is read again in the new ECS.
    AcGeVector3d x = m_normal.perpVector().normal();
    // This must use the old normal and rotation, so it has to run before the members are
    // overwritten below.
    x.rotateBy(m_ecsRotation, m_normal);
    x.transformBy(xform);
    // The old normal had unit length, so the new length is the scale along it: a uniform scale of
    // 2 turns a thickness of 3 into 6.
    const double scale = normal.length();
    normal.normalize();
    // These are the unrotated axes for the new normal, found as drawSymbol will find them, so the
    // angle measured against them reproduces the transformed direction.
    const AcGeVector3d newX = normal.perpVector().normal();
    const AcGeVector3d newY = normal.crossProduct(newX);
    assertWriteEnabled();
    m_position.transformBy(xform);
    m_thickness *= scale;
    m_normal = normal;
    // The two dot products are the transformed axis's components along newX and newY, and atan2
    // needs no unit length. If the matrix collapses the axis, no direction remains and the angle
    // becomes 0.
    m_ecsRotation = x.isZeroLength() ? 0.0 : std::atan2(x.dotProduct(newY), x.dotProduct(newX));
    // atan2 answers from -pi to pi; a negative angle is moved up one turn, so -pi/2 becomes 3
    // pi/2.
    if (m_ecsRotation < 0.0)
        m_ecsRotation += 2.0 * kPi;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    extents.addPoint(m_position);
    // The extrusion's far end counts too, on the side given by the sign: at Z = 5 with normal +Z
    // and thickness -2, the extents run from Z = 3 to 5.
    if (m_thickness != 0.0)
        extents.addPoint(m_position + m_normal * m_thickness);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::subExplode(AcDbVoidPtrArray& /*entitySet*/) const
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

void AcDbPoint::subList() const
{
    AcDbEntity::subList();
    vdhost::dbListPrintf(L"\n                at point, X=%10.4f  Y=%10.4f  Z=%10.4f", m_position.x,
                         m_position.y, m_position.z);
    if (m_thickness != 0.0)
        vdhost::dbListPrintf(L"\n            Thickness = %10.4f", m_thickness);
}

// --- Filing ----------------------------------------------------------------------------------

Acad::ErrorStatus AcDbPoint::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version and the four fields must keep the order in which dwgInFields reads them.
    filer->writeUInt32(kPointVersion);
    filer->writePoint3d(m_position);
    filer->writeDouble(m_thickness);
    filer->writeVector3d(m_normal);
    filer->writeDouble(m_ecsRotation);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbPoint::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // A record from a newer version may have another layout, so it is kept as a proxy instead of
    // being read.
    if (version > kPointVersion)
        return Acad::eMakeMeProxy;
    AcGePoint3d position;
    double thickness = 0.0;
    AcGeVector3d normal;
    double rotation = 0.0;
    filer->readPoint3d(&position);
    filer->readDouble(&thickness);
    filer->readVector3d(&normal);
    filer->readDouble(&rotation);
    // One check covers the four reads above, before any of the values is used.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (normal.isZeroLength() || !std::isfinite(thickness) || !std::isfinite(rotation))
    {
        // The error is also set on the filer, so that code looking only at its status sees the
        // failure.
        filer->setFilerStatus(Acad::eFilerError);
        return filer->filerStatus();
    }
    m_position = position;
    m_thickness = thickness;
    m_normal = normal.normal();
    m_ecsRotation = rotation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbPoint"));
    filer->writePoint3d(AcDb::kDxfXCoord, m_position);
    if (m_thickness != 0.0)
        filer->writeDouble(AcDb::kDxfThickness, m_thickness);
    if (vdhost::dxfWritesNormal(m_normal))
        filer->writeVector3d(AcDb::kDxfNormalX, m_normal);
    // Converts to degrees: pi/2 is written as 90.
    if (m_ecsRotation != 0.0)
        filer->writeDouble(AcDb::kDxfAngle, m_ecsRotation / kDegree);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbPoint::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    // These defaults stand for the groups dxfOutFields leaves out: no thickness, normal +Z and no
    // rotation.
    AcGePoint3d position;
    double thickness = 0.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    double degrees = 0.0;
    // Answers whether the group belongs to the point; unknown codes are reported as not taken.
    auto take = [&](const resbuf& item)
    {
        bool taken = true;
        const double* v = item.resval.rpoint;
        switch (item.restype)
        {
        case AcDb::kDxfXCoord:
            position.set(v[0], v[1], v[2]);
            break;
        case AcDb::kDxfThickness:
            thickness = item.resval.rreal;
            break;
        case AcDb::kDxfNormalX:
            normal.set(v[0], v[1], v[2]);
            break;
        case AcDb::kDxfAngle:
            degrees = item.resval.rreal;
            break;
        default:
            taken = false;
            break;
        }
        return taken;
    };
    es = vdhost::readDxfSubclass(filer, ACRX_T("AcDbPoint"), take);
    if (es != Acad::eOk)
        return es;
    // The same conditions as in dwgInFields, tested before any member is assigned.
    if (normal.isZeroLength() || !std::isfinite(thickness) || !std::isfinite(degrees))
        return filer->setError(Acad::eInvalidDxfCode,
                               ACRX_T("\nError: invalid point normal, thickness or angle"));
    m_position = position;
    m_thickness = thickness;
    m_normal = normal.normal();
    m_ecsRotation = degrees * kDegree;
    return Acad::eOk;
}
