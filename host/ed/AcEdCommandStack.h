#pragma once
// The command stack: the commands modules register, by group, each with a global name (the
// language-independent one, typed with a leading '_') and a local name. It lives in the
// system registry under "ACAD_REGISTERED_COMMANDS" (acedRegCmds).
//
// Names and groups compare case-insensitively (Cyrillic included). Groups are searched in the
// order of their first registration, the most recent first, so a later group's command hides
// an earlier group's command of the same name.

#include "ed/AcEdCommand.h"
#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"

#include <string>
#include <vector>

#define ACRX_COMMAND_DOCK ACRX_T("ACAD_REGISTERED_COMMANDS")

class AcEdCommandStack : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcEdCommandStack);
    AcEdCommandStack();
    ~AcEdCommandStack() override;
    AcEdCommandStack(const AcEdCommandStack&) = delete;
    AcEdCommandStack& operator=(const AcEdCommandStack&) = delete;

    // eInvalidInput for a null or empty group, global or local name, a name holding a blank
    // or starting with '_' or '.', or a null function; eDuplicateKey when the group already
    // holds a command of that global or local name. cmdPtrRet (when given) receives the new
    // command.
    Acad::ErrorStatus addCommand(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName,
                                 const ACHAR* cmdLocalName, Adesk::Int32 commandFlags,
                                 AcRxFunctionPtr functionAddr, AcEdUIContext* UIContext = nullptr,
                                 int fcode = -1, HINSTANCE hResourceHandle = nullptr,
                                 AcEdCommand** cmdPtrRet = nullptr);
    // eKeyNotFound when the group or the command is absent.
    Acad::ErrorStatus removeCmd(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName);
    // Removes the group and its commands; eKeyNotFound when there is no such group.
    Acad::ErrorStatus removeGroup(const ACHAR* groupName);

    // The command of that global / local name in any group (see the order above), or in the
    // group named when a group is given; null when none.
    AcEdCommand* lookupGlobalCmd(const ACHAR* cmdName, const ACHAR* groupName = nullptr) const;
    AcEdCommand* lookupLocalCmd(const ACHAR* cmdName, const ACHAR* groupName = nullptr) const;
    // globalFlag true: lookupGlobalCmd, else lookupLocalCmd.
    AcEdCommand* lookupCmd(const ACHAR* cmdName, bool globalFlag, const ACHAR* groupName = nullptr) const;

    // --- Host side ---
    // The groups, most recent first, and the global names of a group's commands in
    // registration order.
    std::vector<std::wstring> groupNames() const;
    std::vector<std::wstring> commandNames(const ACHAR* groupName) const;

private:
    struct Impl;
    Impl* m_impl = nullptr;
};

// The command stack in the system registry (never null once the editor library is loaded).
AcEdCommandStack* acedRegCmdsPtr();
#define acedRegCmds acedRegCmdsPtr()
