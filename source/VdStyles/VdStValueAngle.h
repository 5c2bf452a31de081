#pragma once
// The angle value kind (value type 6): an angle stored in radians, shown in degrees, radians or
// grads, as a decimal number or, in degrees, in one of five degrees-minutes-seconds forms.
//
// Options: the unit U (default "an_deg"), the form F (default "an_dms_s"), then the six number
// options of VdStValueDouble; the format string is <[name(U..|F..|P..|R..|S..|A..|E..|O..)]>.
//
// In the degrees-minutes-seconds forms the precision chooses the last part shown: P0 degrees,
// P1 minutes in tens, P2 minutes, P3 seconds in tens, P4 and more seconds with P - 4 decimals.
// The angle is rounded once, as a whole, to that last part (12°29'30" is 12° at P0 and 12°30' at
// P2), carries pass into the higher parts and the degrees are taken within one turn:
//
//     an_dms_d  12.3045       an_dms_s  12°30'45"     an_dms_p  12 30 45
//     an_dms_h  12-30-45      an_dms_a  12d30'45"
//
// The output parts a_d, a_m and a_s show the degrees, the two-digit minutes and the seconds
// alone. Prompts carry the unit's mark, "(г)" for degrees only in the decimal form; a typed
// angle is read in the value's own form.

#include "VdStValueDouble.h"

class VD_STYLES_API VdStValueAngle : public VdStValueDouble
{
public:
    VdStValueAngle();
    explicit VdStValueAngle(const CString& format);
    VdStValueAngle(const VdStValueAngle& other);
    VdStValueAngle& operator=(const VdStValueAngle& other);
    ~VdStValueAngle() override;

    using VdStValueDouble::valueString;
    // "." for -1e20; the decimal text of the angle in its unit, or the degrees-minutes-seconds
    // text.
    CString valueString(double value) const override;
    VdSt::ValueType valueType() const override;
    int isFormatStringValid(const CString& format) const override;
    CString formatString() const override;
    // Takes U (angle units only), F (angle forms only), then P, R, S, A, E and O.
    int setFormatString(const CString& format) override;
    VdStValue* clone() const override;

    // Radians into the unit and back (degrees x·180/π, grads x·200/π). A unit outside the
    // enumeration converts nothing.
    double valueToUnits(double value) const override;
    double unitsToValue(double value) const override;
    // "." for -1e20; else the text and the unit's mark (degrees only in the decimal form).
    CString valueToPrompt(double value) const override;
    // "." is -1e20. The unit's mark is taken off; in the decimal form (or another unit than
    // degrees) the number rules read the number; in the degrees-minutes-seconds forms the text
    // is read in the value's form, its decimal character and its sign mode: degrees, then after
    // the degrees' separator two digits of minutes (one digit counts as tens), two of seconds
    // (likewise) and the seconds' decimals. 1 and the radians, or 0 with the value unwritten.
    int promptToValue(const CString& text, double& value) const override;

    static CString formatStringDefault();
    // The mark of a unit in prompts; empty outside the enumeration.
    static CString unitMark(VdSt::AngleUnitType unit);

    VdSt::AngleUnitType unit() const { return m_unit; }
    void setUnit(VdSt::AngleUnitType unit) { m_unit = unit; }
    VdSt::AngleFormatType format() const { return m_format; }
    // (Hides the number kind's setFormat of a code list, which this kind calls by its full name.)
    void setFormat(VdSt::AngleFormatType format) { m_format = format; }

protected:
    // Takes U and F out of the code list, then the number codes: 1 with the options stored, or
    // 0 with nothing changed when a code is left over. The direction kind calls it after it has
    // taken its own M.
    int setAngleFormat(CStringArray& codes);

private:
    CString dmsText(double value) const;
    int promptToDms(const CString& text, double& value) const;

    VdSt::AngleUnitType m_unit = VdSt::kAngleDegree;
    VdSt::AngleFormatType m_format = VdSt::kAngleFormatDmsS;
};
