#pragma once
// The geology module's application object: the module "VdGeoObjects" (VdGeoObjects10.dbx),
// which needs the profiles module and then the sections module loaded first. The module
// registers no commands.
//
// Registering the module's database objects registers its classes in their fixed order (those
// complete so far), the service "VardinoGeoObjectsService" and the objects module's
// property-filter veto on the geological element; unregistering removes them in reverse. The
// unload handler also unloads the outside geology modules "VdGeoCom.arx" and "VdGeoEngine.arx"
// when they are loaded.
//
// It holds the module's object manager and the callbacks that outside modules install.

#include "VdBsApp.h"
#include "VdGeoObjectsExport.h"
#include "VdGoObjectManager.h"
#include "vdgoFunctions.h"

class VD_GEOOBJECTS_API VdGoObjectsApp : public VdBsApp
{
public:
    VdGoObjectsApp() = default;
    ~VdGoObjectsApp() override;

    AcRx::AppRetCode OnkUnloadAppMsg() override;
    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    bool IsModuleARX() const override;
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    VdGoObjectManager* objectManager() { return &m_objectManager; }

    // The ground-line provider of geology sample lines with a surface name (null when none).
    VdGoSampleLineProfileFunc sampleLineProfileFunc = nullptr;

private:
    VdGoObjectManager m_objectManager;
};
