// Geological sections built by the geology routines, against hand geometry: correlation with
// its pinch-outs and dividers, the fit to the ground, the extension, the polygons and their
// elements, lookups and renaming.

#include "GeologyTestSupport.h"

#include <gtest/gtest.h>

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
}
} // namespace
} // namespace geologySectionTest
