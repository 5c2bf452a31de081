// An editor interaction from inside a dialog: BeginEditorCommand hides the dialog and the
// windows that own it and enables the main frame; the modal run goes on while the dialog is
// hidden; CompleteEditorCommand restores the frame's state and shows the windows again.

#include "UiTestSupport.h"

#include "TestPicture.h"
#include "ui/CAdUiBaseDialog.h"
#include "ui/CMDIFrameWnd.h"
#include "ui/VdUiResources.h"
#include "ui/acedMainFrame.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace cAdUiBaseDialogTest
{
namespace
{
enum : int
{
    kPickDialog = 7051,
    IDC_PICK = 1101,
};

void registerPickDialog()
{
    vdhost::UiDialogTemplate dialog{static_cast<UINT>(kPickDialog), L"Точка", WS_POPUP | WS_CAPTION, 150, 60, {}};
    dialog.items = {
        {IDC_PICK, L"Button", L"Указать", BS_PUSHBUTTON | WS_TABSTOP, 7, 7, 60, 14},
        {IDOK, L"Button", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 20, 40, 50, 14},
        {IDCANCEL, L"Button", L"Отмена", BS_PUSHBUTTON | WS_TABSTOP, 80, 40, 50, 14},
    };
    vdhost::registerDialogTemplate(nullptr, dialog);
}

// A dialog whose Pick button runs `interaction` between BeginEditorCommand and
// CompleteEditorCommand and records what the windows looked like in the middle.
class PickDialog : public CAdUiBaseDialog
{
public:
    explicit PickDialog(CWnd* parent = nullptr) : CAdUiBaseDialog(kPickDialog, parent) {}

    std::function<void()> interaction;
    BOOL restore = TRUE;
    std::vector<std::string> seen;

    QPushButton* button(int id) const
    {
        CWnd* item = GetDlgItem(id);
        return item ? qobject_cast<QPushButton*>(item->widget()) : nullptr;
    }

protected:
    void OnPick()
    {
        BeginEditorCommand();
        seen.push_back(std::string("hidden=") + (IsWindowVisible() ? "0" : "1") +
                       " frame=" + (acedGetAcadFrame()->IsWindowEnabled() ? "1" : "0") +
                       " inCommand=" + (IsInEditorCommand() ? "1" : "0"));
        if (interaction)
            interaction();
        CompleteEditorCommand(restore);
        seen.push_back(std::string("visible=") + (IsWindowVisible() ? "1" : "0") +
                       " frame=" + (acedGetAcadFrame()->IsWindowEnabled() ? "1" : "0") +
                       " inCommand=" + (IsInEditorCommand() ? "1" : "0"));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PickDialog, CAdUiBaseDialog)
ON_BN_CLICKED(IDC_PICK, &PickDialog::OnPick)
END_MESSAGE_MAP()

class EditorCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        registerPickDialog();
        // The frame is disabled while a modal dialog runs, as the modal state of the modules does.
        acedGetAcadFrame()->EnableWindow(FALSE);
    }
    void TearDown() override { acedGetAcadFrame()->EnableWindow(TRUE); }
};

TEST_F(EditorCommandTest, TheModalRunOutlivesTheHiddenDialogAndEndsWithItsResult)
{
    PickDialog dialog;
    bool visibleAfterPick = false;
    dialog.interaction = [] { uitest::pumpEvents(); }; // the user works in the drawing
    const INT_PTR result = uitest::runWithScript(
        [&] {
            QTest::mouseClick(dialog.button(IDC_PICK), Qt::LeftButton);
            // Back in the modal run: the dialog is there again and still answers its buttons.
            QPointer<QWidget> alive = dialog.widget();
            QTimer::singleShot(0, [&, alive] {
                if (!alive)
                    return;
                visibleAfterPick = dialog.IsWindowVisible() != FALSE;
                vdtest::savePicture(alive, QStringLiteral("editor-command-dialog-back"));
                QTest::mouseClick(dialog.button(IDOK), Qt::LeftButton);
            });
        },
        [&] { return dialog.DoModal(); });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(visibleAfterPick);
    EXPECT_EQ(dialog.seen, (std::vector<std::string>{"hidden=1 frame=1 inCommand=1", "visible=1 frame=0 inCommand=0"}));
}

TEST_F(EditorCommandTest, OwnersStepAsideTooAndComeBackUnlessKeptHidden)
{
    PickDialog owner;
    ASSERT_TRUE(owner.Create(kPickDialog));
    owner.ShowWindow(SW_SHOW);
    PickDialog dialog(&owner);
    bool ownerHidden = false;
    dialog.interaction = [&] { ownerHidden = !owner.IsWindowVisible(); };
    const INT_PTR result = uitest::runWithScript(
        [&] {
            QTest::mouseClick(dialog.button(IDC_PICK), Qt::LeftButton);
            EXPECT_TRUE(owner.IsWindowVisible());
            // Kept hidden: the dialog is not shown again, the frame goes back to its state,
            // and the run still ends through the dialog's own command.
            dialog.restore = FALSE;
            QTest::mouseClick(dialog.button(IDC_PICK), Qt::LeftButton);
            EXPECT_FALSE(dialog.IsWindowVisible());
            EXPECT_FALSE(owner.IsWindowVisible());
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        },
        [&] { return dialog.DoModal(); });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(ownerHidden);
    ASSERT_EQ(dialog.seen.size(), 4u);
    EXPECT_EQ(dialog.seen[1], "visible=1 frame=0 inCommand=0");
    EXPECT_EQ(dialog.seen[3], "visible=0 frame=0 inCommand=0");

    // Completing without a beginning changes nothing; a frame that was enabled stays enabled.
    acedGetAcadFrame()->EnableWindow(TRUE);
    owner.ShowWindow(SW_SHOW);
    owner.CompleteEditorCommand(TRUE);
    EXPECT_TRUE(acedGetAcadFrame()->IsWindowEnabled());
    owner.BeginEditorCommand();
    owner.BeginEditorCommand(); // the second changes nothing
    EXPECT_FALSE(owner.IsWindowVisible());
    owner.CompleteEditorCommand(TRUE);
    EXPECT_TRUE(owner.IsWindowVisible());
    EXPECT_TRUE(acedGetAcadFrame()->IsWindowEnabled());
    owner.DestroyWindow();
}

TEST_F(EditorCommandTest, AWindowDestroyedDuringTheInteractionIsNotShownAgain)
{
    PickDialog owner;
    ASSERT_TRUE(owner.Create(kPickDialog));
    owner.ShowWindow(SW_SHOW);
    PickDialog dialog(&owner);
    ASSERT_TRUE(dialog.Create(kPickDialog));
    dialog.ShowWindow(SW_SHOW);
    dialog.BeginEditorCommand();
    EXPECT_FALSE(owner.IsWindowVisible());
    dialog.DestroyWindow();
    dialog.CompleteEditorCommand(TRUE);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_TRUE(owner.IsWindowVisible());
    owner.DestroyWindow();
}
} // namespace
} // namespace cAdUiBaseDialogTest
