// Temporary vectors and the ADS point helpers.

#include "ed/acedGrDraw.h"
#include "ed/acutGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace edTemporaryGraphicsTest
{
namespace
{
TEST(EdTemporaryGraphicsTest, VectorsAreKeptInOrderUntilCleared)
{
    vdhost::clearTemporaryVectors();
    const ads_point a = {1, 2, 3};
    const ads_point b = {4, 5, 6};
    EXPECT_EQ(acedGrDraw(a, b, 1, 0), RTNORM);
    EXPECT_EQ(acedGrDraw(b, a, -1, 1), RTNORM);
    EXPECT_EQ(acedGrDraw(nullptr, a, 1, 0), RTERROR);
    const auto& vectors = vdhost::temporaryVectors();
    ASSERT_EQ(vectors.size(), 2u);
    EXPECT_EQ(vectors[0].from, AcGePoint3d(1, 2, 3));
    EXPECT_EQ(vectors[0].to, AcGePoint3d(4, 5, 6));
    EXPECT_EQ(vectors[0].color, 1);
    EXPECT_EQ(vectors[0].highlight, 0);
    EXPECT_EQ(vectors[1].from, AcGePoint3d(4, 5, 6));
    EXPECT_EQ(vectors[1].color, -1);
    EXPECT_EQ(vectors[1].highlight, 1);
    vdhost::clearTemporaryVectors();
    EXPECT_TRUE(vdhost::temporaryVectors().empty());
}

TEST(EdTemporaryGraphicsTest, PolarAndAngleAreInverse)
{
    struct Case
    {
        double angle; // radians, as acutAngle answers it
        double dist;
    };
    const Case cases[] = {{0.0, 1.0}, {M_PI / 6, 2.0}, {M_PI / 2, 3.0}, {M_PI, 1.0}, {4.0, 5.0}, {3 * M_PI / 2, 0.5}};
    for (const Case& c : cases)
    {
        ads_point p = {10, -3, 7};
        const ads_point origin = {10, -3, 7};
        ASSERT_EQ(acutPolar(p, c.angle, c.dist, p), RTNORM); // in place
        EXPECT_NEAR(std::hypot(p[0] - 10, p[1] + 3), c.dist, 1e-12);
        EXPECT_EQ(p[2], 7.0);
        EXPECT_NEAR(acutAngle(origin, p), c.angle, 1e-12) << c.angle;
    }
    // Z plays no part; a negative distance goes the other way.
    const ads_point low = {0, 0, -100};
    const ads_point high = {0, -1, 50};
    EXPECT_NEAR(acutAngle(low, high), 3 * M_PI / 2, 1e-15);
    ads_point back;
    ASSERT_EQ(acutPolar(low, 0.0, -2.0, back), RTNORM);
    EXPECT_DOUBLE_EQ(back[0], -2.0);
    EXPECT_EQ(acutAngle(low, low), 0.0);
    // A direction a hair below the X axis is just below a whole turn, never 2*pi itself.
    const ads_point below = {1, -1e-300, 0};
    const ads_point origin = {0, 0, 0};
    EXPECT_LT(acutAngle(origin, below), 2 * M_PI);
    EXPECT_EQ(acutPolar(nullptr, 0, 1, back), RTERROR);
}
} // namespace
} // namespace edTemporaryGraphicsTest
