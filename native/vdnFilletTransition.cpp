// Exported spiral fillets between two tangents: symmetric and asymmetric biclothoids and
// clothoid-arc-clothoid groups.
#include "VdMathematicsNative.h"

#include "vdnRoots.h"
#include "vdnTransitionGroup.h"

#include <algorithm>

using vdn::TransitionGroup;
using vdn::VdnCorner;
using vdn::Vec2;

// The parameter macro and its argument twin must name the same pointers in the same order. All of
// them are double*, so a swapped pair would still compile and pass the wrong coordinate.
#define VDN_TT double *sx, double *sy, double *cx, double *cy, double *ex, double *ey
#define VDN_TT_ARGS sx, sy, cx, cy, ex, ey
// Pastes the prefix p onto seven names, so VDN_DATA(a) declares ar1, ar2, alen, abx, aby, adx,
// ady. One signature can thus carry the data of two spirals, prefixed a for the entry and b for
// the exit.
#define VDN_DATA(p)                                                                                          \
    double *p##r1, double *p##r2, double *p##len, double *p##bx, double *p##by, double *p##dx, double *p##dy
// Expands to the same seven names in the order in which they are handed to writeSpiral.
#define VDN_DATA_ARGS(p) p##r1, p##r2, p##len, p##bx, p##by, p##dx, p##dy

namespace
{

// How a solver treats a layout that leaves the given segments.
enum class Fit
{
    Ignore, // code 0 whatever the layout
    Remark, // positive remark 1..3
    Refuse  // code -3
};

// Turns the corner's remark on the two tangent lengths into a return code. A remark of 2, for
// example, becomes 0 under Ignore, 2 under Remark and -3 under Refuse.
int fitCode(const VdnCorner& k, const TransitionGroup& g, Fit fit)
{
    const int remark = k.remark(g.tangent1, g.tangent2);
    if (remark == 0 || fit == Fit::Ignore)
        return 0;
    return fit == Fit::Remark ? remark : -3;
}

int setCorner(VdnCorner& k, VDN_TT)
{
    return k.set(*sx, *sy, *cx, *cy, *ex, *ey);
}

// Biclothoid: the spiral angles split the deflection in the ratio first : second.
struct BiOut
{
    // Caller's output pointers; the first n are set. The exports with four or five outputs leave
    // the rest null through aggregate initialisation, so nothing may be written past n.
    double* u[6];
    int n;
};

// Shared last step of the biclothoid solvers: judges the fit, then writes the scalar outputs and
// both spirals.
int finishBiclothoid(const VdnCorner& k, const TransitionGroup& g, Fit fit, const BiOut& out, VDN_DATA(a),
                     VDN_DATA(b))
{
    // The fit is judged before anything is written, so a refused layout (-3) leaves the caller's
    // outputs untouched. A positive remark goes on, and the outputs are filled as for code 0.
    const int code = fitCode(k, g, fit);
    if (code < 0)
        return code;
    // The order here is the order of the outputs u1, u2 and so on, so reordering the entries
    // changes what the exports return.
    double info[6] = {g.radius,   g.point1.x, g.point1.y,
                      g.tangent1, g.tangent2, g.entry.length + g.exit.length};
    // With four outputs the radius is skipped: u1 to u4 receive point1.x, point1.y, tangent1 and
    // tangent2. With five the list starts at the radius and ends at tangent2, and with six the
    // total length follows.
    const int first = out.n == 4 ? 1 : 0;
    for (int i = 0; i < out.n; ++i)
        *out.u[i] = info[first + i];
    vdn::writeSpiral(g.entry, VDN_DATA_ARGS(a));
    vdn::writeSpiral(g.exit, VDN_DATA_ARGS(b));
    return code;
}

// The biclothoid with first : second length ratio rho and junction radius r.
int biclothoidRadius(const VdnCorner& k, double rho, double r, TransitionGroup& g)
{
    // The negated comparisons also catch NaN. An infinite ratio has to be refused here because rho
    // / (1 + rho) would become infinity over infinity below.
    if (!(rho > 0.0) || !std::isfinite(rho) || !(r > 0.0) || !std::isfinite(r))
        return -1;
    // A spiral from zero curvature to 1/r turns by length / (2 r), so two of them that use up the
    // whole deflection have lengths adding to 2 r times the deflection. For r = 100, a deflection
    // of 0.5 and rho = 1.5 the total is 100, split into 60 and 40, which turn by 0.3 and 0.2.
    const double total = 2.0 * r * k.deflection();
    return vdn::buildGroup(k, total * rho / (1.0 + rho), total / (1.0 + rho), r, g);
}

// The biclothoid with ratio rho whose tangent length on the given side is t.
int biclothoidTangent(const VdnCorner& k, double rho, int side, double t, TransitionGroup& g)
{
    if (!(rho > 0.0) || !std::isfinite(rho))
        return -1;
    // The same total as in biclothoidRadius for a radius of 1. The lengths are passed as multiples
    // of the radius, which is not known yet and follows from the tangent length t.
    const double total = 2.0 * k.deflection();
    return vdn::buildGroupByTangent(k, total * rho / (1.0 + rho), total / (1.0 + rho), side, t, g);
}

// Symmetric biclothoid from its junction radius. The sign of the radius is dropped, and a zero or
// non-finite one comes back as -1 from biclothoidRadius.
int b1(VDN_TT, double* r, BiOut out, Fit fit, VDN_DATA(a), VDN_DATA(b))
{
    VdnCorner k;
    TransitionGroup g;
    if (setCorner(k, VDN_TT_ARGS) != 0)
        return -1;
    const int code = biclothoidRadius(k, 1.0, std::fabs(*r), g);
    return code != 0 ? code : finishBiclothoid(k, g, fit, out, VDN_DATA_ARGS(a), VDN_DATA_ARGS(b));
}

// Biclothoid from a point that fixes the tangent length on one side: side 1 measures it along the
// first tangent, any other value along the second.
int bPoint(VDN_TT, double* px, double* py, double rho, int side, BiOut out, Fit fit, VDN_DATA(a), VDN_DATA(b))
{
    VdnCorner k;
    TransitionGroup g;
    if (setCorner(k, VDN_TT_ARGS) != 0 || !std::isfinite(*px) || !std::isfinite(*py))
        return -1;
    const Vec2 p{*px, *py};
    const double t = side == 1 ? k.tangent1Of(p) : k.tangent2Of(p);
    // A zero or negative tangent length leaves no room for a spiral on that side. This is reported
    // as -2, apart from the -1 for unusable input.
    if (!(t > 0.0))
        return -2;
    const int code = biclothoidTangent(k, rho, side, t, g);
    return code != 0 ? code : finishBiclothoid(k, g, fit, out, VDN_DATA_ARGS(a), VDN_DATA_ARGS(b));
}

int b4(VDN_TT, double* length, BiOut out, Fit fit, VDN_DATA(a), VDN_DATA(b))
{
    VdnCorner k;
    TransitionGroup g;
    if (setCorner(k, VDN_TT_ARGS) != 0 || !std::isfinite(*length) || !(*length > 0.0))
        return -1;
    // With both spirals of length L, the sum 2 L = 2 r times the deflection gives r = L /
    // deflection. For L = 50 and a deflection of 0.5 the radius is 100 and each spiral turns by
    // 0.25, half of the deflection.
    const int code = vdn::buildGroup(k, *length, *length, *length / k.deflection(), g);
    return code != 0 ? code : finishBiclothoid(k, g, fit, out, VDN_DATA_ARGS(a), VDN_DATA_ARGS(b));
}

// Same path as b1, with the length ratio first : second taken from the caller. The ratio is
// checked in biclothoidRadius.
int b7(VDN_TT, double* r, double* rho, BiOut out, Fit fit, VDN_DATA(a), VDN_DATA(b))
{
    VdnCorner k;
    TransitionGroup g;
    if (setCorner(k, VDN_TT_ARGS) != 0)
        return -1;
    const int code = biclothoidRadius(k, *rho, std::fabs(*r), g);
    return code != 0 ? code : finishBiclothoid(k, g, fit, out, VDN_DATA_ARGS(a), VDN_DATA_ARGS(b));
}

int b8(VDN_TT, double* l1, double* l2, BiOut out, Fit fit, VDN_DATA(a), VDN_DATA(b))
{
    VdnCorner k;
    TransitionGroup g;
    if (setCorner(k, VDN_TT_ARGS) != 0 || !std::isfinite(*l1) || !std::isfinite(*l2) || !(*l1 > 0.0) ||
        !(*l2 > 0.0))
        return -1;
    // The relation of biclothoidRadius solved for r: the radius at which the two lengths use up
    // the deflection with no arc between them. Lengths of 60 and 40 with a deflection of 0.5 give
    // 100 / 1 = 100.
    const double r = (*l1 + *l2) / (2.0 * k.deflection());
    const int code = vdn::buildGroup(k, *l1, *l2, r, g);
    return code != 0 ? code : finishBiclothoid(k, g, fit, out, VDN_DATA_ARGS(a), VDN_DATA_ARGS(b));
}

// Clothoid-arc-clothoid outputs.
int finishGroup(const VdnCorner& k, const TransitionGroup& g, double* ccx, double* ccy, double* t1x,
                double* t1y, double* t2x, double* t2y, double* arcLength, VDN_DATA(a), double* tangent1,
                VDN_DATA(b), double* tangent2)
{
    *ccx = g.centre.x;
    *ccy = g.centre.y;
    *t1x = g.point1.x;
    *t1y = g.point1.y;
    *t2x = g.point2.x;
    *t2y = g.point2.y;
    *arcLength = g.arcLength;
    // The seven pointers of each spiral go through together; the tangent lengths are separate
    // outputs after each block.
    vdn::writeSpiral(g.entry, VDN_DATA_ARGS(a));
    *tangent1 = g.tangent1;
    vdn::writeSpiral(g.exit, VDN_DATA_ARGS(b));
    *tangent2 = g.tangent2;
    // Evaluated after the outputs are written: a layout that does not fit yields a positive
    // remark, and the results stay filled in.
    return fitCode(k, g, Fit::Remark);
}

// Clothoid-arc-clothoid group from two lengths and a radius. r is both input and output: its sign
// is dropped on the way in, and it is overwritten with the group's radius only once the group is
// built.
int d1(VDN_TT, double l1, double l2, double* r, double* ccx, double* ccy, double* t1x, double* t1y,
       double* t2x, double* t2y, double* arcLength, VDN_DATA(a), double* tangent1, VDN_DATA(b),
       double* tangent2)
{
    VdnCorner k;
    TransitionGroup g;
    if (setCorner(k, VDN_TT_ARGS) != 0)
        return -1;
    // The lengths are not checked in this function; a non-zero code from buildGroup is passed on
    // before any output is written.
    const int code = vdn::buildGroup(k, l1, l2, std::fabs(*r), g);
    if (code != 0)
        return code;
    *r = g.radius;
    return finishGroup(k, g, ccx, ccy, t1x, t1y, t2x, t2y, arcLength, VDN_DATA_ARGS(a), tangent1,
                       VDN_DATA_ARGS(b), tangent2);
}

// Shift of the arc from the tangent for a spiral of the given length and radius r.
double shiftOf(double len, double r)
{
    // With tau = len / (2 r), the arc's centre lies at e.y + r cos(tau) from the tangent, and the
    // shift is that distance less r, which is e.y - r (1 - cos(tau)).
    const Vec2 e = vdn::transitionEnd(len, r);
    // Subtracting a cosine close to 1 would lose digits for short spirals, so the half angle tau /
    // 2 = len / (4 r) is used. For len = 60 and r = 100, tau is 0.3, e.y about 5.961 and the
    // subtracted part about 4.466, a shift of about 1.495.
    const double half = std::sin(len / (4.0 * r)); // 1 - cos(tau) = 2 sin^2(tau / 2)
    return e.y - 2.0 * r * half * half;
}

// The spiral length whose shift is p, over spiral angles up to maxTau.
int lengthOfShift(double p, double r, double maxTau, double& len)
{
    // No shift means no spiral, so the length is 0.
    if (p <= 0.0)
    {
        len = 0.0;
        // A shift that is negative by rounding alone counts as zero. The tolerance scales with the
        // radius: for r = 100 a shift of -1e-11 is accepted and one of -0.01 gives -2, since the
        // arc would cut across the tangent.
        return p < -1e-12 * r ? -2 : 0;
    }
    // The length at which the spiral angle len / (2 r) reaches maxTau; for r = 100 and maxTau =
    // 0.5 it is 100.
    const double hi = 2.0 * r * maxTau;
    // If even the longest spiral allowed falls short of p, the bracket holds no sign change and
    // the solver must not be started.
    if (shiftOf(hi, r) < p)
        return -2;
    auto f = [&](double l, double& v, double& d)
    {
        v = shiftOf(l, r) - p;
        // No derivative is supplied, as in eggLengthByShift, where a zero here stands for plain
        // bisection.
        d = 0.0;
    };
    // The last argument is the function's value at the lower end: a spiral of length 0 has shift
    // 0, so the value there is -p, which is negative at this point.
    len = vdn::solveBracketed(f, 0.0, hi, -p);
    return 0;
}

// Group from a given arc centre and radius. The centre and the radius are read as inputs and later
// overwritten with those of the built group, so the caller's values are lost on success.
int d2(VDN_TT, double* r, double* ccx, double* ccy, double* t1x, double* t1y, double* t2x, double* t2y,
       double* arcLength, VDN_DATA(a), double* tangent1, VDN_DATA(b), double* tangent2)
{
    VdnCorner k;
    TransitionGroup g;
    if (setCorner(k, VDN_TT_ARGS) != 0 || !std::isfinite(*ccx) || !std::isfinite(*ccy))
        return -1;
    const double radius = std::fabs(*r);
    if (!(radius > 0.0) || !std::isfinite(radius))
        return -1;
    const Vec2 w = Vec2{*ccx, *ccy} - k.corner();
    // One spiral cannot turn further than the whole corner, so the deflection bounds its angle.
    // The cap of 1.5 applies to corners that turn more than that.
    const double maxTau = std::min(k.deflection(), 1.5);
    double l1 = 0.0;
    // The projection of w on each inner normal is the centre's distance from that tangent, and
    // what exceeds the radius is the shift. A centre 101.495 from a tangent with radius 100 needs
    // a shift of 1.495, hence a spiral of about 60. The sides are solved independently, so an
    // off-centre point gives unequal lengths.
    double l2 = 0.0;
    if (lengthOfShift(vdn::dot(w, k.inner1()) - radius, radius, maxTau, l1) != 0 ||
        lengthOfShift(vdn::dot(w, k.inner2()) - radius, radius, maxTau, l2) != 0)
        return -2;
    // Each length was bounded by itself, so both spirals together may still turn by more than the
    // deflection; the code of buildGroup is therefore passed on.
    const int code = vdn::buildGroup(k, l1, l2, radius, g);
    if (code != 0)
        return code;
    *r = g.radius;
    return finishGroup(k, g, ccx, ccy, t1x, t1y, t2x, t2y, arcLength, VDN_DATA_ARGS(a), tangent1,
                       VDN_DATA_ARGS(b), tangent2);
}

// Group from a point fixing one tangent length and from the proportions of the two lengths and the
// radius. Here r is purely an output.
int dPoint(VDN_TT, double* px, double* py, double q1, double q2, double q3, int side, double* ccx,
           double* ccy, double* t1x, double* t1y, double* t2x, double* t2y, double* arcLength, double* r,
           VDN_DATA(a), double* tangent1, VDN_DATA(b), double* tangent2)
{
    VdnCorner k;
    TransitionGroup g;
    if (setCorner(k, VDN_TT_ARGS) != 0 || !std::isfinite(*px) || !std::isfinite(*py) || !std::isfinite(q3) ||
        !(q3 > 0.0))
        return -1;
    const Vec2 p{*px, *py};
    const double t = side == 1 ? k.tangent1Of(p) : k.tangent2Of(p);
    if (!(t > 0.0))
        return -2;
    // Only the ratios to q3 count: 60, 40, 100 and 30, 20, 50 describe the same shape, and the
    // tangent length t sets its size. This is why q3 must be positive.
    const int code = vdn::buildGroupByTangent(k, q1 / q3, q2 / q3, side, t, g);
    if (code != 0)
        return code;
    *r = g.radius;
    return finishGroup(k, g, ccx, ccy, t1x, t1y, t2x, t2y, arcLength, VDN_DATA_ARGS(a), tangent1,
                       VDN_DATA_ARGS(b), tangent2);
}

} // namespace

// These names carry no fixed meaning: u1 is point1.x in the exports with U4 but the radius in
// those with U5 or U6, as finishBiclothoid assigns them.
#define U4 double *u1, double *u2, double *u3, double *u4
#define U5 U4, double* u5
#define U6 U5, double* u6

extern "C"
{

    // In B1 to B4 the JCL variant returns 0 even if the group overruns the given segments, while
    // the JCS twin returns -3 for it.
    int VD_JCL_B1(VDN_TT, double* r, U4, VDN_DATA(a), VDN_DATA(b))
    {
        return b1(VDN_TT_ARGS, r, {{u1, u2, u3, u4}, 4}, Fit::Ignore, VDN_DATA_ARGS(a), VDN_DATA_ARGS(b));
    }
    int VD_JCS_B1(VDN_TT, double* r, U4, VDN_DATA(a), VDN_DATA(b))
    {
        return b1(VDN_TT_ARGS, r, {{u1, u2, u3, u4}, 4}, Fit::Refuse, VDN_DATA_ARGS(a), VDN_DATA_ARGS(b));
    }
    int VD_JCL_B2(VDN_TT, double* px, double* py, U4, VDN_DATA(a), VDN_DATA(b))
    {
        return bPoint(VDN_TT_ARGS, px, py, 1.0, 1, {{u1, u2, u3, u4}, 4}, Fit::Ignore, VDN_DATA_ARGS(a),
                      VDN_DATA_ARGS(b));
    }
    int VD_JCS_B2(VDN_TT, double* px, double* py, U4, VDN_DATA(a), VDN_DATA(b))
    {
        return bPoint(VDN_TT_ARGS, px, py, 1.0, 1, {{u1, u2, u3, u4}, 4}, Fit::Refuse, VDN_DATA_ARGS(a),
                      VDN_DATA_ARGS(b));
    }
    int VD_JCL_B3(VDN_TT, double* px, double* py, U4, VDN_DATA(a), VDN_DATA(b))
    {
        return bPoint(VDN_TT_ARGS, px, py, 1.0, 2, {{u1, u2, u3, u4}, 4}, Fit::Ignore, VDN_DATA_ARGS(a),
                      VDN_DATA_ARGS(b));
    }
    int VD_JCS_B3(VDN_TT, double* px, double* py, U4, VDN_DATA(a), VDN_DATA(b))
    {
        return bPoint(VDN_TT_ARGS, px, py, 1.0, 2, {{u1, u2, u3, u4}, 4}, Fit::Refuse, VDN_DATA_ARGS(a),
                      VDN_DATA_ARGS(b));
    }
    int VD_JCL_B4(VDN_TT, double* length, U5, VDN_DATA(a), VDN_DATA(b))
    {
        return b4(VDN_TT_ARGS, length, {{u1, u2, u3, u4, u5}, 5}, Fit::Ignore, VDN_DATA_ARGS(a),
                  VDN_DATA_ARGS(b));
    }
    int VD_JCS_B4(VDN_TT, double* length, U5, VDN_DATA(a), VDN_DATA(b))
    {
        return b4(VDN_TT_ARGS, length, {{u1, u2, u3, u4, u5}, 5}, Fit::Refuse, VDN_DATA_ARGS(a),
                  VDN_DATA_ARGS(b));
    }
    // From B5 on, the JCL variant reports a poor fit as a positive remark with the outputs filled,
    // so callers must not take every non-zero code for a failure.
    int VD_JCL_B5(VDN_TT, double* px, double* py, double* ratio, U6, VDN_DATA(a), VDN_DATA(b))
    {
        return bPoint(VDN_TT_ARGS, px, py, *ratio, 1, {{u1, u2, u3, u4, u5, u6}, 6}, Fit::Remark,
                      VDN_DATA_ARGS(a), VDN_DATA_ARGS(b));
    }
    int VD_JCS_B5(VDN_TT, double* px, double* py, double* ratio, U6, VDN_DATA(a), VDN_DATA(b))
    {
        return bPoint(VDN_TT_ARGS, px, py, *ratio, 1, {{u1, u2, u3, u4, u5, u6}, 6}, Fit::Refuse,
                      VDN_DATA_ARGS(a), VDN_DATA_ARGS(b));
    }
    int VD_JCL_B7(VDN_TT, double* r, double* ratio, U6, VDN_DATA(a), VDN_DATA(b))
    {
        return b7(VDN_TT_ARGS, r, ratio, {{u1, u2, u3, u4, u5, u6}, 6}, Fit::Remark, VDN_DATA_ARGS(a),
                  VDN_DATA_ARGS(b));
    }
    int VD_JCS_B7(VDN_TT, double* r, double* ratio, U6, VDN_DATA(a), VDN_DATA(b))
    {
        return b7(VDN_TT_ARGS, r, ratio, {{u1, u2, u3, u4, u5, u6}, 6}, Fit::Refuse, VDN_DATA_ARGS(a),
                  VDN_DATA_ARGS(b));
    }
    int VD_JCL_B8(VDN_TT, double* length1, double* length2, U5, VDN_DATA(a), VDN_DATA(b))
    {
        return b8(VDN_TT_ARGS, length1, length2, {{u1, u2, u3, u4, u5}, 5}, Fit::Remark, VDN_DATA_ARGS(a),
                  VDN_DATA_ARGS(b));
    }
    int VD_JCS_B8(VDN_TT, double* length1, double* length2, U5, VDN_DATA(a), VDN_DATA(b))
    {
        return b8(VDN_TT_ARGS, length1, length2, {{u1, u2, u3, u4, u5}, 5}, Fit::Refuse, VDN_DATA_ARGS(a),
                  VDN_DATA_ARGS(b));
    }
    // Same as B5 except that the point fixes the tangent length on the second side; the ratio
    // still reads first : second.
    int VD_JCL_B9(VDN_TT, double* px, double* py, double* ratio, U6, VDN_DATA(a), VDN_DATA(b))
    {
        return bPoint(VDN_TT_ARGS, px, py, *ratio, 2, {{u1, u2, u3, u4, u5, u6}, 6}, Fit::Remark,
                      VDN_DATA_ARGS(a), VDN_DATA_ARGS(b));
    }
    int VD_JCS_B9(VDN_TT, double* px, double* py, double* ratio, U6, VDN_DATA(a), VDN_DATA(b))
    {
        return bPoint(VDN_TT_ARGS, px, py, *ratio, 2, {{u1, u2, u3, u4, u5, u6}, 6}, Fit::Refuse,
                      VDN_DATA_ARGS(a), VDN_DATA_ARGS(b));
    }

// Here r leads the list because D1 and D2 read it before overwriting it. The D3 list has it after
// arcLength, so the two lists are not interchangeable although all their pointers are double*.
#define VDN_D1_OUT                                                                                           \
    double *r, double *ccx, double *ccy, double *t1x, double *t1y, double *t2x, double *t2y,                 \
        double *arcLength, VDN_DATA(a), double *tangent1, VDN_DATA(b), double *tangent2
#define VDN_D1_OUT_ARGS                                                                                      \
    r, ccx, ccy, t1x, t1y, t2x, t2y, arcLength, VDN_DATA_ARGS(a), tangent1, VDN_DATA_ARGS(b), tangent2
#define VDN_D3_OUT                                                                                           \
    double *ccx, double *ccy, double *t1x, double *t1y, double *t2x, double *t2y, double *arcLength,         \
        double *r, VDN_DATA(a), double *tangent1, VDN_DATA(b), double *tangent2
#define VDN_D3_OUT_ARGS                                                                                      \
    ccx, ccy, t1x, t1y, t2x, t2y, arcLength, r, VDN_DATA_ARGS(a), tangent1, VDN_DATA_ARGS(b), tangent2

    int VD_JCL_D1(VDN_TT, double* length1, double* length2, VDN_D1_OUT)
    {
        return d1(VDN_TT_ARGS, *length1, *length2, VDN_D1_OUT_ARGS);
    }
    // Swaps the two lengths on the way in only: the a block still receives the entry spiral, which
    // now has length2.
    int VD_JCL_D1S(VDN_TT, double* length1, double* length2, VDN_D1_OUT)
    {
        return d1(VDN_TT_ARGS, *length2, *length1, VDN_D1_OUT_ARGS);
    }
    int VD_JCL_D2(VDN_TT, VDN_D1_OUT)
    {
        return d2(VDN_TT_ARGS, VDN_D1_OUT_ARGS);
    }
    // The lengths follow from the given centre, so there is no pair of inputs to exchange and the
    // call equals that of D2.
    int VD_JCL_D2S(VDN_TT, VDN_D1_OUT)
    {
        return d2(VDN_TT_ARGS, VDN_D1_OUT_ARGS);
    }
    int VD_JCL_D3(VDN_TT, double* px, double* py, double* q1, double* q2, double* q3, VDN_D3_OUT)
    {
        return dPoint(VDN_TT_ARGS, px, py, *q1, *q2, *q3, 1, VDN_D3_OUT_ARGS);
    }
    // Exchanges q1 and q2, so the entry spiral is proportioned by q2, while the point is still
    // measured along the first tangent.
    int VD_JCL_D3S(VDN_TT, double* px, double* py, double* q1, double* q2, double* q3, VDN_D3_OUT)
    {
        return dPoint(VDN_TT_ARGS, px, py, *q2, *q1, *q3, 1, VDN_D3_OUT_ARGS);
    }
    int VD_JCL_D4(VDN_TT, double* px, double* py, double* q1, double* q2, double* q3, VDN_D3_OUT)
    {
        return dPoint(VDN_TT_ARGS, px, py, *q1, *q2, *q3, 2, VDN_D3_OUT_ARGS);
    }
    // The proportions are exchanged as in D3S; the side stays 2, so the point still fixes the
    // second tangent length.
    int VD_JCL_D4S(VDN_TT, double* px, double* py, double* q1, double* q2, double* q3, VDN_D3_OUT)
    {
        return dPoint(VDN_TT_ARGS, px, py, *q2, *q1, *q3, 2, VDN_D3_OUT_ARGS);
    }

} // extern "C"
