// Windows' enabled state and the frame window's nesting modal state.

#include "ui/CFrameWnd.h"

#include <gtest/gtest.h>

namespace cFrameWndTest
{
// Checks the enabled state, the run-time classes and the modal state on objects that never get a
// window, without starting the UI. EnableWindow answers with the state before the call, not with
// success. BeginModalState and EndModalState nest like brackets around that same enabled state, so
// the later tests read it through IsWindowEnabled.
TEST(CWnd, EnableWindowAnswersWhetherTheWindowWasDisabled)
{
    CWnd window;
    EXPECT_EQ(window.m_hWnd, nullptr);
    EXPECT_TRUE(window.IsWindowEnabled());
    EXPECT_FALSE(window.EnableWindow(FALSE)); // was enabled
    EXPECT_FALSE(window.IsWindowEnabled());
    EXPECT_TRUE(window.EnableWindow(FALSE)); // was disabled already
    EXPECT_TRUE(window.EnableWindow(TRUE));
    EXPECT_TRUE(window.IsWindowEnabled());
    EXPECT_FALSE(window.EnableWindow(TRUE));
}

TEST(CWnd, RunTimeClasses)
{
    CFrameWnd frame;
    const CObject& object = frame;
    // The lookup is virtual: even through a CObject reference it names the most derived class.
    EXPECT_STREQ(object.GetRuntimeClass()->m_lpszClassName, "CFrameWnd");
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    CWnd window;
    EXPECT_FALSE(window.IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    EXPECT_FALSE(window.IsSerializable());
}

TEST(CFrameWnd, NestedModalStateDisablesTheFrameUntilTheOutermostEnd)
{
    CFrameWnd frame;
    EXPECT_FALSE(frame.InModalState());
    frame.BeginModalState();
    frame.BeginModalState();
    EXPECT_TRUE(frame.InModalState());
    EXPECT_FALSE(frame.IsWindowEnabled());
    // Two begins are open, so this end leaves one and the frame stays disabled; only the second
    // end enables it.
    frame.EndModalState();
    EXPECT_TRUE(frame.InModalState());
    EXPECT_FALSE(frame.IsWindowEnabled());
    frame.EndModalState();
    EXPECT_FALSE(frame.InModalState());
    EXPECT_TRUE(frame.IsWindowEnabled());
}

TEST(CFrameWnd, AnEndWithoutABeginChangesNothing)
{
    CFrameWnd frame;
    // If a stray end were counted as minus one, the next begin would only reach zero and not enter
    // the modal state.
    frame.EndModalState();
    EXPECT_FALSE(frame.InModalState());
    EXPECT_TRUE(frame.IsWindowEnabled());
    // The next bracket still works.
    frame.BeginModalState();
    EXPECT_TRUE(frame.InModalState());
    EXPECT_FALSE(frame.IsWindowEnabled());
    frame.EndModalState();
    EXPECT_TRUE(frame.IsWindowEnabled());
}

TEST(CFrameWnd, AFrameDisabledBeforeTheModalStateStaysDisabled)
{
    CFrameWnd frame;
    frame.EnableWindow(FALSE);
    frame.BeginModalState();
    EXPECT_TRUE(frame.InModalState());
    frame.EndModalState();
    EXPECT_FALSE(frame.InModalState());
    // The outermost end brings back the state found at the first begin, here disabled, rather than
    // enabling the frame regardless.
    EXPECT_FALSE(frame.IsWindowEnabled());
}
} // namespace cFrameWndTest
