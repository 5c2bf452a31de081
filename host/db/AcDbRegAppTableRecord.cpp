/*
 * Files a symbol table record that adds nothing but a version number to the base class data, which
 * is read and written first.
 */
#include "db/AcDbRegAppTableRecord.h"

#include "db/AcDbDwgFiler.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbRegAppTableRecord, AcDbSymbolTableRecord, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, APPID, ObjectDBX Classes)

namespace
{
constexpr Adesk::UInt32 kRegAppVersion = 1;
}

AcDbRegAppTableRecord::AcDbRegAppTableRecord() = default;
AcDbRegAppTableRecord::~AcDbRegAppTableRecord() = default;

Acad::ErrorStatus AcDbRegAppTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // A version above the known one yields eMakeMeProxy, so data in a newer layout is not taken
    // for this one; otherwise the filer's own status decides.
    return version > kRegAppVersion ? Acad::eMakeMeProxy : filer->filerStatus();
}

Acad::ErrorStatus AcDbRegAppTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kRegAppVersion);
    return filer->filerStatus();
}
