// Editing a tangent under its block rules, on the tangent (0, 100) to (100, 102) (full length
// L = sqrt(10004)) and its reverse: each setter under each rule against hand-computed ends (the
// circle rules checked again by the kept length and middle), the refused requests (blocked end,
// blocked quantity, unknown block type, out of reach) leaving both points as they were, and the
// degenerate tangents and non-finite values that would divide by zero.

#include "VdDbProfileEntityTangent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace vdDbProfileEntityTangentEditTest
{
namespace
{
using Tangent = VdDbProfileEntityTangent;
using Setter = int (Tangent::*)(double);
constexpr double kTol = 1e-9;
const double kL = std::sqrt(10004.0);
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

const AcGePoint2d kStart(0.0, 100.0);
const AcGePoint2d kEnd(100.0, 102.0);

Tangent::BlockType block(int value)
{
    return static_cast<Tangent::BlockType>(value);
}

Tangent::BlockGradeType rule(int value)
{
    return static_cast<Tangent::BlockGradeType>(value);
}

void expectPoint(const AcGePoint2d& actual, const AcGePoint2d& expected, double tol = kTol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

struct Case
{
    const char* name;
    int blockType;
    int gradeType;
    Setter setter;
    double value;
    int result;
    AcGePoint2d start, end;
};

void check(const Case& c, const AcGePoint2d& start0 = kStart, const AcGePoint2d& end0 = kEnd)
{
    SCOPED_TRACE(c.name);
    Tangent t(start0, end0);
    t.setBlockType(block(c.blockType));
    t.setBlockGradeType(rule(c.gradeType));
    EXPECT_EQ((t.*c.setter)(c.value), c.result);
    expectPoint(t.startStationElevation(), c.start);
    expectPoint(t.endStationElevation(), c.end);
}

TEST(VdDbProfileEntityTangentEdit, PointSettersUnderEachRule)
{
    const double r = kL / 2.0;
    const Case cases[] = {
        // Length rule: the start on the circle of radius L about the fixed end, below it as before.
        {"start station, end fixed, length",
         2,
         2,
         &Tangent::setStartStationByBlockType,
         50.0,
         1,
         {50.0, 102.0 - std::sqrt(kL * kL - 2500.0)},
         kEnd},
        {"start station beyond the circle", 2, 2, &Tangent::setStartStationByBlockType, -1.0, 0, kStart,
         kEnd},
        // Elevation rule with the middle fixed: the end mirrors the start through (50, 101).
        {"start station, middle, elevation",
         0,
         1,
         &Tangent::setStartStationByBlockType,
         10.0,
         1,
         {10.0, 100.0},
         {90.0, 102.0}},
        {"start station, middle, station", 0, 0, &Tangent::setStartStationByBlockType, 10.0, 0, kStart, kEnd},
        {"start elevation, middle, station",
         0,
         0,
         &Tangent::setStartElevationByBlockType,
         104.0,
         1,
         {0.0, 104.0},
         {100.0, 98.0}},
        {"start elevation, middle, elevation", 0, 1, &Tangent::setStartElevationByBlockType, 104.0, 0, kStart,
         kEnd},
        // Grade rule: sliding along the present line (grade 0.02) through the fixed end.
        {"start elevation, end fixed, grade",
         2,
         3,
         &Tangent::setStartElevationByBlockType,
         101.0,
         1,
         {50.0, 101.0},
         kEnd},
        {"end station, start fixed, grade",
         1,
         3,
         &Tangent::setEndStationByBlockType,
         200.0,
         1,
         kStart,
         {200.0, 104.0}},
        {"end elevation, start fixed, station",
         1,
         0,
         &Tangent::setEndElevationByBlockType,
         110.0,
         1,
         kStart,
         {100.0, 110.0}},
        {"end station, start fixed, elevation",
         1,
         1,
         &Tangent::setEndStationByBlockType,
         70.0,
         1,
         kStart,
         {70.0, 102.0}},
        // Length rule on the end: right of the start as before.
        {"end elevation, start fixed, length",
         1,
         2,
         &Tangent::setEndElevationByBlockType,
         150.0,
         1,
         kStart,
         {std::sqrt(kL * kL - 2500.0), 150.0}},
        {"end elevation out of reach", 1, 2, &Tangent::setEndElevationByBlockType, 100.0 + kL, 0, kStart,
         kEnd},
        // With the middle fixed the circle has radius L/2 about (50, 101).
        {"end station, middle, length",
         0,
         2,
         &Tangent::setEndStationByBlockType,
         60.0,
         1,
         {40.0, 101.0 - std::sqrt(r * r - 100.0)},
         {60.0, 101.0 + std::sqrt(r * r - 100.0)}},
        // Blocked ends and unknown block types.
        {"start station, start fixed", 1, 1, &Tangent::setStartStationByBlockType, 10.0, 0, kStart, kEnd},
        {"start elevation, start fixed", 1, 0, &Tangent::setStartElevationByBlockType, 10.0, 0, kStart, kEnd},
        {"end station, end fixed", 2, 1, &Tangent::setEndStationByBlockType, 10.0, 0, kStart, kEnd},
        {"end elevation, end fixed", 2, 0, &Tangent::setEndElevationByBlockType, 10.0, 0, kStart, kEnd},
        {"unknown block type", 5, 1, &Tangent::setStartStationByBlockType, 10.0, 0, kStart, kEnd},
        {"unknown grade type", 0, 7, &Tangent::setEndElevationByBlockType, 10.0, 0, kStart, kEnd},
        // Not a number: nothing moves.
        {"NaN station", 0, 1, &Tangent::setStartStationByBlockType, kNaN, 0, kStart, kEnd},
        {"infinite elevation", 1, 3, &Tangent::setEndElevationByBlockType, kInf, 0, kStart, kEnd},
    };
    for (const Case& c : cases)
        check(c);

    // The circle rules keep the full length (and the middle when it is fixed).
    Tangent t(kStart, kEnd);
    t.setBlockType(Tangent::kBlockMiddlePoint);
    t.setBlockGradeType(Tangent::kBlockLength);
    ASSERT_EQ(t.setStartElevationByBlockType(120.0), 1);
    EXPECT_NEAR(t.lengthFull(), kL, kTol);
    expectPoint(t.center(), AcGePoint2d(50.0, 101.0));
    // Left of the middle as before (the end lies to its right).
    EXPECT_LT(t.startStationElevation().x, 50.0);
}

TEST(VdDbProfileEntityTangentEdit, WholeTangentSettersUnderEachRule)
{
    const Case cases[] = {
        // Projected length: the elevation difference held, towards greater stations.
        {"projection, start fixed, elevation",
         1,
         1,
         &Tangent::setLengthProjectionByBlockType,
         30.0,
         1,
         kStart,
         {30.0, 102.0}},
        {"projection, start fixed, length",
         1,
         2,
         &Tangent::setLengthProjectionByBlockType,
         60.0,
         1,
         kStart,
         {60.0, 100.0 + std::sqrt(kL * kL - 3600.0)}},
        {"projection longer than the tangent", 1, 2, &Tangent::setLengthProjectionByBlockType, 101.0, 0,
         kStart, kEnd},
        {"projection, end fixed, grade",
         2,
         3,
         &Tangent::setLengthProjectionByBlockType,
         50.0,
         1,
         {50.0, 101.0},
         kEnd},
        {"projection, station", 0, 0, &Tangent::setLengthProjectionByBlockType, 50.0, 0, kStart, kEnd},
        // Grade: the station extent held; the elevation difference held.
        {"grade, start fixed, station", 1, 0, &Tangent::setGradeByBlockType, 0.05, 1, kStart, {100.0, 105.0}},
        {"grade, end fixed, elevation", 2, 1, &Tangent::setGradeByBlockType, 0.01, 1, {-100.0, 100.0}, kEnd},
        {"grade, middle, station",
         0,
         0,
         &Tangent::setGradeByBlockType,
         -0.02,
         1,
         {0.0, 102.0},
         {100.0, 100.0}},
        {"grade under the grade rule", 1, 3, &Tangent::setGradeByBlockType, 0.05, 0, kStart, kEnd},
        // Full length.
        {"length, start fixed, station",
         1,
         0,
         &Tangent::setLengthWholeByBlockType,
         200.0,
         1,
         kStart,
         {100.0, 100.0 + std::sqrt(30000.0)}},
        {"length shorter than the station extent", 1, 0, &Tangent::setLengthWholeByBlockType, 1.0, 0, kStart,
         kEnd},
        {"length, start fixed, elevation",
         1,
         1,
         &Tangent::setLengthWholeByBlockType,
         50.0,
         1,
         kStart,
         {std::sqrt(2496.0), 102.0}},
        {"length, middle, grade",
         0,
         3,
         &Tangent::setLengthWholeByBlockType,
         kL / 2.0,
         1,
         {25.0, 100.5},
         {75.0, 101.5}},
        {"length under the length rule", 1, 2, &Tangent::setLengthWholeByBlockType, 50.0, 0, kStart, kEnd},
        {"length 0", 1, 3, &Tangent::setLengthWholeByBlockType, 0.0, 0, kStart, kEnd},
        // Unknown block types move nothing and say so.
        {"projection, unknown block", 4, 1, &Tangent::setLengthProjectionByBlockType, 30.0, 0, kStart, kEnd},
        {"grade, unknown block", 4, 0, &Tangent::setGradeByBlockType, 0.05, 0, kStart, kEnd},
        {"length, unknown block", 4, 3, &Tangent::setLengthWholeByBlockType, 30.0, 0, kStart, kEnd},
        {"grade NaN", 1, 0, &Tangent::setGradeByBlockType, kNaN, 0, kStart, kEnd},
    };
    for (const Case& c : cases)
        check(c);

    // A tangent running to smaller stations given a projected length under the elevation rule
    // runs to greater stations about its middle (50, 101).
    check({"reversed projection",
           0,
           1,
           &Tangent::setLengthProjectionByBlockType,
           50.0,
           1,
           {25.0, 102.0},
           {75.0, 100.0}},
          kEnd, kStart);
}

TEST(VdDbProfileEntityTangentEdit, GradeUnderTheLengthRuleTurnsAboutTheFixedPoint)
{
    // Running to greater stations: level, start kept, length kept.
    Tangent t(kStart, kEnd);
    t.setBlockType(Tangent::kBlockStartPoint);
    t.setBlockGradeType(Tangent::kBlockLength);
    ASSERT_EQ(t.setGradeByBlockType(0.0), 1);
    expectPoint(t.startStationElevation(), kStart);
    expectPoint(t.endStationElevation(), AcGePoint2d(kL, 100.0));

    // Running to smaller stations it keeps running so, and takes the grade as grade() reads it.
    const struct
    {
        int blockType;
        double grade;
    } turns[] = {{1, 0.5}, {2, -0.25}, {0, 0.125}};
    for (const auto& turn : turns)
    {
        Tangent r(kEnd, kStart);
        r.setBlockType(block(turn.blockType));
        r.setBlockGradeType(Tangent::kBlockLength);
        ASSERT_EQ(r.setGradeByBlockType(turn.grade), 1);
        EXPECT_NEAR(r.grade(), turn.grade, 1e-12) << turn.blockType;
        EXPECT_NEAR(r.lengthFull(), kL, 1e-9);
        EXPECT_LT(r.endStationElevation().x, r.startStationElevation().x);
        if (turn.blockType == 1)
            expectPoint(r.startStationElevation(), kEnd, 0.0);
        if (turn.blockType == 2)
            expectPoint(r.endStationElevation(), kStart, 0.0);
        if (turn.blockType == 0)
            expectPoint(r.center(), AcGePoint2d(50.0, 101.0));
    }
}

TEST(VdDbProfileEntityTangentEdit, DegenerateTangentsRefuseWhatWouldDivideByZero)
{
    const AcGePoint2d p(10.0, 5.0);
    const AcGePoint2d above(10.0, 9.0);
    const AcGePoint2d level(30.0, 5.0);
    const Case vertical[] = {
        {"vertical, station along the line", 1, 3, &Tangent::setEndStationByBlockType, 12.0, 0, p, above},
        {"vertical, projection by grade", 1, 3, &Tangent::setLengthProjectionByBlockType, 3.0, 0, p, above},
        {"vertical, grade by station", 1, 0, &Tangent::setGradeByBlockType, 0.1, 0, p, above},
        {"vertical, grade by elevation", 1, 1, &Tangent::setGradeByBlockType, 0.1, 0, p, above},
        // Sliding along a vertical line by elevation is fine.
        {"vertical, elevation along the line",
         1,
         3,
         &Tangent::setEndElevationByBlockType,
         20.0,
         1,
         p,
         {10.0, 20.0}},
    };
    for (const Case& c : vertical)
        check(c, p, above);
    const Case flat[] = {
        {"level, elevation along the line", 2, 3, &Tangent::setStartElevationByBlockType, 7.0, 0, p, level},
        {"level, grade 0 holding the elevation difference", 1, 1, &Tangent::setGradeByBlockType, 0.0, 0, p,
         level},
        {"level, grade holding no elevation difference", 1, 1, &Tangent::setGradeByBlockType, 0.1, 0, p,
         level},
    };
    for (const Case& c : flat)
        check(c, p, level);
    const Case point[] = {
        {"point, grade by length", 1, 2, &Tangent::setGradeByBlockType, 0.1, 0, p, p},
        {"point, length by grade", 1, 3, &Tangent::setLengthWholeByBlockType, 5.0, 0, p, p},
        {"point, end station by length", 1, 2, &Tangent::setEndStationByBlockType, 10.0, 0, p, p},
        {"point, start station by grade", 2, 3, &Tangent::setStartStationByBlockType, 12.0, 0, p, p},
    };
    for (const Case& c : point)
        check(c, p, p);
}

// The protected turn the length rule uses.
class TurnableTangent : public Tangent
{
public:
    using Tangent::azimuth;
    using Tangent::Tangent;
};

TEST(VdDbProfileEntityTangentEdit, ATangentOfNoLengthAnswersFiniteQueries)
{
    TurnableTangent t(AcGePoint2d(10.0, 5.0), AcGePoint2d(10.0, 5.0));
    EXPECT_EQ(t.azimuth(), 0.0);
    EXPECT_EQ(t.grade(), 0.0);
    EXPECT_EQ(t.lengthFull(), 0.0);
    EXPECT_EQ(t.lengthProj(), 0.0);
    EXPECT_EQ(t.areaAt(0.0, 20.0, 3.0), 0.0);
    expectPoint(t.center(), AcGePoint2d(10.0, 5.0));
    // Given a grade it stays where it is: no length to turn.
    EXPECT_EQ(t.setGrade(0.5), 1);
    expectPoint(t.startStationElevation(), AcGePoint2d(10.0, 5.0));
    expectPoint(t.endStationElevation(), AcGePoint2d(10.0, 5.0));
    // Nearly vertical and nearly level tangents keep their azimuth in range.
    EXPECT_NEAR(TurnableTangent(AcGePoint2d(0.0, 0.0), AcGePoint2d(1e-300, 1.0)).azimuth(), 0.0, 1e-12);
    EXPECT_NEAR(TurnableTangent(AcGePoint2d(0.0, 0.0), AcGePoint2d(-1.0, -1e-300)).azimuth(), 270.0, 1e-9);
}
} // namespace
} // namespace vdDbProfileEntityTangentEditTest
