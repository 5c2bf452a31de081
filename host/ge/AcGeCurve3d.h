#pragma once
// The curve protocol shared by every 3D curve. A curve runs over a parameter interval; the
// base answers the generic operations (length, parameter at a length, sampling, splitting
// helpers) from `evalPoint` and the derived class's own overrides, and each curve overrides
// what it can answer exactly. Curves that an operation creates for the caller (split pieces,
// offsets) belong to the caller, who deletes them.

#include "ge/AcGeArrays.h"
#include "ge/AcGeBoundBlock3d.h"
#include "ge/AcGeEntity3d.h"
#include "ge/AcGeInterval.h"
#include "ge/AcGePlane.h"

class AcGeCurve3d : public AcGeEntity3d
{
public:
    // Parameter range. `getInterval` with points also answers the start and end points.
    virtual void getInterval(AcGeInterval& range) const = 0;
    void getInterval(AcGeInterval& range, AcGePoint3d& startPoint, AcGePoint3d& endPoint) const;
    // Trims or extends the curve to the parameter range `range`, keeping its parameterisation:
    // afterwards evalPoint(t) answers the same point as before for every t. False, and the
    // curve unchanged, when the curve cannot take that range; the base takes none.
    virtual bool setInterval(const AcGeInterval& range);
    // Reverses the direction of travel; the point set stays the same.
    virtual AcGeCurve3d& reverseParam() = 0;

    virtual AcGePoint3d evalPoint(double param) const = 0;
    // The point and its first `numDeriv` derivatives with respect to the parameter.
    virtual AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const;

    virtual AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
    virtual double distanceTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
    // Parameter of a point on the curve (of the closest point for a point off it).
    virtual double paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;

    bool isOn(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    virtual bool isOn(const AcGePoint3d& pnt, double& param, const AcGeTol& tol = AcGeContext::gTol) const;
    virtual bool isOn(double param, const AcGeTol& tol = AcGeContext::gTol) const;

    virtual bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const;
    bool hasStartPoint(AcGePoint3d& startPoint) const;
    bool hasEndPoint(AcGePoint3d& endPoint) const;

    // Arc length between two parameters (either order; always non-negative).
    virtual double length(double fromParam, double toParam,
                          double tol = AcGeContext::gTol.equalPoint()) const;
    // The parameter at arc length `length` from `datumParam`, forward or backward along the
    // curve; clamped to the interval.
    virtual double paramAtLength(double datumParam, double length, bool posParamDir = true,
                                 double tol = AcGeContext::gTol.equalPoint()) const;

    // Points between two parameters whose chords stay within `approxEps` of the curve,
    // both ends included, with their parameters. The arrays are emptied first.
    virtual void getSamplePoints(double fromParam, double toParam, double approxEps,
                                 AcGePoint3dArray& pointArray, AcGeDoubleArray& paramArray) const;
    // `numSample` points at equal parameter steps over the whole interval (ends included).
    virtual void getSamplePoints(int numSample, AcGePoint3dArray& pointArray) const;

    // Splits at a parameter. A piece is null when the parameter lies at or beyond that end.
    virtual void getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const;
    // Offset curves at `distance` in the plane of a planar curve whose normal is
    // `planeNormal`: a positive distance lies to the left of the direction of travel seen from
    // the tip of the normal. The new curves (AcGeCurve3d*) are appended to `offsetCurveList`.
    virtual void getTrimmedOffset(double distance, const AcGeVector3d& planeNormal,
                                  AcGeVoidPointerArray& offsetCurveList,
                                  AcGe::OffsetCrvExtType extensionType = AcGe::kFillet,
                                  const AcGeTol& tol = AcGeContext::gTol) const;

    // Axis-aligned box of the whole curve or of the piece between two parameters.
    virtual AcGeBoundBlock3d orthoBoundBlock() const;
    virtual AcGeBoundBlock3d orthoBoundBlock(const AcGeInterval& range) const;

    // The point of the curve closest to `pnt` when looking along `projectDirection`.
    virtual AcGePoint3d projClosestPointTo(const AcGePoint3d& pnt, const AcGeVector3d& projectDirection,
                                           const AcGeTol& tol = AcGeContext::gTol) const;
    // True when the curve lies in one plane, which is answered (for a line, a plane through it).
    virtual bool isPlanar(AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const;

    AcGeCurve3d* copy() const override = 0;

protected:
    AcGeCurve3d() = default;
    AcGeCurve3d(const AcGeCurve3d&) = default;
    AcGeCurve3d& operator=(const AcGeCurve3d&) = default;
};
