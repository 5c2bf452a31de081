// The styles module in drawings: the product dictionary that every loaded drawing gets, the
// drawing version, style keys and reactor entries put right on load, the save message and the
// drawing settings kept per database.

#include "VdDbLabelSet.h"
#include "VdDbLabelStyle.h"
#include "VdDbTableStyle.h"
#include "VdDbTreeNode.h"
#include "VdStSettingsDrawing.h"
#include "vdstProductFunctions.h"

#include "StoreTestSupport.h"

#include "VdBsSettingsDictionary.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbXrecord.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

namespace vdStProductDictionaryTest
{
namespace
{
// Drives the styles module through the load and save messages and then inspects the dictionaries,
// nodes and settings left in the database. SetUp gives each test a new document that has not yet
// had the load message, so a test can first build the partial or outdated state it needs and then
// call loadDrawing. The helpers work by object id and close what they open, except newProduct,
// which returns its dictionary open for write. Tests close their objects before a message, so that
// the module can open them.
class VdStProductDictionaryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        ASSERT_TRUE(acrxLoadModule(L"VdStyles10.dbx", false));
        doc = acDocManager->createDocument();
        db = doc->database();
    }
    void TearDown() override
    {
        // Documents go before modules, because their databases hold objects of classes that the
        // modules register.
        acDocManager->closeAll();
        vdhost::unloadAllModules();
    }

    // Gives a null id when the dictionary cannot be opened, so a test can compare the id without a
    // separate status check.
    static AcDbObjectId entry(const AcDbObjectId& dictId, const wchar_t* key)
    {
        AcDbObjectId id;
        AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForRead);
        if (dict.openStatus() == Acad::eOk)
            dict->getAt(key, id);
        return id;
    }
    AcDbObjectId product() const
    {
        AcDbObjectId id;
        AcDbDictionary* named = nullptr;
        if (db->getNamedObjectsDictionary(named, AcDb::kForRead) != Acad::eOk)
            return id;
        named->getAt(L"Vardino", id);
        named->close();
        return id;
    }
    // A product dictionary made by hand, open for write (close it).
    AcDbDictionary* newProduct()
    {
        AcDbDictionary* named = nullptr;
        EXPECT_EQ(db->getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
        auto* dict = new AcDbDictionary;
        AcDbObjectId id;
        // setAt makes the new dictionary part of the database and leaves it open, which is why it
        // can take more entries after its parent is closed.
        EXPECT_EQ(named->setAt(L"Vardino", dict, id), Acad::eOk);
        named->close();
        return dict;
    }
    // Stores one item under the given group code in a new record. The dictionary must be open for
    // write. The record is added first and filled afterwards, while setAt has left it open;
    // closing it lets others open it by id.
    static AcDbObjectId addRecord(AcDbDictionary* dict, const wchar_t* key, int code, int value)
    {
        auto* record = new AcDbXrecord;
        AcDbObjectId id;
        EXPECT_EQ(dict->setAt(key, record, id), Acad::eOk);
        // acutBuildList is variadic and converts nothing, hence the cast, and the final 0 ends the
        // list. The record copies the chain, so the chain is released here.
        resbuf* chain = acutBuildList(code, static_cast<Adesk::Int32>(value), 0);
        record->setFromRbChain(*chain);
        acutRelRb(chain);
        record->close();
        return id;
    }
    static AcDbObjectId addNode(AcDbDictionary* dict, const wchar_t* key, const wchar_t* caption)
    {
        auto* node = new VdDbTreeNode(caption, 0);
        AcDbObjectId id;
        EXPECT_EQ(dict->setAt(key, node, id), Acad::eOk);
        node->close();
        return id;
    }
    // Replaces the whole content of the version record, group code included. The record must
    // already exist, so loadDrawing has to run first.
    void setVersion(int code, int value)
    {
        AcDbObjectPointer<AcDbXrecord> record(entry(product(), L"DRAWING_VERSION"), AcDb::kForWrite);
        ASSERT_EQ(record.openStatus(), Acad::eOk);
        resbuf* chain = acutBuildList(code, static_cast<Adesk::Int32>(value), 0);
        record->setFromRbChain(*chain);
        acutRelRb(chain);
    }
    // An ASSERT in a helper returns only from the helper, so the test itself goes on after a
    // failure here.
    static void loadDrawing() { ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr)); }

    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;
};

TEST_F(VdStProductDictionaryTest, ANewDrawingGetsTheVersionAndTwoEmptyRoots)
{
    // Before the load message there is no version record yet, and that reads as -1.
    EXPECT_EQ(vdstDrawingVersion(doc), -1);
    loadDrawing();
    ASSERT_FALSE(product().isNull());
    EXPECT_EQ(vdstDrawingVersion(doc), 30);
    for (const auto& [key, caption] :
         std::vector<std::pair<const wchar_t*, const wchar_t*>>{{L"Objects", L"Objects_Root"}, {L"Styles", L"Styles_Root"}})
    {
        AcDbObjectPointer<VdDbTreeNode> node(entry(product(), key), AcDb::kForRead);
        ASSERT_EQ(node.openStatus(), Acad::eOk) << key;
        EXPECT_STREQ(node->caption(), caption);
        EXPECT_EQ(node->data(), 0);
        EXPECT_EQ(node->count(), 0);
    }
    EXPECT_EQ(vdstGetObjectsRoot(db), entry(product(), L"Objects"));
    EXPECT_EQ(vdstGetStylesRoot(nullptr), entry(product(), L"Styles"));
    EXPECT_TRUE(vdstGetSettingsRoot(db).isNull());
    EXPECT_TRUE(vdstGetReactorsRoot(db).isNull());
    EXPECT_TRUE(vdstGetDriversRoot(db).isNull());
    AcDbObjectPointer<AcDbDictionary> dict(product(), AcDb::kForRead);
    // Besides these three only the base module's "Command" record.
    EXPECT_EQ(dict->numEntries(), dict->has(L"Command") ? 4u : 3u);
    // Closed before the second load, so that the module is free to open the dictionary for write.
    dict.close();

    // A second load keeps what is there.
    const AcDbObjectId objects = vdstGetObjectsRoot(db);
    loadDrawing();
    EXPECT_EQ(vdstGetObjectsRoot(db), objects);
}

TEST_F(VdStProductDictionaryTest, ValidVersionsAndTheGroupOfTheVersion)
{
    loadDrawing();
    // Of these versions 0, 2, 12 and 30 are valid, while 1 and 31 are refused although they lie
    // next to valid ones. The version function returns the stored number even when it is not
    // valid, so -1 can be a stored value as well as the sign of a missing one.
    for (const auto& [version, valid] :
         std::vector<std::pair<int, int>>{{-1, 0}, {0, 1}, {1, 0}, {2, 1}, {12, 1}, {30, 1}, {31, 0}, {-5, 0}})
    {
        setVersion(90, version);
        EXPECT_EQ(vdstDrawingVersion(doc), version);
        EXPECT_EQ(vdstIsDrawingValid(doc), valid) << version;
    }
    // An item of another group is no version.
    setVersion(70, 12);
    EXPECT_EQ(vdstDrawingVersion(doc), -1);
    EXPECT_EQ(vdstIsDrawingValid(doc), 0);
    EXPECT_EQ(vdstDrawingVersion(nullptr), -1);
}

// A drawing that lost only its version record keeps its trees; an "Objects" entry of another
// kind is replaced by a new empty node.
TEST_F(VdStProductDictionaryTest, RootsThatAreTreeNodesSurviveALostVersion)
{
    AcDbDictionary* dict = newProduct();
    const AcDbObjectId styles = addNode(dict, L"Styles", L"Styles_Root");
    // A record where a tree node belongs: the load must look at the class of the entry and not
    // only at its key.
    const AcDbObjectId foreign = addRecord(dict, L"Objects", 90, 1);
    dict->close();
    vdStoreTest::addUnder(*db, styles, L"Набор", new VdDbLabelSet);

    loadDrawing();
    EXPECT_EQ(vdstDrawingVersion(doc), 30);
    EXPECT_EQ(vdstGetStylesRoot(db), styles);
    AcDbObjectPointer<VdDbTreeNode> node(styles, AcDb::kForRead);
    EXPECT_EQ(node->count(), 1);
    node.close();
    const AcDbObjectId objects = vdstGetObjectsRoot(db);
    EXPECT_NE(objects, foreign);
    AcDbObjectPointer<VdDbTreeNode> rebuilt(objects, AcDb::kForRead);
    ASSERT_EQ(rebuilt.openStatus(), Acad::eOk);
    EXPECT_STREQ(rebuilt->caption(), L"Objects_Root");
}

TEST_F(VdStProductDictionaryTest, StyleKeysFollowTheNamesAndReactorsAreCleaned)
{
    AcDbDictionary* dict = newProduct();
    // The version is written by hand, so the drawing looks already set up and the load has only
    // its entries to put right.
    addRecord(dict, L"DRAWING_VERSION", 90, 30);
    const AcDbObjectId styles = addNode(dict, L"Styles", L"Styles_Root");
    auto* reactors = new AcDbDictionary;
    AcDbObjectId reactorsId;
    ASSERT_EQ(dict->setAt(L"Reactors", reactors, reactorsId), Acad::eOk);
    addRecord(reactors, L"Profile_Reactor", 90, 1);
    addRecord(reactors, L"Profile_View_Reactor", 90, 1);
    addRecord(reactors, L"Kept", 90, 1);
    reactors->close();
    dict->close();

    auto* labels = new VdDbLabelSet;
    labels->setName(L"Подписи");
    // Stored under "old" while its name is "Подписи"; the load must move it to the key that equals
    // the name.
    vdStoreTest::addUnder(*db, styles, L"old", labels);
    auto* labelStyle = new VdDbLabelStyle;
    labelStyle->setName(L"Стиль подписей");
    vdStoreTest::addUnder(*db, styles, L"label style key", labelStyle);
    auto* table = new VdDbTableStyle;
    table->setName(L"Таблица");
    // The table style also has a key unlike its name, yet it keeps "table key" after the load,
    // unlike the label set and the label style.
    vdStoreTest::addUnder(*db, styles, L"table key", table);
    // Declared outside the block because the id is needed after it; the smart pointer inside
    // closes the styles node when the block ends.
    AcDbObjectId sub;
    {
        AcDbObjectPointer<VdDbTreeNode> node(styles, AcDb::kForWrite);
        sub = node->create(L"Sub", L"Sub", 0, 0);
    }
    // One level down, to show that the key repair descends into child nodes.
    auto* nested = new VdDbLabelSet;
    nested->setName(L"Вложенный");
    vdStoreTest::addUnder(*db, sub, L"stale", nested);

    loadDrawing();
    AcDbObjectPointer<VdDbTreeNode> node(styles, AcDb::kForRead);
    EXPECT_TRUE(node->isKeyExist(L"Подписи"));
    EXPECT_FALSE(node->isKeyExist(L"old"));
    EXPECT_TRUE(node->isKeyExist(L"table key"));
    EXPECT_TRUE(node->isKeyExist(L"Стиль подписей"));
    EXPECT_FALSE(node->isKeyExist(L"label style key"));
    EXPECT_TRUE(node->isKeyExist(L"Sub"));
    node.close();
    AcDbObjectPointer<VdDbTreeNode> subNode(sub, AcDb::kForRead);
    EXPECT_TRUE(subNode->isKeyExist(L"Вложенный"));
    subNode.close();

    AcDbObjectPointer<AcDbDictionary> cleaned(vdstGetReactorsRoot(db), AcDb::kForRead);
    ASSERT_EQ(cleaned.openStatus(), Acad::eOk);
    EXPECT_EQ(cleaned->numEntries(), 1u);
    EXPECT_TRUE(cleaned->has(L"Kept"));
}

// The save message rewrites a valid version of the drawing being saved and writes its settings.
TEST_F(VdStProductDictionaryTest, SavingRewritesValidVersionsAndWritesTheSettings)
{
    loadDrawing();
    // Versions 12 and 0 are valid and become 30; 1 and 31 are not valid and stay as they are.
    for (const auto& [version, saved] : std::vector<std::pair<int, int>>{{12, 30}, {0, 30}, {1, 1}, {31, 31}})
    {
        setVersion(90, version);
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kSaveMsg, nullptr));
        EXPECT_EQ(vdstDrawingVersion(doc), saved) << version;
    }

    // The setters change the settings object in memory only. The save message below writes it into
    // the database, so it has to come before saveAs.
    VdStSettingsDrawing* settings = vdstSettingsDrawing(db);
    ASSERT_NE(settings, nullptr);
    settings->setRoundProfileElevationPrecision(4);
    settings->setEmptyValueString(L"—");
    ASSERT_TRUE(vdstSettingsValue(VdSt::kValueElevation, db, nullptr)->setFormatString(L"<[(Uds_m|P3)]>"));
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kSaveMsg, nullptr));

    TempFolder folder("vd-product");
    const std::filesystem::path file = folder / "drawing.vdw";
    ASSERT_EQ(db->saveAs(vdStoreTest::widePath(file).c_str()), Acad::eOk);
    // Built without a default drawing, as readDwgFile requires. Nothing here deletes it; it is
    // handed to createDocument below.
    auto* reopened = new AcDbDatabase(false, true);
    ASSERT_EQ(reopened->readDwgFile(vdStoreTest::widePath(file).c_str()), Acad::eOk);
    AcApDocument* second = acDocManager->createDocument(reopened);
    ASSERT_NE(second, nullptr);
    VdStSettingsDrawing* loaded = vdstSettingsDrawing(reopened);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded, settings);
    EXPECT_EQ(loaded->roundProfilePrecision(), 4);
    EXPECT_STREQ(loaded->emptyValueString(), L"—");
    // Compared with the format that the first settings object holds, not with the literal given to
    // setFormatString.
    EXPECT_STREQ(vdstSettingsValue(VdSt::kValueElevation, reopened, nullptr)->formatString(),
                 settings->settingsValue(VdSt::kValueElevation)->formatString());
}

// Unloading drops every settings record unsaved.
TEST_F(VdStProductDictionaryTest, UnloadingDropsTheSettingsUnsaved)
{
    loadDrawing();
    vdstSettingsDrawing(db)->setEmptyValueString(L"changed");
    ASSERT_TRUE(acrxUnloadModule(L"VdStyles10.dbx"));
    VdBsSettingsDictionary section(db);
    CString text;
    // Passes when the section is missing as well as when it lacks the value; read runs only if the
    // section was opened.
    EXPECT_FALSE(section.setSection(L"\\Vardino\\Common", false) == Acad::eOk && section.read(L"EmptyValueString", text));
    ASSERT_TRUE(acrxLoadModule(L"VdStyles10.dbx", false));
    EXPECT_STREQ(vdstSettingsDrawing(db)->emptyValueString(), L"????");
}

// A database of no document has its own settings, loaded from it, not the current document's.
TEST_F(VdStProductDictionaryTest, ASideDatabaseUsesItsOwnSettings)
{
    AcDbDatabase side;
    {
        // Destroyed at the end of the block, before the settings of the side database are first
        // asked for and loaded.
        VdBsSettingsDictionary section(&side);
        ASSERT_EQ(section.setSection(L"\\Vardino\\Common", true), Acad::eOk);
        section.write(L"EmptyValueString", CString(L"side"));
    }
    // A database without a document yields the current document, so settings looked up by document
    // would be the wrong ones for this database.
    EXPECT_EQ(vdstGetDocument(&side), acDocManager->curDocument());
    EXPECT_EQ(vdstGetDocument(db), doc);
    VdStSettingsDrawing* own = vdstSettingsDrawing(db);
    VdStSettingsDrawing* other = vdstSettingsDrawing(&side);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(own, other);
    EXPECT_EQ(other->database(), &side);
    EXPECT_STREQ(other->emptyValueString(), L"side");
    EXPECT_STREQ(own->emptyValueString(), L"????");
    VdStValue* named = vdstSettingsValue(VdSt::kValueDistance, &side, L"Длина");
    ASSERT_NE(named, nullptr);
    EXPECT_STREQ(named->name(), L"Длина");
    // Type 13 has no settings value and gives null, so the result needs a check before use.
    EXPECT_EQ(vdstSettingsValue(static_cast<VdSt::ValueType>(13), db, nullptr), nullptr);
}
} // namespace
} // namespace vdStProductDictionaryTest
