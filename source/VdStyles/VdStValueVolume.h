#pragma once
// The volume value kind (value type 9): a volume stored in cubic metres, shown in a unit of volume.
//
// Options: the unit U (default "cb_m"), then the six number options of VdStValueDouble; the
// format string is <[name(U..|P..|R..|S..|A..|E..|O..)]>. The stored value is converted into the
// unit and then printed by the number rules. In prompts the unit's caption follows the number;
// reading a prompt takes the caption off only at the end, so a text with another unit's caption
// is refused.

#include "VdStValueDouble.h"

class VD_STYLES_API VdStValueVolume : public VdStValueDouble
{
public:
    VdStValueVolume();
    explicit VdStValueVolume(const CString& format);
    VdStValueVolume(const VdStValueVolume& other);
    VdStValueVolume& operator=(const VdStValueVolume& other);
    ~VdStValueVolume() override;

    using VdStValueDouble::valueString;
    // "." for -1e20; otherwise the number rules applied to the value in the unit.
    CString valueString(double value) const override;
    VdSt::ValueType valueType() const override;
    int isFormatStringValid(const CString& format) const override;
    CString formatString() const override;
    // Takes U (volume units only), then P, R, S, A, E and O.
    int setFormatString(const CString& format) override;
    VdStValue* clone() const override;

    // cubic metres into the unit and back. A unit outside the enumeration converts nothing.
    double valueToUnits(double value) const override;
    double unitsToValue(double value) const override;
    // The text and the unit's caption ("." for -1e20; no caption for a unit outside the
    // enumeration).
    CString valueToPrompt(double value) const override;
    // "." is -1e20; otherwise the caption of the unit is taken off the end (blanks before it
    // allowed), the number read by the number rules and converted into cubic metres.
    int promptToValue(const CString& text, double& value) const override;

    static CString formatStringDefault();
    // The caption of a unit; empty outside the enumeration.
    static CString unitCaption(VdSt::VolumeUnitType unit);

    VdSt::VolumeUnitType unit() const { return m_unit; }
    void setUnit(VdSt::VolumeUnitType unit) { m_unit = unit; }

private:
    VdSt::VolumeUnitType m_unit = VdSt::kVolumeCubicMeter;
};
