#include "ge/AcGeClipBoundary2d.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeMatrix2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace geClipBoundaryTest
{
namespace
{

constexpr double kEps = 1e-9;

AcGePoint2dArray points(std::initializer_list<AcGePoint2d> pts)
{
    AcGePoint2dArray arr;
    for (const AcGePoint2d& p : pts)
        arr.append(p);
    return arr;
}

void expectVertices(const AcGePoint2dArray& actual, const std::vector<AcGePoint2d>& expected)
{
    ASSERT_EQ(actual.length(), static_cast<int>(expected.size()));
    for (int i = 0; i < actual.length(); ++i)
    {
        EXPECT_NEAR(actual[i].x, expected[i].x, kEps) << "vertex " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, kEps) << "vertex " << i;
    }
}

void expectLabels(const AcGeIntArray& actual, const std::vector<int>& expected)
{
    ASSERT_EQ(actual.length(), static_cast<int>(expected.size()));
    for (int i = 0; i < actual.length(); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "label " << i;
}

double shoelace(const AcGePoint2dArray& loop)
{
    double twice = 0.0;
    for (int i = 0; i < loop.length(); ++i)
    {
        const AcGePoint2d& a = loop[i];
        const AcGePoint2d& b = loop[(i + 1) % loop.length()];
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5 * twice;
}

// The square [0, 10] x [0, 10]; its edges run 0 bottom, 1 right, 2 top, 3 left.
AcGeClipBoundary2d square()
{
    return AcGeClipBoundary2d(AcGePoint2d(10.0, 0.0), AcGePoint2d(0.0, 10.0));
}

TEST(GeClipBoundary, WhichBoundariesAreAccepted)
{
    const struct
    {
        const char* name;
        std::vector<AcGePoint2d> pts;
        AcGe::ClipError expected;
    } cases[] = {
        {"two corners make a rectangle", {{3, 4}, {1, 1}}, AcGe::eOk},
        {"counter-clockwise triangle", {{0, 0}, {4, 0}, {0, 3}}, AcGe::eOk},
        {"clockwise square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, AcGe::eOk},
        {"closing point and repeats dropped", {{0, 0}, {4, 0}, {4, 0}, {0, 3}, {0, 0}}, AcGe::eOk},
        {"straight-on corner kept", {{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}, AcGe::eOk},
        {"flat rectangle", {{0, 0}, {5, 0}}, AcGe::eInvalidClipBoundary},
        {"two distinct points after repeats", {{0, 0}, {1, 1}, {1, 1}, {0, 0}}, AcGe::eInvalidClipBoundary},
        {"collinear points", {{0, 0}, {1, 1}, {2, 2}}, AcGe::eInvalidClipBoundary},
        {"concave arrow", {{0, 0}, {4, 0}, {2, 1}, {4, 4}, {0, 4}}, AcGe::eInvalidClipBoundary},
        {"star turning twice",
         {{0, 10}, {5.878, -8.09}, {-9.511, 3.09}, {9.511, 3.09}, {-5.878, -8.09}},
         AcGe::eInvalidClipBoundary},
        {"edge doubling back", {{0, 0}, {4, 0}, {2, 0}, {2, 3}}, AcGe::eInvalidClipBoundary},
    };
    for (const auto& c : cases)
    {
        AcGePoint2dArray arr;
        for (const AcGePoint2d& p : c.pts)
            arr.append(p);
        AcGeClipBoundary2d boundary;
        EXPECT_EQ(boundary.set(arr), c.expected) << c.name;
        EXPECT_EQ(boundary.isValid(), c.expected == AcGe::eOk) << c.name;
    }

    // A failed set leaves no boundary, so clipping reports it.
    AcGeClipBoundary2d boundary = square();
    EXPECT_EQ(boundary.set(AcGePoint2d(1, 1), AcGePoint2d(1, 5)), AcGe::eInvalidClipBoundary);
    AcGePoint2dArray clipped = points({{7, 7}});
    AcGeIntArray labels;
    labels.append(5);
    AcGe::ClipCondition condition = AcGe::kAllSegmentsInside;
    EXPECT_EQ(boundary.clipPolyline(points({{1, 1}, {2, 2}}), clipped, condition, &labels),
              AcGe::eNotInitialized);
    EXPECT_EQ(condition, AcGe::kInvalid);
    EXPECT_EQ(clipped.length(), 0);
    EXPECT_EQ(labels.length(), 0);
    EXPECT_EQ(AcGeClipBoundary2d().clipPolygon(points({{1, 1}, {2, 2}, {1, 2}}), clipped, condition),
              AcGe::eNotInitialized);
}

// Polylines cut by the square: kept parts in order, joined along the boundary, and the label of
// every segment ending at a vertex (input segment index, or -(edge + 1) on the boundary).
TEST(GeClipBoundary, PolylinesKeepTheirInsideParts)
{
    const struct
    {
        const char* name;
        std::vector<AcGePoint2d> raw;
        AcGe::ClipCondition condition;
        std::vector<AcGePoint2d> clipped;
        std::vector<int> labels;
    } cases[] = {
        {"wholly inside",
         {{1, 1}, {5, 5}, {9, 1}},
         AcGe::kAllSegmentsInside,
         {{1, 1}, {5, 5}, {9, 1}},
         {0, 0, 1}},
        {"along an edge counts as inside",
         {{0, 0}, {10, 0}},
         AcGe::kAllSegmentsInside,
         {{0, 0}, {10, 0}},
         {0, 0}},
        {"outside, not around", {{20, 0}, {30, 0}, {30, 5}}, AcGe::kAllSegmentsOutsideZeroWinds, {}, {}},
        {"touching a corner only", {{5, 15}, {15, 5}}, AcGe::kAllSegmentsOutsideZeroWinds, {}, {}},
        {"ring about the boundary",
         {{-5, -5}, {15, -5}, {15, 15}, {-5, 15}, {-5, -5}},
         AcGe::kAllSegmentsOutsideOddWinds,
         {},
         {}},
        {"straight across", {{-5, 5}, {15, 5}}, AcGe::kSegmentsIntersect, {{0, 5}, {10, 5}}, {0, 0}},
        {"starts outside, ends inside",
         {{-5, 2}, {5, 2}, {5, 8}},
         AcGe::kSegmentsIntersect,
         {{0, 2}, {5, 2}, {5, 8}},
         {0, 0, 1}},
        // Out through the right edge and back in through it: the join runs up that edge.
        {"out and back through one edge",
         {{5, 5}, {15, 5}, {15, 8}, {5, 8}},
         AcGe::kSegmentsIntersect,
         {{5, 5}, {10, 5}, {10, 8}, {5, 8}},
         {0, 0, -2, 2}},
        // Out through the right edge, back through the top: the join passes corner (10, 10).
        {"out right, back in through the top",
         {{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 6}},
         AcGe::kSegmentsIntersect,
         {{5, 5}, {10, 5}, {10, 10}, {5, 10}, {5, 6}},
         {0, 0, -2, -3, 3}},
        // Out through the bottom near corner (0, 0), back through the left edge: the short way
        // passes that corner going backwards along the outline.
        {"short way backwards",
         {{2, 2}, {2, -2}, {-2, -2}, {-2, 2}, {1, 2}},
         AcGe::kSegmentsIntersect,
         {{2, 2}, {2, 0}, {0, 0}, {0, 2}, {1, 2}},
         {0, 0, -1, -4, 3}},
    };
    const AcGeClipBoundary2d boundary = square();
    for (const auto& c : cases)
    {
        AcGePoint2dArray raw;
        for (const AcGePoint2d& p : c.raw)
            raw.append(p);
        AcGePoint2dArray clipped;
        AcGeIntArray labels;
        AcGe::ClipCondition condition = AcGe::kInvalid;
        EXPECT_EQ(boundary.clipPolyline(raw, clipped, condition, &labels), AcGe::eOk) << c.name;
        EXPECT_EQ(condition, c.condition) << c.name;
        SCOPED_TRACE(c.name);
        expectVertices(clipped, c.clipped);
        expectLabels(labels, c.labels);
    }
}

// The labels tell the kept runs apart: walking them as a caller does (a run ends where a
// boundary segment starts and begins where a polyline segment follows one) gives back exactly
// the inside parts of a polyline that crosses the square twice.
TEST(GeClipBoundary, LabelsSeparateTheKeptRuns)
{
    const AcGeClipBoundary2d boundary = square();
    const AcGePoint2dArray raw = points({{-5, 3}, {15, 3}, {15, 7}, {-5, 7}});
    AcGePoint2dArray clipped;
    AcGeIntArray labels;
    AcGe::ClipCondition condition;
    ASSERT_EQ(boundary.clipPolyline(raw, clipped, condition, &labels), AcGe::eOk);
    ASSERT_EQ(condition, AcGe::kSegmentsIntersect);
    ASSERT_EQ(labels.length(), clipped.length());

    std::vector<std::vector<AcGePoint2d>> runs;
    bool inRun = false;
    for (int i = 0; i < clipped.length(); ++i)
    {
        const bool polylineNext = i + 1 < clipped.length() && labels[i + 1] >= 0;
        if (!inRun && polylineNext)
        {
            runs.emplace_back();
            inRun = true;
        }
        if (inRun)
            runs.back().push_back(clipped[i]);
        if (!polylineNext)
            inRun = false;
    }
    ASSERT_EQ(runs.size(), 2u);
    const std::vector<AcGePoint2d> first = {{0, 3}, {10, 3}}, second = {{10, 7}, {0, 7}};
    for (size_t k = 0; k < 2; ++k)
    {
        AcGePoint2dArray run;
        for (const AcGePoint2d& p : runs[k])
            run.append(p);
        expectVertices(run, k == 0 ? first : second);
    }
}

TEST(GeClipBoundary, PolygonsClipToTheirCommonRegion)
{
    const struct
    {
        const char* name;
        std::vector<AcGePoint2d> raw;
        AcGe::ClipCondition condition;
        std::vector<AcGePoint2d> clipped;
        std::vector<int> labels; // entry 0 names the segment that closes the loop
        double area;             // of the common region, signed by the polygon's sense
    } cases[] = {
        {"wholly inside",
         {{1, 1}, {4, 1}, {1, 5}},
         AcGe::kAllSegmentsInside,
         {{1, 1}, {4, 1}, {1, 5}},
         {2, 0, 1},
         6.0},
        // Triangle of area 30 whose tip (area 7.5) lies beyond the right edge.
        {"tip cut off",
         {{5, 2}, {15, 5}, {5, 8}},
         AcGe::kSegmentsIntersect,
         {{5, 2}, {10, 3.5}, {10, 6.5}, {5, 8}},
         {2, 0, -2, 1},
         22.5},
        {"tip cut off, clockwise",
         {{5, 8}, {15, 5}, {5, 2}},
         AcGe::kSegmentsIntersect,
         {{5, 8}, {10, 6.5}, {10, 3.5}, {5, 2}},
         {2, 0, -2, 1},
         -22.5},
        // Only one side of the polygon passes through; the loop closes round the left half.
        {"left half covered",
         {{-5, -5}, {5, -5}, {5, 15}, {-5, 15}},
         AcGe::kSegmentsIntersect,
         {{5, 0}, {5, 10}, {0, 10}, {0, 0}},
         {-1, 1, -3, -4},
         50.0},
        {"boundary inside the polygon",
         {{-5, -5}, {15, -5}, {15, 15}, {-5, 15}},
         AcGe::kAllSegmentsOutsideOddWinds,
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
         {-4, -1, -2, -3},
         100.0},
        {"disjoint", {{20, 20}, {30, 20}, {30, 30}}, AcGe::kAllSegmentsOutsideZeroWinds, {}, {}, 0.0},
    };
    const AcGeClipBoundary2d boundary = square();
    for (const auto& c : cases)
    {
        AcGePoint2dArray raw;
        for (const AcGePoint2d& p : c.raw)
            raw.append(p);
        AcGePoint2dArray clipped;
        AcGeIntArray labels;
        AcGe::ClipCondition condition = AcGe::kInvalid;
        EXPECT_EQ(boundary.clipPolygon(raw, clipped, condition, &labels), AcGe::eOk) << c.name;
        EXPECT_EQ(condition, c.condition) << c.name;
        EXPECT_NEAR(shoelace(clipped), c.area, kEps) << c.name;
        SCOPED_TRACE(c.name);
        expectVertices(clipped, c.clipped);
        expectLabels(labels, c.labels);
    }

    // A closing point equal to the first is the same polygon.
    AcGePoint2dArray clipped;
    AcGe::ClipCondition condition;
    boundary.clipPolygon(points({{5, 2}, {15, 5}, {5, 8}, {5, 2}}), clipped, condition);
    expectVertices(clipped, {{5, 2}, {10, 3.5}, {10, 6.5}, {5, 8}});
}

// A triangular boundary cuts the same region out of a polygon whatever the sense its corners
// were given in; the area is checked against the triangle of the corner and the two cuts.
TEST(GeClipBoundary, TriangularBoundaryInEitherSense)
{
    const AcGePoint2dArray ccw = points({{0, 0}, {8, 0}, {0, 8}});
    const AcGePoint2dArray cw = points({{0, 0}, {0, 8}, {8, 0}});
    // The square [0, 4]^2 lies wholly inside the triangle x + y <= 8 except its corner
    // region beyond x + y = 8, which it only touches at (4, 4).
    const AcGePoint2dArray inner = points({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    // The square [2, 10]^2 keeps the triangle (2, 2), (6, 2), (2, 6) of area 8.
    const AcGePoint2dArray outer = points({{2, 2}, {10, 2}, {10, 10}, {2, 10}});
    for (const AcGePoint2dArray* corners : {&ccw, &cw})
    {
        const AcGeClipBoundary2d boundary(*corners);
        ASSERT_TRUE(boundary.isValid());
        AcGePoint2dArray clipped;
        AcGe::ClipCondition condition;
        boundary.clipPolygon(inner, clipped, condition);
        EXPECT_EQ(condition, AcGe::kAllSegmentsInside);
        EXPECT_NEAR(shoelace(clipped), 16.0, kEps);
        boundary.clipPolygon(outer, clipped, condition);
        EXPECT_EQ(condition, AcGe::kSegmentsIntersect);
        EXPECT_NEAR(shoelace(clipped), 8.0, kEps);
        expectVertices(clipped, {{2, 2}, {6, 2}, {2, 6}});
    }
}

TEST(GeClipBoundary, EntityProtocol)
{
    AcGeClipBoundary2d boundary = square();
    EXPECT_EQ(boundary.type(), AcGe::kClipBoundary2d);
    EXPECT_TRUE(boundary.isKindOf(AcGe::kEntity2d));
    const struct
    {
        AcGePoint2d p;
        bool on;
    } onCases[] = {{{5, 0}, true}, {{10, 10}, true}, {{0, 7}, true}, {{5, 5}, false}, {{5, -1e-3}, false}};
    for (const auto& c : onCases)
        EXPECT_EQ(boundary.isOn(c.p), c.on) << c.p.x << ", " << c.p.y;

    std::unique_ptr<AcGeClipBoundary2d> dup(boundary.copy());
    EXPECT_TRUE(dup->isEqualTo(boundary));
    EXPECT_FALSE(AcGeClipBoundary2d(AcGePoint2d(0, 0), AcGePoint2d(10, 11)).isEqualTo(boundary));
    EXPECT_TRUE(AcGeClipBoundary2d().isEqualTo(AcGeClipBoundary2d()));
    EXPECT_FALSE(AcGeClipBoundary2d().isEqualTo(boundary));

    // Moved and mirrored boundaries clip the moved and mirrored polyline to the moved and
    // mirrored result.
    const AcGeMatrix2d moves[] = {AcGeMatrix2d::translation(AcGeVector2d(3, -2)),
                                  AcGeMatrix2d::rotation(0.7, AcGePoint2d(1, 2)),
                                  AcGeMatrix2d::mirroring(AcGeLine2d(AcGePoint2d(0, 0), AcGeVector2d(1, 2)))};
    const AcGePoint2dArray raw = points({{-5, 5}, {15, 5}});
    for (const AcGeMatrix2d& m : moves)
    {
        AcGeClipBoundary2d moved = square();
        moved.transformBy(m);
        ASSERT_TRUE(moved.isValid());
        AcGePoint2dArray movedRaw;
        for (const AcGePoint2d& p : raw)
            movedRaw.append(m * p);
        AcGePoint2dArray clipped;
        AcGe::ClipCondition condition;
        moved.clipPolyline(movedRaw, clipped, condition);
        EXPECT_EQ(condition, AcGe::kSegmentsIntersect);
        expectVertices(clipped, {m * AcGePoint2d(0, 5), m * AcGePoint2d(10, 5)});
    }

    // Flattened onto a line, it is no boundary any more.
    AcGeMatrix2d flatten;
    flatten(1, 1) = 0.0;
    boundary.transformBy(flatten);
    EXPECT_FALSE(boundary.isValid());
}

} // namespace
} // namespace geClipBoundaryTest
