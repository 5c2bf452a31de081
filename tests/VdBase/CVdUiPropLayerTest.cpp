// The grid's layer row: its text for a layer, for ByBlock (the grid's label) and for a record
// that cannot be opened; its button opens the layers table, takes the chosen layer, and hands
// the layers created there to the grid; presses on the grid are ignored while the table is open.

#include "VdBsLayerFixture.h"

#include "CVdUiPropLayer.h"
#include "CVdUiPropManager.h"
#include "TestPicture.h"
#include "VdBsDlgGetLayer.h"

#include "db/AcDbHostApplicationServices.h"

#include <QTimer>

#include <string>

namespace cVdUiPropLayerTest
{
namespace
{
using namespace vdbspickertest;
using namespace vdbslayertest;

// Puts two layer rows into a grid, one with a real layer and one with a null id, which the row
// treats as ByBlock. The tests call OnClickButton, which runs the layers table as a modal dialog,
// and a script presses the table's buttons meanwhile. What was chosen is then read from the row,
// and what was created from the grid.
class LayerRowTest : public PickerFixture
{
protected:
    void SetUp() override
    {
        // Comes first: the lines below already need the working database.
        PickerFixture::SetUp();
        db = acdbHostApplicationServices()->workingDatabase();
        roads = addLayer(db, {L"Дороги", 1});
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 320, 200), nullptr, 0));
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 180), &owner, 77, 1));
        CVdUiProp* group = new CVdUiProp(L"Общие", &grid);
        layer = new CVdUiPropLayer(L"Слой", roads, 1, 1, 1);
        byBlock = new CVdUiPropLayer(L"Слой блока", AcDbObjectId(), 1, 1, 1);
        ASSERT_EQ(group->AddSubItem(layer), 1);
        ASSERT_EQ(group->AddSubItem(byBlock), 1);
        grid.AddProperty(group);
        group->Expand(TRUE);
        uitest::pumpEvents();
    }
    // Reverse order of SetUp: grid, owner, then the base fixture.
    void TearDown() override
    {
        grid.DestroyWindow();
        owner.DestroyWindow();
        PickerFixture::TearDown();
    }
    // Borrowed from the host services, not owned by the fixture.
    AcDbDatabase* db = nullptr;
    AcDbObjectId roads;
    CWnd owner;
    CVdUiPropManager grid;
    // Both rows are handed to the group in SetUp, so the fixture keeps plain pointers and does not
    // delete them.
    CVdUiPropLayer* layer = nullptr;
    CVdUiPropLayer* byBlock = nullptr;
};

TEST_F(LayerRowTest, ShowsTheLayerNameOrTheByBlockLabel)
{
    EXPECT_EQ(std::wstring(layer->FormatProperty()), L"Дороги");
    EXPECT_EQ(std::wstring(layer->GetLayerName()), L"Дороги");
    EXPECT_FALSE(layer->IsByBlock());
    EXPECT_EQ(std::wstring(byBlock->FormatProperty()), L"ПоБлоку");
    EXPECT_TRUE(byBlock->IsByBlock());
    EXPECT_EQ(layer->GetType(), VdUiPropLayerType);
    // The static function has no ByBlock rule: a null id, shown as ByBlock by a row, is an error
    // text here.
    EXPECT_EQ(std::wstring(CVdUiPropLayer::LayerNameFromId(AcDbObjectId())), L"Error id");
    // A valid id of the wrong kind: the record is a line type and not a layer.
    EXPECT_EQ(std::wstring(CVdUiPropLayer::LayerNameFromId(db->continuousLinetype())), L"Error id");

    // Giving the row a real id ends its ByBlock state; the current layer of this drawing is "0".
    byBlock->SetLayer(db->clayer());
    EXPECT_EQ(std::wstring(byBlock->FormatProperty()), L"0");
    // Varies is set on the caller's object only, so the grid's own copy below still answers with
    // the layer name.
    layer->SetVaries(1);
    EXPECT_EQ(layer->FormatProperty(), CVdUiPropManager::GetVariesItemText());
    // The grid's copy of the row shows the same.
    EXPECT_EQ(std::wstring(layer->GetParent()->FormatProperty()), L"Дороги");
}

// Two dialogs are nested here: the table opened by the row, and the dialog for a new layer opened
// from the table. The script closes the inner one first and then accepts the table with the new
// layer chosen.
TEST_F(LayerRowTest, TheButtonTakesTheChosenLayerAndRecordsCreatedOnes)
{
    // Set beforehand so that the name shown at the end also proves that a choice clears varies.
    layer->SetVaries(1);
    int pressedDuring = 0;
    int openDuring = 0;
    uitest::runWithScript(
        [&] {
            // Both flags hold only while the table is open, so they are sampled inside the script
            // and compared after the click has returned.
            pressedDuring = layer->IsPressed();
            openDuring = layer->IsDialogOpen();
            vdtest::savePicture(QApplication::activeModalWidget(), QStringLiteral("layer-row-table"));
            // Queued before the click below, because that click does not return until the inner
            // dialog closes. The timer fires in the inner dialog's event loop, fills in the name
            // and presses its OK.
            QTimer::singleShot(0, [] {
                auto* dialog = dynamic_cast<VdBsDlgGetLayer*>(modalDialog());
                ASSERT_NE(dialog, nullptr);
                dialog->m_wndGrid.GetProperty(0)->GetSubProp(0)->GetSubValue(0)->SetValue(_variant_t(L"Бровка"));
                clickModalButton(IDOK);
            });
            clickModalButton(2050);
            clickModalButton(IDOK);
        },
        [&] {
            layer->OnClickButton(CPoint(0, 0));
            return 0;
        });
    EXPECT_EQ(pressedDuring, 1);
    EXPECT_EQ(openDuring, 1);
    EXPECT_EQ(layer->IsPressed(), 0);
    EXPECT_EQ(layer->IsDialogOpen(), 0);
    // Looked up by name in the drawing, which shows that the layer really exists there and is not
    // just a text in the row.
    const AcDbObjectId made = layerId(db, L"Бровка");
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(layer->GetPropLayerId(), made);
    EXPECT_EQ(std::wstring(layer->FormatProperty()), L"Бровка");
    const AcArray<AcDbObjectId> created = grid.GetCreatedLayers();
    // Guards the index on the next line.
    ASSERT_EQ(created.length(), 1);
    EXPECT_EQ(created[0], made);
}

// The ByBlock button closes the table by itself, so its script needs no OK.
TEST_F(LayerRowTest, ByBlockInTheTableMakesTheRowByBlockAndCancelChangesNothing)
{
    uitest::runWithScript([&] { clickModalButton(2051); },
                          [&] {
                              layer->OnClickButton(CPoint(0, 0));
                              return 0;
                          });
    EXPECT_TRUE(layer->IsByBlock());
    EXPECT_EQ(std::wstring(layer->FormatProperty()), L"ПоБлоку");

    // Gives the row a real layer first; a cancel that reset it to ByBlock would otherwise go
    // unnoticed.
    byBlock->SetLayer(roads);
    uitest::runWithScript([&] { clickModalButton(IDCANCEL); },
                          [&] {
                              byBlock->OnClickButton(CPoint(0, 0));
                              return 0;
                          });
    EXPECT_EQ(byBlock->GetPropLayerId(), roads);
    EXPECT_EQ(grid.GetCreatedLayers().length(), 0);
}

TEST_F(LayerRowTest, PressesOnTheGridAreIgnoredWhileTheTableIsOpen)
{
    grid.SetCurSel(layer->GetParent(), FALSE, FALSE);
    CVdUiProp* const before = grid.GetCurSel();
    // The grid may report either the caller's object or its own copy of the row as selected.
    ASSERT_TRUE(before == layer || before == layer->GetParent());
    // Taken before the table opens, and used again for the press after it has closed.
    const CRect other = byBlock->GetParent()->GetRect();
    CVdUiProp* selectedDuring = nullptr;
    uitest::runWithScript(
        [&] {
            // Sent straight to the grid's window procedure, so the modal dialog cannot hold it
            // back and the grid itself has to ignore it.
            grid.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(other.CenterPoint().x, other.CenterPoint().y));
            selectedDuring = grid.GetCurSel();
            clickModalButton(IDCANCEL);
        },
        [&] {
            layer->OnClickButton(CPoint(0, 0));
            return 0;
        });
    EXPECT_EQ(selectedDuring, before);
    // Once it is closed, the press selects again.
    grid.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(other.CenterPoint().x, other.CenterPoint().y));
    // The same press at the same point now selects the other row, which shows that the point was a
    // valid target all along.
    CVdUiProp* const after = grid.GetCurSel();
    EXPECT_TRUE(after == byBlock || after == byBlock->GetParent());
}
} // namespace
} // namespace cVdUiPropLayerTest
