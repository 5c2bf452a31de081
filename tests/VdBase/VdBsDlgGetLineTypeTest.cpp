// The line type picker: the drawing's line types with and without the logical ones, the
// definitions of a line type file (CR LF or LF lines, a last line without an end, comment
// lines), loading a line type from the host's file, a line type the drawing has already, and
// OK without a choice.

#include "VdBsPickerFixture.h"

#include "TempFolder.h"
#include "TestPicture.h"
#include "VdBsDlgGetLineType.h"
#include "vdbsPickers.h"
#include "vdbsResources.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLinetypeTable.h"
#include "db/resbuf.h"
#include "ed/acedFindFile.h"
#include "ui/CListCtrl.h"
#include "win/WinString.h"

#include <QRadioButton>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace vdBsDlgGetLineTypeTest
{
namespace
{
using namespace vdbspickertest;

constexpr int kListId = 2041;

using Rows = std::vector<std::pair<CString, CString>>;

// Null when no modal dialog is up or the control is not a list. The helpers below accept that
// null.
CListCtrl* modalList()
{
    CWnd* dialog = modalDialog();
    return dialog ? dynamic_cast<CListCtrl*>(dialog->GetDlgItem(kListId)) : nullptr;
}

// Pairs of name and description in display order. A null list gives no rows, which then fails the
// caller's comparison.
Rows rowsOf(CListCtrl* list)
{
    Rows rows;
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        rows.emplace_back(list->GetItemText(i, 0), list->GetItemText(i, 1));
    return rows;
}

// Selects the row showing `name` alone in the modal dialog's list; false when there is none.
bool selectRow(const CString& name)
{
    CListCtrl* list = modalList();
    // Clears the old selection first, because the dialog may open with the initial line type
    // selected. The name must then equal the text of column 0 exactly.
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        list->SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        if (list->GetItemText(i, 0) == name)
        {
            list->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            return true;
        }
    return false;
}

// Sends a real mouse click, so the dialog refills its list as it would for a user. It has to come
// before the rows are read or selected, and does nothing when the radio button is absent.
void clickFromFile()
{
    if (auto* radio = modalControl<QRadioButton>(2044))
        QTest::mouseClick(radio, Qt::LeftButton);
}

AcDbDatabase* drawing()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// Gives a null id both for a name that is not in the table and for a table that cannot be opened.
// Compare two results only after checking that one is not null.
AcDbObjectId lineTypeId(const wchar_t* name)
{
    AcDbObjectId id;
    AcDbLinetypeTable* table = nullptr;
    if (drawing()->getLinetypeTable(table, AcDb::kForRead) == Acad::eOk)
    {
        table->getAt(name, id);
        table->close();
    }
    return id;
}

class LineTypePickerTest : public PickerFixture
{
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        // Gives the drawing one line type besides Continuous. The row counts of 4 and 2 below and
        // the case of a line type already present depend on it.
        ASSERT_EQ(drawing()->loadLineTypeFile(L"DASHED", L"acadiso.lin"), Acad::eOk);
    }
};

TEST_F(LineTypePickerTest, DrawingListAndAChoiceTheDrawingHas)
{
    // The id goes in as the initial choice and comes back as the chosen one.
    AcDbObjectId id = drawing()->continuousLinetype();
    // Neither 0 nor 1, so reading 0 afterwards shows that the call wrote the value.
    int loaded = 7;
    Rows rows;
    int selected = -1;
    const int result = uitest::runWithScript(
        [&] {
            CListCtrl* list = modalList();
            ASSERT_NE(list, nullptr);
            rows = rowsOf(list);
            selected = list->GetNextItem(-1, LVNI_SELECTED);
            vdtest::savePicture(QApplication::activeModalWidget(), QStringLiteral("linetype-picker-drawing"));
            ASSERT_TRUE(selectRow(L"DASHED"));
            clickModalButton(IDOK);
        },
        [&] { return vdbsGetLineType(&id, 1, nullptr, &loaded); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(id, lineTypeId(L"DASHED"));
    const Rows expected = {{L"ПоБлоку", L""}, {L"ПоСлою", L""}, {L"Continuous", L"Solid line"}, {L"DASHED", L"Dashed line"}};
    ASSERT_EQ(rows.size(), expected.size());
    // The loop compares names alone. Of the descriptions, just the one of DASHED is checked,
    // below.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].first, expected[i].first) << i;
    EXPECT_EQ(rows[3].second, CString(L"Dashed line"));
    EXPECT_EQ(selected, 2); // the initial line type, Continuous
}

TEST_F(LineTypePickerTest, LogicalLineTypesByTheirRussianNames)
{
    AcDbObjectId id;
    int result = uitest::runWithScript(
        [&] {
            ASSERT_TRUE(selectRow(L"ПоСлою"));
            clickModalButton(IDOK);
        },
        [&] { return vdbsGetLineType(&id, 1, nullptr, nullptr); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(id, drawing()->byLayerLinetype());

    Rows rows;
    // The id still holds ByLayer from the first run. With 0 as the second argument that line type
    // has no row, so the dialog opens with nothing selected, and OK then returns 0 and leaves the
    // id as it was.
    result = uitest::runWithScript(
        [&] {
            rows = rowsOf(modalList());
            clickModalButton(IDOK); // nothing selected: as Cancel
        },
        [&] { return vdbsGetLineType(&id, 0, nullptr, nullptr); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(id, drawing()->byLayerLinetype());
    for (const auto& row : rows)
        EXPECT_TRUE(row.first != L"ПоСлою" && row.first != L"ПоБлоку") << row.first.GetString();
    // The four rows less the two logical ones leave Continuous and DASHED.
    EXPECT_EQ(rows.size(), 2u);
}

TEST_F(LineTypePickerTest, ChoiceFromTheHostsFileIsLoaded)
{
    // The rows are the file's definition headers, as counted here.
    ACHAR path[4096];
    // Finds the file by the host's search, so the count is taken from the file the host would
    // load.
    ASSERT_EQ(acedFindFile(L"acadiso.lin", path), RTNORM);
    std::ifstream file(vdhost::wideToUtf8(path));
    size_t headers = 0;
    // Looking at the first character alone makes a CR left at the end of a line harmless.
    for (std::string line; std::getline(file, line);)
        if (!line.empty() && line[0] == '*')
            ++headers;

    AcDbObjectId id;
    int loaded = 0;
    Rows rows;
    int result = uitest::runWithScript(
        [&] {
            clickFromFile();
            rows = rowsOf(modalList());
            vdtest::savePicture(QApplication::activeModalWidget(), QStringLiteral("linetype-picker-file"));
            ASSERT_TRUE(selectRow(L"HIDDEN"));
            clickModalButton(IDOK);
        },
        [&] { return vdbsGetLineType(&id, 1, nullptr, &loaded); });
    EXPECT_EQ(result, 1);
    // 1 reports that the definition was brought into the drawing by this call.
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(rows.size(), headers);
    // Needed before the comparison, as a failed lookup also gives a null id and two nulls would be
    // equal.
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(id, lineTypeId(L"HIDDEN"));

    // DASHED is in the drawing already: nothing is loaded, its id comes back.
    loaded = 7;
    // The id enters as HIDDEN, so getting DASHED back shows that it was written even though
    // nothing was loaded.
    result = uitest::runWithScript(
        [&] {
            clickFromFile();
            ASSERT_TRUE(selectRow(L"DASHED"));
            clickModalButton(IDOK);
        },
        [&] { return vdbsGetLineType(&id, 1, nullptr, &loaded); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(id, lineTypeId(L"DASHED"));
}

// Runs the dialog itself on a file of the test's own.
class OwnFileDialog : public VdBsDlgGetLineType
{
public:
    using VdBsDlgGetLineType::VdBsDlgGetLineType;
};

TEST_F(LineTypePickerTest, FileLinesEndWithLfOrCrLfAndTheLastNeedsNoEnd)
{
    TempFolder folder{"vd-linetypes"};
    const std::filesystem::path lin = folder / "own.lin";
    // The bytes mix both kinds of line end. The first comment has no asterisk and gives no row,
    // nor do the pattern lines starting with "A". The second comment does give one: the name is
    // what stands between the asterisk and the comma, "note", and the rest follows with its
    // leading space kept.
    writeFileBytes(lin, ";; own line types\r\n"
                        "*ONE,first line type\r\n"
                        "A,1,-1\r\n"
                        ";; *note, a comment line with both marks\n"
                        "A,2,-2\n"
                        "*LAST,no line end\n"
                        "A,3,-3");
    // A header alone, with neither a pattern line nor a line end after it, must still show as a
    // row.
    writeFileBytes(folder / "tail.lin", "*TAIL,the very last line");

    // The dialog is run here without the export function, so the resource handle is pushed by hand
    // and popped at the end.
    acDocManager->pushResourceHandle(vdbsGetInstance());
    Rows rows;
    OwnFileDialog dialog;
    // Replaces the host's file as the source of the "from file" rows, and must be set before
    // DoModal.
    dialog.m_strFileName = CString(lin.wstring().c_str());
    uitest::runWithScript(
        [&] {
            clickFromFile();
            rows = rowsOf(modalList());
            clickModalButton(IDCANCEL);
        },
        [&] { return dialog.DoModal(); });
    const Rows expected = {{L"ONE", L"first line type"}, {L"note", L" a comment line with both marks"}, {L"LAST", L"no line end"}};
    EXPECT_EQ(rows, expected);

    OwnFileDialog tail;
    tail.m_strFileName = CString((folder / "tail.lin").wstring().c_str());
    uitest::runWithScript(
        [&] {
            clickFromFile();
            rows = rowsOf(modalList());
            clickModalButton(IDCANCEL);
        },
        [&] { return tail.DoModal(); });
    EXPECT_EQ(rows, (Rows{{L"TAIL", L"the very last line"}}));

    // LoadLinetypeId loads from the file when one is given, and finds the name either way.
    EXPECT_TRUE(tail.LoadLinetypeId(L"ONE", L"").isNull());
    // The dialog's own file is tail.lin, which has no ONE, so the definition must come from the
    // path passed in.
    const AcDbObjectId one = tail.LoadLinetypeId(L"ONE", CString(lin.wstring().c_str()));
    EXPECT_FALSE(one.isNull());
    // The load above put ONE into the drawing, so the name alone now finds the same id.
    EXPECT_EQ(tail.LoadLinetypeId(L"ONE", L""), one);
    // Balances the push above, after the last use of the dialogs.
    acDocManager->popResourceHandle();
}
} // namespace
} // namespace vdBsDlgGetLineTypeTest
