/*
 * Turns strings into display text with a chosen capitalisation and carries that choice in a format
 * string. A variant is first converted to a string and then goes through the plain string
 * overload. Format strings are parsed into locals and stored at the end, so a refused one changes
 * nothing; the validity check runs the same parser on a temporary object.
 */
#include "VdStValueString.h"

VdStValueString::VdStValueString() = default;

VdStValueString::VdStValueString(const CString& format)
{
    setFormatString(format);
}

VdStValueString::VdStValueString(const VdStValueString& other) = default;
VdStValueString& VdStValueString::operator=(const VdStValueString& other) = default;
VdStValueString::~VdStValueString() = default;

CString VdStValueString::valueString(const CString& value) const
{
    CString text = value;
    switch (m_capitalization)
    {
    case VdSt::kCapitalizationPreserve:
        return text;
    case VdSt::kCapitalizationUpper:
        return text.MakeUpper();
    case VdSt::kCapitalizationLower:
        return text.MakeLower();
    case VdSt::kCapitalizationTitle:
        // A character is raised when it is the first one or follows a blank: "main sTREET" becomes
        // "Main STREET". A letter after a tab or hyphen stays as typed.
        for (int i = 0; i < text.GetLength(); ++i)
        {
            if (text[i] != L' ' && (i == 0 || text[i - 1] == L' '))
                text.SetAt(i, CString(text[i]).MakeUpper()[0]);
        }
        return text;
    default:
        return CString();
    }
}

CString VdStValueString::valueString(const COleVariant& value) const
{
    try
    {
        CString text;
        if (!variantToString(value, text))
            return errorText();
        return valueString(text);
    }
    catch (...)
    {
        // An exception from the conversion ends here as the error text and does not reach the
        // caller.
        return errorText();
    }
}

VdSt::ValueType VdStValueString::valueType() const
{
    return VdSt::kValueString;
}

int VdStValueString::isFormatStringValid(const CString& format) const
{
    VdStValueString probe;
    return probe.setFormatString(format);
}

CString VdStValueString::formatString() const
{
    return makeFormatString(name(), {enumValueToString(m_capitalization)});
}

int VdStValueString::setFormatString(const CString& format)
{
    CString parsedName;
    CStringArray codes;
    if (!analyzeFormatString(format, parsedName, codes))
        return 0;
    VdSt::CapitalizationType capitalization = m_capitalization;
    takeCode(codes, capitalization);
    // A code still in the list after the capitalisation was taken is foreign to this kind, so the
    // whole format is refused.
    if (codes.GetSize() != 0)
        return 0;
    setName(parsedName);
    m_capitalization = capitalization;
    return 1;
}

VdStValue* VdStValueString::clone() const
{
    return new VdStValueString(*this);
}

CString VdStValueString::formatStringDefault()
{
    return VdStValueString().formatString();
}
