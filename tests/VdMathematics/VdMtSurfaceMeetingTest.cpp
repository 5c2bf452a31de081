// The meeting of two surfaces with the first surface kept between calls gives, bit for bit, the
// lines (and the answer) of the meeting without it, through a run of calls on one kept terrain
// that changes in its heights, its plan, its faces and its soundness; the grid is built again
// exactly when the terrain changes.

#include "VdMt3dGrade.h"
#include "VdMtSurfaceMeeting.h"

#include "VdGeSurface.h"

#include "ge/AcGePolyline3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace vdMtSurfaceMeetingTest
{
namespace
{
struct Mesh
{
    std::vector<AcGePoint3d> points;
    std::vector<std::array<int, 3>> faces;
};

void fill(VdGeSurface& s, const Mesh& mesh)
{
    for (const AcGePoint3d& p : mesh.points)
        s.GetSurfacePoints().Add(p.x, p.y, p.z);
    for (const auto& f : mesh.faces)
    {
        VdGeFace face;
        face.Set(f[0], f[1], f[2], -1, -1, -1);
        s.GetSurfaceFaces().Add(face);
    }
}

// The square a, b, c, d (counter-clockwise) as two triangles, cut along a-c or along b-d.
void addSquare(Mesh& m, int a, int b, int c, int d, bool alongAC)
{
    if (alongAC)
    {
        m.faces.push_back({a, b, c});
        m.faces.push_back({a, c, d});
    }
    else
    {
        m.faces.push_back({a, b, d});
        m.faces.push_back({b, c, d});
    }
}

// A rolling terrain over a grid of squares 5 wide from -100 to 100 (41 x 41 points), each
// square cut along alternating diagonals.
constexpr int kSide = 41;

int at(int i, int j)
{
    return j * kSide + i;
}

Mesh terrain()
{
    Mesh m;
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i)
        {
            const double x = -100.0 + 5.0 * i, y = -100.0 + 5.0 * j;
            m.points.emplace_back(x, y, 45.0 + 3.0 * std::sin(x / 17.0) * std::cos(y / 23.0));
        }
    for (int j = 0; j + 1 < kSide; ++j)
        for (int i = 0; i + 1 < kSide; ++i)
            addSquare(m, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), (i + j) % 2 == 0);
    return m;
}

// A pad's slope: the band between a ring of radius `inner` at 52 and one of radius `outer` at
// 38 about (cx, cy), `segments` quads each cut in two.
Mesh slope(double cx, double cy, double inner, double outer, int segments)
{
    Mesh m;
    for (int k = 0; k < segments; ++k)
    {
        const double a = 2.0 * std::numbers::pi * k / segments;
        m.points.emplace_back(cx + inner * std::cos(a), cy + inner * std::sin(a), 52.0);
        m.points.emplace_back(cx + outer * std::cos(a), cy + outer * std::sin(a), 38.0);
    }
    for (int k = 0; k < segments; ++k)
    {
        const int i0 = 2 * k, o0 = 2 * k + 1, i1 = 2 * ((k + 1) % segments), o1 = i1 + 1;
        m.faces.push_back({i0, o0, o1});
        m.faces.push_back({i0, o1, i1});
    }
    return m;
}

// The terrain's own squares from (i0, j0) to (i1, j1), cut as the terrain cuts them, on a
// plane through heights 40 to 50: edges on the terrain's edges, corners on its points.
Mesh patch(int i0, int j0, int i1, int j1)
{
    const Mesh t = terrain();
    Mesh m;
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i)
        {
            const AcGePoint3d p = t.points[static_cast<std::size_t>(at(i, j))];
            m.points.emplace_back(p.x, p.y, 40.0 + 10.0 * (i - i0) / (i1 - i0));
        }
    const int w = i1 - i0 + 1;
    for (int j = 0; j < j1 - j0; ++j)
        for (int i = 0; i < i1 - i0; ++i)
        {
            const int a = j * w + i;
            addSquare(m, a, a + 1, a + w + 1, a + w, (i + i0 + j + j0) % 2 == 0);
        }
    return m;
}

// The lines as their points, in order.
std::vector<std::vector<AcGePoint3d>> pointsOf(AcArray<AcGePolyline3d*>& lines)
{
    std::vector<std::vector<AcGePoint3d>> out;
    for (AcGePolyline3d* line : lines)
    {
        std::vector<AcGePoint3d> points;
        for (int i = 0; i < line->numFitPoints(); ++i)
            points.push_back(line->fitPointAt(i));
        out.push_back(std::move(points));
        delete line;
    }
    lines.setLogicalLength(0);
    return out;
}

struct Step
{
    std::string name;
    std::function<void(Mesh&)> change; // of the terrain
    Mesh second;
    int builds; // of the grid, up to and with this step
    bool meets; // the surfaces meet (answer 1 and some line)
};

TEST(VdMtSurfaceMeeting, KeptTerrainGivesTheLinesOfTheWholeTerrainThroughItsChanges)
{
    auto none = [](Mesh&) {};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each step changes the terrain as it was made (not as the step before left it).
    const std::vector<Step> steps = {
        {"a pad's slope", none, slope(0, 0, 20, 41, 64), 1, true},
        {"the same terrain, copied again", none, slope(0, 0, 20, 41, 64), 1, true},
        {"a pad elsewhere", none, slope(40, -30, 12, 30, 48), 1, true},
        {"a height under the slope raised",
         [](Mesh& t) { t.points[static_cast<std::size_t>(at(25, 20))].z += 4.0; }, slope(0, 0, 20, 41, 64), 2,
         true},
        {"a point under the slope moved in plan",
         [](Mesh& t) { t.points[static_cast<std::size_t>(at(26, 21))].x += 2.0; }, slope(0, 0, 20, 41, 64), 3, true},
        {"a square under the slope cut along its other diagonal",
         [](Mesh& t)
         {
             const std::size_t f = 2 * static_cast<std::size_t>(21 * (kSide - 1) + 27);
             const int a = at(27, 21), b = at(28, 21), c = at(28, 22), d = at(27, 22);
             t.faces[f] = {a, b, d};
             t.faces[f + 1] = {b, c, d};
         },
         slope(0, 0, 20, 41, 64), 4, true},
        {"the terrain as it was, a slope past its corner", none, slope(95, 95, 5, 30, 40), 5, true},
        {"a slope wider than the terrain", none, slope(0, 0, 20, 150, 16), 5, true},
        {"a slope of more triangles than the terrain has near it", none, slope(-60, 60, 10, 16, 2000), 5, true},
        {"a patch on the terrain's own edges", none, patch(10, 12, 22, 19), 5, true},
        {"a patch on the terrain's own edges at its border", none, patch(0, 0, 6, 40), 5, true},
        {"a height that is not a number", [&](Mesh& t) { t.points[static_cast<std::size_t>(at(3, 3))].z = nan; },
         slope(0, 0, 20, 41, 64), 6, false},
        {"a face naming a point the terrain has not",
         [](Mesh& t) { t.faces[7][1] = static_cast<int>(t.points.size()); }, slope(0, 0, 20, 41, 64), 6, false},
        {"the terrain as it was", none, slope(0, 0, 20, 41, 64), 7, true},
    };
    VdMtSurfaceMeeting kept;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        Mesh t = terrain();
        step.change(t);
        VdGeSurface ground(L"EG"), second(L"Slope");
        fill(ground, t);
        fill(second, step.second);
        AcArray<AcGePolyline3d*> whole, near;
        const int answer = VdMt3dGrade::vdutSurfaceIntersectWithSurface(ground, second, whole);
        EXPECT_EQ(VdMt3dGrade::vdutSurfaceIntersectWithSurface(ground, second, near, kept), answer);
        const auto expected = pointsOf(whole), found = pointsOf(near);
        EXPECT_EQ(answer == 1 && !expected.empty(), step.meets);
        EXPECT_EQ(found, expected);
        EXPECT_EQ(kept.builds(), step.builds);
    }
}

// The terrain's triangles near a surface are those whose boxes reach a cell the surface's
// triangles reach, in their own order; a triangle far from it is not among them.
TEST(VdMtSurfaceMeeting, NearTrianglesAreThoseAboutTheOtherSurfacesTriangles)
{
    const Mesh t = terrain();
    VdGeSurface ground(L"EG");
    fill(ground, t);
    VdMtSurfaceMeeting kept;
    ASSERT_TRUE(kept.pack(ground, 2 * kSide * kSide));
    ASSERT_TRUE(kept.finite());
    // One small triangle inside the square (i, j) = (30, 30), corners 1-based.
    const double points[] = {51.0, 51.0, 0.0, 53.0, 51.0, 0.0, 51.0, 53.0, 0.0};
    const int corners[] = {1, 2, 3};
    std::vector<int> near;
    kept.near(points, corners, 1, near);
    ASSERT_FALSE(near.empty());
    ASSERT_EQ(near.size() % 3, 0u);
    std::vector<int> faces; // 0-based, from the corners
    for (std::size_t k = 0; k < near.size(); k += 3)
        for (std::size_t f = 0; f < t.faces.size(); ++f)
            if (t.faces[f][0] + 1 == near[k] && t.faces[f][1] + 1 == near[k + 1] && t.faces[f][2] + 1 == near[k + 2])
                faces.push_back(static_cast<int>(f));
    ASSERT_EQ(faces.size(), near.size() / 3);
    EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end()));
    const int square = 2 * (30 * (kSide - 1) + 30);
    EXPECT_NE(std::find(faces.begin(), faces.end(), square), faces.end());
    EXPECT_NE(std::find(faces.begin(), faces.end(), square + 1), faces.end());
    EXPECT_EQ(std::find(faces.begin(), faces.end(), 0), faces.end()) << "the terrain's first square is far";
    EXPECT_LT(faces.size(), t.faces.size() / 10);

    // A terrain forgotten after a refused pack has no near triangles.
    ground.GetSurfaceFaces()[0].SetIndexes(0, 1, kSide * kSide);
    EXPECT_FALSE(kept.pack(ground, 2 * kSide * kSide));
    kept.near(points, corners, 1, near);
    EXPECT_TRUE(near.empty());
}
} // namespace
} // namespace vdMtSurfaceMeetingTest
