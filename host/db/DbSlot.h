#pragma once
// The object table of a database (host-internal).
//
// A slot is the table's record of one object: its handle, its old id, its erased state and
// the object itself (null for an empty slot: a handle referenced by a stream before its
// object was read). AcDbObjectId is a pointer to a slot. Slots are never freed or reused
// while the process lives: when a database goes, its slots lose their table and object, so
// the ids of its objects stay comparable and answer isValid false.
//
// Old ids: every slot of the process lives in one process-wide table of chunks; its old id is
// its place in that table + 1 (small, positive, unique across databases, never reused), found
// from the slot's address and the number its chunk keeps in its first cell.
//
// A slot is kept small (24 bytes): a drawing of a million objects makes a million of them, all
// memory new to the process, so its three flags share the word of its table pointer (a table
// sits on a multiple of 8: its three low bits are free). The state saved for cancel, held only
// while an object is open for write, is the object's own.

#include "db/AcDbDatabase.h"
#include "db/AcDbHandle.h"
#include "db/AcDbObjectId.h"
#include "db/DbHandleMap.h"
#include "db/DbLargeMemory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class AcDbObject;
class AcDbDatabaseReactor;
class AcDbObjectReactor;

namespace vdhost
{
struct DbTable;

struct DbSlot
{
    AcDbObject* object = nullptr; // null for an empty slot
    AcDbHandle handle;

    // The slot's table, null once the database is gone.
    DbTable* table() const { return reinterpret_cast<DbTable*>(m_tableAndFlags & ~kFlags); }
    void setTable(DbTable* table)
    {
        m_tableAndFlags = reinterpret_cast<std::uintptr_t>(table) | (m_tableAndFlags & kFlags);
    }
    bool erased() const { return (m_tableAndFlags & kErased) != 0; }
    void setErased(bool on) { setFlag(kErased, on); }
    // Creation undone: reads as erased.
    bool unappended() const { return (m_tableAndFlags & kUnappended) != 0; }
    void setUnappended(bool on) { setFlag(kUnappended, on); }
    // The erased flag when the present write open began.
    bool erasedAtOpen() const { return (m_tableAndFlags & kErasedAtOpen) != 0; }
    void setErasedAtOpen(bool on) { setFlag(kErasedAtOpen, on); }
    // Takes other's three flags and gives it its own; each keeps its table.
    void swapFlagsWith(DbSlot& other)
    {
        const std::uintptr_t mine = m_tableAndFlags & kFlags;
        m_tableAndFlags = (m_tableAndFlags & ~kFlags) | (other.m_tableAndFlags & kFlags);
        other.m_tableAndFlags = (other.m_tableAndFlags & ~kFlags) | mine;
    }

    // The chunks of the process-wide table: each on a boundary of its own size, its first cell
    // a ChunkHead (AcDbObjectId.cpp).
    static constexpr size_t kChunkBytes = size_t{2} << 20;
    struct ChunkHead
    {
        Adesk::IntPtr before; // the old id of the slot in the chunk's first cell, were one there
    };

    Adesk::IntPtr oldId() const;

    bool readsErased() const { return object == nullptr || (m_tableAndFlags & (kErased | kUnappended)) != 0; }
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

private:
    static constexpr std::uintptr_t kErased = 1;
    static constexpr std::uintptr_t kUnappended = 2;
    static constexpr std::uintptr_t kErasedAtOpen = 4;
    static constexpr std::uintptr_t kFlags = kErased | kUnappended | kErasedAtOpen;
    void setFlag(std::uintptr_t flag, bool on)
    {
        m_tableAndFlags = on ? m_tableAndFlags | flag : m_tableAndFlags & ~flag;
    }

    std::uintptr_t m_tableAndFlags = 0; // the table's address, its low bits the flags above
};

// A list of slots: a million of them take 8 MB, reused from the list of a database that went.
using DbSlotList = std::vector<DbSlot*, DbLargeAllocator<DbSlot*>>;

// The per-database part: slots in creation order, handles, reactors, the undo switch.
struct DbTable
{
    AcDbDatabase* database = nullptr;
    DbSlotList slots;
    DbHandleMap byHandle;
    Adesk::UInt64 handseed = 1;
    std::vector<AcDbDatabaseReactor*> reactors;
    bool undoDisabled = false;

    // The slot of a handle, made (empty) when no slot has it yet, as
    // AcDbDatabase::getAcDbObjectId does when asked to create; null for the null handle and
    // for the last handle, which is never given a slot (AcDbDatabase.cpp).
    DbSlot* slotFor(Adesk::UInt64 handle);
};

inline Adesk::IntPtr DbSlot::oldId() const
{
    const auto at = reinterpret_cast<std::uintptr_t>(this);
    const std::uintptr_t chunk = at & ~std::uintptr_t{kChunkBytes - 1};
    return reinterpret_cast<const ChunkHead*>(chunk)->before +
           static_cast<Adesk::IntPtr>((at - chunk) / sizeof(DbSlot));
}

static_assert(alignof(DbTable) >= 8, "a table's address leaves three low bits for a slot's flags");

inline AcDbDatabase* DbSlot::database() const
{
    const DbTable* const at = table();
    return at != nullptr ? at->database : nullptr;
}

inline const std::vector<AcDbDatabaseReactor*>* DbSlot::databaseReactors(const DbSlot* slot)
{
    DbTable* const at = slot != nullptr ? slot->table() : nullptr;
    return at != nullptr ? &at->reactors : nullptr;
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
