#pragma once
// What the volumes module keeps of its own load: the one application object its DLL entry made
// (null before process attach and after detach).

#include "VdVolObjectsExport.h"

class VdVlObjectsApp;

VD_VOLOBJECTS_API VdVlObjectsApp* vdvlModuleApp();
