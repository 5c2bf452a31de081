// The civil objects module's entries: DllMain makes the one application object at process attach
// and deletes it at detach; acrxEntryPoint hands every application message to it.
//
// It is an extension module of the class library: at process attach it initialises its
// extension-module record and links itself into the chain of extension modules.

#include "VdCvObjectsApp.h"
#include "VdCivObjectsExport.h"
#include "VdCivObjectsModule.h"

#include "mfc/AfxResources.h"
#include "rx/VdModuleEntry.h"

namespace
{
VdCvObjectsApp* g_pCivObjectsApp = nullptr;
AFX_EXTENSION_MODULE g_civObjectsExtension;
} // namespace

VdCvObjectsApp* vdcvModuleApp()
{
    return g_pCivObjectsApp;
}

extern "C" VD_CIVOBJECTS_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        if (!g_civObjectsExtension.bInitialized && AfxInitExtensionModule(g_civObjectsExtension, instance))
            new CDynLinkLibrary(g_civObjectsExtension); // the chain owns it
        g_pCivObjectsApp = new VdCvObjectsApp;
        g_pCivObjectsApp->SetModuleInstance(instance);
        g_pCivObjectsApp->RegisterModuleName();
    }
    else if (reason == DLL_PROCESS_DETACH)
    {
        if (g_civObjectsExtension.bInitialized)
            AfxTermExtensionModule(g_civObjectsExtension);
        delete g_pCivObjectsApp;
        g_pCivObjectsApp = nullptr;
    }
    return TRUE;
}

extern "C" VD_CIVOBJECTS_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    if (g_pCivObjectsApp == nullptr)
        return AcRx::kRetError;
    return g_pCivObjectsApp->acrxEntryPoint(message, appId);
}
