// Points and angles between the WCS and a turned UCS, the projection along the view and the
// removal of repeated plan positions.

#include "vdutCoordinates.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/resbuf.h"
#include "ed/EdSysVars.h"
#include "ge/AcGeArrays.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vdutCoordinatesTest
{
namespace
{
void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The difference of two angles in degrees, a whole turn apart counting as none.
double degreesApart(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

class VdutCoordinatesTest : public ::testing::Test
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
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        vdhost::resetSystemVariables();
    }

    // The UCS with its origin at (10, 5, 0) and its X axis turned by 30 degrees about Z.
    void turnUcs()
    {
        const double c = std::cos(M_PI / 6);
        const double s = std::sin(M_PI / 6);
        ASSERT_EQ(m_db.setUcs(AcGePoint3d(10, 5, 0), AcGeVector3d(c, s, 0), AcGeVector3d(-s, c, 0)), Acad::eOk);
    }

    static void look(const AcGeVector3d& direction)
    {
        vdhost::EdViewState view = vdhost::viewState();
        view.viewDir = direction;
        ASSERT_TRUE(vdhost::setViewState(view));
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

TEST_F(VdutCoordinatesTest, AnglesBetweenVectors)
{
    // Measured from the second vector to the first in plan, whatever their heights.
    EXPECT_NEAR(vdutAngleOf2d(AcGeVector3d(1, 0, 5), AcGeVector3d(0, 1, -5)), 3 * M_PI / 2, 1e-12);
    EXPECT_NEAR(vdutAngleOf2d(AcGeVector3d(0, 1, -5), AcGeVector3d(1, 0, 5)), M_PI / 2, 1e-12);
    EXPECT_NEAR(vdutAngleOf2d(AcGeVector3d(-1, -1, 0), AcGeVector3d(1, 0, 0)), 5 * M_PI / 4, 1e-12);
    // From the first to the second about the reference.
    EXPECT_NEAR(vdutAngleOf3d(AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1)), M_PI / 2, 1e-12);
    EXPECT_NEAR(vdutAngleOf3d(AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, -1)), 3 * M_PI / 2,
                1e-12);
}

TEST_F(VdutCoordinatesTest, PointsBetweenATurnedUcsAndTheWcs)
{
    turnUcs();
    const AcGePoint3d ucs(2, 3, 1);
    // x along (cos 30, sin 30), y along (-sin 30, cos 30), from (10, 5).
    const AcGePoint3d wcs(10 + 2 * std::cos(M_PI / 6) - 3 * std::sin(M_PI / 6),
                          5 + 2 * std::sin(M_PI / 6) + 3 * std::cos(M_PI / 6), 1);
    expectNear(vdutUcsPoint2Wcs(ucs), wcs);
    expectNear(vdutWcsPoint2Ucs(wcs), ucs);
    AcGePoint3d point = ucs;
    EXPECT_EQ(vdutTransToWcs(point), RTNORM);
    expectNear(point, wcs);
    EXPECT_EQ(vdutTransToUcs(point), RTNORM);
    expectNear(point, ucs);
}

TEST_F(VdutCoordinatesTest, AnglesBetweenTheUcsAndTheWcs)
{
    EXPECT_NEAR(vdutUcsAngle2Wcs(90.0), M_PI / 2, 1e-12);
    EXPECT_NEAR(vdutWcsAngle2Ucs(M_PI / 2), 90.0, 1e-12);
    turnUcs();
    struct Case
    {
        double ucsDegrees;
        double wcsRadians;
    };
    const Case cases[] = {{0, M_PI / 6}, {90, 2 * M_PI / 3}, {350, M_PI / 9}, {200, 23 * M_PI / 18}};
    for (const Case& t : cases)
    {
        SCOPED_TRACE(t.ucsDegrees);
        EXPECT_NEAR(vdutUcsAngle2Wcs(t.ucsDegrees), t.wcsRadians, 1e-12);
        EXPECT_LT(degreesApart(vdutWcsAngle2Ucs(t.wcsRadians), t.ucsDegrees), 1e-10);
    }
    const double atZero = vdutWcsAngle2Ucs(M_PI / 6);
    EXPECT_TRUE(atZero >= 0.0 && atZero < 360.0);
}

TEST_F(VdutCoordinatesTest, ProjectionAlongTheViewOntoTheWorldPlane)
{
    // A plan view shows every point where it lies.
    AcGePoint3d point(3, 4, 5);
    vdutTransToPlane(point);
    expectNear(point, AcGePoint3d(3, 4, 5));

    // Seen along (1, 1, 1), (0, 0, 10) covers the world point (-10, -10, 0); z stays.
    look(AcGeVector3d(1, 1, 1));
    point.set(0, 0, 10);
    vdutTransToPlane(point);
    expectNear(point, AcGePoint3d(-10, -10, 10));

    // The point is given in the UCS.
    turnUcs();
    point.set(0, 0, 10);
    vdutTransToPlane(point);
    expectNear(point, AcGePoint3d(0, -5, 10));

    // Seen from the side the world plane is a line: the point is only converted to the WCS.
    look(AcGeVector3d(1, 0, 0));
    point.set(2, 3, 1);
    const AcGePoint3d wcs = vdutUcsPoint2Wcs(point);
    vdutTransToPlane(point);
    expectNear(point, wcs);
}

TEST_F(VdutCoordinatesTest, RepeatedPlanPositionsAreRemoved)
{
    struct Case
    {
        std::vector<AcGePoint3d> in;
        std::vector<AcGePoint3d> out;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {1, 1, 0}, {0, 0, 5}, {1, 1, 1}}, {{0, 0, 0}, {1, 1, 0}}},
        {{}, {}},
        {{{4, 4, 4}}, {{4, 4, 4}}},
        {{{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {2, 1, 0}, {1, 1, 9}}, {{1, 1, 0}, {2, 1, 0}}},
        // Exactly equal only: a hair apart stays.
        {{{1, 1, 0}, {1, 1 + 1e-12, 0}, {3, 0, 0}, {1, 1, 7}}, {{1, 1, 0}, {1, 1 + 1e-12, 0}, {3, 0, 0}}},
    };
    for (const Case& t : cases)
    {
        AcGePoint3dArray points;
        for (const AcGePoint3d& p : t.in)
            points.append(p);
        EXPECT_EQ(vdutReductPoint3dArray(points), int(t.out.size()) - 1);
        ASSERT_EQ(points.length(), int(t.out.size()));
        for (size_t i = 0; i < t.out.size(); ++i)
            EXPECT_EQ(points[int(i)], t.out[i]);
    }
}
} // namespace
} // namespace vdutCoordinatesTest
