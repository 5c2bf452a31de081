#pragma once
// The integer value kind (value type 0): integers with a sign mode, the format string
// <[name(S..)]>. INT_MIN is the undefined integer and prints as ".".

#include "VdStValue.h"

class VD_STYLES_API VdStValueInteger : public VdStValue
{
public:
    VdStValueInteger();
    explicit VdStValueInteger(const CString& format);
    VdStValueInteger(const VdStValueInteger& other);
    VdStValueInteger& operator=(const VdStValueInteger& other);
    ~VdStValueInteger() override;

    using VdStValue::valueString;
    // n "-12", b "(12)" for negatives, a "+5" for positives, d the magnitude; another sign mode
    // (the station modes too) gives an empty text.
    CString valueString(int value) const override;
    // The variant converted to a 32-bit integer ("**ERROR**" when it cannot be).
    CString valueString(const COleVariant& value) const override;
    VdSt::ValueType valueType() const override;
    int isFormatStringValid(const CString& format) const override;
    CString formatString() const override;
    // Takes "S" only.
    int setFormatString(const CString& format) override;
    VdStValue* clone() const override;

    static CString formatStringDefault();

    VdSt::SignType sign() const { return m_sign; }
    void setSign(VdSt::SignType sign) { m_sign = sign; }

private:
    VdSt::SignType m_sign = VdSt::kSignNegative;
};
