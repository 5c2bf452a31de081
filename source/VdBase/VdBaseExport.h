#pragma once
// The export macro of VdBase10: classes and functions marked with it are visible to the modules
// that link against the base module.

#include "rx/VdExport.h"

#ifdef VD_EXPORT_VDBASE10
#define VD_BASE_API VD_DLL_EXPORT
#else
#define VD_BASE_API VD_DLL_IMPORT
#endif
