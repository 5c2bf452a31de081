// A module that links against the base test module (which is therefore attached first) and,
// as the module framework does, loads it as a dependency from its own initialisation. Its
// class derives from the base module's class.

#include "../TestModuleSupport.h"
#include "../VdTestBase/VdTestBaseThing.h"

namespace
{
const char* const kModule = "VdTestAddon";
const wchar_t* const kDependency = L"VdTestBase.arx";
} // namespace

// Not exported: the module's own class, known to others by name only.
class VdTestAddonThing : public VdTestBaseThing
{
public:
    ACRX_DECLARE_MEMBERS(VdTestAddonThing);

    int answer() const override { return VdTestBaseThing::answer() + 1; }
};

ACRX_DXF_DEFINE_MEMBERS(VdTestAddonThing, VdTestBaseThing, 29, 6, 1, VDTESTADDONTHING, VdTestAddon)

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
        VdTestAddonThing::rxInit();
        acrxBuildClassHierarchy();
        acrxRegisterService(L"VdTestAddonService");
        return AcRx::kRetOK;
    case AcRx::kUnloadAppMsg:
        if (!testModuleUnload(kModule))
            return AcRx::kRetError;
        deleteAcRxClass(VdTestAddonThing::desc());
        testModuleRemoveService(L"VdTestAddonService");
        testModuleUnloadDependencies(kModule, kDependency);
        return AcRx::kRetOK;
    default:
        testModuleLog(kModule, "message " + std::to_string(int(message)));
        return AcRx::kRetOK;
    }
}
