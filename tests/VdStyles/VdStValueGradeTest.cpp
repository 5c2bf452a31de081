// Grades: ratios shown as ratios, per cent, per mille and slopes, the words for grades that have
// no number, format strings both ways, and typed grades read back.

#include "VdStValueGrade.h"

#include "ge/AcGeContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace vdStValueGradeTest
{
namespace
{
// Grades are compared with the global equal-point tolerance, which the styles module sets when it
// loads. The fixture gives it the value 1e-8 for each test and then puts the former value back.
class VdStValueGradeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedTolerance = AcGeContext::gTol.equalPoint();
        AcGeContext::gTol.setEqualPoint(1e-8);
    }
    void TearDown() override { AcGeContext::gTol.setEqualPoint(m_savedTolerance); }

private:
    double m_savedTolerance = 0.0;
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST_F(VdStValueGradeTest, GradesShowByTheirFormat)
{
    // By hand: per cent x100, per mille x1000, rise 1/g, run g, then the number rules and the
    // format's decoration.
    const struct
    {
        const wchar_t* format;
        double grade;
        const wchar_t* text;
    } rows[] = {
        {L"<[]>", 0.025, L"25.00"},
        {L"<[(Fgr_pm_s)]>", 0.025, L"25.00‰"},
        {L"<[(Fgr_pc)]>", 0.025, L"2.50"},
        {L"<[(Fgr_pc_s)]>", 0.025, L"2.50%"},
        {L"<[(Fgr_d)]>", 0.025, L"0.03"},
        {L"<[(Fgr_d|P4)]>", -0.025, L"-0.0250"},
        {L"<[(Fgr_pc_s|Sb)]>", -0.025, L"(2.50%)"},
        {L"<[(Fgr_pc_s)]>", -0.025, L"-2.50%"},
        {L"<[(Fgr_pm_s|Sb)]>", -0.0125, L"(12.50‰)"},
        {L"<[(Fgr_pm_s|Ac|Sa)]>", 0.0125, L"+12,50‰"},
        {L"<[(Fgr_pc|P1|Ru)]>", 0.02501, L"2.6"},
        {L"<[(Fgr_pc|P1|Rt)]>", 0.02509, L"2.5"},
        {L"<[(Fgr_pm|P0|Rs)]>", 0.0125, L"12"},
        {L"<[(Fgr_pm|Ey)]>", 0.012, L"12"},
        {L"<[(Fgr_pc_s|Oс_d)]>", 0.025, L"."},
        {L"<[(Fgr_pc_s|Ol_d)]>", 0.025, L"2%"},
        // Slopes of one unit up per n along.
        {L"<[(Fgr_rise)]>", 0.04, L"1:25.00"},
        {L"<[(Fgr_rise)]>", -0.04, L"-1:25.00"},
        {L"<[(Fgr_rise|Sb)]>", -0.04, L"(1:25.00)"},
        {L"<[(Fgr_rise|Sb)]>", 0.04, L"1:25.00"},
        {L"<[(Fgr_rise|Sa)]>", 0.04, L"+1:25.00"},
        {L"<[(Fgr_rise|Sa)]>", -0.04, L"-1:25.00"},
        {L"<[(Fgr_rise|Sd)]>", -0.04, L"1:25.00"},
        {L"<[(Fgr_rise|Ss_b)]>", -0.04, L"25.00"},
        {L"<[(Fgr_rise|P1)]>", 3.0, L"1:0.3"},
        {L"<[(Fgr_rise)]>", 0.0, L"Горизонтальный"},
        {L"<[(Fgr_rise)]>", 1e12, L"Вертикальный"},
        // Slopes of n up per one along.
        {L"<[(Fgr_run)]>", 0.5, L"0.50:1"},
        {L"<[(Fgr_run)]>", -0.5, L"-0.50:1"},
        {L"<[(Fgr_run|Sb)]>", -0.5, L"(0.50:1)"},
        {L"<[(Fgr_run|Sa)]>", 2.0, L"+2.00:1"},
        {L"<[(Fgr_run)]>", 0.0, L"Горизонтальный"},
        // No number for them: vertical, whatever the format but rise.
        {L"<[]>", kInfinity, L"Вертикальный"},
        {L"<[(Fgr_pc_s)]>", -kInfinity, L"Вертикальный"},
        {L"<[(Fgr_run)]>", std::nan(""), L"Вертикальный"},
        {L"<[(Fgr_d)]>", -1e20, L"."},
        {L"<[(Fgr_rise)]>", -1e20, L"."},
        {L"<[(Fgr_run|Sb)]>", -1e20, L"."},
    };
    for (const auto& row : rows)
    {
        const VdStValueGrade grade(row.format);
        EXPECT_STREQ(grade.valueString(row.grade), row.text) << row.format << " " << row.grade;
        // Unlike a distance, a grade gets no extra caption in the prompt: the per cent and per
        // mille signs belong to the format, so both texts are the same.
        EXPECT_STREQ(grade.valueToPrompt(row.grade), row.text) << row.format << " " << row.grade;
    }
    EXPECT_STREQ(VdStValueGrade().valueString(COleVariant(0.025)), L"25.00");
}

// Reading undoes what the format shows: (2.50%) is -2.5 per cent, so -0.025; 1:25 is 1 / 25 =
// 0.04, and in rise a plain 25 means the same. The decoration may be left out, but that of another
// format is refused.
TEST_F(VdStValueGradeTest, TypedGradesReadBack)
{
    const struct
    {
        const wchar_t* format;
        const wchar_t* typed;
        int read;
        double grade;
    } rows[] = {
        {L"<[(Fgr_pm_s)]>", L"25‰", 1, 0.025},
        {L"<[(Fgr_pm)]>", L"25", 1, 0.025},
        {L"<[(Fgr_pc)]>", L"2.5%", 1, 0.025},
        {L"<[(Fgr_pc_s)]>", L"2.5 %", 1, 0.025},
        {L"<[(Fgr_pc_s|Sb)]>", L"(2.50%)", 1, -0.025},
        {L"<[(Fgr_pc_s|Ac)]>", L"-2,5%", 1, -0.025},
        {L"<[(Fgr_rise)]>", L"1:25", 1, 0.04},
        {L"<[(Fgr_rise)]>", L"-1:25", 1, -0.04},
        {L"<[(Fgr_rise|Sa)]>", L"+1:25", 1, 0.04},
        {L"<[(Fgr_rise|Sb)]>", L"(1:25)", 1, -0.04},
        {L"<[(Fgr_rise)]>", L"25", 1, 0.04},
        {L"<[(Fgr_run)]>", L"0.5:1", 1, 0.5},
        {L"<[(Fgr_run|Sb)]>", L"(0.50:1)", 1, -0.5},
        {L"<[(Fgr_d)]>", L"0.025", 1, 0.025},
        {L"<[(Fgr_d)]>", L".", 1, -1e20},
        {L"<[(Fgr_pc_s)]>", L".%", 1, -1e20},
        // Decorations only where the kind writes them.
        {L"<[(Fgr_rise)]>", L"11:25", 0, 0.0},
        {L"<[(Fgr_rise)]>", L"25:1", 0, 0.0},
        {L"<[(Fgr_pc)]>", L"2%5", 0, 0.0},
        {L"<[(Fgr_pc)]>", L"2.5‰", 0, 0.0},
        {L"<[(Fgr_pm_s)]>", L"25%", 0, 0.0},
        {L"<[(Fgr_run)]>", L"1:0.5", 0, 0.0},
        // 1:0 is no slope that can be stored.
        {L"<[(Fgr_rise)]>", L"1:0", 0, 0.0},
        {L"<[]>", L"Вертикальный", 0, 0.0},
        {L"<[(Fgr_rise)]>", L"Горизонтальный", 0, 0.0},
        {L"<[(Fgr_pc_s)]>", L"", 0, 0.0},
    };
    for (const auto& row : rows)
    {
        const VdStValueGrade grade(row.format);
        // No accepted row expects 0, so a call that returns 1 without storing a grade fails below.
        double value = 0.0;
        EXPECT_EQ(grade.promptToValue(row.typed, value), row.read) << row.format << " " << row.typed;
        if (row.read)
        {
            EXPECT_NEAR(value, row.grade, 1e-12 * std::max(1.0, std::abs(row.grade))) << row.typed;
        }
    }
    // A format value outside the enumeration reads nothing.
    VdStValueGrade odd;
    // The typed 0.5 is a good number in itself; it is refused because the format does not say how
    // to turn it into a grade.
    odd.setFormat(static_cast<VdSt::GradeFormatType>(9));
    double value = 0.0;
    EXPECT_EQ(odd.promptToValue(L"0.5", value), 0);

    // What every format shows reads back as the grade, to the shown precision.
    const wchar_t* const formats[] = {L"gr_d", L"gr_pc", L"gr_pc_s", L"gr_pm", L"gr_pm_s", L"gr_rise", L"gr_run"};
    for (const wchar_t* format : formats)
        for (const wchar_t* options : {L"|P6", L"|P6|Sb|Ac", L"|P6|Sa", L"|P6|Sd"})
        {
            // The list leaves out the leading F. The CString comes first because two plain wide
            // strings cannot be joined with +.
            const VdStValueGrade grade(CString(L"<[(F") + format + options + L")]>");
            // These ratios and their reciprocals are exact within six decimals, so rounding costs
            // nothing. With Fgr_d a ratio such as 0.0123456 would show as 0.012346, off by 4e-7
            // where the check below allows 1.2e-7.
            for (double ratio : {0.04, -0.025, 0.5, -2.0})
            {
                // Sd shows -0.025 like 0.025, so the sign cannot be read back. The options are
                // compared by their text, as they are plain pointers.
                if (std::wcscmp(options, L"|P6|Sd") == 0 && ratio < 0)
                    continue; // the sign is not shown
                const CString shown = grade.valueString(ratio);
                double read = 0.0;
                ASSERT_EQ(grade.promptToValue(shown, read), 1) << shown.GetString();
                EXPECT_NEAR(read, ratio, 1e-5 * std::abs(ratio)) << shown.GetString();
            }
        }
}

TEST_F(VdStValueGradeTest, FormatStringsBothWays)
{
    EXPECT_STREQ(VdStValueGrade::formatStringDefault(), L"<[(Fgr_pm|P2|Rn|Sn|Ap|En|Of)]>");
    VdStValueGrade grade;
    ASSERT_EQ(grade.setFormatString(L"<[Уклон(Fgr_pc_s|P1)]>"), 1);
    EXPECT_STREQ(grade.name(), L"Уклон");
    EXPECT_EQ(grade.format(), VdSt::kGradeFormatPercentSign);
    EXPECT_EQ(grade.precision(), VdSt::kPrecision1);
    EXPECT_STREQ(grade.valueString(0.025), L"2.5%");
    for (const wchar_t* format : {L"gr_d", L"gr_pc", L"gr_pc_s", L"gr_pm", L"gr_pm_s", L"gr_rise", L"gr_run"})
    {
        // The options after the format code differ from the defaults, so one dropped in reading or
        // writing would change the text.
        const CString text = CString(L"<[Уклон(F") + format + L"|P3|Rs|Sb|Ac|Ey|Or_d)]>";
        VdStValueGrade probe;
        ASSERT_EQ(probe.setFormatString(text), 1) << format;
        EXPECT_STREQ(probe.formatString(), text);
        const std::unique_ptr<VdStValue> copy(probe.clone());
        EXPECT_EQ(copy->asGrade(), copy.get());
        EXPECT_STREQ(copy->formatString(), text);
    }
    for (const wchar_t* format : {L"<[x(Uds_m)]>", L"<[x(Fgr_pc|Fgr_pm)]>", L"<[x(Fan_d)]>", L"<[x(Fst_s)]>",
                                  L"<[x(Fgr_PC)]>", L"<[x(P2|Tp)]>"})
    {
        // One object takes all the refused strings, so a change left by an earlier one is caught
        // too. P2|Tp begins with a valid code and still P1 must survive: nothing may be stored
        // until the whole string has been accepted.
        EXPECT_EQ(grade.setFormatString(format), 0) << format;
        EXPECT_EQ(grade.isFormatStringValid(format), 0) << format;
        EXPECT_STREQ(grade.formatString(), L"<[Уклон(Fgr_pc_s|P1|Rn|Sn|Ap|En|Of)]>");
    }
    VdStValueGrade copy(grade);
    EXPECT_STREQ(copy.formatString(), grade.formatString());
    // Starts with the per mille default, so the per cent format can come only from the assignment.
    VdStValueGrade assigned;
    assigned = grade;
    EXPECT_STREQ(assigned.formatString(), grade.formatString());
    EXPECT_EQ(grade.valueType(), VdSt::kValueGrade);
    EXPECT_EQ(grade.asDistance(), nullptr);
    EXPECT_EQ(grade.asPaper(), nullptr);
    // A grade is a number kind but not a length, so asDouble succeeds where asDistance gives null.
    EXPECT_NE(grade.asDouble(), nullptr);
}
} // namespace
} // namespace vdStValueGradeTest
