#pragma once
// One prompt of an acedGet* function in progress: it takes the acedInitGet state pending for
// it, shows the prompt, and reads answers from the input queue until one is acceptable. An
// unacceptable answer prints the host's complaint on the command line and shows the prompt
// again, as an interactive host re-prompts; the next answer in the queue is read.

#include "ed/EdInputQueue.h"
#include "ge/AcGePoint3d.h"

#include <string>
#include <string_view>

namespace vdhost
{
class EdInputPrompt
{
public:
    explicit EdInputPrompt(const wchar_t* prompt);

    int flags() const { return m_initGet.flags; }
    bool has(int flag) const { return (m_initGet.flags & flag) != 0; }
    const EdInputKeywords& keywords() const { return m_initGet.keywords; }

    // The next final answer (samples go to the input point manager on the way).
    EdInputEvent next();
    // Typed text that answers a keyword, or any text when RSG_OTHER is set: the text
    // acedGetInput answers is set (the global keyword, or the text as typed) and true is
    // returned.
    bool takeKeyword(const std::wstring& text);
    // The global name of the keyword text answers; empty when none.
    std::wstring globalKeyword(const std::wstring& text) const;
    // Empty input: ERRNO becomes 52; false (with the complaint shown) when RSG_NONULL
    // refuses it.
    bool acceptEnter();
    // Prints the complaint and shows the prompt again.
    void reject(const wchar_t* message);

    // A number as typed at the command line (C locale, surrounding blanks allowed).
    static bool parseReal(std::wstring_view text, double& value);
    // "x,y" or "x,y,z"; a missing z is the current elevation.
    static bool parsePoint(std::wstring_view text, AcGePoint3d& point);
    // Checks a number against RSG_NOZERO and RSG_NONEG; rejects it (complaint shown) if need be.
    bool acceptNumber(double value);
    // Copies an answer into a caller's buffer of bufsize characters: RTNORM, RTINPUTTRUNCATED
    // when it was cut to fit, RTERROR for no buffer.
    static int copyAnswer(const std::wstring& answer, wchar_t* result, size_t bufsize);

private:
    std::wstring m_prompt;
    EdInputQueue::InitGet m_initGet;
};
} // namespace vdhost
