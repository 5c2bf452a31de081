/*
 * Keeps scripted answers in arrival order, with the state the prompts share. Answers enter by push
 * and leave by take, and takeFinal loops over take, sending samples on to the current document.
 * What setInitGet stores lasts until one takeInitGet.
 */
#include "ed/EdInputQueue.h"

#include "ed/EdInputHost.h"

namespace vdhost
{
EdInputQueue& EdInputQueue::instance()
{
    static EdInputQueue queue;
    return queue;
}

void EdInputQueue::push(const EdInputEvent& event)
{
    m_events.push_back(event);
}

void EdInputQueue::clear()
{
    m_events.clear();
    m_initGet = InitGet{};
    m_lastInput.clear();
    m_prompts.clear();
}

EdInputEvent EdInputQueue::take()
{
    if (m_events.empty())
        return EdInputEvent::makeCancel();
    EdInputEvent event = std::move(m_events.front());
    m_events.pop_front();
    return event;
}

EdInputEvent EdInputQueue::takeFinal()
{
    for (;;)
    {
        // The loop ends even when only samples are queued, since an empty queue yields a cancel.
        EdInputEvent event = take();
        if (event.kind != EdInputEvent::kSample)
            return event;
        dispatchInputSample(event);
    }
}

void EdInputQueue::setInitGet(int flags, const wchar_t* keywords)
{
    m_initGet.flags = flags;
    m_initGet.keywords.parse(keywords);
}

EdInputQueue::InitGet EdInputQueue::takeInitGet()
{
    InitGet taken = std::move(m_initGet);
    // Moving leaves the integer flags in place, so the state is reset explicitly.
    m_initGet = InitGet{};
    return taken;
}

void EdInputQueue::showPrompt(const wchar_t* prompt)
{
    if (prompt == nullptr)
        return;
    m_prompts.emplace_back(prompt);
    echoToCommandLine(prompt);
}
} // namespace vdhost
