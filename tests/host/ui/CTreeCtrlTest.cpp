// Tree controls: insertion order, walking the tree, selection with its notices (and a refused
// change), expanding, texts, data, images and hit tests.

#include "UiTestSupport.h"

#include "TestPicture.h"
#include "ui/CBitmap.h"
#include "ui/CDC.h"
#include "ui/CEdit.h"
#include "ui/CImageList.h"
#include "ui/CTreeCtrl.h"

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace cTreeCtrlTest
{
namespace
{
// Drives a CTreeCtrl through its own calls and through synthetic Qt mouse, key and focus events,
// and compares the tree's state with the notices its parent window receives. The parents override
// OnNotify to record each notice they handle and to answer through result, which lets a test
// refuse a selection, ask for further drawing stages or reject an edited label. The logging
// parents name items by asking the tree, so a fixture creates the parent, then the tree as its
// child, then stores the tree's address in the parent. Expected logs are mostly compared whole, so
// tests clear them between phases.
class TreeOwner : public CWnd
{
public:
    std::vector<std::string> log;
    // Read only while a selection is about to change; notices of other kinds ignore it.
    bool refuse = false;
    // Not owned. SetUp fills it once the tree exists, and it is dereferenced unchecked as soon as
    // a notice names a non-null item.
    CTreeCtrl* tree = nullptr;

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // Both pointers view the same memory, since NMTREEVIEW starts with an NMHDR. The code is
        // tested first, and the click branch reads nothing through info because that notice need
        // not carry the larger structure.
        auto* info = reinterpret_cast<NMTREEVIEW*>(lParam);
        // A missing item is logged as "-". The first selection has no old item, so its entry reads
        // "changing ->один": the dash, the separator and the new text.
        const auto name = [this](HTREEITEM item) { return item ? tree->GetItemText(item).toUtf8() : std::string("-"); };
        // This arrives before the selection moves, so both items can be named. A result of 1 keeps
        // the old item selected, and no "changed" entry follows.
        if (header->code == TVN_SELCHANGING)
        {
            log.push_back("changing " + name(info->itemOld.hItem) + ">" + name(info->itemNew.hItem));
            *result = refuse ? 1 : 0;
        }
        else if (header->code == TVN_SELCHANGED)
            log.push_back("changed " + name(info->itemNew.hItem) + " data " + std::to_string(info->itemNew.lParam) +
                          (info->action == TVC_BYMOUSE ? " mouse" : ""));
        else if (header->code == TVN_ITEMEXPANDED)
            log.push_back(std::string(info->action == TVE_EXPAND ? "expanded " : "collapsed ") + name(info->itemNew.hItem));
        else if (header->code == NM_CLICK)
            log.push_back("click");
        else if (header->code == TVN_BEGINDRAG)
            log.push_back("drag " + name(info->itemNew.hItem) + " at " + std::to_string(info->ptDrag.x) + "," +
                          std::to_string(info->ptDrag.y));
        // Answers TRUE for unlogged notices too; result is written only for a pending selection
        // change.
        return TRUE;
    }
};

class TreeTest : public ::testing::Test
{
protected:
    // The UI has to be started before any window is created, and the owner must exist before the
    // tree that names it as parent. A failed ASSERT here makes gtest skip the test body.
    void SetUp() override
    {
        uitest::startUi();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 220), nullptr, 0));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 240, 220), &owner, 2));
        owner.tree = &tree;
    }
    // Declared before the tree so that it is destroyed after it: members go in reverse order, and
    // the child's parent object outlives it.
    TreeOwner owner;
    CTreeCtrl tree;
};

TEST_F(TreeTest, ItemsAreInsertedWhereAskedAndWalkedInOrder)
{
    HTREEITEM alignments = tree.InsertItem(L"Трассы");
    HTREEITEM profiles = tree.InsertItem(L"Профили");
    HTREEITEM first = tree.InsertItem(L"Поверхности", TVI_ROOT, TVI_FIRST);
    // The sorted insert ignores case: "а" lands before "Б" although it came later and its
    // lower-case code is the higher one. "В" is then put right behind "а", giving а, В, Б, so an
    // explicit position wins over the alphabet.
    HTREEITEM b = tree.InsertItem(L"Б", alignments, TVI_SORT);
    HTREEITEM a = tree.InsertItem(L"а", alignments, TVI_SORT);
    HTREEITEM c = tree.InsertItem(L"В", alignments, a); // after a
    ASSERT_NE(b, nullptr);
    // Three root items plus three children. Deleting one root with its three children later leaves
    // 6 - 4 = 2.
    EXPECT_EQ(tree.GetCount(), 6u);
    EXPECT_EQ(tree.GetRootItem(), first);
    EXPECT_EQ(tree.GetNextSiblingItem(first), alignments);
    EXPECT_EQ(tree.GetNextItem(alignments, TVGN_NEXT), profiles);
    EXPECT_EQ(tree.GetPrevSiblingItem(alignments), first);
    EXPECT_EQ(tree.GetNextSiblingItem(profiles), nullptr);
    EXPECT_EQ(tree.GetChildItem(alignments), a);
    EXPECT_EQ(tree.GetNextSiblingItem(a), c);
    EXPECT_EQ(tree.GetNextSiblingItem(c), b);
    EXPECT_EQ(tree.GetParentItem(c), alignments);
    EXPECT_EQ(tree.GetParentItem(alignments), nullptr);
    EXPECT_TRUE(tree.ItemHasChildren(alignments));
    EXPECT_FALSE(tree.ItemHasChildren(a));

    // Only expanded items show their children.
    EXPECT_EQ(tree.GetNextVisibleItem(alignments), profiles);
    EXPECT_TRUE(tree.Expand(alignments, TVE_EXPAND));
    EXPECT_EQ(tree.GetNextVisibleItem(alignments), a);
    // The second argument is a mask, so the answer holds only that bit and can be compared for
    // equality.
    EXPECT_EQ(tree.GetItemState(alignments, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));
    EXPECT_TRUE(tree.Expand(alignments, TVE_TOGGLE));
    EXPECT_EQ(tree.GetItemState(alignments, TVIS_EXPANDED), 0u);
    // Comparing the whole log also shows that inserting items selected nothing. Expanding from
    // code notifies like a user's action, and the toggle reports a collapse because the item was
    // open.
    EXPECT_EQ(owner.log, (std::vector<std::string>{"expanded Трассы", "collapsed Трассы"}));

    EXPECT_TRUE(tree.SetItemText(b, L"Ось Б"));
    EXPECT_EQ(tree.GetItemText(b), CString(L"Ось Б"));
    EXPECT_TRUE(tree.SetItemData(b, 77));
    EXPECT_EQ(tree.GetItemData(b), 77u);
    // The handles a, b and c die with their parent and must not be used after this line.
    EXPECT_TRUE(tree.DeleteItem(alignments)); // with its children
    EXPECT_EQ(tree.GetCount(), 2u);
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetRootItem(), nullptr);
}

TEST_F(TreeTest, SelectionNotifiesAndMayBeRefused)
{
    HTREEITEM one = tree.InsertItem(L"один");
    HTREEITEM two = tree.InsertItem(L"два");
    tree.SetItemData(two, 2);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    EXPECT_TRUE(tree.SelectItem(one));
    EXPECT_TRUE(tree.SelectItem(two));
    EXPECT_EQ(tree.GetSelectedItem(), two);
    EXPECT_EQ(tree.GetNextItem(nullptr, TVGN_CARET), two);
    EXPECT_EQ(tree.GetItemState(two, TVIS_SELECTED), static_cast<UINT>(TVIS_SELECTED));
    // Each move yields a pair, "changing" then "changed". The data is 0 for the first item, which
    // was never given any, and 2 for the second.
    EXPECT_EQ(owner.log, (std::vector<std::string>{"changing ->один", "changed один data 0", "changing один>два",
                                                   "changed два data 2"}));
    owner.log.clear();
    owner.refuse = true;
    // The refusal is judged by the unchanged selection and by the lone "changing" entry, not by
    // the return value.
    tree.SelectItem(one);
    EXPECT_EQ(tree.GetSelectedItem(), two);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"changing два>один"}));

    // A click by the user says so.
    owner.refuse = false;
    owner.log.clear();
    CRect rect;
    ASSERT_TRUE(tree.GetItemRect(one, &rect, TRUE));
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(rect.CenterPoint(), &flags), one);
    EXPECT_EQ(flags, static_cast<UINT>(TVHT_ONITEMLABEL));
    // A height of 200 is still inside the 220 pixel control but below its two rows, so no item is
    // hit.
    EXPECT_EQ(tree.HitTest(CPoint(rect.left + 2, 200), &flags), nullptr);
    EXPECT_EQ(flags, static_cast<UINT>(TVHT_NOWHERE));
    auto* view = qobject_cast<QTreeWidget*>(tree.widget());
    // Item rectangles are in the control's client coordinates, while the mouse event goes to the
    // viewport inside it. With a viewport at (1, 1), a centre of (50, 10) has to be sent as (49,
    // 9).
    const QPoint inViewport(rect.CenterPoint().x - view->viewport()->x(), rect.CenterPoint().y - view->viewport()->y());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, inViewport);
    EXPECT_EQ(tree.GetSelectedItem(), one);
    // Guards the index below. Entry 0 is the "changing" notice, entry 1 the "changed" one that
    // carries the mouse mark, and the click is reported last.
    ASSERT_GE(owner.log.size(), 2u);
    EXPECT_EQ(owner.log[1], "changed один data 0 mouse");
    EXPECT_EQ(owner.log.back(), "click");
}

TEST_F(TreeTest, ImagesComeFromTheImageList)
{
    // Four pixels in one row, cut into images two pixels wide: index 0 is red, index 1 green. The
    // mask colour passed to Add matches none of them.
    const uint32_t pixels[] = {0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00};
    CBitmap strip;
    ASSERT_TRUE(strip.CreateBitmap(4, 1, 1, 32, pixels));
    CImageList images;
    ASSERT_TRUE(images.Create(2, 1, ILC_COLOR32, 2, 0));
    ASSERT_EQ(images.Add(&strip, RGB(1, 2, 3)), 0);
    // The setter returns the list used before, which is null the first time.
    EXPECT_EQ(tree.SetImageList(&images, TVSIL_NORMAL), nullptr);
    EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL), &images);
    HTREEITEM item = tree.InsertItem(L"с картинкой", 0, 1);
    int image = -1, selected = -1;
    ASSERT_TRUE(tree.GetItemImage(item, image, selected));
    EXPECT_EQ(image, 0);
    EXPECT_EQ(selected, 1);
    auto* view = qobject_cast<QTreeWidget*>(tree.widget());
    EXPECT_FALSE(view->topLevelItem(0)->icon(0).isNull());
    EXPECT_TRUE(tree.SetItemImage(item, 5, 5)); // no such image: none shown
    EXPECT_TRUE(view->topLevelItem(0)->icon(0).isNull());
    EXPECT_TRUE(tree.EnsureVisible(item));
    vdtest::savePicture(owner.widget(), QStringLiteral("tree"));
}

// An owner that draws every row itself: it asks for the item stages and paints a red bar over
// each row it is given after the tree painted it.
class DrawingOwner : public CWnd
{
public:
    std::vector<DWORD> stages;
    std::vector<HTREEITEM> painted;
    std::vector<UINT> keys;

protected:
    // The stages form a chain. Answering the first one with CDRF_NOTIFYITEMDRAW brings a notice
    // per row, and answering that with CDRF_NOTIFYPOSTPAINT brings the one after the row is
    // painted. Without either answer, painted stays empty.
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        // The cast is harmless for other notices because only the leading header is read before
        // they are turned away with FALSE.
        auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(lParam);
        if (draw->nmcd.hdr.code != NM_CUSTOMDRAW)
            return FALSE;
        stages.push_back(draw->nmcd.dwDrawStage);
        if (draw->nmcd.dwDrawStage == CDDS_PREPAINT)
            *result = CDRF_NOTIFYITEMDRAW;
        else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
            *result = CDRF_NOTIFYPOSTPAINT;
        else if (draw->nmcd.dwDrawStage == CDDS_ITEMPOSTPAINT)
        {
            painted.push_back(reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec));
            CDC* dc = CDC::FromHandle(draw->nmcd.hdc);
            RECT bar{0, draw->nmcd.rc.top, 30, draw->nmcd.rc.bottom};
            dc->FillSolidRect(&bar, RGB(200, 0, 0));
            *result = 0;
        }
        return TRUE;
    }
};

// Records the virtual key of each key press before the base class handles it, then passes every
// message on so the tree still behaves as usual.
class KeyTree : public CTreeCtrl
{
public:
    std::vector<UINT> keys;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN)
            keys.push_back(static_cast<UINT>(wParam));
        return CTreeCtrl::WindowProc(message, wParam, lParam);
    }
};

TEST(TreeCustomDrawTest, OwnerPaintsRowsAfterTheTreeAndLinesAndButtonsShow)
{
    uitest::startUi();
    DrawingOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 160), nullptr, 0));
    KeyTree tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 200, 160), &owner, 2));
    HTREEITEM parent = tree.InsertItem(L"Родитель");
    HTREEITEM child = tree.InsertItem(L"Дочерний", parent);
    HTREEITEM last = tree.InsertItem(L"Последний");
    tree.Expand(parent, TVE_EXPAND);
    // Grabbing renders the widget at once, which is what sends the drawing notices. The parent
    // must already be expanded, or the child's row would not be painted, and the checks on stages
    // and painted must come afterwards.
    const QImage picture = tree.widget()->grab().toImage();
    vdtest::savePicture(picture, QStringLiteral("tree-customdraw"));
    ASSERT_FALSE(owner.stages.empty());
    EXPECT_EQ(owner.stages.front(), static_cast<DWORD>(CDDS_PREPAINT));
    EXPECT_NE(std::find(owner.painted.begin(), owner.painted.end(), child), owner.painted.end());
    // FALSE asks for the row rather than the label. The pixel sampled at x = 10 lies within the
    // bar, which spans 0 to 30.
    RECT row{};
    ASSERT_TRUE(tree.GetItemRect(child, &row, FALSE));
    // The owner's bar lies over the tree's own painting, in client pixels.
    EXPECT_EQ(picture.pixelColor(10, (row.top + row.bottom) / 2), QColor(200, 0, 0));

    // The visible walk both ways and to the end.
    EXPECT_EQ(tree.GetLastVisibleItem(), last);
    EXPECT_EQ(tree.GetNextItem(nullptr, TVGN_LASTVISIBLE), last);
    EXPECT_EQ(tree.GetPrevVisibleItem(last), child);
    tree.Expand(parent, TVE_COLLAPSE);
    EXPECT_EQ(tree.GetPrevVisibleItem(last), parent);

    // The indent column of an item with children is its button.
    auto* view = qobject_cast<QTreeWidget*>(tree.widget());
    RECT label{};
    ASSERT_TRUE(tree.GetItemRect(parent, &label, TRUE));
    // Aims at the middle of the indent column just left of the label. With a label at 60, an
    // indentation of 20 and no icon, x is 60 - 10 = 50; an icon shifts it 20 further left.
    const int x = static_cast<int>(label.left) - view->indentation() / 2 - (view->topLevelItem(0)->icon(0).isNull() ? 0 : 20);
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(CPoint(x, (label.top + label.bottom) / 2), &flags), parent);
    EXPECT_EQ(flags, static_cast<UINT>(TVHT_ONITEMBUTTON));
    RECT lastLabel{};
    ASSERT_TRUE(tree.GetItemRect(last, &lastLabel, TRUE));
    // The same column beside an item without children holds no button, so it counts as plain
    // indent.
    tree.HitTest(CPoint(x, (lastLabel.top + lastLabel.bottom) / 2), &flags);
    EXPECT_EQ(flags, static_cast<UINT>(TVHT_ONITEMINDENT));

    // Several items may carry the selected state; none of them becomes the caret.
    tree.SelectItem(last);
    EXPECT_TRUE(tree.SetItemState(parent, TVIS_SELECTED, TVIS_SELECTED));
    EXPECT_EQ(tree.GetItemState(parent, TVIS_SELECTED), static_cast<UINT>(TVIS_SELECTED));
    EXPECT_EQ(tree.GetItemState(last, TVIS_SELECTED), static_cast<UINT>(TVIS_SELECTED));
    EXPECT_EQ(tree.GetSelectedItem(), last);
    // The last argument chooses which bits change and the one before gives their values, so 0
    // under TVIS_SELECTED clears just that state.
    tree.SetItemState(parent, 0, TVIS_SELECTED);
    EXPECT_EQ(tree.GetItemState(parent, TVIS_SELECTED), 0u);
    tree.SetItemState(parent, TVIS_EXPANDED, TVIS_EXPANDED);
    EXPECT_EQ(tree.GetItemState(parent, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));

    // No vertical range while everything fits; one once it does not.
    int low = -1, high = -1;
    tree.GetScrollRange(SB_VERT, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 0);
    for (int i = 0; i < 40; ++i)
        tree.InsertItem(L"Ещё");
    // Qt may put off laying out new rows, so queued events run before the range is read again.
    uitest::pumpEvents();
    tree.GetScrollRange(SB_VERT, &low, &high);
    EXPECT_GT(high, low);

    // Digits of the numeric keypad come as keys of their own.
    tree.SetFocus();
    // Both presses send the same Qt key; only the keypad modifier separates VK_NUMPAD2 from '2'.
    QTest::keyClick(tree.widget(), Qt::Key_2, Qt::KeypadModifier);
    QTest::keyClick(tree.widget(), Qt::Key_2);
    EXPECT_EQ(tree.keys, std::vector<UINT>({VK_NUMPAD2, static_cast<UINT>('2')}));
}

TEST_F(TreeTest, PressAndMoveBeginsADragOnceAndTheDropTargetIsMarked)
{
    HTREEITEM one = tree.InsertItem(L"один");
    HTREEITEM two = tree.InsertItem(L"два");
    CRect rect;
    ASSERT_TRUE(tree.GetItemRect(one, &rect, TRUE));
    auto* view = qobject_cast<QTreeWidget*>(tree.widget());
    ASSERT_NE(view, nullptr);
    const QPoint press(rect.CenterPoint().x - view->viewport()->x(), rect.CenterPoint().y - view->viewport()->y());
    // Takes the button that caused the event and the buttons held apart: a move is caused by none,
    // yet a drag needs the left one still held.
    const auto send = [view](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    };
    owner.log.clear();
    send(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, press + QPoint(1, 0), Qt::NoButton, Qt::LeftButton); // within the drag distance
    // Counts by prefix because the press may also log selection notices, which do not matter here.
    const auto drags = [this] {
        return std::count_if(owner.log.begin(), owner.log.end(), [](const std::string& s) { return s.rfind("drag", 0) == 0; });
    };
    EXPECT_EQ(drags(), 0);
    send(QEvent::MouseMove, press + QPoint(0, 30), Qt::NoButton, Qt::LeftButton);
    // Moving on with the button held must not report a second drag.
    send(QEvent::MouseMove, press + QPoint(0, 40), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, press + QPoint(0, 40), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(drags(), 1);
    const auto found = std::find_if(owner.log.begin(), owner.log.end(), [](const std::string& s) { return s.rfind("drag", 0) == 0; });
    // The reported point is where the button went down, not where the move crossed the threshold,
    // and it is in the tree's client coordinates, hence the centre rather than press.
    EXPECT_EQ(*found, "drag один at " + std::to_string(rect.CenterPoint().x) + "," + std::to_string(rect.CenterPoint().y));
    // Moving without a press begins nothing.
    send(QEvent::MouseMove, press + QPoint(0, 60), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(drags(), 1);

    EXPECT_EQ(tree.GetDropHilightItem(), nullptr);
    EXPECT_TRUE(tree.SelectDropTarget(two));
    EXPECT_EQ(tree.GetDropHilightItem(), two);
    EXPECT_EQ(tree.GetNextItem(nullptr, TVGN_DROPHILITE), two);
    EXPECT_EQ(tree.GetItemState(two, TVIS_DROPHILITED), static_cast<UINT>(TVIS_DROPHILITED));
    EXPECT_EQ(tree.GetItemState(one, TVIS_DROPHILITED), 0u);
    vdtest::savePicture(tree.widget(), QStringLiteral("tree-drop-target"));
    // There is one drop target at a time, so marking another item clears the earlier mark.
    tree.SelectDropTarget(one);
    EXPECT_EQ(tree.GetItemState(two, TVIS_DROPHILITED), 0u);
    EXPECT_EQ(tree.GetDropHilightItem(), one);
    tree.SelectDropTarget(nullptr);
    EXPECT_EQ(tree.GetDropHilightItem(), nullptr);
}

TEST_F(TreeTest, LineScrollMovesTheFirstVisibleItemByOne)
{
    // Handles are kept in insertion order, so items[n] is the n-th row from the top. Forty rows
    // are more than the control can show.
    std::vector<HTREEITEM> items;
    for (int i = 0; i < 40; ++i)
        items.push_back(tree.InsertItem(CString(std::to_wstring(i).c_str())));
    tree.UpdateWindow();
    EXPECT_EQ(tree.GetFirstVisibleItem(), items[0]);
    tree.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    tree.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(tree.GetFirstVisibleItem(), items[2]);
    tree.SendMessage(WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(tree.GetFirstVisibleItem(), items[1]);
    // From row 1 the first step reaches row 0 and the second has nowhere to go; the position stops
    // at the top.
    tree.SendMessage(WM_VSCROLL, SB_LINEUP);
    tree.SendMessage(WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(tree.GetFirstVisibleItem(), items[0]);
}

// Label editing: its owner decides whether it begins and whether the edited text is taken.
class LabelOwner : public CWnd
{
public:
    std::vector<std::string> log;
    // The two answers have opposite senses: nonzero here prevents editing, while nonzero in
    // endAnswer accepts the new text.
    LRESULT beginAnswer = 0;
    LRESULT endAnswer = 1;
    CTreeCtrl* tree = nullptr;

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        auto* info = reinterpret_cast<NMTVDISPINFO*>(lParam);
        *result = 0;
        if (info->hdr.code == TVN_BEGINLABELEDIT)
        {
            log.push_back("begin " + tree->GetItemText(info->item.hItem).toUtf8() + " " +
                          CString(info->item.pszText).toUtf8());
            *result = beginAnswer;
        }
        else if (info->hdr.code == TVN_ENDLABELEDIT)
        {
            // This notice comes before the tree changes its item, so the log shows the old text
            // and then the typed one. A null text marks a cancelled edit.
            log.push_back("end " + tree->GetItemText(info->item.hItem).toUtf8() + " " +
                          (info->item.pszText ? CString(info->item.pszText).toUtf8() : std::string("(cancelled)")));
            *result = endAnswer;
        }
        return TRUE;
    }
};

class LabelEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 160), nullptr, 0));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_EDITLABELS | TVS_LINESATROOT, CRect(0, 0, 240, 160), &owner, 3));
        owner.tree = &tree;
        first = tree.InsertItem(L"Трасса 1");
        second = tree.InsertItem(L"Трасса 2");
    }
    // The edit shows over the label with the item's text, all of it selected.
    void expectEditOver(HTREEITEM item, const wchar_t* text)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        CEdit* edit = tree.GetEditControl();
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->IsWindowVisible());
        CString shown;
        edit->GetWindowText(shown);
        EXPECT_EQ(shown, CString(text));
        int start = -1, end = -1;
        edit->GetSel(start, end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, shown.GetLength());
        CRect label, placed;
        tree.GetItemRect(item, &label, TRUE);
        // The edit reports screen coordinates, so they are converted to the tree's before being
        // compared with the label, with two pixels of tolerance.
        edit->GetWindowRect(&placed);
        tree.ScreenToClient(&placed);
        EXPECT_LE(std::abs(placed.top - label.top), 2);
        EXPECT_LE(std::abs(placed.left - label.left), 2);
    }
    void clickLabel(HTREEITEM item, bool twice = false)
    {
        CRect rect;
        ASSERT_TRUE(tree.GetItemRect(item, &rect, TRUE));
        auto* view = qobject_cast<QTreeWidget*>(tree.widget());
        const QPoint at(rect.CenterPoint().x - view->viewport()->x(), rect.CenterPoint().y - view->viewport()->y());
        if (twice)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        else
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // Lets the double-click time pass (and some), or less when the edit shows earlier.
    void waitForEdit()
    {
        // Polls every 20 ms. With a double-click time of 400 ms it gives up after 800 ms; where no
        // edit is expected, that full wait also keeps the next click from pairing with the last
        // one.
        for (int waited = 0; waited < QApplication::doubleClickInterval() + 400 && !tree.GetEditControl(); waited += 20)
            QTest::qWait(20);
    }

    LabelOwner owner;
    CTreeCtrl tree;
    HTREEITEM first = nullptr, second = nullptr;
};

TEST_F(LabelEditTest, EnterTakesTheTextWhenTheOwnerSaysSoAndEscapeCancels)
{
    // A refused edit returns null and produces no "end" entry.
    owner.beginAnswer = 1;
    EXPECT_EQ(tree.EditLabel(first), nullptr);
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"begin Трасса 1 Трасса 1"}));

    owner.beginAnswer = 0;
    owner.log.clear();
    CEdit* edit = tree.EditLabel(first);
    ASSERT_NE(edit, nullptr);
    expectEditOver(first, L"Трасса 1");
    vdtest::savePicture(tree.widget(), QStringLiteral("tree-label-edit"));
    // All the text is selected when the edit opens, so typing replaces it instead of adding to it.
    uitest::typeText(edit->widget(), QStringLiteral("Ось"));
    uitest::pressKey(edit->widget(), Qt::Key_Return);
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    // The edit object is still used after editing has ended, so it must outlive the session.
    EXPECT_FALSE(edit->IsWindowVisible());
    EXPECT_EQ(tree.GetItemText(first), CString(L"Ось"));

    // An owner that answers 0 keeps the old text; Escape tells it of no text at all.
    owner.endAnswer = 0;
    edit = tree.EditLabel(second);
    ASSERT_NE(edit, nullptr);
    uitest::typeText(edit->widget(), QStringLiteral("Другая"));
    uitest::pressKey(edit->widget(), Qt::Key_Return);
    EXPECT_EQ(tree.GetItemText(second), CString(L"Трасса 2"));
    owner.endAnswer = 1;
    edit = tree.EditLabel(second);
    uitest::typeText(edit->widget(), QStringLiteral("Третья"));
    uitest::pressKey(edit->widget(), Qt::Key_Escape);
    EXPECT_EQ(tree.GetItemText(second), CString(L"Трасса 2"));
    EXPECT_EQ(owner.log, (std::vector<std::string>{"begin Трасса 1 Трасса 1", "end Трасса 1 Ось", "begin Трасса 2 Трасса 2",
                                                   "end Трасса 2 Другая", "begin Трасса 2 Трасса 2", "end Трасса 2 (cancelled)"}));
}

TEST_F(LabelEditTest, LosingTheFocusEndsWithTheTextAndADeletedItemEndsQuietly)
{
    CEdit* edit = tree.EditLabel(first);
    ASSERT_NE(edit, nullptr);
    uitest::typeText(edit->widget(), QStringLiteral("Новая"));
    // Sending the event directly makes the test independent of which window is really active.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(edit->widget(), &out);
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_EQ(tree.GetItemText(first), CString(L"Новая"));

    // Editing another label ends the one in progress first.
    tree.EditLabel(first);
    ASSERT_NE(tree.EditLabel(second), nullptr);
    expectEditOver(second, L"Трасса 2");
    // Cleared after the switch of labels, whose own notices are not the subject here.
    owner.log.clear();
    tree.DeleteItem(second);
    // Still TRUE: deleting the item left the editing session open, and this call closes it. FALSE
    // asks to keep the text, but no item is left to take it, so the owner hears nothing. The next
    // call finds no session.
    EXPECT_TRUE(tree.EndEditLabelNow(FALSE));
    EXPECT_TRUE(owner.log.empty());
    EXPECT_FALSE(tree.EndEditLabelNow(FALSE));
}

TEST_F(LabelEditTest, AClickOnTheSelectedLabelBeginsEditingAfterTheDoubleClickTime)
{
    // The first click only selects.
    ASSERT_NE(tree.GetSelectedItem(), second);
    clickLabel(second);
    EXPECT_EQ(tree.GetSelectedItem(), second);
    waitForEdit();
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    // A double click on the selected item begins nothing.
    clickLabel(second, true);
    waitForEdit();
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    // A second single click does.
    clickLabel(second);
    waitForEdit();
    expectEditOver(second, L"Трасса 2");
    tree.EndEditLabelNow(TRUE);

    // Without TVS_EDITLABELS clicks edit nothing.
    tree.ModifyStyle(TVS_EDITLABELS, 0);
    clickLabel(second);
    waitForEdit();
    EXPECT_EQ(tree.GetEditControl(), nullptr);
}
} // namespace
} // namespace cTreeCtrlTest
