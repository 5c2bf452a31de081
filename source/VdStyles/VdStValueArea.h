#pragma once
// The area value kind (value type 8): an area stored in square metres, shown in a unit of area.
//
// Options: the unit U (default "sq_m"), then the six number options of VdStValueDouble; the
// format string is <[name(U..|P..|R..|S..|A..|E..|O..)]>. The stored value is converted into the
// unit and then printed by the number rules. In prompts the unit's caption follows the number;
// reading a prompt takes the caption off only at the end, so a text with another unit's caption
// is refused.

#include "VdStValueDouble.h"

class VD_STYLES_API VdStValueArea : public VdStValueDouble
{
public:
    VdStValueArea();
    explicit VdStValueArea(const CString& format);
    VdStValueArea(const VdStValueArea& other);
    VdStValueArea& operator=(const VdStValueArea& other);
    ~VdStValueArea() override;

    using VdStValueDouble::valueString;
    // "." for -1e20; otherwise the number rules applied to the value in the unit.
    CString valueString(double value) const override;
    VdSt::ValueType valueType() const override;
    int isFormatStringValid(const CString& format) const override;
    CString formatString() const override;
    // Takes U (area units only), then P, R, S, A, E and O.
    int setFormatString(const CString& format) override;
    VdStValue* clone() const override;

    // square metres into the unit and back. A unit outside the enumeration converts nothing.
    double valueToUnits(double value) const override;
    double unitsToValue(double value) const override;
    // The text and the unit's caption ("." for -1e20; no caption for a unit outside the
    // enumeration).
    CString valueToPrompt(double value) const override;
    // "." is -1e20; otherwise the caption of the unit is taken off the end (blanks before it
    // allowed), the number read by the number rules and converted into square metres.
    int promptToValue(const CString& text, double& value) const override;

    static CString formatStringDefault();
    // The caption of a unit; empty outside the enumeration.
    static CString unitCaption(VdSt::AreaUtitType unit);

    VdSt::AreaUtitType unit() const { return m_unit; }
    void setUnit(VdSt::AreaUtitType unit) { m_unit = unit; }

private:
    VdSt::AreaUtitType m_unit = VdSt::kAreaSquareMeter;
};
