// The object manager: the project trees under the product dictionary, lookups by number, the
// purge of dead entries, the switches of the alignment settings with their fallbacks, and the
// layers for new objects.

#include "VdAgObjectManager.h"
#include "VdAgStyleManager.h"
#include "VdDbSettingsAlignment.h"
#include "VdDbTreeNode.h"
#include "vdagFunctions.h"
#include "vdstProductFunctions.h"
#include "vdutProject.h"

#include "AbortRecorder.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolUtilities.h"
#include "db/AcDbXrecord.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vdAgObjectManagerTest
{
namespace
{
// {01234567-89AB-CDEF-0123-456789ABCDEF}
const GUID kProject = {0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
const GUID kOtherProject = {0x76543210, 0xBA98, 0xFEDC, {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE}};

class ObjectManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        vdutSetProjectData(0, GUID{});
        ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
        doc = acDocManager->createDocument();
        db = doc->database();
    }
    void TearDown() override
    {
        vdutSetProjectData(0, GUID{});
        acDocManager->closeAll();
        vdhost::unloadAllModules();
    }
    static void loadDrawing() { ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr)); }

    AcDbObjectId dictionaryEntry(const AcDbObjectId& dictId, const wchar_t* key) const
    {
        AcDbObjectId id;
        AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForRead);
        if (dict.openStatus() == Acad::eOk)
            dict->getAt(key, id);
        return id;
    }
    AcDbObjectId product() const
    {
        AcDbDictionary* named = nullptr;
        AcDbObjectId id;
        if (db->getNamedObjectsDictionary(named, AcDb::kForRead) != Acad::eOk)
            return id;
        named->getAt(L"Vardino", id);
        named->close();
        return id;
    }
    // A plain object of the drawing, standing for a numbered object.
    AcDbObjectId addObject() const
    {
        auto* record = new AcDbXrecord;
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, record), Acad::eOk);
        record->close();
        return id;
    }
    static void list(const AcDbObjectId& treeId, const wchar_t* key, const AcDbObjectId& id)
    {
        AcDbObjectPointer<VdDbTreeNode> tree(treeId, AcDb::kForWrite);
        ASSERT_EQ(tree.openStatus(), Acad::eOk);
        tree->setAtReference(CString(key), id);
    }
    static std::vector<std::wstring> keysOf(const AcDbObjectId& treeId)
    {
        std::vector<std::wstring> keys;
        AcDbObjectPointer<VdDbTreeNode> tree(treeId, AcDb::kForRead);
        EXPECT_EQ(tree.openStatus(), Acad::eOk);
        if (tree.openStatus() == Acad::eOk)
            for (int i = 0; i < tree->count(); ++i)
            {
                CString key;
                AcDbObjectId id;
                tree->at(i, key, id);
                keys.emplace_back(static_cast<const wchar_t*>(key));
            }
        return keys;
    }

    VdAgObjectManager manager;
    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;
};

TEST_F(ObjectManagerTest, WithoutAnOpenProjectNothingIsFoundOrMade)
{
    loadDrawing();
    EXPECT_EQ(manager.createDatabase(db), 0);
    EXPECT_TRUE(manager.root(VdAg::kObjectAlignment, db).isNull());
    EXPECT_TRUE(manager.root(VdAg::kObjectCorridor, db).isNull());
    EXPECT_TRUE(manager.alignmentId(1, db).isNull());
    EXPECT_TRUE(manager.corridorId(1, db).isNull());
    EXPECT_TRUE(vdagAlignmentObjectsRoot(db).isNull());
    EXPECT_TRUE(dictionaryEntry(product(), L"{01234567-89AB-CDEF-0123-456789ABCDEF}").isNull());
    manager.fixDatabase(db); // nothing to purge, nothing to fail
}

TEST_F(ObjectManagerTest, AnOpenProjectGetsItsTreesOnLoadAndKeepsThem)
{
    vdutSetProjectData(1, kProject);
    loadDrawing();
    const AcDbObjectId projectId = dictionaryEntry(product(), L"{01234567-89AB-CDEF-0123-456789ABCDEF}");
    ASSERT_FALSE(projectId.isNull());
    EXPECT_EQ(manager.projectRoot(kProject, db), projectId);
    for (const auto& [kind, key] : std::vector<std::pair<VdAg::ObjectType, const wchar_t*>>{
             {VdAg::kObjectAlignment, L"Alignment_Root"},
             {VdAg::kObjectProfile, L"Alignment_Root"},
             {VdAg::kObjectSectionSource, L"Alignment_Root"},
             {VdAg::kObjectCorridor, L"Corridor_Root"}})
    {
        const AcDbObjectId tree = dictionaryEntry(projectId, key);
        EXPECT_EQ(manager.root(kind, db), tree) << kind;
        EXPECT_EQ(manager.root(kind, kProject, db), tree) << kind;
        EXPECT_TRUE(manager.root(kind, kOtherProject, db).isNull()) << kind;
        AcDbObjectPointer<VdDbTreeNode> node(tree, AcDb::kForRead);
        ASSERT_EQ(node.openStatus(), Acad::eOk) << key;
        EXPECT_STREQ(node->caption(), key);
        EXPECT_EQ(node->data(), 0);
    }
    EXPECT_EQ(vdagAlignmentObjectsRoot(db), dictionaryEntry(projectId, L"Alignment_Root"));

    const AcDbObjectId alignments = manager.root(VdAg::kObjectAlignment, db);
    const AcDbObjectId twelve = addObject();
    list(alignments, L"12", twelve);
    EXPECT_EQ(manager.createDatabase(db), 1);
    EXPECT_EQ(manager.root(VdAg::kObjectAlignment, db), alignments);
    EXPECT_EQ(manager.alignmentId(12, db), twelve);
    EXPECT_TRUE(manager.alignmentId(1, db).isNull());
    EXPECT_TRUE(manager.corridorId(12, db).isNull());

    // A second project of the same drawing gets trees of its own.
    vdutSetProjectData(1, kOtherProject);
    EXPECT_TRUE(manager.alignmentId(12, db).isNull());
    EXPECT_EQ(manager.createDatabase(db), 1);
    EXPECT_NE(manager.root(VdAg::kObjectAlignment, db), alignments);
    EXPECT_EQ(manager.root(VdAg::kObjectAlignment, kProject, db), alignments);
}

TEST_F(ObjectManagerTest, FixDatabasePurgesDeadEntriesOfBothTrees)
{
    vdutSetProjectData(1, kProject);
    loadDrawing();
    for (VdAg::ObjectType kind : {VdAg::kObjectAlignment, VdAg::kObjectCorridor})
    {
        const AcDbObjectId tree = manager.root(kind, db);
        const AcDbObjectId erased = addObject();
        list(tree, L"1", addObject());
        list(tree, L"2", erased);
        list(tree, L"3", AcDbObjectId::kNull);
        list(tree, L"4", addObject());
        AcDbObjectPointer<AcDbXrecord> record(erased, AcDb::kForWrite);
        ASSERT_EQ(record.openStatus(), Acad::eOk);
        ASSERT_EQ(record->erase(), Acad::eOk);
    }
    manager.fixDatabase(db);
    EXPECT_EQ(keysOf(manager.root(VdAg::kObjectAlignment, db)), (std::vector<std::wstring>{L"1", L"4"}));
    EXPECT_EQ(keysOf(manager.root(VdAg::kObjectCorridor, db)), (std::vector<std::wstring>{L"1", L"4"}));
}

TEST_F(ObjectManagerTest, SwitchesFallBackWithoutSettingsAndRoundTripWithThem)
{
    // No drawing load: the drawing has no alignment settings.
    EXPECT_EQ(manager.objectShowTooltip(VdAg::kObjectProfile, db), 1);
    EXPECT_EQ(manager.objectNewObjectTooltip(VdAg::kObjectProfile, db), 1);
    EXPECT_STREQ(manager.objectLayer(VdAg::kObjectProfile, db), L"0");
    EXPECT_EQ(manager.useCurrentAlignment(db), 0);
    EXPECT_EQ(manager.useCurrentProfile(db), 0);
    EXPECT_EQ(manager.checkErrorAlignment(db), 1);
    EXPECT_EQ(manager.useFullLength(db), 1);
    EXPECT_EQ(manager.useFullLengthExcludeLast(db), 1);
    EXPECT_TRUE(manager.currentAlignment(db).isNull());
    EXPECT_STREQ(manager.negativeSymbol(db), L"-");
    {
        AbortRecorder aborts;
        manager.setUseCurrentAlignment(1, db);
        manager.setUseCurrentProfile(1, db);
        manager.setCurrentAlignment(addObject(), db);
        ASSERT_EQ(aborts.messages().size(), 3u);
        for (const std::wstring& message : aborts.messages())
            EXPECT_EQ(message.rfind(L"!VdAgObjectManager@", 0), 0u) << message;
    }

    loadDrawing();
    const AcDbObjectId current = addObject();
    manager.setUseCurrentAlignment(1, db);
    manager.setUseCurrentProfile(1, db);
    manager.setCurrentAlignment(current, db);
    {
        AcDbObjectPointer<VdDbSettingsAlignment> settings(VdAgStyleManager().settings(db), AcDb::kForWrite);
        ASSERT_EQ(settings.openStatus(), Acad::eOk);
        EXPECT_EQ(settings->useCurrentAlignment(), 1);
        EXPECT_EQ(settings->useCurrentProfile(), 1);
        EXPECT_EQ(settings->currentAlignment(), current);
        settings->setShowTooltip(VdAg::kObjectSection, 0);
        settings->setNewObjectTooltip(VdAg::kObjectSection, 0);
        settings->setLayerName(VdAg::kObjectSection, L"Сечения");
        settings->setCheckErrorAlignment(0);
        settings->setUseFullLength(0);
        settings->setUseFullLengthExcludeLast(0);
        settings->setNegativeSymbol(L"ПК-");
    }
    EXPECT_EQ(manager.objectShowTooltip(VdAg::kObjectSection, db), 0);
    EXPECT_EQ(manager.objectNewObjectTooltip(VdAg::kObjectSection, db), 0);
    EXPECT_STREQ(manager.objectLayer(VdAg::kObjectSection, db), L"Сечения");
    EXPECT_EQ(manager.useCurrentAlignment(db), 1);
    EXPECT_EQ(manager.useCurrentProfile(db), 1);
    EXPECT_EQ(manager.checkErrorAlignment(db), 0);
    EXPECT_EQ(manager.useFullLength(db), 0);
    EXPECT_EQ(manager.useFullLengthExcludeLast(db), 0);
    EXPECT_EQ(manager.currentAlignment(db), current);
    EXPECT_STREQ(manager.negativeSymbol(db), L"ПК-");
}

TEST_F(ObjectManagerTest, LayersForNewObjectsAreNamedFromThePatternAndMadeOnce)
{
    const AcDbObjectId layerZero = acdbSymUtil()->layerZeroId(db);
    struct Case
    {
        const wchar_t* pattern;
        const wchar_t* star;
        const wchar_t* hash;
        const wchar_t* layer; // null: layer "0"
    };
    const Case cases[] = {
        {L"Профиль-*", L"Трасса 1", L"", L"Профиль-Трасса 1"},
        {L"*_*", L"A", L"", L"A_A"},
        {L"*-#", L"T#", L"2", L"T2-2"}, // the hash of the star text is replaced too
        {L"Plain", L"x", L"y", L"Plain"},
        {L"0", L"", L"", L"0"},
        {L"*", L"a<b", L"", nullptr},
        {L"*", L"a/b", L"", nullptr},
        {L"#", L"", L"a:b", nullptr},
        {L"*", L"a|b", L"", nullptr},
        {L"*", L"a,b=c", L"", nullptr},
        {L"*", L"", L"", nullptr},   // an empty name
        {L"x*", L"?", L"", nullptr}, // a question mark
    };
    for (const Case& c : cases)
    {
        const AcDbObjectId id = manager.objectLayerId(VdAg::kObjectProfile, c.pattern, c.star, c.hash, db);
        if (c.layer == nullptr)
        {
            EXPECT_EQ(id, layerZero) << c.pattern << " " << c.star << " " << c.hash;
            continue;
        }
        AcDbObjectPointer<AcDbLayerTableRecord> layer(id, AcDb::kForRead);
        ASSERT_EQ(layer.openStatus(), Acad::eOk) << c.layer;
        const ACHAR* name = nullptr;
        layer->getName(name);
        EXPECT_STREQ(name, c.layer);
        layer.close();
        EXPECT_EQ(manager.objectLayerId(VdAg::kObjectSection, c.pattern, c.star, c.hash, db), id) << c.layer;
    }
    const CString tooLong(L'x', 256);
    EXPECT_EQ(manager.objectLayerId(VdAg::kObjectProfile, tooLong, L"", L"", db), layerZero);
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(table->has(tooLong));
    table->close();
}
} // namespace
} // namespace vdAgObjectManagerTest
