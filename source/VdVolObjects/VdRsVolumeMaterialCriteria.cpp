/*
 * Keeps the name and the data items of one criterion, with the items held by value in the order
 * they were added. The lookups by value and kind go through findData, so they agree on which item
 * is the first match. The pointer to the material is a plain back link: addData asks it for the
 * kind that limits the number of items, and it is not filed, so the material sets it again after
 * reading. A record is read into local variables and replaces the name and items at the end.
 */
#include "VdRsVolumeMaterialCriteria.h"

#include "VdRsVolumeMaterial.h"
#include "vdstStoreFunctions.h"
#include "vdutNumbers.h"

#include "db/AcDbDwgFiler.h"

VdRsVolumeMaterialCriteria::VdRsVolumeMaterialCriteria(AcDbObject* owner) : VdRsObject(owner) {}

// The copy is free: no owner object, no material (the source's owner may be open for read only,
// and the material that takes the copy gives it its own).
VdRsVolumeMaterialCriteria::VdRsVolumeMaterialCriteria(const VdRsVolumeMaterialCriteria& source)
    : VdRsObject(nullptr), m_name(source.m_name), m_data(source.m_data)
{
}

// The items go with the array; the material is not owned and is left alone.
VdRsVolumeMaterialCriteria::~VdRsVolumeMaterialCriteria() = default;

void VdRsVolumeMaterialCriteria::setOwnerDbObject(AcDbObject* owner)
{
    assertWriteEnabled();
    VdRsObject::setOwnerDbObject(owner);
}

CString VdRsVolumeMaterialCriteria::name() const
{
    assertReadEnabled();
    return m_name;
}

void VdRsVolumeMaterialCriteria::setName(const CString& name)
{
    assertWriteEnabled();
    m_name = name;
}

int VdRsVolumeMaterialCriteria::addData(const Data& data)
{
    assertWriteEnabled();
    CString candidate = data.value;
    int number = 0;
    for (int i = 0; i < m_data.length(); ++i)
    {
        // Only items of the same kind compete for a value. With a surface "EG" and a cross section
        // "EG" present, adding another surface "EG" gives "EG (1)".
        if (m_data[i].dataType != data.dataType || m_data[i].value.Compare(candidate) != 0)
            continue;
        if (++number >= kDataNumberLimit)
            return -1;
        candidate = data.value + L" (" + vdutIntToStr(number, 0) + L")";
        // The scan begins again at index 0, since an item already passed may hold the new
        // candidate.
        i = -1;
    }
    // The kind-3 limit needs the owning material; a criterion attached to none has no kind
    // and takes the item.
    if (m_volumeMaterial != nullptr && m_volumeMaterial->type() == VdVl::kCriteriaCutFill && m_data.length() >= 2)
        return -1;
    // The number goes into a copy; the caller's item keeps its value, so a caller that needs the
    // stored one must read it back by the index returned.
    Data item = data;
    item.value = candidate;
    m_data.append(item);
    return m_data.length() - 1;
}

int VdRsVolumeMaterialCriteria::dataCount() const
{
    assertReadEnabled();
    return m_data.length();
}

VdRsVolumeMaterialCriteria::Data VdRsVolumeMaterialCriteria::dataAt(int index) const
{
    assertReadEnabled();
    return m_data[index];
}

// Makes no read or write check of its own; the callers do that first. With items surface "A" and
// cross section "A", kAnyType finds index 0 and kCrossSection finds index 1.
int VdRsVolumeMaterialCriteria::findData(const CString& value, DataType dataType) const
{
    for (int i = 0; i < m_data.length(); ++i)
        if (m_data[i].value.Compare(value) == 0 && (dataType == kAnyType || m_data[i].dataType == dataType))
            return i;
    return -1;
}

VdRsVolumeMaterialCriteria::Data VdRsVolumeMaterialCriteria::dataAt(const CString& value, DataType dataType) const
{
    assertReadEnabled();
    const int index = findData(value, dataType);
    // An empty surface item with condition 0 looks the same as no match; dataContains tells the
    // two apart.
    return index >= 0 ? m_data[index] : Data();
}

int VdRsVolumeMaterialCriteria::dataContains(const CString& value, DataType dataType) const
{
    assertReadEnabled();
    return findData(value, dataType) >= 0 ? 1 : 0;
}

int VdRsVolumeMaterialCriteria::removeData(const CString& value, DataType dataType)
{
    assertWriteEnabled();
    const int index = findData(value, dataType);
    if (index < 0)
        return 0;
    m_data.removeAt(index);
    return 1;
}

int VdRsVolumeMaterialCriteria::removeData(int index)
{
    assertWriteEnabled();
    m_data.removeAt(index);
    return 1;
}

void VdRsVolumeMaterialCriteria::renameDataValue(int index, const CString& value)
{
    assertWriteEnabled();
    // The value is stored as given, without the numbering addData does, so a caller that wants it
    // unique within its kind must see to that first.
    m_data[index].value = value;
}

int VdRsVolumeMaterialCriteria::renameDataValue(const CString& oldValue, const CString& newValue, DataType dataType)
{
    assertWriteEnabled();
    const int index = findData(oldValue, dataType);
    if (index < 0)
        return 0;
    m_data[index].value = newValue;
    return 1;
}

void VdRsVolumeMaterialCriteria::setDataAt(int index, const Data& data)
{
    assertWriteEnabled();
    // Neither the numbering nor the two-item limit of addData is applied here; the number of items
    // does not change.
    m_data[index] = data;
}

void VdRsVolumeMaterialCriteria::setOwnerVolumeMaterial(VdRsVolumeMaterial* material, int flag)
{
    assertWriteEnabled();
    m_volumeMaterial = material;
    // With flag 0 only the back link changes and the owner object stays. Otherwise the material's
    // present owner is taken, and later changes arrive through the material's setOwnerDbObject.
    if (flag != 0)
        setOwnerDbObject(material != nullptr ? material->ownerDbObject() : nullptr);
}

VdRsVolumeMaterial* VdRsVolumeMaterialCriteria::volumeMaterial() const
{
    assertReadEnabled();
    return m_volumeMaterial;
}

Acad::ErrorStatus VdRsVolumeMaterialCriteria::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_name);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_data.length()));
    for (const Data& item : m_data)
    {
        filer->writeString(item.value);
        // Kind and condition are written as plain numbers, so the values of DataType must keep
        // their meaning for stored records.
        filer->writeInt32(item.dataType);
        filer->writeInt32(item.condition);
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdRsVolumeMaterialCriteria::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    return VdRsObject::readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

// The fields are read aside and taken only when the whole record was read.
Acad::ErrorStatus VdRsVolumeMaterialCriteria::readFields(AcDbDwgFiler* filer)
{
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    const CString name = vdstReadString(filer);
    Adesk::UInt32 count = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&count); es != Acad::eOk)
        return es;
    // The 3 stands for the value, kind and condition of each item. The count is tested before the
    // loop trusts it.
    if (!vdstFilerHolds(filer, count, 3))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    AcArray<Data> items;
    for (Adesk::UInt32 i = 0; i < count; ++i)
    {
        Data item;
        item.value = vdstReadString(filer);
        Adesk::Int32 dataType = 0;
        Adesk::Int32 condition = 0;
        filer->readInt32(&dataType);
        if (const Acad::ErrorStatus es = filer->readInt32(&condition); es != Acad::eOk)
            return es;
        // Covers the reads of the value and the kind, whose own results were not looked at, before
        // the item is kept.
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        item.dataType = static_cast<DataType>(dataType);
        item.condition = condition;
        items.append(item);
    }
    // With a count of 0 the loop and its tests do not run, so a failed read of the name would
    // otherwise go unseen.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // Only now are the old name and items replaced; each earlier return leaves them untouched.
    m_name = name;
    m_data = items;
    return Acad::eOk;
}
