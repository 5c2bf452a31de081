/*
 * Files an array of object ids as a count followed by that many hard pointers. Reading replaces
 * the former list and appends the ids in stored order, so order and repeated ids survive a round
 * trip.
 */
#include "VdDbStyleCopyHelper.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

ACRX_DXF_DEFINE_MEMBERS(VdDbStyleCopyHelper, AcDbObject, 29, 6, 1, VDDBSTYLECOPYHELPER,
                        VdStyles | Помощник копирования стилей)

VdDbStyleCopyHelper::VdDbStyleCopyHelper() = default;

VdDbStyleCopyHelper::~VdDbStyleCopyHelper() = default;

Acad::ErrorStatus VdDbStyleCopyHelper::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Acad::eOk)
        return es;
    if ((es = filer->writeInt32(m_ids.length())) != Acad::eOk)
        return es;
    for (const AcDbObjectId& id : m_ids)
        if ((es = filer->writeHardPointerId(id)) != Acad::eOk)
            return es;
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbStyleCopyHelper::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Emptied only once the version is accepted, so a refused record leaves the list as it was. A
    // failure further down leaves the ids read up to that point.
    m_ids.removeAll();
    Adesk::Int32 count = 0;
    if ((es = filer->readInt32(&count)) != Acad::eOk)
        return es;
    // An entry is a single id, hence the 1. The count is tested before it sizes the buffer or
    // drives the loop.
    if (!vdstFilerHolds(filer, count, 1))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    // The buffer is cut back only when it is more than twice the size needed: for a count of 10,
    // one of 21 shrinks to 10 and one of 20 stays, which saves a reallocation.
    if (m_ids.physicalLength() > 2 * count)
        m_ids.setPhysicalLength(count);
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        AcDbHardPointerId id;
        if ((es = filer->readHardPointerId(&id)) != Acad::eOk)
            return es;
        m_ids.append(id);
    }
    return filer->filerStatus();
}
