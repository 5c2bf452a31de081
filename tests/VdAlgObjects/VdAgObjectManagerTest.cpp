// The object manager: the project trees under the product dictionary, lookups by number, the
// purge of dead entries, the objects of each kind in a hand-built drawing and their update, the
// switches of the alignment settings with their fallbacks, the current alignment and profile,
// and the layers for new objects.

#include "VdAgObjectManager.h"
#include "VdAgStyleManager.h"
#include "VdDbAlignment.h"
#include "VdDbStyleEntity.h"
#include "VdDbSettingsAlignment.h"
#include "VdDbTreeNode.h"
#include "vdagFunctions.h"
#include "vdstProductFunctions.h"
#include "vdutProject.h"

#include "AbortRecorder.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolUtilities.h"
#include "db/AcDbXrecord.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/acedRedraw.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxMembers.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vdAgObjectManagerTest
{
namespace
{
// A styled entity standing in for the objects other modules hang on an alignment: the sections
// container (children of kinds 3, 7 and 8) and sample lines (children of kinds 4 and 5).
class ObjectManagerTestLinked : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(ObjectManagerTestLinked);

    // Replaces the caller's array instead of adding to it: a kind missing from the map leaves it
    // empty and returns 0, a kind with children returns 1.
    int getChildObjects(long kind, AcDbObjectIdArray& ids) const override
    {
        assertReadEnabled();
        const auto found = children.find(kind);
        ids = found != children.end() ? found->second : AcDbObjectIdArray();
        return ids.isEmpty() ? 0 : 1;
    }

    // Child ids by kind number, filled in by the test before the object joins the drawing. An id
    // may stand under any kind, as the entity does not check what it refers to.
    std::map<long, AcDbObjectIdArray> children;
};

// A class derived from the alignment: not one of the manager's kinds.
class ObjectManagerTestAlignment : public VdDbAlignment
{
public:
    ACRX_DECLARE_MEMBERS(ObjectManagerTestAlignment);
};
} // namespace
} // namespace vdAgObjectManagerTest

using vdAgObjectManagerTest::ObjectManagerTestAlignment;
using vdAgObjectManagerTest::ObjectManagerTestLinked;
// The macros supply desc() and rxInit() for the two classes. They stand at global scope and take
// unqualified names, which is why the using-declarations above bring the classes out of their
// namespace.
ACRX_DXF_DEFINE_MEMBERS(ObjectManagerTestLinked, VdDbStyleEntity, 29, 6, 0, OBJECTMANAGERTESTLINKED, VdAlgObjectsTest)
ACRX_DXF_DEFINE_MEMBERS(ObjectManagerTestAlignment, VdDbAlignment, 29, 6, 0, OBJECTMANAGERTESTALIGNMENT,
                        VdAlgObjectsTest)

namespace vdAgObjectManagerTest
{
namespace
{
// {01234567-89AB-CDEF-0123-456789ABCDEF}
const GUID kProject = {0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
// A second project for the same drawing, used to show that trees are looked up by project and not
// shared.
const GUID kOtherProject = {0x76543210, 0xBA98, 0xFEDC, {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE}};

// SetUp opens no project and sends no load message. A test therefore starts without trees or
// alignment settings and asks for them itself, by vdutSetProjectData and then loadDrawing, in that
// order if it needs trees.
class ObjectManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        vdutSetProjectData(0, GUID{});
        ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
        // The test classes are registered after the module is loaded, since their parent classes
        // must already be known, and before the hierarchy is rebuilt, which links them to those
        // parents.
        ObjectManagerTestLinked::rxInit();
        ObjectManagerTestAlignment::rxInit();
        acrxBuildClassHierarchy();
        doc = acDocManager->createDocument();
        db = doc->database();
    }
    void TearDown() override
    {
        vdutSetProjectData(0, GUID{});
        acDocManager->closeAll();
        // The descriptors go after the documents, when no object of these classes is left, and
        // before the modules are unloaded, while the parent classes still exist.
        deleteAcRxClass(ObjectManagerTestAlignment::desc());
        deleteAcRxClass(ObjectManagerTestLinked::desc());
        vdhost::unloadAllModules();
    }
    // Creates the alignment settings, and the trees too if a project is open. The assertion
    // returns from this helper alone, so a failure marks the test but does not stop it.
    static void loadDrawing() { ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr)); }

    // Gives a null id for a dictionary that does not open as well as for a missing key, so calls
    // can be chained: a missing product dictionary leads to a null project entry.
    AcDbObjectId dictionaryEntry(const AcDbObjectId& dictId, const wchar_t* key) const
    {
        AcDbObjectId id;
        AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForRead);
        if (dict.openStatus() == Acad::eOk)
            dict->getAt(key, id);
        return id;
    }
    // The dictionary under which the projects keep theirs, found anew from the named objects
    // dictionary at each call; null when that cannot be opened.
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
    // Appends to model space and closes the entity, so the caller goes on with the id and must not
    // use the pointer. The block table can be closed as soon as the space record is open, but the
    // record has to stay open for the append.
    AcDbObjectId addEntity(AcDbEntity* entity) const
    {
        AcDbObjectId id;
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForWrite), Acad::eOk);
        table->close();
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        space->close();
        return id;
    }
    // The children are set before the entity is appended, while the test still holds the new
    // object and needs no write access to it.
    AcDbObjectId addLinked(std::map<long, AcDbObjectIdArray> children = {}) const
    {
        auto* linked = new ObjectManagerTestLinked;
        linked->children = std::move(children);
        return addEntity(linked);
    }
    // A numbered alignment in model space, which the reactor lists in the project's tree.
    AcDbObjectId addAlignment(long number, const AcDbObjectIdArray& profiles, const AcDbObjectIdArray& views,
                              const AcDbObjectId& sections, VdDbAlignment* alignment = nullptr) const
    {
        // A caller may pass an instance of a derived class; null means a plain alignment.
        if (alignment == nullptr)
            alignment = new VdDbAlignment;
        // Number, lists and container are all set before the append, because the reactor reads the
        // number at that moment to list the alignment.
        alignment->setNumber(number);
        for (int i = 0; i < profiles.length(); ++i)
            alignment->profileAppend(profiles[i]);
        for (int i = 0; i < views.length(); ++i)
            alignment->viewAppend(views[i]);
        alignment->setSectionsId(sections);
        return addEntity(alignment);
    }
    // The entity is closed when the helper returns, so the next manager call already meets it as
    // erased.
    void erase(const AcDbObjectId& id) const
    {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        ASSERT_EQ(entity->erase(), Acad::eOk);
    }
    static void list(const AcDbObjectId& treeId, const wchar_t* key, const AcDbObjectId& id)
    {
        AcDbObjectPointer<VdDbTreeNode> tree(treeId, AcDb::kForWrite);
        ASSERT_EQ(tree.openStatus(), Acad::eOk);
        // Writes the entry straight into the tree, past the reactor, which allows entries the
        // reactor would not make: null ids, objects that are no alignments, and entries in the
        // corridor tree.
        tree->setAtReference(CString(key), id);
    }
    // Returns the keys in the tree's own order, so a comparison checks the order as well as the
    // content.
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
    // Even after the load message there is no project to make trees for, so the call reports 0.
    EXPECT_EQ(manager.createDatabase(db), 0);
    EXPECT_TRUE(manager.root(VdAg::kObjectAlignment, db).isNull());
    EXPECT_TRUE(manager.root(VdAg::kObjectCorridor, db).isNull());
    EXPECT_TRUE(manager.alignmentId(1, db).isNull());
    EXPECT_TRUE(manager.corridorId(1, db).isNull());
    EXPECT_TRUE(vdagAlignmentObjectsRoot(db).isNull());
    EXPECT_EQ(manager.alignment(1, AcDb::kForRead, db), nullptr);
    AcDbObjectIdArray ids;
    // The array starts with one id so that a call which emptied it would be noticed; an empty
    // array could not show the difference.
    ids.append(addObject());
    const AcDbObjectIdArray before = ids;
    // The three kinds stand for the three ways of listing: the alignment tree itself, objects
    // reached through the alignments, and the corridor tree.
    for (VdAg::ObjectType kind : {VdAg::kObjectAlignment, VdAg::kObjectProfile, VdAg::kObjectCorridor})
    {
        EXPECT_EQ(manager.getObjectArray(kind, ids, db), 0) << kind;
        EXPECT_EQ(ids, before) << kind;
    }
    // The lookups and the load message must not have made a dictionary for the project on the
    // side.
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
    // Profiles and section sources have no tree of their own: they are reached through the
    // alignments, so these kinds lead to the alignment tree. Corridors have a separate one.
    for (const auto& [kind, key] : std::vector<std::pair<VdAg::ObjectType, const wchar_t*>>{
             {VdAg::kObjectAlignment, L"Alignment_Root"},
             {VdAg::kObjectProfile, L"Alignment_Root"},
             {VdAg::kObjectSectionSource, L"Alignment_Root"},
             {VdAg::kObjectCorridor, L"Corridor_Root"}})
    {
        const AcDbObjectId tree = dictionaryEntry(projectId, key);
        EXPECT_EQ(manager.root(kind, db), tree) << kind;
        EXPECT_EQ(manager.root(kind, kProject, db), tree) << kind;
        // Asking for a project that has no trees gives null and makes nothing.
        EXPECT_TRUE(manager.root(kind, kOtherProject, db).isNull()) << kind;
        AcDbObjectPointer<VdDbTreeNode> node(tree, AcDb::kForRead);
        ASSERT_EQ(node.openStatus(), Acad::eOk) << key;
        EXPECT_STREQ(node->caption(), key);
        EXPECT_EQ(node->data(), 0);
    }
    EXPECT_EQ(vdagAlignmentObjectsRoot(db), dictionaryEntry(projectId, L"Alignment_Root"));

    const AcDbObjectId alignments = manager.root(VdAg::kObjectAlignment, db);
    const AcDbObjectId twelve = addObject();
    // The entry marks the tree. If the second createDatabase put a new tree in its place, number
    // 12 would be gone.
    list(alignments, L"12", twelve);
    // Finding the trees already there counts as success and returns 1, so the call can be
    // repeated.
    EXPECT_EQ(manager.createDatabase(db), 1);
    EXPECT_EQ(manager.root(VdAg::kObjectAlignment, db), alignments);
    EXPECT_EQ(manager.alignmentId(12, db), twelve);
    EXPECT_TRUE(manager.alignmentId(1, db).isNull());
    // The trees are separate number ranges: 12 in the alignment tree says nothing about corridor
    // 12.
    EXPECT_TRUE(manager.corridorId(12, db).isNull());

    // A second project of the same drawing gets trees of its own.
    vdutSetProjectData(1, kOtherProject);
    // Lookups without a project argument follow the open project, so alignment 12 disappears from
    // view although its entry is still stored under the first project.
    EXPECT_TRUE(manager.alignmentId(12, db).isNull());
    EXPECT_EQ(manager.createDatabase(db), 1);
    EXPECT_NE(manager.root(VdAg::kObjectAlignment, db), alignments);
    // The first project's tree is still reachable by naming the project, whichever one is open.
    EXPECT_EQ(manager.root(VdAg::kObjectAlignment, kProject, db), alignments);
}

TEST_F(ObjectManagerTest, FixDatabasePurgesDeadEntriesOfBothTrees)
{
    vdutSetProjectData(1, kProject);
    loadDrawing();
    for (VdAg::ObjectType kind : {VdAg::kObjectAlignment, VdAg::kObjectCorridor})
    {
        const AcDbObjectId tree = manager.root(kind, db);
        // Keys 1 and 4 hold live objects, 2 an erased one and 3 a null id. The two dead entries
        // are neighbours on purpose: a loop that removed 2 and then stepped on would pass over 3,
        // which had moved into its place.
        const AcDbObjectId erased = addObject();
        list(tree, L"1", addObject());
        list(tree, L"2", erased);
        list(tree, L"3", AcDbObjectId::kNull);
        list(tree, L"4", addObject());
        // Erased after it was listed, as happens in a drawing. The record closes at the end of the
        // loop body, before fixDatabase looks at it.
        AcDbObjectPointer<AcDbXrecord> record(erased, AcDb::kForWrite);
        ASSERT_EQ(record.openStatus(), Acad::eOk);
        ASSERT_EQ(record->erase(), Acad::eOk);
    }
    manager.fixDatabase(db);
    // The surviving entries keep their keys; 4 is not moved up to 2, since the key is the object's
    // number.
    EXPECT_EQ(keysOf(manager.root(VdAg::kObjectAlignment, db)), (std::vector<std::wstring>{L"1", L"4"}));
    EXPECT_EQ(keysOf(manager.root(VdAg::kObjectCorridor, db)), (std::vector<std::wstring>{L"1", L"4"}));
}

TEST_F(ObjectManagerTest, SwitchesFallBackWithoutSettingsAndRoundTripWithThem)
{
    // No drawing load: the drawing has no alignment settings.
    EXPECT_EQ(manager.objectShowTooltip(VdAg::kObjectProfile, db), 1);
    // Without settings a getter answers with a fixed fallback and reports no error: tooltips,
    // error checks and full lengths on, use of the current alignment and profile off, layer "0"
    // and a minus sign.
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
        // Setters have no fallback, as there is nowhere to store the value. Three setter calls
        // give three fatal messages, which the recorder collects so that the test can go on.
        AbortRecorder aborts;
        manager.setUseCurrentAlignment(1, db);
        manager.setUseCurrentProfile(1, db);
        manager.setCurrentAlignment(addObject(), db);
        ASSERT_EQ(aborts.messages().size(), 3u);
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this is a prefix test; the rest of the message is left open.
        for (const std::wstring& message : aborts.messages())
            EXPECT_EQ(message.rfind(L"!VdAgObjectManager@", 0), 0u) << message;
    }

    // The load message makes the settings object, and the same three setters that were fatal above
    // now store their values.
    loadDrawing();
    const AcDbObjectId current = addObject();
    manager.setUseCurrentAlignment(1, db);
    manager.setUseCurrentProfile(1, db);
    manager.setCurrentAlignment(current, db);
    {
        // Reading the settings object directly checks the setters without relying on the manager's
        // getters. The block closes it again before the manager reads it below.
        AcDbObjectPointer<VdDbSettingsAlignment> settings(VdAgStyleManager().settings(db), AcDb::kForWrite);
        ASSERT_EQ(settings.openStatus(), Acad::eOk);
        EXPECT_EQ(settings->useCurrentAlignment(), 1);
        EXPECT_EQ(settings->useCurrentProfile(), 1);
        EXPECT_EQ(settings->currentAlignment(), current);
        // The values differ from the fallbacks, such as 0 where the fallback is 1, so a getter
        // that missed the settings would be caught.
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
    // A name that cannot be used leads to layer "0", not to an error, so a new object still gets a
    // valid layer.
    const AcDbObjectId layerZero = acdbSymUtil()->layerZeroId(db);
    struct Case
    {
        const wchar_t* pattern;
        const wchar_t* star;
        const wchar_t* hash;
        const wchar_t* layer; // null: layer "0"
    };
    // The star is replaced first and the hash second, at each place they occur. For "*-#" with
    // "T#" and "2" the first step gives "T#-#" and the second "T2-2". The finished name is what
    // gets checked, so a bad character counts whether it came from the pattern or from a
    // replacement.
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
        // Closed before the second call, so that call does not find the record still open here.
        layer.close();
        // Asking again must find the layer already made and not add another. The kind is changed
        // on purpose: it has no part in the name, so sections get the same layer as profiles.
        EXPECT_EQ(manager.objectLayerId(VdAg::kObjectSection, c.pattern, c.star, c.hash, db), id) << c.layer;
    }
    // One character more than the 255 a symbol name may have. The test also looks into the layer
    // table, to show that no such layer was left behind before falling back to "0".
    const CString tooLong(L'x', 256);
    EXPECT_EQ(manager.objectLayerId(VdAg::kObjectProfile, tooLong, L"", L"", db), layerZero);
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(table->has(tooLong));
    table->close();
}

// Keeps the order given. The comparisons with it are by position, so they also test the order in
// which the manager lists objects.
AcDbObjectIdArray idsOf(std::initializer_list<AcDbObjectId> ids)
{
    AcDbObjectIdArray array;
    for (const AcDbObjectId& id : ids)
        array.append(id);
    return array;
}

// Records every modified notification of a database.
class ObjectManagerTestModified : public AcDbDatabaseReactor
{
public:
    // Repeated ids are kept, so an object notified twice would make the comparison fail.
    void objectModified(const AcDbDatabase*, const AcDbObject* object) override { ids.append(object->objectId()); }
    AcDbObjectIdArray ids;
};

// Three alignments of a project: the first and second with sections containers whose sample
// lines hold cross sections and section views, the third without a container; a fourth tree
// entry that is no alignment.
class ObjectArrayTest : public ObjectManagerTest
{
protected:
    // Built from the bottom up, since a parent needs the ids of its children: leaves, then sample
    // lines, then sections containers, then alignments. The project is open and loaded first, so
    // the reactor can list the alignments as they are added.
    void SetUp() override
    {
        ObjectManagerTest::SetUp();
        vdutSetProjectData(1, kProject);
        loadDrawing();
        // All leaves are of the same class. What kind an object counts as is decided by the list
        // it hangs in, not by the object.
        for (AcDbObjectId* id : {&p1a, &p1b, &p2, &v1, &v3, &x1a, &x1b, &w1, &x2a, &x2b, &g1, &r1, &r2})
            *id = addLinked();
        // The first sample line has two cross sections under 4 and a section view under 5; the
        // second has cross sections alone, so section views come from one alignment.
        l1 = addLinked({{4, idsOf({x1a, x1b})}, {5, idsOf({w1})}});
        l2 = addLinked({{4, idsOf({x2a, x2b})}});
        const AcDbObjectId s1 = addLinked({{3, idsOf({l1})}, {7, idsOf({g1})}, {8, idsOf({r1})}});
        const AcDbObjectId s2 = addLinked({{3, idsOf({l2})}, {8, idsOf({r2})}});
        a1 = addAlignment(1, idsOf({p1a, p1b}), idsOf({v1}), s1);
        a2 = addAlignment(2, idsOf({p2}), AcDbObjectIdArray(), s2);
        a3 = addAlignment(3, AcDbObjectIdArray(), idsOf({v3}), AcDbObjectId::kNull);
        other = addObject();
        // Entered by hand under number 9, as the reactor lists alignments and this is a plain
        // record.
        list(manager.root(VdAg::kObjectAlignment, db), L"9", other);
    }

    AcDbObjectId a1, a2, a3, other;
    // The digit is the number of the alignment an object belongs to: p1a and p1b hang on a1, x2b
    // on a2 by way of l2, and v3 on a3.
    AcDbObjectId p1a, p1b, p2, v1, v3, l1, l2, x1a, x1b, w1, x2a, x2b, g1, r1, r2;
};

TEST_F(ObjectArrayTest, EachKindListsItsObjectsAlignmentByAlignment)
{
    struct Case
    {
        VdAg::ObjectType kind;
        AcDbObjectIdArray expected;
    };
    // The order follows the tree. For cross sections the walk goes from a1 through its container
    // to l1 and takes x1a and x1b, then from a2 to l2 for x2a and x2b; a3 adds nothing.
    const Case cases[] = {
        {VdAg::kObjectAlignment, idsOf({a1, a2, a3, other})}, // the tree's entries as they are
        {VdAg::kObjectProfile, idsOf({p1a, p1b, p2})},
        {VdAg::kObjectProfileView, idsOf({v1, v3})},
        {VdAg::kObjectSampleLine, idsOf({l1, l2})},
        {VdAg::kObjectSection, idsOf({x1a, x1b, x2a, x2b})},
        {VdAg::kObjectSectionView, idsOf({w1})},
        {VdAg::kObjectSampleGroup, idsOf({g1})},
        // The third alignment has no sections container and so no sources.
        {VdAg::kObjectSectionSource, idsOf({r1, r2})},
        {VdAg::kObjectSectionViewGroup, AcDbObjectIdArray()},
        {VdAg::kObjectCorridor, AcDbObjectIdArray()}, // an empty corridor tree
    };
    AbortRecorder aborts;
    for (const Case& c : cases)
    {
        AcDbObjectIdArray ids;
        // The result tells whether the array holds anything at the end: 1 if so, otherwise 0.
        EXPECT_EQ(manager.getObjectArray(c.kind, ids, db), c.expected.isEmpty() ? 0 : 1) << c.kind;
        EXPECT_EQ(ids, c.expected) << c.kind;
    }
    // Neither the alignment without a container nor the entry that is no alignment counts as fatal
    // while the kinds are walked.
    EXPECT_TRUE(aborts.messages().empty());

    // The alignment and corridor kinds replace what the caller holds, the others append to it.
    AcDbObjectIdArray held = idsOf({p2});
    EXPECT_EQ(manager.getObjectArray(VdAg::kObjectAlignment, held, db), 1);
    EXPECT_EQ(held, idsOf({a1, a2, a3, other}));
    held = idsOf({p2});
    EXPECT_EQ(manager.getObjectArray(VdAg::kObjectSectionView, held, db), 1);
    EXPECT_EQ(held, idsOf({p2, w1}));
    held = idsOf({p2});
    // Nothing is added here, yet the result is 1, because it speaks of the whole array and p2 was
    // already in it. A caller who wants to know what a call found has to start with an empty
    // array.
    EXPECT_EQ(manager.getObjectArray(VdAg::kObjectSectionViewGroup, held, db), 1); // not empty
    EXPECT_EQ(held, idsOf({p2}));
}

TEST_F(ObjectArrayTest, AlignmentsOpenByNumberAndOnlyTheExactClassIsAnAlignment)
{
    // The alignment comes back open in the mode asked for, and the caller must close it.
    VdDbAlignment* opened = manager.alignment(2, AcDb::kForWrite, db);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->objectId(), a2);
    EXPECT_EQ(opened->number(), 2);
    opened->close();
    EXPECT_EQ(manager.alignment(4, AcDb::kForRead, db), nullptr);
    EXPECT_EQ(manager.alignment(9, AcDb::kForRead, db), nullptr); // listed, but no alignment

    // Listed under 5 like a plain alignment, but its class is derived. The expected -1 shows that
    // the type is matched by exact class and not by descent.
    const AcDbObjectId derived =
        addAlignment(5, AcDbObjectIdArray(), AcDbObjectIdArray(), AcDbObjectId::kNull, new ObjectManagerTestAlignment);
    for (const auto& [id, kind] : std::vector<std::pair<AcDbObjectId, int>>{
             {a1, 0}, {derived, -1}, {l1, -1}, {other, -1}, {AcDbObjectId::kNull, -1}})
        EXPECT_EQ(int(manager.objectType(id)), kind);
    erase(a3);
    // An erased object has no kind, although its id is still known.
    EXPECT_EQ(int(manager.objectType(a3)), -1);
}

TEST_F(ObjectArrayTest, ObjectsThatMustOpenAndDoNotAreFatal)
{
    // A sample line that went away, and a sections container that went away.
    erase(l2);
    {
        AbortRecorder aborts;
        AcDbObjectIdArray ids;
        // The container of the second alignment still holds the id of the erased l2. To reach the
        // cross sections the manager has to open each sample line, and the one that is gone gives
        // one fatal message.
        manager.getObjectArray(VdAg::kObjectSection, ids, db);
        ASSERT_EQ(aborts.messages().size(), 1u);
        EXPECT_EQ(aborts.messages()[0].rfind(L"!VdAgObjectManager@", 0), 0u) << aborts.messages()[0];
    }
    const AcDbObjectId s4 = addLinked({{8, idsOf({r2})}});
    addAlignment(4, AcDbObjectIdArray(), AcDbObjectIdArray(), s4);
    // Erased after alignment 4 was given its id, so the alignment refers to a container that no
    // longer opens.
    erase(s4);
    AbortRecorder aborts;
    AcDbObjectIdArray ids;
    manager.getObjectArray(VdAg::kObjectSectionSource, ids, db);
    // The erased l2 adds no message here, since section sources are taken from the containers
    // without opening the sample lines.
    ASSERT_EQ(aborts.messages().size(), 1u);
    EXPECT_EQ(aborts.messages()[0].rfind(L"!VdAgObjectManager@", 0), 0u) << aborts.messages()[0];
    // The sample lines of such an alignment are simply none.
    aborts.clear();
    // The same missing container is fatal for one kind and passed over for another, so a change to
    // the shared walk has to keep both.
    manager.getObjectArray(VdAg::kObjectSampleLine, ids, db);
    EXPECT_TRUE(aborts.messages().empty());
}

TEST_F(ObjectArrayTest, UpdatingAKindRegeneratesAndModifiesEachObjectThenTheDisplay)
{
    ObjectManagerTestModified modified;
    // The reactor lives on the stack and has to be removed again before the test ends, or the
    // database would keep a pointer to a dead object.
    db->addReactor(&modified);
    // Adding the fixture's entities may have left requests behind; the counts below start from
    // nothing.
    vdhost::clearRedrawRequests();
    manager.updateObjects(VdAg::kObjectProfile, db);
    EXPECT_EQ(vdhost::updatedEntities(), (std::vector<AcDbObjectId>{p1a, p1b, p2}));
    EXPECT_EQ(modified.ids, idsOf({p1a, p1b, p2}));
    // The display is updated once after the whole kind, not once per object.
    EXPECT_EQ(vdhost::displayUpdateCount(), 1);

    // An entry that is no entity is neither regenerated nor modified; the display is updated
    // even when nothing was listed.
    vdhost::clearRedrawRequests();
    modified.ids.setLogicalLength(0);
    manager.updateObjects(VdAg::kObjectAlignment, db);
    EXPECT_EQ(vdhost::updatedEntities(), (std::vector<AcDbObjectId>{a1, a2, a3}));
    EXPECT_EQ(modified.ids, idsOf({a1, a2, a3}));
    manager.updateObjects(VdAg::kObjectCorridor, db);
    // Two since the last clearing: one for the alignments and one for the corridors, of which
    // there are none.
    EXPECT_EQ(vdhost::displayUpdateCount(), 2);
    db->removeReactor(&modified);

    // An entry without an id has no ADS name.
    list(manager.root(VdAg::kObjectAlignment, db), L"10", AcDbObjectId::kNull);
    AbortRecorder aborts;
    // A record without entity data, like number 9, is passed over, but a null id is fatal, and
    // reported once.
    manager.updateObjects(VdAg::kObjectAlignment, db);
    ASSERT_EQ(aborts.messages().size(), 1u);
    EXPECT_EQ(aborts.messages()[0].rfind(L"!VdAgObjectManager@", 0), 0u) << aborts.messages()[0];
    // The request lists are kept by the host and not by the fixture, so they are emptied for the
    // next test.
    vdhost::clearRedrawRequests();
}

TEST_F(ObjectArrayTest, TheCurrentProfileIsKeptByTheCurrentAlignment)
{
    // With no current alignment the number is -1 and the profile null.
    EXPECT_EQ(manager.currentAlignmentNumber(db), -1);
    EXPECT_TRUE(manager.currentProfile(db).isNull());
    manager.setCurrentProfile(p1a, db); // no current alignment: nothing happens

    manager.setCurrentAlignment(a2, db);
    EXPECT_EQ(manager.currentAlignmentNumber(db), 2);
    // The current profile is stored on the alignment, and nothing has been set on a2 yet.
    EXPECT_TRUE(manager.currentProfile(db).isNull());
    manager.setCurrentProfile(p2, db);
    EXPECT_EQ(manager.currentProfile(db), p2);
    {
        // Read from a2 itself, to show that the setter wrote to the alignment and not to the
        // drawing's settings.
        AcDbObjectPointer<VdDbAlignment> alignment(a2, AcDb::kForRead);
        ASSERT_EQ(alignment.openStatus(), Acad::eOk);
        EXPECT_EQ(alignment->currentProfile(), p2);
    }
    manager.setCurrentAlignment(a1, db);
    // Changing the current alignment changes the current profile with it: p2 stays with a2, while
    // a1 has none chosen.
    EXPECT_TRUE(manager.currentProfile(db).isNull());
    // The setter accepts an id of another class; the getters then fail to open it as an alignment
    // and answer as if none were current.
    manager.setCurrentAlignment(other, db); // no alignment
    EXPECT_EQ(manager.currentAlignmentNumber(db), -1);
    EXPECT_TRUE(manager.currentProfile(db).isNull());
}
} // namespace
} // namespace vdAgObjectManagerTest
