// Angles and directions: degrees-minutes-seconds in every form and precision (rounded once to
// the last part shown), decimal degrees, radians and grads, bearings with their quadrants,
// format strings, prompts and typed angles read back.

#include "VdStValueAngle.h"
#include "VdStValueDirection.h"

#include "ge/AcGeContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace vdStValueAngleTest
{
namespace
{
// Both the inputs and the expected readings are built from this one constant, so a row such as kPi
// / 4 and a row such as dms(45) agree to within rounding of a double.
constexpr double kPi = 3.141592653589793;

// The equal-point tolerance belongs to the whole process, so the fixture pins it to 1e-8 for each
// test and hands back what it found. The tests then do not depend on what ran before them.
class VdStValueAngleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saving has to come before setting, or TearDown would put back 1e-8 instead of the
        // earlier value.
        m_savedTolerance = AcGeContext::gTol.equalPoint();
        AcGeContext::gTol.setEqualPoint(1e-8);
    }
    // This runs even after an ASSERT has ended a test early, because a failed ASSERT only returns
    // from the test body.
    void TearDown() override { AcGeContext::gTol.setEqualPoint(m_savedTolerance); }

private:
    double m_savedTolerance = 0.0;
};

// Radians of an angle given in degrees, minutes and seconds (the sign on the whole angle).
double dms(double degrees, double minutes = 0.0, double seconds = 0.0)
{
    // Minutes and seconds are added to the magnitude before the sign is applied: dms(-12, 30) is
    // -(12 + 0.5) = -12.5 degrees, not -11.5.
    const double magnitude = std::fabs(degrees) + minutes / 60 + seconds / 3600;
    // The sign is taken from the degrees alone, so an angle between 0 and -1 degree cannot be
    // written with a negative argument. Such a row negates the result instead, as in -dms(0, 0,
    // 1).
    return (degrees < 0 ? -magnitude : magnitude) * kPi / 180;
}

// Each row formats one angle once. The P code picks the last part shown: for 12°30'46", P0 rounds
// 12.51 degrees to 13, P1 rounds to tens of minutes (30), P2 to minutes (31), P3 to tens of
// seconds (50) and P4 to seconds (46). From P5 on, decimals of a second follow, so P8 shows four
// of them.
TEST_F(VdStValueAngleTest, AnglesShowInEveryFormAndPrecision)
{
    // Three results are easy to break. 12°24'30" at P1 must give 20', since going through 25'
    // first would give 30'. Minus one second at P2 shows 0°00' with no minus sign, as nothing of
    // the value is left in the parts shown. The undefined value -1e20 shows as a lone point
    // whatever the format.
    const struct
    {
        const wchar_t* format;
        double radians;
        const wchar_t* text;
    } rows[] = {
        // The default: degrees, minutes and seconds with marks, to the minute.
        {L"<[]>", dms(12, 30, 46), L"12°31'"},
        // Every precision, shown with "-" for the degree sign and the minute mark.
        {L"<[(Fan_dms_h|P0)]>", dms(12, 30, 46), L"13-"},
        {L"<[(Fan_dms_h|P1)]>", dms(12, 30, 46), L"12-30-"},
        {L"<[(Fan_dms_h|P2)]>", dms(12, 30, 46), L"12-31-"},
        {L"<[(Fan_dms_h|P3)]>", dms(12, 30, 46), L"12-30-50"},
        {L"<[(Fan_dms_h|P4)]>", dms(12, 30, 46), L"12-30-46"},
        {L"<[(Fan_dms_h|P5)]>", dms(12, 30, 46), L"12-30-46.0"},
        {L"<[(Fan_dms_h|P2|Rt)]>", dms(12, 30, 46), L"12-30-"},
        // Rounded once to the last part shown: half a minute is not rounded up first and then
        // again into the degree or the next ten of minutes.
        {L"<[(Fan_dms_s|P0)]>", dms(12, 29, 30), L"12°"},
        {L"<[(Fan_dms_s|P2)]>", dms(12, 29, 30), L"12°30'"},
        {L"<[(Fan_dms_s|P1)]>", dms(12, 24, 30), L"12°20'"},
        {L"<[(Fan_dms_s|P1)]>", dms(12, 25, 0), L"12°30'"},
        {L"<[(Fan_dms_s|P3)]>", dms(12, 30, 44.99), L"12°30'40\""},
        // Carries through seconds, minutes and the full turn.
        {L"<[(Fan_dms_h|P3)]>", dms(12, 30, 56), L"12-31-00"},
        {L"<[(Fan_dms_h|P6)]>", dms(359, 59, 59.996), L"0-00-00.00"},
        {L"<[(Fan_dms_h|P2)]>", dms(359, 59, 59.996), L"0-00-"},
        {L"<[(Fan_dms_s|P8)]>", dms(1, 2, 3.4567), L"1°02'03.4567\""},
        // Up and truncate: only what is left beyond the shown part counts, an exact value stays.
        {L"<[(P2|Ru)]>", dms(12, 30, 0.5), L"12°31'"},
        {L"<[(P2|Ru)]>", dms(12, 30), L"12°30'"},
        {L"<[(P0|Ru)]>", dms(12, 0, 1), L"13°"},
        {L"<[(P0|Rt)]>", dms(12, 59, 59), L"12°"},
        {L"<[(P4|Rt)]>", dms(12, 30, 45.99), L"12°30'45\""},
        // Half to even at the last part.
        {L"<[(P2|Rs)]>", dms(12, 29, 30), L"12°30'"},
        {L"<[(P2|Rs)]>", dms(12, 30, 30), L"12°30'"},
        // The forms.
        {L"<[(Fan_dms_d|P4)]>", dms(12, 30, 45), L"12.3045"},
        {L"<[(Fan_dms_d|P5)]>", dms(12, 30, 45.5), L"12.30455"},
        {L"<[(Fan_dms_d|P0)]>", dms(12, 30, 45), L"13"},
        {L"<[(Fan_dms_s|P4)]>", dms(12, 30, 45), L"12°30'45\""},
        {L"<[(Fan_dms_p|P4)]>", dms(12, 30, 45), L"12 30 45"},
        {L"<[(Fan_dms_a|P4)]>", dms(12, 30, 45), L"12d30'45\""},
        {L"<[(Fan_dms_d|P5|Ac)]>", dms(12, 30, 45.5), L"12,30455"},
        {L"<[(Fan_dms_s|P5|Ac)]>", dms(12, 30, 45.5), L"12°30'45,5\""},
        // Signs.
        {L"<[(P2)]>", dms(-12, 30), L"-12°30'"},
        {L"<[(P2|Sb)]>", dms(-12, 30), L"(12°30')"},
        {L"<[(P2|Sd)]>", dms(-12, 30), L"12°30'"},
        {L"<[(P2|Sa)]>", dms(12, 30), L"+12°30'"},
        {L"<[(P2|Sa)]>", dms(-12, 30), L"-12°30'"},
        {L"<[(P2)]>", -dms(0, 0, 1), L"0°00'"},
        // The parts alone.
        {L"<[(P4|Oa_d)]>", dms(-12, 30, 45), L"-12"},
        {L"<[(P4|Oa_m)]>", dms(12, 5, 45), L"05"},
        {L"<[(P5|Oa_s)]>", dms(12, 30, 5), L"05.0"},
        {L"<[(P2|Oa_s)]>", dms(12, 30, 45), L""},
        {L"<[(P0|Oa_m)]>", dms(12, 30, 45), L""},
        // Decimal degrees, radians and grads: the number rules in the unit.
        {L"<[(Fan_d|P3)]>", dms(45), L"45.000"},
        {L"<[(Fan_d)]>", dms(-45), L"-45.00"},
        {L"<[(Uan_rad|P4)]>", kPi / 4, L"0.7854"},
        {L"<[(Uan_rad|Fan_dms_h)]>", kPi, L"3.14"},
        {L"<[(Uan_grad)]>", kPi / 4, L"50.00"},
        {L"<[(Uan_grad|Ey)]>", kPi, L"200"},
        {L"<[]>", -1e20, L"."},
    };
    // An EXPECT lets the remaining rows run after a wrong text, while a format string that is not
    // valid ends the test at once.
    for (const auto& row : rows)
    {
        const VdStValueAngle angle(row.format);
        // The constructor returns no result, so validity is asked for separately. Without it, a
        // mistyped row would show up only as a puzzling difference in the text.
        ASSERT_TRUE(angle.isFormatStringValid(row.format)) << row.format;
        EXPECT_EQ(angle.valueString(row.radians), CString(row.text)) << row.format;
    }
}

// A bearing is the acute angle from the north-south line with its quadrant in front: azimuth 135
// gives 180 - 135 = 45 in ЮВ, 225 gives 225 - 180 = 45 in ЮЗ, and 315 gives 360 - 315 = 45 in СЗ.
// The azimuth -45 is the same direction as 315. Due north, 0, counts to СЗ and not to СВ.
TEST_F(VdStValueAngleTest, DirectionsShowAsAzimuthsOrBearings)
{
    // The options apply to the acute angle and not to the azimuth: 100.5 is 79.5 degrees from the
    // south and shows as 79-30-00, and 135 in grads shows 50.00. Without an Mms code the value is
    // an azimuth.
    const struct
    {
        const wchar_t* format;
        double azimuthDegrees;
        const wchar_t* text;
    } rows[] = {
        {L"<[]>", 135, L"135°00'"},
        {L"<[(Mms_b)]>", 135, L"ЮВ:45°00'"},
        {L"<[(Mms_b)]>", 30.25, L"СВ:30°15'"},
        {L"<[(Mms_b)]>", 225, L"ЮЗ:45°00'"},
        {L"<[(Mms_b)]>", 315, L"СЗ:45°00'"},
        {L"<[(Mms_b)]>", -45, L"СЗ:45°00'"},
        {L"<[(Mms_b)]>", 0, L"СЗ:0°00'"},
        {L"<[(Mms_b|Fan_dms_h|P4)]>", 100.5, L"ЮВ:79-30-00"},
        {L"<[(Mms_b|Od_t)]>", 135, L"ЮВ"},
        {L"<[(Mms_b|Od_v)]>", 135, L"45°00'"},
        {L"<[(Mms_b|Oa_d)]>", 135, L"45"},
        {L"<[(Mms_b|Fan_d|Uan_grad)]>", 135, L"ЮВ:50.00"},
        {L"<[(Mms_a|Fan_d)]>", 135, L"135.00"},
    };
    for (const auto& row : rows)
    {
        const VdStValueDirection direction(row.format);
        ASSERT_TRUE(direction.isFormatStringValid(row.format)) << row.format;
        // valueString takes the azimuth in radians, unlike getBearingValue in the next test, which
        // measures counter-clockwise from the east.
        EXPECT_EQ(direction.valueString(dms(row.azimuthDegrees)), CString(row.text)) << row.format;
    }
    // An undefined direction gets no quadrant text in front of the point.
    EXPECT_EQ(VdStValueDirection(L"<[(Mms_b)]>").valueString(-1e20), CString(L"."));
}

// An angle a from the east has the azimuth 90 - a: 60 becomes 30, which is 30 in the north-east,
// and 200 becomes -110 or 250, which is 250 - 180 = 70 in the south-west. Angles outside one turn
// are brought back into it, so 420 reads as 60 and -60 as 300.
TEST_F(VdStValueAngleTest, BearingValuesOfEveryQuadrant)
{
    // The rows at 0 and 90 fix which quadrant owns an axis: east belongs to the north-east with 90
    // degrees, and north to the north-west with 0. This agrees with azimuth 0 showing as СЗ:0°00'.
    const struct
    {
        double angleDegrees; // counter-clockwise from the east
        VdSt::DirectionBearingType quadrant;
        double acuteDegrees;
    } rows[] = {
        {60, VdSt::kBearingNorthEast, 30},   {0, VdSt::kBearingNorthEast, 90},
        {90, VdSt::kBearingNorthWest, 0},    {150, VdSt::kBearingNorthWest, 60},
        {200, VdSt::kBearingSouthWest, 70},  {300, VdSt::kBearingSouthEast, 30},
        {-60, VdSt::kBearingSouthEast, 30},  {420, VdSt::kBearingNorthEast, 30},
    };
    for (const auto& row : rows)
    {
        VdSt::DirectionBearingType quadrant = VdSt::kBearingSouthWest;
        // No acute angle is negative, so a call that left this output alone would fail the check
        // below.
        double acute = -1;
        VdStValueDirection::getBearingValue(dms(row.angleDegrees), quadrant, acute);
        EXPECT_EQ(quadrant, row.quadrant) << row.angleDegrees;
        EXPECT_NEAR(acute, dms(row.acuteDegrees), 1e-12) << row.angleDegrees;
    }
    EXPECT_EQ(VdStValueDirection::quadrantText(VdSt::kBearingSouthWest), CString(L"ЮЗ"));
    // The value 4 cast to the type yields an empty text, so a caller gets no quadrant letters
    // instead of a failure.
    EXPECT_TRUE(VdStValueDirection::quadrantText(static_cast<VdSt::DirectionBearingType>(4)).IsEmpty());
}

TEST_F(VdStValueAngleTest, FormatStringsAreWrittenAndTakenInTheKindsOrder)
{
    // A written string names each option, even those left at their defaults. A direction has the
    // same codes as an angle, with its measurement code placed between the form and the precision.
    EXPECT_EQ(VdStValueAngle::formatStringDefault(), CString(L"<[(Uan_deg|Fan_dms_s|P2|Rn|Sn|Ap|En|Of)]>"));
    EXPECT_EQ(VdStValueDirection::formatStringDefault(),
              CString(L"<[(Uan_deg|Fan_dms_s|Mms_a|P2|Rn|Sn|Ap|En|Of)]>"));

    VdStValueAngle angle;
    // The codes come in another order and some are left out. They are written back with the unit
    // first, and the options not named (Rn, Ap, En, Of) appear with their defaults, while the
    // caption before the parenthesis is kept.
    ASSERT_EQ(angle.setFormatString(L"<[Угол(Fan_dms_h|Uan_grad|P4|Sb)]>"), 1);
    EXPECT_EQ(angle.formatString(), CString(L"<[Угол(Uan_grad|Fan_dms_h|P4|Rn|Sb|Ap|En|Of)]>"));
    EXPECT_EQ(angle.unit(), VdSt::kAngleGrad);
    EXPECT_EQ(angle.format(), VdSt::kAngleFormatDmsH);

    // Codes of another kind, a second unit or a measurement are refused; nothing changes.
    for (const wchar_t* refused : {L"<[x(Mms_b)]>", L"<[x(Uds_m)]>", L"<[x(Fgr_d)]>", L"<[x(Uan_rad|Uan_deg)]>",
                                   L"<[x(Fan_d|Fan_d)]>", L"<[x(P2||Rn)]>", L"<[x(Uan_deg"})
    {
        // Setting and checking must agree on each string, since callers may ask
        // isFormatStringValid before they set.
        EXPECT_EQ(angle.setFormatString(refused), 0) << refused;
        EXPECT_EQ(angle.isFormatStringValid(refused), 0) << refused;
    }
    // In Uan_rad|Uan_deg the first code is fine by itself. If codes were applied while reading,
    // the unit would now be radians and the caption x, so this comparison shows that a string is
    // taken whole or not at all.
    EXPECT_EQ(angle.formatString(), CString(L"<[Угол(Uan_grad|Fan_dms_h|P4|Rn|Sb|Ap|En|Of)]>"));

    VdStValueDirection direction;
    ASSERT_EQ(direction.setFormatString(L"<[Дир(P0|Mms_b|Fan_dms_a|Uan_deg)]>"), 1);
    EXPECT_EQ(direction.formatString(), CString(L"<[Дир(Uan_deg|Fan_dms_a|Mms_b|P0|Rn|Sn|Ap|En|Of)]>"));
    EXPECT_EQ(direction.setFormatString(L"<[x(Mms_b|Mms_a)]>"), 0);
    // The refused string ended in Mms_a, and the bearing set before it has survived.
    EXPECT_EQ(direction.measurement(), VdSt::kMeasurementBearing);

    // A written format string restores the same options in a fresh value of the kind.
    const VdStValueDirection copy(direction.formatString());
    EXPECT_EQ(copy.formatString(), direction.formatString());
    // The clone is a new object that the caller must delete, hence the unique_ptr. It is held as
    // the base type, so the value type shows that it is still a direction.
    std::unique_ptr<VdStValue> cloned(direction.clone());
    EXPECT_EQ(cloned->valueType(), VdSt::kValueDirection);
    EXPECT_EQ(cloned->formatString(), direction.formatString());
}

TEST_F(VdStValueAngleTest, CastsFollowTheValueType)
{
    VdStValueAngle angle;
    VdStValueDirection direction;
    EXPECT_EQ(angle.valueType(), VdSt::kValueAngle);
    EXPECT_EQ(direction.valueType(), VdSt::kValueDirection);
    EXPECT_EQ(angle.asAngle(), &angle);
    EXPECT_EQ(angle.asDirection(), nullptr);
    // A direction is also an angle, so asAngle gives the object itself, while a plain angle does
    // not answer as a direction. The cast gives both sides the same pointer type.
    EXPECT_EQ(static_cast<VdStValueAngle*>(&direction), direction.asAngle());
    EXPECT_EQ(direction.asDirection(), &direction);
    EXPECT_NE(direction.asDouble(), nullptr);
    EXPECT_EQ(direction.asDistance(), nullptr);
    // Callers often hold only a const reference to the base, and the cast must find the angle from
    // there too.
    const VdStValue& asBase = angle;
    EXPECT_EQ(asBase.asAngle(), &angle);
}

// The mark follows the number only when the degrees, minutes and seconds signs do not already tell
// the unit. The form counts for degrees alone: grads with Fan_dms_s are still decimal and get
// (грд). An undefined value stays a bare point.
TEST_F(VdStValueAngleTest, PromptsCarryTheUnitMarkWhereTheNumberIsDecimal)
{
    const struct
    {
        const wchar_t* format;
        double radians;
        const wchar_t* prompt;
    } rows[] = {
        {L"<[(Fan_d)]>", dms(45), L"45.00(г)"},
        {L"<[]>", dms(12, 30, 46), L"12°31'"},
        {L"<[(Uan_rad)]>", kPi / 4, L"0.79(р)"},
        {L"<[(Uan_grad|Fan_dms_s)]>", kPi / 4, L"50.00(грд)"},
        {L"<[]>", -1e20, L"."},
    };
    for (const auto& row : rows)
        EXPECT_EQ(VdStValueAngle(row.format).valueToPrompt(row.radians), CString(row.prompt)) << row.format;
    EXPECT_EQ(VdStValueDirection(L"<[(Mms_b|Fan_d)]>").valueToPrompt(dms(135)), CString(L"ЮВ:45.00(г)"));
}

// In the default form the digits after a decimal point are minutes and then seconds, filled up
// with zeros on the right: 12.3 is 12°30' and 12.305 is 12°30'50", not 12.3 degrees. Only Fan_d
// reads them as a decimal fraction, so -22.5 there is 22.5 degrees.
TEST_F(VdStValueAngleTest, TypedAnglesAreReadInTheValuesForm)
{
    const struct
    {
        const wchar_t* format;
        const wchar_t* text;
        double radians;
    } rows[] = {
        {L"<[]>", L"12°30'45.5\"", dms(12, 30, 45.5)},
        {L"<[]>", L"12°30'", dms(12, 30)},
        {L"<[]>", L"12", dms(12)},
        {L"<[]>", L"12.3", dms(12, 30)},
        {L"<[]>", L"12.305", dms(12, 30, 50)},
        {L"<[]>", L"-12°30'", dms(-12, 30)},
        {L"<[]>", L".", -1e20},
        {L"<[(Fan_dms_h)]>", L"12-30-45.5", dms(12, 30, 45.5)},
        {L"<[(Fan_dms_p)]>", L"12 30 45", dms(12, 30, 45)},
        {L"<[(Fan_dms_a)]>", L"12d30'45\"", dms(12, 30, 45)},
        {L"<[(Fan_dms_d)]>", L"12.3045", dms(12, 30, 45)},
        {L"<[(Fan_dms_d|Ac)]>", L"12,3045", dms(12, 30, 45)},
        {L"<[(Sb)]>", L"(12°30')", dms(-12, 30)},
        {L"<[(Fan_d)]>", L"45(г)", dms(45)},
        {L"<[(Fan_d)]>", L"-22.5", dms(-22.5)},
        {L"<[(Uan_rad)]>", L"1.5(р)", 1.5},
        {L"<[(Uan_grad)]>", L"100", kPi / 2},
        // A direction reads a typed azimuth as an angle.
        {L"<[(Mms_b)]>", L"135°00'", dms(135)},
    };
    for (const auto& row : rows)
    {
        std::unique_ptr<VdStValueAngle> value;
        // A plain angle refuses the Mms codes, so such a row needs a direction. Both are held as
        // an angle, and the same call then reads either one.
        if (CString(row.format).Find(L"Mms") >= 0)
            value = std::make_unique<VdStValueDirection>(row.format);
        else
            value = std::make_unique<VdStValueAngle>(row.format);
        double read = 0.0;
        ASSERT_EQ(value->promptToValue(row.text, read), 1) << row.format << L" " << row.text;
        // The undefined row has to match exactly, because neighbouring doubles near 1e20 lie
        // thousands apart.
        EXPECT_NEAR(read, row.radians, 1e-12) << row.format << L" " << row.text;
    }

    for (const wchar_t* text : {L"", L"(г)", L"abc", L"12.3a", L"12°3x'", L"1.2.3", L"-"})
    {
        // The 7.0 stands for the caller's earlier value, which a refused text must leave as it
        // was.
        double read = 7.0;
        EXPECT_EQ(VdStValueAngle().promptToValue(text, read), 0) << text;
        EXPECT_EQ(read, 7.0) << text;
    }
    double read = 7.0;
    EXPECT_EQ(VdStValueAngle(L"<[(Fan_d)]>").promptToValue(L"(г)", read), 0);
    // The comma is refused because this format keeps the default decimal point, Ap. With Ac the
    // comma is the separator, as in 12,3045 above.
    EXPECT_EQ(VdStValueAngle(L"<[(Fan_d)]>").promptToValue(L"4,5", read), 0);
}

TEST_F(VdStValueAngleTest, ShownAnglesReadBackInEveryForm)
{
    // Seconds to two decimals: what is shown reads back to within their last digit.
    const double angles[] = {dms(0, 0, 1.25), dms(12, 30, 45.67), dms(-89, 59, 59.99), dms(359, 0, 0.01)};
    // The angles are chosen for their edges: 359°00'00.01" needs its inner zeros kept, or
    // run-together digits would read as other minutes. The negative one in the Fan_dms_h format
    // relies on Sb, whose parentheses keep the sign apart from the dashes between the parts.
    for (const wchar_t* format : {L"<[(Fan_dms_d|P6)]>", L"<[(Fan_dms_s|P6)]>", L"<[(Fan_dms_p|P6)]>",
                                  L"<[(Fan_dms_h|P6|Sb)]>", L"<[(Fan_dms_a|P6|Ac)]>"})
    {
        const VdStValueAngle angle(format);
        for (const double radians : angles)
        {
            const CString shown = angle.valueToPrompt(radians);
            double read = 0.0;
            ASSERT_EQ(angle.promptToValue(shown, read), 1) << format << L" " << static_cast<const wchar_t*>(shown);
            // Rounding to hundredths of a second is off by at most 0.005", and 0.006" leaves a
            // little room for the arithmetic in radians.
            EXPECT_NEAR(read, radians, dms(0, 0, 0.006)) << format << L" " << static_cast<const wchar_t*>(shown);
        }
    }
}
} // namespace
} // namespace vdStValueAngleTest
