// The wait cursor, the folder browser, names of the drawing's tables for combo boxes, searches in
// combo and list boxes, the layer name check, colours of an index and the viewport numbers.

#include "vdutEditor.h"

#include "TempFolder.h"
#include "TestPicture.h"
#include "UiTestSupport.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "mfc/CStringArray.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/CComboBox.h"
#include "ui/CEdit.h"
#include "ui/CListBox.h"
#include "ui/VdUiApplication.h"
#include "ui/VdUiResources.h"
#include "ui/WinCursor.h"
#include "win/WinHost.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <string>
#include <vector>

namespace vdutEditorTest
{
namespace
{
// Runs the editor helpers against a real combo box, list box and edit under a popup window, with a
// database that the fixture makes the working one. Names go from a symbol table through a copy
// function into the combo and are read back by index, so for layers their order counts as well as
// their text. Message boxes are caught by a handler and the modal folder dialog is driven by a
// script, so no test waits for a user. The cursor test starts from a known cursor and follows what
// each call answers.
std::vector<std::wstring> itemsOf(const CComboBox& box)
{
    std::vector<std::wstring> items;
    for (int i = 0; i < box.GetCount(); ++i)
    {
        CString text;
        box.GetLBText(i, text);
        items.emplace_back(static_cast<const wchar_t*>(text));
    }
    return items;
}

class VdutEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(acrxLoadModule(L"VdUtilities10.arx", false));
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) // a run by hand, outside the build's setting
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Qt reads QT_QPA_PLATFORM when the application object is made, so the variable is set
        // before this call.
        vdhost::ensureUiApplication();
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        // Made after parent, whose child it is. There is no CBS_SORT, so items keep the order in
        // which they are added, which the tests count on.
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 60, 200), &parent, 5));
    }
    void TearDown() override
    {
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        vdhost::unloadAllModules();
    }

    // False when the table refuses the name.
    template <class TABLE, class RECORD>
    bool addRecord(AcDbObjectId tableId, const wchar_t* name)
    {
        AcDbObjectPointer<TABLE> table(tableId, AcDb::kForWrite);
        auto* record = new RECORD();
        AcDbObjectId id;
        // The add is tried only when the name was taken. After a refusal the record still belongs
        // to this function and is deleted; after a successful add the database owns it and it is
        // only closed.
        if (record->setName(name) != Acad::eOk || table->add(id, record) != Acad::eOk)
        {
            delete record;
            return false;
        }
        record->close();
        return true;
    }

    AcDbDatabase db;
    AcDbDatabase* m_previous = nullptr;
    CWnd parent;
    CComboBox combo;
};

TEST_F(VdutEditorTest, TableNamesInTableOrderWithoutReferencedOnes)
{
    // The extra parentheses keep the macro from splitting its argument at the comma between the
    // template arguments.
    ASSERT_TRUE((addRecord<AcDbLayerTable, AcDbLayerTableRecord>(db.layerTableId(), L"Walls")));
    ASSERT_TRUE((addRecord<AcDbLayerTable, AcDbLayerTableRecord>(db.layerTableId(), L"Doors")));
    // The result is not asserted, because the table may refuse a name with a bar; in both cases
    // the name must be absent from the lists.
    const bool referenced = addRecord<AcDbLayerTable, AcDbLayerTableRecord>(db.layerTableId(), L"plan|Roads");
    EXPECT_EQ(vdedCopyLayerNames(&combo), Acad::eOk);
    EXPECT_EQ(itemsOf(combo), (std::vector<std::wstring>{L"0", L"Walls", L"Doors"}));
    CStringArray names;
    names.Add(L"old");
    vdedLayCopyAll(names);
    // The three layer names replace the old entry; a function that appended would give 4.
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_STREQ(names[2], L"Doors");
    (void)referenced; // when the table takes the name, it is left out above

    // Every drawing's line types.
    combo.ResetContent();
    EXPECT_EQ(vdedCopyLineTypeNames(&combo), Acad::eOk);
    const std::vector<std::wstring> linetypes = itemsOf(combo);
    for (const wchar_t* name : {L"ByBlock", L"ByLayer", L"Continuous"})
        EXPECT_EQ(vdedFindStringInCombo(&combo, name) >= 0, true) << name;
    EXPECT_EQ(linetypes.size(), 3u);

    // A text style without a name (a loaded shape file) is left out.
    combo.ResetContent();
    const bool unnamed = addRecord<AcDbTextStyleTable, AcDbTextStyleTableRecord>(db.textStyleTableId(), L"");
    ASSERT_TRUE((addRecord<AcDbTextStyleTable, AcDbTextStyleTableRecord>(db.textStyleTableId(), L"ГОСТ")));
    EXPECT_EQ(vdedCopyTextStyleNames(&combo), Acad::eOk);
    for (const std::wstring& item : itemsOf(combo))
        EXPECT_FALSE(item.empty());
    EXPECT_GE(vdedFindStringInCombo(&combo, L"гост"), 0);
    (void)unnamed;

    combo.ResetContent();
    EXPECT_EQ(vdedCopyDimStyleNames(&combo), Acad::eOk);
    EXPECT_GE(combo.GetCount(), 1);

    EXPECT_EQ(vdedCopyLayerNames(nullptr), Acad::eNullObjectPointer);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_EQ(vdedCopyLayerNames(&combo), Acad::eNullObjectPointer);
}

TEST_F(VdutEditorTest, FindingATextIgnoresCase)
{
    EXPECT_EQ(vdedFindStringInCombo(&combo, L"a"), -1); // empty
    EXPECT_EQ(vdedFindStringInCombo(nullptr, L"a"), -1);
    EXPECT_EQ(vdedFindStringInList(nullptr, L"a"), -1);
    for (const wchar_t* text : {L"Дорога", L"Walls", L"walls"})
        combo.AddString(text);
    // Two items match apart from case, and the first, at index 1, is answered.
    EXPECT_EQ(vdedFindStringInCombo(&combo, L"WALLS"), 1);
    EXPECT_EQ(vdedFindStringInCombo(&combo, L"ДОРОГА"), 0);
    // Only the whole text matches; the window message CB_FINDSTRING would accept the beginning of
    // Walls.
    EXPECT_EQ(vdedFindStringInCombo(&combo, L"Wall"), -1);

    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(70, 10, 200, 150), &parent, 6));
    list.AddString(L"Один");
    list.AddString(L"Два");
    // Index 1 is the order of adding: without LBS_SORT the list does not put Два before Один.
    EXPECT_EQ(vdedFindStringInList(&list, L"два"), 1);
    EXPECT_EQ(vdedFindStringInList(&list, L"Три"), -1);
}

TEST_F(VdutEditorTest, AnInvalidLayerNameWarnsOnceAndGivesTheFocusBack)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(70, 160, 200, 180), &parent, 7));
    std::vector<std::wstring> shown;
    UINT type = 0;
    // The handler holds references to the locals shown and type, so the previous one is put back
    // at the end, before they are gone.
    const auto previous = vdhost::setMessageBoxHandler(
        [&](HWND, std::wstring_view text, std::wstring_view caption, UINT t)
        {
            shown.emplace_back(text);
            shown.emplace_back(caption);
            type = t;
            return IDOK;
        });
    EXPECT_EQ(vdedIsLayerNameValid(L"Дороги 1", TRUE, &edit), 1);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(vdedIsLayerNameValid(L"A*B", TRUE, &edit), 0);
    // Two entries, the text and the caption, mean a single message box.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], L"Неправильный символ в имени слоя.\n\nСледующие символы являются недопустимыми:\n "
                        L"<>/\\\":?*|=`");
    EXPECT_EQ(shown[1], L"Vardino");
    EXPECT_EQ(type & MB_ICONWARNING, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_EQ(CWnd::GetFocus(), &edit);
    // The bar is refused as well, but FALSE asks for no message, and then no edit is needed.
    EXPECT_EQ(vdedIsLayerNameValid(L"a|b", FALSE, nullptr), 0);
    EXPECT_EQ(shown.size(), 2u); // no message asked for
    vdhost::setMessageBoxHandler(previous);
}

TEST_F(VdutEditorTest, ColourOfAnIndexAndTheOneModelSpaceViewport)
{
    for (int index : {1, 7, 256, 0})
    {
        const AcCmColor color = vdedGetAcCmColor(index);
        EXPECT_EQ(color.colorIndex(), index);
    }
    EXPECT_TRUE(vdedGetAcCmColor(256).isByLayer());
    AcArray<int> numbers;
    numbers.append(99);
    ASSERT_EQ(vdedGetViewportNumbers(numbers), 1);
    ASSERT_EQ(numbers.length(), 1);
    // In AutoCAD number 1 belongs to paper space, so the single model space viewport is 2; the 99
    // put in above is gone.
    EXPECT_EQ(numbers[0], 2);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_EQ(vdedGetViewportNumbers(numbers), 0);
    // Without a database the array is emptied too, so the 2 from before cannot be taken for an
    // answer.
    EXPECT_EQ(numbers.length(), 0);
}

// The wait cursor and the arrow are the system's, each call answering the one shown before.
TEST_F(VdutEditorTest, WaitCursorAndArrowAnswerThePreviousCursor)
{
    // With no cursor shown, the first call has null to answer.
    SetCursor(nullptr);
    const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    EXPECT_EQ(vdedSetWaitCursor(), nullptr);
    EXPECT_EQ(GetCursor(), wait);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(vdedSetWaitCursor(), wait);
    // One end is enough after two waits: the calls do not nest, each just sets its cursor. The
    // arrow stays as an override cursor instead of being taken away.
    EXPECT_EQ(vdedEndWaitCursor(), wait);
    EXPECT_EQ(GetCursor(), arrow);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    EXPECT_EQ(vdedEndWaitCursor(), arrow);
    SetCursor(nullptr);
}

// The folder browser opens on the initial folder under the root and shows its path; the
// chosen folder comes back, a cancel empties the text.
TEST_F(VdutEditorTest, FolderBrowserChosenAndCancelled)
{
    TempFolder temp{"vd-folder"};
    // Cyrillic letters and a blank in the path show that it passes to the dialog and back
    // unchanged.
    std::filesystem::create_directories(temp.path() / "Трассы" / "Ось 1");
    const CString root = CString::fromUtf8(temp.path().string());
    const CString initial = CString::fromUtf8((temp.path() / "Трассы" / "Ось 1").string());
    CString folder(L"прежнее");
    QString status;
    // The first lambda works on the dialog while the second one sits in the modal call, whose
    // result comes back in chosen.
    const int chosen = uitest::runWithScript(
        [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Read while the dialog is still open and kept in status for the check after it has
            // closed.
            status = dialog->findChild<QLabel*>(QStringLiteral("status"))->text();
            EXPECT_FALSE(vdtest::savePicture(dialog, QStringLiteral("get-folder")).isEmpty());
            dialog->accept();
        },
        [&] { return vdedGetFolder(folder, L"Папка трасс", parent.GetSafeHwnd(), root, initial); });
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(folder, initial);
    EXPECT_EQ(status.toStdWString(), std::wstring(initial.GetString()));

    // Without an initial folder nothing is selected; cancelled, the text is emptied.
    const int cancelled = uitest::runWithScript(
        [&] { QApplication::activeModalWidget()->close(); },
        [&] { return vdedGetFolder(folder, L"Папка трасс", nullptr, root, nullptr); });
    EXPECT_EQ(cancelled, 0);
    // The text still held the path chosen in the first run, so its being empty is the work of the
    // cancel.
    EXPECT_TRUE(folder.IsEmpty());
}
} // namespace
} // namespace vdutEditorTest
