/*
 * Models a vertical-axis parabola by a base point, a grade at each end and a signed horizontal
 * length. The working parameter t is the horizontal offset from the base point, running from 0 to
 * the length, which may be negative. Elevation is gradeIn*t + k*t*t/2, with k the grade change per
 * unit of length, and most queries reduce to that formula. Arc lengths are computed from t and
 * inverted by bisection, while nearest points, tangents and intersections solve polynomials in t
 * or along a segment. A nonzero extend argument lets a result lie beyond the ends, and int results
 * are mostly 1 for success and 0 for failure, or a count.
 */
#include "VdGeParabola.h"
#include "VdPf.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <algorithm>
#include <cmath>

namespace vdGeParabola
{
// Stands for "no finite value". pointAtGrade compares against it for equality, so it has to be
// returned unchanged.
constexpr double kInfinite = 1e20;
constexpr AcGePoint2d kUndefinedPoint(-1e20, -1e20);

// Reads the global tolerance at every call, so a change of gTol takes effect at once.
double pointTolerance()
{
    return AcGeContext::gTol.equalPoint();
}

// Signed area spanned by two vectors; zero when they are parallel, which center uses to detect
// normals that do not meet.
double cross(const AcGeVector2d& a, const AcGeVector2d& b)
{
    return a.x * b.y - a.y * b.x;
}
} // namespace vdGeParabola

VdGeParabola::VdGeParabola(const AcGePoint2d& basePoint, double gradeIn, double gradeOut, double lengthProj)
    : m_gradeIn(gradeIn), m_gradeOut(gradeOut), m_lengthProj(lengthProj), m_basePoint(basePoint)
{
}

VdGeParabola::VdGeParabola(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3)
{
    set(p1, p2, p3);
}

// Builds the curve from its start, start direction and end. The chord grade of a parabola is the
// mean of its end grades, so gradeOut is twice the chord grade minus gradeIn. From (0, 0) with
// direction (1, 0.04) to (100, 1) this gives 2*0.01 - 0.04 = -0.02.
VdGeParabola::VdGeParabola(const AcGePoint2d& start, const AcGeVector2d& direction, const AcGePoint2d& end)
{
    const double length = end.x - start.x;
    // A vertical direction has no grade and a zero length no chord grade; both would divide by
    // zero.
    if (direction.x == 0.0 || length == 0.0)
        return; // the default curve
    m_gradeIn = direction.y / direction.x;
    m_lengthProj = length;
    m_gradeOut = 2.0 * (end.y - start.y) / length - m_gradeIn;
    m_basePoint = start;
}

VdGeParabola& VdGeParabola::set(const AcGePoint2d& basePoint, double gradeIn, double gradeOut,
                                double lengthProj)
{
    m_basePoint = basePoint;
    m_gradeIn = gradeIn;
    m_gradeOut = gradeOut;
    m_lengthProj = lengthProj;
    return *this;
}

// With L = x3 - x1 and d = x2 - x1 the two conditions y(d) = y2 - y1 and y(L) = y3 - y1 give
// the grades.
VdGeParabola& VdGeParabola::set(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3)
{
    // The middle point must lie strictly between the others, in either direction. That keeps both
    // d and length - d away from zero in the division below.
    const bool between = (p1.x < p2.x && p2.x < p3.x) || (p3.x < p2.x && p2.x < p1.x);
    // Points out of order give a fixed stand-by curve, y = t*t/2 over a length of 1 from the
    // origin, not an error.
    if (!between)
        return set(AcGePoint2d::kOrigin, 0.0, 1.0, 1.0);
    const double length = p3.x - p1.x;
    const double d = p2.x - p1.x;
    // For (0, 0), (50, 1.5) and (100, 1) this is (150 - 25) / 2500 = 0.05, and gradeOut becomes
    // 0.02 - 0.05 = -0.03.
    const double gradeIn = ((p2.y - p1.y) * length - (p3.y - p1.y) * d * d / length) / (d * length - d * d);
    const double gradeOut = 2.0 * (p3.y - p1.y) / length - gradeIn;
    return set(p1, gradeIn, gradeOut, length);
}

VdGeParabola& VdGeParabola::set(const AcGePoint2d& start, const AcGePoint2d& end,
                                const AcGeVector2d& direction)
{
    const double length = end.x - start.x;
    // With no solution the curve keeps its former values, unlike the three-point form, which
    // resets it.
    if (direction.x == 0.0 || length == 0.0)
        return *this;
    // The direction belongs to the end here, so gradeOut is known and gradeIn follows from the
    // mean of the grades.
    const double gradeOut = direction.y / direction.x;
    return set(start, 2.0 * (end.y - start.y) / length - gradeOut, gradeOut, length);
}

// The constant second derivative of the elevation. Grades 0.04 and -0.02 over 100 give -0.0006;
// crests are negative and sags positive. A zero length counts as straight, which spares the
// callers a division by zero.
double VdGeParabola::curvatureTerm() const
{
    if (m_lengthProj == 0.0)
        return 0.0;
    return (m_gradeOut - m_gradeIn) / m_lengthProj;
}

// Both ends are included and no tolerance is applied. A length of -100 accepts t from -100 to 0.
int VdGeParabola::isWithin(double t) const
{
    return m_lengthProj >= 0.0 ? (t >= 0.0 && t <= m_lengthProj) : (t <= 0.0 && t >= m_lengthProj);
}

double VdGeParabola::f_parabola(double t) const
{
    return m_gradeIn * t + 0.5 * curvatureTerm() * t * t;
}

// The antiderivative of sqrt(1 + g*g).
double VdGeParabola::f_length(double grade)
{
    const double root = std::sqrt(1.0 + grade * grade);
    return 0.5 * (std::asinh(grade) + grade * root);
}

AcGePoint2d VdGeParabola::pointAtLengthProj(double t) const
{
    return {m_basePoint.x + t, m_basePoint.y + f_parabola(t)};
}

AcGePoint2d VdGeParabola::endPoint() const
{
    // Same value as f_parabola(m_lengthProj), but through the mean grade, so no division by the
    // length is needed.
    return {m_basePoint.x + m_lengthProj, m_basePoint.y + 0.5 * m_lengthProj * (m_gradeIn + m_gradeOut)};
}

// The point where the grade is zero, a high or a low point. With grades 0.04 and -0.02 over 100 it
// lies at t = 4 / 0.06, about 66.7. It is not limited to the piece: grades of equal sign put it
// outside.
AcGePoint2d VdGeParabola::topPoint() const
{
    if (m_gradeIn == m_gradeOut)
        return vdGeParabola::kUndefinedPoint;
    return pointAtLengthProj(m_gradeIn * m_lengthProj / (m_gradeIn - m_gradeOut));
}

int VdGeParabola::getPointAtParam(double t, AcGePoint2d& point, int extend) const
{
    // The point is filled in even when the result is 0, so callers can use the extrapolated
    // position.
    point = pointAtLengthProj(t);
    return (extend != 0 || isWithin(t) != 0) ? 1 : 0;
}

// The arc length is (F(g(t)) - F(gradeIn)) / k with F = f_length. Where the grade changes
// little over the piece that difference cancels; a five-point Gauss rule of the smooth
// integrand sqrt(1 + g*g) is exact to rounding there.
int VdGeParabola::getDistAtParam(double t, double& dist, int extend) const
{
    const double k = curvatureTerm();
    const double change = k * t;
    // The test is on the grade change, so it also catches k == 0, where the closed form would
    // divide by zero.
    if (std::fabs(change) < 1e-3)
    {
        static constexpr double kNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831,
                                             -0.9061798459386640, 0.9061798459386640};
        static constexpr double kWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                               0.2369268850561891, 0.2369268850561891};
        double sum = 0.0;
        for (int i = 0; i < 5; ++i)
        {
            // Maps a node from [-1, 1] to [0, t]; the factor 0.5 * t after the loop is the
            // matching change of scale. A negative t thus gives a negative distance.
            const double grade = m_gradeIn + k * 0.5 * t * (1.0 + kNodes[i]);
            sum += kWeights[i] * std::sqrt(1.0 + grade * grade);
        }
        dist = 0.5 * t * sum;
    }
    else
        dist = (f_length(m_gradeIn + change) - f_length(m_gradeIn)) / k;
    return (extend != 0 || isWithin(t) != 0) ? 1 : 0;
}

// The horizontal position alone decides; the point's elevation is not looked at.
int VdGeParabola::getDistAtPoint(const AcGePoint2d& point, double& dist, int extend) const
{
    return getDistAtParam(point.x - m_basePoint.x, dist, extend);
}

// Signed like the parameter: a curve with a negative projected length has a negative arc length.
double VdGeParabola::length() const
{
    double dist = 0.0;
    getDistAtParam(m_lengthProj, dist, 1);
    return dist;
}

// The arc length grows with the parameter on either side of the base point and is at least
// the parameter in magnitude, so the parameter of a length lies between 0 and the length.
int VdGeParabola::getParamAtDist(double dist, double& t, int extend) const
{
    const double full = length();
    const bool inside = dist >= std::min(0.0, full) && dist <= std::max(0.0, full);
    // t is left untouched here. Callers such as gradeAtDist start it at 0 and so fall back to the
    // start of the curve.
    if (!inside && extend == 0)
        return 0;
    // Returns the end parameter exactly, where bisection would give a value near it that could
    // fall just outside isWithin.
    if (inside && dist == full)
    {
        t = m_lengthProj;
        return 1;
    }
    double lo = std::min(0.0, dist);
    double hi = std::max(0.0, dist);
    const double tol = vdGeParabola::pointTolerance();
    // Halves the bracket until it is within tolerance. A distance of 50 starts from [0, 50], one
    // of -50 from [-50, 0]. The cap of 200 ends the loop if the tolerance is finer than the
    // spacing of doubles.
    for (int i = 0; i < 200 && hi - lo > tol; ++i)
    {
        const double mid = 0.5 * (lo + hi);
        double at = 0.0;
        getDistAtParam(mid, at, 1);
        if (at < dist)
            lo = mid;
        else
            hi = mid;
    }
    t = 0.5 * (lo + hi);
    return 1;
}

int VdGeParabola::getPointAtDist(double dist, AcGePoint2d& point, int extend) const
{
    double t = 0.0;
    if (getParamAtDist(dist, t, extend) == 0)
    {
        point = m_basePoint;
        return 0;
    }
    point = pointAtLengthProj(t);
    return 1;
}

// Takes the parameter of the nearest point on the piece, so a point beside the curve gets the
// parameter of its foot.
int VdGeParabola::getParamAtPoint(const AcGePoint2d& point, double& t, int extend) const
{
    const AcGePoint2d closest = closestPointTo(point, 0);
    t = closest.x - m_basePoint.x;
    if (std::fabs(m_basePoint.y + f_parabola(t) - closest.y) > vdGeParabola::pointTolerance())
        return 0;
    return (extend != 0 || isWithin(t) != 0) ? 1 : 0;
}

int VdGeParabola::isOn(const AcGePoint2d& point, int extend, const AcGeTol& tol) const
{
    // With extend 0, a point just past an end still counts if its distance to that end is within
    // tol.
    return distanceTo(point, extend) <= tol.equalPoint() ? 1 : 0;
}

// The nearest of the base point, the normal feet and the end point; a point straight above
// or below that lies on the curve is its own answer.
AcGePoint2d VdGeParabola::closestPointTo(const AcGePoint2d& point, int extend) const
{
    AcGePoint2dArray feet;
    getNormalPoints(point, feet, extend);
    const double t = point.x - m_basePoint.x;
    const AcGePoint2d below = pointAtLengthProj(t);
    if ((extend != 0 || isWithin(t) != 0) && below.distanceTo(point) < vdGeParabola::pointTolerance())
        return below;
    // Starting from the base point gives an answer even when there are no feet. The comparison is
    // strict, so on a tie the earlier candidate stays.
    AcGePoint2d best = m_basePoint;
    double bestDistance = best.distanceTo(point);
    auto consider = [&](const AcGePoint2d& candidate)
    {
        const double distance = candidate.distanceTo(point);
        if (distance < bestDistance)
        {
            best = candidate;
            bestDistance = distance;
        }
    };
    for (const AcGePoint2d& foot : feet)
        consider(foot);
    // Within a bounded piece the nearest point can be an end that is no normal foot, so the end is
    // tried as well.
    consider(endPoint());
    return best;
}

double VdGeParabola::distanceTo(const AcGePoint2d& point, int extend) const
{
    return closestPointTo(point, extend).distanceTo(point);
}

// A foot at t makes the chord from the point perpendicular to the tangent (1, g(t)):
// (t - u) + (y(t) - v) * g(t) = 0, a cubic in t; a line for a straight curve.
int VdGeParabola::getNormalPoints(const AcGePoint2d& point, AcGePoint2dArray& points, int extend) const
{
    points.removeAll();
    const double u = point.x - m_basePoint.x;
    const double v = point.y - m_basePoint.y;
    const double k = curvatureTerm();
    AcGeDoubleArray roots;
    // Without the k terms the condition is linear in t; for a level line it reduces to t = u.
    if (k == 0.0)
        roots.append((u + v * m_gradeIn) / (1.0 + m_gradeIn * m_gradeIn));
    else
        vdmtSolveCubicEq(1.0, 3.0 * m_gradeIn / k, 2.0 * (1.0 + m_gradeIn * m_gradeIn - v * k) / (k * k),
                         -2.0 * (u + v * m_gradeIn) / (k * k), roots);
    // A cubic can give up to three feet; those off the piece are dropped unless extend is set. The
    // result is the number kept.
    for (double t : roots)
        if (extend != 0 || isWithin(t) != 0)
            points.append(pointAtLengthProj(t));
    return points.length();
}

// The area between the curve and its chord, from integrating k*t*(L - t)/2 over the length. Grades
// 0.04 and -0.02 over 100 give 0.06 * 10000 / 12 = 50.
double VdGeParabola::area() const
{
    return std::fabs(m_gradeOut - m_gradeIn) * m_lengthProj * m_lengthProj / 12.0;
}

// The grade varies linearly from gradeIn at 0 to gradeOut at the full length, and continues in the
// same way beyond the ends.
double VdGeParabola::gradeAtParam(double t) const
{
    return m_gradeIn + curvatureTerm() * t;
}

double VdGeParabola::gradeAtDist(double dist) const
{
    double t = 0.0;
    // The status is ignored on purpose of the preset t: a distance off the curve yields gradeIn.
    getParamAtDist(dist, t, 0);
    return gradeAtParam(t);
}

double VdGeParabola::gradeAtPoint(const AcGePoint2d& point) const
{
    double t = 0.0;
    getParamAtPoint(point, t, 0);
    return gradeAtParam(t);
}

double VdGeParabola::paramAtGrade(double grade) const
{
    // A constant grade is either nowhere or everywhere equal to the one asked, so there is no
    // single parameter.
    if (m_gradeOut == m_gradeIn)
        return vdGeParabola::kInfinite;
    return std::fabs(m_lengthProj) * (grade - m_gradeIn) / (m_gradeOut - m_gradeIn);
}

AcGePoint2d VdGeParabola::pointAtGrade(double grade) const
{
    const double t = paramAtGrade(grade);
    if (t == vdGeParabola::kInfinite)
        return vdGeParabola::kUndefinedPoint;
    return pointAtLengthProj(t);
}

// Radius at the point of zero grade, equal to -1/k: positive for a crest, negative for a sag.
// Grades 0.04 and -0.02 over 100 give about 1666.7.
double VdGeParabola::topRadius() const
{
    if (m_gradeIn == m_gradeOut)
        return vdGeParabola::kInfinite;
    return m_lengthProj / (m_gradeIn - m_gradeOut);
}

// Uses y'' / (1 + y'^2)^1.5 with the sign turned, so a crest has positive curvature, in agreement
// with topRadius.
double VdGeParabola::curvatureAtParam(double t) const
{
    if (m_lengthProj == 0.0)
        return 0.0;
    const double grade = gradeAtParam(t);
    return (m_gradeIn - m_gradeOut) / (m_lengthProj * std::pow(1.0 + grade * grade, 1.5));
}

double VdGeParabola::radiusAtParam(double t) const
{
    const double curvature = curvatureAtParam(t);
    return curvature == 0.0 ? vdGeParabola::kInfinite : 1.0 / curvature;
}

// The curvature |k| / (1 + g^2)^1.5 gives 1 + g^2 = (k / curvature)^(2/3); of the two grades
// the positive one is taken, and the parameter is returned as a magnitude.
double VdGeParabola::paramAtCurvature(double curvature) const
{
    const double k = curvatureTerm();
    if (k == 0.0 || curvature == 0.0)
        return vdGeParabola::kInfinite;
    // The ratio is squared next, so the sign of the curvature passed in does not matter.
    const double ratio = k / curvature;
    const double e = std::cbrt(ratio * ratio);
    // Curvature is greatest at zero grade, where it equals |k|. A larger request is met nowhere,
    // and the square root below would be of a negative number.
    if (e < 1.0)
        return vdGeParabola::kInfinite;
    return std::fabs((std::sqrt(e - 1.0) - m_gradeIn) / k);
}

double VdGeParabola::paramAtRadius(double radius) const
{
    if (radius == 0.0)
        return vdGeParabola::kInfinite;
    return paramAtCurvature(1.0 / radius);
}

AcGeVector2d VdGeParabola::tangentAtParam(double t, const AcGeTol& tol) const
{
    const double sign = m_lengthProj >= 0.0 ? 1.0 : -1.0;
    return AcGeVector2d(1.0, sign * gradeAtParam(t)).normalize(tol);
}

AcGeVector2d VdGeParabola::tangentAtDist(double dist, const AcGeTol& tol) const
{
    double t = 0.0;
    getParamAtDist(dist, t, 0);
    return tangentAtParam(t, tol);
}

AcGeVector2d VdGeParabola::tangentAtPointOn(const AcGePoint2d& point, const AcGeTol& tol) const
{
    double t = 0.0;
    getParamAtPoint(point, t, 0);
    return tangentAtParam(t, tol);
}

int VdGeParabola::tangentAtPointOn(const AcGePoint2d& point, AcGeLine2d& line, const AcGeTol& tol) const
{
    double t = 0.0;
    const int status = getParamAtPoint(point, t, 0);
    // The line passes through the given point, not through its foot on the curve, and is set
    // whatever the status.
    line.set(point, tangentAtParam(t, tol));
    return status;
}

AcGeVector2d VdGeParabola::startDirection() const
{
    return tangentAtParam(0.0, AcGeContext::gTol);
}

AcGeVector2d VdGeParabola::endDirection() const
{
    return tangentAtParam(m_lengthProj, AcGeContext::gTol);
}

// The tangent at t passes through the point when k*t^2/2 - k*u*t + (v - gradeIn*u) = 0, so
// t = u +- sqrt(D) with D = u^2 - 2*(v - gradeIn*u)/k; D = 0 puts the point on the curve.
int VdGeParabola::tangentAtPoint(const AcGePoint2d& point, AcGeVector2dArray& vectors) const
{
    // The vectors differ in kind: from a point off the curve they reach to the points of tangency
    // and so carry the tangent length, while from a point on the curve the result is a tangent
    // direction.
    vectors.removeAll();
    const double tol = vdGeParabola::pointTolerance();
    const double u = point.x - m_basePoint.x;
    const double v = point.y - m_basePoint.y;
    const double k = curvatureTerm();
    if (k == 0.0)
    {
        // A straight curve is its own only tangent, from its own points.
        if (std::fabs(v - m_gradeIn * u) < tol)
            vectors.append(tangentAtParam(u, AcGeContext::gTol));
        return vectors.length();
    }
    double discriminant = u * u - 2.0 * (v - m_gradeIn * u) / k;
    // Rounding can leave a point on the curve slightly off zero; snapping it selects the single
    // tangent instead of none or two nearly equal ones.
    if (std::fabs(discriminant) < tol)
        discriminant = 0.0;
    if (discriminant < 0.0)
        return 0;
    if (discriminant > 0.0)
    {
        // The tangency points lie symmetrically about the point's own station. For gradeIn 0, k
        // 0.02 and a point at u = 50, v = 0, the root is 50 and t is 100 and 0.
        const double root = std::sqrt(discriminant);
        for (double t : {u + root, u - root})
            if (isWithin(t) != 0)
                vectors.append(pointAtLengthProj(t) - point);
    }
    else
        vectors.append(tangentAtPointOn(point, AcGeContext::gTol));
    return vectors.length();
}

void VdGeParabola::switchDirection()
{
    // Taken before the fields change, since endPoint depends on all of them. Grades are rise over
    // x and keep their signs; swapping them while negating the length leaves k, and so the shape,
    // unchanged.
    const AcGePoint2d end = endPoint();
    std::swap(m_gradeIn, m_gradeOut);
    m_lengthProj = -m_lengthProj;
    m_basePoint = end;
}

// Reflects the curve across the vertical line through the point. The old end becomes the new base,
// so the length keeps its sign while the grades swap and change sign. Mirroring 0 to 100 at x =
// 100 gives 100 to 200, and grades 0.04 and -0.02 become 0.02 and -0.04.
void VdGeParabola::mirrorVert(const AcGePoint2d& point)
{
    const AcGePoint2d end = endPoint();
    m_basePoint.set(2.0 * point.x - end.x, end.y);
    const double gradeIn = m_gradeIn;
    m_gradeIn = -m_gradeOut;
    m_gradeOut = -gradeIn;
}

AcGePoint2d VdGeParabola::center() const
{
    if (m_gradeIn == m_gradeOut)
        return vdGeParabola::kUndefinedPoint;
    const AcGeVector2d normalStart = startDirection().perpVector();
    const AcGeVector2d normalEnd = endDirection().perpVector();
    const double denominator = vdGeParabola::cross(normalStart, normalEnd);
    if (denominator == 0.0)
        return vdGeParabola::kUndefinedPoint;
    const AcGePoint2d end = endPoint();
    // Solves base + a*normalStart = end + b*normalEnd; taking the cross product with normalEnd
    // removes b.
    const double a = vdGeParabola::cross(end - m_basePoint, normalEnd) / denominator;
    return m_basePoint + normalStart * a;
}

// The last sample is the end point itself, not i times a rounded step.
void VdGeParabola::getSamplePointsProj(int count, AcGePoint2dArray& points) const
{
    points.removeAll();
    if (count < 2)
        return;
    // count points bound count - 1 intervals: 5 points over 100 are 25 apart. Counts below 2 were
    // refused above, so the divisor is not zero.
    const double step = m_lengthProj / (count - 1);
    for (int i = 0; i < count; ++i)
    {
        const double t = i == count - 1 ? m_lengthProj : i * step;
        if (isWithin(t) != 0)
            points.append(pointAtLengthProj(t));
    }
}

// From start towards end, in the curve's own direction, by step; then end itself. A step
// that is not positive, or that would give more samples than the module's step limit, gives
// nothing.
void VdGeParabola::getSamplePointsProj(double start, double end, double step, AcGePoint2dArray& points,
                                       AcGeDoubleArray& params) const
{
    points.removeAll();
    params.removeAll();
    // Both tests are written as negated comparisons, so a NaN step, start or end is refused too.
    if (!(step > 0.0) || !(std::fabs(end - start) / step <= VdPf::kMaxStepCount))
        return;
    const double sign = m_lengthProj >= 0.0 ? 1.0 : -1.0;
    for (double t = start; sign > 0.0 ? t < end : t > end;)
    {
        // Stations outside the curve are stepped over but not stored. Points and parameters are
        // appended together and stay paired by index.
        if (isWithin(t) != 0)
        {
            points.append(pointAtLengthProj(t));
            params.append(t);
        }
        const double next = t + sign * step;
        if (next == t)
            break; // a step below the spacing of doubles there
        t = next;
    }
    if (isWithin(end) != 0)
    {
        points.append(pointAtLengthProj(end));
        params.append(end);
    }
}

// Equal arc lengths along the curve's own direction; the last point is the end point.
void VdGeParabola::getSamplePoints(int count, AcGePoint2dArray& points) const
{
    points.removeAll();
    if (count < 2)
        return;
    const double full = length();
    for (int i = 0; i < count; ++i)
    {
        if (i == count - 1)
        {
            points.append(endPoint());
            break;
        }
        AcGePoint2d point;
        // Extension is allowed so that rounding in the distance cannot drop a sample.
        if (getPointAtDist(i * full / (count - 1), point, 1) != 0)
            points.append(point);
    }
}

// Measures how far the middle of the chord from a to b lies from the curve. This is at most the
// vertical gap |k|*(b - a)^2/8, which for k = -0.0006 and a span of 100 is 0.75.
double VdGeParabola::chordHeight(double a, double b) const
{
    const AcGePoint2d first = pointAtLengthProj(a);
    const AcGePoint2d second = pointAtLengthProj(b);
    const AcGePoint2d middle((first.x + second.x) / 2.0, (first.y + second.y) / 2.0);
    return closestPointTo(middle, 0).distanceTo(middle);
}

// Finds the next station whose chord from start has the given height, by narrowing an interval. On
// 0, point and next are left as they were.
int VdGeParabola::getPointByChordHeightAtStartParam(double height, double start, AcGePoint2d& point,
                                                    double& next, int /*unused*/) const
{
    double upper = m_lengthProj;
    double found = chordHeight(start, upper);
    if (height > found)
        return 0; // the rest of the curve is flatter than asked
    if (std::fabs(found - height) <= 1e-9)
    {
        point = endPoint();
        next = m_lengthProj;
        return 1;
    }
    const double full = std::fabs(length());
    // The stopping width for the parameter, 1e-9 scaled by the ratio of projected to arc length; a
    // zero length avoids the division.
    const double closeEnough = full > 0.0 ? 1e-9 * std::fabs(m_lengthProj) / full : 0.0;
    double trial = 0.5 * (start + upper);
    for (int i = 0; i < 500; ++i)
    {
        found = chordHeight(start, trial);
        double following = 0.0;
        // A chord that is too flat moves the trial towards upper; otherwise upper shrinks to the
        // trial and the search goes back halfway to start. The lower bound stays at start
        // throughout.
        if (height > found)
            following = 0.5 * (trial + upper);
        else
        {
            upper = trial;
            following = 0.5 * (trial + start);
        }
        // Leaves before the trial advances, so found still belongs to the trial that is returned.
        if (std::fabs(following - trial) < closeEnough || std::fabs(found - height) <= 1e-9)
            break;
        trial = following;
    }
    // The loop may also stop on a small step or on its count, so the height is checked again with
    // a wider margin; a NaN fails as well.
    if (!(std::fabs(found - height) < 1e-6))
        return 0;
    point = pointAtLengthProj(trial);
    next = trial;
    return 1;
}

// Adds to points without clearing them. Each found station becomes the start of the next chord,
// until the rest is flatter than height; the end point then closes the list. A height of zero or
// less gives just the two ends.
void VdGeParabola::getPointsByChordHeight(double height, AcGePoint2dArray& points, int unused) const
{
    points.append(m_basePoint);
    if (height > 0.0 && m_lengthProj != 0.0)
    {
        const double sign = m_lengthProj > 0.0 ? 1.0 : -1.0;
        double start = 0.0;
        AcGePoint2d point;
        double next = 0.0;
        while (getPointByChordHeightAtStartParam(height, start, point, next, unused) != 0)
        {
            // Progress is measured in the curve's own direction; without this test a repeated
            // station would loop for ever.
            if (!(sign * (next - start) > 0.0))
                break; // no progress
            points.append(point);
            // An exact comparison works because the search assigns m_lengthProj itself when it
            // reaches the end.
            if (next == m_lengthProj)
                break;
            start = next;
        }
    }
    const AcGePoint2d end = endPoint();
    if (!points.last().isEqualTo(end, AcGeContext::gTol))
        points.append(end);
}

// Hands out new objects that the caller owns. A side that would be empty stays null, as do both
// when t is outside the range.
void VdGeParabola::getSplitCurves(double t, VdGeParabola*& first, VdGeParabola*& second) const
{
    first = nullptr;
    second = nullptr;
    if (t < 0.0 || t > m_lengthProj)
        return;
    if (t == 0.0)
    {
        second = new VdGeParabola(*this);
        return;
    }
    if (t == m_lengthProj)
    {
        first = new VdGeParabola(*this);
        return;
    }
    const AcGePoint2d split = pointAtLengthProj(t);
    // Three points fix a parabola with a vertical axis, so a middle point for each part reproduces
    // the same curve. Splitting a length of 100 at 40 takes the middles at 20 and 70.
    first = new VdGeParabola(m_basePoint, pointAtLengthProj(t / 2.0), split);
    second = new VdGeParabola(split, pointAtLengthProj((t + m_lengthProj) / 2.0), endPoint());
}

// The segment's points S + s*(E - S) meet the curve where A*s^2 + B*s + C = 0; a straight
// curve or a vertical segment leaves the linear equation.
int VdGeParabola::intersectWith(const AcGeLineSeg2d& segment, AcGePoint2dArray& points,
                                AcDb::Intersect mode) const
{
    points.removeAll();
    const AcGePoint2d start = segment.startPoint();
    const AcGePoint2d end = segment.endPoint();
    const double k = curvatureTerm();
    const double m = end.x - start.x;
    const double e = end.y - start.y;
    const double c = start.x - m_basePoint.x;
    const double a = start.y - m_basePoint.y;
    AcGeDoubleArray roots;
    // The unknown is the fraction along the segment, 0 at its start and 1 at its end; c + sigma*m
    // is the matching parameter on the curve.
    vdmtSolveSqareEq(0.5 * k * m * m, k * c * m + m_gradeIn * m - e, m_gradeIn * c + 0.5 * k * c * c - a,
                     roots);
    const bool segmentExtended = mode == AcDb::kExtendArg || mode == AcDb::kExtendBoth;
    const bool thisExtended = mode == AcDb::kExtendThis || mode == AcDb::kExtendBoth;
    const double segmentLength = std::hypot(m, e);
    // Turns the point tolerance into a fraction of the segment, so the slack at its ends is the
    // same distance for short and long segments.
    const double slack = segmentLength > 0.0 ? vdGeParabola::pointTolerance() / segmentLength : 0.0;
    for (int i = 0; i < roots.length(); ++i)
    {
        const double sigma = roots[i];
        // A segment that touches the curve gives a double root; the equal second one is skipped so
        // the point is listed once.
        if (i > 0 && sigma == roots[0])
            continue;
        if (!segmentExtended && (sigma < -slack || sigma > 1.0 + slack))
            continue;
        if (thisExtended || isWithin(c + sigma * m) != 0)
            points.append(AcGePoint2d(start.x + sigma * m, start.y + sigma * e));
    }
    return points.isEmpty() ? 0 : 1;
}

// The squared distance from the circle's centre minus the squared radius is a quartic in t;
// its roots, refined by Newton steps on that distance, are the crossings with the circle.
int VdGeParabola::intersectWith(const AcGeCircArc2d& arc, AcGePoint2dArray& points,
                                AcDb::Intersect mode) const
{
    points.removeAll();
    const AcGePoint2d centre = arc.center();
    const double radius = arc.radius();
    const double k = curvatureTerm();
    const double cx = centre.x - m_basePoint.x;
    const double cy = centre.y - m_basePoint.y;
    const double g = m_gradeIn;
    AcGeDoubleArray roots;
    vdmtSolveFourExpEq(0.25 * k * k, k * g, g * g - k * cy + 1.0, -2.0 * (g * cy + cx),
                       cy * cy + cx * cx - radius * radius, roots);
    const bool thisExtended = mode == AcDb::kExtendThis || mode == AcDb::kExtendBoth;
    // In the other two modes the arc counts as a full circle and the sweep test below is left out.
    const bool arcBounded = mode == AcDb::kOnBothOperands || mode == AcDb::kExtendThis;
    auto excess = [&](double t)
    {
        const double dx = t - cx;
        const double dy = f_parabola(t) - cy;
        return dx * dx + dy * dy - radius * radius;
    };
    for (double t : roots)
    {
        for (int i = 0; i < 3; ++i)
        {
            // The derivative of excess with respect to t; at zero a Newton step has no direction.
            const double slope = 2.0 * (t - cx) + 2.0 * (f_parabola(t) - cy) * gradeAtParam(t);
            if (slope == 0.0)
                break;
            const double refined = t - excess(t) / slope;
            // A step is taken only if it brings the point closer to the circle, so refining cannot
            // worsen a root; a NaN stops it too.
            if (!(std::fabs(excess(refined)) < std::fabs(excess(t))))
                break;
            t = refined;
        }
        if (!thisExtended && isWithin(t) == 0)
            continue;
        const AcGePoint2d point = pointAtLengthProj(t);
        if (arcBounded)
        {
            AcGeVector2d outward = point - centre;
            if (outward.length() == 0.0)
                continue;
            // The point is first moved radially onto the circle, so small radial errors do not
            // matter and the test decides on the arc's sweep.
            if (!arc.isOn(centre + outward * (radius / outward.length()), AcGeContext::gTol))
                continue;
        }
        points.append(point);
    }
    return points.isEmpty() ? 0 : 1;
}

// The stations where the two elevations agree solve a quadratic, set up in this curve's
// parameter; equal curvatures leave a linear equation and coincident curves none.
int VdGeParabola::intersectWith(const VdGeParabola& other, AcGePoint2dArray& points,
                                AcDb::Intersect mode) const
{
    points.removeAll();
    const double k1 = curvatureTerm();
    const double k2 = other.curvatureTerm();
    const double g1 = m_gradeIn;
    const double g2 = other.m_gradeIn;
    // Shifts a parameter of this curve to the other's. With bases at x = 100 and 40, d is 60 and t
    // = 10 here is 70 there.
    const double d = m_basePoint.x - other.m_basePoint.x;
    AcGeDoubleArray roots;
    vdmtSolveSqareEq(0.5 * (k1 - k2), g1 - g2 - k2 * d,
                     m_basePoint.y - other.m_basePoint.y - g2 * d - 0.5 * k2 * d * d, roots);
    for (double t : roots)
    {
        // Extending this curve waives its own range check but keeps the other's, and the reverse
        // for kExtendArg; kExtendBoth skips both below.
        const bool onThis = mode == AcDb::kExtendThis || isWithin(t) != 0;
        const bool onOther = mode == AcDb::kExtendArg || other.isWithin(t + d) != 0;
        if (mode == AcDb::kExtendBoth || (onThis && onOther))
            points.append(pointAtLengthProj(t));
    }
    return points.isEmpty() ? 0 : 1;
}
