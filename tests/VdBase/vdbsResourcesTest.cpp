// The base module's instance and folder, and the support files it names.

#include "vdbsFiles.h"
#include "vdbsResources.h"

#include "db/AcDbHostApplicationServices.h"
#include "win/WinString.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <string>

namespace vdbsResourcesTest
{
namespace
{
// The folder of the test program: the build puts it beside the modules.
std::filesystem::path programFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}
} // namespace

TEST(VdbsResources, TheInstanceIsTheLoadersHandleOfTheBaseModule)
{
    const std::string file = (programFolder() / "VdBase10.arx").string();
    void* handle = ::dlopen(file.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr) << file << " is not the loaded base module";
    ::dlclose(handle);
    EXPECT_EQ(vdbsGetInstance(), reinterpret_cast<HINSTANCE>(handle));
}

TEST(VdbsResources, AppPathIsTheBaseModulesFolderWithASeparator)
{
    const std::wstring path(vdbsGetAppPath());
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), L'/');
    EXPECT_EQ(path, vdhost::utf8ToWide(programFolder().string()) + L"/");
    EXPECT_TRUE(std::filesystem::is_regular_file(vdhost::wideToUtf8(path) + "VdBase10.arx"));
}

TEST(VdbsResources, TheNamedSupportFilesAreTheOnesTheHostShips)
{
    EXPECT_EQ(std::wstring(vdbsGetLinetypesFileName()), L"acadiso.lin");
    EXPECT_EQ(std::wstring(vdbsGetHatchesFileName()), L"acadiso.pat");
    for (const CString& name : {vdbsGetLinetypesFileName(), vdbsGetHatchesFileName()})
    {
        ACHAR found[4096] = {};
        EXPECT_EQ(acdbHostApplicationServices()->findFile(found, 4096, name), Acad::eOk)
            << vdhost::wideToUtf8(static_cast<const wchar_t*>(name));
    }
}
} // namespace vdbsResourcesTest
