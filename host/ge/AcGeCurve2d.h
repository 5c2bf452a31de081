#pragma once
// The curve protocol shared by every 2D curve. A curve runs over a parameter interval; the
// base answers the generic operations (length, parameter at a length, sampling, splitting
// helpers) from `evalPoint` and the derived class's own overrides, and each curve overrides
// what it can answer exactly. Curves that an operation creates for the caller (split pieces,
// offsets) belong to the caller, who deletes them.

#include "ge/AcGeArrays.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGeEntity2d.h"
#include "ge/AcGeInterval.h"

class AcGeCurve2d : public AcGeEntity2d
{
public:
    // Parameter range. `getInterval` with points also answers the start and end points.
    virtual void getInterval(AcGeInterval& range) const = 0;
    void getInterval(AcGeInterval& range, AcGePoint2d& startPoint, AcGePoint2d& endPoint) const;
    // Trims or extends the curve to the parameter range `range`, keeping its parameterisation:
    // afterwards evalPoint(t) answers the same point as before for every t. False, and the
    // curve unchanged, when the curve cannot take that range; the base takes none.
    virtual bool setInterval(const AcGeInterval& range);
    // Reverses the direction of travel; the point set stays the same.
    virtual AcGeCurve2d& reverseParam() = 0;

    virtual AcGePoint2d evalPoint(double param) const = 0;
    // The point and its first `numDeriv` derivatives with respect to the parameter.
    virtual AcGePoint2d evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const;

    virtual AcGePoint2d closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
    virtual double distanceTo(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
    // Parameter of a point on the curve (of the closest point for a point off it).
    virtual double paramOf(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;

    bool isOn(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    virtual bool isOn(const AcGePoint2d& pnt, double& param, const AcGeTol& tol = AcGeContext::gTol) const;
    virtual bool isOn(double param, const AcGeTol& tol = AcGeContext::gTol) const;

    virtual bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const;
    bool hasStartPoint(AcGePoint2d& startPoint) const;
    bool hasEndPoint(AcGePoint2d& endPoint) const;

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
                                 AcGePoint2dArray& pointArray, AcGeDoubleArray& paramArray) const;
    // `numSample` points at equal parameter steps over the whole interval (ends included).
    virtual void getSamplePoints(int numSample, AcGePoint2dArray& pointArray) const;

    // Splits at a parameter. A piece is null when the parameter lies at or beyond that end.
    virtual void getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const;
    // Offset curves at `distance`: a positive distance lies to the left of the direction of
    // travel. The new curves (AcGeCurve2d*) are appended to `offsetCurveList`.
    virtual void getTrimmedOffset(double distance, AcGeVoidPointerArray& offsetCurveList,
                                  AcGe::OffsetCrvExtType extensionType = AcGe::kFillet,
                                  const AcGeTol& tol = AcGeContext::gTol) const;

    // The area between the curve and its chord from the point at `startParam` to the point at
    // `endParam`, either order: non-negative, the parts of a curve that crosses its chord
    // counting with their signs. The base measures ever finer inscribed polygons until two
    // agree within the tolerance; curves with a closed form override it. False, and the value
    // unchanged, for a parameter that is not finite.
    virtual bool area(double startParam, double endParam, double& value,
                      const AcGeTol& tol = AcGeContext::gTol) const;

    // Axis-aligned box of the whole curve or of the piece between two parameters.
    virtual AcGeBoundBlock2d orthoBoundBlock() const;
    virtual AcGeBoundBlock2d orthoBoundBlock(const AcGeInterval& range) const;

    AcGeCurve2d* copy() const override = 0;

protected:
    AcGeCurve2d() = default;
    AcGeCurve2d(const AcGeCurve2d&) = default;
    AcGeCurve2d& operator=(const AcGeCurve2d&) = default;
};
