#pragma once
// The string value kind (value type 1): strings with a capitalisation, the format string
// <[name(C..)]>.

#include "VdStValue.h"

class VD_STYLES_API VdStValueString : public VdStValue
{
public:
    VdStValueString();
    explicit VdStValueString(const CString& format);
    VdStValueString(const VdStValueString& other);
    VdStValueString& operator=(const VdStValueString& other);
    ~VdStValueString() override;

    using VdStValue::valueString;
    // p as it is, u upper case, l lower case, t the first character of every word upper case
    // (words are separated by U+0020 only; nothing is made lower case); another value gives an
    // empty text.
    CString valueString(const CString& value) const override;
    // The variant converted to a string ("**ERROR**" when it cannot be).
    CString valueString(const COleVariant& value) const override;
    VdSt::ValueType valueType() const override;
    int isFormatStringValid(const CString& format) const override;
    CString formatString() const override;
    // Takes "C" only.
    int setFormatString(const CString& format) override;
    VdStValue* clone() const override;

    static CString formatStringDefault();

    VdSt::CapitalizationType capitalization() const { return m_capitalization; }
    void setCapitalization(VdSt::CapitalizationType capitalization) { m_capitalization = capitalization; }

private:
    VdSt::CapitalizationType m_capitalization = VdSt::kCapitalizationPreserve;
};
