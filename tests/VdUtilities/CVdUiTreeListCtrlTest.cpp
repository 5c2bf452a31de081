// The tree-list control: row texts and cell sets, header width limits, hit tests, expanding and
// drawing, horizontal scrolling and the column layout in the registry.

#include "TreeListDialog.h"

#include "VdBsSettingsRegistry.h"
#include "vdutMessages.h"

#include "ui/SysColors.h"

#include "ui/CAdUiDialog.h"

#include <QHeaderView>
#include <QImage>

namespace cVdUiTreeListCtrlTest
{
namespace
{
using vdtreelisttest::TreeListFixture;

std::wstring rowText(CVdUiTreeListCtrl& list, HTREEITEM item)
{
    return std::wstring(static_cast<LPCTSTR>(list.GetTreeCtrl().GetItemText(item)));
}

class TreeListCtrlTest : public TreeListFixture
{
};

TEST_F(TreeListCtrlTest, RowTextHoldsOneTabEndedFieldPerColumn)
{
    addColumns();
    HTREEITEM full = tree().InsertItem(L"a\tb\tc\t");
    list().SetItemText(full, 1, L"x");
    EXPECT_EQ(rowText(list(), full), L"a\tx\tc\t");
    HTREEITEM empty = tree().InsertItem(L"");
    list().SetItemText(empty, 1, L"x");
    EXPECT_EQ(rowText(list(), empty), L"\tx\t\t");
    // Fields past the row's end read as empty.
    HTREEITEM shortRow = tree().InsertItem(L"only\t");
    EXPECT_EQ(std::wstring(list().GetItemText(shortRow, 0)), L"only");
    EXPECT_TRUE(list().GetItemText(shortRow, 2).IsEmpty());
    EXPECT_TRUE(list().GetItemText(shortRow, 9).IsEmpty());
    list().SetItemData(full, 0x1234567890ULL);
    EXPECT_EQ(list().GetItemData(full), 0x1234567890ULL);
    EXPECT_EQ(list().GetColumnCount(), 3);
    EXPECT_EQ(list().GetItemCount(), 3);
}

TEST_F(TreeListCtrlTest, CellSetsKeepEachCellOnceAndFallBackToColumnDefaults)
{
    addColumns();
    HTREEITEM a = addRow(L"A", L"", L"1");
    HTREEITEM b = addRow(L"B", L"2", L"");
    HTREEITEM child = addRow(L"", L"3", L"", a);

    list().addDisableItem(a, 1);
    list().addDisableItem(b, 2);
    EXPECT_EQ(list().isItemEditable(a, 1), 0);
    EXPECT_EQ(list().isItemEditable(a, 2), 1);
    list().removeDisableItem(a, 1);
    EXPECT_EQ(list().isItemEditable(a, 1), 1);
    list().SetColumnEditable(1, 0);
    EXPECT_EQ(list().isItemEditable(a, 1), 0);
    list().SetColumnEditable(1, 1);

    // Every empty cell of every row, children included, becomes disabled.
    list().removeAllDisableItems();
    list().setEmptyItemsAsDisabled();
    EXPECT_EQ(list().isItemEditable(a, 1), 0);
    EXPECT_EQ(list().isItemEditable(b, 2), 0);
    EXPECT_EQ(list().isItemEditable(child, 0), 0);
    EXPECT_EQ(list().isItemEditable(child, 2), 0);
    EXPECT_EQ(list().isItemEditable(b, 1), 1);
    // The one-row form leaves column 0 alone.
    list().removeAllDisableItems();
    list().setEmptyItemsAsDisabled(child);
    EXPECT_EQ(list().isItemEditable(child, 0), 1);
    EXPECT_EQ(list().isItemEditable(child, 2), 0);

    list().SetColumtDefaulImage(2, 7);
    list().SetColumtDefaulImageButon(1, 5);
    EXPECT_EQ(list().image(a, 2), 7);
    EXPECT_EQ(list().image(a, 1), -1);
    list().addImage(a, 2, 1);
    list().addImage(a, 2, 2); // replaces
    EXPECT_EQ(list().image(a, 2), 2);
    list().removeImage(a, 2);
    EXPECT_EQ(list().image(a, 2), 7);
    EXPECT_EQ(list().imageButtonIndex(b, 1), 5);
    list().addImageButon(CVdUiTreeListCtrl::ListItem(b, 1), 0);
    EXPECT_EQ(list().imageButtonIndex(b, 1), 0);
    list().removeImageButon(b, 1);
    EXPECT_EQ(list().imageButtonIndex(b, 1), 5);

    list().addImage(a, 0, 1);
    list().addDisableItem(a, 1);
    list().DeleteAllItems();
    EXPECT_EQ(list().GetItemCount(), 0);
    EXPECT_EQ(tree().GetSelectedColumn(), -1);
    EXPECT_EQ(tree().GetSelectedItem(), nullptr);
    // The sets are empty: a new row at the same address would not inherit anything.
    EXPECT_EQ(list().image(a, 0), -1);
    EXPECT_EQ(list().isItemEditable(a, 1), 1);
}

TEST_F(TreeListCtrlTest, HeaderRefusesNarrowColumns)
{
    addColumns();
    struct Case
    {
        int column;
        int width;
        int expected;
    };
    // Column 0 takes 101 pixels and more, the others 20 and more.
    for (const Case c : {Case{0, 100, 120}, Case{0, 101, 101}, Case{1, 19, 90}, Case{1, 20, 20}, Case{2, 250, 250}})
    {
        SCOPED_TRACE(c.column * 1000 + c.width);
        HDITEM item{};
        item.mask = HDI_WIDTH;
        item.cxy = c.width;
        list().GetHeaderCtrl().SetItem(c.column, &item);
        HDITEM read{};
        read.mask = HDI_WIDTH;
        list().GetHeaderCtrl().GetItem(c.column, &read);
        EXPECT_EQ(read.cxy, c.expected);
    }
    // The records follow the header: 101 + 20 + 250.
    EXPECT_EQ(list().totalWidth(), 371);
}

TEST_F(TreeListCtrlTest, HitTestFindsColumnsAndImageButtons)
{
    addColumns();
    HTREEITEM a = addRow(L"Первая", L"10", L"1");
    uitest::pumpEvents();
    const RECT row = list().GetItemRect(a, 1);
    const int y = (row.top + row.bottom) / 2;
    struct Case
    {
        int x;
        int column;
    };
    // The boundary between two columns belongs to the left one.
    for (const Case c : {Case{125, 1}, Case{120, 0}, Case{121, 1}, Case{210, 1}, Case{211, 2}, Case{270, 2}})
    {
        SCOPED_TRACE(c.x);
        VDTREELISTHITTESTINFO info{};
        info.pt = POINT{c.x, y};
        EXPECT_EQ(list().HitTest(&info), a);
        EXPECT_EQ(info.iColumn, c.column);
        EXPECT_EQ(info.bOnImageButton, 0);
    }
    // The control is wider than its columns; right of the last one is nowhere.
    RECT client{};
    list().GetClientRect(&client);
    ASSERT_GT(client.right, 285);
    VDTREELISTHITTESTINFO past{};
    past.pt = POINT{285, y};
    EXPECT_EQ(list().HitTest(&past), a);
    EXPECT_EQ(past.iColumn, -1);
    EXPECT_EQ(past.flags, static_cast<UINT>(TVHT_NOWHERE));
    UINT flags = 0;
    EXPECT_EQ(list().HitTest(CPoint(285, y), &flags), a);
    EXPECT_EQ(flags, static_cast<UINT>(TVHT_NOWHERE));

    // An image button takes the last image width (16) of its cell.
    list().addImageButon(a, 1, 0);
    VDTREELISTHITTESTINFO onButton{};
    onButton.pt = POINT{120 + 90 - 16, y};
    list().HitTest(&onButton);
    EXPECT_EQ(onButton.iColumn, 1);
    EXPECT_EQ(onButton.bOnImageButton, 1);
    onButton.pt = POINT{120 + 90 - 17, y};
    list().HitTest(&onButton);
    EXPECT_EQ(onButton.bOnImageButton, 0);
}

// A 16 x 16 image of one colour for the control's image list.
int addSolidImage(CImageList& images, COLORREF color)
{
    std::vector<uint32_t> pixels(256, 0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color));
    static UINT nextId = 9100;
    const UINT id = nextId++;
    vdhost::registerImagePixels(vdhost::currentUiResourceModule(), vdhost::UiResourceKind::Icon, id, 16, 16, pixels.data());
    return images.Add(LoadIconW(vdhost::currentUiResourceModule(), MAKEINTRESOURCEW(id)));
}

TEST_F(TreeListCtrlTest, ItemsWithChildrenExpandCollapseAndDrawLinesButtonsAndCells)
{
    addColumns(CVdUiTreeListCtrl::kBoolean);
    list().SetColumnEditable(2, 1);
    tree().ModifyStyle(0, TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT);
    HTREEITEM layers = addRow(L"Слои", L"", L"1");
    addRow(L"0", L"Белый", L"1", layers);
    HTREEITEM hidden = addRow(L"Скрытый", L"Красный", L"0", layers);
    HTREEITEM styles = addRow(L"Стили", L"", L"0");
    addRow(L"ГОСТ", L"2.5", L"1", styles);
    list().addDisableItem(layers, 1);
    const int green = addSolidImage(list().GetImageCtrl(), RGB(0, 160, 0));
    list().addImage(hidden, 1, green);

    list().treeExpandAll();
    uitest::pumpEvents();
    EXPECT_EQ(tree().GetItemState(layers, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));
    EXPECT_EQ(tree().GetItemState(styles, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));
    // Expanding reaches the dialog as the control's own notification.
    EXPECT_NE(std::count(dialog.m_notifications.begin(), dialog.m_notifications.end(), TVN_ITEMEXPANDED), 0);

    // The current row is painted in the highlight colour, a disabled cell in light grey, the
    // cell image in its own colour.
    click(hidden, 0);
    const QImage picture = list().widget()->grab().toImage();
    vdtest::savePicture(picture, "treelist-expanded");
    const RECT label = list().GetItemRect(hidden, 0);
    const QColor highlight = picture.pixelColor(label.left + 1, (label.top + label.bottom) / 2);
    const COLORREF expected = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(highlight, QColor(GetRValue(expected), GetGValue(expected), GetBValue(expected)));
    const RECT grey = list().GetItemRect(layers, 1);
    EXPECT_EQ(picture.pixelColor(grey.left + 8, (grey.top + grey.bottom) / 2), QColor(240, 240, 240));
    const RECT withImage = list().GetItemRect(hidden, 1);
    EXPECT_EQ(picture.pixelColor(withImage.left + 3 + 8, withImage.top + 2 + 8), QColor(0, 160, 0));
    // A plus or minus box sits in the indent of each row with children: its frame is grey.
    const QPoint button = treeWidget()->viewport()->mapTo(list().widget(), QPoint(treeWidget()->indentation() / 2 + 4,
        treeWidget()->visualItemRect(treeWidget()->topLevelItem(0)).center().y()));
    EXPECT_EQ(picture.pixelColor(button), QColor(128, 128, 128));

    list().treeCollapseAll();
    uitest::pumpEvents();
    EXPECT_EQ(tree().GetItemState(layers, TVIS_EXPANDED), 0u);
    EXPECT_EQ(tree().GetItemState(styles, TVIS_EXPANDED), 0u);
    // A click on the button expands the row again.
    const QRect first = treeWidget()->visualItemRect(treeWidget()->topLevelItem(0));
    QTest::mouseClick(treeWidget()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(first.left() - treeWidget()->indentation() / 2, first.center().y()));
    uitest::pumpEvents();
    EXPECT_EQ(tree().GetItemState(layers, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));
    vdtest::savePicture(list().widget()->grab().toImage(), "treelist-button");
}

TEST_F(TreeListCtrlTest, BooleanCellsShowYesNoOrOnlyTheirImages)
{
    addColumns(CVdUiTreeListCtrl::kBoolean);
    HTREEITEM yes = addRow(L"Да-строка", L"", L"1");
    HTREEITEM no = addRow(L"Нет-строка", L"", L"0");
    uitest::pumpEvents();
    vdtest::savePicture(list().widget()->grab().toImage(), "treelist-boolean-text");
    // With both images the image of the value is drawn and no text.
    const int on = addSolidImage(list().GetImageCtrl(), RGB(0, 0, 200));
    const int off = addSolidImage(list().GetImageCtrl(), RGB(200, 0, 0));
    list().setTrueFalseImages(on, off, 2);
    list().Invalidate();
    tree().Invalidate();
    uitest::pumpEvents();
    const QImage picture = list().widget()->grab().toImage();
    vdtest::savePicture(picture, "treelist-boolean-images");
    const auto centre = [this](HTREEITEM item) {
        const RECT cell = list().GetItemRect(item, 2);
        // A cell with text draws its image at the cell's left, past the margin.
        return QPoint(cell.left + 2 + 1 + 8, cell.top + 1 + 8);
    };
    EXPECT_EQ(picture.pixelColor(centre(yes)), QColor(0, 0, 200));
    EXPECT_EQ(picture.pixelColor(centre(no)), QColor(200, 0, 0));
    EXPECT_EQ(std::wstring(vdutLoadString(1401)), L"Да");
    EXPECT_EQ(std::wstring(vdutLoadString(1402)), L"Нет");
}

TEST_F(TreeListCtrlTest, HorizontalScrollMovesHeaderAndTreeWithinTheColumns)
{
    addColumns();
    list().SetColumnWidth(2, 400);
    list().DeleteAllColumns();
    addColumns();
    HDITEM wide{};
    wide.mask = HDI_WIDTH;
    wide.cxy = 400;
    list().GetHeaderCtrl().SetItem(2, &wide);
    addRow(L"A", L"1", L"x");
    uitest::pumpEvents();
    RECT client{};
    list().GetClientRect(&client);
    const int maximum = list().totalWidth() - client.right; // no vertical bar with one row
    ASSERT_GT(maximum, 15);
    list().SendMessage(WM_HSCROLL, SB_LINERIGHT);
    EXPECT_EQ(list().offset(), 15);
    EXPECT_EQ(list().GetHeaderCtrl().widget()->x(), -15);
    EXPECT_EQ(tree().widget()->x(), -15);
    list().SendMessage(WM_HSCROLL, SB_LINELEFT);
    EXPECT_EQ(list().offset(), 0);
    list().SendMessage(WM_HSCROLL, SB_RIGHT);
    EXPECT_EQ(list().offset(), maximum);
    list().SendMessage(WM_HSCROLL, SB_LINERIGHT);
    EXPECT_EQ(list().offset(), maximum);
    list().SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40));
    EXPECT_EQ(list().offset(), 40);
    list().SendMessage(WM_HSCROLL, SB_LEFT);
    EXPECT_EQ(list().offset(), 0);
    vdtest::savePicture(list().widget()->grab().toImage(), "treelist-scroll");
}

TEST_F(TreeListCtrlTest, ColumnWidthsRoundTripThroughTheRegistry)
{
    addColumns();
    dialog.SetDialogName(L"LayerTree");
    HDITEM item{};
    item.mask = HDI_WIDTH;
    item.cxy = 150;
    list().GetHeaderCtrl().SetItem(0, &item);
    item.cxy = 45;
    list().GetHeaderCtrl().SetItem(2, &item);
    list().SaveColumnOrder(&dialog, L"_Main");

    // The values stand under the dialog's key, the suffix and the control id.
    VdBsSettingsRegistry store;
    ASSERT_TRUE(store.SetSettingsKey(L"Dialogs\\LayerTree_Main\\TreeListCtrl_1300"));
    int value = 0;
    ASSERT_TRUE(store.ReadSettingsInteger(L"ColumnCount", value));
    EXPECT_EQ(value, 3);
    ASSERT_TRUE(store.ReadSettingsInteger(L"ColumnWidth_0", value));
    EXPECT_EQ(value, 150);
    ASSERT_TRUE(store.ReadSettingsInteger(L"ColumnOrder_2", value));
    EXPECT_EQ(value, 2);
    store.CloseSettingsKey();

    list().SetColumnWidth(0, 130);
    list().SetColumnWidth(2, 70);
    list().LoadColumnOrder(&dialog, L"_Main");
    const auto width = [this](int column) {
        HDITEM read{};
        read.mask = HDI_WIDTH;
        list().GetHeaderCtrl().GetItem(column, &read);
        return read.cxy;
    };
    EXPECT_EQ(width(0), 150);
    EXPECT_EQ(width(1), 90);
    EXPECT_EQ(width(2), 45);
    EXPECT_EQ(list().totalWidth(), 285);

    // Another suffix, or a dialog without a key, reads nothing.
    list().SetColumnWidth(0, 130);
    list().LoadColumnOrder(&dialog, L"_Other");
    EXPECT_EQ(width(0), 130);
    CAdUiDialog nameless(vdtreelisttest::kTreeListDialog);
    list().LoadColumnOrder(&nameless, L"_Main");
    EXPECT_EQ(width(0), 130);
}

TEST_F(TreeListCtrlTest, CorruptedOrStaleStoredLayoutLeavesTheColumnsAlone)
{
    addColumns();
    struct Fault
    {
        const wchar_t* name;
        int value;
        bool remove;
    };
    const Fault faults[] = {
        {L"ColumnOrder_1", 2, false},   // not a permutation
        {L"ColumnOrder_0", 7, false},   // no such column
        {L"ColumnOrder_2", -1, false},  // negative
        {L"ColumnWidth_1", -5, false},  // negative width
        {L"ColumnWidth_2", 1 << 20, false}, // beyond a header width
        {L"ColumnCount", 4, false},     // columns added or removed since
        {L"ColumnWidth_0", 0, true},    // missing value
    };
    int caseNumber = 0;
    for (const Fault& fault : faults)
    {
        SCOPED_TRACE(std::wstring(fault.name) + L"=" + std::to_wstring(fault.value));
        // A whole layout (with a width of 33 for column 1 that a faulty layout must not bring
        // in) and then the fault, under a dialog name of its own.
        const CString name = CString(L"Fault") + CString(std::to_wstring(caseNumber++).c_str());
        dialog.SetDialogName(name);
        {
            VdBsSettingsRegistry store;
            ASSERT_TRUE(store.SetSettingsKey(L"Dialogs\\" + name + L"\\TreeListCtrl_1300"));
            const std::pair<const wchar_t*, int> values[] = {{L"ColumnCount", 3},     {L"ColumnOrder_0", 0}, {L"ColumnOrder_1", 1},
                                                             {L"ColumnOrder_2", 2},   {L"ColumnWidth_0", 120}, {L"ColumnWidth_1", 33},
                                                             {L"ColumnWidth_2", 60}};
            for (const auto& [valueName, value] : values)
            {
                const bool faulty = std::wstring(valueName) == fault.name;
                if (!faulty)
                    store.WriteSettingsInteger(valueName, value);
                else if (!fault.remove)
                    store.WriteSettingsInteger(valueName, fault.value);
            }
            store.CloseSettingsKey();
        }
        list().LoadColumnOrder(&dialog, L"");
        HDITEM read{};
        read.mask = HDI_WIDTH;
        list().GetHeaderCtrl().GetItem(1, &read);
        EXPECT_EQ(read.cxy, 90);
        int order[3] = {-1, -1, -1};
        ASSERT_TRUE(list().GetHeaderCtrl().GetOrderArray(order, 3));
        EXPECT_EQ(order[0], 0);
        EXPECT_EQ(order[1], 1);
        EXPECT_EQ(order[2], 2);
    }
}
} // namespace
} // namespace cVdUiTreeListCtrlTest
