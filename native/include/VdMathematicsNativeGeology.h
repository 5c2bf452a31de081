// VdMathematicsNative: the routines of geological sections (VD_IG_). Conventions of
// VdMathematicsNative.h: C linkage, every argument by address, flat caller-owned buffers with
// their counts (rewritten by the routine) and capacities (in records); nothing is written past
// a capacity.
//
// Records (int32 unless said):
// - element records: three ints (borehole, reserved, element) with one double each (thickness);
// - descriptive records: five ints (borehole, attribute1, elements, attribute3, attribute4),
//   `elements` = 1000 x element above + element below (0: none);
// - contents runs: three ints (id, first, last), first and last 1-based and inclusive;
// - nodes: two doubles (x along the section, y the elevation); lines: two ints (start, end).
//
// The section model. A geological section is a planar network in (x, elevation): nodes and
// straight edges. An edge goes from node |start| to node end (1-based); a negative start marks
// an outline edge, an edge of the section's boundary. The bounded faces of the network, the
// strata polygons, tile the region inside the outline: no gap, no overlap, no edge crossing
// another or running through a node.
// - Column nodes come first, nodes 1..d: each borehole's layer boundaries, mouth down, the
//   boreholes in section order, one contents run each (id: the borehole's site position). A
//   column's segments between consecutive nodes are no edges for an inner borehole (its strata
//   run through it) and outline edges for the two end boreholes. Descriptive data describe the
//   column nodes only: d records. Every routine keeps nodes 1..d where they are and as they
//   are numbered; routines add, move and remove only nodes after d.
// - Node ints (one per node): the run of a column node, 0 for any other node.
// - Column segments carry the element of their layer: a face's element is the element of the
//   column segments it touches (the longest contact when several elements touch it).
// - Profile list (VD_IG_H7Q's output, read by VD_IG_L35Q): the top chain after the fit, a 0,
//   then one triple (edge start, edge end, column node c) for each piece that the cut by the
//   ground left touching no column: the piece keeps the element below column node c (the
//   element of the face it was cut from).
// - Overrides (point pairs with an int each): a point inside a face, a point inside that face
//   where the override was last applied (moved along as faces change), and the element the face
//   takes. They are kept by the caller across builds.
//
// Status codes: 0 success. Failure codes are positive (the calling operations' own checks are
// the negative ones) and leave every output as it was:
//   1 a remark, not a failure, where a routine names it (VD_IG_L35Q, VD_IG_IG2, VD_IG_IG3);
//   2 bad input: a count negative or over its capacity, a node number out of range, a value
//     not finite, an element outside 0..999, a thickness not > 0, an unknown mode, a borehole
//     without a run;
//   3 a result that does not fit its capacity;
//   4 the network given is not valid (see VD_IG_R24) or the edit would make it invalid;
//   5 nothing there: no node, edge or face at the point given;
//   6 not defined: the routine has no given meaning and computes nothing;
//   7 two boreholes at one station (or one plan position).
#ifndef VDMATHEMATICSNATIVEGEOLOGY_H
#define VDMATHEMATICSNATIVEGEOLOGY_H

#ifndef VD_NATIVE_API
#define VD_NATIVE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C"
{
#endif

    // The site's descriptive data: for each borehole number (1..n, with its position x, y and
    // mouth elevation in `positions`, three doubles a borehole) the records of its layers (all
    // element records whose borehole field is that number, in the order given) give one
    // descriptive record per layer boundary, mouth first: (borehole number, 0-based boundary
    // index, 1000 x element above + element below, layer count, 0), one point (x, y, mouth -
    // depth) and one contents run (id: the borehole number) over its records. A borehole
    // without layers gets no records and no run. Pairs: one per borehole number (number, layer
    // count). Codes 2 (a thickness not finite or <= 0, an element outside 0..999, a layer of a
    // borehole not listed, a position not finite), 3.
    VD_NATIVE_API int VD_IG_H1(int* elementInts, double* powers, int* elementCount, int* boreholes,
                               double* positions, int* boreholeCount, int* descriptive, double* points,
                               int* descriptiveCount, int* capacity, int* contents, int* contentsCount,
                               int* contentsCapacity, int* pairs, int* pairCount, int* pairCapacity);

    // The correlation: one column per listed borehole (its 1-based site position, positive for a
    // depth-extrapolated borehole, negative otherwise) at x = the plan distance along the
    // boreholes, y its boundaries' elevations; the column nodes first (descriptive output: the
    // site's record of each, d records), then the nodes added. Neighbouring columns match their
    // layers by the longest common subsequence of their elements (ties: the least sum of the
    // matched layers' gaps between middle elevations); mode 3 matches the correlation list's
    // elements first, then the other elements within each interval between those matches; mode
    // 2 matches the list's elements only; element 0 never matches. A run of unmatched layers
    // pinches out: its boundaries meet at one node a third of the way to the neighbour (the
    // neighbour's run at two thirds), on the line between the runs' middles (the top line or
    // the bottom line for a run at the top or the bottom), the two joined. Neighbours matching
    // nowhere meet at a divider halfway, each side's boundaries placed on it in proportion to
    // their depth. A depth-extrapolated borehole whose neighbours reach deeper gets one node
    // below its last, at their deepest bottom, through which its last layer continues (the
    // column's bottom node stays where it is). Outputs: nodes with their ints (the node's run,
    // 0 for an added node), runs (id: site position) with their tops, lines. Codes 2 (a mode
    // other than 2 or 3, fewer than 2 boreholes, a borehole without a site run), 3, 7 (two
    // boreholes at one plan position). The work buffers are not used.
    VD_NATIVE_API int VD_IG_G3GG(int* siteDescriptive, double* sitePoints, int* siteContents,
                                 int* siteContentsCount, int* boreholeList, int* boreholeCount, int* descriptive,
                                 double* nodes, int* descriptiveCount, int* nodeCount, int* capacity,
                                 int* contents, int* contentsCount, int* contentsCapacity, int* lines,
                                 int* pairWork, int* lineCount, int* lineCapacity, int* mode, double* columnPoints,
                                 int* nodeInts, int* work1, int* work2, int* correlation, int* correlationCount);

    // The strata polygons: a counter-clockwise ring per bounded face, closed by repeating its
    // first node, in the polygon node list, and a polygon contents entry per face (id: its
    // element, first and last: its place in the list). A face's element is that of the column
    // segments it touches (the longest contact when several elements touch it); a face touching
    // none takes the element its profile triple names; then each override whose first point
    // (else second) lies inside a face gives that face its element, and its second point moves
    // to a point inside the face. The top and bottom outline chains (as VD_IG_H6) in the two int
    // lists. The node count is the highest node number the lines and runs name. Status 1: a face
    // with element 0 or touched by several elements (the polygons are written); 2, 3; 4 for a
    // network that VD_IG_R24 does not accept.
    VD_NATIVE_API int VD_IG_L35Q(int* descriptive, double* nodes, int* contents, int* contentsCount, int* lines,
                                 int* lineCount, int* lineCapacity, int* profile, int* profileCount,
                                 int* profileCapacity, int* polygonNodes, int* polygonNodeCount,
                                 int* polygonNodeCapacity, int* polygonContents, int* polygonCount,
                                 int* polygonCapacity, int* topOut, int* topCount, int* topCapacity,
                                 int* bottomOut, int* bottomCount, int* bottomCapacity, int* pairCount,
                                 double* pairs, int* pairInts);

    // The outline's top and bottom chains, left to right: the top from the highest node of the
    // leftmost outline nodes to the highest of the rightmost, the bottom between the lowest.
    // Codes 2, 3, 4 (the outline edges are not one ring).
    VD_NATIVE_API int VD_IG_H6(double* nodes, int* lines, int* lineCount, int* work, int* topOut, int* topCount,
                               int* topCapacity, int* bottomOut, int* bottomCount, int* bottomCapacity);

    // Per line: 1000 x the element of the polygon on its left (start to end) + the element on
    // its right, 0 for no polygon. Code 2.
    VD_NATIVE_API int VD_IG_L37(int* polygonNodes, int* polygonContents, int* polygonCount, int* lines,
                                int* lineCount, int* out);

    // Each run's first (top) node. Code 2.
    VD_NATIVE_API int VD_IG_H8(double* nodes, int* contents, int* contentsCount, double* out);

    // The column nodes between two different elements (both not 0), run by run. Code 2.
    VD_NATIVE_API int VD_IG_H9(int* descriptive, int* descriptiveCount, int* contents, int* contentsCount, int* out,
                               int* outCount);

    // 0 for a valid network, else the first fault found: 11 a node number out of range, runs
    // that do not follow each other from node 1 or a column not running straight down; 12 an
    // edge of no length or given twice; 13 two edges crossing, or an edge running through a
    // node; 14 a node on one edge only, a node after the columns on none, or an edge with one
    // face on both sides; 15 outline edges that are not one ring round the faces, or a network
    // in pieces; 16 a coordinate not finite.
    VD_NATIVE_API int VD_IG_R24(double* nodes, int* nodeCount, int* contents, int* contentsCount, int* lines,
                                int* lineCount);

    // The polygon at (x, y): the first of the list holding it (inside or on its boundary, so a
    // point on a shared edge goes to the lower-numbered): its element and its 1-based number.
    // Status 1 (element 0, number 0) outside every polygon; 2.
    VD_NATIVE_API int VD_IG_IG2(double* nodes, int* polygonNodes, int* polygonContents, int* polygonCount, double* x,
                                double* y, int* element, int* number);
    // The same, the number as a one-entry list (empty outside every polygon).
    VD_NATIVE_API int VD_IG_IG3(double* nodes, int* polygonNodes, int* polygonContents, int* polygonCount, double* x,
                                double* y, int* borders, int* borderCount, int* work, int* element);

    // Renames element `from` to `to` in the polygon contents list and records an override per
    // renamed polygon (a point inside it, twice, and `to`; an override already inside it takes
    // `to` instead), so the renaming outlives a rebuild. Codes 2 (an element outside 0..999), 5.
    VD_NATIVE_API int VD_IG_R26(double* nodes, int* contents, int* contentsCount, int* polygonNodes,
                                int* polygonContents, int* polygonCount, int* from, int* to, int* pairCount,
                                double* pairs, int* pairInts);
    // Gives the polygon at (x, y) element *element as an override (as VD_IG_R26) and answers
    // its former element in *element. Codes 2, 5 (no polygon there).
    VD_NATIVE_API int VD_IG_R27(double* nodes, int* contents, int* contentsCount, int* polygonNodes,
                                int* polygonContents, int* polygonCount, double* x, double* y, int* element,
                                int* pairCount, double* pairs, int* pairInts);
    // As VD_IG_R27; with a final int of 0 also the column records of the column segments inside
    // the polygon take the new element (below the upper node, above the lower), and the result
    // lists those column nodes. Codes 2, 5.
    VD_NATIVE_API int VD_IG_R25Q(int* descriptive, double* nodes, int* contents, int* contentsCount,
                                 int* polygonNodes, int* polygonContents, int* polygonCount, double* x, double* y,
                                 int* element, int* result, int* resultCount, int* work1, int* work2,
                                 int* pairCount, double* pairs, int* pairInts, int* columnsToo);

    // The fit: each run's column moves to its borehole point's station (one point per run, in run
    // order, stations strictly increasing: else 7) and by factor x (point elevation - column top)
    // in elevation; every other node moves with the columns beside it (blended by its place
    // between them; beyond the end columns with the end column). Then the ground (points of
    // non-decreasing station; fewer than 2: no ground) becomes the top over the stretch it
    // covers, passing through the column tops there: what lies above it is cut off; an old top
    // node after the columns that it runs above first moves up onto it (unless that would make
    // the network invalid), so that layers pinching out on the old top thin out to the surface;
    // where it still runs above the old top the strip between joins the faces below (split by
    // verticals at the old top's nodes where those faces differ); outside that stretch the top
    // stays, with a vertical step where the ground starts or ends between nodes. Profile list:
    // the top chain, 0, then (edge start, edge end, column node c) for each piece the cut left
    // touching no column, the piece on the left of the edge, c the upper node of the column
    // segment whose element the face it was cut from had. Codes 2 (a factor not finite or
    // outside [0, 1], a value not finite, ground stations decreasing), 3, 4 (the network given,
    // or the one cut, is not valid), 7. The work buffers are not used.
    VD_NATIVE_API int VD_IG_H7Q(double* nodes, int* nodeCount, int* capacity, int* contents, int* contentsCount,
                                int* lines, int* lineCount, int* lineCapacity, double* boreholePoints,
                                double* groundPoints, int* groundCount, double* factor, int* work1, int* capacity1,
                                int* work2, int* capacity2, int* work3, int* capacity3, int* profile,
                                int* profileCount, int* profileCapacity);

    // The extension: ends `left` and `right` past the end columns (an earlier extension, the
    // nodes beyond the end columns, is replaced; 0: none), carried level (mode 1) or along the
    // chord through the last two column tops (mode 2): each node of an end column's outline
    // gets a node at the new end, joined to it, the new end's nodes joined in turn; the end
    // column's outline edges go, so that each layer's face runs to the new end. Codes 2 (a
    // distance not finite or negative, a mode other than 1 or 2), 3, 4.
    VD_NATIVE_API int VD_IG_H4(double* nodes, int* nodeCount, int* capacity, int* contents, int* contentsCount,
                               int* lines, int* lineCount, int* lineCapacity, double* left, double* right, int* mode);

    // Edits. A point given for a node means the node within a millionth of the section's size;
    // for an edge, the nearest edge within that distance. Each edit leaves a network VD_IG_R24
    // accepts, else it answers 4 changing nothing; column nodes 1..d never move.
    // Moves the node at (fromX, fromY), not a column node (4), to (toX, toY); a node of the top or
    // bottom outline chain only along that chain (the target goes to its nearest point on it).
    // Codes 2, 3, 4, 5 (no node there).
    VD_NATIVE_API int VD_IG_R23S(double* nodes, int* nodeCount, int* contents, int* contentsCount, double* fromX,
                                 double* fromY, double* toX, double* toY, int* lines, int* lineCount, int* capacity);
    // Adds an edge between two points, each a node or a point on an edge (which is split there,
    // both halves keeping its kind). Codes 2 (the points at one node), 3, 4, 5 (a point on no node
    // or edge).
    VD_NATIVE_API int VD_IG_R21(double* nodes, int* nodeCount, int* capacity, int* contents, int* contentsCount,
                                double* x1, double* y1, double* x2, double* y2, int* lines, int* lineCount,
                                int* lineCapacity);
    // VD_IG_R21 keeping the soil of the faces it splits: with the column nodes' descriptive
    // records, the profile list and the overrides as VD_IG_L35Q reads them, each face of the
    // edited network that touches no column and would now take another element than the face
    // of the old network it lies in had (0 among them: a piece cut off between two fragments, a
    // piece whose profile triple's edge was split) gets an override appended: a point inside
    // it, as first and second point, and that element. Nothing is appended for an old element
    // of 0. Codes as VD_IG_R21, and 2 for a profile or pair count negative or a pair count over
    // its capacity, 3 when the new overrides do not fit; a refusal changes nothing.
    VD_NATIVE_API int VD_IG_R21Q(double* nodes, int* nodeCount, int* capacity, int* contents, int* contentsCount,
                                 double* x1, double* y1, double* x2, double* y2, int* lines, int* lineCount,
                                 int* lineCapacity, int* descriptive, int* profile, int* profileCount,
                                 int* pairCount, int* pairCapacity, double* pairs, int* pairInts);
    // Removes the edge at the point, not an outline edge (4), and what then dangles: edges with
    // one face on both sides and nodes after the columns left on none. Codes 2, 4, 5.
    VD_NATIVE_API int VD_IG_R22(double* nodes, int* nodeCount, int* contents, int* contentsCount, double* x, double* y,
                                int* lines, int* lineCount);
    // The list form of the lines: chains of node numbers, 0 between chains, an outline chain's
    // numbers negative. VD_IG_L21 turns it into lines (each pair of neighbours in a chain an
    // edge); code 2 for a chain mixing signs, 3. VD_IG_L22 writes lines as chains through the
    // nodes on exactly two edges of one kind, with a contents run per chain (id 1 outline, 0
    // inner; first and last its places in the list). The nodes are not read. Codes 2, 3.
    VD_NATIVE_API int VD_IG_L21(int* list, int* listCount, int* lines, int* lineCount, int* capacity);
    VD_NATIVE_API int VD_IG_L22(double* nodes, int* lines, int* lineCount, int* out, int* outCount, int* outCapacity,
                                int* work, int* workCapacity, int* contentsOut, int* contentsCount,
                                int* contentsCapacity);

    // The admissible path of the node at (x, y), not a column node (4), as one walkable
    // polyline: `path` holds its nodes in order (1-based, the node's own entries negative),
    // `steps` the line (1-based) each step runs along, 0 for a step on no edge. Mode 2: each
    // edge at the node as an out-and-back leg from the node, carried on through inner nodes on
    // two edges. Mode 1 (a pinch node: edges to two or more nodes of one column and one contact
    // beyond): the contact from its far end to the node, then a step on no edge to the lens's
    // middle node on its column. A leg ends at a column or outline node, at a node of another
    // degree, and before the first step whose middle the node could not take without an edge
    // crossing. A node of the outline keeps to it: only its outline edges make legs, and mode 1
    // has no midline step. The description and the value are not read. Codes 2 (a mode other
    // than 1 or 2), 3, 4, 5 (no node there, no path; in mode 1, no pinch node there).
    VD_NATIVE_API int VD_IG_R19(double* nodes, int* nodeCount, int* contents, int* contentsCount, int* lines,
                                int* description, int* lineCount, double* x, double* y, double* value, int* path,
                                int* pathCount, int* pathCapacity, int* steps, int* stepCount, int* stepCapacity,
                                int* mode);
    // Slides the path's node (its first negative entry) to the point of the path nearest
    // (x, y); the path's nodes it passes (inner nodes of two edges) are removed and their edges
    // merged into its own; a node of the outline slides only along the path's outline steps.
    // Codes 2 (a path naming no node or line, no negative entry), 4 (a column node, a passed
    // node of another degree, no outline step for a node of the outline, or a network that is
    // not valid after).
    VD_NATIVE_API int VD_IG_R18(double* nodes, int* nodeCount, int* capacity, int* contents, int* contentsCount,
                                int* lines, int* lineCount, int* lineCapacity, int* path, int* pathCount, int* steps,
                                int* stepCount, double* x, double* y);

    // Routines with no caller in the system and no given roles for their arguments: each
    // computes nothing, writes nothing and answers 6 (not defined).
    VD_NATIVE_API int VD_IG_R13(double* nodes, int* nodeCount, int* capacity, int* contents, int* contentsCount,
                                int* lines, int* lineCount, int* lineCapacity, double* x1, double* y1, double* x2,
                                double* y2, double* x3, double* y3, double* x4, double* y4, double* value);
    VD_NATIVE_API int VD_IG_R15(double* nodes, int* nodeCount, int* contents, int* contentsCount, int* lines,
                                int* lineCount, double* x1, double* y1, double* x2, double* y2, int* out,
                                int* outCount, int* outCapacity, int* value);
    VD_NATIVE_API int VD_IG_R16(double* nodes, int* nodeCount, int* capacity, int* contents, int* contentsCount,
                                int* lines, int* lineCount, int* lineCapacity, int* list, int* listCount, int* value,
                                double* x, double* y);
    VD_NATIVE_API int VD_IG_R32(int* descriptive, double* nodes, int* nodeCount, int* capacity, int* contents,
                                int* contentsCount, int* first, int* second, double* value, int* lines,
                                int* lineCount, int* lineCapacity);
    VD_NATIVE_API int VD_IG_L36(int* list, double* first, double* second, int* secondCount, int* lines,
                                int* lineCount, int* out, int* outCount, int* outCapacity, int* contents,
                                int* contentsCount, int* contentsCapacity, int* work1, int* capacity1, int* work2,
                                int* capacity2, int* work3, int* capacity3);
    VD_NATIVE_API int VD_IG_H5(int* descriptive, double* nodes, int* contents, int* contentsCount, int* lines,
                               int* lineCount, double* a, double* b, double* c, double* points, int* pointInts,
                               int* count, int* capacity, int* linesOut, int* linesOutCount, int* linesOutCapacity);
    VD_NATIVE_API int VD_IG_L38(int* descriptive, double* nodes, int* contents, int* contentsCount, double* points,
                                int* list, int* polygonContents, int* polygonCount);

#ifdef __cplusplus
}
#endif

#endif
