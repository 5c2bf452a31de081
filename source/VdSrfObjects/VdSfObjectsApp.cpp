#include "VdSfObjectsApp.h"

#include "VdDbBoundary.h"
#include "VdDbBreakline.h"
#include "VdDbContourPreview.h"
#include "VdDbGrade.h"
#include "VdDbGradeMarker.h"
#include "VdDbGradeNew.h"
#include "VdDbRedPoint.h"
#include "VdObObjectsApp.h"
#include "VdSfGrdReactor.h"

#include "db/AcDbPropertyFilterCustomizationPE.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"

namespace vdSfObjectsApp
{
constexpr const ACHAR* kServiceName = ACRX_T("VardinoSrfObjectsService");
} // namespace vdSfObjectsApp

VdSfObjectsApp::VdSfObjectsApp() : m_pReactor(new VdSfGrdReactor)
{
}

VdSfObjectsApp::~VdSfObjectsApp()
{
    delete m_pReactor;
}

const wchar_t* VdSfObjectsApp::GetModuleName() const
{
    return L"VdSrfObjects";
}

CStringArray* VdSfObjectsApp::GetModuleDependencies() const
{
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"VdStyles");
    return &dependencies;
}

bool VdSfObjectsApp::IsModuleARX() const
{
    return false; // the module-name map records "VdSrfObjects10.dbx"
}

// The module's seven classes in their registration order, its service, the class hierarchy,
// then the vetoes that keep the contour preview and the older grading object out of the
// property filters.
void VdSfObjectsApp::RegisterDatabaseObjects()
{
    VdDbBreakline::rxInit();
    VdDbBoundary::rxInit();
    VdDbRedPoint::rxInit();
    VdDbGradeMarker::rxInit();
    VdDbContourPreview::rxInit();
    VdDbGrade::rxInit();
    VdDbGradeNew::rxInit();
    acrxRegisterService(vdSfObjectsApp::kServiceName);
    acrxBuildClassHierarchy();
    VdObObjectsApp::attachPropertyFilterVeto(VdDbContourPreview::desc());
    VdObObjectsApp::attachPropertyFilterVeto(VdDbGrade::desc());
}

void VdSfObjectsApp::UnregisterDatabaseObjects()
{
    VdObObjectsApp::detachPropertyFilterVeto(VdDbGrade::desc());
    VdObObjectsApp::detachPropertyFilterVeto(VdDbContourPreview::desc());
    deleteAcRxClass(VdDbBreakline::desc());
    deleteAcRxClass(VdDbBoundary::desc());
    deleteAcRxClass(VdDbRedPoint::desc());
    deleteAcRxClass(VdDbGradeMarker::desc());
    deleteAcRxClass(VdDbContourPreview::desc());
    deleteAcRxClass(VdDbGrade::desc());
    deleteAcRxClass(VdDbGradeNew::desc());
    AcRxDictionary* services = acrxServiceDictionary;
    if (services != nullptr)
        delete services->remove(vdSfObjectsApp::kServiceName);
}

// The drawing's grading objects linked to the curves they follow.
AcRx::AppRetCode VdSfObjectsApp::OnkLoadDwgMsg()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (doc != nullptr && m_pReactor != nullptr)
        m_pReactor->linkDatabase(doc->database());
    return AcRx::kRetOK;
}

// Every pair of the drawing's curves dropped, so no id of a closed drawing stays.
AcRx::AppRetCode VdSfObjectsApp::OnkUnloadDwgMsg()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (doc != nullptr && m_pReactor != nullptr)
        m_pReactor->unlinkDatabase(doc->database());
    return AcRx::kRetOK;
}
