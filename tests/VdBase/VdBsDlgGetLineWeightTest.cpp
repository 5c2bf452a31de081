// The line weight picker: its rows with and without the logical weights, the texts of the
// weights, the sample bars, the current and new weight lines, choosing by OK and by
// double-click, Cancel, and the four-row page scroll.

#include "VdBsPickerFixture.h"

#include "TestPicture.h"
#include "VdBsCtlWeightList.h"
#include "vdbsPickers.h"

#include "ui/CListBox.h"
#include "ui/CStatic.h"
#include "ui/WinUser.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace vdBsDlgGetLineWeightTest
{
namespace
{
using namespace vdbspickertest;

constexpr int kListId = 2042;

// What the script saw of the dialog.
struct Seen
{
    // In display order, so an index here is also a row number of the list.
    std::vector<int> weights; // item data of every row
    // -1 is also what a list box returns when nothing is selected.
    int selected = -1;
    CString current;
    CString fresh;
};

// Reads the dialog through its window classes. Without a dialog or a list it returns the defaults,
// and the empty weights then fail the caller's checks.
Seen look()
{
    Seen seen;
    CWnd* dialog = modalDialog();
    auto* list = dialog ? dynamic_cast<CListBox*>(dialog->GetDlgItem(kListId)) : nullptr;
    if (!list)
        return seen;
    // The item data is unsigned. Going through INT_PTR to int brings the negative weights -1, -2
    // and -3 back with their sign.
    for (int i = 0; i < list->GetCount(); ++i)
        seen.weights.push_back(static_cast<int>(static_cast<INT_PTR>(list->GetItemData(i))));
    seen.selected = list->GetCurSel();
    dialog->GetDlgItemText(2047, seen.current);
    dialog->GetDlgItemText(2048, seen.fresh);
    return seen;
}

// The same control as in look(), but as the Qt widget, which the tests need for mouse events and
// row rectangles.
QListWidget* weightList()
{
    return modalControl<QListWidget>(kListId);
}

class LineWeightPickerTest : public PickerFixture
{
};

TEST_F(LineWeightPickerTest, TextsOfTheWeights)
{
    // The numbers are hundredths of a millimetre, so 5 reads 0.05 and 211 reads 2.11. The negative
    // values have names instead.
    const std::vector<std::pair<int, const wchar_t*>> cases = {
        {-3, L"Обычный"},  {-2, L"ПоБлоку"},  {-1, L"ПоСлою"},   {0, L"0.00 мм"},
        {5, L"0.05 мм"},   {25, L"0.25 мм"},  {100, L"1.00 мм"}, {211, L"2.11 мм"},
    };
    for (const auto& [weight, text] : cases)
        EXPECT_EQ(vdbsLineWeightToString(static_cast<AcDb::LineWeight>(weight)), CString(text)) << weight;
}

TEST_F(LineWeightPickerTest, WithoutLogicalWeightsNothingSelectedAndOkKeepsTheWeight)
{
    // ByLayer has no row when the logical weights are left out, which is how the dialog comes to
    // open without a selection.
    AcDb::LineWeight weight = AcDb::kLnWtByLayer;
    Seen seen;
    const int result = uitest::runWithScript(
        [&] {
            seen = look();
            vdtest::savePicture(QApplication::activeModalWidget(), QStringLiteral("lineweight-picker-no-logical"));
            clickModalButton(IDOK);
        },
        [&] { return vdbsGetLineWeight(&weight, 0, nullptr); });
    // OK counts as accepted even with nothing selected, and the weight keeps its starting value.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(weight, AcDb::kLnWtByLayer);
    const std::vector<int> expected = {-3, 0,  5,  9,  13, 15, 18, 20,  25,  30,  35,  40,  50,
                                       53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    // 25 rows: the default weight -3, which stays in this list, and 24 weights from 0 to 211.
    EXPECT_EQ(seen.weights, expected);
    EXPECT_EQ(seen.selected, -1);
    // The label of the current weight is followed by one tab, that of the new weight by two.
    EXPECT_EQ(seen.current, CString(L"Текущий:\tПоСлою"));
    EXPECT_EQ(seen.fresh, CString(L"Новый:\t\tПоСлою"));
}

TEST_F(LineWeightPickerTest, SelectingShowsTheNewWeightAndOkReturnsIt)
{
    AcDb::LineWeight weight = AcDb::kLnWt053;
    Seen before, after;
    const int result = uitest::runWithScript(
        [&] {
            before = look();
            QListWidget* list = weightList();
            ASSERT_NE(list, nullptr);
            // Row 20 holds 1.00 mm (the two logical weights come first).
            list->scrollToItem(list->item(20));
            // The rectangle is in viewport coordinates and depends on the scroll position, so it
            // is taken after the row has been scrolled into view.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(20)).center());
            after = look();
            vdtest::savePicture(QApplication::activeModalWidget(), QStringLiteral("lineweight-picker-selected"));
            clickModalButton(IDOK);
        },
        [&] { return vdbsGetLineWeight(&weight, 1, nullptr); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(weight, AcDb::kLnWt100);
    // The 25 rows of the plain list and the two logical weights.
    ASSERT_EQ(before.weights.size(), 27u);
    EXPECT_EQ(before.weights[0], -1);
    EXPECT_EQ(before.weights[1], -2);
    EXPECT_EQ(before.weights[2], -3);
    // Rows 0 to 2 are ByLayer, ByBlock and the default, and row 3 is 0.00. Counting on, 0.50 is
    // row 14 and 0.53 row 15.
    EXPECT_EQ(before.selected, 15); // 0.53 mm
    EXPECT_EQ(before.current, CString(L"Текущий:\t0.53 мм"));
    EXPECT_EQ(after.selected, 20);
    // The current line stays with the weight passed in, while the new line follows the selection.
    EXPECT_EQ(after.current, CString(L"Текущий:\t0.53 мм"));
    EXPECT_EQ(after.fresh, CString(L"Новый:\t\t1.00 мм"));
}

TEST_F(LineWeightPickerTest, DoubleClickChoosesAndCancelKeepsTheWeight)
{
    AcDb::LineWeight weight = AcDb::kLnWtByLwDefault;
    int result = uitest::runWithScript(
        [&] {
            QListWidget* list = weightList();
            ASSERT_NE(list, nullptr);
            const QPoint row = list->visualItemRect(list->item(4)).center(); // 0.05 mm
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
            // The double-click accepts the row by itself, so the script presses no button.
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
        },
        [&] { return vdbsGetLineWeight(&weight, 1, nullptr); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(weight, AcDb::kLnWt005);

    result = uitest::runWithScript(
        [&] {
            QListWidget* list = weightList();
            ASSERT_NE(list, nullptr);
            // Selects ByLayer, a weight other than the one passed in, so that Cancel has something
            // to discard.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
            clickModalButton(IDCANCEL);
        },
        [&] { return vdbsGetLineWeight(&weight, 1, nullptr); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(weight, AcDb::kLnWt005);
}

// The dark pixels of the column x inside a row: the sample bar's height.
int barPixels(const QImage& image, const QRect& row, int x)
{
    // Counts pixels with a grey value under 80. QRect::bottom() is the last row inside the
    // rectangle, hence the "<=".
    int dark = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        if (qGray(image.pixel(x, y)) < 80)
            ++dark;
    return dark;
}

TEST_F(LineWeightPickerTest, SampleBarsAndPageScroll)
{
    AcDb::LineWeight weight = AcDb::kLnWtByLwDefault;
    std::vector<std::pair<int, int>> bars; // weight, bar height
    int rowHeight = 0;
    int topAfterPage = -1, topAfterPageUp = -1;
    uitest::runWithScript(
        [&] {
            QListWidget* list = weightList();
            ASSERT_NE(list, nullptr);
            // The initial weight's row is selected when the dialog opens, and its highlight would
            // change the pixels that are counted.
            list->clearSelection();
            rowHeight = list->visualItemRect(list->item(0)).height();
            // Rows of the 27-row list, holding the weights -3, 20, 25, 40, 53, 90 and 211.
            for (const int row : {2, 9, 10, 13, 15, 19, 26})
            {
                list->scrollToItem(list->item(row));
                // The image and the rectangle must belong to the same scroll position, so both are
                // taken after scrollToItem and before the next one.
                const QImage image = list->viewport()->grab().toImage();
                const QRect rect = list->visualItemRect(list->item(row));
                // The weight is stored as an unsigned 64-bit value, and narrowing it to int gives
                // -3 back.
                bars.emplace_back(static_cast<int>(list->item(row)->data(Qt::UserRole).toULongLong()),
                                  barPixels(image, rect, 10));
            }
            vdtest::savePicture(list->viewport()->grab().toImage(), QStringLiteral("lineweight-picker-bars"));
            CWnd* listWnd = modalDialog()->GetDlgItem(kListId);
            auto* box = dynamic_cast<CListBox*>(listWnd);
            // Starts the paging from a known top row. One page down then leads to row 4, and one
            // page up back to row 0.
            box->SetTopIndex(0);
            listWnd->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
            topAfterPage = box->GetTopIndex();
            listWnd->SendMessage(WM_VSCROLL, SB_PAGEUP);
            topAfterPageUp = box->GetTopIndex();
            clickModalButton(IDCANCEL);
        },
        [&] { return vdbsGetLineWeight(&weight, 1, nullptr); });
    // A bar higher than the row fills the row.
    const std::vector<std::pair<int, int>> expected = {{-3, 1}, {20, 1}, {25, 1}, {40, 4}, {53, 5}, {90, 9},
                                                       {211, std::min(14, rowHeight)}};
    // The three thinnest samples all show one pixel, while 40, 53 and 90 give 4, 5 and 9. For 211
    // the limit is the row height: 14 in a row of 14 pixels or more, 12 in a row of 12.
    EXPECT_EQ(bars, expected);
    EXPECT_EQ(topAfterPage, 4);
    EXPECT_EQ(topAfterPageUp, 0);
}
} // namespace
} // namespace vdBsDlgGetLineWeightTest
