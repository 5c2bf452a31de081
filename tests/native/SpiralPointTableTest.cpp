// Points of spirals recorded from the point routines, so that a faster evaluation keeps their
// results: spirals from the straight (survey coordinates, both senses, one turning past the
// series range), a compound spiral, one ending on the straight and an offset one; distances at
// the start, inside, at the end and beyond both ends. Each point is asked of the block and of
// the prepared block, which give the same point.

#include "VdMathematicsNative.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

namespace spiralPointTableTest
{
namespace
{
struct Block
{
    double r1, r2, len, bx, by, dx, dy, off;
};

const Block kBlocks[] = {
    {1e20, 350.0, 120.0, 512345.678, 6123456.789, 0.6, 0.8, 0.0},
    {-1e20, 800.0, 60.0, -1500.25, 300.5, -1.0, 0.2, 0.0},
    {1e20, 40.0, 100.0, 0.0, 0.0, 1.0, 0.0, 0.0},
    {-1200.0, 300.0, 150.0, 300.0, -200.0, 1.0, 1.0, 0.0},
    {250.0, 1e20, 100.0, 5.0, 5.0, 0.0, 1.0, 0.0},
    {1e20, 450.0, 110.0, 2000.0, 1000.0, 0.0, -1.0, 3.75},
};

struct Recorded
{
    int block;
    double d, x, y;
};

// As the point routines gave them (17 significant digits).
const Recorded kPoints[] = {
    {0, 0, 512345.67800000001, 6123456.7889999999},
    {0, 0.5, 512345.97800039686, 6123457.1889997022},
    {0, 17.25, 512356.04428208683, 6123470.576761377},
    {0, 55, 512379.20184630691, 6123500.3871999113},
    {0, 99.998999999999995, 512408.76372193737, 6123534.2964293966},
    {0, 120, 512422.9409056938, 6123548.4016037462},
    {0, 150, 512445.69391643006, 6123567.9362591039},
    {0, -10, 512339.6748262475, 6123448.7913820855},
    {1, 0, -1500.25, 300.5},
    {1, 0.5, -1500.740290422965, 300.59805764196977},
    {1, 17.25, -1517.1684957316559, 303.86552344481356},
    {1, 55, -1554.289868958786, 310.71888406471544},
    {1, 99.998999999999995, -1598.8811567430898, 316.68809510408164},
    {1, 120, -1618.8300069899278, 318.1070047676634},
    {1, 150, -1648.8204140970893, 318.31006527896409},
    {1, -10, -1490.4435133483391, 298.54224365516671},
    {2, 0, 0, 0},
    {2, 0.5, 0.49999999995117189, -5.2083333329700289e-06},
    {2, 17.25, 17.247613630408974, -0.2138519126986585},
    {2, 55, 54.218806379290065, -6.8618151758639714},
    {2, 99.998999999999995, 85.465067505953897, -37.240413275645793},
    {2, 120, 86.53468766794569, -56.961123997154971},
    {2, 150, 67.666427402118529, -78.631964344218375},
    {2, -10, -9.9998437511302782, 0.041666201639216686},
    {3, 0, 300, -200},
    {3, 0.5, 300.35347947780775, -199.64637271723527},
    {3, 17.25, 312.09930566362709, -187.70519426538593},
    {3, 55, 337.645988998787, -159.91887216119247},
    {3, 99.998999999999995, 365.55643095236059, -124.64322083301346},
    {3, 120, 376.72641706307786, -108.05477417877148},
    {3, 150, 391.63787092681923, -82.035421248252717},
    {3, -10, 292.90150377973112, -207.04349929196468},
    {4, 0, 5, 5},
    {4, 0.5, 5.0004991665009983, 5.4999996679154828},
    {4, 17.25, 5.5607146717994, 22.238024318988394},
    {4, 55, 9.9291464798364508, 59.71959926177351},
    {4, 99.998999999999995, 18.272280711160818, 103.93505923232253},
    {4, 120, 22.193570588258037, 123.54784105677999},
    {4, 150, 27.386886524458863, 153.09264699070366},
    {4, -10, 5.2066366665167125, -4.9971295845648314},
    {5, 0, 1996.25, 1000},
    {5, 0.5, 1996.2499995791127, 999.50000000000034},
    {5, 17.25, 1996.2327003795854, 982.75001561786473},
    {5, 55, 1995.688094675317, 945.00517068976035},
    {5, 99.998999999999995, 1992.8663238714566, 900.10427877684651},
    {5, 120, 1990.4007843200388, 880.25752733301249},
    {5, 150, 1984.8315322554181, 850.78779352770482},
    {5, -10, 1996.2533650915, 1009.9999989809828},
};

// 1e-12 m, or the spacing of doubles at the coordinate where that is wider (6e6 m: 9.3e-10):
// the point is the base plus a local offset, rounded once at the coordinate's size.
double tolerance(double coordinate)
{
    return std::fmax(1e-12, 2.0 * (std::nextafter(std::fabs(coordinate), INFINITY) - std::fabs(coordinate)));
}

TEST(SpiralPointTable, PointsOfBlocksAndPreparedBlocksAreAsRecorded)
{
    VdSpiralPrepared prepared[std::size(kBlocks)]{};
    for (std::size_t k = 0; k < std::size(kBlocks); ++k)
    {
        Block b = kBlocks[k];
        ASSERT_EQ(VD_JCL_F3PREP(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &prepared[k]), 0) << k;
    }
    for (const Recorded& r : kPoints)
    {
        SCOPED_TRACE(testing::Message() << "block " << r.block << " at " << r.d);
        Block b = kBlocks[r.block];
        double d = r.d;
        double x = 0.0;
        double y = 0.0;
        ASSERT_EQ(VD_JCL_F3(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &d, &x, &y), 0);
        EXPECT_NEAR(x, r.x, tolerance(r.x));
        EXPECT_NEAR(y, r.y, tolerance(r.y));
        double px = 0.0;
        double py = 0.0;
        ASSERT_EQ(VD_JCL_F3P(&prepared[r.block], &d, &px, &py), 0);
        EXPECT_NEAR(px, r.x, tolerance(r.x));
        EXPECT_NEAR(py, r.y, tolerance(r.y));
    }
}
} // namespace
} // namespace spiralPointTableTest
