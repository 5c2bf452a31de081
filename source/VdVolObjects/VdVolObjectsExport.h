#pragma once
// The export macro of VdVolObjects10: classes and functions marked with it are visible to the
// modules that link against the volumes module.

#include "rx/VdExport.h"

#ifdef VD_EXPORT_VDVOLOBJECTS10
#define VD_VOLOBJECTS_API VD_DLL_EXPORT
#else
#define VD_VOLOBJECTS_API VD_DLL_IMPORT
#endif
