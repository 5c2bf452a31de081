#pragma once
// The export macro of VdObjects10: classes and functions marked with it are visible to the
// modules that link against the objects module.

#include "rx/VdExport.h"

#ifdef VD_EXPORT_VDOBJECTS10
#define VD_OBJECTS_API VD_DLL_EXPORT
#else
#define VD_OBJECTS_API VD_DLL_IMPORT
#endif
