#pragma once
// The networks module's application object: the module "VdNetObjects" (VdNetObjects10.dbx),
// which needs the styles module loaded first. While the module is initialised its database
// classes and the service "VardinoNetObjectsService" are registered; unloading removes both.
// The module registers no commands.

#include "VdNetObjectsExport.h"

#include "VdBsApp.h"

class VD_NETOBJECTS_API VdNtObjectsApp : public VdBsApp
{
public:
    explicit VdNtObjectsApp(HINSTANCE instance);
    ~VdNtObjectsApp() override;
    VdNtObjectsApp(const VdNtObjectsApp&) = delete;
    VdNtObjectsApp& operator=(const VdNtObjectsApp&) = delete;

    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    bool IsModuleARX() const override;
    // The classes in their registration order, then the service, then the class hierarchy.
    void RegisterDatabaseObjects() override;
    // Each class's descriptor is deleted in the same order, then the service is removed from
    // the service dictionary and deleted (nothing when it is not registered).
    void UnregisterDatabaseObjects() override;
};
