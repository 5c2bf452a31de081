#include "VdAgObjectsApp.h"

#include "VdDbAlignment.h"
#include "VdDbSettingsAlignment.h"

#include "rx/AcRxDictionary.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"

namespace vdAgObjectsApp
{
constexpr const ACHAR* kServiceName = ACRX_T("VardinoService_Alignment");
} // namespace vdAgObjectsApp

const wchar_t* VdAgObjectsApp::GetModuleName() const
{
    return L"VdAlgObjects";
}

CStringArray* VdAgObjectsApp::GetModuleDependencies() const
{
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"VdStyles");
    return &dependencies;
}

bool VdAgObjectsApp::IsModuleARX() const
{
    return false; // the module-name map records "VdAlgObjects10.dbx"
}

// The module's classes in its registration order: alignment, alignment style, design-check
// style, label set, settings, 2-D corridor and its three styles (those built so far).
void VdAgObjectsApp::RegisterDatabaseObjects()
{
    VdDbAlignment::rxInit();
    VdDbSettingsAlignment::rxInit();
    acrxRegisterService(vdAgObjectsApp::kServiceName);
    acrxBuildClassHierarchy();
}

void VdAgObjectsApp::UnregisterDatabaseObjects()
{
    deleteAcRxClass(VdDbSettingsAlignment::desc());
    deleteAcRxClass(VdDbAlignment::desc());
    AcRxDictionary* services = acrxServiceDictionary;
    if (services != nullptr)
        delete services->remove(vdAgObjectsApp::kServiceName);
}
