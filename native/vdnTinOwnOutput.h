// The last TIN that the triangulation routine wrote over the whole of its points' hull, kept
// so that the structure-line routine, handed that very TIN, can tell it by exact comparison and
// spare the checks it passes by construction: links that answer each other, counter-clockwise
// triangles over a convex area, Delaunay edges. Any other TIN, or the same one with a single
// entry or coordinate changed, meets every check.
#ifndef VDNTINOWNOUTPUT_H
#define VDNTINOWNOUTPUT_H

#include "vdnTinBuffers.h"

#include <cstddef>

namespace vdn
{
class TinOwnOutput
{
public:
    // Three entries a triangle, as written: the 1-based point numbers of its corners, and the
    // half-edge across each of its half-edges (3 * triangle + edge, 0-based; -1 on the hull).
    TinVector<int> corners;
    TinVector<int> twins;
    // x, y of each point the TIN was written over, two doubles a point.
    TinVector<double> xy;

    bool empty() const { return corners.empty(); }
    int triangleCount() const { return static_cast<int>(corners.size() / 3); }

    // Keeps `record` as the last TIN written, in place of the one before (an empty record
    // forgets it).
    static void keep(TinOwnOutput&& record);
    // Hands the last TIN written over, forgetting it; empty when there is none.
    static TinOwnOutput take();

    // Whether the lists (1-based corners and neighbours, 0 for none) hold exactly this TIN, and
    // the buffer of `pointCount` points (x of point i at points[i * stride + x], y likewise)
    // begins with exactly the points that it was written over.
    bool matches(const int* cornerList, const int* neighbourList, int count, const double* points,
                 std::size_t stride, int x, int y, int pointCount) const;
};
} // namespace vdn

#endif
