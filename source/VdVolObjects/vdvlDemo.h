#pragma once
// The host program's demo of the volumes module (vdhost demo), made as an outside report command
// makes one, after the corridors module's demo has laid the road's corridor and its surface: a
// compute object over the road's sample group "Коридор" with one material set "Земляные работы"
// of one cut-and-fill material (kind 3) between the ground "EG" (condition 0: the material lies
// above it) and the corridor surface of the whole design section, daylight to daylight (the
// surface description "Земляное полотно"; condition 1: below it), appended through the object
// manager, which makes a material section at every line of the group. So the first region list
// of a section is fill (the corridor above the ground) and the second cut.
//   folder/demo-volumes.txt (UTF-8, tabs): a title line; per sample line by station: the station,
//     fill and cut area (m²), fill and cut volume since the line before (average end area; 0 at
//     the first), running fill and cut (m³), two decimals; last "Итого", total fill and cut.
//   folder/demo-volumes.png: the section view at 1100 m along the road (11+20) with the line's
//     sections and material regions.

#include "VdVolObjectsExport.h"

#include "rx/AcadErrorStatus.h"

class AcDbDatabase;

// eNullObjectPointer for a null argument; eKeyNotFound without the road or its group
// "Коридор"; eNotApplicable without the corridor surface, the object manager or a section view
// at 1100 m, or when the compute object is refused; eFileAccessErr when a file cannot be
// written; otherwise the status of the step that failed.
extern "C" VD_VOLOBJECTS_API Acad::ErrorStatus vdvlAddDemoVolumes(AcDbDatabase* db, const wchar_t* folder);
