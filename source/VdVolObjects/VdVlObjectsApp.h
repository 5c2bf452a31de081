#pragma once
// The volumes module's application object: the module "VdVolObjects" (VdVolObjects10.dbx), an
// object enabler that needs the corridors module loaded first. The module registers no commands.
//
// Registering the module's database objects registers its three classes in their fixed order
// (compute-materials objects, material sections, material sets) and the service
// "VardinoService_Volumes" (present while the module is loaded); unregistering removes both.
//
// Every valid drawing that is loaded (drawing version 0 or 2 to 30) gets the "Material_Set"
// folder of the style tree, the object tree "Vardino" / "Volume" / "CorridorAssembly" and the
// database reactor; unloading a drawing takes the reactor off it. The reactor is made with the
// application object and leaves every drawing it is still in when the object goes.

#include "VdBsApp.h"
#include "VdVlObjectManager.h"
#include "VdVlStyleManager.h"
#include "VdVolObjectsExport.h"

#include <memory>

class VdVlDatabaseReactor;

class VD_VOLOBJECTS_API VdVlObjectsApp : public VdBsApp
{
public:
    VdVlObjectsApp();
    ~VdVlObjectsApp() override;

    AcRx::AppRetCode OnkLoadDwgMsg() override;
    AcRx::AppRetCode OnkUnloadDwgMsg() override;
    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    bool IsModuleARX() const override;
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    VdVlStyleManager* styleManager() { return &m_styleManager; }
    VdVlObjectManager* objectManager() { return &m_objectManager; }
    VdVlDatabaseReactor* databaseReactor() const { return m_reactor.get(); }

private:
    VdVlStyleManager m_styleManager;
    VdVlObjectManager m_objectManager;
    std::unique_ptr<VdVlDatabaseReactor> m_reactor;
};
