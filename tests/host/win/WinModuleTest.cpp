// Modules of the process by name and their own exports.

#include "win/WinFiles.h"
#include "win/WinModule.h"
#include "win/WinString.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace winModuleTest
{
namespace
{
std::wstring moduleFile(HMODULE module)
{
    wchar_t buffer[4096] = {};
    const DWORD length = GetModuleFileNameW(module, buffer, 4096);
    return std::wstring(buffer, length);
}

bool isLoaded(const char* name)
{
    void* handle = ::dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr)
        ::dlclose(handle);
    return handle != nullptr;
}

// A library on this system that nothing in the test program loads: glibc's small compatibility
// libraries. Null when none is found.
const char* unloadedSystemLibrary()
{
    for (const char* name : {"libanl.so.1", "libBrokenLocale.so.1", "libutil.so.1"})
    {
        if (isLoaded(name))
            continue;
        void* handle = ::dlopen(name, RTLD_LAZY);
        if (handle == nullptr)
            continue;
        ::dlclose(handle);
        if (!isLoaded(name)) // it can leave the process again
            return name;
    }
    return nullptr;
}
} // namespace

TEST(WinModule, HandlesOfLoadedModulesAreTheLoadersHandles)
{
    // The library holding GetModuleHandleW, by its file name and by its full path with either
    // separator, is the module the loader reports for that function's address.
    const HMODULE own = vdhost::moduleHandleOf(reinterpret_cast<const void*>(&GetModuleHandleW));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(GetModuleHandleW(L"libvdhost_win.so"), own);
    const std::wstring path = moduleFile(own);
    ASSERT_EQ(path.substr(path.rfind(L'/') + 1), L"libvdhost_win.so");
    EXPECT_EQ(GetModuleHandleW(path.c_str()), own);
    std::wstring backslashed = path;
    for (wchar_t& ch : backslashed)
        ch = ch == L'/' ? L'\\' : ch;
    EXPECT_EQ(GetModuleHandleW(backslashed.c_str()), own);

    // Null is the running program.
    const HMODULE program = GetModuleHandleW(nullptr);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(moduleFile(program), moduleFile(nullptr));
}

TEST(WinModule, ModulesNotLoadedAreNotFound)
{
    for (const wchar_t* name : {L"VdNoSuchModule10.arx", L"", L"LIBVDHOST_WIN.SO", L"libvdhost_win"})
    {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetModuleHandleW(name), nullptr) << vdhost::wideToUtf8(name);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND)) << vdhost::wideToUtf8(name);
    }
}

TEST(WinModule, AskingNeitherLoadsAModuleNorKeepsIt)
{
    const char* name = unloadedSystemLibrary();
    if (name == nullptr)
        GTEST_SKIP() << "no system library that can be loaded and unloaded again";
    const std::wstring wide = vdhost::utf8ToWide(name);

    EXPECT_EQ(GetModuleHandleW(wide.c_str()), nullptr);
    EXPECT_FALSE(isLoaded(name)) << "asking loaded it";

    void* handle = ::dlopen(name, RTLD_LAZY);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(GetModuleHandleW(wide.c_str()), reinterpret_cast<HMODULE>(handle));
    ::dlclose(handle);
    // Our one reference is gone, so the library left: GetModuleHandleW took none of its own.
    EXPECT_FALSE(isLoaded(name));
}

TEST(WinModule, ProcAddressFindsOnlyTheModulesOwnSymbols)
{
    const HMODULE win = GetModuleHandleW(L"libvdhost_win.so");
    ASSERT_NE(win, nullptr);
    // The host's Win32 functions have C++ linkage: GetModuleHandleW(LPCWSTR) by its symbol name.
    const FARPROC found = GetProcAddress(win, "_Z16GetModuleHandleWPKw");
    EXPECT_EQ(reinterpret_cast<void*>(found), reinterpret_cast<void*>(&GetModuleHandleW));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(reinterpret_cast<HMODULE (*)(LPCWSTR)>(found)(L"libvdhost_win.so"), win);

    struct Case
    {
        const char* name;
        DWORD error;
    };
    const Case cases[] = {
        {"dlopen", ERROR_PROC_NOT_FOUND}, // the C library's, which the module only imports
        {"vdNoSuchFunction", ERROR_PROC_NOT_FOUND},
        {"", ERROR_PROC_NOT_FOUND},
        {nullptr, ERROR_PROC_NOT_FOUND},
        {reinterpret_cast<const char*>(uintptr_t(1)), ERROR_PROC_NOT_FOUND}, // an ordinal
    };
    for (const Case& c : cases)
    {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetProcAddress(win, c.name), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetProcAddress(nullptr, "GetModuleHandleW"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}
} // namespace winModuleTest
