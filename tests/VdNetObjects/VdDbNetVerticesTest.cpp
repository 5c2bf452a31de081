// The utility line's vertices: insertion and removal keep vertices, segments, labels and
// breaks in step; kinds and wells; the process-wide vertex ids; connections by name and by
// object id (the other line is told, or neither line changes); open-mode checks.

#include "NetRecordStreams.h"
#include "VdDbConnector.h"
#include "VdDbNet.h"
#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"
#include "VdDbVertex.h"

#include "AbortRecorder.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <cmath>
#include <vector>

namespace vdDbNetVerticesTest
{
namespace
{
// Drives a utility line through its editing calls and checks what each one does to the vertices,
// segment records, labels and breaks, then how two lines join. The fixture makes its own database
// the working one for the length of a test. Most tests edit a net on the stack that belongs to no
// database; those that connect by object id or check open modes append heap-made nets to model
// space and reopen them by id. Vertex ids come from a counter that the whole process shares, so
// checks of drawn ids compare with "greater than" and not with fixed numbers.
class VdDbNetVerticesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(acrxLoadModule(L"VdNetObjects10.dbx", false));
        m_previous = acdbHostApplicationServices()->workingDatabase();
        // TearDown puts the previous database back before the fixture's members are destroyed, so
        // the host services are not left pointing at a destroyed m_db.
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    // Hands the entity to the database, so callers allocate it with new and must not delete it.
    // Space and entity are both closed here, otherwise a later open by id in the test would meet
    // an object still open for write. The checks are EXPECT because gtest's ASSERT needs a
    // function returning void.
    AcDbObjectId append(AcDbEntity* entity)
    {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, m_db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        space->close();
        entity->close();
        return id;
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

using netRecordStreams::filed;

// A straight line along X with a vertex every 10, ids 0, 1, 2, ...
void straightLine(VdDbNet& net, int count, VdDbVertex::TypeVertex kind = VdDbVertex::kVertex)
{
    // The index serves as both place and id, so vertex i has id i until a test inserts or removes
    // something. A failed ASSERT leaves this helper only, not the test that called it.
    for (int i = 0; i < count; ++i)
        ASSERT_NE(net.addVertexAt(i, AcGePoint2d(10.0 * i, 0.0), kind, i), nullptr);
}

// A label's parameter is its segment index plus the share along that segment: 1.5 is the middle of
// the second segment. The tests compare these vectors exactly, which works because halves have
// exact binary values.
std::vector<double> labels(const VdDbNet& net)
{
    std::vector<double> params;
    for (int i = 0; i < net.numberInscriptions(); ++i)
        params.push_back(net.inscription(i));
    return params;
}

TEST_F(VdDbNetVerticesTest, InsertionKeepsOneSegmentPerPairAndSplitsCopySegmentData)
{
    VdDbNet net;
    ASSERT_NE(net.addVertexAt(0, AcGePoint2d(0, 0), VdDbVertex::kVertex, 0), nullptr);
    // One vertex makes no segment; the first record appears with the second vertex.
    EXPECT_EQ(net.numSegments(), 0);
    ASSERT_NE(net.addVertexAt(1, AcGePoint2d(20, 0), VdDbVertex::kVertex, 1), nullptr);
    ASSERT_EQ(net.numSegments(), 1);
    // The diameter 0.4 marks the record about to be split, so that both halves can be recognised
    // by it afterwards.
    net.segmentInfo(0)->setPipeDiam(0.4);
    net.setZInVertex(0, 10.0);
    net.setZInVertex(1, 8.0);
    // Between: both halves carry the split segment's data, and the new vertex the elevation of
    // the pipe 10 -> 8 at its place: by the plan lengths of the two halves, so no step.
    ASSERT_NE(net.addVertexAt(1, AcGePoint2d(10, 0), VdDbVertex::kVertex, 2), nullptr);
    ASSERT_EQ(net.numSegments(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_DOUBLE_EQ(net.segmentInfo(i)->pipeDiam(), 0.4);
    // Listed as start and end of segment 0, then start and end of segment 1: i / 2 picks the
    // segment and i % 2 the end. The new vertex lies 10 along a plan length of 20, so it gets 10 -
    // 2 * 0.5 = 9 on both sides.
    const double expected[] = {10.0, 9.0, 9.0, 8.0};
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(i % 2 == 0 ? net.segmentInfo(i / 2)->zInStartOfSegment()
                                    : net.segmentInfo(i / 2)->zInEndOfSegment(),
                         expected[i])
            << i;
    double z = 0.0;
    ASSERT_EQ(net.getZInVertex(1, z), 1);
    EXPECT_DOUBLE_EQ(z, 9.0);
    // At the ends: a record with its defaults.
    ASSERT_NE(net.addVertexAt(3, AcGePoint2d(30, 0), VdDbVertex::kVertex, 3), nullptr);
    // Place 3 equals the vertex count, so the vertex is appended, and the new last segment does
    // not inherit 0.4 from its neighbour.
    EXPECT_NE(net.segmentInfo(2)->pipeDiam(), 0.4);
    EXPECT_EQ(net.numSegments(), net.numVerts() - 1);
    // An id stays with its vertex and says nothing of its place: id 2 now sits at index 1.
    EXPECT_EQ(net.vertex(1)->id(), 2);
    // With four vertices the valid places are 0 to 4, where 4 appends; -1 and 5 are refused with
    // null.
    EXPECT_EQ(net.addVertexAt(-1, AcGePoint2d(0, 0), VdDbVertex::kVertex, 9), nullptr);
    EXPECT_EQ(net.addVertexAt(5, AcGePoint2d(0, 0), VdDbVertex::kVertex, 9), nullptr);
    EXPECT_EQ(net.segmentInfo(3), nullptr);
    EXPECT_EQ(net.segmentInfo(-1), nullptr);
}

// A vertex inserted anywhere along a segment takes the elevation of the pipe there: the start
// plus the fall times the share of the plan length before it (chords measured by hand).
TEST_F(VdDbNetVerticesTest, AnInsertedVertexTakesThePipesElevationAtItsPlace)
{
    // The last case lies off the axis, so the share comes from the two new chords and not from X:
    // 7.07 / (7.07 + 15.81) = 0.309, giving about 99.38. The first two give 99.5 and 98.5.
    const struct
    {
        AcGePoint2d at;
        double z;
    } cases[] = {
        {{5, 0}, 100.0 - 2.0 * 0.25},
        {{15, 0}, 100.0 - 2.0 * 0.75},
        {{5, 5}, 100.0 - 2.0 * std::hypot(5.0, 5.0) / (std::hypot(5.0, 5.0) + std::hypot(15.0, 5.0))},
    };
    for (const auto& c : cases)
    {
        VdDbNet net;
        straightLine(net, 3); // (0,0), (10,0), (20,0)
        // Taking out the middle vertex leaves one segment from 0 to 20, so vertex 1 is now the far
        // end that receives 98 below.
        ASSERT_EQ(net.removeVertexAt(1), 1);
        net.setZInVertex(0, 100.0);
        net.setZInVertex(1, 98.0);
        ASSERT_NE(net.addVertexAt(1, c.at, VdDbVertex::kShaft, 9), nullptr);
        EXPECT_NEAR(net.segmentInfo(0)->zInStartOfSegment(), 100.0, 1e-12);
        // The end of the first half and the start of the second must agree, or the pipe would have
        // a step at the new vertex.
        EXPECT_NEAR(net.segmentInfo(0)->zInEndOfSegment(), c.z, 1e-12) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(net.segmentInfo(1)->zInStartOfSegment(), c.z, 1e-12) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(net.segmentInfo(1)->zInEndOfSegment(), 98.0, 1e-12);
    }
}

TEST_F(VdDbNetVerticesTest, InsertionShiftsLabelsButNotBreaks)
{
    VdDbNet net;
    straightLine(net, 3);
    // The parameter is derived from the picked point: (5, 3) gives 0.5 and (15, 3) gives 1.5, the
    // 3 units to the side making no difference.
    for (double p : {0.5, 1.5})
        ASSERT_EQ(net.addInscription(AcGePoint3d(10.0 * p, 3.0, 0.0)), 1);
    ASSERT_EQ(net.addBreakOfNet(1.2, 1.8), 1);
    ASSERT_NE(net.addVertexAt(1, AcGePoint2d(5, 0), VdDbVertex::kVertex, 7), nullptr);
    // The old second segment has become segment 2, so its label goes from 1.5 to 2.5. The label on
    // the split segment keeps 0.5, and the break below keeps its numbers 1.2 to 1.8 unshifted.
    EXPECT_EQ(labels(net), (std::vector<double>{0.5, 2.5}));
    double start = 0.0;
    double end = 0.0;
    ASSERT_EQ(net.getBreakOfNet(0, start, end), 1);
    EXPECT_DOUBLE_EQ(start, 1.2);
    EXPECT_DOUBLE_EQ(end, 1.8);
}

TEST_F(VdDbNetVerticesTest, RemovalDropsAndRenumbersLabelsAndBreaks)
{
    VdDbNet net;
    straightLine(net, 5);
    for (double p : {0.5, 1.5, 2.5, 3.5})
        ASSERT_EQ(net.addInscription(AcGePoint3d(10.0 * p, 0.0, 0.0)), 1);
    // Breaks lie on segments 0, 1 and 3, so one stays before the removed vertex, one is on a
    // joined segment and one lies after it.
    ASSERT_EQ(net.addBreakOfNet(0.2, 0.4), 1);
    ASSERT_EQ(net.addBreakOfNet(1.2, 1.4), 1);
    ASSERT_EQ(net.addBreakOfNet(3.2, 3.4), 1);
    net.setZInVertex(1, 11.0);
    net.setZInVertex(2, 12.0);
    net.segmentInfo(2)->setPipeDiam(0.7);
    // Removing vertex 2 joins segments 1 and 2. Labels 1.5 and 2.5 and the break 1.2 to 1.4 lie on
    // them and are dropped; what lies beyond moves down by one, so label 3.5 becomes 2.5 and break
    // 3.2 to 3.4 becomes 2.2 to 2.4.
    ASSERT_EQ(net.removeVertexAt(2), 1);
    EXPECT_EQ(net.numVerts(), 4);
    EXPECT_EQ(net.numSegments(), 3);
    EXPECT_EQ(labels(net), (std::vector<double>{0.5, 2.5}));
    ASSERT_EQ(net.numBreakOfNet(), 2);
    double start = 0.0;
    double end = 0.0;
    net.getBreakOfNet(1, start, end);
    EXPECT_DOUBLE_EQ(start, 2.2);
    EXPECT_DOUBLE_EQ(end, 2.4);
    // The merged segment keeps its own pipe and takes the dropped one's start elevation.
    EXPECT_DOUBLE_EQ(net.segmentInfo(1)->pipeDiam(), 0.7);
    EXPECT_DOUBLE_EQ(net.segmentInfo(1)->zInStartOfSegment(), 11.0);
    EXPECT_EQ(net.vertex(2)->id(), 3);
    // Four vertices remain, so index 4 is just past the end and is refused with 0.
    EXPECT_EQ(net.removeVertexAt(4), 0);
    // The first and the last vertex.
    ASSERT_EQ(net.removeVertexAt(0), 1);
    // The first segment went with its label 0.5, and the label at 2.5 moved to 1.5. That puts it
    // on the last segment, so removing the last vertex drops it too.
    EXPECT_EQ(labels(net), (std::vector<double>{1.5}));
    ASSERT_EQ(net.removeVertexAt(net.numVerts() - 1), 1);
    EXPECT_TRUE(labels(net).empty());
    EXPECT_EQ(net.numSegments(), net.numVerts() - 1);
    while (net.numVerts() > 0)
        ASSERT_EQ(net.removeVertexAt(0), 1);
    // An emptied net reports 0 segments, not -1: "vertices minus one" holds only while a vertex is
    // left.
    EXPECT_EQ(net.numSegments(), 0);
}

TEST_F(VdDbNetVerticesTest, KindsWellsAndTheFactory)
{
    VdDbNet net;
    straightLine(net, 3);
    struct KindCase
    {
        int kind;
        int made; // the kind of the object made
    };
    // Each pair is the kind asked for and the kind made. The numbers 7, 9, 22 and -4 fall back to
    // kind 0 instead of failing, so the factory returns an object for each of them.
    for (const KindCase& c : {KindCase{0, 0}, {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},  {7, 0},
                              {8, 8},         {9, 0},   {10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14},
                              {15, 15},       {16, 16}, {17, 17}, {18, 18}, {19, 19}, {20, 20}, {21, 21},
                              {22, 0},        {-4, 0}})
    {
        // The object made is not put into the net, so the caller owns it. With 0 as the second
        // argument it keeps the id -1; with 1, as in the counter tests below, it draws an id from
        // the counter.
        std::unique_ptr<VdDbVertex> made(net.createVertex(static_cast<VdDbVertex::TypeVertex>(c.kind), 0));
        ASSERT_NE(made, nullptr) << c.kind;
        EXPECT_EQ(static_cast<int>(made->typeVertex()), c.made) << c.kind;
        EXPECT_EQ(made->id(), -1) << c.kind;
    }
    // Wells: made, counted, numbered and removed; the kind change keeps the id.
    VdDbShaft* well = net.addShaft(1, VdDbVertex::kShaft);
    ASSERT_NE(well, nullptr);
    EXPECT_EQ(well->id(), 1);
    EXPECT_EQ(net.vertex(1), well);
    // Null is the answer when the vertex is a well already, and when the kind asked for is not
    // accepted as a well, as with kFireHydrant and kCornerVertex.
    EXPECT_EQ(net.addShaft(1, VdDbVertex::kShaft), nullptr);
    EXPECT_EQ(net.addShaft(0, VdDbVertex::kFireHydrant), nullptr);
    EXPECT_EQ(net.addShaft(0, VdDbVertex::kCornerVertex), nullptr);
    EXPECT_EQ(net.numShafts(), 1);
    int k = -1;
    // Wells have a numbering of their own: vertex 1 is well 0. A failed lookup returns 0 and also
    // resets the output to -1, so an old value cannot pass for a result.
    ASSERT_EQ(net.getShaftIndex(1, k), 1);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(net.getShaftIndex(0, k), 0);
    EXPECT_EQ(k, -1);
    int id = 0;
    ASSERT_EQ(net.getShaftId(0, id), 1);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(net.getShaftId(1, id), 0);
    EXPECT_EQ(id, -1);
    // A change to the kind the vertex already has counts as no change and gives null.
    EXPECT_EQ(net.changeTypeVertex(1, VdDbVertex::kShaft), nullptr);
    EXPECT_EQ(net.removeShaft(0), 0);
    // Removing a well does not remove the vertex: it goes back to kVertex with its place and id
    // kept.
    ASSERT_EQ(net.removeShaft(1), 1);
    EXPECT_EQ(net.numShafts(), 0);
    EXPECT_EQ(net.vertex(1)->id(), 1);
    EXPECT_EQ(net.vertex(1)->typeVertex(), VdDbVertex::kVertex);
    int index = -1;
    ASSERT_EQ(net.getVertexIndex(2, index), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(net.getVertexIndex(42, index), 0);
    EXPECT_EQ(net.vertexById(2), net.vertex(2));
    EXPECT_EQ(net.vertexById(42), nullptr);
}

// Ids handed out later never meet ids a line received: the counter rises to the largest.
TEST_F(VdDbNetVerticesTest, TheIdCounterRisesToEveryIdReceived)
{
    VdDbNet net;
    ASSERT_NE(net.addVertexAt(0, AcGePoint2d(0, 0), VdDbVertex::kVertex, 1000000), nullptr);
    std::unique_ptr<VdDbVertex> next(net.createVertex(VdDbVertex::kVertex, 1));
    EXPECT_GT(next->id(), 1000000);
    ASSERT_NE(net.addVertexAt(1, AcGePoint2d(10, 0), VdDbVertex::kVertex, 5), nullptr);
    // Setting an id on an existing vertex raises the counter just as inserting one does; the small
    // id 5 before it must not lower it.
    ASSERT_EQ(net.setVertexId(1, 2000000), 1);
    std::unique_ptr<VdDbVertex> after(net.createVertex(VdDbVertex::kVertex, 1));
    EXPECT_GT(after->id(), 2000000);
    // Read from a stream.
    VdDbNet source;
    ASSERT_NE(source.addVertexAt(0, AcGePoint2d(0, 0), VdDbVertex::kVertex, 3000000), nullptr);
    ASSERT_NE(source.addVertexAt(1, AcGePoint2d(1, 0), VdDbVertex::kVertex, 1), nullptr);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    // The filer still stands at the end of what was written, so it has to go back before reading.
    filer.rewind();
    VdDbNet read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(read.vertex(0)->id(), 3000000); // stored ids stay
    // Drawn through "net" and not through the line just read, since the counter belongs to no
    // single line.
    std::unique_ptr<VdDbVertex> later(net.createVertex(VdDbVertex::kVertex, 1));
    EXPECT_GT(later->id(), 3000000);
}

// The largest int received: the counter stops there instead of overflowing. In a child
// process, since the counter is never lowered.
TEST_F(VdDbNetVerticesTest, TheIdCounterStopsAtTheLargestInt)
{
    // A failed EXPECT in the child would not reach the parent, so the result travels as the exit
    // code.
    EXPECT_EXIT(
        {
            VdDbNet net;
            net.addVertexAt(0, AcGePoint2d(0, 0), VdDbVertex::kVertex, INT_MAX);
            bool stopped = true;
            for (int k = 0; k < 2; ++k)
            {
                // Two draws are needed: the first could still return INT_MAX before an increment
                // overflowed, the second shows that the counter stays there.
                std::unique_ptr<VdDbVertex> last(net.createVertex(VdDbVertex::kVertex, 1));
                stopped = stopped && last->id() == INT_MAX;
            }
            std::exit(stopped ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(VdDbNetVerticesTest, ConnectionByNameAndItsEnds)
{
    VdDbNet net;
    net.setUniqueName(L"a");
    straightLine(net, 3);
    // The first argument picks the end: 0 is the start of the line, 1 its last vertex. Names are
    // compared without regard to case, so "A" is this line itself and is refused.
    EXPECT_EQ(net.connect(1, CString(L"A"), 7), 0); // its own name, in another case
    ASSERT_EQ(net.connect(1, CString(L"B"), 7), 1);
    EXPECT_EQ(net.connect(1, CString(L"C"), 8), 0); // already connected
    EXPECT_EQ(net.vertex(2)->isVirtualMode(), 1);
    CString name;
    int id = 0;
    ASSERT_EQ(net.getConnection(1, name, id), 1);
    EXPECT_EQ(name, CString(L"B"));
    EXPECT_EQ(id, 7);
    EXPECT_EQ(net.getConnection(0, name, id), 0);
    // The lookup by the other line's name ignores case as well: "b" finds the end connected to
    // "B".
    EXPECT_EQ(net.connectedVertex(L"b"), net.vertex(2));
    EXPECT_EQ(net.connectedVertex(L"c"), nullptr);
    // A connected end is not extended, the vertex before it may be.
    EXPECT_EQ(net.addVertexAt(3, AcGePoint2d(40, 0), VdDbVertex::kVertex, 9), nullptr);
    EXPECT_NE(net.addVertexAt(2, AcGePoint2d(15, 0), VdDbVertex::kVertex, 9), nullptr);
    // Removing the end vertex frees the end.
    ASSERT_EQ(net.removeVertexAt(net.numVerts() - 1), 1);
    EXPECT_EQ(net.isConnected(1), 0);
    ASSERT_EQ(net.connect(0, CString(L"B"), 3), 1);
    ASSERT_EQ(net.delConnect(0), 1);
    // Dropping the connection also clears the virtual mode that connecting had set; a second call
    // finds nothing to drop and returns 0.
    EXPECT_EQ(net.vertex(0)->isVirtualMode(), 0);
    EXPECT_EQ(net.delConnect(0), 0);
}

// Connecting the end of line "a" to the connector of line "b": the end takes the connector's
// kind, data and place, and "b"'s connector lists "a".
TEST_F(VdDbNetVerticesTest, ConnectionByIdTellsTheOtherLine)
{
    auto* other = new VdDbNet;
    other->setUniqueName(L"b");
    straightLine(*other, 3);
    VdDbVertex* connector = other->changeTypeVertex(1, VdDbVertex::kConnector);
    ASSERT_NE(connector, nullptr);
    // append closes the line, which connect needs: it has to write into this line while the other
    // one is being edited.
    const AcDbObjectId otherId = append(other);

    auto* net = new VdDbNet;
    net->setUniqueName(L"a");
    ASSERT_NE(net->addVertexAt(0, AcGePoint2d(10, -20), VdDbVertex::kVertex, 50), nullptr);
    // The end starts 5 short of the connector at (10, 0), so the move made by connect can be seen.
    ASSERT_NE(net->addVertexAt(1, AcGePoint2d(10, -5), VdDbVertex::kVertex, 51), nullptr);
    const AcDbObjectId netId = append(net);

    {
        AcDbObjectPointer<VdDbNet> line(netId, AcDb::kForWrite);
        ASSERT_EQ(line.openStatus(), Acad::eOk);
        EXPECT_EQ(line->connect(1, netId, 1), nullptr);   // itself
        EXPECT_EQ(line->connect(1, otherId, 0), nullptr); // a plain vertex is no connector
        VdDbVertex* end = line->connect(1, otherId, 1);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->typeVertex(), VdDbVertex::kConnector);
        EXPECT_EQ(end->isVirtualMode(), 1);
        // Kind and place come from the connector, but the end keeps its own id, which is the key
        // the other line stores for it.
        EXPECT_EQ(end->id(), 51);
        AcGePoint2d point;
        line->getPointAt(1, point);
        EXPECT_EQ(point, AcGePoint2d(10, 0));
        CString name;
        int id = 0;
        ASSERT_EQ(line->getConnection(1, name, id), 1);
        EXPECT_EQ(name, CString(L"b"));
        EXPECT_EQ(id, 1);
    }
    AcDbObjectPointer<VdDbNet> read(otherId, AcDb::kForRead);
    ASSERT_EQ(read.openStatus(), Acad::eOk);
    auto* joined = dynamic_cast<VdDbConnector*>(read->vertex(1));
    ASSERT_NE(joined, nullptr);
    ASSERT_EQ(joined->numJoinNet(), 1);
    CString name;
    int key = 0;
    ASSERT_EQ(joined->getJoinedNet(0, name, key), 1);
    EXPECT_EQ(name, CString(L"a"));
    // The connector records the id of the vertex joined to it, 51, and not its index 1.
    EXPECT_EQ(key, 51);
}

// The other line open elsewhere for read cannot be told: null, and neither line changes.
TEST_F(VdDbNetVerticesTest, ConnectionByIdToALineThatCannotBeWrittenChangesNothing)
{
    auto* other = new VdDbNet;
    other->setUniqueName(L"b");
    straightLine(*other, 3);
    ASSERT_NE(other->changeTypeVertex(1, VdDbVertex::kConnector), nullptr);
    const AcDbObjectId otherId = append(other);
    auto* net = new VdDbNet;
    net->setUniqueName(L"a");
    straightLine(*net, 2);
    const AcDbObjectId netId = append(net);

    // While this reader is open, connect cannot open the other line for write. The reader must
    // therefore stay alive past the call.
    AcDbObjectPointer<VdDbNet> reader(otherId, AcDb::kForRead);
    ASSERT_EQ(reader.openStatus(), Acad::eOk);
    const std::vector<std::uint8_t> otherBefore = filed(*reader);
    AcDbObjectPointer<VdDbNet> line(netId, AcDb::kForWrite);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    // Comparing the filed bytes covers all that the line files at once, so a half-made change of
    // kind, place or connection would show.
    const std::vector<std::uint8_t> before = filed(*line);
    EXPECT_EQ(line->connect(0, otherId, 1), nullptr);
    EXPECT_EQ(filed(*line), before);
    EXPECT_EQ(filed(*reader), otherBefore);
    EXPECT_EQ(line->isConnected(0), 0);
}

// Editing operations of a line open for read are open-mode violations.
TEST_F(VdDbNetVerticesTest, EditingALineOpenForReadIsAViolation)
{
    auto* net = new VdDbNet;
    straightLine(*net, 3);
    const AcDbObjectId id = append(net);
    AcDbObjectPointer<VdDbNet> line(id, AcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    // Some of these calls would do nothing even on a writable line: vertex 1 is no well and the
    // end has no connection. They must still report, so the open mode has to be checked before the
    // arguments.
    const struct
    {
        const char* what;
        std::function<void(VdDbNet&)> edit;
    } edits[] = {
        {"addVertexAt", [](VdDbNet& n) { n.addVertexAt(1, AcGePoint2d(1, 1), VdDbVertex::kVertex, 5); }},
        {"removeVertexAt", [](VdDbNet& n) { n.removeVertexAt(1); }},
        {"setVertexId", [](VdDbNet& n) { n.setVertexId(1, 5); }},
        {"changeTypeVertex", [](VdDbNet& n) { n.changeTypeVertex(1, VdDbVertex::kShaft); }},
        {"addShaft", [](VdDbNet& n) { n.addShaft(1, VdDbVertex::kShaft); }},
        {"removeShaft", [](VdDbNet& n) { n.removeShaft(1); }},
        {"connect", [](VdDbNet& n) { n.connect(1, CString(L"x"), 1); }},
        {"delConnect", [](VdDbNet& n) { n.delConnect(1); }},
    };
    for (const auto& edit : edits)
    {
        // A new recorder for each call, so a message from one edit cannot satisfy the check of the
        // next.
        AbortRecorder recorder;
        edit.edit(*line);
        EXPECT_FALSE(recorder.messages().empty()) << edit.what;
    }
}
} // namespace
} // namespace vdDbNetVerticesTest
