// The tool window: with auto-hide on it folds to a strip at the right end of its top edge when
// the application takes the focus back while the mouse is away, and unfolds to its place when
// the mouse returns; without auto-hide it stays.

#include "UiTestSupport.h"

#include "CVdUiToolDialog.h"
#include "TestPicture.h"

#include "ed/AcApDocManager.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/SysColors.h"
#include "ui/VdUiResources.h"
#include "ui/WinCursor.h"
#include "win/WinHost.h"

#include <gtest/gtest.h>

namespace cVdUiToolDialogTest
{
enum : int
{
    kToolDialog = 7351,
};

class ToolDialog : public CVdUiToolDialog
{
public:
    ToolDialog() = default;
    BOOL Open() { return Create(kToolDialog); }
};

CRect windowRect(CWnd& window)
{
    CRect rect;
    window.GetWindowRect(&rect);
    return rect;
}

class CVdUiToolDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        acDocManager->closeAll();
        acDocManager->createDocument();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
        vdhost::UiDialogTemplate tool{static_cast<UINT>(kToolDialog), L"Инструменты", WS_POPUP | WS_CAPTION, 150, 80, {}};
        tool.items = {
            {IDC_STATIC, L"Static", L"Шаг:", SS_LEFT, 7, 9, 40, 8},
            {1401, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 50, 7, 80, 14},
            {IDHELP, L"Button", L"Справка", BS_PUSHBUTTON | WS_TABSTOP, 90, 55, 50, 14},
        };
        vdhost::registerDialogTemplate(vdhost::currentUiResourceModule(), tool);
    }
    void TearDown() override
    {
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
};

TEST_F(CVdUiToolDialogTest, FoldsWhenTheApplicationTakesTheFocusAndUnfoldsUnderTheMouse)
{
    ToolDialog dialog;
    ASSERT_TRUE(dialog.Open());
    dialog.ShowWindow(SW_SHOW);
    dialog.MoveWindow(100, 100, 300, 200);
    uitest::pumpEvents();
    vdtest::savePicture(dialog.widget(), QStringLiteral("tool-dialog-unfolded"));
    const CRect unfolded(100, 100, 400, 300);
    ASSERT_EQ(windowRect(dialog), unfolded);

    // Not active yet: the application may take the focus, nothing folds.
    dialog.SetAutoHide(1);
    EXPECT_EQ(dialog.IsAutoHide(), 1);
    SetCursorPos(10, 10);
    EXPECT_EQ(dialog.SendMessage(WM_ACAD_KEEPFOCUS), 0);
    EXPECT_EQ(windowRect(dialog), unfolded);

    // The mouse comes over it: active; with the cursor inside it keeps the focus.
    dialog.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    SetCursorPos(150, 150);
    EXPECT_NE(dialog.SendMessage(WM_ACAD_KEEPFOCUS), 0);
    EXPECT_EQ(windowRect(dialog), unfolded);

    // The cursor leaves and the application takes the focus: a strip 200 wide and a small
    // caption plus 5 high at the right end of the top edge.
    SetCursorPos(10, 10);
    EXPECT_EQ(dialog.SendMessage(WM_ACAD_KEEPFOCUS), 0);
    uitest::pumpEvents();
    EXPECT_EQ(windowRect(dialog), CRect(200, 100, 400, 100 + GetSystemMetrics(SM_CYSMCAPTION) + 5));
    vdtest::savePicture(dialog.widget(), QStringLiteral("tool-dialog-folded"));

    // The mouse over the strip unfolds it to its place.
    dialog.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(windowRect(dialog), unfolded);

    // Moved while unfolded, it folds from and unfolds to the new place.
    dialog.MoveWindow(50, 60, 320, 180);
    EXPECT_EQ(dialog.SendMessage(WM_ACAD_KEEPFOCUS), 0);
    EXPECT_EQ(windowRect(dialog), CRect(170, 60, 370, 60 + GetSystemMetrics(SM_CYSMCAPTION) + 5));
    dialog.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(windowRect(dialog), CRect(50, 60, 370, 240));

    // Without auto-hide it gives the focus up but stays where it is.
    dialog.SetAutoHide(0);
    EXPECT_EQ(dialog.SendMessage(WM_ACAD_KEEPFOCUS), 0);
    EXPECT_EQ(windowRect(dialog), CRect(50, 60, 370, 240));
    dialog.DestroyWindow();
}

TEST_F(CVdUiToolDialogTest, HelpIsConsumedWithOrWithoutATopic)
{
    ToolDialog dialog;
    ASSERT_TRUE(dialog.Open());
    EXPECT_EQ(std::wstring(dialog.GetHelpTheme()), L"");
    HELPINFO info{};
    EXPECT_EQ(dialog.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info)), TRUE);
    dialog.SetHelpTheme(L"Vardino.chm::/tools.htm");
    EXPECT_EQ(std::wstring(dialog.GetHelpTheme()), L"Vardino.chm::/tools.htm");
    EXPECT_EQ(dialog.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info)), TRUE);
    dialog.DestroyWindow();
}
} // namespace cVdUiToolDialogTest
