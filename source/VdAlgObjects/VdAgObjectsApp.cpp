#include "VdAgObjectsApp.h"

#include "VdDbAlignment.h"
#include "VdDbAlignmentErrorStyle.h"
#include "VdDbAlignmentLabelSet.h"
#include "VdDbAlignmentStyle.h"
#include "VdDbCorridor.h"
#include "VdObObjectsApp.h"
#include "VdDbCorridorStylePolyline.h"
#include "VdDbCorridorStyleSet.h"
#include "VdDbCorridorStyleSurface.h"
#include "VdDbSettingsAlignment.h"
#include "vdstProductFunctions.h"
#include "vdutProject.h"

#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"

#include "rx/AcRxDictionary.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"

namespace vdAgObjectsApp
{
constexpr const ACHAR* kServiceName = ACRX_T("VardinoService_Alignment");
} // namespace vdAgObjectsApp

VdAgObjectsApp::~VdAgObjectsApp()
{
    if (m_pReactor != nullptr)
    {
        m_pReactor->detachAll();
        delete m_pReactor;
    }
    profileDataAtStationFunc = nullptr;
    profileSegmentAtStationFunc = nullptr;
    profileDataVGPFunc = nullptr;
    profileDataExtremumFunc = nullptr;
    profileDataPVIFunc = nullptr;
    profileErrorDataFunc = nullptr;
    borderErrorDataFunc = nullptr;
    subEraseFunc = nullptr;
}

// A drawing that the styles module does not accept is left alone; any other gets the current
// project's object trees (when a project is open), the module's style branches and its
// alignment settings.
AcRx::AppRetCode VdAgObjectsApp::OnkLoadDwgMsg()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (doc == nullptr || vdstIsDrawingValid(doc) == 0)
        return AcRx::kRetOK;
    int projectOpen = 0;
    GUID project{};
    vdutGetProjectData(projectOpen, project);
    if (projectOpen != 0)
        m_objectManager.createDatabase(doc->database());
    m_styleManager.createDatabase(doc->database());
    if (m_pReactor != nullptr)
        m_pReactor->attach(doc->database());
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdAgObjectsApp::OnkInitAppMsg()
{
    if (m_pReactor == nullptr)
        m_pReactor = new VdAgDatabaseReactor;
    return AcRx::kRetOK;
}

// The reactor leaves every drawing it is still in before it goes, so no drawing calls it
// afterwards.
AcRx::AppRetCode VdAgObjectsApp::OnkUnloadAppMsg()
{
    if (m_pReactor != nullptr)
    {
        m_pReactor->detachAll();
        delete m_pReactor;
        m_pReactor = nullptr;
    }
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdAgObjectsApp::OnkUnloadDwgMsg()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (m_pReactor != nullptr && doc != nullptr)
        m_pReactor->detach(doc->database());
    return AcRx::kRetOK;
}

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
// style, label set, settings, 2-D corridor and its three styles. The 2-D corridor vetoes the
// customisation of its properties in both kinds of property filter.
void VdAgObjectsApp::RegisterDatabaseObjects()
{
    VdDbAlignment::rxInit();
    VdDbAlignmentStyle::rxInit();
    VdDbAlignmentErrorStyle::rxInit();
    VdDbAlignmentLabelSet::rxInit();
    VdDbSettingsAlignment::rxInit();
    VdDbCorridor::rxInit();
    VdDbCorridorStyleSet::rxInit();
    VdDbCorridorStylePolyline::rxInit();
    VdDbCorridorStyleSurface::rxInit();
    acrxRegisterService(vdAgObjectsApp::kServiceName);
    acrxBuildClassHierarchy();
    VdObObjectsApp::attachPropertyFilterVeto(VdDbCorridor::desc());
}

void VdAgObjectsApp::UnregisterDatabaseObjects()
{
    VdObObjectsApp::detachPropertyFilterVeto(VdDbCorridor::desc());
    deleteAcRxClass(VdDbCorridorStyleSurface::desc());
    deleteAcRxClass(VdDbCorridorStylePolyline::desc());
    deleteAcRxClass(VdDbCorridorStyleSet::desc());
    deleteAcRxClass(VdDbCorridor::desc());
    deleteAcRxClass(VdDbSettingsAlignment::desc());
    deleteAcRxClass(VdDbAlignmentLabelSet::desc());
    deleteAcRxClass(VdDbAlignmentErrorStyle::desc());
    deleteAcRxClass(VdDbAlignmentStyle::desc());
    deleteAcRxClass(VdDbAlignment::desc());
    AcRxDictionary* services = acrxServiceDictionary;
    if (services != nullptr)
        delete services->remove(vdAgObjectsApp::kServiceName);
}
