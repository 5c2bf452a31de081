#pragma once
// The exported accessors of the topographic-plan module: the one application object that its
// DLL entry made (null before process attach and after detach), and its style manager (under
// its plain name; null without the application object).

#include "VdTpcObjectsExport.h"

class VdTcStyleManager;
class VdTpcObjectsApp;

VD_TPCOBJECTS_API VdTpcObjectsApp* vdtcGetObjectApp();
extern "C" VD_TPCOBJECTS_API VdTcStyleManager* vdtcStyleManager();
