// The geology module's entries: DllMain makes the one application object at process attach and
// deletes it at detach; acrxEntryPoint hands every application message to it.
//
// It is an extension module of the class library: at process attach it initialises its
// extension-module record and links itself into the chain of extension modules.

#include "VdGeoObjectsExport.h"
#include "VdGeoObjectsModule.h"
#include "VdGoObjectsApp.h"

#include "mfc/AfxResources.h"
#include "rx/VdModuleEntry.h"

namespace
{
VdGoObjectsApp* g_pGeologyApp = nullptr;
AFX_EXTENSION_MODULE g_geologyExtension;
} // namespace

VdGoObjectsApp* vdgoModuleApp()
{
    return g_pGeologyApp;
}

extern "C" VD_GEOOBJECTS_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        if (!g_geologyExtension.bInitialized && AfxInitExtensionModule(g_geologyExtension, instance))
            new CDynLinkLibrary(g_geologyExtension); // the chain owns it
        g_pGeologyApp = new VdGoObjectsApp;
        g_pGeologyApp->SetModuleInstance(instance);
        g_pGeologyApp->RegisterModuleName();
    }
    else if (reason == DLL_PROCESS_DETACH)
    {
        if (g_geologyExtension.bInitialized)
            AfxTermExtensionModule(g_geologyExtension);
        delete g_pGeologyApp;
        g_pGeologyApp = nullptr;
    }
    return TRUE;
}

extern "C" VD_GEOOBJECTS_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    if (g_pGeologyApp == nullptr)
        return AcRx::kRetError;
    return g_pGeologyApp->acrxEntryPoint(message, appId);
}
