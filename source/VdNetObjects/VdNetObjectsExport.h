#pragma once
// The export macro of VdNetObjects10: classes and functions marked with it are visible to the
// modules that link against the networks module.

#include "rx/VdExport.h"

#ifdef VD_EXPORT_VDNETOBJECTS10
#define VD_NETOBJECTS_API VD_DLL_EXPORT
#else
#define VD_NETOBJECTS_API VD_DLL_IMPORT
#endif
