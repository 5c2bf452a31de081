#include "VdBsCmd.h"

#include "ed/AcEdCommandStack.h"

VdBsCmd::VdBsCmd() : m_strGroupName(L"VDBASE") {}

VdBsCmd::VdBsCmd(const CString& groupName) : m_strGroupName(groupName) {}

VdBsCmd::~VdBsCmd() = default;

void VdBsCmd::UnregisterCommands()
{
    if (m_strGroupName.IsEmpty())
        return;
    acedRegCmds->removeGroup(m_strGroupName);
}

void VdBsCmd::AddCommand(const wchar_t* globalName, const wchar_t* localName, AcRxFunctionPtr function)
{
    acedRegCmds->addCommand(m_strGroupName, globalName, localName, m_nDefaultFlags, function, nullptr, -1,
                            nullptr, nullptr);
}

void VdBsCmd::AddCommand(const wchar_t* groupName, const wchar_t* globalName, const wchar_t* localName,
                         int flags, AcRxFunctionPtr function)
{
    acedRegCmds->addCommand(groupName, globalName, localName, flags, function, nullptr, -1, nullptr, nullptr);
}
