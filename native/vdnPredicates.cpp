// Exact evaluation of the plane predicates in floating-point expansions: a value is held as a
// sum of doubles that do not overlap, in increasing magnitude, so its sign is the sign of the
// last component. Products and sums of such expansions are exact (error-free transformations).

#include "vdnPredicates.h"

#include <cmath>

namespace
{
// a + b = x + y exactly.
inline void predTwoSum(double a, double b, double& x, double& y)
{
    x = a + b;
    const double bv = x - a;
    const double av = x - bv;
    y = (a - av) + (b - bv);
}

// |a| >= |b|: a + b = x + y exactly.
inline void predFastTwoSum(double a, double b, double& x, double& y)
{
    x = a + b;
    y = b - (x - a);
}

// a * b = x + y exactly (the fused multiply-add gives the rounding error of the product).
inline void predTwoProduct(double a, double b, double& x, double& y)
{
    x = a * b;
    y = std::fma(a, b, -x);
}

// a - b as an expansion of one or two components; answers the length.
int predDiff(double a, double b, double* h)
{
    const double x = a - b;
    const double bv = a - x;
    const double av = x + bv;
    const double y = (a - av) + (bv - b);
    if (y != 0.0)
    {
        h[0] = y;
        h[1] = x;
        return 2;
    }
    h[0] = x;
    return 1;
}

// h = e + b (h holds en + 1 components); zero components are dropped.
int predGrow(const double* e, int en, double b, double* h)
{
    double q = b;
    int hn = 0;
    for (int i = 0; i < en; ++i)
    {
        double qn, hh;
        predTwoSum(q, e[i], qn, hh);
        q = qn;
        if (hh != 0.0)
            h[hn++] = hh;
    }
    if (q != 0.0 || hn == 0)
        h[hn++] = q;
    return hn;
}

// h = e + f (h holds en + fn components; h may not alias e or f).
int predSum(const double* e, int en, const double* f, int fn, double* h, double* work)
{
    int hn = en;
    for (int i = 0; i < en; ++i)
        h[i] = e[i];
    for (int i = 0; i < fn; ++i)
    {
        hn = predGrow(h, hn, f[i], work);
        for (int k = 0; k < hn; ++k)
            h[k] = work[k];
    }
    return hn;
}

// h = e * b (h holds 2 en components).
int predScale(const double* e, int en, double b, double* h)
{
    double q, hh;
    predTwoProduct(e[0], b, q, hh);
    int hn = 0;
    if (hh != 0.0)
        h[hn++] = hh;
    for (int i = 1; i < en; ++i)
    {
        double p1, p0, sum;
        predTwoProduct(e[i], b, p1, p0);
        predTwoSum(q, p0, sum, hh);
        if (hh != 0.0)
            h[hn++] = hh;
        predFastTwoSum(p1, sum, q, hh);
        if (hh != 0.0)
            h[hn++] = hh;
    }
    if (q != 0.0 || hn == 0)
        h[hn++] = q;
    return hn;
}

// The largest product: an incircle term is (16 components) x (16 components), at most
// 2 x 16 x 16 components.
constexpr int kPredMax = 512;

// h = e * f (h holds 2 en fn components).
int predMul(const double* e, int en, const double* f, int fn, double* h)
{
    double part[kPredMax];
    double acc[kPredMax];
    double work[kPredMax];
    int hn = predScale(e, en, f[0], h);
    for (int i = 1; i < fn; ++i)
    {
        const int pn = predScale(e, en, f[i], part);
        const int an = predSum(h, hn, part, pn, acc, work);
        for (int k = 0; k < an; ++k)
            h[k] = acc[k];
        hn = an;
    }
    return hn;
}

// The sign-carrying approximation of an expansion: its largest component.
double predEstimate(const double* e, int en)
{
    return e[en - 1];
}

void predNegate(double* e, int en)
{
    for (int i = 0; i < en; ++i)
        e[i] = -e[i];
}
} // namespace

namespace vdn
{
// Out of line, so that the filters' fast path stays small where it is inlined.
[[gnu::noinline]] double incircleNearSet(const double* a, const double* b, const double* c, const double* d,
                                         double det)
{
    // The permanent is at most 12 m^4, m the largest of the differences the determinant was
    // computed from (as rounded there).
    const double m = std::fmax(std::fmax(std::fmax(std::fabs(a[0] - d[0]), std::fabs(a[1] - d[1])),
                                         std::fmax(std::fabs(b[0] - d[0]), std::fabs(b[1] - d[1]))),
                               std::fmax(std::fabs(c[0] - d[0]), std::fabs(c[1] - d[1])));
    if (m >= 1e-60 && m <= 1e60)
    {
        const double m2 = m * m;
        if (std::fabs(det) > 1.001 * kInCircleErrorBound * 12.0 * m2 * m2)
            return det;
    }
    return incircle(a, b, c, d);
}

double orient2dExact(const double* a, const double* b, const double* c)
{
    double acx[2], acy[2], bcx[2], bcy[2];
    const int nacx = predDiff(a[0], c[0], acx);
    const int nacy = predDiff(a[1], c[1], acy);
    const int nbcx = predDiff(b[0], c[0], bcx);
    const int nbcy = predDiff(b[1], c[1], bcy);
    double left[8], right[8], det[16], work[16];
    const int nl = predMul(acx, nacx, bcy, nbcy, left);
    int nr = predMul(acy, nacy, bcx, nbcx, right);
    predNegate(right, nr);
    const int nd = predSum(left, nl, right, nr, det, work);
    return predEstimate(det, nd);
}

double incircleExact(const double* a, const double* b, const double* c, const double* d)
{
    double adx[2], ady[2], bdx[2], bdy[2], cdx[2], cdy[2];
    const int nadx = predDiff(a[0], d[0], adx);
    const int nady = predDiff(a[1], d[1], ady);
    const int nbdx = predDiff(b[0], d[0], bdx);
    const int nbdy = predDiff(b[1], d[1], bdy);
    const int ncdx = predDiff(c[0], d[0], cdx);
    const int ncdy = predDiff(c[1], d[1], cdy);

    // lift = dx^2 + dy^2 and minor = px * qy - qx * py for each of the three terms.
    auto lift = [](const double* x, int nx, const double* y, int ny, double* out)
    {
        double xx[8], yy[8], work[16];
        const int nxx = predMul(x, nx, x, nx, xx);
        const int nyy = predMul(y, ny, y, ny, yy);
        return predSum(xx, nxx, yy, nyy, out, work);
    };
    auto minor = [](const double* px, int npx, const double* qy, int nqy, const double* qx, int nqx,
                    const double* py, int npy, double* out)
    {
        double l[8], r[8], work[16];
        const int nl = predMul(px, npx, qy, nqy, l);
        const int nr = predMul(qx, nqx, py, npy, r);
        predNegate(r, nr);
        return predSum(l, nl, r, nr, out, work);
    };

    double alift[16], blift[16], clift[16], bc[16], ca[16], ab[16];
    const int nal = lift(adx, nadx, ady, nady, alift);
    const int nbl = lift(bdx, nbdx, bdy, nbdy, blift);
    const int ncl = lift(cdx, ncdx, cdy, ncdy, clift);
    const int nbc = minor(bdx, nbdx, cdy, ncdy, cdx, ncdx, bdy, nbdy, bc);
    const int nca = minor(cdx, ncdx, ady, nady, adx, nadx, cdy, ncdy, ca);
    const int nab = minor(adx, nadx, bdy, nbdy, bdx, nbdx, ady, nady, ab);

    // On the stack: nothing outlives the call.
    double ta[kPredMax], tb[kPredMax], tc[kPredMax], s1[2 * kPredMax], s2[3 * kPredMax], work[3 * kPredMax];
    const int na = predMul(alift, nal, bc, nbc, ta);
    const int nb = predMul(blift, nbl, ca, nca, tb);
    const int nc = predMul(clift, ncl, ab, nab, tc);
    const int n1 = predSum(ta, na, tb, nb, s1, work);
    const int n2 = predSum(s1, n1, tc, nc, s2, work);
    return predEstimate(s2, n2);
}
} // namespace vdn
