// Redraw, entity update and layer-change requests of the headless editor.

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/DbHighlight.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/EdCommandRunner.h"
#include "ed/EdSelection.h"
#include "ed/acedGrDraw.h"
#include "ed/acedRedraw.h"

#include <gtest/gtest.h>

namespace edRedrawTest
{
namespace
{
// Sends redraw, update and layer-change requests and checks the records the headless editor keeps
// of them. The fixture puts one line into model space and holds it both as an object id and as an
// ads_name: the calls take the name, the records are compared with the id. Accepted requests are
// logged and refused ones are not, which is why the tests count entries after mixing both. The
// logs are global and are cleared around each test.
class EdRedrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vdhost::clearRedrawRequests();
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(db.getSymbolTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForWrite), Acad::eOk);
        // The table is needed only to reach the model space record and can be closed while that
        // record stays open.
        table->close();
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
        ASSERT_EQ(space->appendAcDbEntity(lineId, line), Acad::eOk);
        // The line and its space are closed here because the tests open the line again and the
        // redraw calls need to reach it.
        line->close();
        space->close();
        ASSERT_EQ(acdbGetAdsName(lineName, lineId), Acad::eOk);
    }
    void TearDown() override { vdhost::clearRedrawRequests(); }

    AcDbDatabase db;
    AcDbObjectId lineId;
    ads_name lineName = {0, 0};
};

TEST_F(EdRedrawTest, WholeDrawingRedrawWipesTemporaryVectors)
{
    vdhost::clearTemporaryVectors();
    const ads_point a = {0, 0, 0};
    const ads_point b = {1, 0, 0};
    // Leaves one temporary vector behind, so that the redraw has something to wipe.
    ASSERT_EQ(acedGrDraw(a, b, 1, 0), RTNORM);
    EXPECT_EQ(acedRedraw(nullptr, 1), RTNORM);
    EXPECT_TRUE(vdhost::temporaryVectors().empty());
    // A name of two zeros is treated like a null pointer and also means the whole drawing.
    ads_name none = {0, 0};
    EXPECT_EQ(acedRedraw(none, 1), RTNORM);
    EXPECT_EQ(acedRedraw(nullptr, 3), RTERROR); // the whole drawing is only redrawn
    // The null name and the zero name each left a request; the refused mode 3 left none.
    ASSERT_EQ(vdhost::redrawRequests().size(), 2u);
    EXPECT_TRUE(vdhost::redrawRequests()[0].entity.isNull());
    EXPECT_EQ(vdhost::redrawRequests()[0].mode, 1);
}

TEST_F(EdRedrawTest, EntityModesHighlightAndAreRecorded)
{
    EXPECT_EQ(acedRedraw(lineName, kVdRedrawHighlight), RTNORM);
    {
        // The block closes the line again before the next acedRedraw call works on it.
        AcDbObjectPointer<AcDbLine> line(lineId, AcDb::kForRead);
        EXPECT_TRUE(vdhost::isHighlighted(line.object()));
    }
    EXPECT_EQ(acedRedraw(lineName, kVdRedrawUnhighlight), RTNORM);
    {
        AcDbObjectPointer<AcDbLine> line(lineId, AcDb::kForRead);
        EXPECT_FALSE(vdhost::isHighlighted(line.object()));
    }
    EXPECT_EQ(acedRedraw(lineName, kVdRedrawShow), RTNORM);
    EXPECT_EQ(acedRedraw(lineName, 0), RTERROR);
    EXPECT_EQ(acedRedraw(lineName, 5), RTERROR);
    // Highlight, unhighlight and show were logged in that order, so index 2 is the show request.
    // Modes 0 and 5 fall outside the accepted range and added nothing.
    ASSERT_EQ(vdhost::redrawRequests().size(), 3u);
    EXPECT_EQ(vdhost::redrawRequests()[2].entity, lineId);
    EXPECT_EQ(vdhost::redrawRequests()[2].mode, kVdRedrawShow);
}

TEST_F(EdRedrawTest, SetsHighlightTheirLiveMembers)
{
    ads_name set = {0, 0};
    // With a null set name this creates a new set holding the line and returns its name in set.
    ASSERT_EQ(acedSSAdd(lineName, nullptr, set), RTNORM);
    EXPECT_EQ(acedRedraw(set, kVdRedrawHighlight), RTNORM);
    {
        AcDbObjectPointer<AcDbLine> line(lineId, AcDb::kForRead);
        EXPECT_TRUE(vdhost::isHighlighted(line.object()));
    }
    EXPECT_EQ(acedRedraw(set, kVdRedrawUnhighlight), RTNORM);
    {
        AcDbObjectPointer<AcDbLine> line(lineId, AcDb::kForRead);
        EXPECT_FALSE(vdhost::isHighlighted(line.object()));
    }
    EXPECT_EQ(acedRedraw(set, 5), RTERROR);
    ASSERT_EQ(acedSSFree(set), RTNORM);
    EXPECT_EQ(acedRedraw(set, kVdRedrawHighlight), RTERROR); // a freed set
    // The set has a single member, so two accepted calls leave two requests; mode 5 and the freed
    // set add none.
    EXPECT_EQ(vdhost::redrawRequests().size(), 2u);
}

TEST_F(EdRedrawTest, ErasedEntitiesAreNeitherRedrawnNorUpdated)
{
    // Updates are kept in a list of their own, so the redraw log is still empty at the end of this
    // test.
    EXPECT_EQ(acdbEntUpd(lineName), RTNORM);
    ASSERT_EQ(vdhost::updatedEntities().size(), 1u);
    EXPECT_EQ(vdhost::updatedEntities()[0], lineId);
    {
        AcDbObjectPointer<AcDbLine> line(lineId, AcDb::kForWrite);
        // Erasing does not alter lineName, so the refusals that follow come from the state of the
        // entity and not from a bad name.
        ASSERT_EQ(line->erase(), Acad::eOk);
    }
    EXPECT_EQ(acdbEntUpd(lineName), RTERROR);
    EXPECT_EQ(acedRedraw(lineName, kVdRedrawShow), RTERROR);
    EXPECT_EQ(acdbEntUpd(nullptr), RTERROR);
    EXPECT_EQ(vdhost::updatedEntities().size(), 1u);
    EXPECT_TRUE(vdhost::redrawRequests().empty());
}

TEST_F(EdRedrawTest, DisplayUpdatesAreCountedUntilCleared)
{
    EXPECT_EQ(vdhost::displayUpdateCount(), 0);
    acedUpdateDisplay();
    acedUpdateDisplay();
    EXPECT_EQ(vdhost::displayUpdateCount(), 2);
    EXPECT_TRUE(vdhost::redrawRequests().empty()); // no redraw of its own
    vdhost::clearRedrawRequests();
    // Clearing the redraw requests also sets this counter back to zero.
    EXPECT_EQ(vdhost::displayUpdateCount(), 0);
}

// Needs documents rather than the fixture's database, so it stands outside EdRedrawTest and closes
// all documents at both ends. Without a current document the call must report eNoDocument.
TEST(EdLayerChangesTest, ApplyingLayerChangesRegeneratesTheCurrentDocument)
{
    acDocManager->closeAll();
    EXPECT_EQ(applyCurDwgLayerTableChanges(), Acad::eNoDocument);
    AcApDocument* doc = acDocManager->createDocument();
    // The count is taken after the document is created and only the difference is checked, so
    // regenerations during creation do not matter.
    const Adesk::UInt32 before = vdhost::regenCount(doc);
    EXPECT_EQ(applyCurDwgLayerTableChanges(), Acad::eOk);
    EXPECT_EQ(vdhost::regenCount(doc), before + 1);
    acDocManager->closeAll();
}
} // namespace
} // namespace edRedrawTest
