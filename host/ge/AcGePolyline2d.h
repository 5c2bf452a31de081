#pragma once
// A polyline in the plane: straight pieces through its fit points (the vertices). Vertex i lies
// at parameter i, so the curve runs over [0, numFitPoints() - 1] and the piece from vertex i to
// vertex i + 1 over [i, i + 1], linear in between. Beyond the ends the first and the last
// piece continue as straight lines. A polyline without points answers the origin everywhere
// over [0, 0].

#include "ge/AcGeCurve2d.h"

class AcGePolyline2d : public AcGeCurve2d
{
public:
    AcGePolyline2d();
    explicit AcGePolyline2d(const AcGePoint2dArray& points);
    AcGePolyline2d(const AcGePolyline2d&) = default;
    AcGePolyline2d& operator=(const AcGePolyline2d&) = default;

    int numFitPoints() const { return mPoints.length(); }
    // The vertex at an index; the origin for an index out of range.
    AcGePoint2d fitPointAt(int idx) const;
    // Moves a vertex; an index out of range changes nothing.
    AcGePolyline2d& setFitPointAt(int idx, const AcGePoint2d& point);

    // Curve protocol.
    AcGe::EntityId type() const override { return AcGe::kPolyline2d; }
    AcGePolyline2d* copy() const override { return new AcGePolyline2d(*this); }
    // Same number of vertices, each within the tolerance.
    bool isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGePolyline2d& transformBy(const AcGeMatrix2d& xfm) override;
    void getInterval(AcGeInterval& range) const override;
    using AcGeCurve2d::getInterval;
    // The vertices in reverse order.
    AcGePolyline2d& reverseParam() override;
    AcGePoint2d evalPoint(double param) const override;
    // The first derivative is the vector of the piece (the following piece at a vertex, the
    // last piece at the end); higher derivatives are zero.
    AcGePoint2d evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const override;
    AcGePoint2d closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    // The parameter of the closest point; of several equally close, the lowest.
    double paramOf(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    double length(double fromParam, double toParam,
                  double tol = AcGeContext::gTol.equalPoint()) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = AcGeContext::gTol.equalPoint()) const override;
    // The points at the two parameters and every vertex between them: the chords are exact.
    using AcGeCurve2d::getSamplePoints;
    void getSamplePoints(double fromParam, double toParam, double approxEps, AcGePoint2dArray& pointArray,
                         AcGeDoubleArray& paramArray) const override;
    // Two polylines meeting at the parameter's point; at or beyond an end the piece there is
    // null and the other is a copy of the whole polyline.
    void getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const override;
    // One offset curve. Each piece moves `distance` to its left; consecutive pieces meet at
    // their intersection where they overlap (the inner side of a corner) and the gap on the
    // outer side is closed by the extension type: kExtend continues both to their
    // intersection (an AcGePolyline2d), kChamfer joins their ends by a straight piece (an
    // AcGePolyline2d), kFillet by an arc about the vertex (an AcGeCompositeCurve2d of line
    // segments and arcs). Where the polyline turns straight back, kExtend has no intersection
    // and closes the gap like kChamfer. A closed polyline is joined at its first vertex as well. Pieces of
    // zero length are skipped; loops the offset makes across more than one corner are not
    // trimmed. Nothing is appended for fewer than two distinct vertices.
    void getTrimmedOffset(double distance, AcGeVoidPointerArray& offsetCurveList,
                          AcGe::OffsetCrvExtType extensionType = AcGe::kFillet,
                          const AcGeTol& tol = AcGeContext::gTol) const override;
    // The box of the vertices (of the part between the bounds for a range).
    AcGeBoundBlock2d orthoBoundBlock() const override;
    AcGeBoundBlock2d orthoBoundBlock(const AcGeInterval& range) const override;

private:
    // The piece that holds `param` (0 to numFitPoints() - 2) and the local parameter on it.
    int pieceOf(double param, double& local) const;

    AcGePoint2dArray mPoints;
};
