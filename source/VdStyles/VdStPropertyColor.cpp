/*
 * Stores a colour and leaves its file layout to the colour class, adding only the base part in
 * front. Assignment from another property copies without access checks, while storing a bare
 * colour asserts write access. Reading passes from dwgInFields through readWhole to readFields and
 * stops before the colour if the base part fails.
 */
#include "VdStPropertyColor.h"

#include "db/AcDbDwgFiler.h"

VdStPropertyColor::VdStPropertyColor() = default;

VdStPropertyColor::VdStPropertyColor(const AcCmColor& value, AcDbObject* owner)
    : VdStProperty(owner), m_value(value)
{
}

VdStPropertyColor::VdStPropertyColor(const VdStPropertyColor& source) = default;

VdStPropertyColor& VdStPropertyColor::operator=(const VdStPropertyColor& source)
{
    VdStProperty::operator=(source);
    m_value = source.m_value;
    return *this;
}

const AcCmColor& VdStPropertyColor::operator=(const AcCmColor& value)
{
    assertWriteEnabled();
    m_value = value;
    // The reference is to the stored member, so it follows later changes and must not outlive the
    // property; value() answers a copy instead.
    return m_value;
}

VdStPropertyColor::~VdStPropertyColor() = default;

AcCmColor VdStPropertyColor::value() const
{
    assertReadEnabled();
    return m_value;
}

void VdStPropertyColor::setValue(const AcCmColor& value)
{
    assertWriteEnabled();
    m_value = value;
}

bool VdStPropertyColor::operator==(const VdStPropertyColor& other) const
{
    assertReadEnabled();
    return m_value == other.m_value;
}

bool VdStPropertyColor::operator!=(const VdStPropertyColor& other) const
{
    return !(*this == other);
}

bool VdStPropertyColor::operator==(const AcCmColor& value) const
{
    assertReadEnabled();
    return m_value == value;
}

bool VdStPropertyColor::operator!=(const AcCmColor& value) const
{
    return !(*this == value);
}

Acad::ErrorStatus VdStPropertyColor::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdStProperty::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The outcome is taken from the filer's status on the next line, not from this call's own
    // answer.
    m_value.dwgOut(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VdStPropertyColor::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdStPropertyColor::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdStPropertyColor::dwgOutFields(out); });
}

Acad::ErrorStatus VdStPropertyColor::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // The base part must be consumed first, since the colour's data starts right after it.
    const Acad::ErrorStatus es = VdStProperty::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    // The colour reads straight into the member, without the local variable that a plain number
    // would go through.
    m_value.dwgIn(filer);
    return filer->filerStatus();
}
