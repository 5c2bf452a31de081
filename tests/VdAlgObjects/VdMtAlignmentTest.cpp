// The plan construction object: loading and saving plans, and copies that carry the plan and
// both record lists.

#include "VdMtAlignment.h"

#include "VdRsAlignmentPlan.h"
#include "VdRsEntity.h"
#include "VdRsEntityTangent.h"

#include <gtest/gtest.h>

namespace vdMtAlignmentTest
{
namespace
{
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
    VdRsAlignmentPlan emptied;
    mtTestTwoTangents(emptied);
    mt.savePlan(emptied);
    EXPECT_EQ(emptied.count(), 0);
}
} // namespace
} // namespace vdMtAlignmentTest
