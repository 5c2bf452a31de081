/*
 * Ties the module's shared services to the host's messages. Initialisation sets up the settings
 * manager and the scale getter first, then the run-time classes, and last the extensions that hang
 * on those classes. The teardown is split: the unload message drops the getter and the manager,
 * while UnregisterDatabaseObjects takes away extensions, classes and service. The save message
 * reaches the drawing's settings through the same manager, so the manager pointer decides whether
 * there is anything to save.
 */
#include "VdObObjectsApp.h"

#include "VdBsDataManager.h"
#include "VdDb3dPolyline.h"
#include "VdDbArc.h"
#include "VdDbBreak.h"
#include "VdDbCurve.h"
#include "VdDbEntities.h"
#include "VdDbEntity.h"
#include "VdDbLeader.h"
#include "VdDbLine.h"
#include "VdDbPoint.h"
#include "VdDbPolyline.h"
#include "VdDbPropertyFilterVetoCustomizationPE.h"
#include "VdDbSpiral.h"
#include "VdDbSwitch.h"
#include "VdGiWorldDraw.h"
#include "VdObSettingsDrawing.h"
#include "vdobFunctions.h"
#include "vdutProject.h"

#include "db/AcDbHostApplicationServices.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"

namespace vdObObjectsApp
{
constexpr const ACHAR* kServiceName = ACRX_T("VardinoService");
} // namespace vdObObjectsApp

VdObObjectsApp::VdObObjectsApp() = default;

VdObObjectsApp::~VdObObjectsApp()
{
    // The unload message sets this pointer to null, so after a normal unload the delete here does
    // nothing.
    delete m_pSettingsManager;
}

AcRx::AppRetCode VdObObjectsApp::OnkInitAppMsg()
{
    // A repeated initialisation message keeps the manager already there, together with the records
    // it holds.
    if (m_pSettingsManager == nullptr)
        m_pSettingsManager = new VdBsDataManager<VdObSettingsDrawing>;
    vdutSetGetOutputScaleFunc(&vdobGetOutputScale);
    registerClasses();
    acrxRegisterService(vdObObjectsApp::kServiceName);
    // Has to follow the rxInit calls, because it links the classes registered so far into the
    // run-time class tree.
    acrxBuildClassHierarchy();
    // The user must not customise the property filters of these classes.
    attachPropertyFilterVeto(VdDbEntities::desc());
    attachPropertyFilterVeto(VdDbPolyline::desc());
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdObObjectsApp::OnkUnloadAppMsg()
{
    // The utilities module may stay loaded: it must not call into this module any more.
    vdutSetGetOutputScaleFunc(nullptr);
    delete m_pSettingsManager;
    // Nulling the pointer keeps the destructor from deleting the manager twice and makes a later
    // save message do nothing.
    m_pSettingsManager = nullptr;
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdObObjectsApp::OnkLoadDwgMsg()
{
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdObObjectsApp::OnkUnloadDwgMsg()
{
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdObObjectsApp::OnkSaveMsg()
{
    if (m_pSettingsManager != nullptr)
    {
        // findData gives null when the drawing has no settings record, and the drawing is then
        // left as it is.
        if (VdObSettingsDrawing* settings =
                m_pSettingsManager->findData(acdbHostApplicationServices()->workingDatabase()))
            settings->saveSettings();
    }
    return AcRx::kRetOK;
}

const wchar_t* VdObObjectsApp::GetModuleName() const
{
    return L"VdObjects";
}

CStringArray* VdObObjectsApp::GetModuleDependencies() const
{
    static CStringArray dependencies;
    // The list is static and shared by all calls, so it is emptied first; otherwise a second call
    // would return the same name twice. The caller gets a pointer to it and must not delete it.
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
    // The vetoes come off while the class descriptors still exist; unregisterClasses deletes those
    // descriptors, and desc() could not be used for this afterwards.
    detachPropertyFilterVeto(VdDbPolyline::desc());
    detachPropertyFilterVeto(VdDbEntities::desc());
    unregisterClasses();
    AcRxDictionary* services = acrxServiceDictionary;
    if (services != nullptr)
        delete services->remove(vdObObjectsApp::kServiceName);
}

void VdObObjectsApp::attachPropertyFilterVeto(AcRxClass* classObj)
{
    if (classObj == nullptr)
        return;
    // addX returns the extension that was registered before under the same protocol class, or null
    // if there was none.
    AcRxObject* replaced =
        classObj->addX(AcDbPropertyFilterCustomizationPE::desc(), new VdDbPropertyFilterVetoCustomizationPE(classObj));
    // The cast gives null for an extension of another type, so an object that a different module
    // attached is not deleted here; deleting null does nothing.
    delete dynamic_cast<VdDbPropertyFilterVetoCustomizationPE*>(replaced);
}

void VdObObjectsApp::detachPropertyFilterVeto(AcRxClass* classObj)
{
    if (classObj == nullptr)
        return;
    AcRxObject* removed = classObj->delX(AcDbPropertyFilterCustomizationPE::desc());
    delete dynamic_cast<VdDbPropertyFilterVetoCustomizationPE*>(removed);
}

// The module's classes, parents before children, in the module's registration order.
void VdObObjectsApp::registerClasses()
{
    VdGiWorldDraw::rxInit();
    VdDbEntity::rxInit();
    VdDbCurve::rxInit();
    VdDbPoint::rxInit();
    VdDb3dPolyline::rxInit();
    VdDbLeader::rxInit();
    VdDbLine::rxInit();
    VdDbArc::rxInit();
    VdDbSpiral::rxInit();
    VdDbBreak::rxInit();
    VdDbSwitch::rxInit();
    VdDbEntities::rxInit();
    VdDbPolyline::rxInit();
}

// The module's classes in the module's unload order: the draw context first, then children
// before parents.
void VdObObjectsApp::unregisterClasses()
{
    deleteAcRxClass(VdGiWorldDraw::desc());
    deleteAcRxClass(VdDbPolyline::desc());
    deleteAcRxClass(VdDbEntities::desc());
    deleteAcRxClass(VdDbSwitch::desc());
    deleteAcRxClass(VdDbBreak::desc());
    deleteAcRxClass(VdDbSpiral::desc());
    deleteAcRxClass(VdDbArc::desc());
    deleteAcRxClass(VdDbLine::desc());
    deleteAcRxClass(VdDbLeader::desc());
    deleteAcRxClass(VdDbPoint::desc());
    deleteAcRxClass(VdDb3dPolyline::desc());
    deleteAcRxClass(VdDbCurve::desc());
    deleteAcRxClass(VdDbEntity::desc());
}
