#pragma once
// What the sections module keeps of its own load: the one application object its DLL entry
// made (null before process attach and after detach).

#include "VdSecObjectsExport.h"

class VdScObjectsApp;

VD_SECOBJECTS_API VdScObjectsApp* vdscModuleApp();
