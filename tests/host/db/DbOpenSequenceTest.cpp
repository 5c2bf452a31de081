// Random sequences of opens, closes, upgrades, downgrades, changes, erases, cancels, appends,
// id exchanges and undo groups against a small model of what each step must answer. Changes are made
// inside undo groups only, so undoing a group gives back exactly the state at its start and
// redoing it the state at its end. Reactors reenter at
// every notification: a database reactor opens another object for read (the model says what
// that open must answer) and an object reactor moves itself between objects. Seeded, so a
// failing sequence repeats; the step that went wrong is in the failure message.

#include "ObjTestThing.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbObjectReactor.h"
#include "db/DbUndo.h"

#include "AbortRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace dbOpenSequenceTest
{
namespace
{
enum class Mode
{
    kClosed,
    kRead,
    kWrite,
    kNotify
};

// What the model knows of one object.
struct Thing
{
    AcDbObjectId id;
    ObjTestThing* open = nullptr; // the pointer of the present open
    Mode mode = Mode::kClosed;
    int readers = 0;
    bool exists = true; // false once its creation is undone
    bool erased = false;
    int value = 0;
    int valueAtOpen = 0; // for cancel
    bool erasedAtOpen = false;
    int openGroup = -1; // the undo group the write open began in (cancel stays inside it)
};

// The state of every object, for undo and redo of a group.
struct Snapshot
{
    std::vector<bool> exists;
    std::vector<bool> erased;
    std::vector<int> value;
};

class SequenceModel;

// Opens some other object for read at each notification and checks what the open answers.
class ReenteringDbReactor : public AcDbDatabaseReactor
{
public:
    explicit ReenteringDbReactor(SequenceModel& model) : m_model(model) {}
    void objectModified(const AcDbDatabase*, const AcDbObject* obj) override;
    void objectErased(const AcDbDatabase*, const AcDbObject* obj, Adesk::Boolean) override;
    void objectOpenedForModify(const AcDbDatabase*, const AcDbObject* obj) override;

private:
    SequenceModel& m_model;
};

// Moves itself to the next object at each notification it gets.
class WanderingReactor : public AcDbObjectReactor
{
public:
    explicit WanderingReactor(SequenceModel& model) : m_model(model) {}
    void modified(const AcDbObject* obj) override { wander(obj); }
    void erased(const AcDbObject* obj, Adesk::Boolean) override { wander(obj); }
    void openedForModify(const AcDbObject* obj) override { wander(obj); }
    void objectClosed(AcDbObjectId id) override;
    int calls = 0;

private:
    void wander(const AcDbObject* obj);
    void moveTo(size_t index, const AcDbObject* from);
    SequenceModel& m_model;
};

class SequenceModel
{
public:
    explicit SequenceModel(unsigned seed) : m_dbReactor(*this), m_wanderer(*this), m_random(seed)
    {
        ObjTestThing::rxInit();
        m_db = std::make_unique<AcDbDatabase>(true, true);
        m_db->addReactor(&m_dbReactor);
        for (int i = 0; i < 6; ++i)
            append(false);
        ObjTestThing* first = nullptr;
        acdbOpenObject(first, m_things[0].id, AcDb::kForRead);
        first->addReactor(&m_wanderer);
        first->close();
    }

    ~SequenceModel()
    {
        // Objects may still be open and the wandering reactor attached: the database copes.
        m_db.reset();
    }

    void run(int steps)
    {
        for (m_step = 0; m_step < steps && !::testing::Test::HasFatalFailure(); ++m_step)
            step();
        closeAll();
        if (m_groupOpen)
            endGroup();
        // Every object reads as the model says.
        for (size_t i = 0; i < m_things.size(); ++i)
            checkClosedThing(i);
    }

    std::string where() const
    {
        std::ostringstream text;
        text << "step " << m_step << ": " << m_last;
        return text.str();
    }

    // For the reactors: the object of a pointer and a random other object.
    int indexOf(const AcDbObject* obj) const
    {
        for (size_t i = 0; i < m_things.size(); ++i)
            if (m_things[i].id == obj->objectId())
                return static_cast<int>(i);
        return -1;
    }
    size_t pick() { return std::uniform_int_distribution<size_t>(0, m_things.size() - 1)(m_random); }

    // A read open from inside a notification about `notifying`, checked against the model.
    void reenter(const AcDbObject* notifying)
    {
        const int self = indexOf(notifying);
        const size_t other = pick();
        Thing& thing = m_things[other];
        ObjTestThing* opened = nullptr;
        const Acad::ErrorStatus es = acdbOpenObject(opened, thing.id, AcDb::kForRead, true);
        if (m_replaying)
        {
            // Undo and redo restore objects one after another: the model knows only the end.
            EXPECT_TRUE(es == Acad::eOk || es == Acad::eWasOpenForWrite || es == Acad::eWasOpenForNotify)
                << where() << " status " << es;
            if (opened != nullptr)
                opened->close();
            return;
        }
        // (openErased reaches erased objects and those whose creation was undone alike.)
        Acad::ErrorStatus expected = Acad::eOk;
        if (static_cast<int>(other) == self)
            expected = m_notifyingSelfStatus;
        else if (thing.mode == Mode::kWrite)
            expected = Acad::eWasOpenForWrite;
        EXPECT_EQ(es, expected) << where() << " reentering on object " << other << " from " << self;
        if (opened != nullptr)
        {
            EXPECT_EQ(opened->value(), thing.value) << where();
            opened->close();
        }
    }

    // The status a read open of the notifying object answers in the present notification.
    Acad::ErrorStatus m_notifyingSelfStatus = Acad::eOk;
    bool m_replaying = false;
    // How often the rarer steps happened.
    int undone = 0;
    int redone = 0;
    int cancels = 0;
    int swaps = 0;
    ReenteringDbReactor m_dbReactor;
    WanderingReactor m_wanderer;

    std::vector<Thing> m_things;

private:
    void note(const std::string& text) { m_last = text; }

    void append(bool inGroup)
    {
        Thing thing;
        thing.value = static_cast<int>(m_things.size()) * 10;
        auto* object = new ObjTestThing(thing.value);
        m_notifyingSelfStatus = Acad::eWasOpenForWrite;
        ASSERT_EQ(m_db->addAcDbObject(thing.id, object), Acad::eOk);
        object->close();
        m_things.push_back(thing);
        if (inGroup)
        {
            m_groupChanged = true;
            m_groupCreated.push_back(m_things.size() - 1);
        }
    }

    Snapshot snapshot() const
    {
        Snapshot shot;
        for (const Thing& thing : m_things)
        {
            shot.exists.push_back(thing.exists);
            shot.erased.push_back(thing.erased);
            shot.value.push_back(thing.value);
        }
        return shot;
    }

    // Objects made after the snapshot keep their state, except those the group made.
    void restore(const Snapshot& shot, const std::vector<size_t>& unmade)
    {
        for (size_t i = 0; i < m_things.size() && i < shot.exists.size(); ++i)
        {
            m_things[i].exists = shot.exists[i];
            m_things[i].erased = shot.erased[i];
            m_things[i].value = shot.value[i];
        }
        for (size_t i : unmade)
            m_things[i].exists = false;
    }

    bool anyOpen() const
    {
        for (const Thing& thing : m_things)
            if (thing.mode != Mode::kClosed)
                return true;
        return false;
    }

    void closeAll()
    {
        for (size_t i = 0; i < m_things.size(); ++i)
            while (m_things[i].mode != Mode::kClosed)
                close(i);
    }

    void checkClosedThing(size_t i)
    {
        const Thing& thing = m_things[i];
        EXPECT_EQ(thing.id.isErased(), !thing.exists || thing.erased) << where() << " object " << i;
        ObjTestThing* opened = nullptr;
        if (acdbOpenObject(opened, thing.id, AcDb::kForRead, true) == Acad::eOk)
        {
            if (thing.exists)
            {
                EXPECT_EQ(opened->value(), thing.value) << where() << " object " << i;
            }
            opened->close();
        }
    }

    void open(size_t i, AcDb::OpenMode mode)
    {
        Thing& thing = m_things[i];
        const bool openErased = thing.exists && std::uniform_int_distribution<int>(0, 1)(m_random) == 1;
        note("open " + std::to_string(i) + " mode " + std::to_string(mode) +
             (openErased ? " erased ok" : ""));
        Acad::ErrorStatus expected = Acad::eOk;
        if ((!thing.exists || thing.erased) && !openErased)
            expected = Acad::eWasErased;
        else if (thing.mode == Mode::kWrite)
            expected = Acad::eWasOpenForWrite;
        else if (thing.mode == Mode::kNotify && mode == AcDb::kForWrite)
            expected = Acad::eWasOpenForNotify;
        else if (thing.mode == Mode::kRead && mode != AcDb::kForRead)
            expected = Acad::eWasOpenForRead;
        // A write open notifies openedForModify: the object is open for write meanwhile.
        m_notifyingSelfStatus = Acad::eWasOpenForWrite;
        ObjTestThing* opened = nullptr;
        const Acad::ErrorStatus es = acdbOpenObject(opened, thing.id, mode, openErased);
        ASSERT_EQ(es, expected) << where();
        if (es != Acad::eOk)
        {
            EXPECT_EQ(opened, nullptr) << where();
            return;
        }
        thing.open = opened;
        ++thing.readers;
        if (mode == AcDb::kForRead)
        {
            // A reader joins a notify open, which stays one.
            if (thing.mode != Mode::kNotify)
                thing.mode = Mode::kRead;
        }
        else if (mode == AcDb::kForNotify)
            thing.mode = Mode::kNotify;
        else
        {
            thing.mode = Mode::kWrite;
            thing.readers = 0;
            thing.valueAtOpen = thing.value;
            thing.erasedAtOpen = thing.erased;
            thing.openGroup = m_groupOpen ? m_groupNumber : -1;
        }
        EXPECT_EQ(opened->value(), thing.value) << where();
    }

    void close(size_t i)
    {
        Thing& thing = m_things[i];
        note("close " + std::to_string(i));
        // A write open ends with objectModified, the object open for notify meanwhile: a
        // reactor may read it.
        m_notifyingSelfStatus = Acad::eOk;
        ASSERT_EQ(thing.open->close(), Acad::eOk) << where();
        if (thing.mode == Mode::kWrite || --thing.readers == 0)
        {
            thing.mode = Mode::kClosed;
            thing.readers = 0;
            thing.open = nullptr;
        }
    }

    void step()
    {
        const size_t i = pick();
        Thing& thing = m_things[i];
        switch (std::uniform_int_distribution<int>(0, 14)(m_random))
        {
        case 0:
        case 1:
            open(i, AcDb::kForRead);
            break;
        case 2:
        case 3:
            open(i, AcDb::kForWrite);
            break;
        case 4:
            open(i, AcDb::kForNotify);
            break;
        case 5:
        case 6:
            if (thing.mode != Mode::kClosed)
                close(i);
            break;
        case 7:
            if (thing.mode == Mode::kRead)
            {
                note("upgrade " + std::to_string(i));
                m_notifyingSelfStatus = Acad::eWasOpenForWrite;
                const Acad::ErrorStatus es = thing.open->upgradeOpen();
                ASSERT_EQ(es, thing.readers > 1 ? Acad::eWasOpenForRead : Acad::eOk) << where();
                if (es == Acad::eOk)
                {
                    thing.mode = Mode::kWrite;
                    thing.readers = 0;
                    thing.valueAtOpen = thing.value;
                    thing.erasedAtOpen = thing.erased;
                    thing.openGroup = m_groupOpen ? m_groupNumber : -1;
                }
            }
            else if (thing.mode == Mode::kWrite)
            {
                note("downgrade " + std::to_string(i));
                m_notifyingSelfStatus = Acad::eOk;
                ASSERT_EQ(thing.open->downgradeOpen(), Acad::eOk) << where();
                thing.mode = Mode::kRead;
                thing.readers = 1;
            }
            break;
        case 8:
        case 9:
            if (thing.mode == Mode::kWrite && m_groupOpen)
            {
                note("set value of " + std::to_string(i));
                thing.value = m_step;
                thing.open->setValue(thing.value);
                m_groupChanged = true;
            }
            break;
        case 10:
            if (thing.mode == Mode::kWrite && m_groupOpen)
            {
                const bool erasing = !thing.erased;
                note(std::string(erasing ? "erase " : "unerase ") + std::to_string(i));
                m_notifyingSelfStatus = Acad::eWasOpenForWrite;
                ASSERT_EQ(thing.open->erase(erasing), Acad::eOk) << where();
                thing.erased = erasing;
                m_groupChanged = true;
                // Asking for the state it already has answers so.
                ASSERT_EQ(thing.open->erase(erasing), erasing ? Acad::eWasErased : Acad::eWasNotErased)
                    << where();
            }
            break;
        case 11:
            // Cancel puts back the state at open: the group that recorded the changes since.
            if (thing.mode == Mode::kWrite && m_groupOpen && thing.openGroup == m_groupNumber)
            {
                note("cancel " + std::to_string(i));
                m_notifyingSelfStatus = Acad::eWasOpenForWrite;
                ASSERT_EQ(thing.open->cancel(), Acad::eOk) << where();
                thing.value = thing.valueAtOpen;
                ++cancels;
                thing.erased = thing.erasedAtOpen;
                thing.mode = Mode::kClosed;
                thing.open = nullptr;
            }
            break;
        case 12:
            if (m_things.size() < 24)
            {
                note("append");
                append(m_groupOpen);
            }
            break;
        case 13:
            if (thing.mode == Mode::kWrite && m_groupOpen)
                swapIds(i, pick());
            break;
        default:
            groupStep();
            break;
        }
    }

    // The object open for write at i takes the id of the closed object j and j's object i's.
    void swapIds(size_t i, size_t j)
    {
        Thing& thing = m_things[i];
        Thing& other = m_things[j];
        if (j == i || !other.exists || other.mode != Mode::kClosed)
            return;
        note("swap ids " + std::to_string(i) + " and " + std::to_string(j));
        ASSERT_EQ(thing.open->swapIdWith(other.id), Acad::eOk) << where();
        std::swap(thing.value, other.value);
        std::swap(thing.erased, other.erased);
        other.open = thing.open;
        other.mode = Mode::kWrite;
        other.readers = 0;
        other.openGroup = -1; // no cancel of an open that changed ids
        thing.open = nullptr;
        thing.mode = Mode::kClosed;
        thing.readers = 0;
        m_groupChanged = true;
        ++swaps;
    }

    void endGroup()
    {
        vdhost::endUndoGroup(m_db.get());
        m_groupOpen = false;
        if (m_groupChanged)
        {
            m_undo.push_back({m_groupStart, snapshot(), m_groupCreated});
            m_redo.clear();
        }
    }

    void groupStep()
    {
        if (!m_groupOpen)
        {
            const int choice = std::uniform_int_distribution<int>(0, 2)(m_random);
            if (choice != 0)
                closeAll(); // undo and redo find every object closed
            if (choice == 0)
            {
                note("begin group");
                vdhost::beginUndoGroup(m_db.get());
                m_groupOpen = true;
                m_groupChanged = false;
                m_groupCreated.clear();
                ++m_groupNumber;
                m_groupStart = snapshot();
                // A new group drops what could be redone (even if it records nothing).
                m_redo.clear();
            }
            else if (choice == 1)
            {
                note("undo");
                m_replaying = true;
                const Acad::ErrorStatus es = vdhost::undoLastGroup(m_db.get());
                m_replaying = false;
                if (m_undo.empty())
                {
                    ASSERT_EQ(es, Acad::eNotApplicable) << where();
                    return;
                }
                ASSERT_EQ(es, Acad::eOk) << where();
                restore(m_undo.back().before, m_undo.back().created);
                ++undone;
                m_redo.push_back(m_undo.back());
                m_undo.pop_back();
            }
            else
            {
                note("redo");
                m_replaying = true;
                const Acad::ErrorStatus es = vdhost::redoLastGroup(m_db.get());
                m_replaying = false;
                if (m_redo.empty())
                {
                    ASSERT_EQ(es, Acad::eNotApplicable) << where();
                    return;
                }
                ASSERT_EQ(es, Acad::eOk) << where();
                restore(m_redo.back().after, {});
                ++redone;
                m_undo.push_back(m_redo.back());
                m_redo.pop_back();
            }
            return;
        }
        note("end group");
        endGroup();
    }

    std::mt19937 m_random;
    std::unique_ptr<AcDbDatabase> m_db;
    int m_step = 0;
    std::string m_last;
    bool m_groupOpen = false;
    bool m_groupChanged = false;
    int m_groupNumber = 0;
    Snapshot m_groupStart;
    std::vector<size_t> m_groupCreated;
    struct Group
    {
        Snapshot before;
        Snapshot after;
        std::vector<size_t> created;
    };
    std::vector<Group> m_undo; // each recorded group, oldest first
    std::vector<Group> m_redo;
};

void ReenteringDbReactor::objectModified(const AcDbDatabase*, const AcDbObject* obj)
{
    m_model.reenter(obj);
}

void ReenteringDbReactor::objectErased(const AcDbDatabase*, const AcDbObject* obj, Adesk::Boolean)
{
    m_model.reenter(obj);
}

void ReenteringDbReactor::objectOpenedForModify(const AcDbDatabase*, const AcDbObject* obj)
{
    m_model.reenter(obj);
}

void WanderingReactor::wander(const AcDbObject* obj)
{
    ++calls;
    obj->removeReactor(this);
    moveTo((static_cast<size_t>(m_model.indexOf(obj)) + 1) % m_model.m_things.size(), obj);
}

// The closed object is open for read again (nested in its own close) to move away from it.
void WanderingReactor::objectClosed(AcDbObjectId id)
{
    ++calls;
    ObjTestThing* closed = nullptr;
    if (acdbOpenObject(closed, id, AcDb::kForRead, true) != Acad::eOk)
        return; // open for write or notify again by now: stays
    closed->removeReactor(this);
    closed->close();
    moveTo((static_cast<size_t>(m_model.indexOf(closed)) + 3) % m_model.m_things.size(), closed);
}

void WanderingReactor::moveTo(size_t index, const AcDbObject* from)
{
    ObjTestThing* target = nullptr;
    if (acdbOpenObject(target, m_model.m_things[index].id, AcDb::kForRead, true) == Acad::eOk)
    {
        // Attached after the close, or the close would pass it on at once and forever.
        target->close();
        target->addReactor(this);
    }
    else
        from->addReactor(this); // stays where it is
}
} // namespace

TEST(DbOpenSequence, RandomSequencesAnswerAsTheModelSays)
{
    AbortRecorder aborts;
    // How often the rarer steps ran over all seeds, so the run shows it reached them.
    int wanderings = 0, undone = 0, redone = 0, cancels = 0, swaps = 0;
    for (unsigned seed : {1u, 2u, 3u, 17u, 2024u})
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SequenceModel model(seed);
        model.run(3000);
        EXPECT_TRUE(aborts.messages().empty()) << model.where();
        wanderings += model.m_wanderer.calls;
        undone += model.undone;
        redone += model.redone;
        cancels += model.cancels;
        swaps += model.swaps;
    }
    EXPECT_GT(wanderings, 0);
    EXPECT_GT(undone, 0);
    EXPECT_GT(redone, 0);
    EXPECT_GT(cancels, 0);
    EXPECT_GT(swaps, 0);
}
} // namespace dbOpenSequenceTest
