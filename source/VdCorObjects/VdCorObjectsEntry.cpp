// The corridors module's entries: DllMain makes the one application object at process attach
// and deletes it at detach; acrxEntryPoint hands every application message to it.
//
// It is an extension module of the class library: at process attach it initialises its
// extension-module record and links itself into the chain of extension modules.

#include "VdCorObjectsExport.h"
#include "VdCorObjectsModule.h"
#include "VdCrObjectsApp.h"

#include "mfc/AfxResources.h"
#include "rx/VdModuleEntry.h"

namespace
{
VdCrObjectsApp* g_pCorridorsApp = nullptr;
AFX_EXTENSION_MODULE g_corridorsExtension;
} // namespace

VdCrObjectsApp* vdcrModuleApp()
{
    return g_pCorridorsApp;
}

extern "C" VD_COROBJECTS_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        if (!g_corridorsExtension.bInitialized && AfxInitExtensionModule(g_corridorsExtension, instance))
            new CDynLinkLibrary(g_corridorsExtension); // the chain owns it
        g_pCorridorsApp = new VdCrObjectsApp;
        g_pCorridorsApp->SetModuleInstance(instance);
        g_pCorridorsApp->RegisterModuleName();
    }
    else if (reason == DLL_PROCESS_DETACH)
    {
        if (g_corridorsExtension.bInitialized)
            AfxTermExtensionModule(g_corridorsExtension);
        delete g_pCorridorsApp;
        g_pCorridorsApp = nullptr;
    }
    return TRUE;
}

extern "C" VD_COROBJECTS_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    if (g_pCorridorsApp == nullptr)
        return AcRx::kRetError;
    return g_pCorridorsApp->acrxEntryPoint(message, appId);
}
