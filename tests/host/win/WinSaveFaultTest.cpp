// The profile and registry writers against a file system that fails (SaveFaults.h): the old
// file stays whole, or the new one is there whole, and no temporary file is left.

#include "win/WinProfile.h"
#include "win/WinRegistry.h"
#include "win/WinString.h"

#include "SaveFaults.h"
#include "TempFolder.h"
#include "TempRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace winSaveFaultTest
{
namespace
{
// A value long enough that the file takes several writes' worth of bytes.
std::wstring saveFaultValue(int variant)
{
    return std::wstring(3000, variant == 1 ? L'а' : L'б');
}

TEST(WinSaveFault, ProfileFileKeepsItsOldOrNewContent)
{
    const TempFolder temp("vd-profile-fault");
    const std::filesystem::path file = temp / "settings.ini";
    const std::wstring name = vdhost::utf8ToWide(file.string());
    ASSERT_TRUE(WritePrivateProfileStringW(L"Общие", L"Шаг", L"20", name.c_str()));
    SaveUnderTest saver;
    saver.file = file;
    saver.save = [&](int variant)
    { return WritePrivateProfileStringW(L"Общие", L"Путь", saveFaultValue(variant).c_str(), name.c_str()) != 0; };
    checkSaveFaults(saver);
    wchar_t step[8] = {};
    GetPrivateProfileStringW(L"Общие", L"Шаг", L"", step, 8, name.c_str());
    EXPECT_STREQ(step, L"20");
}

TEST(WinSaveFault, RegistryStoreKeepsItsOldOrNewContent)
{
    const TempRegistry registry;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Vardino\\Faults", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    SaveUnderTest saver;
    saver.file = registry.file();
    saver.save = [](int variant)
    {
        HKEY opened = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Vardino\\Faults", 0, KEY_ALL_ACCESS, &opened) !=
            ERROR_SUCCESS)
            return false;
        const std::wstring value = saveFaultValue(variant);
        const LONG status = RegSetValueExW(opened, L"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(opened);
        return status == ERROR_SUCCESS;
    };
    saver.forget = [] { vdhost::registryReset(); };
    checkSaveFaults(saver);
}
} // namespace
} // namespace winSaveFaultTest
