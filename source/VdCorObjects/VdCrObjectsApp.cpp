#include "VdCrObjectsApp.h"

#include "rx/acrxRegistry.h"

VdCrObjectsApp::~VdCrObjectsApp() = default;

const wchar_t* VdCrObjectsApp::GetModuleName() const
{
    return L"VdCorObjects";
}

// A function-local list, emptied and filled again on every call.
CStringArray* VdCrObjectsApp::GetModuleDependencies() const
{
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"VdSecObjects");
    dependencies.Add(L"VdSrfObjects");
    dependencies.Add(L"VdNetObjects");
    return &dependencies;
}

bool VdCrObjectsApp::IsModuleARX() const
{
    return false; // the module-name map records "VdCorObjects10.dbx"
}

void VdCrObjectsApp::RegisterDatabaseObjects()
{
    acrxBuildClassHierarchy();
}

void VdCrObjectsApp::UnregisterDatabaseObjects() {}
