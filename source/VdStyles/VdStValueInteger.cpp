/*
 * Prints integers under a sign mode and keeps that mode in a format string with a single code. The
 * variant overload converts first and then uses the integer one, so both give the same text.
 */
#include "VdStValueInteger.h"

#include "VdStConstants.h"
#include "vdstNumberText.h"

#include <climits>

VdStValueInteger::VdStValueInteger() = default;

VdStValueInteger::VdStValueInteger(const CString& format)
{
    setFormatString(format);
}

VdStValueInteger::VdStValueInteger(const VdStValueInteger& other) = default;
VdStValueInteger& VdStValueInteger::operator=(const VdStValueInteger& other) = default;
VdStValueInteger::~VdStValueInteger() = default;

CString VdStValueInteger::valueString(int value) const
{
    // Tested before the negation below, because -INT_MIN does not fit in an int and would
    // overflow.
    if (value == INT_MIN)
        return g_strNoValue;
    const CString magnitude = vdstIntegerToString(value < 0 ? -value : value, 0, L'0');
    switch (m_sign)
    {
    case VdSt::kSignNegative:
        return value < 0 ? L"-" + magnitude : magnitude;
    case VdSt::kSignBracket:
        return value < 0 ? L"(" + magnitude + L")" : magnitude;
    case VdSt::kSignAlways:
        // Zero gets no sign in this mode: 5 gives "+5", -5 gives "-5" and 0 gives "0".
        return value > 0 ? L"+" + magnitude : (value < 0 ? L"-" + magnitude : magnitude);
    case VdSt::kSignDrop:
        return magnitude;
    default:
        return CString();
    }
}

CString VdStValueInteger::valueString(const COleVariant& value) const
{
    // An exception from the conversion or the formatting ends as the error text, so callers need
    // no handler of their own.
    try
    {
        int number = 0;
        if (!variantToInteger(value, number))
            return errorText();
        return valueString(number);
    }
    catch (...)
    {
        return errorText();
    }
}

VdSt::ValueType VdStValueInteger::valueType() const
{
    return VdSt::kValueInteger;
}

int VdStValueInteger::isFormatStringValid(const CString& format) const
{
    // The trial runs on a temporary, which leaves this object's name and sign mode alone.
    VdStValueInteger probe;
    return probe.setFormatString(format);
}

CString VdStValueInteger::formatString() const
{
    return makeFormatString(name(), {enumValueToString(m_sign)});
}

int VdStValueInteger::setFormatString(const CString& format)
{
    CString parsedName;
    CStringArray codes;
    if (!analyzeFormatString(format, parsedName, codes))
        return 0;
    VdSt::SignType sign = m_sign;
    takeCode(codes, sign);
    // A code still in the list after the sign was taken is foreign to this kind. The string is
    // refused before the name or the sign is stored, so a failure changes neither.
    if (codes.GetSize() != 0)
        return 0;
    setName(parsedName);
    m_sign = sign;
    return 1;
}

VdStValue* VdStValueInteger::clone() const
{
    return new VdStValueInteger(*this);
}

CString VdStValueInteger::formatStringDefault()
{
    return VdStValueInteger().formatString();
}
