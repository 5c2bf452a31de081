// What a pit of a trench holds in common with the trench's segments, against hand values: a
// level segment on level ground with walls at 1:1 is, at a height zeta above its bottom,
// 2 (h + zeta) wide, and a pit centred on the segment's start reaches L / 2 + zeta along it,
// so the pit and that segment share 2 (h + zeta) (L / 2 + zeta) of every slice while the
// segment's half width stays inside the pit's; integrated from the bottom up to a height d,
// 2 (h L / 2 d + (h + L / 2) d² / 2 + d³ / 3).

#include "vdscDemoTrench.h"

#include "../VdNetObjects/NetModuleTest.h"

#include "VdDbNetTrench.h"
#include "VdRsNetTrenchDitch.h"
#include "VdRsNetTrenchSegment.h"
#include "VdRsNetTrenchSegmentParams.h"

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vdscDemoTrenchTest
{
namespace
{
// The shared volume of the pit with one segment running from its centre, from the bottom up
// to the height d (h the segment's half bottom width, l the pit's bottom side along it).
double shared(double h, double l, double d)
{
    return 2.0 * (h * l / 2.0 * d + (h + l / 2.0) * d * d / 2.0 + d * d * d / 3.0);
}

class VdscDemoTrench : public netModuleTest::NetModuleTest
{
protected:
    // A segment of DN400 on 0.1 of sand with 0.2 over it, a work zone of 0.15 (the trench 0.5
    // wide at its bottom, h = 0.25), walls at 1:1, its pipe's bottom at `pipe` from x0 to x1
    // along the x axis, the ground at 102 above both ends; calculated.
    VdRsNetTrenchSegment* addSegment(double x0, double x1, double pipe0, double pipe1)
    {
        VdRsNetTrenchSegment* segment = m_trench.createNewSegment();
        segment->setGrade(1.0);
        VdRsNetTrenchSegment::VdRsNetTrenchSegmentParams* run = segment->addParams();
        run->setStartPipeCoordinate(AcGePoint3d(x0, 0.0, pipe0));
        run->setEndPipeCoordinate(AcGePoint3d(x1, 0.0, pipe1));
        run->setStartElevation(102.0);
        run->setEndElevation(102.0);
        run->setPipeDiameter(0.4);
        run->setPouringHeight(0.1);
        run->setFilingUpHeight(0.2);
        run->setWorkZone(0.15);
        segment->calculate(); // the segment's ground from its run's
        return segment;
    }
    // A pit on a well of diameter 0.6 (or a chamber A x B when diameter is 0) standing at
    // (x, 0, 100), 2.0 high, a work zone of 0.5, a sand base of 0.1, walls at 1:1, the
    // shortage layer 0.05.
    VdRsNetTrenchDitch* addPit(double x, double diameter, double a = 0.0, double b = 0.0)
    {
        VdRsNetTrenchDitch* pit = m_trench.createNewDitch();
        pit->setShaftPosition(AcGePoint3d(x, 0.0, 100.0));
        pit->setDirection(AcGeVector2d(1.0, 0.0));
        if (diameter > 0.0)
            pit->setShaftDiameter(diameter);
        else
        {
            pit->setShaftA(a);
            pit->setShaftB(b);
        }
        pit->setShaftHeight(2.0);
        pit->setWorkZone(0.5);
        pit->setSandBaseHeight(0.1);
        pit->setGrade(1.0);
        pit->setShortage(0.05);
        return pit;
    }

    VdDbNetTrench m_trench;
};

// One segment from the well's centre, then a second from the other side: the pit's body, sand
// base (0.1) and shortage layer (0.05) share the hand volume per segment; the round well
// (radius 0.3 < h + 0.1) stands in each segment's sand from its base (0.1 above the bottom)
// to the sand's top (0.7 above it) with half its disc. A pit 10 m from the segments' ends
// shares nothing.
TEST_F(VdscDemoTrench, APitSharesWithTheSegmentsThatEndInItTheHandVolumes)
{
    const double d = 2.1;
    const double half = std::numbers::pi * 0.3 * 0.3 / 2.0 * 0.6;
    addSegment(0.0, 20.0, 100.0, 100.0);
    addPit(0.0, 0.6);
    addPit(30.0, 0.6);
    for (int segments = 1; segments <= 2; ++segments)
    {
        SCOPED_TRACE(segments);
        if (segments == 2)
            addSegment(0.0, -15.0, 100.0, 100.0);
        VdScPitInSegments volumes;
        ASSERT_EQ(vdscDemoPitInSegments(m_trench, 0, volumes), 1);
        EXPECT_NEAR(volumes.body, segments * shared(0.25, 1.6, d), 1e-6);
        EXPECT_NEAR(volumes.sandBase, segments * shared(0.25, 1.6, 0.1), 1e-9);
        EXPECT_NEAR(volumes.shortage, segments * shared(0.25, 1.6, 0.05), 1e-9);
        EXPECT_NEAR(volumes.wellInSand, segments * half, 1e-7);
        ASSERT_EQ(vdscDemoPitInSegments(m_trench, 1, volumes), 1);
        EXPECT_EQ(volumes.body, 0.0);
        EXPECT_EQ(volumes.wellInSand, 0.0);
    }
}

// A chamber 2 x 1.5 (pit 3 x 2.5 at its bottom) on a segment running along its side A: the
// segment's half width 0.25 + zeta stays inside the pit's 1.25 + zeta, and inside the
// chamber's 0.75 only up to zeta 0.5; in the sand (zeta 0.1 to 0.7) the chamber holds
// 1 x 2 (0.25 + zeta) of the slice up to zeta 0.5 and 1 x 1.5 above:
// 2 (0.25 zeta + zeta² / 2) from 0.1 to 0.5 and 1.5 x 0.2.
TEST_F(VdscDemoTrench, AChamberStandsInTheSandOfTheSegmentWithItsHalf)
{
    addSegment(0.0, 20.0, 100.0, 100.0);
    addPit(0.0, 0.0, 2.0, 1.5);
    VdScPitInSegments volumes;
    ASSERT_EQ(vdscDemoPitInSegments(m_trench, 0, volumes), 1);
    EXPECT_NEAR(volumes.body, shared(0.25, 3.0, 2.1), 1e-6);
    const auto strip = [](double zeta) { return 2.0 * (0.25 * zeta + zeta * zeta / 2.0); };
    EXPECT_NEAR(volumes.wellInSand, strip(0.5) - strip(0.1) + 1.5 * 0.2, 1e-7);
}

// The segment's bottom rises 1 % away from the pit: at a height zeta the segment reaches the
// pit's wall only while its bottom, 0.01 u at u from the pit's centre, lies below zeta, and its
// half width there is 0.25 + zeta - 0.01 u; the hand volume of the sand base (zeta below 0.1,
// u up to 0.8 + zeta and to 100 zeta) comes from integrating
// 2 (0.25 + zeta - 0.01 u) over u, then zeta: below zeta 0.8 / 99 the bottom's rise ends the
// slice, above it the pit's wall.
TEST_F(VdscDemoTrench, ARisingSegmentSharesLessOfTheSandBase)
{
    addSegment(0.0, 20.0, 100.0, 100.2);
    addPit(0.0, 0.6);
    VdScPitInSegments volumes;
    ASSERT_EQ(vdscDemoPitInSegments(m_trench, 0, volumes), 1);
    // The slice's area: the integral of 2 (0.25 + zeta - 0.01 u) du from 0 to U.
    const auto slice = [](double zeta, double u) { return 2.0 * ((0.25 + zeta) * u - 0.005 * u * u); };
    const double knee = 0.8 / 99.0;
    // Below the knee U = 100 zeta, above it U = 0.8 + zeta; integrate the polynomials by hand
    // through Simpson's rule, exact for these cubics.
    const auto simpson = [](auto f, double a, double b) { return (b - a) / 6.0 * (f(a) + 4.0 * f((a + b) / 2.0) + f(b)); };
    const double low = simpson([&](double z) { return slice(z, 100.0 * z); }, 0.0, knee);
    const double high = simpson([&](double z) { return slice(z, 0.8 + z); }, knee, 0.1);
    EXPECT_NEAR(volumes.sandBase, low + high, 1e-9);
}

// No pit at the index, and a segment whose slope was stored as 0 through its property: no
// volumes.
TEST_F(VdscDemoTrench, RefusesAMissingPitAndAFlatWall)
{
    VdRsNetTrenchSegment* segment = addSegment(0.0, 20.0, 100.0, 100.0);
    addPit(0.0, 0.6);
    VdScPitInSegments volumes;
    volumes.body = 5.0;
    EXPECT_EQ(vdscDemoPitInSegments(m_trench, 1, volumes), 0);
    EXPECT_EQ(volumes.body, 0.0);
    EXPECT_EQ(vdscDemoPitInSegments(m_trench, -1, volumes), 0);
    ASSERT_EQ(segment->setProperty(static_cast<VdRsNetTrenchSegment::PropertyType>(14), 0.0), 1);
    EXPECT_EQ(vdscDemoPitInSegments(m_trench, 0, volumes), 0);
}
} // namespace
} // namespace vdscDemoTrenchTest
