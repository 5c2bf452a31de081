// The demo's subassembly kinds: lanes and shoulders take the superelevated values the engine
// hands them (their own without), on their side; the side slope meets a level ground or a
// terrain line at 1:1.5 going down and 1:1 going up, hand-computed below, prefers the terrain
// of its surface target and falls back on the level of its elevation target.

#include "VdCrCalculatedState.h"
#include "VdCrDemoDaylight.h"
#include "VdCrDemoPavement.h"
#include "VdRsCorridorPoint.h"
#include "VdRsParamValue.h"
#include "VdRsTarget.h"

#include "ge/AcGePolyline2d.h"

#include <gtest/gtest.h>

#include <vector>

namespace vdCrDemoKindsTest
{
namespace
{
AcGePolyline2d line(std::vector<AcGePoint2d> points)
{
    AcGePoint2dArray array;
    for (const AcGePoint2d& p : points)
        array.append(p);
    return AcGePolyline2d(array);
}

// The state's points as (offset, elevation); the state's elements are deleted.
std::vector<AcGePoint2d> run(VdCrSubassembly& kind, VdCrCalculatedState& state)
{
    EXPECT_TRUE(kind.calculate(state));
    std::vector<AcGePoint2d> points;
    for (int i = 0; i < state.pointsCont(); ++i)
        points.push_back(state.pointAt(i)->asPoint2d());
    state.deletePointsShapesLinks();
    return points;
}

void expectNear(const AcGePoint2d& found, const AcGePoint2d& expected)
{
    EXPECT_NEAR(found.x, expected.x, 1e-9);
    EXPECT_NEAR(found.y, expected.y, 1e-9);
}
} // namespace

TEST(VdCrDemoKinds, LanesAndShouldersTakeTheSuperelevatedValuesOfTheirSide)
{
    VdCrDemoPavement lane(VdCrDemoPavement::kLane);
    VdCrDemoPavement shoulder(VdCrDemoPavement::kShoulder);
    EXPECT_EQ(lane.type(), VdCr::kSubassemblySuperElevation2);
    EXPECT_EQ(shoulder.type(), VdCr::kSubassemblySuperElevation4);
    VdRsParamValue left;
    left.setKey(L"side");
    left.setValueBoolean(0);

    VdCrCalculatedState state(AcDbObjectId::kNull, VdCrCalculatedState::kCalculateInSection);
    state.setSubassemblyBasePoint(AcGePoint2d(1.0, 0.5));
    // Nothing given: the kind's own 3.5 m at -2 % to the right.
    std::vector<AcGePoint2d> points = run(lane, state);
    ASSERT_EQ(points.size(), 2u);
    expectNear(points[1], {4.5, 0.5 - 0.07});
    // The right side's outside lane values; the left side's stay unused.
    state.setWidthLaneRightOutside(5.0);
    state.setGradeLaneRightOutside(0.06);
    state.setWidthLaneLeftOutside(7.0);
    points = run(lane, state);
    expectNear(points[1], {6.0, 0.8});
    state.inputParameters().SetAt(L"side", &left);
    state.setGradeLaneLeftOutside(-0.06);
    points = run(lane, state);
    expectNear(points[1], {-6.0, 0.5 - 0.42});
    // A shoulder reads the shoulder values, not the lane's: its own 1.5 m at -4 %.
    points = run(shoulder, state);
    expectNear(points[1], {-0.5, 0.5 - 0.06});
    state.setWidthShoulderLeftOutside(2.0);
    state.setGradeShoulderLeftOutside(0.05);
    points = run(shoulder, state);
    expectNear(points[0], {1.0, 0.5});
    expectNear(points[1], {-1.0, 0.6});
}

// From (10, 0): down to -2 at 1:1.5 ends 3 m out; up to +2 at 1:1, 2 m out; on either side.
TEST(VdCrDemoKinds, TheSlopeMeetsALevelGround)
{
    struct Case
    {
        double sign, height;
        AcGePoint2d met;
    };
    for (const Case& c : {Case{1.0, -2.0, {13.0, -2.0}}, Case{1.0, 2.0, {12.0, 2.0}}, Case{-1.0, -2.0, {7.0, -2.0}},
                          Case{-1.0, 2.0, {8.0, 2.0}}, Case{1.0, 0.0, {10.0, 0.0}}})
        expectNear(VdCrDemoDaylight::meetLevel(AcGePoint2d(10.0, 0.0), c.sign, 1.5, 1.0, c.height), c.met);
}

TEST(VdCrDemoKinds, TheSlopeMeetsATerrainLine)
{
    const AcGePoint2d base(10.0, 0.0);
    struct Case
    {
        const char* what;
        AcGePolyline2d terrain;
        double sign;
        bool meets;
        AcGePoint2d met;
    };
    // Falling terrain y = -x / 10 under a fill slope y = -(x - 10) / 1.5: x = 100 / 8.5.
    const double x = 100.0 / 8.5;
    const std::vector<Case> cases = {
        {"level below, right", line({{0.0, -1.0}, {30.0, -1.0}}), 1.0, true, {11.5, -1.0}},
        {"level above, left", line({{0.0, 3.0}, {30.0, 3.0}}), -1.0, true, {7.0, 3.0}},
        {"falling, right", line({{0.0, 0.0}, {30.0, -3.0}}), 1.0, true, {x, -x / 10.0}},
        {"broken, right", line({{0.0, -1.0}, {11.0, -1.0}, {20.0, -4.0}}), 1.0, true, {12.0, -4.0 / 3.0}},
        {"not under the base", line({{20.0, -1.0}, {30.0, -1.0}}), 1.0, false, {}},
        {"ends before the slope meets it", line({{0.0, -10.0}, {12.0, -10.0}}), 1.0, false, {}},
        {"one point", line({{10.0, -1.0}}), 1.0, false, {}},
    };
    for (const Case& c : cases)
    {
        AcGePoint2d met(-99.0, -99.0);
        EXPECT_EQ(VdCrDemoDaylight::meetTerrain(base, c.sign, 1.5, 1.0, c.terrain, met), c.meets) << c.what;
        if (c.meets)
        {
            EXPECT_NEAR(met.x, c.met.x, 1e-9) << c.what;
            EXPECT_NEAR(met.y, c.met.y, 1e-9) << c.what;
        }
    }
}

// The terrain of the surface target first, else the ground level, else a nominal 2 m fill.
TEST(VdCrDemoKinds, TheSlopeFollowsItsTargets)
{
    VdCrDemoDaylight slope;
    VdCrCalculatedState declared(AcDbObjectId::kNull, VdCrCalculatedState::kCalculateInAssembly);
    AcArray<VdRsTarget*> targets;
    slope.GetTargets(targets, declared);
    ASSERT_EQ(targets.length(), 2);
    EXPECT_EQ(targets[0]->key(), L"EG");
    EXPECT_EQ(targets[0]->type(), VdRsTarget::kTargetSurface);
    AcArray<VdTargetSurface> surfaces;
    targets[0]->getSurfaceNamesArray(surfaces);
    ASSERT_EQ(surfaces.length(), 1);
    EXPECT_EQ(surfaces[0], (VdTargetSurface{L"EG", 1}));
    EXPECT_EQ(targets[1]->key(), L"Ground");
    EXPECT_EQ(targets[1]->type(), VdRsTarget::kTargetElevation);

    VdCrCalculatedState state(AcDbObjectId::kNull, VdCrCalculatedState::kCalculateInSection);
    state.setSubassemblyBasePoint(AcGePoint2d(10.0, 0.0));
    state.setTargets(targets);
    std::vector<AcGePoint2d> points = run(slope, state);
    ASSERT_EQ(points.size(), 2u);
    expectNear(points[1], {13.0, -2.0});
    targets[1]->setCalculatedOffsetElevation(1.0);
    points = run(slope, state);
    expectNear(points[1], {11.0, 1.0});
    targets[0]->setSurfacePoly(line({{0.0, -1.0}, {30.0, -1.0}}));
    points = run(slope, state);
    expectNear(points[1], {11.5, -1.0});
    for (VdRsTarget* target : targets)
        delete target;
}
} // namespace vdCrDemoKindsTest
