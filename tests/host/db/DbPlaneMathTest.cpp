#include "db/DbPlaneMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace dbPlaneMathTest
{
namespace
{
constexpr double kPi = std::numbers::pi;

void expectVector(const AcGeVector3d& actual, const AcGeVector3d& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
    EXPECT_NEAR(actual.z, expected.z, 1e-12);
}
} // namespace

// The axes by hand from the arbitrary-axis rule: Z x N away from the Z axis, Y x N near it.
TEST(DbPlaneMath, AxesFollowTheArbitraryAxisRule)
{
    struct Case
    {
        AcGeVector3d normal, x, y;
    };
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        AcGeVector3d x, y;
        vdhost::planeAxes(c.normal, x, y);
        expectVector(x, c.x);
        expectVector(y, c.y);
    }
}

// A rotation turned into a direction and back, in planes facing several ways; rotations come
// back in [0, 2 pi).
TEST(DbPlaneMath, RotationsAndDirectionsAreInverse)
{
    const AcGeVector3d normals[] = {{0, 0, 1}, {0, 0, -1}, AcGeVector3d(1, 2, 3).normal()};
    const double rotations[] = {0.0, 0.3, 0.5 * kPi, 3.0, 4.5, 2.0 * kPi - 0.1};
    for (const AcGeVector3d& n : normals)
        for (double rotation : rotations)
        {
            const AcGeVector3d direction = vdhost::planeDirection(n, rotation);
            EXPECT_NEAR(direction.length(), 1.0, 1e-12);
            EXPECT_NEAR(direction.dotProduct(n), 0.0, 1e-12);
            EXPECT_NEAR(vdhost::planeRotation(n, direction), rotation, 1e-12);
        }
    EXPECT_NEAR(vdhost::planeRotation({0, 0, 1}, {0, -1, 0}), 1.5 * kPi, 1e-15);
    expectVector(vdhost::planeDirection({0, 0, -1}, 0.5 * kPi), {0, 1, 0});
}

// Directions that would read backwards (past a quarter turn, up to three quarters) turn back.
TEST(DbPlaneMath, ReadableDirectionTurnsBackwardsTextAround)
{
    struct Case
    {
        double degrees;
        bool turned;
    };
    const Case cases[] = {{0, false},  {80, false}, {90, false},  {100, true},
                          {180, true}, {270, true}, {280, false}, {350, false}};
    const AcGeVector3d normal(0, 0, 1);
    for (const Case& c : cases)
    {
        const double a = c.degrees * kPi / 180.0;
        const AcGeVector3d direction(std::cos(a), std::sin(a), 0.0);
        const AcGeVector3d readable = vdhost::readableDirection(normal, direction);
        expectVector(readable, c.turned ? -direction : direction);
    }
}

TEST(DbPlaneMath, PointsWithAnyNonFiniteCoordinateAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(vdhost::isFinitePoint({1e300, -2, 0}));
    EXPECT_FALSE(vdhost::isFinitePoint({nan, 0, 0}));
    EXPECT_FALSE(vdhost::isFinitePoint({0, -inf, 0}));
    EXPECT_FALSE(vdhost::isFinitePoint({0, 0, nan}));
}
} // namespace dbPlaneMathTest
