// Offsets of an alignment against hand geometry: the offset alignment of curves (radius R ± d,
// positive distances to the right of travel), of tangent angle points met on the outside and
// cut back on the inside, of spirals (the offset attribute), across breaks, switches and
// zero-length elements, and its refusals; the plain offset curves for the host against the
// host's own offset of the same line drawn as one polyline.

#include "VdDbAlignment.h"
#include "VdDbAlignmentStyle.h"
#include "VdGeSpiral.h"
#include "VdRsEntityBreak.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntitySwitch.h"
#include "VdRsEntityTangent.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGePoint3d.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxMembers.h"
#include "win/WinHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace vdDbAlignmentOffsetTest
{
namespace
{
constexpr double kPi = std::numbers::pi;

class VdDbAlignmentOffsetTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
        acrxBuildClassHierarchy();
    }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
};

void expectPoint(const AcGePoint2d& actual, double x, double y, double tol = 1e-7)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
}

// 100 along +X, a quarter circle of radius 50 turning left (about (100, 50)) or right (about
// (100, -50)), then 80 straight on.
void setTangentCurveTangent(VdRsAlignmentPlan& plan, bool right)
{
    const double side = right ? -1.0 : 1.0;
    ASSERT_EQ(plan.append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0)), 1);
    ASSERT_EQ(plan.append(new VdRsEntityCurve(AcGePoint2d(100.0, 0.0), AcGePoint2d(100.0, 50.0 * side),
                                              AcGePoint2d(150.0, 50.0 * side), right ? 1 : 0)),
              1);
    ASSERT_EQ(plan.append(new VdRsEntityTangent(150.0, 50.0 * side, 150.0, 130.0 * side)), 1);
}

TEST_F(VdDbAlignmentOffsetTest, CurvesMoveToTheConcentricRadius)
{
    struct Case
    {
        bool right;
        double dist;
        double radius;
    };
    // Positive distances lie right of travel: outside a left curve, inside a right one.
    const Case cases[] = {{false, 10.0, 60.0}, {false, -10.0, 40.0}, {true, 10.0, 40.0}, {true, -10.0, 60.0},
                          {false, 0.0, 50.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "right " << c.right << " dist " << c.dist);
        VdDbAlignment source;
        setTangentCurveTangent(source.plan(), c.right);
        source.setStartInternalStation(500.0);
        source.setStationOrder(VdSt::kStationDecreasing);
        VdDbAlignment* made = nullptr;
        ASSERT_EQ(source.getAlignmentOffsetCurves(c.dist, made), Acad::eOk);
        ASSERT_NE(made, nullptr);
        const std::unique_ptr<VdDbAlignment> offset(made);
        const VdRsAlignmentPlan& plan = offset->plan();
        ASSERT_EQ(plan.count(), 3);
        const double side = c.right ? -1.0 : 1.0;
        // The first tangent moves to y = -dist (right of +X is -Y), the last to x = 150 + dist
        // on a left curve and 150 - dist on a right one.
        expectPoint(plan.startPoint(), 0.0, -c.dist);
        expectPoint(plan.at(0)->endPoint(0), 100.0, -c.dist);
        const VdRsEntityCurve* curve = plan.at(1)->asCurve();
        ASSERT_NE(curve, nullptr);
        EXPECT_NEAR(std::fabs(curve->radius()), c.radius, 1e-9);
        expectPoint(curve->centerPoint(), 100.0, 50.0 * side);
        expectPoint(plan.endPoint(), 150.0 + side * c.dist, 130.0 * side);
        EXPECT_NEAR(plan.length(), 180.0 + kPi / 2.0 * c.radius, 1e-7);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(plan.at(i)->direction(0.0).isCodirectionalTo(source.plan().at(i)->direction(0.0))) << i;
        EXPECT_EQ(offset->startInternalStation(), 500.0);
        EXPECT_EQ(offset->stationOrder(), VdSt::kStationDecreasing);
        EXPECT_EQ(plan.at(0)->ownerDbObject(), offset.get());
    }
}

TEST_F(VdDbAlignmentOffsetTest, TangentsOfAnAnglePointMeetAgain)
{
    struct Case
    {
        double firstLength, secondLength;
        double dist;
        Acad::ErrorStatus status;
        double cornerX, cornerY; // where the offset tangents meet
    };
    // A left turn of 90° at (L, 0): right of travel is its outside.
    const Case cases[] = {
        {100.0, 100.0, 10.0, Acad::eOk, 110.0, -10.0},  // extended to meet
        {100.0, 100.0, -10.0, Acad::eOk, 90.0, 10.0},   // cut back to meet
        {5.0, 100.0, -10.0, Acad::eInvalidInput, 0, 0}, // the meeting point lies behind the first start
        {100.0, 5.0, -10.0, Acad::eInvalidInput, 0, 0}, // ... or beyond the second one's end
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.firstLength << " " << c.secondLength << " " << c.dist);
        VdDbAlignment source;
        ASSERT_EQ(source.plan().append(new VdRsEntityTangent(0.0, 0.0, c.firstLength, 0.0)), 1);
        ASSERT_EQ(source.plan().append(new VdRsEntityTangent(c.firstLength, 0.0, c.firstLength, c.secondLength)), 1);
        VdDbAlignment* made = nullptr;
        ASSERT_EQ(source.getAlignmentOffsetCurves(c.dist, made), c.status);
        const std::unique_ptr<VdDbAlignment> offset(made);
        if (c.status != Acad::eOk)
        {
            EXPECT_EQ(made, nullptr);
            continue;
        }
        ASSERT_EQ(offset->plan().count(), 2);
        expectPoint(offset->plan().startPoint(), 0.0, -c.dist);
        expectPoint(offset->plan().at(0)->endPoint(0), c.cornerX, c.cornerY);
        expectPoint(offset->plan().at(1)->startPoint(0), c.cornerX, c.cornerY);
        expectPoint(offset->plan().endPoint(), c.cornerX, 100.0);
    }
}

TEST_F(VdDbAlignmentOffsetTest, ShortTangentsFarFromTheOriginMeetAgain)
{
    // Survey coordinates in the millions and tangents a few metres long: the moved tangents
    // keep their directions up to rounding and meet on the bisector of the angle, at
    // d / cos(half the turn) from the corner.
    const AcGePoint2d start(5432109.123, 6543210.456);
    const double a0 = 37.0 * kPi / 180.0;
    const double turn = 50.0 * kPi / 180.0;
    const AcGePoint2d corner = start + AcGeVector2d(std::cos(a0), std::sin(a0)) * 3.3;
    const AcGePoint2d end = corner + AcGeVector2d(std::cos(a0 + turn), std::sin(a0 + turn)) * 4.7;
    VdDbAlignment source;
    ASSERT_EQ(source.plan().append(new VdRsEntityTangent(start, corner)), 1);
    ASSERT_EQ(source.plan().append(new VdRsEntityTangent(corner, end)), 1);
    for (const double dist : {1.7, -1.7})
    {
        SCOPED_TRACE(dist);
        VdDbAlignment* made = nullptr;
        ASSERT_EQ(source.getAlignmentOffsetCurves(dist, made), Acad::eOk);
        const std::unique_ptr<VdDbAlignment> offset(made);
        ASSERT_NE(made, nullptr);
        // Right of a left turn is its outside: the bisector points away from the turn.
        const double bisector = a0 + turn / 2.0 - kPi / 2.0;
        const AcGePoint2d meet =
            corner + AcGeVector2d(std::cos(bisector), std::sin(bisector)) * (dist / std::cos(turn / 2.0));
        expectPoint(offset->plan().at(0)->endPoint(0), meet.x, meet.y, 1e-6);
        expectPoint(offset->plan().at(1)->startPoint(0), meet.x, meet.y, 1e-6);
    }
}

TEST_F(VdDbAlignmentOffsetTest, BreaksFollowTheElementBeforeThemWhateverLiesBetween)
{
    // A zero-length tangent and a switch add no offset element; the second tangent is still
    // checked against its own source and the break goes to the new corner.
    VdDbAlignment source;
    VdRsAlignmentPlan& plan = source.plan();
    ASSERT_EQ(plan.append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0)), 1);
    ASSERT_EQ(plan.append(new VdRsEntityTangent(100.0, 0.0, 100.0, 0.0)), 1);
    ASSERT_EQ(plan.append(new VdRsEntitySwitch(AcGePoint2d(100.0, 0.0), 0)), 1);
    ASSERT_EQ(plan.append(new VdRsEntityBreak(AcGePoint2d(100.0, 0.0), 0.0, kPi / 2.0)), 1);
    ASSERT_EQ(plan.append(new VdRsEntityTangent(100.0, 0.0, 100.0, 100.0)), 1);
    VdDbAlignment* made = nullptr;
    ASSERT_EQ(source.getAlignmentOffsetCurves(10.0, made), Acad::eOk);
    const std::unique_ptr<VdDbAlignment> offset(made);
    ASSERT_NE(made, nullptr);
    const VdRsAlignmentPlan& result = offset->plan();
    ASSERT_EQ(result.count(), 3);
    EXPECT_EQ(result.at(0)->type(), VdSt::kTangent);
    EXPECT_EQ(result.at(1)->type(), VdSt::kBreak);
    EXPECT_EQ(result.at(2)->type(), VdSt::kTangent);
    expectPoint(result.at(0)->endPoint(0), 110.0, -10.0);
    expectPoint(result.at(1)->asBreak()->position(), 110.0, -10.0);
    expectPoint(result.endPoint(), 110.0, 100.0);

    // Two collinear tangents on either side of a break already meet when moved.
    VdDbAlignment straight;
    ASSERT_EQ(straight.plan().append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0)), 1);
    ASSERT_EQ(straight.plan().append(new VdRsEntityBreak(AcGePoint2d(100.0, 0.0), 0.0, 0.0)), 1);
    ASSERT_EQ(straight.plan().append(new VdRsEntityTangent(100.0, 0.0, 200.0, 0.0)), 1);
    made = nullptr;
    ASSERT_EQ(straight.getAlignmentOffsetCurves(-4.0, made), Acad::eOk);
    const std::unique_ptr<VdDbAlignment> moved(made);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(moved->plan().count(), 3);
    expectPoint(moved->plan().at(1)->asBreak()->position(), 100.0, 4.0);
    expectPoint(moved->plan().endPoint(), 200.0, 4.0);

    // A break at the very start goes where the first moved element starts.
    VdDbAlignment leading;
    ASSERT_EQ(leading.plan().append(new VdRsEntityBreak(AcGePoint2d(0.0, 0.0), 0.0, 0.0)), 1);
    ASSERT_EQ(leading.plan().append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0)), 1);
    made = nullptr;
    ASSERT_EQ(leading.getAlignmentOffsetCurves(2.0, made), Acad::eOk);
    const std::unique_ptr<VdDbAlignment> led(made);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(led->plan().count(), 2);
    expectPoint(led->plan().at(0)->asBreak()->position(), 0.0, -2.0);

    // A tangent doubling back on itself: the moved lines are parallel and apart.
    VdDbAlignment hairpin;
    ASSERT_EQ(hairpin.plan().append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0)), 1);
    ASSERT_EQ(hairpin.plan().append(new VdRsEntityTangent(100.0, 0.0, 50.0, 0.0)), 1);
    EXPECT_EQ(hairpin.getAlignmentOffsetCurves(3.0, made), Acad::eInvalidInput);
    EXPECT_EQ(made, nullptr);
}

TEST_F(VdDbAlignmentOffsetTest, SpiralsTakeTheDistanceAsTheirOffset)
{
    // The source spiral already runs 1.5 right of its clothoid, as the tangent before it.
    VdDbAlignment source;
    ASSERT_EQ(source.plan().append(new VdRsEntityTangent(0.0, -1.5, 100.0, -1.5)), 1);
    ASSERT_EQ(source.plan().append(new VdRsEntitySpiral(AcGePoint2d(100.0, 0.0), 1e20, 0.0, 100.0, 40.0, 1.5)), 1);
    expectPoint(source.plan().at(1)->startPoint(0), 100.0, -1.5);
    VdDbAlignment* made = nullptr;
    ASSERT_EQ(source.getAlignmentOffsetCurves(2.0, made), Acad::eOk);
    const std::unique_ptr<VdDbAlignment> offset(made);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(offset->plan().count(), 2);
    const VdRsEntitySpiral* spiral = offset->plan().at(1)->asSpiral();
    const VdRsEntitySpiral* original = source.plan().at(1)->asSpiral();
    ASSERT_NE(spiral, nullptr);
    EXPECT_DOUBLE_EQ(spiral->offset(), 3.5);
    // The clothoid itself is the source's.
    expectPoint(spiral->basePoint(), 100.0, 0.0);
    EXPECT_EQ(spiral->startRadius(), original->startRadius());
    EXPECT_EQ(spiral->endRadius(), original->endRadius());
    EXPECT_EQ(spiral->baseLength(), original->baseLength());
    EXPECT_EQ(spiral->startAngle(), original->startAngle());
    // It runs on beside the offset tangent, 3.5 right of the clothoid.
    expectPoint(spiral->startPoint(0), 100.0, -3.5);
    expectPoint(offset->plan().at(0)->endPoint(0), 100.0, -3.5);
}

TEST_F(VdDbAlignmentOffsetTest, AnEmptyPlanGivesNoAlignment)
{
    VdDbAlignment empty;
    VdDbAlignment* made = &empty;
    EXPECT_EQ(empty.getAlignmentOffsetCurves(5.0, made), Acad::eOk);
    EXPECT_EQ(made, nullptr);
}

// The whole line of the plan (tangent, curve, tangent) as one polyline with merged joints.
void mergedPolyline(AcDbPolyline& polyline, bool right)
{
    const double side = right ? -1.0 : 1.0;
    polyline.addVertexAt(0, AcGePoint2d(0.0, 0.0));
    polyline.addVertexAt(1, AcGePoint2d(100.0, 0.0), side * std::tan(kPi / 8.0));
    polyline.addVertexAt(2, AcGePoint2d(150.0, 50.0 * side));
    polyline.addVertexAt(3, AcGePoint2d(150.0, 130.0 * side));
}

double curveLength(const AcDbCurve& curve)
{
    double end = 0.0;
    double length = -1.0;
    EXPECT_EQ(curve.getEndParam(end), Acad::eOk);
    EXPECT_EQ(curve.getDistAtParam(end, length), Acad::eOk);
    return length;
}

TEST_F(VdDbAlignmentOffsetTest, PlainOffsetCurvesMatchTheHostsOffsetOfTheLine)
{
    for (const bool right : {false, true})
        for (const double dist : {7.5, -7.5})
        {
            SCOPED_TRACE(testing::Message() << "right " << right << " dist " << dist);
            VdDbAlignment source;
            setTangentCurveTangent(source.plan(), right);
            AcDbVoidPtrArray curves;
            ASSERT_EQ(source.getOffsetCurves(dist, curves), Acad::eOk);
            AcDbPolyline merged;
            mergedPolyline(merged, right);
            AcDbVoidPtrArray expected;
            ASSERT_EQ(merged.getOffsetCurves(dist, expected), Acad::eOk);
            ASSERT_EQ(curves.length(), 1);
            ASSERT_EQ(expected.length(), 1);
            std::unique_ptr<AcDbCurve> got(static_cast<AcDbCurve*>(curves[0]));
            std::unique_ptr<AcDbCurve> want(static_cast<AcDbCurve*>(expected[0]));
            AcGePoint3d a, b;
            ASSERT_EQ(got->getStartPoint(a), Acad::eOk);
            ASSERT_EQ(want->getStartPoint(b), Acad::eOk);
            EXPECT_TRUE(a.isEqualTo(b));
            ASSERT_EQ(got->getEndPoint(a), Acad::eOk);
            ASSERT_EQ(want->getEndPoint(b), Acad::eOk);
            EXPECT_TRUE(a.isEqualTo(b));
            // Positive to the right: outside a left curve.
            const double radius = 50.0 + (right ? -dist : dist);
            EXPECT_NEAR(curveLength(*got), 180.0 + kPi / 2.0 * radius, 1e-7);
            EXPECT_NEAR(curveLength(*got), curveLength(*want), 1e-7);
        }
}

TEST_F(VdDbAlignmentOffsetTest, SpiralsBecomeChordsOfTheStylesCount)
{
    // With one segment the spiral is a single chord from its start to its end: the offset
    // line ends beside the spiral's end, square to that chord.
    AcDbDatabase db;
    AcDbObjectId styleId;
    auto* style = new VdDbAlignmentStyle;
    style->setSpiralSegmentCount(1);
    ASSERT_EQ(db.addAcDbObject(styleId, style), Acad::eOk);
    style->close();

    VdDbAlignment source;
    source.setStyleId(styleId);
    ASSERT_EQ(source.plan().append(new VdRsEntitySpiral(AcGePoint2d(0.0, 0.0), 1e20, 0.0, 100.0, 40.0, 0.0)), 1);
    const AcGePoint2d start = source.plan().startPoint();
    const AcGePoint2d end = source.plan().endPoint();
    const AcGeVector2d chord = (end - start).normal();
    const AcGeVector2d rightOfChord(chord.y, -chord.x);
    AcDbVoidPtrArray curves;
    ASSERT_EQ(source.getOffsetCurves(3.0, curves), Acad::eOk);
    ASSERT_EQ(curves.length(), 1);
    std::unique_ptr<AcDbCurve> line(static_cast<AcDbCurve*>(curves[0]));
    AcGePoint3d point;
    ASSERT_EQ(line->getEndPoint(point), Acad::eOk);
    expectPoint(AcGePoint2d(point.x, point.y), end.x + 3.0 * rightOfChord.x, end.y + 3.0 * rightOfChord.y);
    ASSERT_EQ(line->getStartPoint(point), Acad::eOk);
    expectPoint(AcGePoint2d(point.x, point.y), start.x + 3.0 * rightOfChord.x, start.y + 3.0 * rightOfChord.y);
}
} // namespace
} // namespace vdDbAlignmentOffsetTest
