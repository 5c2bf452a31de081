// The styles module loaded by name through the host's linker.

#include "VdBsApp.h"
#include "VdStStylesApp.h"

#include "ed/AcApDocManager.h"
#include "ge/AcGeContext.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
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

// The module's stored classes under their parents while it is loaded, and gone afterwards.
TEST_F(VdStStylesAppTest, RegistersItsStoredClassesUnderTheirParentsUntilUnloaded)
{
    const std::vector<std::pair<const wchar_t*, const wchar_t*>> classes{
        {L"VdDbStyleCopyHelper", L"AcDbObject"}, {L"VdDbStyleObject", L"AcDbObject"},
        {L"VdDbStyleEntity", L"VdDbEntity"},     {L"VdDbStyleCurve", L"VdDbCurve"},
        {L"VdDbBaseView", L"VdDbStyleEntity"},   {L"VdDbSettings", L"AcDbObject"},
        {L"VdDbSettingsGeneral", L"VdDbSettings"}, {L"VdDbStorageMap", L"AcDbObject"},
        {L"VdDbTreeNode", L"AcDbObject"},        {L"VdDbLabelSet", L"VdDbStyleObject"},
        {L"VdDbTableStyle", L"VdDbStyleObject"}, {L"VdDbStationDataSet", L"VdDbStyleObject"},
        {L"VdDbObjectStyle", L"VdDbStyleObject"}, {L"VdDbLabelStyle", L"VdDbStyleObject"}};
    ASSERT_TRUE(acrxLoadModule(L"VdStyles10.dbx", false));
    for (const auto& [name, parent] : classes)
    {
        SCOPED_TRACE(name);
        auto* cls = AcRxClass::cast(acrxClassDictionary->at(name));
        ASSERT_NE(cls, nullptr);
        ASSERT_NE(cls->myParent(), nullptr);
        EXPECT_STREQ(cls->myParent()->name(), parent);
    }
    ASSERT_TRUE(acrxUnloadModule(L"VdStyles10.dbx"));
    for (const auto& [name, parent] : classes)
        EXPECT_EQ(acrxClassDictionary->at(name), nullptr) << name;
}

// The module's tolerance holds while it is loaded (or its application object exists) and the
// value found before comes back afterwards, so that tests do not depend on their order.
TEST_F(VdStStylesAppTest, TheToleranceOfTheModuleEndsWithIt)
{
    const double host = AcGeContext::gTol.equalPoint();
    AcGeContext::gTol.setEqualPoint(3e-9);
    ASSERT_TRUE(acrxLoadModule(L"VdStyles10.dbx", false));
    EXPECT_DOUBLE_EQ(AcGeContext::gTol.equalPoint(), 1e-8);
    ASSERT_TRUE(acrxUnloadModule(L"VdStyles10.dbx"));
    EXPECT_DOUBLE_EQ(AcGeContext::gTol.equalPoint(), 3e-9);
    {
        VdStStylesApp app;
        EXPECT_DOUBLE_EQ(AcGeContext::gTol.equalPoint(), 1e-8);
    }
    EXPECT_DOUBLE_EQ(AcGeContext::gTol.equalPoint(), 3e-9);
    AcGeContext::gTol.setEqualPoint(host);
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
