#pragma once
// The host's access to the private state of objects and databases, for the code of the
// database component that is not the object protocol itself (undo, dictionaries, symbol
// tables, header variables, drawing files). Modules never use it.

#include "db/AcDbObjectId.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDatabase;
class AcDbObject;
struct resbuf;

namespace vdhost
{
struct DbTable;

class DbObjectAccess
{
public:
    // The object in the id's slot whatever its state (erased, unappended, open), without
    // opening it; null for a null id, a dead database or an empty slot.
    static AcDbObject* objectOf(AcDbObjectId id);

    // Undo of an object's creation (true) and redo of it (false). An unappended object reads
    // as erased: it opens only with openErased and answers isErased. Its reactors get
    // unappended / reappended, the database reactors objectUnAppended / objectReAppended.
    // eInvalidInput when the slot is already in that state; the object must be closed
    // (eWasOpenForWrite / eWasOpenForRead otherwise).
    static Acad::ErrorStatus setUnappended(AcDbObjectId id, bool unappended);
    static bool isUnappended(AcDbObjectId id);

    // The undo group that last filed the object's state (see DbUndo.h).
    static Adesk::UInt32& undoGroupSerial(AcDbObject* object);

    // Notifications sent from other files of the component.
    static void notifyModifyUndone(AcDbObject* object);  // object reactors: modifyUndone
    static void notifyModifiedXData(AcDbObject* object); // object reactors: modifiedXData
    static void notifyHeaderSysVarWillChange(AcDbDatabase* db, const ACHAR* name);
    static void notifyHeaderSysVarChanged(AcDbDatabase* db, const ACHAR* name, bool success);

    // Whether the id's object is one its drawing cannot do without (see
    // AcDbDatabase::isRequiredObject): erasing it is refused.
    static bool isRequiredObject(AcDbObjectId id);

    // The private data of an object that other files of the component file or change.
    static resbuf*& xdata(AcDbObject* object);
    static AcDbObjectId& extensionDictionary(AcDbObject* object);

    // --- DXF output (AcDbDatabaseDxf.cpp) ---
    // The object table of the database (slots in creation order); null for null.
    static const DbTable* objectTable(const AcDbDatabase* db);
    static DbTable* objectTable(AcDbDatabase* db);
};
} // namespace vdhost
