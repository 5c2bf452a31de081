/*
 * Carries one prompt from its display to an accepted answer and turns typed text into keywords,
 * numbers and points. The constructor takes the pending acedInitGet state out of the queue, and
 * its flags then steer takeKeyword, acceptEnter and acceptNumber. A false from acceptEnter or
 * acceptNumber means the complaint has already been shown, so the caller can go straight back to
 * next. The parsing helpers are static and print nothing.
 */
#include "ed/EdInputPrompt.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "ed/EdCommandRunner.h"
#include "ed/EdInput.h"
#include "ed/EdInputHost.h"
#include "win/WinString.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vdhost
{
EdInputPrompt::EdInputPrompt(const wchar_t* prompt)
    : m_prompt(prompt != nullptr ? prompt : L""), m_initGet(EdInputQueue::instance().takeInitGet())
{
    if (prompt != nullptr)
        EdInputQueue::instance().showPrompt(prompt);
}

EdInputEvent EdInputPrompt::next()
{
    EdInputEvent event = EdInputQueue::instance().takeFinal();
    if (event.kind == EdInputEvent::kCancel)
        noteInputCancelled();
    return event;
}

std::wstring EdInputPrompt::globalKeyword(const std::wstring& text) const
{
    int index = m_initGet.keywords.match(text);
    return index < 0 ? std::wstring() : m_initGet.keywords.global(index);
}

// Keywords go before RSG_OTHER, so a shortcut is stored as its global name even when arbitrary
// text is accepted. False prints nothing.
bool EdInputPrompt::takeKeyword(const std::wstring& text)
{
    std::wstring global = globalKeyword(text);
    if (!global.empty())
    {
        EdInputQueue::instance().setLastInput(global);
        return true;
    }
    if (has(RSG_OTHER))
    {
        EdInputQueue::instance().setLastInput(text);
        return true;
    }
    return false;
}

bool EdInputPrompt::acceptEnter()
{
    // ERRNO is set before the flag is tested, so a refused Enter leaves 52 as well.
    setInputErrno(kErrnoEmptyInput);
    if (!has(RSG_NONULL))
        return true;
    reject(L"\nThis prompt requires a value.");
    return false;
}

void EdInputPrompt::reject(const wchar_t* message)
{
    echoToCommandLine(message);
    if (!m_prompt.empty())
        EdInputQueue::instance().showPrompt(m_prompt.c_str());
}

bool EdInputPrompt::acceptNumber(double value)
{
    if (has(RSG_NOZERO) && value == 0.0)
    {
        reject(L"\nValue must be nonzero.");
        return false;
    }
    if (has(RSG_NONEG) && value < 0.0)
    {
        reject(L"\nValue must be positive.");
        return false;
    }
    return true;
}

int EdInputPrompt::copyAnswer(const std::wstring& answer, wchar_t* result, size_t bufsize)
{
    if (result == nullptr || bufsize == 0)
        return RTERROR;
    // One place is kept for the terminator: "Continue" with bufsize 5 gives "Cont" and
    // RTINPUTTRUNCATED.
    size_t n = std::min(answer.size(), bufsize - 1);
    answer.copy(result, n);
    result[n] = L'\0';
    return n < answer.size() ? RTINPUTTRUNCATED : RTNORM;
}

bool EdInputPrompt::parseReal(std::wstring_view text, double& value)
{
    text = trimWhiteSpace(text);
    if (text.empty() || text.size() > 64)
        return false;
    std::string narrow;
    for (wchar_t ch : text)
    {
        // Checked before the cast, which would cut U+0131 down to 0x31, the digit 1.
        if (ch > 0x7f)
            return false;
        narrow += static_cast<char>(ch);
    }
    const char* first = narrow.data();
    const char* last = first + narrow.size();
    // from_chars takes a leading minus but no plus, so one plus is skipped here.
    if (*first == '+')
        ++first;
    if (first == last || *first == '+' || (*first == '-' && first != narrow.data()))
        return false; // "+", "++1", "+-1"
    double parsed = 0.0;
    auto [end, ec] = std::from_chars(first, last, parsed, std::chars_format::general);
    // from_chars also reads "nan", "inf" and "infinity": typed words, not numbers.
    if (ec != std::errc() || end != last || !std::isfinite(parsed))
        return false;
    // Written only on success; on failure the caller's value stays as it was.
    value = parsed;
    return true;
}

bool EdInputPrompt::parsePoint(std::wstring_view text, AcGePoint3d& point)
{
    double values[3] = {0.0, 0.0, 0.0};
    int count = 0;
    size_t start = 0;
    for (;;)
    {
        size_t comma = text.find(L',', start);
        std::wstring_view part =
            text.substr(start, comma == std::wstring_view::npos ? text.npos : comma - start);
        // The count test comes first, so a fourth part never writes past values; an empty part, as
        // in "1,,2" or "1,2,", fails in parseReal.
        if (count == 3 || !parseReal(part, values[count]))
            return false;
        ++count;
        if (comma == std::wstring_view::npos)
            break;
        start = comma + 1;
    }
    if (count < 2)
        return false;
    if (count == 2)
    {
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        values[2] = db != nullptr ? db->elevation() : 0.0;
    }
    point.set(values[0], values[1], values[2]);
    return true;
}
} // namespace vdhost
