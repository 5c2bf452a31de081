// Moving, rotating, scaling and mirroring an alignment: its PIs follow the matrix (checked
// against the PIs transformed by hand), its radii and spiral lengths stay, and an alignment whose
// plan cannot be rebuilt the same is refused with its filed plan unchanged.

#include "VdDbAlignment.h"
#include "VdDbAlignmentStyle.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"
#include "VdSt.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/DwgMemoryFiler.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/WinHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vdDbAlignmentTransformTest
{
namespace
{
// Each case builds a plan in memory with TransformPlanBuilder, runs VdDbAlignment::transformBy on
// its alignment and compares what was recorded before with what is there after. buildTransformRoad
// and buildTransformCompound supply the plans, transformRecords reads the PI records and
// transformPlanBytes the filed form. The builder carries an end point and a direction from one
// appended element to the next, so the order of its calls is the shape of the plan. The fixture
// makes its own database the working one and gives the alignment a style from it before a test
// body runs.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
// Radius passed for the end of a spiral that meets a tangent, where the curvature is practically
// zero.
constexpr double kInfinite = 1e20;
using PIInfo = VdRsAlignmentPlan::PIInfo;

AcGeVector2d unitAt(double angle)
{
    return AcGeVector2d(std::cos(angle), std::sin(angle));
}

// Appends elements from a running end point and direction of travel.
class TransformPlanBuilder
{
public:
    explicit TransformPlanBuilder(VdRsAlignmentPlan& plan) : m_plan(plan) {}
    void tangent(double length) { add(new VdRsEntityTangent(m_point, m_point + unitAt(m_direction) * length)); }
    void tangentTo(const AcGePoint2d& end) { add(new VdRsEntityTangent(m_point, end)); }
    // The centre lies one radius to the side of travel, and the end point is the start turned
    // about it by the sweep. For example, from (0, 0) heading along X with radius 250, sweep 0.5
    // and a right turn, the centre is (0, -250), the spoke (0, 250) turns clockwise, and the curve
    // ends near (119.86, -30.60).
    void curve(double radius, double sweep, bool right)
    {
        const double side = right ? -1.0 : 1.0;
        const AcGePoint2d centre = m_point + unitAt(m_direction + side * kPi / 2) * radius;
        AcGeVector2d spoke = m_point - centre;
        spoke.rotateBy(side * sweep);
        add(new VdRsEntityCurve(m_point, centre, centre + spoke, right ? 1 : 0));
    }
    void spiral(double from, double to, double length)
    {
        add(new VdRsEntitySpiral(m_point, from, m_direction, to, length, 0.0));
    }

private:
    // The running point and direction are read back from the element itself, so the next one
    // starts exactly where this one ends and along its tangent. The element is still used after
    // the append, so it must outlive that call.
    void add(VdRsEntity* element)
    {
        EXPECT_EQ(m_plan.append(element), 1);
        m_point = element->endPoint(0);
        m_direction = element->endDirection(0);
    }

    VdRsAlignmentPlan& m_plan;
    // Every builder starts here, heading 10 degrees; the scaling test uses the same point as its
    // centre.
    AcGePoint2d m_point{100.0, 50.0};
    double m_direction = 10.0 * kDeg;
};

// Tangent 150 - spiral 40 - curve 250 (right) - spiral 40 - tangent 200.
void buildTransformRoad(VdRsAlignmentPlan& plan)
{
    TransformPlanBuilder b(plan);
    b.tangent(150.0);
    b.spiral(kInfinite, 250.0, 40.0);
    b.curve(250.0, 0.5, true);
    b.spiral(250.0, kInfinite, 40.0);
    b.tangent(200.0);
}

// Two tangents with a compound curve between them: its PIs are kPIGroup records.
void buildTransformCompound(VdRsAlignmentPlan& plan)
{
    TransformPlanBuilder b(plan);
    b.tangent(100.0);
    b.curve(300.0, 0.3, true);
    b.curve(150.0, 0.4, true);
    b.tangent(100.0);
    // Index 2 is the curve of radius 150, after the tangent (0) and the curve of radius 300 (1).
    // The last test checks that record 1 of this plan is a kPIGroup.
    plan.at(2)->asCurve()->setAddToPrevPI(0);
}

// EXPECT is used because ASSERT macros need a function returning void; after a failure the records
// are still returned, so callers check their length before indexing.
AcArray<PIInfo> transformRecords(const VdRsAlignmentPlan& plan)
{
    AcArray<PIInfo> records;
    EXPECT_EQ(plan.getTangentIntersectionPoints(records, 0, 1, 1), 1);
    return records;
}

// Comparing the whole filed form catches a change in any filed field, not just in the geometry.
std::vector<std::uint8_t> transformPlanBytes(const VdRsAlignmentPlan& plan)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(plan.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

class TransformTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
    void SetUp() override
    {
        // Kept for TearDown: m_db dies with the fixture, so it must not stay the working database.
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        auto* style = new VdDbAlignmentStyle;
        style->setEnableEntCountChanging(0);
        // The database takes over the style and leaves it open for write, so it has to be closed
        // before anything else opens it by id.
        ASSERT_EQ(m_db.addAcDbObject(m_styleId, style), Acad::eOk);
        style->close();
        m_alignment.setStyleId(m_styleId);
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    VdRsAlignmentPlan& plan() { return m_alignment.plan(); }

    // Transforms the road and checks that every PI record moved as the point map says and that
    // the elements kept their kinds, numbers, radii and spiral lengths.
    void expectPIsMapped(const AcGeMatrix3d& xform, const std::function<AcGePoint2d(const AcGePoint2d&)>& map,
                         bool mirrored)
    {
        // The road is appended to whatever the plan holds, so the plan must be empty on entry. A
        // failed ASSERT in this helper leaves only the helper, not the test that called it.
        buildTransformRoad(plan());
        const VdRsAlignmentPlan before(plan());
        const AcArray<PIInfo> was = transformRecords(plan());
        ASSERT_EQ(m_alignment.transformBy(xform), Acad::eOk);
        const AcArray<PIInfo> now = transformRecords(plan());
        ASSERT_EQ(now.length(), was.length());
        for (int i = 0; i < was.length(); ++i)
        {
            const AcGePoint2d expected = map(was[i].point);
            EXPECT_NEAR(now[i].point.x, expected.x, 1e-6) << "PI " << i;
            EXPECT_NEAR(now[i].point.y, expected.y, 1e-6) << "PI " << i;
            EXPECT_EQ(now[i].type, was[i].type);
        }
        ASSERT_EQ(plan().count(), before.count());
        for (int i = 0; i < before.count(); ++i)
        {
            EXPECT_EQ(plan().at(i)->type(), before.at(i)->type());
            EXPECT_EQ(plan().at(i)->number(), before.at(i)->number());
            if (plan().at(i)->type() != VdSt::kTangent)
            {
                EXPECT_NEAR(plan().at(i)->length(0), before.at(i)->length(0), 1e-6) << "element " << i;
            }
        }
        const VdRsEntityCurve* curve = plan().at(2)->asCurve();
        EXPECT_NEAR(std::fabs(curve->radius()), 250.0, 1e-6);
        // The road's curve turns right; a mirror reverses the sense of travel round the centre,
        // while a shift or rotation keeps it.
        EXPECT_EQ(curve->isClockWise(), mirrored ? 0 : 1);
        // Record 1 is the PI of the curve together with both its spirals, so one record carries
        // the radius and the two spiral lengths.
        EXPECT_NEAR(std::fabs(now[1].radius), 250.0, 1e-6);
        EXPECT_NEAR(now[1].spiralInLength, 40.0, 1e-6);
        EXPECT_NEAR(now[1].spiralOutLength, 40.0, 1e-6);
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
    AcDbObjectId m_styleId;
    VdDbAlignment m_alignment;
};

TEST_F(TransformTest, TranslationMovesThePIsAndKeepsEveryLength)
{
    const AcGeVector2d shift(120.0, -45.0);
    // Measured on a separate plan, because the fixture's own plan stays empty until
    // expectPIsMapped fills it.
    const double length = [] {
        VdRsAlignmentPlan p;
        buildTransformRoad(p);
        return p.length();
    }();
    // The shift of 7 in Z has no counterpart in the point map: PIs are plan points, and it must
    // not disturb them.
    expectPIsMapped(AcGeMatrix3d::translation(AcGeVector3d(shift.x, shift.y, 7.0)),
                    [&](const AcGePoint2d& p) { return p + shift; }, false);
    EXPECT_NEAR(plan().length(), length, 1e-6);
}

TEST_F(TransformTest, RotationAndMirrorMoveThePIs)
{
    {
        SCOPED_TRACE("rotation by 90 degrees about (10, 20)");
        // With this map the start of the road, (100, 50), goes to (10 - 30, 20 + 90) = (-20, 110).
        expectPIsMapped(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d(10.0, 20.0, 0.0)),
                        [](const AcGePoint2d& p) { return AcGePoint2d(10.0 - (p.y - 20.0), 20.0 + (p.x - 10.0)); },
                        false);
    }
    // Without this the second road would be appended to the rotated one.
    plan().removeAll();
    {
        SCOPED_TRACE("mirror in the X axis");
        expectPIsMapped(AcGeMatrix3d::mirroring(AcGeLine3d(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis)),
                        [](const AcGePoint2d& p) { return AcGePoint2d(p.x, -p.y); }, true);
    }
}

TEST_F(TransformTest, ScalingDoublesPIDistancesAndKeepsRadii)
{
    TransformPlanBuilder b(plan());
    b.tangent(300.0);
    b.curve(200.0, 0.7, false);
    b.tangent(300.0);
    const AcArray<PIInfo> was = transformRecords(plan());
    // The records are the start, the PI of the curve and the end, which gives the two legs
    // compared below.
    ASSERT_EQ(was.length(), 3);
    ASSERT_EQ(m_alignment.transformBy(AcGeMatrix3d::scaling(2.0, AcGePoint3d(100.0, 50.0, 0.0))), Acad::eOk);
    const AcArray<PIInfo> now = transformRecords(plan());
    ASSERT_EQ(now.length(), 3);
    for (int i = 0; i + 1 < 3; ++i)
        EXPECT_NEAR(now[i].point.distanceTo(now[i + 1].point), 2.0 * was[i].point.distanceTo(was[i + 1].point), 1e-6);
    ASSERT_EQ(plan().count(), 3);
    EXPECT_NEAR(std::fabs(plan().at(1)->asCurve()->radius()), 200.0, 1e-6);
    EXPECT_NEAR(plan().at(1)->length(0), 200.0 * 0.7, 1e-6);
    // Each leg, 300 + T, doubles; the same curve takes T of it: the tangents are 600 + T.
    const double t = 200.0 * std::tan(0.35);
    // In numbers, T is about 73.0: a leg of 373.0 becomes 746.0, and taking T off again leaves a
    // tangent of 673.0.
    EXPECT_NEAR(plan().at(0)->length(0), 600.0 + t, 1e-6);
    EXPECT_NEAR(plan().at(2)->length(0), 600.0 + t, 1e-6);
}

TEST_F(TransformTest, AlignmentsThatCannotBeRebuiltAreRefusedUnchanged)
{
    const struct
    {
        const char* what;
        std::function<void(VdDbAlignment&)> make;
    } cases[] = {
        {"compound curve (group records)", [](VdDbAlignment& a) { buildTransformCompound(a.plan()); }},
        {"compound alignment",
         [](VdDbAlignment& a)
         {
             buildTransformRoad(a.plan());
             a.setIsCompound(1);
         }},
        {"offset spiral",
         [](VdDbAlignment& a)
         {
             TransformPlanBuilder b(a.plan());
             b.tangent(100.0);
             b.spiral(kInfinite, 250.0, 40.0);
             b.curve(250.0, 0.5, true);
             b.spiral(250.0, kInfinite, 40.0);
             b.tangent(100.0);
             // Element 3 is the outgoing spiral. The offset is set after the last tangent is
             // appended, so the builder placed that tangent from the end without an offset.
             a.plan().at(3)->asSpiral()->setOffset(5.0);
         }},
        {"empty plan", [](VdDbAlignment&) {}},
    };
    for (const auto& c : cases)
    {
        VdDbAlignment alignment;
        alignment.setStyleId(m_styleId);
        c.make(alignment);
        // Taken after the case has made its changes, so only what transformBy does can make the
        // bytes differ.
        const std::vector<std::uint8_t> before = transformPlanBytes(alignment.plan());
        EXPECT_EQ(alignment.transformBy(AcGeMatrix3d::translation(AcGeVector3d(10.0, 0.0, 0.0))),
                  Acad::eNotImplementedYet)
            << c.what;
        EXPECT_EQ(transformPlanBytes(alignment.plan()), before) << c.what;
    }
    // The compound curve's records are of the group kind indeed.
    VdDbAlignment alignment;
    // Ties the first case to its label: its plan really does give a group record.
    buildTransformCompound(alignment.plan());
    const AcArray<PIInfo> records = transformRecords(alignment.plan());
    ASSERT_GE(records.length(), 2);
    EXPECT_EQ(records[1].type, VdSt::kPIGroup);
}
} // namespace
} // namespace vdDbAlignmentTransformTest
