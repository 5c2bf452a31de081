// The members of the controls: buttons and their groups, edits, combo and list boxes, list
// controls, progress bars and image lists, with the notifications each sends.

#include "UiTestSupport.h"

#include "TestPicture.h"
#include "ui/CBitmap.h"
#include "ui/CButton.h"
#include "ui/CClientDC.h"
#include "ui/CComboBox.h"
#include "ui/CComboBoxEx.h"
#include "ui/CDC.h"
#include "ui/CEdit.h"
#include "ui/CImageList.h"
#include "ui/CListBox.h"
#include "ui/CListCtrl.h"
#include "ui/CProgressCtrl.h"
#include "ui/CStatic.h"
#include "ui/VdUiResources.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace controlsTest
{
namespace
{
// A parent that records the notifications of its controls.
class NoticeWnd : public CWnd
{
public:
    // One record serves both message kinds. WM_COMMAND fills the id and the code alone, so -1 in
    // item and subItem and 0 in the states mean that the notification said nothing of them.
    struct Notice
    {
        UINT id;
        UINT code;
        int item = -1;
        int subItem = -1;
        UINT oldState = 0;
        UINT newState = 0;
    };
    // Kept in order of arrival and not emptied by this class: a test that counts from a certain
    // point clears it there first.
    std::vector<Notice> notices;

protected:
    // The low word of wParam is the control's id and the high word its notification code. TRUE
    // reports the command as handled; the base class is not asked.
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        notices.push_back({LOWORD(wParam), HIWORD(wParam)});
        return TRUE;
    }
    // Each notification begins with an NMHDR, which gives the id and the code. The result pointer
    // is left untouched and TRUE reports the notification as handled.
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override
    {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        Notice notice{static_cast<UINT>(header->idFrom), header->code};
        // Just these four codes are read as an NMLISTVIEW. Other notifications may carry a shorter
        // structure, where reading past the header would take in foreign memory. The structure
        // sent with a click begins with the same item and state fields, so the one cast serves all
        // four.
        if (header->code == LVN_ITEMCHANGED || header->code == LVN_COLUMNCLICK || header->code == NM_CLICK ||
            header->code == NM_DBLCLK)
        {
            auto* list = reinterpret_cast<NMLISTVIEW*>(lParam);
            notice.item = list->iItem;
            notice.subItem = list->iSubItem;
            notice.oldState = list->uOldState;
            notice.newState = list->uNewState;
        }
        notices.push_back(notice);
        return TRUE;
    }
};

// Gives each test a fresh visible parent with an empty record. The controls are locals of the test
// bodies and the parent is a member of the fixture, so the controls are destroyed before their
// parent.
class ControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        // A fatal failure here keeps the test body from running, so the tests can use the parent
        // without checking it.
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    }
    // Filters the record by control id and keeps the order of arrival. The order between two
    // different controls is lost, so a test that needs it has to read the notices themselves.
    std::vector<UINT> codes(UINT id) const
    {
        std::vector<UINT> result;
        for (const auto& n : parent.notices)
            if (n.id == id)
                result.push_back(n.code);
        return result;
    }
    NoticeWnd parent;
};

TEST_F(ControlTest, RadioGroupsFollowWsGroupAndPlainKindsKeepTheirState)
{
    // WS_GROUP starts a group that runs to the next control having it: A, B and C (1 to 3), then D
    // and E (4 and 5). The plain check box has the style as well, which ends the second group
    // before it.
    CButton a, b, c, d, e, plainCheck, plainRadio, autoCheck, tri;
    const DWORD child = WS_CHILD | WS_VISIBLE;
    ASSERT_TRUE(a.Create(L"A", child | BS_AUTORADIOBUTTON | WS_GROUP, CRect(0, 0, 60, 20), &parent, 1));
    ASSERT_TRUE(b.Create(L"B", child | BS_AUTORADIOBUTTON, CRect(0, 20, 60, 40), &parent, 2));
    ASSERT_TRUE(c.Create(L"C", child | BS_AUTORADIOBUTTON, CRect(0, 40, 60, 60), &parent, 3));
    ASSERT_TRUE(d.Create(L"D", child | BS_AUTORADIOBUTTON | WS_GROUP, CRect(80, 0, 140, 20), &parent, 4));
    ASSERT_TRUE(e.Create(L"E", child | BS_AUTORADIOBUTTON, CRect(80, 20, 140, 40), &parent, 5));
    ASSERT_TRUE(plainCheck.Create(L"P", child | BS_CHECKBOX | WS_GROUP, CRect(160, 0, 220, 20), &parent, 6));
    ASSERT_TRUE(plainRadio.Create(L"R", child | BS_RADIOBUTTON, CRect(160, 20, 220, 40), &parent, 7));
    ASSERT_TRUE(autoCheck.Create(L"K", child | BS_AUTOCHECKBOX, CRect(160, 40, 220, 60), &parent, 8));
    ASSERT_TRUE(tri.Create(L"T", child | BS_AUTO3STATE, CRect(160, 60, 220, 80), &parent, 9));

    // One button is chosen in each group. The click on C below then has to clear B and leave E,
    // which tells a grouping by WS_GROUP from one that takes in all radio buttons of the parent.
    QTest::mouseClick(b.widget(), Qt::LeftButton);
    QTest::mouseClick(e.widget(), Qt::LeftButton);
    EXPECT_EQ(b.GetCheck(), BST_CHECKED);
    EXPECT_EQ(e.GetCheck(), BST_CHECKED); // another group: B stays
    QTest::mouseClick(c.widget(), Qt::LeftButton);
    EXPECT_EQ(b.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(c.GetCheck(), BST_CHECKED);
    EXPECT_EQ(e.GetCheck(), BST_CHECKED);
    // The answer is the id of the checked button among ids 1 to 3, not its position in the range.
    EXPECT_EQ(parent.GetCheckedRadioButton(1, 3), 3);

    // Without AUTO in their style these two send BN_CLICKED but do not change their own check. The
    // owner would set it, as the SetCheck below does.
    QTest::mouseClick(plainCheck.widget(), Qt::LeftButton);
    QTest::mouseClick(plainRadio.widget(), Qt::LeftButton);
    EXPECT_EQ(plainCheck.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(plainRadio.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(codes(6), std::vector<UINT>{BN_CLICKED}); // the owner hears and decides
    plainCheck.SetCheck(BST_CHECKED);
    EXPECT_EQ(parent.IsDlgButtonChecked(6), static_cast<UINT>(BST_CHECKED));

    QTest::mouseClick(autoCheck.widget(), Qt::LeftButton);
    EXPECT_EQ(autoCheck.GetCheck(), BST_CHECKED);
    // Each click moves a three-state box one step on, from unchecked to checked to indeterminate,
    // so the second click ends at the third state.
    QTest::mouseClick(tri.widget(), Qt::LeftButton);
    QTest::mouseClick(tri.widget(), Qt::LeftButton);
    EXPECT_EQ(tri.GetCheck(), BST_INDETERMINATE);
    // Checks the button with id 1 and clears the others between 1 and 3. C, chosen by the last
    // click in that group, is therefore cleared by code without a click on it.
    parent.CheckRadioButton(1, 3, 1);
    EXPECT_EQ(a.GetCheck(), BST_CHECKED);
    EXPECT_EQ(c.GetCheck(), BST_UNCHECKED);

    // Radio buttons report double clicks; plain push buttons only with BS_NOTIFY.
    CButton push, notify;
    ASSERT_TRUE(push.Create(L"push", child, CRect(240, 0, 300, 20), &parent, 20));
    ASSERT_TRUE(notify.Create(L"notify", child | BS_NOTIFY, CRect(240, 30, 300, 50), &parent, 21));
    // The clicks made above are dropped so that the lists compared below hold just what the loop
    // causes.
    parent.notices.clear();
    // D stands for the radio buttons: it has no BS_NOTIFY and is still expected to report its
    // double click.
    for (CButton* button : {&push, &notify, &d})
    {
        // The window system's double click: a click, then a second press that is a double
        // click, then its release.
        QTest::mouseClick(button->widget(), Qt::LeftButton);
        // The event is built by hand to get exactly one double click press after the complete
        // click. The point (5, 5) lies inside each of the three buttons, and the release below
        // uses it too, so the press ends over the button.
        QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(5, 5), button->widget()->mapToGlobal(QPointF(5, 5)),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button->widget(), &second);
        QTest::mouseRelease(button->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }
    // Both buttons see the same events. Without BS_NOTIFY the second press and release count as
    // one more click; with it they give a single BN_DOUBLECLICKED, and the release adds no third
    // notification.
    EXPECT_EQ(codes(20), (std::vector<UINT>{BN_CLICKED, BN_CLICKED}));
    EXPECT_EQ(codes(21), (std::vector<UINT>{BN_CLICKED, BN_DOUBLECLICKED}));
    EXPECT_EQ(codes(4), (std::vector<UINT>{BN_CLICKED, BN_DOUBLECLICKED}));
    // The button was made without any BS_ type, and BS_PUSHBUTTON is zero, so this is the type
    // read back.
    EXPECT_EQ(push.GetButtonStyle(), static_cast<UINT>(BS_PUSHBUTTON));
    push.SetButtonStyle(BS_DEFPUSHBUTTON);
    EXPECT_EQ(push.GetButtonStyle(), static_cast<UINT>(BS_DEFPUSHBUTTON));
    // The low two bits of the state hold the check, which a push button does not have, whatever
    // its style was changed to.
    EXPECT_EQ(push.GetState() & 0x3, 0u);
    vdtest::savePicture(parent.widget(), QStringLiteral("buttons"));
}

TEST_F(ControlTest, EditSelectionLimitAndNotifications)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 22), &parent, 3));
    edit.SetWindowText(L"Пикет 12+50");
    EXPECT_EQ(codes(3), std::vector<UINT>{EN_CHANGE}); // setting the text notifies too
    // The end of a selection is the position after its last character, so 0 to 5 takes the five
    // letters of the first word and leaves the space.
    edit.SetSel(0, 5);
    int start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
    edit.ReplaceSel(L"ПК");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"ПК 12+50"));
    // An end of -1 means the end of the text. After the replacement the text has 8 characters, so
    // the selection runs from 3 to 8, and Clear then leaves the first three, the space included.
    edit.SetSel(3, -1);
    edit.GetSel(start, end);
    EXPECT_EQ(end, 8);
    edit.Clear();
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"ПК "));

    // The limit counts the whole text and not what is typed: three characters are there already,
    // so two of the three typed letters still fit.
    edit.SetLimitText(5);
    EXPECT_EQ(edit.GetLimitText(), 5u);
    // A start of -1 drops the selection, so the typing that follows adds to the text and replaces
    // none of it.
    edit.SetSel(-1, 0);
    uitest::typeText(edit.widget(), QStringLiteral("абв"));
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"ПК аб")); // the sixth character is refused

    // The style bit has to follow the call, since GetStyle is how other code learns of the state.
    // The typed letter below must leave the text as it was.
    EXPECT_TRUE(edit.SetReadOnly(TRUE));
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
    uitest::typeText(edit.widget(), QStringLiteral("x"));
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"ПК аб"));
    EXPECT_EQ(edit.GetLineCount(), 1);

    CEdit lines;
    ASSERT_TRUE(lines.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 30, 200, 100), &parent, 4));
    // One line break makes two lines. The text has to come back with \r\n as it was given, not
    // with a bare \n.
    lines.SetWindowText(L"первая\r\nвторая");
    EXPECT_EQ(lines.GetLineCount(), 2);
    lines.GetWindowText(text);
    EXPECT_EQ(text, CString(L"первая\r\nвторая"));

    // Focus changes reach the owner.
    edit.SetFocus();
    // The first edit has the focus by now; clearing here keeps the notification of that out of the
    // lists. After it the second edit gains and then loses the focus, and the first loses and then
    // regains it.
    parent.notices.clear();
    lines.SetFocus();
    edit.SetFocus();
    EXPECT_EQ(codes(4), (std::vector<UINT>{EN_SETFOCUS, EN_KILLFOCUS}));
    EXPECT_EQ(codes(3), (std::vector<UINT>{EN_KILLFOCUS, EN_SETFOCUS}));
    EXPECT_EQ(CWnd::GetFocus(), &edit);
}

// Hears the focus leaving the edit it took over.
class TakenEdit : public CEdit
{
public:
    // The handle of the window that took the focus at each loss, or null where no window was
    // named.
    std::vector<HWND> lostTo;

protected:
    // Reached through the message map, not as a virtual function. The handle is recorded first and
    // the base handler is then called, so the edit still does its usual work on losing the focus.
    void OnKillFocus(CWnd* newWnd)
    {
        lostTo.push_back(newWnd ? newWnd->GetSafeHwnd() : nullptr);
        CEdit::OnKillFocus(newWnd);
    }
    DECLARE_MESSAGE_MAP()
};

// The entry is what leads WM_KILLFOCUS to the class. Without it the message would go on to CEdit
// and lostTo would stay empty.
BEGIN_MESSAGE_MAP(TakenEdit, CEdit)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

// Child windows in the order they were made; an editable combo box's edit is a window of its
// own that a class may take over.
TEST_F(ControlTest, ChildWindowsInOrderAndTheComboBoxEditWindow)
{
    CWnd first, second;
    ASSERT_TRUE(first.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 1));
    ASSERT_TRUE(second.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(20, 0, 30, 10), &parent, 2));
    // GW_CHILD gives the child made first and GW_HWNDNEXT the one made after it. The walk ends
    // with null at the last sibling, and a window without children gives null at once.
    EXPECT_EQ(parent.GetWindow(GW_CHILD), &first);
    EXPECT_EQ(first.GetWindow(GW_HWNDNEXT), &second);
    EXPECT_EQ(second.GetWindow(GW_HWNDNEXT), nullptr);
    EXPECT_EQ(first.GetWindow(GW_CHILD), nullptr);
    EXPECT_EQ(parent.GetWindow(GW_HWNDNEXT), nullptr); // a top-level window

    // A drop-down list has no text to type, so it has no edit window. Code that looks for one has
    // to expect null here, unlike with CBS_DROPDOWN below.
    CComboBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 20, 150, 200), &parent, 5));
    EXPECT_EQ(list.GetWindow(GW_CHILD), nullptr);
    CComboBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 60, 150, 200), &parent, 6));
    // The box made this window itself; the test only looks it up and does not delete it.
    CWnd* edit = box.GetWindow(GW_CHILD);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->IsKindOf(RUNTIME_CLASS(CEdit)));
    // The edit has a fixed id inside its box, so GetDlgItem on the box finds the same window that
    // GW_CHILD gives.
    EXPECT_EQ(edit->GetDlgCtrlID(), 1001);
    EXPECT_EQ(box.GetDlgItem(1001), edit);
    EXPECT_EQ(edit->GetParent(), &box);
    EXPECT_EQ(edit->GetWindow(GW_HWNDNEXT), nullptr);
    box.SetWindowText(L"Ось");
    CString text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, CString(L"Ось"));

    // Taken over, the edit hears its own messages; the box keeps working through it.
    TakenEdit taken;
    // From here on the object standing for this window is the test's own, as the next check shows.
    // The earlier pointer is not used again.
    ASSERT_TRUE(taken.SubclassWindow(edit->GetSafeHwnd()));
    EXPECT_EQ(box.GetWindow(GW_CHILD), &taken);
    taken.SetWindowText(L"Уклон");
    box.GetWindowText(text);
    EXPECT_EQ(text, CString(L"Уклон"));
    // The message is sent straight to the edit with the gaining window in wParam, so the handler
    // is tried without a real change of focus and must record exactly one loss.
    taken.SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(first.GetSafeHwnd()));
    EXPECT_EQ(taken.lostTo, (std::vector<HWND>{first.GetSafeHwnd()}));
    // The handle is read before Detach, which clears the member. Detaching comes before the box is
    // destroyed, so the taken object no longer stands for a window that goes away with its box.
    const HWND handle = taken.m_hWnd;
    EXPECT_EQ(taken.Detach(), handle);
    box.DestroyWindow();
}

TEST_F(ControlTest, ComboBoxItemsSearchAndSelection)
{
    CComboBox sorted;
    ASSERT_TRUE(sorted.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, CRect(0, 0, 150, 200), &parent, 5));
    // Each call returns the place the sort gave the new item, so earlier indexes shift. The order
    // ends as Ось, Отметка, профиль, Уклон: the lower case word falls between the others by its
    // letter, where a comparison of character codes would put it last.
    EXPECT_EQ(sorted.AddString(L"Уклон"), 0);
    EXPECT_EQ(sorted.AddString(L"Ось"), 0);
    EXPECT_EQ(sorted.AddString(L"профиль"), 1);
    EXPECT_EQ(sorted.AddString(L"Отметка"), 1);
    ASSERT_EQ(sorted.GetCount(), 4);
    CString text;
    sorted.GetLBText(2, text);
    EXPECT_EQ(text, CString(L"профиль"));
    // The length is in characters, without a terminator. An index beyond the four items gives
    // CB_ERR.
    EXPECT_EQ(sorted.GetLBTextLen(2), 7);
    EXPECT_EQ(sorted.GetLBTextLen(9), CB_ERR);

    // Searches start after an item and wrap round; they ignore case.
    EXPECT_EQ(sorted.FindString(-1, L"о"), 0);
    EXPECT_EQ(sorted.FindString(0, L"о"), 1);
    // After item 1 come профиль and Уклон, which do not begin with the letter, so the search goes
    // on from the top and finds item 0.
    EXPECT_EQ(sorted.FindString(1, L"о"), 0);
    EXPECT_EQ(sorted.FindStringExact(-1, L"ПРОФИЛЬ"), 2);
    // The exact search needs the whole text: the beginning of a word that FindString would accept
    // is refused here.
    EXPECT_EQ(sorted.FindStringExact(-1, L"проф"), CB_ERR);
    EXPECT_EQ(sorted.SelectString(-1, L"ук"), 3);
    EXPECT_EQ(sorted.GetCurSel(), 3);
    EXPECT_TRUE(parent.notices.empty()); // selecting through members sends nothing
    // An index out of range reports an error and also removes the selection: item 3 was chosen
    // before, and nothing is afterwards.
    EXPECT_EQ(sorted.SetCurSel(7), CB_ERR);
    EXPECT_EQ(sorted.GetCurSel(), CB_ERR);

    // The value is put on Отметка at index 1. When item 0 is deleted further down, the same item
    // and its value are found at index 0.
    EXPECT_EQ(sorted.SetItemData(1, 777), 0);
    EXPECT_EQ(sorted.GetItemData(1), 777u);
    int marker = 0;
    sorted.SetItemDataPtr(2, &marker);
    EXPECT_EQ(sorted.GetItemDataPtr(2), &marker);
    // With -1 the text goes behind the four items there are, so it gets index 4. DeleteString
    // returns how many items remain, here four of five.
    EXPECT_EQ(sorted.InsertString(-1, L"Я"), 4);
    EXPECT_EQ(sorted.DeleteString(0), 4);
    EXPECT_EQ(sorted.DeleteString(10), CB_ERR);
    EXPECT_EQ(sorted.GetItemData(0), 777u); // data moves with its item

    // The user's choice notifies.
    sorted.SetCurSel(0);
    // A key press stands for the user. The list compared below holds all notifications of this box
    // since the start, so it also shows that no call above sent one.
    uitest::pressKey(sorted.widget(), Qt::Key_Down);
    EXPECT_EQ(sorted.GetCurSel(), 1);
    EXPECT_EQ(codes(5), (std::vector<UINT>{CBN_SELCHANGE, CBN_SELENDOK}));

    EXPECT_EQ(sorted.SetDroppedWidth(300), 300);
    EXPECT_EQ(sorted.GetDroppedWidth(), 300);
    EXPECT_FALSE(sorted.GetDroppedState());
    parent.notices.clear();
    // Opening and closing without choosing sends the two notifications of the list and no change
    // of selection.
    sorted.ShowDropDown(TRUE);
    EXPECT_TRUE(sorted.GetDroppedState());
    sorted.ShowDropDown(FALSE);
    EXPECT_FALSE(sorted.GetDroppedState());
    EXPECT_EQ(codes(5), (std::vector<UINT>{CBN_DROPDOWN, CBN_CLOSEUP}));
    // Zero means success here, not the former height.
    EXPECT_EQ(sorted.SetItemHeight(0, 20), 0);
    EXPECT_EQ(sorted.GetItemHeight(0), 20);
    sorted.ResetContent();
    EXPECT_EQ(sorted.GetCount(), 0);

    // An editable combo: its text is the edit's, typing notifies.
    CComboBox editable;
    ASSERT_TRUE(editable.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 40, 150, 200), &parent, 6));
    editable.AddString(L"1:500");
    EXPECT_TRUE(editable.LimitText(4));
    // The typing goes to the line edit inside the combo box, because that is the widget that takes
    // the text. Of six characters the first four fit the limit, and each of these sends one
    // CBN_EDITCHANGE; the two refused send nothing.
    uitest::typeText(qobject_cast<QComboBox*>(editable.widget())->lineEdit(), QStringLiteral("1:1000"));
    editable.GetWindowText(text);
    EXPECT_EQ(text, CString(L"1:10"));
    EXPECT_EQ(codes(6), (std::vector<UINT>(4, CBN_EDITCHANGE)));

    // Losing the focus tells the owner; getting it does not.
    parent.widget()->activateWindow();
    // Of the three focus changes below, this box gains the focus twice and loses it once, so
    // exactly one notification is expected.
    parent.notices.clear();
    editable.SetFocus();
    sorted.SetFocus();
    editable.SetFocus();
    EXPECT_EQ(codes(6), (std::vector<UINT>{CBN_KILLFOCUS}));
}

// Paints every item as a bar of its own height (the item data) and sizes it so.
class BarList : public CListBox
{
public:
    std::vector<UINT> drawn;
    // The item's device context is wrapped for drawing by FromHandle and belongs to the caller, so
    // it is not released here. Recording the item's index lets the test see which items were asked
    // for.
    void DrawItem(LPDRAWITEMSTRUCT item) override
    {
        drawn.push_back(item->itemID);
        CDC::FromHandle(item->hDC)->FillSolidRect(&item->rcItem, RGB(0, 0, 0));
    }
    // The height is the item data, so it is right only if the list asks after the data is set.
    void MeasureItem(LPMEASUREITEMSTRUCT item) override { item->itemHeight = static_cast<UINT>(item->itemData); }
};

TEST_F(ControlTest, VariableOwnerDrawnListBoxAsksItsOwnerToPaint)
{
    BarList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT, CRect(0, 0, 120, 150),
                            &parent, 9));
    // AddString returns the index and the data is set on it afterwards. The rows must end up 12
    // and 20 high, so a height taken when the item was added would not do.
    for (int height : {12, 20})
        list.SetItemData(list.AddString(L""), static_cast<DWORD_PTR>(height));
    // Grabbing the widget makes it paint at once, without the event loop; the picture itself is
    // not needed. The checks look for each index and do not count, since a row may be painted more
    // than once.
    list.widget()->grab();
    EXPECT_NE(std::find(list.drawn.begin(), list.drawn.end(), 0u), list.drawn.end());
    EXPECT_NE(std::find(list.drawn.begin(), list.drawn.end(), 1u), list.drawn.end());
    auto* widget = qobject_cast<QListWidget*>(list.widget());
    EXPECT_EQ(widget->visualItemRect(widget->item(0)).height(), 12);
    EXPECT_EQ(widget->visualItemRect(widget->item(1)).height(), 20);
}

// Paints each item in its own colour: the item data, an RGB value.
class SwatchCombo : public CComboBox
{
public:
    std::vector<UINT> drawn;
    // Grows together with drawn, one entry for each call, so the last entries of the two describe
    // the same painting.
    std::vector<UINT> states;
    void DrawItem(LPDRAWITEMSTRUCT item) override
    {
        drawn.push_back(item->itemID);
        states.push_back(item->itemState);
        CDC* dc = CDC::FromHandle(item->hDC);
        // An index of -1 means that the face is painted with nothing selected. There is no item
        // then, and its data is no colour to paint with.
        if (item->itemID != static_cast<UINT>(-1))
            dc->FillSolidRect(&item->rcItem, static_cast<COLORREF>(item->itemData));
    }
    void MeasureItem(LPMEASUREITEMSTRUCT item) override { item->itemHeight = 18; }
};

TEST_F(ControlTest, OwnerDrawnComboPaintsItsItemsThroughDrawItem)
{
    SwatchCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, CRect(10, 10, 160, 200), &parent, 8));
    const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};
    for (COLORREF color : colors)
        combo.SetItemData(combo.AddString(L""), color);
    combo.SetCurSel(1);
    const QImage face = combo.widget()->grab().toImage();
    ASSERT_FALSE(combo.drawn.empty());
    // The face is painted as an item draw for the selected index. ODS_COMBOBOXEDIT tells such a
    // draw from that of a row in the dropped list.
    EXPECT_EQ(combo.drawn.back(), 1u);
    EXPECT_TRUE(combo.states.back() & ODS_COMBOBOXEDIT);
    // The selected item's colour fills the face's field.
    int green = 0;
    // Counts the pixels of the exact colour along the middle row. More than 20 shows a filled
    // field while leaving room for the frame and the arrow, whose widths are not fixed here.
    for (int x = 0; x < face.width(); ++x)
        if (face.pixelColor(x, face.height() / 2) == QColor(0, 160, 0))
            ++green;
    EXPECT_GT(green, 20);
    // The dropped list's items are drawn and sized by the owner too.
    combo.drawn.clear();
    // The record was emptied just before, so the face's own draws are not counted. At least three
    // calls are expected, one for each row; repeated painting may add more.
    combo.ShowDropDown(TRUE);
    auto* view = qobject_cast<QComboBox*>(combo.widget())->view();
    view->viewport()->grab();
    EXPECT_GE(combo.drawn.size(), 3u);
    EXPECT_EQ(view->sizeHintForRow(0), 18);
    vdtest::savePicture(view->window(), QStringLiteral("owner-drawn-combo-list"));
    combo.ShowDropDown(FALSE);
    vdtest::savePicture(parent.widget(), QStringLiteral("owner-drawn-combo"));
}

TEST_F(ControlTest, ListBoxSingleAndMultipleSelection)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_SORT, CRect(0, 0, 150, 120), &parent, 9));
    // Added as 3, 1, 2 and sorted to 1, 2, 3, so index 0 is the second name given. The checks
    // below use the sorted places.
    for (const wchar_t* name : {L"Слой 3", L"Слой 1", L"Слой 2"})
        list.AddString(name);
    CString text;
    list.GetText(0, text);
    EXPECT_EQ(text, CString(L"Слой 1"));
    EXPECT_EQ(list.GetTextLen(0), 6);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    EXPECT_EQ(list.SetCurSel(2), 2);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_TRUE(parent.notices.empty());
    EXPECT_EQ(list.FindString(-1, L"слой 2"), 1);
    // The search starts behind item 1, finds no match at 2 and wraps round to 0.
    EXPECT_EQ(list.FindStringExact(1, L"Слой 1"), 0);
    EXPECT_EQ(list.SelectString(-1, L"Слой 1"), 0);
    EXPECT_EQ(list.SetItemData(1, 42), 0);
    EXPECT_EQ(list.GetItemData(1), 42u);
    // Inserting in front moves Слой 2 from index 1 to 2, and its data is expected to move with it.
    // Deleting the new item returns the three that remain.
    EXPECT_EQ(list.InsertString(0, L"Нулевой"), 0);
    EXPECT_EQ(list.GetItemData(2), 42u);
    EXPECT_EQ(list.DeleteString(0), 3);
    EXPECT_EQ(list.SetTopIndex(1), 0);
    EXPECT_GE(list.GetTopIndex(), 0);
    // The user's click notifies; a double click too.
    auto* widget = qobject_cast<QListWidget*>(list.widget());
    // The rectangle is in the coordinates of the viewport, so the clicks are sent to the viewport
    // and not to the list widget.
    const QRect row = widget->visualItemRect(widget->item(2));
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_EQ(list.GetCurSel(), 2);
    QTest::mouseDClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    // Only the first and the last notification are fixed. What the second press of the double
    // click adds between them is left open.
    EXPECT_EQ(codes(9).front(), static_cast<UINT>(LBN_SELCHANGE));
    EXPECT_EQ(codes(9).back(), static_cast<UINT>(LBN_DBLCLK));
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);

    CListBox multiple;
    ASSERT_TRUE(multiple.Create(WS_CHILD | WS_VISIBLE | LBS_MULTIPLESEL, CRect(160, 0, 300, 120), &parent, 10));
    for (const wchar_t* name : {L"a", L"b", L"c", L"d"})
        multiple.AddString(name);
    multiple.SetSel(1);
    multiple.SetSel(3);
    EXPECT_EQ(multiple.GetSel(1), 1);
    EXPECT_EQ(multiple.GetSel(2), 0);
    EXPECT_EQ(multiple.GetSelCount(), 2);
    int selected[4] = {};
    // Fills in the indexes of the selected rows from the top down and returns how many it wrote,
    // at most the four there is room for.
    ASSERT_EQ(multiple.GetSelItems(4, selected), 2);
    EXPECT_EQ(selected[0], 1);
    EXPECT_EQ(selected[1], 3);
    // An index of -1 means every row, here to deselect them. An index that does not exist gives
    // LB_ERR.
    multiple.SetSel(-1, FALSE);
    EXPECT_EQ(multiple.GetSelCount(), 0);
    EXPECT_EQ(multiple.SetSel(9), LB_ERR);
}

// The order comes from the third argument: 1 sorts upwards, -1 downwards. With -1 the words 1 and
// 3 give -1 times -1, which is 1, so 1 goes after 3. Comparing instead of subtracting avoids a
// difference that does not fit an int.
int compareByDataDescending(LPARAM a, LPARAM b, LPARAM sign)
{
    return static_cast<int>(sign) * (a < b ? -1 : a > b ? 1 : 0);
}

TEST_F(ControlTest, ListControlColumnsItemsSelectionAndSorting)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 380, 200), &parent, 11));
    EXPECT_EQ(list.InsertColumn(0, L"Имя", LVCFMT_LEFT, 120), 0);
    EXPECT_EQ(list.InsertColumn(1, L"Длина", LVCFMT_RIGHT, 80), 1);
    const wchar_t* names[] = {L"Прямая", L"Дуга", L"Клотоида"};
    // The second column gets 10, 20, 30 and the data words are 1, 2, 3, so each row can be
    // recognised by its text or by its word after the columns and rows move.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(list.InsertItem(i, names[i]), i);
        list.SetItemText(i, 1, std::to_wstring(10 * (i + 1)).c_str());
        list.SetItemData(i, static_cast<DWORD_PTR>(i + 1));
    }
    // A column inserted between others moves the texts right of it.
    EXPECT_EQ(list.InsertColumn(1, L"Тип", LVCFMT_CENTER, 60), 1);
    // The new column has index 1, so the lengths move to 2 together with their width of 80, and
    // the new column's texts are empty. Deleting it below moves them back.
    EXPECT_EQ(list.GetColumnCount(), 3);
    EXPECT_EQ(list.GetItemText(1, 2), CString(L"20"));
    EXPECT_EQ(list.GetItemText(1, 1), CString());
    EXPECT_EQ(list.GetColumnWidth(2), 80);
    wchar_t heading[16] = {};
    LVCOLUMN column{};
    // The mask names the members to fill in. The text goes into the caller's buffer, so its size
    // has to be given as well.
    column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
    column.pszText = heading;
    column.cchTextMax = 16;
    ASSERT_TRUE(list.GetColumn(2, &column));
    EXPECT_EQ(std::wstring(heading), L"Длина");
    EXPECT_EQ(column.fmt, LVCFMT_RIGHT);
    EXPECT_TRUE(list.SetColumnWidth(1, 40));
    EXPECT_EQ(list.GetColumnWidth(1), 40);
    EXPECT_TRUE(list.DeleteColumn(1));
    EXPECT_EQ(list.GetItemText(1, 1), CString(L"20"));
    EXPECT_FALSE(list.DeleteColumn(5));

    // Selection through the members notifies the owner, each changed item once.
    parent.notices.clear();
    EXPECT_TRUE(list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED | LVIS_FOCUSED), static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    // The search begins behind the given row and does not wrap round, unlike the searches of the
    // list and combo boxes. A start of -1 takes in row 0.
    EXPECT_EQ(list.GetNextItem(1, LVNI_SELECTED), -1);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    // GetNextSelectedItem returns the row and moves the position on to the next selected one; the
    // position becomes null after the last, which ends the loop.
    POSITION position = list.GetFirstSelectedItemPosition();
    std::vector<int> walked;
    while (position)
        walked.push_back(list.GetNextSelectedItem(position));
    EXPECT_EQ(walked, (std::vector<int>{1, 2}));
    // Row 1 was given the focus along with the selection, yet it makes one notice, and the new
    // state in it names the selection alone.
    ASSERT_EQ(parent.notices.size(), 2u);
    EXPECT_EQ(parent.notices[0].code, LVN_ITEMCHANGED);
    EXPECT_EQ(parent.notices[0].item, 1);
    EXPECT_EQ(parent.notices[0].newState, static_cast<UINT>(LVIS_SELECTED));
    EXPECT_EQ(parent.notices[1].item, 2);

    // The user's click: the lost selections are reported before the new one.
    parent.notices.clear();
    auto* view = qobject_cast<QTreeWidget*>(list.widget());
    const QRect row0 = view->visualItemRect(view->topLevelItem(0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, row0.center());
    // Only changes of items are gathered, since the click also sends NM_CLICK, which is checked
    // separately as the last notice. Rows 1 and 2 lose the selection with a new state of 0 before
    // row 0 gains it.
    std::vector<std::pair<int, UINT>> changes;
    for (const auto& n : parent.notices)
        if (n.code == LVN_ITEMCHANGED)
            changes.emplace_back(n.item, n.newState);
    EXPECT_EQ(changes, (std::vector<std::pair<int, UINT>>{{1, 0}, {2, 0}, {0, LVIS_SELECTED}}));
    EXPECT_EQ(parent.notices.back().code, NM_CLICK);
    EXPECT_EQ(parent.notices.back().item, 0);

    // A header click names its column.
    parent.notices.clear();
    QHeaderView* header = view->header();
    // The point is five pixels into the second section, clear of the edge where a press would
    // resize the column.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    ASSERT_FALSE(parent.notices.empty());
    EXPECT_EQ(parent.notices.back().code, LVN_COLUMNCLICK);
    EXPECT_EQ(parent.notices.back().subItem, 1);

    // Sorting by data words with the caller's comparison keeps selection with its item.
    ASSERT_TRUE(list.SortItems(compareByDataDescending, static_cast<DWORD_PTR>(-1)));
    // The data words 1, 2, 3 now stand as 3, 2, 1. The row selected by the click was the first and
    // has the word 1, so it is found selected at index 2.
    EXPECT_EQ(list.GetItemText(0, 0), CString(L"Клотоида"));
    EXPECT_EQ(list.GetItemText(2, 0), CString(L"Прямая"));
    EXPECT_EQ(list.GetItemData(2), 1u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);

    LVITEM item{};
    // Only members named in the mask are used, here the text and the data word. The cast is needed
    // because the same pointer serves for reading, where the text is written through it.
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = 1;
    item.pszText = const_cast<LPWSTR>(L"Новая");
    item.lParam = 99;
    EXPECT_EQ(list.InsertItem(&item), 1);
    wchar_t buffer[16] = {};
    LVITEM read{};
    read.mask = LVIF_TEXT | LVIF_PARAM;
    read.iItem = 1;
    read.pszText = buffer;
    read.cchTextMax = 16;
    ASSERT_TRUE(list.GetItem(&read));
    EXPECT_EQ(std::wstring(buffer), L"Новая");
    EXPECT_EQ(read.lParam, 99);
    EXPECT_TRUE(list.DeleteItem(1));
    EXPECT_FALSE(list.DeleteItem(7));
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_TRUE(list.EnsureVisible(2, FALSE));
    EXPECT_EQ(list.GetTopIndex(), 0);
    vdtest::savePicture(parent.widget(), QStringLiteral("list-control"));
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
}

// Answers "after" to its first question and "before" to every later one: no order at all.
int changingMind(LPARAM, LPARAM, LPARAM calls)
{
    return (*reinterpret_cast<int*>(calls))++ == 0 ? 1 : -1;
}

// Descending by thirds of the value: rows 0 to 2 are equal, and so on.
int byThirdsDescending(LPARAM a, LPARAM b, LPARAM)
{
    // Positive when b belongs to a higher third, which puts a behind it: for 0 and 5 it is 1 - 0 =
    // 1. The rows here are 0 to 39, so the difference fits an int easily.
    return static_cast<int>(b / 3 - a / 3);
}

TEST_F(ControlTest, ListControlSortsKeepEveryRowWhateverTheComparisonAnswers)
{
    // By data words and by indexes: the data word of each row is its first index.
    for (const bool byIndex : {false, true})
    {
        SCOPED_TRACE(byIndex ? "SortItemsEx" : "SortItems");
        CListCtrl list;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 120), &parent, 13));
        list.InsertColumn(0, L"Слой", LVCFMT_LEFT, 120);
        constexpr int kRows = 40;
        std::vector<std::wstring> names;
        for (int i = 0; i < kRows; ++i)
        {
            names.push_back(L"Слой " + std::to_wstring(i));
            list.InsertItem(i, names.back().c_str());
            list.SetItemData(i, static_cast<DWORD_PTR>(i));
        }
        // SortItems hands the data words to the comparison and SortItemsEx the row indexes. While
        // each row's word equals its index, the same comparison has the same meaning for both.
        const auto sort = [&](PFNLVCOMPARE compare, DWORD_PTR data) {
            return byIndex ? list.SortItemsEx(compare, data) : list.SortItems(compare, data);
        };
        const auto shown = [&] {
            std::vector<std::wstring> texts;
            for (int i = 0; i < list.GetItemCount(); ++i)
                texts.emplace_back(static_cast<LPCTSTR>(list.GetItemText(i, 0)));
            return texts;
        };
        int calls = 0;
        ASSERT_TRUE(sort(changingMind, reinterpret_cast<DWORD_PTR>(&calls)));
        // More than one call is needed for the answers to have contradicted each other at all.
        EXPECT_GT(calls, 1);
        std::vector<std::wstring> after = shown();
        std::vector<std::wstring> expected = names;
        // Both lists are sorted by text so that only their contents count. A row lost or doubled
        // by the sort would show; the order it left is of no interest here.
        std::sort(after.begin(), after.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(after, expected); // a permutation of the rows

        // A consistent comparison: the order of a stable sort, equal rows in their order.
        for (int i = 0; i < kRows; ++i)
        {
            // The first sort left the rows in an unknown order. Texts and data words are set anew
            // by position, so that word, index and name agree again before the second sort.
            list.SetItemText(i, 0, names[static_cast<size_t>(i)].c_str());
            list.SetItemData(i, static_cast<DWORD_PTR>(i));
        }
        std::vector<int> order(kRows);
        for (int i = 0; i < kRows; ++i)
            order[static_cast<size_t>(i)] = i;
        // The reference order begins with 39 alone, then 36, 37, 38, then 33, 34, 35, and ends
        // with 0, 1, 2. Inside each third the rows keep rising, which an unstable sort could
        // break.
        std::stable_sort(order.begin(), order.end(), [](int a, int b) { return a / 3 > b / 3; });
        expected.clear();
        for (const int i : order)
            expected.push_back(names[static_cast<size_t>(i)]);
        ASSERT_TRUE(sort(byThirdsDescending, 0));
        EXPECT_EQ(shown(), expected);
    }
}

TEST_F(ControlTest, ListControlSingleSelectionFollowsTheStyle)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 120), &parent, 12));
    list.InsertColumn(0, L"Слой", LVCFMT_LEFT, 120);
    for (int i = 0; i < 4; ++i)
        list.InsertItem(i, std::to_wstring(i).c_str());
    auto* view = qobject_cast<QTreeWidget*>(list.widget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // Row 2 is the only one given the focus. Row 3 is selected after it without the focus bit, so
    // the focused row and the one selected last differ, and the check below can tell which of them
    // stays.
    list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_EQ(list.GetSelectedCount(), 3u);

    // Switched on, the focused selected item stays alone selected.
    EXPECT_TRUE(list.ModifyStyle(0, LVS_SINGLESEL));
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    // A click on another row then replaces the selection.
    QTreeWidgetItem* row = view->topLevelItem(0);
    // With the control key held, a click would add to the selection in extended mode. Here it has
    // to replace it, which shows that the style governs the mouse too.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, view->visualItemRect(row).center());
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
    // Selecting by code replaces the selection too: the owner hears the loss, then the gain.
    parent.notices.clear();
    EXPECT_TRUE(list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED));
    vdtest::savePicture(parent.widget(), QStringLiteral("list-control-single-selection"));
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 3);
    // Two notices for one call: row 0 with a new state of 0, then row 3 with the selection. An
    // owner that follows the notices sees at no time two rows selected.
    ASSERT_EQ(parent.notices.size(), 2u);
    EXPECT_EQ(parent.notices[0].item, 0);
    EXPECT_EQ(parent.notices[0].newState, 0u);
    EXPECT_EQ(parent.notices[1].item, 3);
    EXPECT_EQ(parent.notices[1].newState, static_cast<UINT>(LVIS_SELECTED));
    // Selecting the selected row again tells nothing; every row at once leaves the last selected.
    parent.notices.clear();
    EXPECT_TRUE(list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_TRUE(parent.notices.empty());
    EXPECT_TRUE(list.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 3);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // A state of 0 with the selection in the mask clears it. The style allows one row at most, but
    // having none selected is allowed too.
    list.SetItemState(1, 0, LVIS_SELECTED);
    EXPECT_EQ(list.GetSelectedCount(), 0u);
    // Leaves one row selected, so that the control-click after the style is removed has something
    // to add to.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);

    // Switched off, a control-click adds to the selection again.
    EXPECT_TRUE(list.ModifyStyle(LVS_SINGLESEL, 0));
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    row = view->topLevelItem(3);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, view->visualItemRect(row).center());
    EXPECT_EQ(list.GetSelectedCount(), 2u);
    // Setting a style it has changes nothing.
    EXPECT_FALSE(list.ModifyStyle(0, LVS_REPORT));
    EXPECT_EQ(list.GetSelectedCount(), 2u);
}

TEST_F(ControlTest, ListControlCheckBoxesAndImages)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 300, 150), &parent, 12));
    list.InsertColumn(0, L"Слой", LVCFMT_LEFT, 150);
    // Returns the extended style there was before, which is none for a new list.
    EXPECT_EQ(list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT), 0u);
    EXPECT_EQ(list.GetExtendedStyle(), static_cast<DWORD>(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT));
    list.InsertItem(0, L"0");
    list.InsertItem(1, L"Оси");
    parent.notices.clear();
    EXPECT_TRUE(list.SetCheck(1));
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_FALSE(list.GetCheck(0));
    ASSERT_EQ(parent.notices.size(), 1u);
    // The check is kept as a state image: 1 is unchecked and 2 is checked, shifted into the bits
    // of LVIS_STATEIMAGEMASK. Setting it sends one notice with both the old and the new image.
    EXPECT_EQ(parent.notices[0].newState, static_cast<UINT>(INDEXTOSTATEIMAGEMASK(2)));
    EXPECT_EQ(parent.notices[0].oldState, static_cast<UINT>(INDEXTOSTATEIMAGEMASK(1)));
    EXPECT_EQ(list.GetItemState(1, LVIS_STATEIMAGEMASK), static_cast<UINT>(INDEXTOSTATEIMAGEMASK(2)));

    // Two 4 x 4 images from one strip.
    std::vector<uint32_t> pixels(8 * 4, 0x00FF0000);
    // The strip is 8 pixels wide and stored row by row. Columns 4 to 7 become blue and 0 to 3 stay
    // red, which gives two images of 4 x 4.
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            pixels[static_cast<size_t>(y * 8 + x)] = 0x000000FF;
    CBitmap strip;
    ASSERT_TRUE(strip.CreateBitmap(8, 4, 1, 32, pixels.data()));
    CImageList images;
    ASSERT_TRUE(images.Create(4, 4, ILC_COLOR32 | ILC_MASK, 2, 2));
    // Returns the index of the first image added. A strip 8 wide cut into pieces of 4 gives two,
    // numbered 0 and 1.
    EXPECT_EQ(images.Add(&strip, RGB(0, 0, 0)), 0);
    EXPECT_EQ(images.GetImageCount(), 2);
    EXPECT_EQ(list.SetImageList(&images, LVSIL_SMALL), nullptr);
    EXPECT_EQ(list.GetImageList(LVSIL_SMALL), &images);
    LVITEM item{};
    // Only the image is named in the mask, so the item's text is not given and not asked for.
    item.mask = LVIF_IMAGE;
    item.iItem = 0;
    item.iImage = 1;
    EXPECT_TRUE(list.SetItem(&item));
    LVITEM read{};
    read.mask = LVIF_IMAGE;
    read.iItem = 0;
    ASSERT_TRUE(list.GetItem(&read));
    EXPECT_EQ(read.iImage, 1);
    EXPECT_EQ(list.InsertItem(2, L"с картинкой", 0), 2);
    auto* view = qobject_cast<QTreeWidget*>(list.widget());
    EXPECT_FALSE(view->topLevelItem(2)->icon(0).isNull());
    vdtest::savePicture(parent.widget(), QStringLiteral("list-control-checks"));
}

TEST_F(ControlTest, ImageListCutsStripsAndAppliesMasks)
{
    // A strip of three 2 x 2 images: red, the mask colour (white), blue.
    const uint32_t red = 0xFF0000, white = 0xFFFFFF, blue = 0x0000FF;
    // Two rows of six pixels, the upper one first. Each image takes two neighbouring columns, so
    // the same colours stand one row below the other.
    const uint32_t pixels[] = {red, red, white, white, blue, blue, red, red, white, white, blue, blue};
    CBitmap strip;
    ASSERT_TRUE(strip.CreateBitmap(6, 2, 1, 32, pixels));
    EXPECT_FALSE(strip.CreateBitmap(0, 2, 1, 32, pixels));
    EXPECT_FALSE(strip.CreateBitmap(2, 2, 1, 24, pixels));
    BITMAP info{};
    ASSERT_TRUE(strip.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 6);
    // Row 1, column 4 is element 1 * 6 + 4 = 10, a blue one. Column 6 is already outside, and the
    // answer there is a value that no colour has.
    EXPECT_EQ(strip.GetPixel(4, 1), RGB(0, 0, 255));
    EXPECT_EQ(strip.GetPixel(6, 0), 0xFFFFFFFFu);

    CImageList images;
    EXPECT_EQ(images.Add(&strip, RGB(255, 255, 255)), -1); // not created
    ASSERT_TRUE(images.Create(2, 2, ILC_COLOR32 | ILC_MASK, 3, 1));
    // A list that exists already is not created anew, so the size and images it has cannot be
    // replaced by accident.
    EXPECT_FALSE(images.Create(2, 2, 0, 1, 1));
    // Each strip adds three images, so the second one starts at index 3 and the count comes to 6.
    EXPECT_EQ(images.Add(&strip, RGB(255, 255, 255)), 0);
    EXPECT_EQ(images.Add(&strip, RGB(255, 255, 255)), 3);
    EXPECT_EQ(images.GetImageCount(), 6);
    int cx = 0, cy = 0;
    ASSERT_TRUE(images.GetIconSize(cx, cy));
    EXPECT_EQ(cx, 2);

    // Drawn into a bitmap: the masked image leaves the background.
    CBitmap target;
    ASSERT_TRUE(target.CreateCompatibleBitmap(nullptr, 6, 2));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    dc.SelectObject(&target);
    dc.FillSolidRect(0, 0, 6, 2, RGB(0, 255, 0));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(images.Draw(&dc, i, CPoint(2 * i, 0), ILD_NORMAL));
    EXPECT_FALSE(images.Draw(&dc, 9, CPoint(0, 0), ILD_NORMAL));
    // The bitmap is taken out of the context before its pixels are read. The cast picks the
    // overload for bitmaps, which a bare nullptr would leave open.
    dc.SelectObject(static_cast<CBitmap*>(nullptr));
    EXPECT_EQ(target.GetPixel(0, 0), RGB(255, 0, 0));
    // Column 3 belongs to the second image, all of it in the mask colour, so the green filled in
    // before shows through.
    EXPECT_EQ(target.GetPixel(3, 1), RGB(0, 255, 0));
    EXPECT_EQ(target.GetPixel(5, 0), RGB(0, 0, 255));

    // One of six images goes and five remain, so index 8 is refused. An index of -1 removes all of
    // them but keeps the list until DeleteImageList drops its handle.
    EXPECT_TRUE(images.Remove(1));
    EXPECT_EQ(images.GetImageCount(), 5);
    EXPECT_FALSE(images.Remove(8));
    EXPECT_TRUE(images.Remove(-1));
    EXPECT_EQ(images.GetImageCount(), 0);
    EXPECT_TRUE(images.DeleteImageList());
    EXPECT_EQ(images.GetSafeHandle(), nullptr);
}

TEST_F(ControlTest, ProgressBarKeepsItsPositionInRangeAndStepsRound)
{
    CProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, CRect(0, 0, 200, 16), &parent, 13));
    int lower = -1, upper = -1;
    bar.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 100);
    bar.SetRange32(0, 1000000);
    // Returns the position before the call, not the one it sets. The range is beyond 16 bits, so
    // the position has to be kept whole.
    EXPECT_EQ(bar.SetPos(250000), 0);
    EXPECT_EQ(bar.GetPos(), 250000);
    bar.SetPos(2000000);
    EXPECT_EQ(bar.GetPos(), 1000000);
    // A new range also pulls in the position: 1000000 becomes the upper limit 20. The value of -5
    // below is raised to the lower limit in the same way.
    bar.SetRange(10, 20);
    EXPECT_EQ(bar.GetPos(), 20);
    bar.SetPos(-5);
    EXPECT_EQ(bar.GetPos(), 10);
    EXPECT_EQ(bar.OffsetPos(4), 10);
    EXPECT_EQ(bar.GetPos(), 14);
    // Returns the former step, 10 for a new bar. The next step goes from 14 to 19.
    EXPECT_EQ(bar.SetStep(5), 10);
    bar.StepIt();
    EXPECT_EQ(bar.GetPos(), 19);
    bar.StepIt(); // 24 runs past 20 and wraps to 14
    // What runs past the range is carried round: 24 less the range's width of 10 is 14. The bar
    // does not simply start again at 10.
    EXPECT_EQ(bar.GetPos(), 14);
    vdtest::savePicture(parent.widget(), QStringLiteral("progress"));
}

TEST_F(ControlTest, StaticShowsTextIconsAndBitmapsAndReportsClicks)
{
    CStatic label;
    ASSERT_TRUE(label.Create(L"Текст", WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOTIFY, CRect(0, 0, 100, 20), &parent, 14));
    CString text;
    label.GetWindowText(text);
    EXPECT_EQ(text, CString(L"Текст"));
    EXPECT_TRUE(qobject_cast<QLabel*>(label.widget())->alignment() & Qt::AlignHCenter);
    // The click is reported because the label was made with SS_NOTIFY; a static control without it
    // keeps clicks to itself.
    QTest::mouseClick(label.widget(), Qt::LeftButton);
    EXPECT_EQ(codes(14), std::vector<UINT>{STN_CLICKED});

    const uint32_t pixels[4] = {0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00};
    // Registers the 2 x 2 picture under the id 3000, where LoadIcon finds it. The neighbouring id
    // is not registered and gives null.
    ASSERT_TRUE(vdhost::registerImagePixels(nullptr, vdhost::UiResourceKind::Icon, 3000, 2, 2, pixels));
    HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(3000));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(3001)), nullptr);
    EXPECT_EQ(label.SetIcon(icon), nullptr);
    EXPECT_EQ(label.GetIcon(), icon);
    EXPECT_FALSE(qobject_cast<QLabel*>(label.widget())->pixmap().isNull());

    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(3, 3, 1, 32, nullptr));
    // Returns the former bitmap and not the former icon, so the answer is null although an icon
    // was shown until now.
    EXPECT_EQ(label.SetBitmap(bitmap), nullptr);
    EXPECT_EQ(label.GetBitmap(), static_cast<HBITMAP>(bitmap));
    EXPECT_EQ(qobject_cast<QLabel*>(label.widget())->pixmap().width(), 3);
    // Takes the registered icon away again, so it is not found after this test.
    vdhost::unregisterUiResources(nullptr);
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(3000)), nullptr);
}
} // namespace

namespace
{
TEST_F(ControlTest, ComboBoxExItemsCarryImages)
{
    CComboBoxEx combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 160, 200), &parent, 15));
    const uint32_t pixels[] = {0xFF0000, 0x00FF00};
    CBitmap strip;
    ASSERT_TRUE(strip.CreateBitmap(2, 1, 1, 32, pixels));
    CImageList images;
    // The images are single pixels, so the strip of two gives exactly the indexes 0 and 1 used
    // below.
    ASSERT_TRUE(images.Create(1, 1, ILC_COLOR32, 2, 0));
    images.Add(&strip, RGB(0, 0, 1));
    EXPECT_EQ(combo.SetImageList(&images), nullptr);
    EXPECT_EQ(combo.GetImageList(), &images);
    COMBOBOXEXITEM item{};
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_LPARAM;
    // An index of -1 adds the item at the end, which in an empty box is 0. The second item is then
    // inserted at 0 and moves the first to 1, where it is read back with its text, image and data
    // word.
    item.iItem = -1;
    item.pszText = const_cast<LPWSTR>(L"Сплошная");
    item.iImage = 1;
    item.lParam = 5;
    EXPECT_EQ(combo.InsertItem(&item), 0);
    item.pszText = const_cast<LPWSTR>(L"Штрих");
    item.iItem = 0;
    item.iImage = 0;
    EXPECT_EQ(combo.InsertItem(&item), 0);
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    wchar_t text[16] = {};
    COMBOBOXEXITEM read{};
    read.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_LPARAM;
    read.iItem = 1;
    read.pszText = text;
    read.cchTextMax = 16;
    ASSERT_TRUE(combo.GetItem(&read));
    EXPECT_EQ(std::wstring(text), L"Сплошная");
    EXPECT_EQ(read.iImage, 1);
    EXPECT_EQ(read.lParam, 5);
    auto* widget = qobject_cast<QComboBox*>(combo.widget());
    EXPECT_FALSE(widget->itemIcon(1).isNull());
    // Only the image is changed. The list has two images, so 7 names none: the call still succeeds
    // and the row simply loses its icon.
    read.mask = CBEIF_IMAGE;
    read.iImage = 7; // no such image
    EXPECT_TRUE(combo.SetItem(&read));
    EXPECT_TRUE(widget->itemIcon(1).isNull());
    EXPECT_EQ(combo.GetComboBoxCtrl(), &combo);
    EXPECT_EQ(combo.DeleteItem(0), 1);
    read.iItem = 4;
    EXPECT_FALSE(combo.GetItem(&read));
}
// Fills its face with the DRAWITEMSTRUCT's context, then draws a bar through a client context
// of its own window, as owner-drawn buttons draw their borders.
class ClientContextButton : public CButton
{
public:
    // Draws by turns through the item's context and a client context, which is still open during
    // the last fill. Both have to reach the same picture in the order of the calls, or the blue
    // fill would cover the red bar.
    void DrawItem(LPDRAWITEMSTRUCT item) override
    {
        CDC::FromHandle(item->hDC)->FillSolidRect(&item->rcItem, RGB(0, 0, 255));
        CClientDC client(this);
        client.FillSolidRect(CRect(0, 0, 10, 5), RGB(255, 0, 0));
        CDC::FromHandle(item->hDC)->FillSolidRect(CRect(0, 10, 10, 15), RGB(0, 160, 0));
    }
};

TEST_F(ControlTest, ClientContextOfAnOwnerDrawnButtonDrawsIntoItsPicture)
{
    ClientContextButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 70, 40), &parent, 11));
    const QImage face = button.widget()->grab().toImage();
    // The first two points lie in the red bar, rows 0 to 4, and the green one, rows 10 to 14. The
    // last is outside both and shows the first fill.
    EXPECT_EQ(face.pixelColor(3, 2), QColor(255, 0, 0));
    EXPECT_EQ(face.pixelColor(3, 12), QColor(0, 160, 0)); // the item's context draws on after it
    EXPECT_EQ(face.pixelColor(30, 20), QColor(0, 0, 255));
}
} // namespace
} // namespace controlsTest
