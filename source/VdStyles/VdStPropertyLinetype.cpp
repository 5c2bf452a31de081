/*
 * Keeps one linetype record id for a style, looks up the record's name when asked and files the id
 * behind the base class's fields. The id is the only state held here: the name is read from the
 * record at each call, so a renamed linetype shows at once. Reading and writing must keep the same
 * field order.
 */
#include "VdStPropertyLinetype.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbLinetypeTableRecord.h"
#include "db/AcDbObject.h"

VdStPropertyLinetype::VdStPropertyLinetype() = default;

VdStPropertyLinetype::VdStPropertyLinetype(const AcDbObjectId& value, AcDbObject* owner)
    : VdStProperty(owner), m_value(value)
{
}

VdStPropertyLinetype::VdStPropertyLinetype(const VdStPropertyLinetype& source) = default;

VdStPropertyLinetype& VdStPropertyLinetype::operator=(const VdStPropertyLinetype& source)
{
    VdStProperty::operator=(source);
    m_value = source.m_value;
    return *this;
}

const AcDbObjectId& VdStPropertyLinetype::operator=(const AcDbObjectId& value)
{
    assertWriteEnabled();
    m_value = value;
    return m_value;
}

VdStPropertyLinetype::~VdStPropertyLinetype() = default;

AcDbObjectId VdStPropertyLinetype::value() const
{
    assertReadEnabled();
    return m_value;
}

void VdStPropertyLinetype::setValue(const AcDbObjectId& value)
{
    assertWriteEnabled();
    m_value = value;
}

CString VdStPropertyLinetype::name() const
{
    assertReadEnabled();
    AcDbLinetypeTableRecord* record = nullptr;
    // The null test comes first and short-circuits, so acdbOpenObject is called only with an id
    // that is set.
    if (m_value.isNull() || acdbOpenObject(record, m_value, AcDb::kForRead) != Acad::eOk)
        return L"**ERROR**";
    const ACHAR* name = nullptr;
    record->getName(name);
    // The name belongs to the open record; this copy is what stays valid after close(). A null
    // name becomes an empty string.
    CString result = name != nullptr ? CString(name) : CString();
    record->close();
    return result;
}

bool VdStPropertyLinetype::operator==(const VdStPropertyLinetype& other) const
{
    assertReadEnabled();
    return m_value == other.m_value;
}

bool VdStPropertyLinetype::operator!=(const VdStPropertyLinetype& other) const
{
    return !(*this == other);
}

bool VdStPropertyLinetype::operator==(const AcDbObjectId& value) const
{
    assertReadEnabled();
    return m_value == value;
}

bool VdStPropertyLinetype::operator!=(const AcDbObjectId& value) const
{
    return !(*this == value);
}

Acad::ErrorStatus VdStPropertyLinetype::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The base fields go out first, and the id is not written when they fail.
    const Acad::ErrorStatus es = VdStProperty::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeHardPointerId(m_value);
    return filer->filerStatus();
}

Acad::ErrorStatus VdStPropertyLinetype::dwgInFields(AcDbDwgFiler* filer)
{
    // Class-qualified calls skip virtual dispatch, so the two callbacks handle exactly the fields
    // of this class and its base.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdStPropertyLinetype::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdStPropertyLinetype::dwgOutFields(out); });
}

Acad::ErrorStatus VdStPropertyLinetype::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = VdStProperty::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    AcDbHardPointerId value;
    // m_value changes only after a successful read; otherwise the old id stays and the filer
    // status carries the error.
    if (filer->readHardPointerId(&value) == Acad::eOk)
        m_value = value;
    return filer->filerStatus();
}
