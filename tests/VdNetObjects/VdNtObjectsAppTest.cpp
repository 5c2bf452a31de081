// The networks module loaded by name through the host's linker: its place after the styles
// module, its module name, the utility line's class with its registration values, and the
// service that comes and goes with the module; the host program's module listing.

#include "VdBsApp.h"
#include "VdDbNet.h"

#include "AbortRecorder.h"
#include "TempFolder.h"

#include "ed/AcApDocManager.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"
#include "win/WinGuid.h"

#include "CommandOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vdNtObjectsAppTest
{
namespace
{
class VdNtObjectsAppTest : public ::testing::Test
{
protected:
    // Other suites of the program leave the module loaded (a load count of their own).
    void SetUp() override { vdhost::unloadAllModules(); }
    void TearDown() override { vdhost::unloadAllModules(); }
};

AcRxService* service(const wchar_t* name)
{
    return AcRxService::cast(acrxServiceDictionary->at(name));
}

TEST_F(VdNtObjectsAppTest, LoadsAfterTheStylesModuleWithTheLineAndTheService)
{
    ASSERT_TRUE(acrxLoadModule(L"VdNetObjects10.dbx", false));
    const std::vector<std::wstring> loaded = vdhost::loadedModules();
    const auto styles = std::find(loaded.begin(), loaded.end(), L"VdStyles10.dbx");
    const auto nets = std::find(loaded.begin(), loaded.end(), L"VdNetObjects10.dbx");
    ASSERT_NE(styles, loaded.end());
    ASSERT_NE(nets, loaded.end());
    EXPECT_LT(styles, nets);
    CString file;
    ASSERT_TRUE(VdBsApp::g_mapModules.Lookup(L"VdNetObjects", file));
    EXPECT_EQ(file, CString(L"VdNetObjects10.dbx"));

    AcRxClass* line = AcRxClass::cast(acrxClassDictionary->at(L"VdDbNet"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(VdDbNet::desc(), line);
    EXPECT_STREQ(line->myParent()->name(), L"VdDbCurve");
    EXPECT_STREQ(line->dxfName(), L"VDDBNET");
    EXPECT_EQ(line->proxyFlags(), 3071);
    const std::wstring description = line->appName();
    EXPECT_EQ(description, L"\"VdNetObjects\t\t\t\t\t\t |Product Desc:     Object of VdDbNet\t\t\t\t\t\t "
                           L"|Company:          Vardino\t\t\t\t\t\t |WEB Address:      www.vardino.ru\"");
    std::unique_ptr<AcRxObject> made(line->create());
    ASSERT_NE(VdDbNet::cast(made.get()), nullptr);
    EXPECT_EQ(VdDbNet::cast(nullptr), nullptr);
    CLSID id{};
    CLSID expected{};
    ASSERT_EQ(VdDbNet::cast(made.get())->getClassID(&id), Acad::eOk);
    CLSIDFromString(L"{87A3CC6B-162A-4839-ACD9-B5DADC3DD95C}", &expected);
    EXPECT_EQ(std::memcmp(&id, &expected, sizeof id), 0);
    ASSERT_NE(service(L"VardinoNetObjectsService"), nullptr);

    // A second registration by the same class changes nothing.
    VdDbNet::rxInit();
    EXPECT_EQ(AcRxClass::cast(acrxClassDictionary->at(L"VdDbNet")), line);

    made.reset();
    ASSERT_TRUE(acrxUnloadModule(L"VdNetObjects10.dbx"));
    EXPECT_EQ(acrxClassDictionary->at(L"VdDbNet"), nullptr);
    EXPECT_EQ(service(L"VardinoNetObjectsService"), nullptr);
    ASSERT_TRUE(acrxLoadModule(L"VdNetObjects10.dbx", false));
    EXPECT_NE(acrxClassDictionary->at(L"VdDbNet"), nullptr);
    EXPECT_NE(service(L"VardinoNetObjectsService"), nullptr);
}

// Another class object under the line's name stops the host with "Class mismatch".
TEST_F(VdNtObjectsAppTest, AnotherClassUnderTheLinesNameIsAMismatch)
{
    ASSERT_TRUE(acrxLoadModule(L"VdNetObjects10.dbx", false));
    AcRxDictionary* classes = acrxClassDictionary;
    AcRxClass* mine = VdDbNet::desc();
    AcRxClass* foreign = newAcRxClass(L"VdNtTestForeign", L"AcRxObject");
    ASSERT_NE(foreign, nullptr);
    ASSERT_EQ(classes->atPut(L"VdDbNet", foreign), mine);
    {
        AbortRecorder aborts;
        VdDbNet::rxInit();
        EXPECT_EQ(aborts.messages(), std::vector<std::wstring>{L"Class mismatch"});
    }
    EXPECT_EQ(classes->at(L"VdDbNet"), foreign);
    classes->atPut(L"VdDbNet", mine);
    deleteAcRxClass(foreign);
    EXPECT_EQ(classes->at(L"VdDbNet"), mine);
}

// The host program lists the module after the styles module with the line's class.
TEST(VdNtObjectsHostProgram, ListsTheModuleAfterTheStylesModuleWithTheLine)
{
    const std::string output = hostModuleListing();
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line); };
    ASSERT_NE(at("  VdStyles10.dbx"), lines.end()) << output;
    ASSERT_NE(at("  VdNetObjects10.dbx"), lines.end()) << output;
    EXPECT_LT(at("  VdStyles10.dbx"), at("  VdNetObjects10.dbx"));
    EXPECT_NE(at("  VdDbNet : VdDbCurve (DXF VDDBNET)"), lines.end()) << output;
}
} // namespace
} // namespace vdNtObjectsAppTest
