// A module at the bottom: it needs no other module, registers a class and a service at
// initialisation and removes them at unload.

#include "../TestModuleSupport.h"
#include "VdTestBaseThing.h"

namespace
{
// acrxEntryPoint answers each message through the shared test helpers and hands them a null
// dependency, so the only other module it can load or unload is one named by the "load" behaviour.
const char* const kModule = "VdTestBase";
}

ACRX_DXF_DEFINE_MEMBERS(VdTestBaseThing, AcRxObject, 29, 6, 0, VDTESTBASETHING, VdTestBase)

int VdTestBaseThing::answer() const
{
    return 1;
}

extern "C" VD_DLL_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    return testModuleDllMain(kModule, instance, reason);
}

extern "C" VD_DLL_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    switch (message)
    {
    case AcRx::kInitAppMsg:
        if (!testModuleInit(kModule, appId, nullptr))
            return AcRx::kRetError;
        VdTestBaseThing::rxInit();
        acrxBuildClassHierarchy();
        acrxRegisterService(L"VdTestBaseService");
        return AcRx::kRetOK;
    case AcRx::kUnloadAppMsg:
        // A refused unload returns before anything is taken back, so the class and the service
        // stay registered, as they must while the module stays in use.
        if (!testModuleUnload(kModule))
            return AcRx::kRetError;
        // Runs before the dependencies are unloaded, the reverse of initialisation.
        deleteAcRxClass(VdTestBaseThing::desc());
        testModuleRemoveService(L"VdTestBaseService");
        testModuleUnloadDependencies(kModule, nullptr);
        return AcRx::kRetOK;
    default:
        testModuleLog(kModule, "message " + std::to_string(int(message)));
        return AcRx::kRetOK;
    }
}
