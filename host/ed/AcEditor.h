#pragma once
// The editor: where editor reactors are attached. acedEditor is the host's one editor, also
// entered in the system registry under "AcEditor" (where modules look it up).

#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"

#include <vector>

class AcEditorReactor;

class AcEditor : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcEditor);
    AcEditor() = default;
    AcEditor(const AcEditor&) = delete;
    AcEditor& operator=(const AcEditor&) = delete;

    // Not owned. Adding one twice has no effect; removing one that is absent is harmless.
    // Reactors may add and remove reactors while an event is sent.
    void addReactor(AcEditorReactor* reactor);
    void removeReactor(AcEditorReactor* reactor);

    // --- Host side: send an event to every reactor attached when it is sent (one removed
    // meanwhile is passed over).
    void fireUnknownCommand(const ACHAR* name);
    void fireCommandWillStart(const ACHAR* name);
    void fireCommandEnded(const ACHAR* name);
    void fireCommandCancelled(const ACHAR* name);
    void fireCommandFailed(const ACHAR* name);
    void fireSysVarWillChange(const ACHAR* name);
    void fireSysVarChanged(const ACHAR* name, bool success);

private:
    template <class Event> void fire(Event event);
    std::vector<AcEditorReactor*> m_reactors;
};

// The host's editor (never null).
AcEditor* acedEditorPtr();
#define acedEditor acedEditorPtr()
