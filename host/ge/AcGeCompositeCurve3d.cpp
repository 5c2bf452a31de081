#include "ge/AcGeCompositeCurve3d.h"

#include <algorithm>
#include <cmath>

namespace
{

// Parameters this close to an end of the composite split nothing off.
constexpr double kSnap = 1e-12;

void pieceRange(const AcGeCurve3d& curve, double& lower, double& span)
{
    AcGeInterval range;
    curve.getInterval(range);
    lower = range.isBoundedBelow() ? range.lowerBound() : 0.0;
    const double upper = range.isBoundedAbove() ? range.upperBound() : lower;
    span = std::max(0.0, upper - lower);
}

} // namespace

AcGeCompositeCurve3d::AcGeCompositeCurve3d() = default;

AcGeCompositeCurve3d::AcGeCompositeCurve3d(const AcGeVoidPointerArray& curveList)
{
    setCurveList(curveList);
}

AcGeCompositeCurve3d::AcGeCompositeCurve3d(const AcGeCompositeCurve3d& src) : AcGeCurve3d(src)
{
    for (const AcGeCurve3d* c : src.mCurves)
        append(*c);
}

AcGeCompositeCurve3d& AcGeCompositeCurve3d::operator=(const AcGeCompositeCurve3d& src)
{
    if (this != &src)
    {
        AcGeCompositeCurve3d tmp(src);
        std::swap(mCurves, tmp.mCurves);
        std::swap(mLower, tmp.mLower);
        std::swap(mStart, tmp.mStart);
        std::swap(mEnd, tmp.mEnd);
    }
    return *this;
}

AcGeCompositeCurve3d::~AcGeCompositeCurve3d()
{
    clear();
}

void AcGeCompositeCurve3d::clear()
{
    for (AcGeCurve3d* c : mCurves)
        delete c;
    mCurves.clear();
    mLower.clear();
    mStart.clear();
    mEnd = 0.0;
}

void AcGeCompositeCurve3d::append(const AcGeCurve3d& curve)
{
    double lower = 0.0;
    double span = 0.0;
    pieceRange(curve, lower, span);
    mCurves.push_back(curve.copy());
    mLower.push_back(lower);
    mStart.push_back(mEnd);
    mEnd += span;
}

void AcGeCompositeCurve3d::getCurveList(AcGeVoidPointerArray& curveList) const
{
    curveList.setLogicalLength(0);
    for (const AcGeCurve3d* c : mCurves)
        curveList.append(c->copy());
}

AcGeCompositeCurve3d& AcGeCompositeCurve3d::setCurveList(const AcGeVoidPointerArray& curveList)
{
    // Copy first: the list may hold pieces of this very composite.
    std::vector<AcGeCurve3d*> copies;
    for (void* p : curveList)
        if (p != nullptr)
            copies.push_back(static_cast<const AcGeCurve3d*>(p)->copy());
    clear();
    for (AcGeCurve3d* c : copies)
    {
        append(*c);
        delete c;
    }
    return *this;
}

int AcGeCompositeCurve3d::pieceAt(double param) const
{
    if (mCurves.empty())
        return -1;
    const auto it = std::upper_bound(mStart.begin(), mStart.end(), param);
    if (it == mStart.begin())
        return 0;
    return static_cast<int>(it - mStart.begin()) - 1;
}

double AcGeCompositeCurve3d::globalToLocalParam(double param, int& segNum) const
{
    const int i = pieceAt(param);
    segNum = std::max(i, 0);
    if (i < 0)
        return param;
    return mLower[i] + (param - mStart[i]);
}

double AcGeCompositeCurve3d::localToGlobalParam(double param, int segNum) const
{
    if (mCurves.empty())
        return param;
    const int i = std::clamp(segNum, 0, numCurves() - 1);
    return mStart[i] + (param - mLower[i]);
}

bool AcGeCompositeCurve3d::isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol) const
{
    if (other.type() != AcGe::kCompositeCrv3d)
        return false;
    const auto& o = static_cast<const AcGeCompositeCurve3d&>(other);
    if (o.mCurves.size() != mCurves.size())
        return false;
    for (size_t i = 0; i < mCurves.size(); ++i)
        if (!mCurves[i]->isEqualTo(*o.mCurves[i], tol))
            return false;
    return true;
}

AcGeCompositeCurve3d& AcGeCompositeCurve3d::transformBy(const AcGeMatrix3d& xfm)
{
    std::vector<AcGeCurve3d*> curves;
    curves.swap(mCurves);
    clear();
    for (AcGeCurve3d* c : curves)
    {
        c->transformBy(xfm);
        append(*c);
        delete c;
    }
    return *this;
}

void AcGeCompositeCurve3d::getInterval(AcGeInterval& range) const
{
    range.set(0.0, mEnd);
}

AcGeCompositeCurve3d& AcGeCompositeCurve3d::reverseParam()
{
    std::vector<AcGeCurve3d*> curves;
    curves.swap(mCurves);
    clear();
    for (auto it = curves.rbegin(); it != curves.rend(); ++it)
    {
        (*it)->reverseParam();
        append(**it);
        delete *it;
    }
    return *this;
}

AcGePoint3d AcGeCompositeCurve3d::evalPoint(double param) const
{
    int seg = 0;
    const double local = globalToLocalParam(param, seg);
    if (mCurves.empty())
        return AcGePoint3d::kOrigin;
    return mCurves[seg]->evalPoint(local);
}

AcGePoint3d AcGeCompositeCurve3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const
{
    int seg = 0;
    const double local = globalToLocalParam(param, seg);
    if (mCurves.empty())
    {
        derivArray.setLogicalLength(0);
        for (int k = 0; k < numDeriv; ++k)
            derivArray.append(AcGeVector3d());
        return AcGePoint3d::kOrigin;
    }
    return mCurves[seg]->evalPoint(local, numDeriv, derivArray);
}

double AcGeCompositeCurve3d::paramOf(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    double best = 0.0;
    double bestDist = -1.0;
    for (int i = 0; i < numCurves(); ++i)
    {
        const double local = mCurves[i]->paramOf(pnt, tol);
        const double d = mCurves[i]->evalPoint(local).distanceTo(pnt);
        if (bestDist < 0.0 || d < bestDist)
        {
            bestDist = d;
            best = localToGlobalParam(local, i);
        }
    }
    return best;
}

AcGePoint3d AcGeCompositeCurve3d::closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    return evalPoint(paramOf(pnt, tol));
}

double AcGeCompositeCurve3d::length(double fromParam, double toParam, double tol) const
{
    const double lo = std::min(fromParam, toParam);
    const double hi = std::max(fromParam, toParam);
    double total = 0.0;
    const int n = numCurves();
    for (int i = 0; i < n; ++i)
    {
        // The first and the last piece also carry what lies beyond the composite's ends.
        const double a = i == 0 ? lo : std::max(lo, mStart[i]);
        const double b = i == n - 1 ? hi : std::min(hi, mStart[i + 1]);
        if (b > a)
            total += mCurves[i]->length(mLower[i] + (a - mStart[i]), mLower[i] + (b - mStart[i]), tol);
    }
    return total;
}

double AcGeCompositeCurve3d::paramAtLength(double datumParam, double length, bool posParamDir,
                                           double tol) const
{
    if (mCurves.empty())
        return 0.0;
    const int n = numCurves();
    const double datum = std::clamp(datumParam, 0.0, mEnd);
    double remaining = length;
    int i = pieceAt(datum);
    double t = datum;
    if (posParamDir)
    {
        for (;; ++i)
        {
            const double end = i == n - 1 ? mEnd : mStart[i + 1];
            const double local = mLower[i] + (t - mStart[i]);
            const double available = mCurves[i]->length(local, mLower[i] + (end - mStart[i]), tol);
            if (remaining <= available)
                return localToGlobalParam(mCurves[i]->paramAtLength(local, remaining, true, tol), i);
            remaining -= available;
            if (i == n - 1)
                return mEnd;
            t = mStart[i + 1];
        }
    }
    for (;; --i)
    {
        const double local = mLower[i] + (t - mStart[i]);
        const double available = mCurves[i]->length(mLower[i], local, tol);
        if (remaining <= available)
            return localToGlobalParam(mCurves[i]->paramAtLength(local, remaining, false, tol), i);
        remaining -= available;
        if (i == 0)
            return 0.0;
        t = mStart[i];
    }
}

void AcGeCompositeCurve3d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                           AcGePoint3dArray& pointArray, AcGeDoubleArray& paramArray) const
{
    const double lo = std::min(fromParam, toParam);
    const double hi = std::max(fromParam, toParam);
    const int n = numCurves();
    bool first = true;
    for (int i = 0; i < n; ++i)
    {
        const double a = i == 0 ? lo : std::max(lo, mStart[i]);
        const double b = i == n - 1 ? hi : std::min(hi, mStart[i + 1]);
        if (b < a || (b == a && !first))
            continue;
        AcGePoint3dArray points;
        AcGeDoubleArray params;
        mCurves[i]->getSamplePoints(mLower[i] + (a - mStart[i]), mLower[i] + (b - mStart[i]), approxEps,
                                    points, params);
        // The joint point closes the previous piece already.
        for (int k = first ? 0 : 1; k < points.length(); ++k)
        {
            pointArray.append(points[k]);
            paramArray.append(localToGlobalParam(params[k], i));
        }
        first = false;
    }
}

void AcGeCompositeCurve3d::getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const
{
    piece1 = nullptr;
    piece2 = nullptr;
    if (mCurves.empty() || param <= kSnap)
    {
        piece2 = copy();
        return;
    }
    if (param >= mEnd - kSnap)
    {
        piece1 = copy();
        return;
    }
    int seg = 0;
    const double local = globalToLocalParam(param, seg);
    AcGeCurve3d* head = nullptr;
    AcGeCurve3d* tail = nullptr;
    mCurves[seg]->getSplitCurves(local, head, tail);
    AcGeVoidPointerArray before;
    AcGeVoidPointerArray after;
    for (int i = 0; i < seg; ++i)
        before.append(mCurves[i]);
    if (head != nullptr)
        before.append(head);
    if (tail != nullptr)
        after.append(tail);
    for (int i = seg + 1; i < numCurves(); ++i)
        after.append(mCurves[i]);
    piece1 = new AcGeCompositeCurve3d(before);
    piece2 = new AcGeCompositeCurve3d(after);
    delete head;
    delete tail;
}

AcGeBoundBlock3d AcGeCompositeCurve3d::orthoBoundBlock() const
{
    if (mCurves.empty())
        return AcGeBoundBlock3d();
    AcGeBoundBlock3d box = mCurves[0]->orthoBoundBlock();
    for (const AcGeCurve3d* c : mCurves)
    {
        const AcGeBoundBlock3d piece = c->orthoBoundBlock();
        box.extend(piece.minPoint());
        box.extend(piece.maxPoint());
    }
    return box;
}
