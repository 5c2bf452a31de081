#pragma once
// The export macro of VdGeoObjects10: classes and functions marked with it are visible to the
// modules that link against the geology module.

#include "rx/VdExport.h"

#ifdef VD_EXPORT_VDGEOOBJECTS10
#define VD_GEOOBJECTS_API VD_DLL_EXPORT
#else
#define VD_GEOOBJECTS_API VD_DLL_IMPORT
#endif
