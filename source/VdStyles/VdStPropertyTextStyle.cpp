/*
 * Keeps one text style record id for a style, resolves it to a name on request and files it after
 * the base class's fields. Changing the id never opens the record; only name() does, for reading
 * and just for the length of the call. The write and read sides share one field order, which must
 * stay the same in both.
 */
#include "VdStPropertyTextStyle.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"
#include "db/AcDbTextStyleTableRecord.h"

VdStPropertyTextStyle::VdStPropertyTextStyle() = default;

VdStPropertyTextStyle::VdStPropertyTextStyle(const AcDbObjectId& value, AcDbObject* owner)
    : VdStProperty(owner), m_value(value)
{
}

VdStPropertyTextStyle::VdStPropertyTextStyle(const VdStPropertyTextStyle& source) = default;

VdStPropertyTextStyle& VdStPropertyTextStyle::operator=(const VdStPropertyTextStyle& source)
{
    VdStProperty::operator=(source);
    m_value = source.m_value;
    return *this;
}

const AcDbObjectId& VdStPropertyTextStyle::operator=(const AcDbObjectId& value)
{
    assertWriteEnabled();
    m_value = value;
    return m_value;
}

VdStPropertyTextStyle::~VdStPropertyTextStyle() = default;

AcDbObjectId VdStPropertyTextStyle::value() const
{
    assertReadEnabled();
    return m_value;
}

void VdStPropertyTextStyle::setValue(const AcDbObjectId& value)
{
    assertWriteEnabled();
    m_value = value;
}

CString VdStPropertyTextStyle::name() const
{
    assertReadEnabled();
    AcDbTextStyleTableRecord* record = nullptr;
    // Either failure leaves before a record is open, so the close() further down belongs to the
    // successful path alone.
    if (m_value.isNull() || acdbOpenObject(record, m_value, AcDb::kForRead) != Acad::eOk)
        return L"**ERROR**";
    const ACHAR* name = nullptr;
    record->getName(name);
    // This takes a copy because the pointer from getName refers to the record's own text, which
    // must not be used after close(). No name gives an empty string.
    CString result = name != nullptr ? CString(name) : CString();
    record->close();
    return result;
}

bool VdStPropertyTextStyle::operator==(const VdStPropertyTextStyle& other) const
{
    assertReadEnabled();
    return m_value == other.m_value;
}

bool VdStPropertyTextStyle::operator!=(const VdStPropertyTextStyle& other) const
{
    return !(*this == other);
}

bool VdStPropertyTextStyle::operator==(const AcDbObjectId& value) const
{
    assertReadEnabled();
    return m_value == value;
}

bool VdStPropertyTextStyle::operator!=(const AcDbObjectId& value) const
{
    return !(*this == value);
}

Acad::ErrorStatus VdStPropertyTextStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdStProperty::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeHardPointerId(m_value);
    return filer->filerStatus();
}

Acad::ErrorStatus VdStPropertyTextStyle::dwgInFields(AcDbDwgFiler* filer)
{
    // Naming the class in both calls prevents virtual dispatch, so a derived override cannot
    // change which fields are handled here.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdStPropertyTextStyle::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdStPropertyTextStyle::dwgOutFields(out); });
}

Acad::ErrorStatus VdStPropertyTextStyle::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = VdStProperty::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    AcDbHardPointerId value;
    // The local receives the id first: if the read fails, the property keeps its earlier id and
    // the status reports the failure.
    if (filer->readHardPointerId(&value) == Acad::eOk)
        m_value = value;
    return filer->filerStatus();
}
