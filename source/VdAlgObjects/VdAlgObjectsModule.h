#pragma once
// What the alignments module keeps of its own load: the one application object its DLL entry
// made (null before process attach and after detach).

class VdAgObjectsApp;

VdAgObjectsApp* vdagModuleApp();
