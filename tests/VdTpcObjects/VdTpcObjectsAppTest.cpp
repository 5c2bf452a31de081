// The topographic-plan module loaded by name through the host's linker: its place after the
// styles module, its classes and service (which go at unload even when the objects module's
// service went first), the cache record of a loaded drawing, the drawing's line view and the
// lock that object enabling keeps on the module.

#include "VdBsApp.h"
#include "VdDbRule.h"
#include "VdDbTrait.h"
#include "VdTpcObjectsApp.h"
#include "VdTpcObjectsModule.h"

#include "db/AcDbDatabase.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"

#include "TempFolder.h"

#include "../host/db/DxfAudit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vdTpcObjectsAppTest
{
namespace
{
// Documents, loaded modules and the class and service dictionaries belong to the process, not to
// the fixture object, so a test's leftovers would reach the next one. Each test loads the modules
// it needs itself, and TearDown also runs after a failed ASSERT has ended the test early.
class VdTpcObjectsAppTest : public ::testing::Test
{
protected:
    void SetUp() override { acDocManager->closeAll(); }
    void TearDown() override
    {
        // Drawings close first, so that no open document outlives the code of the modules it was
        // working with.
        acDocManager->closeAll();
        vdhost::unloadAllModules();
    }
};

// Asks by name instead of through the class's own descriptor, so the question also works once the
// module is gone.
bool registered(const wchar_t* name)
{
    return acrxClassDictionary->at(name) != nullptr;
}

// The cast gives null both for a missing entry and for an entry that is not a service, so
// comparing with nullptr is enough after an unload.
AcRxService* service(const wchar_t* name)
{
    return AcRxService::cast(acrxServiceDictionary->at(name));
}

TEST_F(VdTpcObjectsAppTest, LoadsAfterTheStylesModuleWithItsClassesAndService)
{
    ASSERT_TRUE(acrxLoadModule(L"VdStyles10.dbx", false)); // stays when the module leaves
    ASSERT_NE(service(L"VardinoService"), nullptr);
    // Counted with the styles module already loaded, so the later difference of one belongs to the
    // topographic-plan module alone.
    const int dependencies = service(L"VardinoService")->dependencyCount();
    ASSERT_TRUE(acrxLoadModule(L"VdTpcObjects10.dbx", false));
    // Two load calls give six modules, because prerequisites are loaded too. The whole list is
    // compared, so an extra module or a changed order fails as well.
    EXPECT_EQ(vdhost::loadedModules(),
              (std::vector<std::wstring>{L"VdMathematics10.arx", L"VdBase10.arx", L"VdUtilities10.arx",
                                         L"VdObjects10.dbx", L"VdStyles10.dbx", L"VdTpcObjects10.dbx"}));
    CString file;
    ASSERT_TRUE(VdBsApp::g_mapModules.Lookup(L"VdTpcObjects", file));
    EXPECT_EQ(file, CString(L"VdTpcObjects10.dbx"));
    ASSERT_NE(vdtcGetObjectApp(), nullptr);
    EXPECT_STREQ(vdtcGetObjectApp()->GetModuleName(), L"VdTpcObjects");
    EXPECT_TRUE(registered(L"VdDbRule"));
    EXPECT_TRUE(registered(L"VdDbTrait"));
    EXPECT_TRUE(registered(L"VdDbPolylineParam"));
    EXPECT_TRUE(registered(L"VdDb3dPolylineParam"));
    ASSERT_NE(service(L"VardinoService_Topoplan"), nullptr);
    EXPECT_EQ(service(L"VardinoService")->dependencyCount(), dependencies + 1);

    ASSERT_TRUE(acrxUnloadModule(L"VdTpcObjects10.dbx"));
    EXPECT_FALSE(registered(L"VdDbRule"));
    EXPECT_FALSE(registered(L"VdDbTrait"));
    EXPECT_FALSE(registered(L"VdDbPolylineParam"));
    EXPECT_FALSE(registered(L"VdDb3dPolylineParam"));
    EXPECT_EQ(service(L"VardinoService_Topoplan"), nullptr);
    // The styles module is still loaded and keeps this service present; the count back at its
    // first value shows that the unload released its dependency.
    ASSERT_NE(service(L"VardinoService"), nullptr);
    EXPECT_EQ(service(L"VardinoService")->dependencyCount(), dependencies);
}

// The module's classes and service leave with it, even when the objects module's service has
// gone first.
TEST_F(VdTpcObjectsAppTest, UnloadRemovesClassesAndServiceWhenTheObjectsServiceLeftFirst)
{
    ASSERT_TRUE(acrxLoadModule(L"VdTpcObjects10.dbx", false));
    // The dictionary hands back the entry it removes, and the test then deletes it. The unload
    // that follows has to manage with neither the entry nor the object.
    AcRxObject* objectsService = acrxServiceDictionary->remove(L"VardinoService");
    ASSERT_NE(objectsService, nullptr);
    delete objectsService;
    ASSERT_TRUE(acrxUnloadModule(L"VdTpcObjects10.dbx"));
    EXPECT_FALSE(registered(L"VdDbRule"));
    EXPECT_FALSE(registered(L"VdDbTrait"));
    EXPECT_FALSE(registered(L"VdDbSlope2d"));
    EXPECT_FALSE(registered(L"VdDbSlope2dStyle"));
    EXPECT_FALSE(registered(L"VdDbSettingsTopoplan"));
    EXPECT_EQ(service(L"VardinoService_Topoplan"), nullptr);

    // Loaded again, everything comes back.
    ASSERT_TRUE(acrxLoadModule(L"VdTpcObjects10.dbx", false));
    EXPECT_TRUE(registered(L"VdDbRule"));
    EXPECT_NE(service(L"VardinoService_Topoplan"), nullptr);
}

TEST_F(VdTpcObjectsAppTest, ALoadedDrawingHasACacheRecordUntilItUnloads)
{
    ASSERT_TRUE(acrxLoadModule(L"VdTpcObjects10.dbx", false));
    VdTpcObjectsApp* app = vdtcGetObjectApp();
    EXPECT_EQ(app->getGraphView(), 0); // no drawing
    AcApDocument* doc = acDocManager->createDocument();
    // The load message is sent by hand and carries no drawing, so the module has to find the
    // current document itself.
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    ASSERT_NE(app->dataCache()->record(doc->database()), nullptr);
    EXPECT_EQ(app->getGraphView(), 1);
    // Both values are refused and view 1 stays, whereas 3 below is accepted.
    for (int view : {0, 5})
    {
        app->setGraphView(view);
        EXPECT_EQ(app->getGraphView(), 1);
    }
    app->setGraphView(3);
    EXPECT_EQ(app->getGraphView(), 3);
    // The document stays open here, so its database can still serve as the key for the lookup that
    // must now find nothing. The view is 0 again without a record.
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kUnloadDwgMsg, nullptr));
    EXPECT_EQ(app->dataCache()->record(doc->database()), nullptr);
    EXPECT_EQ(app->getGraphView(), 0);
}

TEST_F(VdTpcObjectsAppTest, ObjectEnablingLocksTheModuleUntilEveryEnableIsSwitchedOff)
{
    ASSERT_TRUE(acrxLoadModule(L"VdTpcObjects10.dbx", false));
    VdTpcObjectsApp* app = vdtcGetObjectApp();
    void* appId = app->GetAppID();
    EXPECT_FALSE(acrxDynamicLinker->isApplicationLocked(appId));
    app->setObjectEnable(1);
    app->setObjectEnable(1);
    EXPECT_EQ(app->objectEnable(), 1);
    EXPECT_TRUE(acrxDynamicLinker->isApplicationLocked(appId));
    // The flag and the lock count part here: two switches on made the count 2, this one clears the
    // flag but only lowers the count to 1, and the lock goes at 0.
    app->setObjectEnable(0);
    EXPECT_EQ(app->objectEnable(), 0);
    EXPECT_EQ(VdTpcObjectsApp::objectEnableLockCount(), 1);
    EXPECT_TRUE(acrxDynamicLinker->isApplicationLocked(appId));
    app->setObjectEnable(0);
    EXPECT_EQ(VdTpcObjectsApp::objectEnableLockCount(), 0);
    EXPECT_FALSE(acrxDynamicLinker->isApplicationLocked(appId));
    // A switch off too many keeps the count at 0: the next switch on locks again.
    app->setObjectEnable(0);
    // Were the count to fall to -1, the next switch on would only bring it to 0 and leave the
    // module unlocked.
    EXPECT_EQ(VdTpcObjectsApp::objectEnableLockCount(), 0);
    app->setObjectEnable(1);
    EXPECT_TRUE(acrxDynamicLinker->isApplicationLocked(appId));
    // Balances the last switch on, so that TearDown meets an unlocked module.
    app->setObjectEnable(0);
    EXPECT_FALSE(acrxDynamicLinker->isApplicationLocked(appId));
}
// The host program lists the module after the styles module, with its classes and their DXF
// names.
TEST(VdTpcObjectsHostProgram, ListsTheModuleAfterTheStylesModuleWithItsClasses)
{
    TempFolder folder("vd-topo-modules");
    // The module folder is passed as an environment variable set in front of the command; quoting
    // keeps paths with spaces in one piece.
    const std::string command =
        std::string("VD_MODULE_DIR=") + shellQuoted(VD_MODULE_DIR) + " " + shellQuoted(VD_HOST_PROGRAM) + " modules";
    std::string output;
    ASSERT_EQ(runCaptured(command, folder / "vdhost.txt", output), 0) << output;
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Matches whole lines, including the two leading spaces, and gives end() when there is none.
    const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line); };
    ASSERT_NE(at("  VdStyles10.dbx"), lines.end()) << output;
    // Must hold before the order is compared: a missing line gives end(), which lies after every
    // found line and would pass as "later".
    ASSERT_NE(at("  VdTpcObjects10.dbx"), lines.end()) << output;
    EXPECT_LT(at("  VdStyles10.dbx"), at("  VdTpcObjects10.dbx"));
    EXPECT_NE(at("  VdDbRule : AcDbObject (DXF VDDBRULE)"), lines.end()) << output;
    EXPECT_NE(at("  VdDbTrait : AcDbObject (DXF VDDBTRAIT)"), lines.end()) << output;
    EXPECT_NE(at("  VdDbPolylineParam : AcDbPolyline (DXF VDDBPOLYLINEPARAM)"), lines.end()) << output;
    EXPECT_NE(at("  VdDb3dPolylineParam : VdDb3dPolyline (DXF VDDB3DPOLYLINEPARAM)"), lines.end()) << output;
    EXPECT_NE(at("  VdDbSlope2d : VdDbEntity (DXF VDDBSLOPE2D)"), lines.end()) << output;
    EXPECT_NE(at("  VdDbSlope2dStyle : VdDbObjectStyle (DXF VDDBSLOPE2DSTYLE)"), lines.end()) << output;
    EXPECT_NE(at("  VdDbSettingsTopoplan : VdDbSettings (DXF VdDbSettingsTopoplan)"), lines.end()) << output;
}
} // namespace
} // namespace vdTpcObjectsAppTest
