// The grading computation against hand geometry: a distance target along a straight footprint
// (a strip 20 x 6), a relative height around a closed square with miter, chamfer and fan
// corners, an absolute elevation that crosses the footprint, a terrain surface handed over by
// a grading implementation, and the exits that leave the results empty.

#include "VdDbGradeNew.h"
#include "VdGeSurface.h"
#include "VdMtGrade.h"
#include "vdsfFunctions.h"

#include "SrfTestSupport.h"

#include "db/AcDbLine.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePolyline3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace vdDbGradeNewCalculateTest
{
namespace
{
using vdSrfTest::SrfModuleTest;

class VdDbGradeNewCalculateTest : public SrfModuleTest
{
protected:
    void TearDown() override
    {
        vdsfSetMathematicsGrade(nullptr);
        SrfModuleTest::TearDown();
    }
};

// Plan area enclosed by a line (closed through its first point), by the shoelace formula.
double planArea(const void* line)
{
    const auto* p = static_cast<const AcGePolyline3d*>(line);
    double s = 0.0;
    const int n = p->numFitPoints();
    for (int i = 0; i < n; ++i)
    {
        const AcGePoint3d a = p->fitPointAt(i), b = p->fitPointAt((i + 1) % n);
        s += a.x * b.y - b.x * a.y;
    }
    return std::fabs(0.5 * s);
}

// Plan and 3-D areas of a triangulated surface.
struct Areas
{
    double plan = 0.0;
    double slope = 0.0;
};

Areas surfaceAreas(const AcGePoint3dArray& p, const AcGeIntArray& i1, const AcGeIntArray& i2, const AcGeIntArray& i3)
{
    Areas a;
    for (int t = 0; t < i1.length(); ++t)
    {
        const AcGePoint3d &A = p[i1[t]], &B = p[i2[t]], &C = p[i3[t]];
        const AcGeVector3d u = B - A, v = C - A;
        a.plan += 0.5 * std::fabs(u.x * v.y - u.y * v.x);
        a.slope += 0.5 * u.crossProduct(v).length();
    }
    return a;
}

void footprintOf(VdDbGradeNew& g, const std::vector<vdSrfTest::Vertex>& vertices, bool closed = false)
{
    VdDb3dPolyline line;
    vdSrfTest::addVertices(line, vertices, closed);
    g.init(&line, AcDbObjectId::kNull);
}

TEST_F(VdDbGradeNewCalculateTest, DistanceTargetOnAStraightFootprintGivesAStrip20By6)
{
    VdDbGradeNew g;
    footprintOf(g, {{0, 0, 0}, {20, 0, 0}});
    g.setGradeTarget(VdDbGradeNew::kTargetDistance);
    g.setTargetDistanceType(VdDbGradeNew::kDistanceFill);
    g.setTargetDistance(6.0);
    g.setFillSlopeValue(2.0);
    g.calculate();
    EXPECT_EQ(g.lastCalculateExit(), VdDbGradeNew::kCompleted);
    EXPECT_EQ(g.fillDeltaElevation(), 3.0);
    EXPECT_EQ(g.cutDeltaElevation(), 1e-10);
    ASSERT_EQ(g.fillDaylights().length(), 1);
    EXPECT_TRUE(g.cutDaylights().isEmpty());
    const auto* daylight = static_cast<const AcGePolyline3d*>(g.fillDaylights()[0]);
    for (int i = 0; i < daylight->numFitPoints(); ++i)
    {
        EXPECT_NEAR(daylight->fitPointAt(i).y, -6.0, 1e-12) << "right of +X travel, 6 away";
        EXPECT_NEAR(daylight->fitPointAt(i).z, -3.0, 1e-12) << "3 lower";
    }
    const Areas a = surfaceAreas(g.fillSurfacePoints(), g.fillSurfaceIndex1(), g.fillSurfaceIndex2(),
                                 g.fillSurfaceIndex3());
    EXPECT_NEAR(a.plan, 120.0, 1e-9);
    EXPECT_NEAR(a.slope, 20.0 * std::sqrt(45.0), 1e-9);
    EXPECT_FALSE(g.fillProjections().isEmpty());
    for (void* s : g.fillProjections())
    {
        const auto* stroke = static_cast<const AcGeLineSeg3d*>(s);
        EXPECT_NEAR(stroke->startPoint().y, stroke->startPoint().y, 0.0);
        EXPECT_GE(stroke->startPoint().y, -6.0 - 1e-9);
        EXPECT_LE(stroke->startPoint().y, 1e-9);
    }
    EXPECT_TRUE(g.cutProjections().isEmpty());
    ASSERT_EQ(g.boundaries().length(), 1);
    EXPECT_NEAR(planArea(g.boundaries()[0]), 120.0, 1e-9) << "along the daylight line and back along the footprint";
    EXPECT_TRUE(g.footprintSurfacePoints().isEmpty()) << "an open footprint has no footprint surface";
}

TEST_F(VdDbGradeNewCalculateTest, RelativeHeightAroundASquareByCornerSolving)
{
    const double fan = 100.0 + 120.0 + 48.0 * 4.5 * std::sin(7.5 * std::numbers::pi / 180.0);
    struct Case
    {
        const char* what;
        int solving;
        double area;
    };
    for (const Case& c : {Case{"miter", 0, 256.0}, Case{"chamfer", 1, 238.0}, Case{"fan", 2, fan}})
    {
        VdDbGradeNew g;
        footprintOf(g, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
        g.setGradeSide(VdDbGradeNew::kRightOrInward); // right of counter-clockwise travel: outward
        g.setTargetElevationType(VdDbGradeNew::kRelativeHeight);
        g.setTargetElevation(-2.0);
        g.setFillSlopeValue(1.5);
        for (auto& corner : g.cornerSlovingArray())
        {
            EXPECT_EQ(corner.cornerType, 2) << c.what;
            corner.solving = c.solving;
        }
        g.calculate();
        EXPECT_EQ(g.lastCalculateExit(), VdDbGradeNew::kCompleted) << c.what;
        EXPECT_EQ(g.fillDeltaElevation(), 2.0) << c.what;
        EXPECT_EQ(g.getClockWise(), 2) << c.what << ": counter-clockwise footprint";
        ASSERT_EQ(g.fillDaylights().length(), 1) << c.what;
        EXPECT_NEAR(planArea(g.fillDaylights()[0]), c.area, 1e-9) << c.what;
        const auto* daylight = static_cast<const AcGePolyline3d*>(g.fillDaylights()[0]);
        for (int i = 0; i < daylight->numFitPoints(); ++i)
            EXPECT_NEAR(daylight->fitPointAt(i).z, -2.0, 1e-12) << c.what;
        const Areas a = surfaceAreas(g.fillSurfacePoints(), g.fillSurfaceIndex1(), g.fillSurfaceIndex2(),
                                     g.fillSurfaceIndex3());
        EXPECT_NEAR(a.plan, c.area - 100.0, 1e-9) << c.what << ": the ring between footprint and daylight line";
        const Areas f = surfaceAreas(g.footprintSurfacePoints(), g.footprintSurfaceIndex1(),
                                     g.footprintSurfaceIndex2(), g.footprintSurfaceIndex3());
        EXPECT_NEAR(f.plan, 100.0, 1e-9) << c.what;
        ASSERT_EQ(g.boundaries().length(), 1) << c.what;
        EXPECT_NEAR(planArea(g.boundaries()[0]), c.area, 1e-9) << c.what;
        EXPECT_FALSE(g.fillProjections().isEmpty()) << c.what;
    }
}

TEST_F(VdDbGradeNewCalculateTest, RelativeHeightUpRunsTheCutSlope)
{
    VdDbGradeNew g;
    footprintOf(g, {{0, 0, 1}, {12, 0, 1}});
    g.setTargetElevation(2.0);
    g.setCutSlopeValue(1.5);
    g.calculate();
    EXPECT_EQ(g.cutDeltaElevation(), 2.0);
    EXPECT_EQ(g.fillDeltaElevation(), 1e-10);
    ASSERT_EQ(g.cutDaylights().length(), 1);
    const auto* daylight = static_cast<const AcGePolyline3d*>(g.cutDaylights()[0]);
    // A straight segment of 12 with a step of 5: three samples, 6 apart.
    ASSERT_EQ(daylight->numFitPoints(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(daylight->fitPointAt(i).isEqualTo(AcGePoint3d(6.0 * i, -3.0, 3.0))) << i;
}

TEST_F(VdDbGradeNewCalculateTest, AbsoluteElevationCrossingTheFootprintSplitsIntoCutAndFill)
{
    VdDbGradeNew g;
    footprintOf(g, {{0, 0, 0}, {20, 0, 4}});
    g.setTargetElevationType(VdDbGradeNew::kAbsoluteElevation);
    g.setTargetElevation(2.0);
    g.calculate();
    EXPECT_EQ(g.lastCalculateExit(), VdDbGradeNew::kCompleted);
    ASSERT_EQ(g.cutDaylights().length(), 1);
    ASSERT_EQ(g.fillDaylights().length(), 1);
    // Level points 1.5 x |2 - z| off the footprint: (0,-3) (5,-1.5) (10,0) | (15,-1.5) (20,-3).
    const auto* cut = static_cast<const AcGePolyline3d*>(g.cutDaylights()[0]);
    const auto* fill = static_cast<const AcGePolyline3d*>(g.fillDaylights()[0]);
    for (const AcGePolyline3d* piece : {cut, fill})
        for (int i = 0; i < piece->numFitPoints(); ++i)
            EXPECT_NEAR(piece->fitPointAt(i).z, 2.0, 1e-12);
    EXPECT_NEAR(cut->fitPointAt(0).x + cut->fitPointAt(cut->numFitPoints() - 1).x, 10.0, 1e-9) << "from 0 to 10";
    EXPECT_NEAR(fill->fitPointAt(0).x + fill->fitPointAt(fill->numFitPoints() - 1).x, 30.0, 1e-9) << "from 10 to 20";
    const Areas c = surfaceAreas(g.cutSurfacePoints(), g.cutSurfaceIndex1(), g.cutSurfaceIndex2(), g.cutSurfaceIndex3());
    const Areas f =
        surfaceAreas(g.fillSurfacePoints(), g.fillSurfaceIndex1(), g.fillSurfaceIndex2(), g.fillSurfaceIndex3());
    EXPECT_NEAR(c.plan, 15.0, 1e-9);
    EXPECT_NEAR(f.plan, 15.0, 1e-9);
}

// A flat terrain at elevation 0 over a square 200 wide, handed over under the name "EG".
class FlatTerrain : public VdMtGrade
{
public:
    int getSurfaceByName(const CString& name, VdGeSurface& surface) override
    {
        asked.push_back(name);
        if (name != CString(L"EG"))
            return 0;
        surface.GetSurfacePoints().RemoveAll();
        for (const auto& [x, y] : {std::pair{-100.0, -100.0}, {100.0, -100.0}, {100.0, 100.0}, {-100.0, 100.0}})
            surface.GetSurfacePoints().Add(x, y, 0.0);
        VdGeFace a, b;
        a.Set(0, 1, 2, -1, -1, 1);
        b.Set(0, 2, 3, 0, -1, -1);
        surface.GetSurfaceFaces().RemoveAll();
        surface.GetSurfaceFaces().Add(a);
        surface.GetSurfaceFaces().Add(b);
        return 1;
    }
    std::vector<CString> asked;
};

TEST_F(VdDbGradeNewCalculateTest, SurfaceTargetMeetsTheTerrainOfTheGradingImplementation)
{
    FlatTerrain terrain;
    vdsfSetMathematicsGrade(&terrain);
    VdDbGradeNew g;
    footprintOf(g, {{0, 0, 3}, {20, 0, 3}});
    g.setGradeTarget(VdDbGradeNew::kTargetSurface);
    g.setTargetSurfaceName(L"EG");
    g.setFillDeltaElevation(4.0);
    g.setFillSlopeValue(1.5);
    g.calculate();
    EXPECT_EQ(terrain.asked, (std::vector<CString>{L"EG"}));
    EXPECT_EQ(g.lastCalculateExit(), VdDbGradeNew::kCompleted);
    EXPECT_EQ(g.fillDeltaElevation(), 4.0) << "the preset extent is restored";
    ASSERT_EQ(g.fillDaylights().length(), 1);
    const auto* daylight = static_cast<const AcGePolyline3d*>(g.fillDaylights()[0]);
    double minX = 1e9, maxX = -1e9;
    for (int i = 0; i < daylight->numFitPoints(); ++i)
    {
        const AcGePoint3d p = daylight->fitPointAt(i);
        EXPECT_NEAR(p.y, -4.5, 1e-9) << "3 down at 1 : 1.5";
        EXPECT_NEAR(p.z, 0.0, 1e-9);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_NEAR(minX, 0.0, 1e-9);
    EXPECT_NEAR(maxX, 20.0, 1e-9);
    const Areas a = surfaceAreas(g.fillSurfacePoints(), g.fillSurfaceIndex1(), g.fillSurfaceIndex2(),
                                 g.fillSurfaceIndex3());
    EXPECT_NEAR(a.plan, 90.0, 1e-9);
}

TEST_F(VdDbGradeNewCalculateTest, ContourTargetInModesZeroAndOne)
{
    // A contour 6 to the right of the footprint, at elevation 4.
    const AcDbObjectId contourId =
        addToModel(m_db, new AcDbLine(AcGePoint3d(-5, -6, 4), AcGePoint3d(25, -6, 4)));
    {
        // Mode 0, fill: the slopes run to the contour in plan, at the fill slope.
        VdDbGradeNew g;
        footprintOf(g, {{0, 0, 0}, {20, 0, 0}});
        g.setGradeTarget(VdDbGradeNew::kTargetContour);
        g.setContourId(contourId);
        EXPECT_EQ(g.updateContour(), 1);
        EXPECT_EQ(g.contour()->numVerts(), 2);
        g.setContourOutMode(0);
        g.setContourOutGradeType(1);
        g.setFillSlopeValue(2.0);
        g.calculate();
        EXPECT_EQ(g.lastCalculateExit(), VdDbGradeNew::kCompleted);
        EXPECT_EQ(g.fillDeltaElevation(), 1.0);
        ASSERT_EQ(g.fillDaylights().length(), 1);
        const auto* daylight = static_cast<const AcGePolyline3d*>(g.fillDaylights()[0]);
        for (int i = 0; i < daylight->numFitPoints(); ++i)
        {
            EXPECT_NEAR(daylight->fitPointAt(i).y, -6.0, 1e-12);
            EXPECT_NEAR(daylight->fitPointAt(i).z, -3.0, 1e-12) << "6 at 1 : 2";
        }
    }
    {
        // Mode 1: the daylight line is the contour itself; the footprint lies below it all
        // along, so it is one cut line.
        VdDbGradeNew g;
        footprintOf(g, {{0, 0, 0}, {20, 0, 0}});
        g.setGradeTarget(VdDbGradeNew::kTargetContour);
        g.setContourId(contourId);
        g.updateContour();
        g.setContourOutMode(1);
        g.calculate();
        EXPECT_EQ(g.lastCalculateExit(), VdDbGradeNew::kCompleted);
        EXPECT_TRUE(g.fillDaylights().isEmpty());
        ASSERT_EQ(g.cutDaylights().length(), 1);
        const auto* daylight = static_cast<const AcGePolyline3d*>(g.cutDaylights()[0]);
        ASSERT_EQ(daylight->numFitPoints(), 5) << "one hit per sample, in contour order";
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(daylight->fitPointAt(i).isEqualTo(AcGePoint3d(5.0 * i, -6.0, 4.0))) << i;
        EXPECT_FALSE(g.cutProjections().isEmpty());
    }
}

TEST_F(VdDbGradeNewCalculateTest, ExitsLeaveTheResultsEmpty)
{
    struct Case
    {
        const char* what;
        double fillSlope;
        double stepLine;
        double height;
        VdDbGradeNew::CalculateExit exit;
    };
    for (const Case& c : {Case{"a fill slope of 0", 0.0, 5.0, -2.0, VdDbGradeNew::kZeroSlopeOrStep},
                          Case{"a line step of 0", 1.5, 0.0, -2.0, VdDbGradeNew::kZeroSlopeOrStep},
                          Case{"a relative height of 0", 1.5, 5.0, 0.0, VdDbGradeNew::kZeroHeight}})
    {
        VdDbGradeNew g;
        footprintOf(g, {{0, 0, 0}, {20, 0, 0}});
        g.setFillSlopeValue(c.fillSlope);
        g.setStepLine(c.stepLine);
        g.setTargetElevation(c.height);
        g.setCutDeltaElevation(7.0);
        g.calculate();
        EXPECT_EQ(g.lastCalculateExit(), c.exit) << c.what;
        EXPECT_EQ(g.cutDeltaElevation(), 7.0) << c.what << ": the extents stay";
        EXPECT_TRUE(g.fillDaylights().isEmpty()) << c.what;
        EXPECT_TRUE(g.boundaries().isEmpty()) << c.what;
    }
    // A tiny step is clamped to 0.1: about 200 samples along 20, not 2 * 10^10.
    VdDbGradeNew fine;
    footprintOf(fine, {{0, 0, 0}, {20, 0, 0}});
    fine.setTargetElevation(-2.0);
    fine.setStepLine(1e-9);
    fine.calculate();
    ASSERT_EQ(fine.fillDaylights().length(), 1);
    EXPECT_NEAR(static_cast<const AcGePolyline3d*>(fine.fillDaylights()[0])->numFitPoints(), 201, 1);
    // A footprint of one vertex: no sample, no native call.
    VdDbGradeNew single;
    footprintOf(single, {{1, 1, 1}});
    single.setTargetElevation(-2.0);
    single.calculate();
    EXPECT_EQ(single.lastCalculateExit(), VdDbGradeNew::kTooFewSamples);
    // A surface target with no grading implementation: the terrain stays empty, no meeting.
    VdDbGradeNew alone;
    footprintOf(alone, {{0, 0, 3}, {20, 0, 3}});
    alone.setGradeTarget(VdDbGradeNew::kTargetSurface);
    alone.setFillDeltaElevation(4.0);
    alone.calculate();
    EXPECT_EQ(alone.lastCalculateExit(), VdDbGradeNew::kFillMeeting);
    EXPECT_TRUE(alone.fillDaylights().isEmpty());
    EXPECT_EQ(alone.fillDeltaElevation(), 4.0);
}
} // namespace
} // namespace vdDbGradeNewCalculateTest
