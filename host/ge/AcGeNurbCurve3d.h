#pragma once
// A non-rational B-spline curve in space, built through fit points. The fit is the cubic
// interpolant with chord-length knots: the knots are the cumulative chord lengths of the fit
// points (so the parameter runs from 0 to the length of the fit polygon and the speed is close
// to 1), end multiplicity degree + 1, and the two end derivatives are the given unit end
// tangents or, where none is given, Bessel's estimate from the three end points. The spline
// keeps its fit data until an operation changes the curve in a way they cannot describe
// (degree elevation, closing without fit data), which drops them.
//
// Degenerate input: consecutive fit points closer than the fit tolerance count once; a single
// point gives a curve of length 0 over [0, 1]; no point gives an empty curve (no control
// points, interval [0, 0], every point the origin).

#include "ge/AcGeCurve3d.h"

#include <vector>

class AcGeNurbCurve3d : public AcGeCurve3d
{
public:
    // The largest degree the spline carries; elevating beyond it changes nothing.
    static constexpr int kMaxDegree = 25;

    AcGeNurbCurve3d();
    AcGeNurbCurve3d(const AcGePoint3dArray& fitPoints, const AcGeTol& fitTolerance = AcGeContext::gTol);
    // With end tangents; only their directions count. An undefined or zero tangent is
    // estimated from the fit points.
    AcGeNurbCurve3d(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent,
                    const AcGeVector3d& endTangent, bool startTangentDefined = true,
                    bool endTangentDefined = true, const AcGeTol& fitTolerance = AcGeContext::gTol);
    AcGeNurbCurve3d(const AcGeNurbCurve3d&) = default;
    AcGeNurbCurve3d& operator=(const AcGeNurbCurve3d&) = default;

    // The B-spline definition.
    int degree() const { return mDegree; }
    int numControlPoints() const { return static_cast<int>(mCtrl.size()); }
    // The control point at an index; the origin for an index out of range.
    AcGePoint3d controlPointAt(int idx) const;
    int numKnots() const { return static_cast<int>(mKnots.size()); }
    // The knot at an index; 0 for an index out of range.
    double knotAt(int idx) const;

    // Fit data.
    bool hasFitData() const { return mHasFitData; }
    // The number of fit points (0 once the fit data are dropped).
    int numFitPoints() const;
    bool getFitPointAt(int index, AcGePoint3d& point) const;
    // False, and the outputs unchanged, without fit data. `tangentsExist` is true when either
    // end tangent was given; an end without one answers the zero vector.
    bool getFitData(AcGePoint3dArray& fitPoints, AcGeTol& fitTolerance, bool& tangentsExist,
                    AcGeVector3d& startTangent, AcGeVector3d& endTangent) const;
    // Sets both end tangents and fits the curve again; false, and nothing changed, without fit
    // data. A zero vector leaves that end without a tangent.
    bool setFitTangents(const AcGeVector3d& startTangent, const AcGeVector3d& endTangent);
    AcGeNurbCurve3d& purgeFitData();

    // Raises the degree by `plusDegree` without changing the point set or the
    // parameterization (each interior knot gains that multiplicity); drops the fit data.
    AcGeNurbCurve3d& elevateDegree(int plusDegree);
    // Closes an open curve: with fit data the first fit point is appended and the curve is
    // fitted again; without them a straight piece from the end back to the start is added. A
    // closed curve stays as it is.
    AcGeNurbCurve3d& makeClosed();
    // A closed curve becomes periodic: parameters outside the interval wrap around it. An open
    // curve stays as it is.
    AcGeNurbCurve3d& makePeriodic();
    AcGeNurbCurve3d& makeNonPeriodic();
    // The period (the interval length) of a periodic curve.
    bool isPeriodic(double& period) const;

    // Curve protocol.
    AcGe::EntityId type() const override { return AcGe::kNurbCurve3d; }
    AcGeNurbCurve3d* copy() const override { return new AcGeNurbCurve3d(*this); }
    // Same degree and knots, and control points within the tolerance.
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeNurbCurve3d& transformBy(const AcGeMatrix3d& xfm) override;
    void getInterval(AcGeInterval& range) const override;
    using AcGeCurve3d::getInterval;
    AcGeNurbCurve3d& reverseParam() override;
    // Outside the interval an open curve continues as the polynomial of its end span.
    AcGePoint3d evalPoint(double param) const override;
    AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const override;
    AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    double paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    double length(double fromParam, double toParam,
                  double tol = AcGeContext::gTol.equalPoint()) const override;
    using AcGeCurve3d::getSamplePoints;
    void getSamplePoints(double fromParam, double toParam, double approxEps, AcGePoint3dArray& pointArray,
                         AcGeDoubleArray& paramArray) const override;

private:
    void fit();
    double wrap(double param) const;
    int findSpan(double u) const;
    // The point and up to `nd` derivatives (nd <= kMaxDegree) into `out[0..nd]`.
    void evaluate(double u, int nd, AcGeVector3d* out) const;
    void sampleSpan(double t0, const AcGePoint3d& p0, double t1, const AcGePoint3d& p1, double eps, int depth,
                    AcGePoint3dArray& pointArray, AcGeDoubleArray& paramArray) const;
    double integrateSpeed(double a, double b, double whole, double tol, int depth) const;
    double gaussSpeed(double a, double b) const;

    int mDegree = 1;
    std::vector<double> mKnots;
    std::vector<AcGePoint3d> mCtrl;
    bool mPeriodic = false;

    bool mHasFitData = false;
    std::vector<AcGePoint3d> mFitPoints;
    AcGeTol mFitTol;
    bool mStartTangentDefined = false;
    bool mEndTangentDefined = false;
    AcGeVector3d mStartTangent;
    AcGeVector3d mEndTangent;
};
