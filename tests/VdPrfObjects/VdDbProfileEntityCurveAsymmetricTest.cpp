// The asymmetric curve and the parabolic pieces it splits into, against the parabola's equation
// y = y0 + g1 s + (g2 - g1) s^2 / (2 L) by hand: the default curve, the junction and the
// extremes, the start and end editing rules, the area and the arc length against quadrature,
// the curve protocol in a view of scales h and k, splitting and extending, degenerate
// constructors and filing.

#include "ProfileEntityTestSupport.h"

#include "RefusedReads.h"
#include "VdDbProfileEntityCurveAsymmetric.h"
#include "VdDbProfileEntityCurveParabolic.h"

#include "ge/AcGeMatrix3d.h"

#include <cmath>
#include <functional>
#include <memory>

namespace vdDbProfileEntityCurveAsymmetricTest
{
namespace
{
using Asymmetric = VdDbProfileEntityCurveAsymmetric;
using Parabolic = VdDbProfileEntityCurveParabolic;
// For values reached by closed formulas. Values that are stored and read back are compared exactly
// with EXPECT_EQ, and figures that pass through the drawing or an iteration get their own looser
// tolerance.
constexpr double kTol = 1e-9;

// The curve of start (0, 0), grades 0.02, 0.01, -0.03 and lengths 10 and 40.
Asymmetric sample()
{
    // Junction: 0.02 * 10 - 0.01 * 100 / 20 = 0.15. End: 0.15 + 0.01 * 40 - 0.04 * 1600 / 80 =
    // -0.25. Both parabolas bend by -0.001 per unit of station, so the whole curve is also the
    // single parabola y = 0.02 x - 0.0005 x^2. Several expectations below rest on this; changing a
    // grade or a length here breaks them.
    return Asymmetric(AcGePoint2d(0.0, 0.0), 0.02, 0.01, -0.03, 10.0, 40.0);
}

// Its elevation at a station, by hand.
double sampleElevation(double station)
{
    // Station 10 belongs to the first branch, but both branches give 0.15 there, so the choice at
    // the junction does not matter.
    if (station <= 10.0)
        return 0.02 * station + (0.01 - 0.02) * station * station / 20.0;
    const double s = station - 10.0;
    // 0.15 is the junction's elevation from the first branch, written out; it has to follow any
    // change to the sample's first parabola.
    return 0.15 + 0.01 * s + (-0.03 - 0.01) * s * s / 80.0;
}

// Composite Simpson rule. n must be even, because the weights run 1, 4, 2, ..., 4, 1. Bounds in
// falling order would give a negative result, so callers sort them first.
double simpson(const std::function<double(double)>& f, double a, double b, int n = 20000)
{
    const double h = (b - a) / n;
    double sum = 0.0;
    for (int i = 0; i <= n; ++i)
        sum += (i == 0 || i == n ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0)) * f(a + i * h);
    return sum * h / 3.0;
}

// A tolerance of 0.0 turns this into an exact comparison, which the check of the default curve
// uses.
void expectPoint(const AcGePoint2d& actual, double x, double y, double tol = kTol)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
}

TEST(VdDbProfileEntityCurveAsymmetric, JunctionEndAndExtremesByHand)
{
    const Asymmetric standard;
    // The default curve has grades 0, 0.5 and 1 over two lengths of 1: the junction is at 0.5 / 2
    // = 0.25, the end at 0.25 + 0.5 + 0.5 / 2 = 1.
    expectPoint(standard.shiftPoint(), 1.0, 0.25);
    expectPoint(standard.endStationElevation(), 2.0, 1.0);
    EXPECT_EQ(standard.lengthProj(), 2.0);
    EXPECT_EQ(standard.minElevation(), 0.0);
    EXPECT_EQ(standard.maxElevation(), 1.0);
    EXPECT_EQ(standard.entityType(), VdDbProfileEntity::kEntityCurveAsymmetric);

    const Asymmetric curve = sample();
    expectPoint(curve.shiftPoint(), 10.0, 0.15);
    expectPoint(curve.endStationElevation(), 50.0, -0.25);
    // The second parabola's zero grade at station 20 is the top.
    EXPECT_NEAR(curve.maxElevation(), 0.2, kTol);
    // The curve rises to station 20 and then falls past its start elevation, so the minimum is the
    // end point and not the start.
    EXPECT_NEAR(curve.minElevation(), -0.25, kTol);
    EXPECT_EQ(curve.minStation(), 0.0);
    EXPECT_EQ(curve.maxStation(), 50.0);
    for (double station : {0.0, 4.0, 10.0, 20.0, 37.5, 50.0})
    {
        // pointAtLengthProj takes an offset from the parabola's own base point, so the station is
        // reduced by that base: station 20 is offset 10 on the second parabola.
        const VdGeParabola parabola = station <= 10.0 ? curve.parabola1() : curve.parabola2();
        EXPECT_NEAR(parabola.pointAtLengthProj(station - parabola.basePoint().x).y, sampleElevation(station),
                    kTol);
        EXPECT_EQ(curve.isOn(AcGePoint2d(station, sampleElevation(station)), 0), 1) << station;
    }
    // The curve is at 0.2 here, so a point 0.01 above it is already off the curve.
    EXPECT_EQ(curve.isOn(AcGePoint2d(20.0, 0.21), 0), 0);

    // The arc length against a quadrature of sqrt(1 + y'^2).
    const auto slope = [](double station)
    { return station <= 10.0 ? 0.02 - 0.001 * station : 0.01 - 0.001 * (station - 10.0); };
    // Split at the junction so that each sum runs over one slope formula. The slopes agree there,
    // both being 0.01.
    const double quadrature =
        simpson([&](double x) { return std::sqrt(1.0 + slope(x) * slope(x)); }, 0.0, 10.0) +
        simpson([&](double x) { return std::sqrt(1.0 + slope(x) * slope(x)); }, 10.0, 50.0);
    EXPECT_NEAR(curve.lengthFull(), quadrature, 1e-9);
}

TEST(VdDbProfileEntityCurveAsymmetric, EditingTheEndsKeepsTheCurveSmooth)
{
    Asymmetric shortened;
    // The new end lies before the old junction at 1, so the junction moves halfway, to 0.25. The
    // first parabola keeps its bend of 0.5: grade out 0.125, elevation 0.125 * 0.25 / 2 =
    // 0.015625. The second starts with that grade, and its mean grade is (0.1 - 0.015625) / 0.25 =
    // 0.3375, so it ends at 2 * 0.3375 - 0.125 = 0.55.
    ASSERT_EQ(shortened.setEndStationElevation(0.5, 0.1), 1);
    EXPECT_NEAR(shortened.startGrade(), 0.0, kTol);
    EXPECT_NEAR(shortened.parabola1().gradeOut(), 0.125, kTol);
    EXPECT_NEAR(shortened.lengthProj1(), 0.25, kTol);
    expectPoint(shortened.shiftPoint(), 0.25, 0.015625);
    EXPECT_NEAR(shortened.lengthProj2(), 0.25, kTol);
    EXPECT_NEAR(shortened.endGrade(), 0.55, kTol);
    expectPoint(shortened.endStationElevation(), 0.5, 0.1);
    // An end at the start's station would leave no length and is refused.
    EXPECT_EQ(shortened.setEndStationElevation(0.0, 3.0), 0);

    // A start beyond the junction: the junction goes halfway between it and the unchanged end,
    // and the curve there is the old one.
    Asymmetric moved = sample();
    // The new junction is at (30 + 50) / 2 = 40. The stations compared below match the old curve
    // on both sides of it because the sample is one parabola throughout.
    ASSERT_EQ(moved.setStartStationElevation(30.0, sampleElevation(30.0)), 1);
    expectPoint(moved.startStationElevation(), 30.0, sampleElevation(30.0));
    EXPECT_NEAR(moved.shiftPoint().x, 40.0, kTol);
    expectPoint(moved.endStationElevation(), 50.0, -0.25);
    for (double station : {35.0, 40.0, 45.0})
    {
        const VdGeParabola parabola = station <= 40.0 ? moved.parabola1() : moved.parabola2();
        EXPECT_NEAR(parabola.pointAtLengthProj(station - parabola.basePoint().x).y, sampleElevation(station),
                    kTol);
    }
    // A start before the junction keeps the first parabola's curvature and the end point.
    Asymmetric earlier = sample();
    // The elevation is the first parabola continued back to -5: -0.1 - 0.0125 = -0.1125. With the
    // bend of -0.001 kept, the start grade grows by 0.005 to 0.025.
    ASSERT_EQ(earlier.setStartStationElevation(-5.0, sampleElevation(0.0) - 0.02 * 5.0 - 0.001 * 25.0 / 2.0),
              1);
    EXPECT_NEAR(earlier.lengthProj1(), 15.0, kTol);
    EXPECT_NEAR(earlier.startGrade(), 0.025, kTol);
    expectPoint(earlier.endStationElevation(), 50.0, -0.25);
    Asymmetric refused = sample();
    // A start at the end's station is refused, and the curve keeps its old lengths.
    EXPECT_EQ(refused.setStartStation(50.0), 0);
    EXPECT_EQ(refused.lengthProj1(), 10.0);

    // The junction moved within the station range, or left at an end.
    Asymmetric shifted = sample();
    // The point is off the curve, which passes station 15 at 0.1875. The junction takes the given
    // elevation while the end point stays.
    ASSERT_EQ(shifted.setShiftPoint(AcGePoint2d(15.0, 0.2)), 1);
    expectPoint(shifted.shiftPoint(), 15.0, 0.2);
    expectPoint(shifted.endStationElevation(), 50.0, -0.25);
    for (double station : {0.0, 50.0})
    {
        Asymmetric same = sample();
        // A junction at either end would leave one parabola without length. The call still answers
        // 1 but changes nothing, and the elevation 3.0 is ignored.
        ASSERT_EQ(same.setShiftPoint(AcGePoint2d(station, 3.0)), 1);
        expectPoint(same.shiftPoint(), 10.0, 0.15);
        EXPECT_NEAR(same.endGrade(), -0.03, kTol);
    }

    // set refuses an end point at the first parabola's end station.
    Asymmetric kept = sample();
    // The parabola ends at station 10, so an end point there leaves the second parabola no length.
    // The refusal must come before anything is stored, as the old grade and length are still
    // expected.
    EXPECT_EQ(kept.set(VdGeParabola(AcGePoint2d(0.0, 0.0), 0.0, 0.1, 10.0), AcGePoint2d(10.0, 5.0)), 0);
    EXPECT_EQ(kept.startGrade(), 0.02);
    EXPECT_EQ(kept.lengthProj2(), 40.0);
}

TEST(VdDbProfileEntityCurveAsymmetric, DegenerateConstructorsGiveTheDefaultCurve)
{
    // Each of these four inputs leaves a parabola without a positive length: two points at station
    // 10, a point at the start's station 3, an end at 4 before the parabola's end at 10, and a
    // second length of -3. A constructor has no result to refuse with, so the default curve stands
    // in.
    const Asymmetric fromPoints(AcGePoint2d(0.0, 0.0), AcGePoint2d(5.0, 1.0), AcGePoint2d(10.0, 1.5),
                                AcGePoint2d(10.0, 2.0));
    const Asymmetric fromVector(AcGePoint2d(3.0, 0.0), AcGeVector2d(1.0, 0.1), AcGePoint2d(3.0, 1.0),
                                AcGePoint2d(9.0, 2.0));
    const Asymmetric fromParabola(VdGeParabola(AcGePoint2d(0.0, 0.0), 0.0, 0.1, 10.0), AcGePoint2d(4.0, 2.0));
    const Asymmetric fromLength(VdGeParabola(AcGePoint2d(0.0, 0.0), 0.0, 0.1, 10.0), -3.0, 0.2);
    for (const Asymmetric* curve : {&fromPoints, &fromVector, &fromParabola, &fromLength})
    {
        expectPoint(curve->startStationElevation(), 0.0, 0.0, 0.0);
        EXPECT_EQ(curve->startGrade(), 0.0);
        EXPECT_EQ(curve->parabola1().gradeOut(), 0.5);
        EXPECT_EQ(curve->endGrade(), 1.0);
        EXPECT_EQ(curve->lengthProj1(), 1.0);
        EXPECT_EQ(curve->lengthProj2(), 1.0);
    }
    // Sound input in any order: the points sorted by station.
    const Asymmetric sorted(AcGePoint2d(50.0, -0.25), AcGePoint2d(5.0, sampleElevation(5.0)),
                            AcGePoint2d(0.0, 0.0), AcGePoint2d(10.0, 0.15));
    // Sorted, the points at 0, 5 and 10 fix the first parabola and the one at 50 ends the second.
    // The second's mean grade is -0.4 / 40 = -0.01, so from 0.01 it ends at 2 * -0.01 - 0.01 =
    // -0.03.
    expectPoint(sorted.shiftPoint(), 10.0, 0.15);
    expectPoint(sorted.endStationElevation(), 50.0, -0.25);
    EXPECT_NEAR(sorted.startGrade(), 0.02, kTol);
    EXPECT_NEAR(sorted.endGrade(), -0.03, kTol);
}

TEST(VdDbProfileEntityCurveAsymmetric, AreaAgainstQuadrature)
{
    const Asymmetric curve = sample();
    const struct
    {
        // The bounds may come in either order and reach beyond the curve. The shift is added to
        // the elevation before its absolute value is taken; with -0.18 the sum changes sign twice,
        // near stations 13.7 and 26.3, so the area has to be summed piece by piece.
        double a;
        double b;
        double shift;
    } cases[] = {{0.0, 50.0, 0.0}, {50.0, 0.0, 1.0},    {3.0, 8.0, 0.5},
                 {5.0, 30.0, 0.0}, {-20.0, 80.0, -0.1}, {12.0, 45.0, -0.18}};
    for (const auto& c : cases)
    {
        // The expected area covers only the part of the range on the curve, stations 0 to 50.
        const double a = std::max(std::min(c.a, c.b), 0.0);
        const double b = std::min(std::max(c.a, c.b), 50.0);
        // The absolute value has kinks where the sum crosses zero and Simpson converges slowly
        // there, hence the finer step and the tolerance of 1e-7.
        const double expected =
            simpson([&](double x) { return std::fabs(sampleElevation(x) + c.shift); }, a, b, 200000);
        EXPECT_NEAR(curve.areaAt(c.a, c.b, c.shift), expected, 1e-7) << c.a << " " << c.b << " " << c.shift;
    }
    // An empty range, and one wholly past the end, both give exactly zero.
    EXPECT_EQ(curve.areaAt(7.0, 7.0, 1.0), 0.0);
    EXPECT_EQ(curve.areaAt(60.0, 90.0, 1.0), 0.0);
}

class AsymmetricCurveTest : public ProfileEntityTest
{
protected:
    // Scales h = 0.5 and k = 4, the window from (-10, -20), the insertion point (100, 200).
    AcDbObjectId addTestView() const
    {
        return addView(0.5, 4.0, AcGePoint3d(100.0, 200.0, 0.0), -10.0, -20.0, 200.0, 30.0);
    }
    // The view's mapping by hand, kept apart from the code under test. Point (10, 0.15) goes to x
    // = 100 + 20 * 0.5 = 110 and y = 200 + 20.15 * 4 = 280.6.
    static AcGePoint3d drawing(const AcGePoint2d& point)
    {
        return AcGePoint3d(100.0 + (point.x + 10.0) * 0.5, 200.0 + (point.y + 20.0) * 4.0, 0.0);
    }
};

TEST_F(AsymmetricCurveTest, ParametersDistancesAndPointsInTheDrawing)
{
    Asymmetric curve = sample();
    curve.setOwnerView(addTestView());
    double end = 0.0;
    ASSERT_EQ(curve.getEndParam(end), Acad::eOk);
    // The sample starts at station 0, so a parameter here reads directly as a station.
    EXPECT_EQ(end, 50.0);
    double dist = 0.0;
    ASSERT_EQ(curve.getDistAtParam(end, dist), Acad::eOk);
    EXPECT_NEAR(dist, curve.lengthFull(), 1e-9);
    double param = 0.0;
    ASSERT_EQ(curve.getParamAtDist(curve.lengthFull(), param), Acad::eOk);
    EXPECT_NEAR(param, 50.0, 1e-8);
    double first = 0.0;
    // Distances on the second parabola must include the whole length of the first; otherwise the
    // value would drop just after the junction.
    ASSERT_EQ(curve.getDistAtParam(10.0, first), Acad::eOk);
    ASSERT_EQ(curve.getDistAtParam(10.5, dist), Acad::eOk);
    EXPECT_GT(dist, first);

    AcGePoint3d point;
    EXPECT_EQ(curve.getPointAtParam(-0.1, point), Acad::eInvalidInput);
    EXPECT_EQ(curve.getPointAtParam(50.1, point), Acad::eInvalidInput);
    ASSERT_EQ(curve.getPointAtParam(10.0, point), Acad::eOk);
    EXPECT_TRUE(point.isEqualTo(drawing(AcGePoint2d(10.0, 0.15))));
    // One station on each parabola and the junction itself, taken from point to parameter and from
    // point to distance and back.
    for (double station : {4.0, 10.0, 27.0})
    {
        const AcGePoint3d on = drawing(AcGePoint2d(station, sampleElevation(station)));
        ASSERT_EQ(curve.getParamAtPoint(on, param), Acad::eOk) << station;
        EXPECT_NEAR(param, station, 1e-7) << station;
        ASSERT_EQ(curve.getDistAtPoint(on, dist), Acad::eOk);
        AcGePoint3d back;
        ASSERT_EQ(curve.getPointAtDist(dist, back), Acad::eOk);
        EXPECT_NEAR(back.x, on.x, 1e-7) << station;
        EXPECT_NEAR(back.y, on.y, 1e-7) << station;
    }
    EXPECT_EQ(curve.getParamAtDist(-1.0, param), Acad::eInvalidInput);
    EXPECT_EQ(curve.getPointAtDist(curve.lengthFull() + 1.0, point), Acad::eInvalidInput);

    // The tangent in the drawing: the unit station/elevation direction scaled by the view.
    AcGeVector3d derivative;
    ASSERT_EQ(curve.getFirstDeriv(30.0, derivative), Acad::eOk);
    // Station 30 is 20 into the second parabola, so the grade is -0.01. The direction is made a
    // unit vector before scaling, so the derivative's own length in the drawing is not 1.
    const double grade = 0.01 - 0.001 * 20.0;
    const double norm = std::sqrt(1.0 + grade * grade);
    EXPECT_NEAR(derivative.x, 0.5 / norm, 1e-12);
    EXPECT_NEAR(derivative.y, 4.0 * grade / norm, 1e-12);
    AcGePoint3d closest;
    // The pick is straight above the top, where the tangent is level. The normal there stays
    // vertical under unequal view scales, so the top is the nearest point.
    ASSERT_EQ(curve.getClosestPointTo(drawing(AcGePoint2d(20.0, 3.0)), closest), Acad::eOk);
    EXPECT_TRUE(closest.isEqualTo(drawing(AcGePoint2d(20.0, 0.2)), AcGeTol()));
    EXPECT_EQ(curve.getSecondDeriv(3.0, derivative), Acad::eNotImplementedYet);
}

TEST_F(AsymmetricCurveTest, SplittingGivesParabolicAndAsymmetricPieces)
{
    Asymmetric curve = sample();
    curve.setOwnerView(addTestView());
    // Set before splitting, as the pieces are checked below for carrying the curve's flag.
    curve.setArrowVisible(0);
    const auto split = [&](std::initializer_list<double> values, AcDbVoidPtrArray& pieces)
    {
        AcGeDoubleArray params;
        for (double v : values)
            params.append(v);
        return curve.getSplitCurves(params, pieces);
    };
    // At the junction: the two parabolas.
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(split({10.0}, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    for (int i = 0; i < 2; ++i)
    {
        // The caller owns the pieces, so each is taken into a unique_ptr at once. cast gives null
        // for another class, which makes the null check a check of the piece's type.
        std::unique_ptr<Parabolic> piece(Parabolic::cast(static_cast<AcRxObject*>(pieces[i])));
        ASSERT_NE(piece, nullptr);
        const VdGeParabola expected = i == 0 ? curve.parabola1() : curve.parabola2();
        expectPoint(piece->startStationElevation(), expected.basePoint().x, expected.basePoint().y);
        EXPECT_NEAR(piece->startGrade(), expected.gradeIn(), kTol);
        EXPECT_NEAR(piece->endGrade(), expected.gradeOut(), kTol);
        EXPECT_NEAR(piece->lengthProj(), expected.lengthProj(), kTol);
        EXPECT_EQ(piece->ownerView(), curve.ownerView());
        EXPECT_EQ(piece->isArrowVisible(), 0);
    }
    // At the start: nothing.
    pieces.setLogicalLength(0);
    // A split at the start is no error: the call succeeds and adds no piece.
    ASSERT_EQ(split({0.0}, pieces), Acad::eOk);
    EXPECT_TRUE(pieces.isEmpty());
    // On the second parabola: an asymmetric piece and a parabolic one meeting with one grade.
    pieces.setLogicalLength(0);
    ASSERT_EQ(split({30.0}, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    // The front piece runs from 0 over the junction at 10 to 30 and so still needs two parabolas;
    // the rest, from 30 to 50, lies on one.
    std::unique_ptr<Asymmetric> front(Asymmetric::cast(static_cast<AcRxObject*>(pieces[0])));
    std::unique_ptr<Parabolic> back(Parabolic::cast(static_cast<AcRxObject*>(pieces[1])));
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);
    expectPoint(front->endStationElevation(), 30.0, sampleElevation(30.0));
    expectPoint(back->startStationElevation(), 30.0, sampleElevation(30.0));
    EXPECT_NEAR(front->endGrade(), back->startGrade(), kTol);
    EXPECT_NEAR(back->startGrade(), 0.01 - 0.001 * 20.0, kTol);
    expectPoint(back->endStationElevation(), 50.0, -0.25);
}

TEST_F(AsymmetricCurveTest, ExtendingFollowsTheParabolasAndMovingOnlyTranslates)
{
    const AcDbObjectId view = addTestView();
    Asymmetric curve = sample();
    curve.setOwnerView(view);
    // The second parabola is continued with its bend: length 41 and end grade 0.01 - 0.041 =
    // -0.031. Station 20 lies inside the curve, so extending to it is refused.
    ASSERT_EQ(curve.extend(51.0), Acad::eOk);
    EXPECT_NEAR(curve.lengthProj2(), 41.0, kTol);
    EXPECT_NEAR(curve.endGrade(), 0.01 - 0.001 * 41.0, kTol);
    EXPECT_EQ(curve.extend(20.0), Acad::eInvalidInput);

    Asymmetric earlier = sample();
    earlier.setOwnerView(view);
    // The target is well off the curve, which continued back would be at -0.1125. The start takes
    // the point's elevation as given, while its grade still follows from the kept bend.
    const AcGePoint2d target(-5.0, 7.0);
    ASSERT_EQ(earlier.extend(Adesk::kTrue, drawing(target)), Acad::eOk);
    expectPoint(earlier.startStationElevation(), -5.0, 7.0, 1e-9);
    EXPECT_NEAR(earlier.lengthProj1(), 15.0, 1e-9);
    EXPECT_NEAR(earlier.startGrade(), 0.02 + 0.001 * 5.0, 1e-9);
    // The wrong side: refused.
    EXPECT_EQ(earlier.extend(Adesk::kFalse, drawing(AcGePoint2d(-8.0, 0.0))), Acad::eInvalidInput);

    // (10, 5) in the drawing is (10/h, 5/k) in the view; a rotation changes nothing.
    Asymmetric moved = sample();
    moved.setOwnerView(view);
    // The shift in the view is 10 / 0.5 = 20 stations and 5 / 4 = 1.25 in elevation, so the end
    // (50, -0.25) arrives at (70, 1).
    ASSERT_EQ(moved.transformBy(AcGeMatrix3d::translation(AcGeVector3d(10.0, 5.0, 0.0))), Acad::eOk);
    expectPoint(moved.startStationElevation(), 20.0, 1.25);
    expectPoint(moved.endStationElevation(), 70.0, 1.0);
    ASSERT_EQ(moved.transformBy(AcGeMatrix3d::rotation(0.5, AcGeVector3d::kZAxis)), Acad::eOk);
    expectPoint(moved.startStationElevation(), 20.0, 1.25);
}

TEST_F(AsymmetricCurveTest, FilingRoundTripsRefusesNewerVersionsAndDamagedStreams)
{
    Asymmetric source = sample();
    source.setOwnerView(addTestView());
    source.setSegmentCount(12);
    Asymmetric read;
    ASSERT_EQ(readBytes(read, filedBytes(source)), Acad::eOk);
    // Comparing the filed bytes also covers fields that have no check of their own below.
    EXPECT_EQ(filedBytes(read), filedBytes(source));
    EXPECT_EQ(read.segmentCount(), 12);
    EXPECT_EQ(read.lengthProj2(), 40.0);

    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    // Writes only the base class's part, so that the 2 that follows stands where the reader
    // expects this class's version. The read must answer eMakeMeProxy and leave the target as it
    // was.
    ASSERT_EQ(source.VdDbProfileEntity::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(2);
    Asymmetric target;
    const std::vector<std::uint8_t> before = filedBytes(target);
    EXPECT_EQ(readBytes(target, filer.bytes()), Acad::eMakeMeProxy);
    EXPECT_EQ(filedBytes(target), before);
    checkRefusedReads(source, target, "VdDbProfileEntityCurveAsymmetric");
}

TEST(VdDbProfileEntityCurveParabolic, DataSettersAndAreaByHand)
{
    const Parabolic standard;
    expectPoint(standard.endStationElevation(), 1.0, 0.5);
    EXPECT_EQ(standard.isCrest(), 0);
    EXPECT_EQ(standard.minElevation(), 0.0);
    EXPECT_EQ(standard.entityType(), VdDbProfileEntity::kEntityCurveParabolic);

    // Three points in either order give one curve.
    const AcGePoint2d a(0.0, 0.0);
    const AcGePoint2d b(20.0, 0.6);
    const AcGePoint2d c(40.0, 0.4);
    // The points lie on y = 0.05 x - 0.001 x^2: 1 - 0.4 = 0.6 at 20 and 2 - 1.6 = 0.4 at 40. The
    // grade out is 0.05 - 0.08 = -0.03.
    const Parabolic forward(a, b, c);
    const Parabolic backward(c, b, a);
    for (const Parabolic* curve : {&forward, &backward})
    {
        expectPoint(curve->startStationElevation(), 0.0, 0.0);
        EXPECT_NEAR(curve->lengthProj(), 40.0, kTol);
        EXPECT_NEAR(curve->startGrade(), 0.05, kTol);
        EXPECT_NEAR(curve->endGrade(), -0.03, kTol);
    }
    EXPECT_EQ(forward.isCrest(), 1);
    // y = 0.05 x - 0.001 x^2, its vertex at 25.
    EXPECT_NEAR(forward.maxElevation(), 0.625, kTol);
    EXPECT_NEAR(forward.minElevation(), 0.0, kTol);

    AcGePoint2d point;
    // A station outside the curve is reported as invalid, yet the point is still filled in from
    // the parabola continued to that station.
    EXPECT_EQ(forward.pointByStation(-1.0, point), Acad::eInvalidInput);
    expectPoint(point, -1.0, -0.05 - 0.001);

    Parabolic edited = forward;
    // The two ends follow different rules: the start may be moved onto the end's station, leaving
    // length 0, but not beyond it, while the end may not be moved onto the start's.
    ASSERT_EQ(edited.setStartStationElevation(40.0, 0.4), 1);
    EXPECT_NEAR(edited.lengthProj(), 0.0, kTol);
    Parabolic refused = forward;
    EXPECT_EQ(refused.setStartStationElevation(41.0, 0.4), 0);
    EXPECT_EQ(refused.setEndStationElevation(0.0, 1.0), 0);
    EXPECT_NEAR(refused.lengthProj(), 40.0, kTol);
    ASSERT_EQ(refused.setEndStation(60.0), 1);
    // Lengthened along the old parabola when the end lies on it.
    Parabolic longer = forward;
    // The new end is at 3 - 3.6 = -0.6, on the same parabola, so the grade in stays and the grade
    // out becomes 0.05 - 0.12 = -0.07.
    ASSERT_EQ(longer.setEndStationElevation(60.0, 0.05 * 60.0 - 0.001 * 3600.0), 1);
    EXPECT_NEAR(longer.startGrade(), 0.05, 1e-9);
    EXPECT_NEAR(longer.endGrade(), 0.05 - 0.002 * 60.0, 1e-9);

    // Areas against quadrature, crossing zero included.
    for (double shift : {0.0, -0.3, 1.0})
    {
        const double expected =
            simpson([&](double x) { return std::fabs(0.05 * x - 0.001 * x * x + shift); }, 0.0, 40.0, 200000);
        // The range is cut to the curve's stations 0 to 40. With the shift -0.3 the sum changes
        // sign once inside it, near station 7.
        EXPECT_NEAR(forward.areaAt(-10.0, 50.0, shift), expected, 1e-7) << shift;
    }

    Parabolic read;
    ASSERT_EQ(readBytes(read, filedBytes(forward)), Acad::eOk);
    EXPECT_EQ(filedBytes(read), filedBytes(forward));
}
} // namespace
} // namespace vdDbProfileEntityCurveAsymmetricTest
