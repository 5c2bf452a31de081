// The module's fences and stairs in drawings: the classes in the module's registration order
// (as the host program lists them), a switch between model space and a layout inside a command
// and a drawing load that redraw every fence, and a drawing saved and read back with a fence
// of two gates and stairs of two flights.

#include "VdCivObjectsModule.h"
#include "VdCvObjectsApp.h"
#include "VdDb3dFence.h"
#include "VdDbStairs.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbObjectPointer.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/EdCommandRunner.h"
#include "ed/EdSysVars.h"
#include "ed/acedSysVar.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/acrxRegistry.h"
#include "win/WinModule.h"

#include "TempFolder.h"

#include "CommandOutput.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <string>
#include <vector>

namespace vdCvObjectsAppSiteTest
{
namespace
{
// Each test starts with no open documents, default system variables and the module loaded, and
// leaves the host without modules for whichever test runs next.
class VdCvObjectsAppSiteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        vdhost::resetSystemVariables();
        ASSERT_TRUE(acrxLoadModule(L"VdCivObjects10.dbx", false));
    }
    void TearDown() override
    {
        // Documents are closed before the modules are unloaded, because a stairs object in an open
        // drawing makes the module refuse to unload.
        acDocManager->closeAll();
        vdhost::resetSystemVariables();
        vdhost::unloadAllModules();
    }
};

// Puts a new entity into model space and closes both the space and the entity. The database owns
// the entity from then on, so callers keep the returned id and not the pointer.
AcDbObjectId append(AcDbDatabase* db, AcDbEntity* entity)
{
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    space->close();
    entity->close();
    return id;
}

// A fence (0,0)-(32,0)-(32,20) with gates of width 2 at 8 and of width 3 at (32,10).
VdDb3dFence* gatedFence()
{
    // The vertices carry elevations 1, 2 and 3 while the gates are given at elevation 0, so a test
    // can tell the elevation of the line from that of a gate point.
    auto* fence = new VdDb3dFence;
    fence->addVertexAt(0, AcGePoint3d(0, 0, 1));
    fence->addVertexAt(1, AcGePoint3d(32, 0, 2));
    fence->addVertexAt(2, AcGePoint3d(32, 20, 3));
    int ok = 0;
    EXPECT_EQ(fence->addGate(AcGePoint3d(8, 0, 0), 2.0, ok), 1);
    EXPECT_EQ(fence->addGate(AcGePoint3d(32, 10, 0), 3.0, ok), 1);
    fence->SetHeightFence(1.8);
    fence->setWidthLines(0.15);
    return fence;
}

// Counts, per fence, the closes that carried modified graphics.
class RedrawCounter : public AcDbDatabaseReactor
{
public:
    std::map<AcDbObjectId, int> redrawn;
    void objectModified(const AcDbDatabase*, const AcDbObject* object) override
    {
        // The cast is null for anything that is not a fence, so the stairs and the block record
        // touched by a test are not counted. A fence closed without a change of graphics is left
        // out too.
        if (VdDb3dFence::cast(object) != nullptr && object->isModifiedGraphics())
            ++redrawn[object->objectId()];
    }
    int total() const
    {
        int sum = 0;
        for (const auto& [id, count] : redrawn)
            sum += count;
        return sum;
    }
};

// The command is a plain function without arguments, so it reaches the counter of the running test
// through this pointer. The test sets it before the command runs and clears it before the counter
// goes out of scope.
RedrawCounter* g_counter = nullptr;
// Starts at -1 so that a command that never ran cannot pass for one that ran and saw 0 redraws.
int g_redrawnDuringCommand = -1;

// The command of the test: to a layout and back to the model.
void switchSpaces()
{
    // TILEMODE 0 goes to the layout and 1 back to the model. The total is read while the command
    // is still running, so it shows whether the redraw waited for the command's end.
    resbuf value{};
    value.restype = RTSHORT;
    value.resval.rint = 0;
    EXPECT_EQ(acedSetVar(L"TILEMODE", &value), RTNORM);
    value.resval.rint = 1;
    EXPECT_EQ(acedSetVar(L"TILEMODE", &value), RTNORM);
    g_redrawnDuringCommand = g_counter->total();
}
} // namespace

// Two fences and one stairs object share the drawing. The counts are compared as a whole map, so
// an extra redraw, a missing one or an unexpected object would all show.
TEST_F(VdCvObjectsAppSiteTest, ASpaceSwitchRedrawsEveryFenceOnceAtTheCommandsEndAndSoDoesALoad)
{
    AcApDocument* doc = acDocManager->createDocument();
    ASSERT_NE(doc, nullptr);
    AcDbDatabase* db = doc->database();
    const AcDbObjectId first = append(db, gatedFence());
    const AcDbObjectId second = append(db, gatedFence());
    append(db, new VdDbStairs);
    RedrawCounter counter;
    g_counter = &counter;
    db->addReactor(&counter);
    ASSERT_EQ(acedRegCmds->addCommand(L"VD_SITE_TEST", L"SWITCHSPACES", L"SWITCHSPACES", 0, &switchSpaces),
              Acad::eOk);

    ASSERT_EQ(vdhost::runCommand(L"SWITCHSPACES"), RTNORM);
    EXPECT_EQ(g_redrawnDuringCommand, 0);
    // The command switched twice, yet each fence is counted once: the switches set a pending mark,
    // and the end of the command works it off and clears it.
    EXPECT_EQ(counter.redrawn, (std::map<AcDbObjectId, int>{{first, 1}, {second, 1}}));
    EXPECT_EQ(vdcvModuleApp()->docData()->regenerationPending(), 0);

    // A command without a switch redraws nothing.
    counter.redrawn.clear();
    ASSERT_EQ(acedRegCmds->addCommand(L"VD_SITE_TEST", L"NOSWITCH", L"NOSWITCH", 0, []() {}), Acad::eOk);
    ASSERT_EQ(vdhost::runCommand(L"NOSWITCH"), RTNORM);
    EXPECT_TRUE(counter.redrawn.empty());

    // Loading the drawing redraws every fence.
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    EXPECT_EQ(counter.redrawn, (std::map<AcDbObjectId, int>{{first, 1}, {second, 1}}));

    acedRegCmds->removeGroup(L"VD_SITE_TEST");
    // The counter is a local object while the document stays open until TearDown, so it has to
    // leave the database's reactor list before this function returns.
    db->removeReactor(&counter);
    g_counter = nullptr;
}

// Saves a drawing, reads it into a second database and finds both objects again by handle, since
// object ids hold only within the session while handles are stored in the file.
TEST_F(VdCvObjectsAppSiteTest, AFenceAndStairsComeBackFromADrawingFile)
{
    AcApDocument* doc = acDocManager->createDocument();
    ASSERT_NE(doc, nullptr);
    AcDbDatabase* db = doc->database();
    const AcDbObjectId fenceId = append(db, gatedFence());
    auto* stairs = new VdDbStairs;
    stairs->setPosition(AcGePoint3d(5, 5, 10));
    stairs->setDirectionDeg(90.0);
    // With steps of 0.28 by 0.17 this gives 2 * 8 = 16 steps. The length is 16 * 0.28 + 1.2 = 5.68
    // with the first and last landings at 0, and the end elevation is 10 - 16 * 0.17 = 7.28, so
    // the stairs go down from their position.
    stairs->set(2, 8, 1.2);
    stairs->setStepLength(0.28);
    stairs->setStepHeight(0.17);
    stairs->setLandingFirstLength(0.0);
    stairs->setLandingLastLength(0.0);
    stairs->setDescription(L"Вход");
    const AcDbObjectId stairsId = append(db, stairs);

    const TempFolder folder;
    const std::string path = (folder / "site.vdw").string();
    const std::wstring wpath(path.begin(), path.end());
    ASSERT_EQ(db->saveAs(wpath.c_str()), Acad::eOk);

    // Made without the default drawing contents, as readDwgFile expects of its target, and not
    // tied to a document.
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(reopened.readDwgFile(wpath.c_str()), Acad::eOk);
    AcDbObjectId readFence;
    ASSERT_EQ(reopened.getAcDbObjectId(readFence, false, fenceId.handle()), Acad::eOk);
    AcDbObjectPointer<VdDb3dFence> fence(readFence, AcDb::kForRead);
    ASSERT_EQ(fence.openStatus(), Acad::eOk);
    ASSERT_EQ(fence->countGates(), 2);
    // The second gate comes back at elevation 0 although the line runs from elevation 2 to 3 on
    // that side.
    EXPECT_TRUE(fence->coordinate(1).isEqualTo(AcGePoint3d(32, 10, 0)));
    EXPECT_EQ(fence->gateWidthByIndex(1), 3.0);
    EXPECT_EQ(fence->heightFence(), 1.8);
    EXPECT_EQ(fence->widthLines(), 0.15);
    EXPECT_EQ(fence->elevationAt(2), 3.0);
    fence.close();
    AcDbObjectId readStairs;
    ASSERT_EQ(reopened.getAcDbObjectId(readStairs, false, stairsId.handle()), Acad::eOk);
    AcDbObjectPointer<VdDbStairs> back(readStairs, AcDb::kForRead);
    ASSERT_EQ(back.openStatus(), Acad::eOk);
    EXPECT_EQ(back->flightNumber(), 2);
    EXPECT_NEAR(back->stairsLength(), 5.68, 1e-12);
    EXPECT_NEAR(back->endElevation(), 7.28, 1e-12);
    EXPECT_STREQ(back->description(), L"Вход");
    back.close();
}

// "vdhost modules" over the build's module folder lists the stairs and the fence with their
// DXF names.
TEST(VdCvObjectsAppSite, TheHostProgramListsStairsAndFenceWithTheirDxfNames)
{
    // The searched texts include the indent and the line end, so a class listed with another
    // parent or DXF name does not match.
    const std::string output = hostModuleListing();
    const size_t stairs = output.find("  VdDbStairs : VdDbEntity (DXF VDDBSTAIRS)\n");
    const size_t fence = output.find("  VdDb3dFence : VdDb3dPolyline (DXF VDDB3DFENCE)\n");
    EXPECT_NE(stairs, std::string::npos) << output;
    EXPECT_NE(fence, std::string::npos) << output;
}

TEST_F(VdCvObjectsAppSiteTest, TheClassesAreRegisteredAsTheModuleSaysAndLeaveWithIt)
{
    for (const auto& [name, parent, dxf] : {std::tuple{L"VdDbStairs", L"VdDbEntity", L"VDDBSTAIRS"},
                                            std::tuple{L"VdDb3dFence", L"VdDb3dPolyline", L"VDDB3DFENCE"}})
    {
        auto* cls = AcRxClass::cast(acrxClassDictionary->at(name));
        ASSERT_NE(cls, nullptr);
        EXPECT_STREQ(cls->myParent()->name(), parent);
        EXPECT_STREQ(cls->dxfName(), dxf);
        EXPECT_EQ(cls->proxyFlags(), 3071);
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the application name begins with the module name.
        EXPECT_EQ(std::wstring(cls->appName()).rfind(L"VdCivObjects", 0), 0u);
        EXPECT_NE(std::wstring(cls->appName()).find(std::wstring(L"Object of ") + name), std::wstring::npos);
    }
    // Stairs in an open drawing keep the module loaded.
    AcApDocument* doc = acDocManager->createDocument();
    ASSERT_NE(doc, nullptr);
    append(doc->database(), new VdDbStairs);
    EXPECT_FALSE(acrxUnloadModule(L"VdCivObjects10.dbx"));
    // Closing the document takes the stairs away with its database. The same unload that was
    // refused a moment ago then succeeds and removes both classes from the dictionary.
    ASSERT_EQ(acDocManager->closeDocument(doc), Acad::eOk);
    ASSERT_TRUE(acrxUnloadModule(L"VdCivObjects10.dbx"));
    EXPECT_EQ(acrxClassDictionary->at(L"VdDbStairs"), nullptr);
    EXPECT_EQ(acrxClassDictionary->at(L"VdDb3dFence"), nullptr);
}
} // namespace vdCvObjectsAppSiteTest
