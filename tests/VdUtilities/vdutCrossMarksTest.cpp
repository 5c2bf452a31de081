// Cross marks: their arm ends, and the temporary vectors they draw.

#include "vdutCrossMarks.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDb3dPolylineVertex.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPolyline.h"
#include "ed/EdSysVars.h"
#include "ed/acedGrDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace vdutCrossMarksTest
{
namespace
{
// Checks the cross functions by comparing the arm ends they return, or the temporary vectors the
// host records, with ends worked out by hand. Each test sets the view height first, because the
// arm length is that height times the size passed in, and may then turn the UCS. Strokes are
// compared by index, so their order and direction are checked too. The working database and the
// vector list are global, so the fixture swaps or clears them around each test.
const double kHalfRoot2 = std::sqrt(0.5);

void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Turns counter-clockwise about the Z axis through the origin and keeps z: (2, 1, 5) by 30 degrees
// gives about (1.232, 1.866, 5). Under turnUcs, +30 takes UCS coordinates to WCS ones and -30
// takes them back.
AcGePoint3d turned(const AcGePoint3d& p, double degrees)
{
    const double a = degrees * M_PI / 180.0;
    return AcGePoint3d(p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a), p.z);
}

class VdutCrossMarksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Kept so that TearDown can put it back; m_db dies with the fixture and must not stay the
        // working database.
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        vdhost::resetSystemVariables();
        vdhost::clearTemporaryVectors();
    }
    void TearDown() override
    {
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        vdhost::resetSystemVariables();
        vdhost::clearTemporaryVectors();
    }

    // Starts from the current view state and changes only the height, so the other view fields
    // stay as they are. A failed ASSERT leaves this helper only, and the test goes on.
    static void setViewHeight(double height)
    {
        vdhost::EdViewState view = vdhost::viewState();
        view.viewSize = height;
        ASSERT_TRUE(vdhost::setViewState(view));
    }

    // The UCS turned by 30 degrees about Z at the origin.
    void turnUcs()
    {
        const double c = std::cos(M_PI / 6);
        const double s = std::sin(M_PI / 6);
        // The axes are (cos 30, sin 30) and (-sin 30, cos 30), of unit length and at right angles.
        // With the origin unmoved, UCS and WCS coordinates differ by a plain turn, which is what
        // turned() computes.
        ASSERT_EQ(m_db.setUcs(AcGePoint3d::kOrigin, AcGeVector3d(c, s, 0), AcGeVector3d(-s, c, 0)), Acad::eOk);
    }

    static const std::vector<vdhost::EdTemporaryVector>& drawn() { return vdhost::temporaryVectors(); }

    // The two strokes of a cross about a UCS centre with arms of length `arm` and the colour.
    static void expectCross(size_t first, const AcGePoint3d& centre, double arm, int color)
    {
        ASSERT_GE(drawn().size(), first + 2);
        // The arms lie at 45 degrees, so each reaches arm * sqrt(0.5) along both axes: an arm of 2
        // gives about 1.414, and one of sqrt(2) gives 1.
        const double d = arm * kHalfRoot2;
        const auto& stroke1 = drawn()[first];
        const auto& stroke2 = drawn()[first + 1];
        expectNear(stroke1.from, centre + AcGeVector3d(d, -d, 0));
        expectNear(stroke1.to, centre + AcGeVector3d(-d, d, 0));
        expectNear(stroke2.from, centre + AcGeVector3d(d, d, 0));
        expectNear(stroke2.to, centre + AcGeVector3d(-d, -d, 0));
        for (const auto* stroke : {&stroke1, &stroke2})
        {
            EXPECT_EQ(stroke->color, color);
            EXPECT_EQ(stroke->highlight, 0);
        }
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

TEST_F(VdutCrossMarksTest, ArmEndsInTheirOrder)
{
    setViewHeight(1.0);
    AcGePoint3dArray ends;
    ends.append(AcGePoint3d(9, 9, 9)); // replaced
    vdutCalculateCross(AcGePoint3d(0, 0, 0), ends, 1.0);
    ASSERT_EQ(ends.length(), 4);
    // A height of 1 times a size of 1 gives arms of length 1. The ends go clockwise: lower left,
    // upper left, upper right, lower right.
    expectNear(ends[0], AcGePoint3d(-kHalfRoot2, -kHalfRoot2, 0));
    expectNear(ends[1], AcGePoint3d(-kHalfRoot2, kHalfRoot2, 0));
    expectNear(ends[2], AcGePoint3d(kHalfRoot2, kHalfRoot2, 0));
    expectNear(ends[3], AcGePoint3d(kHalfRoot2, -kHalfRoot2, 0));

    // The arms are laid out along the UCS axes and given back in the WCS.
    setViewHeight(50.0);
    turnUcs();
    const AcGePoint3d centre(3, 4, 2);
    vdutCalculateCross(centre, ends, 0.1);
    ASSERT_EQ(ends.length(), 4);
    // Directions of the ends in the UCS, in the same order as above. The arm is 50 * 0.1 = 5, and
    // the 30 added in the loop takes each direction to the WCS, so the first end lies at 255
    // degrees from the centre.
    const double angles[] = {225, 135, 45, -45};
    for (int i = 0; i < 4; ++i)
        expectNear(ends[i], centre + turned(AcGePoint3d(5, 0, 0), angles[i] + 30).asVector());
}

TEST_F(VdutCrossMarksTest, CrossesKeepTheirSizeOnScreen)
{
    setViewHeight(100.0);
    vdutDrawCross(AcGePoint3d(10, 20, 0), 3, 0.02, FALSE);
    ASSERT_EQ(drawn().size(), 2u);
    expectCross(0, AcGePoint3d(10, 20, 0), 2.0, 3);
    // Zoomed out twice as far: arms twice as long in the drawing.
    setViewHeight(200.0);
    vdhost::clearTemporaryVectors();
    vdutDrawCross(AcGePoint3d(10, 20, 0), 3, 0.02, FALSE);
    expectCross(0, AcGePoint3d(10, 20, 0), 4.0, 3);
}

TEST_F(VdutCrossMarksTest, CrossWithItsSquareInAUcs)
{
    setViewHeight(10.0);
    turnUcs();
    const AcGePoint3d centre = turned(AcGePoint3d(2, 1, 5), 30); // (2, 1, 5) in the UCS
    // The arm is 10 * 0.1 * sqrt(2) = sqrt(2), and TRUE adds the four sides of the square after
    // the two strokes.
    vdutDrawCross(centre, 1, 0.1 * std::sqrt(2.0), TRUE);
    ASSERT_EQ(drawn().size(), 6u);
    // The vectors are in UCS coordinates: arms of sqrt(2) reach one unit along each axis.
    expectCross(0, AcGePoint3d(2, 1, 5), std::sqrt(2.0), 1);
    const AcGePoint3d upper(3, 2, 5), lower(1, 0, 5), upperLeft(1, 2, 5), lowerRight(3, 0, 5);
    // The point upper is the upper right corner and lower the lower left one. The sides come as
    // top, left, bottom, right, each in the direction given.
    const std::pair<AcGePoint3d, AcGePoint3d> square[] = {
        {upper, upperLeft}, {lower, upperLeft}, {lowerRight, lower}, {lowerRight, upper}};
    for (int i = 0; i < 4; ++i)
    {
        expectNear(drawn()[2 + i].from, square[i].first);
        expectNear(drawn()[2 + i].to, square[i].second);
        EXPECT_EQ(drawn()[2 + i].color, 1);
    }
}

TEST_F(VdutCrossMarksTest, CrossesAtThePolylineVertices)
{
    setViewHeight(100.0);
    AcDbPolyline polyline;
    polyline.addVertexAt(0, AcGePoint2d(0, 0));
    polyline.addVertexAt(1, AcGePoint2d(10, 0), 1.0); // an arc, drawn straight
    polyline.addVertexAt(2, AcGePoint2d(10, 10));
    polyline.setElevation(4.0);
    vdutDrawCrossByPolyline(&polyline, 2, 0.01, TRUE, 5);
    // A cross and the segment to the next vertex, for all but the last vertex.
    ASSERT_EQ(drawn().size(), 3u * 2 + 2);
    // The arm is 100 * 0.01 = 1. Two strokes and a segment per vertex put the crosses at indexes
    // 0, 3 and 6.
    expectCross(0, AcGePoint3d(0, 0, 4), 1.0, 2);
    expectNear(drawn()[2].from, AcGePoint3d(0, 0, 4));
    expectNear(drawn()[2].to, AcGePoint3d(10, 0, 4));
    EXPECT_EQ(drawn()[2].color, 5);
    expectCross(3, AcGePoint3d(10, 0, 4), 1.0, 2);
    expectCross(6, AcGePoint3d(10, 10, 4), 1.0, 2);

    vdhost::clearTemporaryVectors();
    polyline.setClosed(Adesk::kTrue);
    vdutDrawCrossByPolyline(&polyline, 2, 0.01, TRUE, 5);
    ASSERT_EQ(drawn().size(), 3u * 2 + 3);
    // The closing segment comes last and runs from the first vertex to the last one, not the other
    // way round.
    expectNear(drawn().back().from, AcGePoint3d(0, 0, 4));
    expectNear(drawn().back().to, AcGePoint3d(10, 10, 4));

    vdhost::clearTemporaryVectors();
    vdutDrawCrossByPolyline(&polyline, 2, 0.01, FALSE, 5);
    EXPECT_EQ(drawn().size(), 3u * 2);

    vdhost::clearTemporaryVectors();
    AcDbPolyline empty;
    vdutDrawCrossByPolyline(&empty, 2, 0.01, TRUE, 5);
    vdutDrawCrossByPolyline(nullptr, 2, 0.01, TRUE, 5);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(VdutCrossMarksTest, CrossesAtThe3dPolylineVertices)
{
    setViewHeight(100.0);
    AcGePoint3dArray vertices;
    vertices.append(AcGePoint3d(0, 0, 1));
    vertices.append(AcGePoint3d(5, 0, 2));
    vertices.append(AcGePoint3d(5, 5, 3));

    // Outside any database the polyline holds its vertices.
    auto loose = std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly, vertices);
    vdutDrawCrossBy3dPolyline(loose.get(), 4, 0.01);
    ASSERT_EQ(drawn().size(), 6u);
    for (int i = 0; i < 3; ++i)
        expectCross(size_t(2 * i), vertices[i], 1.0, 4);

    // In a drawing the vertices are opened through their ids.
    vdhost::clearTemporaryVectors();
    // Once appended, the polyline belongs to the database, so it is closed and not deleted. It
    // stays open while the crosses are drawn.
    auto* resident = new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, m_db.currentSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(space->appendAcDbEntity(resident), Acad::eOk);
    space->close();
    vdutDrawCrossBy3dPolyline(resident, 4, 0.01);
    resident->close();
    ASSERT_EQ(drawn().size(), 6u);
    for (int i = 0; i < 3; ++i)
        expectCross(size_t(2 * i), vertices[i], 1.0, 4);
}

TEST_F(VdutCrossMarksTest, CrossesAtPointsAreLaidOutInTheWorld)
{
    setViewHeight(100.0);
    AcGePoint3dArray points;
    points.append(AcGePoint3d(1, 1, 0));
    points.append(AcGePoint3d(-3, 2, 7));
    vdutDrawCrossByPoint3dArray(points, 6, 0.01);
    ASSERT_EQ(drawn().size(), 4u);
    // The UCS is still the world, so expectCross, which lays the arms along the UCS diagonals,
    // fits; after turnUcs it no longer would.
    expectCross(0, points[0], 1.0, 6);
    expectCross(2, points[1], 1.0, 6);

    // In a turned UCS each end is converted on its own: the cross turns with the world.
    vdhost::clearTemporaryVectors();
    turnUcs();
    vdutDrawCrossByPoint3dArray(points, 6, 0.01);
    ASSERT_EQ(drawn().size(), 4u);
    const AcGePoint3d centre = turned(points[0], -30); // in the UCS
    // The first stroke starts at -45 degrees in the world, which a UCS turned by 30 sees at -75;
    // its other end goes from 135 to 105.
    expectNear(drawn()[0].from, centre + turned(AcGePoint3d(1, 0, 0), -45 - 30).asVector());
    expectNear(drawn()[0].to, centre + turned(AcGePoint3d(1, 0, 0), 135 - 30).asVector());
}
} // namespace
} // namespace vdutCrossMarksTest
