// Areas: square metres shown in every unit of area, format strings both ways, and areas typed
// with their unit read back.

#include "VdStValueArea.h"

#include "ge/AcGeContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace vdStValueAreaTest
{
namespace
{
// Like the angle tests, these pin the shared equal-point tolerance to 1e-8 and give the earlier
// value back, so the order of the tests does not matter.
class VdStValueAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Read before it is overwritten, since TearDown restores exactly this value.
        m_savedTolerance = AcGeContext::gTol.equalPoint();
        AcGeContext::gTol.setEqualPoint(1e-8);
    }
    void TearDown() override { AcGeContext::gTol.setEqualPoint(m_savedTolerance); }

private:
    double m_savedTolerance = 0.0;
};

// The value is converted first and rounded afterwards: -12345 square metres are -1.2345 hectares,
// shown as (1.235) with P3 and Sb. Likewise 19999 is 1.9999 hectares, cut to 1.9 by Rt, and 10001
// is 1.0001, raised to 1.1 by Ru.
TEST_F(VdStValueAreaTest, SquareMetresShowInTheUnit)
{
    // By hand: the square metres times the unit's factor, then the number rules.
    const struct
    {
        const wchar_t* format;
        double squareMetres;
        const wchar_t* text;
    } rows[] = {
        {L"<[]>", 1234.5678, L"1234.57"},
        {L"<[(Usq_hect)]>", 10000.0, L"1.00"},
        {L"<[(Usq_acre)]>", 10000.0, L"2.47"}, // 2.4721105373325387 acres per hectare
        {L"<[(Usq_km)]>", 2500000.0, L"2.50"},
        {L"<[(Usq_ft)]>", 1.0, L"10.76"},
        {L"<[(Usq_yd)]>", 1.0, L"1.20"},
        // The square mile is that of the 1609 m mile.
        {L"<[(Usq_mile|P6)]>", 1609.0 * 1609.0, L"1.000000"},
        {L"<[(Usq_mile|P6)]>", 2589988.110336, L"1.000428"},
        {L"<[(Usq_hect|P3|Sb)]>", -12345.0, L"(1.235)"},
        {L"<[(Usq_hect|P1|Rt)]>", 19999.0, L"1.9"},
        {L"<[(Usq_hect|P1|Ru)]>", 10001.0, L"1.1"},
        {L"<[(Usq_hect|Ey)]>", 30000.0, L"3"},
        {L"<[(Usq_km|Ac|Sa)]>", 1500000.0, L"+1,50"},
        {L"<[(Usq_ft)]>", -1e20, L"."},
    };
    for (const auto& row : rows)
    {
        const VdStValueArea area(row.format);
        EXPECT_STREQ(area.valueString(row.squareMetres), row.text) << row.format << " " << row.squareMetres;
    }
    // The loop counts from the first unit to the last, so it relies on the enumerators being
    // consecutive. A unit added after the square mile would need a new upper end here.
    for (int unit = VdSt::kAreaSquareMeter; unit <= VdSt::kAreaSquareMile; ++unit)
    {
        VdStValueArea area;
        area.setUnit(static_cast<VdSt::AreaUtitType>(unit));
        // The two conversions must undo each other, or an area shown and typed back would drift.
        EXPECT_NEAR(area.unitsToValue(area.valueToUnits(4321.5)), 4321.5, 1e-9) << unit;
    }
    VdStValueArea odd;
    // A number that is no unit leaves the value unconverted and adds no caption.
    odd.setUnit(static_cast<VdSt::AreaUtitType>(-4));
    EXPECT_STREQ(odd.valueToPrompt(3.0), L"3.00");
}

TEST_F(VdStValueAreaTest, PromptsCarryTheCaptionAndReadBack)
{
    // The caption is joined on without a space, though the reading below also accepts one in
    // between.
    EXPECT_STREQ(VdStValueArea().valueToPrompt(12.5), L"12.50кв. м");
    EXPECT_STREQ(VdStValueArea(L"<[(Usq_hect)]>").valueToPrompt(10000.0), L"1.00га");
    EXPECT_STREQ(VdStValueArea(L"<[(Usq_hect)]>").valueToPrompt(-1e20), L".");
    // The caption typed must be that of the value's own unit, and an area in another unit is
    // refused instead of converted. Two acres come to 2 * 10000 / 2.4721105 = about 8090 square
    // metres.
    const struct
    {
        const wchar_t* format;
        const wchar_t* typed;
        int read;
        double squareMetres;
    } rows[] = {
        {L"<[(Usq_hect)]>", L"1.5га", 1, 15000.0},
        {L"<[(Usq_hect|Ac)]>", L"1,5 га", 1, 15000.0},
        {L"<[]>", L"3 кв. м", 1, 3.0},
        {L"<[(Usq_acre)]>", L"2акр", 1, 2 * 10000 / 2.4721105373325387},
        {L"<[(Usq_km)]>", L"(2)кв. км", 0, 0.0}, // sign mode n: parentheses are no sign
        {L"<[(Usq_km|Sb)]>", L"(2)кв. км", 1, -2000000.0},
        {L"<[]>", L"3 кв. км", 0, 0.0},
        {L"<[]>", L"3 га", 0, 0.0},
        {L"<[(Usq_hect)]>", L"3 кв. м", 0, 0.0},
        {L"<[(Usq_hect)]>", L".", 1, -1e20},
        {L"<[(Usq_hect)]>", L".га", 1, -1e20},
    };
    for (const auto& row : rows)
    {
        const VdStValueArea area(row.format);
        double value = 0.0;
        EXPECT_EQ(area.promptToValue(row.typed, value), row.read) << row.format << " " << row.typed;
        // The value is compared only where the reading should succeed, as the refused rows hold a
        // mere filler.
        if (row.read)
        {
            // The allowance grows with the area: for 15000 square metres it is 0.000015.
            EXPECT_NEAR(value, row.squareMetres, 1e-9 * std::abs(row.squareMetres)) << row.typed;
        }
    }
}

TEST_F(VdStValueAreaTest, FormatStringsBothWays)
{
    EXPECT_STREQ(VdStValueArea::formatStringDefault(), L"<[(Usq_m|P2|Rn|Sn|Ap|En|Of)]>");
    for (const wchar_t* unit : {L"sq_m", L"sq_acre", L"sq_hect", L"sq_km", L"sq_ft", L"sq_yd", L"sq_mile"})
    {
        // Each option here differs from its default, so one that was lost on the way would come
        // back as the default and spoil the comparison.
        const CString format = CString(L"<[Площадь(U") + unit + L"|P0|Ru|Sd|Ac|Ey|Ol_d)]>";
        VdStValueArea area;
        ASSERT_EQ(area.setFormatString(format), 1) << unit;
        EXPECT_STREQ(area.formatString(), format);
        const std::unique_ptr<VdStValue> copy(area.clone());
        // The copy answers as an area with its own address, so cloning through the base keeps the
        // full kind.
        EXPECT_EQ(copy->asArea(), copy.get());
        EXPECT_STREQ(copy->formatString(), format);
    }
    for (const wchar_t* format : {L"<[x(Uds_m)]>", L"<[x(Ucb_m)]>", L"<[x(Usq_m|Usq_km)]>", L"<[x(Fgr_pc)]>"})
    {
        // A fresh value for each string keeps one refusal from hiding another. Usq_m|Usq_km begins
        // with a valid unit, which must not replace the hectares.
        VdStValueArea area(L"<[S(Usq_hect|P1)]>");
        EXPECT_EQ(area.setFormatString(format), 0) << format;
        EXPECT_EQ(area.isFormatStringValid(format), 0) << format;
        EXPECT_STREQ(area.formatString(), L"<[S(Usq_hect|P1|Rn|Sn|Ap|En|Of)]>");
    }
    // An area also answers as a plain number, but not as the other measured kinds.
    VdStValueArea area;
    EXPECT_EQ(area.valueType(), VdSt::kValueArea);
    EXPECT_EQ(area.asDistance(), nullptr);
    EXPECT_EQ(area.asVolume(), nullptr);
    EXPECT_NE(area.asDouble(), nullptr);
}
} // namespace
} // namespace vdStValueAreaTest
