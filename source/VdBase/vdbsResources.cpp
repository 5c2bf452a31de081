#include "vdbsResources.h"

#include "ed/AcApDocManager.h"
#include "ui/VdUiResources.h"
#include "ui/WinUser.h"
#include "win/WinFiles.h"
#include "win/WinResources.h"

#include <algorithm>
#include <cstdarg>
#include <vector>

// The instance is asked of the loader rather than of the application object: the loader hands
// the same handle to DllMain (one dlopen handle per loaded module), and it is there even before
// the DLL entry ran.
extern "C" VD_BASE_API HINSTANCE vdbsGetInstance()
{
    return vdhost::moduleHandleOf(reinterpret_cast<const void*>(&vdbsGetInstance));
}

extern "C" VD_BASE_API CString vdbsGetAppPath()
{
    // A buffer that grows until the whole name fits: a cut name would name another folder.
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (;;)
    {
        const DWORD length = GetModuleFileNameW(vdbsGetInstance(), buffer.data(), DWORD(buffer.size()));
        if (length == 0)
            return CString();
        if (length < buffer.size()) // a cut name fills the buffer
            break;
        if (buffer.size() > 0x10000)
            return CString();
        buffer.resize(buffer.size() * 2);
    }
    const CString file(buffer.data());
    const int separator = std::max(file.ReverseFind(L'/'), file.ReverseFind(L'\\'));
    return separator < 0 ? CString() : file.Left(separator + 1);
}

extern "C" VD_BASE_API CString vdbsLoadString(UINT id)
{
    // Read from the base module's table directly: with the handle pushed, a missing id must
    // not fall through to another module's text of the same number.
    acDocManager->pushResourceHandle(vdbsGetInstance());
    std::wstring_view text;
    const bool found = vdhost::findStringResource(vdbsGetInstance(), id, text);
    acDocManager->popResourceHandle();
    return found ? CString(text) : CString();
}

extern "C" VD_BASE_API CString vdbsFormatString(UINT id, ...)
{
    const CString format = vdbsLoadString(id);
    CString result;
    va_list args;
    va_start(args, id);
    result.FormatV(format, args);
    va_end(args);
    return result;
}

extern "C" VD_BASE_API HICON vdbsGetVardinoIcon()
{
    return LoadIconW(vdbsGetInstance(), MAKEINTRESOURCEW(3000));
}
