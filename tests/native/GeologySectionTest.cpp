// Geological sections built by the geology routines, against hand geometry: correlation with
// its pinch-outs and dividers, the fit to the ground, the extension, the polygons and their
// elements, lookups and renaming.

#include "GeologyTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace geologySectionTest
{
namespace
{
using namespace geotest;

// Two boreholes 10 apart with level mouths at 0.
std::vector<Borehole> pair(std::vector<Layer> left, std::vector<Layer> right)
{
    return {{0, 0, 0, std::move(left)}, {10, 0, 0, std::move(right)}};
}

Section built(const std::vector<Borehole>& holes, int mode = 3, std::vector<int> list = {})
{
    Section s;
    EXPECT_EQ(0, s.analyseSite(holes));
    EXPECT_EQ(0, s.correlate(holes, mode, list));
    EXPECT_EQ(0, s.valid());
    const int status = s.build();
    EXPECT_LE(status, 1);
    return s;
}

// Area of each element's polygons.
std::map<int, double> areas(const Section& s)
{
    std::map<int, double> a;
    for (int k = 0; k < s.polygonCount; ++k)
        a[s.element(k)] += area(s.ring(k));
    return a;
}

TEST(GeologySection, MatchedLayersMakeTrapezoidsOfHandAreas)
{
    const Section s = built(pair({{1, 2}, {2, 3}}, {{1, 4}, {2, 1}}));
    EXPECT_EQ(6, s.d);
    EXPECT_EQ(6, s.nodeCount); // nothing added
    ASSERT_EQ(2, s.polygonCount);
    const auto a = areas(s);
    EXPECT_DOUBLE_EQ(30.0, a.at(1));
    EXPECT_DOUBLE_EQ(20.0, a.at(2));
    // Every ring runs counter-clockwise and closes on its first node.
    for (int k = 0; k < s.polygonCount; ++k)
    {
        EXPECT_GT(area(s.ring(k)), 0.0);
        EXPECT_EQ(s.polygonNodes[s.polygonContents[3 * k + 1] - 1], s.polygonNodes[s.polygonContents[3 * k + 2] - 1]);
    }
    // Top and bottom chains, left to right.
    ASSERT_EQ(2, s.topCount);
    EXPECT_EQ(1, s.top[0]);
    EXPECT_EQ(4, s.top[1]);
    ASSERT_EQ(2, s.bottomCount);
    EXPECT_EQ(3, s.bottom[0]);
    EXPECT_EQ(6, s.bottom[1]);
}

TEST(GeologySection, ALensPinchesOutAThirdOfTheWayOnTheLineBetweenTheMiddles)
{
    // Left: 1 (2), 3 (1), 2 (2); right: 1 (2), 2 (2). The lens 3 pinches out.
    const Section s = built(pair({{1, 2}, {3, 1}, {2, 2}}, {{1, 2}, {2, 2}}));
    ASSERT_EQ(8, s.nodeCount);
    const Pt p = s.node(8);
    EXPECT_NEAR(10.0 / 3, p.x, 1e-12);
    // The run spans -2..-3 on the left (middle -2.5), a single boundary at -2 on the right.
    EXPECT_NEAR(-2.5 + 0.5 / 3, p.y, 1e-12);
    const auto a = areas(s);
    EXPECT_NEAR(0.5 * 1 * 10.0 / 3, a.at(3), 1e-9); // a triangle: base 1, height 10/3
    EXPECT_NEAR((5.0 + 4.0) / 2 * 10, a.at(1) + a.at(2) + a.at(3), 1e-9);
}

TEST(GeologySection, NeighboursMatchingNowhereMeetAtAProportionalDivider)
{
    const Section s = built(pair({{1, 2}, {2, 2}}, {{3, 1}, {4, 3}}));
    const auto a = areas(s);
    // Divider at x 5 from 0 to -4: the left's boundary at half depth (-2), the right's at a
    // quarter (-1).
    EXPECT_NEAR(5 * 2.0, a.at(1), 1e-9);
    EXPECT_NEAR(5 * 2.0, a.at(2), 1e-9);
    EXPECT_NEAR(5 * 1.0, a.at(3), 1e-9);
    EXPECT_NEAR(5 * 3.0, a.at(4), 1e-9);
}

TEST(GeologySection, ModesDecideWhichElementsMatch)
{
    // Element 5 is only matched when it is listed (mode 2) or always (mode 3).
    struct Case
    {
        int mode;
        std::vector<int> list;
        bool matched;
    };
    const Case cases[] = {{3, {}, true}, {2, {5}, true}, {2, {}, false}, {2, {7}, false}};
    for (const Case& c : cases)
    {
        Section s;
        const auto holes = pair({{5, 2}}, {{5, 3}});
        ASSERT_EQ(0, s.analyseSite(holes));
        ASSERT_EQ(0, s.correlate(holes, c.mode, c.list));
        // Matched: a straight boundary, no node added; else a divider.
        EXPECT_EQ(c.matched, s.nodeCount == s.d) << c.mode;
    }
    Section s;
    const auto holes = pair({{5, 2}}, {{5, 3}});
    ASSERT_EQ(0, s.analyseSite(holes));
    EXPECT_EQ(2, s.correlate(holes, 4));
}

TEST(GeologySection, ADepthExtrapolatedBoreholeReachesItsNeighboursBottom)
{
    std::vector<Borehole> holes = pair({{1, 2}}, {{1, 5}});
    holes[0].extended = true;
    const Section s = built(holes);
    ASSERT_EQ(5, s.nodeCount);
    EXPECT_EQ(4, s.d);
    EXPECT_EQ(-2.0, s.node(2).y); // the column's own bottom stays
    EXPECT_EQ(-5.0, s.node(5).y);
    EXPECT_NEAR(50.0, areas(s).at(1), 1e-9);
}

TEST(GeologySection, LookupsNameTheElementAndPolygonNumber)
{
    const Section s0 = built(pair({{1, 2}, {2, 3}}, {{1, 4}, {2, 1}}));
    Section s = s0;
    struct Case
    {
        Pt p;
        int code, element;
    };
    const Case cases[] = {{{5, -1}, 0, 1}, {{5, -4.5}, 0, 2}, {{5, 1}, 1, 0}, {{5, -3}, 0, 1} /* on the shared edge */};
    for (const Case& c : cases)
    {
        int element = -1, number = -1;
        EXPECT_EQ(c.code, s.lookup(c.p, element, number));
        EXPECT_EQ(c.element, element);
        if (c.code == 0)
            EXPECT_EQ(c.element, s.element(number - 1));
        else
            EXPECT_EQ(0, number);
    }
    // A point on the shared edge goes to the lower-numbered of the two polygons beside it.
    int element = 0, number = 0;
    ASSERT_EQ(0, s.lookup({5, -3}, element, number));
    int lowest = 0;
    for (int k = s.polygonCount; k >= 1; --k)
        if (inside(s.ring(k - 1), {5, -3 + 1e-9}) || inside(s.ring(k - 1), {5, -3 - 1e-9}))
            lowest = k;
    EXPECT_EQ(lowest, number);
}

// Two boreholes 10 apart, level layers: element 1 (2 thick) over element 2 (3 thick).
Section level(std::vector<Pt> ground, double factor = 1.0, std::vector<Pt> stations = {{0, 0}, {10, 0}})
{
    Section s;
    const auto holes = pair({{1, 2}, {2, 3}}, {{1, 2}, {2, 3}});
    EXPECT_EQ(0, s.analyseSite(holes));
    EXPECT_EQ(0, s.correlate(holes));
    EXPECT_EQ(0, s.fit(stations, ground, factor));
    EXPECT_EQ(0, s.valid());
    EXPECT_LE(s.build(), 1);
    return s;
}

int countOf(const Section& s, int element)
{
    int n = 0;
    for (int k = 0; k < s.polygonCount; ++k)
        n += s.element(k) == element;
    return n;
}

TEST(GeologySectionFit, AGroundDipCutsTheTopStratumInTwoAndAHumpAddsToIt)
{
    const Section dip = level({{0, 0}, {4, 0}, {5, -3}, {6, 0}, {10, 0}});
    auto a = areas(dip);
    // The dip removes a trapezoid of layer 1 (2 high, 2 and 2/3 wide) and a triangle of layer 2.
    EXPECT_NEAR(20 - (2 + 2.0 / 3) / 2 * 2, a.at(1), 1e-9);
    EXPECT_NEAR(30 - 0.5 * (2.0 / 3) * 1, a.at(2), 1e-9);
    EXPECT_EQ(2, countOf(dip, 1));
    EXPECT_EQ(1, countOf(dip, 2));

    const Section hump = level({{0, 0}, {5, 2}, {10, 0}});
    a = areas(hump);
    EXPECT_NEAR(20 + 10, a.at(1), 1e-9);
    EXPECT_NEAR(30, a.at(2), 1e-9);
    EXPECT_EQ(1, countOf(hump, 1));
    // The new top runs along the ground: its chain passes (5, 2).
    bool apex = false;
    for (int i = 0; i < hump.topCount; ++i)
        apex = apex || (hump.node(hump.top[i]).x == 5 && hump.node(hump.top[i]).y == 2);
    EXPECT_TRUE(apex);
}

TEST(GeologySectionFit, TwoDipsKeepTheMiddlePiecesElement)
{
    const Section s = level({{0, 0}, {3, 0}, {3.5, -3}, {4, 0}, {6, 0}, {6.5, -3}, {7, 0}, {10, 0}});
    EXPECT_EQ(3, countOf(s, 1));
    EXPECT_EQ(0, countOf(s, 0));
    Section probe = s;
    int element = 0, number = 0;
    EXPECT_EQ(0, probe.lookup({5, -1}, element, number));
    EXPECT_EQ(1, element);
    // The profile list names the middle piece after its 0.
    EXPECT_GT(s.profileCount, s.topCount + 1);
}

TEST(GeologySectionFit, ColumnsMoveToTheirStationsAndOtherNodesWithThem)
{
    Section s;
    const auto holes = pair({{1, 2}, {3, 1}, {2, 2}}, {{1, 2}, {2, 2}});
    ASSERT_EQ(0, s.analyseSite(holes));
    ASSERT_EQ(0, s.correlate(holes));
    const Pt pinch = s.node(8);
    ASSERT_EQ(0, s.fit({{0, 1}, {12, 3}}, {}, 1.0));
    EXPECT_EQ(Pt{}.x, s.node(1).x);
    EXPECT_EQ(1.0, s.node(1).y);
    EXPECT_EQ(-4.0, s.node(4).y); // 5 below the top
    EXPECT_EQ(12.0, s.node(5).x);
    EXPECT_EQ(3.0, s.node(5).y);
    // The pinch node a third of the way: x scaled, y raised by the blend of 1 and 3.
    EXPECT_NEAR(4.0, s.node(8).x, 1e-12);
    EXPECT_NEAR(pinch.y + 1 + 2.0 / 3, s.node(8).y, 1e-12);
    // A half factor moves half as far.
    Section h;
    ASSERT_EQ(0, h.analyseSite(holes));
    ASSERT_EQ(0, h.correlate(holes));
    ASSERT_EQ(0, h.fit({{0, 1}, {12, 3}}, {}, 0.5));
    EXPECT_EQ(0.5, h.node(1).y);
    EXPECT_EQ(0, h.valid());
}

TEST(GeologySectionFit, RefusalsChangeNothing)
{
    struct Case
    {
        const char* name;
        std::vector<Pt> stations;
        std::vector<Pt> ground;
        double factor;
        int code;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"equal stations", {{0, 0}, {0, 0}}, {}, 1.0, 7},
        {"stations backwards", {{10, 0}, {0, 0}}, {}, 1.0, 7},
        {"factor above 1", {{0, 0}, {10, 0}}, {}, 1.5, 2},
        {"factor negative", {{0, 0}, {10, 0}}, {}, -0.1, 2},
        {"factor not finite", {{0, 0}, {10, 0}}, {}, nan, 2},
        {"ground not finite", {{0, 0}, {10, 0}}, {{0, 0}, {5, nan}, {10, 0}}, 1.0, 2},
        {"ground backwards", {{0, 0}, {10, 0}}, {{10, 0}, {0, 0}}, 1.0, 2},
        {"ground under the bottom", {{0, 0}, {10, 0}}, {{0, 0}, {5, -20}, {10, 0}}, 1.0, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Section s;
        const auto holes = pair({{1, 2}, {2, 3}}, {{1, 2}, {2, 3}});
        ASSERT_EQ(0, s.analyseSite(holes));
        ASSERT_EQ(0, s.correlate(holes));
        const Section before = s;
        EXPECT_EQ(c.code, s.fit(c.stations, c.ground, c.factor));
        EXPECT_EQ(before.nodes, s.nodes);
        EXPECT_EQ(before.lines, s.lines);
        EXPECT_EQ(before.nodeCount, s.nodeCount);
        EXPECT_EQ(before.lineCount, s.lineCount);
    }
}

TEST(GeologySectionFit, AnEmptyGroundStillBuilds)
{
    const Section s = level({});
    const auto a = areas(s);
    EXPECT_NEAR(20, a.at(1), 1e-9);
    EXPECT_NEAR(30, a.at(2), 1e-9);
}

TEST(GeologySectionExtension, EndsRunLevelOrAlongTheChordAndExtendingTwiceEqualsOnce)
{
    Section s = level({});
    ASSERT_EQ(0, s.extend(5, 3, 1));
    ASSERT_EQ(0, s.valid());
    ASSERT_LE(s.build(), 1);
    auto a = areas(s);
    EXPECT_NEAR(2 * 18, a.at(1), 1e-9);
    EXPECT_NEAR(3 * 18, a.at(2), 1e-9);
    EXPECT_EQ(2, s.polygonCount);
    const Section once = s;
    ASSERT_EQ(0, s.extend(5, 3, 1));
    EXPECT_EQ(once.nodes, s.nodes);
    EXPECT_EQ(once.lines, s.lines);
    // Back to none.
    ASSERT_EQ(0, s.extend(0, 0, 1));
    ASSERT_LE(s.build(), 1);
    EXPECT_NEAR(20, areas(s).at(1), 1e-9);
    EXPECT_EQ(2, s.extend(-1, 0, 1));
    EXPECT_EQ(2, s.extend(1, 0, 3));

    // Sloping tops: 0 at x 0, 2 at x 10; the chord carries the ends.
    Section c;
    std::vector<Borehole> holes = {{0, 0, 0, {{1, 2}}}, {10, 0, 2, {{1, 2}}}};
    ASSERT_EQ(0, c.analyseSite(holes));
    ASSERT_EQ(0, c.correlate(holes));
    ASSERT_EQ(0, c.extend(5, 5, 2));
    ASSERT_LE(c.build(), 1);
    double lowest = 1e9, highest = -1e9;
    for (int i = 1; i <= c.nodeCount; ++i)
    {
        lowest = std::min(lowest, c.node(i).y);
        highest = std::max(highest, c.node(i).y);
    }
    EXPECT_NEAR(-1 - 2, lowest, 1e-12);
    EXPECT_NEAR(3, highest, 1e-12);
    EXPECT_NEAR(2 * 20, areas(c).at(1), 1e-9);
}

TEST(GeologySectionRename, ARenameSurvivesARebuild)
{
    Section s = built(pair({{1, 2}, {2, 3}}, {{1, 4}, {2, 1}}));
    int from = 1, to = 7;
    ASSERT_EQ(0, VD_IG_R26(s.nodes.data(), s.contents.data(), &s.runs, s.polygonNodes.data(), s.polygonContents.data(),
                           &s.polygonCount, &from, &to, &s.overrideCount, s.overrides.data(), s.overrideInts.data()));
    EXPECT_EQ(1, s.overrideCount);
    EXPECT_NEAR(30, areas(s).at(7), 1e-9);
    ASSERT_EQ(0, s.build());
    auto a = areas(s);
    EXPECT_NEAR(30, a.at(7), 1e-9);
    EXPECT_EQ(0u, a.count(1));
    // By a point: element 9 for the lower polygon, answering its former element.
    double x = 5, y = -4.5;
    int element = 9;
    ASSERT_EQ(0, VD_IG_R27(s.nodes.data(), s.contents.data(), &s.runs, s.polygonNodes.data(), s.polygonContents.data(),
                           &s.polygonCount, &x, &y, &element, &s.overrideCount, s.overrides.data(), s.overrideInts.data()));
    EXPECT_EQ(2, element);
    ASSERT_EQ(0, s.build());
    a = areas(s);
    EXPECT_NEAR(20, a.at(9), 1e-9);
    EXPECT_NEAR(30, a.at(7), 1e-9);
    // Refusals change nothing.
    const Section before = s;
    from = 7;
    to = 1000;
    EXPECT_EQ(2, VD_IG_R26(s.nodes.data(), s.contents.data(), &s.runs, s.polygonNodes.data(), s.polygonContents.data(),
                           &s.polygonCount, &from, &to, &s.overrideCount, s.overrides.data(), s.overrideInts.data()));
    x = 50;
    element = 3;
    EXPECT_EQ(5, VD_IG_R27(s.nodes.data(), s.contents.data(), &s.runs, s.polygonNodes.data(), s.polygonContents.data(),
                           &s.polygonCount, &x, &y, &element, &s.overrideCount, s.overrides.data(), s.overrideInts.data()));
    EXPECT_EQ(3, element);
    EXPECT_EQ(before.polygonContents, s.polygonContents);
    EXPECT_EQ(before.overrides, s.overrides);
    EXPECT_EQ(before.overrideCount, s.overrideCount);
}

// The lens section: left 1 (2), 3 (1), 2 (2); right 1 (2), 2 (2); pinch node 8.
Section lens()
{
    Section s;
    const auto holes = pair({{1, 2}, {3, 1}, {2, 2}}, {{1, 2}, {2, 2}});
    EXPECT_EQ(0, s.analyseSite(holes));
    EXPECT_EQ(0, s.correlate(holes));
    return s;
}

int moveNode(Section& s, Pt from, Pt to)
{
    int cap = s.capacity;
    return VD_IG_R23S(s.nodes.data(), &s.nodeCount, s.contents.data(), &s.runs, &from.x, &from.y, &to.x, &to.y,
                      s.lines.data(), &s.lineCount, &cap);
}

TEST(GeologySectionEdit, NodeMovesStayValidOrChangeNothing)
{
    struct Case
    {
        const char* name;
        Pt to;
        int code;
    };
    const Case cases[] = {
        {"within the lens's room", {4, -2.2}, 0},
        {"above the top", {4, 1}, 4},
        {"below the bottom", {4, -6}, 4},
        {"beyond the right column", {12, -2.5}, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Section s = lens();
        const Pt pinch = s.node(8);
        const Section before = s;
        EXPECT_EQ(c.code, moveNode(s, pinch, c.to));
        if (c.code == 0)
        {
            EXPECT_EQ(c.to.x, s.node(8).x);
            EXPECT_EQ(c.to.y, s.node(8).y);
            EXPECT_EQ(0, s.valid());
        }
        else
        {
            EXPECT_EQ(before.nodes, s.nodes);
            EXPECT_EQ(before.lines, s.lines);
        }
    }
    // A column node never moves; no node at the point: 5.
    Section s = lens();
    EXPECT_EQ(4, moveNode(s, s.node(2), {1, -2}));
    EXPECT_EQ(5, moveNode(s, {3, -1}, {4, -1}));
}

TEST(GeologySectionEdit, AnOutlineNodeSlidesAlongItsOutline)
{
    // Unmatched tops pinch on the top line: node 8 lies on the top between (0, 0) and (10, 2).
    Section s;
    const std::vector<Borehole> holes = {{0, 0, 0, {{3, 1}, {1, 2}}}, {10, 0, 2, {{1, 2}}}};
    ASSERT_EQ(0, s.analyseSite(holes));
    ASSERT_EQ(0, s.correlate(holes));
    ASSERT_EQ(6, s.nodeCount);
    const Pt p = s.node(6);
    EXPECT_NEAR(2.0 / 3, p.y, 1e-12);
    ASSERT_EQ(0, moveNode(s, p, {5, 5}));
    // The target (5, 5) projected onto the top line y = x / 5.
    const double t = (5 * 10 + 5 * 2) / 104.0;
    EXPECT_NEAR(10 * t, s.node(6).x, 1e-9);
    EXPECT_NEAR(2 * t, s.node(6).y, 1e-9);
    EXPECT_EQ(0, s.valid());
}

TEST(GeologySectionEdit, InsertThenDeleteAFragment)
{
    Section s = built(pair({{1, 2}, {2, 3}}, {{1, 4}, {2, 1}}));
    const double area1 = areas(s).at(1);
    // A line across the upper stratum from the left column to the middle boundary.
    double x1 = 0, y1 = -1, x2 = 5, y2 = -3;
    int cap = s.capacity;
    ASSERT_EQ(0, VD_IG_R21(s.nodes.data(), &s.nodeCount, &cap, s.contents.data(), &s.runs, &x1, &y1, &x2, &y2,
                           s.lines.data(), &s.lineCount, &cap));
    EXPECT_EQ(8, s.nodeCount);
    ASSERT_LE(s.build(), 1);
    EXPECT_EQ(3, s.polygonCount);
    EXPECT_NEAR(area1, areas(s).at(1), 1e-9);
    // Deleting it (a point on it) removes the new edge; the split nodes stay on their edges.
    double x = 2.5, y = -2;
    ASSERT_EQ(0, VD_IG_R22(s.nodes.data(), &s.nodeCount, s.contents.data(), &s.runs, &x, &y, s.lines.data(),
                           &s.lineCount));
    ASSERT_LE(s.build(), 1);
    EXPECT_EQ(2, s.polygonCount);
    // An outline edge is never deleted; nothing at a point: 5.
    x = 5;
    y = 0;
    const Section before = s;
    EXPECT_EQ(4, VD_IG_R22(s.nodes.data(), &s.nodeCount, s.contents.data(), &s.runs, &x, &y, s.lines.data(),
                           &s.lineCount));
    y = -1;
    EXPECT_EQ(5, VD_IG_R22(s.nodes.data(), &s.nodeCount, s.contents.data(), &s.runs, &x, &y, s.lines.data(),
                           &s.lineCount));
    EXPECT_EQ(before.lines, s.lines);
    // A line crossing another is refused.
    x1 = 0, y1 = -1, x2 = 10, y2 = -4.5;
    EXPECT_EQ(4, VD_IG_R21(s.nodes.data(), &s.nodeCount, &cap, s.contents.data(), &s.runs, &x1, &y1, &x2, &y2,
                           s.lines.data(), &s.lineCount, &cap));
    EXPECT_EQ(before.nodes, s.nodes);
    // A valid edit with no room for its lines (a capacity below zero holds nothing) writes nothing.
    x1 = 0, y1 = -1, x2 = 5, y2 = -3;
    int noRoom = -1;
    EXPECT_EQ(3, VD_IG_R21(s.nodes.data(), &s.nodeCount, &cap, s.contents.data(), &s.runs, &x1, &y1, &x2, &y2,
                           s.lines.data(), &s.lineCount, &noRoom));
    EXPECT_EQ(before.nodes, s.nodes);
    EXPECT_EQ(before.lines, s.lines);
    EXPECT_EQ(before.nodeCount, s.nodeCount);
    EXPECT_EQ(before.lineCount, s.lineCount);
}

// The insert that keeps the soil: two vertical fragments across the upper stratum (element 1,
// from the top y = 0 to the boundary y = -2 - x / 5) at x 2.5 and 7.5 leave a middle piece
// touching no column; it keeps element 1 through one override, appended only when there is
// room for it (a refusal changes nothing).
TEST(GeologySectionEdit, AnInsertAppendsAnOverrideForAPieceTouchingNoColumn)
{
    Section s = built(pair({{1, 2}, {2, 3}}, {{1, 4}, {2, 1}}));
    auto insert = [&](double x, int pairCapacity) {
        double x1 = x, y1 = 0, x2 = x, y2 = -2 - x / 5;
        int cap = s.capacity;
        return VD_IG_R21Q(s.nodes.data(), &s.nodeCount, &cap, s.contents.data(), &s.runs, &x1, &y1, &x2, &y2,
                          s.lines.data(), &s.lineCount, &cap, s.descriptive.data(), s.profile.data(), &s.profileCount,
                          &s.overrideCount, &pairCapacity, s.overrides.data(), s.overrideInts.data());
    };
    // The first fragment leaves two pieces, each on a column: no override, even without room.
    ASSERT_EQ(0, insert(2.5, 0));
    EXPECT_EQ(0, s.overrideCount);
    const Section before = s;
    EXPECT_EQ(3, insert(7.5, 0));
    s.overrideCount = 1;
    EXPECT_EQ(2, insert(7.5, 0));
    s.overrideCount = 0;
    EXPECT_EQ(before.nodes, s.nodes);
    EXPECT_EQ(before.lines, s.lines);
    EXPECT_EQ(before.lineCount, s.lineCount);
    EXPECT_EQ(before.overrides, s.overrides);
    ASSERT_EQ(0, insert(7.5, 1));
    ASSERT_EQ(1, s.overrideCount);
    EXPECT_EQ(1, s.overrideInts[0]);
    EXPECT_EQ(s.overrides[0], s.overrides[2]);
    EXPECT_EQ(s.overrides[1], s.overrides[3]);
    ASSERT_EQ(0, s.build());
    ASSERT_EQ(4, s.polygonCount);
    // By hand: the pieces of the upper stratum 5.625, 15 and 9.375 (integrals of 2 + x / 5).
    const std::map<int, double> a = areas(s);
    EXPECT_NEAR(30.0, a.at(1), 1e-9);
    EXPECT_EQ(0u, a.count(0));
    int element = 0, number = 0;
    ASSERT_EQ(0, s.lookup({5, -1}, element, number));
    EXPECT_EQ(1, element);
    EXPECT_NEAR(15.0, area(s.ring(number - 1)), 1e-9);
}

TEST(GeologySectionEdit, TheListFormRoundTrips)
{
    Section s = lens();
    std::vector<int> list(s.capacity), runs(3 * s.capacity), work(s.capacity), lines(2 * s.capacity);
    int listCount = 0, runCount = 0, cap = s.capacity;
    ASSERT_EQ(0, VD_IG_L22(s.nodes.data(), s.lines.data(), &s.lineCount, list.data(), &listCount, &cap, work.data(),
                           &cap, runs.data(), &runCount, &cap));
    int lineCount = 0;
    ASSERT_EQ(0, VD_IG_L21(list.data(), &listCount, lines.data(), &lineCount, &cap));
    ASSERT_EQ(s.lineCount, lineCount);
    std::set<std::pair<int, int>> a, b;
    for (int k = 0; k < lineCount; ++k)
    {
        a.insert({std::min(std::abs(s.lines[2 * k]), s.lines[2 * k + 1]) * (s.lines[2 * k] < 0 ? -1 : 1),
                  std::max(std::abs(s.lines[2 * k]), s.lines[2 * k + 1])});
        b.insert({std::min(std::abs(lines[2 * k]), lines[2 * k + 1]) * (lines[2 * k] < 0 ? -1 : 1),
                  std::max(std::abs(lines[2 * k]), lines[2 * k + 1])});
    }
    EXPECT_EQ(a, b);
    // Outline chains are negative, one run each; the top chain of three nodes is one of them.
    int outlineRuns = 0;
    for (int r = 0; r < runCount; ++r)
        outlineRuns += runs[3 * r] == 1 && list[runs[3 * r + 1] - 1] < 0;
    EXPECT_GE(outlineRuns, 1);
    std::vector<int> mixed = {1, -2, 0};
    int mixedCount = 3;
    EXPECT_EQ(2, VD_IG_L21(mixed.data(), &mixedCount, lines.data(), &lineCount, &cap));
}

struct Path
{
    std::vector<int> nodes, steps;
};

int pathOf(Section& s, Pt at, int mode, Path& path)
{
    path.nodes.assign(s.capacity, 0);
    path.steps.assign(s.capacity, 0);
    std::vector<int> description(s.capacity, 0);
    int nodeCount = 0, stepCount = 0, cap = s.capacity;
    double value = 1.0;
    const int code = VD_IG_R19(s.nodes.data(), &s.nodeCount, s.contents.data(), &s.runs, s.lines.data(),
                               description.data(), &s.lineCount, &at.x, &at.y, &value, path.nodes.data(), &nodeCount,
                               &cap, path.steps.data(), &stepCount, &cap, &mode);
    path.nodes.resize(static_cast<std::size_t>(nodeCount));
    path.steps.resize(static_cast<std::size_t>(stepCount));
    return code;
}

// Consecutive entries are the two ends of their step's line, or the step is on no line.
void expectWalkable(const Section& s, const Path& p, int node)
{
    ASSERT_EQ(p.nodes.size(), p.steps.size() + 1);
    for (std::size_t i = 0; i < p.steps.size(); ++i)
    {
        const int a = std::abs(p.nodes[i]), b = std::abs(p.nodes[i + 1]);
        EXPECT_NE(a, b);
        if (p.steps[i] == 0)
            continue;
        const int k = p.steps[i] - 1;
        const int s0 = std::abs(s.lines[2 * k]), s1 = s.lines[2 * k + 1];
        EXPECT_TRUE((s0 == a && s1 == b) || (s0 == b && s1 == a)) << "step " << i;
    }
    for (int v : p.nodes)
        EXPECT_EQ(v < 0, std::abs(v) == node);
}

int slide(Section& s, const Path& p, Pt to)
{
    int cap = s.capacity, n = static_cast<int>(p.nodes.size()), k = static_cast<int>(p.steps.size());
    std::vector<int> nodes = p.nodes, steps = p.steps;
    return VD_IG_R18(s.nodes.data(), &s.nodeCount, &cap, s.contents.data(), &s.runs, s.lines.data(), &s.lineCount,
                     &cap, nodes.data(), &n, steps.data(), &k, &to.x, &to.y);
}

TEST(GeologySectionPaths, APinchNodesPathsAreWalkablePolylines)
{
    Section s = lens();
    const Pt pinch = s.node(8);
    Path one, two;
    ASSERT_EQ(0, pathOf(s, pinch, 1, one));
    expectWalkable(s, one, 8);
    // Mode 1: from the contact's far end (the right column's boundary, node 6) through the
    // pinch node to the lens's middle node on the left column, that last step on no line.
    ASSERT_EQ(3u, one.nodes.size());
    EXPECT_EQ(6, one.nodes[0]);
    EXPECT_EQ(-8, one.nodes[1]);
    EXPECT_TRUE(one.nodes[2] == 2 || one.nodes[2] == 3);
    EXPECT_EQ(0, one.steps[1]);
    ASSERT_EQ(0, pathOf(s, pinch, 2, two));
    expectWalkable(s, two, 8);
    // Mode 2: three out-and-back legs, the node between them.
    EXPECT_EQ(7u, two.nodes.size());
    EXPECT_EQ(4, std::count(two.nodes.begin(), two.nodes.end(), -8));
    // Not a pinch node, or no node: 5; a column node: 4.
    EXPECT_EQ(5, pathOf(s, {3, -1}, 2, one));
    EXPECT_EQ(4, pathOf(s, s.node(2), 2, one));
    EXPECT_EQ(2, pathOf(s, pinch, 3, one));
}

TEST(GeologySectionPaths, SlidesAlongThePathStayValidOrChangeNothing)
{
    Section s = lens();
    const Pt pinch = s.node(8);
    Path one;
    ASSERT_EQ(0, pathOf(s, pinch, 1, one));
    // Along the contact, halfway to the right column: the target off the path lands on it.
    const Pt end = s.node(6);
    const Pt mid{(pinch.x + end.x) / 2, (pinch.y + end.y) / 2};
    ASSERT_EQ(0, slide(s, one, {mid.x, mid.y + 0.01}));
    EXPECT_GT(s.node(8).x, pinch.x);
    EXPECT_LT(s.node(8).x, end.x);
    EXPECT_NEAR(0.0, (s.node(8).x - pinch.x) * (end.y - pinch.y) - (s.node(8).y - pinch.y) * (end.x - pinch.x), 1e-9);
    EXPECT_EQ(0, s.valid());
    ASSERT_LE(s.build(), 1);
    EXPECT_NEAR(45.0, areas(s).at(1) + areas(s).at(2) + areas(s).at(3), 1e-9);
    // Back along the lens's midline toward the column: the lens shrinks, still valid.
    ASSERT_EQ(0, pathOf(s, s.node(8), 1, one));
    ASSERT_EQ(0, slide(s, one, {1.0, -2.4}));
    EXPECT_EQ(0, s.valid());
    // Onto the column itself: refused, nothing changed.
    const Section before = s;
    ASSERT_EQ(0, pathOf(s, s.node(8), 1, one));
    EXPECT_EQ(4, slide(s, one, {-1.0, s.node(std::abs(one.nodes.back())).y}));
    EXPECT_EQ(before.nodes, s.nodes);
    EXPECT_EQ(before.lines, s.lines);
}

TEST(GeologySectionPaths, ASlidePastANodeOfTwoEdgesMergesIt)
{
    // Unmatched tops pinch on the top line: node 6 on the top, node 7 ... none. Build a chain:
    // a fragment from the pinch node of the lens section to the top makes an inner node of two
    // edges when split once more.
    Section s = lens();
    const Pt pinch = s.node(8);
    // Split the contact 8-6 by a fragment from its middle up to the top: the middle node has
    // three edges, so insert and then delete to leave a node of two edges on the contact.
    const Pt end = s.node(6);
    double x1 = (pinch.x + end.x) / 2, y1 = (pinch.y + end.y) / 2, x2 = x1, y2 = 0;
    int cap = s.capacity;
    ASSERT_EQ(0, VD_IG_R21(s.nodes.data(), &s.nodeCount, &cap, s.contents.data(), &s.runs, &x1, &y1, &x2, &y2,
                           s.lines.data(), &s.lineCount, &cap));
    double dx = x1, dy = (y1 + y2) / 2;
    ASSERT_EQ(0, VD_IG_R22(s.nodes.data(), &s.nodeCount, s.contents.data(), &s.runs, &dx, &dy, s.lines.data(),
                           &s.lineCount));
    const int nodesBefore = s.nodeCount;
    Path two;
    ASSERT_EQ(0, pathOf(s, pinch, 2, two));
    expectWalkable(s, two, 8);
    // The contact's leg runs on through the node of two edges to the right column.
    ASSERT_EQ(0, slide(s, two, {(x1 + end.x) / 2, (y1 + end.y) / 2}));
    EXPECT_EQ(nodesBefore - 1, s.nodeCount);
    EXPECT_EQ(0, s.valid());
}

TEST(GeologySectionValidity, EachFaultHasItsCode)
{
    struct Case
    {
        const char* name;
        void (*spoil)(Section&);
        int code;
    };
    // The trapezoid section: nodes 1-3 left (0, -2, -5), 4-6 right (0, -4, -5).
    const Case cases[] = {
        {"valid as built", [](Section&) {}, 0},
        {"a line to no node", [](Section& s) { s.lines[1] = 9; }, 11},
        {"runs not from node 1", [](Section& s) { s.contents[1] = 2; }, 11},
        {"a column not straight down", [](Section& s) { s.nodes[2] = 0.5; }, 11},
        {"a line given twice",
         [](Section& s) {
             s.lines[2 * s.lineCount] = s.lines[2 * (s.lineCount - 1)];
             s.lines[2 * s.lineCount + 1] = s.lines[2 * (s.lineCount - 1) + 1];
             ++s.lineCount;
         },
         12},
        {"a line across another",
         [](Section& s) {
             s.lines[2 * s.lineCount] = 1;
             s.lines[2 * s.lineCount + 1] = 6;
             ++s.lineCount;
         },
         13},
        {"a node on one line",
         [](Section& s) {
             s.nodes[2 * s.nodeCount] = 5;
             s.nodes[2 * s.nodeCount + 1] = -1;
             ++s.nodeCount;
             s.lines[2 * s.lineCount] = 1;
             s.lines[2 * s.lineCount + 1] = s.nodeCount;
             ++s.lineCount;
         },
         14},
        {"an outline line not marked",
         [](Section& s) {
             for (int k = 0; k < s.lineCount; ++k)
                 s.lines[2 * k] = std::abs(s.lines[2 * k]);
         },
         15},
        {"a coordinate not finite", [](Section& s) { s.nodes[9] = std::nan(""); }, 16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Section s;
        const auto holes = pair({{1, 2}, {2, 3}}, {{1, 4}, {2, 1}});
        ASSERT_EQ(0, s.analyseSite(holes));
        ASSERT_EQ(0, s.correlate(holes));
        c.spoil(s);
        EXPECT_EQ(c.code, s.valid());
    }
}

TEST(GeologySectionExtension, ADeepenedEndBoreholeExtendsWithoutALooseNode)
{
    // The left borehole reaches down to its neighbour's bottom through a node below its own.
    std::vector<Borehole> holes = pair({{1, 2}}, {{1, 5}});
    holes[0].extended = true;
    Section s;
    ASSERT_EQ(0, s.analyseSite(holes));
    ASSERT_EQ(0, s.correlate(holes));
    ASSERT_EQ(0, s.extend(4, 4, 1));
    EXPECT_EQ(0, s.valid());
    ASSERT_LE(s.build(), 1);
    EXPECT_NEAR(5 * 18, areas(s).at(1), 1e-9);
}

TEST(GeologySectionPaths, AnOutlineNodeSlidesOnlyAlongTheOutline)
{
    // Unmatched tops pinch on the top line: node 6 on the top between (0, 0) and (10, 2).
    Section s;
    const std::vector<Borehole> holes = {{0, 0, 0, {{3, 1}, {1, 2}}}, {10, 0, 2, {{1, 2}}}};
    ASSERT_EQ(0, s.analyseSite(holes));
    ASSERT_EQ(0, s.correlate(holes));
    const Pt p = s.node(6);
    for (int mode : {1, 2})
    {
        SCOPED_TRACE(mode);
        Section t = s;
        Path path;
        ASSERT_EQ(0, pathOf(t, p, mode, path));
        expectWalkable(t, path, 6);
        for (int step : path.steps)
        {
            ASSERT_NE(0, step);
            EXPECT_LT(t.lines[2 * (step - 1)], 0); // outline lines only
        }
        // A target below the top lands on the top line y = x / 5.
        ASSERT_EQ(0, slide(t, path, {6, 0}));
        EXPECT_NEAR(t.node(6).x / 5, t.node(6).y, 1e-12);
        EXPECT_EQ(0, t.valid());
    }
}
} // namespace
} // namespace geologySectionTest
