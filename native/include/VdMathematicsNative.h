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
// tangents, bad radius, a length, radius, shift or coordinate outside the scale the solvers
// work in: lengths, radii and shifts from 1e-100 to 1e100, a radius of 1e20 or more being
// straight, coordinates up to 1e100 in magnitude; also a result that would not be finite), -2
// no solution exists for the givens, -3 the solution does not fit (fixed twins), -4 the
// iteration did not converge, -5 the caller's buffer is too small (F0A),
// -6 no construction is defined for these inputs (the routine computes nothing; the routines
// that answer it are listed in vdnUndefinedRoutines.cpp).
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

    // A block read once for many points of its curve (sampling, drawing, parallel curves): the
    // caller keeps the storage, the library fills it. Its content is the library's own; a
    // zero-filled one reads as not prepared.
    typedef struct VdSpiralPrepared
    {
        int state;
        double curve[16];
    } VdSpiralPrepared;

    // Prepares the block: returns what F3 returns for it (0, or -1 for a refused block, which
    // leaves the storage not prepared).
    VD_NATIVE_API int VD_JCL_F3PREP(VD_SPIRAL_BLOCK, VdSpiralPrepared* prepared);

    // Point at distance d of a prepared block, as F3. -1 for a storage not prepared or a
    // non-finite d.
    VD_NATIVE_API int VD_JCL_F3P(VdSpiralPrepared* prepared, double* d, double* px, double* py);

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

    // As F16, with each foot's distance along the curve from the start, where the search met it
    // (what F4 answers for a point that the curve passes once): dists, capacity 100, in the
    // order of the feet.
    VD_NATIVE_API int VD_JCL_F16D(VD_SPIRAL_BLOCK, double* px, double* py, double* feet, double* dists);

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

    // ---- Arc fillets between two circles, and between a tangent and a circle ----
    // A circle is given as centre x, y and radius (> 0), a tangent line as two distinct points
    // a, b. Every fillet circle that touches both elements, from outside or from inside, on
    // either side, is a solution. Between two circles the arc runs the short way from its point
    // on the first circle to its point on the second (a half turn counter-clockwise); from a
    // line it leaves its point on the line in the direction a -> b (clockwise when its centre
    // lies to the right). Solutions: records of centre x, y, signed radius, first point x, y
    // (on the first circle or the line), second point x, y; at most 1000, or the capacity
    // where one is passed. tol: solutions whose centres and points lie within it are one.
    // Solutions are found by scanning the unknown radius: two roots closer than the scan's
    // resolution (about 0.7 % of the radius) may be found as one.

    // Radius given (its magnitude). Returns the number of records, or -1.
    VD_NATIVE_API int VD_JCL_OK1(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                 double* radius, double* solutions, double* tol);
    // The fillets touching the first circle where the ray from its centre through the point
    // meets it. Returns the number of records, or -1 (also for the point at the centre).
    VD_NATIVE_API int VD_JCL_OK2(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                 double* px, double* py, double* solutions, double* tol);
    // Fillet circles through the point. count: records written (at most capacity). Code 0, 1
    // when there is none, or -1.
    VD_NATIVE_API int VD_JCL_OK4(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                 double* px, double* py, double* solutions, int* count, int* capacity,
                                 double* tol);
    // Fillets with the given arc length (> 0). Codes as OK4.
    VD_NATIVE_API int VD_JCL_OK5(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                 double* length, double* solutions, int* count, int* capacity, double* tol);
    // The same problems without a tolerance (1e-10): length, radius, a point the circle passes
    // through. Each returns the number of records, or -1.
    VD_NATIVE_API int VD_J_OKR3L(double* length, double* c1x, double* c1y, double* r1, double* c2x,
                                 double* c2y, double* r2, double* solutions);
    VD_NATIVE_API int VD_J_OKR3R(double* radius, double* c1x, double* c1y, double* r1, double* c2x,
                                 double* c2y, double* r2, double* solutions);
    VD_NATIVE_API int VD_J_OKR3U(double* px, double* py, double* c1x, double* c1y, double* r1, double* c2x,
                                 double* c2y, double* r2, double* solutions);

    // Line and circle, radius given (its magnitude): records of six values, centre x, y, point
    // on the line x, y, point on the circle x, y (the caller gives the sense). Returns the
    // number of records, or -1.
    VD_NATIVE_API int VD_JCL_RC3(double* ax, double* ay, double* bx, double* by, double* cx, double* cy,
                                 double* r, double* radius, double* solutions, double* tol);
    // Line and circle, arc length given (> 0; the arc turning the way it leaves the line).
    // Codes as OK4.
    VD_NATIVE_API int VD_JCL_RC5(double* ax, double* ay, double* bx, double* by, double* cx, double* cy,
                                 double* r, double* length, double* solutions, int* count, int* capacity,
                                 double* tol);
    // Line and circle, fillet circles through the point. Codes as OK4.
    VD_NATIVE_API int VD_JCL_RC4(double* ax, double* ay, double* bx, double* by, double* cx, double* cy,
                                 double* r, double* px, double* py, double* solutions, int* count,
                                 int* capacity, double* tol);
    // The two fillets beginning on the line at the foot of the point (leaving it towards b) and
    // ending on the circle: one outside tangency and one inside, whatever their sides. Per
    // solution: end point on the circle x, y, centre x, y, signed radius. Code 0, -1, or -2
    // when a fillet degenerates (the foot lies on the circle, a radius within tol of 0, or a
    // centre at infinity).
    VD_NATIVE_API int VD_JCL_RC1(double* ax, double* ay, double* bx, double* by, double* px, double* py,
                                 double* cx, double* cy, double* r, double* e1x, double* e1y, double* c1x,
                                 double* c1y, double* r1, double* e2x, double* e2y, double* c2x, double* c2y,
                                 double* r2, double* tol);
    // As RC1 for fillets ending on the line at the foot of the point (arriving towards b) and
    // beginning on the circle. Per solution: centre x, y, signed radius, start point x, y.
    VD_NATIVE_API int VD_JCL_RC2(double* ax, double* ay, double* bx, double* by, double* cx, double* cy,
                                 double* r, double* px, double* py, double* c1x, double* c1y, double* r1,
                                 double* s1x, double* s1y, double* c2x, double* c2y, double* r2, double* s2x,
                                 double* s2y, double* tol);

    // Common tangents of two circles: records of start x, y (on the first circle), end x, y (on
    // the second), the outer pair first, then the inner pair; at most 10. A tangent whose two
    // points lie within tol (circles that touch) is left out. Code 0, -1, or -2 when there is
    // none (one circle inside the other, or concentric).
    VD_NATIVE_API int VD_JCL_RR4(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                 double* tol, double* segments, int* count);

    // ---- Spiral fillets and common tangents ----
    // A given spiral is its seven data (the sense of turning is the start radius's sign).
    // Arc records are those of the circle fillets above: centre x, y, signed radius, first point
    // (on the line or the circle) x, y, point on the spiral x, y; the arc reaches the spiral
    // heading along its travel, so it turns clockwise when its centre lies to the right of the
    // spiral there. Segment records: start x, y, end x, y, at most 10.
    // -6: the routine's inputs have no defined meaning here; nothing is computed (count 0).

    // Arcs of the radius (magnitude) from the line (a, b) to the spiral, leaving the line in
    // the direction of the turn they make at the spiral: their centre lies on the same side of
    // the line (seen from a towards b) as of the spiral. The free routine searches the spiral
    // continued by its clothoid law one length before and after it (while its curvature keeps
    // its sense) and the whole line; the fixed twin searches the same and keeps the touching
    // points on the spiral itself and on the segment a..b. count: records written (at most
    // 1000). Code 0, -1, -2 (no arc even on the continued spiral and the whole line), -3 (fixed
    // twin: arcs exist, but none touches the spiral itself and the segment).
    VD_NATIVE_API int VD_JCL_CA3(double* ax, double* ay, double* bx, double* by, VD_SPIRAL_DATA(s),
                                 double* radius, double* tol, double* solutions, int* count);
    VD_NATIVE_API int VD_JCS_CA3(double* ax, double* ay, double* bx, double* by, VD_SPIRAL_DATA(s),
                                 double* radius, double* tol, double* solutions, int* count);
    // Arcs of the radius from the circle (touched from outside or inside) to the spiral; the
    // search range and codes as CA3 (the fixed twin keeps the touching points on the spiral
    // itself, -3 when arcs exist only on its continuation).
    VD_NATIVE_API int VD_JCL_CA4(double* cx, double* cy, double* r, VD_SPIRAL_DATA(s), double* radius,
                                 double* tol, double* solutions, int* count);
    VD_NATIVE_API int VD_JCS_CA4(double* cx, double* cy, double* r, VD_SPIRAL_DATA(s), double* radius,
                                 double* tol, double* solutions, int* count);
    // -6 (see above): arcs from three points to a spiral, arcs from a point and a circle to a
    // spiral, clothoid-and-arc pairs from g1, g2, clothoid-arc-clothoid groups from g1, g2.
    VD_NATIVE_API int VD_JCL_CA1(VD_SPIRAL_DATA(s), double* p1x, double* p1y, double* p2x, double* p2y,
                                 double* p3x, double* p3y, double* tol, double* solutions, int* count);
    VD_NATIVE_API int VD_JCL_CA2(VD_SPIRAL_DATA(s), double* px, double* py, double* cx, double* cy, double* r,
                                 double* tol, double* solutions, int* count);
    VD_NATIVE_API int VD_JCS_CA2(VD_SPIRAL_DATA(s), double* px, double* py, double* cx, double* cy, double* r,
                                 double* tol, double* solutions, int* count);
    VD_NATIVE_API int VD_JC_RA41(double* ax, double* ay, double* bx, double* by, double* cx, double* cy,
                                 double* r, double* g1, double* g2, double* records, int* count,
                                 int* capacity, double* tol);
    VD_NATIVE_API int VD_JCL_CA5(VD_SPIRAL_DATA(s), double* p2x, double* p2y, double* p3x, double* p3y,
                                 double* g1, double* p1x, double* p1y, double* g2, double* group1, int* flag1,
                                 double* group2, int* flag2);
    VD_NATIVE_API int VD_JCS_CA5(VD_SPIRAL_DATA(s), double* p2x, double* p2y, double* p3x, double* p3y,
                                 double* g1, double* p1x, double* p1y, double* g2, double* group1, int* flag1,
                                 double* group2, int* flag2);
    VD_NATIVE_API int VD_JCL_CA6(VD_SPIRAL_DATA(s), double* cx, double* cy, double* r, double* g1, double* px,
                                 double* py, double* g2, double* group1, int* flag1, double* group2,
                                 int* flag2);
    VD_NATIVE_API int VD_JCS_CA6(VD_SPIRAL_DATA(s), double* cx, double* cy, double* r, double* g1, double* px,
                                 double* py, double* g2, double* group1, int* flag1, double* group2,
                                 int* flag2);

    // Common tangents of the circle and the spiral (its own length): segments from the point
    // on the circle to the point on the spiral. Code 0, -1, or -2 when there is none.
    VD_NATIVE_API int VD_JCL_RR2(double* cx, double* cy, double* r, VD_SPIRAL_DATA(s), double* tol,
                                 double* segments, int* count);
    // Common tangents of two spirals (their own lengths): segments from the first to the second;
    // a line touching both at one point is left out. Codes as RR2, and -4 when the spirals
    // between them turn by more than 4096 half turns (the search stops rather than take minutes).
    VD_NATIVE_API int VD_JCL_RR3(VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b), double* tol, double* segments,
                                 int* count);

    // ---- Clothoid fillets and constructions between a tangent and a circle ----
    // The tangent is the line through p1 and p2, travelled from p1 towards p2; the circle is
    // given by its centre and radius. The constructions turn towards the circle's side (left:
    // counter-clockwise, negative signed radii). Spiral data come back as the seven data; an arc
    // record is start x, y, end x, y, signed radius, length (six values).

    // The clothoid from the tangent (straight at its start, on the line) to the circle: it ends
    // on the circle, tangent to it, with the circle's curvature, turning by at most half a turn.
    // u1..u4: the shift of the circle from the tangent, the distance along the tangent from the
    // start to the foot of the centre, the spiral angle, the clothoid parameter A. -2 when the
    // circle meets the line or is out of reach.
    VD_NATIVE_API int VD_JCL_R13(double* p1x, double* p1y, double* p2x, double* p2y, double* r, double* cx,
                                 double* cy, double* u1, double* u2, double* u3, double* u4,
                                 VD_SPIRAL_DATA(o));
    // The clothoid of the given length from p1 along the tangent to the signed radius r (its sign
    // the sense of turning). Outputs: the centre of curvature at its end, u1..u4 as R13, the
    // seven data, its start point (p1) and its end point.
    VD_NATIVE_API int VD_JCL_R4(double* p1x, double* p1y, double* p2x, double* p2y, double* length, double* r,
                                double* cx, double* cy, double* u1, double* u2, double* u3, double* u4,
                                VD_SPIRAL_DATA(o), double* q1x, double* q1y, double* q2x, double* q2y);
    // As R4 from the foot of (sx, sy) on the tangent; (qx, qy) receives the clothoid's end point.
    VD_NATIVE_API int VD_JCL_R1(double* p1x, double* p1y, double* p2x, double* p2y, double* sx, double* sy,
                                double* length, double* r, double* qx, double* qy, double* u1, double* u2,
                                double* u3, double* u4, VD_SPIRAL_DATA(o));
    // A clothoid of the given length (in through the length slot) from the tangent to the
    // radius v, then an arc of radius v that ends where it touches the circle with the same
    // direction of travel (a compound curve: |v - r| from centre to centre). Of the two places
    // on the tangent the one whose arc turns less. (vx, vy): the unit direction of travel at
    // the arc's end. -2 when v equals r or the circle cannot be reached.
    VD_NATIVE_API int VD_JCL_R40(double* p1x, double* p1y, double* p2x, double* p2y, double* cx, double* cy,
                                 double* r, double* v, VD_SPIRAL_DATA(o), double* asx, double* asy,
                                 double* aex, double* aey, double* vx, double* vy, double* arcRadius,
                                 double* arcLength);
    // Clothoid (length1, straight -> radius v), arc of radius v, clothoid (length2, v -> r)
    // ending on the circle, tangent and with its curvature. The lengths come in through the
    // length slots of a and b. There are at most two such runs, told apart by where the first
    // clothoid starts: mode 1 the one farther back (towards p1), mode 2 the one farther on;
    // RA4A is mode 1, RA4B mode 2. -1 for another mode, -2 when no run reaches the circle.
    VD_NATIVE_API int VD_JCL_RA4(double* p1x, double* p1y, double* p2x, double* p2y, double* cx, double* cy,
                                 double* r, double* v, int* mode, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b),
                                 double* arcSx, double* arcSy, double* arcEx, double* arcEy, double* arcR,
                                 double* arcLen);
    VD_NATIVE_API int VD_JCL_RA4A(double* p1x, double* p1y, double* p2x, double* p2y, double* cx, double* cy,
                                  double* r, double* v, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b), double* arcSx,
                                  double* arcSy, double* arcEx, double* arcEy, double* arcR, double* arcLen);
    VD_NATIVE_API int VD_JCL_RA4B(double* p1x, double* p1y, double* p2x, double* p2y, double* cx, double* cy,
                                  double* r, double* v, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b), double* arcSx,
                                  double* arcSy, double* arcEx, double* arcEy, double* arcR, double* arcLen);
    // As RA4 with the second clothoid easing the arc's curvature to nothing (length2, v ->
    // straight) and a third taking it up again the same way to the circle's (length3, straight
    // -> r): a broken-back run. Modes as RA4; RA3A is mode 1, RA3B mode 2.
    VD_NATIVE_API int VD_JCL_RA3(double* p1x, double* p1y, double* p2x, double* p2y, double* cx, double* cy,
                                 double* r, double* v, int* mode, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b),
                                 VD_SPIRAL_DATA(c), double* arcSx, double* arcSy, double* arcEx,
                                 double* arcEy, double* arcR, double* arcLen);
    VD_NATIVE_API int VD_JCL_RA3A(double* p1x, double* p1y, double* p2x, double* p2y, double* cx, double* cy,
                                  double* r, double* v, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b),
                                  VD_SPIRAL_DATA(c), double* arcSx, double* arcSy, double* arcEx,
                                  double* arcEy, double* arcR, double* arcLen);
    VD_NATIVE_API int VD_JCL_RA3B(double* p1x, double* p1y, double* p2x, double* p2y, double* cx, double* cy,
                                  double* r, double* v, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b),
                                  VD_SPIRAL_DATA(c), double* arcSx, double* arcSy, double* arcEx,
                                  double* arcEy, double* arcR, double* arcLen);
    // Every run of RA3 (both modes, the one farther back first) into solutions: capacity 10
    // records of 27 values (the seven data of the three clothoids, then the arc record); count
    // receives the number (0 to 2). -2 (count 0) when there is none.
    VD_NATIVE_API int VD_JCL_RA3V(double* p1x, double* p1y, double* p2x, double* p2y, double* cx, double* cy,
                                  double* r, double* v, double* length1, double* length2, double* length3,
                                  double* solutions, int* count);
    // As RA3V with the last clothoid turning the other way (an S-shaped end: the circle is
    // reached turning against the first curves).
    VD_NATIVE_API int VD_JCL_RA3W(double* p1x, double* p1y, double* p2x, double* p2y, double* cx, double* cy,
                                  double* r, double* v, double* length1, double* length2, double* length3,
                                  double* solutions, int* count);
    // As RA3W with a straight of lineLength (>= 0) between the second and the third clothoid;
    // lines: capacity 10 records of its start x, y, end x, y.
    VD_NATIVE_API int VD_JCL_RA3R(double* p1x, double* p1y, double* p2x, double* p2y, double* cx, double* cy,
                                  double* r, double* v, double* solutions, double* lines, int* count,
                                  double* length1, double* length2, double* length3, double* lineLength);

    // Constructions with no defined meaning of their further values: they write nothing and
    // answer -6. p1, p2: the tangent; C: the circle's centre (in and out); R: its radius; seven:
    // the seven data; new line: p1 x, y, p2 x, y.
    VD_NATIVE_API int VD_JCL_R2(double* p1x, double* p1y, double* p2x, double* p2y, double* qx, double* qy,
                                double* r, double* cx, double* cy, double* tx, double* ty, double* d1,
                                double* d2, VD_SPIRAL_DATA(o));
    VD_NATIVE_API int VD_JCL_R3(double* p1x, double* p1y, double* p2x, double* p2y, double* qx, double* qy,
                                double* v, double* r, double* cx, double* cy, double* tx, double* ty,
                                double* d1, double* d2, VD_SPIRAL_DATA(o));
    VD_NATIVE_API int VD_JCL_R5(double* p1x, double* p1y, double* p2x, double* p2y, double* r, double* cx,
                                double* cy, double* tx, double* ty, double* d1, double* d2, VD_SPIRAL_DATA(o),
                                double* n1x, double* n1y, double* n2x, double* n2y);
    VD_NATIVE_API int VD_JCL_R6(double* p1x, double* p1y, double* p2x, double* p2y, double* v, double* r,
                                double* cx, double* cy, double* tx, double* ty, double* d1, double* d2,
                                VD_SPIRAL_DATA(o), double* n1x, double* n1y, double* n2x, double* n2y);
    VD_NATIVE_API int VD_JCL_R7(double* cx, double* cy, double* r, double* qx, double* qy, double* p1x,
                                double* p1y, double* p2x, double* p2y, double* tx, double* ty, double* d1,
                                double* d2, VD_SPIRAL_DATA(o), double* n1x, double* n1y, double* n2x,
                                double* n2y);
    VD_NATIVE_API int VD_JCL_R8(double* cx, double* cy, double* r, double* p1x, double* p1y, double* p2x,
                                double* p2y, double* tx, double* ty, double* d1, double* d2,
                                VD_SPIRAL_DATA(o), double* n1x, double* n1y, double* n2x, double* n2y);
    VD_NATIVE_API int VD_JCL_R9(double* cx, double* cy, double* r, double* p1x, double* p1y, double* p2x,
                                double* p2y, double* v, double* tx, double* ty, double* d1, double* d2,
                                VD_SPIRAL_DATA(o), double* n1x, double* n1y, double* n2x, double* n2y);
    VD_NATIVE_API int VD_JCL_R10(double* cx, double* cy, double* d0, double* r, double* p1x, double* p1y,
                                 double* p2x, double* p2y, double* tx, double* ty, double* d1, double* d2,
                                 VD_SPIRAL_DATA(o), double* n1x, double* n1y, double* n2x, double* n2y);
    VD_NATIVE_API int VD_JCL_R11(double* p1x, double* p1y, double* dirx, double* diry, double* p2x,
                                 double* p2y, double* v, double* r, double* cx, double* cy, double* tx,
                                 double* ty, double* d1, double* d2, VD_SPIRAL_DATA(o));

    // ---- Clothoids between two circles, transitions between circles, the clothoid from a triangle ----
    // Circles are given by centre x, y and radius (c1: where the construction begins). Mode (and
    // the flag of A2, A3): 1 = travel clockwise round the first circle, 2 = counter-clockwise;
    // another value is refused with -1. Every clothoid returned joins its neighbours (circle,
    // arc, straight, clothoid) on them, tangent and with their curvature; an arc that ends a
    // construction touches its circle with the same direction of travel (a compound curve).
    // Spiral data: the seven data. Arc record: start x, y, end x, y, signed radius, length.
    // -2: the circles' configuration admits no such construction (concentric circles always),
    // or no solution turns by less than a full turn (the unknown is sought within that range;
    // of several, the smallest). Fixed twins (VD_JCS_) refuse with -3 a clothoid turning by
    // more than a quarter turn (A10: a clothoid starting outside the side p1..p2).

    // The single clothoid between nested circles (one inside the other; the egg shape): a
    // clockwise and a counter-clockwise solution, mirror images about the line of centres. u: its
    // length; w: its parameter A (A^2 = length / |1/r2 - 1/r1|). -2 when the circles are not nested.
    VD_NATIVE_API int VD_JCL_A1(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* u, double* w, VD_SPIRAL_DATA(cw), VD_SPIRAL_DATA(ccw));
    VD_NATIVE_API int VD_JCS_A1(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* u, double* w, VD_SPIRAL_DATA(cw), VD_SPIRAL_DATA(ccw));
    // The clothoid of parameter a from the point of the circle (cx, cy, r) nearest to (px, py),
    // travelling round it as the flag says, to the radius r2; (ncx, ncy): the centre of its end
    // circle, u: its length. -2 when r2 = r (no clothoid).
    VD_NATIVE_API int VD_JCL_A2(double* cx, double* cy, double* r, double* px, double* py, int* flag,
                                double* r2, double* a, double* u, double* ncx, double* ncy,
                                VD_SPIRAL_DATA(o));
    VD_NATIVE_API int VD_JCS_A2(double* cx, double* cy, double* r, double* px, double* py, int* flag,
                                double* r2, double* a, double* u, double* ncx, double* ncy,
                                VD_SPIRAL_DATA(o));
    // The mirror case: the circle given is the second; the clothoid of parameter a from the radius
    // r1 ends at its point nearest to (px, py), travelling round it as the flag says; (ncx, ncy):
    // the centre of the first circle (the clothoid's start circle).
    VD_NATIVE_API int VD_JCL_A3(double* cx, double* cy, double* r, double* px, double* py, int* flag,
                                double* r1, double* a, double* u, double* ncx, double* ncy,
                                VD_SPIRAL_DATA(o));
    VD_NATIVE_API int VD_JCS_A3(double* cx, double* cy, double* r, double* px, double* py, int* flag,
                                double* r1, double* a, double* u, double* ncx, double* ncy,
                                VD_SPIRAL_DATA(o));
    // Every clothoid of length a from c1 to the radius b followed by the arc of radius b up to
    // where it touches c2 (as A80), clockwise solutions first: records of 15 values (the seven
    // data, arc start x, y, end x, y, arc centre x, y, arc signed radius, arc length). count
    // receives the number written, at most capacity (in). 0 with count 0 when there is none.
    VD_NATIVE_API int VD_JCL_A83(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                 double* a, double* b, double* solutions, int* count, int* capacity);
    VD_NATIVE_API int VD_JCS_A83(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                 double* a, double* b, double* solutions, int* count, int* capacity);
    // The clothoid whose tangent polygon is the triangle: it starts straight on the line p1 -> p2
    // and ends at p3 along p2 -> p3, turning towards p3. -2 when the points are on one line or the
    // turn at p2 is half a turn or more.
    VD_NATIVE_API int VD_JCL_A10(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
                                 VD_SPIRAL_DATA(o));
    VD_NATIVE_API int VD_JCS_A10(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
                                 VD_SPIRAL_DATA(o));

    // S (reverse) and U (same sense) transitions: a clothoid from c1 to a point of zero
    // curvature, (for 4..7 a straight from q1 to q2,) and a clothoid from there to c2, which it
    // travels the other way round than c1 (S) or the same way (U). Given: the in length (of the
    // first clothoid), the out length (of the second), their ratio in / out, the tangent length
    // (of the straight, >= 0); the one not given is solved.
    VD_NATIVE_API int VD_JCL_S1(double* c1x, double* c1y, double* r1, double* in, double* c2x, double* c2y,
                                double* r2, int* mode, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCL_U1(double* c1x, double* c1y, double* r1, double* in, double* c2x, double* c2y,
                                double* r2, int* mode, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCL_S2(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* out, int* mode, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCL_U2(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* out, int* mode, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCL_S3(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* ratio, int* mode, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCL_U3(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* ratio, int* mode, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCL_S4(double* c1x, double* c1y, double* r1, double* in, double* tangent,
                                double* c2x, double* c2y, double* r2, int* mode, VD_SPIRAL_DATA(a),
                                double* q1x, double* q1y, double* q2x, double* q2y, VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCL_U4(double* c1x, double* c1y, double* r1, double* in, double* tangent,
                                double* c2x, double* c2y, double* r2, int* mode, VD_SPIRAL_DATA(a),
                                double* q1x, double* q1y, double* q2x, double* q2y, VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCL_S5(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* tangent, double* out, int* mode, VD_SPIRAL_DATA(a), double* q1x,
                                double* q1y, double* q2x, double* q2y, VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCL_U5(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* tangent, double* out, int* mode, VD_SPIRAL_DATA(a), double* q1x,
                                double* q1y, double* q2x, double* q2y, VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCL_S6(double* c1x, double* c1y, double* r1, double* in, double* c2x, double* c2y,
                                double* r2, double* out, int* mode, VD_SPIRAL_DATA(a), double* q1x,
                                double* q1y, double* q2x, double* q2y, VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCL_U6(double* c1x, double* c1y, double* r1, double* in, double* c2x, double* c2y,
                                double* r2, double* out, int* mode, VD_SPIRAL_DATA(a), double* q1x,
                                double* q1y, double* q2x, double* q2y, VD_SPIRAL_DATA(b));
    // No defined meaning of the point: write nothing, answer -6.
    VD_NATIVE_API int VD_JCL_S7(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* px, double* py, double* tangent, int* mode, VD_SPIRAL_DATA(a),
                                double* q1x, double* q1y, double* q2x, double* q2y, VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCL_U7(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* px, double* py, double* tangent, int* mode, VD_SPIRAL_DATA(a),
                                double* q1x, double* q1y, double* q2x, double* q2y, VD_SPIRAL_DATA(b));
    // Four clothoids round an arc of radius k1 (k2..k5: the clothoid lengths in order): c1 ->
    // zero curvature -> the arc -> zero curvature -> c2. SS1: the arc turns against the circles
    // (two reversals); UU1: with them. The arc's length (0 .. a full turn) is solved; c2 is
    // travelled the same way round as c1.
    VD_NATIVE_API int VD_JCL_SS1(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                 double* k1, double* k2, double* k3, double* k4, double* k5, int* mode,
                                 VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b), VD_SPIRAL_DATA(c), VD_SPIRAL_DATA(d),
                                 double* arc);
    VD_NATIVE_API int VD_JCL_UU1(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                 double* k1, double* k2, double* k3, double* k4, double* k5, int* mode,
                                 VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b), VD_SPIRAL_DATA(c), VD_SPIRAL_DATA(d),
                                 double* arc);

    // Transitions turning the same way throughout, c2 travelled the same way round as c1: A
    // routines for circles apart (neither inside the other; -2 otherwise), E routines for nested
    // circles (not concentric; -2 otherwise). 4: two clothoids of lengths v1, v2 meeting at a
    // common radius (solved, its curvature within 0 .. 4 / the smaller circle radius); 5: two
    // clothoids meeting at the radius v2, the first of length v1; 6: the same with the second of
    // length v1; 7: the same with first length = v1 * second length.
    VD_NATIVE_API int VD_JCL_A4(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* v1, double* v2, int* mode, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCS_A4(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* v1, double* v2, int* mode, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCL_E4(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* v1, double* v2, int* mode, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCL_A5(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* v1, double* v2, int* mode, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCS_A5(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* v1, double* v2, int* mode, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCL_E5(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* v1, double* v2, int* mode, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCL_A6(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* v1, double* v2, int* mode, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCS_A6(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* v1, double* v2, int* mode, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCL_E6(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* v1, double* v2, int* mode, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCL_A7(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* v1, double* v2, int* mode, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCS_A7(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* v1, double* v2, int* mode, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCL_E7(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* v1, double* v2, int* mode, VD_SPIRAL_DATA(a), VD_SPIRAL_DATA(b));
    // Clothoid (length v1), arc of radius v2 (its length solved), clothoid (length v3).
    VD_NATIVE_API int VD_JCL_A8(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* v1, double* v2, double* v3, int* mode, VD_SPIRAL_DATA(a), double* arc,
                                VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCS_A8(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* v1, double* v2, double* v3, int* mode, VD_SPIRAL_DATA(a), double* arc,
                                VD_SPIRAL_DATA(b));
    VD_NATIVE_API int VD_JCL_E8(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                double* v1, double* v2, double* v3, int* mode, VD_SPIRAL_DATA(a), double* arc,
                                VD_SPIRAL_DATA(b));
    // The clothoid of the length from c1 to the radius, then the arc of that radius up to where it
    // touches c2 (of the two places, the shorter arc); (vx, vy): the unit direction of travel at
    // the arc's end.
    VD_NATIVE_API int VD_JCL_A80(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                 double* length, double* radius, int* mode, VD_SPIRAL_DATA(a), double* arc,
                                 double* vx, double* vy);
    VD_NATIVE_API int VD_JCS_A80(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                 double* length, double* radius, int* mode, VD_SPIRAL_DATA(a), double* arc,
                                 double* vx, double* vy);
    VD_NATIVE_API int VD_JCL_E80(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                 double* length, double* radius, int* mode, VD_SPIRAL_DATA(a), double* arc,
                                 double* vx, double* vy);
    // The arc of the radius from where it touches c1, then the clothoid of the length from that
    // radius to c2 (of the two places, the shorter arc). The spiral's data come before the arc.
    VD_NATIVE_API int VD_JCL_A81(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                 double* length, double* radius, int* mode, VD_SPIRAL_DATA(a), double* arc);
    VD_NATIVE_API int VD_JCS_A81(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                 double* length, double* radius, int* mode, VD_SPIRAL_DATA(a), double* arc);
    VD_NATIVE_API int VD_JCL_E81(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                 double* length, double* radius, int* mode, VD_SPIRAL_DATA(a), double* arc);

    // ---- Service computations of the transition families ----
    // Radii are magnitudes here (>= 1e20 = straight). A circle is centre x, y and radius.
    // -6: the routine's inputs have no defined meaning; nothing is computed and no output is
    // written (the table is in vdnFilletServices.cpp).

    // Shift of a clothoid whose curvature runs from 1/a to 1/b over the length: the gap between
    // its two osculating circles (|a - b| less the distance of their centres), or between the
    // line and the circle when one radius is infinite. FA1 computes the shift from the length,
    // FA2 the length from the shift (the shortest length with that shift, the clothoid turning
    // by at most half a turn). The output is written only on success. 0, -1 bad input (equal
    // radii, both straight, a length or shift <= 0), -2 the shift is out of reach.
    VD_NATIVE_API int VD_JCL_FA1(double* a, double* b, double* length, double* shift);
    VD_NATIVE_API int VD_JCL_FA2(double* a, double* b, double* length, double* shift);
    // The clothoid from a tangent to the circle of radius r with the parameter A (value):
    // result1 = its length A^2 / r, result2 = the shift of the circle from the tangent. 0, -1,
    // -2 when the clothoid would turn by more than half a turn.
    VD_NATIVE_API int VD_JCL_F40(double* r, double* value, double* result1, double* result2);
    // Distance between the centres of the two circles of a transition: the clothoid of length b
    // leaving the first circle (radius a) onto a straight of length e, then the clothoid of
    // length d from the straight onto the second circle (radius c); a length 0 means no
    // clothoid there. SF1: an S shape (the circles on opposite sides of the straight), UF1: a
    // U shape (the same side). The result is written only on success. 0, -1.
    VD_NATIVE_API int VD_JCL_SF1(double* a, double* b, double* c, double* d, double* e, double* result);
    VD_NATIVE_API int VD_JCL_UF1(double* a, double* b, double* c, double* d, double* e, double* result);
    // The clothoid from a start point on the circle (centre p1, radius v1) leaving it along its
    // travel (sense 1 clockwise, 2 counter-clockwise), its curvature running to 1/v2 so that
    // the circle of radius v2 it reaches lies v3 (the shift) inside or outside the first:
    // the start is the point of the first circle nearest to p2; out = the centre of the
    // second circle (the clothoid's end point when v2 is straight); then the seven data. Out and the data are
    // written only on success. 0, -1, -2 (shift out of reach); the fixed twin refuses a clothoid turning by
    // more than a quarter turn with -3.
    VD_NATIVE_API int VD_JCL_A2F(double* p1x, double* p1y, double* v1, double* p2x, double* p2y, int* sense,
                                 double* v2, double* v3, double* outx, double* outy, VD_SPIRAL_DATA(o));
    VD_NATIVE_API int VD_JCS_A2F(double* p1x, double* p1y, double* v1, double* p2x, double* p2y, int* sense,
                                 double* v2, double* v3, double* outx, double* outy, VD_SPIRAL_DATA(o));

    // -6 (see above): permissible ring and lengths between circles, radii of clothoid-arc-
    // clothoid groups, tables and overviews of the external (A), internal (E), S and U
    // transitions, the tangent-circle values by radius and by length, the two-clothoid ratio.
    VD_NATIVE_API int VD_JCL_F21(double* a, double* b, double* result1, double* result2);
    VD_NATIVE_API int VD_JCL_F22(double* a, double* b, double* result1, double* result2);
    VD_NATIVE_API int VD_JCL_F27(double* sx, double* sy, double* ex, double* ey, double* cx, double* cy,
                                 double* r, double* result1, double* result2);
    VD_NATIVE_API int VD_JCL_F31(double* sx, double* sy, double* ex, double* ey, double* cx, double* cy,
                                 double* r, double* result1, double* result2, double* result3,
                                 double* result4);
    VD_NATIVE_API int VD_JCL_F17(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
                                 double* a, double* b, double* c, double* result);
    VD_NATIVE_API int VD_JCL_F18(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                 double* pairs);
    VD_NATIVE_API int VD_JCL_AF01(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                  double* result1, double* result2);
    VD_NATIVE_API int VD_JCL_AF02(double* a, double* b, double* c, double* result1, double* result2);
    VD_NATIVE_API int VD_JCL_AF03(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                  double* value, double* result1, double* result2, double* result3,
                                  double* result4, double* result5, double* result6);
    VD_NATIVE_API int VD_JCL_AF04(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                  double* a, double* b, double* table, double* result1, double* result2,
                                  double* result3, double* result4);
    VD_NATIVE_API int VD_JCL_AF05(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                  double* a, double* b, double* c, double* result1, double* result2);
    VD_NATIVE_API int VD_JCL_AF06(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                  double* a, double* b, double* c, double* result1, double* result2);
    VD_NATIVE_API int VD_JCL_EF01(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                  double* result1, double* result2);
    VD_NATIVE_API int VD_JCL_EF02(double* a, double* b, double* c, double* result1, double* result2);
    VD_NATIVE_API int VD_JCL_EF03(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                  double* value, double* result1, double* result2, double* result3,
                                  double* result4, double* result5, double* result6);
    VD_NATIVE_API int VD_JCL_EF04(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                  double* a, double* b, double* table, double* result1, double* result2,
                                  double* result3, double* result4, double* d, double* e);
    VD_NATIVE_API int VD_JCL_EF05(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                  double* a, double* b, double* c, double* result1, double* result2);
    VD_NATIVE_API int VD_JCL_EF06(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                  double* a, double* b, double* c, double* result1, double* result2);
    VD_NATIVE_API int VD_JCL_SF0(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                 double* value, int* mode, double* p1x, double* p1y, double* p2x, double* p2y,
                                 double* result1, double* result2, double* p3x, double* p3y, double* p4x,
                                 double* p4y, double* result3, double* result4, double* result5,
                                 double* result6);
    VD_NATIVE_API int VD_JCL_UF0(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                                 double* value, int* mode, double* p1x, double* p1y, double* p2x, double* p2y,
                                 double* result1, double* result2, double* p3x, double* p3y, double* p4x,
                                 double* p4y, double* result3, double* result4, double* result5,
                                 double* result6);
    VD_NATIVE_API int VD_JCL_SF2(double* c1x, double* c1y, double* r1, double* a, double* c2x, double* c2y,
                                 double* r2, double* b, double* c, double* result1, double* result2);
    VD_NATIVE_API int VD_JCL_UF2(double* c1x, double* c1y, double* r1, double* a, double* c2x, double* c2y,
                                 double* r2, double* b, double* c, double* result1, double* result2);
    VD_NATIVE_API int VD_JCL_SF3(double* a, double* b, double* c, double* result1, double* result2);
    VD_NATIVE_API int VD_JCL_UF3(double* a, double* b, double* c, double* result1, double* result2);
    VD_NATIVE_API int VD_JCL_FRA1(double* a, double* b, double* result1, double* result2, double* result3,
                                  double* result4);
    VD_NATIVE_API int VD_JCL_FRA2(double* a, double* result1, double* b, double* result2, double* result3,
                                  double* result4);
    VD_NATIVE_API int VD_JCL_SSF2(double* a, double* b, double* c, double* result1, double* result2,
                                  double* result3, double* result4, double* result5, double* result6,
                                  double* result7, double* result8, double* result9);
    VD_NATIVE_API int VD_JCL_UUF2(double* a, double* b, double* c, double* result1, double* result2,
                                  double* result3, double* result4, double* result5, double* result6,
                                  double* result7, double* result8, double* result9);
    VD_NATIVE_API int VD_JCL_FB2(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
                                 double* p4x, double* p4y, double* value, double* v1, double* v2, double* v3,
                                 double* v4, double* v5, double* v6, double* q1x, double* q1y, double* q2x,
                                 double* q2y, double* q3x, double* q3y, double* q4x, double* q4y);

    // ---- Alignment construction ----
    // Points and records are flat arrays of doubles (x, y pairs); index pairs and triples are
    // ints. A capacity is the number of records a buffer holds; nothing beyond it is written.

    // Length of an alignment given element by element: n records of six doubles (points a, b,
    // c) and n kinds: 0 a straight from a to c (b is not read), 1 the circular arc from a
    // through b to c; a closed arc (c equal to a) is the whole circle of diameter a..b. value:
    // the distance below which b counts as lying on the chord a..c (the arc is measured as a
    // straight). Returns the length, or -1e20 for n < 0, an unknown kind or a non-finite value.
    VD_NATIVE_API double VD_SS_PRFC(double* records, int* kinds, int* n, double* value);
    // Arc fillet of radius v between the tangents p1 -> p2 (corner) -> p3: the arc's start and
    // end (its tangent points), its bulge (tangent of a quarter of the included angle,
    // positive counter-clockwise) and in r1, r2 the distances from the corner to the two
    // tangent points. a, b, c and d are not read. Code 0, or 1 when there is no fillet (bad
    // radius, coincident points, collinear tangents); nothing is written then.
    VD_NATIVE_API int VD_NJ_BI(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
                               double* v, double* a, double* b, double* c, double* sx, double* sy, double* ex,
                               double* ey, double* bulge, double* r1, double* r2, double* d);
    // -6: ordering surveyed points, anchoring them, fitting a spiral alignment to a polyline,
    // building and re-attaching a preliminary alignment: their inputs have no defined meaning
    // (the table is in vdnAlignment.cpp). Nothing is written.
    VD_NATIVE_API int VD_NJ_SORT(double* records, int* ids, int* count, double* bx, double* by, double* d1,
                                 double* d3, int* listed, int* listedCount, int* capacity);
    VD_NATIVE_API int VD_NJ_ANCR(double* records, int* ids, int* count, double* d2, int* anchored,
                                 int* anchoredCount, int* capacity);
    VD_NATIVE_API int VD_NJ_CLO(double* fitPoints, int* k1, int* k2, int* k3, int* n, int* pairs, int* m,
                                int* work1, int* capacity1, double* work2, int* work3, int* work4,
                                int* capacity2, double* value, double* results, int* count, int* capacity3);
    VD_NATIVE_API int VD_NJ_LTS(double* points, int* k1, int* k2, int* k3, int* pairsA, int* sizeA,
                                int* pairsB, double* fragmentsA, int* countA, int* pairsC, double* fragmentsB,
                                int* countB, int* triples, double* results, int* count, int* capacity,
                                double* value);
    VD_NATIVE_API int VD_NJ_CL1(double* points, int* k1, int* k2, int* k3, int* triples, double* fragments,
                                int* count, double* value);

#undef VD_TT
#undef VD_SPIRAL_DATA
#undef VD_SPIRAL_BLOCK

#ifdef __cplusplus
}
#endif

// The routines of the surface model: triangulation, TIN services and contours.
#include "VdMathematicsNativeTin.h"
// The routines of plane geometry: clipping, point location, point arrays, conversions.
#include "VdMathematicsNativePlane.h"
// The routines of grading geometry: surfaces between lines, TIN boundaries and intersections,
// loop removal, elevation crossings.
#include "VdMathematicsNativeGrade.h"

#endif
