// The objects module's entries: DllMain makes the one application object at process attach
// and deletes it at detach; acrxEntryPoint hands every application message to it.
//
// It is an extension module of the class library: at process attach it initialises its
// extension-module record and links itself into the chain of extension modules.

#include "VdObObjectsApp.h"
#include "VdObjectsExport.h"
#include "VdObjectsModule.h"

#include "mfc/AfxResources.h"
#include "rx/VdModuleEntry.h"

namespace
{
VdObObjectsApp* g_pObjectsApp = nullptr;
AFX_EXTENSION_MODULE g_objectsExtension;
} // namespace

VdObObjectsApp* vdobModuleApp()
{
    return g_pObjectsApp;
}

extern "C" VD_OBJECTS_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        if (!g_objectsExtension.bInitialized && AfxInitExtensionModule(g_objectsExtension, instance))
            new CDynLinkLibrary(g_objectsExtension); // the chain owns it
        g_pObjectsApp = new VdObObjectsApp;
        g_pObjectsApp->SetModuleInstance(instance);
        g_pObjectsApp->RegisterModuleName();
    }
    else if (reason == DLL_PROCESS_DETACH)
    {
        if (g_objectsExtension.bInitialized)
            AfxTermExtensionModule(g_objectsExtension);
        delete g_pObjectsApp;
        g_pObjectsApp = nullptr;
    }
    return TRUE;
}

extern "C" VD_OBJECTS_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    if (g_pObjectsApp == nullptr)
        return AcRx::kRetError;
    return g_pObjectsApp->acrxEntryPoint(message, appId);
}
