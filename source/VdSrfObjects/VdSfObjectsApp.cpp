#include "VdSfObjectsApp.h"

#include "VdDbBoundary.h"
#include "VdDbBreakline.h"
#include "VdDbContourPreview.h"
#include "VdDbGradeMarker.h"
#include "VdDbRedPoint.h"
#include "VdObObjectsApp.h"

#include "db/AcDbPropertyFilterCustomizationPE.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"

namespace vdSfObjectsApp
{
constexpr const ACHAR* kServiceName = ACRX_T("VardinoSrfObjectsService");
} // namespace vdSfObjectsApp

VdSfObjectsApp::~VdSfObjectsApp() = default;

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

// The module's classes in its registration order (breakline, boundary, design point, grade
// marker, contour preview, grading objects: those built so far), its service, the class
// hierarchy, then the veto that keeps the contour preview out of the property filters.
void VdSfObjectsApp::RegisterDatabaseObjects()
{
    VdDbBreakline::rxInit();
    VdDbBoundary::rxInit();
    VdDbRedPoint::rxInit();
    VdDbGradeMarker::rxInit();
    VdDbContourPreview::rxInit();
    acrxRegisterService(vdSfObjectsApp::kServiceName);
    acrxBuildClassHierarchy();
    VdObObjectsApp::attachPropertyFilterVeto(VdDbContourPreview::desc());
}

void VdSfObjectsApp::UnregisterDatabaseObjects()
{
    VdObObjectsApp::detachPropertyFilterVeto(VdDbContourPreview::desc());
    deleteAcRxClass(VdDbBreakline::desc());
    deleteAcRxClass(VdDbBoundary::desc());
    deleteAcRxClass(VdDbRedPoint::desc());
    deleteAcRxClass(VdDbGradeMarker::desc());
    deleteAcRxClass(VdDbContourPreview::desc());
    AcRxDictionary* services = acrxServiceDictionary;
    if (services != nullptr)
        delete services->remove(vdSfObjectsApp::kServiceName);
}
