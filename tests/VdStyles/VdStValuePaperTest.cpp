// Paper values: millimetres on the sheet by the number rules, with "мм" in prompts.

#include "VdStValuePaper.h"

#include "ge/AcGeContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace vdStValuePaperTest
{
namespace
{
// Checks that paper values turn into sheet text and prompts and that typed text turns back into
// millimetres, then that their format strings and casts follow the number kind. The fixture sets
// the process-wide AcGe point tolerance to 1e-8 for each test and puts the earlier value back
// afterwards, so the results don't depend on which tests ran before. The saved value must be read
// before the new one is set.
class VdStValuePaperTest : public ::testing::Test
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

TEST_F(VdStValuePaperTest, MillimetresShowAndReadBack)
{
    // The prompt is the shown text plus "мм", except for the undefined value -1e20, whose "."
    // takes no caption.
    const struct
    {
        const wchar_t* format;
        double millimetres;
        const wchar_t* text;
        const wchar_t* prompt;
    } rows[] = {
        {L"<[]>", 2.5, L"2.50", L"2.50мм"},
        {L"<[(P1|Ac)]>", 3.45, L"3,5", L"3,5мм"},
        {L"<[(P0|Sb)]>", -4.0, L"(4)", L"(4)мм"},
        {L"<[(Ey)]>", 5.0, L"5", L"5мм"},
        {L"<[]>", -1e20, L".", L"."},
    };
    for (const auto& row : rows)
    {
        const VdStValuePaper paper(row.format);
        EXPECT_STREQ(paper.valueString(row.millimetres), row.text) << row.format;
        EXPECT_STREQ(paper.valueToPrompt(row.millimetres), row.prompt) << row.format;
        double read = 0.0;
        ASSERT_EQ(paper.promptToValue(row.prompt, read), 1) << row.prompt;
        // The margin covers what rounding loses: 3.45 at one decimal shows as "3,5" and reads back
        // as 3.5, which is 0.05 away.
        EXPECT_NEAR(read, row.millimetres, 0.05) << row.prompt;
    }

    // The caption may be left out or follow a blank, but only at the end, and the decimal
    // character must be the one the format chose.
    const struct
    {
        const wchar_t* format;
        const wchar_t* typed;
        int read;
        double millimetres;
    } typed[] = {
        {L"<[(Ac)]>", L"3,5мм", 1, 3.5},
        {L"<[]>", L"3,5мм", 0, 0.0},
        {L"<[]>", L"3.5 мм", 1, 3.5},
        {L"<[]>", L"3.5", 1, 3.5},
        {L"<[]>", L"3.5см", 0, 0.0},
        {L"<[]>", L"3.5м", 0, 0.0},
        {L"<[]>", L"мм3.5", 0, 0.0},
        {L"<[]>", L"3мм.5", 0, 0.0},
        {L"<[]>", L".", 1, -1e20},
    };
    for (const auto& row : typed)
    {
        const VdStValuePaper paper(row.format);
        double value = 0.0;
        EXPECT_EQ(paper.promptToValue(row.typed, value), row.read) << row.typed;
        if (row.read)
        {
            EXPECT_DOUBLE_EQ(value, row.millimetres) << row.typed;
        }
    }
}

TEST_F(VdStValuePaperTest, FormatStringsAreThoseOfNumbers)
{
    EXPECT_STREQ(VdStValuePaper::formatStringDefault(), L"<[(P2|Rn|Sn|Ap|En|Of)]>");
    VdStValuePaper paper;
    ASSERT_EQ(paper.setFormatString(L"<[a(P1)]>"), 1);
    // Options left out of the format are written with their defaults, so P1 alone comes back with
    // all six codes.
    EXPECT_STREQ(paper.formatString(), L"<[a(P1|Rn|Sn|Ap|En|Of)]>");
    const CString full = L"<[Высота текста(P0|Ru|Sa|Ac|Ey|Or_d)]>";
    ASSERT_EQ(paper.setFormatString(full), 1);
    EXPECT_STREQ(paper.formatString(), full);
    for (const wchar_t* format : {L"<[a(Fgr_pc)]>", L"<[a(Uds_mm)]>", L"<[a(P1|P2)]>"})
    {
        EXPECT_EQ(paper.setFormatString(format), 0) << format;
        EXPECT_EQ(paper.isFormatStringValid(format), 0) << format;
        EXPECT_STREQ(paper.formatString(), full);
    }
    const std::unique_ptr<VdStValue> copy(paper.clone());
    EXPECT_EQ(copy->valueType(), VdSt::kValuePaper);
    EXPECT_EQ(copy->asPaper(), copy.get());
    EXPECT_EQ(copy->asDistance(), nullptr);
    // A paper value also answers as a number, but not as a distance, although both are lengths.
    EXPECT_NE(copy->asDouble(), nullptr);
    EXPECT_STREQ(copy->formatString(), full);
}
} // namespace
} // namespace vdStValuePaperTest
