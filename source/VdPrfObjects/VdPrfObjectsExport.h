#pragma once
// The export macro of VdPrfObjects10: classes and functions marked with it are visible to the
// modules that link against the profiles module.

#include "rx/VdExport.h"

#ifdef VD_EXPORT_VDPRFOBJECTS10
#define VD_PRFOBJECTS_API VD_DLL_EXPORT
#else
#define VD_PRFOBJECTS_API VD_DLL_IMPORT
#endif
