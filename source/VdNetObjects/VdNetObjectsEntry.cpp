// The networks module's entries: DllMain makes the one application object at process attach
// and deletes it at detach; acrxEntryPoint hands every application message to it. The exported
// setters install the outside callbacks in that object.
//
// It is an extension module of the class library: at process attach it initialises its
// extension-module record once and links itself into the chain of extension modules.

#include "VdNetObjectsExport.h"
#include "VdNtObjectsApp.h"

#include "db/AcDbHostApplicationServices.h"
#include "mfc/AfxResources.h"
#include "rx/VdModuleEntry.h"

namespace
{
VdNtObjectsApp* g_pNetObjectsApp = nullptr;
AFX_EXTENSION_MODULE g_netObjectsExtension;
} // namespace

VdNtObjectsApp* vdntModuleApp()
{
    return g_pNetObjectsApp;
}

void vdntSetRtClkHandler(GripRtClkHandler handler)
{
    if (g_pNetObjectsApp != nullptr)
        g_pNetObjectsApp->setRtClkHandler(handler);
}

void vdntSetElevationAtPointPtr(VdNtElevationAtPointFunc provider)
{
    if (g_pNetObjectsApp != nullptr)
        g_pNetObjectsApp->setElevationAtPointFunc(provider);
}

void vdntSetGripFixTypeGetFunc(VdNtGripFixTypeGetFunc getter)
{
    if (g_pNetObjectsApp != nullptr)
        g_pNetObjectsApp->setGripFixTypeGetFunc(getter);
}

void vdntSetGripFixTypeSetFunc(VdNtGripFixTypeSetFunc setter)
{
    if (g_pNetObjectsApp != nullptr)
        g_pNetObjectsApp->setGripFixTypeSetFunc(setter);
}

VdNtStyleManager* vdntStyleManager()
{
    return g_pNetObjectsApp != nullptr ? g_pNetObjectsApp->styleManager() : nullptr;
}

AcDbObjectId vdntGetNetTrenchTableStyle(int tableType)
{
    if (g_pNetObjectsApp == nullptr || tableType < 0 || tableType > 2)
        return AcDbObjectId::kNull;
    const auto kind = static_cast<VdNt::StyleType>(VdNt::kStyleTableSegment + tableType);
    return g_pNetObjectsApp->styleManager()->styleStandard(kind, acdbHostApplicationServices()->workingDatabase());
}

extern "C" VD_NETOBJECTS_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        if (!g_netObjectsExtension.bInitialized && AfxInitExtensionModule(g_netObjectsExtension, instance))
            new CDynLinkLibrary(g_netObjectsExtension); // the chain owns it
        g_pNetObjectsApp = new VdNtObjectsApp(instance);
        g_pNetObjectsApp->RegisterModuleName();
    }
    else if (reason == DLL_PROCESS_DETACH)
    {
        if (g_netObjectsExtension.bInitialized)
            AfxTermExtensionModule(g_netObjectsExtension);
        delete g_pNetObjectsApp;
        g_pNetObjectsApp = nullptr;
    }
    return TRUE;
}

extern "C" VD_NETOBJECTS_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    if (g_pNetObjectsApp == nullptr)
        return AcRx::kRetError;
    return g_pNetObjectsApp->acrxEntryPoint(message, appId);
}
