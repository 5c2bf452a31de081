#pragma once
// The topographic-plan module's application object: the module "VdTpcObjects"
// (VdTpcObjects10.dbx), which needs the styles module loaded first. It registers the
// module's database classes and the service "VardinoService_Topoplan", depends on the objects
// module's service "VardinoService" while it is loaded, and owns the rule and sign cache of
// every loaded drawing: a drawing's record is made when it loads and dropped when it unloads.
// A valid loading drawing first gets the module's style subtree. A loading drawing also has its legacy parametric polylines converted, its topographic
// entities redrawn and its linetype changes watched (until it unloads); the editor reactor
// watches layout switches while the module is loaded.
//
// Object enabling: an outside editing module switches full editing of the module's entities
// on and off; every switch on locks the module in memory and the switch off that brings the
// process-wide count back to 0 unlocks it. The module registers no commands.

#include "VdTcObDataCache.h"
#include "VdTcStyleManager.h"
#include "VdTpcObjectsExport.h"

#include "VdBsApp.h"

class VdTcEventLineTypeManager;
class VdTcObEditorReactor;
class VdTcObEventLineType;
class VdTcObImpLineTypeEventManager;

class VD_TPCOBJECTS_API VdTpcObjectsApp : public VdBsApp
{
public:
    explicit VdTpcObjectsApp(HINSTANCE instance);
    ~VdTpcObjectsApp() override;
    VdTpcObjectsApp(const VdTpcObjectsApp&) = delete;
    VdTpcObjectsApp& operator=(const VdTpcObjectsApp&) = delete;

    AcRx::AppRetCode OnkInitAppMsg() override;
    AcRx::AppRetCode OnkUnloadAppMsg() override;
    AcRx::AppRetCode OnkLoadDwgMsg() override;
    AcRx::AppRetCode OnkUnloadDwgMsg() override;
    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    bool IsModuleARX() const override;
    void RegisterDatabaseObjects() override;
    // Deletes the module's classes and its service.
    virtual void UnregisterClasses();
    // Every parametric 3-D polyline and 2-D slope of the working drawing draws again.
    void redrawTopoplanEntities();

    VdTcObDataCache* dataCache() { return m_pDataCache; }
    // Builds and searches the module's part of the style tree.
    VdTcStyleManager& styleManager() { return m_styleManager; }
    // The public registry of linetype-event listeners and the watcher behind it.
    VdTcEventLineTypeManager* eventLineTypeManager() { return m_pEventManager; }
    VdTcObImpLineTypeEventManager* impLineTypeEventManager() { return m_pImpManager; }

    // The working database's line view (0 without a cache record); the setter takes 1 to 4.
    int getGraphView() const;
    void setGraphView(int view);

    // Non-zero while an editing module has enabled full editing of the module's entities.
    int objectEnable() const { return m_objectEnable; }
    void setObjectEnable(int enable);
    // The process-wide count of enabling calls not yet switched off.
    static int objectEnableLockCount();

private:
    VdTcObDataCache* m_pDataCache = nullptr;
    int m_objectEnable = 0;
    VdTcEventLineTypeManager* m_pEventManager = nullptr;
    VdTcObImpLineTypeEventManager* m_pImpManager = nullptr;
    VdTcObEventLineType* m_pOwnListener = nullptr;
    // From initialisation to unloading.
    VdTcObEditorReactor* m_pEditorReactor = nullptr;
    VdTcStyleManager m_styleManager;
};
