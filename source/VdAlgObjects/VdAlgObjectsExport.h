#pragma once
// The export macro of VdAlgObjects10: classes and functions marked with it are visible to the
// modules that link against the alignments module.

#include "rx/VdExport.h"

#ifdef VD_EXPORT_VDALGOBJECTS10
#define VD_ALGOBJECTS_API VD_DLL_EXPORT
#else
#define VD_ALGOBJECTS_API VD_DLL_IMPORT
#endif
