// The host's version string and its host-side setter.

#include "db/AcDbHostApplicationServices.h"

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
} // namespace dbHostVersionTest
