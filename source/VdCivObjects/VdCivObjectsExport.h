#pragma once
// The export macro of VdCivObjects10: classes and functions marked with it are visible to the
// modules that link against the civil objects module.

#include "rx/VdExport.h"

#ifdef VD_EXPORT_VDCIVOBJECTS10
#define VD_CIVOBJECTS_API VD_DLL_EXPORT
#else
#define VD_CIVOBJECTS_API VD_DLL_IMPORT
#endif
