// The utilities module's entries: DllMain makes the one application object at process attach
// and deletes it at detach; acrxEntryPoint hands every application message to it.
//
// It is an extension module of the class library: at process attach it initialises its
// extension-module record, links itself into the chain of extension modules and registers its
// string table and dialog templates for its instance; at process detach it undoes both.

#include "VdUtUtilitiesApp.h"
#include "VdUtilitiesDialogs.h"
#include "VdUtilitiesExport.h"
#include "VdUtilitiesModule.h"
#include "VdUtilitiesStrings.h"

#include "mfc/AfxResources.h"
#include "rx/VdModuleEntry.h"

namespace
{
VdUtUtilitiesApp* g_pApp = nullptr;
AFX_EXTENSION_MODULE g_utilitiesExtension;
HINSTANCE g_utilitiesInstance = nullptr;
} // namespace

VdUtUtilitiesApp* vdutModuleApp()
{
    return g_pApp;
}

HINSTANCE vdutModuleInstance()
{
    return g_utilitiesInstance;
}

extern "C" VD_UTILITIES_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        if (!g_utilitiesExtension.bInitialized && AfxInitExtensionModule(g_utilitiesExtension, instance))
        {
            g_utilitiesInstance = instance;
            new CDynLinkLibrary(g_utilitiesExtension); // the chain owns it
            vdutRegisterStrings(instance);
            vdutRegisterDialogs(instance);
        }
        g_pApp = new VdUtUtilitiesApp;
        g_pApp->SetModuleInstance(instance);
        g_pApp->RegisterModuleName();
    }
    else if (reason == DLL_PROCESS_DETACH)
    {
        if (g_utilitiesExtension.bInitialized)
        {
            AfxTermExtensionModule(g_utilitiesExtension);
            vdutUnregisterStrings(g_utilitiesInstance);
            vdutUnregisterDialogs(g_utilitiesInstance);
            g_utilitiesInstance = nullptr;
        }
        delete g_pApp;
        g_pApp = nullptr;
    }
    return TRUE;
}

extern "C" VD_UTILITIES_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    if (g_pApp == nullptr)
        return AcRx::kRetError;
    return g_pApp->acrxEntryPoint(message, appId);
}
