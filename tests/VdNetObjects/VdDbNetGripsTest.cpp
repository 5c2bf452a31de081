// Grips of a utility line: the grip list's layout, moves of every kind of grip by index, the
// refused move onto a neighbour, the elevations that follow a moved vertex for each fix type,
// casings kept on their segments, snaps around a grip move, the transformation, explode, and
// the grip-data path with its dynamic dimensions.

#include "NetModuleTest.h"

#include "VdDbCase.h"
#include "VdDbDock.h"
#include "VdDbLight.h"
#include "VdDbNet.h"
#include "VdDbNodeScheme.h"
#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"
#include "VdDbVertex.h"
#include "VdNtObjectsApp.h"
#include "vdobFunctions.h"

#include "db/AcDbAlignedDimension.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDimData.h"
#include "db/AcDbGripData.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/resbuf.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace vdDbNetGripsTest
{
namespace
{
using vdhost::GiDisplayContext;
using vdhost::GiDisplayList;

// A plain vertex's grips, a segment middle's and so on as the list gives them.
struct Grip
{
    AcGePoint3d point;
    VdOb::GripType type;
    AcGeVector2d direction;
    int kind;
    int id;
};

class VdDbNetGripsTest : public netModuleTest::NetModuleTest
{
protected:
    void TearDown() override
    {
        VdDbNet::m_eGripFixType = VdDbNet::kGripFixNone;
        vdntSetElevationAtPointPtr(nullptr);
        vdntSetGripFixTypeGetFunc(nullptr);
        vdntSetRtClkHandler(nullptr);
        vdobSetOutputScale(1.0, &m_db);
        acdbHostApplicationServices()->setVersionString(nullptr);
        NetModuleTest::TearDown();
    }

    // A straight line along X through the given x values, each segment falling 0.1 per unit
    // (bias atan 0.1) from 100 at the start.
    static std::unique_ptr<VdDbNet> lineAlongX(const std::vector<double>& xs)
    {
        static int nextId = 820000;
        auto net = std::make_unique<VdDbNet>();
        net->setUniqueName(L"Н-1");
        for (std::size_t i = 0; i < xs.size(); ++i)
            net->addVertexAt(static_cast<int>(i), AcGePoint2d(xs[i], 0.0), VdDbVertex::kVertex, ++nextId);
        double z = 100.0;
        for (int i = 0; i < net->numSegments(); ++i)
        {
            VdDbSegmentInfo* record = net->segmentInfo(i);
            record->setBias(std::atan(0.1));
            record->setZInStartOfSegment(z);
            z -= 0.1 * (xs[i + 1] - xs[i]);
            record->setZInEndOfSegment(z);
        }
        return net;
    }

    static VdDbCase* addCasing(VdDbNet& net, int segment, double start, double end, int id)
    {
        auto* casing = new VdDbCase(nullptr);
        casing->setId(static_cast<Adesk::UInt32>(id));
        casing->setStartDist(start);
        casing->setEndDist(end);
        net.segmentInfo(segment)->addCase(casing);
        return casing;
    }

    static std::vector<Grip> grips(const VdDbNet& net)
    {
        AcGePoint3dArray points;
        AcDbIntArray snaps;
        AcDbIntArray geomIds;
        AcArray<VdOb::GripType> types;
        AcGeVector2dArray directions;
        AcDbIntArray kinds;
        AcDbIntArray ids;
        EXPECT_EQ(net.getGripPoints(points, snaps, geomIds, &types, &directions, &kinds, &ids), Acad::eOk);
        EXPECT_EQ(snaps.length(), points.length());
        EXPECT_EQ(geomIds.length(), points.length());
        std::vector<Grip> out;
        for (int i = 0; i < points.length(); ++i)
            out.push_back({points[i], types[i], directions[i], kinds[i], ids[i]});
        return out;
    }

    static std::vector<double> elevations(const VdDbNet& net)
    {
        std::vector<double> out;
        for (int i = 0; i < net.numSegments(); ++i)
        {
            out.push_back(net.segmentInfo(i)->zInStartOfSegment());
            out.push_back(net.segmentInfo(i)->zInEndOfSegment());
        }
        return out;
    }

    static AcGePoint2d pointAt(const VdDbNet& net, int i)
    {
        AcGePoint2d p;
        net.getPointAt(i, p);
        return p;
    }

    static Acad::ErrorStatus move(VdDbNet& net, std::vector<int> indices, const AcGeVector3d& offset)
    {
        AcDbIntArray list;
        for (const int i : indices)
            list.append(i);
        return net.moveGripPointsAt(list, offset);
    }

    // The line appended to the test's model space (open for write); the caller closes it.
    AcDbObjectId append(VdDbNet* net)
    {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, m_db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, net), Acad::eOk);
        space->close();
        return id;
    }
};

// ---- The grip list ----

TEST_F(VdDbNetGripsTest, TheGripListHoldsCasingsRouteLabelsStructuresAndBreaksInOrder)
{
    auto net = lineAlongX({0, 10, 20});
    addCasing(*net, 0, 2.0, 8.0, 901);
    auto* well = static_cast<VdDbShaft*>(net->changeTypeVertex(1, VdDbVertex::kShaft));
    ASSERT_NE(well, nullptr);
    ASSERT_EQ(net->addInscription(AcGePoint3d(15, 3, 0)), 1);
    ASSERT_EQ(net->addBreakOfNet(1.2, 1.4), 1);
    int id0 = 0;
    int id1 = 0;
    int id2 = 0;
    net->getVertexId(0, id0);
    net->getVertexId(1, id1);
    net->getVertexId(2, id2);
    const std::vector<Grip> list = grips(*net);
    struct Expected
    {
        AcGePoint3d point;
        VdOb::GripType type;
        int kind;
        int id;
    };
    // The well's outline (radius 0.5) clips the pipe: segment 0 falls from 100 to 99 over
    // x 0 to 9.5, segment 1 from 99 to 98 over x 10.5 to 20.
    const auto z0 = [](double x) { return 100.0 - x / 9.5; };
    const auto z1 = [](double x) { return 99.0 - (x - 10.5) / 9.5; };
    const Expected expected[] = {
        {{2, 0, z0(2)}, VdOb::kGripArrow, 3, 901},             // casing start
        {{8, 0, z0(8)}, VdOb::kGripArrow, 3, 901},             // casing end
        {{5, 0, z0(5)}, VdOb::kGripDiamond, 4, 901},           // casing middle
        {{0, 0, 100}, VdOb::kGripSquare, 1, id0},              // vertex 0
        {{5, 0, z0(5)}, VdOb::kGripBar, 0, 0},                 // middle of segment 0
        {{10, 0, well->zBottom()}, VdOb::kGripSquare, 1, id1}, // the well at its bottom
        {{15, 0, z1(15)}, VdOb::kGripBar, 0, 0},               // middle of segment 1
        {{20, 0, 98}, VdOb::kGripSquare, 1, id2},              // vertex 2
        {{15, 0, z1(15)}, VdOb::kGripDiamond, 0, 0},           // the name label
        {{9.5, 0, 0}, VdOb::kGripTriangle, 2, id1},            // the well's diameter grip
        {{12, 0, z1(12)}, VdOb::kGripArrow, 0, 0},             // break start
        {{14, 0, z1(14)}, VdOb::kGripArrow, 0, 0},             // break end
    };
    ASSERT_EQ(list.size(), std::size(expected));
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        EXPECT_NEAR(list[i].point.x, expected[i].point.x, 1e-9) << i;
        EXPECT_NEAR(list[i].point.y, expected[i].point.y, 1e-9) << i;
        if (i != 9)
        {
            EXPECT_NEAR(list[i].point.z, expected[i].point.z, 1e-9) << i;
        }
        EXPECT_EQ(list[i].type, expected[i].type) << i;
        EXPECT_EQ(list[i].kind, expected[i].kind) << i;
        EXPECT_EQ(list[i].id, expected[i].id) << i;
    }
    // Segment middles lie along the segment; labels and break starts point back to the
    // segment's start, break ends to its end.
    EXPECT_TRUE(list[4].direction.isParallelTo(AcGeVector2d::kXAxis));
    EXPECT_LT(list[8].direction.x, 0.0);
    EXPECT_LT(list[10].direction.x, 0.0);
    EXPECT_GT(list[11].direction.x, 0.0);
}

TEST_F(VdDbNetGripsTest, AnArcMiddleIsACircleAndAClosedLineDropsItsLastGrip)
{
    auto net = lineAlongX({0, 10, 20});
    net->setBulgeAt(1, 0.5);
    std::vector<Grip> list = grips(*net);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[3].type, VdOb::kGripCircle);
    EXPECT_EQ(list[4].type, VdOb::kGripSquare);
    net->setClosed(1);
    list = grips(*net);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.back().type, VdOb::kGripCircle);
}

TEST_F(VdDbNetGripsTest, OnOlderHostsOnlyArcsHaveMiddleGripsAndMovesFollowThatLayout)
{
    // Release 18.0 (version code 10) lists each vertex and the middle of each arc only.
    acdbHostApplicationServices()->setVersionString(L"18.0");
    auto net = lineAlongX({0, 10, 20});
    net->setBulgeAt(1, 0.5);
    const std::vector<Grip> list = grips(*net);
    ASSERT_EQ(list.size(), 4u);
    const VdOb::GripType types[] = {VdOb::kGripSquare, VdOb::kGripSquare, VdOb::kGripCircle, VdOb::kGripSquare};
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].type, types[i]) << i;
    // Grip 3 is vertex 2; grip 2 bends the arc and leaves the vertices.
    ASSERT_EQ(move(*net, {3}, AcGeVector3d(0, 2, 0)), Acad::eOk);
    EXPECT_TRUE(pointAt(*net, 2).isEqualTo(AcGePoint2d(20, 2)));
    const double bulge = net->bulgeAt(1);
    ASSERT_EQ(move(*net, {2}, AcGeVector3d(0, -1, 0)), Acad::eOk);
    EXPECT_TRUE(pointAt(*net, 1).isEqualTo(AcGePoint2d(10, 0)));
    EXPECT_TRUE(pointAt(*net, 2).isEqualTo(AcGePoint2d(20, 2)));
    EXPECT_NE(net->bulgeAt(1), bulge);
}

// ---- Moves by index ----

TEST_F(VdDbNetGripsTest, EachKindOfGripMovesWhatItStandsFor)
{
    // Indices: casing 0-2, vertex 3, middle 4, vertex 5, middle 6, vertex 7, label 8, break 9, 10.
    const auto fresh = [&]()
    {
        auto net = lineAlongX({0, 10, 20});
        addCasing(*net, 0, 2.0, 8.0, 902);
        net->addInscription(AcGePoint3d(15, 0, 0));
        net->addBreakOfNet(1.2, 1.4);
        return net;
    };
    {
        auto net = fresh();
        ASSERT_EQ(move(*net, {5}, AcGeVector3d(0, 5, 0)), Acad::eOk);
        EXPECT_TRUE(pointAt(*net, 1).isEqualTo(AcGePoint2d(10, 5)));
        EXPECT_TRUE(pointAt(*net, 0).isEqualTo(AcGePoint2d(0, 0)));
        AcArray<int> bounds;
        ASSERT_EQ(net->getActiveGripBounds(bounds), 1);
        ASSERT_GE(bounds.length(), 2);
        EXPECT_EQ(bounds[0], 0);
        EXPECT_EQ(bounds[1], 2);
    }
    {
        auto net = fresh();
        ASSERT_EQ(move(*net, {4}, AcGeVector3d(0, 1, 0)), Acad::eOk);
        EXPECT_TRUE(pointAt(*net, 0).isEqualTo(AcGePoint2d(0, 1)));
        EXPECT_TRUE(pointAt(*net, 1).isEqualTo(AcGePoint2d(10, 1)));
        EXPECT_TRUE(pointAt(*net, 2).isEqualTo(AcGePoint2d(20, 0)));
    }
    {
        auto net = fresh();
        ASSERT_EQ(move(*net, {8}, AcGeVector3d(3, 2, 0)), Acad::eOk);
        EXPECT_NEAR(net->inscription(0), 1.8, 1e-9);
    }
    {
        auto net = fresh();
        ASSERT_EQ(move(*net, {9, 10}, AcGeVector3d(-1, 0, 0)), Acad::eOk);
        double start = 0.0;
        double end = 0.0;
        net->getBreakOfNet(0, start, end);
        EXPECT_NEAR(start, 1.1, 1e-9);
        EXPECT_NEAR(end, 1.3, 1e-9);
        // An end moved before its start keeps its place.
        ASSERT_EQ(move(*net, {10}, AcGeVector3d(-5, 0, 0)), Acad::eOk);
        net->getBreakOfNet(0, start, end);
        EXPECT_NEAR(end, 1.3, 1e-9);
    }
    {
        auto net = fresh();
        ASSERT_EQ(move(*net, {1}, AcGeVector3d(1, 0, 0)), Acad::eOk);
        EXPECT_NEAR(net->findCase(902)->endDist(), 9.0, 1e-9);
        EXPECT_NEAR(net->findCase(902)->startDist(), 2.0, 1e-9);
    }
}

TEST_F(VdDbNetGripsTest, AClosedLineEndsWhereItStartsAfterEveryMove)
{
    // A square closed at (0,0); its grips: v0 m0 v1 m1 v2 m2 v3 m3 (the last vertex has none).
    const auto square = []()
    {
        auto net = std::make_unique<VdDbNet>();
        const AcGePoint2d corners[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
        for (int i = 0; i < 5; ++i)
            net->addVertexAt(i, corners[i], VdDbVertex::kVertex, 825000 + 10 * i);
        net->setClosed(1);
        return net;
    };
    {
        auto net = square();
        ASSERT_EQ(grips(*net).size(), 8u);
        ASSERT_EQ(move(*net, {0}, AcGeVector3d(1, 1, 0)), Acad::eOk);
        EXPECT_TRUE(pointAt(*net, 0).isEqualTo(AcGePoint2d(1, 1)));
        EXPECT_TRUE(pointAt(*net, 4).isEqualTo(AcGePoint2d(1, 1)));
    }
    {
        auto net = square();
        ASSERT_EQ(move(*net, {7}, AcGeVector3d(-1, 0, 0)), Acad::eOk);
        EXPECT_TRUE(pointAt(*net, 3).isEqualTo(AcGePoint2d(-1, 10)));
        EXPECT_TRUE(pointAt(*net, 4).isEqualTo(AcGePoint2d(0, 0)));
    }
}

TEST_F(VdDbNetGripsTest, AMoveOntoTheNeighbourIsRefusedBeforeAnythingMoves)
{
    auto net = lineAlongX({0, 10, 20});
    addCasing(*net, 0, 2.0, 8.0, 903);
    net->addBreakOfNet(1.2, 1.4);
    VdDbNet::m_eGripFixType = VdDbNet::kGripFixSlopes;
    const std::vector<double> before = elevations(*net);
    // The vertex grip, the casing's start and the break's start together, onto vertex 2.
    ASSERT_EQ(move(*net, {5, 0, 9}, AcGeVector3d(10, 0, 0)), Acad::eOk);
    EXPECT_TRUE(pointAt(*net, 1).isEqualTo(AcGePoint2d(10, 0)));
    EXPECT_NEAR(net->findCase(903)->startDist(), 2.0, 1e-12);
    double start = 0.0;
    double end = 0.0;
    net->getBreakOfNet(0, start, end);
    EXPECT_NEAR(start, 1.2, 1e-12);
    EXPECT_EQ(elevations(*net), before);
}

// ---- Elevations that follow a moved vertex ----

int groundAt120(AcGePoint2d* /*point*/, double* elevation, int mode)
{
    if (mode != 1)
        return 0;
    *elevation = 120.0;
    return 1;
}

int noGround(AcGePoint2d*, double*, int)
{
    return 0;
}

// Ground at 120 rising 0.1 per unit northwards.
int groundRisingNorth(AcGePoint2d* point, double* elevation, int mode)
{
    if (mode != 1 || point == nullptr)
        return 0;
    *elevation = 120.0 + 0.1 * point->y;
    return 1;
}

TEST_F(VdDbNetGripsTest, FixTypesRegradeTheSegmentsAroundOneMovedVertex)
{
    // Vertex 1 of (0,0) (10,0) (20,0) (30,0) moves to (10,10): both its segments become
    // sqrt(200) long; the slope is 0.1 (tan of the bias) everywhere.
    const double r = 0.1 * std::sqrt(200.0);
    struct Case
    {
        VdDbNet::GripFixType type;
        int direction;
        std::vector<double> z;
    };
    const Case cases[] = {
        {VdDbNet::kGripFixNone, 1, {100, 99, 99, 98, 98, 97}},
        {VdDbNet::kGripFixSlopes, 1, {100, 100 - r, 100 - r, 100 - 2 * r, 98 + (100 - 2 * r - 98), 97 + (100 - 2 * r - 98)}},
        {VdDbNet::kGripFixIncoming, 1, {100, 100 - r, 100 - r, 98, 98, 97}},
        {VdDbNet::kGripFixOutgoing, 1, {100, 98 + r, 98 + r, 98, 98, 97}},
        // A backward line keeps the slope of its elevations too.
        {VdDbNet::kGripFixIncoming, 0, {100, 100 - r, 100 - r, 98, 98, 97}},
    };
    for (const Case& c : cases)
    {
        auto net = lineAlongX({0, 10, 20, 30});
        net->setDirection(c.direction);
        VdDbNet::m_eGripFixType = c.type;
        // Vertex 1 is grip 2 (vertex, middle, vertex, ...).
        ASSERT_EQ(move(*net, {2}, AcGeVector3d(0, 10, 0)), Acad::eOk);
        const std::vector<double> z = elevations(*net);
        ASSERT_EQ(z.size(), c.z.size());
        for (std::size_t i = 0; i < z.size(); ++i)
            EXPECT_NEAR(z[i], c.z[i], 1e-9) << "type " << c.type << " entry " << i;
    }
}

// Two successive moves of vertex 1 of (0,0) (10,0) (20,0) (30,0), to (10,10) then (10,20), on a
// line whose elevations 100, 99, 98, 97 were set while its stored slopes stayed 0: the slope
// kept is that of the elevations (0.1). The segments beside the vertex are sqrt(200) long
// after the first move and sqrt(500) after the second. The ground fix type follows a ground
// rising 0.1 per unit northwards (1.0 per move) on a well whose top was never set.
TEST_F(VdDbNetGripsTest, TwoSuccessiveMovesKeepTheSlopesOfTheElevations)
{
    const double a = 0.1 * std::sqrt(200.0);
    const double b = 0.1 * std::sqrt(500.0);
    struct Case
    {
        VdDbNet::GripFixType type;
        std::vector<double> first;
        std::vector<double> second;
    };
    const Case cases[] = {
        {VdDbNet::kGripFixSlopes,
         {100, 100 - a, 100 - a, 100 - 2 * a, 100 - 2 * a, 99 - 2 * a},
         {100, 100 - b, 100 - b, 100 - 2 * b, 100 - 2 * b, 99 - 2 * b}},
        {VdDbNet::kGripFixGround, {100, 100, 100, 98, 98, 97}, {100, 101, 101, 98, 98, 97}},
        {VdDbNet::kGripFixIncoming, {100, 100 - a, 100 - a, 98, 98, 97}, {100, 100 - b, 100 - b, 98, 98, 97}},
        {VdDbNet::kGripFixOutgoing, {100, 98 + a, 98 + a, 98, 98, 97}, {100, 98 + b, 98 + b, 98, 98, 97}},
    };
    for (const Case& c : cases)
    {
        auto net = std::make_unique<VdDbNet>();
        for (int i = 0; i < 4; ++i)
            net->addVertexAt(i, AcGePoint2d(10.0 * i, 0.0), VdDbVertex::kShaft, 821000 + 10 * c.type + i);
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(net->setZInVertex(i, 100.0 - i), 1);
        ASSERT_EQ(net->segmentInfo(0)->bias(), 0.0);
        EXPECT_NEAR(net->segmentBias(0), std::atan(0.1), 1e-12);
        vdntSetElevationAtPointPtr(groundRisingNorth);
        VdDbNet::m_eGripFixType = c.type;
        for (int step = 0; step < 2; ++step)
        {
            // Vertex 1 is grip 2 (vertex, middle, vertex, ...).
            ASSERT_EQ(move(*net, {2}, AcGeVector3d(0, 10, 0)), Acad::eOk);
            const std::vector<double> z = elevations(*net);
            const std::vector<double>& expected = step == 0 ? c.first : c.second;
            ASSERT_EQ(z.size(), expected.size());
            for (std::size_t i = 0; i < z.size(); ++i)
                EXPECT_NEAR(z[i], expected[i], 1e-9) << "type " << c.type << " move " << step + 1 << " entry " << i;
        }
        if (c.type == VdDbNet::kGripFixGround)
        {
            EXPECT_NEAR(net->vertex(1)->zRedTop(), 122.0, 1e-9); // on the ground at (10, 20)
        }
    }

    // The slope shown follows the elevations, backwards negated; the stored bias where the
    // segment has no length.
    auto net = lineAlongX({0, 10, 10});
    net->segmentInfo(0)->setBias(0.7);
    net->segmentInfo(1)->setBias(0.7);
    EXPECT_NEAR(net->segmentBias(0), std::atan(0.1), 1e-12);
    EXPECT_NEAR(net->segmentBias(1), 0.7, 1e-12);
    net->setDirection(0);
    EXPECT_NEAR(net->segmentBias(0), -std::atan(0.1), 1e-12);
}

TEST_F(VdDbNetGripsTest, GroundFixTypeFollowsTheProviderAndNothingElse)
{
    struct Case
    {
        VdNtElevationAtPointFunc provider;
        double change;
    };
    // The pipe ends follow the change of the ground between the old and the new place (3 north):
    // none on level ground, whatever the well's top says; 0.3 where it rises 0.1 per unit.
    for (const Case& c :
         {Case{groundAt120, 0.0}, Case{groundRisingNorth, 0.3}, Case{noGround, 0.0}, Case{nullptr, 0.0}})
    {
        auto net = lineAlongX({0, 10, 20});
        net->vertex(1)->setZRedTop(110.0);
        vdntSetElevationAtPointPtr(c.provider);
        VdDbNet::m_eGripFixType = VdDbNet::kGripFixGround;
        ASSERT_EQ(move(*net, {2}, AcGeVector3d(0, 3, 0)), Acad::eOk);
        EXPECT_NEAR(net->segmentInfo(0)->zInEndOfSegment(), 99.0 + c.change, 1e-9);
        EXPECT_NEAR(net->segmentInfo(1)->zInStartOfSegment(), 99.0 + c.change, 1e-9);
        EXPECT_NEAR(net->segmentInfo(0)->zInStartOfSegment(), 100.0, 1e-12);
        EXPECT_NEAR(net->segmentInfo(1)->zInEndOfSegment(), 98.0, 1e-12);
    }
}

TEST_F(VdDbNetGripsTest, OnlyASingleMovedVertexRegradesAndTheLastVertexHasNoOutgoingSegment)
{
    // Two vertex grips at once: no elevation changes.
    auto net = lineAlongX({0, 10, 20});
    VdDbNet::m_eGripFixType = VdDbNet::kGripFixSlopes;
    const std::vector<double> before = elevations(*net);
    ASSERT_EQ(move(*net, {0, 2}, AcGeVector3d(0, 4, 0)), Acad::eOk);
    EXPECT_EQ(elevations(*net), before);

    // The end of a two-vertex line moved to (20, 0): the segment keeps its slope over 20.
    auto two = lineAlongX({0, 10});
    ASSERT_EQ(move(*two, {2}, AcGeVector3d(10, 0, 0)), Acad::eOk);
    EXPECT_NEAR(two->segmentInfo(0)->zInStartOfSegment(), 100.0, 1e-12);
    EXPECT_NEAR(two->segmentInfo(0)->zInEndOfSegment(), 98.0, 1e-9);
}

int fixTypeFour(const CString* name, int* fixType)
{
    if (name == nullptr || *name != CString(L"Н-1"))
        return 0;
    *fixType = 4;
    return 1;
}

TEST_F(VdDbNetGripsTest, AnInstalledGetterSuppliesTheFixTypeOfTheMove)
{
    vdntSetGripFixTypeGetFunc(fixTypeFour);
    auto net = lineAlongX({0, 10, 20});
    ASSERT_EQ(move(*net, {2}, AcGeVector3d(5, 0, 0)), Acad::eOk);
    EXPECT_EQ(VdDbNet::m_eGripFixType, VdDbNet::kGripFixOutgoing);
    EXPECT_EQ(VdDbNet::m_strCurrentNet, CString(L"Н-1"));
    // The outgoing segment (now 5 long) keeps its end 98 and slope: its start is 98.5.
    EXPECT_NEAR(net->segmentInfo(1)->zInStartOfSegment(), 98.5, 1e-9);
    EXPECT_NEAR(net->segmentInfo(0)->zInEndOfSegment(), 98.5, 1e-9);
}

TEST_F(VdDbNetGripsTest, CasingsBeyondAShortenedSegmentAreBroughtBack)
{
    auto net = lineAlongX({0, 10, 20});
    addCasing(*net, 0, 2.0, 9.0, 904);
    addCasing(*net, 0, 7.0, 8.0, 905);
    // Six casing grips, then vertex 0, the middle of segment 0, vertex 1.
    ASSERT_EQ(move(*net, {8}, AcGeVector3d(-5, 0, 0)), Acad::eOk);
    EXPECT_NEAR(net->findCase(904)->startDist(), 2.0, 1e-12);
    EXPECT_NEAR(net->findCase(904)->endDist(), 5.0 - 1e-10, 1e-12);
    EXPECT_NEAR(net->findCase(905)->startDist(), 1e-10, 1e-15);
}

// ---- Snaps, drag drawing, transformation, explode ----

TEST_F(VdDbNetGripsTest, SnapsWaitForTheNextDrawingAfterAGripMove)
{
    auto net = lineAlongX({0, 10, 20});
    const auto snaps = [&]()
    {
        AcGePoint3dArray points;
        AcDbIntArray ids;
        net->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(3, 0, 0), AcGePoint3d(3, 0, 0), AcGeMatrix3d(), points,
                            ids);
        return points;
    };
    AcGePoint3dArray shown = snaps();
    ASSERT_GT(shown.length(), 0);
    EXPECT_TRUE(shown.contains(AcGePoint3d(0, 0, 100)));
    ASSERT_EQ(move(*net, {2}, AcGeVector3d(0, 1, 0)), Acad::eOk);
    EXPECT_EQ(snaps().length(), 0);
    for (const AcGiRegenType type : {kAcGiStandardDisplay, kAcGiHideOrShadeCommand})
    {
        ASSERT_EQ(move(*net, {2}, AcGeVector3d(0, 1, 0)), Acad::eOk);
        GiDisplayList list;
        GiDisplayContext context(list);
        context.setRegenType(type);
        context.draw(net.get());
        EXPECT_GT(snaps().length(), 0) << type;
    }
}

TEST_F(VdDbNetGripsTest, WhileDraggingAfterAGripMoveOnlyTheStretchesAroundTheGripDraw)
{
    auto net = lineAlongX({0, 10, 20, 30, 40, 50});
    ASSERT_EQ(move(*net, {2}, AcGeVector3d(0, 1, 0)), Acad::eOk);
    const auto extent = [&](bool dragging)
    {
        GiDisplayList list;
        GiDisplayContext context(list);
        context.setDragging(dragging);
        context.draw(net.get());
        double high = -1e300;
        for (const auto& p : list)
            for (const AcGePoint3d& q : p.points)
                high = std::max(high, q.x);
        return high;
    };
    // Vertex 1 moved: the stretch 0 to 2 only; the drawing then clears the part drawing.
    EXPECT_NEAR(extent(true), 20.0, 0.6);
    EXPECT_NEAR(extent(true), 50.0, 0.6);
}

TEST_F(VdDbNetGripsTest, ATransformationTurnsTheRouteAndTheStructuresDirections)
{
    auto net = lineAlongX({0, 10, 20, 30, 40});
    auto* well = static_cast<VdDbShaft*>(net->changeTypeVertex(1, VdDbVertex::kShaft));
    auto* dock = static_cast<VdDbDock*>(net->changeTypeVertex(2, VdDbVertex::kDock));
    auto* pole = static_cast<VdDbLight*>(net->changeTypeVertex(3, VdDbVertex::kLight));
    ASSERT_NE(well, nullptr);
    ASSERT_NE(dock, nullptr);
    ASSERT_NE(pole, nullptr);
    well->setVectorAxis(AcGeVector2d(2, 0));
    dock->setVectorAxis(AcGeVector2d(1, 0));
    pole->setAngleRotation(0.0);
    net->vertex(4)->nodeScheme()->setVectorMainWay(AcGeVector2d(0, 1));
    const std::vector<double> before = elevations(*net);

    ASSERT_EQ(net->transformBy(AcGeMatrix3d::rotation(std::numbers::pi / 2.0, AcGeVector3d::kZAxis,
                                                      AcGePoint3d::kOrigin)),
              Acad::eOk);
    EXPECT_TRUE(pointAt(*net, 1).isEqualTo(AcGePoint2d(0, 10)));
    EXPECT_TRUE(well->vectorAxis().isEqualTo(AcGeVector2d(0, 2)));
    EXPECT_TRUE(dock->vectorAxis().isEqualTo(AcGeVector2d(0, 1)));
    EXPECT_NEAR(pole->angleRotation(), std::numbers::pi / 2.0, 1e-12);
    EXPECT_TRUE(net->vertex(4)->nodeScheme()->vectorMainWay().isEqualTo(AcGeVector2d(-1, 0)));
    EXPECT_EQ(elevations(*net), before);

    // A plan move keeps the elevations; a move along Z shifts them all.
    ASSERT_EQ(net->transformBy(AcGeMatrix3d::translation(AcGeVector3d(3, 4, 0))), Acad::eOk);
    EXPECT_TRUE(pointAt(*net, 1).isEqualTo(AcGePoint2d(3, 14)));
    EXPECT_EQ(elevations(*net), before);
    ASSERT_EQ(net->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 5))), Acad::eOk);
    EXPECT_TRUE(pointAt(*net, 1).isEqualTo(AcGePoint2d(3, 14)));
    const std::vector<double> after = elevations(*net);
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_NEAR(after[i], before[i] + 5.0, 1e-12);
}

// Elevations go through the matrix as the heights of the line's points: a uniform scaling
// about a base raised to z 99.5 on the pipe scales each elevation's height above the base,
// z' = 99.5 + k (z - 99.5); a scaling and a move one after the other do both.
TEST_F(VdDbNetGripsTest, AScalingScalesTheElevationsAboutTheBase)
{
    const struct
    {
        const char* name;
        AcGeMatrix3d xform;
        double (*z)(double z); // the expected elevation of a point at z
    } cases[] = {
        {"scale 2 about (5, 0, 99.5)", AcGeMatrix3d::scaling(2.0, AcGePoint3d(5, 0, 99.5)),
         [](double z) { return 99.5 + 2.0 * (z - 99.5); }},
        {"scale 0.5 about (0, 0, 0)", AcGeMatrix3d::scaling(0.5, AcGePoint3d::kOrigin),
         [](double z) { return 0.5 * z; }},
        {"scale 3 about (20, 0, 98) then a move 1 up",
         AcGeMatrix3d::translation(AcGeVector3d(0, 0, 1)) * AcGeMatrix3d::scaling(3.0, AcGePoint3d(20, 0, 98)),
         [](double z) { return 98.0 + 3.0 * (z - 98.0) + 1.0; }},
    };
    for (const auto& c : cases)
    {
        // Pipe bottoms 100 -> 99 -> 98 on the line (0,0), (10,0), (20,0).
        auto net = lineAlongX({0, 10, 20});
        const std::vector<double> before = elevations(*net);
        ASSERT_EQ(before, (std::vector<double>{100, 99, 99, 98}));
        ASSERT_EQ(net->transformBy(c.xform), Acad::eOk) << c.name;
        const std::vector<double> after = elevations(*net);
        ASSERT_EQ(after.size(), 4u);
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_NEAR(after[i], c.z(before[i]), 1e-9) << c.name << " " << i;
    }
}

TEST_F(VdDbNetGripsTest, ExplodeGivesThePlanDrawingWhateverTheViewAndChangesNothing)
{
    auto net = lineAlongX({0, 30});
    GiDisplayList list;
    GiDisplayContext context(list);
    context.setRegenType(kAcGiHideOrShadeCommand);
    context.draw(net.get());
    ASSERT_EQ(net->is2dMode(), 0);
    AcDbVoidPtrArray entities;
    ASSERT_EQ(net->explode(entities), Acad::eOk);
    int lines = 0;
    for (int i = 0; i < entities.length(); ++i)
    {
        auto* entity = static_cast<AcDbEntity*>(entities[i]);
        if (auto* line = AcDbPolyline::cast(entity))
        {
            double width = 0.0;
            line->getConstantWidth(width);
            EXPECT_NEAR(width, 0.5, 1e-12);
            ++lines;
        }
        delete entity;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(net->is2dMode(), 0);
}

// ---- Grip data and dynamic dimensions ----

AcDbGripOperations::ReturnValue rightClick(AcDbGripDataPtrArray&, const AcDbObjectIdArray&, ACHAR*&,
                                           HMENU&, ContextMenuItemIndexPtr&)
{
    return AcDbGripOperations::eOk;
}

// The text of a dimension (the host hands out a copy to free).
CString textOf(const AcDbDimData* dim)
{
    ACHAR* text = dim->dimension()->dimensionText();
    const CString out(text);
    acutDelString(text);
    return out;
}

// The texts of the dimensions, in order.
std::vector<CString> textsOf(const AcDbDimDataPtrArray& dims)
{
    std::vector<CString> out;
    for (int i = 0; i < dims.length(); ++i)
        out.push_back(textOf(dims[i]));
    return out;
}

TEST_F(VdDbNetGripsTest, GripDataCarryTheirRecordAndVertexGripsTheRightClickHandler)
{
    vdntSetRtClkHandler(rightClick);
    auto* net = lineAlongX({0, 10, 20}).release();
    const AcDbObjectId id = append(net);
    AcDbGripDataPtrArray list;
    ASSERT_EQ(net->getGripPoints(list, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    ASSERT_EQ(list.length(), 5);
    EXPECT_EQ(net->numGripAppData(), 5);
    // Each grip draws the glyph of its kind.
    {
        GiDisplayList drawnGlyph;
        GiDisplayContext context(drawnGlyph);
        ASSERT_NE(list[1]->worldDraw(), nullptr);
        EXPECT_TRUE(list[1]->worldDraw()(list[1], &context.worldDraw(), id, AcDbGripOperations::kWarmGrip, nullptr,
                                         1.0));
        EXPECT_FALSE(drawnGlyph.empty());
    }
    for (int i = 0; i < list.length(); ++i)
    {
        const auto* record = static_cast<const VdDbNet::GripAppData*>(list[i]->appData());
        EXPECT_EQ(record->gripIndex, i);
        EXPECT_EQ(record->kind, i % 2 == 0 ? 1 : 0);
        EXPECT_EQ(record->vertexIndex, i % 2 == 0 ? i / 2 : -1);
        EXPECT_EQ(list[i]->rtClk() != nullptr, i % 2 == 0);
        EXPECT_NE(list[i]->worldDraw(), nullptr);
        EXPECT_NE(list[i]->hoverDimensionFunc(), nullptr);
    }
    net->gripStatus(AcDb::kGripsToBeDeleted);
    EXPECT_EQ(net->numGripAppData(), 0);
    for (int i = 0; i < list.length(); ++i)
        delete list[i];
    net->close();
}

TEST_F(VdDbNetGripsTest, DynamicDimensionsShowLengthsSlopesElevationsDiametersAndCasings)
{
    auto* net = lineAlongX({0, 10, 30}).release();
    // Segment 1 falls 1 over its 20: the slope shown is that of its elevations (atan 0.05),
    // not a stored bias that nothing keeps in step with them.
    net->segmentInfo(1)->setBias(0.3);
    net->segmentInfo(1)->setZInEndOfSegment(98.0);
    addCasing(*net, 1, 2.0, 9.0, 906);
    auto* well = static_cast<VdDbShaft*>(net->changeTypeVertex(2, VdDbVertex::kShaft));
    ASSERT_NE(well, nullptr);
    well->setShaftDiameter(1.0);
    const AcDbObjectId id = append(net);
    AcDbGripDataPtrArray list;
    ASSERT_EQ(net->getGripPoints(list, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    net->close();
    // Grips: casing 0-2, vertex 3, middle 4, vertex 5, middle 6, well 7, well diameter 8.
    ASSERT_EQ(list.length(), 9);
    const auto hover = [&](int grip)
    {
        AcDbDimDataPtrArray dims;
        list[grip]->hoverDimensionFunc()(list[grip], id, 1.0, dims);
        return dims;
    };
    const AcDbDimDataPtrArray first = hover(3);
    const std::vector<CString> firstTexts = textsOf(first);
    ASSERT_EQ(firstTexts.size(), 2u);
    EXPECT_EQ(firstTexts[0], CString(L"Длина: 10.00\n Уклон: 0.10"));
    EXPECT_EQ(firstTexts[1], CString(L"Отметка: 100.00"));
    auto* elevation = AcDbAlignedDimension::cast(first[1]->dimension());
    ASSERT_NE(elevation, nullptr);
    // 5 units along V0 (0,0,100) to V1 (10,0,99) in space, at the length dimension's
    // elevation: x = 50 / sqrt(101).
    EXPECT_TRUE(elevation->dimLinePoint().isEqualTo(AcGePoint3d(50.0 / std::sqrt(101.0), 0, 99.5)));
    EXPECT_TRUE(first[0]->isDimFocal());
    EXPECT_FALSE(first[0]->isDimEditable());

    const std::vector<CString> inner = textsOf(hover(5));
    ASSERT_EQ(inner.size(), 4u);
    EXPECT_EQ(inner[0], CString(L"Длина: 20.00\n Уклон: 0.05"));
    EXPECT_EQ(inner[1], CString(L"Длина: 10.00\n Уклон: 0.10"));
    EXPECT_EQ(inner[2], CString(L"Отметка: 99.00"));
    EXPECT_EQ(inner[3], CString(L"Отметка: 99.00"));
    EXPECT_EQ(textsOf(hover(8)), std::vector<CString>{CString(L"D=1000.00")});
    EXPECT_EQ(textsOf(hover(1)), std::vector<CString>{CString(L"Длина: 7.00")});

    // A cable shows the bare length.
    {
        AcDbObjectPointer<VdDbNet> open(id, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        open->setIsPipe(0);
    }
    EXPECT_EQ(textsOf(hover(3))[0], CString(L"10.00"));

    // Dragging the inner vertex keeps both lengths current, without the slope, and hides
    // the elevations.
    AcDbVoidPtrArray moved;
    moved.append(list[5]->appData());
    {
        AcDbObjectPointer<VdDbNet> open(id, AcDb::kForWrite);
        ASSERT_EQ(open->moveGripPointsAt(moved, AcGeVector3d(0, 5, 0), 0), Acad::eOk);
    }
    const auto* record = static_cast<const VdDbNet::GripAppData*>(list[5]->appData());
    ASSERT_EQ(record->dimData.length(), 4);
    // (10,5) to (30,0) is sqrt(425) = 20.6155 long, (0,0) to (10,5) sqrt(125) = 11.1803.
    EXPECT_EQ(textOf(record->dimData[0]), CString(L"Длина: 20.62"));
    EXPECT_EQ(textOf(record->dimData[1]), CString(L"Длина: 11.18"));
    EXPECT_FALSE(record->dimData[0]->isDimInvisible());
    EXPECT_TRUE(record->dimData[2]->isDimInvisible());
    EXPECT_TRUE(record->dimData[3]->isDimInvisible());

    // The host deletes the dimension data it showed: the records forget them all.
    AcDbDimDataPtrArray shown;
    for (int g = 0; g < list.length(); ++g)
    {
        auto* r = static_cast<VdDbNet::GripAppData*>(list[g]->appData());
        for (int d = 0; d < r->dimData.length(); ++d)
            if (!shown.contains(r->dimData[d]))
                shown.append(r->dimData[d]);
    }
    {
        AcDbObjectPointer<VdDbNet> open(id, AcDb::kForWrite);
        open->gripStatus(AcDb::kDimDataToBeDeleted);
        for (int g = 0; g < list.length(); ++g)
            EXPECT_EQ(static_cast<VdDbNet::GripAppData*>(list[g]->appData())->dimData.length(), 0);
        open->gripStatus(AcDb::kGripsToBeDeleted);
    }
    for (int i = 0; i < shown.length(); ++i)
        delete shown[i];
    for (int i = 0; i < list.length(); ++i)
        delete list[i];
}
} // namespace
} // namespace vdDbNetGripsTest
