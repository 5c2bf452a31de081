// Station lists, extrema, fill and cut areas between two profiles, the clip outline and the
// plan ties of the PVIs, against hand values.

#include "ProfileDrawTestSupport.h"

#include "ge/AcGePolyline2d.h"

#include <cmath>

namespace vdDbProfileStationsTest
{
std::vector<double> valuesOf(const AcGeDoubleArray& values)
{
    return std::vector<double>(values.begin(), values.end());
}

std::unique_ptr<VdDbProfile> plainProfile(std::initializer_list<AcGePoint2d> points)
{
    auto profile = std::make_unique<VdDbProfile>();
    EXPECT_EQ(appendPVIs(*profile, points), 0);
    return profile;
}

// PVIs (0, 100), (500, 100 + 10 s), (1000, 100 - 5 s) (105 for s = 0) with a parabolic curve of 200 at the
// middle: s = 1 a crest (grades +0.02 / -0.03), s = -1 a sag (grades -0.02 / +0.03), s = 0 a
// level grade in.
std::unique_ptr<VdDbProfile> curvedProfile(double sign)
{
    const double end = sign == 0.0 ? 105.0 : 100.0 - 5.0 * sign;
    auto profile =
        plainProfile({AcGePoint2d(0.0, 100.0), AcGePoint2d(500.0, 100.0 + 10.0 * sign), AcGePoint2d(1000.0, end)});
    EXPECT_EQ(profile->pviAt(1)->setCurve(VdRsProfilePVI::kCurveParabolic, VdRsProfilePVI::kConditionLengthProjection,
                                          200.0, 0.0, 0.0),
              1);
    EXPECT_EQ(profile->calculate(), 1);
    return profile;
}
} // namespace vdDbProfileStationsTest

using namespace vdDbProfileStationsTest;

// The profiles module loaded, no drawing needed.
class ProfileStations : public ProfileEntityTest
{
};

TEST_F(ProfileStations, PVIStationsAreThinnedByTheGapAgainstTheLastKept)
{
    const auto profile = plainProfile(
        {AcGePoint2d(0.0, 10.0), AcGePoint2d(3.0, 11.0), AcGePoint2d(4.0, 12.0), AcGePoint2d(10.0, 10.0)});
    struct Case
    {
        double gap;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {5.0, {0.0, 10.0}},            // 3 and 4 both against 0, then 10 stays
        {0.0, {0.0, 3.0, 4.0, 10.0}},  // no gap: every station
        {-5.0, {0.0, 3.0, 4.0, 10.0}}, // a negative gap removes nothing
        {1.0, {0.0, 3.0, 4.0, 10.0}},  // 4 is exactly the gap from 3: kept
        {1.5, {0.0, 3.0, 10.0}},
    };
    for (const Case& c : cases)
    {
        AcGeDoubleArray stations;
        profile->getPVIStation(stations, c.gap, 0);
        EXPECT_EQ(valuesOf(stations), c.expected) << "gap " << c.gap;
    }

    // Invisible PVIs are left out unless asked for; the list is appended to.
    profile->pviAt(1)->setVisibility(0);
    AcGeDoubleArray stations;
    stations.append(-1.0);
    profile->getPVIStation(stations, 0.0, 0);
    profile->getPVIStation(stations, 0.0, 1);
    EXPECT_EQ(valuesOf(stations), (std::vector<double>{-1.0, 0.0, 4.0, 10.0, 0.0, 3.0, 4.0, 10.0}));
}

TEST_F(ProfileStations, VerticalGeometryStationsKeepBothEndsOfTheLine)
{
    const auto profile = curvedProfile(1.0);
    // Vertical-geometry points: the line's start, the curve's start and end, the line's end.
    const std::vector<double> all = {0.0, 400.0, 600.0, 1000.0};
    AcGeDoubleArray stations;
    profile->getVGPStation(stations, 0.0, 1);
    EXPECT_EQ(valuesOf(stations), all);

    // A gap larger than the whole line leaves the first and the last station only.
    stations.setLogicalLength(0);
    profile->getVGPStation(stations, 5000.0, 0);
    EXPECT_EQ(valuesOf(stations), (std::vector<double>{0.0, 1000.0}));

    // The first point lies at an invisible PVI: it is filtered, then put back in front.
    profile->pviAt(0)->setVisibility(0);
    stations.setLogicalLength(0);
    profile->getVGPStation(stations, 0.0, 0);
    EXPECT_EQ(valuesOf(stations), all);
    stations.setLogicalLength(0);
    profile->getVGPStation(stations, 250.0, 0);
    EXPECT_EQ(valuesOf(stations), (std::vector<double>{0.0, 400.0, 1000.0}));

    // Twice on one list doubles it.
    stations.setLogicalLength(0);
    profile->getVGPStation(stations, 0.0, 1);
    profile->getVGPStation(stations, 0.0, 1);
    EXPECT_EQ(stations.length(), 8);
}

TEST_F(ProfileStations, ExtremaOfCrestAndSagCurves)
{
    // Parabola from station 400 at 108 with grade 0.02 over 200 m down to grade -0.03:
    // y = 108 + 0.02 x - 0.05 x^2 / 400, top at x = 80: (480, 108.8). The sag is its mirror
    // about elevation 100: (480, 91.2).
    struct Case
    {
        double sign;
        std::vector<AcGePoint2d> extrema, high, low;
    };
    const Case cases[] = {
        {1.0, {AcGePoint2d(480.0, 108.8)}, {AcGePoint2d(480.0, 108.8)}, {}},
        {-1.0, {AcGePoint2d(480.0, 91.2)}, {}, {AcGePoint2d(480.0, 91.2)}},
        {0.0, {}, {}, {}}, // a level grade in makes neither crest nor sag
    };
    for (const Case& c : cases)
    {
        const auto profile = curvedProfile(c.sign);
        AcGePoint2dArray extrema, high, low;
        profile->getExtremumPoints(extrema);
        profile->getExtremumHighPoints(high);
        profile->getExtremumLowPoints(low);
        const auto same = [](const AcGePoint2dArray& got, const std::vector<AcGePoint2d>& want)
        {
            if (got.length() != static_cast<int>(want.size()))
                return false;
            for (int i = 0; i < got.length(); ++i)
                if (!got[i].isEqualTo(want[i], pointTolerance(1e-9)))
                    return false;
            return true;
        };
        EXPECT_TRUE(same(extrema, c.extrema)) << c.sign;
        EXPECT_TRUE(same(high, c.high)) << c.sign;
        EXPECT_TRUE(same(low, c.low)) << c.sign;
    }
}

// The vertex of a curve's parabola or circle counts only where it lies on the curve. Each row is
// worked out by hand (grades g1, g2 about the middle PVI, curve length 100 or 40 + 40):
// - a sag falling -2 % to -1.9 %: the parabola's vertex lies 2000 m on, at (2450, 71); on the
//   curve (450..550) the line only falls, from 91 to 89.05;
// - a crest rising 2 % to 1 %: the vertex (650, 111) lies beyond the curve's end (550, 110.5);
//   the line's highest point is its last PVI at 110.6;
// - the same two with circular curves: the circle's bottom or top lies off the arc too;
// - an asymmetric sag of 40 + 40 with its junction 20 m before the PVI (grades -2 % and -1 %):
//   its first parabola is straight (no vertex at all), its second falls from -2 % to -1 %.
TEST_F(ProfileStations, ExtremesOffTheCurveDoNotCount)
{
    using PVI = VdRsProfilePVI;
    struct Row
    {
        const char* name;
        std::initializer_list<AcGePoint2d> points;
        PVI::CurveType type;
        double value1, value2, value3;
        double minElevation, maxElevation;
        bool lowIsEnd; // else the start; the other end is the high point
    };
    const Row rows[] = {
        {"parabolic sag falling", {AcGePoint2d(0.0, 100.0), AcGePoint2d(500.0, 90.0), AcGePoint2d(1000.0, 80.5)},
         PVI::kCurveParabolic, 100.0, 0.0, 0.0, 80.5, 100.0, true},
        {"parabolic crest rising", {AcGePoint2d(0.0, 100.0), AcGePoint2d(500.0, 110.0), AcGePoint2d(560.0, 110.6)},
         PVI::kCurveParabolic, 100.0, 0.0, 0.0, 100.0, 110.6, false},
        {"circular sag falling", {AcGePoint2d(0.0, 100.0), AcGePoint2d(500.0, 90.0), AcGePoint2d(1000.0, 80.5)},
         PVI::kCurveCircular, 100.0, 0.0, 0.0, 80.5, 100.0, true},
        {"circular crest rising", {AcGePoint2d(0.0, 100.0), AcGePoint2d(500.0, 110.0), AcGePoint2d(560.0, 110.6)},
         PVI::kCurveCircular, 100.0, 0.0, 0.0, 100.0, 110.6, false},
        {"asymmetric sag falling", {AcGePoint2d(0.0, 100.0), AcGePoint2d(500.0, 90.0), AcGePoint2d(1000.0, 85.0)},
         PVI::kCurveAsymmetric, 40.0, 40.0, -20.0, 85.0, 100.0, true},
    };
    for (const Row& row : rows)
    {
        const auto profile = plainProfile(row.points);
        ASSERT_EQ(profile->pviAt(1)->setCurve(row.type, PVI::kConditionLengthProjection, row.value1, row.value2,
                                              row.value3),
                  1)
            << row.name;
        ASSERT_EQ(profile->calculate(), 1) << row.name;
        const PVI* pvi = profile->pviAt(1);
        const AcGePoint2d start = pvi->curveStartPoint();
        const AcGePoint2d end = pvi->curveEndPoint();
        EXPECT_TRUE(pvi->curveLowPoint().isEqualTo(row.lowIsEnd ? end : start)) << row.name;
        EXPECT_TRUE(pvi->curveHighPoint().isEqualTo(row.lowIsEnd ? start : end)) << row.name;
        EXPECT_NEAR(profile->minElevation(), row.minElevation, 1e-9) << row.name;
        EXPECT_NEAR(profile->maxElevation(), row.maxElevation, 1e-9) << row.name;
        // The curve's own ends by hand: 50 m (parabola) or 20 + 40 m (asymmetric) either side.
        if (row.type == PVI::kCurveParabolic)
        {
            EXPECT_NEAR(start.x, 450.0, 1e-9) << row.name;
            EXPECT_NEAR(end.x, 550.0, 1e-9) << row.name;
        }
        if (row.type == PVI::kCurveAsymmetric)
        {
            EXPECT_TRUE(start.isEqualTo(AcGePoint2d(440.0, 91.2), pointTolerance(1e-9))) << row.name;
            EXPECT_TRUE(end.isEqualTo(AcGePoint2d(520.0, 89.8), pointTolerance(1e-9))) << row.name;
        }
    }
}

TEST_F(ProfileStations, PVIPointsInListOrder)
{
    const auto profile = plainProfile({AcGePoint2d(0.0, 10.0), AcGePoint2d(30.0, 12.5)});
    AcGePoint2dArray points;
    points.append(AcGePoint2d(-1.0, -1.0));
    profile->getPVIPoints(points);
    ASSERT_EQ(points.length(), 3);
    EXPECT_EQ(points[1], AcGePoint2d(0.0, 10.0));
    EXPECT_EQ(points[2], AcGePoint2d(30.0, 12.5));
}

class ProfileAreasTest : public ProfileDrawFixture
{
protected:
    // Fill and cut of profile 1 against profile 2, both listed in one view (window 0..2000,
    // elevations -50..50, scales 1 and 1).
    void areas(std::initializer_list<AcGePoint2d> line1, std::initializer_list<AcGePoint2d> line2, double& above,
               double& below, int& result, AcArray<void*>* fills = nullptr, AcArray<void*>* cuts = nullptr)
    {
        const AcDbObjectId view = addView(1.0, 1.0, AcGePoint3d(0.0, 0.0, 0.0), 0.0, -50.0, 2000.0, 50.0);
        const AcDbObjectId id1 = addProfile(line1, {view});
        const AcDbObjectId id2 = addProfile(line2, {view});
        AcDbObjectPointer<VdDbProfile> profile1(id1, AcDb::kForRead);
        AcDbObjectPointer<VdDbProfile> profile2(id2, AcDb::kForRead);
        AcDbObjectPointer<VdDbProfileStyle> style(styleId, AcDb::kForRead);
        result = profile1->getVolumeArea(style.object(), profile2.object(), style.object(), above, below, fills, cuts);
    }
};

TEST_F(ProfileAreasTest, FillAndCutOfTwoProfilesByHand)
{
    struct Case
    {
        std::initializer_list<AcGePoint2d> other;
        double above, below;
    };
    // (0, 10)-(100, 10) against (0, 5)-(100, 15): they cross at 50; each half is a triangle
    // of 50 x 5 / 2 = 125. Against (0, -5)-(100, 8): no crossing, a trapezoid of
    // 100 x (15 + 2) / 2 = 850 with the line above.
    const Case cases[] = {
        {{AcGePoint2d(0.0, 5.0), AcGePoint2d(100.0, 15.0)}, 125.0, 125.0},
        {{AcGePoint2d(0.0, -5.0), AcGePoint2d(100.0, 8.0)}, 850.0, 0.0},
    };
    for (const Case& c : cases)
    {
        double above = -1.0, below = -1.0;
        int result = 0;
        areas({AcGePoint2d(0.0, 10.0), AcGePoint2d(100.0, 10.0)}, c.other, above, below, result);
        EXPECT_EQ(result, 1);
        EXPECT_NEAR(above, c.above, 1e-9);
        EXPECT_NEAR(below, c.below, 1e-9);
    }
}

// The asymmetric sag of the extremes test ((0, 100), (500, 90), (1000, 85), 40 + 40 with the
// junction at 480) against a level line at 95: above it 0..250, a triangle of 250 x 5 / 2 = 625;
// below it the broken line gives 625 + 500 x (5 + 10) / 2 = 4375, less the sliver between the
// tangents and the second parabola (grades -2 % to -1 % over 480..520, its tangents meeting at
// 500): twice the integral of 0.000125 t^2 over 0..20, 2/3.
TEST_F(ProfileAreasTest, AsymmetricSagAgainstALevelLine)
{
    const AcDbObjectId view = addView(1.0, 1.0, AcGePoint3d(0.0, 0.0, 0.0), 0.0, -50.0, 2000.0, 150.0);
    const AcDbObjectId id1 =
        addProfile({AcGePoint2d(0.0, 100.0), AcGePoint2d(500.0, 90.0), AcGePoint2d(1000.0, 85.0)}, {view});
    const AcDbObjectId id2 = addProfile({AcGePoint2d(0.0, 95.0), AcGePoint2d(1000.0, 95.0)}, {view});
    {
        AcDbObjectPointer<VdDbProfile> profile(id1, AcDb::kForWrite);
        ASSERT_EQ(profile->pviAt(1)->setCurve(VdRsProfilePVI::kCurveAsymmetric,
                                              VdRsProfilePVI::kConditionLengthProjection, 40.0, 40.0, -20.0),
                  1);
        ASSERT_EQ(profile->calculate(), 1);
    }
    AcDbObjectPointer<VdDbProfile> profile1(id1, AcDb::kForRead);
    AcDbObjectPointer<VdDbProfile> profile2(id2, AcDb::kForRead);
    AcDbObjectPointer<VdDbProfileStyle> style(styleId, AcDb::kForRead);
    double above = -1.0, below = -1.0;
    ASSERT_EQ(profile1->getVolumeArea(style.object(), profile2.object(), style.object(), above, below, nullptr,
                                      nullptr),
              1);
    EXPECT_NEAR(above, 625.0, 1e-9);
    EXPECT_NEAR(below, 4375.0 - 2.0 / 3.0, 1e-9);
}

TEST_F(ProfileAreasTest, OutlinesCloseOverTheOtherLine)
{
    AcArray<void*> fills, cuts;
    double above = 0.0, below = 0.0;
    int result = 0;
    areas({AcGePoint2d(0.0, 10.0), AcGePoint2d(100.0, 10.0)}, {AcGePoint2d(0.0, 5.0), AcGePoint2d(100.0, 15.0)},
          above, below, result, &fills, &cuts);
    ASSERT_EQ(result, 1);
    ASSERT_EQ(fills.length(), 1);
    ASSERT_EQ(cuts.length(), 1);
    // Fill: this line 0..50, then the other line's start (the crossing is shared).
    const auto* fill = static_cast<AcGePolyline2d*>(fills[0]);
    ASSERT_EQ(fill->numFitPoints(), 3);
    EXPECT_TRUE(fill->fitPointAt(0).isEqualTo(AcGePoint2d(0.0, 10.0)));
    EXPECT_TRUE(fill->fitPointAt(1).isEqualTo(AcGePoint2d(50.0, 10.0)));
    EXPECT_TRUE(fill->fitPointAt(2).isEqualTo(AcGePoint2d(0.0, 5.0)));
    // Cut: this line 50..100, then the other line's end.
    const auto* cut = static_cast<AcGePolyline2d*>(cuts[0]);
    ASSERT_EQ(cut->numFitPoints(), 3);
    EXPECT_TRUE(cut->fitPointAt(2).isEqualTo(AcGePoint2d(100.0, 15.0)));
    for (void* polygon : fills)
        delete static_cast<AcGePolyline2d*>(polygon);
    for (void* polygon : cuts)
        delete static_cast<AcGePolyline2d*>(polygon);
}

TEST_F(ProfileAreasTest, LinesWithoutCommonStationsEncloseNothing)
{
    struct Case
    {
        std::initializer_list<AcGePoint2d> other;
    };
    // Side by side, and touching at one station.
    const Case cases[] = {{{AcGePoint2d(200.0, 5.0), AcGePoint2d(300.0, 15.0)}},
                          {{AcGePoint2d(100.0, 5.0), AcGePoint2d(300.0, 15.0)}}};
    for (const Case& c : cases)
    {
        double above = 7.0, below = 8.0;
        int result = 1;
        areas({AcGePoint2d(0.0, 10.0), AcGePoint2d(100.0, 10.0)}, c.other, above, below, result);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(above, 0.0);
        EXPECT_EQ(below, 0.0);
    }
}

TEST_F(ProfileAreasTest, NoCommonViewOrTooFewPVIsMeasureNothing)
{
    const AcDbObjectId view1 = addView(1.0, 1.0);
    const AcDbObjectId view2 = addView(1.0, 1.0);
    const AcDbObjectId id1 = addProfile({AcGePoint2d(0.0, 10.0), AcGePoint2d(100.0, 10.0)}, {view1});
    const AcDbObjectId id2 = addProfile({AcGePoint2d(0.0, 5.0), AcGePoint2d(100.0, 15.0)}, {view2});
    const AcDbObjectId single = addProfile({AcGePoint2d(0.0, 5.0)}, {view1});
    AcDbObjectPointer<VdDbProfile> profile1(id1, AcDb::kForRead);
    AcDbObjectPointer<VdDbProfileStyle> style(styleId, AcDb::kForRead);
    for (const AcDbObjectId& other : {id2, single})
    {
        AcDbObjectPointer<VdDbProfile> profile2(other, AcDb::kForRead);
        double above = 7.0, below = 8.0;
        EXPECT_EQ(profile1->getVolumeArea(style.object(), profile2.object(), style.object(), above, below, nullptr,
                                          nullptr),
                  0);
        EXPECT_EQ(above, 7.0);
        EXPECT_EQ(below, 8.0);
    }
}

TEST_F(ProfileAreasTest, ClipOutlineDropsToTheBottomOfTheWindow)
{
    const AcDbObjectId viewId = addView(0.5, 2.0, AcGePoint3d(100.0, 200.0, 0.0), 0.0, 0.0, 1000.0, 50.0);
    const AcDbObjectId id =
        addProfile({AcGePoint2d(100.0, 10.0), AcGePoint2d(300.0, 20.0), AcGePoint2d(500.0, 15.0)}, {viewId});
    AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForRead);
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    AcDbObjectPointer<VdDbProfileStyle> style(styleId, AcDb::kForWrite);
    AcGePolyline2d outline;
    ASSERT_EQ(VdDbProfileDrawTestAccess::boundaryForClip(*profile, outline, view.object(), style.object()), 1);
    // Drawing x = 100 + 0.5 s, y = 200 + 2 e: (150, 200) up to (150, 220), (250, 240),
    // (350, 230), down to (350, 200).
    const std::vector<AcGePoint2d> expected = {AcGePoint2d(150.0, 200.0), AcGePoint2d(150.0, 220.0),
                                               AcGePoint2d(250.0, 240.0), AcGePoint2d(350.0, 230.0),
                                               AcGePoint2d(350.0, 200.0)};
    ASSERT_EQ(outline.numFitPoints(), static_cast<int>(expected.size()));
    for (int i = 0; i < outline.numFitPoints(); ++i)
        EXPECT_TRUE(outline.fitPointAt(i).isEqualTo(expected[i], pointTolerance(1e-9))) << i;
}

TEST_F(ProfileAreasTest, PVIsFollowTheirPlanPointsWhenTheAlignmentChanges)
{
    const AcDbObjectId id =
        addProfile({AcGePoint2d(100.0, 10.0), AcGePoint2d(300.0, 20.0), AcGePoint2d(500.0, 15.0)}, {});
    {
        AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForWrite);
        ASSERT_EQ(profile->updateCoordinatePlan(), 1);
        EXPECT_TRUE(profile->pviAt(1)->coordinatePlan().isEqualTo(AcGePoint2d(300.0, 0.0)));
        // Unchanged alignment: the stations stay.
        ASSERT_EQ(profile->updateStationByCoordinate(), 1);
        EXPECT_NEAR(profile->pviAt(0)->station(), 100.0, 1e-9);
        EXPECT_NEAR(profile->pviAt(2)->station(), 500.0, 1e-9);
    }
    // The alignment now starts 50 m earlier: every PVI is 50 m further along it.
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForWrite);
        alignment->plan().removeAll();
        ASSERT_EQ(alignment->plan().append(new VdRsEntityTangent(-50.0, 0.0, 2000.0, 0.0)), 1);
    }
    AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForWrite);
    ASSERT_EQ(profile->updateStationByCoordinate(), 1);
    EXPECT_NEAR(profile->pviAt(0)->station(), 150.0, 1e-9);
    EXPECT_NEAR(profile->pviAt(1)->station(), 350.0, 1e-9);
    EXPECT_NEAR(profile->pviAt(2)->elevation(), 15.0, 1e-12);

    // A PVI beyond the plan's end: nothing is stored.
    ASSERT_NE(profile->pviAppend(3000.0, 12.0), nullptr);
    const AcGePoint2d before = profile->pviAt(0)->coordinatePlan();
    EXPECT_EQ(profile->updateCoordinatePlan(), 0);
    EXPECT_EQ(profile->pviAt(0)->coordinatePlan(), before);
}
