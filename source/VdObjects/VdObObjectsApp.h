#pragma once
// The objects module's application object: the module "VdObjects" (VdObjects10.dbx), which
// needs the utilities module loaded first. It registers the module's run-time classes when the
// module initialises and removes them again at unload; it registers no commands.

#include "VdBsApp.h"
#include "VdObjectsExport.h"

class VD_OBJECTS_API VdObObjectsApp : public VdBsApp
{
public:
    VdObObjectsApp();
    ~VdObObjectsApp() override;

    AcRx::AppRetCode OnkInitAppMsg() override;
    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    bool IsModuleARX() const override;
    void UnregisterDatabaseObjects() override;

private:
    static void registerClasses();
    static void unregisterClasses();
};
