// The dialog base: the commit protocol around its numeric edits (Enter, Cancel), the modal state
// of the registered frames (nested runs, an exception), tooltips and help.

#include "VdUiDialogFixture.h"

#include "TestPicture.h"
#include "vdbsModalState.h"
#include "vdbsResources.h"

#include "ed/EdInput.h"
#include "ed/EdInputQueue.h"
#include "ed/acedOutput.h"
#include "ui/CFrameWnd.h"
#include "ui/CMDIFrameWnd.h"
#include "ui/acedMainFrame.h"

#include <QPointer>
#include <QTimer>

#include <stdexcept>

namespace cVdUiDialogTest
{
using namespace vduitest;

// Counts its modal brackets.
class CountingFrame : public CFrameWnd
{
public:
    // Both overrides count first and then call the base class, which does the real disabling and
    // enabling; the tests can therefore check the counts and IsWindowEnabled() together.
    void BeginModalState() override
    {
        ++begins;
        CFrameWnd::BeginModalState();
    }
    void EndModalState() override
    {
        ++ends;
        CFrameWnd::EndModalState();
    }
    int begins = 0;
    int ends = 0;
};

TEST_F(UiDialogFixture, EnterCommitsBeforeValidateAfterAndKeepsTheDialog)
{
    // Created before the dialog runs, so a message box raised at any point of the run would leave
    // its text here.
    uitest::MessageBoxRecorder boxes;
    NumbersDialog dialog;
    dialog.m_setUp = [](NumbersDialog& d) { d.m_dbl.Set(2.5, L"Длина", 4, 0, 0, 0, 2); };
    // Both flags are taken while the dialog runs, because after DoModal returns its window can no
    // longer be asked.
    bool open = false;
    bool okFocused = false;
    const INT_PTR result = uitest::runWithScript(
        [&] {
            retype(dialog, IDC_DBL, QStringLiteral("3.25"));
            // In a registered numeric edit Enter commits the text instead of pressing the default
            // button: the dialog stays open and the focus moves to OK. The later click on OK is
            // what ends the run.
            uitest::pressKey(dialog.line(IDC_DBL), Qt::Key_Return);
            // The widget is tested for null first, since an Enter that closed the dialog could
            // have taken it away.
            open = dialog.widget() && dialog.widget()->isVisible();
            okFocused = CWnd::GetFocus() == dialog.GetDlgItem(IDOK);
            vdtest::savePicture(dialog.widget(), QStringLiteral("numbers-dialog-committed"));
            QTest::mouseClick(dialog.button(IDOK), Qt::LeftButton);
        },
        [&] { return dialog.DoModal(); });
    EXPECT_TRUE(open);
    EXPECT_TRUE(okFocused);
    EXPECT_EQ(result, IDOK);
    // The value seen by Before is the old one, by After the validated one.
    EXPECT_EQ(dialog.m_events, (std::vector<std::string>{"before:1001=2.500000", "after:1001=3.250000"}));
    EXPECT_DOUBLE_EQ(dialog.m_dbl.GetValue(), 3.25);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(UiDialogFixture, CancelWithAnInvalidTextClosesWithoutAMessage)
{
    // Both ways out are tried with the focus in an edit holding "abc", a text that is no number.
    // Leaving must not validate it, or the user could not cancel before correcting the entry.
    for (const bool byKey : {false, true})
    {
        SCOPED_TRACE(byKey ? "Escape" : "Cancel button");
        uitest::MessageBoxRecorder boxes;
        NumbersDialog dialog;
        const INT_PTR result = uitest::runWithScript(
            [&] {
                retype(dialog, IDC_DBL, QStringLiteral("abc"));
                if (byKey)
                    uitest::pressKey(dialog.line(IDC_DBL), Qt::Key_Escape);
                else
                    QTest::mouseClick(dialog.button(IDCANCEL), Qt::LeftButton);
            },
            [&] { return dialog.DoModal(); });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(boxes.texts.empty());
        // Neither the Before nor the After hook may run, since nothing was committed.
        EXPECT_TRUE(dialog.m_events.empty());
    }
}

TEST_F(UiDialogFixture, NestedModalRunsPutTheFramesIntoModalStateOnce)
{
    CountingFrame frame;
    // The registry gets the address of a local object, so the frame must be unregistered before
    // this function ends.
    vdbsRegisterFrameWnd(&frame);
    BOOL disabledInside = TRUE;
    // The counter cannot be -1, so this value remaining would show that the inner script did not
    // run.
    int beginsInside = -1;
    NumbersDialog outer;
    uitest::runWithScript(
        [&] {
            // Built and run inside the outer dialog's script, so its modal loop is nested in the
            // outer one.
            NumbersDialog inner;
            uitest::runWithScript(
                [&] {
                    disabledInside = frame.IsWindowEnabled() ? FALSE : TRUE;
                    // Still 1 with two dialogs running: only the outermost run brackets the
                    // frames, and the matching EndModalState comes when that run ends.
                    beginsInside = frame.begins;
                    QTest::mouseClick(inner.button(IDCANCEL), Qt::LeftButton);
                },
                [&] { return inner.DoModal(); });
            EXPECT_FALSE(frame.IsWindowEnabled()); // the outer dialog still runs
            QTest::mouseClick(outer.button(IDCANCEL), Qt::LeftButton);
        },
        [&] { return outer.DoModal(); });
    EXPECT_TRUE(disabledInside);
    EXPECT_EQ(beginsInside, 1);
    EXPECT_EQ(frame.begins, 1);
    EXPECT_EQ(frame.ends, 1);
    EXPECT_TRUE(frame.IsWindowEnabled());

    // A dialog that throws while it starts leaves the frames enabled, and the next dialog puts
    // them into modal state again.
    struct ThrowingDialog : NumbersDialog
    {
        // Thrown inside DoModal, after the frames have entered modal state but before the dialog
        // can take any input.
        BOOL OnInitDialog() override { throw std::runtime_error("no data"); }
    };
    {
        ThrowingDialog throwing;
        EXPECT_THROW(throwing.DoModal(), std::runtime_error);
    }
    // One end belongs to the nested pair and one to the run that threw, so the exception did not
    // skip the closing bracket.
    EXPECT_EQ(frame.ends, 2);
    EXPECT_TRUE(frame.IsWindowEnabled());
    NumbersDialog after;
    uitest::runWithScript([&] { QTest::mouseClick(after.button(IDCANCEL), Qt::LeftButton); },
                          [&] { return after.DoModal(); });
    // The three begins are the outer dialog, the throwing one and this one. Had the exception left
    // the nesting depth raised, this run would have counted as nested and the number would have
    // stayed at 2.
    EXPECT_EQ(frame.begins, 3);
    EXPECT_EQ(frame.ends, 3);
    // Must come before the frame goes out of scope, or the registry would keep a dangling pointer.
    vdbsUnregisterFrameWnd(&frame);
}

TEST_F(UiDialogFixture, TooltipsOfEditsAndTheHookLongTextsWhole)
{
    struct TipDialog : NumbersDialog
    {
        CString m_longTip;
        void OnToolTip(int id, CString& text) override
        {
            // Only the plain edit gets a text; for other controls the string is left as it was
            // passed in, which is why OK answers with an empty tip.
            if (id == IDC_PLAIN)
                text = m_longTip;
        }
    };
    TipDialog dialog;
    // Six characters, thirty times.
    for (int i = 0; i < 30; ++i)
        dialog.m_longTip += L"Длина ";
    dialog.m_setUp = [](NumbersDialog& d) { d.m_dbl.Set(2.5, L"", 4, 0, 0, 0, 2); };
    uitest::runWithScript(
        [&] {
            // The numeric edit needs no help from the hook: its tip is its value with eight
            // decimals.
            EXPECT_EQ(std::wstring(vdhost::requestToolTipText(&dialog, dialog.GetDlgItem(IDC_DBL))), L"2.50000000");
            EXPECT_EQ(std::wstring(vdhost::requestToolTipText(&dialog, dialog.GetDlgItem(IDOK))), L"");
            // 180 characters: given whole, not written past the 80 of the record's own buffer.
            EXPECT_EQ(vdhost::requestToolTipText(&dialog, dialog.GetDlgItem(IDC_PLAIN)), dialog.m_longTip);

            // A request that names the control by its handle.
            NMTTDISPINFOW info{};
            info.hdr.code = TTN_NEEDTEXTW;
            // With TTF_IDISHWND set, idFrom carries a window handle instead of a control id, and
            // the handler must translate it before looking for the edit.
            info.hdr.idFrom = reinterpret_cast<UINT_PTR>(dialog.GetDlgItem(IDC_DBL)->GetSafeHwnd());
            info.uFlags = TTF_IDISHWND;
            // Starts at 1 so that the handler's writing of 0 can be seen.
            LRESULT result = 1;
            EXPECT_FALSE(dialog.OnToolTipNotify(0, &info.hdr, &result)); // others may still answer
            EXPECT_EQ(result, 0);
            EXPECT_EQ(std::wstring(info.lpszText), L"2.50000000");
            // A short text is placed in the record's own buffer and lpszText points at it.
            EXPECT_EQ(info.lpszText, info.szText);
            // Registered edits keep no tooltips of their own.
            EXPECT_FALSE(dialog.m_dbl.AreToolTipsEnabled());
            EXPECT_TRUE(dialog.AreToolTipsEnabled());
            QTest::mouseClick(dialog.button(IDCANCEL), Qt::LeftButton);
        },
        [&] { return dialog.DoModal(); });
}

TEST_F(UiDialogFixture, HelpButtonFollowsTheTopicAndTheIconIsTheProducts)
{
    for (const bool withTopic : {false, true})
    {
        SCOPED_TRACE(withTopic ? "topic" : "no topic");
        NumbersDialog dialog;
        // The topic is set before DoModal, so it is already known when the state of the Help
        // button is read during the run.
        if (withTopic)
            dialog.SetHelpTheme(L"Vardino.chm::/new_relief0903.htm");
        BOOL helpEnabled = FALSE;
        bool stayedOpen = false;
        uitest::runWithScript(
            [&] {
                helpEnabled = dialog.GetDlgItem(IDHELP)->IsWindowEnabled();
                // FALSE asks for the small icon.
                EXPECT_EQ(dialog.GetIcon(FALSE), vdbsGetVardinoIcon());
                // F1 is consumed: the dialog stays.
                uitest::pressKey(dialog.line(IDC_DBL), Qt::Key_F1);
                stayedOpen = dialog.widget()->isVisible();
                QTest::mouseClick(dialog.button(IDCANCEL), Qt::LeftButton);
            },
            [&] { return dialog.DoModal(); });
        EXPECT_EQ(helpEnabled, withTopic ? TRUE : FALSE);
        EXPECT_TRUE(stayedOpen);
        // Without a topic the getter still returns a usable, empty string; a null pointer could
        // not be turned into a std::wstring.
        EXPECT_EQ(std::wstring(dialog.GetHelpTheme()), withTopic ? L"Vardino.chm::/new_relief0903.htm" : L"");
    }
}

TEST_F(UiDialogFixture, OnlyRegisteredNumericEditsAreFound)
{
    NumbersDialog dialog;
    uitest::runWithScript(
        [&] {
            // The lookup takes either a control id or a window pointer, and answers null for
            // whatever is not a registered numeric edit, including a null pointer.
            EXPECT_EQ(dialog.GetNumericEditCtrl(IDC_DBL), &dialog.m_dbl);
            EXPECT_EQ(dialog.GetNumericEditCtrl(&dialog.m_int), &dialog.m_int);
            EXPECT_EQ(dialog.GetNumericEditCtrl(IDC_PLAIN), nullptr); // registered, not numeric
            EXPECT_EQ(dialog.GetNumericEditCtrl(IDOK), nullptr);
            EXPECT_EQ(dialog.GetNumericEditCtrl(static_cast<CWnd*>(nullptr)), nullptr);
            // Enter in the plain edit is the dialog's own: OK.
            dialog.GetDlgItem(IDC_PLAIN)->SetFocus();
            // No button is clicked in this script: the run ends only because Enter reaches the
            // dialog as OK.
            uitest::pressKey(dialog.line(IDC_PLAIN), Qt::Key_Return);
        },
        [&] { return dialog.DoModal(); });
    // Moving the focus out of the numeric edit may or may not commit it, so both outcomes are
    // accepted. Searching with rfind from position 0 can match only at the start, which makes it a
    // prefix test.
    EXPECT_TRUE(dialog.m_events.empty() || dialog.m_events.front().rfind("before:1001", 0) == 0);
}

enum : int
{
    kPointDialog = 7302,
    IDC_PICK_POINT = 1011,
};

// A dialog whose Pick button steps aside for a point picked in the drawing.
class PointDialog : public CVdUiDialog
{
public:
    PointDialog() : CVdUiDialog(kPointDialog) {}

    // Holds what acedGetPoint returned; the initial 0 differs from RTNORM, so a pick that did not
    // happen is noticed.
    int m_status = 0;
    double m_x = 0.0;
    double m_y = 0.0;
    // Gets two entries per pick: the state during the pick and the state after it.
    std::vector<std::string> m_seen;

    QPushButton* button(int id) const { return qobject_cast<QPushButton*>(GetDlgItem(id)->widget()); }

protected:
    void OnPick()
    {
        // Must precede the point request: it hides the dialog and enables the main frame, which
        // the modal run had disabled, so that the drawing can take input.
        StartAcadCommand();
        m_seen.push_back(std::string(IsWindowVisible() ? "shown" : "hidden") +
                         (acedGetAcadFrame()->IsWindowEnabled() ? " frame on" : " frame off"));
        ads_point point = {0.0, 0.0, 0.0};
        m_status = acedGetPoint(nullptr, L"\nТочка: ", point);
        m_x = point[0];
        m_y = point[1];
        // Reached whatever status the pick returned, so a cancelled point brings the dialog back
        // as well. It shows the dialog and disables the frame again for the rest of the modal run.
        FinishAcadCommand();
        m_seen.push_back(std::string(IsWindowVisible() ? "shown" : "hidden") +
                         (acedGetAcadFrame()->IsWindowEnabled() ? " frame on" : " frame off"));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PointDialog, CVdUiDialog)
    ON_BN_CLICKED(IDC_PICK_POINT, &PointDialog::OnPick)
END_MESSAGE_MAP()

TEST_F(UiDialogFixture, APickInTheDrawingHidesTheDialogWhichThenClosesWithItsResult)
{
    // The template has to be registered under the id that PointDialog passes to its base class
    // before DoModal can build the window from it.
    vdhost::UiDialogTemplate layout{static_cast<UINT>(kPointDialog), L"Точка", WS_POPUP | WS_CAPTION, 150, 50, {}};
    layout.items = {
        {IDC_PICK_POINT, L"Button", L"Указать <", BS_PUSHBUTTON | WS_TABSTOP, 7, 7, 60, 14},
        {IDOK, L"Button", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 20, 30, 50, 14},
        {IDCANCEL, L"Button", L"Отмена", BS_PUSHBUTTON | WS_TABSTOP, 80, 30, 50, 14},
    };
    vdhost::registerDialogTemplate(vdhost::currentUiResourceModule(), layout);
    // The main frame is a registered frame: the dialog's modal run disables it, the pick lets
    // the user work in it.
    vdbsRegisterFrameWnd(acedGetAcadFrame());
    // The queue is shared by the whole process, so leftovers are cleared first. The point is
    // pushed in advance because acedGetPoint will take it from here, with no user to click.
    auto& input = vdhost::EdInputQueue::instance();
    input.clear();
    input.pushPoint(12.5, -3.0);
    // Emptied so that the text checked at the end comes from this run alone.
    vdhost::clearCommandLine();

    PointDialog dialog;
    bool backInTheRun = false;
    const INT_PTR result = uitest::runWithScript(
        [&] {
            QTest::mouseClick(dialog.button(IDC_PICK_POINT), Qt::LeftButton);
            // A QPointer becomes null when its widget is deleted, so the timer below can tell
            // whether the dialog is still there.
            QPointer<QWidget> alive = dialog.widget();
            // The zero timer fires from an event loop, after the click's handling has returned.
            // Checking and pressing OK there shows that the dialog's modal loop goes on after the
            // pick.
            QTimer::singleShot(0, [&, alive] {
                if (!alive)
                    return;
                backInTheRun = dialog.IsWindowVisible() != FALSE;
                vdtest::savePicture(alive, QStringLiteral("dialog-after-pick"));
                QTest::mouseClick(dialog.button(IDOK), Qt::LeftButton);
            });
        },
        [&] { return dialog.DoModal(); });
    // Done before the checks, because a failed ASSERT below would leave the test and skip it.
    vdbsUnregisterFrameWnd(acedGetAcadFrame());

    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(backInTheRun);
    EXPECT_EQ(dialog.m_status, RTNORM);
    EXPECT_DOUBLE_EQ(dialog.m_x, 12.5);
    EXPECT_DOUBLE_EQ(dialog.m_y, -3.0);
    // During the pick the dialog is hidden and the frame enabled; afterwards both are reversed,
    // because the dialog is still modal.
    EXPECT_EQ(dialog.m_seen, (std::vector<std::string>{"hidden frame on", "shown frame off"}));
    EXPECT_TRUE(acedGetAcadFrame()->IsWindowEnabled());
    // A fresh prompt follows the pick.
    const std::wstring& line = vdhost::commandLineText();
    const std::wstring prompt = L"Команда: ";
    // Guards the subtraction below: with a shorter line the unsigned difference would wrap round
    // and substr would throw.
    ASSERT_GE(line.size(), prompt.size());
    EXPECT_EQ(line.substr(line.size() - prompt.size()), prompt);
    EXPECT_NE(line.find(L"Точка: "), std::wstring::npos);
}
} // namespace cVdUiDialogTest
