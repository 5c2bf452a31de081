// The vertical parabola against hand values and values computed another way: quadrature of
// the arc length and of the area, brute-force nearest points, the tangency of tangents.

#include "VdGeParabola.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vdGeParabolaTest
{
namespace
{
constexpr double kUndefined = -1e20;

// y = 0.02 t - 0.00025 t^2 from the origin: a crest, top at t = 40, top radius 2000.
VdGeParabola crest()
{
    return VdGeParabola(AcGePoint2d(0, 0), 0.02, -0.03, 100);
}

// y = 1.25 - 0.0005 x^2 over x in [-50, 50]: symmetric about x = 0, top radius 1000.
VdGeParabola symmetric()
{
    return VdGeParabola(AcGePoint2d(-50, 0), 0.05, -0.05, 100);
}

// The arc length from the base point to t by composite Simpson of sqrt(1 + g^2).
double simpsonLength(const VdGeParabola& p, double t)
{
    const int n = 2000;
    const double h = t / n;
    double sum = 0;
    for (int i = 0; i <= n; ++i)
    {
        const double g = p.gradeAtParam(i * h);
        const double w = (i == 0 || i == n) ? 1 : (i % 2 == 1 ? 4 : 2);
        sum += w * std::sqrt(1 + g * g);
    }
    return sum * h / 3;
}

// The nearest of many points of the curve.
AcGePoint2d bruteClosest(const VdGeParabola& p, const AcGePoint2d& q)
{
    const int n = 200000;
    AcGePoint2d best = p.basePoint();
    for (int i = 0; i <= n; ++i)
    {
        const AcGePoint2d c = p.pointAtLengthProj(p.lengthProj() * i / n);
        if (c.distanceTo(q) < best.distanceTo(q))
            best = c;
    }
    return best;
}

AcGeLineSeg2d seg(double x1, double y1, double x2, double y2)
{
    return AcGeLineSeg2d(AcGePoint2d(x1, y1), AcGePoint2d(x2, y2));
}

void expectPoint(const AcGePoint2d& actual, double x, double y, double tol)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
}

// The stations of the points, in any order.
void expectStations(const AcGePoint2dArray& points, std::vector<double> stations)
{
    std::vector<double> xs;
    for (const AcGePoint2d& point : points)
        xs.push_back(point.x);
    std::sort(xs.begin(), xs.end());
    std::sort(stations.begin(), stations.end());
    ASSERT_EQ(xs.size(), stations.size());
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], stations[i], 1e-9);
}

TEST(VdGeParabola, CrestPointsRadiusAndArea)
{
    const VdGeParabola p(AcGePoint2d(1000, 50), 0.02, -0.03, 100);
    expectPoint(p.endPoint(), 1100, 49.5, 1e-12);
    expectPoint(p.topPoint(), 1040, 50.4, 1e-12);
    EXPECT_NEAR(p.topRadius(), 2000, 1e-9);
    EXPECT_NEAR(p.area(), 41.666666666666667, 1e-12);
    // The area between chord and curve by Simpson's rule.
    double sum = 0;
    const int n = 1000;
    for (int i = 0; i <= n; ++i)
    {
        const double t = 100.0 * i / n;
        const double chord = 50 + (49.5 - 50) * t / 100;
        const double w = (i == 0 || i == n) ? 1 : (i % 2 == 1 ? 4 : 2);
        sum += w * (p.pointAtLengthProj(t).y - chord);
    }
    EXPECT_NEAR(sum * (100.0 / n) / 3, p.area(), 1e-9);
    EXPECT_NEAR(p.gradeAtParam(40), 0, 1e-15);
    EXPECT_NEAR(p.curvatureAtParam(40), 1.0 / 2000, 1e-15);
    EXPECT_NEAR(p.radiusAtParam(40), 2000, 1e-9);
    EXPECT_NEAR(p.paramAtRadius(2000), 40, 1e-9);
    EXPECT_NEAR(p.paramAtGrade(0.0), 40, 1e-12);
    expectPoint(p.pointAtGrade(0.0), 1040, 50.4, 1e-12);
    // A curvature above the top's is never reached.
    EXPECT_EQ(p.paramAtCurvature(1.0 / 1000), 1e20);
    EXPECT_EQ(p.paramAtRadius(0), 1e20);
    // Run backwards it is the same crest.
    VdGeParabola back = p;
    back.switchDirection();
    EXPECT_NEAR(back.topRadius(), 2000, 1e-9);
    expectPoint(back.topPoint(), 1040, 50.4, 1e-12);
}

TEST(VdGeParabola, ArcLengthInClosedFormMatchesQuadrature)
{
    struct Case
    {
        std::string name;
        VdGeParabola p;
    };
    const Case cases[] = {
        {"crest", crest()},
        {"sag", VdGeParabola(AcGePoint2d(1000, 50), -0.04, 0.05, 250)},
        {"steep", VdGeParabola(AcGePoint2d(0, 0), 0.5, -1.5, 20)},
        {"straight", VdGeParabola(AcGePoint2d(0, 0), 0.03, 0.03, 80)},
        {"almost straight", VdGeParabola(AcGePoint2d(500, 10), 0.01, 0.0100001, 100)},
        {"backwards", VdGeParabola(AcGePoint2d(100, -0.5), -0.03, 0.02, -100)},
        {"survey station", VdGeParabola(AcGePoint2d(1234567.25, 150), 0.035, -0.012, 320)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const double L = c.p.lengthProj();
        for (double t : {0.0, L / 3, L})
        {
            double dist = 0;
            EXPECT_EQ(c.p.getDistAtParam(t, dist), 1);
            EXPECT_NEAR(dist, simpsonLength(c.p, t), 1e-9 * std::fabs(L) + 1e-12);
        }
        EXPECT_NEAR(c.p.length(), simpsonLength(c.p, L), 1e-9 * std::fabs(L));
        double dist = 0;
        EXPECT_EQ(c.p.getDistAtParam(L * 1.5, dist), 0); // beyond the end
        EXPECT_EQ(c.p.getDistAtParam(L * 1.5, dist, 1), 1);
    }
    // A straight curve is as long as its line.
    EXPECT_NEAR(VdGeParabola(AcGePoint2d(0, 0), 0.03, 0.03, 80).length(), 80 * std::sqrt(1.0009), 1e-12);
}

TEST(VdGeParabola, ParameterAndPointAtDistance)
{
    for (const VdGeParabola& p : {crest(), VdGeParabola(AcGePoint2d(10, 5), 0.3, -0.6, 40),
                                  VdGeParabola(AcGePoint2d(0, 0), 0.03, 0.03, 80)})
    {
        const double full = p.length();
        for (double fraction : {0.0, 0.25, 0.5, 1.0})
        {
            SCOPED_TRACE(fraction);
            double t = -7;
            ASSERT_EQ(p.getParamAtDist(fraction * full, t), 1);
            double back = 0;
            p.getDistAtParam(t, back);
            EXPECT_NEAR(back, fraction * full, 1e-9);
            AcGePoint2d point;
            EXPECT_EQ(p.getPointAtDist(fraction * full, point), 1);
            expectPoint(point, p.pointAtLengthProj(t).x, p.pointAtLengthProj(t).y, 1e-9);
        }
        EXPECT_NEAR(p.gradeAtDist(full), p.gradeOut(), 1e-9);
    }
}

// A length outside [0, full length] answers 0 and the base point unless extend is set; then
// the point lies at that arc length on the extended curve.
TEST(VdGeParabola, PointAtDistanceOutsideTheCurve)
{
    const VdGeParabola p = crest();
    const double full = p.length();
    struct Case
    {
        double dist;
        int extend;
        int status;
    };
    const Case cases[] = {{-1, 0, 0}, {full + 1, 0, 0}, {-1, 1, 1}, {full + 1, 1, 1}, {full / 2, 0, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dist << " extend " << c.extend);
        AcGePoint2d point(5, 5);
        EXPECT_EQ(p.getPointAtDist(c.dist, point, c.extend), c.status);
        double t = -7;
        EXPECT_EQ(p.getParamAtDist(c.dist, t, c.extend), c.status);
        if (c.status == 0)
        {
            expectPoint(point, 0, 0, 0);
            EXPECT_EQ(t, -7); // left alone
            continue;
        }
        double back = 0;
        p.getDistAtParam(point.x, back, 1);
        EXPECT_NEAR(back, c.dist, 1e-9);
        EXPECT_NEAR(point.y, p.pointAtLengthProj(point.x).y, 1e-12);
    }
    // Outside the curve the grade and tangent are those at the base point.
    EXPECT_DOUBLE_EQ(p.gradeAtDist(full + 1), 0.02);
}

TEST(VdGeParabola, ConstructionFromPointsAndDirections)
{
    // Through three points of the crest, in either order of station.
    const VdGeParabola forward(AcGePoint2d(0, 0), AcGePoint2d(30, 0.375), AcGePoint2d(100, -0.5));
    EXPECT_NEAR(forward.gradeIn(), 0.02, 1e-14);
    EXPECT_NEAR(forward.gradeOut(), -0.03, 1e-14);
    EXPECT_EQ(forward.lengthProj(), 100);
    const VdGeParabola backward(AcGePoint2d(100, -0.5), AcGePoint2d(30, 0.375), AcGePoint2d(0, 0));
    EXPECT_EQ(backward.lengthProj(), -100);
    EXPECT_NEAR(backward.gradeIn(), -0.03, 1e-14);
    EXPECT_NEAR(backward.gradeOut(), 0.02, 1e-14);
    expectPoint(backward.basePoint(), 100, -0.5, 0);

    // Degenerate input gives the default curve.
    const VdGeParabola defaults[] = {
        VdGeParabola(AcGePoint2d(0, 0), AcGePoint2d(0, 1), AcGePoint2d(100, 0)),
        VdGeParabola(AcGePoint2d(0, 0), AcGePoint2d(150, 1), AcGePoint2d(100, 0)),
        VdGeParabola(AcGePoint2d(3, 4), AcGeVector2d(0, 1), AcGePoint2d(100, 0)),
        VdGeParabola(AcGePoint2d(3, 4), AcGeVector2d(1, 1), AcGePoint2d(3, 0)),
    };
    for (const VdGeParabola& d : defaults)
    {
        expectPoint(d.basePoint(), 0, 0, 0);
        EXPECT_EQ(d.gradeIn(), 0);
        EXPECT_EQ(d.gradeOut(), 1);
        EXPECT_EQ(d.lengthProj(), 1);
        EXPECT_FALSE(std::isnan(d.gradeIn()));
    }

    // Leaving along a direction, and arriving along one.
    const VdGeParabola leaving(AcGePoint2d(0, 0), AcGeVector2d(2, 0.04), AcGePoint2d(100, -0.5));
    EXPECT_NEAR(leaving.gradeIn(), 0.02, 1e-15);
    EXPECT_NEAR(leaving.gradeOut(), -0.03, 1e-15);
    VdGeParabola arriving;
    arriving.set(AcGePoint2d(0, 0), AcGePoint2d(100, -0.5), AcGeVector2d(1, -0.03));
    EXPECT_NEAR(arriving.gradeIn(), 0.02, 1e-15);
    EXPECT_NEAR(arriving.gradeOut(), -0.03, 1e-15);
    const VdGeParabola before = arriving;
    arriving.set(AcGePoint2d(0, 0), AcGePoint2d(100, -0.5), AcGeVector2d(0, 1)); // no solution
    EXPECT_EQ(arriving.gradeIn(), before.gradeIn());
}

TEST(VdGeParabola, DirectionMirrorAndCentre)
{
    VdGeParabola p(AcGePoint2d(12, 3), 0.04, -0.01, 70);
    const double L = p.lengthProj();
    VdGeParabola q = p;
    q.switchDirection();
    EXPECT_EQ(q.lengthProj(), -L);
    expectPoint(q.basePoint(), p.endPoint().x, p.endPoint().y, 1e-12);
    expectPoint(q.pointAtLengthProj(-L), 12, 3, 1e-12);
    EXPECT_EQ(q.gradeIn(), -0.01);
    // The tangent's second component is the grade the way of travel.
    EXPECT_NEAR(q.startDirection().y, 0.01 / std::sqrt(1 + 0.0001), 1e-15);
    q.switchDirection();
    expectPoint(q.basePoint(), 12, 3, 1e-12);
    EXPECT_EQ(q.gradeIn(), 0.04);
    EXPECT_EQ(q.lengthProj(), L);

    VdGeParabola s = symmetric();
    s.mirrorVert(AcGePoint2d(0, 99));
    expectPoint(s.basePoint(), -50, 0, 1e-12);
    EXPECT_EQ(s.gradeIn(), 0.05);
    EXPECT_EQ(s.gradeOut(), -0.05);
    // A mirrored curve takes the mirrored points.
    VdGeParabola m = p;
    m.mirrorVert(AcGePoint2d(100, 0));
    for (double t : {0.0, 20.0, 70.0})
    {
        const AcGePoint2d a = p.pointAtLengthProj(t);
        const AcGePoint2d b = m.pointAtLengthProj(200 - a.x - m.basePoint().x);
        EXPECT_NEAR(b.y, a.y, 1e-12);
    }
    // The normals at the ends of the symmetric curve meet on its axis.
    expectPoint(symmetric().center(), 0, -1000, 1e-9);
    expectPoint(VdGeParabola(AcGePoint2d(0, 0), 0.03, 0.03, 80).center(), kUndefined, kUndefined, 0);
}

TEST(VdGeParabola, SplittingReproducesThePieces)
{
    const VdGeParabola p = crest();
    VdGeParabola* first = nullptr;
    VdGeParabola* second = nullptr;
    p.getSplitCurves(30, first, second);
    std::unique_ptr<VdGeParabola> a(first), b(second);
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(a->gradeIn(), 0.02, 1e-14);
    EXPECT_NEAR(a->gradeOut(), 0.005, 1e-14);
    EXPECT_NEAR(a->lengthProj(), 30, 1e-14);
    expectPoint(b->basePoint(), 30, 0.375, 1e-14);
    EXPECT_NEAR(b->gradeIn(), 0.005, 1e-14);
    EXPECT_NEAR(b->gradeOut(), -0.03, 1e-14);
    EXPECT_NEAR(b->lengthProj(), 70, 1e-14);

    struct Case
    {
        double t;
        bool first, second;
    };
    for (const Case& c :
         {Case{0, false, true}, Case{100, true, false}, Case{-1, false, false}, Case{101, false, false}})
    {
        p.getSplitCurves(c.t, first, second);
        std::unique_ptr<VdGeParabola> x(first), y(second);
        EXPECT_EQ(x != nullptr, c.first) << c.t;
        EXPECT_EQ(y != nullptr, c.second) << c.t;
    }
}

TEST(VdGeParabola, ClosestPointsAgreeWithBruteForce)
{
    const VdGeParabola backwards(AcGePoint2d(100, -0.5), -0.03, 0.02, -100);
    const VdGeParabola steep(AcGePoint2d(0, 0), 0.8, -0.8, 10);
    struct Case
    {
        std::string name;
        VdGeParabola p;
        AcGePoint2d q;
    };
    const Case cases[] = {
        {"above the top", crest(), {40, 30}},    {"below the middle", crest(), {55, -3}},
        {"beyond the end", crest(), {500, -10}}, {"before the start", crest(), {-80, 4}},
        {"on the curve", crest(), {30, 0.375}},  {"backwards above", backwards, {60, 2}},
        {"steep inside", steep, {5, 0.5}},       {"steep outside", steep, {5, 6}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const AcGePoint2d closest = c.p.closestPointTo(c.q);
        const AcGePoint2d brute = bruteClosest(c.p, c.q);
        EXPECT_NEAR(closest.distanceTo(c.q), brute.distanceTo(c.q), 1e-6);
        EXPECT_LE(closest.distanceTo(c.q), brute.distanceTo(c.q) + 1e-12);
        double t = 0;
        EXPECT_EQ(c.p.getParamAtPoint(c.q, t), 1);
        EXPECT_NEAR(t, closest.x - c.p.basePoint().x, 1e-12);
    }
    expectPoint(crest().closestPointTo({30, 0.375}), 30, 0.375, 1e-12);
    EXPECT_EQ(crest().isOn({30, 0.375}), 1);
    EXPECT_EQ(crest().isOn({130, -1.625}), 0);
    EXPECT_EQ(crest().isOn({130, -1.625}, 1), 1); // on the extended curve
    // Every foot of a normal is one: the chord to it is perpendicular to the tangent there.
    AcGePoint2dArray feet;
    const AcGePoint2d inside(40, -2100); // beyond the centre of curvature of the top
    EXPECT_EQ(crest().getNormalPoints(inside, feet, 1), 3);
    for (const AcGePoint2d& foot : feet)
    {
        const AcGeVector2d chord = inside - foot;
        EXPECT_NEAR(chord.dotProduct(AcGeVector2d(1, crest().gradeAtParam(foot.x))) / chord.length(), 0,
                    1e-9);
    }
}

TEST(VdGeParabola, TangentsFromAPoint)
{
    const VdGeParabola p = crest();
    AcGeVector2dArray vectors;
    EXPECT_EQ(p.tangentAtPoint(AcGePoint2d(50, 0), vectors), 0); // concave side
    EXPECT_TRUE(vectors.isEmpty());
    ASSERT_EQ(p.tangentAtPoint(AcGePoint2d(50, 0.375), vectors), 1); // on the curve
    EXPECT_NEAR(vectors[0].length(), 1, 1e-15);
    EXPECT_NEAR(vectors[0].y / vectors[0].x, p.gradeAtParam(50), 1e-12);
    const AcGePoint2d from(50, 0.5);
    ASSERT_EQ(p.tangentAtPoint(from, vectors), 2);
    const double touch[] = {50 + std::sqrt(500.0), 50 - std::sqrt(500.0)};
    for (int i = 0; i < 2; ++i)
    {
        const AcGePoint2d at = from + vectors[i];
        EXPECT_NEAR(at.x, touch[i], 1e-9);
        EXPECT_NEAR(at.y, p.pointAtLengthProj(at.x).y, 1e-12);
        EXPECT_NEAR(vectors[i].y / vectors[i].x, p.gradeAtParam(at.x), 1e-12);
    }
    // Tangency points beyond the curve are not offered.
    EXPECT_EQ(p.tangentAtPoint(AcGePoint2d(50, 5), vectors), 0);

    AcGeLine2d line;
    EXPECT_EQ(p.tangentAtPointOn(AcGePoint2d(30, 0.375), line), 1);
    EXPECT_TRUE(line.isOn(AcGePoint2d(31, 0.375 + p.gradeAtParam(30))));
}

TEST(VdGeParabola, Sampling)
{
    const VdGeParabola p = crest();
    AcGePoint2dArray points;
    p.getSamplePointsProj(1, points);
    EXPECT_TRUE(points.isEmpty());
    p.getSamplePointsProj(7, points);
    ASSERT_EQ(points.length(), 7);
    EXPECT_EQ(points.last().x, 100);
    EXPECT_DOUBLE_EQ(points.last().y, p.endPoint().y);

    AcGeDoubleArray params;
    p.getSamplePointsProj(0, 100, 30, points, params);
    EXPECT_EQ(std::vector<double>(params.begin(), params.end()), (std::vector<double>{0, 30, 60, 90, 100}));
    for (double step : {0.0, -5.0})
    {
        p.getSamplePointsProj(0, 100, step, points, params);
        EXPECT_TRUE(points.isEmpty());
        EXPECT_TRUE(params.isEmpty());
    }
    // A curve run backwards steps backwards; asked the other way it reaches only the end.
    VdGeParabola back = p;
    back.switchDirection();
    back.getSamplePointsProj(0, -100, 30, points, params);
    EXPECT_EQ(std::vector<double>(params.begin(), params.end()),
              (std::vector<double>{0, -30, -60, -90, -100}));
    expectPoint(points[1], 70, p.pointAtLengthProj(70).y, 1e-12);
    back.getSamplePointsProj(-100, 0, 30, points, params);
    EXPECT_EQ(std::vector<double>(params.begin(), params.end()), (std::vector<double>{0}));

    // Equal arc lengths, ending on the end point, either way of travel.
    for (const VdGeParabola& c : {p, back})
    {
        c.getSamplePoints(5, points);
        ASSERT_EQ(points.length(), 5);
        EXPECT_EQ(points.last().x, c.endPoint().x);
        for (int i = 1; i < 5; ++i)
        {
            double a = 0, b = 0;
            c.getDistAtPoint(points[i - 1], a, 1);
            c.getDistAtPoint(points[i], b, 1);
            EXPECT_NEAR(b - a, c.length() / 4, 1e-9);
        }
    }
}

// Each chord but the last is as high as asked over the curve; at the middle station of a
// chord of a parabola the curve lies |k| d^2 / 8 from it.
TEST(VdGeParabola, PointsByChordHeight)
{
    const VdGeParabola p = crest();
    AcGePoint2dArray points;
    points.append(AcGePoint2d(-9, -9)); // appended to, not emptied
    p.getPointsByChordHeight(0.01, points);
    ASSERT_GE(points.length(), 4);
    expectPoint(points[1], 0, 0, 0);
    expectPoint(points.last(), 100, -0.5, 1e-12);
    for (int i = 2; i < points.length() - 1; ++i)
    {
        const double d = points[i].x - points[i - 1].x;
        EXPECT_NEAR(0.0005 * d * d / 8, 0.01, 1e-5) << i;
    }
    const double lastSpan = points.last().x - points[points.length() - 2].x;
    EXPECT_LE(0.0005 * lastSpan * lastSpan / 8, 0.01 + 1e-5);
    // Flatter than asked: the two ends.
    points.removeAll();
    p.getPointsByChordHeight(100, points);
    EXPECT_EQ(points.length(), 2);
    points.removeAll();
    p.getPointsByChordHeight(0, points);
    EXPECT_EQ(points.length(), 2);
}

TEST(VdGeParabola, IntersectionsWithSegments)
{
    const VdGeParabola p = crest();
    const double r = std::sqrt(1200.0);
    struct Case
    {
        std::string name;
        AcGeLineSeg2d segment;
        AcDb::Intersect mode;
        std::vector<double> stations;
    };
    const Case cases[] = {
        {"level crossing twice", seg(-10, 0.1, 110, 0.1), AcDb::kOnBothOperands, {40 + r, 40 - r}},
        {"vertical", seg(50, -5, 50, 5), AcDb::kOnBothOperands, {50}},
        {"vertical beside the curve", seg(150, -5, 150, 5), AcDb::kOnBothOperands, {}},
        {"vertical to the extension", seg(150, -50, 150, 5), AcDb::kExtendThis, {150}},
        {"short of the curve", seg(-10, 0.1, 3, 0.1), AcDb::kOnBothOperands, {}},
        {"short, extended", seg(-10, 0.1, 3, 0.1), AcDb::kExtendArg, {40 + r, 40 - r}},
        {"only the extension", seg(-50, -1, 150, -1), AcDb::kOnBothOperands, {}},
        {"the extension, extended",
         seg(-50, -1, 150, -1),
         AcDb::kExtendThis,
         {40 + std::sqrt(5600.0), 40 - std::sqrt(5600.0)}},
        {"touching the top", seg(0, 0.4, 100, 0.4), AcDb::kOnBothOperands, {40}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AcGePoint2dArray points;
        points.append(AcGePoint2d(1, 1));
        EXPECT_EQ(p.intersectWith(c.segment, points, c.mode), c.stations.empty() ? 0 : 1);
        expectStations(points, c.stations);
        for (const AcGePoint2d& point : points)
            EXPECT_NEAR(point.y, p.pointAtLengthProj(point.x).y, 1e-9);
    }
    // A straight curve meets a line once.
    AcGePoint2dArray points;
    const VdGeParabola straight(AcGePoint2d(0, 0), 0.03, 0.03, 80);
    ASSERT_EQ(straight.intersectWith(seg(0, 1, 80, 0), points), 1);
    ASSERT_EQ(points.length(), 1);
    expectPoint(points[0], 1 / 0.0425, 0.03 / 0.0425, 1e-12);
}

TEST(VdGeParabola, IntersectionsWithCircles)
{
    // A circle centred on the axis of the symmetric curve: the quartic in the curve's
    // parameter has no odd term about the axis.
    const VdGeParabola s = symmetric();
    const double radius = std::sqrt(900 + 10.8 * 10.8);
    AcGePoint2dArray points;
    ASSERT_EQ(s.intersectWith(AcGeCircArc2d(AcGePoint2d(0, -10), radius), points), 1);
    ASSERT_EQ(points.length(), 2);
    std::vector<double> xs = {points[0].x, points[1].x};
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], -30, 1e-9);
    EXPECT_NEAR(xs[1], 30, 1e-9);
    EXPECT_NEAR(points[0].y, 0.8, 1e-9);
    EXPECT_NEAR(points[1].y, 0.8, 1e-9);

    // The upper half arc keeps both, the lower half neither unless extended.
    const AcGeCircArc2d upper(AcGePoint2d(0, -10), radius, 0, M_PI);
    const AcGeCircArc2d lower(AcGePoint2d(0, -10), radius, M_PI, 2 * M_PI);
    EXPECT_EQ(s.intersectWith(upper, points), 1);
    EXPECT_EQ(points.length(), 2);
    EXPECT_EQ(s.intersectWith(lower, points), 0);
    EXPECT_EQ(s.intersectWith(lower, points, AcDb::kExtendArg), 1);
    EXPECT_EQ(points.length(), 2);

    // A small circle off the axis, against brute force: every point lies on both curves.
    const VdGeParabola p = crest();
    const AcGeCircArc2d small(AcGePoint2d(20, 0.3), 5);
    ASSERT_EQ(p.intersectWith(small, points), 1);
    ASSERT_EQ(points.length(), 2);
    for (const AcGePoint2d& point : points)
    {
        EXPECT_NEAR(point.distanceTo(small.center()), 5, 1e-9);
        EXPECT_NEAR(point.y, p.pointAtLengthProj(point.x).y, 1e-12);
    }
    // A straight curve meets a circle as a line does.
    const VdGeParabola straight(AcGePoint2d(0, 0), 0.03, 0.03, 80);
    ASSERT_EQ(straight.intersectWith(AcGeCircArc2d(AcGePoint2d(40, 1.2), 5), points), 1);
    ASSERT_EQ(points.length(), 2);
    std::vector<double> ts = {points[0].x, points[1].x};
    std::sort(ts.begin(), ts.end());
    EXPECT_NEAR(ts[0], 40 - 5 / std::sqrt(1.0009), 1e-9);
    EXPECT_NEAR(ts[1], 40 + 5 / std::sqrt(1.0009), 1e-9);
}

TEST(VdGeParabola, IntersectionsWithParabolas)
{
    const VdGeParabola a = crest();
    // y = -1 + 0.05 t - 0.0002 t^2; a - b = 1 - 0.03 t - 0.00005 t^2.
    const VdGeParabola b(AcGePoint2d(0, -1), 0.05, 0.01, 100);
    const double root = std::sqrt(110000.0);
    struct Case
    {
        AcDb::Intersect mode;
        std::vector<double> stations;
    };
    for (const Case& c :
         {Case{AcDb::kOnBothOperands, {-300 + root}}, Case{AcDb::kExtendBoth, {-300 + root, -300 - root}},
          Case{AcDb::kExtendThis, {-300 + root}}})
    {
        AcGePoint2dArray points;
        EXPECT_EQ(a.intersectWith(b, points, c.mode), 1);
        expectStations(points, c.stations);
        for (const AcGePoint2d& point : points)
            EXPECT_NEAR(point.y, b.pointAtLengthProj(point.x).y, 1e-9);
    }
    // Equal curvatures: one crossing; the same curve shifted far along: none in range.
    const VdGeParabola shifted(AcGePoint2d(10, 0.1), 0.02, -0.03, 100);
    AcGePoint2dArray points;
    ASSERT_EQ(a.intersectWith(shifted, points), 1);
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(points[0].y, shifted.pointAtLengthProj(points[0].x - 10).y, 1e-12);
    EXPECT_EQ(a.intersectWith(VdGeParabola(AcGePoint2d(500, 0), 0.02, -0.03, 100), points), 0);
    EXPECT_EQ(a.intersectWith(a, points), 0); // coincident
}

// A straight curve (equal grades) answers without dividing by zero.
TEST(VdGeParabola, StraightCurve)
{
    const VdGeParabola p(AcGePoint2d(0, 0), 0.03, 0.03, 80);
    EXPECT_EQ(p.topRadius(), 1e20);
    EXPECT_EQ(p.radiusAtParam(10), 1e20);
    EXPECT_EQ(p.paramAtGrade(0.03), 1e20);
    EXPECT_EQ(p.paramAtRadius(100), 1e20);
    EXPECT_EQ(p.area(), 0);
    expectPoint(p.topPoint(), kUndefined, kUndefined, 0);
    AcGePoint2dArray feet;
    ASSERT_EQ(p.getNormalPoints(AcGePoint2d(40, 5), feet), 1);
    EXPECT_NEAR(feet[0].x, 40.15 / 1.0009, 1e-12);
    AcGeVector2dArray vectors;
    EXPECT_EQ(p.tangentAtPoint(AcGePoint2d(40, 5), vectors), 0);
    EXPECT_EQ(p.tangentAtPoint(AcGePoint2d(40, 1.2), vectors), 1);
    double t = 0;
    EXPECT_EQ(p.getParamAtDist(p.length() / 2, t), 1);
    EXPECT_NEAR(t, 40, 1e-9);
}
} // namespace
} // namespace vdGeParabolaTest
