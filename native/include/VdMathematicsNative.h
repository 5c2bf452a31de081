// VdMathematicsNative: clothoid, arc and fillet solvers of the alignment geometry.
//
// Every routine has C linkage, takes every argument by address and returns an int code:
// 0 = success, negative = failure (nothing the caller relies on was computed), positive =
// success with a remark (the routine says which). A count returned by a routine never exceeds
// the capacity of the caller's buffer.
//
// Conventions shared by all routines:
// - Units are drawing units; angles radians, counter-clockwise from +X.
// - Signed radius: positive = the curve turns clockwise (to the right of travel), negative =
//   counter-clockwise. A magnitude of 1e20 or more is an infinite radius (straight), its sign
//   still giving the sense of turning.
// - Spiral block (8 values): start radius, end radius, base length, base point x, y, start
//   direction x, y, offset. The seven spiral data are the first seven of these. The sense of
//   turning is the sign of the start radius; only the magnitude of the end radius is read.
//   Curvature varies linearly with arc length from 1/|start radius| to 1/|end radius|. The
//   start direction need not be of unit length (it is normalised). Routines that write spiral
//   data write the end radius with the sign of the start radius.
// - Offset: signed distance of a parallel curve, positive to the right of travel; 0 = the
//   spiral itself. The signed radius of the parallel curve is radius - offset. Every distance
//   d passed to or returned by a spiral routine is arc length along the curve the block
//   describes (the parallel curve when the offset is not 0), measured from its start. A block
//   whose parallel curve is not regular (the offset reaches a centre of curvature) is refused
//   with -1 by every routine that takes a block.
// - Tangent-tangent input: start (a point on the first tangent), corner (the intersection of
//   the tangents) and end (a point on the second tangent); travel runs start -> corner -> end.
//   "First segment" is start..corner, "second segment" corner..end.
// - Routines named VD_JCS_ are the "fixed" twins of the VD_JCL_ routines with the same
//   suffix: same arguments and results, but a solution that does not fit the given geometry
//   is refused with code -3: for the tangent-tangent fillets every tangent point must lie on
//   the first or second segment; for the point constructions A9 and A11 the spiral must turn
//   by no more than a quarter turn (pi/2).
// - Fillet positive remarks (B5, B7, B8, B9, D1..D4 and their twins): 1 = the first curve
//   begins outside the first segment (on the extension beyond start), 2 = the last curve ends
//   outside the second segment (beyond end), 3 = both.
//
// Common failure codes: -1 bad input (non-finite, zero length, zero direction, parallel
// tangents, bad radius), -2 no solution exists for the givens, -3 the solution does not fit
// (fixed twins), -4 the iteration did not converge, -5 the caller's buffer is too small (F0A).
#ifndef VDMATHEMATICSNATIVE_H
#define VDMATHEMATICSNATIVE_H

// The library is built with hidden visibility; only the routines below are exported.
#define VD_NATIVE_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C"
{
#endif

#define VD_SPIRAL_BLOCK                                                                                      \
    double *r1, double *r2, double *len, double *bx, double *by, double *dx, double *dy, double *off
#define VD_SPIRAL_DATA(p)                                                                                    \
    double *p##r1, double *p##r2, double *p##len, double *p##bx, double *p##by, double *p##dx, double *p##dy

    // ---- Fresnel integrals ----------------------------------------------------------------------

    // C(x) = integral 0..x cos(pi t^2 / 2) dt, S(x) = integral 0..x sin(pi t^2 / 2) dt, any real x,
    // relative accuracy about 1e-15. Returns 0, or -1 for a non-finite x.
    VD_NATIVE_API int VD_JCL_FRESNEL(double* x, double* c, double* s);

    // ---- Spiral queries (block first) ----------------------------------------------------------

    // Length of the curve of the block (the parallel curve when offset != 0).
    VD_NATIVE_API int VD_JCL_F12(VD_SPIRAL_BLOCK, double* length);

    // The same curve travelled the other way: eight outputs in block order. The output offset is
    // the input offset unchanged (the caller negates it to keep the same parallel curve).
    VD_NATIVE_API int VD_JCL_F1A(VD_SPIRAL_BLOCK, double* or1, double* or2, double* olen, double* obx,
                                 double* oby, double* odx, double* ody, double* ooff);

    // Intersection of the tangent lines at the start and at the end. -2 when they are parallel.
    VD_NATIVE_API int VD_JCL_F2A(VD_SPIRAL_BLOCK, double* px, double* py);

    // Point at distance d (d outside 0..length extends the clothoid law).
    VD_NATIVE_API int VD_JCL_F3(VD_SPIRAL_BLOCK, double* d, double* px, double* py);

    // Distance from the start of the foot of the point on the curve (the closest point, 0..length).
    VD_NATIVE_API int VD_JCL_F4(VD_SPIRAL_BLOCK, double* px, double* py, double* d);

    // Signed radius at distance d. Outputs: the point x, y at d (the caller does not need them), r.
    // r = +-1e20 where the curve is straight.
    VD_NATIVE_API int VD_JCL_F5(VD_SPIRAL_BLOCK, double* d, double* px, double* py, double* r);

    // As F5, plus the centre of curvature at d; -2 where the curve is straight (r = +-1e20).
    VD_NATIVE_API int VD_JCL_F5A(VD_SPIRAL_BLOCK, double* d, double* px, double* py, double* r, double* cx,
                                 double* cy);

    // Distance at which the curve has the radius |r| (the sign of r is ignored). -2 when that radius
    // is not reached between 0 and length.
    VD_NATIVE_API int VD_JCL_F13(VD_SPIRAL_BLOCK, double* r, double* d);

    // Unit tangent (direction of travel) at distance d. Further outputs: point x, y, heading angle,
    // signed curvature (positive = clockwise).
    VD_NATIVE_API int VD_JCL_F6(VD_SPIRAL_BLOCK, double* d, double* px, double* py, double* angle,
                                double* curvature, double* vx, double* vy);

    // Closest point of the curve (0..length) to the point.
    VD_NATIVE_API int VD_JCL_F7(VD_SPIRAL_BLOCK, double* px, double* py, double* rx, double* ry);

    // Feet of the perpendiculars from the point onto the curve (interior points where the line to
    // the point is normal to the curve), in order of distance along the curve. feet: capacity 100
    // points (x, y pairs). Returns the count, at most 100 (further feet are dropped), or a negative
    // code.
    VD_NATIVE_API int VD_JCL_F16(VD_SPIRAL_BLOCK, double* px, double* py, double* feet);

    // Intersections with another spiral (its block follows). records: capacity records of
    // (x, y, distance along this curve), in order of that distance. Returns the count, at most
    // the capacity (the first ones along this curve are kept), or a negative code. Intersections
    // are found where the curves cross; a mere touch may be missed. -4 when the curves run along
    // each other over many loops (the search stops rather than take minutes).
    VD_NATIVE_API int VD_JCL_F11(VD_SPIRAL_BLOCK, double* o_r1, double* o_r2, double* o_len, double* o_bx,
                                 double* o_by, double* o_dx, double* o_dy, double* o_off, double* records,
                                 int* capacity);

    // Intersections with the circle of centre (cx, cy) and radius r. The arc runs counter-clockwise
    // about the centre from (sx, sy) to (ex, ey) (a clockwise arc is passed with its ends swapped);
    // equal ends mean the whole circle. records: capacity 1000 records of (x, y, distance along the
    // curve), in order along the curve; onArc: capacity 1000 ints, 1 when the point lies on the arc,
    // else 0. Returns the count of intersections with the whole circle (touching points
    // included), at most 1000, or a negative code.
    VD_NATIVE_API int VD_JCL_F10(VD_SPIRAL_BLOCK, double* cx, double* cy, double* r, double* sx, double* sy,
                                 double* ex, double* ey, double* records, int* onArc);

    // Intersections with the line through (sx, sy) and (ex, ey); each point's flag is 1 when it lies
    // on the segment between them. Code: 0 none, 1 one crossing, 2 one touching point, 3 two points,
    // 4 more than two (the first two along the curve are written), negative: failure.
    VD_NATIVE_API int VD_JCL_F9(VD_SPIRAL_BLOCK, double* sx, double* sy, double* ex, double* ey, double* p1x,
                                double* p1y, int* flag1, double* p2x, double* p2y, int* flag2);

    // Approximation by arcs: points at distances 0, step, 2 step, ..., length (the last exactly the
    // end) into records of (x, y, z), z = the signed radius of the arc through this point, the
    // point half a step on and the next point (+-1e20 when straight; 0 for the last point).
    // count (in: 0) receives the number of records written; capacity is the buffer's size in
    // records. -1 for step <= 0, -5 when the points do not fit (count = capacity).
    VD_NATIVE_API int VD_JCL_F0A(VD_SPIRAL_BLOCK, double* step, double* records, int* count, int* capacity);

    // Points of the curve whose tangent line passes through the given point, in order along the
    // curve. points: capacity 1000 (x, y pairs). Returns the count, at most 1000, or a negative
    // code.
    VD_NATIVE_API int VD_JCL_F14(VD_SPIRAL_BLOCK, double* px, double* py, double* points);

    // 0 when the block describes a usable curve: finite values, length > 0, non-zero radii and
    // direction, and a parallel curve that stays regular (|offset| below every radius on its side).
    // -1 otherwise.
    VD_NATIVE_API int VD_JCL_F15(VD_SPIRAL_BLOCK);

    // Spiral from the start point with direction (dx, dy), straight at its start, through the point
    // (tx, ty). Writes the seven data (start radius +-1e20). -2 when no such spiral exists (the
    // point behind the start, on the start line, or beyond the clothoid's reach).
    VD_NATIVE_API int VD_JCL_R12(double* sx, double* sy, double* dx, double* dy, double* tx, double* ty,
                                 VD_SPIRAL_DATA(o));

    // Spiral from p1 with radius |r1| to p2 with radius |r2| (1e20 = straight), turning clockwise
    // for sense 1 and counter-clockwise for sense 2. value: the preferred length; of several
    // spirals the one nearest to it (value <= 0: the shortest). Five further outputs: the chord
    // length, the total turning, the spiral parameter A = sqrt(length / |1/r2 - 1/r1|) (1e20 when
    // the radii are equal), the start and end headings. Writes the seven data.
    VD_NATIVE_API int VD_JCL_A9(double* r1, double* p1x, double* p1y, double* r2, double* p2x, double* p2y,
                                int* sense, double* value, double* chord, double* turning, double* a,
                                double* heading1, double* heading2, VD_SPIRAL_DATA(o));
    VD_NATIVE_API int VD_JCS_A9(double* r1, double* p1x, double* p1y, double* r2, double* p2x, double* p2y,
                                int* sense, double* value, double* chord, double* turning, double* a,
                                double* heading1, double* heading2, VD_SPIRAL_DATA(o));

    // Over the seven data: a = the length of the full clothoid from its point of zero curvature to
    // the end of the spiral with the greater curvature; b = the distance from that point to the
    // end with the smaller curvature. -2 when the curvature is constant.
    VD_NATIVE_API int VD_JCL_F49(VD_SPIRAL_DATA(i), double* a, double* b);

    // The full clothoid of the spiral: from its point of zero curvature (start radius +-1e20) to the
    // end of the spiral with the greater curvature, travelled away from the zero point (so against
    // the spiral's travel when its curvature decreases). Outputs are the seven data. -2 when the
    // curvature is constant.
    VD_NATIVE_API int VD_JCL_F50(VD_SPIRAL_DATA(i), VD_SPIRAL_DATA(o));

    // The spiral with the same start, start direction, start radius and clothoid parameter but the
    // given length (its end radius follows the clothoid law). Further output: the new end
    // curvature (signed). -2 when the curvature would pass through zero before that length.
    VD_NATIVE_API int VD_JCL_F48(VD_SPIRAL_DATA(i), double* length, VD_SPIRAL_DATA(o), double* endCurvature);

    // Spiral from p1 with direction (dx, dy) and start radius r (signed; 1e20 = straight, its sign
    // is then taken from the side of p2) through p2; its end radius follows. Writes the seven data.
    // -2 when no such spiral of the same sense exists.
    VD_NATIVE_API int VD_JCL_A11(double* p1x, double* p1y, double* p2x, double* p2y, double* dx, double* dy,
                                 double* r, VD_SPIRAL_DATA(o));
    VD_NATIVE_API int VD_JCS_A11(double* p1x, double* p1y, double* p2x, double* p2y, double* dx, double* dy,
                                 double* r, VD_SPIRAL_DATA(o));

#define VD_TT double *sx, double *sy, double *cx, double *cy, double *ex, double *ey

    // ---- Arc fillets between two tangents (success: code 0) -----------------------------------
    // Outputs: signed radius, centre, first tangent point (on the first tangent line), second
    // tangent point, arc length.

    // Radius given (its magnitude is used; the signed radius is written back).
    VD_NATIVE_API int VD_JCL_C1(VD_TT, double* r, double* ccx, double* ccy, double* t1x, double* t1y,
                                double* t2x, double* t2y, double* arcLength);
    VD_NATIVE_API int VD_JCS_C1(VD_TT, double* r, double* ccx, double* ccy, double* t1x, double* t1y,
                                double* t2x, double* t2y, double* arcLength);
    // Arc length given.
    VD_NATIVE_API int VD_JCL_C2(VD_TT, double* r, double* ccx, double* ccy, double* t1x, double* t1y,
                                double* t2x, double* t2y, double* arcLength);
    VD_NATIVE_API int VD_JCS_C2(VD_TT, double* r, double* ccx, double* ccy, double* t1x, double* t1y,
                                double* t2x, double* t2y, double* arcLength);
    // First tangent point given (projected onto the first tangent line and written back; it must
    // lie before the corner).
    VD_NATIVE_API int VD_JCL_C3(VD_TT, double* r, double* ccx, double* ccy, double* t1x, double* t1y,
                                double* t2x, double* t2y, double* arcLength);
    VD_NATIVE_API int VD_JCS_C3(VD_TT, double* r, double* ccx, double* ccy, double* t1x, double* t1y,
                                double* t2x, double* t2y, double* arcLength);
    // Second tangent point given (projected onto the second tangent line, written back).
    VD_NATIVE_API int VD_JCL_C4(VD_TT, double* r, double* ccx, double* ccy, double* t1x, double* t1y,
                                double* t2x, double* t2y, double* arcLength);
    VD_NATIVE_API int VD_JCS_C4(VD_TT, double* r, double* ccx, double* ccy, double* t1x, double* t1y,
                                double* t2x, double* t2y, double* arcLength);
    // A point (px, py) the fillet arc passes through (inside the corner's angle): the arc whose
    // part between the tangent points holds the point.
    VD_NATIVE_API int VD_JCL_C5(VD_TT, double* px, double* py, double* r, double* ccx, double* ccy,
                                double* t1x, double* t1y, double* t2x, double* t2y, double* arcLength);
    VD_NATIVE_API int VD_JCS_C5(VD_TT, double* px, double* py, double* r, double* ccx, double* ccy,
                                double* t1x, double* t1y, double* t2x, double* t2y, double* arcLength);

    // Every fillet arc through the point whose tangent points lie on the rays from the corner
    // towards start and towards end, with |radius| >= minRadius (minRadius <= 0: any). solutions:
    // capacity 1000 records of (centre x, y, signed radius, first point x, y, second point x, y);
    // count receives the number. Code 0, or negative.
    VD_NATIVE_API int VD_JCL_C5S(VD_TT, double* px, double* py, double* solutions, int* count,
                                 double* minRadius);
    // Every circle through the point tangent to both tangent lines (whatever the side), records as
    // C5S. Code 0, or negative (count 0).
    VD_NATIVE_API int VD_JCL_C6(VD_TT, double* px, double* py, double* solutions, int* count);

    // ---- Biclothoid fillets (two clothoids meeting at a common radius, no arc) -----------------
    // Outputs: the seven data of the first spiral (straight -> junction radius) and of the
    // second (junction radius -> straight). Outputs the caller does not need, in order:
    //   4: junction x, y, tangent length of the first spiral's start from the corner (T1), T2
    //   5: signed junction radius, then the four above
    //   6: signed junction radius, the four above, total length

    // Symmetric, junction radius given.
    VD_NATIVE_API int VD_JCL_B1(VD_TT, double* r, double* u1, double* u2, double* u3, double* u4,
                                VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCS_B1(VD_TT, double* r, double* u1, double* u2, double* u3, double* u4,
                                VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    // Symmetric, the start of the first spiral given (projected onto the first tangent line).
    VD_NATIVE_API int VD_JCL_B2(VD_TT, double* px, double* py, double* u1, double* u2, double* u3, double* u4,
                                VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCS_B2(VD_TT, double* px, double* py, double* u1, double* u2, double* u3, double* u4,
                                VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    // Symmetric, the end of the second spiral given (projected onto the second tangent line).
    VD_NATIVE_API int VD_JCL_B3(VD_TT, double* px, double* py, double* u1, double* u2, double* u3, double* u4,
                                VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCS_B3(VD_TT, double* px, double* py, double* u1, double* u2, double* u3, double* u4,
                                VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    // Symmetric, the length of each spiral given.
    VD_NATIVE_API int VD_JCL_B4(VD_TT, double* length, double* u1, double* u2, double* u3, double* u4,
                                double* u5, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCS_B4(VD_TT, double* length, double* u1, double* u2, double* u3, double* u4,
                                double* u5, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    // Asymmetric, the start of the first spiral given and the ratio first length / second length.
    VD_NATIVE_API int VD_JCL_B5(VD_TT, double* px, double* py, double* ratio, double* u1, double* u2,
                                double* u3, double* u4, double* u5, double* u6, VD_SPIRAL_DATA(a),
                                VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCS_B5(VD_TT, double* px, double* py, double* ratio, double* u1, double* u2,
                                double* u3, double* u4, double* u5, double* u6, VD_SPIRAL_DATA(a),
                                VD_SPIRAL_DATA(b));
    // Asymmetric, the junction radius (magnitude) and the ratio first length / second length.
    VD_NATIVE_API int VD_JCL_B7(VD_TT, double* r, double* ratio, double* u1, double* u2, double* u3,
                                double* u4, double* u5, double* u6, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCS_B7(VD_TT, double* r, double* ratio, double* u1, double* u2, double* u3,
                                double* u4, double* u5, double* u6, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    // Asymmetric, the two spiral lengths given.
    VD_NATIVE_API int VD_JCL_B8(VD_TT, double* length1, double* length2, double* u1, double* u2, double* u3,
                                double* u4, double* u5, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCS_B8(VD_TT, double* length1, double* length2, double* u1, double* u2, double* u3,
                                double* u4, double* u5, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    // Asymmetric, the end of the second spiral given and the ratio first length / second length.
    VD_NATIVE_API int VD_JCL_B9(VD_TT, double* px, double* py, double* ratio, double* u1, double* u2,
                                double* u3, double* u4, double* u5, double* u6, VD_SPIRAL_DATA(a),
                                VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCS_B9(VD_TT, double* px, double* py, double* ratio, double* u1, double* u2,
                                double* u3, double* u4, double* u5, double* u6, VD_SPIRAL_DATA(a),
                                VD_SPIRAL_DATA(b));

    // ---- Clothoid-arc-clothoid fillets ----------------------------------------------------------
    // Outputs: centre, first tangent point (end of the entry spiral), second tangent point (start
    // of the exit spiral), the arc length (not needed), the entry spiral's seven data, the tangent
    // length T1 from its start to the corner (not needed), the exit spiral's seven data, T2 (not
    // needed). A spiral of length 0 is written with length 0 at its tangent point.
    // The S twins lay the group out from the far end: the entry and exit givens are exchanged
    // (with a given centre the group is the same).

    // Entry length, exit length, radius (magnitude in; the signed radius out).
    VD_NATIVE_API int VD_JCL_D1(VD_TT, double* length1, double* length2, double* r, double* ccx, double* ccy,
                                double* t1x, double* t1y, double* t2x, double* t2y, double* arcLength,
                                VD_SPIRAL_DATA(a), double* tangent1, VD_SPIRAL_DATA(b), double* tangent2);
    VD_NATIVE_API int VD_JCL_D1S(VD_TT, double* length1, double* length2, double* r, double* ccx, double* ccy,
                                 double* t1x, double* t1y, double* t2x, double* t2y, double* arcLength,
                                 VD_SPIRAL_DATA(a), double* tangent1, VD_SPIRAL_DATA(b), double* tangent2);
    // Radius (magnitude in; signed out) and the arc centre (in; on success written back as laid
    // out, the given centre to rounding). The centre must lie inside the corner's angle, at a distance of at
    // least the radius from each tangent line; the spiral lengths follow from the two shifts.
    VD_NATIVE_API int VD_JCL_D2(VD_TT, double* r, double* ccx, double* ccy, double* t1x, double* t1y,
                                double* t2x, double* t2y, double* arcLength, VD_SPIRAL_DATA(a),
                                double* tangent1, VD_SPIRAL_DATA(b), double* tangent2);
    VD_NATIVE_API int VD_JCL_D2S(VD_TT, double* r, double* ccx, double* ccy, double* t1x, double* t1y,
                                 double* t2x, double* t2y, double* arcLength, VD_SPIRAL_DATA(a),
                                 double* tangent1, VD_SPIRAL_DATA(b), double* tangent2);
    // The start of the entry spiral given on the first tangent (projected onto it) and the
    // proportions entry length : exit length : radius = q1 : q2 : q3 (q3 > 0). Outputs as D1,
    // with the signed radius after the arc length.
    VD_NATIVE_API int VD_JCL_D3(VD_TT, double* px, double* py, double* q1, double* q2, double* q3,
                                double* ccx, double* ccy, double* t1x, double* t1y, double* t2x, double* t2y,
                                double* arcLength, double* r, VD_SPIRAL_DATA(a), double* tangent1,
                                VD_SPIRAL_DATA(b), double* tangent2);
    VD_NATIVE_API int VD_JCL_D3S(VD_TT, double* px, double* py, double* q1, double* q2, double* q3,
                                 double* ccx, double* ccy, double* t1x, double* t1y, double* t2x, double* t2y,
                                 double* arcLength, double* r, VD_SPIRAL_DATA(a), double* tangent1,
                                 VD_SPIRAL_DATA(b), double* tangent2);
    // As D3 with the end of the exit spiral given on the second tangent.
    VD_NATIVE_API int VD_JCL_D4(VD_TT, double* px, double* py, double* q1, double* q2, double* q3,
                                double* ccx, double* ccy, double* t1x, double* t1y, double* t2x, double* t2y,
                                double* arcLength, double* r, VD_SPIRAL_DATA(a), double* tangent1,
                                VD_SPIRAL_DATA(b), double* tangent2);
    VD_NATIVE_API int VD_JCL_D4S(VD_TT, double* px, double* py, double* q1, double* q2, double* q3,
                                 double* ccx, double* ccy, double* t1x, double* t1y, double* t2x, double* t2y,
                                 double* arcLength, double* r, VD_SPIRAL_DATA(a), double* tangent1,
                                 VD_SPIRAL_DATA(b), double* tangent2);

#undef VD_TT
#undef VD_SPIRAL_DATA
#undef VD_SPIRAL_BLOCK

#ifdef __cplusplus
}
#endif

#endif
