/*
 * Keeps registered commands in groups and finds them by global or local name through one shared
 * lookup. addCommand validates the names, refuses duplicates within the group, and creates the
 * group at the front of the list when it is new, which gives its commands precedence in searches
 * without a group. The stack owns its commands, so the pointers it hands out last until the
 * command, its group or the stack is removed.
 */
#include "ed/AcEdCommandStack.h"

#include "rx/acrxRegistry.h"
#include "win/WinString.h"

#include <memory>

ACRX_NO_CONS_DEFINE_MEMBERS(AcEdCommandStack, AcRxObject);

struct AcEdCommandStack::Impl
{
    struct Group
    {
        std::wstring name;
        std::vector<std::unique_ptr<AcEdCommand>> commands; // registration order
    };
    // Most recent group first.
    std::vector<Group> groups;

    // The pointer refers into the groups vector, so inserting or erasing a group invalidates it.
    Group* findGroup(const ACHAR* name)
    {
        for (Group& group : groups)
        {
            if (vdhost::equalsNoCase(group.name, name))
                return &group;
        }
        return nullptr;
    }

    // The first match wins. If group A and then group B register TEST, the list is B, A: a search
    // without a group finds B's command, and naming A finds the hidden one.
    AcEdCommand* lookup(const ACHAR* name, bool global, const ACHAR* groupName) const
    {
        if (name == nullptr || *name == 0)
            return nullptr;
        for (const Group& group : groups)
        {
            if (groupName != nullptr && !vdhost::equalsNoCase(group.name, groupName))
                continue;
            for (const auto& command : group.commands)
            {
                if (vdhost::equalsNoCase(global ? command->globalName() : command->localName(), name))
                    return command.get();
            }
        }
        return nullptr;
    }
};

AcEdCommandStack::AcEdCommandStack() : m_impl(new Impl()) {}

AcEdCommandStack::~AcEdCommandStack()
{
    delete m_impl;
}

// The prefix characters are tested only at the start, so "MY_CMD" passes. Blanks are refused
// anywhere, since queued strings are split into tokens at blanks and such a name could not be
// typed as one token.
static bool isCommandName(const ACHAR* name)
{
    if (name == nullptr || *name == 0 || *name == L'_' || *name == L'.')
        return false;
    for (const ACHAR* p = name; *p != 0; ++p)
    {
        if (*p == L' ' || *p == L'\t' || *p == L'\n' || *p == L'\r')
            return false;
    }
    return true;
}

Acad::ErrorStatus AcEdCommandStack::addCommand(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName,
                                               const ACHAR* cmdLocalName, Adesk::Int32 commandFlags,
                                               AcRxFunctionPtr functionAddr, AcEdUIContext* UIContext,
                                               int fcode, HINSTANCE hResourceHandle, AcEdCommand** cmdPtrRet)
{
    if (cmdGroupName == nullptr || *cmdGroupName == 0 || !isCommandName(cmdGlobalName) ||
        !isCommandName(cmdLocalName) || functionAddr == nullptr)
        return Acad::eInvalidInput;
    // Global and local names are compared separately and only within this group. With LINE/LIGNE
    // present as global/local, adding LIGNE/LINE succeeds, while LINE with any local name is
    // eDuplicateKey.
    Impl::Group* group = m_impl->findGroup(cmdGroupName);
    if (group != nullptr && (m_impl->lookup(cmdGlobalName, true, cmdGroupName) != nullptr ||
                             m_impl->lookup(cmdLocalName, false, cmdGroupName) != nullptr))
        return Acad::eDuplicateKey;
    if (group == nullptr)
    {
        // The insertion moves the other groups, so the pointer is taken again afterwards. The
        // commands themselves stay at their addresses because each is held by a unique_ptr.
        m_impl->groups.insert(m_impl->groups.begin(), Impl::Group{cmdGroupName, {}});
        group = &m_impl->groups.front();
    }
    group->commands.push_back(std::make_unique<AcEdCommand>(cmdGroupName, cmdGlobalName, cmdLocalName,
                                                            commandFlags, functionAddr, UIContext, fcode,
                                                            hResourceHandle));
    if (cmdPtrRet != nullptr)
        *cmdPtrRet = group->commands.back().get();
    return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeCmd(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName)
{
    if (cmdGroupName == nullptr || cmdGlobalName == nullptr)
        return Acad::eKeyNotFound;
    Impl::Group* group = m_impl->findGroup(cmdGroupName);
    if (group == nullptr)
        return Acad::eKeyNotFound;
    for (auto it = group->commands.begin(); it != group->commands.end(); ++it)
    {
        if (vdhost::equalsNoCase((*it)->globalName(), cmdGlobalName))
        {
            // Destroys the command, so pointers to it from addCommand or a lookup dangle. A group
            // emptied this way stays in the list and keeps its search rank.
            group->commands.erase(it);
            return Acad::eOk;
        }
    }
    return Acad::eKeyNotFound;
}

Acad::ErrorStatus AcEdCommandStack::removeGroup(const ACHAR* groupName)
{
    if (groupName == nullptr)
        return Acad::eKeyNotFound;
    for (auto it = m_impl->groups.begin(); it != m_impl->groups.end(); ++it)
    {
        if (vdhost::equalsNoCase(it->name, groupName))
        {
            // Destroys the group's commands too. Registering the group again puts it at the front,
            // ahead of groups that preceded it before.
            m_impl->groups.erase(it);
            return Acad::eOk;
        }
    }
    return Acad::eKeyNotFound;
}

AcEdCommand* AcEdCommandStack::lookupGlobalCmd(const ACHAR* cmdName, const ACHAR* groupName) const
{
    return m_impl->lookup(cmdName, true, groupName);
}

AcEdCommand* AcEdCommandStack::lookupLocalCmd(const ACHAR* cmdName, const ACHAR* groupName) const
{
    return m_impl->lookup(cmdName, false, groupName);
}

AcEdCommand* AcEdCommandStack::lookupCmd(const ACHAR* cmdName, bool globalFlag, const ACHAR* groupName) const
{
    return m_impl->lookup(cmdName, globalFlag, groupName);
}

std::vector<std::wstring> AcEdCommandStack::groupNames() const
{
    std::vector<std::wstring> names;
    for (const Impl::Group& group : m_impl->groups)
        names.push_back(group.name);
    return names;
}

// A null or unknown group gives an empty list, the same answer as a group whose commands were all
// removed.
std::vector<std::wstring> AcEdCommandStack::commandNames(const ACHAR* groupName) const
{
    std::vector<std::wstring> names;
    Impl::Group* group = groupName != nullptr ? m_impl->findGroup(groupName) : nullptr;
    if (group != nullptr)
    {
        for (const auto& command : group->commands)
            names.push_back(command->globalName());
    }
    return names;
}

AcEdCommandStack* acedRegCmdsPtr()
{
    // The cast checks the runtime class, so an object of an unrelated class under this key gives
    // null.
    return AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
}
