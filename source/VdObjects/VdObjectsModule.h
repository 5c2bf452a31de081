#pragma once
// What the objects module keeps of its own load: the one application object its DLL entry made
// (null before process attach and after detach).

class VdObObjectsApp;

VdObObjectsApp* vdobModuleApp();
