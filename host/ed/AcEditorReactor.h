#pragma once
// A reactor on the editor (acedEditor->addReactor); not owned. Every event defaults to doing
// nothing. Events in the order of their slots: the command events, then the system variable
// events (changed before will-change, as the host declares them).
//
// Commands: commandWillStart before a command runs (global name), then exactly one of
// commandEnded (it finished), commandCancelled (its input was cancelled) or commandFailed (it
// could not run or stopped with an error). unknownCommand for a name no command has.
// System variables: sysVarWillChange before a change through acedSetVar or the host's view
// state, sysVarChanged after it (success false when the value was refused).

#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"

class AcEditorReactor : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcEditorReactor);

    virtual void unknownCommand(const ACHAR* /*cmdStr*/) {}
    virtual void commandWillStart(const ACHAR* /*cmdStr*/) {}
    virtual void commandEnded(const ACHAR* /*cmdStr*/) {}
    virtual void commandCancelled(const ACHAR* /*cmdStr*/) {}
    virtual void commandFailed(const ACHAR* /*cmdStr*/) {}
    virtual void sysVarChanged(const ACHAR* /*varName*/, Adesk::Boolean /*success*/) {}
    virtual void sysVarWillChange(const ACHAR* /*varName*/) {}

protected:
    AcEditorReactor() = default;
};
