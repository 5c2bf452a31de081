/*
 * Passes listeners on to the event manager held by the module's application object and keeps no
 * list itself; without that object adding and removing do nothing and the pointer function answers
 * null.
 */
#include "VdTcEventLineTypeManager.h"

#include "VdTcObImpLineTypeEventManager.h"
#include "VdTpcObjectsApp.h"
#include "VdTpcObjectsModule.h"

void VdTcEventLineTypeManager::addEvent(VdTcEventLineType* listener)
{
    if (VdTpcObjectsApp* app = vdtcGetObjectApp())
        app->impLineTypeEventManager()->addListener(listener);
}

void VdTcEventLineTypeManager::removeEvent(VdTcEventLineType* listener)
{
    if (VdTpcObjectsApp* app = vdtcGetObjectApp())
        app->impLineTypeEventManager()->removeListener(listener);
}

VdTcEventLineTypeManager* vdtcEventLineTypeManagerPtr()
{
    VdTpcObjectsApp* app = vdtcGetObjectApp();
    return app != nullptr ? app->eventLineTypeManager() : nullptr;
}
