#pragma once
// What the corridors module keeps of its own load: the one application object its DLL entry
// made (null before process attach and after detach).

#include "VdCorObjectsExport.h"

class VdCrObjectsApp;

VD_COROBJECTS_API VdCrObjectsApp* vdcrModuleApp();
