// Properties of geological sections on random boreholes: after correlation, fit, extension and
// build the network is valid, its polygons tile the section, columns stand where their
// boreholes are, polygons carry their column's elements, and random edits keep all this or
// change nothing (an insert leaves no stratum without the element it had). A second generator draws every borehole from one master order of elements:
// shared elements make one face across neighbours, elements keep that order down any vertical,
// and the top follows the ground.

#include "GeologyTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace geologyPropertyTest
{
namespace
{
using namespace geotest;

struct Drawn
{
    std::vector<Borehole> holes;
    std::vector<Pt> stations; // per borehole: (station, mouth)
    std::vector<Pt> ground;
};

// The ground: a random walk at unit steps over [-20, the last station + 20], within 0.2 of a
// line through 0 and 3 per station step.
double groundAt(const std::vector<Pt>& g, double x)
{
    for (std::size_t i = 1; i < g.size(); ++i)
        if (x <= g[i].x)
            return g[i - 1].y + (g[i].y - g[i - 1].y) * (x - g[i - 1].x) / (g[i].x - g[i - 1].x);
    return g.back().y;
}

Drawn draw(std::mt19937& rng, const std::vector<int>* master)
{
    std::uniform_int_distribution<int> count(2, 12), layers(1, 8), element(1, 5), coin(0, 1);
    std::uniform_real_distribution<double> thick(0.5, 3.0), step(2.0, 15.0), noise(-0.2, 0.2), slope(-0.3, 0.3);
    Drawn d;
    const int n = count(rng);
    double x = 0.0;
    std::vector<double> xs;
    for (int i = 0; i < n; ++i)
    {
        xs.push_back(x);
        x += step(rng);
    }
    const double s = slope(rng);
    for (double gx = -20.0; gx <= xs.back() + 20.0; gx += 1.0)
        d.ground.push_back({gx, 100.0 + s * gx + noise(rng)});
    for (int i = 0; i < n; ++i)
    {
        Borehole b;
        // Boreholes on a straight plan line, so that plan distances are the stations.
        b.x = xs[static_cast<std::size_t>(i)];
        b.y = 0.0;
        b.mouth = groundAt(d.ground, b.x);
        b.extended = coin(rng) == 1;
        if (master)
        {
            for (int e : *master)
                if (coin(rng) == 1)
                    b.layers.push_back({e, thick(rng)});
            if (b.layers.empty())
                b.layers.push_back({(*master)[static_cast<std::size_t>(i) % master->size()], thick(rng)});
        }
        else
        {
            const int k = layers(rng);
            for (int j = 0; j < k; ++j)
                b.layers.push_back({element(rng), thick(rng)});
        }
        d.holes.push_back(b);
        d.stations.push_back({b.x, b.mouth});
    }
    return d;
}

// The section's area from its outline: the top chain left to right, the bottom back.
double sectionArea(const Section& s)
{
    std::vector<Pt> ring;
    for (int i = 0; i < s.topCount; ++i)
        ring.push_back(s.node(s.top[i]));
    for (int i = s.bottomCount - 1; i >= 0; --i)
        ring.push_back(s.node(s.bottom[i]));
    return std::fabs(area(ring));
}

// The polygons holding p, by the independent containment test.
std::vector<int> holders(const Section& s, Pt p)
{
    std::vector<int> out;
    for (int k = 0; k < s.polygonCount; ++k)
        if (inside(s.ring(k), p))
            out.push_back(k);
    return out;
}

// What every built section satisfies; the trace names the case.
void checkBuilt(Section& s, std::mt19937& rng)
{
    ASSERT_EQ(0, s.valid());
    double sum = 0.0;
    for (int k = 0; k < s.polygonCount; ++k)
    {
        const double a = area(s.ring(k));
        EXPECT_GT(a, 0.0);
        sum += a;
    }
    const double total = sectionArea(s);
    EXPECT_NEAR(total, sum, 1e-7 * std::max(1.0, total));
    // Random points: inside the outline in exactly one polygon, outside in none.
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (int i = 1; i <= s.nodeCount; ++i)
    {
        x0 = std::min(x0, s.node(i).x);
        x1 = std::max(x1, s.node(i).x);
        y0 = std::min(y0, s.node(i).y);
        y1 = std::max(y1, s.node(i).y);
    }
    std::vector<Pt> outline;
    for (int i = 0; i < s.topCount; ++i)
        outline.push_back(s.node(s.top[i]));
    for (int i = s.bottomCount - 1; i >= 0; --i)
        outline.push_back(s.node(s.bottom[i]));
    std::uniform_real_distribution<double> ux(x0, x1), uy(y0, y1);
    for (int k = 0; k < 40; ++k)
    {
        const Pt p{ux(rng), uy(rng)};
        EXPECT_EQ(inside(outline, p) ? 1u : 0u, holders(s, p).size()) << p.x << " " << p.y;
    }
}

// Columns at their stations, boundaries at the mouth less the thickness above; a polygon just
// inside each column segment carries the segment's element.
void checkColumns(const Section& s, const Drawn& d)
{
    int v = 1;
    for (std::size_t i = 0; i < d.holes.size(); ++i)
    {
        const Borehole& b = d.holes[i];
        double depth = 0.0;
        const double side = i + 1 == d.holes.size() ? -1e-6 : 1e-6;
        for (std::size_t j = 0; j <= b.layers.size(); ++j, ++v)
        {
            EXPECT_EQ(b.x, s.node(v).x);
            EXPECT_NEAR(b.mouth - depth, s.node(v).y, 1e-9);
            if (j < b.layers.size())
            {
                const double mid = b.mouth - depth - b.layers[j].thickness / 2;
                const std::vector<int> h = holders(s, {b.x + side, mid});
                ASSERT_EQ(1u, h.size()) << "borehole " << i << " layer " << j;
                EXPECT_EQ(b.layers[j].element, s.element(h[0])) << "borehole " << i << " layer " << j;
                depth += b.layers[j].thickness;
            }
        }
    }
    EXPECT_EQ(v - 1, s.d);
}

// A point inside a counter-clockwise ring, found by this test's own containment test: an edge's
// middle moved a little to its left.
bool interior(const std::vector<Pt>& r, Pt& out)
{
    for (std::size_t i = 0; i < r.size(); ++i)
    {
        const Pt a = r[i], b = r[(i + 1) % r.size()];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        if (len == 0.0)
            continue;
        for (double step : {1e-3, 1e-4, 1e-5, 1e-6})
        {
            const Pt q{(a.x + b.x) / 2 - step * (b.y - a.y), (a.y + b.y) / 2 + step * (b.x - a.x)};
            if (inside(r, q))
            {
                out = q;
                return true;
            }
        }
    }
    return false;
}

// After an insert no stratum is left without its element: a polygon of element 0 lies where
// the section before the insert had no element either. Answers how many pieces of the edited
// section carry an element that an override appended by the insert gave them.
int keepsItsSoil(const Section& before, const Section& after)
{
    for (int k = 0; k < after.polygonCount; ++k)
    {
        if (after.element(k) != 0)
            continue;
        Pt p{};
        const std::vector<Pt> r = after.ring(k);
        if (!interior(r, p))
        {
            ADD_FAILURE() << "no point found inside polygon " << k;
            continue;
        }
        const std::vector<int> h = holders(before, p);
        EXPECT_TRUE(h.empty() || before.element(h[0]) == 0)
            << "the piece at " << p.x << " " << p.y << " lost element " << (h.empty() ? 0 : before.element(h[0]));
    }
    int kept = 0;
    for (int i = before.overrideCount; i < after.overrideCount; ++i)
    {
        const Pt p{after.overrides[4 * static_cast<std::size_t>(i)], after.overrides[4 * static_cast<std::size_t>(i) + 1]};
        const std::vector<int> now = holders(after, p), then = holders(before, p);
        EXPECT_EQ(1u, now.size());
        EXPECT_EQ(1u, then.size());
        if (now.size() == 1 && then.size() == 1)
        {
            // The appended override names the element of the face the piece was cut from, and the
            // piece carries it.
            EXPECT_EQ(before.element(then[0]), after.overrideInts[static_cast<std::size_t>(i)]);
            EXPECT_EQ(before.element(then[0]), after.element(now[0]));
            ++kept;
        }
    }
    return kept;
}

Section carried(const Drawn& d, std::mt19937& rng, bool extend)
{
    Section s(4000);
    EXPECT_EQ(0, s.analyseSite(d.holes));
    EXPECT_EQ(0, s.correlate(d.holes));
    EXPECT_EQ(0, s.valid());
    EXPECT_EQ(0, s.fit(d.stations, d.ground));
    if (extend)
    {
        std::uniform_real_distribution<double> dist(0.0, 10.0);
        std::uniform_int_distribution<int> mode(1, 2);
        EXPECT_EQ(0, s.extend(dist(rng), dist(rng), mode(rng)));
    }
    EXPECT_LE(s.build(), 1);
    return s;
}

TEST(GeologyProperty, RandomSectionsTileAndKeepTheirColumns)
{
    std::mt19937 rng(20261217);
    for (int c = 0; c < 60; ++c)
    {
        SCOPED_TRACE(c);
        const Drawn d = draw(rng, nullptr);
        Section s = carried(d, rng, true);
        checkBuilt(s, rng);
        checkColumns(s, d);
        if (HasFailure())
            return;
    }
}

TEST(GeologyProperty, RandomEditsKeepTheSectionOrChangeNothing)
{
    std::mt19937 rng(7);
    int accepted = 0, refused = 0, insertsAccepted = 0, soilKept = 0;
    for (int c = 0; c < 30; ++c)
    {
        SCOPED_TRACE(c);
        const Drawn d = draw(rng, nullptr);
        Section s = carried(d, rng, false);
        for (int e = 0; e < 9; ++e)
        {
            const Section before = s;
            int code = 0;
            std::uniform_int_distribution<int> kind(0, 2);
            int cap = s.capacity;
            const int which = kind(rng);
            bool inserted = false;
            if (which == 2 && s.nodeCount > s.d)
            {
                // A node after the columns slid along its admissible path (mode 1 or 2) towards a
                // random point near it.
                std::uniform_int_distribution<int> pick(s.d + 1, s.nodeCount), mode(1, 2);
                std::uniform_real_distribution<double> off(-2.0, 2.0);
                Pt at = s.node(pick(rng));
                std::vector<int> path(cap), steps(cap), description(cap);
                int pathCount = 0, stepCount = 0, m = mode(rng);
                double value = 1.0;
                code = VD_IG_R19(s.nodes.data(), &s.nodeCount, s.contents.data(), &s.runs, s.lines.data(),
                                 description.data(), &s.lineCount, &at.x, &at.y, &value, path.data(), &pathCount, &cap,
                                 steps.data(), &stepCount, &cap, &m);
                if (code == 0)
                {
                    double tx = at.x + off(rng), ty = at.y + off(rng);
                    code = VD_IG_R18(s.nodes.data(), &s.nodeCount, &cap, s.contents.data(), &s.runs, s.lines.data(),
                                     &s.lineCount, &cap, path.data(), &pathCount, steps.data(), &stepCount, &tx, &ty);
                }
            }
            else if (which == 0 && s.nodeCount > s.d)
            {
                // A node after the columns moved by up to a metre.
                std::uniform_int_distribution<int> pick(s.d + 1, s.nodeCount);
                std::uniform_real_distribution<double> off(-1.0, 1.0);
                Pt from = s.node(pick(rng)), to{from.x + off(rng), from.y + off(rng)};
                code = VD_IG_R23S(s.nodes.data(), &s.nodeCount, s.contents.data(), &s.runs, &from.x, &from.y, &to.x,
                                  &to.y, s.lines.data(), &s.lineCount, &cap);
            }
            else
            {
                // A fragment between points on two random edges, or on two sides of one stratum
                // (such a fragment mostly stands: it cuts the stratum in two).
                inserted = true;
                std::uniform_int_distribution<int> pick(0, s.lineCount - 1), coin(0, 1),
                    polygon(0, std::max(s.polygonCount - 1, 0));
                std::uniform_real_distribution<double> t(0.1, 0.9);
                Pt p[2];
                const bool oneStratum = coin(rng) == 1 && s.polygonCount > 0;
                const std::vector<Pt> ring = oneStratum ? s.ring(polygon(rng)) : std::vector<Pt>();
                std::uniform_int_distribution<std::size_t> side(0, ring.empty() ? 0 : ring.size() - 1);
                std::size_t sides[2] = {side(rng), side(rng)};
                for (int i = 0; i < 2; ++i)
                {
                    Pt a, b;
                    if (oneStratum)
                    {
                        a = ring[sides[i]];
                        b = ring[(sides[i] + 1) % ring.size()];
                    }
                    else
                    {
                        const int k = pick(rng);
                        a = s.node(std::abs(s.lines[2 * k]));
                        b = s.node(s.lines[2 * k + 1]);
                    }
                    const double u = t(rng);
                    p[i] = {a.x + u * (b.x - a.x), a.y + u * (b.y - a.y)};
                }
                // The insert that keeps the soil of what it splits, with the overrides the build reads.
                code = VD_IG_R21Q(s.nodes.data(), &s.nodeCount, &cap, s.contents.data(), &s.runs, &p[0].x, &p[0].y,
                                  &p[1].x, &p[1].y, s.lines.data(), &s.lineCount, &cap, s.descriptive.data(),
                                  s.profile.data(), &s.profileCount, &s.overrideCount, &cap, s.overrides.data(),
                                  s.overrideInts.data());
            }
            if (code == 0)
            {
                ++accepted;
                ASSERT_LE(s.build(), 1);
                checkBuilt(s, rng);
                if (inserted)
                {
                    ++insertsAccepted;
                    soilKept += keepsItsSoil(before, s);
                }
            }
            else
            {
                ++refused;
                EXPECT_EQ(before.nodes, s.nodes);
                EXPECT_EQ(before.lines, s.lines);
                EXPECT_EQ(before.nodeCount, s.nodeCount);
                EXPECT_EQ(before.overrideCount, s.overrideCount);
            }
            if (HasFailure())
                return;
        }
    }
    // Both outcomes occur (a generator that only made one of them would test half the rule).
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
    // Accepted inserts occur, and some of them cut a piece that only an override keeps.
    EXPECT_GT(insertsAccepted, 0);
    EXPECT_GT(soilKept, 0);
}

// Whether segments ab and cd cross or touch other than at a shared end: by orientation signs,
// computed here without the library.
bool crosses(Pt a, Pt b, Pt c, Pt d)
{
    auto o = [](Pt p, Pt q, Pt r) {
        const double v = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        return v > 0 ? 1 : v < 0 ? -1 : 0;
    };
    auto same = [](Pt p, Pt q) { return p.x == q.x && p.y == q.y; };
    if (same(a, c) || same(a, d) || same(b, c) || same(b, d))
        return false;
    return o(a, b, c) * o(a, b, d) < 0 && o(c, d, a) * o(c, d, b) < 0;
}

TEST(GeologyProperty, SubsequencesOfOneMasterOrderCorrelateFaithfully)
{
    std::mt19937 rng(99);
    for (int c = 0; c < 60; ++c)
    {
        SCOPED_TRACE(c);
        std::vector<int> master = {1, 2, 3, 4, 5, 6, 7, 8};
        std::shuffle(master.begin(), master.end(), rng);
        std::map<int, int> rank;
        for (std::size_t i = 0; i < master.size(); ++i)
            rank[master[i]] = static_cast<int>(i);
        Drawn d = draw(rng, &master);
        Section s = carried(d, rng, false);
        checkBuilt(s, rng);
        checkColumns(s, d);
        for (int k = 0; k < s.polygonCount; ++k)
            EXPECT_NE(0, s.element(k));
        // Shared elements of neighbours: one face touching both columns.
        for (std::size_t i = 0; i + 1 < d.holes.size(); ++i)
        {
            auto middle = [&](std::size_t h, int e, double& y) {
                double depth = 0.0;
                for (const Layer& l : d.holes[h].layers)
                {
                    if (l.element == e)
                    {
                        y = d.holes[h].mouth - depth - l.thickness / 2;
                        return true;
                    }
                    depth += l.thickness;
                }
                return false;
            };
            for (int e : master)
            {
                double ya = 0, yb = 0;
                if (!middle(i, e, ya) || !middle(i + 1, e, yb))
                    continue;
                const auto ha = holders(s, {d.holes[i].x + 1e-6, ya});
                const auto hb = holders(s, {d.holes[i + 1].x - 1e-6, yb});
                ASSERT_EQ(1u, ha.size());
                ASSERT_EQ(1u, hb.size());
                EXPECT_EQ(ha[0], hb[0]) << "element " << e << " between boreholes " << i << " and " << i + 1;
            }
        }
        // Down any vertical, elements follow the master order.
        std::uniform_real_distribution<double> ux(d.holes.front().x, d.holes.back().x);
        double high = -1e300, low = 1e300;
        for (int i = 1; i <= s.nodeCount; ++i)
        {
            high = std::max(high, s.node(i).y);
            low = std::min(low, s.node(i).y);
        }
        for (int v = 0; v < 4; ++v)
        {
            const double x = ux(rng);
            int last = -1;
            for (double y = high; y > low; y -= (high - low) / 500)
            {
                const auto h = holders(s, {x, y});
                if (h.empty())
                    continue;
                const int r = rank[s.element(h[0])];
                EXPECT_GE(r, last) << "x " << x << " y " << y;
                last = r;
            }
        }
        // No two edges cross.
        for (int a = 0; a < s.lineCount; ++a)
            for (int b = a + 1; b < s.lineCount; ++b)
                EXPECT_FALSE(crosses(s.node(std::abs(s.lines[2 * a])), s.node(s.lines[2 * a + 1]),
                                     s.node(std::abs(s.lines[2 * b])), s.node(s.lines[2 * b + 1])));
        // The top between the end columns lies on the ground.
        for (int i = 0; i < s.topCount; ++i)
        {
            const Pt p = s.node(s.top[i]);
            if (p.x >= d.holes.front().x && p.x <= d.holes.back().x)
            {
                EXPECT_NEAR(groundAt(d.ground, p.x), p.y, 1e-9) << p.x;
            }
        }
        if (HasFailure())
            return;
    }
}
} // namespace
} // namespace geologyPropertyTest
