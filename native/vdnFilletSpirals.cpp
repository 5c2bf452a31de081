// Exported fillets that involve a given spiral: arcs of a given radius between a tangent line
// or a circle and a spiral, common tangents of a circle and a spiral and of two spirals. The
// routines of this family whose inputs carry no defined meaning are in vdnUndefinedRoutines.cpp.
//
// An arc of radius R touching the spiral at distance s has its centre on the spiral's normal,
// c(s) = P(s) + sigma R N(s) (N the left normal, sigma +1 for a centre on the left); the arc
// then reaches P(s) heading along the spiral's travel. The other element fixes s: the centre
// lies at R from the line, or at r + R or |r - R| from the circle's centre. s is found by
// sampling and bisection; the arc is then rebuilt from s, so it touches the spiral exactly and
// the other element to the residual of the root.
#include "VdMathematicsNative.h"

#include "VdnClothoid.h"
#include "vdnFilletScan.h"

#include <algorithm>
#include <cmath>
#include <vector>

using vdn::CentredArc;
using vdn::kPi;
using vdn::VdnClothoid;
using vdn::Vec2;

namespace
{

constexpr int kArcCapacity = 1000;
constexpr int kTangentCapacity = 10;
// The most half turns the common tangents of two spirals are searched over.
constexpr double kMaxHalfTurns = 4096.0;

bool readSpiral(double* r1, double* r2, double* len, double* bx, double* by, double* dx, double* dy,
                VdnClothoid& c)
{
    return c.set(*r1, *r2, *len, *bx, *by, *dx, *dy, 0.0) == 0;
}

bool finitePoint(const double* x, const double* y)
{
    return vdn::finite(*x) && vdn::finite(*y);
}

int samplesOf(const VdnClothoid& c, double lo, double hi)
{
    const double k = std::max(1.0, (hi - lo) / c.baseLength());
    return static_cast<int>(std::min(200000.0, 8.0 * c.sampleCount() * k));
}

// The range searched along the spiral: the clothoid continued by one length before and after
// it as far as its curvature keeps its sense.
void searchRange(const VdnClothoid& c, double& lo, double& hi)
{
    const double len = c.baseLength();
    lo = -len;
    hi = 2.0 * len;
    const double a = c.curvatureA(), b = c.curvatureB();
    if (b == 0.0)
        return;
    const double s0 = -a / b; // zero curvature
    // Counter-clockwise curvature a + b s keeps the sign of -sense on one side of s0.
    if (b * -c.sense() > 0.0)
        lo = std::max(lo, s0);
    else
        hi = std::min(hi, s0);
}

// Where a fillet of radius R touching the spiral at s, with its centre on side sigma, has its
// centre and its first point on the other element.
struct SpiralFillet
{
    const VdnClothoid& c;
    double R;
    double sigma;

    Vec2 centre(double s) const { return c.pointAt(s) + (sigma * R) * vdn::leftNormal(c.tangentAt(s)); }
    CentredArc arc(double s, Vec2 first) const
    {
        CentredArc a;
        a.centre = centre(s);
        a.radius = sigma > 0.0 ? -R : R;
        a.p1 = first;
        a.p2 = c.pointAt(s);
        return a;
    }
};

// Solves `condition` (sigma, s) = 0 on both sides; `build` (sigma, s, arc) makes the arc of a
// root and answers false to refuse it. Returns the arcs found before and after refusals.
template <class Condition, class Build>
void spiralScan(const VdnClothoid& c, double lo, double hi, double accept, double tol, Condition condition,
                Build build, std::vector<CentredArc>& found, int& raw)
{
    raw = 0;
    for (double sigma : {1.0, -1.0})
    {
        std::vector<double> roots;
        vdn::scanRoots([&](double s) { return condition(sigma, s); }, lo, hi, samplesOf(c, lo, hi), accept,
                       roots);
        for (double s : roots)
        {
            CentredArc a;
            ++raw;
            if (build(sigma, s, a) && !vdn::containsArc(found, a, tol))
                found.push_back(a);
        }
    }
}

// Arcs of radius R from the line (a, b) to the spiral (CA3) or from the circle to it (CA4).
int arcsToSpiral(bool fixed, bool line, double ax, double ay, double bx, double by, double cr,
                 const VdnClothoid& c, double radius, double tol, double* buffer, int* count)
{
    *count = 0;
    if (!vdn::finite(radius) || radius == 0.0)
        return -1;
    const double R = std::fabs(radius);
    // Both twins search the continued clothoid, so that the fixed one can tell refusals (-3)
    // from the absence of any arc (-2); it keeps only the touching points on the spiral itself.
    double lo = 0.0, hi = 0.0;
    searchRange(c, lo, hi);
    const Vec2 a{ax, ay};
    Vec2 u{bx - ax, by - ay};
    const double segLen = vdn::norm(u);
    const double scale = R + c.baseLength() + vdn::norm(a - c.basePoint()) + cr;
    const double mt = vdn::mergeTolerance(tol, scale);
    std::vector<CentredArc> found;
    int raw = 0;
    if (line)
    {
        if (!(segLen > 0.0))
            return -1;
        u = (1.0 / segLen) * u;
        // Signed distance of the centre from the line, left positive, equals sigma R. With t the
        // tangent at s, cross(u, N(t)) - 1 = dot(u, t) - 1 = -|u - t|^2 / 2: written so, the
        // condition keeps its precision for a radius far larger than the spiral (no R - R).
        auto condition = [&](double sigma, double s)
        {
            const Vec2 t = c.tangentAt(s);
            const Vec2 e = u - t;
            return vdn::cross(u, c.pointAt(s) - a) - sigma * R * 0.5 * vdn::dot(e, e);
        };
        auto build = [&](double sigma, double s, CentredArc& arc)
        {
            const SpiralFillet f{c, R, sigma};
            const Vec2 k = f.centre(s);
            const double along = vdn::dot(k - a, u);
            arc = f.arc(s, a + along * u);
            if (!fixed)
                return true;
            const double eps = 1e-9 * scale;
            return s >= -eps && s <= c.baseLength() + eps && along >= -eps && along <= segLen + eps;
        };
        spiralScan(c, lo, hi, 1e-7 * scale, mt, condition, build, found, raw);
    }
    else
    {
        const Vec2 o{ax, ay};
        for (int inside = 0; inside < 2; ++inside)
        {
            const double d = inside ? std::fabs(cr - R) : cr + R;
            if (!(d > 0.0))
                continue;
            // |k - o| - d for the centre k = P + sigma R N, w = P - o, is
            // (|k - o|^2 - d^2) / (|k - o| + d); with the R^2 of both squares cancelled by hand it
            // reads ((|w| - r)(|w| + r) + 2 R (sigma w.N -+ r)) / (|k - o| + d), which keeps its
            // precision (and stays finite) for radii far larger than the spiral.
            const double crossTerm = inside ? -cr : cr;
            auto condition = [&](double sigma, double s)
            {
                const Vec2 w = c.pointAt(s) - o;
                const Vec2 n = vdn::leftNormal(c.tangentAt(s));
                const double sum = vdn::norm(SpiralFillet{c, R, sigma}.centre(s) - o) + d;
                const double lw = vdn::norm(w);
                return (lw - cr) * ((lw + cr) / sum) + (2.0 * R / sum) * (sigma * vdn::dot(w, n) - crossTerm);
            };
            auto build = [&](double sigma, double s, CentredArc& arc)
            {
                const SpiralFillet f{c, R, sigma};
                Vec2 t;
                if (!vdn::touchPoint(o, cr, f.centre(s), R, t))
                    return false;
                arc = f.arc(s, t);
                const double eps = 1e-9 * scale;
                return !fixed || (s >= -eps && s <= c.baseLength() + eps);
            };
            int n = 0;
            spiralScan(c, lo, hi, 1e-7 * scale, mt, condition, build, found, n);
            raw += n;
        }
    }
    if (found.empty())
        return raw > 0 ? -3 : -2;
    *count = vdn::writeCentredArcs(found, buffer, kArcCapacity);
    return 0;
}

void writeSegment(double* buffer, int n, Vec2 p, Vec2 q)
{
    double* r = buffer + n * 4;
    r[0] = p.x;
    r[1] = p.y;
    r[2] = q.x;
    r[3] = q.y;
}

// Appends a segment unless it is (nearly) a copy of one already written or of no length.
bool addSegment(std::vector<Vec2>& ends, Vec2 p, Vec2 q, double tol)
{
    if (!(vdn::norm(q - p) > tol))
        return false;
    for (size_t i = 0; i + 1 < ends.size(); i += 2)
        if (vdn::norm(ends[i] - p) <= tol && vdn::norm(ends[i + 1] - q) <= tol)
            return false;
    ends.push_back(p);
    ends.push_back(q);
    return true;
}

int writeSegments(const std::vector<Vec2>& ends, double* buffer, int* count)
{
    int n = 0;
    for (size_t i = 0; i + 1 < ends.size() && n < kTangentCapacity; i += 2)
        writeSegment(buffer, n++, ends[i], ends[i + 1]);
    *count = n;
    return n > 0 ? 0 : -2;
}

// The distance u along a spiral at which it has turned by `target` from its start; its
// turning is monotonic over [0, length]. NaN when the target lies outside that range.
double distanceOfTurning(const VdnClothoid& c, double target)
{
    double lo = 0.0, hi = c.baseLength();
    double tlo = c.turningAt(lo), thi = c.turningAt(hi);
    if (tlo > thi)
    {
        std::swap(lo, hi);
        std::swap(tlo, thi);
    }
    if (!(target >= tlo && target <= thi))
        return std::nan("");
    for (int it = 0; it < 200; ++it)
    {
        const double m = 0.5 * (lo + hi);
        if (m == lo || m == hi)
            break;
        if (c.turningAt(m) < target)
            lo = m;
        else
            hi = m;
    }
    return 0.5 * (lo + hi);
}

} // namespace

extern "C"
{

    int VD_JCL_CA3(double* ax, double* ay, double* bx, double* by, double* r1, double* r2, double* len,
                   double* sx, double* sy, double* dx, double* dy, double* radius, double* tol,
                   double* solutions, int* count)
    {
        *count = 0;
        VdnClothoid c;
        if (!finitePoint(ax, ay) || !finitePoint(bx, by) || !readSpiral(r1, r2, len, sx, sy, dx, dy, c))
            return -1;
        return arcsToSpiral(false, true, *ax, *ay, *bx, *by, 0.0, c, *radius, *tol, solutions, count);
    }

    int VD_JCS_CA3(double* ax, double* ay, double* bx, double* by, double* r1, double* r2, double* len,
                   double* sx, double* sy, double* dx, double* dy, double* radius, double* tol,
                   double* solutions, int* count)
    {
        *count = 0;
        VdnClothoid c;
        if (!finitePoint(ax, ay) || !finitePoint(bx, by) || !readSpiral(r1, r2, len, sx, sy, dx, dy, c))
            return -1;
        return arcsToSpiral(true, true, *ax, *ay, *bx, *by, 0.0, c, *radius, *tol, solutions, count);
    }

    int VD_JCL_CA4(double* cx, double* cy, double* cr, double* r1, double* r2, double* len, double* sx,
                   double* sy, double* dx, double* dy, double* radius, double* tol, double* solutions,
                   int* count)
    {
        *count = 0;
        VdnClothoid c;
        if (!finitePoint(cx, cy) || !vdn::finite(*cr) || !(*cr > 0.0) ||
            !readSpiral(r1, r2, len, sx, sy, dx, dy, c))
            return -1;
        return arcsToSpiral(false, false, *cx, *cy, 0.0, 0.0, *cr, c, *radius, *tol, solutions, count);
    }

    int VD_JCS_CA4(double* cx, double* cy, double* cr, double* r1, double* r2, double* len, double* sx,
                   double* sy, double* dx, double* dy, double* radius, double* tol, double* solutions,
                   int* count)
    {
        *count = 0;
        VdnClothoid c;
        if (!finitePoint(cx, cy) || !vdn::finite(*cr) || !(*cr > 0.0) ||
            !readSpiral(r1, r2, len, sx, sy, dx, dy, c))
            return -1;
        return arcsToSpiral(true, false, *cx, *cy, 0.0, 0.0, *cr, c, *radius, *tol, solutions, count);
    }

    int VD_JCL_RR2(double* cx, double* cy, double* cr, double* r1, double* r2, double* len, double* sx,
                   double* sy, double* dx, double* dy, double* tol, double* segments, int* count)
    {
        *count = 0;
        VdnClothoid c;
        if (!finitePoint(cx, cy) || !vdn::finite(*cr) || !(*cr > 0.0) ||
            !readSpiral(r1, r2, len, sx, sy, dx, dy, c))
            return -1;
        const Vec2 o{*cx, *cy};
        const double scale = *cr + c.baseLength() + vdn::norm(o - c.basePoint());
        const double mt = vdn::mergeTolerance(*tol, scale);
        std::vector<Vec2> ends;
        for (double sigma : {1.0, -1.0})
        {
            // The circle's centre lies at sigma r to the left of the tangent line at s.
            auto f = [&](double s) { return vdn::cross(c.tangentAt(s), o - c.pointAt(s)) - sigma * *cr; };
            std::vector<double> roots;
            vdn::scanRoots(f, 0.0, c.baseLength(), samplesOf(c, 0.0, c.baseLength()), 1e-7 * scale, roots);
            for (double s : roots)
            {
                const Vec2 t = c.tangentAt(s);
                const Vec2 q = o - (sigma * *cr) * vdn::leftNormal(t);
                addSegment(ends, q, c.pointAt(s), mt);
            }
        }
        return writeSegments(ends, segments, count);
    }

    int VD_JCL_RR3(double* ar1, double* ar2, double* alen, double* ax, double* ay, double* adx, double* ady,
                   double* br1, double* br2, double* blen, double* bx, double* by, double* bdx, double* bdy,
                   double* tol, double* segments, int* count)
    {
        *count = 0;
        VdnClothoid c1, c2;
        if (!readSpiral(ar1, ar2, alen, ax, ay, adx, ady, c1) ||
            !readSpiral(br1, br2, blen, bx, by, bdx, bdy, c2))
            return -1;
        const double scale = c1.baseLength() + c2.baseLength() + vdn::norm(c2.basePoint() - c1.basePoint());
        const double mt = vdn::mergeTolerance(*tol, scale);
        // A common tangent touches the second spiral where its heading equals the first one's
        // heading at s, up to whole half turns k pi; there the second spiral's point must lie on
        // the tangent line at s. Its turning is monotonic, so each k gives at most one point.
        const double h0 = c2.startHeading();
        double h1lo = c1.headingAt(0.0), h1hi = c1.headingAt(c1.baseLength());
        if (h1lo > h1hi)
            std::swap(h1lo, h1hi);
        double t2lo = c2.turningAt(0.0), t2hi = c2.turningAt(c2.baseLength());
        if (t2lo > t2hi)
            std::swap(t2lo, t2hi);
        const double kLoTurns = std::floor((t2lo - (h1hi - h0)) / kPi) - 1.0;
        const double kHiTurns = std::ceil((t2hi - (h1lo - h0)) / kPi) + 1.0;
        // Spirals that wind many times (a tiny radius) would need a scan per half turn; such a
        // search is refused rather than left to run for minutes (and the count kept an int).
        if (!vdn::finite(kLoTurns) || !vdn::finite(kHiTurns))
            return -1;
        if (kHiTurns - kLoTurns > kMaxHalfTurns)
            return -4;
        const int kLo = static_cast<int>(kLoTurns);
        const int kHi = static_cast<int>(kHiTurns);
        std::vector<Vec2> ends;
        for (int k = kLo; k <= kHi; ++k)
        {
            auto uOf = [&](double s) { return distanceOfTurning(c2, c1.headingAt(s) - h0 + k * kPi); };
            auto f = [&](double s)
            {
                const double u = uOf(s);
                if (std::isnan(u))
                    return u;
                return vdn::cross(c1.tangentAt(s), c2.pointAt(u) - c1.pointAt(s));
            };
            std::vector<double> roots;
            vdn::scanRoots(f, 0.0, c1.baseLength(), samplesOf(c1, 0.0, c1.baseLength()), 1e-7 * scale, roots);
            for (double s : roots)
                addSegment(ends, c1.pointAt(s), c2.pointAt(uOf(s)), mt);
        }
        return writeSegments(ends, segments, count);
    }

} // extern "C"
