// The tool window: with auto-hide on it folds to a strip at the right end of its top edge when
// the application takes the focus back while the mouse is away, and unfolds to its place when
// the mouse returns; without auto-hide it stays.

#include "UiTestSupport.h"

#include "CVdUiToolDialog.h"
#include "TestPicture.h"

#include "ed/AcApDocManager.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/SysColors.h"
#include "ui/UiWindowPicture.h"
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

    // Inactive (its frame drawn inactive): the application may take the focus, nothing folds.
    dialog.SendMessage(WM_NCACTIVATE, FALSE);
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

// The caption buttons in the picture of the whole window: the pin 41 pixels left of the help
// button's place plus the small caption button's width and a border, 19 further right without
// help; standing while auto-hide is off, lying while it is on.
TEST_F(CVdUiToolDialogTest, CaptionButtonsAreDrawnInTheFrameAndAnswerClicks)
{
    ToolDialog dialog;
    dialog.SetHelpTheme(L"Vardino.chm::/tools.htm");
    ASSERT_TRUE(dialog.Open());
    dialog.ShowWindow(SW_SHOW);
    dialog.MoveWindow(100, 100, 300, 200);
    uitest::pumpEvents();
    const RECT frame = dialog.GetFrameInsets();
    CRect client;
    dialog.GetClientRect(&client);
    const int y = (200 - client.Height() - 16) / 2;
    const int right = 300 - GetSystemMetrics(SM_CXSMSIZE) - GetSystemMetrics(SM_CXBORDER);
    EXPECT_EQ(y, (frame.top + frame.bottom - 16) / 2);
    const QColor black(0, 0, 0);
    const auto at = [](const QImage& image, int x, int yy) { return image.pixelColor(x, yy); };

    // With help: the standing pin (its head's top edge) and the help mark's dot.
    QImage picture = vdhost::windowPicture(&dialog);
    vdtest::savePicture(picture, QStringLiteral("tool-dialog-caption-buttons"));
    EXPECT_EQ(at(picture, right - 41 + 5, y + 2), black);
    EXPECT_NE(at(picture, right - 41 + 13, y + 7), black);
    EXPECT_EQ(at(picture, right - 22 + 7, y + 13), black);
    EXPECT_EQ(at(picture, right - 22 + 11, y + 5), black);

    // A click on the help button opens the topic; one beside the buttons does nothing.
    std::vector<std::wstring> opened;
    vdhost::setHtmlHelpHandler([&](HWND, std::wstring_view file, UINT, DWORD_PTR) {
        opened.emplace_back(file);
        return HWND(nullptr);
    });
    const auto click = [&](int x, int yy) {
        dialog.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(100 + x, 100 + yy));
    };
    click(right - 22 + 8, y + 8);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find(L"tools.htm"), std::wstring::npos);
    click(20, y + 8);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(dialog.IsAutoHide(), 0);
    vdhost::setHtmlHelpHandler(nullptr);

    // A click on the pin switches auto-hide on (the place now is the one to unfold to) and the
    // pin lies down; another switches it off.
    click(right - 41 + 8, y + 8);
    EXPECT_EQ(dialog.IsAutoHide(), 1);
    picture = vdhost::windowPicture(&dialog);
    vdtest::savePicture(picture, QStringLiteral("tool-dialog-pin-lying"));
    EXPECT_EQ(at(picture, right - 41 + 13, y + 7), black);
    EXPECT_NE(at(picture, right - 41 + 5, y + 2), black);
    // Active (its frame says so) with the mouse away: the application folds it.
    dialog.SendMessage(WM_NCACTIVATE, TRUE);
    SetCursorPos(10, 10);
    EXPECT_EQ(dialog.SendMessage(WM_ACAD_KEEPFOCUS), 0);
    EXPECT_EQ(windowRect(dialog), CRect(200, 100, 400, 100 + GetSystemMetrics(SM_CYSMCAPTION) + 5));
    vdtest::savePicture(vdhost::windowPicture(&dialog), QStringLiteral("tool-dialog-folded-strip"));
    // The mouse over the strip's caption unfolds it.
    dialog.SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(250, 105));
    EXPECT_EQ(windowRect(dialog), CRect(100, 100, 400, 300));
    click(right - 41 + 8, y + 8);
    EXPECT_EQ(dialog.IsAutoHide(), 0);

    // Without a topic only the pin is drawn, 19 pixels further right.
    dialog.SetHelpTheme(L"");
    picture = vdhost::windowPicture(&dialog);
    vdtest::savePicture(picture, QStringLiteral("tool-dialog-pin-only"));
    EXPECT_EQ(at(picture, right - 22 + 5, y + 2), black);
    EXPECT_NE(at(picture, right - 41 + 5, y + 2), black);
    EXPECT_NE(at(picture, right - 22 + 11, y + 5), black); // the question mark's bow is gone
    click(right - 22 + 8, y + 8); // now the pin
    EXPECT_EQ(dialog.IsAutoHide(), 1);
    dialog.DestroyWindow();
}
} // namespace cVdUiToolDialogTest
