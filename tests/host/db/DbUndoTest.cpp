/*
 * Exercises undo and redo of database objects through small test classes whose filing, erase hooks
 * and reactors leave traces to compare. A typical test adds things outside a group, changes them
 * between beginUndoGroup and endUndoGroup, then calls undoLastGroup and redoLastGroup and checks
 * values, erase flags, group counts and notifications. The fixture owns the database and an
 * EventLog attached to it; its helpers open an object, act and close it, because an object left
 * open makes its undo record fail. The counters on DbUndoTestThing are static and outlive a test,
 * so SetUp resets them.
 */
#include "db/AcDbDatabase.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"
#include "db/AcDbObjectReactor.h"
#include "db/DbClasses.h"
#include "db/DbUndo.h"
#include "db/resbuf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dbUndoTest
{
// A module-like object: every setter and its dwgInFields assert write, its fields follow a
// 32-bit version, and it counts the erase hooks it sees.
class DbUndoTestThing : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(DbUndoTestThing);
    DbUndoTestThing() = default;
    explicit DbUndoTestThing(int value, const wchar_t* text = L"") : m_value(value), m_text(text) {}

    int value() const
    {
        assertReadEnabled();
        return m_value;
    }
    void setValue(int value)
    {
        assertWriteEnabled();
        m_value = value;
    }
    std::wstring text() const
    {
        assertReadEnabled();
        return m_text;
    }
    void setText(const wchar_t* text)
    {
        assertWriteEnabled();
        m_text = text;
    }

    // Writes the base part, the version, the value and the text, in the order dwgInFields reads
    // them; a field added to one must be added to the other at the same place.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
    {
        assertReadEnabled();
        const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
        if (es != Acad::eOk)
            return es;
        filer->writeUInt32(kVersion);
        filer->writeInt32(m_value);
        filer->writeString(m_text.c_str());
        return filer->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
    {
        assertWriteEnabled();
        const Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
        if (es != Acad::eOk)
            return es;
        // Counted after the base part was read, so a test can tell how many objects an undo
        // restored through their fields.
        readsWhileUndoing += isUndoing() ? 1 : 0;
        Adesk::UInt32 version = 0;
        filer->readUInt32(&version);
        // A version above 1 is refused before a field is read, so the value and text stay as they
        // were.
        if (version > kVersion)
            return Acad::eMakeMeProxy;
        filer->readInt32(&m_value);
        // readString hands over a string that the reader must free, so it is copied into m_text
        // first; null is taken as empty text.
        ACHAR* text = nullptr;
        filer->readString(&text);
        m_text = text != nullptr ? text : L"";
        acutDelString(text);
        return filer->filerStatus();
    }

    static int readsWhileUndoing;
    // Holds the erasing argument of each accepted subErase in call order, true for an erase and
    // false for an unerase, for all things together.
    static std::vector<bool> subErases;

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override
    {
        // The base class decides first; a refused erase is returned and leaves no entry in
        // subErases.
        const Acad::ErrorStatus es = AcDbObject::subErase(erasing);
        if (es != Acad::eOk)
            return es;
        subErases.push_back(erasing);
        return Acad::eOk;
    }

private:
    static constexpr Adesk::UInt32 kVersion = 1;
    Adesk::Int32 m_value = 0;
    std::wstring m_text;
};

int DbUndoTestThing::readsWhileUndoing = 0;
std::vector<bool> DbUndoTestThing::subErases;
ACRX_DXF_DEFINE_MEMBERS(DbUndoTestThing, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        DBUNDOTESTTHING, VardinoTests)

// Another module-like class, for objects that change class through handOverTo.
class DbUndoTestOther : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(DbUndoTestOther);
    DbUndoTestOther() = default;
    explicit DbUndoTestOther(const wchar_t* name) : m_name(name) {}
    std::wstring name() const
    {
        assertReadEnabled();
        return m_name;
    }
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
    {
        const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
        if (es != Acad::eOk)
            return es;
        // Version 0 is the one this class writes, so dwgInFields turns away anything greater.
        filer->writeUInt32(0);
        filer->writeString(m_name.c_str());
        return filer->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
    {
        assertWriteEnabled();
        const Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
        if (es != Acad::eOk)
            return es;
        Adesk::UInt32 version = 0;
        filer->readUInt32(&version);
        if (version > 0)
            return Acad::eMakeMeProxy;
        // As in DbUndoTestThing, the string is copied and then freed, and null becomes an empty
        // name.
        ACHAR* name = nullptr;
        filer->readString(&name);
        m_name = name != nullptr ? name : L"";
        acutDelString(name);
        return filer->filerStatus();
    }

private:
    std::wstring m_name;
};
ACRX_DXF_DEFINE_MEMBERS(DbUndoTestOther, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        DBUNDOTESTOTHER, VardinoTests)

namespace
{
// Records database notifications as "kind:value" of the thing concerned.
class EventLog : public AcDbDatabaseReactor
{
public:
    ACRX_DECLARE_MEMBERS(EventLog);
    std::vector<std::string> events;

    void objectUnAppended(const AcDbDatabase*, const AcDbObject* object) override
    {
        add("unappended", object);
    }
    void objectReAppended(const AcDbDatabase*, const AcDbObject* object) override
    {
        add("reappended", object);
    }
    void objectModified(const AcDbDatabase*, const AcDbObject* object) override { add("modified", object); }
    void objectErased(const AcDbDatabase*, const AcDbObject* object, Adesk::Boolean erased) override
    {
        add(erased ? "erased" : "unerased", object);
    }

private:
    void add(const char* kind, const AcDbObject* object)
    {
        // The cast gives null for an object of another class, which is logged with "?" in place of
        // a value, as in "modified:?".
        const DbUndoTestThing* thing = DbUndoTestThing::cast(object);
        events.push_back(std::string(kind) + ":" + (thing != nullptr ? std::to_string(thing->value()) : "?"));
    }
};
ACRX_NO_CONS_DEFINE_MEMBERS(EventLog, AcDbDatabaseReactor)

class ThingReactor : public AcDbObjectReactor
{
public:
    ACRX_DECLARE_MEMBERS(ThingReactor);
    std::vector<std::string> events;
    // The value is read inside the callback, so the logged text shows whether the fields were
    // already restored when the reactor was called.
    void modifyUndone(const AcDbObject* object) override { add("modifyUndone", object); }
    void erased(const AcDbObject* object, Adesk::Boolean erasing) override
    {
        add(erasing ? "erased" : "unerased", object);
    }
    void unappended(const AcDbObject* object) override { add("unappended", object); }
    void reappended(const AcDbObject* object) override { add("reappended", object); }

private:
    void add(const char* kind, const AcDbObject* object)
    {
        // The cast is not checked for null, so this reactor may be attached to things and to no
        // other class.
        events.push_back(std::string(kind) + ":" + std::to_string(DbUndoTestThing::cast(object)->value()));
    }
};
ACRX_NO_CONS_DEFINE_MEMBERS(ThingReactor, AcDbObjectReactor)

class DbUndo : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The library's classes are registered first, since the test classes below name them as
        // their parents.
        vdhost::registerDbObjectClasses();
        DbUndoTestThing::rxInit();
        DbUndoTestOther::rxInit();
        EventLog::rxInit();
        ThingReactor::rxInit();
    }

    void SetUp() override
    {
        // These are static, so counts from an earlier test would otherwise carry over into this
        // one.
        DbUndoTestThing::readsWhileUndoing = 0;
        DbUndoTestThing::subErases.clear();
        db.addReactor(&log);
    }
    void TearDown() override { db.removeReactor(&log); }

    // Adds a thing (outside any group unless one is open) and closes it.
    AcDbObjectId add(int value, const wchar_t* text = L"")
    {
        AcDbObjectId id;
        auto* thing = new DbUndoTestThing(value, text);
        EXPECT_EQ(db.addAcDbObject(id, thing), Acad::eOk);
        // The database owns the thing after a successful add; closing it ends the use of this
        // pointer and lets later calls open it by id.
        thing->close();
        return id;
    }

    // The value of a thing, -1 when it cannot be opened.
    static int valueOf(AcDbObjectId id, bool openErased = false)
    {
        DbUndoTestThing* thing = nullptr;
        // An erased thing fails to open unless openErased is set, so -1 can mean erased as well as
        // of another class. The tests use positive values, so -1 stands out.
        if (acdbOpenObject(thing, id, AcDb::kForRead, openErased) != Acad::eOk)
            return -1;
        const int value = thing->value();
        thing->close();
        return value;
    }

    static Acad::ErrorStatus setValue(AcDbObjectId id, int value)
    {
        DbUndoTestThing* thing = nullptr;
        const Acad::ErrorStatus es = acdbOpenObject(thing, id, AcDb::kForWrite);
        if (es != Acad::eOk)
            return es;
        thing->setValue(value);
        // Closing is what sends objectModified to the database reactors, so the change has been
        // announced by the time this returns.
        return thing->close();
    }

    static Acad::ErrorStatus erase(AcDbObjectId id, bool erasing)
    {
        AcDbObject* object = nullptr;
        // Erased objects are opened too, since with erasing false the helper must reach an object
        // that is already erased.
        Acad::ErrorStatus es = acdbOpenAcDbObject(object, id, AcDb::kForWrite, true);
        if (es != Acad::eOk)
            return es;
        es = object->erase(erasing);
        object->close();
        return es;
    }

    // Created without the default drawing, so a test begins without the usual tables and
    // dictionaries; a test that needs them makes its own database.
    AcDbDatabase db{false};
    EventLog log;
};

TEST_F(DbUndo, RestoresModifiedObjectsAndRedoes)
{
    // Both things are added before the group, so undoing it restores their fields and leaves the
    // objects in place.
    const AcDbObjectId a = add(1, L"Первый");
    const AcDbObjectId b = add(10);

    vdhost::beginUndoGroup(&db);
    {
        DbUndoTestThing* thing = nullptr;
        ASSERT_EQ(acdbOpenObject(thing, a, AcDb::kForWrite), Acad::eOk);
        thing->setValue(2);
        thing->setText(L"Второй");
        thing->close();
    }
    ASSERT_EQ(setValue(a, 3), Acad::eOk); // a second open in the same group: the first state counts
    ASSERT_EQ(setValue(b, 20), Acad::eOk);
    vdhost::endUndoGroup(&db);
    // Three opens of two objects still count as one group, because the count is of groups and not
    // of changes.
    EXPECT_EQ(vdhost::undoGroupCount(&db), 1);
    EXPECT_EQ(vdhost::redoGroupCount(&db), 0);

    // Attached after the group has ended, so its log begins with the undo.
    ThingReactor reactor;
    {
        AcDbObject* object = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(object, a, AcDb::kForRead), Acad::eOk);
        object->addReactor(&reactor);
        object->close();
    }
    log.events.clear();
    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    EXPECT_EQ(valueOf(a), 1);
    EXPECT_EQ(valueOf(b), 10);
    {
        DbUndoTestThing* thing = nullptr;
        ASSERT_EQ(acdbOpenObject(thing, a), Acad::eOk);
        EXPECT_EQ(thing->text(), L"Первый");
        thing->close();
    }
    // One call with the value 1: the two opens of a were undone in one step, and the old fields
    // were in place before the reactor was told.
    EXPECT_EQ(reactor.events, std::vector<std::string>{"modifyUndone:1"});
    EXPECT_EQ(log.events, (std::vector<std::string>{"modified:10", "modified:1"})); // reverse order
    EXPECT_EQ(vdhost::undoGroupCount(&db), 0);
    EXPECT_EQ(vdhost::redoGroupCount(&db), 1);
    // dwgInFields asserted write for each restored object and recorded nothing.
    EXPECT_EQ(DbUndoTestThing::readsWhileUndoing, 2);
    // The undoing state ends with the call, so changes made from here on are ordinary ones again.
    EXPECT_FALSE(vdhost::isUndoing(&db));

    // Redo goes straight to the state at the end of the group, so a becomes 3 and does not stop at
    // the 2 in between.
    ASSERT_EQ(vdhost::redoLastGroup(&db), Acad::eOk);
    EXPECT_EQ(valueOf(a), 3);
    EXPECT_EQ(valueOf(b), 20);
    EXPECT_EQ(vdhost::undoGroupCount(&db), 1);
    EXPECT_EQ(vdhost::redoGroupCount(&db), 0);

    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    EXPECT_EQ(valueOf(a), 1);
    // With no group left the call reports eNotApplicable and leaves the redo group alone, as the
    // successful redo after it shows.
    EXPECT_EQ(vdhost::undoLastGroup(&db), Acad::eNotApplicable);
    EXPECT_EQ(vdhost::redoLastGroup(&db), Acad::eOk);
    EXPECT_EQ(vdhost::redoLastGroup(&db), Acad::eNotApplicable);
    EXPECT_EQ(valueOf(a), 3);

    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(object, a, AcDb::kForRead), Acad::eOk);
    // The reactor is a local variable, so it must be detached before it goes out of scope while
    // the object lives on.
    object->removeReactor(&reactor);
    object->close();
}

TEST_F(DbUndo, CreatedObjectsAreUnappendedAndReappended)
{
    vdhost::beginUndoGroup(&db);
    const AcDbObjectId created = add(5);
    // The undo of a creation takes the whole object away, so there is no earlier value to go back
    // to.
    ASSERT_EQ(setValue(created, 6), Acad::eOk); // a change after creation needs no state
    vdhost::endUndoGroup(&db);

    ThingReactor reactor;
    {
        AcDbObject* object = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(object, created, AcDb::kForRead), Acad::eOk);
        object->addReactor(&reactor);
        object->close();
    }
    log.events.clear();
    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    EXPECT_TRUE(created.isErased());
    AcDbObject* object = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(object, created, AcDb::kForRead), Acad::eWasErased);
    EXPECT_EQ(object, nullptr);
    // The unappended object can still be read through its id when erased objects are allowed, and
    // it holds the last value, 6, not the 5 it was created with.
    EXPECT_EQ(valueOf(created, true), 6);
    // Undoing a creation is announced as unappended alone, with neither an erased nor a modified
    // event beside it.
    EXPECT_EQ(log.events, std::vector<std::string>{"unappended:6"});
    EXPECT_EQ(reactor.events, std::vector<std::string>{"unappended:6"});

    log.events.clear();
    reactor.events.clear();
    // Redo brings back the same object under the same id, and the reactor attached before the undo
    // is still on it.
    ASSERT_EQ(vdhost::redoLastGroup(&db), Acad::eOk);
    EXPECT_FALSE(created.isErased());
    EXPECT_EQ(valueOf(created), 6);
    EXPECT_EQ(log.events, std::vector<std::string>{"reappended:6"});
    EXPECT_EQ(reactor.events, std::vector<std::string>{"reappended:6"});

    ASSERT_EQ(acdbOpenAcDbObject(object, created, AcDb::kForRead), Acad::eOk);
    object->removeReactor(&reactor);
    object->close();
}

TEST_F(DbUndo, ErasesAndUnerasesAreReversed)
{
    const AcDbObjectId a = add(1);
    const AcDbObjectId b = add(2);
    // Erased before the group begins, so the group holds one erase and one unerase to reverse.
    ASSERT_EQ(erase(b, true), Acad::eOk);

    vdhost::beginUndoGroup(&db);
    ASSERT_EQ(erase(a, true), Acad::eOk);
    ASSERT_EQ(erase(b, false), Acad::eOk);
    vdhost::endUndoGroup(&db);
    EXPECT_TRUE(a.isErased());
    EXPECT_FALSE(b.isErased());

    // Clears the entries of the three erase calls above, which would otherwise precede those of
    // the undo.
    DbUndoTestThing::subErases.clear();
    log.events.clear();
    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    EXPECT_FALSE(a.isErased());
    EXPECT_TRUE(b.isErased());
    // Reverse order: b erased again first, then a unerased through subErase(false).
    EXPECT_EQ(DbUndoTestThing::subErases, (std::vector<bool>{true, false}));
    // Each restored object is closed after its erase changed: objectModified follows.
    EXPECT_EQ(log.events, (std::vector<std::string>{"erased:2", "modified:2", "unerased:1", "modified:1"}));

    log.events.clear();
    ASSERT_EQ(vdhost::redoLastGroup(&db), Acad::eOk);
    EXPECT_TRUE(a.isErased());
    EXPECT_FALSE(b.isErased());
    // Redo runs in the order the changes were made, a before b, the opposite of the undo.
    EXPECT_EQ(log.events, (std::vector<std::string>{"erased:1", "modified:1", "unerased:2", "modified:2"}));
}

TEST_F(DbUndo, MixedGroupsUndoneOneAfterAnother)
{
    const AcDbObjectId a = add(1);
    const AcDbObjectId b = add(2);

    vdhost::beginUndoGroup(&db); // group 1: change a, create c, change c, erase b
    ASSERT_EQ(setValue(a, 11), Acad::eOk);
    const AcDbObjectId c = add(3);
    ASSERT_EQ(setValue(c, 33), Acad::eOk);
    ASSERT_EQ(erase(b, true), Acad::eOk);
    vdhost::endUndoGroup(&db);

    vdhost::beginUndoGroup(&db); // group 2: change a and c again, unerase b, change b
    ASSERT_EQ(setValue(a, 111), Acad::eOk);
    ASSERT_EQ(setValue(c, 333), Acad::eOk);
    ASSERT_EQ(erase(b, false), Acad::eOk);
    ASSERT_EQ(setValue(b, 22), Acad::eOk);
    vdhost::endUndoGroup(&db);
    ASSERT_EQ(vdhost::undoGroupCount(&db), 2);

    struct State
    {
        int a, b, c;
        bool bErased, cErased;
    };
    // Compares the whole state after each step. b and c are opened even when erased, so their
    // values are checked apart from their erase flags; a is not erased in this test and needs no
    // such allowance.
    auto check = [&](const State& s, const char* when)
    {
        EXPECT_EQ(valueOf(a), s.a) << when;
        EXPECT_EQ(valueOf(b, true), s.b) << when;
        EXPECT_EQ(valueOf(c, true), s.c) << when;
        EXPECT_EQ(b.isErased(), s.bErased) << when;
        EXPECT_EQ(c.isErased(), s.cErased) << when;
    };
    const State afterTwo{111, 22, 333, false, false};
    // Undoing group 2 returns b to 2 and erased, because both its unerase and its change to 22
    // belonged to that group.
    const State afterOne{11, 2, 33, true, false};
    // c reads 33 and not 3: undoing its creation makes it erased but leaves the value it had at
    // the end of group 1.
    const State before{1, 2, 33, false, true};
    check(afterTwo, "done");
    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    check(afterOne, "undo 2");
    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    check(before, "undo 1");
    ASSERT_EQ(vdhost::redoLastGroup(&db), Acad::eOk);
    check(afterOne, "redo 1");
    ASSERT_EQ(vdhost::redoLastGroup(&db), Acad::eOk);
    check(afterTwo, "redo 2");
}

TEST_F(DbUndo, NestedGroupsMakeOneGroupAndEmptyGroupsNone)
{
    const AcDbObjectId a = add(1);
    const AcDbObjectId b = add(2);

    vdhost::beginUndoGroup(&db);
    // The serial is non-zero while a group is open and 0 otherwise, so it also tells whether one
    // is open.
    const Adesk::UInt32 serial = vdhost::undoGroupSerial(&db);
    EXPECT_NE(serial, 0u);
    ASSERT_EQ(setValue(a, 10), Acad::eOk);
    vdhost::beginUndoGroup(&db);
    // An inner begin joins the open group and keeps its serial; the group closes with the end that
    // matches the outermost begin.
    EXPECT_EQ(vdhost::undoGroupSerial(&db), serial);
    ASSERT_EQ(setValue(b, 20), Acad::eOk);
    vdhost::endUndoGroup(&db);
    EXPECT_EQ(vdhost::undoGroupSerial(&db), serial); // still open
    vdhost::endUndoGroup(&db);
    EXPECT_EQ(vdhost::undoGroupSerial(&db), 0u);
    vdhost::endUndoGroup(&db); // unbalanced: harmless
    EXPECT_EQ(vdhost::undoGroupCount(&db), 1);

    vdhost::beginUndoGroup(&db);
    EXPECT_NE(vdhost::undoGroupSerial(&db), serial); // every group has its own serial
    vdhost::endUndoGroup(&db);
    EXPECT_EQ(vdhost::undoGroupCount(&db), 1); // nothing recorded, no group

    // One undo takes back both changes, though b was changed inside the inner group.
    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    EXPECT_EQ(valueOf(a), 1);
    EXPECT_EQ(valueOf(b), 2);

    // A new group drops what could be redone.
    ASSERT_EQ(vdhost::redoGroupCount(&db), 1);
    vdhost::beginUndoGroup(&db);
    // The redo is dropped as soon as the group begins, before anything is recorded in it.
    EXPECT_EQ(vdhost::redoGroupCount(&db), 0);
    ASSERT_EQ(setValue(a, 5), Acad::eOk);
    // Undo ends an open group first and undoes it.
    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    // No endUndoGroup was called here; the undo closed the group itself, so the serial is back to
    // 0.
    EXPECT_EQ(vdhost::undoGroupSerial(&db), 0u);
    EXPECT_EQ(valueOf(a), 1);
}

TEST_F(DbUndo, NothingIsRecordedWithRecordingOffOrOutsideGroups)
{
    const AcDbObjectId a = add(1);
    ASSERT_EQ(setValue(a, 2), Acad::eOk); // outside a group
    EXPECT_EQ(vdhost::undoGroupCount(&db), 0);

    ASSERT_TRUE(db.undoRecording());
    // Set before the group begins, and covering a change, a creation and an erase, so each kind of
    // record is seen to be left out.
    db.disableUndoRecording(true);
    vdhost::beginUndoGroup(&db);
    ASSERT_EQ(setValue(a, 3), Acad::eOk);
    const AcDbObjectId created = add(4);
    ASSERT_EQ(erase(a, true), Acad::eOk);
    vdhost::endUndoGroup(&db);
    db.disableUndoRecording(false);
    EXPECT_EQ(vdhost::undoGroupCount(&db), 0);
    EXPECT_EQ(vdhost::undoLastGroup(&db), Acad::eNotApplicable);
    EXPECT_TRUE(a.isErased());
    // The value 3 and the erased flag show that the refused undo changed nothing.
    EXPECT_EQ(valueOf(a, true), 3);
    EXPECT_FALSE(created.isErased());
}

// A reactor that answers an undone change by changing another object, as module reactors
// keep dependent objects in step.
class Follower : public AcDbDatabaseReactor
{
public:
    ACRX_DECLARE_MEMBERS(Follower);
    AcDbObjectId leader;
    AcDbObjectId follower;
    // One entry per notification about the leader: whether it came from an undo.
    std::vector<bool> undoingSeen;
    void objectModified(const AcDbDatabase*, const AcDbObject* object) override
    {
        // Changing the follower below raises objectModified again, for the follower; this test
        // ends that second call, so the reactor does not call itself without end.
        if (object->objectId() != leader)
            return;
        undoingSeen.push_back(object->isUndoing());
        DbUndoTestThing* thing = nullptr;
        if (acdbOpenObject(thing, follower, AcDb::kForWrite) == Acad::eOk)
        {
            // Keeps the follower at a hundred times the leader, so a leader of 2 gives 200. The
            // cast relies on the leader being a thing.
            thing->setValue(DbUndoTestThing::cast(object)->value() * 100);
            thing->close();
        }
    }
};
ACRX_NO_CONS_DEFINE_MEMBERS(Follower, AcDbDatabaseReactor)

TEST_F(DbUndo, ChangesMadeWhileUndoingAreNotRecorded)
{
    Follower::rxInit();
    const AcDbObjectId leader = add(1);
    const AcDbObjectId follower = add(100);
    Follower reactor;
    reactor.leader = leader;
    reactor.follower = follower;
    db.addReactor(&reactor);

    vdhost::beginUndoGroup(&db);
    // The leader is closed inside setValue, so the reactor has changed the follower before the
    // group ends.
    ASSERT_EQ(setValue(leader, 2), Acad::eOk);
    vdhost::endUndoGroup(&db);
    EXPECT_EQ(valueOf(follower), 200);

    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    EXPECT_EQ(valueOf(leader), 1);
    EXPECT_EQ(valueOf(follower), 100); // the reactor followed, unrecorded
    // Checked before the redo, which notifies the reactor once more; so far there is one ordinary
    // change and one undone change.
    EXPECT_EQ(reactor.undoingSeen, (std::vector<bool>{false, true}));
    // Had the reactor's write been recorded as a new group, it would be counted here, and the redo
    // group would have been dropped.
    EXPECT_EQ(vdhost::undoGroupCount(&db), 0);
    EXPECT_EQ(vdhost::redoGroupCount(&db), 1);

    ASSERT_EQ(vdhost::redoLastGroup(&db), Acad::eOk);
    EXPECT_EQ(valueOf(leader), 2);
    EXPECT_EQ(valueOf(follower), 200);
    EXPECT_EQ(vdhost::undoGroupCount(&db), 1);
    // Detached here because the reactor is destroyed at the end of this test body, before the
    // fixture's database.
    db.removeReactor(&reactor);
}

TEST_F(DbUndo, AnOpenObjectFailsItsRecordOnly)
{
    const AcDbObjectId a = add(1);
    const AcDbObjectId b = add(2);
    vdhost::beginUndoGroup(&db);
    ASSERT_EQ(setValue(a, 10), Acad::eOk);
    ASSERT_EQ(setValue(b, 20), Acad::eOk);
    vdhost::endUndoGroup(&db);

    DbUndoTestThing* held = nullptr;
    // Keeps a open for read across the undo, so the undo cannot open it for write.
    ASSERT_EQ(acdbOpenObject(held, a, AcDb::kForRead), Acad::eOk);
    // The status of the failed record is what the call returns, although b was restored; a keeps
    // its 10. An error here does not mean that nothing changed.
    EXPECT_EQ(vdhost::undoLastGroup(&db), Acad::eWasOpenForRead);
    EXPECT_EQ(held->value(), 10);
    held->close();
    EXPECT_EQ(valueOf(b), 2); // the rest of the group was restored
}

TEST_F(DbUndo, HistoriesArePerDatabaseAndForgottenWithIt)
{
    // Made on the heap so that the test can delete it and then ask for its history.
    auto* other = new AcDbDatabase(false);
    vdhost::beginUndoGroup(other);
    auto* thing = new DbUndoTestThing(1);
    ASSERT_EQ(other->addAcDbObject(thing), Acad::eOk);
    thing->close();
    vdhost::endUndoGroup(other);
    EXPECT_EQ(vdhost::undoGroupCount(other), 1);
    EXPECT_EQ(vdhost::undoGroupCount(&db), 0);
    EXPECT_EQ(vdhost::undoGroupSerial(&db), 0u);
    EXPECT_EQ(vdhost::undoLastGroup(&db), Acad::eNotApplicable);

    // Kept as a plain address to look up after the deletion; it must not be dereferenced.
    const AcDbDatabase* gone = other;
    delete other;
    EXPECT_EQ(vdhost::undoGroupCount(gone), 0); // the key only; nothing is read through it
    // A null database has no history and counts as 0 groups.
    EXPECT_EQ(vdhost::undoGroupCount(nullptr), 0);
}

TEST_F(DbUndo, CreatedAndErasedInOneGroup)
{
    vdhost::beginUndoGroup(&db);
    const AcDbObjectId created = add(7);
    // The group now holds a creation followed by an erase, and both leave the object erased, so
    // the flag alone cannot tell the two states apart.
    ASSERT_EQ(erase(created, true), Acad::eOk);
    vdhost::endUndoGroup(&db);

    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    EXPECT_TRUE(created.isErased()); // unappended
    AcDbObject* object = nullptr;
    // Without leave to open erased objects, an unappended one is refused for writing too.
    EXPECT_EQ(acdbOpenAcDbObject(object, created, AcDb::kForWrite), Acad::eWasErased);
    ASSERT_EQ(vdhost::redoLastGroup(&db), Acad::eOk);
    EXPECT_TRUE(created.isErased()); // reappended, then erased again
    EXPECT_EQ(valueOf(created, true), 7);
    ASSERT_EQ(erase(created, false), Acad::eOk); // an ordinary erased object again
    EXPECT_FALSE(created.isErased());
}

TEST_F(DbUndo, ClassChangeByHandOverIsUndone)
{
    const AcDbObjectId id = add(1, L"thing");

    vdhost::beginUndoGroup(&db);
    {
        DbUndoTestThing* thing = nullptr;
        ASSERT_EQ(acdbOpenObject(thing, id, AcDb::kForWrite), Acad::eOk);
        auto* other = new DbUndoTestOther(L"converted");
        // eObjectToBeDeleted is the success status here: the new object has taken over the id and
        // is open, and the old one is the caller's to delete. Hence the delete of thing and the
        // close of other.
        ASSERT_EQ(thing->handOverTo(other), Acad::eObjectToBeDeleted);
        delete thing;
        other->close();
    }
    vdhost::endUndoGroup(&db);
    ASSERT_EQ(id.objectClass(), DbUndoTestOther::desc());

    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    EXPECT_EQ(id.objectClass(), DbUndoTestThing::desc());
    // valueOf opens the id as a DbUndoTestThing, so the value 1 proves that the class came back
    // together with its fields.
    EXPECT_EQ(valueOf(id), 1);

    ASSERT_EQ(vdhost::redoLastGroup(&db), Acad::eOk);
    DbUndoTestOther* other = nullptr;
    ASSERT_EQ(acdbOpenObject(other, id), Acad::eOk);
    EXPECT_EQ(other->name(), L"converted");
    other->close();
}

// Exchanging ids is undone like any other change: each id gets back its object's class,
// fields and erased state, and redo exchanges them again.
TEST_F(DbUndo, SwapIdWithIsUndoneAndRedone)
{
    const AcDbObjectId a = add(1, L"thing");
    AcDbObjectId b;
    {
        auto* other = new DbUndoTestOther(L"other");
        ASSERT_EQ(db.addAcDbObject(b, other), Acad::eOk);
        // b starts out erased, so the swap also has an erase flag to carry to the other id.
        ASSERT_EQ(other->erase(), Acad::eOk);
        other->close();
    }
    // Puts class, value or name, and erase flag into one string, so one comparison covers them:
    // "thing:5" is a live thing of value 5, "other:other:erased" an erased DbUndoTestOther named
    // "other".
    const auto state = [](AcDbObjectId id)
    {
        std::string text = id.objectClass() == DbUndoTestThing::desc() ? "thing:" : "other:";
        if (id.objectClass() == DbUndoTestThing::desc())
            text += std::to_string(valueOf(id, true));
        else
        {
            DbUndoTestOther* other = nullptr;
            if (acdbOpenObject(other, id, AcDb::kForRead, true) == Acad::eOk)
            {
                const std::wstring name = other->name();
                // Narrows character by character, which holds for the plain ASCII name used here.
                text += std::string(name.begin(), name.end());
                other->close();
            }
        }
        return text + (id.isErased() ? ":erased" : "");
    };

    vdhost::beginUndoGroup(&db);
    {
        DbUndoTestThing* thing = nullptr;
        ASSERT_EQ(acdbOpenObject(thing, a, AcDb::kForWrite), Acad::eOk);
        ASSERT_EQ(thing->swapIdWith(b), Acad::eOk);
        // The open thing has moved to b by now, so this value shows up under b and not under a.
        thing->setValue(5);
        thing->close();
    }
    vdhost::endUndoGroup(&db);
    EXPECT_EQ(state(a), "other:other:erased");
    EXPECT_EQ(state(b), "thing:5");

    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    // The value 5 was set after the swap, yet a returns to 1, its value from before the group.
    EXPECT_EQ(state(a), "thing:1");
    EXPECT_EQ(state(b), "other:other:erased");

    ASSERT_EQ(vdhost::redoLastGroup(&db), Acad::eOk);
    EXPECT_EQ(state(a), "other:other:erased");
    EXPECT_EQ(state(b), "thing:5");
}

TEST(DbUndoObjectPart, OwnerAndExtendedDataAreRestored)
{
    // This test does not use the fixture, because it needs a default drawing, so it registers the
    // classes it uses itself.
    vdhost::registerDbObjectClasses();
    DbUndoTestThing::rxInit();
    AcDbDatabase db; // the default drawing registers the application "ACAD"
    AcDbObjectId id;
    auto* thing = new DbUndoTestThing(1);
    ASSERT_EQ(db.addAcDbObject(id, thing), Acad::eOk);
    thing->close();

    vdhost::beginUndoGroup(&db);
    ASSERT_EQ(acdbOpenObject(thing, id, AcDb::kForWrite), Acad::eOk);
    // The first item names the application and the second carries the text; the closing 0 ends the
    // argument list.
    resbuf* xdata = acutBuildList(AcDb::kDxfRegAppName, L"ACAD", AcDb::kDxfXdAsciiString, L"метка", 0);
    ASSERT_EQ(thing->setXData(xdata), Acad::eOk);
    // The list built above is still the caller's and is released once the thing has its data.
    acutRelRb(xdata);
    ASSERT_EQ(thing->setOwnerId(db.namedObjectsDictionaryId()), Acad::eOk);
    thing->close();
    vdhost::endUndoGroup(&db);

    // Returns the extended text and passes the owner out through the parameter, both read in one
    // opening of the object.
    auto readBack = [&](AcDbObjectId& owner) -> std::wstring
    {
        DbUndoTestThing* opened = nullptr;
        EXPECT_EQ(acdbOpenObject(opened, id), Acad::eOk);
        owner = opened->ownerId();
        // xData returns a list that the caller must release, or null when there is none for the
        // application. After the undo it is null, which gives the empty text.
        resbuf* chain = opened->xData(L"ACAD");
        opened->close();
        // The first item is the application name, so the text is in the second. It is copied out
        // before the list is released.
        std::wstring text =
            chain != nullptr && chain->rbnext != nullptr ? chain->rbnext->resval.rstring : L"";
        acutRelRb(chain);
        return text;
    };
    AcDbObjectId owner;
    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    EXPECT_EQ(readBack(owner), L"");
    // The thing was added to the database without an owner, so the undo has to return it to a null
    // owner id.
    EXPECT_TRUE(owner.isNull());
    ASSERT_EQ(vdhost::redoLastGroup(&db), Acad::eOk);
    EXPECT_EQ(readBack(owner), L"метка");
    EXPECT_EQ(owner, db.namedObjectsDictionaryId());
}
} // namespace
} // namespace dbUndoTest
