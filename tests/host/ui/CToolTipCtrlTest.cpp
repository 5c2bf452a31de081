// Tool tips for whole windows and for rectangles under relayed mouse moves.

#include "UiTestSupport.h"

#include "ui/CToolTipCtrl.h"

#include <gtest/gtest.h>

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
} // namespace
} // namespace cToolTipCtrlTest
