// Object and database reactors: what each notification sees, their order, nested
// notifications, and reactors added or removed while a notification runs.

#include "ObjTestThing.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbObjectReactor.h"
#include "db/DbObjectAccess.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dbObjectReactorTest
{
namespace
{
// Tests what object and database reactors are told while objects are added, opened, changed,
// erased, cloned and destroyed. Two recorder classes turn notifications into short text lines in
// one shared log, so a test can compare the order across several reactors with a single expected
// list. The fixture holds the log, the recorders and a fresh database; a test attaches recorders,
// runs open, change and close sessions, then checks the log. A hook on the recorders lets a test
// act from inside a running notification, which is how nesting, reopening and self-removal are
// tried out. Many tests clear the log just before the step they check, so earlier opens leave no
// entries in the comparison.
typedef std::vector<std::string> Log;

// The state of the object as a notification sees it: R readable, W writable, M modified.
std::string stateOf(const AcDbObject* obj)
{
    // The letters go in the fixed order R, W, M, so states compare as plain text. An object that
    // is not open gives an empty string, which leaves a trailing space in entries such as
    // "obj:modifiedXData 1 ".
    std::string s;
    if (obj->isReadEnabled())
        s += 'R';
    if (obj->isWriteEnabled())
        s += 'W';
    if (obj->isModified())
        s += 'M';
    return s;
}

std::string valueText(const AcDbObject* obj)
{
    // The cast gives null once the object is no longer an ObjTestThing, as during the deletion of
    // a loose object; the entry then shows "?" in place of a number.
    const ObjTestThing* thing = ObjTestThing::cast(obj);
    return thing != nullptr ? std::to_string(thing->rawValue()) : std::string("?");
}

// Writes entries as "name:event value state". The name tells apart several database reactors that
// share one log.
class RecordingDbReactor : public AcDbDatabaseReactor
{
public:
    // The log is held by reference, so it has to outlive the reactor.
    RecordingDbReactor(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    // Runs (once per call) after the entry is logged.
    std::function<void(const AcDbObject*, const std::string&)> onEvent;

    void objectAppended(const AcDbDatabase*, const AcDbObject* obj) override { record("appended", obj); }
    void objectUnAppended(const AcDbDatabase*, const AcDbObject* obj) override { record("unappended", obj); }
    void objectReAppended(const AcDbDatabase*, const AcDbObject* obj) override { record("reappended", obj); }
    void objectOpenedForModify(const AcDbDatabase*, const AcDbObject* obj) override
    {
        record("openedForModify", obj);
    }
    void objectModified(const AcDbDatabase*, const AcDbObject* obj) override { record("modified", obj); }
    void objectErased(const AcDbDatabase*, const AcDbObject* obj, Adesk::Boolean erased) override
    {
        record(erased ? "erased" : "unerased", obj);
    }
    void headerSysVarWillChange(const AcDbDatabase*, const ACHAR* name) override
    {
        // Header variable notifications carry no object, so these entries have a name in place of
        // value and state, and they do not run onEvent.
        m_log.push_back(m_name + ":willChange " + narrow(name));
    }
    void headerSysVarChanged(const AcDbDatabase*, const ACHAR* name, Adesk::Boolean success) override
    {
        m_log.push_back(m_name + ":changed " + narrow(name) + (success ? " ok" : " failed"));
    }
    void goodbye(const AcDbDatabase*) override { m_log.push_back(m_name + ":goodbye"); }

private:
    static std::string narrow(const ACHAR* text)
    {
        std::string s;
        // Narrows character by character, which keeps plain ASCII names such as "celtype" intact;
        // a null name gives an empty string.
        for (; text != nullptr && *text != 0; ++text)
            s += static_cast<char>(*text);
        return s;
    }
    void record(const std::string& event, const AcDbObject* obj)
    {
        // The entry is logged before the hook runs, so whatever the hook sets off appears below
        // the notification that caused it.
        m_log.push_back(m_name + ":" + event + " " + valueText(obj) + " " + stateOf(obj));
        // An empty std::function throws when called, and most tests leave some reactor without a
        // hook.
        if (onEvent)
            onEvent(obj, event);
    }
    Log& m_log;
    std::string m_name;
};

// The counterpart for reactors attached to single objects. Its entries start with the fixed prefix
// "obj", so two instances writing into one log could not be told apart.
class RecordingObjectReactor : public AcDbObjectReactor
{
public:
    explicit RecordingObjectReactor(Log& log) : m_log(log) {}
    std::function<void(const AcDbObject*, const std::string&)> onEvent;

    void cancelled(const AcDbObject* obj) override { record("cancelled", obj); }
    void copied(const AcDbObject* obj, const AcDbObject* copy) override
    {
        // The source is logged first, then the copy with its own state; a hook would run between
        // the two entries.
        record("copied", obj);
        m_log.push_back("obj:copy " + valueText(copy) + " " + stateOf(copy));
    }
    void erased(const AcDbObject* obj, Adesk::Boolean erasing) override
    {
        record(erasing ? "erased" : "unerased", obj);
    }
    void goodbye(const AcDbObject* obj) override { record("goodbye", obj); }
    void openedForModify(const AcDbObject* obj) override { record("openedForModify", obj); }
    void modified(const AcDbObject* obj) override { record("modified", obj); }
    void modifyUndone(const AcDbObject* obj) override { record("modifyUndone", obj); }
    void modifiedXData(const AcDbObject* obj) override { record("modifiedXData", obj); }
    void unappended(const AcDbObject* obj) override { record("unappended", obj); }
    void reappended(const AcDbObject* obj) override { record("reappended", obj); }
    // Only the id is passed, so there is no value or state to log, and the hook is not run.
    void objectClosed(const AcDbObjectId) override { m_log.push_back("obj:closed"); }

private:
    void record(const std::string& event, const AcDbObject* obj)
    {
        m_log.push_back("obj:" + event + " " + valueText(obj) + " " + stateOf(obj));
        if (onEvent)
            onEvent(obj, event);
    }
    Log& m_log;
};

// Fixture for the tests below. The log is declared before the reactors because they bind a
// reference to it when they are constructed.
class DbObjectReactorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ObjTestThing::rxInit();
        db = std::make_unique<AcDbDatabase>(false);
    }
    void TearDown() override
    {
        // The goodbye test has already destroyed the database, which leaves the pointer null here.
        // Otherwise both recorders are removed, whether or not the test added them.
        if (db != nullptr)
            for (RecordingDbReactor* r : {&dbReactor, &second})
                db->removeReactor(r);
    }

    // Returns with the object closed, so the caller can open it in any mode. Called before a
    // reactor is added to the database, it logs nothing.
    AcDbObjectId addThing(int value)
    {
        auto* thing = new ObjTestThing(value);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, thing), Acad::eOk);
        thing->close();
        return id;
    }

    Log log;
    RecordingDbReactor dbReactor{log, "db"};
    RecordingDbReactor second{log, "db2"};
    RecordingObjectReactor objReactor{log};
    // Declared last and so destroyed first: objects that still have objReactor attached say
    // goodbye while the reactor and the log exist.
    std::unique_ptr<AcDbDatabase> db;
};

TEST_F(DbObjectReactorTest, AWriteSessionNotifiesInOrderWithTheObjectInTheRightState)
{
    // Added before the object is, or the "appended" entry would be missed.
    db->addReactor(&dbReactor);
    auto* thing = new ObjTestThing(1);
    AcDbObjectId id;
    ASSERT_EQ(db->addAcDbObject(id, thing), Acad::eOk);
    thing->addReactor(&objReactor);
    thing->close();

    ObjTestThing* opened = nullptr;
    // Opening for write sends openedForModify at once, while the value is still 1; setValue and
    // erase in the same session do not send it again.
    ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForWrite), Acad::eOk);
    opened->setValue(2);
    ASSERT_EQ(opened->erase(), Acad::eOk);
    opened->close();

    // A read session and an unchanged write session send no modified.
    ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForRead, true), Acad::eOk);
    opened->close();
    // The last argument lets the erased object be opened. Nothing is changed in this session, yet
    // the open itself still logs openedForModify.
    ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForWrite, true), Acad::eOk);
    opened->close();

    // For one event the object's own reactor is told before the database's, and "closed" comes
    // after both "modified" entries. The first close sends no "modified", as nothing was changed
    // after the append.
    const Log expected = {
        "db:appended 1 RW", // appended objects are open for write
        "obj:closed",
        "obj:openedForModify 1 RW", // before the change
        "db:openedForModify 1 RW",
        "obj:erased 2 RWM",
        "db:erased 2 RWM",
        "obj:modified 2 RM", // readable, no longer writable
        "db:modified 2 RM",
        "obj:closed",
        "obj:closed", // the read session
        "obj:openedForModify 2 RW",
        "db:openedForModify 2 RW",
        "obj:closed",
    };
    EXPECT_EQ(log, expected);
    thing = nullptr;
    // The object is still erased, hence the last argument; a read open is enough to detach a
    // reactor.
    ASSERT_EQ(acdbOpenObject(thing, id, AcDb::kForRead, true), Acad::eOk);
    thing->removeReactor(&objReactor);
    thing->close();
}

TEST_F(DbObjectReactorTest, ReactorsCanWorkOnTheNotifyingObject)
{
    db->addReactor(&dbReactor);
    // Stays null if the "modified" hook does not run, so the later comparison with the object's id
    // fails even though reopenStatus starts as eOk.
    AcDbObjectId reopenedWhileNotifying;
    Acad::ErrorStatus reopenStatus = Acad::eOk;
    // Starts as a status other than eOk, so a hook that did not run for "appended" would fail the
    // check.
    Acad::ErrorStatus upgradeStatus = Acad::eNotApplicable;
    dbReactor.onEvent = [&](const AcDbObject* obj, const std::string& event)
    {
        // Reactors receive a const object; the cast is needed to change it from inside the
        // notification.
        auto* thing = const_cast<ObjTestThing*>(ObjTestThing::cast(obj));
        if (event == "appended")
        {
            // A reactor upgrades the appended object (already open for write) and changes it.
            upgradeStatus = thing->upgradeOpen();
            // Turns 3 into 30 and marks the object modified, which is what makes the later close
            // send "modified".
            thing->setValue(thing->value() * 10);
        }
        else if (event == "modified")
        {
            AcDbObject* again = nullptr;
            // A read open succeeds during the notification and gives the same object, not a copy.
            reopenStatus = acdbOpenAcDbObject(again, obj->objectId(), AcDb::kForRead);
            reopenedWhileNotifying = obj->objectId();
            if (again != nullptr)
            {
                EXPECT_EQ(again, obj);
                EXPECT_EQ(ObjTestThing::cast(again)->value(), 30);
                // A write open is still refused, and the reader's close keeps the notify open.
                AcDbObject* writer = nullptr;
                EXPECT_EQ(acdbOpenAcDbObject(writer, obj->objectId(), AcDb::kForWrite), Acad::eWasOpenForNotify);
                EXPECT_EQ(again->close(), Acad::eOk);
                // The reader's close ends only its own open; the notification still holds the
                // object.
                EXPECT_TRUE(obj->isNotifying());
            }
        }
    };
    auto* thing = new ObjTestThing(3);
    // objectAppended runs inside this call, so the hook's results can be checked right after it.
    ASSERT_EQ(db->addAcDbObject(thing), Acad::eOk);
    EXPECT_EQ(upgradeStatus, Acad::eOk);
    EXPECT_EQ(thing->value(), 30);
    thing->close();
    // The change made in objectAppended is announced when the object closes; while it
    // notifies, it is open for notify and a reactor may read it.
    EXPECT_EQ(reopenedWhileNotifying, thing->objectId());
    EXPECT_EQ(reopenStatus, Acad::eOk);
    EXPECT_EQ(log.back(), "db:modified 30 RM");
    AcDbObject* closed = nullptr;
    // Once the close has finished, a write open works again, so neither the notification nor the
    // reader left the object open.
    ASSERT_EQ(acdbOpenAcDbObject(closed, thing->objectId(), AcDb::kForWrite), Acad::eOk);
    closed->close();
}

// A reactor writes the object whose close it is told of: upgradeFromNotify, the change,
// downgradeToNotify; the change stays and no second notification follows.
TEST_F(DbObjectReactorTest, AReactorWritesTheNotifyingObjectWithoutASecondNotification)
{
    db->addReactor(&dbReactor);
    std::vector<Acad::ErrorStatus> statuses;
    int modifiedCount = 0;
    dbReactor.onEvent = [&](const AcDbObject* obj, const std::string& event)
    {
        if (event != "modified")
            return;
        ++modifiedCount;
        auto* thing = const_cast<ObjTestThing*>(ObjTestThing::cast(obj));
        // Starts as true so that the check below proves the call has set it to false.
        Adesk::Boolean wasWritable = true;
        statuses.push_back(thing->upgradeFromNotify(wasWritable));
        EXPECT_FALSE(wasWritable);
        // Value 5 becomes 6 here; the read after the notification finds 6.
        thing->setValue(thing->value() + 1);
        // Takes back the flag filled in by upgradeFromNotify; the two calls belong together as a
        // pair, and the object is open for notify again afterwards.
        statuses.push_back(thing->downgradeToNotify(wasWritable));
        EXPECT_TRUE(thing->isNotifying());
    };
    auto* thing = new ObjTestThing(3);
    ASSERT_EQ(db->addAcDbObject(thing), Acad::eOk);
    thing->setValue(5);
    thing->close();
    EXPECT_EQ(modifiedCount, 1);
    // Exactly two statuses also means that the hook's body ran once.
    EXPECT_EQ(statuses, (std::vector<Acad::ErrorStatus>{Acad::eOk, Acad::eOk}));
    ObjTestThing* again = nullptr;
    ASSERT_EQ(acdbOpenObject(again, thing->objectId(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(again->value(), 6);
    // Outside a notification: a read open refuses, a write open is already writable, and a
    // downgrade of what was not upgraded refuses.
    Adesk::Boolean wasWritable = false;
    EXPECT_EQ(again->upgradeFromNotify(wasWritable), Acad::eWasOpenForRead);
    EXPECT_EQ(again->downgradeToNotify(false), Acad::eNotOpenForWrite);
    again->close();
    // Opened for notify by the caller, with no notification running: this state cannot be
    // upgraded.
    ASSERT_EQ(acdbOpenObject(again, thing->objectId(), AcDb::kForNotify), Acad::eOk);
    EXPECT_EQ(again->upgradeFromNotify(wasWritable), Acad::eInvalidOpenState);
    again->close();
    ASSERT_EQ(acdbOpenObject(again, thing->objectId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(again->upgradeFromNotify(wasWritable), Acad::eOk);
    EXPECT_TRUE(wasWritable);
    EXPECT_EQ(again->downgradeToNotify(wasWritable), Acad::eOk);
    again->close();
}

TEST_F(DbObjectReactorTest, NotificationsNest)
{
    const AcDbObjectId a = addThing(1);
    const AcDbObjectId b = addThing(100);
    db->addReactor(&dbReactor);
    // objectModified of a changes b: b's notifications arrive inside a's.
    bool busy = false;
    dbReactor.onEvent = [&](const AcDbObject* obj, const std::string& event)
    {
        // The hook also hears the notifications of b, which it causes itself; acting only on
        // "modified" of a keeps it from recursing.
        if (event != "modified" || obj->objectId() != a || busy)
            return;
        busy = true;
        ObjTestThing* other = nullptr;
        ASSERT_EQ(acdbOpenObject(other, b, AcDb::kForWrite), Acad::eOk);
        // a holds 2 by now, so b goes from 100 to 102.
        other->setValue(ObjTestThing::cast(obj)->value() + 100);
        // The close sends b's "modified" to both reactors before the second one has heard of a's.
        other->close();
        busy = false;
    };
    db->addReactor(&second);
    ObjTestThing* thing = nullptr;
    ASSERT_EQ(acdbOpenObject(thing, a, AcDb::kForWrite), Acad::eOk);
    // Cleared after the open, which drops a's own openedForModify from the comparison.
    log.clear();
    thing->setValue(2);
    thing->close();
    const Log expected = {
        "db:modified 2 RM",
        "db:openedForModify 100 RW", // nested, sent to both reactors
        "db2:openedForModify 100 RW", "db:modified 102 RM", "db2:modified 102 RM",
        "db2:modified 2 RM", // the second reactor gets a's notification after the nested ones
    };
    EXPECT_EQ(log, expected);
}

TEST_F(DbObjectReactorTest, ReactorsAddedOrRemovedWhileNotifying)
{
    const AcDbObjectId id = addThing(1);
    // A local that is destroyed before TearDown runs, so it must be off the database by the end of
    // the test; its own hook further down sees to that.
    RecordingDbReactor third{log, "db3"};
    db->addReactor(&dbReactor);
    db->addReactor(&second);
    // The first reactor removes the second (not yet called) and adds a third.
    dbReactor.onEvent = [&](const AcDbObject*, const std::string& event)
    {
        if (event != "openedForModify")
            return;
        db->removeReactor(&second);
        db->addReactor(&third);
        db->addReactor(&dbReactor); // already there: no effect
    };
    ObjTestThing* thing = nullptr;
    ASSERT_EQ(acdbOpenObject(thing, id, AcDb::kForWrite), Acad::eOk);
    // The second was removed before its turn and the third was added during the round, so neither
    // is called for this notification.
    EXPECT_EQ(log, Log({"db:openedForModify 1 RW"}));
    // The third joins from the next notification on, once.
    log.clear();
    thing->setValue(2);
    thing->close();
    EXPECT_EQ(log, Log({"db:modified 2 RM", "db3:modified 2 RM"}));

    // A reactor that removes itself finishes its notification and gets no more; removing
    // one that is absent is harmless.
    log.clear();
    // Without this, the next openedForModify would add the third reactor again after it had
    // removed itself.
    dbReactor.onEvent = nullptr;
    third.onEvent = [&](const AcDbObject*, const std::string&) { db->removeReactor(&third); };
    db->removeReactor(&second);
    ASSERT_EQ(acdbOpenObject(thing, id, AcDb::kForWrite), Acad::eOk);
    thing->close();
    ASSERT_EQ(acdbOpenObject(thing, id, AcDb::kForWrite), Acad::eOk);
    thing->close();
    // Two write sessions without a change: the third reactor hears only the first open, and no
    // "modified" follows.
    EXPECT_EQ(log, Log({"db:openedForModify 2 RW", "db3:openedForModify 2 RW", "db:openedForModify 2 RW"}));
}

TEST_F(DbObjectReactorTest, OneObjectReactorOnTwoObjectsMayDetachItselfFromTheOther)
{
    // As a reactor watching a curve and the object built on it does: on the erase of one it
    // changes the other and detaches from it.
    const AcDbObjectId curve = addThing(1);
    const AcDbObjectId built = addThing(2);
    for (AcDbObjectId id : {curve, built})
    {
        ObjTestThing* t = nullptr;
        ASSERT_EQ(acdbOpenObject(t, id, AcDb::kForRead), Acad::eOk);
        t->addReactor(&objReactor);
        t->addReactor(&objReactor); // twice: still one
        t->close();
    }
    objReactor.onEvent = [&](const AcDbObject* obj, const std::string& event)
    {
        // The reactor is on both objects, so the nested openedForModify of the built object also
        // lands in this hook and must be ignored.
        if (event != "erased" || obj->objectId() != curve)
            return;
        ObjTestThing* other = nullptr;
        // This open still reaches the reactor, which gives the "obj:openedForModify 2 RW" entry.
        ASSERT_EQ(acdbOpenObject(other, built, AcDb::kForWrite), Acad::eOk);
        // Detached before the change and the close, so the built object's "modified" and "closed"
        // are not logged.
        other->removeReactor(&objReactor);
        other->setValue(-1);
        other->close();
        // Detaches from the object that is notifying at this moment; its "modified" and "closed"
        // at the later close are not logged either.
        obj->removeReactor(&objReactor);
    };
    ObjTestThing* t = nullptr;
    ASSERT_EQ(acdbOpenObject(t, curve, AcDb::kForWrite), Acad::eOk);
    log.clear();
    ASSERT_EQ(t->erase(), Acad::eOk);
    t->close();
    EXPECT_EQ(log, Log({"obj:erased 1 RWM", "obj:openedForModify 2 RW"}));
    ASSERT_EQ(acdbOpenObject(t, built, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(t->value(), -1);
    t->close();
}

TEST_F(DbObjectReactorTest, VetoedEraseSendsNothing)
{
    const AcDbObjectId id = addThing(1);
    db->addReactor(&dbReactor);
    ObjTestThing* t = nullptr;
    ASSERT_EQ(acdbOpenObject(t, id, AcDb::kForWrite), Acad::eOk);
    t->addReactor(&objReactor);
    // Makes erase return this status instead of erasing.
    t->eraseVeto = Acad::eNotImplementedYet;
    log.clear();
    EXPECT_EQ(t->erase(), Acad::eNotImplementedYet);
    // Detached before the close, which would otherwise log "obj:closed". The database reactor
    // stays, so an empty log also shows that the refused erase did not mark the object as
    // modified.
    t->removeReactor(&objReactor);
    t->close();
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(DbObjectReactorTest, CancelUnappendAndXDataNotifications)
{
    const AcDbObjectId id = addThing(1);
    db->addReactor(&dbReactor);
    ObjTestThing* t = nullptr;
    ASSERT_EQ(acdbOpenObject(t, id, AcDb::kForWrite), Acad::eOk);
    t->addReactor(&objReactor);
    t->setValue(5);
    log.clear();
    ASSERT_EQ(t->cancel(), Acad::eOk);
    // The value is back from 5 to 1 and the M is gone by the time reactors hear of the cancel; no
    // "modified" is sent.
    EXPECT_EQ(log, Log({"obj:cancelled 1 RW", "obj:closed"}));

    // Unappending needs the object closed; reactors see it readable.
    log.clear();
    ASSERT_EQ(acdbOpenObject(t, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(vdhost::DbObjectAccess::setUnappended(id, true), Acad::eWasOpenForRead);
    t->close();
    log.clear();
    ASSERT_EQ(vdhost::DbObjectAccess::setUnappended(id, true), Acad::eOk);
    // Unappending twice is refused and, as the log below shows, notifies nobody.
    EXPECT_EQ(vdhost::DbObjectAccess::setUnappended(id, true), Acad::eInvalidInput);
    EXPECT_TRUE(id.isErased());
    EXPECT_TRUE(vdhost::DbObjectAccess::isUnappended(id));
    AcDbObject* obj = nullptr;
    // An unappended object counts as erased, so an open that does not ask for erased objects is
    // refused.
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eWasErased);
    ASSERT_EQ(vdhost::DbObjectAccess::setUnappended(id, false), Acad::eOk);
    EXPECT_FALSE(id.isErased());
    EXPECT_EQ(log,
              Log({"obj:unappended 1 R", "db:unappended 1 R", "obj:reappended 1 R", "db:reappended 1 R"}));

    log.clear();
    // These calls work on the closed object without opening it, which is why the state in the two
    // object entries is empty.
    vdhost::DbObjectAccess::notifyModifiedXData(vdhost::DbObjectAccess::objectOf(id));
    vdhost::DbObjectAccess::notifyModifyUndone(vdhost::DbObjectAccess::objectOf(id));
    vdhost::DbObjectAccess::notifyHeaderSysVarWillChange(db.get(), L"celtype");
    vdhost::DbObjectAccess::notifyHeaderSysVarChanged(db.get(), L"celtype", true);
    EXPECT_EQ(log, Log({"obj:modifiedXData 1 ", "obj:modifyUndone 1 ", "db:willChange celtype",
                        "db:changed celtype ok"}));
    vdhost::DbObjectAccess::objectOf(id)->removeReactor(&objReactor);
}

TEST_F(DbObjectReactorTest, CloneSendsCopiedWithTheCopyOpenForWrite)
{
    const AcDbObjectId id = addThing(7);
    // Left open for write after the append, since deepClone takes the owner as an object pointer;
    // it is closed at the end.
    auto* owner = new ObjTestThing(0);
    AcDbObjectId ownerId;
    ASSERT_EQ(db->addAcDbObject(ownerId, owner), Acad::eOk);
    ObjTestThing* t = nullptr;
    ASSERT_EQ(acdbOpenObject(t, id, AcDb::kForRead), Acad::eOk);
    t->addReactor(&objReactor);
    AcDbIdMapping map;
    AcDbObject* clone = nullptr;
    log.clear();
    ASSERT_EQ(t->deepClone(owner, clone, map), Acad::eOk);
    ASSERT_NE(clone, nullptr);
    // The source shows only R, as it was opened for reading, while the copy is already open for
    // write and holds the same value.
    EXPECT_EQ(log, Log({"obj:copied 7 R", "obj:copy 7 RW"}));
    // deepClone hands the copy back open, so the caller has to close it.
    clone->close();
    t->removeReactor(&objReactor);
    t->close();
    owner->close();
}

TEST_F(DbObjectReactorTest, GoodbyeWhenTheDatabaseGoes)
{
    const AcDbObjectId id = addThing(1);
    ObjTestThing* t = nullptr;
    ASSERT_EQ(acdbOpenObject(t, id, AcDb::kForRead), Acad::eOk);
    t->addReactor(&objReactor);
    t->close();
    db->addReactor(&dbReactor);
    log.clear();
    // Leaves the pointer null, which TearDown checks for. The database says goodbye first, then
    // its objects; the object is closed but still whole, so its value 1 is readable and its state
    // empty.
    db.reset();
    EXPECT_EQ(log, Log({"db:goodbye", "obj:goodbye 1 "})); // once: deleting the object adds none
    EXPECT_FALSE(id.isValid());

    // A non-resident object says goodbye when it is deleted.
    log.clear();
    // Not added to a database, so it may be deleted directly; a new object counts as open for
    // write, which gives the "RW" in its entry.
    auto* loose = new ObjTestThing(8);
    loose->addReactor(&objReactor);
    delete loose;
    // By then only the AcDbObject part is left ("?": no longer an ObjTestThing).
    EXPECT_EQ(log, Log({"obj:goodbye ? RW"}));
}
} // namespace
} // namespace dbObjectReactorTest
