// Undo histories, one per database, in a process-wide map. The database component is used
// from one thread; notifications sent while undo runs may open, change, add or erase other
// objects (none of that is recorded) but must not destroy the database being restored.

#include "db/DbUndo.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"
#include "db/DbObjectAccess.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxClass.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
struct UndoRecord
{
    enum Kind
    {
        kModify, // state: the object's fields filed before the change
        kAppend,
        kErase, // erased: the flag after the change
        kHeader // swapHeader: exchanges a header variable with the value it keeps
    };
    Kind kind = kModify;
    AcDbObjectId id;
    bool erased = false;
    std::vector<std::uint8_t> state;
    AcRxClass* stateClass = nullptr; // the class that filed state (handOverTo may change it)
    std::function<void()> swapHeader;
};

using UndoGroup = std::vector<UndoRecord>;

struct History
{
    int depth = 0;               // nesting of begin/end; a group is open while > 0
    Adesk::UInt32 serial = 0;    // the open group's serial, 0 when none
    UndoGroup open;              // what the open group recorded so far
    std::vector<UndoGroup> undo; // oldest first
    std::vector<UndoGroup> redo; // the last undone last
    bool undoing = false;
};

std::unordered_map<const AcDbDatabase*, History>& histories()
{
    static std::unordered_map<const AcDbDatabase*, History> map;
    return map;
}

// Serials are unique over the process, so an object's remembered serial never matches a
// group of another database or a later group.
Adesk::UInt32 g_lastSerial = 0;

History* findHistory(const AcDbDatabase* db)
{
    if (db == nullptr)
        return nullptr;
    auto& map = histories();
    if (map.empty())
        return nullptr;
    const auto it = map.find(db);
    return it == map.end() ? nullptr : &it->second;
}

void closeOpenGroup(History& history)
{
    if (!history.open.empty())
        history.undo.push_back(std::move(history.open));
    history.open.clear();
    history.depth = 0;
    history.serial = 0;
}

// The history that takes a record for the database, or null when nothing is to be recorded.
History* recordingHistory(AcDbDatabase* db)
{
    History* history = findHistory(db);
    if (history == nullptr || history->serial == 0 || history->undoing || !db->undoRecording())
        return nullptr;
    return history;
}

History* recordingHistory(AcDbObject* object)
{
    return object == nullptr ? nullptr : recordingHistory(object->database());
}

// The object's fields through an undo filer.
std::vector<std::uint8_t> fileState(const AcDbObject* object)
{
    vdhost::DwgMemoryFiler filer(AcDb::kUndoFiler, object->database());
    object->dwgOutFields(&filer);
    return filer.bytes();
}

// Notes the first failure of a group.
void keepFirst(Acad::ErrorStatus& first, Acad::ErrorStatus es)
{
    if (first == Acad::eOk && es != Acad::eOk)
        first = es;
}

// Puts back a filed state, filing the present one into record for the opposite direction.
// When the id's object is now of another class (handOverTo), an object of the filed class
// takes the id back and the present one is deleted.
Acad::ErrorStatus swapState(UndoRecord& record)
{
    AcDbObject* object = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbObject(object, record.id, AcDb::kForWrite, true);
    if (es != Acad::eOk)
        return es;
    std::vector<std::uint8_t> present = fileState(object);
    AcRxClass* presentClass = object->isA();
    AcDbObject* replaced = nullptr;
    if (record.stateClass != nullptr && record.stateClass != presentClass)
    {
        AcRxObject* made = record.stateClass->create();
        AcDbObject* restored = AcDbObject::cast(made);
        if (restored == nullptr)
        {
            delete made;
            object->close();
            return Acad::eNotThatKindOfClass;
        }
        es = object->handOverTo(restored);
        if (es != Acad::eObjectToBeDeleted)
        {
            delete restored;
            object->close();
            return es == Acad::eOk ? Acad::eNotApplicable : es;
        }
        replaced = object;
        object = restored;
    }
    vdhost::DwgMemoryFiler filer(AcDb::kUndoFiler, object->database());
    filer.setBytes(std::move(record.state));
    es = object->dwgInFieldsWhole(&filer);
    record.state = std::move(present);
    record.stateClass = presentClass;
    // Restoring counts as a change even for a class that does not assert it while reading.
    object->assertWriteEnabled(false, true);
    vdhost::DbObjectAccess::notifyModifyUndone(object);
    const Acad::ErrorStatus closed = object->close();
    delete replaced; // kept until here: its state is now in record
    return es != Acad::eOk ? es : closed;
}

Acad::ErrorStatus setErased(const UndoRecord& record, bool erased)
{
    AcDbObject* object = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbObject(object, record.id, AcDb::kForWrite, true);
    if (es != Acad::eOk)
        return es;
    es = object->erase(erased);
    if (es == Acad::eWasErased || es == Acad::eWasNotErased)
        es = Acad::eOk; // already as the record wants it
    const Acad::ErrorStatus closed = object->close();
    return es != Acad::eOk ? es : closed;
}

// Undoes (undo true) or redoes one record.
Acad::ErrorStatus replay(UndoRecord& record, bool undo)
{
    switch (record.kind)
    {
    case UndoRecord::kModify:
        return swapState(record);
    case UndoRecord::kAppend:
        return vdhost::DbObjectAccess::setUnappended(record.id, undo);
    case UndoRecord::kErase:
        return setErased(record, undo ? !record.erased : record.erased);
    case UndoRecord::kHeader:
        record.swapHeader();
        return Acad::eOk;
    }
    return Acad::eInvalidInput;
}

// Moves the last group of one stack to the other, replaying it in the needed order.
Acad::ErrorStatus replayLastGroup(AcDbDatabase* db, bool undo)
{
    History* history = findHistory(db);
    if (history == nullptr || history->undoing)
        return Acad::eNotApplicable;
    if (history->depth > 0)
        closeOpenGroup(*history);
    std::vector<UndoGroup>& from = undo ? history->undo : history->redo;
    if (from.empty())
        return Acad::eNotApplicable;
    UndoGroup group = std::move(from.back());
    from.pop_back();

    history->undoing = true;
    Acad::ErrorStatus first = Acad::eOk;
    if (undo)
    {
        for (auto it = group.rbegin(); it != group.rend(); ++it)
            keepFirst(first, replay(*it, true));
    }
    else
    {
        for (UndoRecord& record : group)
            keepFirst(first, replay(record, false));
    }

    // The history is looked up again: the map may have grown while reactors ran.
    history = findHistory(db);
    if (history != nullptr)
    {
        history->undoing = false;
        (undo ? history->redo : history->undo).push_back(std::move(group));
    }
    return first;
}
} // namespace

namespace vdhost
{
void beginUndoGroup(AcDbDatabase* db)
{
    if (db == nullptr)
        return;
    History& history = histories()[db];
    if (history.undoing)
        return; // undo and redo record nothing and make no groups
    if (history.depth++ > 0)
        return;
    history.serial = ++g_lastSerial;
    history.open.clear();
    history.redo.clear();
}

void endUndoGroup(AcDbDatabase* db)
{
    History* history = findHistory(db);
    if (history == nullptr || history->undoing || history->depth == 0)
        return;
    if (--history->depth == 0)
        closeOpenGroup(*history);
}

Adesk::UInt32 undoGroupSerial(const AcDbDatabase* db)
{
    const History* history = findHistory(db);
    return history == nullptr ? 0 : history->serial;
}

Acad::ErrorStatus undoLastGroup(AcDbDatabase* db)
{
    return replayLastGroup(db, true);
}

Acad::ErrorStatus redoLastGroup(AcDbDatabase* db)
{
    return replayLastGroup(db, false);
}

Adesk::Int32 undoGroupCount(const AcDbDatabase* db)
{
    const History* history = findHistory(db);
    if (history == nullptr)
        return 0;
    return static_cast<Adesk::Int32>(history->undo.size() + (history->open.empty() ? 0 : 1));
}

Adesk::Int32 redoGroupCount(const AcDbDatabase* db)
{
    const History* history = findHistory(db);
    return history == nullptr ? 0 : static_cast<Adesk::Int32>(history->redo.size());
}

bool isUndoing(const AcDbDatabase* db)
{
    const History* history = findHistory(db);
    return history != nullptr && history->undoing;
}

void undoRecordModify(AcDbObject* object)
{
    History* history = recordingHistory(object);
    if (history == nullptr)
        return;
    // The object protocol calls this once per object and group (its serial differs); a
    // second record would only file a later state, which undo overwrites with this one.
    DbObjectAccess::undoGroupSerial(object) = history->serial;
    UndoRecord record;
    record.kind = UndoRecord::kModify;
    record.id = object->objectId();
    record.state = fileState(object);
    record.stateClass = object->isA();
    history->open.push_back(std::move(record));
}

void undoRecordAppend(AcDbObject* object)
{
    History* history = recordingHistory(object);
    if (history == nullptr)
        return;
    // A created object needs no filed state in the group that created it.
    DbObjectAccess::undoGroupSerial(object) = history->serial;
    UndoRecord record;
    record.kind = UndoRecord::kAppend;
    record.id = object->objectId();
    history->open.push_back(std::move(record));
}

void undoRecordErase(AcDbObject* object, bool erased)
{
    History* history = recordingHistory(object);
    if (history == nullptr)
        return;
    UndoRecord record;
    record.kind = UndoRecord::kErase;
    record.id = object->objectId();
    record.erased = erased;
    history->open.push_back(std::move(record));
}

void undoRecordHeader(AcDbDatabase* db, std::function<void()> swap)
{
    History* history = recordingHistory(db);
    if (history == nullptr || !swap)
        return;
    UndoRecord record;
    record.kind = UndoRecord::kHeader;
    record.swapHeader = std::move(swap);
    history->open.push_back(std::move(record));
}

void undoDiscardHistory(AcDbDatabase* db)
{
    History* history = findHistory(db);
    if (history == nullptr || history->undoing)
        return;
    history->undo.clear();
    history->redo.clear();
    history->open.clear();
    // Objects remember the serial of the group that filed them: a new serial makes their next
    // change in the open group a first one again.
    if (history->depth > 0)
        history->serial = ++g_lastSerial;
}

void undoForgetDatabase(const AcDbDatabase* db)
{
    if (db != nullptr)
        histories().erase(db);
}
} // namespace vdhost
