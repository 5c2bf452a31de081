/*
 * Answers module and symbol queries through the dynamic linker without loading a module.
 * GetModuleHandleW probes for one that is already loaded; GetProcAddress looks up a name and then
 * compares link maps to learn which module defines it. Failed linker calls are followed by dlerror
 * to clear the pending message, and callers learn of failures through SetLastError.
 */
#include "win/WinModule.h"

#include "win/WinFiles.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>

namespace
{
// dlopen's reference is given back at once: the caller asks about a module someone else holds.
void* loadedHandle(const char* file)
{
    // RTLD_NOLOAD yields a handle only if the module is already in the process; a null file name
    // means the main program.
    void* handle = ::dlopen(file, RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr)
    {
        ::dlerror(); // "not loaded" is an answer, not an error to keep for the next caller
        return nullptr;
    }
    ::dlclose(handle);
    return handle;
}

const struct link_map* linkMapOf(void* handle)
{
    struct link_map* map = nullptr;
    if (::dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0)
    {
        ::dlerror();
        return nullptr;
    }
    return map;
}

const struct link_map* ownerOf(const void* address)
{
    Dl_info info;
    struct link_map* owner = nullptr;
    if (::dladdr1(address, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) == 0)
        return nullptr;
    return owner;
}
} // namespace

HMODULE GetModuleHandleW(LPCWSTR moduleName)
{
    void* handle = nullptr;
    if (moduleName == nullptr)
        handle = loadedHandle(nullptr);
    else if (moduleName[0] != L'\0')
        handle = loadedHandle(vdhost::nativeFileName(moduleName).c_str());
    if (handle == nullptr)
        SetLastError(ERROR_MOD_NOT_FOUND);
    return reinterpret_cast<HMODULE>(handle);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
    if (module == nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The pointer's value is tested before it is read, since an ordinal is a small number and not
    // the address of a string.
    if (reinterpret_cast<uintptr_t>(procName) < 0x10000 || procName[0] == '\0')
    {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    void* handle = reinterpret_cast<void*>(module);
    ::dlerror();
    void* address = ::dlsym(handle, procName);
    const struct link_map* map = address != nullptr ? linkMapOf(handle) : nullptr;
    // dlsym also searches the libraries a module depends on. A module linked to the C library
    // would thus appear to export malloc; its owner's link map differs from the module's, so the
    // name counts as not found.
    if (address == nullptr || map == nullptr || ownerOf(address) != map)
    {
        ::dlerror();
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(address);
}
