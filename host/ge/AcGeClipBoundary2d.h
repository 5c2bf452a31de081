#pragma once
// A convex clip boundary in the plane (a rectangle from two corners, or a convex polygon) that
// cuts polylines and polygons to their parts inside it. The boundary is closed: points on it
// count as inside.
//
// Clipped output: the parts inside, in the order of the input, joined into one vertex list
// where the input leaves the boundary and comes back in; the joins run along the boundary
// (for a polyline the shorter way round, for a polygon in the polygon's own sense). The
// optional label list has one entry per clipped vertex: entry k tells where the segment that
// ends at vertex k comes from, the index i >= 0 of the input segment (vertex i to vertex i + 1)
// or -(j + 1) for boundary edge j (corner j to corner j + 1). Entry 0 of a polyline names the
// input segment the first vertex lies on; entry 0 of a polygon names the closing segment.
//
// A boundary that was never set, or whose last `set` failed, clips nothing: the clip calls
// answer eNotInitialized with the condition kInvalid.

#include "ge/AcGeArrays.h"
#include "ge/AcGeEntity2d.h"

#include <vector>

class AcGeClipBoundary2d : public AcGeEntity2d
{
public:
    AcGeClipBoundary2d();
    // The axis-aligned rectangle with the two opposite corners.
    AcGeClipBoundary2d(const AcGePoint2d& cornerA, const AcGePoint2d& cornerB);
    // A convex polygon of at least three corners in either sense; a closing point equal to the
    // first and repeated consecutive points are dropped. Two points give their rectangle.
    explicit AcGeClipBoundary2d(const AcGePoint2dArray& clipBoundary);

    AcGe::ClipError set(const AcGePoint2d& cornerA, const AcGePoint2d& cornerB);
    AcGe::ClipError set(const AcGePoint2dArray& clipBoundary);

    // An open polyline through `rawVertices`.
    AcGe::ClipError clipPolyline(const AcGePoint2dArray& rawVertices, AcGePoint2dArray& clippedVertices,
                                 AcGe::ClipCondition& clipCondition,
                                 AcGeIntArray* pClippedSegmentSourceLabel = nullptr) const;
    // A closed polygon through `rawVertices` (a closing point equal to the first is dropped).
    // A polygon that lies outside yet winds about the boundary clips to the boundary itself.
    AcGe::ClipError clipPolygon(const AcGePoint2dArray& rawVertices, AcGePoint2dArray& clippedVertices,
                                AcGe::ClipCondition& clipCondition,
                                AcGeIntArray* pClippedSegmentSourceLabel = nullptr) const;

    // The corners as kept (empty when not set).
    void getCorners(AcGePoint2dArray& corners) const;
    bool isValid() const { return !mCorners.empty(); }

    // Entity protocol.
    AcGe::EntityId type() const override { return AcGe::kClipBoundary2d; }
    AcGeClipBoundary2d* copy() const override { return new AcGeClipBoundary2d(*this); }
    // Both unset, or the same corners in the same order within the tolerance.
    bool isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    // Moves the corners; a transform that flattens the boundary leaves it unset.
    AcGeClipBoundary2d& transformBy(const AcGeMatrix2d& xfm) override;
    // On the outline of the boundary within equalPoint.
    bool isOn(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;

private:
    AcGe::ClipError clip(const AcGePoint2dArray& rawVertices, bool closed, AcGePoint2dArray& clippedVertices,
                         AcGe::ClipCondition& clipCondition, AcGeIntArray* labels) const;
    // The part [lo, hi] of the segment a -> b inside the boundary; false when it lies outside
    // or only touches it.
    bool clipSegment(const AcGePoint2d& a, const AcGePoint2d& b, double& lo, double& hi) const;
    // Position of a point of the outline as the distance along it from corner 0.
    double perimeterPos(const AcGePoint2d& p) const;
    // The corners passed going from `from` to `to` along the outline (forward: in corner
    // order), each with the label of the edge that ends at it, then the label of the last edge.
    int walkOutline(const AcGePoint2d& from, const AcGePoint2d& to, bool forward, AcGePoint2dArray& pts,
                    AcGeIntArray& labels) const;
    // Winding number of the closed vertex loop about an inner point of the boundary.
    int windingAboutBoundary(const AcGePoint2dArray& loop) const;

    std::vector<AcGePoint2d> mCorners; // empty: not set
    double mSense = 1.0;               // +1 counter-clockwise corners, -1 clockwise
    double mPerimeter = 0.0;
};
