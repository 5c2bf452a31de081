// The generic algorithms of the curve protocol, run on curves that answer nothing but their
// points (derivatives, lengths, closest points, sampling and boxes all come from the base),
// checked against closed forms.

#include "ge/AcGeCurve2d.h"
#include "ge/AcGeCurve3d.h"
#include "ge/AcGeLineSeg3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace geCurveProtocolTest
{
namespace
{
constexpr double kPi = 3.14159265358979323846;

// y = x^2 with the parameter x over [lower, upper], moved by `shift`; reversal runs
// x = lower + upper - t.
class Parabola2d : public AcGeCurve2d
{
public:
    Parabola2d(double lower, double upper, AcGeVector2d shift = AcGeVector2d(0, 0))
        : mLower(lower), mUpper(upper), mShift(shift)
    {
    }

    AcGe::EntityId type() const override { return AcGe::kCurve2d; }
    Parabola2d* copy() const override { return new Parabola2d(*this); }
    bool isEqualTo(const AcGeEntity2d& other, const AcGeTol&) const override
    {
        const auto* p = dynamic_cast<const Parabola2d*>(&other);
        return p && p->mLower == mLower && p->mUpper == mUpper && p->mReversed == mReversed;
    }
    AcGeEntity2d& transformBy(const AcGeMatrix2d&) override { return *this; }
    void getInterval(AcGeInterval& range) const override { range.set(mLower, mUpper); }
    Parabola2d& reverseParam() override
    {
        mReversed = !mReversed;
        return *this;
    }
    AcGePoint2d evalPoint(double t) const override
    {
        const double x = mReversed ? mLower + mUpper - t : t;
        return AcGePoint2d(x, x * x) + mShift;
    }
    using AcGeCurve2d::evalPoint;
    using AcGeCurve2d::getInterval;

private:
    double mLower;
    double mUpper;
    AcGeVector2d mShift;
    bool mReversed = false;
};

// Arc length of y = x^2 from 0 to x.
double parabolaLength(double x)
{
    return 0.5 * x * std::sqrt(1.0 + 4.0 * x * x) + 0.25 * std::asinh(2.0 * x);
}

// The circle of radius r about the origin, parameter = angle.
class Circle2d : public AcGeCurve2d
{
public:
    Circle2d(double r, double a0, double a1) : mR(r), mA0(a0), mA1(a1) {}
    AcGe::EntityId type() const override { return AcGe::kCurve2d; }
    Circle2d* copy() const override { return new Circle2d(*this); }
    bool isEqualTo(const AcGeEntity2d&, const AcGeTol&) const override { return false; }
    AcGeEntity2d& transformBy(const AcGeMatrix2d&) override { return *this; }
    void getInterval(AcGeInterval& range) const override { range.set(mA0, mA1); }
    Circle2d& reverseParam() override { return *this; }
    AcGePoint2d evalPoint(double t) const override { return AcGePoint2d(mR * std::cos(t), mR * std::sin(t)); }
    using AcGeCurve2d::evalPoint;
    using AcGeCurve2d::getInterval;

private:
    double mR, mA0, mA1;
};

// The helix (r cos t, r sin t, c t) over [0, turns * 2pi]; with c = 0 a circle in the plane
// tilted by `tilt` about the X axis.
class Helix3d : public AcGeCurve3d
{
public:
    Helix3d(double r, double c, double turns, double tilt = 0.0) : mR(r), mC(c), mTurns(turns), mTilt(tilt) {}
    AcGe::EntityId type() const override { return AcGe::kCurve3d; }
    Helix3d* copy() const override { return new Helix3d(*this); }
    bool isEqualTo(const AcGeEntity3d&, const AcGeTol&) const override { return false; }
    AcGeEntity3d& transformBy(const AcGeMatrix3d&) override { return *this; }
    void getInterval(AcGeInterval& range) const override { range.set(0.0, mTurns * 2.0 * kPi); }
    Helix3d& reverseParam() override { return *this; }
    AcGePoint3d evalPoint(double t) const override
    {
        const double x = mR * std::cos(t);
        const double y = mR * std::sin(t);
        const double z = mC * t;
        return AcGePoint3d(x, y * std::cos(mTilt) - z * std::sin(mTilt),
                           y * std::sin(mTilt) + z * std::cos(mTilt));
    }
    using AcGeCurve3d::evalPoint;
    using AcGeCurve3d::getInterval;

private:
    double mR, mC, mTurns, mTilt;
};
} // namespace

TEST(GeCurveProtocol, DerivativesByDifferencesMatchTheExactOnes)
{
    const Parabola2d curve(-1.0, 2.0);
    // Inside, and at both ends where the differences are one-sided.
    for (double t : {-1.0, -0.3, 0.0, 1.1, 2.0})
    {
        SCOPED_TRACE(t);
        AcGeVector2dArray d;
        const AcGePoint2d p = curve.evalPoint(t, 2, d);
        EXPECT_NEAR(p.y, t * t, 1e-15);
        ASSERT_EQ(d.length(), 2);
        EXPECT_NEAR(d[0].x, 1.0, 1e-10);
        EXPECT_NEAR(d[0].y, 2.0 * t, 1e-10);
        EXPECT_NEAR(d[1].x, 0.0, 1e-6);
        EXPECT_NEAR(d[1].y, 2.0, 1e-6);
    }
    // The helix: C' = (-r sin t, r cos t, c), C'' = (-r cos t, -r sin t, 0).
    const Helix3d helix(2.0, 0.5, 2.0);
    AcGeVector3dArray d;
    helix.evalPoint(1.0, 3, d);
    ASSERT_EQ(d.length(), 3);
    EXPECT_LT((d[0] - AcGeVector3d(-2 * std::sin(1.0), 2 * std::cos(1.0), 0.5)).length(), 1e-10);
    EXPECT_LT((d[1] - AcGeVector3d(-2 * std::cos(1.0), -2 * std::sin(1.0), 0.0)).length(), 1e-6);
    EXPECT_LT((d[2] - AcGeVector3d(2 * std::sin(1.0), -2 * std::cos(1.0), 0.0)).length(), 1e-3);
}

TEST(GeCurveProtocol, ArcLengthMatchesTheClosedForm)
{
    const Parabola2d curve(-2.0, 3.0);
    struct Case
    {
        double from, to;
    } cases[] = {{0.0, 1.0}, {-2.0, 3.0}, {3.0, -2.0}, {1.0, 1.0}, {-0.01, 0.02}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " .. " << c.to);
        const double exact = std::fabs(parabolaLength(c.to) - parabolaLength(c.from));
        EXPECT_NEAR(curve.length(c.from, c.to), exact, 1e-9);
    }
    // Far from the origin the differences lose digits to rounding; the quadrature still
    // settles (on a bounded amount of work) near the exact length.
    const Parabola2d far(-2.0, 3.0, AcGeVector2d(5.0e6, 7.0e6));
    const double exact = parabolaLength(3.0) - parabolaLength(-2.0);
    EXPECT_NEAR(far.length(-2.0, 3.0), exact, 1e-6 * exact);
    EXPECT_NEAR(far.paramAtLength(-2.0, 0.5 * exact), curve.paramAtLength(-2.0, 0.5 * exact), 1e-5);

    // The helix unrolls to a straight line: sqrt(r^2 + c^2) per radian.
    const Helix3d helix(3.0, 0.4, 3.0);
    EXPECT_NEAR(helix.length(0.0, 6.0 * kPi), std::sqrt(9.0 + 0.16) * 6.0 * kPi, 1e-9);
    EXPECT_NEAR(helix.length(2.0, 1.0), std::sqrt(9.0 + 0.16), 1e-10);
}

TEST(GeCurveProtocol, ParamAtLengthInvertsTheLength)
{
    const Parabola2d curve(-2.0, 3.0);
    struct Case
    {
        double datum, length;
        bool forward;
    } cases[] = {
        {0.0, 1.0, true}, {-2.0, 7.5, true}, {3.0, 4.0, false}, {0.5, 0.001, true}, {1.0, 2.0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.datum << " " << c.length << " " << c.forward);
        const double t = curve.paramAtLength(c.datum, c.length, c.forward);
        EXPECT_EQ(t > c.datum, c.forward);
        // Checked against the closed form of the length, not against the quadrature.
        EXPECT_NEAR(std::fabs(parabolaLength(t) - parabolaLength(c.datum)), c.length, 1e-9);
    }
    // Beyond the ends: clamped.
    EXPECT_DOUBLE_EQ(curve.paramAtLength(0.0, 1000.0), 3.0);
    EXPECT_DOUBLE_EQ(curve.paramAtLength(0.0, 1000.0, false), -2.0);
    EXPECT_DOUBLE_EQ(curve.paramAtLength(0.7, 0.0), 0.7);

    const Helix3d helix(1.0, 1.0, 2.0);
    EXPECT_NEAR(helix.paramAtLength(1.0, 3.0 * std::sqrt(2.0)), 4.0, 1e-9);
}

TEST(GeCurveProtocol, ClosestPointsAlongNormalsAndAtEnds)
{
    const Parabola2d curve(-1.5, 2.0);
    // A point at distance d along the normal of C(t0) (inside the radius of curvature on the
    // concave side, anywhere on the convex side) has C(t0) as its closest point.
    struct Case
    {
        double t0, d;
    } cases[] = {{0.7, 0.2}, {0.7, -1.5}, {-1.2, 0.4}, {0.0, -3.0}, {1.9, 0.8}, {-0.37, 0.1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.t0 << " " << c.d);
        const AcGeVector2d normal = AcGeVector2d(-2.0 * c.t0, 1.0) / std::sqrt(1.0 + 4.0 * c.t0 * c.t0);
        const AcGePoint2d p = curve.evalPoint(c.t0) + c.d * normal;
        EXPECT_NEAR(curve.paramOf(p), c.t0, 1e-9);
        const AcGePoint2d foot = curve.closestPointTo(p);
        EXPECT_NEAR(foot.x, c.t0, 1e-9);
        EXPECT_NEAR(curve.distanceTo(p), std::fabs(c.d), 1e-12);
    }
    // Beyond an end along the tangent: the end point.
    const AcGePoint2d beyond = curve.evalPoint(2.0) + 0.5 * AcGeVector2d(1.0, 4.0);
    EXPECT_DOUBLE_EQ(curve.paramOf(beyond), 2.0);

    // Two local minima near +-sqrt(1.5); the point leans right, so the right one wins. The
    // candidates are the roots of 2t^3 - 3t - 0.05 = 0 (the stationary condition).
    const AcGePoint2d p(0.05, 2.0);
    auto stationary = [](double t)
    {
        for (int i = 0; i < 50; ++i)
            t -= (2 * t * t * t - 3 * t - 0.05) / (6 * t * t - 3);
        return t;
    };
    const double right = stationary(1.2);
    const double left = stationary(-1.2);
    ASSERT_LT(curve.evalPoint(right).distanceTo(p), curve.evalPoint(left).distanceTo(p));
    EXPECT_NEAR(curve.paramOf(p), right, 1e-9);
    // Mirrored, the left one wins.
    EXPECT_NEAR(curve.paramOf(AcGePoint2d(-0.05, 2.0)), -right, 1e-9);
}

TEST(GeCurveProtocol, IsOnAndParameterRange)
{
    const Parabola2d curve(-1.0, 2.0);
    double t = 99;
    EXPECT_TRUE(curve.isOn(AcGePoint2d(1.5, 2.25), t));
    EXPECT_NEAR(t, 1.5, 1e-10);
    t = 99;
    EXPECT_FALSE(curve.isOn(AcGePoint2d(1.5, 2.25 + 1e-6), t));
    EXPECT_EQ(t, 99);
    EXPECT_FALSE(curve.isOn(AcGePoint2d(3.0, 9.0))); // on the unbounded parabola, not on the piece
    EXPECT_TRUE(curve.isOn(2.0));
    EXPECT_FALSE(curve.isOn(2.01));
    EXPECT_FALSE(curve.isClosed());
    EXPECT_TRUE(Circle2d(1.0, 0.0, 2 * kPi).isClosed());

    AcGeInterval range;
    AcGePoint2d s, e;
    curve.getInterval(range, s, e);
    EXPECT_EQ(s.x, -1.0);
    EXPECT_EQ(e.y, 4.0);
    AcGePoint2d p;
    ASSERT_TRUE(curve.hasEndPoint(p));
    EXPECT_EQ(p.x, 2.0);
}

TEST(GeCurveProtocol, ChordHeightSamplingStaysWithinTheTolerance)
{
    const Parabola2d curve(-2.0, 3.0);
    for (double eps : {0.1, 1e-3, 1e-6})
    {
        SCOPED_TRACE(eps);
        AcGePoint2dArray pts;
        AcGeDoubleArray params;
        pts.append(AcGePoint2d(99, 99)); // emptied first
        curve.getSamplePoints(-2.0, 3.0, eps, pts, params);
        ASSERT_EQ(pts.length(), params.length());
        ASSERT_GE(pts.length(), 2);
        EXPECT_EQ(params.first(), -2.0);
        EXPECT_EQ(params.last(), 3.0);
        for (int i = 0; i + 1 < pts.length(); ++i)
        {
            ASSERT_LT(params[i], params[i + 1]);
            EXPECT_EQ(pts[i].x, params[i]);
            // For a parabola the farthest point from a chord lies over the middle parameter.
            const AcGePoint2d mid = curve.evalPoint(0.5 * (params[i] + params[i + 1]));
            const AcGeVector2d chord = pts[i + 1] - pts[i];
            const double height =
                std::fabs(chord.x * (mid - pts[i]).y - chord.y * (mid - pts[i]).x) / chord.length();
            EXPECT_LE(height, eps);
        }
    }
    // Equal steps by count, ends included.
    AcGePoint2dArray pts;
    curve.getSamplePoints(6, pts);
    ASSERT_EQ(pts.length(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(pts[i].x, -2.0 + i, 1e-15);
    curve.getSamplePoints(1, pts);
    ASSERT_EQ(pts.length(), 1);
    EXPECT_EQ(pts[0].x, -2.0);
    curve.getSamplePoints(0, pts);
    EXPECT_EQ(pts.length(), 0);
}

TEST(GeCurveProtocol, BoundBlocksFindExtremesBetweenSamples)
{
    AcGePoint2d lo, hi;
    Circle2d(2.0, 0.1, 3.0).orthoBoundBlock().getMinMaxPoints(lo, hi);
    EXPECT_NEAR(hi.y, 2.0, 1e-12); // at pi/2, inside the sweep
    EXPECT_NEAR(lo.x, 2.0 * std::cos(3.0), 1e-12);
    EXPECT_NEAR(hi.x, 2.0 * std::cos(0.1), 1e-12);
    EXPECT_NEAR(lo.y, 2.0 * std::sin(0.1), 1e-12); // sin 0.1 < sin 3

    const Parabola2d curve(-2.0, 3.0);
    curve.orthoBoundBlock(AcGeInterval(-0.31, 0.5)).getMinMaxPoints(lo, hi);
    EXPECT_NEAR(lo.y, 0.0, 1e-12);
    EXPECT_NEAR(hi.y, 0.25, 1e-12);
    EXPECT_NEAR(lo.x, -0.31, 1e-15);
    EXPECT_NEAR(hi.x, 0.5, 1e-15);
}

TEST(GeCurveProtocol, BaseSplitAndOffsetAnswerOnlyWhatTheyCan)
{
    const Parabola2d curve(0.0, 1.0);
    AcGeCurve2d* a = nullptr;
    AcGeCurve2d* b = nullptr;
    curve.getSplitCurves(0.5, a, b); // the base cannot trim
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    curve.getSplitCurves(1.0, a, b);
    std::unique_ptr<AcGeCurve2d> whole(a);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(b, nullptr);
    EXPECT_TRUE(whole->isEqualTo(curve));

    AcGeVoidPointerArray offsets;
    curve.getTrimmedOffset(1.0, offsets);
    EXPECT_EQ(offsets.length(), 0);
}

TEST(GeCurveProtocol, HelixClosestAndProjectedPoints)
{
    const Helix3d helix(1.5, 0.3, 2.0);
    // Radially outward at the same height: the closest point is C(t0), at distance r.
    for (double t0 : {0.4, 3.0, 10.0})
    {
        SCOPED_TRACE(t0);
        const AcGePoint3d on = helix.evalPoint(t0);
        const AcGePoint3d p(2 * on.x, 2 * on.y, on.z);
        EXPECT_NEAR(helix.paramOf(p), t0, 1e-9);
        EXPECT_NEAR(helix.distanceTo(p), 1.5, 1e-12);
    }
    // Seen along Z the helix is a circle: the nearest point to (3, 0, h) lies over (1.5, 0).
    const AcGePoint3d q = helix.projClosestPointTo(AcGePoint3d(3.0, 0.0, 50.0), AcGeVector3d(0, 0, 1));
    EXPECT_NEAR(q.x, 1.5, 1e-9);
    EXPECT_NEAR(q.y, 0.0, 1e-9);

    AcGePlane plane;
    EXPECT_FALSE(helix.isPlanar(plane));
    const double tilt = 0.3;
    const Helix3d tilted(2.0, 0.0, 1.0, tilt);
    ASSERT_TRUE(tilted.isPlanar(plane));
    EXPECT_TRUE(plane.normal().isParallelTo(AcGeVector3d(0, -std::sin(tilt), std::cos(tilt))));

    // Chord sampling in 3D: every span's middle within the tolerance of its chord.
    AcGePoint3dArray pts;
    AcGeDoubleArray params;
    helix.getSamplePoints(0.0, 4 * kPi, 1e-4, pts, params);
    for (int i = 0; i + 1 < pts.length(); ++i)
    {
        const AcGeLineSeg3d chord(pts[i], pts[i + 1]);
        EXPECT_LE(chord.distanceTo(helix.evalPoint(0.5 * (params[i] + params[i + 1]))), 1e-4);
    }
}
} // namespace geCurveProtocolTest
