/*
 * Adds commands to the host's command stack and later removes them by group name. m_strGroupName
 * must stay the same between RegisterCommands and UnregisterCommands, or the group removed is not
 * the one filled.
 */
#include "VdBsCmd.h"

#include "vdbsHelp.h"
#include "vdbsRegistry.h"

#include "ed/AcEdCommandStack.h"
#include "win/WinCrt.h"
#include "win/WinHost.h"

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

// UnregisterCommands removes m_strGroupName alone, so a caller naming a different group here has
// to remove that one itself.
void VdBsCmd::AddCommand(const wchar_t* groupName, const wchar_t* globalName, const wchar_t* localName,
                         int flags, AcRxFunctionPtr function)
{
    acedRegCmds->addCommand(groupName, globalName, localName, flags, function, nullptr, -1, nullptr, nullptr);
}

void VdBsCmd::ShowHelpTheme(const CString& topic)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, vdbsRegistryProductKey(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    CString value;
    // _wtoi gives 0 for text without a leading number, so "1" shows help while "yes" and "10" do
    // not.
    const bool show = vdbs::readRegistryString(key, L"ShowHelp", value) && _wtoi(value) == 1;
    RegCloseKey(key);
    if (show)
        vdbsHelp(nullptr, topic, HH_DISPLAY_TOPIC, 0);
}
