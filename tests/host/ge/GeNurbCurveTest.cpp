/*
 * Checks a cubic spline fitted through points, together with the curve operations built on it. The
 * parameterized tests run over a set of point lists with different shapes, and the single tests
 * after them cover end tangents, closing, periodic use and degenerate input. Much of the
 * arithmetic rests on one rule: the parameter starts at 0 and grows by the straight distance
 * between neighbouring fit points, so its upper bound is the length of the fit polygon. Operations
 * such as raising the degree discard the fit data, which changes how later calls behave.
 */
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeNurbCurve3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace geNurbCurveTest
{
namespace
{

// Lets the tests write point lists as braces or vectors; the order is kept, because it defines the
// path of the curve.
AcGePoint3dArray toArray(const std::vector<AcGePoint3d>& pts)
{
    AcGePoint3dArray arr;
    for (const AcGePoint3d& p : pts)
        arr.append(p);
    return arr;
}

void expectNear(const AcGePoint3d& a, const AcGePoint3d& b, double eps)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Returns the end parameter. Callers use it as the whole range because the fitted curves start at
// 0.
double upper(const AcGeCurve3d& c)
{
    AcGeInterval range;
    c.getInterval(range);
    return range.upperBound();
}

// Fit point sets of different shapes; each spline must pass through all its points.
struct FitCase
{
    // Becomes part of the generated test name, so it must be unique and hold only characters that
    // GoogleTest accepts there.
    std::string name;
    std::vector<AcGePoint3d> points;
};

// The two-point case is the smallest real fit, with a chord of 5. The uneven case sets a step of
// about 0.54 next to one of about 6.9, and the closed loop ends on its own first point.
std::vector<FitCase> fitCases()
{
    std::vector<FitCase> cases;
    cases.push_back({"TwoPoints", {{0, 0, 0}, {3, 4, 0}}});
    cases.push_back({"ThreePoints", {{0, 0, 0}, {5, 5, 1}, {10, 0, 2}}});
    cases.push_back(
        {"UnevenPlanar", {{0, 0, 0}, {1, 2, 0}, {1.5, 2.2, 0}, {6, -3, 0}, {9, 1, 0}, {9.2, 8, 0}}});
    // Twelve points half a radian apart cover 5.5 radians, a little less than one turn, and give a
    // curve that does not lie in a plane.
    std::vector<AcGePoint3d> helix;
    for (int k = 0; k < 12; ++k)
        helix.push_back({10 * std::cos(0.5 * k), 10 * std::sin(0.5 * k), 1.5 * k});
    cases.push_back({"Helix", helix});
    cases.push_back({"ClosedLoop", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}});
    return cases;
}

// GoogleTest finds this function by argument-dependent lookup and prints the case name in place of
// the raw bytes of the structure.
void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.name;
}

class NurbFit : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(NurbFit, PassesThroughEveryFitPointAtItsChordParameter)
{
    const std::vector<AcGePoint3d>& q = GetParam().points;
    const AcGeNurbCurve3d spline(toArray(q));
    // Counts the chords, one fewer than the points. A cubic with n + 3 control points needs n + 3
    // + 4 = n + 7 knots: four at either end and n - 1 between them. Two points thus give 4 control
    // points and 8 knots.
    const int n = static_cast<int>(q.size()) - 1;
    EXPECT_EQ(spline.degree(), 3);
    EXPECT_EQ(spline.numControlPoints(), n + 3);
    EXPECT_EQ(spline.numKnots(), n + 7);
    EXPECT_EQ(spline.numFitPoints(), n + 1);
    double chord = 0.0;
    for (int k = 0; k <= n; ++k)
    {
        if (k > 0)
            chord += q[k].distanceTo(q[k - 1]);
        // Interior knots are the cumulative chord lengths.
        if (k > 0 && k < n)
        {
            // Indices 0 to 3 hold the repeated start knot, so the knot belonging to fit point k
            // sits at k + 3.
            EXPECT_NEAR(spline.knotAt(k + 3), chord, 1e-12);
        }
        expectNear(spline.evalPoint(chord), q[k], 1e-9);
        expectNear(spline.closestPointTo(q[k]), q[k], 1e-8);
        // (the end of a closed loop is also its start)
        if (k < n || !q[n].isEqualTo(q[0]))
        {
            EXPECT_NEAR(spline.paramOf(q[k]), chord, 1e-7);
        }
    }
    EXPECT_NEAR(upper(spline), chord, 1e-12);
    // The curve is never shorter than its fit polygon.
    EXPECT_GE(spline.length(0, chord), chord - 1e-9);
}

// Compares the analytic derivatives with central differences at nine interior parameters.
TEST_P(NurbFit, DerivativesMatchDifferenceQuotients)
{
    const AcGeNurbCurve3d spline(toArray(GetParam().points));
    const double end = upper(spline);
    // The step scales with the length of the range. The parameters run from 0.1 to 0.9 of it, so t
    // - h and t + h stay inside the curve.
    const double h = 1e-4 * end;
    for (int k = 1; k < 10; ++k)
    {
        const double t = end * k / 10.0;
        AcGeVector3dArray d;
        const AcGePoint3d p = spline.evalPoint(t, 3, d);
        // Guards the indexing below: d[0] is the first derivative and d[1] the second.
        ASSERT_EQ(d.length(), 3);
        expectNear(p, spline.evalPoint(t), 1e-12);
        const AcGeVector3d fd1 = (spline.evalPoint(t + h) - spline.evalPoint(t - h)) / (2 * h);
        const AcGeVector3d fd2 =
            (spline.evalPoint(t + h).asVector() - 2 * p.asVector() + spline.evalPoint(t - h).asVector()) /
            (h * h);
        EXPECT_LT((d[0] - fd1).length(), 1e-6 * (1 + d[0].length()));
        // Second derivatives jump at knots; compare only where the stencil stays in one span.
        bool inSpan = true;
        // The closed loop shows why this is needed: its knots lie at 10, 20 and 30, and k = 5 of
        // 10 puts t exactly on 20.
        for (int i = 0; i < spline.numKnots(); ++i)
            if (std::fabs(spline.knotAt(i) - t) <= h)
                inSpan = false;
        if (inSpan)
        {
            EXPECT_LT((d[1] - fd2).length(), 1e-3 * (1 + d[1].length()));
        }
    }
}

TEST_P(NurbFit, ReverseElevateAndTransformKeepThePointSet)
{
    const AcGeNurbCurve3d spline(toArray(GetParam().points));
    const double end = upper(spline);

    AcGeNurbCurve3d rev(spline);
    rev.reverseParam();
    AcGeNurbCurve3d elevated(spline);
    // Adds 3 to the degree, so the cubic becomes degree 6. The shape stays, but the fit data are
    // dropped.
    elevated.elevateDegree(3);
    EXPECT_EQ(elevated.degree(), 6);
    EXPECT_FALSE(elevated.hasFitData());
    EXPECT_EQ(elevated.numFitPoints(), 0);
    AcGeNurbCurve3d moved(spline);
    const AcGeMatrix3d xfm =
        AcGeMatrix3d::translation({1, -2, 3}) * AcGeMatrix3d::rotation(0.7, {0, 0, 1}, AcGePoint3d(2, 2, 0));
    moved.transformBy(xfm);

    for (int k = 0; k <= 20; ++k)
    {
        const double t = end * k / 20.0;
        // The range starts at 0, so parameter t of the original is end - t on the reversed curve.
        expectNear(rev.evalPoint(end - t), spline.evalPoint(t), 1e-9);
        expectNear(elevated.evalPoint(t), spline.evalPoint(t), 1e-9);
        expectNear(moved.evalPoint(t), xfm * spline.evalPoint(t), 1e-9);
    }
    EXPECT_NEAR(elevated.length(0, end), spline.length(0, end), 1e-8);
    rev.reverseParam();
    EXPECT_TRUE(rev.isEqualTo(spline));
    // Both trace the same points, as the loop has shown, so isEqualTo compares the definition of
    // the curves and not their shape.
    EXPECT_FALSE(elevated.isEqualTo(spline));
}

// Samples the curve with a chord tolerance of 0.001 and measures the real deviation between
// neighbouring samples.
TEST_P(NurbFit, SamplesKeepTheirChordsWithinTheTolerance)
{
    const AcGeNurbCurve3d spline(toArray(GetParam().points));
    const double end = upper(spline);
    AcGePoint3dArray pts;
    AcGeDoubleArray params;
    spline.getSamplePoints(0, end, 0.001, pts, params);
    ASSERT_GE(pts.length(), 2);
    EXPECT_DOUBLE_EQ(params[0], 0.0);
    EXPECT_DOUBLE_EQ(params.last(), end);
    double polygon = 0.0;
    for (int i = 1; i < pts.length(); ++i)
    {
        polygon += pts[i].distanceTo(pts[i - 1]);
        // Probes at three places per span, because the widest gap need not be in the middle.
        for (double f : {0.25, 0.5, 0.75})
        {
            const AcGePoint3d c = spline.evalPoint(params[i - 1] + f * (params[i] - params[i - 1]));
            const AcGeVector3d chord = pts[i] - pts[i - 1];
            // Gives the foot of the perpendicular from c as a fraction of the chord, so the
            // distance tested next is the deviation from the chord's line. Two equal neighbouring
            // samples would make this a division by zero.
            const double s = (c - pts[i - 1]).dotProduct(chord) / chord.lengthSqrd();
            EXPECT_LE(c.distanceTo(pts[i - 1] + s * chord), 0.001 + 1e-9);
        }
    }
    // The inscribed polygon approaches the length from below.
    const double len = spline.length(0, end);
    EXPECT_LE(polygon, len + 1e-9);
    // The lower bound catches a sampling so coarse that the polygon loses a thousandth of the
    // length.
    EXPECT_GT(polygon, len * (1 - 1e-3));
}

INSTANTIATE_TEST_SUITE_P(Shapes, NurbFit, ::testing::ValuesIn(fitCases()),
                         [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

// Fits with prescribed end tangents, checks the direction of the curve at both ends, and reads the
// fit data back.
TEST(NurbCurve3d, EndTangentsGiveTheDirectionsAtTheEnds)
{
    const AcGePoint3dArray q = toArray({{0, 0, 0}, {4, 1, 0}, {8, -1, 2}, {12, 0, 0}});
    struct Case
    {
        AcGeVector3d start;
        AcGeVector3d end;
    };
    // The lengths vary on purpose, since only the direction may influence the curve; (0, 5, 0)
    // still has to give a derivative of length 1.
    const Case cases[] = {{{0, 5, 0}, {0, -3, 0}}, {{1, 1, 1}, {1, 0, 0}}, {{-1, 0, 0}, {0, 0, 7}}};
    for (const Case& c : cases)
    {
        const AcGeNurbCurve3d spline(q, c.start, c.end);
        AcGeVector3dArray d;
        spline.evalPoint(0, 1, d);
        EXPECT_TRUE(d[0].isCodirectionalTo(c.start));
        EXPECT_NEAR(d[0].length(), 1.0, 1e-12); // unit speed at the ends: chord-length parameter
        spline.evalPoint(upper(spline), 1, d);
        EXPECT_TRUE(d[0].isCodirectionalTo(c.end));
        for (int k = 0; k < q.length(); ++k)
            EXPECT_LT(spline.closestPointTo(q[k]).distanceTo(q[k]), 1e-8);

        AcGePoint3dArray fit;
        AcGeTol tol;
        bool exist = false;
        AcGeVector3d s, e;
        ASSERT_TRUE(spline.getFitData(fit, tol, exist, s, e));
        EXPECT_TRUE(exist);
        EXPECT_EQ(fit, q);
        // The tangents come back with the lengths they were given, not normalized.
        EXPECT_TRUE(s.isEqualTo(c.start));
        EXPECT_TRUE(e.isEqualTo(c.end));
    }
    // Only one end given: the other is estimated and reported as zero.
    const AcGeNurbCurve3d half(q, {0, 1, 0}, {}, true, false);
    AcGePoint3dArray fit;
    AcGeTol tol;
    bool exist = false;
    AcGeVector3d s, e;
    ASSERT_TRUE(half.getFitData(fit, tol, exist, s, e));
    EXPECT_TRUE(exist);
    EXPECT_TRUE(e.isZeroLength());
}

TEST(NurbCurve3d, CollinearFitPointsGiveAStraightSpline)
{
    // A unit vector, so the numbers in the list below are distances along the line and the total
    // chord is 20.
    const AcGeVector3d dir = AcGeVector3d(2, -1, 0.5).normal();
    std::vector<AcGePoint3d> q;
    for (double s : {0.0, 0.5, 3.0, 3.2, 7.0, 20.0})
        q.push_back(AcGePoint3d(1, 2, 3) + s * dir);
    const AcGeNurbCurve3d spline(toArray(q));
    for (int i = 0; i < spline.numControlPoints(); ++i)
    {
        // Taking away the part along dir leaves the offset from the line. If the control points
        // have none, the curve cannot leave the line either.
        const AcGeVector3d off = spline.controlPointAt(i) - q[0];
        EXPECT_LT((off - off.dotProduct(dir) * dir).length(), 1e-9);
    }
    // A length equal to the end-to-end distance also rules out overshooting and turning back along
    // the line.
    EXPECT_NEAR(spline.length(0, upper(spline)), 20.0, 1e-9);
    EXPECT_NEAR(upper(spline), 20.0, 1e-12);
}

TEST(NurbCurve3d, FitThroughACircleFollowsTheCircle)
{
    // Half a circle of radius 10 in 33 points: length pi * r, every point at distance r.
    std::vector<AcGePoint3d> q;
    for (int k = 0; k <= 32; ++k)
        q.push_back({10 * std::cos(M_PI * k / 32), 10 * std::sin(M_PI * k / 32), 0});
    // The tangents are those of the circle itself at (10, 0) and (-10, 0), so the ends are not
    // estimated.
    const AcGeNurbCurve3d spline(toArray(q), AcGeVector3d(0, 1, 0), AcGeVector3d(0, -1, 0));
    // This is the sum of the 32 chords, about 31.403, a little less than the arc length of about
    // 31.416 checked next.
    const double end = upper(spline);
    EXPECT_NEAR(spline.length(0, end), 10 * M_PI, 1e-5);
    for (int k = 0; k <= 200; ++k)
    {
        const AcGePoint3d p = spline.evalPoint(end * k / 200);
        EXPECT_NEAR(p.distanceTo(AcGePoint3d::kOrigin), 10.0, 1e-5);
    }
}

TEST(NurbCurve3d, ClosingAndPeriodicGuideCurve)
{
    // An open fit: closing appends the first fit point and fits again.
    const AcGePoint3dArray q = toArray({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    AcGeNurbCurve3d closed(q);
    double period = 0.0;
    EXPECT_FALSE(closed.makePeriodic().isPeriodic(period)); // open: unchanged
    // Works on the fit data: the three sides of length 10 gain a fourth, so there are 5 fit points
    // and the range grows from 30 to 40.
    closed.makeClosed();
    EXPECT_TRUE(closed.isClosed());
    EXPECT_EQ(closed.numFitPoints(), 5);
    EXPECT_NEAR(upper(closed), 40.0, 1e-12);

    // Without fit data a straight piece closes the curve; the old curve is kept as it was.
    AcGeNurbCurve3d open(q);
    // Raising the degree serves here to drop the fit data, which sends makeClosed down its other
    // path.
    open.elevateDegree(1);
    AcGeNurbCurve3d joined(open);
    joined.makeClosed();
    EXPECT_TRUE(joined.isClosed());
    const double oldEnd = upper(open);
    for (int k = 0; k <= 10; ++k)
        expectNear(joined.evalPoint(oldEnd * k / 10), open.evalPoint(oldEnd * k / 10), 1e-9);
    EXPECT_NEAR(upper(joined), oldEnd + 10.0, 1e-12);
    // The added segment runs from (0, 10, 0) back to the origin with its length as parameter, so 5
    // past the old end is its midpoint.
    expectNear(joined.evalPoint(oldEnd + 5.0), {0, 5, 0}, 1e-9);

    // The guide-curve sequence: fit through a closed list, raise the degree, close, try the
    // tangents (the fit data are gone), make periodic.
    AcGeNurbCurve3d guide(toArray({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}));
    guide.elevateDegree(3);
    guide.makeClosed();
    // Returns false because elevateDegree has already removed the points that a new fit would
    // need.
    EXPECT_FALSE(guide.setFitTangents({0, -1, 0}, {0, -1, 0}));
    guide.makePeriodic();
    ASSERT_TRUE(guide.isPeriodic(period));
    EXPECT_NEAR(period, 40.0, 1e-12);
    // The seam belongs to both 0 and 40, and the lower value is expected.
    EXPECT_NEAR(guide.paramOf({0, 0, 0}), 0.0, 1e-9);
    for (double t : {1.0, 13.5, 27.0})
    {
        // Parameters outside the range must wrap by whole periods, upwards as well as downwards.
        expectNear(guide.evalPoint(t + period), guide.evalPoint(t), 1e-9);
        expectNear(guide.evalPoint(t - 2 * period), guide.evalPoint(t), 1e-9);
    }
    guide.makeNonPeriodic();
    EXPECT_FALSE(guide.isPeriodic(period));

    // setFitTangents on a spline with fit data fits again.
    AcGeNurbCurve3d tangents(q);
    EXPECT_TRUE(tangents.setFitTangents({0, -1, 0}, {0, 0, 0}));
    AcGeVector3dArray d;
    tangents.evalPoint(0, 1, d);
    EXPECT_TRUE(d[0].isCodirectionalTo({0, -1, 0}));
}

// Pins down the results for input that gives no real curve, and for indices out of range.
TEST(NurbCurve3d, DegenerateFitData)
{
    // Without points the queries must still answer, with the origin for a position and 0 for a
    // length or parameter.
    const AcGeNurbCurve3d empty(AcGePoint3dArray{});
    EXPECT_EQ(empty.numControlPoints(), 0);
    EXPECT_TRUE(empty.evalPoint(1.0).isEqualTo(AcGePoint3d::kOrigin));
    EXPECT_DOUBLE_EQ(empty.length(0, 1), 0.0);
    EXPECT_DOUBLE_EQ(empty.paramOf({1, 2, 3}), 0.0);

    // Two equal points collapse into one, so the curve stays at that point for the parameter tried
    // and has no length.
    const AcGeNurbCurve3d single(toArray({{1, 2, 3}, {1, 2, 3}}));
    EXPECT_EQ(single.numFitPoints(), 1);
    EXPECT_TRUE(single.evalPoint(0.5).isEqualTo({1, 2, 3}));
    EXPECT_DOUBLE_EQ(single.length(0, 1), 0.0);

    // Repeated points count once.
    const AcGeNurbCurve3d dup(toArray({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 1, 0}}));
    EXPECT_EQ(dup.numFitPoints(), 3);
    // An index outside the range yields the origin or 0, whether it is too high or negative.
    EXPECT_EQ(dup.controlPointAt(99), AcGePoint3d::kOrigin);
    EXPECT_DOUBLE_EQ(dup.knotAt(-1), 0.0);
    AcGePoint3d p;
    // Three distinct points remain, so valid indices run from 0 to 2 and index 3 is refused.
    EXPECT_FALSE(dup.getFitPointAt(3, p));
    ASSERT_TRUE(dup.getFitPointAt(2, p));
    EXPECT_TRUE(p.isEqualTo({2, 1, 0}));
}

} // namespace
} // namespace geNurbCurveTest
