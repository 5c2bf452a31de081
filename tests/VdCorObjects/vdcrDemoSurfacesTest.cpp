// The demo's surface-section provider on the test road (200 m at 30 degrees): the terrain "EG"
// draped from a TIN under the demo's folder where its files exist and the line lies on it, else
// the ground profile at each point's station less 2 % of its offset, every 2 m; nothing for another surface, no line
// or a line beside the road; no surface file made where none was; gone once removed.

#include "RedSectionRoadTest.h"
#include "TempFolder.h"

#include "vdcrDemoSurfaces.h"
#include "vdcrFunctions.h"

#include "VdGeFace.h"
#include "VdGeSurface.h"

#include "ge/AcGePolyline2d.h"
#include "ge/AcGePolyline3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

namespace vdcrDemoSurfacesTest
{
namespace
{
// The ground profile (number 2): 50 at station 0 rising to 60 at 200.
double groundAt(double station)
{
    return 50.0 + station / 20.0;
}

// The TIN's plane.
double planeAt(double x, double y)
{
    return 70.0 + 0.1 * x + 0.05 * y;
}

struct Answer
{
    int result = 0;
    std::vector<AcGePoint3d> points;
    std::vector<AcGePoint2d> along;
};

class VdcrDemoSurfacesTest : public RedSectionRoadTest
{
protected:
    void SetUp() override
    {
        RedSectionRoadTest::SetUp();
        auto* ground = new VdDbProfile;
        ground->setAlignmentId(alignmentId);
        ground->setProfileNumber(2);
        EXPECT_NE(ground->pviAppend(0.0, groundAt(0.0)), nullptr);
        EXPECT_NE(ground->pviAppend(200.0, groundAt(200.0)), nullptr);
        const AcDbObjectId groundId = addToModelSpace(ground);
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForWrite);
        ASSERT_EQ(alignment.openStatus(), Acad::eOk);
        alignment->profileAppend(groundId);
    }

    void TearDown() override
    {
        vdcrRemoveDemoSurfaces();
        RedSectionRoadTest::TearDown();
    }

    // The section line square to the road at the station, from offset `left` to `right`.
    static AcGePolyline2d across(double station, double left, double right)
    {
        AcGePoint2dArray ends;
        ends.append(kStart + kAlong * station + kRight * left);
        ends.append(kStart + kAlong * station + kRight * right);
        return AcGePolyline2d(ends);
    }

    static Answer ask(const CString& surface, AcGePolyline2d* line)
    {
        AcArray<void*> lines3d, lines2d;
        Answer answer;
        answer.result = vdcrGetSurfaceSectionPtr(surface, line, lines3d, lines2d);
        if (answer.result != 0 && lines3d.length() == 1 && lines2d.length() == 1)
        {
            const auto* points = static_cast<const AcGePolyline3d*>(lines3d[0]);
            const auto* along = static_cast<const AcGePolyline2d*>(lines2d[0]);
            for (int i = 0; i < points->numFitPoints(); ++i)
                answer.points.push_back(points->fitPointAt(i));
            for (int i = 0; i < along->numFitPoints(); ++i)
                answer.along.push_back(along->fitPointAt(i));
        }
        EXPECT_EQ(lines3d.length(), answer.result != 0 ? 1 : 0);
        EXPECT_EQ(lines2d.length(), lines3d.length());
        for (void* piece : lines3d)
            delete static_cast<AcGePolyline3d*>(piece);
        for (void* piece : lines2d)
            delete static_cast<AcGePolyline2d*>(piece);
        return answer;
    }

    // A TIN "EG" of two triangles in the plane, over the square (60, 30)-(140, 110), written
    // under folder/surfaces as the sections demo writes its terrain.
    static void writeTin(const std::filesystem::path& folder)
    {
        std::filesystem::create_directories(folder / "surfaces");
        const CString surfaces = CString(folder.wstring().c_str()) + L"\\surfaces";
        VdGeSurface surface(L"EG");
        ASSERT_EQ(surface.Init(surfaces), 1);
        ASSERT_EQ(surface.Open(), 1);
        for (const AcGePoint2d& p : {AcGePoint2d(60, 30), AcGePoint2d(140, 30), AcGePoint2d(140, 110),
                                     AcGePoint2d(60, 110)})
            surface.GetSurfacePoints().Add(p.x, p.y, planeAt(p.x, p.y));
        VdGeFace a, b;
        a.Set(0, 1, 2, -1, -1, 1);
        b.Set(0, 2, 3, 0, -1, -1);
        surface.GetSurfaceFaces().Add(a);
        surface.GetSurfaceFaces().Add(b);
        surface.SetModifiedFlag(1);
        ASSERT_EQ(surface.SaveAll(), 1);
        ASSERT_EQ(surface.Close(), 1);
    }
};

TEST_F(VdcrDemoSurfacesTest, WithoutTheTinTheGroundProfileWithItsCrossFallEveryTwoMetres)
{
    const TempFolder folder("vd-demo-surfaces");
    ASSERT_EQ(vdcrInstallDemoSurfaces(db, folder.path().wstring().c_str()), Acad::eOk);
    AcGePolyline2d line = across(100.0, -9.0, 10.0);
    const Answer answer = ask(L"eg", &line);
    ASSERT_NE(answer.result, 0);
    // 0, 2, ..., 18 and the end at 19.
    ASSERT_EQ(answer.points.size(), 11u);
    ASSERT_EQ(answer.along.size(), 11u);
    for (std::size_t i = 0; i < answer.points.size(); ++i)
    {
        const double distance = i < 10 ? 2.0 * static_cast<double>(i) : 19.0;
        const double offset = distance - 9.0;
        const AcGePoint2d at = kStart + kAlong * 100.0 + kRight * offset;
        // Rising to the left: 2 % of the offset below the profile's 55.
        const double elevation = groundAt(100.0) - 0.02 * offset;
        EXPECT_NEAR(answer.points[i].x, at.x, 1e-9) << i;
        EXPECT_NEAR(answer.points[i].y, at.y, 1e-9) << i;
        EXPECT_NEAR(answer.points[i].z, elevation, 1e-9) << i;
        EXPECT_NEAR(answer.along[i].x, distance, 1e-9) << i;
        EXPECT_NEAR(answer.along[i].y, elevation, 1e-9) << i;
    }
    // The surface's files are not made by asking for it.
    EXPECT_FALSE(std::filesystem::exists(folder / "surfaces"));
}

TEST_F(VdcrDemoSurfacesTest, TheTinWhereItsFilesExist)
{
    const TempFolder folder("vd-demo-surfaces");
    writeTin(folder.path());
    ASSERT_EQ(vdcrInstallDemoSurfaces(db, folder.path().wstring().c_str()), Acad::eOk);
    AcGePolyline2d line = across(100.0, -20.0, 20.0);
    const AcGePoint2d left = line.fitPointAt(0);
    const Answer answer = ask(L"EG", &line);
    ASSERT_NE(answer.result, 0);
    // Both ends and the crossing of the diagonal, on the plane, at their distances from the
    // line's left end.
    ASSERT_EQ(answer.points.size(), 3u);
    ASSERT_EQ(answer.along.size(), 3u);
    EXPECT_NEAR(answer.along.front().x, 0.0, 1e-6);
    EXPECT_NEAR(answer.along.back().x, 40.0, 1e-6);
    for (std::size_t i = 0; i < answer.points.size(); ++i)
    {
        const AcGePoint3d& p = answer.points[i];
        EXPECT_NEAR(p.z, planeAt(p.x, p.y), 1e-6) << i;
        EXPECT_NEAR(answer.along[i].x, left.distanceTo(AcGePoint2d(p.x, p.y)), 1e-6) << i;
        EXPECT_NEAR(answer.along[i].y, p.z, 1e-12) << i;
        // On the line: square to the road at station 100.
        EXPECT_NEAR((AcGePoint2d(p.x, p.y) - (kStart + kAlong * 100.0)).dotProduct(kAlong), 0.0, 1e-6) << i;
    }

    // A line that leaves the TIN (its edge y = 110 at offset -40 / cos 30 = -46.19): the profile
    // every 2 m up to a metre before the TIN, then the drape.
    AcGePolyline2d leaving = across(100.0, -60.0, 20.0);
    const Answer mixed = ask(L"EG", &leaving);
    ASSERT_NE(mixed.result, 0);
    const double edge = -40.0 / std::cos(M_PI / 6.0);
    std::size_t fromProfile = 0;
    for (std::size_t i = 0; i < mixed.points.size(); ++i)
    {
        const AcGePoint3d& p = mixed.points[i];
        const double offset = mixed.along[i].x - 60.0;
        if (i > 0)
        {
            EXPECT_GT(mixed.along[i].x, mixed.along[i - 1].x) << i;
        }
        if (offset < edge - 1e-6)
        {
            EXPECT_NEAR(p.z, groundAt(100.0) - 0.02 * offset, 1e-9) << i;
            EXPECT_LT(offset, edge - 1.0) << i;
            ++fromProfile;
        }
        else
        {
            EXPECT_NEAR(p.z, planeAt(p.x, p.y), 1e-6) << i;
        }
    }
    EXPECT_EQ(fromProfile, 7u); // offsets -60, -58, ..., -48
    EXPECT_NEAR(mixed.along.back().x, 80.0, 1e-6);

    // A line beyond the TIN and beside the road's end: neither answers.
    AcGePolyline2d beyond = across(260.0, -5.0, 5.0);
    EXPECT_EQ(ask(L"EG", &beyond).result, 0);
}

TEST_F(VdcrDemoSurfacesTest, NoAnswerForAnotherSurfaceNoLineOrOnceRemoved)
{
    const TempFolder folder("vd-demo-surfaces");
    AcGePolyline2d line = across(100.0, -9.0, 10.0);
    EXPECT_EQ(ask(L"EG", &line).result, 0); // not installed yet
    ASSERT_EQ(vdcrInstallDemoSurfaces(db, folder.path().wstring().c_str()), Acad::eOk);
    EXPECT_EQ(ask(L"Проект", &line).result, 0);
    EXPECT_EQ(ask(L"EG", nullptr).result, 0);
    AcGePoint2dArray lone;
    lone.append(AcGePoint2d(96.0, 70.0));
    AcGePolyline2d point(lone);
    EXPECT_EQ(ask(L"EG", &point).result, 0);
    EXPECT_NE(ask(L"EG", &line).result, 0);
    vdcrRemoveDemoSurfaces();
    EXPECT_EQ(ask(L"EG", &line).result, 0);
    EXPECT_EQ(vdcrInstallDemoSurfaces(nullptr, L"x"), Acad::eNullObjectPointer);
    EXPECT_EQ(vdcrInstallDemoSurfaces(db, nullptr), Acad::eNullObjectPointer);
}

// Lines no caller should send: points that are no number, a line past 100 km, a line of one
// place twice get no answer (and nothing to free); a point given twice inside a line changes
// nothing of the answer.
TEST_F(VdcrDemoSurfacesTest, BadLinesGetNoAnswerAndARepeatedPointChangesNothing)
{
    const TempFolder folder("vd-demo-surfaces");
    ASSERT_EQ(vdcrInstallDemoSurfaces(db, folder.path().wstring().c_str()), Acad::eOk);
    const AcGePoint2d axis = kStart + kAlong * 100.0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char* what;
        std::vector<AcGePoint2d> points;
    } refused[] = {
        {"a point that is no number", {axis, AcGePoint2d(nan, axis.y)}},
        {"an infinite point", {AcGePoint2d(axis.x, -inf), axis}},
        {"an infinite point in the middle", {axis - kRight * 5.0, AcGePoint2d(inf, inf), axis + kRight * 5.0}},
        {"past 100 km", {axis - kRight * 50000.0, axis + kRight * 50001.0}},
        {"far past any length", {AcGePoint2d(-1e308, 0.0), AcGePoint2d(1e308, 0.0)}},
        {"one place twice", {axis, axis}},
    };
    for (const auto& bad : refused)
    {
        SCOPED_TRACE(bad.what);
        AcGePoint2dArray points;
        for (const AcGePoint2d& p : bad.points)
            points.append(p);
        AcGePolyline2d line(points);
        EXPECT_EQ(ask(L"EG", &line).result, 0);
    }

    AcGePolyline2d plain = across(100.0, -9.0, 10.0);
    AcGePoint2dArray twice;
    twice.append(plain.fitPointAt(0));
    twice.append(axis);
    twice.append(axis);
    twice.append(plain.fitPointAt(1));
    AcGePolyline2d repeated(twice);
    const Answer expected = ask(L"EG", &plain), answer = ask(L"EG", &repeated);
    ASSERT_NE(answer.result, 0);
    ASSERT_EQ(answer.along.size(), expected.along.size());
    for (std::size_t i = 0; i < answer.along.size(); ++i)
    {
        EXPECT_NEAR(answer.along[i].x, expected.along[i].x, 1e-9) << i;
        EXPECT_NEAR(answer.along[i].y, expected.along[i].y, 1e-9) << i;
        EXPECT_LT(answer.points[i].distanceTo(expected.points[i]), 1e-9) << i;
    }
}
} // namespace
} // namespace vdcrDemoSurfacesTest
