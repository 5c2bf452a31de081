// The topographic-plan module's entries: DllMain makes the one application object at process
// attach and deletes it at detach; acrxEntryPoint hands every application message to it.
//
// It is an extension module of the class library: at process attach it initialises its
// extension-module record and links itself into the chain of extension modules.

#include "VdTpcObjectsApp.h"
#include "VdTpcObjectsExport.h"
#include "VdTpcObjectsModule.h"

#include "mfc/AfxResources.h"
#include "rx/VdModuleEntry.h"

namespace
{
VdTpcObjectsApp* g_pTopoplanApp = nullptr;
AFX_EXTENSION_MODULE g_topoplanExtension;
} // namespace

VdTpcObjectsApp* vdtcGetObjectApp()
{
    return g_pTopoplanApp;
}

VdTcStyleManager* vdtcStyleManager()
{
    return g_pTopoplanApp != nullptr ? &g_pTopoplanApp->styleManager() : nullptr;
}

extern "C" VD_TPCOBJECTS_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        if (!g_topoplanExtension.bInitialized && AfxInitExtensionModule(g_topoplanExtension, instance))
            new CDynLinkLibrary(g_topoplanExtension); // the chain owns it
        g_pTopoplanApp = new VdTpcObjectsApp(instance);
        g_pTopoplanApp->RegisterModuleName();
    }
    else if (reason == DLL_PROCESS_DETACH)
    {
        if (g_topoplanExtension.bInitialized)
            AfxTermExtensionModule(g_topoplanExtension);
        delete g_pTopoplanApp;
        g_pTopoplanApp = nullptr;
    }
    return TRUE;
}

extern "C" VD_TPCOBJECTS_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    if (g_pTopoplanApp == nullptr)
        return AcRx::kRetError;
    return g_pTopoplanApp->acrxEntryPoint(message, appId);
}
