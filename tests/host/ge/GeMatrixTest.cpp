/*
 * Exercises the 2D and 3D transformation matrices and the scale-factor types against hand-computed
 * points and algebraic identities. Helpers at the top compare points coordinate by coordinate,
 * build tolerances and generate random matrices; the tests feed tables of named cases or seeded
 * random input through them. Matrices act on points from the left, so in a product the right-hand
 * factor takes effect first, and the expected values depend on that order. The tests share no
 * state: a test that needs random numbers makes its own generator with a fixed seed, so adding
 * draws to one does not shift the values in another.
 */
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix2d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeScale2d.h"
#include "ge/AcGeScale3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace geMatrixTest
{
namespace
{

constexpr double kPi = std::numbers::pi;

// Bounds the error per axis, not the distance between the points. The EXPECT form reports the axes
// separately and lets the calling test go on.
void expectNear(const AcGePoint3d& a, const AcGePoint3d& b, double eps = 1e-12)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Adding a vector to the origin gives a point with the same coordinates, so the point overload
// does the comparing.
void expectNear(const AcGeVector3d& a, const AcGeVector3d& b, double eps = 1e-12)
{
    expectNear(AcGePoint3d::kOrigin + a, AcGePoint3d::kOrigin + b, eps);
}

void expectNear(const AcGePoint2d& a, const AcGePoint2d& b, double eps = 1e-12)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

// Sets the point and the vector tolerance to the same value, so callers need not know which of
// them a comparison reads. Passing 0.0 demands entries that do not differ at all.
AcGeTol tolerance(double eps)
{
    AcGeTol tol;
    tol.setEqualPoint(eps);
    tol.setEqualVector(eps);
    return tol;
}

// Diagonal entries fall between 3 and 5, while the other three of a row add up to at most 3 in
// magnitude. The diagonal therefore outweighs the rest and an inverse exists, which the callers
// rely on.
AcGeMatrix3d randomMatrix3d(std::mt19937& rng)
{
    // Random entries plus a dominant diagonal: well conditioned, not affine in general.
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    AcGeMatrix3d m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m.entry[i][j] = d(rng) + (i == j ? 4.0 : 0.0);
    return m;
}

// Rotates about a random axis through a random point, then translates. The result keeps lengths
// and handedness, so its determinant is 1. The axis is not normalized here, and the angle, in
// radians, may exceed a full turn. C++ leaves the evaluation order of the d(rng) arguments open,
// so one seed can give different matrices under different compilers.
AcGeMatrix3d randomRigid(std::mt19937& rng)
{
    std::uniform_real_distribution<double> d(-10.0, 10.0);
    return AcGeMatrix3d::translation(AcGeVector3d(d(rng), d(rng), d(rng))) *
           AcGeMatrix3d::rotation(d(rng), AcGeVector3d(d(rng), d(rng), d(rng)),
                                  AcGePoint3d(d(rng), d(rng), d(rng)));
}

// Sends a known point through each kind of transform and back through its inverse, so a row added
// to the table must be invertible. The second half checks mirrors and rotations by their
// determinants.
TEST(GeMatrix2d, TransformsOfPoints)
{
    const AcGeLine2d diagonal(AcGePoint2d(0, 1), AcGeVector2d(1, 1)); // y = x + 1
    // The half turn about (1, 1) takes (3, 1), two units to the right of the centre, to (-1, 1),
    // two units to the left. The mirror in y = x + 1 sends (x, y) to (y - 1, x + 1), so (2, 0)
    // becomes (-1, 3). The coordinate system row gives (5, 5) + 1 * (0, 2) + 1 * (-1, 0) = (4, 7).
    const struct
    {
        const char* name;
        AcGeMatrix2d m;
        AcGePoint2d in, out;
    } cases[] = {
        {"translation", AcGeMatrix2d::translation(AcGeVector2d(2, -3)), {1, 1}, {3, -2}},
        {"rotation about origin", AcGeMatrix2d::rotation(kPi / 2), {1, 0}, {0, 1}},
        {"rotation about point", AcGeMatrix2d::rotation(kPi, AcGePoint2d(1, 1)), {3, 1}, {-1, 1}},
        {"scaling about point", AcGeMatrix2d::scaling(2, AcGePoint2d(1, 1)), {2, 3}, {3, 5}},
        {"point mirror", AcGeMatrix2d::mirroring(AcGePoint2d(1, 2)), {4, 4}, {-2, 0}},
        {"line mirror", AcGeMatrix2d::mirroring(diagonal), {2, 0}, {-1, 3}},
        {"coordinate system", AcGeMatrix2d().setCoordSystem({5, 5}, {0, 2}, {-1, 0}), {1, 1}, {4, 7}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        expectNear(c.m * c.in, c.out);
        AcGeMatrix2d inv;
        // An ASSERT, because inv holds no inverse to test with if this call fails.
        ASSERT_TRUE(c.m.inverse(inv, 1e-12));
        expectNear(inv * c.out, c.in);
    }
    AcGeMatrix2d m;
    // Mirroring twice in the same line must restore every point. The chain works because
    // setToMirroring hands back the matrix for the next call.
    EXPECT_TRUE(m.setToMirroring(diagonal)
                    .postMultBy(AcGeMatrix2d::mirroring(diagonal))
                    .isEqualTo(AcGeMatrix2d::kIdentity, tolerance(1e-12)));
    // A reflection reverses orientation and keeps areas, hence -1. A rotation keeps both, hence 1,
    // and moving its centre only changes the translation part.
    EXPECT_NEAR(AcGeMatrix2d::mirroring(diagonal).det(), -1.0, 1e-12);
    EXPECT_NEAR(AcGeMatrix2d::rotation(0.3, AcGePoint2d(4, 5)).det(), 1.0, 1e-12);
}

// Covers the algebra of general 3x3 matrices first, then the order of factors in the multiplying
// members, and last the classification of matrices by their axes.
TEST(GeMatrix2d, InverseProductsAndOrthogonality)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    for (int n = 0; n < 50; ++n)
    {
        AcGeMatrix2d m;
        // Diagonal entries lie between 2 and 4 against off-diagonal sums of at most 2 per row, so
        // the matrices can be inverted.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m.entry[i][j] = d(rng) + (i == j ? 3.0 : 0.0);
        // Both orders are tested, since matrix products do not commute in general.
        EXPECT_TRUE((m * m.inverse()).isEqualTo(AcGeMatrix2d::kIdentity, tolerance(1e-12)));
        EXPECT_TRUE((m.inverse() * m).isEqualTo(AcGeMatrix2d::kIdentity, tolerance(1e-12)));
        EXPECT_NEAR(m.det() * m.inverse().det(), 1.0, 1e-12);
        // Transposing only moves entries and does no arithmetic, so doing it twice must give
        // exactly the same matrix.
        EXPECT_TRUE(m.transpose().transpose().isEqualTo(m, tolerance(0.0)));
        EXPECT_NEAR(m.transpose().det(), m.det(), 1e-12);
    }
    const AcGeMatrix2d a = AcGeMatrix2d::rotation(0.7, AcGePoint2d(1, 2));
    const AcGeMatrix2d b = AcGeMatrix2d::scaling(3, AcGePoint2d(-1, 0));
    const AcGePoint2d p(0.5, -4);
    // Applying the product must equal applying b first and then a.
    expectNear((a * b) * p, a * (b * p));
    // The multiplying members change the matrix they are called on, so they run on temporary
    // copies of a. postMultBy puts the argument on the right (a * b) and preMultBy on the left (b
    // * a); a and b have different centres, so swapped factors would show.
    EXPECT_TRUE(AcGeMatrix2d(a).postMultBy(b).isEqualTo(a * b));
    EXPECT_TRUE(AcGeMatrix2d(a).preMultBy(b).isEqualTo(b * a));
    EXPECT_TRUE(AcGeMatrix2d().setToProduct(a, b).isEqualTo(a * b));
    EXPECT_TRUE((AcGeMatrix2d(a) *= b).isEqualTo(a * b));

    // The three matrices start as the identity and get one entry changed, so a wrong answer points
    // to that single property.
    AcGeMatrix2d shear;
    shear.entry[0][1] = 0.5;
    AcGeMatrix2d stretch = AcGeMatrix2d::scaling(1);
    stretch.entry[1][1] = 2;
    // A non-zero entry in the bottom row makes the map projective. The 2x2 part is still the
    // identity, so the orthogonality tests can only refuse it by looking at that row.
    AcGeMatrix2d perspective;
    perspective.entry[2][0] = 0.1;
    const struct
    {
        const char* name;
        AcGeMatrix2d m;
        // The first flag expects perpendicular axes of equal length, the second perpendicular axes
        // of any non-zero length. Handedness plays no part, so a mirror passes both, while a
        // collapse to a point passes neither.
        bool uniScaledOrtho, scaledOrtho;
        // The expected value equals the length of the longest column, with the bottom row left
        // out. The shear has columns (1, 0) and (0.5, 1), which gives hypot(0.5, 1), about 1.118.
        double scale;
    } cases[] = {
        {"identity", AcGeMatrix2d::kIdentity, true, true, 1},
        {"rotation, scaling", a * b, true, true, 3},
        {"mirror", AcGeMatrix2d::mirroring(AcGeLine2d(AcGePoint2d(1, 1), AcGeVector2d(1, 3))), true, true, 1},
        {"stretch", stretch, false, true, 2},
        {"shear", shear, false, false, std::hypot(0.5, 1.0)},
        {"perspective", perspective, false, false, std::hypot(1.0, 0.0)},
        {"collapse", AcGeMatrix2d::scaling(0), false, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.m.isUniScaledOrtho(), c.uniScaledOrtho);
        EXPECT_EQ(c.m.isScaledOrtho(), c.scaledOrtho);
        EXPECT_NEAR(c.m.scale(), c.scale, 1e-12);
    }
}

// Checks mapping one frame onto another, reading a frame and a translation back, and what happens
// when no inverse or no alignment exists.
TEST(GeMatrix2d, CoordinateSystemsAndSingularity)
{
    const AcGePoint2d fromO(1, 1), toO(-3, 4);
    const AcGeVector2d fromE0(1, 1), fromE1(-1, 1), toE0(0, 2), toE1(-2, 0);
    // The from-axes are perpendicular but not of unit length, so the alignment has to undo their
    // scale as well as their direction.
    const AcGeMatrix2d m = AcGeMatrix2d::alignCoordSys(fromO, fromE0, fromE1, toO, toE0, toE1);
    expectNear(m * fromO, toO);
    // Vectors carry no position, so the shift between the two origins must not affect them.
    EXPECT_TRUE((m * fromE0).isEqualTo(toE0));
    EXPECT_TRUE((m * fromE1).isEqualTo(toE1));
    // A point keeps its coefficients relative to the frame: (1, 1) + 2 * (1, 1) - (-1, 1) = (4, 2)
    // must land on (-3, 4) + 2 * (0, 2) - (-2, 0) = (-1, 8).
    expectNear(m * (fromO + fromE0 * 2 - fromE1), toO + toE0 * 2 - toE1);

    AcGePoint2d o;
    AcGeVector2d e0, e1;
    AcGeMatrix2d().setCoordSystem(toO, toE0, toE1).getCoordSystem(o, e0, e1);
    expectNear(o, toO);
    EXPECT_TRUE(e0.isEqualTo(toE0) && e1.isEqualTo(toE1));
    EXPECT_TRUE(AcGeMatrix2d::translation(AcGeVector2d(7, 8)).translation().isEqualTo(AcGeVector2d(7, 8)));
    AcGeVector2d t;
    AcGeMatrix2d().setTranslation(AcGeVector2d(1, 2)).getTranslation(t);
    EXPECT_TRUE(t.isEqualTo(AcGeVector2d(1, 2)));

    // Setting the second diagonal entry to zero squeezes the plane onto the X axis, so the
    // determinant is 0.
    AcGeMatrix2d flat = AcGeMatrix2d::scaling(2);
    flat.entry[1][1] = 0;
    EXPECT_TRUE(flat.isSingular());
    // Filled with a recognizable rotation beforehand, so that any write by the failing inverse
    // would be noticed.
    AcGeMatrix2d untouched = AcGeMatrix2d::rotation(1);
    EXPECT_FALSE(flat.inverse(untouched, 1e-10));
    EXPECT_TRUE(untouched.isEqualTo(AcGeMatrix2d::rotation(1))) << "a failed inverse leaves the output";
    // invert works in place, so it runs on a copy and flat stays available for the comparison.
    AcGeMatrix2d copy = flat;
    EXPECT_TRUE(copy.invert().isEqualTo(flat)) << "a singular matrix stays as it was";
    // The determinant here is about 1e-12, yet the axes are perpendicular and equally long. A
    // check of the determinant against a fixed limit could reject this matrix.
    EXPECT_FALSE(AcGeMatrix2d::scaling(1e-6).isSingular()) << "the test is relative to the entries";
    // Independent "from" axes are needed.
    EXPECT_TRUE(AcGeMatrix2d::alignCoordSys(fromO, fromE0, fromE0, toO, toE0, toE1)
                    .isEqualTo(AcGeMatrix2d::kIdentity));
}

// Multiplies matrices by their inverses from both sides and compares the plain inverse with the
// overload that takes a tolerance.
TEST(GeMatrix3d, RandomInversesGiveTheIdentity)
{
    std::mt19937 rng(5);
    for (int n = 0; n < 100; ++n)
    {
        // Odd passes use general matrices with a projective bottom row. Even passes use rigid
        // motions scaled by 0.5 + n, that is from 0.5 up to 98.5, so the inverse also meets affine
        // input of very different sizes.
        const AcGeMatrix3d m =
            n % 2 ? randomMatrix3d(rng) : randomRigid(rng) * AcGeMatrix3d::scaling(0.5 + n);
        const AcGeMatrix3d inv = m.inverse();
        EXPECT_TRUE((m * inv).isEqualTo(AcGeMatrix3d::kIdentity, tolerance(1e-11))) << n;
        EXPECT_TRUE((inv * m).isEqualTo(AcGeMatrix3d::kIdentity, tolerance(1e-11))) << n;
        EXPECT_NEAR(m.det() * inv.det(), 1.0, 1e-11);
        AcGeMatrix3d checked;
        EXPECT_TRUE(m.inverse(checked, 1e-12));
        // With zero tolerance, the overload that reports success must produce the very same
        // entries as the plain one.
        EXPECT_TRUE(checked.isEqualTo(inv, tolerance(0.0)));
    }
}

// Checks the determinant rules on random matrices, the agreement between the ways to multiply, and
// determinants with known values.
TEST(GeMatrix3d, DeterminantAndProducts)
{
    std::mt19937 rng(9);
    for (int n = 0; n < 20; ++n)
    {
        const AcGeMatrix3d a = randomMatrix3d(rng), b = randomMatrix3d(rng);
        // With diagonals near 4 a determinant is in the order of 4^4 = 256, and a product of two
        // far larger, so the permitted error grows with the value.
        EXPECT_NEAR((a * b).det(), a.det() * b.det(), 1e-9 * std::fabs(a.det() * b.det()));
        EXPECT_NEAR(a.transpose().det(), a.det(), 1e-9 * std::fabs(a.det()));
        EXPECT_TRUE(AcGeMatrix3d(a).postMultBy(b).isEqualTo(a * b, tolerance(0.0)));
        EXPECT_TRUE(AcGeMatrix3d(a).preMultBy(b).isEqualTo(b * a, tolerance(0.0)));
        EXPECT_TRUE(AcGeMatrix3d().setToProduct(a, b).isEqualTo(a * b, tolerance(0.0)));
        EXPECT_TRUE((AcGeMatrix3d(a) *= b).isEqualTo(a * b, tolerance(0.0)));
        const AcGePoint3d p(1, -2, 3);
        const AcGeMatrix3d ra = randomRigid(rng), rb = randomRigid(rng);
        // Rigid motions are used so that the bottom row stays (0, 0, 0, 1). The looser bound
        // leaves room for rounding in the larger coordinates that the translations bring.
        expectNear((ra * rb) * p, ra * (rb * p), 1e-9);
    }
    // Only the three spatial axes are scaled, so the result is 3 * 3 * 3 = 27.
    EXPECT_NEAR(AcGeMatrix3d::scaling(3).det(), 27.0, 1e-12);
    EXPECT_NEAR(AcGeMatrix3d::rotation(1.2, AcGeVector3d(1, 2, 3), AcGePoint3d(4, 5, 6)).det(), 1.0, 1e-12);
    EXPECT_NEAR(AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(1, 1, 1), AcGeVector3d(1, 2, 2))).det(), -1.0,
                1e-12);
    // The identity with its first two rows exchanged, which flips the sign of the determinant. The
    // zero in the top left corner means that an elimination cannot use that entry as its pivot.
    AcGeMatrix3d swapRows;
    swapRows.entry[0][0] = swapRows.entry[1][1] = 0;
    swapRows.entry[0][1] = swapRows.entry[1][0] = 1;
    EXPECT_DOUBLE_EQ(swapRows.det(), -1.0);
    // The projection wipes out the Z axis, which leaves a zero row, so the result is compared
    // exactly.
    EXPECT_EQ(AcGeMatrix3d::projection(AcGePlane::kXYPlane, AcGeVector3d::kZAxis).det(), 0.0);
}

// Traces single points through the 3D transforms, then checks that mirrors undo themselves, that
// projections repeat without effect, and that input without a usable direction gives the identity.
TEST(GeMatrix3d, TransformsOfPoints)
{
    const AcGePlane slanted(AcGePoint3d(0, 0, 1), AcGeVector3d(0, 1, 1)); // y + z = 1
    // A third of a turn about (1, 1, 1) moves Z to X, so (0, 0, 7) becomes (7, 0, 0). The oblique
    // projection follows (1, 2, 3) + t * (1, 0, -1) down to z = 0 at t = 3, giving (4, 2, 0). On
    // the slanted plane z = 1 - y, so y = 3 gives z = -2.
    const struct
    {
        const char* name;
        AcGeMatrix3d m;
        AcGePoint3d in, out;
    } cases[] = {
        {"translation", AcGeMatrix3d::translation({1, 2, 3}), {1, 1, 1}, {2, 3, 4}},
        {"rotation about Z through a point",
         AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, {1, 1, 0}),
         {2, 1, 5},
         {1, 2, 5}},
        {"rotation about (1,1,1)", AcGeMatrix3d::rotation(2 * kPi / 3, {1, 1, 1}), {0, 0, 7}, {7, 0, 0}},
        {"scaling about a point", AcGeMatrix3d::scaling(2, {1, 1, 1}), {2, 0, 3}, {3, -1, 5}},
        {"point mirror", AcGeMatrix3d::mirroring(AcGePoint3d(1, 2, 3)), {0, 0, 0}, {2, 4, 6}},
        {"plane mirror", AcGeMatrix3d::mirroring(slanted), {0, 1, 1}, {0, 0, 0}},
        {"line mirror",
         AcGeMatrix3d::mirroring(AcGeLine3d({1, 0, 0}, AcGeVector3d(0, 0, 2))),
         {3, 0, 4},
         {-1, 0, 4}},
        {"projection along Z",
         AcGeMatrix3d::projection(AcGePlane::kXYPlane, {0, 0, 1}),
         {1, 2, 3},
         {1, 2, 0}},
        {"oblique projection",
         AcGeMatrix3d::projection(AcGePlane::kXYPlane, {1, 0, -1}),
         {1, 2, 3},
         {4, 2, 0}},
        {"projection onto a slanted plane",
         AcGeMatrix3d::projection(slanted, {0, 0, 1}),
         {5, 3, 9},
         {5, 3, -2}},
        {"coordinate system",
         AcGeMatrix3d().setCoordSystem({1, 2, 3}, {0, 1, 0}, {0, 0, 2}, {3, 0, 0}),
         {1, 1, 1},
         {4, 3, 5}},
    };
    // Unlike the 2D table, this loop tries no inverse, because the projection rows have none.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        expectNear(c.m * c.in, c.out);
    }
    // Reflections undo themselves; a projection is idempotent.
    const AcGeMatrix3d mirrors[] = {AcGeMatrix3d::mirroring(slanted),
                                    AcGeMatrix3d::mirroring(AcGePoint3d(4, 5, 6)),
                                    AcGeMatrix3d::mirroring(AcGeLine3d({1, 2, 3}, AcGeVector3d(1, -1, 2)))};
    for (const auto& m : mirrors)
        EXPECT_TRUE((m * m).isEqualTo(AcGeMatrix3d::kIdentity, tolerance(1e-12)));
    // The direction must not be parallel to the plane. Here its dot product with the normal (0, 1,
    // 1) is 2 - 3 = -1, so each projecting line meets the plane.
    const AcGeMatrix3d p = AcGeMatrix3d::projection(slanted, AcGeVector3d(1, 2, -3));
    EXPECT_TRUE((p * p).isEqualTo(p, tolerance(1e-12)));
    EXPECT_TRUE(p.isSingular());
    EXPECT_TRUE(AcGeMatrix3d::projection(AcGePlane::kXYPlane, AcGeVector3d(1, 1, 0))
                    .isEqualTo(AcGeMatrix3d::kIdentity))
        << "a direction in the plane cannot project";
    // A zero vector names no axis, and the expected result is a matrix that turns nothing.
    EXPECT_TRUE(AcGeMatrix3d::rotation(1, AcGeVector3d(0, 0, 0)).isEqualTo(AcGeMatrix3d::kIdentity));
}

// Aligns random, generally skewed frames, then a case that can be written as a turn and a shift,
// then a refused one. The end of the test reads back frames and translations.
TEST(GeMatrix3d, AlignCoordSysMapsFrameOntoFrame)
{
    std::mt19937 rng(21);
    std::uniform_real_distribution<double> d(-5.0, 5.0);
    for (int n = 0; n < 20; ++n)
    {
        const AcGePoint3d fromO(d(rng), d(rng), d(rng)), toO(d(rng), d(rng), d(rng));
        const AcGeVector3d fx(d(rng), d(rng), d(rng)), fy(d(rng), d(rng), d(rng));
        // Taking the third axis from the cross product keeps it independent of the other two as
        // long as those are not parallel. The to-axes need no such care, since only the from-frame
        // has to be inverted.
        const AcGeVector3d fz = fx.crossProduct(fy);
        const AcGeVector3d tx(d(rng), d(rng), d(rng)), ty(d(rng), d(rng), d(rng)), tz(d(rng), d(rng), d(rng));
        const AcGeMatrix3d m = AcGeMatrix3d::alignCoordSys(fromO, fx, fy, fz, toO, tx, ty, tz);
        expectNear(m * fromO, toO, 1e-9);
        expectNear(m * fx, tx, 1e-9);
        expectNear(m * fy, ty, 1e-9);
        expectNear(m * fz, tz, 1e-9);
        // Checks a mixed combination of the axes, which shows that the map is linear across the
        // whole frame and not just right on the separate axes.
        expectNear(m * (fromO + fx - fy * 2 + fz * 0.5), toO + tx - ty * 2 + tz * 0.5, 1e-9);
    }
    // World to a frame turned about Z: the world X axis lands on the frame's.
    const AcGeMatrix3d m =
        AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                    AcGeVector3d::kZAxis, {10, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    // The turn comes first and the shift second: world X goes to (0, 1, 0) and world Y to (-1, 0,
    // 0), and only then does the origin move to (10, 0, 0).
    EXPECT_TRUE(m.isEqualTo(AcGeMatrix3d::translation({10, 0, 0}) *
                            AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis)));
    // The from-axes (1, 0, 0) and (2, 0, 0) are parallel, so they cannot fix a mapping. The
    // to-frame is valid but must have no influence on the result.
    EXPECT_TRUE(AcGeMatrix3d::alignCoordSys({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1}, {1, 1, 1}, {1, 0, 0},
                                            {0, 1, 0}, {0, 0, 1})
                    .isEqualTo(AcGeMatrix3d::kIdentity))
        << "dependent from-axes";

    AcGePoint3d o;
    AcGeVector3d x, y, z;
    // These axes are neither perpendicular nor of unit length, so the test fails if setting or
    // reading a frame normalizes them.
    AcGeMatrix3d().setCoordSystem({1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 0, 1}).getCoordSystem(o, x, y, z);
    expectNear(o, {1, 2, 3});
    expectNear(x, {4, 5, 6});
    expectNear(y, {7, 8, 9});
    expectNear(z, {1, 0, 1});
    AcGeVector3d t;
    AcGeMatrix3d::translation({4, 5, 6}).getTranslation(t);
    expectNear(t, {4, 5, 6});
    expectNear(AcGeMatrix3d().setTranslation({1, 2, 3}).translation(), {1, 2, 3});
}

// Checks that the plane and world conversions are inverses of each other, first for a bare normal
// with the frame at the world origin, then for a plane with an origin of its own.
TEST(GeMatrix3d, PlaneFramesRoundTrip)
{
    // Includes both directions of Z, a normal of length 5 to show that length is ignored, and one
    // that leans only slightly away from Z.
    const AcGeVector3d normals[] = {{0, 0, 1},        {0, 0, -1}, {0, 0, 5},  {1, 0, 0},
                                    {0.01, 0.005, 1}, {1, 2, 3},  {-3, 1, -2}};
    for (const auto& n : normals)
    {
        SCOPED_TRACE(::testing::Message() << n.x << " " << n.y << " " << n.z);
        const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(n);
        const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(n);
        EXPECT_TRUE((toPlane * toWorld).isEqualTo(AcGeMatrix3d::kIdentity, tolerance(1e-12)));
        EXPECT_TRUE((toWorld * toPlane).isEqualTo(AcGeMatrix3d::kIdentity, tolerance(1e-12)));
        EXPECT_TRUE(toWorld.isUniScaledOrtho());
        EXPECT_NEAR(toWorld.det(), 1.0, 1e-12) << "a right-handed frame";
        AcGePoint3d o;
        AcGeVector3d x, y, z;
        toWorld.getCoordSystem(o, x, y, z);
        // X must follow the normal's perpVector and Z the unit normal. Together with the
        // determinant of 1 checked above, this leaves only one possible Y axis.
        expectNear(x, n.perpVector().normal());
        expectNear(z, n.normal());
        const AcGeMatrix3d viaSetTo = AcGeMatrix3d().setToWorldToPlane(n);
        EXPECT_TRUE(viaSetTo.isEqualTo(toPlane, tolerance(0.0)));

        const AcGePlane plane(AcGePoint3d(3, -1, 2), n);
        const AcGeMatrix3d planeToWorld = AcGeMatrix3d::planeToWorld(plane);
        EXPECT_TRUE((AcGeMatrix3d::worldToPlane(plane) * planeToWorld)
                        .isEqualTo(AcGeMatrix3d::kIdentity, tolerance(1e-12)));
        EXPECT_TRUE(AcGeMatrix3d().setToPlaneToWorld(plane).isEqualTo(planeToWorld, tolerance(0.0)));
        // Plane coordinates (u, v, 0) land on the plane at the point the plane itself gives.
        expectNear(planeToWorld * AcGePoint3d(2, -7, 0), AcGePoint3d(plane, AcGePoint2d(2, -7)), 1e-12);
        // The frame's Z axis is the unit normal and its origin lies on the plane, so the third
        // plane coordinate of any point is its signed distance.
        EXPECT_NEAR((AcGeMatrix3d::worldToPlane(plane) * AcGePoint3d(9, 9, 9)).z,
                    plane.signedDistanceTo(AcGePoint3d(9, 9, 9)), 1e-12);
    }
}

// The 3D counterpart of the classification table: perpendicular axes, equal lengths and the bottom
// row are judged separately from the scale.
TEST(GeMatrix3d, OrthogonalityTests)
{
    AcGeMatrix3d shear;
    shear.entry[0][2] = 0.25;
    AcGeMatrix3d perspective;
    perspective.entry[3][2] = 0.5;
    const struct
    {
        const char* name;
        // The row with scale factors fills this field straight from an AcGeScale3d, so it also
        // relies on the implicit conversion to a matrix.
        AcGeMatrix3d m;
        bool uniScaledOrtho, scaledOrtho;
        // Again equal to the longest column: the shear's third column is (0.25, 0, 1), about 1.031
        // long. The projection keeps two unit axes and loses the third, so its scale is 1 although
        // it is not orthogonal.
        double scale;
    } cases[] = {
        {"identity", AcGeMatrix3d::kIdentity, true, true, 1},
        {"rotation", AcGeMatrix3d::rotation(0.4, {1, 1, 0}, {3, 3, 3}), true, true, 1},
        {"rotation, uniform scaling", AcGeMatrix3d::rotation(0.4, {1, 1, 0}) * AcGeMatrix3d::scaling(2.5),
         true, true, 2.5},
        {"mirror", AcGeMatrix3d::mirroring(AcGePlane::kZXPlane), true, true, 1},
        {"scale factors", AcGeScale3d(1, 2, 3), false, true, 3},
        {"shear", shear, false, false, std::hypot(1.0, 0.25)},
        {"perspective", perspective, false, false, 1},
        {"projection", AcGeMatrix3d::projection(AcGePlane::kXYPlane, {0, 0, 1}), false, false, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.m.isUniScaledOrtho(), c.uniScaledOrtho);
        EXPECT_EQ(c.m.isScaledOrtho(), c.scaledOrtho);
        EXPECT_NEAR(c.m.scale(), c.scale, 1e-12);
    }
}

// Runs matrices without an inverse through the different ways to invert and checks that nothing is
// changed, then shows how the tolerance moves the limit.
TEST(GeMatrix3d, SingularMatricesAreRefused)
{
    const AcGeMatrix3d singular[] = {AcGeMatrix3d::scaling(0),
                                     AcGeMatrix3d::projection(AcGePlane::kYZPlane, {1, 1, 1}),
                                     AcGeScale3d(1, 0, 1)};
    for (const auto& s : singular)
    {
        EXPECT_TRUE(s.isSingular());
        // A known translation serves as a marker, so a write to the output of the refused inverse
        // would be seen.
        AcGeMatrix3d out = AcGeMatrix3d::translation({1, 2, 3});
        EXPECT_FALSE(s.inverse(out, 1e-10));
        EXPECT_TRUE(out.isEqualTo(AcGeMatrix3d::translation({1, 2, 3})));
        AcGeMatrix3d copy = s;
        EXPECT_TRUE(copy.invert().isEqualTo(s, tolerance(0.0)));
        EXPECT_TRUE(s.inverse().isEqualTo(s, tolerance(0.0)));
    }
    // The tolerance decides: a nearly flat matrix is singular only under a loose one.
    const AcGeMatrix3d thin = AcGeScale3d(1, 1e-8, 1);
    EXPECT_FALSE(thin.isSingular());
    EXPECT_TRUE(thin.isSingular(tolerance(1e-6)));
    AcGeMatrix3d inv;
    EXPECT_TRUE(thin.inverse(inv, 1e-10));
    // The reciprocal of 1e-8 is 1e8, so an absolute error of 1e-3 is a relative error of 1e-11.
    EXPECT_NEAR(inv.entry[1][1], 1e8, 1e-3);
    EXPECT_FALSE(thin.inverse(inv, 1e-6));
}

// Checks that converting a 3D transform to a 2D one plus a new normal and elevation gives the same
// world points as the 3D transform itself.
TEST(GeMatrix3d, ConvertToLocalKeepsPlanarGeometry)
{
    std::mt19937 rng(13);
    std::uniform_real_distribution<double> d(-3.0, 3.0);
    const AcGeVector3d normals[] = {{0, 0, 1}, {0, 0, -1}, {1, 2, 3}, {0.001, 0, 1}};
    for (const auto& n0 : normals)
        for (int k = 0; k < 6; ++k)
        {
            // Rotation, translation and uniform scaling keep the shape of planar geometry. Odd
            // passes add a mirror as the last step, so both kinds of handedness are covered.
            AcGeMatrix3d m = randomRigid(rng) * AcGeMatrix3d::scaling(1.5);
            if (k % 2)
                m.preMultBy(AcGeMatrix3d::mirroring(
                    AcGePlane(AcGePoint3d(1, 0, 0), AcGeVector3d(d(rng), d(rng), 1))));
            // convertToLocal overwrites both arguments with the new normal and elevation, so n0
            // and elev0 keep the old values needed to place the source points.
            AcGeVector3d n = n0;
            const double elev0 = d(rng);
            double elev = elev0;
            const AcGeMatrix2d m2 = m.convertToLocal(n, elev);
            EXPECT_TRUE(n.isUnitLength());
            for (int i = 0; i < 5; ++i)
            {
                const AcGePoint2d p(d(rng), d(rng));
                // Two routes must meet: lift p into the world with the old normal and elevation
                // and apply m, or apply m2 in the plane and lift the result with the new normal
                // and elevation.
                const AcGePoint3d world = AcGeMatrix3d::planeToWorld(n0) * AcGePoint3d(p.x, p.y, elev0);
                const AcGePoint2d q = m2 * p;
                expectNear(m * world, AcGeMatrix3d::planeToWorld(n) * AcGePoint3d(q.x, q.y, elev), 1e-9);
            }
        }
    // A turn about Z keeps the normal and the elevation and turns the 2D geometry.
    AcGeVector3d n = AcGeVector3d::kZAxis;
    double elev = 5;
    // The shift by 3 along Z raises the elevation from 5 to 8, while the X and Y parts of the
    // shift remain in the 2D matrix.
    const AcGeMatrix2d m2 =
        (AcGeMatrix3d::translation({1, 2, 3}) * AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis))
            .convertToLocal(n, elev);
    expectNear(n, AcGeVector3d::kZAxis);
    EXPECT_NEAR(elev, 8, 1e-12);
    EXPECT_TRUE(m2.isEqualTo(AcGeMatrix2d::translation({1, 2}) * AcGeMatrix2d::rotation(kPi / 2)));
    // A mirror in the YZ plane flips the normal and leaves the plane coordinates alone.
    n = AcGeVector3d::kZAxis;
    elev = 2;
    // World height stays 2 but is now measured along -Z, hence -2. The plane frame for -Z has its
    // X axis along world -X, so the mirrored points read the same plane coordinates as before.
    const AcGeMatrix2d flipped = AcGeMatrix3d::mirroring(AcGePlane::kYZPlane).convertToLocal(n, elev);
    expectNear(n, -AcGeVector3d::kZAxis);
    EXPECT_NEAR(elev, -2, 1e-12);
    EXPECT_TRUE(flipped.isEqualTo(AcGeMatrix2d::kIdentity));
}

// Covers arithmetic on scale factors, their conversion to matrices, and splitting a matrix into
// scale and rotation, first in 3D and then in 2D.
TEST(GeScale, FactorsAndMatrices)
{
    const AcGeScale3d s(2, 3, 4);
    AcGeMatrix3d m;
    s.getMatrix(m);
    expectNear(m * AcGePoint3d(1, 1, 1), AcGePoint3d(2, 3, 4));
    EXPECT_TRUE(AcGeMatrix3d(s).isEqualTo(m));
    EXPECT_TRUE((s * s.inverse()).isEqualTo(AcGeScale3d::kIdentity));
    // A zero factor has no reciprocal and stays zero, so (2, 0, 4) gives (0.5, 0, 0.25).
    EXPECT_TRUE(AcGeScale3d(2, 0, 4).inverse().isEqualTo(AcGeScale3d(0.5, 0, 0.25)));
    EXPECT_TRUE((s * 2.0).isEqualTo(AcGeScale3d(4, 6, 8)));
    EXPECT_TRUE((0.5 * s).isEqualTo(AcGeScale3d(1, 1.5, 2)));
    EXPECT_TRUE(AcGeScale3d().setToProduct(s, AcGeScale3d(1, 2, 3)).isEqualTo(AcGeScale3d(2, 6, 12)));
    EXPECT_TRUE(AcGeScale3d(s).postMultBy(s).isEqualTo(AcGeScale3d(4, 9, 16)));
    EXPECT_FALSE(s.isProportional());
    EXPECT_TRUE(AcGeScale3d(1.5).isProportional());
    EXPECT_EQ(s[2], 4.0);
    EXPECT_TRUE(AcGeScale3d() == AcGeScale3d::kIdentity);

    // Scale factors taken out of a rotated, scaled matrix leave a rotation.
    AcGeMatrix3d rotated = AcGeMatrix3d::rotation(0.8, {1, -2, 0.5}, {3, 3, 3}) * AcGeMatrix3d(s);
    AcGeScale3d extracted;
    // extractScale has to leave the matrix as it is, since the call to removeScale below must
    // still find the same factors in it.
    extracted.extractScale(rotated);
    EXPECT_TRUE(extracted.isEqualTo(s, tolerance(1e-12)));
    AcGeScale3d removed;
    // removeScale also divides the factors out of its argument, so the checks after it see a
    // matrix with unit axes.
    removed.removeScale(rotated);
    EXPECT_TRUE(removed.isEqualTo(s, tolerance(1e-12)));
    EXPECT_TRUE(rotated.isUniScaledOrtho());
    EXPECT_NEAR(rotated.scale(), 1.0, 1e-12);

    // The negative factor mirrors Y, so (3, 3) maps to (6, -3).
    const AcGeScale2d s2(2, -1);
    AcGeMatrix2d m2;
    s2.getMatrix(m2);
    expectNear(m2 * AcGePoint2d(3, 3), AcGePoint2d(6, -3));
    EXPECT_TRUE((s2 * s2.inverse()).isEqualTo(AcGeScale2d::kIdentity));
    EXPECT_TRUE(AcGeScale2d(7).isProportional());
    AcGeMatrix2d r2 = AcGeMatrix2d::rotation(1.0) * AcGeMatrix2d(AcGeScale2d(3, 5));
    AcGeScale2d taken;
    taken.removeScale(r2);
    EXPECT_TRUE(taken.isEqualTo(AcGeScale2d(3, 5), tolerance(1e-12)));
    EXPECT_TRUE(r2.isEqualTo(AcGeMatrix2d::rotation(1.0), tolerance(1e-12)));
}

} // namespace
} // namespace geMatrixTest
