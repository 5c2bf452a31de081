#include "win/WinHost.h"

#include "win/WinString.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace
{
int defaultMessageBox(HWND, std::wstring_view text, std::wstring_view caption, UINT type)
{
    const std::string line = vdhost::wideToUtf8(caption) + ": " + vdhost::wideToUtf8(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    return vdhost::defaultButton(type);
}

HWND defaultHtmlHelp(HWND, std::wstring_view file, UINT command, DWORD_PTR data)
{
    std::string line = "help: " + vdhost::wideToUtf8(file) + " command " + std::to_string(command);
    if (command == HH_DISPLAY_TOPIC && data != 0)
        line += " topic " + vdhost::wideToUtf8(reinterpret_cast<const wchar_t*>(data));
    else
        line += " data " + std::to_string(data);
    line += "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    return nullptr;
}

std::mutex handlerMutex;
vdhost::MessageBoxHandler messageBoxHandler = defaultMessageBox;
vdhost::HtmlHelpHandler htmlHelpHandler = defaultHtmlHelp;
} // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    vdhost::MessageBoxHandler handler;
    {
        std::lock_guard<std::mutex> lock(handlerMutex);
        handler = messageBoxHandler;
    }
    return handler(owner, text == nullptr ? L"" : text, caption == nullptr ? L"Error" : caption, type);
}

HWND HtmlHelpW(HWND caller, LPCWSTR file, UINT command, DWORD_PTR data)
{
    vdhost::HtmlHelpHandler handler;
    {
        std::lock_guard<std::mutex> lock(handlerMutex);
        handler = htmlHelpHandler;
    }
    return handler(caller, file == nullptr ? L"" : file, command, data);
}

namespace vdhost
{
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard<std::mutex> lock(handlerMutex);
    MessageBoxHandler previous = std::move(messageBoxHandler);
    messageBoxHandler = handler ? std::move(handler) : MessageBoxHandler(defaultMessageBox);
    return previous;
}

HtmlHelpHandler setHtmlHelpHandler(HtmlHelpHandler handler)
{
    std::lock_guard<std::mutex> lock(handlerMutex);
    HtmlHelpHandler previous = std::move(htmlHelpHandler);
    htmlHelpHandler = handler ? std::move(handler) : HtmlHelpHandler(defaultHtmlHelp);
    return previous;
}

int defaultButton(UINT type)
{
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
    const UINT index = (type & MB_DEFMASK) >> 8;
    if (index < 3 && buttons[kind][index] != 0)
        return buttons[kind][index];
    return buttons[kind][0];
}
} // namespace vdhost
