/*
 * Checks the bounded and unbounded straight entities, segments, rays and lines in 2D and 3D,
 * against points, parameters and lengths worked out by hand. Most tests walk a table of named
 * cases, trace the case name, call one query and compare the answer with the row. The thread
 * through them is the parameterisation: parameter t stands for the base point plus t times the
 * stored vector, and a segment adds an interval that limits its extent. Results handed back
 * through raw pointers belong to the caller, so the tests wrap them in owners straight after the
 * call. The global tolerance is the one piece of state shared between calls, and the test that
 * changes it puts it back.
 */
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix2d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeRay2d.h"
#include "ge/AcGeRay3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace geLinearTest
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
// Serves both as an expected bound of unbounded entities and as an interval bound that a segment
// must refuse.
constexpr double kInf = std::numeric_limits<double>::infinity();

void expectNear(const AcGePoint2d& actual, const AcGePoint2d& expected, double eps = 1e-12)
{
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected, double eps = 1e-12)
{
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Owns the curves an offset call appends.
template <class Curve> std::unique_ptr<Curve> takeSingle(AcGeVoidPointerArray& list)
{
    // An empty list fails this check and then yields a null owner instead of reading list[0]. The
    // entries are untyped pointers, so Curve has to be the type they were stored as; callers
    // therefore ask for the curve base and cast down only after looking at type().
    EXPECT_EQ(list.length(), 1);
    std::unique_ptr<Curve> first(list.length() > 0 ? static_cast<Curve*>(list[0]) : nullptr);
    // Surplus curves are deleted here so that a wrong count does not leak. The list keeps its
    // pointers afterwards, so the caller must not delete or take from it again.
    for (int i = 1; i < list.length(); ++i)
        delete static_cast<Curve*>(list[i]);
    return first;
}
} // namespace

// ---- parameterisation -------------------------------------------------------------------

TEST(GeLinear, SegmentRunsFromStartAtZeroToEndAtOne)
{
    // The vector from start to end is (3, 4), which gives the length 5 and the unit direction
    // (0.6, 0.8). A quarter of the way along is (1 + 0.75, 2 + 1) = (1.75, 3).
    const AcGeLineSeg2d seg(AcGePoint2d(1, 2), AcGePoint2d(4, 6));
    expectNear(seg.evalPoint(0.0), AcGePoint2d(1, 2));
    expectNear(seg.evalPoint(1.0), AcGePoint2d(4, 6));
    expectNear(seg.evalPoint(0.5), seg.midPoint());
    expectNear(seg.baryComb(0.25), AcGePoint2d(1.75, 3.0));
    EXPECT_DOUBLE_EQ(seg.length(), 5.0);
    // The direction is the unit vector of travel, the point on line the start.
    EXPECT_NEAR(seg.direction().x, 0.6, 1e-15);
    EXPECT_NEAR(seg.direction().y, 0.8, 1e-15);
    expectNear(seg.pointOnLine(), AcGePoint2d(1, 2));
    AcGeInterval range;
    AcGePoint2d s, e;
    seg.getInterval(range, s, e);
    EXPECT_TRUE(range.isBounded());
    EXPECT_DOUBLE_EQ(range.lowerBound(), 0.0);
    EXPECT_DOUBLE_EQ(range.upperBound(), 1.0);
    expectNear(s, AcGePoint2d(1, 2));
    expectNear(e, AcGePoint2d(4, 6));

    // The same from a point and a vector, and in 3D.
    const AcGeLineSeg2d byVector(AcGePoint2d(1, 2), AcGeVector2d(3, 4));
    EXPECT_TRUE(byVector.isEqualTo(seg));
    // The vector is (2, 4, 4), so the length is sqrt(4 + 16 + 16) = 6.
    const AcGeLineSeg3d seg3(AcGePoint3d(1, 2, 3), AcGePoint3d(3, 6, 7));
    expectNear(seg3.evalPoint(0.5), AcGePoint3d(2, 4, 5));
    EXPECT_DOUBLE_EQ(seg3.length(), 6.0);

    // The array receives the first derivative at index 0 and the second at index 1. Because the
    // whole segment is covered while t goes from 0 to 1, the first derivative is the full vector
    // (3, 4) and not the unit direction.
    AcGeVector2dArray derivs;
    seg.evalPoint(0.3, 2, derivs);
    ASSERT_EQ(derivs.length(), 2);
    EXPECT_TRUE(derivs[0].isEqualTo(AcGeVector2d(3, 4)));
    EXPECT_TRUE(derivs[1].isEqualTo(AcGeVector2d(0, 0)));
}

// Lines and rays keep the vector between the two points at its full length instead of normalising
// it. For the line it is (2, 1), so parameter -1 lands on (-1, 0); for the ray it is (0, 2, 0), so
// parameter 3 lands on (0, 6, 1). Code that reads parameters as distances would be wrong here.
TEST(GeLinear, LinesAndRaysThroughTwoPointsReachTheSecondAtOne)
{
    const AcGeLine2d line(AcGePoint2d(1, 1), AcGePoint2d(3, 2));
    expectNear(line.evalPoint(1.0), AcGePoint2d(3, 2));
    expectNear(line.evalPoint(-1.0), AcGePoint2d(-1, 0));
    AcGePoint2d p;
    // An unbounded end is reported by a false return, so the point argument carries no answer in
    // that case.
    EXPECT_FALSE(line.hasStartPoint(p));
    EXPECT_FALSE(line.hasEndPoint(p));

    const AcGeRay3d ray(AcGePoint3d(0, 0, 1), AcGePoint3d(0, 2, 1));
    expectNear(ray.evalPoint(3.0), AcGePoint3d(0, 6, 1));
    AcGePoint3d q;
    EXPECT_TRUE(ray.hasStartPoint(q));
    expectNear(q, AcGePoint3d(0, 0, 1));
    EXPECT_FALSE(ray.hasEndPoint(q));

    EXPECT_TRUE(AcGeLine2d::kXAxis.isOn(AcGePoint2d(-7, 0)));
    EXPECT_TRUE(AcGeLine2d::kYAxis.isOn(AcGePoint2d(0, 5)));
    EXPECT_TRUE(AcGeLine3d::kZAxis.isOn(AcGePoint3d(0, 0, -3)));
    EXPECT_FALSE(AcGeLine3d::kXAxis.isOn(AcGePoint3d(1, 1e-6, 0)));

    // Kinds and bases.
    EXPECT_EQ(ray.type(), AcGe::kRay3d);
    EXPECT_TRUE(ray.isKindOf(AcGe::kLinearEnt3d));
    EXPECT_TRUE(ray.isKindOf(AcGe::kCurve3d));
    EXPECT_FALSE(ray.isKindOf(AcGe::kLineSeg3d));
}

// ---- intersections ----------------------------------------------------------------------

namespace
{
// One pair of segments, a0-a1 and b0-b1, with the expected answer. The point `at` is read only
// when `meets` is true, which is why the rows without a crossing leave it empty.
struct SegmentCase
{
    const char* name;
    AcGePoint2d a0, a1, b0, b1;
    bool meets;
    AcGePoint2d at;
};

// The rows fix what counts as meeting in one point. Parallel segments on one line meet only if
// they share just an end; a longer common piece has no single point and answers false. An end may
// miss the other segment by 5e-11 but not by 1e-9. A zero-length segment behaves as a point. In
// the shallow touch the directions differ by only about 1e-12, yet the answer must still be the
// shared end (1, 0).
const SegmentCase kSegmentCases[] = {
    {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
    {"T at an end", {0, 0}, {2, 0}, {1, 0}, {1, 3}, true, {1, 0}},
    {"corner to corner", {0, 0}, {2, 0}, {2, 0}, {2, 5}, true, {2, 0}},
    {"end within tolerance", {0, 0}, {2, 0}, {2 + 5e-11, -1}, {2 + 5e-11, 1}, true, {2 + 5e-11, 0}},
    {"end beyond tolerance", {0, 0}, {2, 0}, {2 + 1e-9, -1}, {2 + 1e-9, 1}, false, {}},
    {"lines cross beyond the ends", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false, {}},
    {"parallel apart", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false, {}},
    {"collinear end to end", {0, 0}, {1, 0}, {1, 0}, {3, 0}, true, {1, 0}},
    {"collinear end to end reversed", {0, 0}, {1, 0}, {3, 0}, {1, 0}, true, {1, 0}},
    {"collinear overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {}},
    {"collinear with a gap", {0, 0}, {1, 0}, {1.5, 0}, {3, 0}, false, {}},
    {"shallow touch at the ends", {0, 0}, {1, 0}, {1, 0}, {2, 1e-12}, true, {1, 0}},
    {"zero-length segment on the other", {1, 0}, {1, 0}, {0, 0}, {2, 0}, true, {1, 0}},
    {"zero-length segment off the other", {1, 1}, {1, 1}, {0, 0}, {2, 0}, false, {}},
};
} // namespace

// Each row is tried as a against b and as b against a, then once more in 3D, so a result that
// depends on the order of the operands shows up as a failure.
TEST(GeLinear, SegmentIntersectionsHonourExtentsAndTolerance)
{
    for (const SegmentCase& c : kSegmentCases)
    {
        SCOPED_TRACE(c.name);
        const AcGeLineSeg2d a(c.a0, c.a1);
        const AcGeLineSeg2d b(c.b0, c.b1);
        for (int order = 0; order < 2; ++order)
        {
            // The odd start value makes it visible if a failed call writes to its output: after a
            // miss the point is compared with tolerance 0.0.
            AcGePoint2d p(-99, -99);
            const bool met = order == 0 ? a.intersectWith(b, p) : b.intersectWith(a, p);
            EXPECT_EQ(met, c.meets);
            // The point is examined only when the call and the table agree on a hit. Otherwise the
            // mismatch above is already reported, and `at` may hold no meaningful value.
            if (met && c.meets)
            {
                expectNear(p, c.at, 1e-12);
                EXPECT_TRUE(a.isOn(p));
                EXPECT_TRUE(b.isOn(p));
            }
            if (!met)
                expectNear(p, AcGePoint2d(-99, -99), 0.0);
        }

        // The same segments in 3D, lifted to a tilted plane, answer the same.
        auto lift = [](const AcGePoint2d& q) { return AcGePoint3d(q.x, q.y, 0.5 * q.x - 2.0 * q.y + 1.0); };
        // The lift is affine, so it keeps crossings, parallels and shared ends. It does stretch
        // lengths: a step in x grows by sqrt(1.25), turning 5e-11 into about 5.6e-11 and 1e-9 into
        // about 1.1e-9, so the two tolerance rows stay on the same side of the limit.
        const AcGeLineSeg3d a3(lift(c.a0), lift(c.a1));
        const AcGeLineSeg3d b3(lift(c.b0), lift(c.b1));
        AcGePoint3d p3;
        const bool met3 = a3.intersectWith(b3, p3);
        EXPECT_EQ(met3, c.meets);
        if (met3 && c.meets)
            expectNear(p3, lift(c.at), 1e-12);
    }
}

// The same geometry gives different answers depending on where the entity ends. The segment stops
// at x = 1 and misses the vertical at x = 5, while the line taken from it by getLine has no ends
// and reaches it.
TEST(GeLinear, RaysAndLinesIntersectBeyondSegmentEnds)
{
    const AcGeLineSeg2d seg(AcGePoint2d(0, 0), AcGePoint2d(1, 0));
    const AcGeLine2d vertical(AcGePoint2d(5, -1), AcGeVector2d(0, 2));
    AcGePoint2d p;
    EXPECT_FALSE(seg.intersectWith(vertical, p));
    AcGeLine2d extended;
    seg.getLine(extended);
    ASSERT_TRUE(extended.intersectWith(vertical, p));
    expectNear(p, AcGePoint2d(5, 0));

    // A ray meets what lies ahead of its start, never what lies behind it.
    const AcGeRay2d ray(AcGePoint2d(2, 0), AcGeVector2d(1, 0));
    ASSERT_TRUE(ray.intersectWith(vertical, p));
    expectNear(p, AcGePoint2d(5, 0));
    const AcGeLine2d behind(AcGePoint2d(1, -1), AcGeVector2d(0, 1));
    EXPECT_FALSE(ray.intersectWith(behind, p));

    // Two lines through the profile grades meet at the vertex (the intersection of the
    // tangent lines of a vertical curve).
    const AcGeLine2d back(AcGePoint2d(100, 50), AcGeVector2d(1, 0.02));
    const AcGeLine2d ahead(AcGePoint2d(300, 51), AcGeVector2d(1, -0.03));
    ASSERT_TRUE(back.intersectWith(ahead, p));
    // 50 + 0.02 (x - 100) = 51 - 0.03 (x - 300)  =>  0.05 x = 12, x = 240, y = 52.8
    expectNear(p, AcGePoint2d(240, 52.8), 1e-9);
    // The direction (2, 0.04) is twice (1, 0.02), so the lines are parallel. At x = 0 the first
    // one is at y = 48 and the other at 0, so they do not coincide either.
    EXPECT_FALSE(back.intersectWith(AcGeLine2d(AcGePoint2d(0, 0), AcGeVector2d(2, 0.04)), p));
}

TEST(GeLinear, SkewAndCrossingLinesIn3d)
{
    const AcGeLine3d xAxis(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0));
    AcGePoint3d p;
    // Skew by one unit in Z: no intersection.
    EXPECT_FALSE(xAxis.intersectWith(AcGeLine3d(AcGePoint3d(2, -1, 1), AcGeVector3d(0, 1, 0)), p));
    // Skew by less than the tolerance: they meet in the middle.
    ASSERT_TRUE(xAxis.intersectWith(AcGeLine3d(AcGePoint3d(2, -1, 4e-11), AcGeVector3d(0, 1, 0)), p));
    expectNear(p, AcGePoint3d(2, 0, 2e-11), 1e-15);
    // A ray aimed at the axis from above meets it at the foot.
    const AcGeRay3d down(AcGePoint3d(3, 4, 12), AcGePoint3d(3, 2, 6));
    // The ray steps by (0, -2, -6) per unit of parameter, so from (3, 4, 12) it reaches (3, 0, 0)
    // at parameter 2. With the opposite vector the same point would need parameter -2, which lies
    // before the start of the ray.
    ASSERT_TRUE(down.intersectWith(xAxis, p));
    expectNear(p, AcGePoint3d(3, 0, 0));
    // ... but not when it points away.
    EXPECT_FALSE(AcGeRay3d(AcGePoint3d(3, 4, 12), AcGePoint3d(3, 6, 18)).intersectWith(xAxis, p));
}

// Crossings seen along a direction: the images meet, the answers are the points of each
// entity that lie on the common line of sight.
TEST(GeLinear, ProjectedIntersectionsIn3d)
{
    const AcGeLineSeg3d alongX(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    const AcGeLineSeg3d acrossAbove(AcGePoint3d(5, -5, 3), AcGePoint3d(5, 5, 3));
    const AcGeLineSeg3d shortAbove(AcGePoint3d(5, 1, 3), AcGePoint3d(5, 5, 3));
    // Moving this segment back by 2 (0, 1, 1) puts it exactly on alongX. That is why the same pair
    // gives parallel images seen from above and coincident ones seen along the slope; neither has
    // a single crossing.
    const AcGeLineSeg3d parallelAbove(AcGePoint3d(0, 2, 2), AcGePoint3d(10, 2, 2));
    // Through (4, 3, 3) = (4, 0, 0) + 3 (0, 1, 1) along (1, 1, -1).
    const AcGeLineSeg3d slanted(AcGePoint3d(3, 2, 4), AcGePoint3d(5, 4, 2));
    // The ray starts at x = 6 while lineAbove passes over x = 5, so their images would cross only
    // behind the start.
    const AcGeRay3d rayFromSix(AcGePoint3d(6, 0, 0), AcGeVector3d(1, 0, 0));
    const AcGeLine3d lineAbove(AcGePoint3d(5, 7, 3), AcGeVector3d(0, 1, 0));
    // This segment is parallel to the downward view, so its image is the single point (2, 1).
    // Every point of it lies on the same line of sight, and the expected answer is its upper end
    // at z = 5, the point nearest to overPost at z = 7.
    const AcGeLineSeg3d post(AcGePoint3d(2, 1, 0), AcGePoint3d(2, 1, 5));
    const AcGeLineSeg3d overPost(AcGePoint3d(0, 1, 7), AcGePoint3d(10, 1, 7));
    // Neither vector has unit length and the first points downwards, so the view direction has to
    // work at any length and in either sense.
    const AcGeVector3d down(0, 0, -2), slope(0, 1, 1);
    const struct
    {
        const char* name;
        // The rows refer to the entities above instead of copying them, so those objects must stay
        // alive as long as the table. It also lets one table mix segments, rays and lines through
        // their common base.
        const AcGeLinearEnt3d& a;
        const AcGeLinearEnt3d& b;
        AcGeVector3d dir;
        bool meets;
        AcGePoint3d onA, onB;
    } cases[] = {
        {"skew segments seen from above", alongX, acrossAbove, down, true, {5, 0, 0}, {5, 0, 3}},
        {"the same pair the other way round", acrossAbove, alongX, down, true, {5, 0, 3}, {5, 0, 0}},
        {"seen along a slanted direction", alongX, slanted, slope, true, {4, 0, 0}, {4, 3, 3}},
        {"image too short to reach", alongX, shortAbove, down, false, {}, {}},
        {"parallel images", alongX, parallelAbove, down, false, {}, {}},
        {"coincident images", alongX, parallelAbove, slope, false, {}, {}},
        {"crossing behind a ray", rayFromSix, lineAbove, down, false, {}, {}},
        {"an unbounded line reaches", alongX, lineAbove, down, true, {5, 0, 0}, {5, 0, 3}},
        {"a segment along the view is a point", post, overPost, down, true, {2, 1, 5}, {2, 1, 7}},
        {"... that the other image misses", post, acrossAbove, down, false, {}, {}},
    };
    for (const auto& c : cases)
    {
        // On a miss both outputs must still hold these start values, so a call may not write one
        // point and then fail on the other.
        AcGePoint3d onA(-1, -1, -1), onB(-1, -1, -1);
        EXPECT_EQ(c.a.projIntersectWith(c.b, c.dir, onA, onB), c.meets) << c.name;
        SCOPED_TRACE(c.name);
        if (c.meets)
        {
            expectNear(onA, c.onA);
            expectNear(onB, c.onB);
            // Both answers lie on one line of sight.
            EXPECT_TRUE((onB - onA).isParallelTo(c.dir) || onA.isEqualTo(onB));
        }
        else
        {
            expectNear(onA, AcGePoint3d(-1, -1, -1));
            expectNear(onB, AcGePoint3d(-1, -1, -1));
        }
    }
    AcGePoint3d onA, onB;
    // A zero vector gives no line of sight, so the call has to refuse it even for a pair that
    // crosses when seen from above.
    EXPECT_FALSE(alongX.projIntersectWith(acrossAbove, AcGeVector3d(0, 0, 0), onA, onB));
}

// A linear entity meets a plane in one point or not at all. A segment that lies inside the plane z
// = 2 shares infinitely many points with it and answers false, like one that runs parallel above.
// An end exactly on the plane counts as a hit.
TEST(GeLinear, PlaneIntersectionsIn3d)
{
    const AcGePlane plane(AcGePoint3d(0, 0, 2), AcGeVector3d(0, 0, 1));
    struct Case
    {
        const char* name;
        AcGePoint3d s, e;
        bool meets;
        AcGePoint3d at;
    } cases[] = {
        {"crossing", {0, 0, 0}, {4, 2, 4}, true, {2, 1, 2}},
        {"ending on it", {1, 1, 0}, {1, 1, 2}, true, {1, 1, 2}},
        {"stopping short", {1, 1, 0}, {1, 1, 1.9}, false, {}},
        {"parallel above", {0, 0, 3}, {5, 1, 3}, false, {}},
        {"lying in it", {0, 0, 2}, {5, 1, 2}, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AcGePoint3d p;
        const AcGeLineSeg3d seg(c.s, c.e);
        EXPECT_EQ(seg.intersectWith(plane, p), c.meets);
        if (c.meets)
            expectNear(p, c.at);
    }
    // The unbounded line through the short segment reaches the plane.
    AcGeLine3d line;
    // The segment ends at z = 1, below the plane. The line taken from it keeps the vector (0, 0,
    // 1) and reaches z = 2 at parameter 2.
    AcGeLineSeg3d(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 1)).getLine(line);
    AcGePoint3d p;
    ASSERT_TRUE(line.intersectWith(plane, p));
    expectNear(p, AcGePoint3d(1, 1, 2));
}

// ---- overlaps and relations ----------------------------------------------------------

TEST(GeLinear, OverlapAnswersTheCommonPiece)
{
    // Holds the operands through owning base pointers so that one table can pair different kinds
    // of entity. The rows cannot be copied because of the owners, so the loop takes them by
    // reference.
    struct Case
    {
        const char* name;
        std::unique_ptr<AcGeLinearEnt2d> a, b;
        AcGe::EntityId kind; // kEntity2d: no overlap
        AcGePoint2d from;
        AcGePoint2d towards; // a point the piece runs to (its end for a segment)
    };
    // The rows also fix which way the common piece runs. Two overlapping segments give a piece
    // that follows the first operand: 0 to 4 against 6 to 2 gives 2 to 4. A ray on a line gives a
    // ray that keeps its own start and direction, even where the line's vector points the other
    // way. Entities that share just one point, such as touching segments or rays back to back,
    // have no overlap.
    Case cases[] = {
        {"segments partly",
         std::make_unique<AcGeLineSeg2d>(AcGePoint2d(0, 0), AcGePoint2d(4, 0)),
         std::make_unique<AcGeLineSeg2d>(AcGePoint2d(6, 0), AcGePoint2d(2, 0)),
         AcGe::kLineSeg2d,
         {2, 0},
         {4, 0}},
        {"segment inside a line",
         std::make_unique<AcGeLineSeg2d>(AcGePoint2d(1, 1), AcGePoint2d(3, 3)),
         std::make_unique<AcGeLine2d>(AcGePoint2d(0, 0), AcGeVector2d(-1, -1)),
         AcGe::kLineSeg2d,
         {1, 1},
         {3, 3}},
        {"rays the same way",
         std::make_unique<AcGeRay2d>(AcGePoint2d(0, 0), AcGeVector2d(1, 0)),
         std::make_unique<AcGeRay2d>(AcGePoint2d(3, 0), AcGeVector2d(2, 0)),
         AcGe::kRay2d,
         {3, 0},
         {4, 0}},
        {"rays facing each other",
         std::make_unique<AcGeRay2d>(AcGePoint2d(0, 0), AcGeVector2d(0, 1)),
         std::make_unique<AcGeRay2d>(AcGePoint2d(0, 5), AcGeVector2d(0, -1)),
         AcGe::kLineSeg2d,
         {0, 0},
         {0, 5}},
        {"ray on a line",
         std::make_unique<AcGeLine2d>(AcGePoint2d(0, 2), AcGeVector2d(1, 0)),
         std::make_unique<AcGeRay2d>(AcGePoint2d(7, 2), AcGeVector2d(-1, 0)),
         AcGe::kRay2d,
         {7, 2},
         {6, 2}},
        {"two lines",
         std::make_unique<AcGeLine2d>(AcGePoint2d(0, 0), AcGeVector2d(1, 2)),
         std::make_unique<AcGeLine2d>(AcGePoint2d(1, 2), AcGeVector2d(-2, -4)),
         AcGe::kLine2d,
         {0, 0},
         {1, 2}},
        {"rays back to back",
         std::make_unique<AcGeRay2d>(AcGePoint2d(0, 0), AcGeVector2d(1, 0)),
         std::make_unique<AcGeRay2d>(AcGePoint2d(0, 0), AcGeVector2d(-1, 0)),
         AcGe::kEntity2d,
         {},
         {}},
        {"segments touching",
         std::make_unique<AcGeLineSeg2d>(AcGePoint2d(0, 0), AcGePoint2d(1, 0)),
         std::make_unique<AcGeLineSeg2d>(AcGePoint2d(1, 0), AcGePoint2d(2, 0)),
         AcGe::kEntity2d,
         {},
         {}},
        {"parallel apart",
         std::make_unique<AcGeLineSeg2d>(AcGePoint2d(0, 0), AcGePoint2d(4, 0)),
         std::make_unique<AcGeLineSeg2d>(AcGePoint2d(0, 1e-6), AcGePoint2d(4, 1e-6)),
         AcGe::kEntity2d,
         {},
         {}},
        {"crossing",
         std::make_unique<AcGeLineSeg2d>(AcGePoint2d(0, 0), AcGePoint2d(4, 0)),
         std::make_unique<AcGeLineSeg2d>(AcGePoint2d(2, -1), AcGePoint2d(2, 1)),
         AcGe::kEntity2d,
         {},
         {}},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The result is a new object that the caller must delete. It goes into an owner before any
        // check, so a fatal check that leaves the test early still frees it. A miss has to leave
        // this pointer null.
        AcGeLinearEnt2d* raw = nullptr;
        const bool found = c.a->overlap(*c.b, raw);
        std::unique_ptr<AcGeLinearEnt2d> piece(raw);
        if (c.kind == AcGe::kEntity2d)
        {
            EXPECT_FALSE(found);
            EXPECT_EQ(piece, nullptr);
            continue;
        }
        ASSERT_TRUE(found);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->type(), c.kind);
        expectNear(piece->pointOnLine(), c.from);
        EXPECT_TRUE(piece->isOn(c.towards));
        // Only the sign matters, because the difference of the points is not normalised. It
        // catches a piece that covers the right points but runs the wrong way.
        EXPECT_GT((c.towards - c.from).dotProduct(piece->direction()), 0.0);
        // Only a segment has an end to compare; for rays and lines, lying on the entity in the
        // right direction is all that can be asked.
        if (c.kind == AcGe::kLineSeg2d)
            expectNear(static_cast<AcGeLineSeg2d&>(*piece).endPoint(), c.towards);
    }

    // In 3D: two segments along a diagonal share their middle third.
    const AcGeLineSeg3d a(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 3, 3));
    // Along the diagonal the first segment covers 0 to 3 and this one 1 to 5, so the common piece
    // runs from 1 to 3. The comparison below treats segments as point sets and therefore does not
    // check the direction of the piece.
    const AcGeLineSeg3d b(AcGePoint3d(1, 1, 1), AcGePoint3d(5, 5, 5));
    AcGeLinearEnt3d* common = nullptr;
    ASSERT_TRUE(a.overlap(b, common));
    std::unique_ptr<AcGeLinearEnt3d> owned(common);
    ASSERT_EQ(owned->type(), AcGe::kLineSeg3d);
    EXPECT_TRUE(static_cast<AcGeLineSeg3d&>(*owned).isEqualTo(
        AcGeLineSeg3d(AcGePoint3d(1, 1, 1), AcGePoint3d(3, 3, 3))));
}

// These relations look at the carrying lines and ignore the extents. The vector (-4, -2) is -2
// times (2, 1), and (4, 2) lies on the same line though past the end of the segment, so that row
// is colinear. For the perpendicular row only the dot product counts: -1 * 2 + 2 * 1 = 0.
TEST(GeLinear, ParallelPerpendicularAndColinear)
{
    const AcGeLineSeg2d base(AcGePoint2d(0, 0), AcGePoint2d(2, 1));
    struct Case
    {
        const char* name;
        AcGeLine2d other;
        bool parallel, perpendicular, colinear;
    } cases[] = {
        {"same line reversed", AcGeLine2d(AcGePoint2d(4, 2), AcGeVector2d(-4, -2)), true, false, true},
        {"shifted", AcGeLine2d(AcGePoint2d(0, 1), AcGeVector2d(2, 1)), true, false, false},
        {"perpendicular", AcGeLine2d(AcGePoint2d(5, 5), AcGeVector2d(-1, 2)), false, true, false},
        {"oblique", AcGeLine2d(AcGePoint2d(0, 0), AcGeVector2d(1, 1)), false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(base.isParallelTo(c.other), c.parallel);
        EXPECT_EQ(base.isPerpendicularTo(c.other), c.perpendicular);
        EXPECT_EQ(base.isColinearTo(c.other), c.colinear);
        EXPECT_EQ(c.other.isColinearTo(base), c.colinear);
    }
}

// The 2D bisector is a line through the midpoint (3, 2), and the 3D one is a plane. Testing equal
// distances at several parameters avoids any assumption about the base point or the vector length
// of the bisector.
TEST(GeLinear, PerpendicularLineAndBisector)
{
    const AcGeLineSeg2d seg(AcGePoint2d(1, 1), AcGePoint2d(5, 3));
    AcGeLine2d bisector;
    seg.getBisector(bisector);
    // Every point of the bisector is as far from the start as from the end.
    for (double t : {-3.0, 0.0, 2.5})
    {
        const AcGePoint2d p = bisector.evalPoint(t);
        EXPECT_NEAR(p.distanceTo(seg.startPoint()), p.distanceTo(seg.endPoint()), 1e-12);
    }
    EXPECT_TRUE(bisector.isPerpendicularTo(seg));

    // The perpendicular line runs along the left-hand normal of the direction.
    AcGeLine2d perp;
    // The given point need not lie on the segment, and it becomes the base point of the new line.
    // Turning the direction (4, 2) a quarter to the left gives (-2, 4), whose length is sqrt(20).
    seg.getPerpLine(AcGePoint2d(2, 7), perp);
    expectNear(perp.pointOnLine(), AcGePoint2d(2, 7));
    const AcGeVector2d left(-2.0 / std::sqrt(20.0), 4.0 / std::sqrt(20.0));
    EXPECT_TRUE(perp.direction().isEqualTo(left));

    AcGePlane plane;
    // The segment runs from z = 0 to z = 4, so its bisecting plane is z = 2. The point at z = 3
    // lies on the segment itself but off that plane.
    AcGeLineSeg3d(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 4)).getBisector(plane);
    EXPECT_TRUE(plane.isOn(AcGePoint3d(3, -2, 2)));
    EXPECT_FALSE(plane.isOn(AcGePoint3d(0, 0, 3)));
}

// ---- closest points, parameters, isOn ------------------------------------------------

TEST(GeLinear, ClosestPointsAndParametersClampToTheExtent)
{
    // The three entities share the start and the vector (4, 0), so the unclamped parameter of a
    // point is x / 4 and only the extent can make the answers differ. For x = 9 that is 2.25,
    // which the ray and the line keep and the segment cuts to 1. For x = -2 it is -0.5, which only
    // the line keeps.
    const AcGeLineSeg2d seg(AcGePoint2d(0, 0), AcGePoint2d(4, 0));
    const AcGeRay2d ray(AcGePoint2d(0, 0), AcGeVector2d(4, 0));
    const AcGeLine2d line(AcGePoint2d(0, 0), AcGeVector2d(4, 0));
    struct Case
    {
        AcGePoint2d p;
        double segParam, rayParam, lineParam;
    } cases[] = {
        {{1, 3}, 0.25, 0.25, 0.25},
        {{-2, 1}, 0.0, 0.0, -0.5},
        {{9, -1}, 1.0, 2.25, 2.25},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        const AcGeLinearEnt2d* ents[] = {&seg, &ray, &line};
        const double params[] = {c.segParam, c.rayParam, c.lineParam};
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(ents[i]->paramOf(c.p), params[i], 1e-15);
            const AcGePoint2d foot = ents[i]->closestPointTo(c.p);
            expectNear(foot, AcGePoint2d(4 * params[i], 0));
            EXPECT_NEAR(ents[i]->distanceTo(c.p), foot.distanceTo(c.p), 1e-15);
        }
    }

    // On the entity within the point tolerance, with the parameter.
    double t = -1;
    // These two calls bracket the default point tolerance: a distance of 5e-11 is accepted and
    // 5e-10 is not. On a refusal the parameter argument must keep the value it had.
    EXPECT_TRUE(seg.isOn(AcGePoint2d(3, 5e-11), t));
    EXPECT_NEAR(t, 0.75, 1e-15);
    t = -1;
    EXPECT_FALSE(seg.isOn(AcGePoint2d(3, 5e-10), t));
    EXPECT_EQ(t, -1);
    EXPECT_FALSE(seg.isOn(AcGePoint2d(4 + 1e-9, 0)));
    EXPECT_TRUE(ray.isOn(AcGePoint2d(1e6, 0)));
    EXPECT_FALSE(ray.isOn(AcGePoint2d(-1e-9, 0)));
    // With a number instead of a point, isOn asks whether the parameter lies within the extent; no
    // distance is involved. An unbounded line accepts even a very large negative one.
    EXPECT_TRUE(seg.isOn(1.0));
    EXPECT_FALSE(seg.isOn(1.001));
    EXPECT_TRUE(line.isOn(-1e9));

    // A larger global tolerance takes in the point above.
    const AcGeTol saved = AcGeContext::gTol;
    // This changes a global that other tests in the same process also use. Only non-fatal checks
    // stand between here and the restoring line below; a fatal one would return early and leave
    // the wide tolerance in force.
    AcGeContext::gTol.setEqualPoint(1e-6);
    EXPECT_TRUE(seg.isOn(AcGePoint2d(3, 5e-7)));
    AcGePoint2d p;
    const AcGeLineSeg2d nearEnd(AcGePoint2d(4 + 5e-7, 0), AcGePoint2d(4 + 5e-7, 3));
    EXPECT_TRUE(seg.intersectWith(nearEnd, p));
    AcGeContext::gTol = saved;
    // The same objects now give the opposite answers, which shows that the tolerance is taken at
    // each call and not stored in an entity when it is built.
    EXPECT_FALSE(seg.isOn(AcGePoint2d(3, 5e-7)));
    EXPECT_FALSE(seg.intersectWith(nearEnd, p));
}

// Seen along Z, the nearest image point to (4, 2) has x = 4, and the segment is at z = 4 there;
// the height -50 plays no part. When the view runs along the segment, the image is one point, so
// the ordinary foot is used: (2 + 6) / 2 = 4, giving (4, 0, 4).
TEST(GeLinear, ProjectedClosestPointIn3d)
{
    // A segment rising over X; seen from above, (4, 2) lies beside x = 4.
    const AcGeLineSeg3d seg(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 10));
    expectNear(seg.projClosestPointTo(AcGePoint3d(4, 2, -50), AcGeVector3d(0, 0, 1)), AcGePoint3d(4, 0, 4));
    // Along the segment's own direction every point is as near: the plain closest point.
    expectNear(seg.projClosestPointTo(AcGePoint3d(2, 0, 6), AcGeVector3d(1, 0, 1)), AcGePoint3d(4, 0, 4));
    expectNear(seg.closestPointTo(AcGePoint3d(20, 1, 20)), AcGePoint3d(10, 0, 10));

    AcGePlane plane;
    // Infinitely many planes contain a segment, so the test does not expect a particular one. It
    // only asks that the plane holds both ends and, through parameter 7.5, the line beyond them.
    ASSERT_TRUE(seg.isPlanar(plane));
    EXPECT_TRUE(plane.isOn(seg.startPoint()));
    EXPECT_TRUE(plane.isOn(seg.endPoint()));
    EXPECT_TRUE(plane.isOn(seg.evalPoint(7.5)));
}

// ---- lengths ---------------------------------------------------------------------------

TEST(GeLinear, LengthAndParamAtLengthAreExact)
{
    const AcGeLineSeg2d seg(AcGePoint2d(0, 0), AcGePoint2d(3, 4)); // length 5
    // The span is 0.4 of a segment of length 5, which makes 2. Swapping the two parameters must
    // not turn the length negative.
    EXPECT_DOUBLE_EQ(seg.length(0.2, 0.6), 2.0);
    EXPECT_DOUBLE_EQ(seg.length(0.6, 0.2), 2.0);
    EXPECT_DOUBLE_EQ(seg.paramAtLength(0.0, 2.5), 0.5);
    // Walking back by 1 out of 5 from parameter 1 gives 1 - 0.2 = 0.8.
    EXPECT_DOUBLE_EQ(seg.paramAtLength(1.0, 1.0, false), 0.8);
    EXPECT_DOUBLE_EQ(seg.paramAtLength(0.5, 10.0), 1.0); // clamped at the end
    EXPECT_DOUBLE_EQ(seg.paramAtLength(0.5, 10.0, false), 0.0);

    // The vector has length 2, so a walk of 100 covers 50 units of parameter. Walking back the
    // same distance stops at the start, parameter 0, because a ray is bounded on that side only.
    const AcGeRay3d ray(AcGePoint3d(1, 1, 1), AcGeVector3d(0, 0, 2));
    EXPECT_DOUBLE_EQ(ray.paramAtLength(0.0, 100.0), 50.0); // no end to stop at
    EXPECT_DOUBLE_EQ(ray.paramAtLength(1.0, 100.0, false), 0.0);
    const AcGeLine2d line(AcGePoint2d(0, 0), AcGeVector2d(0, 0.5));
    // The vector has length 0.5, so walking back by 3 changes the parameter by 6, and nothing
    // clamps it on a line.
    EXPECT_DOUBLE_EQ(line.paramAtLength(0.0, 3.0, false), -6.0);
    EXPECT_DOUBLE_EQ(line.length(-2.0, 2.0), 2.0);

    // The round trip through the length of the piece.
    for (double s : {0.0, 0.7, 3.3, 5.0})
        EXPECT_NEAR(seg.length(0.0, seg.paramAtLength(0.0, s)), s, 1e-14);
}

// ---- offsets, splits, reversal, transforms ------------------------------------------

TEST(GeLinear, OffsetsGoToTheLeftOfTravel)
{
    // The expected ends are given in the order of travel, so an offset that came back reversed
    // would fail as well as one on the wrong side. The distance is signed, and a negative value
    // goes to the right.
    struct Case
    {
        const char* name;
        AcGePoint2d s, e;
        double distance;
        AcGePoint2d os, oe;
    } cases[] = {
        {"eastward, left is north", {0, 0}, {4, 0}, 1.0, {0, 1}, {4, 1}},
        {"eastward, negative is south", {0, 0}, {4, 0}, -2.0, {0, -2}, {4, -2}},
        {"westward, left is south", {4, 0}, {0, 0}, 1.0, {4, -1}, {0, -1}},
        {"northward, left is west", {1, 1}, {1, 3}, 0.5, {0.5, 1}, {0.5, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AcGeVoidPointerArray list;
        AcGeLineSeg2d(c.s, c.e).getTrimmedOffset(c.distance, list);
        auto piece = takeSingle<AcGeCurve2d>(list);
        ASSERT_NE(piece, nullptr);
        ASSERT_EQ(piece->type(), AcGe::kLineSeg2d);
        const auto& seg = static_cast<const AcGeLineSeg2d&>(*piece);
        expectNear(seg.startPoint(), c.os);
        expectNear(seg.endPoint(), c.oe);
    }

    // Rays stay rays; in 3D the side is seen from the tip of the plane normal.
    AcGeVoidPointerArray list;
    // The ray travels north, so its left is west and the start moves to x = -2.
    AcGeRay2d(AcGePoint2d(0, 0), AcGeVector2d(0, 3)).getTrimmedOffset(2.0, list);
    auto ray = takeSingle<AcGeCurve2d>(list);
    ASSERT_EQ(ray->type(), AcGe::kRay2d);
    expectNear(static_cast<AcGeRay2d&>(*ray).pointOnLine(), AcGePoint2d(-2, 0));

    const AcGeLineSeg3d seg3(AcGePoint3d(0, 0, 5), AcGePoint3d(4, 0, 5));
    // Turning the normal over swaps left and right, so the expected y of the offset start equals
    // nz.
    for (double nz : {1.0, -1.0})
    {
        AcGeVoidPointerArray out;
        seg3.getTrimmedOffset(1.0, AcGeVector3d(0, 0, nz), out);
        auto piece = takeSingle<AcGeCurve3d>(out);
        ASSERT_EQ(piece->type(), AcGe::kLineSeg3d);
        expectNear(static_cast<AcGeLineSeg3d&>(*piece).startPoint(), AcGePoint3d(0, nz, 5));
    }
    // A segment along the normal has no side.
    AcGeVoidPointerArray none;
    AcGeLineSeg3d(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 1))
        .getTrimmedOffset(1.0, AcGeVector3d(0, 0, 1), none);
    // With the travel direction parallel to the normal there is no sideways direction to move in,
    // so nothing is appended to the list.
    EXPECT_EQ(none.length(), 0);
}

// A split inside the segment hands back two new curves that the caller owns, joined at the split
// point in the original direction. The vector (8, -6) has length 10, so the first piece is 10 t
// long and the second takes the rest.
TEST(GeLinear, SplitPiecesJoinBack)
{
    const AcGeLineSeg2d seg(AcGePoint2d(-1, 2), AcGePoint2d(7, -4)); // length 10
    for (double t : {0.25, 0.5, 0.9})
    {
        SCOPED_TRACE(t);
        AcGeCurve2d* raw1 = nullptr;
        AcGeCurve2d* raw2 = nullptr;
        seg.getSplitCurves(t, raw1, raw2);
        std::unique_ptr<AcGeCurve2d> p1(raw1), p2(raw2);
        ASSERT_NE(p1, nullptr);
        ASSERT_NE(p2, nullptr);
        const auto& a = static_cast<const AcGeLineSeg2d&>(*p1);
        const auto& b = static_cast<const AcGeLineSeg2d&>(*p2);
        expectNear(a.startPoint(), seg.startPoint());
        expectNear(a.endPoint(), b.startPoint());
        expectNear(b.endPoint(), seg.endPoint());
        expectNear(a.endPoint(), seg.evalPoint(t));
        EXPECT_NEAR(a.length() + b.length(), 10.0, 1e-12);
        EXPECT_NEAR(a.length(), 10.0 * t, 1e-12);
    }
    // At or beyond an end nothing is cut off. The whole segment comes back as the second piece
    // when the split is at or before the start, and as the first piece when it is at or past the
    // end; the other pointer is null.
    struct EndCase
    {
        double param;
        bool first, second;
    } ends[] = {{0.0, false, true}, {-0.5, false, true}, {1.0, true, false}, {1.5, true, false}};
    for (const EndCase& c : ends)
    {
        SCOPED_TRACE(c.param);
        AcGeCurve2d* raw1 = nullptr;
        AcGeCurve2d* raw2 = nullptr;
        seg.getSplitCurves(c.param, raw1, raw2);
        std::unique_ptr<AcGeCurve2d> p1(raw1), p2(raw2);
        EXPECT_EQ(p1 != nullptr, c.first);
        EXPECT_EQ(p2 != nullptr, c.second);
        const AcGeCurve2d* whole = p1 ? p1.get() : p2.get();
        ASSERT_NE(whole, nullptr);
        EXPECT_TRUE(whole->isEqualTo(seg));
    }

    // A ray splits into a segment and a ray.
    AcGeCurve3d* r1 = nullptr;
    AcGeCurve3d* r2 = nullptr;
    // The split point is at 2 (0, 1, 1) = (0, 2, 2). The bounded part before it becomes a segment,
    // and the rest stays a ray that starts there.
    AcGeRay3d(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 1)).getSplitCurves(2.0, r1, r2);
    std::unique_ptr<AcGeCurve3d> q1(r1), q2(r2);
    ASSERT_TRUE(q1 && q2);
    EXPECT_EQ(q1->type(), AcGe::kLineSeg3d);
    EXPECT_EQ(q2->type(), AcGe::kRay3d);
    expectNear(static_cast<AcGeLineSeg3d&>(*q1).endPoint(), AcGePoint3d(0, 2, 2));
    expectNear(static_cast<AcGeRay3d&>(*q2).pointOnLine(), AcGePoint3d(0, 2, 2));
}

// Equality compares point sets of one kind, not parameterisations. A reversed segment still equals
// the original, and a line equals another that runs the opposite way through (5, 5). A segment
// differs from the line through its ends, and two rays from one start differ when they point
// apart.
TEST(GeLinear, ReverseEqualityAndTransforms)
{
    AcGeLineSeg2d seg(AcGePoint2d(1, 0), AcGePoint2d(3, 0));
    const AcGeLineSeg2d original = seg;
    seg.reverseParam();
    expectNear(seg.startPoint(), AcGePoint2d(3, 0));
    expectNear(seg.endPoint(), AcGePoint2d(1, 0));
    EXPECT_TRUE(seg.isEqualTo(original)); // the same point set
    EXPECT_FALSE(seg.isEqualTo(AcGeLine2d(AcGePoint2d(1, 0), AcGePoint2d(3, 0))));
    EXPECT_TRUE(AcGeLine2d(AcGePoint2d(0, 0), AcGeVector2d(1, 1))
                    .isEqualTo(AcGeLine2d(AcGePoint2d(5, 5), AcGeVector2d(-2, -2))));
    EXPECT_FALSE(AcGeRay2d(AcGePoint2d(0, 0), AcGeVector2d(1, 0))
                     .isEqualTo(AcGeRay2d(AcGePoint2d(0, 0), AcGeVector2d(-1, 0))));

    // A line turns its vector round and stays in place; a ray cannot run backwards and stays
    // as it is.
    AcGeLine2d line(AcGePoint2d(1, 1), AcGeVector2d(2, 0));
    // The vector (2, 0) becomes (-2, 0) while the base point stays, so parameter 1 moves from (3,
    // 1) to (-1, 1).
    line.reverseParam();
    expectNear(line.evalPoint(1.0), AcGePoint2d(-1, 1));
    EXPECT_TRUE(line.isEqualTo(AcGeLine2d(AcGePoint2d(1, 1), AcGeVector2d(2, 0))));
    AcGeRay3d ray3(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 0, 1));
    ray3.reverseParam();
    expectNear(ray3.evalPoint(1.0), AcGePoint3d(1, 2, 4));

    // Rotation by a quarter turn about (1, 0), then back.
    AcGeLineSeg2d moved = original;
    // Relative to the centre (1, 0) the end is at (2, 0), which a quarter turn takes to (0, 2),
    // hence (1, 2). The start is the centre itself and does not move.
    moved.transformBy(AcGeMatrix2d::rotation(kPi / 2, AcGePoint2d(1, 0)));
    expectNear(moved.startPoint(), AcGePoint2d(1, 0));
    expectNear(moved.endPoint(), AcGePoint2d(1, 2));
    moved.transformBy(AcGeMatrix2d::rotation(-kPi / 2, AcGePoint2d(1, 0)));
    EXPECT_TRUE(moved.isEqualTo(original));

    // Scaling keeps the parameterisation: the end stays at parameter 1.
    AcGeLineSeg2d scaled = original;
    scaled.scaleBy(2.0);
    expectNear(scaled.evalPoint(1.0), AcGePoint2d(6, 0));

    // Mirroring a ray in the X axis.
    AcGeRay2d ray(AcGePoint2d(1, 1), AcGeVector2d(1, 1));
    ray.mirror(AcGeLine2d::kXAxis);
    expectNear(ray.pointOnLine(), AcGePoint2d(1, -1));
    EXPECT_TRUE(ray.direction().isEqualTo(AcGeVector2d(1, -1).normal()));
}

// A box takes the extremes of each axis separately, so its corners need not be points of the
// entity: the segment from (3, -1) to (-2, 4) has the lower corner (-2, -1).
TEST(GeLinear, BoundBlocksReachInfinityOnlyWhereTheEntityDoes)
{
    AcGePoint2d lo, hi;
    AcGeLineSeg2d(AcGePoint2d(3, -1), AcGePoint2d(-2, 4)).orthoBoundBlock().getMinMaxPoints(lo, hi);
    expectNear(lo, AcGePoint2d(-2, -1));
    expectNear(hi, AcGePoint2d(3, 4));

    AcGeRay2d(AcGePoint2d(1, 2), AcGeVector2d(3, 0)).orthoBoundBlock().getMinMaxPoints(lo, hi);
    // Infinite bounds are compared with exact equality, since the difference of two infinities is
    // not a number. The vector has no y part, so both y bounds must be exactly the start's 2;
    // multiplying an infinite parameter by that zero would not give a usable number.
    EXPECT_EQ(lo.x, 1.0);
    EXPECT_EQ(hi.x, kInf);
    EXPECT_EQ(lo.y, 2.0);
    EXPECT_EQ(hi.y, 2.0);

    // The piece of a line between two parameters is finite.
    AcGeLine2d(AcGePoint2d(0, 0), AcGeVector2d(1, -1))
        .orthoBoundBlock(AcGeInterval(-1.0, 2.0))
        .getMinMaxPoints(lo, hi);
    // At parameter -1 the line is at (-1, 1) and at 2 it is at (2, -2). With y falling as x grows,
    // each corner takes its x from one end and its y from the other.
    expectNear(lo, AcGePoint2d(-1, -2));
    expectNear(hi, AcGePoint2d(2, 1));

    AcGePoint3d lo3, hi3;
    AcGeLine3d(AcGePoint3d(0, 5, 0), AcGeVector3d(1, 0, -1)).orthoBoundBlock().getMinMaxPoints(lo3, hi3);
    // The direction (1, 0, -1) makes x and z unbounded both ways, and y stays at 5.
    EXPECT_EQ(lo3.x, -kInf);
    EXPECT_EQ(hi3.z, kInf);
    EXPECT_EQ(lo3.y, 5.0);
    EXPECT_EQ(hi3.y, 5.0);
}

// ---- trimming and extending by the parameter interval --------------------------------

// One table for both dimensions: the 2D segment runs from (1, 2) by (3, 4) (length 5), the 3D
// one from (1, 2, 3) by (2, 4, 4) (length 6); the expected points are worked out by hand.
TEST(GeLinear, SetIntervalTrimsAndExtendsAlongTheSameLine)
{
    // Each length is the width of the interval times the length of the vector, 5 in 2D and 6 in
    // 3D. Over [-1, 2] that makes 3 * 5 = 15 and 3 * 6 = 18. Equal bounds are allowed and give a
    // segment of length 0.
    struct Case
    {
        const char* name;
        double lower, upper;
        AcGePoint2d s2, e2;
        double len2;
        AcGePoint3d s3, e3;
        double len3;
    } cases[] = {
        {"trimmed at both ends", 0.25, 0.75, {1.75, 3}, {3.25, 5}, 2.5, {1.5, 3, 4}, {2.5, 5, 6}, 3.0},
        {"extended at both ends", -1.0, 2.0, {-2, -2}, {7, 10}, 15.0, {-1, -2, -1}, {5, 10, 11}, 18.0},
        {"moved past the old end", 1.0, 3.0, {4, 6}, {10, 14}, 10.0, {3, 6, 7}, {7, 14, 15}, 12.0},
        {"a single parameter", 0.5, 0.5, {2.5, 4}, {2.5, 4}, 0.0, {2, 4, 5}, {2, 4, 5}, 0.0},
    };
    const AcGeLineSeg2d whole2(AcGePoint2d(1, 2), AcGeVector2d(3, 4));
    const AcGeLineSeg3d whole3(AcGePoint3d(1, 2, 3), AcGeVector3d(2, 4, 4));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Works on a copy so that the untouched segment remains as the reference for the later
        // comparison of parameters.
        AcGeLineSeg2d seg = whole2;
        ASSERT_TRUE(seg.setInterval(AcGeInterval(c.lower, c.upper)));
        expectNear(seg.startPoint(), c.s2);
        expectNear(seg.endPoint(), c.e2);
        EXPECT_NEAR(seg.length(), c.len2, 1e-12);
        // midPoint and baryComb measure between the current ends and not over [0, 1]. For the
        // interval [0.25, 0.75], baryComb(0.25) is the point at parameter 0.375, which is (2.125,
        // 3.5).
        expectNear(seg.midPoint(), AcGePoint2d(0.5 * (c.s2.x + c.e2.x), 0.5 * (c.s2.y + c.e2.y)));
        expectNear(seg.baryComb(0.25),
                   AcGePoint2d(0.75 * c.s2.x + 0.25 * c.e2.x, 0.75 * c.s2.y + 0.25 * c.e2.y));
        AcGeInterval range;
        AcGePoint2d s, e;
        seg.getInterval(range, s, e);
        EXPECT_DOUBLE_EQ(range.lowerBound(), c.lower);
        EXPECT_DOUBLE_EQ(range.upperBound(), c.upper);
        expectNear(s, c.s2);
        expectNear(e, c.e2);
        // The line and its parameterisation stay: every parameter answers the old point.
        for (double t : {-3.0, -1.0, 0.0, 0.3, 1.0, 2.5})
            expectNear(seg.evalPoint(t), whole2.evalPoint(t));
        EXPECT_NEAR(seg.length(c.lower, c.upper), c.len2, 1e-12);
        // This holds for the single-parameter row too, so the direction has to come from the
        // stored vector: the two ends coincide there and give none.
        EXPECT_TRUE(seg.direction().isEqualTo(AcGeVector2d(0.6, 0.8)));

        AcGeLineSeg3d seg3 = whole3;
        ASSERT_TRUE(seg3.setInterval(AcGeInterval(c.lower, c.upper)));
        expectNear(seg3.startPoint(), c.s3);
        expectNear(seg3.endPoint(), c.e3);
        EXPECT_NEAR(seg3.length(), c.len3, 1e-12);
        expectNear(seg3.midPoint(),
                   AcGePoint3d(0.5 * (c.s3.x + c.e3.x), 0.5 * (c.s3.y + c.e3.y), 0.5 * (c.s3.z + c.e3.z)));
        AcGeInterval range3;
        seg3.getInterval(range3);
        EXPECT_DOUBLE_EQ(range3.lowerBound(), c.lower);
        EXPECT_DOUBLE_EQ(range3.upperBound(), c.upper);
        // The parameters tried here include ones outside the interval, because evalPoint evaluates
        // the whole line and does not clamp.
        for (double t : {-3.0, 0.3, 2.5})
            expectNear(seg3.evalPoint(t), whole3.evalPoint(t));
    }
}

// The extent a query honours is the interval, not [0, 1].
TEST(GeLinear, QueriesOfATrimmedSegmentHonourItsInterval)
{
    // From (2, 0) to (6, 0) on the line through the origin along (10, 0).
    AcGeLineSeg2d seg(AcGePoint2d(0, 0), AcGePoint2d(10, 0));
    ASSERT_TRUE(seg.setInterval(AcGeInterval(0.2, 0.6)));

    // Points off the piece clamp to its ends; points on it keep their parameter.
    EXPECT_NEAR(seg.paramOf(AcGePoint2d(5, 3)), 0.5, 1e-12);
    EXPECT_NEAR(seg.paramOf(AcGePoint2d(0, 3)), 0.2, 1e-12);
    EXPECT_NEAR(seg.paramOf(AcGePoint2d(9, -1)), 0.6, 1e-12);
    expectNear(seg.closestPointTo(AcGePoint2d(0, 3)), AcGePoint2d(2, 0));
    // The nearest point is the trimmed end (6, 0), so the distance is sqrt(3 * 3 + 4 * 4) = 5.
    EXPECT_NEAR(seg.distanceTo(AcGePoint2d(9, 4)), 5.0, 1e-12);
    double param = -1.0;
    EXPECT_TRUE(seg.isOn(AcGePoint2d(3, 0), param));
    EXPECT_NEAR(param, 0.3, 1e-12);
    EXPECT_FALSE(seg.isOn(AcGePoint2d(1, 0))); // on the untrimmed segment only
    EXPECT_FALSE(seg.isOn(AcGePoint2d(8, 0)));
    EXPECT_TRUE(seg.isOn(0.4));
    EXPECT_FALSE(seg.isOn(0.1));
    EXPECT_NEAR(seg.paramAtLength(0.2, 100.0), 0.6, 1e-12); // walks to the trimmed end
    // One unit of length is 0.1 in parameter on a vector of length 10, so the walk back from 0.6
    // ends at 0.5.
    EXPECT_NEAR(seg.paramAtLength(0.6, 1.0, false), 0.5, 1e-12);
    AcGePoint2dArray samples;
    // The samples are equal steps over the interval with both ends included, hence x = 2, 4 and 6.
    seg.getSamplePoints(3, samples);
    ASSERT_EQ(samples.length(), 3);
    expectNear(samples[0], AcGePoint2d(2, 0));
    expectNear(samples[1], AcGePoint2d(4, 0));
    expectNear(samples[2], AcGePoint2d(6, 0));
    AcGePoint2d lo, hi;
    seg.orthoBoundBlock().getMinMaxPoints(lo, hi);
    expectNear(lo, AcGePoint2d(2, 0));
    expectNear(hi, AcGePoint2d(6, 0));
    AcGeLine2d bisector;
    seg.getBisector(bisector);
    // The trimmed piece has its middle at x = 4; the untrimmed segment would put the bisector at x
    // = 5.
    EXPECT_TRUE(bisector.isOn(AcGePoint2d(4, 7)));

    // Crossings: a cross piece at x = 1 meets the untrimmed segment only, one at x = 12 only
    // the segment extended to [0.2, 1.5].
    const AcGeLineSeg2d atOne(AcGePoint2d(1, -1), AcGePoint2d(1, 1));
    const AcGeLineSeg2d atTwelve(AcGePoint2d(12, -1), AcGePoint2d(12, 1));
    const AcGeLineSeg2d whole(AcGePoint2d(0, 0), AcGePoint2d(10, 0));
    AcGePoint2d hit;
    EXPECT_TRUE(whole.intersectWith(atOne, hit));
    EXPECT_FALSE(seg.intersectWith(atOne, hit));
    EXPECT_FALSE(whole.intersectWith(atTwelve, hit));
    AcGeLineSeg2d extended = seg;
    // The bounds refer to the original line and not to the piece left by the earlier trimming, so
    // 1.5 means x = 15 and the segment now covers x = 12.
    ASSERT_TRUE(extended.setInterval(AcGeInterval(0.2, 1.5)));
    ASSERT_TRUE(extended.intersectWith(atTwelve, hit));
    expectNear(hit, AcGePoint2d(12, 0));
    ASSERT_TRUE(atTwelve.intersectWith(extended, hit));
    expectNear(hit, AcGePoint2d(12, 0));

    // The common piece with (4, 0)-(9, 0) ends where the trimmed segment ends.
    AcGeLinearEnt2d* raw = nullptr;
    ASSERT_TRUE(seg.overlap(AcGeLineSeg2d(AcGePoint2d(4, 0), AcGePoint2d(9, 0)), raw));
    std::unique_ptr<AcGeLinearEnt2d> common(raw);
    ASSERT_EQ(common->type(), AcGe::kLineSeg2d);
    EXPECT_TRUE(common->isEqualTo(AcGeLineSeg2d(AcGePoint2d(4, 0), AcGePoint2d(6, 0))));
    // Touching only at the trimmed end is no overlap.
    EXPECT_FALSE(seg.overlap(AcGeLineSeg2d(AcGePoint2d(6, 0), AcGePoint2d(9, 0)), raw));
    // Before this call raw still held the address of the first result, so a miss must write null
    // and not merely leave the argument alone. The first piece remains owned by `common`.
    EXPECT_EQ(raw, nullptr);

    // Equality compares the end points, whatever the parameterisation.
    EXPECT_TRUE(seg.isEqualTo(AcGeLineSeg2d(AcGePoint2d(6, 0), AcGePoint2d(2, 0))));
    EXPECT_FALSE(seg.isEqualTo(whole));
    // The copy is a new object for the caller to delete. Equality alone would not show a lost
    // interval, because it compares only the ends, so the bounds are checked as well.
    std::unique_ptr<AcGeLineSeg2d> dup(seg.copy());
    EXPECT_TRUE(dup->isEqualTo(seg));
    AcGeInterval range;
    dup->getInterval(range);
    EXPECT_DOUBLE_EQ(range.lowerBound(), 0.2);
    EXPECT_DOUBLE_EQ(range.upperBound(), 0.6);

    // `set` starts afresh over [0, 1].
    AcGeLineSeg2d reset = seg;
    reset.set(AcGePoint2d(1, 1), AcGePoint2d(2, 1));
    reset.getInterval(range);
    EXPECT_DOUBLE_EQ(range.lowerBound(), 0.0);
    EXPECT_DOUBLE_EQ(range.upperBound(), 1.0);
    expectNear(reset.startPoint(), AcGePoint2d(1, 1));
    EXPECT_DOUBLE_EQ(reset.length(), 1.0);
}

TEST(GeLinear, SplitReverseOffsetAndMoveATrimmedSegment)
{
    AcGeLineSeg2d seg(AcGePoint2d(0, 0), AcGePoint2d(10, 0));
    ASSERT_TRUE(seg.setInterval(AcGeInterval(0.2, 0.6))); // (2, 0) to (6, 0)

    // Split inside: each piece keeps the parameterisation over its part of the interval.
    AcGeCurve2d* raw1 = nullptr;
    AcGeCurve2d* raw2 = nullptr;
    // Parameter 0.5 is x = 5 on the underlying line, not the middle of the trimmed piece, which is
    // x = 4. The pieces therefore cover [0.2, 0.5] and [0.5, 0.6] and have lengths 3 and 1.
    seg.getSplitCurves(0.5, raw1, raw2);
    std::unique_ptr<AcGeCurve2d> p1(raw1), p2(raw2);
    ASSERT_TRUE(p1 && p2);
    const auto& a = static_cast<const AcGeLineSeg2d&>(*p1);
    const auto& b = static_cast<const AcGeLineSeg2d&>(*p2);
    expectNear(a.startPoint(), AcGePoint2d(2, 0));
    expectNear(a.endPoint(), AcGePoint2d(5, 0));
    expectNear(b.startPoint(), AcGePoint2d(5, 0));
    expectNear(b.endPoint(), AcGePoint2d(6, 0));
    AcGeInterval ra, rb;
    a.getInterval(ra);
    b.getInterval(rb);
    EXPECT_DOUBLE_EQ(ra.lowerBound(), 0.2);
    EXPECT_DOUBLE_EQ(ra.upperBound(), 0.5);
    EXPECT_DOUBLE_EQ(rb.lowerBound(), 0.5);
    EXPECT_DOUBLE_EQ(rb.upperBound(), 0.6);
    expectNear(a.evalPoint(0.3), seg.evalPoint(0.3));

    // Parameters inside [0, 1] but outside the trimmed interval split nothing off.
    struct EndCase
    {
        double param;
        bool first, second;
    } ends[] = {{0.1, false, true}, {0.2, false, true}, {0.6, true, false}, {0.9, true, false}};
    for (const EndCase& c : ends)
    {
        SCOPED_TRACE(c.param);
        // The pointers still hold addresses from the previous split, which other owners already
        // have or had. The call must overwrite both and write null for the side without a piece;
        // otherwise the new owners would take a stale address.
        seg.getSplitCurves(c.param, raw1, raw2);
        std::unique_ptr<AcGeCurve2d> q1(raw1), q2(raw2);
        EXPECT_EQ(q1 != nullptr, c.first);
        EXPECT_EQ(q2 != nullptr, c.second);
        const AcGeCurve2d* piece = q1 ? q1.get() : q2.get();
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(piece->isEqualTo(seg));
    }

    // Reversal swaps the trimmed ends and keeps the length; twice is the original.
    AcGeLineSeg2d rev = seg;
    rev.reverseParam();
    expectNear(rev.startPoint(), AcGePoint2d(6, 0));
    expectNear(rev.endPoint(), AcGePoint2d(2, 0));
    EXPECT_NEAR(rev.length(), 4.0, 1e-12);
    // The reversed segment may number its parameters differently, so no value is expected here.
    // The test only asks that finding the parameter of a point and evaluating it leads back to the
    // point.
    expectNear(rev.evalPoint(rev.paramOf(AcGePoint2d(3, 0))), AcGePoint2d(3, 0));
    rev.reverseParam();
    expectNear(rev.startPoint(), AcGePoint2d(2, 0));
    expectNear(rev.endPoint(), AcGePoint2d(6, 0));

    // The offset is the trimmed piece moved to the left of travel (north).
    AcGeVoidPointerArray list;
    seg.getTrimmedOffset(1.5, list);
    auto off = takeSingle<AcGeCurve2d>(list);
    ASSERT_EQ(off->type(), AcGe::kLineSeg2d);
    expectNear(static_cast<AcGeLineSeg2d&>(*off).startPoint(), AcGePoint2d(2, 1.5));
    expectNear(static_cast<AcGeLineSeg2d&>(*off).endPoint(), AcGePoint2d(6, 1.5));

    // A quarter turn about the origin carries the trimmed ends along.
    AcGeLineSeg2d turned = seg;
    // Turning about the origin sends (2, 0) to (0, 2) and (6, 0) to (0, 6).
    turned.rotateBy(kPi / 2);
    expectNear(turned.startPoint(), AcGePoint2d(0, 2));
    expectNear(turned.endPoint(), AcGePoint2d(0, 6));

    // The same in 3D: (0, 0, 1) + t (0, 8, 0) over [0.25, 1.5] runs from (0, 2, 1) to (0, 12, 1).
    AcGeLineSeg3d seg3(AcGePoint3d(0, 0, 1), AcGeVector3d(0, 8, 0));
    ASSERT_TRUE(seg3.setInterval(AcGeInterval(0.25, 1.5)));
    AcGeCurve3d* r1 = nullptr;
    AcGeCurve3d* r2 = nullptr;
    // Parameter 1 is an interior point here because the interval reaches 1.5. On an untrimmed
    // segment it would be the end and would give only one piece.
    seg3.getSplitCurves(1.0, r1, r2);
    std::unique_ptr<AcGeCurve3d> s1(r1), s2(r2);
    ASSERT_TRUE(s1 && s2);
    expectNear(static_cast<AcGeLineSeg3d&>(*s1).startPoint(), AcGePoint3d(0, 2, 1));
    expectNear(static_cast<AcGeLineSeg3d&>(*s1).endPoint(), AcGePoint3d(0, 8, 1));
    expectNear(static_cast<AcGeLineSeg3d&>(*s2).endPoint(), AcGePoint3d(0, 12, 1));
    AcGeLineSeg3d rev3 = seg3;
    rev3.reverseParam();
    expectNear(rev3.startPoint(), AcGePoint3d(0, 12, 1));
    expectNear(rev3.endPoint(), AcGePoint3d(0, 2, 1));
    AcGeVoidPointerArray list3;
    seg3.getTrimmedOffset(2.0, AcGeVector3d(0, 0, 1), list3); // left of +y seen from +z is -x
    auto off3 = takeSingle<AcGeCurve3d>(list3);
    expectNear(static_cast<AcGeLineSeg3d&>(*off3).startPoint(), AcGePoint3d(-2, 2, 1));
    expectNear(static_cast<AcGeLineSeg3d&>(*off3).endPoint(), AcGePoint3d(-2, 12, 1));
    AcGePoint3d lo3, hi3;
    seg3.orthoBoundBlock().getMinMaxPoints(lo3, hi3);
    expectNear(lo3, AcGePoint3d(0, 2, 1));
    expectNear(hi3, AcGePoint3d(0, 12, 1));
    AcGePoint3d hit3;
    // The plane y = 11 is met at parameter 11 / 8 = 1.375, which exists only because the segment
    // was extended. The plane y = 1 would need 0.125, which was trimmed away.
    EXPECT_TRUE(seg3.intersectWith(AcGePlane(AcGePoint3d(0, 11, 0), AcGeVector3d(0, 1, 0)), hit3));
    EXPECT_FALSE(seg3.intersectWith(AcGePlane(AcGePoint3d(0, 1, 0), AcGeVector3d(0, 1, 0)), hit3));
}

// Ranges a segment cannot take leave it as it was; unbounded entities take none.
TEST(GeLinear, SetIntervalRefusals)
{
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    AcGeInterval reversed;
    // The bounds are set one by one to build an interval whose lower bound 0.8 lies above its
    // upper bound 0.2.
    reversed.setLower(0.8).setUpper(0.2);
    // A segment needs two finite bounds in order. The last row matters separately, since
    // comparisons with a NaN are false and a plain test for lower above upper would let it
    // through.
    const AcGeInterval refused[] = {
        AcGeInterval(),           // unbounded
        AcGeInterval(true, 0.5),  // bounded below only
        AcGeInterval(false, 0.5), // bounded above only
        reversed,                 // empty
        AcGeInterval(0.0, kInf),  // an infinite bound
        AcGeInterval(kNan, 1.0),
    };
    for (const AcGeInterval& range : refused)
    {
        AcGeLineSeg2d seg(AcGePoint2d(1, 1), AcGePoint2d(3, 1));
        // The segment is first moved to [0.5, 1.5], that is from (2, 1) to (4, 1). The checks
        // after the refusal thus tell an interval that was kept from one that was reset to [0, 1],
        // which would start at (1, 1).
        ASSERT_TRUE(seg.setInterval(AcGeInterval(0.5, 1.5)));
        EXPECT_FALSE(seg.setInterval(range));
        expectNear(seg.startPoint(), AcGePoint2d(2, 1));
        expectNear(seg.endPoint(), AcGePoint2d(4, 1));
        AcGeLineSeg3d seg3(AcGePoint3d(1, 1, 1), AcGePoint3d(3, 1, 1));
        EXPECT_FALSE(seg3.setInterval(range));
        EXPECT_DOUBLE_EQ(seg3.length(), 2.0);
    }

    AcGeLine2d line(AcGePoint2d(0, 0), AcGeVector2d(1, 0));
    // Even a well-formed finite range is refused by a line or a ray: neither may turn into a
    // bounded piece, and the extent is checked afterwards to show that it did not change.
    EXPECT_FALSE(line.setInterval(AcGeInterval(0.0, 1.0)));
    EXPECT_TRUE(line.isOn(AcGePoint2d(5, 0))); // still unbounded
    AcGeRay3d ray(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1));
    EXPECT_FALSE(ray.setInterval(AcGeInterval(0.0, 1.0)));
    AcGeInterval range;
    ray.getInterval(range);
    EXPECT_FALSE(range.isBoundedAbove());
}
} // namespace geLinearTest
