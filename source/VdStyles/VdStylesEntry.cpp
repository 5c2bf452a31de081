// The styles module's entries: DllMain makes the one application object at process attach
// and deletes it at detach; acrxEntryPoint hands every application message to it.
//
// It is an extension module of the class library: at process attach it initialises its
// extension-module record and links itself into the chain of extension modules.

#include "VdStStylesApp.h"
#include "VdStylesExport.h"
#include "VdStylesModule.h"

#include "mfc/AfxResources.h"
#include "rx/VdModuleEntry.h"

namespace
{
VdStStylesApp* g_pStylesApp = nullptr;
AFX_EXTENSION_MODULE g_stylesExtension;
} // namespace

VdStStylesApp* vdstModuleApp()
{
    return g_pStylesApp;
}

extern "C" VD_STYLES_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        if (!g_stylesExtension.bInitialized && AfxInitExtensionModule(g_stylesExtension, instance))
            new CDynLinkLibrary(g_stylesExtension); // the chain owns it
        g_pStylesApp = new VdStStylesApp;
        g_pStylesApp->SetModuleInstance(instance);
        g_pStylesApp->RegisterModuleName();
    }
    else if (reason == DLL_PROCESS_DETACH)
    {
        if (g_stylesExtension.bInitialized)
            AfxTermExtensionModule(g_stylesExtension);
        delete g_pStylesApp;
        g_pStylesApp = nullptr;
    }
    return TRUE;
}

extern "C" VD_STYLES_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    if (g_pStylesApp == nullptr)
        return AcRx::kRetError;
    return g_pStylesApp->acrxEntryPoint(message, appId);
}
