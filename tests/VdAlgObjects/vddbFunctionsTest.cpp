// Station texts of lengths along an alignment and back, against hand-computed stations: plain
// stationing, a station equation, decreasing stations, the station index and a borrowed station
// alignment; and lengths carried between two plans.

#include "VdDbAlignment.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsEntityTangent.h"
#include "VdStStationEquations.h"
#include "VdStValueStation.h"
#include "vddbFunctions.h"

#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vddbFunctionsTest
{
namespace
{
constexpr double kUndefined = -1e20;
const double kRoot2 = std::sqrt(2.0);

class StationTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
        acDocManager->createDocument(); // the working drawing, whose station value is used
    }
    void TearDown() override
    {
        acDocManager->closeAll();
        vdhost::unloadAllModules();
    }

    // 1000 along +X from the origin, stations from 0 upwards; with an equation in units of 100
    // the stationing stays at whole station 2 from 200 to 250 and runs on from 3+00 at 250.
    static void makeRoad(VdDbAlignment& alignment, bool withEquation)
    {
        ASSERT_EQ(alignment.plan().append(new VdRsEntityTangent(0.0, 0.0, 1000.0, 0.0)), 1);
        if (!withEquation)
            return;
        alignment.setUseEquations(1);
        VdStStationEquation::Value equation(200.0, 250.0);
        equation.wholeFrom = 2;
        equation.wholeTo = 3;
        ASSERT_EQ(alignment.equations().at(VdSt::kDelimiterDigit2).append(equation), 1);
    }
};

TEST_F(StationTextTest, LengthsAreWrittenThroughTheEquations)
{
    VdDbAlignment road;
    makeRoad(road, true);
    const struct
    {
        double length;
        const wchar_t* shown;
    } rows[] = {{0.0, L"0+00.00"},    {150.0, L"1+50.00"}, {220.0, L"2+20.00"},
                {250.0, L"3+00.00"},  {400.0, L"4+50.00"}, {1000.0, L"10+50.00"}};
    for (const auto& row : rows)
    {
        EXPECT_EQ(vddbStationToString(row.length, &road, 0), CString(row.shown)) << row.length;
        // The editing form adds the unit and reads back to the same length.
        const CString edited = vddbStationToString(row.length, &road, 1);
        EXPECT_EQ(edited, CString(row.shown) + L"м") << row.length;
        double length = -1.0;
        EXPECT_EQ(vddbStringToStation(edited, length, &road), 1) << row.length;
        EXPECT_NEAR(length, row.length, 1e-9);
    }
    EXPECT_EQ(vddbStationToString(kUndefined, &road, 0), CString(L"?????"));
    EXPECT_EQ(vddbStationToString(100.0, nullptr, 0), CString(L"?????"));

    // A given value object sets the display form.
    const VdStValueStation distance(L"<[(Fst_d)]>");
    EXPECT_EQ(vddbStationToString(400.0, &road, 0, &distance), CString(L"450.00"));
    const VdStValueStation tens(L"<[(B1)]>");
    EXPECT_EQ(vddbStationToString(150.0, &road, 0, &tens), CString(L"15+0.00"));

    double length = 7.0;
    EXPECT_EQ(vddbStringToStation(L"неверно", length, &road), 0);
    EXPECT_EQ(length, 7.0);
}

TEST_F(StationTextTest, DecreasingStationsCountDownFromTheStart)
{
    VdDbAlignment road;
    makeRoad(road, false);
    road.setStartInternalStation(1000.0);
    road.setStationOrder(VdSt::kStationDecreasing);
    EXPECT_EQ(vddbStationToString(250.0, &road, 0), CString(L"7+50.00"));
    double length = 0.0;
    EXPECT_EQ(vddbStringToStation(L"7+50", length, &road), 1);
    EXPECT_NEAR(length, 250.0, 1e-9);
}

TEST_F(StationTextTest, TheStationIndexWritesWholePartsOfItsLength)
{
    VdDbAlignment road;
    makeRoad(road, true);
    road.setUseStationIndex(1);
    road.setStationIndex(20.0);
    const VdStValueStation station(L"<[(Fst_s)]>");
    const VdStValueStation distance(L"<[(Fst_d)]>");
    const VdStValueStation intervals(L"<[(Fst_i)]>");
    // 45 = 2 × 20 + 5; the station index does not go through the equations, the distance does.
    EXPECT_EQ(vddbStationToString(45.0, &road, 0), CString(L"2+05.00"));
    EXPECT_EQ(vddbStationToString(45.0, &road, 0, &station), CString(L"2+05.00"));
    EXPECT_EQ(vddbStationToString(45.0, &road, 0, &intervals), CString(L"2+05.00"));
    EXPECT_EQ(vddbStationToString(45.0, &road, 0, &distance), CString(L"45.00"));
    EXPECT_EQ(vddbStationToString(400.0, &road, 0, &distance), CString(L"450.00"));
    EXPECT_EQ(vddbStationToString(400.0, &road, 0), CString(L"20+00.00"));
    // Editing takes the index from the alignment alone.
    EXPECT_EQ(vddbStationToString(45.0, &road, 1, &distance), CString(L"2+05.00м"));

    double length = 0.0;
    EXPECT_EQ(vddbStringToStation(L"2+05", length, &road), 1);
    EXPECT_NEAR(length, 45.0, 1e-9);
    // Before the start: the length is stored all the same.
    road.setStartInternalStation(100.0);
    EXPECT_EQ(vddbStringToStation(L"2+05", length, &road), 0);
    EXPECT_NEAR(length, -55.0, 1e-9);
    EXPECT_EQ(vddbStationToString(45.0, &road, 0), CString(L"7+05.00")); // 145 = 7 × 20 + 5
}

TEST_F(StationTextTest, ABorrowedStationingMeasuresOnTheStationAlignment)
{
    // Own plan 100 along +X; the station alignment runs along y = x from (-50, -50), 150·√2
    // long. The foot of (40, 0) on it lies 140/√2 from its start.
    VdDbAlignment road;
    ASSERT_EQ(road.plan().append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0)), 1);
    ASSERT_EQ(road.stationAlignmentPlan().append(new VdRsEntityTangent(-50.0, -50.0, 100.0, 100.0)), 1);
    road.stationAlignmentEquations().set(0.0, VdSt::kStationIncreasing, 150.0 * kRoot2, 0);
    road.setUseStationAlignment(1);
    EXPECT_EQ(vddbStationToString(40.0, &road, 0), CString(L"0+98.99")); // 98.995
    EXPECT_EQ(vddbStationToString(150.0, &road, 0), CString(L"?????"));  // off the own plan
    double length = 0.0;
    EXPECT_EQ(vddbStringToStation(L"0+98.99", length, &road), 1);
    EXPECT_NEAR(length, 98.99 * kRoot2 - 100.0, 1e-9); // back along the station alignment's normal

    // The station alignment's index settings apply, not the alignment's own.
    road.setStationAlignmentUseStationIndex(1);
    road.setStationAlignmentStationIndex(20.0);
    EXPECT_EQ(vddbStationToString(40.0, &road, 0), CString(L"4+18.99"));
    road.setStationAlignmentUseStationIndex(0);
    road.setUseStationIndex(1);
    EXPECT_EQ(vddbStationToString(40.0, &road, 0), CString(L"0+98.99"));
}

TEST_F(StationTextTest, WithoutAnAlignmentTheTextIsAPlainStation)
{
    double station = 0.0;
    EXPECT_EQ(vddbStringToStation(L"12+34.56", station, nullptr), 1);
    EXPECT_NEAR(station, 1234.56, 1e-9);
    EXPECT_EQ(vddbStringToStation(L"-1+50", station, nullptr), 1);
    EXPECT_NEAR(station, -150.0, 1e-9);
    station = 3.0;
    EXPECT_EQ(vddbStringToStation(L"abc", station, nullptr), 0);
    EXPECT_EQ(station, 3.0);
}

TEST(ConvertLengthTest, LengthsCarryBetweenPlansBothWays)
{
    VdRsAlignmentPlan straight;
    ASSERT_EQ(straight.append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0)), 1);
    VdRsAlignmentPlan same;
    ASSERT_EQ(same.append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0)), 1);
    VdRsAlignmentPlan diagonal;
    ASSERT_EQ(diagonal.append(new VdRsEntityTangent(-50.0, -50.0, 100.0, 100.0)), 1);
    VdRsAlignmentPlan beyond; // parallel to the straight one, past its end
    ASSERT_EQ(beyond.append(new VdRsEntityTangent(200.0, 10.0, 300.0, 10.0)), 1);

    for (const double length : {0.0, 37.5, 100.0})
        for (const int mode : {0, 1})
            EXPECT_NEAR(vddbConvertLength(length, straight, same, mode), length, 1e-9) << length << " " << mode;
    // (40, 0) has its foot on y = x at (20, 20), 140/√2 from (-50, -50); the normal there meets
    // y = 0 at x = 40.
    EXPECT_NEAR(vddbConvertLength(40.0, straight, diagonal, 1), 140.0 / kRoot2, 1e-9);
    EXPECT_NEAR(vddbConvertLength(140.0 / kRoot2, straight, diagonal, 0), 40.0, 1e-9);
    EXPECT_EQ(vddbConvertLength(150.0, straight, diagonal, 1), kUndefined); // off the first plan
    EXPECT_EQ(vddbConvertLength(250.0, straight, diagonal, 0), kUndefined); // off the second plan
    EXPECT_EQ(vddbConvertLength(10.0, straight, beyond, 0), kUndefined);    // the normal misses
    EXPECT_EQ(vddbConvertLength(50.0, straight, beyond, 1), kUndefined);    // no foot
}
} // namespace
} // namespace vddbFunctionsTest
