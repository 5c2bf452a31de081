// The frame of top-level windows: its widths by style, window and client rectangles, hit tests,
// the frame painted into a picture of the whole window (the window's own drawing through its
// window context included) and the frame's active state.

#include "UiTestSupport.h"

#include "TestPicture.h"
#include "ui/CDC.h"
#include "ui/CEdit.h"
#include "ui/CWnd.h"
#include "ui/SysColors.h"
#include "ui/UiWindowPicture.h"

#include <QApplication>
#include <QColor>

#include <gtest/gtest.h>

#include <vector>

namespace cWndNonClientTest
{
namespace
{
// Draws a red 4 x 4 square into its frame, 10 pixels from the right end of the caption, and
// records the activation states of its frame.
class FramedWnd : public CWnd
{
public:
    std::vector<BOOL> activations;

protected:
    void OnNcPaint()
    {
        Default();
        CRect window;
        GetWindowRect(&window);
        CDC* dc = GetWindowDC();
        dc->FillSolidRect(window.Width() - 10, 5, 4, 4, RGB(255, 0, 0));
        ReleaseDC(dc);
    }
    BOOL OnNcActivate(BOOL active)
    {
        activations.push_back(active);
        return CWnd::OnNcActivate(active);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FramedWnd, CWnd)
ON_WM_NCPAINT()
ON_WM_NCACTIVATE()
END_MESSAGE_MAP()

QColor colorOf(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

class NonClientTest : public ::testing::Test
{
protected:
    void SetUp() override { uitest::startUi(); }
};

TEST_F(NonClientTest, FrameWidthsFollowTheStyleAndTheWindowRectangleTakesThemIn)
{
    struct Case
    {
        const char* name;
        DWORD style;
        DWORD exStyle;
        RECT insets;
    };
    const Case cases[] = {
        {"caption", WS_POPUP | WS_CAPTION, 0, {3, 3 + 19, 3, 3}},
        {"tool caption", WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, {3, 3 + 17, 3, 3}},
        {"sizing caption", WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, {4, 4 + 19, 4, 4}},
        {"border", WS_POPUP | WS_BORDER, 0, {1, 1, 1, 1}},
        {"modal frame", WS_POPUP, WS_EX_DLGMODALFRAME, {3, 3, 3, 3}},
        {"plain", WS_POPUP, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CWnd window;
        ASSERT_TRUE(window.CreateEx(c.exStyle, nullptr, L"Окно", c.style, CRect(50, 60, 250, 160), nullptr, 0));
        const RECT insets = window.GetFrameInsets();
        EXPECT_EQ(insets.left, c.insets.left);
        EXPECT_EQ(insets.top, c.insets.top);
        EXPECT_EQ(insets.right, c.insets.right);
        EXPECT_EQ(insets.bottom, c.insets.bottom);
        CRect placed, client;
        window.GetWindowRect(&placed);
        window.GetClientRect(&client);
        EXPECT_EQ(placed, CRect(50, 60, 250, 160));
        EXPECT_EQ(client.Width(), 200 - c.insets.left - c.insets.right);
        EXPECT_EQ(client.Height(), 100 - c.insets.top - c.insets.bottom);
        CPoint origin(0, 0);
        window.ClientToScreen(&origin);
        EXPECT_EQ(origin, CPoint(50 + c.insets.left, 60 + c.insets.top));
        // Moved and sized by its window rectangle, both ways.
        window.SetWindowPos(nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        window.GetWindowRect(&placed);
        EXPECT_EQ(placed, CRect(10, 20, 210, 120));
        window.MoveWindow(5, 6, 120, 90);
        window.GetWindowRect(&placed);
        EXPECT_EQ(placed, CRect(5, 6, 125, 96));
    }
    // A child window has no caption; a plain one's border (WS_CAPTION has WS_BORDER) is a pixel.
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, nullptr, L"", WS_CHILD | WS_CAPTION, CRect(5, 5, 50, 50), &parent, 1));
    EXPECT_EQ(child.GetFrameInsets().top, 1);
    CWnd bare;
    ASSERT_TRUE(bare.CreateEx(0, nullptr, L"", WS_CHILD, CRect(5, 5, 50, 50), &parent, 2));
    EXPECT_EQ(bare.GetFrameInsets().top, 0);
}

// Takes 3 pixels on each side besides the default frame and paints them red.
class InsetWnd : public CWnd
{
public:
    int calcs = 0;

protected:
    void OnNcCalcSize(BOOL calc, NCCALCSIZE_PARAMS* params)
    {
        ++calcs;
        CWnd::OnNcCalcSize(calc, params);
        RECT& r = params->rgrc[0];
        r.left += 3;
        r.top += 3;
        r.right -= 3;
        r.bottom -= 3;
    }
    void OnNcPaint()
    {
        CRect window;
        GetWindowRect(&window);
        CDC* dc = GetWindowDC();
        dc->FillSolidRect(0, 0, window.Width(), window.Height(), RGB(255, 0, 0));
        ReleaseDC(dc);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(InsetWnd, CWnd)
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
END_MESSAGE_MAP()

// A child's frame is what WM_NCCALCSIZE makes of its window rectangle; the parent's surface
// shows it, painted by the child.
TEST_F(NonClientTest, ChildFramesComeFromNcCalcSizeAndShowOnTheParent)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 150), nullptr, 0));
    InsetWnd child;
    ASSERT_TRUE(child.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(20, 30, 120, 90), &parent, 1));
    EXPECT_GE(child.calcs, 1);
    // The default pixel of WS_BORDER and the window's own 3.
    const RECT insets = child.GetFrameInsets();
    EXPECT_EQ(insets.left, 4);
    EXPECT_EQ(insets.bottom, 4);
    CRect placed, client;
    child.GetWindowRect(&placed);
    parent.ScreenToClient(&placed);
    child.GetClientRect(&client);
    EXPECT_EQ(placed, CRect(20, 30, 120, 90));
    EXPECT_EQ(client, CRect(0, 0, 92, 52));
    CPoint origin(0, 0);
    child.ClientToScreen(&origin);
    parent.ScreenToClient(&origin);
    EXPECT_EQ(origin, CPoint(24, 34));
    CRect screen;
    child.GetWindowRect(&screen);
    EXPECT_EQ(child.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.left + 1, screen.top + 10)), HTBORDER);
    EXPECT_EQ(child.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.left + 4, screen.top + 10)), HTCLIENT);

    // The parent's picture shows the frame round the client area; so does the child's own.
    const QImage shown = parent.widget()->grab().toImage();
    vdtest::savePicture(shown, QStringLiteral("child-frame"));
    EXPECT_EQ(shown.pixelColor(20, 30), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(119, 89), QColor(255, 0, 0));
    EXPECT_NE(shown.pixelColor(19, 30), QColor(255, 0, 0));
    EXPECT_NE(shown.pixelColor(60, 60), QColor(255, 0, 0));
    const QImage own = vdhost::windowPicture(&child);
    ASSERT_EQ(own.size(), QSize(100, 60));
    EXPECT_EQ(own.pixelColor(2, 2), QColor(255, 0, 0));

    // Moving and sizing keep the window rectangle as given; the frame is asked again.
    const int before = child.calcs;
    child.SetWindowPos(nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    child.GetWindowRect(&placed);
    parent.ScreenToClient(&placed);
    EXPECT_EQ(placed, CRect(10, 10, 110, 70));
    child.MoveWindow(0, 0, 60, 40);
    child.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 52, 32));
    EXPECT_GT(child.calcs, before);

    // A plain child loses its border with its style once the frame is changed.
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(130, 30, 190, 90), &parent, 2));
    plain.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 58, 58));
    EXPECT_EQ(parent.widget()->grab().toImage().pixelColor(130, 30), colorOf(GetSysColor(COLOR_WINDOWFRAME)));
    plain.ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
    plain.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 60, 60));
    plain.GetWindowRect(&placed);
    parent.ScreenToClient(&placed);
    EXPECT_EQ(placed, CRect(130, 30, 190, 90));

    // A control draws its own frame: no frame round it.
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(20, 100, 120, 124), &parent, 3));
    edit.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 100, 24));
}

TEST_F(NonClientTest, HitTestsTellCaptionBorderAndClientApart)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"Окно", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(100, 100, 300, 200), nullptr, 0));
    struct Probe
    {
        int x;
        int y;
        LRESULT hit;
    };
    // Frame 3 pixels wide, caption 19 high below the top border: client from (103, 122).
    const Probe probes[] = {{150, 110, HTCAPTION}, {101, 150, HTBORDER}, {150, 101, HTBORDER}, {150, 198, HTBORDER},
                            {150, 150, HTCLIENT}, {103, 122, HTCLIENT},  {300, 150, HTNOWHERE}, {50, 50, HTNOWHERE}};
    for (const Probe& p : probes)
        EXPECT_EQ(window.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), p.hit) << p.x << "," << p.y;

    // A window no larger than its frame keeps the rectangle it was given and is all frame.
    window.MoveWindow(100, 100, 200, 22);
    CRect placed;
    window.GetWindowRect(&placed);
    EXPECT_EQ(placed, CRect(100, 100, 300, 122));
    EXPECT_EQ(window.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(150, 110)), HTCAPTION);
}

TEST_F(NonClientTest, TheFrameIsPaintedIntoThePictureOfTheWholeWindow)
{
    FramedWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"Рамка", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(40, 40, 240, 140), nullptr, 0));
    // Drawing through the window context outside a frame paint goes nowhere.
    CDC* idle = window.GetWindowDC();
    idle->FillSolidRect(0, 0, 10, 10, RGB(0, 255, 0));
    EXPECT_EQ(window.ReleaseDC(idle), 1);

    window.SendMessage(WM_NCACTIVATE, FALSE);
    const QImage inactive = vdhost::windowPicture(&window);
    ASSERT_EQ(inactive.size(), QSize(200, 100));
    EXPECT_EQ(inactive.pixelColor(0, 0), colorOf(GetSysColor(COLOR_WINDOWFRAME)));
    EXPECT_EQ(inactive.pixelColor(100, 4), colorOf(GetSysColor(COLOR_INACTIVECAPTION)));
    // The window's own drawing, in window coordinates.
    EXPECT_EQ(inactive.pixelColor(191, 6), QColor(255, 0, 0));
    window.SendMessage(WM_NCACTIVATE, TRUE);
    const QImage active = vdhost::windowPicture(&window);
    vdtest::savePicture(active, QStringLiteral("window-frame-active"));
    EXPECT_EQ(active.pixelColor(100, 4), colorOf(GetSysColor(COLOR_ACTIVECAPTION)));
    EXPECT_EQ(active.pixelColor(1, 1), colorOf(GetSysColor(COLOR_BTNFACE)));
    // The caption's text shows in the caption colour's text colour somewhere left in the band.
    bool lettered = false;
    for (int x = 4; x < 60 && !lettered; ++x)
        for (int y = 4; y < 20 && !lettered; ++y)
            lettered = active.pixelColor(x, y) != colorOf(GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_TRUE(lettered);
    // A plain window's picture is its client area.
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 30, 20), nullptr, 0));
    EXPECT_EQ(vdhost::windowPicture(&plain).size(), QSize(30, 20));
    EXPECT_TRUE(vdhost::windowPicture(nullptr).isNull());
}

TEST_F(NonClientTest, ActivationChangesReachTheFrame)
{
    FramedWnd first;
    FramedWnd second;
    ASSERT_TRUE(first.CreateEx(0, nullptr, L"Первое", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    ASSERT_TRUE(second.CreateEx(0, nullptr, L"Второе", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(300, 0, 500, 100), nullptr, 0));
    // The new windows are shown by the event loop; only a shown window takes the activation.
    uitest::pumpEvents();
    first.SetFocus();
    uitest::pumpEvents();
    first.activations.clear();
    second.SetFocus();
    uitest::pumpEvents();
    ASSERT_FALSE(first.activations.empty());
    EXPECT_EQ(first.activations.back(), FALSE);
    ASSERT_FALSE(second.activations.empty());
    EXPECT_EQ(second.activations.back(), TRUE);
}
} // namespace
} // namespace cWndNonClientTest
