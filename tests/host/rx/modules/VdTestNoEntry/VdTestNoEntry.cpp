// A shared library that is no module: it has a DllMain but no acrxEntryPoint of its own. It
// links against the base test module, which does export one, so a lookup that also searches
// the library's dependencies would wrongly find an entry.

#include "../TestModuleSupport.h"
#include "../VdTestBase/VdTestBaseThing.h"

extern "C" VD_DLL_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    return testModuleDllMain("VdTestNoEntry", instance, reason);
}

extern "C" VD_DLL_EXPORT AcRxClass* vdtnBaseClass()
{
    return VdTestBaseThing::desc();
}
