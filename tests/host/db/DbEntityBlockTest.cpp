/*
 * Exercises how a block table record holds entities: appending them, walking them in both
 * directions, erasing them, undoing and redoing appends and erases, and filing the list of ids.
 * The tests drive a small entity carrying a number, so an opened object can be matched to the
 * position it was appended at. A fixture owns one drawing per test; its helpers append and collect
 * ids, and the tests compare id vectors. Objects are opened and closed in short scopes, because an
 * object still open changes what later opens and erases return.
 */
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObjectPointer.h"
#include "db/DbUndo.h"
#include "db/DwgMemoryFiler.h"
#include "AbortRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace dbEntityBlockTest
{
// The smallest entity: the entity part and a number.
class EntTestDot : public AcDbEntity
{
public:
    // Declares the run-time class members; the fixture relies on rxInit, and the tests use cast to
    // get from an AcDbEntity pointer back to number.
    ACRX_DECLARE_MEMBERS(EntTestDot);
    EntTestDot() = default;
    explicit EntTestDot(int n) : number(n) {}
    int number = 0;

    // Writes the base entity part first and stops at its error, so the dot's own data never
    // follows a failed base part. dwgInFields must read in the same order.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
    {
        const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
        if (es != Acad::eOk)
            return es;
        // The dot's own version word precedes its data, which lets the reader refuse a layout it
        // does not know before touching number.
        filer->writeUInt32(1);
        filer->writeInt32(number);
        return filer->filerStatus();
    }
    // Mirrors dwgOutFields: base part, version word, number. An error in the base part returns
    // before number is touched.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
    {
        const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
        if (es != Acad::eOk)
            return es;
        Adesk::UInt32 version = 0;
        filer->readUInt32(&version);
        // Version 1 is the newest layout known here. A 2 would return eMakeMeProxy with number
        // still holding its earlier value.
        if (version > 1)
            return Acad::eMakeMeProxy;
        filer->readInt32(&number);
        return filer->filerStatus();
    }
};
ACRX_DXF_DEFINE_MEMBERS(EntTestDot, AcDbEntity, 29, 6, 0, ENTTESTDOT, VdHostTests)

namespace
{
// GoogleTest builds a new fixture object for each test, so db starts as a new drawing and ids from
// one test mean nothing in another.
class DbEntityBlockTest : public ::testing::Test
{
protected:
    // The class has to be registered before a test creates, casts or opens a dot.
    void SetUp() override { EntTestDot::rxInit(); }

    // Appends dots numbered from first to the block; their ids.
    std::vector<AcDbObjectId> appendDots(AcDbObjectId blockId, int first, int count)
    {
        std::vector<AcDbObjectId> ids;
        // The block stays open for write until the function returns and the smart pointer closes
        // it, so callers can open the same block straight afterwards.
        AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
        for (int i = 0; i < count; ++i)
        {
            // Numbers run on from first: first 1 and count 3 give dots 1, 2 and 3 at positions 0,
            // 1 and 2 of the result.
            auto* dot = new EntTestDot(first + i);
            AcDbObjectId id;
            // A refused append leaves the dot with this function, which deletes it. The result is
            // then shorter than count, so a size check on it shows the refusal.
            if (block->appendAcDbEntity(id, dot) != Acad::eOk)
            {
                delete dot;
                continue;
            }
            // A successful append makes the drawing the owner but leaves the dot open for write;
            // without this close, later opens of the id would be refused.
            dot->close();
            ids.push_back(id);
        }
        return ids;
    }

    // A new block named name; its id.
    AcDbObjectId addBlock(const ACHAR* name)
    {
        AcDbObjectPointer<AcDbBlockTable> table(db.blockTableId(), AcDb::kForWrite);
        auto* block = new AcDbBlockTableRecord();
        block->setName(name);
        AcDbObjectId id;
        table->add(id, block);
        // The table owns the record now, so it is closed and not deleted. appendDots can then open
        // the new block for write.
        block->close();
        return id;
    }

    // The ids an iterator of the block visits.
    std::vector<AcDbObjectId> visit(AcDbObjectId blockId, bool forward = true, bool skipErased = true)
    {
        std::vector<AcDbObjectId> ids;
        AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
        AcDbBlockTableRecordIterator* it = nullptr;
        block->newIterator(it, forward, skipErased);
        // The same direction and erased rule go to newIterator and to step. The first picks the
        // starting entity and the second the following ones, so differing values would mix two
        // kinds of walk.
        for (; !it->done(); it->step(forward, skipErased))
        {
            AcDbObjectId id;
            // Asks for the id only and opens no entity, so the walk can also collect erased
            // entities when skipErased is false.
            it->getEntityId(id);
            ids.push_back(id);
        }
        // The caller owns the iterator. It goes before the block pointer closes the record at
        // return.
        delete it;
        return ids;
    }

    bool erasedState(AcDbObjectId id) { return id.isErased(); }

    AcDbDatabase db;
};
} // namespace

TEST_F(DbEntityBlockTest, AppendedEntitiesBelongToTheBlockInOrder)
{
    const std::vector<AcDbObjectId> ids = appendDots(db.modelSpaceId(), 1, 3);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(visit(db.modelSpaceId()), ids);
    // A backward walk must start at the last entity, giving dots 3, 2, 1 with no other change to
    // the block.
    EXPECT_EQ(visit(db.modelSpaceId(), false), (std::vector<AcDbObjectId>{ids[2], ids[1], ids[0]}));

    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, ids[1], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->ownerId(), db.modelSpaceId());
    EXPECT_EQ(entity->blockId(), db.modelSpaceId());
    EXPECT_EQ(entity->database(), &db);
    // No layer or linetype given: the drawing's current ones.
    EXPECT_EQ(entity->layerId(), db.clayer());
    EXPECT_EQ(entity->linetypeId(), db.celtype());
    // ids[1] is the second dot appended, so its number is 1 + 1 = 2. This ties the id order to the
    // objects and not only to the list.
    EXPECT_EQ(EntTestDot::cast(entity)->number, 2);
    // This entity was opened through a raw pointer, so nothing closes it on its own.
    entity->close();

    AcDbObjectPointer<AcDbBlockTableRecord> ms(db.modelSpaceId(), AcDb::kForRead);
    EXPECT_TRUE(ms->hasEntities());
    AcDbObjectPointer<AcDbBlockTableRecord> ps(db.paperSpaceId(), AcDb::kForRead);
    EXPECT_FALSE(ps->hasEntities());
}

TEST_F(DbEntityBlockTest, AppendKeepsAGivenLayerAndRefusesWhatItCannotTake)
{
    AcDbObjectPointer<AcDbBlockTableRecord> ms(db.modelSpaceId(), AcDb::kForWrite);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, nullptr), Acad::eNullEntityPointer);

    auto* dot = new EntTestDot(1);
    // The linetype is set before the append, to show that the append fills in only what was left
    // unset; the previous test covers an entity without one.
    dot->setLinetype(db.continuousLinetype());
    ASSERT_EQ(ms->appendAcDbEntity(id, dot), Acad::eOk);
    EXPECT_TRUE(dot->isWriteEnabled()); // left open for write
    EXPECT_EQ(dot->linetypeId(), db.continuousLinetype());
    // Once resident it cannot be appended again, here or elsewhere.
    AcDbObjectId again;
    EXPECT_EQ(ms->appendAcDbEntity(again, dot), Acad::eAlreadyInDb);
    EXPECT_TRUE(again.isNull());
    dot->close();
    // The write open has to end here, or the read open of the same model space below would be
    // refused.
    ms.close();

    // A block open for read, and a block outside any database.
    AcDbObjectPointer<AcDbBlockTableRecord> readOnly(db.modelSpaceId(), AcDb::kForRead);
    // This dot lives on the stack, so it may only be handed to appends that must refuse it; a
    // drawing must not become the owner of a local variable.
    EntTestDot loose;
    EXPECT_EQ(readOnly->appendAcDbEntity(id, &loose), Acad::eNotOpenForWrite);
    AcDbBlockTableRecord detached;
    EXPECT_EQ(detached.appendAcDbEntity(id, &loose), Acad::eNoDatabase);
    // A refusal must come before the entity is changed: it has no owner and is not resident after
    // both attempts.
    EXPECT_FALSE(loose.isDatabaseResident());
    EXPECT_TRUE(loose.ownerId().isNull());
    readOnly.close();
    EXPECT_EQ(visit(db.modelSpaceId()).size(), 1u);
}

TEST_F(DbEntityBlockTest, IteratorSkipsErasedEntitiesOnlyWhenAskedAndSeeks)
{
    const std::vector<AcDbObjectId> ids = appendDots(db.modelSpaceId(), 1, 4);
    // Erases positions 0 and 2, that is dots 1 and 3, so an erased entity stands both at the start
    // and between two live ones.
    for (int i : {0, 2})
    {
        AcDbObjectPointer<EntTestDot> dot(ids[i], AcDb::kForWrite);
        ASSERT_EQ(dot->erase(), Acad::eOk);
    }
    EXPECT_EQ(visit(db.modelSpaceId()), (std::vector<AcDbObjectId>{ids[1], ids[3]}));
    EXPECT_EQ(visit(db.modelSpaceId(), true, false), ids);
    EXPECT_EQ(visit(db.modelSpaceId(), false), (std::vector<AcDbObjectId>{ids[3], ids[1]}));

    AcDbObjectPointer<AcDbBlockTableRecord> ms(db.modelSpaceId(), AcDb::kForRead);
    EXPECT_TRUE(ms->hasEntities());
    AcDbBlockTableRecordIterator* it = nullptr;
    ASSERT_EQ(ms->newIterator(it), Acad::eOk);
    EXPECT_EQ(it->blockTableRecord(), ms.object());
    ASSERT_EQ(it->seek(ids[2]), Acad::eOk); // an erased one can be sought
    AcDbEntity* entity = nullptr;
    // A plain getEntity refuses an erased entity and hands back null; the next call passes true as
    // its last argument to open it all the same.
    EXPECT_EQ(it->getEntity(entity), Acad::eWasErased);
    EXPECT_EQ(entity, nullptr);
    ASSERT_EQ(it->getEntity(entity, AcDb::kForRead, true), Acad::eOk);
    EXPECT_EQ(EntTestDot::cast(entity)->number, 3);
    entity->close();
    // Neither the block's own id nor a null entity is in the list. Both seeks fail and leave the
    // position at ids[2], which the step below depends on.
    EXPECT_EQ(it->seek(db.modelSpaceId()), Acad::eInvalidInput);
    EXPECT_EQ(it->seek(static_cast<const AcDbEntity*>(nullptr)), Acad::eInvalidInput);
    // From ids[2] the next live entity is ids[3]; one more step passes the end, where id and
    // entity queries return eInvalidIndex.
    it->step();
    AcDbObjectId id;
    ASSERT_EQ(it->getEntityId(id), Acad::eOk);
    EXPECT_EQ(id, ids[3]);
    it->step();
    EXPECT_TRUE(it->done());
    EXPECT_EQ(it->getEntityId(id), Acad::eInvalidIndex);
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(it->getEntity(entity), Acad::eInvalidIndex);
    delete it;
    ms.close();

    // Every entity erased: the block holds none that count.
    for (int i : {1, 3})
    {
        AcDbObjectPointer<EntTestDot> dot(ids[i], AcDb::kForWrite);
        dot->erase();
    }
    AcDbObjectPointer<AcDbBlockTableRecord> again(db.modelSpaceId(), AcDb::kForRead);
    EXPECT_FALSE(again->hasEntities());
}

TEST_F(DbEntityBlockTest, UndoOfAnAppendTakesTheEntityOutOfTheBlockAndRedoPutsItBack)
{
    // Appended before the group opens, so the undo has to leave this one in place.
    const std::vector<AcDbObjectId> kept = appendDots(db.modelSpaceId(), 1, 1);
    vdhost::beginUndoGroup(&db);
    const std::vector<AcDbObjectId> added = appendDots(db.modelSpaceId(), 2, 2);
    vdhost::endUndoGroup(&db);
    ASSERT_EQ(visit(db.modelSpaceId()).size(), 3u);

    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    // Erased entities are included in this walk. Getting only the first id shows that undo takes
    // the two added ones out of the list and does not merely mark them erased.
    EXPECT_EQ(visit(db.modelSpaceId(), true, false), kept);
    EXPECT_TRUE(added[0].isErased());

    ASSERT_EQ(vdhost::redoLastGroup(&db), Acad::eOk);
    // Redo must restore the order too: both entities come back behind the kept one, with the same
    // ids.
    EXPECT_EQ(visit(db.modelSpaceId()), (std::vector<AcDbObjectId>{kept[0], added[0], added[1]}));
}

TEST_F(DbEntityBlockTest, ErasingABlockErasesItsEntitiesOrNothing)
{
    const AcDbObjectId block = addBlock(L"Pump");
    const std::vector<AcDbObjectId> ids = appendDots(block, 1, 3);
    const std::vector<AcDbObjectId> others = appendDots(db.modelSpaceId(), 10, 1);

    // An entity open elsewhere: the erase is refused with the open's status, nothing erased.
    {
        // The middle entity is the one held open, so the loop after this scope can show that
        // neither the entity before it nor the one after it was erased by the refused attempt.
        AcDbObjectPointer<EntTestDot> reader(ids[1], AcDb::kForRead);
        AcDbObjectPointer<AcDbBlockTableRecord> record(block, AcDb::kForWrite);
        EXPECT_EQ(record->erase(), Acad::eWasOpenForRead);
        EXPECT_FALSE(record->isErased());
    }
    for (const AcDbObjectId& id : ids)
        EXPECT_FALSE(id.isErased());

    // Erased in an undo group: the block and its entities go; model space is untouched.
    vdhost::beginUndoGroup(&db);
    {
        AcDbObjectPointer<AcDbBlockTableRecord> record(block, AcDb::kForWrite);
        ASSERT_EQ(record->erase(), Acad::eOk);
    }
    vdhost::endUndoGroup(&db);
    EXPECT_TRUE(block.isErased());
    for (const AcDbObjectId& id : ids)
        EXPECT_TRUE(id.isErased());
    EXPECT_FALSE(others[0].isErased());

    // Undo brings all back, redo erases all again.
    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    EXPECT_FALSE(block.isErased());
    for (const AcDbObjectId& id : ids)
        EXPECT_FALSE(id.isErased());
    ASSERT_EQ(vdhost::redoLastGroup(&db), Acad::eOk);
    EXPECT_TRUE(block.isErased());
    for (const AcDbObjectId& id : ids)
        EXPECT_TRUE(id.isErased());

    // Unerasing the block alone leaves its entities erased.
    {
        // The third argument allows an erased record to be opened; erase(false) then reverses the
        // erase of that record only.
        AcDbObjectPointer<AcDbBlockTableRecord> record(block, AcDb::kForWrite, true);
        ASSERT_EQ(record->erase(false), Acad::eOk);
    }
    EXPECT_FALSE(block.isErased());
    EXPECT_TRUE(ids[0].isErased());
}

TEST_F(DbEntityBlockTest, TheEntityListIsFiledWithTheBlock)
{
    const AcDbObjectId block = addBlock(L"Valve");
    const std::vector<AcDbObjectId> ids = appendDots(block, 1, 3);
    vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
    {
        AcDbObjectPointer<AcDbBlockTableRecord> record(block, AcDb::kForRead);
        ASSERT_EQ(record->dwgOutFields(&filer), Acad::eOk);
    }
    filer.rewind();
    // This record is never added to a table. It only takes in the filed fields, so its list can be
    // compared with the ids appended to the real block.
    AcDbBlockTableRecord copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(copy.entityIds(), ids);
    // Reading must use exactly the bytes written; a remainder would mean that writer and reader
    // disagree about the layout.
    EXPECT_EQ(filer.bytePosition(), filer.byteSize());

    // Every cut of the stream is refused and leaves the record as it was.
    const std::vector<std::uint8_t> bytes = filer.bytes();
    // Cuts run from 0 to one byte short of the full length, which is the only complete stream and
    // was read above.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        vdhost::DwgMemoryFiler cutFiler(AcDb::kCopyFiler);
        cutFiler.setBytes(bytes.data(), cut);
        AcDbBlockTableRecord target;
        EXPECT_NE(target.dwgInFields(&cutFiler), Acad::eOk) << cut;
        EXPECT_TRUE(target.entityIds().empty()) << cut;
    }
}

TEST_F(DbEntityBlockTest, OlderRecordsWithoutEntitiesAndDamagedCountsRead)
{
    // Builds a record stream by hand, so that the version, the presence of the list and its count
    // can each differ from what the current writer would produce.
    auto recordStream =
        [](Adesk::UInt32 version, bool withList, Adesk::UInt32 count, const std::vector<AcDbObjectId>& ids)
    {
        auto filer = std::make_unique<vdhost::DwgMemoryFiler>(AcDb::kCopyFiler);
        AcDbBlockTableRecord named;
        named.setName(L"Old");
        // The qualified call writes only the symbol table record part. A virtual call would add
        // the block fields in the current version, and those are what follows by hand.
        named.AcDbSymbolTableRecord::dwgOutFields(filer.get());
        filer->writeUInt32(version);
        filer->writePoint3d(AcGePoint3d(1.0, 2.0, 3.0));
        filer->writeString(L"kept");
        filer->writeSoftPointerId(AcDbObjectId());
        if (withList)
        {
            // The count is written as given and not taken from ids, which is what lets the damaged
            // case announce more ids than follow.
            filer->writeUInt32(count);
            for (const AcDbObjectId& id : ids)
                filer->writeHardOwnershipId(id);
        }
        filer->rewind();
        return filer;
    };
    const std::vector<AcDbObjectId> ids = appendDots(db.modelSpaceId(), 1, 2);

    // Version 1 had no entity list: it reads as a block without entities.
    AcDbBlockTableRecord target;
    auto v1 = recordStream(1, false, 0, {});
    ASSERT_EQ(target.dwgInFields(v1.get()), Acad::eOk);
    EXPECT_EQ(target.origin(), AcGePoint3d(1.0, 2.0, 3.0));
    EXPECT_TRUE(target.entityIds().empty());

    auto v2 = recordStream(2, true, 2, ids);
    ASSERT_EQ(target.dwgInFields(v2.get()), Acad::eOk);
    EXPECT_EQ(target.entityIds(), ids);

    // Null ids (entities a clone did not copy) are dropped.
    auto withNull = recordStream(2, true, 3, {ids[0], AcDbObjectId(), ids[1]});
    // The count of 3 includes the null id, so three ids are read and two are kept in their order.
    ASSERT_EQ(target.dwgInFields(withNull.get()), Acad::eOk);
    EXPECT_EQ(target.entityIds(), ids);

    // A count far beyond the data ends at the end of the stream; the record keeps its list.
    auto damaged = recordStream(2, true, 0xFFFFFFFFu, ids);
    // Two ids follow a count of 4294967295. The list checked next was set by the earlier read into
    // this same target, so it shows that a failed read does not replace it.
    EXPECT_EQ(target.dwgInFields(damaged.get()), Acad::eEndOfFile);
    EXPECT_EQ(target.entityIds(), ids);

    auto newer = recordStream(3, true, 0, {});
    // The stream carries an empty list, so a reader that went on past the unknown version would
    // clear the ids checked below.
    EXPECT_EQ(target.dwgInFields(newer.get()), Acad::eMakeMeProxy);
    EXPECT_EQ(target.entityIds(), ids);
}
} // namespace dbEntityBlockTest
