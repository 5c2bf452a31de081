#include "VdObObjectsApp.h"

#include "VdDb3dPolyline.h"
#include "VdDbCurve.h"
#include "VdDbEntity.h"
#include "VdGiWorldDraw.h"

#include "rx/acrxRegistry.h"

VdObObjectsApp::VdObObjectsApp() = default;

VdObObjectsApp::~VdObObjectsApp() = default;

AcRx::AppRetCode VdObObjectsApp::OnkInitAppMsg()
{
    registerClasses();
    return AcRx::kRetOK;
}

const wchar_t* VdObObjectsApp::GetModuleName() const
{
    return L"VdObjects";
}

CStringArray* VdObObjectsApp::GetModuleDependencies() const
{
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"VdUtilities");
    return &dependencies;
}

bool VdObObjectsApp::IsModuleARX() const
{
    return false; // the module-name map records "VdObjects10.dbx"
}

void VdObObjectsApp::UnregisterDatabaseObjects()
{
    unregisterClasses();
}

// The module's classes, parents before children.
void VdObObjectsApp::registerClasses()
{
    VdGiWorldDraw::rxInit();
    VdDbEntity::rxInit();
    VdDbCurve::rxInit();
    VdDb3dPolyline::rxInit();
    acrxBuildClassHierarchy();
}

// The draw context first, then children before parents.
void VdObObjectsApp::unregisterClasses()
{
    deleteAcRxClass(VdGiWorldDraw::desc());
    deleteAcRxClass(VdDb3dPolyline::desc());
    deleteAcRxClass(VdDbCurve::desc());
    deleteAcRxClass(VdDbEntity::desc());
}
