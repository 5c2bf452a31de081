// The profiles module's entries: DllMain makes the one application object at process attach
// and deletes it at detach; acrxEntryPoint hands every application message to it.
//
// It is an extension module of the class library: at process attach it initialises its
// extension-module record and links itself into the chain of extension modules.

#include "VdPfObjectsApp.h"
#include "VdPrfObjectsExport.h"
#include "VdPrfObjectsModule.h"

#include "mfc/AfxResources.h"
#include "rx/VdModuleEntry.h"

namespace
{
VdPfObjectsApp* g_pProfilesApp = nullptr;
AFX_EXTENSION_MODULE g_profilesExtension;
} // namespace

VdPfObjectsApp* vdpfModuleApp()
{
    return g_pProfilesApp;
}

extern "C" VD_PRFOBJECTS_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        if (!g_profilesExtension.bInitialized && AfxInitExtensionModule(g_profilesExtension, instance))
            new CDynLinkLibrary(g_profilesExtension); // the chain owns it
        g_pProfilesApp = new VdPfObjectsApp;
        g_pProfilesApp->SetModuleInstance(instance);
        g_pProfilesApp->RegisterModuleName();
    }
    else if (reason == DLL_PROCESS_DETACH)
    {
        if (g_profilesExtension.bInitialized)
            AfxTermExtensionModule(g_profilesExtension);
        delete g_pProfilesApp;
        g_pProfilesApp = nullptr;
    }
    return TRUE;
}

extern "C" VD_PRFOBJECTS_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    if (g_pProfilesApp == nullptr)
        return AcRx::kRetError;
    return g_pProfilesApp->acrxEntryPoint(message, appId);
}
