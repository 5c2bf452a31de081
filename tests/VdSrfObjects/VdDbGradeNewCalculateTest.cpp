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

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>
#include <utility>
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
        // Square to the footprint: from a point of it straight towards the daylight line.
        const auto* stroke = static_cast<const AcGeLineSeg3d*>(s);
        const AcGePoint3d a = stroke->startPoint(), b = stroke->endPoint();
        const AcGePoint3d& onFoot = std::fabs(a.y) < std::fabs(b.y) ? a : b;
        const AcGePoint3d& inner = std::fabs(a.y) < std::fabs(b.y) ? b : a;
        EXPECT_NEAR(onFoot.y, 0.0, 1e-9);
        EXPECT_NEAR(inner.x, onFoot.x, 1e-9) << "along the fall line";
        EXPECT_LT(inner.y, -1e-9);
        EXPECT_GE(inner.y, -6.0 - 1e-9);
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

// A flat terrain at elevation 0 of squares 5 wide, two triangles each, over 200 by 200 from
// its west edge (which can be moved), handed over under any name.
class MovableTerrain : public VdMtGrade
{
public:
    int getSurfaceByName(const CString&, VdGeSurface& surface) override
    {
        constexpr int side = 41;
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i)
                surface.GetSurfacePoints().Add(west + 5.0 * i, -100.0 + 5.0 * j, 0.0);
        for (int j = 0; j + 1 < side; ++j)
            for (int i = 0; i + 1 < side; ++i)
            {
                const int a = j * side + i;
                VdGeFace lower, upper;
                lower.Set(a, a + 1, a + side + 1, -1, -1, -1);
                upper.Set(a, a + side + 1, a + side, -1, -1, -1);
                surface.GetSurfaceFaces().Add(lower);
                surface.GetSurfaceFaces().Add(upper);
            }
        return 1;
    }
    double west = -100.0;
};

// Each computation meets the terrain handed over for it: after a computation over the terrain,
// the terrain moves 200 east in plan (the same points and faces, other coordinates); a grading
// object there meets it, and one left where the terrain was meets nothing.
TEST_F(VdDbGradeNewCalculateTest, SurfaceTargetMeetsTheTerrainAsItIsAfterItMoved)
{
    MovableTerrain terrain;
    vdsfSetMathematicsGrade(&terrain);
    auto pad = [](VdDbGradeNew& g, double x)
    {
        footprintOf(g, {{x, 0, 3}, {x + 20, 0, 3}});
        g.setGradeTarget(VdDbGradeNew::kTargetSurface);
        g.setTargetSurfaceName(L"EG");
        g.setFillDeltaElevation(4.0);
        g.setFillSlopeValue(1.5);
    };
    // The daylight's plan extent along x, each point 4.5 south (3 down at 1 : 1.5).
    auto daylightSpan = [](VdDbGradeNew& g)
    {
        std::pair<double, double> span{1e9, -1e9};
        if (g.fillDaylights().length() != 1)
            return span;
        const auto* daylight = static_cast<const AcGePolyline3d*>(g.fillDaylights()[0]);
        for (int i = 0; i < daylight->numFitPoints(); ++i)
        {
            const AcGePoint3d p = daylight->fitPointAt(i);
            EXPECT_NEAR(p.y, -4.5, 1e-9);
            span = {std::min(span.first, p.x), std::max(span.second, p.x)};
        }
        return span;
    };
    VdDbGradeNew west, east;
    pad(west, 10.0);
    pad(east, 150.0);
    west.calculate();
    EXPECT_EQ(west.lastCalculateExit(), VdDbGradeNew::kCompleted);
    EXPECT_EQ(daylightSpan(west), std::make_pair(10.0, 30.0));
    east.calculate();
    EXPECT_EQ(east.fillDaylights().length(), 0) << "east of the terrain";

    terrain.west = 100.0;
    east.calculate();
    EXPECT_EQ(east.lastCalculateExit(), VdDbGradeNew::kCompleted);
    EXPECT_EQ(daylightSpan(east), std::make_pair(150.0, 170.0));
    west.calculate();
    EXPECT_EQ(west.fillDaylights().length(), 0) << "west of the terrain now";
}

// A plane terrain z = 80 + 0.1 x over a square 1000 wide, handed over under any name.
class SlopingTerrain : public VdMtGrade
{
public:
    int getSurfaceByName(const CString&, VdGeSurface& surface) override
    {
        surface.GetSurfacePoints().RemoveAll();
        for (const auto& [x, y] : {std::pair{-500.0, -500.0}, {500.0, -500.0}, {500.0, 500.0}, {-500.0, 500.0}})
            surface.GetSurfacePoints().Add(x, y, 80.0 + 0.1 * x);
        VdGeFace a, b;
        a.Set(0, 1, 2, -1, -1, 1);
        b.Set(0, 2, 3, 0, -1, -1);
        surface.GetSurfaceFaces().RemoveAll();
        surface.GetSurfaceFaces().Add(a);
        surface.GetSurfaceFaces().Add(b);
        return 1;
    }
};

// The slopes of a rectangular pad at 100 with mitred corners: side planes falling 1 in 1.5
// away from each side, meeting along the corners' diagonals, so the slope's elevation at a
// plan point is 100 - max(dx, dy) / 1.5 with dx, dy its distances outside the pad.
double padSlopeAt(double x, double y, double x0, double y0, double x1, double y1)
{
    const double dx = std::max({x0 - x, x - x1, 0.0}), dy = std::max({y0 - y, y - y1, 0.0});
    return 100.0 - std::max(dx, dy) / 1.5;
}

// Every face of a slope surface lies in the side plane it is in: its centroid's elevation is
// the slope's there (a face across a corner's diagonal sags below it).
void expectFacesOnTheSidePlanes(const AcGePoint3dArray& p, const AcGeIntArray& i1, const AcGeIntArray& i2,
                                const AcGeIntArray& i3, double x0, double y0, double x1, double y1)
{
    ASSERT_GT(i1.length(), 0);
    for (int t = 0; t < i1.length(); ++t)
    {
        const AcGePoint3d &A = p[i1[t]], &B = p[i2[t]], &C = p[i3[t]];
        const double cx = (A.x + B.x + C.x) / 3.0, cy = (A.y + B.y + C.y) / 3.0, cz = (A.z + B.z + C.z) / 3.0;
        EXPECT_NEAR(cz, padSlopeAt(cx, cy, x0, y0, x1, y1), 1e-9) << "face " << t << " at " << cx << ", " << cy;
    }
}

// The demo's pad graded down to a sloping terrain: within the offset lines the daylight line
// runs straight across each side plane and turns on the corners' diagonals, where the
// diagonal at corner (cx, cy), running out t along x and y, meets the terrain at
// 100 - t / 1.5 = 80 + 0.1 (cx + sx t).
TEST_F(VdDbGradeNewCalculateTest, MitredCornersMeetASlopingTerrainOnTheirDiagonals)
{
    SlopingTerrain terrain;
    vdsfSetMathematicsGrade(&terrain);
    VdDbGradeNew g;
    footprintOf(g, {{95, 50, 100}, {155, 50, 100}, {155, 90, 100}, {95, 90, 100}}, true);
    g.setGradeSide(VdDbGradeNew::kRightOrInward);
    g.setGradeTarget(VdDbGradeNew::kTargetSurface);
    g.setTargetSurfaceName(L"EG");
    g.setFillDeltaElevation(10.0);
    g.setFillSlopeValue(1.5);
    for (auto& corner : g.cornerSlovingArray())
        corner.solving = 0;
    g.calculate();
    ASSERT_EQ(g.lastCalculateExit(), VdDbGradeNew::kCompleted);
    ASSERT_EQ(g.fillDaylights().length(), 1);
    std::vector<std::pair<double, double>> ring;
    for (const auto& [cx, cy, sx, sy] : {std::array{95.0, 50.0, -1.0, -1.0}, std::array{155.0, 50.0, 1.0, -1.0},
                                         std::array{155.0, 90.0, 1.0, 1.0}, std::array{95.0, 90.0, -1.0, 1.0}})
    {
        const double t = (20.0 - 0.1 * cx) / (1.0 / 1.5 + 0.1 * sx);
        ring.emplace_back(cx + sx * t, cy + sy * t);
    }
    double twice = 0.0;
    for (std::size_t k = 0; k < ring.size(); ++k)
        twice += ring[k].first * ring[(k + 1) % 4].second - ring[(k + 1) % 4].first * ring[k].second;
    EXPECT_NEAR(0.5 * twice, 5435.21, 0.01);
    EXPECT_NEAR(planArea(g.fillDaylights()[0]), 0.5 * twice, 1e-6);
    const auto* daylight = static_cast<const AcGePolyline3d*>(g.fillDaylights()[0]);
    for (int i = 0; i < daylight->numFitPoints(); ++i)
    {
        const AcGePoint3d q = daylight->fitPointAt(i);
        EXPECT_NEAR(q.z, 80.0 + 0.1 * q.x, 1e-9) << "on the terrain";
        EXPECT_NEAR(q.z, padSlopeAt(q.x, q.y, 95, 50, 155, 90), 1e-9) << "on the slope";
    }
    expectFacesOnTheSidePlanes(g.fillSurfacePoints(), g.fillSurfaceIndex1(), g.fillSurfaceIndex2(),
                               g.fillSurfaceIndex3(), 95, 50, 155, 90);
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
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (const Case& c : {Case{"a line step of 0", 1.5, 0.0, -2.0, VdDbGradeNew::kZeroSlopeOrStep},
                          Case{"a relative height of 0", 1.5, 5.0, 0.0, VdDbGradeNew::kZeroHeight},
                          Case{"a height that is not a number", 1.5, 5.0, nan, VdDbGradeNew::kNotFinite},
                          Case{"an endless line step", 1.5, inf, -2.0, VdDbGradeNew::kNotFinite}})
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
    // A footprint far out (squares of its coordinates overflow; a coordinate that is not a
    // number the polyline itself refuses), and a closed footprint that crosses itself (a bow
    // tie, and a ring touching itself at a vertex).
    struct Footprint
    {
        const char* what;
        std::vector<vdSrfTest::Vertex> vertices;
        VdDbGradeNew::CalculateExit exit;
    };
    for (const Footprint& f :
         {Footprint{"far out", {{0, 0, 0}, {1e300, 0, 0}, {1e300, 1e300, 0}}, VdDbGradeNew::kNotFinite},
          Footprint{"a bow tie", {{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}}, VdDbGradeNew::kSelfCrossing},
          Footprint{"touching itself",
                    {{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {10, 0, 0}, {0, 20, 0}},
                    VdDbGradeNew::kSelfCrossing}})
    {
        VdDbGradeNew g;
        footprintOf(g, f.vertices, true);
        g.setGradeSide(VdDbGradeNew::kRightOrInward);
        g.setTargetElevation(-2.0);
        g.calculate();
        EXPECT_EQ(g.lastCalculateExit(), f.exit) << f.what;
        EXPECT_TRUE(g.fillDaylights().isEmpty()) << f.what;
        EXPECT_TRUE(g.fillSurfacePoints().isEmpty()) << f.what;
        EXPECT_TRUE(g.boundaries().isEmpty()) << f.what;
    }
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

// A slope is m of 1 : m, a run per unit of height: a value that is not a finite positive
// number is refused and the old one stays.
TEST_F(VdDbGradeNewCalculateTest, SlopeSettersRefuseWhatIsNoSlope)
{
    VdDbGradeNew g;
    g.setCutSlopeValue(2.0);
    g.setFillSlopeValue(3.0);
    for (const double v : {0.0, -1.5, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()})
    {
        g.setCutSlopeValue(v);
        g.setFillSlopeValue(v);
        EXPECT_EQ(g.cutSlopeValue(), 2.0) << v;
        EXPECT_EQ(g.fillSlopeValue(), 3.0) << v;
    }
    g.setFillSlopeValue(1e-3);
    EXPECT_EQ(g.fillSlopeValue(), 1e-3) << "a steep slope is a slope";
}

// Mode 1 of the contour target with a footprint that rises through the contour's elevation:
// the footprint from (0, 0, 0) to (20, 0, 8) crosses 4 at x = 10, so the contour 6 to its
// right at 4 is a cut line where the footprint lies below it (x < 10) and a fill line where it
// lies above (x > 10); each part's strokes hang from the footprint square to it.
TEST_F(VdDbGradeNewCalculateTest, ContourModeOneSplitsWhereTheFootprintCrossesTheContoursElevation)
{
    const AcDbObjectId contourId =
        addToModel(m_db, new AcDbLine(AcGePoint3d(-5, -6, 4), AcGePoint3d(25, -6, 4)));
    VdDbGradeNew g;
    footprintOf(g, {{0, 0, 0}, {20, 0, 8}});
    g.setGradeTarget(VdDbGradeNew::kTargetContour);
    g.setContourId(contourId);
    ASSERT_EQ(g.updateContour(), 1);
    g.setContourOutMode(1);
    g.calculate();
    ASSERT_EQ(g.lastCalculateExit(), VdDbGradeNew::kCompleted);
    ASSERT_FALSE(g.cutDaylights().isEmpty());
    ASSERT_FALSE(g.fillDaylights().isEmpty());
    // Each part: the footprint's stretch, across to the contour, along it at 4, and back, on
    // its own side of x = 10.
    for (const auto& [lines, low, high] : {std::tuple{&g.cutDaylights(), 0.0, 10.0}, std::tuple{&g.fillDaylights(), 10.0, 20.0}})
        for (void* l : *lines)
        {
            const auto* part = static_cast<const AcGePolyline3d*>(l);
            for (int i = 0; i < part->numFitPoints(); ++i)
            {
                const AcGePoint3d q = part->fitPointAt(i);
                EXPECT_GE(q.x, low - 1e-9);
                EXPECT_LE(q.x, high + 1e-9);
                if (std::fabs(q.y + 6.0) < 1e-9)
                    EXPECT_NEAR(q.z, 4.0, 1e-9) << "on the contour";
                else
                    EXPECT_NEAR(q.z, 0.4 * q.x, 1e-9) << "on the footprint";
            }
        }
    // The strokes of each part lie on its side and, away from the parts' corners, run square
    // to the footprint.
    for (const auto& [strokes, low, high] :
         {std::tuple{&g.cutProjections(), 0.0, 10.0}, std::tuple{&g.fillProjections(), 10.0, 20.0}})
    {
        ASSERT_FALSE(strokes->isEmpty());
        for (void* l : *strokes)
        {
            const auto* k = static_cast<const AcGeLineSeg3d*>(l);
            const AcGePoint3d a = k->startPoint(), b = k->endPoint();
            for (const AcGePoint3d& q : {a, b})
            {
                EXPECT_GE(q.x, low - 1e-9);
                EXPECT_LE(q.x, high + 1e-9);
                EXPECT_GE(q.y, -6.0 - 1e-9);
                EXPECT_LE(q.y, 1e-9);
            }
            const bool corner = std::fabs(a.x - low) < 1e-9 && std::fabs(a.y + 6.0) < 1e-9;
            if (!corner && !(std::fabs(b.x - low) < 1e-9 && std::fabs(b.y + 6.0) < 1e-9))
            {
                EXPECT_NEAR(a.x, b.x, 1e-9) << a.x << ", " << a.y << " to " << b.x << ", " << b.y;
            }
        }
    }
}

} // namespace
} // namespace vdDbGradeNewCalculateTest
