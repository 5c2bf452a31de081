#pragma once
// The alignments module's application object: the module "VdAlgObjects" (VdAlgObjects10.dbx),
// which needs the styles module loaded first. Registering the module's database objects
// registers the service "VardinoService_Alignment" and rebuilds the class hierarchy;
// unregistering removes the service. The module registers no commands.
//
// On every drawing load of a drawing that the styles module accepts, the current project's
// object trees are made (when a project is open) and the alignment and corridor branches of
// the style tree are built or completed, and the module's database reactor is added to the
// drawing; it leaves the drawing at drawing unload, and every drawing it is still in when the
// module unloads. The object holds the module's
// object and style managers, the superelevation table folder and every callback that higher modules install (vdagCallbacks.h); the reactor
// switch starts on.

#include "VdAgDatabaseReactor.h"
#include "VdAgObjectManager.h"
#include "VdAgStyleManager.h"
#include "VdAgTableSuperElevationManager.h"
#include "VdAlgObjectsExport.h"
#include "VdBsApp.h"
#include "vdagCallbacks.h"

class VD_ALGOBJECTS_API VdAgObjectsApp : public VdBsApp
{
public:
    VdAgObjectsApp() = default;
    ~VdAgObjectsApp() override;

    AcRx::AppRetCode OnkInitAppMsg() override;
    AcRx::AppRetCode OnkUnloadAppMsg() override;
    AcRx::AppRetCode OnkLoadDwgMsg() override;
    AcRx::AppRetCode OnkUnloadDwgMsg() override;
    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    bool IsModuleARX() const override;
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    // Made at initialisation, deleted at unload; null outside.
    VdAgDatabaseReactor* databaseReactor() { return m_pReactor; }
    VdAgObjectManager* objectManager() { return &m_objectManager; }
    VdAgStyleManager* styleManager() { return &m_styleManager; }
    VdAgTableSuperElevationManager* tableSuperElevationManager() { return &m_tableSuperElevationManager; }

    int reactorActive() const { return m_reactorActive; }
    void setReactorActive(int active) { m_reactorActive = active; }

    const AcArray<VdAgAlignmentModifiedFunc>& modifiedFuncs() const { return m_modifiedFuncs; }
    void appendModifiedFunc(VdAgAlignmentModifiedFunc func) { m_modifiedFuncs.append(func); }
    const AcArray<VdAgAlignmentErasedFunc>& erasedFuncs() const { return m_erasedFuncs; }
    void appendErasedFunc(VdAgAlignmentErasedFunc func) { m_erasedFuncs.append(func); }

    // The optional callbacks: null when none is installed.
    VdAgRiseEventFunc riseEventFunc = nullptr;
    VdAgProfileDataAtStationFunc profileDataAtStationFunc = nullptr;
    VdAgProfileSegmentAtStationFunc profileSegmentAtStationFunc = nullptr;
    VdAgProfileStationsFunc profileDataVGPFunc = nullptr;
    VdAgProfileStationsFunc profileDataExtremumFunc = nullptr;
    VdAgProfileDataPVIFunc profileDataPVIFunc = nullptr;
    VdAgProfileErrorDataFunc profileErrorDataFunc = nullptr;
    VdAgBorderErrorDataFunc borderErrorDataFunc = nullptr;
    VdAgSubEraseFunc subEraseFunc = nullptr;

private:
    VdAgDatabaseReactor* m_pReactor = nullptr;
    VdAgObjectManager m_objectManager;
    VdAgStyleManager m_styleManager;
    VdAgTableSuperElevationManager m_tableSuperElevationManager;
    AcArray<VdAgAlignmentModifiedFunc> m_modifiedFuncs;
    AcArray<VdAgAlignmentErasedFunc> m_erasedFuncs;
    int m_reactorActive = 1;
};
