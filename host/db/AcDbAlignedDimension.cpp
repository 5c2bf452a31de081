/*
 * Implements a dimension that measures the straight distance between two extension line points,
 * with a third point placing the dimension line parallel to them. The direction from the first
 * point to the second drives both the graphics and the DXF definition point, so each has its own
 * answer when the two points coincide. DWG files the three points as they are. DXF files only the
 * two extension points here; the dimension line point passes through the definition point methods,
 * and dxfInFields brings it to its final place once the extension points are known.
 */
#include "db/AcDbAlignedDimension.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/DbDxfGroupReader.h"
#include "ge/AcGeMatrix3d.h"

namespace
{
constexpr Adesk::UInt32 kAlignedVersion = 1;
}

ACRX_DXF_DEFINE_MEMBERS(AcDbAlignedDimension, AcDbDimension, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        DIMENSION, "")

AcDbAlignedDimension::AcDbAlignedDimension() = default;

AcDbAlignedDimension::AcDbAlignedDimension(const AcGePoint3d& xLine1Point, const AcGePoint3d& xLine2Point,
                                           const AcGePoint3d& dimLinePoint, const ACHAR* dimText,
                                           AcDbObjectId dimStyle)
    : m_xLine1(xLine1Point), m_xLine2(xLine2Point), m_dimLine(dimLinePoint)
{
    // Text and style belong to the base class, so they go through its setters rather than the
    // initializer list.
    setDimensionText(dimText);
    setDimensionStyle(dimStyle);
}

AcDbAlignedDimension::~AcDbAlignedDimension() = default;

AcGePoint3d AcDbAlignedDimension::xLine1Point() const
{
    assertReadEnabled();
    return m_xLine1;
}

Acad::ErrorStatus AcDbAlignedDimension::setXLine1Point(const AcGePoint3d& point)
{
    // Coincident extension points are accepted by the setters; subGraphics and dxfDefinitionPoint
    // deal with them when they need a direction.
    assertWriteEnabled();
    m_xLine1 = point;
    return Acad::eOk;
}

AcGePoint3d AcDbAlignedDimension::xLine2Point() const
{
    assertReadEnabled();
    return m_xLine2;
}

Acad::ErrorStatus AcDbAlignedDimension::setXLine2Point(const AcGePoint3d& point)
{
    assertWriteEnabled();
    m_xLine2 = point;
    return Acad::eOk;
}

AcGePoint3d AcDbAlignedDimension::dimLinePoint() const
{
    assertReadEnabled();
    return m_dimLine;
}

Acad::ErrorStatus AcDbAlignedDimension::setDimLinePoint(const AcGePoint3d& point)
{
    assertWriteEnabled();
    m_dimLine = point;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAlignedDimension::subMeasurement(double& value) const
{
    // The dimension line's place has no influence: (0,0,0) and (3,4,0) measure 5 wherever the line
    // is drawn.
    value = m_xLine1.distanceTo(m_xLine2);
    return Acad::eOk;
}

bool AcDbAlignedDimension::subGraphics(Graphics& graphics) const
{
    const AcGeVector3d along = m_xLine2 - m_xLine1;
    // Points this close give no usable direction to normalize, so no graphics are built.
    if (along.length() <= 1e-12)
        return false;
    return linearGraphics(m_xLine1, m_xLine2, m_dimLine, along.normal(), graphics);
}

// Gives the foot of the second extension point on the dimension line, not the stored point itself.
// With extension points (0,0,0) and (10,0,0) and a dimension line point (4,3,0), the result is
// (10,3,0). Without a direction there is no foot, and the stored point is returned unchanged.
AcGePoint3d AcDbAlignedDimension::dxfDefinitionPoint() const
{
    const AcGeVector3d along = m_xLine2 - m_xLine1;
    if (along.length() <= 1e-12)
        return m_dimLine;
    return dimensionLineFoot(m_dimLine, m_xLine2, along.normal());
}

void AcDbAlignedDimension::setDxfDefinitionPoint(const AcGePoint3d& point)
{
    // Kept as given for now: finding the foot needs both extension points, which dxfInFields
    // assigns later.
    m_dimLine = point;
}

Acad::ErrorStatus AcDbAlignedDimension::subTransformBy(const AcGeMatrix3d& xform)
{
    // The base goes first, and if it refuses the transform the three points stay where they were.
    const Acad::ErrorStatus es = AcDbDimension::subTransformBy(xform);
    if (es != Acad::eOk)
        return es;
    m_xLine1 = xform * m_xLine1;
    m_xLine2 = xform * m_xLine2;
    m_dimLine = xform * m_dimLine;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAlignedDimension::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbDimension::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kAlignedVersion);
    filer->writePoint3d(m_xLine1);
    filer->writePoint3d(m_xLine2);
    filer->writePoint3d(m_dimLine);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbAlignedDimension::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbDimension::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kAlignedVersion)
        return Acad::eMakeMeProxy;
    // Read into a local array so that a failing stream leaves the three members alone; the order
    // is that of dwgOutFields.
    AcGePoint3d points[3];
    for (AcGePoint3d& p : points)
        filer->readPoint3d(&p);
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    m_xLine1 = points[0];
    m_xLine2 = points[1];
    m_dimLine = points[2];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAlignedDimension::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbDimension::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeItem(AcDb::kDxfSubclass, ACRX_T("AcDbAlignedDimension"));
    filer->writePoint3d(static_cast<AcDb::DxfCode>(13), m_xLine1);
    filer->writePoint3d(static_cast<AcDb::DxfCode>(14), m_xLine2);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbAlignedDimension::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbDimension::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    if (!filer->atSubclassData(ACRX_T("AcDbAlignedDimension")))
        return filer->setError(Acad::eBadDxfSequence, ACRX_T("\nError: expected subclass marker %ls"),
                               ACRX_T("AcDbAlignedDimension"));
    vdhost::DbDxfGroupReader in(filer);
    // Groups 12 and 52 are accepted when present, but their values are not kept.
    AcGePoint3d insertion;
    in.optionalPoint(12, insertion);
    const AcGePoint3d x1 = in.point(13);
    const AcGePoint3d x2 = in.point(14);
    double oblique = 0.0;
    in.optionalReal(52, oblique);
    // One test covers the reads above; until it passes, neither extension point is changed.
    if (!in.ok())
        return in.status();
    // Both must be assigned before dxfDefinitionPoint is called below, since it takes its
    // direction from these members and not from the locals.
    m_xLine1 = x1;
    m_xLine2 = x2;
    // The file's definition point is the foot of x2 on the dimension line; one that is not
    // (a file of another writer, or damaged) is taken as its foot, as it would be written.
    m_dimLine = dxfDefinitionPoint();
    return Acad::eOk;
}
