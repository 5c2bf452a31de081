// What a design section hands out by codes: coded points split at the axis, link ends, the
// envelope chain of coded links (upper or lower, on copies the caller owns), and those points
// written into a cross section, drawn into the first section view of the sample line and
// placed in the world.
//
// The hand-built sections are frozen sections whose frozen set holds the links: ends at one
// position share one point there unless a case wants them apart. The fault offset (tol) is the
// drawing settings' default, 0.001.

#include "RedSectionRoadTest.h"

#include "CorridorCodes.h"

#include "VdDbRedSection.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"

#include "VdDbEntities.h"

#include "VdDbCrossSection.h"

#include "db/AcDbCircle.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vdDbRedSectionExtractTest
{
using corridorCodes::codes;

constexpr double kTol = 0.001;
const double kRoot5 = std::sqrt(5.0);
const double kRoot26 = std::sqrt(26.0);

struct Segment
{
    double x0, y0, x1, y1;
};

std::string text(const AcGePoint2d& point)
{
    return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
}

// The frozen set of the section, which then is the source of its elements.
VdRsAppliedSubassembly& frozenSet(VdDbRedSection& section)
{
    section.appliedAssembly().setModeCalculated(0);
    VdRsAppliedSubassembly* record = section.appliedAssembly().appliedSubassembly(AcDbObjectId::kNull);
    EXPECT_NE(record, nullptr);
    return *record;
}

// Adds points and links to a frozen set; with share, ends at exactly one position are one
// point.
class Builder
{
public:
    Builder(VdRsAppliedSubassembly& record, bool share) : m_record(record), m_share(share) {}

    int point(double offset, double elevation, const wchar_t* code = L"")
    {
        const std::pair<double, double> key(offset, elevation);
        if (m_share)
        {
            const auto found = m_numbers.find(key);
            if (found != m_numbers.end())
                return found->second;
        }
        const int number = m_next++;
        EXPECT_NE(m_record.addPoint(offset, elevation, number, *code != 0 ? codes({code}) : AcArray<CString>()),
                  nullptr);
        m_numbers[key] = number;
        return number;
    }

    void link(const Segment& s, const wchar_t* code = L"Top")
    {
        const int a = point(s.x0, s.y0), b = point(s.x1, s.y1);
        EXPECT_EQ(m_record.addLink(a, b, m_nextLink++, codes({code})), 1);
    }

private:
    VdRsAppliedSubassembly& m_record;
    bool m_share;
    std::map<std::pair<double, double>, int> m_numbers;
    int m_next = 0;
    int m_nextLink = 0;
};

// A chain handed out: its links and the points it owns, freed when it goes.
struct Chain
{
    AcArray<VdRsCorridorLink*> links;
    AcArray<VdRsCorridorPoint*> points;

    Chain() = default;
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;
    ~Chain()
    {
        for (VdRsCorridorLink* link : links)
            delete link;
        for (VdRsCorridorPoint* point : points)
            delete point;
    }

    std::vector<Segment> segments() const
    {
        std::vector<Segment> found;
        for (const VdRsCorridorLink* link : links)
            found.push_back({link->startPoint()->offset(), link->startPoint()->elevation(), link->endPoint()->offset(),
                             link->endPoint()->elevation()});
        return found;
    }
};

void expectSegments(const std::vector<Segment>& found, const std::vector<Segment>& expected)
{
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i)
    {
        EXPECT_NEAR(found[i].x0, expected[i].x0, 1e-12) << "link " << i;
        EXPECT_NEAR(found[i].y0, expected[i].y0, 1e-12) << "link " << i;
        EXPECT_NEAR(found[i].x1, expected[i].x1, 1e-12) << "link " << i;
        EXPECT_NEAR(found[i].y1, expected[i].y1, 1e-12) << "link " << i;
    }
}

// The caller's copies: no owner object, every link end among the points, each point listed
// once, none of them the section's own; so deleting the lists frees everything exactly once.
void expectOwnedCopies(const AcArray<VdRsCorridorLink*>& links, const AcArray<VdRsCorridorPoint*>& points,
                       VdDbRedSection& section)
{
    AcArray<VdRsCorridorPoint*> own;
    section.appliedAssembly().getPoints(own);
    const std::set<const VdRsCorridorPoint*> sectionPoints(own.begin(), own.end());
    std::set<const VdRsCorridorPoint*> listed;
    for (const VdRsCorridorPoint* point : points)
    {
        EXPECT_TRUE(listed.insert(point).second) << "a point listed twice";
        EXPECT_EQ(point->ownerDbObject(), nullptr);
        EXPECT_EQ(sectionPoints.count(point), 0u) << "a point of the section handed out";
    }
    for (const VdRsCorridorLink* link : links)
    {
        EXPECT_EQ(link->ownerDbObject(), nullptr);
        EXPECT_EQ(listed.count(link->startPoint()), 1u);
        EXPECT_EQ(listed.count(link->endPoint()), 1u);
    }
}

std::vector<AcGePoint2d> positions(const AcArray<VdRsCorridorPoint*>& points)
{
    std::vector<AcGePoint2d> found;
    for (const VdRsCorridorPoint* point : points)
        found.push_back(point->asPoint2d());
    return found;
}

// Sections outside a drawing.
class ExtractTest : public ::testing::Test
{
protected:
    // The section's own point positions, which no extraction may move.
    std::vector<AcGePoint2d> ownPositions()
    {
        AcArray<VdRsCorridorPoint*> own;
        section.appliedAssembly().getPoints(own);
        return positions(own);
    }

    VdDbRedSection section;
};

// One envelope case: the links (code "Top"), whether equal ends share a point, the side and
// the chain expected.
struct EnvelopeCase
{
    const char* name;
    std::vector<Segment> links;
    bool share;
    int side;
    std::vector<Segment> chain;
};

// Worked by hand through the steps: order by start offset, cut overlaps (the winner stays),
// merge and tilt verticals, part two ends meeting at one offset by tol.
const std::vector<EnvelopeCase>& envelopeCases()
{
    static const std::vector<EnvelopeCase> cases = {
        // A short high link over a long low one: the upper envelope takes the short link and
        // splits the long one around it, the ends under the short link's ends parted by tol.
        {"high short on long low, upper",
         {{-10, 0, 10, 0}, {-2, 1, 2, 1}},
         true,
         1,
         {{-10, 0, -2 - kTol, 0}, {-2, 1, 2, 1}, {2 + kTol, 0, 10, 0}}},
        // The lower envelope keeps the long link; the short one lies wholly above it.
        {"high short on long low, lower", {{-10, 0, 10, 0}, {-2, 1, 2, 1}}, true, 0, {{-10, 0, 10, 0}}},
        // The same links given the other way round and listed in the other order.
        {"high short on long low, reversed links, upper",
         {{2, 1, -2, 1}, {10, 0, -10, 0}},
         true,
         1,
         {{-10, 0, -2 - kTol, 0}, {-2, 1, 2, 1}, {2 + kTol, 0, 10, 0}}},
        // A link buried under a longer one disappears from the upper envelope; the lower one
        // takes it and splits the long link.
        {"buried link, upper", {{-10, 0, 10, 0}, {-2, -1, 2, -1}}, true, 1, {{-10, 0, 10, 0}}},
        {"buried link, lower",
         {{-10, 0, 10, 0}, {-2, -1, 2, -1}},
         true,
         0,
         {{-10, 0, -2 - kTol, 0}, {-2, -1, 2, -1}, {2 + kTol, 0, 10, 0}}},
        // Two identical links with points of their own collapse to one.
        {"identical links", {{0, 0, 5, 1}, {0, 0, 5, 1}}, false, 1, {{0, 0, 5, 1}}},
        // From one start in one direction: the longer goes on from the shorter's end, in
        // whichever order they are listed.
        {"one start, one direction, longer first", {{0, 0, 10, 2}, {0, 0, 5, 1}}, false, 1,
         {{0, 0, 5, 1}, {5, 1, 10, 2}}},
        {"one start, one direction, shorter first", {{0, 0, 5, 1}, {0, 0, 10, 2}}, false, 0,
         {{0, 0, 5, 1}, {5, 1, 10, 2}}},
        // A vertical first link of the upper envelope leans left by tol at its foot.
        {"vertical first link, upper", {{-5, -2, -5, 0}, {-5, 0, 5, 0}}, true, 1, {{-5 - kTol, -2, -5, 0}, {-5, 0, 5, 0}}},
        // A vertical last link of the lower envelope leans right by tol at its top.
        {"vertical last link, lower", {{-5, 0, 5, 0}, {5, 0, 5, 2}}, true, 0, {{-5, 0, 5, 0}, {5, 0, 5 + kTol, 2}}},
        // Elsewhere a vertical link leans by tol the way the chain goes on from it: its foot
        // to the right at the end of the upper envelope, its top (a joint, which the next link
        // shares) along the next link at the start of the lower one.
        {"vertical last link, upper", {{-5, 0, 5, 0}, {5, 0, 5, -2}}, true, 1, {{-5, 0, 5, 0}, {5, 0, 5 + kTol, -2}}},
        {"vertical first link, lower",
         {{-5, -2, -5, 0}, {-5, 0, 5, 0}},
         true,
         0,
         {{-5, -2, -5 + kTol, 0}, {-5 + kTol, 0, 5, 0}}},
        // A high link over the joint of two links: the joint stays where it is, the link cut
        // under the high one ends on a point of its own.
        {"high link over a joint, upper",
         {{-10, 0, 0, 0}, {0, 0, 10, 0}, {-2, 1, -1, 1}},
         true,
         1,
         {{-10, 0, -2 - kTol, 0}, {-2, 1, -1, 1}, {-1 + kTol, 0, 0, 0}, {0, 0, 10, 0}}},
        // Two links ending at one point, the shorter one higher: the longer is cut under the
        // shorter one's start on a point of its own (moving the shared end would bend the
        // shorter link into a vertical one); its end leaves by tol back along it. The lower
        // envelope is the longer link alone.
        {"two links to one end, the shorter higher, upper",
         {{-10, -5, 0, 0}, {-4, 0, 0, 0}},
         true,
         1,
         {{-10, -5, -4 - 2 * kTol / kRoot5, -2 - kTol / kRoot5}, {-4, 0, 0, 0}}},
        {"two links to one end, the shorter higher, lower", {{-10, -5, 0, 0}, {-4, 0, 0, 0}}, true, 0, {{-10, -5, 0, 0}}},
        // A high link over the start that two links share: the flatter one, buried under the
        // steeper, goes; the steeper starts under the high link's end on a point of its own
        // (moving the shared start would put it on the flatter one's line), then leaves by tol.
        {"a high link over two links from one start, upper",
         {{-5, 3, 4, 3}, {0, 0, 8, 0}, {0, 0, 10, 2}},
         true,
         1,
         {{-5, 3, 4, 3}, {4 + 5 * kTol / kRoot26, 0.8 + kTol / kRoot26, 10, 2}}},
        // The same with the second link falling below the first: it is cut first and then
        // starts right of the first one's start; still ordered, it goes on after that one's end.
        {"a link over two links from one start, the lower one longer, upper",
         {{-5, 1, 4, 1}, {0, 0, 8, 0}, {0, 0, 10, -5}},
         true,
         1,
         {{-5, 1, 4, 1}, {4 + kTol, 0, 8, 0}, {8 + 2 * kTol / kRoot5, -4 - kTol / kRoot5, 10, -5}}},
        // A long link cut by a short high one, the rest of it going on after a link that starts
        // under the short one: a staircase in which each step starts where the one before is cut.
        {"a staircase over a long link, upper",
         {{-10, 0, 10, 0}, {-4, 1, 0, 1}, {-2, 2, 6, 2}},
         true,
         1,
         {{-10, 0, -4 - kTol, 0}, {-4, 1, -2 - kTol, 1}, {-2, 2, 6, 2}, {6 + kTol, 0, 10, 0}}},
        // Two links that cross: each envelope changes from one to the other at the crossing.
        {"two crossing links, upper", {{-10, 0, 10, 2}, {-10, 2, 10, 0}}, true, 1, {{-10, 2, 0, 1}, {0, 1, 10, 2}}},
        {"two crossing links, lower", {{-10, 0, 10, 2}, {-10, 2, 10, 0}}, true, 0, {{-10, 0, 0, 1}, {0, 1, 10, 0}}},
        // A short link crossing a long one upwards: the upper envelope climbs it from the
        // crossing and goes back to the long link after its end.
        {"a link crossing a longer one upwards, upper",
         {{-10, 0, 10, 0}, {-4, -2, 4, 2}},
         true,
         1,
         {{-10, 0, 0, 0}, {0, 0, 4, 2}, {4 + kTol, 0, 10, 0}}},
        // Starts less than tol apart are one start, whichever link comes first: the rising and
        // the falling link leave it together, each envelope follows its own.
        {"starts 1e-5 apart, rising first, lower", {{1e-5, 0, 10, 5}, {0, 0, 10, -5}}, false, 0, {{0, 0, 10, -5}}},
        {"starts 1e-5 apart, rising first, upper", {{1e-5, 0, 10, 5}, {0, 0, 10, -5}}, false, 1, {{0, 0, 10, 5}}},
        {"starts 1e-5 apart, falling first, lower", {{0, 0, 10, -5}, {1e-5, 0, 10, 5}}, false, 0, {{0, 0, 10, -5}}},
        {"starts 1e-5 apart, falling first, upper", {{0, 0, 10, -5}, {1e-5, 0, 10, 5}}, false, 1, {{0, 0, 10, 5}}},
        {"starts 4e-4 apart across, upper", {{0, 0, 10, -5}, {4e-4, 3e-4, 10, 5}}, false, 1, {{0, 0, 10, 5}}},
        // A vertical link standing inside a longer one covers no offset: the longer link goes
        // on after it, and the wall between the two parts, which only joins them, goes.
        {"a vertical link standing inside a longer one, upper",
         {{-5, 0, 5, 0}, {0, 0, 0, 2}},
         true,
         1,
         {{-5, 0, 0, 0}, {0, 0, 5, 0}}},
    };
    return cases;
}

TEST_F(ExtractTest, EnvelopeChains)
{
    for (const EnvelopeCase& c : envelopeCases())
    {
        SCOPED_TRACE(c.name);
        VdDbRedSection made;
        Builder builder(frozenSet(made), c.share);
        for (const Segment& s : c.links)
            builder.link(s);
        AcArray<VdRsCorridorPoint*> own;
        made.appliedAssembly().getPoints(own);
        const std::vector<AcGePoint2d> before = positions(own);

        Chain chain;
        made.getSortedPointsByLinkCode2(codes({L"top"}), chain.links, chain.points, c.side);
        expectSegments(chain.segments(), c.chain);
        expectOwnedCopies(chain.links, chain.points, made);
        // The section's own points stay where they were.
        RedSectionRoadTest::expectPoints(positions(own), before);
        // Single-valued: every link runs to larger offsets, after the end of the one before.
        for (int i = 0; i < chain.links.length(); ++i)
        {
            EXPECT_LT(chain.links[i]->startPoint()->offset(), chain.links[i]->endPoint()->offset()) << i;
            if (i > 0)
            {
                EXPECT_LE(chain.links[i - 1]->endPoint()->offset(), chain.links[i]->startPoint()->offset()) << i;
            }
        }
    }
}

// The first offset where the chain found is not the envelope of the links, or empty: sampled
// every 0.5 m from -9.7 (never on a whole number), the chain must run along the highest
// (side 1) or the lowest (side 0) of the links there within the tolerance, and only where
// some link is (one link, or two that meet there).
std::string envelopeFault(const std::vector<Segment>& links, const std::vector<Segment>& found, int side,
                          double tolerance)
{
    const auto at = [](const Segment& s, double x) { return s.y0 + (x - s.x0) * (s.y1 - s.y0) / (s.x1 - s.x0); };
    std::string wrong;
    for (int step = 0; step < 40 && wrong.empty(); ++step)
    {
        const double x = -9.7 + 0.5 * step;
        bool covered = false;
        double envelope = 0.0;
        for (const Segment& s : links)
            if (x >= std::min(s.x0, s.x1) && x <= std::max(s.x0, s.x1))
            {
                envelope = !covered ? at(s, x) : side == 1 ? std::max(envelope, at(s, x))
                                                            : std::min(envelope, at(s, x));
                covered = true;
            }
        int hits = 0;
        for (const Segment& s : found)
            if (s.x0 < s.x1 && x >= s.x0 && x <= s.x1)
            {
                ++hits;
                if (std::fabs(at(s, x) - envelope) > tolerance)
                    wrong = "elevation " + std::to_string(at(s, x)) + " for " + std::to_string(envelope);
            }
        // Two links of the chain meet where the envelope turns at x.
        if ((hits > 0) != covered || hits > 2)
            wrong = std::to_string(hits) + " links";
        if (!wrong.empty())
            wrong += " at offset " + std::to_string(x);
    }
    return wrong;
}

// A fixed sequence of pseudo-random whole numbers in [low, high].
struct Draw
{
    unsigned state = 12345;
    int operator()(int low, int high)
    {
        state = state * 1103515245u + 12345u;
        return low + static_cast<int>((state >> 16) % static_cast<unsigned>(high - low + 1));
    }
};

// Links at random places (a fixed sequence), ends on whole numbers and shared where they meet:
// at offsets between the whole numbers the chain runs exactly along the highest (side 1) or
// the lowest (side 0) of the links there, and only where some link is (one link, or two that
// meet there). Crossings, links
// through another's end and links sharing an end are all frequent here.
TEST_F(ExtractTest, RandomLinksGiveTheirEnvelope)
{
    Draw next;
    for (int round = 0; round < 300; ++round)
    {
        std::vector<Segment> links;
        for (int count = next(2, 6); count > 0; --count)
        {
            const int x0 = next(-10, 10);
            int x1 = next(-10, 10);
            while (x1 == x0)
                x1 = next(-10, 10);
            links.push_back({double(x0), double(next(-5, 5)), double(x1), double(next(-5, 5))});
        }
        for (const int side : {1, 0})
        {
            VdDbRedSection made;
            Builder builder(frozenSet(made), true);
            for (const Segment& s : links)
                builder.link(s);
            Chain chain;
            made.getSortedPointsByLinkCode2(codes({L"top"}), chain.links, chain.points, side);
            expectOwnedCopies(chain.links, chain.points, made);
            const std::string wrong = envelopeFault(links, chain.segments(), side, 1e-9);
            EXPECT_TRUE(wrong.empty()) << "round " << round << ", side " << side << ": " << wrong;
        }
    }
}

// The same with starts that nearly meet: each link's left end moved by 1e-6 to 5e-4 (less than
// tol) left or right of its whole-number place, and up or down by as much for every other
// link, so that starts meant as one differ a little. Moving a start by less than tol changes
// a link's height at the sampled offsets (0.2 m or more from any end, slopes up to 10) by
// less than 0.03 m: the chain must be that envelope within 0.03 m, without holes.
TEST_F(ExtractTest, RandomLinksWithNearlyMeetingStartsGiveTheirEnvelope)
{
    Draw next;
    const auto nudge = [&next]() { return (next(0, 1) == 0 ? -1.0 : 1.0) * next(1, 500) * 1e-6; };
    for (int round = 0; round < 500; ++round)
    {
        std::vector<Segment> links;
        for (int count = next(2, 6); count > 0; --count)
        {
            int x0 = next(-10, 10);
            int x1 = next(-10, 10);
            while (x1 == x0)
                x1 = next(-10, 10);
            if (x1 < x0)
                std::swap(x0, x1);
            const double y0 = next(-5, 5), y1 = next(-5, 5);
            links.push_back({x0 + nudge(), y0 + (count % 2 == 0 ? nudge() : 0.0), double(x1), y1});
        }
        for (const int side : {1, 0})
        {
            VdDbRedSection made;
            Builder builder(frozenSet(made), true);
            for (const Segment& s : links)
                builder.link(s);
            Chain chain;
            made.getSortedPointsByLinkCode2(codes({L"top"}), chain.links, chain.points, side);
            expectOwnedCopies(chain.links, chain.points, made);
            const std::string wrong = envelopeFault(links, chain.segments(), side, 0.03);
            EXPECT_TRUE(wrong.empty()) << "round " << round << ", side " << side << ": " << wrong;
        }
    }
}

// Ends the section shares stay shared in the chain: one copy per section point.
TEST_F(ExtractTest, SharedEndsStaySharedInTheChain)
{
    Builder builder(frozenSet(section), true);
    builder.link({-6, 0, -2, 0.5});
    builder.link({-2, 0.5, 3, 0.2});
    builder.link({3, 0.2, 7, -1});
    builder.link({20, 0, 21, 0}, L"Other");
    Chain chain;
    section.getSortedPointsByLinkCode2(codes({L"Top"}), chain.links, chain.points, 1);
    expectSegments(chain.segments(), {{-6, 0, -2, 0.5}, {-2, 0.5, 3, 0.2}, {3, 0.2, 7, -1}});
    ASSERT_EQ(chain.points.length(), 4);
    EXPECT_EQ(chain.links[0]->endPoint(), chain.links[1]->startPoint());
    EXPECT_EQ(chain.links[1]->endPoint(), chain.links[2]->startPoint());
    expectOwnedCopies(chain.links, chain.points, section);
    // Codes and numbers come with the copies.
    EXPECT_TRUE(chain.links[1]->hasCode(L"TOP"));
    EXPECT_EQ(chain.links[1]->number(), 1);

    Chain none;
    section.getSortedPointsByLinkCode2(codes({L"Absent"}), none.links, none.points, 1);
    EXPECT_TRUE(none.links.isEmpty());
    EXPECT_TRUE(none.points.isEmpty());
}

// A link whose end did not resolve has no place in the chain nor among the link ends.
TEST_F(ExtractTest, LinksWithoutBothEndsTakeNoPart)
{
    VdRsAppliedSubassembly& record = frozenSet(section);
    Builder builder(record, true);
    builder.link({-3, 0, 3, 0});
    builder.link({-1, 5, 1, 5});
    record.removePoint(3, 1); // (1, 5): the second link loses its end
    Chain chain;
    section.getSortedPointsByLinkCode2(codes({L"Top"}), chain.links, chain.points, 1);
    expectSegments(chain.segments(), {{-3, 0, 3, 0}});
    AcArray<VdRsCorridorPoint*> left, right;
    section.getSortedPointsByLinkCode(L"Top", left, right);
    RedSectionRoadTest::expectPoints(positions(left), {{-3, 0}});
    RedSectionRoadTest::expectPoints(positions(right), {{3, 0}});
}

// Coded points split at offset 0, each list from the outer edge to the axis; a point at an
// offset already listed goes before those entries, one at a listed position is left out.
TEST_F(ExtractTest, PointListsSplitAtTheAxis)
{
    Builder builder(frozenSet(section), false);
    builder.point(-3, 0, L"P");
    builder.point(-7, 1, L"p");
    builder.point(0, 0, L"P");
    builder.point(4, 0, L"P");
    builder.point(4, 0, L"p"); // at a listed position, right
    builder.point(4, 2, L"P");
    builder.point(-3, 0, L"P"); // at a listed position, left
    builder.point(9, 0, L"P");
    builder.point(-3, 5, L"P");
    builder.point(1, 1, L"Q");
    AcArray<VdRsCorridorPoint*> left, right;
    section.getSortedPointsByPointCode(L"P", left, right);
    RedSectionRoadTest::expectPoints(positions(left), {{-7, 1}, {-3, 5}, {-3, 0}});
    RedSectionRoadTest::expectPoints(positions(right), {{9, 0}, {4, 2}, {4, 0}, {0, 0}});
    // The section's own points.
    AcArray<VdRsCorridorPoint*> own;
    section.appliedAssembly().getPoints(own);
    EXPECT_EQ(left[2], own[0]);
    EXPECT_EQ(right[3], own[2]);

    AcArray<VdRsCorridorPoint*> both, bothRight;
    section.getSortedPointsByPointCodes(codes({L"P", L"Q"}), both, bothRight);
    RedSectionRoadTest::expectPoints(positions(bothRight), {{9, 0}, {4, 2}, {4, 0}, {1, 1}, {0, 0}});
}

// The ends of coded links, start then end, each position once (closer than 1e-7 is one).
TEST_F(ExtractTest, LinkEndsSplitAtTheAxisOncePerPosition)
{
    Builder builder(frozenSet(section), false);
    builder.link({-5, 0, 0, 0});
    builder.link({0, 0, 5, 1});
    builder.link({5, 1 + 5e-8, 6, 0});
    builder.link({-8, 3, -5, 0});
    builder.link({-20, 0, 20, 0}, L"Other");
    AcArray<VdRsCorridorPoint*> left, right;
    section.getSortedPointsByLinkCode(L"TOP", left, right);
    RedSectionRoadTest::expectPoints(positions(left), {{-5, 0}, {-8, 3}});
    RedSectionRoadTest::expectPoints(positions(right), {{0, 0}, {5, 1}, {6, 0}});
}

// The chain plus the coded points it does not span; direction 1 keeps the left part (the link
// across the axis stays), 2 the right part. Points dropped from the list stay with the link
// points, which the caller frees.
TEST_F(ExtractTest, ChainWithPointsAndDirections)
{
    Builder builder(frozenSet(section), true);
    builder.link({-10, 0, -4, 0});
    builder.link({-4, 0, 3, 0});
    builder.link({3, 0, 8, 1});
    builder.point(-12, -1, L"P");
    builder.point(-6, 0.5, L"P"); // spanned by the chain
    builder.point(10, 2, L"P");
    builder.point(8, 3, L"P"); // at the chain's end offset: spanned

    struct Case
    {
        int direction;
        std::vector<Segment> links;
        std::vector<AcGePoint2d> points;
    };
    const std::vector<Case> cases = {
        {0, {{-10, 0, -4, 0}, {-4, 0, 3, 0}, {3, 0, 8, 1}}, {{-12, -1}, {10, 2}}},
        {1, {{-10, 0, -4, 0}, {-4, 0, 3, 0}}, {{-12, -1}}},
        {2, {{-4, 0, 3, 0}, {3, 0, 8, 1}}, {{10, 2}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.direction);
        AcArray<VdRsCorridorPoint*> points;
        Chain chain;
        section.getSortedPointsByPointAndLinkCodes(codes({L"P"}), codes({L"Top"}), points, chain.links, chain.points,
                                                   1, c.direction);
        expectSegments(chain.segments(), c.links);
        RedSectionRoadTest::expectPoints(positions(points), c.points);
        EXPECT_EQ(chain.points.length(), 6) << "four chain points and the two unspanned points";
        for (const VdRsCorridorPoint* point : points)
            EXPECT_NE(std::find(chain.points.begin(), chain.points.end(), point), chain.points.end());
        expectOwnedCopies(chain.links, chain.points, section);
    }
}

// Into a cross section as (offset, absolute elevation): mode 0 every coded end by offset, 1
// the upper envelope, 2 the lower; clear 0 keeps what the cross section holds.
TEST_F(ExtractTest, ChainIntoACrossSection)
{
    VdDbRedSectionTestAccess::setOrigin(section, AcGePoint3d(0.0, 0.0, 100.0));
    Builder builder(frozenSet(section), true);
    builder.link({-10, 0, 10, 0});
    builder.link({-2, 1, 2, 1});

    struct Case
    {
        int mode;
        std::vector<AcGePoint2d> points;
    };
    const std::vector<Case> cases = {
        {0, {{-10, 100}, {-2, 101}, {2, 101}, {10, 100}}},
        {1, {{-10, 100}, {-2 - kTol, 100}, {-2, 101}, {2, 101}, {2 + kTol, 100}, {10, 100}}},
        {2, {{-10, 100}, {10, 100}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        VdDbCrossSection cross;
        cross.pointAppend(50.0, 7.0);
        EXPECT_EQ(section.transformToSurfaceByLinkCodes(&cross, codes({L"Top"}), c.mode, 1), 1);
        AcGePoint2dArray written;
        cross.polyline(written, 0);
        RedSectionRoadTest::expectPoints(std::vector<AcGePoint2d>(written.begin(), written.end()), c.points);
    }

    VdDbCrossSection kept;
    kept.pointAppend(0.0, 7.0);
    EXPECT_EQ(section.transformToSurfaceByLinkCodes(&kept, codes({L"Top"}), 2, 0), 1);
    AcGePoint2dArray written;
    kept.polyline(written, 0);
    RedSectionRoadTest::expectPoints(std::vector<AcGePoint2d>(written.begin(), written.end()),
                                     {{-10, 100}, {0, 7}, {10, 100}});

    // Codes that select nothing empty the cross section when it is cleared.
    EXPECT_EQ(section.transformToSurfaceByLinkCodes(&kept, codes({L"None"}), 1, 1), 1);
    EXPECT_EQ(kept.pointCount(), 0);
    EXPECT_EQ(section.transformToSurfaceByLinkCodes(nullptr, codes({L"Top"}), 1, 1), 0);
}

// A section outside a drawing has no sample line: nothing placed, nothing drawn.
TEST_F(ExtractTest, WithoutSampleLineNothingIsPlacedOrDrawn)
{
    Builder builder(frozenSet(section), true);
    builder.link({-1, 0, 1, 0});
    AcArray<AcGePoint3d> world;
    world.append(AcGePoint3d(7.0, 7.0, 7.0));
    section.getPoints3DByLinkCodes(codes({L"Top"}), world);
    ASSERT_EQ(world.length(), 1);
    EXPECT_EQ(world[0], AcGePoint3d(7.0, 7.0, 7.0));
    AcDbPolyline polyline;
    polyline.addVertexAt(0, AcGePoint2d(1.0, 2.0));
    EXPECT_EQ(section.drawTransformationToSurfaceByLinkCodes(codes({L"Top"}), &polyline, 0), 0);
    EXPECT_EQ(polyline.numVerts(), 1u);
    VdDbEntities entities;
    EXPECT_EQ(section.drawTransformationToSurfaceByPointCodes(codes({L"Top"}), &entities), 0);
}

// The road of the calculation tests: the section at station 50 of a road at 30 degrees, its
// origin at the profile's 102.5.
class ExtractRoadTest : public RedSectionRoadTest
{
protected:
    // Elements by hand in the frozen set of the drawing's section, its origin at elevation z.
    template <class Fill> void frozenSection(double z, Fill fill)
    {
        withSection([&](VdDbRedSection& s) {
            VdDbRedSectionTestAccess::setOrigin(s, AcGePoint3d(0.0, 0.0, z));
            Builder builder(frozenSet(s), true);
            fill(builder);
        });
    }

    // What the two drawings into a section view fill, each holding something beforehand: a
    // circle in the list, one vertex in the polyline.
    struct Drawn
    {
        Drawn()
        {
            entities.append(new AcDbCircle(AcGePoint3d(), AcGeVector3d::kZAxis, 9.0));
            polyline.addVertexAt(0, AcGePoint2d(-1.0, -1.0));
        }
        VdDbEntities entities;
        AcDbPolyline polyline;
    };

    // The circles of the points coded "P" and the polyline of the links coded "Top" (mode);
    // the two answers.
    std::pair<int, int> draw(Drawn& drawn, int mode)
    {
        std::pair<int, int> answers(-1, -1);
        withSection([&](VdDbRedSection& s) {
            answers.first = s.drawTransformationToSurfaceByPointCodes(codes({L"p"}), &drawn.entities);
            answers.second = s.drawTransformationToSurfaceByLinkCodes(codes({L"Top"}), &drawn.polyline, mode);
        });
        return answers;
    }
};

// The lane's link ends in the world: the origin on the road at the profile's elevation, the
// edge 3.5 to the right of travel at -2 %.
TEST_F(ExtractRoadTest, LinkEndsInWorldCoordinates)
{
    calculate();
    AcArray<AcGePoint3d> world;
    world.append(AcGePoint3d(7.0, 7.0, 7.0));
    withSection([&](VdDbRedSection& s) { s.getPoints3DByLinkCodes(codes({L"TOP"}), world); }, AcDb::kForRead);
    const AcGePoint2d origin = kStart + kAlong * 50.0;
    const AcGePoint2d edge = origin + kRight * 3.5;
    ASSERT_EQ(world.length(), 2);
    EXPECT_NEAR(world[0].x, origin.x, 1e-9);
    EXPECT_NEAR(world[0].y, origin.y, 1e-9);
    EXPECT_NEAR(world[0].z, 102.5, 1e-9);
    EXPECT_NEAR(world[1].x, edge.x, 1e-9);
    EXPECT_NEAR(world[1].y, edge.y, 1e-9);
    EXPECT_NEAR(world[1].z, 102.5 - 0.07, 1e-9);

    // Codes that select nothing: an emptied array.
    withSection([&](VdDbRedSection& s) { s.getPoints3DByLinkCodes(codes({L"None"}), world); }, AcDb::kForRead);
    EXPECT_TRUE(world.isEmpty());
}

// A computed section: the lane (its edge 3.5 to the right at -2 %) with a ditch on its edge,
// one unit deep and wide. The lane's edge and the ditch's hinge are points of two subassemblies
// at one place; the chain runs on through them, and the cross section takes that place once.
TEST_F(ExtractRoadTest, ChainOfAComputedSection)
{
    addSubassembly(L"Ditch", assemblyId, link(laneId, 1, 0), L"Кювет");
    withSection([](VdDbRedSection& s) {
        s.reloadTargets();
        s.calculate();
    });
    const double edge = 3.5 * -0.02;
    const std::vector<Segment> expected = {
        {0, 0, 3.5, edge}, {3.5, edge, 4.5, edge - 1}, {4.5, edge - 1, 5.5, edge - 1}, {5.5, edge - 1, 6.5, edge}};
    for (const int side : {1, 0})
    {
        SCOPED_TRACE(side);
        Chain chain;
        withSection(
            [&](VdDbRedSection& s) {
                s.getSortedPointsByLinkCode2(codes({L"top", L"SLOPE", L"Bottom"}), chain.links, chain.points, side);
                expectOwnedCopies(chain.links, chain.points, s);
            },
            AcDb::kForRead);
        expectSegments(chain.segments(), expected);
        EXPECT_EQ(chain.points.length(), 6);
    }

    VdDbCrossSection cross;
    withSection([&](VdDbRedSection& s) {
        EXPECT_EQ(s.transformToSurfaceByLinkCodes(&cross, codes({L"Top", L"Slope", L"Bottom"}), 1, 1), 1);
    });
    AcGePoint2dArray written;
    cross.polyline(written, 0);
    expectPoints(std::vector<AcGePoint2d>(written.begin(), written.end()),
                 {{0, 102.5}, {3.5, 102.5 + edge}, {4.5, 101.5 + edge}, {5.5, 101.5 + edge}, {6.5, 102.5 + edge}});
}

// Points (-7, -1.2), (2, 0.6), (9, 0) of a section at origin z 150 in a view at (1000, 500),
// h 1, v 10, datum 145: y = 500 + (150 - 145) 10 + elevation 10.
TEST_F(ExtractRoadTest, CodedPointsAndLinksInTheFirstSectionView)
{
    frozenSection(150.0, [](Builder& b) {
        b.point(-7, -1.2, L"P");
        b.point(2, 0.6, L"P");
        b.point(9, 0, L"P");
        b.link({-7, -1.2, 2, 0.6});
        b.link({2, 0.6, 9, 0});
    });
    const std::vector<AcGePoint2d> expected = {{993, 538}, {1002, 556}, {1009, 550}};
    addSectionView(lineId, AcGePoint2d(1000.0, 500.0), 1.0, 10.0, 145.0);
    addSectionView(lineId, AcGePoint2d(-400.0, 0.0), 3.0, 3.0, 140.0); // not the first

    Drawn drawn;
    EXPECT_EQ(draw(drawn, 0), std::make_pair(1, 1));
    const VdDbEntities& entities = drawn.entities;
    const AcDbPolyline& polyline = drawn.polyline;
    ASSERT_EQ(entities.count(), 6);
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        const auto* circle = AcDbCircle::cast(entities.at(i));
        ASSERT_NE(circle, nullptr);
        EXPECT_NEAR(circle->center().x, expected[static_cast<std::size_t>(i / 2)].x, 1e-9);
        EXPECT_NEAR(circle->center().y, expected[static_cast<std::size_t>(i / 2)].y, 1e-9);
        EXPECT_EQ(circle->center().z, 0.0);
        EXPECT_EQ(circle->radius(), i % 2 == 0 ? 1.0 : 0.5);
        EXPECT_EQ(circle->normal(), AcGeVector3d::kZAxis);
    }
    ASSERT_EQ(polyline.numVerts(), 3u);
    for (unsigned int i = 0; i < 3; ++i)
    {
        AcGePoint2d vertex;
        ASSERT_EQ(polyline.getPointAt(i, vertex), Acad::eOk);
        EXPECT_NEAR(vertex.x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(vertex.y, expected[i].y, 1e-9) << i;
    }
    // The chain (mode 1) of these links is the same three points.
    EXPECT_EQ(draw(drawn, 1), std::make_pair(1, 1));
    ASSERT_EQ(polyline.numVerts(), 3u);
    AcGePoint2d last;
    polyline.getPointAt(2, last);
    EXPECT_NEAR(last.x, 1009.0, 1e-9);
    EXPECT_NEAR(last.y, 550.0, 1e-9);
}

// A sample line without section views gives 0 and leaves the outputs alone; an assembly that
// does not open leaves the polyline and draws no circle (the list is emptied).
TEST_F(ExtractRoadTest, NoViewOrNoAssemblyDrawsNothing)
{
    frozenSection(150.0, [](Builder& b) {
        b.point(1, 0, L"P");
        b.link({0, 0, 1, 0});
    });
    Drawn drawn;
    EXPECT_EQ(draw(drawn, 0), std::make_pair(0, 0));
    EXPECT_EQ(drawn.entities.count(), 1);
    EXPECT_EQ(drawn.polyline.numVerts(), 1u);

    addSectionView(lineId, AcGePoint2d(1000.0, 500.0), 1.0, 10.0, 145.0);
    {
        // Held open for write, the assembly does not open for the drawing.
        AcDbObjectPointer<AcDbEntity> assembly(assemblyId, AcDb::kForWrite);
        ASSERT_EQ(assembly.openStatus(), Acad::eOk);
        EXPECT_EQ(draw(drawn, 0), std::make_pair(1, 1));
    }
    EXPECT_EQ(drawn.entities.count(), 0);
    EXPECT_EQ(drawn.polyline.numVerts(), 1u);
    EXPECT_EQ(draw(drawn, 0), std::make_pair(1, 1));
    EXPECT_EQ(drawn.entities.count(), 2);
    EXPECT_EQ(drawn.polyline.numVerts(), 2u);
}
} // namespace vdDbRedSectionExtractTest
