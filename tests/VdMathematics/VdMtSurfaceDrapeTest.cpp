// A polyline draped on a small TIN, against heights worked out by hand: a square of two
// triangles, A (z = x + y, below the diagonal) and B (z = 2x, above it), and a lone flat
// triangle C at height 5 further along. The drape keeps the course's ends on the surface and
// its crossings with triangle edges, breaks where the course leaves the surface, runs on
// across a polyline vertex, and refuses a face that names a point out of range.

#include "VdMtSurfaceDrape.h"

#include "VdGeFace.h"
#include "VdGeSurface.h"

#include "ge/AcGePolyline3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace vdMtSurfaceDrapeTest
{
namespace
{
using Points = std::vector<AcGePoint3d>;

struct Drape
{
    AcArray<AcGePolyline3d*> items;
    ~Drape()
    {
        for (AcGePolyline3d* p : items)
            delete p;
    }
    std::vector<Points> runs() const
    {
        std::vector<Points> result;
        for (const AcGePolyline3d* p : items)
        {
            Points run;
            for (int i = 0; i < p->numFitPoints(); ++i)
                run.push_back(p->fitPointAt(i));
            result.push_back(run);
        }
        return result;
    }
};

void ground(VdGeSurface& s)
{
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 10), AcGePoint3d(10, 10, 20),
                                 AcGePoint3d(0, 10, 0), AcGePoint3d(20, 0, 5), AcGePoint3d(30, 0, 5),
                                 AcGePoint3d(20, 10, 5)})
        s.GetSurfacePoints().Add(p.x, p.y, p.z);
    VdGeFace a, b, c;
    a.Set(0, 1, 2, -1, -1, 1);
    b.Set(0, 2, 3, 0, -1, -1);
    c.Set(4, 5, 6, -1, -1, -1);
    s.GetSurfaceFaces().Add(a);
    s.GetSurfaceFaces().Add(b);
    s.GetSurfaceFaces().Add(c);
}

AcGePolyline3d course(std::initializer_list<AcGePoint3d> points)
{
    AcGePoint3dArray a;
    for (const AcGePoint3d& p : points)
        a.append(p);
    return AcGePolyline3d(a);
}

void expectRuns(const std::vector<Points>& actual, const std::vector<Points>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r)
    {
        ASSERT_EQ(actual[r].size(), expected[r].size()) << "run " << r;
        for (std::size_t i = 0; i < expected[r].size(); ++i)
            EXPECT_TRUE(actual[r][i].isEqualTo(expected[r][i])) << "run " << r << " point " << i << ": "
                                                                << actual[r][i].x << " " << actual[r][i].y << " "
                                                                << actual[r][i].z;
    }
}

TEST(VdMtSurfaceDrape, HandValuesAcrossTheSquareAndTheGap)
{
    VdGeSurface s(L"EG");
    ground(s);
    Drape drape;
    // y = 2 from x -5 to 35 (its own heights are not used): into B at x 0 (z 0), across the
    // diagonal at x 2 (z 4 either way), out of A at x 10 (z 12); then C from x 20 to 28.
    ASSERT_EQ(VdMtSurfaceDrape::drape(s, course({{-5, 2, 99}, {35, 2, 99}}), drape.items), 1);
    expectRuns(drape.runs(), {{{0, 2, 0}, {2, 2, 4}, {10, 2, 12}}, {{20, 2, 5}, {28, 2, 5}}});
}

TEST(VdMtSurfaceDrape, ARunGoesOnAcrossAVertex)
{
    VdGeSurface s(L"EG");
    ground(s);
    Drape drape;
    // From (1, 1) on the diagonal (z 2) to (5, 1) in A (z 6), then up across the diagonal at
    // (5, 5) (z 10) to (5, 8) in B (z 10).
    ASSERT_EQ(VdMtSurfaceDrape::drape(s, course({{1, 1, 0}, {5, 1, 0}, {5, 8, 0}}), drape.items), 1);
    expectRuns(drape.runs(), {{{1, 1, 2}, {5, 1, 6}, {5, 5, 10}, {5, 8, 10}}});
}

TEST(VdMtSurfaceDrape, NothingToDrape)
{
    VdGeSurface s(L"EG");
    ground(s);
    Drape drape;
    drape.items.append(new AcGePolyline3d); // the caller's entry: emptied, not deleted here
    AcGePolyline3d* kept = drape.items[0];
    EXPECT_EQ(VdMtSurfaceDrape::drape(s, course({{40, 2, 0}, {50, 2, 0}}), drape.items), 0);
    EXPECT_TRUE(drape.items.isEmpty());
    delete kept;
    EXPECT_EQ(VdMtSurfaceDrape::drape(s, course({{1, 1, 0}}), drape.items), 0);
    VdGeFace broken;
    broken.Set(0, 1, 9, -1, -1, -1);
    s.GetSurfaceFaces().Add(broken);
    EXPECT_EQ(VdMtSurfaceDrape::drape(s, course({{-5, 2, 0}, {35, 2, 0}}), drape.items), 0);
    EXPECT_TRUE(drape.items.isEmpty());
    VdGeSurface empty(L"Пусто");
    EXPECT_EQ(VdMtSurfaceDrape::drape(empty, course({{-5, 2, 0}, {35, 2, 0}}), drape.items), 0);
}
// A course laid along a boundary edge lies on the surface: a strip of seven triangles along a
// line at survey coordinates, turned by several angles, with the plane z = 100 + 0.01 dx +
// 0.03 dy over it. The course runs along the strip's straight edge from 3 m before it to 3 m
// past it, either way: one run from one end of the edge to the other, every point on the line
// and at the surface's height. Computed along the line, the edge's vertices fall a rounding off
// it. In the second form the edge has one more vertex halfway between two, 0.5 m above the
// plane, and a sliver triangle through the three (as a triangulation leaves along a straight
// boundary): the heights rise to it and fall back linearly between its neighbours, and the
// sliver's plane, steep across the line, gives none of them.
TEST(VdMtSurfaceDrape, ACourseAlongABoundaryEdgeIsOnTheSurface)
{
    const AcGePoint3d origin(512345.678, 6712345.321, 0.0);
    const auto plane = [&](double x, double y) { return 100.0 + 0.01 * (x - origin.x) + 0.03 * (y - origin.y); };
    for (const bool sliver : {false, true})
        for (const double angle : {0.3, 1.1, 2.5, 4.0, 5.7})
            for (const bool reversed : {false, true})
            {
                SCOPED_TRACE(testing::Message() << "angle " << angle << (reversed ? " reversed" : "")
                                                << (sliver ? " sliver" : ""));
                const double ux = std::cos(angle), uy = std::sin(angle);
                const auto at = [&](double along, double across) {
                    const double x = origin.x + ux * along - uy * across;
                    const double y = origin.y + uy * along + ux * across;
                    return AcGePoint3d(x, y, plane(x, y));
                };
                // The raised vertex at 12.5 m along the edge, in the second form.
                const auto bump = [&](double along) {
                    return sliver ? 0.5 * std::max(0.0, 1.0 - std::fabs(along - 12.5) / 2.5) : 0.0;
                };
                VdGeSurface s(L"Полоса");
                // Points 0..4 on the edge every 5 m, 5..8 four metres off it between them, 9 on
                // the edge at 12.5 m.
                for (int k = 0; k < 5; ++k)
                {
                    const AcGePoint3d p = at(5.0 * k, 0.0);
                    s.GetSurfacePoints().Add(p.x, p.y, p.z);
                }
                for (int k = 0; k < 4; ++k)
                {
                    const AcGePoint3d p = at(5.0 * k + 2.5, 4.0);
                    s.GetSurfacePoints().Add(p.x, p.y, p.z);
                }
                const AcGePoint3d raised = at(12.5, 0.0);
                s.GetSurfacePoints().Add(raised.x, raised.y, raised.z + 0.5);
                const auto face = [&s](int a, int b, int c) {
                    VdGeFace f;
                    f.Set(a, b, c, -1, -1, -1);
                    s.GetSurfaceFaces().Add(f);
                };
                for (int k = 0; k < 4; ++k)
                {
                    if (sliver && k == 2)
                    {
                        face(2, 3, 9);
                        face(2, 9, 7);
                        face(9, 3, 7);
                    }
                    else
                        face(k, k + 1, 5 + k);
                    if (k < 3)
                        face(k + 1, 6 + k, 5 + k);
                }
                const AcGePoint3d before = at(-3.0, 0.0), after = at(23.0, 0.0);
                Drape drape;
                ASSERT_EQ(VdMtSurfaceDrape::drape(s, reversed ? course({after, before}) : course({before, after}),
                                                  drape.items),
                          1);
                const std::vector<Points> runs = drape.runs();
                ASSERT_EQ(runs.size(), 1u);
                const Points& run = runs.front();
                ASSERT_GE(run.size(), 2u);
                const AcGePoint3d start = at(reversed ? 20.0 : 0.0, 0.0), end = at(reversed ? 0.0 : 20.0, 0.0);
                EXPECT_NEAR(run.front().distanceTo(start), 0.0, 1e-6);
                EXPECT_NEAR(run.back().distanceTo(end), 0.0, 1e-6);
                for (const AcGePoint3d& p : run)
                {
                    const double along = ux * (p.x - origin.x) + uy * (p.y - origin.y);
                    EXPECT_NEAR(-uy * (p.x - origin.x) + ux * (p.y - origin.y), 0.0, 1e-6);
                    EXPECT_NEAR(p.z, plane(p.x, p.y) + bump(along), 1e-6) << along;
                }
                if (sliver)
                {
                    // The raised vertex is a point of the run.
                    EXPECT_TRUE(std::any_of(run.begin(), run.end(), [&](const AcGePoint3d& p) {
                        return std::hypot(p.x - raised.x, p.y - raised.y) < 1e-6 && std::fabs(p.z - raised.z - 0.5) < 1e-6;
                    }));
                }
            }
}
} // namespace
} // namespace vdMtSurfaceDrapeTest
