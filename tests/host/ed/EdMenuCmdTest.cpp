// Screen menu pages selected by menu commands.

#include "ed/acedMenuCmd.h"

#include <gtest/gtest.h>

#include <string>

namespace edMenuCmdTest
{
namespace
{
// Drives the screen menu through acedMenuCmd and reads back the current page and the list of
// accepted texts. A named page becomes current and the one before it is remembered, while an empty
// name steps back through those. This state is global, so the fixture resets it on both sides of
// each test.
class EdMenuCmdTest : public ::testing::Test
{
protected:
    void SetUp() override { vdhost::resetScreenMenu(); }
    void TearDown() override { vdhost::resetScreenMenu(); }
};

TEST_F(EdMenuCmdTest, PagesAreShownByNameAndTheEmptyNameGoesBack)
{
    EXPECT_EQ(vdhost::currentScreenMenu(), L"ACAD.S");
    EXPECT_EQ(acedMenuCmd(L"S=VARDINO.PL_LINE1"), RTNORM);
    EXPECT_EQ(vdhost::currentScreenMenu(), L"VARDINO.PL_LINE1");
    // Blanks around the section and the page name are ignored, and the section letter may be lower
    // case.
    EXPECT_EQ(acedMenuCmd(L" s = VARDINO.PL_ARC1 "), RTNORM);
    EXPECT_EQ(vdhost::currentScreenMenu(), L"VARDINO.PL_ARC1");
    EXPECT_EQ(acedMenuCmd(L"S="), RTNORM);
    EXPECT_EQ(vdhost::currentScreenMenu(), L"VARDINO.PL_LINE1");
    EXPECT_EQ(acedMenuCmd(L"S="), RTNORM);
    EXPECT_EQ(vdhost::currentScreenMenu(), L"ACAD.S");
    // No earlier page: the page stays.
    EXPECT_EQ(acedMenuCmd(L"S="), RTNORM);
    EXPECT_EQ(vdhost::currentScreenMenu(), L"ACAD.S");
    // Accepted texts are logged exactly as sent, blanks included, even the last "S=" that had no
    // page to return to.
    const std::vector<std::wstring> sent = {L"S=VARDINO.PL_LINE1", L" s = VARDINO.PL_ARC1 ", L"S=", L"S=", L"S="};
    EXPECT_EQ(vdhost::menuCommands(), sent);
}

TEST_F(EdMenuCmdTest, TheHistoryKeepsTheLastEightPages)
{
    // Showing ten pages leaves ten earlier ones behind, ACAD.S and P1 to P9, two more than the
    // history holds.
    for (int i = 1; i <= 10; ++i)
        ASSERT_EQ(acedMenuCmd((L"S=P" + std::to_wstring(i)).c_str()), RTNORM);
    // Pages P2..P9 are remembered; ACAD.S and P1 have fallen out.
    for (int i = 9; i >= 2; --i)
    {
        ASSERT_EQ(acedMenuCmd(L"S="), RTNORM);
        EXPECT_EQ(vdhost::currentScreenMenu(), L"P" + std::to_wstring(i));
    }
    // Eight steps back have used up the history, so a ninth is accepted but stays on P2.
    ASSERT_EQ(acedMenuCmd(L"S="), RTNORM);
    EXPECT_EQ(vdhost::currentScreenMenu(), L"P2");
}

TEST_F(EdMenuCmdTest, OtherSectionsAndMalformedTextsAreRefusedAndChangeNothing)
{
    ASSERT_EQ(acedMenuCmd(L"S=MINE"), RTNORM);
    for (const wchar_t* text : {L"P1=POP1", L"I=IMAGE", L"MINE", L"", L"=X"})
    {
        SCOPED_TRACE(testing::Message() << std::wstring(text).size());
        EXPECT_EQ(acedMenuCmd(text), RTERROR);
    }
    EXPECT_EQ(acedMenuCmd(nullptr), RTERROR);
    EXPECT_EQ(vdhost::currentScreenMenu(), L"MINE");
    // Only "S=MINE" is logged; refused texts leave no entry.
    EXPECT_EQ(vdhost::menuCommands().size(), 1u);
}
} // namespace
} // namespace edMenuCmdTest
