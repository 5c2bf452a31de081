/*
 * Keeps a view's place on the screen as two corners and files them behind the inherited view data.
 * setCorners checks a rectangle before storing it, while dwgInFields reads into locals first and
 * stores last. dwgOutFields and dwgInFields must keep the same order: base part, version, lower
 * left, upper right.
 */
#include "db/AcDbViewportTableRecord.h"

#include "db/AcDbDwgFiler.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbViewportTableRecord, AcDbAbstractViewTableRecord, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, VPORT, ObjectDBX Classes)

namespace
{
constexpr Adesk::UInt32 kViewportVersion = 1;

// The edges count as inside. NaN fails every comparison here, so it is refused too.
bool inUnitSquare(const AcGePoint2d& point)
{
    return point.x >= 0.0 && point.x <= 1.0 && point.y >= 0.0 && point.y <= 1.0;
}
} // namespace

AcDbViewportTableRecord::AcDbViewportTableRecord() = default;
AcDbViewportTableRecord::~AcDbViewportTableRecord() = default;

Acad::ErrorStatus AcDbViewportTableRecord::validateName(const ACHAR* name) const
{
    // Only the local pointer moves, so the base class checks what follows the star: "*Active" is
    // checked as "Active". One star is skipped, not a run of them.
    if (name != nullptr && name[0] == L'*')
        ++name;
    return AcDbAbstractViewTableRecord::validateName(name);
}

AcGePoint2d AcDbViewportTableRecord::lowerLeftCorner() const
{
    assertReadEnabled();
    return m_lowerLeft;
}

AcGePoint2d AcDbViewportTableRecord::upperRightCorner() const
{
    assertReadEnabled();
    return m_upperRight;
}

Acad::ErrorStatus AcDbViewportTableRecord::setCorners(const AcGePoint2d& lowerLeft,
                                                      const AcGePoint2d& upperRight)
{
    // The negated comparisons also refuse equal coordinates: (0.5,0) to (0.5,1) has no width and
    // fails, (0,0) to (0.5,1) passes.
    if (!inUnitSquare(lowerLeft) || !inUnitSquare(upperRight) || !(lowerLeft.x < upperRight.x) ||
        !(lowerLeft.y < upperRight.y))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_lowerLeft = lowerLeft;
    m_upperRight = upperRight;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbViewportTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbAbstractViewTableRecord::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // A version above 1 may have another layout, so reading stops before the corners.
    if (version > kViewportVersion)
        return Acad::eMakeMeProxy;
    // Read whole before anything is taken: a damaged stream leaves the record as it was.
    AcGePoint2d lowerLeft;
    AcGePoint2d upperRight;
    filer->readPoint2d(&lowerLeft);
    filer->readPoint2d(&upperRight);
    // One status check covers both point reads above.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_lowerLeft = lowerLeft;
    m_upperRight = upperRight;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbViewportTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbAbstractViewTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kViewportVersion);
    filer->writePoint2d(m_lowerLeft);
    filer->writePoint2d(m_upperRight);
    return filer->filerStatus();
}
