// The exact plane predicates against exact rational arithmetic on nearly degenerate input:
// points on a grid of units in the last place next to a line or a circle, where plain
// floating-point evaluation gets many signs wrong.

#include "../../native/vdnPredicates.cpp"

#include "TinTestSupport.h"

#include <gtest/gtest.h>

#include <random>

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
// The filters with one bound for a point set: in boxes of very different sizes and places,
// points nearly on one line or one circle (their coordinates rounded from exact ones, so the
// determinants are a few units of rounding from zero) get the exact signs, as do general ones.
TEST(TinPredicates, SetBoundsGiveTheExactSignsInTheirBox)
{
    struct Box
    {
        double x0, y0, span;
    };
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const Box& box :
         {Box{0.0, 0.0, 1.0}, Box{650000.0, 7200000.0, 1000.0}, Box{-3.0, 5.0, 1e-3}, Box{1e50, -1e50, 1e50}})
    {
        const vdn::SetBounds bounds = vdn::SetBounds::forSpan(box.span);
        auto inBox = [&](double u, double v) {
            return Point{box.x0 + box.span * u, box.y0 + box.span * v, 0.0};
        };
        int undecidedOrient = 0, undecidedCircle = 0;
        for (int k = 0; k < 400; ++k)
        {
            // Nearly on the line a-b, and anywhere.
            const Point a = inBox(unit(rng), unit(rng)), b = inBox(unit(rng), unit(rng));
            const double t = unit(rng);
            const Point onLine{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0.0};
            for (const Point& c : {onLine, inBox(unit(rng), unit(rng))})
            {
                const double pa[2] = {a.x, a.y}, pb[2] = {b.x, b.y}, pc[2] = {c.x, c.y};
                const double d = (pa[0] - pc[0]) * (pb[1] - pc[1]) - (pa[1] - pc[1]) * (pb[0] - pc[0]);
                undecidedOrient += !(std::fabs(d) > bounds.orient);
                ASSERT_EQ(sign(vdn::orient2d(pa, pb, pc, bounds)), sign(exactOrient(a, b, c)))
                    << box.span << " case " << k;
            }
            // Four points rounded from one circle inside the box, and a fourth anywhere.
            const Point centre = inBox(0.25 + 0.5 * unit(rng), 0.25 + 0.5 * unit(rng));
            const double radius = box.span * (0.05 + 0.2 * unit(rng));
            Point on[4];
            for (Point& p : on)
            {
                const double angle = 6.283185307179586 * unit(rng);
                p = {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), 0.0};
            }
            if (exactOrient(on[0], on[1], on[2]) < 0)
                std::swap(on[0], on[1]);
            for (const Point& d : {on[3], inBox(unit(rng), unit(rng))})
            {
                const double pa[2] = {on[0].x, on[0].y}, pb[2] = {on[1].x, on[1].y},
                             pc[2] = {on[2].x, on[2].y}, pd[2] = {d.x, d.y};
                const double value = vdn::incircle(pa, pb, pc, pd, bounds);
                ASSERT_EQ(sign(value), sign(exactInCircle(on[0], on[1], on[2], d)))
                    << box.span << " case " << k;
                undecidedCircle += !(std::fabs(value) > bounds.inCircle);
            }
        }
        // The bound decides the general cases and leaves the nearly degenerate ones.
        EXPECT_GT(undecidedOrient, 0) << box.span;
        EXPECT_LT(undecidedOrient, 600) << box.span;
        EXPECT_LT(undecidedCircle, 600) << box.span;
    }
    // Spans whose fourth power leaves the range of doubles decide nothing by the bound.
    EXPECT_EQ(vdn::SetBounds::forSpan(1e90).inCircle, std::numeric_limits<double>::infinity());
    EXPECT_EQ(vdn::SetBounds::forSpan(0.0).orient, std::numeric_limits<double>::infinity());
}
// Small circles in a large set: the set's bound leaves points next to a small circle to the
// bound from the points' own spread, which must still give the exact signs. The circle is the
// one of the first test scaled by a power of two, the set a thousand times its size; the fourth
// point lies on a grid of units in the last place around a corner, where plain floating-point
// evaluation gets many signs wrong.
TEST(TinPredicates, SetBoundsGiveTheExactSignsNextToSmallCirclesInALargeSet)
{
    for (const int exponent : {0, -20, 30, -100})
    {
        const double scale = std::ldexp(1.0, exponent);
        const vdn::SetBounds bounds = vdn::SetBounds::forSpan(1000.0 * scale);
        const Point p0{24.5 * scale, 0.5 * scale, 0}, p1{24.5 * scale, 24.5 * scale, 0},
            p2{0.5 * scale, 24.5 * scale, 0};
        const double pa[2] = {p0.x, p0.y}, pb[2] = {p1.x, p1.y}, pc[2] = {p2.x, p2.y};
        int zeros = 0, undecided = 0;
        for (int i = 0; i < 32; ++i)
            for (int j = 0; j < 32; ++j)
            {
                const Point d{(0.5 + i * kUlpStep) * scale, (0.5 + j * kUlpStep) * scale, 0};
                const double pd[2] = {d.x, d.y};
                const double value = vdn::incircle(pa, pb, pc, pd, bounds);
                const int want = sign(exactInCircle(p0, p1, p2, d));
                ASSERT_EQ(sign(value), want) << exponent << " " << i << " " << j;
                zeros += want == 0;
                undecided += !(std::fabs(value) > bounds.inCircle);
            }
        EXPECT_GE(zeros, 1) << exponent;
        // The points lie too close to the circle for the set's bound to decide any of them.
        EXPECT_EQ(undecided, 32 * 32) << exponent;
    }
}
} // namespace
} // namespace tinPredicatesTest
