#pragma once
// The export macro of VdCorObjects10: classes and functions marked with it are visible to the
// modules that link against the corridors module.

#include "rx/VdExport.h"

#ifdef VD_EXPORT_VDCOROBJECTS10
#define VD_COROBJECTS_API VD_DLL_EXPORT
#else
#define VD_COROBJECTS_API VD_DLL_IMPORT
#endif
