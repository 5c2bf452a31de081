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
// Every valid drawing that is loaded gets the geology branch of the style tree with its
// settings (built once; later loads complete missing settings and upgrade their defaults). A
// drawing the styles module refuses (version 1, none, or above 30) is left alone.
//
// It holds the module's object and style managers and the callbacks that outside modules
// install.

#include "VdBsApp.h"
#include "VdGeoObjectsExport.h"
#include "VdGoObjectManager.h"
#include "VdGoStyleManager.h"
#include "vdgoFunctions.h"

class VD_GEOOBJECTS_API VdGoObjectsApp : public VdBsApp
{
public:
    VdGoObjectsApp() = default;
    ~VdGoObjectsApp() override;

    AcRx::AppRetCode OnkUnloadAppMsg() override;
    AcRx::AppRetCode OnkLoadDwgMsg() override;
    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    bool IsModuleARX() const override;
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    VdGoObjectManager* objectManager() { return &m_objectManager; }
    VdGoStyleManager* styleManager() { return &m_styleManager; }

    // The ground-line provider of geology sample lines with a surface name (null when none).
    VdGoSampleLineProfileFunc sampleLineProfileFunc = nullptr;

private:
    VdGoObjectManager m_objectManager;
    VdGoStyleManager m_styleManager;
};
