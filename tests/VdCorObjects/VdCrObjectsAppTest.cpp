// The corridors module loaded by name through the host's linker: its name, its dependency list
// rebuilt on every call, the settings class coming and going with it, the host program's
// module list and the exported names.

#include "VdBsApp.h"
#include "VdCorObjectsModule.h"
#include "VdCrObjectsApp.h"

#include "ed/AcApDocManager.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/acrxRegistry.h"

#include "CommandOutput.h"

#include <gtest/gtest.h>

#include <string>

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

TEST_F(VdCrObjectsAppTest, LoadsAfterItsDependenciesWithItsSettingsClassAndUnloadsWithoutIt)
{
    ASSERT_TRUE(acrxLoadModule(L"VdCorObjects10.dbx", false));
    for (const wchar_t* dependency : {L"VdSecObjects10.dbx", L"VdSrfObjects10.dbx", L"VdNetObjects10.dbx"})
        EXPECT_TRUE(acrxAppIsLoaded(dependency)) << CString(dependency).GetString();
    VdCrObjectsApp* app = vdcrModuleApp();
    ASSERT_NE(app, nullptr);
    CString file;
    ASSERT_TRUE(VdBsApp::g_mapModules.Lookup(L"VdCorObjects", file));
    EXPECT_STREQ(file, L"VdCorObjects10.dbx");

    auto* cls = AcRxClass::cast(acrxClassDictionary->at(L"VdDbSettingsCorridor"));
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->myParent()->name(), L"VdDbSettings");
    EXPECT_STREQ(cls->dxfName(), L"VDDBSETTINGSCORRIDOR");
    EXPECT_EQ(cls->proxyFlags(), 0);
    EXPECT_EQ(std::wstring(cls->appName()).rfind(L"VdCrObjects", 0), 0u);

    ASSERT_TRUE(acrxUnloadModule(L"VdCorObjects10.dbx"));
    EXPECT_EQ(acrxClassDictionary->at(L"VdDbSettingsCorridor"), nullptr);
    EXPECT_EQ(vdcrModuleApp(), nullptr);
}

// The list is rebuilt on every call: whatever a caller added to it is gone at the next call,
// which gives the same three names again.
TEST(VdCrObjectsApp, TheDependenciesAreRebuiltOnEveryCall)
{
    VdCrObjectsApp app;
    CStringArray* first = app.GetModuleDependencies();
    first->Add(L"Stale");
    for (int call = 0; call < 3; ++call)
    {
        CStringArray* dependencies = app.GetModuleDependencies();
        EXPECT_EQ(dependencies, first);
        ASSERT_EQ(dependencies->GetSize(), 3);
        EXPECT_STREQ(dependencies->GetAt(0), L"VdSecObjects");
        EXPECT_STREQ(dependencies->GetAt(1), L"VdSrfObjects");
        EXPECT_STREQ(dependencies->GetAt(2), L"VdNetObjects");
    }
    EXPECT_STREQ(app.GetModuleName(), L"VdCorObjects");
    EXPECT_FALSE(app.IsModuleARX());
}

// "vdhost modules" over the build's module folder: the module with its settings class.
TEST(VdCrObjectsApp, TheHostProgramListsTheModuleWithItsClasses)
{
    const std::string output = hostModuleListing();
    const size_t module = output.find("  VdCorObjects10.dbx\n");
    ASSERT_NE(module, std::string::npos) << output;
    const size_t settings = output.find("  VdDbSettingsCorridor : VdDbSettings (DXF VDDBSETTINGSCORRIDOR)\n");
    EXPECT_NE(settings, std::string::npos) << output;
}

// The module's functions are exported under their C++ names (vdcrSubassemblyBaseClass is
// overloaded by name and by index).
TEST(VdCrObjectsApp, TheFunctionsAreExported)
{
    const std::string symbols = moduleSymbols("VdCorObjects10.dbx", "-DC");
    for (const char* name :
         {"vdcrStyleManager()", "vdcrOpenCorridorSettings(AcDb::OpenMode)", "vdcrUseAutomaticalUpdate()",
          "vdcrEraseEntity(AcDbObjectId const&)", "vdcrRegisterSubassemblyBaseClass(VdCrSubassembly*)",
          "vdcrUnregisterSubassemblyBaseClasses()", "vdcrSubassemblyBaseClass(CString const&)",
          "vdcrSubassemblyBaseClass(int)", "vdcrSubassembliesRegisteredCount()",
          "vdcrSetCorridorGetSurfaceSectionFunc(", "vdcrGetSurfaceSectionPtr(", "vdcrSetRiseEventFunc(",
          "vdcrIntegerToString(int)", "vdcrDoubleToString(double)",
          "vdcrDistanceToString(double, int, CString const&)", "vdcrCoordinateToString(double, int)",
          "vdcrElevationToString(double, int)", "vdcrAngleToString(double, int)",
          "vdcrDirectionToString(double, int)", "vdcrAreaToString(double, int)", "vdcrVolumeToString(double, int)",
          "vdcrGradeToString(double, int)", "vdcrSlopeToString(double, int)",
          "vdcrStringToInteger(CString const&, int&)", "vdcrStringToDouble(CString const&, double&)",
          "vdcrStringToDistance(CString const&, double&)", "vdcrStringToCoordinate(CString const&, double&)",
          "vdcrStringToElevation(CString const&, double&)", "vdcrStringToAngle(CString const&, double&)",
          "vdcrStringToDirection(CString const&, double&)", "vdcrStringToArea(CString const&, double&)",
          "vdcrStringToVolume(CString const&, double&)", "vdcrStringToGrade(CString const&, double&)",
          "vdcrStringToSlope(CString const&, double&)"})
        EXPECT_NE(symbols.find(std::string(" ") + name), std::string::npos) << name;
    EXPECT_NE(symbols.find(" acrxEntryPoint\n"), std::string::npos);
    // Two members of the applied subassembly are spelt with the Cyrillic capital Es, as the
    // modules that call them name them; the Latin spelling is not exported.
    for (const char* name : {"getStartСhangedParamPosition", "getNextСhangedParamAssoc"})
        EXPECT_NE(symbols.find(std::string("VdRsAppliedSubassembly::") + name + "("), std::string::npos) << name;
    for (const char* name : {"getStartChangedParamPosition", "getNextChangedParamAssoc"})
        EXPECT_EQ(symbols.find(name), std::string::npos) << name;
}
} // namespace
} // namespace vdCrObjectsAppTest
