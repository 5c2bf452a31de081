// Tool tips for whole windows and for rectangles under relayed mouse moves; the tip window of
// a rectangle's tip with its font, its widest width and the TTN_SHOW its tool's window hears.

#include "UiTestSupport.h"

#include "TestPicture.h"
#include "ui/CFont.h"
#include "ui/CToolTipCtrl.h"
#include "ui/UiToolTipNotify.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <utility>
#include <vector>

namespace cToolTipCtrlTest
{
namespace
{
// Checks tool tips for whole windows and for rectangles inside a window. A whole window's tip is
// set as the toolTip of its widget, while a rectangle's tip follows the mouse moves handed to
// RelayEvent and is read back with GetShownText. Tools added with LPSTR_TEXTCALLBACK ask their
// window for the text by TTN_NEEDTEXTW, and showing a tip sends it TTN_SHOW. The helper windows
// answer and record these notices in WindowProc.
TEST(ToolTip, WholeWindowAndRectangleTools)
{
    uitest::startUi();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 5));
    CToolTipCtrl tips;
    EXPECT_FALSE(tips.AddTool(&child, L"нет окна")); // not created yet
    ASSERT_TRUE(tips.Create(&parent));
    // A second Create on a control that already has its window fails and leaves the first one in
    // use.
    EXPECT_FALSE(tips.Create(&parent));
    EXPECT_EQ(tips.GetOwner(), &parent);

    ASSERT_TRUE(tips.AddTool(&child, L"Ширина столбца"));
    EXPECT_EQ(child.widget()->toolTip(), QStringLiteral("Ширина столбца"));
    const RECT column{60, 0, 120, 20};
    ASSERT_TRUE(tips.AddTool(&parent, L"Столбец 2", &column, 2));
    EXPECT_EQ(tips.GetToolCount(), 2);
    tips.UpdateTipText(L"Имя", &child);
    CString text;
    tips.GetText(text, &child);
    EXPECT_EQ(text, CString(L"Имя"));
    EXPECT_EQ(child.widget()->toolTip(), QStringLiteral("Имя"));

    MSG move{};
    move.hwnd = parent.m_hWnd;
    move.message = WM_MOUSEMOVE;
    // x = 70 lies in the column's 60 to 120 and shows its tip; 150 below lies outside and hides
    // it.
    move.lParam = MAKELPARAM(70, 10);
    tips.RelayEvent(&move);
    EXPECT_EQ(tips.GetShownText(), CString(L"Столбец 2"));
    move.lParam = MAKELPARAM(150, 10);
    tips.RelayEvent(&move);
    EXPECT_TRUE(tips.GetShownText().IsEmpty());

    // Switching off clears the widget's tip as well and makes relayed moves show nothing, even
    // over a tool.
    tips.Activate(FALSE);
    EXPECT_TRUE(child.widget()->toolTip().isEmpty());
    move.lParam = MAKELPARAM(70, 10);
    tips.RelayEvent(&move);
    EXPECT_TRUE(tips.GetShownText().IsEmpty());
    tips.Activate(TRUE);
    tips.DelTool(&child);
    EXPECT_EQ(tips.GetToolCount(), 1);
    EXPECT_TRUE(child.widget()->toolTip().isEmpty());
}
// Answers the tips of its rectangle tools when asked: id 1 through the text pointer, id 2 in
// the record's buffer, id 3 with nothing.
class AskedWindow : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == TTN_NEEDTEXTW)
        {
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            asked.push_back(static_cast<int>(info->hdr.idFrom));
            if (info->hdr.idFrom == 1)
                info->lpszText = const_cast<LPWSTR>(L"Длина участка");
            else if (info->hdr.idFrom == 2)
                wcscpy(info->szText, L"Уклон");
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // The tool ids in the order their texts were asked for.
    std::vector<int> asked;
};

TEST(ToolTip, CallbackToolsAskTheirWindowEachTime)
{
    uitest::startUi();
    AskedWindow window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 100), nullptr, 0));
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&window));
    for (UINT id = 1; id <= 3; ++id)
    {
        // The cells lie side by side, each 100 wide: id 1 covers x from 0 to 100, id 2 from 100 to
        // 200 and id 3 from 200 to 300.
        const RECT cell{static_cast<LONG>(id - 1) * 100, 0, static_cast<LONG>(id) * 100, 20};
        ASSERT_TRUE(tips.AddTool(&window, LPSTR_TEXTCALLBACK, &cell, id));
    }
    MSG move{};
    move.hwnd = window.m_hWnd;
    move.message = WM_MOUSEMOVE;
    // One move into each cell and then back to the first. The third cell's window gives no text,
    // so its tip is empty.
    const struct
    {
        int x;
        const wchar_t* shown;
    } moves[] = {{50, L"Длина участка"}, {150, L"Уклон"}, {250, L""}, {60, L"Длина участка"}};
    for (const auto& m : moves)
    {
        move.lParam = MAKELPARAM(m.x, 10);
        tips.RelayEvent(&move);
        EXPECT_EQ(tips.GetShownText(), CString(m.shown)) << m.x;
    }
    // The second 1 shows that the text is asked for again on return and not kept from the first
    // time.
    EXPECT_EQ(window.asked, (std::vector<int>{1, 2, 3, 1}));
    window.DestroyWindow();
}
// Answers one long tip for every tool and records the tips it is told of; with placeItself it
// puts the tip at (300, 200) itself and says so.
class ShowingWindow : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY)
        {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            if (header->code == TTN_NEEDTEXTW)
            {
                reinterpret_cast<NMTTDISPINFOW*>(lParam)->lpszText = const_cast<LPWSTR>(text);
                return 0;
            }
            // The notice is recorded before the choice of place, so both kinds of answer are
            // counted.
            if (header->code == TTN_SHOW)
            {
                shows.emplace_back(header->idFrom, header->hwndFrom);
                if (!placeItself)
                    return 0;
                // SWP_NOSIZE makes the zero sizes ignored, so only the place changes. The nonzero
                // answer tells the control to leave the tip there.
                tips->SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                return TRUE;
            }
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    const wchar_t* text = L"Длина участка трассы от начала до первой вершины угла";
    // Must point to the control before a tip is shown with placeItself set, as the TTN_SHOW answer
    // goes through it.
    CToolTipCtrl* tips = nullptr;
    bool placeItself = false;
    std::vector<std::pair<UINT_PTR, HWND>> shows;
};

TEST(ToolTip, TipWindowTakesItsFontWidthAndPlaceAndTellsTheTool)
{
    uitest::startUi();
    ShowingWindow window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 100), nullptr, 0));
    CToolTipCtrl tips;
    window.tips = &tips;
    ASSERT_TRUE(tips.Create(&window));
    const RECT area{0, 0, 300, 50};
    ASSERT_TRUE(tips.AddTool(&window, LPSTR_TEXTCALLBACK, &area, 7));
    CFont font;
    // A negative height is the character height itself, here 20 pixels, which the line checks
    // below rely on.
    ASSERT_TRUE(font.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans"));
    tips.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), FALSE);
    // WM_GETFONT gives back the address of the CFont object that was set, so the font has to live
    // as long as the tip window uses it.
    EXPECT_EQ(tips.SendMessage(WM_GETFONT), reinterpret_cast<LRESULT>(&font));
    // -1 means no widest width is set, and the text then stays on one line.
    EXPECT_EQ(tips.SendMessage(TTM_GETMAXTIPWIDTH), -1);
    const auto relay = [&](int x, int y) {
        MSG move{};
        move.hwnd = window.m_hWnd;
        move.message = WM_MOUSEMOVE;
        move.lParam = MAKELPARAM(x, y);
        tips.RelayEvent(&move);
    };
    // Tip positions are in screen coordinates and relayed moves in client ones, so the window's
    // client origin is needed to compare them.
    CPoint origin(0, 0);
    window.ClientToScreen(&origin);

    // No widest width: one line.
    relay(40, 10);
    ASSERT_TRUE(tips.IsWindowVisible());
    CRect oneLine;
    tips.GetWindowRect(&oneLine);
    EXPECT_LT(oneLine.Height(), 40);
    EXPECT_GT(oneLine.Width(), 300);
    ASSERT_EQ(window.shows.size(), 1u);
    EXPECT_EQ(window.shows[0], std::make_pair(static_cast<UINT_PTR>(7), tips.m_hWnd));
    // Below the mouse, clear of the cursor.
    EXPECT_EQ(oneLine.TopLeft(), CPoint(origin.x + 40, origin.y + 30));
    relay(200, 80); // outside the tool
    EXPECT_FALSE(tips.IsWindowVisible());
    EXPECT_TRUE(tips.GetShownText().IsEmpty());

    // 160 pixels at most: the text broken into lines of the 20-pixel font.
    EXPECT_EQ(tips.SendMessage(TTM_SETMAXTIPWIDTH, 0, 160), -1);
    EXPECT_EQ(tips.GetMaxTipWidth(), 160);
    relay(50, 20);
    ASSERT_TRUE(tips.IsWindowVisible());
    CRect lines;
    tips.GetWindowRect(&lines);
    EXPECT_LE(lines.Width(), 160);
    EXPECT_GE(lines.Height(), 3 * 20);
    EXPECT_EQ(tips.widget()->font().pixelSize(), 20);
    vdtest::savePicture(tips.widget(), QStringLiteral("tooltip-wrapped"));

    // A window that places the tip itself keeps its place.
    relay(200, 80);
    // The move to (200, 80) took the tip away; without that the next move would stay inside the
    // same tool and send no TTN_SHOW.
    window.placeItself = true;
    relay(60, 20);
    CRect placed;
    tips.GetWindowRect(&placed);
    EXPECT_EQ(placed.TopLeft(), CPoint(300, 200));
    EXPECT_EQ(placed.Size(), lines.Size());
    // One notice for each tip shown: at (40, 10), (50, 20) and (60, 20).
    EXPECT_EQ(window.shows.size(), 3u);
    // Moves inside the same tool's tip show nothing new.
    relay(61, 21);
    EXPECT_EQ(window.shows.size(), 3u);
    tips.Activate(FALSE);
    EXPECT_FALSE(tips.IsWindowVisible());
    // The font is declared after the control and is destroyed before it, so the tip window is
    // closed here while the font still exists.
    tips.DestroyWindow();
    window.DestroyWindow();
}
} // namespace
} // namespace cToolTipCtrlTest
