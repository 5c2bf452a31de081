// The plain editable list control: a clicked cell opens its editor, what is committed reaches
// ProcessData only (the cell keeps its text, the owner hears nothing), check cells toggle, the
// lower cell of item 0 stays shut and shaded, and the edit box outlives the handler that
// commits it.

#include "VdUiDialogFixture.h"

#include "CVdUiListCtrl.h"
#include "CVdUiListCtrlCombo.h"
#include "CVdUiListCtrlEdit.h"
#include "CVdUiListView.h"
#include "TestPicture.h"

#include "ui/acedColorDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <string>
#include <vector>

namespace cVdUiListCtrlTest
{
// Drives the list through real Qt clicks and keys and checks what comes out at its overridable
// hooks and at its parent window. The fixture builds one owner and one list with three rows and
// four columns, each column set up to react to a click in its own way. A test clicks a cell, takes
// the open edit or combo box from the list, ends it by key or by moving the focus, then reads the
// recorded reports. Closing a box is a posted step, so a test must pump events before it expects
// the widget to be gone. The last test repeats the edit on a list view with the same owner.
class OwnerWnd : public CWnd
{
public:
    std::vector<UINT> messages;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Ordinary window traffic such as painting and sizing lies below WM_USER; without this
        // filter the checks for an empty record would fail.
        if (message >= WM_USER)
            messages.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class RecordingList : public CVdUiListCtrl
{
public:
    std::vector<std::wstring> processed; // "item,column=text"
    int shown = 0;
    CVdUiListCtrlEdit* openEdit() const { return m_pEdit; }
    CVdUiListCtrlCombo* openCombo() const { return m_pCombo; }
    // Gives the same four entries for every cell, indexed 0 to 3, and names entry 1 as the current
    // one.
    void GetListArray(int, int, CStringArray& list, int& current) override
    {
        for (const wchar_t* entry : {L"Нет", L"Слева", L"Справа", L"Обе"})
            list.Add(entry);
        current = 1;
    }
    void ShowSelected() override { ++shown; }
    // Only records. Nothing here writes the cell, so a test that still reads the old text after a
    // commit sees what the control itself did.
    void ProcessData(CString text, int item, int subItem) override
    {
        processed.push_back(std::to_wstring(item) + L"," + std::to_wstring(subItem) + L"=" + std::wstring(static_cast<LPCTSTR>(text)));
    }
};

class ListCtrlTest : public vduitest::UiDialogFixture
{
protected:
    void SetUp() override
    {
        UiDialogFixture::SetUp();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 380, 200), nullptr, 0));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 370, 190), &owner, 1300));
        list.InsertColumn(0, L"Имя", LVCFMT_LEFT, 100);
        list.InsertColumn(1, L"Значение", LVCFMT_RIGHT, 90);
        list.InsertColumn(2, L"Сторона", LVCFMT_LEFT, 90);
        list.InsertColumn(3, L"Вкл", LVCFMT_CENTER, 50);
        // The second argument picks the reaction to a click: 0 opens the edit box, 1 the combo, 3
        // toggles at once. Column 0 gets no such call and stays read-only.
        list.SetColumnParams(1, 0, 1);
        list.SetColumnParams(2, 1, 1);
        list.SetColumnParams(3, 3, 1);
        // Shuts cell 1 of item 0, which is why the edit tests click rows 1 and 2.
        list.SetColumnLower(1, 1);
        // The last column holds "1", "0" and an empty text, so one click per row covers each
        // starting state of a check cell.
        const wchar_t* rows[][4] = {{L"Итого", L"100", L"0", L"1"}, {L"Первая", L"10", L"1", L"0"}, {L"Вторая", L"20", L"2", L""}};
        for (int i = 0; i < 3; ++i)
        {
            list.InsertItem(i, rows[i][0]);
            for (int c = 1; c < 4; ++c)
                list.SetItemText(i, c, rows[i][c]);
        }
        QApplication::processEvents();
    }
    void TearDown() override
    {
        list.DestroyWindow();
        owner.DestroyWindow();
        // Delivers what closing boxes have posted before the base fixture is taken down.
        uitest::pumpEvents();
        UiDialogFixture::TearDown();
    }
    CPoint centre(int item, int column)
    {
        CRect cell;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function returning CPoint.
        EXPECT_TRUE(list.GetSubItemRect(item, column, LVIR_LABEL, cell));
        return cell.CenterPoint();
    }
    void click(int item, int column)
    {
        QTest::mouseClick(list.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(centre(item, column).x, centre(item, column).y));
        QApplication::processEvents();
    }
    // Declared before the list, so the list, its child, is destructed first.
    OwnerWnd owner;
    RecordingList list;
};

TEST_F(ListCtrlTest, AnEditedCellReachesProcessDataOnlyAndTheBoxOutlivesItsHandler)
{
    click(1, 1);
    CVdUiListCtrlEdit* edit = list.openEdit();
    ASSERT_NE(edit, nullptr);
    CRect cell, box;
    list.GetSubItemRect(1, 1, LVIR_LABEL, cell);
    edit->GetWindowRect(&box);
    // The box reports screen coordinates and the cell client ones; they compare only after this
    // conversion.
    list.ScreenToClient(&box);
    EXPECT_EQ(box.left, cell.left - 1);
    EXPECT_EQ(box.top, cell.top - 1);
    auto* line = qobject_cast<QLineEdit*>(edit->widget());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("10"));
    EXPECT_EQ(line->selectedText(), QStringLiteral("10"));
    EXPECT_TRUE(line->alignment() & Qt::AlignRight);
    vdtest::savePicture(owner.widget(), QStringLiteral("ListCtrlEditing"));

    // Typed and committed with Enter through the message loop: the box is still there when its
    // own handler returns and goes only once the posted close is delivered.
    line->selectAll();
    uitest::typeText(line, QStringLiteral("12.5"));
    // Turns null when Qt deletes the widget, so it can be asked after the close, when the raw edit
    // pointer must no longer be used.
    QPointer<QWidget> boxWidget = edit->widget();
    uitest::pressKey(line, Qt::Key_Return);
    EXPECT_EQ(list.processed, std::vector<std::wstring>({L"1,1=12.5"}));
    // The list forgets the box as soon as it commits, before the object itself goes.
    EXPECT_EQ(list.openEdit(), nullptr);
    EXPECT_EQ(edit->m_nItem, 1); // still a live object: ASan would object otherwise
    EXPECT_FALSE(boxWidget.isNull());
    uitest::pumpEvents();
    EXPECT_TRUE(boxWidget.isNull());
    EXPECT_EQ(list.GetItemText(1, 1), CString(L"10"));
    EXPECT_TRUE(owner.messages.empty());

    // An unchanged box closes without a report; Escape drops a changed one.
    click(2, 1);
    ASSERT_NE(list.openEdit(), nullptr);
    uitest::pressKey(list.openEdit()->widget(), Qt::Key_Return);
    click(2, 1);
    uitest::typeText(list.openEdit()->widget(), QStringLiteral("7"));
    uitest::pressKey(list.openEdit()->widget(), Qt::Key_Escape);
    // The one report is still "1,1=12.5" from above.
    EXPECT_EQ(list.processed.size(), 1u);
    uitest::pumpEvents();
}

TEST_F(ListCtrlTest, FocusLeavingTheBoxCommitsFromInsideItsOwnHandler)
{
    CEdit other;
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 170, 100, 190), &owner, 1301));
    click(2, 1);
    CVdUiListCtrlEdit* edit = list.openEdit();
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    uitest::typeText(edit->widget(), QStringLiteral("5"));
    QPointer<QWidget> boxWidget = edit->widget();
    // No key is pressed: losing the focus alone has to commit the "5".
    other.SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(list.processed, std::vector<std::wstring>({L"2,1=5"}));
    uitest::pumpEvents();
    EXPECT_TRUE(boxWidget.isNull());
}

TEST_F(ListCtrlTest, ChecksToggleIndexCellsCommitTheEntryAndTheLowerCellStaysShut)
{
    // Check cells: "1" gives "0", "0" and "" give "1", at once.
    for (int item : {0, 1, 2})
        click(item, 3);
    EXPECT_EQ(list.processed, std::vector<std::wstring>({L"0,3=0", L"1,3=1", L"2,3=1"}));
    list.processed.clear();

    // The index cell opens on GetListArray's current entry; the third entry commits "2".
    click(1, 2);
    CVdUiListCtrlCombo* combo = list.openCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 4);
    EXPECT_EQ(combo->GetCurSel(), 1);
    auto* qtCombo = qobject_cast<QComboBox*>(combo->widget());
    ASSERT_NE(qtCombo, nullptr);
    qtCombo->setCurrentIndex(2);
    // Setting the index from code is followed by the notification a user's choice would bring; its
    // code travels in the high word of wParam.
    combo->SendMessage(WM_REFLECT_BASE + WM_COMMAND, MAKEWPARAM(0, CBN_SELENDOK), 0);
    MSG enter{combo->m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_TRUE(combo->PreTranslateMessage(&enter));
    // The report carries the index of the entry, "2", not its text "Справа".
    EXPECT_EQ(list.processed, std::vector<std::wstring>({L"1,2=2"}));
    EXPECT_EQ(list.openCombo(), nullptr);
    uitest::pumpEvents();

    // Item 0 of the lower column: no editor; read-only column 0: nothing either.
    click(0, 1);
    EXPECT_EQ(list.openEdit(), nullptr);
    click(1, 0);
    EXPECT_EQ(list.openEdit(), nullptr);
    EXPECT_EQ(list.processed.size(), 1u);
    EXPECT_TRUE(owner.messages.empty());
}

TEST_F(ListCtrlTest, CellsArePaintedInIndexColoursAndCtrlASelectsAll)
{
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    QApplication::processEvents();
    const QImage image = list.widget()->grab().toImage();
    vdtest::savePicture(image, QStringLiteral("ListCtrl"));
    auto colourAt = [&](int item, int column) {
        CRect cell;
        list.GetSubItemRect(item, column, LVIR_LABEL, cell);
        // Away from the text: column 1 is right-aligned, the texts of the others are short.
        const QRgb pixel = image.pixel(column == 1 ? cell.left + 3 : cell.right - 5, cell.top + 2);
        return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
    };
    EXPECT_EQ(colourAt(0, 1), acedGetRGB(253)); // the lower cell
    EXPECT_EQ(colourAt(1, 1), acedGetRGB(255)); // editable
    EXPECT_EQ(colourAt(1, 0), acedGetRGB(9));   // read-only
    // Selection wins over the column's state: this cell is editable and would otherwise have
    // colour 255.
    EXPECT_EQ(colourAt(2, 2), acedGetRGB(250)); // selected
    // Being lower belongs to the column: item 0 is shaded in column 1 but not here.
    EXPECT_EQ(colourAt(0, 2), acedGetRGB(255));

    list.SetFocus();
    QTest::keyClick(list.widget(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(list.GetSelectedCount(), 3u);
    // One call for the whole command, not one for each of the three rows.
    EXPECT_EQ(list.shown, 1);
}
} // namespace cVdUiListCtrlTest

namespace cVdUiListCtrlTest
{
class RecordingView : public CVdUiListView
{
public:
    std::vector<std::wstring> processed;
    CVdUiListCtrlEdit* openEdit() const { return m_pEdit; }
    void ProcessData(CString text, int item, int subItem) override
    {
        processed.push_back(std::to_wstring(item) + L"," + std::to_wstring(subItem) + L"=" + std::wstring(static_cast<LPCTSTR>(text)));
    }
};

TEST_F(ListCtrlTest, AListViewIsMadeByClassNameAndEditsItsCellsAlike)
{
    CObject* made = RUNTIME_CLASS(CVdUiListView)->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CListView)));
    // CreateObject leaves the new object to its caller.
    delete static_cast<CWnd*>(made);

    RecordingView view;
    ASSERT_TRUE(view.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 120), &owner, 1302));
    // One column goes in through GetListCtrl() and the next through the view itself; both must
    // reach the same list.
    view.GetListCtrl().InsertColumn(0, L"Имя", LVCFMT_LEFT, 100);
    view.InsertColumn(1, L"Значение", LVCFMT_LEFT, 100);
    view.SetColumnParams(1, 0, 1);
    view.InsertItem(0, L"Первая");
    view.SetItemText(0, 1, L"1");
    QApplication::processEvents();
    CRect cell;
    ASSERT_TRUE(view.GetSubItemRect(0, 1, LVIR_LABEL, cell));
    QTest::mouseClick(view.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(cell.CenterPoint().x, cell.CenterPoint().y));
    CVdUiListCtrlEdit* edit = view.openEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->m_bView, 1);
    uitest::typeText(edit->widget(), QStringLiteral("Вторая"));
    // Tab commits just as Enter does in the tests above.
    uitest::pressKey(edit->widget(), Qt::Key_Tab);
    EXPECT_EQ(view.processed, std::vector<std::wstring>({L"0,1=Вторая"}));
    EXPECT_EQ(view.GetItemText(0, 1), CString(L"1"));
    // Lets the posted close of the box arrive while its parent window still exists.
    uitest::pumpEvents();
    view.DestroyWindow();
}
} // namespace cVdUiListCtrlTest
