#pragma once
// A transient reactor on database objects: attached with AcDbObject::addReactor, not owned
// by the objects it watches, never filed. Every notification defaults to doing nothing.
// Notifications arrive synchronously; a handler may open other objects, and may add or
// remove reactors (itself included) while it runs.

#include "db/AcDbObjectId.h"
#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"

class AcDbObject;

class AcDbObjectReactor : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbObjectReactor);

    // A write open ended by cancel().
    virtual void cancelled(const AcDbObject* /*object*/) {}
    // The object was cloned (deepClone, wblockClone, clone); newObject is the copy.
    virtual void copied(const AcDbObject* /*object*/, const AcDbObject* /*newObject*/) {}
    // Erased (true) or unerased (false), undo included.
    virtual void erased(const AcDbObject* /*object*/, Adesk::Boolean /*erasing*/ = true) {}
    // The object is being deleted from memory.
    virtual void goodbye(const AcDbObject* /*object*/) {}
    // Opened (or upgraded) for write; the object is readable, not yet changed.
    virtual void openedForModify(const AcDbObject* /*object*/) {}
    // A write open that changed the object ended; the object is readable.
    virtual void modified(const AcDbObject* /*object*/) {}
    virtual void subObjModified(const AcDbObject* /*object*/, const AcDbObject* /*subObject*/) {}
    // Undo restored the object.
    virtual void modifyUndone(const AcDbObject* /*object*/) {}
    virtual void modifiedXData(const AcDbObject* /*object*/) {}
    // Undo removed the object's creation (unappended) or redo restored it (reappended).
    virtual void unappended(const AcDbObject* /*object*/) {}
    virtual void reappended(const AcDbObject* /*object*/) {}
    // Any open ended.
    virtual void objectClosed(const AcDbObjectId /*objectId*/) {}

protected:
    AcDbObjectReactor() = default;
};
