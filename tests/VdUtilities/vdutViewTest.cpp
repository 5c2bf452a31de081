// The plan-view test, the UCS normal, the box around an entity in the UCS and the boxes of
// texts.

#include "vdutView.h"

#include "VdGsViewer.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "db/resbuf.h"
#include "ed/EdSysVars.h"
#include "gi/AcGiTextStyle.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace vdutViewTest
{
namespace
{
// Compares coordinate by coordinate, so a failure names the axis that is off. The checks are not
// fatal, and the calling test goes on.
void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Turns a plan point counter-clockwise about the origin: turned(10, 0, 30) gives (8.66, 5, 0). It
// serves below to state expected corners in the axes of a turned UCS.
AcGePoint3d turned(double x, double y, double degrees)
{
    const double a = degrees * M_PI / 180.0;
    return AcGePoint3d(x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a), 0.0);
}

// Reads the plan position only and sets z to 0, so the polyline's elevation is not compared.
std::vector<AcGePoint3d> verticesOf(const AcDbPolyline& polyline)
{
    std::vector<AcGePoint3d> vertices;
    for (unsigned int i = 0; i < polyline.numVerts(); ++i)
    {
        AcGePoint2d p;
        polyline.getPointAt(i, p);
        vertices.emplace_back(p.x, p.y, 0.0);
    }
    return vertices;
}

// Gives each test a fresh database as the host's working database, and default system variables.
// The tested functions take no database argument, so the UCS set on m_db has to reach them through
// the host.
class VdutViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        vdhost::resetSystemVariables();
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the host is not left
        // pointing at a database that no longer exists.
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        vdhost::resetSystemVariables();
    }

    // The origin is away from zero on purpose: a function that wrongly adds it to a vector gives a
    // visibly shifted result. A failing ASSERT leaves only this helper, not the test that called
    // it.
    void setUcs(const AcGeVector3d& x, const AcGeVector3d& y)
    {
        ASSERT_EQ(m_db.setUcs(AcGePoint3d(10, 5, 0), x, y), Acad::eOk);
    }

    // Takes the current view state and replaces the direction alone, so the other view settings
    // stay as they were.
    static void look(const AcGeVector3d& direction)
    {
        vdhost::EdViewState view = vdhost::viewState();
        view.viewDir = direction;
        ASSERT_TRUE(vdhost::setViewState(view));
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

TEST_F(VdutViewTest, PlanViewLooksDownTheZAxisAndIsNoHideOrRender)
{
    EXPECT_EQ(vdutIsPlanView(nullptr), 1);
    // Only the direction counts: a vector of length 25 along Z is as much a plan view as a unit
    // vector.
    look(AcGeVector3d(0, 0, 25));
    EXPECT_EQ(vdutIsPlanView(nullptr), 1);
    look(AcGeVector3d(1, 1, 1));
    EXPECT_EQ(vdutIsPlanView(nullptr), 0);
    // Looking up from below is parallel to the Z axis too, but it does not count as plan.
    look(AcGeVector3d(0, 0, -1));
    EXPECT_EQ(vdutIsPlanView(nullptr), 0);

    // Back to a plan view, so that in the cases below the regeneration type alone decides the
    // answer.
    look(AcGeVector3d(0, 0, 1));
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    struct Case
    {
        AcGiRegenType type;
        int plan;
    };
    const Case cases[] = {{kAcGiStandardDisplay, 1},
                          {kAcGiHideOrShadeCommand, 0},
                          {kAcGiRenderCommand, 0},
                          {kAcGiForExplode, 1},
                          {kAcGiSaveWorldDrawForProxy, 1}};
    for (const Case& t : cases)
    {
        context.setRegenType(t.type);
        EXPECT_EQ(vdutIsPlanView(&context.worldDraw()), t.plan) << t.type;
        // A preview draws in plan whatever it regenerates for.
        ++VdGsViewer::sm_nDrawPreviewCount;
        EXPECT_EQ(vdutIsPlanView(&context.worldDraw()), 1) << t.type;
        // The counter is static and outlives the test, so it must return to its former value;
        // otherwise the next case would still be taken for a preview.
        --VdGsViewer::sm_nDrawPreviewCount;
    }
}

TEST_F(VdutViewTest, UcsNormalAndVectorsFromTheUcs)
{
    struct Case
    {
        AcGeVector3d x, y;
        AcGePoint3d normal;
    };
    const double c = std::cos(M_PI / 6);
    const double s = std::sin(M_PI / 6);
    // The expected normal is the cross product x × y. In the third case (1,0,0) × (0,0,1) gives
    // (0,-1,0).
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{c, s, 0}, {-s, c, 0}, {0, 0, 1}},
    };
    for (const Case& t : cases)
    {
        setUcs(t.x, t.y);
        // Preset to values no case expects, so a coordinate the function leaves unwritten is
        // noticed.
        AcGePoint3d normal(7, 7, 7);
        // The function returns the address of its own argument, which lets callers use the result
        // inside an expression.
        EXPECT_EQ(vdutGetUcsNormal(normal), &normal);
        expectNear(normal, t.normal);
        // A displacement: the UCS origin plays no part.
        AcGePoint3d vector(1, 0, 0);
        // The unit vector along UCS X must come back as the UCS X axis in world coordinates. If
        // the origin were added, the first case would give (11,5,0) instead of (1,0,0).
        EXPECT_EQ(vdutTransVector2Ucs(vector), RTNORM);
        expectNear(vector, AcGePoint3d(t.x.x, t.x.y, t.x.z));
    }
}

TEST_F(VdutViewTest, BoxAroundAnEntityAlongTheUcs)
{
    auto line = std::make_unique<AcDbLine>(AcGePoint3d(1, 2, 0), AcGePoint3d(4, 6, 0));
    AcDbPolyline box;
    struct Case
    {
        // The angle in degrees, then the margins along the box's two directions.
        double angle, mx, my;
        std::vector<AcGePoint3d> corners;
    };
    // The line's extents run from (1,2) to (4,6). Margins of 1 and 0.5 widen them to 0..5 in x and
    // 1.5..6.5 in y.
    const Case cases[] = {
        // The extents from the lower left corner, clockwise.
        {0, 0, 0, {{1, 2, 0}, {1, 6, 0}, {4, 6, 0}, {4, 2, 0}}},
        {0, 1, 0.5, {{0, 1.5, 0}, {0, 6.5, 0}, {5, 6.5, 0}, {5, 1.5, 0}}},
        // Turned by 90 degrees: the same box, starting at another corner.
        {90, 0, 0, {{4, 2, 0}, {1, 2, 0}, {1, 6, 0}, {4, 6, 0}}},
        {270, 0, 0, {{4, 2, 0}, {1, 2, 0}, {1, 6, 0}, {4, 6, 0}}},
    };
    for (const Case& t : cases)
    {
        SCOPED_TRACE(t.angle);
        // One polyline serves all the cases, so the count of four vertices below also shows that
        // the corners of the previous case are removed.
        ASSERT_EQ(vdutFindExtOfEntityUCS(line.get(), &box, t.angle, t.mx, t.my), Acad::eOk);
        EXPECT_TRUE(box.isClosed());
        const std::vector<AcGePoint3d> vertices = verticesOf(box);
        ASSERT_EQ(vertices.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            expectNear(vertices[i], t.corners[i]);
    }
    // 200 degrees count as 20.
    AcDbPolyline at20;
    // The same box is asked for at 20 and at 200 degrees with unequal margins; swapped margins or
    // another starting corner would show as a difference.
    ASSERT_EQ(vdutFindExtOfEntityUCS(line.get(), &at20, 20, 0.3, 0.2), Acad::eOk);
    ASSERT_EQ(vdutFindExtOfEntityUCS(line.get(), &box, 200, 0.3, 0.2), Acad::eOk);
    const std::vector<AcGePoint3d> a = verticesOf(at20);
    const std::vector<AcGePoint3d> b = verticesOf(box);
    for (size_t i = 0; i < 4; ++i)
        expectNear(a[i], b[i]);

    // The entity and the output polyline are both required, and a missing one gives the same
    // status.
    EXPECT_EQ(vdutFindExtOfEntityUCS(nullptr, &box, 0, 0, 0), Acad::eNullEntityPointer);
    EXPECT_EQ(vdutFindExtOfEntityUCS(line.get(), nullptr, 0, 0, 0), Acad::eNullEntityPointer);
}

TEST_F(VdutViewTest, BoxAlongATurnedUcs)
{
    // A line along the UCS X axis turned by 30 degrees. The box turned into the UCS is that of
    // the line's world extents (0,0)-(8.66,5): along X from 0 to 10, across it 5 cos 30 to
    // each side; then the margins.
    const double c = std::cos(M_PI / 6);
    const double s = std::sin(M_PI / 6);
    setUcs(AcGeVector3d(c, s, 0), AcGeVector3d(-s, c, 0));
    auto line = std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), turned(10, 0, 30));
    AcDbPolyline box;
    ASSERT_EQ(vdutFindExtOfEntityUCS(line.get(), &box, 0, 1, 2), Acad::eOk);
    const std::vector<AcGePoint3d> vertices = verticesOf(box);
    ASSERT_EQ(vertices.size(), 4u);
    // The extents' corner (0,5) lies 5 * cos(30 degrees) = 4.33 off the UCS X axis, and (8.66,0)
    // as far on the other side. With the margin of 2 that makes 6.33.
    const double across = 5 * std::cos(M_PI / 6) + 2;
    // Along X the margin of 1 widens the range 0..10 to -1..11. The corners go up the near end and
    // down the far one.
    expectNear(vertices[0], turned(-1, -across, 30));
    expectNear(vertices[1], turned(-1, across, 30));
    expectNear(vertices[2], turned(11, across, 30));
    expectNear(vertices[3], turned(11, -across, 30));

    // Seen from below (Z down) the angle turns the other way: 30 degrees more is 0 here.
    setUcs(AcGeVector3d(c, s, 0), AcGeVector3d(s, -c, 0));
    ASSERT_EQ(vdutFindExtOfEntityUCS(line.get(), &box, 30, 0, 0), Acad::eOk);
    const std::vector<AcGePoint3d> flat = verticesOf(box);
    // The box now lies along the world axes, so two opposite corners fix it: the extents (0,0) and
    // (8.66,5).
    expectNear(flat[0], AcGePoint3d(0, 0, 0));
    expectNear(flat[2], turned(10, 0, 30));
}

TEST_F(VdutViewTest, BoundingPointsOfTexts)
{
    const double height = 2.5;
    const double rotation = M_PI / 6;
    auto text = std::make_unique<AcDbText>(AcGePoint3d(100, 50, 0), L"Проба 12", AcDbObjectId::kNull, height,
                                           rotation);
    // The text's size as the host's text metrics give it.
    AcGiTextStyle style;
    ASSERT_EQ(fromAcDbTextStyle(style, L"Standard"), Acad::eOk);
    style.setTextSize(height);
    // Measured with the same string, style and height as the entity, so the expected corners
    // follow the installed font instead of fixed numbers.
    const AcGePoint2d size = style.extents(L"Проба 12", true, -1, true);
    // With a size of zero the corner checks below would compare the margins alone.
    ASSERT_GT(size.x, 0.0);
    ASSERT_GT(size.y, 0.0);

    AcGePoint3dArray points;
    // A point already in the array must be dropped; the length of 4 after the call shows that the
    // result replaces the content.
    points.append(AcGePoint3d(0, 0, 0));
    ASSERT_EQ(vdutGetBoundingPoints(text.get(), points, 0.4, 0.3), 1);
    ASSERT_EQ(points.length(), 4);
    const AcGePoint3d origin(100, 50, 0);
    const double degrees = 30.0;
    // Takes a position in the text's own axes, measured from its insertion point, to world
    // coordinates.
    auto at = [&](double x, double y) { return origin + turned(x, y, degrees).asVector(); };
    // The corners go round clockwise as seen along the text: lower left, upper left, upper right,
    // lower right, each moved outward by both margins.
    expectNear(points[0], at(-0.4, -0.3));
    expectNear(points[1], at(-0.4, size.y + 0.3));
    expectNear(points[2], at(size.x + 0.4, size.y + 0.3));
    expectNear(points[3], at(size.x + 0.4, -0.3));

    auto line = std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    // An entity that is not a text gives 0, and the four points of the earlier call are still in
    // the array.
    EXPECT_EQ(vdutGetBoundingPoints(line.get(), points, 0.4, 0.3), 0);
    EXPECT_EQ(points.length(), 4);
    EXPECT_EQ(vdutGetBoundingPoints(nullptr, points, 0.4, 0.3), 0);
}

// Each corner of an MText's frame moves out by the margin along the text and the margin across
// it, so the box stays a rectangle when the two margins differ.
TEST_F(VdutViewTest, BoundingPointsOfAnMText)
{
    auto mtext = std::make_unique<AcDbMText>();
    mtext->setLocation(AcGePoint3d(20, 30, 0));
    mtext->setTextHeight(2.0);
    mtext->setWidth(40.0);
    mtext->setRotation(M_PI / 2);
    // \P starts a new paragraph, so the frame spans two lines.
    mtext->setContents(L"Первая строка\\PВторая");
    AcGePoint3dArray frame;
    // The entity's own frame is the reference, so the test checks the margins and the corner order
    // without relying on font sizes.
    ASSERT_EQ(mtext->getBoundingPoints(frame), Acad::eOk);
    ASSERT_EQ(frame.length(), 4);

    AcGePoint3dArray points;
    ASSERT_EQ(vdutGetBoundingPoints(mtext.get(), points, 1.0, 0.5), 1);
    ASSERT_EQ(points.length(), 4);
    // Rotated by 90 degrees the text runs along +Y and "across" is -X.
    const AcGeVector3d along(0, 1, 0);
    const AcGeVector3d across(-1, 0, 0);
    // The frame lists its upper corners before its lower ones, while the result goes round the
    // box; hence the frame indices 2, 0, 1, 3. With these axes the second corner moves by (-0.5,
    // -1), the first by (0.5, -1).
    expectNear(points[0], frame[2] - along - 0.5 * across);
    expectNear(points[1], frame[0] - along + 0.5 * across);
    expectNear(points[2], frame[1] + along + 0.5 * across);
    expectNear(points[3], frame[3] + along - 0.5 * across);
    // Opposite sides stay parallel and equal.
    expectNear(AcGePoint3d::kOrigin + (points[1] - points[0]), AcGePoint3d::kOrigin + (points[2] - points[3]));
}
} // namespace
} // namespace vdutViewTest
