// The stations of an interval's imaginary design sections: by the plan of a 100 m tangent, a
// 150 m circular curve and a 150 m tangent (stepped per element kind, element ends), by the
// design profile (stepped on vertical curves, curve ends, PVIs) and by the objects the targets
// follow (sorted, each station once), each checked against stations worked out by hand.

#include "CorridorLoadTest.h"
#include "TangentCurveTangentPlan.h"

#include "VdDbCorridorData.h"
#include "VdRsCorridorInterval.h"
#include "VdRsTarget.h"

#include "VdDbProfile.h"
#include "VdRsProfilePVI.h"

#include "ge/AcGeContext.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace vdRsCorridorIntervalStationsTest
{
namespace
{
class IntervalStationsTest : public CorridorLoadTest
{
protected:
    void SetUp() override
    {
        CorridorLoadTest::SetUp();
        // 0-100 along +x, 100-250 a left quarter circle, 250-400 along +y.
        alignmentId = addToModelSpace(newTangentCurveTangentAlignment());
        data = std::make_unique<VdDbCorridorData>(alignmentId, 1);
        interval = data->appendInterval();
        ASSERT_NE(interval, nullptr);
        ASSERT_NEAR(interval->stationEnd(), 400.0, 1e-9);
        interval->setStationStart(50.0);
        interval->setStationEnd(300.0);
        VdRsCorridorIntervalSampleData& sampling = interval->intervalSampleData();
        sampling.setTangentStep(20.0);
        sampling.setCurveStep(40.0);
    }
    void TearDown() override
    {
        data.reset();
        CorridorLoadTest::TearDown();
    }

    // A profile of the alignment with PVIs at 0, 100 (parabolic curve 40 long), 200, 300
    // (parabolic curve 60 long) and 400, made the corridor data's design profile.
    void addProfile(bool curves = true)
    {
        auto* profile = new VdDbProfile;
        profile->setAlignmentId(alignmentId);
        const double stations[] = {0.0, 100.0, 200.0, 300.0, 400.0};
        const double elevations[] = {100.0, 104.0, 101.0, 106.0, 103.0};
        for (int i = 0; i < 5; ++i)
            ASSERT_NE(profile->pviAppend(stations[i], elevations[i]), nullptr);
        if (curves)
        {
            ASSERT_EQ(
                profile->pviAt(1)->setCurveParabolic(VdRsProfilePVI::kConditionLengthProjection, 40.0, 0.0),
                1);
            ASSERT_EQ(
                profile->pviAt(3)->setCurveParabolic(VdRsProfilePVI::kConditionLengthProjection, 60.0, 0.0),
                1);
            ASSERT_NEAR(profile->pviAt(1)->curveStartStation(), 80.0, 1e-9);
            ASSERT_NEAR(profile->pviAt(3)->curveEndStation(), 330.0, 1e-9);
        }
        data->setProfileId(addToModelSpace(profile));
    }

    static std::vector<double> listed(const AcArray<double>& stations)
    {
        return std::vector<double>(stations.begin(), stations.end());
    }

    static void expectStations(const AcArray<double>& found, const std::vector<double>& expected,
                               const char* what)
    {
        ASSERT_EQ(found.length(), static_cast<int>(expected.size()))
            << what << ::testing::PrintToString(listed(found));
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(found[static_cast<int>(i)], expected[i], 1e-9) << what << " at " << i;
    }

    AcDbObjectId alignmentId;
    std::unique_ptr<VdDbCorridorData> data;
    VdRsCorridorInterval* interval = nullptr;
};

// Interval 50-300, tangent step 20, curve step 40: the first tangent gives 50, 70, 90 (stepping
// from the interval start, never reaching its end 100) and its end 100; the curve 100, 140, 180,
// 220 and its ends 100 and 250; the last tangent 250, 270, 290 (stepping stops before the
// interval end) and its start 250, its end 400 lying beyond.
TEST_F(IntervalStationsTest, ByPlanEachElementIsSteppedByItsKindAndGivesItsEnds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double tol = AcGeContext::gTol.equalPoint();
    struct Case
    {
        const char* what;
        double start, end, tangentStep, curveStep;
        int planPoints;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"the whole table",
         50,
         300,
         20,
         40,
         1,
         {50, 70, 90, 100, 100, 140, 180, 220, 100, 250, 250, 270, 290, 250}},
        {"no plan points", 50, 300, 20, 40, 0, {50, 70, 90, 100, 140, 180, 220, 250, 270, 290}},
        {"curve step 0", 50, 300, 20, 0, 1, {50, 70, 90, 100, 100, 250, 250, 270, 290, 250}},
        {"negative curve step", 50, 300, 20, -40, 1, {50, 70, 90, 100, 100, 250, 250, 270, 290, 250}},
        {"curve step not a number", 50, 300, 20, nan, 1, {50, 70, 90, 100, 100, 250, 250, 270, 290, 250}},
        {"infinite tangent step", 50, 300, inf, 40, 1, {100, 100, 140, 180, 220, 100, 250, 250}},
        // The curve starts at the interval's end: examined, it gives its start alone.
        {"ending on a joint", 0, 100, 50, 40, 1, {0, 50, 0, 100, 100}},
        // Within the tolerance before the curve's start it is still examined; further before,
        // the walk stops at it.
        {"ending half a tolerance before a joint", 0, 100 - tol / 2, 50, 40, 1, {0, 50, 0, 100}},
        {"ending two tolerances before a joint", 0, 100 - 2 * tol, 50, 40, 1, {0, 50, 0}},
        // A range inside one element steps from its start and gives no element end.
        {"inside the curve", 110, 200, 20, 40, 1, {110, 150, 190}},
        {"past the plan", 500, 600, 20, 40, 1, {}},
    };
    for (const Case& c : cases)
    {
        interval->setStationStart(c.start);
        interval->setStationEnd(c.end);
        VdRsCorridorIntervalSampleData& sampling = interval->intervalSampleData();
        sampling.setTangentStep(c.tangentStep);
        sampling.setCurveStep(c.curveStep);
        sampling.setUsePlanGeomPoints(c.planPoints);
        AcArray<double> stations;
        interval->getStationsForImaginaryRedSectionsByAligPlan(stations);
        expectStations(stations, c.expected, c.what);
    }
}

TEST_F(IntervalStationsTest, ByPlanTheCallersStationsStayAndATinyStepIsBounded)
{
    AcArray<double> stations;
    stations.append(-7.0);
    interval->setStationStart(0.0);
    interval->setStationEnd(100.0);
    interval->intervalSampleData().setTangentStep(1e-4);
    interval->intervalSampleData().setUsePlanGeomPoints(0);
    interval->getStationsForImaginaryRedSectionsByAligPlan(stations);
    // A million steps would fit the first tangent: the walk stops after the bound.
    ASSERT_EQ(stations.length(), 1 + VdRsCorridorInterval::kMaxSteppedStations);
    EXPECT_EQ(stations[0], -7.0);
    EXPECT_EQ(stations[1], 0.0);
    EXPECT_NEAR(stations.last(), (VdRsCorridorInterval::kMaxSteppedStations - 1) * 1e-4, 1e-12);
}

TEST_F(IntervalStationsTest, WithoutAnAlignmentOrProfileNothingIsAppended)
{
    AcArray<double> stations;
    // No profile yet.
    interval->getStationsForImaginaryRedSectionsByAligProfile(stations);
    EXPECT_TRUE(stations.isEmpty());
    // An interval of no corridor data.
    VdRsCorridorInterval loose(50.0, 300.0);
    loose.getStationsForImaginaryRedSectionsByAligPlan(stations);
    loose.getStationsForImaginaryRedSectionsByAligProfile(stations);
    EXPECT_TRUE(stations.isEmpty());
    {
        AcDbObjectPointer<VdDbAlignment> open(alignmentId, AcDb::kForWrite);
        ASSERT_EQ(open->erase(), Acad::eOk);
    }
    interval->getStationsForImaginaryRedSectionsByAligPlan(stations);
    interval->intervalSampleData().setUseHorisontalTargetGeomPoints(1);
    interval->getStationsForImaginaryRedSectionsByTarget(stations);
    EXPECT_TRUE(stations.isEmpty());
}

// The curves run 80-120 and 270-330. Vertical step 15 in 50-300: 80, 95, 110 and the ends 80,
// 120; 270, 285 (stopping before the interval end 300) and 270, the end 330 lying beyond.
TEST_F(IntervalStationsTest, ByProfileCurvesAreSteppedAndGiveTheirEndsAndPVIs)
{
    struct Case
    {
        const char* what;
        double start, end, step;
        int curvePoints, pviPoints;
        bool curves;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"curves", 50, 300, 15, 1, 0, true, {80, 95, 110, 80, 120, 270, 285, 270}},
        {"curves and PVIs", 50, 300, 15, 1, 1, true, {80, 95, 110, 80, 120, 100, 200, 270, 285, 270, 300}},
        {"steps only", 50, 300, 15, 0, 0, true, {80, 95, 110, 270, 285}},
        {"step 0", 50, 300, 0, 1, 0, true, {80, 120, 270}},
        {"negative step", 50, 300, -15, 1, 0, true, {80, 120, 270}},
        // Stepping starts at the interval start when a curve begins before it.
        {"starting inside a curve", 90, 300, 15, 1, 0, true, {90, 105, 120, 270, 285, 270}},
        {"no vertical curves", 50, 300, 15, 1, 1, false, {100, 200, 300}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        data->setProfileId(AcDbObjectId::kNull);
        addProfile(c.curves);
        interval->setStationStart(c.start);
        interval->setStationEnd(c.end);
        VdRsCorridorIntervalSampleData& sampling = interval->intervalSampleData();
        sampling.setVerticalCurveStep(c.step);
        sampling.setUseProfileGeomPoints(c.curvePoints);
        sampling.setUsePVIPoints(c.pviPoints);
        AcArray<double> stations;
        interval->getStationsForImaginaryRedSectionsByAligProfile(stations);
        expectStations(stations, c.expected, c.what);
    }
}

// The lane's offset target "Edge" and the assembly's "O0" follow one alignment broken at
// stations 0, 60, 140 and ending at 260 along the road's first tangent; "E0" follows a profile
// whose PVIs stand at 0, 150 (curve 130-170) and 320. The road's stations of those points are
// sorted, kept within 50-300 and listed once.
TEST_F(IntervalStationsTest, ByTargetTheFollowedObjectsGiveSortedStationsOnce)
{
    const AcDbObjectId assembly = addAssembly(AcGePoint2d(0.0, -50.0));
    addSubassembly(L"Lane", assembly, link({}, 0, 0), L"Полоса");
    interval->setAssemblyId(assembly);

    auto* side = new VdDbAlignment;
    ASSERT_EQ(side->plan().append(new VdRsEntityTangent(0.0, 5.0, 60.0, 5.0)), 1);
    ASSERT_EQ(side->plan().append(new VdRsEntityTangent(60.0, 5.0, 99.0, 6.0)), 1);
    const AcDbObjectId sideId = addToModelSpace(side);
    auto* heights = new VdDbProfile;
    ASSERT_NE(heights->pviAppend(0.0, 10.0), nullptr);
    ASSERT_NE(heights->pviAppend(150.0, 12.0), nullptr);
    ASSERT_NE(heights->pviAppend(320.0, 11.0), nullptr);
    ASSERT_EQ(heights->pviAt(1)->setCurveParabolic(VdRsProfilePVI::kConditionLengthProjection, 40.0, 0.0), 1);
    const AcDbObjectId heightsId = addToModelSpace(heights);
    for (VdRsTarget* target : interval->targets())
    {
        if (target->key() == L"Edge" || target->key() == L"O0")
            target->addObjectId(sideId);
        else if (target->key() == L"E0")
            target->addObjectId(heightsId);
    }
    // The side alignment's points lie on the road's first tangent: stations 0, 60 and its end
    // (99, 6) projects to 99.
    struct Case
    {
        const char* what;
        int offsets, elevations;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"neither", 0, 0, {}},
        {"offset targets", 1, 0, {60, 99}},
        {"elevation targets", 0, 1, {130, 170}},
        {"both", 1, 1, {60, 99, 130, 170}},
    };
    for (const Case& c : cases)
    {
        interval->intervalSampleData().setUseHorisontalTargetGeomPoints(c.offsets);
        interval->intervalSampleData().setUseVerticalTargetGeomPoints(c.elevations);
        AcArray<double> stations;
        stations.append(1000.0);
        interval->getStationsForImaginaryRedSectionsByTarget(stations);
        std::vector<double> expected{1000.0};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        expectStations(stations, expected, c.what);
    }
    // A surface target's objects give nothing.
    for (VdRsTarget* target : interval->targets())
        target->setObjectIdArray(AcDbObjectIdArray());
    AcDbObjectIdArray ids;
    ids.append(sideId);
    interval->targets()[0]->setType(VdRsTarget::kTargetSurface);
    interval->targets()[0]->setObjectIdArray(ids);
    AcArray<double> stations;
    interval->getStationsForImaginaryRedSectionsByTarget(stations);
    EXPECT_TRUE(stations.isEmpty());
}
} // namespace
} // namespace vdRsCorridorIntervalStationsTest
