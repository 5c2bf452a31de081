// The sections module's entries: DllMain makes the one application object at process attach
// and deletes it at detach; acrxEntryPoint hands every application message to it.
//
// It is an extension module of the class library: at process attach it initialises its
// extension-module record and links itself into the chain of extension modules.

#include "VdScObjectsApp.h"
#include "VdSecObjectsExport.h"
#include "VdSecObjectsModule.h"

#include "mfc/AfxResources.h"
#include "rx/VdModuleEntry.h"

namespace
{
VdScObjectsApp* g_pSectionsApp = nullptr;
AFX_EXTENSION_MODULE g_sectionsExtension;
} // namespace

VdScObjectsApp* vdscModuleApp()
{
    return g_pSectionsApp;
}

extern "C" VD_SECOBJECTS_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        if (!g_sectionsExtension.bInitialized && AfxInitExtensionModule(g_sectionsExtension, instance))
            new CDynLinkLibrary(g_sectionsExtension); // the chain owns it
        g_pSectionsApp = new VdScObjectsApp;
        g_pSectionsApp->SetModuleInstance(instance);
        g_pSectionsApp->RegisterModuleName();
    }
    else if (reason == DLL_PROCESS_DETACH)
    {
        if (g_sectionsExtension.bInitialized)
            AfxTermExtensionModule(g_sectionsExtension);
        delete g_pSectionsApp;
        g_pSectionsApp = nullptr;
    }
    return TRUE;
}

extern "C" VD_SECOBJECTS_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    if (g_pSectionsApp == nullptr)
        return AcRx::kRetError;
    return g_pSectionsApp->acrxEntryPoint(message, appId);
}
