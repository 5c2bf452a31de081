// The profiles module loaded by name through the host's linker: after the alignments module,
// with its logical name and service until it is unloaded.

#include "VdBsApp.h"
#include "VdPfObjectsApp.h"

#include "ed/AcApDocManager.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"
#include "win/WinModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vdPfObjectsAppTest
{
namespace
{
class VdPfObjectsAppTest : public ::testing::Test
{
protected:
    void SetUp() override { acDocManager->closeAll(); }
    void TearDown() override
    {
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
};

TEST_F(VdPfObjectsAppTest, LoadsAfterTheAlignmentsModuleWithItsServiceUntilUnloaded)
{
    ASSERT_TRUE(acrxLoadModule(L"VdPrfObjects10.dbx", false));
    EXPECT_EQ(vdhost::loadedModules(),
              (std::vector<std::wstring>{L"VdMathematics10.arx", L"VdBase10.arx", L"VdUtilities10.arx",
                                         L"VdObjects10.dbx", L"VdStyles10.dbx", L"VdAlgObjects10.dbx",
                                         L"VdPrfObjects10.dbx"}));
    CString file;
    ASSERT_TRUE(VdBsApp::g_mapModules.Lookup(L"VdPrfObjects", file));
    EXPECT_STREQ(file, L"VdPrfObjects10.dbx");
    EXPECT_TRUE(acrxServiceIsRegistered(L"VardinoService_Profile"));

    ASSERT_TRUE(acrxUnloadModule(L"VdPrfObjects10.dbx"));
    EXPECT_FALSE(acrxServiceIsRegistered(L"VardinoService_Profile"));
}

TEST(VdPfObjectsApp, TheDependencyListIsTheAlignmentsModuleAlone)
{
    VdPfObjectsApp app;
    CStringArray* first = app.GetModuleDependencies();
    first->Add(L"Stale");
    CStringArray* second = app.GetModuleDependencies();
    EXPECT_EQ(second, first);
    ASSERT_EQ(second->GetSize(), 1);
    EXPECT_STREQ(second->GetAt(0), L"VdAlgObjects");
    EXPECT_STREQ(app.GetModuleName(), L"VdPrfObjects");
    EXPECT_FALSE(app.IsModuleARX());
}
} // namespace
} // namespace vdPfObjectsAppTest
