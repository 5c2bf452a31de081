#pragma once
// The clone machinery shared by AcDbObject's default clone and the database's clone
// operations (host-internal).
//
// A clone is made in three steps: the copy (the object's fields through a deep-clone or
// wblock-clone filer into a new object of its class), its placement (added to the owner: an
// entity appended to a block, a record added to a symbol table, an entry set in a dictionary
// under its key, anything else added to the database with the owner id), and the copies of
// what it owns (every ownership reference it files, cloned with the copy as owner). The
// copies keep the original ids until the translation pass replaces every id they file
// through the id map (DwgIdTranslator).
//
// Merging by name: a symbol table record placed into a table that has a record of its name,
// or a dictionary entry into a dictionary that has its key, follows the map's
// DuplicateRecordCloning: kDrcIgnore (and kDrcNotApplicable) maps the original to the
// existing record and makes no copy; kDrcReplace gives the existing record the original's
// fields (dictionary: the new entry replaces the old, which is erased); kDrcMangleName and
// kDrcXrefMangleName copy under the name "$<n>$name" with the smallest free n;
// kDrcUnmangleName strips such a prefix and then merges as kDrcIgnore. A dictionary meeting
// a dictionary of the same key merges into it entry by entry. The layout blocks
// ("*Model_Space", "*Paper_Space") always map to the existing ones; anonymous blocks are
// always copied under a new anonymous name. A deep clone (a copy inside the drawing) never
// maps onto an existing dictionary entry: a taken key is mangled.

#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "rx/AcadErrorStatus.h"

class AcDbDatabase;
class AcDbIdMapping;
class AcDbObject;

namespace vdhost
{
// Whether the map has a pair for id (cloned, or mapped onto an existing object).
bool isMapped(const AcDbIdMapping& idMap, AcDbObjectId id);

// The default clone of source (kDeepCloneFiler or kWblockCloneFiler) into db under owner
// (null: no owner, the object is added to db). clone is the new copy, open for write, or an
// existing record that took the original's fields (kDrcReplace), open for write, or null
// when the original maps onto an existing object or was cloned already (eOk all the same).
Acad::ErrorStatus cloneObject(const AcDbObject* source, AcDb::FilerType type, AcDbDatabase* db,
                              AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap, bool isPrimary);

// Clones what source owns (its ownership references not yet in the map, erased ones
// skipped) with newOwner as their owner.
Acad::ErrorStatus cloneOwnedObjects(const AcDbObject* source, AcDb::FilerType type, AcDbObject* newOwner,
                                    AcDbIdMapping& idMap);

// The translation pass over every cloned pair of the map not translated yet: the copy's
// references are replaced through the map; a dictionary copy loses the entries whose
// objects were not cloned.
Acad::ErrorStatus translateClones(AcDbIdMapping& idMap);
} // namespace vdhost
