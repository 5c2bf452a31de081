/*
 * Checks intervals, 2D and 3D bounding blocks, and the table of entity kinds. Intervals may be
 * open at either end and carry their own tolerance, which decides containment, equality and
 * whether two of them meet. A 2D block has two forms, an axis-aligned box or a parallelogram given
 * by a base point and two sides; transforms are checked on both, and extend turns the second into
 * the first. The kind tests tie the entity classes together through isKindOf and fix the numbers
 * that modules compare. Expected values are worked out by hand, often at a boundary where exact
 * and tolerant comparison differ.
 */
#include "ge/AcGe.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGeBoundBlock3d.h"
#include "ge/AcGeInterval.h"
#include "ge/AcGeLine2d.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>

namespace geBoundsTest
{
namespace
{

TEST(GeInterval, BoundsLengthAndElement)
{
    const AcGeInterval unbounded;
    EXPECT_TRUE(unbounded.isUnBounded());
    EXPECT_FALSE(unbounded.isBounded());
    // -1 marks an infinite length, which a real length cannot be confused with. The half line
    // further down answers the same.
    EXPECT_EQ(unbounded.length(), -1.0);
    EXPECT_EQ(unbounded.element(), 0.0);
    EXPECT_EQ(unbounded.tolerance(), 1e-12);

    // Bounds given in the wrong order are sorted.
    const AcGeInterval swapped(5.0, 2.0);
    EXPECT_TRUE(swapped.isBounded());
    EXPECT_EQ(swapped.lowerBound(), 2.0);
    EXPECT_EQ(swapped.upperBound(), 5.0);
    EXPECT_EQ(swapped.length(), 3.0);
    // element answers the lower bound here and the upper bound when only that one exists, as for
    // the half line below; without bounds it answers 0.
    EXPECT_EQ(swapped.element(), 2.0);
    double lo = 0, hi = 0;
    swapped.getBounds(lo, hi);
    EXPECT_EQ(lo, 2.0);
    EXPECT_EQ(hi, 5.0);

    // The flag says whether the value bounds the interval from below, so false gives everything up
    // to 4.
    const AcGeInterval above(false, 4.0);
    EXPECT_TRUE(above.isBoundedAbove());
    EXPECT_FALSE(above.isBoundedBelow());
    EXPECT_EQ(above.upperBound(), 4.0);
    EXPECT_EQ(above.element(), 4.0);
    EXPECT_EQ(above.length(), -1.0);

    AcGeInterval i;
    i.setLower(1.0);
    EXPECT_TRUE(i.isBoundedBelow() && !i.isBoundedAbove());
    // The bounds differ by 1e-13, less than the default tolerance of 1e-12, so they count as one
    // point until the tolerance drops to 1e-14.
    i.setUpper(1.0 + 1e-13);
    EXPECT_TRUE(i.isSingleton());
    i.setTolerance(1e-14);
    EXPECT_FALSE(i.isSingleton());
    i.set();
    EXPECT_TRUE(i.isUnBounded());
    i.set(true, -3.0);
    EXPECT_TRUE(i.contains(1e9));
    EXPECT_FALSE(i.contains(-3.1));
}

TEST(GeInterval, ContainsWithTheIntervalsTolerance)
{
    // With a tolerance of 1e-6 the interval reaches slightly past both ends: -1e-7 is inside and
    // -2e-6 is not.
    const AcGeInterval i(0.0, 1.0, 1e-6);
    const struct
    {
        double value;
        bool inside;
    } cases[] = {{0.5, true},      {0.0, true},    {1.0, true}, {-1e-7, true},
                 {1 + 1e-7, true}, {-2e-6, false}, {1.1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(i.contains(c.value), c.inside) << c.value;
    EXPECT_TRUE(i.isEqualAtLower(5e-7));
    EXPECT_FALSE(i.isEqualAtUpper(0.99));
    EXPECT_TRUE(i.contains(AcGeInterval(0.2, 1.0)));
    EXPECT_FALSE(i.contains(AcGeInterval(0.2, 1.1)));
    // A half line runs past the upper bound and so cannot lie inside a bounded interval, though
    // the unbounded one contains it.
    EXPECT_FALSE(i.contains(AcGeInterval(true, 0.5)));
    EXPECT_TRUE(AcGeInterval().contains(AcGeInterval(true, 0.5)));
    // The second interval is sorted to run from 1e-13 to 1, and its lower bound is within the
    // default tolerance of 0.
    EXPECT_TRUE(AcGeInterval(0.0, 1.0) == AcGeInterval(1.0, 1e-13));
    EXPECT_FALSE(AcGeInterval(0.0, 1.0) == AcGeInterval(true, 0.0));
}

TEST(GeInterval, Intersections)
{
    // Touching ends count as meeting and give a single point. In "within tolerance" the gap of
    // 1e-13 is below the default tolerance, so those two meet as well.
    const struct
    {
        const char* name;
        AcGeInterval a, b;
        bool meet;
        AcGeInterval common;
    } cases[] = {
        {"overlap", AcGeInterval(0.0, 5.0), AcGeInterval(3.0, 8.0), true, AcGeInterval(3.0, 5.0)},
        {"inside", AcGeInterval(0.0, 5.0), AcGeInterval(1.0, 2.0), true, AcGeInterval(1.0, 2.0)},
        {"touching", AcGeInterval(0.0, 5.0), AcGeInterval(5.0, 8.0), true, AcGeInterval(5.0, 5.0)},
        {"apart", AcGeInterval(0.0, 5.0), AcGeInterval(6.0, 8.0), false, AcGeInterval()},
        {"within tolerance", AcGeInterval(0.0, 5.0), AcGeInterval(5 + 1e-13, 8.0), true,
         AcGeInterval(5.0, 5.0)},
        {"bounded below", AcGeInterval(0.0, 5.0), AcGeInterval(true, 2.0), true, AcGeInterval(2.0, 5.0)},
        {"bounded above", AcGeInterval(0.0, 5.0), AcGeInterval(false, 2.0), true, AcGeInterval(0.0, 2.0)},
        {"half lines apart", AcGeInterval(true, 3.0), AcGeInterval(false, 2.0), false, AcGeInterval()},
        {"half lines", AcGeInterval(true, 1.0), AcGeInterval(true, 3.0), true, AcGeInterval(true, 3.0)},
        {"unbounded", AcGeInterval(), AcGeInterval(), true, AcGeInterval()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Filled with bounds that no case produces, so that a miss which wrote to the result would
        // be seen.
        AcGeInterval result(-100.0, 100.0);
        EXPECT_EQ(c.a.intersectWith(c.b, result), c.meet);
        // Disjointness must be the same in both directions and the opposite of meeting.
        EXPECT_EQ(c.a.isDisjoint(c.b), !c.meet);
        EXPECT_EQ(c.b.isDisjoint(c.a), !c.meet);
        if (c.meet)
            EXPECT_TRUE(result == c.common);
        else
            EXPECT_TRUE(result == AcGeInterval(-100.0, 100.0)) << "a miss leaves the result";
    }
}

TEST(GeBoundBlock, BoxFromCornersExtendAndSwell)
{
    // The corners are not the lowest and highest ones; the block sorts each coordinate separately.
    AcGeBoundBlock2d b(AcGePoint2d(4, 1), AcGePoint2d(1, 3));
    AcGePoint2d lo, hi;
    b.getMinMaxPoints(lo, hi);
    EXPECT_TRUE(lo.isEqualTo(AcGePoint2d(1, 1)));
    EXPECT_TRUE(hi.isEqualTo(AcGePoint2d(4, 3)));
    EXPECT_TRUE(b.isBox());
    // The first point lowers the X minimum to 0, the second raises the Y maximum to 7, and the
    // third lies inside and changes nothing.
    b.extend(AcGePoint2d(0, 2)).extend(AcGePoint2d(2, 7)).extend(AcGePoint2d(2, 2));
    EXPECT_TRUE(b.minPoint().isEqualTo(AcGePoint2d(0, 1)));
    EXPECT_TRUE(b.maxPoint().isEqualTo(AcGePoint2d(4, 7)));
    b.swell(0.5);
    EXPECT_TRUE(b.minPoint().isEqualTo(AcGePoint2d(-0.5, 0.5)));
    EXPECT_TRUE(b.maxPoint().isEqualTo(AcGePoint2d(4.5, 7.5)));
    // The side along X is 5 long and loses 2.5 at each end, which leaves the single value 2. The
    // side along Y is 7 long and keeps 3 to 5.
    b.swell(-2.5);
    EXPECT_TRUE(b.minPoint().isEqualTo(AcGePoint2d(2, 3)));
    EXPECT_TRUE(b.maxPoint().isEqualTo(AcGePoint2d(2, 5))) << "a side shrinks to its centre, no further";

    AcGeBoundBlock3d b3(AcGePoint3d(1, 5, 0), AcGePoint3d(0, 2, 9));
    // Sorted, the block runs from (0, 2, 0) to (1, 5, 9). The point stretches it to (0, 2, -1) and
    // (3, 5, 9), and swell then moves each face out by 1.
    b3.extend(AcGePoint3d(3, 3, -1)).swell(1);
    AcGePoint3d lo3, hi3;
    b3.getMinMaxPoints(lo3, hi3);
    EXPECT_TRUE(lo3.isEqualTo(AcGePoint3d(-1, 1, -2)));
    EXPECT_TRUE(hi3.isEqualTo(AcGePoint3d(4, 6, 10)));
    EXPECT_TRUE(AcGeBoundBlock2d().minPoint().isEqualTo(AcGePoint2d::kOrigin));
}

TEST(GeBoundBlock, ContainmentAndDisjointness)
{
    // contains compares exactly and includes the border, so (10, 5) is inside while a point 1e-9
    // below the box is not. isOn is the tolerant test.
    const AcGeBoundBlock2d box(AcGePoint2d(0, 0), AcGePoint2d(10, 5));
    const struct
    {
        AcGePoint2d p;
        bool inside;
    } points[] = {{{5, 2}, true},  {{0, 0}, true},       {{10, 5}, true},
                  {{10, 2}, true}, {{10.001, 2}, false}, {{5, -1e-9}, false}};
    for (const auto& c : points)
    {
        EXPECT_EQ(box.contains(c.p), c.inside) << c.p.x << " " << c.p.y;
        // Z is 1, in the middle of the 3D block's range from 0 to 2, so X and Y alone decide and
        // both classes must agree.
        const AcGePoint3d p3(c.p.x, c.p.y, 1);
        EXPECT_EQ(AcGeBoundBlock3d(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 2)).contains(p3), c.inside);
    }
    EXPECT_TRUE(box.isOn(AcGePoint2d(5, -1e-11))) << "isOn allows the point tolerance";
    EXPECT_FALSE(box.isOn(AcGePoint2d(5, -1e-9)));

    // Blocks that share only a side or a corner are not disjoint; a gap along one axis is enough
    // to make them so.
    const struct
    {
        const char* name;
        AcGeBoundBlock2d other;
        bool disjoint;
    } blocks[] = {
        {"overlapping", {{8, 4}, {12, 9}}, false},
        {"inside", {{1, 1}, {2, 2}}, false},
        {"around", {{-1, -1}, {20, 20}}, false},
        {"touching at a side", {{10, 0}, {11, 5}}, false},
        {"touching at a corner", {{10, 5}, {11, 6}}, false},
        {"right of it", {{10.5, 0}, {11, 5}}, true},
        {"above it", {{0, 6}, {10, 7}}, true},
        {"diagonal away", {{11, 6}, {12, 7}}, true},
    };
    for (const auto& c : blocks)
    {
        EXPECT_EQ(box.isDisjoint(c.other), c.disjoint) << c.name;
        EXPECT_EQ(c.other.isDisjoint(box), c.disjoint) << c.name;
    }
    const AcGeBoundBlock3d cube(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1));
    EXPECT_FALSE(cube.isDisjoint(AcGeBoundBlock3d(AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2))));
    // X and Y overlap fully here, so only the gap in Z from 1 to 1.5 separates the blocks.
    EXPECT_TRUE(cube.isDisjoint(AcGeBoundBlock3d(AcGePoint3d(0, 0, 1.5), AcGePoint3d(1, 1, 2))));
}

TEST(GeBoundBlock, TransformsKeepAnAxisAlignedBox)
{
    AcGeBoundBlock2d b(AcGePoint2d(1, 0), AcGePoint2d(3, 1));
    // A quarter turn about the origin takes (x, y) to (-y, x), so X now runs from -1 to 0 and Y
    // from 1 to 3.
    b.rotateBy(std::numbers::pi / 2);
    EXPECT_TRUE(b.minPoint().isEqualTo(AcGePoint2d(-1, 1)));
    EXPECT_TRUE(b.maxPoint().isEqualTo(AcGePoint2d(0, 3)));
    // The turn is about the centre of the box. Each side of the new extents is (1 + 2) * cos 45
    // degrees, about 2.121, the same as 1.5 * sqrt(2).
    b.rotateBy(std::numbers::pi / 4, AcGePoint2d(-0.5, 2));
    const double h = std::sqrt(2.0) * 1.5; // half diagonal of the 1 x 2 box, seen at 45 degrees
    EXPECT_NEAR(b.maxPoint().x - b.minPoint().x, h, 1e-12);
    EXPECT_NEAR(b.maxPoint().y - b.minPoint().y, h, 1e-12);
    b.set(AcGePoint2d(0, 0), AcGePoint2d(2, 1));
    // Mirroring in the line x = 5 takes x to 10 - x, so 0 to 2 becomes 8 to 10 and the lower and
    // upper ends change places.
    b.mirror(AcGeLine2d(AcGePoint2d(5, 0), AcGeVector2d(0, 1)));
    EXPECT_TRUE(b.minPoint().isEqualTo(AcGePoint2d(8, 0)));
    EXPECT_TRUE(b.maxPoint().isEqualTo(AcGePoint2d(10, 1)));
    // Scaling by -1 gives (-10, -1) to (-8, 0), again with the ends swapped; the shift by (1, 1)
    // follows.
    b.scaleBy(-1, AcGePoint2d(0, 0)).translateBy(AcGeVector2d(1, 1));
    EXPECT_TRUE(b.minPoint().isEqualTo(AcGePoint2d(-9, 0)));
    EXPECT_TRUE(b.maxPoint().isEqualTo(AcGePoint2d(-7, 1)));

    AcGeBoundBlock3d b3(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 3));
    // A quarter turn about X takes (x, y, z) to (x, -z, y), so the Z range 0 to 3 becomes the Y
    // range -3 to 0.
    b3.transformBy(AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kXAxis));
    EXPECT_TRUE(b3.minPoint().isEqualTo(AcGePoint3d(0, -3, 0)));
    EXPECT_TRUE(b3.maxPoint().isEqualTo(AcGePoint3d(1, 0, 2)));

    // copy answers a new object that the caller must delete. It is held through the base class, so
    // the comparisons and kind queries below have to find the real class.
    const std::unique_ptr<AcGeEntity2d> copy(b.copy());
    EXPECT_TRUE(copy->isEqualTo(b));
    EXPECT_TRUE(*copy == b);
    EXPECT_FALSE(copy->isEqualTo(AcGeBoundBlock2d()));
    // An entity of another kind is unequal; it is not an error to compare the two.
    EXPECT_FALSE(b.isEqualTo(AcGeLine2d()));
    EXPECT_TRUE(copy->isKindOf(AcGe::kBoundBlock2d));
    EXPECT_TRUE(copy->isKindOf(AcGe::kEntity2d));
    EXPECT_FALSE(copy->isKindOf(AcGe::kCurve2d));
    const std::unique_ptr<AcGeEntity3d> copy3(b3.copy());
    EXPECT_TRUE(copy3->isEqualTo(b3));
    EXPECT_EQ(copy3->type(), AcGe::kBoundBlock3d);
}

TEST(GeBoundBlock, AParallelogramKeepsItsSidesThroughTransforms)
{
    // A 4 x 2 box turned by 90 degrees about its base corner (1, 1): the sides run up and left.
    AcGeBoundBlock2d b(AcGePoint2d(1, 1), AcGeVector2d(0, 4), AcGeVector2d(-2, 0));
    // isBox tells which form is stored, not what shape it has: these sides are parallel to the
    // axes, yet this is a parallelogram.
    EXPECT_FALSE(b.isBox());
    EXPECT_TRUE(b.getBasePoint().isEqualTo(AcGePoint2d(1, 1)));
    EXPECT_TRUE(b.getDirection1().isEqualTo(AcGeVector2d(0, 4)));
    EXPECT_TRUE(b.getDirection2().isEqualTo(AcGeVector2d(-2, 0)));
    // The corners are (1, 1), (1, 5), (-1, 1) and (-1, 5), so the base point is not the minimum.
    EXPECT_TRUE(b.minPoint().isEqualTo(AcGePoint2d(-1, 1)));
    EXPECT_TRUE(b.maxPoint().isEqualTo(AcGePoint2d(1, 5)));

    // A box answers its minimum corner and its two axis sides.
    const AcGeBoundBlock2d box(AcGePoint2d(3, 4), AcGePoint2d(1, 1));
    EXPECT_TRUE(box.getBasePoint().isEqualTo(AcGePoint2d(1, 1)));
    EXPECT_TRUE(box.getDirection1().isEqualTo(AcGeVector2d(2, 0)));
    EXPECT_TRUE(box.getDirection2().isEqualTo(AcGeVector2d(0, 3)));

    // Containment is that of the parallelogram itself, not of its extents: a rhombus with
    // corners (0, 0), (2, 1), (4, 0), (2, -1).
    const AcGeBoundBlock2d rhombus(AcGePoint2d(0, 0), AcGeVector2d(2, 1), AcGeVector2d(2, -1));
    // Write a point as s * (2, 1) + t * (2, -1); it is inside when s and t both lie from 0 to 1.
    // (0.5, 0.5) gives s = 0.375 and t = -0.125, and (3.9, 0.9) gives s = 1.425, so both are
    // outside although the extents contain them.
    const struct
    {
        AcGePoint2d p;
        bool inside;
    } points[] = {{{2, 0}, true}, {{1, 0.5}, true}, {{4, 0}, true}, {{0.5, 0.5}, false}, {{3.9, 0.9}, false}};
    for (const auto& c : points)
        EXPECT_EQ(rhombus.contains(c.p), c.inside) << c.p.x << " " << c.p.y;
    EXPECT_TRUE(rhombus.isOn(AcGePoint2d(4 + 1e-11, 0)));
    EXPECT_FALSE(rhombus.isOn(AcGePoint2d(4 + 1e-6, 0)));

    // Turning it back by -90 degrees about the base gives the axis sides again, still in the
    // parallelogram form.
    b.rotateBy(-std::numbers::pi / 2, AcGePoint2d(1, 1));
    EXPECT_FALSE(b.isBox());
    EXPECT_TRUE(b.getDirection1().isEqualTo(AcGeVector2d(4, 0)));
    EXPECT_TRUE(b.getDirection2().isEqualTo(AcGeVector2d(0, 2)));
    EXPECT_TRUE(b.minPoint().isEqualTo(AcGePoint2d(1, 1)));
    EXPECT_TRUE(b.maxPoint().isEqualTo(AcGePoint2d(5, 3)));
    EXPECT_FALSE(b.isEqualTo(AcGeBoundBlock2d(AcGePoint2d(1, 1), AcGePoint2d(5, 3)))) << "the forms differ";

    // extend turns it into the box of its extents.
    b.extend(AcGePoint2d(0, 0));
    // The sides given at construction are lost from here on: the result is the box around the old
    // extents, (1, 1) to (5, 3), and the new point.
    EXPECT_TRUE(b.isBox());
    EXPECT_TRUE(b.minPoint().isEqualTo(AcGePoint2d(0, 0)));
    EXPECT_TRUE(b.maxPoint().isEqualTo(AcGePoint2d(5, 3)));
}

TEST(GeEntityKinds, EveryKindDerivesFromARoot)
{
    // A kind counts as its own kind, and the relation runs only from derived to base. A line
    // segment is a linear entity but not a line, and 2D kinds do not belong to the 3D root.
    const struct
    {
        AcGe::EntityId id, base;
        bool kindOf;
    } cases[] = {
        {AcGe::kLineSeg2d, AcGe::kLinearEnt2d, true},  {AcGe::kLineSeg2d, AcGe::kCurve2d, true},
        {AcGe::kLineSeg2d, AcGe::kEntity2d, true},     {AcGe::kLineSeg2d, AcGe::kLine2d, false},
        {AcGe::kLineSeg2d, AcGe::kEntity3d, false},    {AcGe::kRay3d, AcGe::kLinearEnt3d, true},
        {AcGe::kCircArc3d, AcGe::kCurve3d, true},      {AcGe::kCircArc3d, AcGe::kLinearEnt3d, false},
        {AcGe::kPolyline3d, AcGe::kSplineEnt3d, true}, {AcGe::kNurbCurve3d, AcGe::kCurve3d, true},
        {AcGe::kPolyline2d, AcGe::kCurve2d, true},     {AcGe::kCompositeCrv2d, AcGe::kCurve2d, true},
        {AcGe::kPlane, AcGe::kSurface, true},          {AcGe::kPlane, AcGe::kCurve3d, false},
        {AcGe::kEntity2d, AcGe::kEntity2d, true},      {AcGe::kEntity2d, AcGe::kCurve2d, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AcGe::isKindOf(c.id, c.base), c.kindOf) << c.id << " of " << c.base;
    // Every kind descends from exactly one of the two roots.
    const AcGe::EntityId allKinds[] = {
        AcGe::kEntity2d,     AcGe::kEntity3d,     AcGe::kPointEnt2d,     AcGe::kPointEnt3d,
        AcGe::kPosition2d,   AcGe::kPosition3d,   AcGe::kPointOnCurve2d, AcGe::kPointOnCurve3d,
        AcGe::kBoundedPlane, AcGe::kCircArc2d,    AcGe::kCircArc3d,      AcGe::kCurve2d,
        AcGe::kCurve3d,      AcGe::kLine2d,       AcGe::kLine3d,         AcGe::kLinearEnt2d,
        AcGe::kLinearEnt3d,  AcGe::kLineSeg2d,    AcGe::kLineSeg3d,      AcGe::kPlanarEnt,
        AcGe::kPlane,        AcGe::kRay2d,        AcGe::kRay3d,          AcGe::kSurface,
        AcGe::kSplineEnt2d,  AcGe::kPolyline2d,   AcGe::kNurbCurve2d,    AcGe::kSplineEnt3d,
        AcGe::kPolyline3d,   AcGe::kNurbCurve3d,  AcGe::kCompositeCrv2d, AcGe::kCompositeCrv3d,
        AcGe::kBoundBlock2d, AcGe::kBoundBlock3d, AcGe::kClipBoundary2d,
    };
    // Both sides are bools, so being unequal means that exactly one root matches; a kind under
    // neither root or under both fails. The list is kept by hand, so a new kind has to be added to
    // it.
    for (const AcGe::EntityId id : allKinds)
        EXPECT_NE(AcGe::isKindOf(id, AcGe::kEntity2d), AcGe::isKindOf(id, AcGe::kEntity3d)) << "kind " << id;
}

// Modules compare kinds with the host's numbers.
TEST(GeEntityKinds, NumbersAreTheHosts)
{
    // These numbers are fixed from outside, so inserting or reordering enumerators without
    // explicit values would shift them and break the comparison in modules.
    const struct
    {
        AcGe::EntityId id;
        int number;
    } cases[] = {
        {AcGe::kEntity2d, 0},   {AcGe::kEntity3d, 1},   {AcGe::kCircArc2d, 10},  {AcGe::kCircArc3d, 11},
        {AcGe::kLineSeg2d, 22}, {AcGe::kLineSeg3d, 23}, {AcGe::kPolyline3d, 40}, {AcGe::kCompositeCrv3d, 47},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(c.id), c.number);
}

} // namespace
} // namespace geBoundsTest
