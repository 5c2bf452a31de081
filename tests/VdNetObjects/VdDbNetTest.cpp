// The utility line: its construction values, the curve protocol against hand values (a line
// (0,0), (30,40), (30,100) at elevations 10, 12, 15), parameter maps, offsets of an L-shaped
// line, a well inside a line (parts, elevations inside its zone and clipped at its outline),
// the bulge from three points, and the listing.

#include "NetModuleTest.h"
#include "VdDbNet.h"
#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"
#include "VdDbVertex.h"

#include "VdDb3dPolyline.h"

#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPolyline.h"
#include "ed/acedOutput.h"
#include "ge/AcGeCircArc2d.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vdDbNetTest
{
namespace
{
class VdDbNetTest : public netModuleTest::NetModuleTest
{
};

struct Station
{
    double x;
    double y;
    double z;
    VdDbVertex::TypeVertex kind = VdDbVertex::kVertex;
};

// A line through the stations with their elevations (each vertex without a drop).
std::unique_ptr<VdDbNet> makeLine(const std::vector<Station>& stations)
{
    auto net = std::make_unique<VdDbNet>();
    for (size_t i = 0; i < stations.size(); ++i)
        EXPECT_NE(net->addVertexAt(static_cast<int>(i), AcGePoint2d(stations[i].x, stations[i].y),
                                   stations[i].kind, static_cast<int>(100 + i)),
                  nullptr);
    for (size_t i = 0; i < stations.size(); ++i)
        EXPECT_EQ(net->setZInVertex(static_cast<int>(i), stations[i].z), 1);
    return net;
}

std::unique_ptr<VdDbNet> handLine()
{
    return makeLine({{0, 0, 10}, {30, 40, 12}, {30, 100, 15}});
}

TEST_F(VdDbNetTest, ANewLineHasItsConstructionValues)
{
    VdDbNet net;
    EXPECT_EQ(net.numVerts(), 0);
    EXPECT_EQ(net.numSegments(), 0);
    EXPECT_EQ(net.direction(), 1);
    EXPECT_DOUBLE_EQ(net.pipeDiamDefault(), 0.15);
    EXPECT_DOUBLE_EQ(net.pipeLineWidth(), 0.5);
    EXPECT_DOUBLE_EQ(net.nameTextHeight(), 1.8);
    EXPECT_DOUBLE_EQ(net.vertexNumberTextHeight(), 1.8);
    EXPECT_EQ(net.textStyle(), CString(L"Standard"));
    double a = 0.0;
    double b = 0.0;
    net.getChamberSizeDefault(a, b);
    EXPECT_DOUBLE_EQ(a, 2.0);
    EXPECT_DOUBLE_EQ(b, 2.0);
    net.getDrawChamberSizeDefault(a, b);
    EXPECT_DOUBLE_EQ(a, 2.0);
    EXPECT_DOUBLE_EQ(b, 1.0);
    EXPECT_DOUBLE_EQ(net.shaftLineWidth(), 0.3);
    EXPECT_DOUBLE_EQ(net.approximateByArc(), 5.0);
    EXPECT_DOUBLE_EQ(net.stationInterval(), 100.0);
    EXPECT_DOUBLE_EQ(net.getDrawChannelWidth(), 1.5);
    EXPECT_DOUBLE_EQ(net.getDrawCaseWidth(), 1.0);
    EXPECT_EQ(net.isViewNodeScheme(), 1);
    EXPECT_EQ(net.drawFireAction(), 1);
    EXPECT_EQ(net.versionVdDbNet(), 19);
    // Fields without a stated value start defined: no slope, a pipe, open, own widths, and
    // connection ids that name no vertex.
    EXPECT_DOUBLE_EQ(net.minBias(), 0.0);
    EXPECT_EQ(net.isPipe(), 1);
    EXPECT_FALSE(net.isClosed());
    EXPECT_EQ(net.isUseNetWidthInChannel(), 0);
    EXPECT_EQ(net.isUseNetWidthInCase(), 0);
    ASSERT_EQ(net.connect(1, CString(L"other"), 5), 0); // fewer than two vertices
    EXPECT_EQ(net.isConnected(0), 0);
    EXPECT_EQ(net.isConnected(1), 0);
}

TEST_F(VdDbNetTest, CurveQuestionsMatchHandValues)
{
    const auto net = handLine();
    double end = 0.0;
    ASSERT_EQ(net->getEndParam(end), Acad::eOk);
    EXPECT_DOUBLE_EQ(end, 2.0);
    double start = -1.0;
    ASSERT_EQ(net->getStartParam(start), Acad::eOk);
    EXPECT_DOUBLE_EQ(start, 0.0);

    struct DistanceCase
    {
        double param;
        double dist;
    };
    for (const DistanceCase& c :
         {DistanceCase{0.0, 0.0}, {1.0, 50.0}, {2.0, 110.0}, {0.5, 25.0}, {1.5, 80.0}})
    {
        double dist = -1.0;
        ASSERT_EQ(net->getDistAtParam(c.param, dist), Acad::eOk) << c.param;
        EXPECT_NEAR(dist, c.dist, 1e-9) << c.param;
        double param = -1.0;
        ASSERT_EQ(net->getParamAtDist(c.dist, param), Acad::eOk) << c.dist;
        EXPECT_NEAR(param, c.param, 1e-9) << c.dist;
    }
    AcGePoint3d point;
    ASSERT_EQ(net->getPointAtParam(1.5, point), Acad::eOk);
    EXPECT_NEAR(point.x, 30.0, 1e-9);
    EXPECT_NEAR(point.y, 70.0, 1e-9);
    EXPECT_NEAR(point.z, 13.5, 1e-9);
    double param = -1.0;
    ASSERT_EQ(net->getParamAtPoint(AcGePoint3d(15, 20, 0), param), Acad::eOk);
    EXPECT_NEAR(param, 0.5, 1e-9);
    AcGePoint3d atDistance;
    ASSERT_EQ(net->getPointAtDist(80.0, atDistance), Acad::eOk);
    EXPECT_NEAR(atDistance.x, 30.0, 1e-9); // the 3-D polyline's answer, in plan
    EXPECT_NEAR(atDistance.y, 70.0, 1e-9);
    double dist = 0.0;
    ASSERT_EQ(net->getDistAtPoint(AcGePoint3d(30, 70, 0), dist), Acad::eOk);
    EXPECT_NEAR(dist, 80.0, 1e-9);
    // Along segment 0 the direction is (3, 4) / 5, along segment 1 the Y axis.
    AcGeVector3d along;
    ASSERT_EQ(net->getFirstDeriv(0.5, along), Acad::eOk);
    EXPECT_NEAR(along.x * 4.0 - along.y * 3.0, 0.0, 1e-9);
    EXPECT_GT(along.x, 0.0);
    ASSERT_EQ(net->getFirstDeriv(1.5, along), Acad::eOk);
    EXPECT_NEAR(along.x, 0.0, 1e-9);
    EXPECT_GT(along.y, 0.0);
    AcGePoint3d nearest;
    ASSERT_EQ(net->getClosestPointTo(AcGePoint3d(40, 60, 0), nearest), Acad::eOk);
    EXPECT_NEAR(nearest.x, 30.0, 1e-9);
    EXPECT_NEAR(nearest.y, 60.0, 1e-9);

    // Elevations: by parameter, at a plan point, at a vertex.
    double z = 0.0;
    ASSERT_EQ(net->getZInParam(1.25, z), 1);
    EXPECT_NEAR(z, 12.75, 1e-9);
    ASSERT_EQ(net->getZInPoint(AcGePoint2d(15, 20), z), 1);
    EXPECT_NEAR(z, 11.0, 1e-9);
    ASSERT_EQ(net->getZInParam(2.0, z), 1);
    EXPECT_DOUBLE_EQ(z, 15.0);
    EXPECT_EQ(net->getZInParam(-0.1, z), 0);
    EXPECT_EQ(net->getZInParam(2.5, z), 0);

    // The plan polyline's own start and end, at its elevation.
    AcGePoint3d first;
    AcGePoint3d last;
    ASSERT_EQ(net->getStartPoint(first), Acad::eOk);
    ASSERT_EQ(net->getEndPoint(last), Acad::eOk);
    EXPECT_EQ(first, AcGePoint3d(0, 0, 0));
    EXPECT_EQ(last, AcGePoint3d(30, 100, 0));
}

// A parameter before the first vertex, at or past the vertex count, or not a number lies on
// no piece of the line: every question by parameter refuses it and leaves its answer alone.
TEST_F(VdDbNetTest, CurveQuestionsRefuseAParameterOffTheLine)
{
    const auto net = handLine();
    for (const double param : {-0.5, 3.0, 7.25, std::nan("")})
    {
        AcGePoint3d point(-1, -1, -1);
        EXPECT_EQ(net->getPointAtParam(param, point), Acad::eInvalidInput) << param;
        EXPECT_EQ(point, AcGePoint3d(-1, -1, -1)) << param;
        double dist = -1.0;
        EXPECT_EQ(net->getDistAtParam(param, dist), Acad::eInvalidInput) << param;
        EXPECT_EQ(dist, -1.0) << param;
        AcGeVector3d along(-1, -1, -1);
        EXPECT_EQ(net->getFirstDeriv(param, along), Acad::eInvalidInput) << param;
        EXPECT_EQ(along, AcGeVector3d(-1, -1, -1)) << param;
    }
}

// On a half circle of radius 1 (plan length pi, chord 2) from 10 to 12, the distance along
// the arc soon exceeds the chord: the elevation is then the end elevation.
TEST_F(VdDbNetTest, BeyondTheChordTheElevationIsTheEndElevation)
{
    const auto net = makeLine({{0, 0, 10}, {2, 0, 12}});
    net->setBulgeAt(0, 1.0);
    double dist = 0.0;
    ASSERT_EQ(net->getDistAtParam(1.0, dist), Acad::eOk);
    EXPECT_NEAR(dist, M_PI, 1e-9);
    struct ZCase
    {
        double param;
        double z;
    };
    // At 0.5 the arc distance pi / 2 lies within the chord: 10 + 2 * (pi / 2) / 2.
    for (const ZCase& c : {ZCase{0.5, 10.0 + M_PI / 2.0}, ZCase{0.7, 12.0}, ZCase{0.999, 12.0}})
    {
        double z = 0.0;
        ASSERT_EQ(net->getZInParam(c.param, z), 1) << c.param;
        EXPECT_NEAR(z, c.z, 1e-9) << c.param;
    }
}

// A drop at vertex 1: the incoming pipe ends at 11.5, the outgoing one starts at 12.
TEST_F(VdDbNetTest, AVertexWithADropAnswersZeroWithTheOutgoingElevation)
{
    const auto net = handLine();
    net->segmentInfo(0)->setZInEndOfSegment(11.5);
    double z = 0.0;
    EXPECT_EQ(net->getZInVertex(1, z), 0);
    EXPECT_DOUBLE_EQ(z, 12.0);
    z = 0.0;
    EXPECT_EQ(net->getZInParam(1.0, z), 0);
    EXPECT_DOUBLE_EQ(z, 12.0);
    // Halfway along segment 0 the pipe runs from 10 to the incoming 11.5.
    ASSERT_EQ(net->getZInParam(0.5, z), 1);
    EXPECT_NEAR(z, 10.75, 1e-9);
    // Setting the elevation removes the drop.
    ASSERT_EQ(net->setZInVertex(1, 12.0), 1);
    EXPECT_EQ(net->getZInVertex(1, z), 1);
}

TEST_F(VdDbNetTest, ParameterMapsOfAPlainLineAreTheIdentity)
{
    const auto net = handLine();
    VdDb3dPolyline line;
    AcArray<int> vertexMap;
    AcArray<int> segmentMap;
    ASSERT_EQ(net->get3dPolyline(line, &vertexMap, &segmentMap), 1);
    EXPECT_EQ(line.numVerts(), 3);
    ASSERT_EQ(vertexMap.length(), 3);
    ASSERT_EQ(segmentMap.length(), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(vertexMap[i], 1);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(segmentMap[i], 1);
    EXPECT_DOUBLE_EQ(line.elevationAt(1), 12.0);
    for (double p : {0.0, 0.25, 1.0, 1.5, 1.999})
    {
        EXPECT_NEAR(net->convertParamToLocal(p), p, 1e-9) << p;
        EXPECT_NEAR(net->convertParamToGlobal(p), p, 1e-9) << p;
    }
    for (double p : {-0.5, 3.0, std::nan("")})
    {
        EXPECT_EQ(net->convertParamToLocal(p), -1.0) << p;
        EXPECT_EQ(net->convertParamToGlobal(p), -1.0) << p;
        double z = 0.0;
        EXPECT_EQ(net->getZInParam(p, z), 0) << p;
    }
    AcDbPolyline plan;
    AcArray<int> planVertexMap;
    ASSERT_EQ(net->getPolyline(plan, &planVertexMap, nullptr), 1);
    EXPECT_EQ(plan.numVerts(), 3u);
    EXPECT_EQ(planVertexMap.length(), 3);
}

// Offsets to the right (positive) and the left (negative) of the direction of travel: the
// corner moves to the crossing of the two offset lines; bulges and elevations stay.
TEST_F(VdDbNetTest, AnLShapedLineOffsetsByOneToEitherSide)
{
    const auto net = makeLine({{0, 0, 5}, {10, 0, 6}, {10, 10, 7}});
    struct OffsetCase
    {
        double offset;
        std::vector<AcGePoint2d> expected;
    };
    for (const OffsetCase& c :
         {OffsetCase{1.0, {{0, -1}, {11, -1}, {11, 10}}}, OffsetCase{-1.0, {{0, 1}, {9, 1}, {9, 10}}}})
    {
        AcDbVoidPtrArray curves;
        ASSERT_EQ(net->getOffsetCurves(c.offset, curves), Acad::eOk) << c.offset;
        ASSERT_EQ(curves.length(), 1);
        std::unique_ptr<VdDbNet> offset(VdDbNet::cast(static_cast<AcRxObject*>(curves[0])));
        ASSERT_NE(offset, nullptr);
        ASSERT_EQ(offset->numVerts(), 3);
        for (int i = 0; i < 3; ++i)
        {
            AcGePoint2d point;
            offset->getPointAt(i, point);
            EXPECT_NEAR(point.x, c.expected[static_cast<size_t>(i)].x, 1e-9) << c.offset << " vertex " << i;
            EXPECT_NEAR(point.y, c.expected[static_cast<size_t>(i)].y, 1e-9) << c.offset << " vertex " << i;
            double z = 0.0;
            EXPECT_EQ(offset->getZInVertex(i, z), 1);
            EXPECT_DOUBLE_EQ(z, 5.0 + i);
        }
    }
    AcDbVoidPtrArray none;
    EXPECT_EQ(net->getOffsetCurves(0.0, none), Acad::eOk);
    EXPECT_EQ(none.length(), 0);
    // A half circle of radius 1 offset by 2 towards its centre has no offset.
    const auto arcLine = makeLine({{0, 0, 0}, {2, 0, 0}});
    arcLine->setBulgeAt(0, 1.0);
    AcDbVoidPtrArray collapsed;
    EXPECT_EQ(arcLine->getOffsetCurves(-2.0, collapsed), Acad::eInvalidInput);
    EXPECT_EQ(collapsed.length(), 0);
}

// A well at the middle vertex of (0,0), (10,0), (20,0) at 10, 9, 8. Its outline is a circle
// of the drawn diameter 1 (radius 0.5); it counts a point as inside within one diameter.
TEST_F(VdDbNetTest, AWellSplitsTheLineAndClipsThePipeAtItsOutline)
{
    const auto net = makeLine({{0, 0, 10}, {10, 0, 9, VdDbVertex::kShaft}, {20, 0, 8}});
    ASSERT_NE(net->shaft(0), nullptr);
    EXPECT_EQ(net->numShafts(), 1);
    EXPECT_EQ(net->numPartOfNet(), 2);
    VdDb3dPolyline part;
    int first = -1;
    int last = -1;
    ASSERT_EQ(net->getPartOfNet(1, part, first, last), 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(part.numVerts(), 2);
    EXPECT_EQ(net->getPartOfNet(2, part, first, last), 0);
    int index = -1;
    ASSERT_EQ(net->getPartOfNetNumber(1.0, index), 1);
    EXPECT_EQ(index, 1);
    ASSERT_EQ(net->getPartOfNetNumber(0.5, index), 1);
    EXPECT_EQ(index, 0);
    ASSERT_EQ(net->getPartOfNetNumber(2.0, index), 1);
    EXPECT_EQ(index, 2);

    struct ZCase
    {
        double param;
        double z;
    };
    // Inside the well's zone: the segment's own elevation there; beyond it the pipe runs from
    // the outline (x = 9.5 or 10.5), 9.5 long.
    for (const ZCase& c :
         {ZCase{0.95, 9.0}, ZCase{1.05, 9.0}, ZCase{0.5, 10.0 - 5.0 / 9.5}, ZCase{1.5, 9.0 - 4.5 / 9.5}})
    {
        double z = 0.0;
        ASSERT_EQ(net->getZInParam(c.param, z), 1) << c.param;
        EXPECT_NEAR(z, c.z, 1e-9) << c.param;
    }
    // The parts drawn alone: vertices 1 .. 2 as a line of their own.
    std::unique_ptr<VdDbNet> drawing(net->getPartOfNetDrawing(2, 1));
    ASSERT_EQ(drawing->numVerts(), 2);
    AcGePoint2d point;
    drawing->getPointAt(0, point);
    EXPECT_EQ(point, AcGePoint2d(10, 0));
    EXPECT_TRUE(drawing->vertex(0)->isKindOf(VdDbVertex::kShaft));
}

TEST_F(VdDbNetTest, BulgeFromThreePoints)
{
    VdDbNet net;
    struct BulgeCase
    {
        AcGePoint3d a;
        AcGePoint3d b;
        AcGePoint3d c;
        double bulge;
    };
    const double quarter = std::tan(M_PI / 8.0); // a quarter circle
    for (const BulgeCase& c :
         {BulgeCase{{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, 1.0}, BulgeCase{{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, -1.0},
          BulgeCase{{1, 0, 0}, {std::sqrt(0.5), std::sqrt(0.5), 0}, {0, 1, 0}, quarter},
          BulgeCase{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, 0.0}, BulgeCase{{0, 0, 0}, {0, 0, 0}, {2, 2, 0}, 0.0}})
    {
        double bulge = 99.0;
        net.vdobGetBulgeFrom3Point(c.a, c.b, c.c, bulge);
        EXPECT_NEAR(bulge, c.bulge, 1e-9);
    }
    // Splitting a half circle at its top gives two quarter circles.
    const AcGeCircArc2d half(AcGePoint2d(0, 0), 1.0, 0.0, M_PI);
    double b1 = 0.0;
    double b2 = 0.0;
    net.vdobSplitArc(half, AcGePoint2d(0, 1), b1, b2);
    EXPECT_NEAR(b1, quarter, 1e-9);
    EXPECT_NEAR(b2, quarter, 1e-9);
    EXPECT_DOUBLE_EQ(net.ceil(2.0), 2.0);
    EXPECT_DOUBLE_EQ(net.ceil(2.3), 3.0);
    EXPECT_DOUBLE_EQ(net.ceil(-1.5), 0.0);
}

// A name label covers the length of its text: a point 1 from it removes it, one 15 away and
// one off the line remove nothing.
TEST_F(VdDbNetTest, NameLabelsAreAddedAtTheNearestPointAndRemovedUnderTheirText)
{
    const auto net = makeLine({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}});
    net->setTypeNet(L"ABC");
    ASSERT_EQ(net->addInscription(AcGePoint3d(20, 30, 0)), 1);  // nearest point (20, 0)
    ASSERT_EQ(net->addInscription(AcGePoint3d(150, 25, 0)), 1); // nearest point (100, 25)
    ASSERT_EQ(net->numberInscriptions(), 2);
    EXPECT_NEAR(net->inscription(0), 0.2, 1e-9);
    EXPECT_NEAR(net->inscription(1), 1.5, 1e-9);
    EXPECT_EQ(net->delInscription(AcGePoint3d(20, 3, 0)), 0);
    EXPECT_EQ(net->delInscription(AcGePoint3d(35, 0, 0)), 0);
    EXPECT_EQ(net->numberInscriptions(), 2);
    ASSERT_EQ(net->delInscription(AcGePoint3d(21, 0, 0)), 1);
    ASSERT_EQ(net->numberInscriptions(), 1);
    EXPECT_NEAR(net->inscription(0), 1.5, 1e-9);
    net->delAllInscriptions();
    EXPECT_EQ(net->numberInscriptions(), 0);
}

// Intersections in plan, split pieces as 3-D polylines with the pipe elevations, the plan
// view test and flattening.
TEST_F(VdDbNetTest, IntersectionsSplitsAndFlattening)
{
    const auto net = handLine();
    VdDb3dPolyline cross;
    cross.addVertexAt(0, AcGePoint3d(0, 70, 3));
    cross.addVertexAt(1, AcGePoint3d(60, 70, 3));
    AcGePoint3dArray points;
    ASSERT_EQ(net->intersectWith(&cross, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(points[0].x, 30.0, 1e-9);
    EXPECT_NEAR(points[0].y, 70.0, 1e-9);

    AcGeDoubleArray params;
    params.append(1.5);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(net->getSplitCurves(params, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    std::unique_ptr<VdDb3dPolyline> first(VdDb3dPolyline::cast(static_cast<AcRxObject*>(pieces[0])));
    std::unique_ptr<VdDb3dPolyline> second(VdDb3dPolyline::cast(static_cast<AcRxObject*>(pieces[1])));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    AcGePoint3d end;
    ASSERT_EQ(first->getEndPoint(end), Acad::eOk);
    EXPECT_NEAR(end.y, 70.0, 1e-9);
    EXPECT_NEAR(first->elevationAt(static_cast<unsigned int>(first->numVerts() - 1)), 13.5, 1e-9);

    EXPECT_EQ(net->isView2d(), 1); // the world UCS

    AcDbCircle raised(AcGePoint3d(1, 2, 5), AcGeVector3d::kZAxis, 3.0);
    AcDbPolyline plan;
    plan.addVertexAt(0, AcGePoint2d(0, 0));
    plan.addVertexAt(1, AcGePoint2d(4, 0));
    plan.setElevation(7.0);
    AcDbVoidPtrArray in;
    AcDbVoidPtrArray out;
    in.append(&raised);
    in.append(&plan);
    net->projection(in, out);
    ASSERT_EQ(out.length(), 2);
    std::unique_ptr<AcDbCircle> flatCircle(AcDbCircle::cast(static_cast<AcRxObject*>(out[0])));
    std::unique_ptr<AcDbPolyline> flatPlan(AcDbPolyline::cast(static_cast<AcRxObject*>(out[1])));
    ASSERT_NE(flatCircle, nullptr);
    ASSERT_NE(flatPlan, nullptr);
    EXPECT_EQ(flatCircle->center(), AcGePoint3d(1, 2, 0));
    EXPECT_DOUBLE_EQ(flatCircle->radius(), 3.0);
    EXPECT_DOUBLE_EQ(flatPlan->elevation(), 0.0);
}

TEST_F(VdDbNetTest, ResetEmptiesTheLineAndKeepsItsNamesAndBreaks)
{
    const auto net = handLine();
    net->setUniqueName(L"N-7");
    net->setTypeNet(L"Газ");
    net->setPipeLineWidth(2.0);
    net->setTextStyle(L"Romans");
    ASSERT_EQ(net->addBreakOfNet(0.2, 0.4), 1);
    ASSERT_EQ(net->addInscription(AcGePoint3d(15, 20, 0)), 1);
    ASSERT_EQ(net->connect(1, CString(L"other"), 4), 1);
    net->reset();
    EXPECT_EQ(net->numVerts(), 0);
    EXPECT_EQ(net->numSegments(), 0);
    EXPECT_EQ(net->numberInscriptions(), 0);
    EXPECT_EQ(net->isConnected(1), 0);
    EXPECT_DOUBLE_EQ(net->pipeLineWidth(), 0.5);
    EXPECT_EQ(net->uniqueName(), CString(L"N-7"));
    EXPECT_EQ(net->typeNet(), CString(L"Газ"));
    EXPECT_EQ(net->textStyle(), CString(L"Romans"));
    EXPECT_EQ(net->numBreakOfNet(), 1);
}

TEST_F(VdDbNetTest, StationsFollowTheOrderAndTheInterval)
{
    const auto net = handLine();
    net->setStartStation(1000.0);
    double station = 0.0;
    ASSERT_EQ(net->getStationAtDist(50.0, station), 1);
    EXPECT_DOUBLE_EQ(station, 1050.0);
    net->setStationOrder(VdDbNet::kStationDecrease);
    ASSERT_EQ(net->getStationAtDist(50.0, station), 1);
    EXPECT_DOUBLE_EQ(station, 1060.0);
    EXPECT_EQ(net->getStationAtDist(110.5, station), 0);
    EXPECT_EQ(net->stationToString(1234.56), CString(L"12+34"));
    EXPECT_EQ(net->stationToString(-50.0), CString(L"0+-50"));
    // An interval that is not positive is refused; the stations keep the interval they had.
    net->setStationInterval(0.0);
    EXPECT_EQ(net->stationInterval(), 100.0);
    EXPECT_EQ(net->stationToString(1234.56), CString(L"12+34"));
}

TEST_F(VdDbNetTest, ProfilePointsStayOrderedByTheirFirstValue)
{
    VdDbNet net;
    for (const auto& [first, second] :
         std::vector<std::pair<double, double>>{{5, 1}, {1, 2}, {3, 3}, {9, 4}, {3, 5}})
        EXPECT_EQ(net.addPrfPoint(first, second, 1), 1);
    ASSERT_EQ(net.numberPrfPoints(1), 4);
    EXPECT_EQ(net.numberPrfPoints(0), 0);
    const std::vector<std::pair<double, double>> expected{{1, 2}, {3, 5}, {5, 1}, {9, 4}};
    for (int i = 0; i < 4; ++i)
    {
        double first = 0.0;
        double second = 0.0;
        ASSERT_EQ(net.getPrfPoint(i, first, second, 1), 1);
        EXPECT_EQ(std::make_pair(first, second), expected[static_cast<size_t>(i)]);
    }
    double first = 0.0;
    double second = 0.0;
    EXPECT_EQ(net.getPrfPoint(4, first, second, 1), 0);
    EXPECT_EQ(net.removePrfPoint(0, 1), 1);
    EXPECT_EQ(net.removePrfPoint(-1, 1), 0);
    EXPECT_EQ(net.numberPrfPoints(1), 3);
}

TEST_F(VdDbNetTest, TheListingNamesTheLineItsVerticesSegmentsAndWells)
{
    const auto net = makeLine({{0, 0, 10}, {1054330.005, 0, 9, VdDbVertex::kShaft}, {1054340.0, 0, 8}});
    net->setTypeNet(L"Водопровод");
    vdhost::clearCommandLine();
    net->list();
    const std::wstring printed = vdhost::commandLineText();
    EXPECT_NE(printed.find(L"Инженерная сеть"), std::wstring::npos);
    EXPECT_NE(printed.find(L"Имя сети:\t\t\t\t\t\tВодопровод"), std::wstring::npos);
    EXPECT_NE(printed.find(L"Направление сети:\t\t\t\tВперед"), std::wstring::npos);
    // Rounded on the shortest digits: 1054330.005 shows as .01.
    EXPECT_NE(printed.find(L"X = 1054330.01, Y = 0.00 в вершине расположен колодец"), std::wstring::npos)
        << printed;
    EXPECT_NE(printed.find(L"Участок 1"), std::wstring::npos);
    EXPECT_NE(printed.find(L"Колодец 0"), std::wstring::npos);
    EXPECT_EQ(printed.find(L"Колодец 1"), std::wstring::npos);
}
} // namespace
} // namespace vdDbNetTest
