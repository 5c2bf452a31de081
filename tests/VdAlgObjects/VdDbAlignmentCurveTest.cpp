// The alignment answering the curve protocol, against hand values: parameters, distances,
// points and unit tangents on a tangent - curve - tangent plan and on a clothoid, the closest
// point of outside points, refusals of an empty plan and of points it cannot measure, and the
// sort comparison.

#include "VdDbAlignment.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxMembers.h"
#include "win/WinHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace vdDbAlignmentCurveTest
{
namespace
{
constexpr double kPi = std::numbers::pi;
constexpr double kEps = 1e-9;

class VdDbAlignmentCurveTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
        acrxBuildClassHierarchy();
    }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
};

// 100 along +X, a left quarter circle of radius 50 about (100, 50) (25π long), 80 up +Y.
void setTangentCurveTangent(VdDbAlignment& alignment)
{
    ASSERT_EQ(alignment.plan().append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0)), 1);
    ASSERT_EQ(alignment.plan().append(
                  new VdRsEntityCurve(AcGePoint2d(100.0, 0.0), AcGePoint2d(100.0, 50.0), AcGePoint2d(150.0, 50.0), 0)),
              1);
    ASSERT_EQ(alignment.plan().append(new VdRsEntityTangent(150.0, 50.0, 150.0, 130.0)), 1);
}

void expectPoint(const AcGePoint3d& actual, double x, double y)
{
    EXPECT_NEAR(actual.x, x, kEps);
    EXPECT_NEAR(actual.y, y, kEps);
    EXPECT_EQ(actual.z, 0.0);
}

TEST_F(VdDbAlignmentCurveTest, ParametersDistancesAndPointsOfATangentCurveTangentPlan)
{
    VdDbAlignment alignment;
    setTangentCurveTangent(alignment);
    const double arc = 25.0 * kPi;
    const double total = 180.0 + arc;
    const double s45 = 50.0 * std::sqrt(0.5);

    double value = -1.0;
    ASSERT_EQ(alignment.getStartParam(value), Acad::eOk);
    EXPECT_EQ(value, 0.0);
    ASSERT_EQ(alignment.getEndParam(value), Acad::eOk);
    EXPECT_EQ(value, 3.0);
    AcGePoint3d point;
    ASSERT_EQ(alignment.getStartPoint(point), Acad::eOk);
    expectPoint(point, 0.0, 0.0);
    ASSERT_EQ(alignment.getEndPoint(point), Acad::eOk);
    expectPoint(point, 150.0, 130.0);

    struct Case
    {
        double param;
        double dist;
        double x, y;
        double dx, dy; // unit tangent of travel
    };
    const Case cases[] = {
        {0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
        {0.25, 25.0, 25.0, 0.0, 1.0, 0.0},
        // Half way round the arc: the tangent is perpendicular to the radius.
        {1.5, 100.0 + arc / 2.0, 100.0 + s45, 50.0 - s45, std::sqrt(0.5), std::sqrt(0.5)},
        {2.5, 140.0 + arc, 150.0, 90.0, 0.0, 1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.param);
        ASSERT_EQ(alignment.getDistAtParam(c.param, value), Acad::eOk);
        EXPECT_NEAR(value, c.dist, kEps);
        ASSERT_EQ(alignment.getParamAtDist(c.dist, value), Acad::eOk);
        EXPECT_NEAR(value, c.param, kEps);
        ASSERT_EQ(alignment.getPointAtParam(c.param, point), Acad::eOk);
        expectPoint(point, c.x, c.y);
        ASSERT_EQ(alignment.getPointAtDist(c.dist, point), Acad::eOk);
        expectPoint(point, c.x, c.y);
        ASSERT_EQ(alignment.getParamAtPoint(AcGePoint3d(c.x, c.y, 7.0), value), Acad::eOk);
        EXPECT_NEAR(value, c.param, kEps);
        ASSERT_EQ(alignment.getDistAtPoint(AcGePoint3d(c.x, c.y, 0.0), value), Acad::eOk);
        EXPECT_NEAR(value, c.dist, kEps);
        AcGeVector3d deriv;
        ASSERT_EQ(alignment.getFirstDeriv(c.param, deriv), Acad::eOk);
        EXPECT_NEAR(deriv.x, c.dx, kEps);
        EXPECT_NEAR(deriv.y, c.dy, kEps);
        EXPECT_EQ(deriv.z, 0.0);
    }

    // The end point snaps to the end parameter; past the end the parameter gives the end point
    // up to count + 1 and the undefined point beyond.
    ASSERT_EQ(alignment.getParamAtPoint(AcGePoint3d(150.0, 130.0, 0.0), value), Acad::eOk);
    EXPECT_EQ(value, 3.0);
    ASSERT_EQ(alignment.getPointAtParam(3.5, point), Acad::eOk);
    expectPoint(point, 150.0, 130.0);
    ASSERT_EQ(alignment.getPointAtParam(4.5, point), Acad::eOk);
    EXPECT_EQ(point.x, -1e20);
    ASSERT_EQ(alignment.getPointAtDist(total, point), Acad::eOk);
    expectPoint(point, 150.0, 130.0);
    EXPECT_EQ(alignment.getPointAtDist(total + 0.1, point), Acad::eNotImplementedYet);
    EXPECT_EQ(alignment.getPointAtDist(-0.1, point), Acad::eNotImplementedYet);

    // A point whose foot lies before the start cannot be measured: no parameter, no length,
    // no derivative.
    EXPECT_EQ(alignment.getParamAtPoint(AcGePoint3d(-50.0, -10.0, 0.0), value), Acad::eInvalidInput);
    EXPECT_EQ(alignment.getDistAtPoint(AcGePoint3d(-50.0, -10.0, 0.0), value), Acad::eNotImplementedYet);
    AcGeVector3d untouched(1.0, 2.0, 3.0);
    EXPECT_EQ(alignment.getFirstDeriv(AcGePoint3d(-50.0, -10.0, 0.0), untouched), Acad::eInvalidInput);
    EXPECT_TRUE(untouched.isEqualTo(AcGeVector3d(1.0, 2.0, 3.0)));
    EXPECT_EQ(alignment.getSecondDeriv(1.0, untouched), Acad::eNotImplementedYet);

    EXPECT_FALSE(alignment.isClosed());
    EXPECT_FALSE(alignment.isPeriodic());
    EXPECT_TRUE(alignment.isPlanar());
}

TEST_F(VdDbAlignmentCurveTest, TheTangentOnAClothoidTurnsByTheSquareOfTheLength)
{
    // A clothoid from (100, 0) heading +X, radius from infinite to R = 100 over L = 40: the
    // direction has turned by s² / 2RL after s along it.
    VdDbAlignment alignment;
    ASSERT_EQ(alignment.plan().append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0)), 1);
    ASSERT_EQ(alignment.plan().append(new VdRsEntitySpiral(AcGePoint2d(100.0, 0.0), 1e20, 0.0, 100.0, 40.0, 0.0)),
              1);
    for (const double s : {10.0, 25.0, 40.0})
    {
        SCOPED_TRACE(s);
        const double theta = s * s / (2.0 * 100.0 * 40.0);
        AcGeVector3d deriv;
        ASSERT_EQ(alignment.getFirstDeriv(1.0 + s / 40.0, deriv), Acad::eOk);
        EXPECT_NEAR(deriv.x, std::cos(theta), 1e-7);
        EXPECT_NEAR(std::fabs(deriv.y), std::sin(theta), 1e-7);
        double dist = 0.0;
        ASSERT_EQ(alignment.getDistAtParam(1.0 + s / 40.0, dist), Acad::eOk);
        EXPECT_NEAR(dist, 100.0 + s, kEps);
    }
}

TEST_F(VdDbAlignmentCurveTest, ClosestPointsOfOutsidePoints)
{
    VdDbAlignment alignment;
    setTangentCurveTangent(alignment);
    const double c30 = std::cos(kPi / 6.0);
    struct Case
    {
        AcGePoint3d given;
        double x, y;
    };
    const Case cases[] = {
        {AcGePoint3d(40.0, -12.0, 5.0), 40.0, 0.0},
        // Outside the arc, 80 from its centre at -30°: on the arc at radius 50.
        {AcGePoint3d(100.0 + 80.0 * c30, 50.0 - 40.0, 0.0), 100.0 + 50.0 * c30, 50.0 - 25.0},
        {AcGePoint3d(200.0, 90.0, 0.0), 150.0, 90.0},
        // Beyond the end: the end point.
        {AcGePoint3d(160.0, 200.0, 0.0), 150.0, 130.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.given.x);
        AcGePoint3d closest;
        ASSERT_EQ(alignment.getClosestPointTo(c.given, closest), Acad::eOk);
        expectPoint(closest, c.x, c.y);
        ASSERT_EQ(alignment.getClosestPointTo(c.given, AcGeVector3d::kZAxis, closest), Acad::eOk);
        expectPoint(closest, c.x, c.y);
    }
    AcGePoint3d closest;
    EXPECT_EQ(alignment.getClosestPointTo(AcGePoint3d(1.0, 1.0, 0.0), AcGeVector3d(0.0, 0.0, -1.0), closest),
              Acad::eNotInPlane);
}

TEST_F(VdDbAlignmentCurveTest, AnEmptyPlanIsRefused)
{
    VdDbAlignment alignment;
    double value = 0.0;
    AcGePoint3d point(5.0, 5.0, 5.0);
    EXPECT_EQ(alignment.getStartParam(value), Acad::eNotImplementedYet);
    EXPECT_EQ(alignment.getEndParam(value), Acad::eNotImplementedYet);
    EXPECT_EQ(alignment.getStartPoint(point), Acad::eNotImplementedYet);
    EXPECT_EQ(alignment.getPointAtParam(0.0, point), Acad::eNotImplementedYet);
    EXPECT_EQ(alignment.getParamAtPoint(point, value), Acad::eNotImplementedYet);
    EXPECT_EQ(alignment.getDistAtParam(0.0, value), Acad::eNotImplementedYet);
    EXPECT_EQ(alignment.getParamAtDist(0.0, value), Acad::eNotImplementedYet);
    ASSERT_EQ(alignment.getClosestPointTo(AcGePoint3d(3.0, 4.0, 0.0), point), Acad::eOk);
    expectPoint(point, 0.0, 0.0);
}

TEST_F(VdDbAlignmentCurveTest, CompareDblOrdersByTheValues)
{
    double values[] = {3.5, -1.0, 2.0, 2.0, 0.0};
    std::qsort(values, 5, sizeof(double), &VdDbAlignment::compareDbl);
    const double sorted[] = {-1.0, 0.0, 2.0, 2.0, 3.5};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(values[i], sorted[i]) << i;
    const double a = 1.0;
    const double b = 1.0;
    EXPECT_EQ(VdDbAlignment::compareDbl(&a, &b), 0);
}
} // namespace
} // namespace vdDbAlignmentCurveTest
