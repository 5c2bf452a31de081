#pragma once
// A clip boundary as the display context applies it: the boundary's polygon and front/back
// planes, with the map from world coordinates into the boundary's plane fixed when the
// boundary was pushed (world -> model coordinates in force at the push -> clip space -> the
// plane through the boundary point, X the normal's perpVector, Z the normal). A zero normal
// reads as +Z. Two boundary points stand for the rectangle of their box.
//
// Lines are cut into the pieces inside; areas are cut into pieces whose union is the area's
// inside part (one piece for a convex boundary, pieces of an ear-clipped triangulation of a
// concave one). Clipping works on parameters of the world segments, so cut points lie exactly
// on the world geometry. Repeated points and vertices in line with their neighbours are
// dropped from the polygon before use; a boundary that encloses no area (all points on one
// line, or one point) leaves nothing inside, though its outline is still drawn when asked.

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "gi/AcGiClipBoundary.h"

#include <utility>
#include <vector>

namespace vdhost
{
class GiClipRegion
{
public:
    GiClipRegion(const AcGiClipBoundary& boundary, const AcGeMatrix3d& modelToWorld);

    // False when the boundary cannot be used: fewer than 2 points or a singular map.
    bool isValid() const { return m_valid; }
    bool drawBoundary() const { return m_drawBoundary; }

    bool contains(const AcGePoint3d& worldPoint) const;
    // The parameter intervals of a + t (b - a), t in [t0, t1], that lie inside. t0 and t1 may
    // be infinite (xlines, rays); an interval is infinite only when the line runs along the
    // normal inside the polygon with no front or back plane.
    std::vector<std::pair<double, double>> lineIntervals(const AcGePoint3d& a, const AcGePoint3d& b,
                                                         double t0, double t1) const;
    // The pieces of an open line (closed ones: repeat the first point at the end) inside.
    std::vector<std::vector<AcGePoint3d>> clipOpen(const std::vector<AcGePoint3d>& points) const;
    // Pieces covering the inside part of a closed area (the loop without its closing point).
    std::vector<std::vector<AcGePoint3d>> clipArea(const std::vector<AcGePoint3d>& loop) const;
    // The boundary polygon in world coordinates, for drawing it.
    std::vector<AcGePoint3d> worldOutline() const;

private:
    struct PlanePoint
    {
        double x, y, z;
        AcGePoint3d world;
    };
    typedef std::vector<PlanePoint> PlaneLoop;

    AcGePoint3d toPlane(const AcGePoint3d& worldPoint) const;
    bool insidePolygon(double x, double y) const;
    bool insideDepth(double z) const;
    static PlaneLoop clipHalfPlane(const PlaneLoop& loop, double ax, double ay, double bx, double by,
                                   double sign);
    static PlaneLoop clipDepth(const PlaneLoop& loop, double limit, bool keepBelow);
    std::vector<std::vector<AcGePoint2d>> convexParts() const;

    bool m_valid = false;
    bool m_drawBoundary = false;
    bool m_clipFront = false;
    bool m_clipBack = false;
    double m_front = 0.0;
    double m_back = 0.0;
    std::vector<AcGePoint2d> m_polygon; // cleaned; empty when it encloses no area
    std::vector<AcGePoint2d> m_outline; // as given, for drawing
    AcGeMatrix3d m_worldToPlane;
    AcGeMatrix3d m_planeToWorld;
};
} // namespace vdhost
