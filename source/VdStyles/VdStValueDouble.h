#pragma once
// The number value kind (value type 2) and the base of every measured kind (distance,
// coordinate, elevation, station, angle, direction, area, volume, grade, paper).
//
// Options, in this order: precision P (decimals, default 2), rounding R (n), sign S (n),
// decimal character A (p), whole numbers without decimals E (n) and the shown part O (f); the
// format string is <[name(P2|Rn|Sn|Ap|En|Of)]>. -1e20 is the undefined number and prints as ".".
//
// How a measured kind builds on it:
// - valueString(double): "." for -1e20, otherwise numberText(valueToUnits(x)): the stored value
//   converted to the display unit, then printed by the number rules here.
// - valueToUnits / unitsToValue convert between the stored value (SI units) and the display
//   unit; valueToPrompt / promptToValue add and remove the unit caption around the number
//   rules (VdStValueDouble::promptToValue reads the bare number).
// - setFormatString: analyzeFormatString, then takeCode for each of the kind's own letters
//   into local copies, then setFormat for the number codes, which fails on any code left over;
//   only when it succeeds does the kind store the name and its own options.
// - formatString: makeFormatString with the kind's codes in its writing order, the number codes
//   among them through enumValueToString of precision(), rounding(), ...
// - roundedText gives the magnitude rounded to the precision by the rounding mode, for kinds
//   that lay out their own texts (stations, angles).
// - every valueString(COleVariant) converts the variant by its type and never throws.

#include "VdStValue.h"

class VD_STYLES_API VdStValueDouble : public VdStValue
{
public:
    VdStValueDouble();
    explicit VdStValueDouble(const CString& format);
    VdStValueDouble(const VdStValueDouble& other);
    VdStValueDouble& operator=(const VdStValueDouble& other);
    ~VdStValueDouble() override;

    using VdStValue::valueString;
    // The number rules (numberText) applied to the value itself.
    CString valueString(double value) const override;
    // The variant converted to a double and shown through the virtual valueString(double), so a
    // measured kind converts it to its unit; "**ERROR**" when it cannot be converted.
    CString valueString(const COleVariant& value) const override;
    VdSt::ValueType valueType() const override;
    int isFormatStringValid(const CString& format) const override;
    CString formatString() const override;
    // Takes P, R, S, A, E and O.
    int setFormatString(const CString& format) override;
    VdStValue* clone() const override;

    // The stored value in the display unit and back; the number kind shows the value itself.
    virtual double valueToUnits(double value) const;
    virtual double unitsToValue(double value) const;
    // The text of a value in a command-line prompt: "." for -1e20, else valueString.
    virtual CString valueToPrompt(double value) const;
    // Reads a typed number: "." is -1e20; with sign mode b a text ending in ")" is negative and
    // loses its parentheses; with decimal character c a "," is the decimal point. 1 and the
    // value, or 0 (the value then not to be relied on).
    virtual int promptToValue(const CString& text, double& value) const;

    static CString formatStringDefault();

    VdSt::PrecisionType precision() const { return m_precision; }
    void setPrecision(VdSt::PrecisionType precision) { m_precision = precision; }
    VdSt::RoundingType rounding() const { return m_rounding; }
    void setRounding(VdSt::RoundingType rounding) { m_rounding = rounding; }
    VdSt::SignType sign() const { return m_sign; }
    void setSign(VdSt::SignType sign) { m_sign = sign; }
    VdSt::DecimalCharacterType decimalCharacter() const { return m_decimalCharacter; }
    void setDecimalCharacter(VdSt::DecimalCharacterType character) { m_decimalCharacter = character; }
    VdSt::DropDecimalType dropDecimalForWhole() const { return m_dropDecimal; }
    void setDropDecimalForWhole(VdSt::DropDecimalType drop) { m_dropDecimal = drop; }
    VdSt::OutputType output() const { return m_output; }
    void setOutput(VdSt::OutputType output) { m_output = output; }

protected:
    // Takes the first accepted code of P, R, S, A, E and O, in that order, out of `codes`; 0 with
    // nothing changed when a code is left over, else stores the six options and answers 1.
    int setFormat(CStringArray& codes);

    // The text of a number already in the display unit: whole numbers (E), rounding to the
    // precision (R, P), the shown part (O), the decimal character (A) and the sign (S). A value
    // that rounds to zero shows no "-".
    CString numberText(double value) const;
    // |value| rounded to the precision by the rounding mode, written with a "." and exactly the
    // precision's decimals (none for a precision of 0); empty for an unknown rounding mode.
    CString roundedText(double magnitude) const;

private:
    VdSt::PrecisionType m_precision = VdSt::kPrecision2;
    VdSt::RoundingType m_rounding = VdSt::kRoundingNormal;
    VdSt::SignType m_sign = VdSt::kSignNegative;
    VdSt::DecimalCharacterType m_decimalCharacter = VdSt::kDecimalPoint;
    VdSt::DropDecimalType m_dropDecimal = VdSt::kDropDecimalNo;
    VdSt::OutputType m_output = VdSt::kOutputFull;
};
