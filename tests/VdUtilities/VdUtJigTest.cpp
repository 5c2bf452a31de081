// The prompt-driven jig: options, keyword numbers, the prompt loop and the base point.

#include "VdUtJig.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "ed/EdInputQueue.h"
#include "ed/acedOutput.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace vdUtJigTest
{
namespace
{
using vdhost::EdInputQueue;

static_assert(!std::is_copy_constructible_v<VdUtJig> && !std::is_copy_assignable_v<VdUtJig>,
              "a jig owns its pending prompt and options");

// A table of prompts: each entry gives the text, what it acquires and its options; the jig
// walks the table in order and records every answer.
struct TablePrompt
{
    const wchar_t* text;
    VdUtJig::AcquireType type;
    std::vector<std::pair<const wchar_t*, unsigned>> options;
};

class TableJig : public VdUtJig
{
public:
    explicit TableJig(std::vector<TablePrompt> table) : m_table(std::move(table)) { setPromptId(1); }
    void onPromptInit() override
    {
        if (promptId() == 0 || promptId() > m_table.size())
            return;
        const TablePrompt& prompt = m_table[promptId() - 1];
        setPrompt(prompt.text, prompt.type,
                  static_cast<UserInputControls>(kAccept3dCoordinates | kNullResponseAccepted));
        for (const auto& [text, id] : prompt.options)
            insertPromptCmd(text, id, -1);
        m_hasBase = 1;
    }
    bool onPromptAction(AcEdJig::DragStatus status) override
    {
        actions.push_back(status);
        points.push_back(m_curPoint);
        bases.push_back(m_basePoint);
        if (status == kCancel || status == kNull)
            return false;
        if (status == kNormal)
            setPromptId(promptId() + 1); // a keyword repeats the prompt
        return true;
    }
    const AcGePoint3d& basePoint() const { return m_basePoint; }
    double distance() const { return m_dist; }

    std::vector<int> actions;
    std::vector<AcGePoint3d> points;
    std::vector<AcGePoint3d> bases;

private:
    std::vector<TablePrompt> m_table;
};

class VdUtJigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        EdInputQueue::instance().clear();
        vdhost::clearCommandLine();
    }
    void TearDown() override
    {
        EdInputQueue::instance().clear();
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }
    static EdInputQueue& queue() { return EdInputQueue::instance(); }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

TEST_F(VdUtJigTest, OptionsAreInsertedRemovedAndListedAndInvalidInsertionsAreRefused)
{
    TableJig jig({});
    EXPECT_EQ(jig.countPromptCmd(), 0);
    EXPECT_EQ(jig.removePromptCmd(1), 0); // no list yet
    EXPECT_EQ(jig.insertPromptCmd(L"Дуга", 1, -1), 1);
    EXPECT_EQ(jig.insertPromptCmd(L"длИна", 3, -1), 1);
    EXPECT_EQ(jig.insertPromptCmd(L"Замкнуть", 2, 1), 1); // between the two
    EXPECT_EQ(jig.insertPromptCmd(L"Откат", 4, 3), 1);    // index == count appends
    EXPECT_STREQ(jig.promptCmdList(), L"Дуга/Замкнуть/длИна/Откат");
    EXPECT_STREQ(jig.keywordList(), L"Дуга Замкнуть длИна Откат");

    struct Refused
    {
        unsigned id;
        int index;
    };
    for (const Refused& r : {Refused{3, -1}, Refused{0, -1}, Refused{9, 5}, Refused{9, -2}})
    {
        SCOPED_TRACE(testing::Message() << "id " << r.id << " index " << r.index);
        EXPECT_EQ(jig.insertPromptCmd(L"X", r.id, r.index), 0);
        EXPECT_EQ(jig.countPromptCmd(), 4);
    }

    EXPECT_EQ(jig.removePromptCmd(2), 1);
    EXPECT_EQ(jig.removePromptCmd(2), 0);
    EXPECT_STREQ(jig.promptCmdList(), L"Дуга/длИна/Откат");
    // An empty text is listed between the brackets but is no keyword.
    EXPECT_EQ(jig.insertPromptCmd(L"", 7, 0), 1);
    EXPECT_STREQ(jig.promptCmdList(), L"/Дуга/длИна/Откат");
    EXPECT_STREQ(jig.keywordList(), L"Дуга длИна Откат");
}

TEST_F(VdUtJigTest, AKeywordReachesTheActionAsItsOptionsIdAndPromptsShowTheirOptions)
{
    TableJig jig({{L"\nУкажите точку", VdUtJig::kAcquirePoint, {{L"Дуга", 1}, {L"длИна", 3}}},
                  {L"\nДлина", VdUtJig::kAcquireDist, {}}});
    queue().pushText(L"и"); // the shortcut of "длИна", the second keyword
    queue().pushText(L"Дуга");
    queue().pushPoint(1, 2);
    queue().pushReal(2.5);
    jig.doIt(); // ends when the table has no third prompt
    const std::vector<int> expected = {3, 1, AcEdJig::kNormal, AcEdJig::kNormal};
    EXPECT_EQ(jig.actions, expected);
    EXPECT_DOUBLE_EQ(jig.distance(), 2.5);
    const auto& prompts = queue().prompts();
    ASSERT_EQ(prompts.size(), 4u);
    EXPECT_EQ(prompts[0], L"\nУкажите точку или [Дуга/длИна]: ");
    EXPECT_EQ(prompts[3], L"\nДлина: ");
    // Nothing is pending once the loop has ended.
    EXPECT_EQ(jig.countPromptCmd(), 0);
}

TEST_F(VdUtJigTest, APointPromptMovesTheBaseAndDragsOntoTheBaseOrTheLastPointChangeNothing)
{
    TableJig jig({{L"A", VdUtJig::kAcquirePoint, {}}, {L"B", VdUtJig::kAcquirePoint, {}},
                  {L"C", VdUtJig::kAcquireDist, {}}});
    queue().pushPoint(3, 4);
    // Samples on the base point (3,4) are no change; (6,8) moves.
    queue().pushSample({3, 4, 0});
    queue().pushSample({6, 8, 0});
    queue().pushSample({6, 8, 0});
    queue().pushPoint(6, 8);
    // The distance is measured from the new base point (6,8).
    queue().pushPoint(6, 13);
    jig.doIt();
    ASSERT_EQ(jig.actions.size(), 3u);
    EXPECT_EQ(jig.points[1], AcGePoint3d(6, 8, 0));
    // At the second prompt's action the base was still the first point; then it moved.
    EXPECT_EQ(jig.bases[1], AcGePoint3d(3, 4, 0));
    EXPECT_EQ(jig.bases[2], AcGePoint3d(6, 8, 0));
    EXPECT_DOUBLE_EQ(jig.distance(), 5.0);
}

TEST_F(VdUtJigTest, SamplingReportsNoChangeForRepeatedValuesAndAlwaysForNothingAcquired)
{
    TableJig jig({{L"A", VdUtJig::kAcquireNothing, {{L"Да", 1}}}});
    jig.onPromptInit();
    queue().pushSample({1, 1, 0});
    EXPECT_EQ(jig.sampler(), AcEdJig::kNoChange);
    queue().pushText(L"Да");
    EXPECT_EQ(jig.sampler(), AcEdJig::kKW1);
    // doIt ends at once on a prompt that acquires nothing.
    queue().clear();
    queue().pushPoint(1, 1);
    jig.doIt();
    EXPECT_TRUE(jig.actions.empty());
    EXPECT_EQ(queue().size(), 1u);
}
} // namespace
} // namespace vdUtJigTest
