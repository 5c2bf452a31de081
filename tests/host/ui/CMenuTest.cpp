// Menus from a module's menu table: items by command and by position, check marks, grayed
// items, and popups run at a point whose choice reaches the owner; the cursor.

#include "UiTestSupport.h"

#include "TestPicture.h"
#include "ui/CMenu.h"
#include "ui/CWnd.h"
#include "ui/VdUiResources.h"
#include "ui/WinCursor.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace cMenuTest
{
namespace
{
// The first number of an entry is its depth: the one popup sits at 0 and its seven items,
// separator included, at 1. Counting from zero, 6010 is at position 3 and the separator at 4.
void registerViewerMenu()
{
    vdhost::registerMenu(nullptr, 4001,
                         {{0, 0, L"GsViewerMenu", MF_POPUP},
                          {1, 6003, L"Переместить", 0},
                          {1, 6005, L"3D Вид", 0},
                          {1, 6004, L"Масштабировать", 0},
                          {1, 6010, L"Обновить", 0},
                          {1, 0, nullptr, MF_SEPARATOR},
                          {1, 6002, L"Выбор", 0},
                          {1, 6006, L"Отмена", 0}});
}

class CommandWnd : public CWnd
{
public:
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The low word of wParam holds the command id. Returning TRUE reports it as handled.
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

// Chooses the item with the text in the popup that is open, with the keyboard.
void chooseInPopup(const QString& text)
{
    // Runs while TrackPopupMenu is still waiting, so the popup must be closed on the way out or
    // the call under test would not return.
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    vdtest::savePicture(popup, QStringLiteral("popup-menu"));
    for (QAction* action : popup->actions())
        if (action->text() == text)
        {
            // Return triggers the active item, so the item has to be made active first.
            popup->setActiveAction(action);
            QTest::keyClick(popup, Qt::Key_Return);
            if (popup->isVisible()) // a grayed item: Enter does nothing, the user gives up
                QTest::keyClick(popup, Qt::Key_Escape);
            return;
        }
    // No item has this text. Escape closes the popup without a choice, which is how the test
    // dismisses a menu on purpose.
    QTest::keyClick(popup, Qt::Key_Escape);
}

class MenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        registerViewerMenu();
    }
};

TEST_F(MenuTest, LoadedMenuItemsByCommandAndPosition)
{
    CMenu menu;
    // Nothing is registered under 4999, and the failed load leaves the object free to load 4001
    // next.
    EXPECT_FALSE(menu.LoadMenu(4999));
    ASSERT_TRUE(menu.LoadMenu(4001));
    EXPECT_FALSE(menu.LoadMenu(4001)); // loaded already
    ASSERT_EQ(menu.GetMenuItemCount(), 1);
    EXPECT_EQ(menu.GetMenuItemID(0), static_cast<UINT>(-1)); // a submenu
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(menu.GetSubMenu(1), nullptr);
    ASSERT_EQ(popup->GetMenuItemCount(), 7);
    EXPECT_EQ(popup->GetMenuItemID(3), 6010u);
    EXPECT_EQ(popup->GetMenuItemID(4), 0u); // the separator
    CString text;
    // The result is the text's length in characters, 14 here.
    EXPECT_EQ(popup->GetMenuString(6004, text, MF_BYCOMMAND), 14);
    EXPECT_EQ(text, CString(L"Масштабировать"));

    EXPECT_TRUE(popup->DeleteMenu(6010, MF_BYCOMMAND));
    EXPECT_FALSE(popup->DeleteMenu(6010, MF_BYCOMMAND));
    // With 6010 gone the later items move up one place, while 6003, 6005 and 6004 keep positions
    // 0, 1 and 2.
    EXPECT_EQ(popup->GetMenuItemCount(), 6);
    // Found from the top menu too, inside its submenu.
    EXPECT_EQ(menu.EnableMenuItem(6005, MF_BYCOMMAND | MF_GRAYED), static_cast<UINT>(MF_ENABLED));
    // The result is the state before the call, so this sees the graying done just above through
    // the top menu.
    EXPECT_EQ(popup->EnableMenuItem(6005, MF_BYCOMMAND | MF_ENABLED), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(popup->EnableMenuItem(9999, MF_GRAYED), static_cast<UINT>(-1));
    EXPECT_EQ(popup->CheckMenuItem(6003, MF_BYCOMMAND | MF_CHECKED), static_cast<UINT>(MF_UNCHECKED));
    // Position 0 is command 6003, checked by the line above, hence the old state MF_CHECKED.
    EXPECT_EQ(popup->CheckMenuItem(0, MF_BYPOSITION | MF_UNCHECKED), static_cast<UINT>(MF_CHECKED));
    // Position 2 is command 6004, which the next line reads back by its id.
    popup->CheckMenuItem(2, MF_BYPOSITION | MF_CHECKED);
    EXPECT_EQ(popup->GetMenuState(6004, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    // A popup's state carries its item count in the high byte: six items remain after the
    // deletion.
    EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION), static_cast<UINT>(MF_POPUP | (6 << 8)));

    CMenu built;
    ASSERT_TRUE(built.CreatePopupMenu());
    EXPECT_TRUE(built.AppendMenu(MF_STRING, 10, L"первый"));
    EXPECT_TRUE(built.AppendMenu(MF_STRING, 30, L"третий"));
    EXPECT_TRUE(built.InsertMenu(30, MF_BYCOMMAND, 20, L"второй")); // before the command 30
    EXPECT_TRUE(built.InsertMenu(0, MF_BYPOSITION | MF_SEPARATOR));
    // The order is now separator, 10, 20, 30, so position 2 holds 20. Removing the separator then
    // brings 10 to position 0.
    EXPECT_EQ(built.GetMenuItemID(2), 20u);
    EXPECT_TRUE(built.RemoveMenu(0, MF_BYPOSITION));
    EXPECT_EQ(built.GetMenuItemID(0), 10u);
    EXPECT_TRUE(built.DestroyMenu());
    // A destroyed menu answers -1, which sets it apart from an empty one.
    EXPECT_EQ(built.GetMenuItemCount(), -1);
}

TEST_F(MenuTest, PopupChoiceGoesToTheOwnerOrIsReturned)
{
    CommandWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0));
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(4001));
    CMenu* popup = menu.GetSubMenu(0);
    popup->DeleteMenu(6010, MF_BYCOMMAND);
    // Without MF_BYPOSITION the first argument is taken as a command id, because MF_BYCOMMAND is
    // zero.
    popup->EnableMenuItem(6005, MF_GRAYED);
    popup->CheckMenuItem(6003, MF_CHECKED);

    uitest::runWithScript([] { chooseInPopup(QStringLiteral("Масштабировать")); },
                          [&] { return popup->TrackPopupMenu(TPM_LEFTBUTTON, 20, 20, &owner); });
    // Without TPM_RETURNCMD the choice reaches the owner through OnCommand.
    EXPECT_EQ(owner.commands, std::vector<UINT>{6004});

    const BOOL chosen = uitest::runWithScript([] { chooseInPopup(QStringLiteral("Выбор")); },
                                              [&] { return popup->TrackPopupMenu(TPM_RETURNCMD, 20, 20, &owner); });
    EXPECT_EQ(chosen, 6002);
    // The one entry is still 6004 from the first popup.
    EXPECT_EQ(owner.commands.size(), 1u); // returned, not sent

    // A grayed item cannot be chosen; dismissing chooses nothing.
    const BOOL grayed = uitest::runWithScript([] { chooseInPopup(QStringLiteral("3D Вид")); },
                                              [&] { return popup->TrackPopupMenu(TPM_RETURNCMD, 20, 20, &owner); });
    // Enter leaves the popup open on a grayed item, so the helper presses Escape and the call
    // returns 0, the same as a plain dismissal.
    EXPECT_EQ(grayed, 0);
    const BOOL dismissed = uitest::runWithScript([] { chooseInPopup(QStringLiteral("нет такого")); },
                                                 [&] { return popup->TrackPopupMenu(TPM_RETURNCMD, 20, 20, &owner); });
    EXPECT_EQ(dismissed, 0);
}

// A window that shows its own cursor over its client area.
class CursorWnd : public CWnd
{
public:
    HCURSOR cursor = nullptr;
    // The last hit-test code received; zero until OnSetCursor has run.
    UINT hit = 0;

protected:
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
    {
        hit = hitTest;
        // Returning TRUE after setting the cursor skips the base class, whose default processing
        // would otherwise decide what is shown.
        if (wnd == this && message == WM_MOUSEMOVE)
        {
            SetCursor(cursor);
            return TRUE;
        }
        return CWnd::OnSetCursor(wnd, hitTest, message);
    }
    // OnSetCursor is reached through the message map, so both this declaration and the
    // ON_WM_SETCURSOR entry are needed.
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CursorWnd, CWnd)
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

TEST_F(MenuTest, CursorsFromTheTableAndTheCursorPosition)
{
    // 16 * 16 = 256 pixels, matching the width and height passed with them.
    std::vector<uint32_t> pixels(16 * 16, 0xFF000000);
    ASSERT_TRUE(vdhost::registerImagePixels(nullptr, vdhost::UiResourceKind::Cursor, 2012, 16, 16, pixels.data()));
    // A zero width is refused, and so are bytes that are not a picture. Number 2013 therefore
    // stays unregistered and loading it below gives null.
    EXPECT_FALSE(vdhost::registerImagePixels(nullptr, vdhost::UiResourceKind::Cursor, 2013, 0, 16, pixels.data()));
    EXPECT_FALSE(vdhost::registerImage(nullptr, vdhost::UiResourceKind::Cursor, 2013,
                                       reinterpret_cast<const unsigned char*>("not a png"), 9));
    HCURSOR pan = LoadCursor(nullptr, MAKEINTRESOURCE(2012));
    ASSERT_NE(pan, nullptr);
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(2013)), nullptr);
    // SetCursor returns the cursor it replaces; null here means none was set before.
    EXPECT_EQ(SetCursor(pan), nullptr);
    EXPECT_EQ(GetCursor(), pan);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->pixmap().width(), 16);
    EXPECT_EQ(SetCursor(nullptr), pan);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Over a window without a cursor of its own the standard cursor shows again.
    CursorWnd viewer;
    // Set before the mouse moves over the window, because OnSetCursor passes this handle straight
    // to SetCursor.
    viewer.cursor = pan;
    ASSERT_TRUE(viewer.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
    CWnd plain;
    // Placed from x = 60, clear of the first window that ends at 50, so the second move really
    // changes windows.
    ASSERT_TRUE(plain.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(60, 0, 110, 50), nullptr, 0));
    QTest::mouseMove(viewer.widget(), QPoint(10, 10));
    EXPECT_EQ(viewer.hit, static_cast<UINT>(HTCLIENT));
    EXPECT_EQ(GetCursor(), pan);
    QTest::mouseMove(plain.widget(), QPoint(10, 10));
    EXPECT_EQ(GetCursor(), nullptr);

    POINT p{};
    EXPECT_TRUE(SetCursorPos(40, 50));
    EXPECT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p.x, 40);
    EXPECT_EQ(p.y, 50);
}

// The system's cursors come from a null module by their ids, whatever the program's table
// holds, and show as Qt's shapes of the same meaning.
TEST_F(MenuTest, SystemCursorsShowQtsShapes)
{
    std::vector<uint32_t> pixels(8 * 8, 0xFF00FF00);
    // Uses the number of IDC_WAIT for a picture of the program's own. The shape checks below show
    // that a null module still yields the system cursor.
    ASSERT_TRUE(vdhost::registerImagePixels(nullptr, vdhost::UiResourceKind::Cursor, 32514, 8, 8, pixels.data()));
    const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_NE(wait, nullptr);
    ASSERT_NE(arrow, nullptr);
    EXPECT_NE(wait, arrow);
    // Loading again gives the same handle, so handles can be compared directly, as the steps below
    // do.
    EXPECT_EQ(LoadCursor(nullptr, IDC_WAIT), wait);
    // A module's own table has no system cursors.
    EXPECT_EQ(LoadCursor(reinterpret_cast<HINSTANCE>(&pixels), IDC_WAIT), nullptr);

    struct Step
    {
        HCURSOR cursor;
        HCURSOR previous;
        Qt::CursorShape shape;
    };
    // Each previous value is the cursor of the step before, starting from none. Wait comes up
    // twice to show that a cursor can return after being replaced.
    const Step steps[] = {{wait, nullptr, Qt::WaitCursor}, {arrow, wait, Qt::ArrowCursor}, {wait, arrow, Qt::WaitCursor}};
    // Clears any cursor still set, so that the first step can expect null as its previous one.
    SetCursor(nullptr);
    for (const Step& step : steps)
    {
        EXPECT_EQ(SetCursor(step.cursor), step.previous);
        EXPECT_EQ(GetCursor(), step.cursor);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), step.shape);
    }
    EXPECT_EQ(SetCursor(nullptr), wait);
    // Qt keeps override cursors on a stack. One clearing call leaves none after three settings, so
    // the settings must replace one another and not pile up.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The registrations belong to the null module, which other tests share, so the picture under
    // the system's number must not outlive this test.
    vdhost::unregisterUiResources(nullptr);
}
} // namespace
} // namespace cMenuTest
