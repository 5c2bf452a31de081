// The object table: ids, handles, old ids across databases, hard-reference counts, copies
// and clones, identity exchange, the object part's filing and the undo recording hook.

#include "ObjTestThing.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbIdMapping.h"
#include "db/DbObjectAccess.h"
#include "db/DbSlot.h"
#include "db/DbUndo.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "db/resbuf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

// ObjTestThing (ObjTestThing.h) is shared by the database tests; its members are defined here,
// at file scope, where the class is declared.
ACRX_DXF_DEFINE_MEMBERS(ObjTestThing, AcDbObject, 29, 6, 0, OBJTESTTHING, VdHostTests)

namespace dbObjectTableTest
{

// Another class, and one that refuses to be cloned.
class TableTestOther : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(TableTestOther);
};
ACRX_DXF_DEFINE_MEMBERS(TableTestOther, AcDbObject, 29, 6, 0, TABLETESTOTHER, VdHostTests)

class TableTestNoClone : public ObjTestThing
{
public:
    ACRX_DECLARE_MEMBERS(TableTestNoClone);

protected:
    // Reports success while handing back no object. The last part of
    // DefaultClonesGoThroughTheFiler relies on this pair: a caller that sees eOk must still test
    // the clone for null, and the id map must gain no pair.
    Acad::ErrorStatus subDeepClone(AcDbObject*, AcDbObject*& clone, AcDbIdMapping&,
                                   Adesk::Boolean) const override
    {
        clone = nullptr;
        return Acad::eOk;
    }
};
ACRX_DXF_DEFINE_MEMBERS(TableTestNoClone, ObjTestThing, 29, 6, 0, TABLETESTNOCLONE, VdHostTests)

namespace
{
// Gives each test its own empty database and the helpers to fill it. The helpers close what they
// open, except open(), whose result the test must close itself.
class DbObjectTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The classes are registered before any object of them is made, since desc(), cast() and
        // the class checks depend on it. SetUp runs once per test, so these calls are repeated
        // within one process.
        ObjTestThing::rxInit();
        TableTestOther::rxInit();
        TableTestNoClone::rxInit();
        db = std::make_unique<AcDbDatabase>(false);
    }

    // Makes one object, adds it to the given database or, with a null pointer, to the fixture's
    // own, and returns its id with the object closed. The references are set while the object is
    // still outside the database. After the add the database owns the object, so it is never
    // deleted here.
    AcDbObjectId addThing(int value, AcDbDatabase* into = nullptr, AcDbObjectId hard = AcDbObjectId(),
                          AcDbObjectId soft = AcDbObjectId())
    {
        auto* thing = new ObjTestThing(value);
        thing->setHardRef(hard);
        thing->setSoftRef(soft);
        AcDbObjectId id;
        EXPECT_EQ((into != nullptr ? into : db.get())->addAcDbObject(id, thing), Acad::eOk);
        // An object comes out of addAcDbObject open. Without this close, a later open of the same
        // id would be refused.
        thing->close();
        return id;
    }

    // Passes true as the last argument so that erased objects open too; SwapIdWith and valueOf()
    // on an erased id need that. A failed open is reported and gives null, and a successful one
    // must be closed by the caller.
    ObjTestThing* open(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForWrite)
    {
        ObjTestThing* thing = nullptr;
        EXPECT_EQ(acdbOpenObject(thing, id, mode, true), Acad::eOk);
        return thing;
    }

    // Opens for read, copies the value out and closes again. The object must not be open for write
    // at the time. -1 marks a failed open, so the tests store no negative values.
    int valueOf(AcDbObjectId id)
    {
        ObjTestThing* thing = open(id, AcDb::kForRead);
        if (thing == nullptr)
            return -1;
        const int value = thing->value();
        thing->close();
        return value;
    }

    // Returns the object's own chain, not a copy, so callers only read it and don't release it.
    // The cast is needed because the accessor hands out a changeable reference to the chain's
    // head.
    static resbuf* xdataOf(const AcDbObject* obj)
    {
        return vdhost::DbObjectAccess::xdata(const_cast<AcDbObject*>(obj));
    }
    // Gives the object extended data of one application with one string.
    static void setXdata(AcDbObject* obj, const ACHAR* app, const ACHAR* text)
    {
        // A reference to the head pointer inside the object: assigning to it below replaces the
        // object's data in place. The old chain is released first, because overwriting the head
        // would lose it.
        resbuf*& xdata = vdhost::DbObjectAccess::xdata(obj);
        acutRelRb(xdata);
        // The list is type and value pairs ended by 0: group 1001 names the application and group
        // 1000 carries the string. The application group has to come first, as it says whose data
        // follows.
        xdata = acutBuildList(AcDb::kDxfRegAppName, app, AcDb::kDxfXdAsciiString, text, 0);
    }
    // Flattens the chain into one comparable string, for example "1001:APP;1000:kept;". No
    // extended data gives an empty string, and a null string value prints as nothing. It reads
    // rstring without looking at the type, so it suits chains of string groups only.
    static std::wstring xdataText(const AcDbObject* obj)
    {
        std::wstring text;
        for (const resbuf* rb = xdataOf(obj); rb != nullptr; rb = rb->rbnext)
            text +=
                std::to_wstring(rb->restype) + L":" + (rb->resval.rstring ? rb->resval.rstring : L"") + L";";
        return text;
    }

    // Held by pointer so that a test can destroy the database halfway through and look at what is
    // left, as DeletingTheWorkingDatabaseClearsIt does.
    std::unique_ptr<AcDbDatabase> db;
};

TEST_F(DbObjectTableTest, HandlesAndIds)
{
    // Both starting values are read before anything is added, and every later expectation is
    // relative to them, so the test doesn't depend on what a new database already holds.
    const AcDbHandle seed = db->handseed();
    const Adesk::Int32 before = db->approxNumObjects();
    AcDbObjectId ids[3];
    for (int i = 0; i < 3; ++i)
        ids[i] = addThing(i);
    for (int i = 0; i < 3; ++i)
    {
        // With a seed of S the three objects get S, S+1 and S+2, which leaves the seed at S+3.
        EXPECT_EQ(ids[i].handle().value(), seed.value() + static_cast<Adesk::UInt64>(i));
        EXPECT_EQ(ids[i].database(), db.get());
        EXPECT_TRUE(ids[i].isValid());
        EXPECT_FALSE(ids[i].isErased());
        EXPECT_EQ(ids[i].objectClass(), ObjTestThing::desc());
        AcDbObjectId found;
        ASSERT_EQ(db->getAcDbObjectId(found, false, ids[i].handle()), Acad::eOk);
        EXPECT_EQ(found, ids[i]);
    }
    EXPECT_EQ(db->handseed().value(), seed.value() + 3);
    EXPECT_EQ(db->approxNumObjects(), before + 3);

    // Starts as a valid id on purpose: the failed lookup has to reset it to null, not leave the
    // old value standing.
    AcDbObjectId id = ids[0];
    EXPECT_EQ(db->getAcDbObjectId(id, false, AcDbHandle(seed.value() + 50)), Acad::eUnknownHandle);
    EXPECT_TRUE(id.isNull());
    // The null handle is refused even though the create flag is true, so no slot can ever be made
    // for it.
    EXPECT_EQ(db->getAcDbObjectId(id, true, AcDbHandle()), Acad::eNullHandle);

    // A handle referenced before its object exists: an empty slot, and the seed moves past it.
    const AcDbHandle ahead(seed.value() + 50);
    ASSERT_EQ(db->getAcDbObjectId(id, true, ahead), Acad::eOk);
    EXPECT_EQ(id.handle(), ahead);
    EXPECT_TRUE(id.isValid());
    // An empty slot counts as erased although its id is valid and has a database. Callers
    // therefore can't take a valid id to mean that an object exists.
    EXPECT_TRUE(id.isErased());
    EXPECT_EQ(id.objectClass(), nullptr);
    EXPECT_EQ(db->handseed().value(), ahead.value() + 1);
    // Asking again for the same handle must find the slot made above, not add a second one. Three
    // objects and one empty slot give the count of before + 4.
    AcDbObjectId again;
    ASSERT_EQ(db->getAcDbObjectId(again, true, ahead), Acad::eOk);
    EXPECT_EQ(again, id);
    EXPECT_EQ(db->approxNumObjects(), before + 4);
    // The next object takes S+51, straight after the reserved handle S+50. The unused handles from
    // S+3 to S+49 are skipped, not filled in later.
    EXPECT_EQ(addThing(9).handle().value(), ahead.value() + 1);

    // The null id.
    const AcDbObjectId null;
    EXPECT_TRUE(null.isNull());
    EXPECT_FALSE(null.isValid());
    // The null id is neither valid nor erased. The empty slot above is both, so the two states can
    // be told apart.
    EXPECT_FALSE(null.isErased());
    EXPECT_EQ(null.database(), nullptr);
    EXPECT_TRUE(null.handle().isNull());
    EXPECT_EQ(null.asOldId(), 0);
    EXPECT_EQ(null, AcDbObjectId::kNull);

    // Adding null or a resident object.
    EXPECT_EQ(db->addAcDbObject(nullptr), Acad::eNullObjectPointer);
    ObjTestThing* resident = open(ids[0]);
    // The refusal must leave the resident object as it was, still open under its own id, which is
    // why it is closed normally afterwards.
    EXPECT_EQ(db->addAcDbObject(resident), Acad::eAlreadyInDb);
    resident->close();
}

// A stream naming the highest handles (a damaged file) must not turn the handle seed over to
// the null handle and the handles in use.
TEST_F(DbObjectTableTest, HandleSeedNeverWrapsAround)
{
    // All 64 bits set, the largest value a handle can hold. Adding one to it would give 0, the
    // null handle.
    const Adesk::UInt64 last = ~Adesk::UInt64(0);
    const AcDbObjectId first = addThing(1);

    // (A file filer with a database resolves and makes the handles of a stream so.)
    AcDbObjectId id;
    // The seed must stay above each handle in use, and nothing lies above this one, so the request
    // is refused and the id comes back null.
    EXPECT_EQ(db->getAcDbObjectId(id, true, AcDbHandle(last)), Acad::eInvalidInput);
    EXPECT_TRUE(id.isNull());
    // One below the top is still accepted: the seed moves to the last value and has nowhere
    // further to go.
    ASSERT_EQ(db->getAcDbObjectId(id, true, AcDbHandle(last - 1)), Acad::eOk);
    EXPECT_EQ(db->handseed().value(), last);

    // The handles are used up: adding answers so and leaves the object to the caller.
    auto* thing = new ObjTestThing(2);
    // The seed now stands on the last value, which can't be given out without wrapping. The add
    // fails before the object becomes resident, so the test still owns it and deletes it.
    EXPECT_EQ(db->addAcDbObject(thing), Acad::eOutOfMemory);
    EXPECT_FALSE(thing->isDatabaseResident());
    delete thing;
    EXPECT_EQ(db->handseed().value(), last);
    // The first object must still be found under its own handle, which shows that the failed
    // requests did not disturb the handles in use.
    AcDbObjectId found;
    ASSERT_EQ(db->getAcDbObjectId(found, false, first.handle()), Acad::eOk);
    EXPECT_EQ(found, first);
}

TEST_F(DbObjectTableTest, OldIdsAreUniqueAcrossDatabasesAndNeverReused)
{
    // Objects are added to the two databases in turn, so even indexes of ids belong to db and odd
    // ones to other. Both sets draw their old ids from the same numbering.
    auto other = std::make_unique<AcDbDatabase>(false);
    std::vector<AcDbObjectId> ids;
    for (int i = 0; i < 4; ++i)
    {
        ids.push_back(addThing(i));
        ids.push_back(addThing(i, other.get()));
    }
    std::set<Adesk::IntPtr> oldIds;
    for (const AcDbObjectId& id : ids)
    {
        const Adesk::IntPtr oldId = id.asOldId();
        // 0 is kept for the null id, so a real object's old id must be greater.
        EXPECT_GT(oldId, 0);
        oldIds.insert(oldId);
        // Cut to 32 bits (result buffers, archives) and back.
        const Adesk::Int32 cut = static_cast<Adesk::Int32>(oldId);
        // The number survives a cut to 32 bits only while old ids stay small. Handing out pointer
        // values instead would break this round trip on a 64-bit build.
        AcDbObjectId back;
        EXPECT_EQ(back.setFromOldId(cut), id);
    }
    EXPECT_EQ(oldIds.size(), ids.size());
    // Begins as a real id so that each of the three calls has something to clear: 0 stands for
    // null, a number far past the largest given out has no slot, and negative numbers are refused.
    AcDbObjectId none = ids[0];
    EXPECT_TRUE(none.setFromOldId(0).isNull());
    EXPECT_TRUE(none.setFromOldId(*oldIds.rbegin() + 1000000).isNull());
    EXPECT_TRUE(none.setFromOldId(-5).isNull());

    // Order and hashing follow the old id.
    std::vector<AcDbObjectId> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 1; i < sorted.size(); ++i)
        EXPECT_LT(sorted[i - 1].asOldId(), sorted[i].asOldId());
    // Null has old id 0 and the smallest real one is above 0, so null sorts ahead of every object.
    EXPECT_LT(AcDbObjectId(), sorted[0]);
    const std::unordered_set<AcDbObjectId> set(ids.begin(), ids.end());
    EXPECT_EQ(set.size(), ids.size());

    // The database goes: its ids stay comparable and findable by old id, but are dead.
    const AcDbObjectId gone = ids[1];
    const Adesk::IntPtr goneOld = gone.asOldId();
    other.reset();
    EXPECT_FALSE(gone.isValid());
    // An id whose database is gone reads as erased and not valid, unlike the null id, which is not
    // erased. Code holding such an id can still compare it but finds no class or database behind
    // it.
    EXPECT_TRUE(gone.isErased());
    EXPECT_EQ(gone.database(), nullptr);
    EXPECT_EQ(gone.objectClass(), nullptr);
    AcDbObjectId found;
    // The slot outlives its database, so the old number still leads to the same dead id. It must
    // not be given to a new object, or a stale id would silently reach something else.
    EXPECT_EQ(found.setFromOldId(goneOld), gone);
    EXPECT_TRUE(ids[0].isValid());
    // New objects take new numbers.
    EXPECT_GT(addThing(5).asOldId(), *oldIds.rbegin());
}

TEST_F(DbObjectTableTest, OldIdsFollowEachOtherAcrossTheChunksOfTheSlotTable)
{
    // More objects than one chunk of the process-wide table holds: each new id takes the next
    // number, and each number leads back to its id, on both sides of every chunk boundary.
    constexpr int kObjects = static_cast<int>(vdhost::DbSlot::kChunkBytes / sizeof(vdhost::DbSlot)) + 4000;
    // The run is longer than a chunk's worth of slots, so it crosses a chunk boundary wherever in
    // a chunk the earlier tests of the process left the numbering.
    std::vector<AcDbObjectId> ids;
    ids.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i)
        ids.push_back(addThing(i));
    for (size_t i = 0; i < ids.size(); ++i)
    {
        // The first object has no predecessor to compare with. The step of exactly one holds
        // because nothing else in the process adds objects during this loop.
        if (i > 0 && ids[i].asOldId() != ids[i - 1].asOldId() + 1)
        {
            // Reports once and leaves the loop. An EXPECT in its place would print a failure for
            // each of the thousands of objects after a shift.
            ADD_FAILURE() << "object " << i << ": old id " << ids[i].asOldId() << " after "
                          << ids[i - 1].asOldId();
            break;
        }
        AcDbObjectId back;
        if (back.setFromOldId(ids[i].asOldId()) != ids[i])
        {
            ADD_FAILURE() << "object " << i << ": old id " << ids[i].asOldId() << " leads elsewhere";
            break;
        }
    }
    // Opens the object at the far end, which shows that the last slot leads to the right object
    // and not merely to the right number.
    EXPECT_EQ(valueOf(ids.back()), kObjects - 1);
}

// A slot's table and its three flags share one word: each flag is set and cleared alone, a new
// table keeps the flags, swapping flags keeps the tables, and the id reads them back.
TEST_F(DbObjectTableTest, ASlotKeepsItsTableAndEachFlagApart)
{
    vdhost::DbTable* const table = vdhost::DbObjectAccess::objectTable(db.get());
    const AcDbObjectId id = addThing(1);
    const AcDbObjectId otherId = addThing(2);
    vdhost::DbSlot* const slot = id.slot();
    vdhost::DbSlot* const other = otherId.slot();
    ASSERT_EQ(slot->table(), table);
    // The defaulted comparison lets one EXPECT_EQ compare all three flags, so a change to a
    // neighbouring flag shows up as well.
    struct Flags
    {
        bool erased, unappended, erasedAtOpen;
        bool operator==(const Flags&) const = default;
    };
    const auto flagsOf = [](const vdhost::DbSlot* s)
    { return Flags{s->erased(), s->unappended(), s->erasedAtOpen()}; };
    // Goes through the three setters one after another. A setter that overwrote the shared word
    // would damage a flag set just before it, and flagsOf() would show that.
    const auto set = [](vdhost::DbSlot* s, const Flags& f)
    {
        s->setErased(f.erased);
        s->setUnappended(f.unappended);
        s->setErasedAtOpen(f.erasedAtOpen);
    };
    // Runs through all eight combinations. For example 5 sets erased and erasedAtOpen but not
    // unappended, while the other slot gets just unappended, so the swap at the end has to change
    // every flag of both.
    for (int bits = 0; bits < 8; ++bits)
    {
        const Flags flags{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        const Flags opposite{!flags.erased, !flags.unappended, !flags.erasedAtOpen};
        SCOPED_TRACE(bits);
        set(slot, flags);
        set(other, opposite);
        EXPECT_EQ(slot->table(), table);
        EXPECT_EQ(flagsOf(slot), flags);
        // Either erased or unappended makes the id read as erased. The erasedAtOpen flag has no
        // say in it, and none of the flags affects whether the id is valid.
        EXPECT_EQ(id.isErased(), flags.erased || flags.unappended);
        EXPECT_TRUE(id.isValid());
        EXPECT_EQ(id.database(), db.get());

        // One flag changed leaves the others and the table.
        slot->setUnappended(!flags.unappended);
        EXPECT_EQ(flagsOf(slot), (Flags{flags.erased, !flags.unappended, flags.erasedAtOpen}));
        EXPECT_EQ(slot->table(), table);
        // Put back before going on, because the checks that follow compare with the round's
        // original flags.
        slot->setUnappended(flags.unappended);

        // No table (the database gone) and back: the flags stay.
        slot->setTable(nullptr);
        EXPECT_EQ(slot->table(), nullptr);
        EXPECT_FALSE(id.isValid());
        EXPECT_EQ(id.database(), nullptr);
        EXPECT_EQ(flagsOf(slot), flags);
        // The table is restored before the swap so that the round can also show that swapping
        // leaves both table pointers alone.
        slot->setTable(table);
        EXPECT_EQ(slot->table(), table);

        slot->swapFlagsWith(*other);
        EXPECT_EQ(flagsOf(slot), opposite);
        EXPECT_EQ(flagsOf(other), flags);
        EXPECT_EQ(slot->table(), table);
        EXPECT_EQ(other->table(), table);
    }
    set(slot, Flags{false, false, false});
    set(other, Flags{false, false, false});
}

TEST_F(DbObjectTableTest, CountHardReferences)
{
    // Expected holders: c is held by the unnamed object and by b, and not by the erased one, which
    // makes 2. d is held by the extension dictionary of b and by held, also 2; the soft reference
    // from b adds nothing.
    const AcDbObjectId c = addThing(0);
    const AcDbObjectId d = addThing(0);
    const AcDbObjectId unused = addThing(0);
    addThing(1, nullptr, c);                           // hard -> c
    const AcDbObjectId b = addThing(2, nullptr, c, d); // hard -> c, soft -> d (not counted)
    const AcDbObjectId erased = addThing(3, nullptr, c);
    const AcDbObjectId held = addThing(4, nullptr, d);
    ObjTestThing* obj = open(erased);
    ASSERT_EQ(obj->erase(), Acad::eOk); // erased objects hold nothing
    obj->close();
    obj = open(b);
    // Assigns through the accessor's reference. A plain object serves as the dictionary here,
    // since the count looks at the id alone.
    vdhost::DbObjectAccess::extensionDictionary(obj) = d; // hard ownership counts
    obj->close();

    ObjTestThing* heldOpen = open(held); // open for write while counting: still counted
    AcDbObjectIdArray ids;
    ids.append(c);
    ids.append(d);
    ids.append(unused);
    // c is listed twice on purpose. Each position must receive the full count of 2, not have the
    // references shared out between them.
    ids.append(c);
    // Filled with 99 so that an entry the call never wrote can't pass for a count, above all the
    // expected 0 for the unused object.
    Adesk::UInt32 counts[4] = {99, 99, 99, 99};
    ASSERT_EQ(db->countHardReferences(ids, counts), Acad::eOk);
    EXPECT_EQ(counts[0], 2u);
    EXPECT_EQ(counts[1], 2u);
    EXPECT_EQ(counts[2], 0u);
    EXPECT_EQ(counts[3], 2u);
    // The count must not close or downgrade an object that somebody else has open.
    EXPECT_TRUE(heldOpen->isWriteEnabled());
    heldOpen->close();
    // Closed objects were opened for the count and closed again.
    ObjTestThing* check = open(b);
    // Opening for write would fail if the count had left this object open, so the open itself is
    // the check.
    ASSERT_NE(check, nullptr);
    vdhost::DbObjectAccess::extensionDictionary(check) = AcDbObjectId();
    check->close();
    EXPECT_EQ(db->countHardReferences(ids, nullptr), Acad::eNullObjectPointer);
}

TEST_F(DbObjectTableTest, CopyFromAndClone)
{
    const AcDbObjectId ownerA = addThing(0);
    const AcDbObjectId ownerB = addThing(0);
    const AcDbObjectId target = addThing(1);
    const AcDbObjectId source = addThing(2, nullptr, ownerA);

    ObjTestThing* src = open(source);
    src->setOwnerId(ownerA);
    setXdata(src, L"VDUT_SHADE", L"1F");
    ObjTestThing* dst = open(target);
    dst->setOwnerId(ownerB);
    // A sibling class: it shares AcDbObject with the target but is no ObjTestThing, so copying
    // from it must be refused.
    TableTestOther other;

    struct Case
    {
        const AcRxObject* from;
        Acad::ErrorStatus expected;
    };
    // The refused sources come first and must leave the target usable. Copying an object onto
    // itself has to succeed without losing its data, and the real source comes last because the
    // checks below expect its values.
    const Case cases[] = {{nullptr, Acad::eNullObjectPointer},
                          {&other, Acad::eNotThatKindOfClass},
                          {dst, Acad::eOk},
                          {src, Acad::eOk}};
    for (const Case& c : cases)
        EXPECT_EQ(dst->copyFrom(c.from), c.expected);
    // Fields and extended data copied; the id and owner stay.
    EXPECT_EQ(dst->value(), 2);
    // The source was made with ownerA as both hard reference and owner. The reference is a field
    // and is copied; the owner is part of the object's place in the database, so the target keeps
    // ownerB.
    EXPECT_EQ(dst->hardRef(), ownerA);
    EXPECT_EQ(dst->ownerId(), ownerB);
    EXPECT_EQ(dst->objectId(), target);
    EXPECT_EQ(xdataText(dst), L"1001:VDUT_SHADE;1000:1F;");

    // clone: a new object of the class, not resident, with the fields.
    AcRxObject* made = src->clone();
    ASSERT_NE(made, nullptr);
    ObjTestThing* copy = ObjTestThing::cast(made);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isDatabaseResident());
    EXPECT_EQ(copy->value(), 2);
    EXPECT_EQ(xdataText(copy), L"1001:VDUT_SHADE;1000:1F;");
    // The clone belongs to no database, so the caller must delete it. made and copy point to the
    // same object, which is why it is deleted once.
    delete made;
    src->close();
    dst->close();
}

TEST_F(DbObjectTableTest, HandOverTo)
{
    const AcDbObjectId owner = addThing(0);
    const AcDbObjectId id = addThing(1);
    const AcDbHandle handle = id.handle();
    ObjTestThing* old = open(id);
    old->setOwnerId(owner);
    setXdata(old, L"APP", L"kept");

    auto* replacement = new ObjTestThing(50);
    // The two refusals must leave the old object resident and the replacement unused, since the
    // successful call below uses both again.
    EXPECT_EQ(old->handOverTo(nullptr), Acad::eNullObjectPointer);
    ObjTestThing* resident = open(owner);
    EXPECT_EQ(old->handOverTo(resident), Acad::eAlreadyInDb);
    resident->close();
    // On success the call returns eObjectToBeDeleted, not eOk. The old object has lost its id and
    // is the caller's to delete, while the replacement is now resident, open for write and must be
    // closed.
    ASSERT_EQ(old->handOverTo(replacement), Acad::eObjectToBeDeleted);
    EXPECT_FALSE(old->isDatabaseResident());
    EXPECT_EQ(replacement->objectId(), id);
    EXPECT_TRUE(replacement->isWriteEnabled());
    EXPECT_EQ(replacement->ownerId(), owner);
    EXPECT_EQ(xdataText(replacement), L"1001:APP;1000:kept;");
    // The extended data was moved, not copied. If both objects kept the same chain, deleting the
    // old one would free data still in use by the replacement.
    EXPECT_EQ(xdataOf(old), nullptr);
    delete old;
    replacement->close();
    EXPECT_EQ(valueOf(id), 50);
    EXPECT_EQ(id.handle(), handle);

    // Only a write open hands over.
    ObjTestThing* reader = open(id, AcDb::kForRead);
    // The spare can live on the stack because this call is refused; an object that really took
    // over an id would belong to the database.
    ObjTestThing spare;
    EXPECT_EQ(reader->handOverTo(&spare), Acad::eNotOpenForWrite);
    reader->close();
}

TEST_F(DbObjectTableTest, SwapIdWith)
{
    const AcDbObjectId a = addThing(1);
    const AcDbObjectId b = addThing(2);
    const AcDbHandle handleA = a.handle();
    // b is erased before the swap so that the two objects differ in that state. Only then can the
    // test tell whether erasure follows the object or stays with the id.
    ObjTestThing* erasedB = open(b);
    ASSERT_EQ(erasedB->erase(), Acad::eOk);
    erasedB->close();

    ObjTestThing* objA = open(a);
    setXdata(objA, L"APP", L"a");
    // The other object must be closed, of this database, and not this one.
    ObjTestThing* readerB = open(b, AcDb::kForRead);
    EXPECT_EQ(objA->swapIdWith(b), Acad::eWasOpenForRead);
    readerB->close();
    EXPECT_EQ(objA->swapIdWith(a), Acad::eInvalidInput);
    AcDbDatabase side(false);
    // side is a separate database, so an object in it can't trade ids with one of db even though
    // both ids are valid.
    EXPECT_EQ(objA->swapIdWith(addThing(3, &side)), Acad::eWrongDatabase);
    EXPECT_EQ(objA->swapIdWith(AcDbObjectId()), Acad::eNullObjectId);

    // The true argument asks for the extended data to be exchanged as well. Since the objects
    // trade ids at the same time, the data ends up under the id it started with: a still shows
    // "a", now on the object with value 2.
    ASSERT_EQ(objA->swapIdWith(b, true), Acad::eOk);
    EXPECT_EQ(objA->objectId(), b);
    EXPECT_TRUE(objA->isWriteEnabled());
    EXPECT_EQ(xdataOf(objA), nullptr); // the extended data stayed with the id
    objA->close();
    // Each id reaches the other object; handles stay with the ids, erasure with the objects.
    EXPECT_EQ(valueOf(b), 1);
    EXPECT_FALSE(b.isErased());
    // The object now behind a is erased. The read works because the helper opens erased objects
    // too.
    EXPECT_EQ(valueOf(a), 2);
    EXPECT_TRUE(a.isErased());
    EXPECT_EQ(a.handle(), handleA);
    ObjTestThing* objB = open(a, AcDb::kForRead);
    EXPECT_EQ(xdataText(objB), L"1001:APP;1000:a;");
    objB->close();
}

TEST_F(DbObjectTableTest, ObjectPartFilesSelfDelimited)
{
    const AcDbObjectId owner = addThing(0);
    const AcDbObjectId extDict = addThing(0);
    const AcDbObjectId pointed = addThing(0);
    const AcDbObjectId id = addThing(7, nullptr, pointed);
    ObjTestThing* thing = open(id);
    thing->setOwnerId(owner);
    vdhost::DbObjectAccess::extensionDictionary(thing) = extDict;
    setXdata(thing, L"VDUT_SHADE", L"Абв");

    // Through a file filer (ids as handles, resolved through the database) and a copy
    // filer (old ids): two objects back to back, then a marker.
    for (AcDb::FilerType type : {AcDb::kFileFiler, AcDb::kCopyFiler})
    {
        SCOPED_TRACE(type);
        // The file filer needs the database to turn stored handles back into ids. The same
        // database serves for writing and reading, so the ids must come back equal.
        vdhost::DwgMemoryFiler filer(type, db.get());
        ASSERT_EQ(thing->dwgOutFields(&filer), Acad::eOk);
        // A second object with no owner, dictionary or extended data follows directly. If the
        // first read took too much or too little, this one would start in the wrong place.
        ObjTestThing loose(8);
        ASSERT_EQ(loose.dwgOutFields(&filer), Acad::eOk);
        filer.writeInt32(12345);
        filer.rewind();

        ObjTestThing first;
        ObjTestThing second;
        ASSERT_EQ(first.dwgInFields(&filer), Acad::eOk);
        ASSERT_EQ(second.dwgInFields(&filer), Acad::eOk);
        // The marker catches an error in the second object's length: a read that stops a byte
        // early or late gives some other number than 12345.
        Adesk::Int32 marker = 0;
        ASSERT_EQ(filer.readInt32(&marker), Acad::eOk);
        EXPECT_EQ(marker, 12345);
        EXPECT_EQ(first.ownerId(), owner);
        EXPECT_EQ(first.extensionDictionary(), extDict);
        EXPECT_EQ(first.hardRef(), pointed);
        EXPECT_EQ(first.value(), 7);
        EXPECT_EQ(xdataText(&first), L"1001:VDUT_SHADE;1000:Абв;");
        // The missing parts of the second object must read back as missing and not repeat what the
        // first object had.
        EXPECT_TRUE(second.ownerId().isNull());
        EXPECT_EQ(xdataOf(&second), nullptr);
        EXPECT_EQ(second.value(), 8);
    }

    // A truncated stream fails and changes nothing.
    vdhost::DwgMemoryFiler whole(AcDb::kCopyFiler);
    ASSERT_EQ(thing->dwgOutFields(&whole), Acad::eOk);
    std::vector<std::uint8_t> bytes = whole.bytes();
    // Keeps the first half of the bytes, so the read begins normally and runs out of data on the
    // way.
    bytes.resize(bytes.size() / 2);
    vdhost::DwgMemoryFiler cut(AcDb::kCopyFiler);
    cut.setBytes(bytes);
    // The target has a value and extended data of its own beforehand. Both must survive, so a read
    // may not store anything into the object until all of it has arrived.
    ObjTestThing target(99);
    setXdata(&target, L"OLD", L"x");
    EXPECT_NE(target.dwgInFields(&cut), Acad::eOk);
    EXPECT_EQ(target.value(), 99);
    EXPECT_TRUE(target.ownerId().isNull());
    EXPECT_EQ(xdataText(&target), L"1001:OLD;1000:x;");
    thing->close();
}

TEST_F(DbObjectTableTest, DwgInChecksTheClass)
{
    const AcDbObjectId id = addThing(3);
    ObjTestThing* thing = open(id, AcDb::kForRead);
    vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
    // dwgOut is used here where the test above uses dwgOutFields: its stream identifies the class,
    // which lets dwgIn refuse an object of another one.
    ASSERT_EQ(thing->dwgOut(&filer), Acad::eOk);
    thing->close();

    filer.rewind();
    TableTestOther other;
    EXPECT_EQ(other.dwgIn(&filer), Acad::eWrongObjectType);
    // The refused read may have moved the position, so the filer goes back to the start before the
    // matching class reads it.
    filer.rewind();
    ObjTestThing same;
    ASSERT_EQ(same.dwgIn(&filer), Acad::eOk);
    EXPECT_EQ(same.value(), 3);
}

TEST_F(DbObjectTableTest, ObjectPartInDxf)
{
    const AcDbObjectId owner = addThing(0);
    const AcDbObjectId extDict = addThing(0);
    const AcDbObjectId reactorOwner = addThing(0);
    const AcDbObjectId id = addThing(1);
    ObjTestThing* thing = open(id);
    thing->setOwnerId(owner);
    vdhost::DbObjectAccess::extensionDictionary(thing) = extDict;
    setXdata(thing, L"VDUT_SHADE", L"2A");

    vdhost::DxfMemoryFiler filer;
    ASSERT_EQ(thing->dxfOut(&filer), Acad::eOk);
    thing->close();
    std::vector<int> codes;
    for (const auto& item : filer.items())
        codes.push_back(item.code);
    // The order is fixed: 102, 360, 102 is the braced group with the extension dictionary, 330 is
    // the owner, and 1001 with 1000 is the extended data at the end.
    EXPECT_EQ(codes, std::vector<int>({102, 360, 102, 330, 1001, 1000}));

    ObjTestThing back;
    filer.rewind();
    ASSERT_EQ(back.dxfIn(&filer), Acad::eOk);
    EXPECT_EQ(back.ownerId(), owner);
    EXPECT_EQ(back.extensionDictionary(), extDict);
    EXPECT_EQ(xdataText(&back), L"1001:VDUT_SHADE;1000:2A;");

    // Groups of other readers ({ACAD_REACTORS ...}, the handle) are passed over, and the
    // object part ends at the subclass marker.
    vdhost::DxfMemoryFiler foreign;
    foreign.writeHandle(AcDb::kDxfHandle, AcDbHandle(0x2F));
    // The reactor group holds a 330 just as the owner does. The reader has to skip everything
    // between the braces, or it would take reactorOwner for the owner.
    foreign.writeString(AcDb::kDxfControlString, L"{ACAD_REACTORS");
    foreign.writeObjectId(AcDb::kDxfSoftPointerId, reactorOwner);
    foreign.writeString(AcDb::kDxfControlString, L"}");
    foreign.writeObjectId(AcDb::kDxfSoftPointerId, owner);
    foreign.writeString(AcDb::kDxfSubclass, L"ObjTestThing");
    foreign.rewind();
    ObjTestThing read;
    ASSERT_EQ(read.dxfInFields(&foreign), Acad::eOk);
    EXPECT_EQ(read.ownerId(), owner);
    EXPECT_TRUE(read.extensionDictionary().isNull());
    // The marker must still be waiting in the filer, because the derived class looks for it to
    // begin reading its own part.
    EXPECT_TRUE(foreign.atSubclassData(L"ObjTestThing"));
}

TEST_F(DbObjectTableTest, DefaultClonesGoThroughTheFiler)
{
    const AcDbObjectId pointed = addThing(0);
    // The owner stays open for write until the end of the test, as it is handed to two clone
    // calls.
    auto* owner = new ObjTestThing(0);
    ASSERT_EQ(db->addAcDbObject(owner), Acad::eOk);
    const AcDbObjectId id = addThing(5, nullptr, pointed);
    ObjTestThing* thing = open(id, AcDb::kForRead);

    AcDbIdMapping map(AcDb::kDcCopy);
    AcDbObject* clone = nullptr;
    ASSERT_EQ(thing->deepClone(owner, clone, map), Acad::eOk);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->database(), db.get());
    EXPECT_NE(clone->objectId(), id);
    EXPECT_EQ(clone->ownerId(), owner->objectId());
    EXPECT_TRUE(clone->isWriteEnabled());
    EXPECT_EQ(ObjTestThing::cast(clone)->value(), 5);
    EXPECT_EQ(ObjTestThing::cast(clone)->hardRef(), pointed); // translating references is the caller's
    // Only the key is filled in. compute() looks it up and supplies the clone's id and the two
    // flags checked below.
    AcDbIdPair pair(id, AcDbObjectId(), false);
    ASSERT_TRUE(map.compute(pair));
    EXPECT_EQ(pair.value(), clone->objectId());
    EXPECT_TRUE(pair.isCloned());
    EXPECT_TRUE(pair.isPrimary());
    // The id is saved before the close, since the pointer must not be used afterwards. The last
    // line of the test opens the clone again through it.
    const AcDbObjectId cloneId = clone->objectId();
    clone->close();

    // Into another database.
    AcDbDatabase dest(false);
    AcDbIdMapping wmap(AcDb::kDcWblock);
    // The owner argument is a database, not an object, so the clone lands there without an owner.
    // The final false marks it as not primary, which must show in the recorded pair.
    ASSERT_EQ(thing->wblockClone(&dest, clone, wmap, false), Acad::eOk);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->database(), &dest);
    EXPECT_TRUE(clone->ownerId().isNull());
    clone->close();
    AcDbIdMappingIter iter(wmap);
    int pairs = 0;
    for (iter.start(); !iter.done(); iter.next())
    {
        ASSERT_TRUE(iter.getMap(pair));
        EXPECT_EQ(pair.key(), id);
        EXPECT_FALSE(pair.isPrimary());
        ++pairs;
    }
    EXPECT_EQ(pairs, 1);
    thing->close();

    // A class that answers no copy.
    auto* refusing = new TableTestNoClone;
    ASSERT_EQ(db->addAcDbObject(refusing), Acad::eOk);
    AcDbIdMapping none;
    // A value that is neither null nor a real object, so the null checked below can only have been
    // written by the call. It must never be dereferenced.
    clone = reinterpret_cast<AcDbObject*>(0x1);
    EXPECT_EQ(refusing->deepClone(owner, clone, none), Acad::eOk);
    EXPECT_EQ(clone, nullptr);
    EXPECT_EQ(none.numPairs(), 0);
    refusing->close();
    owner->close();
    EXPECT_EQ(valueOf(cloneId), 5);
}

TEST_F(DbObjectTableTest, DeletingTheWorkingDatabaseClearsIt)
{
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    // This one never becomes the working database, so destroying it must leave the setting alone.
    // Destroying db must clear it, or the services would keep a dangling pointer.
    auto other = std::make_unique<AcDbDatabase>(false);
    services->setWorkingDatabase(db.get());
    other.reset();
    EXPECT_EQ(services->workingDatabase(), db.get());
    db.reset();
    EXPECT_EQ(services->workingDatabase(), nullptr);
}

TEST_F(DbObjectTableTest, FirstChangeInAnUndoGroupIsRecorded)
{
    const AcDbObjectId id = addThing(1);
    vdhost::beginUndoGroup(db.get());
    // Read after the group has begun: the number is compared with the stamp an object carries once
    // its state has been recorded in this group.
    const Adesk::UInt32 serial = vdhost::undoGroupSerial(db.get());
    ASSERT_NE(serial, 0u);
    ObjTestThing* thing = open(id);
    // Opening for write records nothing by itself. The first setValue() does, and it stamps the
    // object with the group's number.
    EXPECT_NE(vdhost::DbObjectAccess::undoGroupSerial(thing), serial);
    thing->setValue(2);
    EXPECT_EQ(vdhost::DbObjectAccess::undoGroupSerial(thing), serial);
    thing->setValue(3);
    thing->close();
    // A second open within the same group changes the value again. Undo must still lead back to 1
    // and not to 3, the value when this open began.
    thing = open(id);
    thing->setValue(4);
    thing->close();
    // Made inside the group, so undoing the group has to erase it, while its id stays known.
    const AcDbObjectId created = addThing(10);
    vdhost::endUndoGroup(db.get());

    ASSERT_EQ(vdhost::undoLastGroup(db.get()), Acad::eOk);
    EXPECT_EQ(valueOf(id), 1); // the state before the first change of the group
    EXPECT_TRUE(created.isErased());

    // With recording off nothing is filed, so there is no group to undo.
    const Adesk::Int32 groups = vdhost::undoGroupCount(db.get());
    db->disableUndoRecording(true);
    EXPECT_FALSE(db->undoRecording());
    vdhost::beginUndoGroup(db.get());
    thing = open(id);
    thing->setValue(6);
    thing->close();
    vdhost::endUndoGroup(db.get());
    EXPECT_EQ(vdhost::undoGroupCount(db.get()), groups);
    db->disableUndoRecording(false);
    EXPECT_TRUE(db->undoRecording());
}
} // namespace
} // namespace dbObjectTableTest
