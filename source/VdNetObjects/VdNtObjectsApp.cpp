#include "VdNtObjectsApp.h"

#include "VdDbNet.h"

#include "mfc/CStringArray.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"

namespace vdNtObjectsApp
{
constexpr const ACHAR* kServiceName = ACRX_T("VardinoNetObjectsService");
} // namespace vdNtObjectsApp

VdNtObjectsApp::VdNtObjectsApp(HINSTANCE instance)
{
    SetModuleInstance(instance);
}

VdNtObjectsApp::~VdNtObjectsApp() = default;

const wchar_t* VdNtObjectsApp::GetModuleName() const
{
    return L"VdNetObjects";
}

CStringArray* VdNtObjectsApp::GetModuleDependencies() const
{
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"VdStyles");
    return &dependencies;
}

bool VdNtObjectsApp::IsModuleARX() const
{
    return false; // the module-name map records "VdNetObjects10.dbx"
}

void VdNtObjectsApp::RegisterDatabaseObjects()
{
    VdDbNet::rxInit();
    acrxRegisterService(vdNtObjectsApp::kServiceName);
    acrxBuildClassHierarchy();
}

void VdNtObjectsApp::UnregisterDatabaseObjects()
{
    deleteAcRxClass(VdDbNet::desc());
    AcRxDictionary* services = acrxServiceDictionary;
    if (services != nullptr)
        delete services->remove(vdNtObjectsApp::kServiceName);
}
