/*
 * Forwards both manager requests to the module's application object, which is looked up anew on
 * each call.
 */
#include "vdvlFunctions.h"

#include "VdVlObjectsApp.h"
#include "VdVolObjectsModule.h"

VdVlStyleManager* vdvlStyleManager()
{
    VdVlObjectsApp* app = vdvlModuleApp();
    return app != nullptr ? app->styleManager() : nullptr;
}

VdVlObjectManager* vdvlObjectManager()
{
    VdVlObjectsApp* app = vdvlModuleApp();
    return app != nullptr ? app->objectManager() : nullptr;
}
