// The text prompts: acedInitGet, acedGetString, acedGetKword, acedGetInput.

#include "ed/EdInput.h"
#include "ed/EdInputPrompt.h"
#include "mfc/FormatCore.h"

using vdhost::EdInputEvent;
using vdhost::EdInputPrompt;
using vdhost::EdInputQueue;

int acedInitGet(int flags, const ACHAR* keywords)
{
    // The flags and keywords go into the shared input queue and not into a prompt object, so they
    // must be set before the prompt call they are meant for.
    EdInputQueue::instance().setInitGet(flags, keywords);
    return RTNORM;
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result)
{
    // No size is passed in here, so the caller's buffer must have room for kVdInputMaxChars
    // characters and the terminating zero.
    return acedGetString(cronly, prompt, result, kVdInputMaxChars + 1);
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, size_t bufsize)
{
    if (result == nullptr || bufsize == 0)
        return RTERROR;
    EdInputPrompt input(prompt);
    for (;;)
    {
        EdInputEvent event = input.next();
        switch (event.kind)
        {
        case EdInputEvent::kCancel:
            return RTCAN;
        case EdInputEvent::kEnter:
            // An empty string is an answer here; ERRNO still tells it was empty.
            input.acceptEnter();
            return EdInputPrompt::copyAnswer(L"", result, bufsize);
        case EdInputEvent::kText:
        {
            // When there is no blank, find_first_of gives npos and the whole text is kept: "DOOR
            // 12" becomes "DOOR", "DOOR" stays as it is, and a leading blank yields an empty
            // string.
            std::wstring text = event.text;
            // Without cronly a blank ends the input, as the space bar would.
            if (cronly == 0)
                text = text.substr(0, text.find_first_of(L" \t"));
            return EdInputPrompt::copyAnswer(text, result, bufsize);
        }
        case EdInputEvent::kReal:
        case EdInputEvent::kInt:
        {
            // Seventeen significant digits let a double be read back exactly, at the price of
            // results such as 0.10000000000000001 for 0.1.
            std::wstring text = event.kind == EdInputEvent::kInt ? vdhost::format(L"%d", event.integer)
                                                                 : vdhost::format(L"%.17g", event.real);
            return EdInputPrompt::copyAnswer(text, result, bufsize);
        }
        default:
            input.reject(L"\nA text answer is expected.");
            break;
        }
    }
}

int acedGetKword(const ACHAR* prompt, ACHAR* result)
{
    return acedGetKword(prompt, result, kVdInputMaxChars + 1);
}

int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t bufsize)
{
    if (result == nullptr || bufsize == 0)
        return RTERROR;
    EdInputPrompt input(prompt);
    for (;;)
    {
        EdInputEvent event = input.next();
        switch (event.kind)
        {
        case EdInputEvent::kCancel:
            return RTCAN;
        case EdInputEvent::kEnter:
            // A refused Enter leaves the switch and the loop reads on; an accepted one clears the
            // buffer, so no stale text stands beside RTNONE.
            if (input.acceptEnter())
            {
                result[0] = L'\0';
                return RTNONE;
            }
            break;
        case EdInputEvent::kText:
        {
            // An empty result means no match. With RSG_OTHER the text is then returned as typed;
            // empty text still fails the test below and is refused.
            std::wstring global = input.globalKeyword(event.text);
            if (global.empty() && input.has(RSG_OTHER))
                global = event.text;
            if (!global.empty())
                return EdInputPrompt::copyAnswer(global, result, bufsize);
            input.reject(L"\nInvalid option keyword.");
            break;
        }
        default:
            input.reject(L"\nInvalid option keyword.");
            break;
        }
    }
}

int acedGetInput(ACHAR* result)
{
    return acedGetInput(result, kVdInputMaxChars + 1);
}

int acedGetInput(ACHAR* result, size_t bufsize)
{
    const std::wstring& text = EdInputQueue::instance().lastInput();
    // With nothing remembered as the last input, the call fails before result is touched.
    if (text.empty())
        return RTERROR;
    return EdInputPrompt::copyAnswer(text, result, bufsize);
}
