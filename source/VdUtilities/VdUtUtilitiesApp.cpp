/*
 * Tells the base class the module's name and the module it depends on, and registers its command
 * group.
 */
#include "VdUtUtilitiesApp.h"

#include "VdUtUtilitiesCmd.h"

VdUtUtilitiesApp::VdUtUtilitiesApp() = default;

VdUtUtilitiesApp::~VdUtUtilitiesApp() = default;

AcRx::AppRetCode VdUtUtilitiesApp::OnkInitAppMsg()
{
    return AcRx::kRetOK;
}

const wchar_t* VdUtUtilitiesApp::GetModuleName() const
{
    return L"VdUtilities";
}

CStringArray* VdUtUtilitiesApp::GetModuleDependencies() const
{
    static CStringArray dependencies;
    // The array is static and outlives the call, so it is emptied before refilling.
    dependencies.RemoveAll();
    dependencies.Add(L"VdBase");
    return &dependencies;
}

void VdUtUtilitiesApp::RegisterCommandObjects()
{
    AddCommandClass(new VdUtUtilitiesCmd);
}
