// The cursor confined to a rectangle and the message pump of modal loops.

#include "UiTestSupport.h"

#include "ui/AfxPumpMessage.h"
#include "ui/WinCursor.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace winCursorTest
{
namespace
{
TEST(WinCursorTest, ClipCursorKeepsTheCursorInsideUntilFreed)
{
    uitest::startUi();
    const RECT box{100, 50, 200, 120};
    ASSERT_TRUE(ClipCursor(&box));
    RECT clip{};
    ASSERT_TRUE(GetClipCursor(&clip));
    EXPECT_EQ(clip.left, 100);
    EXPECT_EQ(clip.bottom, 120);
    POINT p{};
    // The cursor went inside at once; moves stop at the edges (right and bottom are outside).
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_TRUE(p.x >= 100 && p.x < 200 && p.y >= 50 && p.y < 120);
    SetCursorPos(500, 10);
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 199);
    EXPECT_EQ(p.y, 50);
    SetCursorPos(150, 60);
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 150);
    EXPECT_EQ(p.y, 60);
    // An empty rectangle is refused and changes nothing.
    const RECT empty{10, 10, 10, 20};
    EXPECT_FALSE(ClipCursor(&empty));
    GetClipCursor(&clip);
    EXPECT_EQ(clip.right, 200);

    ASSERT_TRUE(ClipCursor(nullptr));
    SetCursorPos(500, 10);
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 500);
    GetClipCursor(&clip);
    EXPECT_NE(clip.right, 200); // the whole screen again
}

TEST(WinCursorTest, DoubleClickTimeIsTheWindowSystemsInterval)
{
    uitest::startUi();
    EXPECT_EQ(GetDoubleClickTime(), static_cast<UINT>(QApplication::doubleClickInterval()));
    EXPECT_GT(GetDoubleClickTime(), 0u);
}

TEST(WinCursorTest, PumpMessageHandlesWhatComesUntilTheLoopEnds)
{
    uitest::startUi();
    int ticks = 0;
    bool done = false;
    QTimer::singleShot(0, [&] { ++ticks; });
    QTimer::singleShot(5, [&] {
        ++ticks;
        done = true;
    });
    while (!done)
        ASSERT_TRUE(AfxPumpMessage());
    EXPECT_EQ(ticks, 2);
}
} // namespace
} // namespace winCursorTest
