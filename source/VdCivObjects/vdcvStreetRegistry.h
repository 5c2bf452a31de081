#pragma once
// The per-document street registry: one VdRsStreetDocData per open document, made empty the
// first time it is touched and dropped when its document goes.
//
// The exported functions work on the record of the current document, except addAllStreetId,
// which registers an id in the record of the document of the id's own database (nothing when
// that database has no document). Inside the module a street reaches the record of the
// document of its own database (vdcvStreetRegistry::recordOf), so nothing a street does in one
// drawing touches another drawing's record.

#include "VdCivObjectsExport.h"
#include "VdRsStreetDocData.h"

#include "db/AcDbObjectId.h"

class AcDbDatabase;

// Registers a street for the join search: nothing when the id stands there already; a plan
// street that opens is registered only with two vertices or more (the trailing continuation
// vertex not counted) whose first two differ; an object that cannot be opened now (held open
// by the caller) is registered unchecked; a 3-D street that opens follows the same vertex rule;
// any other object is refused.
VD_CIVOBJECTS_API void addAllStreetId(AcDbObjectId id);
// Removes the first entry equal to id.
VD_CIVOBJECTS_API void eraseAllStreetIdAt(AcDbObjectId id);
VD_CIVOBJECTS_API void eraseAllStreetId();
VD_CIVOBJECTS_API void addStreetIdsToUpdate(AcDbObjectId id);
VD_CIVOBJECTS_API void eraseStreetIdsToUpdateAll();
// The null id for an index outside the queue.
VD_CIVOBJECTS_API AcDbObjectId getStreetIdsToUpdateAt(int index);
VD_CIVOBJECTS_API int getStreetIdsToUpdateNum();
VD_CIVOBJECTS_API void setCreationProcess(int value);
VD_CIVOBJECTS_API int CreationIsInProcess();
// Test and set: the old value, then value is stored.
VD_CIVOBJECTS_API int NeedStreetsToUpdate(int value);
VD_CIVOBJECTS_API int NeedStreetsToReload(int value);
// Empties both lists; the flags keep their values.
VD_CIVOBJECTS_API void EraseAll();

namespace vdcvStreetRegistry
{
// The manager of the records: made when the module loads (or at the first use), dropped at
// unload with every record.
VD_CIVOBJECTS_API void start();
VD_CIVOBJECTS_API void stop();
// The record of the document whose database is db; null when db has no document.
VD_CIVOBJECTS_API VdRsStreetDocData* recordOf(const AcDbDatabase* db);
// The record of the current document (with no document at all, one record kept aside).
VD_CIVOBJECTS_API VdRsStreetDocData& current();
} // namespace vdcvStreetRegistry
