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
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePolyline3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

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

// The pad's slopes: side planes falling 1 in 1.5 away from each side of the edge (95, 80) -
// (155, 120), meeting on the corners' diagonals: at a plan point 100 - max(dx, dy) / 1.5, dx
// and dy its distances outside the edge.
double slopeAt(double x, double y)
{
    const double dx = std::max({95.0 - x, x - 155.0, 0.0}), dy = std::max({80.0 - y, y - 120.0, 0.0});
    return 100.0 - std::max(dx, dy) / 1.5;
}

TEST_F(VdsfDemoTest, ThePadsSlopeFacesLieOnTheirSidePlanesAndItsStrokesOnTheFallLine)
{
    ASSERT_EQ(vdsfAddDemoGradingPad(&m_db), Acad::eOk);
    AcDbObjectPointer<VdDbGradeNew> pad(vdsfGetApplication()->reactor()->gradeAt(0), AcDb::kForRead);
    ASSERT_EQ(pad.openStatus(), Acad::eOk);
    // Every face: its centroid at the slope's elevation there (a face across a corner's
    // diagonal sags below it).
    const AcGePoint3dArray& p = pad->fillSurfacePoints();
    const AcGeIntArray &i1 = pad->fillSurfaceIndex1(), &i2 = pad->fillSurfaceIndex2(), &i3 = pad->fillSurfaceIndex3();
    ASSERT_GT(i1.length(), 0);
    for (int t = 0; t < i1.length(); ++t)
    {
        const AcGePoint3d &a = p[i1[t]], &b = p[i2[t]], &c = p[i3[t]];
        const double cx = (a.x + b.x + c.x) / 3.0, cy = (a.y + b.y + c.y) / 3.0;
        EXPECT_NEAR((a.z + b.z + c.z) / 3.0, slopeAt(cx, cy), 1e-9) << "face " << t << " at " << cx << ", " << cy;
    }
    // Every stroke from a point of a straight side (not a corner) runs square to that side,
    // outward; a corner's stroke along its diagonal.
    const auto strokes = pad->fillProjections();
    ASSERT_GT(strokes.length(), 100);
    double worst = 0.0;
    int corners = 0;
    for (void* s : strokes)
    {
        const auto* stroke = static_cast<const AcGeLineSeg3d*>(s);
        AcGePoint3d edge = stroke->startPoint(), inner = stroke->endPoint();
        auto onEdge = [](const AcGePoint3d& q)
        {
            const bool inX = q.x >= 95.0 - 1e-9 && q.x <= 155.0 + 1e-9, inY = q.y >= 80.0 - 1e-9 && q.y <= 120.0 + 1e-9;
            return (inX && (std::fabs(q.y - 80.0) < 1e-9 || std::fabs(q.y - 120.0) < 1e-9)) ||
                   (inY && (std::fabs(q.x - 95.0) < 1e-9 || std::fabs(q.x - 155.0) < 1e-9));
        };
        if (!onEdge(edge))
            std::swap(edge, inner);
        ASSERT_TRUE(onEdge(edge)) << "a stroke hangs from the pad's edge";
        const double dx = edge.x <= 95.0 + 1e-9 ? -1.0 : (edge.x >= 155.0 - 1e-9 ? 1.0 : 0.0);
        const double dy = edge.y <= 80.0 + 1e-9 ? -1.0 : (edge.y >= 120.0 - 1e-9 ? 1.0 : 0.0);
        const double length = std::hypot(dx, dy);
        const double ux = inner.x - edge.x, uy = inner.y - edge.y;
        const double angle = std::atan2(std::fabs(ux * dy - uy * dx), ux * dx + uy * dy) * 180.0 / std::numbers::pi;
        if (length > 1.0)
            ++corners;
        else
            worst = std::max(worst, angle);
        EXPECT_LT(angle, 1e-6) << "from " << edge.x << ", " << edge.y << " (fall line " << dx / length << ", "
                               << dy / length << ")";
    }
    EXPECT_LT(worst, 2.0) << "on the straight sides";
    EXPECT_LE(corners, 4);
}
} // namespace
} // namespace vdsfDemoTest
