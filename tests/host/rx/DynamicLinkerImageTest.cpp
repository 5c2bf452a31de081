// The dlopen side of the dynamic linker: the names a shared object needs, read from its
// dynamic section in memory, and the symbols it defines itself.

#include "rx/VdModuleImage.h"

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace dynamicLinkerImageTest
{
using ::testing::Contains;
using ::testing::Not;

namespace
{
const std::string kModuleDir = VD_TEST_MODULE_DIR;
const std::string kFaultyDir = VD_TEST_FAULTY_MODULE_DIR;

TEST(DynamicLinkerImageTest, NeededNamesAreTheLinkedLibraries)
{
    VdModuleImage addon;
    std::string error;
    ASSERT_TRUE(addon.open(kModuleDir + "/VdTestAddon.dbx", error)) << error;
    EXPECT_EQ(addon.path(), std::filesystem::canonical(kModuleDir + "/VdTestAddon.dbx").string());
    std::vector<std::string> names;
    ASSERT_TRUE(addon.neededNames(names));
    // What the build linked it with: the base module by its SONAME, the host, the C library.
    EXPECT_THAT(names, Contains("VdTestBase.arx"));
    EXPECT_THAT(names, Contains("libvdhost_rx.so"));
    EXPECT_THAT(names, Contains("libc.so.6"));
    EXPECT_THAT(names, Not(Contains("VdTestAddon.dbx")));

    // The base is mapped now, found by the name the entry gives, as the same object a handle
    // by path gives.
    VdModuleImage base;
    ASSERT_TRUE(base.openMapped("VdTestBase.arx"));
    VdModuleImage byPath;
    ASSERT_TRUE(byPath.open(kModuleDir + "/VdTestBase.arx", error)) << error;
    EXPECT_EQ(base.linkMap(), byPath.linkMap());
    ASSERT_TRUE(base.neededNames(names));
    EXPECT_THAT(names, Not(Contains("VdTestBase.arx")));
    EXPECT_THAT(names, Not(Contains("VdTestAddon.dbx")));

    VdModuleImage absent;
    EXPECT_FALSE(absent.openMapped("VdTestNeverBuilt.arx"));
    EXPECT_FALSE(absent.isOpen());
    EXPECT_FALSE(absent.neededNames(names));
}

TEST(DynamicLinkerImageTest, OwnSymbolsExcludeThoseOfDependencies)
{
    VdModuleImage noEntry;
    std::string error;
    ASSERT_TRUE(noEntry.open(kFaultyDir + "/VdTestNoEntry.arx", error)) << error;
    // dlsym through the handle searches the dependencies too and finds the base's entry.
    EXPECT_NE(::dlsym(noEntry.handle(), "acrxEntryPoint"), nullptr);
    EXPECT_EQ(noEntry.ownSymbol("acrxEntryPoint"), nullptr);
    EXPECT_NE(noEntry.ownSymbol("DllMain"), nullptr);
    EXPECT_NE(noEntry.ownSymbol("vdtnBaseClass"), nullptr);
    EXPECT_EQ(noEntry.ownSymbol("vdtnNoSuchFunction"), nullptr);

    VdModuleImage base;
    ASSERT_TRUE(base.openMapped("VdTestBase.arx"));
    void* entry = base.ownSymbol("acrxEntryPoint");
    EXPECT_NE(entry, nullptr);
    EXPECT_EQ(entry, ::dlsym(noEntry.handle(), "acrxEntryPoint"));
    // The DllMain the library's handle answers is its own, not the base's.
    EXPECT_NE(base.ownSymbol("DllMain"), noEntry.ownSymbol("DllMain"));

    // Closing leaves a moved-from or closed image empty.
    VdModuleImage moved = std::move(noEntry);
    EXPECT_FALSE(noEntry.isOpen());
    EXPECT_TRUE(moved.isOpen());
    moved.close();
    EXPECT_EQ(moved.ownSymbol("DllMain"), nullptr);
    EXPECT_EQ(::dlopen((kFaultyDir + "/VdTestNoEntry.arx").c_str(), RTLD_LAZY | RTLD_NOLOAD), nullptr);
}

TEST(DynamicLinkerImageTest, OpenSaysWhyItFails)
{
    VdModuleImage image;
    std::string error;
    EXPECT_FALSE(image.open(kModuleDir + "/VdTestNeverBuilt.arx", error));
    EXPECT_THAT(error, ::testing::HasSubstr("VdTestNeverBuilt.arx"));
    EXPECT_FALSE(image.isOpen());
    EXPECT_EQ(image.path(), "");
}
} // namespace
} // namespace dynamicLinkerImageTest
