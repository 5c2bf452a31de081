#pragma once
// The export macro of VdUtilities10: classes and functions marked with it are visible to the
// modules that link against the utilities module.

#include "rx/VdExport.h"

#ifdef VD_EXPORT_VDUTILITIES10
#define VD_UTILITIES_API VD_DLL_EXPORT
#else
#define VD_UTILITIES_API VD_DLL_IMPORT
#endif
