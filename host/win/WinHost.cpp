/*
 * Passes message boxes and help requests to replaceable handlers, whose defaults print one line on
 * stdout. Both handler slots are guarded by one mutex: a call copies its handler out under the
 * lock and runs it afterwards, while the setters exchange a slot under the same lock. Null strings
 * are replaced before the handler is called, because handlers take string views.
 */
#include "win/WinHost.h"

#include "win/WinString.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace
{
void printLine(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed at once, so the line is not held back in the buffer when stdout is a pipe or a file.
    std::fflush(stdout);
}

int defaultMessageBox(HWND, std::wstring_view text, std::wstring_view caption, UINT type)
{
    printLine(vdhost::wideToUtf8(caption) + ": " + vdhost::wideToUtf8(text));
    return vdhost::defaultButton(type);
}

HWND defaultHtmlHelp(HWND, std::wstring_view file, UINT command, DWORD_PTR data)
{
    std::string line = "help: " + vdhost::wideToUtf8(file) + " command " + std::to_string(command);
    // Only for this command is the data a pointer to text; with other commands, or when it is
    // null, it is printed as a number.
    if (command == HH_DISPLAY_TOPIC && data != 0)
        line += " topic " + vdhost::wideToUtf8(reinterpret_cast<const wchar_t*>(data));
    else
        line += " data " + std::to_string(data);
    printLine(line);
    return nullptr;
}

std::mutex handlerMutex;
vdhost::MessageBoxHandler messageBoxHandler = defaultMessageBox;
vdhost::HtmlHelpHandler htmlHelpHandler = defaultHtmlHelp;

// A copy of the installed handler: it is called outside the lock, so that it may install
// another one.
template <class Handler> Handler installed(const Handler& slot)
{
    std::lock_guard<std::mutex> lock(handlerMutex);
    return slot;
}

template <class Handler> Handler install(Handler& slot, Handler handler, const Handler& fallback)
{
    std::lock_guard<std::mutex> lock(handlerMutex);
    // The move leaves the slot with an unspecified value, so the next statement must refill it. An
    // empty handler brings in the fallback, which keeps the slot callable: calling an empty
    // std::function would throw.
    Handler previous = std::move(slot);
    slot = handler ? std::move(handler) : fallback;
    return previous;
}
} // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    return installed(messageBoxHandler)(owner, text == nullptr ? L"" : text,
                                        caption == nullptr ? L"Error" : caption, type);
}

HWND HtmlHelpW(HWND caller, LPCWSTR file, UINT command, DWORD_PTR data)
{
    return installed(htmlHelpHandler)(caller, file == nullptr ? L"" : file, command, data);
}

namespace vdhost
{
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler)
{
    return install(messageBoxHandler, std::move(handler), MessageBoxHandler(defaultMessageBox));
}

HtmlHelpHandler setHtmlHelpHandler(HtmlHelpHandler handler)
{
    return install(htmlHelpHandler, std::move(handler), HtmlHelpHandler(defaultHtmlHelp));
}

int defaultButton(UINT type)
{
    // The row is the button number from the type, so the rows must stay in the order of the MB_
    // values 0 to 6. A 0 marks a button the box does not have.
    static const int buttons[][3] = {
        {IDOK, 0, 0},                       // MB_OK
        {IDOK, IDCANCEL, 0},                // MB_OKCANCEL
        {IDABORT, IDRETRY, IDIGNORE},       // MB_ABORTRETRYIGNORE
        {IDYES, IDNO, IDCANCEL},            // MB_YESNOCANCEL
        {IDYES, IDNO, 0},                   // MB_YESNO
        {IDRETRY, IDCANCEL, 0},             // MB_RETRYCANCEL
        {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, // MB_CANCELTRYCONTINUE
    };
    const UINT kind = type & MB_TYPEMASK;
    if (kind >= sizeof buttons / sizeof buttons[0])
        return IDOK;
    // MB_DEFBUTTON2 is 0x100 and gives index 1, which picks IDNO in an MB_YESNO box. MB_DEFBUTTON3
    // gives 2, finds 0 in that row and falls back to IDYES.
    const UINT index = (type & MB_DEFMASK) >> 8;
    if (index < 3 && buttons[kind][index] != 0)
        return buttons[kind][index];
    return buttons[kind][0];
}
} // namespace vdhost
