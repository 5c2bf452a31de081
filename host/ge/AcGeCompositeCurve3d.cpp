/*
 * Joins several curves into one by handing almost every operation to a helper that `chain` builds
 * on the spot from the same four fields: the owned pieces, their lower bounds, their starts and
 * the total end. Those fields describe one state and must change together, so edits go through the
 * helper as well. Construction, copying and assignment all end in the helper copying pieces in,
 * and destruction ends in its `clear`. Queries take a composite parameter, which is resolved to a
 * piece and that piece's own parameter.
 */
#include "ge/AcGeCompositeCurve3d.h"

#include "ge/GeCompositeCurveImpl.h"

using GeCompositeCurveImpl::chain;

AcGeCompositeCurve3d::AcGeCompositeCurve3d() = default;

AcGeCompositeCurve3d::AcGeCompositeCurve3d(const AcGeVoidPointerArray& curveList)
{
    setCurveList(curveList);
}

AcGeCompositeCurve3d::AcGeCompositeCurve3d(const AcGeCompositeCurve3d& src) : AcGeCurve3d(src)
{
    // Appending piece by piece gives this object its own curves and rebuilds bounds, starts and
    // end; copying the pointers would make both destructors delete the same curves.
    for (const AcGeCurve3d* c : src.mCurves)
        append(*c);
}

AcGeCompositeCurve3d& AcGeCompositeCurve3d::operator=(const AcGeCompositeCurve3d& src)
{
    if (this != &src)
    {
        // The copy is finished before this object changes; after the swap `tmp` holds the old
        // pieces and frees them on leaving the block.
        AcGeCompositeCurve3d tmp(src);
        chain(mCurves, mLower, mStart, mEnd).swap(chain(tmp.mCurves, tmp.mLower, tmp.mStart, tmp.mEnd));
    }
    return *this;
}

AcGeCompositeCurve3d::~AcGeCompositeCurve3d()
{
    // The vector holds raw pointers, so its own destructor would not delete the pieces.
    clear();
}

void AcGeCompositeCurve3d::clear()
{
    chain(mCurves, mLower, mStart, mEnd).clear();
}

void AcGeCompositeCurve3d::append(const AcGeCurve3d& curve)
{
    chain(mCurves, mLower, mStart, mEnd).append(curve);
}

void AcGeCompositeCurve3d::getCurveList(AcGeVoidPointerArray& curveList) const
{
    chain(mCurves, mLower, mStart, mEnd).getCurveList(curveList);
}

AcGeCompositeCurve3d& AcGeCompositeCurve3d::setCurveList(const AcGeVoidPointerArray& curveList)
{
    chain(mCurves, mLower, mStart, mEnd).setCurveList(curveList);
    return *this;
}

int AcGeCompositeCurve3d::pieceAt(double param) const
{
    return chain(mCurves, mLower, mStart, mEnd).pieceAt(param);
}

double AcGeCompositeCurve3d::globalToLocalParam(double param, int& segNum) const
{
    // With pieces over [2, 5] and [0, 4] the starts are 0 and 3: parameter 4 gives segment 1 and
    // local 0 + (4 - 3) = 1.
    return chain(mCurves, mLower, mStart, mEnd).globalToLocal(param, segNum);
}

double AcGeCompositeCurve3d::localToGlobalParam(double param, int segNum) const
{
    return chain(mCurves, mLower, mStart, mEnd).localToGlobal(param, segNum);
}

bool AcGeCompositeCurve3d::isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol) const
{
    // The type test must come before the cast, which checks nothing itself.
    if (other.type() != AcGe::kCompositeCrv3d)
        return false;
    const auto& o = static_cast<const AcGeCompositeCurve3d&>(other);
    return chain(mCurves, mLower, mStart, mEnd).isEqualTo(chain(o.mCurves, o.mLower, o.mStart, o.mEnd), tol);
}

AcGeCompositeCurve3d& AcGeCompositeCurve3d::transformBy(const AcGeMatrix3d& xfm)
{
    chain(mCurves, mLower, mStart, mEnd).transformBy(xfm);
    return *this;
}

void AcGeCompositeCurve3d::getInterval(AcGeInterval& range) const
{
    // Pieces over [2, 5] and [0, 4] give [0, 7], whatever their own lower bounds.
    range.set(0.0, mEnd);
}

AcGeCompositeCurve3d& AcGeCompositeCurve3d::reverseParam()
{
    chain(mCurves, mLower, mStart, mEnd).reverseParam();
    return *this;
}

AcGePoint3d AcGeCompositeCurve3d::evalPoint(double param) const
{
    return chain(mCurves, mLower, mStart, mEnd).evalPoint(param);
}

AcGePoint3d AcGeCompositeCurve3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const
{
    return chain(mCurves, mLower, mStart, mEnd).evalPoint(param, numDeriv, derivArray);
}

double AcGeCompositeCurve3d::paramOf(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    return chain(mCurves, mLower, mStart, mEnd).paramOf(pnt, tol);
}

AcGePoint3d AcGeCompositeCurve3d::closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    // `paramOf` answers in the composite parameter, so its result needs no conversion here.
    return evalPoint(paramOf(pnt, tol));
}

double AcGeCompositeCurve3d::length(double fromParam, double toParam, double tol) const
{
    return chain(mCurves, mLower, mStart, mEnd).length(fromParam, toParam, tol);
}

double AcGeCompositeCurve3d::paramAtLength(double datumParam, double length, bool posParamDir,
                                           double tol) const
{
    return chain(mCurves, mLower, mStart, mEnd).paramAtLength(datumParam, length, posParamDir, tol);
}

void AcGeCompositeCurve3d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                           AcGePoint3dArray& pointArray, AcGeDoubleArray& paramArray) const
{
    chain(mCurves, mLower, mStart, mEnd)
        .getSamplePoints(fromParam, toParam, approxEps, pointArray, paramArray);
}

void AcGeCompositeCurve3d::getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const
{
    // The composite itself goes along because a split at an end answers a copy of the whole.
    chain(mCurves, mLower, mStart, mEnd).getSplitCurves(*this, param, piece1, piece2);
}

AcGeBoundBlock3d AcGeCompositeCurve3d::orthoBoundBlock() const
{
    return chain(mCurves, mLower, mStart, mEnd).orthoBoundBlock();
}
