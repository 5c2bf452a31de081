// Points of intersection of alignment plans built by hand: a spiral - curve - spiral group
// checked against the textbook clothoid and curve formulas, and the records of reference plans
// (tangent - curve - tangent, reverse and compound curves, groups of half a circle or more,
// breaks, a curve after a break, parallel tangents, directions on both sides of 2 pi).

#include "VdRsAlignmentPlan.h"
#include "VdRsEntityBreak.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntitySwitch.h"
#include "VdRsEntityTangent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace vdRsAlignmentPlanPITest
{
namespace
{
constexpr double kPi = std::numbers::pi;
constexpr double kInfinite = 1e20;
using PIInfo = VdRsAlignmentPlan::PIInfo;

AcGeVector2d unitAt(double angle)
{
    return AcGeVector2d(std::cos(angle), std::sin(angle));
}

// Builds a plan element by element from a running end point and direction of travel.
class PlanBuilder
{
public:
    PlanBuilder(VdRsAlignmentPlan& plan, const AcGePoint2d& start, double direction)
        : m_plan(plan), m_point(start), m_direction(direction)
    {
    }

    VdRsEntityTangent* tangent(double length)
    {
        const AcGePoint2d end = m_point + unitAt(m_direction) * length;
        auto* element = new VdRsEntityTangent(m_point, end);
        add(element);
        return element;
    }
    // A circular curve of the radius turning right (clockwise) or left through the angle.
    VdRsEntityCurve* curve(double radius, double sweep, bool right, int addToPrevPI = 1)
    {
        const double side = right ? -1.0 : 1.0;
        const AcGePoint2d centre = m_point + unitAt(m_direction + side * kPi / 2) * radius;
        AcGeVector2d spoke = m_point - centre;
        spoke.rotateBy(side * sweep);
        auto* element = new VdRsEntityCurve(m_point, centre, centre + spoke, right ? 1 : 0);
        element->setAddToPrevPI(addToPrevPI);
        add(element);
        return element;
    }
    // A clothoid from the radius `from` to the radius `to` (kInfinite for a straight end).
    VdRsEntitySpiral* spiral(double from, double to, double length, bool right)
    {
        auto* element = new VdRsEntitySpiral(m_point, right ? from : -from, m_direction, to, length, 0.0);
        add(element);
        return element;
    }
    VdRsEntityBreak* breakTo(double direction)
    {
        auto* element = new VdRsEntityBreak(m_point, m_direction, direction);
        add(element);
        m_direction = direction;
        return element;
    }
    VdRsEntitySwitch* railSwitch()
    {
        auto* element = new VdRsEntitySwitch(m_point, 1);
        add(element);
        return element;
    }
    // Overrides the running direction (to start the next element off the exact tangent).
    void setDirection(double direction) { m_direction = direction; }

private:
    void add(VdRsEntity* element)
    {
        ASSERT_EQ(m_plan.append(element), 1);
        m_point = element->endPoint(0);
        if (element->type() != VdSt::kBreak && element->type() != VdSt::kSwitch)
            m_direction = element->endDirection(0);
    }

    VdRsAlignmentPlan& m_plan;
    AcGePoint2d m_point;
    double m_direction;
};

std::vector<int> typesOf(const AcArray<PIInfo>& records)
{
    std::vector<int> types;
    for (int i = 0; i < records.length(); ++i)
        types.push_back(records[i].type);
    return types;
}

// The smaller angle between two directions of travel.
double turnBetween(const AcGeVector2d& a, const AcGeVector2d& b)
{
    return std::atan2(std::fabs(a.x * b.y - a.y * b.x), a.dotProduct(b));
}

// Clothoid of length l from a straight start, in local coordinates (x along the start
// tangent, y to the turning side), by the series of the Fresnel integrals; A^2 = R Ls.
AcGePoint2d clothoidLocal(double l, double radius, double spiralLength)
{
    const double a = l * l / (2.0 * radius * spiralLength);
    const double x = l * (1 - a * a / 10 + std::pow(a, 4) / 216 - std::pow(a, 6) / 9360 + std::pow(a, 8) / 685440);
    const double y = l * (a / 3 - std::pow(a, 3) / 42 + std::pow(a, 5) / 1320 - std::pow(a, 7) / 75600);
    return AcGePoint2d(x, y);
}

TEST(VdRsAlignmentPlanPI, SpiralCurveSpiralMatchesTheTextbook)
{
    const double radius = 300.0;
    const double spiralLength = 60.0;
    const double curveAngle = 0.5;
    VdRsAlignmentPlan plan(nullptr);
    PlanBuilder builder(plan, AcGePoint2d(-100, 0), 0.0);
    builder.tangent(100.0);
    VdRsEntitySpiral* in = builder.spiral(kInfinite, radius, spiralLength, true);
    VdRsEntityCurve* curve = builder.curve(radius, curveAngle, true);
    VdRsEntitySpiral* out = builder.spiral(radius, kInfinite, spiralLength, true);
    VdRsEntityTangent* ahead = builder.tangent(100.0);
    ASSERT_EQ(plan.count(), 5);

    // Spiral angle Ls / 2R, the clothoid's end, shift p and k of the textbook.
    const double theta = spiralLength / (2 * radius);
    EXPECT_NEAR(in->angle(), theta, 1e-9);
    EXPECT_NEAR(out->angle(), theta, 1e-9);
    const AcGePoint2d local = clothoidLocal(spiralLength, radius, spiralLength);
    EXPECT_NEAR(in->endPoint(0).x, local.x, 1e-6);
    EXPECT_NEAR(in->endPoint(0).y, -local.y, 1e-6);
    const double p = local.y - radius * (1 - std::cos(theta));
    const double k = local.x - radius * std::sin(theta);
    EXPECT_NEAR(curve->centerPoint().x, k, 1e-6);
    EXPECT_NEAR(curve->centerPoint().y, -(radius + p), 1e-6);
    // The whole group turns through the curve's angle and both spiral angles.
    const double deflection = curveAngle + 2 * theta;
    EXPECT_NEAR(turnBetween(unitAt(0.0), unitAt(ahead->startDirection(0))), deflection, 1e-9);

    AcArray<PIInfo> records;
    ASSERT_EQ(plan.getTangentIntersectionPoints(records, 0, 0, 0), 1);
    ASSERT_EQ(records.length(), 1);
    const PIInfo& pi = records[0];
    EXPECT_EQ(pi.type, VdSt::kPISpiralCurveSpiral);
    EXPECT_EQ(pi.isStandard, 1);
    EXPECT_EQ(pi.isMarker, 0);
    EXPECT_EQ(pi.isSplit, 0);
    EXPECT_EQ(pi.isLeft, 0);
    EXPECT_EQ(pi.isEditable, 1);
    EXPECT_EQ(pi.startIndex, 1);
    EXPECT_EQ(pi.endIndex, 3);
    EXPECT_NEAR(pi.radius, radius, 1e-9);
    EXPECT_NEAR(pi.spiralInLength, spiralLength, 1e-9);
    EXPECT_NEAR(pi.spiralOutLength, spiralLength, 1e-9);
    EXPECT_EQ(pi.startPoint, in->startPoint(0));
    EXPECT_EQ(pi.endPoint, out->endPoint(0));

    // Total tangent Ts = (R + p) tan(D / 2) + k from either tangent point; external
    // Es = (R + p) / cos(D / 2) - R to the middle of the curve.
    const double tangentLength = (radius + p) * std::tan(deflection / 2) + k;
    const double external = (radius + p) / std::cos(deflection / 2) - radius;
    EXPECT_NEAR(pi.point.x, tangentLength, 1e-6);
    EXPECT_NEAR(pi.point.y, 0.0, 1e-6);
    EXPECT_NEAR(pi.point.distanceTo(pi.endPoint), tangentLength, 1e-6);
    EXPECT_NEAR(pi.point.distanceTo(curve->pointAtParam(0.5)), external, 1e-6);
    EXPECT_NEAR(pi.station, 100.0 + tangentLength, 1e-6);
    EXPECT_NEAR(plan.endStation(), 200.0 + 2 * spiralLength + radius * curveAngle, 1e-6);

    // Every station's point lies on the element that holds it.
    const double curveStart = 100.0 + spiralLength;
    for (double s = 0.0; s <= plan.endStation(); s += 3.7)
    {
        SCOPED_TRACE(s);
        double fraction = 0.0;
        const int index = plan.findEntity(s, &fraction);
        ASSERT_GE(index, 0);
        const AcGePoint2d point = plan.pointLocation(s, 0.0);
        switch (index)
        {
        case 0:
            EXPECT_NEAR(point.y, 0.0, 1e-9);
            EXPECT_NEAR(point.x, s - 100.0, 1e-9);
            break;
        case 1:
        {
            const AcGePoint2d expected = clothoidLocal(s - 100.0, radius, spiralLength);
            EXPECT_NEAR(point.x, expected.x, 1e-6);
            EXPECT_NEAR(point.y, -expected.y, 1e-6);
            break;
        }
        case 2:
            EXPECT_NEAR(point.distanceTo(curve->centerPoint()), radius, 1e-6);
            EXPECT_NEAR((s - curveStart) / radius,
                        turnBetween(in->endPoint(0) - curve->centerPoint(), point - curve->centerPoint()), 1e-9);
            break;
        case 3:
        {
            // The exit spiral mirrors the entry spiral across the bisector of the PI.
            const double fromEnd = plan.endStation() - 100.0 - s;
            const AcGePoint2d expected = clothoidLocal(fromEnd, radius, spiralLength);
            const AcGePoint2d st = out->endPoint(0);
            const AcGeVector2d back = -unitAt(out->endDirection(0));
            const AcGeVector2d side = unitAt(out->endDirection(0) - kPi / 2); // right of travel
            const AcGePoint2d mirrored = st + back * expected.x + side * expected.y;
            EXPECT_NEAR(point.distanceTo(mirrored), 0.0, 1e-6);
            break;
        }
        case 4:
            EXPECT_NEAR(std::fabs((point - ahead->startPoint(0)).x * unitAt(ahead->startDirection(0)).y -
                                  (point - ahead->startPoint(0)).y * unitAt(ahead->startDirection(0)).x),
                        0.0, 1e-9);
            break;
        }
    }

    // Under the full-length convention the group ends move to the spirals' mid points, where
    // the tangent has turned by (Ls / 2)^2 / (2 R Ls) = Ls / 8R.
    plan.setUseFullLength(1);
    ASSERT_EQ(plan.getTangentIntersectionPoints(records, 1, 0, 0), 1);
    ASSERT_EQ(records.length(), 1);
    const PIInfo& moved = records[0];
    EXPECT_NEAR(moved.startPoint.distanceTo(in->pointAtParam(0.5)), 0.0, 1e-9);
    EXPECT_NEAR(moved.endPoint.distanceTo(out->pointAtParam(0.5)), 0.0, 1e-9);
    const double midTurn = spiralLength / (8 * radius);
    EXPECT_NEAR(turnBetween(moved.point - moved.startPoint, moved.endPoint - moved.point), deflection - 2 * midTurn,
                1e-9);
    EXPECT_NEAR(moved.point.distanceTo(moved.startPoint), moved.point.distanceTo(moved.endPoint), 1e-6);
    // Without the argument the records are the stored ones.
    ASSERT_EQ(plan.getTangentIntersectionPoints(records, 0, 0, 0), 1);
    EXPECT_EQ(records[0].startPoint, in->startPoint(0));
}

TEST(VdRsAlignmentPlanPI, TangentCurveTangentAndAKink)
{
    const double radius = 300.0;
    const double sweep = 0.6;
    VdRsAlignmentPlan plan(nullptr);
    PlanBuilder builder(plan, AcGePoint2d(0, 0), 0.3);
    builder.tangent(80.0);
    VdRsEntityCurve* curve = builder.curve(radius, sweep, false);
    builder.tangent(50.0);

    AcArray<PIInfo> records;
    ASSERT_EQ(plan.getTangentIntersectionPoints(records, 0, 1, 1), 1);
    ASSERT_EQ(typesOf(records), (std::vector<int>{VdSt::kPIPlanEnd, VdSt::kPICurve, VdSt::kPIPlanEnd}));
    const PIInfo pi = records[1]; // a copy: records is filled again below
    EXPECT_NEAR(pi.radius, -radius, 1e-9); // counter-clockwise: negative
    EXPECT_EQ(pi.isLeft, 1);
    EXPECT_EQ(pi.startIndex, 1);
    EXPECT_EQ(pi.endIndex, 1);
    EXPECT_EQ(pi.spiralInLength, -1e20);
    EXPECT_EQ(pi.startPoint, curve->startPoint(0));
    EXPECT_EQ(pi.endPoint, curve->endPoint(0));
    const double tangentLength = radius * std::tan(sweep / 2);
    EXPECT_NEAR(pi.station, 80.0 + tangentLength, 1e-9);
    EXPECT_NEAR(pi.point.distanceTo(AcGePoint2d(0, 0) + unitAt(0.3) * (80.0 + tangentLength)), 0.0, 1e-9);
    EXPECT_NEAR(pi.point.distanceTo(curve->pointAtParam(0.5)), radius * (1 / std::cos(sweep / 2) - 1), 1e-9);
    for (int i : {0, 1, 2})
        EXPECT_EQ(records[i].isEditable, 1);

    const PIInfo& start = records[0];
    EXPECT_EQ(start.point, AcGePoint2d(0, 0));
    EXPECT_EQ(start.station, 0.0);
    EXPECT_EQ(start.isMarker, 1);
    EXPECT_EQ(start.startIndex, 0);
    const PIInfo& end = records[2];
    EXPECT_NEAR(end.station, plan.endStation(), 1e-9);
    EXPECT_EQ(end.point, plan.endPoint());
    EXPECT_EQ(end.startIndex, 2);
    EXPECT_EQ(end.endIndex, 2);

    // Two tangents meeting in a kink to the right.
    VdRsAlignmentPlan kink(nullptr);
    ASSERT_EQ(kink.append(new VdRsEntityTangent(AcGePoint2d(0, 0), AcGePoint2d(10, 0))), 1);
    ASSERT_EQ(kink.append(new VdRsEntityTangent(AcGePoint2d(10, 0), AcGePoint2d(20, -5))), 1);
    ASSERT_EQ(kink.getTangentIntersectionPoints(records, 0, 1, 0), 1);
    ASSERT_EQ(typesOf(records), (std::vector<int>{VdSt::kPIPlanEnd, VdSt::kPIVertex, VdSt::kPIPlanEnd}));
    EXPECT_EQ(records[1].point, AcGePoint2d(10, 0));
    EXPECT_EQ(records[1].isLeft, 0);
    EXPECT_EQ(records[1].startIndex, 0);
    EXPECT_EQ(records[1].endIndex, 1);
    EXPECT_NEAR(records[1].station, 10.0, 1e-9);
    EXPECT_EQ(records[1].startPoint, AcGePoint2d(0, 0));
    EXPECT_EQ(records[1].endPoint, AcGePoint2d(20, -5));
    EXPECT_NEAR(records[2].station, 10.0 + std::sqrt(125.0), 1e-9);
    EXPECT_EQ(records[2].startIndex, 1);

    // The older form gives the same joint, turning right.
    AcGePoint2dArray points;
    AcGeDoubleArray stations;
    AcGeIntArray turns;
    AcGeIntArray startIndices;
    ASSERT_EQ(kink.getTangentIntersectionPoints(points, stations, turns, nullptr, nullptr, &startIndices, nullptr),
              1);
    ASSERT_EQ(points.length(), 1);
    EXPECT_EQ(points[0], AcGePoint2d(10, 0));
    EXPECT_NEAR(stations[0], 10.0, 1e-9);
    EXPECT_EQ(turns[0], 0);
    EXPECT_EQ(startIndices[0], 0);

    // And the PI of the curve plan through its tangent lines.
    points.setLogicalLength(0);
    stations.setLogicalLength(0);
    turns.setLogicalLength(0);
    AcGeIntArray endIndices;
    ASSERT_EQ(plan.getTangentIntersectionPoints(points, stations, turns, nullptr, nullptr, nullptr, &endIndices), 1);
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(points[0].distanceTo(pi.point), 0.0, 1e-9);
    EXPECT_EQ(turns[0], 1);
    EXPECT_EQ(endIndices[0], 2);
}

TEST(VdRsAlignmentPlanPI, ReverseAndCompoundCurves)
{
    struct Case
    {
        const char* name;
        bool secondRight;
        int secondAddsToPrevious;
        std::vector<int> types;
    };
    const Case cases[] = {
        {"reverse", false, 1, {VdSt::kPIGroup, VdSt::kPICompound, VdSt::kPIGroup}},
        {"compound, own PI", true, 0, {VdSt::kPIGroup, VdSt::kPICompound, VdSt::kPIGroup}},
        {"compound, one PI", true, 1, {VdSt::kPIGroup}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VdRsAlignmentPlan plan(nullptr);
        PlanBuilder builder(plan, AcGePoint2d(0, 0), 0.0);
        builder.tangent(50.0);
        VdRsEntityCurve* first = builder.curve(200.0, 0.4, true);
        VdRsEntityCurve* second = builder.curve(250.0, 0.3, c.secondRight, c.secondAddsToPrevious);
        builder.tangent(50.0);

        AcArray<PIInfo> records;
        ASSERT_EQ(plan.getTangentIntersectionPoints(records, 0, 0, 1), 1);
        ASSERT_EQ(typesOf(records), c.types);
        if (records.length() == 1)
        {
            // One PI for both curves: the group's tangent lines meet after the whole turn.
            EXPECT_EQ(records[0].startIndex, 1);
            EXPECT_EQ(records[0].endIndex, 2);
            EXPECT_EQ(records[0].radius, -1e20);
            EXPECT_EQ(records[0].isEditable, 0);
            EXPECT_NEAR(turnBetween(records[0].point - records[0].startPoint, records[0].endPoint - records[0].point),
                        0.7, 1e-9);
            // Not offered for editing through a marker either: without markers the same.
            ASSERT_EQ(plan.getTangentIntersectionPoints(records, 0, 0, 0), 1);
            EXPECT_EQ(typesOf(records), c.types);
            continue;
        }
        // Each curve is a PI of its own with its signed radius and its own tangent length.
        EXPECT_NEAR(records[0].radius, 200.0, 1e-9);
        EXPECT_NEAR(records[2].radius, c.secondRight ? 250.0 : -250.0, 1e-9);
        EXPECT_NEAR(records[0].point.distanceTo(records[0].startPoint), 200.0 * std::tan(0.2), 1e-9);
        EXPECT_NEAR(records[2].point.distanceTo(records[2].endPoint), 250.0 * std::tan(0.15), 1e-9);
        EXPECT_EQ(records[0].isLeft, 0);
        EXPECT_EQ(records[2].isLeft, c.secondRight ? 0 : 1);
        EXPECT_EQ(records[0].startIndex, 1);
        EXPECT_EQ(records[2].startIndex, 2);
        EXPECT_EQ(records[0].isEditable, 0);
        EXPECT_EQ(records[2].isEditable, 0);
        // The joint between two plain curves can be edited.
        const PIInfo& joint = records[1];
        EXPECT_EQ(joint.point, first->endPoint(0));
        EXPECT_EQ(joint.point, second->startPoint(0));
        EXPECT_NEAR(joint.station, 50.0 + 200.0 * 0.4, 1e-9);
        EXPECT_EQ(joint.startIndex, 1);
        EXPECT_EQ(joint.endIndex, 2);
        EXPECT_EQ(joint.isMarker, 1);
        EXPECT_EQ(joint.isEditable, 1);

        ASSERT_EQ(plan.getTangentIntersectionPoints(records, 0, 0, 0), 1);
        EXPECT_EQ(typesOf(records), (std::vector<int>{VdSt::kPIGroup, VdSt::kPIGroup}));
    }
}

TEST(VdRsAlignmentPlanPI, AGroupOfHalfACircleOrMoreIsSplitInTwo)
{
    const double radius = 100.0;
    // One curve of 200 degrees: cut at its middle.
    VdRsAlignmentPlan plan(nullptr);
    PlanBuilder builder(plan, AcGePoint2d(0, 0), 0.0);
    builder.tangent(30.0);
    VdRsEntityCurve* curve = builder.curve(radius, 200.0 * kPi / 180, true);
    builder.tangent(30.0);
    AcArray<PIInfo> records;
    ASSERT_EQ(plan.getTangentIntersectionPoints(records, 0, 0, 0), 1);
    ASSERT_EQ(typesOf(records), (std::vector<int>{VdSt::kPIGroup, VdSt::kPIGroup}));
    const AcGePoint2d middle = curve->pointAtParam(0.5);
    const double halfTangent = radius * std::tan(50.0 * kPi / 180);
    for (int i : {0, 1})
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].isSplit, 1);
        EXPECT_EQ(records[i].isEditable, 0);
        EXPECT_EQ(records[i].startIndex, 1);
        EXPECT_EQ(records[i].endIndex, 1);
        EXPECT_NEAR(records[i].radius, radius, 1e-9); // a half of one curve keeps its radius
        EXPECT_NEAR(records[i].point.distanceTo(records[i].startPoint), halfTangent, 1e-6);
        EXPECT_NEAR(records[i].point.distanceTo(records[i].endPoint), halfTangent, 1e-6);
    }
    EXPECT_EQ(records[0].startPoint, curve->startPoint(0));
    EXPECT_NEAR(records[0].endPoint.distanceTo(middle), 0.0, 1e-9);
    EXPECT_NEAR(records[1].startPoint.distanceTo(middle), 0.0, 1e-9);
    EXPECT_EQ(records[1].endPoint, curve->endPoint(0));
    EXPECT_NEAR(records[0].station, 30.0 + halfTangent, 1e-6);
    EXPECT_NEAR(records[1].station, 30.0 + radius * 100.0 * kPi / 180 + halfTangent, 1e-6);

    // Two curves of 100 degrees in one PI: halved exactly at their joint.
    VdRsAlignmentPlan two(nullptr);
    PlanBuilder twoBuilder(two, AcGePoint2d(0, 0), 0.0);
    twoBuilder.tangent(30.0);
    twoBuilder.curve(radius, 100.0 * kPi / 180, false);
    twoBuilder.curve(radius, 100.0 * kPi / 180, false, 1);
    twoBuilder.tangent(30.0);
    ASSERT_EQ(two.getTangentIntersectionPoints(records, 0, 0, 0), 1);
    ASSERT_EQ(typesOf(records), (std::vector<int>{VdSt::kPIGroup, VdSt::kPIGroup}));
    EXPECT_EQ(records[0].startIndex, 1);
    EXPECT_EQ(records[0].endIndex, 1);
    EXPECT_EQ(records[1].startIndex, 2);
    EXPECT_EQ(records[1].endIndex, 2);
    EXPECT_EQ(records[0].isLeft, 1);
    EXPECT_EQ(records[1].isLeft, 1);
    EXPECT_NEAR(records[0].radius, -radius, 1e-9);
    EXPECT_EQ(records[0].endPoint, two.at(1)->endPoint(0));
    EXPECT_NEAR(records[1].point.distanceTo(records[1].endPoint), halfTangent, 1e-6);
}

TEST(VdRsAlignmentPlanPI, BreaksAndCurvesAfterThem)
{
    // A break between two tangents is marked with its neighbours' indices.
    VdRsAlignmentPlan plan(nullptr);
    PlanBuilder builder(plan, AcGePoint2d(0, 0), 0.0);
    builder.tangent(40.0);
    builder.breakTo(-0.2);
    builder.tangent(40.0);
    AcArray<PIInfo> records;
    ASSERT_EQ(plan.getTangentIntersectionPoints(records, 0, 1, 1), 1);
    ASSERT_EQ(typesOf(records), (std::vector<int>{VdSt::kPIPlanEnd, VdSt::kPIBreak, VdSt::kPIPlanEnd}));
    EXPECT_EQ(records[1].point, AcGePoint2d(40, 0));
    EXPECT_NEAR(records[1].station, 40.0, 1e-9);
    EXPECT_EQ(records[1].startIndex, 0);
    EXPECT_EQ(records[1].endIndex, 2);
    EXPECT_EQ(records[1].isMarker, 1);
    for (int i : {0, 1, 2})
        EXPECT_EQ(records[i].isEditable, 1);
    ASSERT_EQ(plan.getTangentIntersectionPoints(records, 0, 0, 0), 1);
    EXPECT_EQ(records.length(), 0);

    // A curve after a break or a switch, with no group open before it, is a PI of its own: its
    // back line is its own start tangent.
    for (bool viaSwitch : {false, true})
    {
        SCOPED_TRACE(viaSwitch ? "switch" : "break");
        VdRsAlignmentPlan railway(nullptr);
        PlanBuilder rail(railway, AcGePoint2d(0, 0), 0.0);
        rail.tangent(40.0);
        if (viaSwitch)
            rail.railSwitch();
        else
            rail.breakTo(-0.2);
        VdRsEntityCurve* curve = rail.curve(150.0, 0.5, true);
        rail.tangent(40.0);
        ASSERT_EQ(railway.getTangentIntersectionPoints(records, 0, 0, 1), 1);
        const std::vector<int> expected = viaSwitch ? std::vector<int>{VdSt::kPICurve}
                                                    : std::vector<int>{VdSt::kPIBreak, VdSt::kPICurve};
        ASSERT_EQ(typesOf(records), expected);
        const PIInfo& pi = records[records.length() - 1];
        EXPECT_EQ(pi.startIndex, 2);
        EXPECT_EQ(pi.endIndex, 2);
        EXPECT_NEAR(pi.point.distanceTo(curve->startPoint(0)), 150.0 * std::tan(0.25), 1e-9);
        EXPECT_NEAR(pi.point.distanceTo(curve->endPoint(0)), 150.0 * std::tan(0.25), 1e-9);
        EXPECT_NEAR(pi.station, 40.0 + 150.0 * std::tan(0.25), 1e-9);
    }
}

TEST(VdRsAlignmentPlanPI, ParallelTangentsGiveTheUndefinedPoint)
{
    // Two spirals turning opposite ways through the same angle: the tangent lines are parallel.
    VdRsAlignmentPlan plan(nullptr);
    PlanBuilder builder(plan, AcGePoint2d(0, 0), 0.0);
    builder.tangent(20.0);
    builder.spiral(kInfinite, 200.0, 50.0, true);
    builder.spiral(kInfinite, 200.0, 50.0, false);
    builder.tangent(20.0);
    ASSERT_NEAR(std::remainder(plan.at(3)->startDirection(0), 2 * kPi), 0.0, 1e-9);
    AcArray<PIInfo> records;
    ASSERT_EQ(plan.getTangentIntersectionPoints(records, 0, 0, 0), 1);
    ASSERT_EQ(typesOf(records), (std::vector<int>{VdSt::kPISpiralSpiral}));
    EXPECT_EQ(records[0].point, AcGePoint2d(-1e20, -1e20));
    EXPECT_NEAR(records[0].station, 20.0, 1e-9);
    EXPECT_NEAR(records[0].spiralInLength, 50.0, 1e-9);
    EXPECT_EQ(records[0].radius, -1e20);

    // The older form leaves such a group out.
    AcGePoint2dArray points;
    AcGeDoubleArray stations;
    AcGeIntArray turns;
    ASSERT_EQ(plan.getTangentIntersectionPoints(points, stations, turns, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(points.length(), 0);
}

TEST(VdRsAlignmentPlanPI, JointsOnBothSidesOfAFullTurnAreContinuous)
{
    // The entry spiral ends heading just above 0, the curve starts heading just below 2 pi:
    // 4e-8 apart, one direction.
    VdRsAlignmentPlan plan(nullptr);
    PlanBuilder builder(plan, AcGePoint2d(0, 0), 0.1 + 2e-8);
    builder.tangent(50.0);
    builder.spiral(kInfinite, 250.0, 50.0, true);
    ASSERT_NEAR(plan.at(1)->endDirection(0), 2e-8, 2e-9);
    builder.setDirection(2 * kPi - 2e-8);
    builder.curve(250.0, 0.3, true);
    ASSERT_GT(plan.at(2)->startDirection(0), 6.0);
    builder.spiral(250.0, kInfinite, 50.0, true);
    builder.tangent(50.0);
    AcArray<PIInfo> records;
    ASSERT_EQ(plan.getTangentIntersectionPoints(records, 0, 0, 0), 1);
    ASSERT_EQ(typesOf(records), (std::vector<int>{VdSt::kPISpiralCurveSpiral}));
    EXPECT_NEAR(records[0].radius, 250.0, 1e-9);
    EXPECT_EQ(records[0].startIndex, 1);
    EXPECT_EQ(records[0].endIndex, 3);
}

TEST(VdRsAlignmentPlanPI, AnEmptyPlanAndAPlanEndingInACurve)
{
    VdRsAlignmentPlan empty(nullptr);
    AcArray<PIInfo> records;
    records.append(PIInfo());
    EXPECT_EQ(empty.getTangentIntersectionPoints(records, 0, 1, 1), 1);
    EXPECT_EQ(records.length(), 0);

    const PIInfo blank;
    EXPECT_EQ(blank.point, AcGePoint2d(-1e20, -1e20));
    EXPECT_EQ(blank.type, -1);
    EXPECT_EQ(blank.startIndex, -1);
    EXPECT_EQ(blank.radius, -1e20);

    // The plan ends inside the curve: its forward line is the curve's end tangent.
    VdRsAlignmentPlan plan(nullptr);
    PlanBuilder builder(plan, AcGePoint2d(0, 0), 0.0);
    builder.tangent(10.0);
    VdRsEntityCurve* curve = builder.curve(100.0, 0.8, false);
    ASSERT_EQ(plan.getTangentIntersectionPoints(records, 0, 1, 0), 1);
    ASSERT_EQ(typesOf(records), (std::vector<int>{VdSt::kPIPlanEnd, VdSt::kPIGroup, VdSt::kPIPlanEnd}));
    EXPECT_NEAR(records[1].point.distanceTo(curve->endPoint(0)), 100.0 * std::tan(0.4), 1e-9);
    EXPECT_NEAR(records[1].radius, -100.0, 1e-9);
    EXPECT_EQ(records[1].endIndex, 1);
    // A plain curve last in the plan does not let its neighbour be edited.
    EXPECT_EQ(records[0].isEditable, 0);
    EXPECT_EQ(records[1].isEditable, 0);
}
} // namespace
} // namespace vdRsAlignmentPlanPITest
