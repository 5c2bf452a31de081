// Plan geometry of trench segments: the top outline and axis, the point test with and without
// tolerance, offset sections, and the operations that reshape a trench: split at a point (a run
// parallel to the cut goes whole to its side), join of two segments over one stretch (reverted
// when they run opposite ways) and separation into one segment per run.

#include "TrenchRecordsTest.h"
#include "VdDbNetTrench.h"
#include "VdRsNetTrenchSegment.h"
#include "VdRsNetTrenchSegmentParams.h"

#include "db/AcDbArrays.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeArrays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace vdRsNetTrenchSegmentGeometryTest
{
namespace
{
using trenchRecordsTest::PipeRun;
using trenchRecordsTest::TrenchRecordsTest;
using Segment = VdRsNetTrenchSegment;
using Outlines = std::vector<std::unique_ptr<AcDbPolyline>>;

// Reaches the protected tests of a segment.
struct SegmentAccess : Segment
{
    static int inside(const Segment& segment, const AcGePoint3d& point, double tolerance)
    {
        return (segment.*(&SegmentAccess::isPointInside))(point, tolerance);
    }
    static int strictlyInside(const Segment& segment, const AcDbPolyline& polyline, const AcGePoint3d& point)
    {
        return (segment.*(&SegmentAccess::isPointInsidePolyline))(&polyline, point);
    }
    static int probablyIntersects(const Segment& segment, const AcDbPolyline& first,
                                  const AcDbPolyline& second)
    {
        return (segment.*(&SegmentAccess::isProbablyIntersects))(&first, &second);
    }
    static void outside(const Segment& segment, const AcDbPolyline& polyline, const AcDbPolyline& boundary,
                        AcDbVoidPtrArray& pieces)
    {
        (segment.*(&SegmentAccess::getPolylinesPartsOutsidePolyline))(&polyline, &boundary, pieces);
    }
    static void elevation(const Segment& segment, const AcGePoint3d& a, const AcGePoint3d& b, AcGePoint3d& c)
    {
        (segment.*(&SegmentAccess::calculateZInPoint))(a, b, c);
    }
    static void sort(const Segment& segment, AcGeDoubleArray& values)
    {
        (segment.*(&SegmentAccess::sortDoubleArray))(values, 0, values.length() - 1);
    }
    static void params(const Segment& segment, const AcGePoint3dArray& points, const AcDbCurve* curve,
                       AcGeDoubleArray& result)
    {
        (segment.*(&SegmentAccess::convertPointsToParam))(points, curve, result, 1);
    }
};

using trenchRecordsTest::vertices;

// The edges of a polyline: its consecutive vertex pairs.
std::vector<std::pair<AcGePoint2d, AcGePoint2d>> edges(const AcDbPolyline& polyline)
{
    const std::vector<AcGePoint2d> points = vertices(polyline);
    std::vector<std::pair<AcGePoint2d, AcGePoint2d>> list;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        list.emplace_back(points[i], points[i + 1]);
    return list;
}

void expectPoints(const std::vector<AcGePoint2d>& actual, const std::vector<AcGePoint2d>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << i;
    }
}

// The run: D 0.4 over 20 m, 2.75 m deep, slope 1.5, work zone 0.25.
const PipeRun kRun{AcGePoint3d(0, 0, 100), AcGePoint3d(20, 0, 100), 102.75, 102.75, 0.4, 0.0, 0.0, 0.25};
const double kHalf = 0.45 + 2.75 / 1.5; // half the top width

class VdRsNetTrenchSegmentGeometryTest : public TrenchRecordsTest
{
protected:
    Segment* calculated(std::initializer_list<PipeRun> runs, double grade = 1.5)
    {
        Segment* segment = addSegment(runs, grade);
        segment->calculate();
        return segment;
    }
};

TEST_F(VdRsNetTrenchSegmentGeometryTest, OutlineAndAxisOfOneRun)
{
    const Segment* segment = calculated({kRun});
    const Outlines outlines = segment->upContour();
    ASSERT_EQ(outlines.size(), 1u);
    expectPoints(vertices(*outlines[0]), {{0, kHalf}, {0, -kHalf}, {20, -kHalf}, {20, kHalf}, {0, kHalf}});
    AcDbPolyline* axis = segment->upAx();
    ASSERT_NE(axis, nullptr);
    expectPoints(vertices(*axis), {{0, 0}, {20, 0}});
    delete axis;
}

TEST_F(VdRsNetTrenchSegmentGeometryTest, OutlineOfTwoRunsSpansBothSections)
{
    // Two runs 0.9 apart, the second on the left: the outline runs from the left top corner.
    const Segment* segment =
        calculated({{AcGePoint3d(0, 0, 100), AcGePoint3d(20, 0, 100), 102.4, 102.4, 0.4, 0, 0, 0.25},
                    {AcGePoint3d(0, 0.9, 100), AcGePoint3d(20, 0.9, 100), 102.4, 102.4, 0.4, 0, 0, 0.25}},
                   2.0);
    const Outlines outlines = segment->upContour();
    ASSERT_EQ(outlines.size(), 1u);
    expectPoints(vertices(*outlines[0]), {{0, 2.55}, {0, -1.65}, {20, -1.65}, {20, 2.55}, {0, 2.55}});
}

TEST_F(VdRsNetTrenchSegmentGeometryTest, RunsStartingTogetherGiveASquareStartEdge)
{
    // Both runs leave (0, 0); they part by 1 at the end. The start edge stands square to the
    // reference run, the end edge runs towards the second run.
    const Segment* segment =
        calculated({{AcGePoint3d(0, 0, 100), AcGePoint3d(20, 0, 100), 102, 102, 0.4, 0, 0, 0.25},
                    {AcGePoint3d(0, 0, 100), AcGePoint3d(20, 1, 100), 102, 102, 0.4, 0, 0, 0.25}},
                   1.5);
    const Outlines outlines = segment->upContour();
    ASSERT_EQ(outlines.size(), 1u);
    const std::vector<AcGePoint2d> points = vertices(*outlines[0]);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_NEAR(points[0].x, 0.0, 1e-12);
    EXPECT_NEAR(points[1].x, 0.0, 1e-12);
    const double half = 0.45 + 2.0 / 1.5;
    EXPECT_NEAR(points[0].y, half, 1e-9);
    EXPECT_NEAR(points[1].y, -half, 1e-9);
    for (const size_t i : {size_t{2}, size_t{3}})
        EXPECT_NEAR(points[i].x, 20.0, 1e-12) << i;
}

// Two DN400 runs over 20 m, 2 m under level ground, work zone 0.25, slope 1: each trench's top
// is 0.45 + 2 = 2.45 to either side of its run. Runs whose trenches do not meet give an outline
// each, over the tops alone; trenches that meet at either end give one outline over both.
TEST_F(VdRsNetTrenchSegmentGeometryTest, SeparateTrenchesHaveAnOutlineEach)
{
    const auto run = [](double startY, double endY, double endZ = 98.0)
    { return PipeRun{AcGePoint3d(0, startY, 98), AcGePoint3d(20, endY, endZ), 100, 100, 0.4, 0, 0, 0.25}; };
    struct Case
    {
        const char* name;
        PipeRun second;
        std::vector<std::vector<AcGePoint2d>> outlines;
    };
    const Case cases[] = {
        {"10 m apart",
         run(10, 10),
         {{{0, 2.45}, {0, -2.45}, {20, -2.45}, {20, 2.45}, {0, 2.45}},
          {{0, 12.45}, {0, 7.55}, {20, 7.55}, {20, 12.45}, {0, 12.45}}}},
        {"2 m apart", run(2, 2), {{{0, 4.45}, {0, -2.45}, {20, -2.45}, {20, 4.45}, {0, 4.45}}}},
        // Apart at the end only: the trench is one, its end edge spans both tops there.
        {"parting", run(2, 10), {{{0, 4.45}, {0, -2.45}, {20, -2.45}, {20, 12.45}, {0, 4.45}}}},
        // The second pipe leaves the ground before the end: its trench narrows to the pipe there.
        {"surfacing",
         run(10, 10, 100.5),
         {{{0, 2.45}, {0, -2.45}, {20, -2.45}, {20, 2.45}, {0, 2.45}},
          {{0, 12.45}, {0, 7.55}, {20, 10}, {20, 10}, {0, 12.45}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Segment* segment = calculated({run(0, 0), c.second}, 1.0);
        const Outlines outlines = segment->upContour();
        ASSERT_EQ(outlines.size(), c.outlines.size());
        for (size_t i = 0; i < outlines.size(); ++i)
            expectPoints(vertices(*outlines[i]), c.outlines[i]);
    }
}

// Far-apart runs: the outlines cover the two tops (196 m2, not the 298 m2 over the ground
// between them), a point between them finds no segment and a trench laid in the gap does not
// join; the trench draws the two outlines whole and nothing over the gap.
TEST_F(VdRsNetTrenchSegmentGeometryTest, TheGroundBetweenTwoTrenchesIsNoPartOfTheSegment)
{
    const auto run = [](double y, double z)
    { return PipeRun{AcGePoint3d(0, y, z), AcGePoint3d(20, y, z), 100, 100, 0.4, 0, 0, 0.25}; };
    Segment* segment = calculated({run(0, 98), run(10, 98)}, 1.0);
    double area = 0.0;
    for (const std::unique_ptr<AcDbPolyline>& outline : segment->upContour())
    {
        double one = 0.0;
        ASSERT_EQ(outline->getArea(one), Acad::eOk);
        area += one;
    }
    EXPECT_NEAR(area, 2.0 * 4.9 * 20.0, 1e-9);

    const struct
    {
        AcGePoint3d point;
        double tolerance;
        bool found;
    } picks[] = {{{10, 0, 0}, 0.0, true},  {{10, 10, 0}, 0.0, true}, {{10, 5, 0}, 0.0, false},
                 {{10, 5, 0}, 2.5, false}, {{10, 5, 0}, 2.6, true},  {{10, 12.45, 0}, 0.0, true}};
    for (const auto& pick : picks)
        EXPECT_EQ(m_trench.segmentByPoint(pick.point, pick.tolerance), pick.found ? segment : nullptr)
            << pick.point.y << " " << pick.tolerance;

    // Tops 3.55 to 6.45: inside the gap from 2.45 to 7.55.
    Segment* between = calculated({run(5, 99)}, 1.0);
    EXPECT_EQ(segment->isCanJoinTo(between), 0);
    EXPECT_EQ(between->isCanJoinTo(segment), 0);

    m_trench.removeSegment(between);
    m_trench.updateDrawingEntities();
    AcDbVoidPtrArray pieces;
    segment->getDrawingEntities(pieces);
    double drawn = 0.0;
    for (void* piece : pieces)
        for (const auto& [a, b] : edges(*static_cast<const AcDbPolyline*>(piece)))
        {
            drawn += a.distanceTo(b);
            const double y = (a.y + b.y) / 2.0;
            EXPECT_TRUE(y <= 2.45 + 1e-9 || y >= 7.55 - 1e-9) << y;
        }
    EXPECT_NEAR(drawn, 2.0 * (2.0 * 20.0 + 2.0 * 4.9), 1e-9);
}

TEST_F(VdRsNetTrenchSegmentGeometryTest, PointTestWithAndWithoutTolerance)
{
    const Segment* segment = calculated({kRun});
    struct Case
    {
        AcGePoint3d point;
        double tolerance;
        int inside;
    };
    const Case cases[] = {{{10, 0, 55}, 0.0, 1},           {{10, kHalf, 0}, 0.0, 1},
                          {{10, kHalf + 0.05, 0}, 0.0, 0}, {{10, kHalf + 0.05, 0}, 0.1, 1},
                          {{-0.2, 0, 0}, 0.1, 0},          {{-0.2, 0, 0}, 0.25, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(SegmentAccess::inside(*segment, c.point, c.tolerance), c.inside)
            << c.point.x << " " << c.point.y << " " << c.tolerance;
}

TEST_F(VdRsNetTrenchSegmentGeometryTest, SplitAtTheMiddleGivesTwoHalves)
{
    Segment* segment = calculated({kRun});
    EXPECT_EQ(segment->splitByPoint(AcGePoint3d(0, 3, 0)), nullptr);  // the axis's start
    EXPECT_EQ(segment->splitByPoint(AcGePoint3d(25, 0, 0)), nullptr); // beyond: its end
    EXPECT_EQ(m_trench.segmentNumber(), 1);
    Segment* piece = segment->splitByPoint(AcGePoint3d(10, 1, 0));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(m_trench.segmentAt(1), piece);
    EXPECT_EQ(piece->number(), 1);
    EXPECT_NEAR(segment->length(), 10.0, 1e-9);
    EXPECT_NEAR(piece->length(), 10.0, 1e-9);
    EXPECT_EQ(segment->params(0)->endPipeCoordinate(), AcGePoint3d(10, 0, 100));
    EXPECT_EQ(piece->params(0)->startPipeCoordinate(), AcGePoint3d(10, 0, 100));
    EXPECT_NEAR(segment->params(0)->endParam(), 0.5, 1e-12);
    EXPECT_NEAR(piece->params(0)->startParam(), 0.5, 1e-12);
    EXPECT_NEAR(piece->trenchVolume() + segment->trenchVolume(), 150.333333, 1e-5);
}

TEST_F(VdRsNetTrenchSegmentGeometryTest, ARunParallelToTheCutGoesWholeToItsSide)
{
    // Two parallel runs along x, and a short run across them added after the calculation (so
    // the axis stays on x): the cut at x = 10 is parallel to it.
    struct Case
    {
        double x;
        bool inPiece;
    };
    for (const Case c : {Case{16.0, true}, Case{4.0, false}})
    {
        SCOPED_TRACE(c.x);
        VdDbNetTrench trench;
        Segment* segment = trench.createNewSegment();
        segment->setGrade(1.5);
        fill(segment->addParams(), kRun);
        fill(segment->addParams(), {AcGePoint3d(0, 1, 100), AcGePoint3d(20, 1, 100), 102.75, 102.75, 0.4});
        segment->calculate();
        const PipeRun across{AcGePoint3d(c.x, 0.2, 100), AcGePoint3d(c.x, 0.7, 100), 102.75, 102.75, 0.2};
        fill(segment->addParams(), across);
        Segment* piece = segment->splitByPoint(AcGePoint3d(10, 0, 0));
        ASSERT_NE(piece, nullptr);
        Segment* holder = c.inPiece ? piece : segment;
        Segment* other = c.inPiece ? segment : piece;
        ASSERT_EQ(holder->numberPipes(), 3);
        EXPECT_EQ(other->numberPipes(), 2);
        EXPECT_EQ(holder->params(2)->startPipeCoordinate(), across.start);
        EXPECT_EQ(holder->params(2)->endPipeCoordinate(), across.end);
        EXPECT_DOUBLE_EQ(holder->params(2)->startParam(), 0.0);
        EXPECT_DOUBLE_EQ(holder->params(2)->endParam(), 1.0);
        // The runs the cut crosses end and start at it.
        EXPECT_EQ(segment->params(1)->endPipeCoordinate(), AcGePoint3d(10, 1, 100));
        EXPECT_EQ(piece->params(1)->startPipeCoordinate(), AcGePoint3d(10, 1, 100));
    }
}

TEST_F(VdRsNetTrenchSegmentGeometryTest, JoinOfTwoSegmentsOverOneStretch)
{
    struct Case
    {
        const char* name;
        bool opposite;
    };
    for (const Case c : {Case{"same way", false}, Case{"opposite", true}})
    {
        SCOPED_TRACE(c.name);
        VdDbNetTrench trench;
        Segment* a = trench.createNewSegment();
        a->setGrade(1.5);
        fill(a->addParams(), kRun);
        a->calculate();
        Segment* b = trench.createNewSegment();
        b->setGrade(1.5);
        PipeRun other{AcGePoint3d(0, 1, 100), AcGePoint3d(20, 1, 100), 102.75, 102.75, 0.4, 0, 0, 0.25};
        if (c.opposite)
            std::swap(other.start, other.end);
        fill(b->addParams(), other);
        b->params(0)->setStartStation(c.opposite ? 20.0 : 0.0);
        b->params(0)->setEndStation(c.opposite ? 0.0 : 20.0);
        b->calculate();
        EXPECT_EQ(a->isCanJoinTo(b), 1);

        Segment* joined = a->joinTo(b);
        ASSERT_EQ(joined, a);
        EXPECT_EQ(trench.segmentNumber(), 1);
        ASSERT_EQ(a->numberPipes(), 2);
        EXPECT_EQ(a->params(1)->startPipeCoordinate(), AcGePoint3d(0, 1, 100));
        EXPECT_DOUBLE_EQ(a->params(1)->startStation(), 0.0);
        // One section 1.9 wide over both bottoms, less the soil ridge left between them: the
        // bottoms lie 0.1 apart and their walls (slope 1.5) cross 0.075 above them.
        EXPECT_NEAR(a->startSectionArea(), (1.9 + 2.75 / 1.5) * 2.75 - 0.1 * 0.075 / 2.0, 1e-9);
    }
}

TEST_F(VdRsNetTrenchSegmentGeometryTest, JoinCutsOverlapsAndSegmentsApartDoNotJoin)
{
    Segment* a = calculated({kRun});
    Segment* b =
        calculated({{AcGePoint3d(10, 1, 100), AcGePoint3d(30, 1, 100), 102.75, 102.75, 0.4, 0, 0, 0.25}});
    Segment* joined = a->joinTo(b);
    ASSERT_NE(joined, nullptr);
    // A is cut at 10 and B at 20: the shared stretch 10-20 holds both runs, the rest one each.
    EXPECT_EQ(m_trench.segmentNumber(), 3);
    EXPECT_EQ(joined->numberPipes(), 2);
    EXPECT_NEAR(joined->length(), 10.0, 1e-9);

    Segment* far = calculated({{AcGePoint3d(0, 50, 100), AcGePoint3d(20, 50, 100), 102.75, 102.75, 0.4}});
    EXPECT_EQ(m_trench.segmentAt(0)->isCanJoinTo(far), 0);
    EXPECT_EQ(far->joinTo(nullptr), nullptr);
}

TEST_F(VdRsNetTrenchSegmentGeometryTest, SeparateGivesOneSegmentPerRun)
{
    Segment* segment = calculated({kRun,
                                   {AcGePoint3d(0, 1, 100), AcGePoint3d(20, 1, 100), 102.75, 102.75, 0.3},
                                   {AcGePoint3d(0, 2, 100), AcGePoint3d(20, 2, 100), 102.75, 102.75, 0.2}});
    m_trench.createNewSegment(); // one more before the new ones
    AcArray<Segment*> parts;
    segment->separate(parts);
    ASSERT_EQ(parts.length(), 3);
    EXPECT_EQ(parts[0], segment);
    EXPECT_EQ(m_trench.segmentNumber(), 4);
    EXPECT_EQ(m_trench.segmentAt(2), parts[1]);
    EXPECT_EQ(m_trench.segmentAt(3), parts[2]);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(parts[i]->numberPipes(), 1) << i;
        EXPECT_GT(parts[i]->trenchVolume(), 0.0) << i;
    }
    EXPECT_DOUBLE_EQ(parts[2]->params(0)->pipeDiameter(), 0.2);
    AcArray<Segment*> none;
    segment->separate(none);
    EXPECT_EQ(none.length(), 0);
}

TEST_F(VdRsNetTrenchSegmentGeometryTest, OffsetSectionsAlongTheTrench)
{
    // Pipe falling from 100 to 98 over 20 under level ground at 102.75: 5 from the start the
    // bottom lies at 99.5, 5 from the end at 98.5.
    const Segment* segment =
        calculated({{AcGePoint3d(0, 0, 100), AcGePoint3d(20, 0, 98), 102.75, 102.75, 0.4, 0, 0, 0.25}});
    struct Case
    {
        double distance;
        int fromStart;
        double depth;
    };
    const Case cases[] = {{5.0, 1, 3.25}, {5.0, 0, 4.25}, {15.0, 1, 4.25}, {0.0, 1, 2.75}};
    for (const Case& c : cases)
    {
        AcDbVoidPtrArray sections;
        segment->getOffsetSection(sections, c.distance, c.fromStart);
        ASSERT_EQ(sections.length(), 1);
        auto* contour = static_cast<AcDbPolyline*>(sections[0]);
        double area = 0.0;
        contour->getArea(area);
        EXPECT_NEAR(area, (0.9 + c.depth / 1.5) * c.depth, 1e-9) << c.distance << " " << c.fromStart;
        delete contour;
    }
    // Beyond the axis there is no section.
    AcDbVoidPtrArray none;
    segment->getOffsetSection(none, 50.0, 1);
    EXPECT_EQ(none.length(), 0);
}

TEST_F(VdRsNetTrenchSegmentGeometryTest, PointsToCurveParameters)
{
    const Segment* segment = calculated({kRun});
    AcDbPolyline line;
    for (unsigned int i = 0; i < 4; ++i)
        line.addVertexAt(i, AcGePoint2d(10.0 * i, 0));
    AcGePoint3dArray points;
    for (const double x : {25.0005, 10.000004, 25.0, 10.0000041})
        points.append(AcGePoint3d(x, 0, 0));
    AcGeDoubleArray params;
    SegmentAccess::params(*segment, points, &line, params);
    // 1.0000004 becomes 1; 2.50005 lies within 1e-4 of 2.5 and goes.
    ASSERT_EQ(params.length(), 2);
    EXPECT_DOUBLE_EQ(params[0], 1.0);
    EXPECT_NEAR(params[1], 2.5, 1e-12);
}
TEST_F(VdRsNetTrenchSegmentGeometryTest, PlanHelpersOfTheOutlineRebuilding)
{
    const Segment* segment = calculated({kRun});
    auto polyline = [](std::initializer_list<AcGePoint2d> points)
    {
        auto* result = new AcDbPolyline();
        unsigned int i = 0;
        for (const AcGePoint2d& point : points)
            result->addVertexAt(i++, point);
        return result;
    };
    AcDbPolyline* square = polyline({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}});
    EXPECT_EQ(SegmentAccess::strictlyInside(*segment, *square, AcGePoint3d(0.5, 0.5, 0)), 1);
    EXPECT_EQ(SegmentAccess::strictlyInside(*segment, *square, AcGePoint3d(1, 0, 0)), 0); // on the edge
    EXPECT_EQ(SegmentAccess::strictlyInside(*segment, *square, AcGePoint3d(2, 0, 0)), 0);

    // Pieces of a line outside the square: both ends beyond it.
    AcDbPolyline* line = polyline({{-5, 0}, {5, 0}});
    AcDbVoidPtrArray pieces;
    SegmentAccess::outside(*segment, *line, *square, pieces);
    ASSERT_EQ(pieces.length(), 2);
    std::vector<double> ends;
    for (int i = 0; i < 2; ++i)
    {
        auto* piece = static_cast<AcDbPolyline*>(pieces[i]);
        for (const AcGePoint2d& point : vertices(*piece))
        {
            EXPECT_NEAR(point.y, 0.0, 1e-9);
            ends.push_back(point.x);
        }
        delete piece;
    }
    std::sort(ends.begin(), ends.end());
    ASSERT_EQ(ends.size(), 4u);
    EXPECT_NEAR(ends[0], -5.0, 1e-9);
    EXPECT_NEAR(ends[1], -1.0, 1e-9);
    EXPECT_NEAR(ends[2], 1.0, 1e-9);
    EXPECT_NEAR(ends[3], 5.0, 1e-9);

    // Lines through parallel edges a unit apart never meet; a crossing edge does.
    AcDbPolyline* above = polyline({{-5, 1}, {5, 1}});
    AcDbPolyline* across = polyline({{0, -5}, {0, 5}});
    EXPECT_EQ(SegmentAccess::probablyIntersects(*segment, *line, *above), 0);
    EXPECT_EQ(SegmentAccess::probablyIntersects(*segment, *line, *across), 1);
    for (AcDbPolyline* p : {square, line, above, across})
        delete p;

    AcGePoint3d c(2.5, 0, 0);
    SegmentAccess::elevation(*segment, AcGePoint3d(0, 0, 10), AcGePoint3d(10, 0, 20), c);
    EXPECT_DOUBLE_EQ(c.z, 12.5);

    AcGeDoubleArray values;
    std::vector<double> expected;
    for (int i = 0; i < 40; ++i)
    {
        const double value = std::fmod(i * 7.31, 5.0) - 2.0;
        values.append(value);
        expected.push_back(value);
    }
    std::sort(expected.begin(), expected.end());
    SegmentAccess::sort(*segment, values);
    for (int i = 0; i < 40; ++i)
        EXPECT_DOUBLE_EQ(values[i], expected[static_cast<size_t>(i)]) << i;
}
} // namespace
} // namespace vdRsNetTrenchSegmentGeometryTest
