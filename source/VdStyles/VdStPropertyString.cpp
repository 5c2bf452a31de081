/*
 * Keeps one text for a style, with asserted access, comparison and filing. The text follows the
 * base class's fields in the filed data, so dwgOutFields and readFields have to change together.
 */
#include "VdStPropertyString.h"

#include "db/AcDbDwgFiler.h"
#include "vdstStoreFunctions.h"

VdStPropertyString::VdStPropertyString(const CString& value, AcDbObject* owner)
    : VdStProperty(owner), m_value(value)
{
}

VdStPropertyString::VdStPropertyString(const VdStPropertyString& source) = default;

VdStPropertyString& VdStPropertyString::operator=(const VdStPropertyString& source)
{
    // The base part must be assigned explicitly, since a hand-written operator= does not do it;
    // without this call only the text would be copied.
    VdStProperty::operator=(source);
    m_value = source.m_value;
    return *this;
}

const CString& VdStPropertyString::operator=(const CString& value)
{
    assertWriteEnabled();
    m_value = value;
    return m_value;
}

VdStPropertyString::~VdStPropertyString() = default;

CString VdStPropertyString::value() const
{
    assertReadEnabled();
    return m_value;
}

CString& VdStPropertyString::value()
{
    assertReadEnabled();
    return m_value;
}

void VdStPropertyString::setValue(const CString& value)
{
    assertWriteEnabled();
    m_value = value;
}

bool VdStPropertyString::operator==(const VdStPropertyString& other) const
{
    assertReadEnabled();
    // Only this object's read access is asserted; the other text is read directly from its member.
    return m_value.Compare(other.m_value) == 0;
}

bool VdStPropertyString::operator!=(const VdStPropertyString& other) const
{
    return !(*this == other);
}

bool VdStPropertyString::operator==(const CString& value) const
{
    assertReadEnabled();
    return m_value.Compare(value) == 0;
}

bool VdStPropertyString::operator!=(const CString& value) const
{
    return !(*this == value);
}

Acad::ErrorStatus VdStPropertyString::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdStProperty::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeString(m_value);
    return filer->filerStatus();
}

Acad::ErrorStatus VdStPropertyString::dwgInFields(AcDbDwgFiler* filer)
{
    // The qualified calls stay with this class's field list, whatever a derived class overrides.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdStPropertyString::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdStPropertyString::dwgOutFields(out); });
}

Acad::ErrorStatus VdStPropertyString::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = VdStProperty::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    // The text is replaced before the filer's status is looked at, so success is told by the
    // returned status and not by the text.
    m_value = vdstReadString(filer);
    return filer->filerStatus();
}
