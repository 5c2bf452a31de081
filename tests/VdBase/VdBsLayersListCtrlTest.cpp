// The pick dialogs' list: colour texts both ways, rows painted with cut texts and colour
// swatches, tooltips on exactly the cut cells, and a click on empty space that keeps the
// selection.

#include "UiTestSupport.h"

#include "VdBsLayersListCtrl.h"

#include "../support/TestPicture.h"

#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/CDialog.h"
#include "ui/SysColors.h"
#include "ui/VdUiResources.h"
#include "ui/acedColorDialog.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace vdBsLayersListCtrlTest
{
namespace
{
// The ids link three places: SetUp registers the template under kListDialog, ListDialog's
// constructor asks for that number, and OnInitDialog attaches the list to the template's IDC_LIST
// control.
enum : int
{
    kListDialog = 7321,
    IDC_LIST = 1400,
};

// A COLORREF holds red in its lowest byte and a QRgb holds blue there, so the channels go over one
// by one. RGB(214, 190, 142) is 0x008EBED6; passed as a plain integer it would swap red and blue.
QColor qColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

class ListDialog : public CDialog
{
public:
    ListDialog() : CDialog(kListDialog) {}
    VdBsLayersListCtrl list;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The template has already created the control. Subclassing attaches the C++ object to it,
        // so that painting and mouse messages go through VdBsLayersListCtrl.
        list.SubclassDlgItem(IDC_LIST, this);
        return TRUE;
    }
};

class LayersListTest : public ::testing::Test
{
protected:
    // A failed ASSERT ends SetUp and gtest skips the test body, but TearDown still runs, possibly
    // with a dialog that was not created.
    void SetUp() override
    {
        uitest::startUi();
        acDocManager->closeAll();
        acDocManager->createDocument();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
        vdhost::UiDialogTemplate dialog{static_cast<UINT>(kListDialog), L"Типы линий", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 110, {}};
        dialog.items = {
            {IDC_LIST, L"SysListView32", L"", LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED | WS_BORDER | WS_TABSTOP, 5, 5, 190, 100},
        };
        // The template has to be registered before Create looks it up by number.
        vdhost::registerDialogTemplate(vdhost::currentUiResourceModule(), dialog);
        ASSERT_TRUE(dialog_.Create(kListDialog, nullptr));
        VdBsLayersListCtrl& list = dialog_.list;
        list.InsertColumn(0, L"Имя", LVCFMT_LEFT, 70);
        list.InsertColumn(1, L"Цвет", LVCFMT_LEFT, 90);
        list.InsertColumn(2, L"Описание", LVCFMT_LEFT, 100);
        // The rows cover the three forms of colour text: an index, an RGB triple and a book|colour
        // name. The name in row 1 is too long for its 70-pixel column, which the cut-text and
        // tooltip tests rely on.
        const wchar_t* rows[][3] = {{L"Осевая", L"1", L"Штрихпунктирная"},
                                    {L"Очень длинное имя типа линии", L"214,190,142", L"Сплошная"},
                                    {L"Граница", L"VARDINO|Lake Blue", L"Пунктир"}};
        for (int i = 0; i < 3; ++i)
        {
            // InsertItem fills column 0 and makes the row; SetItemText can fill the other columns
            // only once the row exists.
            list.InsertItem(i, rows[i][0]);
            list.SetItemText(i, 1, rows[i][1]);
            list.SetItemText(i, 2, rows[i][2]);
        }
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window is destroyed and its remaining events are pumped while the module is still
        // loaded; the document is closed last.
        dialog_.DestroyWindow();
        uitest::pumpEvents();
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
    QImage paint()
    {
        // grab() renders the widget at once, which also refreshes the list's truncation flags, so
        // tests call this before they ask about cut cells or tooltips. The pixels are addressed
        // with the list's own cell coordinates, which matches only at a device pixel ratio of 1.
        return dialog_.list.widget()->grab().toImage();
    }
    // Moves the mouse over the middle of a cell of the list.
    void hover(int row, int column)
    {
        CRect cell;
        // A failed ASSERT in this helper leaves only hover; the calling test goes on.
        ASSERT_TRUE(dialog_.list.GetSubItemRect(row, column, LVIR_BOUNDS, cell));
        auto* area = qobject_cast<QAbstractScrollArea*>(dialog_.list.widget());
        ASSERT_NE(area, nullptr);
        QWidget* viewport = area->viewport();
        // The cell rectangle is relative to the list widget, while mouse events go to the viewport
        // inside it, so the point is mapped first. It lies 10 pixels in from the cell's left edge,
        // at mid-height.
        const QPoint at = viewport->mapFrom(dialog_.list.widget(), QPoint(cell.left + 10, cell.CenterPoint().y));
        QMouseEvent move(QEvent::MouseMove, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent delivers synchronously, so the tip can be read as soon as hover returns.
        QApplication::sendEvent(viewport, &move);
    }
    CString shownTip() { return dialog_.list.GetToolTipCtrl().GetShownText(); }

    ListDialog dialog_;
};

TEST_F(LayersListTest, ColourTextsReadAsTheHostNamesThem)
{
    // As the checks below use it, the array has ByBlock at 0, the seven named colours at their own
    // indexes 1 to 7, and ByLayer at 8.
    const ACHAR* names[9] = {};
    accmGetLocalizedColorNames(names);
    // The host's ByLayer name, in another case, is the same colour as its number.
    CString byLayer(names[8]);
    byLayer.MakeLower();
    EXPECT_TRUE(VdBsLayersListCtrl::StringToColor(byLayer).isByLayer());
    EXPECT_EQ(VdBsLayersListCtrl::StringToColor(byLayer), VdBsLayersListCtrl::StringToColor(L"256"));
    EXPECT_TRUE(VdBsLayersListCtrl::StringToColor(names[0]).isByBlock());
    for (int i = 1; i <= 7; ++i)
    {
        const AcCmColor named = VdBsLayersListCtrl::StringToColor(names[i]);
        EXPECT_TRUE(named.isByACI());
        EXPECT_EQ(named.colorIndex(), i);
    }
    // By entity is drawn as ByBlock.
    EXPECT_TRUE(VdBsLayersListCtrl::StringToColor(L"257").isByBlock());
    EXPECT_EQ(VdBsLayersListCtrl::StringToColor(L"42").colorIndex(), 42);

    const AcCmColor red = VdBsLayersListCtrl::StringToColor(L"255,0,0");
    EXPECT_TRUE(red.isByColor());
    EXPECT_EQ(red.red(), 255);
    EXPECT_EQ(red.green(), 0);
    EXPECT_EQ(red.blue(), 0);

    // Book and colour are found whatever their case, and the colour reports the book's own
    // spelling, not the one typed.
    const AcCmColor sand = VdBsLayersListCtrl::StringToColor(L"vardino|sand");
    EXPECT_TRUE(sand.isByColor());
    EXPECT_EQ(RGB(sand.red(), sand.green(), sand.blue()), RGB(214, 190, 142));
    EXPECT_EQ(CString(sand.bookName()), CString(L"VARDINO"));

    // Text that can't be resolved falls back to ByLayer instead of failing: a known book without
    // that colour, an unknown book, a word that is no colour name, or a number such as 300 beyond
    // the special values 256 and 257.
    for (const wchar_t* unknown : {L"VARDINO|No such colour", L"No book|Sand", L"зелёный-ish", L"", L"300"})
        EXPECT_TRUE(VdBsLayersListCtrl::StringToColor(unknown).isByLayer()) << QString::fromWCharArray(unknown).toStdString();
}

TEST_F(LayersListTest, ColourTextsRoundTrip)
{
    EXPECT_EQ(VdBsLayersListCtrl::ColorToString(VdBsLayersListCtrl::StringToColor(L"VARDINO|Sand")), CString(L"VARDINO|Sand"));
    AcCmColor red;
    red.setColorIndex(1);
    ACHAR* display = red.colorNameForDisplay();
    EXPECT_EQ(VdBsLayersListCtrl::ColorToString(red), CString(display));
    acutDelString(display);
    // Whatever the list writes reads back as the same colour.
    for (const wchar_t* text : {L"BYLAYER", L"BYBLOCK", L"red", L"8", L"250", L"12,34,56", L"VARDINO|Moss Green"})
    {
        const AcCmColor colour = VdBsLayersListCtrl::StringToColor(text);
        // Colours are compared, not texts, because the written form may differ from the input:
        // "red" can come back as the host's localized name.
        EXPECT_EQ(VdBsLayersListCtrl::StringToColor(VdBsLayersListCtrl::ColorToString(colour)), colour)
            << QString::fromWCharArray(text).toStdString();
    }
}

TEST_F(LayersListTest, CellFlagsAndColourColumns)
{
    VdBsLayersListCtrl& list = dialog_.list;
    // The list has only three rows, so the flags are kept apart from the items: asking about row
    // 40 gives false, and setting it makes room.
    EXPECT_FALSE(list.IsCellTruncated(40, 2)); // past the flags
    list.SetCellTruncated(40, 2, true);
    EXPECT_TRUE(list.IsCellTruncated(40, 2));
    EXPECT_FALSE(list.IsCellTruncated(40, 1));
    EXPECT_FALSE(list.IsCellTruncated(39, 2));
    // Flags are kept for six columns: a seventh does not take the next row's flag.
    list.SetCellTruncated(40, 6, true);
    // With six flags to a row, a plain row * 6 + column would put cell (40, 6) at 246, which is
    // also cell (41, 0). Both must stay false.
    EXPECT_FALSE(list.IsCellTruncated(40, 6));
    EXPECT_FALSE(list.IsCellTruncated(41, 0));
    EXPECT_FALSE(list.IsCellTruncated(-1, 0));
    list.SetCellTruncated(40, 2, false);
    EXPECT_FALSE(list.IsCellTruncated(40, 2));

    CUIntArray columns;
    columns.Add(4);
    columns.Add(1);
    // The result is the position in the array, not the column number: in {4, 1} column 1 is at 1
    // and column 4 at 0. Since 0 is a hit, callers must test for -1.
    EXPECT_EQ(VdBsLayersListCtrl::FindColorColumn(columns, 1), 1);
    EXPECT_EQ(VdBsLayersListCtrl::FindColorColumn(columns, 4), 0);
    EXPECT_EQ(VdBsLayersListCtrl::FindColorColumn(columns, 2), -1);
    list.AddColorColumn(1);
    // Adding the same column twice keeps one entry.
    list.AddColorColumn(1);
    EXPECT_EQ(list.GetColorColumns().GetSize(), 1);
    list.RemoveAllColorColumns();
    EXPECT_EQ(list.GetColorColumns().GetSize(), 0);
}

TEST_F(LayersListTest, RowsShowSwatchesCutTextsAndTheSelection)
{
    VdBsLayersListCtrl& list = dialog_.list;
    // SetUp registers no colour column, so this has to come before the painting for column 1 to
    // get swatches.
    list.AddColorColumn(1);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    const QImage picture = paint();
    vdtest::savePicture(dialog_.widget(), QStringLiteral("layers-list"));

    // Each colour cell starts 3 pixels in with a framed swatch 8 pixels wide, 3 pixels inside
    // the row's top and bottom.
    const COLORREF expected[3] = {acedGetRGB(1), RGB(214, 190, 142), RGB(46, 104, 156)};
    // The expected fills follow SetUp's rows: index 1, the RGB triple and the book colour. Row 2
    // is also selected, which shows that the highlight does not tint its swatch.
    for (int row = 0; row < 3; ++row)
    {
        CRect cell;
        ASSERT_TRUE(list.GetSubItemRect(row, 1, LVIR_BOUNDS, cell));
        const int y = cell.CenterPoint().y;
        EXPECT_EQ(picture.pixelColor(cell.left + 3, y), QColor(0, 0, 0)) << row;     // frame
        // The frame starts at offset 3 and is 8 wide, so its last column is 3 + 8 - 1 = 10; offset
        // 6 is inside it.
        EXPECT_EQ(picture.pixelColor(cell.left + 10, y), QColor(0, 0, 0)) << row;    // frame
        EXPECT_EQ(picture.pixelColor(cell.left + 6, y), qColor(expected[row])) << row; // fill
        EXPECT_EQ(picture.pixelColor(cell.left + 6, cell.top + 3), QColor(0, 0, 0)) << row;
        // The pixel just above the frame's top edge must not be black, which fixes the 3-pixel
        // inset exactly.
        EXPECT_NE(picture.pixelColor(cell.left + 6, cell.top + 2), QColor(0, 0, 0)) << row;
    }
    // The selected row is filled with the highlight colour, the others are not.
    CRect selected, plain;
    ASSERT_TRUE(list.GetSubItemRect(2, 2, LVIR_BOUNDS, selected));
    ASSERT_TRUE(list.GetSubItemRect(0, 2, LVIR_BOUNDS, plain));
    // The samples lie 2 pixels from the right edge, beyond the short left-aligned texts, so they
    // meet only the row's fill.
    EXPECT_EQ(picture.pixelColor(selected.right - 2, selected.CenterPoint().y), qColor(GetSysColor(COLOR_HIGHLIGHT)));
    EXPECT_EQ(picture.pixelColor(plain.right - 2, plain.CenterPoint().y), qColor(GetSysColor(COLOR_WINDOW)));
    // Texts after a swatch keep the row's fill behind them.
    CRect described;
    ASSERT_TRUE(list.GetSubItemRect(1, 2, LVIR_BOUNDS, described));
    EXPECT_EQ(picture.pixelColor(described.right - 3, described.top + 2), qColor(GetSysColor(COLOR_WINDOW)));
    CRect colour;
    ASSERT_TRUE(list.GetSubItemRect(0, 1, LVIR_BOUNDS, colour));
    EXPECT_EQ(picture.pixelColor(colour.right - 3, colour.top + 2), qColor(GetSysColor(COLOR_WINDOW)));

    // Only the long name is cut.
    EXPECT_TRUE(list.IsCellTruncated(1, 0));
    EXPECT_FALSE(list.IsCellTruncated(0, 0));
    EXPECT_FALSE(list.IsCellTruncated(1, 2));
}

TEST_F(LayersListTest, OnlyCutCellsShowTheirTextAsTooltip)
{
    VdBsLayersListCtrl& list = dialog_.list;
    // Tips depend on the flags that painting sets, so the rows are painted before the first hover.
    paint();
    hover(1, 0);
    EXPECT_EQ(shownTip(), CString(L"Очень длинное имя типа линии"));
    // Moving from the cut cell to one that fits also checks that the earlier tip is cleared.
    hover(0, 0);
    EXPECT_TRUE(shownTip().IsEmpty());
    hover(1, 2);
    EXPECT_TRUE(shownTip().IsEmpty());

    // Widened so that it fits: after the next painting the cell has no tip.
    list.SetColumnWidth(0, 240);
    paint();
    EXPECT_FALSE(list.IsCellTruncated(1, 0));
    // The mouse last rested on cell (1, 2), so this is a real move back into the widened cell.
    hover(1, 0);
    EXPECT_TRUE(shownTip().IsEmpty());
    vdtest::savePicture(dialog_.widget(), QStringLiteral("layers-list-widened"));
}

TEST_F(LayersListTest, ClickOnEmptySpaceKeepsTheSelection)
{
    VdBsLayersListCtrl& list = dialog_.list;
    CRect row;
    ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
    auto* area = qobject_cast<QAbstractScrollArea*>(list.widget());
    ASSERT_NE(area, nullptr);
    QWidget* viewport = area->viewport();
    // The row is selected by a real click, so the same mouse path is used for the hit and for the
    // miss below.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier,
                      viewport->mapFrom(list.widget(), QPoint(row.left + 20, row.CenterPoint().y)));
    QApplication::processEvents();
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    // Below the last row: nothing is hit and the selection stays.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(20, viewport->height() - 4));
    QApplication::processEvents();
    // The search starts before the first row and returns the first selected one; a cleared
    // selection would give -1.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
}
} // namespace
} // namespace vdBsLayersListCtrlTest
