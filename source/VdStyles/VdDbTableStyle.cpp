/*
 * Adds nothing to VdDbStyleObject but a class of its own and a separate version number, filed
 * after the base part so that this class's record can change independently.
 */
#include "VdDbTableStyle.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

ACRX_DXF_DEFINE_MEMBERS(VdDbTableStyle, VdDbStyleObject, 29, 6, 3071, VDDBTABLESTYLE, VdStyles | Стиль таблиц)

VdDbTableStyle::VdDbTableStyle() = default;

VdDbTableStyle::VdDbTableStyle(const VdDbTableStyle& source) : VdDbStyleObject(source) {}

VdDbTableStyle::~VdDbTableStyle() = default;

VdDbTableStyle& VdDbTableStyle::operator=(const VdDbTableStyle& source)
{
    VdDbStyleObject::operator=(source);
    return *this;
}

Acad::ErrorStatus VdDbTableStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbStyleObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // This is the class's own constant, 1, which hides the base's 30; the base has already written
    // its version.
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbTableStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbStyleObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Versions 0 and 1 are read alike, as no data follows the number.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    return filer->filerStatus();
}
