// The corridors module loaded by name through the host's linker: its name, its dependency list
// and the modules it loads first.

#include "VdBsApp.h"
#include "VdCorObjectsModule.h"
#include "VdCrObjectsApp.h"

#include "ed/AcApDocManager.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

namespace vdCrObjectsAppTest
{
namespace
{
class VdCrObjectsAppTest : public ::testing::Test
{
protected:
    void SetUp() override { acDocManager->closeAll(); }
    void TearDown() override
    {
        acDocManager->closeAll();
        vdhost::unloadAllModules();
    }
};

// The list is rebuilt on every call: repeated calls give the same three names, not a list that
// grows.
TEST_F(VdCrObjectsAppTest, LoadsAfterItsDependenciesWhichAreRebuiltOnEveryCall)
{
    ASSERT_TRUE(acrxLoadModule(L"VdCorObjects10.dbx", false));
    for (const wchar_t* dependency : {L"VdSecObjects10.dbx", L"VdSrfObjects10.dbx", L"VdNetObjects10.dbx"})
        EXPECT_TRUE(acrxAppIsLoaded(dependency)) << CString(dependency).GetString();
    VdCrObjectsApp* app = vdcrModuleApp();
    ASSERT_NE(app, nullptr);
    EXPECT_STREQ(app->GetModuleName(), L"VdCorObjects");
    EXPECT_FALSE(app->IsModuleARX());
    CString file;
    EXPECT_TRUE(VdBsApp::g_mapModules.Lookup(L"VdCorObjects", file));
    EXPECT_EQ(file, CString(L"VdCorObjects10.dbx"));
    for (int call = 0; call < 3; ++call)
    {
        CStringArray* dependencies = app->GetModuleDependencies();
        ASSERT_EQ(dependencies->GetSize(), 3);
        EXPECT_EQ(dependencies->GetAt(0), CString(L"VdSecObjects"));
        EXPECT_EQ(dependencies->GetAt(1), CString(L"VdSrfObjects"));
        EXPECT_EQ(dependencies->GetAt(2), CString(L"VdNetObjects"));
    }
}
} // namespace
} // namespace vdCrObjectsAppTest
