// The clothoid against geometry computed independently (quadrature of the clothoid law,
// closed-form arcs), its failure values and the sampling, tangent-line and bulge rules.

#include "ClothoidTruth.h"

#include "VdGeSpiral.h"
#include "db/AcDbPolyline.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeRay2d.h"
#include "mfc/CString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

namespace vdGeSpiralTest
{
namespace
{
const double kPi = 3.14159265358979323846;
const double kTol = 1e-9;

struct SpiralCase
{
    const char* name;
    double startRadius;
    double endRadius;
    double length;
    double x, y;
    double heading;
};

// Road-range spirals: from a straight either way, partial spirals with growing and with
// falling curvature, one turning through more than a quarter turn.
const SpiralCase kSpirals[] = {
    {"StraightToRightCurve", 1e20, 250.0, 80.0, 1000.0, 2000.0, 0.3},
    {"StraightToLeftCurve", -1e20, 150.0, 120.0, -50.0, 10.0, 2.0},
    {"PartialGrowingRight", 600.0, 200.0, 90.0, 0.0, 0.0, -1.0},
    {"PartialFallingLeft", -120.0, 500.0, 70.0, 5e3, 6e4, 4.0},
    {"CurveToStraightRight", 300.0, 1e20, 60.0, 12.0, -7.0, 0.0},
    {"SharpLeft", -1e20, 20.0, 40.0, 0.0, 0.0, 0.0},
};

// Test names and messages show the case by its name.
void PrintTo(const SpiralCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string caseName(const testing::TestParamInfo<SpiralCase>& info)
{
    return info.param.name;
}

VdGeSpiral makeSpiral(const SpiralCase& c, double offset = 0.0)
{
    return VdGeSpiral(AcGePoint2d(c.x, c.y), AcGeVector2d(std::cos(c.heading), std::sin(c.heading)),
                      c.startRadius, c.endRadius, c.length, offset);
}

truth::Clothoid makeTruth(const SpiralCase& c)
{
    return truth::Clothoid{c.startRadius, c.endRadius, c.length, {c.x, c.y}, c.heading};
}

void expectNear(const AcGePoint2d& p, truth::P2 q, double tol, const char* what)
{
    EXPECT_NEAR(p.x, q.x, tol) << what;
    EXPECT_NEAR(p.y, q.y, tol) << what;
}

class SpiralGeometry : public testing::TestWithParam<SpiralCase>
{
};

TEST_P(SpiralGeometry, PointsTangentsAndRadiiFollowTheClothoidLaw)
{
    const SpiralCase& c = GetParam();
    const VdGeSpiral spiral = makeSpiral(c);
    const truth::Clothoid t = makeTruth(c);
    EXPECT_DOUBLE_EQ(spiral.length(), c.length);
    for (double param : {0.0, 0.1, 0.37, 0.5, 0.8, 1.0})
    {
        const double s = param * c.length;
        SCOPED_TRACE(param);
        expectNear(spiral.evalPoint(param), t.point(s), kTol, "point");
        const AcGeVector2d tan = spiral.tangent(param);
        EXPECT_NEAR(tan.x, t.tangent(s).x, kTol);
        EXPECT_NEAR(tan.y, t.tangent(s).y, kTol);
        int status = 99;
        const double r = spiral.radiusAtParam(param, &status);
        EXPECT_GE(status, 0);
        const double k = t.curvature(s);
        if (std::fabs(k) < 1e-15)
            EXPECT_GE(std::fabs(r), 1e19);
        else
            EXPECT_NEAR(1.0 / r, k, 1e-12);
    }
    expectNear(spiral.startPoint(), t.point(0.0), kTol, "start");
    expectNear(spiral.endPoint(), t.point(c.length), kTol, "end");
}

TEST_P(SpiralGeometry, CentreOfCurvatureAndDistanceAtRadius)
{
    const SpiralCase& c = GetParam();
    const VdGeSpiral spiral = makeSpiral(c);
    const truth::Clothoid t = makeTruth(c);
    const double s = 0.6 * c.length;
    double r = 0.0;
    AcGePoint2d centre;
    ASSERT_EQ(spiral.math_getRadiusCenterAtDist(s, r, centre), 0);
    // The centre lies on the right for a clockwise (positive) radius.
    const truth::P2 expected = t.offsetPoint(s, 1.0 / t.curvature(s));
    EXPECT_NEAR(centre.x, expected.x, 1e-7);
    EXPECT_NEAR(centre.y, expected.y, 1e-7);
    // Radius back to distance.
    EXPECT_NEAR(spiral.paramAtRadius(r), 0.6, 1e-9);
}

TEST_P(SpiralGeometry, ParallelCurveLengthAndPoints)
{
    const SpiralCase& c = GetParam();
    const double offset = 3.5;
    const VdGeSpiral spiral = makeSpiral(c, offset);
    const truth::Clothoid t = makeTruth(c);
    EXPECT_NEAR(spiral.length(), t.offsetLength(offset), 1e-9);
    expectNear(spiral.startPoint(), t.offsetPoint(0.0, offset), kTol, "offset start");
    expectNear(spiral.endPoint(), t.offsetPoint(c.length, offset), kTol, "offset end");
}

TEST_P(SpiralGeometry, ClosestPointAndParameterOfAPointBesideTheCurve)
{
    const SpiralCase& c = GetParam();
    const VdGeSpiral spiral = makeSpiral(c);
    const truth::Clothoid t = makeTruth(c);
    for (double param : {0.2, 0.55, 0.9})
    {
        SCOPED_TRACE(param);
        const double s = param * c.length;
        // 2 units across the curve (well inside every radius): the foot is the point at s.
        for (double side : {-2.0, 2.0})
        {
            const truth::P2 q = t.offsetPoint(s, side);
            const AcGePoint2d point(q.x, q.y);
            expectNear(spiral.closestPointTo(point), t.point(s), 1e-8, "closest");
            EXPECT_NEAR(spiral.paramOf(point), param, 1e-9);
            EXPECT_NEAR(spiral.distanceTo(point), 2.0, 1e-8);
            EXPECT_FALSE(spiral.isOn(point));
        }
        const truth::P2 on = t.point(s);
        EXPECT_TRUE(spiral.isOn(AcGePoint2d(on.x, on.y), AcGeTol()));
    }
}

TEST_P(SpiralGeometry, ReversalRunsTheSameCurveBackwards)
{
    const SpiralCase& c = GetParam();
    const VdGeSpiral original = makeSpiral(c, 1.5);
    VdGeSpiral reversed = original;
    reversed.reverseParam();
    EXPECT_DOUBLE_EQ(reversed.offset(), -1.5);
    for (double param : {0.0, 0.3, 1.0})
    {
        const AcGePoint2d a = reversed.evalPoint(param);
        const AcGePoint2d b = original.evalPoint(1.0 - param);
        EXPECT_NEAR(a.x, b.x, 1e-8);
        EXPECT_NEAR(a.y, b.y, 1e-8);
        const AcGeVector2d ta = reversed.tangent(param);
        const AcGeVector2d tb = original.tangent(1.0 - param);
        EXPECT_NEAR(ta.x, -tb.x, 1e-9);
        EXPECT_NEAR(ta.y, -tb.y, 1e-9);
    }
    reversed.reverseParam();
    EXPECT_NEAR(reversed.startRadius(), original.startRadius(), 1e-6 * std::fabs(original.startRadius()));
    EXPECT_NEAR(reversed.baseLength(), original.baseLength(), 1e-9);
    EXPECT_NEAR(reversed.basePoint().x, original.basePoint().x, 1e-8);
    EXPECT_NEAR(reversed.basePoint().y, original.basePoint().y, 1e-8);
    EXPECT_DOUBLE_EQ(reversed.offset(), 1.5);
}

// The arc polyline runs through points of the curve, and each arc span stays on the curve far
// closer than its chord would: the middle of a span lies within a small part of the chord's
// rise (c^2 / 8R at the span's radius) of the clothoid. Right-turning spans bulge clockwise.
TEST_P(SpiralGeometry, ArcPolylineFollowsTheCurveWithinItsChordTolerance)
{
    const SpiralCase& c = GetParam();
    const VdGeSpiral spiral = makeSpiral(c);
    std::unique_ptr<AcDbPolyline> polyline(spiral.getDbPolyline(20));
    ASSERT_NE(polyline, nullptr);
    ASSERT_GE(polyline->numVerts(), 3u);
    AcGePoint2d first, last;
    polyline->getPointAt(0, first);
    polyline->getPointAt(polyline->numVerts() - 1, last);
    expectNear(first, makeTruth(c).point(0.0), 1e-9, "start");
    expectNear(last, makeTruth(c).point(c.length), 1e-9, "end");
    double bulgeLast = 0.0;
    polyline->getBulgeAt(polyline->numVerts() - 1, bulgeLast);
    EXPECT_EQ(bulgeLast, 0.0);
    for (unsigned int i = 0; i + 1 < polyline->numVerts(); ++i)
    {
        AcGePoint2d from, to;
        polyline->getPointAt(i, from);
        polyline->getPointAt(i + 1, to);
        EXPECT_LT(from.distanceTo(spiral.closestPointTo(from)), 1e-8) << i;
        double bulge = 0.0;
        polyline->getBulgeAt(i, bulge);
        const bool clockwise = c.startRadius > 0.0;
        EXPECT_TRUE(clockwise ? bulge <= 0.0 : bulge >= 0.0) << i << " bulge " << bulge;

        AcGePoint3d middle;
        ASSERT_EQ(polyline->getPointAtParam(i + 0.5, middle), Acad::eOk);
        const AcGePoint2d middle2d(middle.x, middle.y);
        const double chord = from.distanceTo(to);
        const double radius = std::min(std::fabs(c.startRadius), std::fabs(c.endRadius));
        const double rise = chord * chord / (8.0 * radius);
        EXPECT_LT(middle2d.distanceTo(spiral.closestPointTo(middle2d)), 0.05 * rise + 1e-9) << i;
    }

    std::unique_ptr<AcDbPolyline> none(spiral.getDbPolyline(0));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->numVerts(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Spirals, SpiralGeometry, testing::ValuesIn(kSpirals), caseName);

// The tangent lines at both ends meet where the textbook spiral layout puts them: on the start
// tangent at the long tangent x - y / tan(theta) from the start.
TEST(VdGeSpiral, TangentsAtBothEndsMeetAtTheLongTangent)
{
    const double ls = 100.0, r = 300.0;
    const VdGeSpiral spiral(AcGePoint2d(10.0, 20.0), AcGeVector2d(0.0, 1.0), -1e20, r, ls);
    double x = 0.0, y = 0.0;
    truth::spiralEnd(ls, r, x, y);
    const double longTangent = x - y / std::tan(ls / (2.0 * r));
    AcGePoint2d pi;
    ASSERT_EQ(spiral.math_getPointTangentIntersect(pi), 0);
    EXPECT_NEAR(pi.x, 10.0, 1e-9);
    EXPECT_NEAR(pi.y, 20.0 + longTangent, 1e-9);
}

TEST(VdGeSpiral, DefaultsAndPlainMembers)
{
    const VdGeSpiral spiral;
    EXPECT_EQ(spiral.basePoint(), AcGePoint2d(0.0, 0.0));
    EXPECT_EQ(spiral.startDirection(), AcGeVector2d(1.0, 0.0));
    EXPECT_EQ(spiral.startRadius(), 1e20);
    EXPECT_EQ(spiral.endRadius(), 1.0);
    EXPECT_EQ(spiral.length(), 1.0);
    EXPECT_EQ(spiral.lengthAtAzimuth(0.5), -1e20);

    // The full constructor keeps the end radius's magnitude, the setter the value as given.
    VdGeSpiral s(AcGePoint2d(1.0, 2.0), AcGeVector2d(0.0, 1.0), 50.0, -80.0, 30.0, 2.0);
    EXPECT_EQ(s.endRadius(), 80.0);
    s.setEndRadius(-80.0);
    EXPECT_EQ(s.endRadius(), -80.0);
    s.setStartDirection(kPi / 2.0);
    EXPECT_NEAR(s.startDirection().x, 0.0, 1e-15);
    EXPECT_NEAR(s.startDirection().y, 1.0, 1e-15);

    // Lengths between parameters: the tolerance arguments are not read.
    const VdGeSpiral t(AcGePoint2d(0.0, 0.0), AcGeVector2d(1.0, 0.0), 1e20, 100.0, 40.0);
    EXPECT_DOUBLE_EQ(t.length(0.25), 10.0);
    EXPECT_DOUBLE_EQ(t.length(0.75, 0.25, 0.0), 20.0);
    EXPECT_DOUBLE_EQ(t.paramOf(30.0), 0.75);
}

// Data the numeric library rejects give the undefined values, and a failed reversal keeps all
// eight numbers.
TEST(VdGeSpiral, FailedQueriesAnswerTheUndefinedValues)
{
    VdGeSpiral bad(AcGePoint2d(1.0, 2.0), AcGeVector2d(0.0, 0.0), 100.0, 50.0, 10.0, 0.25);
    EXPECT_FALSE(bad.isValid());
    EXPECT_EQ(bad.evalPoint(0.5).x, -1e20);
    EXPECT_EQ(bad.evalPoint(0.5).y, -1e20);
    EXPECT_EQ(bad.tangent(0.5).x, -1e20);
    EXPECT_EQ(bad.closestPointTo(AcGePoint2d(3.0, 3.0)).x, -1e20);
    EXPECT_EQ(bad.length(), -1e20);
    int status = 0;
    EXPECT_EQ(bad.radiusAtParam(0.5, &status), -1e20);
    EXPECT_LT(status, 0);

    bad.reverseParam();
    EXPECT_EQ(bad.basePoint(), AcGePoint2d(1.0, 2.0));
    EXPECT_EQ(bad.startDirection().x, 0.0);
    EXPECT_EQ(bad.startRadius(), 100.0);
    EXPECT_EQ(bad.endRadius(), 50.0);
    EXPECT_EQ(bad.baseLength(), 10.0);
    EXPECT_EQ(bad.offset(), 0.25);

    const VdGeSpiral good(AcGePoint2d(0.0, 0.0), AcGeVector2d(1.0, 0.0), 1e20, 100.0, 40.0);
    EXPECT_TRUE(good.isValid());
}

// The tangent line of a point lies on the point's foot on the curve, not on the origin.
TEST(VdGeSpiral, TangentLinePassesThroughTheFoot)
{
    const SpiralCase& c = kSpirals[0];
    const VdGeSpiral spiral = makeSpiral(c);
    const truth::Clothoid t = makeTruth(c);
    const double s = 0.4 * c.length;
    const truth::P2 q = t.offsetPoint(s, 1.0);
    AcGeLine2d line;
    ASSERT_EQ(spiral.tangent(AcGePoint2d(q.x, q.y), line), 1);
    const truth::P2 foot = t.point(s);
    EXPECT_NEAR(line.distanceTo(AcGePoint2d(foot.x, foot.y)), 0.0, 1e-9);
    EXPECT_NEAR(line.direction().x, t.tangent(s).x, 1e-9);
    EXPECT_NEAR(line.direction().y, t.tangent(s).y, 1e-9);
    EXPECT_GT(line.distanceTo(AcGePoint2d(0.0, 0.0)), 100.0);

    const AcGeVector2d v = spiral.tangent(AcGePoint2d(q.x, q.y));
    EXPECT_NEAR(v.x, t.tangent(s).x, 1e-9);

    // A curve that cannot answer leaves the line as it was.
    const VdGeSpiral bad(AcGePoint2d(0.0, 0.0), AcGeVector2d(0.0, 0.0), 100.0, 50.0, 10.0);
    AcGeLine2d untouched(AcGePoint2d(5.0, 5.0), AcGeVector2d(0.0, 1.0));
    EXPECT_EQ(bad.tangent(AcGePoint2d(1.0, 1.0), untouched), 0);
    EXPECT_EQ(untouched.pointOnLine(), AcGePoint2d(5.0, 5.0));
}

// Sampling computes each parameter from its index: with nine intervals over [0, 1] repeated
// addition of 1/9 passes 1 and would drop the end point.
TEST(VdGeSpiral, SamplingEndsExactlyAtTheUpperBound)
{
    const VdGeSpiral spiral(AcGePoint2d(3.0, 4.0), AcGeVector2d(1.0, 0.0), 1e20, 100.0, 45.0);
    AcGePoint2dArray points;
    spiral.getSamplePoints(9, points);
    ASSERT_EQ(points.length(), 10);
    EXPECT_EQ(points.first(), spiral.startPoint());
    EXPECT_EQ(points.last(), spiral.endPoint());

    AcGePoint2dArray pts;
    AcGeDoubleArray params;
    // Bounds given the wrong way round are ordered; 0.6 * 45 / 2.7 = 10 intervals.
    spiral.getSamplePoints(0.7, 0.1, 2.7, pts, params);
    ASSERT_EQ(params.length(), 11);
    EXPECT_EQ(params.first(), 0.1);
    EXPECT_EQ(params.last(), 0.7);
    for (int i = 0; i < params.length(); ++i)
    {
        EXPECT_NEAR(params[i], 0.1 + 0.06 * i, 1e-15);
        EXPECT_EQ(pts[i], spiral.evalPoint(params[i]));
    }
}

TEST(VdGeSpiral, SamplingIntervalRules)
{
    const VdGeSpiral spiral(AcGePoint2d(0.0, 0.0), AcGeVector2d(1.0, 0.0), 1e20, 100.0, 30.0);
    struct Row
    {
        double t0, t1, step;
        int samples;
    } rows[] = {
        {0.0, 1.0, 0.0, 4},  // no step: three intervals
        {0.0, 1.0, -5.0, 4}, // negative step: three intervals
        {0.0, 1.0, 25.0, 4}, // 1.2 intervals, below 2: three
        {0.0, 1.0, 20.0, 3}, // 1.5 rounds half away to 2
        {0.0, 1.0, 12.0, 4}, // 2.5 rounds to 3
        {0.0, 1.0, 13.0, 3}, // 2.31 rounds to 2
        {0.2, 0.2, 1.0, 4},  // empty range: three intervals of nothing
        {0.0, 0.5, 1.5, 11}, // 10 intervals
    };
    for (const Row& row : rows)
    {
        AcGePoint2dArray pts;
        AcGeDoubleArray params;
        spiral.getSamplePoints(row.t0, row.t1, row.step, pts, params);
        EXPECT_EQ(pts.length(), row.samples) << row.t0 << " " << row.t1 << " " << row.step;
        EXPECT_EQ(params.length(), row.samples);
    }
    // Counts of 2 or less add nothing; 3 asks for three intervals; points are appended.
    AcGePoint2dArray points;
    points.append(AcGePoint2d(7.0, 7.0));
    spiral.getSamplePoints(2, points);
    EXPECT_EQ(points.length(), 1);
    spiral.getSamplePoints(3, points);
    EXPECT_EQ(points.length(), 5);
    EXPECT_EQ(points[0], AcGePoint2d(7.0, 7.0));
}

// Sampling rounds through the decimal text: values are cut to ten decimals, then rounded half
// away from zero.
class SpiralRounding : public VdGeSpiral
{
public:
    using VdGeSpiral::vdDoubleToStr;
    using VdGeSpiral::vdRound;
    using VdGeSpiral::vdTrimDouble;
};

TEST(VdGeSpiral, DecimalRounding)
{
    EXPECT_STREQ(static_cast<const wchar_t*>(SpiralRounding::vdDoubleToStr(2.5, 3)), L"2.500");
    EXPECT_STREQ(static_cast<const wchar_t*>(SpiralRounding::vdDoubleToStr(-0.125, 0)), L"-0");
    EXPECT_EQ(SpiralRounding::vdTrimDouble(1.23456789, 4), 1.2346);
    struct Row
    {
        double x;
        double rounded;
    } rows[] = {{2.4, 2.0}, {2.5, 3.0},           {-2.5, -3.0},        {-2.4999, -2.0},
                {7.0, 7.0}, {2.99999999999, 3.0}, {0.4999999999, 0.0}, {0.49999999999, 1.0}};
    for (const Row& row : rows)
        EXPECT_EQ(SpiralRounding::vdRound(row.x, 10), row.rounded) << row.x;
}

TEST(VdGeSpiral, BulgeFromRadius)
{
    const AcGePoint2d p1(1.0, 0.0), p2(0.0, 1.0);
    const double r = 1.0;
    struct Row
    {
        AcGePoint2d a, b;
        double radius;
        double bulge;
    } rows[] = {
        {p1, p2, r, std::tan(kPi / 8.0)},                            // quarter circle
        {p1, p2, -r, std::tan(3.0 * kPi / 8.0)},                     // the major arc
        {AcGePoint2d(0.0, 0.0), AcGePoint2d(2.0, 0.0), 1.0, 1.0},    // half circle
        {AcGePoint2d(0.0, 0.0), AcGePoint2d(2.0, 0.0), 0.99, 0.0},   // chord longer than the diameter
        {AcGePoint2d(5.0, 5.0), AcGePoint2d(5.0, 5.0), 10.0, 0.0},   // no chord
        {AcGePoint2d(0.0, 0.0), AcGePoint2d(0.0, -10.0), 1e20, 0.0}, // straight: no bulge
    };
    for (const Row& row : rows)
        EXPECT_NEAR(VdGeSpiral::bulgeFromRadius(row.a, row.b, row.radius), row.bulge, 1e-12) << row.radius;
    // Sagitta check on a road-size arc: chord 40 on radius 250.
    const double b = VdGeSpiral::bulgeFromRadius(AcGePoint2d(0.0, 0.0), AcGePoint2d(40.0, 0.0), 250.0);
    EXPECT_NEAR(b, std::tan(std::asin(20.0 / 250.0) / 2.0), 1e-12);
}

TEST(VdGeSpiral, ApproximationPolylineCoversTheCurve)
{
    const SpiralCase& c = kSpirals[2];
    const VdGeSpiral spiral = makeSpiral(c);
    const truth::Clothoid t = makeTruth(c);
    AcGePoint3dArray points;
    ASSERT_EQ(spiral.math_getPolyline(c.length / 9.0, points), 0);
    ASSERT_GE(points.length(), 10);
    EXPECT_NEAR(points.first().x, c.x, 1e-9);
    EXPECT_NEAR(points.last().x, t.point(c.length).x, 1e-9);
    EXPECT_NEAR(points.last().y, t.point(c.length).y, 1e-9);
    // Inner radii lie between the end radii, clockwise (positive) like the spiral.
    for (int i = 0; i + 1 < points.length(); ++i)
    {
        EXPECT_GE(points[i].z, 200.0 - 1e-6);
        EXPECT_LE(points[i].z, 600.0 + 1e-6);
    }
    AcGePoint3dArray none;
    EXPECT_EQ(spiral.math_getPolyline(0.0, none), -10);
    EXPECT_EQ(spiral.math_getPolyline(-1.0, none), -10);
    EXPECT_EQ(none.length(), 0);
}

// Feet of perpendiculars: a point on the inner side of a sharp spiral has its foot at the
// point it was built from; the feet are appended behind what the array holds.
TEST(VdGeSpiral, NormalPointsAreAppended)
{
    const SpiralCase& c = kSpirals[0];
    const VdGeSpiral spiral = makeSpiral(c);
    const truth::Clothoid t = makeTruth(c);
    const double s = 0.5 * c.length;
    const truth::P2 q = t.offsetPoint(s, 5.0);
    AcGePoint2dArray feet;
    feet.append(AcGePoint2d(-1.0, -1.0));
    ASSERT_EQ(spiral.getNormalPoints(AcGePoint2d(q.x, q.y), feet), 1);
    ASSERT_GE(feet.length(), 2);
    EXPECT_EQ(feet[0], AcGePoint2d(-1.0, -1.0));
    bool found = false;
    for (int i = 1; i < feet.length(); ++i)
        found = found || truth::dist({feet[i].x, feet[i].y}, t.point(s)) < 1e-8;
    EXPECT_TRUE(found);
}

// The feet with their parameters. A spiral from the straight at the origin along +X, turning
// right to a radius of 200 over 100: the textbook series puts the point at s on it (with the
// radius 200 * 100 / s there, A^2 = R L), so a point on the normal at s has its foot at
// parameter s / 100 (along the parallel curve at `offset`, s - offset * s^2 / (2 * 200 * 100)
// over its length). Each parameter handed back is the one paramOf gives for its foot.
TEST(VdGeSpiral, NormalPointsHandBackTheParameterOfEachFoot)
{
    const double R = 200.0, L = 100.0;
    for (double offset : {0.0, 2.5, -4.0})
    {
        const VdGeSpiral spiral(AcGePoint2d(0.0, 0.0), AcGeVector2d(1.0, 0.0), 1e20, R, L, offset);
        const double along = L - offset * L / (2.0 * R);
        EXPECT_NEAR(spiral.length(), along, 1e-12);
        for (double s : {20.0, 50.0, 85.0})
        {
            for (double side : {-3.0, 3.0})
            {
                SCOPED_TRACE(testing::Message() << "offset " << offset << ", s " << s << ", side " << side);
                double x = 0.0, y = 0.0;
                truth::spiralEnd(s, R * L / s, x, y);
                const double theta = s * s / (2.0 * R * L);
                // Right of travel: (sin, -cos) of the heading -theta; the curve turns right.
                const AcGePoint2d on(x + offset * -std::sin(theta), -y - offset * std::cos(theta));
                const AcGePoint2d point(on.x - side * std::sin(theta), on.y - side * std::cos(theta));
                AcGePoint2dArray feet;
                AcGeDoubleArray params;
                feet.append(AcGePoint2d(-1.0, -1.0));
                ASSERT_EQ(spiral.getNormalPoints(point, feet, params), 1);
                ASSERT_EQ(params.length() + 1, feet.length());
                EXPECT_EQ(feet[0], AcGePoint2d(-1.0, -1.0));
                AcGePoint2dArray plain;
                ASSERT_EQ(spiral.getNormalPoints(point, plain), 1);
                ASSERT_EQ(plain.length(), params.length());
                bool found = false;
                for (int i = 0; i < params.length(); ++i)
                {
                    EXPECT_EQ(feet[i + 1], plain[i]);
                    EXPECT_NEAR(params[i], spiral.paramOf(feet[i + 1]), 1e-12);
                    if (feet[i + 1].distanceTo(on) < 1e-9)
                    {
                        found = true;
                        EXPECT_NEAR(params[i], (s - offset * s * s / (2.0 * R * L)) / along, 1e-12);
                    }
                }
                EXPECT_TRUE(found);
            }
        }
    }
    // A point whose perpendiculars all miss the curve: nothing appended, 0.
    const VdGeSpiral spiral(AcGePoint2d(0.0, 0.0), AcGeVector2d(1.0, 0.0), 1e20, R, L);
    AcGePoint2dArray feet;
    AcGeDoubleArray params;
    EXPECT_EQ(spiral.getNormalPoints(AcGePoint2d(-50.0, 0.0), feet, params), 0);
    EXPECT_EQ(feet.length(), 0);
    EXPECT_EQ(params.length(), 0);
}

// A spiral of a derived class answers the feet and their parameters through its own
// operations: here the feet it reports are those of the base class moved along the curve.
class SpiralWithOwnFeet : public VdGeSpiral
{
public:
    using VdGeSpiral::VdGeSpiral;
    int math_getNormalPoint(const AcGePoint2d& point, AcGePoint2dArray& feet) const override
    {
        AcGePoint2dArray found;
        const int count = VdGeSpiral::math_getNormalPoint(point, found);
        for (int i = 0; i < found.length(); ++i)
            feet.append(evalPoint(paramOf(found[i]) + 0.1));
        return count;
    }
};

TEST(VdGeSpiral, NormalPointsOfADerivedSpiralGoThroughItsOperations)
{
    const SpiralWithOwnFeet spiral(AcGePoint2d(0.0, 0.0), AcGeVector2d(1.0, 0.0), 1e20, 200.0, 100.0);
    const AcGePoint2d foot = spiral.evalPoint(0.4);
    const AcGeVector2d t = spiral.tangent(0.4);
    AcGePoint2dArray feet;
    AcGeDoubleArray params;
    ASSERT_EQ(spiral.getNormalPoints(foot + AcGeVector2d(t.y, -t.x) * 3.0, feet, params), 1);
    ASSERT_EQ(feet.length(), 1);
    ASSERT_EQ(params.length(), 1);
    EXPECT_NEAR(params[0], 0.5, 1e-9);
    EXPECT_LT(feet[0].distanceTo(spiral.evalPoint(0.5)), 1e-9);
}

class SpiralIntersections : public testing::Test
{
protected:
    // From a straight, left turn, starting at the origin along +X.
    const SpiralCase c{"Left", -1e20, 100.0, 100.0, 0.0, 0.0, 0.0};
    const VdGeSpiral spiral = makeSpiral(c);
    const truth::Clothoid t = makeTruth(c);
    // The distance at which the curve crosses the vertical x = 50.
    const double sCross = truth::bisect([this](double s) { return t.point(s).x - 50.0; }, 0.0, c.length);
    const truth::P2 cross = t.point(sCross);
};

TEST_F(SpiralIntersections, SegmentLineAndRay)
{
    AcGePoint2dArray points;
    points.append(AcGePoint2d(9.0, 9.0));
    ASSERT_EQ(spiral.intersectWith(AcGeLineSeg2d(AcGePoint2d(50.0, -10.0), AcGePoint2d(50.0, 40.0)), points),
              1);
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(points[0].x, cross.x, 1e-9);
    EXPECT_NEAR(points[0].y, cross.y, 1e-9);

    // A segment that stops short of the curve: nothing, yet success; the whole line through
    // the same points finds the crossing.
    const AcGePoint2d below(50.0, -30.0), shortEnd(50.0, -10.0);
    EXPECT_EQ(spiral.intersectWith(AcGeLineSeg2d(below, shortEnd), points), 1);
    EXPECT_EQ(points.length(), 0);
    EXPECT_EQ(spiral.intersectWith(AcGeLine2d(below, shortEnd), points), 1);
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(points[0].y, cross.y, 1e-9);

    // A ray pointing away from the curve is taken as its whole line.
    EXPECT_EQ(spiral.intersectWith(AcGeRay2d(shortEnd, below), points), 1);
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(points[0].y, cross.y, 1e-9);
}

TEST_F(SpiralIntersections, CircleAndArc)
{
    // The circle about the base point of radius 40 meets the curve once, where |P(s)| = 40.
    const double s40 = truth::bisect(
        [this](double s) {
            return truth::dist(t.point(s), {0.0, 0.0}) - 40.0;
        },
        0.0, c.length);
    const truth::P2 p40 = t.point(s40);
    AcGePoint2dArray points;
    ASSERT_EQ(spiral.intersectWith(AcGeCircArc2d(AcGePoint2d(0.0, 0.0), 40.0), points), 1);
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(points[0].x, p40.x, 1e-9);
    EXPECT_NEAR(points[0].y, p40.y, 1e-9);

    const double a = std::atan2(p40.y, p40.x);
    // An arc over the crossing, counter-clockwise and clockwise, finds it; one away from it not.
    ASSERT_EQ(spiral.intersectWith(AcGeCircArc2d(AcGePoint2d(0.0, 0.0), 40.0, a - 0.1, a + 0.1), points), 1);
    EXPECT_EQ(points.length(), 1);
    AcGeCircArc2d cw(AcGePoint2d(0.0, 0.0), 40.0, -a - 0.1, -a + 0.1, AcGeVector2d::kXAxis, true);
    ASSERT_EQ(spiral.intersectWith(cw, points), 1);
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(points[0].x, p40.x, 1e-9);
    ASSERT_EQ(spiral.intersectWith(AcGeCircArc2d(AcGePoint2d(0.0, 0.0), 40.0, a + 0.5, a + 1.0), points), 1);
    EXPECT_EQ(points.length(), 0);
}

TEST_F(SpiralIntersections, MirroredSpiralMeetsOnTheMirrorLine)
{
    // The mirror image in the line x = 50 runs the other way and turns the other way.
    const VdGeSpiral mirror(AcGePoint2d(100.0, 0.0), AcGeVector2d(-1.0, 0.0), 1e20, 100.0, 100.0);
    AcGePoint2dArray points;
    ASSERT_EQ(spiral.intersectWith(mirror, points), 1);
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(points[0].x, cross.x, 1e-9);
    EXPECT_NEAR(points[0].y, cross.y, 1e-9);
}

TEST(VdGeSpiral, ConstructionThroughAPoint)
{
    // The spiral from a straight at the origin along +X through the end of a known spiral is
    // that spiral.
    const truth::Clothoid t{-1e20, 200.0, 90.0, {0.0, 0.0}, 0.0};
    const truth::P2 end = t.point(90.0);
    const VdGeSpiral spiral(AcGePoint2d(0.0, 0.0), AcGeVector2d(1.0, 0.0), AcGePoint2d(end.x, end.y));
    EXPECT_NEAR(spiral.baseLength(), 90.0, 1e-8);
    EXPECT_NEAR(std::fabs(spiral.endRadius()), 200.0, 1e-6);
    EXPECT_LT(spiral.startRadius(), 0.0);
    EXPECT_GE(std::fabs(spiral.startRadius()), 1e20);
    EXPECT_NEAR(spiral.endPoint().x, end.x, 1e-8);
    EXPECT_NEAR(spiral.endPoint().y, end.y, 1e-8);

    // A point behind the start: no spiral; the seven data are zero, the offset 0.
    const VdGeSpiral none(AcGePoint2d(0.0, 0.0), AcGeVector2d(1.0, 0.0), AcGePoint2d(-10.0, 5.0));
    EXPECT_EQ(none.baseLength(), 0.0);
    EXPECT_EQ(none.startRadius(), 0.0);
    EXPECT_EQ(none.basePoint(), AcGePoint2d(0.0, 0.0));
    EXPECT_EQ(none.startDirection().x, 0.0);
}

TEST(VdGeSpiral, ConstructionBetweenTwoPointsWithRadii)
{
    // Two points of a known partial spiral with their radii.
    const truth::Clothoid t{250.0, 100.0, 60.0, {100.0, 50.0}, 0.5};
    const truth::P2 a = t.point(0.0), b = t.point(60.0);
    const VdGeSpiral spiral(AcGePoint2d(a.x, a.y), -250.0, AcGePoint2d(b.x, b.y), 100.0, 60.0, 1);
    EXPECT_NEAR(spiral.baseLength(), 60.0, 1e-7);
    EXPECT_NEAR(spiral.startRadius(), 250.0, 1e-6);
    EXPECT_NEAR(std::fabs(spiral.endRadius()), 100.0, 1e-6);
    EXPECT_NEAR(spiral.startDirection().x, std::cos(0.5), 1e-9);
    EXPECT_NEAR(spiral.startDirection().y, std::sin(0.5), 1e-9);
    EXPECT_NEAR(spiral.endPoint().x, b.x, 1e-8);
    EXPECT_NEAR(spiral.endPoint().y, b.y, 1e-8);
}

TEST(VdGeSpiral, FullSpiralReachesBackToTheStraight)
{
    // A partial spiral from radius r1 to r2 over l lies on the clothoid of parameter
    // A^2 = l r1 r2 / (r1 - r2); its full spiral starts straight and ends at the sharper end,
    // A^2 / r2 from the straight point.
    const double l = 50.0, r1 = 400.0, r2 = 200.0;
    const VdGeSpiral part(AcGePoint2d(0.0, 0.0), AcGeVector2d(1.0, 0.0), r1, r2, l);
    VdGeSpiral full;
    ASSERT_EQ(part.math_getFullSpiral(full), 0);
    const double a2 = l * r1 * r2 / (r1 - r2);
    EXPECT_NEAR(full.baseLength(), a2 / r2, 1e-8);
    EXPECT_GE(std::fabs(full.startRadius()), 1e20);
    EXPECT_NEAR(full.endPoint().x, part.endPoint().x, 1e-8);
    EXPECT_NEAR(full.endPoint().y, part.endPoint().y, 1e-8);
    EXPECT_NEAR(full.distanceTo(part.evalPoint(0.5)), 0.0, 1e-8);
}

// A partial spiral from radius 400 to 200 over 50 lies on the clothoid A^2 = 20000: its
// full spiral from the straight point measures A^2 / 200 = 100 to the sharper end and
// A^2 / 400 = 50 to the flatter one.
TEST(VdGeSpiral, ClothoidParameterQueries)
{
    const VdGeSpiral part(AcGePoint2d(5.0, 6.0), AcGeVector2d(0.0, -1.0), 400.0, 200.0, 50.0);
    double a = 0.0, b = 0.0;
    ASSERT_EQ(part.math_getMaxLength(a, b), 0);
    EXPECT_NEAR(a, 100.0, 1e-9);
    EXPECT_NEAR(b, 50.0, 1e-9);

    // The same start, start radius and parameter over 80: along the full clothoid the curve
    // runs from 50 to 130, so its end radius is A^2 / 130.
    VdGeSpiral longer;
    ASSERT_EQ(part.math_getSpiralByReconstructedLength(80.0, longer), 0);
    EXPECT_NEAR(longer.baseLength(), 80.0, 1e-9);
    EXPECT_NEAR(longer.startRadius(), 400.0, 1e-9);
    EXPECT_NEAR(std::fabs(longer.endRadius()), 20000.0 / 130.0, 1e-9);
    EXPECT_EQ(longer.basePoint(), part.basePoint());
    const truth::Clothoid t{400.0, 20000.0 / 130.0, 80.0, {5.0, 6.0}, -kPi / 2.0};
    EXPECT_NEAR(longer.endPoint().x, t.point(80.0).x, 1e-9);
    EXPECT_NEAR(longer.endPoint().y, t.point(80.0).y, 1e-9);
}

TEST(VdGeSpiral, ConstructionFromStartRadiusThroughAPoint)
{
    const truth::Clothoid t{400.0, 200.0, 50.0, {5.0, 6.0}, 0.4};
    const truth::P2 end = t.point(50.0);
    const AcGeVector2d dir(std::cos(0.4), std::sin(0.4));
    VdGeSpiral plain(AcGePoint2d(0.0, 0.0), AcGeVector2d(1.0, 0.0), 1e20, 1.0, 1.0, 2.5);
    VdGeSpiral fixed = plain;
    ASSERT_EQ(plain.math_getSpiralByPointRadius(AcGePoint2d(5.0, 6.0), 400.0, AcGePoint2d(end.x, end.y), dir),
              0);
    ASSERT_EQ(
        fixed.math_fix_getSpiralByPointRadius(AcGePoint2d(5.0, 6.0), 400.0, AcGePoint2d(end.x, end.y), dir),
        0);
    for (const VdGeSpiral* s : {&plain, &fixed})
    {
        EXPECT_NEAR(s->baseLength(), 50.0, 1e-8);
        EXPECT_NEAR(s->startRadius(), 400.0, 1e-9);
        EXPECT_NEAR(std::fabs(s->endRadius()), 200.0, 1e-6);
        EXPECT_EQ(s->offset(), 2.5);
    }
}

// The fixing twin refuses a spiral that turns by more than a quarter turn; the plain one builds
// it. A refused construction leaves the spiral as it was.
TEST(VdGeSpiral, FixingTwinRefusesLongTurns)
{
    const truth::Clothoid t{-1e20, 20.0, 80.0, {0.0, 0.0}, 0.0}; // turns by 2 radians
    const truth::P2 end = t.point(80.0);
    VdGeSpiral plain, fixed;
    ASSERT_GE(plain.math_getSpiralByStartEndPoint(AcGePoint2d(0.0, 0.0), 1e20, AcGePoint2d(end.x, end.y),
                                                  20.0, 80.0, 0),
              0);
    EXPECT_NEAR(plain.baseLength(), 80.0, 1e-7);
    EXPECT_LT(plain.startRadius(), 0.0);
    EXPECT_LT(fixed.math_fix_getSpiralByStartEndPoint(AcGePoint2d(0.0, 0.0), 1e20, AcGePoint2d(end.x, end.y),
                                                      20.0, 80.0, 0),
              0);
    const VdGeSpiral unchanged;
    EXPECT_EQ(fixed.baseLength(), unchanged.baseLength());
    EXPECT_EQ(fixed.startRadius(), unchanged.startRadius());
    EXPECT_EQ(fixed.endRadius(), unchanged.endRadius());
}

// The points whose tangent passes through a point on the tangent line at distance 30 include
// the point at 30; they are appended.
TEST(VdGeSpiral, TangentPointsFromAPoint)
{
    const truth::Clothoid t{-1e20, 100.0, 90.0, {0.0, 0.0}, 0.0};
    const VdGeSpiral spiral(AcGePoint2d(0.0, 0.0), AcGeVector2d(1.0, 0.0), -1e20, 100.0, 90.0);
    const truth::P2 p = t.point(30.0), d = t.tangent(30.0);
    AcGePoint2dArray points;
    points.append(AcGePoint2d(-5.0, -5.0));
    const int count = spiral.math_getTangentPoints(AcGePoint2d(p.x + 25.0 * d.x, p.y + 25.0 * d.y), points);
    ASSERT_GE(count, 1);
    ASSERT_EQ(points.length(), count + 1);
    bool found = false;
    for (int i = 1; i < points.length(); ++i)
        found = found || truth::dist({points[i].x, points[i].y}, p) < 1e-8;
    EXPECT_TRUE(found);
}
} // namespace
} // namespace vdGeSpiralTest
