/*
 * Exercises what AcDbCurve builds from the few members a derived class supplies. One test class
 * answers parameter, distance, derivative and plane queries for a straight segment and logs what
 * split, offset and projection calls pass to it; the other overrides nothing, so its answers are
 * the base's own. The tests call a base member and check both the result and the logged argument.
 * The logs live as long as the rod, so a test that asks repeatedly clears them in between. The
 * fixture runs rxInit for both classes before each test body.
 */
#include "db/AcDbCurve.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace dbCurveBaseTest
{
// A straight curve whose parameter runs 0..10 over its length (so parameters, distances and
// points all differ): the least a class gives for the base to build the rest from. It records
// what the base hands on to it.
class CurveTestRod : public AcDbCurve
{
public:
    ACRX_DECLARE_MEMBERS(CurveTestRod);
    CurveTestRod() = default;
    CurveTestRod(const AcGePoint3d& a, const AcGePoint3d& b) : from(a), to(b) {}
    // The point forms stay the base's.
    using AcDbCurve::getFirstDeriv;
    using AcDbCurve::getSecondDeriv;
    using AcDbCurve::getSplitCurves;

    // Parameter 0 lies at from and parameter 10 at to. The two must differ, because
    // getParamAtPoint and getParamAtDist divide by the length or its square.
    AcGePoint3d from;
    AcGePoint3d to;
    // Both getPlane and getEcs are built on this, so a test can turn the curve's normal without
    // moving its ends.
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    // With a value other than kPlanar, getPlane still answers eOk but leaves the plane alone, so a
    // caller has to look at the planarity first.
    AcDb::Planarity planarity = AcDb::kPlanar;
    // The logs are mutable because the overrides that fill them are const. This one is overwritten
    // by each split, while the other two grow by one entry per call, so their size tells how often
    // the rod was asked.
    mutable std::vector<double> splitParams;
    mutable std::vector<double> offsetDistances;
    mutable std::vector<AcGeVector3d> projectionDirs;

    double length() const { return from.distanceTo(to); }

    Acad::ErrorStatus getStartParam(double& param) const override
    {
        param = 0.0;
        return Acad::eOk;
    }
    Acad::ErrorStatus getEndParam(double& param) const override
    {
        param = 10.0;
        return Acad::eOk;
    }
    // On the fixture's rod parameter 7 gives (1, 1, 0) + 0.7 * (6, 8, 0) = (5.2, 6.6, 0). A
    // parameter outside 0..10 leaves point as it was.
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override
    {
        if (param < 0.0 || param > 10.0)
            return Acad::eInvalidInput;
        point = from + (to - from) * (param / 10.0);
        return Acad::eOk;
    }
    // Projects the point onto the line and accepts it only if it lies there. For (3, 5, 0) on a
    // rod from the origin to (12, 16, 0), t is 116 / 400 = 0.29, the foot is (3.48, 4.64, 0) and
    // the gap of 0.6 refuses the point.
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override
    {
        const AcGeVector3d along = to - from;
        const double t = (point - from).dotProduct(along) / along.lengthSqrd();
        // The range of t rejects points past either end, the distance those beside the rod.
        if (t < 0.0 || t > 1.0 || point.distanceTo(from + along * t) > 1e-9)
            return Acad::eInvalidInput;
        param = 10.0 * t;
        return Acad::eOk;
    }
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override
    {
        if (param < 0.0 || param > 10.0)
            return Acad::eInvalidInput;
        dist = param / 10.0 * length();
        return Acad::eOk;
    }
    // The inverse of getDistAtParam: distance 15 on a length of 20 gives parameter 7.5.
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override
    {
        if (dist < 0.0 || dist > length())
            return Acad::eInvalidInput;
        param = 10.0 * dist / length();
        return Acad::eOk;
    }
    // The derivative is per unit of parameter, not a unit vector: a rod of length 20 has one of
    // length 2 at every parameter.
    Acad::ErrorStatus getFirstDeriv(double, AcGeVector3d& deriv) const override
    {
        deriv = (to - from) / 10.0;
        return Acad::eOk;
    }
    Acad::ErrorStatus getSecondDeriv(double, AcGeVector3d& deriv) const override
    {
        deriv = AcGeVector3d(0, 0, 0);
        return Acad::eOk;
    }
    // Only logs the parameters. It answers eOk without adding a segment, so the caller's array
    // stays as it came.
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray&) const override
    {
        splitParams.assign(params.begin(), params.end());
        return Acad::eOk;
    }
    // Hands back a new curve by raw pointer, which the caller has to delete. The copy is not moved
    // by dist; the tests look at the logged distance instead.
    Acad::ErrorStatus getOffsetCurves(double dist, AcDbVoidPtrArray& curves) const override
    {
        offsetDistances.push_back(dist);
        curves.append(new CurveTestRod(from, to));
        return Acad::eOk;
    }
    // Logs the direction and leaves the output pointer alone. The eNotApplicable answer lets a
    // test see that the status comes back through the base unchanged.
    Acad::ErrorStatus getProjectedCurve(const AcGePlane&, const AcGeVector3d& dir, AcDbCurve*&) const override
    {
        projectionDirs.push_back(dir);
        return Acad::eNotApplicable;
    }
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& answer) const override
    {
        answer = planarity;
        if (planarity != AcDb::kPlanar)
            return Acad::eOk;
        plane.set(from, normal);
        return Acad::eOk;
    }
    // The only source of the normal for a straight curve, since getPlane sets no plane then.
    void getEcs(AcGeMatrix3d& ecs) const override { ecs = AcGeMatrix3d::planeToWorld(normal); }
};
ACRX_DXF_DEFINE_MEMBERS(CurveTestRod, AcDbCurve, 29, 6, 0, CURVETESTROD, VdHostTests)

// A curve class with no geometry of its own.
class CurveTestEmpty : public AcDbCurve
{
public:
    ACRX_DECLARE_MEMBERS(CurveTestEmpty);
    CurveTestEmpty() = default;
};
ACRX_DXF_DEFINE_MEMBERS(CurveTestEmpty, AcDbCurve, 29, 6, 0, CURVETESTEMPTY, VdHostTests)

namespace
{
class DbCurveBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs before each test, so rxInit is repeated when several tests share a process.
        CurveTestRod::rxInit();
        CurveTestEmpty::rxInit();
    }

    // From (1, 1, 0) to (7, 9, 0): length 10, so distance = parameter.
    CurveTestRod rod{AcGePoint3d(1, 1, 0), AcGePoint3d(7, 9, 0)};
};

// The array holds void pointers and frees nothing itself. The cast gives delete a type to work
// with, and the reset keeps the array from holding pointers to deleted curves.
void deleteAll(AcDbVoidPtrArray& curves)
{
    for (void* c : curves)
        delete static_cast<AcDbCurve*>(c);
    curves.setLogicalLength(0);
}
} // namespace

TEST_F(DbCurveBaseTest, PointFormsAndDistanceConversionsGoThroughTheParameter)
{
    // A rod of length 20 over parameters 0..10: distance 2 x parameter.
    CurveTestRod longRod(AcGePoint3d(0, 0, 0), AcGePoint3d(12, 16, 0));
    AcGePoint3d point;
    ASSERT_EQ(longRod.getStartPoint(point), Acad::eOk);
    EXPECT_EQ(point, AcGePoint3d(0, 0, 0));
    ASSERT_EQ(longRod.getEndPoint(point), Acad::eOk);
    EXPECT_EQ(point, AcGePoint3d(12, 16, 0));

    double dist = 0.0;
    // The point lies at parameter 2.5, distance 5. A base that returned the parameter as the
    // distance would be caught here, while on the fixture's rod the two are equal.
    ASSERT_EQ(longRod.getDistAtPoint(AcGePoint3d(3, 4, 0), dist), Acad::eOk);
    EXPECT_NEAR(dist, 5.0, 1e-12);
    // Distance 15 becomes parameter 7.5 and then the point (9, 12, 0).
    ASSERT_EQ(longRod.getPointAtDist(15.0, point), Acad::eOk);
    EXPECT_TRUE(point.isEqualTo(AcGePoint3d(9, 12, 0)));

    AcGeVector3d deriv;
    ASSERT_EQ(longRod.getFirstDeriv(AcGePoint3d(6, 8, 0), deriv), Acad::eOk);
    EXPECT_TRUE(deriv.isEqualTo(AcGeVector3d(1.2, 1.6, 0)));
    // The right answer is the zero vector, so deriv starts as something else to show that it was
    // written.
    deriv.set(1, 1, 1);
    ASSERT_EQ(longRod.getSecondDeriv(AcGePoint3d(6, 8, 0), deriv), Acad::eOk);
    EXPECT_TRUE(deriv.isZeroLength());

    // A point off the curve and a distance beyond it are refused, outputs untouched.
    const AcGePoint3d off(3, 5, 0);
    dist = -1.0;
    deriv.set(7, 7, 7);
    point.set(-1, -1, -1);
    EXPECT_EQ(longRod.getDistAtPoint(off, dist), Acad::eInvalidInput);
    EXPECT_EQ(longRod.getFirstDeriv(off, deriv), Acad::eInvalidInput);
    EXPECT_EQ(longRod.getSecondDeriv(off, deriv), Acad::eInvalidInput);
    // The rod is 20 long, so getParamAtDist already refuses 20.5 and no point is computed.
    EXPECT_EQ(longRod.getPointAtDist(20.5, point), Acad::eInvalidInput);
    EXPECT_EQ(dist, -1.0);
    EXPECT_EQ(deriv, AcGeVector3d(7, 7, 7));
    EXPECT_EQ(point, AcGePoint3d(-1, -1, -1));
}

TEST_F(DbCurveBaseTest, SplitByPointsHandsTheParametersOnInTheGivenOrder)
{
    AcGePoint3dArray points;
    // (4.2, 5.6) dot (6, 8) is 70, over the squared length 100 gives t = 0.7.
    points.append(AcGePoint3d(5.2, 6.6, 0)); // parameter 7
    points.append(AcGePoint3d(1.6, 1.8, 0)); // parameter 1
    // The first point again: the base must neither sort the parameters nor drop repeats.
    points.append(AcGePoint3d(5.2, 6.6, 0));
    AcDbVoidPtrArray segments;
    ASSERT_EQ(rod.getSplitCurves(points, segments), Acad::eOk);
    ASSERT_EQ(rod.splitParams.size(), 3u);
    EXPECT_NEAR(rod.splitParams[0], 7.0, 1e-12);
    EXPECT_NEAR(rod.splitParams[1], 1.0, 1e-12);
    EXPECT_NEAR(rod.splitParams[2], 7.0, 1e-12);

    // One point off the curve refuses the split before the class is asked.
    rod.splitParams.clear();
    // The origin lies before the start, at t = -14 / 100. The three points ahead of it are still
    // good, so the empty log shows that all points are converted before the split is passed on.
    points.append(AcGePoint3d(0, 0, 0));
    EXPECT_EQ(rod.getSplitCurves(points, segments), Acad::eInvalidInput);
    EXPECT_TRUE(rod.splitParams.empty());
    EXPECT_TRUE(segments.isEmpty());
}

// The given-normal offset: the curve's own normal (its plane's, or the coordinate system's
// for a straight curve) decides the sign; any other plane is not the curve's.
TEST_F(DbCurveBaseTest, OffsetGivenAPlaneNormalFollowsTheCurvesNormal)
{
    struct Case
    {
        const char* what;
        AcDb::Planarity planarity;
        AcGeVector3d curveNormal;
        AcGeVector3d planeNormal;
        Acad::ErrorStatus expected;
        double handedOn; // of an offset of 2.5
    };
    // The normal (0, 0, 3) shows that only direction counts, not length. In the rows marked
    // kLinear the normal can reach the base only through getEcs.
    const Case cases[] = {
        {"same normal", AcDb::kPlanar, AcGeVector3d::kZAxis, AcGeVector3d(0, 0, 3), Acad::eOk, 2.5},
        {"opposite normal", AcDb::kPlanar, AcGeVector3d::kZAxis, AcGeVector3d(0, 0, -1), Acad::eOk, -2.5},
        {"tilted plane", AcDb::kPlanar, AcGeVector3d::kZAxis, AcGeVector3d(0, 1, 1), Acad::eNotApplicable, 0},
        {"straight, its normal", AcDb::kLinear, AcGeVector3d(0, 0, -1), AcGeVector3d::kZAxis, Acad::eOk,
         -2.5},
        {"straight, other plane", AcDb::kLinear, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis,
         Acad::eNotApplicable, 0},
        {"not planar", AcDb::kNonPlanar, AcGeVector3d::kZAxis, AcGeVector3d::kZAxis, Acad::eNotApplicable, 0},
        {"zero normal", AcDb::kPlanar, AcGeVector3d::kZAxis, AcGeVector3d(0, 0, 0), Acad::eInvalidInput, 0},
    };
    for (const Case& c : cases)
    {
        // All rows share the fixture's rod, so its plane data and log are set afresh for each.
        rod.planarity = c.planarity;
        rod.normal = c.curveNormal;
        rod.offsetDistances.clear();
        AcDbVoidPtrArray curves;
        EXPECT_EQ(rod.getOffsetCurvesGivenPlaneNormal(c.planeNormal, 2.5, curves), c.expected) << c.what;
        if (c.expected == Acad::eOk)
        {
            // ASSERT leaves the test on a wrong size, which guards the index on the next line.
            ASSERT_EQ(rod.offsetDistances.size(), 1u) << c.what;
            // An exact comparison is fine, as only the sign of 2.5 may change.
            EXPECT_EQ(rod.offsetDistances[0], c.handedOn) << c.what;
            EXPECT_EQ(curves.length(), 1) << c.what;
        }
        else
        {
            EXPECT_TRUE(rod.offsetDistances.empty()) << c.what;
            EXPECT_TRUE(curves.isEmpty()) << c.what;
        }
        deleteAll(curves);
    }
}

TEST_F(DbCurveBaseTest, OrthoProjectionProjectsAlongThePlaneNormal)
{
    const AcGePlane tilted(AcGePoint3d(0, 0, 5), AcGeVector3d(0, 1, 1));
    AcDbCurve* projected = nullptr;
    EXPECT_EQ(rod.getOrthoProjectedCurve(tilted, projected), Acad::eNotApplicable);
    ASSERT_EQ(rod.projectionDirs.size(), 1u);
    // isParallelTo leaves the length of the direction open.
    EXPECT_TRUE(rod.projectionDirs[0].isParallelTo(AcGeVector3d(0, 1, 1)));
    EXPECT_EQ(projected, nullptr);
}

// Without geometry nothing is invented: every member answers eNotImplementedYet.
TEST_F(DbCurveBaseTest, ACurveWithoutGeometryAnswersNotImplemented)
{
    CurveTestEmpty empty;
    double value = 0.0;
    AcGePoint3d point;
    AcGeVector3d vector;
    AcDbVoidPtrArray curves;
    AcGeDoubleArray params;
    // Both split forms get one entry, so that they are not asked about an empty list.
    params.append(0.5);
    AcGePoint3dArray points;
    points.append(point);
    AcDbCurve* projected = nullptr;
    AcDbSpline* spline = nullptr;
    const Acad::ErrorStatus answers[] = {
        empty.getStartParam(value),
        empty.getEndParam(value),
        empty.getStartPoint(point),
        empty.getEndPoint(point),
        empty.getPointAtParam(0.0, point),
        empty.getParamAtPoint(point, value),
        empty.getDistAtParam(0.0, value),
        empty.getParamAtDist(0.0, value),
        empty.getDistAtPoint(point, value),
        empty.getPointAtDist(0.0, point),
        empty.getFirstDeriv(0.0, vector),
        empty.getFirstDeriv(point, vector),
        empty.getSecondDeriv(0.0, vector),
        empty.getSecondDeriv(point, vector),
        empty.getClosestPointTo(point, point),
        empty.getClosestPointTo(point, AcGeVector3d::kZAxis, point),
        empty.getProjectedCurve(AcGePlane(), AcGeVector3d::kZAxis, projected),
        empty.getOrthoProjectedCurve(AcGePlane(), projected),
        empty.getOffsetCurves(1.0, curves),
        empty.getSpline(spline),
        empty.getSplitCurves(params, curves),
        empty.getSplitCurves(points, curves),
        empty.extend(1.0),
        empty.extend(Adesk::kTrue, point),
        empty.getArea(value),
        empty.reverseCurve(),
    };
    // The printed index is the place in the list above, counted from 0: 8 is getDistAtPoint.
    for (size_t i = 0; i < sizeof(answers) / sizeof(answers[0]); ++i)
        EXPECT_EQ(answers[i], Acad::eNotImplementedYet) << i;
    // The given-normal offset needs a plane, which the base entity does not have.
    EXPECT_EQ(empty.getOffsetCurvesGivenPlaneNormal(AcGeVector3d::kZAxis, 1.0, curves), Acad::eNotApplicable);
    EXPECT_TRUE(curves.isEmpty());
    EXPECT_FALSE(empty.isClosed());
    EXPECT_FALSE(empty.isPeriodic());
}
} // namespace dbCurveBaseTest
