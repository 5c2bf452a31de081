// The report list's geometry, column order, index sort, owner-drawn rows and mouse messages
// in client coordinates.

#include "UiTestSupport.h"

#include "ui/CDC.h"
#include "ui/CListCtrl.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <vector>

namespace cListCtrlGeometryTest
{
// Paints each row in one colour per item and records the mouse presses it hears.
class PaintedList : public CListCtrl
{
public:
    // Item indexes in the order DrawItem was called. Repaints may add an index again, so the tests
    // check that something was drawn, not how often.
    std::vector<int> drawn;
    std::vector<CPoint> presses;
    void DrawItem(LPDRAWITEMSTRUCT draw) override
    {
        drawn.push_back(static_cast<int>(draw->itemID));
        CDC* dc = CDC::FromHandle(draw->hDC);
        // Item 0 fills red and the other items blue, so a single pixel tells which item painted a
        // row.
        dc->FillSolidRect(&draw->rcItem, draw->itemID == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255));
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The press is noted before the base class sees it, and the message is still passed on,
        // because selecting the row happens in the default processing.
        if (message == WM_LBUTTONDOWN)
            presses.emplace_back(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return CListCtrl::WindowProc(message, wParam, lParam);
    }
};

// Three columns of 100, 60 and 40 make a row 200 wide inside a list 380 wide, so row width and
// list width cannot be confused.
class ListGeometryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, CRect(0, 0, 380, 200), &parent, 11));
        list.InsertColumn(0, L"A", LVCFMT_LEFT, 100);
        list.InsertColumn(1, L"B", LVCFMT_LEFT, 60);
        list.InsertColumn(2, L"C", LVCFMT_LEFT, 40);
        // The texts run "3", "2", "1" from the top, so an ascending sort has to reverse the rows.
        for (int i = 0; i < 3; ++i)
            list.InsertItem(i, std::to_wstring(3 - i).c_str());
        QApplication::processEvents();
    }
    CWnd parent;
    // Declared after the parent so that it is destroyed before it.
    PaintedList list;
};

TEST_F(ListGeometryTest, CellsLieBelowTheHeadingsAndFollowTheColumnOrder)
{
    CRect header;
    ASSERT_TRUE(list.GetHeaderRect(&header));
    EXPECT_GT(header.Height(), 0);
    CRect row0, row1, cell;
    ASSERT_TRUE(list.GetItemRect(0, &row0, LVIR_BOUNDS));
    ASSERT_TRUE(list.GetItemRect(1, &row1, LVIR_BOUNDS));
    EXPECT_GE(row0.top, header.bottom);
    EXPECT_EQ(row1.top, row0.bottom);
    EXPECT_EQ(row0.Width(), 200);
    ASSERT_TRUE(list.GetSubItemRect(1, 2, LVIR_LABEL, cell));
    EXPECT_EQ(cell.Width(), 40);
    // Columns 0 and 1 come first: 100 + 60 = 160.
    EXPECT_EQ(cell.left - row1.left, 160);
    // Valid columns are 0 to 2 and valid rows 0 to 2. The hit test below builds its point from the
    // same rectangle, so it also relies on these refused calls leaving it alone.
    EXPECT_FALSE(list.GetSubItemRect(1, 3, LVIR_LABEL, cell));
    EXPECT_FALSE(list.GetSubItemRect(5, 0, LVIR_LABEL, cell));

    LVHITTESTINFO hit{};
    hit.pt = POINT{cell.left + 3, cell.top + 2};
    // The row is the return value and the column comes back in iSubItem.
    EXPECT_EQ(list.SubItemHitTest(&hit), 1);
    EXPECT_EQ(hit.iSubItem, 2);

    // Column 2 shown first moves its cell to the left edge; a non-permutation changes nothing.
    int order[3] = {2, 0, 1};
    // Each entry names the column shown at that place: C spans 0 to 40, A 40 to 140 and B 140 to
    // 200.
    ASSERT_TRUE(list.SetColumnOrderArray(3, order));
    int back[3] = {};
    ASSERT_TRUE(list.GetColumnOrderArray(back, 3));
    EXPECT_EQ(std::vector<int>(back, back + 3), std::vector<int>({2, 0, 1}));
    // The index still means column C after the move; what changes is its place, from 160 to 0 past
    // the row's left edge.
    ASSERT_TRUE(list.GetSubItemRect(1, 2, LVIR_LABEL, cell));
    EXPECT_EQ(cell.left, row1.left);
    // Column 1 appears twice and column 2 is absent. The next array is refused for naming two of
    // the three columns.
    int twice[3] = {1, 1, 0};
    EXPECT_FALSE(list.SetColumnOrderArray(3, twice));
    int shortOrder[2] = {0, 1};
    EXPECT_FALSE(list.SetColumnOrderArray(2, shortOrder));
    ASSERT_TRUE(list.GetColumnOrderArray(back, 3));
    EXPECT_EQ(std::vector<int>(back, back + 3), std::vector<int>({2, 0, 1}));
}

// SortItemsEx hands over item indexes, not item data, and the list itself travels in the third
// argument.
int compareTexts(LPARAM a, LPARAM b, LPARAM data)
{
    // The items are still in place while compared: read them by index.
    auto* list = reinterpret_cast<CListCtrl*>(data);
    return list->GetItemText(static_cast<int>(a), 0).Compare(list->GetItemText(static_cast<int>(b), 0));
}

TEST_F(ListGeometryTest, IndexSortReadsTheItemsInPlace)
{
    ASSERT_TRUE(list.SortItemsEx(&compareTexts, reinterpret_cast<DWORD_PTR>(&list)));
    EXPECT_EQ(list.GetItemText(0, 0), CString(L"1"));
    EXPECT_EQ(list.GetItemText(2, 0), CString(L"3"));
}

TEST_F(ListGeometryTest, RowsArePaintedByTheOwnerAndPressesArriveInClientCoordinates)
{
    const QImage image = list.widget()->grab().toImage();
    CRect row0;
    ASSERT_TRUE(list.GetItemRect(0, &row0, LVIR_BOUNDS));
    // An offset of 150 falls in the second column, which shows that the fill reaches beyond the
    // first cell.
    EXPECT_EQ(image.pixelColor(row0.left + 150, row0.CenterPoint().y), QColor(255, 0, 0));
    CRect row1;
    ASSERT_TRUE(list.GetItemRect(1, &row1, LVIR_BOUNDS));
    EXPECT_EQ(image.pixelColor(row1.left + 30, row1.CenterPoint().y), QColor(0, 0, 255));
    EXPECT_FALSE(list.drawn.empty());

    auto* view = qobject_cast<QTreeWidget*>(list.widget());
    const QPoint inViewport(20, 5);
    // The viewport starts below the headings, so this point is in row 0; adding the viewport's
    // position gives the client point the message should carry.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, inViewport);
    ASSERT_EQ(list.presses.size(), 1u);
    const QPoint client = view->viewport()->pos() + inViewport;
    EXPECT_EQ(list.presses[0], CPoint(client.x(), client.y()));
    // Default processing still selects the row.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
}
} // namespace cListCtrlGeometryTest
