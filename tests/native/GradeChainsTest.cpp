// The grading routines on chains: loop removal, elevation crossings of two chains and the
// lists built from them, crossings of a polyline (straight or with arcs) with a line; checked
// against hand geometry.

#include "VdMathematicsNative.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace gradeChainsTest
{
namespace
{
struct P
{
    double x, y, z;
};

double signedArea(const std::vector<P>& closed)
{
    double s = 0.0;
    for (std::size_t k = 0; k + 1 < closed.size(); ++k)
        s += closed[k].x * closed[k + 1].y - closed[k + 1].x * closed[k].y;
    return 0.5 * s;
}

// ---- Loop removal ----------------------------------------------------------------------------

struct Cleaned
{
    int code = 0;
    int added = 0;
    std::vector<P> chain;
    std::vector<int> list;
};

// The points as records and the chain 1..n (closed: 1 again at the end).
Cleaned removeLoops(const std::vector<P>& points, bool closed, int orientation, int extra = 100)
{
    int n = static_cast<int>(points.size()), capacity = n + extra;
    std::vector<double> records(3 * static_cast<std::size_t>(capacity), 0.0);
    for (int i = 0; i < n; ++i)
    {
        records[3 * i] = points[i].x;
        records[3 * i + 1] = points[i].y;
        records[3 * i + 2] = points[i].z;
    }
    std::vector<int> list(static_cast<std::size_t>(capacity), 0);
    int count = n;
    for (int i = 0; i < n; ++i)
        list[i] = i + 1;
    int listCount = n;
    if (closed)
        list[listCount++] = 1;
    int w = 3, x = 1, y = 2, z = 3;
    Cleaned c;
    c.code = VD_J_DLOO6(records.data(), &w, &x, &y, &z, &count, &capacity, list.data(), &listCount, &capacity,
                        &orientation);
    c.added = count - n;
    c.list.assign(list.begin(), list.begin() + listCount);
    for (const int r : c.list)
        c.chain.push_back({records[3 * (r - 1)], records[3 * (r - 1) + 1], records[3 * (r - 1) + 2]});
    return c;
}

TEST(GradeLoopRemoval, OpenChainLosesItsLoopAtTheCrossing)
{
    // Along y = 0 to (10, 0), up, back over the start of the way at (5, 0), on to (15, -5).
    const std::vector<P> path = {{0, 0, 0}, {10, 0, 10}, {10, 5, 0}, {5, 5, 0}, {5, -5, 0}, {15, -5, 0}};
    const Cleaned c = removeLoops(path, false, 0);
    ASSERT_EQ(c.code, 0);
    EXPECT_EQ(c.added, 1);
    ASSERT_EQ(c.chain.size(), 4u);
    EXPECT_EQ(c.list, (std::vector<int>{1, 7, 5, 6}));
    EXPECT_DOUBLE_EQ(c.chain[1].x, 5.0);
    EXPECT_DOUBLE_EQ(c.chain[1].y, 0.0);
    EXPECT_DOUBLE_EQ(c.chain[1].z, 5.0) << "z along the segment passed first";

    // Two loops one after the other, the second crossing the first one's way back: both go.
    const std::vector<P> curl = {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {2, 2, 0}, {2, -2, 0}, {6, -2, 0},
                                 {6, 3, 0}, {3, 3, 0}, {3, -4, 0}, {9, -4, 0}};
    const Cleaned d = removeLoops(curl, false, 0);
    ASSERT_EQ(d.code, 0);
    const std::vector<std::pair<double, double>> expected = {{0, 0}, {2, 0}, {2, -2}, {3, -2}, {3, -4}, {9, -4}};
    ASSERT_EQ(d.chain.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_DOUBLE_EQ(d.chain[i].x, expected[i].first) << i;
        EXPECT_DOUBLE_EQ(d.chain[i].y, expected[i].second) << i;
    }
    EXPECT_EQ(d.added, 2) << "only the crossings the result passes through are appended";
}

TEST(GradeLoopRemoval, ClosedInwardOffsetLosesItsSwallowtailOrKeepsItAsAsked)
{
    // A counter-clockwise square whose top edge runs on past (4, 10) and comes back across it:
    // a small clockwise loop (4,10) (2,10) (4,12) hangs on the main loop.
    const std::vector<P> offset = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {2, 10, 0}, {4, 12, 0}, {4, 8, 0}, {0, 8, 0}};
    struct Case
    {
        int orientation;
        double area;
        std::size_t points;
    };
    for (const Case& k : {Case{2, 92.0, 7}, Case{1, -2.0, 4}, Case{0, 92.0, 7}})
    {
        const Cleaned c = removeLoops(offset, true, k.orientation);
        ASSERT_EQ(c.code, 0) << k.orientation;
        EXPECT_EQ(c.list.front(), c.list.back()) << "closed";
        EXPECT_EQ(c.chain.size(), k.points) << k.orientation;
        EXPECT_DOUBLE_EQ(signedArea(c.chain), k.area) << k.orientation;
    }
    // A simple clockwise square asked for a counter-clockwise loop: none, the list unchanged.
    const std::vector<P> cw = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    const Cleaned c = removeLoops(cw, true, 2);
    EXPECT_EQ(c.code, -2);
    EXPECT_EQ(c.list, (std::vector<int>{1, 2, 3, 4, 1}));
}

TEST(GradeLoopRemoval, RefusesBadListsAndTooSmallBuffers)
{
    const std::vector<P> path = {{0, 0, 0}, {10, 0, 10}, {10, 5, 0}, {5, 5, 0}, {5, -5, 0}, {15, -5, 0}};
    EXPECT_EQ(removeLoops(path, false, 0, 0).code, -5) << "no room for the crossing point";
    std::vector<double> records = {0, 0, 0, 1, 0, 0};
    std::vector<int> list = {1, 3};
    int w = 3, x = 1, y = 2, z = 3, count = 2, capacity = 2, listCount = 2, listCapacity = 2, orientation = 0;
    EXPECT_EQ(VD_J_DLOO6(records.data(), &w, &x, &y, &z, &count, &capacity, list.data(), &listCount, &listCapacity,
                         &orientation),
              -1)
        << "record 3 of 2";
}

// ---- Elevation crossings ---------------------------------------------------------------------

std::vector<double> flat(const std::vector<P>& chain)
{
    std::vector<double> out;
    for (const P& p : chain)
        out.insert(out.end(), {p.x, p.y, p.z});
    return out;
}

TEST(GradeElevationCrossings, ElevationsCrossingOnceGiveOneCrossingAndTheFourLists)
{
    // The first chain rises from 0 to 10 along y = 0; the second lies at 5 along y = 1 (in plan
    // they never cross).
    const std::vector<P> a = {{0, 0, 0}, {10, 0, 10}}, b = {{0, 1, 5}, {10, 1, 5}};
    std::vector<double> fa = flat(a), fb = flat(b), crossings(5 * 10, 0.0);
    int na = 2, nb = 2, count = 0, capacity = 10;
    ASSERT_EQ(VD_IG_PR1(fa.data(), &na, fb.data(), &nb, crossings.data(), &count, &capacity), 0);
    ASSERT_EQ(count, 1);
    EXPECT_DOUBLE_EQ(crossings[0], 5.0);
    EXPECT_DOUBLE_EQ(crossings[1], 5.0);
    EXPECT_DOUBLE_EQ(crossings[2], 0.0);
    EXPECT_DOUBLE_EQ(crossings[3], 5.0);
    EXPECT_DOUBLE_EQ(crossings[4], 1.0);

    std::vector<P> joint = a;
    joint.insert(joint.end(), b.begin(), b.end());
    std::vector<double> fj = flat(joint);
    fj.resize(3 * 20, 0.0);
    int rs = 3, xp = 1, yp = 2, zp = 3, nj = 4, jointCapacity = 20, nv = count;
    std::vector<int> first(20, 0), second(20, 0), pairs(40, 0);
    int c1 = 0, c2 = 0, cp = 0, cap = 20;
    ASSERT_EQ(VD_IG_PR2(fj.data(), &rs, &xp, &yp, &zp, &nj, &jointCapacity, fa.data(), &na, fb.data(), &nb,
                        crossings.data(), &nv, first.data(), &c1, &cap, second.data(), &c2, &cap, pairs.data(), &cp,
                        &cap),
              0);
    ASSERT_EQ(nj, 6);
    // The crossing's points on the first chain (at the first chain's height) and on the second.
    EXPECT_EQ(std::vector<double>(fj.begin() + 12, fj.begin() + 18), (std::vector<double>{5, 0, 5, 5, 1, 5}));
    // First chain: below the second at its start (+1), the crossing (+5), above at its end (-2).
    EXPECT_EQ(std::vector<int>(first.begin(), first.begin() + c1), (std::vector<int>{1, 5, -2}));
    EXPECT_EQ(std::vector<int>(second.begin(), second.begin() + c2), (std::vector<int>{3, 6, -4}));
    EXPECT_EQ(std::vector<int>(pairs.begin(), pairs.begin() + 2 * cp), (std::vector<int>{5, 6}));

    // Too small a crossing buffer.
    capacity = 0;
    EXPECT_EQ(VD_IG_PR1(fa.data(), &na, fb.data(), &nb, crossings.data(), &count, &capacity), -5);
}

TEST(GradeElevationCrossings, ZerosAndRepeatedCrossingsFollowTheSecondChain)
{
    // The second chain zigzags around the first (flat at 0): crossings at x = 1, at the point
    // (3, 0) where it touches 0 exactly, and at x = 5.
    const std::vector<P> a = {{0, 0, 0}, {10, 0, 0}};
    const std::vector<P> b = {{0, 2, -1}, {2, 2, 1}, {3, 2, 0}, {4, 2, -1}, {6, 2, 1}};
    std::vector<double> fa = flat(a), fb = flat(b), crossings(50, 0.0);
    int na = 2, nb = 5, count = 0, capacity = 10;
    ASSERT_EQ(VD_IG_PR1(fa.data(), &na, fb.data(), &nb, crossings.data(), &count, &capacity), 0);
    ASSERT_EQ(count, 3);
    const double x[3] = {1, 3, 5};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_DOUBLE_EQ(crossings[5 * i], 0.0);
        EXPECT_DOUBLE_EQ(crossings[5 * i + 1], x[i]);
        EXPECT_DOUBLE_EQ(crossings[5 * i + 3], x[i]);
        EXPECT_DOUBLE_EQ(crossings[5 * i + 4], 2.0);
    }
}

// ---- Polyline and line ------------------------------------------------------------------------

std::vector<P> crossLine(const std::vector<double>& vertices, int zColumn, double x0, double y0, double x1,
                         double y1, bool arcs, int* code = nullptr, int capacity = 20)
{
    int w = 3, x = 1, y = 2, n = static_cast<int>(vertices.size() / 3), count = 0, unusedInt = 77;
    double unusedDouble = 1e300;
    std::vector<double> out(3 * static_cast<std::size_t>(std::max(capacity, 1)), 0.0), v = vertices;
    const int r = arcs ? VD_JM_LJNP(v.data(), &w, &x, &y, &zColumn, &n, &x0, &y0, &x1, &y1, out.data(), &count,
                                    &capacity)
                       : VD_JM_LINP(v.data(), &w, &x, &y, &zColumn, &n, &x0, &y0, &x1, &y1, &unusedInt, out.data(),
                                    &count, &capacity, &unusedDouble);
    if (code)
        *code = r;
    std::vector<P> found;
    for (int i = 0; i < count; ++i)
        found.push_back({out[3 * i], out[3 * i + 1], out[3 * i + 2]});
    return found;
}

TEST(GradePolylineAndLine, StraightSegmentsCrossInOrderAlongThePolyline)
{
    // An open square path (0,0) (10,0) (10,10) (0,10), z rising 0, 1, 2, 3.
    const std::vector<double> square = {0, 0, 0, 10, 0, 1, 10, 10, 2, 0, 10, 3};
    struct Case
    {
        const char* what;
        double x0, y0, x1, y1;
        int zColumn;
        std::vector<P> expected;
    };
    const std::vector<Case> cases = {
        {"x = 5 crosses the first and the last side", 5, -1, 5, 1, 3, {{5, 0, 0.5}, {5, 10, 2.5}}},
        {"without z", 5, -1, 5, 1, 0, {{5, 0, 0}, {5, 10, 0}}},
        {"the line through the second vertex counts it once", 0, 10, 10, 0, 3, {{10, 0, 1}, {0, 10, 3}}},
        {"a side along the line gives its two ends", 20, 0, 30, 0, 3, {{0, 0, 0}, {10, 0, 1}}},
        {"no crossing", 20, 0, 20, 1, 3, {}},
    };
    for (const Case& c : cases)
    {
        int code = -99;
        const std::vector<P> found = crossLine(square, c.zColumn, c.x0, c.y0, c.x1, c.y1, false, &code);
        ASSERT_EQ(code, 0) << c.what;
        ASSERT_EQ(found.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < found.size(); ++i)
        {
            EXPECT_DOUBLE_EQ(found[i].x, c.expected[i].x) << c.what;
            EXPECT_DOUBLE_EQ(found[i].y, c.expected[i].y) << c.what;
            EXPECT_DOUBLE_EQ(found[i].z, c.expected[i].z) << c.what;
        }
    }
    int code = 0;
    crossLine(square, 3, 5, -1, 5, 1, false, &code, 1);
    EXPECT_EQ(code, -5);
    crossLine(square, 3, 5, 5, 5, 5, false, &code);
    EXPECT_EQ(code, -1) << "two equal points make no line";
}

TEST(GradePolylineAndLine, ArcsMeetTheLineAtUpToTwoPointsInOrderAlongTheArc)
{
    // A half circle of radius 5 from (-5, 0) counter-clockwise through (0, -5) to (5, 0)
    // (bulge 1), then a straight segment up to (5, 5).
    const std::vector<double> path = {-5, 0, 1, 5, 0, 0, 5, 5, 0};
    struct Case
    {
        const char* what;
        double y;
        std::vector<std::pair<double, double>> expected;
    };
    const std::vector<Case> cases = {
        {"two points on the arc", -3, {{-4, -3}, {4, -3}}},
        {"touching the arc", -5, {{0, -5}}},
        {"through the arc's ends, once each", 0, {{-5, 0}, {5, 0}}},
        {"the straight segment only", 3, {{5, 3}}},
    };
    for (const Case& c : cases)
    {
        int code = -99;
        const std::vector<P> found = crossLine(path, 3, -10, c.y, 10, c.y, true, &code);
        ASSERT_EQ(code, 0) << c.what;
        ASSERT_EQ(found.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < found.size(); ++i)
        {
            EXPECT_NEAR(found[i].x, c.expected[i].first, 1e-12) << c.what;
            EXPECT_NEAR(found[i].y, c.expected[i].second, 1e-12) << c.what;
            EXPECT_EQ(found[i].z, 0.0);
        }
    }
    // Clockwise (bulge -1) the same half circle bulges upward: y = 3 meets it at -4 then 4.
    const std::vector<double> upper = {-5, 0, -1, 5, 0, 0};
    const std::vector<P> found = crossLine(upper, 3, 10, 3, -10, 3, true);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NEAR(found[0].x, -4.0, 1e-12);
    EXPECT_NEAR(found[1].x, 4.0, 1e-12);
}
} // namespace
} // namespace gradeChainsTest
