// The base module's instance and folder, and the support files it names.

#include "vdbsFiles.h"
#include "vdbsResources.h"

#include "db/AcDbHostApplicationServices.h"
#include "ed/AcApDocManager.h"
#include "mfc/AfxResources.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/VdUiResources.h"
#include "ui/WinUser.h"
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

// The base module's table is there while the module is loaded through the linker (its DLL
// entry registers it) and gone after it left.
class VdbsStrings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        acDocManager->createDocument();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
    }
    void TearDown() override
    {
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
};

TEST_F(VdbsStrings, TextsComeByIdAndFormatWithTheirArguments)
{
    const HINSTANCE before = AfxGetResourceHandle();
    EXPECT_EQ(std::wstring(vdbsLoadString(1036)), L"Значение имеет неправильный формат.");
    EXPECT_EQ(std::wstring(vdbsLoadString(1038)), L"*Различные*");
    EXPECT_TRUE(vdbsLoadString(999999).IsEmpty());
    EXPECT_EQ(std::wstring(vdbsFormatString(1005, L"\"Шаг\"", L"1", L"10")),
              L"Значение для \"Шаг\" должно быть в диапазоне\nот 1 до 10.");
    EXPECT_EQ(std::wstring(vdbsFormatString(1037, 1, 1000000000)),
              L"Значение должно быть в диапазоне\nот 1 до 1000000000.");
    // The resource handle is back where it was.
    EXPECT_EQ(AfxGetResourceHandle(), before);
}

TEST_F(VdbsStrings, AnIdTheBaseModuleLacksIsEmptyEvenWhenAnotherModuleHasIt)
{
    // The mathematics module (loaded first) holds string 1016; the base module does not.
    CString other;
    ASSERT_TRUE(other.LoadString(1016));
    EXPECT_TRUE(vdbsLoadString(1016).IsEmpty());
}

TEST_F(VdbsStrings, TheProductIconIsIcon3000OfTheBaseModule)
{
    const HICON icon = vdbsGetVardinoIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon, vdhost::LoadIconW(vdbsGetInstance(), MAKEINTRESOURCEW(3000)));
    EXPECT_TRUE(vdhost::hasImage(vdbsGetInstance(), vdhost::UiResourceKind::Icon, 3000));
    vdhost::unloadAllModules();
    EXPECT_TRUE(vdbsLoadString(1036).IsEmpty());
    EXPECT_FALSE(vdhost::hasImage(vdbsGetInstance(), vdhost::UiResourceKind::Icon, 3000));
}
} // namespace vdbsResourcesTest
