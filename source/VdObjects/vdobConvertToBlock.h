#pragma once
// Replacing the system's custom entities by plain geometry, in two steps: each custom entity
// of a list is recorded (VdGiWorldDraw) into a new anonymous block, inserted at the origin in
// the entity's own owner block; then the source entities are erased with the module's
// erase-enabled flag raised, so that dependent objects of the higher modules let themselves
// be erased.

#include "VdObjectsExport.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "rx/AcadErrorStatus.h"

// ids: in, the candidates; out, only those converted (ids that do not open and entities that
// are not kinds of VdDbEntity or VdDbCurve are removed, the order of the rest kept).
// layerMode: 0 the entity's own layer, 1 layerName, 2 the entity's layer name with the prefix
// before and the suffix after it (a missing layer is created with colour 7). putOnLayer moves
// the recorded elements to that layer too; flatten projects them onto the current UCS's XY
// plane. eOk, or the status of opening the block table (nothing converted).
extern "C" VD_OBJECTS_API Acad::ErrorStatus
vdobConvertVdEntityToBlock(AcArray<AcDbObjectId>& ids, int layerMode, const wchar_t* layerName,
                           const wchar_t* prefix, const wchar_t* suffix, bool putOnLayer, bool flatten);

// Erases the entities with erasing enabled (the flag is restored afterwards). True when each
// was erased or already erased; the ids that fail to open or to be erased go to the failed
// list (emptied first; may be null).
extern "C" VD_OBJECTS_API bool vdobEraseEntitiesForConvertToBlock(const AcArray<AcDbObjectId>& ids,
                                                                  AcArray<AcDbObjectId>* failed);
