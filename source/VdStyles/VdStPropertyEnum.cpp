/*
 * Stores an enumeration value as a plain unsigned 32-bit number, without knowing which enumeration
 * it belongs to. The number is filed after the base part, and reading goes from dwgInFields
 * through readWhole to readFields in the same order. Neither setting nor reading checks the range,
 * so code that interprets the value must cope with numbers outside its enumeration.
 */
#include "VdStPropertyEnum.h"

#include "db/AcDbDwgFiler.h"

VdStPropertyEnum::VdStPropertyEnum(Adesk::UInt32 value, AcDbObject* owner)
    : VdStProperty(owner), m_value(value)
{
}

VdStPropertyEnum::VdStPropertyEnum(const VdStPropertyEnum& source) = default;

VdStPropertyEnum& VdStPropertyEnum::operator=(const VdStPropertyEnum& source)
{
    VdStProperty::operator=(source);
    m_value = source.m_value;
    return *this;
}

Adesk::UInt32 VdStPropertyEnum::operator=(Adesk::UInt32 value)
{
    assertWriteEnabled();
    // A negative number converted on the way in wraps around: -1 is stored as 4294967295.
    m_value = value;
    return m_value;
}

VdStPropertyEnum::~VdStPropertyEnum() = default;

Adesk::UInt32 VdStPropertyEnum::value() const
{
    assertReadEnabled();
    return m_value;
}

void VdStPropertyEnum::setValue(Adesk::UInt32 value)
{
    assertWriteEnabled();
    m_value = value;
}

bool VdStPropertyEnum::operator==(const VdStPropertyEnum& other) const
{
    assertReadEnabled();
    return m_value == other.m_value;
}

bool VdStPropertyEnum::operator!=(const VdStPropertyEnum& other) const
{
    return !(*this == other);
}

bool VdStPropertyEnum::operator==(const Adesk::UInt32& value) const
{
    assertReadEnabled();
    return m_value == value;
}

bool VdStPropertyEnum::operator!=(const Adesk::UInt32& value) const
{
    return !(*this == value);
}

Acad::ErrorStatus VdStPropertyEnum::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // Writing the base part first fixes the order version, flags, value that readFields relies on.
    const Acad::ErrorStatus es = VdStProperty::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(m_value);
    return filer->filerStatus();
}

Acad::ErrorStatus VdStPropertyEnum::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdStPropertyEnum::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdStPropertyEnum::dwgOutFields(out); });
}

Acad::ErrorStatus VdStPropertyEnum::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // Anything but eOk, such as eMakeMeProxy for a base version of 2, ends the reading before the
    // value is reached.
    const Acad::ErrorStatus es = VdStProperty::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 value = 0;
    // The stored number is accepted as it is; a failed read keeps the previous one.
    if (filer->readUInt32(&value) == Acad::eOk)
        m_value = value;
    return filer->filerStatus();
}
