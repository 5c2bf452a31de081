#pragma once
// The alignments module's application object: the module "VdAlgObjects" (VdAlgObjects10.dbx),
// which needs the styles module loaded first. Registering the module's database objects
// registers the service "VardinoService_Alignment" and rebuilds the class hierarchy;
// unregistering removes the service. The module registers no commands.

#include "VdAlgObjectsExport.h"
#include "VdBsApp.h"

class VD_ALGOBJECTS_API VdAgObjectsApp : public VdBsApp
{
public:
    VdAgObjectsApp() = default;
    ~VdAgObjectsApp() override = default;

    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    bool IsModuleARX() const override;
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;
};
