/*
 * Registers the module's database classes and its service with the runtime, and takes them back at
 * unload. When a drawing is loaded, the style manager builds the network branch in it, provided
 * the styles module accepts the drawing. The two query methods pass a question to an installed
 * callback and hand the answer on only when the callback reports success.
 */
#include "VdNtObjectsApp.h"

#include "VdDbExtensionLine.h"
#include "VdDbNet.h"
#include "VdDbNetTrench.h"
#include "VdDbNetTrenchTableStyle.h"

#include "vdstProductFunctions.h"

#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"

#include "ge/AcGePoint2d.h"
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
    // The static list outlives the call, so its address can be returned; emptying it first keeps
    // repeated calls from adding the name twice.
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
    VdDbExtensionLine::rxInit();
    VdDbNetTrench::rxInit();
    VdDbNetTrenchTableStyle::rxInit();
    acrxRegisterService(vdNtObjectsApp::kServiceName);
    // Classes set up by rxInit join the runtime class tree only here, so this follows the last of
    // them.
    acrxBuildClassHierarchy();
}

void VdNtObjectsApp::UnregisterDatabaseObjects()
{
    deleteAcRxClass(VdDbNet::desc());
    deleteAcRxClass(VdDbExtensionLine::desc());
    deleteAcRxClass(VdDbNetTrench::desc());
    deleteAcRxClass(VdDbNetTrenchTableStyle::desc());
    AcRxDictionary* services = acrxServiceDictionary;
    if (services != nullptr)
        delete services->remove(vdNtObjectsApp::kServiceName);
}

AcRx::AppRetCode VdNtObjectsApp::OnkLoadDwgMsg()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (doc != nullptr && vdstIsDrawingValid(doc) != 0)
        m_styleManager.createDatabase(doc->database());
    return AcRx::kRetOK;
}

int VdNtObjectsApp::elevationAtPoint(AcGePoint2d point, double& elevation) const
{
    if (m_elevationAtPoint == nullptr)
        return 0;
    // The callback works on a copy that starts at the caller's value, so anything it writes before
    // answering 0 is dropped.
    double value = elevation;
    if (m_elevationAtPoint(&point, &value, 1) == 0)
        return 0;
    elevation = value;
    return 1;
}

int VdNtObjectsApp::gripFixType(const CString& netName, int& fixType) const
{
    if (m_gripFixTypeGet == nullptr)
        return 0;
    // Here the callback starts from 0, not from the caller's current type.
    int value = 0;
    if (m_gripFixTypeGet(&netName, &value) == 0)
        return 0;
    fixType = value;
    return 1;
}
