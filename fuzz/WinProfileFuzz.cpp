// The profile-file functions on a file of arbitrary bytes: the section names, each section's
// lines, key names and values are read through buffers of several sizes (each exactly as large
// as the size passed, so that a write past it is caught), then a value is written and a key
// and a section deleted.

#include "win/WinProfile.h"
#include "win/WinString.h"

#include <algorithm>
#include "TempFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
std::string profileFile;
std::wstring profileName;

constexpr size_t kMaxNames = 32;
constexpr DWORD kSizes[] = {1, 2, 3, 7, 64, 4096};

// The names of a NUL-separated list closed by an empty name.
std::vector<std::wstring> namesOf(const std::vector<wchar_t>& list, DWORD length)
{
    std::vector<std::wstring> names;
    for (size_t at = 0; at < length && names.size() < kMaxNames;)
    {
        const std::wstring name(list.data() + at);
        if (name.empty())
            break;
        at += name.size() + 1;
        names.push_back(name);
    }
    return names;
}

std::vector<std::wstring> listed(const wchar_t* section)
{
    std::vector<wchar_t> list(4096);
    const DWORD length =
        GetPrivateProfileStringW(section, nullptr, L"", list.data(), DWORD(list.size()), profileName.c_str());
    return namesOf(list, length);
}

void readEverySize(const wchar_t* section, const wchar_t* key)
{
    for (DWORD size : kSizes)
    {
        std::vector<wchar_t> out(size);
        GetPrivateProfileStringW(section, key, L"default  ", out.data(), size, profileName.c_str());
    }
    GetPrivateProfileStringW(section, key, nullptr, nullptr, 0, profileName.c_str());
}
bool hasKey(const wchar_t* section, const wchar_t* key)
{
    wchar_t a[2];
    wchar_t b[2];
    GetPrivateProfileStringW(section, key, L"a", a, 2, profileName.c_str());
    GetPrivateProfileStringW(section, key, L"b", b, 2, profileName.c_str());
    return a[0] != L'a' || b[0] != L'b';
}

// Every section, key and value as the functions read them, in one text.
std::wstring everything()
{
    std::wstring all;
    for (const std::wstring& section : listed(nullptr))
    {
        all += L"[" + section + L"]\n";
        for (const std::wstring& key : listed(section.c_str()))
        {
            std::vector<wchar_t> value(4096);
            GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", value.data(), DWORD(value.size()),
                                     profileName.c_str());
            all += key + L"=" + value.data() + L"\n";
        }
    }
    return all;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every input is written and rewritten with fsync: $TMPDIR on a memory file system
    // (/dev/shm) runs many times faster than a disk. The folder goes when the fuzzer exits.
    static const TempFolder workFolder("vd-fuzz-profile");
    profileFile = (workFolder / "fuzz.ini").string();
    profileName = vdhost::utf8ToWide(profileFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (FILE* file = std::fopen(profileFile.c_str(), "wb"))
    {
        if (size != 0)
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    }

    for (DWORD room : kSizes)
    {
        std::vector<wchar_t> out(room);
        GetPrivateProfileSectionNamesW(out.data(), room, profileName.c_str());
    }
    readEverySize(nullptr, nullptr);
    const std::vector<std::wstring> sections = listed(nullptr);
    for (const std::wstring& section : sections)
    {
        for (DWORD room : kSizes)
        {
            std::vector<wchar_t> out(room);
            GetPrivateProfileSectionW(section.c_str(), out.data(), room, profileName.c_str());
        }
        readEverySize(section.c_str(), nullptr);
        for (const std::wstring& key : listed(section.c_str()))
        {
            readEverySize(section.c_str(), key.c_str());
            GetPrivateProfileIntW(section.c_str(), key.c_str(), -5, profileName.c_str());
        }
    }

    // A write and its undoing must leave every other line as it read: the file is rewritten
    // (as UTF-8, whatever it was) and must read back the same.
    const std::wstring before = everything();
    const wchar_t* section = sections.empty() ? L"Fuzz" : sections.front().c_str();
    // A NUL in the file splits a name in the lists, so that a listed name need not exist.
    const bool comparable = std::find(data, data + size, 0) == data + size && !hasKey(section, L"written");
    if (WritePrivateProfileStringW(section, L"written", L" \"a value\" ", profileName.c_str()))
    {
        wchar_t back[16];
        if (GetPrivateProfileStringW(section, L"written", L"", back, 16, profileName.c_str()) != 7 ||
            std::wstring(back) != L"a value")
            std::abort();
    }
    WritePrivateProfileStringW(section, L"written", nullptr, profileName.c_str());
    if (sections.empty())
        WritePrivateProfileStringW(section, nullptr, nullptr, profileName.c_str());
    if (comparable && everything() != before)
        std::abort();
    if (sections.size() > 1)
        WritePrivateProfileStringW(sections.back().c_str(), nullptr, nullptr, profileName.c_str());
    return 0;
}
