#pragma once
// What the utilities module keeps of its own load: the one application object its DLL entry
// made (null before process attach and after detach) and the module's instance, whose string
// table holds the module's texts.

#include "win/WinTypes.h"

class VdUtUtilitiesApp;

VdUtUtilitiesApp* vdutModuleApp();
HINSTANCE vdutModuleInstance();
