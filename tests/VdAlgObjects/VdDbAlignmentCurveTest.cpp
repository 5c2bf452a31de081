// The alignment answering the curve protocol, against hand values: parameters, distances,
// points and unit tangents on a tangent - curve - tangent plan and on a clothoid, the closest
// point of outside points, refusals of an empty plan and of points it cannot measure, the
// sort comparison, intersections with lines against hand-computed points, the class id and
// the members the alignment refuses.

#include "VdDbAlignment.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"

#include "db/AcDbLine.h"
#include "ge/AcGePlane.h"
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
    // Every negative parameter lies before the start and is refused, the values left alone.
    for (const double before : {-0.5, -1e-9, -1.5})
    {
        AcGePoint3d untouchedPoint(7.0, 8.0, 9.0);
        double untouchedDist = 7.0;
        EXPECT_EQ(alignment.getPointAtParam(before, untouchedPoint), Acad::eInvalidInput) << before;
        EXPECT_EQ(alignment.getDistAtParam(before, untouchedDist), Acad::eInvalidInput) << before;
        EXPECT_TRUE(untouchedPoint.isEqualTo(AcGePoint3d(7.0, 8.0, 9.0))) << before;
        EXPECT_EQ(untouchedDist, 7.0) << before;
    }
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

// A tangent without a plain drawing entity.
class UndrawableTangent : public VdRsEntityTangent
{
public:
    using VdRsEntityTangent::VdRsEntityTangent;
    AcDbEntity* acadEntity() const override { return nullptr; }
};

bool hasPoint(const AcGePoint3dArray& points, double x, double y)
{
    for (const AcGePoint3d& p : points)
        if (std::fabs(p.x - x) < 1e-7 && std::fabs(p.y - y) < 1e-7)
            return true;
    return false;
}

TEST_F(VdDbAlignmentCurveTest, LinesMeetTheElementsWhereTheyCross)
{
    VdDbAlignment alignment;
    setTangentCurveTangent(alignment);
    // y = x - 50 crosses the first tangent at (50, 0) and the last at (150, 100), missing the
    // arc; y = 25 meets the arc at 100 + sqrt(50² - 25²).
    AcDbLine diagonal(AcGePoint3d(0.0, -50.0, 0.0), AcGePoint3d(200.0, 150.0, 0.0));
    AcDbLine level(AcGePoint3d(100.0, 25.0, 0.0), AcGePoint3d(200.0, 25.0, 0.0));
    AcGePoint3dArray points;
    points.append(AcGePoint3d(-1.0, -1.0, 0.0)); // points accumulate
    ASSERT_EQ(alignment.intersectWith(&diagonal, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 3);
    EXPECT_TRUE(hasPoint(points, 50.0, 0.0));
    EXPECT_TRUE(hasPoint(points, 150.0, 100.0));
    points.setLogicalLength(0);
    ASSERT_EQ(alignment.intersectWith(&level, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(hasPoint(points, 100.0 + std::sqrt(50.0 * 50.0 - 25.0 * 25.0), 25.0));

    // A line lifted off the plan meets it seen along Z.
    AcDbLine lifted(AcGePoint3d(0.0, -50.0, 5.0), AcGePoint3d(200.0, 150.0, 5.0));
    points.setLogicalLength(0);
    ASSERT_EQ(alignment.intersectWith(&lifted, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points), Acad::eOk);
    EXPECT_EQ(points.length(), 2);
    EXPECT_TRUE(hasPoint(points, 50.0, 0.0));

    // A short upright stroke at x = 120 under the arc: extended it meets the arc at
    // 50 - sqrt(50² - 20²); the first tangent extended would meet it at (120, 0), but the
    // alignment is never extended.
    AcDbLine stroke(AcGePoint3d(120.0, -30.0, 0.0), AcGePoint3d(120.0, -20.0, 0.0));
    const double arcY = 50.0 - std::sqrt(50.0 * 50.0 - 20.0 * 20.0);
    struct Case
    {
        AcDb::Intersect type;
        int count;
    };
    for (const Case& c : {Case{AcDb::kOnBothOperands, 0}, Case{AcDb::kExtendThis, 0}, Case{AcDb::kExtendArg, 1},
                          Case{AcDb::kExtendBoth, 1}})
    {
        SCOPED_TRACE(c.type);
        points.setLogicalLength(0);
        ASSERT_EQ(alignment.intersectWith(&stroke, c.type, points), Acad::eOk);
        ASSERT_EQ(points.length(), c.count);
        if (c.count == 1)
        {
            EXPECT_TRUE(hasPoint(points, 120.0, arcY));
        }
    }

    // An element without a drawing entity ends the search; what was found before it stays.
    VdDbAlignment undrawable;
    ASSERT_EQ(undrawable.plan().append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0)), 1);
    ASSERT_EQ(undrawable.plan().append(new UndrawableTangent(100.0, 0.0, 200.0, 100.0)), 1);
    points.setLogicalLength(0);
    EXPECT_EQ(undrawable.intersectWith(&diagonal, AcDb::kOnBothOperands, points), Acad::eNotImplementedYet);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(hasPoint(points, 50.0, 0.0));
}

TEST_F(VdDbAlignmentCurveTest, ClassIdAndRefusedMembers)
{
    VdDbAlignment alignment;
    setTangentCurveTangent(alignment);
    CLSID id{};
    ASSERT_EQ(alignment.getClassID(&id), Acad::eOk);
    CLSID expected{};
    ASSERT_EQ(CLSIDFromString(L"{859A2C57-D30D-4149-B58C-5264E8C995B2}", &expected), S_OK);
    EXPECT_TRUE(id == expected);

    AcGeDoubleArray params;
    params.append(1.5);
    AcGePoint3dArray points;
    points.append(AcGePoint3d(50.0, 0.0, 0.0));
    AcDbVoidPtrArray curves;
    EXPECT_EQ(alignment.getSplitCurves(params, curves), Acad::eNotImplementedYet);
    EXPECT_EQ(alignment.getSplitCurves(points, curves), Acad::eNotImplementedYet);
    EXPECT_EQ(alignment.getOffsetCurvesGivenPlaneNormal(AcGeVector3d::kZAxis, 1.0, curves), Acad::eNotImplementedYet);
    EXPECT_EQ(curves.length(), 0);
    EXPECT_EQ(alignment.extend(3.5), Acad::eNotImplementedYet);
    EXPECT_EQ(alignment.extend(Adesk::kTrue, AcGePoint3d(-10.0, 0.0, 0.0)), Acad::eNotImplementedYet);
    double end = 0.0;
    ASSERT_EQ(alignment.getEndParam(end), Acad::eOk);
    EXPECT_EQ(end, 3.0);
}
} // namespace
} // namespace vdDbAlignmentCurveTest
