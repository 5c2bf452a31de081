// Earthwork of a trench segment against hand values: cross-sections as trapezoids (area of a
// trapezoid of bottom b, depth h and slope m: (b + h / m) h), their union for several runs,
// volumes by the average end area rule, sand bedding and cover, manual digging of the shortage
// layer, depths, the length of several runs, a segment without runs, and the minimum bottom
// widths of the laying rules.

#include "TrenchRecordsTest.h"
#include "VdDbNetTrench.h"
#include "VdRsNetTrenchSegment.h"
#include "VdRsNetTrenchSegmentParams.h"

#include "db/AcDbArrays.h"
#include "db/AcDbPolyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vdRsNetTrenchSegmentSectionsTest
{
namespace
{
using trenchRecordsTest::PipeRun;
using trenchRecordsTest::TrenchRecordsTest;
using Segment = VdRsNetTrenchSegment;
constexpr double kPi = 3.141592653589793;

double trapezoid(double bottom, double depth, double slope)
{
    return (bottom + depth / slope) * depth;
}

using trenchRecordsTest::vertices;

class VdRsNetTrenchSegmentSectionsTest : public TrenchRecordsTest
{
protected:
    std::vector<AcGePoint2d> startContour(const Segment* segment)
    {
        AcDbVoidPtrArray contours;
        segment->getStartSectionContours(contours);
        auto* contour = static_cast<AcDbPolyline*>(contours[0]);
        std::vector<AcGePoint2d> points = vertices(*contour);
        delete contour;
        return points;
    }

    void expectContour(const Segment* segment, const std::vector<AcGePoint2d>& expected)
    {
        const std::vector<AcGePoint2d> points = startContour(segment);
        ASSERT_EQ(points.size(), expected.size() + 1);
        for (size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_NEAR(points[i].x, expected[i].x, 1e-9) << i;
            EXPECT_NEAR(points[i].y, expected[i].y, 1e-9) << i;
        }
        EXPECT_EQ(points.back(), points.front()); // closed by repetition
    }
};

// One run D 0.4 over 20 m, 2.75 m deep, slope 1.5, work zone 0.25, sand cover 0.35, shortage 0.1.
TEST_F(VdRsNetTrenchSegmentSectionsTest, OneRunAgainstTheEarthworksTable)
{
    Segment* segment = addSegment(
        {{AcGePoint3d(0, 0, 100), AcGePoint3d(20, 0, 100), 102.75, 102.75, 0.4, 0.0, 0.35, 0.25}}, 1.5);
    segment->setBucketType(VdDbNetTrench::kBucketKind0);
    segment->setBucketVolumeType(VdDbNetTrench::kVolume05to065);
    segment->setDensity(1.7);
    m_trench.setNeedToUpdate(0);
    segment->calculate();

    const double area = trapezoid(0.9, 2.75, 1.5);
    const double pipes = kPi * 0.4 * 0.4 / 4.0 * 20.0;
    const double sandLayer = trapezoid(0.9, 0.75, 1.5); // bottom to 0.35 above the pipe top
    const double shortageLayer = trapezoid(0.9, 0.1, 1.5);
    struct Value
    {
        const char* name;
        double actual;
        double expected;
    };
    const Value values[] = {
        {"start area", segment->startSectionArea(), 7.5166667},
        {"end area", segment->endSectionArea(), area},
        {"volume", segment->trenchVolume(), 150.333333},
        {"sand", segment->sandVolume(), 18.4867259},
        {"sand by layers", segment->sandVolume(), sandLayer * 20.0 - pipes},
        {"manual", segment->manualDiggingVolume(), 1.9333333},
        {"manual by layer", segment->manualDiggingVolume(), shortageLayer * 20.0},
        {"mechanized", segment->mechanizedDiggingVolume(), 150.333333 - 1.9333333},
        {"pipes", segment->pipesVolume(), pipes},
        {"backfill", segment->filingUpVolume(), area * 20.0 - (sandLayer * 20.0 - pipes) - pipes},
        {"excess", segment->excessVolume(), sandLayer * 20.0},
        {"weight", segment->excessWeight(), sandLayer * 20.0 * 1.7},
        {"length", segment->length(), 20.0},
        {"start depth", segment->startHeight(), 2.75},
        {"end depth", segment->endHeight(), 2.75},
        {"ground", segment->startElevation(), 102.75},
        {"bottom area", segment->bottomArea(), 0.0},
    };
    for (const Value& v : values)
        EXPECT_NEAR(v.actual, v.expected, 1e-6) << v.name;
    EXPECT_EQ(m_trench.needToUpdate(), 1);
    const double half = 0.45 + 2.75 / 1.5;
    expectContour(segment, {{-half, 102.75}, {-0.45, 100}, {0.45, 100}, {half, 102.75}});
}

TEST_F(VdRsNetTrenchSegmentSectionsTest, BeddingLowersTheBottomAndNarrowsTheClearance)
{
    // Bedding 0.1 and cover 0.25 with work zone 0.25 + 0.1 / 2: the bottom lies 0.1 lower and is
    // as wide as before; the sand layers are as thick as without bedding.
    const double m = 2.0;
    Segment* segment =
        addSegment({{AcGePoint3d(0, 0, 98), AcGePoint3d(10, 0, 98), 100, 100, 0.5, 0.1, 0.0, 0.3}}, m);
    segment->calculate();
    EXPECT_NEAR(segment->startSectionArea(), 4.305, 1e-9); // the bottom 1.0 wide at 97.9, 2.1 deep
    EXPECT_NEAR(segment->endSectionArea(), 4.305, 1e-9);
    EXPECT_NEAR(segment->trenchVolume(), 43.05, 1e-9);
    EXPECT_NEAR(segment->startHeight(), 2.1, 1e-12);
    EXPECT_NEAR(segment->pipesVolume(), kPi * 0.25 / 4.0 * 10.0, 1e-12);
    // Bedding only: the layer reaches the pipe bottom and no pipe is taken off.
    EXPECT_NEAR(segment->sandVolume(), trapezoid(1.0, 0.1, m) * 10.0, 1e-9);
    EXPECT_NEAR(segment->manualDiggingVolume(), 0.0, 1e-12);
    EXPECT_NEAR(segment->mechanizedDiggingVolume(), segment->trenchVolume(), 1e-12);
}

TEST_F(VdRsNetTrenchSegmentSectionsTest, UnequalGroundGivesUnequalEnds)
{
    Segment* segment = addSegment(
        {{AcGePoint3d(0, 0, 100), AcGePoint3d(20, 0, 100), 102.75, 103.75, 0.4, 0.0, 0.0, 0.25}}, 1.5);
    segment->calculate();
    EXPECT_NEAR(segment->startSectionArea(), trapezoid(0.9, 2.75, 1.5), 1e-9);
    EXPECT_NEAR(segment->endSectionArea(), 12.75, 1e-9);
    EXPECT_NEAR(segment->trenchVolume(), (7.5166666667 + 12.75) / 2.0 * 20.0, 1e-6);
    EXPECT_NEAR(segment->endHeight(), 3.75, 1e-12);
    EXPECT_NEAR(segment->middleHeight(), 3.25, 1e-12);
    EXPECT_NEAR(segment->middleSectionArea(), (segment->startSectionArea() + 12.75) / 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(segment->sandVolume(), 0.0); // neither bedding nor cover
}

TEST_F(VdRsNetTrenchSegmentSectionsTest, SeveralRunsMakeOneContour)
{
    struct Case
    {
        const char* name;
        double otherOffset; // plan y of the second run (left of +x is positive section x)
        double otherBottom;
        double slope;
        double ground;
        std::vector<AcGePoint2d> contour;
        double area;
    };
    const Case cases[] = {
        // Bottoms touching at a corner: one trapezoid 1.8 wide at the bottom.
        {"touching", 0.9, 100, 2.0, 102.4, {{-1.65, 102.4}, {-0.45, 100}, {1.35, 100}, {2.55, 102.4}}, 7.2},
        // Overlapping trapezoids: the inner corners vanish.
        {"overlapping",
         0.5,
         100,
         2.0,
         102.4,
         {{-1.65, 102.4}, {-0.45, 100}, {0.95, 100}, {2.15, 102.4}},
         trapezoid(1.4, 2.4, 2.0)},
        // Touching on the right-hand side: mirrored.
        {"right", -0.9, 100, 2.0, 102.4, {{-2.55, 102.4}, {-1.35, 100}, {0.45, 100}, {1.65, 102.4}}, 7.2},
        // Different depths: the deeper run's bottom, its wall up to where it crosses the
        // shallower run's wall (1.8, 101.35), that wall down to its bottom, that bottom and the
        // far wall; the soil between the two walls stays.
        {"stepped",
         2.6,
         101,
         1.0,
         103,
         {{-3.45, 103}, {-0.45, 100}, {0.45, 100}, {1.8, 101.35}, {2.15, 101}, {3.05, 101}, {5.05, 103}},
         0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VdDbNetTrench trench;
        VdRsNetTrenchSegment* segment = trench.createNewSegment();
        segment->setGrade(c.slope);
        fill(segment->addParams(),
             {AcGePoint3d(0, 0, 100), AcGePoint3d(20, 0, 100), c.ground, c.ground, 0.4, 0, 0, 0.25});
        fill(segment->addParams(),
             {AcGePoint3d(0, c.otherOffset, c.otherBottom), AcGePoint3d(20, c.otherOffset, c.otherBottom),
              c.ground, c.ground, 0.4, 0, 0, 0.25});
        segment->calculate();
        expectContour(segment, c.contour);
        // Area: the polygon through the expected vertices (shoelace), or the given value.
        double twice = 0.0;
        for (size_t i = 0; i < c.contour.size(); ++i)
        {
            const AcGePoint2d& a = c.contour[i];
            const AcGePoint2d& b = c.contour[(i + 1) % c.contour.size()];
            twice += a.x * b.y - b.x * a.y;
        }
        const double expected = c.area > 0.0 ? c.area : std::fabs(twice) / 2.0;
        EXPECT_NEAR(segment->startSectionArea(), expected, 1e-9);
        EXPECT_NEAR(segment->trenchVolume(), expected * 20.0, 1e-7);
    }
}

// Two DN400 runs (half bottom 0.45, slope 1, ground 100) beside a run 2 m deep: the section is
// the union of the two trapezoids of 5.8 each, less their overlap (a triangle between the walls
// that cross), worked out by hand: the soil ridge between two runs stays, runs whose
// trapezoids do not meet make two trenches. Every level bottom gets the shortage layer
// (w + s / m) s, the ground line none.
TEST_F(VdRsNetTrenchSegmentSectionsTest, SectionsOfSeveralRunsAreTheUnionOfTheirTrapezoids)
{
    struct Case
    {
        const char* name;
        double offset; // plan y of the second run: its section x
        double bottom; // its pipe bottom
        double area;
        std::vector<AcGePoint2d> contour;
        double manual; // the shortage layers of one end
    };
    const double layer = (0.9 + 0.1) * 0.1;
    const Case cases[] = {
        // The walls cross at (1.5, 99.05); the overlap is 1.9 wide at the top and 0.95 high.
        {"3 m apart",
         3.0,
         98.0,
         11.6 - 1.9 * 0.95 / 2.0,
         {{-2.45, 100}, {-0.45, 98}, {0.45, 98}, {1.5, 99.05}, {2.55, 98}, {3.45, 98}, {5.45, 100}},
         2.0 * layer},
        // The walls cross at (1, 98.55); the overlap is 2.9 wide and 1.45 high.
        {"2 m apart",
         2.0,
         98.0,
         11.6 - 2.9 * 1.45 / 2.0,
         {{-2.45, 100}, {-0.45, 98}, {0.45, 98}, {1.0, 98.55}, {1.55, 98}, {2.45, 98}, {4.45, 100}},
         2.0 * layer},
        // Two trenches joined along the ground there and back: twice 5.8.
        {"10 m apart",
         10.0,
         98.0,
         11.6,
         {{-2.45, 100}, {-0.45, 98}, {0.45, 98}, {2.45, 100}, {7.55, 100}, {9.55, 98}, {10.45, 98}, {12.45, 100}},
         2.0 * layer},
        // A shallower run 1.5 aside: the deeper run's wall up to (1.45, 99), the shallower bottom
        // to 1.95, its wall; by strips 2 + 1.8 + 1.5 + 0.5 + 0.5.
        {"stepped",
         1.5,
         99.0,
         6.3,
         {{-2.45, 100}, {-0.45, 98}, {0.45, 98}, {1.45, 99}, {1.95, 99}, {2.95, 100}},
         layer + (0.5 + 0.1) * 0.1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VdDbNetTrench trench;
        VdRsNetTrenchSegment* segment = trench.createNewSegment();
        segment->setGrade(1.0);
        segment->setShortage(0.1);
        fill(segment->addParams(), {AcGePoint3d(0, 0, 98), AcGePoint3d(20, 0, 98), 100, 100, 0.4, 0, 0, 0.25});
        fill(segment->addParams(), {AcGePoint3d(0, c.offset, c.bottom), AcGePoint3d(20, c.offset, c.bottom), 100,
                                    100, 0.4, 0, 0, 0.25});
        segment->calculate();
        EXPECT_NEAR(segment->startSectionArea(), c.area, 1e-9);
        EXPECT_NEAR(segment->endSectionArea(), c.area, 1e-9);
        EXPECT_NEAR(segment->trenchVolume(), c.area * 20.0, 1e-7);
        EXPECT_NEAR(segment->manualDiggingVolume(), c.manual * 20.0, 1e-9);
        expectContour(segment, c.contour);
    }
}

// Sand of two runs 1 m apart (D 0.4, bedding 0.1, cover 0.2, work zone 0.3, slope 1): each layer
// is 0.7 high, 0.8 wide at the bottom and 2.2 at the top (1.05); the walls of the two cross
// 0.1 above the bottom, so the layers overlap in a triangle 1.2 wide and 0.6 high (0.36). The
// union less the two pipes, over 20 m.
TEST_F(VdRsNetTrenchSegmentSectionsTest, SandOfOverlappingLayersIsCountedOnce)
{
    const double pipe = kPi * 0.4 * 0.4 / 4.0;
    const struct
    {
        double offset;
        double layers; // of one end
    } cases[] = {{1.0, 2.0 * 1.05 - 1.2 * 0.6 / 2.0}, {3.0, 2.0 * 1.05}};
    for (const auto& c : cases)
    {
        VdDbNetTrench trench;
        VdRsNetTrenchSegment* segment = trench.createNewSegment();
        segment->setGrade(1.0);
        for (const double y : {0.0, c.offset})
            fill(segment->addParams(),
                 {AcGePoint3d(0, y, 98), AcGePoint3d(20, y, 98), 100, 100, 0.4, 0.1, 0.2, 0.3});
        segment->calculate();
        EXPECT_NEAR(segment->sandVolume(), (c.layers - 2.0 * pipe) * 20.0, 1e-9) << c.offset;
        EXPECT_NEAR(segment->filingUpVolume(),
                    segment->trenchVolume() - segment->sandVolume() - segment->pipesVolume(), 1e-9);
    }
}

TEST_F(VdRsNetTrenchSegmentSectionsTest, ShortageLayerUnderEveryBottomOfASteppedContour)
{
    Segment* segment =
        addSegment({{AcGePoint3d(0, 0, 100), AcGePoint3d(10, 0, 100), 103, 103, 0.4, 0, 0, 0.25},
                    {AcGePoint3d(0, 2.6, 101), AcGePoint3d(10, 2.6, 101), 103, 103, 0.4, 0, 0, 0.25}},
                   1.0);
    segment->setShortage(0.1);
    segment->calculate();
    // Two level bottoms, each run's own, 0.9 wide (the soil between their walls is not dug).
    const double layers = 2.0 * trapezoid(0.9, 0.1, 1.0);
    EXPECT_NEAR(segment->manualDiggingVolume(), layers * 10.0, 1e-9);
}

TEST_F(VdRsNetTrenchSegmentSectionsTest, LengthOfSeveralRunsIsTheReferenceRunsAlongItsAxis)
{
    // The reference run is 20 long on a diagonal; the second starts and ends elsewhere.
    Segment* segment = addSegment({{AcGePoint3d(0, 0, 100), AcGePoint3d(12, 16, 100), 102, 102, 0.4},
                                   {AcGePoint3d(-2, 1, 100), AcGePoint3d(15, 15, 100), 102, 102, 0.4}},
                                  1.5);
    segment->calculate();
    EXPECT_NEAR(segment->length(), 20.0, 1e-12);
}

TEST_F(VdRsNetTrenchSegmentSectionsTest, ASegmentWithoutRunsCalculatesToZeros)
{
    Segment* segment = m_trench.createNewSegment();
    segment->setLength(12.0);
    segment->setStartElevation(5.0);
    segment->setTrenchVolume(40.0);
    segment->setStartHeight(3.0);
    m_trench.setNeedToUpdate(0);
    segment->calculate();
    for (const double value : {segment->length(), segment->startElevation(), segment->trenchVolume(),
                               segment->startHeight(), segment->startSectionArea(), segment->sandVolume()})
        EXPECT_DOUBLE_EQ(value, 0.0);
    EXPECT_TRUE(startContour(segment).empty());
    EXPECT_EQ(m_trench.needToUpdate(), 1);
    EXPECT_TRUE(segment->upContour().empty());
    EXPECT_EQ(segment->upAx(), nullptr);
    AcDbVoidPtrArray sections;
    segment->getOffsetSection(sections, 1.0, 1);
    EXPECT_EQ(sections.length(), 0);
}

TEST(VdRsNetTrenchMinBottomWidthTest, LayingRules)
{
    struct Case
    {
        double diameter;
        int pilling;
        int joint;
        double width;
    };
    const Case cases[] = {
        {0.3, 0, 0, 0.7}, {0.5, 0, 0, 0.8}, {0.7, 0, 0, 1.0}, {1.0, 0, 0, 1.5}, {0.2, 1, 0, 0.4},
        {0.1, 1, 0, 0.3}, {0.25, 1, 0, 0.25}, {0.3, 1, 0, 0.3}, {0.5, 2, 0, 1.1}, {0.4, 3, 0, 0.6}, {0.5, 4, 0, 1.0}, {1.0, 4, 0, 1.8},
        {2.0, 4, 0, 3.4}, {4.0, 4, 0, 4.0}, {0.4, 4, 1, 1.0}, {1.0, 4, 1, 2.0}, {3.0, 4, 1, 4.4},
        {0.5, 4, 2, 1.3}, {1.5, 4, 2, 2.7}, {1.0, 4, 3, 1.0}, {1.0, 2, 3, 1.0}, {0.3, 0, 1, 0.3},
        {0.3, 3, 2, 0.3}, {0.3, 5, 0, 0.3}, {0.3, 9, 0, 0.3},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Segment::minBottomWidthByParams(c.diameter,
                                                    static_cast<Segment::PipePillingType>(c.pilling),
                                                    static_cast<Segment::JointConnectionType>(c.joint)),
                    c.width, 1e-12)
            << c.diameter << " " << c.pilling << " " << c.joint;
}

TEST_F(VdRsNetTrenchSegmentSectionsTest, SideOfARunAgainstTheReferenceDirection)
{
    const Segment* segment = m_trench.createNewSegment();
    const AcGeVector2d axis(1, 0);
    struct Case
    {
        AcGeVector2d vector;
        int sign;
    };
    const Case cases[] = {{{0, 1}, 1},  {{0, -1}, -1},    {{-1, 0}, 1},
                          {{1, 0}, -1}, {{-1, 0.001}, 1}, {{1, -0.001}, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(segment->signByVectors(axis, c.vector), c.sign) << c.vector.x << " " << c.vector.y;
}
} // namespace
} // namespace vdRsNetTrenchSegmentSectionsTest
