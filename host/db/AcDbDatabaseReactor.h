#pragma once
// A reactor on a database: attached with AcDbDatabase::addReactor (one reactor may watch
// several databases), not owned. Every notification defaults to doing nothing. They arrive
// synchronously and may nest: a handler may open, change and close objects (which notifies
// again) and may add or remove reactors while it runs.
//
// objectAppended: the object was added and is open for write. objectOpenedForModify: opened
// or upgraded for write, still unchanged and readable. objectModified: a write open that
// changed the object ended (erased objects notify too). objectErased: erased (true) or
// unerased (false), undo included. headerSysVarWillChange/Changed: a header variable, named
// in lower case ("celtype"), is about to change / changed.

#include "db/AcDbObjectId.h"
#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"

class AcDbDatabase;
class AcDbObject;

class AcDbDatabaseReactor : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbDatabaseReactor);

    virtual void objectAppended(const AcDbDatabase* /*db*/, const AcDbObject* /*object*/) {}
    virtual void objectUnAppended(const AcDbDatabase* /*db*/, const AcDbObject* /*object*/) {}
    virtual void objectReAppended(const AcDbDatabase* /*db*/, const AcDbObject* /*object*/) {}
    virtual void objectOpenedForModify(const AcDbDatabase* /*db*/, const AcDbObject* /*object*/) {}
    virtual void objectModified(const AcDbDatabase* /*db*/, const AcDbObject* /*object*/) {}
    virtual void objectErased(const AcDbDatabase* /*db*/, const AcDbObject* /*object*/,
                              Adesk::Boolean /*erased*/ = true)
    {
    }
    virtual void headerSysVarWillChange(const AcDbDatabase* /*db*/, const ACHAR* /*name*/) {}
    virtual void headerSysVarChanged(const AcDbDatabase* /*db*/, const ACHAR* /*name*/,
                                     Adesk::Boolean /*success*/)
    {
    }
    virtual void proxyResurrectionCompleted(const AcDbDatabase* /*db*/, const ACHAR* /*appName*/,
                                            AcDbObjectIdArray& /*objects*/)
    {
    }
    // The database is being deleted.
    virtual void goodbye(const AcDbDatabase* /*db*/) {}

protected:
    AcDbDatabaseReactor() = default;
};
