#pragma once
// The exported accessors of the topographic-plan module: the one application object that its
// DLL entry made (null before process attach and after detach).

#include "VdTpcObjectsExport.h"

class VdTpcObjectsApp;

VD_TPCOBJECTS_API VdTpcObjectsApp* vdtcGetObjectApp();
