#include "VdStStylesApp.h"

#include "VdDbBaseView.h"
#include "VdDbLabelStyle.h"
#include "VdDbLabelSet.h"
#include "VdDbObjectStyle.h"
#include "VdDbStationDataSet.h"
#include "VdDbStorageMap.h"
#include "VdDbStyleCopyHelper.h"
#include "VdDbStyleCurve.h"
#include "VdDbStyleEntity.h"
#include "VdDbStyleObject.h"
#include "VdDbTableStyle.h"
#include "VdDbTreeNode.h"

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
    VdDbStyleCopyHelper::rxInit();
    VdDbStyleObject::rxInit();
    VdDbStyleEntity::rxInit();
    VdDbStyleCurve::rxInit();
    VdDbBaseView::rxInit();
    VdDbStorageMap::rxInit();
    VdDbTreeNode::rxInit();
    VdDbObjectStyle::rxInit();
    VdDbLabelSet::rxInit();
    VdDbLabelStyle::rxInit();
    VdDbTableStyle::rxInit();
    VdDbStationDataSet::rxInit();
}

// The module's classes in the reverse of the registration order.
void VdStStylesApp::unregisterClasses()
{
    deleteAcRxClass(VdDbStationDataSet::desc());
    deleteAcRxClass(VdDbTableStyle::desc());
    deleteAcRxClass(VdDbLabelStyle::desc());
    deleteAcRxClass(VdDbLabelSet::desc());
    deleteAcRxClass(VdDbObjectStyle::desc());
    deleteAcRxClass(VdDbTreeNode::desc());
    deleteAcRxClass(VdDbStorageMap::desc());
    deleteAcRxClass(VdDbBaseView::desc());
    deleteAcRxClass(VdDbStyleCurve::desc());
    deleteAcRxClass(VdDbStyleEntity::desc());
    deleteAcRxClass(VdDbStyleObject::desc());
    deleteAcRxClass(VdDbStyleCopyHelper::desc());
}
