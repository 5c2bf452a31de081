// The graded pad of the host's demo: a 60 x 40 edge graded 2 down at 1 : 1.5 outward with
// mitred corners, so its daylight line encloses 66 x 46; the grading object follows its edge.

#include "VdDbGradeNew.h"
#include "VdSfGrdReactor.h"
#include "VdSfObjectsApp.h"
#include "vdsfDemo.h"
#include "vdsfFunctions.h"

#include "SrfTestSupport.h"

#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGePolyline3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vdsfDemoTest
{
namespace
{
using vdSrfTest::SrfModuleTest;

class VdsfDemoTest : public SrfModuleTest
{
protected:
    void TearDown() override
    {
        vdsfGetApplication()->reactor()->unlinkDatabase(&m_db);
        SrfModuleTest::TearDown();
    }
};

TEST_F(VdsfDemoTest, ThePadIsGradedTwoDownAndFollowsItsEdge)
{
    EXPECT_EQ(vdsfAddDemoGradingPad(nullptr), Acad::eNullObjectPointer);
    ASSERT_EQ(vdsfAddDemoGradingPad(&m_db), Acad::eOk);
    VdSfGrdReactor* reactor = vdsfGetApplication()->reactor();
    ASSERT_EQ(reactor->length(), 1);
    AcDbObjectPointer<VdDbGradeNew> pad(reactor->gradeAt(0), AcDb::kForRead);
    ASSERT_EQ(pad.openStatus(), Acad::eOk);
    EXPECT_EQ(pad->footprintObjectId(), reactor->sourceAt(0));
    EXPECT_EQ(pad->lastCalculateExit(), VdDbGradeNew::kCompleted);
    ASSERT_EQ(pad->fillDaylights().length(), 1);
    EXPECT_TRUE(pad->cutDaylights().isEmpty());
    const auto* daylight = static_cast<const AcGePolyline3d*>(pad->fillDaylights()[0]);
    double twice = 0.0;
    for (int i = 0; i < daylight->numFitPoints(); ++i)
    {
        const AcGePoint3d a = daylight->fitPointAt(i), b = daylight->fitPointAt((i + 1) % daylight->numFitPoints());
        twice += a.x * b.y - b.x * a.y;
        EXPECT_NEAR(a.z, 98.0, 1e-9);
    }
    EXPECT_NEAR(std::fabs(0.5 * twice), 66.0 * 46.0, 1e-6);
    EXPECT_FALSE(pad->fillProjections().isEmpty());
}
} // namespace
} // namespace vdsfDemoTest
