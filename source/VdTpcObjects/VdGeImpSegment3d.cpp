/*
 * Describes a line segment or circular arc as a carrier plus a parameter range, so its ends can be
 * trimmed or extended without touching the carrier. A line runs from 0 to 1 along its vector; an
 * arc is measured in radians from its reference vector about the normal. Trim the start before the
 * end, because trimEnd places an arc's end relative to the current start. plainCurve and piece
 * turn a range back into newly allocated AcGe curves that the caller must delete.
 */
#include "VdGeImpSegment3d.h"

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg3d.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr double kParamTol = 1e-10;
constexpr double kRangeTol = 1e-12;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
} // namespace

VdGeImpSegment3d::VdGeImpSegment3d() = default;

VdGeImpSegment3d::~VdGeImpSegment3d() = default;

// Any curve other than a line segment or circular arc leaves the object as default-constructed.
VdGeImpSegment3d::VdGeImpSegment3d(const AcGeCurve3d& curve)
{
    if (curve.type() == AcGe::kLineSeg3d)
    {
        const auto& line = static_cast<const AcGeLineSeg3d&>(curve);
        *this = VdGeImpSegment3d::line(line.startPoint(), line.endPoint() - line.startPoint());
    }
    else if (curve.type() == AcGe::kCircArc3d)
    {
        const auto& source = static_cast<const AcGeCircArc3d&>(curve);
        // The arc is measured anew from its start point: one from 30 to 120 degrees gets a
        // reference vector pointing at 30 degrees and a range of 0 to 90 degrees. A start on the
        // centre gives no direction, so the curve's own reference vector is used.
        const AcGeVector3d start = source.startPoint() - source.center();
        *this = VdGeImpSegment3d::arc(source.center(), source.normal(),
                                      start.isZeroLength() ? source.refVec() : start.normal(), source.radius(),
                                      source.endAng() - source.startAng());
    }
}

VdGeImpSegment3d VdGeImpSegment3d::line(const AcGePoint3d& origin, const AcGeVector3d& vector)
{
    VdGeImpSegment3d segment;
    segment.m_kind = kLine;
    segment.m_origin = origin;
    segment.m_vector = vector;
    segment.m_lower = segment.m_untrimmedLower = 0.0;
    segment.m_upper = segment.m_untrimmedUpper = 1.0;
    return segment;
}

// refVec must be perpendicular to normal: evalPoint uses it with their cross product as the two
// axes of the circle.
VdGeImpSegment3d VdGeImpSegment3d::arc(const AcGePoint3d& centre, const AcGeVector3d& normal,
                                       const AcGeVector3d& refVec, double radius, double sweep)
{
    VdGeImpSegment3d segment;
    segment.m_kind = kArc;
    segment.m_origin = centre;
    segment.m_normal = normal.normal();
    segment.m_vector = refVec.normal();
    segment.m_radius = radius;
    segment.m_lower = segment.m_untrimmedLower = 0.0;
    segment.m_upper = segment.m_untrimmedUpper = sweep;
    return segment;
}

AcGePoint3d VdGeImpSegment3d::evalPoint(double param) const
{
    switch (m_kind)
    {
    case kLine:
        return m_origin + param * m_vector;
    case kArc:
        return m_origin + m_radius * (std::cos(param) * m_vector + std::sin(param) * m_normal.crossProduct(m_vector));
    default:
        return AcGePoint3d::kOrigin;
    }
}

AcGeVector3d VdGeImpSegment3d::direction(double param) const
{
    switch (m_kind)
    {
    case kLine:
        return m_vector.isZeroLength() ? AcGeVector3d() : m_vector.normal();
    case kArc:
        return -std::sin(param) * m_vector + std::cos(param) * m_normal.crossProduct(m_vector);
    default:
        return AcGeVector3d();
    }
}

AcGePoint3d VdGeImpSegment3d::startPoint() const
{
    return evalPoint(m_lower);
}

AcGePoint3d VdGeImpSegment3d::endPoint() const
{
    return evalPoint(m_upper);
}

AcGeVector3d VdGeImpSegment3d::startDirection() const
{
    return direction(m_lower);
}

AcGeVector3d VdGeImpSegment3d::endDirection() const
{
    return direction(m_upper);
}

bool VdGeImpSegment3d::onCarrier(const AcGePoint3d& point, double& param) const
{
    // For a line, the point is projected on the vector: with origin 0, vector (10,0,0) and point
    // (4,0,0) the parameter is 40 / 100 = 0.4. The point must then lie within the tolerance of the
    // carrier, though it may lie beyond the current ends. param has meaning only when true is
    // returned.
    const double tol = AcGeContext::gTol.equalPoint();
    if (m_kind == kLine)
    {
        const double squared = m_vector.lengthSqrd();
        if (squared == 0.0)
            return false;
        param = (point - m_origin).dotProduct(m_vector) / squared;
        return evalPoint(param).distanceTo(point) <= tol;
    }
    if (m_kind == kArc)
    {
        const AcGeVector3d v = point - m_origin;
        const double x = v.dotProduct(m_vector);
        const double y = v.dotProduct(m_normal.crossProduct(m_vector));
        if (std::fabs(v.dotProduct(m_normal)) > tol || std::fabs(std::hypot(x, y) - m_radius) > tol)
            return false;
        param = std::atan2(y, x); // (-π, π]
        if (param < 0.0)
            param += kTwoPi; // [0, 2π)
        return true;
    }
    return false;
}

int VdGeImpSegment3d::trimStart(const AcGePoint3d& point)
{
    double param = 0.0;
    if (!onCarrier(point, param))
        return 0;
    if (m_kind == kArc)
    {
        // Brings the start into (-π, π], so a point slightly before the old start extends the arc
        // backwards: 350 degrees becomes -10 degrees. Values within 1e-10 of zero become exactly
        // 0.
        if (std::fabs(param) < kParamTol)
            param = 0.0;
        else if (param > std::numbers::pi)
            param -= kTwoPi;
    }
    m_lower = param;
    return 1;
}

int VdGeImpSegment3d::trimEnd(const AcGePoint3d& point)
{
    double param = 0.0;
    if (!onCarrier(point, param))
        return 0;
    // An arc's end stays after its start: a point of the carrier is reached going forward.
    if (m_kind == kArc && param < m_lower)
        param += kTwoPi;
    m_upper = param;
    return 1;
}

AcGeCurve3d* VdGeImpSegment3d::plainCurve(double lower, double upper) const
{
    if (m_kind == kLine)
        return new AcGeLineSeg3d(evalPoint(lower), evalPoint(upper));
    // The point at the middle parameter settles which way round the arc runs between its ends.
    if (m_kind == kArc)
        return new AcGeCircArc3d(evalPoint(lower), evalPoint(0.5 * (lower + upper)), evalPoint(upper));
    return nullptr;
}

AcGeCurve3d* VdGeImpSegment3d::plainCurve() const
{
    return plainCurve(m_lower, m_upper);
}

int VdGeImpSegment3d::piece(double lower, double upper, AcGeCurve3d*& out) const
{
    out = nullptr;
    if (m_kind == kEmpty)
        return 0;
    double from = lower;
    double to = upper;
    // A request that covers the whole range takes the stored bounds exactly, without rounding
    // differences.
    if (from <= m_lower + kRangeTol && to >= m_upper - kRangeTol)
    {
        from = m_lower;
        to = m_upper;
    }
    else
    {
        // Otherwise the request is clipped to the range: on an untrimmed line, 0.25 to 3 becomes
        // 0.25 to 1. If nothing is left, 0 is returned and out stays null.
        from = std::max(from, m_lower);
        to = std::min(to, m_upper);
        if (to < from - kRangeTol)
            return 0;
        // A bound on the untrimmed start is moved to the current start, so an extension is kept:
        // with m_lower at -0.2, a request for 0 to 0.5 gives -0.2 to 0.5. The two tests below do
        // the same for the end.
        if (std::fabs(from) < kParamTol)
            from = m_lower;
        if (m_kind == kLine && std::fabs(to - 1.0) < kParamTol)
            to = m_upper;
        if (m_kind == kArc && std::fabs(to - m_untrimmedUpper) < kParamTol)
            to = m_upper;
    }
    out = plainCurve(from, to);
    return out != nullptr ? 1 : 0;
}

int VdGeImpSegment3d::pointAt(double param, AcGePoint3d& out) const
{
    // A parameter may miss the range by 1e-12 and is then evaluated as given, not clamped.
    if (m_kind == kEmpty || param < m_lower - kRangeTol || param > m_upper + kRangeTol)
    {
        out = AcGePoint3d::kOrigin;
        return 0;
    }
    out = evalPoint(param);
    return 1;
}
