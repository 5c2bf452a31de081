#pragma once
// What the civil objects module keeps of its own load: the one application object its DLL
// entry made (null before process attach and after detach).

#include "VdCivObjectsExport.h"

class VdCvObjectsApp;

VD_CIVOBJECTS_API VdCvObjectsApp* vdcvModuleApp();
