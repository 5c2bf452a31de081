/*
 * Wraps one conventional sign as a database object so that it can be filed in a drawing. The sign
 * does its own reading and writing; this class adds the object part and a version number in front,
 * and the version decides whether a sign follows.
 */
#include "VdDbTrait.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "rx/AcRxMembers.h"

ACRX_DXF_DEFINE_MEMBERS(VdDbTrait, AcDbObject, 29, 6, 3071, VDDBTRAIT, VdTpcObjects | Object of VdDbTrait)

VdDbTrait::VdDbTrait() = default;

VdDbTrait::VdDbTrait(const CTpDataTrait* sign) : m_sign(*sign)
{
}

VdDbTrait::~VdDbTrait() = default;

Acad::ErrorStatus VdDbTrait::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    if ((es = filer->writeUInt16(kCurrentVersionNumber)) != Acad::eOk)
        return es;
    // The sign's own result is not looked at; a failed write shows in the filer status returned
    // next.
    m_sign.dwgOutFields(filer);
    return filer->filerStatus();
}

// The sign is read into a local and taken only when the whole record was read.
Acad::ErrorStatus VdDbTrait::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt16 version = 0;
    if (filer->readUInt16(&version) != Acad::eOk)
        return filer->filerStatus();
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Versions 0 and 1 hold no sign: the object reads as an empty sign.
    if (version < 2)
    {
        // Clears the sign explicitly, because the object being read into may already hold one, for
        // instance during undo.
        m_sign = CTpDataTrait();
        return filer->filerStatus();
    }
    CTpDataTrait sign;
    if ((es = sign.dwgInFields(filer)) != Acad::eOk)
        return es;
    m_sign = sign;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbTrait::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    return AcDbObject::dxfOutFields(filer);
}

Acad::ErrorStatus VdDbTrait::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    return AcDbObject::dxfInFields(filer);
}
