#pragma once
// The base module's application object. It enters the mathematics module in the module map
// (that module has no application object of its own), loads it first, keeps the command
// watcher for as long as the module is initialised, and gives every drawing loaded the
// product dictionary "Vardino" with its "Command" record.

#include "VdBsApp.h"

class VdBsCommandWatcherReactor;

class VdBsBaseApp : public VdBsApp
{
public:
    VdBsBaseApp();

    AcRx::AppRetCode OnkInitAppMsg() override;
    AcRx::AppRetCode OnkUnloadAppMsg() override;
    AcRx::AppRetCode OnkLoadDwgMsg() override;
    AcRx::AppRetCode OnkUnloadDwgMsg() override;
    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    ~VdBsBaseApp() override;
    void RegisterCommandObjects() override;

    // Makes the product dictionary and its empty "Command" record in the current document's
    // drawing where they are missing; an entry that exists is left as it is.
    static void EnsureCommandRecord();

private:
    VdBsCommandWatcherReactor* m_pCommandWatcher = nullptr;
};
