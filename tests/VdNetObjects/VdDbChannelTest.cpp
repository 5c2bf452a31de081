// Channels of a utility line's segments: side lines cut at the structures, mitred against
// neighbouring channels and stopped at neighbouring axes in plan; walls and a cover in 3-D.
// Hand values on lines of two segments.

#include "VdDbChannel.h"
#include "VdDbNet.h"
#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"
#include "VdDbVertex.h"
#include "VdGiWorldDraw.h"
#include "vdobFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace vdDbChannelTest
{
namespace
{
class VdDbChannelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(acrxLoadModule(L"VdNetObjects10.dbx", false));
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    }
    void TearDown() override
    {
        vdobSetOutputScale(1.0, &m_db);
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }

    // (0, 0) - (10, 0) - (10, 10) with the given kinds at the ends (wells drawn 6 across), both
    // segments in channels unless told otherwise; channel width 1.5.
    void bend(VdDbVertex::TypeVertex ends, bool secondInChannel = true)
    {
        static int nextId = 740000;
        m_net = std::make_unique<VdDbNet>();
        m_net->setNumberShaftVisible(0);
        m_net->addVertexAt(0, AcGePoint2d(0, 0), ends, ++nextId);
        m_net->addVertexAt(1, AcGePoint2d(10, 0), VdDbVertex::kVertex, ++nextId);
        m_net->addVertexAt(2, AcGePoint2d(10, 10), ends, ++nextId);
        for (int i : {0, 2})
            if (ends == VdDbVertex::kShaft)
                static_cast<VdDbShaft*>(m_net->vertex(i))->setDrawShaftDiameter(6.0);
        m_net->segmentInfo(0)->setInChannel(1);
        m_net->segmentInfo(1)->setInChannel(secondInChannel ? 1 : 0);
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
    std::unique_ptr<VdDbNet> m_net;
};

struct Segment
{
    AcGePoint2d a, b;
};

// The right and the left side line of the channel of a segment, as drawn.
std::vector<Segment> sidesOf(const VdDbNet& net, int segment)
{
    VdGiWorldDraw recorder;
    EXPECT_EQ(net.segmentInfo(segment)->getChannel()->draw2d(&recorder), 1);
    AcDbVoidPtrArray raw;
    recorder.entityArray(raw);
    std::vector<Segment> out;
    for (int i = 0; i < raw.length(); ++i)
    {
        std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(raw[i]));
        if (const AcDbLine* line = AcDbLine::cast(entity.get()))
            out.push_back({AcGePoint2d(line->startPoint().x, line->startPoint().y),
                           AcGePoint2d(line->endPoint().x, line->endPoint().y)});
    }
    return out;
}

void expectSide(const Segment& side, const AcGePoint2d& a, const AcGePoint2d& b)
{
    EXPECT_NEAR(side.a.x, a.x, 1e-6);
    EXPECT_NEAR(side.a.y, a.y, 1e-6);
    EXPECT_NEAR(side.b.x, b.x, 1e-6);
    EXPECT_NEAR(side.b.y, b.y, 1e-6);
}

// Between two wells of radius 3 with a plain bend: the sides end on the well outlines (1.5
// from the axis: sqrt(9 - 2.25) from the centre along it) and meet in mitres at the
// intersections of the offset lines, (8.5, 1.5) inside the bend and (11.5, -1.5) outside.
TEST_F(VdDbChannelTest, SidesEndOnWellsAndMeetInMitresAtAPlainBend)
{
    bend(VdDbVertex::kShaft);
    const double c = std::sqrt(9.0 - 2.25);
    std::vector<Segment> first = sidesOf(*m_net, 0);
    ASSERT_EQ(first.size(), 2u);
    expectSide(first[0], {c, -1.5}, {11.5, -1.5}); // right
    expectSide(first[1], {c, 1.5}, {8.5, 1.5});    // left
    std::vector<Segment> second = sidesOf(*m_net, 1);
    ASSERT_EQ(second.size(), 2u);
    expectSide(second[0], {11.5, -1.5}, {11.5, 10.0 - c});
    expectSide(second[1], {8.5, 1.5}, {8.5, 10.0 - c});
}

// Plain vertices everywhere: the sides end at the offset points of the ends; a neighbour
// outside a channel gives no mitre.
TEST_F(VdDbChannelTest, WithoutStructuresOrNeighbouringChannelsTheSidesEndAtTheOffsetPoints)
{
    bend(VdDbVertex::kVertex, false);
    std::vector<Segment> sides = sidesOf(*m_net, 0);
    ASSERT_EQ(sides.size(), 2u);
    expectSide(sides[0], {0, -1.5}, {10, -1.5});
    expectSide(sides[1], {0, 1.5}, {10, 1.5});
    // A wider line: half the line width times the linetype scale is added.
    m_net->setUseNetWidthInChannel(1);
    m_net->setLinetypeScale(2.0);
    sides = sidesOf(*m_net, 0);
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_NEAR(sides[1].a.y, 2.0, 1e-9);
    // One pipe and one cable with parallel pipes drawn: no change.
    m_net->setDrawMultiPipe(1);
    sides = sidesOf(*m_net, 0);
    EXPECT_NEAR(sides[1].a.y, 2.0, 1e-9);
}

// The walls and cover in 3-D: a pipe line's channel is as high as the pipe diameter times the
// output scale, a cable line's 0.2.
TEST_F(VdDbChannelTest, WallsAndCoverRunAlongThePipe)
{
    bend(VdDbVertex::kVertex);
    m_net->segmentInfo(0)->setPipeDiam(0.5);
    m_net->segmentInfo(0)->setZInStartOfSegment(100.0);
    m_net->segmentInfo(0)->setZInEndOfSegment(99.0);
    for (int isPipe : {1, 0})
    {
        m_net->setIsPipe(isPipe);
        VdGiWorldDraw recorder;
        ASSERT_EQ(m_net->segmentInfo(0)->getChannel()->draw3d(&recorder), 1);
        AcDbVoidPtrArray raw;
        recorder.entityArray(raw);
        std::vector<std::unique_ptr<AcDbEntity>> owned;
        std::vector<const AcDbLine*> walls;
        for (int i = 0; i < raw.length(); ++i)
        {
            owned.emplace_back(static_cast<AcDbEntity*>(raw[i]));
            if (const AcDbLine* line = AcDbLine::cast(owned.back().get()))
                walls.push_back(line);
        }
        ASSERT_EQ(walls.size(), 3u);
        const double height = isPipe != 0 ? 0.5 : 0.2;
        // The right wall rises at y = -0.5 from the start's elevation.
        EXPECT_NEAR(walls[0]->startPoint().y, -0.5, 1e-9);
        EXPECT_NEAR(walls[0]->startPoint().z, 100.0, 1e-9);
        EXPECT_NEAR(walls[0]->endPoint().z, 100.0 + height, 1e-9);
        EXPECT_NEAR(walls[1]->endPoint().y, 0.5, 1e-9);
        EXPECT_NEAR(walls[2]->endPoint().z, 100.0, 1e-9);
        const double along = std::sqrt(100.0 + 1.0);
        for (const AcDbLine* wall : walls)
        {
            EXPECT_NEAR(wall->thickness(), along, 1e-9);
            EXPECT_NEAR(wall->normal().x, 10.0 / along, 1e-9);
            EXPECT_NEAR(wall->normal().z, -1.0 / along, 1e-9);
        }
    }
    VdDbChannel loose;
    VdGiWorldDraw recorder;
    EXPECT_EQ(loose.draw2d(&recorder), 0);
    EXPECT_EQ(loose.draw3d(&recorder), 0);
    EXPECT_EQ(recorder.entityCount(), 0);
}
} // namespace
} // namespace vdDbChannelTest
