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

#ifdef __cplusplus
}
#endif

#endif
