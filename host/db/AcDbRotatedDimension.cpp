/*
 * Measures the distance between two points along a direction given as an angle in the dimension's
 * plane. direction() turns that angle into a world vector, and measuring, drawing and the DXF
 * definition point all start from it. The angle has meaning only together with the current normal,
 * so a transform has to recompute it. Both readers gather their own fields in locals and store
 * them after the last check.
 */
#include "db/AcDbRotatedDimension.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/DbDxfGroupReader.h"
#include "ge/AcGeMatrix3d.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr Adesk::UInt32 kRotatedVersion = 1;
// Degrees in one radian: DXF output multiplies by it (pi / 2 becomes 90) and DXF input divides.
constexpr double kDegrees = 180.0 / std::numbers::pi;
} // namespace

ACRX_DXF_DEFINE_MEMBERS(AcDbRotatedDimension, AcDbDimension, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        DIMENSION, "")

AcDbRotatedDimension::AcDbRotatedDimension() = default;

AcDbRotatedDimension::AcDbRotatedDimension(double rotation, const AcGePoint3d& xLine1Point,
                                           const AcGePoint3d& xLine2Point, const AcGePoint3d& dimLinePoint,
                                           const ACHAR* dimText, AcDbObjectId dimStyle)
    : m_rotation(rotation), m_xLine1(xLine1Point), m_xLine2(xLine2Point), m_dimLine(dimLinePoint)
{
    setDimensionText(dimText);
    setDimensionStyle(dimStyle);
}

AcDbRotatedDimension::~AcDbRotatedDimension() = default;

AcGePoint3d AcDbRotatedDimension::xLine1Point() const
{
    assertReadEnabled();
    return m_xLine1;
}

Acad::ErrorStatus AcDbRotatedDimension::setXLine1Point(const AcGePoint3d& point)
{
    assertWriteEnabled();
    m_xLine1 = point;
    return Acad::eOk;
}

AcGePoint3d AcDbRotatedDimension::xLine2Point() const
{
    assertReadEnabled();
    return m_xLine2;
}

Acad::ErrorStatus AcDbRotatedDimension::setXLine2Point(const AcGePoint3d& point)
{
    assertWriteEnabled();
    m_xLine2 = point;
    return Acad::eOk;
}

AcGePoint3d AcDbRotatedDimension::dimLinePoint() const
{
    assertReadEnabled();
    return m_dimLine;
}

Acad::ErrorStatus AcDbRotatedDimension::setDimLinePoint(const AcGePoint3d& point)
{
    assertWriteEnabled();
    m_dimLine = point;
    return Acad::eOk;
}

double AcDbRotatedDimension::rotation() const
{
    assertReadEnabled();
    return m_rotation;
}

Acad::ErrorStatus AcDbRotatedDimension::setRotation(double rotation)
{
    if (!std::isfinite(rotation))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_rotation = rotation;
    return Acad::eOk;
}

// A unit vector: the angle is laid out in plane coordinates and carried to world by the normal.
// With the normal along z, rotation 0 gives (1, 0, 0) and pi / 2 gives (0, 1, 0).
AcGeVector3d AcDbRotatedDimension::direction() const
{
    return AcGeMatrix3d::planeToWorld(normal()) *
           AcGeVector3d(std::cos(m_rotation), std::sin(m_rotation), 0.0);
}

// Projects the span onto the direction. Points (0, 0, 0) and (3, 4, 0) measure 3 at rotation 0 and
// 4 at pi / 2; the absolute value makes the order of the points irrelevant.
Acad::ErrorStatus AcDbRotatedDimension::subMeasurement(double& value) const
{
    value = std::fabs((m_xLine2 - m_xLine1).dotProduct(direction()));
    return Acad::eOk;
}

bool AcDbRotatedDimension::subGraphics(Graphics& graphics) const
{
    return linearGraphics(m_xLine1, m_xLine2, m_dimLine, direction(), graphics);
}

AcGePoint3d AcDbRotatedDimension::dxfDefinitionPoint() const
{
    return dimensionLineFoot(m_dimLine, m_xLine2, direction());
}

// Stores the point as it comes; dxfInFields() moves it to its foot once the rotation and the
// second point are known.
void AcDbRotatedDimension::setDxfDefinitionPoint(const AcGePoint3d& point)
{
    m_dimLine = point;
}

// The world direction must be taken before the base class call, while normal() still matches the
// stored angle. Afterwards it is expressed in the plane of the normal then in force and turned
// back into an angle. A quarter turn about z takes (1, 0, 0) to (0, 1, 0), so rotation 0 becomes
// pi / 2. The vector's length does not matter to atan2.
Acad::ErrorStatus AcDbRotatedDimension::subTransformBy(const AcGeMatrix3d& xform)
{
    // The direction turns with the plane.
    const AcGeVector3d dir = xform * direction();
    const Acad::ErrorStatus es = AcDbDimension::subTransformBy(xform);
    if (es != Acad::eOk)
        return es;
    const AcGeVector3d local = AcGeMatrix3d::worldToPlane(normal()) * dir;
    m_rotation = std::atan2(local.y, local.x);
    m_xLine1 = xform * m_xLine1;
    m_xLine2 = xform * m_xLine2;
    m_dimLine = xform * m_dimLine;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRotatedDimension::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbDimension::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kRotatedVersion);
    filer->writePoint3d(m_xLine1);
    filer->writePoint3d(m_xLine2);
    filer->writePoint3d(m_dimLine);
    filer->writeDouble(m_rotation);
    return filer->filerStatus();
}

// The read order must match dwgOutFields(). The filer's status is checked once after the four
// reads, and the members change only if it is good.
Acad::ErrorStatus AcDbRotatedDimension::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbDimension::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kRotatedVersion)
        return Acad::eMakeMeProxy;
    AcGePoint3d points[3];
    for (AcGePoint3d& p : points)
        filer->readPoint3d(&p);
    double rotation = 0.0;
    filer->readDouble(&rotation);
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    m_xLine1 = points[0];
    m_xLine2 = points[1];
    m_dimLine = points[2];
    m_rotation = rotation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRotatedDimension::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbDimension::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The points and the angle belong to the aligned subclass; the rotated marker follows with no
    // groups of its own, and dxfInFields() insists on both markers in this order.
    filer->writeItem(AcDb::kDxfSubclass, ACRX_T("AcDbAlignedDimension"));
    filer->writePoint3d(static_cast<AcDb::DxfCode>(13), m_xLine1);
    filer->writePoint3d(static_cast<AcDb::DxfCode>(14), m_xLine2);
    filer->writeDouble(static_cast<AcDb::DxfCode>(50), m_rotation * kDegrees);
    filer->writeItem(AcDb::kDxfSubclass, ACRX_T("AcDbRotatedDimension"));
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbRotatedDimension::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbDimension::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    if (!filer->atSubclassData(ACRX_T("AcDbAlignedDimension")))
        return filer->setError(Acad::eBadDxfSequence, ACRX_T("\nError: expected subclass marker %ls"),
                               ACRX_T("AcDbAlignedDimension"));
    // Groups 12 and 52 are accepted so that files carrying them can be read, but their values are
    // not kept. Without group 50 the rotation is 0.
    vdhost::DbDxfGroupReader in(filer);
    AcGePoint3d insertion;
    in.optionalPoint(12, insertion);
    const AcGePoint3d x1 = in.point(13);
    const AcGePoint3d x2 = in.point(14);
    double rotation = 0.0;
    in.optionalReal(50, rotation);
    double oblique = 0.0;
    in.optionalReal(52, oblique);
    if (!in.ok())
        return in.status();
    if (!filer->atSubclassData(ACRX_T("AcDbRotatedDimension")))
        return filer->setError(Acad::eBadDxfSequence, ACRX_T("\nError: expected subclass marker %ls"),
                               ACRX_T("AcDbRotatedDimension"));
    // The second point and the rotation must be in place before dxfDefinitionPoint() is called
    // below, since it computes the foot from them.
    m_xLine1 = x1;
    m_xLine2 = x2;
    m_rotation = rotation / kDegrees;
    // The file's definition point is the foot of x2 on the dimension line; one that is not
    // (a file of another writer, or damaged) is taken as its foot, as it would be written.
    m_dimLine = dxfDefinitionPoint();
    return Acad::eOk;
}
