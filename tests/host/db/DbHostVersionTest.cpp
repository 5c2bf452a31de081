// The host's version string and its host-side setter; the product key in the registry.

#include "db/AcDbHostApplicationServices.h"

#include "TempRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace dbHostVersionTest
{
TEST(DbHostVersion, DefaultSetAndRestored)
{
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    EXPECT_EQ(std::wstring(services->versionString()), L"18.2");
    services->setVersionString(L"19.0");
    EXPECT_EQ(std::wstring(services->versionString()), L"19.0");
    services->setVersionString(L"");
    EXPECT_EQ(std::wstring(services->versionString()), L"");
    services->setVersionString(nullptr);
    EXPECT_EQ(std::wstring(services->versionString()), L"18.2");
}

// The installation's record is read back through the registry under the product key.
TEST(DbHostVersion, ProductRecordedUnderTheMachineProductKey)
{
    TempRegistry registry;
    const ACHAR* productKey = acdbHostApplicationServices()->getMachineRegistryProductRootKey();
    EXPECT_EQ(std::wstring(productKey), L"Software\\VdHost\\R18.2");
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, productKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(vdhost::registerHostProduct(), ERROR_SUCCESS);
    ASSERT_EQ(vdhost::registerHostProduct(), ERROR_SUCCESS); // again: the same record
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, productKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    wchar_t name[32] = {};
    DWORD size = sizeof(name);
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExW(key, L"ProductName", nullptr, &type, reinterpret_cast<LPBYTE>(name), &size),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_STREQ(name, L"VdHost");
    EXPECT_STREQ(vdhost::hostProductName(), L"VdHost");
    // The user's part of the store does not hold it.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, productKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}
} // namespace dbHostVersionTest
