/*
 * Presents a chain of 2d curves as one curve whose parameter runs from 0 to mEnd. Nearly all the
 * work is forwarded: a method hands mCurves, mLower, mStart and mEnd to chain and calls the
 * matching operation on the result. Those four members describe one state together, so they must
 * be passed in this order and changed together. What remains here is the type check before a
 * comparison, copying and assignment, the interval and the closest point.
 */
#include "ge/AcGeCompositeCurve2d.h"

#include "ge/GeCompositeCurveImpl.h"

using GeCompositeCurveImpl::chain;

AcGeCompositeCurve2d::AcGeCompositeCurve2d() = default;

AcGeCompositeCurve2d::AcGeCompositeCurve2d(const AcGeVoidPointerArray& curveList)
{
    setCurveList(curveList);
}

// Starts with an empty chain and appends the pieces of src one by one, in their order, so the
// other chain members are built up by append rather than taken over from src.
AcGeCompositeCurve2d::AcGeCompositeCurve2d(const AcGeCompositeCurve2d& src) : AcGeCurve2d(src)
{
    for (const AcGeCurve2d* c : src.mCurves)
        append(*c);
}

AcGeCompositeCurve2d& AcGeCompositeCurve2d::operator=(const AcGeCompositeCurve2d& src)
{
    if (this != &src)
    {
        // The copy is finished before this object is touched, so an exception while copying leaves
        // it unchanged. After the swap tmp holds the former pieces, and its destructor clears them
        // at the end of the block.
        AcGeCompositeCurve2d tmp(src);
        chain(mCurves, mLower, mStart, mEnd).swap(chain(tmp.mCurves, tmp.mLower, tmp.mStart, tmp.mEnd));
    }
    return *this;
}

// Also runs for the temporary in operator=, which is how the replaced pieces are let go.
AcGeCompositeCurve2d::~AcGeCompositeCurve2d()
{
    clear();
}

void AcGeCompositeCurve2d::clear()
{
    chain(mCurves, mLower, mStart, mEnd).clear();
}

void AcGeCompositeCurve2d::append(const AcGeCurve2d& curve)
{
    chain(mCurves, mLower, mStart, mEnd).append(curve);
}

void AcGeCompositeCurve2d::getCurveList(AcGeVoidPointerArray& curveList) const
{
    chain(mCurves, mLower, mStart, mEnd).getCurveList(curveList);
}

AcGeCompositeCurve2d& AcGeCompositeCurve2d::setCurveList(const AcGeVoidPointerArray& curveList)
{
    chain(mCurves, mLower, mStart, mEnd).setCurveList(curveList);
    return *this;
}

int AcGeCompositeCurve2d::pieceAt(double param) const
{
    return chain(mCurves, mLower, mStart, mEnd).pieceAt(param);
}

// segNum is an output here, whereas localToGlobalParam takes it as input: a local parameter means
// something only together with its piece number.
double AcGeCompositeCurve2d::globalToLocalParam(double param, int& segNum) const
{
    return chain(mCurves, mLower, mStart, mEnd).globalToLocal(param, segNum);
}

double AcGeCompositeCurve2d::localToGlobalParam(double param, int segNum) const
{
    return chain(mCurves, mLower, mStart, mEnd).localToGlobal(param, segNum);
}

bool AcGeCompositeCurve2d::isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol) const
{
    // The static_cast below checks nothing at run time, so this test must come first.
    if (other.type() != AcGe::kCompositeCrv2d)
        return false;
    const auto& o = static_cast<const AcGeCompositeCurve2d&>(other);
    return chain(mCurves, mLower, mStart, mEnd).isEqualTo(chain(o.mCurves, o.mLower, o.mStart, o.mEnd), tol);
}

AcGeCompositeCurve2d& AcGeCompositeCurve2d::transformBy(const AcGeMatrix2d& xfm)
{
    chain(mCurves, mLower, mStart, mEnd).transformBy(xfm);
    return *this;
}

void AcGeCompositeCurve2d::getInterval(AcGeInterval& range) const
{
    // The lower end is fixed at 0 and the upper is read straight from mEnd, so an operation that
    // changes the pieces must leave mEnd up to date.
    range.set(0.0, mEnd);
}

AcGeCompositeCurve2d& AcGeCompositeCurve2d::reverseParam()
{
    chain(mCurves, mLower, mStart, mEnd).reverseParam();
    return *this;
}

AcGePoint2d AcGeCompositeCurve2d::evalPoint(double param) const
{
    return chain(mCurves, mLower, mStart, mEnd).evalPoint(param);
}

AcGePoint2d AcGeCompositeCurve2d::evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const
{
    return chain(mCurves, mLower, mStart, mEnd).evalPoint(param, numDeriv, derivArray);
}

double AcGeCompositeCurve2d::paramOf(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
    return chain(mCurves, mLower, mStart, mEnd).paramOf(pnt, tol);
}

AcGePoint2d AcGeCompositeCurve2d::closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
    // Goes through the parameter, so the result is a point evaluated on the curve and agrees with
    // what paramOf reports for the same point and tolerance.
    return evalPoint(paramOf(pnt, tol));
}

double AcGeCompositeCurve2d::length(double fromParam, double toParam, double tol) const
{
    return chain(mCurves, mLower, mStart, mEnd).length(fromParam, toParam, tol);
}

double AcGeCompositeCurve2d::paramAtLength(double datumParam, double length, bool posParamDir,
                                           double tol) const
{
    return chain(mCurves, mLower, mStart, mEnd).paramAtLength(datumParam, length, posParamDir, tol);
}

void AcGeCompositeCurve2d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                           AcGePoint2dArray& pointArray, AcGeDoubleArray& paramArray) const
{
    chain(mCurves, mLower, mStart, mEnd)
        .getSamplePoints(fromParam, toParam, approxEps, pointArray, paramArray);
}

void AcGeCompositeCurve2d::getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const
{
    // Unlike the other forwarded calls, this one also hands over the composite itself; both pieces
    // come back through the pointer references.
    chain(mCurves, mLower, mStart, mEnd).getSplitCurves(*this, param, piece1, piece2);
}

AcGeBoundBlock2d AcGeCompositeCurve2d::orthoBoundBlock() const
{
    return chain(mCurves, mLower, mStart, mEnd).orthoBoundBlock();
}
