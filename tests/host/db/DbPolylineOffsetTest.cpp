// Offsets of the lightweight polyline against hand-drawn results: sides, corners (arcs round
// outer corners with OFFSETGAPTYPE 1, extended neighbours with 0, the default; trims at inner
// ones), arcs kept as arcs, collapsing segments and outlines.

#include "db/AcDbPolyline.h"
#include "db/DbOffsetGapType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace dbPolylineOffsetTest
{
namespace
{
constexpr double kPi = std::numbers::pi;
const double kQuarter = std::tan(kPi / 8.0); // bulge of a quarter turn

struct V
{
    double x, y, bulge;
};

std::unique_ptr<AcDbPolyline> makePolyline(const std::vector<V>& vertices, bool closed = false)
{
    auto p = std::make_unique<AcDbPolyline>();
    for (const V& v : vertices)
        p->addVertexAt(p->numVerts(), {v.x, v.y}, v.bulge);
    p->setClosed(closed);
    return p;
}

// The single offset curve, owned by the caller.
std::unique_ptr<AcDbPolyline> offsetOf(const AcDbPolyline& p, double d)
{
    AcDbVoidPtrArray curves;
    const Acad::ErrorStatus es = p.getOffsetCurves(d, curves);
    EXPECT_EQ(es, Acad::eOk);
    if (es != Acad::eOk || curves.length() != 1)
    {
        for (int i = 0; i < curves.length(); ++i)
            delete static_cast<AcRxObject*>(curves[i]);
        return nullptr;
    }
    return std::unique_ptr<AcDbPolyline>(AcDbPolyline::cast(static_cast<AcRxObject*>(curves[0])));
}

void expectVertices(const AcDbPolyline& p, const std::vector<V>& expected)
{
    ASSERT_EQ(p.numVerts(), expected.size());
    for (unsigned int i = 0; i < p.numVerts(); ++i)
    {
        SCOPED_TRACE(i);
        AcGePoint2d pt;
        double bulge = 0;
        p.getPointAt(i, pt);
        p.getBulgeAt(i, bulge);
        EXPECT_NEAR(pt.x, expected[i].x, 1e-9);
        EXPECT_NEAR(pt.y, expected[i].y, 1e-9);
        EXPECT_NEAR(bulge, expected[i].bulge, 1e-9);
    }
}

// Every point of the offset lies at |d| from the original (sampled), which no construction
// shortcut can fake.
void expectAtDistance(const AcDbPolyline& original, const AcDbPolyline& offset, double d)
{
    double end = 0;
    offset.getEndParam(end);
    for (double t = 0; t <= end; t += end / 97.0)
    {
        AcGePoint3d on, nearest;
        offset.getPointAtParam(t, on);
        original.getClosestPointTo(on, nearest);
        EXPECT_NEAR(on.distanceTo(nearest), std::fabs(d), 1e-9) << "at " << t;
    }
}
// The offsets that round their outer corners (OFFSETGAPTYPE 1).
class DbPolylineOffsetTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(vdhost::setOffsetGapType(1)); }
    void TearDown() override { vdhost::setOffsetGapType(0); }
};
} // namespace

TEST_F(DbPolylineOffsetTest, OuterCornersGetArcsInnerCornersAreTrimmed)
{
    // An L turning left: positive distances go right, round the outside of the corner.
    const auto l = makePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    const auto outside = offsetOf(*l, 1.0);
    ASSERT_NE(outside, nullptr);
    expectVertices(*outside, {{0, -1, 0}, {10, -1, kQuarter}, {11, 0, 0}, {11, 10, 0}});
    expectAtDistance(*l, *outside, 1.0);
    const auto inside = offsetOf(*l, -1.0);
    ASSERT_NE(inside, nullptr);
    expectVertices(*inside, {{0, 1, 0}, {9, 1, 0}, {9, 10, 0}});
    expectAtDistance(*l, *inside, 1.0);
}

TEST_F(DbPolylineOffsetTest, ArcsStayConcentricArcs)
{
    // The slot: a line, a counter-clockwise half circle of radius 5 about (10,5), a line back.
    const auto slot = makePolyline({{0, 0, 0}, {10, 0, 1}, {10, 10, 0}, {0, 10, 0}});
    struct Row
    {
        double d;
        std::vector<V> expected;
    } rows[] = {
        {1.0, {{0, -1, 0}, {10, -1, 1}, {10, 11, 0}, {0, 11, 0}}},
        {-1.0, {{0, 1, 0}, {10, 1, 1}, {10, 9, 0}, {0, 9, 0}}},
        {-4.0, {{0, 4, 0}, {10, 4, 1}, {10, 6, 0}, {0, 6, 0}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.d);
        const auto offset = offsetOf(*slot, row.d);
        ASSERT_NE(offset, nullptr);
        expectVertices(*offset, row.expected);
        expectAtDistance(*slot, *offset, row.d);
        EXPECT_EQ(offset->segType(1), AcDbPolyline::kArc);
    }
    // A clockwise arc grows on the left (negative distances).
    const auto cw = makePolyline({{0, 0, -1}, {10, 0, 0}});
    const auto grown = offsetOf(*cw, -2.0);
    ASSERT_NE(grown, nullptr);
    expectVertices(*grown, {{-2, 0, -1}, {12, 0, 0}});
}

TEST_F(DbPolylineOffsetTest, ClosedOutlinesGrowRoundedAndShrinkUntilTheyTurnInsideOut)
{
    // Counter-clockwise square: the right of travel is outside.
    const auto square = makePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    const auto grown = offsetOf(*square, 1.0);
    ASSERT_NE(grown, nullptr);
    EXPECT_TRUE(grown->isClosed());
    expectVertices(*grown, {{0, -1, 0},
                            {10, -1, kQuarter},
                            {11, 0, 0},
                            {11, 10, kQuarter},
                            {10, 11, 0},
                            {0, 11, kQuarter},
                            {-1, 10, 0},
                            {-1, 0, kQuarter}});
    double area = 0;
    grown->getArea(area);
    EXPECT_NEAR(area, 140.0 + kPi, 1e-9); // the square, four strips, four quarter circles
    const auto shrunk = offsetOf(*square, -1.0);
    ASSERT_NE(shrunk, nullptr);
    expectVertices(*shrunk, {{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}});

    // A circle of two half circles: radius 5 about (5,0).
    const auto circle = makePolyline({{0, 0, 1}, {10, 0, 1}}, true);
    const auto bigger = offsetOf(*circle, 2.0);
    ASSERT_NE(bigger, nullptr);
    expectVertices(*bigger, {{-2, 0, 1}, {12, 0, 1}});

    // Past the middle nothing is left.
    for (const double d : {-5.0, -6.0, -50.0})
    {
        AcDbVoidPtrArray curves;
        EXPECT_EQ(square->getOffsetCurves(d, curves), Acad::eDegenerateGeometry) << d;
        EXPECT_EQ(curves.length(), 0);
    }
    AcDbVoidPtrArray curves;
    EXPECT_EQ(circle->getOffsetCurves(-5.0, curves), Acad::eDegenerateGeometry);
    EXPECT_EQ(circle->getOffsetCurves(-7.0, curves), Acad::eDegenerateGeometry);
    EXPECT_EQ(curves.length(), 0);
}

TEST_F(DbPolylineOffsetTest, ASegmentTheOffsetTurnsRoundIsLeftOut)
{
    // A short middle step into a wide U: offset inwards by more than half the step, the
    // step's offset reverses and the two long sides meet directly.
    const auto u = makePolyline({{0, 10, 0}, {0, 0, 0}, {1, 0, 0}, {1, 10, 0}});
    // Travel down, right, up: inside the U is on the left.
    const auto inner = offsetOf(*u, -0.5);
    ASSERT_NE(inner, nullptr);
    expectVertices(*inner, {{0.5, 10, 0}, {0.5, 0.5, 0}, {0.5, 10, 0}});

    // A notch whose bottom is narrower than the offset: the bottom goes, the sides are
    // trimmed where they cross.
    const auto notch = makePolyline({{0, 10, 0}, {4, 0, 0}, {6, 0, 0}, {10, 10, 0}});
    const auto lifted = offsetOf(*notch, -2.0);
    ASSERT_NE(lifted, nullptr);
    ASSERT_EQ(lifted->numVerts(), 3u);
    AcGePoint3d apex;
    lifted->getPointAt(1, apex);
    // The sides moved 2 inwards cross on the axis x = 5: the side through (4,0) with
    // direction (-2,5)/sqrt(29) moved by 2 along its inner normal.
    // Both sides are 2 away from the apex: it lies on the axis at sqrt(29) - 2.5.
    EXPECT_NEAR(apex.x, 5.0, 1e-9);
    EXPECT_NEAR(apex.y, std::sqrt(29.0) - 2.5, 1e-9);
    expectAtDistance(*notch, *lifted, 2.0);
}

TEST_F(DbPolylineOffsetTest, TheOffsetKeepsThePlaneAndProperties)
{
    const auto p = makePolyline({{0, 0, 0}, {10, 0, 0.5}, {20, 0, 0}});
    p->setNormal(AcGeVector3d(0, 0, -1));
    p->setElevation(3.0);
    p->setColorIndex(5);
    p->setConstantWidth(0.5);
    const auto o = offsetOf(*p, 1.0);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->normal().isEqualTo(AcGeVector3d(0, 0, -1)));
    EXPECT_EQ(o->elevation(), 3.0);
    EXPECT_EQ(o->colorIndex(), 5);
    double width = 0;
    EXPECT_EQ(o->getConstantWidth(width), Acad::eOk);
    EXPECT_EQ(width, 0.5);
    expectAtDistance(*p, *o, 1.0);
    // Offsets in both directions lie on either side.
    const auto other = offsetOf(*p, -1.0);
    ASSERT_NE(other, nullptr);
    AcGePoint2d a, b;
    o->getPointAt(0, a);
    other->getPointAt(0, b);
    EXPECT_NEAR(a.y, -1.0, 1e-12);
    EXPECT_NEAR(b.y, 1.0, 1e-12);
}

TEST_F(DbPolylineOffsetTest, EveryPointOfTheOffsetIsAtTheDistanceFromTheOriginal)
{
    // Corners between lines and arcs turning both ways, open and closed, both sides.
    const std::vector<std::pair<std::vector<V>, bool>> shapes = {
        {{{0, 0, 0.3}, {5, 2, -0.4}, {10, 0, 0}, {15, 3, 0.5}, {20, 0, 0}}, false},
        {{{0, 0, 0}, {10, 0, 0.5}, {10, 8, 0}, {0, 8, -0.3}}, true},
        {{{0, 0, 0}, {10, 0, 0}, {10, 8, 0}, {5, 3, 0}, {0, 8, 0}}, true},
        {{{0, 0, -0.2}, {6, 0, 0}, {6, 6, 0.7}, {0, 6, 0}}, false},
    };
    for (size_t k = 0; k < shapes.size(); ++k)
    {
        const auto p = makePolyline(shapes[k].first, shapes[k].second);
        for (const double d : {0.3, -0.3, 0.8, -0.8})
        {
            SCOPED_TRACE(testing::Message() << "shape " << k << " distance " << d);
            const auto offset = offsetOf(*p, d);
            ASSERT_NE(offset, nullptr);
            EXPECT_EQ(offset->isClosed(), p->isClosed());
            expectAtDistance(*p, *offset, d);
        }
    }
}

namespace
{
// All offset curves, owned by the caller.
std::vector<std::unique_ptr<AcDbPolyline>> offsetsOf(const AcDbPolyline& p, double d)
{
    AcDbVoidPtrArray curves;
    EXPECT_EQ(p.getOffsetCurves(d, curves), Acad::eOk);
    std::vector<std::unique_ptr<AcDbPolyline>> out;
    for (int i = 0; i < curves.length(); ++i)
        out.emplace_back(AcDbPolyline::cast(static_cast<AcRxObject*>(curves[i])));
    return out;
}

// The vertices of a closed polyline, starting anywhere, in order.
void expectLoop(const AcDbPolyline& p, const std::vector<V>& expected)
{
    ASSERT_TRUE(p.isClosed());
    ASSERT_EQ(p.numVerts(), expected.size());
    unsigned int first = 0;
    for (unsigned int i = 0; i < p.numVerts(); ++i)
    {
        AcGePoint2d pt;
        p.getPointAt(i, pt);
        if (pt.distanceTo(AcGePoint2d(expected[0].x, expected[0].y)) < 1e-9)
            first = i;
    }
    for (unsigned int k = 0; k < p.numVerts(); ++k)
    {
        SCOPED_TRACE(k);
        const unsigned int i = (first + k) % p.numVerts();
        AcGePoint2d pt;
        double bulge = 0;
        p.getPointAt(i, pt);
        p.getBulgeAt(i, bulge);
        EXPECT_NEAR(pt.x, expected[k].x, 1e-9);
        EXPECT_NEAR(pt.y, expected[k].y, 1e-9);
        EXPECT_NEAR(bulge, expected[k].bulge, 1e-9);
    }
}
} // namespace

TEST_F(DbPolylineOffsetTest, AnOffsetCrossingItselfIsCutIntoTheLoopsAtTheDistance)
{
    // The dumbbell: two 10 x 10 squares joined by a bar 2 high. Counter-clockwise, so inwards
    // is to the left (negative distances).
    const std::vector<V> dumbbell = {{0, 0, 0},  {10, 0, 0}, {10, 4, 0},  {20, 4, 0}, {20, 0, 0},  {30, 0, 0},
                                     {30, 10, 0}, {20, 10, 0}, {20, 6, 0}, {10, 6, 0}, {10, 10, 0}, {0, 10, 0}};
    const auto closed = makePolyline(dumbbell, true);
    // Moved 2 inwards the bar vanishes: what stays of each square is the 6 x 6 square 2 inside
    // it, with the rounds of radius 2 about the bar's corners, (10, 4) and (10, 6) on the left,
    // bulging out of its side towards the bar until they cross at (10 - sqrt 3, 5), 30 degrees
    // round each.
    const double r3 = std::sqrt(3.0);
    const double b30 = std::tan(kPi / 6.0 / 4.0); // bulge of a 30 degree arc
    const auto loops = offsetsOf(*closed, -2.0);
    ASSERT_EQ(loops.size(), 2u);
    const bool leftFirst = loops[0]->numVerts() > 0 && [&]
    {
        AcGePoint2d pt;
        loops[0]->getPointAt(0, pt);
        return pt.x < 15.0;
    }();
    const AcDbPolyline& left = *loops[leftFirst ? 0 : 1];
    const AcDbPolyline& right = *loops[leftFirst ? 1 : 0];
    expectLoop(left, {{2, 2, 0}, {8, 2, 0}, {8, 4, -b30}, {10 - r3, 5, -b30}, {8, 6, 0}, {8, 8, 0}, {2, 8, 0}});
    expectLoop(right, {{22, 2, 0}, {28, 2, 0}, {28, 8, 0}, {22, 8, 0}, {22, 6, -b30}, {20 + r3, 5, -b30}, {22, 4, 0}});
    // Each round cap adds 2 - sqrt(3) / 2 - pi / 3 to the 36 of the square (a strip 2 wide
    // less the circular segment), twice.
    const double area = 36.0 + 2.0 * (2.0 - r3 / 2.0 - kPi / 3.0);
    for (const AcDbPolyline* loop : {&left, &right})
    {
        double a = 0;
        loop->getArea(a);
        EXPECT_NEAR(a, area, 1e-9);
        expectAtDistance(*closed, *loop, 2.0);
    }

    // Open, the dumbbell keeps the left square as an open piece from the start to the end
    // of the offset, and the right square as a loop.
    const auto open = makePolyline(dumbbell, false);
    const auto pieces = offsetsOf(*open, -2.0);
    ASSERT_EQ(pieces.size(), 2u);
    const AcDbPolyline& openPart = pieces[0]->isClosed() ? *pieces[1] : *pieces[0];
    const AcDbPolyline& loopPart = pieces[0]->isClosed() ? *pieces[0] : *pieces[1];
    EXPECT_FALSE(openPart.isClosed());
    expectVertices(openPart, {{0, 2, 0}, {8, 2, 0}, {8, 4, -b30}, {10 - r3, 5, -b30}, {8, 6, 0}, {8, 8, 0}, {0, 8, 0}});
    expectLoop(loopPart, {{22, 2, 0}, {28, 2, 0}, {28, 8, 0}, {22, 8, 0}, {22, 6, -b30}, {20 + r3, 5, -b30}, {22, 4, 0}});
    for (const auto& piece : pieces)
        expectAtDistance(*open, *piece, 2.0);
}

TEST_F(DbPolylineOffsetTest, StarShapedOutlinesOffsetToCurvesAtTheDistance)
{
    // Star-shaped outlines, arms wide at the tip and narrow at the neck, some sides bulged:
    // inwards their offsets pinch off into a loop per arm, outwards the notches between the
    // arms fill in. Whatever the pieces, every point answered lies at the distance from the
    // outline.
    unsigned int seed = 12345;
    const auto next = [&seed]
    {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) & 0xffff) / 65535.0;
    };
    for (int shape = 0; shape < 12; ++shape)
    {
        std::vector<V> vertices;
        const int arms = 3 + shape % 3;
        for (int arm = 0; arm < arms; ++arm)
            for (int k = 0; k < 3; ++k)
            {
                const double angle = 2.0 * kPi * (arm + (k + 0.5 * next()) / 3.5) / arms;
                const double radius = k == 0 ? 1.5 + next() : 9.0 + 4.0 * next();
                const double bulge = shape % 3 == 0 ? 0.0 : 0.3 * next() - 0.1;
                vertices.push_back({radius * std::cos(angle), radius * std::sin(angle), bulge});
            }
        for (const bool closed : {true, false})
        {
            const auto p = makePolyline(vertices, closed);
            for (const double d : {-2.5, -1.0, 1.0, 3.0})
            {
                SCOPED_TRACE(testing::Message() << "shape " << shape << (closed ? " closed" : " open") << " distance " << d);
                AcDbVoidPtrArray curves;
                const Acad::ErrorStatus es = p->getOffsetCurves(d, curves);
                std::vector<std::unique_ptr<AcDbPolyline>> owned;
                for (int i = 0; i < curves.length(); ++i)
                    owned.emplace_back(AcDbPolyline::cast(static_cast<AcRxObject*>(curves[i])));
                if (es == Acad::eDegenerateGeometry)
                {
                    EXPECT_TRUE(owned.empty());
                    continue;
                }
                ASSERT_EQ(es, Acad::eOk);
                ASSERT_FALSE(owned.empty());
                for (const auto& offset : owned)
                {
                    ASSERT_NE(offset, nullptr);
                    expectAtDistance(*p, *offset, d);
                }
            }
        }
    }
}
// The default, OFFSETGAPTYPE 0: outer corners are closed by extending the neighbours.
TEST(DbPolylineMitredOffsetTest, OuterCornersAreClosedByExtendingTheNeighbours)
{
    ASSERT_EQ(vdhost::offsetGapType(), 0);
    // The L turning left: outside, the two sides meet at (11,-1); inside, trimmed as before.
    const auto l = makePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    const auto outside = offsetOf(*l, 1.0);
    ASSERT_NE(outside, nullptr);
    expectVertices(*outside, {{0, -1, 0}, {11, -1, 0}, {11, 10, 0}});
    const auto inside = offsetOf(*l, -1.0);
    ASSERT_NE(inside, nullptr);
    expectVertices(*inside, {{0, 1, 0}, {9, 1, 0}, {9, 10, 0}});

    // The square grows into the square 12 x 12; shrinking is unchanged.
    const auto square = makePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    const auto grown = offsetOf(*square, 1.0);
    ASSERT_NE(grown, nullptr);
    EXPECT_TRUE(grown->isClosed());
    expectVertices(*grown, {{-1, -1, 0}, {11, -1, 0}, {11, 11, 0}, {-1, 11, 0}});
    double area = 0;
    grown->getArea(area);
    EXPECT_NEAR(area, 144.0, 1e-9);
    const auto shrunk = offsetOf(*square, -1.0);
    ASSERT_NE(shrunk, nullptr);
    expectVertices(*shrunk, {{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}});

    // A line turning left into a clockwise quarter circle of radius 10 about (20,0): outside,
    // the line y = -1 runs on until it meets the arc's circle of radius 9 at x = 20 - sqrt 80,
    // and the arc starts back there, round to (20,9).
    const auto bend = makePolyline({{0, 0, 0}, {10, 0, -std::tan(kPi / 8.0)}, {20, 10, 0}});
    const auto bent = offsetOf(*bend, 1.0);
    ASSERT_NE(bent, nullptr);
    const double x = 20.0 - std::sqrt(80.0);
    const double sweep = -(kPi / 2.0 + std::atan(1.0 / std::sqrt(80.0)));
    expectVertices(*bent, {{0, -1, 0}, {x, -1, std::tan(sweep / 4.0)}, {20, 9, 0}});
}

TEST(DbPolylineMitredOffsetTest, NoPointOfTheOffsetComesNearerThanTheDistanceAndCornersStayOutside)
{
    // The shapes of the rounded case: each point at the distance or, on an extension past an
    // outer corner, farther.
    const std::vector<std::pair<std::vector<V>, bool>> shapes = {
        {{{0, 0, 0.3}, {5, 2, -0.4}, {10, 0, 0}, {15, 3, 0.5}, {20, 0, 0}}, false},
        {{{0, 0, 0}, {10, 0, 0.5}, {10, 8, 0}, {0, 8, -0.3}}, true},
        {{{0, 0, 0}, {10, 0, 0}, {10, 8, 0}, {5, 3, 0}, {0, 8, 0}}, true},
        {{{0, 0, -0.2}, {6, 0, 0}, {6, 6, 0.7}, {0, 6, 0}}, false},
    };
    int mitred = 0;
    for (size_t k = 0; k < shapes.size(); ++k)
    {
        const auto p = makePolyline(shapes[k].first, shapes[k].second);
        for (const double d : {0.3, -0.3, 0.8, -0.8})
        {
            SCOPED_TRACE(testing::Message() << "shape " << k << " distance " << d);
            const auto offset = offsetOf(*p, d);
            ASSERT_NE(offset, nullptr);
            EXPECT_EQ(offset->isClosed(), p->isClosed());
            double end = 0;
            offset->getEndParam(end);
            double farthest = 0.0;
            for (double t = 0; t <= end; t += end / 211.0)
            {
                AcGePoint3d on, nearest;
                offset->getPointAtParam(t, on);
                p->getClosestPointTo(on, nearest);
                EXPECT_GE(on.distanceTo(nearest), std::fabs(d) - 1e-9) << "at " << t;
                farthest = std::max(farthest, on.distanceTo(nearest));
            }
            if (farthest > std::fabs(d) + 1e-3)
                ++mitred;
            // The offset has no arc of its own: as many arcs as the original.
            int arcsBefore = 0;
            int arcsAfter = 0;
            for (unsigned int i = 0; i < p->numVerts(); ++i)
                arcsBefore += p->segType(i) == AcDbPolyline::kArc ? 1 : 0;
            for (unsigned int i = 0; i < offset->numVerts(); ++i)
                arcsAfter += offset->segType(i) == AcDbPolyline::kArc ? 1 : 0;
            EXPECT_LE(arcsAfter, arcsBefore);
        }
    }
    EXPECT_GE(mitred, 8); // the open shapes on both sides, the closed ones outwards
}
} // namespace dbPolylineOffsetTest
