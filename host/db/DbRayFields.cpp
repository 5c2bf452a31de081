/*
 * Files, reads and lists the base point and unit direction of an unbounded line, with one writer
 * and one reader each for DWG and DXF. Each reader works on locals and sets the caller's base and
 * direction only after every check has passed, so a failed read leaves them unchanged.
 */
#include "db/DbRayFields.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/DbDxfGroups.h"
#include "db/DbListOutput.h"

namespace vdhost
{
Acad::ErrorStatus dwgOutRayFields(AcDbDwgFiler* filer, Adesk::UInt32 version, const AcGePoint3d& base,
                                  const AcGeVector3d& unitDir)
{
    // dwgInRayFields reads in this same order, and the version must stay first because it decides
    // whether the rest can be understood.
    filer->writeUInt32(version);
    filer->writePoint3d(base);
    filer->writeVector3d(unitDir);
    return filer->filerStatus();
}

Acad::ErrorStatus dwgInRayFields(AcDbDwgFiler* filer, Adesk::UInt32 version, AcGePoint3d& base,
                                 AcGeVector3d& unitDir)
{
    Adesk::UInt32 stored = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&stored); es != Acad::eOk)
        return es;
    // Data stored as version 3 is refused by a reader that knows version 2, before the point is
    // touched. Older versions are read with the same layout.
    if (stored > version)
        return Acad::eMakeMeProxy;
    AcGePoint3d point;
    AcGeVector3d dir;
    filer->readPoint3d(&point);
    filer->readVector3d(&dir);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (dir.isZeroLength())
    {
        filer->setFilerStatus(Acad::eFilerError);
        return filer->filerStatus();
    }
    base = point;
    // A stored direction of (0, 3, 4) comes back as (0, 0.6, 0.8).
    unitDir = dir.normal();
    return Acad::eOk;
}

Acad::ErrorStatus dxfOutRayFields(AcDbDxfFiler* filer, const ACHAR* subclass, const AcGePoint3d& base,
                                  const AcGeVector3d& unitDir)
{
    filer->writeString(AcDb::kDxfSubclass, subclass);
    filer->writePoint3d(AcDb::kDxfXCoord, base);
    filer->writeVector3d(static_cast<AcDb::DxfCode>(11), unitDir);
    return filer->filerStatus();
}

Acad::ErrorStatus dxfInRayFields(AcDbDxfFiler* filer, const ACHAR* subclass, AcGePoint3d& base,
                                 AcGeVector3d& unitDir)
{
    AcGePoint3d point;
    AcGeVector3d dir;
    // Returning false marks a group that is not one of these fields.
    auto take = [&](const resbuf& item)
    {
        const double* v = item.resval.rpoint;
        switch (item.restype)
        {
        case AcDb::kDxfXCoord:
            point.set(v[0], v[1], v[2]);
            return true;
        case 11:
            dir.set(v[0], v[1], v[2]);
            return true;
        default:
            return false;
        }
    };
    if (const Acad::ErrorStatus es = readDxfSubclass(filer, subclass, take); es != Acad::eOk)
        return es;
    // A direction too long to normalise (its length overflows) has no unit direction either.
    const AcGeVector3d unit = dir.isZeroLength() ? AcGeVector3d() : dir.normal();
    // A record without group 11 ends here too, because dir then still has its initial zero length.
    if (unit.isZeroLength())
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: zero direction"));
    base = point;
    unitDir = unit;
    return Acad::eOk;
}

void listRayFields(const AcGePoint3d& base, const AcGeVector3d& unitDir)
{
    dbListPrintf(L"\n            basepoint, X=%10.4f  Y=%10.4f  Z=%10.4f", base.x, base.y, base.z);
    dbListPrintf(L"\n            direction, X=%10.4f  Y=%10.4f  Z=%10.4f", unitDir.x, unitDir.y, unitDir.z);
}
} // namespace vdhost
