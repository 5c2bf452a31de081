/*
 * Keeps a database object's identity, open state, erase state, undo and cancel bookkeeping,
 * filing, copying and transient reactors. A resident object and its DbSlot point at each other; an
 * object with no slot passes the open checks and files nothing for undo. A change runs from an
 * open for write through assertWriteEnabled, which files the old state for cancel and undo before
 * the first change, to close, where finishWrite tells the reactors, or to cancel, which reads the
 * saved state back. Whole-or-nothing reads and copies use the same in-memory filers.
 */
#include "db/AcDbObject.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbObjectReactor.h"
#include "db/AcDbProxyEntity.h"
#include "db/AcDbProxyObject.h"
#include "db/DbAddressSanitizer.h"
#include "db/DbClone.h"
#include "db/DbObjectAccess.h"
#include "db/DbObjectMemory.h"
#include "db/DbResbufChain.h"
#include "db/DbResbufFiling.h"
#include "db/DbSlot.h"
#include "db/DbSymbolTableClasses.h"
#include "db/DbUndo.h"
#include "db/DwgMemoryFiler.h"
#include "db/resbuf.h"
#include "rx/acrxAbort.h"

#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace
{
// AcDbObject::m_openMode
enum : Adesk::UInt8
{
    // The mode has a meaning only while the object has a slot. Read and notify opens are counted
    // in m_readers; a write open is exclusive.
    kClosed = 0,
    kOpenRead = 1,
    kOpenWrite = 2,
    kOpenNotify = 3
};

// AcDbObject::m_flags
enum : Adesk::UInt8
{
    // finishWrite calls the modified reactors only when this is set, so a write open without a
    // change closes quietly.
    kModified = 1,
    kGraphicsModified = 2,
    // Set while finishWrite calls the reactors; upgradeFromNotify works only in that time.
    kNotifying = 4,
    kNew = 8,
    kRestoring = 16, // cancel reads the saved state back: nothing is recorded meanwhile
    kStateSaved = 32 // the state for cancel is saved for the present write open
};

// An open is refused at this count, before the increment that would pass 65535.
constexpr Adesk::UInt16 kMaxReaders = 0xFFFF;

// The filer that holds an object's state for cancel: one spare is kept per thread for the
// next write open, unless its buffer grew large (a big object's state is not held on to).
constexpr size_t kSpareFilerLimit = 64 * 1024;
// Thread-local, so taking and giving back the spare needs no lock.
thread_local std::unique_ptr<vdhost::DwgMemoryFiler> t_spareFiler;

// The caller owns the filer until it hands it to recycleStateFiler or keeps it in m_cancelState. A
// nested call finds no spare and gets a filer of its own, so two states never share a buffer.
vdhost::DwgMemoryFiler* takeStateFiler(AcDbDatabase* db)
{
    vdhost::DwgMemoryFiler* filer = t_spareFiler.release();
    if (filer == nullptr)
        return new vdhost::DwgMemoryFiler(AcDb::kUndoFiler, db);
    // The spare may have served an object of another database last.
    filer->setDatabase(db);
    return filer;
}

// Takes ownership and sets the caller's pointer to null, so a second call with the same pointer
// does nothing.
void recycleStateFiler(vdhost::DwgMemoryFiler*& filer)
{
    if (filer == nullptr)
        return;
    // Capacity and not size is tested, because the allocation is what a kept spare would hold on
    // to. A capacity of 65536 is still kept, 65537 is deleted.
    if (t_spareFiler == nullptr && filer->bytes().capacity() <= kSpareFilerLimit)
    {
        filer->clear();
        t_spareFiler.reset(filer);
    }
    else
        delete filer;
    filer = nullptr;
}

// The line is the caller's own __LINE__, so the message tells which of the checks failed.
void reportOpenState(int line, Acad::ErrorStatus status)
{
    acrx_abort(ACRX_T("!%s@%d: %s"), ACRX_T("AcDbObject.cpp"), line, acadErrorStatusText(status));
}

// Whether a change of the slot's object is recorded for undo now (apart from the object's
// own "already filed in this group" test).
bool undoRecords(const vdhost::DbSlot* slot, Adesk::UInt32& serial)
{
    // A serial of 0 counts as no group to record in. The serial can be set although the answer is
    // false, as it is during an undo, so callers test the answer first.
    serial = 0;
    if (slot == nullptr || slot->table() == nullptr || slot->table()->undoDisabled)
        return false;
    const AcDbDatabase* db = slot->table()->database;
    serial = vdhost::undoGroupSerial(db);
    return serial != 0 && !vdhost::isUndoing(db);
}

const ACHAR* classNameOf(const AcDbObject* object)
{
    const AcRxClass* cls = object->isA();
    return cls != nullptr ? cls->name() : ACRX_T("");
}

// A new node taking the value that readItem put into item (strings and chunks move).
resbuf* takeItem(resbuf& item)
{
    // The copy of the struct carries the pointers along. They are cleared in item afterwards, or
    // both would lead to the same string or chunk and it could be freed twice.
    resbuf* node = new resbuf(item);
    node->rbnext = nullptr;
    item.resval.rstring = nullptr;
    item.resval.rbinary.buf = nullptr;
    return node;
}
} // namespace

// --- The slot side -------------------------------------------------------------------------

void vdhost::DbSlot::attach(DbSlot* slot, AcDbObject* object)
{
    // Slot and object must point at each other from here on. The object comes out open for write,
    // as after an open, but no reactor hears of it; the caller has to close it.
    slot->object = object;
    object->m_slot = slot;
    object->m_openMode = kOpenWrite;
    object->m_readers = 0;
    // Assigned and not added: kModified that was gathered while the object had no slot is dropped,
    // so closing without a further change reports no modification.
    object->m_flags = static_cast<Adesk::UInt8>(kNew);
    slot->setErasedAtOpen(slot->erased());
}

void vdhost::DbSlot::attachForReading(DbSlot* slot, AcDbObject* object)
{
    attach(slot, object);
    // With the state marked as saved, assertWriteEnabled files none for cancel while the fields
    // are read in. m_cancelState stays null, and a cancel would have no fields to put back.
    object->m_flags |= kStateSaved;
}

void vdhost::DbSlot::closeRead(AcDbObject* object)
{
    const DbSlot* slot = object->m_slot;
    const std::vector<AcDbDatabaseReactor*>* reactors = databaseReactors(slot);
    // The short way is taken only where close would have nobody to tell. A reactor list that
    // exists but is empty also goes through close, which tests the pointer and not the contents.
    if (slot == nullptr || object->m_openMode != kOpenWrite || object->m_reactors != nullptr ||
        object->m_cancelState != nullptr || (reactors != nullptr && !reactors->empty()))
    {
        object->close();
        return;
    }
    // What finishWrite leaves when there is no one to notify and no state saved for cancel.
    object->m_flags &=
        static_cast<Adesk::UInt8>(~(kModified | kGraphicsModified | kNotifying | kNew | kStateSaved));
    object->m_openMode = kClosed;
    object->m_readers = 0;
}

void vdhost::DbSlot::detach(AcDbObject* object)
{
    DbSlot* slot = object->m_slot;
    if (slot != nullptr)
    {
        recycleStateFiler(object->m_cancelState);
        // The slot is emptied only if it still holds this object, so one that was given to another
        // object keeps it.
        if (slot->object == object)
            slot->object = nullptr;
    }
    object->m_slot = nullptr;
    object->m_openMode = kClosed;
    object->m_readers = 0;
}

void vdhost::DbSlot::sendGoodbye(AcDbObject* object)
{
    // The object is still in its slot here, so a reactor can ask it for its id and database.
    notifyReactors(object->m_reactors, [&](AcDbObjectReactor* r) { r->goodbye(object); });
    // Said once: deleting the object says nothing more.
    if (object->m_reactors != nullptr)
        object->m_reactors->clear();
}

bool vdhost::DbSlot::isOpen(const AcDbObject* object)
{
    return object->m_openMode != kClosed;
}

// Read opens add up, and so do notify opens; a write open needs a closed object. A reader may join
// a notify open, but a notify open may not join readers. Each refusal names the mode in the way.
Acad::ErrorStatus vdhost::DbSlot::open(AcDbObject* object, AcDb::OpenMode mode)
{
    switch (mode)
    {
    case AcDb::kForRead:
        if (object->m_openMode == kOpenWrite)
            return Acad::eWasOpenForWrite;
        if (object->m_readers == kMaxReaders)
            return Acad::eAtMaxReaders;
        // A reader of an object open for notify leaves it open for notify.
        if (object->m_openMode != kOpenNotify)
            object->m_openMode = kOpenRead;
        // Each successful read open needs its own close. During finishWrite the count is 1; a
        // reactor that opens the object for read makes it 2, and upgradeFromNotify then answers
        // eWasOpenForRead until that reader closes.
        ++object->m_readers;
        return Acad::eOk;
    case AcDb::kForWrite:
        if (object->m_openMode == kOpenRead)
            return Acad::eWasOpenForRead;
        if (object->m_openMode == kOpenWrite)
            return Acad::eWasOpenForWrite;
        if (object->m_openMode == kOpenNotify)
            return Acad::eWasOpenForNotify;
        // The mode is set before the reactors run, so one that tries to open the object again gets
        // eWasOpenForWrite.
        object->m_openMode = kOpenWrite;
        object->m_readers = 0;
        // Remembered because cancel compares it with the slot's erased state to learn whether to
        // undo an erase or an unerase.
        object->m_slot->setErasedAtOpen(object->m_slot->erased());
        {
            AcDbDatabase* db = object->database();
            notifyReactors(object->m_reactors, [&](AcDbObjectReactor* r) { r->openedForModify(object); });
            notifyReactors(databaseReactors(object->m_slot),
                           [&](AcDbDatabaseReactor* r) { r->objectOpenedForModify(db, object); });
        }
        return Acad::eOk;
    case AcDb::kForNotify:
        if (object->m_openMode == kOpenRead)
            return Acad::eWasOpenForRead;
        if (object->m_openMode == kOpenWrite)
            return Acad::eWasOpenForWrite;
        if (object->m_readers == kMaxReaders)
            return Acad::eAtMaxReaders;
        object->m_openMode = kOpenNotify;
        ++object->m_readers;
        return Acad::eOk;
    }
    // Reached only with a mode that is none of the three above.
    return Acad::eInvalidOpenState;
}

void vdhost::DbSlot::finishWrite(AcDbObject* object)
{
    // Ends a write open: reactors first, then the saved state and the flags, and the mode last.
    // close, downgradeOpen and cancel all come through here.
    if ((object->m_flags & kModified) != 0)
    {
        // Reactors may read the object (and change it directly), but not open it again.
        object->m_openMode = kOpenNotify;
        object->m_readers = 1;
        // Lets a reactor make the object writable for a moment through upgradeFromNotify and give
        // it back with downgradeToNotify.
        object->m_flags |= kNotifying;
        AcDbDatabase* db = object->database();
        notifyReactors(object->m_reactors, [&](AcDbObjectReactor* r) { r->modified(object); });
        notifyReactors(databaseReactors(object->m_slot),
                       [&](AcDbDatabaseReactor* r) { r->objectModified(db, object); });
    }
    // Released only after the reactors: kStateSaved is still set while they run, so a change they
    // make does not file a new state.
    recycleStateFiler(object->m_cancelState);
    // kNew goes too: an object counts as new only until the end of the write open in which it
    // entered its slot.
    object->m_flags &=
        static_cast<Adesk::UInt8>(~(kModified | kGraphicsModified | kNotifying | kNew | kStateSaved));
    object->m_openMode = kClosed;
    object->m_readers = 0;
}

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased)
{
    // Cleared first, so the caller holds null after every refusal below.
    obj = nullptr;
    vdhost::DbSlot* slot = id.slot();
    if (slot == nullptr)
        return Acad::eNullObjectId;
    // The id has a slot, but the slot belongs to no table and thus to no database.
    if (slot->table() == nullptr)
        return Acad::eUnknownHandle;
    if (slot->readsErased() && !openErased)
        return Acad::eWasErased;
    AcDbObject* object = slot->object;
    // A slot outlives its object: detach empties it when the object is deleted, and ids that still
    // name the slot end here.
    if (object == nullptr)
        return Acad::ePermanentlyErased;
    // The erased test comes before the open, so a refused erased object keeps its mode and count.
    const Acad::ErrorStatus es = vdhost::DbSlot::open(object, mode);
    if (es == Acad::eOk)
        obj = object;
    return es;
}

// --- Construction --------------------------------------------------------------------------

AcDbObject::AcDbObject() = default;

void* AcDbObject::operator new(std::size_t bytes)
{
#if VDHOST_ADDRESS_SANITIZER
    // Both operators branch on the same macro, because memory must go back to the allocator it
    // came from.
    return ::operator new(bytes);
#else
    return vdhost::DbObjectMemory::allocate(bytes);
#endif
}

void AcDbObject::operator delete(void* object, std::size_t bytes) noexcept
{
#if VDHOST_ADDRESS_SANITIZER
    ::operator delete(object, bytes);
#else
    // Deleting through a base pointer still passes the size of the most derived class, since the
    // destructor is virtual.
    vdhost::DbObjectMemory::release(object, bytes);
#endif
}

// Alignments beyond the heap's own come from the heap.
void* AcDbObject::operator new(std::size_t bytes, std::align_val_t alignment)
{
    return ::operator new(bytes, alignment);
}

void AcDbObject::operator delete(void* object, std::size_t bytes, std::align_val_t alignment) noexcept
{
    ::operator delete(object, bytes, alignment);
}

AcDbObject::~AcDbObject()
{
    // Deleting a resident object (the database does so as it goes) leaves its slot empty
    // rather than dangling.
    if (m_reactors != nullptr && !m_reactors->empty())
        vdhost::DbSlot::sendGoodbye(this);
    // Only after the goodbye, so that reactors still saw the object under its id. sendGoodbye has
    // emptied the list by now, so nothing is said twice.
    if (m_slot != nullptr)
        vdhost::DbSlot::detach(this);
    acutRelRb(m_xdata);
    // The list belongs to the object; the reactors in it do not and are left alone.
    delete m_reactors;
}

// --- Identity ------------------------------------------------------------------------------

AcDbObjectId AcDbObject::objectId() const
{
    // An object outside a database has no slot and answers an id without one.
    return AcDbObjectId(m_slot);
}

Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId ownerId)
{
    assertWriteEnabled();
    // Writes only this side of the tie: whatever list the owner keeps of its contents is not
    // touched.
    m_ownerId = ownerId;
    return Acad::eOk;
}

AcDbDatabase* AcDbObject::database() const
{
    return m_slot != nullptr ? m_slot->database() : nullptr;
}

void AcDbObject::getAcDbHandle(AcDbHandle& handle) const
{
    handle = m_slot != nullptr ? m_slot->handle : AcDbHandle();
}

// --- Open state ----------------------------------------------------------------------------

Acad::ErrorStatus AcDbObject::close()
{
    // An object outside a database is never open, so closing it is no error.
    if (m_slot == nullptr)
        return Acad::eOk;
    switch (m_openMode)
    {
    case kOpenRead:
    case kOpenNotify:
        // The object closes with its last reader: after three read opens the first two calls leave
        // it open with counts 2 and 1, the third closes it.
        if (--m_readers == 0)
            m_openMode = kClosed;
        break;
    case kOpenWrite:
        vdhost::DbSlot::finishWrite(this);
        break;
    default:
        return Acad::eNotOpenForRead;
    }
    // The slot is tested again because finishWrite ran reactors, and one of them may have handed
    // the id over to another object.
    if (m_reactors != nullptr && m_slot != nullptr)
    {
        // Reactors get the id and not the object, since it may be closed by now. They are told at
        // each close, also when other readers remain.
        const AcDbObjectId id(m_slot);
        vdhost::notifyReactors(m_reactors, [&](AcDbObjectReactor* r) { r->objectClosed(id); });
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::upgradeOpen()
{
    if (m_slot == nullptr)
        return Acad::eOk;
    switch (m_openMode)
    {
    case kOpenWrite:
        return Acad::eOk;
    case kOpenRead:
        // Other readers rely on the object not changing under them, so only a sole reader may go
        // on to write.
        if (m_readers > 1)
            return Acad::eWasOpenForRead;
        // Passes through closed because open refuses a write open of an object that is open for
        // read. The reactors get openedForModify as for any write open.
        m_openMode = kClosed;
        m_readers = 0;
        return vdhost::DbSlot::open(this, AcDb::kForWrite);
    case kOpenNotify:
        return Acad::eWasOpenForNotify;
    default:
        return Acad::eNotOpenForRead;
    }
}

Acad::ErrorStatus AcDbObject::downgradeOpen()
{
    if (m_slot == nullptr)
        return Acad::eOk;
    switch (m_openMode)
    {
    case kOpenRead:
        return Acad::eOk;
    case kOpenWrite:
        // Ends the write open in full: changes are announced and the saved state is dropped, so
        // cancel can no longer take them back.
        vdhost::DbSlot::finishWrite(this);
        // Set after finishWrite, which leaves the object closed with no readers.
        m_openMode = kOpenRead;
        m_readers = 1;
        return Acad::eOk;
    case kOpenNotify:
        return Acad::eWasOpenForNotify;
    default:
        return Acad::eNotOpenForWrite;
    }
}

Acad::ErrorStatus AcDbObject::upgradeFromNotify(Adesk::Boolean& wasWritable)
{
    wasWritable = false;
    if (m_slot == nullptr || m_openMode == kOpenWrite)
    {
        // True tells the matching downgradeToNotify to leave the mode alone, because it was not
        // this call that made the object writable.
        wasWritable = true;
        return Acad::eOk;
    }
    if (m_openMode != kOpenNotify)
        return m_openMode == kOpenRead ? Acad::eWasOpenForRead : Acad::eInvalidOpenState;
    // An object opened by kForNotify is refused; only the notification at the end of a write open
    // can be turned back into writing.
    if ((m_flags & kNotifying) == 0)
        return Acad::eInvalidOpenState;
    // finishWrite counts itself as one reader, so more than 1 means that somebody opened the
    // object meanwhile.
    if (m_readers > 1)
        return Acad::eWasOpenForRead;
    // m_readers stays at 1 and no reactor gets openedForModify: this continues the write open that
    // finishWrite is ending.
    m_openMode = kOpenWrite;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeToNotify(Adesk::Boolean wasWritable)
{
    if (m_slot == nullptr || wasWritable)
        return Acad::eOk;
    // Pairs with an upgradeFromNotify that answered false in wasWritable. Outside a notification
    // there is no notify state to return to.
    if (m_openMode != kOpenWrite || (m_flags & kNotifying) == 0)
        return Acad::eNotOpenForWrite;
    m_openMode = kOpenNotify;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::cancel()
{
    if (m_slot == nullptr)
        return Acad::eNotApplicable;
    if (m_openMode != kOpenWrite)
        return Acad::eNotOpenForWrite;
    Acad::ErrorStatus es = Acad::eOk;
    // Kept in a local because the id for objectClosed is made from it after reactors have run.
    vdhost::DbSlot* slot = m_slot;
    // Null when nothing was changed in this open, when the state could not be filed, or when the
    // object came in through attachForReading.
    if (m_cancelState != nullptr)
    {
        // dwgInFields calls assertWriteEnabled; the flag keeps that from saving a state or
        // recording for undo while the old one is read.
        m_flags |= kRestoring;
        m_cancelState->rewind();
        es = dwgInFields(m_cancelState);
        m_flags &= static_cast<Adesk::UInt8>(~kRestoring);
    }
    // The erased state lives in the slot and not in the fields filed above, so it is put back
    // separately. It goes through erase, with its reactors and, as kRestoring is off again, its
    // undo record.
    if (slot->erased() != slot->erasedAtOpen())
    {
        const Acad::ErrorStatus erasing = erase(slot->erasedAtOpen());
        if (es == Acad::eOk)
            es = erasing;
    }
    // Must follow the reading and the erase, which both set kModified. Cleared, it makes
    // finishWrite send no modified; the reactors hear cancelled instead.
    m_flags &= static_cast<Adesk::UInt8>(~(kModified | kGraphicsModified));
    vdhost::notifyReactors(m_reactors, [&](AcDbObjectReactor* r) { r->cancelled(this); });
    vdhost::DbSlot::finishWrite(this);
    if (m_reactors != nullptr)
    {
        const AcDbObjectId id(slot);
        vdhost::notifyReactors(m_reactors, [&](AcDbObjectReactor* r) { r->objectClosed(id); });
    }
    // The first failure is answered, but the object is closed either way.
    return es;
}

void AcDbObject::assertReadEnabled() const
{
    // Any open mode will do for reading, write and notify included.
    if (m_slot != nullptr && m_openMode == kClosed)
        reportOpenState(__LINE__, Acad::eNotOpenForRead);
}

// Has to be called before a member changes, as it files the object as it is now. The first call in
// a write open saves the state for cancel, and the first in an undo group records it for undo;
// later calls mostly just set kModified.
void AcDbObject::assertWriteEnabled(Adesk::Boolean autoUndo, Adesk::Boolean recordModified)
{
    if (m_slot == nullptr)
    {
        // Without a slot there is neither cancel nor undo, so only the flag is kept.
        if (recordModified)
            m_flags |= kModified;
        return;
    }
    if (m_openMode != kOpenWrite)
    {
        reportOpenState(__LINE__, Acad::eNotOpenForWrite);
        return;
    }
    // While a state is read back or filed, neither cancel nor undo may take a copy of the
    // half-done object.
    if ((m_flags & kRestoring) == 0)
    {
        if ((m_flags & kStateSaved) == 0)
        {
            // The state before the first change of this open, for cancel.
            m_flags |= kStateSaved;
            vdhost::DwgMemoryFiler* saved = takeStateFiler(database());
            m_flags |= kRestoring; // dwgOutFields of a class may assert write: keep it quiet
            recycleStateFiler(m_cancelState);
            // If filing fails m_cancelState stays null. kStateSaved is set all the same, so a
            // later call does not save a state that already has changes in it.
            if (dwgOutFields(saved) == Acad::eOk)
                m_cancelState = saved;
            else
                recycleStateFiler(saved);
            m_flags &= static_cast<Adesk::UInt8>(~kRestoring);
        }
        Adesk::UInt32 serial = 0;
        // One record for each object and group: with serial 7 the first change records and stores
        // 7, further changes find 7 and skip, and the first change under serial 8 records again.
        if (autoUndo && undoRecords(m_slot, serial) && m_undoGroupSerial != serial)
        {
            // Stored before recording, so that a call back into this method finds the group
            // already served.
            m_undoGroupSerial = serial;
            vdhost::undoRecordModify(this);
        }
    }
    if (recordModified)
        m_flags |= kModified;
}

void AcDbObject::assertNotifyEnabled() const
{
    if (!isNotifyEnabled())
        reportOpenState(__LINE__, Acad::eWasNotOpenForWrite);
}

bool AcDbObject::isReadEnabled() const
{
    // Without a slot an object counts as open in every mode, here and in the two tests below.
    return m_slot == nullptr || m_openMode != kClosed;
}

bool AcDbObject::isWriteEnabled() const
{
    return m_slot == nullptr || m_openMode == kOpenWrite;
}

bool AcDbObject::isNotifyEnabled() const
{
    return m_slot == nullptr || m_openMode == kOpenNotify || m_openMode == kOpenWrite;
}

bool AcDbObject::isModified() const
{
    return (m_flags & kModified) != 0;
}

bool AcDbObject::isModifiedGraphics() const
{
    return (m_flags & kGraphicsModified) != 0;
}

bool AcDbObject::isNewObject() const
{
    return (m_flags & kNew) != 0;
}

bool AcDbObject::isNotifying() const
{
    return (m_flags & kNotifying) != 0;
}

bool AcDbObject::isUndoing() const
{
    const AcDbDatabase* db = database();
    return db != nullptr && vdhost::isUndoing(db);
}

bool AcDbObject::isErased() const
{
    // A slot marked unappended counts as erased here, whereas erase looks at erased() alone.
    return m_slot != nullptr && (m_slot->erased() || m_slot->unappended());
}

bool AcDbObject::isAProxy() const
{
    return isKindOf(AcDbProxyObject::desc()) || isKindOf(AcDbProxyEntity::desc());
}

void AcDbObject::recordGraphicsModified(Adesk::Boolean setModified)
{
    if (setModified)
    {
        // No undo record is made for the graphics alone, but kModified is set and the state for
        // cancel is still saved.
        assertWriteEnabled(false, true);
        m_flags |= kGraphicsModified;
    }
    else
        m_flags &= static_cast<Adesk::UInt8>(~kGraphicsModified);
}

// --- Erase ---------------------------------------------------------------------------------

Acad::ErrorStatus AcDbObject::erase(Adesk::Boolean erasing)
{
    // Erasing only marks the slot: the object stays in memory and can be brought back with false.
    // Everything that can refuse comes before the first change.
    if (m_slot == nullptr)
        return Acad::eNoDatabase;
    if (m_openMode != kOpenWrite)
        return Acad::eNotOpenForWrite;
    vdhost::DbSlot* slot = m_slot;
    if (slot->erased() == erasing)
        return erasing ? Acad::eWasErased : Acad::eWasNotErased;
    // A drawing without it could not be saved and read back.
    if (erasing && vdhost::DbObjectAccess::isRequiredObject(objectId()))
        return Acad::eCannotBeErasedByCaller;
    // The extension dictionary goes with its object (and comes back with it). It is opened
    // first, so a refusal changes nothing; undo restores it from its own record.
    AcDbObject* extDict = nullptr;
    // Skipped when the dictionary already has the wanted state.
    if (!m_extDict.isNull() && m_extDict.isErased() != erasing && !isUndoing())
    {
        const Acad::ErrorStatus opened = acdbOpenAcDbObject(extDict, m_extDict, AcDb::kForWrite, true);
        // A dictionary that names another owner is not this object's to erase, so it is closed and
        // left as it is.
        if (opened == Acad::eOk && extDict->ownerId() != objectId())
        {
            extDict->close();
            extDict = nullptr;
        }
        else if (opened != Acad::eOk && opened != Acad::eWasErased && opened != Acad::eNullObjectId &&
                 opened != Acad::eUnknownHandle && opened != Acad::ePermanentlyErased)
            return opened;
    }
    // A derived class can refuse here; the dictionary is then closed unchanged and the slot keeps
    // its state.
    const Acad::ErrorStatus es = subErase(erasing);
    if (es != Acad::eOk)
    {
        if (extDict != nullptr)
            extDict->close();
        return es;
    }
    if (extDict != nullptr)
    {
        extDict->erase(erasing);
        extDict->close();
    }
    // Set before the reactors are called, so isErased already gives them the new state.
    slot->setErased(erasing);
    m_flags |= kModified;
    Adesk::UInt32 serial = 0;
    // Not recorded while a state is being read back, nor when no undo group is open.
    if ((m_flags & kRestoring) == 0 && undoRecords(slot, serial))
        vdhost::undoRecordErase(this, erasing);
    AcDbDatabase* db = database();
    vdhost::notifyReactors(m_reactors, [&](AcDbObjectReactor* r) { r->erased(this, erasing); });
    vdhost::notifyReactors(vdhost::DbSlot::databaseReactors(slot),
                           [&](AcDbDatabaseReactor* r) { r->objectErased(db, this, erasing); });
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::subErase(Adesk::Boolean /*erasing*/)
{
    // The default accepts; a derived class overrides this to refuse or to do work of its own.
    return Acad::eOk;
}

// --- Identity exchange ---------------------------------------------------------------------

Acad::ErrorStatus AcDbObject::handOverTo(AcDbObject* newObject, Adesk::Boolean keepXData,
                                         Adesk::Boolean keepExtDict)
{
    if (newObject == nullptr)
        return Acad::eNullObjectPointer;
    if (m_slot == nullptr)
        return Acad::eNoDatabase;
    if (m_openMode != kOpenWrite)
        return Acad::eNotOpenForWrite;
    // The new object must have no slot, since it would otherwise answer to two ids.
    if (newObject == this || newObject->m_slot != nullptr)
        return Acad::eAlreadyInDb;
    // The object leaves its id: undo must be able to bring it back, so its state is filed now
    // when this is its first change in the undo group.
    assertWriteEnabled();
    vdhost::DbSlot* slot = m_slot;
    // This state describes the old object. The new one starts without kStateSaved and files its
    // own at its next change.
    recycleStateFiler(m_cancelState);

    newObject->m_ownerId = m_ownerId;
    if (keepXData)
    {
        acutRelRb(newObject->m_xdata);
        // The chain moves by pointer. Clearing it here keeps the old object's destructor from
        // freeing what the new one now holds. Without keepXData the new object keeps its own
        // chain.
        newObject->m_xdata = m_xdata;
        m_xdata = nullptr;
    }
    if (keepExtDict)
    {
        newObject->m_extDict = m_extDict;
        m_extDict = AcDbObjectId();
    }
    // The transient reactors watch the object of the id: they go with it.
    if (m_reactors != nullptr && !m_reactors->empty())
    {
        if (newObject->m_reactors == nullptr)
            newObject->m_reactors = new std::vector<AcDbObjectReactor*>();
        // A reactor that already watches the new object is not added twice, or it would hear of
        // every event twice.
        for (AcDbObjectReactor* reactor : *m_reactors)
            if (std::find(newObject->m_reactors->begin(), newObject->m_reactors->end(), reactor) ==
                newObject->m_reactors->end())
                newObject->m_reactors->push_back(reactor);
        // Emptied so that deleting the old object sends no goodbye to reactors that now watch its
        // successor.
        m_reactors->clear();
    }
    slot->object = newObject;
    newObject->m_slot = slot;
    // The id may now answer to another record name.
    vdhost::noteRecordNamesChanged();
    newObject->m_openMode = kOpenWrite;
    newObject->m_readers = 0;
    // The old object's state is already filed in this group, so the new one must not be recorded
    // for the id again before the next group.
    newObject->m_undoGroupSerial = m_undoGroupSerial;
    // kModified makes the close report the exchange, and kNew survives if the id was new in this
    // open.
    newObject->m_flags = static_cast<Adesk::UInt8>(kModified | (m_flags & kNew));

    // Without its slot the old object is outside the database, and its destructor leaves the slot
    // alone.
    m_slot = nullptr;
    m_openMode = kClosed;
    m_readers = 0;
    m_flags = 0;
    // This is the answer on success: the caller now has to delete the old object and close the new
    // one, which is open for write.
    return Acad::eObjectToBeDeleted;
}

Acad::ErrorStatus AcDbObject::swapIdWith(AcDbObjectId otherId, Adesk::Boolean swapXdata,
                                         Adesk::Boolean swapExtDict)
{
    if (m_slot == nullptr)
        return Acad::eNoDatabase;
    if (m_openMode != kOpenWrite)
        return Acad::eNotOpenForWrite;
    vdhost::DbSlot* otherSlot = otherId.slot();
    if (otherSlot == nullptr)
        return Acad::eNullObjectId;
    if (otherSlot == m_slot)
        return Acad::eInvalidInput;
    // Both ids must be of one database, as the slots stay in their table and only the objects
    // change places.
    if (otherSlot->table() != m_slot->table())
        return Acad::eWrongDatabase;
    AcDbObject* other = otherSlot->object;
    if (other == nullptr)
        return Acad::ePermanentlyErased;
    // The other object must be closed: someone who holds it open would find it under another id.
    if (other->m_openMode == kOpenRead)
        return Acad::eWasOpenForRead;
    if (other->m_openMode == kOpenWrite)
        return Acad::eWasOpenForWrite;
    if (other->m_openMode == kOpenNotify)
        return Acad::eWasOpenForNotify;

    // Undo gives each id back the state it had: both objects are filed under their ids now
    // (when this is their first change in the undo group), and a changed erased state of an
    // id is recorded after the exchange.
    assertWriteEnabled();
    Adesk::UInt32 serial = 0;
    const bool recording = undoRecords(otherSlot, serial);
    // assertWriteEnabled cannot serve here because it refuses a closed object, so its
    // once-in-a-group test is repeated by hand.
    if (recording && other->m_undoGroupSerial != serial)
    {
        // Filed as if open for read: the other object is closed.
        other->m_openMode = kOpenRead;
        other->m_readers = 1;
        vdhost::undoRecordModify(other);
        other->m_openMode = kClosed;
        other->m_readers = 0;
    }

    vdhost::DbSlot* mySlot = m_slot;
    // The slot keeps the handle; the erased state belongs to the object.
    mySlot->swapFlagsWith(*otherSlot);
    // All four pointers change together; otherwise an id would open an object that reports a
    // different id.
    mySlot->object = other;
    otherSlot->object = this;
    m_slot = otherSlot;
    other->m_slot = mySlot;
    // Each id may now answer to another record name.
    vdhost::noteRecordNamesChanged();
    // Extended data travels with its object. Swapping it here leaves each id with the data it had
    // before, and the dictionary below works the same way.
    if (swapXdata)
        std::swap(m_xdata, other->m_xdata);
    if (swapExtDict)
        std::swap(m_extDict, other->m_extDict);
    m_flags |= kModified;
    // If this object was erased and the other was not, the first id now holds a live object and
    // the second an erased one. Both changes are recorded; equal states need no record.
    if (recording && otherSlot->erased() != mySlot->erased())
    {
        vdhost::undoRecordErase(this, otherSlot->erased());
        vdhost::undoRecordErase(other, mySlot->erased());
    }
    return Acad::eOk;
}

// --- Filing --------------------------------------------------------------------------------

Acad::ErrorStatus AcDbObject::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    // Owner, extended data, extension dictionary: dwgInFields reads in just this order, and
    // derived classes put their fields after it.
    filer->writeSoftPointerId(m_ownerId);
    vdhost::dwgOutResbufChain(filer, m_xdata);
    filer->writeHardOwnershipId(m_extDict);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    // Read into locals first, so a damaged stream leaves the members as they were.
    AcDbSoftPointerId owner;
    AcDbHardOwnershipId extDict;
    resbuf* xdata = nullptr;
    filer->readSoftPointerId(&owner);
    // The owner must have been read well before the chain is tried. A chain that is well formed
    // but is not extended data sets an error on the filer and is freed below.
    if (filer->filerStatus() == Acad::eOk && vdhost::dwgInResbufChain(filer, xdata) == Acad::eOk &&
        xdata != nullptr && !vdhost::isXDataChain(xdata))
        filer->setFilerStatus(Acad::eFilerError); // not extended data: a damaged stream
    filer->readHardOwnershipId(&extDict);
    const Acad::ErrorStatus es = filer->filerStatus();
    if (es != Acad::eOk)
    {
        acutRelRb(xdata);
        return es;
    }
    m_ownerId = owner;
    acutRelRb(m_xdata);
    m_xdata = xdata;
    m_extDict = extDict;
    return Acad::eOk;
}

// The object part in DXF: the extension dictionary as {ACAD_XDICTIONARY 360 }, then the
// owner (330). The extended data follows the fields of all classes (dxfOut).
Acad::ErrorStatus AcDbObject::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    // Without a dictionary the whole control group is left out, and dxfInFields then leaves a null
    // id.
    if (!m_extDict.isNull())
    {
        filer->writeString(AcDb::kDxfControlString, ACRX_T("{ACAD_XDICTIONARY"));
        filer->writeObjectId(AcDb::kDxfHardOwnershipId, m_extDict);
        filer->writeString(AcDb::kDxfControlString, ACRX_T("}"));
    }
    filer->writeObjectId(AcDb::kDxfSoftPointerId, m_ownerId);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    // The object part ends at the first subclass marker (or the end of the data). Control
    // groups other than the extension dictionary ({ACAD_REACTORS ...}) are skipped.
    AcDbObjectId owner;
    AcDbObjectId extDict;
    bool ownerRead = false;
    int group = 0; // 0: outside a control group, 1: in the extension dictionary group, 2: in another
    while (true)
    {
        resbuf item{};
        const Acad::ErrorStatus es = filer->readItem(&item);
        // The end of the data is a regular end of the object part and not a failure.
        if (es == Acad::eEndOfFile)
            break;
        if (es != Acad::eOk)
            return es;
        const int code = item.restype;
        if (code == AcDb::kDxfControlString)
        {
            const ACHAR* text = item.resval.rstring != nullptr ? item.resval.rstring : ACRX_T("");
            // "{ACAD_REACTORS" gives 2, so the 330 items inside it are skipped and not taken for
            // the owner; the closing "}" gives 0 again.
            if (text[0] == L'{')
                group = std::wcscmp(text, ACRX_T("{ACAD_XDICTIONARY")) == 0 ? 1 : 2;
            else
                group = 0;
            vdhost::freeResbufValue(item);
            continue;
        }
        if (group != 0)
        {
            if (group == 1 && code == AcDb::kDxfHardOwnershipId)
                extDict.setFromOldId(item.resval.rlname[0]);
            vdhost::freeResbufValue(item);
            continue;
        }
        // The handle is passed over, since the slot already holds the handle of this object.
        if (code == AcDb::kDxfHandle)
        {
            vdhost::freeResbufValue(item);
            continue;
        }
        // The first 330 outside a group is the owner. A second one ends the object part and is
        // left for the derived class.
        if (code == AcDb::kDxfSoftPointerId && !ownerRead)
        {
            owner.setFromOldId(item.resval.rlname[0]);
            ownerRead = true;
            continue;
        }
        vdhost::freeResbufValue(item);
        // The item belongs to the next class, usually its 100 marker. Pushed back, it is what the
        // next readItem gives; the value read here is freed separately.
        filer->pushBackItem();
        break;
    }
    // Set even when nothing was found: no 330 or no dictionary group gives a null id and not the
    // former one.
    m_ownerId = owner;
    m_extDict = extDict;
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dwgOut(AcDbDwgFiler* filer) const
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    AcDbHandle handle;
    getAcDbHandle(handle);
    // Class name and handle go ahead of the fields so that dwgIn can refuse a foreign stream
    // before it reads any of them.
    filer->writeString(classNameOf(this));
    filer->writeAcDbHandle(handle);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    return dwgOutFields(filer);
}

Acad::ErrorStatus AcDbObject::dwgIn(AcDbDwgFiler* filer)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    ACHAR* storedClass = nullptr;
    AcDbHandle storedHandle;
    filer->readString(&storedClass);
    filer->readAcDbHandle(&storedHandle);
    Acad::ErrorStatus es = filer->filerStatus();
    // Compared before the string is freed. A null name, as after a failed read, never matches.
    const bool sameClass = storedClass != nullptr && std::wcscmp(storedClass, classNameOf(this)) == 0;
    acutDelString(storedClass);
    if (es != Acad::eOk)
        return es;
    if (!sameClass)
        return Acad::eWrongObjectType;
    // A stream of another object of the drawing is refused; a copy of an object's stream into
    // a non-resident one (or from a non-resident one) is not.
    AcDbHandle handle;
    getAcDbHandle(handle);
    // The handles are compared only with a file filer and only when both are set, so copies
    // between objects pass with any handles.
    if (filer->filerType() == AcDb::kFileFiler && !handle.isNull() && !storedHandle.isNull() &&
        handle != storedHandle)
        return Acad::eWrongObjectType;
    return dwgInFieldsWhole(filer);
}

namespace
{
// Runs read (a DWG or DXF read of the object's fields) whole or not at all: the object's state
// is filed first, as undo files it, and read back when read fails. flags is the object's own
// flag byte, marked restoring meanwhile so that nothing is recorded.
template <typename Read> Acad::ErrorStatus readWhole(AcDbObject& object, Adesk::UInt8& flags, Read read)
{
    // Comes before kRestoring is set, so that the state from before the read is still saved for
    // cancel and recorded for undo.
    object.assertWriteEnabled();
    // Remembers whether a restore was already under way, so that a nested call puts the flag back
    // as found and does not end the outer one.
    const Adesk::UInt8 restoring = flags & kRestoring;
    flags |= kRestoring;
    vdhost::DwgMemoryFiler* saved = takeStateFiler(object.database());
    // Without a good saved state a failed read cannot be taken back, and only its error is
    // answered.
    const bool haveState = object.dwgOutFields(saved) == Acad::eOk && saved->filerStatus() == Acad::eOk;
    flags = static_cast<Adesk::UInt8>((flags & ~kRestoring) | restoring);

    const Acad::ErrorStatus es = read();
    if (es != Acad::eOk && haveState)
    {
        flags |= kRestoring;
        saved->rewind();
        // The result is not looked at: the caller is to learn why the read failed and not how the
        // way back went.
        object.dwgInFields(saved);
        flags = static_cast<Adesk::UInt8>((flags & ~kRestoring) | restoring);
    }
    recycleStateFiler(saved);
    return es;
}
} // namespace

Acad::ErrorStatus AcDbObject::dwgInFieldsWhole(AcDbDwgFiler* filer)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    return readWhole(*this, m_flags,
                     [&]
                     {
                         const Acad::ErrorStatus es = dwgInFields(filer);
                         // A class may answer eOk although the filer has met an error, so the
                         // filer's own status counts as well.
                         return es == Acad::eOk ? filer->filerStatus() : es;
                     });
}

Acad::ErrorStatus AcDbObject::dxfOut(AcDbDxfFiler* filer) const
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    Acad::ErrorStatus es = dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // Written once after the fields of all classes, since dxfIn takes everything from the first
    // 1001 on as extended data.
    for (const resbuf* rb = m_xdata; rb != nullptr; rb = rb->rbnext)
        filer->writeItem(*rb);
    return filer->filerStatus();
}

// Whole or not at all, like dwgInFieldsWhole: a refused field or malformed extended data puts
// back what the object held before.
Acad::ErrorStatus AcDbObject::dxfIn(AcDbDxfFiler* filer)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    return readWhole(*this, m_flags,
                     [&]
                     {
                         Acad::ErrorStatus es = dxfInFields(filer);
                         if (es != Acad::eOk)
                             return es;
                         // Extended data: from the first 1001 group to the end of the data.
                         resbuf* head = nullptr;
                         resbuf* tail = nullptr;
                         while (true)
                         {
                             resbuf item{};
                             es = filer->readItem(&item);
                             if (es == Acad::eEndOfFile)
                                 break;
                             if (es != Acad::eOk)
                             {
                                 acutRelRb(head);
                                 return es;
                             }
                             // Extended data has codes from 1000 up and must open with a 1001.
                             // After 1001 a 1000 or 1040 joins the chain and a code below 1000
                             // ends it; a 1000 with no 1001 before it ends the loop at once.
                             if (item.restype < AcDb::kDxfXdAsciiString ||
                                 (head == nullptr && item.restype != AcDb::kDxfRegAppName))
                             {
                                 vdhost::freeResbufValue(item);
                                 filer->pushBackItem();
                                 break;
                             }
                             resbuf* node = takeItem(item);
                             (head == nullptr ? head : tail->rbnext) = node;
                             tail = node;
                         }
                         if (head != nullptr && !vdhost::isXDataChain(head))
                         {
                             acutRelRb(head);
                             // The error makes readWhole put the old fields back, including those
                             // that dxfInFields has already replaced.
                             return filer->setError(Acad::eBadDxfSequence,
                                                    ACRX_T("\nError: malformed extended data"));
                         }
                         if (head != nullptr)
                         {
                             assertWriteEnabled();
                             acutRelRb(m_xdata);
                             m_xdata = head;
                         }
                         // Reading up to the end of the data is success here, so eEndOfFile must
                         // not reach readWhole, which would take it for a failure.
                         return filer->filerStatus() == Acad::eEndOfFile ? Acad::eOk : filer->filerStatus();
                     });
}

// --- Copies --------------------------------------------------------------------------------

Acad::ErrorStatus AcDbObject::copyFrom(const AcRxObject* other)
{
    if (other == nullptr)
        return Acad::eNullObjectPointer;
    if (other == this)
        return Acad::eOk;
    // The source must be of this class or derived from it, so that its stream begins with the
    // fields read here.
    if (!other->isKindOf(isA()))
        return Acad::eNotThatKindOfClass;
    const AcDbObject* source = static_cast<const AcDbObject*>(other);
    vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler, database());
    Acad::ErrorStatus es = source->dwgOutFields(&filer);
    if (es != Acad::eOk)
        return es;
    filer.rewind();
    // dwgInFields overwrites both ids with the source's. They are put back, since a copy stays
    // with its own owner and must not claim the source's dictionary. The extended data is copied.
    const AcDbObjectId owner = m_ownerId;
    const AcDbObjectId extDict = m_extDict;
    es = dwgInFieldsWhole(&filer);
    m_ownerId = owner;
    m_extDict = extDict;
    return es;
}

Acad::ErrorStatus AcDbObject::deepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                        Adesk::Boolean isPrimary) const
{
    clone = nullptr;
    assertReadEnabled();
    const Acad::ErrorStatus es = subDeepClone(owner, clone, idMap, isPrimary);
    // Told only when there is a copy: eOk with a null clone sends nothing.
    if (es == Acad::eOk && clone != nullptr)
    {
        AcDbObject* copy = clone;
        vdhost::notifyReactors(m_reactors, [&](AcDbObjectReactor* r) { r->copied(this, copy); });
    }
    return es;
}

// Unlike in deepClone the owner may be a whole database, which is why it comes as an AcRxObject.
Acad::ErrorStatus AcDbObject::wblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                          Adesk::Boolean isPrimary) const
{
    clone = nullptr;
    assertReadEnabled();
    const Acad::ErrorStatus es = subWblockClone(owner, clone, idMap, isPrimary);
    if (es == Acad::eOk && clone != nullptr)
    {
        AcDbObject* copy = clone;
        vdhost::notifyReactors(m_reactors, [&](AcDbObjectReactor* r) { r->copied(this, copy); });
    }
    return es;
}

// The default clones: a copy through a clone filer, placed into the owner, with copies of
// what the object owns (DbClone.h).
Acad::ErrorStatus AcDbObject::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                           Adesk::Boolean isPrimary) const
{
    clone = nullptr;
    if (owner == nullptr)
        return Acad::eNullObjectPointer;
    AcDbDatabase* db = owner->database();
    if (db == nullptr)
        return Acad::eNoDatabase;
    // A source outside a database may go into any drawing.
    if (database() != nullptr && database() != db)
        return Acad::eWrongDatabase; // a deep clone stays in the object's drawing
    return vdhost::cloneObject(this, AcDb::kDeepCloneFiler, db, owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus AcDbObject::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                             Adesk::Boolean isPrimary) const
{
    clone = nullptr;
    if (owner == nullptr)
        return Acad::eNullObjectPointer;
    AcDbObject* ownerObject = AcDbObject::cast(owner);
    // The owner is either an object, which leads to its database, or the database itself; in that
    // case cloneObject gets a null owner object.
    AcDbDatabase* db = ownerObject != nullptr ? ownerObject->database() : AcDbDatabase::cast(owner);
    if (db == nullptr)
        return Acad::eNoDatabase;
    return vdhost::cloneObject(this, AcDb::kWblockCloneFiler, db, ownerObject, clone, idMap, isPrimary);
}

// --- Transient reactors --------------------------------------------------------------------

void AcDbObject::addReactor(AcDbObjectReactor* reactor) const
{
    if (reactor == nullptr)
        return;
    // The list is created with the first reactor, so an object that nobody watches carries only a
    // null pointer.
    if (m_reactors == nullptr)
        m_reactors = new std::vector<AcDbObjectReactor*>();
    if (std::find(m_reactors->begin(), m_reactors->end(), reactor) == m_reactors->end())
        m_reactors->push_back(reactor);
}

void AcDbObject::removeReactor(AcDbObjectReactor* reactor) const
{
    if (m_reactors == nullptr)
        return;
    const auto found = std::find(m_reactors->begin(), m_reactors->end(), reactor);
    // The list stays even when it is empty, and closeRead then takes the long way through close.
    if (found != m_reactors->end())
        m_reactors->erase(found);
}
