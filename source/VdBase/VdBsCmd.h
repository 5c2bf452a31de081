#pragma once
// One command group of a module. A module's subclass names the group and registers its
// commands in RegisterCommands through AddCommand; VdBsApp::AddCommandClass owns the group and
// UnregisterCommands takes the whole group off the host's command stack again.

#include "VdBaseExport.h"

#include "ed/AcEdCommand.h"
#include "mfc/CString.h"

class VdBsApp;

class VD_BASE_API VdBsCmd
{
public:
    // Group "VDBASE", flags ACRX_CMD_USEPICKSET, no owner.
    VdBsCmd();
    explicit VdBsCmd(const CString& groupName);
    VdBsCmd(const VdBsCmd&) = delete;
    VdBsCmd& operator=(const VdBsCmd&) = delete;

    // Frees the name only: the command stack is cleaned by UnregisterCommands.
    virtual ~VdBsCmd();
    virtual void RegisterCommands() {}

    // removeGroup of the group on the command stack; a group without a name is left alone.
    void UnregisterCommands();

    VdBsApp* GetOwnerApp() const { return m_pOwnerApp; }
    const CString& GetGroupName() const { return m_strGroupName; }
    int GetDefaultFlags() const { return m_nDefaultFlags; }

    // Opens help on `topic` (vdbsHelp, display command) when the value "ShowHelp" of the
    // product's registry key reads as the number 1; otherwise does nothing. The
    // headless host has no main frame window: the help gets no owner and nothing takes the
    // focus back.
    static void ShowHelpTheme(const CString& topic);

protected:
    // Adds a command to this group with the default flags. The command stack's status is not
    // looked at: a refused command is simply absent.
    void AddCommand(const wchar_t* globalName, const wchar_t* localName, AcRxFunctionPtr function);
    // The same in the group given, with the flags given.
    void AddCommand(const wchar_t* groupName, const wchar_t* globalName, const wchar_t* localName, int flags,
                    AcRxFunctionPtr function);

    CString m_strGroupName;
    int m_nDefaultFlags = ACRX_CMD_USEPICKSET;

private:
    friend class VdBsApp;
    VdBsApp* m_pOwnerApp = nullptr;
};
