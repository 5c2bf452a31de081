// The folder tree: filling from a folder hierarchy, the sort order and unique names, dragging
// items and folders between folders (carried into the hierarchy), refused drops, renaming and
// scrolling while dragging.

#include "UiTestSupport.h"

#include "CVdUiTreeCtrl.h"
#include "VdBsFolder.h"

#include "TestPicture.h"

#include "rx/AcRxDynamicLinker.h"
#include "ui/CEdit.h"
#include "ui/WinCursor.h"
#include "ui/WinUser.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace cVdUiTreeCtrlTest
{
namespace
{
// Overrides the tree's three hooks so that the tests can see what it reports. Renames are kept as
// number and new name, copies as source and new handle. CanCopyItems answers with copiesCarried,
// which is off at first, so a drag with Ctrl is refused until a test switches it on.
class RecordingTree : public CVdUiTreeCtrl
{
public:
    std::vector<std::pair<UINT, CString>> renamed;
    std::vector<std::pair<HTREEITEM, HTREEITEM>> copies;
    BOOL copiesCarried = FALSE;
    void OnItemNameChanged(UINT number, const CString& name) override { renamed.emplace_back(number, name); }
    void CopyFolderData(HTREEITEM source, HTREEITEM newItem) override { copies.emplace_back(source, newItem); }
    BOOL CanCopyItems() const override { return copiesCarried; }
};

// The tree's children of `parent` as "name" (folders) and "name#number" (items).
std::vector<std::string> children(CVdUiTreeCtrl& tree, HTREEITEM parent)
{
    std::vector<std::string> out;
    for (HTREEITEM child = tree.GetChildItem(parent); child; child = tree.GetNextSiblingItem(child))
    {
        std::string text = tree.GetItemText(child).toUtf8();
        // An item carries its number negated, while a folder's data is zero or more. Data of -5
        // becomes "#5" after the name. The cast to a signed type is needed because item data is
        // unsigned and would never compare below zero.
        const INT_PTR data = static_cast<INT_PTR>(tree.GetItemData(child));
        if (data < 0)
            text += "#" + std::to_string(-data);
        out.push_back(text);
    }
    return out;
}

// The folder's items as "name#number".
std::vector<std::string> items(const VdBsFolder* folder)
{
    // A null folder gives an empty list, so a folder missing from the hierarchy shows up as a
    // failed comparison and not as a crash.
    std::vector<std::string> out;
    for (int i = 0; folder && i < folder->itemCount(); ++i)
        out.push_back(folder->itemName(i).toUtf8() + "#" + std::to_string(folder->itemNumber(i)));
    return out;
}

// Looks only at the direct children and answers null when none has the name. Tests use it to find
// an item again after a drag or rename, as the handle they held before may no longer be the
// item's.
HTREEITEM childNamed(CVdUiTreeCtrl& tree, HTREEITEM parent, const wchar_t* name)
{
    for (HTREEITEM child = tree.GetChildItem(parent); child; child = tree.GetNextSiblingItem(child))
        if (tree.GetItemText(child) == name)
            return child;
    return nullptr;
}

class FolderTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
        // The parent comes first because the tree is its child. The tree's id, 700, is the one
        // that the hand-made notifications below carry.
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 260, 320), nullptr, 0));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 255, 315), &parent, 700));
        // The pictures have to be in place before the root is inserted, as its insertion already
        // asks for the closed folder's picture.
        tree.InitImageList();

        // The folders are added out of order on purpose for the sort checks: Дороги, Мосты, Ангары
        // here should show as Ангары, Дороги, Мосты. Each item has its own number, so it can be
        // followed through moves and renames.
        root = std::make_unique<VdBsFolder>(L"Стили");
        VdBsFolder* roads = root->folderAdd(L"Дороги");
        roads->itemAdd(1, L"Щебень");
        roads->itemAdd(2, L"Асфальт");
        VdBsFolder* bridges = root->folderAdd(L"Мосты");
        bridges->itemAdd(3, L"Балка");
        bridges->folderAdd(L"Опоры")->itemAdd(4, L"Свая");
        root->folderAdd(L"Ангары");
        root->itemAdd(5, L"Общий");
        // The tree gets only a plain pointer, and the fixture keeps ownership. Through this
        // pointer drags and renames in the tree reach the folders that the tests look at
        // afterwards.
        tree.SetRootFolder(root.get());
        // FillFromFolder adds only what lies below the given item, so the root item itself is
        // inserted by hand. Its data of zero marks it as a folder.
        rootItem = tree.InsertItem(root->name(), tree.GetClosedFolderImage(), tree.GetClosedFolderImage());
        tree.SetItemData(rootItem, 0);
        tree.FillFromFolder(root.get(), rootItem);
        tree.Expand(rootItem, TVE_EXPAND);
        roadsItem = childNamed(tree, rootItem, L"Дороги");
        bridgesItem = childNamed(tree, rootItem, L"Мосты");
        hangarsItem = childNamed(tree, rootItem, L"Ангары");
        // Drags need the rectangles of items inside these two folders, and items under a collapsed
        // parent have none.
        tree.Expand(roadsItem, TVE_EXPAND);
        tree.Expand(bridgesItem, TVE_EXPAND);
    }
    void TearDown() override
    {
        // The tree goes with its parent window, before the modules are unloaded.
        parent.DestroyWindow();
        vdhost::unloadAllModules();
    }

    // The point is in the tree's client coordinates, just as the mouse messages in drag() need it.
    // The item must be visible, or the rectangle can't be had and the expectation fails.
    CPoint centreOf(HTREEITEM item)
    {
        CRect rect;
        EXPECT_TRUE(tree.GetItemRect(item, &rect, TRUE));
        return rect.CenterPoint();
    }
    // A tree control reports the start of a drag to its parent, so the notification is sent there
    // and has to find its way back to the tree. Only the item's handle is filled in, and the drag
    // must start from that alone.
    void beginDrag(HTREEITEM item)
    {
        NMTREEVIEW info{};
        info.hdr.hwndFrom = tree.GetSafeHwnd();
        info.hdr.idFrom = 700;
        info.hdr.code = TVN_BEGINDRAG;
        info.itemNew.hItem = item;
        parent.SendMessage(WM_NOTIFY, 700, reinterpret_cast<LPARAM>(&info));
    }
    // Drags `item` onto `target` (with Ctrl for a copy); answers the cursor shown over it.
    HCURSOR drag(HTREEITEM item, HTREEITEM target, bool copy = false)
    {
        // Runs a whole drag with messages and no real mouse: start, one move over the target,
        // release.
        beginDrag(item);
        EXPECT_TRUE(tree.IsDragging());
        const CPoint at = centreOf(target);
        const UINT flags = MK_LBUTTON | (copy ? MK_CONTROL : 0);
        tree.SendMessage(WM_MOUSEMOVE, flags, MAKELPARAM(at.x, at.y));
        // The cursor has to be read between the move and the release, because the release ends the
        // drag.
        const HCURSOR shown = tree.GetDragCursor();
        // The target is highlighted even when the drop will be refused, since the refused cases
        // run through this helper too.
        EXPECT_EQ(tree.GetDropHilightItem(), target);
        // The left button is already up in this message, so only the Ctrl flag is passed. It still
        // has to be there for the drop to count as a copy.
        tree.SendMessage(WM_LBUTTONUP, copy ? MK_CONTROL : 0, MAKELPARAM(at.x, at.y));
        EXPECT_FALSE(tree.IsDragging());
        EXPECT_EQ(tree.GetDropHilightItem(), nullptr);
        return shown;
    }

    CWnd parent;
    RecordingTree tree;
    std::unique_ptr<VdBsFolder> root;
    HTREEITEM rootItem = nullptr, roadsItem = nullptr, bridgesItem = nullptr, hangarsItem = nullptr;
};

TEST_F(FolderTreeTest, FillsFoldersFirstThenItemsWithTheirNumbers)
{
    // SetUp passes no tree styles to Create, so these two come from the class itself.
    EXPECT_TRUE(tree.GetStyle() & TVS_EDITLABELS);
    EXPECT_TRUE(tree.GetStyle() & TVS_HASBUTTONS);
    // Folders are sorted by name and stand before the items. Items keep the order they have in
    // their folder, which is why Щебень comes before Асфальт in the next check.
    EXPECT_EQ(children(tree, rootItem), (std::vector<std::string>{"Ангары", "Дороги", "Мосты", "Общий#5"}));
    EXPECT_EQ(children(tree, roadsItem), (std::vector<std::string>{"Щебень#1", "Асфальт#2"}));
    EXPECT_EQ(children(tree, bridgesItem), (std::vector<std::string>{"Опоры", "Балка#3"}));
    // Expanded folders show the open picture, closed ones the closed one.
    int image = -1, selected = -1;
    tree.GetItemImage(roadsItem, image, selected);
    EXPECT_EQ(image, tree.GetOpenFolderImage());
    tree.GetItemImage(hangarsItem, image, selected);
    EXPECT_EQ(image, tree.GetClosedFolderImage());
    // The drag tests compare the cursor shown with these handles. If they were null, a missing
    // cursor would pass for the right one.
    ASSERT_NE(tree.GetMoveCursor(), nullptr);
    ASSERT_NE(tree.GetCopyCursor(), nullptr);
    ASSERT_NE(tree.GetNoDropCursor(), nullptr);

    CStringArray path;
    CString name;
    int number = 0;
    // The path lists the folders from the root down and leaves out the item, whose name and number
    // come back separately.
    EXPECT_EQ(tree.GetItemPath(childNamed(tree, roadsItem, L"Асфальт"), path, &name, &number), 0);
    ASSERT_EQ(path.GetSize(), 2);
    EXPECT_EQ(path[0], CString(L"Стили"));
    EXPECT_EQ(path[1], CString(L"Дороги"));
    EXPECT_EQ(name, CString(L"Асфальт"));
    EXPECT_EQ(number, 2);
    vdtest::savePicture(tree.widget(), QStringLiteral("folder-tree"));
}

TEST_F(FolderTreeTest, NamesAndPlacesFollowTheSortOrder)
{
    // A suffix is taken off only when it is a space and a number above zero in brackets, with a
    // name before it. "Стиль (12)" loses its suffix, while "(3)" has nothing in front and "Стиль
    // (0)" has no copy number, so both stay whole.
    const struct
    {
        const wchar_t* name;
        const wchar_t* stripped;
    } suffixes[] = {
        {L"Стиль (2)", L"Стиль"}, {L"Стиль (0)", L"Стиль (0)"}, {L"Стиль(2)", L"Стиль(2)"},
        {L"Стиль ()", L"Стиль ()"}, {L"Стиль (12)", L"Стиль"}, {L"(3)", L"(3)"}, {L"a (x1)", L"a (x1)"},
    };
    for (const auto& c : suffixes)
        EXPECT_EQ(CVdUiTreeCtrl::StripCopySuffix(c.name), CString(c.stripped)) << CString(c.name).toUtf8();

    // AddItem and AddFolder write the name they settled on back into this variable, so it is set
    // again before each call. Names are compared without regard to case, so ЩЕБЕНЬ clashes with
    // Щебень and becomes "ЩЕБЕНЬ (1)".
    CString name = L"Бетон";
    tree.AddItem(roadsItem, 7, name, -1);
    name = L"ЩЕБЕНЬ";
    tree.AddItem(roadsItem, 8, name, -1);
    EXPECT_EQ(name, CString(L"ЩЕБЕНЬ (1)"));
    name = L"Обочины";
    tree.AddFolder(roadsItem, name);
    name = L"Ямы";
    tree.AddFolder(roadsItem, name);
    name = L"обочины";
    tree.AddFolder(roadsItem, name);
    // Folders stay in front of the items even when added after them. Among the items Бетон goes
    // before Щебень, and "ЩЕБЕНЬ (1)" goes to the end because no item there sorts after it.
    EXPECT_EQ(children(tree, roadsItem), (std::vector<std::string>{"Обочины", "обочины (1)", "Ямы", "Бетон#7", "Щебень#1",
                                                                  "Асфальт#2", "ЩЕБЕНЬ (1)#8"}));
    // A folder under a parent whose first child is an item goes first.
    EXPECT_EQ(tree.SortedPlace(childNamed(tree, bridgesItem, L"Опоры"), L"Я", TRUE), TVI_FIRST);
    // The folder is still empty, so there is no sibling to go in front of and the place is simply
    // the last.
    EXPECT_EQ(tree.SortedPlace(hangarsItem, L"Я", FALSE), TVI_LAST);
}

TEST_F(FolderTreeTest, DraggingAnItemMovesItBetweenFolders)
{
    HTREEITEM gravel = childNamed(tree, roadsItem, L"Щебень");
    EXPECT_EQ(drag(gravel, bridgesItem), tree.GetMoveCursor());
    EXPECT_EQ(children(tree, roadsItem), (std::vector<std::string>{"Асфальт#2"}));
    EXPECT_EQ(children(tree, bridgesItem), (std::vector<std::string>{"Опоры", "Балка#3", "Щебень#1"}));
    // The item is looked up again in its new folder, and the drop must have left it selected.
    HTREEITEM moved = childNamed(tree, bridgesItem, L"Щебень");
    EXPECT_EQ(tree.GetSelectedItem(), moved);
    // The move has to show in the hierarchy as well as in the tree, with the item gone from one
    // folder and present in the other under the same number.
    EXPECT_EQ(items(root->folder(L"Дороги")), (std::vector<std::string>{"Асфальт#2"}));
    EXPECT_EQ(items(root->folder(L"Мосты")), (std::vector<std::string>{"Балка#3", "Щебень#1"}));
    // The name was free in the target folder, so it stayed the same and no change of name is
    // reported.
    EXPECT_TRUE(tree.renamed.empty());
    vdtest::savePicture(tree.widget(), QStringLiteral("folder-tree-after-drag"));

    // The last item out leaves its folder with the closed picture.
    EXPECT_EQ(drag(childNamed(tree, roadsItem, L"Асфальт"), hangarsItem), tree.GetMoveCursor());
    int image = -1, selected = -1;
    tree.GetItemImage(roadsItem, image, selected);
    EXPECT_EQ(image, tree.GetClosedFolderImage());
    // The target was empty and closed before, and taking in its first item gives it the open
    // picture.
    tree.GetItemImage(hangarsItem, image, selected);
    EXPECT_EQ(image, tree.GetOpenFolderImage());
    EXPECT_EQ(items(root->folder(L"Ангары")), (std::vector<std::string>{"Асфальт#2"}));
}

TEST_F(FolderTreeTest, AMovedItemTakesAFreeNameAndTheHierarchyHearsOfIt)
{
    CString name = L"Балка (3)";
    // The item is entered in the folder and in the tree, so that the drag finds it in both.
    root->folder(L"Дороги")->itemAdd(9, name);
    tree.AddItem(roadsItem, 9, name, -1);
    drag(childNamed(tree, roadsItem, L"Балка (3)"), bridgesItem);
    // The suffix is stripped before a free name is sought. "Балка (3)" becomes Балка, which item 3
    // already has, so the first free number gives "Балка (1)".
    EXPECT_EQ(children(tree, bridgesItem), (std::vector<std::string>{"Опоры", "Балка#3", "Балка (1)#9"}));
    EXPECT_EQ(items(root->folder(L"Мосты")), (std::vector<std::string>{"Балка#3", "Балка (1)#9"}));
    // The name changed on the way, so it is reported once, with the item's number and the name it
    // has now.
    ASSERT_EQ(tree.renamed.size(), 1u);
    EXPECT_EQ(tree.renamed[0], (std::pair<UINT, CString>{9u, L"Балка (1)"}));
}

TEST_F(FolderTreeTest, DraggingAFolderCarriesItsBranch)
{
    HTREEITEM piers = childNamed(tree, bridgesItem, L"Опоры");
    EXPECT_EQ(drag(piers, roadsItem), tree.GetMoveCursor());
    HTREEITEM moved = childNamed(tree, roadsItem, L"Опоры");
    ASSERT_NE(moved, nullptr);
    // The folder's contents come along with their numbers unchanged.
    EXPECT_EQ(children(tree, moved), (std::vector<std::string>{"Свая#4"}));
    EXPECT_EQ(children(tree, bridgesItem), (std::vector<std::string>{"Балка#3"}));
    VdBsFolder* roads = root->folder(L"Дороги");
    ASSERT_NE(roads->folder(L"Опоры"), nullptr);
    // The folder's link to its parent must follow the move too, not only the parent's list of
    // sub-folders.
    EXPECT_EQ(roads->folder(L"Опоры")->parent(), roads);
    EXPECT_EQ(items(roads->folder(L"Опоры")), (std::vector<std::string>{"Свая#4"}));
    EXPECT_EQ(root->folder(L"Мосты")->folder(L"Опоры"), nullptr);
}

TEST_F(FolderTreeTest, RefusedDropsChangeNothing)
{
    // These handles are fetched once and used for all the cases. That works only because a refused
    // drop leaves every item where it was.
    HTREEITEM piers = childNamed(tree, bridgesItem, L"Опоры");
    HTREEITEM beam = childNamed(tree, bridgesItem, L"Балка");
    HTREEITEM gravel = childNamed(tree, roadsItem, L"Щебень");
    const auto before = children(tree, rootItem);
    const struct
    {
        HTREEITEM item;
        HTREEITEM target;
        bool copy;
    } cases[] = {
        {bridgesItem, piers, false},  // into its own sub-folder
        {bridgesItem, bridgesItem, false}, // onto itself
        {beam, bridgesItem, false},   // onto its own parent
        {gravel, beam, false},        // onto an item
        {gravel, bridgesItem, true},  // a copy the class does not carry
    };
    for (const auto& c : cases)
    {
        // The drag itself runs in full, with target highlight and release, and only the cursor
        // tells that the drop will be refused. The lists are compared after each case, so a change
        // is pinned to the case that made it.
        EXPECT_EQ(drag(c.item, c.target, c.copy), tree.GetNoDropCursor());
        EXPECT_EQ(children(tree, rootItem), before);
        EXPECT_EQ(children(tree, bridgesItem), (std::vector<std::string>{"Опоры", "Балка#3"}));
        EXPECT_EQ(children(tree, roadsItem), (std::vector<std::string>{"Щебень#1", "Асфальт#2"}));
    }
    // CanCopyItems answers FALSE in this test, so the copy in the last case must stop before
    // CopyFolderData is called.
    EXPECT_TRUE(tree.copies.empty());
    EXPECT_EQ(items(root->folder(L"Мосты")), (std::vector<std::string>{"Балка#3"}));
}

TEST_F(FolderTreeTest, ACarriedCopyTakesTheNextFreeName)
{
    // With the hook answering TRUE, the drag with Ctrl that was refused above is now carried out.
    tree.copiesCarried = TRUE;
    CString name = L"Стиль";
    tree.AddItem(hangarsItem, 10, name, -1);
    // The name is set again because AddItem may have changed it. This second Стиль is stored as
    // "Стиль (1)".
    name = L"Стиль";
    tree.AddItem(hangarsItem, 11, name, -1);
    name = L"Стиль (2)";
    HTREEITEM source = tree.AddItem(roadsItem, 12, name, -1);
    EXPECT_EQ(drag(source, hangarsItem, true), tree.GetCopyCursor());
    // The search starts from the stripped name: Стиль and "Стиль (1)" are taken, so the copy gets
    // "Стиль (2)". That matches the source's name only because the count ends there.
    EXPECT_EQ(children(tree, hangarsItem), (std::vector<std::string>{"Стиль#10", "Стиль (1)#11", "Стиль (2)#12"}));
    EXPECT_NE(childNamed(tree, roadsItem, L"Стиль (2)"), nullptr); // the source stays
    ASSERT_EQ(tree.copies.size(), 1u);
    // The hook receives the source first and the new item second, and the new item is the one left
    // selected.
    EXPECT_EQ(tree.copies[0].first, source);
    EXPECT_EQ(tree.copies[0].second, tree.GetSelectedItem());
}

TEST_F(FolderTreeTest, RenamingKeepsNamesUniqueAndResorts)
{
    // Stands for the end of a label edit, reported to the parent as the control would do it. The
    // structure wants a writable pointer, hence the cast, but the text is a literal and must not
    // be written to.
    const auto endEdit = [this](HTREEITEM item, const wchar_t* text) {
        NMTVDISPINFO info{};
        info.hdr.hwndFrom = tree.GetSafeHwnd();
        info.hdr.idFrom = 700;
        info.hdr.code = TVN_ENDLABELEDIT;
        info.item.hItem = item;
        info.item.pszText = const_cast<LPWSTR>(text);
        return parent.SendMessage(WM_NOTIFY, 700, reinterpret_cast<LPARAM>(&info));
    };
    // An answer other than zero to this notification cancels the edit before it begins.
    const auto beginEdit = [this](HTREEITEM item) {
        NMTVDISPINFO info{};
        info.hdr.hwndFrom = tree.GetSafeHwnd();
        info.hdr.idFrom = 700;
        info.hdr.code = TVN_BEGINLABELEDIT;
        info.item.hItem = item;
        return parent.SendMessage(WM_NOTIFY, 700, reinterpret_cast<LPARAM>(&info));
    };
    EXPECT_NE(beginEdit(rootItem), 0); // the root keeps its name
    EXPECT_EQ(beginEdit(roadsItem), 0);

    HTREEITEM gravel = childNamed(tree, roadsItem, L"Щебень");
    // Case does not count in the comparison, so АСФАЛЬТ clashes with Асфальт. A label typed by the
    // user is refused in that case and gets no number added, unlike a moved item.
    EXPECT_EQ(endEdit(gravel, L"АСФАЛЬТ"), 0); // a sibling has it
    EXPECT_EQ(endEdit(gravel, L"щебень"), 0);  // same name in another case
    EXPECT_EQ(children(tree, roadsItem), (std::vector<std::string>{"Щебень#1", "Асфальт#2"}));
    EXPECT_TRUE(tree.renamed.empty());

    endEdit(gravel, L"Гравий");
    EXPECT_EQ(children(tree, roadsItem), (std::vector<std::string>{"Гравий#1", "Асфальт#2"}));
    // The folder in the hierarchy must have the new name and the same order as the tree.
    EXPECT_EQ(items(root->folder(L"Дороги")), (std::vector<std::string>{"Гравий#1", "Асфальт#2"}));
    ASSERT_EQ(tree.renamed.size(), 1u);
    EXPECT_EQ(tree.renamed[0], (std::pair<UINT, CString>{1u, L"Гравий"}));
    // Resorting may leave the item under another handle, so it is reached through the selection
    // and not through the old variable.
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), CString(L"Гравий"));

    // A folder renamed takes its branch to its new place.
    endEdit(hangarsItem, L"Склады");
    // Склады sorts after Мосты, so the folder moves from first to third place but still stands
    // before the item.
    EXPECT_EQ(children(tree, rootItem), (std::vector<std::string>{"Дороги", "Мосты", "Склады", "Общий#5"}));
    EXPECT_NE(root->folder(L"Склады"), nullptr);
    EXPECT_EQ(root->folder(L"Ангары"), nullptr);
    HTREEITEM bridges = childNamed(tree, rootItem, L"Мосты");
    endEdit(bridges, L"Виадуки");
    HTREEITEM viaducts = childNamed(tree, rootItem, L"Виадуки");
    ASSERT_NE(viaducts, nullptr);
    // The branch below the folder must survive the change of place, with its sub-folder and item
    // in the same order.
    EXPECT_EQ(children(tree, viaducts), (std::vector<std::string>{"Опоры", "Балка#3"}));
    EXPECT_EQ(children(tree, rootItem).front(), "Виадуки");
}

TEST_F(FolderTreeTest, ClickingASelectedLabelRenamesThroughTheHierarchy)
{
    auto* view = qobject_cast<QTreeWidget*>(tree.widget());
    ASSERT_NE(view, nullptr);
    // Two of these clicks on the same label, one to select and one more, ask for an edit. The
    // viewport's offset is taken off because the click is given in the viewport's coordinates.
    const auto clickLabel = [&](HTREEITEM item) {
        const CPoint at = centreOf(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(at.x - view->viewport()->x(), at.y - view->viewport()->y()));
    };
    // The edit starts only when a double click is ruled out, so this looks every 20 ms until the
    // edit control appears. With a double-click time of 400 ms it gives up after 400 + 400 = 800
    // ms and answers null.
    const auto waitForEdit = [&] {
        for (int waited = 0; waited < QApplication::doubleClickInterval() + 400 && !tree.GetEditControl(); waited += 20)
            QTest::qWait(20);
        return tree.GetEditControl();
    };

    // The root keeps its name: its label edit is refused.
    clickLabel(rootItem);
    clickLabel(rootItem);
    // Null is the wanted answer here, so this runs through the whole waiting time.
    EXPECT_EQ(waitForEdit(), nullptr);

    HTREEITEM gravel = childNamed(tree, roadsItem, L"Щебень");
    clickLabel(gravel); // selects
    clickLabel(gravel); // begins the edit once the double-click time is over
    CEdit* edit = waitForEdit();
    ASSERT_NE(edit, nullptr);
    vdtest::savePicture(tree.widget(), QStringLiteral("folder-tree-label-edit"));
    uitest::typeText(edit->widget(), QStringLiteral("Бетон"));
    uitest::pressKey(edit->widget(), Qt::Key_Return);
    // Enter has to close the edit control as well as store the name.
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    // The renamed item takes its place among its siblings as ResortItem computes it.
    EXPECT_EQ(children(tree, roadsItem), (std::vector<std::string>{"Бетон#1", "Асфальт#2"}));
    EXPECT_EQ(items(root->folder(L"Дороги")), (std::vector<std::string>{"Бетон#1", "Асфальт#2"}));
    ASSERT_EQ(tree.renamed.size(), 1u);
    EXPECT_EQ(tree.renamed[0], (std::pair<UINT, CString>{1u, L"Бетон"}));

    // A name a sibling has already is refused; Escape changes nothing either.
    HTREEITEM concrete = childNamed(tree, roadsItem, L"Бетон");
    ASSERT_EQ(tree.GetSelectedItem(), concrete);
    // Both rounds type the same name, which Асфальт already has. Return is refused because of the
    // clash and Escape drops the text, so the list must look the same after each.
    for (const Qt::Key end : {Qt::Key_Return, Qt::Key_Escape})
    {
        edit = tree.EditLabel(concrete);
        ASSERT_NE(edit, nullptr);
        uitest::typeText(edit->widget(), QStringLiteral("асфальт"));
        uitest::pressKey(edit->widget(), end);
        EXPECT_EQ(children(tree, roadsItem), (std::vector<std::string>{"Бетон#1", "Асфальт#2"}));
    }
    // The one entry is the earlier change to Бетон. Neither round may add a report.
    EXPECT_EQ(tree.renamed.size(), 1u);
}

TEST_F(FolderTreeTest, ScrollsWhileDraggingNearTheEdges)
{
    // Forty more items make the list longer than the window, as otherwise there would be nothing
    // to scroll. Their numbers start at 100 and so stay clear of 1 to 5.
    for (int i = 0; i < 40; ++i)
    {
        CString name;
        name.Format(L"Элемент %02d", i);
        root->itemAdd(100 + i, name);
        tree.AddItem(rootItem, 100 + i, name, -1);
    }
    // The tree is tested in the middle of a drag, so the drag is started here and released only at
    // the end.
    beginDrag(childNamed(tree, roadsItem, L"Щебень"));
    CRect screen;
    tree.GetWindowRect(&screen);
    CRect client;
    tree.GetClientRect(&client);
    CPoint bottom(client.left + 20, client.bottom);
    // SetCursorPos takes screen coordinates, so the point on the lower edge is converted first.
    tree.ClientToScreen(&bottom);

    // Sends the timer message by hand, so the count does not depend on real time. A tick counts as
    // a scroll when the first visible item has changed, which means the list must not reach its
    // end during the run.
    const auto ticksToScroll = [this](int count) {
        int scrolled = 0;
        for (int i = 0; i < count; ++i)
        {
            HTREEITEM first = tree.GetFirstVisibleItem();
            tree.SendMessage(WM_TIMER, 1);
            scrolled += tree.GetFirstVisibleItem() != first;
        }
        return scrolled;
    };
    // 100 pixels below the tree: every tick.
    SetCursorPos(bottom.x, bottom.y + 100);
    EXPECT_EQ(ticksToScroll(6), 6);
    // With the cursor below the window there is no item under it, and the highlight stays on the
    // last visible one.
    EXPECT_EQ(tree.GetDropHilightItem(), tree.GetLastVisibleItem());
    // 5 pixels inside the lower edge: every sixth tick.
    SetCursorPos(bottom.x, bottom.y - 5);
    // One scroll in six ticks makes 12 / 6 = 2. The nearer the cursor is to the inside of the
    // tree, the slower it scrolls.
    EXPECT_EQ(ticksToScroll(12), 2);
    // In the middle nothing moves.
    SetCursorPos(bottom.x, bottom.y - client.Height() / 2);
    EXPECT_EQ(ticksToScroll(6), 0);
    // The button is released outside the tree, over no item, and that must end the drag as well.
    tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-50, -50));
    EXPECT_FALSE(tree.IsDragging());
}
} // namespace
} // namespace cVdUiTreeCtrlTest
