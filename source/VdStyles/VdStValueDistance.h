#pragma once
// The distance value kind (value type 3): a length stored in metres, shown in a unit of length.
// Its twins VdStValueCoordinate (4) and VdStValueElevation (5) share everything but the value
// type, so that coordinates and elevations keep formats of their own; the station kind builds
// on it too.
//
// Options: the unit U (default "ds_m"), then the six number options of VdStValueDouble; the
// format string is <[name(U..|P..|R..|S..|A..|E..|O..)]>. The stored value is converted into the
// unit and then printed by the number rules. In prompts the unit's caption follows the number
// ('12.50м'); reading a prompt takes the caption off only at the end, so a text with another
// unit's caption is refused.

#include "VdStValueDouble.h"

class VD_STYLES_API VdStValueDistance : public VdStValueDouble
{
public:
    VdStValueDistance();
    explicit VdStValueDistance(const CString& format);
    VdStValueDistance(const VdStValueDistance& other);
    VdStValueDistance& operator=(const VdStValueDistance& other);
    ~VdStValueDistance() override;

    using VdStValueDouble::valueString;
    // "." for -1e20; otherwise the number rules applied to the value in the unit.
    CString valueString(double value) const override;
    VdSt::ValueType valueType() const override;
    // A default distance takes the format string (the check of coordinates and elevations too).
    int isFormatStringValid(const CString& format) const override;
    CString formatString() const override;
    // Takes U (lengths only), then P, R, S, A, E and O.
    int setFormatString(const CString& format) override;
    VdStValue* clone() const override;

    // Metres into the unit and back. A unit outside the enumeration converts nothing.
    double valueToUnits(double value) const override;
    double unitsToValue(double value) const override;
    // The text and the unit's caption ("." for -1e20; no caption for a unit outside the
    // enumeration).
    CString valueToPrompt(double value) const override;
    // "." is -1e20; otherwise the caption of the unit is taken off the end (blanks before it
    // allowed), the number read by the number rules and converted into metres.
    int promptToValue(const CString& text, double& value) const override;

    static CString formatStringDefault();
    // The caption of a unit; empty outside the enumeration.
    static CString unitCaption(VdSt::DistanceUnitType unit);

    VdSt::DistanceUnitType unit() const { return m_unit; }
    void setUnit(VdSt::DistanceUnitType unit) { m_unit = unit; }

private:
    VdSt::DistanceUnitType m_unit = VdSt::kDistanceMeter;
};
