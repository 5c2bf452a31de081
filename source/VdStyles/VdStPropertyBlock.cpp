/*
 * Keeps a reference to a block table record as an object id and files it after the base part as a
 * hard pointer. Reading runs from dwgInFields through readWhole into readFields, which lets the
 * base class take its version and flags before the id is read. Besides storing and comparing ids,
 * the property can look up the block's name, opening the record for that moment only.
 */
#include "VdStPropertyBlock.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"

VdStPropertyBlock::VdStPropertyBlock() = default;

VdStPropertyBlock::VdStPropertyBlock(const AcDbObjectId& value, AcDbObject* owner)
    : VdStProperty(owner), m_value(value)
{
}

VdStPropertyBlock::VdStPropertyBlock(const VdStPropertyBlock& source) = default;

VdStPropertyBlock& VdStPropertyBlock::operator=(const VdStPropertyBlock& source)
{
    VdStProperty::operator=(source);
    m_value = source.m_value;
    return *this;
}

const AcDbObjectId& VdStPropertyBlock::operator=(const AcDbObjectId& value)
{
    assertWriteEnabled();
    m_value = value;
    return m_value;
}

VdStPropertyBlock::~VdStPropertyBlock() = default;

AcDbObjectId VdStPropertyBlock::value() const
{
    assertReadEnabled();
    return m_value;
}

void VdStPropertyBlock::setValue(const AcDbObjectId& value)
{
    assertWriteEnabled();
    m_value = value;
}

CString VdStPropertyBlock::name() const
{
    assertReadEnabled();
    AcDbBlockTableRecord* record = nullptr;
    // A null id is caught before the open is tried. An id that cannot be opened for reading as a
    // block table record, an erased block for example, gives the same placeholder text.
    if (m_value.isNull() || acdbOpenObject(record, m_value, AcDb::kForRead) != Acad::eOk)
        return L"**НЕТ**";
    const ACHAR* name = nullptr;
    record->getName(name);
    // The text is copied before close because the pointer refers to the record's own storage. A
    // name pointer left null gives an empty string, not the placeholder.
    CString result = name != nullptr ? CString(name) : CString();
    record->close();
    return result;
}

bool VdStPropertyBlock::operator==(const VdStPropertyBlock& other) const
{
    assertReadEnabled();
    // Ids are compared, not names, so the block need not be opened.
    return m_value == other.m_value;
}

bool VdStPropertyBlock::operator!=(const VdStPropertyBlock& other) const
{
    return !(*this == other);
}

bool VdStPropertyBlock::operator==(const AcDbObjectId& value) const
{
    assertReadEnabled();
    return m_value == value;
}

bool VdStPropertyBlock::operator!=(const AcDbObjectId& value) const
{
    return !(*this == value);
}

Acad::ErrorStatus VdStPropertyBlock::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdStProperty::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // As a hard pointer the id keeps the referenced block from being purged.
    filer->writeHardPointerId(m_value);
    return filer->filerStatus();
}

Acad::ErrorStatus VdStPropertyBlock::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdStPropertyBlock::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdStPropertyBlock::dwgOutFields(out); });
}

Acad::ErrorStatus VdStPropertyBlock::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = VdStProperty::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    // The id is read into a local first, so a failed read leaves the stored one in place.
    AcDbHardPointerId value;
    if (filer->readHardPointerId(&value) == Acad::eOk)
        m_value = value;
    return filer->filerStatus();
}
