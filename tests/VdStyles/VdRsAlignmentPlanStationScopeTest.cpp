// The plan's station scope: while one is open, every station and projection query answers
// exactly (same bits) what the walk over the elements answers without it, on plans of
// tangents, spirals and curves, with zero-length breaks and switches, a hairpin whose two legs
// are equally near the points between them, a spiral with an offset and a damaged spiral; and
// a change to the plan or one of its elements inside a scope is seen by the next query.

#include "VdRsAlignmentPlan.h"
#include "VdRsEntityBreak.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntitySwitch.h"
#include "VdRsEntityTangent.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vdRsAlignmentPlanStationScopeTest
{
namespace
{
class StationScopeTest : public vdStoreTest::StoreTest
{
};

constexpr double kPi = std::numbers::pi;
constexpr double kInfinite = 1e20;

// Appends elements from the plan's running end and heading (radians from the X axis).
class Chain
{
public:
    explicit Chain(VdRsAlignmentPlan& plan, const AcGePoint2d& start = AcGePoint2d(0, 0), double heading = 0.0)
        : m_plan(plan), m_point(start), m_heading(heading)
    {
    }
    void tangent(double length)
    {
        add(new VdRsEntityTangent(m_point, m_point + AcGeVector2d(std::cos(m_heading), std::sin(m_heading)) * length));
    }
    // A curve turning right (clockwise) or left through the angle.
    void curve(double radius, double sweep, bool right)
    {
        const double side = right ? -1.0 : 1.0;
        const double towards = m_heading + side * kPi / 2;
        const AcGePoint2d centre = m_point + AcGeVector2d(std::cos(towards), std::sin(towards)) * radius;
        AcGeVector2d spoke = m_point - centre;
        spoke.rotateBy(side * sweep);
        add(new VdRsEntityCurve(m_point, centre, centre + spoke, right ? 1 : 0));
    }
    // Radii signed, positive turning clockwise.
    void spiral(double startRadius, double endRadius, double length, double offset = 0.0)
    {
        add(new VdRsEntitySpiral(m_point, startRadius, m_heading, endRadius, length, offset));
    }
    void add(VdRsEntity* element)
    {
        ASSERT_EQ(m_plan.append(element), 1);
        m_point = m_plan.last()->endPoint(0);
        const double heading = m_plan.last()->endDirection(0);
        if (heading != -1e20)
            m_heading = heading;
    }

private:
    VdRsAlignmentPlan& m_plan;
    AcGePoint2d m_point;
    double m_heading;
};

// Every answer of the plan's station queries for the stations and points, written so that two
// runs compare bit for bit (hex floats).
std::vector<std::string> answers(const VdRsAlignmentPlan& plan, const std::vector<double>& stations,
                                 const std::vector<AcGePoint2d>& points)
{
    std::vector<std::string> lines;
    auto line = [&lines](std::initializer_list<double> values) {
        std::ostringstream out;
        out << std::hexfloat;
        for (const double v : values)
            out << v << ' ';
        lines.push_back(out.str());
    };
    line({plan.endStation(), plan.length(), static_cast<double>(plan.isValid())});
    for (const double s : stations)
    {
        double fraction = -7.0;
        const int index = plan.findEntity(s, &fraction);
        const AcGePoint2d on = plan.pointLocation(s, 0.0);
        const AcGePoint2d aside = plan.pointLocation(s, -3.5);
        const AcGeVector2d along = plan.direction(s);
        line({s, static_cast<double>(index), fraction, plan.paramAtStation(s), on.x, on.y, aside.x, aside.y, along.x,
              along.y, plan.degree(s), static_cast<double>(plan.isStationValid(s))});
    }
    for (const double param : {-0.5, 0.0, 0.25, 1.0, 1.75, 2.5, 3.0, 4.0, 5.999, 6.0, 7.0, 9.0, 40.0})
        line({param, plan.stationAtParam(param)});
    for (const AcGePoint2d& p : points)
    {
        const AcGePoint2d so = plan.stationOffset(p);
        double fraction = -7.0;
        const int index = plan.findEntity(p, &fraction);
        line({p.x, p.y, so.x, so.y, static_cast<double>(index), fraction});
    }
    return lines;
}

// Stations at, just around and between the joints, beyond both ends, and no station at all;
// points on the plan and on either side, and a grid over the plan's box and around it.
void probes(const VdRsAlignmentPlan& plan, std::vector<double>& stations, std::vector<AcGePoint2d>& points)
{
    const double end = plan.endStation();
    std::vector<double> joints{0.0};
    for (int i = 0; i < plan.count(); ++i)
        joints.push_back(joints.back() + plan.at(i)->length(0));
    for (const double joint : joints)
        for (const double d : {-1e-9, -1e-12, 0.0, 1e-12, 1e-9})
            stations.push_back(joint + d);
    for (int k = 0; k <= 40; ++k)
        stations.push_back(end * k / 40.0);
    for (const double s : {-1.0, end + 1.0, -1e20, std::numeric_limits<double>::quiet_NaN()})
        stations.push_back(s);

    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (int k = 0; k <= 30; ++k)
    {
        const double s = end * k / 30.0;
        for (const double offset : {0.0, 2.0, -15.0})
        {
            const AcGePoint2d p = plan.pointLocation(s, offset);
            if (p.x == -1e20)
                continue;
            points.push_back(p);
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    const double margin = 0.3 * std::max(maxX - minX, maxY - minY) + 10.0;
    for (int i = 0; i <= 12; ++i)
        for (int j = 0; j <= 12; ++j)
            points.emplace_back(minX - margin + (maxX - minX + 2 * margin) * i / 12.0,
                                minY - margin + (maxY - minY + 2 * margin) * j / 12.0);
}

struct Road
{
    const char* name;
    std::function<void(VdRsAlignmentPlan&)> build;
};

const Road kRoads[] = {
    {"bends both ways with transitions",
     [](VdRsAlignmentPlan& plan) {
         Chain road(plan, AcGePoint2d(5000, -2000), 0.4);
         road.tangent(120);
         road.spiral(kInfinite, 300, 60);
         road.curve(300, 0.6, true);
         road.spiral(300, kInfinite, 60);
         road.tangent(80);
         road.spiral(-kInfinite, -250, 50);
         road.curve(250, 0.9, false);
         road.spiral(-250, -kInfinite, 50);
         road.tangent(100);
     }},
    {"a hairpin whose legs lie 60 apart",
     [](VdRsAlignmentPlan& plan) {
         Chain road(plan);
         road.tangent(200);
         road.curve(30, kPi, false);
         road.tangent(200);
     }},
    {"breaks and a switch at the joints",
     [](VdRsAlignmentPlan& plan) {
         Chain road(plan);
         road.tangent(100);
         road.add(new VdRsEntityBreak(AcGePoint2d(100, 0), 0.0, kPi / 2));
         auto* junction = new VdRsEntitySwitch;
         junction->setPosition(AcGePoint2d(100, 0));
         road.add(junction);
         road.add(new VdRsEntityTangent(100, 0, 100, 50));
         road.curve(40, 1.0, true);
     }},
    {"a spiral drawn at an offset",
     [](VdRsAlignmentPlan& plan) {
         const VdRsEntitySpiral trial(AcGePoint2d(100, 0), kInfinite, 0.0, 120, 70, 4.0);
         ASSERT_EQ(plan.append(new VdRsEntityTangent(AcGePoint2d(0, 0), trial.startPoint(0))), 1);
         Chain road(plan, trial.startPoint(0), plan.last()->endDirection(0));
         road.add(new VdRsEntitySpiral(trial));
         road.tangent(50);
     }},
    {"a spiral of no usable length among tangents",
     [](VdRsAlignmentPlan& plan) {
         Chain road(plan);
         road.tangent(100);
         auto* damaged = new VdRsEntitySpiral(AcGePoint2d(100, 0), kInfinite, 0.0, 200, -30, 0.0);
         const AcGePoint2d end = damaged->endPoint(0);
         if (plan.append(damaged) == 0)
         {
             delete damaged;
             return;
         }
         if (end.x != -1e20)
             road.add(new VdRsEntityTangent(end, end + AcGeVector2d(60, 0)));
     }},
};

TEST_F(StationScopeTest, AnswersInsideAScopeAreTheWalksBitForBit)
{
    for (const Road& road : kRoads)
    {
        SCOPED_TRACE(road.name);
        VdRsAlignmentPlan plan;
        road.build(plan);
        ASSERT_GT(plan.count(), 0);
        std::vector<double> stations;
        std::vector<AcGePoint2d> points;
        probes(plan, stations, points);
        const std::vector<std::string> walked = answers(plan, stations, points);
        std::vector<std::string> kept;
        {
            const VdRsAlignmentPlan::StationScope scope(plan);
            // Nested scopes keep what the outer one took.
            const VdRsAlignmentPlan::StationScope inner(plan);
            kept = answers(plan, stations, points);
        }
        ASSERT_EQ(kept.size(), walked.size());
        for (std::size_t i = 0; i < walked.size(); ++i)
            EXPECT_EQ(kept[i], walked[i]) << "answer " << i;
        // Closed again, the walk answers as before.
        EXPECT_EQ(answers(plan, stations, points), walked);
    }
}

// Where the hairpin's legs are equally near, the earlier leg holds the foot, with or without a
// scope; a point inside the curve gets its foot there.
TEST_F(StationScopeTest, TheEarlierOfEquallyNearElementsHoldsTheFoot)
{
    VdRsAlignmentPlan plan;
    kRoads[1].build(plan);
    const double curveLength = 30 * kPi;
    const struct
    {
        AcGePoint2d point;
        double station;
        double offset;
    } cases[] = {{{100, 30}, 100, -30}, {{150, 30}, 150, -30}, {{220, 30}, 200 + curveLength / 2, -10},
                 {{100, 75}, 200 + curveLength + 100, 15}};
    for (const bool scoped : {false, true})
    {
        std::unique_ptr<VdRsAlignmentPlan::StationScope> scope;
        if (scoped)
            scope = std::make_unique<VdRsAlignmentPlan::StationScope>(plan);
        for (const auto& c : cases)
        {
            const AcGePoint2d so = plan.stationOffset(c.point);
            EXPECT_NEAR(so.x, c.station, 1e-9) << c.point.x << "," << c.point.y << " scoped " << scoped;
            EXPECT_NEAR(so.y, c.offset, 1e-9) << c.point.x << "," << c.point.y << " scoped " << scoped;
        }
    }
}

TEST_F(StationScopeTest, AChangeInsideAScopeIsSeenByTheNextQuery)
{
    const std::vector<std::pair<const char*, std::function<void(VdRsAlignmentPlan&)>>> changes = {
        {"an element's own setter",
         [](VdRsAlignmentPlan& plan) { plan.at(2)->asSpiral()->setBaseLength(45.0); }},
        {"a tangent moved by its setter",
         [](VdRsAlignmentPlan& plan) {
             VdRsEntityTangent* first = plan.first()->asTangent();
             first->set(first->startPoint(0) - AcGeVector2d(30, 0), first->endPoint(0));
         }},
        {"an element appended", [](VdRsAlignmentPlan& plan) { Chain(plan, plan.endPoint(), plan.endDirection()).tangent(75); }},
        {"the last element removed", [](VdRsAlignmentPlan& plan) { plan.removeLast(); }},
        {"the plan moved", [](VdRsAlignmentPlan& plan) { plan.move(AcGeVector2d(3, -4)); }},
        {"the plan replaced by a copy of another",
         [](VdRsAlignmentPlan& plan) {
             VdRsAlignmentPlan other;
             kRoads[1].build(other);
             plan = other;
         }},
    };
    for (const auto& [name, change] : changes)
    {
        SCOPED_TRACE(name);
        VdRsAlignmentPlan plan;
        Chain road(plan);
        road.tangent(100);
        road.spiral(kInfinite, 200, 40);
        road.spiral(200, kInfinite, 40);
        road.tangent(100);
        const VdRsAlignmentPlan::StationScope scope(plan);
        std::vector<double> stations;
        std::vector<AcGePoint2d> points;
        probes(plan, stations, points);
        answers(plan, stations, points);
        change(plan);
        // A copy is a plan of its own, outside any scope: it answers by the walk.
        const VdRsAlignmentPlan fresh(plan);
        EXPECT_EQ(answers(plan, stations, points), answers(fresh, stations, points));
    }
}
} // namespace
} // namespace vdRsAlignmentPlanStationScopeTest
