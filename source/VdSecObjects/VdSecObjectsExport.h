#pragma once
// The export macro of VdSecObjects10: classes and functions marked with it are visible to the
// modules that link against the sections module.

#include "rx/VdExport.h"

#ifdef VD_EXPORT_VDSECOBJECTS10
#define VD_SECOBJECTS_API VD_DLL_EXPORT
#else
#define VD_SECOBJECTS_API VD_DLL_IMPORT
#endif
