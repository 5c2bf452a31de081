// The active window: the host's top-level window that has been activated, or none.

#include "ui/CWnd.h"
#include "ui/WinActiveWindow.h"
#include "ui/WinUser.h"

#include "UiTestSupport.h"

#include <gtest/gtest.h>

namespace winActiveWindowTest
{
TEST(WinActiveWindow, TheActivatedTopLevelWindowIsActiveUntilItIsDestroyed)
{
    uitest::startUi();

    CWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
    CWnd child;
    ASSERT_TRUE(child.Create(L"Edit", L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 30), &frame, 1001));
    frame.ShowWindow(SW_SHOW);
    child.SetFocus(); // the focus brings its top-level window to the front
    // The active window is the top-level one, not the control that has the focus.
    EXPECT_EQ(GetActiveWindow(), frame.GetSafeHwnd());

    frame.DestroyWindow();
    EXPECT_EQ(GetActiveWindow(), nullptr);
}
} // namespace winActiveWindowTest
