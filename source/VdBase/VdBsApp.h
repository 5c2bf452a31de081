#pragma once
// The application object every module of the system starts through. A module's DLL entry
// makes one instance of its own subclass, stores the module instance and enters the module's
// file name in g_mapModules; the module's acrxEntryPoint hands every application message to
// acrxEntryPoint below, which loads the modules this one depends on, calls the handler of the
// message and registers (and at unload removes) the module's command groups and classes.
//
// The virtual operations keep their order: the modules override them by slot.

#include "VdBaseExport.h"

#include "mfc/CMapStringToString.h"
#include "mfc/CPtrArray.h"
#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "rx/AcRx.h"
#include "win/WinTypes.h"

class CAdUiTabExtensionManager;
class VdBsCmd;

class VD_BASE_API VdBsApp
{
public:
    VdBsApp();
    VdBsApp(const VdBsApp&) = delete;
    VdBsApp& operator=(const VdBsApp&) = delete;

    // Message handlers; the defaults do nothing and answer kRetOK.
    virtual AcRx::AppRetCode OnkInitAppMsg() { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnkUnloadAppMsg() { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnkNullMsg() { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnkLoadDwgMsg() { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnkUnloadDwgMsg() { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnkInvkSubrMsg() { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnkCfgMsg() { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnkEndMsg() { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnkQuitMsg() { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnkSaveMsg() { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnkDependencyMsg() { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnkNoDependencyMsg() { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnkOleUnloadAppMsg() { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnkPreQuitMsg() { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnkInitDialogMsg(CAdUiTabExtensionManager* /*tabManager*/)
    {
        return AcRx::kRetOK;
    }
    virtual AcRx::AppRetCode OnkEndDialogMsg() { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnkSuspendMsg() { return AcRx::kRetOK; }

    // The module's logical name ("VdBase").
    virtual const wchar_t* GetModuleName() const = 0;
    // The logical names of the modules to load before this one, in load order: a
    // module-static array, emptied and filled again on every call.
    virtual CStringArray* GetModuleDependencies() const = 0;
    // File name parts: ".arx" (true) or ".dbx", and the release suffix "10".
    virtual bool IsModuleARX() const { return true; }
    virtual bool AppendVersionToModuleName() const { return true; }

    virtual ~VdBsApp();

    virtual void RegisterDatabaseObjects() {}
    virtual void UnregisterDatabaseObjects() {}
    virtual void RegisterCommandObjects() {}

    // The message dispatcher; see VdBsApp.cpp.
    AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* packet);

    // Takes ownership of the group, makes this application its owner and lets it register its
    // commands. A null group is ignored.
    void AddCommandClass(VdBsCmd* command);
    // Removes every group's commands from the command stack, in order, and deletes the groups.
    void UnregisterCommandObjects();

    void StartOperation() { m_bOperationRunning = 1; }
    void FinishOperation() { m_bOperationRunning = 0; }
    int IsOperationRunning() const { return m_bOperationRunning; }

    // The packet of kInitAppMsg.
    void* GetAppID() const { return m_pAppID; }
    // The module's instance handle, stored by the DLL entry right after construction.
    HINSTANCE GetModuleInstance() const { return m_hModuleInstance; }
    void SetModuleInstance(HINSTANCE instance) { m_hModuleInstance = instance; }

    // Drive and folder of the module's file, ending with a separator; empty when the module
    // instance does not name a loaded file.
    CString GetPathFolder() const;
    // The module file's name without folder and extension ("VdBase10"); empty as above.
    CString GetDBXModuleName() const;

    // Loads the modules of the dependency list (kInitAppMsg) and releases them (kUnloadAppMsg).
    void AddModuleDependency();
    void RemoveModuleDependency();
    // Enters the module under its logical name in g_mapModules: the name, "10" when
    // AppendVersionToModuleName, then ".arx" or ".dbx".
    void RegisterModuleName();

    // Logical module name -> module file name, for every module of the process; keys compare
    // exactly. Entries stay for the life of the process.
    static CMapStringToString g_mapModules;

private:
    bool moduleFile(CString& path) const;

    int m_bOperationRunning = 0;
    CPtrArray m_arrCommands; // VdBsCmd*, owned
    void* m_pAppID = nullptr;
    HINSTANCE m_hModuleInstance = nullptr;
    // The module files this application took a load count on, to give back at unload.
    CStringArray m_arrLoadedDependencies;
};
