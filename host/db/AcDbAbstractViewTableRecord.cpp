/*
 * Keeps the viewing parameters as plain members behind checked setters and files them to DWG as
 * one versioned block after the symbol table record's own data. Height, width and lens length must
 * be positive and finite, and the direction must have a length; centre, target and twist are taken
 * as given. Reading and writing go through the fields in the same fixed order, so a field added to
 * one must be added at the same place in the other, with a higher version.
 */
#include "db/AcDbAbstractViewTableRecord.h"

#include "db/AcDbDwgFiler.h"

#include <cmath>

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbAbstractViewTableRecord, AcDbSymbolTableRecord)

namespace
{
constexpr Adesk::UInt32 kAbstractViewVersion = 1;

// NaN fails the first comparison and infinity the second, so just finite values above zero pass.
bool isPositive(double value)
{
    return value > 0.0 && std::isfinite(value);
}
} // namespace

AcDbAbstractViewTableRecord::AcDbAbstractViewTableRecord() = default;
AcDbAbstractViewTableRecord::~AcDbAbstractViewTableRecord() = default;

AcGePoint2d AcDbAbstractViewTableRecord::centerPoint() const
{
    assertReadEnabled();
    return m_center;
}

void AcDbAbstractViewTableRecord::setCenterPoint(const AcGePoint2d& point)
{
    assertWriteEnabled();
    m_center = point;
}

double AcDbAbstractViewTableRecord::height() const
{
    assertReadEnabled();
    return m_height;
}

Acad::ErrorStatus AcDbAbstractViewTableRecord::setHeight(double height)
{
    // Tested ahead of assertWriteEnabled, so a refused value does not mark the record as modified;
    // the other checked setters keep this order.
    if (!isPositive(height))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_height = height;
    return Acad::eOk;
}

double AcDbAbstractViewTableRecord::width() const
{
    assertReadEnabled();
    return m_width;
}

Acad::ErrorStatus AcDbAbstractViewTableRecord::setWidth(double width)
{
    if (!isPositive(width))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_width = width;
    return Acad::eOk;
}

AcGePoint3d AcDbAbstractViewTableRecord::target() const
{
    assertReadEnabled();
    return m_target;
}

void AcDbAbstractViewTableRecord::setTarget(const AcGePoint3d& target)
{
    assertWriteEnabled();
    m_target = target;
}

AcGeVector3d AcDbAbstractViewTableRecord::viewDirection() const
{
    assertReadEnabled();
    return m_direction;
}

Acad::ErrorStatus AcDbAbstractViewTableRecord::setViewDirection(const AcGeVector3d& direction)
{
    // Written as a negated comparison so that a NaN length is refused along with zero. The vector
    // is stored at its given length, not normalized: (0,0,5) comes back as (0,0,5).
    if (!(direction.length() > 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_direction = direction;
    return Acad::eOk;
}

double AcDbAbstractViewTableRecord::viewTwist() const
{
    assertReadEnabled();
    return m_twist;
}

void AcDbAbstractViewTableRecord::setViewTwist(double radians)
{
    // The angle is not reduced to one turn: 7.0 radians stays 7.0.
    assertWriteEnabled();
    m_twist = radians;
}

double AcDbAbstractViewTableRecord::lensLength() const
{
    assertReadEnabled();
    return m_lensLength;
}

Acad::ErrorStatus AcDbAbstractViewTableRecord::setLensLength(double length)
{
    if (!isPositive(length))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_lensLength = length;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAbstractViewTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // A newer layout cannot be read here; the status asks for the object to be kept as a proxy
    // instead. With the current version 1, a stored 2 ends here before any view field is read.
    if (version > kAbstractViewVersion)
        return Acad::eMakeMeProxy;
    // Read whole before anything is taken: a damaged stream leaves the record as it was.
    AcGePoint2d center;
    double height = 0.0;
    double width = 0.0;
    AcGePoint3d target;
    AcGeVector3d direction;
    double twist = 0.0;
    double lensLength = 0.0;
    // The results of the single reads are not looked at; the filer's status is tested once after
    // the last one, before any member is assigned.
    filer->readPoint2d(&center);
    filer->readDouble(&height);
    filer->readDouble(&width);
    filer->readPoint3d(&target);
    filer->readVector3d(&direction);
    filer->readDouble(&twist);
    filer->readDouble(&lensLength);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_center = center;
    m_height = height;
    m_width = width;
    m_target = target;
    m_direction = direction;
    m_twist = twist;
    m_lensLength = lensLength;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAbstractViewTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version goes first because dwgInFields decides by it whether it can read the rest.
    filer->writeUInt32(kAbstractViewVersion);
    filer->writePoint2d(m_center);
    filer->writeDouble(m_height);
    filer->writeDouble(m_width);
    filer->writePoint3d(m_target);
    filer->writeVector3d(m_direction);
    filer->writeDouble(m_twist);
    filer->writeDouble(m_lensLength);
    return filer->filerStatus();
}
