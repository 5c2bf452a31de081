// The drop-down button: a press on its 14-pixel arrow part drops its bitmap menu down under
// the button and the chosen command goes to the parent; a click elsewhere is a plain button
// click; reloading replaces the menu; the arrow is drawn as rows of 7, 5, 3 and 1 pixels.

#include "UiTestSupport.h"

#include "CVdUiDropDownButton.h"

#include "../support/TestPicture.h"

#include "ed/AcApDocManager.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/SysColors.h"
#include "ui/VdUiResources.h"
#include "ui/WinCursor.h"
#include "ui/WinUser.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace cVdUiDropDownButtonTest
{
constexpr UINT kFirstMenu = 4311;
constexpr UINT kSecondMenu = 4312;
constexpr int kButtonId = 120;

// Records the commands its children and menus send it.
class CommandSink : public CWnd
{
public:
    // Menu commands carry 0 in the high word and BN_CLICKED is 0 too, so code alone cannot tell a
    // menu choice from a button click; the id has to be compared as well.
    struct Command
    {
        int id;
        int code;
    };
    // Records the command before handing the message to the base class, so commands stand in
    // arrival order and the normal handling still takes place.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            commands.push_back({LOWORD(wParam), HIWORD(wParam)});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<Command> commands;
};

// Opens the protected state for the checks.
class TestButton : public CVdUiDropDownButton
{
public:
    using CVdUiDropDownButton::m_bChecked;
    using CVdUiDropDownButton::m_bDoubleClicked;
    using CVdUiDropDownButton::m_nMenuId;
    using CVdUiDropDownButton::m_nSubMenuPos;
};

// Delivers one mouse event synchronously: when it returns, the widget's handler has run. button is
// the one that changed and held is the state after the event, so a release passes NoButton for
// held.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The first number of each row is its depth: rows at depth 1 belong to the popup row above them.
// The number between # and | in a caption names the bitmap and is not part of the shown text.
void registerMenus()
{
    // A 16 by 16 picture, 256 pixels stored row by row: opaque white with a green 8 by 8 square in
    // the middle. Pixel (4, 4) is at index 4 * 16 + 4 = 68.
    std::vector<uint32_t> pixels(256, 0xFFFFFFFFu);
    for (int y = 4; y <= 11; ++y)
        for (int x = 4; x <= 11; ++x)
            pixels[static_cast<size_t>(y * 16 + x)] = 0xFF008000u;
    ASSERT_TRUE(vdhost::registerImagePixels(nullptr, vdhost::UiResourceKind::Bitmap, 61201, 16, 16, pixels.data()));
    vdhost::registerMenu(nullptr, kFirstMenu,
                         {{0, 0, L"Правка", MF_POPUP},
                          {1, 7201, L"#61201|Вставить", 0},
                          {1, 0, nullptr, MF_SEPARATOR},
                          {1, 7202, L"Удалить", 0},
                          {0, 0, L"Вид", MF_POPUP},
                          {1, 7203, L"Сетка", 0}});
    // This menu has no popup rows, so the tests load it with position -1, which takes the menu
    // itself instead of a submenu.
    vdhost::registerMenu(nullptr, kSecondMenu, {{0, 7301, L"#61201|Один", 0}, {0, 7302, L"Два", 0}});
}

// Gives each test a fresh drawing, the loaded module, both menus and a real button in a parent
// that records commands. The button starts without a menu; tests that need one call ReloadMenu
// first.
class DropDownButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        acDocManager->closeAll();
        acDocManager->createDocument();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
        registerMenus();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(40, 30, 300, 150), nullptr, 0));
        // The button is 90 - 10 = 80 wide and 36 - 10 = 26 high. The mouse positions and arrow
        // pixels in the tests are worked out from this size, so changing it means recalculating
        // them.
        ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 36), &parent, kButtonId));
    }
    // Takes things down in reverse: the child window before its parent, and both before the module
    // is unloaded.
    void TearDown() override
    {
        button.DestroyWindow();
        parent.DestroyWindow();
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
    // Counts only clicks of the button itself; a menu command has the same code but another id.
    int clicks() const
    {
        int n = 0;
        for (const CommandSink::Command& c : parent.commands)
            n += (c.id == kButtonId && c.code == BN_CLICKED) ? 1 : 0;
        return n;
    }
    CommandSink parent;
    TestButton button;
};

TEST_F(DropDownButtonTest, ReloadingReplacesTheMenuAndAMissingMenuKeepsIt)
{
    // Position 0 is the first popup, which holds two commands and a separator, hence three items.
    ASSERT_TRUE(button.ReloadMenu(kFirstMenu, 0));
    EXPECT_EQ(button.Menu().GetMenuItemCount(), 3);
    EXPECT_EQ(button.Menu().GetMenuItemString(7201), CString(L"Вставить"));
    EXPECT_EQ(button.Menu().GetMenuItemImage(7201), CString(L"#61201"));
    ASSERT_TRUE(button.ReloadMenu(kSecondMenu, -1));
    EXPECT_EQ(button.Menu().GetMenuItemCount(), 2);
    EXPECT_EQ(button.Menu().GetMenuItemString(7301), CString(L"Один"));
    // The old command is no longer found and gives an empty string, so the reload replaced the
    // items and did not append to them.
    EXPECT_EQ(button.Menu().GetMenuItemString(7201), CString());
    EXPECT_EQ(button.Menu().GetMenuState(7302, MF_BYCOMMAND), static_cast<UINT>(MF_OWNERDRAW));
    // A missing menu, or a position without a submenu: FALSE, the second menu stays.
    EXPECT_FALSE(button.ReloadMenu(4399, -1));
    // The first menu has popups at positions 0 and 1 only, so 2 is past its end.
    EXPECT_FALSE(button.ReloadMenu(kFirstMenu, 2));
    EXPECT_FALSE(button.ReloadMenu(kSecondMenu, 0)); // a command item opens no submenu
    // The stored id and position must also survive a refused reload, or they would no longer
    // describe the menu still held.
    EXPECT_EQ(button.m_nMenuId, kSecondMenu);
    EXPECT_EQ(button.m_nSubMenuPos, -1);
    EXPECT_EQ(button.Menu().GetMenuItemCount(), 2);
    EXPECT_EQ(button.Menu().GetMenuItemString(7302), CString(L"Два"));
    // The second submenu of the first menu.
    ASSERT_TRUE(button.ReloadMenu(kFirstMenu, 1));
    EXPECT_EQ(button.Menu().GetMenuItemString(7203), CString(L"Сетка"));
    EXPECT_EQ(button.m_nSubMenuPos, 1);
}

TEST_F(DropDownButtonTest, TheArrowPartDropsTheMenuUnderTheButtonAndTheCommandGoesToTheParent)
{
    ASSERT_TRUE(button.ReloadMenu(kFirstMenu, 0));
    CRect window;
    button.GetWindowRect(&window);
    QPoint shownAt;
    QImage menuPicture;
    // The press is the second callable because the menu is up while it is being handled. The first
    // one runs meanwhile, inspects the popup and ends it with Return; position and picture must be
    // taken there.
    uitest::runWithScript(
        [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(popup, nullptr);
            shownAt = popup->pos();
            // A known starting item makes the key press predictable: from 7201, Down reaches 7202,
            // the id expected below.
            popup->setActiveAction(popup->actions().at(0));
            QApplication::processEvents();
            menuPicture = popup->grab().toImage();
            vdtest::savePicture(menuPicture, QStringLiteral("drop-down-button-menu"));
            QTest::keyClick(popup, Qt::Key_Down); // over the separator
            QTest::keyClick(popup, Qt::Key_Return);
        },
        [&] {
            // The last 14 pixels: x greater than 80 - 14.
            sendMouse(button.widget(), QEvent::MouseButtonPress, QPoint(67, 12), Qt::LeftButton, Qt::LeftButton);
            return 0;
        });
    // The release comes after the menu has closed and must not add a click to the one menu
    // command.
    sendMouse(button.widget(), QEvent::MouseButtonRelease, QPoint(67, 12), Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    // The menu starts one pixel left of the button and one below its bottom: a button at 50, 40 to
    // 130, 66 would give 49, 67.
    EXPECT_EQ(shownAt, QPoint(window.left - 1, window.bottom + 1));
    ASSERT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(parent.commands[0].id, 7202);
    EXPECT_EQ(clicks(), 0);
    EXPECT_FALSE(menuPicture.isNull());
}

TEST_F(DropDownButtonTest, AClickLeftOfTheArrowPartIsAPlainClick)
{
    ASSERT_TRUE(button.ReloadMenu(kFirstMenu, 0));
    bool menuShown = false;
    uitest::runWithScript(
        [&] { menuShown = QApplication::activePopupWidget() != nullptr; },
        [&] {
            // x = 66 is not greater than 80 - 14.
            sendMouse(button.widget(), QEvent::MouseButtonPress, QPoint(66, 12), Qt::LeftButton, Qt::LeftButton);
            sendMouse(button.widget(), QEvent::MouseButtonRelease, QPoint(66, 12), Qt::LeftButton, Qt::NoButton);
            QApplication::processEvents();
            return 0;
        });
    EXPECT_FALSE(menuShown);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(parent.commands.size(), 1u);
}

TEST_F(DropDownButtonTest, TheReleaseAfterADoubleClickDoesNothing)
{
    // Set to 1 beforehand so that a skipped release shows: an ordinary release would reset it to
    // 0.
    button.m_bChecked = 1;
    sendMouse(button.widget(), QEvent::MouseButtonDblClick, QPoint(20, 12), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(button.m_bDoubleClicked);
    sendMouse(button.widget(), QEvent::MouseButtonRelease, QPoint(20, 12), Qt::LeftButton, Qt::NoButton);
    // The first release uses up the double-click flag, which is why the next one is treated as
    // ordinary again.
    EXPECT_FALSE(button.m_bDoubleClicked);
    EXPECT_EQ(button.m_bChecked, 1); // left as it was
    EXPECT_TRUE(parent.commands.empty());
    // An ordinary release unchecks a plain button.
    sendMouse(button.widget(), QEvent::MouseButtonRelease, QPoint(20, 12), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(button.m_bChecked, 0);
}

TEST_F(DropDownButtonTest, SettingsAreKept)
{
    EXPECT_FALSE(button.IsFlat());
    button.SetFlat(TRUE);
    EXPECT_TRUE(button.IsFlat());
    EXPECT_EQ(button.m_nBorder, CVdUiBitmapButton::kBorderFlat);
    button.SetFlat(FALSE);
    EXPECT_EQ(button.m_nBorder, CVdUiBitmapButton::kBorder3d);
    EXPECT_EQ(button.GetMode(), 0);
    button.SetMode(3);
    EXPECT_EQ(button.GetMode(), 3);
}

TEST_F(DropDownButtonTest, TheArrowIsDrawnInRowsOfSevenFiveThreeAndOnePixels)
{
    struct Look
    {
        BOOL themed;
        const wchar_t* name;
    };
    // The flag is static and shared by the bitmap buttons, so it is saved here and put back at the
    // end for later tests.
    const BOOL wasThemed = CVdUiBitmapButton::m_bWinXPTheme;
    const Look looks[] = {{FALSE, L"drop-down-button"}, {wasThemed, L"drop-down-button-themed"}};
    for (const Look& look : looks)
    {
        CVdUiBitmapButton::m_bWinXPTheme = look.themed;
        SetCursorPos(0, 0); // the pointer away from the button
        const QImage face = button.widget()->grab().toImage();
        vdtest::savePicture(face, QString::fromWCharArray(look.name));
        // Item rectangle 80 x 26: the arrow part from 66, moved one left to 65..79, so
        // cx = (65 + 79) / 2 = 72 and y0 = 0 + (26 - 4) / 2 + 1 = 12.
        const QRgb text = qRgb(GetRValue(GetSysColor(COLOR_BTNTEXT)), GetGValue(GetSysColor(COLOR_BTNTEXT)),
                               GetBValue(GetSysColor(COLOR_BTNTEXT)));
        // Row i runs from 69 + i to 75 - i: 69..75 in row 12, down to the single pixel 72 in row
        // 15. The pixels just outside, 68 and 76 for the top row, must differ.
        for (int i = 0; i < 4; ++i)
        {
            for (int x = 72 - 3 + i; x <= 72 + 3 - i; ++x)
                EXPECT_EQ(face.pixel(x, 12 + i), text) << x << "," << 12 + i;
            EXPECT_NE(face.pixel(72 - 4 + i, 12 + i), text) << i;
            EXPECT_NE(face.pixel(72 + 4 - i, 12 + i), text) << i;
        }
        // Rows 11 and 16 lie directly above and below the arrow, so this fixes its height at four
        // rows.
        EXPECT_NE(face.pixel(72, 11), text);
        EXPECT_NE(face.pixel(72, 16), text);
    }
    CVdUiBitmapButton::m_bWinXPTheme = wasThemed;
}
TEST_F(DropDownButtonTest, AThemedCheckedButtonUnderThePointerIsDrawnWhole)
{
    // The skip leaves the test at once, so nothing below runs without a theme.
    if (!CVdUiBitmapButton::EnableWinXPTheme(TRUE))
        GTEST_SKIP() << "no theme";
    button.m_bChecked = 1;
    CRect window;
    button.GetWindowRect(&window);
    // Puts the pointer over the button, left of the arrow part, so that the hot look is drawn.
    SetCursorPos(window.left + 20, window.top + 10);
    const QImage face = button.widget()->grab().toImage();
    vdtest::savePicture(face, QStringLiteral("drop-down-button-themed-hot"));
    // The face with its arrow, and the separator line at x = 80 - 14 from row 1 to 24.
    const COLORREF textColour = GetSysColor(COLOR_BTNTEXT);
    const QRgb text = qRgb(GetRValue(textColour), GetGValue(textColour), GetBValue(textColour));
    EXPECT_EQ(face.pixel(72, 12), text);
    EXPECT_EQ(face.pixel(69, 12), text);
    // The separator leaves out the first and last of the 26 rows, 0 and 25.
    for (int y = 1; y < 25; ++y)
        EXPECT_EQ(face.pixel(66, y), qRgb(157, 157, 161)) << y;
    EXPECT_EQ(button.m_bChecked, 1); // put back after drawing
    SetCursorPos(0, 0);
}
} // namespace cVdUiDropDownButtonTest
