/*
 * Stores a non-rational B-spline curve as degree, knots and control points, optionally backed by
 * fit points and end tangents from which fit() rebuilds it. Evaluation runs through evaluate(),
 * which wraps the parameter of a periodic curve, finds the knot span and sums the basis functions;
 * point search, length and sampling build on it. Interpolation and degree elevation both fill a
 * banded system with basis values and solve it for control points. An empty control point list
 * means an empty curve; otherwise there are control points + degree + 1 knots.
 */
#include "ge/AcGeNurbCurve3d.h"

#include <algorithm>
#include <cmath>

namespace
{

// Sizes the stack arrays for basis functions, so no degree above kMaxDegree may reach them.
constexpr int kSize = AcGeNurbCurve3d::kMaxDegree + 1;

// The index of the knot span [U[span], U[span + 1]) that holds u, kept within the spans of
// the curve (p <= span <= n) so that parameters beyond the ends use the end spans.
int findSpanIn(const std::vector<double>& U, int n, int p, double u)
{
    // Steps back over empty spans so that the end parameter gets a span of positive width. With
    // knots 0,0,0,0,5,7,7,7,7, p = 3 and n = 4, u = 7 gives span 4, which is [5, 7).
    if (u >= U[n + 1])
    {
        int span = n;
        while (span > p && U[span] >= U[span + 1])
            --span;
        return span;
    }
    if (u <= U[p])
    {
        int span = p;
        while (span < n && U[span] >= U[span + 1])
            ++span;
        return span;
    }
    // u now lies strictly between U[p] and U[n + 1], so bisection ends on a non-empty span. With
    // the knots above, u = 5 gives span 4, because a span includes its left knot and excludes its
    // right one.
    int low = p;
    int high = n + 1;
    int mid = (low + high) / 2;
    while (u < U[mid] || u >= U[mid + 1])
    {
        if (u < U[mid])
            high = mid;
        else
            low = mid;
        mid = (low + high) / 2;
    }
    return mid;
}

// The non-zero basis functions of degree p on `span` and their derivatives up to nd:
// ders[k][j] is the k-th derivative of N(span - p + j, p) at u.
void dersBasis(const std::vector<double>& U, int p, int span, double u, int nd, double ders[kSize][kSize])
{
    // The upper triangle with the diagonal collects the basis values, degree j in column j; the
    // lower triangle keeps the knot differences, which the derivative part divides by again.
    double ndu[kSize][kSize];
    double left[kSize];
    double right[kSize];
    double a[2][kSize];
    ndu[0][0] = 1.0;
    for (int j = 1; j <= p; ++j)
    {
        left[j] = u - U[span + 1 - j];
        right[j] = U[span + j] - u;
        double saved = 0.0;
        for (int r = 0; r < j; ++r)
        {
            // This difference covers the span itself, so it is positive as long as the span is not
            // empty. For degree 1 on [2, 6] at u = 3, left is 1, right is 3 and the difference 4,
            // giving basis values 3/4 and 1/4.
            ndu[j][r] = right[r + 1] + left[j - r];
            const double temp = ndu[r][j - 1] / ndu[j][r];
            ndu[r][j] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        ndu[j][j] = saved;
    }
    for (int j = 0; j <= p; ++j)
        ders[0][j] = ndu[j][p];
    // Derivatives above the degree are zero and their rows are not written here, so the caller
    // must not read rows beyond min(nd, p).
    const int n = std::min(nd, p);
    for (int r = 0; r <= p; ++r)
    {
        // The two rows of `a` take turns holding the coefficients of the previous and the current
        // derivative order; s1 and s2 tell which is which.
        int s1 = 0;
        int s2 = 1;
        a[0][0] = 1.0;
        for (int k = 1; k <= n; ++k)
        {
            double d = 0.0;
            const int rk = r - k;
            const int pk = p - k;
            if (r >= k)
            {
                a[s2][0] = a[s1][0] / ndu[pk + 1][rk];
                d = a[s2][0] * ndu[rk][pk];
            }
            // j1 and j2 keep the indices inside the stored triangle; terms outside it belong to
            // basis functions that vanish on this span.
            const int j1 = rk >= -1 ? 1 : -rk;
            const int j2 = (r - 1 <= pk) ? k - 1 : p - r;
            for (int j = j1; j <= j2; ++j)
            {
                a[s2][j] = (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j];
                d += a[s2][j] * ndu[rk + j][pk];
            }
            if (r <= pk)
            {
                a[s2][k] = -a[s1][k - 1] / ndu[pk + 1][r];
                d += a[s2][k] * ndu[r][pk];
            }
            ders[k][r] = d;
            std::swap(s1, s2);
        }
    }
    // The loops above leave out the factor p! / (p - k)!. For a cubic it runs 3, 6, 6 for the
    // first, second and third derivative.
    double factor = p;
    for (int k = 1; k <= n; ++k)
    {
        for (int j = 0; j <= p; ++j)
            ders[k][j] *= factor;
        factor *= (p - k);
    }
}

// A banded linear system with point right-hand sides, solved by Gaussian elimination
// without pivoting. The systems here are B-spline collocation matrices at increasing sites
// (totally positive), for which elimination without pivoting is stable.
class BandSystem
{
public:
    // Each row stores only the 2 * bw + 1 entries around the diagonal, all zero at first, so
    // memory grows linearly with the number of control points.
    BandSystem(int n, int bw) : mN(n), mBw(bw), mA(static_cast<size_t>(n) * (2 * bw + 1), 0.0), mB(n) {}
    // Valid only for |j - i| <= bw; nothing checks this, so callers test it before writing. With
    // bw = 3, row 2 and column 1 map to 2 * 7 + (1 - 2 + 3) = 16.
    double& at(int i, int j) { return mA[static_cast<size_t>(i) * (2 * mBw + 1) + (j - i + mBw)]; }
    AcGeVector3d& rhs(int i) { return mB[i]; }
    // Elimination overwrites the matrix and the right-hand sides, so a system can be solved once.
    // On false, `x` is left as it was.
    bool solve(std::vector<AcGePoint3d>& x)
    {
        for (int k = 0; k < mN; ++k)
        {
            const double piv = at(k, k);
            // Written as a negated comparison so that a NaN pivot fails as well as a vanishing
            // one.
            if (!(std::fabs(piv) > 1e-300))
                return false;
            for (int i = k + 1; i <= std::min(mN - 1, k + mBw); ++i)
            {
                const double f = at(i, k) / piv;
                if (f == 0.0)
                    continue;
                // Row k has no entries beyond column k + bw, and without row swaps elimination
                // adds none, so the band never widens.
                for (int j = k; j <= std::min(mN - 1, k + mBw); ++j)
                    at(i, j) -= f * at(k, j);
                mB[i] -= f * mB[k];
            }
        }
        x.assign(mN, AcGePoint3d());
        // Back substitution from the last row up; each row needs only the bw unknowns after it,
        // which are already known.
        for (int i = mN - 1; i >= 0; --i)
        {
            AcGeVector3d s = mB[i];
            for (int j = i + 1; j <= std::min(mN - 1, i + mBw); ++j)
                s -= at(i, j) * x[j].asVector();
            s /= at(i, i);
            x[i] = AcGePoint3d(s.x, s.y, s.z);
        }
        return true;
    }

private:
    int mN;
    int mBw;
    std::vector<double> mA;
    std::vector<AcGeVector3d> mB;
};

// Bessel's end derivative: that of the parabola through three points at chord parameters.
AcGeVector3d besselDerivative(const AcGePoint3d& q0, const AcGePoint3d& q1, const AcGePoint3d& q2, double h0,
                              double h1)
{
    // d1 and d2 are the slopes of the two chords, and the result is d1 - h0 * (d2 - d1) / (h0 +
    // h1). For values 0, 1, 4 at unit spacing the slopes are 1 and 3, giving (3 * 1 - 3) / 2 = 0,
    // the slope of t * t at 0. Both h0 and h1 must be non-zero.
    const AcGeVector3d d1 = (q1 - q0) / h0;
    const AcGeVector3d d2 = (q2 - q1) / h1;
    return ((2.0 * h0 + h1) * d1 - h0 * d2) / (h0 + h1);
}

} // namespace

AcGeNurbCurve3d::AcGeNurbCurve3d() = default;

// Without tangents, fit() estimates the end directions from the points.
AcGeNurbCurve3d::AcGeNurbCurve3d(const AcGePoint3dArray& fitPoints, const AcGeTol& fitTolerance)
    : AcGeNurbCurve3d(fitPoints, AcGeVector3d(), AcGeVector3d(), false, false, fitTolerance)
{
}

AcGeNurbCurve3d::AcGeNurbCurve3d(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent,
                                 const AcGeVector3d& endTangent, bool startTangentDefined,
                                 bool endTangentDefined, const AcGeTol& fitTolerance)
    : mHasFitData(true), mFitTol(fitTolerance), mStartTangent(startTangent), mEndTangent(endTangent)
{
    // A zero vector has no direction, so it counts as undefined even when its flag is set.
    // Undefined tangents are stored as zero vectors, which getFitData hands out.
    mStartTangentDefined = startTangentDefined && !startTangent.isZeroLength();
    mEndTangentDefined = endTangentDefined && !endTangent.isZeroLength();
    if (!mStartTangentDefined)
        mStartTangent = AcGeVector3d();
    if (!mEndTangentDefined)
        mEndTangent = AcGeVector3d();
    // Drops a point that coincides with the last one kept, because fit() divides by the distances
    // between neighbours. Only neighbours are compared, so a final point equal to the first
    // survives and closes the curve.
    for (const AcGePoint3d& p : fitPoints)
        if (mFitPoints.empty() || !mFitPoints.back().isEqualTo(p, mFitTol))
            mFitPoints.push_back(p);
    fit();
}

void AcGeNurbCurve3d::fit()
{
    // Everything derived is rebuilt here, including the periodic flag; a caller that wants to keep
    // that flag must save it first.
    mPeriodic = false;
    mKnots.clear();
    mCtrl.clear();
    const int count = static_cast<int>(mFitPoints.size());
    if (count == 0)
    {
        mDegree = 1;
        return;
    }
    if (count == 1)
    {
        // A single point becomes a degree 1 curve over [0, 1] whose two control points coincide,
        // so every parameter evaluates to that point.
        mDegree = 1;
        mKnots = {0.0, 0.0, 1.0, 1.0};
        mCtrl = {mFitPoints[0], mFitPoints[0]};
        return;
    }
    // Cubic with a knot at every fit point; n + 3 control points for n + 1 fit points. The two
    // end derivatives fix the second and the second-last control point.
    const int n = count - 1;
    // For 4 fit points n is 3: 6 control points and 4 + 2 + 4 = 10 knots, which matches 6 + 3 + 1.
    const int p = 3;
    // Parameters are accumulated chord lengths: points (0,0,0), (3,4,0), (3,4,2) get 0, 5, 7.
    std::vector<double> ub(count, 0.0);
    for (int k = 1; k <= n; ++k)
        ub[k] = ub[k - 1] + mFitPoints[k].distanceTo(mFitPoints[k - 1]);
    const double total = ub[n];

    AcGeVector3d d0;
    AcGeVector3d dn;
    // Given tangents supply only a direction. Unit length suits the chord-length parameters, along
    // which the curve moves at a speed of about 1.
    if (mStartTangentDefined)
        d0 = mStartTangent.normal();
    else if (count == 2)
        d0 = (mFitPoints[1] - mFitPoints[0]) / total;
    else
        d0 = besselDerivative(mFitPoints[0], mFitPoints[1], mFitPoints[2], ub[1], ub[2] - ub[1]);
    if (mEndTangentDefined)
        dn = mEndTangent.normal();
    else if (count == 2)
        dn = (mFitPoints[1] - mFitPoints[0]) / total;
    else
        dn = -besselDerivative(mFitPoints[n], mFitPoints[n - 1], mFitPoints[n - 2], ub[n] - ub[n - 1],
                               ub[n - 1] - ub[n - 2]);

    mDegree = p;
    // Four equal knots at each end make the cubic start and end exactly on its outer control
    // points.
    mKnots.assign(4, 0.0);
    for (int k = 1; k < n; ++k)
        mKnots.push_back(ub[k]);
    mKnots.insert(mKnots.end(), 4, total);

    const int numCtrl = n + 3;
    BandSystem sys(numCtrl, p);
    sys.at(0, 0) = 1.0;
    sys.rhs(0) = mFitPoints[0].asVector();
    sys.at(1, 1) = 1.0;
    // A clamped cubic starts with derivative 3 * (P1 - P0) / ub[1]; solved for P1 this gives the
    // row. Two points 6 apart without tangents yield control points at 0, 2, 4 and 6 along the
    // line.
    sys.rhs(1) = mFitPoints[0].asVector() + (ub[1] / 3.0) * d0;
    for (int k = 1; k < n; ++k)
    {
        // Fit point k goes to row k + 1, behind the two start conditions. At its knot the
        // functions k to k + 2 carry the value, which centres the row on the diagonal.
        const int row = k + 1;
        const int span = findSpanIn(mKnots, numCtrl - 1, p, ub[k]);
        double ders[kSize][kSize];
        dersBasis(mKnots, p, span, ub[k], 0, ders);
        for (int j = 0; j <= p; ++j)
        {
            const int col = span - p + j;
            if (std::abs(col - row) <= p)
                sys.at(row, col) = ders[0][j];
        }
        sys.rhs(row) = mFitPoints[k].asVector();
    }
    sys.at(n + 1, n + 1) = 1.0;
    // The mirror image of the start condition, stepping back from the last point by a third of the
    // last knot interval.
    sys.rhs(n + 1) = mFitPoints[n].asVector() - ((total - ub[n - 1]) / 3.0) * dn;
    sys.at(n + 2, n + 2) = 1.0;
    sys.rhs(n + 2) = mFitPoints[n].asVector();
    if (!sys.solve(mCtrl))
    {
        // Distinct chord parameters keep the system regular; this only guards against
        // non-finite input. The fit polygon itself then stands for the curve.
        mDegree = 1;
        // Degree 1 needs each end parameter twice: the loop adds every ub once, and this line and
        // the final push_back supply the extra copies.
        mKnots.assign(1, 0.0);
        for (int k = 0; k <= n; ++k)
            mKnots.push_back(ub[k]);
        mKnots.push_back(total);
        mCtrl = mFitPoints;
    }
}

AcGePoint3d AcGeNurbCurve3d::controlPointAt(int idx) const
{
    // The origin is also a legal control point, so callers that must tell the two apart have to
    // check the index themselves.
    if (idx < 0 || idx >= numControlPoints())
        return AcGePoint3d::kOrigin;
    return mCtrl[idx];
}

double AcGeNurbCurve3d::knotAt(int idx) const
{
    if (idx < 0 || idx >= numKnots())
        return 0.0;
    return mKnots[idx];
}

int AcGeNurbCurve3d::numFitPoints() const
{
    // Curves without fit data report 0, which makes getFitPointAt reject every index.
    return mHasFitData ? static_cast<int>(mFitPoints.size()) : 0;
}

bool AcGeNurbCurve3d::getFitPointAt(int index, AcGePoint3d& point) const
{
    if (index < 0 || index >= numFitPoints())
        return false;
    point = mFitPoints[index];
    return true;
}

bool AcGeNurbCurve3d::getFitData(AcGePoint3dArray& fitPoints, AcGeTol& fitTolerance, bool& tangentsExist,
                                 AcGeVector3d& startTangent, AcGeVector3d& endTangent) const
{
    if (!mHasFitData)
        return false;
    // The output array is emptied first, so its earlier content is replaced rather than extended.
    // When the curve has no fit data, no output is touched.
    fitPoints.setLogicalLength(0);
    for (const AcGePoint3d& p : mFitPoints)
        fitPoints.append(p);
    fitTolerance = mFitTol;
    // True when either end has a tangent; the end without one is recognizable by its zero vector.
    tangentsExist = mStartTangentDefined || mEndTangentDefined;
    startTangent = mStartTangent;
    endTangent = mEndTangent;
    return true;
}

bool AcGeNurbCurve3d::setFitTangents(const AcGeVector3d& startTangent, const AcGeVector3d& endTangent)
{
    if (!mHasFitData)
        return false;
    // A zero vector clears the tangent at that end, and fit() falls back to its own estimate
    // there.
    mStartTangentDefined = !startTangent.isZeroLength();
    mEndTangentDefined = !endTangent.isZeroLength();
    mStartTangent = mStartTangentDefined ? startTangent : AcGeVector3d();
    mEndTangent = mEndTangentDefined ? endTangent : AcGeVector3d();
    // fit() resets the periodic flag, so it is saved and then restored only if the new curve is
    // still closed.
    const bool periodic = mPeriodic;
    fit();
    mPeriodic = periodic && isClosed();
    return true;
}

AcGeNurbCurve3d& AcGeNurbCurve3d::purgeFitData()
{
    // Control points and knots stay, so the shape is unchanged; from here on setFitTangents
    // refuses and makeClosed takes its branch without fit data.
    mHasFitData = false;
    mFitPoints.clear();
    mStartTangentDefined = false;
    mEndTangentDefined = false;
    mStartTangent = AcGeVector3d();
    mEndTangent = AcGeVector3d();
    return *this;
}

AcGeNurbCurve3d& AcGeNurbCurve3d::elevateDegree(int plusDegree)
{
    if (plusDegree <= 0 || mCtrl.empty() || mDegree + plusDegree > kMaxDegree)
        return *this;
    // The elevated curve lies in the larger spline space, so interpolating the curve at the
    // Greville abscissae of the new knot vector reproduces it exactly.
    const int q = mDegree + plusDegree;
    // The new knots stay local until the solve has succeeded, because evaluate() below still reads
    // the old curve from the members.
    std::vector<double> knots;
    const size_t count = mKnots.size();
    for (size_t i = 0; i < count;)
    {
        size_t j = i;
        while (j < count && mKnots[j] == mKnots[i])
            ++j;
        const bool end = i == 0 || j == count;
        // Raising the degree by one needs one more copy of each interior knot to keep its
        // smoothness. Cubic knots 0,0,0,0,1,2,2,2,2 raised by 1 become five 0s, two 1s and five
        // 2s: 12 knots and 12 - 4 - 1 = 7 control points.
        const size_t mult = end ? static_cast<size_t>(q + 1) : (j - i) + plusDegree;
        knots.insert(knots.end(), mult, mKnots[i]);
        i = j;
    }
    const int numCtrl = static_cast<int>(knots.size()) - q - 1;
    BandSystem sys(numCtrl, q);
    for (int i = 0; i < numCtrl; ++i)
    {
        // The site for control point i is the mean of the q knots after knots[i]. This puts one
        // site under each basis function, which keeps the system solvable.
        double xi = 0.0;
        for (int j = 1; j <= q; ++j)
            xi += knots[i + j];
        xi /= q;
        const int span = findSpanIn(knots, numCtrl - 1, q, xi);
        double ders[kSize][kSize];
        dersBasis(knots, q, span, xi, 0, ders);
        for (int j = 0; j <= q; ++j)
        {
            const int col = span - q + j;
            if (std::abs(col - i) <= q)
                sys.at(i, col) = ders[0][j];
        }
        AcGeVector3d v[1];
        evaluate(xi, 0, v);
        sys.rhs(i) = v[0];
    }
    std::vector<AcGePoint3d> ctrl;
    if (!sys.solve(ctrl))
        return *this;
    mDegree = q;
    mKnots = std::move(knots);
    mCtrl = std::move(ctrl);
    // Fit data would no longer match: a later refit would turn the curve back into a cubic.
    purgeFitData();
    return *this;
}

AcGeNurbCurve3d& AcGeNurbCurve3d::makeClosed()
{
    if (mCtrl.empty() || isClosed())
        return *this;
    if (mHasFitData)
    {
        // Repeating the first fit point and refitting gives a smooth curve through the closing
        // point as well, instead of a straight piece. End tangents that were set still apply.
        mFitPoints.push_back(mFitPoints.front());
        fit();
        return *this;
    }
    // A straight piece of the same degree: the end knot loses one copy (a C0 joint) and the
    // new piece runs over a parameter range equal to its length.
    const AcGePoint3d from = mCtrl.back();
    const AcGePoint3d to = mCtrl.front();
    const double end = mKnots.back();
    const double span = from.distanceTo(to);
    mKnots.pop_back();
    // For degree 2, knots 0,0,0,5,5,5 and a gap of 4 become 0,0,0,5,5,9,9,9. That is 8 knots for 3
    // + 2 = 5 control points, since 5 + 2 + 1 = 8.
    mKnots.insert(mKnots.end(), mDegree + 1, end + span);
    // Evenly spaced control points make the added piece a straight line run at constant speed. i
    // starts at 1 because the piece shares its first control point with the old end.
    for (int i = 1; i <= mDegree; ++i)
        mCtrl.push_back(from + (to - from) * (static_cast<double>(i) / mDegree));
    return *this;
}

AcGeNurbCurve3d& AcGeNurbCurve3d::makePeriodic()
{
    // An open or empty curve is left as it is. The flag changes only how parameters are wrapped;
    // knots and control points stay the same.
    if (!mCtrl.empty() && isClosed())
        mPeriodic = true;
    return *this;
}

AcGeNurbCurve3d& AcGeNurbCurve3d::makeNonPeriodic()
{
    mPeriodic = false;
    return *this;
}

bool AcGeNurbCurve3d::isPeriodic(double& period) const
{
    if (!mPeriodic)
        return false;
    period = mKnots.back() - mKnots.front();
    return true;
}

bool AcGeNurbCurve3d::isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol) const
{
    if (other.type() != AcGe::kNurbCurve3d)
        return false;
    const auto& o = static_cast<const AcGeNurbCurve3d&>(other);
    // Sizes are compared before the entries, so the loops below can index both curves alike. Fit
    // data and the periodic flag take no part, and curves of the same shape with different knots
    // are unequal.
    if (o.mDegree != mDegree || o.mKnots.size() != mKnots.size() || o.mCtrl.size() != mCtrl.size())
        return false;
    for (size_t i = 0; i < mKnots.size(); ++i)
        if (std::fabs(o.mKnots[i] - mKnots[i]) > tol.equalPoint())
            return false;
    for (size_t i = 0; i < mCtrl.size(); ++i)
        if (!o.mCtrl[i].isEqualTo(mCtrl[i], tol))
            return false;
    return true;
}

AcGeNurbCurve3d& AcGeNurbCurve3d::transformBy(const AcGeMatrix3d& xfm)
{
    // Moving the control points moves the whole curve under an affine map, so the knots stay and
    // nothing is refitted. Fit points and tangents move along so that a later refit starts from
    // the new position.
    for (AcGePoint3d& p : mCtrl)
        p.transformBy(xfm);
    for (AcGePoint3d& p : mFitPoints)
        p.transformBy(xfm);
    mStartTangent.transformBy(xfm);
    mEndTangent.transformBy(xfm);
    return *this;
}

void AcGeNurbCurve3d::getInterval(AcGeInterval& range) const
{
    if (mCtrl.empty())
        range.set(0.0, 0.0);
    else
        range.set(mKnots[mDegree], mKnots[mCtrl.size()]);
}

AcGeNurbCurve3d& AcGeNurbCurve3d::reverseParam()
{
    if (!mKnots.empty())
    {
        // Mirroring the knots about their middle keeps the parameter range: 0,0,1,4,4 becomes
        // 0,0,3,4,4, and the point formerly at t is now at sum - t.
        const double sum = mKnots.front() + mKnots.back();
        std::vector<double> knots(mKnots.size());
        for (size_t i = 0; i < mKnots.size(); ++i)
            knots[i] = sum - mKnots[mKnots.size() - 1 - i];
        mKnots = std::move(knots);
    }
    std::reverse(mCtrl.begin(), mCtrl.end());
    std::reverse(mFitPoints.begin(), mFitPoints.end());
    // The tangents trade places and change sign, since the curve now runs the other way.
    std::swap(mStartTangent, mEndTangent);
    std::swap(mStartTangentDefined, mEndTangentDefined);
    mStartTangent.negate();
    mEndTangent.negate();
    return *this;
}

double AcGeNurbCurve3d::wrap(double param) const
{
    if (!mPeriodic || mKnots.empty())
        return param;
    const double a = mKnots[mDegree];
    const double b = mKnots[mCtrl.size()];
    const double period = b - a;
    // Both ends pass through unchanged, so the end parameter is not folded back to the start.
    if (!(period > 0.0) || (param >= a && param <= b))
        return param;
    // fmod keeps the sign of its first argument, hence the correction below. On [0, 10], 12
    // becomes 2, and -3 becomes -3 + 10 = 7.
    double t = std::fmod(param - a, period);
    if (t < 0.0)
        t += period;
    return a + t;
}

int AcGeNurbCurve3d::findSpan(double u) const
{
    return findSpanIn(mKnots, static_cast<int>(mCtrl.size()) - 1, mDegree, u);
}

void AcGeNurbCurve3d::evaluate(double u, int nd, AcGeVector3d* out) const
{
    // `out` must hold nd + 1 vectors. Clearing them all first gives an empty curve zeros and
    // leaves derivatives above the degree at zero.
    for (int k = 0; k <= nd; ++k)
        out[k] = AcGeVector3d();
    if (mCtrl.empty())
        return;
    u = wrap(u);
    const int span = findSpan(u);
    double ders[kSize][kSize];
    const int n = std::min(nd, mDegree);
    dersBasis(mKnots, mDegree, span, u, n, ders);
    for (int k = 0; k <= n; ++k)
        for (int j = 0; j <= mDegree; ++j)
            out[k] += ders[k][j] * mCtrl[span - mDegree + j].asVector();
}

AcGePoint3d AcGeNurbCurve3d::evalPoint(double param) const
{
    AcGeVector3d v[1];
    evaluate(param, 0, v);
    return AcGePoint3d(v[0].x, v[0].y, v[0].z);
}

AcGePoint3d AcGeNurbCurve3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const
{
    derivArray.setLogicalLength(0);
    AcGeVector3d v[kSize];
    // The local array ends at kMaxDegree. Higher orders are appended as zero vectors, so the
    // caller still gets numDeriv entries, with derivative k at index k - 1.
    const int nd = std::clamp(numDeriv, 0, kMaxDegree);
    evaluate(param, nd, v);
    for (int k = 1; k <= std::max(numDeriv, 0); ++k)
        derivArray.append(k <= nd ? v[k] : AcGeVector3d());
    return AcGePoint3d(v[0].x, v[0].y, v[0].z);
}

// The tolerance is unused; the search stops by its own fixed limits. The result lies between the
// first and last curve parameter.
double AcGeNurbCurve3d::paramOf(const AcGePoint3d& pnt, const AcGeTol&) const
{
    if (mCtrl.empty())
        return 0.0;
    const double a = mKnots[mDegree];
    const double b = mKnots[mCtrl.size()];
    // Coarse search over every knot span, then Newton on (C(t) - P) . C'(t) = 0 within the
    // neighbouring samples.
    constexpr int kSamples = 16;
    double best = a;
    double bestDist = evalPoint(a).distanceTo(pnt);
    double step = 0.0; // the widest sample spacing: the minimum lies within it of the best sample
    for (size_t i = mDegree; i < mCtrl.size(); ++i)
    {
        const double u0 = mKnots[i];
        const double u1 = mKnots[i + 1];
        if (!(u1 > u0))
            continue;
        const double h = (u1 - u0) / kSamples;
        step = std::max(step, h);
        for (int s = 1; s <= kSamples; ++s)
        {
            // The last sample uses the knot itself, so rounding in u0 + s * h cannot miss or
            // overshoot it.
            const double t = s == kSamples ? u1 : u0 + s * h;
            const double d = evalPoint(t).distanceTo(pnt);
            if (d < bestDist)
            {
                bestDist = d;
                best = t;
            }
        }
    }
    // Bounding the refinement to the neighbourhood of the best sample keeps Newton from wandering
    // off to a different, more distant minimum.
    const double lo = std::max(a, best - step);
    const double hi = std::min(b, best + step);
    // Damped Newton: a step that does not bring the point closer is halved.
    double t = best;
    double dist = bestDist;
    for (int iter = 0; iter < 50; ++iter)
    {
        AcGeVector3d v[3];
        evaluate(t, 2, v);
        const AcGeVector3d diff = v[0] - pnt.asVector();
        // g and dg are the first and second derivatives of half the squared distance.
        const double g = diff.dotProduct(v[1]);
        const double dg = v[2].dotProduct(diff) + v[1].lengthSqrd();
        // Where the distance is not convex, a Newton step could head for a maximum, so the best
        // parameter so far is returned.
        if (!(dg > 0.0))
            break;
        double delta = -g / dg;
        bool moved = false;
        for (int half = 0; half < 30 && !moved; ++half, delta *= 0.5)
        {
            const double next = std::clamp(t + delta, lo, hi);
            const double d = evalPoint(next).distanceTo(pnt);
            // A step is taken only if the distance does not grow. When clamping leaves t in place,
            // no halving can help, `moved` stays false and the outer loop ends.
            if (d <= dist && next != t)
            {
                moved = std::fabs(next - t) > 1e-15 * (1.0 + std::fabs(t));
                t = next;
                dist = d;
                if (!moved)
                    break;
            }
        }
        if (!moved)
            break;
    }
    return t;
}

AcGePoint3d AcGeNurbCurve3d::closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    return evalPoint(paramOf(pnt, tol));
}

double AcGeNurbCurve3d::gaussSpeed(double a, double b) const
{
    // Five-point Gauss-Legendre rule.
    static const double x[5] = {0.0, 0.5384693101056831, -0.5384693101056831, 0.9061798459386640,
                                -0.9061798459386640};
    static const double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                0.2369268850561891, 0.2369268850561891};
    // Maps the nodes from [-1, 1] to [a, b]; the weights sum to 2, so the factor `half` gives a
    // constant speed exactly b - a times that speed.
    const double half = 0.5 * (b - a);
    const double mid = 0.5 * (a + b);
    double sum = 0.0;
    for (int i = 0; i < 5; ++i)
    {
        AcGeVector3d v[2];
        evaluate(mid + half * x[i], 1, v);
        sum += w[i] * v[1].length();
    }
    return sum * half;
}

double AcGeNurbCurve3d::integrateSpeed(double a, double b, double whole, double tol, int depth) const
{
    const double mid = 0.5 * (a + b);
    const double left = gaussSpeed(a, mid);
    const double right = gaussSpeed(mid, b);
    // `whole` is the caller's estimate over the same interval. If the two halves together agree
    // with it, they are accepted; the depth limit ends the recursion where rounding keeps them
    // apart.
    if (depth >= 24 || std::fabs(left + right - whole) <= tol)
        return left + right;
    // Each half gets half the tolerance, so the parts together stay within the one requested.
    return integrateSpeed(a, mid, left, 0.5 * tol, depth + 1) +
           integrateSpeed(mid, b, right, 0.5 * tol, depth + 1);
}

double AcGeNurbCurve3d::length(double fromParam, double toParam, double tol) const
{
    if (mCtrl.empty())
        return 0.0;
    // Sorting the ends makes the length non-negative whichever way the range is given.
    const double lo = std::min(fromParam, toParam);
    const double hi = std::max(fromParam, toParam);
    // The floor keeps a zero or negative tolerance from driving every piece to the depth limit.
    const double eps = std::max(tol, 1e-13);
    // Piecewise over the knot spans, where the speed is smooth.
    std::vector<double> cuts{lo};
    // Comparing with the last cut skips repeated knots, which would give empty pieces.
    for (double k : mKnots)
        if (k > lo && k < hi && k > cuts.back())
            cuts.push_back(k);
    cuts.push_back(hi);
    double total = 0.0;
    for (size_t i = 0; i + 1 < cuts.size(); ++i)
        if (cuts[i + 1] > cuts[i])
            total += integrateSpeed(cuts[i], cuts[i + 1], gaussSpeed(cuts[i], cuts[i + 1]), eps, 0);
    return total;
}

void AcGeNurbCurve3d::sampleSpan(double t0, const AcGePoint3d& p0, double t1, const AcGePoint3d& p1,
                                 double eps, int depth, AcGePoint3dArray& pointArray,
                                 AcGeDoubleArray& paramArray) const
{
    const double tm = 0.5 * (t0 + t1);
    const AcGePoint3d pm = evalPoint(tm);
    // Distance of the middle point from the chord.
    const AcGeVector3d chord = p1 - p0;
    const double len2 = chord.lengthSqrd();
    // For a closed piece the chord has no length, so the distance to the start point is used
    // instead.
    double dev = pm.distanceTo(p0);
    if (len2 > 0.0)
    {
        // Clamping measures to the chord segment rather than its infinite line, so a middle point
        // beyond either end is noticed.
        const double s = std::clamp((pm - p0).dotProduct(chord) / len2, 0.0, 1.0);
        dev = pm.distanceTo(p0 + chord * s);
    }
    // The first two levels always split, giving at least 4 pieces per span, because an S-shaped
    // piece can have its middle on the chord. Level 16 ends the splitting at no more than 65536
    // pieces.
    if (depth < 16 && (depth < 2 || dev > eps))
    {
        sampleSpan(t0, p0, tm, pm, eps, depth + 1, pointArray, paramArray);
        sampleSpan(tm, pm, t1, p1, eps, depth + 1, pointArray, paramArray);
        return;
    }
    // Only the end of a piece is appended; its start is the end of the previous piece, or the
    // first point added by getSamplePoints.
    pointArray.append(p1);
    paramArray.append(t1);
}

void AcGeNurbCurve3d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                      AcGePoint3dArray& pointArray, AcGeDoubleArray& paramArray) const
{
    const double lo = std::min(fromParam, toParam);
    const double hi = std::max(fromParam, toParam);
    double extent = 0.0;
    for (const AcGePoint3d& p : mCtrl)
        extent = std::max(extent, p.distanceTo(mCtrl.front()));
    // Without a given tolerance, one is derived from the spread of the control points: an extent
    // of 999 gives 1e-6 * 1000 = 1e-3.
    const double eps = approxEps > 0.0 ? approxEps : 1e-6 * (1.0 + extent);
    pointArray.setLogicalLength(0);
    paramArray.setLogicalLength(0);
    AcGePoint3d prev = evalPoint(lo);
    pointArray.append(prev);
    paramArray.append(lo);
    double t = lo;
    for (double k : mKnots)
    {
        // Skips repeated knots and those outside the range. Cutting at the others puts a sample on
        // each joint, so corners are kept.
        if (k <= t || k >= hi)
            continue;
        const AcGePoint3d next = evalPoint(k);
        sampleSpan(t, prev, k, next, eps, 0, pointArray, paramArray);
        t = k;
        prev = next;
    }
    // Covers the stretch after the last knot inside the range; an empty range leaves the single
    // point at lo.
    if (hi > t)
        sampleSpan(t, prev, hi, evalPoint(hi), eps, 0, pointArray, paramArray);
}
