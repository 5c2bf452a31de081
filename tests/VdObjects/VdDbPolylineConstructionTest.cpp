// Construction of the constrained polyline: floating and free lines, fixed, floating and free
// curves, splines, deleting elements, the tangency solvers and the chain re-solving, each
// against hand-computed geometry; refused operations leave the DWG filing byte for byte.

#include "ElementTestSupport.h"

#include "VdDbPolyline.h"
#include "VdRsPolyEntityCurve.h"
#include "VdRsPolyEntitySpline.h"
#include "VdRsPolyEntityTangent.h"

#include "rx/AcRxDynamicLinker.h"

#include "../host/db/WorkingDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace vdDbPolylineConstructionTest
{
namespace
{
constexpr double kTol = 1e-7;
constexpr double kPi = std::numbers::pi;
const double kRoot2 = std::sqrt(2.0);

void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = kTol)
{
    EXPECT_NEAR(actual.x, expected.x, tol) << "y " << actual.y;
    EXPECT_NEAR(actual.y, expected.y, tol) << "x " << actual.x;
}

std::vector<std::uint8_t> filing(const VdDbPolyline& polyline)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(polyline.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

VdRsPolyEntity* element(const VdDbPolyline& polyline, int id)
{
    VdRsPolyEntity* found = nullptr;
    polyline.getSegmentById(found, id);
    return found;
}

VdRsPolyEntityCurve* curveOf(const VdDbPolyline& polyline, int id)
{
    return dynamic_cast<VdRsPolyEntityCurve*>(element(polyline, id));
}

VdRsPolyEntityTangent* lineOf(const VdDbPolyline& polyline, int id)
{
    return dynamic_cast<VdRsPolyEntityTangent*>(element(polyline, id));
}

// Every link names an element of the list and is answered by that element.
void expectSoundLinks(const VdDbPolyline& polyline)
{
    for (int i = 0; i < polyline.numSegments(); ++i)
    {
        const VdRsPolyEntity* e = element(polyline, polyline.idByIndexInArray(i));
        ASSERT_NE(e, nullptr);
        if (e->entityBefore() != 0)
        {
            const VdRsPolyEntity* before = element(polyline, static_cast<int>(e->entityBefore()));
            ASSERT_NE(before, nullptr) << "element " << e->id() << " names a missing predecessor";
            EXPECT_EQ(before->entityAfter(), e->id());
        }
        if (e->entityAfter() != 0)
        {
            const VdRsPolyEntity* after = element(polyline, static_cast<int>(e->entityAfter()));
            ASSERT_NE(after, nullptr) << "element " << e->id() << " names a missing successor";
            EXPECT_EQ(after->entityBefore(), e->id());
        }
    }
}

// Exposes the chain re-solving, which the grip editing drives.
class ResolvingPolyline : public VdDbPolyline
{
public:
    using VdDbPolyline::changeNeighbour;
    using VdDbPolyline::reBuildLeftSegment;
    using VdDbPolyline::reBuildRightSegment;
    using VdDbPolyline::updateTangents;
};

class VdDbPolylineConstructionTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }

    WorkingDatabase m_working;
};

TEST_F(VdDbPolylineConstructionTest, FixedCurvesTakeTheirGeometryFromTheData)
{
    VdDbPolyline polyline;
    // A circle of radius 1 touching +X at the origin: centre below for clockwise, above otherwise.
    ASSERT_EQ(polyline.addFixedCurve7(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), 1.0, 1), 1);
    ASSERT_EQ(polyline.addFixedCurve7(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), 1.0, 0), 1);
    expectPoint(curveOf(polyline, 1)->center(), AcGePoint3d(0, -1, 0));
    expectPoint(curveOf(polyline, 2)->center(), AcGePoint3d(0, 1, 0));
    EXPECT_EQ(curveOf(polyline, 1)->isClockWise(), 1);
    EXPECT_EQ(curveOf(polyline, 2)->curveConstraint(), VdRsPolyEntityCurve::kCurveCentreRadius);
    EXPECT_NEAR(curveOf(polyline, 2)->length(), 2.0 * kPi, kTol);

    // A quarter circle continuing a line ending at the origin along +X to (1, 1).
    VdDbPolyline chain;
    ASSERT_EQ(chain.addFixedLine1(AcGePoint3d(-5, 0, 0), AcGePoint3d(0, 0, 0)), 1);
    ASSERT_EQ(chain.addFixedCurve8(1, AcGePoint3d(1, 1, 0)), 1);
    VdRsPolyEntityCurve* quarter = curveOf(chain, 2);
    expectPoint(quarter->midPoint(), AcGePoint3d(0.7071068, 0.2928932, 0), 1e-7);
    EXPECT_EQ(quarter->isClockWise(), 0);
    EXPECT_EQ(quarter->entityBefore(), 1u);
    EXPECT_EQ(element(chain, 1)->entityAfter(), 2u);
    expectPoint(quarter->center(), AcGePoint3d(0, 1, 0));

    // The chord equal to the diameter: a half circle with the sagitta R, on the asked side.
    ASSERT_EQ(chain.addFixedCurve6(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 5, 0), 2.0, 1), 1);
    VdRsPolyEntityCurve* half = curveOf(chain, 3);
    expectPoint(half->midPoint(), AcGePoint3d(-1, 3, 0));
    EXPECT_EQ(half->isClockWise(), 1);
    EXPECT_EQ(half->entityBefore(), 2u); // found by coincidence with the quarter's end
    EXPECT_NEAR(half->length(), 2.0 * kPi, kTol);

    // Three points: counter-clockwise, and the far side of a half circle is more than half.
    ASSERT_EQ(chain.addFixedCurve1(0, AcGePoint3d(10, 0, 0), AcGePoint3d(10 + kRoot2 / 2, kRoot2 / 2 - 1, 0),
                                   AcGePoint3d(10, -2, 0)),
              1);
    EXPECT_EQ(curveOf(chain, 4)->isClockWise(), 1);
    EXPECT_EQ(curveOf(chain, 4)->isGreatPI(), 0);
    // From 0 degrees clockwise through 225 to 90 about (20, 0): three quarters.
    ASSERT_EQ(chain.addFixedCurve1(0, AcGePoint3d(21, 0, 0), AcGePoint3d(20 - kRoot2 / 2, -kRoot2 / 2, 0),
                                   AcGePoint3d(20, 1, 0)),
              1);
    EXPECT_EQ(curveOf(chain, 5)->isClockWise(), 1);
    EXPECT_EQ(curveOf(chain, 5)->isGreatPI(), 1);

    // A start, its direction and an end: leaving away from the end's side runs more than half.
    VdDbPolyline tangentForm;
    ASSERT_EQ(tangentForm.addFixedCurve4(AcGePoint3d(0, 0, 0), AcGeVector3d(1, -1, 0), AcGePoint3d(10, 0, 0)), 1);
    EXPECT_EQ(curveOf(tangentForm, 1)->isGreatPI(), 0);
    ASSERT_EQ(tangentForm.addFixedCurve4(AcGePoint3d(0, 5, 0), AcGeVector3d(-1, 1, 0), AcGePoint3d(10, 5, 0)), 1);
    EXPECT_EQ(curveOf(tangentForm, 2)->isGreatPI(), 1);
    // The vector at the end equal to the direction of travel gives the complementary arc.
    ASSERT_EQ(tangentForm.addFixedCurve5(AcGePoint3d(0, 9, 0), AcGePoint3d(10, 9, 0), AcGeVector3d(0, 1, 0)), 1);
    ASSERT_EQ(tangentForm.addFixedCurve5(AcGePoint3d(0, 9, 0), AcGePoint3d(10, 9, 0), AcGeVector3d(0, -1, 0)), 1);
    expectPoint(curveOf(tangentForm, 3)->midPoint(), AcGePoint3d(5, 14, 0));
    expectPoint(curveOf(tangentForm, 4)->midPoint(), AcGePoint3d(5, 4, 0));
}

// Arcs of radius 5 and a given length continuing a line along +X ending at (10, 0).
TEST_F(VdDbPolylineConstructionTest, ARadiusLengthCurveRunsItsLengthAroundTheTouchingCircle)
{
    const double r = 5.0;
    const double h = r / kRoot2;
    struct Case
    {
        const char* name;
        double length;
        int clockwise;
        int after;
        AcGePoint3d start, middle, end;
        int great;
    };
    const Case cases[] = {
        {"half circle", kPi * r, 0, 1, {10, 0, 0}, {15, 5, 0}, {10, 10, 0}, 0},
        {"three quarters", 1.5 * kPi * r, 0, 1, {10, 0, 0}, {10 + h, 5 + h, 0}, {5, 5, 0}, 1},
        {"quarter clockwise", 0.5 * kPi * r, 1, 1, {10, 0, 0}, {10 + h, -5 + h, 0}, {15, -5, 0}, 0},
        {"quarter into the start", 0.5 * kPi * r, 0, 0, {-5, 5, 0}, {-h, 5 - h, 0}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VdDbPolyline polyline;
        ASSERT_EQ(polyline.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), 1);
        ASSERT_EQ(polyline.AddFloatingCurve3(1, r, c.length, c.clockwise, c.after), 1);
        VdRsPolyEntityCurve* curve = curveOf(polyline, 2);
        ASSERT_NE(curve, nullptr);
        expectPoint(curve->startPoint(), c.start);
        expectPoint(curve->midPoint(), c.middle);
        expectPoint(curve->endPoint(), c.end);
        expectPoint(curve->passThroughPoint2(), c.middle);
        EXPECT_EQ(curve->curveConstraint(), VdRsPolyEntityCurve::kCurveRadiusLength);
        EXPECT_EQ(curve->constraint(), VdRsPolyEntity::kFloating);
        EXPECT_EQ(curve->isGreatPI(), c.great);
        EXPECT_EQ(curve->isClockWise(), c.clockwise);
        EXPECT_EQ(curve->addedToEnd(), c.after);
        EXPECT_NEAR(curve->length(), c.length, 1e-6);
        EXPECT_NEAR(curve->radius(), r, kTol);
        EXPECT_EQ(c.after != 0 ? curve->entityBefore() : curve->entityAfter(), 1u);
        // The anchor is not trimmed by a continuation.
        expectPoint(element(polyline, 1)->endPoint(), AcGePoint3d(10, 0, 0));
        expectSoundLinks(polyline);
    }
}

// The other floating curves, against the quarter circle about (10, 10) from (10, 0) to (20, 10).
TEST_F(VdDbPolylineConstructionTest, FloatingCurvesTouchTheirAnchorWhereTheTextbookSays)
{
    const AcGePoint3d mid(10 + 10 / kRoot2, 10 - 10 / kRoot2, 0);
    {
        SCOPED_TRACE("radius through a point");
        VdDbPolyline polyline;
        ASSERT_EQ(polyline.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0)), 1);
        const AcArray<AcGePoint3d> points = polyline.pntOfArc(1, AcGePoint3d(20, 10, 0), 10.0, 0, 0, 1);
        ASSERT_EQ(points.length(), 3);
        expectPoint(points[0], AcGePoint3d(10, 0, 0));
        expectPoint(points[1], mid);
        expectPoint(points[2], AcGePoint3d(20, 10, 0));
        ASSERT_EQ(polyline.AddFloatingCurve1(1, AcGePoint3d(20, 10, 0), 10.0, 0, 0, 1), 1);
        // The line is cut back to the touching point.
        expectPoint(element(polyline, 1)->endPoint(), AcGePoint3d(10, 0, 0));
        EXPECT_EQ(lineOf(polyline, 1)->isModified(), 1);
        EXPECT_EQ(curveOf(polyline, 2)->isClockWise(), 0);
        EXPECT_NEAR(curveOf(polyline, 2)->actual().arcParameter, -1.0, 0.0);
        // A point on the line itself has no arc.
        EXPECT_EQ(polyline.pntOfArc(1, AcGePoint3d(5, 0, 0), 10.0, 0, 0, 1).length(), 0);
    }
    {
        SCOPED_TRACE("point with a direction");
        VdDbPolyline polyline;
        ASSERT_EQ(polyline.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0)), 1);
        ASSERT_EQ(polyline.AddFloatingCurve4(1, AcGePoint3d(20, 10, 0), AcGeVector3d(0, 1, 0), 1), 1);
        VdRsPolyEntityCurve* curve = curveOf(polyline, 2);
        expectPoint(curve->startPoint(), AcGePoint3d(10, 0, 0));
        expectPoint(curve->midPoint(), mid);
        EXPECT_EQ(curve->curveConstraint(), VdRsPolyEntityCurve::kCurvePointDirection);
        expectPoint(element(polyline, 1)->endPoint(), AcGePoint3d(10, 0, 0));
        // A direction parallel to the line has no arc.
        VdDbPolyline parallel;
        ASSERT_EQ(parallel.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0)), 1);
        EXPECT_EQ(parallel.AddFloatingCurve4(1, AcGePoint3d(30, 10, 0), AcGeVector3d(1, 0, 0), 1), 0);
        EXPECT_EQ(parallel.numSegments(), 1);
    }
    {
        SCOPED_TRACE("continuing to a point");
        VdDbPolyline polyline;
        ASSERT_EQ(polyline.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), 1);
        ASSERT_EQ(polyline.AddFloatingCurve2(1, AcGePoint3d(20, 10, 0), 1), 1);
        VdRsPolyEntityCurve* curve = curveOf(polyline, 2);
        expectPoint(curve->startPoint(), AcGePoint3d(10, 0, 0));
        expectPoint(curve->midPoint(), mid);
        expectPoint(curve->endPoint(), AcGePoint3d(20, 10, 0));
        EXPECT_EQ(curve->isClockWise(), 0);
        // The anchor now has a successor: a second curve after it is refused.
        EXPECT_EQ(polyline.AddFloatingCurve2(1, AcGePoint3d(20, -10, 0), 1), 0);
    }
    {
        SCOPED_TRACE("radius through a point, inside a circle");
        // Circle of radius 10 about the origin, counter-clockwise; an arc of radius 5 touching it
        // from inside at (10, 0) runs about (5, 0) a quarter turn to (5, 5).
        VdDbPolyline polyline;
        ASSERT_EQ(polyline.addFixedCurve2(AcGePoint3d(0, 0, 0), 10.0, 0), 1);
        ASSERT_EQ(polyline.AddFloatingCurve1(1, AcGePoint3d(5, 5, 0), 5.0, 0, 1, 1), 1);
        VdRsPolyEntityCurve* curve = curveOf(polyline, 2);
        expectPoint(curve->startPoint(), AcGePoint3d(10, 0, 0));
        expectPoint(curve->midPoint(), AcGePoint3d(5 + 5 / kRoot2, 5 / kRoot2, 0));
        expectPoint(curve->endPoint(), AcGePoint3d(5, 5, 0));
        EXPECT_EQ(curve->isClockWise(), 0);
        EXPECT_EQ(curve->actual().arcParameter, 1.0);
        EXPECT_NEAR(curve->radius(), 5.0, kTol);
        // The circle is cut to end where the arc starts, from its opposite point.
        VdRsPolyEntityCurve* circle = curveOf(polyline, 1);
        expectPoint(circle->endPoint(), AcGePoint3d(10, 0, 0));
        expectPoint(circle->startPoint(), AcGePoint3d(-10, 0, 0));
        expectPoint(circle->midPoint(), AcGePoint3d(0, -10, 0));
        expectSoundLinks(polyline);
    }
    {
        SCOPED_TRACE("radius through a point, outside a circle");
        // Circle about the origin, radius 5, counter-clockwise; an arc of radius 5 from the
        // circle's point (5, 0) leaving along +Y must end at (10, 5) with centre (10, 0).
        VdDbPolyline polyline;
        ASSERT_EQ(polyline.addFixedCurve2(AcGePoint3d(0, 0, 0), 5.0, 0), 1);
        const AcArray<AcGePoint3d> points = polyline.pntOfArc(1, AcGePoint3d(10, 5, 0), 5.0, 0, 0, 1);
        ASSERT_EQ(points.length(), 3);
        expectPoint(points[0], AcGePoint3d(5, 0, 0));
        expectPoint(points[2], AcGePoint3d(10, 5, 0));
        expectPoint(points[1], AcGePoint3d(10 - 5 / kRoot2, 5 / kRoot2, 0));
    }
}

// Tangent lines from (10, 0) to the circle of radius 5 about the origin touch at 60 degrees.
TEST_F(VdDbPolylineConstructionTest, FloatingLinesTouchOrContinueTheirCurve)
{
    const double s = 5.0 * std::sqrt(3.0) / 2.0;
    VdDbPolyline polyline;
    ASSERT_EQ(polyline.addFixedCurve2(AcGePoint3d(0, 0, 0), 5.0, 0), 1);
    EXPECT_EQ(polyline.addFloatingLine1(1, AcGePoint3d(3, 0, 0), 1), 0); // inside the circle
    ASSERT_EQ(polyline.addFloatingLine1(1, AcGePoint3d(10, 0, 0), 1), 1);
    VdRsPolyEntityTangent* line = lineOf(polyline, 2);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->lineConstraint(), VdRsPolyEntityTangent::kLineThroughPoint);
    expectPoint(line->startPoint(), AcGePoint3d(2.5, -s, 0));
    expectPoint(line->endPoint(), AcGePoint3d(10, 0, 0));
    // The whole circle is cut to the half from the opposite point to the touching point.
    VdRsPolyEntityCurve* circle = curveOf(polyline, 1);
    EXPECT_EQ(circle->isModified(), 1);
    expectPoint(circle->startPoint(), AcGePoint3d(-2.5, s, 0));
    expectPoint(circle->endPoint(), AcGePoint3d(2.5, -s, 0));
    expectPoint(circle->midPoint(), AcGePoint3d(-s, -2.5, 0));
    EXPECT_NEAR(circle->length(), 5.0 * kPi, kTol);
    expectSoundLinks(polyline);

    // Before the circle, the line runs into it where the circle leaves towards the line's end.
    VdDbPolyline before;
    ASSERT_EQ(before.addFixedCurve2(AcGePoint3d(0, 0, 0), 5.0, 0), 1);
    ASSERT_EQ(before.addFloatingLine1(1, AcGePoint3d(10, 0, 0), 0), 1);
    expectPoint(lineOf(before, 2)->startPoint(), AcGePoint3d(10, 0, 0));
    expectPoint(lineOf(before, 2)->endPoint(), AcGePoint3d(2.5, s, 0));
    EXPECT_EQ(curveOf(before, 1)->entityBefore(), 2u);

    // A line continuing an arc: the quarter circle about (0, 10) from the origin to (10, 10)
    // goes on along +Y, and before it along -X back from the origin.
    VdDbPolyline arc;
    ASSERT_EQ(arc.addFixedCurve1(0, AcGePoint3d(0, 0, 0), AcGePoint3d(10 / kRoot2, 10 - 10 / kRoot2, 0),
                                 AcGePoint3d(10, 10, 0)),
              1);
    ASSERT_EQ(arc.addFloatingLine2(1, 4.0, 1), 1);
    ASSERT_EQ(arc.addFloatingLine2(1, 3.0, 0), 1);
    expectPoint(lineOf(arc, 2)->startPoint(), AcGePoint3d(10, 10, 0));
    expectPoint(lineOf(arc, 2)->endPoint(), AcGePoint3d(10, 14, 0));
    expectPoint(lineOf(arc, 3)->startPoint(), AcGePoint3d(-3, 0, 0));
    expectPoint(lineOf(arc, 3)->endPoint(), AcGePoint3d(0, 0, 0));
    EXPECT_NEAR(lineOf(arc, 3)->length(), 3.0, kTol);
    expectSoundLinks(arc);
    // A line cannot continue a line.
    EXPECT_EQ(arc.addFloatingLine2(2, 3.0, 1), 0);
}

// Common tangents of two circles of radius 5 about (0, 0) and (20, 0).
TEST_F(VdDbPolylineConstructionTest, TheCommonTangentFollowsBothCirclesDirections)
{
    const double s = 5.0 * std::sqrt(3.0) / 2.0;
    struct Case
    {
        const char* name;
        int clockwise2;
        double radius2;
        AcGePoint3d centre2;
        std::vector<AcGePoint3d> expected;
    };
    const Case cases[] = {
        {"same turning: outer tangent", 0, 5.0, {20, 0, 0}, {{0, -5, 0}, {20, -5, 0}}},
        {"opposite turning: crossing tangent", 1, 5.0, {20, 0, 0}, {{2.5, -s, 0}, {17.5, s, 0}}},
        // Radii 5 and 10, centres 15 apart: the outer tangent touches where the radial
        // direction u has cos = -5/15 with the centre line.
        {"unequal radii", 0, 10.0, {15, 0, 0},
         {{-5.0 / 3.0, -5.0 * std::sqrt(8.0) / 3.0, 0}, {15 - 10.0 / 3.0, -10.0 * std::sqrt(8.0) / 3.0, 0}}},
        {"one circle inside the other", 0, 20.0, {2, 0, 0}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VdDbPolyline polyline;
        ASSERT_EQ(polyline.addFixedCurve2(AcGePoint3d(0, 0, 0), 5.0, 0), 1);
        ASSERT_EQ(polyline.addFixedCurve2(c.centre2, c.radius2, c.clockwise2), 1);
        const AcArray<AcGePoint3d> points = polyline.pntOfLine(1, 2);
        ASSERT_EQ(points.length(), static_cast<int>(c.expected.size()));
        for (int i = 0; i < points.length(); ++i)
            expectPoint(points[i], c.expected[static_cast<std::size_t>(i)]);
        if (c.expected.empty())
        {
            const std::vector<std::uint8_t> before = filing(polyline);
            EXPECT_EQ(polyline.addFreeLine(1, 2), 0);
            EXPECT_EQ(filing(polyline), before);
        }
    }
}

// A free line between two whole circles cuts them; deleting it gives both their whole circle back.
TEST_F(VdDbPolylineConstructionTest, AFreeLineCutsBothCirclesUntilItIsDeleted)
{
    VdDbPolyline polyline;
    ASSERT_EQ(polyline.addFixedCurve2(AcGePoint3d(0, 0, 0), 5.0, 0), 1);
    ASSERT_EQ(polyline.addFixedCurve2(AcGePoint3d(20, 0, 0), 5.0, 0), 1);
    ASSERT_EQ(polyline.addFreeLine(1, 2), 1);
    VdRsPolyEntityTangent* line = lineOf(polyline, 3);
    EXPECT_EQ(line->constraint(), VdRsPolyEntity::kFree);
    expectPoint(line->startPoint(), AcGePoint3d(0, -5, 0));
    expectPoint(line->endPoint(), AcGePoint3d(20, -5, 0));
    // Circle 1 runs from the point opposite to the touching point; circle 2 on to its opposite.
    expectPoint(curveOf(polyline, 1)->startPoint(), AcGePoint3d(0, 5, 0));
    expectPoint(curveOf(polyline, 1)->endPoint(), AcGePoint3d(0, -5, 0));
    expectPoint(curveOf(polyline, 1)->midPoint(), AcGePoint3d(-5, 0, 0));
    expectPoint(curveOf(polyline, 2)->startPoint(), AcGePoint3d(20, -5, 0));
    expectPoint(curveOf(polyline, 2)->endPoint(), AcGePoint3d(20, 5, 0));
    expectPoint(curveOf(polyline, 2)->midPoint(), AcGePoint3d(25, 0, 0));
    EXPECT_NEAR(curveOf(polyline, 1)->length(), 5.0 * kPi, kTol);
    expectSoundLinks(polyline);

    ASSERT_EQ(polyline.deleteSegment(3), 1);
    EXPECT_EQ(polyline.numSegments(), 2);
    for (int id : {1, 2})
    {
        EXPECT_EQ(curveOf(polyline, id)->isModified(), 0);
        EXPECT_NEAR(curveOf(polyline, id)->length(), 10.0 * kPi, kTol);
    }
    expectSoundLinks(polyline);
    // The freed id is taken again by the next element.
    ASSERT_EQ(polyline.addFreeLine(1, 2), 1);
    EXPECT_EQ(polyline.idByIndexInArray(2), 3);
    expectSoundLinks(polyline);
}

// Free curves between a line along +X ending at the intersection point (0, 0) and a line
// leaving it: a right angle, and a deflection of 45 degrees. The second line starts on the
// intersection point, so its angle comes from its far end.
TEST_F(VdDbPolylineConstructionTest, FreeCurvesTouchBothLinesAtTheTangentLength)
{
    struct Case
    {
        const char* name;
        AcGePoint3d secondEnd;
        double deflection;
    };
    const double r = 10.0;
    for (const Case& c : {Case{"right angle", {0, 100, 0}, kPi / 2}, Case{"45 degrees", {100, 100, 0}, kPi / 4}})
    {
        SCOPED_TRACE(c.name);
        const double t = r * std::tan(c.deflection / 2.0);
        const AcGeVector3d out = (c.secondEnd - AcGePoint3d::kOrigin).normal();
        const AcGePoint3d w(-t, 0, 0);
        const AcGePoint3d v = AcGePoint3d::kOrigin + out * t;
        const AcGePoint3d centre(-t, r, 0);
        const AcGePoint3d mid = centre + (AcGePoint3d::kOrigin - centre).normal() * r;

        for (int form = 0; form < 2; ++form)
        {
            SCOPED_TRACE(form == 0 ? "by radius" : "through a point");
            VdDbPolyline polyline;
            ASSERT_EQ(polyline.addFixedLine1(AcGePoint3d(-100, 0, 0), AcGePoint3d(0, 0, 0)), 1);
            ASSERT_EQ(polyline.addFixedLine1(AcGePoint3d(0, 0, 0), c.secondEnd), 1);
            const int added = form == 0 ? polyline.AddFreeCurve1(1, 2, 0, r, 0, 1) : polyline.AddFreeCurve2(1, 2, mid);
            ASSERT_EQ(added, 1);
            VdRsPolyEntityCurve* curve = curveOf(polyline, 3);
            ASSERT_NE(curve, nullptr);
            expectPoint(curve->startPoint(), w, 1e-6);
            expectPoint(curve->midPoint(), mid, 1e-6);
            expectPoint(curve->endPoint(), v, 1e-6);
            EXPECT_NEAR(curve->radius(), r, 1e-6);
            EXPECT_EQ(curve->isClockWise(), 0);
            EXPECT_EQ(curve->isGreatPI(), 0);
            EXPECT_EQ(curve->constraint(), VdRsPolyEntity::kFree);
            EXPECT_EQ(curve->curveConstraint(),
                      form == 0 ? VdRsPolyEntityCurve::kCurveBetweenRadius : VdRsPolyEntityCurve::kCurveBetweenThroughPoint);
            // Both lines are re-fitted to end and start on the curve.
            expectPoint(element(polyline, 1)->endPoint(), w, 1e-6);
            expectPoint(element(polyline, 1)->startPoint(), AcGePoint3d(-100, 0, 0));
            expectPoint(element(polyline, 2)->startPoint(), v, 1e-6);
            EXPECT_EQ(lineOf(polyline, 1)->isModified(), 1);
            EXPECT_EQ(lineOf(polyline, 2)->isModified(), 1);
            EXPECT_EQ(element(polyline, 1)->entityAfter(), 3u);
            EXPECT_EQ(element(polyline, 2)->entityBefore(), 3u);
        }
    }
}

// The same 45 degree corner between floating lines: a line continuing an arc into the corner
// and a line from the corner running into a clockwise circle. The lines are re-fitted to the
// curve and keep their far ends.
TEST_F(VdDbPolylineConstructionTest, AFreeCurveJoinsTwoFloatingLines)
{
    const double r = 10.0;
    const double t = r * std::tan(kPi / 8.0);
    const AcGePoint3d w(-t, 0, 0);
    const AcGePoint3d v(t / kRoot2, t / kRoot2, 0);
    VdDbPolyline polyline;
    ASSERT_EQ(polyline.addFixedCurve1(0, AcGePoint3d(-110, 10, 0), AcGePoint3d(-100 - 10 / kRoot2, 10 - 10 / kRoot2, 0),
                                      AcGePoint3d(-100, 0, 0)),
              1);
    ASSERT_EQ(polyline.addFloatingLine2(1, 100.0, 1), 1);
    const AcGePoint3d centre = AcGePoint3d(100, 100, 0) + AcGeVector3d(1, -1, 0).normal() * 10.0;
    ASSERT_EQ(polyline.addFixedCurve2(centre, 10.0, 1), 1);
    ASSERT_EQ(polyline.addFloatingLine1(3, AcGePoint3d(0, 0, 0), 0), 1);
    expectPoint(element(polyline, 4)->endPoint(), AcGePoint3d(100, 100, 0), 1e-6);

    ASSERT_EQ(polyline.AddFreeCurve1(2, 4, 0, r, 0, 1), 1);
    VdRsPolyEntityCurve* curve = curveOf(polyline, 5);
    expectPoint(curve->startPoint(), w, 1e-6);
    expectPoint(curve->endPoint(), v, 1e-6);
    expectPoint(element(polyline, 2)->startPoint(), AcGePoint3d(-100, 0, 0));
    expectPoint(element(polyline, 2)->endPoint(), w, 1e-6);
    expectPoint(element(polyline, 4)->startPoint(), v, 1e-6);
    expectPoint(element(polyline, 4)->endPoint(), AcGePoint3d(100, 100, 0), 1e-6);
    expectSoundLinks(polyline);
}

// A free curve of radius 5 between a line along y = -10 and a circle of radius 5 about the
// origin: it lies outside both, centre (x, -5) at distance 10 from the origin.
TEST_F(VdDbPolylineConstructionTest, AFreeCurveJoinsALineToACircle)
{
    VdDbPolyline polyline;
    ASSERT_EQ(polyline.addFixedLine1(AcGePoint3d(-100, -10, 0), AcGePoint3d(0, -10, 0)), 1);
    ASSERT_EQ(polyline.addFixedCurve2(AcGePoint3d(0, 0, 0), 5.0, 1), 1);
    const AcArray<AcGePoint3d> points = polyline.pntOfArc(1, 2, 0, 5.0, 0, 1);
    ASSERT_EQ(points.length(), 3);
    // The centre lies at (-sqrt(75), -5): the curve touches the line below it and the circle
    // half way between the centres.
    const double x = -std::sqrt(75.0);
    expectPoint(points[0], AcGePoint3d(x, -10, 0), 1e-6);
    expectPoint(points[2], AcGePoint3d(x / 2, -2.5, 0), 1e-6);
    // The line through the circle's centre has no free curve.
    VdDbPolyline through;
    ASSERT_EQ(through.addFixedLine1(AcGePoint3d(-100, 0, 0), AcGePoint3d(0, 0, 0)), 1);
    ASSERT_EQ(through.addFixedCurve2(AcGePoint3d(10, 0, 0), 5.0, 1), 1);
    EXPECT_EQ(through.AddFreeCurve1(1, 2, 0, 5.0, 0, 1), 0);
}

// Deleting elements: each case builds a chain, deletes one element and checks the result, the
// count left and that no link names a missing element (a reused id must not inherit a link).
TEST_F(VdDbPolylineConstructionTest, DeletingAnElementLeavesNoDanglingLink)
{
    struct Case
    {
        const char* name;
        std::function<void(VdDbPolyline&)> build;
        int id;
        int result;
        int left;
        std::function<void(VdDbPolyline&)> check;
    };
    const AcGePoint3d arcMid(10 / kRoot2, 10 - 10 / kRoot2, 0);
    const Case cases[] = {
        {"the only element", [](VdDbPolyline& p) { p.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)); }, 1, 1,
         0,
         [](VdDbPolyline& p) {
             ASSERT_EQ(p.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), 1);
             EXPECT_EQ(p.idByIndexInArray(0), 1);
         }},
        {"an unknown id", [](VdDbPolyline& p) { p.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)); }, 7, 0, 1,
         nullptr},
        {"a fixed line carrying a floating curve after it",
         [](VdDbPolyline& p) {
             p.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
             p.AddFloatingCurve3(1, 5.0, 5.0, 0, 1);
         },
         1, 0, 2, nullptr},
        {"a floating curve: the line gets its end back",
         [](VdDbPolyline& p) {
             p.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0));
             p.AddFloatingCurve1(1, AcGePoint3d(20, 10, 0), 10.0, 0, 0, 1);
         },
         2, 1, 1,
         [](VdDbPolyline& p) {
             expectPoint(element(p, 1)->endPoint(), AcGePoint3d(20, 0, 0));
             EXPECT_EQ(lineOf(p, 1)->isModified(), 0);
         }},
        {"a fixed line after a continuation line: both ends restored and unlinked",
         [&arcMid](VdDbPolyline& p) {
             p.addFixedCurve1(0, AcGePoint3d(0, 0, 0), arcMid, AcGePoint3d(10, 10, 0));
             p.addFloatingLine2(1, 4.0, 1);
             p.addFixedLine1(AcGePoint3d(10, 14, 0), AcGePoint3d(20, 14, 0));
         },
         3, 1, 2,
         [](VdDbPolyline& p) {
             EXPECT_EQ(element(p, 2)->entityAfter(), 0u);
             // The id 3 comes back for a new element that must not be taken for the old one.
             ASSERT_EQ(p.addFixedLine1(AcGePoint3d(50, 0, 0), AcGePoint3d(60, 0, 0)), 1);
             EXPECT_EQ(p.idByIndexInArray(2), 3);
             EXPECT_EQ(element(p, 2)->entityAfter(), 0u);
         }},
        {"a fixed line between fixed lines",
         [](VdDbPolyline& p) {
             p.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
             p.addFixedLine1(AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0));
             p.addFixedLine1(AcGePoint3d(2, 0, 0), AcGePoint3d(3, 0, 0));
         },
         2, 1, 2,
         [](VdDbPolyline& p) {
             EXPECT_EQ(element(p, 1)->entityAfter(), 0u);
             EXPECT_EQ(element(p, 3)->entityBefore(), 0u);
         }},
        {"a floating curve with a free neighbour",
         [](VdDbPolyline& p) {
             p.addFixedLine1(AcGePoint3d(-10, -5, 0), AcGePoint3d(0, -5, 0));
             p.AddFloatingCurve3(1, 5.0, kPi * 5.0, 0, 1);
             p.addFixedCurve2(AcGePoint3d(30, 0, 0), 5.0, 1);
             p.addFreeLine(2, 3);
         },
         2, 0, 4, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VdDbPolyline polyline;
        c.build(polyline);
        const std::vector<std::uint8_t> before = filing(polyline);
        EXPECT_EQ(polyline.deleteSegment(c.id), c.result);
        EXPECT_EQ(polyline.numSegments(), c.left);
        if (c.result == 0)
        {
            EXPECT_EQ(filing(polyline), before);
        }
        expectSoundLinks(polyline);
        if (c.check)
            c.check(polyline);
        expectSoundLinks(polyline);
    }
}

// Every refused operation leaves the polyline's filing byte for byte as it was.
TEST_F(VdDbPolylineConstructionTest, RefusedOperationsLeaveThePolylineAsItWas)
{
    struct Case
    {
        const char* name;
        std::function<int(VdDbPolyline&)> run;
    };
    const Case cases[] = {
        {"line through a point inside the circle", [](VdDbPolyline& p) { return p.addFloatingLine1(2, AcGePoint3d(31, 0, 0), 1); }},
        {"line through a point on a line", [](VdDbPolyline& p) { return p.addFloatingLine1(1, AcGePoint3d(50, 0, 0), 1); }},
        {"line continuing a line", [](VdDbPolyline& p) { return p.addFloatingLine2(1, 5.0, 1); }},
        {"free line to an unknown id", [](VdDbPolyline& p) { return p.addFreeLine(2, 9); }},
        {"curve after an anchor with a successor", [](VdDbPolyline& p) { return p.AddFloatingCurve1(1, AcGePoint3d(0, 20, 0), 5.0, 0, 0, 1); }},
        {"curve of no radius", [](VdDbPolyline& p) { return p.AddFloatingCurve3(2, 0.0, 5.0, 0, 1); }},
        {"curve to a point straight ahead", [](VdDbPolyline& p) { return p.AddFloatingCurve2(3, AcGePoint3d(40, 10, 0), 1); }},
        {"curve with a direction along the line", [](VdDbPolyline& p) { return p.AddFloatingCurve4(3, AcGePoint3d(60, 10, 0), AcGeVector3d(1, 0, 0), 1); }},
        {"free curve between parallel lines", [](VdDbPolyline& p) { return p.AddFreeCurve1(1, 3, 0, 5.0, 0, 1); }},
        {"free curve through a point between parallel lines", [](VdDbPolyline& p) { return p.AddFreeCurve2(1, 3, AcGePoint3d(0, 5, 0)); }},
        {"free curve between two curves with sense 2", [](VdDbPolyline& p) { return p.AddFreeCurve1(2, 4, 0, 3.0, 0, 2); }},
        {"free curve through a point beside a curve", [](VdDbPolyline& p) { return p.AddFreeCurve2(1, 2, AcGePoint3d(0, 5, 0)); }},
        {"chord longer than the diameter", [](VdDbPolyline& p) { return p.addFixedCurve6(AcGePoint3d(0, 50, 0), AcGePoint3d(30, 50, 0), 5.0, 1); }},
        {"end straight ahead of the anchor", [](VdDbPolyline& p) { return p.addFixedCurve8(1, AcGePoint3d(20, 0, 0)); }},
        {"arc start direction along the chord", [](VdDbPolyline& p) { return p.addFixedCurve4(AcGePoint3d(0, 50, 0), AcGeVector3d(1, 0, 0), AcGePoint3d(9, 50, 0)); }},
        {"circle with no direction", [](VdDbPolyline& p) { return p.addFixedCurve7(AcGePoint3d(0, 50, 0), AcGeVector3d(0, 0, 0), 5.0, 1); }},
        {"deleting an unknown id", [](VdDbPolyline& p) { return p.deleteSegment(42); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Lines 1, 3 and 5 and circles 2 and 4; line 5 follows line 1.
        VdDbPolyline polyline;
        ASSERT_EQ(polyline.addFixedLine1(AcGePoint3d(-10, 0, 0), AcGePoint3d(10, 0, 0)), 1);
        ASSERT_EQ(polyline.addFixedCurve2(AcGePoint3d(30, 0, 0), 5.0, 1), 1);
        ASSERT_EQ(polyline.addFixedLine1(AcGePoint3d(-10, 10, 0), AcGePoint3d(30, 10, 0)), 1);
        ASSERT_EQ(polyline.addFixedCurve2(AcGePoint3d(60, 0, 0), 3.0, 0), 1);
        ASSERT_EQ(polyline.addFixedLine1(AcGePoint3d(10, 0, 0), AcGePoint3d(10, -5, 0)), 1);
        const std::vector<std::uint8_t> before = filing(polyline);
        EXPECT_EQ(c.run(polyline), 0);
        EXPECT_EQ(filing(polyline), before);
    }
}

// A spline after a line along +X: its start direction follows the line, turned by the kink
// angle and held; without neighbours it keeps the given directions.
TEST_F(VdDbPolylineConstructionTest, ASplineTakesItsEndDirectionsFromItsNeighbours)
{
    AcArray<AcGePoint3d> points;
    points.append(AcGePoint3d(10, 0, 0));
    points.append(AcGePoint3d(20, 5, 0));
    points.append(AcGePoint3d(30, 0, 0));
    VdDbPolyline polyline;
    ASSERT_EQ(polyline.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), 1);
    ASSERT_EQ(polyline.addSpline(1, 0, points, 3, AcGeVector3d(0, 1, 0), AcGeVector3d(0, -1, 0), 0.1, 0.0), 1);
    auto* spline = dynamic_cast<VdRsPolyEntitySpline*>(element(polyline, 2));
    ASSERT_NE(spline, nullptr);
    const AcGeVector3d start = spline->vecDirAtStart().normal();
    EXPECT_NEAR(start.x, std::cos(0.1), kTol);
    EXPECT_NEAR(start.y, std::sin(0.1), kTol);
    EXPECT_EQ(spline->isBlockedStartVecDir(), 1);
    EXPECT_EQ(spline->isBlockedEndVecDir(), 0);
    EXPECT_EQ(spline->vecDirAtEnd().y, -1.0);
    EXPECT_EQ(spline->entityBefore(), 1u);
    EXPECT_EQ(element(polyline, 1)->entityAfter(), 2u);
    EXPECT_EQ(spline->constraint(), VdRsPolyEntity::kFloating);
    EXPECT_EQ(spline->numPoints(), 3);

    ASSERT_EQ(polyline.addSpline(0, 0, points, 3, AcGeVector3d(0, 1, 0), AcGeVector3d(0, -1, 0), 0.0, 0.0), 1);
    auto* loose = dynamic_cast<VdRsPolyEntitySpline*>(element(polyline, 3));
    EXPECT_EQ(loose->vecDirAtStart().y, 1.0);
    EXPECT_EQ(loose->vecDirAtEnd().y, -1.0);
    EXPECT_EQ(loose->entityBefore(), 0u);
    EXPECT_EQ(loose->entityAfter(), 0u);
}

// Re-solving after the quarter circle about (0, 10) from the origin to (10, 10) became the half
// circle to (0, 20): the elements hanging on its end follow its new end and direction (-X).
TEST_F(VdDbPolylineConstructionTest, HangingElementsFollowTheirChangedAnchor)
{
    const AcGePoint3d quarterMid(10 / kRoot2, 10 - 10 / kRoot2, 0);
    auto makeHalf = [](VdDbPolyline& polyline) {
        VdRsPolyEntity* arc = element(polyline, 1);
        arc->setPassThroughPoint2(AcGePoint3d(10, 10, 0));
        arc->setPassThroughPoint3(AcGePoint3d(0, 20, 0));
        arc->setEndPoint(AcGePoint3d(0, 20, 0));
        VdRsPolyEntityCurve::CurveGeometry actual = curveOf(polyline, 1)->actual();
        actual.middle = AcGePoint3d(10, 10, 0);
        curveOf(polyline, 1)->setActual(actual);
    };
    {
        SCOPED_TRACE("continuation line keeps its length");
        ResolvingPolyline polyline;
        ASSERT_EQ(polyline.addFixedCurve1(0, AcGePoint3d(0, 0, 0), quarterMid, AcGePoint3d(10, 10, 0)), 1);
        ASSERT_EQ(polyline.addFloatingLine2(1, 5.0, 1), 1);
        makeHalf(polyline);
        ASSERT_EQ(polyline.reBuildRightSegment(1, AcGePoint3d(10, 10, 0), AcGeVector3d(-10, 10, 0)), 1);
        expectPoint(element(polyline, 2)->startPoint(), AcGePoint3d(0, 20, 0));
        expectPoint(element(polyline, 2)->endPoint(), AcGePoint3d(-5, 20, 0));
        EXPECT_NEAR(element(polyline, 2)->length(), 5.0, kTol);
    }
    {
        SCOPED_TRACE("radius-length arc keeps radius and length");
        ResolvingPolyline polyline;
        ASSERT_EQ(polyline.addFixedCurve1(0, AcGePoint3d(0, 0, 0), quarterMid, AcGePoint3d(10, 10, 0)), 1);
        ASSERT_EQ(polyline.AddFloatingCurve3(1, 4.0, 2.0 * kPi, 0, 1), 1);
        makeHalf(polyline);
        ASSERT_EQ(polyline.updateTangents(1, 0), 1);
        VdRsPolyEntityCurve* arc = curveOf(polyline, 2);
        // A quarter circle of radius 4 from (0, 20) heading -X, turning left: centre (0, 16).
        expectPoint(arc->startPoint(), AcGePoint3d(0, 20, 0));
        expectPoint(arc->endPoint(), AcGePoint3d(-4, 16, 0));
        EXPECT_NEAR(arc->radius(), 4.0, kTol);
        EXPECT_NEAR(arc->length(), 2.0 * kPi, 1e-6);
    }
    {
        SCOPED_TRACE("spline start held at 0.3 to its anchor");
        ResolvingPolyline polyline;
        ASSERT_EQ(polyline.addFixedCurve1(0, AcGePoint3d(0, 0, 0), quarterMid, AcGePoint3d(10, 10, 0)), 1);
        AcArray<AcGePoint3d> points;
        points.append(AcGePoint3d(10, 10, 0));
        points.append(AcGePoint3d(12, 20, 0));
        points.append(AcGePoint3d(10, 30, 0));
        ASSERT_EQ(polyline.addSpline(1, 0, points, 3, AcGeVector3d(), AcGeVector3d(0, 1, 0), 0.3, 0.0), 1);
        makeHalf(polyline);
        ASSERT_EQ(polyline.reBuildRightSegment(1, AcGePoint3d(10, 10, 0), AcGeVector3d(-10, 10, 0)), 1);
        auto* spline = dynamic_cast<VdRsPolyEntitySpline*>(element(polyline, 2));
        expectPoint(spline->startPoint(), AcGePoint3d(0, 20, 0));
        const AcGeVector3d start = spline->vecDirAtStart().normal();
        EXPECT_NEAR(start.x, std::cos(kPi + 0.3), kTol);
        EXPECT_NEAR(start.y, std::sin(kPi + 0.3), kTol);
    }
    {
        SCOPED_TRACE("the walk stops at a fixed element");
        ResolvingPolyline polyline;
        ASSERT_EQ(polyline.addFixedCurve1(0, AcGePoint3d(0, 0, 0), quarterMid, AcGePoint3d(10, 10, 0)), 1);
        ASSERT_EQ(polyline.addFixedLine1(AcGePoint3d(10, 10, 0), AcGePoint3d(10, 30, 0)), 1);
        const std::vector<std::uint8_t> before = filing(polyline);
        EXPECT_EQ(polyline.updateTangents(1, 0), 1);
        EXPECT_EQ(filing(polyline), before);
        EXPECT_EQ(polyline.updateTangents(2, 0), 0); // nothing after the line
    }
}

// Two circles joined both ways by free lines form a ring; with the circles made floating (a kind
// that has no rule) the walk goes round: it must visit each element once and end.
TEST_F(VdDbPolylineConstructionTest, TheWalkEndsOnARingOfNonFixedElements)
{
    ResolvingPolyline polyline;
    ASSERT_EQ(polyline.addFixedCurve2(AcGePoint3d(0, 0, 0), 5.0, 0), 1);
    ASSERT_EQ(polyline.addFixedCurve2(AcGePoint3d(20, 0, 0), 5.0, 0), 1);
    ASSERT_EQ(polyline.addFreeLine(1, 2), 1);
    ASSERT_EQ(polyline.addFreeLine(2, 1), 1);
    element(polyline, 1)->setConstraint(VdRsPolyEntity::kFloating);
    element(polyline, 2)->setConstraint(VdRsPolyEntity::kFloating);
    for (int towardBefore : {0, 1})
    {
        SCOPED_TRACE(towardBefore);
        EXPECT_EQ(polyline.updateTangents(3, towardBefore), 0);
    }
    // The return line is still the upper common tangent, from circle 2 back to circle 1.
    expectPoint(element(polyline, 4)->startPoint(), AcGePoint3d(20, 5, 0));
    expectPoint(element(polyline, 4)->endPoint(), AcGePoint3d(0, 5, 0));
}
// An operation that links a new element to an anchor whose side is already taken moves the
// anchor's link over to the new element: the old neighbour must stop naming the anchor, so
// the chain stays mutual, and deleting the new element again leaves it sound too.
TEST_F(VdDbPolylineConstructionTest, RelinkingATakenSideLeavesNoOneSidedLink)
{
    const auto threeCircles = [](VdDbPolyline& p) {
        ASSERT_EQ(p.addFixedCurve2(AcGePoint3d(0, 0, 0), 5.0, 0), 1);
        ASSERT_EQ(p.addFixedCurve2(AcGePoint3d(20, 0, 0), 5.0, 0), 1);
        ASSERT_EQ(p.addFixedCurve2(AcGePoint3d(40, 0, 0), 5.0, 0), 1);
        ASSERT_EQ(p.addFreeLine(1, 2), 1); // 4: circle 1 -> circle 2
    };
    // Line 1 runs along +X into the origin and is followed by line 2; line 3 lies on y = x beyond
    // the origin and is preceded by line 4.
    const auto corner = [](VdDbPolyline& p) {
        ASSERT_EQ(p.addFixedLine1(AcGePoint3d(-100, 0, 0), AcGePoint3d(0, 0, 0)), 1);
        ASSERT_EQ(p.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(0, -50, 0)), 1);
        ASSERT_EQ(p.addFixedLine1(AcGePoint3d(60, 60, 0), AcGePoint3d(100, 100, 0)), 1);
        ASSERT_EQ(p.addFixedLine1(AcGePoint3d(50, 50, 0), AcGePoint3d(60, 60, 0)), 1);
    };
    const double r = 10.0;
    const AcGePoint3d centre(-r * std::tan(kPi / 8.0), r, 0);
    const AcGePoint3d mid = centre + (AcGePoint3d::kOrigin - centre).normal() * r;

    struct Case
    {
        const char* name;
        std::function<void(VdDbPolyline&)> build;
        std::function<int(VdDbPolyline&)> add;
        int anchor;
        bool anchorAfter; // the anchor's side the new element takes
        int oldNeighbour;
        int added;
    };
    const std::vector<Case> cases = {
        {"fixed curve continuing a line that has a successor",
         [](VdDbPolyline& p) {
             ASSERT_EQ(p.addFixedLine1(AcGePoint3d(-5, 0, 0), AcGePoint3d(0, 0, 0)), 1);
             ASSERT_EQ(p.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(0, -5, 0)), 1);
         },
         [](VdDbPolyline& p) { return p.addFixedCurve8(1, AcGePoint3d(1, 1, 0)); }, 1, true, 2, 3},
        {"fixed line starting where a line already has a successor",
         [](VdDbPolyline& p) {
             ASSERT_EQ(p.addFixedLine1(AcGePoint3d(-5, 0, 0), AcGePoint3d(0, 0, 0)), 1);
             ASSERT_EQ(p.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(0, -5, 0)), 1);
         },
         [](VdDbPolyline& p) { return p.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)); }, 1, true, 2, 3},
        {"free line from a circle that has a successor", threeCircles,
         [](VdDbPolyline& p) { return p.addFreeLine(1, 3); }, 1, true, 4, 5},
        {"free line into a circle that has a predecessor", threeCircles,
         [](VdDbPolyline& p) { return p.addFreeLine(3, 2); }, 2, false, 4, 5},
        {"free curve by radius from a line that has a successor", corner,
         [r](VdDbPolyline& p) { return p.AddFreeCurve1(1, 3, 0, r, 0, 1); }, 1, true, 2, 5},
        {"free curve by radius into a line that has a predecessor", corner,
         [r](VdDbPolyline& p) { return p.AddFreeCurve1(1, 3, 0, r, 0, 1); }, 3, false, 4, 5},
        {"free curve through a point from a line that has a successor", corner,
         [mid](VdDbPolyline& p) { return p.AddFreeCurve2(1, 3, mid); }, 1, true, 2, 5},
        {"free curve through a point into a line that has a predecessor", corner,
         [mid](VdDbPolyline& p) { return p.AddFreeCurve2(1, 3, mid); }, 3, false, 4, 5},
    };
    const auto side = [](const VdRsPolyEntity* e, bool after) { return after ? e->entityAfter() : e->entityBefore(); };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VdDbPolyline polyline;
        c.build(polyline);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        ASSERT_EQ(side(element(polyline, c.anchor), c.anchorAfter), static_cast<Adesk::UInt32>(c.oldNeighbour));
        expectSoundLinks(polyline);

        ASSERT_EQ(c.add(polyline), 1);
        EXPECT_EQ(side(element(polyline, c.anchor), c.anchorAfter), static_cast<Adesk::UInt32>(c.added));
        EXPECT_NE(side(element(polyline, c.oldNeighbour), !c.anchorAfter), static_cast<Adesk::UInt32>(c.anchor));
        expectSoundLinks(polyline);

        ASSERT_EQ(polyline.deleteSegment(c.added), 1);
        expectSoundLinks(polyline);
    }
}
} // namespace
} // namespace vdDbPolylineConstructionTest
