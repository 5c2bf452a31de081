#include "VdStStylesApp.h"

#include "ge/AcGeContext.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"

namespace vdStStylesApp
{
constexpr const ACHAR* kServiceName = ACRX_T("VardinoService_Styles");
} // namespace vdStStylesApp

VdStStylesApp::VdStStylesApp()
{
    AcGeContext::gTol.setEqualPoint(1e-8);
}

VdStStylesApp::~VdStStylesApp() = default;

const wchar_t* VdStStylesApp::GetModuleName() const
{
    return L"VdStyles";
}

CStringArray* VdStStylesApp::GetModuleDependencies() const
{
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"VdObjects");
    return &dependencies;
}

bool VdStStylesApp::IsModuleARX() const
{
    return false; // the module-name map records "VdStyles10.dbx"
}

void VdStStylesApp::RegisterDatabaseObjects()
{
    registerClasses();
    acrxRegisterService(vdStStylesApp::kServiceName);
    acrxBuildClassHierarchy();
}

void VdStStylesApp::UnregisterDatabaseObjects()
{
    unregisterClasses();
    AcRxDictionary* services = acrxServiceDictionary;
    if (services != nullptr)
        delete services->remove(vdStStylesApp::kServiceName);
}

// The module's classes, parents before children, in the module's registration order.
void VdStStylesApp::registerClasses()
{
}

// The module's classes in the reverse of the registration order.
void VdStStylesApp::unregisterClasses()
{
}
