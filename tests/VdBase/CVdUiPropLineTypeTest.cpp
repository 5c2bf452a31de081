// The grid's line type row: its name from the record, the picker's choice (the logical line
// types by their Russian names, a line type loaded from the file recorded by the grid), the id
// it answers for its name, and what it does without a grid.

#include "VdBsPickerFixture.h"

#include "CVdUiPropLineType.h"
#include "CVdUiPropManager.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLinetypeTable.h"
#include "ui/CListCtrl.h"

#include <QRadioButton>

#include <string>

namespace cVdUiPropLineTypeTest
{
namespace
{
using namespace vdbspickertest;

// The drawing whose line type table the row and the tests share. A test presses the row's button,
// a script chooses in the modal picker, and the result is checked in three places: the name the
// row shows, the id it answers, and the grid's list of line types loaded from the file.
AcDbDatabase* drawing()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// Answers a null id both when the table cannot be opened and when it has no such name, so isNull
// serves as a test for "not in the drawing".
AcDbObjectId lineTypeNamed(const wchar_t* name)
{
    AcDbObjectId id;
    AcDbLinetypeTable* table = nullptr;
    if (drawing()->getLinetypeTable(table, AcDb::kForRead) == Acad::eOk)
    {
        if (table->getAt(name, id) != Acad::eOk)
            id = AcDbObjectId();
        // Closed on the found and the not-found path alike; a table left open for read would block
        // a later open for write, such as the one needed to load a line type.
        table->close();
    }
    return id;
}

// Selects the row showing `name` in the picker's list and presses OK.
void chooseInPicker(const wchar_t* name)
{
    CWnd* dialog = modalDialog();
    auto* list = dialog ? dynamic_cast<CListCtrl*>(dialog->GetDlgItem(2041)) : nullptr;
    // Covers a missing dialog and a missing list together. It leaves only this function, so OK is
    // not pressed.
    ASSERT_NE(list, nullptr);
    // Rows that do not match are deselected explicitly, because the picker may open with another
    // row selected. If no row matches, nothing is selected when OK is pressed.
    for (int i = 0; i < list->GetItemCount(); ++i)
        list->SetItemState(i, list->GetItemText(i, 0) == name ? LVIS_SELECTED | LVIS_FOCUSED : 0,
                           LVIS_SELECTED | LVIS_FOCUSED);
    clickModalButton(IDOK);
}

class LineTypeRowTest : public PickerFixture
{
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 320, 200), nullptr, 0));
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 180), &owner, 78, 1));
        CVdUiProp* group = new CVdUiProp(L"Общие", &grid);
        // Starts with a line type the drawing already has, so the row has a name before any
        // choice.
        row = new CVdUiPropLineType(L"Тип линии", drawing()->continuousLinetype(), 1);
        ASSERT_EQ(group->AddSubItem(row), 1);
        grid.AddProperty(group);
        uitest::pumpEvents();
    }
    void TearDown() override
    {
        grid.DestroyWindow();
        owner.DestroyWindow();
        PickerFixture::TearDown();
    }
    // Runs `script` while the picker opened by the row's button is showing; the script has to
    // close it, or the click does not return.
    void pick(const std::function<void()>& script)
    {
        uitest::runWithScript(script, [&] {
            row->OnClickButton(CPoint(0, 0));
            return 0;
        });
    }
    CWnd owner;
    CVdUiPropManager grid;
    CVdUiPropLineType* row = nullptr;
};

TEST_F(LineTypeRowTest, NameComesFromTheRecord)
{
    EXPECT_EQ(std::wstring(row->FormatProperty()), L"Continuous");
    EXPECT_EQ(std::wstring(row->GetParent()->FormatProperty()), L"Continuous");
    // The cast relies on the grid's copy being of the same class as the row added to it.
    EXPECT_EQ(std::wstring(static_cast<CVdUiPropLineType*>(row->GetParent())->GetTypeName()), L"Continuous");
    EXPECT_EQ(row->GetType(), VdUiPropLineTypeType);
    EXPECT_EQ(std::wstring(CVdUiPropLineType::GetLinetypeName(AcDbObjectId())), L"");
    // The id of a layer: valid, but no line type record, so the name is empty just as for a null
    // id.
    EXPECT_EQ(std::wstring(CVdUiPropLineType::GetLinetypeName(drawing()->clayer())), L"");
    // Left without an in-place edit, the row keeps its name.
    EXPECT_EQ(row->OnUpdateValue(), 1);
    EXPECT_EQ(std::wstring(row->GetTypeName()), L"Continuous");
    EXPECT_EQ(row->GetLineTypeId(), drawing()->continuousLinetype());
}

// The logical line types are listed under Russian names, yet the row answers the ids of the
// drawing's own records for them.
TEST_F(LineTypeRowTest, LogicalChoicesShowTheirRussianNamesAndAnswerTheirIds)
{
    struct Case
    {
        const wchar_t* shown;
        AcDbObjectId id;
    };
    const Case cases[] = {{L"ПоБлоку", drawing()->byBlockLinetype()}, {L"ПоСлою", drawing()->byLayerLinetype()}};
    for (const Case& c : cases)
    {
        // Set again in each round, so that the check below shows that this very choice cleared it.
        row->SetVaries(1);
        pick([&] { chooseInPicker(c.shown); });
        EXPECT_EQ(std::wstring(row->FormatProperty()), c.shown);
        EXPECT_EQ(row->IsVaries(), 0);
        EXPECT_EQ(row->IsPressed(), 0);
        EXPECT_EQ(row->GetLineTypeId(), c.id);
    }
    // Both records were in the drawing already, so nothing counts as loaded.
    EXPECT_EQ(grid.GetLoadedLineTypes().length(), 0);
}

TEST_F(LineTypeRowTest, ALineTypeLoadedFromTheFileIsRecordedByTheGrid)
{
    // Precondition: were DASHED already in the drawing, finding it later would not prove that the
    // picker loaded it.
    ASSERT_TRUE(lineTypeNamed(L"DASHED").isNull());
    pick([&] {
        // Switches the picker to the other source before the name is looked for in the list.
        if (auto* radio = modalControl<QRadioButton>(2044))
            QTest::mouseClick(radio, Qt::LeftButton);
        chooseInPicker(L"DASHED");
    });
    const AcDbObjectId dashed = lineTypeNamed(L"DASHED");
    ASSERT_FALSE(dashed.isNull());
    EXPECT_EQ(std::wstring(row->FormatProperty()), L"DASHED");
    const AcArray<AcDbObjectId> loaded = grid.GetLoadedLineTypes();
    // Guards the index below, and shows that only the chosen line type was recorded.
    ASSERT_EQ(loaded.length(), 1);
    EXPECT_EQ(loaded[0], dashed);

    // Cancelled: nothing changes.
    pick([&] { clickModalButton(IDCANCEL); });
    EXPECT_EQ(std::wstring(row->FormatProperty()), L"DASHED");
    // Still the one entry from the first choice; a cancelled picker adds nothing.
    EXPECT_EQ(grid.GetLoadedLineTypes().length(), 1);
}

TEST(PropLineTypeAlone, WithoutAGridItAnswersNoIdAndOpensNothing)
{
    uitest::startUi();
    // Lives on the stack, as there is no grid to take it over.
    CVdUiPropLineType row(L"Тип линии", AcDbObjectId(), 0);
    EXPECT_EQ(std::wstring(row.FormatProperty()), L"");
    EXPECT_TRUE(row.GetLineTypeId().isNull());
    row.OnClickButton(CPoint(0, 0)); // no picker: the test would hang on a modal dialog
    // The press must not leave the button down when no picker could be opened.
    EXPECT_EQ(row.IsPressed(), 0);
}
} // namespace
} // namespace cVdUiPropLineTypeTest
