// Deep clone and wblock clone with the id map: what is copied, where the copies go, and how
// their references are translated; insert and wblock of drawings.

#include "db/AcCmColor.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbEntity.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbRegAppTable.h"
#include "db/AcDbRegAppTableRecord.h"
#include "db/AcDbXrecord.h"
#include "db/resbuf.h"
#include "db/DbUndo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dbCloneTest
{
namespace
{
// An object that owns a list of others (hard ownership) and points to two (hard, soft).
class CloneTestNode : public AcDbObject
{
public:
    // Declares the run-time class that ACRX_DXF_DEFINE_MEMBERS defines after the class body and
    // that rxInit registers in SetUp. The cast and the typed AcDbObjectPointer used by the tests
    // depend on it.
    ACRX_DECLARE_MEMBERS(CloneTestNode);
    CloneTestNode() = default;
    explicit CloneTestNode(int v) : value(v) {}
    int value = 0;
    // In memory these are plain ids. It is the filer call used in dwgOutFields that marks them as
    // hard ownership, and so makes a clone copy the objects behind them.
    std::vector<AcDbObjectId> owned;
    AcDbObjectId hard;
    AcDbObjectId soft;

    // Writes the base fields, a version, value, a count with that many owned ids, then the hard
    // and the soft pointer. Cloning learns of the references through these typed id calls, so
    // writing an id with another kind of call would change what gets copied. dwgInFields has to
    // read the same items in the same order.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
    {
        const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
        if (es != Acad::eOk)
            return es;
        filer->writeUInt32(1);
        filer->writeInt32(value);
        // The count goes ahead of the ids because the reader has no other way to tell where the
        // list ends and the hard pointer begins.
        filer->writeUInt32(static_cast<Adesk::UInt32>(owned.size()));
        for (const AcDbObjectId& id : owned)
            filer->writeHardOwnershipId(id);
        filer->writeHardPointerId(hard);
        filer->writeSoftPointerId(soft);
        return filer->filerStatus();
    }
    // Reads back exactly what dwgOutFields wrote. The version is read to move past it; there is a
    // single layout, so nothing branches on it.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
    {
        const Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
        if (es != Acad::eOk)
            return es;
        Adesk::UInt32 version = 0;
        Adesk::UInt32 count = 0;
        filer->readUInt32(&version);
        filer->readInt32(&value);
        filer->readUInt32(&count);
        // The object being read into may already hold ids, and the loop below only appends, so
        // without this the old entries would stay in front of the new ones.
        owned.clear();
        // The filer status is tested on each pass, so a count that is larger than the data stops
        // at the first failed read instead of running to the end of the count.
        for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
        {
            AcDbHardOwnershipId id;
            filer->readHardOwnershipId(&id);
            owned.push_back(id);
        }
        // The filer reads into ids typed by reference kind; the plain fields take over their
        // values afterwards.
        AcDbHardPointerId h;
        AcDbSoftPointerId s;
        filer->readHardPointerId(&h);
        filer->readSoftPointerId(&s);
        hard = h;
        soft = s;
        return filer->filerStatus();
    }
};
ACRX_DXF_DEFINE_MEMBERS(CloneTestNode, AcDbObject, 29, 6, 0, CLONETESTNODE, VdHostTests)

// A node that is never copied (a view-like object): both clones answer null and eOk.
class CloneTestView : public CloneTestNode
{
public:
    ACRX_DECLARE_MEMBERS(CloneTestView);

protected:
    // Null together with eOk means "nothing to copy", which is different from an error that would
    // stop the whole operation. The mapping parameter is left unnamed because no pair is recorded,
    // and ObjectsThatAnswerNoCopyAreLeftOut counts on that when it expects zero pairs.
    Acad::ErrorStatus subDeepClone(AcDbObject*, AcDbObject*& clone, AcDbIdMapping&,
                                   Adesk::Boolean) const override
    {
        clone = nullptr;
        return Acad::eOk;
    }
    Acad::ErrorStatus subWblockClone(AcRxObject*, AcDbObject*& clone, AcDbIdMapping&,
                                     Adesk::Boolean) const override
    {
        clone = nullptr;
        return Acad::eOk;
    }
};
ACRX_DXF_DEFINE_MEMBERS(CloneTestView, CloneTestNode, 29, 6, 0, CLONETESTVIEW, VdHostTests)

// An entity with a number and a hard pointer to a partner entity.
class CloneTestDot : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(CloneTestDot);
    CloneTestDot() = default;
    explicit CloneTestDot(int n) : number(n) {}
    int number = 0;
    AcDbObjectId partner;

    // The entity's own data, its layer among it, is filed by AcDbEntity first. The partner goes
    // out as a hard pointer, which is why a wblock brings it along while a deep clone of this
    // entity alone leaves it pointing at the original.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
    {
        const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
        if (es != Acad::eOk)
            return es;
        filer->writeUInt32(1);
        filer->writeInt32(number);
        filer->writeHardPointerId(partner);
        return filer->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
    {
        const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
        if (es != Acad::eOk)
            return es;
        Adesk::UInt32 version = 0;
        filer->readUInt32(&version);
        filer->readInt32(&number);
        // Read in the same place and with the same kind of reference as it was written, then
        // stored as a plain id.
        AcDbHardPointerId p;
        filer->readHardPointerId(&p);
        partner = p;
        return filer->filerStatus();
    }
};
ACRX_DXF_DEFINE_MEMBERS(CloneTestDot, AcDbEntity, 29, 6, 0, CLONETESTDOT, VdHostTests)

AcDbObjectId mapped(const AcDbIdMapping& map, AcDbObjectId key)
{
    // compute looks the pair up by its key and fills in the rest, so the value given here is only
    // a placeholder. A key without a pair gives a null id, which the tests use to tell "not
    // copied" from "copied".
    AcDbIdPair pair(key, AcDbObjectId(), false);
    return map.compute(pair) ? pair.value() : AcDbObjectId();
}

// Fixture with helpers that build small drawings and read them back. Each helper closes what it
// opens before it returns and hands out ids or plain values, because an object still open for
// write makes a later clone fail, as RefusedOperationsLeaveNoCopies shows on purpose. Helpers that
// return a value check with EXPECT, since the ASSERT macros of Google Test need a void function.
class DbCloneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registers the classes before a test creates objects of them. CloneTestNode comes before
        // CloneTestView, which derives from it.
        CloneTestNode::rxInit();
        CloneTestView::rxInit();
        CloneTestDot::rxInit();
    }

    // A new dictionary under key in the named objects dictionary of db.
    static AcDbObjectId addDictionary(AcDbDatabase* db, const ACHAR* key)
    {
        AcDbDictionary* nod = nullptr;
        EXPECT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
        auto* dict = new AcDbDictionary;
        AcDbObjectId id;
        // From here on the database owns the new dictionary, so it is closed below and not
        // deleted.
        EXPECT_EQ(nod->setAt(key, dict, id), Acad::eOk);
        dict->close();
        nod->close();
        return id;
    }

    // A node (or view) under key in the dictionary.
    static AcDbObjectId addEntry(AcDbObjectId dictId, const ACHAR* key, CloneTestNode* node)
    {
        // The smart pointer keeps the dictionary open for write until the function returns; the
        // node is a raw pointer and has to be closed by hand.
        AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForWrite);
        AcDbObjectId id;
        EXPECT_EQ(dict->setAt(key, node, id), Acad::eOk);
        node->close();
        return id;
    }

    // A node owned by owner (a node): listed in the owner and added to the database.
    static AcDbObjectId addOwned(AcDbDatabase* db, AcDbObjectId ownerId, int value)
    {
        auto* node = new CloneTestNode(value);
        // Adding an object straight to the database gives it an id but no owner, so the back link
        // is set here and the owner's list is extended further down. Both directions are needed
        // for the node to count as owned.
        node->setOwnerId(ownerId);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, node), Acad::eOk);
        node->close();
        AcDbObjectPointer<CloneTestNode> owner(ownerId, AcDb::kForWrite);
        // The list is a public field changed without a setter, so the object has to be told first
        // that it is about to change. That is what lets undo record the earlier state.
        owner->assertWriteEnabled();
        owner->owned.push_back(id);
        return id;
    }

    // Opens the node for write, announces the change and hands the node to the callable, so that
    // tests can set its fields directly. It returns nothing because ASSERT_EQ leaves the function
    // with a plain return; when the open fails, the callable is not run.
    template <class F> static void edit(AcDbObjectId id, F change)
    {
        AcDbObjectPointer<CloneTestNode> node(id, AcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Acad::eOk);
        node->assertWriteEnabled();
        change(*node.object());
    }

    // A copy of a node's fields that outlives the open object, so that tests can compare states
    // without keeping anything open. The value -1 marks a node that could not be opened; the tests
    // give their nodes other values.
    struct NodeState
    {
        int value = -1;
        std::vector<AcDbObjectId> owned;
        AcDbObjectId hard, soft, owner;
    };
    // Reads a node into a NodeState. An id that is null, erased or of another class fails to open
    // and gives the default state: value -1, an empty list and null ids.
    static NodeState stateOf(AcDbObjectId id)
    {
        AcDbObjectPointer<CloneTestNode> node(id, AcDb::kForRead);
        NodeState state;
        if (node.openStatus() != Acad::eOk)
            return state;
        state.value = node->value;
        state.owned = node->owned;
        state.hard = node->hard;
        state.soft = node->soft;
        state.owner = node->ownerId();
        return state;
    }

    // Adds a layer whose colour serves as a marker: tests give source and destination layers of
    // the same name different colours, and the colour found later tells which record survived.
    static AcDbObjectId addLayer(AcDbDatabase* db, const ACHAR* name, Adesk::UInt16 colorIndex)
    {
        AcDbLayerTable* table = nullptr;
        EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        auto* layer = new AcDbLayerTableRecord;
        layer->setName(name);
        AcCmColor color;
        color.setColorIndex(colorIndex);
        layer->setColor(color);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, layer), Acad::eOk);
        layer->close();
        table->close();
        return id;
    }

    // Colour index of a layer, or 0xFFFF when the id does not open as a layer, a value that none
    // of the tests expects.
    static Adesk::UInt16 layerColor(AcDbObjectId id)
    {
        AcDbObjectPointer<AcDbLayerTableRecord> layer(id, AcDb::kForRead);
        return layer.openStatus() == Acad::eOk ? layer->color().colorIndex() : 0xFFFF;
    }

    // Name of a symbol table record, or "?" when it cannot be read. It returns a string of its own
    // because the pointer from getName belongs to the record, which is closed when this function
    // ends.
    static std::wstring recordName(AcDbObjectId id)
    {
        AcDbObjectPointer<AcDbSymbolTableRecord> record(id, AcDb::kForRead);
        const ACHAR* name = nullptr;
        if (record.openStatus() != Acad::eOk || record->getName(name) != Acad::eOk)
            return L"?";
        return name;
    }

    // Appends a dot to the end of the block's entities. With a null layer the dot keeps the layer
    // it gets by default, which the wblock test expects to be "0".
    static AcDbObjectId appendDot(AcDbObjectId blockId, int number, AcDbObjectId layer = AcDbObjectId())
    {
        AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
        auto* dot = new CloneTestDot(number);
        if (!layer.isNull())
        {
            // A layer given by id can be set while the dot is not yet in a database.
            EXPECT_EQ(dot->setLayer(layer), Acad::eOk);
        }
        AcDbObjectId id;
        EXPECT_EQ(block->appendAcDbEntity(id, dot), Acad::eOk);
        dot->close();
        return id;
    }

    // What a test needs to know about a dot once the entity is closed again. The position in the
    // vector from dotsOf is the position in the block, so tests can tell originals from appended
    // copies by index.
    struct Dot
    {
        AcDbObjectId id;
        int number;
        AcDbObjectId partner;
        AcDbObjectId layer;
        AcDbObjectId owner;
    };
    // The non-erased entities of a block, in order.
    static std::vector<Dot> dotsOf(AcDbObjectId blockId)
    {
        std::vector<Dot> dots;
        AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
        AcDbBlockTableRecordIterator* it = nullptr;
        if (block.openStatus() != Acad::eOk || block->newIterator(it) != Acad::eOk)
            return dots;
        // An entity that cannot be opened is passed over; the continue still runs the step in the
        // loop header, so the walk goes on.
        for (it->start(); !it->done(); it->step())
        {
            AcDbEntity* entity = nullptr;
            if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk)
                continue;
            // The cast gives null for entities of other classes. They are left out of the result
            // but still have to be closed below.
            if (auto* dot = CloneTestDot::cast(entity))
                dots.push_back({dot->objectId(), dot->number, dot->partner, dot->layerId(), dot->ownerId()});
            entity->close();
        }
        // newIterator hands the iterator over to the caller.
        delete it;
        return dots;
    }

    // Id of the layer with this name, or null when there is none. The name is looked up in the
    // given database, so the same name gives different ids in source and destination.
    static AcDbObjectId layerNamed(AcDbDatabase* db, const ACHAR* name)
    {
        AcDbLayerTable* table = nullptr;
        AcDbObjectId id;
        if (db->getLayerTable(table, AcDb::kForRead) == Acad::eOk)
        {
            table->getAt(name, id);
            table->close();
        }
        return id;
    }
};

// A parent node in a dictionary owns two children; the first child hard-points to the
// second, the second soft-points to the parent; the parent points out of the clone set.
TEST_F(DbCloneTest, DeepCloneCopiesOwnedObjectsAndTranslatesReferencesAmongThem)
{
    AcDbDatabase db;
    const AcDbObjectId dictId = addDictionary(&db, L"NODES");
    const AcDbObjectId outsideHard = addEntry(dictId, L"X", new CloneTestNode(90));
    const AcDbObjectId outsideSoft = addEntry(dictId, L"Y", new CloneTestNode(91));
    const AcDbObjectId parent = addEntry(dictId, L"P", new CloneTestNode(1));
    // The children are not dictionary entries and are not passed to the clone below. They can only
    // be reached through the parent's owned list.
    const AcDbObjectId child1 = addOwned(&db, parent, 2);
    const AcDbObjectId child2 = addOwned(&db, parent, 3);
    // This points forward, to a child that comes later in the list. Its copy can only be made to
    // point at the right object once that later child has been copied too, so translation has to
    // follow copying.
    edit(child1, [&](CloneTestNode& n) { n.hard = child2; });
    edit(child2, [&](CloneTestNode& n) { n.soft = parent; });
    edit(parent,
         [&](CloneTestNode& n)
         {
             n.hard = outsideHard;
             n.soft = outsideSoft;
         });

    AcDbIdMapping map(AcDb::kDcCopy);
    AcDbObjectIdArray ids;
    ids.append(parent);
    ASSERT_EQ(db.deepCloneObjects(ids, dictId, map), Acad::eOk);
    // The parent and its two children. The two outside nodes are only pointed to, so they get no
    // pair.
    EXPECT_EQ(map.numPairs(), 3);

    const AcDbObjectId parentCopy = mapped(map, parent);
    const AcDbObjectId child1Copy = mapped(map, child1);
    const AcDbObjectId child2Copy = mapped(map, child2);
    ASSERT_FALSE(parentCopy.isNull());
    ASSERT_FALSE(child1Copy.isNull());
    ASSERT_FALSE(child2Copy.isNull());
    EXPECT_NE(parentCopy, parent);

    // The copy sits in the same dictionary under a fresh key (its own is taken).
    {
        AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForRead);
        AcDbObjectId found;
        ASSERT_EQ(dict->getAt(L"$0$P", found), Acad::eOk);
        EXPECT_EQ(found, parentCopy);
        // X, Y, P and the copy of P. The copied children belong to the parent's copy and do not
        // show up here.
        EXPECT_EQ(dict->numEntries(), 4u);
    }
    const NodeState p = stateOf(parentCopy);
    EXPECT_EQ(p.value, 1);
    EXPECT_EQ(p.owner, dictId);
    // The copy lists the copied children in the same order as the original lists its own.
    EXPECT_EQ(p.owned, (std::vector<AcDbObjectId>{child1Copy, child2Copy}));
    EXPECT_EQ(p.hard, outsideHard); // outside the clone set: kept in a deep clone
    EXPECT_EQ(p.soft, outsideSoft);
    const NodeState c1 = stateOf(child1Copy);
    EXPECT_EQ(c1.value, 2);
    EXPECT_EQ(c1.owner, parentCopy);
    EXPECT_EQ(c1.hard, child2Copy);
    const NodeState c2 = stateOf(child2Copy);
    EXPECT_EQ(c2.soft, parentCopy);

    // The originals are untouched.
    EXPECT_EQ(stateOf(parent).owned, (std::vector<AcDbObjectId>{child1, child2}));
    // Translation must work on the copies only; had it touched the originals, these would now hold
    // the ids of copies.
    EXPECT_EQ(stateOf(child1).hard, child2);
    EXPECT_EQ(stateOf(child2).soft, parent);

    // Primary marks an object that was passed in by the caller. The parent was in the id array,
    // while the child came along through ownership, so it is cloned but not primary. The same pair
    // object can be asked again after setKey, because compute works from the key.
    AcDbIdPair pair(parent, AcDbObjectId(), false);
    ASSERT_TRUE(map.compute(pair));
    EXPECT_TRUE(pair.isPrimary());
    EXPECT_TRUE(pair.isCloned());
    pair.setKey(child1);
    ASSERT_TRUE(map.compute(pair));
    EXPECT_FALSE(pair.isPrimary());
}

// The copy of entities (as a copy command makes it): appended to the block after the
// originals, pointing to each other's copies, on the same layer.
TEST_F(DbCloneTest, DeepCloneOfEntitiesAppendsThemToTheBlock)
{
    AcDbDatabase db;
    const AcDbObjectId pipes = addLayer(&db, L"Pipes", 3);
    const AcDbObjectId a = appendDot(db.modelSpaceId(), 1, pipes);
    const AcDbObjectId b = appendDot(db.modelSpaceId(), 2);
    const AcDbObjectId c = appendDot(db.modelSpaceId(), 3);
    // Builds the chain a to b to c. Only a and b are cloned below, so one link stays inside the
    // set and the other leads out of it.
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, c}})
    {
        AcDbObjectPointer<CloneTestDot> dot(from, AcDb::kForWrite);
        dot->assertWriteEnabled();
        dot->partner = to;
    }

    AcDbIdMapping map;
    AcDbObjectIdArray ids;
    ids.append(a);
    ids.append(b);
    ASSERT_EQ(db.deepCloneObjects(ids, db.modelSpaceId(), map), Acad::eOk);
    const std::vector<Dot> dots = dotsOf(db.modelSpaceId());
    // Three originals and two copies. The copies come last, so index 3 is the copy of a and index
    // 4 the copy of b.
    ASSERT_EQ(dots.size(), 5u);
    EXPECT_EQ(dots[3].id, mapped(map, a));
    EXPECT_EQ(dots[4].id, mapped(map, b));
    EXPECT_EQ(dots[3].number, 1);
    EXPECT_EQ(dots[3].partner, dots[4].id); // inside the set: the copy
    EXPECT_EQ(dots[4].partner, c);          // outside: the original
    // The layer is outside the clone set as well, so in the same drawing the copy refers to the
    // same record.
    EXPECT_EQ(dots[3].layer, pipes);
    EXPECT_EQ(dots[3].owner, db.modelSpaceId());
    EXPECT_EQ(dots[0].partner, b); // the original is untouched
}

// Two calls share one map. The first copies a but leaves its pointer alone; the second copies b
// and then translates for both calls, so a's copy ends up at b's copy although the second call
// does not list a. Translating right after the first call would have left the pointer at the
// original b, since b had no copy yet.
TEST_F(DbCloneTest, DeferredTranslationHappensOnTheNextCallWithTheMap)
{
    AcDbDatabase db;
    const AcDbObjectId dictId = addDictionary(&db, L"NODES");
    const AcDbObjectId a = addEntry(dictId, L"A", new CloneTestNode(1));
    const AcDbObjectId b = addEntry(dictId, L"B", new CloneTestNode(2));
    edit(a, [&](CloneTestNode& n) { n.hard = b; });

    AcDbIdMapping map;
    AcDbObjectIdArray first;
    first.append(a);
    // The last argument defers the translation. The pair for a is already in the map, so its copy
    // can be looked up.
    ASSERT_EQ(db.deepCloneObjects(first, dictId, map, true), Acad::eOk);
    EXPECT_EQ(stateOf(mapped(map, a)).hard, b); // not translated yet
    AcDbObjectIdArray second;
    second.append(b);
    ASSERT_EQ(db.deepCloneObjects(second, dictId, map, false), Acad::eOk);
    EXPECT_EQ(stateOf(mapped(map, a)).hard, mapped(map, b));
    // Rules out that b is mapped to itself, in which case the check above would pass without any
    // translation.
    EXPECT_NE(mapped(map, b), b);
}

// A wblock clone brings the objects hard-pointed to (with the owners they need) and drops
// soft pointers to objects left behind.
TEST_F(DbCloneTest, WblockCloneFollowsHardPointersAndDropsSoftOnes)
{
    AcDbDatabase source;
    AcDbDatabase dest;
    const AcDbObjectId nodes = addDictionary(&source, L"NODES");
    const AcDbObjectId other = addDictionary(&source, L"OTHER");
    // The target sits in a different dictionary from the parent, so the clone has to bring that
    // dictionary along to give the target an owner. The soft target sits in the parent's own
    // dictionary, which is not needed because the parent gets a new owner.
    const AcDbObjectId target = addEntry(nodes, L"X", new CloneTestNode(90));
    const AcDbObjectId left = addEntry(other, L"Y", new CloneTestNode(91));
    const AcDbObjectId parent = addEntry(other, L"P", new CloneTestNode(1));
    edit(parent,
         [&](CloneTestNode& n)
         {
             n.hard = target;
             n.soft = left;
         });

    AcDbIdMapping map(AcDb::kDcWblkObjects);
    AcDbObjectIdArray ids;
    ids.append(parent);
    // The call is made on the destination database, while the ids belong to the source. The
    // destination's named objects dictionary becomes the owner of the parent's copy.
    ASSERT_EQ(dest.wblockCloneObjects(ids, dest.namedObjectsDictionaryId(), map, AcDb::kDrcIgnore),
              Acad::eOk);

    const AcDbObjectId parentCopy = mapped(map, parent);
    const AcDbObjectId targetCopy = mapped(map, target);
    ASSERT_FALSE(parentCopy.isNull());
    ASSERT_FALSE(targetCopy.isNull());
    EXPECT_EQ(parentCopy.database(), &dest);
    EXPECT_EQ(targetCopy.database(), &dest);
    const NodeState p = stateOf(parentCopy);
    EXPECT_EQ(p.value, 1);
    // The target was not in the id array. The hard pointer alone brought it over.
    EXPECT_EQ(p.hard, targetCopy);
    // The soft target has no copy, and an id of the source drawing must not end up in the
    // destination, so the pointer becomes null.
    EXPECT_TRUE(p.soft.isNull());
    EXPECT_EQ(p.owner, dest.namedObjectsDictionaryId());
    EXPECT_EQ(stateOf(targetCopy).value, 90);

    // The target came with its dictionary, which is now an entry of the destination's
    // named objects dictionary holding the target under its key.
    AcDbObjectPointer<AcDbDictionary> nod(dest.namedObjectsDictionaryId(), AcDb::kForRead);
    AcDbObjectId found;
    // The key is free in this dictionary, so it is kept as it was, unlike the "$0$P" of the deep
    // clone into the same dictionary.
    ASSERT_EQ(nod->getAt(L"P", found), Acad::eOk);
    EXPECT_EQ(found, parentCopy);
    ASSERT_EQ(nod->getAt(L"NODES", found), Acad::eOk);
    EXPECT_EQ(found, mapped(map, nodes));
    AcDbObjectPointer<AcDbDictionary> nodesCopy(found, AcDb::kForRead);
    ASSERT_EQ(nodesCopy.openStatus(), Acad::eOk);
    ASSERT_EQ(nodesCopy->getAt(L"X", found), Acad::eOk);
    EXPECT_EQ(found, targetCopy);
    EXPECT_EQ(stateOf(targetCopy).owner, nodesCopy->objectId());
    EXPECT_FALSE(nod->has(L"OTHER"));
}

// Objects that answer no copy: accepted silently, and a dictionary copy holds no entry for
// them.
TEST_F(DbCloneTest, ObjectsThatAnswerNoCopyAreLeftOut)
{
    AcDbDatabase db;
    const AcDbObjectId dictId = addDictionary(&db, L"NODES");
    const AcDbObjectId kept = addEntry(dictId, L"A", new CloneTestNode(1));
    const AcDbObjectId view = addEntry(dictId, L"VIEW", new CloneTestView);

    AcDbIdMapping viewOnly;
    AcDbObjectIdArray ids;
    ids.append(view);
    // Taken after the setup, so that the comparison after the clone shows objects that were
    // created and left behind as well as missing pairs.
    const Adesk::Int32 before = db.approxNumObjects();
    ASSERT_EQ(db.deepCloneObjects(ids, dictId, viewOnly), Acad::eOk);
    EXPECT_EQ(viewOnly.numPairs(), 0);
    EXPECT_EQ(db.approxNumObjects(), before);

    AcDbIdMapping map;
    AcDbObjectIdArray dicts;
    dicts.append(dictId);
    ASSERT_EQ(db.deepCloneObjects(dicts, db.namedObjectsDictionaryId(), map), Acad::eOk);
    // The copy goes into the dictionary that already holds "NODES", so its key there is a
    // different one. Looking it up through the map avoids depending on that key.
    AcDbObjectPointer<AcDbDictionary> copy(mapped(map, dictId), AcDb::kForRead);
    ASSERT_EQ(copy.openStatus(), Acad::eOk);
    // Only A. An entry for the view would have no object to point to.
    EXPECT_EQ(copy->numEntries(), 1u);
    AcDbObjectId found;
    ASSERT_EQ(copy->getAt(L"A", found), Acad::eOk);
    EXPECT_EQ(found, mapped(map, kept));
    EXPECT_FALSE(copy->has(L"VIEW"));
}

// Records merge by name into the destination table as the duplicate record cloning says.
TEST_F(DbCloneTest, RecordsMergeByNameAsAsked)
{
    // One row: how duplicates are treated, the name of the source layer and what must come out.
    // The source layer has colour 3 and the destination's "Pipes" colour 5, so the resulting
    // colour shows whose properties were kept.
    struct Case
    {
        AcDb::DuplicateRecordCloning drc;
        const wchar_t* sourceName;
        const wchar_t* resultName; // the record the source maps to
        Adesk::UInt16 resultColor;
        bool existingKept; // the destination's "Pipes" (colour 5) maps the source
        bool copied;       // the pair says cloned
    };
    // Ignore maps the source onto the existing record and copies nothing. Replace keeps the
    // existing record's id but gives it the source's properties, so the colour goes from 5 to 3
    // and the pair says cloned. Mangling makes a second record with a prefix. Unmangling strips
    // the prefix first: "$1$Pipes" becomes "Pipes", which exists and is kept, while "$1$Walls"
    // becomes "Walls", which is free and is copied under that name.
    const Case cases[] = {
        {AcDb::kDrcIgnore, L"Pipes", L"Pipes", 5, true, false},
        {AcDb::kDrcReplace, L"Pipes", L"Pipes", 3, true, true},
        {AcDb::kDrcMangleName, L"Pipes", L"$0$Pipes", 3, false, true},
        {AcDb::kDrcUnmangleName, L"$1$Pipes", L"Pipes", 5, true, false},
        {AcDb::kDrcUnmangleName, L"$1$Walls", L"Walls", 3, false, true},
        {AcDb::kDrcIgnore, L"Walls", L"Walls", 3, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_wstring(c.drc) + L" " + c.sourceName);
        // Fresh drawings for each row, since a merge changes the destination and would affect the
        // next row.
        AcDbDatabase source;
        AcDbDatabase dest;
        const AcDbObjectId layer = addLayer(&source, c.sourceName, 3);
        const AcDbObjectId existing = addLayer(&dest, L"Pipes", 5);
        AcDbIdMapping map(AcDb::kDcWblkObjects);
        AcDbObjectIdArray ids;
        ids.append(layer);
        ASSERT_EQ(dest.wblockCloneObjects(ids, dest.layerTableId(), map, c.drc), Acad::eOk);
        AcDbIdPair pair(layer, AcDbObjectId(), false);
        ASSERT_TRUE(map.compute(pair));
        EXPECT_EQ(pair.isCloned(), c.copied);
        // Compares two truth values, so it checks both that the source maps onto the existing
        // record where it should and that it gets a record of its own otherwise.
        EXPECT_EQ(pair.value() == existing, c.existingKept);
        EXPECT_EQ(recordName(pair.value()), c.resultName);
        EXPECT_EQ(layerColor(pair.value()), c.resultColor);
        // Finding the record by name in the table shows that it is really listed there and not
        // just present in the map.
        EXPECT_EQ(layerNamed(&dest, c.resultName), pair.value());
        // The destination's own record keeps its colour unless replaced.
        EXPECT_EQ(layerColor(existing), c.drc == AcDb::kDrcReplace ? 3 : 5);
    }
}

// wblock of some entities: a new drawing with them in model space, the entities they
// hard-point to, and their layers by name.
TEST_F(DbCloneTest, WblockOfEntitiesMakesADrawingWithWhatTheyNeed)
{
    AcDbDatabase db;
    const AcDbObjectId a = appendDot(db.modelSpaceId(), 1, addLayer(&db, L"Pipes", 3));
    const AcDbObjectId b = appendDot(db.modelSpaceId(), 2);
    // Nothing points to this dot and it is not passed to wblock, so it has to stay behind.
    appendDot(db.modelSpaceId(), 3);
    {
        AcDbRegAppTable* apps = nullptr;
        ASSERT_EQ(db.getRegAppTable(apps, AcDb::kForWrite), Acad::eOk);
        auto* app = new AcDbRegAppTableRecord;
        app->setName(L"VDUT_SHADE");
        // The application name has to be registered before extended data can use it, so this comes
        // ahead of setXData.
        ASSERT_EQ(apps->add(app), Acad::eOk);
        app->close();
        apps->close();
        AcDbObjectPointer<CloneTestDot> dot(a, AcDb::kForWrite);
        dot->assertWriteEnabled();
        dot->partner = b;
        // Group 1001 names the application, 1000 holds a string, and the final 0 ends the argument
        // list.
        resbuf* xdata = acutBuildList(1001, L"VDUT_SHADE", 1000, L"2A", 0);
        ASSERT_EQ(dot->setXData(xdata), Acad::eOk);
        acutRelRb(xdata);
    }

    AcDbDatabase* out = nullptr;
    AcDbObjectIdArray ids;
    ids.append(a);
    // Only a is passed in; b has to come through the partner pointer. The point given becomes the
    // insertion base of the new drawing.
    ASSERT_EQ(db.wblock(out, ids, AcGePoint3d(10, 20, 0)), Acad::eOk);
    // The new drawing belongs to the caller. Holding it here releases it even when a later ASSERT
    // leaves the test early.
    std::unique_ptr<AcDbDatabase> output(out);
    EXPECT_EQ(output->insbase(), AcGePoint3d(10, 20, 0));

    const std::vector<Dot> dots = dotsOf(output->modelSpaceId());
    ASSERT_EQ(dots.size(), 2u); // a, and b that a points to; not the third
    EXPECT_EQ(dots[0].number, 1);
    EXPECT_EQ(dots[1].number, 2);
    // The pointer has to lead to the copy in the new drawing, not back to the dot in the old one.
    EXPECT_EQ(dots[0].partner, dots[1].id);
    EXPECT_EQ(dots[0].owner, output->modelSpaceId());
    EXPECT_EQ(dots[1].owner, output->modelSpaceId());
    const AcDbObjectId pipes = layerNamed(output.get(), L"Pipes");
    ASSERT_FALSE(pipes.isNull());
    EXPECT_EQ(dots[0].layer, pipes);
    EXPECT_EQ(layerColor(pipes), 3);
    // The second dot was given no layer, so it lies on layer "0" of the new drawing. That is a
    // different record from the one in the source, found by its name.
    EXPECT_EQ(dots[1].layer, layerNamed(output.get(), L"0"));
    // The application of the extended data is registered in the new drawing.
    {
        AcDbRegAppTable* apps = nullptr;
        ASSERT_EQ(output->getRegAppTable(apps, AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(apps->has(L"VDUT_SHADE"));
        apps->close();
        AcDbObjectPointer<CloneTestDot> copy(dots[0].id, AcDb::kForRead);
        resbuf* xdata = copy->xData(L"VDUT_SHADE");
        ASSERT_NE(xdata, nullptr);
        ASSERT_NE(xdata->rbnext, nullptr);
        // The first buffer in the list is the application name, so the string is in the one after
        // it.
        EXPECT_STREQ(xdata->rbnext->resval.rstring, L"2A");
        acutRelRb(xdata);
    }

    // Only entities of this drawing.
    AcDbObjectIdArray notEntities;
    notEntities.append(db.layerTableId());
    // At this point out still holds the address of the drawing that output owns. The refused call
    // has to set it to null, so that a caller does not take the old address for a result.
    EXPECT_EQ(db.wblock(out, notEntities, AcGePoint3d()), Acad::eNotAnEntity);
    EXPECT_EQ(out, nullptr);
}

// insert: a side drawing becomes a block; its layers merge by name (the destination's win).
TEST_F(DbCloneTest, InsertMakesABlockOfTheSourceModelSpace)
{
    AcDbDatabase db;
    addLayer(&db, L"Pipes", 5);
    auto source = std::make_unique<AcDbDatabase>();
    // The source's "Pipes" has colour 3 against 5 in the destination, while its "Walls" has no
    // counterpart there. One layer tests the merge, the other the copy.
    appendDot(source->modelSpaceId(), 1, addLayer(source.get(), L"Pipes", 3));
    appendDot(source->modelSpaceId(), 2, addLayer(source.get(), L"Walls", 4));
    source->setInsbase(AcGePoint3d(1, 2, 3));

    AcDbObjectId blockId;
    ASSERT_EQ(db.insert(blockId, L"PART", source.get()), Acad::eOk);
    ASSERT_FALSE(blockId.isNull());
    EXPECT_EQ(recordName(blockId), L"PART");
    {
        AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
        // The insertion base of the side drawing becomes the origin of the block.
        EXPECT_EQ(block->origin(), AcGePoint3d(1, 2, 3));
    }
    const std::vector<Dot> dots = dotsOf(blockId);
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[0].number, 1);
    EXPECT_EQ(dots[0].owner, blockId);
    EXPECT_EQ(dots[0].layer, layerNamed(&db, L"Pipes"));
    // 5 and not 3: the dot now refers to the destination's record, and the source's colour is
    // dropped.
    EXPECT_EQ(layerColor(dots[0].layer), 5);
    EXPECT_EQ(dots[1].layer, layerNamed(&db, L"Walls"));
    EXPECT_EQ(layerColor(dots[1].layer), 4);
    // insert only defines the block. Nothing is placed in model space.
    EXPECT_TRUE(dotsOf(db.modelSpaceId()).empty());
    // The source is intact.
    EXPECT_EQ(dotsOf(source->modelSpaceId()).size(), 2u);

    AcDbObjectId again;
    // Block names are compared without regard to case, so "part" collides with "PART". In this and
    // the next two refusals the id stays null or the call reports why it made no block.
    EXPECT_EQ(db.insert(again, L"part", source.get()), Acad::eDuplicateRecordName);
    EXPECT_TRUE(again.isNull());
    EXPECT_EQ(db.insert(again, L"SELF", &db), Acad::eInvalidInput);
    EXPECT_EQ(db.insert(again, L"NONE", nullptr), Acad::eNullObjectPointer);
    // Deletes the source before reading the block again. An id that still led into the source
    // would show up here.
    source.reset();
    EXPECT_EQ(dotsOf(blockId).size(), 2u); // nothing refers to the deleted source
}

// wblock of the whole drawing: records, blocks with their entities, spaces and the named
// objects.
TEST_F(DbCloneTest, WblockOfTheWholeDrawingCopiesEverything)
{
    AcDbDatabase db;
    const AcDbObjectId pipes = addLayer(&db, L"Pipes", 3);
    {
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(db.getLayerTable(table, AcDb::kForRead), Acad::eOk);
        // Layer "0" exists in every new drawing, the output included. Giving it colour 2 shows
        // whether the source's properties reach a record that the output already has.
        AcDbLayerTableRecord* zero = nullptr;
        ASSERT_EQ(table->getAt(L"0", zero, AcDb::kForWrite), Acad::eOk);
        AcCmColor color;
        color.setColorIndex(2);
        zero->setColor(color);
        zero->close();
        table->close();
    }
    appendDot(db.modelSpaceId(), 1, pipes);
    appendDot(db.paperSpaceId(), 2);
    AcDbObjectId blockId;
    {
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(db.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* block = new AcDbBlockTableRecord;
        // "*U" asks for an anonymous block. The table completes the name when the record is added,
        // so the test goes on with the id and later looks for the prefix only.
        block->setName(L"*U");
        ASSERT_EQ(table->add(blockId, block), Acad::eOk);
        block->close();
        table->close();
    }
    appendDot(blockId, 3);
    const AcDbObjectId dictId = addDictionary(&db, L"NODES");
    addEntry(dictId, L"A", new CloneTestNode(7));
    // The current layer is a setting of the drawing and not an object, so its id has to be
    // translated separately from the records.
    db.setClayer(pipes);

    AcDbDatabase* out = nullptr;
    ASSERT_EQ(db.wblock(out), Acad::eOk);
    std::unique_ptr<AcDbDatabase> output(out);

    EXPECT_EQ(layerColor(layerNamed(output.get(), L"Pipes")), 3);
    EXPECT_EQ(layerColor(layerNamed(output.get(), L"0")), 2);
    // The setting must refer to the output's own "Pipes". The id of the source's record would not
    // match here.
    EXPECT_EQ(output->clayer(), layerNamed(output.get(), L"Pipes"));
    const std::vector<Dot> model = dotsOf(output->modelSpaceId());
    ASSERT_EQ(model.size(), 1u);
    EXPECT_EQ(model[0].number, 1);
    EXPECT_EQ(model[0].layer, layerNamed(output.get(), L"Pipes"));
    const std::vector<Dot> paper = dotsOf(output->paperSpaceId());
    ASSERT_EQ(paper.size(), 1u);
    EXPECT_EQ(paper[0].number, 2);

    // The anonymous block came along under an anonymous name, with its entity.
    std::vector<Dot> blockDots;
    {
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(output->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        // Searching backwards from position 0 can only match at the start, so this tests for the
        // prefix. The spaces are also blocks with a name that begins with an asterisk, but they
        // lack the "*U".
        for (const AcDbObjectId& id : table->recordIds())
            if (recordName(id).rfind(L"*U", 0) == 0)
                blockDots = dotsOf(id);
        table->close();
    }
    ASSERT_EQ(blockDots.size(), 1u);
    EXPECT_EQ(blockDots[0].number, 3);

    AcDbObjectPointer<AcDbDictionary> nod(output->namedObjectsDictionaryId(), AcDb::kForRead);
    AcDbObjectId nodes;
    ASSERT_EQ(nod->getAt(L"NODES", nodes), Acad::eOk);
    AcDbObjectPointer<AcDbDictionary> nodesCopy(nodes, AcDb::kForRead);
    AcDbObjectId a;
    ASSERT_EQ(nodesCopy->getAt(L"A", a), Acad::eOk);
    EXPECT_EQ(stateOf(a).value, 7);
    EXPECT_EQ(a.database(), output.get());
    // The table styles merged: the default drawing's "Standard" is kept, not doubled.
    AcDbObjectId styles;
    ASSERT_EQ(nod->getAt(L"ACAD_TABLESTYLE", styles), Acad::eOk);
    AcDbObjectPointer<AcDbDictionary> stylesDict(styles, AcDb::kForRead);
    EXPECT_EQ(stylesDict->numEntries(), 1u);
    AcDbObjectId standard;
    ASSERT_EQ(stylesDict->getAt(L"Standard", standard), Acad::eOk);
    // The setting must point at the single style in the dictionary, which would fail if it had
    // been left on a style that the merge dropped.
    EXPECT_EQ(output->tablestyle(), standard);
}

// An entry whose key the destination dictionary has: merged as the map says.
TEST_F(DbCloneTest, DictionaryEntriesMergeByKeyAsAsked)
{
    // One row of the merge table for dictionary entries. The source's node has value 1 and the
    // destination's 50, so the value found under "A" tells which of the two is there.
    struct Case
    {
        AcDb::DuplicateRecordCloning drc;
        const wchar_t* key;    // where the source entry ends up
        int valueUnderA;       // the value of the destination's entry "A" afterwards
        bool mapsOntoExisting; // the source maps to the destination's "A"
        bool existingErased;
    };
    // Ignore keeps the destination's node and maps the source onto it. Replace differs from the
    // merging of layers: the old entry is erased and a new object takes the key, so the source
    // does not map onto the old id. Mangling leaves "A" with value 50 and puts the copy beside it
    // under "$0$A".
    const Case cases[] = {
        {AcDb::kDrcIgnore, L"A", 50, true, false},
        {AcDb::kDrcReplace, L"A", 1, false, true},
        {AcDb::kDrcMangleName, L"$0$A", 50, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_wstring(c.drc));
        AcDbDatabase source;
        AcDbDatabase dest;
        const AcDbObjectId entry = addEntry(addDictionary(&source, L"NODES"), L"A", new CloneTestNode(1));
        const AcDbObjectId destDict = addDictionary(&dest, L"NODES");
        const AcDbObjectId existing = addEntry(destDict, L"A", new CloneTestNode(50));
        AcDbIdMapping map(AcDb::kDcWblkObjects);
        AcDbObjectIdArray ids;
        ids.append(entry);
        ASSERT_EQ(dest.wblockCloneObjects(ids, destDict, map, c.drc), Acad::eOk);
        const AcDbObjectId result = mapped(map, entry);
        EXPECT_EQ(result == existing, c.mapsOntoExisting);
        // An id stays usable after its object is erased, so the old entry can still be asked
        // about.
        EXPECT_EQ(existing.isErased(), c.existingErased);
        AcDbObjectPointer<AcDbDictionary> dict(destDict, AcDb::kForRead);
        AcDbObjectId found;
        // Two lookups: first the key where the source must end up, then "A" itself. With mangling
        // these are different entries, otherwise the same one.
        ASSERT_EQ(dict->getAt(c.key, found), Acad::eOk);
        EXPECT_EQ(found, result);
        ASSERT_EQ(dict->getAt(L"A", found), Acad::eOk);
        EXPECT_EQ(stateOf(found).value, c.valueUnderA);
    }
}

// A clone inside an undo group is undone whole: the copies go and the dictionary is as it
// was; redo brings them back with their translated references.
TEST_F(DbCloneTest, UndoTakesTheCopiesBackAndRedoRestoresThem)
{
    AcDbDatabase db;
    const AcDbObjectId dictId = addDictionary(&db, L"NODES");
    const AcDbObjectId parent = addEntry(dictId, L"P", new CloneTestNode(1));
    const AcDbObjectId child = addOwned(&db, parent, 2);
    edit(child, [&](CloneTestNode& n) { n.soft = parent; });

    AcDbIdMapping map;
    AcDbObjectIdArray ids;
    ids.append(parent);
    // The group encloses the clone alone. The originals were made before it, so undoing the group
    // must leave them in place.
    vdhost::beginUndoGroup(&db);
    ASSERT_EQ(db.deepCloneObjects(ids, dictId, map), Acad::eOk);
    vdhost::endUndoGroup(&db);
    // Ids are read from the map before the undo. They stay the same through undo and redo, which
    // is why the checks below can ask them whether their objects are erased.
    const AcDbObjectId parentCopy = mapped(map, parent);
    const AcDbObjectId childCopy = mapped(map, child);

    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    EXPECT_TRUE(parentCopy.isErased());
    EXPECT_TRUE(childCopy.isErased());
    {
        AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForRead);
        // Only the original P is left, so the dictionary's own change was undone along with the
        // objects.
        EXPECT_EQ(dict->numEntries(), 1u);
        EXPECT_FALSE(dict->has(L"$0$P"));
    }
    ASSERT_EQ(vdhost::redoLastGroup(&db), Acad::eOk);
    EXPECT_FALSE(parentCopy.isErased());
    // Redo brings back the same objects under the same ids, so the parent's copy lists the child's
    // copy just as it did after the clone.
    EXPECT_EQ(stateOf(parentCopy).owned, std::vector<AcDbObjectId>{childCopy});
    EXPECT_EQ(stateOf(childCopy).soft, parentCopy);
    AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForRead);
    AcDbObjectId found;
    ASSERT_EQ(dict->getAt(L"$0$P", found), Acad::eOk);
    EXPECT_EQ(found, parentCopy);
}

// An object's extension dictionary is owned by it: a copy gets its own copy of it, and the
// ids in its xrecords' chains (a pointer to the object's child, a hard pointer outside) are
// translated as the object's own are, in a deep clone and in a wblock clone.
TEST_F(DbCloneTest, ExtensionDictionariesAreCopiedWithTheirXrecordsTranslated)
{
    // Runs the same setup through both kinds of clone. They are expected to differ in one thing
    // only: where the hard pointer to the outside node leads afterwards.
    for (const bool wblock : {false, true})
    {
        SCOPED_TRACE(wblock ? "wblock" : "deep");
        AcDbDatabase db;
        AcDbDatabase other;
        const AcDbObjectId dictId = addDictionary(&db, L"NODES");
        const AcDbObjectId outside = addEntry(dictId, L"X", new CloneTestNode(90));
        const AcDbObjectId parent = addEntry(dictId, L"P", new CloneTestNode(1));
        const AcDbObjectId child = addOwned(&db, parent, 2);
        AcDbObjectId extDictId;
        AcDbObjectId recordId;
        {
            // The scope closes the node again before the clone, which has to be able to open it.
            AcDbObjectPointer<CloneTestNode> node(parent, AcDb::kForWrite);
            ASSERT_EQ(node->createExtensionDictionary(), Acad::eOk);
            extDictId = node->extensionDictionary();
        }
        {
            AcDbObjectPointer<AcDbDictionary> extDict(extDictId, AcDb::kForWrite);
            auto* record = new AcDbXrecord;
            // Result buffers carry object ids in the form of an ads_name, so both ids are
            // converted before the chain is built.
            ads_name childName;
            ads_name outsideName;
            ASSERT_EQ(acdbGetAdsName(childName, child), Acad::eOk);
            ASSERT_EQ(acdbGetAdsName(outsideName, outside), Acad::eOk);
            // Group 330 is a soft pointer and 340 a hard pointer. The text in group 1 has no
            // reference in it and is there so that the chain holds more than ids.
            resbuf* chain = acutBuildList(1, L"data", 330, childName, 340, outsideName, 0);
            ASSERT_EQ(record->setFromRbChain(*chain), Acad::eOk);
            acutRelRb(chain);
            ASSERT_EQ(extDict->setAt(L"R", record, recordId), Acad::eOk);
            record->close();
        }

        AcDbIdMapping map;
        AcDbObjectIdArray ids;
        ids.append(parent);
        AcDbObjectId destDict = dictId;
        if (wblock)
        {
            // The destination dictionary has to lie in the other drawing for a wblock clone, while
            // the deep clone reuses the dictionary of the original.
            destDict = addDictionary(&other, L"NODES");
            ASSERT_EQ(other.wblockCloneObjects(ids, destDict, map, AcDb::kDrcIgnore), Acad::eOk);
        }
        else
            ASSERT_EQ(db.deepCloneObjects(ids, dictId, map), Acad::eOk);

        const AcDbObjectId parentCopy = mapped(map, parent);
        const AcDbObjectId childCopy = mapped(map, child);
        // Only the parent was passed in. The extension dictionary is found through the parent, and
        // the record through that dictionary, so a pair for the record shows that ownership was
        // followed two levels down.
        const AcDbObjectId extDictCopy = mapped(map, extDictId);
        const AcDbObjectId recordCopy = mapped(map, recordId);
        ASSERT_FALSE(parentCopy.isNull());
        ASSERT_FALSE(childCopy.isNull());
        ASSERT_FALSE(extDictCopy.isNull());
        ASSERT_FALSE(recordCopy.isNull());
        EXPECT_NE(extDictCopy, extDictId);
        {
            AcDbObjectPointer<CloneTestNode> copy(parentCopy, AcDb::kForRead);
            // The link is checked from both sides: the object names its dictionary, and the
            // dictionary names the object as its owner.
            EXPECT_EQ(copy->extensionDictionary(), extDictCopy);
            AcDbObjectPointer<AcDbDictionary> extDict(extDictCopy, AcDb::kForRead);
            EXPECT_EQ(extDict->ownerId(), parentCopy);
            AcDbObjectId found;
            ASSERT_EQ(extDict->getAt(L"R", found), Acad::eOk);
            EXPECT_EQ(found, recordCopy);
        }
        AcDbObjectPointer<AcDbXrecord> record(recordCopy, AcDb::kForRead);
        EXPECT_EQ(record->ownerId(), extDictCopy);
        resbuf* chain = nullptr;
        // The chain is built for the caller, who has to release it once the ids have been taken
        // out.
        ASSERT_EQ(record->rbChain(&chain), Acad::eOk);
        std::vector<std::pair<int, AcDbObjectId>> pointers;
        for (const resbuf* node = chain; node != nullptr; node = node->rbnext)
            if (node->restype == 330 || node->restype == 340)
            {
                AcDbObjectId id;
                acdbGetObjectId(id, node->resval.rlname);
                pointers.emplace_back(node->restype, id);
            }
        acutRelRb(chain);
        // A hard pointer brings its object along in a wblock clone; a deep clone keeps it.
        const AcDbObjectId outsideAfter = wblock ? mapped(map, outside) : outside;
        EXPECT_FALSE(outsideAfter.isNull());
        // Checks group code, target and order together. After a deep clone the list is 330 to the
        // child's copy and 340 to the original X; after a wblock clone 340 leads to the copy of X
        // in the other drawing.
        EXPECT_EQ(pointers,
                  (std::vector<std::pair<int, AcDbObjectId>>{{330, childCopy}, {340, outsideAfter}}));
    }
}

// Three refused calls share one map: an object of another drawing, a null owner, and an object
// that cannot be opened. After the refusals the map must be empty and the dictionary must hold its
// two entries, so a failure part of the way through leaves nothing behind.
TEST_F(DbCloneTest, RefusedOperationsLeaveNoCopies)
{
    AcDbDatabase db;
    AcDbDatabase other;
    const AcDbObjectId dictId = addDictionary(&db, L"NODES");
    const AcDbObjectId a = addEntry(dictId, L"A", new CloneTestNode(1));
    const AcDbObjectId b = addEntry(dictId, L"B", new CloneTestNode(2));
    const AcDbObjectId foreign = addEntry(addDictionary(&other, L"F"), L"F", new CloneTestNode(3));

    AcDbIdMapping map;
    AcDbObjectIdArray mixed;
    mixed.append(a);
    mixed.append(foreign);
    // The first id is valid and only the second is foreign, so the whole call has to be refused
    // and not just the one object.
    EXPECT_EQ(db.deepCloneObjects(mixed, dictId, map), Acad::eWrongDatabase);
    AcDbObjectIdArray one;
    one.append(a);
    EXPECT_EQ(db.deepCloneObjects(one, AcDbObjectId(), map), Acad::eNullObjectId);
    EXPECT_EQ(map.numPairs(), 0);

    // The second object is open for write elsewhere: the first one's copy is taken back.
    AcDbObjectPointer<CloneTestNode> held(b, AcDb::kForWrite);
    AcDbObjectIdArray both;
    both.append(a);
    both.append(b);
    EXPECT_EQ(db.deepCloneObjects(both, dictId, map), Acad::eWasOpenForWrite);
    EXPECT_EQ(map.numPairs(), 0);
    AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForRead);
    // Just A and B. An entry "$0$A" here would mean that the copy of the first object had stayed.
    EXPECT_EQ(dict->numEntries(), 2u);
}

// Exercises the map by itself, without cloning anything. The three table ids are used only because
// they are valid and different from each other.
TEST(DbIdMappingTest, PairsAreReplacedByKeyAndWalkedInOrder)
{
    AcDbDatabase db;
    const AcDbObjectId ids[] = {db.layerTableId(), db.blockTableId(), db.linetypeTableId()};
    AcDbIdMapping map(AcDb::kDcInsert);
    EXPECT_EQ(map.deepCloneContext(), AcDb::kDcInsert);
    // A pair is found by its key, so one with a null key is refused. It does not count towards the
    // two pairs expected below.
    EXPECT_EQ(map.assign(AcDbIdPair(AcDbObjectId(), ids[0], true)), Acad::eNullObjectId);
    ASSERT_EQ(map.assign(AcDbIdPair(ids[0], ids[1], true)), Acad::eOk);
    ASSERT_EQ(map.assign(AcDbIdPair(ids[1], ids[2], false)), Acad::eOk);
    EXPECT_TRUE(map.isClonedValue(ids[1]));
    EXPECT_FALSE(map.isClonedValue(ids[2]));                            // the pair says not cloned
    ASSERT_EQ(map.assign(AcDbIdPair(ids[0], ids[2], true)), Acad::eOk); // replaces the first pair
    EXPECT_FALSE(map.isClonedValue(ids[1]));
    // Both pairs now have ids[2] as their value, one marked cloned and one not. A single pair that
    // says cloned is enough.
    EXPECT_TRUE(map.isClonedValue(ids[2]));
    EXPECT_EQ(map.numPairs(), 2);

    std::vector<AcDbObjectId> keys;
    AcDbIdMappingIter it(map);
    AcDbIdPair pair;
    for (it.start(); !it.done(); it.next())
    {
        ASSERT_TRUE(it.getMap(pair));
        keys.push_back(pair.key());
    }
    // Replacing the value for ids[0] kept the pair in its first place; it was not moved to the
    // end.
    EXPECT_EQ(keys, (std::vector<AcDbObjectId>{ids[0], ids[1]}));
    // Past the end the iterator has no pair to give and says so.
    EXPECT_FALSE(it.getMap(pair));

    EXPECT_TRUE(map.del(ids[0]));
    EXPECT_FALSE(map.del(ids[0]));
    // The pair that remains also has ids[2] as its value, but it is marked as not cloned.
    EXPECT_FALSE(map.isClonedValue(ids[2]));
    // Removing the first pair moves the second from index 1 to index 0, so an index must not be
    // kept across a removal.
    ASSERT_TRUE(map.pairAt(0, pair));
    EXPECT_EQ(pair.key(), ids[1]);
    EXPECT_FALSE(map.pairAt(1, pair));
    pair.setKey(ids[0]);
    EXPECT_FALSE(map.compute(pair));
}
} // namespace
} // namespace dbCloneTest
