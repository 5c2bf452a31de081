// Owner-drawn menu items: items modified in place to owner-draw keep their ids and submenus,
// an attached object handles another object's menu and its owner-drawn items are sized and
// painted by that object in the popup, and giving the menu up leaves it with its owner.

#include "UiTestSupport.h"

#include "TestPicture.h"
#include "ui/CDC.h"
#include "ui/CMenu.h"
#include "ui/CWnd.h"
#include "ui/VdUiResources.h"
#include "ui/WinUser.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cMenuOwnerDrawTest
{
void registerToolMenu()
{
    vdhost::registerMenu(nullptr, 4101,
                         {{0, 0, L"Tools", MF_POPUP},
                          {1, 7001, L"Первый", 0},
                          {1, 0, nullptr, MF_SEPARATOR},
                          {1, 7002, L"Второй", MF_CHECKED},
                          {1, 0, L"Ещё", MF_POPUP},
                          {2, 7003, L"Третий", 0}});
}

// Sizes every item 30 + 10 per data word high and paints it in one colour per data word.
class PaintingMenu : public CMenu
{
public:
    std::vector<std::string> calls;
    void MeasureItem(MEASUREITEMSTRUCT* measure) override
    {
        calls.push_back("measure " + std::to_string(measure->itemID));
        measure->itemWidth = 120;
        measure->itemHeight = 10 + 10 * static_cast<UINT>(measure->itemData);
    }
    void DrawItem(DRAWITEMSTRUCT* draw) override
    {
        calls.push_back("draw " + std::to_string(draw->itemID) + " state " + std::to_string(draw->itemState));
        CDC* dc = CDC::FromHandle(draw->hDC);
        dc->FillSolidRect(&draw->rcItem, draw->itemData == 1 ? RGB(200, 0, 0) : RGB(0, 0, 200));
    }
};

class CommandWnd : public CWnd
{
public:
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

class MenuOwnerDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        registerToolMenu();
    }
};

TEST_F(MenuOwnerDrawTest, ModifiedItemsKeepTheirIdsStatesAndSubmenus)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(4101));
    CMenu* tools = menu.GetSubMenu(0);
    ASSERT_NE(tools, nullptr);
    CMenu* more = tools->GetSubMenu(3);
    ASSERT_NE(more, nullptr);
    // In place, by position: the submenu survives when the entry names it again.
    const UINT state = tools->GetMenuState(1, MF_BYPOSITION);
    EXPECT_EQ(state, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_TRUE(tools->ModifyMenu(1, MF_BYPOSITION | state | MF_OWNERDRAW, 0, reinterpret_cast<LPCTSTR>(2)));
    EXPECT_TRUE(tools->ModifyMenu(3, MF_BYPOSITION | MF_POPUP | MF_OWNERDRAW, reinterpret_cast<UINT_PTR>(more->m_hMenu),
                                  reinterpret_cast<LPCTSTR>(1)));
    EXPECT_EQ(tools->GetSubMenu(3), more);
    // A popup answers its item count in the high byte (one item here).
    EXPECT_EQ(tools->GetMenuState(3, MF_BYPOSITION), static_cast<UINT>(MF_POPUP | (1 << 8)));
    EXPECT_EQ(tools->GetMenuState(1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR | MF_OWNERDRAW));
    // By command, with the check kept; an owner-drawn item has no text.
    EXPECT_TRUE(tools->ModifyMenu(7002, MF_BYCOMMAND | MF_CHECKED | MF_OWNERDRAW, 7002, reinterpret_cast<LPCTSTR>(1)));
    EXPECT_EQ(tools->GetMenuItemID(2), 7002u);
    EXPECT_EQ(tools->GetMenuState(7002, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED | MF_OWNERDRAW));
    CString text;
    EXPECT_EQ(tools->GetMenuString(7002, text, MF_BYCOMMAND), 0);
    // A plain text again; no such item; a menu as its own submenu.
    EXPECT_TRUE(tools->ModifyMenu(7002, MF_BYCOMMAND | MF_STRING, 7004, L"Четвёртый"));
    EXPECT_EQ(tools->GetMenuString(7004, text, MF_BYCOMMAND), 9);
    EXPECT_FALSE(tools->ModifyMenu(9999, MF_BYCOMMAND, 1, L"x"));
    EXPECT_FALSE(tools->ModifyMenu(0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(tools->m_hMenu), L"x"));
    EXPECT_EQ(tools->GetMenuItemCount(), 4);
}

TEST_F(MenuOwnerDrawTest, AnAttachedObjectPaintsTheOwnerDrawnItemsAndGivesTheMenuBack)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(4101));
    CMenu* tools = menu.GetSubMenu(0);
    PaintingMenu painter;
    ASSERT_TRUE(painter.Attach(tools->m_hMenu));
    EXPECT_FALSE(painter.Attach(tools->m_hMenu));
    EXPECT_EQ(painter.GetMenuItemCount(), 4);
    EXPECT_TRUE(painter.ModifyMenu(0, MF_BYPOSITION | MF_OWNERDRAW, 7001, reinterpret_cast<LPCTSTR>(1)));
    EXPECT_TRUE(painter.ModifyMenu(1, MF_BYPOSITION | MF_SEPARATOR | MF_OWNERDRAW, 0, reinterpret_cast<LPCTSTR>(0)));
    // The owner sees the change: it is the same menu.
    EXPECT_EQ(tools->GetMenuState(0, MF_BYPOSITION), static_cast<UINT>(MF_OWNERDRAW));

    CommandWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    QSize first, separator;
    QImage picture;
    uitest::runWithScript(
        [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(popup, nullptr);
            auto* item = qobject_cast<QWidgetAction*>(popup->actions().at(0));
            auto* line = qobject_cast<QWidgetAction*>(popup->actions().at(1));
            ASSERT_NE(item, nullptr);
            ASSERT_NE(line, nullptr);
            popup->setActiveAction(item);
            QApplication::processEvents();
            first = item->defaultWidget()->size();
            separator = line->defaultWidget()->size();
            picture = popup->grab().toImage();
            vdtest::savePicture(picture, QStringLiteral("owner-drawn-menu"));
            QTest::keyClick(popup, Qt::Key_Return);
        },
        [&] { return tools->TrackPopupMenu(TPM_LEFTBUTTON, 10, 10, &owner); });
    EXPECT_EQ(owner.commands, std::vector<UINT>({7001}));
    EXPECT_EQ(first.height(), 20);
    EXPECT_EQ(separator.height(), 10);
    EXPECT_GE(first.width(), 120);
    // The active item was drawn selected; the painter's colour is in the picture.
    bool selectedDrawn = false;
    for (const std::string& call : painter.calls)
        selectedDrawn = selectedDrawn || call == "draw 7001 state 1";
    EXPECT_TRUE(selectedDrawn);
    ASSERT_FALSE(picture.isNull());
    bool red = false;
    for (int y = 0; y < picture.height() && !red; ++y)
        for (int x = 0; x < picture.width() && !red; ++x)
            red = picture.pixel(x, y) == qRgb(200, 0, 0);
    EXPECT_TRUE(red);

    // Given up, the menu stays with its owner and this object has none.
    EXPECT_EQ(painter.Detach(), tools->m_hMenu);
    EXPECT_EQ(painter.m_hMenu, nullptr);
    EXPECT_EQ(painter.GetMenuItemCount(), -1);
    EXPECT_EQ(tools->GetMenuItemCount(), 4);
    EXPECT_EQ(painter.Detach(), nullptr);
    // Attached again and destroyed with the object: the owner's menu is not touched.
    {
        PaintingMenu again;
        ASSERT_TRUE(again.Attach(tools->m_hMenu));
    }
    EXPECT_EQ(menu.GetSubMenu(0)->GetMenuItemCount(), 4);
}
} // namespace cMenuOwnerDrawTest
