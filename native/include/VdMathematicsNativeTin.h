// VdMathematicsNative: the routines of the surface model (triangulation, TIN services, contours).
// Conventions as in VdMathematicsNative.h, which includes this header.
//
// Shared by the routines below:
// - Point buffer: records of doubles; the layout descriptor is four ints passed one by one:
//   doubles per record (3 or more), then the 1-based places of x, y and z in a record (the
//   system passes 3, 1, 2, 3). Coordinates are drawing units; triangulation works in plan
//   (x, y) and carries z.
// - Triangle buffers: three ints per triangle. Corners are 1-based point numbers in
//   counter-clockwise order (seen from +Z). Neighbour k (k = 0, 1, 2) is the 1-based number of
//   the triangle across the edge from corner k to corner k + 1 (corner 2 to corner 0 for
//   k = 2), 0 where there is none.
// - Line buffer: point records of the same layout; every line ends with a sentinel record whose
//   three values are all -999998.0 (a closed line, or any boundary) or all -999999.0 (an open
//   structure line). A closed line is closed back to its first point.
// - Every capacity is checked before anything is written beyond it: a routine never writes past
//   a capacity it is given, and answers -5 when one is too small.
// - The triangulation is the constrained Delaunay triangulation of the points (exact
//   orientation and in-circle predicates): no point lies strictly inside the circumcircle of a
//   triangle unless a constraint edge separates them. Where two constraint lines cross, a
//   point is added at the crossing (appended to the point buffer) and both lines pass through
//   it; its z is the mean of the heights that the two lines give there. A constraint line
//   that passes exactly through a point passes through it as a vertex.
// - Per-point flags (one char a point, written for every point of the buffer):
//   0 a corner of some triangle of the result; 1 within the tolerance of another point, which
//   stands for it (it is a corner of no triangle; of a group of such points the first one
//   inserted stands for the others, in an order the routine chooses); 2 added by the routine
//   (where two lines cross, or a line point that was not in the point buffer); 3 a corner of
//   no triangle of the result (outside the boundaries).
//
// Codes: 0 success; -1 bad input (a layout that does not fit, a non-finite coordinate, a
// negative count, a count over its capacity, an option value with no meaning, a triangle
// buffer that is not a TIN); -2 no triangle can be made (fewer than three distinct points or
// all points on one line) or none is left; -5 a capacity is too small for the result;
// -7 a constraint could not be inserted (an inconsistency in the working mesh; not expected).
#ifndef VDMATHEMATICSNATIVETIN_H
#define VDMATHEMATICSNATIVETIN_H

#ifndef VD_NATIVE_API
#define VD_NATIVE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C"
{
#endif

    // ---- Triangulation --------------------------------------------------------------------------

    // Triangulates the points of the point buffer, with the boundary lines as constraints;
    // when there is at least one boundary, every triangle outside them is removed (even-odd
    // rule: a triangle is kept when it lies inside an odd number of boundaries).
    //   points        in/out  point buffer; records for added crossing points are appended.
    //   recordSize, xPlace, yPlace, zPlace   in  the layout descriptor.
    //   pointCount    in/out  number of point records; grows by the points added.
    //   pointCapacity in      records the point buffer holds.
    //   pointFlags    out     one flag per point (see above); pointCapacity chars.
    //   lines         in      boundary line buffer (every line closed, -999998.0 sentinels).
    //   lineRecords   in      records in `lines`, sentinels included.
    //   linePoints    out     for each record of `lines`, the 1-based number of the point it
    //                         became (0 for a sentinel).
    //   linePointCount out    number of entries written to `linePoints` (= lineRecords).
    //   linePointCapacity in  entries `linePoints` holds.
    //   pointMap      out     for each point, the 1-based number of the point that stands for
    //                         it (itself, or the point it duplicates).
    //   pointMapCapacity in   entries `pointMap` holds (at least pointCount).
    //   reserved1     not read or written (an int list of pointMapCapacity entries).
    //   summary       out     20 doubles: [0..5] lowest x, y, z, highest x, y, z of the input points;
    //                         [6] corners used, [7] triangles, [8] points merged as duplicates,
    //                         [9] points added at crossings; the rest 0.
    //   tolerance     in      plan distance within which two points are duplicates (a negative
    //                         value counts as 0: only equal points merge).
    //   option        in      must be 0 or negative (no other value is defined; -1 otherwise).
    //   corners, neighbours  out  triangle buffers.
    //   triangleCount  out    triangles written.
    //   triangleCapacity in   triangles the two buffers hold.
    //   reserved2     not read or written.
    // Codes: 0, -1, -2, -5, -7.
    VD_NATIVE_API int VD_JZ_TRI(double* points, int* recordSize, int* xPlace, int* yPlace, int* zPlace,
                                int* pointCount, int* pointCapacity, char* pointFlags, double* lines,
                                int* lineRecords, int* linePoints, int* linePointCount, int* linePointCapacity,
                                int* pointMap, int* pointMapCapacity, int* reserved1, double* summary,
                                double* tolerance, double* option, int* corners, int* neighbours,
                                int* triangleCount, int* triangleCapacity, int* reserved2);

    // Inserts structure lines into a TIN: the result is the constrained Delaunay triangulation
    // of the TIN's corners and the lines' points, with the TIN's outer edges and the lines as
    // constraints, restricted to the area the TIN covered (parts of lines outside it are cut
    // off where they cross its edge, at added points).
    //   corners, neighbours  in/out  the TIN (triangle buffers); rewritten with the result.
    //   triangleCount  in/out  triangles in the buffers.
    //   triangleCapacity in   triangles the buffers hold.
    //   points        in/out  point buffer; added points are appended.
    //   recordSize, xPlace, yPlace, zPlace   in  the layout descriptor.
    //   pointCount    in/out  number of point records.
    //   pointCapacity in      records the point buffer holds.
    //   reserved1, reserved1Count, reserved1Capacity   not read or written.
    //   tolerance     in      plan distance within which a line point is taken as an existing
    //                         corner (negative: 0).
    //   pointFlags    out     one flag per point (see above).
    //   lines         in      structure line buffer (-999998.0 closed, -999999.0 open lines).
    //   lineRecords   in      records in `lines`, sentinels included.
    //   linePoints    out     for each record of `lines`, the 1-based number of the point it
    //                         became (0 for a sentinel).
    //   linePointCount out    entries written (= lineRecords).
    //   linePointCapacity in  entries `linePoints` holds.
    //   reserved2     not read or written.
    // Codes: 0, -1 (also for a neighbour buffer that does not match the corners), -2, -5, -7.
    VD_NATIVE_API int VD_IV_STR(int* corners, int* neighbours, int* triangleCount, int* triangleCapacity,
                                double* points, int* recordSize, int* xPlace, int* yPlace, int* zPlace,
                                int* pointCount, int* pointCapacity, int* reserved1, int* reserved1Count,
                                int* reserved1Capacity, double* tolerance, char* pointFlags, double* lines,
                                int* lineRecords, int* linePoints, int* linePointCount, int* linePointCapacity,
                                int* reserved2);

    // Fills the neighbour buffer from the corners: neighbour k of a triangle is the other
    // triangle that holds the edge from corner k to corner k + 1 (in either direction, so
    // triangles of mixed orientation link too). An edge held by more than two triangles links
    // none of them.
    //   corners       in      triangle buffer (1-based corners; any orientation).
    //   triangleCount in      triangles.
    //   pointCount    in      points (every corner must be 1..pointCount).
    //   neighbours    out     triangle buffer.
    //   work, workCapacity   not read or written (the routine keeps its own work space);
    //                         the triangle buffers hold 3 × triangleCount entries each.
    // Codes: 0; -1 for a negative count or a corner out of range (nothing is written).
    VD_NATIVE_API int VD_J_TS1(int* corners, int* triangleCount, int* pointCount, int* neighbours, int* work,
                               int* workCapacity);

    // The spatial index of a point set and its summary block.
    //   points, recordSize, xPlace, yPlace, zPlace, pointCount   in  the points.
    //   cellFlags     out     one char per grid cell: 1 when the cell holds a point, else 0.
    //   order         out     the 1-based point numbers sorted by grid cell (row by row).
    //   capacity      in      entries of `cellFlags`, `order` and `cellStart`.
    //   cellStart     out     for grid cell c, the 0-based place in `order` of its first point;
    //                         entry (cells) holds pointCount.
    //   block         out     20 doubles: [0..5] lowest x, y, z, highest x, y, z; [6] points;
    //                         [7] grid cell size; [8] columns, [9] the snap distance of the
    //                         contour routines: 1e-12 × the larger plan extent (at least
    //                         1e-300); [10] rows; [11] 1 when the grid was built, 0 when the
    //                         lists were too small for it (the block is still valid); rest 0.
    // The grid has about one point per cell and is built only when capacity >= pointCount and
    // capacity >= cells + 1. Codes: 0; -1 bad input (no point, a non-finite coordinate).
    VD_NATIVE_API int VD_JI_NDX(double* points, int* recordSize, int* xPlace, int* yPlace, int* zPlace,
                                int* pointCount, char* cellFlags, int* order, int* capacity, int* cellStart,
                                double* block);

    // ---- Contours -------------------------------------------------------------------------------

    // Contour segments of one triangle at every multiple of `interval` (k × interval, any
    // integer k) between its lowest and highest corner height. A corner exactly at a level
    // counts as above it: a level through one corner and the opposite edge gives one segment,
    // a level along an edge whose third corner is lower gives that edge, and segments of no
    // length (a level touching only the top corner) are not written.
    //   x1..z3        in      the corners (any order).
    //   interval      in      level step, > 0 and finite.
    //   segmentCount  out     segments written.
    //   segments      out     six doubles a segment: start x, y, z, end x, y, z (z = level).
    //   segmentCapacity in    segments `segments` holds.
    // Codes: 0; -1 bad input (non-finite corner, interval not positive or not finite); -5 more
    // segments than segmentCapacity (those that fit are written and counted).
    VD_NATIVE_API int VD_ISO_TRZ(double* x1, double* y1, double* z1, double* x2, double* y2, double* z2,
                                 double* x3, double* y3, double* z3, double* interval, int* segmentCount,
                                 double* segments, int* segmentCapacity);

    // The contours of a TIN at one level, traced across neighbouring triangles. A corner at
    // exactly the level counts as above it.
    //   points, recordSize, xPlace, yPlace, zPlace   in  the points.
    //   level         in      the contour height.
    //   snap          in      plan distance below which two successive contour points are one
    //                         (the tenth double of VD_JI_NDX's block); negative: 0.
    //   corners, neighbours, triangleCount   in  the TIN.
    //   entries       out     pairs of doubles. Each contour starts with a header entry
    //                         (-999998, n) for a closed contour or (-999997, n) for an open
    //                         one; n point entries (x, y) follow. A closed contour does not
    //                         repeat its first point.
    //   entryCapacity in      pairs `entries` holds.
    // Result: the number of entries written (0: no contour at this level); -1 bad input; -5
    // too many entries for entryCapacity.
    // Corners must be valid point numbers (the routines are not given the point count; a
    // corner below 1 is refused with -1). VD_ISO_2SD checks the TIN first (every neighbour in
    // range and answered by a link back across the same edge) and answers -1 when it is not
    // one; it is called for the first level of a sequence. VD_ISO_2SU, for the next levels of
    // the same TIN, checks only that corners and neighbours are in range.
    VD_NATIVE_API int VD_ISO_2SD(double* points, int* recordSize, int* xPlace, int* yPlace, int* zPlace,
                                 double* level, double* snap, int* corners, int* neighbours, int* triangleCount,
                                 double* entries, int* entryCapacity);
    VD_NATIVE_API int VD_ISO_2SU(double* points, int* recordSize, int* xPlace, int* yPlace, int* zPlace,
                                 double* level, double* snap, int* corners, int* neighbours, int* triangleCount,
                                 double* entries, int* entryCapacity);

#ifdef __cplusplus
}
#endif

#endif
