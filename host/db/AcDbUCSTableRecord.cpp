/*
 * Stores a coordinate system as an origin and two axes, and files them to DWG behind a version
 * number. setAxes is the one place where the axes are checked, and the header's single-axis
 * setters go through it. The third axis is not stored.
 */
#include "db/AcDbUCSTableRecord.h"

#include "db/AcDbDwgFiler.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(AcDbUCSTableRecord, AcDbSymbolTableRecord, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent,
                        0, UCS, ObjectDBX Classes)

namespace
{
constexpr Adesk::UInt32 kUcsVersion = 1;
// Allowed deviation of each axis length from 1 and of their dot product from 0: a length of
// 1.0000000005 passes, 1.00000001 does not.
constexpr double kAxisTolerance = 1e-9;
} // namespace

AcDbUCSTableRecord::AcDbUCSTableRecord() = default;
AcDbUCSTableRecord::~AcDbUCSTableRecord() = default;

AcGePoint3d AcDbUCSTableRecord::origin() const
{
    assertReadEnabled();
    return m_origin;
}

void AcDbUCSTableRecord::setOrigin(const AcGePoint3d& origin)
{
    assertWriteEnabled();
    m_origin = origin;
}

AcGeVector3d AcDbUCSTableRecord::xAxis() const
{
    assertReadEnabled();
    return m_xAxis;
}

AcGeVector3d AcDbUCSTableRecord::yAxis() const
{
    assertReadEnabled();
    return m_yAxis;
}

Acad::ErrorStatus AcDbUCSTableRecord::setAxes(const AcGeVector3d& xAxis, const AcGeVector3d& yAxis)
{
    // The negated comparisons also refuse NaN. Both axes are judged as a pair, so with the default
    // axes setXAxis((0,1,0)) fails, its dot product with Y being 1; turning the system needs both
    // new axes in one call. Accepted axes are kept as given, without renormalising.
    if (!(std::fabs(xAxis.length() - 1.0) <= kAxisTolerance) ||
        !(std::fabs(yAxis.length() - 1.0) <= kAxisTolerance) ||
        !(std::fabs(xAxis.dotProduct(yAxis)) <= kAxisTolerance))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_xAxis = xAxis;
    m_yAxis = yAxis;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbUCSTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kUcsVersion)
        return Acad::eMakeMeProxy;
    // Read whole before anything is taken: a damaged stream leaves the record as it was.
    AcGePoint3d origin;
    AcGeVector3d xAxis;
    AcGeVector3d yAxis;
    // Same order as in dwgOutFields; the status test after the last read covers all three.
    filer->readPoint3d(&origin);
    filer->readVector3d(&xAxis);
    filer->readVector3d(&yAxis);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_origin = origin;
    m_xAxis = xAxis;
    m_yAxis = yAxis;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbUCSTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kUcsVersion);
    filer->writePoint3d(m_origin);
    filer->writeVector3d(m_xAxis);
    filer->writeVector3d(m_yAxis);
    return filer->filerStatus();
}
