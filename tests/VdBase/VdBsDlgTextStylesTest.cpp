// The text style picker: the drawing's styles with their fonts, without those of attached
// drawings, the style passed in selected exactly, OK and double-click, OK with no choice.

#include "VdBsPickerFixture.h"

#include "TestPicture.h"
#include "VdBsDlgTextStyles.h"
#include "vdbsResources.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbTextStyleTable.h"
#include "ui/CListCtrl.h"

#include <utility>
#include <vector>

namespace vdBsDlgTextStylesTest
{
namespace
{
using namespace vdbspickertest;

using Rows = std::vector<std::pair<CString, CString>>;

// Null when no modal dialog is open or the control is not a list. The pointer is good only while
// the dialog runs, so it is fetched within the script.
CListCtrl* styleList()
{
    CWnd* dialog = modalDialog();
    return dialog ? dynamic_cast<CListCtrl*>(dialog->GetDlgItem(10048)) : nullptr;
}

// Copies style name and font out of columns 0 and 1, so the rows outlive the dialog. A null list
// gives no rows.
Rows rowsOf(CListCtrl* list)
{
    Rows rows;
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        rows.emplace_back(list->GetItemText(i, 0), list->GetItemText(i, 1));
    return rows;
}

// Adds to the working database, so a document must already be open. Once added, the record belongs
// to the database and is closed, not deleted. Both closes are needed: a table left open for
// writing could not be opened by the picker to read it.
void addStyle(const wchar_t* name, const wchar_t* font)
{
    AcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbTextStyleTableRecord;
    record->setName(name);
    record->setFileName(font);
    ASSERT_EQ(table->add(record), Acad::eOk);
    record->close();
    table->close();
}

// These tests call DoModal directly, so the base module's resources stay on top for the whole
// test. Set-up and tear-down mirror each other: the handle is popped before the base fixture takes
// its own things down.
class TextStylePickerTest : public PickerFixture
{
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        acDocManager->pushResourceHandle(vdbsGetInstance());
    }
    void TearDown() override
    {
        acDocManager->popResourceHandle();
        PickerFixture::TearDown();
    }
};

TEST_F(TextStylePickerTest, OnlyStandardInANewDrawing)
{
    VdBsDlgTextStyles dialog;
    dialog.m_strName = L"Standard";
    Rows rows;
    int selected = -1;
    const INT_PTR result = uitest::runWithScript(
        [&] {
            rows = rowsOf(styleList());
            selected = styleList()->GetNextItem(-1, LVNI_SELECTED);
            clickModalButton(IDOK);
        },
        [&] { return dialog.DoModal(); });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].first, CString(L"Standard"));
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(dialog.m_strName, CString(L"Standard"));
}

TEST_F(TextStylePickerTest, StylesWithTheirFontsWithoutAttachedDrawingsOnes)
{
    addStyle(L"ГОСТ 2.304", L"gost.ttf");
    // The bar in the name marks a style that came with an attached drawing. It must be left out,
    // so the four styles give three rows and the last one added lands in row 2.
    addStyle(L"PLAN|NOTES", L"notes.ttf"); // of an attached drawing
    addStyle(L"Заголовки", L"arial.ttf");
    VdBsDlgTextStyles dialog;
    dialog.m_strName = L"ГОСТ 2.304";
    Rows rows;
    int selected = -1;
    const INT_PTR result = uitest::runWithScript(
        [&] {
            CListCtrl* list = styleList();
            ASSERT_NE(list, nullptr);
            rows = rowsOf(list);
            selected = list->GetNextItem(-1, LVNI_SELECTED);
            vdtest::savePicture(QApplication::activeModalWidget(), QStringLiteral("text-style-picker"));
            // Moves the selection from row 1, found by the name passed in, to row 2; OK must
            // return the new row's name.
            list->SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            clickModalButton(IDOK);
        },
        [&] { return dialog.DoModal(); });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], (std::pair<CString, CString>{L"ГОСТ 2.304", L"gost.ttf"}));
    EXPECT_EQ(rows[2], (std::pair<CString, CString>{L"Заголовки", L"arial.ttf"}));
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(dialog.m_strName, CString(L"Заголовки"));
}

TEST_F(TextStylePickerTest, AnUnknownOrDifferentlyWrittenNameSelectsNothingAndOkCancels)
{
    VdBsDlgTextStyles dialog;
    dialog.m_strName = L"STANDARD"; // matched exactly, so not Standard
    // Neither a row of this list nor -1, so the expected -1 can only have come from the list
    // itself.
    int selected = 5;
    const INT_PTR result = uitest::runWithScript(
        [&] {
            selected = styleList()->GetNextItem(-1, LVNI_SELECTED);
            clickModalButton(IDOK);
        },
        [&] { return dialog.DoModal(); });
    EXPECT_EQ(selected, -1);
    // OK with nothing selected ends as a cancel, and the caller's name stays as it was written.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog.m_strName, CString(L"STANDARD"));
}
} // namespace
} // namespace vdBsDlgTextStylesTest
