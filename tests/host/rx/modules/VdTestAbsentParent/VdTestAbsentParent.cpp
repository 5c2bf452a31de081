// A module whose second class derives from the base test module's class, known by name only:
// it neither links against the base module nor finds it through its dependency (it names
// "VdTestParent.arx", which exists nowhere), so it loads only where the base module was loaded
// before it. At initialisation it registers a class of its own (parent AcRxObject) and a
// service first, then the derived class. With the behaviour "careless" its unload takes back
// neither its first class nor its service.

#include "../TestModuleSupport.h"

#include "rx/VdExport.h"
#include "rx/acrxRegistry.h"

namespace
{
const char* const kModule = "VdTestAbsentParent";
const wchar_t* const kDependency = L"VdTestParent.arx";
AcRxClass* g_own = nullptr;
AcRxClass* g_derived = nullptr;
} // namespace

extern "C" VD_DLL_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    return testModuleDllMain(kModule, instance, reason);
}

extern "C" VD_DLL_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    switch (message)
    {
    case AcRx::kInitAppMsg:
        if (!testModuleInit(kModule, appId, kDependency))
            return AcRx::kRetError;
        g_own = newAcRxClass(L"VdTestAbsentParentOwn", L"AcRxObject");
        acrxRegisterService(L"VdTestAbsentParentService");
        g_derived = newAcRxClass(L"VdTestAbsentParentThing", L"VdTestBaseThing");
        testModuleLog(kModule, "registered");
        acrxBuildClassHierarchy();
        return AcRx::kRetOK;
    case AcRx::kUnloadAppMsg:
        if (!testModuleUnload(kModule))
            return AcRx::kRetError;
        deleteAcRxClass(vdhost::rxFindClass(L"VdTestAbsentParentThing") == g_derived ? g_derived : nullptr);
        if (!testModuleDoes(kModule, "careless"))
        {
            deleteAcRxClass(vdhost::rxFindClass(L"VdTestAbsentParentOwn") == g_own ? g_own : nullptr);
            testModuleRemoveService(L"VdTestAbsentParentService");
        }
        g_own = g_derived = nullptr;
        testModuleUnloadDependencies(kModule, kDependency);
        return AcRx::kRetOK;
    default:
        testModuleLog(kModule, "message " + std::to_string(int(message)));
        return AcRx::kRetOK;
    }
}
