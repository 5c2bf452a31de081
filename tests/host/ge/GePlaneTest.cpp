/*
 * Checks how a plane behaves when it is built, measured against, intersected, compared, moved and
 * copied, with expected values that can be worked out by hand. The same geometric facts are
 * approached from several sides: the signed distance, the foot point and the normal have to fit
 * together, and equality is judged by the points a plane holds and not by how it was defined.
 * Failed operations are checked too, since a refused input has to leave the object as it was. Each
 * test builds the planes it changes, so the tests do not depend on their order.
 */
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace gePlaneTest
{
namespace
{

// Compares coordinate by coordinate, so a failure names the one that is off. The tolerance is
// absolute, which suits the small coordinates used here.
void expectNear(const AcGePoint3d& a, const AcGePoint3d& b, double eps = 1e-12)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Adds both vectors to the origin so that the point overload does the comparing.
void expectNear(const AcGeVector3d& a, const AcGeVector3d& b, double eps = 1e-12)
{
    expectNear(AcGePoint3d::kOrigin + a, AcGePoint3d::kOrigin + b, eps);
}

TEST(GePlane, CoordinatePlanes)
{
    const struct
    {
        const char* name;
        // A reference, so the constants themselves are examined and not copies of them.
        const AcGePlane& plane;
        // The triples are cyclic, so axis1 x axis2 gives the normal: for ZX, (0,0,1) x (1,0,0) =
        // (0,1,0).
        AcGeVector3d normal, axis1, axis2;
    } cases[] = {
        {"XY", AcGePlane::kXYPlane, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"YZ", AcGePlane::kYZPlane, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"ZX", AcGePlane::kZXPlane, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        expectNear(c.plane.normal(), c.normal);
        AcGePoint3d o;
        AcGeVector3d u, v;
        c.plane.getCoordSystem(o, u, v);
        expectNear(o, AcGePoint3d::kOrigin);
        expectNear(u, c.axis1);
        expectNear(v, c.axis2);
        expectNear(c.plane.pointOnPlane(), AcGePoint3d::kOrigin);
    }
    EXPECT_TRUE(AcGePlane().isEqualTo(AcGePlane::kXYPlane));
}

TEST(GePlane, FromNormalOrAxes)
{
    const AcGePlane p(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 0, -4));
    // The length 4 of the given normal is dropped, its downward sense is kept.
    expectNear(p.normal(), {0, 0, -1});
    AcGePoint3d o;
    AcGeVector3d u, v;
    p.getCoordSystem(o, u, v);
    // The first axis comes from the unit normal, so it does not depend on the length of the normal
    // passed in.
    expectNear(u, AcGeVector3d(0, 0, -1).perpVector());
    expectNear(u.crossProduct(v), p.normal()); // right-handed with the normal

    const AcGePlane axes(AcGePoint3d(0, 0, 5), AcGeVector3d(2, 0, 0), AcGeVector3d(1, 1, 0));
    // The cross product of the axes is (0,0,2); the normal is scaled to length 1, while the axes
    // below keep their own lengths and their 45 degree angle.
    expectNear(axes.normal(), {0, 0, 1});
    axes.getCoordSystem(o, u, v);
    expectNear(u, {2, 0, 0});
    expectNear(v, {1, 1, 0});

    double a, b, c, d;
    // (0,3,4) has length 5, so the unit normal is (0, 0.6, 0.8) and d = -(0.8 * 2) = -1.6.
    AcGePlane(AcGePoint3d(0, 0, 2), AcGeVector3d(0, 3, 4)).getCoefficients(a, b, c, d);
    EXPECT_NEAR(a, 0, 1e-15);
    EXPECT_NEAR(b, 0.6, 1e-15);
    EXPECT_NEAR(c, 0.8, 1e-15);
    EXPECT_NEAR(d, -1.6, 1e-15);

    // Degenerate input leaves the plane as it was.
    AcGePlane keep(AcGePoint3d(1, 1, 1), AcGeVector3d(1, 0, 0));
    keep.set(AcGePoint3d(9, 9, 9), AcGeVector3d(0, 0, 0));
    // The two axes are parallel, so their cross product is zero and gives no normal.
    keep.set(AcGePoint3d(9, 9, 9), AcGeVector3d(1, 1, 0), AcGeVector3d(-2, -2, 0));
    // Equality ignores the sense of the normal and the choice of origin: (1,5,5) lies on x = 1 as
    // well. That is why the origin gets a check of its own below.
    EXPECT_TRUE(keep.isEqualTo(AcGePlane(AcGePoint3d(1, 5, 5), AcGeVector3d(-1, 0, 0))));
    expectNear(keep.pointOnPlane(), {1, 1, 1});
}

TEST(GePlane, DistancesAndClosestPoints)
{
    const AcGePlane p(AcGePoint3d(0, 0, 2), AcGeVector3d(0, 3, 4)); // 0.6 y + 0.8 z = 1.6
    const struct
    {
        AcGePoint3d pnt;
        // For (0,-6,0): 0.6 * -6 + 0 - 1.6 = -5.2, the side the normal points away from. For (1,
        // 0.6, 2.8): 0.36 + 2.24 - 1.6 = 1.
        double signedDistance;
    } cases[] = {{{0, 0, 2}, 0}, {{5, 0, 7}, 4}, {{0, -6, 0}, -5.2}, {{1, 0.6, 2.8}, 1}};
    for (const auto& c : cases)
    {
        EXPECT_NEAR(p.signedDistanceTo(c.pnt), c.signedDistance, 1e-12);
        EXPECT_NEAR(p.distanceTo(c.pnt), std::fabs(c.signedDistance), 1e-12);
        const AcGePoint3d q = p.closestPointTo(c.pnt);
        EXPECT_TRUE(p.isOn(q));
        // Going back from the foot along the normal has to reach the point, which ties the sign of
        // the distance to the sense of the normal.
        expectNear(q + p.normal() * c.signedDistance, c.pnt);
    }
    // A rise of 1e-8 in z is 0.8e-8 from the tilted plane, and that must already be too far for
    // the default tolerance.
    EXPECT_FALSE(p.isOn(AcGePoint3d(0, 0, 2 + 1e-8)));
    AcGeTol loose;
    loose.setEqualPoint(1e-6);
    EXPECT_TRUE(p.isOn(AcGePoint3d(0, 0, 2 + 1e-6), loose));
}

TEST(GePlane, PlaneIntersections)
{
    const AcGePlane a(AcGePoint3d(0, 0, 1), AcGeVector3d(0, 0, 1));
    // The planes are z = 1 and x + y = 2, so they share the point (1,1,1) and the direction
    // (0,0,1) x (1,1,0) = (-1,1,0).
    const AcGePlane b(AcGePoint3d(2, 0, 0), AcGeVector3d(1, 1, 0));
    AcGeLine3d line;
    ASSERT_TRUE(a.intersectWith(b, line));
    // Every point of the line lies on both planes; its direction is along n1 x n2.
    for (double t = -3; t <= 3; t += 1.5)
    {
        const AcGePoint3d q = line.evalPoint(t);
        EXPECT_TRUE(a.isOn(q, AcGeTol()));
        EXPECT_NEAR(b.signedDistanceTo(q), 0.0, 1e-12);
    }
    EXPECT_TRUE(line.direction().isParallelTo(a.normal().crossProduct(b.normal())));
    EXPECT_TRUE(line.isOn(AcGePoint3d(1, 1, 1)));

    AcGeLine3d untouched(AcGePoint3d(7, 7, 7), AcGeVector3d(1, 0, 0));
    EXPECT_FALSE(a.intersectWith(AcGePlane(AcGePoint3d(0, 0, 5), AcGeVector3d(0, 0, -2)), untouched));
    EXPECT_TRUE(untouched.isOn(AcGePoint3d(9, 7, 7))) << "parallel planes leave the line alone";

    // A linear entity honours its own extent.
    AcGePoint3d hit;
    ASSERT_TRUE(a.intersectWith(AcGeLineSeg3d(AcGePoint3d(1, 1, 0), AcGePoint3d(3, 5, 2)), hit));
    // The segment climbs from z = 0 to z = 2 and reaches z = 1 halfway.
    expectNear(hit, {2, 3, 1});
    EXPECT_FALSE(a.intersectWith(AcGeLineSeg3d(AcGePoint3d(1, 1, 2), AcGePoint3d(3, 5, 4)), hit));
    // The same two points as an endless line: z = 1 is reached half a step before the first point,
    // at (1-1, 1-2, 2-1).
    EXPECT_TRUE(a.intersectWith(AcGeLine3d(AcGePoint3d(1, 1, 2), AcGePoint3d(3, 5, 4)), hit));
    expectNear(hit, {0, -1, 1});
    EXPECT_FALSE(a.intersectWith(AcGeLine3d(AcGePoint3d(1, 1, 2), AcGeVector3d(1, 0, 0)), hit));
}

TEST(GePlane, ParallelCoplanarAndEqual)
{
    const AcGePlane p(AcGePoint3d(1, 2, 3), AcGeVector3d(1, 1, 1));
    // Both planes hold the points with x + y + z = 6; only the sense and length of the normal
    // differ.
    const AcGePlane flipped(AcGePoint3d(6, 0, 0), AcGeVector3d(-2, -2, -2));
    const AcGePlane shifted(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 1, 1));
    const AcGePlane other(AcGePoint3d(1, 2, 3), AcGeVector3d(1, 1, 0));
    EXPECT_TRUE(p.isParallelTo(flipped));
    EXPECT_TRUE(p.isCoplanarTo(flipped));
    EXPECT_TRUE(p.isEqualTo(flipped));
    EXPECT_TRUE(p.isParallelTo(shifted));
    EXPECT_FALSE(p.isCoplanarTo(shifted));
    EXPECT_FALSE(p == shifted);
    EXPECT_FALSE(p.isParallelTo(other));
    EXPECT_FALSE(p.isCoplanarTo(other));
}

TEST(GePlane, TransformsAndEntityProtocol)
{
    AcGePlane p(AcGePoint3d(0, 0, 1), AcGeVector3d(0, 0, 1));
    // The quarter turn takes z into -y, so the plane z = 1 becomes y = -1. The steps below build
    // on one another: y = -3 after the shift, y = 3 after the mirror.
    p.transformBy(AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kXAxis));
    expectNear(p.normal(), {0, -1, 0});
    EXPECT_TRUE(p.isOn(AcGePoint3d(5, -1, 9)));
    p.translateBy(AcGeVector3d(0, -2, 0));
    EXPECT_TRUE(p.isOn(AcGePoint3d(0, -3, 0)));
    p.mirror(AcGePlane::kZXPlane);
    EXPECT_TRUE(p.isOn(AcGePoint3d(0, 3, 0)));
    // The mirrored axes stay the plane's axes, so the normal (their cross product) keeps
    // its sense: a reflection turns a right-handed frame into a left-handed one.
    expectNear(p.normal(), {0, -1, 0});
    // Scaling about y = 1 doubles the distance 2 to 4, so y = 3 goes to y = 5.
    p.scaleBy(2.0, AcGePoint3d(0, 1, 0));
    EXPECT_TRUE(p.isOn(AcGePoint3d(0, 5, 0)));
    // A projection would flatten the plane: it is kept.
    const AcGePlane before = p;
    p.transformBy(AcGeMatrix3d::projection(AcGePlane::kXYPlane, AcGeVector3d::kZAxis));
    EXPECT_TRUE(p.isEqualTo(before));
    // The default turn of an entity is about the Z axis through the point.
    AcGePlane q(AcGePoint3d(1, 0, 0), AcGeVector3d(1, 0, 0));
    q.rotateBy(std::numbers::pi / 2, AcGePoint3d(0, 0, 0));
    expectNear(q.normal(), {0, 1, 0});
    EXPECT_TRUE(q.isOn(AcGePoint3d(0, 1, 0)));

    // The caller owns the copy, hence the unique_ptr.
    const std::unique_ptr<AcGeEntity3d> copy(p.copy());
    EXPECT_TRUE(copy->isEqualTo(p));
    EXPECT_EQ(copy->type(), AcGe::kPlane);
    EXPECT_TRUE(copy->isKindOf(AcGe::kPlanarEnt));
    EXPECT_TRUE(copy->isKindOf(AcGe::kSurface));
    EXPECT_TRUE(copy->isKindOf(AcGe::kEntity3d));
    EXPECT_FALSE(copy->isKindOf(AcGe::kCurve3d));
    // The line lies wholly in the plane y = 5, yet an entity of another type is not equal.
    EXPECT_FALSE(p.isEqualTo(AcGeLine3d(AcGePoint3d(0, 5, 0), AcGeVector3d(1, 0, 0))));
}

} // namespace
} // namespace gePlaneTest
