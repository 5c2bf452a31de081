/*
 * Files an entity that has no data of its own. The DWG form adds a version number after the entity
 * part, while the DXF form is the entity part alone.
 */
#include "db/AcDbSequenceEnd.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbSequenceEnd, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, SEQEND,
                        "")

namespace
{
constexpr Adesk::UInt32 kSequenceEndVersion = 1;
}

AcDbSequenceEnd::AcDbSequenceEnd() = default;
AcDbSequenceEnd::~AcDbSequenceEnd() = default;

Acad::ErrorStatus AcDbSequenceEnd::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // A higher version means a layout this class does not know, so the caller is told to keep the
    // object as a proxy.
    return version > kSequenceEndVersion ? Acad::eMakeMeProxy : Acad::eOk;
}

// The version goes after the entity part because dwgInFields() reads them in that order.
Acad::ErrorStatus AcDbSequenceEnd::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kSequenceEndVersion);
    return filer->filerStatus();
}

// SEQEND has no subclass of its own after AcDbEntity.
Acad::ErrorStatus AcDbSequenceEnd::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    return AcDbEntity::dxfInFields(filer);
}

Acad::ErrorStatus AcDbSequenceEnd::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    return AcDbEntity::dxfOutFields(filer);
}
