// The tree of the tree-list control: the current cell and the row selection by clicks, Ctrl,
// Shift and Ctrl+A, navigation and Delete keys, and the selection across focus changes.

#include "TreeListDialog.h"

namespace cVdUiTreeChildCtrlTest
{
namespace
{
using vdtreelisttest::TreeListFixture;

class TreeChildCtrlTest : public TreeListFixture
{
protected:
    void SetUp() override
    {
        TreeListFixture::SetUp();
        addColumns();
        for (int i = 0; i < 5; ++i)
        {
            const std::wstring name = L"Строка " + std::to_wstring(i + 1);
            rows.push_back(addRow(name.c_str(), std::to_wstring(i * 10).c_str(), L""));
        }
        // Cells of the second column do not open editors here.
        list().SetColumnEditable(1, 0);
        list().SetColumnEditable(2, 0);
        uitest::pumpEvents();
    }
    std::vector<HTREEITEM> selection()
    {
        AcArray<HTREEITEM> items;
        tree().GetSelectedItemsArray(items);
        return std::vector<HTREEITEM>(items.begin(), items.end());
    }
    int count(UINT message) const
    {
        const std::vector<UINT> sent = dialog.messagesSent();
        return static_cast<int>(std::count(sent.begin(), sent.end(), message));
    }
    std::vector<HTREEITEM> rows;
};

TEST_F(TreeChildCtrlTest, ClickMakesTheCurrentCellAndTellsTheOwner)
{
    click(rows[1], 1);
    EXPECT_EQ(tree().GetSelectedItem(), rows[1]);
    EXPECT_EQ(tree().GetSelectedColumn(), 1);
    EXPECT_EQ(tree().IsItemSelected(rows[1]), 1);
    EXPECT_EQ(tree().IsItemSelected(rows[0]), 0);
    EXPECT_EQ(dialog.messagesSent(), std::vector<UINT>({VDUI_TREELIST_SELECTION}));
    CVdUiTreeListCtrl::ListItem cell;
    list().GetSelectedItem(cell);
    EXPECT_EQ(cell.m_hItem, rows[1]);
    EXPECT_EQ(cell.m_nColumn, 1);
    // The tree's caret follows.
    EXPECT_EQ(tree().CTreeCtrl::GetSelectedItem(), rows[1]);

    // A click left of the label (in the indent) only takes the focus.
    dialog.m_messages.clear();
    const QRect label = treeWidget()->visualItemRect(treeWidget()->topLevelItem(3));
    list().GetDlgItem(0);
    CWnd::FromHandle(dialog.GetDlgItem(vdtreelisttest::IDC_OTHER)->m_hWnd)->SetFocus();
    QTest::mouseClick(treeWidget()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(label.left() - 2, label.center().y()));
    uitest::pumpEvents();
    EXPECT_TRUE(dialog.m_messages.empty());
    EXPECT_EQ(tree().GetSelectedItem(), rows[1]);
    EXPECT_EQ(CWnd::GetFocus(), &tree());
}

TEST_F(TreeChildCtrlTest, MultiSelectBuildsSetsWithCtrlShiftAndCtrlA)
{
    tree().SetRowMultiSelect(1);
    EXPECT_EQ(tree().IsRowMultiSelect(), 1);
    click(rows[3], 0);
    EXPECT_EQ(selection(), std::vector<HTREEITEM>({rows[3]}));
    // Ctrl adds rows and never removes one: a Ctrl click on a selected row keeps it, as anchor.
    click(rows[1], 0, Qt::ControlModifier);
    EXPECT_EQ(selection(), std::vector<HTREEITEM>({rows[3], rows[1]}));
    click(rows[3], 0, Qt::ControlModifier);
    EXPECT_EQ(selection(), std::vector<HTREEITEM>({rows[3], rows[1]}));
    EXPECT_EQ(tree().GetSelectedItem(), rows[1]);
    // Shift from the anchor (row 4) up to row 2 walks upwards; the anchor stays first.
    click(rows[1], 0, Qt::ShiftModifier);
    EXPECT_EQ(selection(), std::vector<HTREEITEM>({rows[3], rows[2], rows[1]}));
    for (HTREEITEM row : {rows[1], rows[2], rows[3]})
        EXPECT_EQ(tree().GetItemState(row, TVIS_SELECTED), static_cast<UINT>(TVIS_SELECTED));
    EXPECT_EQ(tree().IsItemSelected(rows[0]), 0);
    // A plain click starts again.
    click(rows[0], 0);
    EXPECT_EQ(selection(), std::vector<HTREEITEM>({rows[0]}));
    // Shift down from the new anchor.
    click(rows[2], 0, Qt::ShiftModifier);
    EXPECT_EQ(selection(), std::vector<HTREEITEM>({rows[0], rows[1], rows[2]}));
    // Ctrl+A selects every visible row, from the first.
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selection(), std::vector<HTREEITEM>({rows[0], rows[1], rows[2], rows[3], rows[4]}));
    vdtest::savePicture(list().widget()->grab().toImage(), "treelist-multiselect");
}

TEST_F(TreeChildCtrlTest, CtrlAInSingleSelectOnlyMovesNothing)
{
    click(rows[2], 0);
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(tree().GetSelectedItem(), rows[2]);
    EXPECT_EQ(tree().IsItemSelected(rows[0]), 0);
}

TEST_F(TreeChildCtrlTest, NavigationAndDeleteKeysReachTheOwner)
{
    click(rows[1], 0);
    dialog.m_messages.clear();
    key(Qt::Key_Down);
    EXPECT_EQ(tree().GetSelectedItem(), rows[2]);
    EXPECT_EQ(count(VDUI_TREELIST_SELECTION), 1);
    key(Qt::Key_End);
    EXPECT_EQ(tree().GetSelectedItem(), rows[4]);
    key(Qt::Key_Home);
    EXPECT_EQ(tree().GetSelectedItem(), rows[0]);
    EXPECT_EQ(count(VDUI_TREELIST_SELECTION), 3);
    key(Qt::Key_Delete);
    ASSERT_EQ(dialog.m_messages.back().message, static_cast<UINT>(VDUI_TREELIST_DELETE_KEY));
    EXPECT_EQ(dialog.m_messages.back().item, rows[0]);
    // Left and Right get only the tree's own processing.
    dialog.m_messages.clear();
    key(Qt::Key_Right);
    EXPECT_TRUE(dialog.m_messages.empty());

    // With multi-select a navigation key makes the new row the only selected one; a Ctrl click
    // leaves the tree's caret where it was.
    tree().SetRowMultiSelect(1);
    click(rows[1], 0);
    click(rows[3], 0, Qt::ControlModifier);
    key(Qt::Key_Up);
    EXPECT_EQ(selection(), std::vector<HTREEITEM>({rows[0]}));
}

TEST_F(TreeChildCtrlTest, SelectionStaysWithTheEditorAndGoesWithOtherControls)
{
    tree().SetRowMultiSelect(1);
    list().SetColumnEditable(1, 1);
    click(rows[1], 1); // opens the editor of the cell, which takes the focus
    ASSERT_NE(list().openEdit(), nullptr);
    EXPECT_EQ(tree().IsItemSelected(rows[1]), 1);
    EXPECT_EQ(tree().GetItemState(rows[1], TVIS_SELECTED), static_cast<UINT>(TVIS_SELECTED));
    // Back to the tree, then to another control of the dialog.
    tree().SetFocus();
    uitest::pumpEvents();
    EXPECT_EQ(tree().GetItemState(rows[1], TVIS_SELECTED), static_cast<UINT>(TVIS_SELECTED));
    dialog.GetDlgItem(vdtreelisttest::IDC_OTHER)->SetFocus();
    uitest::pumpEvents();
    EXPECT_EQ(tree().GetItemState(rows[1], TVIS_SELECTED), 0u);
    EXPECT_TRUE(selection().empty());
    // Style bit 0x20 of the control keeps the selection while the focus is elsewhere.
    list().ModifyStyle(0, 0x20);
    click(rows[2], 0);
    click(rows[3], 0, Qt::ControlModifier);
    dialog.GetDlgItem(vdtreelisttest::IDC_OTHER)->SetFocus();
    uitest::pumpEvents();
    EXPECT_EQ(selection(), std::vector<HTREEITEM>({rows[2], rows[3]}));
    EXPECT_EQ(tree().GetItemState(rows[3], TVIS_SELECTED), static_cast<UINT>(TVIS_SELECTED));
    vdtest::savePicture(dialog.widget()->grab().toImage(), "treelist-dialog");
}
} // namespace
} // namespace cVdUiTreeChildCtrlTest
