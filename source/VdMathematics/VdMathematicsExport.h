#pragma once
// The export macro of VdMathematics10: classes and functions marked with it are visible to the
// modules that link against the mathematics module.

#include "rx/VdExport.h"

#ifdef VD_EXPORT_VDMATHEMATICS10
#define VD_MATHEMATICS_API VD_DLL_EXPORT
#else
#define VD_MATHEMATICS_API VD_DLL_IMPORT
#endif
