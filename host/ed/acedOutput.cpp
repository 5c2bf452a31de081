/*
 * Gathers the editor's text output in one process-wide state. Formatted text and prompts pass
 * through a single append step that can also echo them to stdout, while alerts go to a separate
 * list and are not echoed. Text and alerts pile up until cleared, each by its own call, and
 * clearing either leaves the echo setting alone.
 */
#include "ed/acedOutput.h"

#include "db/resbuf.h"
#include "mfc/FormatCore.h"
#include "win/WinString.h"

#include <cstdarg>
#include <cstdio>

namespace
{
struct CommandLine
{
    std::wstring text;
    std::vector<std::wstring> alerts;
    bool echo = false;
};

CommandLine& commandLine()
{
    static CommandLine line;
    return line;
}

void write(const std::wstring& text)
{
    CommandLine& line = commandLine();
    line.text += text;
    if (line.echo)
    {
        const std::string bytes = vdhost::wideToUtf8(text);
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        std::fflush(stdout);
    }
}
} // namespace

int acutPrintf(const ACHAR* format, ...)
{
    if (format == nullptr)
        return 0;
    va_list args;
    va_start(args, format);
    const std::wstring text = vdhost::formatWideV(format, args);
    va_end(args);
    write(text);
    return static_cast<int>(text.size());
}

int acedPrompt(const ACHAR* text)
{
    if (text != nullptr)
        write(text);
    return RTNORM;
}

Acad::ErrorStatus acedPostCommandPrompt()
{
    const std::wstring& text = commandLine().text;
    // The prompt has to start a line: a buffer ending in "abc" gets a newline first, an empty one
    // or one already ending in a newline does not.
    if (!text.empty() && text.back() != L'\n')
        write(L"\n");
    write(L"Команда: ");
    return Acad::eOk;
}

int acedAlert(const ACHAR* text)
{
    commandLine().alerts.push_back(text != nullptr ? text : L"");
    return RTNORM;
}

namespace vdhost
{
const std::wstring& commandLineText()
{
    return commandLine().text;
}

void clearCommandLine()
{
    commandLine().text.clear();
}

const std::vector<std::wstring>& alertMessages()
{
    return commandLine().alerts;
}

void clearAlertMessages()
{
    commandLine().alerts.clear();
}

void setCommandLineEcho(bool echo)
{
    commandLine().echo = echo;
}
} // namespace vdhost
