#pragma once
// The geology module's application object: the module "VdGeoObjects" (VdGeoObjects10.dbx),
// which needs the profiles module and then the sections module loaded first. The module
// registers no commands.
//
// Registering the module's database objects registers its 28 classes in their fixed order
// (geology objects, geological sections, then the geological section views with their style,
// band set and band styles, the settings and the extended data), the service "VardinoGeoObjectsService" and the objects module's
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
//
// The database reactor is made at initialisation; every valid drawing that is loaded also gets
// the object root "Geology_Root" and the reactor, and then has its legacy geology sample lines
// converted. Unloading a drawing takes the reactor off it; unloading the module has the reactor
// leave every drawing it is still in before it is deleted.

#include "VdBsApp.h"
#include "VdGeoObjectsExport.h"
#include "VdGoObjectManager.h"
#include "VdGoStyleManager.h"
#include "vdgoFunctions.h"

class VdGoDatabaseReactor;

class VD_GEOOBJECTS_API VdGoObjectsApp : public VdBsApp
{
public:
    VdGoObjectsApp() = default;
    ~VdGoObjectsApp() override;

    AcRx::AppRetCode OnkInitAppMsg() override;
    AcRx::AppRetCode OnkUnloadAppMsg() override;
    AcRx::AppRetCode OnkLoadDwgMsg() override;
    AcRx::AppRetCode OnkUnloadDwgMsg() override;
    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    bool IsModuleARX() const override;
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    VdGoObjectManager* objectManager() { return &m_objectManager; }
    VdGoStyleManager* styleManager() { return &m_styleManager; }

    // The ground-line provider of geology sample lines with a surface name (null when none).
    VdGoSampleLineProfileFunc sampleLineProfileFunc = nullptr;
    // The borehole-form and profile-list-form refreshers (null when none).
    VdGoBoreholeFormFunc boreholeFormFunc = nullptr;
    VdGoProfileListFormFunc profileListFormFunc = nullptr;
    // The database reactor (null before initialisation and after unload).
    VdGoDatabaseReactor* databaseReactor() const { return m_reactor; }

private:
    VdGoObjectManager m_objectManager;
    VdGoStyleManager m_styleManager;
    VdGoDatabaseReactor* m_reactor = nullptr;
};
