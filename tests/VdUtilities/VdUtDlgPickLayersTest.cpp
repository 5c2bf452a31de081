// The layer list on its own, driven offscreen: the names it lists sorted, the names it selects
// at the start, the selection buttons, and what OK, a double click and Cancel hand back.

#include "VdUtDlgPickLayers.h"

#include "TestPicture.h"
#include "UiTestSupport.h"

#include "ed/AcApDocManager.h"
#include "mfc/CStringArray.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/CListBox.h"
#include "ui/VdUiResources.h"
#include "ui/WinUser.h"
#include "win/WinHost.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace vdUtDlgPickLayersTest
{
namespace
{
using Names = std::vector<std::wstring>;

enum : int
{
    IDC_SELECT_ALL = 4000,
    IDC_CLEAR_ALL = 4001,
    IDC_INVERT = 4002,
    IDC_LAYERS = 4003,
};

void fill(CStringArray& array, std::initializer_list<const wchar_t*> names)
{
    for (const wchar_t* name : names)
        array.Add(name);
}

// Copies the names out as plain strings, so that the array's content and order can be compared in
// one expectation.
Names namesOf(const CStringArray& array)
{
    Names names;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        names.emplace_back(static_cast<const wchar_t*>(array.GetAt(i)));
    return names;
}

// The list's entries and which of them are selected.
struct ListState
{
    Names entries;
    std::vector<int> selected;
};

// Reads the list box through its own calls, so it has to run from a script while the dialog is up.
// Entries come back in display order, and the selected indices count in that same order.
ListState stateOf(VdUtDlgPickLayers& dialog)
{
    ListState state;
    for (int i = 0; i < dialog.m_lbLayers.GetCount(); ++i)
    {
        CString text;
        dialog.m_lbLayers.GetText(i, text);
        state.entries.emplace_back(static_cast<const wchar_t*>(text));
        // GetSel gives a negative value on error, so only a positive one counts as selected.
        if (dialog.m_lbLayers.GetSel(i) > 0)
            state.selected.push_back(i);
    }
    return state;
}

class PickLayersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        acDocManager->closeAll();
        ASSERT_NE(acDocManager->createDocument(), nullptr);
        ASSERT_TRUE(acrxLoadModule(L"VdUtilities10.arx", false));
        // The module whose resources hold the list, as the class library finds it.
        m_module = AfxFindResourceHandle(MAKEINTRESOURCE(7000), RT_DIALOG);
        // DoModal needs the dialog template, which lies in the module and not in the test program,
        // so the module's handle goes on top for the length of the test. The module has to be
        // loaded before the search for template 7000.
        acDocManager->pushResourceHandle(m_module);
    }
    void TearDown() override
    {
        // The handle belongs to the module, so it is taken off before the modules are unloaded.
        acDocManager->popResourceHandle();
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }

    // Runs a list of `all` with `chosen` preselected; `script` drives it and ends it.
    INT_PTR run(CStringArray& all, CStringArray& chosen, const std::function<void(VdUtDlgPickLayers&)>& script)
    {
        VdUtDlgPickLayers dialog;
        dialog.m_strTitle = L"Слои чертежа";
        // The dialog gets pointers to the caller's arrays, so OK writes its result straight into
        // `chosen`.
        dialog.m_pArrAllNames = &all;
        dialog.m_pArrChosenNames = &chosen;
        // DoModal blocks until the dialog is closed, so the script runs inside the modal loop. A
        // script that closes nothing would leave the test waiting.
        return uitest::runWithScript([&] { script(dialog); }, [&] { return dialog.DoModal(); });
    }

    static void click(VdUtDlgPickLayers& dialog, int id)
    {
        // Sends a real mouse click to the control's widget, so the button's handler runs the way
        // it does for a user.
        QTest::mouseClick(dialog.GetDlgItem(id)->widget(), Qt::LeftButton);
    }

    HINSTANCE m_module = nullptr;
};

TEST_F(PickLayersTest, ListsTheNamesSortedAndSelectsTheFirstThatBeginsWithEachChosenName)
{
    CStringArray all;
    fill(all, {L"Оси", L"Дороги", L"0", L"Ось 2", L"Ось", L"дорожки", L"Здания"});
    // "ось" finds "Ось" (the exact name sorts before the longer ones, and case is ignored),
    // "дор" the first of the two roads, "Мосты" nothing.
    CStringArray chosen;
    fill(chosen, {L"ось", L"дор", L"Мосты"});
    ListState state;
    CString caption;
    BOOL helpEnabled = FALSE;
    const INT_PTR result = run(all, chosen, [&](VdUtDlgPickLayers& dialog) {
        // Taken inside the script, while the controls exist, and checked after the dialog has
        // closed.
        state = stateOf(dialog);
        dialog.GetWindowText(caption);
        helpEnabled = dialog.GetDlgItem(IDHELP)->IsWindowEnabled();
        vdtest::savePicture(dialog.widget(), QStringLiteral("layer-list-preselected"));
        click(dialog, IDOK);
    });
    EXPECT_EQ(state.entries, (Names{L"0", L"Дороги", L"дорожки", L"Здания", L"Оси", L"Ось", L"Ось 2"}));
    // Index 1 is "Дороги" and 5 is "Ось". "Оси" at 4 is passed over because it does not begin with
    // "ось".
    EXPECT_EQ(state.selected, (std::vector<int>{1, 5}));
    EXPECT_EQ(std::wstring(caption), L"Слои чертежа");
    EXPECT_TRUE(helpEnabled); // the list's help topic is set
    EXPECT_EQ(result, IDOK);
    // OK replaces the array: the typed beginnings become the full names in list order, and
    // "Мосты", which matched nothing, is gone.
    EXPECT_EQ(namesOf(chosen), (Names{L"Дороги", L"Ось"}));
}

TEST_F(PickLayersTest, SelectAllClearAllAndInvert)
{
    CStringArray all;
    fill(all, {L"A", L"B", L"C", L"D"});
    CStringArray chosen;
    fill(chosen, {L"A", L"C"});
    std::vector<std::vector<int>> steps;
    const INT_PTR result = run(all, chosen, [&](VdUtDlgPickLayers& dialog) {
        steps.push_back(stateOf(dialog).selected);
        click(dialog, IDC_INVERT);
        steps.push_back(stateOf(dialog).selected);
        vdtest::savePicture(dialog.widget(), QStringLiteral("layer-list-inverted"));
        click(dialog, IDC_SELECT_ALL);
        steps.push_back(stateOf(dialog).selected);
        click(dialog, IDC_CLEAR_ALL);
        steps.push_back(stateOf(dialog).selected);
        // Inverting an empty selection has to give every entry, the last of the five recorded
        // steps.
        click(dialog, IDC_INVERT);
        steps.push_back(stateOf(dialog).selected);
        click(dialog, IDOK);
    });
    EXPECT_EQ(steps, (std::vector<std::vector<int>>{{0, 2}, {1, 3}, {0, 1, 2, 3}, {}, {0, 1, 2, 3}}));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(namesOf(chosen), (Names{L"A", L"B", L"C", L"D"}));
}

TEST_F(PickLayersTest, ADoubleClickConfirmsAndCancelLeavesTheChosenNames)
{
    CStringArray all;
    // Sorted, these are "Doors", "Roads", "Walls", so the preselected "Walls" sits at index 2 and
    // row 1 is another entry.
    fill(all, {L"Walls", L"Doors", L"Roads"});
    CStringArray chosen;
    fill(chosen, {L"Walls"});
    const INT_PTR doubled = run(all, chosen, [&](VdUtDlgPickLayers& dialog) {
        auto* list = qobject_cast<QListWidget*>(dialog.m_lbLayers.widget());
        const QPoint at = list->visualItemRect(list->item(1)).center(); // "Roads"
        // The mouse events go to the viewport because visualItemRect gives viewport coordinates.
        // OK is never clicked here: the double click alone has to end the dialog.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    });
    EXPECT_EQ(doubled, IDOK);
    // "Walls" is no longer chosen: clicking "Roads" replaced the selection and did not add to it.
    EXPECT_EQ(namesOf(chosen), (Names{L"Roads"}));

    CStringArray kept;
    fill(kept, {L"Doors", L"Walls"});
    const INT_PTR cancelled = run(all, kept, [&](VdUtDlgPickLayers& dialog) {
        // Empties the selection first, so that a Cancel that wrote the selection back would leave
        // `kept` empty and be noticed.
        click(dialog, IDC_CLEAR_ALL);
        click(dialog, IDCANCEL);
    });
    EXPECT_EQ(cancelled, IDCANCEL);
    EXPECT_EQ(namesOf(kept), (Names{L"Doors", L"Walls"}));
}
} // namespace
} // namespace vdUtDlgPickLayersTest
