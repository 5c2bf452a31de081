/*
 * Stores a signed 32-bit integer and files it as such behind the base part. The accessors,
 * comparisons and filing methods assert access to this property first, whereas copying from
 * another property does not. Reading runs from dwgInFields through readWhole to readFields, and
 * the integer is reached only when the base part has answered eOk.
 */
#include "VdStPropertyInteger.h"

#include "db/AcDbDwgFiler.h"

VdStPropertyInteger::VdStPropertyInteger(Adesk::Int32 value, AcDbObject* owner)
    : VdStProperty(owner), m_value(value)
{
}

VdStPropertyInteger::VdStPropertyInteger(const VdStPropertyInteger& source) = default;

VdStPropertyInteger& VdStPropertyInteger::operator=(const VdStPropertyInteger& source)
{
    VdStProperty::operator=(source);
    m_value = source.m_value;
    return *this;
}

Adesk::Int32 VdStPropertyInteger::operator=(Adesk::Int32 value)
{
    assertWriteEnabled();
    m_value = value;
    return m_value;
}

VdStPropertyInteger::~VdStPropertyInteger() = default;

Adesk::Int32 VdStPropertyInteger::value() const
{
    assertReadEnabled();
    return m_value;
}

void VdStPropertyInteger::setValue(Adesk::Int32 value)
{
    assertWriteEnabled();
    m_value = value;
}

bool VdStPropertyInteger::operator==(const VdStPropertyInteger& other) const
{
    assertReadEnabled();
    // Only this property's read access is asserted; the other one's value is taken directly from
    // its member.
    return m_value == other.m_value;
}

bool VdStPropertyInteger::operator!=(const VdStPropertyInteger& other) const
{
    return !(*this == other);
}

bool VdStPropertyInteger::operator==(const Adesk::Int32& value) const
{
    assertReadEnabled();
    return m_value == value;
}

bool VdStPropertyInteger::operator!=(const Adesk::Int32& value) const
{
    return !(*this == value);
}

Acad::ErrorStatus VdStPropertyInteger::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdStProperty::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // Written signed, so -1 comes back as -1.
    filer->writeInt32(m_value);
    return filer->filerStatus();
}

Acad::ErrorStatus VdStPropertyInteger::dwgInFields(AcDbDwgFiler* filer)
{
    // The qualified names bind both steps to this class, so an override in a further derived class
    // would not be called from here.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdStPropertyInteger::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdStPropertyInteger::dwgOutFields(out); });
}

Acad::ErrorStatus VdStPropertyInteger::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // This nested call runs the base class's own readWhole over the version and flags, leaving the
    // filer at the integer.
    const Acad::ErrorStatus es = VdStProperty::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::Int32 value = 0;
    if (filer->readInt32(&value) == Acad::eOk)
        m_value = value;
    // Reports a failed integer read too, since the test above only skips the assignment.
    return filer->filerStatus();
}
