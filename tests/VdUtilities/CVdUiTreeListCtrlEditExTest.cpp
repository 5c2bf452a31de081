// Editing cells of the tree-list control in place: text cells commit on Enter and send nothing
// on Escape, list cells offer the owner's entries, boolean and button cells ask the owner, and
// disabled cells open nothing but still report their image buttons.

#include "TreeListDialog.h"

#include "CVdUiTreeListCtrlComboEx.h"
#include "CVdUiTreeListCtrlEditEx.h"

#include <QComboBox>
#include <QLineEdit>

namespace cVdUiTreeListCtrlEditExTest
{
namespace
{
using vdtreelisttest::TreeListFixture;

// The helpers read the control's current state on each call, so a test can ask again after every
// click or key and see whether an editor has opened or closed.
class TreeListEditTest : public TreeListFixture
{
protected:
    // Null both when no editor is open and when its widget is not a QLineEdit, so one ASSERT_NE
    // covers both. Ask again after a commit or an Escape; a pointer kept from before belongs to an
    // editor that has closed.
    QLineEdit* editWidget() { return list().openEdit() ? qobject_cast<QLineEdit*>(list().openEdit()->widget()) : nullptr; }
    QComboBox* comboWidget() { return list().openCombo() ? qobject_cast<QComboBox*>(list().openCombo()->widget()) : nullptr; }
    // Value changes alone, in the order sent, each as "column=text": column 1 with the text 12,5
    // gives "1=12,5". Comparing the whole vector therefore also catches an extra or a missing
    // message. The row is left out and needs a check of its own.
    std::vector<std::wstring> changes() const
    {
        std::vector<std::wstring> texts;
        for (const vdtreelisttest::OwnerMessage& m : dialog.m_messages)
            if (m.message == VDUI_TREELIST_VALUE_CHANGED)
                texts.push_back(std::to_wstring(m.column) + L"=" + m.text);
        return texts;
    }
};

// Goes through four ways out of an editor: Enter, Escape, losing the focus untouched, and losing
// it after typing.
TEST_F(TreeListEditTest, TextCellCommitsOnEnterAndSendsNothingOnEscape)
{
    addColumns();
    HTREEITEM a = addRow(L"Первая", L"10", L"x");
    HTREEITEM b = addRow(L"Вторая", L"20", L"y");
    uitest::pumpEvents();

    // Column 1 opens on its first click, unlike column 0.
    click(a, 1);
    ASSERT_NE(editWidget(), nullptr);
    EXPECT_EQ(editWidget()->text(), QString("10"));
    // The whole text is selected on opening, so typing replaces the old value; without that 12,5
    // would be added to the 10.
    EXPECT_EQ(editWidget()->selectedText(), QString("10"));
    EXPECT_TRUE(editWidget()->hasFocus());
    EXPECT_EQ(list().openEdit()->m_hItem, a);
    EXPECT_EQ(list().openEdit()->m_nColumn, 1);
    uitest::typeText(editWidget(), "12,5");
    vdtest::savePicture(list().widget()->grab().toImage(), "treelist-editing");
    uitest::pressKey(editWidget(), Qt::Key_Return);
    uitest::pumpEvents();
    EXPECT_EQ(list().openEdit(), nullptr);
    EXPECT_EQ(std::wstring(list().GetItemText(a, 1)), L"12,5");
    EXPECT_EQ(changes(), std::vector<std::wstring>({L"1=12,5"}));
    // The texts from changes() carry no row, so the row is checked on the record itself.
    EXPECT_EQ(dialog.m_messages.back().item, a);

    // The log only grows until a test empties it; the checks below count from here.
    dialog.m_messages.clear();
    click(b, 2);
    ASSERT_NE(editWidget(), nullptr);
    uitest::typeText(editWidget(), "zzz");
    uitest::pressKey(editWidget(), Qt::Key_Escape);
    uitest::pumpEvents();
    EXPECT_EQ(list().openEdit(), nullptr);
    EXPECT_EQ(std::wstring(list().GetItemText(b, 2)), L"y");
    EXPECT_TRUE(changes().empty());

    // Leaving an editor without typing sends nothing either.
    click(b, 1);
    ASSERT_NE(editWidget(), nullptr);
    // Moving the focus to the dialog's other edit closes the editor without a key press.
    dialog.GetDlgItem(vdtreelisttest::IDC_OTHER)->SetFocus();
    uitest::pumpEvents();
    EXPECT_EQ(list().openEdit(), nullptr);
    EXPECT_TRUE(changes().empty());
    // Typing and then leaving commits.
    click(b, 1);
    ASSERT_NE(editWidget(), nullptr);
    uitest::typeText(editWidget(), "7");
    dialog.GetDlgItem(vdtreelisttest::IDC_OTHER)->SetFocus();
    uitest::pumpEvents();
    // Just the last edit shows up: the log was emptied before the Escape, and neither the Escape
    // nor the untouched editor added to it.
    EXPECT_EQ(changes(), std::vector<std::wstring>({L"1=7"}));
    EXPECT_EQ(std::wstring(list().GetItemText(b, 1)), L"7");
}

// The first click only makes the cell current; the second, on the cell that is now current, opens
// the editor.
TEST_F(TreeListEditTest, ColumnZeroOpensOnAClickOnTheCurrentCell)
{
    addColumns();
    HTREEITEM a = addRow(L"Первая", L"10", L"x");
    uitest::pumpEvents();
    click(a, 0);
    EXPECT_EQ(list().openEdit(), nullptr);
    click(a, 0);
    ASSERT_NE(editWidget(), nullptr);
    EXPECT_EQ(editWidget()->text(), QString("Первая"));
    uitest::pressKey(editWidget(), Qt::Key_Escape);
    uitest::pumpEvents();
}

TEST_F(TreeListEditTest, ListCellOffersTheOwnersEntriesAndSendsTheChosenIndex)
{
    addColumns(CVdUiTreeListCtrl::kList);
    HTREEITEM a = addRow(L"Слой", L"10", L"A");
    uitest::pumpEvents();
    // Four texts go in but three are offered: the last one, "1", does not become an entry. Index
    // 1, which is B, is preselected although the cell holds A, so the preselection follows the
    // owner's answer and not the cell's text.
    dialog.m_fillCombo = [](AcArray<CVdUiTreeListCtrl::ComboItem>& entries) -> LRESULT {
        for (const wchar_t* text : {L"A", L"B", L"C", L"1"})
        {
            CVdUiTreeListCtrl::ComboItem entry;
            entry.m_text = text;
            entries.append(entry);
        }
        return 1;
    };
    click(a, 2);
    QComboBox* combo = comboWidget();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QString("A"));
    EXPECT_EQ(combo->itemText(2), QString("C"));
    EXPECT_EQ(combo->currentIndex(), 1);
    vdtest::savePicture(list().widget()->grab().toImage(), "treelist-combo");
    // Choosing C commits at once (the list closes before the choice is reported, as the user's
    // click on an entry does).
    EXPECT_TRUE(list().openCombo()->GetDroppedState());
    // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so the
    // signal is raised by hand after the index is set.
    combo->hidePopup();
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    uitest::pumpEvents();
    EXPECT_EQ(list().openCombo(), nullptr);
    EXPECT_EQ(std::wstring(list().GetItemText(a, 2)), L"C");
    // The owner receives the index of the entry, 2, while the cell shows its text, C.
    EXPECT_EQ(changes(), std::vector<std::wstring>({L"2=2"}));

    // An owner that leaves the list empty keeps the cell closed.
    dialog.m_messages.clear();
    dialog.m_fillCombo = [](AcArray<CVdUiTreeListCtrl::ComboItem>&) -> LRESULT { return 0; };
    // Passes through another cell first, so that the click on column 2 comes from a different
    // current cell.
    click(a, 1);
    uitest::pressKey(editWidget(), Qt::Key_Escape);
    uitest::pumpEvents();
    click(a, 2);
    EXPECT_EQ(list().openCombo(), nullptr);
    // The owner was asked (before the click was reported as a selection).
    const std::vector<UINT> sent = dialog.messagesSent();
    // Guards the size() - 2 below, which would wrap around in unsigned arithmetic with fewer than
    // two messages.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2], static_cast<UINT>(VDUI_TREELIST_FILL_COMBO));
    EXPECT_EQ(sent.back(), static_cast<UINT>(VDUI_TREELIST_SELECTION));
}

TEST_F(TreeListEditTest, BooleanAndButtonCellsAskTheOwner)
{
    addColumns(CVdUiTreeListCtrl::kBoolean);
    // addRow fills columns 0 to 2 only, so the cells of this fourth column stay empty.
    list().InsertColumn(3, L"…", HDF_CENTER, 30);
    list().SetColumnType(3, CVdUiTreeListCtrl::kButton, 1);
    HTREEITEM a = addRow(L"Слой", L"10", L"1");
    uitest::pumpEvents();
    // Without both images a boolean cell does nothing.
    click(a, 2);
    EXPECT_TRUE(changes().empty());
    // Image 0 stands for true and image 1 for false, in column 2.
    list().setTrueFalseImages(0, 1, 2);
    click(a, 1);
    uitest::pressKey(editWidget(), Qt::Key_Escape);
    uitest::pumpEvents();
    click(a, 2);
    // The message carries the opposite of the cell's value: the cell holds 1, so 0 is sent.
    EXPECT_EQ(changes(), std::vector<std::wstring>({L"2=0"}));
    // The cell text itself stays: the owner decides.
    EXPECT_EQ(std::wstring(list().GetItemText(a, 2)), L"1");
    click(a, 3);
    // The log was not emptied, so the boolean's message still comes first. The button adds its
    // column with no text.
    EXPECT_EQ(changes(), std::vector<std::wstring>({L"2=0", L"3="}));
}

TEST_F(TreeListEditTest, DisabledCellsOpenNothingButReportImageButtons)
{
    addColumns();
    HTREEITEM a = addRow(L"Слой", L"10", L"x");
    // Two ways to disable: a single cell here, a whole column in the next line.
    list().addDisableItem(a, 1);
    list().SetColumnEditable(2, 0);
    uitest::pumpEvents();
    click(a, 1);
    EXPECT_EQ(list().openEdit(), nullptr);
    click(a, 2);
    EXPECT_EQ(list().openEdit(), nullptr);
    EXPECT_TRUE(changes().empty());
    // The image button of a disabled cell still answers.
    list().addImageButon(a, 1, 0);
    const RECT cell = list().GetItemRect(a, 1);
    // click() aims at the middle of a cell and would miss the button, which takes up the cell's
    // right end. This point lies 4 pixels in from the right edge, moved from the control's
    // coordinates to those of the viewport that receives the mouse.
    const QPoint onButton = treeWidget()->viewport()->mapFrom(list().widget(), QPoint(cell.right - 4, (cell.top + cell.bottom) / 2));
    QTest::mouseClick(treeWidget()->viewport(), Qt::LeftButton, Qt::NoModifier, onButton);
    uitest::pumpEvents();
    ASSERT_FALSE(dialog.m_messages.empty());
    const vdtreelisttest::OwnerMessage& last = dialog.m_messages.back();
    EXPECT_EQ(last.message, static_cast<UINT>(VDUI_TREELIST_SELECTION));
    // The selection is reported last, so the button's message has to be searched for further up
    // the log.
    const auto pressed = std::find_if(dialog.m_messages.begin(), dialog.m_messages.end(),
                                      [](const vdtreelisttest::OwnerMessage& m) { return m.message == VDUI_TREELIST_IMAGE_BUTTON; });
    ASSERT_NE(pressed, dialog.m_messages.end());
    EXPECT_EQ(pressed->item, a);
    EXPECT_EQ(pressed->column, 1);
    EXPECT_TRUE(pressed->text.empty());
    EXPECT_EQ(list().openEdit(), nullptr);
}
} // namespace
} // namespace cVdUiTreeListCtrlEditExTest
