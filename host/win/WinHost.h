#pragma once
// Message boxes and help: the calls the modules make to the user's desktop, routed to
// handlers the host program replaces (a dialog later, a script or a recorder in tests).

#include "win/WinTypes.h"

#include <functional>
#include <string_view>

// Buttons (the low four bits of the type).
#define MB_OK 0x00000000
#define MB_OKCANCEL 0x00000001
#define MB_ABORTRETRYIGNORE 0x00000002
#define MB_YESNOCANCEL 0x00000003
#define MB_YESNO 0x00000004
#define MB_RETRYCANCEL 0x00000005
#define MB_CANCELTRYCONTINUE 0x00000006
#define MB_TYPEMASK 0x0000000F
// Icons.
#define MB_ICONHAND 0x00000010
#define MB_ICONQUESTION 0x00000020
#define MB_ICONEXCLAMATION 0x00000030
#define MB_ICONASTERISK 0x00000040
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0
// The default button: the first unless one of these names another.
#define MB_DEFBUTTON1 0x00000000
#define MB_DEFBUTTON2 0x00000100
#define MB_DEFBUTTON3 0x00000200
#define MB_DEFBUTTON4 0x00000300
#define MB_DEFMASK 0x00000F00
// Modality and placement.
#define MB_APPLMODAL 0x00000000
#define MB_SYSTEMMODAL 0x00001000
#define MB_TASKMODAL 0x00002000
#define MB_HELP 0x00004000
#define MB_SETFOREGROUND 0x00010000
#define MB_TOPMOST 0x00040000

// The buttons' answers.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11

// Help commands.
#define HH_DISPLAY_TOPIC 0x0000
#define HH_HELP_CONTEXT 0x000F
#define HH_CLOSE_ALL 0x0012

// Shows `text` under `caption` (null: "Error") with the buttons and icon of `type`; returns
// the ID of the button chosen. Goes to the handler installed with setMessageBoxHandler.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
// Opens help `file` for `command` with its `data` (for HH_DISPLAY_TOPIC a topic string or
// null, for HH_HELP_CONTEXT a context number). Goes to the handler set with setHtmlHelpHandler.
HWND HtmlHelpW(HWND caller, LPCWSTR file, UINT command, DWORD_PTR data);

#define MessageBox MessageBoxW
#define HtmlHelp HtmlHelpW

namespace vdhost
{
using MessageBoxHandler =
    std::function<int(HWND owner, std::wstring_view text, std::wstring_view caption, UINT type)>;
using HtmlHelpHandler =
    std::function<HWND(HWND caller, std::wstring_view file, UINT command, DWORD_PTR data)>;

// Install a handler and return the one it replaces; an empty handler restores the default.
// The default message box prints "caption: text" on stdout and answers the default button;
// the default help prints the file, command and data on stdout and returns null.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);
HtmlHelpHandler setHtmlHelpHandler(HtmlHelpHandler handler);

// The button a box of `type` answers when the user just confirms it: the first button, or
// the one MB_DEFBUTTON2/3/4 names when the box has that many.
int defaultButton(UINT type);
} // namespace vdhost
