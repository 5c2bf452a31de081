// The arc element: its constructions, the road-curve quantities against textbook formulas,
// the curve protocol of the equivalent host arc, drawing with its direction arrow, models,
// offsets, splits, extension and transforms, listing, and filing through DWG, the drawing
// file and DXF.

#include "ElementTestSupport.h"

#include "VdDbArc.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbArc.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/DxfMemoryFiler.h"
#include "ed/acedOutput.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"

#include "../host/db/WorkingDatabase.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace vdDbArcTest
{
namespace
{
using vdElementTest::appendToModelSpace;
using vdElementTest::drawn;
using vdElementTest::fileOut;
using vdElementTest::modelSpaceIds;
using vdElementTest::widePath;

constexpr double kPi = std::numbers::pi;
// Tolerance for values that pass through trigonometry. Checks that multiply by a radius use 1e-8,
// and those close to a half circle use 1e-6, because rounding grows with the size of the result.
constexpr double kTol = 1e-9;

// The tolerance applies to each coordinate separately, not to the distance between the points.
// With a tolerance of 0.0 EXPECT_NEAR accepts nothing but equal values, which the filing checks
// below depend on.
void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = kTol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Compares components, so the length counts as well as the direction: a normal of (0, 0, 2) would
// fail against kZAxis.
void expectVector(const AcGeVector3d& actual, const AcGeVector3d& expected, double tol = kTol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Gives expected points without calling the arc under test. The angle is in radians
// counter-clockwise from +X, and the z of the centre carries over to the result.
AcGePoint3d onCircle(const AcGePoint3d& centre, double radius, double angle)
{
    return centre + AcGeVector3d(std::cos(angle), std::sin(angle), 0.0) * radius;
}

// Brings an angle into the range from 0 up to 2 pi. std::fmod keeps the sign of its argument, so a
// negative remainder needs one more turn: -2.494 becomes 3.789.
double wrapped(double angle)
{
    angle = std::fmod(angle, 2.0 * kPi);
    return angle < 0.0 ? angle + 2.0 * kPi : angle;
}

// Every field a file keeps.
void expectSameArc(const VdDbArc& actual, const VdDbArc& expected)
{
    // The tolerance of 0.0 demands that coordinates survive filing and cloning bit for bit. Radius
    // and sweep are not compared, since they follow from the points, the normal and the flags.
    expectPoint(actual.center(), expected.center(), 0.0);
    expectPoint(actual.startPoint(), expected.startPoint(), 0.0);
    expectPoint(actual.endPoint(), expected.endPoint(), 0.0);
    expectVector(actual.normal(), expected.normal(), 0.0);
    EXPECT_EQ(actual.isClockWise(), expected.isClockWise());
    EXPECT_EQ(actual.isGreaterPI(), expected.isGreaterPI());
    EXPECT_EQ(actual.arrowVisibility(), expected.arrowVisibility());
    EXPECT_EQ(actual.blockType(), expected.blockType());
    EXPECT_EQ(actual.ApproximateArc(), expected.ApproximateArc());
    // Colour is part of the base entity and is not compared here; a test that needs it checks it
    // separately.
    EXPECT_EQ(actual.number(), expected.number());
}

// An arc with the protected recomputation of its flag reachable.
class ArcWithFlagUpdate : public VdDbArc
{
public:
    using VdDbArc::VdDbArc;
    // Lets a test run the recomputation on a freshly constructed arc and compare the outcome with
    // the flag the constructor has set.
    Acad::ErrorStatus update() { return updateGreatePI(); }
};

class VdDbArcTest : public ::testing::Test
{
protected:
    // The module is loaded once for the suite, before the first test, because creating the class
    // through its descriptor needs it registered.
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }

    // gtest builds a new fixture object for each test, so this member is constructed anew each
    // time. Tests below reach the working database through acdbHostApplicationServices(), for
    // instance for the continuous linetype and the display precision.
    WorkingDatabase m_working;
};

TEST_F(VdDbArcTest, IsRegisteredAsACurveElementWithItsDxfName)
{
    AcRxClass* cls = VdDbArc::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->myParent(), VdDbCurve::desc());
    EXPECT_STREQ(cls->dxfName(), L"VDDBARC");
    EXPECT_STREQ(cls->appName(), L"VdObjects|Базовый примитив - Кривая");
    // Creates the object through the class descriptor instead of the constructor, so the values
    // checked next are those of a default arc. The unique_ptr owns the object; arc merely points
    // into it.
    std::unique_ptr<AcRxObject> made(cls->create());
    VdDbArc* arc = VdDbArc::cast(made.get());
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->isClockWise(), 1);
    EXPECT_EQ(arc->isGreaterPI(), 0);
    EXPECT_EQ(arc->arrowVisibility(), 1);
    EXPECT_EQ(arc->ApproximateArc(), 1.0);
    EXPECT_EQ(arc->number(), -1);
    // The zero normal and the number -1 mark an arc nobody has set. The DXF test uses the same two
    // values to prove that a refused read left its target alone.
    EXPECT_TRUE(arc->normal().isZeroLength());
    // A default arc has no host arc to answer the curve protocol.
    double param = 0.0;
    EXPECT_EQ(arc->getEndParam(param), Acad::eDegenerateGeometry);

    CLSID id{};
    ASSERT_EQ(arc->getClassID(&id), Acad::eOk);
    EXPECT_EQ(id.Data1, 0x0D0D046Du);
}

// Road-curve quantities of counter-clockwise arcs of radius 25 against the textbook:
// length R*D, chord 2R sin(D/2), and of the deflection f (D, or 2 pi - D past a half circle)
// tangent R tan(f/2), bisector R (sec(f/2) - 1), domer 2T - R f.
TEST_F(VdDbArcTest, RoadCurveQuantitiesMatchTheTextbook)
{
    const AcGePoint3d centre(100, 50, 7);
    const double r = 25.0;
    // 180 degrees is absent because the tangents are then parallel and have no vertex; the half
    // circle has its own test. At 179 degrees the tangent is already 25 tan(89.5 deg), about 2865,
    // hence the looser 1e-6 below.
    for (const double degrees : {30.0, 60.0, 120.0, 179.0, 200.0, 300.0})
    {
        SCOPED_TRACE(degrees);
        const double sweep = degrees * kPi / 180.0;
        const double from = 0.4;
        VdDbArc arc(centre, r, from, from + sweep, 0);
        // Past a half circle the tangents meet at the angle of the remaining arc. For 300 degrees
        // the deflection is 60, which gives a tangent of 25 tan 30 = 14.434, a bisector of 3.868
        // and a domer of 28.868 - 26.180 = 2.688.
        const double deflection = sweep < kPi ? sweep : 2.0 * kPi - sweep;
        EXPECT_EQ(arc.isGreaterPI(), sweep > kPi ? 1 : 0);
        EXPECT_NEAR(arc.radius(), r, kTol);
        EXPECT_NEAR(arc.curvature(), 1.0 / r, kTol);
        EXPECT_NEAR(arc.totalAngle(), sweep, kTol);
        EXPECT_NEAR(arc.length(), r * sweep, 1e-8);
        // The chord needs no switch to the deflection, because sin(D/2) equals sin(pi - D/2). For
        // 300 degrees it is 50 sin 150 = 25.
        EXPECT_NEAR(arc.horda(), 2.0 * r * std::sin(sweep / 2.0), 1e-8);
        EXPECT_NEAR(arc.tangent(), r * std::tan(deflection / 2.0), 1e-6);
        EXPECT_NEAR(arc.bisector(), r * (1.0 / std::cos(deflection / 2.0) - 1.0), 1e-6);
        EXPECT_NEAR(arc.domer(), 2.0 * r * std::tan(deflection / 2.0) - r * deflection, 1e-6);
        expectPoint(arc.startPoint(), onCircle(centre, r, from));
        expectPoint(arc.endPoint(), onCircle(centre, r, from + sweep));
        expectPoint(arc.middlePoint(), onCircle(centre, r, from + sweep / 2.0));
        EXPECT_NEAR(arc.startAngle(), from, kTol);
        // The largest end angle here is 0.4 + 5.236 = 5.636, still below 2 pi, so wrapping changes
        // none of these cases.
        EXPECT_NEAR(arc.endAngle(), wrapped(from + sweep), kTol);
        // The vertex lies on the bisector at R / cos(f/2) from the centre, on the side of the
        // middle for less than a half circle and opposite it beyond.
        AcGePoint3d vertex;
        ASSERT_TRUE(arc.centerBlockPoint(vertex));
        // A negative side makes onCircle step away from the middle of the arc. For 300 degrees the
        // signed distance is -25 / cos 30 = -28.868.
        const double side = sweep < kPi ? 1.0 : -1.0;
        expectPoint(vertex, onCircle(centre, side * r / std::cos(deflection / 2.0), from + sweep / 2.0), 1e-6);
        // Azimuths of the tangents pointing clockwise about the centre: pi - angle.
        EXPECT_NEAR(arc.startAzimuth(), wrapped(kPi - from), kTol);
        // The clockwise tangent at the angle a is (sin a, -cos a). Measured clockwise from +Y that
        // direction has the azimuth pi - a. The 300 degree arc ends at pi - 0.4 - 5.236 = -2.494,
        // which wraps to 3.789.
        EXPECT_NEAR(arc.endAzimuth(), wrapped(kPi - from - sweep), kTol);
    }
}

TEST_F(VdDbArcTest, AClockwiseArcTravelsFromItsStartAndReportsHostAngles)
{
    const AcGePoint3d centre(5, 5, 0);
    // Clockwise from the angle 1.5 to 0.3: a short arc.
    VdDbArc arc(centre, 10.0, 1.5, 0.3, 1);
    EXPECT_EQ(arc.isClockWise(), 1);
    EXPECT_EQ(arc.isGreaterPI(), 0);
    expectPoint(arc.startPoint(), onCircle(centre, 10, 1.5));
    expectPoint(arc.endPoint(), onCircle(centre, 10, 0.3));
    // startAngle() and endAngle() follow the counter-clockwise host arc, not the travel. For a
    // clockwise arc startAngle() is therefore the angle of endPoint(), here 0.3, and endAngle()
    // that of startPoint().
    EXPECT_NEAR(arc.startAngle(), 0.3, kTol);
    EXPECT_NEAR(arc.endAngle(), 1.5, kTol);
    EXPECT_NEAR(arc.totalAngle(), 1.2, kTol);
    // The start point is the stored one; the host parameters begin at the end point.
    AcGePoint3d point;
    ASSERT_EQ(arc.getStartPoint(point), Acad::eOk);
    expectPoint(point, onCircle(centre, 10, 1.5));
    double param = 0.0;
    ASSERT_EQ(arc.getStartParam(param), Acad::eOk);
    EXPECT_NEAR(param, 0.3, kTol);
    ASSERT_EQ(arc.getPointAtParam(param, point), Acad::eOk);
    expectPoint(point, arc.endPoint());
    // Travelling clockwise, the start azimuth is the direction of travel.
    EXPECT_NEAR(arc.startAzimuth(), wrapped(kPi - 1.5), kTol);

    // The same two points travelled clockwise the long way.
    VdDbArc longWay(centre, 10.0, 0.3, 1.5, 1);
    // Going clockwise from 0.3 to 1.5 covers 2 pi - 1.2 = 5.083, more than pi, so the flag is set
    // although the two points are the same as before.
    EXPECT_EQ(longWay.isGreaterPI(), 1);
    EXPECT_NEAR(longWay.totalAngle(), 2.0 * kPi - 1.2, kTol);
    EXPECT_NEAR(longWay.length(), 10.0 * (2.0 * kPi - 1.2), 1e-8);
    // The long arc has its middle diametrically opposite the middle of the short one, which lies
    // at 0.9.
    expectPoint(longWay.middlePoint(), onCircle(centre, 10, 0.9 + kPi));
    // Deflection 1.2 with the vertex beyond the short arc.
    EXPECT_NEAR(longWay.tangent(), 10.0 * std::tan(0.6), 1e-8);
    // The deflection of 1.2 enters as the arc length 10 * 1.2 = 12, so the domer is 13.683 - 12 =
    // 1.683.
    EXPECT_NEAR(longWay.domer(), 20.0 * std::tan(0.6) - 12.0, 1e-8);
}

// The host arc's parameters are its angles: distances R * (p - start), derivatives of
// R (cos p, sin p).
TEST_F(VdDbArcTest, AnswersTheCurveProtocolThroughTheEquivalentHostArc)
{
    const AcGePoint3d centre(5, 5, 0);
    const double r = 10.0;
    VdDbArc arc(centre, r, 0.3, 1.5, 0);
    EXPECT_FALSE(arc.isClosed());
    EXPECT_FALSE(arc.isPeriodic());
    EXPECT_TRUE(arc.isPlanar());
    double param = 0.0;
    ASSERT_EQ(arc.getStartParam(param), Acad::eOk);
    EXPECT_NEAR(param, 0.3, kTol);
    ASSERT_EQ(arc.getEndParam(param), Acad::eOk);
    EXPECT_NEAR(param, 1.5, kTol);
    AcGePoint3d point;
    ASSERT_EQ(arc.getPointAtParam(0.9, point), Acad::eOk);
    expectPoint(point, arc.middlePoint());
    double dist = 0.0;
    ASSERT_EQ(arc.getDistAtParam(0.9, dist), Acad::eOk);
    // Distances count from the start parameter: 10 * (0.9 - 0.3) = 6. The reverse call below turns
    // 3.0 into 0.3 + 3 / 10 = 0.6, and the point at 1.1 lies at 8.
    EXPECT_NEAR(dist, 6.0, 1e-8);
    ASSERT_EQ(arc.getParamAtDist(3.0, param), Acad::eOk);
    EXPECT_NEAR(param, 0.6, 1e-9);
    ASSERT_EQ(arc.getPointAtDist(3.0, point), Acad::eOk);
    expectPoint(point, onCircle(centre, r, 0.6));
    ASSERT_EQ(arc.getParamAtPoint(onCircle(centre, r, 1.1), param), Acad::eOk);
    EXPECT_NEAR(param, 1.1, 1e-9);
    ASSERT_EQ(arc.getDistAtPoint(onCircle(centre, r, 1.1), dist), Acad::eOk);
    EXPECT_NEAR(dist, 8.0, 1e-8);
    // The angle 2.5 is on the full circle but outside the range from 0.3 to 1.5, so the query has
    // to fail. The exact status is left open.
    EXPECT_NE(arc.getParamAtPoint(onCircle(centre, r, 2.5), param), Acad::eOk);

    AcGeVector3d deriv;
    ASSERT_EQ(arc.getFirstDeriv(1.0, deriv), Acad::eOk);
    // The derivative is taken by angle, so its length is the radius 10 and not 1. The second
    // derivative has the same length and points at the centre.
    expectVector(deriv, AcGeVector3d(-std::sin(1.0), std::cos(1.0), 0) * r);
    ASSERT_EQ(arc.getFirstDeriv(onCircle(centre, r, 1.0), deriv), Acad::eOk);
    expectVector(deriv, AcGeVector3d(-std::sin(1.0), std::cos(1.0), 0) * r, 1e-8);
    ASSERT_EQ(arc.getSecondDeriv(1.0, deriv), Acad::eOk);
    expectVector(deriv, AcGeVector3d(-std::cos(1.0), -std::sin(1.0), 0) * r);

    // A point at twice the radius is projected radially onto the arc. The next query, at the angle
    // 3.0, lies past the end and must return the end at 1.5 instead of a point on the extended
    // circle.
    ASSERT_EQ(arc.getClosestPointTo(onCircle(centre, 2.0 * r, 0.9), point), Acad::eOk);
    expectPoint(point, arc.middlePoint());
    ASSERT_EQ(arc.getClosestPointTo(onCircle(centre, r, 3.0), point), Acad::eOk);
    expectPoint(point, onCircle(centre, r, 1.5));

    // The circular segment between the arc and its chord: R^2 (t - sin t) / 2.
    double area = 0.0;
    ASSERT_EQ(arc.getArea(area), Acad::eOk);
    // The arc is open, so its area is closed by the chord: 100 * (1.2 - sin 1.2) / 2 is about
    // 13.398.
    EXPECT_NEAR(area, r * r * (1.2 - std::sin(1.2)) / 2.0, 1e-8);

    // Planar only when start, end and centre share their z exactly.
    VdDbArc lifted(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 1e-12), 0);
    EXPECT_FALSE(lifted.isPlanar());
}

TEST_F(VdDbArcTest, ThreePointsAreStoredCounterClockwiseAboutAnUpwardNormal)
{
    const AcGePoint3d p1(10, 0, 0);
    const AcGePoint3d p2(0, 10, 0);
    const AcGePoint3d p3(-10, 0, 0);
    VdDbArc ccw(p1, p2, p3);
    expectPoint(ccw.startPoint(), p1);
    expectPoint(ccw.endPoint(), p3);
    expectPoint(ccw.center(), AcGePoint3d(0, 0, 0));
    expectVector(ccw.normal(), AcGeVector3d::kZAxis);
    EXPECT_EQ(ccw.isClockWise(), 0);
    expectPoint(ccw.middlePoint(), p2);

    // Turning clockwise in plan: stored from p3 to p1, through p2 below.
    const AcGePoint3d below(0, -10, 0);
    // Because the arc is stored counter-clockwise, startPoint() can be the third argument instead
    // of the first. A caller must not assume that the order it passed in is kept.
    VdDbArc cw(p1, below, p3);
    expectPoint(cw.startPoint(), p3);
    expectPoint(cw.endPoint(), p1);
    expectVector(cw.normal(), AcGeVector3d::kZAxis);
    expectPoint(cw.middlePoint(), below);

    // More than a half circle.
    VdDbArc big(AcGePoint3d(10, 0, 0), onCircle(AcGePoint3d::kOrigin, 10, 2.0), onCircle(AcGePoint3d::kOrigin, 10, 4.0));
    // The points lie at the angles 0, 2 and 4, so the sweep through the middle one is 4.0, which
    // exceeds pi.
    EXPECT_EQ(big.isGreaterPI(), 1);
    EXPECT_NEAR(big.totalAngle(), 4.0, 1e-9);

    // Equal or aligned points are refused and change nothing.
    for (const auto& points : {std::array<AcGePoint3d, 3>{p1, p1, p3}, std::array<AcGePoint3d, 3>{p1, p2, p2},
                               std::array<AcGePoint3d, 3>{p1, AcGePoint3d(0, 0, 0), p3}})
    {
        // The three triples are an equal first pair, an equal last pair, and points on one line,
        // which no circle passes through. The ends are checked after each refusal to show that the
        // earlier arc is still in place.
        EXPECT_EQ(ccw.set(points[0], points[1], points[2]), Acad::eInvalidInput);
        expectPoint(ccw.startPoint(), p1);
        expectPoint(ccw.endPoint(), p3);
    }
}

TEST_F(VdDbArcTest, StartCentreEndKeepsThePointsAndAHalfCircleHasNoVertex)
{
    VdDbArc half(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(-10, 0, 0), 0);
    // Start, centre and end lie on one line, so they span no plane and their cross product gives
    // no normal. The arc still has to come out with +Z.
    expectVector(half.normal(), AcGeVector3d::kZAxis);
    EXPECT_EQ(half.isGreaterPI(), 0);
    AcGePoint3d vertex;
    EXPECT_FALSE(half.centerBlockPoint(vertex));
    // The tangent of half a half circle has no finite value, so tangent and bisector are reported
    // as exactly 0. The domer then keeps just its arc term, 2 * 0 - 10 pi = -31.416.
    EXPECT_EQ(half.tangent(), 0.0);
    EXPECT_EQ(half.bisector(), 0.0);
    EXPECT_NEAR(half.domer(), -10.0 * kPi, 1e-9);
    // The direction of travel decides which half: counter-clockwise goes over the top.
    expectPoint(half.middlePoint(), AcGePoint3d(0, 10, 0));
    double param = 0.0;
    AcGePoint3d point;
    ASSERT_EQ(half.getStartParam(param), Acad::eOk);
    ASSERT_EQ(half.getPointAtParam(param + kPi / 2.0, point), Acad::eOk);
    expectPoint(point, AcGePoint3d(0, 10, 0));
    VdDbArc under(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(-10, 0, 0), 1);
    expectPoint(under.middlePoint(), AcGePoint3d(0, -10, 0));
    // The host arc of this clockwise half starts at the end point (-10, 0), at the angle pi. A
    // quarter turn further is 3 pi / 2, the lowest point.
    ASSERT_EQ(under.getStartParam(param), Acad::eOk);
    ASSERT_EQ(under.getPointAtParam(param + kPi / 2.0, point), Acad::eOk);
    expectPoint(point, AcGePoint3d(0, -10, 0));

    // A clockwise quarter, and the same points counter-clockwise: three quarters.
    VdDbArc quarter(AcGePoint3d(0, 10, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), 1);
    EXPECT_EQ(quarter.isGreaterPI(), 0);
    EXPECT_NEAR(quarter.totalAngle(), kPi / 2.0, kTol);
    // From (0, 10) counter-clockwise to (10, 0) leads over the left and the bottom, 270 degrees.
    // The direction argument alone separates this arc from the quarter above.
    VdDbArc most(AcGePoint3d(0, 10, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), 0);
    EXPECT_EQ(most.isGreaterPI(), 1);
    EXPECT_NEAR(most.totalAngle(), 1.5 * kPi, kTol);

    // Refused in turn: a start that coincides with the centre, a negative radius and a normal
    // without length. The flag is read afterwards to show that the three-quarter arc was not
    // replaced.
    EXPECT_EQ(most.set(AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2), 0), Acad::eInvalidInput);
    EXPECT_EQ(most.set(AcGePoint3d::kOrigin, -1.0, 0.0, 1.0, 0), Acad::eInvalidInput);
    EXPECT_EQ(most.set(AcGePoint3d::kOrigin, AcGeVector3d(0, 0, 0), 1.0, 0.0, 1.0, 0), Acad::eInvalidInput);
    EXPECT_EQ(most.isGreaterPI(), 1);
}

TEST_F(VdDbArcTest, DirectionAndComplementSwitches)
{
    const AcGePoint3d centre(0, 0, 0);
    VdDbArc arc(centre, 10.0, 0.0, 1.0, 0);
    const AcGePoint3d middle = arc.middlePoint();
    // Setting the direction the arc already has must not exchange the points.
    arc.setIsClockWise(0);
    expectPoint(arc.startPoint(), onCircle(centre, 10, 0.0));
    // The other direction: the points exchange, the arc stays.
    arc.setIsClockWise(1);
    expectPoint(arc.startPoint(), onCircle(centre, 10, 1.0));
    expectPoint(arc.endPoint(), onCircle(centre, 10, 0.0));
    expectPoint(arc.middlePoint(), middle);
    EXPECT_NEAR(arc.totalAngle(), 1.0, kTol);

    // The complement between the same points, from the same start.
    EXPECT_EQ(arc.setIsGreaterPI(0), 0);
    EXPECT_EQ(arc.setIsGreaterPI(1), 1);
    expectPoint(arc.startPoint(), onCircle(centre, 10, 1.0));
    // With the start kept at the angle 1.0, the complement can be reached only by turning the
    // other way, so the clockwise flag flips too. The middle moves from 0.5 to 0.5 + pi.
    EXPECT_EQ(arc.isClockWise(), 0);
    EXPECT_NEAR(arc.totalAngle(), 2.0 * kPi - 1.0, kTol);
    expectPoint(arc.middlePoint(), onCircle(centre, 10, 0.5 + kPi));

    // The recomputed flag agrees with the construction's, both ways round.
    const struct
    {
        double from;
        double to;
        int clockwise;
        int greater;
    } cases[] = {{0.0, 2.0, 0, 0}, {0.0, 4.0, 0, 1}, {2.0, 0.0, 1, 0}, {0.0, 2.0, 1, 1}};
    for (const auto& c : cases)
    {
        // The flag depends on the direction as well as on the angles: from 0 to 2 is a sweep of
        // 2.0 counter-clockwise, but 2 pi - 2 = 4.283 clockwise, which is past pi.
        ArcWithFlagUpdate check(centre, 10.0, c.from, c.to, c.clockwise);
        ASSERT_EQ(check.update(), Acad::eOk);
        EXPECT_EQ(check.isGreaterPI(), c.greater) << c.from << " " << c.to << " " << c.clockwise;
    }
}

TEST_F(VdDbArcTest, SettersKeepTheirRanges)
{
    VdDbArc arc(AcGePoint3d::kOrigin, 5.0, 0.0, 1.0, 0);
    // The sign is dropped first and the size is then held between 0.1 and 10000, so -0.05 becomes
    // 0.1 and -3.5 becomes 3.5. Zero is exempt and stays zero. The setter answers eOk even when it
    // stores something other than the given value.
    const struct
    {
        double given;
        double stored;
    } steps[] = {{-0.05, 0.1}, {20000.0, 10000.0}, {0.0, 0.0}, {-3.5, 3.5}, {0.1, 0.1}};
    for (const auto& s : steps)
    {
        EXPECT_EQ(arc.setApproximateArc(s.given), Acad::eOk);
        EXPECT_EQ(arc.ApproximateArc(), s.stored) << s.given;
    }
    // The array starts with a point in it, so an empty result proves that it is cleared. A step of
    // zero means no samples and still counts as success.
    AcGePoint3dArray points;
    points.append(AcGePoint3d::kOrigin);
    arc.setApproximateArc(0.0);
    ASSERT_EQ(arc.getSamplePoints(points), Acad::eOk);
    EXPECT_TRUE(points.isEmpty());

    EXPECT_EQ(arc.setNormal(AcGeVector3d(0, 0, 0)), 0);
    EXPECT_EQ(arc.setNormal(AcGeVector3d(0, 0, 2)), 1);
    EXPECT_EQ(arc.setBlockType(VdDbArc::kBlockTangentsAngle), 1);
    // Values outside the range are refused and not cut down: 256 reduced to a byte would be 0 and
    // would pass unnoticed. The earlier block type has to survive both attempts.
    EXPECT_EQ(arc.setBlockType(static_cast<VdDbArc::BlockType>(256)), 0);
    EXPECT_EQ(arc.setBlockType(static_cast<VdDbArc::BlockType>(-3)), 0);
    EXPECT_EQ(arc.blockType(), VdDbArc::kBlockTangentsAngle);
    // The flag reads back as 1 and not as the 5 that was passed.
    arc.setArrowVisibility(5);
    EXPECT_EQ(arc.arrowVisibility(), 1);
}

// n = ceil(L / step), one more when it is 1 or less; n + 2 points evenly along the plan arc.
TEST_F(VdDbArcTest, SamplesEveryStepAlongThePlanArc)
{
    // With radius 1 and the default step 1 the sweep is also the length over the step. 2.5 gives n
    // = 3 and 5 points, 0.5 gives n = 1, raised to 2, and 4 points, 3.2 gives n = 4 and 6 points.
    const struct
    {
        double sweep;
        size_t count;
    } cases[] = {{2.5, 5}, {0.5, 4}, {3.2, 6}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sweep);
        VdDbArc arc(AcGePoint3d(1, 2, 0), 1.0, 0.2, 0.2 + c.sweep, 0);
        AcGePoint3dArray points;
        ASSERT_EQ(arc.getSamplePoints(points), Acad::eOk);
        ASSERT_EQ(static_cast<size_t>(points.length()), c.count);
        for (int i = 0; i < points.length(); ++i)
            expectPoint(points[i], onCircle(AcGePoint3d(1, 2, 0), 1.0, 0.2 + c.sweep * i / (points.length() - 1)));
    }
    // Clockwise: from the start backwards; the heights run from the start's to the end's.
    VdDbArc arc(AcGePoint3d(0, 0, 0), 10.0, 1.0, 0.0, 1);
    arc.setApproximateArc(4.0); // L = 10 -> n = 3 -> 5 points
    AcGePoint3dArray points;
    ASSERT_EQ(arc.getSamplePoints(points), Acad::eOk);
    // Five points make four intervals of 0.25 radians, 2.5 units each. The step of 4 is thus an
    // upper bound for the spacing, not the spacing itself.
    ASSERT_EQ(points.length(), 5);
    for (int i = 0; i < 5; ++i)
        expectPoint(points[i], onCircle(AcGePoint3d::kOrigin, 10.0, 1.0 - i / 4.0));
}

// The arc through start, middle and end; the arrow outline tip, base - s, base + s, tip with
// its tip 0.5425 L along the travel, its base 0.0425 L before the middle, s 0.012 L across.
TEST_F(VdDbArcTest, DrawsTheArcAndTheDirectionArrow)
{
    const AcGePoint3d centre(50, 60, 0);
    const double r = 100.0;
    for (const int clockwise : {0, 1})
    {
        SCOPED_TRACE(clockwise);
        const double from = clockwise ? 1.5 : 0.2;
        const double to = clockwise ? 0.2 : 1.5;
        VdDbArc arc(centre, r, from, to, clockwise);
        const double length = r * 1.3;
        const vdhost::GiDisplayList list = drawn(arc);
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].kind, vdhost::GiPrimitive::kArc);
        EXPECT_NEAR(list[0].radius, r, 1e-9);
        expectPoint(list[0].center, centre, 1e-9);
        EXPECT_NEAR(list[0].sweep, 1.3, 1e-9);

        // Along the travel: counter-clockwise adds to the angle, clockwise takes from it.
        const double sense = clockwise ? -1.0 : 1.0;
        // With the length 130, counter-clockwise from 0.2 puts the tip at 0.2 + 0.70525 = 0.90525
        // and the base at 0.79475, on either side of the middle at 0.85. Clockwise from 1.5 the
        // two angles change places.
        const AcGePoint3d tip = onCircle(centre, r, from + sense * (0.5425 * length) / r);
        const AcGePoint3d base = onCircle(centre, r, from + sense * (0.4575 * length) / r);
        // Exchanging the points for a clockwise arc makes u point towards the growing angle in
        // both directions. Its left normal s then points towards the centre, so base - s is the
        // outer corner and base + s the inner one whichever way the arc travels.
        const AcGePoint3d p1 = clockwise ? base : tip;
        const AcGePoint3d p2 = clockwise ? tip : base;
        const AcGeVector3d u = (p1 - p2).normal();
        const AcGeVector3d s = AcGeVector3d(-u.y, u.x, 0) * (0.012 * length);
        ASSERT_EQ(list[1].kind, vdhost::GiPrimitive::kPolyline);
        ASSERT_EQ(list[1].points.size(), 4u);
        expectPoint(list[1].points[0], tip, 1e-9);
        expectPoint(list[1].points[1], base - s, 1e-9);
        expectPoint(list[1].points[2], base + s, 1e-9);
        expectPoint(list[1].points[3], tip, 1e-9);
        // Tip and base are 0.085 of the length apart along the arc, 11.05, but the straight
        // distance is the chord, 200 sin 0.05525, about 11.044.
        EXPECT_NEAR(tip.distanceTo(base), 2.0 * r * std::sin(0.0425 * length / r), 1e-9);
        EXPECT_FALSE(list[1].filled);

        arc.setArrowVisibility(0);
        EXPECT_EQ(drawn(arc).size(), 1u);
    }
    // Start and end in one place: a segment of no length and no arrow.
    VdDbArc closed(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), 0);
    const vdhost::GiDisplayList list = drawn(closed);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, vdhost::GiPrimitive::kPolyline);

    vdhost::GiDisplayList none;
    vdhost::GiDisplayContext context(none);
    // For this regeneration type worldDraw has to return false and add nothing to the list the
    // context was given.
    context.setRegenType(kAcGiMaxRegenType);
    VdDbArc arc(centre, r, 0.0, 1.0, 0);
    EXPECT_FALSE(arc.worldDraw(&context.worldDraw()));
    EXPECT_TRUE(none.empty());
}

TEST_F(VdDbArcTest, PlanModelIsOnePolylineSegmentWithTheArcsBulge)
{
    for (const int clockwise : {0, 1})
    {
        SCOPED_TRACE(clockwise);
        VdDbArc arc(AcGePoint3d(0, 0, 3), 10.0, clockwise ? 2.0 : 0.0, clockwise ? 0.0 : 2.0, clockwise);
        arc.setColorIndex(4);
        AcArray<void*> entities;
        ASSERT_TRUE(arc.model2d(entities));
        ASSERT_EQ(entities.length(), 1);
        // The model comes back as raw pointers to new entities that the caller has to delete, so
        // the unique_ptr takes the polyline over at once.
        std::unique_ptr<AcDbPolyline> plan(AcDbPolyline::cast(static_cast<AcDbEntity*>(entities[0])));
        ASSERT_NE(plan, nullptr);
        ASSERT_EQ(plan->numVerts(), 2u);
        double bulge = 0.0;
        plan->getBulgeAt(0, bulge);
        // A polyline bulge is the tangent of a quarter of the sweep, negative for clockwise: tan
        // 0.5 = 0.546 for the sweep of 2.0.
        EXPECT_NEAR(bulge, (clockwise ? -1.0 : 1.0) * std::tan(2.0 / 4.0), 1e-9);
        AcGePoint2d first;
        plan->getPointAt(0, first);
        EXPECT_NEAR(first.x, arc.startPoint().x, kTol);
        EXPECT_NEAR(first.y, arc.startPoint().y, kTol);
        // The centre is at z = 3, yet the plan model lies at elevation 0: the height is dropped.
        EXPECT_EQ(plan->elevation(), 0.0);
        EXPECT_EQ(plan->colorIndex(), 4);
        EXPECT_EQ(plan->linetypeId(), acdbHostApplicationServices()->workingDatabase()->continuousLinetype());
        double length = 0.0;
        double endParam = 0.0;
        plan->getEndParam(endParam);
        plan->getDistAtParam(endParam, length);
        // The length 10 * 2 = 20 comes out only if the bulge is right; a straight segment between
        // the same vertices would measure 16.829.
        EXPECT_NEAR(length, 20.0, 1e-9);
    }
}

TEST_F(VdDbArcTest, OffsetsAndSplitsAreArcElementsThatKeepTheDirection)
{
    for (const int clockwise : {0, 1})
    {
        SCOPED_TRACE(clockwise);
        VdDbArc arc(AcGePoint3d::kOrigin, 10.0, clockwise ? kPi / 2 : 0.0, clockwise ? 0.0 : kPi / 2, clockwise);
        arc.setBlockType(VdDbArc::kBlockTangentsIntersection);
        arc.setArrowVisibility(0);
        arc.setNumber(9);
        arc.setColorIndex(1);
        AcDbVoidPtrArray curves;
        ASSERT_EQ(arc.getOffsetCurves(2.0, curves), Acad::eOk);
        ASSERT_EQ(curves.length(), 1);
        std::unique_ptr<VdDbArc> offset(VdDbArc::cast(static_cast<AcDbEntity*>(curves[0])));
        ASSERT_NE(offset, nullptr);
        // A positive distance enlarges the radius for both directions, so the sign does not depend
        // on the travel. The end points can be scaled by 1.2 because the centre is the origin.
        EXPECT_NEAR(offset->radius(), 12.0, 1e-9);
        EXPECT_EQ(offset->isClockWise(), clockwise);
        expectPoint(offset->startPoint(), arc.startPoint() * 1.2, 1e-9);
        expectPoint(offset->endPoint(), arc.endPoint() * 1.2, 1e-9);
        EXPECT_EQ(offset->blockType(), VdDbArc::kBlockTangentsIntersection);
        EXPECT_EQ(offset->arrowVisibility(), 0);
        // The offset is a new element and gets no number, while block type, arrow visibility and
        // colour are taken over from the source.
        EXPECT_EQ(offset->number(), -1);
        EXPECT_EQ(offset->colorIndex(), 1);

        AcGePoint3dArray at;
        at.append(onCircle(AcGePoint3d::kOrigin, 10.0, 0.5));
        AcDbVoidPtrArray pieces;
        ASSERT_EQ(arc.getSplitCurves(at, pieces), Acad::eOk);
        ASSERT_EQ(pieces.length(), 2);
        double total = 0.0;
        for (int i = 0; i < pieces.length(); ++i)
        {
            std::unique_ptr<VdDbArc> piece(VdDbArc::cast(static_cast<AcDbEntity*>(pieces[i])));
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->isClockWise(), clockwise);
            total += piece->length();
        }
        // The cut at 0.5 leaves pieces of length 5 and 10.708. Checking the sum, 5 pi = 15.708,
        // leaves the order of the pieces free, and that order may differ between the directions.
        EXPECT_NEAR(total, 5.0 * kPi, 1e-9);
    }
}

TEST_F(VdDbArcTest, ExtendingPastAHalfCircleKeepsTheFlagTrue)
{
    VdDbArc arc(AcGePoint3d::kOrigin, 10.0, 0.0, 2.0, 0);
    // The argument is a parameter of the host arc, that is an angle. Going from 2.0 to 4.0 passes
    // pi, so the flag has to be recomputed; with the old one the same end points would describe
    // the complement, with its middle on the opposite side.
    ASSERT_EQ(arc.extend(4.0), Acad::eOk);
    EXPECT_EQ(arc.isGreaterPI(), 1);
    EXPECT_NEAR(arc.totalAngle(), 4.0, 1e-9);
    expectPoint(arc.endPoint(), onCircle(AcGePoint3d::kOrigin, 10.0, 4.0), 1e-9);
    expectPoint(arc.middlePoint(), onCircle(AcGePoint3d::kOrigin, 10.0, 2.0), 1e-9);
    // Inside the arc: the host's refusal, nothing changed.
    EXPECT_NE(arc.extend(1.0), Acad::eOk);
    EXPECT_NEAR(arc.totalAngle(), 4.0, 1e-9);

    // A clockwise arc lengthened at its travel end, the host arc's start.
    VdDbArc cw(AcGePoint3d::kOrigin, 10.0, 1.0, 0.0, 1);
    // The first argument picks the start of the host arc, which is the travel end of a clockwise
    // element. The stored start at 1.0 stays put and the sweep grows from 1.0 to 1.5.
    ASSERT_EQ(cw.extend(true, onCircle(AcGePoint3d::kOrigin, 10.0, -0.5)), Acad::eOk);
    EXPECT_EQ(cw.isClockWise(), 1);
    expectPoint(cw.startPoint(), onCircle(AcGePoint3d::kOrigin, 10.0, 1.0), 1e-9);
    expectPoint(cw.endPoint(), onCircle(AcGePoint3d::kOrigin, 10.0, -0.5), 1e-9);
}

TEST_F(VdDbArcTest, TransformsKeepTheSameArcEvenInAMirror)
{
    const AcGePoint3d centre(5, 5, 0);
    VdDbArc arc(centre, 10.0, 0.3, 1.5, 0);
    arc.setNumber(3);
    const AcGePoint3d middle = arc.middlePoint();
    ASSERT_EQ(arc.transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3))), Acad::eOk);
    expectPoint(arc.middlePoint(), middle + AcGeVector3d(1, 2, 3), 1e-9);

    // Mirrored in the plane x = 0 the points go to the other side and stay on the arc.
    const AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis));
    AcDbEntity* copy = nullptr;
    ASSERT_EQ(arc.getTransformedCopy(mirror, copy), Acad::eOk);
    std::unique_ptr<VdDbArc> mirrored(VdDbArc::cast(copy));
    ASSERT_NE(mirrored, nullptr);
    AcGePoint3d expectedMiddle = arc.middlePoint();
    expectedMiddle.transformBy(mirror);
    AcGePoint3d expectedStart = arc.startPoint();
    expectedStart.transformBy(mirror);
    // A mirror reverses the sense of turning, and the end points alone cannot tell the arc from
    // its complement. The middle point and the total angle of 1.2, against 5.083 for the
    // complement, decide it.
    expectPoint(mirrored->startPoint(), expectedStart, 1e-9);
    expectPoint(mirrored->middlePoint(), expectedMiddle, 1e-9);
    EXPECT_NEAR(mirrored->totalAngle(), 1.2, 1e-9);
    // A transformed copy keeps the number, unlike an offset.
    EXPECT_EQ(mirrored->number(), 3);

    std::unique_ptr<VdDbArc> clone(VdDbArc::cast(arc.clone()));
    ASSERT_NE(clone, nullptr);
    expectSameArc(*clone, arc);
}

// A host arc whose normal points down is the same arc counter-clockwise about +Z from its end.
TEST_F(VdDbArcTest, TakesHostArcsAsTheSameArcWhateverTheirNormal)
{
    for (const double normalZ : {1.0, -1.0})
    {
        SCOPED_TRACE(normalZ);
        // Host angles are measured in the arc's own plane. With the normal pointing down its x
        // axis points to -X in plan, so the expected points are asked from the host arc instead of
        // being computed with onCircle.
        AcDbArc host(AcGePoint3d(3, 4, 0), AcGeVector3d(0, 0, normalZ), 5.0, 0.2, 1.0);
        AcGePoint3d hostStart;
        AcGePoint3d hostEnd;
        AcGePoint3d hostMiddle;
        host.getStartPoint(hostStart);
        host.getEndPoint(hostEnd);
        // The parameter 0.6 is halfway between 0.2 and 1.0. Comparing this point rules out the
        // complement between the same ends.
        host.getPointAtParam(0.6, hostMiddle);
        for (const bool viaSetArc : {false, true})
        {
            VdDbArc arc;
            ASSERT_EQ(viaSetArc ? arc.setArc(&host) : arc.setEntity(&host), Acad::eOk);
            EXPECT_EQ(arc.isClockWise(), 0);
            expectVector(arc.normal(), AcGeVector3d::kZAxis);
            // Counter-clockwise about -Z is clockwise seen from above, so the ends are exchanged
            // to describe the same curve about +Z.
            expectPoint(arc.startPoint(), normalZ > 0 ? hostStart : hostEnd, 1e-9);
            expectPoint(arc.endPoint(), normalZ > 0 ? hostEnd : hostStart, 1e-9);
            expectPoint(arc.middlePoint(), hostMiddle, 1e-9);
            EXPECT_NEAR(arc.totalAngle(), 0.8, 1e-9);
            EXPECT_NEAR(arc.radius(), 5.0, 1e-9);
        }
    }
    // An arc element travelling clockwise: the same arc, counter-clockwise.
    VdDbArc source(AcGePoint3d(0, 0, 0), 10.0, 2.0, 0.5, 1);
    VdDbArc arc;
    ASSERT_EQ(arc.setEntity(&source), Acad::eOk);
    EXPECT_EQ(arc.isClockWise(), 0);
    expectPoint(arc.startPoint(), source.endPoint());
    expectPoint(arc.middlePoint(), source.middlePoint(), 1e-9);

    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    // setEntity answers a wrong class and a null pointer with the same status, whereas setArc has
    // a separate one for null. The arc must still hold the source's points after these failures.
    EXPECT_EQ(arc.setEntity(&line), Acad::eNotApplicable);
    EXPECT_EQ(arc.setEntity(nullptr), Acad::eNotApplicable);
    EXPECT_EQ(arc.setArc(nullptr), Acad::eNullObjectPointer);
    EXPECT_EQ(static_cast<int>(Acad::eNullObjectPointer), 15);
    expectPoint(arc.startPoint(), source.endPoint());
}

TEST_F(VdDbArcTest, ListsTheCurveWithTheClockwiseEndsExchanged)
{
    // The listing prints with the precision of the working database, so it is fixed at three
    // decimals before the texts are compared.
    acdbHostApplicationServices()->workingDatabase()->setLuprec(3);
    VdDbArc arc(AcGePoint3d(0, 0, 0), 10.0, kPi / 2, 0.0, 1);
    arc.setBlockType(VdDbArc::kBlockTangentsIntersection);
    // Clears earlier output so that the searches below see just this listing.
    vdhost::clearCommandLine();
    arc.list();
    const std::wstring text = vdhost::commandLineText();
    for (const wchar_t* expected : {
             // The arc travels from (0, 10) to (10, 0), and the listing names (10, 0) as the start
             // point. The start angle line shows 1.571, the angle of the stored start point.
             L"\n\tНачальная точка: \t\t 10.000,\t0.000,\t0.000",
             L"\n\tКонечная точка:  \t\t 0.000,\t10.000,\t0.000",
             L"\n\tРадиус:          \t\t 10.000",
             L"\n\tНачальный угол:   \t \t 1.571",
             L"\n\tКонечный угол:   \t\t 0.000",
             L"\n\tЦентральный угол:   \t\t 1.571  ",
             L"\n\tДлина дуги:         \t\t 15.708",
             L"\n\tХорда:              \t\t 14.142",
             L"\n\tТангенс:            \t\t 10.000",
             L"\n\tБиссектриса:        \t\t 4.142",
             L"\n\tДомер:              \t\t 4.292",
             L"\n\tКривизна:           \t\t 0.100",
             L"\n Ориентировать по часовой стрелке\t\tДА",
             L"\n Центральный угол > 180 градусов\t       НЕТ",
             L"\n\n        БЛОКИРОВКА :\n Точка пересечения касательных (тангенсов)",
         })
        EXPECT_NE(text.find(expected), std::wstring::npos) << vdhost::wideToUtf8(expected);
}

TEST_F(VdDbArcTest, FilesEveryFieldThroughTheDwgFiler)
{
    // Clockwise from 0.25 to 4.0 covers 2 pi - 3.75 = 2.533, so this arc files a clockwise flag of
    // 1 together with a greater-than-pi flag of 0.
    VdDbArc arc(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 0, 1), 7.5, 0.25, 4.0, 1);
    arc.setBlockType(VdDbArc::kBlockTangentsAngle);
    arc.setArrowVisibility(0);
    arc.setApproximateArc(2.5);
    arc.setNumber(17);
    arc.setColorIndex(6);
    vdhost::DwgMemoryFiler filer;
    fileOut(arc, filer);
    VdDbArc copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    expectSameArc(copy, arc);
    EXPECT_EQ(copy.colorIndex(), 6);
    // Reading must consume exactly what was written; leftover data would mean that the two sides
    // disagree on the fields.
    EXPECT_TRUE(filer.atEnd());
}

TEST_F(VdDbArcTest, RefusesOtherVersionsAndChangesNothing)
{
    VdDbArc source(AcGePoint3d(0, 0, 0), 3.0, 0.0, 1.0, 0);
    for (const Adesk::UInt32 version : {0u, 2u})
    {
        SCOPED_TRACE(version);
        vdhost::DwgMemoryFiler filer;
        // The qualified call writes the base entity's part alone. The arc's own record follows by
        // hand, so that the version can be altered: version, three flags, block type, step,
        // normal, three points, number.
        ASSERT_EQ(static_cast<const AcDbEntity&>(source).AcDbEntity::dwgOutFields(&filer), Acad::eOk);
        filer.writeUInt32(version);
        for (int i = 0; i < 3; ++i)
            filer.writeBoolean(false);
        filer.writeUInt8(1);
        filer.writeDouble(9.0);
        filer.writeVector3d(AcGeVector3d::kXAxis);
        for (int i = 0; i < 3; ++i)
            filer.writePoint3d(AcGePoint3d(9, 9, 9));
        filer.writeInt32(4);
        filer.rewind();
        VdDbArc target(AcGePoint3d(5, 5, 5), 2.0, 0.0, 2.0, 0);
        // eMakeMeProxy tells the host to keep the object as a proxy. The values written above
        // differ from the target's, so a field assigned before the version check would show in the
        // checks below.
        EXPECT_EQ(target.dwgInFields(&filer), Acad::eMakeMeProxy);
        expectPoint(target.center(), AcGePoint3d(5, 5, 5), 0.0);
        EXPECT_EQ(target.ApproximateArc(), 1.0);
        EXPECT_EQ(target.number(), -1);
        EXPECT_EQ(target.isClockWise(), 0);
    }
}

TEST_F(VdDbArcTest, SavesIntoTheDrawingFileAndReadsBack)
{
    TempFolder folder("vd-arc");
    const std::filesystem::path file = folder / "arcs.vdw";
    // The arc saved below belongs to its database and goes away with it, so a separate arc built
    // from the same arguments serves as the reference.
    VdDbArc expected(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0), 1);
    expected.setNumber(5);
    expected.setApproximateArc(0.5);
    {
        AcDbDatabase db;
        auto* arc = new VdDbArc(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0), 1);
        arc->setNumber(5);
        arc->setApproximateArc(0.5);
        ASSERT_FALSE(appendToModelSpace(db, arc).isNull());
        ASSERT_EQ(db.saveAs(widePath(file).c_str()), Acad::eOk);
    }
    // The first argument suppresses the default drawing content, as readDwgFile needs a database
    // without it.
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(widePath(file).c_str()), Acad::eOk);
    const std::vector<AcDbObjectId> ids = modelSpaceIds(read);
    ASSERT_EQ(ids.size(), 1u);
    AcDbObjectPointer<VdDbArc> arc(ids[0], AcDb::kForRead);
    ASSERT_EQ(arc.openStatus(), Acad::eOk);
    expectSameArc(*arc, expected);
    // Clockwise from (10, 0) to (0, 10) is the long way round, three quarters of the circle. It
    // confirms that the flags were read along with the points.
    EXPECT_NEAR(arc->totalAngle(), 1.5 * kPi, 1e-9);
}

TEST_F(VdDbArcTest, FilesItsFieldsToDxfAfterTheVersionGroup)
{
    VdDbArc arc(AcGePoint3d(1, 2, 3), 4.0, 0.5, 2.5, 1);
    arc.setNumber(6);
    arc.setBlockType(VdDbArc::kBlockTangentsAngle);
    arc.setApproximateArc(3.0);
    vdhost::DxfMemoryFiler out;
    ASSERT_EQ(arc.dxfOutFields(&out), Acad::eOk);
    std::vector<int> codes;
    bool mine = false;
    for (const auto& item : out.items())
    {
        // Groups before the class's own subclass marker belong to the base classes and are
        // skipped, so the list holds what the arc itself files.
        if (item.code == 100 && item.text == L"VdDbArc")
            mine = true;
        if (mine)
            codes.push_back(item.code);
    }
    // The order is part of the format: marker, version, three points, normal, step, the four small
    // integers and the number.
    EXPECT_EQ(codes, (std::vector<int>{100, 70, 10, 11, 12, 210, 40, 71, 72, 73, 74, 90}));
    out.rewind();
    VdDbArc back;
    ASSERT_EQ(back.dxfInFields(&out), Acad::eOk);
    expectSameArc(back, arc);

    std::vector<vdhost::DxfMemoryFiler::Item> items = out.items();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].code == 70)
        {
            std::vector<vdhost::DxfMemoryFiler::Item> missing = items;
            // Without the version group the reader has to stop with an error that names the
            // expected code, and must not take the next group in its place.
            missing.erase(missing.begin() + static_cast<std::ptrdiff_t>(i));
            vdhost::DxfMemoryFiler bad;
            bad.setItems(missing);
            VdDbArc target;
            EXPECT_EQ(target.dxfInFields(&bad), Acad::eInvalidDxfCode);
            EXPECT_NE(std::wstring(bad.errorMessage()).find(L"expected group code 70 (version #)"),
                      std::wstring::npos);
            std::vector<vdhost::DxfMemoryFiler::Item> newer = items;
            newer[i].integer = 2;
            vdhost::DxfMemoryFiler later;
            later.setItems(newer);
            // The same target is used for both failed reads, so the default number and the zero
            // normal checked next cover the missing version as well as the newer one.
            EXPECT_EQ(target.dxfInFields(&later), Acad::eMakeMeProxy);
            EXPECT_EQ(target.number(), -1);
            EXPECT_TRUE(target.normal().isZeroLength());
        }
}

TEST_F(VdDbArcTest, HostProgramExportsAnAuditCleanDxf)
{
    TempFolder folder("vd-arc-dxf");
    const std::filesystem::path file = folder / "arcs.vdw";
    {
        AcDbDatabase db;
        ASSERT_FALSE(appendToModelSpace(db, new VdDbArc(AcGePoint3d(5, 5, 0), 10.0, 0.0, 2.0, 0)).isNull());
        ASSERT_FALSE(appendToModelSpace(db, new VdDbArc(AcGePoint3d(0, 0, 0), 3.0, 1.0, 0.0, 1)).isNull());
        // The drawing is saved and the database closed before the separate host program opens the
        // file.
        ASSERT_EQ(db.saveAs(widePath(file).c_str()), Acad::eOk);
    }
    const std::filesystem::path dxf = folder / "arcs.dxf";
    std::string output;
    ASSERT_EQ(vdElementTest::exportDxfWithHost(file, dxf, folder, output), 0) << output;
    expectAuditClean(dxf, folder);
    const std::string text = readFileBytes(dxf);
    // The two spellings are different things: VDDBARC is the DXF name of the entity record and
    // VdDbArc the subclass marker in front of the arc's own groups.
    EXPECT_NE(text.find("VDDBARC"), std::string::npos);
    EXPECT_NE(text.find("VdDbArc"), std::string::npos);
}

// Explode records what the arc draws: a host arc over the same points and the arrow.
TEST_F(VdDbArcTest, ExplodesIntoTheDrawnArcAndArrow)
{
    for (const int clockwise : {0, 1})
    {
        SCOPED_TRACE(clockwise);
        VdDbArc arc(AcGePoint3d(5, 5, 0), 20.0, clockwise ? 2.0 : 0.5, clockwise ? 0.5 : 2.0, clockwise);
        arc.setColorIndex(2);
        // The drawn primitives are recorded first and serve as the reference for the arrow's
        // vertices below.
        const vdhost::GiDisplayList list = drawn(arc);
        AcDbVoidPtrArray pieces;
        ASSERT_EQ(arc.explode(pieces), Acad::eOk);
        ASSERT_EQ(pieces.length(), 2);
        std::unique_ptr<AcDbArc> host(AcDbArc::cast(static_cast<AcDbEntity*>(pieces[0])));
        std::unique_ptr<AcDbPolyline> arrow(AcDbPolyline::cast(static_cast<AcDbEntity*>(pieces[1])));
        ASSERT_NE(host, nullptr);
        ASSERT_NE(arrow, nullptr);
        expectPoint(host->center(), AcGePoint3d(5, 5, 0), 1e-9);
        EXPECT_NEAR(host->radius(), 20.0, 1e-9);
        EXPECT_NEAR(host->totalAngle(), 1.5, 1e-9);
        AcGePoint3d middle;
        double start = 0.0;
        host->getStartParam(start);
        // Half the sweep of 1.5 past the host's start parameter is the middle in both directions,
        // which separates the drawn arc from its complement.
        host->getPointAtParam(start + 0.75, middle);
        expectPoint(middle, arc.middlePoint(), 1e-9);
        EXPECT_EQ(host->colorIndex(), 2);
        // The outline tip, base - s, base + s, tip comes back closed without the repeated tip.
        EXPECT_TRUE(arrow->isClosed());
        ASSERT_EQ(arrow->numVerts(), 3u);
        for (unsigned v = 0; v < 3; ++v)
        {
            AcGePoint3d point;
            arrow->getPointAt(v, point);
            expectPoint(point, list[1].points[v], 1e-9);
        }
    }
}


// The 3-D model samples the arc at arc step 1 through a 3-D polyline.
TEST_F(VdDbArcTest, SpaceModelIsASampled3dPolyline)
{
    VdDbArc arc(AcGePoint3d(0, 0, 2), 10.0, 0.0, 1.0, 0);
    arc.setColorIndex(4);
    AcArray<void*> entities;
    ASSERT_TRUE(arc.model3d(entities));
    ASSERT_EQ(entities.length(), 1);
    std::unique_ptr<AcDb3dPolyline> space(AcDb3dPolyline::cast(static_cast<AcDbEntity*>(entities[0])));
    ASSERT_NE(space, nullptr);
    EXPECT_FALSE(space->isClosed());
    EXPECT_EQ(space->colorIndex(), 4);
    AcGePoint3d point;
    ASSERT_EQ(space->getStartPoint(point), Acad::eOk);
    expectPoint(point, arc.startPoint(), 1e-9);
    ASSERT_EQ(space->getEndPoint(point), Acad::eOk);
    expectPoint(point, arc.endPoint(), 1e-9);
    // Every vertex lies on the arc's circle at its height.
    double endParam = 0.0;
    // The end parameter of an open polyline is its number of segments, and whole parameters fall
    // on the vertices, so the loop below visits every vertex.
    space->getEndParam(endParam);
    EXPECT_GE(endParam, 9.0); // length 10 at step 1
    for (int i = 0; i <= static_cast<int>(endParam); ++i)
    {
        ASSERT_EQ(space->getPointAtParam(i, point), Acad::eOk);
        // The centre is at the origin, so the plan distance of a vertex is its radius. Points
        // between vertices lie on chords inside the circle and would fail this check.
        EXPECT_NEAR(AcGeVector3d(point.x, point.y, 0).length(), 10.0, 1e-9);
        EXPECT_NEAR(point.z, 2.0, 1e-9);
    }
}
} // namespace
} // namespace vdDbArcTest
