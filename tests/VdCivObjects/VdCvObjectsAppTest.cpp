// The civil objects module loaded by name through the host's linker: its place after the
// objects module, its class and service, the refused unload while a street lives in an open
// drawing, and the switch between model space and a layout followed on the document record.

#include "VdBsApp.h"
#include "VdCivObjectsModule.h"
#include "VdCvDocData.h"
#include "VdCvObjectsApp.h"
#include "VdDbStreet.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPropertyFilterCustomizationPE.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/AcEditor.h"
#include "ed/acedSysVar.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"
#include "win/WinModule.h"

#include "TempFolder.h"

#include "CommandOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vdCvObjectsAppTest
{
namespace
{
// The module is not loaded here: the tests that need it load it themselves, which lets the first
// one look at the state just after loading. TearDown closes the documents first, since a street in
// an open drawing blocks the unload.
class VdCvObjectsAppTest : public ::testing::Test
{
protected:
    void SetUp() override { acDocManager->closeAll(); }
    void TearDown() override
    {
        acDocManager->closeAll();
        vdhost::unloadAllModules();
    }
};

// A two-vertex street appended to the model space of the database; its id.
AcDbObjectId appendStreet(AcDbDatabase* db)
{
    // The street is filled before it joins the database. Offset 0 is the axis with no width and
    // offset 1 lies 3 away on both sides, which gives the two offsets that the file test colours
    // and names.
    auto* street = new VdDbStreet;
    for (double x : {0.0, 10.0})
    {
        auto* vertex = new VdRsStreetVertex;
        vertex->setVertex(AcGePoint3d(x, 0.0, 0.0));
        vertex->appendWidth(0.0, 0.0);
        vertex->appendWidth(3.0, 3.0);
        EXPECT_EQ(street->appendVertex(vertex), 1);
    }
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, street), Acad::eOk);
    space->close();
    street->close();
    return id;
}

// Follows one load and one unload: what the load adds to the module list, the module map, the
// services and the class dictionary, and that the service and the classes are gone again
// afterwards.
TEST_F(VdCvObjectsAppTest, LoadsAfterTheObjectsModuleWithItsStreetClassAndService)
{
    ASSERT_TRUE(acrxLoadModule(L"VdCivObjects10.dbx", false));
    // Loading the one file brings in the other four first. The comparison is of the whole list, so
    // both an extra module and another order fail.
    EXPECT_EQ(vdhost::loadedModules(), (std::vector<std::wstring>{L"VdMathematics10.arx", L"VdBase10.arx",
                                                                  L"VdUtilities10.arx", L"VdObjects10.dbx",
                                                                  L"VdCivObjects10.dbx"}));
    // The map is keyed by the module's plain name and gives the file name with its number and
    // extension.
    CString file;
    ASSERT_TRUE(VdBsApp::g_mapModules.Lookup(L"VdCivObjects", file));
    EXPECT_STREQ(file, L"VdCivObjects10.dbx");
    EXPECT_TRUE(acrxServiceIsRegistered(L"VardinoCivObjectsService"));
    auto* street = AcRxClass::cast(acrxClassDictionary->at(L"VdDbStreet"));
    ASSERT_NE(street, nullptr);
    EXPECT_STREQ(street->myParent()->name(), L"VdDbCurve");
    EXPECT_STREQ(street->dxfName(), L"VDDBSTREET");
    EXPECT_EQ(std::wstring(street->appName()).rfind(L"VdCivObjects", 0), 0u);
    EXPECT_NE(std::wstring(street->appName()).find(L"Object of VdDbStreet"), std::wstring::npos);
    EXPECT_EQ(street->proxyFlags(), 3071);
    ASSERT_NE(vdcvModuleApp(), nullptr);
    EXPECT_EQ(vdcvModuleApp()->reactorAttached(), 1);

    // The 3-D street, which vetoes both kinds of property-filter customisation.
    auto* street3d = AcRxClass::cast(acrxClassDictionary->at(L"VdDbStreet3D"));
    ASSERT_NE(street3d, nullptr);
    EXPECT_STREQ(street3d->myParent()->name(), L"VdDbCurve");
    EXPECT_STREQ(street3d->dxfName(), L"VDDBSTREET3D");
    EXPECT_EQ(street3d->proxyFlags(), 3071);
    auto* veto =
        AcDbPropertyFilterCustomizationPE::cast(street3d->queryX(AcDbPropertyFilterCustomizationPE::desc()));
    ASSERT_NE(veto, nullptr);
    EXPECT_TRUE(veto->vetoCustomization(0, street3d));
    EXPECT_TRUE(veto->vetoCustomization(1, street3d));
    EXPECT_FALSE(veto->vetoCustomization(2, street3d));
    // Both street classes derive from VdDbCurve, and the plain one has no such extension. The veto
    // therefore belongs to the 3-D class and not to the parent they share.
    EXPECT_EQ(AcDbPropertyFilterCustomizationPE::cast(street->queryX(AcDbPropertyFilterCustomizationPE::desc())),
              nullptr);

    ASSERT_TRUE(acrxUnloadModule(L"VdCivObjects10.dbx"));
    EXPECT_FALSE(acrxServiceIsRegistered(L"VardinoCivObjectsService"));
    EXPECT_EQ(acrxClassDictionary->at(L"VdDbStreet"), nullptr);
    EXPECT_EQ(acrxClassDictionary->at(L"VdDbStreet3D"), nullptr);
}

// Tries the unload three times: with a live street, with an erased one and after the document is
// closed. Only the last may succeed.
TEST_F(VdCvObjectsAppTest, AnUnloadIsRefusedWhileAStreetLivesInAnOpenDrawing)
{
    ASSERT_TRUE(acrxLoadModule(L"VdCivObjects10.dbx", false));
    AcApDocument* doc = acDocManager->createDocument();
    ASSERT_NE(doc, nullptr);
    const AcDbObjectId id = appendStreet(doc->database());

    EXPECT_FALSE(acrxUnloadModule(L"VdCivObjects10.dbx"));
    // A refused unload must leave the module whole: service, class and editor reactor are all
    // still in place, not half taken down.
    EXPECT_TRUE(acrxServiceIsRegistered(L"VardinoCivObjectsService"));
    EXPECT_NE(acrxClassDictionary->at(L"VdDbStreet"), nullptr);
    EXPECT_EQ(vdcvModuleApp()->reactorAttached(), 1);

    // An erased street may still come back by undo: it keeps the module too.
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
    entity->erase();
    entity->close();
    EXPECT_FALSE(acrxUnloadModule(L"VdCivObjects10.dbx"));

    ASSERT_EQ(acDocManager->closeDocument(doc), Acad::eOk);
    EXPECT_TRUE(acrxUnloadModule(L"VdCivObjects10.dbx"));
    EXPECT_EQ(acrxClassDictionary->at(L"VdDbStreet"), nullptr);
}

// Looks the linetype up by name and closes the table again, so the street that is appended next
// can open it to add a record.
bool hasCenter(AcDbDatabase* db)
{
    AcDbLinetypeTable* table = nullptr;
    EXPECT_EQ(db->getLinetypeTable(table, AcDb::kForRead), Acad::eOk);
    const bool has = table->has(L"CENTER");
    table->close();
    return has;
}

TEST_F(VdCvObjectsAppTest, AStreetGoingIntoADrawingBringsTheCenterLinetypeAndComesBackFromAFile)
{
    ASSERT_TRUE(acrxLoadModule(L"VdCivObjects10.dbx", false));
    AcApDocument* doc = acDocManager->createDocument();
    ASSERT_NE(doc, nullptr);
    // The load message goes out before the street is made, and the linetype is still missing after
    // it. Its later appearance therefore comes from appending the street, not from loading the
    // drawing.
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    AcDbDatabase* db = doc->database();
    ASSERT_FALSE(hasCenter(db));
    const AcDbObjectId id = appendStreet(db);
    EXPECT_TRUE(hasCenter(db));

    {
        // The inner block closes the street before the drawing is saved; it is open for write
        // here.
        AcDbObjectPointer<VdDbStreet> street(id, AcDb::kForWrite);
        ASSERT_EQ(street.openStatus(), Acad::eOk);
        // The colours are set as pure red and pure blue but checked after the reading as indexes 1
        // and 5, so the street answers with the matching colour index.
        const Adesk::UInt8 rgb[3][3] = {{255, 0, 0}, {0, 0, 255}};
        for (int i = 0; i < 2; ++i)
        {
            AcCmColor color;
            color.setRGB(rgb[i][0], rgb[i][1], rgb[i][2]);
            street->addBorderColor(color);
        }
        CStringArray names;
        names.Add(L"Ось");
        names.Add(L"Проезд");
        street->setOffsetNames(names);
        street->setLeftEndRadius(2.5);
    }
    const TempFolder folder;
    const std::string path = (folder / "street.vdw").string();
    const std::wstring wpath(path.begin(), path.end());
    ASSERT_EQ(db->saveAs(wpath.c_str()), Acad::eOk);

    AcDbDatabase reopened(false, true);
    ASSERT_EQ(reopened.readDwgFile(wpath.c_str()), Acad::eOk);
    AcDbObjectId readId;
    // The id from the first database means nothing in the second; the handle leads to the same
    // street there.
    ASSERT_EQ(reopened.getAcDbObjectId(readId, false, id.handle()), Acad::eOk);
    AcDbObjectPointer<VdDbStreet> street(readId, AcDb::kForRead);
    ASSERT_EQ(street.openStatus(), Acad::eOk);
    ASSERT_EQ(street->numVerts(), 2);
    EXPECT_EQ(street->getVertexAt(1)->getVertex(), AcGePoint3d(10.0, 0.0, 0.0));
    EXPECT_DOUBLE_EQ(street->getVertexAt(1)->getWidth(1, -1), 3.0);
    EXPECT_EQ(street->getColorIndexOffset(0), 1);
    EXPECT_EQ(street->getColorIndexOffset(1), 5);
    EXPECT_STREQ(street->getNameOffset(1), L"Проезд");
    EXPECT_DOUBLE_EQ(street->getLeftEndRadius(), 2.5);
    street.close();
}

// "vdhost modules" over the build's module folder: the module comes after the objects module
// and registers the street.
TEST(VdCvObjectsApp, TheHostProgramListsTheModuleAfterTheObjectsModuleWithTheStreet)
{
    const std::string output = hostModuleListing();
    const size_t objects = output.find("  VdObjects10.dbx\n");
    const size_t civil = output.find("  VdCivObjects10.dbx\n");
    // Presence is asserted before the order is compared. A missing line gives npos, the largest
    // size_t, and would otherwise pass as coming after everything else.
    ASSERT_NE(objects, std::string::npos) << output;
    ASSERT_NE(civil, std::string::npos) << output;
    EXPECT_LT(objects, civil);
    const size_t building = output.find("  VdDbBuilding : VdDbCurve (DXF VDDBBUILDING)\n");
    const size_t street = output.find("  VdDbStreet : VdDbCurve (DXF VDDBSTREET)\n");
    const size_t street3d = output.find("  VdDbStreet3D : VdDbCurve (DXF VDDBSTREET3D)\n");
    ASSERT_NE(street, std::string::npos) << output;
    ASSERT_NE(street3d, std::string::npos) << output;
    EXPECT_LT(street, street3d);
    ASSERT_NE(building, std::string::npos) << output;
    EXPECT_LT(building, street);
}

// Works on an application object of its own, without loading the module. The foreign entry added
// to the returned list must be gone after the second call, which hands back the same array filled
// anew.
TEST(VdCvObjectsApp, TheDependencyListIsTheObjectsModuleAlone)
{
    VdCvObjectsApp app;
    CStringArray* first = app.GetModuleDependencies();
    first->Add(L"Stale");
    CStringArray* second = app.GetModuleDependencies();
    EXPECT_EQ(second, first);
    ASSERT_EQ(second->GetSize(), 1);
    EXPECT_STREQ(second->GetAt(0), L"VdObjects");
    EXPECT_STREQ(app.GetModuleName(), L"VdCivObjects");
    EXPECT_FALSE(app.IsModuleARX());
}

// Reads the view direction of the current space and brings it to length 1, so it can be compared
// with the direction on the record.
AcGeVector3d currentViewDirection()
{
    resbuf value{};
    EXPECT_EQ(acedGetVar(L"VIEWDIR", &value), RTNORM);
    AcGeVector3d direction(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
    return direction.normalize();
}

// Before the steps the record is given the direction (1,0,0), which is not the current view. If it
// is overwritten the event was followed, and if it stays the event was ignored.
TEST_F(VdCvObjectsAppTest, ATileModeSwitchIsFollowedOnTheRecordUntilTheCommandEnds)
{
    ASSERT_TRUE(acrxLoadModule(L"VdCivObjects10.dbx", false));
    ASSERT_NE(acDocManager->createDocument(), nullptr);
    VdCvDocData* record = vdcvModuleApp()->docData();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->regenerationPending(), 0);
    EXPECT_EQ(record->viewDirection(), AcGeVector3d(0.0, 0.0, 1.0));

    // A failed change, named in lower case, records the view but marks nothing.
    record->setViewDirection(AcGeVector3d(1.0, 0.0, 0.0));
    acedEditor->fireSysVarWillChange(L"tilemode");
    // The second argument says that the change did not succeed. The direction is brought up to
    // date all the same, but no regeneration is left pending.
    acedEditor->fireSysVarChanged(L"tilemode", false);
    EXPECT_EQ(record->regenerationPending(), 0);
    EXPECT_TRUE(record->viewDirection().isEqualTo(currentViewDirection()));

    // A switch to paper space succeeds and marks the fences until the command's end.
    record->setViewDirection(AcGeVector3d(1.0, 0.0, 0.0));
    resbuf paper{};
    paper.restype = RTSHORT;
    paper.resval.rint = 0;
    ASSERT_EQ(acedSetVar(L"TILEMODE", &paper), RTNORM);
    EXPECT_EQ(record->regenerationPending(), 1);
    EXPECT_TRUE(record->viewDirection().isEqualTo(currentViewDirection()));
    // The variable was set outside any command, so the end of a command has to be announced by
    // hand; that is what clears the pending mark.
    acedEditor->fireCommandEnded(L"LAYOUT");
    EXPECT_EQ(record->regenerationPending(), 0);

    // Other variables are not followed.
    record->setViewDirection(AcGeVector3d(1.0, 0.0, 0.0));
    // A longer name that begins with TILEMODE must not match, so the whole name has to be
    // compared. The LTSCALE change that follows did succeed and is still ignored.
    acedEditor->fireSysVarWillChange(L"TILEMODEX");
    acedEditor->fireSysVarChanged(L"LTSCALE", true);
    EXPECT_EQ(record->regenerationPending(), 0);
    EXPECT_EQ(record->viewDirection(), AcGeVector3d(1.0, 0.0, 0.0));

    ASSERT_TRUE(acrxUnloadModule(L"VdCivObjects10.dbx"));
}
} // namespace
} // namespace vdCvObjectsAppTest
