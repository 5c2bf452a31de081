// The utilities module loaded by name through the host's linker, as the host loads it.

#include "VdBsApp.h"
#include "VdUtUtilitiesApp.h"

#include "ed/AcEdCommandStack.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vdUtUtilitiesAppTest
{
namespace
{
CString mapped(const wchar_t* logicalName)
{
    CString file;
    VdBsApp::g_mapModules.Lookup(logicalName, file);
    return file;
}

class VdUtUtilitiesAppTest : public ::testing::Test
{
protected:
    void TearDown() override { vdhost::unloadAllModules(); }
};

TEST_F(VdUtUtilitiesAppTest, LoadingTheModuleLoadsItsDependenciesFirstAndUnloadingReleasesThem)
{
    ASSERT_TRUE(acrxLoadModule(L"VdUtilities10.arx", false));
    EXPECT_EQ(vdhost::loadedModules(),
              (std::vector<std::wstring>{L"VdMathematics10.arx", L"VdBase10.arx", L"VdUtilities10.arx"}));
    for (const wchar_t* file : {L"VdMathematics10.arx", L"VdBase10.arx", L"VdUtilities10.arx"})
    {
        EXPECT_FALSE(acrxDynamicLinker->isApplicationLocked(file)) << file;
        EXPECT_TRUE(acrxDynamicLinker->isAppMDIAware(file)) << file;
    }
    EXPECT_STREQ(mapped(L"VdUtilities"), L"VdUtilities10.arx");
    EXPECT_STREQ(mapped(L"VdBase"), L"VdBase10.arx");
    EXPECT_STREQ(mapped(L"VdMathematics"), L"VdMathematics10.arx");
    EXPECT_STREQ(mapped(L"VdMathematicsEx"), L"VdMathematicsEx10.arx");
    // The groups "VdUtilities" and "VdBase" hold no command.
    EXPECT_TRUE(acedRegCmds->commandNames(L"VdUtilities").empty());
    EXPECT_TRUE(acedRegCmds->commandNames(L"VdBase").empty());

    // One unload takes the whole chain away; the map keeps every name for the process's life.
    ASSERT_TRUE(acrxUnloadModule(L"VdUtilities10.arx"));
    EXPECT_TRUE(vdhost::loadedModules().empty());
    EXPECT_STREQ(mapped(L"VdUtilities"), L"VdUtilities10.arx");
    EXPECT_STREQ(mapped(L"VdBase"), L"VdBase10.arx");
    EXPECT_STREQ(mapped(L"VdMathematicsEx"), L"VdMathematicsEx10.arx");

    // And it loads again.
    ASSERT_TRUE(acrxLoadModule(L"VdUtilities10.arx", false));
    EXPECT_EQ(vdhost::loadedModules().size(), 3u);
}
TEST(VdUtUtilitiesApp, TheDependencyListIsOneArrayRefilledWithTheBaseModuleOnEveryCall)
{
    VdUtUtilitiesApp app;
    CStringArray* first = app.GetModuleDependencies();
    ASSERT_NE(first, nullptr);
    first->Add(L"Stale"); // whatever a caller left in it goes at the next call
    CStringArray* second = app.GetModuleDependencies();
    EXPECT_EQ(second, first);
    ASSERT_EQ(second->GetSize(), 1);
    EXPECT_STREQ(second->GetAt(0), L"VdBase");
    EXPECT_STREQ(app.GetModuleName(), L"VdUtilities");
    EXPECT_EQ(app.OnkInitAppMsg(), AcRx::kRetOK);
}
} // namespace
} // namespace vdUtUtilitiesAppTest
