// Dialogs built from templates in code, driven offscreen: data exchange both ways, range
// validation that keeps the dialog open with the class library's message, the OK, Cancel and
// EndDialog results, the dialog keys and modeless dialogs.

#include "UiCaptionFit.h"
#include "UiTestSupport.h"

#include "TestPicture.h"
#include "ui/AfxDDX.h"
#include "ui/CButton.h"
#include "ui/CComboBox.h"
#include "ui/CDataExchange.h"
#include "ui/CDialog.h"
#include "ui/CEdit.h"
#include "ui/CFont.h"
#include "ui/CListBox.h"
#include "ui/CListCtrl.h"
#include "ui/UiWidget.h"
#include "ui/VdUiResources.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <vector>

namespace cDialogTest
{
namespace
{
// Unscoped and based on int, so the ids pass straight into calls that take an int; only the
// template's own id needs a cast to UINT. kMissingDialog is registered by no test. The three side
// buttons have consecutive ids because GetCheckedRadioButton is given the first and last id of the
// range.
enum : int
{
    kSampleDialog = 7001,
    kMissingDialog = 7999,
    kListsDialog = 7002,
    IDC_NAME = 1001,
    IDC_LENGTH = 1002,
    IDC_KIND = 1003,
    IDC_VISIBLE = 1004,
    IDC_SIDE_LEFT = 1005,
    IDC_SIDE_RIGHT = 1006,
    IDC_SIDE_BOTH = 1007,
    IDC_ITEMS = 1008,
    IDC_COUNT = 1009,
    IDC_APPLY = 1010,
};

// The template goes in under the null module, where a dialog built from the bare id finds it. A
// dialog whose m_hResources names another module does not.
void registerSampleDialog()
{
    // Sizes and positions are dialog units, not pixels: 220 by 170 becomes a client area of 385 by
    // 276 pixels with the dialog font.
    vdhost::UiDialogTemplate dialog{static_cast<UINT>(kSampleDialog), L"Параметры", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 220, 170, {}};
    // Each row holds id, window class, caption, style, x, y, width and height. The order of the
    // rows is the Tab order that the tests expect, so moving a row changes it. WS_GROUP on the
    // left side button opens the radio group and WS_GROUP on the list ends it, which keeps the
    // arrow keys among the three buttons.
    dialog.items = {
        {IDC_STATIC, L"Static", L"Имя:", SS_LEFT, 7, 9, 40, 8},
        {IDC_NAME, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 50, 7, 100, 14},
        {IDC_STATIC, L"Static", L"Длина:", SS_LEFT, 7, 27, 40, 8},
        {IDC_LENGTH, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 50, 25, 60, 14},
        {IDC_COUNT, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 115, 25, 35, 14},
        {IDC_KIND, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, 50, 43, 100, 60},
        {IDC_VISIBLE, L"Button", L"Показывать", BS_AUTOCHECKBOX | WS_TABSTOP, 7, 61, 80, 10},
        {IDC_STATIC, L"Button", L"Сторона", BS_GROUPBOX, 7, 75, 206, 24},
        {IDC_SIDE_LEFT, L"Button", L"Слева", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 13, 85, 50, 10},
        {IDC_SIDE_RIGHT, L"Button", L"Справа", BS_AUTORADIOBUTTON, 70, 85, 50, 10},
        {IDC_SIDE_BOTH, L"Button", L"Обе", BS_AUTORADIOBUTTON, 127, 85, 50, 10},
        {IDC_ITEMS, L"SysListView32", L"", LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_GROUP | WS_TABSTOP, 7, 103, 206, 40},
        {IDOK, L"Button", L"Да", BS_DEFPUSHBUTTON | WS_TABSTOP, 53, 149, 50, 14},
        {IDCANCEL, L"Button", L"Отмена", BS_PUSHBUTTON | WS_TABSTOP, 108, 149, 50, 14},
        {IDC_APPLY, L"Button", L"Применить", BS_PUSHBUTTON | WS_TABSTOP, 163, 149, 50, 14},
    };
    vdhost::registerDialogTemplate(nullptr, dialog);
}

// The members' starting values are what the tests look for in the controls. The numbers lie inside
// their ranges, 12.5 in 0.5 to 100 and 3 in 1 to 50, so a test that spoils one edit gets the
// message for that edit alone.
class SampleDialog : public CDialog
{
public:
    SampleDialog() : CDialog(kSampleDialog) {}

    CString m_name = L"Ось 1";
    double m_length = 12.5;
    int m_count = 3;
    // An index into the combo box, counted from 0: 1 is "Дуга".
    int m_kind = 1;
    int m_visible = 1;
    // The position within the radio group, counted from 0: 2 is the third button, "Обе".
    int m_side = 2;
    int m_applyClicks = 0;
    std::vector<CString> m_nameChanges;
    // Both control members have no window until the first data exchange attaches them, and the
    // list's handle is null again once the modal run has ended.
    CListCtrl m_items;
    CComboBox m_kinds;

protected:
    BOOL OnInitDialog() override
    {
        // The base class comes first: its initial exchange attaches m_kinds and m_items through
        // DDX_Control, and the calls below need their windows.
        CDialog::OnInitDialog();
        m_kinds.AddString(L"Прямая");
        m_kinds.AddString(L"Дуга");
        m_kinds.AddString(L"Клотоида");
        m_items.InsertColumn(0, L"Элемент", LVCFMT_LEFT, 120);
        m_items.InsertColumn(1, L"Длина", LVCFMT_RIGHT, 80);
        const wchar_t* names[] = {L"Прямая 1", L"Дуга 1", L"Прямая 2"};
        // Row i gets the length 10 * (i + 1) with two decimals, so row 1 reads "20.00", and the
        // item data 100 + i.
        for (int i = 0; i < 3; ++i)
        {
            m_items.InsertItem(i, names[i]);
            CString length;
            length.Format(L"%.2f", 10.0 * (i + 1));
            m_items.SetItemText(i, 1, length);
            m_items.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
        }
        // A second exchange is needed because the combo box was still empty during the first one,
        // when index 1 had nothing to select.
        UpdateData(FALSE);
        // TRUE leaves the choice of the first focus to the dialog; FALSE would mean that the
        // handler had set it.
        return TRUE;
    }
    // One function serves both directions: UpdateData(FALSE) copies members to controls,
    // UpdateData(TRUE) copies them back. Each range check stands directly after the DDX_Text of
    // its own edit, because a refusal puts the focus on the edit exchanged last.
    void DoDataExchange(CDataExchange* dx) override
    {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, IDC_ITEMS, m_items);
        DDX_Control(dx, IDC_KIND, m_kinds);
        DDX_Text(dx, IDC_NAME, m_name);
        DDX_Text(dx, IDC_LENGTH, m_length);
        // Both limits belong to the range: 0.5 is accepted, 100.5 is refused.
        DDV_MinMaxDouble(dx, m_length, 0.5, 100.0);
        DDX_Text(dx, IDC_COUNT, m_count);
        DDV_MinMaxInt(dx, m_count, 1, 50);
        DDX_CBIndex(dx, IDC_KIND, m_kind);
        DDX_Check(dx, IDC_VISIBLE, m_visible);
        // Takes the id of the group's first button and stores the position of the checked one:
        // left 0, right 1, both 2. It relies on WS_GROUP in the template to know where the group
        // starts and ends.
        DDX_Radio(dx, IDC_SIDE_LEFT, m_side);
    }
    // Reads the edit itself, since m_name changes only when data is exchanged and would still hold
    // the old text while the user types.
    void OnNameChange()
    {
        CString text;
        GetDlgItemText(IDC_NAME, text);
        m_nameChanges.push_back(text);
    }
    void OnApply() { ++m_applyClicks; }
    void OnSideLeft() { m_sideClicks.push_back(IDC_SIDE_LEFT); }
    void OnSideRight() { m_sideClicks.push_back(IDC_SIDE_RIGHT); }
    void OnSideBoth() { m_sideClicks.push_back(IDC_SIDE_BOTH); }
    DECLARE_MESSAGE_MAP()

public:
    std::vector<int> m_sideClicks; // BN_CLICKED of the side buttons
};

// Commands without an entry here, OK and Cancel among them, go on to the map of CDialog.
BEGIN_MESSAGE_MAP(SampleDialog, CDialog)
ON_EN_CHANGE(IDC_NAME, &SampleDialog::OnNameChange)
ON_BN_CLICKED(IDC_APPLY, &SampleDialog::OnApply)
ON_BN_CLICKED(IDC_SIDE_LEFT, &SampleDialog::OnSideLeft)
ON_BN_CLICKED(IDC_SIDE_RIGHT, &SampleDialog::OnSideRight)
ON_BN_CLICKED(IDC_SIDE_BOTH, &SampleDialog::OnSideBoth)
END_MESSAGE_MAP()

template <class T> T* child(CDialog& dialog, int id)
{
    // Gives null both for an id without a window and for a widget of another Qt type. Callers that
    // use the result at once depend on the id and type agreeing with the template.
    CWnd* item = dialog.GetDlgItem(id);
    return item ? qobject_cast<T*>(item->widget()) : nullptr;
}

void replaceText(QLineEdit* edit, const QString& text)
{
    // Selecting everything and pressing Delete empties the edit through key events, as a user
    // would. With an empty new text the edit therefore ends up empty, which one of the range cases
    // uses.
    edit->selectAll();
    uitest::pressKey(edit, Qt::Key_Delete);
    uitest::typeText(edit, text);
}

class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        registerSampleDialog();
    }
};

TEST_F(DialogTest, TemplateDialogShowsTheMembersAndReadsTheUsersEntriesBack)
{
    // Has to exist before OK is pressed, so that a validation message would land in its texts.
    uitest::MessageBoxRecorder boxes;
    SampleDialog dialog;
    // A failed ASSERT inside the script returns from the lambda only, and the test function would
    // carry on. This flag tells it whether the script got past its first checks.
    bool shown = false;
    // DoModal does not return until the dialog ends, so the first lambda drives the dialog while
    // the second runs it. The result is what DoModal returned.
    const INT_PTR result = uitest::runWithScript(
        [&] {
            // The members reached the controls.
            auto* name = child<QLineEdit>(dialog, IDC_NAME);
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text(), QStringLiteral("Ось 1"));
            EXPECT_EQ(child<QLineEdit>(dialog, IDC_LENGTH)->text(), QStringLiteral("12.5"));
            // Index 1 is selected only because OnInitDialog exchanged the data again after filling
            // the combo box.
            EXPECT_EQ(child<QComboBox>(dialog, IDC_KIND)->currentText(), QStringLiteral("Дуга"));
            EXPECT_TRUE(child<QCheckBox>(dialog, IDC_VISIBLE)->isChecked());
            EXPECT_TRUE(child<QRadioButton>(dialog, IDC_SIDE_BOTH)->isChecked());
            EXPECT_EQ(dialog.m_items.GetItemCount(), 3);
            EXPECT_EQ(dialog.m_items.GetItemText(1, 1), CString(L"20.00"));
            shown = true;
            vdtest::savePicture(dialog.widget(), QStringLiteral("sample-dialog-initial"));

            // The user's entries, Cyrillic typed one key at a time.
            replaceText(name, QStringLiteral("Трасса Б"));
            replaceText(child<QLineEdit>(dialog, IDC_LENGTH), QStringLiteral("42.75"));
            // The blanks around the digit are deliberate: the integer exchange accepts them and
            // stores 7.
            replaceText(child<QLineEdit>(dialog, IDC_COUNT), QStringLiteral(" 7 "));
            auto* kinds = child<QComboBox>(dialog, IDC_KIND);
            // One step down from index 1 selects index 2, the value expected in m_kind after OK.
            uitest::pressKey(kinds, Qt::Key_Down);
            QTest::mouseClick(child<QCheckBox>(dialog, IDC_VISIBLE), Qt::LeftButton);
            QTest::mouseClick(child<QRadioButton>(dialog, IDC_SIDE_LEFT), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(dialog, IDC_APPLY), Qt::LeftButton);
            vdtest::savePicture(dialog.widget(), QStringLiteral("sample-dialog-entered"));
            QTest::mouseClick(child<QPushButton>(dialog, IDOK), Qt::LeftButton);
        },
        [&] { return dialog.DoModal(); });
    ASSERT_TRUE(shown);
    EXPECT_EQ(result, IDOK);
    // OK copied the controls into the members before the dialog closed, so the entries can be
    // checked without a window.
    EXPECT_EQ(dialog.m_name, CString(L"Трасса Б"));
    EXPECT_DOUBLE_EQ(dialog.m_length, 42.75);
    EXPECT_EQ(dialog.m_count, 7);
    EXPECT_EQ(dialog.m_kind, 2);
    EXPECT_EQ(dialog.m_visible, 0);
    EXPECT_EQ(dialog.m_side, 0);
    EXPECT_EQ(dialog.m_applyClicks, 1);
    EXPECT_TRUE(boxes.texts.empty());
    // Every edit of the name reached the handler, the last one with the whole text.
    ASSERT_FALSE(dialog.m_nameChanges.empty());
    EXPECT_EQ(dialog.m_nameChanges.back(), CString(L"Трасса Б"));
    // The window is gone after the modal run; the object and its members stay.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.m_items.m_hWnd, nullptr);
}

TEST_F(DialogTest, AValueOutOfRangeKeepsTheDialogOpenWithTheRangeMessage)
{
    // One refused entry: the edit that receives it, the text typed as UTF-8 and the exact message
    // expected.
    struct Case
    {
        int edit;
        const char* entry;
        const wchar_t* message;
    };
    // A number outside the range gets the message with the limits; text that is no number of the
    // wanted kind gets the short one. "1,5" is refused because the decimal sign is a point, "2.5"
    // because the count is an integer, and an empty edit is not taken as 0.
    const Case cases[] = {
        {IDC_LENGTH, "100.5", L"Please enter a number between 0.5 and 100."},
        {IDC_LENGTH, "abc", L"Please enter a number."},
        {IDC_LENGTH, "1,5", L"Please enter a number."},
        {IDC_COUNT, "51", L"Please enter an integer between 1 and 50."},
        {IDC_COUNT, "2.5", L"Please enter an integer."},
        {IDC_COUNT, "", L"Please enter an integer."},
    };
    // Recorder and dialog are new for each case, so one recorded text means one message for this
    // entry.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry);
        uitest::MessageBoxRecorder boxes;
        SampleDialog dialog;
        bool stayedOpen = false;
        QString focusedText;
        const INT_PTR result = uitest::runWithScript(
            [&] {
                replaceText(child<QLineEdit>(dialog, c.edit), QString::fromUtf8(c.entry));
                QTest::mouseClick(child<QPushButton>(dialog, IDOK), Qt::LeftButton);
                // The widget is checked first because it may be gone if OK did close the dialog.
                stayedOpen = dialog.widget() && dialog.widget()->isVisible();
                // The refused edit has the focus with its text selected.
                CWnd* focus = CWnd::GetFocus();
                // The marker text keeps the empty entry meaningful: without it, an edit lacking
                // the focus would give the same empty string as a focused empty edit.
                focusedText = (focus && focus->GetDlgCtrlID() == c.edit)
                                  ? child<QLineEdit>(dialog, c.edit)->selectedText()
                                  : QStringLiteral("<not focused>");
                // Compared as std::string, since == on two char pointers would compare addresses.
                // One picture stands for the whole table.
                if (std::string(c.entry) == "100.5")
                    vdtest::savePicture(dialog.widget(), QStringLiteral("sample-dialog-refused"));
                // Ends the modal run while the bad value is still in the edit. Cancel does not
                // validate, so the number of messages stays at one.
                QTest::mouseClick(child<QPushButton>(dialog, IDCANCEL), Qt::LeftButton);
            },
            [&] { return dialog.DoModal(); });
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(result, IDCANCEL);
        // An ASSERT, because the next line reads the first element.
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], std::wstring(c.message));
        EXPECT_EQ(focusedText, QString::fromUtf8(c.entry));
    }
}

TEST_F(DialogTest, KeysAndEndDialogEndTheModalRun)
{
    // Ends the dialog from within its own initialisation. DoModal then returns without waiting for
    // input, so this case needs no script.
    struct EndDialogOnInit : SampleDialog
    {
        BOOL OnInitDialog() override
        {
            SampleDialog::OnInitDialog();
            EndDialog(42);
            return TRUE;
        }
    };
    {
        EndDialogOnInit dialog;
        EXPECT_EQ(dialog.DoModal(), 42); // ended before its loop ran
    }
    {
        // Escape cancels: what the user typed does not reach the members.
        SampleDialog dialog;
        const INT_PTR result = uitest::runWithScript(
            [&] {
                // 3 lies within the range, so the unchanged 12.5 afterwards is due to Cancel and
                // not to a refused value.
                replaceText(child<QLineEdit>(dialog, IDC_LENGTH), QStringLiteral("3"));
                uitest::pressKey(child<QLineEdit>(dialog, IDC_NAME), Qt::Key_Escape);
            },
            [&] { return dialog.DoModal(); });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_DOUBLE_EQ(dialog.m_length, 12.5);
    }
    {
        // Enter in an edit runs the default button (OK), which validates first.
        SampleDialog dialog;
        const INT_PTR result = uitest::runWithScript(
            [&] {
                // Exactly the lower limit, which must still pass the range check.
                replaceText(child<QLineEdit>(dialog, IDC_LENGTH), QStringLiteral("0.5"));
                uitest::pressKey(child<QLineEdit>(dialog, IDC_LENGTH), Qt::Key_Return);
            },
            [&] { return dialog.DoModal(); });
        EXPECT_EQ(result, IDOK);
        EXPECT_DOUBLE_EQ(dialog.m_length, 0.5);
    }
    {
        // Enter on a focused push button runs that button.
        SampleDialog dialog;
        const INT_PTR result = uitest::runWithScript(
            [&] {
                auto* apply = child<QPushButton>(dialog, IDC_APPLY);
                uitest::pressKey(apply, Qt::Key_Return);
                EXPECT_EQ(dialog.m_applyClicks, 1);
                // The Apply button leaves the dialog open, so the script has to end the run
                // itself. The number given here comes back from DoModal unchanged.
                dialog.EndDialog(7);
            },
            [&] { return dialog.DoModal(); });
        EXPECT_EQ(result, 7);
    }
    {
        // The close box is Cancel.
        SampleDialog dialog;
        const INT_PTR result = uitest::runWithScript([&] { dialog.widget()->close(); }, [&] { return dialog.DoModal(); });
        EXPECT_EQ(result, IDCANCEL);
    }
}

// The control id of the window that has the focus, 0 for none.
int focusedId()
{
    // The focus may sit on an inner widget that has no CWnd of its own, so the search climbs the
    // parents to the first one that has.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (CWnd* wnd = vdui::windowOf(w))
            return wnd->GetDlgCtrlID();
    return 0;
}

TEST_F(DialogTest, TabVisitsTheTabStopsAndArrowsCheckTheRadioButtonsOfAGroup)
{
    SampleDialog dialog; // "Обе" checked
    std::vector<int> forward, backward;
    std::vector<std::pair<int, int>> arrows; // focus and checked button after each arrow
    std::vector<int> clicksByArrows;
    int clickedFocus = 0;
    uitest::runWithScript(
        [&] {
            // A known starting point. The template has ten stops when the radio group counts as
            // one, so ten Tabs visit the other nine and come back to the name.
            dialog.GotoDlgCtrl(dialog.GetDlgItem(IDC_NAME));
            for (int i = 0; i < 10; ++i)
            {
                // The focused widget is asked for anew each time, because the previous key moved
                // the focus.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                forward.push_back(focusedId());
                if (forward.back() == IDC_SIDE_BOTH)
                    vdtest::savePicture(dialog.widget(), QStringLiteral("dialog-tab-to-checked-radio"));
            }
            // Backwards from the list, the first stop is the checked radio button and the next is
            // the check box: the group takes a single step in this direction too.
            dialog.GotoDlgCtrl(dialog.GetDlgItem(IDC_ITEMS));
            for (int i = 0; i < 2; ++i)
            {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
                backward.push_back(focusedId());
            }
            dialog.GotoDlgCtrl(dialog.GetDlgItem(IDC_SIDE_BOTH));
            // Forgets clicks reported so far, so that the list holds those caused by the arrows.
            dialog.m_sideClicks.clear();
            // Starting at the third button: Up goes to the second, Left to the first, Up wraps
            // round to the third and Down wraps round to the first.
            for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down})
            {
                QTest::keyClick(QApplication::focusWidget(), key);
                arrows.emplace_back(focusedId(), dialog.GetCheckedRadioButton(IDC_SIDE_LEFT, IDC_SIDE_BOTH));
            }
            // Copied before the mouse click below, which may report a click of its own.
            clicksByArrows = dialog.m_sideClicks;
            // A button that is no tab stop still takes the focus by click.
            QTest::mouseClick(child<QRadioButton>(dialog, IDC_SIDE_RIGHT), Qt::LeftButton);
            clickedFocus = focusedId();
            dialog.EndDialog(IDCANCEL);
        },
        [&] { return dialog.DoModal(); });
    // The group is entered at its checked button, "Обе", although the template gives WS_TABSTOP to
    // the left button alone.
    EXPECT_EQ(forward, (std::vector<int>{IDC_LENGTH, IDC_COUNT, IDC_KIND, IDC_VISIBLE, IDC_SIDE_BOTH, IDC_ITEMS, IDOK,
                                         IDCANCEL, IDC_APPLY, IDC_NAME}));
    EXPECT_EQ(backward, (std::vector<int>{IDC_SIDE_BOTH, IDC_VISIBLE}));
    // Up and left go back through the group, down and right forward, round its ends.
    const std::vector<std::pair<int, int>> expectedArrows = {{IDC_SIDE_RIGHT, IDC_SIDE_RIGHT},
                                                             {IDC_SIDE_LEFT, IDC_SIDE_LEFT},
                                                             {IDC_SIDE_BOTH, IDC_SIDE_BOTH},
                                                             {IDC_SIDE_LEFT, IDC_SIDE_LEFT}};
    EXPECT_EQ(arrows, expectedArrows);
    // Each arrow reports one click, on the button it moved to, just as a mouse click would.
    EXPECT_EQ(clicksByArrows, (std::vector<int>{IDC_SIDE_RIGHT, IDC_SIDE_LEFT, IDC_SIDE_BOTH, IDC_SIDE_LEFT}));
    EXPECT_EQ(clickedFocus, IDC_SIDE_RIGHT);
}

TEST_F(DialogTest, AMissingTemplateMakesNoWindow)
{
    // Without a template DoModal returns -1, a value that differs from IDOK and IDCANCEL, and
    // Create returns FALSE.
    CDialog dialog(kMissingDialog);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_FALSE(dialog.Create(kMissingDialog));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    // Templates belong to their module: another module's table does not answer.
    CDialog other(kSampleDialog);
    // A made-up module handle; what matters is that it differs from the null one used at
    // registration.
    other.m_hResources = reinterpret_cast<HINSTANCE>(0x1234);
    EXPECT_EQ(other.DoModal(), -1);
}

TEST_F(DialogTest, ListsStartWithTheTemplatesTextsInOrderOrSorted)
{
    // Control ids need to be unique within one dialog only; the captions dialog further down uses
    // 1101 to 1103 again.
    enum : int
    {
        IDC_UNITS = 1101,
        IDC_SORTED = 1102,
        IDC_PLAIN_LIST = 1103,
    };
    vdhost::UiDialogTemplate lists{static_cast<UINT>(kListsDialog), L"Списки", WS_POPUP | WS_CAPTION, 200, 120, {}};
    // The last field of a row lists the texts the control starts with. The plain list box leaves
    // it out and must start empty.
    lists.items = {
        {IDC_UNITS, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_TABSTOP, 7, 7, 90, 60, 0, false,
         {L"Градусы", L"Проценты", L"Промилле"}},
        {IDC_SORTED, L"ListBox", L"", LBS_SORT | LBS_NOTIFY | WS_BORDER, 7, 25, 90, 60, 0, false,
         {L"Вода", L"абрис", L"Борт"}},
        {IDC_PLAIN_LIST, L"ListBox", L"", WS_BORDER, 100, 25, 90, 60},
        {IDOK, L"Button", L"Да", BS_DEFPUSHBUTTON | WS_TABSTOP, 7, 100, 50, 14},
    };
    vdhost::registerDialogTemplate(nullptr, lists);
    CDialog dialog(kListsDialog);
    std::vector<QString> units, sorted;
    // Starts at -1 so that a script that never got this far cannot pass for an empty list.
    int plainCount = -1;
    uitest::runWithScript(
        [&] {
            // This dialog is a bare CDialog without control members, so the controls are fetched
            // by id. The cast is unchecked and has to match the class named in the template.
            auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_UNITS));
            for (int i = 0; i < combo->GetCount(); ++i)
            {
                CString text;
                combo->GetLBText(i, text);
                units.push_back(QString::fromWCharArray(text));
            }
            auto* list = static_cast<CListBox*>(dialog.GetDlgItem(IDC_SORTED));
            for (int i = 0; i < list->GetCount(); ++i)
            {
                CString text;
                list->GetText(i, text);
                sorted.push_back(QString::fromWCharArray(text));
            }
            plainCount = static_cast<CListBox*>(dialog.GetDlgItem(IDC_PLAIN_LIST))->GetCount();
            vdtest::savePicture(dialog.widget(), QStringLiteral("dialog-initial-list-items"));
            QTest::mouseClick(child<QPushButton>(dialog, IDOK), Qt::LeftButton);
        },
        [&] { return dialog.DoModal(); });
    // The combo box has no CBS_SORT and keeps the order of the template.
    EXPECT_EQ(units, (std::vector<QString>{QStringLiteral("Градусы"), QStringLiteral("Проценты"), QStringLiteral("Промилле")}));
    // A sorted list sorts them as it sorts added texts: without regard to case.
    EXPECT_EQ(sorted, (std::vector<QString>{QStringLiteral("абрис"), QStringLiteral("Борт"), QStringLiteral("Вода")}));
    EXPECT_EQ(plainCount, 0);
}

TEST_F(DialogTest, ModelessDialogIsHiddenByCancelAndDestroyedWithItsObject)
{
    // A QPointer turns null when its widget is deleted, so it can still be asked after the dialog
    // object is gone.
    QPointer<QWidget> widget;
    {
        SampleDialog dialog;
        // Create returns at once, unlike DoModal, so the steps follow in plain order without a
        // script.
        ASSERT_TRUE(dialog.Create(kSampleDialog));
        widget = dialog.widget();
        EXPECT_FALSE(dialog.IsWindowVisible()); // the template has no WS_VISIBLE
        dialog.ShowWindow(SW_SHOWNORMAL);
        EXPECT_TRUE(dialog.IsWindowVisible());
        EXPECT_EQ(child<QLineEdit>(dialog, IDC_NAME)->text(), QStringLiteral("Ось 1"));
        QTest::mouseClick(child<QPushButton>(dialog, IDCANCEL), Qt::LeftButton);
        EXPECT_FALSE(dialog.IsWindowVisible());
        // Cancel on a modeless dialog hides the window but keeps it; the handle lives until the
        // object is destroyed.
        EXPECT_NE(dialog.m_hWnd, nullptr);
        EXPECT_FALSE(dialog.Create(kSampleDialog)); // the window exists already
    }
    EXPECT_TRUE(widget.isNull());
}

TEST_F(DialogTest, NumbersAreExchangedInTheCLocaleWhateverQtsLocale)
{
    // A default-constructed QLocale copies the current default. That default holds for the whole
    // process, so the last line of the test puts it back for the tests that follow.
    const QLocale previous;
    // German writes a decimal comma; an exchange that followed Qt's locale would show "99,125".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    SampleDialog dialog;
    dialog.m_length = 99.125;
    ASSERT_TRUE(dialog.Create(kSampleDialog));
    EXPECT_EQ(child<QLineEdit>(dialog, IDC_LENGTH)->text(), QStringLiteral("99.125"));
    child<QLineEdit>(dialog, IDC_LENGTH)->setText(QStringLiteral("0.75"));
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_DOUBLE_EQ(dialog.m_length, 0.75);
    // Fifteen significant digits, as the class library writes a double.
    dialog.m_length = 1.0 / 3.0;
    dialog.UpdateData(FALSE);
    EXPECT_EQ(child<QLineEdit>(dialog, IDC_LENGTH)->text(), QStringLiteral("0.333333333333333"));
    QLocale::setDefault(previous);
}

TEST_F(DialogTest, DialogUnitsConvertWithTheBaseUnitsOfTheDialogFont)
{
    // DejaVu Sans of 11 pixels: A-Z a-z advance 353 pixels together, 353 / 26 = 13, and
    // (13 + 1) / 2 = 7 pixels across; ascent 10 + descent 3 = 13 pixels down. A dialog unit is
    // a quarter of the first and an eighth of the second, rounded half away from zero.
    const SIZE units = vdhost::dialogBaseUnits();
    EXPECT_EQ(units.cx, 7);
    EXPECT_EQ(units.cy, 13);
    const struct
    {
        // Worked rows: 5 units give 5 * 7 / 4 = 8.75, so 9 across, and 5 * 13 / 8 = 8.125, so 8
        // down. -2 units give -3.5 across, which becomes -4, away from zero.
        int units, x, y;
    } conversions[] = {{200, 350, 325}, {50, 88, 81}, {5, 9, 8}, {9, 16, 15}, {2, 4, 3}, {-2, -4, -3}, {0, 0, 0}};
    for (const auto& c : conversions)
    {
        // The streamed value names the failing row of the table.
        EXPECT_EQ(vdhost::dialogUnitsToPixelsX(c.units), c.x) << c.units;
        EXPECT_EQ(vdhost::dialogUnitsToPixelsY(c.units), c.y) << c.units;
    }
    SampleDialog dialog;
    ASSERT_TRUE(dialog.Create(kSampleDialog));
    CRect client;
    dialog.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 385);  // 220 * 7 / 4
    EXPECT_EQ(client.Height(), 276); // 170 * 13 / 8 = 276.25
    CRect edit;
    dialog.GetDlgItem(IDC_NAME)->GetWindowRect(&edit);
    // GetWindowRect answers in screen coordinates; they must be made relative to the client area
    // before they compare with template positions.
    dialog.ScreenToClient(&edit);
    EXPECT_EQ(edit, CRect(88, 11, 263, 34)); // 87.5, 11.375, 262.5, 34.125
    // The name edit as corners instead of position and size: 50 + 100 = 150 and 7 + 14 = 21.
    // Mapping it must give the same pixels as the control got when the dialog was built.
    CRect mapped(50, 7, 150, 21);
    dialog.MapDialogRect(&mapped);
    EXPECT_EQ(mapped, edit);
}

enum : int
{
    kCaptionsDialog = 7003,
    IDC_WRAPPED_STATIC = 1101,
    IDC_CUT_STATIC = 1102,
    IDC_WRAPPED_CHECK = 1103,
    IDC_CUT_CHECK = 1104,
    IDC_CUT_BUTTON = 1105,
    IDC_FITTING_BUTTON = 1106,
    IDC_SINGLE_CHECK = 1107,
};

// Rows of ink (darker than mid grey) in the widget's picture right of `left`.
std::vector<int> inkRows(QWidget* widget, int left)
{
    // Draws the widget into an image of its own, so rows count from the widget's top edge.
    const QImage image = widget->grab().toImage();
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = left; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
            {
                // One dark pixel is enough for a row, and the break keeps it from being listed
                // twice. Rows come out in ascending order, so the first is the topmost ink.
                rows.push_back(y);
                break;
            }
    return rows;
}

TEST_F(DialogTest, MultilineButtonsAndTextStaticsBreakTheirCaptionsAndCutCaptionsAreFound)
{
    // Each caption twice: in a rectangle that holds it as the control breaks it, and in one
    // that cuts it.
    vdhost::UiDialogTemplate captions{static_cast<UINT>(kCaptionsDialog), L"Подписи", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 200, 110, {}};
    // The static text needs two lines of 13 pixels: 16 units of height give 26 pixels and hold
    // both, 8 units give 13 and hold one. The long check box captions differ in BS_MULTILINE
    // alone, and the push buttons in width, 50 units against 25.
    captions.items = {
        {IDC_WRAPPED_STATIC, L"Static", L"Расчетная отметка", SS_LEFT, 7, 7, 45, 16},
        {IDC_CUT_STATIC, L"Static", L"Расчетная отметка", SS_LEFT, 60, 7, 45, 8},
        {IDC_WRAPPED_CHECK, L"Button", L"Показывать масштаб в строке состояния", BS_AUTOCHECKBOX | BS_MULTILINE | WS_TABSTOP, 7, 30, 100, 20},
        {IDC_CUT_CHECK, L"Button", L"Показывать масштаб в строке состояния", BS_AUTOCHECKBOX | WS_TABSTOP, 7, 55, 100, 20},
        {IDC_SINGLE_CHECK, L"Button", L"Масштаб", BS_AUTOCHECKBOX | BS_MULTILINE | WS_TABSTOP, 115, 30, 60, 20},
        {IDC_FITTING_BUTTON, L"Button", L"&Применить", BS_PUSHBUTTON | WS_TABSTOP, 7, 85, 50, 14},
        {IDC_CUT_BUTTON, L"Button", L"&Применить", BS_PUSHBUTTON | WS_TABSTOP, 65, 85, 25, 14},
    };
    vdhost::registerDialogTemplate(nullptr, captions);
    CDialog dialog(kCaptionsDialog);
    ASSERT_TRUE(dialog.Create(kCaptionsDialog));
    // The template has no WS_VISIBLE, so the dialog is shown explicitly before its captions are
    // measured and drawn.
    dialog.ShowWindow(SW_SHOW);

    // The reports are expected in template order: the low static text, the check box without
    // BS_MULTILINE, the narrow button.
    const std::vector<std::wstring> cut = uitest::cutCaptions(dialog);
    ASSERT_EQ(cut.size(), 3u);
    // rfind with position 0 tests whether the report starts with the quoted caption; what follows
    // the colon is left open and printed on failure.
    EXPECT_EQ(cut[0].rfind(L"\"Расчетная отметка\": ", 0), 0u) << cut[0];
    EXPECT_EQ(cut[1].rfind(L"\"Показывать масштаб в строке состояния\": ", 0), 0u) << cut[1];
    EXPECT_EQ(cut[2].rfind(L"\"&Применить\": ", 0), 0u) << cut[2];

    // The multiline check box draws its caption in two lines: ink in the upper third of its
    // height, where the one-line caption (centred) has none; the short caption keeps one.
    const auto topInk = [&](int id) {
        QWidget* box = dialog.GetDlgItem(id)->widget();
        // Starting at the left edge of the caption's room leaves out the check mark and its box,
        // whose ink would otherwise count as text.
        const std::vector<int> rows = inkRows(box, uitest::captionRoom(box, QStyle::SE_CheckBoxContents).left());
        return !rows.empty() && rows.front() < box->height() / 3;
    };
    EXPECT_TRUE(topInk(IDC_WRAPPED_CHECK));
    EXPECT_FALSE(topInk(IDC_CUT_CHECK));
    // BS_MULTILINE alone does not move the text up: a caption that fits on one line stays centred.
    EXPECT_FALSE(topInk(IDC_SINGLE_CHECK));
    // The caption itself stays whole.
    CString text;
    dialog.GetDlgItem(IDC_WRAPPED_CHECK)->GetWindowText(text);
    EXPECT_EQ(text, CString(L"Показывать масштаб в строке состояния"));
    vdtest::savePicture(dialog.widget(), QStringLiteral("dialog-captions-wrapped-and-cut"));
    dialog.DestroyWindow();
}

// Notes the font the dialog is told and whether that came before OnInitDialog.
class FontDialog : public CDialog
{
public:
    FontDialog() : CDialog(kSampleDialog) {}
    // Points to the font that OnSetFont was handed; the dialog stores the pointer and does not
    // delete it.
    CFont* m_told = nullptr;
    bool m_toldBeforeInit = false;

protected:
    void OnSetFont(CFont* font) override { m_told = font; }
    BOOL OnInitDialog() override
    {
        // Recorded at the start of the initialisation, because after Create returns a non-null
        // m_told could no longer show which of the two came first.
        m_toldBeforeInit = m_told != nullptr;
        return CDialog::OnInitDialog();
    }
};

TEST_F(DialogTest, TheDialogIsToldItsFontBeforeItsInitialisation)
{
    FontDialog dialog;
    ASSERT_TRUE(dialog.Create(kSampleDialog));
    EXPECT_TRUE(dialog.m_toldBeforeInit);
    ASSERT_NE(dialog.m_told, nullptr);
    LOGFONT font{};
    // Zero means that the font could not be described, and the fields checked below would then say
    // nothing.
    ASSERT_NE(dialog.m_told->GetLogFont(&font), 0);
    // 8 * 96 / 72 = 10.67, rounded to 11; the minus sign marks a character height rather than a
    // cell height.
    EXPECT_EQ(font.lfHeight, -11); // 8 points at 96 pixels an inch
    EXPECT_EQ(CString(font.lfFaceName), CString(L"MS Shell Dlg"));
}
} // namespace
} // namespace cDialogTest
