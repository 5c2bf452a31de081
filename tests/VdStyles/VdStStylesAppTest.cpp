// The styles module loaded by name through the host's linker.

#include "VdBsApp.h"
#include "VdStStationEquations.h"
#include "VdStStylesApp.h"
#include "VdStValueDouble.h"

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

// The caller's equal-point tolerance is never the module's to keep: it is the same after the
// module loads, while its application object exists and after the value kinds and station
// equations computed, which still compare with 1e-8 whatever the caller's value (a number 5e-9
// from a whole one counts as whole, one 5e-7 from it does not).
TEST_F(VdStStylesAppTest, TheCallersToleranceStaysThroughLoadAndComputations)
{
    const double host = AcGeContext::gTol.equalPoint();
    for (const double caller : {1e-12, 3e-9, 1e-6})
    {
        SCOPED_TRACE(caller);
        AcGeContext::gTol.setEqualPoint(caller);
        ASSERT_TRUE(acrxLoadModule(L"VdStyles10.dbx", false));
        EXPECT_EQ(AcGeContext::gTol.equalPoint(), caller);
        {
            VdStStylesApp app;
            EXPECT_EQ(AcGeContext::gTol.equalPoint(), caller);
        }

        // Whole numbers without decimals: 5e-9 from zero is whole under 1e-8, 5e-7 is not.
        VdStValueDouble number;
        ASSERT_EQ(number.setFormatString(L"<[(P3)]>"), 1);
        number.setDropDecimalForWhole(VdSt::kDropDecimalYes);
        EXPECT_STREQ(number.valueString(5e-9), L"0");
        EXPECT_STREQ(number.valueString(5e-7), L"0.000");
        EXPECT_EQ(AcGeContext::gTol.equalPoint(), caller);
        // A station 5e-9 short of 1+00 (hundreds) is 1+00 under 1e-8.
        VdStStationEquations stationing;
        stationing.set(0.0, VdSt::kStationIncreasing, 5000.0, 1);
        int whole = -1;
        double rest = -1.0;
        ASSERT_EQ(stationing[VdSt::kDelimiterDigit2].externalStation(100.0 - 5e-9, whole, rest), 1);
        EXPECT_EQ(whole, 1);
        EXPECT_EQ(rest, 0.0);
        EXPECT_EQ(AcGeContext::gTol.equalPoint(), caller);

        ASSERT_TRUE(acrxUnloadModule(L"VdStyles10.dbx"));
        EXPECT_EQ(AcGeContext::gTol.equalPoint(), caller);
    }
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
