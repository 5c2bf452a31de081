// The plane clothoid of a spiral block: curvature linear in arc length, optionally a parallel
// curve at a signed offset (positive to the right of travel).
#ifndef VDNCLOTHOID_H
#define VDNCLOTHOID_H

#include "vdnFresnel.h"
#include "vdnGeometry.h"

#include <algorithm>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vdn
{

constexpr double kLargestDouble = std::numeric_limits<double>::max();

// The square root of a sum of squares (so never below 0; a NaN gives a NaN), without the errno
// branch of std::sqrt and the frame it costs the caller. The same correctly rounded root.
[[gnu::always_inline]] inline double rootOfSquare(double v)
{
#if defined(__SSE2__)
    const __m128d x = _mm_set_sd(v);
    return _mm_cvtsd_f64(_mm_sqrt_sd(x, x));
#else
    return std::sqrt(v);
#endif
}

class VdnClothoid
{
public:
    // Reads a spiral block (offset 0 for the seven data). Returns 0, or -1 for unusable data
    // (non-finite values, a zero direction, a length, radius, coordinate or offset outside the
    // scale of vdnGeometry.h, which also refuses a length or radius of 0).
    inline int set(double r1, double r2, double len, double bx, double by, double dx, double dy, double off);

    // Also refuses a parallel curve that is not regular (offset beyond a radius on its side).
    inline int setChecked(double r1, double r2, double len, double bx, double by, double dx, double dy,
                          double off);

    double sense() const { return m_sense; }
    double baseLength() const { return m_len; }
    double offset() const { return m_off; }
    Vec2 basePoint() const { return m_base; }
    double startHeading() const { return std::atan2(m_sin0, m_cos0); }
    // Counter-clockwise curvature of the base spiral: a + b s.
    double curvatureA() const { return m_a; }
    double curvatureB() const { return m_b; }

    // Length of the described curve (the parallel curve when offset != 0).
    double length() const;
    // Base arc length of the described curve's distance u, and back.
    double baseOf(double u) const
    {
        if (m_off == 0.0)
            return u;
        return baseOfOffset(u);
    }
    double distOf(double s) const { return s + m_off * (m_a * s + 0.5 * m_b * s * s); }

    // Geometry at base arc length s of the described curve.
    double headingAt(double s) const { return startHeading() + turningAt(s); }
    // Heading change from the start.
    double turningAt(double s) const { return m_a * s + 0.5 * m_b * s * s; }
    double curvatureCcwBase(double s) const { return m_a + m_b * s; }
    // Factor d(dist)/ds = 1 + offset * curvature.
    double speedAt(double s) const { return 1.0 + m_off * curvatureCcwBase(s); }
    Vec2 tangentAt(double s) const { return rotate(unitAt(turningAt(s)), m_cos0, m_sin0); }
    inline Vec2 pointAt(double s) const;
    // Clockwise-positive signed radius of the described curve.
    double radiusAt(double s) const;

    // Point of the described curve at its distance u.
    Vec2 pointAtDist(double u) const { return pointAt(baseOf(u)); }

    // The point at distance u of a block that starts straight, has no offset and whose u lies
    // within the series range of the Fresnel integrals: the arithmetic of set and pointAtDist
    // for that case and nothing more (no curvature rate, no roots). False, with nothing
    // computed, for any other block or distance, and for blocks near a bound of the scale (set
    // and pointAtDist serve those, and refuse what they refuse).
    [[gnu::always_inline]] static inline bool pointFromStraight(double r1, double r2, double len, double bx,
                                                                double by, double dx, double dy, double off,
                                                                double u, Vec2& point);

    // The series point of a prepared block from the straight: the block's point at distance u
    // when seriesReady(); u2h = u * u * seriesScale() (the squared Fresnel argument), at most 1.
    bool seriesReady() const { return m_fromStraight && m_off == 0.0; }
    double seriesScale() const { return m_h; }
    [[gnu::always_inline]] Vec2 seriesPointAt(double u, double u2h) const
    {
        return seriesPoint(u, u2h, m_base.x, m_base.y, m_cos0, m_sin0, m_cosTurn, m_sinTurn);
    }

    // Closest point over 0..length (base arc length).
    double closestBase(Vec2 q) const;
    // A sampling count for root searches: intervals of small turning and length.
    int sampleCount() const;

    // Integral of exp(i (a t + b t^2 / 2)) over 0..s: the clothoid of counter-clockwise
    // curvature a + b t from the origin along +X.
    static Vec2 integralOf(double a, double b, double s);
    // The same with q = sqrt(|b| / pi) and 1 / q given (0 when b = 0).
    static Vec2 integralGeneral(double a, double b, double q, double invQ, double s);
    // Integral of t^2 exp(i (a t + b t^2 / 2)) over 0..s: how the clothoid's end moves with the
    // curvature rate b (its derivative by b is i / 2 times it).
    static Vec2 secondMomentOf(double a, double b, double s);

private:
    double baseOfOffset(double u) const;

    // A spiral from zero curvature within the series range, in the distance itself: with
    // w = q s the Fresnel argument (q^2 = h = 1 / (pi |r2| len)), C(w) / q = s Pc(w^4) and
    // S(w) / q = s w^2 Ps(w^4), so no root of h is taken and the scaling by 1 / q is folded into
    // the rotation: the point is base + (cos, sin) s Pc - (sin, -cos) sign(b) s w^2 Ps, the
    // local offset summed before the base is added. x2 = s^2 h, at most 1.
    [[gnu::always_inline]] static Vec2 seriesPoint(double s, double x2, double bx, double by, double cos0,
                                                   double sin0, double cosTurn, double sinTurn)
    {
        const double y = x2 * x2;
        const double y2 = y * y;
        const double y4 = y2 * y2;
        double pc = 0.0;
        double ps = 0.0;
        estrin12Pair(y, y2, y4, pc, ps);
        const double t = s * x2;
        const double lx = (cos0 * s) * pc - (sinTurn * t) * ps;
        const double ly = (sin0 * s) * pc + (cosTurn * t) * ps;
        return {bx + lx, by + ly};
    }

    // The fields of the series point first.
    Vec2 m_base;
    double m_cos0 = 1.0; // start direction
    double m_sin0 = 0.0;
    double m_cosTurn = 1.0; // the start direction times the sign of b (a negation, exact)
    double m_sinTurn = 0.0;
    double m_h = 0.0; // q^2 = 1 / (pi |r2| len) for a spiral from the straight, else 0
    double m_len = 1.0;
    double m_off = 0.0;
    double m_sense = 1.0; // +1 clockwise, -1 counter-clockwise
    double m_a = 0.0;     // curvature (ccw) at the start
    double m_b = 0.0;     // its rate per unit length
    double m_q = 0.0;     // sqrt(|b| / pi): Fresnel argument per unit length
    double m_invQ = 0.0;
    bool m_fromStraight = false; // a == 0 and b != 0
};

int VdnClothoid::set(double r1, double r2, double len, double bx, double by, double dx, double dy, double off)
{
    if (std::isnan(r1) || std::isnan(r2) || !finite(len) || !finite(bx) || !finite(by) || !finite(dx) ||
        !finite(dy) || !finite(off))
        return -1;
    // Outside the scale the solvers work in (vdnGeometry.h), and so also a radius or a length of 0.
    if (!radiusInScale(r1) || !radiusInScale(r2) || !inScale(len) || !coordinateInScale(bx) ||
        !coordinateInScale(by) || !coordinateInScale(off))
        return -1;
    const double dn = rootOfSquare(dx * dx + dy * dy);
    if (!(dn > 0.0) || !finite(dn))
        return -1;
    m_base = {bx, by};
    const double inv = 1.0 / dn;
    m_cos0 = dx * inv;
    m_sin0 = dy * inv;
    m_len = len;
    m_off = off;
    m_sense = r1 > 0.0 ? 1.0 : -1.0;
    const double k1 = curvatureOf(r1);
    const double k2 = curvatureOf(r2);
    m_a = k1 == 0.0 ? 0.0 : -m_sense * k1;
    m_b = -m_sense * (k2 - k1) / len;
    m_h = 0.0;
    if (k1 == 0.0 && k2 != 0.0)
    {
        // From zero curvature: q^2 = 1 / p with p = pi |r2| len straight from the data, and
        // 1/q = sqrt(p), so that the two roots do not wait on each other.
        const double p = kPi * std::fabs(r2) * len;
        m_h = 1.0 / p;
        m_invQ = std::sqrt(p);
        m_q = std::sqrt(m_h);
    }
    else
    {
        m_q = std::sqrt(std::fabs(m_b) * (1.0 / kPi));
        m_invQ = m_q > 0.0 ? 1.0 / m_q : 0.0;
    }
    m_cosTurn = m_b > 0.0 ? m_cos0 : -m_cos0;
    m_sinTurn = m_b > 0.0 ? m_sin0 : -m_sin0;
    m_fromStraight = m_a == 0.0 && m_b != 0.0;
    return 0;
}

int VdnClothoid::setChecked(double r1, double r2, double len, double bx, double by, double dx, double dy,
                            double off)
{
    const int code = set(r1, r2, len, bx, by, dx, dy, off);
    if (code != 0)
        return code;
    if (!(speedAt(0.0) > 0.0) || !(speedAt(m_len) > 0.0))
        return -1;
    return 0;
}

bool VdnClothoid::pointFromStraight(double r1, double r2, double len, double bx, double by, double dx,
                                    double dy, double off, double u, Vec2& point)
{
    // A test that passes only blocks set accepts, cheaper than set's own checks (comparisons of
    // values computed above, none with a side effect, so their order and short cut are free):
    // the bounds are powers of two within the scale (exact scaling, one comparison for two
    // values), so a block within a few percent of a bound of the scale is left to set and
    // pointAtDist, which give the same point. A NaN fails a comparison or reaches one through h
    // and x2 (a NaN length through x2), a non-finite direction the checks of its norm, a NaN or
    // infinite u the series range.
    const double m2 = std::fabs(r2);
    const double h = 1.0 / (kPi * m2 * len);
    const double x2 = u * u * h;
    const double dn = rootOfSquare(dx * dx + dy * dy);
    static_assert(0x1p-332 > kSmallestSize && 0x1p332 < kLargestSize && 0x1p66 < kInfiniteRadius);
    const bool usable = off == 0.0 && std::fabs(r1) >= kInfiniteRadius && std::min(m2, len) >= 0x1p-332 &&
                        std::max(m2 * 0x1p266, len) <= 0x1p332 && std::fabs(bx) + std::fabs(by) <= 0x1p332 &&
                        x2 <= kFresnelSeriesLimit * kFresnelSeriesLimit && dn > 0.0 && dn <= kLargestDouble;
    if (!usable)
        return false;
    const double inv = 1.0 / dn;
    const double cos0 = dx * inv;
    const double sin0 = dy * inv;
    // Turning clockwise (r1 > 0) the curvature rate is negative.
    const bool ccw = r1 < 0.0;
    point = seriesPoint(u, x2, bx, by, cos0, sin0, ccw ? cos0 : -cos0, ccw ? sin0 : -sin0);
    return true;
}

Vec2 VdnClothoid::pointAt(double s) const
{
    Vec2 p;
    const double x2 = s * s * m_h;
    if (m_fromStraight && x2 <= kFresnelSeriesLimit * kFresnelSeriesLimit)
        p = seriesPoint(s, x2, m_base.x, m_base.y, m_cos0, m_sin0, m_cosTurn, m_sinTurn);
    else
        p = m_base + rotate(integralGeneral(m_a, m_b, m_q, m_invQ, s), m_cos0, m_sin0);
    if (m_off != 0.0)
    {
        const Vec2 t = tangentAt(s);
        p = p + m_off * Vec2{t.y, -t.x}; // right normal
    }
    return p;
}

} // namespace vdn

#endif
