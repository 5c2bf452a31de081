// Volumes: cubic metres shown in every unit of volume, format strings both ways, and volumes
// typed with their unit read back.

#include "VdStValueVolume.h"

#include "ge/AcGeContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace vdStValueVolumeTest
{
namespace
{
// Each test runs with the global point tolerance at 1e-8 and puts the earlier value back
// afterwards, so other tests in the same program see no change.
class VdStValueVolumeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The old value has to be read before the next line overwrites it, because TearDown
        // restores from this field.
        m_savedTolerance = AcGeContext::gTol.equalPoint();
        AcGeContext::gTol.setEqualPoint(1e-8);
    }
    void TearDown() override { AcGeContext::gTol.setEqualPoint(m_savedTolerance); }

private:
    double m_savedTolerance = 0.0;
};

TEST_F(VdStValueVolumeTest, CubicMetresShowInTheUnit)
{
    const struct
    {
        // An empty format takes the defaults, two decimals in cubic metres. The Rt row separates
        // truncation from rounding: 0.99 gives 1.2948711, which is cut to 1.2 where rounding would
        // give 1.3. The Sb row turns -2 into -70.63, rounds it at P0 and shows brackets in place
        // of the minus sign. The value -1e20 shows as a single point whatever the unit.
        const wchar_t* format;
        double cubicMetres;
        const wchar_t* text;
    } rows[] = {
        {L"<[]>", 1234.5678, L"1234.57"},
        {L"<[(Ucb_ft)]>", 1.0, L"35.31"},
        {L"<[(Ucb_yd)]>", 1.0, L"1.31"},
        {L"<[(Ucb_in)]>", 1.0, L"61023.74"},
        {L"<[(Ucb_in|P4)]>", 1e-6, L"0.0610"}, // one cubic centimetre
        {L"<[(Ucb_ft|P0|Sb)]>", -2.0, L"(71)"},
        {L"<[(Ucb_yd|P1|Rt)]>", 0.99, L"1.2"}, // 1.2948711...
        {L"<[(Ucb_m|Ey|Sa)]>", 250.0, L"+250"},
        {L"<[(Ucb_in)]>", -1e20, L"."},
    };
    for (const auto& row : rows)
    {
        const VdStValueVolume volume(row.format);
        EXPECT_STREQ(volume.valueString(row.cubicMetres), row.text) << row.format << " " << row.cubicMetres;
    }
    // The loop counts through the enumerators as integers, so the units of volume must stay
    // consecutive, with cubic metre first and cubic yard last.
    for (int unit = VdSt::kVolumeCubicMeter; unit <= VdSt::kVolumeCubicYard; ++unit)
    {
        VdStValueVolume volume;
        volume.setUnit(static_cast<VdSt::VolumeUnitType>(unit));
        EXPECT_NEAR(volume.unitsToValue(volume.valueToUnits(98.76)), 98.76, 1e-9) << unit;
    }
}

TEST_F(VdStValueVolumeTest, PromptsCarryTheCaptionAndReadBack)
{
    // The temporary object lives until the comparison has finished, so the returned text is still
    // valid when it is read.
    EXPECT_STREQ(VdStValueVolume().valueToPrompt(2.0), L"2.00куб. м");
    EXPECT_STREQ(VdStValueVolume(L"<[(Ucb_ft|P1)]>").valueToPrompt(1.0), L"35.3куб. фут");
    const struct
    {
        const wchar_t* format;
        const wchar_t* typed;
        // The typed unit must match the unit of the format, and a caption without a number is
        // refused. With Ac the decimal sign is a comma. A single point reads back as -1e20, the
        // reverse of the display.
        int read;
        double cubicMetres;
    } rows[] = {
        {L"<[]>", L"2 куб. м", 1, 2.0},
        {L"<[(Ucb_ft)]>", L"35.31466672148859куб. фут", 1, 1.0},
        {L"<[(Ucb_yd|Ac)]>", L"1,3079506193143922 куб. ярд", 1, 1.0},
        {L"<[]>", L"2 куб. фут", 0, 0.0},
        {L"<[(Ucb_ft)]>", L"2 куб. м", 0, 0.0},
        {L"<[(Ucb_in)]>", L"куб. дюйм", 0, 0.0},
        {L"<[(Ucb_in)]>", L".", 1, -1e20},
    };
    for (const auto& row : rows)
    {
        const VdStValueVolume volume(row.format);
        double value = 0.0;
        EXPECT_EQ(volume.promptToValue(row.typed, value), row.read) << row.format << " " << row.typed;
        if (row.read)
        {
            // The tolerance is relative because the rows run from 1 to 1e20 in size: it is 2e-9
            // for the value 2 and 1e11 for -1e20.
            EXPECT_NEAR(value, row.cubicMetres, 1e-9 * std::abs(row.cubicMetres)) << row.typed;
        }
    }
}

TEST_F(VdStValueVolumeTest, FormatStringsBothWays)
{
    EXPECT_STREQ(VdStValueVolume::formatStringDefault(), L"<[(Ucb_m|P2|Rn|Sn|Ap|En|Of)]>");
    for (const wchar_t* unit : {L"cb_m", L"cb_in", L"cb_ft", L"cb_yd"})
    {
        // The string spells out each field, so formatString must return it letter for letter. A
        // shortened string would come back with the defaults filled in.
        const CString format = CString(L"<[Объём(U") + unit + L"|P4|Rt|Sb|Ap|En|Of)]>";
        VdStValueVolume volume;
        ASSERT_EQ(volume.setFormatString(format), 1) << unit;
        EXPECT_STREQ(volume.formatString(), format);
        // The caller owns the clone, and the unique_ptr deletes it at the end of each pass.
        const std::unique_ptr<VdStValue> copy(volume.clone());
        EXPECT_EQ(copy->asVolume(), copy.get());
        EXPECT_STREQ(copy->formatString(), format);
    }
    // The volume kind takes cubic metres; lengths and areas are refused.
    VdStValueVolume volume(L"<[V(Ucb_yd)]>");
    // A short string resets what it leaves out: precision, rounding and the rest return to their
    // defaults, and the yard set by the constructor gives way to the metre.
    EXPECT_EQ(volume.setFormatString(L"<[a(Ucb_m)]>"), 1);
    EXPECT_EQ(volume.unit(), VdSt::kVolumeCubicMeter);
    for (const wchar_t* format : {L"<[x(Uds_m)]>", L"<[x(Usq_m)]>", L"<[x(Ucb_m|Ucb_ft)]>", L"<[x(Ccb_m)]>"})
    {
        // A refused string must change nothing, so the name stays "a" from the last accepted
        // string and never becomes "x".
        EXPECT_EQ(volume.setFormatString(format), 0) << format;
        EXPECT_STREQ(volume.formatString(), L"<[a(Ucb_m|P2|Rn|Sn|Ap|En|Of)]>");
    }
    EXPECT_EQ(volume.valueType(), VdSt::kValueVolume);
    EXPECT_EQ(volume.asArea(), nullptr);
}
} // namespace
} // namespace vdStValueVolumeTest
