#pragma once
// What the alignments module keeps of its own load: the one application object its DLL entry
// made (null before process attach and after detach).

#include "VdAlgObjectsExport.h"

class VdAgObjectsApp;

VD_ALGOBJECTS_API VdAgObjectsApp* vdagModuleApp();
