#include "VdPfObjectsApp.h"

#include "VdDbProfile.h"
#include "VdDbProfileLabelSet.h"
#include "VdDbProfileStationDataSet.h"
#include "VdDbProfileStyle.h"
#include "VdDbProfileView.h"
#include "VdDbProfileViewBandSet.h"
#include "VdDbProfileEntity.h"
#include "VdDbProfileEntityCurve.h"
#include "VdDbProfileEntityCurveAsymmetric.h"
#include "VdDbProfileEntityCurveCircular.h"
#include "VdDbProfileEntityCurveParabolic.h"
#include "VdDbProfileEntityTangent.h"

#include "rx/AcRxDictionary.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"

namespace vdPfObjectsApp
{
constexpr const ACHAR* kServiceName = ACRX_T("VardinoService_Profile");
} // namespace vdPfObjectsApp

const wchar_t* VdPfObjectsApp::GetModuleName() const
{
    return L"VdPrfObjects";
}

// A function-local list, emptied and filled again on every call.
CStringArray* VdPfObjectsApp::GetModuleDependencies() const
{
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"VdAlgObjects");
    return &dependencies;
}

bool VdPfObjectsApp::IsModuleARX() const
{
    return false; // the module-name map records "VdPrfObjects10.dbx"
}

// The module's classes in their fixed order; each joins as it is built.
void VdPfObjectsApp::RegisterDatabaseObjects()
{
    VdDbProfileStationDataSet::rxInit();
    VdDbProfileStyle::rxInit();
    VdDbProfileLabelSet::rxInit();
    VdDbProfile::rxInit();
    VdDbProfileViewBandSet::rxInit();
    VdDbProfileView::rxInit();
    VdDbProfileEntity::rxInit();
    VdDbProfileEntityTangent::rxInit();
    VdDbProfileEntityCurveParabolic::rxInit();
    VdDbProfileEntityCurveCircular::rxInit();
    VdDbProfileEntityCurveAsymmetric::rxInit();
    VdDbProfileEntityCurve::rxInit();
    acrxRegisterService(vdPfObjectsApp::kServiceName);
    acrxBuildClassHierarchy();
}

void VdPfObjectsApp::UnregisterDatabaseObjects()
{
    deleteAcRxClass(VdDbProfile::desc());
    deleteAcRxClass(VdDbProfileLabelSet::desc());
    deleteAcRxClass(VdDbProfileStyle::desc());
    deleteAcRxClass(VdDbProfileStationDataSet::desc());
    deleteAcRxClass(VdDbProfileView::desc());
    deleteAcRxClass(VdDbProfileViewBandSet::desc());
    deleteAcRxClass(VdDbProfileEntityTangent::desc());
    deleteAcRxClass(VdDbProfileEntityCurveParabolic::desc());
    deleteAcRxClass(VdDbProfileEntityCurveCircular::desc());
    deleteAcRxClass(VdDbProfileEntityCurveAsymmetric::desc());
    deleteAcRxClass(VdDbProfileEntity::desc());
    deleteAcRxClass(VdDbProfileEntityCurve::desc());
    AcRxDictionary* services = acrxServiceDictionary;
    if (services != nullptr)
        delete services->remove(vdPfObjectsApp::kServiceName);
}
