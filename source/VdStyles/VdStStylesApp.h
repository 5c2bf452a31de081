#pragma once
// The styles module's application object: the module "VdStyles" (VdStyles10.dbx), which needs
// the objects module loaded first.
//
// Making it sets the process-wide equal-point tolerance to 1e-8: the value kinds and station
// equations compare with it. Registering the module's database objects runs the classes'
// registrations in the module's order and registers the service "VardinoService_Styles";
// unregistering deletes the classes in the reverse order and removes the service.

#include "VdBsApp.h"
#include "VdStylesExport.h"

class VD_STYLES_API VdStStylesApp : public VdBsApp
{
public:
    VdStStylesApp();
    ~VdStStylesApp() override;

    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    bool IsModuleARX() const override;
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

private:
    static void registerClasses();
    static void unregisterClasses();
};
