// The demo's surface-section provider answering a TIN it learnt (the corridor surface): the line
// draped on that TIN alone, only the stretch over it, heights on the TIN's plane and distances
// along the whole line; the name matched without case; a TIN learnt again replaces the old one;
// "EG", an empty name and broken arrays are refused with nothing learnt; forgotten on removal.

#include "vdcrDemoSurfaces.h"

#include "ge/AcGePolyline2d.h"
#include "ge/AcGePolyline3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vdcrDemoSurfacesLearnTest
{
namespace
{
const wchar_t* const kName = L"Коридор-Дорога 1-Верх";

// A plane over the square (0, 0)-(100, 100), rising along x and y.
double planeAt(double x, double y, double lift)
{
    return 100.0 + lift + 0.1 * x + 0.05 * y;
}

struct Square
{
    AcGePoint3dArray points;
    AcGeIntArray v1, v2, v3, n1, n2, n3;
    explicit Square(double lift)
    {
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}, {0.0, 100.0}})
            points.append(AcGePoint3d(x, y, planeAt(x, y, lift)));
        // Two counter-clockwise triangles, each across its diagonal edge from the other.
        v1.append(0), v2.append(1), v3.append(2), n1.append(-1), n2.append(-1), n3.append(1);
        v1.append(0), v2.append(2), v3.append(3), n1.append(0), n2.append(-1), n3.append(-1);
    }
    Acad::ErrorStatus learn(const CString& name) const
    {
        return vdcrDemoSurfacesLearn(name, points, v1, v2, v3, n1, n2, n3);
    }
};

struct Answer
{
    int result = 0;
    std::vector<AcGePoint3d> points;
    std::vector<AcGePoint2d> along;
};

// The provider's answer along the line from `from` to `to`.
Answer ask(const CString& name, const AcGePoint2d& from, const AcGePoint2d& to)
{
    AcGePoint2dArray ends;
    ends.append(from);
    ends.append(to);
    AcGePolyline2d line(ends);
    AcArray<void*> lines3d, lines2d;
    Answer answer;
    answer.result = vdcrDemoSurfaceSection(name, &line, lines3d, lines2d);
    EXPECT_EQ(lines3d.length(), answer.result != 0 ? 1 : 0);
    EXPECT_EQ(lines2d.length(), lines3d.length());
    if (lines3d.length() == 1 && lines2d.length() == 1)
    {
        const auto* points = static_cast<const AcGePolyline3d*>(lines3d[0]);
        const auto* along = static_cast<const AcGePolyline2d*>(lines2d[0]);
        for (int i = 0; i < points->numFitPoints(); ++i)
            answer.points.push_back(points->fitPointAt(i));
        for (int i = 0; i < along->numFitPoints(); ++i)
            answer.along.push_back(along->fitPointAt(i));
    }
    for (void* piece : lines3d)
        delete static_cast<AcGePolyline3d*>(piece);
    for (void* piece : lines2d)
        delete static_cast<AcGePolyline2d*>(piece);
    return answer;
}

class VdcrDemoSurfacesLearn : public ::testing::Test
{
protected:
    void TearDown() override { vdcrRemoveDemoSurfaces(); }
};

// A line from 20 m before the square to 20 m past it, at y = 40: the stretch x 0..100 alone,
// each point on the plane and at its distance from the line's start (x + 20).
TEST_F(VdcrDemoSurfacesLearn, TheLineDrapedOnTheLearntTinAlone)
{
    ASSERT_EQ(Square(0.0).learn(kName), Acad::eOk);
    for (const CString& asked : {CString(kName), CString(L"коридор-дорога 1-ВЕРХ")})
    {
        const Answer answer = ask(asked, AcGePoint2d(-20.0, 40.0), AcGePoint2d(120.0, 40.0));
        ASSERT_NE(answer.result, 0);
        ASSERT_GE(answer.points.size(), 2u);
        ASSERT_EQ(answer.along.size(), answer.points.size());
        EXPECT_NEAR(answer.points.front().x, 0.0, 1e-6);
        EXPECT_NEAR(answer.points.back().x, 100.0, 1e-6);
        for (size_t i = 0; i < answer.points.size(); ++i)
        {
            const AcGePoint3d& p = answer.points[i];
            EXPECT_NEAR(p.y, 40.0, 1e-6);
            EXPECT_NEAR(p.z, planeAt(p.x, p.y, 0.0), 1e-6);
            EXPECT_NEAR(answer.along[i].x, p.x + 20.0, 1e-6);
            EXPECT_NEAR(answer.along[i].y, p.z, 1e-9);
        }
    }
    // Beside the TIN, or another name: no answer.
    EXPECT_EQ(ask(kName, AcGePoint2d(-20.0, 140.0), AcGePoint2d(120.0, 140.0)).result, 0);
    EXPECT_EQ(ask(L"Проект", AcGePoint2d(-20.0, 40.0), AcGePoint2d(120.0, 40.0)).result, 0);
}

TEST_F(VdcrDemoSurfacesLearn, LearntAgainReplacesAndRemovalForgets)
{
    ASSERT_EQ(Square(0.0).learn(kName), Acad::eOk);
    ASSERT_EQ(Square(5.0).learn(kName), Acad::eOk);
    const Answer answer = ask(kName, AcGePoint2d(10.0, 10.0), AcGePoint2d(90.0, 80.0));
    ASSERT_NE(answer.result, 0);
    for (const AcGePoint3d& p : answer.points)
        EXPECT_NEAR(p.z, planeAt(p.x, p.y, 5.0), 1e-6);
    vdcrRemoveDemoSurfaces();
    EXPECT_EQ(ask(kName, AcGePoint2d(10.0, 10.0), AcGePoint2d(90.0, 80.0)).result, 0);
}

// What cannot be learnt: nothing is, and a TIN learnt before stays as it was.
TEST_F(VdcrDemoSurfacesLearn, RefusedTinsAreNotLearnt)
{
    ASSERT_EQ(Square(0.0).learn(kName), Acad::eOk);
    struct Case
    {
        const char* what;
        CString name;
        void (*spoil)(Square&);
    };
    const std::vector<Case> cases = {
        {"the ground's name", L"eg", [](Square&) {}},
        {"no name", L"", [](Square&) {}},
        {"a corner past the points", kName, [](Square& s) { s.v3[1] = 4; }},
        {"a negative corner", kName, [](Square& s) { s.v1[0] = -1; }},
        {"a neighbour past the triangles", kName, [](Square& s) { s.n3[0] = 2; }},
        {"a corner array short", kName, [](Square& s) { s.v2.removeLast(); }},
        {"a neighbour array short", kName, [](Square& s) { s.n1.removeLast(); }},
        {"no triangle", kName,
         [](Square& s) {
             for (AcGeIntArray* list : {&s.v1, &s.v2, &s.v3, &s.n1, &s.n2, &s.n3})
                 list->setLogicalLength(0);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Square spoilt(7.0);
        c.spoil(spoilt);
        EXPECT_EQ(spoilt.learn(c.name), Acad::eInvalidInput);
        const Answer answer = ask(kName, AcGePoint2d(10.0, 50.0), AcGePoint2d(90.0, 50.0));
        ASSERT_NE(answer.result, 0);
        for (const AcGePoint3d& p : answer.points)
            EXPECT_NEAR(p.z, planeAt(p.x, p.y, 0.0), 1e-6);
    }
}
} // namespace
} // namespace vdcrDemoSurfacesLearnTest
