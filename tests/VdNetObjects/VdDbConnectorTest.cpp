// Connector vertices: the lists of joined lines, the refusals of a virtual connector, the
// copy rules of the connector kinds, and the two end structures (building and construction).

#include "NetRecordStreams.h"
#include "VdDbConnector.h"
#include "VdDbConnectorToBuliding.h"
#include "VdDbConnectorToConstruction.h"
#include "VdDbNet.h"
#include "VdDbNodeScheme.h"
#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "rx/AcRxDynamicLinker.h"

#include "AbortRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace vdDbConnectorTest
{
namespace
{
// Runs connector vertices, and the vertex kinds that share their calls, on a small line in a
// private database. Each fixture builds a new line (0, 0) - (10, 0) - (20, 0) with the connector
// in the middle, so segment 0 ends at it and segment 1 starts there. The tests then edit the
// connector's join lists, switch its virtual mode, copy it into other kinds and compare what the
// kinds answer. The last test builds its own line in model space, because open modes matter only
// for an object that lives in a database.
class VdDbConnectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp at once, and GoogleTest then skips the test body, so
        // no test runs with a null m_connector.
        ASSERT_TRUE(acrxLoadModule(L"VdNetObjects10.dbx", false));
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        // The counter is static and runs on from test to test: the first fixture takes 640001 to
        // 640003, the next starts at 640004.
        static int nextId = 640000;
        m_net.setNumberShaftVisible(1);
        m_net.addVertexAt(0, AcGePoint2d(0, 0), VdDbVertex::kVertex, ++nextId);
        m_connector = static_cast<VdDbConnector*>(
            m_net.addVertexAt(1, AcGePoint2d(10, 0), VdDbVertex::kConnector, ++nextId));
        m_net.addVertexAt(2, AcGePoint2d(20, 0), VdDbVertex::kVertex, ++nextId);
        // The two pipes meet the connector at different elevations, 55.0 and 54.5, so a test can
        // tell which one an answer came from.
        m_net.segmentInfo(0)->setZInEndOfSegment(55.0);
        m_net.segmentInfo(1)->setZInStartOfSegment(54.5);
    }
    // Members are destroyed after TearDown, so the host stops pointing at m_db before it goes.
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
    // Declared after m_db and therefore destroyed before it.
    VdDbNet m_net;
    VdDbConnector* m_connector = nullptr;
};

using netRecordStreams::text;

TEST_F(VdDbConnectorTest, JoinListsKeepEveryEntryInStep)
{
    VdDbConnector& c = *m_connector;
    ASSERT_NE(&c, nullptr);
    EXPECT_EQ(c.numJoinNet(), 0);
    EXPECT_EQ(c.addJoinedNet(L"В1", 5), 1);
    EXPECT_EQ(c.addJoinedNet(L"К2", 6), 1);
    EXPECT_EQ(c.addJoinedNet(L"В1", 7), 1); // the same name again: a second entry
    EXPECT_EQ(c.numJoinNet(), 3);
    // A new entry's joined segment starts at the connector's bottom.
    EXPECT_DOUBLE_EQ(c.elevationJoinSegment(2), 54.5);
    // Only entry 2 gets an offset and a projection, so the deletion below can show that they
    // travel with their name and key.
    EXPECT_EQ(c.setJoinOffset(2, 1.5), 1);
    EXPECT_EQ(c.setJoinProjection(2, 2.5), 1);

    // Starts at a value no search returns, which proves that a miss really writes -1.
    int index = 99;
    EXPECT_EQ(c.getJoinIndex(L"В1", 7, index), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(c.getJoinIndex(L"В1", 6, index), 0); // listed name, other key
    EXPECT_EQ(index, -1);
    EXPECT_EQ(c.getJoinIndex(L"в1", 5, index), 0); // names compare with case

    // By name only the first entry goes, and all five lists move together.
    EXPECT_EQ(c.delJoinedNet(CString(L"В1")), 1);
    EXPECT_EQ(c.numJoinNet(), 2);
    CString name;
    int key = 0;
    // Removing entry 0 shifts the rest down by one: key 7 with 1.5 and 2.5 was at index 2 and is
    // now at 1.
    EXPECT_EQ(c.getJoinedNet(1, name, key), 1);
    EXPECT_EQ(text(name), L"В1");
    EXPECT_EQ(key, 7);
    EXPECT_DOUBLE_EQ(c.joinOffset(1), 1.5);
    EXPECT_DOUBLE_EQ(c.joinProjection(1), 2.5);
    EXPECT_EQ(c.delJoinedNet(CString(L"Нет")), 0);
    // Two entries remain, so index 2 is the first one past the end.
    EXPECT_EQ(c.delJoinedNet(2), 0);
    EXPECT_EQ(c.getJoinedNet(5, name, key), 0);
    EXPECT_EQ(text(name), L"В1"); // unchanged on refusal
    // Reading past the end gives 0.0, while a setter given a bad index returns 0.
    EXPECT_DOUBLE_EQ(c.joinOffset(7), 0.0);
    EXPECT_EQ(c.setJoinOffset(-1, 3.0), 0);

    // The argument picks one of two separate values, so setting one side must leave the other
    // alone.
    c.setOffsetSegment(1, 0.25);
    c.setOffsetSegment(0, -0.25);
    c.setProjectionSegment(1, 4.0);
    EXPECT_DOUBLE_EQ(c.offsetSegment(1), 0.25);
    EXPECT_DOUBLE_EQ(c.offsetSegment(0), -0.25);
    EXPECT_DOUBLE_EQ(c.projectionSegment(1), 4.0);
    EXPECT_DOUBLE_EQ(c.projectionSegment(0), 0.0);
}

TEST_F(VdDbConnectorTest, AVirtualConnectorRefusesWhatWouldReadOrAddEntries)
{
    VdDbConnector& c = *m_connector;
    c.addJoinedNet(L"В1", 5);
    c.addJoinedNet(L"В2", 6);
    c.setVirtualMode(1);
    CString name = L"x";
    int key = -5;
    int index = 42;
    EXPECT_EQ(c.addJoinedNet(L"В3", 7), 0);
    EXPECT_EQ(c.delJoinedNet(CString(L"В1")), 0);
    EXPECT_EQ(c.getJoinedNet(0, name, key), 0);
    EXPECT_EQ(text(name), L"x");
    // Unlike an ordinary miss, which writes -1, the refusal in virtual mode leaves the caller's
    // index alone.
    EXPECT_EQ(c.getJoinIndex(L"В1", 5, index), 0);
    EXPECT_EQ(index, 42);
    EXPECT_EQ(c.setJoinProjection(0, 1.0), 0);
    EXPECT_DOUBLE_EQ(c.elevationJoinSegment(0), 0.0);
    // These still work.
    EXPECT_EQ(c.setJoinOffset(0, 2.0), 1);
    EXPECT_DOUBLE_EQ(c.joinOffset(0), 2.0);
    // The value is stored although the getter answers 0.0 in this mode; it shows once the mode is
    // switched off below.
    EXPECT_EQ(c.setElevationJoinSegment(0, 3.0), 1);
    EXPECT_DOUBLE_EQ(c.joinProjection(0), 0.0);
    // Deletion by index is accepted where deletion by name was refused. It takes the second entry,
    // so the one with elevation 3.0 stays at index 0.
    EXPECT_EQ(c.delJoinedNet(1), 1);
    EXPECT_EQ(c.numJoinNet(), 1);
    c.setVirtualMode(0);
    EXPECT_DOUBLE_EQ(c.elevationJoinSegment(0), 3.0);
}

TEST_F(VdDbConnectorTest, CopiesTakeTheListsWithElevationsZero)
{
    VdDbConnector& source = *m_connector;
    source.setTypeVertexNumber(VdDbVertex::kNumberCorner);
    source.addJoinedNet(L"В1", 5);
    source.setJoinOffset(0, 1.5);
    source.setJoinProjection(0, 2.5);
    source.setOffsetSegment(1, 0.75);
    VdDbShaft well(&m_net);
    EXPECT_EQ(well.copyFrom(&source), 1);
    ASSERT_EQ(well.numJoinNet(), 1);
    CString name;
    int key = 0;
    well.getJoinedNet(0, name, key);
    EXPECT_EQ(text(name), L"В1");
    EXPECT_EQ(key, 5);
    EXPECT_DOUBLE_EQ(well.joinOffset(0), 1.5);
    EXPECT_DOUBLE_EQ(well.joinProjection(0), 2.5);
    // The source's entry began at the connector's bottom, 54.5, so this zero is not a copied
    // value.
    EXPECT_DOUBLE_EQ(well.elevationJoinSegment(0), 0.0);
    EXPECT_DOUBLE_EQ(well.offsetSegment(1), 0.75);
    // The stored number kind is the source's answer; a connector answers the stored one.
    VdDbConnector plainCopy(&m_net);
    plainCopy.copyFrom(&source);
    EXPECT_EQ(plainCopy.typeVertexNumber(), VdDbVertex::kNumberCorner);

    // From a kind that is no connector only the vertex fields come; the lists stay.
    VdDbConnectorToBuliding end(&m_net);
    // A value the well does not have yet, to show that the vertex fields did arrive while the list
    // kept its one entry.
    end.setZRedTop(77.0);
    EXPECT_EQ(well.copyFrom(&end), 1);
    EXPECT_EQ(well.numJoinNet(), 1);
    EXPECT_DOUBLE_EQ(well.zRedTop(), 77.0);
}

TEST_F(VdDbConnectorTest, KindsAnswerTheirNumbersAndBases)
{
    VdDbConnectorToBuliding building(&m_net);
    EXPECT_EQ(building.directionConnector(), 1);
    EXPECT_EQ(building.typeVertexNumber(), VdDbVertex::kNumberBuildingIn);
    // The number kind follows the direction: 1 answers the building-in kind, 0 the building-out
    // kind.
    building.setDirectionConnector(0);
    EXPECT_EQ(building.typeVertexNumber(), VdDbVertex::kNumberBuildingOut);
    EXPECT_EQ(building.isKindOf(VdDbVertex::kConnectorToBuliding), 1);
    EXPECT_EQ(building.isKindOf(VdDbVertex::kVertex), 1);
    // In spite of its name this kind counts as a plain vertex, not as a connector.
    EXPECT_EQ(building.isKindOf(VdDbVertex::kConnector), 0);
    EXPECT_EQ(building.isBreakEntity(), 0);

    VdDbConnectorToConstruction construction(&m_net);
    EXPECT_EQ(construction.typeVertexNumber(), VdDbVertex::kNumberNone);
    EXPECT_EQ(construction.isKindOf(VdDbVertex::kConnector), 0);
    construction.setDwgInscription(L"Стена");
    EXPECT_EQ(text(construction.textInscription()), L"Стена");
    // Its copy takes the text from its own kind only.
    VdDbConnectorToConstruction other(&m_net);
    other.copyFrom(&construction);
    EXPECT_EQ(text(other.dwgInscription()), L"Стена");
    other.copyFrom(&building);
    EXPECT_EQ(text(other.dwgInscription()), L"Стена");

    EXPECT_EQ(m_connector->typeVertex(), VdDbVertex::kConnector);
    EXPECT_EQ(m_connector->isKindOf(VdDbVertex::kShaft), 0);
    // Even the connector's own position is not inside it.
    EXPECT_EQ(m_connector->isPointInside(AcGePoint2d(10, 0)), 0);
    // The plan position is joined with the elevation of the asked segment at this end, here the
    // start of segment 1.
    EXPECT_EQ(m_connector->pointConnectSegment(1), AcGePoint3d(10, 0, 54.5));
}
TEST_F(VdDbConnectorTest, EditsThroughTheRecordsNeedTheLineOpenForWrite)
{
    // A line in model space, opened for read: every edit of its records is an open-mode
    // violation reported through the host's abort.
    auto* net = new VdDbNet();
    net->addVertexAt(0, AcGePoint2d(0, 0), VdDbVertex::kShaft, 680001);
    net->addVertexAt(1, AcGePoint2d(10, 0), VdDbVertex::kShaft, 680002);
    AcDbObjectId id;
    {
        // The inner scope closes model space again as soon as the line is appended.
        AcDbObjectPointer<AcDbBlockTableRecord> space(m_db.modelSpaceId(), AcDb::kForWrite);
        ASSERT_EQ(space.openStatus(), Acad::eOk);
        ASSERT_EQ(space->appendAcDbEntity(id, net), Acad::eOk);
    }
    // Appending leaves the line open for write and hands it to the database, so it is closed here,
    // not deleted; until then it could not be opened for read.
    net->close();
    AcDbObjectPointer<VdDbNet> line(id, AcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    auto* well = static_cast<VdDbShaft*>(line->vertex(0));
    ASSERT_NE(well, nullptr);
    // The lambdas hold references to well and line, so the table must run while the line is still
    // open.
    const struct
    {
        const char* name;
        std::function<void()> edit;
    } edits[] = {
        {"red top", [&] { well->setZRedTop(5.0); }},
        {"number", [&] { well->setVertexNumber(3); }},
        {"inscription", [&] { well->setVectorInscription(AcGeVector3d(1, 1, 0)); }},
        {"diameter", [&] { well->setDrawShaftDiameter(2.0); }},
        {"join", [&] { well->addJoinedNet(L"В9", 1); }},
        {"scheme", [&] { well->nodeScheme()->setScheme(L"S"); }},
        {"pipe", [&] { line->segmentInfo(0)->setPipeDiam(0.4); }},
        {"slope", [&] { line->segmentInfo(0)->setBias(0.02); }},
    };
    for (const auto& e : edits)
    {
        // A new recorder for each edit, so that a message from an earlier row cannot satisfy this
        // one.
        AbortRecorder aborts;
        e.edit();
        EXPECT_FALSE(aborts.messages().empty()) << e.name;
    }
    // Reading needs no write.
    AbortRecorder aborts;
    well->zTop();
    well->textInscription();
    AcGePoint2dArray points;
    // The probe from (-5, 0) to (5, 0) runs through the well's centre at (0, 0).
    well->getIntersectPoint(AcGePoint2d(-5, 0), AcGePoint2d(5, 0), 0.0, points);
    EXPECT_TRUE(aborts.messages().empty());
}
} // namespace
} // namespace vdDbConnectorTest
