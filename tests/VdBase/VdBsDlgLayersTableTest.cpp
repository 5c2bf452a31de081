// The layers table through its exports: the rows and their texts, the proposal of
// "Создать..." and a layer created there, a layer copied from a second open drawing, the
// replace question in multiple selection, a copy that fails half way and leaves the target as
// it was, "ПоБлоку", the source list of drawings with the same title, and sorting by a column.

#include "VdBsLayerFixture.h"

#include "TestPicture.h"
#include "VdBsDlgGetLayer.h"
#include "VdBsDlgLayersTable.h"
#include "vdbsPickers.h"

#include "db/AcDbHostApplicationServices.h"
#include "ed/AcApDocument.h"
#include "ui/CComboBox.h"
#include "ui/CListCtrl.h"

#include <QTimer>

#include <string>
#include <vector>

namespace vdBsDlgLayersTableTest
{
namespace
{
using namespace vdbspickertest;
using namespace vdbslayertest;

constexpr int kList = 2035;
constexpr int kSource = 2049;
constexpr int kCreate = 2050;
constexpr int kByBlock = 2051;

// Looks the list up anew on each call, because the modal dialog changes during a script. It is
// null while the create dialog is on top or when no dialog is open.
CListCtrl* layerList()
{
    CWnd* dialog = modalDialog();
    return dialog ? dynamic_cast<CListCtrl*>(dialog->GetDlgItem(kList)) : nullptr;
}

// The texts of one column from top to bottom as displayed, so the result also shows the sort
// order. It is empty without a list.
std::vector<std::wstring> column(int index)
{
    std::vector<std::wstring> texts;
    CListCtrl* list = layerList();
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        texts.emplace_back(static_cast<LPCTSTR>(list->GetItemText(i, index)));
    return texts;
}

std::vector<std::wstring> selectedNames()
{
    std::vector<std::wstring> names;
    CListCtrl* list = layerList();
    // Searching from -1 finds the first selected row, and searching from i finds the next one
    // after it. The loop ends on the -1 returned after the last one, and a missing list starts it
    // there.
    for (int i = list ? list->GetNextItem(-1, LVNI_SELECTED) : -1; i >= 0; i = list->GetNextItem(i, LVNI_SELECTED))
        names.emplace_back(static_cast<LPCTSTR>(list->GetItemText(i, 0)));
    return names;
}

// Selects exactly the rows of these names.
void selectNames(const std::vector<std::wstring>& names)
{
    CListCtrl* list = layerList();
    // A failed assertion leaves this helper alone; the calling script goes on.
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->GetItemCount(); ++i)
        list->SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    // A name that has no row is passed over without an error, so the callers' checks on the
    // outcome have to catch it.
    for (const std::wstring& name : names)
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (std::wstring(static_cast<LPCTSTR>(list->GetItemText(i, 0))) == name)
                list->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Chooses entry `index` of the source combo box as the user does.
void chooseSource(int index)
{
    CWnd* dialog = modalDialog();
    auto* combo = dialog ? dynamic_cast<CComboBox*>(dialog->GetDlgItem(kSource)) : nullptr;
    ASSERT_NE(combo, nullptr);
    // SetCurSel does not notify the parent window, so the selection change is sent by hand below.
    // Without it the table would go on showing the old drawing's layers.
    combo->SetCurSel(index);
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(kSource, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
}

// Runs `script` in the dialog that the press of button `id` of the modal dialog opens.
void pressAndRun(int id, const std::function<void()>& script)
{
    // The script must be queued before the click. The click opens a nested modal dialog and does
    // not return until that closes, and the nested event loop is what fires the timer. For the
    // same reason the script has to close the dialog itself.
    QTimer::singleShot(0, script);
    clickModalButton(id);
}

class LayersTableTest : public PickerFixture
{
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        // Asked for after the base fixture has set up the drawing.
        target = acdbHostApplicationServices()->workingDatabase();
        targetDocument = acDocManager->curDocument();
    }
    // A second open drawing, not made current.
    AcDbDatabase* openSecond(const wchar_t* fileName = L"/проекты/проект/второй.vdw")
    {
        // The last argument keeps the first drawing current, so the target of the tests does not
        // change.
        AcApDocument* document = acDocManager->createDocument(nullptr, fileName, false);
        return document ? document->database() : nullptr;
    }
    // Belongs to its document. A test that closes the documents has to fetch it again.
    AcDbDatabase* target = nullptr;
    AcApDocument* targetDocument = nullptr;
};

TEST_F(LayersTableTest, RowsShowTheLayersAndCreateProposesTheFirstFreeNumber)
{
    // Numbers 1 and 2 are taken and 3 is free, so the proposal is "Слой3": the first gap, and not
    // one more than the highest number, 10.
    for (const wchar_t* name : {L"Слой1", L"Слой10", L"Слой2"})
        addLayer(target, {name});
    // After the colour and the weight come the off, locked and plottable flags. Plottable is
    // false, which accounts for the "Нет" in the last column.
    const AcDbObjectId roads = addLayer(target, {L"Дороги", 1, AcDb::kLnWt035, false, false, false});
    // The starting layer is the one expected to be selected when the table opens.
    AcDbObjectId id = roads;
    AcDbObjectIdArray created;
    std::wstring proposal;
    std::vector<std::wstring> names, colours, lineTypes, weights, plotStyles, plots, selected;
    const int result = uitest::runWithScript(
        [&] {
            names = column(0);
            colours = column(1);
            lineTypes = column(2);
            weights = column(3);
            plotStyles = column(4);
            plots = column(5);
            selected = selectedNames();
            vdtest::savePicture(QApplication::activeModalWidget(), QStringLiteral("layers-table"));
            pressAndRun(kCreate, [&] {
                auto* dialog = dynamic_cast<VdBsDlgGetLayer*>(modalDialog());
                ASSERT_NE(dialog, nullptr);
                // Row 0 of the grid is the name, read before anything is typed, so this is the
                // dialog's own proposal.
                proposal = static_cast<LPCTSTR>(dialog->m_wndGrid.GetProperty(0)->GetSubProp(0)->GetSubValue(0)->FormatProperty());
                vdtest::savePicture(QApplication::activeModalWidget(), QStringLiteral("layers-table-create"));
                clickModalButton(IDCANCEL);
            });
            // Reached once the nested dialog has been cancelled, and closes the table itself.
            clickModalButton(IDCANCEL);
        },
        [&] { return vdbsGetLayer(&id, 0, 1, 1, &created, nullptr, nullptr); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(id, roads);
    EXPECT_EQ(created.length(), 0);
    EXPECT_EQ(proposal, L"Слой3");
    // The order goes by characters, not by numbers: "Слой10" comes before "Слой2" because "1" is
    // less than "2".
    const std::vector<std::wstring> expectedNames = {L"0", L"Дороги", L"Слой1", L"Слой10", L"Слой2"};
    EXPECT_EQ(names, expectedNames);
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(colours[1], L"red");
    EXPECT_EQ(colours[0], L"white");
    EXPECT_EQ(lineTypes[1], L"Continuous");
    EXPECT_EQ(weights[1], L"0.35 мм");
    EXPECT_EQ(weights[0], L"Обычный");
    EXPECT_EQ(plotStyles[1], L"Normal");
    EXPECT_EQ(plots[1], L"Нет");
    EXPECT_EQ(plots[0], L"Да");
    EXPECT_EQ(selected, std::vector<std::wstring>{L"Дороги"});
}

TEST_F(LayersTableTest, ALayerCreatedInTheDialogIsChosenAndReported)
{
    AcDbObjectId id;
    AcDbObjectIdArray created;
    std::vector<std::wstring> selected;
    const int result = uitest::runWithScript(
        [&] {
            pressAndRun(kCreate, [&] {
                auto* dialog = dynamic_cast<VdBsDlgGetLayer*>(modalDialog());
                ASSERT_NE(dialog, nullptr);
                dialog->m_wndGrid.GetProperty(0)->GetSubProp(0)->GetSubValue(0)->SetValue(_variant_t(L"Бровка"));
                clickModalButton(IDOK);
            });
            // The nested dialog has closed by now, and the table has already selected the new
            // layer in place of any earlier choice.
            selected = selectedNames();
            clickModalButton(IDOK);
        },
        [&] { return vdbsGetLayer(&id, 0, 1, 1, &created, nullptr, nullptr); });
    EXPECT_EQ(result, 1);
    // Looked up in the drawing by name, so the returned id is compared with an independent source.
    const AcDbObjectId made = layerId(target, L"Бровка");
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(id, made);
    EXPECT_EQ(selected, std::vector<std::wstring>{L"Бровка"});
    // The array reports layers the call added to the drawing. Here that is the one layer that was
    // also chosen.
    ASSERT_EQ(created.length(), 1);
    EXPECT_EQ(created[0], made);
}

TEST_F(LayersTableTest, ACreateDialogThatMadeNoLayerIsNotTakenForOne)
{
    AcDbObjectId id = target->clayer();
    AcDbObjectIdArray created;
    ScriptedMessageBoxes boxes;
    const int result = uitest::runWithScript(
        [&] {
            AcDbLayerTable* held = nullptr;
            // Held only while the create dialog runs, so that its attempt to add the layer fails
            // and it ends as cancelled.
            ASSERT_EQ(target->getLayerTable(held, AcDb::kForWrite), Acad::eOk);
            pressAndRun(kCreate, [&] {
                auto* dialog = dynamic_cast<VdBsDlgGetLayer*>(modalDialog());
                ASSERT_NE(dialog, nullptr);
                dialog->m_wndGrid.GetProperty(0)->GetSubProp(0)->GetSubValue(0)->SetValue(_variant_t(L"Бровка"));
                clickModalButton(IDOK);
            });
            // Released before the table dialog is closed, so that the failure stays confined to
            // the nested dialog.
            held->close();
            clickModalButton(IDCANCEL);
        },
        [&] { return vdbsGetLayer(&id, 0, 1, 1, &created, nullptr, nullptr); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(id, target->clayer());
    EXPECT_EQ(created.length(), 0);
    // The one message comes from the create dialog; the table adds none of its own.
    EXPECT_EQ(boxes.texts.size(), 1u);
}

TEST_F(LayersTableTest, ALayerOfASecondDrawingIsCopiedIntoTheTarget)
{
    AcDbDatabase* second = openSecond();
    ASSERT_NE(second, nullptr);
    // Off, locked, not plottable and frozen are the reverse of what a new layer gets, so an
    // attribute lost in the copy would show below.
    const AcDbObjectId slope = addLayer(second, {L"Откос", 3, AcDb::kLnWt050, true, true, false, true});
    AcDbObjectId id;
    AcDbObjectIdArray created;
    bool createEnabled = true;
    const int result = uitest::runWithScript(
        [&] {
            // Entry 0 is the target drawing and entry 1 the second one.
            chooseSource(1);
            // Creating is disabled while another drawing's layers are shown. The flag starts as
            // true, so a script that stopped early cannot pass.
            createEnabled = modalDialog()->GetDlgItem(kCreate)->IsWindowEnabled() != 0;
            selectNames({L"Откос"});
            clickModalButton(IDOK);
        },
        [&] { return vdbsGetLayer(&id, 0, 1, 1, &created, nullptr, nullptr); });
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(createEnabled);
    const AcDbObjectId copied = layerId(target, L"Откос");
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(id, copied);
    // The result must be the copy and not the source record, whose id belongs to the other
    // drawing.
    EXPECT_NE(id, slope);
    EXPECT_EQ(id.database(), target);
    const LayerState state = layerState(copied);
    EXPECT_EQ(state.colorIndex, 3);
    EXPECT_EQ(state.weight, AcDb::kLnWt050);
    EXPECT_TRUE(state.off);
    EXPECT_TRUE(state.locked);
    EXPECT_FALSE(state.plottable);
    EXPECT_TRUE(state.frozen);
    // An object id is valid in its own database alone, so the copy has to refer to the target's
    // Continuous instead of the source's.
    EXPECT_EQ(state.linetype, target->continuousLinetype());
    ASSERT_EQ(created.length(), 1);
    EXPECT_EQ(created[0], copied);
}

TEST_F(LayersTableTest, ReplacingALayerAsksFirstAndKeepsItsId)
{
    AcDbDatabase* second = openSecond();
    addLayer(second, {L"A", 3});
    addLayer(second, {L"B", 4});
    // The colours tell the records apart: 1 is the target's own A, 3 the source's A and 4 the
    // source's B.
    const AcDbObjectId existing = addLayer(target, {L"A", 1});
    // The answers are used in order, one for each press of OK.
    ScriptedMessageBoxes boxes({IDNO, IDYES});
    AcDbObjectIdArray ids;
    AcDbObjectIdArray created;
    bool openAfterNo = false;
    std::vector<std::wstring> selectedAfterNo;
    const int result = uitest::runWithScript(
        [&] {
            chooseSource(1);
            selectNames({L"A", L"B"});
            clickModalButton(IDOK); // answered No
            openAfterNo = modalDialog() != nullptr;
            selectedAfterNo = selectedNames();
            // Checked inside the script, between the two answers, since B exists after the second
            // one. A "No" about A holds back B as well.
            EXPECT_TRUE(layerId(target, L"B").isNull());
            clickModalButton(IDOK); // answered Yes
        },
        [&] { return vdbsGetLayerMulti(&ids, 0, 1, 1, &created, nullptr, nullptr); });
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(selectedAfterNo, (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(result, 1);
    // Two presses give one question each, about A. B is new to the target and needs no question.
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0], L"Слой \"A\" уже существует. Вы уверены, что его нужно заменить?");
    EXPECT_EQ(boxes.types[0], static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    ASSERT_EQ(ids.length(), 2);
    // The existing record takes over the source's values and keeps its id, so whatever refers to
    // the layer still finds it.
    EXPECT_EQ(ids[0], existing);
    EXPECT_EQ(ids[1], layerId(target, L"B"));
    EXPECT_EQ(layerState(existing).colorIndex, 3);
    EXPECT_EQ(layerState(ids[1]).colorIndex, 4);
    // Only B is reported as created, since the replaced A was there before.
    ASSERT_EQ(created.length(), 1);
    EXPECT_EQ(created[0], ids[1]);
}

TEST_F(LayersTableTest, ACopyThatFailsHalfWayLeavesTheTargetAsItWas)
{
    // The second of the chosen source layers cannot be read: the first, already added or
    // replaced, is taken back.
    struct Case
    {
        // With false, A has been added and must be removed again. With true, A has been replaced
        // and must get its old values back.
        bool targetHasFirst;
    };
    for (const Case c : {Case{false}, Case{true}})
    {
        acDocManager->closeAll();
        acDocManager->createDocument();
        // Closing the documents took the old database with it, so the member has to point to the
        // new drawing's.
        target = acdbHostApplicationServices()->workingDatabase();
        AcDbDatabase* second = openSecond();
        addLayer(second, {L"A", 3, AcDb::kLnWt050, true});
        const AcDbObjectId unreadable = addLayer(second, {L"B", 4});
        const AcDbObjectId existing = c.targetHasFirst ? addLayer(target, {L"A", 1}) : AcDbObjectId();
        // Used when the target has A already. In the other case no question comes up and the
        // answer is left over.
        ScriptedMessageBoxes boxes({IDYES});
        AcDbObjectIdArray ids;
        // Starts with one id, so that an array cleared or filled by the failed copy would be
        // noticed.
        ids.append(target->clayer());
        AcDbObjectIdArray created;
        const int result = uitest::runWithScript(
            [&] {
                chooseSource(1);
                selectNames({L"A", L"B"});
                AcDbLayerTableRecord* held = nullptr;
                // Opened for write after the rows are shown and chosen, so it is the copying that
                // fails and not the filling of the table.
                ASSERT_EQ(acdbOpenObject(held, unreadable, AcDb::kForWrite), Acad::eOk);
                clickModalButton(IDOK);
                // Closed before the drawing is examined below.
                held->close();
            },
            [&] { return vdbsGetLayerMulti(&ids, 0, 1, 1, &created, nullptr, nullptr); });
        EXPECT_EQ(result, 0) << c.targetHasFirst;
        ASSERT_EQ(ids.length(), 1);
        EXPECT_EQ(ids[0], target->clayer());
        // A had been added for a moment in the first case, but a layer that was taken back is not
        // reported.
        EXPECT_EQ(created.length(), 0);
        EXPECT_TRUE(layerId(target, L"B").isNull());
        if (c.targetHasFirst)
        {
            const LayerState state = layerState(existing);
            // Back to the target's own values: colour 1 instead of 3, the default weight instead
            // of 0.50 mm, and on instead of off.
            EXPECT_EQ(state.colorIndex, 1);
            EXPECT_EQ(state.weight, AcDb::kLnWtByLwDefault);
            EXPECT_FALSE(state.off);
            EXPECT_EQ(layerId(target, L"A"), existing);
        }
        else
            EXPECT_TRUE(layerId(target, L"A").isNull());
    }
}

TEST_F(LayersTableTest, ByBlockIsOfferedOnlyWhenAllowed)
{
    AcDbObjectId id = target->clayer();
    bool visible = false;
    int result = uitest::runWithScript(
        [&] {
            visible = modalDialog()->GetDlgItem(kByBlock)->IsWindowVisible() != 0;
            clickModalButton(kByBlock);
        },
        [&] { return vdbsGetLayer(&id, 1, 1, 1, nullptr, nullptr, nullptr); });
    // The second argument, 1, is what makes the button visible.
    EXPECT_TRUE(visible);
    EXPECT_EQ(result, 1);
    // A successful result with a null id stands for ByBlock, so a caller has to look at the result
    // before taking null for "no choice".
    EXPECT_TRUE(id.isNull());

    AcDbObjectIdArray ids;
    ids.append(target->clayer());
    result = uitest::runWithScript(
        [&] {
            visible = modalDialog()->GetDlgItem(kByBlock)->IsWindowVisible() != 0;
            clickModalButton(kByBlock);
        },
        [&] { return vdbsGetLayerMulti(&ids, 1, 1, 1, nullptr, nullptr, nullptr); });
    EXPECT_EQ(result, 1);
    // With multiple selection an empty array stands for ByBlock. The id put in beforehand shows
    // that the array is really cleared.
    EXPECT_EQ(ids.length(), 0);

    result = uitest::runWithScript(
        [&] {
            visible = modalDialog()->GetDlgItem(kByBlock)->IsWindowVisible() != 0;
            clickModalButton(IDCANCEL);
        },
        [&] { return vdbsGetLayer(&id, 0, 1, 1, nullptr, nullptr, nullptr); });
    // The flag was still true from the run before, so false can only have been read in this one.
    EXPECT_FALSE(visible);
    EXPECT_EQ(result, 0);
}

TEST_F(LayersTableTest, DrawingsWithTheSameTitleAreListedByTitleThenByFileName)
{
    acDocManager->closeAll();
    // The first document becomes current, while the other two are created without that and serve
    // as further sources.
    acDocManager->createDocument(nullptr, L"/проекты/a/план.vdw");
    acDocManager->createDocument(nullptr, L"/проекты/b/ПЛАН.vdw", false);
    acDocManager->createDocument(nullptr, L"/проекты/c/профиль.vdw", false);
    std::vector<std::wstring> entries;
    int current = -1;
    bool enabled = true;
    uitest::runWithScript(
        [&] {
            auto* combo = dynamic_cast<CComboBox*>(modalDialog()->GetDlgItem(kSource));
            ASSERT_NE(combo, nullptr);
            for (int i = 0; i < combo->GetCount(); ++i)
            {
                CString text;
                combo->GetLBText(i, text);
                entries.emplace_back(static_cast<LPCTSTR>(text));
            }
            current = combo->GetCurSel();
            enabled = combo->IsWindowEnabled() != 0;
            clickModalButton(IDCANCEL);
        },
        [&] {
            AcDbObjectId id;
            // The third argument, 0, fixes the source: the list is still filled, but the combo box
            // is disabled.
            return vdbsGetLayer(&id, 0, 0, 1, nullptr, nullptr, nullptr);
        });
    // "план.vdw" and "ПЛАН.vdw" count as the same title despite the case, so the second is listed
    // by its full file name. The third title is unique and stays short.
    const std::vector<std::wstring> expected = {L"план.vdw", L"/проекты/b/ПЛАН.vdw", L"профиль.vdw"};
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(current, 0);
    EXPECT_FALSE(enabled);
}

TEST_F(LayersTableTest, AnInitialLayerOfAnotherDrawingMakesThatDrawingTheTarget)
{
    AcDbDatabase* second = openSecond();
    const AcDbObjectId there = addLayer(second, {L"Откос", 3});
    AcDbObjectId id = there;
    int source = -1;
    const int result = uitest::runWithScript(
        [&] {
            source = dynamic_cast<CComboBox*>(modalDialog()->GetDlgItem(kSource))->GetCurSel();
            clickModalButton(IDOK);
        },
        [&] { return vdbsGetLayer(&id, 0, 1, 1, nullptr, targetDocument, nullptr); });
    EXPECT_EQ(source, 1);
    EXPECT_EQ(result, 1);
    // Source and target are the same drawing here, so OK returns the layer itself, and nothing is
    // copied into the first drawing.
    EXPECT_EQ(id, there);
    EXPECT_TRUE(layerId(target, L"Откос").isNull());
}

TEST_F(LayersTableTest, AColumnHeaderSortsByItsTextAndAgainReverses)
{
    // Colours and names are chosen to sort differently, so an order by the wrong column would
    // show.
    addLayer(target, {L"b", 1}); // red
    addLayer(target, {L"C", 3}); // green
    addLayer(target, {L"a", 2}); // yellow
    std::vector<std::vector<std::wstring>> orders;
    uitest::runWithScript(
        [&] {
            CListCtrl* list = layerList();
            ASSERT_NE(list, nullptr);
            orders.push_back(column(0));
            // Column 1 twice, to reverse it, and then column 0, to show that the direction does
            // not carry over to another column.
            for (int sortColumn : {1, 1, 0})
            {
                // Built by hand as the list would send it for a header click: iSubItem is the
                // column, and iItem is -1 because no row is involved.
                NMLISTVIEW info{};
                info.hdr.hwndFrom = list->GetSafeHwnd();
                info.hdr.idFrom = kList;
                info.hdr.code = LVN_COLUMNCLICK;
                info.iItem = -1;
                info.iSubItem = sortColumn;
                modalDialog()->SendMessage(WM_NOTIFY, kList, reinterpret_cast<LPARAM>(&info));
                // The names identify the rows whichever column was sorted. With the order at the
                // start this makes four lists.
                orders.push_back(column(0));
            }
            clickModalButton(IDCANCEL);
        },
        [&] {
            AcDbObjectId id;
            return vdbsGetLayer(&id, 0, 1, 1, nullptr, nullptr, nullptr);
        });
    // Case-sensitive ordinal order of the texts: digits, capitals, small letters.
    const std::vector<std::vector<std::wstring>> expected = {
        {L"0", L"C", L"a", L"b"}, // by name at start
        {L"C", L"b", L"0", L"a"}, // green, red, white, yellow
        {L"a", L"0", L"b", L"C"}, // the same column again: descending
        {L"0", L"C", L"a", L"b"}, // a new column starts ascending
    };
    // Column 1 goes by the displayed colour names and not by the colour indexes, which would put
    // red, 1, ahead of green, 3.
    EXPECT_EQ(orders, expected);
}
} // namespace
} // namespace vdBsDlgLayersTableTest
