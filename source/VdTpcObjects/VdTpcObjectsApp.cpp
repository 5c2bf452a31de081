/*
 * Ties the module's life to the host's messages: helper objects are made with the application
 * object, connected at initialisation and disconnected at unloading. For each drawing that loads,
 * styles and cached data come first, then conversion, redraw and linetype watching; unloading the
 * drawing drops the data and the watching. The line-view calls pass straight to the data cache.
 * The enabling switch also keeps a process-wide count that decides when the module may leave
 * memory.
 */
#include "VdTpcObjectsApp.h"

#include "VdDb3dPolylineParam.h"
#include "VdDbPolylineParam.h"
#include "VdDbRule.h"
#include "VdDbSettingsTopoplan.h"
#include "VdDbSlope2d.h"
#include "VdDbSlope2dStyle.h"
#include "VdTcEventLineTypeManager.h"
#include "VdTcObConvertObjects.h"
#include "VdTcObEditorReactor.h"
#include "VdTcObEventLineType.h"
#include "VdTcObImpLineTypeEventManager.h"
#include "VdDbTrait.h"
#include "vdstProductFunctions.h"

#include "db/AcDbEntity.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/EdSelection.h"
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

// Looked up afresh at each call, because the other module's service can be gone by the time this
// one unloads. Null means there is no dependency to add or give back.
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

// The four helpers live as long as the object, so their accessors work before the initialisation
// message; the editor reactor is made only when that message arrives.
VdTpcObjectsApp::VdTpcObjectsApp(HINSTANCE instance)
    : m_pDataCache(new VdTcObDataCache), m_pEventManager(new VdTcEventLineTypeManager),
      m_pImpManager(new VdTcObImpLineTypeEventManager), m_pOwnListener(new VdTcObEventLineType)
{
    SetModuleInstance(instance);
}

VdTpcObjectsApp::~VdTpcObjectsApp()
{
    // Null after a normal unload, where the delete does nothing; otherwise the reactor is freed
    // here.
    delete m_pEditorReactor;
    delete m_pOwnListener;
    delete m_pImpManager;
    delete m_pEventManager;
    delete m_pDataCache;
}

AcRx::AppRetCode VdTpcObjectsApp::OnkInitAppMsg()
{
    m_pEditorReactor = new VdTcObEditorReactor;
    if (AcRxService* service = vdTpcObjectsApp::objectsService())
        service->addDependency();
    // The watcher gets its reactors before its listener; unloading takes them away in the opposite
    // order.
    m_pImpManager->addReactors();
    m_pImpManager->addListener(m_pOwnListener);
    return AcRx::kRetOK;
}

// The classes and the service go whether or not the objects module's service is still there;
// the dependency on it is given back when it is.
AcRx::AppRetCode VdTpcObjectsApp::OnkUnloadAppMsg()
{
    delete m_pEditorReactor;
    m_pEditorReactor = nullptr;
    // The listener is only taken off the watcher here. The object itself stays until the
    // destructor.
    m_pImpManager->removeListener(m_pOwnListener);
    m_pImpManager->removeReactors();
    if (AcRxService* service = vdTpcObjectsApp::objectsService())
        service->removeDependency();
    UnregisterClasses();
    return AcRx::kRetOK;
}

// The order matters: the cache is filled before conversion and redraw, and conversion comes before
// the redraw so that the redraw's search sees the drawing as conversion left it. Only the style
// step depends on the drawing check; the others run either way.
AcRx::AppRetCode VdTpcObjectsApp::OnkLoadDwgMsg()
{
    AcApDocument* document = acDocManager != nullptr ? acDocManager->curDocument() : nullptr;
    if (document != nullptr && vdstIsDrawingValid(document) != 0)
        m_styleManager.createDatabase(document->database());
    m_pDataCache->LoadData(vdTpcObjectsApp::workingDatabase());
    VdTcObConvertObjects().run();
    redrawTopoplanEntities();
    m_pImpManager->attachDatabase();
    return AcRx::kRetOK;
}

// Every topographic entity of the drawing draws again (an entity that cannot be opened for
// write is passed over).
void VdTpcObjectsApp::redrawTopoplanEntities()
{
    // The -4 entries bracket the two class names as alternatives, so an entity of either class
    // matches; the closing 0 ends the list. The list is allocated here and must be released
    // whatever the search returns.
    resbuf* filter = acutBuildList(-4, L"<OR", RTDXF0, L"VDDB3DPOLYLINEPARAM", RTDXF0, L"VDDBSLOPE2D", -4, L"OR>", 0);
    ads_name selection;
    // "_X" searches the whole drawing database without asking the user. With no match the call
    // does not return RTNORM and there is no selection to free.
    if (acedSSGet(L"_X", nullptr, nullptr, filter, selection) == RTNORM)
    {
        Adesk::Int32 length = 0;
        acedSSLength(selection, &length);
        for (Adesk::Int32 i = 0; i < length; ++i)
        {
            ads_name name;
            AcDbObjectId id;
            AcDbEntity* entity = nullptr;
            if (acedSSName(selection, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk ||
                acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk)
                continue;
            // Marks the graphics as changed, so the entity is drawn anew once it is closed.
            // Without the close it would stay open for write and block later opens.
            entity->recordGraphicsModified(true);
            entity->close();
        }
        // The host allows only a limited number of open selection sets, so each must be given
        // back.
        acedSSFree(selection);
    }
    acutRelRb(filter);
}

AcRx::AppRetCode VdTpcObjectsApp::OnkUnloadDwgMsg()
{
    m_pDataCache->UnLoadData(vdTpcObjectsApp::workingDatabase());
    m_pImpManager->detachDatabase();
    return AcRx::kRetOK;
}

const wchar_t* VdTpcObjectsApp::GetModuleName() const
{
    return L"VdTpcObjects";
}

CStringArray* VdTpcObjectsApp::GetModuleDependencies() const
{
    static CStringArray dependencies;
    // The array is static and shared by all calls; emptying it first keeps the name from piling
    // up. The caller gets a pointer to it and must not delete it.
    dependencies.RemoveAll();
    dependencies.Add(L"VdStyles");
    return &dependencies;
}

bool VdTpcObjectsApp::IsModuleARX() const
{
    return false; // the module-name map records "VdTpcObjects10.dbx"
}

// The module's classes in their registration order: sign, rule, legacy parametric polyline,
// parametric 3-D polyline, 2-D slope, 2-D slope style, settings.
void VdTpcObjectsApp::RegisterDatabaseObjects()
{
    VdDbTrait::rxInit();
    VdDbRule::rxInit();
    VdDbPolylineParam::rxInit();
    VdDb3dPolylineParam::rxInit();
    VdDbSlope2d::rxInit();
    VdDbSlope2dStyle::rxInit();
    VdDbSettingsTopoplan::rxInit();
    // Must follow the rxInit calls: it links the newly registered classes into the runtime class
    // tree.
    acrxBuildClassHierarchy();
    acrxRegisterService(vdTpcObjectsApp::kServiceName);
}

void VdTpcObjectsApp::UnregisterClasses()
{
    deleteAcRxClass(VdDbTrait::desc());
    deleteAcRxClass(VdDbRule::desc());
    deleteAcRxClass(VdDbPolylineParam::desc());
    deleteAcRxClass(VdDb3dPolylineParam::desc());
    deleteAcRxClass(VdDbSlope2d::desc());
    deleteAcRxClass(VdDbSlope2dStyle::desc());
    deleteAcRxClass(VdDbSettingsTopoplan::desc());
    // Removing the entry hands the service object back without destroying it, so it is deleted
    // here; deleting null does nothing when the name was not registered.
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

// The member keeps the last value passed, while the count adds up the calls. On, on, off, off
// takes the count through 1, 2, 1, 0 and unlocks only at the last call. A switch off at count 0
// leaves the count and the lock alone.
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
