/*
 * Keeps a planar ellipse or elliptical arc as a centre, a unit normal, a major axis vector
 * perpendicular to it, a radius ratio in (0, 1] and two wrapped parameters, with point(t) = centre
 * + major * cos t + (normal x major) * ratio * sin t. The arc runs counterclockwise about the
 * normal from the start to the end parameter, and equal parameters mean the whole ellipse. Queries
 * first bring a parameter into the arc's range, then evaluate the formula directly or hand the
 * work to a temporary GeEllipseCurve for lengths, closest points and inversion. Setters,
 * transforms and both readers check their input before storing it and wrap the parameters again,
 * because the other methods rely on those rules without checking them.
 */
#include "db/AcDbEllipse.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbSpline.h"
#include "db/DbCurveMath.h"
#include "db/DbDxfGroups.h"
#include "db/DbListOutput.h"
#include "ge/AcGeCurve3d.h"
#include "ge/AcGeInterval.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeNurbCurve3d.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

ACRX_DXF_DEFINE_MEMBERS(AcDbEllipse, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, ELLIPSE, "")

namespace
{
// Written as the first field after the base class data. dwgInFields hands back eMakeMeProxy for a
// higher number, so raise it whenever the filed fields change and keep reading the lower ones.
constexpr Adesk::UInt32 kEllipseVersion = 1;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kDegree = kPi / 180.0;

// centre + cos(t) * a + sin(t) * b over [t0, t1]: an ellipse given by two conjugate
// semi-diameters. Affine maps keep that form, so transformBy is exact for any matrix.
class GeEllipseCurve : public AcGeCurve3d
{
public:
    // The two vectors need not be perpendicular or of ordered length, and nothing is checked here.
    // Callers pass t0 <= t1 with at most one turn between them, the same rule setInterval
    // enforces.
    GeEllipseCurve(const AcGePoint3d& center, const AcGeVector3d& a, const AcGeVector3d& b, double t0,
                   double t1)
        : m_center(center), m_a(a), m_b(b), m_t0(t0), m_t1(t1)
    {
    }

    AcGe::EntityId type() const override { return AcGe::kCurve3d; }
    GeEllipseCurve* copy() const override { return new GeEllipseCurve(*this); }
    // Compares the parametrisation, not the point set: the same ellipse given by another conjugate
    // pair, or by an interval shifted a full turn, counts as different.
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override
    {
        const auto* curve = dynamic_cast<const GeEllipseCurve*>(&other);
        return curve != nullptr && curve->m_center.isEqualTo(m_center, tol) &&
               curve->m_a.isEqualTo(m_a, tol) && curve->m_b.isEqualTo(m_b, tol) &&
               std::fabs(curve->m_t0 - m_t0) <= tol.equalPoint() &&
               std::fabs(curve->m_t1 - m_t1) <= tol.equalPoint();
    }
    GeEllipseCurve& transformBy(const AcGeMatrix3d& xfm) override
    {
        m_center.transformBy(xfm);
        m_a.transformBy(xfm);
        m_b.transformBy(xfm);
        return *this;
    }
    void getInterval(AcGeInterval& range) const override { range.set(m_t0, m_t1); }
    using AcGeCurve3d::getInterval;
    bool setInterval(const AcGeInterval& range) override
    {
        // The negated comparison also refuses NaN bounds. More than one turn is refused because
        // points would then have several parameters; the 1e-12 lets a full turn through when its
        // bounds carry rounding.
        if (!range.isBounded() || !(range.upperBound() >= range.lowerBound()) ||
            range.upperBound() - range.lowerBound() > kTwoPi + 1e-12)
            return false;
        m_t0 = range.lowerBound();
        m_t1 = range.upperBound();
        return true;
    }
    GeEllipseCurve& reverseParam() override
    {
        // t -> -t: the same points with b turned round.
        m_b = -m_b;
        // The old start has to be saved before it is overwritten. The interval [0, pi/2] becomes
        // [-pi/2, 0], so the curve now starts where it used to end: the new point at -pi/2 is
        // centre + (-b) * (-1), the old point at pi/2.
        const double t0 = m_t0;
        m_t0 = -m_t1;
        m_t1 = -t0;
        return *this;
    }
    AcGePoint3d evalPoint(double param) const override
    {
        return m_center + m_a * std::cos(param) + m_b * std::sin(param);
    }
    AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const override
    {
        // At most three derivatives are answered: a request for five yields an array of three, and
        // a negative request yields an empty one, so callers must go by the array's length.
        const int count = std::clamp(numDeriv, 0, 3);
        derivArray.setLogicalLength(count);
        const double c = std::cos(param);
        const double s = std::sin(param);
        // d[0] is the offset from the centre and d[k] the k-th derivative by the parameter. Each
        // one is the previous with cos turned into -sin and sin into cos, so d[2] is -d[0] and
        // d[3] is -d[1].
        const AcGeVector3d d[4] = {m_a * c + m_b * s, m_b * c - m_a * s, -(m_a * c + m_b * s),
                                   m_a * s - m_b * c};
        for (int i = 0; i < count; ++i)
            derivArray[i] = d[i + 1];
        return m_center + d[0];
    }

private:
    AcGePoint3d m_center;
    AcGeVector3d m_a;
    AcGeVector3d m_b;
    double m_t0;
    double m_t1;
};
} // namespace

AcDbEllipse::AcDbEllipse() = default;

// The status of set is not passed on: when set refuses the arguments, the members keep the values
// they were initialised with.
AcDbEllipse::AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                         const AcGeVector3d& majorAxis, double radiusRatio, double startAngle,
                         double endAngle)
{
    set(center, unitNormal, majorAxis, radiusRatio, startAngle, endAngle);
}

AcDbEllipse::~AcDbEllipse() = default;

// Takes any parameter, on the arc or not, and values a full turn apart give the same point. The
// minor axis comes out with the right length and direction because the normal has unit length and
// is perpendicular to the major axis.
AcGePoint3d AcDbEllipse::pointAt(double param) const
{
    const AcGeVector3d minor = m_normal.crossProduct(m_majorAxis) * m_ratio;
    return m_center + m_majorAxis * std::cos(param) + minor * std::sin(param);
}

// The stored parameters are wrapped, so an arc across the zero parameter has an end below its
// start: 3pi/2 to pi/2 gives -pi, corrected to pi. A difference of exactly zero becomes 2pi, which
// is how a whole ellipse is represented.
double AcDbEllipse::sweep() const
{
    const double sweep = m_endParam - m_startParam;
    return sweep > 0.0 ? sweep : sweep + kTwoPi;
}

double AcDbEllipse::tolerance() const
{
    return vdhost::curveOnTolerance(m_center, m_majorAxis.length());
}

bool AcDbEllipse::paramInRange(double param, double tol, double& inRange) const
{
    if (!std::isfinite(param))
        return false;
    const double end = endParamValue();
    // The value is tried as given before wrapping, so that the end of a whole ellipse stays the
    // end: with the range 0 to 2pi, 2pi answers 2pi and not 0.
    if (param >= m_startParam - tol && param <= end + tol)
    {
        inRange = std::clamp(param, m_startParam, end);
        return true;
    }
    double p = vdhost::wrapAngle(param);
    if (p < m_startParam - tol)
        p += kTwoPi;
    if (p > end + tol)
    {
        // Catches a value just below the start that wrapping carried almost a full turn up. With
        // start 0, end 1 and tol 1e-9, 2pi - 1e-10 is beyond the end, but a turn lower it is
        // within tol of the start and snaps to it.
        if (p - kTwoPi >= m_startParam - tol)
            p = m_startParam;
        else
            return false;
    }
    inRange = std::clamp(p, m_startParam, end);
    return true;
}

// --- Properties ------------------------------------------------------------------------------

AcGePoint3d AcDbEllipse::center() const
{
    assertReadEnabled();
    return m_center;
}

Acad::ErrorStatus AcDbEllipse::setCenter(const AcGePoint3d& center)
{
    assertWriteEnabled();
    m_center = center;
    return Acad::eOk;
}

AcGeVector3d AcDbEllipse::normal() const
{
    assertReadEnabled();
    return m_normal;
}

AcGeVector3d AcDbEllipse::majorAxis() const
{
    assertReadEnabled();
    return m_majorAxis;
}

AcGeVector3d AcDbEllipse::minorAxis() const
{
    assertReadEnabled();
    return m_normal.crossProduct(m_majorAxis) * m_ratio;
}

double AcDbEllipse::majorRadius() const
{
    assertReadEnabled();
    return m_majorAxis.length();
}

double AcDbEllipse::minorRadius() const
{
    assertReadEnabled();
    return m_majorAxis.length() * m_ratio;
}

double AcDbEllipse::radiusRatio() const
{
    assertReadEnabled();
    return m_ratio;
}

// A ratio above 1 is refused since the major axis has to stay the longer one. The comparison is
// written so that NaN fails it too.
Acad::ErrorStatus AcDbEllipse::setRadiusRatio(double ratio)
{
    if (!(ratio > 0.0 && ratio <= 1.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_ratio = ratio;
    return Acad::eOk;
}

// Turns a true angle at the centre, measured from the major axis, into the ellipse parameter; the
// two agree only at the axis ends unless the ratio is 1. With ratio 0.5, 45 degrees becomes
// atan2(0.707, 0.354), about 63.4 degrees, and the point (0.447, 0.5 * 0.894) there does lie on
// the 45 degree ray.
double AcDbEllipse::paramAtAngle(double angle) const
{
    assertReadEnabled();
    // The point at angle a lies on the ray (cos a, sin a): (cos t, ratio sin t) along it.
    return vdhost::wrapAngle(std::atan2(std::sin(angle), m_ratio * std::cos(angle)));
}

// The inverse of paramAtAngle: the point at t is (cos t, ratio * sin t) in units of the major
// radius, and its polar angle is returned. Using atan2 keeps the quadrant and works where cos t is
// zero.
double AcDbEllipse::angleAtParam(double param) const
{
    assertReadEnabled();
    return vdhost::wrapAngle(std::atan2(m_ratio * std::sin(param), std::cos(param)));
}

double AcDbEllipse::startAngle() const
{
    return angleAtParam(m_startParam);
}

Acad::ErrorStatus AcDbEllipse::setStartAngle(double angle)
{
    if (!std::isfinite(angle))
        return Acad::eInvalidInput;
    return setStartParam(paramAtAngle(angle));
}

double AcDbEllipse::endAngle() const
{
    return angleAtParam(m_endParam);
}

Acad::ErrorStatus AcDbEllipse::setEndAngle(double angle)
{
    if (!std::isfinite(angle))
        return Acad::eInvalidInput;
    return setEndParam(paramAtAngle(angle));
}

// Takes the ellipse parameter, not the angle setStartAngle takes. The end parameter stays as it
// is, so moving the start past it changes which part of the ellipse the arc covers, and making
// both equal gives the whole ellipse.
Acad::ErrorStatus AcDbEllipse::setStartParam(double param)
{
    if (!std::isfinite(param))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_startParam = vdhost::wrapAngle(param);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::setEndParam(double param)
{
    if (!std::isfinite(param))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_endParam = vdhost::wrapAngle(param);
    return Acad::eOk;
}

// The last two values are true angles, not parameters, which matches what set takes, so the result
// of get can be passed back to set.
Acad::ErrorStatus AcDbEllipse::get(AcGePoint3d& center, AcGeVector3d& unitNormal, AcGeVector3d& majorAxis,
                                   double& radiusRatio, double& startAngle, double& endAngle) const
{
    assertReadEnabled();
    center = m_center;
    unitNormal = m_normal;
    majorAxis = m_majorAxis;
    radiusRatio = m_ratio;
    startAngle = angleAtParam(m_startParam);
    endAngle = angleAtParam(m_endParam);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::set(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                                   const AcGeVector3d& majorAxis, double radiusRatio, double startAngle,
                                   double endAngle)
{
    // Everything is checked before the first member is assigned, so a refused call leaves the
    // ellipse unchanged.
    if (unitNormal.isZeroLength() || majorAxis.isZeroLength() || !(radiusRatio > 0.0 && radiusRatio <= 1.0) ||
        !std::isfinite(startAngle) || !std::isfinite(endAngle))
        return Acad::eInvalidInput;
    const AcGeVector3d n = unitNormal.normal();
    // The dot product is compared with the major axis length so that the test measures the tilt
    // and not the size: the axis may lean out of the plane by about 1e-9 radians at most. The file
    // readers allow 1e-6 in validEllipse.
    if (std::fabs(n.dotProduct(majorAxis)) > 1e-9 * majorAxis.length())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_center = center;
    m_normal = n;
    m_majorAxis = majorAxis;
    m_ratio = radiusRatio;
    // The same conversion as paramAtAngle, but with the ratio argument.
    m_startParam = vdhost::wrapAngle(std::atan2(std::sin(startAngle), radiusRatio * std::cos(startAngle)));
    m_endParam = vdhost::wrapAngle(std::atan2(std::sin(endAngle), radiusRatio * std::cos(endAngle)));
    return Acad::eOk;
}

bool AcDbEllipse::isNull() const
{
    assertReadEnabled();
    return m_majorAxis.isZeroLength();
}

void AcDbEllipse::getEcs(AcGeMatrix3d& retVal) const
{
    assertReadEnabled();
    retVal = AcGeMatrix3d::planeToWorld(m_normal);
}

Adesk::Boolean AcDbEllipse::isPlanar() const
{
    assertReadEnabled();
    return true;
}

Acad::ErrorStatus AcDbEllipse::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    plane = AcGePlane(m_center, m_normal);
    planarity = AcDb::kPlanar;
    return Acad::eOk;
}

// --- Curve protocol --------------------------------------------------------------------------

Adesk::Boolean AcDbEllipse::isClosed() const
{
    assertReadEnabled();
    // The slack keeps an ellipse closed when rounding leaves its sweep a little short of a full
    // turn.
    return sweep() >= kTwoPi - 1e-12;
}

Adesk::Boolean AcDbEllipse::isPeriodic() const
{
    return isClosed();
}

Acad::ErrorStatus AcDbEllipse::getStartParam(double& param) const
{
    assertReadEnabled();
    param = m_startParam;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getEndParam(double& param) const
{
    assertReadEnabled();
    param = endParamValue();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    point = pointAt(m_startParam);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getEndPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    // The wrapped end serves here as well as the unwrapped one, since the point repeats every 2pi.
    point = pointAt(m_endParam);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    double p = 0.0;
    if (!paramInRange(param, 1e-12, p))
        return Acad::eInvalidInput;
    point = pointAt(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    // The point is inverted on the whole ellipse first, so that a point off the curve and a point
    // on the ellipse but outside the arc are told apart by two tests: the distance check and then
    // the range check.
    const GeEllipseCurve whole(m_center, m_majorAxis, minorAxis(), 0.0, kTwoPi);
    const double t = whole.paramOf(point);
    if (whole.evalPoint(t).distanceTo(point) > tolerance())
        return Acad::eInvalidInput;
    // The answer may be a full turn above t, because paramInRange shifts it into the arc's own
    // range. The 1e-9 slack accepts the arc's end points despite the rounding of the inversion.
    return paramInRange(t, 1e-9, param) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbEllipse::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    double p = 0.0;
    if (!paramInRange(param, 1e-12, p))
        return Acad::eInvalidInput;
    // The distance is arc length from the start point, so the parameter itself cannot be used:
    // equal parameter steps cover unequal lengths unless the ratio is 1.
    dist = GeEllipseCurve(m_center, m_majorAxis, minorAxis(), m_startParam, endParamValue())
               .length(m_startParam, p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    const GeEllipseCurve curve(m_center, m_majorAxis, minorAxis(), m_startParam, endParamValue());
    const double length = curve.length(m_startParam, endParamValue());
    const double tol = tolerance();
    // Distances within the tolerance beyond either end are accepted and then clamped, so the total
    // length read from getDistAtParam leads back to the end parameter. Written as a negated range
    // test, it refuses NaN.
    if (!(dist >= -tol && dist <= length + tol))
        return Acad::eInvalidInput;
    param = curve.paramAtLength(m_startParam, std::clamp(dist, 0.0, length));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    double p = 0.0;
    if (!paramInRange(param, 1e-12, p))
        return Acad::eInvalidInput;
    // The derivative by the ellipse parameter, not a unit tangent: its length runs from the minor
    // radius at t = 0 to the major radius at t = pi/2.
    firstDeriv = m_majorAxis * -std::sin(p) + minorAxis() * std::cos(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    assertReadEnabled();
    double p = 0.0;
    if (!paramInRange(param, 1e-12, p))
        return Acad::eInvalidInput;
    secDeriv = m_majorAxis * -std::cos(p) - minorAxis() * std::sin(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                 Adesk::Boolean extend) const
{
    assertReadEnabled();
    // With extend set, the search runs over the whole ellipse and the result may lie outside the
    // arc.
    const GeEllipseCurve curve(m_center, m_majorAxis, minorAxis(), extend ? 0.0 : m_startParam,
                               extend ? kTwoPi : endParamValue());
    pointOnCurve = curve.closestPointTo(givenPoint);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                                 AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
    assertReadEnabled();
    if (direction.isZeroLength())
        return Acad::eInvalidInput;
    const GeEllipseCurve curve(m_center, m_majorAxis, minorAxis(), extend ? 0.0 : m_startParam,
                               extend ? kTwoPi : endParamValue());
    pointOnCurve = curve.projClosestPointTo(givenPoint, direction);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                                 AcDbCurve*& projectedCurve) const
{
    assertReadEnabled();
    const AcGeVector3d planeNormal = plane.normal();
    // A direction parallel to the target plane never meets it, so there is no projection.
    if (projectionDir.isZeroLength() || projectionDir.isPerpendicularTo(planeNormal))
        return Acad::eInvalidInput;
    // Projected axes are in general no longer perpendicular, but they remain conjugate
    // semi-diameters, which the helper turns back into true axes while shifting the parameters to
    // match. It answers null when the image collapses to a line, for example when the direction
    // lies in the ellipse's own plane. projectedCurve is assigned only on success.
    AcDbEllipse* ellipse = vdhost::newEllipseFromConjugates(
        m_center.project(plane, projectionDir), m_majorAxis.project(planeNormal, projectionDir),
        minorAxis().project(planeNormal, projectionDir), m_startParam, endParamValue());
    if (ellipse == nullptr)
        return Acad::eNotApplicable;
    ellipse->setPropertiesFrom(this);
    projectedCurve = ellipse;
    return Acad::eOk;
}

// Offsets outward for a positive distance and inward for a negative one. The true offset of an
// ellipse is not an ellipse in general, so the result is one cubic spline fitted through offset
// points and refined until it is close enough.
Acad::ErrorStatus AcDbEllipse::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    const double major = m_majorAxis.length();
    const double minor = major * m_ratio;
    if (!std::isfinite(offsetDist) || major <= 0.0)
        return Acad::eInvalidInput;
    // minor * minor / major is the smallest radius of curvature, found at the ends of the major
    // axis; an inward offset that reaches it would form a cusp. With radii 10 and 5 the limit is
    // 2.5, so -2 is accepted and -2.5 refused.
    if (-offsetDist >= minor * minor / major - tolerance())
        return Acad::eDegenerateGeometry;
    const AcGeVector3d minorAxisVector = minorAxis();
    const double from = m_startParam;
    const double sweep = this->sweep();
    const bool closed = isClosed();
    // The outward normal at t is the tangent turned clockwise about the normal.
    auto offsetPoint = [&](double t, AcGeVector3d& tangent)
    {
        tangent = m_majorAxis * -std::sin(t) + minorAxisVector * std::cos(t);
        const AcGeVector3d outward = tangent.crossProduct(m_normal).normal();
        return pointAt(t) + outward * offsetDist;
    };
    // The distance from q to the ellipse: the foot of the perpendicular, by Newton's method on
    // (q - E(t)) . E'(t) = 0 from the parameter t near it.
    const AcGeVector3d majorUnit = m_majorAxis / major;
    const AcGeVector3d minorUnit = minorAxisVector / minor;
    auto distanceToEllipse = [&](const AcGePoint3d& q, double t)
    {
        const double x = (q - m_center).dotProduct(majorUnit);
        const double y = (q - m_center).dotProduct(minorUnit);
        const double c = minor * minor - major * major;
        for (int i = 0; i < 30; ++i)
        {
            const double f = c * std::sin(t) * std::cos(t) + major * x * std::sin(t) - minor * y * std::cos(t);
            const double df = c * std::cos(2.0 * t) + major * x * std::cos(t) + minor * y * std::sin(t);
            if (!(std::fabs(df) > 0.0))
                break;
            // A step is held to 0.1 radians so that the search stays with the foot near t and
            // cannot jump to another perpendicular, such as the one on the far side.
            const double step = std::clamp(f / df, -0.1, 0.1);
            t -= step;
            if (std::fabs(step) <= 1e-15)
                break;
        }
        const AcGePoint3d foot = m_center + majorUnit * (major * std::cos(t)) + minorUnit * (minor * std::sin(t));
        return std::hypot(foot.distanceTo(q), (q - m_center).dotProduct(m_normal));
    };

    // A cubic through points of the true offset strays from it between them, by the fourth
    // power of their spacing. Start from points every 5.6 degrees, then halve every span whose
    // middle strays by more than kOffsetFitTol of the major radius, and fit again, until every
    // span holds (or the spans are so many that rounding is all that is left).
    constexpr double kOffsetFitTol = 1e-10;
    constexpr size_t kMaxFitPoints = 1u << 16;
    const double allowed = kOffsetFitTol * major;
    // A whole ellipse starts with 64 spans and a quarter with 16; short arcs get at least 8 so
    // that the first fit has enough points to be judged.
    const int count = std::max(8, static_cast<int>(std::ceil(64.0 * sweep / kTwoPi)));
    std::vector<double> params;
    for (int i = 0; i <= count; ++i)
        params.push_back(from + sweep * i / count);
    AcGePoint3dArray fitPoints;
    AcGeVector3d startTangent;
    AcGeVector3d endTangent;
    // Each pass rebuilds the points and end tangents from params, so whichever break ends the
    // loop, fitPoints matches the last parameter list.
    for (;;)
    {
        fitPoints.setLogicalLength(0);
        std::vector<double> knots; // the spline's parameter at each fit point: chord lengths
        for (size_t i = 0; i < params.size(); ++i)
        {
            AcGeVector3d tangent;
            const AcGePoint3d point = offsetPoint(params[i], tangent);
            // On a closed ellipse the last point is a copy of the first, since evaluating a full
            // turn later could differ in the last digits and leave a gap.
            fitPoints.append(closed && i + 1 == params.size() ? fitPoints.first() : point);
            knots.push_back(i == 0 ? 0.0 : knots.back() + fitPoints[static_cast<int>(i)].distanceTo(
                                                                fitPoints[static_cast<int>(i) - 1]));
            if (i == 0)
                startTangent = tangent;
            if (i + 1 == params.size())
                endTangent = tangent;
        }
        // Stops before refining once doubling could exceed the limit. Up to 32768 parameters can
        // still be refined, to at most 65535, and the pass after that fits them and leaves here.
        if (params.size() * 2 > kMaxFitPoints)
            break;
        const AcGeNurbCurve3d fitted(fitPoints, startTangent, endTangent);
        std::vector<double> refined;
        refined.reserve(2 * params.size());
        for (size_t i = 0; i + 1 < params.size(); ++i)
        {
            refined.push_back(params[i]);
            const double middle = 0.5 * (params[i] + params[i + 1]);
            // The spline is sampled halfway between the knots of the span. That place need not
            // correspond exactly to the ellipse parameter middle, so the sample's distance to the
            // ellipse is measured, with middle only as the starting guess.
            const AcGePoint3d onSpline = fitted.evalPoint(0.5 * (knots[i] + knots[i + 1]));
            if (std::fabs(distanceToEllipse(onSpline, middle) - std::fabs(offsetDist)) > allowed)
                refined.push_back(middle);
        }
        refined.push_back(params.back());
        // No span was halved, so every one is within the tolerance and another pass would give the
        // same fit.
        if (refined.size() == params.size())
            break;
        params = std::move(refined);
    }
    auto* spline = new AcDbSpline(fitPoints, startTangent, endTangent);
    spline->setPropertiesFrom(this);
    offsetCurves.append(spline);
    return Acad::eOk;
}

// Cuts the curve at the given parameters, in any order. Values off the curve and duplicates are
// dropped, as are cuts at the ends of an open arc. An open arc with n remaining cuts gives n + 1
// pieces; a closed ellipse with two or more gives n, because it has no end of its own.
Acad::ErrorStatus AcDbEllipse::getSplitCurves(const AcGeDoubleArray& params,
                                              AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    const double end = endParamValue();
    const double tol = 1e-10;
    const bool closed = isClosed();
    AcGeDoubleArray cuts;
    for (int i = 0; i < params.length(); ++i)
    {
        double p = 0.0;
        // For a closed ellipse the cuts are wrapped so that they sort around one turn wherever its
        // start lies. For an arc they stay unwrapped, since an arc across the zero parameter would
        // otherwise sort its cuts in the wrong order.
        if (paramInRange(params[i], 0.0, p) && (closed || (p > m_startParam + tol && p < end - tol)))
            cuts.append(closed ? vdhost::wrapAngle(p) : p);
    }
    std::sort(cuts.begin(), cuts.end());
    AcGeDoubleArray unique;
    for (int i = 0; i < cuts.length(); ++i)
        if (unique.isEmpty() || cuts[i] - unique.last() > tol)
            unique.append(cuts[i]);
    if (closed)
    {
        // The first and last cuts can be the same place seen from both sides of the zero
        // parameter: 1e-11 and 2pi - 1e-11 are 2e-11 apart around the turn, so the last is
        // dropped.
        if (unique.length() > 1 && unique.first() + kTwoPi - unique.last() <= tol)
            unique.removeLast();
        // One cut opens a closed curve without dividing it, so it is refused, whereas no usable
        // cut answers a plain copy of the ellipse.
        if (unique.length() == 1)
            return Acad::eInvalidInput;
        if (unique.isEmpty())
        {
            curveSegments.append(clone());
            return Acad::eOk;
        }
        for (int i = 0; i < unique.length(); ++i)
        {
            auto* segment = static_cast<AcDbEllipse*>(clone());
            segment->m_startParam = unique[i];
            // The last piece runs through the zero parameter back to the first cut. Cuts at 1 and
            // 4 give the pieces 1 to 4 and 4 to 1, the second with a sweep of 2pi - 3.
            segment->m_endParam = i + 1 < unique.length() ? unique[i + 1] : unique.first();
            curveSegments.append(segment);
        }
        return Acad::eOk;
    }
    double from = m_startParam;
    for (int i = 0; i <= unique.length(); ++i)
    {
        const double to = i < unique.length() ? unique[i] : end;
        auto* segment = static_cast<AcDbEllipse*>(clone());
        segment->m_startParam = vdhost::wrapAngle(from);
        // The final piece takes the stored end parameter itself, so no rounding from unwrapping
        // and wrapping gets into the original end. from and to stay unwrapped between passes.
        segment->m_endParam = i < unique.length() ? vdhost::wrapAngle(to) : m_endParam;
        curveSegments.append(segment);
        from = to;
    }
    return Acad::eOk;
}

// Moves whichever end the new parameter lies beyond. For an arc from 0 to pi, 3pi/2 moves the end
// and -pi/2 moves the start.
Acad::ErrorStatus AcDbEllipse::extend(double newParam)
{
    assertReadEnabled();
    if (isClosed())
        return Acad::eNotApplicable;
    const double end = endParamValue();
    if (!std::isfinite(newParam) || (newParam >= m_startParam && newParam <= end))
        return Acad::eInvalidInput;
    // The extended arc must stay short of a full turn. The value is not wrapped first, so it has
    // to be given relative to the arc's own range: for an arc from 4.712 to 7.854, 0.1 would mean
    // a sweep of 7.754 and is refused.
    if (newParam > end ? newParam - m_startParam >= kTwoPi : end - newParam >= kTwoPi)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    (newParam > end ? m_endParam : m_startParam) = vdhost::wrapAngle(newParam);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    assertReadEnabled();
    if (isClosed())
        return Acad::eNotApplicable;
    const GeEllipseCurve whole(m_center, m_majorAxis, minorAxis(), 0.0, kTwoPi);
    const double t = whole.paramOf(toPoint);
    if (whole.evalPoint(t).distanceTo(toPoint) > tolerance())
        return Acad::eInvalidInput;
    double inside = 0.0;
    // The negative tolerance narrows the arc by 1e-9 at both ends, so a point well inside is
    // refused while one at an end point is not mistaken for an inside point.
    if (paramInRange(t, -1e-9, inside))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    (extendStart ? m_startParam : m_endParam) = vdhost::wrapAngle(t);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getArea(double& area) const
{
    assertReadEnabled();
    // The squared major radius times the ratio is the product of the two radii.
    const double ab = m_majorAxis.lengthSqrd() * m_ratio;
    const double theta = sweep();
    // The image of a unit circle's segment under the ellipse's axes (area scale a * b).
    area = isClosed() ? kPi * ab : 0.5 * ab * (theta - std::sin(theta));
    return Acad::eOk;
}

// --- Entity protocol -------------------------------------------------------------------------

Adesk::Boolean AcDbEllipse::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    if (worldDraw == nullptr || m_majorAxis.isZeroLength())
        return true;
    // The geometry's tilt is measured from the normal's ECS X axis.
    const AcGeVector3d x = m_normal.perpVector().normal();
    const AcGeVector3d y = m_normal.crossProduct(x);
    const double tilt = std::atan2(m_majorAxis.dotProduct(y), m_majorAxis.dotProduct(x));
    const double major = m_majorAxis.length();
    // A closed ellipse gets an end exactly one turn after its start, whatever rounding its stored
    // sweep carries.
    worldDraw->geometry().ellipticalArc(m_center, m_normal, major, major * m_ratio, m_startParam,
                                        isClosed() ? m_startParam + kTwoPi : endParamValue(), tilt);
    return true;
}

Acad::ErrorStatus AcDbEllipse::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& /*osnapModes*/,
                                                AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    gripPoints.append(m_center);
    // Grips 1 to 4 are the axis ends at 0, 90, 180 and 270 degrees, the even quarters on the major
    // axis. They are given for an arc too, even where it does not reach them, and
    // subMoveGripPointsAt relies on this order.
    for (int i = 0; i < 4; ++i)
        gripPoints.append(pointAt(i * kPi / 2.0));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    int axisEnd = -1;
    bool moveCenter = false;
    for (int i = 0; i < indices.length(); ++i)
    {
        // An index out of range is refused before anything is changed, whatever the other indices
        // are.
        if (indices[i] < 0 || indices[i] > 4)
            return Acad::eInvalidIndex;
        if (indices[i] == 0)
            moveCenter = true;
        else
            axisEnd = indices[i] - 1;
    }
    // The centre takes precedence: when it is among the moved grips, the whole ellipse shifts once
    // by the offset and its shape stays. Without it, the last axis end in the list is the one that
    // counts.
    if (moveCenter)
    {
        assertWriteEnabled();
        m_center += offset;
        return Acad::eOk;
    }
    if (axisEnd < 0)
        return Acad::eOk;
    // The moved axis end sets that radius (its distance from the centre in the plane).
    AcGeVector3d v = pointAt(axisEnd * kPi / 2.0) + offset - m_center;
    // Movement out of the plane is removed, so dragging a grip never tilts the ellipse.
    v -= m_normal * v.dotProduct(m_normal);
    const double radius = v.length();
    if (!(radius > tolerance()))
        return Acad::eInvalidInput;
    double major = m_majorAxis.length();
    double minor = major * m_ratio;
    (axisEnd % 2 == 0 ? major : minor) = radius;
    assertWriteEnabled();
    // While the order of the radii holds, the axis directions stay and the parameters need no
    // change, although the arc's end points move with the new shape.
    if (minor <= major)
    {
        m_majorAxis = m_majorAxis.normal() * major;
        m_ratio = minor / major;
        return Acad::eOk;
    }
    // The minor axis became the longer: it turns into the major axis, the parameters moving
    // back a quarter turn.
    m_majorAxis = m_normal.crossProduct(m_majorAxis).normal() * minor;
    // With radii 10 and 5, dragging a minor end out to 12 makes 12 the major radius and 10/12 the
    // ratio. The old parameter pi/2 is now the major axis end at 0, which is why both parameters
    // lose a quarter turn.
    m_ratio = major / minor;
    m_startParam = vdhost::wrapAngle(m_startParam - kPi / 2.0);
    m_endParam = vdhost::wrapAngle(m_endParam - kPi / 2.0);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::subGetOsnapPoints(AcDb::OsnapMode osnapMode,
                                                 Adesk::GsMarker /*gsSelectionMark*/,
                                                 const AcGePoint3d& pickPoint,
                                                 const AcGePoint3d& /*lastPoint*/,
                                                 const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                 AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    switch (osnapMode)
    {
    case AcDb::kOsModeCen:
        snapPoints.append(m_center);
        break;
    case AcDb::kOsModeQuad:
        for (int i = 0; i < 4; ++i)
        {
            double p = 0.0;
            // On an arc, a quadrant point is offered only where the arc reaches it.
            if (paramInRange(i * kPi / 2.0, 1e-12, p))
                snapPoints.append(pointAt(p));
        }
        break;
    case AcDb::kOsModeEnd:
        if (!isClosed())
        {
            snapPoints.append(pointAt(m_startParam));
            snapPoints.append(pointAt(m_endParam));
        }
        break;
    case AcDb::kOsModeNear:
        // Nearest is judged along the view direction, so the point that looks closest to the pick
        // is found even when the ellipse is seen at an angle.
        snapPoints.append(GeEllipseCurve(m_center, m_majorAxis, minorAxis(), m_startParam, endParamValue())
                              .projClosestPointTo(pickPoint, vdhost::viewDirection(viewXform)));
        break;
    default:
        break;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::subTransformBy(const AcGeMatrix3d& xform)
{
    // The quick path below transforms centre, normal and major axis separately, which is right
    // only while right angles and the ratio survive. Other matrices go through transformAffine,
    // which works the axes out anew.
    if (!xform.isUniScaledOrtho())
        return transformAffine(xform);
    AcGeVector3d normal = m_normal;
    normal.transformBy(xform);
    AcGeVector3d major = m_majorAxis;
    major.transformBy(xform);
    AcGePoint3d center = m_center;
    center.transformBy(xform);
    assertWriteEnabled();
    m_center = center;
    m_majorAxis = major;
    m_normal = normal.normal();
    // A mirror maps the point at t to the transformed ellipse's point at -t.
    if (xform.det() < 0.0)
    {
        // A mirrored normal and major axis give a cross product opposite to the mirrored minor
        // axis, so the direction of travel reverses and the ends change places. An arc from 0 to
        // pi/2 becomes -pi/2 to 0 with the same sweep. The old start is saved because the next
        // line overwrites it.
        const double start = m_startParam;
        m_startParam = vdhost::wrapAngle(-m_endParam);
        m_endParam = vdhost::wrapAngle(-start);
    }
    return Acad::eOk;
}

// Any affine map takes an ellipse to an ellipse: the images A and B of the semi-diameters along
// the axes are conjugate semi-diameters of the image, point(t) = C + A cos t + B sin t. Its
// axes lie at the parameter t0 with tan(2 t0) = 2 A.B / (A.A - B.B); the parameters shift by
// t0 (by a further quarter turn when the longer axis is the second one), so every point keeps
// its place along the curve and an arc keeps its sweep. A map that flattens the plane of the
// ellipse onto a line is refused.
Acad::ErrorStatus AcDbEllipse::transformAffine(const AcGeMatrix3d& xform)
{
    const AcGeVector3d a = xform * m_majorAxis;
    const AcGeVector3d b = xform * (m_normal.crossProduct(m_majorAxis) * m_ratio);
    const AcGeVector3d spanned = a.crossProduct(b);
    // The length of the cross product is |a| * |b| times the sine of the angle between them, so it
    // vanishes when the image is flat. Infinite or NaN results are refused too, and both checks
    // come before the first assignment, leaving the ellipse unchanged.
    if (!(spanned.length() > 1e-12 * std::max(1.0, a.length() * b.length())) || !std::isfinite(spanned.length()))
        return Acad::eNotApplicable;
    // For a = (1, 0) and b = (1, 1) this is 0.5 * atan2(2, -1), about 58.3 degrees, giving
    // perpendicular axes of lengths 1.618 and 0.618. atan2 also copes with equal lengths, where
    // the quotient would divide by zero.
    const double t0 = 0.5 * std::atan2(2.0 * a.dotProduct(b), a.dotProduct(a) - b.dotProduct(b));
    const AcGeVector3d p = a * std::cos(t0) + b * std::sin(t0);
    const AcGeVector3d q = b * std::cos(t0) - a * std::sin(t0);
    // This choice of t0 makes p the longer axis in exact arithmetic, so the exchange matters when
    // both are equal to within rounding, as for a circular image. Taking -p as the minor axis
    // keeps the direction of travel.
    const bool secondIsLonger = q.length() > p.length();
    const AcGeVector3d major = secondIsLonger ? q : p;
    const AcGeVector3d minor = secondIsLonger ? -p : q;
    const double shift = secondIsLonger ? t0 + kPi / 2.0 : t0;
    assertWriteEnabled();
    m_center = xform * m_center;
    m_majorAxis = major;
    // The normal is taken from the image axes, not by transforming the old one, so the parameters
    // keep increasing the same way along the curve. That is why a mirroring matrix needs no
    // reversal of the ends here, unlike in subTransformBy.
    m_normal = major.crossProduct(minor).normal();
    // Capped at 1 because rounding can put two equal lengths slightly out of order.
    m_ratio = std::min(1.0, minor.length() / major.length());
    m_startParam = vdhost::wrapAngle(m_startParam - shift);
    m_endParam = vdhost::wrapAngle(m_endParam - shift);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    const AcGeVector3d a = m_majorAxis;
    const AcGeVector3d b = minorAxis();
    // The end points are always added, since an arc may contain none of the extreme points tested
    // below.
    extents.addPoint(pointAt(m_startParam));
    extents.addPoint(pointAt(m_endParam));
    // Each coordinate a_i cos t + b_i sin t is extreme at t = atan2(b_i, a_i) and half a turn on.
    const double ai[3] = {a.x, a.y, a.z};
    const double bi[3] = {b.x, b.y, b.z};
    for (int i = 0; i < 3; ++i)
    {
        // An axis perpendicular to the ellipse's plane has both components zero; atan2 then gives
        // 0, and the candidates are ordinary points of the curve that do no harm to the box.
        const double t = std::atan2(bi[i], ai[i]);
        for (double candidate : {t, t + kPi})
        {
            double p = 0.0;
            if (paramInRange(candidate, 0.0, p))
                extents.addPoint(pointAt(p));
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::subExplode(AcDbVoidPtrArray& /*entitySet*/) const
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

void AcDbEllipse::subList() const
{
    AcDbCurve::subList();
    const AcGeVector3d minor = minorAxis();
    vdhost::dbListPrintf(L"\n            Center: X=%10.4f  Y=%10.4f  Z=%10.4f", m_center.x, m_center.y,
                         m_center.z);
    vdhost::dbListPrintf(L"\n            Major Axis: X=%10.4f  Y=%10.4f  Z=%10.4f", m_majorAxis.x,
                         m_majorAxis.y, m_majorAxis.z);
    vdhost::dbListPrintf(L"\n            Minor Axis: X=%10.4f  Y=%10.4f  Z=%10.4f", minor.x, minor.y,
                         minor.z);
    vdhost::dbListPrintf(L"\n            Radius Ratio: %10.4f", m_ratio);
    if (!isClosed())
    {
        // Lists the true angles in degrees, not the stored parameters.
        vdhost::dbListPrintf(L"\n            Start Angle: %g", angleAtParam(m_startParam) / kDegree);
        vdhost::dbListPrintf(L"\n            End Angle: %g", angleAtParam(m_endParam) / kDegree);
    }
}

// --- Filing ----------------------------------------------------------------------------------

Acad::ErrorStatus AcDbEllipse::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The order and types here must match the reads in dwgInFields. The single results are ignored
    // because the filer keeps its first failure, which the final filerStatus answers.
    filer->writeUInt32(kEllipseVersion);
    filer->writePoint3d(m_center);
    filer->writeVector3d(m_normal);
    filer->writeVector3d(m_majorAxis);
    filer->writeDouble(m_ratio);
    filer->writeDouble(m_startParam);
    filer->writeDouble(m_endParam);
    return filer->filerStatus();
}

namespace
{
// The definition checks shared by both readers.
bool validEllipse(const AcGeVector3d& normal, const AcGeVector3d& major, double ratio, double start,
                  double end)
{
    return !normal.isZeroLength() && !major.isZeroLength() && ratio > 0.0 && ratio <= 1.0 &&
           std::isfinite(start) && std::isfinite(end) &&
           std::fabs(normal.normal().dotProduct(major)) <= 1e-6 * major.length();
}
} // namespace

Acad::ErrorStatus AcDbEllipse::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kEllipseVersion)
        return Acad::eMakeMeProxy;
    // The fields are read into locals and stored only once the filer's status and the definition
    // are both good, so this class's members never hold half of a damaged record.
    AcGePoint3d center;
    AcGeVector3d normal;
    AcGeVector3d major;
    double ratio = 0.0;
    double start = 0.0;
    double end = 0.0;
    filer->readPoint3d(&center);
    filer->readVector3d(&normal);
    filer->readVector3d(&major);
    filer->readDouble(&ratio);
    filer->readDouble(&start);
    filer->readDouble(&end);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (!validEllipse(normal, major, ratio, start, end))
    {
        // Recorded on the filer as well as returned, so later reads from the same stream fail too
        // instead of carrying on.
        filer->setFilerStatus(Acad::eFilerError);
        return filer->filerStatus();
    }
    m_center = center;
    m_normal = normal.normal();
    m_majorAxis = major;
    m_ratio = ratio;
    m_startParam = vdhost::wrapAngle(start);
    m_endParam = vdhost::wrapAngle(end);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbEllipse"));
    filer->writePoint3d(AcDb::kDxfXCoord, m_center);
    // Group 11 holds the major axis as a vector from the centre; it is added to the origin only
    // because writePoint3d takes a point.
    filer->writePoint3d(static_cast<AcDb::DxfCode>(11), AcGePoint3d::kOrigin + m_majorAxis);
    filer->writeVector3d(AcDb::kDxfNormalX, m_normal);
    filer->writeDouble(AcDb::kDxfReal, m_ratio);
    filer->writeDouble(static_cast<AcDb::DxfCode>(41), m_startParam);
    // Unlike the DWG form, which files the stored wrapped value, this writes the end as
    // endParamValue gives it, and dxfInFields wraps it again.
    filer->writeDouble(static_cast<AcDb::DxfCode>(42), endParamValue());
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbEllipse::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    AcGePoint3d center;
    AcGeVector3d major;
    // Groups missing from the data leave these defaults in force: the normal along Z, a ratio of 1
    // and a full turn from 0 to 2pi.
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    double ratio = 1.0;
    double start = 0.0;
    double end = kTwoPi;
    // Stores one group in the locals above and answers whether its code belongs to the ellipse.
    // The groups may come in any order, and a repeated one replaces the earlier value.
    auto take = [&](const resbuf& item)
    {
        bool taken = true;
        const double* v = item.resval.rpoint;
        switch (item.restype)
        {
        case AcDb::kDxfXCoord:
            center.set(v[0], v[1], v[2]);
            break;
        case 11:
            major.set(v[0], v[1], v[2]);
            break;
        case AcDb::kDxfNormalX:
            normal.set(v[0], v[1], v[2]);
            break;
        case AcDb::kDxfReal:
            ratio = item.resval.rreal;
            break;
        case 41:
            start = item.resval.rreal;
            break;
        case 42:
            end = item.resval.rreal;
            break;
        default:
            taken = false;
            break;
        }
        return taken;
    };
    es = vdhost::readDxfSubclass(filer, ACRX_T("AcDbEllipse"), take);
    if (es != Acad::eOk)
        return es;
    if (!validEllipse(normal, major, ratio, start, end))
        return filer->setError(Acad::eInvalidDxfCode,
                               ACRX_T("\nError: invalid ellipse axes, ratio or parameters"));
    m_center = center;
    m_normal = normal.normal();
    m_majorAxis = major;
    m_ratio = ratio;
    m_startParam = vdhost::wrapAngle(start);
    m_endParam = vdhost::wrapAngle(end);
    return Acad::eOk;
}

// --- Helpers ---------------------------------------------------------------------------------

AcDbEllipse* vdhost::newEllipseFromConjugates(const AcGePoint3d& center, const AcGeVector3d& a,
                                              const AcGeVector3d& b, double t0, double t1)
{
    // |a cos t + b sin t|^2 is largest at t* = atan2(2 a.b, a.a - b.b) / 2: the major axis.
    const double shift = 0.5 * std::atan2(2.0 * a.dotProduct(b), a.lengthSqrd() - b.lengthSqrd());
    // The two combinations are perpendicular by the choice of shift, and major is the longer, as
    // AcDbEllipse requires.
    const AcGeVector3d major = a * std::cos(shift) + b * std::sin(shift);
    const AcGeVector3d minor = b * std::cos(shift) - a * std::sin(shift);
    const AcGeVector3d cross = major.crossProduct(minor);
    const double scale = std::max(major.lengthSqrd(), 1e-300);
    // For perpendicular axes the cross product divided by the squared major length is the radius
    // ratio, so ratios of 1e-10 or less count as a line. The floor in scale stops the threshold
    // from vanishing for very small axes.
    if (!(cross.length() > 1e-10 * scale) || major.isZeroLength())
        return nullptr;
    auto* ellipse = new AcDbEllipse;
    ellipse->set(center, cross.normal(), major, std::min(1.0, minor.length() / major.length()));
    // The point at t is the new ellipse's point at t - t*.
    const double sweep = t1 - t0;
    // The parameters are set after set, because set takes true angles and would convert them.
    ellipse->setStartParam(t0 - shift);
    // For a full turn the end repeats the start's expression exactly, so both wrap to the same
    // value and the sweep is a full turn. Wrapping t1 - shift separately could round to just past
    // the start and leave a sliver of an arc.
    ellipse->setEndParam(sweep >= kTwoPi - 1e-12 ? t0 - shift : t1 - shift);
    return ellipse;
}

// Gives geometry code a curve of its own: it is built from copies of the axes, later changes to
// the entity do not reach it, and the caller has to delete it. The end comes from getEndParam, so
// the interval ascends for an arc across the zero parameter as well.
AcGeCurve3d* vdhost::newEllipseCurve(const AcDbEllipse& ellipse, bool wholeEllipse)
{
    double start = 0.0;
    double end = 0.0;
    ellipse.getStartParam(start);
    ellipse.getEndParam(end);
    if (wholeEllipse)
    {
        start = 0.0;
        end = kTwoPi;
    }
    return new GeEllipseCurve(ellipse.center(), ellipse.majorAxis(), ellipse.minorAxis(), start, end);
}
