// The offset curve: pieces offset on their own and joined at their miter point or crossing,
// pieces that vanish at the distance, turn-backs left unjoined, the mappings of source pieces
// and points onto the offset, rebuilds only on a changed distance, and deep copies. Expected
// points are worked out by hand from the offset lines and circles.

#include "VdGeOffsetCurve3d.h"

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace vdGeOffsetCurve3dTest
{
namespace
{
constexpr double kEps = 1e-9;

AcGeCompositeCurve3d polyline(const std::vector<AcGePoint3d>& points)
{
    AcGeVoidPointerArray pieces;
    std::vector<std::unique_ptr<AcGeLineSeg3d>> owned;
    for (size_t i = 0; i + 1 < points.size(); ++i)
    {
        owned.push_back(std::make_unique<AcGeLineSeg3d>(points[i], points[i + 1]));
        pieces.append(owned.back().get());
    }
    return AcGeCompositeCurve3d(pieces);
}

AcGeCompositeCurve3d chain(const std::vector<const AcGeCurve3d*>& curves)
{
    AcGeVoidPointerArray pieces;
    for (const AcGeCurve3d* curve : curves)
        pieces.append(const_cast<AcGeCurve3d*>(curve));
    return AcGeCompositeCurve3d(pieces);
}

// The start point of every piece of the result and the end of the last.
std::vector<AcGePoint3d> vertices(const AcGeCompositeCurve3d& curve)
{
    AcGeVoidPointerArray pieces;
    curve.getCurveList(pieces);
    std::vector<AcGePoint3d> points;
    for (int i = 0; i < pieces.length(); ++i)
    {
        auto* piece = static_cast<AcGeCurve3d*>(pieces[i]);
        AcGeInterval range;
        piece->getInterval(range);
        points.push_back(piece->evalPoint(range.lowerBound()));
        if (i + 1 == pieces.length())
            points.push_back(piece->evalPoint(range.upperBound()));
        delete piece;
    }
    return points;
}

void expectPoints(const std::vector<AcGePoint3d>& actual, const std::vector<AcGePoint3d>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_LT(actual[i].distanceTo(expected[i]), kEps)
            << i << ": (" << actual[i].x << ", " << actual[i].y << ") vs (" << expected[i].x << ", " << expected[i].y
            << ")";
}

TEST(VdGeOffsetCurve3d, LinesMeetAtTheirMiterPointOutsideAndCrossingInside)
{
    const AcGeCompositeCurve3d corner = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    VdGeOffsetCurve3d offset(corner, 1.0);
    EXPECT_EQ(offset.side(), 1);
    expectPoints(vertices(*offset.GetOffsetCurve()), {{0, 1, 0}, {9, 1, 0}, {9, 10, 0}});
    offset.SetOffsetDistance(-1.0);
    EXPECT_EQ(offset.side(), -1);
    EXPECT_EQ(offset.distance(), 1.0);
    expectPoints(vertices(*offset.GetOffsetCurve()), {{0, -1, 0}, {11, -1, 0}, {11, 10, 0}});

    // Zero: the source pieces themselves; collinear pieces meet at their shared offset point.
    const AcGeCompositeCurve3d straight = polyline({{0, 0, 0}, {4, 0, 0}, {10, 0, 0}});
    VdGeOffsetCurve3d zero(straight, 0.0);
    EXPECT_EQ(zero.side(), 1);
    EXPECT_EQ(zero.distance(), 0.0);
    expectPoints(vertices(*zero.GetOffsetCurve()), {{0, 0, 0}, {4, 0, 0}, {10, 0, 0}});
    zero.SetOffsetDistance(2.0);
    expectPoints(vertices(*zero.GetOffsetCurve()), {{0, 2, 0}, {4, 2, 0}, {10, 2, 0}});
}

TEST(VdGeOffsetCurve3d, ArcsGrowOrShrinkByTheDistance)
{
    // A counter-clockwise quarter about the origin from (5, 0) to (0, 5): its centre lies left.
    const AcGeCircArc3d arc(AcGePoint3d(5, 0, 0), AcGePoint3d(5 * std::cos(std::numbers::pi / 4),
                                                              5 * std::sin(std::numbers::pi / 4), 0),
                            AcGePoint3d(0, 5, 0));
    const AcGeCompositeCurve3d curve = chain({&arc});
    for (const auto& [distance, radius] : {std::pair{1.0, 4.0}, std::pair{-1.0, 6.0}})
    {
        VdGeOffsetCurve3d offset(curve, distance);
        ASSERT_EQ(offset.segments().size(), 1u);
        EXPECT_NEAR(offset.segments()[0].radius(), radius, kEps);
        expectPoints(vertices(*offset.GetOffsetCurve()), {{radius, 0, 0}, {0, radius, 0}});
    }
    VdGeOffsetCurve3d gone(curve, 5.0);
    EXPECT_TRUE(gone.segments()[0].isEmpty());
    EXPECT_EQ(gone.GetOffsetCurve()->numCurves(), 0);
}

// A line, a left turn on an arc of radius 1 and a line up: at 2 to the left the arc vanishes and
// the two lines meet at their own miter point.
TEST(VdGeOffsetCurve3d, AVanishedArcLeavesItsNeighboursJoinedDirectly)
{
    const AcGeLineSeg3d in(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    const AcGeCircArc3d turn(AcGePoint3d(10, 0, 0),
                             AcGePoint3d(10 + std::sin(std::numbers::pi / 4), 1 - std::cos(std::numbers::pi / 4), 0),
                             AcGePoint3d(11, 1, 0));
    const AcGeLineSeg3d out(AcGePoint3d(11, 1, 0), AcGePoint3d(11, 10, 0));
    VdGeOffsetCurve3d offset(chain({&in, &turn, &out}), 2.0);
    EXPECT_TRUE(offset.segments()[1].isEmpty());
    // y = 2 and x = 9 meet at (9, 2).
    expectPoints(vertices(*offset.GetOffsetCurve()), {{0, 2, 0}, {9, 2, 0}, {9, 10, 0}});
    // At 0.5 the arc stays, shrunk to 0.5, and meets its tangent neighbours where they end.
    offset.SetOffsetDistance(0.5);
    EXPECT_NEAR(offset.segments()[1].radius(), 0.5, kEps);
    expectPoints(vertices(*offset.GetOffsetCurve()), {{0, 0.5, 0}, {10, 0.5, 0}, {10.5, 1, 0}, {10.5, 10, 0}});
}

TEST(VdGeOffsetCurve3d, AShortPieceAtAnInsideCornerVanishes)
{
    const AcGeCompositeCurve3d curve = polyline({{0, 0, 0}, {10, 0, 0}, {10, 0.5, 0}, {0, 10.5, 0}});
    VdGeOffsetCurve3d offset(curve, 1.0);
    EXPECT_TRUE(offset.segments()[1].isEmpty());
    // y = 1 meets the third piece's offset x + y = 10.5 - √2.
    const double x = 10.5 - std::numbers::sqrt2 - 1.0;
    const AcGePoint3d thirdEnd = AcGePoint3d(0, 10.5, 0) + AcGeVector3d(-1, -1, 0) / std::numbers::sqrt2;
    expectPoints(vertices(*offset.GetOffsetCurve()), {{0, 1, 0}, {x, 1, 0}, thirdEnd});

    // As the first piece, it is cut away and the next line starts on the ray through its
    // second vertex's corner, which is the miter point: where x = 9 meets the next offset line.
    const AcGeCompositeCurve3d opening = polyline({{10, 0, 0}, {10, 0.2, 0}, {0, 1, 0}});
    VdGeOffsetCurve3d first(opening, 1.0);
    EXPECT_TRUE(first.segments()[0].isEmpty());
    const AcGeVector3d along = AcGeVector3d(-10, 0.8, 0).normal();
    const AcGePoint3d start = AcGePoint3d(10, 0.2, 0) + AcGeVector3d(-along.y, along.x, 0);
    const double k = (9.0 - start.x) / along.x;
    expectPoints(vertices(*first.GetOffsetCurve()),
                 {start + k * along, AcGePoint3d(0, 1, 0) + AcGeVector3d(-along.y, along.x, 0)});
}

// Where the curve turns back there is no miter point: the pieces keep their perpendicular
// offsets and stay apart.
TEST(VdGeOffsetCurve3d, ATurnBackLeavesThePiecesUnjoined)
{
    const AcGeCompositeCurve3d curve = polyline({{0, 0, 0}, {10, 0, 0}, {5, 0, 0}});
    VdGeOffsetCurve3d offset(curve, 1.0);
    AcGeVoidPointerArray pieces;
    offset.GetOffsetCurve()->getCurveList(pieces);
    ASSERT_EQ(pieces.length(), 2);
    std::unique_ptr<AcGeCurve3d> in(static_cast<AcGeCurve3d*>(pieces[0]));
    std::unique_ptr<AcGeCurve3d> out(static_cast<AcGeCurve3d*>(pieces[1]));
    EXPECT_LT(static_cast<AcGeLineSeg3d&>(*in).endPoint().distanceTo(AcGePoint3d(10, 1, 0)), kEps);
    EXPECT_LT(static_cast<AcGeLineSeg3d&>(*out).startPoint().distanceTo(AcGePoint3d(10, -1, 0)), kEps);
    EXPECT_LT(static_cast<AcGeLineSeg3d&>(*out).endPoint().distanceTo(AcGePoint3d(5, -1, 0)), kEps);
    AcGePoint3d mapped;
    ASSERT_EQ(offset.shift_translate(AcGePoint3d(10, 0, 0), mapped), 1);
    EXPECT_TRUE(std::isfinite(mapped.x) && std::isfinite(mapped.y));
}

TEST(VdGeOffsetCurve3d, AZeroLengthFirstPieceIsPassedOver)
{
    const AcGeCompositeCurve3d curve = polyline({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    VdGeOffsetCurve3d offset(curve, 1.0);
    EXPECT_TRUE(offset.segments()[0].isEmpty());
    expectPoints(vertices(*offset.GetOffsetCurve()), {{0, 1, 0}, {9, 1, 0}, {9, 10, 0}});
}

TEST(VdGeOffsetCurve3d, PiecesAndPointsOfTheSourceMapOntoTheOffset)
{
    const AcGeCompositeCurve3d corner = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    VdGeOffsetCurve3d outside(corner, -1.0);
    struct Case
    {
        AcGePoint3d from;
        AcGePoint3d to;
        AcGePoint3d expectedFrom;
        AcGePoint3d expectedTo;
    };
    for (const Case& c : {Case{{0, 0, 0}, {10, 0, 0}, {0, -1, 0}, {11, -1, 0}},  // whole first: to the miter point
                          Case{{3, 0, 0}, {6, 0, 0}, {3, -1, 0}, {6, -1, 0}},    // inner part: exactly parallel
                          Case{{8, 0, 0}, {10, 0, 0}, {8, -1, 0}, {11, -1, 0}},  // to the corner: follows the joint
                          Case{{10, 0, 0}, {10, 4, 0}, {11, -1, 0}, {11, 4, 0}}}) // from the corner on the next piece
    {
        const AcGeLineSeg3d piece(c.from, c.to);
        AcGeCurve3d* mapped = nullptr;
        ASSERT_EQ(outside.shift_translate(piece, mapped), 1);
        std::unique_ptr<AcGeCurve3d> owned(mapped);
        AcGeInterval range;
        mapped->getInterval(range);
        EXPECT_LT(mapped->evalPoint(range.lowerBound()).distanceTo(c.expectedFrom), kEps);
        EXPECT_LT(mapped->evalPoint(range.upperBound()).distanceTo(c.expectedTo), kEps);
    }
    // Inside, a stretch that lies in the cut-away part of a piece is not carried.
    VdGeOffsetCurve3d inside(corner, 1.0);
    const AcGeLineSeg3d cutAway(AcGePoint3d(9.5, 0, 0), AcGePoint3d(10, 0, 0));
    AcGeCurve3d* mapped = nullptr;
    EXPECT_EQ(inside.shift_translate(cutAway, mapped), 0);
    EXPECT_EQ(mapped, nullptr);
    AcGePoint3d point;
    ASSERT_EQ(inside.shift_translate(AcGePoint3d(4, 0, 0), point), 1);
    EXPECT_LT(point.distanceTo(AcGePoint3d(4, 1, 0)), kEps);
    EXPECT_EQ(inside.shift_translate(AcGePoint3d(9.5, 0, 0), point), 0);
}

TEST(VdGeOffsetCurve3d, AClosedCurvesLastPieceMapsAcrossTheClosingVertex)
{
    const AcGeCompositeCurve3d square = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}});
    VdGeOffsetCurve3d offset(square, 1.0);
    const AcGeLineSeg3d last(AcGePoint3d(0, 10, 0), AcGePoint3d(0, 0, 0));
    AcGeCurve3d* mapped = nullptr;
    ASSERT_EQ(offset.shift_translate(last, mapped), 1);
    std::unique_ptr<AcGeCurve3d> owned(mapped);
    AcGeInterval range;
    mapped->getInterval(range);
    // Joined to the third piece at (1, 9); its end stays the perpendicular offset of (0, 0).
    EXPECT_LT(mapped->evalPoint(range.lowerBound()).distanceTo(AcGePoint3d(1, 9, 0)), kEps);
    EXPECT_LT(mapped->evalPoint(range.upperBound()).distanceTo(AcGePoint3d(1, 0, 0)), kEps);
}

TEST(VdGeOffsetCurve3d, OnlyAChangedDistanceRebuildsAndCopiesAreDeep)
{
    const AcGeCompositeCurve3d corner = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    VdGeOffsetCurve3d offset(corner, 1.0);
    const AcGeCompositeCurve3d* result = offset.GetOffsetCurve();
    EXPECT_EQ(offset.evaluations(), 1);
    offset.SetOffsetDistance(1.0);
    EXPECT_EQ(offset.evaluations(), 1);
    VdGeOffsetCurve3d copy(offset);
    offset.SetOffsetDistance(-1.0);
    EXPECT_EQ(offset.evaluations(), 2);
    EXPECT_EQ(offset.GetOffsetCurve(), result); // the same composite, refilled
    expectPoints(vertices(*copy.GetOffsetCurve()), {{0, 1, 0}, {9, 1, 0}, {9, 10, 0}});
    VdGeOffsetCurve3d assigned(polyline({{0, 0, 0}, {1, 0, 0}}), 3.0);
    assigned = offset;
    offset.SetCurve(polyline({{0, 0, 0}, {5, 0, 0}}));
    expectPoints(vertices(*assigned.GetOffsetCurve()), {{0, -1, 0}, {11, -1, 0}, {11, 10, 0}});
    expectPoints(vertices(*offset.GetOffsetCurve()), {{0, -1, 0}, {5, -1, 0}});
}
} // namespace
} // namespace vdGeOffsetCurve3dTest
