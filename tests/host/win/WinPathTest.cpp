/*
 * Checks that nativePath turns backslashes into folder separators, keeps forward slashes and an
 * empty path as they are, and holds Cyrillic names as UTF-8 bytes.
 */
#include "win/WinPath.h"

#include <gtest/gtest.h>

namespace winPathTest
{
TEST(WinPath, BackslashesSeparateFolders)
{
    EXPECT_EQ(vdhost::nativePath(L"C:\\data\\surface\\ground.pnt").generic_wstring(),
              L"C:/data/surface/ground.pnt");
    EXPECT_EQ(vdhost::nativePath(L"/tmp/a\\b/c").generic_wstring(), L"/tmp/a/b/c");
    EXPECT_EQ(vdhost::nativePath(L"").generic_wstring(), L"");
}

TEST(WinPath, CyrillicNamesAreUtf8Bytes)
{
    EXPECT_EQ(vdhost::nativePath(L"C:\\Трасса\\Земля.pnt").native(), "C:/Трасса/Земля.pnt");
}
} // namespace winPathTest
