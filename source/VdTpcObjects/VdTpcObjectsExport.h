#pragma once
// The export macro of VdTpcObjects10: classes and functions marked with it are visible to the
// modules that link against the topographic-plan module.

#include "rx/VdExport.h"

#ifdef VD_EXPORT_VDTPCOBJECTS10
#define VD_TPCOBJECTS_API VD_DLL_EXPORT
#else
#define VD_TPCOBJECTS_API VD_DLL_IMPORT
#endif
