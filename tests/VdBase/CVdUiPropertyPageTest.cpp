// The property page base in a sheet: its numeric edits commit when the focus leaves them and on
// Enter (the edit's check, then After when it accepts); an edit that refuses keeps the focus and
// the page shown with one message; Cancel commits nothing; tips come whole.

#include "VdUiDialogFixture.h"

#include "CVdUiBitmapButton.h"
#include "CVdUiPropertyPage.h"
#include "TestPicture.h"

#include "ed/EdInput.h"
#include "ed/EdInputQueue.h"
#include "ui/CMDIFrameWnd.h"
#include "ui/CPropertySheet.h"
#include "ui/acedMainFrame.h"
#include "ui/CTabCtrl.h"

#include <QPointer>
#include <QTabBar>
#include <QTimer>

namespace cVdUiPropertyPageTest
{
using namespace vduitest;

// The events recorded by StepPage spell the edit's id in decimal, so a new value for IDC_STEP also
// needs new "1401=" strings in the tests.
enum : int
{
    kStepPage = 7361,
    kNotePage = 7362,
    IDC_STEP = 1401,
    IDC_NOTE = 1402,
    IDC_PICK = 1403,
};

// SetUp calls this before each test, so both templates are in place before any sheet is run, and
// the same two ids are registered again every time.
void registerPages()
{
    const HINSTANCE module = vdhost::currentUiResourceModule();
    vdhost::UiDialogTemplate step{static_cast<UINT>(kStepPage), L"Шаг", WS_CHILD, 200, 70, {}};
    step.items = {
        {IDC_STATIC, L"Static", L"Шаг:", SS_LEFT, 7, 9, 50, 8},
        {IDC_STEP, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 60, 7, 80, 14},
        {IDC_NOTE, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 60, 25, 80, 14},
        {IDC_PICK, L"Button", L"", BS_PUSHBUTTON | WS_TABSTOP, 60, 43, 50, 14},
    };
    vdhost::registerDialogTemplate(module, step);
    vdhost::UiDialogTemplate note{static_cast<UINT>(kNotePage), L"Примечание", WS_CHILD, 200, 70, {}};
    note.items = {{IDC_STATIC, L"Static", L"Примечание к ограждению", SS_LEFT, 7, 9, 150, 8}};
    vdhost::registerDialogTemplate(module, note);
}

// A page with one double edit (1..10) whose accepted values are recorded, a plain edit and an
// owner-drawn button with a long caption.
class StepPage : public CVdUiPropertyPage
{
public:
    // The constructor only names the template; the controls are bound in OnInitDialog, so line()
    // and the tips are of use only while the sheet runs.
    StepPage() : CVdUiPropertyPage(kStepPage) {}

    CVdUiNumericDblEdit m_step;
    CVdUiBitmapButton m_pick;
    // Must be filled before DoModal, because OnInitDialog copies it to the button once and later
    // changes would not reach it.
    CString m_pickCaption;
    // One "id=value" entry for each accepted commit, in order. std::to_string writes six decimals,
    // so 3.25 from the step edit becomes "1401=3.250000".
    std::vector<std::string> m_events;

    // The id comes from the edit passed in, the value from m_step. The two belong together only as
    // long as m_step is the page's one numeric edit.
    void AfterChangeValue(CVdUiNumericEdit* edit) override
    {
        m_events.push_back(std::to_string(edit->GetDlgCtrlID()) + "=" + std::to_string(m_step.GetValue()));
    }
    QLineEdit* line() const { return qobject_cast<QLineEdit*>(m_step.widget()); }
    using CVdUiPropertyPage::GetNumericEditCtrl;
    using CVdUiPropertyPage::OnToolTipNotify;

protected:
    // The base call comes first, and each control is subclassed before it is given its value or
    // caption. The label passed to Set is the one quoted in the refusal messages, and 1 and 10 are
    // the inclusive limits they name.
    BOOL OnInitDialog() override
    {
        CVdUiPropertyPage::OnInitDialog();
        m_step.SubclassDlgItem(IDC_STEP, this);
        m_step.Set(2.5, L"Шаг", 4, 1, 10, 0, 2);
        m_pick.SubclassDlgItem(IDC_PICK, this);
        m_pick.SetWindowText(m_pickCaption);
        AddEditControl(&m_step);
        // The plain edit is handed over in the same way as the numeric one, yet GetNumericEditCtrl
        // must give null for it and its tip must be empty.
        AddEditControl(GetDlgItem(IDC_NOTE));
        return TRUE;
    }
};

class NotePage : public CVdUiPropertyPage
{
public:
    NotePage() : CVdUiPropertyPage(kNotePage) {}
};

class Sheet : public CPropertySheet
{
public:
    // The order of the calls fixes the indexes: 0 is the step page, 1 the note page. The pages are
    // members of the sheet, so their recorded events can still be read after DoModal returns.
    Sheet() : CPropertySheet(L"Параметры ограждения")
    {
        AddPage(&m_step);
        AddPage(&m_note);
    }
    StepPage m_step;
    NotePage m_note;

    QTabBar* bar() const { return qobject_cast<QTabBar*>(GetDlgItem(AFX_IDC_TAB_CONTROL)->widget()); }
    QPushButton* button(int id) const { return qobject_cast<QPushButton*>(GetDlgItem(id)->widget()); }
    // A mouse click on the middle of the tab takes a user's route, so the edit and its page get
    // the chance to refuse the change.
    void clickTab(int index) { QTest::mouseClick(bar(), Qt::LeftButton, {}, bar()->tabRect(index).center()); }
};

// The focus is set first because the commit hangs on the edit losing it later. The old text is
// selected and deleted, then the new one is typed key by key; nothing is committed here by itself.
void retype(StepPage& page, const QString& text)
{
    page.m_step.SetFocus();
    page.line()->selectAll();
    uitest::pressKey(page.line(), Qt::Key_Delete);
    uitest::typeText(page.line(), text);
}

class CVdUiPropertyPageTest : public UiDialogFixture
{
protected:
    void SetUp() override
    {
        UiDialogFixture::SetUp();
        registerPages();
    }
};

TEST_F(CVdUiPropertyPageTest, LeavingTheEditCommitsAndARefusedValueKeepsThePage)
{
    struct Case
    {
        const char* typed;
        std::vector<std::string> events;
        const wchar_t* message; // null: accepted
    };
    // One value inside 1..10, one that is no number and one above the upper limit. The two
    // refusals differ in their message, and neither may record an event.
    const Case cases[] = {
        {"3.25", {"1401=3.250000"}, nullptr},
        {"abc", {}, L"Значение для \"Шаг\" имеет неправильный формат."},
        {"12", {}, L"Значение для \"Шаг\" должно быть в диапазоне\nот 1 до 10."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // A new recorder and sheet for each case keep messages and events of one case out of the
        // next.
        uitest::MessageBoxRecorder boxes;
        Sheet sheet;
        int active = -1;
        bool focusKept = false;
        std::vector<std::wstring> messages;
        // Copied right after the tab click, so that what the click caused is kept apart from
        // anything Cancel might add.
        std::vector<std::string> eventsAtTab;
        const INT_PTR result = uitest::runWithScript(
            [&] {
                retype(sheet.m_step, QString::fromUtf8(c.typed));
                sheet.clickTab(1);
                active = sheet.GetActiveIndex();
                focusKept = CWnd::GetFocus() == &sheet.m_step.m_step;
                messages = boxes.texts;
                eventsAtTab = sheet.m_step.m_events;
                if (c.message)
                    vdtest::savePicture(sheet.widget(), QStringLiteral("property-page-refused"));
                // The script has to close the sheet itself, since DoModal returns only then.
                QTest::mouseClick(sheet.button(IDCANCEL), Qt::LeftButton);
            },
            [&] { return sheet.DoModal(); });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(eventsAtTab, c.events);
        EXPECT_EQ(active, c.message ? 0 : 1);
        EXPECT_EQ(focusKept, c.message != nullptr);
        if (c.message)
            EXPECT_EQ(messages, std::vector<std::wstring>{c.message});
        else
            EXPECT_TRUE(messages.empty());
        // Cancel with a refused text in the edit tells nothing more.
        EXPECT_EQ(boxes.texts, messages);
    }
}

TEST_F(CVdUiPropertyPageTest, EnterCommitsAndOneRefusalKeepsTheSheetOpen)
{
    {
        uitest::MessageBoxRecorder boxes;
        Sheet sheet;
        const INT_PTR result = uitest::runWithScript(
            [&] {
                retype(sheet.m_step, QStringLiteral("4"));
                vdtest::savePicture(sheet.widget(), QStringLiteral("property-page"));
                uitest::pressKey(sheet.m_step.line(), Qt::Key_Return);
            },
            [&] { return sheet.DoModal(); });
        // The edit commits, then Enter is the sheet's OK.
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(sheet.m_step.m_events, std::vector<std::string>{"1401=4.000000"});
        EXPECT_TRUE(boxes.texts.empty());
    }
    {
        uitest::MessageBoxRecorder boxes;
        Sheet sheet;
        bool open = false;
        bool focusKept = false;
        const INT_PTR result = uitest::runWithScript(
            [&] {
                // 0 lies just below the lower limit of 1, so Enter must be refused.
                retype(sheet.m_step, QStringLiteral("0"));
                uitest::pressKey(sheet.m_step.line(), Qt::Key_Return);
                open = sheet.widget()->isVisible();
                focusKept = CWnd::GetFocus() == &sheet.m_step.m_step;
                // Escape leaves with the refused 0 still in the edit; the single message expected
                // below shows that it adds no second one.
                uitest::pressKey(sheet.m_step.line(), Qt::Key_Escape);
            },
            [&] { return sheet.DoModal(); });
        EXPECT_TRUE(open);
        EXPECT_TRUE(focusKept);
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(sheet.m_step.m_events.empty());
        EXPECT_EQ(boxes.texts, std::vector<std::wstring>{L"Значение для \"Шаг\" должно быть в диапазоне\nот 1 до 10."});
    }
}

TEST_F(CVdUiPropertyPageTest, FocusToTheSheetsCancelCommitsNothing)
{
    uitest::MessageBoxRecorder boxes;
    Sheet sheet;
    uitest::runWithScript(
        [&] {
            // Moving to the plain edit commits 5, the only event expected at the end. The "abc"
            // typed next would be refused on the way to another control, but on the way to Cancel
            // it must bring neither a message nor an event.
            retype(sheet.m_step, QStringLiteral("5"));
            sheet.m_step.GetDlgItem(IDC_NOTE)->SetFocus();
            retype(sheet.m_step, QStringLiteral("abc"));
            sheet.GetDlgItem(IDCANCEL)->SetFocus();
            QTest::mouseClick(sheet.button(IDCANCEL), Qt::LeftButton);
        },
        [&] { return sheet.DoModal(); });
    EXPECT_EQ(sheet.m_step.m_events, std::vector<std::string>{"1401=5.000000"});
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(CVdUiPropertyPageTest, TipsOfEditsAndBitmapButtonsComeWhole)
{
    Sheet sheet;
    // The phrase has 18 characters with its closing space, and 20 of them make 360.
    for (int i = 0; i < 20; ++i)
        sheet.m_step.m_pickCaption += L"Указать в чертеже ";
    uitest::runWithScript(
        [&] {
            StepPage& page = sheet.m_step;
            EXPECT_EQ(std::wstring(vdhost::requestToolTipText(&page, &page.m_step)), L"2.50000000");
            // 360 characters: given whole, not written past the 80 of the record's own buffer.
            EXPECT_EQ(vdhost::requestToolTipText(&page, &page.m_pick), page.m_pickCaption);
            EXPECT_EQ(std::wstring(vdhost::requestToolTipText(&page, page.GetDlgItem(IDC_NOTE))), L"");
            EXPECT_FALSE(page.m_step.AreToolTipsEnabled());
            EXPECT_EQ(page.GetNumericEditCtrl(IDC_STEP), &page.m_step);
            EXPECT_EQ(page.GetNumericEditCtrl(IDC_NOTE), nullptr);

            // An id that names no control.
            NMTTDISPINFOW info{};
            info.hdr.code = TTN_NEEDTEXTW;
            info.hdr.idFrom = 4321;
            // Starts at 1 so that the 0 expected below proves the handler wrote it.
            LRESULT result = 1;
            EXPECT_FALSE(page.OnToolTipNotify(0, &info.hdr, &result));
            EXPECT_EQ(result, 0);
            // The record starts zeroed, so lpszText is null until the handler points it at an
            // empty text; a std::wstring must not be built from null.
            EXPECT_EQ(std::wstring(info.lpszText), L"");
            QTest::mouseClick(sheet.button(IDCANCEL), Qt::LeftButton);
        },
        [&] { return sheet.DoModal(); });
    EXPECT_TRUE(sheet.m_step.IsKindOf(RUNTIME_CLASS(CPropertyPage)));
}

TEST_F(CVdUiPropertyPageTest, APickFromAPageHidesTheSheetWhichStaysInItsRun)
{
    auto& input = vdhost::EdInputQueue::instance();
    // The queue is a shared instance, so input left by an earlier test would otherwise be read
    // before this point.
    input.clear();
    input.pushPoint(4.0, 7.0);
    CWnd* frame = acedGetAcadFrame();
    frame->EnableWindow(FALSE); // as the modal state of a dialog leaves it
    Sheet sheet;
    std::vector<std::string> seen;
    ads_point point = {0.0, 0.0, 0.0};
    int status = 0;
    const auto state = [&] {
        seen.push_back(std::string(sheet.IsWindowVisible() ? "sheet shown" : "sheet hidden") +
                       (sheet.IsWindowEnabled() ? " enabled" : " disabled") + (frame->IsWindowEnabled() ? " frame on" : " frame off"));
    };
    const INT_PTR result = uitest::runWithScript(
        [&] {
            // Disabled by hand like the frame, so the states show what StartAcadCommand and
            // FinishAcadCommand change: during the pick the sheet is hidden and the frame enabled,
            // afterwards the reverse.
            sheet.EnableWindow(FALSE);
            sheet.m_step.StartAcadCommand();
            state();
            status = acedGetPoint(nullptr, L"\nТочка: ", point);
            sheet.m_step.FinishAcadCommand();
            state();
            QPointer<QWidget> alive = sheet.widget();
            // Runs on a later turn of the event loop, after the script has returned. Had hiding
            // the sheet ended its run and destroyed the widget, the guard would skip the third
            // state and the OK click, and the checks below would fail.
            QTimer::singleShot(0, [&, alive] {
                if (!alive)
                    return;
                state();
                QTest::mouseClick(sheet.button(IDOK), Qt::LeftButton);
            });
        },
        [&] { return sheet.DoModal(); });
    // Undoes the manual disabling before the checks, so the frame is not left disabled for later
    // tests.
    frame->EnableWindow(TRUE);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(status, RTNORM);
    EXPECT_DOUBLE_EQ(point[0], 4.0);
    EXPECT_DOUBLE_EQ(point[1], 7.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"sheet hidden disabled frame on", "sheet shown enabled frame off",
                                              "sheet shown enabled frame off"}));
}
} // namespace cVdUiPropertyPageTest
