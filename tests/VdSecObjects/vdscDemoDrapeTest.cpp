// The demo's drape keeps a TIN's vertices: points closer than 0.5 m along the course are one,
// but a vertex never gives way to an edge crossing near it. The TIN is a flat rectangle at
// height 0 from x 0 to 10 and y -3 to 3 with one raised vertex V (5, 0) at height 2; the edge
// from (5, -3) to (5.44, 3) crosses the course y = 0 at x 5.22, 0.22 m past V, and the edge
// from (5.44, 3) to (10, -3) crosses it at x 7.72. Heights by hand: 2 at V, 0 on the edges
// whose ends are all at 0, so the crossing at 5.22 would put the ridge 2 m low.

#include "vdscDemo.h"

#include "VdGeFace.h"
#include "VdGeSurface.h"

#include "ge/AcGePoint3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace vdscDemoDrapeTest
{
namespace
{
void ridge(VdGeSurface& s)
{
    // 0 A, 1 B, 2 V, 3 L, 4 U, 5 C, 6 D.
    for (const AcGePoint3d& p : {AcGePoint3d(0, -3, 0), AcGePoint3d(0, 3, 0), AcGePoint3d(5, 0, 2),
                                 AcGePoint3d(5, -3, 0), AcGePoint3d(5.44, 3, 0), AcGePoint3d(10, -3, 0),
                                 AcGePoint3d(10, 3, 0)})
        s.GetSurfacePoints().Add(p.x, p.y, p.z);
    const int faces[][3] = {{0, 1, 2}, {0, 3, 2}, {1, 2, 4}, {2, 3, 4}, {3, 5, 4}, {4, 5, 6}};
    for (const auto& f : faces)
    {
        VdGeFace face;
        face.Set(f[0], f[1], f[2], -1, -1, -1);
        s.GetSurfaceFaces().Add(face);
    }
}

struct DrapeCase
{
    const char* name;
    double fromX, toX;
    // The draped points' x and heights, in order along the course.
    std::vector<double> x, z;
};

TEST(VdscDemoDrape, AVertexNeverGivesWayToACrossingNearIt)
{
    VdGeSurface s(L"Гребень");
    ridge(s);
    const DrapeCase cases[] = {
        // Forward the crossing at 5.22 comes after V and goes.
        {"forward", -1.0, 11.0, {0.0, 5.0, 7.72, 10.0}, {0.0, 2.0, 0.0, 0.0}},
        // Backward V comes after the crossing at 5.22 and takes its place.
        {"backward", 11.0, -1.0, {10.0, 7.72, 5.0, 0.0}, {0.0, 0.0, 2.0, 0.0}},
        // Starting 0.1 m before V: the first point stays, and so does V after it.
        {"from just before the vertex", 4.9, 11.0, {4.9, 5.0, 7.72, 10.0}, {1.96, 2.0, 0.0, 0.0}},
    };
    for (const DrapeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        AcGePoint3dArray course;
        course.append(AcGePoint3d(c.fromX, 0.0, 0.0));
        course.append(AcGePoint3d(c.toX, 0.0, 0.0));
        AcGePoint3dArray points;
        AcGeDoubleArray along;
        ASSERT_EQ(vdscDemoDrape(s, course, points, along), 1);
        ASSERT_EQ(points.length(), static_cast<int>(c.x.size()));
        ASSERT_EQ(along.length(), points.length());
        for (int i = 0; i < points.length(); ++i)
        {
            EXPECT_NEAR(points[i].x, c.x[i], 1e-9) << i;
            EXPECT_NEAR(points[i].y, 0.0, 1e-9) << i;
            EXPECT_NEAR(points[i].z, c.z[i], 1e-9) << i;
            EXPECT_NEAR(along[i], std::fabs(c.x[i] - c.fromX), 1e-9) << i;
        }
    }
}
} // namespace
} // namespace vdscDemoDrapeTest
