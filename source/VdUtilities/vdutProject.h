#pragma once
// The module-wide values that the utilities module keeps for the other modules: the output-scale
// callback (installed by the objects module) and the open project's state and id (set by the
// project module, read by the object modules).

#include "VdUtilitiesExport.h"

#include "win/WinGuid.h"

class AcDbDatabase;

// Installs the callback that gives a database's output scale, replacing any earlier one; null
// removes it (heights are then not scaled).
extern "C" VD_UTILITIES_API void vdutSetGetOutputScaleFunc(double (*func)(AcDbDatabase* db));
// Stores the project state (non-zero while a project is open) and the project's id.
extern "C" VD_UTILITIES_API void vdutSetProjectData(int state, const GUID& id);
// What was stored last: state 0 and the null id before the first store.
extern "C" VD_UTILITIES_API void vdutGetProjectData(int& state, GUID& id);
