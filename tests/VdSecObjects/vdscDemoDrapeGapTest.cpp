// The demo's drape of a line on a TIN of two patches, the plane z = 100 + x / 2 over
// x -20..-g and g..20 (y -10..10) with a gap of 2g between them: the ground is broken over the
// gap by one point of undefined height, and a section filled from the drape claims no ground
// there; patches that meet (g = 0) leave no break.

#include "VdDbSampleLineTestSupport.h"
#include "vdscDemo.h"

#include "VdGeFace.h"
#include "VdGeSurface.h"

#include "ge/AcGePoint3d.h"

namespace vdscDemoDrapeGapTest
{
namespace
{
constexpr double kUndefined = -1e20;

double planeAt(double x)
{
    return 100.0 + x / 2.0;
}

// Each patch is a square of two triangles across its rising diagonal; the patches are no
// neighbours of each other.
void twoPatches(VdGeSurface& surface, double g)
{
    for (const double x0 : {-20.0, g})
    {
        const double x1 = x0 < 0.0 ? -g : 20.0;
        for (const AcGePoint2d& p : {AcGePoint2d(x0, -10), AcGePoint2d(x1, -10), AcGePoint2d(x1, 10), AcGePoint2d(x0, 10)})
            surface.GetSurfacePoints().Add(p.x, p.y, planeAt(p.x));
    }
    for (const int first : {0, 4})
    {
        VdGeFace a, b;
        const int face = first / 2; // faces 0, 1 and 2, 3
        a.Set(first, first + 1, first + 2, -1, -1, face + 1);
        b.Set(first, first + 2, first + 3, face, -1, -1);
        surface.GetSurfaceFaces().Add(a);
        surface.GetSurfaceFaces().Add(b);
    }
}

using VdscDemoDrapeGap = SectionsModuleTest;

TEST_F(VdscDemoDrapeGap, TheGroundIsBrokenOverAGapOfTheSurface)
{
    const struct
    {
        const char* what;
        double g;
        bool broken;
    } cases[] = {
        {"a gap of 10 m", 5.0, true},
        {"a gap of 0.4 m, narrower than the thinning", 0.2, true},
        {"patches that meet", 0.0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        VdGeSurface surface(L"EG");
        twoPatches(surface, c.g);
        // Along y = 0 from x -15 to 15: the distance along is x + 15.
        AcGePoint3dArray course;
        course.append(AcGePoint3d(-15.0, 0.0, 0.0));
        course.append(AcGePoint3d(15.0, 0.0, 0.0));
        AcGePoint3dArray points;
        AcGeDoubleArray along;
        ASSERT_EQ(vdscDemoDrape(surface, course, points, along), 1);
        ASSERT_EQ(points.length(), along.length());
        EXPECT_NEAR(points.first().x, -15.0, 1e-9);
        EXPECT_NEAR(points.last().x, 15.0, 1e-9);

        int breaks = 0;
        double before = 0.0, after = 0.0; // the offsets of the ground's ends beside the break
        VdDbCrossSection section;
        for (int i = 0; i < points.length(); ++i)
        {
            const AcGePoint3d& p = points[i];
            EXPECT_NEAR(along[i], p.x + 15.0, 1e-9) << i;
            EXPECT_NEAR(p.y, 0.0, 1e-9) << i;
            if (i > 0)
            {
                EXPECT_GT(along[i], along[i - 1]) << i;
            }
            if (p.z == kUndefined)
            {
                ++breaks;
                // Halfway between the ground's ends on either side, which stay.
                EXPECT_NEAR(p.x, 0.0, 1e-9);
                ASSERT_TRUE(i > 0 && i + 1 < points.length());
                EXPECT_NEAR(points[i - 1].x, -c.g, 1e-9);
                EXPECT_NEAR(points[i + 1].x, c.g, 1e-9);
                before = along[i - 1] - 15.0;
                after = along[i + 1] - 15.0;
            }
            else
            {
                EXPECT_NEAR(p.z, planeAt(p.x), 1e-9) << i;
            }
            // Offsets along a line that crosses the road at x 0.
            section.pointAppend(along[i] - 15.0, p.z);
        }
        EXPECT_EQ(breaks, c.broken ? 1 : 0);

        // No ground over the gap; each side's own up to its edge.
        const struct
        {
            double offset, elevation;
        } at[] = {
            {-10.0, planeAt(-10.0)},
            {10.0, planeAt(10.0)},
            {before, c.broken ? planeAt(before) : planeAt(0.0)},
            {after, c.broken ? planeAt(after) : planeAt(0.0)},
            {0.0, c.broken ? kUndefined : planeAt(0.0)},
            {before / 2.0, c.broken ? kUndefined : planeAt(0.0)},
            {after / 2.0, c.broken ? kUndefined : planeAt(0.0)},
        };
        for (const auto& a : at)
            EXPECT_NEAR(section.elevationAt(a.offset), a.elevation, 1e-9) << a.offset;
    }
}
} // namespace
} // namespace vdscDemoDrapeGapTest
