#pragma once
// What the geology module keeps of its own load: the one application object its DLL entry made
// (null before process attach and after detach).

#include "VdGeoObjectsExport.h"

class VdGoObjectsApp;

VD_GEOOBJECTS_API VdGoObjectsApp* vdgoModuleApp();
