// VdMathematicsNative: the routines of grading geometry (surfaces between lines, the boundary
// loops of a TIN, the lines where two TINs meet, loop removal, elevation crossings of two
// chains, crossings of a polyline with a line, the regions and hachure strokes of a slope).
// Conventions as in VdMathematicsNative.h, which includes this header.
//
// Shared by the routines below:
// - Line buffer (input of VD_J_TRS4T and VD_J_TRS5T): records of three doubles (x, y, z); each
//   line is followed by a separator record whose three values are all -999999.0 (a last line
//   without one ends at the end of the buffer). A line is closed when its last point lies
//   within the tolerance of its first.
// - Point buffer and layout descriptor as in VdMathematicsNativeTin.h; triangle buffers as
//   there: 1-based corners counter-clockwise, neighbour k across the edge from corner k to
//   corner k + 1, 0 where there is none.
// - Chain list: 1-based record numbers; an entry of 0 ends a chain. A closed chain repeats its
//   first entry at its end.
// - Where geometry decides topology (which side of a line a point lies on, whether two
//   segments cross, the empty-circle test of the triangulation) the predicates are exact.
// - A routine never writes past a capacity it is given; it answers -5 when one is too small
//   (counts and lists are then not to be used).
//
// Codes: 0 success; -1 bad input (a missing buffer, a negative count, a count over its
// capacity, a layout that does not fit, a non-finite coordinate, an index out of range, links
// that are not a TIN's); -2 nothing to triangulate (fewer than three points off one line, or
// no area between the lines); -5 a capacity too small for the result; -7 a constraint could
// not be inserted (an inconsistency in the working mesh; not expected).
#ifndef VDMATHEMATICSNATIVEGRADE_H
#define VDMATHEMATICSNATIVEGRADE_H

#ifndef VD_NATIVE_API
#define VD_NATIVE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C"
{
#endif

    // ---- Surfaces between lines -------------------------------------------------------------

    // The constrained Delaunay triangulation of the area between the first and the second
    // line: the first line from its first point to its last, the second line back from its
    // last point to its first, joined first end to first end and last end to last end. When
    // both lines are closed the area is the ring between them. The second buffer may hold
    // several lines: they are taken one after another as one line. Every point of the three
    // buffers is a corner (points within the tolerance of each other merged); the segments of
    // the other lines (third buffer) are constraint edges; where lines cross, a point is added
    // (its z the mean of the heights the two lines give there). Triangles outside the area
    // (even-odd rule over the outline) are left out, and with them the points that are corners
    // of none of the kept triangles. The area is a slope band from the first line to the
    // second: a triangle with all three corners on one of the two lines (flat along it, across
    // the slope) swaps its free edge with the neighbour across it whose third corner lies on
    // the other line, where the two make a convex quadrilateral, so that its faces reach from
    // line to line (at a mitred corner, where four points lie on one circle, the diagonal from
    // the first line's corner).
    //   first, firstCount      in   line buffer of the first line and its record count.
    //   second, secondCount    in   line buffer of the second line(s).
    //   others, otherCount     in   line buffer of the constraint lines.
    //   tolerance              in   plan distance within which points merge (negative: 0).
    //   points                 out  the corners of the result, first the input points in buffer
    //                               order (first, second, others), then the added points.
    //   recordSize, xPlace, yPlace, zPlace  in  the layout descriptor of `points`.
    //   pointCount             out  records written.
    //   pointCapacity          in   records `points` holds.
    //   firstMap, firstMapCount, firstMapCapacity    out  for each record of `first`, the
    //                               1-based point it became (0 for a separator or a point that
    //                               is no corner); the count is firstCount.
    //   secondMap ..., otherMap ...                  out  the same for `second` and `others`.
    //   corners, neighbours    out  triangle buffers.
    //   triangleCount          out  triangles written.
    //   triangleCapacity       in   triangles the two buffers hold.
    //   reserved1, reserved1Count, reserved1Capacity, reserved2   not read or written.
    // Codes: 0, -1, -2, -5, -7.
    VD_NATIVE_API int VD_J_TRS4T(double* first, int* firstCount, double* second, int* secondCount, double* others,
                                 int* otherCount, double* tolerance, double* points, int* recordSize, int* xPlace,
                                 int* yPlace, int* zPlace, int* pointCount, int* pointCapacity, int* firstMap,
                                 int* firstMapCount, int* firstMapCapacity, int* secondMap, int* secondMapCount,
                                 int* secondMapCapacity, int* otherMap, int* otherMapCount, int* otherMapCapacity,
                                 int* corners, int* neighbours, int* triangleCount, int* triangleCapacity,
                                 int* reserved1, int* reserved1Count, int* reserved1Capacity, int* reserved2);

    // The areas between a boundary line and each of the lines. A line's area is closed through
    // the projections of its ends onto the boundary (the closest points of the boundary): the
    // line from its first point to its last, the projection of its last point, the boundary
    // from there to the projection of its first point, back to the line's first point. Along
    // an open boundary that part of it is the one between the two projections; along a closed
    // boundary it is the way round that encloses the smaller area. A closed line with a closed
    // boundary encloses the ring between them. Each area is triangulated as by VD_J_TRS4T
    // (constrained Delaunay, every point of the line and of the boundary part a corner, the
    // boundary the slope band's first line and the line its second); the
    // areas' triangles form one TIN whose points are shared where areas meet (points with the
    // same plan coordinates are one point), linked across the edges they share.
    //   boundary, boundaryCount  in  the boundary's points (records of three doubles; no
    //                               separator).
    //   lines, lineCount       in   line buffer.
    //   tolerance              in   plan distance within which points merge (negative: 0).
    //   points ... pointCapacity   out/in  the corners of the result: the boundary's points,
    //                               the lines' points, then the added points (projections,
    //                               crossings), each once.
    //   boundaryMap, boundaryMapCount, boundaryMapCapacity   out  for each boundary record,
    //                               its 1-based point (0: no corner of any area); a record
    //                               merged into a point within the tolerance maps to that
    //                               point, a closed line's repeated last point to its first.
    //   lineMap, lineMapCount, lineMapCapacity   out  the same for the line records.
    //   corners, neighbours, triangleCount, triangleCapacity   as VD_J_TRS4T.
    //   chains, chainCount, chainCapacity   out  for each area with triangles, the closed chains
    //                               of its outline (1-based points): its outer loop
    //                               counter-clockwise and its holes clockwise, so that their
    //                               signed plan areas add up to the area's.
    //   reserved               not read or written.
    // A line of fewer than two points gives no area. Codes: 0, -1, -2 (no area at all), -5, -7.
    VD_NATIVE_API int VD_J_TRS5T(double* boundary, int* boundaryCount, double* lines, int* lineCount,
                                 double* tolerance, double* points, int* recordSize, int* xPlace, int* yPlace,
                                 int* zPlace, int* pointCount, int* pointCapacity, int* boundaryMap,
                                 int* boundaryMapCount, int* boundaryMapCapacity, int* lineMap, int* lineMapCount,
                                 int* lineMapCapacity, int* corners, int* neighbours, int* triangleCount,
                                 int* triangleCapacity, int* chains, int* chainCount, int* chainCapacity,
                                 int* reserved);

    // ---- TIN boundaries and TIN intersections ------------------------------------------------

    // The boundary loops of a TIN from its links: every edge without a neighbour lies on
    // exactly one loop, each loop is written once, as a closed chain of 1-based point numbers
    // (walked with the triangles on its left for counter-clockwise triangles: the outer loop
    // counter-clockwise, holes clockwise). Where two loops touch at a point, each goes on
    // around its own triangles. The loops follow the order of their first triangles (the
    // lowest-numbered triangle that holds an edge of the loop), and a loop starts with the
    // first corner of that edge.
    //   corners, neighbours, triangleCount   in  the TIN (corners at least 1; the point count
    //                               is not given). A link must name a triangle that holds the
    //                               same edge and links back: else -1.
    //   loops, loopCount       out  the chain list.
    //   loopCapacity           in   entries `loops` holds.
    //   work                   not read or written.
    // Codes: 0, -1, -5.
    VD_NATIVE_API int VD_J_LIMMI(int* corners, int* neighbours, int* triangleCount, int* loops, int* loopCount,
                                 int* loopCapacity, int* work);

    // The lines where two TINs have equal heights over their common plan area, chained end to
    // end. The triangles of one TIN are put in a grid of cells; each triangle of the other
    // meets only the triangles of the cells its box covers. Over the plan overlap of two
    // triangles both are planes, so they meet along one segment (or not at all); stretches
    // where the two planes coincide there are left out. Segment ends closer than the
    // tolerance are one point; a segment found twice (along an edge that two triangles share)
    // is kept once. Chains end where three or more segments meet and at loose ends; a closed
    // chain repeats its first entry.
    //   firstPoints, recordSize, xPlace, yPlace, zPlace   in/out  the first TIN's points; the
    //                               points of the chains are appended to them (z: the common
    //                               height).
    //   firstPointCount        in/out  records in `firstPoints`; grows by the points appended.
    //   pointCapacity          in   records `firstPoints` holds.
    //   firstCorners, firstTriangleCount   in  the first TIN's triangles (neighbours not used).
    //   secondPoints, recordSize2, xPlace2, yPlace2, zPlace2   in  the second TIN's points.
    //   secondCorners, secondTriangleCount   in  the second TIN's triangles (the second point
    //                               count is not given: corners are only checked to be >= 1).
    //   chains, chainCount     out  the chain list (record numbers in `firstPoints`).
    //   chainCapacity          in   entries `chains` holds.
    //   work                   not read or written.
    //   tolerance              in   plan distance within which chain points are one (negative
    //                               or 0: 1e-9 of the size of the data).
    // Codes: 0 (also when the TINs do not meet: no chain), -1, -5.
    VD_NATIVE_API int VD_J_CRTR4(double* firstPoints, int* recordSize, int* xPlace, int* yPlace, int* zPlace,
                                 int* firstPointCount, int* pointCapacity, int* firstCorners,
                                 int* firstTriangleCount, double* secondPoints, int* recordSize2, int* xPlace2,
                                 int* yPlace2, int* zPlace2, int* secondCorners, int* secondTriangleCount,
                                 int* chains, int* chainCount, int* chainCapacity, int* work, double* tolerance);

    // ---- Chains ----------------------------------------------------------------------------

    // Removes the loops of a chain (a list as VD_JJ_CRLI reads it, after that routine): the
    // points where the chain crosses itself in plan are appended as records (z taken along the
    // segment the chain passes first) and put into the list where the chain passes them; a
    // vertex lying on another segment counts as such a point. Walking the chain, each return to
    // a point already passed closes a loop. An open chain drops every loop and keeps the path
    // from its first point to its last. A closed chain (last entry = first) is cut into its
    // loops; the kept loop is the one of the largest area among those that turn as
    // `orientation` says (1 clockwise, 2 counter-clockwise; any other value: among all), and the
    // list becomes that loop, closed. When no loop turns that way the list is left as it was
    // and the routine answers -2.
    //   records, width, xColumn, yColumn, zColumn, count, capacity   in/out  the point buffer
    //                               (z column 0: no z); count grows by the points appended.
    //   list, listCount, listCapacity   in/out  the chain.
    //   orientation            in   1, 2, or another value (see above).
    // Codes: 0, -1, -2, -5.
    VD_NATIVE_API int VD_J_DLOO6(double* records, int* width, int* xColumn, int* yColumn, int* zColumn, int* count,
                                 int* capacity, int* list, int* listCount, int* listCapacity, int* orientation);

    // ---- Elevation crossings -----------------------------------------------------------------

    // Where the elevations of two chains cross. Each point of the second chain is matched with
    // its closest point (in plan) on the first chain, whose height is taken along the first
    // chain's segment there; the difference first minus second changes sign between two points
    // of the second chain (or is 0 at one) where the elevations cross. The crossing point on
    // the second chain is where the difference, taken linearly between the two points, is 0;
    // its point on the first chain is the closest point to it there.
    //   first, firstCount      in   records of three doubles (x, y, z); at least 2.
    //   second, secondCount    in   the same.
    //   crossings              out  records of five doubles: the height of the crossing (on the
    //                               second chain), x and y of its point on the first chain, x
    //                               and y of its point on the second chain; in the order of
    //                               the second chain.
    //   crossingCount          out  records written.
    //   crossingCapacity       in   records `crossings` holds.
    // Codes: 0, -1, -5.
    VD_NATIVE_API int VD_IG_PR1(double* first, int* firstCount, double* second, int* secondCount, double* crossings,
                                int* crossingCount, int* crossingCapacity);

    // The polygons between two chains cut at their elevation crossings (records of VD_IG_PR1).
    //   joint, recordSize, xPlace, yPlace, zPlace   in/out  the first chain's points followed by
    //                               the second's (jointCount = firstCount + secondCount); for
    //                               each crossing its point on the first chain (z along the
    //                               first chain) and its point on the second (z the crossing's
    //                               height) are appended in that order.
    //   jointCount             in/out  records; grows by twice the crossing count.
    //   jointCapacity          in   records `joint` holds.
    //   first, firstCount, second, secondCount   in  the chains (records of three doubles).
    //   crossings, crossingCount   in  the crossing records.
    //   firstList, firstListCount, firstListCapacity   out  the first chain walked from its
    //                               first point: its points and its crossings' points, each as
    //                               its 1-based place in the joint list, positive where the
    //                               first chain lies below the second (the second matched at
    //                               its closest point) and at a crossing, negative where it
    //                               lies above.
    //   secondList, ...        out  the same for the second chain and the crossings' second
    //                               points.
    //   pairs, pairCount, pairCapacity   out  per crossing two entries: the joint place of its
    //                               point on the first chain, then of its point on the second.
    // Codes: 0, -1, -5.
    VD_NATIVE_API int VD_IG_PR2(double* joint, int* recordSize, int* xPlace, int* yPlace, int* zPlace,
                                int* jointCount, int* jointCapacity, double* first, int* firstCount, double* second,
                                int* secondCount, double* crossings, int* crossingCount, int* firstList,
                                int* firstListCount, int* firstListCapacity, int* secondList,
                                int* secondListCount, int* secondListCapacity, int* pairs, int* pairCount,
                                int* pairCapacity);

    // ---- Polyline and line -------------------------------------------------------------------

    // The crossings of a polyline of straight segments with the (unbounded) line through
    // (x0, y0) and (x1, y1), in order along the polyline: where a segment crosses the line, and
    // each vertex on it (once, also where two segments meet there). A segment along the line
    // gives its two ends.
    //   vertices, width, xColumn, yColumn, zColumn, vertexCount   in  the polyline (z column 0:
    //                               the crossings get z 0; else z along the segment).
    //   x0, y0, x1, y1         in   two distinct points of the line.
    //   unused1                not read (an int).
    //   output, outputCount    out  records of three doubles (x, y, z).
    //   outputCapacity         in   records `output` holds.
    //   unused2                not read (a double).
    // Codes: 0, -1 (also for two equal points), -5.
    VD_NATIVE_API int VD_JM_LINP(double* vertices, int* width, int* xColumn, int* yColumn, int* zColumn,
                                 int* vertexCount, double* x0, double* y0, double* x1, double* y1, int* unused1,
                                 double* output, int* outputCount, int* outputCapacity, double* unused2);

    // As VD_JM_LINP for a polyline whose segments may be arcs: the third column named is the
    // bulge of the segment that starts at the vertex (tangent of a quarter of its included
    // angle, positive counter-clockwise; 0 a straight segment). An arc meets the line at up
    // to two points, in order along the arc; a line touching an arc gives the touching point.
    // The crossings get z 0. The polyline is open (the last vertex's bulge is not read).
    VD_NATIVE_API int VD_JM_LJNP(double* vertices, int* width, int* xColumn, int* yColumn, int* bulgeColumn,
                                 int* vertexCount, double* x0, double* y0, double* x1, double* y1, double* output,
                                 int* outputCount, int* outputCapacity);


    // ---- Slope drawing -----------------------------------------------------------------------

    // The band of a slope between its top edge and its bottom edge, split into regions that tile
    // it. Edge vertices are records of three doubles (x, y, bulge of the segment that starts
    // there; arcs are followed in chords a half degree apart). When the edges run opposite ways
    // (the ends of one lie nearer the far ends of the other) the bottom edge is taken reversed
    // and the routine answers -1. u is the normalised arc length along an edge (0 at the first
    // point, 1 at the last). The band is cut at each top vertex whose flag is not 0 (not its
    // ends), along the vertex's fall line (the bisector of the top segments' normals into the
    // band) to where it meets the bottom edge (where it meets none, at the bottom point of the
    // same u; never behind the previous cut); no flag set: one region.
    //   top, topCount, bottom, bottomCount   in  the edges (at least 2 vertices each).
    //   topList, topListCount   out  the top edge as 1-based result points, in order.
    //   points, pointCount      out  result points (x, y, u): the top edge, the bottom edge,
    //                           then the bottom ends of the dividing lines.
    //   pointCapacity           in   records `points` holds (S; also the size of topList, of
    //                           the region block and of `band`, at least 8).
    //   bottomList, bottomListCount, bottomListCapacity   out  the bottom edge (as taken).
    //   band                    out  [0] top length, [1] bottom length, [2] the longest stroke
    //                           of the band (hung from the top edge), [3] the mean of the
    //                           regions' longest strokes, [4] the region count; [5..7] 0.
    //   reserved1, reserved1Count, reserved1Capacity   the count is set to 0; nothing else.
    //   tolerance               in   a dividing line's bottom end within this distance of a
    //                           bottom point is that point.
    //   chains, chainCount, chainCapacity   out  each region's outline, closed (top edge forward,
    //                           bottom edge back), then 0.
    //   pairs, pairCount, pairCapacity   out  per region the 1-based places in `chains` of its
    //                           outline's first and last entry.
    //   regions                 out  four doubles a region: u on the top edge where it starts
    //                           and ends, its longest stroke, u on the bottom edge where it
    //                           starts (it ends where the next one starts, the last at 1).
    //   reserved2, reserved3    not read or written.
    //   vertexFlags             in   one char per top vertex (null: none set).
    //   lines, lineCount, lineCapacity   out  the dividing lines: pairs of result points (top
    //                           end, bottom end).
    // Codes: 0; -1 success with the bottom edge reversed; -2 bad input (a missing buffer, an
    // edge of fewer than 2 vertices or of no length, a non-finite value); -5 a capacity too
    // small.
    VD_NATIVE_API int VD_JS_F05W(double* top, int* topCount, double* bottom, int* bottomCount, int* topList,
                                 int* topListCount, double* points, int* pointCount, int* pointCapacity,
                                 int* bottomList, int* bottomListCount, int* bottomListCapacity, double* band,
                                 int* reserved1, int* reserved1Count, int* reserved1Capacity, double* tolerance,
                                 int* chains, int* chainCount, int* chainCapacity, int* pairs, int* pairCount,
                                 int* pairCapacity, double* regions, int* reserved2, int* reserved3,
                                 char* vertexFlags, int* lines, int* lineCount, int* lineCapacity);

    // The hachure strokes of one region of VD_JS_F05W's band. Strokes hang from the top edge in
    // positive modes and from the bottom edge in negative ones: one every `step` of arc length
    // along that edge, at the multiples of the step (counted from the edge's first point) that
    // fall in the region's stretch of that edge (a region holds its start and, the last one,
    // its end unless the edge is closed), each along the fall line there: square to the edge,
    // along the bisector of its two normals at a vertex (a closed edge's first point is a
    // vertex), into the band. A stroke runs to where it first meets the other edge, never past
    // it nor back across its own edge; where the fall line meets no other edge, no stroke. In modes 2 and -2 the
    // strokes alternate long (even multiples, first buffer) and short (odd multiples, second
    // buffer); in modes 1 and -1 every stroke is long. A stroke is written as (x1, y1, x2, y2):
    // its inner end, then its end on the edge it hangs from (a stroke at a vertex of that edge
    // ends exactly on the vertex).
    // Length of a stroke: a positive length as given; a negative length -p is p percent of
    //   percent code 1 (or any other code): the full stroke at that place (to the other edge),
    //   2: the longest stroke of the band, 3: the longest of the region, 4: the mean of the
    //   regions' longest; the result is cut at the other edge.
    // Dead zones (`deadMethod`): 0 none, every stroke is drawn (cut at the other edge); 1 a
    //   stroke that would reach past the other edge is left out; 2 a stroke is left out where
    //   the band is narrower there than `factor` × `step`; any other value as 0.
    //   points, recordSize (3), xPlace (1), yPlace (2), pointCount, pointCapacity   in  the
    //                           result points of VD_JS_F05W.
    //   reserved, chains, pairs, reserved1, reserved1Count   not read.
    //   regions, region (1-based), regionCount   in  the region block and the region to draw.
    //   bottomList, bottomListCount, topList, topListCount, band   in  VD_JS_F05W's results.
    //   strokes, strokeCount, strokeCapacity   out  the long strokes (four doubles each).
    //   shortStrokes, shortCount, shortCapacity   out  the short strokes.
    // Codes: 0; -2 bad input (a step not positive, a mode other than ±1, ±2, a region out of
    // range, lists that do not name result points); -5 more strokes than a buffer holds (or
    // stations far beyond what both hold).
    VD_NATIVE_API int VD_JS_F9FS(double* points, int* recordSize, int* xPlace, int* yPlace, int* pointCount,
                                 int* pointCapacity, double* step, int* mode, double* lengthLong, int* percentLong,
                                 double* lengthShort, int* percentShort, int* deadMethod, double* factor,
                                 int* reserved, int* chains, int* pairs, double* regions, int* region,
                                 int* regionCount, int* bottomList, int* bottomListCount, int* reserved1,
                                 int* reserved1Count, int* topList, int* topListCount, double* band, double* strokes,
                                 int* strokeCount, int* strokeCapacity, double* shortStrokes, int* shortCount,
                                 int* shortCapacity);

#ifdef __cplusplus
}
#endif

#endif
