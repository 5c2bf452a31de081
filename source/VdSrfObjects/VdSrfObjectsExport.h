#pragma once
// The export macro of VdSrfObjects10: classes and functions marked with it are visible to the
// modules that link against the grading module.

#include "rx/VdExport.h"

#ifdef VD_EXPORT_VDSRFOBJECTS10
#define VD_SRFOBJECTS_API VD_DLL_EXPORT
#else
#define VD_SRFOBJECTS_API VD_DLL_IMPORT
#endif
