#pragma once
// The profiles module's application object: the module "VdPrfObjects" (VdPrfObjects10.dbx),
// which needs the alignments module loaded first. Registering the module's database objects
// registers its classes in their fixed order, the service "VardinoService_Profile" and
// rebuilds the class hierarchy; unregistering removes them in the reverse order and the
// service. The module registers no commands.

#include "VdBsApp.h"
#include "VdPrfObjectsExport.h"

class VD_PRFOBJECTS_API VdPfObjectsApp : public VdBsApp
{
public:
    VdPfObjectsApp() = default;
    ~VdPfObjectsApp() override = default;

    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    bool IsModuleARX() const override;
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;
};
