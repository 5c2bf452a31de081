// The alignment plan over chains of tangents: stations, offsets, points and directions along
// the chain, appending and removing with the numbering, copies, intersections, the polyline
// approximation, the design checks, the element boundaries, write checks and filing with its
// version ladder.

#include "VdRsAlignmentPlan.h"
#include "VdRsEntityBreak.h"
#include "VdRsEntitySwitch.h"
#include "VdRsEntityTangent.h"

#include "AbortRecorder.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGePolyline2d.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace vdRsAlignmentPlanTest
{
namespace
{
// The modules loaded for the suite: the drawing line class lives in the objects module.
class VdRsAlignmentPlanTest : public vdStoreTest::StoreTest
{
};

const AcGePoint2d kUndefinedPoint(-1e20, -1e20);
constexpr double kPi = std::numbers::pi;

void expectPoint(const AcGePoint2d& actual, const AcGePoint2d& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tol) << "x";
    EXPECT_NEAR(actual.y, expected.y, tol) << "y";
}

// The plan (0, 0) - (100, 0) - (100, 50): east 100, then north 50.
void fillCorner(VdRsAlignmentPlan& plan)
{
    ASSERT_EQ(plan.append(new VdRsEntityTangent(0, 0, 100, 0)), 1);
    ASSERT_EQ(plan.append(new VdRsEntityTangent(100, 0, 100, 50)), 1);
}

TEST_F(VdRsAlignmentPlanTest, OneTangentStationsAtItsEnds)
{
    VdRsAlignmentPlan plan;
    plan.append(new VdRsEntityTangent(0, 0, 100, 0));
    EXPECT_EQ(plan.startStation(), 0.0);
    EXPECT_EQ(plan.endStation(), 100.0);
    EXPECT_EQ(plan.length(), 100.0);
    EXPECT_EQ(plan.isValid(), 1);
    EXPECT_EQ(plan.isStationValid(100.0), 1);
    EXPECT_EQ(plan.isStationValid(-0.001), 0);
    EXPECT_EQ(plan.paramAtStation(100.0), 1.0);
    EXPECT_EQ(plan.paramAtStation(25.0), 0.25);
    EXPECT_EQ(plan.stationAtParam(1.0), 100.0);
    EXPECT_EQ(plan.stationAtParam(0.5), 50.0);
    EXPECT_EQ(plan.stationAtParam(1.5), -1e20);
    EXPECT_EQ(plan.stationAtParam(-1.5), -1e20);
    EXPECT_EQ(plan.findEntity(100.0000001), -1);
    EXPECT_EQ(plan.paramAtStation(100.0000001), -1e20);
    EXPECT_EQ(plan.findEntity(-1e20), -1);
    EXPECT_EQ(plan.pointLocation(100.00000000001, 0), AcGePoint2d(100, 0));
    EXPECT_EQ(plan.pointLocation(100.001, 0), kUndefinedPoint);
}

TEST_F(VdRsAlignmentPlanTest, StationsAndOffsetsAlongACorner)
{
    VdRsAlignmentPlan plan;
    fillCorner(plan);
    struct Case
    {
        AcGePoint2d point, stationOffset;
    };
    const Case cases[] = {
        {{50, -10}, {50, 10}},         // right of the eastward leg
        {{50, 10}, {50, -10}},
        {{110, 20}, {120, 10}},        // right of the northward leg
        {{90, 20}, {120, -10}},        // nearer to the second leg than to the first (20)
        {{95, 2}, {95, -2}},           // nearer to the first
        {{100, 0}, {100, 0}},          // the joint: the earlier element's end
        {{100, 50}, {150, 0}},
        {{110, -10}, kUndefinedPoint}, // outside the corner: no foot on either leg
        {{-5, -1}, kUndefinedPoint},   // before the start, below the second leg's start
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        const AcGePoint2d answer = plan.stationOffset(c.point);
        if (c.stationOffset == kUndefinedPoint)
        {
            EXPECT_EQ(answer, kUndefinedPoint);
            EXPECT_EQ(plan.findEntity(c.point), -1);
            continue;
        }
        expectPoint(answer, c.stationOffset);
        double station = 0;
        double offset = 0;
        plan.stationOffset(c.point, station, offset);
        EXPECT_EQ(station, answer.x);
        EXPECT_EQ(offset, answer.y);
        expectPoint(plan.pointLocation(answer), c.point);
    }
}

TEST_F(VdRsAlignmentPlanTest, PointsDirectionsAndElementsAtStations)
{
    VdRsAlignmentPlan plan;
    fillCorner(plan);
    struct Case
    {
        double station;
        int index;
        double fraction;
        AcGePoint2d point; // at offset 5
        AcGeVector2d direction;
    };
    const Case cases[] = {
        {0, 0, 0, {0, -5}, {1, 0}},
        {40, 0, 0.4, {40, -5}, {1, 0}},
        {100, 1, 0, {105, 0}, {0, 1}}, // a joint belongs to the element that starts there
        {125, 1, 0.5, {105, 25}, {0, 1}},
        {150, 1, 1, {105, 50}, {0, 1}},
        {-30, 0, -0.3, {30, -5}, {1, 0}}, // a negative station falls into the first element
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.station);
        double fraction = -7;
        EXPECT_EQ(plan.findEntity(c.station, &fraction), c.index);
        EXPECT_NEAR(fraction, c.fraction, 1e-12);
        EXPECT_NEAR(plan.paramAtStation(c.station), c.index + c.fraction, 1e-12);
        expectPoint(plan.pointLocation(c.station, 5), c.point);
        EXPECT_TRUE(plan.direction(c.station).isEqualTo(c.direction));
        EXPECT_EQ(plan.degree(c.station), 0.0);
        if (c.station >= 0)
        {
            EXPECT_NEAR(plan.stationAtParam(c.index + c.fraction), c.station, 1e-9);
        }
    }
    EXPECT_EQ(plan.stationAtParam(2.0), 150.0);
    EXPECT_EQ(plan.degree(151), -1e20);
    EXPECT_EQ(plan.pointLocation(151, 0), kUndefinedPoint);
    EXPECT_EQ(plan.direction(151), AcGeVector2d(-1, -1).normal());
}

TEST_F(VdRsAlignmentPlanTest, AnEmptyPlanHasNoAnswers)
{
    VdRsAlignmentPlan plan;
    EXPECT_EQ(plan.count(), 0);
    EXPECT_EQ(plan.isValid(), 0);
    EXPECT_EQ(plan.endStation(), 0.0);
    EXPECT_EQ(plan.startPoint(), kUndefinedPoint);
    EXPECT_EQ(plan.endPoint(), kUndefinedPoint);
    EXPECT_EQ(plan.startDirection(), -1e20);
    EXPECT_EQ(plan.endDirection(), -1e20);
    EXPECT_EQ(plan.stationOffset(AcGePoint2d(1, 1)), kUndefinedPoint);
    EXPECT_EQ(plan.findEntity(0.0), -1);
    EXPECT_EQ(plan.stationAtParam(0.5), -1e20);
    const AcGeVector2d direction = plan.direction(0.0);
    EXPECT_DOUBLE_EQ(direction.x, -0.7071067811865475);
    EXPECT_DOUBLE_EQ(direction.y, -0.7071067811865475);
    AcGePoint2dArray points;
    points.append(AcGePoint2d(3, 3));
    EXPECT_EQ(plan.intersectWith(AcGeLine2d(AcGePoint2d(0, 0), AcGePoint2d(1, 0)), points), 0);
    EXPECT_EQ(points.length(), 1); // untouched
    AcGeDoubleArray stations;
    EXPECT_EQ(plan.getHorizontalGeometryPoints(stations, nullptr, nullptr, 0), 0);
    AcGePolyline2d polyline;
    EXPECT_EQ(plan.getPolyline(polyline, -1e20, -1e20, VdSt::kFixingEndPoints, 0, 0, VdSt::kFixingEndPoints, 0,
                               0, VdSt::kFixingEndPoints, 0, 0),
              0);
}

TEST_F(VdRsAlignmentPlanTest, AppendJoinsFlipsAndNumbers)
{
    VdRsAlignmentPlan plan;
    auto* first = new VdRsEntityTangent(0, 0, 10, 0);
    ASSERT_EQ(plan.append(first), 1);
    // Drawn backwards: its end lies at the plan's end, so it is flipped and taken.
    auto* backwards = new VdRsEntityTangent(10, 20, 10, 0);
    ASSERT_EQ(plan.append(backwards), 1);
    EXPECT_EQ(backwards->startPoint(0), AcGePoint2d(10, 0));
    EXPECT_EQ(backwards->endPoint(0), AcGePoint2d(10, 20));
    // 2e-5 away at both ends: refused, left flipped with the caller.
    VdRsEntityTangent away(10.00002, 20, 30, 20);
    EXPECT_EQ(plan.append(&away), 0);
    EXPECT_EQ(away.startPoint(0), AcGePoint2d(30, 20));
    EXPECT_EQ(away.number(), -1);
    EXPECT_EQ(away.plan(), nullptr);
    // Within 1e-5 joins.
    auto* near = new VdRsEntityTangent(10.000005, 20, 30, 20);
    near->setNumber(40); // numbered already: kept
    ASSERT_EQ(plan.append(near), 1);
    auto* last = new VdRsEntityTangent(30, 20, 30, 0);
    ASSERT_EQ(plan.append(last), 1);
    EXPECT_EQ(plan.append(static_cast<VdRsEntity*>(nullptr)), 0);

    ASSERT_EQ(plan.count(), 4);
    EXPECT_EQ(plan.first(), first);
    EXPECT_EQ(plan.last(), last);
    const int numbers[] = {1, 2, 40, 3};
    for (int i = 0; i < plan.count(); ++i)
    {
        EXPECT_EQ(plan.at(i)->number(), numbers[i]);
        EXPECT_EQ(plan.at(i)->plan(), &plan);
        EXPECT_EQ(plan.at(i)->prevEntity(), i > 0 ? plan.at(i - 1) : nullptr);
        EXPECT_EQ(plan.at(i)->nextEntity(), i + 1 < plan.count() ? plan.at(i + 1) : nullptr);
    }
    EXPECT_EQ(plan.lastNumber(), 4);
    EXPECT_EQ(plan.atNumber(40), near);
    EXPECT_EQ(plan.atNumber(4), nullptr);

    // Removing relinks the neighbours; numbers are not given again.
    plan.removeAt(1);
    EXPECT_EQ(first->nextEntity(), near);
    EXPECT_EQ(near->prevEntity(), first);
    plan.removeFirst();
    EXPECT_EQ(near->prevEntity(), nullptr);
    plan.removeLast();
    EXPECT_EQ(near->nextEntity(), nullptr);
    ASSERT_EQ(plan.count(), 1);
    auto* again = new VdRsEntityTangent(30, 20, 50, 20);
    plan.append(again);
    EXPECT_EQ(again->number(), 4);
    plan.removeAll();
    EXPECT_EQ(plan.count(), 0);
    EXPECT_EQ(plan.lastNumber(), 5);
}

TEST_F(VdRsAlignmentPlanTest, AppendingPlans)
{
    VdRsAlignmentPlan plan;
    fillCorner(plan);
    plan.at(1)->setNumber(9);

    VdRsAlignmentPlan joined;
    joined.append(new VdRsEntityTangent(-20, 0, 0, 0));
    ASSERT_EQ(joined.append(&plan), 1);
    ASSERT_EQ(joined.count(), 3);
    EXPECT_EQ(joined.at(2)->number(), 9); // clones keep their numbers
    EXPECT_NE(joined.at(2), plan.at(1));
    EXPECT_EQ(joined.at(2)->plan(), &joined);
    EXPECT_EQ(plan.count(), 2);

    VdRsAlignmentPlan apart;
    apart.append(new VdRsEntityTangent(-20, 5, 0, 5));
    EXPECT_EQ(apart.append(&plan), 0);
    VdRsAlignmentPlan empty;
    EXPECT_EQ(apart.append(&empty), 0);
    EXPECT_EQ(apart.count(), 1);

}

TEST_F(VdRsAlignmentPlanTest, CopiesCloneTheChain)
{
    VdRsAlignmentPlan source;
    fillCorner(source);
    source.setLastNumber(17);
    source.setBlockEndPoint(0);
    source.setUseFullLength(1);
    source.setUseFullLengthExcludeLast(1);

    VdRsAlignmentPlan copy(source);
    ASSERT_EQ(copy.count(), 2);
    EXPECT_NE(copy.at(0), source.at(0));
    EXPECT_EQ(copy.at(0)->nextEntity(), copy.at(1));
    EXPECT_EQ(copy.at(1)->prevEntity(), copy.at(0));
    EXPECT_EQ(copy.at(1)->plan(), &copy);
    EXPECT_EQ(copy.at(1)->number(), 2);
    EXPECT_EQ(copy.lastNumber(), 17);
    EXPECT_EQ(copy.blockEndPoint(), 0);
    EXPECT_EQ(copy.blockStartPoint(), 1);
    EXPECT_EQ(copy.useFullLength(), 1);
    EXPECT_EQ(copy.useFullLengthExcludeLast(), 1);

    VdRsAlignmentPlan other;
    other.append(new VdRsEntityTangent(0, 0, 1, 1));
    other = source;
    EXPECT_EQ(other.count(), 2);
    EXPECT_EQ(other.endPoint(), AcGePoint2d(100, 50));
    source.move(AcGeVector2d(1, 1));
    EXPECT_EQ(other.endPoint(), AcGePoint2d(100, 50));
    EXPECT_EQ(source.endPoint(), AcGePoint2d(101, 51));
    source.rotateBy(kPi, AcGePoint2d(1, 1));
    expectPoint(source.endPoint(), AcGePoint2d(-99, -49));
    EXPECT_NEAR(source.startDirection(), kPi, 1e-12);
}

TEST_F(VdRsAlignmentPlanTest, IntersectionsWithALine)
{
    VdRsAlignmentPlan plan;
    fillCorner(plan);
    plan.append(new VdRsEntityTangent(100, 50, 0, 50));

    AcGePoint2dArray points;
    points.append(AcGePoint2d(-1, -1)); // emptied first
    ASSERT_EQ(plan.intersectWith(AcGeLine2d(AcGePoint2d(40, -5), AcGePoint2d(40, 5)), points), 1);
    ASSERT_EQ(points.length(), 2);
    expectPoint(points[0], AcGePoint2d(40, 0));
    expectPoint(points[1], AcGePoint2d(40, 50));

    // Through the joint: both legs report it, once left.
    ASSERT_EQ(plan.intersectWith(AcGeLine2d(AcGePoint2d(90, -10), AcGePoint2d(110, 10)), points), 1);
    ASSERT_EQ(points.length(), 1);
    expectPoint(points[0], AcGePoint2d(100, 0));

    AcGePoint2d result(7, 7);
    ASSERT_EQ(plan.intersectWith(AcGeLine2d(AcGePoint2d(40, -5), AcGePoint2d(40, 5)), AcGePoint2d(0, 45), result), 1);
    expectPoint(result, AcGePoint2d(40, 50));
    result.set(7, 7);
    EXPECT_EQ(plan.intersectWith(AcGeLine2d(AcGePoint2d(200, 0), AcGePoint2d(200, 1)), AcGePoint2d(0, 0), result), 0);
    EXPECT_EQ(result, AcGePoint2d(7, 7));
}

TEST_F(VdRsAlignmentPlanTest, PolylineApproximation)
{
    VdRsAlignmentPlan plan;
    fillCorner(plan);
    const auto fitPoints = [](const AcGePolyline2d& polyline) {
        std::vector<AcGePoint2d> points;
        for (int i = 0; i < polyline.numFitPoints(); ++i)
            points.push_back(polyline.fitPointAt(i));
        return points;
    };
    struct Case
    {
        const char* name;
        double from, to;
        VdSt::FixingType mode;
        int count;
        std::vector<AcGePoint2d> points;
    };
    const Case cases[] = {
        {"whole, end points", -1e20, -1e20, VdSt::kFixingEndPoints, 0, {{0, 0}, {100, 0}, {100, 50}}},
        {"whole, three per tangent", -1e20, -1e20, VdSt::kFixingCount, 3,
         {{0, 0}, {50, 0}, {100, 0}, {100, 25}, {100, 50}}},
        {"cut on both sides", 50, 120, VdSt::kFixingEndPoints, 0, {{50, 0}, {100, 0}, {100, 20}}},
        {"from the start", -1e20, 120, VdSt::kFixingEndPoints, 0, {{0, 0}, {100, 0}, {100, 20}}},
        {"to the end", 50, -1e20, VdSt::kFixingEndPoints, 0, {{50, 0}, {100, 0}, {100, 50}}},
        {"inside one leg", 10, 20, VdSt::kFixingEndPoints, 0, {{10, 0}, {20, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AcGePolyline2d polyline;
        EXPECT_EQ(plan.getPolyline(polyline, c.from, c.to, c.mode, 0, c.count, VdSt::kFixingEndPoints, 0, 0,
                                   VdSt::kFixingEndPoints, 0, 0),
                  1);
        const std::vector<AcGePoint2d> points = fitPoints(polyline);
        ASSERT_EQ(points.size(), c.points.size());
        for (size_t i = 0; i < points.size(); ++i)
            expectPoint(points[i], c.points[i]);
    }
}

TEST_F(VdRsAlignmentPlanTest, TangencyCheckComparesHeadingsAsAngles)
{
    struct Case
    {
        const char* name;
        std::vector<AcGePoint2d> vertices;
        std::vector<AcGePoint2d> faults;
    };
    // A heading 1e-8 short of a full turn (2 pi - 1e-8) meets an eastward tangent: no kink.
    const double tiny = 1e-8;
    const AcGePoint2d turnEnd(100 * std::cos(-tiny), 100 * std::sin(-tiny));
    const Case cases[] = {
        {"straight", {{0, 0}, {10, 0}, {20, 0}}, {}},
        {"a kink", {{0, 0}, {100, 0}, {100, 50}}, {{100, 0}}},
        {"two kinks", {{0, 0}, {10, 0}, {10, 10}, {20, 10}}, {{10, 0}, {10, 10}}},
        {"a full turn short of east, then east", {{0, 0}, turnEnd, turnEnd + AcGeVector2d(50, 0)}, {}},
        {"east, then a full turn short of east", {{-100, 0}, {0, 0}, AcGePoint2d(0, 0) + (turnEnd - AcGePoint2d(0, 0))}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VdRsAlignmentPlan plan;
        for (size_t i = 1; i < c.vertices.size(); ++i)
            ASSERT_EQ(plan.append(new VdRsEntityTangent(c.vertices[i - 1], c.vertices[i])), 1);
        AcGePoint2dArray faults;
        faults.append(AcGePoint2d(-3, -3)); // earlier contents stay
        EXPECT_EQ(plan.isTangentValid(faults), c.faults.empty() ? 1 : 0);
        ASSERT_EQ(faults.length(), static_cast<int>(c.faults.size()) + 1);
        for (size_t i = 0; i < c.faults.size(); ++i)
            expectPoint(faults[static_cast<int>(i) + 1], c.faults[i]);

        // Tangents carry no curvature: no degree jump anywhere.
        AcGePoint2dArray jumps;
        EXPECT_EQ(plan.isDegreeValid(0.0, jumps), 1);
        EXPECT_TRUE(jumps.isEmpty());
    }
}

TEST_F(VdRsAlignmentPlanTest, ElementBoundariesWithNormals)
{
    VdRsAlignmentPlan plan;
    fillCorner(plan);
    plan.append(new VdRsEntityTangent(100, 50, 100, 80)); // straight on: no kink
    AcGeDoubleArray stations;
    stations.append(-1); // appended to, not cleared
    AcGeDoubleArray angles;
    AcGeIntArray types;
    ASSERT_EQ(plan.getHorizontalGeometryPoints(stations, &angles, &types, 1), 1);
    const double expectedStations[] = {-1, 0, 100, 150, 180};
    ASSERT_EQ(stations.length(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(stations[i], expectedStations[i], 1e-12);
    ASSERT_EQ(types.length(), 3);
    EXPECT_EQ(types[0], VdSt::kTangent);
    // Start: east + 90 degrees; the corner: (1, 0) - (0, 1) points south-east; straight on:
    // the northward direction turned left (west); end: north + 90 degrees.
    const double expectedAngles[] = {kPi / 2, 7 * kPi / 4, kPi, kPi};
    ASSERT_EQ(angles.length(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(angles[i], expectedAngles[i], 1e-12) << i;
}

TEST_F(VdRsAlignmentPlanTest, EveryModifierAssertsWriteAccess)
{
    AcDbDatabase db;
    AcDbObjectId id;
    auto* record = new AcDbXrecord;
    ASSERT_EQ(db.addAcDbObject(id, record), Acad::eOk);
    record->close();
    VdRsAlignmentPlan plan;
    fillCorner(plan);
    const std::vector<std::pair<const char*, std::function<void(VdRsAlignmentPlan&)>>> modifiers = {
        {"setBlockStartPoint", [](VdRsAlignmentPlan& p) { p.setBlockStartPoint(0); }},
        {"setBlockStartDirection", [](VdRsAlignmentPlan& p) { p.setBlockStartDirection(0); }},
        {"setBlockEndPoint", [](VdRsAlignmentPlan& p) { p.setBlockEndPoint(0); }},
        {"setBlockEndDirection", [](VdRsAlignmentPlan& p) { p.setBlockEndDirection(0); }},
        {"setUseFullLength", [](VdRsAlignmentPlan& p) { p.setUseFullLength(1); }},
        {"setUseFullLengthExcludeLast", [](VdRsAlignmentPlan& p) { p.setUseFullLengthExcludeLast(1); }},
        {"setLastNumber", [](VdRsAlignmentPlan& p) { p.setLastNumber(9); }},
        {"move", [](VdRsAlignmentPlan& p) { p.move(AcGeVector2d(1, 0)); }},
    };
    for (const auto& [name, modify] : modifiers)
    {
        SCOPED_TRACE(name);
        AcDbObjectPointer<AcDbXrecord> owner(id, AcDb::kForRead);
        ASSERT_EQ(owner.openStatus(), Acad::eOk);
        plan.setOwnerDbObject(owner.object());
        EXPECT_EQ(plan.at(1)->ownerDbObject(), owner.object());
        AbortRecorder aborts;
        modify(plan);
        EXPECT_GE(aborts.messages().size(), 1u);
        aborts.clear();
        // Reading is allowed.
        EXPECT_EQ(plan.endStation(), 150.0);
        EXPECT_TRUE(aborts.messages().empty());
        plan.setOwnerDbObject(nullptr);
    }
}

// A plan stream written by hand: version, elements (tangents numbered as given, each 10
// long, east along y = 0), lastNumber as the version files it, then the flags.
void writePlan(vdhost::DwgMemoryFiler& filer, Adesk::UInt32 version, const std::vector<int>& numbers,
               int lastNumber, bool fullLength)
{
    filer.writeUInt32(version);
    filer.writeInt32(static_cast<Adesk::Int32>(numbers.size()));
    for (size_t i = 0; i < numbers.size(); ++i)
    {
        VdRsEntityTangent tangent(10.0 * i, 0, 10.0 * (i + 1), 0);
        tangent.setNumber(numbers[i]);
        filer.writeUInt8(VdSt::kTangent);
        tangent.dwgOutFields(&filer);
    }
    if (version >= 3)
        filer.writeInt32(lastNumber);
    else
        filer.writeBoolean(lastNumber != 0);
    for (int i = 0; i < 4; ++i)
        filer.writeBoolean(false);
    if (version >= 2)
    {
        filer.writeBoolean(fullLength);
        filer.writeBoolean(fullLength);
    }
    filer.rewind();
}

TEST_F(VdRsAlignmentPlanTest, RoundTripKeepsTheNextNumber)
{
    VdRsAlignmentPlan source;
    fillCorner(source);
    source.append(new VdRsEntityTangent(100, 50, 100, 80));
    source.removeLast(); // number 3 is gone but used
    source.setBlockStartDirection(0);
    source.setUseFullLengthExcludeLast(1);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();

    VdRsAlignmentPlan read;
    read.append(new VdRsEntityTangent(5, 5, 6, 6));
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(read.count(), 2);
    EXPECT_EQ(read.lastNumber(), 4);
    EXPECT_EQ(read.at(1)->number(), 2);
    EXPECT_EQ(read.at(1)->prevEntity(), read.at(0));
    EXPECT_EQ(read.at(0)->nextEntity(), read.at(1));
    EXPECT_EQ(read.at(1)->plan(), &read);
    EXPECT_EQ(read.endPoint(), AcGePoint2d(100, 50));
    EXPECT_EQ(read.blockStartDirection(), 0);
    EXPECT_EQ(read.blockEndDirection(), 1);
    EXPECT_EQ(read.useFullLength(), 0);
    EXPECT_EQ(read.useFullLengthExcludeLast(), 1);
    auto* next = new VdRsEntityTangent(100, 50, 120, 50);
    read.append(next);
    EXPECT_EQ(next->number(), 4);
}

TEST_F(VdRsAlignmentPlanTest, BreaksAndSwitchesTakeNoStationAndRoundTrip)
{
    // East 100, a break turning north at the joint, a switch on the way north, north 50.
    VdRsAlignmentPlan source;
    ASSERT_EQ(source.append(new VdRsEntityTangent(0, 0, 100, 0)), 1);
    ASSERT_EQ(source.append(new VdRsEntityBreak(AcGePoint2d(100, 0), 0.0, kPi / 2)), 1);
    auto* junction = new VdRsEntitySwitch;
    junction->setPosition(AcGePoint2d(100, 0));
    ASSERT_EQ(source.append(junction), 1);
    ASSERT_EQ(source.append(new VdRsEntityTangent(100, 0, 100, 50)), 1);
    EXPECT_EQ(source.endStation(), 150.0);
    double fraction = -1;
    EXPECT_EQ(source.findEntity(100.0, &fraction), 3); // the zero-length elements get no station
    EXPECT_EQ(fraction, 0.0);
    expectPoint(source.pointLocation(100.0, 5.0), AcGePoint2d(105, 0));
    AcGeIntArray types;
    AcGeDoubleArray stations;
    ASSERT_EQ(source.getHorizontalGeometryPoints(stations, nullptr, &types, 0), 1);
    ASSERT_EQ(types.length(), 2);
    EXPECT_EQ(types[1], VdSt::kTangent);
    // The switch is skipped: the break turns the line from east to north without a kink.
    AcGePoint2dArray faults;
    EXPECT_EQ(source.isTangentValid(faults), 1);

    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsAlignmentPlan read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(read.count(), 4);
    const VdSt::EntityType kinds[] = {VdSt::kTangent, VdSt::kBreak, VdSt::kSwitch, VdSt::kTangent};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(read.at(i)->type(), kinds[i]);
        EXPECT_EQ(read.at(i)->number(), i + 1);
        EXPECT_EQ(read.at(i)->plan(), &read);
    }
    ASSERT_NE(read.at(1)->asBreak(), nullptr);
    EXPECT_NEAR(read.at(1)->asBreak()->endAngle(), kPi / 2, 1e-12);
    ASSERT_NE(read.at(2)->asSwitch(), nullptr);
    EXPECT_EQ(read.at(2)->asSwitch()->position(), AcGePoint2d(100, 0));
    EXPECT_EQ(read.endStation(), 150.0);
    EXPECT_EQ(read.lastNumber(), 5);
}

TEST_F(VdRsAlignmentPlanTest, VersionLadder)
{
    struct Case
    {
        const char* name;
        Adesk::UInt32 version;
        std::vector<int> numbers;
        int lastNumber; // as stored
        Acad::ErrorStatus status;
        int count, nextNumber, fullLength; // after reading into a plan of one element, flags clear
    };
    const Case cases[] = {
        {"version 1: numbers recomputed, no full-length flags", 1, {1, 2, 3, 4, 5}, 1, Acad::eOk, 5, 6, 0},
        {"version 2: numbers recomputed", 2, {3, 8, 5}, 1, Acad::eOk, 3, 9, 1},
        {"version 2 without elements", 2, {}, 1, Acad::eOk, 0, 1, 1},
        {"version 3: the number as stored", 3, {1, 2}, 12, Acad::eOk, 2, 12, 1},
        {"version 4: refused", 4, {1}, 2, Acad::eMakeMeProxy, 1, 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        vdhost::DwgMemoryFiler filer;
        writePlan(filer, c.version, c.numbers, c.lastNumber, true);
        VdRsAlignmentPlan plan;
        plan.append(new VdRsEntityTangent(0, 0, 0, 1));
        EXPECT_EQ(plan.dwgInFields(&filer), c.status);
        EXPECT_EQ(plan.count(), c.count);
        EXPECT_EQ(plan.lastNumber(), c.nextNumber);
        EXPECT_EQ(plan.useFullLength(), c.fullLength);
    }
}

TEST_F(VdRsAlignmentPlanTest, DamagedStreamsLeaveThePlanAsItWas)
{
    struct Case
    {
        const char* name;
        std::function<void(vdhost::DwgMemoryFiler&)> write;
    };
    const Case cases[] = {
        {"negative count",
         [](vdhost::DwgMemoryFiler& f) {
             f.writeUInt32(3);
             f.writeInt32(-1);
         }},
        {"count beyond the data",
         [](vdhost::DwgMemoryFiler& f) {
             f.writeUInt32(3);
             f.writeInt32(1000000000);
             f.writeUInt8(VdSt::kTangent);
             VdRsEntityTangent(0, 0, 1, 0).dwgOutFields(&f);
         }},
        {"a code no kind has",
         [](vdhost::DwgMemoryFiler& f) {
             f.writeUInt32(3);
             f.writeInt32(1);
             f.writeUInt8(3);
             VdRsEntityTangent(0, 0, 1, 0).dwgOutFields(&f);
         }},
        {"ends before the flags",
         [](vdhost::DwgMemoryFiler& f) {
             f.writeUInt32(3);
             f.writeInt32(1);
             f.writeUInt8(VdSt::kTangent);
             VdRsEntityTangent(0, 0, 1, 0).dwgOutFields(&f);
             f.writeInt32(2);
         }},
        {"an element newer than the reader",
         [](vdhost::DwgMemoryFiler& f) {
             f.writeUInt32(3);
             f.writeInt32(1);
             f.writeUInt8(VdSt::kTangent);
             f.writeUInt32(2);
         }},
        {"empty", [](vdhost::DwgMemoryFiler&) {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        vdhost::DwgMemoryFiler filer;
        c.write(filer);
        filer.rewind();
        VdRsAlignmentPlan plan;
        fillCorner(plan);
        plan.setLastNumber(30);
        EXPECT_NE(plan.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(plan.count(), 2);
        EXPECT_EQ(plan.endPoint(), AcGePoint2d(100, 50));
        EXPECT_EQ(plan.lastNumber(), 30);
    }
}
} // namespace
} // namespace vdRsAlignmentPlanTest
