/*
 * Stores a real number and files it as a Double after the base part, with no rounding or range
 * check. Access is asserted in the accessors and filing methods, but not when one property is
 * copied to another. The read path is dwgInFields, readWhole, readFields, and the base part comes
 * first on both paths.
 */
#include "VdStPropertyDouble.h"

#include "db/AcDbDwgFiler.h"

VdStPropertyDouble::VdStPropertyDouble(double value, AcDbObject* owner) : VdStProperty(owner), m_value(value)
{
}

VdStPropertyDouble::VdStPropertyDouble(const VdStPropertyDouble& source) = default;

VdStPropertyDouble& VdStPropertyDouble::operator=(const VdStPropertyDouble& source)
{
    VdStProperty::operator=(source);
    m_value = source.m_value;
    return *this;
}

double VdStPropertyDouble::operator=(double value)
{
    assertWriteEnabled();
    m_value = value;
    return m_value;
}

VdStPropertyDouble::~VdStPropertyDouble() = default;

double VdStPropertyDouble::value() const
{
    assertReadEnabled();
    return m_value;
}

void VdStPropertyDouble::setValue(double value)
{
    assertWriteEnabled();
    m_value = value;
}

bool VdStPropertyDouble::operator==(const VdStPropertyDouble& other) const
{
    assertReadEnabled();
    // No tolerance is applied: a stored 0.1 + 0.2 does not equal 0.3, so computed values may
    // differ in their last bits.
    return m_value == other.m_value;
}

bool VdStPropertyDouble::operator!=(const VdStPropertyDouble& other) const
{
    // Being the negation of the equality above, this answers true for a NaN even against itself.
    return !(*this == other);
}

bool VdStPropertyDouble::operator==(const double& value) const
{
    assertReadEnabled();
    return m_value == value;
}

bool VdStPropertyDouble::operator!=(const double& value) const
{
    return !(*this == value);
}

Acad::ErrorStatus VdStPropertyDouble::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdStProperty::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeDouble(m_value);
    return filer->filerStatus();
}

Acad::ErrorStatus VdStPropertyDouble::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdStPropertyDouble::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdStPropertyDouble::dwgOutFields(out); });
}

Acad::ErrorStatus VdStPropertyDouble::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // If the base part is refused or fails, the number is left unread and the member unchanged.
    const Acad::ErrorStatus es = VdStProperty::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    // The local protects the member: its 0.0 is never stored unless the read reports success.
    double value = 0.0;
    if (filer->readDouble(&value) == Acad::eOk)
        m_value = value;
    return filer->filerStatus();
}
