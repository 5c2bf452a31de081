/*
 * Works on objects through their slots and private fields, without an open and close. Most methods
 * hand out one field or pass one event to a reactor list through notifyReactors. setUnappended
 * does more: it checks the slot, flips its flag, holds the object in notify mode while the
 * reactors are told, and leaves it closed.
 */
#include "db/DbObjectAccess.h"

#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbObject.h"
#include "db/AcDbObjectReactor.h"
#include "db/DbSlot.h"

namespace
{
// AcDbObject::m_openMode values (see AcDbObject.cpp).
constexpr Adesk::UInt8 kClosed = 0;
constexpr Adesk::UInt8 kOpenRead = 1;
constexpr Adesk::UInt8 kOpenWrite = 2;
constexpr Adesk::UInt8 kOpenNotify = 3;
} // namespace

namespace vdhost
{
AcDbObject* DbObjectAccess::objectOf(AcDbObjectId id)
{
    // The table is tested before the object is read, so a slot without a table gives null whatever
    // its object pointer holds.
    const DbSlot* slot = id.slot();
    return slot != nullptr && slot->table() != nullptr ? slot->object : nullptr;
}

Acad::ErrorStatus DbObjectAccess::setUnappended(AcDbObjectId id, bool unappended)
{
    DbSlot* slot = id.slot();
    if (slot == nullptr)
        return Acad::eNullObjectId;
    if (slot->table() == nullptr)
        return Acad::eUnknownHandle;
    AcDbObject* object = slot->object;
    if (object == nullptr || slot->unappended() == unappended)
        return Acad::eInvalidInput;
    // Only a closed object may go on: the last steps write kClosed and zero readers, which would
    // wipe out the state of whoever still had it open.
    switch (object->m_openMode)
    {
    case kOpenRead:
        return Acad::eWasOpenForRead;
    case kOpenWrite:
        return Acad::eWasOpenForWrite;
    case kOpenNotify:
        return Acad::eWasOpenForNotify;
    default:
        break;
    }
    // The flag changes before the first reactor is called, so a reactor that asks isUnappended
    // gets the new state.
    slot->setUnappended(unappended);
    // Reactors may read the object meanwhile, not open it.
    object->m_openMode = kOpenNotify;
    object->m_readers = 1;
    AcDbDatabase* db = slot->table()->database;
    if (unappended)
    {
        // The object's own reactors are told before those of its database, here and in the redo
        // branch.
        notifyReactors(object->m_reactors, [&](AcDbObjectReactor* r) { r->unappended(object); });
        notifyReactors(&slot->table()->reactors,
                       [&](AcDbDatabaseReactor* r) { r->objectUnAppended(db, object); });
    }
    else
    {
        notifyReactors(object->m_reactors, [&](AcDbObjectReactor* r) { r->reappended(object); });
        notifyReactors(&slot->table()->reactors,
                       [&](AcDbDatabaseReactor* r) { r->objectReAppended(db, object); });
    }
    object->m_openMode = kClosed;
    object->m_readers = 0;
    return Acad::eOk;
}

bool DbObjectAccess::isUnappended(AcDbObjectId id)
{
    const DbSlot* slot = id.slot();
    return slot != nullptr && slot->unappended();
}

Adesk::UInt32& DbObjectAccess::undoGroupSerial(AcDbObject* object)
{
    // A reference to the field itself, so callers assign through it; unlike in the notify methods,
    // object must not be null.
    return object->m_undoGroupSerial;
}

void DbObjectAccess::notifyModifyUndone(AcDbObject* object)
{
    if (object != nullptr)
        notifyReactors(object->m_reactors, [&](AcDbObjectReactor* r) { r->modifyUndone(object); });
}

void DbObjectAccess::notifyModifiedXData(AcDbObject* object)
{
    if (object != nullptr)
        notifyReactors(object->m_reactors, [&](AcDbObjectReactor* r) { r->modifiedXData(object); });
}

void DbObjectAccess::notifyHeaderSysVarWillChange(AcDbDatabase* db, const ACHAR* name)
{
    // The reactor list lives in m_impl, so a database without one has nobody to tell.
    if (db != nullptr && db->m_impl != nullptr)
        notifyReactors(&db->m_impl->reactors,
                       [&](AcDbDatabaseReactor* r) { r->headerSysVarWillChange(db, name); });
}

void DbObjectAccess::notifyHeaderSysVarChanged(AcDbDatabase* db, const ACHAR* name, bool success)
{
    if (db != nullptr && db->m_impl != nullptr)
        notifyReactors(&db->m_impl->reactors,
                       [&](AcDbDatabaseReactor* r) { r->headerSysVarChanged(db, name, success); });
}

bool DbObjectAccess::isRequiredObject(AcDbObjectId id)
{
    const AcDbDatabase* db = id.database();
    return db != nullptr && db->isRequiredObject(id);
}

resbuf*& DbObjectAccess::xdata(AcDbObject* object)
{
    // Assigning through the reference replaces the pointer only; nothing here frees the chain it
    // held before.
    return object->m_xdata;
}

AcDbObjectId& DbObjectAccess::extensionDictionary(AcDbObject* object)
{
    return object->m_extDict;
}
} // namespace vdhost
