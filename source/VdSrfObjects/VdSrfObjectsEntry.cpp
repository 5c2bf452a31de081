// The grading module's entries: DllMain makes the one application object at process attach
// and deletes it at detach; acrxEntryPoint hands every application message to it; the vdsf
// functions read and set what it keeps for outside callers.
//
// It is an extension module of the class library: at process attach it initialises its
// extension-module record and links itself into the chain of extension modules.

#include "VdSfObjectsApp.h"
#include "VdSrfObjectsExport.h"
#include "vdsfFunctions.h"

#include "mfc/AfxResources.h"
#include "rx/VdModuleEntry.h"

namespace
{
VdSfObjectsApp* g_pSurfacesApp = nullptr;
AFX_EXTENSION_MODULE g_surfacesExtension;
} // namespace

extern "C" VD_SRFOBJECTS_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        if (!g_surfacesExtension.bInitialized && AfxInitExtensionModule(g_surfacesExtension, instance))
            new CDynLinkLibrary(g_surfacesExtension); // the chain owns it
        g_pSurfacesApp = new VdSfObjectsApp;
        g_pSurfacesApp->SetModuleInstance(instance);
        g_pSurfacesApp->RegisterModuleName();
    }
    else if (reason == DLL_PROCESS_DETACH)
    {
        if (g_surfacesExtension.bInitialized)
            AfxTermExtensionModule(g_surfacesExtension);
        delete g_pSurfacesApp;
        g_pSurfacesApp = nullptr;
    }
    return TRUE;
}

extern "C" VD_SRFOBJECTS_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    if (g_pSurfacesApp == nullptr)
        return AcRx::kRetError;
    return g_pSurfacesApp->acrxEntryPoint(message, appId);
}

VdSfObjectsApp* vdsfGetApplication()
{
    return g_pSurfacesApp;
}

void vdsfSetMathematicsGrade(VdMtGrade* grade)
{
    if (g_pSurfacesApp != nullptr)
        g_pSurfacesApp->m_pMathematicsGrade = grade;
}

VdMtGrade* vdsfGetMathematicsGrade()
{
    return g_pSurfacesApp != nullptr ? g_pSurfacesApp->m_pMathematicsGrade : nullptr;
}

int vdsfGetRedPointTrimPrecison()
{
    return g_pSurfacesApp != nullptr ? g_pSurfacesApp->m_nRedPointTrimPrecision : 2;
}

void vdsfSetRedPointTrimPrecison(int precision)
{
    if (g_pSurfacesApp != nullptr)
        g_pSurfacesApp->m_nRedPointTrimPrecision = precision;
}
