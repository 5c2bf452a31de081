// The alignments module's entries: DllMain makes the one application object at process attach
// and deletes it at detach; acrxEntryPoint hands every application message to it.
//
// It is an extension module of the class library: at process attach it initialises its
// extension-module record and links itself into the chain of extension modules.

#include "VdAgObjectsApp.h"
#include "VdAlgObjectsExport.h"
#include "VdAlgObjectsModule.h"

#include "mfc/AfxResources.h"
#include "rx/VdModuleEntry.h"

namespace
{
VdAgObjectsApp* g_pAlignmentsApp = nullptr;
AFX_EXTENSION_MODULE g_alignmentsExtension;
} // namespace

VdAgObjectsApp* vdagModuleApp()
{
    return g_pAlignmentsApp;
}

extern "C" VD_ALGOBJECTS_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        if (!g_alignmentsExtension.bInitialized && AfxInitExtensionModule(g_alignmentsExtension, instance))
            new CDynLinkLibrary(g_alignmentsExtension); // the chain owns it
        g_pAlignmentsApp = new VdAgObjectsApp;
        g_pAlignmentsApp->SetModuleInstance(instance);
        g_pAlignmentsApp->RegisterModuleName();
    }
    else if (reason == DLL_PROCESS_DETACH)
    {
        if (g_alignmentsExtension.bInitialized)
            AfxTermExtensionModule(g_alignmentsExtension);
        delete g_pAlignmentsApp;
        g_pAlignmentsApp = nullptr;
    }
    return TRUE;
}

extern "C" VD_ALGOBJECTS_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    if (g_pAlignmentsApp == nullptr)
        return AcRx::kRetError;
    return g_pAlignmentsApp->acrxEntryPoint(message, appId);
}
