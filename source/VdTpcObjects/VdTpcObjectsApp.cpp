#include "VdTpcObjectsApp.h"

#include "VdDbRule.h"
#include "VdDbTrait.h"

#include "db/AcDbHostApplicationServices.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"

namespace vdTpcObjectsApp
{
constexpr const ACHAR* kServiceName = ACRX_T("VardinoService_Topoplan");
constexpr const ACHAR* kObjectsServiceName = ACRX_T("VardinoService");

// Enabling calls not yet switched off, for the whole process.
int g_objectEnableLocks = 0;

AcRxService* objectsService()
{
    AcRxDictionary* services = acrxServiceDictionary;
    return services != nullptr ? AcRxService::cast(services->at(kObjectsServiceName)) : nullptr;
}

AcDbDatabase* workingDatabase()
{
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    return services != nullptr ? services->workingDatabase() : nullptr;
}
} // namespace vdTpcObjectsApp

VdTpcObjectsApp::VdTpcObjectsApp(HINSTANCE instance) : m_pDataCache(new VdTcObDataCache)
{
    SetModuleInstance(instance);
}

VdTpcObjectsApp::~VdTpcObjectsApp()
{
    delete m_pDataCache;
}

AcRx::AppRetCode VdTpcObjectsApp::OnkInitAppMsg()
{
    if (AcRxService* service = vdTpcObjectsApp::objectsService())
        service->addDependency();
    return AcRx::kRetOK;
}

// The classes and the service go whether or not the objects module's service is still there;
// the dependency on it is given back when it is.
AcRx::AppRetCode VdTpcObjectsApp::OnkUnloadAppMsg()
{
    if (AcRxService* service = vdTpcObjectsApp::objectsService())
        service->removeDependency();
    UnregisterClasses();
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdTpcObjectsApp::OnkLoadDwgMsg()
{
    m_pDataCache->LoadData(vdTpcObjectsApp::workingDatabase());
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdTpcObjectsApp::OnkUnloadDwgMsg()
{
    m_pDataCache->UnLoadData(vdTpcObjectsApp::workingDatabase());
    return AcRx::kRetOK;
}

const wchar_t* VdTpcObjectsApp::GetModuleName() const
{
    return L"VdTpcObjects";
}

CStringArray* VdTpcObjectsApp::GetModuleDependencies() const
{
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"VdStyles");
    return &dependencies;
}

bool VdTpcObjectsApp::IsModuleARX() const
{
    return false; // the module-name map records "VdTpcObjects10.dbx"
}

// The module's classes in their registration order (those built so far): sign, rule.
void VdTpcObjectsApp::RegisterDatabaseObjects()
{
    VdDbTrait::rxInit();
    VdDbRule::rxInit();
    acrxBuildClassHierarchy();
    acrxRegisterService(vdTpcObjectsApp::kServiceName);
}

void VdTpcObjectsApp::UnregisterClasses()
{
    deleteAcRxClass(VdDbTrait::desc());
    deleteAcRxClass(VdDbRule::desc());
    AcRxDictionary* services = acrxServiceDictionary;
    if (services != nullptr)
        delete services->remove(vdTpcObjectsApp::kServiceName);
}

int VdTpcObjectsApp::getGraphView() const
{
    return m_pDataCache->getLineView();
}

void VdTpcObjectsApp::setGraphView(int view)
{
    m_pDataCache->setLineView(view);
}

void VdTpcObjectsApp::setObjectEnable(int enable)
{
    m_objectEnable = enable;
    if (enable != 0)
    {
        ++vdTpcObjectsApp::g_objectEnableLocks;
        acrxDynamicLinker->lockApplication(GetAppID());
    }
    else if (vdTpcObjectsApp::g_objectEnableLocks > 0 && --vdTpcObjectsApp::g_objectEnableLocks == 0)
    {
        acrxDynamicLinker->unlockApplication(GetAppID());
    }
}

int VdTpcObjectsApp::objectEnableLockCount()
{
    return vdTpcObjectsApp::g_objectEnableLocks;
}
