// The exact plane predicates against exact rational arithmetic on nearly degenerate input:
// points on a grid of units in the last place next to a line or a circle, where plain
// floating-point evaluation gets many signs wrong.

#include "../../native/vdnPredicates.cpp"

#include "TinTestSupport.h"

#include <gtest/gtest.h>

namespace tinPredicatesTest
{
namespace
{
using namespace tintest;

int sign(double v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

int sign(const Rational& v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

const double kUlpStep = std::ldexp(1.0, -53);

TEST(TinPredicates, OrientationMatchesExactArithmeticNextToALine)
{
    // p on a 64 x 64 grid of steps of 2^-53 around (0.5, 0.5); q and r on the diagonal.
    const Point q{12, 12, 0}, r{24, 24, 0};
    int zeros = 0, wrongNaive = 0;
    for (int i = 0; i < 64; ++i)
        for (int j = 0; j < 64; ++j)
        {
            const Point p{0.5 + i * kUlpStep, 0.5 + j * kUlpStep, 0};
            const double a[2] = {p.x, p.y}, b[2] = {q.x, q.y}, c[2] = {r.x, r.y};
            const int want = sign(exactOrient(p, q, r));
            ASSERT_EQ(sign(vdn::orient2d(a, b, c)), want) << i << " " << j;
            ASSERT_EQ(sign(vdn::orient2d(b, a, c)), -want) << i << " " << j;
            ASSERT_EQ(sign(vdn::orient2d(b, c, a)), want) << i << " " << j;
            zeros += want == 0;
            const double naive = (a[0] - c[0]) * (b[1] - c[1]) - (a[1] - c[1]) * (b[0] - c[0]);
            wrongNaive += sign(naive) != want;
        }
    EXPECT_GE(zeros, 64);
    EXPECT_GT(wrongNaive, 100);
}

TEST(TinPredicates, InCircleMatchesExactArithmeticNextToACircle)
{
    // The circle through (24.5, 0.5), (24.5, 24.5), (0.5, 24.5) and (0.5, 0.5); d on a grid of steps of
    // 2^-53 around (0.5, 0.5), some exactly on it.
    const Point p0{24.5, 0.5, 0}, p1{24.5, 24.5, 0}, p2{0.5, 24.5, 0};
    int zeros = 0, wrongNaive = 0;
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j)
        {
            const Point d{0.5 + i * kUlpStep, 0.5 + j * kUlpStep, 0};
            const double pa[2] = {p0.x, p0.y}, pb[2] = {p1.x, p1.y}, pc[2] = {p2.x, p2.y}, pd[2] = {d.x, d.y};
            const int want = sign(exactInCircle(p0, p1, p2, d));
            ASSERT_EQ(sign(vdn::incircle(pa, pb, pc, pd)), want) << i << " " << j;
            ASSERT_EQ(sign(vdn::incircle(pb, pc, pa, pd)), want) << i << " " << j;
            zeros += want == 0;
            const double adx = pa[0] - pd[0], ady = pa[1] - pd[1], bdx = pb[0] - pd[0], bdy = pb[1] - pd[1],
                         cdx = pc[0] - pd[0], cdy = pc[1] - pd[1];
            const double naive = (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) +
                                 (bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy) +
                                 (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
            wrongNaive += sign(naive) != want;
        }
    EXPECT_GE(zeros, 1);
    EXPECT_GT(wrongNaive, 50);
}
} // namespace
} // namespace tinPredicatesTest
