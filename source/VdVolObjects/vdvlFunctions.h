#pragma once
// The volumes module's exported functions, under their plain names: the managers of the
// application object.

#include "VdVolObjectsExport.h"

class VdVlObjectManager;
class VdVlStyleManager;

// The application object's style manager; null while the module is not attached.
extern "C" VD_VOLOBJECTS_API VdVlStyleManager* vdvlStyleManager();
// The application object's object manager; null while the module is not attached.
extern "C" VD_VOLOBJECTS_API VdVlObjectManager* vdvlObjectManager();
