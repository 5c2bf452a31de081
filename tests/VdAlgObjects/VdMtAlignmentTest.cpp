// The plan construction object: loading and saving plans, and copies that carry the plan and
// both record lists.

#include "VdMtAlignment.h"

#include "VdRsAlignmentPlan.h"
#include "VdRsEntity.h"
#include "VdRsEntityBreak.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"
#include "VdSt.h"

#include "db/AcDbPolyline.h"
#include "ge/AcGeArrays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>

namespace vdMtAlignmentTest
{
namespace
{
// Builds an east-going tangent and a second one turning 45 degrees left at their shared point
// (100, 0), with no curve between them. The new elements are handed to the plan and not deleted
// here.
void mtTestTwoTangents(VdRsAlignmentPlan& plan)
{
    plan.append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0));
    plan.append(new VdRsEntityTangent(100.0, 0.0, 150.0, 50.0));
}

TEST(VdMtAlignment, PlansAndRecordsTravelWithCopies)
{
    VdRsAlignmentPlan source;
    mtTestTwoTangents(source);
    VdMtAlignment mt(source);
    EXPECT_EQ(mt.getVertexes().length(), 0);
    EXPECT_EQ(mt.getSpirals().length(), 0);

    // The record values are picked just to be recognisable after copying. They need not fit the
    // loaded plan, which has no curve at all, because nothing here turns the records into
    // geometry.
    VdMtAlignment::VertexSmooth v;
    v.vertex = 1;
    v.curveRadius = -75.0;
    v.useCurve = 1;
    v.indexCurve = 1;
    mt.getVertexes().append(v);
    VdMtAlignment::SegmentSpiral s;
    s.vertex = 2;
    s.baseLength = 40.0;
    s.startRadius = 1e20;
    s.endRadius = 300.0;
    mt.getSpirals().append(s);

    VdMtAlignment copy(mt);
    VdMtAlignment assigned;
    assigned = mt;
    // The source may go: the copies own their plans.
    source.removeAll();
    // The source is empty by now, so this load leaves mt with an empty plan after the copies were
    // taken. A copy that shared mt's plan or the source's elements would fail the count of 2
    // below.
    mt.loadPlan(source);
    for (VdMtAlignment* m : {&copy, &assigned})
    {
        VdRsAlignmentPlan out;
        m->savePlan(out);
        ASSERT_EQ(out.count(), 2);
        EXPECT_NE(out.at(0), nullptr);
        EXPECT_NEAR(out.endPoint().distanceTo(AcGePoint2d(150.0, 50.0)), 0.0, 1e-12);
        ASSERT_EQ(m->getVertexes().length(), 1);
        EXPECT_EQ(m->getVertexes()[0].curveRadius, -75.0);
        EXPECT_EQ(m->getVertexes()[0].indexCurve, 1);
        ASSERT_EQ(m->getSpirals().length(), 1);
        EXPECT_EQ(m->getSpirals()[0].baseLength, 40.0);
        EXPECT_EQ(m->getSpirals()[0].endRadius, 300.0);
    }
    // The target is filled first so that the final count of 0 can come only from savePlan
    // replacing its contents. Saving an empty plan over two tangents must leave nothing behind.
    VdRsAlignmentPlan emptied;
    mtTestTwoTangents(emptied);
    mt.savePlan(emptied);
    EXPECT_EQ(emptied.count(), 0);
}
} // namespace
} // namespace vdMtAlignmentTest

namespace vdMtAlignmentTest
{
namespace
{
const double kMtTestPi = 3.14159265358979323846;

// T from (0,0) east to (100,0), then a left curve of radius 100 about (100,100) sweeping the
// angle, then a tangent of length 200 leaving the curve.
void mtTestTangentCurveTangent(VdRsAlignmentPlan& plan, double sweep)
{
    plan.append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0));
    // Angles are measured at the centre (100, 100): 1.5 pi points straight down to (100, 0), where
    // the first tangent ends. Sweeping counterclockwise from there starts the curve heading east,
    // so the joint has no kink. A sweep of 0.5 pi ends at (200, 100) heading north; one of 1.5 pi
    // ends at (0, 100) heading south.
    const double from = 1.5 * kMtTestPi, to = from + sweep;
    auto* curve = new VdRsEntityCurve(AcGePoint2d(100.0, 100.0), 100.0, from, to, 0);
    plan.append(curve);
    // The end point and direction are read back from the curve so that the last tangent joins it
    // without a gap or kink for whatever sweep was asked. This reads the curve after append, so it
    // relies on the plan keeping that same object alive.
    const AcGePoint2d end = curve->endPoint(0);
    const double d = curve->endDirection(0);
    plan.append(new VdRsEntityTangent(end, end + AcGeVector2d(std::cos(d), std::sin(d)) * 200.0));
}

// Results of one getPIs call as parallel arrays: entry i of each array describes the same PI. The
// backs and forwards entries are indices of plan elements, not of polyline vertices.
struct MtTestPIs
{
    AcGePoint2dArray starts, pis, ends;
    AcGeIntArray backs, forwards;
};

// Runs getPIs on a temporary object built from the plan. The arrays start empty, so their lengths
// are the number of PIs found by this one call.
MtTestPIs mtTestPIsOf(const VdRsAlignmentPlan& plan)
{
    MtTestPIs r;
    VdMtAlignment(plan).getPIs(r.starts, r.pis, r.ends, &r.backs, &r.forwards);
    return r;
}

// Checks x and y separately, so the tolerance applies to each axis and not to the distance between
// the points.
void mtTestExpectPoint(const AcGePoint2d& p, const AcGePoint2d& q, double tol, const char* what)
{
    EXPECT_NEAR(p.x, q.x, tol) << what;
    EXPECT_NEAR(p.y, q.y, tol) << what;
}

TEST(VdMtAlignment, PIsOfJointsAndCurveGroups)
{
    {
        VdRsAlignmentPlan plan;
        plan.append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0));
        // A lone tangent has no joint, so it yields no PI. The same plan is then extended, which
        // shows that the kink is what adds one.
        EXPECT_EQ(mtTestPIsOf(plan).pis.length(), 0);
        plan.append(new VdRsEntityTangent(100.0, 0.0, 150.0, 80.0));
        const MtTestPIs r = mtTestPIsOf(plan);
        ASSERT_EQ(r.pis.length(), 1);
        // At a bare kink there is no curve to step back from, so start, PI and end all fall on the
        // joint itself.
        for (const AcGePoint2dArray* a : {&r.starts, &r.pis, &r.ends})
            mtTestExpectPoint((*a)[0], AcGePoint2d(100.0, 0.0), 1e-12, "kink");
        EXPECT_EQ(r.backs[0], 0);
        EXPECT_EQ(r.forwards[0], 1);
    }
    {
        VdRsAlignmentPlan plan;
        mtTestTangentCurveTangent(plan, 0.5 * kMtTestPi);
        const MtTestPIs r = mtTestPIsOf(plan);
        ASSERT_EQ(r.pis.length(), 1);
        mtTestExpectPoint(r.starts[0], AcGePoint2d(100.0, 0.0), 1e-9, "start");
        // The back tangent runs along y = 0 and the forward one along x = 200, so their lines
        // cross at (200, 0). The start and end points are where the curve touches those two lines.
        mtTestExpectPoint(r.pis[0], AcGePoint2d(200.0, 0.0), 1e-9, "PI");
        mtTestExpectPoint(r.ends[0], AcGePoint2d(200.0, 100.0), 1e-9, "end");
        EXPECT_EQ(r.backs[0], 0);
        // The forward index is 2, not 1: the PI joins the tangents on either side of the group and
        // passes over the curve at index 1.
        EXPECT_EQ(r.forwards[0], 2);
        // Appended, not cleared; the index arrays may be left out.
        AcGePoint2dArray s = r.starts, p = r.pis, e = r.ends;
        VdMtAlignment(plan).getPIs(s, p, e, nullptr, nullptr);
        EXPECT_EQ(p.length(), 2);
    }
    {
        // Three quarters of a circle: a PI at each end of the curve.
        VdRsAlignmentPlan plan;
        mtTestTangentCurveTangent(plan, 1.5 * kMtTestPi);
        const MtTestPIs r = mtTestPIsOf(plan);
        ASSERT_EQ(r.pis.length(), 2);
        mtTestExpectPoint(r.pis[0], AcGePoint2d(100.0, 0.0), 1e-9, "first");
        mtTestExpectPoint(r.pis[1], AcGePoint2d(0.0, 100.0), 1e-9, "second");
        // Here the curve is itself a neighbour: the first PI pairs tangent 0 with curve 1, the
        // second pairs curve 1 with tangent 2.
        EXPECT_EQ(r.backs[0], 0);
        EXPECT_EQ(r.forwards[0], 1);
        EXPECT_EQ(r.backs[1], 1);
        EXPECT_EQ(r.forwards[1], 2);
    }
    {
        VdRsAlignmentPlan plan;
        plan.append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0));
        plan.append(new VdRsEntityBreak(AcGePoint2d(100.0, 0.0), 0.0, 0.5 * kMtTestPi));
        plan.append(new VdRsEntityTangent(100.0, 0.0, 100.0, 100.0));
        // The results of append are not looked at, so the count confirms that the plan took the
        // break before its effect is tested.
        ASSERT_EQ(plan.count(), 3);
        // The tangents turn by 90 degrees at (100, 0), which would be a kink PI if they met
        // directly. The break between them accounts for the turn, so no PI is reported.
        EXPECT_EQ(mtTestPIsOf(plan).pis.length(), 0);
    }
}

// A tangent heading a hair below east reports a direction just under 2 pi; the curve it joins
// starts heading east (0). They are one direction.
TEST(VdMtAlignment, PIsCompareDirectionsAcrossTheFullTurn)
{
    VdRsAlignmentPlan plan;
    plan.append(new VdRsEntityTangent(0.0, 1e-5, 100.0, 0.0));
    auto* curve = new VdRsEntityCurve(AcGePoint2d(100.0, 100.0), 100.0, 1.5 * kMtTestPi, 2.0 * kMtTestPi, 0);
    plan.append(curve);
    plan.append(new VdRsEntityTangent(200.0, 100.0, 200.0, 300.0));
    ASSERT_EQ(plan.count(), 3);
    // Guards the premise of the test: the direction must come back near 6.283 and not as -1e-7, or
    // the comparison across the full turn would not be exercised.
    ASSERT_GT(plan.at(0)->endDirection(0), 6.0);
    const MtTestPIs r = mtTestPIsOf(plan);
    // A plain subtraction of the two directions would see a turn of almost 2 pi and could report a
    // kink at (100, 0) as well. One PI means the joint was taken as smooth.
    ASSERT_EQ(r.pis.length(), 1);
    // The back tangent's line falls by 1e-7 per unit: at x = 200 it is 2e-5 below its start.
    mtTestExpectPoint(r.pis[0], AcGePoint2d(200.0, -1e-5), 1e-9, "PI");
}

// Takes ownership of the polyline that getPolyline hands out through its reference argument. The
// call also fills mt's vertex and spiral records, which the tests read next and setPolyline needs
// for the way back. The check is an EXPECT because the fatal ASSERT macros cannot be used in a
// function that returns a value, so a failure gives the caller an empty pointer if none was handed
// out.
std::unique_ptr<AcDbPolyline> mtTestPolylineOf(VdMtAlignment& mt)
{
    AcDbPolyline* polyline = nullptr;
    EXPECT_EQ(mt.getPolyline(polyline), 1);
    return std::unique_ptr<AcDbPolyline>(polyline);
}

AcGePoint2d mtTestVertex(const AcDbPolyline& polyline, int i)
{
    AcGePoint2d p;
    polyline.getPointAt(static_cast<unsigned int>(i), p);
    return p;
}

TEST(VdMtAlignment, PolylineOfSimplePlansAndBack)
{
    {
        VdRsAlignmentPlan plan;
        mtTestTangentCurveTangent(plan, 0.5 * kMtTestPi);
        VdMtAlignment mt(plan);
        auto polyline = mtTestPolylineOf(mt);
        // The curve has no vertices of its own: its two end points are replaced by the single PI,
        // giving start, PI and end.
        ASSERT_EQ(polyline->numVerts(), 3u);
        mtTestExpectPoint(mtTestVertex(*polyline, 0), AcGePoint2d(0.0, 0.0), 1e-12, "start");
        mtTestExpectPoint(mtTestVertex(*polyline, 1), AcGePoint2d(200.0, 0.0), 1e-9, "PI");
        mtTestExpectPoint(mtTestVertex(*polyline, 2), AcGePoint2d(200.0, 300.0), 1e-9, "end");
        ASSERT_EQ(mt.getVertexes().length(), 1);
        const VdMtAlignment::VertexSmooth& v = mt.getVertexes()[0];
        EXPECT_EQ(v.vertex, 1);
        // The radius is signed: this left-turning curve, swept counterclockwise, is recorded with
        // a negative one.
        EXPECT_NEAR(v.curveRadius, -100.0, 1e-9);
        EXPECT_EQ(v.inSpiralLength, 0.0);
        EXPECT_EQ(v.useCurve, 1);
        EXPECT_EQ(v.outSpiralLength, 0.0);
        // Index fields hold positions in the plan the polyline was made from, and -1 where the
        // group lacks that element. The curve is element 1 between tangents 0 and 2.
        EXPECT_EQ(v.indexInSpiral, -1);
        EXPECT_EQ(v.indexCurve, 1);
        EXPECT_EQ(v.indexOutSpiral, -1);
        EXPECT_EQ(v.bBreak, 0);
        EXPECT_EQ(mt.getSpirals().length(), 0);
        // The polyline carries just the corner here, so the radius must come from the record that
        // getPolyline left in the same object.
        ASSERT_EQ(mt.setPolyline(polyline.get()), 1);
        VdRsAlignmentPlan out;
        mt.savePlan(out);
        ASSERT_EQ(out.count(), 3);
        ASSERT_EQ(out.at(1)->type(), VdSt::kCurve);
        EXPECT_NEAR(out.at(1)->asCurve()->radius(), -100.0, 1e-9);
        // For a 90 degree turn the curve begins radius * tan(45 degrees) = 100 before the PI,
        // which from (200, 0) gives (100, 0).
        mtTestExpectPoint(out.at(1)->startPoint(0), AcGePoint2d(100.0, 0.0), 1e-9, "curve start");
    }
    {
        // 200 degrees: no PI vertex; the curve stays as a bulge.
        VdRsAlignmentPlan plan;
        mtTestTangentCurveTangent(plan, 200.0 * kMtTestPi / 180.0);
        VdMtAlignment mt(plan);
        auto polyline = mtTestPolylineOf(mt);
        ASSERT_EQ(polyline->numVerts(), 4u);
        mtTestExpectPoint(mtTestVertex(*polyline, 1), AcGePoint2d(100.0, 0.0), 1e-9, "curve start");
        double bulge = 0.0;
        polyline->getBulgeAt(1, bulge);
        // A bulge is the tangent of a quarter of the sweep, positive for counterclockwise: 200 / 4
        // = 50 degrees gives about 1.19. It belongs to the segment from vertex 1 to vertex 2, the
        // chord of the curve.
        EXPECT_NEAR(bulge, std::tan(200.0 * kMtTestPi / 180.0 / 4.0), 1e-12);
        // With no record for the curve, the rebuild below can take its radius and sweep only from
        // the bulge and the chord.
        EXPECT_EQ(mt.getVertexes().length(), 0);
        ASSERT_EQ(mt.setPolyline(polyline.get()), 1);
        VdRsAlignmentPlan out;
        mt.savePlan(out);
        ASSERT_EQ(out.count(), 3);
        EXPECT_NEAR(out.at(1)->asCurve()->radius(), -100.0, 1e-9);
        EXPECT_NEAR(out.at(1)->asCurve()->angle(), 200.0 * kMtTestPi / 180.0, 1e-9);
    }
    {
        // A break: its vertex is recorded and comes back with the tangents' directions.
        VdRsAlignmentPlan plan;
        plan.append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0));
        plan.append(new VdRsEntityBreak(AcGePoint2d(100.0, 0.0), 0.0, 0.5 * kMtTestPi));
        plan.append(new VdRsEntityTangent(100.0, 0.0, 100.0, 100.0));
        VdMtAlignment mt(plan);
        auto polyline = mtTestPolylineOf(mt);
        // The break has a position but no length, so it shares the corner vertex with its
        // neighbours and adds no segment.
        ASSERT_EQ(polyline->numVerts(), 3u);
        ASSERT_EQ(mt.getVertexes().length(), 1);
        EXPECT_EQ(mt.getVertexes()[0].vertex, 1);
        EXPECT_EQ(mt.getVertexes()[0].bBreak, 1);
        ASSERT_EQ(mt.setPolyline(polyline.get()), 1);
        VdRsAlignmentPlan out;
        mt.savePlan(out);
        ASSERT_EQ(out.count(), 3);
        ASSERT_EQ(out.at(1)->type(), VdSt::kBreak);
        EXPECT_NEAR(out.at(1)->asBreak()->startAngle(), 0.0, 1e-12);
        EXPECT_NEAR(out.at(1)->asBreak()->endAngle(), 0.5 * kMtTestPi, 1e-12);
        mtTestExpectPoint(out.last()->endPoint(0), AcGePoint2d(100.0, 100.0), 1e-12, "end");
    }
    {
        // A spiral alone is drawn as its chord and rebuilt from it, also after the polyline moved.
        VdRsAlignmentPlan plan;
        plan.append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0));
        auto* spiral = new VdRsEntitySpiral(AcGePoint2d(100.0, 0.0), 1e20, 0.0, 150.0, 60.0, 0.0);
        plan.append(spiral);
        const AcGePoint2d end = spiral->endPoint(0);
        const double d = spiral->endDirection(0);
        plan.append(new VdRsEntityTangent(end, end + AcGeVector2d(std::cos(d), std::sin(d)) * 50.0));
        ASSERT_EQ(plan.count(), 3);
        VdMtAlignment mt(plan);
        auto polyline = mtTestPolylineOf(mt);
        // The vertices are the tangent start, both ends of the spiral and the end of the last
        // tangent. The spiral's record names vertex 1, where its chord begins.
        ASSERT_EQ(polyline->numVerts(), 4u);
        ASSERT_EQ(mt.getSpirals().length(), 1);
        EXPECT_EQ(mt.getSpirals()[0].vertex, 1);
        EXPECT_EQ(mt.getSpirals()[0].baseLength, 60.0);
        for (unsigned int i = 0; i < polyline->numVerts(); ++i)
            polyline->setPointAt(i, mtTestVertex(*polyline, static_cast<int>(i)) + AcGeVector2d(10.0, -20.0));
        // After the shift the plan still loaded in mt is out of place. The rebuilt spiral must
        // take its position from the moved vertices and its radius and length from the record, so
        // its end shifts by the same (10, -20).
        ASSERT_EQ(mt.setPolyline(polyline.get()), 1);
        VdRsAlignmentPlan out;
        mt.savePlan(out);
        ASSERT_EQ(out.count(), 3);
        ASSERT_EQ(out.at(1)->type(), VdSt::kSpiral);
        mtTestExpectPoint(out.at(1)->endPoint(0), end + AcGeVector2d(10.0, -20.0), 1e-9, "spiral end");
        EXPECT_NEAR(out.at(1)->asSpiral()->endRadius(), 150.0, 1e-12);
    }
}

TEST(VdMtAlignment, PolylineOfEmptyPlanFails)
{
    VdMtAlignment mt;
    AcDbPolyline* polyline = nullptr;
    EXPECT_EQ(mt.getPolyline(polyline), 0);
    // On failure the pointer stays null, so the caller has nothing to delete.
    EXPECT_EQ(polyline, nullptr);
}

// A plan built from corners, turned into a polyline and back, gives the same elements.
TEST(VdMtAlignment, PlanPolylinePlanRoundTrip)
{
    // The first and last corners are the plan's ends; the five between them each get a record
    // below.
    const AcGePoint2d corners[] = {{0.0, 0.0},      {800.0, 100.0},  {1500.0, -300.0}, {2300.0, 200.0},
                                   {3000.0, 150.0}, {3600.0, 700.0}, {4200.0, 700.0}};
    AcDbPolyline source;
    for (const AcGePoint2d& p : corners)
        source.addVertexAt(source.numVerts(), p);
    VdMtAlignment build;
    // Leaves the index fields at their defaults, since no plan exists yet for them to point into.
    // The radii are passed as positive numbers for the right turn at vertex 1 and the left turn at
    // vertex 2 alike.
    const auto add = [&](int vertex, double radius, double in, int useCurve, double out, int brk) {
        VdMtAlignment::VertexSmooth v;
        v.vertex = vertex;
        v.curveRadius = radius;
        v.inSpiralLength = in;
        v.useCurve = useCurve;
        v.outSpiralLength = out;
        v.bBreak = brk;
        build.getVertexes().append(v);
    };
    add(1, 400.0, 80.0, 1, 80.0, 0);  // spiral - curve - spiral
    add(2, 500.0, 0.0, 1, 0.0, 0);    // curve
    add(3, 0.0, 150.0, 0, 120.0, 0);  // two spirals
    add(4, 0.0, 0.0, 0, 0.0, 1);      // break
    add(5, 300.0, 0.0, 1, 0.0, 0);    // curve after the break
    ASSERT_EQ(build.setPolyline(&source), 1);
    VdRsAlignmentPlan plan;
    build.savePlan(plan);
    // Six tangents lie between the corners, and the five records add 3 + 1 + 2 + 1 + 1 = 8
    // elements, 14 in total.
    const VdSt::EntityType kinds[] = {VdSt::kTangent, VdSt::kSpiral,  VdSt::kCurve,   VdSt::kSpiral,
                                      VdSt::kTangent, VdSt::kCurve,   VdSt::kTangent, VdSt::kSpiral,
                                      VdSt::kSpiral,  VdSt::kTangent, VdSt::kBreak,   VdSt::kTangent,
                                      VdSt::kCurve,   VdSt::kTangent};
    ASSERT_EQ(plan.count(), static_cast<int>(std::size(kinds)));
    for (int i = 0; i < plan.count(); ++i)
        EXPECT_EQ(plan.at(i)->type(), kinds[i]) << i;
    mtTestExpectPoint(plan.first()->startPoint(0), corners[0], 1e-9, "plan start");
    mtTestExpectPoint(plan.last()->endPoint(0), corners[6], 1e-9, "plan end");

    // A fresh object is used so that none of the records entered by hand carry over: getPolyline
    // has to work them out again from the plan's elements.
    VdMtAlignment mt(plan);
    auto polyline = mtTestPolylineOf(mt);
    // Each curve or spiral group folds back into one PI and the break into its own vertex, so the
    // seven original corners return.
    ASSERT_EQ(polyline->numVerts(), std::size(corners));
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(mtTestVertex(*polyline, i).distanceTo(corners[i]), 0.0, 1e-6) << i;
    ASSERT_EQ(mt.getVertexes().length(), 5);
    EXPECT_EQ(mt.getVertexes()[3].bBreak, 1);
    ASSERT_EQ(mt.setPolyline(polyline.get()), 1);
    VdRsAlignmentPlan back;
    mt.savePlan(back);
    ASSERT_EQ(back.count(), plan.count());
    // The x extent of the corners. It turns the relative tolerance of 1e-9 into a distance of
    // 4.2e-6 for the point comparisons.
    const double scale = 4200.0;
    for (int i = 0; i < plan.count(); ++i)
    {
        const VdRsEntity* a = plan.at(i);
        const VdRsEntity* b = back.at(i);
        ASSERT_EQ(b->type(), a->type()) << i;
        EXPECT_LE(a->startPoint(0).distanceTo(b->startPoint(0)), 1e-9 * scale) << i;
        EXPECT_LE(a->endPoint(0).distanceTo(b->endPoint(0)), 1e-9 * scale) << i;
        if (a->type() == VdSt::kCurve)
        {
            // The tolerance needs the absolute value because left curves have negative radii, and
            // no difference could meet a negative bound.
            EXPECT_NEAR(b->asCurve()->radius(), a->asCurve()->radius(), 1e-9 * std::fabs(a->asCurve()->radius()));
        }
        if (a->type() == VdSt::kSpiral)
        {
            EXPECT_NEAR(b->asSpiral()->baseLength(), a->asSpiral()->baseLength(), 1e-9 * a->asSpiral()->baseLength());
            EXPECT_NEAR(b->asSpiral()->endRadius(), a->asSpiral()->endRadius(), 1e-9 * a->asSpiral()->endRadius());
        }
    }
}

// A fillet that does not fit between its neighbours empties the plan and answers 0.
TEST(VdMtAlignment, FailedFilletEmptiesThePlan)
{
    VdRsAlignmentPlan plan;
    mtTestTangentCurveTangent(plan, 0.5 * kMtTestPi);
    VdMtAlignment mt(plan);
    auto polyline = mtTestPolylineOf(mt);
    ASSERT_EQ(mt.getVertexes().length(), 1);
    // At this 90 degree corner the curve would need 5000 * tan(45 degrees) = 5000 of length on
    // each side, while the legs are 200 and 300 long.
    mt.getVertexes()[0].curveRadius = 5000.0;
    EXPECT_EQ(mt.setPolyline(polyline.get()), 0);
    VdRsAlignmentPlan out;
    mt.savePlan(out);
    // The three elements loaded earlier are gone too: this kind of failure does not keep the old
    // plan. The caller's polyline is left with its vertices.
    EXPECT_EQ(out.count(), 0);
    EXPECT_EQ(polyline->numVerts(), 3u);
}
TEST(VdMtAlignment, AnElementThePlanRefusesLeavesThePlanAsItWas)
{
    // A spiral record far shorter than its chord: the spiral ends near (30, 0) and the next
    // tangent, from (100, 0), does not join it.
    VdRsAlignmentPlan plan;
    mtTestTangentCurveTangent(plan, 0.5 * kMtTestPi);
    VdMtAlignment mt(plan);
    // Drawn by hand and unrelated to the loaded plan, so a plan rebuilt from it could not be
    // mistaken for the old one.
    AcDbPolyline polyline;
    polyline.addVertexAt(0, AcGePoint2d(0.0, 0.0));
    polyline.addVertexAt(1, AcGePoint2d(100.0, 0.0));
    polyline.addVertexAt(2, AcGePoint2d(200.0, 100.0));
    mt.getVertexes().removeAll();
    VdMtAlignment::SegmentSpiral spiral;
    // Vertex 0 marks the first segment, from (0, 0) to (100, 0), as a spiral's chord. The chord is
    // 100 long but the record gives a length of 30.
    spiral.vertex = 0;
    spiral.endRadius = 200.0;
    spiral.baseLength = 30.0;
    mt.getSpirals().append(spiral);

    EXPECT_EQ(mt.setPolyline(&polyline), 0);
    VdRsAlignmentPlan out;
    mt.savePlan(out);
    // Unlike the fillet that does not fit, a refused element must leave the earlier plan whole:
    // the same three elements in their old places, with nothing of the partly built one mixed in.
    ASSERT_EQ(out.count(), plan.count());
    for (int i = 0; i < plan.count(); ++i)
    {
        EXPECT_EQ(out.at(i)->type(), plan.at(i)->type()) << i;
        mtTestExpectPoint(out.at(i)->startPoint(0), plan.at(i)->startPoint(0), 1e-12, "start");
        mtTestExpectPoint(out.at(i)->endPoint(0), plan.at(i)->endPoint(0), 1e-12, "end");
    }
}
} // namespace
} // namespace vdMtAlignmentTest
