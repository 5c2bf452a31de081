#pragma once
// The closed region around a point, traced over the curves of a drawing, as the BOUNDARY
// command makes it.
//
// The lines, arcs, circles and lightweight polylines among the entities are flattened onto
// the XY plane and cut at every point where two of them meet or one ends on another; the
// pieces form a planar arrangement whose faces are walked with each face on the left of its
// edges. Pieces that lead nowhere (an end that meets no other piece) bound no face and are
// dropped. The region around the point is the smallest counter-clockwise face whose outline
// holds the point. Its islands are the groups of connected curves that lie inside that
// outline without touching it and inside no other island: each island's outer outline
// (clockwise) bounds the region from within; islands inside islands are not the region's.
// Arcs stay arcs: the outlines keep them as bulges.

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"

#include <vector>

class AcDbPolyline;

namespace vdhost
{
// One vertex of a traced outline and the bulge of the segment that leaves it.
struct DbBoundaryVertex
{
    AcGePoint2d point;
    double bulge = 0.0;
};

// The outline of the face around (x, y) of the arrangement of the entities, counter-clockwise,
// in world XY; false (and `outline` empty) when the point lies in no closed face. Entities
// that cannot be opened or are of other kinds are passed over.
bool traceBoundary(const std::vector<AcDbObjectId>& entities, const AcGePoint2d& point,
                   std::vector<DbBoundaryVertex>& outline);
// The same with the region's islands, each a clockwise outline (empty when the point lies in
// no closed face).
bool traceBoundary(const std::vector<AcDbObjectId>& entities, const AcGePoint2d& point,
                   std::vector<DbBoundaryVertex>& outline,
                   std::vector<std::vector<DbBoundaryVertex>>& islands);

// A new closed lightweight polyline (not database-resident) of the outline.
AcDbPolyline* boundaryPolyline(const std::vector<DbBoundaryVertex>& outline);
} // namespace vdhost
