/*
 * Googletest cases that check the AcGe vector, point, plane and matrix classes against
 * hand-computed values and against identities such as round trips. The cases are independent of
 * one another and may run in any order. Components are compared through the expectNear overloads
 * with an explicit epsilon, while two-dimensional vectors go through isEqualTo and so depend on
 * AcGeContext::gTol. That global tolerance is the one piece of state the cases share. Only the
 * tolerance case at the end writes to it, and its fixture puts the default back.
 */
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeMatrix2d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeTol.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace geVectorTest
{
namespace
{

constexpr double kPi = std::numbers::pi;

// The epsilon is absolute, applies to each component separately and is independent of gTol. The
// checks are non-fatal, so one call can report several wrong components and the test goes on.
void expectNear(const AcGeVector3d& a, const AcGeVector3d& b, double eps = 1e-12)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

void expectNear(const AcGePoint3d& a, const AcGePoint3d& b, double eps = 1e-12)
{
    expectNear(a.asVector(), b.asVector(), eps);
}

void expectNear(const AcGePoint2d& a, const AcGePoint2d& b, double eps = 1e-12)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

// Restores the global tolerance whatever a test does to it.
class GeVectorTolerance : public ::testing::Test
{
protected:
    // Runs even after a failed expectation. Without it the loosened 1e-5 would leak into later
    // tests of the same process, which count on the default 1e-10.
    void TearDown() override { AcGeContext::gTol = AcGeTol(); }
};

TEST(GeVector, PerpVectorFollowsTheArbitraryAxisRule)
{
    // Hand-computed: Z x v, or Y x v when v lies within 1/64 of the Z axis.
    const struct
    {
        // Z x v is (-y, x, 0) and Y x v is (z, 0, -x), neither of them normalised: (3, 4, 0) gives
        // (-4, 3, 0) and (0, 0, 3) gives (3, 0, 0). The entries 0.01 and 0.02 sit on either side
        // of 1/64 = 0.015625, so the first takes the Y branch and the second the Z branch.
        AcGeVector3d v, perp;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}},       {{0, 1, 0}, {-1, 0, 0}},    {{-1, 0, 0}, {0, -1, 0}},
        {{0, 0, 1}, {1, 0, 0}},       {{0, 0, -1}, {-1, 0, 0}},   {{0, 0, 3}, {3, 0, 0}},
        {{3, 4, 0}, {-4, 3, 0}},      {{1, 1, 1}, {-1, 1, 0}},    {{0.01, 0, 1}, {1, 0, -0.01}},
        {{0.02, 0, 1}, {0, 0.02, 0}}, {{0, -0.01, 1}, {1, 0, 0}}, {{2, -5, 7}, {5, 2, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "(" << c.v.x << ", " << c.v.y << ", " << c.v.z << ")");
        expectNear(c.v.perpVector(), c.perp);
        EXPECT_NEAR(c.v.perpVector().dotProduct(c.v), 0.0, 1e-15);
    }
    // Unit vectors of the XY plane and the Z axis give unit perpendiculars.
    for (double a = 0.0; a < 2 * kPi; a += 0.3)
    {
        const AcGeVector3d u(std::cos(a), std::sin(a), 0.0);
        EXPECT_TRUE(u.perpVector().isUnitLength());
        // The reference vector makes the angle signed. Without it a turn of -90 degrees would pass
        // as well.
        EXPECT_NEAR(u.angleTo(u.perpVector(), AcGeVector3d::kZAxis), kPi / 2, 1e-12) << "turned +90 degrees";
    }
    // Any non-zero vector gets a non-zero perpendicular.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> d(-10.0, 10.0);
    for (int i = 0; i < 200; ++i)
    {
        const AcGeVector3d v(d(rng), d(rng), d(rng));
        const AcGeVector3d p = v.perpVector();
        EXPECT_TRUE(p.isPerpendicularTo(v));
        // The shortest result comes from a vector just outside the 1/64 limit, where Z x v is
        // about 0.0156 of the length of v. The bound of 1/100 lies a little below that.
        EXPECT_GT(p.length(), v.length() / 100.0);
    }
    const struct
    {
        // In the plane the rule is a plain quarter turn, (x, y) to (-y, x), with no special case
        // near an axis.
        AcGeVector2d v, perp;
    } cases2[] = {{{1, 0}, {0, 1}}, {{0, 1}, {-1, 0}}, {{3, 4}, {-4, 3}}, {{-2, -1}, {1, -2}}};
    for (const auto& c : cases2)
        EXPECT_TRUE(c.v.perpVector().isEqualTo(c.perp));
}

TEST(GeVector, AnglesInEveryQuadrant)
{
    const double degrees[] = {0, 30, 90, 120, 180, 210, 270, 300, 359};
    for (double deg : degrees)
    {
        SCOPED_TRACE(deg);
        const double a = deg * kPi / 180.0;
        // Without a reference vector angleTo answers the smaller angle, from 0 to pi, so 270
        // degrees is expected as 90 and 359 as 1.
        const double unsignedAngle = a <= kPi ? a : 2 * kPi - a;
        const AcGeVector2d v2(2.5 * std::cos(a), 2.5 * std::sin(a));
        // angle() covers the whole turn from 0 up to 2 pi, so directions below the X axis must not
        // come back negative.
        EXPECT_NEAR(v2.angle(), a, 1e-12);
        EXPECT_NEAR(AcGeVector2d::kXAxis.angleTo(v2), unsignedAngle, 1e-12);
        EXPECT_NEAR(v2.angleTo(AcGeVector2d::kXAxis), unsignedAngle, 1e-12);

        const AcGeVector3d v3(3 * std::cos(a), 3 * std::sin(a), 0.0);
        EXPECT_NEAR(AcGeVector3d::kXAxis.angleTo(v3), unsignedAngle, 1e-12);
        EXPECT_NEAR(AcGeVector3d::kXAxis.angleTo(v3, AcGeVector3d::kZAxis), a, 1e-12);
        // Seen from the other side of the plane, the same turn runs the other way: 30 degrees
        // reads as 330. Zero is handled apart because 2 pi - 0 would expect a full turn where the
        // answer is 0.
        const double fromBelow = a == 0.0 ? 0.0 : 2 * kPi - a;
        EXPECT_NEAR(AcGeVector3d::kXAxis.angleTo(v3, -AcGeVector3d::kZAxis), fromBelow, 1e-12);
        // The added 7 along Z is the part along the plane's normal and must not affect the angle.
        EXPECT_NEAR((v3 + AcGeVector3d(0, 0, 7)).angleOnPlane(AcGePlane::kXYPlane), a, 1e-12);
    }
    EXPECT_EQ(AcGeVector2d().angle(), 0.0);
    // A negative zero in y must still answer 0 and not be taken for a negative angle and moved on
    // to 2 pi.
    EXPECT_EQ(AcGeVector2d(1.0, -0.0).angle(), 0.0);
    // The reference direction of a plane is its normal's perpVector: Y for the YZ plane.
    EXPECT_NEAR(AcGeVector3d::kYAxis.angleOnPlane(AcGePlane::kYZPlane), 0.0, 1e-12);
    EXPECT_NEAR(AcGeVector3d::kZAxis.angleOnPlane(AcGePlane::kYZPlane), kPi / 2, 1e-12);
    EXPECT_NEAR(AcGeVector3d(0, -1, 0).angleOnPlane(AcGePlane::kYZPlane), kPi, 1e-12);
    // A tilted plane: the angle is measured from its own reference about its normal.
    const AcGeVector3d n(1, 2, 2);
    const AcGePlane tilted(AcGePoint3d(4, 5, 6), n);
    const AcGeVector3d ref = n.perpVector();
    AcGeVector3d turned = ref;
    // The axis (1, 2, 2) has length 3, so this also requires rotateBy to accept an axis that is
    // not of unit length. The reference it turns is Z x n = (-2, 1, 0).
    turned.rotateBy(1.1, n);
    EXPECT_NEAR((turned + n * 3.0).angleOnPlane(tilted), 1.1, 1e-12);
    // A plane built from two axes measures from its own first axis: the world X axis seen in
    // a coordinate system turned by 0.3 about Z lies at -0.3, whatever its origin; the plane's
    // second axis lies at a quarter turn.
    const AcGeVector3d u(std::cos(0.3), std::sin(0.3), 0.0), w(-std::sin(0.3), std::cos(0.3), 0.0);
    const AcGePlane turnedUcs(AcGePoint3d(5, -2, 1), u, w);
    // Angles are answered as non-negative, so -0.3 appears as 2 pi - 0.3, about 5.98.
    EXPECT_NEAR(AcGeVector3d::kXAxis.angleOnPlane(turnedUcs), 2 * kPi - 0.3, 1e-12);
    EXPECT_NEAR((w * 4.0).angleOnPlane(turnedUcs), kPi / 2, 1e-12);
    // The ZX plane's first axis is Z, its normal Y: X lies a quarter turn on from Z about Y.
    EXPECT_NEAR(AcGeVector3d::kZAxis.angleOnPlane(AcGePlane::kZXPlane), 0.0, 1e-12);
    EXPECT_NEAR(AcGeVector3d::kXAxis.angleOnPlane(AcGePlane::kZXPlane), kPi / 2, 1e-12);
}

TEST(GeVector, NormalizeAnswersTheZeroFlag)
{
    // One flag serves all the calls below. As failing and succeeding calls alternate, each outcome
    // has to be written by its own call; a success that left the flag alone would still show
    // k0This.
    AcGeError flag = AcGe::kOk;
    AcGeVector3d zero(0, 0, 0);
    zero.normalize(AcGeContext::gTol, flag);
    EXPECT_EQ(flag, AcGe::k0This);
    EXPECT_TRUE(zero.isEqualTo(AcGeVector3d(0, 0, 0)));

    // A length of 1e-11 is under the default vector tolerance of 1e-10, so it counts as zero
    // although the component is not.
    AcGeVector3d tiny(1e-11, 0, 0);
    tiny.normalize(AcGeContext::gTol, flag);
    EXPECT_EQ(flag, AcGe::k0This);
    EXPECT_EQ(tiny.x, 1e-11) << "a zero-length vector stays as it was";

    AcGeVector3d v(3, 0, 4);
    v.normalize(AcGeContext::gTol, flag);
    EXPECT_EQ(flag, AcGe::kOk);
    expectNear(v, AcGeVector3d(0.6, 0, 0.8));
    EXPECT_TRUE(v.isUnitLength());

    AcGeVector2d v2(0, -5);
    v2.normalize(AcGeContext::gTol, flag);
    EXPECT_EQ(flag, AcGe::kOk);
    EXPECT_TRUE(v2.isEqualTo(AcGeVector2d(0, -1)));
    AcGeVector2d z2;
    z2.normalize(AcGeContext::gTol, flag);
    EXPECT_EQ(flag, AcGe::k0This);
    EXPECT_TRUE(AcGeVector2d(6, 8).normal().isEqualTo(AcGeVector2d(0.6, 0.8)));

    // Components whose squares overflow still have a direction (a drawing file may hold them).
    AcGeVector3d huge(-3e300, 0, 4e300);
    // The square of 3e300 is far beyond the largest double, about 1.8e308. A plain root of the sum
    // of squares would be infinite and dividing by it would give zero, while the ratio 3 : 4 still
    // yields 0.6 and 0.8.
    huge.normalize(AcGeContext::gTol, flag);
    EXPECT_EQ(flag, AcGe::kOk);
    expectNear(huge, AcGeVector3d(-0.6, 0, 0.8));
    expectNear(AcGeVector3d(-1e308, 0, 0).normal(), AcGeVector3d(-1, 0, 0));
    EXPECT_TRUE(AcGeVector2d(6e300, 8e300).normal().isEqualTo(AcGeVector2d(0.6, 0.8)));
}

// A unit vector normalised again keeps its bits, so a direction stored, read and normalised by
// a reader writes out the same (dividing by a length of 1 + 1 ulp moved the last bits).
TEST(GeVector, NormalisingTwiceChangesNothing)
{
    // This first direction goes in as written and not through normal(), so it has to count as a
    // unit vector already for its bits to be kept.
    std::vector<AcGeVector3d> directions{AcGeVector3d(0.7071067811610694, 0.70710678121202553, 0)};
    for (int i = 0; i < 2000; ++i)
    {
        const double a = 0.0031 * i;
        // The angle runs through almost a full turn (1999 * 0.0031 is about 6.2) while z climbs
        // from -250 to about 350 at a fixed radius of 7, which gives both steep and nearly flat
        // directions.
        directions.push_back(AcGeVector3d(7 * std::cos(a), 7 * std::sin(a), 0.3 * i - 250).normal());
    }
    int moved3 = 0;
    int moved2 = 0;
    for (const AcGeVector3d& d : directions)
    {
        const AcGeVector3d again = d.normal();
        // Compared with != on purpose, since a tolerance would hide a change in the last bit. Each
        // moved vector adds 1, so a failure reports one count instead of thousands of messages.
        moved3 += again.x != d.x || again.y != d.y || again.z != d.z;
        // Dropping z leaves a vector that is generally not of unit length. It is normalised once
        // to get a unit vector, and only the second pass is checked for changes.
        const AcGeVector2d flat = AcGeVector2d(d.x, d.y).normal();
        const AcGeVector2d flatAgain = flat.normal();
        moved2 += flatAgain.x != flat.x || flatAgain.y != flat.y;
    }
    EXPECT_EQ(moved3, 0);
    EXPECT_EQ(moved2, 0);
}

// Components so small that their squares are subnormal numbers (or underflow to zero) still
// give a unit direction: divided by a length computed from those squares, a vector came out of
// length 0.9994, and one of length 1e-200 counted as zero however small the tolerance.
TEST(GeVector, TinyComponentsGiveAUnitDirection)
{
    AcGeTol anyLength;
    // With a tolerance of zero, a vector that has a non-zero component must not be treated as zero
    // length.
    anyLength.setEqualVector(0.0);
    constexpr double kUlps4 = 4.0 * std::numeric_limits<double>::epsilon();
    // The square of 3e-160 is 9e-320, below the smallest normal double of about 2.2e-308, and the
    // square of 1e-200 underflows to zero. The component 2.5e-310 is itself subnormal.
    const AcGeVector3d tiny3[] = {{-3e-160, 4e-160, 0}, {1e-200, 0, 0}, {-1.5e-160, 2.5e-310, 7e-161}};
    for (const AcGeVector3d& original : tiny3)
    {
        // Scaled by a power of two, the components are exact and their squares normal numbers.
        const AcGeVector3d expected = (original * std::ldexp(1.0, 900)).normal();
        AcGeVector3d v = original;
        // Starts as the error value, so that kOk afterwards proves normalize wrote it.
        AcGeError flag = AcGe::k0This;
        v.normalize(anyLength, flag);
        EXPECT_EQ(flag, AcGe::kOk) << original.x;
        EXPECT_NEAR(v.length(), 1.0, kUlps4) << original.x;
        expectNear(v, expected);
        // The default tolerance is enough here because v has unit length by now. The comparison is
        // exact, as in the test for normalising twice.
        const AcGeVector3d again = v.normal();
        EXPECT_TRUE(again.x == v.x && again.y == v.y && again.z == v.z) << original.x;
        // Under the usual tolerance such a vector is of zero length and stays as it was.
        AcGeVector3d zero = original;
        zero.normalize(AcGeContext::gTol, flag);
        EXPECT_EQ(flag, AcGe::k0This);
        EXPECT_EQ(zero.x, original.x);
    }
    AcGeVector2d flat(3e-160, -4e-160);
    AcGeError flag = AcGe::k0This;
    flat.normalize(anyLength, flag);
    EXPECT_EQ(flag, AcGe::kOk);
    EXPECT_NEAR(flat.x, 0.6, kUlps4);
    EXPECT_NEAR(flat.y, -0.8, kUlps4);
}

TEST(GeVector, DirectionPredicates)
{
    const struct
    {
        AcGeVector3d a, b;
        // Parallel accepts opposite senses, codirectional does not: (1, 2, 3) and its multiple by
        // -0.5 are parallel only. A zero vector has no direction and answers false to all three,
        // whichever side it is on.
        bool parallel, codirectional, perpendicular;
    } cases[] = {
        {{1, 2, 3}, {2, 4, 6}, true, true, false},       {{1, 2, 3}, {-0.5, -1, -1.5}, true, false, false},
        {{1, 0, 0}, {0, 5, 0}, false, false, true},      {{1, 1, 0}, {-1, 1, 7}, false, false, true},
        {{1, 1, 0}, {1, 1.001, 0}, false, false, false}, {{0, 0, 0}, {1, 0, 0}, false, false, false},
        {{1, 0, 0}, {0, 0, 0}, false, false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.a.isParallelTo(c.b), c.parallel);
        EXPECT_EQ(c.a.isCodirectionalTo(c.b), c.codirectional);
        EXPECT_EQ(c.a.isPerpendicularTo(c.b), c.perpendicular);
        const AcGeVector2d a2(c.a.x, c.a.y), b2(c.b.x, c.b.y);
        // The expected values carry over to two dimensions only when no z is dropped. The pair
        // with z = 7 is therefore left out.
        if (c.a.z == 0.0 && c.b.z == 0.0)
        {
            EXPECT_EQ(a2.isParallelTo(b2), c.parallel);
            EXPECT_EQ(a2.isCodirectionalTo(b2), c.codirectional);
            EXPECT_EQ(a2.isPerpendicularTo(b2), c.perpendicular);
        }
    }
    // These four lines bracket the default tolerance of 1e-10 from both sides, for zero length and
    // for unit length.
    EXPECT_TRUE(AcGeVector3d(1e-11, 0, 0).isZeroLength());
    EXPECT_FALSE(AcGeVector3d(1e-9, 0, 0).isZeroLength());
    EXPECT_TRUE(AcGeVector3d(0, 1 + 1e-11, 0).isUnitLength());
    EXPECT_FALSE(AcGeVector3d(0, 1 + 1e-8, 0).isUnitLength());
}

TEST(GeVector, ArithmeticAndProducts)
{
    const AcGeVector3d a(1, 2, 3), b(-4, 5, 0.5);
    expectNear(a + b, AcGeVector3d(-3, 7, 3.5));
    expectNear(a - b, AcGeVector3d(5, -3, 2.5));
    expectNear(2.0 * a, a * 2.0);
    expectNear(a / 2.0, AcGeVector3d(0.5, 1, 1.5));
    EXPECT_DOUBLE_EQ(a.dotProduct(b), -4 + 10 + 1.5);
    expectNear(AcGeVector3d::kXAxis.crossProduct(AcGeVector3d::kYAxis), AcGeVector3d::kZAxis);
    // Worked out, the expected vector is (-14, -12.5, 13).
    expectNear(a.crossProduct(b), AcGeVector3d(2 * 0.5 - 3 * 5, 3 * -4 - 1 * 0.5, 1 * 5 - 2 * -4));
    EXPECT_DOUBLE_EQ(a.lengthSqrd(), 14.0);
    EXPECT_DOUBLE_EQ(AcGeVector3d(2, 3, 6).length(), 7.0);
    AcGeVector3d n = a;
    // negate changes its object and returns the result, hence the copy of the constant a.
    expectNear(n.negate(), -a);
    AcGeVector3d s;
    expectNear(s.setToSum(a, b), a + b);
    expectNear(s.setToProduct(a, -3.0), AcGeVector3d(-3, -6, -9));
    EXPECT_EQ(a[0], 1.0);
    EXPECT_EQ(a[2], 3.0);
    s[1] = 42.0;
    EXPECT_EQ(s.y, 42.0);
    EXPECT_TRUE(AcGeVector3d::kIdentity.isZeroLength());

    const struct
    {
        // The largest element is chosen by absolute value, so (-9, 2, 3) answers 0. On a tie the
        // lowest index wins: (1, 1, 1) answers 0 and (0, 2, 2) answers 1.
        AcGeVector3d v;
        unsigned int largest;
    } cases[] = {{{1, -2, 0}, 1}, {{-9, 2, 3}, 0}, {{0, 0, -1}, 2}, {{1, 1, 1}, 0}, {{0, 2, 2}, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.v.largestElement(), c.largest);
    EXPECT_EQ(AcGeVector2d(1, -3).largestElement(), 1u);
    EXPECT_EQ(AcGeVector2d(-3, 1).largestElement(), 0u);

    const AcGePoint3d p(1, 1, 1), q(4, 5, 1);
    expectNear(q - p, AcGeVector3d(3, 4, 0));
    EXPECT_DOUBLE_EQ(p.distanceTo(q), 5.0);
    expectNear(p + (q - p), q);
    expectNear(p * 2.0, AcGePoint3d(2, 2, 2));
    expectNear(AcGePoint3d().setToSum(p, AcGeVector3d(0, 0, 1)), AcGePoint3d(1, 1, 2));
    EXPECT_DOUBLE_EQ(AcGePoint2d(1, 1).distanceTo(AcGePoint2d(4, 5)), 5.0);
    EXPECT_TRUE((AcGePoint2d(4, 5) - AcGePoint2d(1, 1)).isEqualTo(AcGeVector2d(3, 4)));
    EXPECT_TRUE(AcGePoint2d(2, 3).asVector().isEqualTo(AcGeVector2d(2, 3)));
    EXPECT_TRUE(AcGeVector2d(2, 3).asPoint().isEqualTo(AcGePoint2d(2, 3)));
    expectNear(AcGeVector3d(4, 5, 6).asPoint(), AcGePoint3d(4, 5, 6));
    expectNear(AcGePoint3d(4, 5, 6).asVector(), AcGeVector3d(4, 5, 6));
}

TEST(GeVector, RotateMirrorAndScale)
{
    AcGePoint2d p(10, 0);
    // Each operation works on a copy, so every line starts again from (10, 0).
    expectNear(AcGePoint2d(p).rotateBy(kPi / 2), AcGePoint2d(0, 10));
    expectNear(AcGePoint2d(p).rotateBy(kPi / 2, AcGePoint2d(5, 0)), AcGePoint2d(5, 5));
    // The offset from the centre (8, 1) is (2, -1); three times that is (6, -3), which added to
    // the centre gives (14, -2).
    expectNear(AcGePoint2d(p).scaleBy(3, AcGePoint2d(8, 1)), AcGePoint2d(14, -2));
    // The second constructor argument decides what the line is: a vector is its direction, here
    // giving the line y = 1, while a point, as in the next check, is a second point on it.
    expectNear(AcGePoint2d(3, 4).mirror(AcGeLine2d(AcGePoint2d(0, 1), AcGeVector2d(1, 0))),
               AcGePoint2d(3, -2));
    expectNear(AcGePoint2d(3, 4).mirror(AcGeLine2d(AcGePoint2d(0, 0), AcGePoint2d(1, 1))), AcGePoint2d(4, 3));

    AcGeVector2d v(1, 0);
    // mirror changes v itself, and the next line relies on that to bring it back to (1, 0). The
    // length of the mirror direction does not matter.
    EXPECT_TRUE(v.mirror(AcGeVector2d(1, 1)).isEqualTo(AcGeVector2d(0, 1)));
    EXPECT_TRUE(v.mirror(AcGeVector2d(2, 2)).isEqualTo(AcGeVector2d(1, 0))) << "mirroring twice restores";
    EXPECT_TRUE(AcGeVector2d(1, 0).rotateBy(kPi / 6).isEqualTo(AcGeVector2d(std::sqrt(3.0) / 2, 0.5)));

    expectNear(AcGePoint3d(2, 1, 0).rotateBy(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d(1, 1, 0)),
               AcGePoint3d(1, 2, 0));
    // A third of a turn about (1, 1, 1) carries each axis onto the next.
    expectNear(AcGeVector3d(1, 0, 0).rotateBy(2 * kPi / 3, AcGeVector3d(1, 1, 1)), AcGeVector3d(0, 1, 0));
    // The normal points down and has length 3, yet only the plane's position counts: z = 5 is
    // mirrored at z = 2 to 2 * 2 - 5 = -1.
    const AcGePlane atZ2(AcGePoint3d(0, 0, 2), AcGeVector3d(0, 0, -3));
    expectNear(AcGePoint3d(1, 2, 5).mirror(atZ2), AcGePoint3d(1, 2, -1));
    // In three dimensions the argument is the normal of the mirror plane, so the component along
    // it flips. In two dimensions it is the direction of the mirror line, whose component stays.
    expectNear(AcGeVector3d(1, 2, 5).mirror(AcGeVector3d(0, 0, 4)), AcGeVector3d(1, 2, -5));
    expectNear(AcGePoint3d(1, 2, 3).scaleBy(-2, AcGePoint3d(1, 1, 1)), AcGePoint3d(1, -1, -3));
}

TEST(GeVector, PlaneCoordinatesRoundTrip)
{
    const AcGePlane plane(AcGePoint3d(1, 2, 3), AcGeVector3d(1, 1, 1));
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> d(-50.0, 50.0);
    for (int i = 0; i < 50; ++i)
    {
        const AcGePoint3d p(d(rng), d(rng), d(rng));
        const AcGePoint2d uv = p.convert2d(plane);
        // Plane coordinates cannot hold the distance from the plane, so the round trip returns the
        // foot of the perpendicular and not p. The wider 1e-9 leaves room for rounding with
        // coordinates up to 50.
        expectNear(AcGePoint3d(plane, uv), p.orthoProject(plane), 1e-9);
        const AcGeVector3d v(d(rng), d(rng), d(rng));
        // A vector has no position, so the plane's origin must not enter and the projection needs
        // the normal alone.
        expectNear(AcGeVector3d(plane, v.convert2d(plane)), v.orthoProject(plane.normal()), 1e-9);
    }
    // Axes of any length and angle: (3, 2, 0) = 1 * (1, 0, 0) + 2 * (1, 1, 0).
    const AcGePlane skew(AcGePoint3d::kOrigin, AcGeVector3d(1, 0, 0), AcGeVector3d(1, 1, 0));
    expectNear(AcGePoint3d(3, 2, 9).convert2d(skew), AcGePoint2d(1, 2));
    expectNear(AcGePoint3d(skew, AcGePoint2d(1, 2)), AcGePoint3d(3, 2, 0));
    // The XY plane's coordinates are plain x and y.
    expectNear(AcGePoint3d(7, -8, 9).convert2d(AcGePlane::kXYPlane), AcGePoint2d(7, -8));
}

TEST(GeVector, ProjectionsOntoPlanes)
{
    const AcGePoint3d p(1, 1, 2);
    // The point moves along the direction until z is 0: (1, 1, 2) + 2 * (1, 0, -1) = (3, 1, 0).
    expectNear(p.project(AcGePlane::kXYPlane, AcGeVector3d(1, 0, -1)), AcGePoint3d(3, 1, 0));
    expectNear(p.project(AcGePlane::kXYPlane, AcGeVector3d(0, 0, 5)), AcGePoint3d(1, 1, 0));
    // A direction parallel to the plane leaves the point.
    expectNear(p.project(AcGePlane::kXYPlane, AcGeVector3d(1, 1, 0)), p);
    expectNear(p.orthoProject(AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 1, 0))), AcGePoint3d(0, 0, 2));
    const AcGeVector3d v(2, 3, 4);
    expectNear(v.orthoProject(AcGeVector3d(0, 0, 9)), AcGeVector3d(2, 3, 0));
    // The direction may be followed backwards: (2, 3, 4) - 4 * (1, 0, 1) = (-2, 3, 0).
    expectNear(v.project(AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 1)), AcGeVector3d(-2, 3, 0));
    expectNear(v.project(AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0)), v);
}

TEST(GeVector, MatricesActOnPointsAndVectors)
{
    // The right-hand factor acts first: (1, 0, 0) turns to (0, 1, 0) and then moves to (10, 21,
    // 30). With the factors swapped the result would be (-20, 11, 30).
    const AcGeMatrix3d m = AcGeMatrix3d::translation(AcGeVector3d(10, 20, 30)) *
                           AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis);
    expectNear(m * AcGePoint3d(1, 0, 0), AcGePoint3d(10, 21, 30));
    expectNear(AcGePoint3d(1, 0, 0).transformBy(m), AcGePoint3d(10, 21, 30));
    expectNear(AcGePoint3d().setToProduct(m, AcGePoint3d(1, 0, 0)), AcGePoint3d(10, 21, 30));
    // Vectors ignore translation.
    expectNear(m * AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0));
    expectNear(AcGeVector3d(1, 0, 0).transformBy(m), AcGeVector3d(0, 1, 0));

    // Same order in two dimensions: half a turn takes (1, 2) to (-1, -2), and the translation then
    // gives (4, 4).
    const AcGeMatrix2d m2 = AcGeMatrix2d::translation(AcGeVector2d(5, 6)) * AcGeMatrix2d::rotation(kPi);
    expectNear(m2 * AcGePoint2d(1, 2), AcGePoint2d(4, 4));
    expectNear(AcGePoint2d(1, 2).transformBy(m2), AcGePoint2d(4, 4));
    EXPECT_TRUE((m2 * AcGeVector2d(1, 2)).isEqualTo(AcGeVector2d(-1, -2)));
    EXPECT_TRUE(AcGeVector2d().setToProduct(m2, AcGeVector2d(1, 0)).isEqualTo(AcGeVector2d(-1, 0)));
}

TEST_F(GeVectorTolerance, ToleranceDecidesEquality)
{
    const AcGePoint3d p(1, 2, 3), q(1, 2, 3 + 1e-6);
    const AcGeVector3d v(1, 0, 0), w(1, 1e-6, 0);
    EXPECT_FALSE(p.isEqualTo(q));
    EXPECT_FALSE(p == q);
    EXPECT_FALSE(v.isEqualTo(w));

    // A tolerance passed as an argument affects that call alone; isParallelTo without it, a few
    // lines down, still answers false.
    AcGeTol loose;
    loose.setEqualPoint(1e-5);
    loose.setEqualVector(1e-5);
    EXPECT_TRUE(p.isEqualTo(q, loose));
    EXPECT_TRUE(v.isEqualTo(w, loose));
    EXPECT_TRUE(v.isParallelTo(w, loose));
    EXPECT_FALSE(v.isParallelTo(w));

    // From here on the global tolerance itself changes, so the order of the checks matters. Points
    // are loosened first and vectors later, which shows that the two limits are separate.
    AcGeContext::gTol.setEqualPoint(1e-5);
    EXPECT_TRUE(p.isEqualTo(q)) << "the default argument is the global tolerance";
    EXPECT_TRUE(p == q);
    EXPECT_TRUE(AcGePoint2d(0, 0) == AcGePoint2d(0, 9e-6));
    EXPECT_FALSE(v == w) << "equalPoint alone does not loosen vectors";
    AcGeContext::gTol.setEqualVector(1e-5);
    EXPECT_TRUE(v == w);
    EXPECT_TRUE(AcGeVector2d(1, 0) == AcGeVector2d(1, 9e-6));

    // A newly built AcGeTol has the fixed defaults and does not copy gTol, which stands at 1e-5
    // here. TearDown depends on this to restore the global.
    const AcGeTol defaults;
    EXPECT_EQ(defaults.equalPoint(), 1e-10);
    EXPECT_EQ(defaults.equalVector(), 1e-10);
}

} // namespace
} // namespace geVectorTest
