// Header controls: items with widths, texts, formats and data, widths the owner may refuse,
// divider drags told step by step, the display order and the layout above a list.

#include "UiTestSupport.h"

#include "TestPicture.h"
#include "ui/CHeaderCtrl.h"
#include "ui/CListCtrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <vector>

namespace cHeaderCtrlTest
{
namespace
{
// Refuses a first column narrower than 101 pixels, as a tree list does.
// For drags: may refuse to let one begin and may hold the tracked width to a largest one.
class HeaderOwner : public CWnd
{
public:
    std::vector<std::pair<UINT, int>> notices; // (code, width or -1)
    std::vector<int> items;                     // the item of each notice
    bool refuseDrag = false;
    int widest = 0; // when above 0, HDN_TRACK and HDN_ENDTRACK widths are held to it

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        auto* info = reinterpret_cast<NMHEADER*>(lParam);
        const int width = (info->pitem && (info->pitem->mask & HDI_WIDTH)) ? info->pitem->cxy : -1;
        notices.emplace_back(info->hdr.code, width);
        items.push_back(info->iItem);
        if (info->hdr.code == HDN_ITEMCHANGING && info->iItem == 0 && width >= 0 && width < 101)
            *result = 1;
        if (info->hdr.code == HDN_BEGINTRACKW && refuseDrag)
            *result = 1;
        if ((info->hdr.code == HDN_TRACKW || info->hdr.code == HDN_ENDTRACKW) && widest > 0 && width > widest)
            info->pitem->cxy = widest;
        return TRUE;
    }
};

// One mouse event straight to the widget (the header's rows of headings live in its viewport).
void headerMouse(QWidget* widget, QEvent::Type type, int x)
{
    const QPointF at(x, 10);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

class HeaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 100), nullptr, 0));
        ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS | HDS_FULLDRAG, CRect(0, 0, 300, 24), &owner, 1));
    }
    int addItem(int index, const wchar_t* text, int width, int format)
    {
        HDITEM item{};
        item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
        item.pszText = const_cast<LPWSTR>(text);
        item.cxy = width;
        item.fmt = format;
        return header.InsertItem(index, &item);
    }
    HeaderOwner owner;
    CHeaderCtrl header;
};

TEST_F(HeaderTest, ItemsWidthsAndRefusedWidths)
{
    EXPECT_EQ(addItem(0, L"Имя", 120, HDF_LEFT), 0);
    EXPECT_EQ(addItem(5, L"Значение", 80, HDF_CENTER), 1);
    EXPECT_EQ(addItem(1, L"Тип", 60, HDF_RIGHT), 1);
    EXPECT_TRUE(owner.notices.empty()); // inserting asks nobody
    ASSERT_EQ(header.GetItemCount(), 3);
    wchar_t text[16] = {};
    HDITEM item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_ORDER;
    item.pszText = text;
    item.cchTextMax = 16;
    ASSERT_TRUE(header.GetItem(2, &item));
    EXPECT_EQ(std::wstring(text), L"Значение");
    EXPECT_EQ(item.cxy, 80);
    EXPECT_EQ(item.fmt, HDF_CENTER);
    EXPECT_EQ(item.iOrder, 2);
    CRect rect;
    ASSERT_TRUE(header.GetItemRect(1, &rect));
    EXPECT_EQ(rect.left, 120);
    EXPECT_EQ(rect.Width(), 60);

    // A width the owner refuses stays as it was; an accepted one is told.
    HDITEM narrow{};
    narrow.mask = HDI_WIDTH;
    narrow.cxy = 100;
    EXPECT_TRUE(header.SetItem(0, &narrow));
    narrow.mask = HDI_WIDTH;
    ASSERT_TRUE(header.GetItem(0, &narrow));
    EXPECT_EQ(narrow.cxy, 120);
    HDITEM wide{};
    wide.mask = HDI_WIDTH | HDI_LPARAM;
    wide.cxy = 101;
    wide.lParam = 9;
    EXPECT_TRUE(header.SetItem(0, &wide));
    wide.mask = HDI_WIDTH | HDI_LPARAM;
    ASSERT_TRUE(header.GetItem(0, &wide));
    EXPECT_EQ(wide.cxy, 101);
    EXPECT_EQ(wide.lParam, 9);
    const std::vector<std::pair<UINT, int>> expected{{HDN_ITEMCHANGING, 100}, {HDN_ITEMCHANGING, 101}, {HDN_ITEMCHANGED, 101}};
    EXPECT_EQ(owner.notices, expected);

    // A click on a heading.
    owner.notices.clear();
    auto* view = qobject_cast<QHeaderView*>(header.widget());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(130, 10));
    ASSERT_FALSE(owner.notices.empty());
    EXPECT_EQ(owner.notices.back().first, HDN_ITEMCLICK);
    vdtest::savePicture(owner.widget(), QStringLiteral("header"));

    EXPECT_TRUE(header.DeleteItem(1));
    EXPECT_FALSE(header.DeleteItem(4));
    EXPECT_EQ(header.GetItemCount(), 2);
}

// A divider drag without HDS_FULLDRAG: the width the owner hears of (and may correct) on each
// move is applied once, after HDN_ENDTRACK; with HDS_FULLDRAG on each move.
TEST_F(HeaderTest, DividerDragsTellTheOwnerEachStep)
{
    CHeaderCtrl plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS, CRect(0, 30, 300, 54), &owner, 2));
    for (int i = 0; i < 2; ++i)
    {
        HDITEM item{};
        item.mask = HDI_WIDTH;
        item.cxy = i == 0 ? 120 : 60;
        plain.InsertItem(i, &item);
    }
    QWidget* view = qobject_cast<QHeaderView*>(plain.widget())->viewport();
    const auto widthOf = [](CHeaderCtrl& header, int index) {
        HDITEM item{};
        item.mask = HDI_WIDTH;
        header.GetItem(index, &item);
        return item.cxy;
    };
    using Notices = std::vector<std::pair<UINT, int>>;

    // The divider of item 1 at 180 is taken from 2 pixels off; 20 and 40 pixels to the right.
    headerMouse(view, QEvent::MouseButtonPress, 182);
    headerMouse(view, QEvent::MouseMove, 202);
    headerMouse(view, QEvent::MouseMove, 222);
    EXPECT_EQ(widthOf(plain, 1), 60); // nothing applied while dragging
    headerMouse(view, QEvent::MouseButtonRelease, 222);
    EXPECT_EQ(owner.notices, (Notices{{HDN_BEGINTRACKW, 60},
                                      {HDN_TRACKW, 80},
                                      {HDN_TRACKW, 100},
                                      {HDN_ENDTRACKW, 100},
                                      {HDN_ITEMCHANGING, 100},
                                      {HDN_ITEMCHANGED, 100}}));
    EXPECT_EQ(owner.items, (std::vector<int>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(widthOf(plain, 1), 100);

    // The owner holds the width to 90: the drag follows its correction.
    owner.notices.clear();
    owner.items.clear();
    owner.widest = 90;
    headerMouse(view, QEvent::MouseButtonPress, 220);
    headerMouse(view, QEvent::MouseMove, 100);
    headerMouse(view, QEvent::MouseMove, 290);
    headerMouse(view, QEvent::MouseButtonRelease, 290);
    EXPECT_EQ(owner.notices, (Notices{{HDN_BEGINTRACKW, 100},
                                      {HDN_TRACKW, 0},
                                      {HDN_TRACKW, 170}, // held to 90 after the notice
                                      {HDN_ENDTRACKW, 90},
                                      {HDN_ITEMCHANGING, 90},
                                      {HDN_ITEMCHANGED, 90}}));
    EXPECT_EQ(widthOf(plain, 1), 90);
    owner.widest = 0;

    // A refused drag changes nothing.
    owner.notices.clear();
    owner.items.clear();
    owner.refuseDrag = true;
    headerMouse(view, QEvent::MouseButtonPress, 120);
    headerMouse(view, QEvent::MouseMove, 150);
    headerMouse(view, QEvent::MouseButtonRelease, 150);
    EXPECT_EQ(owner.notices, (Notices{{HDN_BEGINTRACKW, 120}}));
    EXPECT_EQ(widthOf(plain, 0), 120);
    owner.refuseDrag = false;

    // A double click on a divider is told and changes nothing.
    owner.notices.clear();
    owner.items.clear();
    headerMouse(view, QEvent::MouseButtonDblClick, 119);
    EXPECT_EQ(owner.notices, (Notices{{HDN_DIVIDERDBLCLICKW, -1}}));
    EXPECT_EQ(owner.items, (std::vector<int>{0}));
    EXPECT_EQ(widthOf(plain, 0), 120);

    // Full drag: each move asks for and applies the width (the first item refuses below 101).
    addItem(0, L"a", 120, HDF_LEFT);
    QWidget* full = qobject_cast<QHeaderView*>(header.widget())->viewport();
    owner.notices.clear();
    owner.items.clear();
    headerMouse(full, QEvent::MouseButtonPress, 120);
    headerMouse(full, QEvent::MouseMove, 140);
    EXPECT_EQ(widthOf(header, 0), 140);
    headerMouse(full, QEvent::MouseMove, 90);
    EXPECT_EQ(widthOf(header, 0), 140); // 90 refused
    headerMouse(full, QEvent::MouseButtonRelease, 90);
    EXPECT_EQ(owner.notices, (Notices{{HDN_BEGINTRACKW, 120},
                                      {HDN_TRACKW, 140},
                                      {HDN_ITEMCHANGING, 140},
                                      {HDN_ITEMCHANGED, 140},
                                      {HDN_TRACKW, 90},
                                      {HDN_ITEMCHANGING, 90},
                                      {HDN_ENDTRACKW, 90},
                                      {HDN_ITEMCHANGING, 90}}));
    EXPECT_EQ(widthOf(header, 0), 140);
}

TEST_F(HeaderTest, OrderArrayIsAPermutationAndLayoutSitsOnTop)
{
    addItem(0, L"a", 50, HDF_LEFT);
    addItem(1, L"b", 50, HDF_LEFT);
    addItem(2, L"c", 50, HDF_LEFT);
    int order[3] = {2, 0, 1};
    EXPECT_TRUE(header.SetOrderArray(3, order));
    int read[3] = {};
    ASSERT_TRUE(header.GetOrderArray(read, 3));
    EXPECT_EQ(std::vector<int>(read, read + 3), (std::vector<int>{2, 0, 1}));
    int bad[3] = {0, 0, 1};
    EXPECT_FALSE(header.SetOrderArray(3, bad));
    EXPECT_FALSE(header.GetOrderArray(read, 2));

    RECT area{0, 10, 300, 200};
    WINDOWPOS position{};
    HDLAYOUT layout{&area, &position};
    ASSERT_TRUE(header.Layout(&layout));
    EXPECT_GT(position.cy, 0);
    EXPECT_EQ(position.y, 10);
    EXPECT_EQ(position.cx, 300);
    EXPECT_EQ(area.top, 10 + position.cy);
}
// The sort mark follows the format flags: one item at a time, ascending (HDF_SORTDOWN) as Qt's
// ascending order; the flags read back as they were set.
TEST_F(HeaderTest, SortFlagsMarkOneItem)
{
    addItem(0, L"Имя", 100, HDF_LEFT | HDF_STRING);
    addItem(1, L"Длина", 80, HDF_RIGHT | HDF_STRING | HDF_SORTUP);
    auto* view = qobject_cast<QHeaderView*>(header.widget());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isSortIndicatorShown());
    EXPECT_EQ(view->sortIndicatorSection(), 1);
    EXPECT_EQ(view->sortIndicatorOrder(), Qt::DescendingOrder);

    HDITEM item{};
    item.mask = HDI_FORMAT;
    item.fmt = HDF_LEFT | HDF_STRING | HDF_SORTDOWN;
    ASSERT_TRUE(header.SetItem(0, &item));
    item.fmt = HDF_RIGHT | HDF_STRING;
    ASSERT_TRUE(header.SetItem(1, &item));
    EXPECT_EQ(view->sortIndicatorSection(), 0);
    EXPECT_EQ(view->sortIndicatorOrder(), Qt::AscendingOrder);
    vdtest::savePicture(header.widget(), QStringLiteral("header-sort-mark"));
    HDITEM read{};
    read.mask = HDI_FORMAT;
    ASSERT_TRUE(header.GetItem(0, &read));
    EXPECT_EQ(read.fmt, HDF_LEFT | HDF_STRING | HDF_SORTDOWN);

    // No flag left: no mark.
    item.fmt = HDF_LEFT | HDF_STRING;
    header.SetItem(0, &item);
    EXPECT_FALSE(view->isSortIndicatorShown());
}

// A list's heading row is a header window over the list's columns.
TEST(ListHeading, IsAHeaderWindowOverTheColumns)
{
    uitest::startUi();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 150), nullptr, 0));
    CListCtrl list;
    EXPECT_EQ(list.GetHeaderCtrl(), nullptr); // no window yet
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 280, 120), &parent, 5));
    list.InsertColumn(0, L"Слой", LVCFMT_LEFT, 120);
    list.InsertColumn(1, L"Вес", LVCFMT_RIGHT, 60);
    CHeaderCtrl* heading = list.GetHeaderCtrl();
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetItemCount(), 2);
    EXPECT_EQ(heading->GetParent(), &list);

    // Formats come from the columns' alignment; texts and widths are the columns'.
    wchar_t text[32] = {};
    HDITEM item{};
    item.mask = HDI_FORMAT | HDI_TEXT | HDI_WIDTH;
    item.pszText = text;
    item.cchTextMax = 32;
    ASSERT_TRUE(heading->GetItem(1, &item));
    EXPECT_EQ(item.fmt & HDF_JUSTIFYMASK, HDF_RIGHT);
    EXPECT_EQ(std::wstring(text), L"Вес");
    EXPECT_EQ(item.cxy, 60);

    // A sort flag marks the list's heading; a new text shows as the column's.
    item.mask = HDI_FORMAT | HDI_TEXT;
    item.fmt |= HDF_SORTDOWN;
    item.pszText = const_cast<LPWSTR>(L"Толщина");
    ASSERT_TRUE(heading->SetItem(1, &item));
    auto* view = qobject_cast<QTreeWidget*>(list.widget());
    EXPECT_TRUE(view->header()->isSortIndicatorShown());
    EXPECT_EQ(view->header()->sortIndicatorSection(), 1);
    EXPECT_EQ(view->headerItem()->text(1), QStringLiteral("Толщина"));
    LVCOLUMN column{};
    wchar_t heading1[32] = {};
    column.mask = LVCF_TEXT;
    column.pszText = heading1;
    column.cchTextMax = 32;
    ASSERT_TRUE(list.GetColumn(1, &column));
    EXPECT_EQ(std::wstring(heading1), L"Толщина");
    vdtest::savePicture(parent.widget(), QStringLiteral("list-heading-sort-mark"));
    // A column may be narrower than a heading's text.
    ASSERT_TRUE(list.SetColumnWidth(1, 7));
    EXPECT_EQ(list.GetColumnWidth(1), 7);
    // Items are the list's to make.
    HDITEM extra{};
    EXPECT_EQ(heading->InsertItem(0, &extra), -1);

    // The heading goes with the list's window.
    list.DestroyWindow();
    EXPECT_EQ(list.GetHeaderCtrl(), nullptr);
}
} // namespace
} // namespace cHeaderCtrlTest
