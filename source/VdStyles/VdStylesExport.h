#pragma once
// The export macro of VdStyles10: classes and functions marked with it are visible to the
// modules that link against the styles module.

#include "rx/VdExport.h"

#ifdef VD_EXPORT_VDSTYLES10
#define VD_STYLES_API VD_DLL_EXPORT
#else
#define VD_STYLES_API VD_DLL_IMPORT
#endif
