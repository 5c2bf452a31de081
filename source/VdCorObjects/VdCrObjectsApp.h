#pragma once
// The corridors module's application object: the module "VdCorObjects" (VdCorObjects10.dbx),
// an object enabler that needs the sections, grading and networks modules loaded first. The
// module registers no commands.

#include "VdBsApp.h"
#include "VdCorObjectsExport.h"

class VD_COROBJECTS_API VdCrObjectsApp : public VdBsApp
{
public:
    VdCrObjectsApp() = default;
    ~VdCrObjectsApp() override;

    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    bool IsModuleARX() const override;
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;
};
