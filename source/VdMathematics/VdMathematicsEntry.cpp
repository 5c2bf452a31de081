// The mathematics module's entry. The module has no application object and registers no
// commands or database classes: at initialisation it lets the host unload it and declares
// itself aware of multiple documents; every message answers success.

#include "VdMathematicsExport.h"

#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

extern "C" VD_MATHEMATICS_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    if (message == AcRx::kInitAppMsg)
    {
        acrxDynamicLinker->unlockApplication(appId);
        acrxDynamicLinker->registerAppMDIAware(appId);
    }
    return AcRx::kRetOK;
}
