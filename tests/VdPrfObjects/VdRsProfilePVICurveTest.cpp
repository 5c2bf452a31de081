// The vertical curve at the middle of the PVIs (0, 100), (500, 110), (1000, 95): grade in
// 0.02, grade out -0.03, a crest. Every value is worked out by hand here:
// - parabolic, projection length 200: start (400, 108), end (600, 107); y(t) = 108 + 0.02 t -
//   0.000125 t^2 from the start; radius 200 / 0.05 = 4000; top at t = 80, (480, 108.8); area
//   under it 21666.67; its length by Simpson's rule of sqrt(1 + y'^2);
// - circular by projection length 200: R = L / |sin a_in - sin a_out| with a = atan(grade);
//   tangent T = R tan(D/2), chord 2R sin(D/2), bisector R (sec(D/2) - 1), length R D, domer
//   2T - R D for the deflection D = a_in - a_out; the centre R below the start normal to the
//   grade line, the top R above the centre.

#include "ProfilePVITestSupport.h"

#include "ge/AcGeContext.h"

#include <cmath>
#include <numbers>

namespace vdRsProfilePVICurveTest
{
namespace
{
using Access = VdRsProfilePVITestAccess;
using PVI = VdRsProfilePVI;
constexpr double kTol = 1e-9;

double parabolaElevation(double station)
{
    const double t = station - 400.0;
    return 108.0 + 0.02 * t - 0.000125 * t * t;
}

double parabolaGrade(double station)
{
    return 0.02 - 0.00025 * (station - 400.0);
}

// Composite Simpson of f over [a, b].
template <typename F> double simpson(F f, double a, double b, int n = 20000)
{
    const double h = (b - a) / n;
    double sum = f(a) + f(b);
    for (int i = 1; i < n; ++i)
        sum += (i % 2 == 1 ? 4.0 : 2.0) * f(a + i * h);
    return sum * h / 3.0;
}

// The circular curve's elements by hand.
struct CircularByHand
{
    CircularByHand()
    {
        const double aIn = std::atan(0.02);
        const double aOut = std::atan(-0.03);
        radius = 200.0 / std::fabs(std::sin(aIn) - std::sin(aOut));
        deflection = aIn - aOut;
        tangent = radius * std::tan(deflection / 2.0);
        start.set(500.0 - tangent * std::cos(aIn), 110.0 - tangent * std::sin(aIn));
        end.set(500.0 + tangent * std::cos(aOut), 110.0 + tangent * std::sin(aOut));
        center.set(start.x + radius * std::sin(aIn), start.y - radius * std::cos(aIn));
    }
    double elevation(double station) const
    {
        const double u = station - center.x;
        return center.y + std::sqrt(radius * radius - u * u);
    }
    double grade(double station) const
    {
        const double u = station - center.x;
        return -u / std::sqrt(radius * radius - u * u);
    }

    double radius = 0.0;
    double deflection = 0.0;
    double tangent = 0.0;
    AcGePoint2d start;
    AcGePoint2d end;
    AcGePoint2d center;
};

void expectPoint(const AcGePoint2d& actual, double x, double y, double tol, const char* what)
{
    EXPECT_NEAR(actual.x, x, tol) << what;
    EXPECT_NEAR(actual.y, y, tol) << what;
}
} // namespace

TEST(VdRsProfilePVICurve, ParabolicCurveOfTwoHundredAgainstHandValues)
{
    ThreePVIs pvis;
    PVI& pvi = pvis.middle;
    ASSERT_EQ(pvi.setCurveParabolic(PVI::kConditionLengthProjection, 200.0, 0.0), 1);
    EXPECT_EQ(pvi.curveType(), PVI::kCurveParabolic);
    EXPECT_EQ(pvi.isValid(1), 1);

    expectPoint(pvi.curveStartPoint(), 400.0, 108.0, kTol, "start");
    expectPoint(pvi.curveEndPoint(), 600.0, 107.0, kTol, "end");
    expectPoint(pvi.curveExtremumPoint(), 480.0, 108.8, kTol, "top");
    expectPoint(pvi.curveHighPoint(), 480.0, 108.8, kTol, "high: the top");
    expectPoint(pvi.curveLowPoint(), 600.0, 107.0, kTol, "low: the end");
    EXPECT_EQ(pvi.curveIsExtremumPointExist(), 1);
    EXPECT_EQ(pvi.curveSide(), PVI::kSideCrest);
    EXPECT_NEAR(pvi.curveRadius(), 4000.0, 1e-6);
    EXPECT_NEAR(pvi.lengthProjection(), 200.0, kTol);
    const double length =
        simpson([](double x) { return std::sqrt(1.0 + std::pow(parabolaGrade(x), 2)); }, 400.0, 600.0);
    EXPECT_NEAR(pvi.lengthFull(), length, 1e-7);
    EXPECT_NEAR(pvi.curveTangent(), std::hypot(100.0, 2.0), kTol);
    EXPECT_NEAR(pvi.curveChord(), std::hypot(200.0, 1.0), kTol);
    EXPECT_NEAR(pvi.curveDomer(), 2.0 * std::hypot(100.0, 2.0) - length, 1e-7);
    // The middle point halves the length along the curve.
    const AcGePoint2d middle = pvi.curveMidPoint();
    EXPECT_NEAR(middle.y, parabolaElevation(middle.x), kTol);
    const double half =
        simpson([](double x) { return std::sqrt(1.0 + std::pow(parabolaGrade(x), 2)); }, 400.0, middle.x);
    EXPECT_NEAR(half, length / 2.0, 1e-6);
    EXPECT_NEAR(pvi.curveBisector(), middle.distanceTo(AcGePoint2d(500.0, 110.0)), kTol);
    const AcGeLineSeg2d dimension = pvi.curveDimension();
    expectPoint(dimension.startPoint(), 400.0, 108.8, kTol, "dimension start at the top's elevation");
    expectPoint(dimension.endPoint(), 600.0, 108.8, kTol, "dimension end");

    // Tangents run from curve to curve.
    expectPoint(pvi.tangentBefore(0).startPoint(), 0.0, 100.0, kTol, "tangent before from the first PVI");
    expectPoint(pvi.tangentBefore(0).endPoint(), 400.0, 108.0, kTol, "to the curve start");
    expectPoint(pvi.tangentBefore(1).endPoint(), 500.0, 110.0, kTol, "at the PVI");
    expectPoint(pvis.last.tangentBefore(0).startPoint(), 600.0, 107.0, kTol, "the last PVI's tangent before");

    // Elevations and grades along the stretch (curve, then the tangent after).
    struct Row
    {
        double station;
        double elevation;
        double grade;
    };
    const Row rows[] = {
        {400.0, 108.0, 0.02},    {450.0, parabolaElevation(450.0), parabolaGrade(450.0)},
        {500.0, 108.75, -0.005}, {600.0, 107.0, -0.03},
        {800.0, 101.0, -0.03},   {1000.0, 95.0, -0.03},
    };
    for (const Row& row : rows)
    {
        double elevation = 0.0;
        double grade = 0.0;
        ASSERT_EQ(Access::getDataAt(pvi, row.station, elevation, grade), 1) << row.station;
        EXPECT_NEAR(elevation, row.elevation, kTol) << row.station;
        EXPECT_NEAR(grade, row.grade, kTol) << row.station;
    }
    // The first PVI's stretch ends at the curve start: both answer its boundary.
    double elevation = 0.0;
    double grade = 0.0;
    ASSERT_EQ(Access::getDataAt(pvis.first, 400.0, elevation, grade), 1);
    EXPECT_NEAR(elevation, 108.0, kTol);
    EXPECT_NEAR(grade, 0.02, kTol);
    ASSERT_EQ(Access::getDataAt(pvis.first, 200.0, elevation, grade), 1);
    EXPECT_NEAR(elevation, 104.0, kTol);
    EXPECT_EQ(Access::getDataAt(pvi, 399.0, elevation, grade), 0);

    // Within the tolerance beyond the end of the tangent after: its end; twice it: nothing.
    const double tol = AcGeContext::gTol.equalPoint();
    ASSERT_EQ(Access::getDataAt(pvi, 1000.0 + tol / 2.0, elevation, grade), 1);
    EXPECT_NEAR(elevation, 95.0, kTol);
    EXPECT_EQ(Access::getDataAt(pvi, 1000.0 + 2.0 * tol, elevation, grade), 0);
    // The last PVI's own stretch has no length.
    EXPECT_EQ(Access::getDataAt(pvis.last, 1000.0, elevation, grade), 0);

    // The closest point of the stretch: the curve near its top, the tangent further on.
    AcGePoint2d closest;
    Access::distanceTo(pvi, AcGePoint2d(480.0, 120.0), closest);
    EXPECT_NEAR(closest.y, parabolaElevation(closest.x), 1e-6);
    Access::distanceTo(pvi, AcGePoint2d(800.0, 90.0), closest);
    EXPECT_NEAR(closest.y, 107.0 - 0.03 * (closest.x - 600.0), kTol);
    EXPECT_GT(closest.x, 600.0);
}

TEST(VdRsProfilePVICurve, CircularCurveByProjectionLengthAgainstHandValues)
{
    ThreePVIs pvis;
    PVI& pvi = pvis.middle;
    ASSERT_EQ(pvi.setCurveCircular(PVI::kConditionLengthProjection, 200.0, 0.0), 1);
    EXPECT_EQ(pvi.isValid(1), 1);
    const CircularByHand hand;

    EXPECT_NEAR(pvi.curveRadius(), hand.radius, 1e-6);
    EXPECT_NEAR(pvi.lengthProjection(), 200.0, 1e-7);
    expectPoint(pvi.curveStartPoint(), hand.start.x, hand.start.y, 1e-7, "start on the grade line in");
    expectPoint(pvi.curveEndPoint(), hand.end.x, hand.end.y, 1e-7, "end on the grade line out");
    expectPoint(pvi.curveCenter(), hand.center.x, hand.center.y, 1e-6, "centre");
    EXPECT_NEAR(pvi.curveTangent(), hand.tangent, 1e-7);
    EXPECT_NEAR(pvi.curveChord(), 2.0 * hand.radius * std::sin(hand.deflection / 2.0), 1e-7);
    EXPECT_NEAR(pvi.curveBisector(), hand.radius * (1.0 / std::cos(hand.deflection / 2.0) - 1.0), 1e-7);
    EXPECT_NEAR(pvi.lengthFull(), hand.radius * hand.deflection, 1e-7);
    EXPECT_NEAR(pvi.curveDomer(), 2.0 * hand.tangent - hand.radius * hand.deflection, 1e-7);
    expectPoint(pvi.curveExtremumPoint(), hand.center.x, hand.center.y + hand.radius, 1e-6,
                "top of the circle");
    EXPECT_EQ(pvi.curveIsExtremumPointExist(), 1);
    EXPECT_EQ(pvi.curveSide(), PVI::kSideCrest);
    AcGeCircArc2d arc;
    EXPECT_EQ(pvi.getCurveCircular(arc), 1);
    EXPECT_EQ(pvis.first.getCurveCircular(arc), 0);

    // Elevations and grades from the circle's equation, inside the curve; the tangent beyond.
    for (double station : {hand.start.x, 420.0, 480.0, 500.0, 550.0, hand.end.x - 1e-6})
    {
        double elevation = 0.0;
        double grade = 0.0;
        ASSERT_EQ(Access::getDataAt(pvi, station, elevation, grade), 1) << station;
        EXPECT_NEAR(elevation, hand.elevation(station), 1e-7) << station;
        EXPECT_NEAR(grade, hand.grade(station), 1e-9) << station;
    }
    double elevation = 0.0;
    double grade = 0.0;
    ASSERT_EQ(Access::getDataAt(pvi, 800.0, elevation, grade), 1);
    EXPECT_NEAR(elevation, 95.0 + 0.03 * 200.0, 1e-7);
    EXPECT_NEAR(grade, -0.03, kTol);

    // The lookup without an entity answers as the circle does, and refuses stations off the arc.
    EXPECT_EQ(PVI::circularDataAtStation(arc, hand.end.x + 1.0, elevation, grade), 0);
}

TEST(VdRsProfilePVICurve, SagCurvesMirrorTheCrest)
{
    // (0, 100), (500, 90), (1000, 105): the sag's bottom and side.
    VdRsProfilePVI first(0.0, 100.0);
    VdRsProfilePVI middle(500.0, 90.0);
    VdRsProfilePVI last(1000.0, 105.0);
    Access::link(first, middle);
    Access::link(middle, last);
    ASSERT_EQ(middle.setCurveParabolic(PVI::kConditionLengthProjection, 200.0, 0.0), 1);
    EXPECT_EQ(middle.curveSide(), PVI::kSideSag);
    // y = 92 - 0.02 t + 0.05 t^2 / 400: the bottom at t = 80.
    expectPoint(middle.curveExtremumPoint(), 480.0, 91.2, kTol, "bottom");
    expectPoint(middle.curveLowPoint(), 480.0, 91.2, kTol, "low: the bottom");
    expectPoint(middle.curveHighPoint(), 600.0, 93.0, kTol, "high: the end");

    // A refit through a start 150 before the PVI under the radius condition: L = 300, with the
    // sag's sign.
    ASSERT_EQ(middle.setCurve(PVI::kCurveParabolic, PVI::kConditionRadius, 4000.0, 0.0, 0.0), 1);
    ASSERT_EQ(middle.setCurveStartPoint(AcGePoint2d(350.0, 93.0)), 1);
    EXPECT_NEAR(middle.curveConditionalRadius(), -300.0 / 0.05, 1e-6);
    ASSERT_EQ(middle.isValid(0), 1);
    expectPoint(middle.curveStartPoint(), 350.0, 93.0, 1e-6,
                "the radius of the refit gives the picked start");
}

TEST(VdRsProfilePVICurve, CurvesNeedBothNeighboursAndRoom)
{
    ThreePVIs pvis;
    // A curve on the first PVI never computes.
    EXPECT_EQ(pvis.first.setCurveParabolic(PVI::kConditionLengthProjection, 100.0, 0.0), 0);
    EXPECT_EQ(pvis.first.curveType(), PVI::kCurveNone);

    // A length beyond the tangents fails in the fillet; the old length and curve come back.
    PVI& pvi = pvis.middle;
    ASSERT_EQ(pvi.setCurveParabolic(PVI::kConditionLengthProjection, 200.0, 0.0), 1);
    const VdGeParabola before = pvi.curveParabolic();
    EXPECT_EQ(pvi.setCurveConditionalLengthProjection(1200.0), 0);
    EXPECT_EQ(pvi.curveConditionalLengthProjection(), 200.0);
    EXPECT_EQ(pvi.curveParabolic().lengthProj(), before.lengthProj());
    EXPECT_EQ(pvi.curveParabolic().basePoint(), before.basePoint());

    // Conditional setters refuse the types that do not use their value.
    EXPECT_EQ(pvi.setCurveConditionalRadius(100.0), 1);
    EXPECT_EQ(pvi.setCurveConditionalAsymmetricLengthProjection1(10.0), 0);
    EXPECT_EQ(pvis.first.setCurveConditionalRadius(100.0), 0);
    EXPECT_EQ(pvis.first.setCurveConditionalLengthProjection(50.0), 1);
    EXPECT_EQ(pvis.first.curveConditionalLengthProjection(), 50.0);

    // An unknown type is refused and changes nothing.
    const double radius = pvi.curveConditionalRadius();
    EXPECT_EQ(pvi.setCurve(static_cast<PVI::CurveType>(4), PVI::kConditionRadius, 10.0, 0.0, 0.0), 0);
    EXPECT_EQ(pvi.curveType(), PVI::kCurveParabolic);
    EXPECT_EQ(pvi.curveConditionalRadius(), radius);

    // Equal grades have no break to round.
    VdRsProfilePVI a(0.0, 0.0);
    VdRsProfilePVI b(100.0, 1.0);
    VdRsProfilePVI c(200.0, 2.0);
    Access::link(a, b);
    Access::link(b, c);
    EXPECT_EQ(b.setCurveCircular(PVI::kConditionLengthProjection, 20.0, 0.0), 0);
    EXPECT_EQ(b.curveType(), PVI::kCurveNone);
}

TEST(VdRsProfilePVICurve, NeighbouringCurvesMustNotOverlap)
{
    // (0, 0), (100, 10), (200, 0), (300, 10): curves at 100 and 200.
    VdRsProfilePVI pvis[4] = {{0.0, 0.0}, {100.0, 10.0}, {200.0, 0.0}, {300.0, 10.0}};
    for (int i = 0; i < 3; ++i)
        Access::link(pvis[i], pvis[i + 1]);
    ASSERT_EQ(pvis[1].setCurveParabolic(PVI::kConditionLengthProjection, 100.0, 0.0), 1);
    // Exactly meeting at 150: valid.
    ASSERT_EQ(pvis[2].setCurveParabolic(PVI::kConditionLengthProjection, 100.0, 0.0), 1);
    EXPECT_EQ(pvis[2].isValid(0), 1);
    EXPECT_EQ(pvis[1].isValid(1), 1);
    // The first computed up to the next PVI point (40 to 160), as the profile computes in
    // order: the second would start at 150, before the first ends.
    Access::resetCurve(pvis[2]);
    ASSERT_EQ(pvis[1].setCurveConditionalLengthProjection(120.0), 1);
    EXPECT_EQ(pvis[2].isValid(0), 0);
}

TEST(VdRsProfilePVICurve, ResetAndDegenerateCurvesGiveThePVIPoint)
{
    ThreePVIs pvis;
    PVI& pvi = pvis.middle;
    ASSERT_EQ(pvi.setCurveCircular(PVI::kConditionLengthProjection, 200.0, 0.0), 1);
    Access::resetCurve(pvi);
    EXPECT_EQ(pvi.curveStartPoint(), AcGePoint2d(500.0, 110.0));
    EXPECT_EQ(pvi.curveEndPoint(), AcGePoint2d(500.0, 110.0));
    EXPECT_EQ(pvi.lengthFull(), 0.0);
    EXPECT_EQ(pvi.curveRadius(), 1.0);

    // The through point under condition 2 whatever the type; the origin for none under 0.
    VdRsProfilePVI bare(10.0, 20.0);
    EXPECT_EQ(bare.curveMidPoint(), AcGePoint2d(0.0, 0.0));
    EXPECT_EQ(bare.curveCenter(), AcGePoint2d(-1e20, -1e20));
    bare.setData(1, 1, 10.0, 20.0, PVI::kCurveNone, PVI::kConditionThroughPoint, 0.0, 0.0, 0.0, 0.0,
                 AcGePoint2d(7.0, 8.0), 0.0, AcGePoint2d(-1e20, -1e20), AcGeCircArc2d(), VdGeParabola(),
                 VdGeParabola(), VdGeParabola());
    EXPECT_EQ(bare.curveMidPoint(), AcGePoint2d(7.0, 8.0));
    EXPECT_EQ(bare.curveDimension().startPoint(), AcGeLineSeg2d().startPoint());
}

TEST(VdRsProfilePVICurve, AsymmetricCurveHalvesItsTotalProjection)
{
    struct Case
    {
        double length1;
        double length2;
        int onSecond;
        double station;
    };
    const Case cases[] = {{30.0, 10.0, 0, 490.0}, {10.0, 30.0, 1, 510.0}};
    for (const Case& c : cases)
    {
        ThreePVIs pvis;
        PVI& pvi = pvis.middle;
        ASSERT_EQ(pvi.setCurveAsymmetric(PVI::kConditionLengthProjection, c.length1, c.length2, 0.0), 1)
            << c.length1;
        EXPECT_NEAR(pvi.lengthProjectionAsymmetric1(), c.length1, 1e-9);
        EXPECT_NEAR(pvi.lengthProjectionAsymmetric2(), c.length2, 1e-9);
        EXPECT_NEAR(pvi.lengthProjection(), c.length1 + c.length2, 1e-9);
        expectPoint(pvi.curveStartPoint(), 500.0 - c.length1, 110.0 - 0.02 * c.length1, 1e-9, "start");
        expectPoint(pvi.curveEndPoint(), 500.0 + c.length2, 110.0 - 0.03 * c.length2, 1e-9, "end");
        const AcGePoint2d middle = pvi.curveMidPoint();
        EXPECT_NEAR(middle.x, c.station, 1e-9);
        const VdGeParabola half = c.onSecond != 0 ? pvi.curveAsymmetric2() : pvi.curveAsymmetric1();
        EXPECT_NEAR(middle.y, half.pointAtLengthProj(c.station - half.basePoint().x).y, 1e-9);
        // The radius is the one at the junction.
        EXPECT_NEAR(pvi.curveRadius(), std::fabs(pvi.curveAsymmetric2().radiusAtParam(0.0)), 1e-9);

        // Lookups along both parabolas agree with them.
        for (double station : {500.0 - c.length1 / 2.0, 500.0 + c.length2 / 2.0})
        {
            double elevation = 0.0;
            double grade = 0.0;
            ASSERT_EQ(Access::getDataAt(pvi, station, elevation, grade), 1);
            const VdGeParabola& on = station < 500.0 ? pvi.curveAsymmetric1() : pvi.curveAsymmetric2();
            EXPECT_NEAR(elevation, on.pointAtLengthProj(station - on.basePoint().x).y, 1e-9);
        }
        // Only the length condition states an asymmetric curve.
        EXPECT_EQ(pvi.setCurveAsymmetric(PVI::kConditionRadius, 10.0, 10.0, 0.0), 0);
        EXPECT_EQ(pvi.curveConditionalAsymmetricLengthProjection1(), c.length1);
    }
}

TEST(VdRsProfilePVICurve, RefitsChangeOnlyTheConditionalValue)
{
    ThreePVIs pvis;
    PVI& pvi = pvis.middle;
    ASSERT_EQ(pvi.setCurveCircular(PVI::kConditionLengthProjection, 200.0, 0.0), 1);
    const AcGePoint2d start = pvi.curveStartPoint();
    // A pick beside the grade line in: the start moves to its foot there, 300 before the PVI.
    ASSERT_EQ(pvi.setCurveStartPoint(AcGePoint2d(200.0, 110.0)), 1);
    EXPECT_EQ(pvi.curveStartPoint(), start);
    const double aIn = std::atan(0.02);
    const double aOut = std::atan(-0.03);
    const double foot = (AcGePoint2d(200.0, 110.0) - AcGePoint2d(0.0, 100.0))
                            .dotProduct(AcGeVector2d(std::cos(aIn), std::sin(aIn)));
    const double tangent = std::hypot(500.0, 10.0) - foot;
    const double radius = tangent / std::tan((aIn - aOut) / 2.0);
    EXPECT_NEAR(pvi.curveConditionalLengthProjection(), radius * (std::sin(aIn) - std::sin(aOut)), 1e-6);
    ASSERT_EQ(Access::calculate(pvi), 1);
    EXPECT_NEAR(pvi.curveTangent(), tangent, 1e-6);

    // No curve, or an asymmetric one: nothing to refit, and nothing changes.
    EXPECT_EQ(pvis.first.setCurveMidPoint(AcGePoint2d(1.0, 1.0)), 1);
    EXPECT_EQ(pvis.first.curveConditionalLengthProjection(), 0.0);
}

TEST(VdRsProfilePVICurve, LargestCurvesFitTheWholeShorterTangent)
{
    ThreePVIs pvis;
    // The tangent before is the shorter: the largest arc starts at the first PVI.
    const double aIn = std::atan(0.02);
    const double aOut = std::atan(-0.03);
    const double radius = std::hypot(500.0, 10.0) / std::tan((aIn - aOut) / 2.0);
    EXPECT_NEAR(pvis.middle.curveMaxRadius(PVI::kCurveCircular), radius, 1e-6);
    // A parabola from the first PVI has the length 1000 whatever: its end lies on the tangent
    // after, 500 beyond; R = 1000 / 0.05.
    EXPECT_NEAR(pvis.middle.curveMaxRadius(PVI::kCurveParabolic), 1000.0 / 0.05, 1e-6);
    EXPECT_EQ(pvis.middle.curveMaxRadius(), 0.0);
}

TEST(VdRsProfilePVICurve, CopiesOfTheCurveStatement)
{
    ThreePVIs source;
    ASSERT_EQ(source.middle.setCurveParabolic(PVI::kConditionThroughPoint, 500.0, 109.0), 1);
    ThreePVIs target;
    ASSERT_EQ(target.middle.setCurve(source.middle), 1);
    EXPECT_EQ(target.middle.curveType(), PVI::kCurveParabolic);
    EXPECT_EQ(target.middle.curveCondition(), PVI::kConditionThroughPoint);
    EXPECT_EQ(target.middle.curveConditionalThroughPoint(), AcGePoint2d(500.0, 109.0));
    EXPECT_NEAR(target.middle.curveMidPoint().y, 109.0, kTol);
    EXPECT_EQ(target.middle.setCurve(PVI::kCurveNone, PVI::kConditionLengthProjection, 0.0, 0.0, 0.0), 1);
    EXPECT_EQ(target.middle.curveType(), PVI::kCurveNone);
    EXPECT_EQ(target.middle.curveConditionalThroughPoint(), AcGePoint2d(500.0, 109.0));
}
} // namespace vdRsProfilePVICurveTest
