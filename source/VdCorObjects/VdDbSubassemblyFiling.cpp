// The subassembly entity's two stored forms: its drawing record and its archive record.

#include "VdDbSubassembly.h"

#include "VdCrAssemblyArchive.h"
#include "VdCrSubassembly.h"
#include "VdRsAppliedSubassembly.h"
#include "vdstStoreFunctions.h"

#include "VdStStyledFields.h"
#include "VdRsObject.h"

#include "db/AcDbDate.h"
#include "db/AcDbDwgFiler.h"
#include "mfc/CArchive.h"

Acad::ErrorStatus VdDbSubassembly::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeString(m_subassemblyBaseClassName);
    filer->writeHardPointerId(m_idAssembly);
    filer->writePoint2d(m_position);
    filer->writeInt32(m_basePointLink.offsetNumber);
    filer->writeHardPointerId(m_basePointLink.baseSubassemblyId);
    filer->writeInt32(m_basePointLink.pointNumber);
    filer->writePoint2d(AcGePoint2d(m_basePointLink.shift.x, m_basePointLink.shift.y));
    filer->writeString(name());
    filer->writeString(m_libraryItemName);
    if (const Acad::ErrorStatus es = m_appliedSubassembly->dwgOutFields(filer); es != Acad::eOk)
        return es;
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbSubassembly::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    return VdRsObject::readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

// Fields go straight into the entity: readWhole puts back what it filed when the record is
// refused at any point. The stored name is taken as it stands (reading a drawing renames
// nothing and opens no other subassembly).
Acad::ErrorStatus VdDbSubassembly::readFields(AcDbDwgFiler* filer)
{
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    m_subassemblyBaseClassName = vdstReadString(filer);
    AcDbHardPointerId assembly;
    filer->readHardPointerId(&assembly);
    m_idAssembly = assembly;
    filer->readPoint2d(&m_position);
    Adesk::Int32 number = 0;
    filer->readInt32(&number);
    m_basePointLink.offsetNumber = number;
    AcDbHardPointerId base;
    filer->readHardPointerId(&base);
    m_basePointLink.baseSubassemblyId = base;
    filer->readInt32(&number);
    m_basePointLink.pointNumber = number;
    AcGePoint2d shift;
    filer->readPoint2d(&shift);
    m_basePointLink.shift.set(shift.x, shift.y);
    m_hasBaseKey = false;
    m_baseKey = 0;
    CString name = vdstReadString(filer);
    if (name.IsEmpty())
        if (const VdCrSubassembly* kind = subassemblyBaseClass())
            name = kind->name();
    VdDbStyleEntity::setName(name);
    // Version 1 has no library item name: the name serves.
    m_libraryItemName = version < 2 ? name : vdstReadString(filer);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_appliedSubassembly->setOwnerDbObject(this);
    return m_appliedSubassembly->dwgInFields(filer);
}

namespace vdDbSubassemblyFiling
{
// The fields of the archive record up to the nested applied subassembly, read aside.
struct ArchiveFields
{
    CString kindName;
    AcGePoint2d position;
    VdDbSubassembly::BasePointLink link;
    Adesk::Int32 baseKey = 0;
    AcDbDate created;
    AcDbDate modified;
    CString name;
    CString description;
    CString libraryItemName;
    CString createdName;
    CString modifiedName;
};
} // namespace vdDbSubassemblyFiling

int VdDbSubassembly::serialize(CArchive& ar)
{
    VdStStyledFields& fields = styledFields();
    if (ar.IsStoring())
    {
        assertReadEnabled();
        // The base as its key: the low 32 bits of the reference's old id, or the key read from
        // an archive while no id has replaced it.
        int key = 0;
        if (!m_basePointLink.baseSubassemblyId.isNull())
            key = static_cast<int>(m_basePointLink.baseSubassemblyId.asOldId());
        else if (m_hasBaseKey)
            key = m_baseKey;
        ar << static_cast<int>(kCurrentVersionNumber) << m_subassemblyBaseClassName << m_position.x << m_position.y
           << m_basePointLink.offsetNumber << key << m_basePointLink.pointNumber << m_basePointLink.shift.x
           << m_basePointLink.shift.y;
        VdCrAssemblyArchive::storeDate(ar, fields.m_createdDate, VdCrAssemblyArchive::kYearMonthDay);
        VdCrAssemblyArchive::storeDate(ar, fields.m_modifiedDate, VdCrAssemblyArchive::kYearMonthDay);
        ar << fields.m_name << fields.m_description << m_libraryItemName << fields.m_createdName
           << fields.m_modifiedName;
        return m_appliedSubassembly->serialize(ar);
    }

    assertWriteEnabled();
    UINT version = 0;
    ar >> version;
    if (version > kCurrentVersionNumber)
        return 0;
    vdDbSubassemblyFiling::ArchiveFields read;
    ar >> read.kindName;
    // Records up to version 4 carry one more integer here, of no meaning now.
    if (version <= 4)
    {
        int unused = 0;
        ar >> unused;
    }
    ar >> read.position.x >> read.position.y >> read.link.offsetNumber >> read.baseKey >> read.link.pointNumber >>
        read.link.shift.x >> read.link.shift.y;
    VdCrAssemblyArchive::loadDate(ar, read.created, VdCrAssemblyArchive::kYearMonthDay);
    VdCrAssemblyArchive::loadDate(ar, read.modified, VdCrAssemblyArchive::kYearMonthDay);
    read.name = VdCrAssemblyArchive::loadName(ar);
    ar >> read.description >> read.libraryItemName >> read.createdName >> read.modifiedName;
    // The nested record is the last: it takes what it read only when it read it whole, so a
    // refusal there leaves the entity as it was.
    if (m_appliedSubassembly->serialize(ar) == 0)
        return 0;

    m_subassemblyBaseClassName = read.kindName;
    m_position = read.position;
    // The archive holds a key, never an id: the link names no base until the archive's
    // reader gives it the id of the subassembly it made for the key.
    m_basePointLink = read.link;
    m_basePointLink.baseSubassemblyId.setNull();
    m_hasBaseKey = true;
    m_baseKey = read.baseKey;
    fields.m_createdDate = read.created;
    fields.m_modifiedDate = read.modified;
    setName(read.name);
    fields.m_description = read.description;
    m_libraryItemName = read.libraryItemName;
    fields.m_createdName = read.createdName;
    fields.m_modifiedName = read.modifiedName;
    return 1;
}
