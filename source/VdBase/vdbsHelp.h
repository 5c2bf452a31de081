#pragma once
// Product help, and the base module's look-up of the project module's folders.

#include "VdBaseExport.h"

#include "mfc/CString.h"
#include "win/WinTypes.h"

// Opens help: the path is the project module's help folder followed directly by `topic` (no
// separator added: the folder ends with one), for example "Vardino.chm::/new_relief0102.htm";
// without the project module the folder is empty and the topic is taken as a relative path. The
// path, `command` and `data` go to HtmlHelpW with `owner`; its failure is not reported.
extern "C" VD_BASE_API void vdbsHelp(HWND owner, const wchar_t* topic, UINT command, DWORD_PTR data);

namespace vdbs
{
// The project module's file name. It lies outside the system; the base module only asks it for
// its folders when it is already loaded, and never loads it.
inline constexpr const wchar_t* kProjectModule = L"VdProject10.arx";

// What the project module's exported function `function` (no arguments, returning a CString:
// "vdprGetProductFolder", "vdprGetProductHelpFolder") answers, looked up at the time of the
// call; empty when the module is not loaded or does not export it.
CString projectModuleFolder(const char* function);
} // namespace vdbs
