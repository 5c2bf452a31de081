#include "VdVlObjectsApp.h"

#include "VdDbVolumeComputeMaterials.h"
#include "VdDbVolumeMaterialSection.h"
#include "VdDbVolumeMaterialSet.h"
#include "VdVlDatabaseReactor.h"

#include "vdstProductFunctions.h"

#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"

namespace vdVlObjectsApp
{
constexpr const ACHAR* kServiceName = ACRX_T("VardinoService_Volumes");
} // namespace vdVlObjectsApp

VdVlObjectsApp::VdVlObjectsApp() : m_reactor(std::make_unique<VdVlDatabaseReactor>()) {}

// The reactor leaves every drawing it is still in as it goes.
VdVlObjectsApp::~VdVlObjectsApp() = default;

AcRx::AppRetCode VdVlObjectsApp::OnkLoadDwgMsg()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (doc == nullptr || vdstIsDrawingValid(doc) == 0)
        return AcRx::kRetOK;
    AcDbDatabase* db = doc->database();
    m_styleManager.createDatabase(db);
    m_objectManager.createDatabase(db);
    m_reactor->attach(db);
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdVlObjectsApp::OnkUnloadDwgMsg()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (doc != nullptr)
        m_reactor->detach(doc->database());
    return AcRx::kRetOK;
}

const wchar_t* VdVlObjectsApp::GetModuleName() const
{
    return L"VdVolObjects";
}

// A function-local list, emptied and filled again on every call.
CStringArray* VdVlObjectsApp::GetModuleDependencies() const
{
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"VdCorObjects");
    return &dependencies;
}

bool VdVlObjectsApp::IsModuleARX() const
{
    return false; // the module-name map records "VdVolObjects10.dbx"
}

// The module's three classes in their fixed registration order; then the service and the class
// hierarchy.
void VdVlObjectsApp::RegisterDatabaseObjects()
{
    VdDbVolumeComputeMaterials::rxInit();
    VdDbVolumeMaterialSection::rxInit();
    VdDbVolumeMaterialSet::rxInit();
    acrxRegisterService(vdVlObjectsApp::kServiceName);
    acrxBuildClassHierarchy();
}

// The same order; then the service.
void VdVlObjectsApp::UnregisterDatabaseObjects()
{
    deleteAcRxClass(VdDbVolumeComputeMaterials::desc());
    deleteAcRxClass(VdDbVolumeMaterialSection::desc());
    deleteAcRxClass(VdDbVolumeMaterialSet::desc());
    if (AcRxDictionary* services = acrxServiceDictionary)
        delete services->remove(vdVlObjectsApp::kServiceName);
}
