/*
 * Stores a switch as an int and files it as a Boolean behind the base part. The setters keep the
 * number as given; it is reduced to 0 or 1 only by a pass through the filer. Reading goes from
 * dwgInFields through readWhole to readFields, where the base part must succeed before the value
 * is touched.
 */
#include "VdStPropertyBoolean.h"

#include "db/AcDbDwgFiler.h"

VdStPropertyBoolean::VdStPropertyBoolean(int value, AcDbObject* owner) : VdStProperty(owner), m_value(value)
{
}

VdStPropertyBoolean::VdStPropertyBoolean(const VdStPropertyBoolean& source) = default;

VdStPropertyBoolean& VdStPropertyBoolean::operator=(const VdStPropertyBoolean& source)
{
    VdStProperty::operator=(source);
    m_value = source.m_value;
    return *this;
}

int VdStPropertyBoolean::operator=(int value)
{
    assertWriteEnabled();
    m_value = value;
    return m_value;
}

VdStPropertyBoolean::~VdStPropertyBoolean() = default;

int VdStPropertyBoolean::value() const
{
    assertReadEnabled();
    return m_value;
}

void VdStPropertyBoolean::setValue(int value)
{
    assertWriteEnabled();
    m_value = value;
}

bool VdStPropertyBoolean::operator==(const VdStPropertyBoolean& other) const
{
    assertReadEnabled();
    return m_value == other.m_value;
}

bool VdStPropertyBoolean::operator!=(const VdStPropertyBoolean& other) const
{
    return !(*this == other);
}

bool VdStPropertyBoolean::operator==(const int& value) const
{
    assertReadEnabled();
    // The ints are compared as stored: a property set to 2 does not equal 1, although both are
    // filed as true.
    return m_value == value;
}

bool VdStPropertyBoolean::operator!=(const int& value) const
{
    return !(*this == value);
}

Acad::ErrorStatus VdStPropertyBoolean::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The base part goes first because readFields expects the version and flags ahead of the
    // value.
    const Acad::ErrorStatus es = VdStProperty::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeBoolean(m_value != 0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdStPropertyBoolean::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdStPropertyBoolean::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdStPropertyBoolean::dwgOutFields(out); });
}

Acad::ErrorStatus VdStPropertyBoolean::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = VdStProperty::dwgInFields(filer);
    // On a refused version or a filer error the switch is not read and keeps its current value. A
    // stored version 0 gives eOk without flags, so the Boolean then directly follows the version.
    if (es != Acad::eOk)
        return es;
    Adesk::Boolean value = false;
    if (filer->readBoolean(&value) == Acad::eOk)
        m_value = value ? 1 : 0;
    return filer->filerStatus();
}
