// The styles module loaded by name through the host's linker.

#include "VdBsApp.h"
#include "VdStStylesApp.h"

#include "ed/AcApDocManager.h"
#include "ge/AcGeContext.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vdStStylesAppTest
{
namespace
{
class VdStStylesAppTest : public ::testing::Test
{
protected:
    void SetUp() override { acDocManager->closeAll(); }
    void TearDown() override
    {
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
};

TEST_F(VdStStylesAppTest, LoadsAfterTheObjectsModuleWithItsServiceUntilUnloaded)
{
    ASSERT_TRUE(acrxLoadModule(L"VdStyles10.dbx", false));
    EXPECT_EQ(vdhost::loadedModules(),
              (std::vector<std::wstring>{L"VdMathematics10.arx", L"VdBase10.arx", L"VdUtilities10.arx",
                                         L"VdObjects10.dbx", L"VdStyles10.dbx"}));
    CString file;
    ASSERT_TRUE(VdBsApp::g_mapModules.Lookup(L"VdStyles", file));
    EXPECT_STREQ(file, L"VdStyles10.dbx");
    EXPECT_DOUBLE_EQ(AcGeContext::gTol.equalPoint(), 1e-8);
    EXPECT_TRUE(acrxServiceIsRegistered(L"VardinoService_Styles"));

    ASSERT_TRUE(acrxUnloadModule(L"VdStyles10.dbx"));
    EXPECT_FALSE(acrxServiceIsRegistered(L"VardinoService_Styles"));
}

TEST(VdStStylesApp, TheDependencyListIsTheObjectsModuleAlone)
{
    VdStStylesApp app;
    CStringArray* first = app.GetModuleDependencies();
    first->Add(L"Stale");
    CStringArray* second = app.GetModuleDependencies();
    EXPECT_EQ(second, first);
    ASSERT_EQ(second->GetSize(), 1);
    EXPECT_STREQ(second->GetAt(0), L"VdObjects");
    EXPECT_STREQ(app.GetModuleName(), L"VdStyles");
    EXPECT_FALSE(app.IsModuleARX());
}
} // namespace
} // namespace vdStStylesAppTest
