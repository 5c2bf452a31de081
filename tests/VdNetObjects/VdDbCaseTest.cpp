// Casings of a utility line's segment: the plan outline of each casing type and its width,
// the inside test, the closest point, grips and their moves, and the 3-D tube, against hand
// values on a straight line.

#include "VdDbCase.h"
#include "VdDbChannel.h"
#include "VdDbNet.h"
#include "VdDbSegmentInfo.h"
#include "VdDbVertex.h"
#include "VdGiWorldDraw.h"
#include "vdobFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPolyline.h"
#include "db/DwgMemoryFiler.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace vdDbCaseTest
{
namespace
{
using vdhost::GiDisplayContext;
using vdhost::GiDisplayList;
using vdhost::GiPrimitive;
using Polylines = std::vector<std::unique_ptr<AcDbPolyline>>;

class VdDbCaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(acrxLoadModule(L"VdNetObjects10.dbx", false));
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        // (0, 0) - (20, 0), pipe bottom at 100, a casing from 5 to 12 drawn 0.5 wide.
        m_net.setNumberShaftVisible(0);
        m_net.addVertexAt(0, AcGePoint2d(0, 0), VdDbVertex::kVertex, 730001);
        m_net.addVertexAt(1, AcGePoint2d(20, 0), VdDbVertex::kVertex, 730002);
        m_net.setZInVertex(0, 100.0);
        m_net.setZInVertex(1, 100.0);
        m_net.setDrawCaseWidth(0.5);
        m_case = new VdDbCase(nullptr);
        m_case->setId(17);
        m_case->setStartDist(5.0);
        m_case->setEndDist(12.0);
        m_net.segmentInfo(0)->addCase(m_case);
    }
    void TearDown() override
    {
        vdobSetOutputScale(1.0, &m_db);
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
    VdDbNet m_net;
    VdDbCase* m_case = nullptr; // owned by its segment
};

Polylines planOf(const VdDbCase& casing)
{
    VdGiWorldDraw recorder;
    casing.draw2d(&recorder);
    AcDbVoidPtrArray raw;
    recorder.entityArray(raw);
    Polylines out;
    for (int i = 0; i < raw.length(); ++i)
    {
        auto* entity = static_cast<AcDbEntity*>(raw[i]);
        if (auto* line = AcDbPolyline::cast(entity))
            out.emplace_back(line);
        else
            delete entity;
    }
    return out;
}

std::vector<AcGePoint2d> verticesOf(const AcDbPolyline& line)
{
    std::vector<AcGePoint2d> out;
    for (unsigned int i = 0; i < line.numVerts(); ++i)
    {
        AcGePoint2d p;
        line.getPointAt(i, p);
        out.push_back(p);
    }
    return out;
}

void expectVertices(const AcDbPolyline& line, const std::vector<AcGePoint2d>& expected)
{
    const std::vector<AcGePoint2d> actual = verticesOf(line);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << i;
    }
}

// Each casing type: closed, ticks at 45 degrees away, ticks straight out, sides only.
TEST_F(VdDbCaseTest, TheOutlineOfEachCasingType)
{
    const double d = 0.5 * std::sqrt(0.5);
    m_net.setTypeCase(0);
    Polylines plan = planOf(*m_case);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_TRUE(plan[0]->isClosed());
    expectVertices(*plan[0], {{5, 0.5}, {12, 0.5}, {12, -0.5}, {5, -0.5}});

    m_net.setTypeCase(1);
    plan = planOf(*m_case);
    ASSERT_EQ(plan.size(), 2u);
    expectVertices(*plan[0], {{5 - d, 0.5 + d}, {5, 0.5}, {12, 0.5}, {12 + d, 0.5 + d}});
    expectVertices(*plan[1], {{12 + d, -0.5 - d}, {12, -0.5}, {5, -0.5}, {5 - d, -0.5 - d}});

    m_net.setTypeCase(2);
    plan = planOf(*m_case);
    ASSERT_EQ(plan.size(), 2u);
    expectVertices(*plan[0], {{5, 1.0}, {5, 0.5}, {12, 0.5}, {12, 1.0}});
    expectVertices(*plan[1], {{12, -1.0}, {12, -0.5}, {5, -0.5}, {5, -1.0}});

    m_net.setTypeCase(3);
    plan = planOf(*m_case);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_FALSE(plan[0]->isClosed());
    expectVertices(*plan[0], {{5, 0.5}, {12, 0.5}});
    expectVertices(*plan[1], {{12, -0.5}, {5, -0.5}});
}

// On a half circle (bulge 1 from (0, 0) to (20, 0), centre (10, 0), radius 10, running
// below the chord) the sides are arcs of radius 10 +- 0.5 about the same centre, and the
// ticks of type 1 lean away from the casing at both ends.
TEST_F(VdDbCaseTest, ACurvedCasingFollowsItsArc)
{
    const double pi = 3.14159265358979323846;
    m_net.setBulgeAt(0, 1.0);
    m_case->setStartDist(0.0);
    m_case->setEndDist(10.0 * pi);
    m_case->setBulge(1.0);
    m_net.setTypeCase(0);
    Polylines plan = planOf(*m_case);
    ASSERT_EQ(plan.size(), 1u);
    expectVertices(*plan[0], {{-0.5, 0}, {20.5, 0}, {19.5, 0}, {0.5, 0}});
    const double bulges[] = {1.0, 0.0, -1.0, 0.0};
    for (unsigned int i = 0; i < 4; ++i)
    {
        double bulge = 0.0;
        plan[0]->getBulgeAt(i, bulge);
        EXPECT_DOUBLE_EQ(bulge, bulges[i]) << i;
    }
    EXPECT_EQ(m_case->isInside(AcGePoint3d(10, -10.2, 0)), 1);
    EXPECT_EQ(m_case->isInside(AcGePoint3d(10, -9.2, 0)), 0);
    EXPECT_EQ(m_case->isInside(AcGePoint3d(10, 0, 0)), 0);

    m_net.setTypeCase(1);
    plan = planOf(*m_case);
    ASSERT_EQ(plan.size(), 2u);
    const std::vector<AcGePoint2d> side = verticesOf(*plan[0]);
    const double d = 0.5 * std::sqrt(0.5);
    // The casing leaves (0, 0) southwards: the tick at its start points north, outward.
    EXPECT_NEAR(side[0].x, -0.5 - d, 1e-9);
    EXPECT_NEAR(side[0].y, d, 1e-9);
    EXPECT_NEAR(side[3].x, 20.5 + d, 1e-9);
    EXPECT_NEAR(side[3].y, d, 1e-9);
}

// The outline widens by half the line width and by the parallel pipes; the ticks keep the
// casing's own width.
TEST_F(VdDbCaseTest, TheOutlineWidensWithTheLineWidthAndTheParallelPipes)
{
    struct WidthCase
    {
        int multiPipe, netWidth, pipes, cables;
        double half;
    };
    // Linetype scale 2, line width 0.5: half a line width is 0.5, a pipe spacing 1.0.
    m_net.setLinetypeScale(2.0);
    for (const WidthCase& c :
         {WidthCase{1, 1, 3, 1, 3.0}, WidthCase{0, 1, 3, 1, 1.0}, WidthCase{1, 0, 1, 1, 0.5},
          WidthCase{1, 0, 2, 4, 3.5}, WidthCase{0, 0, 3, 1, 0.5}})
    {
        m_net.setDrawMultiPipe(c.multiPipe);
        m_net.setUseNetWidthInCase(c.netWidth);
        m_net.segmentInfo(0)->setPipeCount(c.pipes);
        m_net.segmentInfo(0)->setCableCount(c.cables);
        m_net.setTypeCase(2);
        const Polylines plan = planOf(*m_case);
        ASSERT_EQ(plan.size(), 2u);
        const std::vector<AcGePoint2d> side = verticesOf(*plan[0]);
        EXPECT_NEAR(side[1].y, c.half, 1e-12) << c.half;
        EXPECT_NEAR(side[0].y - side[1].y, 0.5, 1e-12) << c.half; // the tick
    }
}

// A new casing and a new channel start from zero values, not from whatever memory held.
TEST_F(VdDbCaseTest, NewCasingsAndChannelsStartAtZero)
{
    const VdDbCase casing(nullptr);
    EXPECT_EQ(casing.id(), 0u);
    EXPECT_EQ(casing.startDist(), 0.0);
    EXPECT_EQ(casing.endDist(), 0.0);
    EXPECT_EQ(casing.bulge(), 0.0);
    EXPECT_EQ(casing.pipeWidth(), 0.0);
    EXPECT_EQ(casing.versionVdDbCase(), 1);
    const VdDbChannel channel;
    EXPECT_EQ(channel.id(), 0u);
    EXPECT_EQ(channel.bulge(), 0.0);
    EXPECT_EQ(channel.width(), 1.0);
    EXPECT_EQ(channel.thickness(), 0.05);
}

TEST_F(VdDbCaseTest, InsideTestAndClosestPoint)
{
    struct InsideCase
    {
        AcGePoint3d point;
        int inside;
    };
    for (const InsideCase& c :
         {InsideCase{{8, 0.4, 0}, 1}, InsideCase{{12.5, 0, 0}, 0}, InsideCase{{8, 0, 1}, 0},
          InsideCase{{8, -0.6, 0}, 0}, InsideCase{{5.1, -0.4, 0}, 1}})
        EXPECT_EQ(m_case->isInside(c.point), c.inside) << c.point.x << " " << c.point.y << " " << c.point.z;
    AcGePoint3d closest;
    ASSERT_EQ(m_case->getClosestPointTo(AcGePoint3d(8, 5, 0), closest), Acad::eOk);
    EXPECT_NEAR(closest.x, 8.0, 1e-9);
    EXPECT_NEAR(closest.y, 0.5, 1e-9);
    // Without a segment: nothing inside.
    VdDbCase loose(nullptr);
    EXPECT_EQ(loose.isInside(AcGePoint3d(0, 0, 0)), 0);
}

TEST_F(VdDbCaseTest, GripsAndTheirMoves)
{
    AcGePoint3dArray points;
    AcArray<VdOb::GripType> types;
    AcGeVector2dArray directions;
    AcDbIntArray kinds;
    AcDbIntArray ids;
    ASSERT_EQ(m_case->getGripPoints(points, &types, &directions, &kinds, &ids), 1);
    ASSERT_EQ(points.length(), 3);
    const double expectedX[] = {5.0, 12.0, 8.5};
    const VdOb::GripType expectedTypes[] = {VdOb::kGripArrow, VdOb::kGripArrow, VdOb::kGripDiamond};
    const int expectedKinds[] = {3, 3, 4};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(points[i].x, expectedX[i], 1e-9);
        EXPECT_NEAR(points[i].y, 0.0, 1e-9);
        EXPECT_NEAR(points[i].z, 100.0, 1e-9);
        EXPECT_EQ(types[i], expectedTypes[i]);
        EXPECT_EQ(kinds[i], expectedKinds[i]);
        EXPECT_EQ(ids[i], 17);
    }
    EXPECT_LT(directions[0].x, 0.0); // towards the start
    EXPECT_GT(directions[1].x, 0.0);
    // Only the point list is required.
    AcGePoint3dArray bare;
    EXPECT_EQ(m_case->getGripPoints(bare), 1);
    EXPECT_EQ(bare.length(), 3);

    struct MoveCase
    {
        int index;
        AcGeVector3d offset;
        double start, end;
    };
    const MoveCase moves[] = {
        {0, {1.5, 3.0, 0}, 6.5, 12.0},                               // along the segment only
        {0, {-10.0, 0, 0}, 0.0, 12.0},                               // past the start vertex: stops at 0
        {1, {3.0, 0, 0}, 0.0, 15.0},   {4, {-1.0, 0, 0}, 0.0, 14.0}, // index modulo 3
        {2, {2.0, 0, 0}, 2.0, 16.0},                                 // both ends
        {2, {10.0, 0, 0}, 2.0, 16.0}, // the end would leave the segment: nothing changes
        {-1, {1.0, 0, 0}, 2.0, 16.0}, // a negative remainder moves nothing
    };
    m_case->setStartDist(5.0);
    for (const MoveCase& c : moves)
    {
        EXPECT_EQ(m_case->moveGripPoint(c.index, c.offset), 1) << c.index;
        EXPECT_NEAR(m_case->startDist(), c.start, 1e-9) << c.index << " " << c.offset.x;
        EXPECT_NEAR(m_case->endDist(), c.end, 1e-9) << c.index << " " << c.offset.x;
    }
    VdDbCase loose(nullptr);
    EXPECT_EQ(loose.moveGripPoint(0, AcGeVector3d(1, 0, 0)), 0);
}

// The tube: 0.75 pipe diameters in radius whatever the output scale, on the pipe's axis from
// the casing's start to its end.
TEST_F(VdDbCaseTest, TheTubeLiesOnThePipesAxis)
{
    m_net.segmentInfo(0)->setPipeDiam(0.4);
    for (double scale : {1.0, 500.0})
    {
        vdobSetOutputScale(scale, &m_db);
        GiDisplayList list;
        {
            GiDisplayContext context(list);
            m_case->draw3d(&context.worldDraw());
        }
        ASSERT_EQ(list.size(), 1u) << scale;
        const GiPrimitive& tube = *list.begin();
        ASSERT_EQ(tube.kind, GiPrimitive::kCircle);
        EXPECT_NEAR(tube.radius, 0.3, 1e-12) << scale;
        EXPECT_NEAR(tube.center.x, 5.0, 1e-9);
        EXPECT_NEAR(tube.center.y, 0.0, 1e-9);
        EXPECT_NEAR(tube.center.z, 100.2, 1e-9);
        EXPECT_NEAR(tube.normal.x, 1.0, 1e-12);
        EXPECT_NEAR(tube.traits.thickness, 7.0, 1e-9);
    }
}
// ---- Filing of casings and channels ----

using Bytes = std::vector<std::uint8_t>;

Bytes written(const std::function<void(AcDbDwgFiler&)>& write)
{
    vdhost::DwgMemoryFiler filer;
    write(filer);
    return filer.bytes();
}

template <class T> Acad::ErrorStatus readFrom(T& record, const Bytes& bytes)
{
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(bytes);
    return record.dwgInFields(&filer);
}

// A line read from a record older than filing version 6 stored no version items in its
// casings and channels: they read as version 0 with their fields.
TEST_F(VdDbCaseTest, CasingsAndChannelsOfAnOldLineReadWithoutAVersion)
{
    // A line of the first layout (version 0: nothing after the version).
    VdDbNet old;
    {
        vdhost::DwgMemoryFiler filer;
        VdDbNet blank;
        blank.AcDbEntity::dwgOutFields(&filer);
        filer.writeInt16(0);
        filer.rewind();
        ASSERT_EQ(old.dwgInFields(&filer), Acad::eOk);
    }
    ASSERT_LT(old.versionVdDbNet(), 6);
    old.addVertexAt(0, AcGePoint2d(0, 0), VdDbVertex::kVertex, 731001);
    old.addVertexAt(1, AcGePoint2d(10, 0), VdDbVertex::kVertex, 731002);
    VdDbCase casing(old.segmentInfo(0));
    ASSERT_EQ(readFrom(casing, written(
                                   [](AcDbDwgFiler& f)
                                   {
                                       f.writeInt32(9);
                                       f.writeDouble(1.0);
                                       f.writeDouble(2.0);
                                       f.writeDouble(0.1);
                                       f.writeDouble(0.3);
                                   })),
              Acad::eOk);
    EXPECT_EQ(casing.versionVdDbCase(), 0);
    EXPECT_EQ(casing.id(), 9u);
    EXPECT_EQ(casing.endDist(), 2.0);
    EXPECT_EQ(casing.pipeWidth(), 0.3);
    VdDbChannel channel(old.segmentInfo(0));
    ASSERT_EQ(readFrom(channel, written(
                                    [](AcDbDwgFiler& f)
                                    {
                                        f.writeInt32(4);
                                        f.writeDouble(1.5);
                                        f.writeDouble(2.5);
                                        f.writeDouble(0.1);
                                    })),
              Acad::eOk);
    EXPECT_EQ(channel.versionVdDbChannel(), 0);
    EXPECT_EQ(channel.id(), 4u);
    EXPECT_EQ(channel.height(), 2.5);
    // A channel outside a segment record reads nothing of the stream.
    VdDbChannel loose;
    EXPECT_EQ(readFrom(loose, written([](AcDbDwgFiler& f) { f.writeInt16(7); })), Acad::eOk);
    EXPECT_EQ(loose.width(), 1.0);
}

// A casing of a newer version answers 301 and the line's whole read stops with it, leaving
// the line read into as it was.
TEST_F(VdDbCaseTest, ANewerCasingStopsTheLinesRead)
{
    m_case->setId(0x5A5A5A5A);
    vdhost::DwgMemoryFiler out;
    ASSERT_EQ(m_net.dwgOutFields(&out), Acad::eOk);
    Bytes bytes = out.bytes();
    const Bytes id = written([](AcDbDwgFiler& f) { f.writeInt32(0x5A5A5A5A); });
    const auto found = std::search(bytes.begin(), bytes.end(), id.begin(), id.end());
    ASSERT_NE(found, bytes.end());
    // The casing's version item (a type tag and two bytes) stands just before its id.
    ASSERT_EQ(*(found - 2), 1);
    *(found - 2) = 2;
    VdDbNet target;
    target.addVertexAt(0, AcGePoint2d(5, 5), VdDbVertex::kShaft, 731010);
    vdhost::DwgMemoryFiler before;
    target.dwgOutFields(&before);
    vdhost::DwgMemoryFiler in;
    in.setBytes(bytes);
    EXPECT_EQ(target.dwgInFieldsWhole(&in), Acad::eMakeMeProxy);
    vdhost::DwgMemoryFiler after;
    target.dwgOutFields(&after);
    EXPECT_EQ(after.bytes(), before.bytes());

    VdDbCase casing(m_net.segmentInfo(0));
    casing.setStartDist(3.0);
    EXPECT_EQ(readFrom(casing, written(
                                   [](AcDbDwgFiler& f)
                                   {
                                       f.writeInt16(2);
                                       f.writeInt32(1);
                                       f.writeDouble(8.0);
                                   })),
              Acad::eMakeMeProxy);
    EXPECT_EQ(casing.startDist(), 3.0);
    VdDbChannel channel(m_net.segmentInfo(0));
    channel.setWidth(2.0);
    EXPECT_EQ(readFrom(channel, written(
                                    [](AcDbDwgFiler& f)
                                    {
                                        f.writeInt16(2);
                                        f.writeInt32(1);
                                        f.writeDouble(8.0);
                                    })),
              Acad::eMakeMeProxy);
    EXPECT_EQ(channel.width(), 2.0);
}
} // namespace
} // namespace vdDbCaseTest
