// Tool tips for whole windows and for rectangles under relayed mouse moves.

#include "UiTestSupport.h"

#include "ui/CToolTipCtrl.h"
#include "ui/UiToolTipNotify.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <vector>

namespace cToolTipCtrlTest
{
namespace
{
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
    move.lParam = MAKELPARAM(70, 10);
    tips.RelayEvent(&move);
    EXPECT_EQ(tips.GetShownText(), CString(L"Столбец 2"));
    move.lParam = MAKELPARAM(150, 10);
    tips.RelayEvent(&move);
    EXPECT_TRUE(tips.GetShownText().IsEmpty());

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
        const RECT cell{static_cast<LONG>(id - 1) * 100, 0, static_cast<LONG>(id) * 100, 20};
        ASSERT_TRUE(tips.AddTool(&window, LPSTR_TEXTCALLBACK, &cell, id));
    }
    MSG move{};
    move.hwnd = window.m_hWnd;
    move.message = WM_MOUSEMOVE;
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
    EXPECT_EQ(window.asked, (std::vector<int>{1, 2, 3, 1}));
    window.DestroyWindow();
}
} // namespace
} // namespace cToolTipCtrlTest
