// The parabolic vertical curve on its own (no view): the geometry of a hand crest, the area to
// elevation zero against the exact integral of |y|, the plain setters and the editors under
// fixing flags against hand values, and the enable tests against the editors for every set of
// flags.
//
// The crest: start (1000, 50), grades 0.03 and -0.01, length 200. By hand: elevation(t) = 50 +
// 0.03 t - 0.0001 t^2, end (1200, 52), vertex at t = 150, (1150, 52.25), radius K = 200 / 0.04 =
// 5000, rise H = 2.

#include "VdDbProfileEntityCurveParabolic.h"

#include "ge/AcGeContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace vdDbProfileEntityCurveParabolicTest
{
namespace
{
using Parabolic = VdDbProfileEntityCurveParabolic;

constexpr double kTol = 1e-9;

Parabolic crest()
{
    return Parabolic(AcGePoint2d(1000.0, 50.0), 0.03, -0.01, 200.0);
}

void expectPoint(const AcGePoint2d& actual, double x, double y, double tol = kTol)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
}

// The antiderivative of sqrt(1 + g^2) in g.
double lengthPrimitive(double g)
{
    return 0.5 * (std::asinh(g) + g * std::sqrt(1.0 + g * g));
}

// The exact integral of |y + shift| over [a, b] of the curve y = z0 + g1 t + k t^2 / 2 (t =
// station - s0): the polynomial's primitive between its real roots.
double exactArea(double s0, double z0, double g1, double g2, double length, double a, double b, double shift)
{
    const double k = (g2 - g1) / length;
    const double c = z0 + shift;
    const auto primitive = [&](double x) {
        const double t = x - s0;
        return c * t + g1 * t * t / 2.0 + k * t * t * t / 6.0;
    };
    std::vector<double> cuts = {a, b};
    // k/2 t^2 + g1 t + c = 0
    const double qa = k / 2.0;
    const double disc = g1 * g1 - 4.0 * qa * c;
    if (qa != 0.0 && disc >= 0.0)
    {
        for (double sign : {-1.0, 1.0})
        {
            const double x = s0 + (-g1 + sign * std::sqrt(disc)) / (2.0 * qa);
            if (x > a && x < b)
                cuts.push_back(x);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    double sum = 0.0;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
        sum += std::fabs(primitive(cuts[i + 1]) - primitive(cuts[i]));
    return sum;
}

struct Snapshot
{
    AcGePoint2d start;
    double g1 = 0.0, g2 = 0.0, length = 0.0;
};

Snapshot snapshot(const Parabolic& curve)
{
    return {curve.startStationElevation(), curve.startGrade(), curve.endGrade(), curve.lengthProj()};
}

void expectSame(const Parabolic& curve, const Snapshot& s, double tol = kTol)
{
    expectPoint(curve.startStationElevation(), s.start.x, s.start.y, tol);
    EXPECT_NEAR(curve.startGrade(), s.g1, tol);
    EXPECT_NEAR(curve.endGrade(), s.g2, tol);
    EXPECT_NEAR(curve.lengthProj(), s.length, tol);
}

// The flags by letters: L R S E A (start grade) B (end grade), set in table order.
void setFlags(Parabolic& curve, const char* letters)
{
    const std::string set = letters;
    const auto has = [&](char c) { return set.find(c) != std::string::npos ? 1 : 0; };
    curve.setBlockByType(Parabolic::kLengthProj, has('L'));
    curve.setBlockByType(Parabolic::kRadius, has('R'));
    curve.setBlockByType(Parabolic::kStartPoint, has('S'));
    curve.setBlockByType(Parabolic::kEndPoint, has('E'));
    curve.setBlockByType(Parabolic::kStartGrade, has('A'));
    curve.setBlockByType(Parabolic::kEndGrade, has('B'));
}

TEST(ParabolicCurveTest, TheHandCrestsPointsExtremesRadiusAndLength)
{
    const Parabolic curve = crest();
    EXPECT_EQ(curve.entityType(), VdDbProfileEntity::kEntityCurveParabolic);
    EXPECT_EQ(curve.isCrest(), 1);
    expectPoint(curve.endStationElevation(), 1200.0, 52.0);
    expectPoint(curve.middlePoint(), 1100.0, 52.0);
    const VdGeParabola parabola = curve.parabola();
    expectPoint(parabola.topPoint(), 1150.0, 52.25);
    EXPECT_NEAR(parabola.topRadius(), 5000.0, 1e-9);
    EXPECT_NEAR(curve.minElevation(), 50.0, kTol);
    EXPECT_NEAR(curve.maxElevation(), 52.25, kTol);
    EXPECT_EQ(curve.minStation(), 1000.0);
    EXPECT_EQ(curve.maxStation(), 1200.0);
    // Arc length: integral of sqrt(1 + g^2) dt with dg/dt = -0.0002.
    const double closed = (lengthPrimitive(0.03) - lengthPrimitive(-0.01)) / 0.0002;
    EXPECT_NEAR(curve.lengthFull(), closed, 1e-9);

    AcGePoint2d point;
    EXPECT_EQ(curve.pointByStation(1150.0, point), Acad::eOk);
    expectPoint(point, 1150.0, 52.25);
    // Before the start: refused, the point still from the extended parabola.
    EXPECT_EQ(curve.pointByStation(999.0, point), Acad::eInvalidInput);
    expectPoint(point, 999.0, 50.0 - 0.03 - 0.0001);
    EXPECT_EQ(curve.pointByStation(1200.5, point), Acad::eInvalidInput);

    // The vertex beyond the end does not count: the lower end is the minimum.
    const Parabolic rising(AcGePoint2d(0.0, 10.0), 0.03, 0.01, 200.0);
    EXPECT_NEAR(rising.maxElevation(), 14.0, kTol);
    EXPECT_NEAR(rising.minElevation(), 10.0, kTol);
    // Equal grades: the two ends alone.
    const Parabolic straight(AcGePoint2d(0.0, 10.0), -0.02, -0.02, 100.0);
    EXPECT_NEAR(straight.minElevation(), 8.0, kTol);
    EXPECT_NEAR(straight.maxElevation(), 10.0, kTol);
}

TEST(ParabolicCurveTest, DistanceToParameterEndsOnVeryLongCurves)
{
    // Two million kilometres: neighbouring parameters differ by more than the point tolerance,
    // so the bisection must stop on the doubles themselves.
    const Parabolic curve(AcGePoint2d(0.0, 0.0), 0.0, 0.0, 2e9);
    double param = 0.0;
    ASSERT_EQ(curve.getParamAtDist(1e9, param), Acad::eOk);
    EXPECT_NEAR(param, 1e9, 1e-3);
    ASSERT_EQ(curve.getParamAtDist(2e9, param), Acad::eOk);
    EXPECT_NEAR(param, 2e9, 1e-3);
    // The crest: back and forth between parameter and distance.
    const Parabolic hand = crest();
    double dist = 0.0;
    ASSERT_EQ(hand.getDistAtParam(137.0, dist), Acad::eOk);
    ASSERT_EQ(hand.getParamAtDist(dist, param), Acad::eOk);
    EXPECT_NEAR(param, 137.0, 1e-8);
}

TEST(ParabolicCurveTest, AreaToZeroIsTheUnsignedIntegralAcrossCrossings)
{
    const Parabolic curve = crest();
    struct Case
    {
        double a, b, shift;
        const char* what;
    };
    const Case cases[] = {
        {1020.0, 1130.0, 0.0, "sub-range above zero"},
        {1130.0, 1020.0, 0.0, "stations in either order"},
        {900.0, 1300.0, -51.0, "one crossing on the rising part"},
        {900.0, 1300.0, -52.1, "two crossings"},
        {1000.0, 1200.0, -50.0, "a crossing at the start"},
        {1000.0, 1200.0, -52.25, "touching zero at the vertex"},
        {1050.0, 1180.0, -60.0, "all below zero"},
    };
    for (const Case& c : cases)
    {
        const double lo = std::max(1000.0, std::min(c.a, c.b));
        const double hi = std::min(1200.0, std::max(c.a, c.b));
        const double expected = exactArea(1000.0, 50.0, 0.03, -0.01, 200.0, lo, hi, c.shift);
        EXPECT_NEAR(curve.areaAt(c.a, c.b, c.shift), expected, 1e-7) << c.what;
    }
    // The area across two crossings is not the signed integral.
    EXPECT_GT(curve.areaAt(1000.0, 1200.0, -52.1), 10.0);
    EXPECT_EQ(curve.areaAt(800.0, 900.0, 0.0), 0.0);
    EXPECT_EQ(curve.areaAt(1300.0, 1250.0, 0.0), 0.0);
    EXPECT_EQ(curve.areaAt(1100.0, 1100.0, 0.0), 0.0);
}

TEST(ParabolicCurveTest, PlainSettersRefuseWhatWouldNotBeAFiniteCurve)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Parabolic curve = crest();
    const Snapshot before = snapshot(curve);
    EXPECT_EQ(curve.setStartStationElevation(nan, 50.0), 0);
    EXPECT_EQ(curve.setStartStationElevation(1000.0, inf), 0);
    EXPECT_EQ(curve.setEndStationElevation(1300.0, nan), 0);
    EXPECT_EQ(curve.setStartGrade(nan), 0);
    EXPECT_EQ(curve.setEndGrade(inf), 0);
    EXPECT_EQ(curve.setStartStationElevation(1201.0, 52.0), 0);
    EXPECT_EQ(curve.setEndStationElevation(1000.0, 52.0), 0);
    expectSame(curve, before);

    EXPECT_EQ(curve.setStartGrade(0.04), 1);
    EXPECT_EQ(curve.startGrade(), 0.04);
    EXPECT_EQ(curve.setEndGrade(-0.02), 1);
    EXPECT_EQ(curve.endGrade(), -0.02);

    // The start moved back along the same grade function lengthens the curve.
    Parabolic back = crest();
    ASSERT_EQ(back.setStartStation(990.0), 1);
    EXPECT_NEAR(back.lengthProj(), 210.0, kTol);
    EXPECT_NEAR(back.startGrade(), 0.032, kTol);
    EXPECT_NEAR(back.endGrade(), -0.01, kTol);
}

TEST(ParabolicCurveTest, AZeroLengthCurveAnswersFiniteQueries)
{
    Parabolic curve = crest();
    ASSERT_EQ(curve.setStartStationElevation(1200.0, 52.0), 1);
    EXPECT_EQ(curve.lengthProj(), 0.0);
    const std::vector<double> values = {
        curve.lengthFull(),        curve.minElevation(),      curve.maxElevation(),
        curve.middlePoint().y,     curve.endStationElevation().y, curve.areaAt(1100.0, 1300.0, -10.0),
        curve.parabola().area(),
    };
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_TRUE(std::isfinite(values[i])) << i;
    expectPoint(curve.endStationElevation(), 1200.0, 52.0);
    EXPECT_EQ(curve.lengthFull(), 0.0);
    AcGePoint2d point;
    EXPECT_EQ(curve.pointByStation(1200.0, point), Acad::eOk);
    expectPoint(point, 1200.0, 52.0);
    // No editor turns it into a curve that divides by its length.
    const Snapshot before = snapshot(curve);
    EXPECT_EQ(curve.setRadiusByBlockType(3000.0), 0);
    EXPECT_EQ(curve.setLengthProjectionByBlockType(50.0), 0);
    EXPECT_EQ(curve.setStartGradeByBlockType(0.01), 0);
    EXPECT_EQ(curve.setEndGradeByBlockType(0.01), 0);
    expectSame(curve, before);
}

TEST(ParabolicCurveTest, FixingBothPointsFixesTheLengthAndWithTheRadiusEverything)
{
    Parabolic curve = crest();
    curve.setBlockByType(Parabolic::kStartPoint, 1);
    EXPECT_EQ(curve.blockByType(Parabolic::kLengthProj), 0);
    curve.setBlockByType(Parabolic::kEndPoint, 1);
    EXPECT_EQ(curve.blockByType(Parabolic::kLengthProj), 1);
    // Clearing the length while both points stay fixed has no lasting effect.
    curve.setBlockByType(Parabolic::kLengthProj, 0);
    EXPECT_EQ(curve.blockByType(Parabolic::kLengthProj), 1);
    EXPECT_EQ(curve.blockByType(Parabolic::kStartGrade), 0);
    curve.setBlockByType(Parabolic::kRadius, 1);
    EXPECT_EQ(curve.blockByType(Parabolic::kStartGrade), 1);
    EXPECT_EQ(curve.blockByType(Parabolic::kEndGrade), 1);

    const Snapshot before = snapshot(curve);
    EXPECT_EQ(curve.enableRadius() || curve.enableLengthProj() || curve.enableStartGrade() ||
                  curve.enableEndGrade() || curve.enableStartPoint() || curve.enableEndPoint(),
              0);
    EXPECT_EQ(curve.setRadiusByBlockType(8000.0), 0);
    EXPECT_EQ(curve.setLengthProjectionByBlockType(100.0), 0);
    EXPECT_EQ(curve.setStartGradeByBlockType(0.05), 0);
    EXPECT_EQ(curve.setEndGradeByBlockType(-0.02), 0);
    EXPECT_EQ(curve.setStartPointByBlockType(990.0, 49.0), 0);
    EXPECT_EQ(curve.setEndPointByBlockType(1210.0, 53.0), 0);
    expectSame(curve, before);

    // Values outside the six types read as 0 and store nothing.
    const auto outside = static_cast<Parabolic::BlockType>(6);
    curve.setBlockByType(outside, 1);
    EXPECT_EQ(curve.blockByType(outside), 0);
    EXPECT_EQ(curve.blockByType(static_cast<Parabolic::BlockType>(-1)), 0);
}

// One edit of the crest under a set of flags, and the curve it should give (refused: the
// crest unchanged).
struct EditCase
{
    const char* flags;
    std::function<int(Parabolic&)> edit;
    bool applied = false;
    double s0 = 0.0, z0 = 0.0, g1 = 0.0, g2 = 0.0, length = 0.0;
};

void checkEdits(const char* editor, const std::vector<EditCase>& cases)
{
    for (const EditCase& c : cases)
    {
        Parabolic curve = crest();
        setFlags(curve, c.flags);
        const Snapshot before = snapshot(curve);
        EXPECT_EQ(c.edit(curve) != 0, c.applied) << editor << " " << c.flags;
        if (!c.applied)
        {
            expectSame(curve, before);
            continue;
        }
        expectSame(curve, {AcGePoint2d(c.s0, c.z0), c.g1, c.g2, c.length}, 1e-9);
    }
}

TEST(ParabolicCurveTest, RadiusEditsByFixing)
{
    // New radius 10000: 1 / K = 0.0001.
    const auto edit = [](Parabolic& c) { return static_cast<int>(c.setRadiusByBlockType(10000.0)); };
    checkEdits("radius", {
                             {"", edit, true, 1000.0, 50.0, 0.02, 0.0, 200.0},
                             {"SE", edit, true, 1000.0, 50.0, 0.02, 0.0, 200.0},
                             {"R", edit, false},
                             {"AB", edit, true, 1000.0, 50.0, 0.03, -0.01, 400.0},
                             {"ABE", edit, true, 800.0, 48.0, 0.03, -0.01, 400.0},
                             {"LAB", edit, false},
                             {"B", edit, true, 1000.0, 50.0, 0.01, -0.01, 200.0},
                             {"BE", edit, true, 1000.0, 52.0, 0.01, -0.01, 200.0},
                             {"BSE", edit, false},
                             {"A", edit, true, 1000.0, 50.0, 0.03, 0.01, 200.0},
                             {"AE", edit, true, 1000.0, 48.0, 0.03, 0.01, 200.0},
                             {"ASE", edit, false},
                         });
    // The Part's example: 0.02 / -0.02 over 100 with radius 5000 becomes 0.01 / -0.01, the end kept.
    Parabolic curve(AcGePoint2d(0.0, 0.0), 0.02, -0.02, 100.0);
    ASSERT_EQ(curve.setRadiusByBlockType(5000.0), 1);
    EXPECT_NEAR(curve.startGrade(), 0.01, kTol);
    EXPECT_NEAR(curve.endGrade(), -0.01, kTol);
    expectPoint(curve.endStationElevation(), 100.0, 0.0);
    // A zero radius divides by zero: refused.
    EXPECT_EQ(curve.setRadiusByBlockType(0.0), 0);
    // Equal fixed grades cannot take a length from any radius.
    Parabolic straight(AcGePoint2d(0.0, 0.0), 0.02, 0.02, 100.0);
    setFlags(straight, "AB");
    EXPECT_EQ(straight.setRadiusByBlockType(5000.0), 0);
    EXPECT_EQ(straight.lengthProj(), 100.0);
}

TEST(ParabolicCurveTest, LengthEditsByFixing)
{
    // New length 100, K 5000.
    const auto edit = [](Parabolic& c) { return static_cast<int>(c.setLengthProjectionByBlockType(100.0)); };
    checkEdits("length", {
                             {"", edit, true, 1000.0, 50.0, 0.03, 0.01, 100.0},
                             {"E", edit, true, 1100.0, 50.0, 0.03, 0.01, 100.0},
                             {"SE", edit, false},
                             {"L", edit, false},
                             {"A", edit, true, 1000.0, 50.0, 0.03, 0.01, 100.0},
                             {"AE", edit, true, 1100.0, 50.0, 0.03, 0.01, 100.0},
                             {"ABR", edit, false},
                             {"AB", edit, true, 1000.0, 50.0, 0.03, -0.01, 100.0},
                             {"ABE", edit, true, 1100.0, 51.0, 0.03, -0.01, 100.0},
                             {"B", edit, true, 1000.0, 50.0, 0.01, -0.01, 100.0},
                             {"BE", edit, true, 1100.0, 52.0, 0.01, -0.01, 100.0},
                             {"BSE", edit, false},
                         });
    Parabolic curve = crest();
    EXPECT_EQ(curve.setLengthProjectionByBlockType(0.0), 0);
    EXPECT_EQ(curve.setLengthProjectionByBlockType(-20.0), 0);
    // With no flag the radius and the rise are kept.
    ASSERT_EQ(curve.setLengthProjectionByBlockType(150.0), 1);
    EXPECT_NEAR(curve.parabola().topRadius(), 5000.0, 1e-7);
    EXPECT_NEAR(curve.endElevation() - curve.startElevation(), 2.0, kTol);
}

TEST(ParabolicCurveTest, StartGradeEditsByFixing)
{
    const auto edit = [](Parabolic& c) { return static_cast<int>(c.setStartGradeByBlockType(0.05)); };
    checkEdits("start grade", {
                                  {"", edit, true, 1000.0, 50.0, 0.05, -0.03, 200.0},
                                  {"A", edit, false},
                                  {"B", edit, true, 1000.0, 50.0, 0.05, -0.01, 200.0},
                                  {"BE", edit, true, 1000.0, 48.0, 0.05, -0.01, 200.0},
                                  {"BSE", edit, false},
                                  {"RL", edit, true, 1000.0, 50.0, 0.05, 0.01, 200.0},
                                  {"RLE", edit, true, 1000.0, 46.0, 0.05, 0.01, 200.0},
                                  {"RLB", edit, false},
                                  {"R", edit, true, 1000.0, 50.0, 0.05, -0.01, 300.0},
                                  {"RE", edit, true, 900.0, 46.0, 0.05, -0.01, 300.0},
                                  {"RSE", edit, false},
                              });
}

TEST(ParabolicCurveTest, StartPointEditsByFixing)
{
    // To (990, 49): the rise to the end becomes 3 over 210.
    const auto edit = [](Parabolic& c) { return static_cast<int>(c.setStartPointByBlockType(990.0, 49.0)); };
    const double g2Free = (6.0 - 210.0 * 210.0 * 0.0002) / 420.0;
    checkEdits("start point", {
                                  {"", edit, true, 990.0, 49.0, 0.03, -0.01, 200.0},
                                  {"S", edit, false},
                                  {"E", edit, true, 990.0, 49.0, 210.0 * 0.0002 + g2Free, g2Free, 210.0},
                                  {"LE", edit, false},
                                  {"AE", edit, true, 990.0, 49.0, 0.03, 6.0 / 210.0 - 0.03, 210.0},
                                  {"BE", edit, true, 990.0, 49.0, 6.0 / 210.0 + 0.01, -0.01, 210.0},
                                  {"ARE", edit, false},
                                  {"ABE", edit, false},
                              });
    // A start at or beyond the end station is refused.
    Parabolic curve = crest();
    EXPECT_EQ(curve.setStartPointByBlockType(1200.0, 40.0), 0);
    EXPECT_EQ(curve.setStartStationByBlockType(1250.0), 0);
    // With the end free the whole curve moves with its start.
    ASSERT_EQ(curve.setStartElevationByBlockType(45.0), 1);
    expectPoint(curve.endStationElevation(), 1200.0, 47.0);
}

TEST(ParabolicCurveTest, EndSideEditsWorkOnTheMirroredCurve)
{
    // No flag: both points and the length kept, g1 = 2 H / Lp - g2.
    Parabolic curve = crest();
    ASSERT_EQ(curve.setEndGradeByBlockType(-0.02), 1);
    expectSame(curve, {AcGePoint2d(1000.0, 50.0), 0.04, -0.02, 200.0});
    expectPoint(curve.endStationElevation(), 1200.0, 52.0);

    // The end grade with the end fixed and the radius fixed: the mirror of the start-grade
    // edit with the start fixed (the start point moves, the end and the radius stay).
    curve = crest();
    setFlags(curve, "RE");
    ASSERT_EQ(curve.setEndGradeByBlockType(-0.03), 1);
    expectPoint(curve.endStationElevation(), 1200.0, 52.0);
    EXPECT_NEAR(curve.parabola().topRadius(), 5000.0, 1e-7);
    EXPECT_NEAR(curve.endGrade(), -0.03, kTol);
    EXPECT_NEAR(curve.startGrade(), 0.03, kTol);
    EXPECT_NEAR(curve.lengthProj(), 300.0, kTol);
    // End grade fixed: refused.
    curve = crest();
    setFlags(curve, "B");
    EXPECT_EQ(curve.setEndGradeByBlockType(0.0), 0);

    // Both ends free: the whole curve moves so that its end lies at the new point.
    curve = crest();
    ASSERT_EQ(curve.setEndPointByBlockType(1250.0, 55.0), 1);
    expectSame(curve, {AcGePoint2d(1050.0, 53.0), 0.03, -0.01, 200.0});
    // The start fixed: the radius kept through the fixed start and the new end.
    curve = crest();
    setFlags(curve, "S");
    ASSERT_EQ(curve.setEndPointByBlockType(1210.0, 53.0), 1);
    expectPoint(curve.startStationElevation(), 1000.0, 50.0);
    expectPoint(curve.endStationElevation(), 1210.0, 53.0);
    EXPECT_NEAR(curve.parabola().topRadius(), 5000.0, 1e-6);
    // At or before the start station: refused.
    curve = crest();
    EXPECT_EQ(curve.setEndStationByBlockType(1000.0), 0);
    EXPECT_EQ(curve.setEndPointByBlockType(900.0, 50.0), 0);
    setFlags(curve, "E");
    EXPECT_EQ(curve.setEndElevationByBlockType(60.0), 0);
    expectSame(curve, snapshot(crest()));
}

TEST(ParabolicCurveTest, EnableTestsAgreeWithTheEditorsForEveryFlagSet)
{
    const char letters[] = {'L', 'R', 'S', 'E', 'A', 'B'};
    struct Editor
    {
        const char* name;
        Adesk::Boolean (Parabolic::*enable)() const;
        std::function<int(Parabolic&)> edit;
    };
    const Editor editors[] = {
        {"radius", &Parabolic::enableRadius, [](Parabolic& c) { return int(c.setRadiusByBlockType(10000.0)); }},
        {"length", &Parabolic::enableLengthProj,
         [](Parabolic& c) { return int(c.setLengthProjectionByBlockType(100.0)); }},
        {"start grade", &Parabolic::enableStartGrade,
         [](Parabolic& c) { return int(c.setStartGradeByBlockType(0.05)); }},
        {"end grade", &Parabolic::enableEndGrade, [](Parabolic& c) { return int(c.setEndGradeByBlockType(0.02)); }},
        {"start point", &Parabolic::enableStartPoint,
         [](Parabolic& c) { return int(c.setStartPointByBlockType(990.0, 49.0)); }},
        {"end point", &Parabolic::enableEndPoint,
         [](Parabolic& c) { return int(c.setEndPointByBlockType(1210.0, 53.0)); }},
    };
    for (int mask = 0; mask < 64; ++mask)
    {
        std::string flags;
        for (int i = 0; i < 6; ++i)
            if ((mask & (1 << i)) != 0)
                flags += letters[i];
        for (const Editor& editor : editors)
        {
            Parabolic curve = crest();
            setFlags(curve, flags.c_str());
            const Snapshot before = snapshot(curve);
            const int enabled = (curve.*editor.enable)() != 0 ? 1 : 0;
            const int applied = editor.edit(curve) != 0 ? 1 : 0;
            EXPECT_EQ(enabled, applied) << editor.name << " flags " << flags;
            if (applied == 0)
                expectSame(curve, before);
        }
    }
}
} // namespace
} // namespace vdDbProfileEntityCurveParabolicTest
