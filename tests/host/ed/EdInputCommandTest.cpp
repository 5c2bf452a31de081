// Prompts inside a registered command: a cancelled prompt ends the command with
// commandCancelled, an answered one with commandEnded.

#include "ed/AcApDocManager.h"
#include "ed/AcEdCommand.h"
#include "ed/AcEdCommandStack.h"
#include "ed/AcEditor.h"
#include "ed/AcEditorReactor.h"
#include "ed/EdCommandRunner.h"
#include "ed/EdInput.h"
#include "ed/EdInputQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace edInputCommandTest
{
namespace
{
// A command function takes no arguments and returns nothing, so the prompt's result code and point
// reach the test through these two globals.
int g_answer = 0;
ads_point g_point = {0, 0, 0};

void askPoint()
{
    g_answer = acedGetPoint(nullptr, L"\nPoint: ", g_point);
}

// One log takes the three notifications, so comparing it checks their order and that no extra one
// came, not just the names.
struct Events : AcEditorReactor
{
    void commandWillStart(const ACHAR* name) override { log.push_back(L"start " + std::wstring(name)); }
    void commandEnded(const ACHAR* name) override { log.push_back(L"ended " + std::wstring(name)); }
    void commandCancelled(const ACHAR* name) override { log.push_back(L"cancelled " + std::wstring(name)); }
    std::vector<std::wstring> log;
};

TEST(EdInputCommandTest, CancelledPromptCancelsTheCommand)
{
    // The queue is one shared instance; an answer left over in it would feed the second run, which
    // has to find it empty.
    vdhost::EdInputQueue::instance().clear();
    ASSERT_NE(acDocManager->createDocument(), nullptr);
    ASSERT_EQ(acedRegCmds->addCommand(L"EDB_TESTS", L"ASKPOINT", L"ASKPOINT", ACRX_CMD_MODAL, &askPoint),
              Acad::eOk);
    Events events;
    acedEditor->addReactor(&events);

    // One answer serves two runs: the first reads (1, 2), so Y at index 1 is 2.0, and nothing
    // remains for the second.
    vdhost::EdInputQueue::instance().pushPoint(1, 2);
    EXPECT_EQ(vdhost::runCommand(L"ASKPOINT"), RTNORM);
    EXPECT_EQ(g_answer, RTNORM);
    EXPECT_EQ(g_point[1], 2.0);
    // Nothing queued: the prompt answers cancel and so does the command.
    EXPECT_EQ(vdhost::runCommand(L"ASKPOINT"), RTCAN);
    EXPECT_EQ(g_answer, RTCAN);
    EXPECT_EQ(events.log, (std::vector<std::wstring>{L"start ASKPOINT", L"ended ASKPOINT", L"start ASKPOINT",
                                                     L"cancelled ASKPOINT"}));

    // The reactor is a local of this test, so it is detached before it goes out of scope.
    acedEditor->removeReactor(&events);
    acedRegCmds->removeGroup(L"EDB_TESTS");
    acDocManager->closeAll();
}
} // namespace
} // namespace edInputCommandTest
