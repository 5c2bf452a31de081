// Stations: whole part, delimiter and remainder in every option, whole parts of a given length,
// stations through equations (rounding carries across them), format strings, prompts and typed
// stations read back.

#include "VdStStationEquations.h"
#include "VdStValueStation.h"

#include "ge/AcGeContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace vdStValueStationTest
{
namespace
{
class VdStValueStationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedTolerance = AcGeContext::gTol.equalPoint();
        AcGeContext::gTol.setEqualPoint(1e-8);
    }
    void TearDown() override { AcGeContext::gTol.setEqualPoint(m_savedTolerance); }

    // Increasing from 0 by hundreds, 1000 long, with the long unit (400, 4)->(550, 5): the
    // stations 4+00 .. 4+150 lie between the lengths 400 and 550.
    static void makeStationing(VdStStationEquations& stationing)
    {
        stationing.set(0.0, VdSt::kStationIncreasing, 1000.0, 1);
        VdStStationEquation::Value equation(400.0, 550.0);
        equation.wholeFrom = 4;
        equation.wholeTo = 5;
        ASSERT_EQ(stationing[VdSt::kDelimiterDigit2].append(equation), 1);
    }

private:
    double m_savedTolerance = 0.0;
};

TEST_F(VdStValueStationTest, StationsShowTheirWholePartDelimiterAndRemainder)
{
    const struct
    {
        const wchar_t* format;
        double station;
        const wchar_t* text;
    } rows[] = {
        {L"<[]>", 1234.567, L"12+34.57"},
        {L"<[]>", 5.3, L"0+05.30"},
        {L"<[]>", -150, L"-1+50.00"},
        {L"<[]>", -0.001, L"0+00.00"},
        {L"<[]>", 1299.996, L"13+00.00"}, // the rounding carries into the whole part
        {L"<[]>", -1e20, L"."},
        {L"<[(Dy)]>", 1200, L"12"},
        {L"<[(Dn)]>", 1200, L"12+00.00"},
        {L"<[(Dy)]>", 1200.5, L"12+00.50"},
        {L"<[(Tn)]>", 1234.567, L"1234.57"},
        {L"<[(Tm)]>", 1234.567, L"12-34.57"},
        {L"<[(Tu)]>", 1234.567, L"12_34.57"},
        {L"<[(Ta)]>", -150, L"-1-50.00"},
        {L"<[(Ta)]>", 150, L"1+50.00"},
        {L"<[(Ey)]>", 1234, L"12+34"},
        {L"<[(Ey)]>", 1200, L"12+00"},
        {L"<[(Ey)]>", 1234.5, L"12+34.50"},
        {L"<[(W10)]>", 1234.567, L"0012+34.57"},
        {L"<[(W3)]>", 1234.567, L"12+34.57"},
        {L"<[(W10)]>", -150, L"-0001+50.00"},
        {L"<[(B1)]>", 1234.567, L"123+4.57"},
        {L"<[(B3)]>", 1234.567, L"1+234.57"},
        {L"<[(B5)]>", 1234.567, L"0+01234.57"},
        {L"<[(P0)]>", 1234.567, L"12+35"},
        {L"<[(P1|Rt)]>", 1234.567, L"12+34.5"},
        {L"<[(P1|Ru)]>", 1234.51, L"12+34.6"},
        {L"<[(Sb)]>", -150, L"(1+50.00)"},
        {L"<[(Sa)]>", 150, L"+1+50.00"},
        {L"<[(Sd)]>", -150, L"1+50.00"},
        {L"<[(Ss_b)]>", -150, L"-1+50.00"},
        {L"<[(Ss_a)]>", -150, L"-1+50.00"}, // without a sign text as "n"
        // A remainder just below the whole unit at eight decimals stays below it.
        {L"<[(P8)]>", 199.99999999, L"1+99.99999999"},
        {L"<[(P8)]>", 99999.99999999, L"999+99.99999999"},
        {L"<[(P8)]>", 199.999999995, L"2+00.00000000"},
        // Survey stations round, cut and rise on their typed digits.
        {L"<[(P2|Rt)]>", 1234567.89, L"12345+67.89"},
        {L"<[(P2|Ru)]>", 6543210.12, L"65432+10.12"},
        {L"<[(P2|Ru)]>", 6543210.121, L"65432+10.13"},
        {L"<[(P2)]>", 6543210.125, L"65432+10.13"},
        {L"<[(P2)]>", 1054330.005, L"10543+30.01"},
        {L"<[(P1)]>", 5000000.05, L"50000+00.1"},
        {L"<[(P3|B3)]>", 512345.0005, L"512+345.001"},
        {L"<[(P1)]>", 999999.95, L"10000+00.0"},
        {L"<[(Ac)]>", 1234.567, L"12+34,57"},
        {L"<[(Uds_ft)]>", 100, L"3+28.08"},
        {L"<[(Uds_km|P3)]>", 1234.567, L"0+01.235"},
        // The parts alone.
        {L"<[(Ol_s)]>", 1234.567, L"12"},
        {L"<[(Ol_sl)]>", 1234.567, L"2"},
        {L"<[(Or_s)]>", 1234.567, L"34.57"},
        {L"<[(Ox_s)]>", 1234.567, L"65.43"},
        {L"<[(On_s)]>", 1234.567, L"34.57"},
        {L"<[(On_s)]>", 1280, L"20.00"},
        {L"<[(Oс_s)]>", -1234.567, L"+"},
        {L"<[(Ol_d)]>", 1234.567, L"34"},
        {L"<[(Or_d)]>", 1234.567, L"57"},
        {L"<[(Oс_d)]>", -1234.567, L"."},
        {L"<[(Ol_s|W10)]>", 1234.567, L"0012"},
        {L"<[(Ol_s|W6)]>", 1234.567, L"12"},
        {L"<[(Or_s|W10)]>", 1234.567, L"34.57"},
        {L"<[(Ol_s)]>", -1234.567, L"-12"},
        {L"<[(Oa_d)]>", 1234.567, L""},
        // A plain distance and whole parts of 20.
        {L"<[(Fst_d)]>", 1234.567, L"1234.57"},
        {L"<[(Fst_i)]>", 45, L"2+05.00"},
        {L"<[(Fst_i)]>", -45, L"-2+05.00"},
    };
    for (const auto& row : rows)
    {
        const VdStValueStation station(row.format);
        ASSERT_TRUE(station.isFormatStringValid(row.format)) << row.format;
        EXPECT_EQ(station.valueString(row.station), CString(row.text)) << row.format << L" " << row.station;
    }
    EXPECT_EQ(VdStValueStation().valueString(COleVariant(1234.567)), CString(L"12+34.57"));
}

TEST_F(VdStValueStationTest, WholePartsOfAGivenLength)
{
    const VdStValueStation intervals(L"<[(Fst_i)]>");
    EXPECT_EQ(intervals.valueString(45.0, 20.0, L"-"), CString(L"2+05.00"));
    // The remainder has as many integer digits as the whole length.
    EXPECT_EQ(intervals.valueString(1234.5, 1000.0, L"-"), CString(L"1+0234.50"));
    EXPECT_EQ(intervals.valueString(-1e20, 20.0, L"-"), CString(L"."));
    EXPECT_EQ(intervals.valueString(45.0, 0.0, L"-"), CString(L"**ERROR**"));
    EXPECT_EQ(intervals.valueString(45.0, -20.0, L"-"), CString(L"**ERROR**"));
    EXPECT_EQ(intervals.valueString(COleVariant(45.0), 20.0, L"-"), CString(L"2+05.00"));
    EXPECT_EQ(VdStValueStation(L"<[(Fst_i|Ss_a)]>").valueString(-45.0, 20.0, L"Л"), CString(L"2+05.00Л"));
    EXPECT_EQ(VdStValueStation(L"<[(Fst_i|Ss_b)]>").valueString(-45.0, 20.0, L"Л"), CString(L"Л2+05.00"));
    // The other forms ignore the whole length.
    EXPECT_EQ(VdStValueStation().valueString(1234.567, 20.0, L"-"), CString(L"12+34.57"));
    EXPECT_EQ(VdStValueStation(L"<[(Fst_d)]>").valueString(45.0, 20.0, L"-"), CString(L"45.00"));
    EXPECT_EQ(intervals.valueToPrompt(45.0, 20.0, L"-"), CString(L"2+05.00м"));
}

TEST_F(VdStValueStationTest, StationsThroughEquationsCarryAcrossThem)
{
    VdStStationEquations stationing;
    makeStationing(stationing);
    const struct
    {
        const wchar_t* format;
        double length;
        const wchar_t* text;
    } rows[] = {
        {L"<[]>", 350, L"3+50.00"},
        {L"<[]>", 500, L"4+100.00"},
        {L"<[]>", 550, L"5+00.00"},
        {L"<[]>", 600, L"5+50.00"},
        {L"<[]>", 299.996, L"3+00.00"},
        {L"<[]>", 549.996, L"5+00.00"}, // 4+150.00 rounds onto the equation's end
        {L"<[]>", -1e20, L"."},
        {L"<[(Dy)]>", 550, L"5"},
        {L"<[(Ox_s)]>", 350, L"50.00"},
        {L"<[(Ox_s)]>", 450, L"100.00"}, // the next whole station 5+00 lies at 550
        {L"<[(On_s)]>", 530, L"20.00"},
        {L"<[(Fst_d)]>", 500, L"500.00"},
        {L"<[(Fst_d)]>", 600, L"550.00"},
        {L"<[(Fst_i)]>", 45, L"2+05.00"},
    };
    for (const auto& row : rows)
    {
        const VdStValueStation station(row.format);
        EXPECT_EQ(station.valueString(row.length, stationing, L"-"), CString(row.text))
            << row.format << L" " << row.length;
    }
    EXPECT_EQ(VdStValueStation().valueToPrompt(500.0, stationing, L"-"), CString(L"4+100.00м"));

    // The complement counts from the station as shown, after a rounding carry, to the next
    // whole station; where none follows (the stationing ends at 9+50) it is 100 less the
    // remainder, the distance a whole station would need.
    const struct
    {
        const wchar_t* format;
        double length;
        const wchar_t* shown;
        const wchar_t* complement;
    } complements[] = {
        {L"<[(P0)]>", 649.99, L"6+00", L"100"},            // 5+99.99 shows as 6+00: 7+00 is 100 on
        {L"<[(P2)]>", 299.996, L"3+00.00", L"100.00"},    // before 3+00, shown as 3+00
        {L"<[(P2)]>", 549.996, L"5+00.00", L"100.00"},    // carried across the equation to 5+00
        {L"<[(P0)]>", 1000.0, L"9+50", L"50"},            // the end of the stationing
        {L"<[(P0)]>", 970.0, L"9+20", L"80"},             // within the last, partial station
        {L"<[(P0)]>", 500.0, L"4+100", L"50"},            // the long station: 5+00 at 550
        {L"<[(P2)]>", 649.99, L"5+99.99", L"00.01"},      // no carry: 0.01 to 6+00
    };
    for (const auto& row : complements)
    {
        const CString format(row.format);
        CString complementFormat = format;
        complementFormat.Replace(L")]>", L"|Ox_s)]>");
        EXPECT_EQ(VdStValueStation(format).valueString(row.length, stationing, L"-"), CString(row.shown))
            << row.format << L" " << row.length;
        EXPECT_EQ(VdStValueStation(complementFormat).valueString(row.length, stationing, L"-"),
                  CString(row.complement))
            << row.format << L" " << row.length;
    }
    EXPECT_EQ(VdStValueStation().valueString(COleVariant(600.0), stationing, L"-"), CString(L"5+50.00"));

    // Typed stations are placed through the equations.
    const struct
    {
        const wchar_t* text;
        double length;
    } typed[] = {{L"3+50", 350}, {L"4+100", 500}, {L"5+50", 600}, {L"5+", 550}, {L"4+100.00м", 500}, {L".", -1e20}};
    for (const auto& row : typed)
    {
        double length = 0.0;
        ASSERT_EQ(VdStValueStation().promptToValue(row.text, length, stationing, L"-"), 1) << row.text;
        EXPECT_NEAR(length, row.length, 1e-9) << row.text;
    }
    // A remainder beyond the long unit, and text that is no station, are refused.
    for (const wchar_t* refused : {L"4+200", L"x+10", L""})
    {
        double length = 7.0;
        EXPECT_EQ(VdStValueStation().promptToValue(refused, length, stationing, L"-"), 0) << refused;
        EXPECT_EQ(length, 7.0) << refused;
    }
    // What is shown reads back to the same length.
    for (const double length : {0.0, 123.45, 399.99, 400.0, 475.5, 549.99, 777.77, 1000.0})
    {
        const CString shown = VdStValueStation().valueString(length, stationing, L"-");
        double read = -1.0;
        ASSERT_EQ(VdStValueStation().promptToValue(shown, read, stationing, L"-"), 1)
            << static_cast<const wchar_t*>(shown);
        EXPECT_NEAR(read, length, 1e-9) << static_cast<const wchar_t*>(shown);
    }
}

TEST_F(VdStValueStationTest, TypedStationsAreReadBack)
{
    const struct
    {
        const wchar_t* format;
        const wchar_t* text;
        double station;
    } rows[] = {
        {L"<[]>", L"12+34.56", 1234.56},
        {L"<[]>", L"12+", 1200},
        {L"<[]>", L"-1+50", -150},
        {L"<[]>", L"12+34.56м", 1234.56},
        {L"<[]>", L"12", 12},
        {L"<[]>", L".", -1e20},
        {L"<[(Sb)]>", L"(12+34.56)", -1234.56},
        {L"<[(Tn)]>", L"1234.56", 1234.56},
        {L"<[(Tn)]>", L"34.56", 34.56},
        {L"<[(Tn|P0)]>", L"1234", 1234},
        {L"<[(Ac)]>", L"12+34,56", 1234.56},
        {L"<[(Ss_a)]>", L"1+50-", -150},
        {L"<[(Ta)]>", L"-1-50", -150},
        {L"<[(Tm)]>", L"1-50", 150},
        {L"<[(B3)]>", L"1+234.5", 1234.5},
        {L"<[(Uds_km)]>", L"1+23км", 123000},
        {L"<[(Fst_d)]>", L"12.5", 12.5},
        {L"<[(Fst_i)]>", L"2+05", 45},
        // Without a delimiter the remainder's whole part is the last B digits before the point,
        // whatever the count of decimals typed.
        {L"<[(Tn)]>", L"1234.5", 1234.5},
        {L"<[(Tn)]>", L"1234.567", 1234.567},
        {L"<[(Tn)]>", L"1234", 1234},
        {L"<[(Tn)]>", L"1234.", 1234},
        {L"<[(Tn)]>", L"5.3", 5.3},
        {L"<[(Tn|B3)]>", L"6543210.1", 6543210.1},
        {L"<[(Tn)]>", L"1234567.891м", 1234567.891},
        {L"<[(Tn|P0)]>", L"1234.56", 1234.56},
    };
    for (const auto& row : rows)
    {
        double station = 0.0;
        ASSERT_EQ(VdStValueStation(row.format).promptToValue(row.text, station), 1) << row.format << L" " << row.text;
        EXPECT_NEAR(station, row.station, 1e-9) << row.format << L" " << row.text;
    }
    // The unit's caption is taken at the end only: millimetres typed with the unit metres, or a
    // caption inside the text, are no station.
    for (const wchar_t* refused : {L"12+34.56мм", L"12+м34.56", L"м12+34.56", L"12м+34.56"})
    {
        double station = 7.0;
        EXPECT_EQ(VdStValueStation().promptToValue(refused, station), 0) << refused;
        EXPECT_EQ(station, 7.0) << refused;
    }
    for (const wchar_t* refused : {L"", L"-", L"a+10", L"12+x", L"+34", L"1.5+20", L"()"})
    {
        double station = 7.0;
        EXPECT_EQ(VdStValueStation(L"<[(Sb)]>").promptToValue(refused, station), 0) << refused;
        EXPECT_EQ(station, 7.0) << refused;
    }

    double value = 0.0;
    ASSERT_EQ(VdStValueStation(L"<[(Fst_i|Ss_a)]>").promptToValue(L"2+05Л", value, 20.0, L"Л"), 1);
    EXPECT_DOUBLE_EQ(value, -45.0);
    ASSERT_EQ(VdStValueStation(L"<[(Fst_i|Tn)]>").promptToValue(L"1234.5", value, 1000.0, L"-"), 1);
    EXPECT_DOUBLE_EQ(value, 1234.5);
    EXPECT_EQ(VdStValueStation(L"<[(Fst_i)]>").promptToValue(L"2+05", value, 0.0, L"-"), 0);

    // Shown stations read back in every delimiter and sign form.
    for (const wchar_t* format : {L"<[]>", L"<[(Tn|Sb)]>", L"<[(Tm|Ac)]>", L"<[(Ta|B3|P3)]>", L"<[(Tu|Ss_a|W12)]>"})
    {
        const VdStValueStation station(format);
        for (const double x : {0.0, 5.3, 1234.56, -150.25, 98765.43})
        {
            const CString shown = station.valueToPrompt(x);
            double read = 0.0;
            ASSERT_EQ(station.promptToValue(shown, read), 1) << format << L" " << static_cast<const wchar_t*>(shown);
            EXPECT_NEAR(read, x, 1e-9) << format << L" " << static_cast<const wchar_t*>(shown);
        }
    }
}

TEST_F(VdStValueStationTest, FormatStringsAndTheBoundedWidth)
{
    EXPECT_EQ(VdStValueStation::formatStringDefault(), CString(L"<[(Uds_m|Fst_s|P2|Rn|Sn|Ap|En|B2|Tp|Dn|W0|Of)]>"));
    VdStValueStation station;
    ASSERT_EQ(station.setFormatString(L"<[ПК(W12|Dy|Ta|B3|Fst_i|Uds_ft|P1)]>"), 1);
    const CString written = L"<[ПК(Uds_ft|Fst_i|P1|Rn|Sn|Ap|En|B3|Ta|Dy|W12|Of)]>";
    EXPECT_EQ(station.formatString(), written);
    EXPECT_EQ(VdStValueStation(written).formatString(), written);

    for (const wchar_t* refused : {L"<[x(W65)]>", L"<[x(W99999999999)]>", L"<[x(Uan_deg)]>", L"<[x(Fgr_d)]>",
                                   L"<[x(B6)]>", L"<[x(Dx)]>", L"<[x(Mms_b)]>", L"<[x(B1|B2)]>", L"<[x(W1|W2)]>"})
    {
        EXPECT_EQ(station.setFormatString(refused), 0) << refused;
        EXPECT_EQ(station.isFormatStringValid(refused), 0) << refused;
    }
    EXPECT_EQ(station.formatString(), written);

    // The widest width is 64 characters, also when a caller asks for more.
    ASSERT_EQ(station.setFormatString(L"<[(W64|Fst_s|B2|P2)]>"), 1);
    EXPECT_EQ(station.valueString(1234.567).GetLength(), 64);
    station.setMinimalDisplayWidth(static_cast<VdSt::StationMinimalWidthType>(1000000000));
    EXPECT_EQ(station.minimalDisplayWidth(), VdSt::kMinimalWidthMax);
    EXPECT_EQ(station.valueString(1234.567).GetLength(), 64);
    station.setMinimalDisplayWidth(static_cast<VdSt::StationMinimalWidthType>(-5));
    EXPECT_EQ(station.minimalDisplayWidth(), VdSt::kMinimalWidthNone);

    std::unique_ptr<VdStValue> cloned(VdStValueStation(written).clone());
    EXPECT_EQ(cloned->formatString(), written);
    EXPECT_EQ(cloned->valueType(), VdSt::kValueStation);
    EXPECT_NE(cloned->asStation(), nullptr);
    EXPECT_NE(cloned->asDouble(), nullptr);
    EXPECT_EQ(cloned->asDistance(), nullptr);
    EXPECT_EQ(cloned->asAngle(), nullptr);
}
} // namespace
} // namespace vdStValueStationTest
