#pragma once
// A polyline in space: straight pieces through its fit points (the vertices). Vertex i lies
// at parameter i, so the curve runs over [0, numFitPoints() - 1] and the piece from vertex i to
// vertex i + 1 over [i, i + 1], linear in between. Beyond the ends the first and the last
// piece continue as straight lines. A polyline without points answers the origin everywhere
// over [0, 0].

#include "ge/AcGeCurve3d.h"

class AcGePolyline3d : public AcGeCurve3d
{
public:
    AcGePolyline3d();
    explicit AcGePolyline3d(const AcGePoint3dArray& points);
    AcGePolyline3d(const AcGePolyline3d&) = default;
    AcGePolyline3d& operator=(const AcGePolyline3d&) = default;

    int numFitPoints() const { return mPoints.length(); }
    // The vertex at an index; the origin for an index out of range.
    AcGePoint3d fitPointAt(int idx) const;
    // Moves a vertex; an index out of range changes nothing.
    AcGePolyline3d& setFitPointAt(int idx, const AcGePoint3d& point);

    // Curve protocol.
    AcGe::EntityId type() const override { return AcGe::kPolyline3d; }
    AcGePolyline3d* copy() const override { return new AcGePolyline3d(*this); }
    // Same number of vertices, each within the tolerance.
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGePolyline3d& transformBy(const AcGeMatrix3d& xfm) override;
    void getInterval(AcGeInterval& range) const override;
    using AcGeCurve3d::getInterval;
    // The vertices in reverse order.
    AcGePolyline3d& reverseParam() override;
    AcGePoint3d evalPoint(double param) const override;
    // The first derivative is the vector of the piece (the following piece at a vertex, the
    // last piece at the end); higher derivatives are zero.
    AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const override;
    AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    // The parameter of the closest point; of several equally close, the lowest.
    double paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    double length(double fromParam, double toParam,
                  double tol = AcGeContext::gTol.equalPoint()) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = AcGeContext::gTol.equalPoint()) const override;
    // The points at the two parameters and every vertex between them: the chords are exact.
    using AcGeCurve3d::getSamplePoints;
    void getSamplePoints(double fromParam, double toParam, double approxEps, AcGePoint3dArray& pointArray,
                         AcGeDoubleArray& paramArray) const override;
    // Two polylines meeting at the parameter's point; at or beyond an end the piece there is
    // null and the other is a copy of the whole polyline.
    void getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const override;
    // The box of the vertices (of the part between the bounds for a range).
    AcGeBoundBlock3d orthoBoundBlock() const override;
    AcGeBoundBlock3d orthoBoundBlock(const AcGeInterval& range) const override;

private:
    // The piece that holds `param` (0 to numFitPoints() - 2) and the local parameter on it.
    int pieceOf(double param, double& local) const;

    AcGePoint3dArray mPoints;
};
