/*
 * Files a style object that adds just a version number to its base's record. Copying and
 * assignment hand everything to the base.
 */
#include "VdDbLabelSet.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

ACRX_DXF_DEFINE_MEMBERS(VdDbLabelSet, VdDbStyleObject, 29, 6, 3071, VDDBLABELSET, VdStyles | Набор подписей)

VdDbLabelSet::VdDbLabelSet() = default;

VdDbLabelSet::VdDbLabelSet(const VdDbLabelSet& source) : VdDbStyleObject(source) {}

VdDbLabelSet::~VdDbLabelSet() = default;

VdDbLabelSet& VdDbLabelSet::operator=(const VdDbLabelSet& source)
{
    VdDbStyleObject::operator=(source);
    return *this;
}

Acad::ErrorStatus VdDbLabelSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbStyleObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // Written right after the base part; dwgInFields must read the two in this same order.
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbLabelSet::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbStyleObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // With this status AutoCAD keeps the record as a proxy instead of losing data that this
    // version cannot interpret.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    return filer->filerStatus();
}
