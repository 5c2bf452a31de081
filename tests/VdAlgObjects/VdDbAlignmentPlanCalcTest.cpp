// The plan rebuilt from edited PI records, checked against hand geometry: a circular curve of
// radius R between two tangents meeting at deflection D has its tangent points R tan(D/2) from
// the PI on each tangent, a spiral - curve - spiral group (R + p) tan(D/2) + k with p and k from
// the clothoid series. Element numbers and lock flags pass to the replacing elements; every
// refusal leaves the plan's filed bytes as they were.

#include "VdDbAlignment.h"
#include "VdDbAlignmentStyle.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsEntityBreak.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"
#include "VdSt.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/WinHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vdDbAlignmentPlanCalcTest
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
// The radius that stands for a straight end of a spiral, where it joins a tangent.
constexpr double kInfinite = 1e20;
using PIInfo = VdRsAlignmentPlan::PIInfo;

AcGeVector2d unitAt(double angle)
{
    return AcGeVector2d(std::cos(angle), std::sin(angle));
}

// Reaches the protected rebuild.
class PlanCalcProbe : public VdDbAlignment
{
public:
    using VdDbAlignment::calculatePlan;
};

// Builds a plan element by element from a running end point and direction of travel.
class PlanCalcBuilder
{
public:
    // Appends to the plan it is given without emptying it, and keeps a reference, so the plan must
    // outlive the builder. Directions are in radians, counterclockwise from east.
    PlanCalcBuilder(VdRsAlignmentPlan& plan, const AcGePoint2d& start, double direction)
        : m_plan(plan), m_point(start), m_direction(direction)
    {
    }
    VdRsEntityTangent* tangent(double length)
    {
        // The element stays in the plan; the pointer is handed back so that a caller can set lock
        // flags on it.
        return add(new VdRsEntityTangent(m_point, m_point + unitAt(m_direction) * length))->asTangent();
    }
    VdRsEntityTangent* tangentTo(const AcGePoint2d& end)
    {
        // Goes straight to the end point whatever the running direction is. The builder then takes
        // its direction from the new element, so a kink is possible here, as the vertex test
        // needs.
        return add(new VdRsEntityTangent(m_point, end))->asTangent();
    }
    // A circular curve turning right (clockwise) or left through the angle.
    VdRsEntityCurve* curve(double radius, double sweep, bool right)
    {
        // Side is -1 for a right turn. Heading east, the centre then lies due south of the start
        // at the radius's distance, and the spoke from the centre to the start points north.
        const double side = right ? -1.0 : 1.0;
        const AcGePoint2d centre = m_point + unitAt(m_direction + side * kPi / 2) * radius;
        AcGeVector2d spoke = m_point - centre;
        // Turning the spoke clockwise for a right curve, counterclockwise for a left one, brings
        // it onto the end point.
        spoke.rotateBy(side * sweep);
        return add(new VdRsEntityCurve(m_point, centre, centre + spoke, right ? 1 : 0))->asCurve();
    }
    // A clothoid from the radius `from` to the radius `to` (kInfinite for a straight end).
    VdRsEntitySpiral* spiral(double from, double to, double length, bool right)
    {
        // The sign of the first radius carries the side, positive for right and negative for left;
        // the second radius is passed as given.
        return add(new VdRsEntitySpiral(m_point, right ? from : -from, m_direction, to, length, 0.0))->asSpiral();
    }
    VdRsEntityBreak* breakTo(double direction)
    {
        VdRsEntity* element = add(new VdRsEntityBreak(m_point, m_direction, direction));
        // The new direction is set by hand because add() leaves the direction alone for a break,
        // which has a position but no length.
        m_direction = direction;
        return element->asBreak();
    }
    AcGePoint2d point() const { return m_point; }

private:
    VdRsEntity* add(VdRsEntity* element)
    {
        // An EXPECT, since a function that returns a value cannot use ASSERT. The end point read
        // next becomes the start of the following element.
        EXPECT_EQ(m_plan.append(element), 1);
        m_point = element->endPoint(0);
        if (element->type() != VdSt::kBreak)
            m_direction = element->endDirection(0);
        return element;
    }

    VdRsAlignmentPlan& m_plan;
    AcGePoint2d m_point;
    double m_direction;
};

// Numbers 11, 12, ... in plan order, lastNumber past them.
void renumber(VdRsAlignmentPlan& plan)
{
    for (int i = 0; i < plan.count(); ++i)
        plan.at(i)->setNumber(11 + i);
    // The last number is the next one to be handed out: three elements get 11 to 13 and it becomes
    // 14. Starting at 11 keeps numbers from being mistaken for positions in the plan.
    plan.setLastNumber(11 + plan.count());
}

std::vector<std::uint8_t> planBytes(const VdRsAlignmentPlan& plan)
{
    // The filed bytes stand for the whole filed state of the plan, so comparing them also catches
    // a changed number or flag that the geometry would not show.
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(plan.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// The list begins with the plan's start and finishes with its end, with the PIs between. Tangent -
// curve - tangent gives three records, the curve's at index 1.
AcArray<PIInfo> piRecords(const VdRsAlignmentPlan& plan)
{
    AcArray<PIInfo> records;
    EXPECT_EQ(plan.getTangentIntersectionPoints(records, 0, 1, 1), 1);
    return records;
}

std::vector<int> typesOf(const VdRsAlignmentPlan& plan)
{
    std::vector<int> types;
    for (int i = 0; i < plan.count(); ++i)
        types.push_back(plan.at(i)->type());
    return types;
}

std::vector<int> numbersOf(const VdRsAlignmentPlan& plan)
{
    std::vector<int> numbers;
    for (int i = 0; i < plan.count(); ++i)
        numbers.push_back(plan.at(i)->number());
    return numbers;
}

void expectPoint(const AcGePoint2d& actual, const AcGePoint2d& expected, double tol, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
}

// Every element starts where the previous one ends.
void expectChained(const VdRsAlignmentPlan& plan)
{
    // Begins at 1 because the first element has nothing before it. The rebuild computes each
    // joint, hence a tolerance and not equality.
    for (int i = 1; i < plan.count(); ++i)
        expectPoint(plan.at(i)->startPoint(0), plan.at(i - 1)->endPoint(0), 1e-6, "joint " + std::to_string(i));
}

// The deflection between the directions a -> b and b -> c.
double deflection(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c)
{
    // The angle between two vectors lies from 0 to pi and has no sign, so left and right turns
    // give the same value and the tangent lengths stay positive.
    return (b - a).angleTo(c - b);
}

// The end of a clothoid of length l ending at radius r, in its own frame (series to theta^8).
struct PlanCalcClothoidEnd
{
    PlanCalcClothoidEnd(double l, double r)
    {
        // The whole turn of the clothoid. For length 60 and radius 200 it is 60 / 400 = 0.15
        // radians, which gives x about 59.865 and y about 2.995.
        const double t = l / (2.0 * r), t2 = t * t;
        theta = t;
        x = l * (1.0 - t2 / 10.0 + t2 * t2 / 216.0 - t2 * t2 * t2 / 9360.0 + t2 * t2 * t2 * t2 / 685440.0);
        y = l * (t / 3.0 - t * t2 / 42.0 + t * t2 * t2 / 1320.0 - t * t2 * t2 * t2 / 75600.0);
    }
    double theta, x, y;
};

// Tangent length of a symmetric spiral - curve - spiral group.
double scsTangent(double l, double r, double delta)
{
    const PlanCalcClothoidEnd e(l, r);
    // The shift of the circle away from the tangent, p, and the distance k along the tangent. For
    // length 60 and radius 200 they are about 0.749 and 29.978.
    const double p = e.y - r * (1.0 - std::cos(e.theta));
    const double k = e.x - r * std::sin(e.theta);
    // With a deflection of 50 degrees this is 200.749 * tan 25 + 29.978, about 123.59. With length
    // 0 both p and k vanish and the plain r tan(delta / 2) is left.
    return (r + p) * std::tan(delta / 2.0) + k;
}

class PlanCalcTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
    void SetUp() override
    {
        // The previous working database is remembered for TearDown. This one is a member that goes
        // with the fixture and must not stay current after it.
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        auto* style = new VdDbAlignmentStyle;
        // Adding hands the style over to the database and leaves it open. It is closed, not
        // deleted, so that setCountChanging can open it for writing later.
        ASSERT_EQ(m_db.addAcDbObject(m_styleId, style), Acad::eOk);
        style->close();
        m_alignment.setStyleId(m_styleId);
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    void setCountChanging(int enable)
    {
        // The pointer closes the style when it leaves scope, before the rebuild runs. At 0 the
        // rebuild must refuse a result with another number of elements; at 1 it may add or drop
        // tangents.
        AcDbObjectPointer<VdDbAlignmentStyle> style(m_styleId, AcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        style->setEnableEntCountChanging(enable);
    }

    VdRsAlignmentPlan& plan() { return m_alignment.plan(); }

    // Runs the rebuild expecting a refusal that leaves the plan byte for byte as it was.
    void expectRefused(const AcArray<PIInfo>& records, const std::string& what)
    {
        // The bytes are taken just before the call, so a rebuild that fails halfway is caught.
        // EXPECT is used so that a table of cases goes on after one failure.
        const std::vector<std::uint8_t> before = planBytes(plan());
        EXPECT_EQ(m_alignment.calculatePlan(records), 0) << what;
        EXPECT_EQ(planBytes(plan()), before) << what;
    }

    // Declared before the alignment, so it is destroyed after it: members go in reverse order.
    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
    AcDbObjectId m_styleId;
    PlanCalcProbe m_alignment;
};

// Tangent - curve (radius 200, right, 40 degrees) - tangent from the origin east, the PI at
// (400, 0), both tangents 400 from the PI. Numbers 11 to 13; lock flags off the defaults.
constexpr double kRadius = 200.0;
// The corner point of the tangents, not to be mixed up with the number kPi.
const AcGePoint2d kPI(400.0, 0.0);

AcGePoint2d tctEnd()
{
    // 400 from the corner at 40 degrees below east, about (706.42, -257.12).
    return kPI + unitAt(-40.0 * kDeg) * 400.0;
}

void buildTangentCurveTangent(VdRsAlignmentPlan& plan)
{
    // 200 * tan 20 is about 72.79, so each tangent keeps 400 - 72.79 = 327.21.
    const double t = kRadius * std::tan(20.0 * kDeg);
    PlanCalcBuilder b(plan, AcGePoint2d(0, 0), 0.0);
    // The flags set to 0 here are 1 by default. A rebuilt element that missed its predecessor's
    // flags would show 1 and fail the test.
    b.tangent(400.0 - t)->setBlockLength(0);
    VdRsEntityCurve* curve = b.curve(kRadius, 40.0 * kDeg, true);
    curve->setBlockRadius(0);
    curve->setBlockAngle(0);
    curve->setAddToPrevPI(0);
    b.tangentTo(tctEnd())->setBlockDirection(0);
    renumber(plan);
}

// ---- Standard PIs ----

TEST_F(PlanCalcTest, MovedCurvePIRefitsTheCurveAtItsRadiusKeepingNumbersAndLocks)
{
    buildTangentCurveTangent(plan());
    AcArray<PIInfo> records = piRecords(plan());
    ASSERT_EQ(records.length(), 3);
    ASSERT_EQ(records[1].type, VdSt::kPICurve);
    const AcGePoint2d moved(420.0, 30.0);
    // Only the point is edited; the radius and the element indices in the record still describe
    // the old curve, which the rebuild looks up for numbers and flags.
    records[1].point = moved;
    ASSERT_EQ(m_alignment.calculatePlan(records), 1);

    ASSERT_EQ(typesOf(plan()), (std::vector<int>{VdSt::kTangent, VdSt::kCurve, VdSt::kTangent}));
    EXPECT_EQ(numbersOf(plan()), (std::vector<int>{11, 12, 13}));
    // Still 11 + 3, so the three replacing elements took over numbers and used up no new one.
    EXPECT_EQ(plan().lastNumber(), 14);
    // Hand geometry of the new corner.
    const AcGePoint2d start(0, 0);
    const AcGePoint2d end = tctEnd();
    // The corner is now about 49.2 degrees, so the tangent length grows from 72.79 to about 91.5
    // at the same radius.
    const double t = kRadius * std::tan(deflection(start, moved, end) / 2.0);
    const AcGePoint2d tc = moved - (moved - start).normal() * t;
    const AcGePoint2d ct = moved + (end - moved).normal() * t;
    expectPoint(plan().at(0)->startPoint(0), start, 1e-9, "start");
    expectPoint(plan().at(0)->endPoint(0), tc, 1e-6, "TC");
    expectPoint(plan().at(1)->endPoint(0), ct, 1e-6, "CT");
    expectPoint(plan().at(2)->endPoint(0), end, 1e-9, "end");
    const VdRsEntityCurve* curve = plan().at(1)->asCurve();
    EXPECT_NEAR(std::fabs(curve->radius()), kRadius, 1e-6);
    EXPECT_EQ(curve->isClockWise(), 1);
    expectChained(plan());
    // Lock flags carried.
    EXPECT_EQ(plan().at(0)->asTangent()->blockLength(), 0);
    // Flags the builder left alone must stay 1, just as the cleared ones stay 0. This shows that
    // they are copied one by one and not all cleared.
    EXPECT_EQ(plan().at(0)->asTangent()->blockDirection(), 1);
    EXPECT_EQ(curve->blockRadius(), 0);
    EXPECT_EQ(curve->blockAngle(), 0);
    EXPECT_EQ(curve->blockLength(), 1);
    EXPECT_EQ(curve->addToPrevPI(), 0);
    EXPECT_EQ(plan().at(2)->asTangent()->blockDirection(), 0);
    EXPECT_EQ(plan().at(2)->asTangent()->blockLength(), 1);
    // The rebuilt elements belong to the alignment's plan.
    for (int i = 0; i < plan().count(); ++i)
    {
        // The new elements must point back to this plan and this alignment, not to a temporary
        // plan they may have been built in.
        EXPECT_EQ(plan().at(i)->plan(), &plan());
        EXPECT_EQ(plan().at(i)->ownerDbObject(), &m_alignment);
    }
}

TEST_F(PlanCalcTest, UneditedRecordsGiveTheSamePlan)
{
    buildTangentCurveTangent(plan());
    // Three elements give three again, so the strictest setting must not stop the rebuild.
    setCountChanging(0);
    const AcArray<PIInfo> records = piRecords(plan());
    // A copy, because the rebuild replaces the elements and the old ones could not be read
    // afterwards.
    VdRsAlignmentPlan before(plan());
    ASSERT_EQ(m_alignment.calculatePlan(records), 1);
    ASSERT_EQ(plan().count(), before.count());
    for (int i = 0; i < before.count(); ++i)
    {
        expectPoint(plan().at(i)->startPoint(0), before.at(i)->startPoint(0), 1e-8, "start " + std::to_string(i));
        expectPoint(plan().at(i)->endPoint(0), before.at(i)->endPoint(0), 1e-8, "end " + std::to_string(i));
    }
    EXPECT_EQ(numbersOf(plan()), numbersOf(before));
}

// Tangent - spiral 60 - curve 200 - spiral 60 - tangent, turning right through 50 degrees at
// (500, 0).
constexpr double kSpiral = 60.0;

AcGePoint2d scsEnd()
{
    // 500 from the corner at 50 degrees below east, about (821.39, -383.02).
    return AcGePoint2d(500.0, 0.0) + unitAt(-50.0 * kDeg) * 500.0;
}

void buildSpiralGroup(VdRsAlignmentPlan& plan)
{
    const double delta = 50.0 * kDeg;
    // Each spiral turns 0.15 radians, so the curve gets the 50 degrees less 0.3 radians, about
    // 32.8 degrees, and the group turns through exactly the deflection.
    const double theta = kSpiral / (2.0 * kRadius);
    PlanCalcBuilder b(plan, AcGePoint2d(0, 0), 0.0);
    // About 500 - 123.59 = 376.41. The closing tangent is drawn to a fixed end, so a wrong length
    // here would put a kink at the last joint.
    b.tangent(500.0 - scsTangent(kSpiral, kRadius, delta));
    // One flag is cleared on each of the three middle elements, a different one each time, so that
    // flags carried to the wrong element are noticed.
    b.spiral(kInfinite, kRadius, kSpiral, true)->setBlockLength(0);
    b.curve(kRadius, delta - 2.0 * theta, true)->setBlockRadius(0);
    b.spiral(kRadius, kInfinite, kSpiral, true)->setAddToPrevPI(0);
    b.tangentTo(scsEnd());
    renumber(plan);
}

TEST_F(PlanCalcTest, SpiralCurveSpiralRefitsFiveElementsOrFourWithoutASpiral)
{
    buildSpiralGroup(plan());
    AcArray<PIInfo> records = piRecords(plan());
    ASSERT_EQ(records.length(), 3);
    ASSERT_EQ(records[1].type, VdSt::kPISpiralCurveSpiral);
    const AcGePoint2d moved(480.0, -20.0);
    records[1].point = moved;
    ASSERT_EQ(m_alignment.calculatePlan(records), 1);

    ASSERT_EQ(typesOf(plan()), (std::vector<int>{VdSt::kTangent, VdSt::kSpiral, VdSt::kCurve, VdSt::kSpiral,
                                                 VdSt::kTangent}));
    EXPECT_EQ(numbersOf(plan()), (std::vector<int>{11, 12, 13, 14, 15}));
    const AcGePoint2d start(0, 0);
    const AcGePoint2d end = scsEnd();
    // The group's lengths and radius are kept and the tangent length follows from the new
    // deflection, the same on both sides because the spirals are equal.
    const double t = scsTangent(kSpiral, kRadius, deflection(start, moved, end));
    expectPoint(plan().at(0)->endPoint(0), moved - (moved - start).normal() * t, 1e-4, "TS");
    expectPoint(plan().at(3)->endPoint(0), moved + (end - moved).normal() * t, 1e-4, "ST");
    EXPECT_NEAR(plan().at(1)->length(0), kSpiral, 1e-6);
    EXPECT_NEAR(std::fabs(plan().at(2)->asCurve()->radius()), kRadius, 1e-6);
    EXPECT_NEAR(plan().at(3)->length(0), kSpiral, 1e-6);
    EXPECT_EQ(plan().at(1)->asSpiral()->blockLength(), 0);
    EXPECT_EQ(plan().at(2)->asCurve()->blockRadius(), 0);
    EXPECT_EQ(plan().at(3)->asSpiral()->addToPrevPI(), 0);
    expectChained(plan());

    // A leaving spiral of length 0 is not built: tangent - spiral - curve - tangent.
    records = piRecords(plan());
    ASSERT_EQ(records.length(), 3);
    // The records were read again from the rebuilt plan, so this length is the one difference
    // between them and the plan.
    records[1].spiralOutLength = 0.0;
    ASSERT_EQ(m_alignment.calculatePlan(records), 1);
    ASSERT_EQ(typesOf(plan()), (std::vector<int>{VdSt::kTangent, VdSt::kSpiral, VdSt::kCurve, VdSt::kTangent}));
    // The old leaving spiral has no successor; the last tangent keeps its number.
    EXPECT_EQ(numbersOf(plan()), (std::vector<int>{11, 12, 13, 15}));
    EXPECT_NEAR(plan().at(1)->length(0), kSpiral, 1e-6);
    expectChained(plan());
    // The end is held by its record, so dropping the spiral changes the joints before it and not
    // where the plan ends.
    expectPoint(plan().endPoint(), end, 1e-9, "end");
}

TEST_F(PlanCalcTest, FilletReachingThePreviousEndDropsTheTangentOnlyWhenTheStyleAllows)
{
    buildTangentCurveTangent(plan());
    AcArray<PIInfo> records = piRecords(plan());
    // The start moved onto the curve's start: the first tangent would vanish.
    records[0].point = records[1].startPoint;
    // The distance left from start to corner is 72.79, all of it taken by the curve's tangent
    // length. Three elements would become two, which this setting forbids.
    setCountChanging(0);
    expectRefused(records, "count kept");

    setCountChanging(1);
    ASSERT_EQ(m_alignment.calculatePlan(records), 1);
    ASSERT_EQ(typesOf(plan()), (std::vector<int>{VdSt::kCurve, VdSt::kTangent}));
    // Number 11 goes with the dropped tangent. The curve keeps 12 although it now comes first.
    EXPECT_EQ(numbersOf(plan()), (std::vector<int>{12, 13}));
    expectPoint(plan().startPoint(), records[1].startPoint, 1e-6, "curve start");
}

// ---- Vertices, breaks, groups ----

TEST_F(PlanCalcTest, VertexGivesTwoTangentsMeetingAtTheMovedPoint)
{
    PlanCalcBuilder b(plan(), AcGePoint2d(0, 0), 0.0);
    b.tangent(300.0)->setBlockDirection(0);
    // Drawn from (300, 0) without a curve, which makes the corner a vertex. Clearing a different
    // flag on each tangent shows whether they are swapped.
    b.tangentTo(AcGePoint2d(500.0, -150.0))->setBlockLength(0);
    renumber(plan());
    AcArray<PIInfo> records = piRecords(plan());
    ASSERT_EQ(records.length(), 3);
    ASSERT_EQ(records[1].type, VdSt::kPIVertex);
    const AcGePoint2d moved(250.0, 40.0);
    records[1].point = moved;
    // Two tangents are replaced by two, so the rebuild has to succeed with the count held fixed.
    setCountChanging(0);
    ASSERT_EQ(m_alignment.calculatePlan(records), 1);
    ASSERT_EQ(typesOf(plan()), (std::vector<int>{VdSt::kTangent, VdSt::kTangent}));
    EXPECT_EQ(numbersOf(plan()), (std::vector<int>{11, 12}));
    expectPoint(plan().at(0)->startPoint(0), AcGePoint2d(0, 0), 1e-12, "start");
    // A vertex needs no fillet: the tangent ends at the record's point itself, hence the very
    // small tolerance.
    expectPoint(plan().at(0)->endPoint(0), moved, 1e-12, "vertex");
    expectPoint(plan().at(1)->endPoint(0), AcGePoint2d(500.0, -150.0), 1e-12, "end");
    EXPECT_EQ(plan().at(0)->asTangent()->blockDirection(), 0);
    EXPECT_EQ(plan().at(1)->asTangent()->blockLength(), 0);
}

TEST_F(PlanCalcTest, BreakFollowsItsNeighboursAndKeepsItsNumber)
{
    PlanCalcBuilder b(plan(), AcGePoint2d(0, 0), 0.0);
    b.tangent(200.0);
    b.breakTo(30.0 * kDeg);
    b.tangent(150.0);
    renumber(plan());
    // Taken before the rebuild, about (329.90, 75), to show that moving the break leaves the end
    // in place.
    const AcGePoint2d end = plan().endPoint();
    AcArray<PIInfo> records = piRecords(plan());
    ASSERT_EQ(records.length(), 3);
    ASSERT_EQ(records[1].type, VdSt::kPIBreak);
    const AcGePoint2d moved(210.0, -20.0);
    records[1].point = moved;
    ASSERT_EQ(m_alignment.calculatePlan(records), 1);
    ASSERT_EQ(typesOf(plan()), (std::vector<int>{VdSt::kTangent, VdSt::kBreak, VdSt::kTangent}));
    EXPECT_EQ(numbersOf(plan()), (std::vector<int>{11, 12, 13}));
    const VdRsEntityBreak* brk = plan().at(1)->asBreak();
    expectPoint(brk->position(), moved, 1e-12, "break");
    // The angle is kept from 0 to 2 pi. The first tangent now points slightly below east, about
    // -0.095 radians, and is stored as about 6.188.
    EXPECT_NEAR(brk->startAngle(), std::atan2(-20.0, 210.0) + 2.0 * kPi, 1e-12);
    // The direction from the moved break to the old end is about 0.670 radians, already positive,
    // so nothing is added.
    EXPECT_NEAR(brk->endAngle(), std::atan2(end.y + 20.0, end.x - 210.0), 1e-12);
    expectPoint(plan().endPoint(), end, 1e-9, "end");
}

// Tangent - curve 300 - curve 150 (its own PI) - tangent, all turning right; the two curves meet
// tangent-continuously.
void buildCompound(VdRsAlignmentPlan& plan)
{
    PlanCalcBuilder b(plan, AcGePoint2d(0, 0), 0.0);
    b.tangent(300.0);
    b.curve(300.0, 20.0 * kDeg, true);
    // The cleared flag gives the second curve a PI of its own. The plan then has five records:
    // start, first group, the joint, second group, end.
    b.curve(150.0, 30.0 * kDeg, true)->setAddToPrevPI(0);
    b.tangent(300.0);
    renumber(plan);
}

TEST_F(PlanCalcTest, CompoundCurvesAreSolvedOneAfterTheOther)
{
    buildCompound(plan());
    AcArray<PIInfo> records = piRecords(plan());
    ASSERT_EQ(records.length(), 5);
    ASSERT_EQ(records[1].type, VdSt::kPIGroup);
    ASSERT_EQ(records[2].type, VdSt::kPICompound);
    ASSERT_EQ(records[3].type, VdSt::kPIGroup);
    EXPECT_NEAR(records[1].radius, 300.0, 1e-9);
    EXPECT_NEAR(records[3].radius, 150.0, 1e-9);

    // Unedited: the same four elements, no tangent between the curves even with the style
    // keeping the element count.
    setCountChanging(0);
    ASSERT_EQ(m_alignment.calculatePlan(records), 1);
    // No number above 14, so no element was made anew.
    EXPECT_EQ(numbersOf(plan()), (std::vector<int>{11, 12, 13, 14}));

    // The second PI pushed 40 further along the common tangent: the curves part.
    const AcGePoint2d pi1 = records[1].point;
    const AcGePoint2d end = records[4].point;
    // The common tangent runs through both PIs. Moving the second along this line leaves the
    // deflection at the first, and so the first curve, unchanged.
    const AcGeVector2d along = (records[3].point - pi1).normal();
    const AcGePoint2d pi2 = records[3].point + along * 40.0;
    records[3].point = pi2;
    // The tangent lengths no longer fill the distance between the PIs, so five elements would be
    // needed where there were four.
    expectRefused(records, "a tangent would appear between the curves");

    setCountChanging(1);
    ASSERT_EQ(m_alignment.calculatePlan(records), 1);
    ASSERT_EQ(typesOf(plan()),
              (std::vector<int>{VdSt::kTangent, VdSt::kCurve, VdSt::kTangent, VdSt::kCurve, VdSt::kTangent}));
    const std::vector<int> numbers = numbersOf(plan());
    EXPECT_EQ(numbers[0], 11);
    EXPECT_EQ(numbers[1], 12);
    EXPECT_EQ(numbers[2], 15); // new, from lastNumber
    // The second curve has moved from position 2 to 3 but keeps its number, so numbers must be
    // matched through the old element and not by position.
    EXPECT_EQ(numbers[3], 13);
    EXPECT_EQ(numbers[4], 14);
    // The first is 300 * tan 10, about 52.90. The second deflection grows to about 33.7 degrees
    // because the end stays, which makes the other about 45.49.
    const double t1 = 300.0 * std::tan(deflection(AcGePoint2d(0, 0), pi1, pi2) / 2.0);
    const double t2 = 150.0 * std::tan(deflection(pi1, pi2, end) / 2.0);
    expectPoint(plan().at(1)->endPoint(0), pi1 + along * t1, 1e-6, "first curve end");
    expectPoint(plan().at(3)->startPoint(0), pi2 - along * t2, 1e-6, "second curve start");
    // The PIs are now about 133.09 apart, so the new tangent is about 133.09 - 52.90 - 45.49 =
    // 34.70 long.
    EXPECT_NEAR(plan().at(2)->length(0), pi1.distanceTo(pi2) - t1 - t2, 1e-6);
    EXPECT_NEAR(std::fabs(plan().at(1)->asCurve()->radius()), 300.0, 1e-6);
    EXPECT_NEAR(std::fabs(plan().at(3)->asCurve()->radius()), 150.0, 1e-6);
    // Were this flag lost, the next reading of the records could join the second curve to the
    // first one's PI.
    EXPECT_EQ(plan().at(3)->asCurve()->addToPrevPI(), 0);
    expectChained(plan());
}

TEST_F(PlanCalcTest, SplitGroupIsCopiedOnceWithTangentsToTheMovedEnds)
{
    PlanCalcBuilder b(plan(), AcGePoint2d(0, 0), 0.0);
    b.tangent(200.0);
    // A turn of more than 180 degrees has no single corner ahead of it where the tangents meet, so
    // the curve is given by two split records.
    b.curve(100.0, 200.0 * kDeg, false);
    b.tangent(200.0);
    renumber(plan());
    VdRsAlignmentPlan before(plan());
    AcArray<PIInfo> records = piRecords(plan());
    // Start, the two split records and end. Both split records stand for the same curve, which
    // must still appear once in the result.
    ASSERT_EQ(records.length(), 4);
    ASSERT_EQ(records[1].isSplit, 1);
    ASSERT_EQ(records[2].isSplit, 1);
    // Start 50 back along the first tangent, end 30 on along the last.
    records[0].point = AcGePoint2d(-50.0, 0.0);
    // The old last tangent's own direction. Both ends move along their tangents' lines, so the
    // curve has no reason to change.
    const AcGeVector2d out = (records[3].point - before.at(2)->startPoint(0)).normal();
    records[3].point = records[3].point + out * 30.0;
    ASSERT_EQ(m_alignment.calculatePlan(records), 1);
    ASSERT_EQ(typesOf(plan()), (std::vector<int>{VdSt::kTangent, VdSt::kCurve, VdSt::kTangent}));
    EXPECT_EQ(numbersOf(plan()), (std::vector<int>{11, 12, 13}));
    EXPECT_NEAR(plan().at(0)->length(0), 250.0, 1e-9);
    EXPECT_NEAR(plan().at(1)->length(0), before.at(1)->length(0), 1e-9);
    // The curve is copied and not fitted again, so its ends must agree to within rounding.
    expectPoint(plan().at(1)->startPoint(0), before.at(1)->startPoint(0), 1e-12, "curve start");
    expectPoint(plan().at(1)->endPoint(0), before.at(1)->endPoint(0), 1e-12, "curve end");
    // 200 and the 30 added at the end; the first tangent likewise grows from 200 to 250.
    EXPECT_NEAR(plan().at(2)->length(0), 230.0, 1e-9);
}

TEST_F(PlanCalcTest, MovedEndRecordGetsANewLastTangentOnlyAfterATangentUnlessAllowed)
{
    // After a tangent: the last tangent follows the end.
    buildTangentCurveTangent(plan());
    AcArray<PIInfo> records = piRecords(plan());
    // Lengthens the last tangent in its own direction, so the corner, the curve and the number of
    // elements stay as they are.
    const AcGePoint2d end = records[2].point + unitAt(-40.0 * kDeg) * 100.0;
    records[2].point = end;
    setCountChanging(0);
    ASSERT_EQ(m_alignment.calculatePlan(records), 1);
    EXPECT_EQ(numbersOf(plan()), (std::vector<int>{11, 12, 13}));
    // 327.21 + 100, about 427.21.
    EXPECT_NEAR(plan().at(2)->length(0), 400.0 - kRadius * std::tan(20.0 * kDeg) + 100.0, 1e-6);

    // A plan ending in its curve: a tangent after the curve is new.
    plan().removeAll();
    PlanCalcBuilder b(plan(), AcGePoint2d(0, 0), 0.0);
    b.tangent(200.0);
    // Nothing follows the curve, so the end record lies on the curve's end and moving it asks for
    // an element the plan does not have.
    b.curve(kRadius, 30.0 * kDeg, true);
    renumber(plan());
    records = piRecords(plan());
    ASSERT_EQ(records.length(), 3);
    const AcGePoint2d curveEnd = plan().endPoint();
    // 50 further in the direction in which the curve ends, so the new tangent continues it without
    // a kink.
    const AcGePoint2d beyond = curveEnd + unitAt(-30.0 * kDeg) * 50.0;
    records[2].point = beyond;
    expectRefused(records, "a tangent after the last curve");

    setCountChanging(1);
    ASSERT_EQ(m_alignment.calculatePlan(records), 1);
    ASSERT_EQ(typesOf(plan()), (std::vector<int>{VdSt::kTangent, VdSt::kCurve, VdSt::kTangent}));
    // The plan had two elements and a last number of 13, which the new tangent takes.
    EXPECT_EQ(numbersOf(plan()), (std::vector<int>{11, 12, 13}));
    expectPoint(plan().at(1)->endPoint(0), curveEnd, 1e-6, "curve end");
    expectPoint(plan().endPoint(), beyond, 1e-12, "new end");
}

// ---- Records that cannot be rebuilt ----

TEST_F(PlanCalcTest, InconsistentRecordsAreRefusedWithThePlanUnchanged)
{
    // Five elements, with indices 0 to 4. An index of 5 is thus the first one past the plan, the
    // closest miss in the table.
    buildSpiralGroup(plan());
    const AcArray<PIInfo> good = piRecords(plan());
    ASSERT_EQ(good.length(), 3);
    // Both coordinates at -1e20 mark a point that is not known.
    const AcGePoint2d undefined(-1e20, -1e20);
    const struct
    {
        // The name goes into the failure message, and the edit spoils a fresh copy of the good
        // records in one way.
        const char* what;
        std::function<void(AcArray<PIInfo>&)> edit;
    } cases[] = {
        {"start index past the plan", [](AcArray<PIInfo>& r) { r[1].startIndex = 7; }},
        {"end index past the plan", [](AcArray<PIInfo>& r) { r[1].endIndex = 5; }},
        {"negative start index", [](AcArray<PIInfo>& r) { r[1].startIndex = -1; }},
        {"indices reversed", [](AcArray<PIInfo>& r) { std::swap(r[1].startIndex, r[1].endIndex); }},
        {"end record's index past the plan", [](AcArray<PIInfo>& r) { r[2].endIndex = 9; }},
        {"vertex index past the plan",
         [](AcArray<PIInfo>& r)
         {
             r[1].type = VdSt::kPIVertex;
             // With isStandard cleared the record is taken by its type. The same type with
             // isStandard left set is a case of its own below.
             r[1].isStandard = 0;
             r[1].startIndex = 5;
         }},
        {"break without an element after its tangent",
         [](AcArray<PIInfo>& r)
         {
             r[1].type = VdSt::kPIBreak;
             r[1].isStandard = 0;
             // Index 4 is the last tangent. A break would have to be element 5, which does not
             // exist, although the start index itself is in range.
             r[1].startIndex = 4;
         }},
        {"group index past the plan",
         [](AcArray<PIInfo>& r)
         {
             r[1].type = VdSt::kPIGroup;
             r[1].isStandard = 0;
             r[1].endIndex = 6;
         }},
        // The fillet builds no start: no entering spiral and no curve.
        {"standard record of a marker type",
         [](AcArray<PIInfo>& r) { r[1].type = VdSt::kPIPlanEnd; }},
        {"standard vertex", [](AcArray<PIInfo>& r) { r[1].type = VdSt::kPIVertex; }},
        // The forward segment must end at a known point of the forward tangent.
        {"next point unknown",
         [undefined](AcArray<PIInfo>& r)
         {
             // A copy of the PI's record, turned into a group without a point and put right after
             // it, so the point ahead of the corner cannot be found.
             PIInfo unknown = r[1];
             unknown.type = VdSt::kPIGroup;
             unknown.isStandard = 0;
             unknown.point = undefined;
             r.insertAt(2, unknown);
         }},
        {"only a compound joint after the PI",
         [](AcArray<PIInfo>& r) { r[2].type = VdSt::kPICompound; }},
        {"PI unknown", [undefined](AcArray<PIInfo>& r) { r[1].point = undefined; }},
        {"start unknown", [undefined](AcArray<PIInfo>& r) { r[0].point = undefined; }},
        {"radius 0", [](AcArray<PIInfo>& r) { r[1].radius = 0.0; }},
        {"no records", [](AcArray<PIInfo>& r) { r.removeAll(); }},
        {"start alone", [](AcArray<PIInfo>& r) { r.setLogicalLength(1); }},
    };
    // Changes in the number of elements are allowed here, so a refusal comes from the spoiled
    // record and not from the count.
    setCountChanging(1);
    for (const auto& c : cases)
    {
        // A new copy for each case keeps the edits from adding up. The plan itself is shared,
        // which works because each refusal must leave it unchanged.
        AcArray<PIInfo> records = good;
        c.edit(records);
        expectRefused(records, c.what);
    }
    // The unedited records still rebuild.
    EXPECT_EQ(m_alignment.calculatePlan(good), 1);
}

TEST_F(PlanCalcTest, AlignmentWithoutAStyleKeepsTheElementCount)
{
    buildTangentCurveTangent(plan());
    // A null id leaves no style to ask, and the rebuild must then act as if the count may not
    // change.
    m_alignment.setStyleId(AcDbObjectId());
    AcArray<PIInfo> records = piRecords(plan());
    records[0].point = records[1].startPoint;
    // The same edit that drops the first tangent when a style allows it.
    expectRefused(records, "no style");
    records = piRecords(plan());
    // An ordinary move of the corner keeps three elements, so a missing style does not stop it.
    records[1].point = AcGePoint2d(410.0, 10.0);
    EXPECT_EQ(m_alignment.calculatePlan(records), 1);
}
} // namespace
} // namespace vdDbAlignmentPlanCalcTest
