#pragma once
// What the profiles module keeps of its own load: the one application object its DLL entry
// made (null before process attach and after detach).

#include "VdPrfObjectsExport.h"

class VdPfObjectsApp;

VD_PRFOBJECTS_API VdPfObjectsApp* vdpfModuleApp();
