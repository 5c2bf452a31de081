// The hachure of the 2-D slope against hand values: strokes along a guide curve on a straight
// slope, the edge checks, the thinning of the edges, the outline, and the partition of the
// mathematics module on a rectangle.

#include "SlopeTestSupport.h"

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeRay3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

namespace vdDbSlope2dCalculateTest
{
namespace
{
using vdSlopeTest::edge;
using vdSlopeTest::plan;
using vdSlopeTest::slope;

class VdDbSlope2dCalculateTest : public vdSlopeTest::SlopeTest
{
};

// The vertical strokes hanging from the crest y = 0: x → end y (several at one x are kept).
std::multiset<std::pair<double, double>> verticalStrokes(const std::vector<vdSlopeTest::Stroke>& lines,
                                                         AcDb::LineWeight weight)
{
    std::multiset<std::pair<double, double>> result;
    for (const auto& line : lines)
        if (std::fabs(line.start.y) < 1e-9 && line.end.y < -1e-9 && std::fabs(line.start.x - line.end.x) < 1e-9 &&
            line.weight == weight)
            result.insert({std::round(line.start.x * 1e6) / 1e6, std::round(line.end.y * 1e6) / 1e6});
    return result;
}

// Crest (0,0)-(20,0), toe (0,-10)-(20,-10), guide curve, step 2. Long strokes only: one from
// every station to the toe, the end strokes at x 0 and 20 included. Long and short with dots
// (short length 3, short lineweight 0.50 mm, so a dot gap of 1): the stations 2, 6, ..., 18
// take short strokes to -2 and dots at -3, the others and the ends long strokes to the toe.
TEST_F(VdDbSlope2dCalculateTest, TheGuideCurveSetsStrokesAtTheStepAlongAStraightSlope)
{
    auto entity = slope({{0, 0}, {20, 0}}, {{0, -10}, {20, -10}});
    ASSERT_EQ(entity->setBuildMethod(VdDbSlope2d::kBuildGuideCurve), Acad::eOk);
    ASSERT_EQ(entity->setSlopeType(VdDbSlope2d::kSlopeLongOnly), Acad::eOk);
    ASSERT_EQ(entity->setStepShading(2.0), Acad::eOk);
    ASSERT_EQ(entity->evaluateSlope(), 1);
    std::multiset<std::pair<double, double>> expected;
    for (int x = 0; x <= 20; x += 2)
        expected.insert({x, -10.0});
    expected.insert({20.0, -10.0}); // the last station and the end stroke
    EXPECT_EQ(verticalStrokes(vdSlopeTest::twoPointLines(drawSlope(*entity)), AcDb::kLnWtByLayer), expected);

    ASSERT_EQ(entity->setSlopeType(VdDbSlope2d::kSlopeLongShortDots), Acad::eOk);
    ASSERT_EQ(entity->setLengthShort(3.0), Acad::eOk);
    ASSERT_EQ(entity->setLineWeightShort(AcDb::kLnWt050), Acad::eOk);
    ASSERT_EQ(entity->evaluateSlope(), 1);
    const auto lines = vdSlopeTest::twoPointLines(drawSlope(*entity));
    std::multiset<std::pair<double, double>> shortExpected, longExpected;
    std::set<std::pair<double, double>> dotsExpected, dots;
    for (int x = 2; x <= 18; x += 4)
    {
        shortExpected.insert({x, -2.0});
        dotsExpected.insert({x, -3.0});
    }
    for (int x = 0; x <= 20; x += 4)
        longExpected.insert({x, -10.0});
    longExpected.insert({20.0, -10.0});
    EXPECT_EQ(verticalStrokes(lines, AcDb::kLnWt050), shortExpected);
    EXPECT_EQ(verticalStrokes(lines, AcDb::kLnWtByLayer), longExpected);
    for (const auto& line : lines)
        if (line.start.isEqualTo(line.end))
        {
            EXPECT_EQ(line.weight, AcDb::kLnWt050);
            dots.insert({std::round(line.start.x * 1e6) / 1e6, std::round(line.start.y * 1e6) / 1e6});
        }
    EXPECT_EQ(dots, dotsExpected);
}

// Crossing edges and a toe crossing itself are refused: evaluateSlope answers 0, the record
// is flagged, the reason is printed, and only the two edges are drawn (over the red box).
TEST_F(VdDbSlope2dCalculateTest, CrossingEdgesAreRefusedAndDrawnAlone)
{
    struct Case
    {
        std::vector<vdSlopeTest::PlanPoint> crest, toe;
        const wchar_t* message;
    };
    const Case cases[] = {
        {{{0, 0}, {20, 0}}, {{0, -10}, {10, 5}, {20, -10}}, L"Пересечение бровки и подошвы..."},
        {{{0, 0}, {10, 0}, {10, 5}, {5, -5}}, {{0, -10}, {20, -10}}, L"Самопересечение бровки..."},
        {{{0, 0}, {20, 0}}, {{0, -10}, {20, -10}, {20, -5}, {10, -12}}, L"Самопересечение подошвы..."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.crest.size() << "/" << c.toe.size());
        for (int method : {0, 1})
        {
            auto entity = slope(c.crest, c.toe);
            entity->setBuildMethod(static_cast<VdDbSlope2d::BuildMethod>(method));
            vdhost::clearCommandLine();
            EXPECT_EQ(entity->evaluateSlope(), 0);
            EXPECT_NE(vdhost::commandLineText().find(c.message), std::wstring::npos) << vdhost::commandLineText();
            EXPECT_EQ(entity->modelShade().isCalculated, 0);
            EXPECT_EQ(entity->modelShade().crossingError, 1);
            const vdhost::GiDisplayList list = drawSlope(*entity);
            int boxes = 0, pieces = 0;
            for (const auto& primitive : list)
            {
                boxes += primitive.kind == vdhost::GiPrimitive::kPolygon && primitive.filled ? 1 : 0;
                pieces += primitive.kind == vdhost::GiPrimitive::kPolyline ? 1 : 0;
            }
            EXPECT_EQ(boxes, 1);
            EXPECT_EQ(pieces, static_cast<int>(c.crest.size() + c.toe.size() - 2));
        }
    }
    // Touching at an end point is no crossing.
    auto touching = slope({{0, 0}, {20, 0}}, {{0, 0}, {20, -10}});
    EXPECT_EQ(touching->evaluateSlope(), 1);
}

// Crest (0,0), (5,0.1), (10,0), (10,10): the turn at (5,0.1) is 0.04 radians, so a weed
// angle of 0.1 drops the vertex (two crest pieces) and 0 (taken as 0.001) keeps it (three).
TEST_F(VdDbSlope2dCalculateTest, TheWeedAngleThinsTheDrawnCrest)
{
    for (const auto& [angle, pieces] : {std::pair{0.1, 2}, std::pair{0.0, 3}})
    {
        auto entity = slope({{0, 0}, {5, 0.1}, {10, 0}, {10, 10}}, {{0, -5}, {15, -5}, {15, 10}});
        entity->setWeedAngle(angle);
        entity->evaluateSlope();
        EXPECT_EQ(entity->modelShade().upperBorder.numVerts(), static_cast<unsigned>(pieces + 1));
        int drawn = 0;
        for (const auto& line : vdSlopeTest::twoPointLines(drawSlope(*entity)))
            drawn += line.marker >= 1 && line.marker <= 3 ? 1 : 0;
        EXPECT_EQ(drawn, pieces) << angle;
    }
}

TEST_F(VdDbSlope2dCalculateTest, ThinningDropsStraightVerticesAndStartsAClosedLineAtACorner)
{
    // The closed square with a redundant vertex: the walk starts at index 3 and closes again.
    VdDb3dPolyline result(1.0, 0.0);
    VdDbSlope2d::weed(edge({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}), result, 0.5);
    const std::vector<AcGePoint3d> expected = {{2, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
    ASSERT_EQ(result.numVerts(), static_cast<int>(expected.size()));
    for (int i = 0; i < result.numVerts(); ++i)
    {
        AcGePoint3d point;
        result.getPointAt(i, point);
        EXPECT_TRUE(point.isEqualTo(expected[i])) << i;
    }
    // Vertices on arcs stay; two points are copied as they are.
    VdDbSlope2d::weed(edge({{0, 0}, {5, 0, 0.5}, {10, 0}, {15, 0}}), result, 0.5);
    EXPECT_EQ(result.numVerts(), 4); // (5,0) starts the arc, (10,0) ends it
    VdDbSlope2d::weed(edge({{0, 0}, {1, 1}}), result, 0.5);
    EXPECT_EQ(result.numVerts(), 2);
}

TEST_F(VdDbSlope2dCalculateTest, CrossingsOfLinesAndArcs)
{
    VdDbSlope2d checker;
    struct Case
    {
        const char* what;
        std::vector<vdSlopeTest::PlanPoint> a, b;
        int crossing;
    };
    // An arc of bulge 1 from (0,0) to (10,0) bulging down to y = -5 (clockwise from above).
    const Case cases[] = {
        {"lines crossing", {{0, 0}, {10, 0}}, {{5, -5}, {5, 5}}, 1},
        {"shared end point", {{0, 0}, {10, 0}}, {{10, 0}, {10, -5}}, 0},
        {"toe vertex on the crest", {{0, 0}, {10, 0}}, {{0, -5}, {5, 0}, {10, -5}}, 0},
        {"arc touching a line", {{0, 0, 1}, {10, 0}}, {{0, -5}, {10, -5}}, 0},
        {"arc cut by a line", {{0, 0, 1}, {10, 0}}, {{0, -4}, {10, -4}}, 1},
        {"arc cut once", {{0, 0, 1}, {10, 0}}, {{5, -2}, {5, -8}}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checker.IsCrossing(*plan(c.a), *plan(c.b)), c.crossing) << c.what;
    EXPECT_EQ(checker.IsSelfCrossing(*plan({{0, 0}, {10, 0}, {10, 5}, {5, -5}})), 1);
    EXPECT_EQ(checker.IsSelfCrossing(*plan({{0, 0}, {10, 0}, {5, 5}, {0, 0}})), 0);
    EXPECT_EQ(checker.IsSelfCrossing(*plan({{0, 0}, {10, 0}, {5, 5}})), 0);
    // A segment touching a later one in the middle of that later one is a crossing.
    EXPECT_EQ(checker.IsSelfCrossing(*plan({{5, 0}, {5, 5}, {0, 5}, {0, 0}, {10, 0}})), 1);
}

// The nearest meeting of a ray with a chain of curves; an equally near second one loses.
TEST_F(VdDbSlope2dCalculateTest, TheRayMeetsTheNearestCurveFirstInListOrderOnATie)
{
    AcGeLineSeg3d far(AcGePoint3d(-5, -8, 0), AcGePoint3d(5, -8, 0));
    AcGeLineSeg3d near(AcGePoint3d(-5, -3, 0), AcGePoint3d(5, -3, 0));
    // A half circle starting at the ray's start, meeting the ray there and at (0, -6).
    AcGeCircArc3d arc(AcGePoint3d(0, -3, 0), AcGeVector3d::kZAxis, AcGeVector3d(0, 1, 0), 3.0, 0.0, M_PI);
    AcGeVoidPointerArray curves;
    curves.append(&far);
    curves.append(&near);
    const AcGeRay3d ray(AcGePoint3d::kOrigin, AcGeVector3d(0, -1, 0));
    AcGePoint3d hit;
    EXPECT_EQ(VdDbSlope2d::intersectContourWithLinearClosest(curves, ray, hit, 0), 1);
    EXPECT_TRUE(hit.isEqualTo(AcGePoint3d(0, -3, 0)));
    curves.append(&arc);
    EXPECT_EQ(VdDbSlope2d::intersectContourWithLinearClosest(curves, ray, hit, 0), 1);
    EXPECT_TRUE(hit.isEqualTo(AcGePoint3d(0, 0, 0)));
    // With the skip flag the arc through the ray's start does not count.
    EXPECT_EQ(VdDbSlope2d::intersectContourWithLinearClosest(curves, ray, hit, 1), 1);
    EXPECT_TRUE(hit.isEqualTo(AcGePoint3d(0, -3, 0)));
    AcGeVoidPointerArray none;
    EXPECT_EQ(VdDbSlope2d::intersectContourWithLinearClosest(none, ray, hit, 0), 0);
}

// The outline of a 10 x 5 slope encloses 50 whichever way the toe runs.
TEST_F(VdDbSlope2dCalculateTest, TheContourEnclosesTheSlopeWhicheverWayTheToeRuns)
{
    for (bool reversed : {false, true})
    {
        auto entity = reversed ? slope({{0, 0}, {10, 0}}, {{10, -5}, {0, -5}}) : slope({{0, 0}, {10, 0}}, {{0, -5}, {10, -5}});
        AcDbPolyline* contour = entity->GetContour();
        ASSERT_NE(contour, nullptr);
        EXPECT_EQ(contour->numVerts(), 4u);
        EXPECT_TRUE(contour->isClosed());
        double area = 0.0;
        ASSERT_EQ(contour->getArea(area), Acad::eOk);
        EXPECT_NEAR(area, 50.0, 1e-9) << reversed;
    }
    // An arc of the toe taken backwards keeps its bulge with the sign turned.
    auto arched = slope({{0, 0}, {10, 0}}, {{0, -5, 0.25}, {10, -5}});
    AcDbPolyline* contour = arched->GetContour();
    double bulge = 0.0;
    contour->getBulgeAt(2, bulge);
    EXPECT_NEAR(bulge, -0.25, 1e-9);
    contour->getBulgeAt(3, bulge);
    EXPECT_NEAR(bulge, 0.0, 1e-12);
}

// The partition of the mathematics module on a rectangle: every stroke inside the slope, long
// strokes from the crest, regions for the fill.
TEST_F(VdDbSlope2dCalculateTest, ThePartitionHachuresARectangleInside)
{
    for (int type : {0, 1, 2})
    {
        auto entity = slope({{0, 0}, {20, 0}}, {{0, -6}, {20, -6}});
        entity->setSlopeType(static_cast<VdDbSlope2d::SlopeType>(type));
        entity->setLengthLong(4.0);
        EXPECT_EQ(entity->evaluateSlope(), 1) << type;
        const VdDbSlope2d::ModelShade& shade = entity->modelShade();
        EXPECT_FALSE(shade.longTouches.isEmpty());
        EXPECT_EQ(shade.shortTouches.isEmpty(), type == 2);
        EXPECT_EQ(shade.dots.isEmpty(), type != 1);
        EXPECT_FALSE(shade.regions.isEmpty());
        for (const auto* strokes : {&shade.longTouches, &shade.shortTouches})
            for (const void* p : *strokes)
            {
                const auto* stroke = static_cast<const AcGeLineSeg3d*>(p);
                for (const AcGePoint3d& point : {stroke->startPoint(), stroke->endPoint()})
                {
                    EXPECT_GE(point.x, -1e-9);
                    EXPECT_LE(point.x, 20 + 1e-9);
                    EXPECT_LE(point.y, 1e-9);
                    EXPECT_GE(point.y, -6 - 1e-9);
                }
                EXPECT_NEAR(stroke->startPoint().y, 0.0, 1e-9); // from the crest
            }
        for (const AcGePoint3d& dot : shade.dots)
            EXPECT_TRUE(dot.y < 0.0 && dot.y >= -6.0 - 1e-9);
    }
}

// A crest vertex whose bisecting ray misses the toe leaves its guide slot empty; its crest
// curves aim their stations along the crest's normal, and every stroke still ends on the toe.
TEST_F(VdDbSlope2dCalculateTest, AVertexWhoseRayMissesTheToeLeavesItsSlotEmpty)
{
    auto entity = slope({{0, 0}, {10, 0}, {20, 0}, {30, 0}}, {{0, -10}, {12, -10}});
    entity->setBuildMethod(VdDbSlope2d::kBuildGuideCurve);
    entity->setSlopeType(VdDbSlope2d::kSlopeLongOnly);
    EXPECT_EQ(entity->evaluateSlope(), 1);
    const VdDbSlope2d::ModelShade& shade = entity->modelShade();
    ASSERT_FALSE(shade.longTouches.isEmpty());
    for (const void* p : shade.longTouches)
    {
        const auto* stroke = static_cast<const AcGeLineSeg3d*>(p);
        EXPECT_NEAR(stroke->endPoint().y, -10.0, 1e-9);
        EXPECT_LE(stroke->endPoint().x, 12.0 + 1e-9);
    }
}

// A curved crest with a corner on a closed ring: strokes by the guide curve all run from the
// crest ring towards the toe ring and end on it.
TEST_F(VdDbSlope2dCalculateTest, AClosedRingIsHachuredInwardsOrOutwardsToItsToe)
{
    for (bool outward : {false, true})
    {
        const std::vector<vdSlopeTest::PlanPoint> inner = {{-5, -5}, {5, -5}, {5, 5, 0.4}, {-5, 5}, {-5, -5}};
        const std::vector<vdSlopeTest::PlanPoint> outer = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}, {-10, -10}};
        auto entity = outward ? slope(inner, outer) : slope(outer, inner);
        entity->setBuildMethod(VdDbSlope2d::kBuildGuideCurve);
        entity->setSlopeType(VdDbSlope2d::kSlopeLongOnly);
        EXPECT_EQ(entity->evaluateSlope(), 1) << outward;
        const VdDbSlope2d::ModelShade& shade = entity->modelShade();
        EXPECT_GT(shade.longTouches.length(), 20);
        for (const void* p : shade.longTouches)
        {
            const auto* stroke = static_cast<const AcGeLineSeg3d*>(p);
            const AcGePoint3d end = stroke->endPoint();
            const double ring = std::max(std::fabs(end.x), std::fabs(end.y));
            if (outward)
                EXPECT_NEAR(ring, 10.0, 1e-6);
            else
                EXPECT_LE(ring, 7.1); // on the inner ring (its arc bulges to y ~ 7)
        }
    }
}

// Two strokes cross when each one's ends lie strictly on either side of the other.
bool strokesCross(const AcGeLineSeg3d& a, const AcGeLineSeg3d& b)
{
    auto side = [](const AcGeLineSeg3d& s, const AcGePoint3d& q)
    {
        const AcGePoint3d p0 = s.startPoint(), p1 = s.endPoint();
        return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
    };
    return side(a, b.startPoint()) * side(a, b.endPoint()) < -1e-9 &&
           side(b, a.startPoint()) * side(b, a.endPoint()) < -1e-9;
}

// Guide-curve slopes round a right-angled crest corner, the toe 5 away on either side: outer
// corners (the toe outside the turn) and inner ones. Every leg of 20 gets its strokes at the
// step of 1, no two strokes cross, every stroke ends on the toe, and on the straight legs,
// away from the corner's turn, the strokes run within 10 degrees of square to the crest (the
// guide curve is a smooth fit through the provisional strokes' midpoints, not a straight
// line; before, the strokes there ran up to 37 degrees off at an outer corner and 59 at an
// inner one, and with the toe on the left only the two end strokes were drawn).
TEST_F(VdDbSlope2dCalculateTest, GuideCurveStrokesFollowTheToeOnEitherSide)
{
    struct Case
    {
        const char* what;
        std::vector<vdSlopeTest::PlanPoint> crest, toe;
    };
    const Case cases[] = {
        {"outer corner, toe on the right", {{0, 0}, {20, 0}, {20, 20}}, {{0, -5}, {25, -5}, {25, 20}}},
        {"outer corner, toe on the left", {{0, 0}, {20, 0}, {20, -20}}, {{0, 5}, {25, 5}, {25, -20}}},
        {"inner corner, toe on the left", {{0, 0}, {20, 0}, {20, 20}}, {{0, 5}, {15, 5}, {15, 20}}},
        {"inner corner, toe on the right", {{0, 0}, {20, 0}, {20, -20}}, {{0, -5}, {15, -5}, {15, -20}}},
        {"a kink of 1 degree, toe on the left",
         {{0, 0}, {20, 0}, {20 + 20 * std::cos(0.0174533), 20 * std::sin(0.0174533)}},
         {{0, 5}, {40, 5}}},
    };
    for (const Case& c : cases)
    {
        auto entity = slope(c.crest, c.toe);
        entity->setBuildMethod(VdDbSlope2d::kBuildGuideCurve);
        entity->setSlopeType(VdDbSlope2d::kSlopeLongOnly);
        ASSERT_EQ(entity->setStepShading(1.0), Acad::eOk); // the drawing's output scale is 1
        ASSERT_EQ(entity->evaluateSlope(), 1) << c.what;
        const AcDbPolyline* toe = entity->toe().polyline();
        const AcGePoint3d corner(c.crest[1].x, c.crest[1].y, 0.0);
        std::vector<const AcGeLineSeg3d*> strokes;
        int first = 0, second = 0;
        double skew = 0.0;
        for (const void* p : entity->modelShade().longTouches)
        {
            const auto* stroke = static_cast<const AcGeLineSeg3d*>(p);
            strokes.push_back(stroke);
            const AcGePoint3d k = stroke->startPoint(), t = stroke->endPoint();
            AcGePoint3d onToe;
            ASSERT_EQ(toe->getClosestPointTo(AcGePoint3d(t.x, t.y, 0.0), onToe), Acad::eOk);
            EXPECT_LT(AcGePoint2d(t.x, t.y).distanceTo(AcGePoint2d(onToe.x, onToe.y)), 1e-6) << c.what;
            // The leg the crest point lies on, its direction, and how far along from the corner.
            const AcGeVector3d legOne(c.crest[1].x - c.crest[0].x, c.crest[1].y - c.crest[0].y, 0.0);
            const AcGeVector3d legTwo(c.crest[2].x - c.crest[1].x, c.crest[2].y - c.crest[1].y, 0.0);
            const AcGeVector3d fromCorner = AcGePoint3d(k.x, k.y, 0.0) - corner;
            const bool onFirst = fromCorner.dotProduct(legOne) < 0.0;
            (onFirst ? first : second) += 1;
            const AcGeVector3d leg = (onFirst ? legOne : legTwo).normal();
            const double along = std::fabs(fromCorner.dotProduct(leg));
            const double endAt = onFirst ? legOne.length() : legTwo.length();
            if (along > 10.0 && along < endAt - 1e-6)
            {
                const AcGeVector3d u = (t - k).normal();
                skew = std::max(skew, std::asin(std::min(1.0, std::fabs(u.dotProduct(leg)))) * 180.0 / std::numbers::pi);
            }
        }
        EXPECT_GE(first, 18) << c.what;
        EXPECT_GE(second, 18) << c.what;
        EXPECT_LT(skew, 10.0) << c.what << ": strokes off square on the straight legs";
        for (std::size_t i = 0; i < strokes.size(); ++i)
            for (std::size_t j = i + 1; j < strokes.size(); ++j)
                EXPECT_FALSE(strokesCross(*strokes[i], *strokes[j]))
                    << c.what << ": (" << strokes[i]->startPoint().x << ", " << strokes[i]->startPoint().y << ") and ("
                    << strokes[j]->startPoint().x << ", " << strokes[j]->startPoint().y << ")";
    }
}

// The guide curve counts its stations before laying them: a step that asks for more than the
// partition's limit (4 000 000 strokes) is refused with the partition's message and nothing
// is calculated, also a step of 1e-300 whose count does not fit an int.
TEST_F(VdDbSlope2dCalculateTest, GuideCurveStationsAreBoundedAsThePartitionsAre)
{
    for (const double step : {1e-7, 1e-300})
    {
        auto entity = slope({{0, 0}, {20, 0}, {20, 20}}, {{0, -5}, {25, -5}, {25, 20}});
        entity->setBuildMethod(VdDbSlope2d::kBuildGuideCurve);
        entity->setSlopeType(VdDbSlope2d::kSlopeLongOnly);
        ASSERT_EQ(entity->setStepShading(step), Acad::eOk);
        vdhost::clearCommandLine();
        EXPECT_EQ(entity->evaluateSlope(), 0) << step;
        EXPECT_NE(vdhost::commandLineText().find(L"Ошибка расчета откоса. Код ошибки: -10"), std::wstring::npos)
            << vdhost::commandLineText();
        EXPECT_EQ(entity->modelShade().isCalculated, 0);
        EXPECT_TRUE(entity->modelShade().longTouches.isEmpty());
        // The partition refuses the same step alike.
        entity->setBuildMethod(VdDbSlope2d::kBuildPartition);
        vdhost::clearCommandLine();
        EXPECT_EQ(entity->evaluateSlope(), 0) << step;
        EXPECT_NE(vdhost::commandLineText().find(L"Код ошибки: -10"), std::wstring::npos);
    }
    // 4 000 strokes are within the limit.
    auto fine = slope({{0, 0}, {20, 0}, {20, 20}}, {{0, -5}, {25, -5}, {25, 20}});
    fine->setBuildMethod(VdDbSlope2d::kBuildGuideCurve);
    fine->setSlopeType(VdDbSlope2d::kSlopeLongOnly);
    ASSERT_EQ(fine->setStepShading(1e-2), Acad::eOk);
    EXPECT_EQ(fine->evaluateSlope(), 1);
    EXPECT_GT(fine->modelShade().longTouches.length(), 3000);
}

// The partition's long strokes of a given length (4): square to the crest on its legs, along
// the bisector at its corner. A corner stroke as long as asked stays as it is; one cut short
// by the toe is lengthened to reach 4 square to the crest segment after the corner (4 / sin
// 45 degrees along the bisector) and cut back at the toe, at the toe's corner.
TEST_F(VdDbSlope2dCalculateTest, ThePartitionsCornerStrokeIsLengthenedToTheToe)
{
    for (const double toeAt : {6.0, 2.0})
    {
        auto entity = slope({{0, 0}, {20, 0}, {20, 20}}, {{0, -toeAt}, {20 + toeAt, -toeAt}, {20 + toeAt, 20}});
        entity->setSlopeType(VdDbSlope2d::kSlopeLongOnly);
        ASSERT_EQ(entity->setLengthLong(4.0), Acad::eOk); // the drawing's output scale is 1
        ASSERT_EQ(entity->setStepShading(1.0), Acad::eOk);
        ASSERT_EQ(entity->evaluateSlope(), 1);
        int atCorner = 0;
        for (const void* p : entity->modelShade().longTouches)
        {
            const auto* stroke = static_cast<const AcGeLineSeg3d*>(p);
            const AcGePoint3d k = stroke->startPoint(), t = stroke->endPoint();
            if (!AcGePoint2d(k.x, k.y).isEqualTo(AcGePoint2d(20, 0)))
            {
                EXPECT_NEAR(k.distanceTo(t), std::min(4.0, toeAt), 1e-9) << k.x << ", " << k.y;
                const bool firstLeg = k.y < 1e-9;
                EXPECT_NEAR(firstLeg ? t.x - k.x : t.y - k.y, 0.0, 1e-9) << "square to the crest";
                continue;
            }
            ++atCorner;
            const double along = toeAt == 6.0 ? 4.0 / std::sqrt(2.0) : toeAt;
            EXPECT_NEAR(t.x, 20.0 + along, 1e-9) << toeAt;
            EXPECT_NEAR(t.y, -along, 1e-9) << toeAt;
        }
        EXPECT_EQ(atCorner, 1) << toeAt;
    }
}
} // namespace
} // namespace vdDbSlope2dCalculateTest
