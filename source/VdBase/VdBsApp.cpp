#include "VdBsApp.h"

#include "VdBsCmd.h"

#include "db/AcDbDatabase.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/WinFiles.h"

CMapStringToString VdBsApp::g_mapModules;

VdBsApp::VdBsApp() = default;

VdBsApp::~VdBsApp()
{
    m_bOperationRunning = 0;
    UnregisterCommandObjects();
}

AcRx::AppRetCode VdBsApp::acrxEntryPoint(AcRx::AppMsgCode message, void* packet)
{
    switch (message)
    {
    case AcRx::kNullMsg:
        return OnkNullMsg();
    case AcRx::kInitAppMsg:
    {
        m_pAppID = packet;
        AddModuleDependency();
        const AcRx::AppRetCode answer = OnkInitAppMsg();
        if (answer != AcRx::kRetOK)
            return answer;
        if (AcRxDynamicLinker* linker = acrxDynamicLinker)
        {
            linker->unlockApplication(packet);
            linker->registerAppMDIAware(packet);
        }
        RegisterCommandObjects();
        RegisterDatabaseObjects();
        return AcRx::kRetOK;
    }
    case AcRx::kUnloadAppMsg:
    {
        const AcRx::AppRetCode answer = OnkUnloadAppMsg();
        if (answer != AcRx::kRetOK)
            return answer;
        UnregisterCommandObjects();
        UnregisterDatabaseObjects();
        RemoveModuleDependency();
        return AcRx::kRetOK;
    }
    case AcRx::kLoadDwgMsg:
    {
        // Nothing a module does to a drawing while it is being loaded is to be undone: undo
        // recording is off around the handler and comes back as it was, whatever the handler
        // did with it. Without a current document there is nothing to switch.
        AcApDocument* doc = acDocManager->curDocument();
        if (doc == nullptr)
            return OnkLoadDwgMsg();
        const bool recording = doc->database()->undoRecording();
        doc->database()->disableUndoRecording(true);
        const AcRx::AppRetCode answer = OnkLoadDwgMsg();
        if (acDocManager->holds(doc)) // the handler may have closed it
            doc->database()->disableUndoRecording(!recording);
        return answer;
    }
    case AcRx::kUnloadDwgMsg:
        return OnkUnloadDwgMsg();
    case AcRx::kInvkSubrMsg:
        return OnkInvkSubrMsg();
    case AcRx::kCfgMsg:
        return OnkCfgMsg();
    case AcRx::kEndMsg:
        return OnkEndMsg();
    case AcRx::kQuitMsg:
        return OnkQuitMsg();
    case AcRx::kSaveMsg:
        return OnkSaveMsg();
    case AcRx::kDependencyMsg:
        return OnkDependencyMsg();
    case AcRx::kNoDependencyMsg:
        return OnkNoDependencyMsg();
    case AcRx::kOleUnloadAppMsg:
        return OnkOleUnloadAppMsg();
    case AcRx::kPreQuitMsg:
        return OnkPreQuitMsg();
    case AcRx::kInitDialogMsg:
        return OnkInitDialogMsg(static_cast<CAdUiTabExtensionManager*>(packet));
    case AcRx::kEndDialogMsg:
        return OnkEndDialogMsg();
    case AcRx::kSuspendMsg:
        return OnkSuspendMsg();
    }
    return AcRx::kRetOK;
}

void VdBsApp::AddCommandClass(VdBsCmd* command)
{
    if (command == nullptr)
        return;
    m_arrCommands.Add(command);
    command->m_pOwnerApp = this;
    command->RegisterCommands();
}

void VdBsApp::UnregisterCommandObjects()
{
    for (INT_PTR i = 0; i < m_arrCommands.GetSize(); ++i)
    {
        auto* command = static_cast<VdBsCmd*>(m_arrCommands[i]);
        command->UnregisterCommands();
        delete command;
    }
    m_arrCommands.RemoveAll();
}

// Each dependency is loaded in list order; the first that cannot be loaded ends the loop
// (silently: the module's own initialisation runs all the same). A name no module entered in
// g_mapModules counts as one that cannot be loaded. Exactly one load count is taken on each
// module loaded here, whether it was loaded before or not, and noted, so that the unload
// gives back what was taken and nothing more.
void VdBsApp::AddModuleDependency()
{
    CStringArray* names = GetModuleDependencies();
    if (names == nullptr)
        return;
    for (INT_PTR i = 0; i < names->GetSize(); ++i)
    {
        CString file;
        if (!g_mapModules.Lookup(names->GetAt(i), file) || file.IsEmpty())
            break;
        if (!acrxAppIsLoaded(file))
        {
            if (!acrxLoadModule(file, false, true))
                break;
        }
        else if (!acrxLoadModule(file, false, false))
        {
            continue; // loaded, but no count could be taken (it is being unloaded)
        }
        m_arrLoadedDependencies.Add(file);
    }
}

// Walks the whole dependency list in order (not reversed) and gives back the load count taken
// on each listed module; names whose load was never attempted or failed hold no count.
void VdBsApp::RemoveModuleDependency()
{
    CStringArray* names = GetModuleDependencies();
    if (names == nullptr)
        return;
    for (INT_PTR i = 0; i < names->GetSize(); ++i)
    {
        CString file;
        if (!g_mapModules.Lookup(names->GetAt(i), file))
            continue;
        for (INT_PTR held = 0; held < m_arrLoadedDependencies.GetSize(); ++held)
        {
            if (m_arrLoadedDependencies[held] == file)
            {
                m_arrLoadedDependencies.RemoveAt(held);
                acrxUnloadModule(file, false);
                break;
            }
        }
    }
    m_arrLoadedDependencies.RemoveAll();
}

void VdBsApp::RegisterModuleName()
{
    CString file = GetModuleName();
    if (AppendVersionToModuleName())
        file += L"10";
    file += IsModuleARX() ? L".arx" : L".dbx";
    g_mapModules.SetAt(GetModuleName(), file);
}

bool VdBsApp::moduleFile(CString& path) const
{
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameW(m_hModuleInstance, buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) // none, or cut short
        return false;
    path = buffer;
    return true;
}

CString VdBsApp::GetPathFolder() const
{
    CString path;
    if (!moduleFile(path))
        return CString();
    wchar_t drive[_MAX_DRIVE] = {};
    wchar_t folder[_MAX_DIR] = {};
    _wsplitpath(path, drive, folder, nullptr, nullptr);
    return CString(drive) + folder;
}

CString VdBsApp::GetDBXModuleName() const
{
    CString path;
    if (!moduleFile(path))
        return CString();
    wchar_t name[_MAX_FNAME] = {};
    _wsplitpath(path, nullptr, nullptr, name, nullptr);
    return CString(name);
}
