// The base module's entries: DllMain makes the one application object at process attach and
// deletes it at detach; acrxEntryPoint hands every application message to it.

#include "VdBaseExport.h"
#include "VdBsBaseApp.h"
#include "vdbsStrings.h"

#include "rx/VdModuleEntry.h"

namespace
{
VdBsBaseApp* g_pApp = nullptr;
}

extern "C" VD_BASE_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        g_pApp = new VdBsBaseApp;
        g_pApp->SetModuleInstance(instance);
        g_pApp->RegisterModuleName();
        vdbsRegisterResources(instance);
    }
    else if (reason == DLL_PROCESS_DETACH)
    {
        vdbsUnregisterResources(instance);
        delete g_pApp;
        g_pApp = nullptr;
    }
    return TRUE;
}

extern "C" VD_BASE_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    if (g_pApp == nullptr)
        return AcRx::kRetError;
    return g_pApp->acrxEntryPoint(message, appId);
}
