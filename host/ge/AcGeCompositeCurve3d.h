#pragma once
// A chain of curves travelled one after the other. The composite owns copies of its pieces:
// construction and `setCurveList` copy the curves they are given (the caller keeps and deletes
// its own), and `getCurveList` hands out new copies that the caller deletes.
//
// Parameter: the pieces' own parameter ranges laid end to end from 0. Piece i covers
// [g(i), g(i) + length of its interval], g(0) = 0; `globalToLocalParam` and
// `localToGlobalParam` convert between that and the piece's own parameter. A parameter on the
// joint of two pieces belongs to the later piece. Beyond the ends the first and the last piece
// answer with their own extension. An empty composite answers the origin over [0, 0].

#include "ge/AcGeCurve3d.h"

#include <vector>

class AcGeCompositeCurve3d : public AcGeCurve3d
{
public:
    AcGeCompositeCurve3d();
    // Copies of the curves (`AcGeCurve3d*`) in order; null entries are skipped.
    explicit AcGeCompositeCurve3d(const AcGeVoidPointerArray& curveList);
    AcGeCompositeCurve3d(const AcGeCompositeCurve3d& src);
    AcGeCompositeCurve3d& operator=(const AcGeCompositeCurve3d& src);
    ~AcGeCompositeCurve3d() override;

    // Replaces the array's contents (nothing it held is deleted) with new copies of the pieces.
    void getCurveList(AcGeVoidPointerArray& curveList) const;
    AcGeCompositeCurve3d& setCurveList(const AcGeVoidPointerArray& curveList);
    int numCurves() const { return static_cast<int>(mCurves.size()); }

    // The piece (`segNum`, from 0) and its own parameter for a parameter of the composite.
    double globalToLocalParam(double param, int& segNum) const;
    // The composite's parameter for a piece's own parameter; the piece index is clamped.
    double localToGlobalParam(double param, int segNum) const;

    // Curve protocol.
    AcGe::EntityId type() const override { return AcGe::kCompositeCrv3d; }
    AcGeCompositeCurve3d* copy() const override { return new AcGeCompositeCurve3d(*this); }
    // The same number of pieces, each equal to its counterpart.
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeCompositeCurve3d& transformBy(const AcGeMatrix3d& xfm) override;
    void getInterval(AcGeInterval& range) const override;
    using AcGeCurve3d::getInterval;
    // The pieces in reverse order, each reversed.
    AcGeCompositeCurve3d& reverseParam() override;
    AcGePoint3d evalPoint(double param) const override;
    AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const override;
    AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    // The parameter of the closest point; of several equally close pieces, the first.
    double paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    double length(double fromParam, double toParam,
                  double tol = AcGeContext::gTol.equalPoint()) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = AcGeContext::gTol.equalPoint()) const override;
    using AcGeCurve3d::getSamplePoints;
    void getSamplePoints(double fromParam, double toParam, double approxEps, AcGePoint3dArray& pointArray,
                         AcGeDoubleArray& paramArray) const override;
    // Two composites meeting at the parameter's point; at or beyond an end the piece there is
    // null and the other is a copy of the whole composite.
    void getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const override;
    AcGeBoundBlock3d orthoBoundBlock() const override;
    using AcGeCurve3d::orthoBoundBlock;

private:
    void clear();
    void append(const AcGeCurve3d& curve);
    // The piece that holds a composite parameter (the last piece for one beyond the end).
    int pieceAt(double param) const;

    std::vector<AcGeCurve3d*> mCurves;
    // Per piece: its own lower bound and its start in the composite parameter.
    std::vector<double> mLower;
    std::vector<double> mStart;
    double mEnd = 0.0;
};
