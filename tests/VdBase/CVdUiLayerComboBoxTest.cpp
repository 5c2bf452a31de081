// The layer combo box: the working drawing's own layers, never an empty name, and a typed
// name checked with the base module's warning.

#include "UiTestSupport.h"

#include "CVdUiLayerComboBox.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "ed/AcApDocManager.h"
#include "rx/AcRxDynamicLinker.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace cVdUiLayerComboBoxTest
{
namespace
{
// Adds a layer and returns its id, by which it can be opened again later. The table owns the
// record once it is added, so the record is closed and not deleted; left open for write, either
// object would block later opens.
AcDbObjectId addLayer(AcDbDatabase* db, const ACHAR* name)
{
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Acad::eOk);
    layer->close();
    table->close();
    return id;
}

class LayerComboBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        acDocManager->closeAll();
        acDocManager->createDocument();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 200, 150), &parent, 300));
    }
    void TearDown() override
    {
        // The combo box is a child window and is destroyed together with its parent.
        parent.DestroyWindow();
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
    CWnd parent;
    CVdUiLayerComboBox combo;
};

TEST_F(LayerComboBoxTest, ListsOwnLayersAndNeverShowsAnEmptyName)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    ASSERT_NE(db, nullptr);
    addLayer(db, L"Стены");
    addLayer(db, L"План|Оси"); // from an external reference
    const AcDbObjectId erased = addLayer(db, L"Удалённый");
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, erased, AcDb::kForWrite), Acad::eOk);
    // Erasing only marks the record, which stays in the table, so the combo box has to leave it
    // out itself.
    object->erase();
    object->close();
    combo.Init(L"");
    std::vector<CString> names;
    for (int i = 0; i < combo.GetCount(); ++i)
    {
        CString name;
        combo.GetLBText(i, name);
        names.push_back(name);
    }
    // Layer 0 exists in every drawing. The name with a bar and the erased layer are both missing
    // from the list.
    EXPECT_EQ(names, (std::vector<CString>{L"0", L"Стены"}));
    EXPECT_EQ(combo.GetLayerName(), CString(L"0"));
    combo.SetLayerName(L"Стены");
    EXPECT_EQ(combo.GetLayerName(), CString(L"Стены"));
    combo.SetWindowText(L"");
    // An emptied text reads as layer 0, just as Init with an empty name does.
    EXPECT_EQ(combo.GetLayerName(), CString(L"0"));
}

TEST_F(LayerComboBoxTest, TypedNamesAreCheckedWithTheWarning)
{
    uitest::MessageBoxRecorder boxes;
    // A recognisable old value shows whether the check writes to name: an accepted text replaces
    // it, a refused one leaves the last accepted name.
    CString name = L"прежнее";
    combo.SetWindowText(L"Новый слой");
    EXPECT_TRUE(combo.GetLayerNameWithCheck(name, TRUE));
    EXPECT_EQ(name, CString(L"Новый слой"));
    for (const wchar_t* bad : {L"a<b", L"a|b", L"a*b", L"a`b"})
    {
        combo.SetWindowText(bad);
        EXPECT_FALSE(combo.GetLayerNameWithCheck(name, TRUE)) << bad;
        EXPECT_EQ(name, CString(L"Новый слой"));
    }
    // One warning for each of the four refused names; the rfind from position 0 checks that the
    // text begins with this sentence.
    ASSERT_EQ(boxes.texts.size(), 4u);
    EXPECT_EQ(boxes.texts[0].rfind(L"Неправильный символ в имени слоя.", 0), 0u);
    combo.SetWindowText(L"a>b");
    // FALSE silences the warning but not the check: the name is still refused and the count stays
    // at four.
    EXPECT_FALSE(combo.GetLayerNameWithCheck(name, FALSE));
    EXPECT_EQ(boxes.texts.size(), 4u);
}
} // namespace
} // namespace cVdUiLayerComboBoxTest
