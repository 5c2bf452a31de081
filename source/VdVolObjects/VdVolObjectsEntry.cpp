// The volumes module's entries: DllMain makes the one application object at process attach and
// deletes it at detach; acrxEntryPoint hands every application message to it.
//
// It is an extension module of the class library: at process attach it initialises its
// extension-module record and links itself into the chain of extension modules.

#include "VdVlObjectsApp.h"
#include "VdVolObjectsExport.h"
#include "VdVolObjectsModule.h"

#include "mfc/AfxResources.h"
#include "rx/VdModuleEntry.h"

namespace
{
VdVlObjectsApp* g_pVolumesApp = nullptr;
AFX_EXTENSION_MODULE g_volumesExtension;
} // namespace

VdVlObjectsApp* vdvlModuleApp()
{
    return g_pVolumesApp;
}

extern "C" VD_VOLOBJECTS_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        if (!g_volumesExtension.bInitialized && AfxInitExtensionModule(g_volumesExtension, instance))
            new CDynLinkLibrary(g_volumesExtension); // the chain owns it
        g_pVolumesApp = new VdVlObjectsApp;
        g_pVolumesApp->SetModuleInstance(instance);
        g_pVolumesApp->RegisterModuleName();
    }
    else if (reason == DLL_PROCESS_DETACH)
    {
        if (g_volumesExtension.bInitialized)
            AfxTermExtensionModule(g_volumesExtension);
        delete g_pVolumesApp;
        g_pVolumesApp = nullptr;
    }
    return TRUE;
}

extern "C" VD_VOLOBJECTS_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    if (g_pVolumesApp == nullptr)
        return AcRx::kRetError;
    return g_pVolumesApp->acrxEntryPoint(message, appId);
}
