// The registered frame windows and the modal-state brackets around the system's dialogs and
// messages.

#include "vdbsModalState.h"

#include "ui/CFrameWnd.h"
#include "win/WinHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vdbsModalStateTest
{
namespace
{
// A frame window that notes each Begin and End of its modal state in a shared log.
class LoggingFrame : public CFrameWnd
{
public:
    // The log is held by reference and shared by the frames, which is what makes the order between
    // two windows visible. It has to outlive them.
    LoggingFrame(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void BeginModalState() override
    {
        // Noted before the base class acts, so an entry stands for the call itself.
        m_log.push_back(m_name + " begin");
        CFrameWnd::BeginModalState();
    }
    void EndModalState() override
    {
        m_log.push_back(m_name + " end");
        CFrameWnd::EndModalState();
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class VdbsModalStateTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The registry is shared by the tests and holds pointers to these members, so they are
        // taken out before the fixture is destroyed. Unregistering a window that was never
        // registered does nothing, so this suits each test. It comes before the closing loop, so
        // the extra ends no longer reach the frames.
        vdbsUnregisterFrameWnd(&a);
        vdbsUnregisterFrameWnd(&b);
        // Brackets a failed test left open: ends beyond the last open one do nothing.
        for (int i = 0; i < 8; ++i)
            vdbsEndModalState();
        // One handler captures locals of its test by reference, so none may stay for the next
        // test.
        vdhost::setMessageBoxHandler(nullptr);
    }

    // Declared before the frames: members are destroyed in reverse order, so the log outlives both
    // references to it.
    std::vector<std::string> log;
    LoggingFrame a{"A", log};
    LoggingFrame b{"B", log};
};
} // namespace

TEST_F(VdbsModalStateTest, NestedBracketsBeginAndEndEachWindowOnceInOrder)
{
    vdbsRegisterFrameWnd(&a);
    vdbsRegisterFrameWnd(&b);
    vdbsBeginModalState();
    // Only raises the depth from 1 to 2; the windows were told at the first begin.
    vdbsBeginModalState();
    EXPECT_EQ(log, (std::vector<std::string>{"A begin", "B begin"}));
    EXPECT_TRUE(a.InModalState() && b.InModalState());
    EXPECT_FALSE(a.IsWindowEnabled() || b.IsWindowEnabled());
    // Depth 2 to 1: the windows stay modal and disabled until the outer bracket closes.
    vdbsEndModalState();
    EXPECT_TRUE(a.InModalState() && b.InModalState());
    vdbsEndModalState();
    EXPECT_EQ(log, (std::vector<std::string>{"A begin", "B begin", "A end", "B end"}));
    EXPECT_FALSE(a.InModalState() || b.InModalState());
    EXPECT_TRUE(a.IsWindowEnabled() && b.IsWindowEnabled());
}

TEST_F(VdbsModalStateTest, AWindowIsRegisteredOnceAndOnlyRegisteredWindowsTakePart)
{
    vdbsRegisterFrameWnd(&a);
    vdbsRegisterFrameWnd(&a);
    vdbsRegisterFrameWnd(nullptr);
    vdbsUnregisterFrameWnd(&b); // never registered
    vdbsBeginModalState();
    vdbsEndModalState();
    // A second entry for the same window would show up here as a second "A begin" and "A end".
    EXPECT_EQ(log, (std::vector<std::string>{"A begin", "A end"}));
    EXPECT_FALSE(b.InModalState());

    // One unregistration takes the single entry away.
    log.clear();
    vdbsUnregisterFrameWnd(&a);
    vdbsBeginModalState();
    vdbsEndModalState();
    EXPECT_TRUE(log.empty());
}

// The depth must stop at zero. If two stray ends took it to -2, the next begin would reach only -1
// and the window would never be told.
TEST_F(VdbsModalStateTest, AnEndWithoutABeginDoesNotKeepTheNextBeginFromWorking)
{
    vdbsRegisterFrameWnd(&a);
    vdbsEndModalState();
    vdbsEndModalState();
    EXPECT_TRUE(log.empty());
    vdbsBeginModalState();
    EXPECT_EQ(log, (std::vector<std::string>{"A begin"}));
    EXPECT_TRUE(a.InModalState());
    vdbsEndModalState();
    EXPECT_EQ(log, (std::vector<std::string>{"A begin", "A end"}));
    EXPECT_FALSE(a.InModalState());
}

TEST_F(VdbsModalStateTest, AMessageBoxRunsInsideABracketUnderTheProductCaption)
{
    vdbsRegisterFrameWnd(&a);
    // The handler gets views, so the strings are copied. The modal flag has to be read while the
    // box is up, since the bracket is closed again once vdbsMessageBox returns.
    struct Shown
    {
        HWND owner;
        std::wstring text;
        std::wstring caption;
        UINT type;
        bool inModalState;
    };
    std::vector<Shown> shown;
    vdhost::setMessageBoxHandler(
        [&](HWND owner, std::wstring_view text, std::wstring_view caption, UINT type)
        {
            shown.push_back(
                {owner, std::wstring(text), std::wstring(caption), type, a.InModalState() != FALSE});
            // The answer has to come back unchanged as the result of vdbsMessageBox.
            return IDNO;
        });

    EXPECT_EQ(vdbsMessageBox(L"Удалить профиль?", MB_YESNO | MB_ICONQUESTION), IDNO);
    // Stops the test here if the box was not shown exactly once, since the lines below index the
    // first entry.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].owner, nullptr);
    EXPECT_EQ(shown[0].text, L"Удалить профиль?");
    EXPECT_EQ(shown[0].caption, L"Vardino");
    EXPECT_EQ(shown[0].type, UINT(MB_YESNO | MB_ICONQUESTION));
    EXPECT_TRUE(shown[0].inModalState);
    EXPECT_EQ(log, (std::vector<std::string>{"A begin", "A end"}));
    EXPECT_FALSE(a.InModalState());
}

TEST_F(VdbsModalStateTest, AMessageBoxInsideAnOpenBracketDoesNotBeginAgain)
{
    vdbsRegisterFrameWnd(&a);
    vdhost::setMessageBoxHandler([](HWND, std::wstring_view, std::wstring_view, UINT) { return IDOK; });
    vdbsBeginModalState();
    // The box's own bracket takes the depth from 1 to 2 and back to 1, so the log gains nothing
    // and the window stays modal.
    EXPECT_EQ(vdbsMessageBox(L"Готово", MB_OK), IDOK);
    EXPECT_EQ(log, (std::vector<std::string>{"A begin"}));
    EXPECT_TRUE(a.InModalState()); // the dialog's bracket is still open
    // Only this end brings the depth to zero and reaches the window.
    vdbsEndModalState();
    EXPECT_EQ(log, (std::vector<std::string>{"A begin", "A end"}));
}
} // namespace vdbsModalStateTest
