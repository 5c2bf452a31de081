// The circular vertical curve in its station/elevation plane, checked against the circle by
// hand: a crest over the chord (0, 0)-(100, 0) about (50, -120) with radius 130 (the tangents
// have grades +-5/12), and a sag of the same circle's lower half. Angles, directions, the curve
// elements, the station lookups against the circle's equation, the area against a quadrature of
// the circle, the two-point constructions, the editing constructions, the fixings and filing.

#include "ProfileEntityTestSupport.h"

#include "RefusedReads.h"

#include <cmath>
#include <numbers>

namespace vdDbProfileEntityCurveCircularTest
{
namespace
{
using Circular = VdDbProfileEntityCurveCircular;
constexpr double kPi = std::numbers::pi;
constexpr double kTol = 1e-9;

// The crest about (50, -120), clockwise from station 0 to 100.
Circular crest()
{
    Circular curve;
    curve.set(AcGePoint2d(0.0, 0.0), AcGePoint2d(50.0, -120.0), AcGePoint2d(100.0, 0.0), 1);
    return curve;
}

// The elevation of the circle's upper (sign 1) or lower (sign -1) half at a station.
double circleElevation(double station, double sign = 1.0)
{
    const double u = station - 50.0;
    return -120.0 + sign * std::sqrt(130.0 * 130.0 - u * u);
}

// The area between the crest raised by the shift and elevation 0: composite Simpson of |y|.
double crestAreaByQuadrature(double a, double b, double shift)
{
    const int n = 20000;
    const double h = (b - a) / n;
    double sum = 0.0;
    for (int i = 0; i <= n; ++i)
    {
        const double weight = i == 0 || i == n ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
        sum += weight * std::fabs(circleElevation(a + i * h) + shift);
    }
    return sum * h / 3.0;
}

void expectPoint(const AcGePoint2d& actual, double x, double y, double tol = kTol)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
}

TEST(VdDbProfileEntityCurveCircular, CrestElementsAgainstTheCircleByHand)
{
    const Circular curve = crest();
    const double half = std::atan2(50.0, 120.0); // half the central angle
    EXPECT_EQ(curve.isCrest(), 1);
    EXPECT_EQ(curve.isCurveEnable(), 1);
    EXPECT_NEAR(curve.radius(), 130.0, kTol);
    EXPECT_NEAR(curve.startAngle(), kPi / 2.0 + half, kTol);
    EXPECT_NEAR(curve.endAngle(), kPi / 2.0 - half, kTol);
    EXPECT_NEAR(curve.totalAngle(), 2.0 * half, kTol);
    EXPECT_NEAR(curve.lengthFull(), 130.0 * 2.0 * half, kTol);
    EXPECT_NEAR(curve.lengthProj(), 100.0, kTol);
    expectPoint(curve.middlePoint(), 50.0, 10.0);
    EXPECT_NEAR(curve.startGrade(), 5.0 / 12.0, kTol);
    EXPECT_NEAR(curve.endGrade(), -5.0 / 12.0, kTol);
    // Tangent length R tan(half), external distance R (1/cos(half) - 1), middle ordinate.
    EXPECT_NEAR(curve.tangent(), 130.0 * std::tan(half), kTol);
    EXPECT_NEAR(curve.bisector(), 130.0 * (1.0 / std::cos(half) - 1.0), kTol);
    EXPECT_NEAR(curve.domer(), 10.0, kTol);
    EXPECT_NEAR(curve.horda(), 100.0, kTol);
    AcGePoint2d top;
    EXPECT_EQ(curve.extremum(top), 1);
    expectPoint(top, 50.0, 10.0);
    EXPECT_NEAR(curve.maxElevation(), 10.0, kTol);
    EXPECT_NEAR(curve.minElevation(), 0.0, kTol);
    EXPECT_EQ(curve.minStation(), 0.0);
    EXPECT_EQ(curve.maxStation(), 100.0);

    // The same arc stored right to left: grades along the travel, the crest still a crest.
    Circular reversed = crest();
    reversed.setClockWise(0);
    expectPoint(reversed.startStationElevation(), 100.0, 0.0);
    EXPECT_EQ(reversed.isCrest(), 1);
    EXPECT_NEAR(reversed.startGrade(), 5.0 / 12.0, kTol);
    EXPECT_NEAR(reversed.endGrade(), -5.0 / 12.0, kTol);
    reversed.setClockWise(0); // the same value changes nothing
    expectPoint(reversed.startStationElevation(), 100.0, 0.0);
}

TEST(VdDbProfileEntityCurveCircular, AnglesSagsAndTheFullCircle)
{
    // A point level with the centre: angle 0 on the right, pi on the left.
    Circular level;
    level.set(AcGePoint2d(1.0, 0.0), AcGePoint2d(0.0, 0.0), AcGePoint2d(-1.0, 0.0), 0);
    EXPECT_EQ(level.startAngle(), 0.0);
    EXPECT_NEAR(level.endAngle(), kPi, kTol);

    // A sag from the lower half's left end to angle 0: still valid, its bottom found.
    Circular sag;
    sag.set(AcGePoint2d(-1.0, 0.0), AcGePoint2d(0.0, 0.0), AcGePoint2d(1.0, 0.0), 0);
    EXPECT_EQ(sag.isCrest(), 0);
    EXPECT_EQ(sag.isCurveEnable(), 1);
    AcGePoint2d bottom;
    EXPECT_EQ(sag.extremum(bottom), 1);
    expectPoint(bottom, 0.0, -1.0);
    EXPECT_NEAR(sag.minElevation(), -1.0, kTol);

    // Equal end angles sweep the whole circle.
    Circular full;
    full.set(AcGePoint2d(0.0, -2.0), AcGePoint2d(0.0, 0.0), AcGePoint2d(0.0, -2.0), 0);
    EXPECT_NEAR(full.totalAngle(), 2.0 * kPi, kTol);
    EXPECT_NEAR(full.lengthFull(), 4.0 * kPi, kTol);
    EXPECT_EQ(full.isCurveEnable(), 0);

    // Segment counts of the constructors.
    EXPECT_EQ(Circular().segmentCount(), 100);
    EXPECT_EQ(Circular(AcGeCircArc2d(AcGePoint2d(0.0, 0.0), 5.0, 0.5, 1.5)).segmentCount(), 100);
    EXPECT_EQ(Circular(AcGePoint2d(0.0, 0.0), 5.0, 0.5, 1.5, 0).segmentCount(), 10);
}

TEST(VdDbProfileEntityCurveCircular, StationLookupsFollowTheCircle)
{
    const Circular curve = crest();
    for (double station : {0.0, 7.5, 20.0, 50.0, 81.25, 100.0})
    {
        double elevation = 0.0;
        ASSERT_EQ(curve.elevationByStation(station, elevation), 1) << station;
        EXPECT_NEAR(elevation, circleElevation(station), kTol) << station;
        double grade = 0.0;
        ASSERT_EQ(curve.gradeByStation(station, grade), 1) << station;
        // dy/dx of the circle: -(x - cx) / (y - cy).
        EXPECT_NEAR(grade, -(station - 50.0) / (circleElevation(station) + 120.0), kTol) << station;
    }
    double unused = 0.0;
    EXPECT_EQ(curve.elevationByStation(-0.5, unused), 0);
    EXPECT_EQ(curve.elevationByStation(130.0, unused), 0);
    AcGePoint2d point;
    EXPECT_EQ(curve.pointByStation(100.5, point), Acad::eInvalidInput);

    // Where the tangent has a grade: x - 50 = -g (y + 120), on the circle.
    for (double grade : {0.3, 0.0, -0.2})
    {
        ASSERT_EQ(curve.pointByGrade(grade, point), Acad::eOk) << grade;
        const double u = -grade * 130.0 / std::sqrt(1.0 + grade * grade);
        EXPECT_NEAR(point.x, 50.0 + u, kTol) << grade;
        EXPECT_NEAR(point.y, circleElevation(50.0 + u), kTol) << grade;
    }
    EXPECT_EQ(curve.pointByGrade(0.5, point), Acad::eInvalidInput);
}

TEST(VdDbProfileEntityCurveCircular, AreaUnderTheCurveAgainstQuadrature)
{
    const Circular curve = crest();
    const struct
    {
        double a;
        double b;
        double shift;
    } cases[] = {{0.0, 100.0, 0.0},  {100.0, 0.0, 0.0},  {10.0, 35.0, 0.0}, {-50.0, 200.0, 3.0},
                 {20.0, 90.0, 25.0}, {0.0, 100.0, -5.0}, {30.0, 80.0, -9.0}};
    for (const auto& c : cases)
    {
        const double a = std::max(std::min(c.a, c.b), 0.0);
        const double b = std::min(std::max(c.a, c.b), 100.0);
        EXPECT_NEAR(curve.areaAt(c.a, c.b, c.shift), crestAreaByQuadrature(a, b, c.shift), 1e-6)
            << c.a << " " << c.b << " " << c.shift;
    }
    // Over the whole chord in closed form: the circular segment over y = -120, less the rectangle.
    const double half = std::asin(50.0 / 130.0);
    EXPECT_NEAR(curve.areaAt(0.0, 100.0, 0.0), 50.0 * 120.0 + 130.0 * 130.0 * half - 12000.0, 1e-7);
    EXPECT_EQ(curve.areaAt(40.0, 40.0, 1.0), 0.0);
    EXPECT_EQ(curve.areaAt(-20.0, -1.0, 1.0), 0.0);
    EXPECT_EQ(curve.areaAt(100.0, 140.0, 1.0), 0.0);
}

TEST(VdDbProfileEntityCurveCircular, TwoPointConstructions)
{
    // By the grade at either end.
    for (int atStart : {1, 0})
    {
        Circular curve;
        ASSERT_EQ(curve.set(AcGePoint2d(0.0, 0.0), AcGePoint2d(100.0, 0.0),
                            atStart != 0 ? 5.0 / 12.0 : -5.0 / 12.0, atStart),
                  1);
        expectPoint(curve.centerStationElevation(), 50.0, -120.0);
        EXPECT_EQ(curve.isClockWise(), 1);
    }
    // A sag by its start grade, and the grade of the chord itself (no arc).
    Circular sag;
    ASSERT_EQ(sag.set(AcGePoint2d(0.0, 0.0), AcGePoint2d(100.0, 0.0), -5.0 / 12.0, 1), 1);
    expectPoint(sag.centerStationElevation(), 50.0, 120.0);
    EXPECT_EQ(sag.isClockWise(), 0);
    EXPECT_EQ(sag.isCrest(), 0);
    Circular unchanged = crest();
    EXPECT_EQ(unchanged.set(AcGePoint2d(0.0, 0.0), AcGePoint2d(100.0, 10.0), 0.1, 1), 0);
    expectPoint(unchanged.centerStationElevation(), 50.0, -120.0);

    // By the radius: both centres of radius 130 are (50, -+120); the direction picks one.
    for (int clockWise : {1, 0})
    {
        Circular curve;
        ASSERT_EQ(curve.set(AcGePoint2d(0.0, 0.0), AcGePoint2d(100.0, 0.0), clockWise, 130.0), 1);
        EXPECT_NEAR(curve.radius(), 130.0, kTol);
        EXPECT_NEAR(std::fabs(curve.centerStationElevation().y), 120.0, kTol);
        EXPECT_EQ(curve.isClockWise(), clockWise);
        // A negative radius turns the direction.
        Circular turned;
        ASSERT_EQ(turned.set(AcGePoint2d(0.0, 0.0), AcGePoint2d(100.0, 0.0), clockWise, -130.0), 1);
        EXPECT_EQ(turned.isClockWise(), 1 - clockWise);
    }
    Circular tooSmall = crest();
    EXPECT_EQ(tooSmall.set(AcGePoint2d(0.0, 0.0), AcGePoint2d(100.0, 0.0), 1, 49.0), 0);
    expectPoint(tooSmall.centerStationElevation(), 50.0, -120.0);
    // Touching circles: the one common point is the centre.
    Circular touching;
    ASSERT_EQ(touching.set(AcGePoint2d(0.0, 0.0), AcGePoint2d(100.0, 0.0), 1, 50.0), 1);
    expectPoint(touching.centerStationElevation(), 50.0, 0.0, 1e-6);
}

TEST(VdDbProfileEntityCurveCircular, EditingConstructionsKeepWhatTheySay)
{
    // A new radius about the same centre keeping both stations; a negative one makes the sag.
    Circular flatter = crest();
    ASSERT_EQ(flatter.setRadiusFixProj(200.0), 1);
    expectPoint(flatter.centerStationElevation(), 50.0, -120.0);
    expectPoint(flatter.startStationElevation(), 0.0, -120.0 + std::sqrt(200.0 * 200.0 - 2500.0));
    expectPoint(flatter.endStationElevation(), 100.0, -120.0 + std::sqrt(200.0 * 200.0 - 2500.0));
    Circular sag = crest();
    ASSERT_EQ(sag.setRadiusFixProj(-130.0), 1);
    EXPECT_EQ(sag.isCrest(), 0);
    expectPoint(sag.centerStationElevation(), 50.0, -120.0);
    expectPoint(sag.startStationElevation(), 0.0, -240.0);
    expectPoint(sag.endStationElevation(), 100.0, -240.0);
    Circular tooShort = crest();
    EXPECT_EQ(tooShort.setRadiusFixProj(40.0), 0);
    expectPoint(tooShort.startStationElevation(), 0.0, 0.0);
    expectPoint(tooShort.endStationElevation(), 100.0, 0.0);

    // A new start grade turns the arc about its start; the end keeps its place and station.
    Circular steeper = crest();
    ASSERT_EQ(steeper.setStartGrade(0.5), 1);
    EXPECT_NEAR(steeper.startGrade(), 0.5, 1e-9);
    EXPECT_NEAR(steeper.radius(), 130.0, 1e-9);
    expectPoint(steeper.endStationElevation(), 100.0, 0.0);
    EXPECT_NEAR(steeper.startStationElevation().x, 0.0, 1e-9);

    // The end point moved: the arc through the new end, the old start and the old curve's point
    // at the middle station.
    Circular longer = crest();
    ASSERT_EQ(longer.setEndStationElevation(AcGePoint2d(110.0, -4.0)), 1);
    expectPoint(longer.startStationElevation(), 0.0, 0.0);
    expectPoint(longer.endStationElevation(), 110.0, -4.0);
    double elevation = 0.0;
    ASSERT_EQ(longer.elevationByStation(55.0, elevation), 1);
    EXPECT_NEAR(elevation, circleElevation(55.0), 1e-9);
    Circular same = crest();
    EXPECT_EQ(same.setEndStationElevation(AcGePoint2d(0.0, 0.0)), 0);

    // Projection length on the same circle, centred on the old chord's middle.
    Circular shorter = crest();
    ASSERT_EQ(shorter.setProjectionLengthByFixRadius(60.0, 0, 0), 1);
    expectPoint(shorter.startStationElevation(), 20.0, circleElevation(20.0));
    expectPoint(shorter.endStationElevation(), 80.0, circleElevation(80.0));

    // By a fixed grade: the end moves along the circle to the elevation.
    Circular lower = crest();
    ASSERT_EQ(lower.setElevationByFixGrade(-5.0, 0, 0), 1);
    const double u = std::sqrt(130.0 * 130.0 - 115.0 * 115.0);
    expectPoint(lower.endStationElevation(), 50.0 + u, -5.0);
    // Level with the top of the circle: one point, the top; kept in place, the arc moves.
    Circular top = crest();
    ASSERT_EQ(top.setElevationByFixGrade(10.0, 0, 1), 1);
    expectPoint(top.endStationElevation(), 100.0, 0.0);
    expectPoint(top.centerStationElevation(), 100.0, -130.0, 1e-6);
}

TEST(VdDbProfileEntityCurveCircular, ProjectionLengthByTwoGradesRefusesWhatNoCircleJoins)
{
    // The pivot keeps its grade; the other end gets the grade at the projection length.
    Circular curve = crest();
    ASSERT_EQ(curve.setCurveByFixPrjGrade(80.0, -0.25, 0, 1), 1);
    expectPoint(curve.startStationElevation(), 0.0, 0.0);
    EXPECT_NEAR(curve.startGrade(), 5.0 / 12.0, 1e-9);
    EXPECT_NEAR(curve.endGrade(), -0.25, 1e-9);
    EXPECT_NEAR(curve.lengthProj(), 80.0, 1e-9);

    // The pivot's own grade, exactly or up to rounding: no circle, nothing changed.
    for (double grade : {5.0 / 12.0, std::nextafter(crest().startGrade(), 1.0)})
    {
        Circular same = crest();
        const double start = same.startGrade();
        EXPECT_EQ(same.setCurveByFixPrjGrade(80.0, grade == 5.0 / 12.0 ? start : grade, 0, 1), 0);
        expectPoint(same.centerStationElevation(), 50.0, -120.0);
        expectPoint(same.endStationElevation(), 100.0, 0.0);
    }
}

TEST(VdDbProfileEntityCurveCircular, FixingsRaiseTheirDerivedFlags)
{
    using B = Circular::BlockType;
    Circular curve;
    curve.setBlockByType(Circular::kBlockStartPoint, 1);
    EXPECT_EQ(curve.blockByType(Circular::kBlockLengthProj), 0);
    curve.setBlockByType(Circular::kBlockEndPoint, 1);
    EXPECT_EQ(curve.blockByType(Circular::kBlockLengthProj), 1);
    EXPECT_EQ(curve.blockByType(Circular::kBlockStartGrade), 0);
    curve.setBlockByType(Circular::kBlockRadius, 1);
    EXPECT_EQ(curve.blockByType(Circular::kBlockStartGrade), 1);
    EXPECT_EQ(curve.blockByType(Circular::kBlockEndGrade), 1);
    // The length cannot be cleared while both points are fixed; out-of-range types are ignored.
    curve.setBlockByType(Circular::kBlockLengthProj, 0);
    EXPECT_EQ(curve.blockByType(Circular::kBlockLengthProj), 1);
    curve.setBlockByType(static_cast<B>(6), 1);
    EXPECT_EQ(curve.blockByType(static_cast<B>(6)), 0);
    EXPECT_EQ(curve.blockByType(static_cast<B>(-1)), 0);
}

TEST(VdDbProfileEntityCurveCircular, FilingRoundTripsAndRefusesOtherVersions)
{
    Circular source = crest();
    source.setSegmentCount(37);
    source.setBlockByType(Circular::kBlockRadius, 1);
    source.setBlockByType(Circular::kBlockEndGrade, 1);
    source.setArrowVisible(0);
    Circular read;
    ASSERT_EQ(readBytes(read, filedBytes(source)), Acad::eOk);
    EXPECT_EQ(filedBytes(read), filedBytes(source));
    expectPoint(read.centerStationElevation(), 50.0, -120.0, 0.0);
    EXPECT_EQ(read.isClockWise(), 1);
    EXPECT_EQ(read.segmentCount(), 37);
    EXPECT_EQ(read.blockByType(Circular::kBlockRadius), 1);
    EXPECT_EQ(read.blockByType(Circular::kBlockStartPoint), 0);

    // The class version follows the styled record and the base record: versions 0 and 2 are
    // refused and change nothing.
    for (Adesk::UInt32 version : {0u, 2u})
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, nullptr);
        ASSERT_EQ(source.VdDbProfileEntity::dwgOutFields(&filer), Acad::eOk);
        filer.writeUInt32(version);
        filer.writePoint2d(AcGePoint2d(1.0, 1.0));
        Circular target;
        const std::vector<std::uint8_t> before = filedBytes(target);
        vdhost::DwgMemoryFiler in(AcDb::kFileFiler, nullptr);
        in.setBytes(filer.bytes());
        EXPECT_EQ(target.dwgInFieldsWhole(&in), Acad::eMakeMeProxy) << version;
        EXPECT_EQ(filedBytes(target), before) << version;
    }
}

TEST_F(ProfileEntityTest, CircularCurveRefusedReadsChangeNothing)
{
    Circular source = crest();
    source.setOwnerView(addView(0.5, 5.0));
    source.setBlockByType(Circular::kBlockStartGrade, 1);
    Circular target(AcGePoint2d(3.0, 4.0), 2.0, 0.25, 1.0, 0);
    target.setLayer(L"0");
    checkRefusedReads(source, target, "VdDbProfileEntityCurveCircular");
}
} // namespace
} // namespace vdDbProfileEntityCurveCircularTest
