// The tree combo box: the drop-down tree placed under the combo, opened and closed by clicks,
// items chosen by a click or Enter (folders only by Enter unless allowed), the choice shown as
// the combo's entry and reported to the dialog, and the wheel moving the remembered choice.

#include "UiTestSupport.h"

#include "CVdUiTreeComboBox.h"

#include "TestPicture.h"

#include "rx/AcRxDynamicLinker.h"
#include "ui/WinUser.h"

#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace cVdUiTreeComboBoxTest
{
namespace
{
// Acts as the combo's parent window and keeps the item handles from its choice messages in order
// of arrival. The tests can then check which item was chosen and also that nothing was reported
// twice or too early.
class Dialog : public CWnd
{
public:
    std::vector<HTREEITEM> chosen;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A choice arrives as this message with the tree item's handle in wParam and zero in
        // lParam. It is answered here, and everything else goes on to CWnd.
        if (message == WM_USER + 109)
        {
            EXPECT_EQ(lParam, 0);
            chosen.push_back(reinterpret_cast<HTREEITEM>(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class TreeComboTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
        // The dialog has to exist before the combo, which takes it as parent. The combo's
        // rectangle runs from 10 to 130, which gives the width of 120 that the drop-down tests
        // count on.
        ASSERT_TRUE(dialog.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 300), nullptr, 0));
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 130, 200), &dialog, 500));
        // Zero width and height leave the size to the control. The tree exists only after Init, so
        // items can be inserted only from here on.
        combo.Init(0, 0, WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
        ASSERT_NE(combo.GetTreeCtrl()->GetSafeHwnd(), nullptr);
        // The second argument is the item data that getSelectedItemData gives back. The three
        // children keep their order of insertion, and the wheel test steps through them in that
        // order.
        roads = combo.insertItem(L"Дороги", 1);
        asphalt = combo.insertItem(L"Асфальт", 11, roads);
        gravel = combo.insertItem(L"Щебень", 12, roads);
        soil = combo.insertItem(L"Грунт", 13, roads);
        bridges = combo.insertItem(L"Мосты", 2);
    }
    void TearDown() override
    {
        // Destroying the dialog takes its child combo with it while the module is still loaded.
        dialog.DestroyWindow();
        vdhost::unloadAllModules();
    }
    CVdUiTreeComboBoxDrop* tree() { return combo.GetTreeCtrl(); }
    // The text comes back empty unless the combo holds exactly one entry, so a leftover second
    // entry fails the comparison too.
    CString comboText()
    {
        CString text;
        if (combo.GetCount() == 1)
            combo.GetLBText(0, text);
        return text;
    }
    // The item's text rectangle is in the tree window's coordinates, while the click goes to the
    // view's viewport, so the viewport's offset is taken off. An item under a collapsed parent has
    // no rectangle and fails the assertion.
    void clickItem(HTREEITEM item)
    {
        CRect rect;
        ASSERT_TRUE(tree()->GetItemRect(item, &rect, TRUE));
        auto* view = qobject_cast<QTreeWidget*>(tree()->widget());
        ASSERT_NE(view, nullptr);
        const QPoint at(rect.CenterPoint().x - view->viewport()->x(), rect.CenterPoint().y - view->viewport()->y());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    void clickCombo() { QTest::mouseClick(combo.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 8)); }

    Dialog dialog;
    CVdUiTreeComboBox combo;
    HTREEITEM roads = nullptr, asphalt = nullptr, gravel = nullptr, soil = nullptr, bridges = nullptr;
};

TEST_F(TreeComboTest, DropDownTakesTheComboWidthAndSitsUnderIt)
{
    EXPECT_EQ(combo.getDroppedWidth(), 120);
    EXPECT_EQ(combo.getDroppedHeight(), 300);
    EXPECT_TRUE(tree()->GetStyle() & WS_POPUP);
    EXPECT_FALSE(tree()->GetStyle() & WS_CHILD);
    combo.displayTree();
    EXPECT_TRUE(tree()->IsWindowVisible());
    CRect comboRect, treeRect;
    combo.GetWindowRect(&comboRect);
    tree()->GetWindowRect(&treeRect);
    // The tree starts one pixel below the combo, so its bottom is at 1 + 300 = 301 below the
    // combo's.
    EXPECT_EQ(treeRect, CRect(comboRect.left, comboRect.bottom + 1, comboRect.left + 120, comboRect.bottom + 301));
    EXPECT_EQ(combo.isShowDrop(), 0); // displayTree leaves the flag alone

    CVdUiTreeComboBox sized;
    ASSERT_TRUE(sized.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 50, 90, 200), &dialog, 501));
    // Sizes other than zero are taken as given. The WS_CHILD passed in gives way to WS_POPUP, as a
    // child window would be clipped to its parent.
    sized.Init(200, 80, WS_CHILD | WS_BORDER);
    EXPECT_EQ(sized.getDroppedWidth(), 200);
    EXPECT_EQ(sized.getDroppedHeight(), 80);
    EXPECT_TRUE(sized.GetTreeCtrl()->GetStyle() & WS_POPUP);
    EXPECT_FALSE(sized.GetTreeCtrl()->GetStyle() & WS_CHILD);
}

TEST_F(TreeComboTest, SelectingAnItemShowsItAsTheOnlyEntry)
{
    combo.setSelectedItem(gravel);
    EXPECT_EQ(combo.getSelectedItem(), gravel);
    EXPECT_EQ(combo.getSelectedItemData(), 12u);
    EXPECT_EQ(combo.GetCount(), 1);
    EXPECT_EQ(comboText(), CString(L"Щебень"));
    EXPECT_EQ(combo.GetCurSel(), 0);
    // The path of the chosen item is the tree's.
    EXPECT_EQ(tree()->GetItemText(tree()->GetParentItem(combo.getSelectedItem())), CString(L"Дороги"));
    // A second choice replaces the combo's entry instead of adding one, so the count stays at 1.
    combo.setSelectedItem(bridges);
    EXPECT_EQ(combo.GetCount(), 1);
    EXPECT_EQ(comboText(), CString(L"Мосты"));
    EXPECT_EQ(combo.getSelectedItemData(), 2u);
}

TEST_F(TreeComboTest, ClicksOnTheComboOpenAndCloseTheTree)
{
    clickCombo();
    EXPECT_EQ(combo.isShowDrop(), 1);
    EXPECT_TRUE(tree()->IsWindowVisible());
    clickCombo();
    EXPECT_EQ(combo.isShowDrop(), 0);
    EXPECT_FALSE(tree()->IsWindowVisible());
    // Alt+Down toggles as well.
    MSG msg{combo.GetSafeHwnd(), WM_SYSKEYDOWN, VK_DOWN, 0, 0, {0, 0}};
    EXPECT_TRUE(combo.PreTranslateMessage(&msg));
    EXPECT_EQ(combo.isShowDrop(), 1);
    // Without Alt the key comes as WM_KEYDOWN and is not consumed here, so it stays free for
    // normal handling.
    MSG other{combo.GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 0, 0, {0, 0}};
    EXPECT_FALSE(combo.PreTranslateMessage(&other));
}

TEST_F(TreeComboTest, ChoosingFromTheTreeReportsAndShowsTheItem)
{
    // The children need their parent expanded, or clickItem would find no rectangle for the soil
    // item.
    tree()->Expand(roads, TVE_EXPAND);
    combo.setSelectedItem(bridges);
    clickCombo();
    ASSERT_TRUE(tree()->IsWindowVisible());
    vdtest::savePicture(tree()->widget(), QStringLiteral("tree-combo-drop"));

    // A folder keeps the tree open when folders may not be chosen.
    clickItem(roads);
    EXPECT_TRUE(dialog.chosen.empty());
    EXPECT_TRUE(tree()->IsWindowVisible());

    clickItem(soil);
    // Comparing the whole list shows that the soil item was reported once and that the click on
    // the folder added nothing.
    ASSERT_EQ(dialog.chosen, std::vector<HTREEITEM>{soil});
    EXPECT_FALSE(tree()->IsWindowVisible());
    EXPECT_EQ(comboText(), CString(L"Грунт"));
    EXPECT_EQ(combo.getSelectedItemData(), 13u);
    vdtest::savePicture(dialog.widget(), QStringLiteral("tree-combo-chosen"));

    // Enter chooses a folder too; Escape closes without a choice.
    combo.displayTree();
    // The qualified call goes straight to CTreeCtrl's SelectItem and only moves the selection. The
    // report to the dialog comes from the Enter message that follows.
    tree()->CTreeCtrl::SelectItem(roads);
    MSG enter{tree()->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_TRUE(tree()->PreTranslateMessage(&enter));
    EXPECT_EQ(dialog.chosen.back(), roads);
    EXPECT_EQ(comboText(), CString(L"Дороги"));
    combo.displayTree();
    MSG escape{tree()->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    EXPECT_TRUE(tree()->PreTranslateMessage(&escape));
    EXPECT_FALSE(tree()->IsWindowVisible());
    // The soil item and the folder chosen by Enter make two. Escape adds no third.
    EXPECT_EQ(dialog.chosen.size(), 2u);

    // With folders allowed a click chooses one.
    combo.setEnableSelectFolder(1);
    EXPECT_EQ(combo.enableSelectFolder(), 1);
    combo.displayTree();
    clickItem(bridges);
    clickItem(roads);
    EXPECT_EQ(dialog.chosen.back(), roads);
    EXPECT_FALSE(tree()->IsWindowVisible());
}

TEST_F(TreeComboTest, WheelMovesTheRememberedChoiceAmongSiblings)
{
    combo.setSelectedItem(asphalt);
    // The wheel distance sits in the high word, and 120 is one step. Here -240 / 120 gives two
    // steps down, from asphalt past gravel to soil.
    combo.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0);
    EXPECT_EQ(tree()->GetChosenItem(), soil);
    // Turning the wheel moves only the item remembered in the tree. The combo's entry stays until
    // an item is really chosen.
    EXPECT_EQ(comboText(), CString(L"Асфальт"));
    combo.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(60)), 0);
    EXPECT_EQ(tree()->GetChosenItem(), asphalt); // no whole step: the tree's own selection
    combo.setSelectedItem(soil);
    // One step up from soil, the last of the three, gives gravel.
    combo.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(120)), 0);
    EXPECT_EQ(tree()->GetChosenItem(), gravel);
    // Past the last sibling nothing is remembered anew.
    tree()->SelectItem(nullptr);
    combo.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-360)), 0);
    EXPECT_EQ(tree()->GetChosenItem(), nullptr);
    // The entry is still the one from the last setSelectedItem. Neither clearing the tree's
    // selection nor turning the wheel touches it.
    EXPECT_EQ(comboText(), CString(L"Грунт"));
    // The next opening shows the remembered item selected.
    combo.setSelectedItem(asphalt);
    combo.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    combo.displayTree();
    EXPECT_EQ(tree()->GetSelectedItem(), gravel);
}

TEST_F(TreeComboTest, ExpandAllOpensOnlyTopLevelItems)
{
    // An item without children can't be expanded, so asphalt and the new item each get a child.
    // Only then do the checks on the deeper levels mean anything.
    HTREEITEM deep = combo.insertItem(L"Покрытие", 111, asphalt);
    combo.insertItem(L"Слой", 1111, deep);
    tree()->ExpandAll(TVE_EXPAND);
    EXPECT_TRUE(tree()->GetItemState(roads, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_FALSE(tree()->GetItemState(asphalt, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_FALSE(tree()->GetItemState(deep, TVIS_EXPANDED) & TVIS_EXPANDED);
    tree()->ExpandAll(TVE_COLLAPSE);
    EXPECT_FALSE(tree()->GetItemState(roads, TVIS_EXPANDED) & TVIS_EXPANDED);
}
} // namespace
} // namespace cVdUiTreeComboBoxTest
