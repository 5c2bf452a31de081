// The dialog base: the commit protocol around its numeric edits (Enter, Cancel), the modal state
// of the registered frames (nested runs, an exception), tooltips and help.

#include "VdUiDialogFixture.h"

#include "TestPicture.h"
#include "vdbsModalState.h"
#include "vdbsResources.h"

#include "ui/CFrameWnd.h"

#include <stdexcept>

namespace cVdUiDialogTest
{
using namespace vduitest;

// Counts its modal brackets.
class CountingFrame : public CFrameWnd
{
public:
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
    uitest::MessageBoxRecorder boxes;
    NumbersDialog dialog;
    dialog.m_setUp = [](NumbersDialog& d) { d.m_dbl.Set(2.5, L"Длина", 4, 0, 0, 0, 2); };
    bool open = false;
    bool okFocused = false;
    const INT_PTR result = uitest::runWithScript(
        [&] {
            retype(dialog, IDC_DBL, QStringLiteral("3.25"));
            uitest::pressKey(dialog.line(IDC_DBL), Qt::Key_Return);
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
        EXPECT_TRUE(dialog.m_events.empty());
    }
}

TEST_F(UiDialogFixture, NestedModalRunsPutTheFramesIntoModalStateOnce)
{
    CountingFrame frame;
    vdbsRegisterFrameWnd(&frame);
    BOOL disabledInside = TRUE;
    int beginsInside = -1;
    NumbersDialog outer;
    uitest::runWithScript(
        [&] {
            NumbersDialog inner;
            uitest::runWithScript(
                [&] {
                    disabledInside = frame.IsWindowEnabled() ? FALSE : TRUE;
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
        BOOL OnInitDialog() override { throw std::runtime_error("no data"); }
    };
    {
        ThrowingDialog throwing;
        EXPECT_THROW(throwing.DoModal(), std::runtime_error);
    }
    EXPECT_EQ(frame.ends, 2);
    EXPECT_TRUE(frame.IsWindowEnabled());
    NumbersDialog after;
    uitest::runWithScript([&] { QTest::mouseClick(after.button(IDCANCEL), Qt::LeftButton); },
                          [&] { return after.DoModal(); });
    EXPECT_EQ(frame.begins, 3);
    EXPECT_EQ(frame.ends, 3);
    vdbsUnregisterFrameWnd(&frame);
}

TEST_F(UiDialogFixture, TooltipsOfEditsAndTheHookLongTextsWhole)
{
    struct TipDialog : NumbersDialog
    {
        CString m_longTip;
        void OnToolTip(int id, CString& text) override
        {
            if (id == IDC_PLAIN)
                text = m_longTip;
        }
    };
    TipDialog dialog;
    for (int i = 0; i < 30; ++i)
        dialog.m_longTip += L"Длина ";
    dialog.m_setUp = [](NumbersDialog& d) { d.m_dbl.Set(2.5, L"", 4, 0, 0, 0, 2); };
    uitest::runWithScript(
        [&] {
            EXPECT_EQ(std::wstring(vdhost::requestToolTipText(&dialog, dialog.GetDlgItem(IDC_DBL))), L"2.50000000");
            EXPECT_EQ(std::wstring(vdhost::requestToolTipText(&dialog, dialog.GetDlgItem(IDOK))), L"");
            // 180 characters: given whole, not written past the 80 of the record's own buffer.
            EXPECT_EQ(vdhost::requestToolTipText(&dialog, dialog.GetDlgItem(IDC_PLAIN)), dialog.m_longTip);

            // A request that names the control by its handle.
            NMTTDISPINFOW info{};
            info.hdr.code = TTN_NEEDTEXTW;
            info.hdr.idFrom = reinterpret_cast<UINT_PTR>(dialog.GetDlgItem(IDC_DBL)->GetSafeHwnd());
            info.uFlags = TTF_IDISHWND;
            LRESULT result = 1;
            EXPECT_FALSE(dialog.OnToolTipNotify(0, &info.hdr, &result)); // others may still answer
            EXPECT_EQ(result, 0);
            EXPECT_EQ(std::wstring(info.lpszText), L"2.50000000");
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
        if (withTopic)
            dialog.SetHelpTheme(L"Vardino.chm::/new_relief0903.htm");
        BOOL helpEnabled = FALSE;
        bool stayedOpen = false;
        uitest::runWithScript(
            [&] {
                helpEnabled = dialog.GetDlgItem(IDHELP)->IsWindowEnabled();
                EXPECT_EQ(dialog.GetIcon(FALSE), vdbsGetVardinoIcon());
                // F1 is consumed: the dialog stays.
                uitest::pressKey(dialog.line(IDC_DBL), Qt::Key_F1);
                stayedOpen = dialog.widget()->isVisible();
                QTest::mouseClick(dialog.button(IDCANCEL), Qt::LeftButton);
            },
            [&] { return dialog.DoModal(); });
        EXPECT_EQ(helpEnabled, withTopic ? TRUE : FALSE);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(std::wstring(dialog.GetHelpTheme()), withTopic ? L"Vardino.chm::/new_relief0903.htm" : L"");
    }
}

TEST_F(UiDialogFixture, OnlyRegisteredNumericEditsAreFound)
{
    NumbersDialog dialog;
    uitest::runWithScript(
        [&] {
            EXPECT_EQ(dialog.GetNumericEditCtrl(IDC_DBL), &dialog.m_dbl);
            EXPECT_EQ(dialog.GetNumericEditCtrl(&dialog.m_int), &dialog.m_int);
            EXPECT_EQ(dialog.GetNumericEditCtrl(IDC_PLAIN), nullptr); // registered, not numeric
            EXPECT_EQ(dialog.GetNumericEditCtrl(IDOK), nullptr);
            EXPECT_EQ(dialog.GetNumericEditCtrl(static_cast<CWnd*>(nullptr)), nullptr);
            // Enter in the plain edit is the dialog's own: OK.
            dialog.GetDlgItem(IDC_PLAIN)->SetFocus();
            uitest::pressKey(dialog.line(IDC_PLAIN), Qt::Key_Return);
        },
        [&] { return dialog.DoModal(); });
    EXPECT_TRUE(dialog.m_events.empty() || dialog.m_events.front().rfind("before:1001", 0) == 0);
}
} // namespace cVdUiDialogTest
