// The tabbed dialog of the base module: its pages switch under the tabs, commit their numeric
// edits when the focus leaves them or the user picks another tab (an edit that refuses keeps
// its page), and commit nothing once the dialog is cancelled; tips of long texts come whole.

#include "UiTestSupport.h"

#include "CVdUiBitmapButton.h"
#include "CVdUiNumericDblEdit.h"
#include "CVdUiTabChildDialog.h"
#include "CVdUiTabMainDialog.h"
#include "TestPicture.h"

#include "ed/AcApDocManager.h"
#include "ed/EdInput.h"
#include "ed/EdInputQueue.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/CAdUiTab.h"
#include "ui/CEdit.h"
#include "ui/VdUiResources.h"
#include "win/WinHost.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cVdUiTabMainDialogTest
{
enum : int
{
    kTabDialog = 7331,
    kLengthPage = 7332,
    kWidthPage = 7333,
    IDC_TABS = 1200,
    IDC_LENGTH = 1211,
    IDC_NOTE = 1212,
    IDC_PICK = 1213,
    IDC_WIDTH = 1221,
};

// Describes the dialogs in memory instead of in a resource script. The current resource module is
// asked for at the time of the call, so this runs after the module is loaded and before a dialog
// is created. The two pages are WS_CHILD templates, as they are placed inside the main dialog.
void registerTemplates()
{
    const HINSTANCE module = vdhost::currentUiResourceModule();
    vdhost::UiDialogTemplate main{static_cast<UINT>(kTabDialog), L"Параметры ограждения", WS_POPUP | WS_CAPTION, 220, 130, {}};
    main.items = {
        {IDC_TABS, L"SysTabControl32", L"", WS_TABSTOP, 7, 7, 206, 95},
        {IDOK, L"Button", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 50, 110, 50, 14},
        {IDCANCEL, L"Button", L"Отмена", BS_PUSHBUTTON | WS_TABSTOP, 105, 110, 50, 14},
        {IDHELP, L"Button", L"Справка", BS_PUSHBUTTON | WS_TABSTOP, 160, 110, 50, 14},
    };
    vdhost::registerDialogTemplate(module, main);
    vdhost::UiDialogTemplate length{static_cast<UINT>(kLengthPage), L"Длина", WS_CHILD, 200, 70, {}};
    length.items = {
        {IDC_STATIC, L"Static", L"Длина:", SS_LEFT, 7, 9, 50, 8},
        {IDC_LENGTH, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 60, 7, 80, 14},
        {IDC_NOTE, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 60, 25, 80, 14},
        {IDC_PICK, L"Button", L"Указать", BS_PUSHBUTTON | WS_TABSTOP, 60, 43, 50, 14},
    };
    vdhost::registerDialogTemplate(module, length);
    vdhost::UiDialogTemplate width{static_cast<UINT>(kWidthPage), L"Ширина", WS_CHILD, 200, 70, {}};
    width.items = {
        {IDC_STATIC, L"Static", L"Ширина:", SS_LEFT, 7, 9, 50, 8},
        {IDC_WIDTH, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 60, 7, 80, 14},
    };
    vdhost::registerDialogTemplate(module, width);
}

// A page with one double edit that records each accepted value.
class Page : public CVdUiTabChildDialog
{
public:
    // The id and the value are only stored here. The edit has no window until OnInitDialog, where
    // both are used.
    Page(int editId, double value) : m_editId(editId), m_value(value) {}

    CVdUiNumericDblEdit m_edit;
    std::vector<std::string> m_events;

    // The page calls this for a value it has accepted, so a refused or cancelled input leaves no
    // entry. std::to_string writes six decimals, which is why the tests expect "3.250000".
    void AfterChangeValue(CVdUiNumericEdit* edit) override
    {
        if (edit == &m_edit)
            m_events.push_back(std::to_string(m_edit.GetValue()));
    }
    QLineEdit* line() const { return qobject_cast<QLineEdit*>(m_edit.widget()); }
    using CVdUiTabChildDialog::OnToolTipNotify;

protected:
    // The edit is bound to its control first and then given its value and its range of 0.5 to 100.
    // AddEditControl makes it known to the page, which commits it when the focus leaves.
    BOOL OnInitDialog() override
    {
        CVdUiTabChildDialog::OnInitDialog();
        m_edit.SubclassDlgItem(static_cast<UINT>(m_editId), this);
        m_edit.Set(m_value, L"", 4, 0.5, 100.0, 0, 2);
        AddEditControl(&m_edit);
        return TRUE;
    }

private:
    int m_editId;
    double m_value;
};

// The first page also carries an owner-drawn button with a caption longer than a tip record's
// own buffer.
class LengthPage : public Page
{
public:
    LengthPage() : Page(IDC_LENGTH, 2.5) {}
    CVdUiBitmapButton m_pick;

protected:
    // The base page is set up first, so the edit is in place before the button is bound to its own
    // control.
    BOOL OnInitDialog() override
    {
        Page::OnInitDialog();
        m_pick.SubclassDlgItem(IDC_PICK, this);
        return TRUE;
    }
};

class TabDialog : public CVdUiTabMainDialog
{
public:
    TabDialog() : CVdUiTabMainDialog(kTabDialog) {}

    CAdUiTab m_tab;
    LengthPage m_length;
    Page m_width{IDC_WIDTH, 1.5};

    QTabBar* bar() const { return qobject_cast<QTabBar*>(m_tab.widget()); }
    QPushButton* button(int id) const { return qobject_cast<QPushButton*>(GetDlgItem(id)->widget()); }
    // Clicks the real tab bar, so that a test takes the same way as a user, including the page's
    // chance to refuse the change.
    void clickTab(int index) { QTest::mouseClick(bar(), Qt::LeftButton, {}, bar()->tabRect(index).center()); }

protected:
    // The tab control has to be bound before it is handed over, and handed over before pages are
    // added to it. The indices 0 and 1 are those GetActiveTab returns in the tests.
    BOOL OnInitDialog() override
    {
        CVdUiTabMainDialog::OnInitDialog();
        m_tab.SubclassDlgItem(IDC_TABS, this);
        SetAcadTabPointer(&m_tab);
        AddTab(0, L"Длина", kLengthPage, &m_length);
        AddTab(1, L"Ширина", kWidthPage, &m_width);
        return TRUE;
    }
};

// Gives the edit the focus and replaces its text with key presses. The focus matters, because the
// commit under test happens when it leaves again, and typed keys reach the control as a user's
// input does.
void retype(CWnd& edit, QLineEdit* line, const QString& text)
{
    edit.SetFocus();
    line->selectAll();
    uitest::pressKey(line, Qt::Key_Delete);
    uitest::typeText(line, text);
}

class CVdUiTabMainDialogTest : public ::testing::Test
{
protected:
    // Each test starts with a single new document, since the picks need one to run in. The
    // templates follow the module load, because they are registered for the module current at that
    // moment.
    void SetUp() override
    {
        uitest::startUi();
        acDocManager->closeAll();
        acDocManager->createDocument();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
        registerTemplates();
    }
    void TearDown() override
    {
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
};

TEST_F(CVdUiTabMainDialogTest, ChangingTabsCommitsTheEditAndAnInvalidValueKeepsThePage)
{
    uitest::MessageBoxRecorder boxes;
    TabDialog dialog;
    // The script runs while the dialog is open and stores what it sees here; most checks follow
    // after DoModal returns. The starting values are ones that fail those checks, so a script that
    // stops early cannot pass unnoticed.
    int activeAfterValid = -1;
    bool widthShown = false;
    bool lengthHidden = false;
    int activeAfterInvalid = -1;
    int barAfterInvalid = -1;
    bool invalidKeptFocus = false;
    size_t boxesAfterInvalid = 0;
    // The second function opens the modal dialog, and the first is run while its message loop is
    // active. It therefore has to close the dialog itself, here with OK.
    const INT_PTR result = uitest::runWithScript(
        [&] {
            EXPECT_EQ(dialog.m_tab.GetActiveTab(), 0);
            EXPECT_TRUE(dialog.m_length.IsWindowVisible());
            EXPECT_FALSE(dialog.m_width.IsWindowVisible());
            EXPECT_EQ(dialog.m_length.GetMainDialog(), &dialog);
            // 3.25 is within the range, so the click on the other tab commits it and the page
            // changes.
            retype(dialog.m_length.m_edit, dialog.m_length.line(), QStringLiteral("3.25"));
            dialog.clickTab(1);
            activeAfterValid = dialog.m_tab.GetActiveTab();
            widthShown = dialog.m_width.IsWindowVisible() != FALSE;
            lengthHidden = dialog.m_length.IsWindowVisible() == FALSE;
            vdtest::savePicture(dialog.widget(), QStringLiteral("tab-dialog-second-page"));

            // 200 is outside 0.5..100: the edit refuses, keeps the focus and its page.
            retype(dialog.m_width.m_edit, dialog.m_width.line(), QStringLiteral("200"));
            dialog.clickTab(0);
            activeAfterInvalid = dialog.m_tab.GetActiveTab();
            // The bar is checked apart from the active tab: the click lands on the bar itself, so
            // a refused change must leave both on the second page.
            barAfterInvalid = dialog.bar()->currentIndex();
            invalidKeptFocus = CWnd::GetFocus() == &dialog.m_width.m_edit;
            boxesAfterInvalid = boxes.texts.size();

            // A valid value releases the page again, so the dialog can go back to the first tab
            // and be closed with OK.
            retype(dialog.m_width.m_edit, dialog.m_width.line(), QStringLiteral("4"));
            dialog.clickTab(0);
            QTest::mouseClick(dialog.button(IDOK), Qt::LeftButton);
        },
        [&] { return dialog.DoModal(); });
    EXPECT_EQ(activeAfterValid, 1);
    EXPECT_TRUE(widthShown);
    EXPECT_TRUE(lengthHidden);
    EXPECT_EQ(activeAfterInvalid, 1);
    EXPECT_EQ(barAfterInvalid, 1);
    EXPECT_TRUE(invalidKeptFocus);
    // The invalid value touches both the focus and the tab change, yet the user sees one message
    // and not two.
    EXPECT_EQ(boxesAfterInvalid, 1u);
    EXPECT_EQ(result, IDOK);
    // One entry: going back to this page and pressing OK do not report the unchanged value again.
    EXPECT_EQ(dialog.m_length.m_events, (std::vector<std::string>{"3.250000"}));
    EXPECT_EQ(dialog.m_width.m_events, (std::vector<std::string>{"4.000000"}));
    EXPECT_DOUBLE_EQ(dialog.m_length.m_edit.GetValue(), 3.25);
    EXPECT_DOUBLE_EQ(dialog.m_width.m_edit.GetValue(), 4.0);
}

TEST_F(CVdUiTabMainDialogTest, FocusLeavingAnEditCommitsButCancelCommitsNothing)
{
    uitest::MessageBoxRecorder boxes;
    {
        // Focus to another control of the page commits; moving on to Cancel does not.
        TabDialog dialog;
        const INT_PTR result = uitest::runWithScript(
            [&] {
                retype(dialog.m_length.m_edit, dialog.m_length.line(), QStringLiteral("5"));
                // The note field is on the same page, so this focus change commits the 5 at once,
                // without a tab change or OK.
                dialog.m_length.GetDlgItem(IDC_NOTE)->SetFocus();
                retype(dialog.m_length.m_edit, dialog.m_length.line(), QStringLiteral("abc"));
                // The edit now holds "abc". A commit here would raise a message box before the
                // user could cancel, so moving to Cancel has to leave the text unread.
                dialog.GetDlgItem(IDCANCEL)->SetFocus();
                QTest::mouseClick(dialog.button(IDCANCEL), Qt::LeftButton);
            },
            [&] { return dialog.DoModal(); });
        EXPECT_EQ(result, IDCANCEL);
        // The 5 stays recorded, as it was accepted before the cancel, and "abc" adds nothing.
        EXPECT_EQ(dialog.m_length.m_events, (std::vector<std::string>{"5.000000"}));
    }
    // The two ways out differ: the mouse takes the focus from the edit to the button, while Escape
    // is pressed with the focus still in the edit. Neither may commit. Each pass has its own
    // dialog, so its list of events starts empty.
    for (const bool byKey : {false, true})
    {
        SCOPED_TRACE(byKey ? "Escape" : "Cancel button");
        TabDialog dialog;
        const INT_PTR result = uitest::runWithScript(
            [&] {
                retype(dialog.m_length.m_edit, dialog.m_length.line(), QStringLiteral("abc"));
                if (byKey)
                    uitest::pressKey(dialog.m_length.line(), Qt::Key_Escape);
                else
                    QTest::mouseClick(dialog.button(IDCANCEL), Qt::LeftButton);
            },
            [&] { return dialog.DoModal(); });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(dialog.m_length.m_events.empty());
    }
    // The recorder spans all three dialogs above, so none of the "abc" inputs may have raised a
    // message.
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(CVdUiTabMainDialogTest, PagesGiveTipsWholeAndTheirControlSizes)
{
    TabDialog dialog;
    CString longCaption;
    // The word and its space are 6 characters, and 30 of them make 180.
    for (int i = 0; i < 30; ++i)
        longCaption += L"Точка ";
    uitest::runWithScript(
        [&] {
            Page& page = dialog.m_length;
            EXPECT_EQ(std::wstring(vdhost::requestToolTipText(&page, &page.m_edit)), L"2.50000000");
            // 180 characters: given whole, never written past the record's 80.
            dialog.m_length.m_pick.SetWindowText(longCaption);
            EXPECT_EQ(vdhost::requestToolTipText(&page, &dialog.m_length.m_pick), longCaption);
            // An empty edit that was not added to the page gives an empty tip and no failure.
            EXPECT_EQ(std::wstring(vdhost::requestToolTipText(&page, page.GetDlgItem(IDC_NOTE))), L"");
            EXPECT_FALSE(page.m_edit.AreToolTipsEnabled());
            // A request that names the control by its handle.
            NMTTDISPINFOW info{};
            info.hdr.code = TTN_NEEDTEXTW;
            // With TTF_IDISHWND the id field carries a window handle and not a control id, so the
            // handler has to look at the flag before it looks for the control.
            info.hdr.idFrom = reinterpret_cast<UINT_PTR>(page.m_edit.GetSafeHwnd());
            info.uFlags = TTF_IDISHWND;
            // Starts at 1 to show that the handler sets it to 0 itself. The handler returns FALSE
            // and still fills in the text.
            LRESULT answer = 1;
            EXPECT_FALSE(page.OnToolTipNotify(0, &info.hdr, &answer));
            EXPECT_EQ(answer, 0);
            EXPECT_EQ(std::wstring(info.lpszText), L"2.50000000");

            // The edit is 80 x 14 dialog units at (60, 7).
            EXPECT_EQ(page.GetControlSizeX(IDC_LENGTH),
                      static_cast<DWORD>(vdhost::dialogUnitsToPixelsX(140) - vdhost::dialogUnitsToPixelsX(60)));
            EXPECT_EQ(page.GetControlSizeY(IDC_LENGTH),
                      static_cast<DWORD>(vdhost::dialogUnitsToPixelsY(21) - vdhost::dialogUnitsToPixelsY(7)));
            // No control has this id, and the size is then 0.
            EXPECT_EQ(page.GetControlSizeX(4711), 0u);

            // After SetExitCancel a focus change commits nothing.
            page.SetExitCancel();
            retype(page.m_edit, page.line(), QStringLiteral("9"));
            page.GetDlgItem(IDC_NOTE)->SetFocus();
            QTest::mouseClick(dialog.button(IDCANCEL), Qt::LeftButton);
        },
        [&] { return dialog.DoModal(); });
    EXPECT_TRUE(dialog.m_length.m_events.empty());
}

TEST_F(CVdUiTabMainDialogTest, APickFromAPageOrTheMainDialogStepsAsideAndComesBack)
{
    auto& input = vdhost::EdInputQueue::instance();
    // Drops what an earlier test may have left, then queues one point for each of the two picks,
    // taken in this order.
    input.clear();
    input.pushPoint(1.0, 2.0);
    input.pushPoint(3.0, 4.0);
    TabDialog dialog;
    std::vector<std::string> seen;
    std::vector<double> xs;
    // Notes the dialog and its page together, since the page must disappear and return along with
    // the dialog around it.
    const auto state = [&] {
        seen.push_back(std::string(dialog.IsWindowVisible() ? "dialog shown" : "dialog hidden") +
                       (dialog.m_length.IsWindowVisible() ? " page shown" : " page hidden"));
    };
    // Keeps the x of a point only if the pick succeeds, so a pick that got no input shows up as a
    // missing value.
    const auto pick = [&] {
        ads_point point = {0.0, 0.0, 0.0};
        if (acedGetPoint(nullptr, L"\nТочка: ", point) == RTNORM)
            xs.push_back(point[0]);
    };
    const INT_PTR result = uitest::runWithScript(
        [&] {
            // Started from the page, the command has to hide the whole dialog and not just the
            // page, or the dialog would cover the drawing during the pick. The second round starts
            // from the dialog itself and has to look the same.
            dialog.m_length.StartAcadCommand();
            state();
            pick();
            dialog.m_length.FinishAcadCommand();
            state();
            dialog.StartAcadCommand();
            state();
            pick();
            dialog.FinishAcadCommand();
            state();
            // The pointer becomes null when the widget is deleted, so the delayed function below
            // can tell that the dialog is gone and return.
            QPointer<QWidget> alive = dialog.widget();
            // Runs on a later turn of the message loop. The fifth state thus shows that the dialog
            // is still there once pending events are handled, and the click on OK proves that it
            // works again after the picks.
            QTimer::singleShot(0, [&, alive] {
                if (!alive)
                    return;
                state();
                vdtest::savePicture(alive, QStringLiteral("tab-dialog-after-pick"));
                QTest::mouseClick(dialog.button(IDOK), Qt::LeftButton);
            });
        },
        [&] { return dialog.DoModal(); });
    EXPECT_EQ(result, IDOK);
    // The x values of both queued points in their order, so each pick took exactly one.
    EXPECT_EQ(xs, (std::vector<double>{1.0, 3.0}));
    EXPECT_EQ(seen, (std::vector<std::string>{"dialog hidden page hidden", "dialog shown page shown",
                                              "dialog hidden page hidden", "dialog shown page shown",
                                              "dialog shown page shown"}));
}
} // namespace cVdUiTabMainDialogTest
