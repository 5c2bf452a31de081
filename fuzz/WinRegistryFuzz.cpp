// The registry store read from a file of arbitrary bytes: every key and value reachable from
// the roots is opened, enumerated and queried with null, small and large buffers, then a value
// is set and deleted so the write path runs on whatever the reader made of the file.

#include "win/WinRegistry.h"

#include "TempFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
std::string storeFile;

// Limits that keep one input's walk short whatever the file holds.
constexpr int kMaxDepth = 8;
constexpr DWORD kMaxEntries = 64;

// What the walk saw: every key and value name, type and data, in order.
std::wstring seen;

void queryValue(HKEY key, const wchar_t* name)
{
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return;
    // Too small (ERROR_MORE_DATA), exact, and roomy: each a buffer of exactly that size so
    // that a write past it is caught.
    for (DWORD room : {size / 2, size, size + 16})
    {
        std::vector<BYTE> data(room == 0 ? 1 : room);
        DWORD given = room;
        RegQueryValueExW(key, name, nullptr, &type, data.data(), &given);
    }
}

void walk(HKEY key, int depth)
{
    for (DWORD index = 0; index < kMaxEntries; ++index)
    {
        std::vector<wchar_t> name(256);
        DWORD nameSize = DWORD(name.size());
        DWORD type = 0;
        DWORD dataSize = 0;
        const LONG status =
            RegEnumValueW(key, index, name.data(), &nameSize, nullptr, &type, nullptr, &dataSize);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status != ERROR_SUCCESS)
            continue;
        queryValue(key, name.data());
        std::vector<BYTE> data(dataSize == 0 ? 1 : dataSize);
        std::vector<wchar_t> shortName(2);
        DWORD shortSize = DWORD(shortName.size());
        DWORD given = dataSize;
        RegEnumValueW(key, index, shortName.data(), &shortSize, nullptr, &type, data.data(), &given);
        given = dataSize;
        if (RegEnumValueW(key, index, name.data(), &nameSize, nullptr, &type, data.data(), &given) ==
            ERROR_SUCCESS)
        {
            seen += L"V " + std::wstring(name.data(), nameSize) + L" " + std::to_wstring(type) + L" ";
            for (DWORD i = 0; i < given; ++i)
                seen += std::to_wstring(data[i]) + L",";
            seen += L"\n";
        }
    }
    queryValue(key, nullptr);
    if (depth >= kMaxDepth)
        return;
    for (DWORD index = 0; index < kMaxEntries; ++index)
    {
        std::vector<wchar_t> name(256);
        DWORD nameSize = DWORD(name.size());
        FILETIME time;
        const LONG status =
            RegEnumKeyExW(key, index, name.data(), &nameSize, nullptr, nullptr, nullptr, &time);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status != ERROR_SUCCESS)
            continue;
        seen += L"K " + std::to_wstring(depth) + L" " + std::wstring(name.data(), nameSize) + L"\n";
        wchar_t tiny[1];
        DWORD tinySize = 1;
        RegEnumKeyExW(key, index, tiny, &tinySize, nullptr, nullptr, nullptr, nullptr);
        HKEY child = nullptr;
        if (RegOpenKeyExW(key, name.data(), 0, KEY_READ, &child) == ERROR_SUCCESS)
        {
            walk(child, depth + 1);
            RegCloseKey(child);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every input is written and rewritten with fsync: $TMPDIR on a memory file system
    // (/dev/shm) runs many times faster than a disk. The folder goes when the fuzzer exits.
    static const TempFolder workFolder("vd-fuzz-registry");
    storeFile = (workFolder / "registry").string();
    ::setenv("VD_REGISTRY_FILE", storeFile.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (FILE* file = std::fopen(storeFile.c_str(), "wb"))
    {
        if (size != 0)
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    vdhost::registryReset();

    seen.clear();
    for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS})
        walk(root, 0);
    const std::wstring before = seen;

    HKEY key = nullptr;
    DWORD disposition = 0;
    HKEY parent = nullptr;
    const bool parentExisted =
        RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &parent) == ERROR_SUCCESS;
    if (parentExisted)
        RegCloseKey(parent);
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Fuzz", 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, &disposition) == ERROR_SUCCESS)
    {
        const DWORD number = 7;
        RegSetValueExW(key, L"n", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
        const wchar_t text[] = L"a b\\c";
        RegSetValueExW(key, L"t", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
        walk(key, 0);
        RegDeleteValueW(key, L"n");
        RegCloseKey(key);
        const bool existed = disposition == REG_OPENED_EXISTING_KEY;
        LONG deleted = RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Fuzz");
        if (!parentExisted && deleted == ERROR_SUCCESS)
            deleted = RegDeleteKeyW(HKEY_CURRENT_USER, L"Software");
        if (!existed && deleted == ERROR_SUCCESS)
        {
            // What was written reads back, in a fresh process as well, as it read before the
            // changes: the writer and the reader agree on every name and value.
            vdhost::registryReset();
            seen.clear();
            for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS})
                walk(root, 0);
            if (seen != before)
                std::abort();
        }
    }
    vdhost::registryReset();
    return 0;
}
