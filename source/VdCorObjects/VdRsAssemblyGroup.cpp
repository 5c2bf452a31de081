/*
 * Keeps an ordered list of member ids with a parallel list of 32-bit keys, and files both forms of
 * the group. Every edit of the list touches the two arrays at the same index, because
 * subassemblyKeyAt picks from one or the other by that index. A drawing carries the ids, an
 * archive carries the keys, so after an archive load the ids are null until setSubassemblyIdAt
 * fills them. Both loaders read into locals and assign the fields last.
 */
#include "VdRsAssemblyGroup.h"

#include "vdcrFiling.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "mfc/CArchive.h"
#include "mfc/CException.h"

VdRsAssemblyGroup::VdRsAssemblyGroup() = default;

VdRsAssemblyGroup::VdRsAssemblyGroup(const VdRsAssemblyGroup& source) : VdRsObject(source)
{
    copyFields(source);
}

VdRsAssemblyGroup& VdRsAssemblyGroup::operator=(const VdRsAssemblyGroup& source)
{
    if (this != &source)
    {
        VdRsObject::operator=(source);
        copyFields(source);
    }
    return *this;
}

VdRsAssemblyGroup::~VdRsAssemblyGroup() = default;

void VdRsAssemblyGroup::copyFields(const VdRsAssemblyGroup& source)
{
    m_name = source.m_name;
    m_ids = source.m_ids;
    m_keys = source.m_keys;
    m_offsetNumber = source.m_offsetNumber;
}

CString VdRsAssemblyGroup::name() const
{
    assertReadEnabled();
    return m_name;
}

void VdRsAssemblyGroup::setName(const CString& name)
{
    assertWriteEnabled();
    m_name = name;
}

int VdRsAssemblyGroup::assembyOffsetNumber() const
{
    assertReadEnabled();
    return m_offsetNumber;
}

void VdRsAssemblyGroup::setAssembyOffsetNumber(int number)
{
    assertWriteEnabled();
    m_offsetNumber = number;
}

int VdRsAssemblyGroup::numSubassemblies() const
{
    assertReadEnabled();
    return m_ids.length();
}

AcDbObjectId VdRsAssemblyGroup::subassemblyIdAt(int index) const
{
    assertReadEnabled();
    return m_ids[index];
}

AcDbObjectId VdRsAssemblyGroup::subassemblyIdFirst() const
{
    assertReadEnabled();
    return m_ids.first();
}

AcDbObjectId VdRsAssemblyGroup::subassemblyIdLast() const
{
    assertReadEnabled();
    return m_ids.last();
}

Adesk::Int32 VdRsAssemblyGroup::subassemblyKeyAt(int index) const
{
    assertReadEnabled();
    // A real id outranks the stored key, which counts only while the id is null. The cast keeps
    // the low 32 bits: an old id of 0x100000010 gives key 0x10.
    if (!m_ids[index].isNull())
        return static_cast<Adesk::Int32>(m_ids[index].asOldId());
    return m_keys[index];
}

void VdRsAssemblyGroup::addSubassemblyId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_ids.append(id);
    // The 0 only keeps the arrays the same length; the key of a member with an id is worked out
    // from the id.
    m_keys.append(0);
}

void VdRsAssemblyGroup::insertSubassemblyId(int index, const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_ids.insertAt(index, id);
    m_keys.insertAt(index, 0);
}

void VdRsAssemblyGroup::setSubassemblyIdAt(int index, const AcDbObjectId& id)
{
    assertWriteEnabled();
    // With two members, index 1 replaces the second, while index 2 or -1 appends a third. Clearing
    // the key on replacement keeps an old archive key from coming back if the id is later null.
    if (index >= 0 && index < m_ids.length())
    {
        m_ids[index] = id;
        m_keys[index] = 0;
        return;
    }
    m_ids.append(id);
    m_keys.append(0);
}

void VdRsAssemblyGroup::removeSubassemblyIdAt(int index)
{
    assertWriteEnabled();
    if (m_ids.isEmpty())
        return;
    // An index past the end is pulled back to the last member: with three members, 7 becomes 2.
    const int at = index < m_ids.length() - 1 ? index : m_ids.length() - 1;
    m_ids.removeAt(at);
    m_keys.removeAt(at);
}

Acad::ErrorStatus VdRsAssemblyGroup::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    filer->writeString(m_name);
    // Keys are not filed here, so members loaded from an archive need their ids before the group
    // goes to a drawing.
    filer->writeInt32(m_ids.length());
    for (const AcDbObjectId& id : m_ids)
        filer->writeHardPointerId(id);
    filer->writeInt32(m_offsetNumber);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsAssemblyGroup::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    const CString name = vdstReadString(filer);
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = vdcrReadCount(filer, count, 1); es != Acad::eOk)
        return es;
    AcArray<AcDbObjectId> ids;
    // Stops at the first failed read; the status check below then drops the partial list.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        AcDbHardPointerId id;
        filer->readHardPointerId(&id);
        ids.append(id);
    }
    Adesk::Int32 offsetNumber = 0;
    filer->readInt32(&offsetNumber);
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    m_name = name;
    m_ids = ids;
    // Starts from a new array so that no key of the previous members survives, with one zero for
    // each id read.
    m_keys = AcArray<Adesk::Int32>();
    m_keys.setLogicalLength(ids.length());
    m_keys.setAll(0);
    m_offsetNumber = offsetNumber;
    return Acad::eOk;
}

int VdRsAssemblyGroup::serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << static_cast<UINT>(kCurrentVersionNumber) << m_name << m_offsetNumber << m_ids.length();
        // Going through subassemblyKeyAt lets a member that still has a null id be stored again
        // under the key it was loaded with.
        for (int i = 0; i < m_ids.length(); ++i)
            ar << static_cast<int>(subassemblyKeyAt(i));
        return 1;
    }
    UINT version = 0;
    ar >> version;
    if (version > kCurrentVersionNumber)
        return 0;
    CString name;
    int offsetNumber = 0;
    int count = 0;
    ar >> name >> offsetNumber >> count;
    // Each key takes 4 bytes, so with 20 bytes left a count of 5 passes and 6 throws before the
    // loop starts.
    if (count < 0 || static_cast<ULONGLONG>(count) > ar.BytesRemaining() / 4)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    AcArray<Adesk::Int32> keys;
    for (int i = 0; i < count; ++i)
    {
        int key = 0;
        ar >> key;
        keys.append(key);
    }
    m_name = name;
    m_offsetNumber = offsetNumber;
    m_keys = keys;
    m_ids = AcArray<AcDbObjectId>();
    m_ids.setLogicalLength(keys.length());
    m_ids.setAll(AcDbObjectId::kNull);
    return 1;
}
