#pragma once
// The object table of a database (host-internal).
//
// A slot is the table's record of one object: its handle, its old id, its erased state and
// the object itself (null for an empty slot: a handle referenced by a stream before its
// object was read). AcDbObjectId is a pointer to a slot. Slots are never freed or reused
// while the process lives: when a database goes, its slots lose their table and object, so
// the ids of its objects stay comparable and answer isValid false.
//
// Old ids: every slot of the process has an index in one process-wide table; its old id is
// that index + 1 (small, positive, unique across databases, never reused).

#include "db/AcDbDatabase.h"
#include "db/AcDbHandle.h"
#include "db/AcDbObjectId.h"
#include "db/DbHandleMap.h"

#include <algorithm>
#include <string>
#include <vector>

class AcDbObject;
class AcDbDatabaseReactor;
class AcDbObjectReactor;

namespace vdhost
{
class DwgMemoryFiler;
struct DbTable;

struct DbSlot
{
    DbTable* table = nullptr;     // null once the database is gone
    AcDbObject* object = nullptr; // null for an empty slot
    AcDbHandle handle;
    Adesk::IntPtr oldId = 0;
    bool erased = false;
    bool unappended = false;   // creation undone: reads as erased
    bool erasedAtOpen = false; // the erased flag when the present write open began
    // The object's state before the first change of the present write open (for cancel).
    DwgMemoryFiler* cancelState = nullptr;

    bool readsErased() const { return object == nullptr || erased || unappended; }
    AcDbDatabase* database() const;

    // A new slot of the process-wide table (with its old id, no table, no object).
    static DbSlot* allocate();
    // The slot of an old id; null for 0 or a number no slot has.
    static DbSlot* fromOldId(Adesk::IntPtr oldId);

    // The object side (AcDbObject.cpp; DbSlot is a friend of AcDbObject).
    // Makes object the slot's resident object, open for write and new.
    static void attach(DbSlot* slot, AcDbObject* object);
    // The same for a new object about to be read from a drawing file: its empty state is not
    // filed for cancel (a refused read deletes the object, the database being built aside).
    static void attachForReading(DbSlot* slot, AcDbObject* object);
    // Closes an object attachForReading made and that read its stream whole, as close() does:
    // one attached to a database being built has no one to tell, so it is closed at once
    // unless something watches it (its own reactors or the database's).
    static void closeRead(AcDbObject* object);
    // The database is going: the object is no longer resident (it is deleted next).
    static void detach(AcDbObject* object);
    // Sends goodbye to the object's transient reactors, which then no longer watch it.
    static void sendGoodbye(AcDbObject* object);
    // Whether the object is open in any mode.
    static bool isOpen(const AcDbObject* object);
    // Opens the slot's object in the mode (the open-state rules of acdbOpenAcDbObject).
    static Acad::ErrorStatus open(AcDbObject* object, AcDb::OpenMode mode);
    // Ends a write open: a modified object notifies (open for notify meanwhile), the state
    // saved for cancel goes, and the object is left closed.
    static void finishWrite(AcDbObject* object);
    // The reactors of the slot's database, for notifications.
    static const std::vector<AcDbDatabaseReactor*>* databaseReactors(const DbSlot* slot);
};

// The per-database part: slots in creation order, handles, reactors, the undo switch.
struct DbTable
{
    AcDbDatabase* database = nullptr;
    std::vector<DbSlot*> slots;
    DbHandleMap byHandle;
    Adesk::UInt64 handseed = 1;
    std::vector<AcDbDatabaseReactor*> reactors;
    bool undoDisabled = false;

    // The slot of a handle, made (empty) when no slot has it yet, as
    // AcDbDatabase::getAcDbObjectId does when asked to create; null for the null handle and
    // for the last handle, which is never given a slot (AcDbDatabase.cpp).
    DbSlot* slotFor(Adesk::UInt64 handle);
};

inline AcDbDatabase* DbSlot::database() const
{
    return table != nullptr ? table->database : nullptr;
}

inline const std::vector<AcDbDatabaseReactor*>* DbSlot::databaseReactors(const DbSlot* slot)
{
    return slot != nullptr && slot->table != nullptr ? &slot->table->reactors : nullptr;
}

// Calls notify for each reactor of the live list. The list may change meanwhile: the walk
// goes over a copy and skips reactors that have left the live list; reactors added during
// the walk get the next notification.
template <class Reactor, class Notify> void notifyReactors(const std::vector<Reactor*>* live, Notify&& notify)
{
    if (live == nullptr || live->empty())
        return;
    if (live->size() == 1)
    {
        Reactor* only = live->front();
        notify(only);
        return;
    }
    const std::vector<Reactor*> snapshot(*live);
    for (Reactor* reactor : snapshot)
        if (std::find(live->begin(), live->end(), reactor) != live->end())
            notify(reactor);
}
} // namespace vdhost

struct AcDbDatabase::Impl : public vdhost::DbTable
{
    std::wstring fileName; // read from or last saved to (AcDbDatabaseFile.cpp)
};
