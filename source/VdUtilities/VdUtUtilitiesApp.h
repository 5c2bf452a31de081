#pragma once
// The utilities module's application object: the module "VdUtilities" (VdUtilities10.arx),
// which needs the base module loaded first, with one empty command group.

#include "VdBsApp.h"

class VdUtUtilitiesApp : public VdBsApp
{
public:
    VdUtUtilitiesApp();

    AcRx::AppRetCode OnkInitAppMsg() override;
    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    ~VdUtUtilitiesApp() override;
    void RegisterCommandObjects() override;
};
