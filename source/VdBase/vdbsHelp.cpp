/*
 * Finds the project module's folders at run time and builds help paths from them.
 */
#include "vdbsHelp.h"

#include "win/WinHost.h"
#include "win/WinModule.h"

CString vdbs::projectModuleFolder(const char* function)
{
    // GetModuleHandleW adds no reference to the module, so the handle is used at once and not
    // stored.
    HMODULE project = GetModuleHandleW(kProjectModule);
    if (project == nullptr)
        return CString();
    using FolderFunction = CString (*)();
    // The cast must match the exported function's signature; nothing checks it.
    auto folder = reinterpret_cast<FolderFunction>(GetProcAddress(project, function));
    return folder != nullptr ? folder() : CString();
}

extern "C" VD_BASE_API void vdbsHelp(HWND owner, const wchar_t* topic, UINT command, DWORD_PTR data)
{
    CString path = vdbs::projectModuleFolder("vdprGetProductHelpFolder");
    if (topic != nullptr)
        path += topic;
    HtmlHelpW(owner, path, command, data);
}
