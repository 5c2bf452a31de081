// Distances and their twins, coordinates and elevations: metres shown in every unit of length,
// format strings both ways, and lengths typed with their unit read back.

#include "VdStValueCoordinate.h"
#include "VdStValueDistance.h"
#include "VdStValueElevation.h"

#include "ge/AcGeContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace vdStValueDistanceTest
{
namespace
{
// The value kinds compare with the equal-point tolerance the styles module sets when it loads.
class VdStValueDistanceTest : public ::testing::Test
{
protected:
    // The tolerance is one global value shared by the whole process. It is read before it is
    // overwritten; in the other order TearDown would put back 1e-8 and the former value would be
    // lost to later tests.
    void SetUp() override
    {
        m_savedTolerance = AcGeContext::gTol.equalPoint();
        AcGeContext::gTol.setEqualPoint(1e-8);
    }
    void TearDown() override { AcGeContext::gTol.setEqualPoint(m_savedTolerance); }

private:
    double m_savedTolerance = 0.0;
};

struct TextRow
{
    const wchar_t* format;
    double metres;
    const wchar_t* text;
};

// Example with dm, P1 and Sb: -12.345 m is -123.45 dm, the half rounds away from zero to 123.5,
// and the sign becomes parentheses. Conversion comes before rounding: 1001 m with km, P0 and Ru is
// 1.001 km and rises to 2. The undefined value -1e20 is not converted and shows as a point without
// a sign.
TEST_F(VdStValueDistanceTest, MetresShowInTheUnitByTheNumberRules)
{
    // Worked out by hand: the metres times the unit's factor, then the number rules.
    const TextRow rows[] = {
        {L"<[]>", 1234.5678, L"1234.57"},
        {L"<[(Uds_km)]>", 1234.5678, L"1.23"},
        {L"<[(Uds_mm)]>", 1234.5678, L"1234567.80"},
        {L"<[(Uds_cm)]>", 12.345, L"1234.50"},
        {L"<[(Uds_dm)]>", 12.345, L"123.45"},
        {L"<[(Uds_mile)]>", 1234.5678, L"0.77"}, // 1.2345678 km x 0.6215040397762586
        {L"<[(Uds_ft)]>", 1.0, L"3.28"},
        {L"<[(Uds_in)]>", 1.0, L"39.37"},
        {L"<[(Uds_yd)]>", 1.0, L"1.09"},
        // The mile of this system is 1609 m, not 1609.344 m.
        {L"<[(Uds_mile|P6)]>", 1609.0, L"1.000000"},
        {L"<[(Uds_mile|P6)]>", 1609.344, L"1.000214"},
        // Rounding, signs, decimal character, whole numbers and parts after the conversion.
        {L"<[(Uds_dm|P1|Sb)]>", -12.345, L"(123.5)"},
        {L"<[(Uds_km|P0|Ru)]>", 1001.0, L"2"},
        {L"<[(Uds_km|P0|Rt)]>", 1999.0, L"1"},
        {L"<[(Uds_km|P0|Rs)]>", 12500.0, L"12"},
        {L"<[(Uds_km|P0|Rs)]>", 13500.0, L"14"},
        {L"<[(Uds_cm|P0|Sa)]>", 2.5, L"+250"},
        {L"<[(Uds_cm|P0|Sa)]>", -0.001, L"+0"}, // rounds to zero: no "-"
        {L"<[(Uds_mm|Ey)]>", 3.0, L"3000"},
        {L"<[(Uds_mm|Ey)]>", 7500000.0, L"7500000000"}, // an easting in millimetres
        {L"<[(Uds_mm|Ey)]>", 3.0005, L"3000.50"},
        {L"<[(Ac)]>", 1234.5, L"1234,50"},
        {L"<[(Uds_cm|Ol_d)]>", -12.34, L"-1234"},
        {L"<[(Uds_cm|Or_d)]>", 12.3456, L"56"},
        {L"<[(Uds_km|Oс_d|Ac)]>", -12.34, L","},
        {L"<[(Uds_km)]>", -1e20, L"."},
        {L"<[(Uds_mile|Sb)]>", -1e20, L"."},
    };
    for (const TextRow& row : rows)
    {
        // A new object for each row: a format string changes only the options it names, so a
        // reused one would carry over the unit and precision of the row before.
        VdStValueDistance distance;
        // A refused format ends the test here, since the constructors below have no result to
        // check. The с in Oс_d is the Cyrillic letter U+0441, which the number kind's test spells
        // as an escape; that test expects the Latin c to be refused.
        ASSERT_EQ(distance.setFormatString(row.format), 1) << row.format;
        EXPECT_STREQ(distance.valueString(row.metres), row.text) << row.format << " " << row.metres;
        // Coordinates and elevations show the same.
        EXPECT_STREQ(VdStValueCoordinate(row.format).valueString(row.metres), row.text) << row.format;
        EXPECT_STREQ(VdStValueElevation(row.format).valueString(row.metres), row.text) << row.format;
        // A variant holding the metres shows the same text.
        EXPECT_STREQ(distance.valueString(COleVariant(row.metres)), row.text) << row.format;
    }

    // A unit outside the enumeration converts nothing and has no caption.
    VdStValueDistance odd;
    // setUnit takes 99 without complaint, so the later steps have to cope with it: the factor is 1
    // both ways, and the format string gets a U with nothing after it.
    odd.setUnit(static_cast<VdSt::DistanceUnitType>(99));
    EXPECT_STREQ(odd.valueString(12.5), L"12.50");
    EXPECT_STREQ(odd.valueToPrompt(12.5), L"12.50");
    EXPECT_STREQ(odd.formatString(), L"<[(U|P2|Rn|Sn|Ap|En|Of)]>");
    EXPECT_DOUBLE_EQ(odd.unitsToValue(7.0), 7.0);
}

TEST_F(VdStValueDistanceTest, UnitConversionsGoBothWays)
{
    for (int unit = VdSt::kDistanceMillimeter; unit <= VdSt::kDistanceMile; ++unit)
    {
        VdStValueDistance distance;
        distance.setUnit(static_cast<VdSt::DistanceUnitType>(unit));
        // The allowed error grows with the value: 1e-9 m at zero, about 0.0075 m at 7500000. A
        // wrong factor would cancel out in this round trip, so the table below fixes each factor
        // on its own.
        for (double metres : {0.0, 1.0, -2.5, 1234.5678, 7500000.0})
            EXPECT_NEAR(distance.unitsToValue(distance.valueToUnits(metres)), metres, 1e-9 * (1 + std::abs(metres)))
                << unit;
    }
    // One of each unit, in metres.
    const struct
    {
        VdSt::DistanceUnitType unit;
        double metres;
    } ones[] = {
        {VdSt::kDistanceMillimeter, 0.001}, {VdSt::kDistanceCentimeter, 0.01},   {VdSt::kDistanceDecimeter, 0.1},
        {VdSt::kDistanceMeter, 1.0},        {VdSt::kDistanceKilometer, 1000.0},  {VdSt::kDistanceInch, 0.0254},
        {VdSt::kDistanceFoot, 0.3048},      {VdSt::kDistanceYard, 0.9144},       {VdSt::kDistanceMile, 1609.0},
    };
    for (const auto& one : ones)
    {
        VdStValueDistance distance;
        distance.setUnit(one.unit);
        // The allowed error is a billionth of the expected length, about 3e-10 m for the foot, so
        // a mile of 1609.344 m in place of 1609 would fail.
        EXPECT_NEAR(distance.unitsToValue(1.0), one.metres, 1e-12 * one.metres * 1000) << one.unit;
    }
}

// valueToPrompt puts the unit's caption straight after the number, and promptToValue accepts it
// there and converts back to metres: 10фут gives 10 x 0.3048 = 3.048. The caption may be absent or
// have spaces around it, but it must belong to the object's own unit and stand at the end.
TEST_F(VdStValueDistanceTest, PromptsCarryTheCaptionAndReadBack)
{
    VdStValueDistance metres;
    EXPECT_STREQ(metres.valueToPrompt(12.5), L"12.50м");
    EXPECT_STREQ(metres.valueToPrompt(-1e20), L".");
    VdStValueDistance kilometres(L"<[(Uds_km)]>");
    EXPECT_STREQ(kilometres.valueToPrompt(2500.0), L"2.50км");
    EXPECT_STREQ(VdStValueDistance(L"<[(Uds_mile|P3)]>").valueToPrompt(1609.0), L"1.000миля");

    const struct
    {
        const wchar_t* format;
        const wchar_t* typed;
        int read;
        double metres;
    } rows[] = {
        {L"<[(Uds_km)]>", L"2.5км", 1, 2500.0},
        {L"<[(Uds_km)]>", L"2.5 км ", 1, 2500.0},
        {L"<[(Uds_km)]>", L"2.5", 1, 2500.0},
        {L"<[(Uds_km|Ac)]>", L"2,5км", 1, 2500.0},
        {L"<[(Uds_km)]>", L"2,5км", 0, 0.0},
        {L"<[(Uds_mm)]>", L"1500мм", 1, 1.5},
        {L"<[(Uds_mile)]>", L"1миля", 1, 1609.0},
        {L"<[(Uds_ft)]>", L"10фут", 1, 3.048},
        {L"<[(Sb)]>", L"(3.50)м", 1, -3.5},
        {L"<[]>", L"+2.5e1м", 1, 25.0},
        // Another unit's caption is refused, not cut down to this unit's letters.
        {L"<[]>", L"12.5мм", 0, 0.0},
        {L"<[]>", L"12.5 км", 0, 0.0},
        {L"<[(Uds_mm)]>", L"12.5 см", 0, 0.0},
        {L"<[]>", L"м12.5", 0, 0.0},
        {L"<[]>", L"12м.5", 0, 0.0},
        {L"<[]>", L"", 0, 0.0},
        {L"<[]>", L"м", 0, 0.0},
        // The undefined value stays undefined in any unit.
        {L"<[(Uds_km)]>", L".", 1, -1e20},
        {L"<[(Uds_km)]>", L".км", 1, -1e20},
    };
    for (const auto& row : rows)
    {
        const VdStValueDistance distance(row.format);
        // No row expects 123, so a call that returns 1 without storing a result fails the
        // comparison below.
        double value = 123.0;
        EXPECT_EQ(distance.promptToValue(row.typed, value), row.read) << row.format << " " << row.typed;
        if (row.read)
        {
            EXPECT_NEAR(value, row.metres, 1e-9 * std::abs(row.metres)) << row.format << " " << row.typed;
        }
    }

    // What a prompt shows reads back as the value (to the shown precision), in every unit.
    for (int unit = VdSt::kDistanceMillimeter; unit <= VdSt::kDistanceMile; ++unit)
    {
        // Three options shape the text at once: -152.375 in metres appears as (152,375000), and
        // the reader has to undo both the parentheses and the comma. setUnit leaves these options
        // as they are.
        VdStValueElevation elevation(L"<[(P6|Sb|Ac)]>");
        elevation.setUnit(static_cast<VdSt::DistanceUnitType>(unit));
        for (double metres : {-152.375, 0.0, 1609.0})
        {
            double read = 0.0;
            ASSERT_EQ(elevation.promptToValue(elevation.valueToPrompt(metres), read), 1)
                << elevation.valueToPrompt(metres);
            // One unit of the sixth decimal, turned into metres: 0.001 m for kilometres, 1e-9 m
            // for millimetres. Rounding to six decimals costs at most half of that.
            EXPECT_NEAR(read, metres, elevation.unitsToValue(1e-6)) << elevation.valueToPrompt(metres);
        }
    }
}

TEST_F(VdStValueDistanceTest, FormatStringsBothWays)
{
    EXPECT_STREQ(VdStValueDistance::formatStringDefault(), L"<[(Uds_m|P2|Rn|Sn|Ap|En|Of)]>");
    EXPECT_STREQ(VdStValueCoordinate::formatStringDefault(), L"<[(Uds_m|P2|Rn|Sn|Ap|En|Of)]>");
    EXPECT_STREQ(VdStValueElevation::formatStringDefault(), L"<[(Uds_m|P2|Rn|Sn|Ap|En|Of)]>");

    // The same object takes both strings: the second names no precision, so P3 stays from the
    // first, while the name and the unit are replaced.
    VdStValueDistance feet;
    ASSERT_EQ(feet.setFormatString(L"<[a(Uds_ft|P3)]>"), 1);
    EXPECT_EQ(feet.unit(), VdSt::kDistanceFoot);
    EXPECT_EQ(feet.precision(), VdSt::kPrecision3);
    EXPECT_STREQ(feet.name(), L"a");
    EXPECT_STREQ(feet.formatString(), L"<[a(Uds_ft|P3|Rn|Sn|Ap|En|Of)]>");
    // Codes in any order; a code alone changes only its option.
    ASSERT_EQ(feet.setFormatString(L"<[b( Sb | Uds_mile )]>"), 1);
    EXPECT_STREQ(feet.formatString(), L"<[b(Uds_mile|P3|Rn|Sb|Ap|En|Of)]>");

    // Every unit and a spread of options write a format string that restores them exactly.
    const wchar_t* const units[] = {L"ds_mm", L"ds_cm", L"ds_dm", L"ds_m", L"ds_km",
                                    L"ds_in", L"ds_ft", L"ds_yd", L"ds_mile"};
    for (const wchar_t* unit : units)
    {
        // The list leaves out the leading U, which is added here. Each option after the unit
        // differs from its default, so one that is lost in reading or writing breaks the
        // comparison. The codes stand in the order formatString writes them, as the texts must
        // match exactly.
        const CString format = CString(L"<[Длина(U") + unit + L"|P5|Rs|Sa|Ac|Ey|Or_d)]>";
        VdStValueDistance distance;
        ASSERT_EQ(distance.setFormatString(format), 1) << unit;
        EXPECT_STREQ(distance.formatString(), format);
        VdStValueCoordinate coordinate;
        ASSERT_EQ(coordinate.setFormatString(distance.formatString()), 1);
        EXPECT_STREQ(coordinate.formatString(), format);
        // The caller owns the clone, hence the unique_ptr. Made from a coordinate, it must report
        // the coordinate kind and not that of a plain distance.
        const std::unique_ptr<VdStValue> copy(coordinate.clone());
        EXPECT_EQ(copy->valueType(), VdSt::kValueCoordinate);
        EXPECT_STREQ(copy->formatString(), format);
    }

    // Codes of other kinds, a second unit or a malformed string are refused and change nothing.
    const wchar_t* const refused[] = {
        L"<[x(Ucb_m)]>",          L"<[x(Usq_m)]>",        L"<[x(Uan_deg)]>", L"<[x(Uds_km|Uds_m)]>",
        L"<[x(Fgr_pc)]>",         L"<[x(P3|Cu)]>",        L"<[x(P3||Sn)]>",  L"<[x(Uds_KM)]>",
        L"<[x(Uds_km)]> trailing", L"<[x(Uds_km)",        L"<[x()]>",
    };
    for (const wchar_t* format : refused)
    {
        // Every refused string uses the name x, so a setter that stored the name before finding
        // the bad code would show up in the comparison with the text saved beforehand.
        VdStValueElevation elevation(L"<[Отметка(Uds_km|P3|Sb)]>");
        const CString before = elevation.formatString();
        EXPECT_EQ(elevation.setFormatString(format), 0) << format;
        EXPECT_EQ(elevation.isFormatStringValid(format), 0) << format;
        EXPECT_STREQ(elevation.formatString(), before) << format;
    }
    EXPECT_EQ(VdStValueDistance().isFormatStringValid(L"<[(Uds_yd|P0)]>"), 1);
}

TEST_F(VdStValueDistanceTest, KindsCopiesAndCasts)
{
    VdStValueDistance distance(L"<[Длина(Uds_km|P1)]>");
    VdStValueCoordinate coordinate(L"<[X(Uds_mm)]>");
    VdStValueElevation elevation(L"<[Z(P3)]>");
    EXPECT_EQ(distance.valueType(), VdSt::kValueDistance);
    EXPECT_EQ(coordinate.valueType(), VdSt::kValueCoordinate);
    EXPECT_EQ(elevation.valueType(), VdSt::kValueElevation);

    const VdStValue* values[] = {&distance, &coordinate, &elevation};
    for (const VdStValue* value : values)
    {
        // All three kinds answer asDistance, so a non-null result does not prove a plain distance;
        // valueType tells them apart, as do asCoordinate and asElevation.
        EXPECT_EQ(value->asDistance(), value);
        EXPECT_NE(value->asDouble(), nullptr);
        EXPECT_EQ(value->asArea(), nullptr);
        EXPECT_EQ(value->asGrade(), nullptr);
        EXPECT_EQ(value->asPaper(), nullptr);
    }
    EXPECT_EQ(distance.asCoordinate(), nullptr);
    EXPECT_EQ(distance.asElevation(), nullptr);
    EXPECT_EQ(coordinate.asCoordinate(), &coordinate);
    EXPECT_EQ(coordinate.asElevation(), nullptr);
    EXPECT_EQ(elevation.asElevation(), &elevation);

    VdStValueDistance copy(distance);
    EXPECT_STREQ(copy.formatString(), L"<[Длина(Uds_km|P1|Rn|Sn|Ap|En|Of)]>");
    // Starts with the defaults, so the equal strings below can come only from the assignment.
    VdStValueDistance assigned;
    assigned = copy;
    EXPECT_STREQ(assigned.formatString(), copy.formatString());
    const std::unique_ptr<VdStValue> cloned(distance.clone());
    EXPECT_EQ(cloned->valueType(), VdSt::kValueDistance);
    EXPECT_STREQ(cloned->valueString(2500.0), L"2.5");
    const std::unique_ptr<VdStValue> clonedElevation(elevation.clone());
    EXPECT_EQ(clonedElevation->asElevation(), clonedElevation.get());
    // 1.23456 with P3 gives 1.235, so the clone kept the precision; the default P2 would give
    // 1.23.
    EXPECT_STREQ(clonedElevation->valueString(1.23456), L"1.235");
}
} // namespace
} // namespace vdStValueDistanceTest
