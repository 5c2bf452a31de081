/*
 * Keeps the list of editor reactors and sends them command and system variable events. Each fire
 * function wraps one reactor method in a lambda and passes it to fire(), which calls it for the
 * reactors in order of attachment. The list holds bare pointers, so a reactor must be removed
 * before it is destroyed.
 */
#include "ed/AcEditor.h"

#include "ed/AcEditorReactor.h"

#include <algorithm>

ACRX_NO_CONS_DEFINE_MEMBERS(AcEditor, AcRxObject);

void AcEditor::addReactor(AcEditorReactor* reactor)
{
    if (reactor != nullptr && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
        m_reactors.push_back(reactor);
}

void AcEditor::removeReactor(AcEditorReactor* reactor)
{
    auto it = std::find(m_reactors.begin(), m_reactors.end(), reactor);
    if (it != m_reactors.end())
        m_reactors.erase(it);
}

// Reactors attached when the event starts, each while it is still attached.
template <class Event> void AcEditor::fire(Event event)
{
    // Iterating over a copy keeps the loop valid when a reactor changes m_reactors. One added
    // during the event first hears the next event.
    const std::vector<AcEditorReactor*> snapshot = m_reactors;
    for (AcEditorReactor* reactor : snapshot)
    {
        // Compares pointers only, so a reactor destroyed after its removal is not touched.
        if (std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end())
            event(reactor);
    }
}

void AcEditor::fireUnknownCommand(const ACHAR* name)
{
    // The call is made before fire() returns, so capturing the bare name pointer is enough.
    fire([name](AcEditorReactor* r) { r->unknownCommand(name); });
}

void AcEditor::fireCommandWillStart(const ACHAR* name)
{
    fire([name](AcEditorReactor* r) { r->commandWillStart(name); });
}

void AcEditor::fireCommandEnded(const ACHAR* name)
{
    fire([name](AcEditorReactor* r) { r->commandEnded(name); });
}

void AcEditor::fireCommandCancelled(const ACHAR* name)
{
    fire([name](AcEditorReactor* r) { r->commandCancelled(name); });
}

void AcEditor::fireCommandFailed(const ACHAR* name)
{
    fire([name](AcEditorReactor* r) { r->commandFailed(name); });
}

void AcEditor::fireSysVarWillChange(const ACHAR* name)
{
    fire([name](AcEditorReactor* r) { r->sysVarWillChange(name); });
}

void AcEditor::fireSysVarChanged(const ACHAR* name, bool success)
{
    fire([name, success](AcEditorReactor* r)
         { r->sysVarChanged(name, success ? Adesk::kTrue : Adesk::kFalse); });
}

AcEditor* acedEditorPtr()
{
    // Made on the first call and never deleted, so reactors can still detach while the program
    // shuts down.
    static AcEditor* editor = new AcEditor();
    return editor;
}
