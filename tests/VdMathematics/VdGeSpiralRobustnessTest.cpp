// The clothoid on data the numeric library refuses (a parallel curve past a centre of
// curvature, the zeroed spiral of a failed construction) and on a spiral of many loops.

#include "ClothoidTruth.h"

#include "VdGeSpiral.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vdGeSpiralRobustnessTest
{
namespace
{
const double kUndefined = -1e20;

bool isUndefined(const AcGePoint2d& p)
{
    return p.x == kUndefined && p.y == kUndefined;
}

// Spirals whose every native query fails: each query answers its undefined value, sampling
// gives undefined points, and reversal leaves the numbers as they were.
TEST(VdGeSpiralRefused, QueriesAnswerUndefinedValuesAndNothingChanges)
{
    struct Row
    {
        const char* name;
        VdGeSpiral spiral;
    };
    // A clockwise spiral ending at radius 100 has its centres on the right, where a positive
    // offset lies: 150 passes them, and the parallel curve folds back on itself.
    const Row rows[] = {
        {"offset_past_the_centres",
         VdGeSpiral(AcGePoint2d(3.0, 4.0), AcGeVector2d(1.0, 0.0), 1e20, 100.0, 50.0, 150.0)},
        // A point behind the start: no spiral; the construction leaves every number 0.
        {"failed_construction",
         VdGeSpiral(AcGePoint2d(0.0, 0.0), AcGeVector2d(1.0, 0.0), AcGePoint2d(-10.0, 5.0))},
    };
    for (const Row& row : rows)
    {
        VdGeSpiral s = row.spiral;
        const char* n = row.name;
        EXPECT_FALSE(s.isValid()) << n;
        EXPECT_TRUE(isUndefined(s.evalPoint(0.5))) << n;
        EXPECT_TRUE(isUndefined(s.closestPointTo(AcGePoint2d(5.0, 5.0)))) << n;
        EXPECT_EQ(kUndefined, s.paramOf(AcGePoint2d(5.0, 5.0))) << n;
        EXPECT_EQ(kUndefined, s.tangent(0.5).x) << n;
        int status = 0;
        EXPECT_EQ(kUndefined, s.radiusAtParam(0.5, &status)) << n;
        EXPECT_LT(status, 0) << n;
        AcGePoint2dArray points;
        EXPECT_EQ(0, s.intersectWith(AcGeLineSeg2d(AcGePoint2d(0.0, -50.0), AcGePoint2d(10.0, 50.0)), points))
            << n;
        EXPECT_EQ(0, s.intersectWith(AcGeCircArc2d(AcGePoint2d(0.0, 0.0), 20.0), points)) << n;
        EXPECT_EQ(0, points.length()) << n;

        AcGePoint2dArray samples;
        AcGeDoubleArray params;
        s.getSamplePoints(0.0, 1.0, 10.0, samples, params);
        ASSERT_EQ(4, samples.length()) << n; // three intervals when the length is unusable
        for (int i = 0; i < samples.length(); ++i)
            EXPECT_TRUE(isUndefined(samples[i])) << n << " sample " << i;

        const VdGeSpiral before = s;
        s.reverseParam();
        EXPECT_EQ(before.basePoint(), s.basePoint()) << n;
        EXPECT_EQ(before.startRadius(), s.startRadius()) << n;
        EXPECT_EQ(before.endRadius(), s.endRadius()) << n;
        EXPECT_EQ(before.baseLength(), s.baseLength()) << n;
        EXPECT_EQ(before.offset(), s.offset()) << n;
    }
    // The folded parallel curve has no length; the zeroed spiral has the stored length 0.
    EXPECT_EQ(kUndefined, rows[0].spiral.length());
    EXPECT_EQ(0.0, rows[1].spiral.length());
}

// Position along a clothoid of many loops: truth::Clothoid's heading, integrated over panels
// of a twentieth of a radian each (5-point Gauss-Legendre).
truth::P2 manyLoopPoint(const truth::Clothoid& c, double s)
{
    static const double xg[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                 0.9061798459386640};
    static const double wg[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                 0.4786286704993665, 0.2369268850561891};
    const double turning = std::fabs(c.heading(s) - c.heading0) + 1.0;
    const int panels = static_cast<int>(turning * 20.0);
    const double h = s / panels;
    long double x = 0.0L, y = 0.0L;
    for (int i = 0; i < panels; ++i)
    {
        const double mid = (i + 0.5) * h;
        for (int j = 0; j < 5; ++j)
        {
            const double th = c.heading(mid + 0.5 * h * xg[j]);
            x += 0.5 * h * wg[j] * std::cos(th);
            y += 0.5 * h * wg[j] * std::sin(th);
        }
    }
    return {c.base.x + static_cast<double>(x), c.base.y + static_cast<double>(y)};
}

// A spiral that winds 24 times with its radius growing from 1000 to 2000: points against
// quadrature, and a point five units inside a loop finds its own foot and parameter.
TEST(VdGeSpiralManyLoops, PointsAndTheFootOfAPointBeside)
{
    const truth::Clothoid c{-1000.0, 2000.0, 2e5, {100.0, -200.0}, std::atan2(1.0, 0.0)};
    const VdGeSpiral s(AcGePoint2d(c.base.x, c.base.y), AcGeVector2d(0.0, 1.0), c.startRadius, c.endRadius,
                       c.length);
    for (double t : {0.25, 0.5, 0.9, 1.0})
    {
        const truth::P2 want = manyLoopPoint(c, t * c.length);
        const AcGePoint2d got = s.evalPoint(t);
        EXPECT_LT(truth::dist({got.x, got.y}, want), 1e-7) << t;
    }
    const double t = 0.6;
    const AcGePoint2d foot = s.evalPoint(t);
    const double th = c.heading(t * c.length);
    // Counter-clockwise: the inside of the loop is on the left.
    const AcGePoint2d beside(foot.x - 5.0 * std::sin(th), foot.y + 5.0 * std::cos(th));
    EXPECT_LT(s.closestPointTo(beside).distanceTo(foot), 1e-7);
    EXPECT_NEAR(s.paramOf(beside), t, 1e-11);
}

} // namespace
} // namespace vdGeSpiralRobustnessTest
