// The alignments module loaded by name through the host's linker.

#include "VdAgObjectsApp.h"
#include "VdBsApp.h"

#include "ed/AcApDocManager.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vdAgObjectsAppTest
{
namespace
{
class VdAgObjectsAppTest : public ::testing::Test
{
protected:
    void SetUp() override { acDocManager->closeAll(); }
    void TearDown() override
    {
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
};

TEST_F(VdAgObjectsAppTest, LoadsAfterTheStylesModuleWithItsServiceUntilUnloaded)
{
    ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
    EXPECT_EQ(vdhost::loadedModules(),
              (std::vector<std::wstring>{L"VdMathematics10.arx", L"VdBase10.arx", L"VdUtilities10.arx",
                                         L"VdObjects10.dbx", L"VdStyles10.dbx", L"VdAlgObjects10.dbx"}));
    CString file;
    ASSERT_TRUE(VdBsApp::g_mapModules.Lookup(L"VdAlgObjects", file));
    EXPECT_STREQ(file, L"VdAlgObjects10.dbx");
    EXPECT_TRUE(acrxServiceIsRegistered(L"VardinoService_Alignment"));
    auto* settings = AcRxClass::cast(acrxClassDictionary->at(L"VdDbSettingsAlignment"));
    ASSERT_NE(settings, nullptr);
    EXPECT_STREQ(settings->myParent()->name(), L"VdDbSettings");
    EXPECT_STREQ(settings->dxfName(), L"VDDBSETTINGSALIGNMENT");
    EXPECT_STREQ(settings->appName(), L"VdAlgObjects|Установки трассы ");

    ASSERT_TRUE(acrxUnloadModule(L"VdAlgObjects10.dbx"));
    EXPECT_FALSE(acrxServiceIsRegistered(L"VardinoService_Alignment"));
    EXPECT_EQ(acrxClassDictionary->at(L"VdDbSettingsAlignment"), nullptr);
}

TEST(VdAgObjectsApp, TheDependencyListIsTheStylesModuleAlone)
{
    VdAgObjectsApp app;
    CStringArray* first = app.GetModuleDependencies();
    first->Add(L"Stale");
    CStringArray* second = app.GetModuleDependencies();
    EXPECT_EQ(second, first);
    ASSERT_EQ(second->GetSize(), 1);
    EXPECT_STREQ(second->GetAt(0), L"VdStyles");
    EXPECT_STREQ(app.GetModuleName(), L"VdAlgObjects");
    EXPECT_FALSE(app.IsModuleARX());
}
} // namespace
} // namespace vdAgObjectsAppTest
