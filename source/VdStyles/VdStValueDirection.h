#pragma once
// The direction value kind (value type 7): a direction stored as an azimuth in radians,
// clockwise from the north, shown as an azimuth (an angle text) or as a bearing: the quadrant
// and the acute angle from the north or south, "ЮВ:45°00'" for the azimuth 135°.
//
// Options: the unit U and the form F of the angle kind, the measurement M (default "ms_a"),
// then the six number options; the format string is <[name(U..|F..|M..|P..|R..|S..|A..|E..|O..)]>.
// A bearing shows the quadrant, ":" and the angle under the output part f, the quadrant alone
// under d_t, and the angle text (with its own output part) under any other. Prompts show the
// same text and read back an azimuth typed as an angle.

#include "VdStValueAngle.h"

class VD_STYLES_API VdStValueDirection : public VdStValueAngle
{
public:
    VdStValueDirection();
    explicit VdStValueDirection(const CString& format);
    VdStValueDirection(const VdStValueDirection& other);
    VdStValueDirection& operator=(const VdStValueDirection& other);
    ~VdStValueDirection() override;

    using VdStValueAngle::valueString;
    CString valueString(double value) const override;
    VdSt::ValueType valueType() const override;
    int isFormatStringValid(const CString& format) const override;
    CString formatString() const override;
    // Takes M, U (angle units only), F (angle forms only), then P, R, S, A, E and O.
    int setFormatString(const CString& format) override;
    VdStValue* clone() const override;

    static CString formatStringDefault();
    // The quadrant and the acute angle of an angle counted counter-clockwise from the east (any
    // angle; it is taken within one turn).
    static void getBearingValue(double angle, VdSt::DirectionBearingType& quadrant, double& acute);
    // The text of a quadrant: "СВ", "СЗ", "ЮВ", "ЮЗ"; empty outside the enumeration.
    static CString quadrantText(VdSt::DirectionBearingType quadrant);

    VdSt::DirectionMeasurementType measurement() const { return m_measurement; }
    void setMeasurement(VdSt::DirectionMeasurementType measurement) { m_measurement = measurement; }

private:
    VdSt::DirectionMeasurementType m_measurement = VdSt::kMeasurementAzimuth;
};
