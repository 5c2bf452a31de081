// The slope routines against hand geometry: the band split into regions whose outlines tile
// it, and strokes every step at the lengths asked (percent codes, dead zones, both edges).

#include "VdMathematicsNative.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace slopeHachuresTest
{
namespace
{
struct Vertex
{
    double x, y, bulge;
};

struct Band
{
    int code = 0;
    int S = 0;
    std::vector<double> points, blockC, blockE;
    std::vector<int> listA, listB, listD, chain, pairs, lines;
    int countA = 0, pointCount = 0, countB = 0, countD = 0, chainCount = 0, pairCount = 0, lineCount = 0;

    std::vector<std::vector<std::pair<double, double>>> outlines() const
    {
        std::vector<std::vector<std::pair<double, double>>> out;
        for (int j = 0; j < pairCount; ++j)
        {
            std::vector<std::pair<double, double>> o;
            for (int i = pairs[2 * j] - 1; i <= pairs[2 * j + 1] - 1; ++i)
                o.emplace_back(points[3 * (chain[i] - 1)], points[3 * (chain[i] - 1) + 1]);
            out.push_back(o);
        }
        return out;
    }
};

std::vector<double> flat(const std::vector<Vertex>& v)
{
    std::vector<double> out;
    for (const Vertex& p : v)
        out.insert(out.end(), {p.x, p.y, p.bulge});
    return out;
}

Band regions(const std::vector<Vertex>& topEdge, const std::vector<Vertex>& bottomEdge, std::vector<char> flags = {},
             int S = 1000)
{
    Band b;
    b.S = S;
    std::vector<double> top = flat(topEdge), bottom = flat(bottomEdge);
    int tc = static_cast<int>(topEdge.size()), bc = static_cast<int>(bottomEdge.size());
    b.points.assign(3 * S, 0.0);
    b.blockC.assign(S, 0.0);
    b.blockE.assign(4 * S, 0.0);
    b.listA.assign(S, 0);
    b.listB.assign(S, 0);
    b.listD.assign(S, 0);
    b.chain.assign(S, 0);
    b.pairs.assign(2 * S, 0);
    b.lines.assign(2 * S, 0);
    std::vector<int> f(S, 0), g(2 * S, 0);
    flags.resize(S, 0);
    double tol = 0.0001;
    b.code = VD_JS_F05W(top.data(), &tc, bottom.data(), &bc, b.listA.data(), &b.countA, b.points.data(), &b.pointCount,
                        &b.S, b.listB.data(), &b.countB, &b.S, b.blockC.data(), b.listD.data(), &b.countD, &b.S, &tol,
                        b.chain.data(), &b.chainCount, &b.S, b.pairs.data(), &b.pairCount, &b.S, b.blockE.data(),
                        f.data(), g.data(), flags.data(), b.lines.data(), &b.lineCount, &b.S);
    return b;
}

double area(const std::vector<std::pair<double, double>>& closed)
{
    double s = 0.0;
    for (std::size_t k = 0; k + 1 < closed.size(); ++k)
        s += closed[k].first * closed[k + 1].second - closed[k + 1].first * closed[k].second;
    return 0.5 * s;
}

struct Stroke
{
    double x1, y1, x2, y2;
    double length() const { return std::hypot(x2 - x1, y2 - y1); }
};

struct Strokes
{
    int code = 0;
    std::vector<Stroke> longs, shorts;
};

Strokes strokes(Band& b, int region, double step, int mode, double lengthLong, int percentLong, double lengthShort,
                int percentShort, int deadMethod = 0, double factor = 1.0)
{
    int three = 3, one = 1, two = 2, reserved = 0, pairCount = b.pairCount, c1 = 0, c2 = 0;
    std::vector<double> s1(4 * b.S, 0.0), s2(4 * b.S, 0.0);
    Strokes out;
    out.code = VD_JS_F9FS(b.points.data(), &three, &one, &two, &b.pointCount, &b.S, &step, &mode, &lengthLong,
                          &percentLong, &lengthShort, &percentShort, &deadMethod, &factor, &reserved, b.chain.data(),
                          b.pairs.data(), b.blockE.data(), &region, &pairCount, b.listB.data(), &b.countB,
                          b.listD.data(), &b.countD, b.listA.data(), &b.countA, b.blockC.data(), s1.data(), &c1, &b.S,
                          s2.data(), &c2, &b.S);
    for (int i = 0; i < c1; ++i)
        out.longs.push_back({s1[4 * i], s1[4 * i + 1], s1[4 * i + 2], s1[4 * i + 3]});
    for (int i = 0; i < c2; ++i)
        out.shorts.push_back({s2[4 * i], s2[4 * i + 1], s2[4 * i + 2], s2[4 * i + 3]});
    return out;
}

const std::vector<Vertex> kTop = {{0, 6, 0}, {20, 6, 0}};
const std::vector<Vertex> kBottom = {{0, 0, 0}, {20, 0, 0}};

TEST(SlopeHachures, BandOf20By6IsOneRegionWithStrokesEvery2At80And20Percent)
{
    for (const bool reversed : {false, true})
    {
        const std::vector<Vertex> bottom = reversed ? std::vector<Vertex>{{20, 0, 0}, {0, 0, 0}} : kBottom;
        Band b = regions(kTop, bottom);
        ASSERT_EQ(b.code, reversed ? -1 : 0) << "opposite edges: the bottom taken reversed";
        ASSERT_EQ(b.pairCount, 1);
        EXPECT_DOUBLE_EQ(std::fabs(area(b.outlines()[0])), 120.0);
        EXPECT_EQ(b.lineCount, 0);
        for (const int mode : {2, -2})
        {
            const Strokes s = strokes(b, 1, 2.0, mode, -80, 1, -20, 1);
            ASSERT_EQ(s.code, 0);
            ASSERT_EQ(s.longs.size(), 6u);
            ASSERT_EQ(s.shorts.size(), 5u);
            const double edge = mode > 0 ? 6.0 : 0.0, inward = mode > 0 ? -1.0 : 1.0;
            for (std::size_t i = 0; i < s.longs.size(); ++i)
            {
                EXPECT_DOUBLE_EQ(s.longs[i].x2, 4.0 * i);
                EXPECT_DOUBLE_EQ(s.longs[i].y2, edge) << "the second end lies on the edge hung from";
                EXPECT_NEAR(s.longs[i].y1, edge + inward * 4.8, 1e-12);
                EXPECT_DOUBLE_EQ(s.longs[i].x1, 4.0 * i);
            }
            for (std::size_t i = 0; i < s.shorts.size(); ++i)
            {
                EXPECT_DOUBLE_EQ(s.shorts[i].x2, 2.0 + 4.0 * i);
                EXPECT_NEAR(s.shorts[i].length(), 1.2, 1e-12);
            }
        }
        // Modes 1 and -1: no short strokes.
        const Strokes one = strokes(b, 1, 2.0, 1, -80, 1, -20, 1);
        EXPECT_EQ(one.longs.size(), 11u);
        EXPECT_TRUE(one.shorts.empty());
    }
}

TEST(SlopeHachures, FlaggedTopVerticesDivideTheBandIntoRegionsThatTileIt)
{
    Band b = regions({{0, 6, 0}, {10, 6, 0}, {20, 6, 0}}, kBottom, {0, 1, 0});
    ASSERT_EQ(b.code, 0);
    ASSERT_EQ(b.pairCount, 2);
    const auto outlines = b.outlines();
    EXPECT_DOUBLE_EQ(std::fabs(area(outlines[0])), 60.0);
    EXPECT_DOUBLE_EQ(std::fabs(area(outlines[1])), 60.0);
    ASSERT_EQ(b.lineCount, 1);
    const int a = b.lines[0] - 1, c = b.lines[1] - 1;
    EXPECT_DOUBLE_EQ(b.points[3 * a], 10.0);
    EXPECT_DOUBLE_EQ(b.points[3 * a + 1], 6.0);
    EXPECT_DOUBLE_EQ(b.points[3 * c], 10.0);
    EXPECT_DOUBLE_EQ(b.points[3 * c + 1], 0.0);
    // Strokes of the two regions together: every 2, once each (x = 10 in the second region).
    std::vector<double> xs;
    for (const int r : {1, 2})
        for (const Stroke& s : strokes(b, r, 2.0, 1, 3, 0, 3, 0).longs)
            xs.push_back(s.x2);
    ASSERT_EQ(xs.size(), 11u);
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_DOUBLE_EQ(xs[i], 2.0 * i);
}

TEST(SlopeHachures, PercentCodesNameWhatTheLengthIsAShareOf)
{
    // Width 10 - x / 4 between (0, 10)-(20, 10) and (0, 0)-(20, 5), cut at x = 10: the band's
    // longest stroke 10, the second region's 7.5, the mean of the regions' longest 8.75. The
    // stroke at x = 12 (full length 7) at 50 %:
    Band b = regions({{0, 10, 0}, {10, 10, 0}, {20, 10, 0}}, {{0, 0, 0}, {20, 5, 0}}, {0, 1, 0});
    ASSERT_EQ(b.code, 0);
    struct Case
    {
        int percent;
        double length;
    };
    for (const Case& c : {Case{1, 3.5}, Case{2, 5.0}, Case{3, 3.75}, Case{4, 4.375}, Case{0, 3.5}})
    {
        const Strokes s = strokes(b, 2, 2.0, 2, -50, c.percent, -50, c.percent);
        ASSERT_EQ(s.code, 0);
        ASSERT_FALSE(s.longs.empty());
        EXPECT_DOUBLE_EQ(s.longs[0].x2, 12.0) << c.percent;
        EXPECT_NEAR(s.longs[0].length(), c.length, 1e-12) << c.percent;
    }
}

TEST(SlopeHachures, DeadZoneMethodsLeaveOutStrokesWhereTheBandIsNarrow)
{
    // Width 4 - x / 5: strokes of length 3 every 2.
    Band b = regions({{0, 4, 0}, {20, 4, 0}}, {{0, 0, 0}, {20, 4, 0}});
    ASSERT_EQ(b.code, 0);
    struct Case
    {
        int method;
        std::size_t count;
        double lastX;
    };
    // 0: all 11, cut at the other edge; 1: only where 3 fits (x <= 5); 2: only where the width
    // is at least factor x step = 2 (x <= 10).
    for (const Case& c : {Case{0, 10, 18}, Case{1, 3, 4}, Case{2, 6, 10}})
    {
        const Strokes s = strokes(b, 1, 2.0, 1, 3, 0, 3, 0, c.method, 1.0);
        ASSERT_EQ(s.code, 0);
        ASSERT_EQ(s.longs.size(), c.count) << c.method;
        EXPECT_DOUBLE_EQ(s.longs.back().x2, c.lastX) << c.method;
        for (const Stroke& k : s.longs)
            EXPECT_LE(k.length(), 4.0 - k.x2 / 5.0 + 1e-12) << "never past the other edge";
    }
}

TEST(SlopeHachures, ArcsAreFollowedAndBadInputRefused)
{
    // A half circle of radius 10 over the chord from (-10, 0) to (10, 0), clockwise (bulge -1).
    Band b = regions({{-10, 0, -1}, {10, 0, 0}}, {{-10, 0, 0}, {10, 0, 0}});
    ASSERT_EQ(b.code, 0);
    EXPECT_NEAR(b.blockC[0], 10 * std::numbers::pi, 1e-3);
    EXPECT_NEAR(std::fabs(area(b.outlines()[0])), 50 * std::numbers::pi, 1e-2);
    EXPECT_EQ(regions({{0, 6, 0}}, kBottom).code, -2);
    EXPECT_EQ(regions(kTop, kBottom, {}, 4).code, -5);
    Band ok = regions(kTop, kBottom);
    EXPECT_EQ(strokes(ok, 1, 0.0, 2, -80, 1, -20, 1).code, -2) << "step 0";
    EXPECT_EQ(strokes(ok, 2, 2.0, 2, -80, 1, -20, 1).code, -2) << "region 2 of 1";
    EXPECT_EQ(strokes(ok, 1, 2.0, 3, -80, 1, -20, 1).code, -2) << "mode 3";
}

// The plan distance from p to a polyline.
double distanceTo(const std::vector<Vertex>& line, double x, double y)
{
    double best = 1e300;
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
    {
        const double ex = line[i + 1].x - line[i].x, ey = line[i + 1].y - line[i].y;
        const double t = std::clamp(((x - line[i].x) * ex + (y - line[i].y) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
        best = std::min(best, std::hypot(x - line[i].x - t * ex, y - line[i].y - t * ey));
    }
    return best;
}

// The unit normal into the band at a point of an edge: square to the segment it lies inside,
// the bisector at a vertex (the ring's first point is a vertex between its last and first
// segments). `left`: the band lies left of the edge's travel.
std::pair<double, double> fallLine(const std::vector<Vertex>& edge, double x, double y, bool left)
{
    const bool ring = edge.front().x == edge.back().x && edge.front().y == edge.back().y;
    auto normal = [&](std::size_t i)
    {
        const double ex = edge[i + 1].x - edge[i].x, ey = edge[i + 1].y - edge[i].y, l = std::hypot(ex, ey);
        return left ? std::make_pair(-ey / l, ex / l) : std::make_pair(ey / l, -ex / l);
    };
    const std::size_t n = edge.size() - 1;
    for (std::size_t i = 0; i <= n; ++i)
        if (std::hypot(x - edge[i].x, y - edge[i].y) < 1e-9)
        {
            if ((i == 0 || i == n) && !ring)
                return normal(i == 0 ? 0 : n - 1);
            const auto a = normal(i == 0 || i == n ? n - 1 : i - 1), b = normal(i == n ? 0 : i);
            const double l = std::hypot(a.first + b.first, a.second + b.second);
            return {(a.first + b.first) / l, (a.second + b.second) / l};
        }
    for (std::size_t i = 0; i < n; ++i)
    {
        const double ex = edge[i + 1].x - edge[i].x, ey = edge[i + 1].y - edge[i].y;
        const double along = ((x - edge[i].x) * ex + (y - edge[i].y) * ey) / (ex * ex + ey * ey);
        const double off = std::fabs((x - edge[i].x) * ey - (y - edge[i].y) * ex) / std::hypot(ex, ey);
        if (along > 0.0 && along < 1.0 && off < 1e-9)
            return normal(i);
    }
    ADD_FAILURE() << "no edge point at " << x << ", " << y;
    return {0.0, 0.0};
}

// The angle in degrees between a stroke (from its end on the edge inward) and the fall line.
double angleOff(const Stroke& s, const std::pair<double, double>& fall)
{
    const double dx = s.x1 - s.x2, dy = s.y1 - s.y2;
    return std::atan2(std::fabs(dx * fall.second - dy * fall.first), dx * fall.first + dy * fall.second) * 180.0 /
           std::numbers::pi;
}

// Two strokes cross when each one's ends lie strictly on either side of the other.
bool cross(const Stroke& a, const Stroke& b)
{
    auto side = [](const Stroke& s, double x, double y)
    { return (s.x2 - s.x1) * (y - s.y1) - (s.y2 - s.y1) * (x - s.x1); };
    return side(a, b.x1, b.y1) * side(a, b.x2, b.y2) < -1e-12 && side(b, a.x1, a.y1) * side(b, a.x2, a.y2) < -1e-12;
}

TEST(SlopeHachures, StrokesRunAlongTheFallLineToTheOtherEdge)
{
    // Edges of unequal length; an L corner and turns of 45 and 135 degrees with the band on the
    // outside of the turn; a pad's edge (closed, counter-clockwise) inside its toe 3 further
    // out with mitred corners. The band lies right of the top edge's travel in every case.
    const double c45 = std::sqrt(0.5);
    struct Case
    {
        const char* name;
        std::vector<Vertex> top, bottom;
    };
    auto mitre = [](double d)
    {
        // The toe of a 60 x 40 pad d outside it: each corner's two side offsets and its mitre.
        return std::vector<Vertex>{{0, -d, 0},       {60, -d, 0},      {60 + d, -d, 0}, {60 + d, 0, 0},
                                   {60 + d, 40, 0},  {60 + d, 40 + d, 0}, {60, 40 + d, 0}, {0, 40 + d, 0},
                                   {-d, 40 + d, 0},  {-d, 40, 0},     {-d, 0, 0},      {-d, -d, 0},
                                   {0, -d, 0}};
    };
    const std::vector<Case> cases = {
        {"unequal lengths", {{0, 10, 0}, {40, 10, 0}}, {{10, 0, 0}, {30, 0, 0}}},
        {"L corner", {{0, 0, 0}, {20, 0, 0}, {20, 20, 0}}, {{0, -5, 0}, {25, -5, 0}, {25, 20, 0}}},
        {"45 degree turn",
         {{0, 0, 0}, {20, 0, 0}, {20 + 20 * c45, 20 * c45, 0}},
         {{0, -5, 0}, {20 + 5 * std::tan(std::numbers::pi / 8), -5, 0}, {20 + 20 * c45 + 5 * c45, 20 * c45 - 5 * c45, 0}}},
        {"135 degree turn",
         {{0, 0, 0}, {20, 0, 0}, {20 - 20 * c45, 20 * c45, 0}},
         {{0, -5, 0}, {20 + 5 * std::tan(3 * std::numbers::pi / 8), -5, 0}, {20 - 20 * c45 + 5 * c45, 20 * c45 + 5 * c45, 0}}},
        {"closed pad", {{0, 0, 0}, {60, 0, 0}, {60, 40, 0}, {0, 40, 0}, {0, 0, 0}}, mitre(3.0)},
    };
    for (const Case& c : cases)
    {
        Band b = regions(c.top, c.bottom);
        ASSERT_GE(b.code, -1) << c.name;
        const Strokes s = strokes(b, 1, 1.0, 1, -100, 1, -100, 1);
        ASSERT_EQ(s.code, 0) << c.name;
        ASSERT_GE(s.longs.size(), 10u) << c.name;
        for (const Stroke& k : s.longs)
        {
            EXPECT_LT(angleOff(k, fallLine(c.top, k.x2, k.y2, false)), 1e-7) << c.name << " at " << k.x2 << ", " << k.y2;
            EXPECT_LT(distanceTo(c.bottom, k.x1, k.y1), 1e-9) << c.name << ": a full stroke ends on the other edge";
        }
        for (std::size_t i = 0; i < s.longs.size(); ++i)
            for (std::size_t j = i + 1; j < s.longs.size(); ++j)
                EXPECT_FALSE(cross(s.longs[i], s.longs[j])) << c.name << " " << i << " " << j;
    }
}

TEST(SlopeHachures, StrokesHungFromTheBottomEdgeAndCutsFollowTheFallLine)
{
    // The L corner hung from its outer (bottom) edge: strokes square to it run to the inner
    // edge; the cut at the flagged corner runs along the corner's bisector to (25, -5).
    const std::vector<Vertex> top = {{0, 0, 0}, {20, 0, 0}, {20, 20, 0}};
    const std::vector<Vertex> bottom = {{0, -5, 0}, {25, -5, 0}, {25, 20, 0}};
    Band b = regions(top, bottom, {0, 1, 0});
    ASSERT_EQ(b.code, 0);
    ASSERT_EQ(b.lineCount, 1);
    const int foot = b.lines[1] - 1;
    EXPECT_NEAR(b.points[3 * foot], 25.0, 1e-12);
    EXPECT_NEAR(b.points[3 * foot + 1], -5.0, 1e-12);
    std::size_t count = 0;
    for (const int r : {1, 2})
    {
        const Strokes s = strokes(b, r, 1.0, -1, -100, 1, -100, 1);
        ASSERT_EQ(s.code, 0);
        for (const Stroke& k : s.longs)
        {
            // The bottom edge runs the same way as the top: the band lies on its left.
            EXPECT_LT(angleOff(k, fallLine(bottom, k.x2, k.y2, true)), 1e-7) << k.x2 << ", " << k.y2;
            EXPECT_LT(distanceTo(top, k.x1, k.y1), 1e-9);
            EXPECT_LE(k.x2, r == 1 ? 25.0 : 25.0 + 1e-12);
            EXPECT_GE(k.x2, r == 1 ? 0.0 : 25.0 - 1e-12) << "region 2 starts at the cut's bottom end";
            ++count;
        }
    }
    // Along the bottom edge (25 + 25 long) every 1, but beyond the inner edge's reach (x < 0
    // never, x in (20, 25) on the first leg and y in (-5, 0) on the second) no stroke.
    EXPECT_EQ(count, 21u + 21u + 1u);
}
} // namespace
} // namespace slopeHachuresTest
