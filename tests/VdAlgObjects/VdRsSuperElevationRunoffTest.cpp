// The runoff calculation of a superelevation curve and the building of an alignment's curves:
// critical stations checked against hand computations with the standard table, the runoff
// shape chosen by the neighbours of a curve, the widening, the reports, and calculate,
// refresh and clearEmpty on the container.

#include "VdAgTableSuperElevation.h"
#include "VdAgTableSuperElevationManager.h"
#include "VdDbAlignment.h"
#include "VdRsSuperElevation.h"
#include "VdRsSuperElevationCriticalStation.h"
#include "VdRsSuperElevationCurve.h"
#include "vdagCallbacks.h"
#include "vdagFunctions.h"

#include "VdRsAlignmentPlan.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"

#include "TempFolder.h"

#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vdRsSuperElevationRunoffTest
{
namespace
{
using Curve = VdRsSuperElevationCurve;
using Station = VdRsSuperElevationCriticalStation;

// --- Plans ---

// One element of a test plan: a tangent, a circular curve or a spiral (entering a curve of the
// radius when `in`, leaving it otherwise), `length` long.
struct Element
{
    char kind; // 't', 'c' or 's'
    double length;
    double radius = 0.0;
    bool clockwise = false;
    bool in = true;
};

Element tangent(double length)
{
    return {'t', length};
}

Element arc(double radius, double length, bool clockwise)
{
    return {'c', length, radius, clockwise};
}

Element spiral(double radius, double length, bool clockwise, bool in)
{
    return {'s', length, radius, clockwise, in};
}

// The elements chained end to end from the origin heading east, numbered 1, 2, ...
void buildPlan(VdRsAlignmentPlan& plan, const std::vector<Element>& elements)
{
    plan.removeAll();
    AcGePoint2d at(0.0, 0.0);
    double heading = 0.0;
    int number = 1;
    for (const Element& e : elements)
    {
        VdRsEntity* entity = nullptr;
        if (e.kind == 't')
        {
            const AcGePoint2d end(at.x + e.length * std::cos(heading), at.y + e.length * std::sin(heading));
            entity = new VdRsEntityTangent(at, end);
        }
        else if (e.kind == 'c')
        {
            // The centre lies right of the heading for a clockwise turn, left otherwise.
            const double side = e.clockwise ? -1.0 : 1.0;
            const AcGePoint2d centre(at.x - side * e.radius * std::sin(heading),
                                     at.y + side * e.radius * std::cos(heading));
            const double sweep = side * e.length / e.radius;
            const double a0 = std::atan2(at.y - centre.y, at.x - centre.x);
            const AcGePoint2d end(centre.x + e.radius * std::cos(a0 + sweep), centre.y + e.radius * std::sin(a0 + sweep));
            entity = new VdRsEntityCurve(at, centre, end, e.clockwise ? 1 : 0);
        }
        else
        {
            const double sign = e.clockwise ? 1.0 : -1.0;
            entity = e.in ? new VdRsEntitySpiral(at, sign * 1e20, heading, e.radius, e.length, 0.0)
                          : new VdRsEntitySpiral(at, sign * e.radius, heading, 1e20, e.length, 0.0);
        }
        entity->setNumber(number++);
        plan.append(entity);
        at = entity->endPoint(0);
        heading = entity->endDirection(0);
    }
}

// --- Reports ---

struct Report
{
    int type;
    std::wstring title;
    std::wstring message;
    std::wstring second;
    bool placed;
};

std::vector<Report>& reports()
{
    static std::vector<Report> list;
    return list;
}

void collect(VdSt::EventType type, const CString& title, const CString& message, const CString& second,
             AcGePoint2d* place, const AcDbObjectId&)
{
    reports().push_back({type, static_cast<const wchar_t*>(title), static_cast<const wchar_t*>(message),
                         static_cast<const wchar_t*>(second), place != nullptr});
}

bool reported(const std::wstring& text)
{
    for (const Report& r : reports())
        if (r.message.find(text) != std::wstring::npos || r.second.find(text) != std::wstring::npos)
            return true;
    return false;
}

// --- The fixture: the module, a table folder with the standard table "Стандарт", a sink ---

class RunoffTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }

    void SetUp() override
    {
        tables = vdagTableSuperElevationManager();
        ASSERT_NE(tables, nullptr);
        tables->setPath(CString((folder.path().wstring() + L"/").c_str()));
        tables->reload();
        VdAgTableSuperElevation* standard = tables->createTable(L"Стандарт");
        ASSERT_NE(standard, nullptr);
        ASSERT_EQ(tables->save(standard), 1);
        templ.setTableSuperElevationName(L"стандарт"); // found without regard to case
        alignment = std::make_unique<VdDbAlignment>();
        container = std::make_unique<VdRsSuperElevation>(alignment.get());
        reports().clear();
        vdagSetRiseEventFunc(collect);
    }
    void TearDown() override
    {
        vdagSetRiseEventFunc(nullptr);
        container.reset();
        alignment.reset();
        tables->reload();
        tables->setPath(CString());
    }

    void plan(const std::vector<Element>& elements) { buildPlan(alignment->plan(), elements); }
    // The curve built for the plan element at the position alone.
    Curve* refreshOne(int position)
    {
        AcArray<int> positions;
        positions.append(position);
        container->refresh(positions, 1, &templ);
        return container->atNumber(position + 1);
    }

    TempFolder folder;
    VdAgTableSuperElevationManager* tables = nullptr;
    Curve templ;
    std::unique_ptr<VdDbAlignment> alignment;
    std::unique_ptr<VdRsSuperElevation> container;
};

// A record as the tests write it: type, station and the four outside grades of the outer
// lane, outer shoulder, inner lane and inner shoulder.
struct Expected
{
    int type;
    double station;
    double outerLane;
    double outerShoulder;
    double innerLane;
    double innerShoulder;
};

void expectRecords(const Curve& curve, bool clockwise, const std::vector<Expected>& expected)
{
    ASSERT_EQ(curve.count(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const Station& s = curve.at(static_cast<int>(i));
        const Expected& e = expected[i];
        const std::string at = "record " + std::to_string(i) + " (type " + std::to_string(e.type) + ")";
        EXPECT_EQ(static_cast<int>(s.stationType()), e.type) << at;
        EXPECT_NEAR(s.station(), e.station, 1e-6) << at;
        EXPECT_NEAR(clockwise ? s.gradeLaneOutsideLeft() : s.gradeLaneOutsideRight(), e.outerLane, 1e-12) << at;
        EXPECT_NEAR(clockwise ? s.gradeShoulderOutsideLeft() : s.gradeShoulderOutsideRight(), e.outerShoulder, 1e-12)
            << at;
        EXPECT_NEAR(clockwise ? s.gradeLaneOutsideRight() : s.gradeLaneOutsideLeft(), e.innerLane, 1e-12) << at;
        EXPECT_NEAR(clockwise ? s.gradeShoulderOutsideRight() : s.gradeShoulderOutsideLeft(), e.innerShoulder, 1e-12)
            << at;
        // The inside parts keep the normal crown.
        EXPECT_EQ(s.gradeLaneInsideLeft(), -0.02) << at;
        EXPECT_EQ(s.gradeShoulderInsideRight(), -0.04) << at;
    }
}

// A counter-clockwise curve of radius 750 from 300 to 450 on a plan 850 long: the standard
// table gives e = 0.035 (between 0.04 at 700 and 0.03 at 800), no widening (0 beyond 610),
// runoff length 50 and shoulder distance 10. Start: S = 250, level at 250 + 0.02 * 50 / 0.055,
// planar at 250 + 0.04 * 50 / 0.055; e does not exceed the shoulder's 0.04, so no type 6.
TEST_F(RunoffTest, ANormalRunoffOnBothSidesOfALeftCurve)
{
    plan({tangent(300.0), arc(750.0, 150.0, false), tangent(400.0)});
    container->calculate(&templ);
    ASSERT_EQ(container->count(), 1);
    const Curve& curve = *container->first();
    EXPECT_STREQ(curve.name(), L"Кривая 1");
    EXPECT_EQ(curve.isCalculated(), 1);
    const double level = 0.02 * 50 / 0.055;
    const double planar = 0.04 * 50 / 0.055;
    expectRecords(curve, false,
                  {{1, 0.0, -0.02, -0.04, -0.02, -0.04},
                   {2, 240.0, -0.02, -0.04, -0.02, -0.04},
                   {3, 250.0, -0.02, -0.02, -0.02, -0.04},
                   {4, 250.0 + level, 0.0, 0.0, -0.02, -0.04},
                   {5, 250.0 + planar, 0.02, 0.02, -0.02, -0.04},
                   {7, 300.0, 0.035, 0.035, -0.035, -0.04},
                   {101, 450.0, 0.035, 0.035, -0.035, -0.04},
                   {103, 500.0 - planar, 0.02, 0.02, -0.02, -0.04},
                   {104, 500.0 - level, 0.0, 0.0, -0.02, -0.04},
                   {105, 500.0, -0.02, -0.02, -0.02, -0.04},
                   {106, 510.0, -0.02, -0.04, -0.02, -0.04},
                   {107, 850.0, -0.02, -0.04, -0.02, -0.04}});
    EXPECT_NEAR(curve.at(3).station(), 268.181818, 1e-6);
    EXPECT_NEAR(curve.at(4).station(), 286.363636, 1e-6);
    EXPECT_NEAR(curve.at(7).station(), 463.636364, 1e-6);
    EXPECT_NEAR(curve.at(8).station(), 481.818182, 1e-6);
    // Halfway between level and planar the outer lane rises at 0.01.
    const Station middle = container->criticalInterpolatedAt(277.272727);
    EXPECT_NEAR(middle.gradeLaneOutsideRight(), 0.01, 1e-8);
    EXPECT_EQ(middle.direction(), -1);
    // No widening: the widths stay normal.
    for (int i = 0; i < curve.count(); ++i)
    {
        EXPECT_EQ(curve.at(i).widthLaneOutsideLeft(), 10.0);
        EXPECT_EQ(curve.at(i).widthShoulderOutsideRight(), 5.0);
    }
    for (const wchar_t* notice : {L"Кривая 1: полный отгон виража в начале", L"Кривая 1: полный отгон виража в конце",
                                  L"Расчет кривой \"Кривая 1\": ПК "})
        EXPECT_TRUE(reported(notice));
    for (const Report& r : reports())
        EXPECT_EQ(r.title, L"Вираж");
}

// A clockwise curve of radius 150 from 400 to 500: e = 0.06 (the table's first grade), w = 0.9.
// The inner shoulder rotates from 375 + 0.02 * 25 / 0.04 = 387.5 (and back from 512.5); the
// inner lane widens by 0.9 over the 60 from the type-2 point at 340 to 400, its shoulder
// narrows as much.
TEST_F(RunoffTest, ASharpRightCurveRotatesTheInnerShoulderAndWidensTheInnerLane)
{
    plan({tangent(400.0), arc(150.0, 100.0, true), tangent(400.0)});
    container->calculate(&templ);
    ASSERT_EQ(container->count(), 1);
    const Curve& curve = *container->first();
    expectRecords(curve, true,
                  {{1, 0.0, -0.02, -0.04, -0.02, -0.04},
                   {2, 340.0, -0.02, -0.04, -0.02, -0.04},
                   {3, 350.0, -0.02, -0.02, -0.02, -0.04},
                   {4, 362.5, 0.0, 0.0, -0.02, -0.04},
                   {5, 375.0, 0.02, 0.02, -0.02, -0.04},
                   {6, 387.5, 0.04, 0.04, -0.04, -0.04},
                   {7, 400.0, 0.06, 0.06, -0.06, -0.06},
                   {101, 500.0, 0.06, 0.06, -0.06, -0.06},
                   {102, 512.5, 0.04, 0.04, -0.04, -0.04},
                   {103, 525.0, 0.02, 0.02, -0.02, -0.04},
                   {104, 537.5, 0.0, 0.0, -0.02, -0.04},
                   {105, 550.0, -0.02, -0.02, -0.02, -0.04},
                   {106, 560.0, -0.02, -0.04, -0.02, -0.04},
                   {107, 900.0, -0.02, -0.04, -0.02, -0.04}});
    struct Width
    {
        double station;
        double lane;
    };
    for (const Width& w : {Width{340.0, 10.0}, Width{350.0, 10.15}, Width{400.0, 10.9}, Width{500.0, 10.9},
                           Width{530.0, 10.45}, Width{560.0, 10.0}})
    {
        const Station s = container->criticalInterpolatedAt(w.station);
        EXPECT_NEAR(s.widthLaneOutsideRight(), w.lane, 1e-9) << w.station;
        EXPECT_NEAR(s.widthShoulderOutsideRight(), 15.0 - w.lane, 1e-9) << w.station;
        EXPECT_EQ(s.widthLaneOutsideLeft(), 10.0) << w.station; // the outer side does not widen
    }
    const Station between = container->criticalInterpolatedAt(381.25);
    EXPECT_NEAR(between.widthLaneOutsideRight(), 10.61875, 1e-9);
    EXPECT_NEAR(between.widthShoulderOutsideRight(), 4.38125, 1e-9);
    EXPECT_TRUE(reported(L"Отгон виража перед кривой. Уклон внутренней обочины меньше уклона виража. Добавлен "
                         L"управляющий пикет - начало вращения внутренней обочины."));
    EXPECT_TRUE(reported(L"Отгон виража после кривой. Уклон внутренней обочины меньше уклона виража. Добавлен "
                         L"управляющий пикет - конец вращения внутренней обочины."));
}

// Narrow shoulders (2.0) cannot give up the whole widening of 0.9 above the minimum of 1.5:
// the shoulder reaches 1.5 at 340 + 0.5 * 60 / 0.9 on the start, 560 - 0.5 * 60 / 0.9 on the
// end, where control points 8 and 108 are placed; past them the lane still widens and the
// shoulder keeps 1.5. The outer side widens too when asked; its own points 9 and 109 come only
// with shoulders of unequal widths.
TEST_F(RunoffTest, WideningPointsWhereTheShoulderReachesItsMinimum)
{
    plan({tangent(400.0), arc(150.0, 100.0, true), tangent(400.0)});
    struct Case
    {
        double left;
        double right;
        int outer;
        std::vector<int> points;
    };
    for (const Case& c : {Case{2.0, 2.0, 0, {8, 108}}, Case{2.0, 2.0, 1, {8, 108}}, Case{1.8, 2.0, 1, {9, 8, 108, 109}},
                          Case{5.0, 5.0, 1, {}}})
    {
        templ.setShoulderLeftNormalWidth(c.left);
        templ.setShoulderRightNormalWidth(c.right);
        templ.setUseWidthChangingForOutsideLine(c.outer);
        container->calculate(&templ);
        const Curve& curve = *container->first();
        std::vector<int> points;
        for (int i = 0; i < curve.count(); ++i)
        {
            const int type = curve.at(i).stationType();
            if (type == 8 || type == 9 || type == 108 || type == 109)
                points.push_back(type);
        }
        EXPECT_EQ(points, c.points) << c.left << " " << c.outer;
        if (c.points.empty())
            continue;
        const double at = 340.0 + 0.5 * 60.0 / 0.9;
        const Station point = curve.at(curve.findCriticalStationByType(Station::kStationInnerShoulderMinimumStart));
        EXPECT_NEAR(point.station(), at, 1e-9);
        EXPECT_NEAR(point.widthShoulderOutsideRight(), 1.5, 1e-9);
        EXPECT_NEAR(point.widthLaneOutsideRight(), 10.5, 1e-9);
        const Station full = container->criticalInterpolatedAt(400.0);
        EXPECT_NEAR(full.widthLaneOutsideRight(), 10.9, 1e-9);
        EXPECT_NEAR(full.widthShoulderOutsideRight(), 1.5, 1e-9);
        EXPECT_NEAR(full.widthLaneOutsideLeft(), c.outer ? 10.9 : 10.0, 1e-9);
        const int end = curve.findCriticalStationByType(Station::kStationInnerShoulderMinimumEnd);
        EXPECT_NEAR(curve.at(end).station(), 560.0 - 0.5 * 60.0 / 0.9, 1e-9);
        EXPECT_TRUE(reported(L"Добавлено изменение общей ширины внутренней полосы с обочиной в отгоне виража начала"));
        EXPECT_TRUE(
            reported(L"Расчитан учет изменения общей ширины внутренней полосы с обочиной в отгоне виража конца"));
    }
}

// The runoff shape of each end as the closing notice names it.
std::wstring shapeOf(const std::wstring& end)
{
    const std::vector<std::pair<std::wstring, std::wstring>> notices{
        {L": полный отгон виража в " + end, L"normal"},
        {L": переходной участок виража в " + end + L" (однонаправленные кривые)", L"same"},
        {L": неполный отгон виража в " + end + L" (разнонаправленные кривые)", L"opposite"}};
    for (const auto& [text, shape] : notices)
        if (reported(text))
            return shape;
    return L"none";
}

// One small plan per row of the two decision tables; the curve under test (radius 200) is the
// element at `position`. Spirals are 40 long, tangents as given; the table's same-direction
// tangent limit is 100, the opposite-direction one 60.
TEST_F(RunoffTest, TheNeighboursChooseTheRunoffOfEachEnd)
{
    const bool cw = true;
    const bool ccw = false;
    const Element curve = arc(200.0, 100.0, cw);
    struct Case
    {
        const char* row;
        std::vector<Element> elements;
        int position;
        const wchar_t* start;
        const wchar_t* end;
    };
    const std::vector<Case> cases{
        {"first element", {curve, tangent(300.0)}, 0, L"none", L"normal"},
        {"spiral first", {spiral(200.0, 40.0, cw, true), curve, tangent(300.0)}, 1, L"none", L"normal"},
        {"spiral after a tangent", {tangent(300.0), spiral(200.0, 40.0, cw, true), curve, tangent(300.0)}, 2,
         L"normal", L"normal"},
        {"spiral, tangent, flat", {arc(5000.0, 50.0, ccw), tangent(80.0), spiral(200.0, 40.0, cw, true), curve, tangent(300.0)},
         3, L"normal", L"normal"},
        {"spiral, long tangent, same", {arc(300.0, 200.0, cw), tangent(120.0), spiral(200.0, 40.0, cw, true), curve,
          tangent(300.0)}, 3, L"normal", L"normal"},
        {"spiral, short tangent, same", {arc(300.0, 200.0, cw), tangent(80.0), spiral(200.0, 40.0, cw, true), curve,
          tangent(300.0)}, 3, L"same", L"normal"},
        {"spiral, long tangent, opposite", {arc(300.0, 200.0, ccw), tangent(70.0), spiral(200.0, 40.0, cw, true), curve,
          tangent(300.0)}, 3, L"normal", L"normal"},
        {"spiral, short tangent, opposite", {arc(300.0, 200.0, ccw), tangent(50.0), spiral(200.0, 40.0, cw, true), curve,
          tangent(300.0)}, 3, L"opposite", L"normal"},
        {"spiral, curve same", {tangent(300.0), arc(300.0, 100.0, cw), spiral(200.0, 40.0, cw, true), curve, tangent(300.0)},
         3, L"same", L"normal"},
        {"spiral, curve opposite", {tangent(300.0), arc(300.0, 100.0, ccw), spiral(200.0, 40.0, cw, true), curve,
          tangent(300.0)}, 3, L"none", L"normal"},
        {"spiral, spiral same", {tangent(300.0), spiral(300.0, 40.0, cw, false), spiral(200.0, 40.0, cw, true), curve,
          tangent(300.0)}, 3, L"same", L"normal"},
        {"spiral, spiral opposite", {tangent(300.0), spiral(300.0, 40.0, ccw, false), spiral(200.0, 40.0, cw, true), curve,
          tangent(300.0)}, 3, L"opposite", L"normal"},
        {"joined same", {tangent(300.0), arc(300.0, 100.0, cw), curve, tangent(300.0)}, 2, L"same", L"normal"},
        {"joined opposite", {tangent(300.0), arc(300.0, 100.0, ccw), curve, tangent(300.0)}, 2, L"none", L"normal"},
        {"tangent at the start", {tangent(300.0), curve, tangent(300.0)}, 1, L"normal", L"normal"},
        {"tangent, flat curve", {arc(5000.0, 100.0, cw), tangent(30.0), curve, tangent(300.0)}, 2, L"normal", L"normal"},
        {"long tangent, same", {arc(300.0, 200.0, cw), tangent(101.0), curve, tangent(300.0)}, 2, L"normal", L"normal"},
        {"short tangent, same", {arc(300.0, 200.0, cw), tangent(99.0), curve, tangent(300.0)}, 2, L"same", L"normal"},
        {"long tangent, opposite", {arc(300.0, 200.0, ccw), tangent(61.0), curve, tangent(300.0)}, 2, L"normal", L"normal"},
        {"short tangent, opposite", {arc(300.0, 200.0, ccw), tangent(59.0), curve, tangent(300.0)}, 2, L"opposite",
         L"normal"},
        // The end table, the mirror.
        {"last element", {tangent(300.0), curve}, 1, L"normal", L"none"},
        {"spiral last", {tangent(300.0), curve, spiral(200.0, 40.0, cw, false)}, 1, L"normal", L"none"},
        {"spiral before a tangent", {tangent(300.0), curve, spiral(200.0, 40.0, cw, false), tangent(300.0)}, 1, L"normal",
         L"normal"},
        {"spiral, short tangent, same after", {tangent(300.0), curve, spiral(200.0, 40.0, cw, false), tangent(80.0),
          arc(300.0, 200.0, cw)}, 1, L"normal", L"same"},
        {"spiral, short tangent, opposite after", {tangent(300.0), curve, spiral(200.0, 40.0, cw, false), tangent(50.0),
          arc(300.0, 200.0, ccw)}, 1, L"normal", L"opposite"},
        {"spiral, curve same after", {tangent(300.0), curve, spiral(200.0, 40.0, cw, false), arc(300.0, 100.0, cw),
          tangent(300.0)}, 1, L"normal", L"same"},
        {"spiral, spiral opposite after", {tangent(300.0), curve, spiral(200.0, 40.0, cw, false),
          spiral(300.0, 40.0, ccw, true), arc(300.0, 100.0, ccw), tangent(300.0)}, 1, L"normal", L"opposite"},
        {"joined same after", {tangent(300.0), curve, arc(300.0, 100.0, cw), tangent(300.0)}, 1, L"normal", L"same"},
        {"joined opposite after", {tangent(300.0), curve, arc(300.0, 100.0, ccw), tangent(300.0)}, 1, L"normal", L"none"},
        {"short tangent, same after", {tangent(300.0), curve, tangent(99.0), arc(300.0, 200.0, cw)}, 1, L"normal",
         L"same"},
        {"short tangent, opposite after", {tangent(300.0), curve, tangent(59.0), arc(300.0, 200.0, ccw)}, 1, L"normal",
         L"opposite"},
    };
    for (const Case& c : cases)
    {
        container->clearAll();
        plan(c.elements);
        reports().clear();
        const Curve* built = refreshOne(c.position);
        ASSERT_NE(built, nullptr) << c.row;
        EXPECT_EQ(shapeOf(L"начале"), c.start) << c.row;
        EXPECT_EQ(shapeOf(L"конце"), c.end) << c.row;
        // Whatever the shape, both ends reach the full superelevation, in station order.
        EXPECT_GE(built->findCriticalStationByType(Station::kStationFullStart), 0) << c.row;
        EXPECT_GE(built->findCriticalStationByType(Station::kStationFullEnd), 0) << c.row;
        for (int i = 1; i < built->count(); ++i)
            EXPECT_LE(built->at(i - 1).station(), built->at(i).station()) << c.row << " record " << i;
    }
}

// Hand values of the other two shapes on a right curve of radius 200 (e = 0.06, w = 0.8)
// starting at 300 after a short tangent: the same-direction runoff is planar at the inner
// lane's grade at S = 300 - 50; the reverse runoff passes level at S and reaches
// f = 20 * 0.06 / 50 at S + 20.
TEST_F(RunoffTest, ShortTangentRunoffs)
{
    plan({arc(300.0, 220.0, true), tangent(80.0), arc(200.0, 100.0, true), tangent(300.0)});
    const Curve* same = refreshOne(2);
    ASSERT_NE(same, nullptr);
    ASSERT_GE(same->count(), 2);
    const int three = same->findCriticalStationByType(Station::kStationRunoffStart);
    ASSERT_GE(three, 0);
    EXPECT_NEAR(same->at(three).station(), 250.0, 1e-9);
    EXPECT_NEAR(same->at(three).gradeLaneOutsideLeft(), 0.02, 1e-12);
    EXPECT_NEAR(same->at(three).gradeShoulderOutsideLeft(), 0.02, 1e-12);
    EXPECT_NEAR(same->at(three).gradeLaneOutsideRight(), -0.02, 1e-12);

    container->clearAll();
    plan({arc(300.0, 250.0, false), tangent(50.0), arc(200.0, 100.0, true), tangent(300.0)});
    const Curve* reverse = refreshOne(2);
    ASSERT_NE(reverse, nullptr);
    const int level = reverse->findCriticalStationByType(Station::kStationNormalCrownStart);
    const int rising = reverse->findCriticalStationByType(Station::kStationInnerShoulderStart);
    const int full = reverse->findCriticalStationByType(Station::kStationFullStart);
    ASSERT_GE(level, 0);
    ASSERT_GE(rising, 0);
    EXPECT_NEAR(reverse->at(level).station(), 250.0, 1e-9);
    for (const double g : {reverse->at(level).gradeLaneOutsideLeft(), reverse->at(level).gradeShoulderOutsideLeft(),
                           reverse->at(level).gradeLaneOutsideRight(), reverse->at(level).gradeShoulderOutsideRight()})
        EXPECT_EQ(g, 0.0);
    EXPECT_NEAR(reverse->at(rising).station(), 270.0, 1e-9);
    EXPECT_NEAR(reverse->at(rising).gradeLaneOutsideLeft(), 0.024, 1e-12);
    EXPECT_NEAR(reverse->at(rising).gradeLaneOutsideRight(), -0.024, 1e-12);
    EXPECT_NEAR(reverse->at(rising).gradeShoulderOutsideRight(), -0.04, 1e-12);
    EXPECT_NEAR(reverse->at(full).gradeShoulderOutsideRight(), -0.04, 1e-12);
}

// Two right curves joined without a tangent: the first one's full superelevation ends 25
// (half the runoff limit) before their common point at 400, the second one's begins 25 after
// it, and between them the state passes from one full superelevation to the other instead of
// falling back to the normal crown.
TEST_F(RunoffTest, JoinedCurvesKeepTheirSuperelevationAtTheJoint)
{
    plan({tangent(300.0), arc(400.0, 100.0, true), arc(600.0, 100.0, true), tangent(300.0)});
    container->calculate(&templ);
    ASSERT_EQ(container->count(), 2);
    const Curve& first = *container->atIndex(0);
    const Curve& second = *container->atIndex(1);
    EXPECT_EQ(static_cast<int>(first.at(first.count() - 1).stationType()), 101);
    EXPECT_NEAR(first.stationEnd(), 375.0, 1e-9);
    EXPECT_EQ(static_cast<int>(second.at(0).stationType()), 7);
    EXPECT_NEAR(second.stationStart(), 425.0, 1e-9);
    // e = 0.06 at radius 400; 0.06 - 0.01 * 100 / 150 at 600.
    const double e2 = 0.06 - 0.01 * 100.0 / 150.0;
    struct Point
    {
        double station;
        double grade;
    };
    for (const Point& p : {Point{375.0, 0.06}, Point{400.0, (0.06 + e2) / 2}, Point{425.0, e2}})
    {
        const Station s = container->criticalInterpolatedAt(p.station);
        EXPECT_NEAR(s.gradeLaneOutsideLeft(), p.grade, 1e-12) << p.station;
        EXPECT_NEAR(s.gradeLaneOutsideRight(), -p.grade, 1e-12) << p.station;
        EXPECT_NEAR(s.gradeShoulderOutsideLeft(), p.grade, 1e-12) << p.station;
        EXPECT_EQ(s.direction(), 1) << p.station;
    }
    // The normal state between them stays the crown.
    const Station crown = container->criticalDefaultAt(400.0);
    EXPECT_EQ(crown.gradeLaneOutsideLeft(), -0.02);
    EXPECT_EQ(crown.gradeShoulderOutsideLeft(), -0.04);
}

// calculate rebuilds the same records under new serial numbers; a curve flatter than the
// table needs none; a missing table is reported and its curve stays uncalculated; overlaps
// and removals are reported.
TEST_F(RunoffTest, CalculateRefreshAndClearEmpty)
{
    plan({tangent(300.0), arc(300.0, 100.0, true), tangent(200.0), arc(600.0, 100.0, false), tangent(200.0),
          arc(4000.0, 100.0, true), tangent(300.0)});
    container->calculate(&templ);
    ASSERT_EQ(container->count(), 2);
    EXPECT_FALSE(reported(L"Кривая 3"));
    std::vector<double> stations;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < container->atIndex(c)->count(); ++i)
            stations.push_back(container->atIndex(c)->at(i).station());
    container->calculate(&templ);
    std::vector<double> again;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < container->atIndex(c)->count(); ++i)
            again.push_back(container->atIndex(c)->at(i).station());
    EXPECT_EQ(again, stations);
    // refresh with the replace flag keeps the curve's name and serial number.
    Curve* second = container->atIndex(1);
    second->setName(L"Моя кривая");
    templ.setLaneLeftNormalWidth(4.0);
    AcArray<int> positions;
    positions.append(3);
    container->refresh(positions, 1, &templ);
    EXPECT_STREQ(container->atIndex(1)->name(), L"Моя кривая");
    EXPECT_EQ(container->atIndex(1)->laneLeftNormalWidth(), 4.0);

    // A missing table: the curve is made, reported and not calculated.
    container->clearAll();
    reports().clear();
    Curve lost;
    lost.setTableSuperElevationName(L"Нет такой");
    container->calculate(&lost);
    ASSERT_EQ(container->count(), 3);
    EXPECT_EQ(container->atIndex(0)->isCalculated(), 0);
    ASSERT_FALSE(reports().empty());
    EXPECT_EQ(reports().front().type, VdSt::kEventError);
    EXPECT_EQ(reports().front().message.rfind(L"Не задана таблица виражей для кривой \"Кривая 1\": ПК ", 0), 0u);
    EXPECT_NE(reports().front().second.find(L" не задана или не может быть найдена. Расчет виража по данной кривой прерван."),
              std::wstring::npos);

    // Removal: the second curve's element turns into a flat curve, the first one is deleted.
    container->calculate(&templ);
    reports().clear();
    alignment->plan().at(3)->asCurve()->setRadius(5000.0, 1);
    alignment->plan().removeAt(1);
    container->clearEmpty();
    EXPECT_EQ(container->count(), 0);
    EXPECT_TRUE(reported(L"Кривая Кривая 1 удалена из виража"));
    EXPECT_TRUE(reported(L"Расчитанная кривая с именем \"Кривая 1\" удалена из виража, т.к. ее более не существует в трассе"));
    EXPECT_TRUE(reported(L"Расчитанная кривая с именем \"Кривая 2\" удалена из виража, т.к. ее радиус превышает "
                         L"максимально допустимый для создания виража"));
    for (const Report& r : reports())
        EXPECT_EQ(r.type, VdSt::kEventCurve);

    // No sink: the same curves, nothing reported.
    vdagSetRiseEventFunc(nullptr);
    reports().clear();
    plan({tangent(300.0), arc(300.0, 100.0, true), tangent(300.0)});
    container->calculate(&templ);
    EXPECT_EQ(container->count(), 1);
    EXPECT_GT(container->first()->count(), 5);
    EXPECT_TRUE(reports().empty());
}

// Overlapping runoffs: a short tangent of 40 between two right curves of radius 200 gives the
// first curve's end runoff past the second curve's start; one report names both, the earlier
// curve first.
TEST_F(RunoffTest, OverlappingRunoffsAreReported)
{
    templ.setUseUserLengthOnEnd(1);
    templ.setEndUserLength(60.0);
    plan({tangent(300.0), arc(200.0, 100.0, true), tangent(40.0), arc(200.0, 100.0, false), tangent(300.0)});
    container->calculate(&templ);
    int overlaps = 0;
    for (const Report& r : reports())
        if (r.message == L"Наложение виражей Кривая 1 и Кривая 2")
            ++overlaps;
    EXPECT_EQ(overlaps, 1);
    // Refreshing the first curve alone names the second one first.
    reports().clear();
    AcArray<int> positions;
    positions.append(1);
    container->refresh(positions, 0, nullptr);
    ASSERT_TRUE(reported(L"Наложение виражей Кривая 2 и Кривая 1"));
}

// An unknown road type and a runoff leaving the alignment are reported; the runoff's end still
// gets its full superelevation.
TEST_F(RunoffTest, UnknownRoadTypeAndRunoffOutsideTheAlignment)
{
    plan({tangent(300.0), arc(300.0, 100.0, true), tangent(300.0)});
    Curve* curve = refreshOne(1);
    ASSERT_NE(curve, nullptr);
    curve->setAlignType(static_cast<VdAg::SuperElevationType>(3));
    const int before = curve->count();
    reports().clear();
    curve->calculate(1, 1);
    EXPECT_EQ(curve->count(), before);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0].type, VdSt::kEventError);
    EXPECT_NE(reports()[0].message.find(L" Указанный тип виража не реализован! Создайте вираж заново."),
              std::wstring::npos);
    EXPECT_EQ(reports()[0].message.rfind(L"Кривая 1: ПК ", 0), 0u);
    EXPECT_TRUE(reports()[0].placed);

    curve->setAlignType(VdAg::kSuperElevationTwoSided);
    curve->setUseUserLengthOnStart(1);
    curve->setStartUserLength(400.0);
    reports().clear();
    curve->calculate(1, 1);
    EXPECT_TRUE(reported(L"Выход отгона виража начала за пределы трассы"));
    const int full = curve->findCriticalStationByType(Station::kStationFullStart);
    ASSERT_GE(full, 0);
    EXPECT_NEAR(curve->at(full).station(), 300.0, 1e-9);
    EXPECT_EQ(curve->findCriticalStationByType(Station::kStationRunoffStart), -1);
    EXPECT_EQ(curve->isCalculated(), 1);
}
} // namespace
} // namespace vdRsSuperElevationRunoffTest
