#pragma once
// The grading module's exported functions, under undecorated names. They work on the one
// application object that the module's entry made; without it (before process attach, after
// detach) the getters answer null or the default precision 2 and the setters do nothing.

#include "VdSrfObjectsExport.h"

class VdMtGrade;
class VdSfObjectsApp;

extern "C" VD_SRFOBJECTS_API VdSfObjectsApp* vdsfGetApplication();
// Installs the grading implementation (null removes it); an earlier one is replaced, not deleted.
extern "C" VD_SRFOBJECTS_API void vdsfSetMathematicsGrade(VdMtGrade* grade);
extern "C" VD_SRFOBJECTS_API VdMtGrade* vdsfGetMathematicsGrade();
// The number of decimals design points trim their stored elevations to, as set (no range check).
extern "C" VD_SRFOBJECTS_API int vdsfGetRedPointTrimPrecison();
extern "C" VD_SRFOBJECTS_API void vdsfSetRedPointTrimPrecison(int precision);
