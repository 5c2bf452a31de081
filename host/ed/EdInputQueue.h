#pragma once
// The scripted input of the headless editor: a queue of answers (EdInputEvent) that tests
// fill and that every prompt reads from the front. An empty queue answers cancel, so a
// command waiting for input that never comes ends as if the user pressed Esc.
//
// The queue also holds the state the prompts share: the acedInitGet flags and keywords that
// apply to the next prompt only, the text of the last keyword or arbitrary input (what
// acedGetInput answers), and the record of the prompts shown (tests read it; each prompt is
// also echoed to the command line).
//
// There is one queue: the keyboard and mouse of the process.

#include "ed/EdInputEvent.h"
#include "ed/EdInputKeywords.h"
#include "rx/AdeskTypes.h"

#include <deque>
#include <string>
#include <vector>

namespace vdhost
{
class EdInputQueue
{
public:
    static EdInputQueue& instance();

    void push(const EdInputEvent& event);
    void pushPoint(double x, double y, double z = 0.0) { push(EdInputEvent::makePoint({x, y, z})); }
    void pushReal(double value) { push(EdInputEvent::makeReal(value)); }
    void pushInt(int value) { push(EdInputEvent::makeInt(value)); }
    void pushText(const std::wstring& text) { push(EdInputEvent::makeText(text)); }
    void pushEnter() { push(EdInputEvent::makeEnter()); }
    void pushCancel() { push(EdInputEvent::makeCancel()); }
    void pushPick(AcDbObjectId id, const AcGePoint3d& p = AcGePoint3d::kOrigin)
    {
        push(EdInputEvent::makePick(id, p));
    }
    void pushMiss(const AcGePoint3d& p = AcGePoint3d::kOrigin) { push(EdInputEvent::makeMiss(p)); }
    void pushSample(const AcGePoint3d& p, std::vector<AcDbObjectId> aperture = {})
    {
        push(EdInputEvent::makeSample(p, std::move(aperture)));
    }

    size_t size() const { return m_events.size(); }
    bool empty() const { return m_events.empty(); }
    // Empties the queue and forgets the shared state (pending acedInitGet, last input,
    // prompts shown).
    void clear();

    // The next answer, samples included; cancel when the queue is empty.
    EdInputEvent take();
    // The next answer that is not a sample. The samples before it are handed to the current
    // document's input point manager (filters and monitors) on the way.
    EdInputEvent takeFinal();

    // --- Shared prompt state ---
    // What acedInitGet set; the next prompt takes it (takeInitGet) and it is gone after that.
    void setInitGet(int flags, const wchar_t* keywords);
    struct InitGet
    {
        int flags = 0;
        EdInputKeywords keywords;
    };
    InitGet takeInitGet();

    // The text acedGetInput answers: the global keyword or the arbitrary text of the last
    // prompt that answered RTKWORD.
    void setLastInput(const std::wstring& text) { m_lastInput = text; }
    const std::wstring& lastInput() const { return m_lastInput; }

    // Records a prompt and echoes it to the command line (null: nothing).
    void showPrompt(const wchar_t* prompt);
    const std::vector<std::wstring>& prompts() const { return m_prompts; }

private:
    EdInputQueue() = default;

    std::deque<EdInputEvent> m_events;
    InitGet m_initGet;
    std::wstring m_lastInput;
    std::vector<std::wstring> m_prompts;
};
} // namespace vdhost
