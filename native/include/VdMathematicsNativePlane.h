// VdMathematicsNative: the routines of plane geometry (clipping and point location, point
// arrays, perpendicular feet, angle conversions, the affine map) and the routines reached only
// through the mathematics module's one-to-one wrappers, which have no defined meaning.
// Conventions as in VdMathematicsNative.h, which includes this header.
//
// Point buffers and lists (the clipping and point routines):
// - A point buffer is a flat array of doubles read as records of equal width (the record
//   width); the 1-based columns of x, y and z within a record are given with it (z column 0:
//   the records carry no z). Records are numbered from 1; the record count and the capacity
//   (in records) go with the buffer. A routine that adds records (intersection points)
//   appends them after the last one and raises the count; it never writes past the capacity.
// - A list is an array of ints, each a 1-based record number, with its count and capacity. A
//   list whose last entry repeats the record number of its first (or whose last point lies on
//   its first within the tolerance) is closed.
// - A contour is the polygon through the points of its list, closed whether or not its list
//   repeats the first entry. Points on a contour's edges (within the tolerance) are on it.
// - A result list holds pieces: runs of positive entries, each run one polyline; an entry of 0
//   ends a piece. The pieces of an open polyline keep its direction.
// - Codes: 0 success; -1 bad input (counts, columns or widths out of range, a record number
//   outside 1..count, non-finite coordinates); -2 a contour with fewer than 3 distinct
//   points or no area; -5 a buffer or list too small for the result (nothing usable written).
#ifndef VDMATHEMATICSNATIVEPLANE_H
#define VDMATHEMATICSNATIVEPLANE_H

#ifndef VD_NATIVE_API
#define VD_NATIVE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C"
{
#endif

    // ---- Clipping and point location ----------------------------------------------------------

    // Prepares a contour's or polyline's list: entries whose point lies within tol of the point
    // of the entry before are dropped (a closed list keeps its closing entry). The records are
    // not changed; count is not changed (it goes by address for the callers' convention).
    VD_NATIVE_API int VD_JJ_CRLI(double* records, int* width, int* xColumn, int* yColumn, int* zColumn,
                                 int* count, int* capacity, int* list, int* listCount, int* listCapacity,
                                 double* tol);
    // Checks a contour's list (at least 3 distinct points, a non-zero area: else -2) and turns it
    // counter-clockwise, reversing the list in place when it runs clockwise.
    VD_NATIVE_API int VD_JJ_CRI(double* records, int* width, int* xColumn, int* yColumn, int* list,
                                int* listCount);
    // The parts of the polyline of objectList that lie inside the contour of contourList (parts
    // running along the contour count as inside), written back into objectList as a result list
    // in the polyline's direction. Crossing points are appended as records (z interpolated along
    // the polyline's segment when the z column is not 0). The work area is not used.
    VD_NATIVE_API int VD_J_STRL(double* records, int* width, int* xColumn, int* yColumn, int* zColumn,
                                int* count, int* capacity, char* work, double* tol, int* contourList,
                                int* contourCount, int* contourCapacity, int* objectList, int* objectCount,
                                int* objectCapacity);
    // The contours of the area of the second contour that lies inside the first: closed pieces
    // (each ending with its first entry again, then 0) in result, counter-clockwise. Crossing
    // points are appended as records. The pair area is not used. An empty result (count 0) when
    // the areas do not overlap.
    VD_NATIVE_API int VD_JJ_CR1S(double* records, int* width, int* xColumn, int* yColumn, int* count,
                                 int* capacity, int* firstList, int* firstCount, int* firstCapacity,
                                 int* secondList, int* secondCount, int* secondCapacity, int* result,
                                 int* resultCount, int* resultCapacity, double* tol, int* pairs,
                                 int* pairCapacity);
    // Where the point lies against the contour: 0 outside, 1 inside, 2 on it (within tol); a
    // negative code for bad input or a contour of fewer than 3 points.
    VD_NATIVE_API int VD_MM_KKKA(int* list, int* listCount, double* records, int* width, int* xColumn,
                                 int* yColumn, double* x, double* y, double* tol);
    // The segment (x1, y1)-(x2, y2) against the box: the part before it enters the box (group a:
    // na = 1 and the part from the start to the entry point), the part inside (group b), the part
    // after it leaves (group c, from the exit point to the end); an int 0 marks a group without a
    // part (its four values 0). A segment that only touches the box has a part inside of no
    // length. 0, or -1 for non-finite values or a box whose minimum exceeds its maximum.
    VD_NATIVE_API int VD_J_CLP1(double* xMin, double* yMin, double* xMax, double* yMax, double* x1,
                                double* y1, double* x2, double* y2, int* na, double* ax1, double* ay1,
                                double* ax2, double* ay2, int* nb, double* bx1, double* by1, double* bx2,
                                double* by2, int* nc, double* cx1, double* cy1, double* cx2, double* cy2);
    // The polyline of linesList split by the contour of contourList into the pieces inside (or
    // along) the contour (insideList) and those outside (outsideList), both result lists in the
    // polyline's direction; crossing points are appended as records. The tolerance is 1e-9 of
    // the size of the data.
    VD_NATIVE_API int VD_J_CLP3(double* records, int* width, int* xColumn, int* yColumn, int* zColumn,
                                int* count, int* capacity, int* contourList, int* contourCount,
                                int* linesList, int* linesCount, int* insideList, int* insideCount,
                                int* insideCapacity, int* outsideList, int* outsideCount,
                                int* outsideCapacity);

    // ---- Point arrays -------------------------------------------------------------------------

    // Marks duplicates: the point of record i (x, y within tol in plan) that lies within tol of
    // an earlier record not marked itself gets the mark -9; the mark bytes of the other records
    // are left as they are. work: count ints. Returns the number of records marked, or -1.
    VD_NATIVE_API int VD_II_DENT(double* records, int* width, int* xColumn, int* yColumn, int* count,
                                 double* tol, char* marks, int* work);
    // Removes the records whose mark byte equals the low 8 bits of markValue, keeping the order
    // of the others and moving their mark bytes along; count becomes the number kept. Returns
    // the number removed, or -1.
    VD_NATIVE_API int VD_J_CLNT(double* records, int* width, int* count, int* markValue, char* marks);
    // Prepares the search of VD_JJ_XSHT: work (count ints) receives the record numbers ordered
    // by x, then y. 0 or -1.
    VD_NATIVE_API int VD_MM_XSHT(double* records, int* width, int* xColumn, int* yColumn, int* zColumn,
                                 int* count, double* tol, int* work);
    // The record nearest in plan to (x, y) within tol (the lowest number among equally near ones),
    // through the order VD_MM_XSHT left in work; when zTol is above 0 and the records carry z, a
    // record also needs |its z - z| <= zTol. Returns its 1-based number, 0 when none is near
    // enough, -1 for bad input.
    VD_NATIVE_API int VD_JJ_XSHT(double* records, int* width, int* xColumn, int* yColumn, int* zColumn,
                                 int* count, double* tol, double* zTol, int* work, double* x, double* y,
                                 double* z);
    // Orders the points of records (width 3: x, y, value) into a chain: first the point nearest
    // to (startX, startY), then each time the nearest point not yet taken; a point within tol of
    // the point taken before it is dropped. The records and their attributes are rewritten in
    // chain order, count becomes the number kept and the third number of each record the length
    // along the chain from its first point. 0, or -1.
    VD_NATIVE_API int VD_NJ_SRTL(double* records, int* attributes, int* count, double* startX, double* startY,
                                 double* tol);
    // The centre of mass of the polygon area through the count points of records (width 2: x, y;
    // closed back to the first); for a polygon without area, the mean of the points. 0, or -1
    // for count < 1 or non-finite points (the centre is not written).
    VD_NATIVE_API int VD_MM_CMS(double* records, int* count, double* centreX, double* centreY);

    // ---- Perpendicular feet -------------------------------------------------------------------

    // The foot of the perpendicular from (px, py) onto the arc from start to end with the bulge
    // b (tangent of a quarter of the included angle, positive counter-clockwise; 0 a straight
    // segment), and the offset of the point: its signed distance from the circle (the line),
    // positive to the right of the direction from start to end. Returns 1 when the foot lies on
    // the element, its ends included within 1e-10 (foot and offset written), and 0 otherwise:
    // the foot falls beyond the ends (only the offset written), the point is the arc's centre,
    // the ends coincide, the sweep reaches 2 pi, or a value is not finite (nothing written).
    VD_NATIVE_API int VD_JCL_F46(double* startX, double* startY, double* endX, double* endY, double* bulge,
                                 double* px, double* py, double* footX, double* footY, double* offset);
    // The same on the segment from start to end.
    VD_NATIVE_API int VD_JCL_F47(double* startX, double* startY, double* endX, double* endY, double* px,
                                 double* py, double* footX, double* footY, double* offset);
    // 1 when (px, py) lies in the rectangle of the two corners (their order does not matter),
    // edges included; 0 otherwise.
    VD_NATIVE_API int VD_MM_KA4(double* px, double* py, double* x1, double* y1, double* x2, double* y2);
    // The affine map that carries the three source points onto the three target points, applied
    // to (px, py): 1 and the image in (ox, oy), or 0 (nothing written) when the source points
    // lie on one line or a value is not finite.
    VD_NATIVE_API int VD_J_AFFTR(double* s1x, double* s1y, double* s2x, double* s2y, double* s3x, double* s3y,
                                 double* px, double* py, double* t1x, double* t1y, double* t2x, double* t2y,
                                 double* t3x, double* t3y, double* ox, double* oy);

    // ---- Angles -------------------------------------------------------------------------------

    // Decimal degrees from degrees, minutes and seconds: the magnitudes added up, negative when
    // the first part that is not 0 is negative.
    VD_NATIVE_API double VD_FM_GRD(int* degrees, int* minutes, double* seconds);
    // Degrees, minutes and seconds of an angle in decimal degrees: whole degrees, whole minutes,
    // the seconds left; the first part that is not 0 carries the sign. 0, or -1 for a non-finite
    // angle or one beyond the int range (the outputs are then 0).
    VD_NATIVE_API int VD_JM_GRMS(double* angle, int* degrees, int* minutes, double* seconds);
    VD_NATIVE_API double VD_FM_GRRD(double* degrees);
    VD_NATIVE_API double VD_FM_RDGR(double* radians);

    // ---- Routines with no defined meaning -----------------------------------------------------
    // Reached only through the wrappers of the mathematics module; nothing in the system calls
    // them and nothing gives their arguments a meaning (the table is in vdnUndefinedRoutines.cpp).
    // The int routines answer -6 and the double routines -1e20 (no value); none writes anything.
    VD_NATIVE_API int VD_ISO_TR2(double*, double*, double*, double*, double*, double*, double*, double*,
                                 double*, double*, int*, double*, int*, int*, int*, int*, int*, int*, int*,
                                 int*);
    VD_NATIVE_API int VD_ISO_TR4(double*, double*, double*, double*, double*, double*, double*, double*,
                                 double*, double*, double*, double*, double*, double*, double*, double*,
                                 double*, double*);
    VD_NATIVE_API int VD_J_TRS4S(double*, int*, double*, int*, double*, int*, double*, double*, int*, int*,
                                 int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, int*, int*, int*, int*, int*, int*, int*, int*);
    VD_NATIVE_API int VD_JJ_SLJ(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*);
    VD_NATIVE_API int VD_J_STRP(double*, int*, int*, int*, int*, char*, int*, int*, int*, int*, int*, int*,
                                int*, int*, int*, int*, int*, int*, double*);
    VD_NATIVE_API int VD_J_SECR(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                int*, int*, int*, int*, int*, int*, int*, double*, int*);
    VD_NATIVE_API int VD_JJ_CR29(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 double*);
    VD_NATIVE_API int VD_JJ_CR5R(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, double*, int*, int*, int*, int*, int*, int*);
    VD_NATIVE_API int VD_JJ_CR5P(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, double*, int*, int*, int*, int*, int*, int*, int*, int*);
    VD_NATIVE_API int VD_JZ_NTR(double*, int*, int*, int*, int*, int*, int*, double*, double*);
    VD_NATIVE_API int VD_J_DLOO(int*, int*);
    VD_NATIVE_API int VD_JS_D02W(double*, int*, int*, double*, int*, char*, double*, int*, int*, int*, int*, int*,
                                 int*, int*, int*, char*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 char*, int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*);
    VD_NATIVE_API int VD_JS_D03W(double*, int*, int*, double*, int*, char*, double*, int*, int*, int*, int*, int*,
                                 int*, int*, int*, char*, int*, int*, int*, int*, int*, int*, char*, double*,
                                 double*);
    VD_NATIVE_API int VD_JV_PRZZ(int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*, double*,
                                 int*, int*, int*, double*, double*, int*, int*, double*, int*, int*, double*, int*,
                                 int*);
    VD_NATIVE_API int VD_JJ_SLI(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                int*, double*);
    VD_NATIVE_API int VD_J_LMPT(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                int*);
    VD_NATIVE_API int VD_JJ_SECA(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*, int*,
                                 int*, int*, int*, int*, int*, int*, int*, int*, int*, double*, double*);
    VD_NATIVE_API int VD_NN_XYW(double*, int*, double*, double*, double*, double*);
    VD_NATIVE_API int VD_NJ_LC(double*, int*, double*, int*, double*, double*);
    VD_NATIVE_API int VD_NJ_OSJ(double*, int*, double*, double*);
    VD_NATIVE_API int VD_NJ_MC(double*, int*, double*, double*, int*, double*, double*);
    VD_NATIVE_API int VD_NJ_MC1(double*, int*, double*, double*, double*, double*, double*, double*, double*);
    VD_NATIVE_API int VD_NJ_PRF2(double*, int*, int*, int*, int*, int*, int*, int*, int*, double*, int*,
                                 double*, int*, int*, double*, double*, char*, int*, int*, double*);
    VD_NATIVE_API int VD_J_TS2(int*, int*, int*);
    VD_NATIVE_API int VD_J_TS6(double*, int*, int*, int*, int*, int*, int*);
    VD_NATIVE_API double VD_ZJ_TR(int*, int*, double*, int*, int*, int*, int*, double*, double*);
    VD_NATIVE_API double VD_ZH_TR(int*, double*, int*, int*, int*, int*, double*, double*, int*);
    VD_NATIVE_API int VD_IX_TRD2(int*, int*, int*, int*, int*, double*, int*, int*, int*, int*, double*,
                                 int*);
    VD_NATIVE_API int VD_J_GRTR(double*, int*, int*, int*, int*, int*, int*, double*, double*, double*,
                                double*, double*, double*, double*, double*, double*, int*, int*, int*);
    VD_NATIVE_API int VD_J_TRGR(double*, int*, int*, int*, int*, int*, int*, double*, double*, double*,
                                double*, double*, double*, double*, double*, double*, int*, int*, int*);
    VD_NATIVE_API int VD_J_G1OUT(double*, double*, double*, double*, double*, double*, int*, int*, int*, int*,
                                 double*, double*, double*);
    VD_NATIVE_API int VD_J_TRP(double*, int*, int*, int*, int*, int*, char*, int*, int*, int*, int*, int*,
                               int*, int*, int*, double*);
    VD_NATIVE_API int VD_J_TRP2(double*, int*, int*, int*, int*, char*, int*, int*, int*, int*, int*, int*,
                                int*, int*, double*);
    VD_NATIVE_API int VD_JZ_TRIG(double*, int*, int*, int*, int*, int*, int*, double*, int*, int*, int*, int*,
                                 int*);
    VD_NATIVE_API int VD_JV_PRFM(int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, int*, double*, int*, int*, char*, int*, int*, double*);
    VD_NATIVE_API int VD_JV_SS(double*, int*, int*, int*, int*, int*, double*, double*);
    VD_NATIVE_API int VD_JJ_CRT3(double*, int*, int*, int*, int*, int*);
    VD_NATIVE_API int VD_JJ_FLP2(double*, double*, double*, double*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, int*, int*, int*);
    VD_NATIVE_API int VD_JN_MTR2(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*, double*,
                                 double*, double*, double*, double*, double*, double*);
    VD_NATIVE_API int VD_IN_MTR2(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, int*, int*, int*, double*, double*, int*, int*, int*, int*, int*, int*,
                                 int*, int*, int*, int*, int*, double*, double*, double*, double*, double*,
                                 double*);
    VD_NATIVE_API int VD_IN_MTR1(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, int*, int*, int*, double*, double*, double*, double*, double*,
                                 double*);
    VD_NATIVE_API int VD_JN_MTR3(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, int*, int*, int*, int*, int*, double*, double*, double*, double*,
                                 double*, double*, double*);
    VD_NATIVE_API int VD_IN_MTR3(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, int*, int*, int*, double*, double*, double*, double*, double*,
                                 double*);
    VD_NATIVE_API int VD_JN_MTR5(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, double*,
                                 int*);
    VD_NATIVE_API int VD_JN_MTR7(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*,
                                 int*, int*, int*, int*, int*, int*, double*, int*, int*, int*, int*, int*,
                                 int*, int*, int*);
    VD_NATIVE_API int VD_JV_PRZM(int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 double*, int*, int*, int*, double*, int*, int*, double*, int*, int*, double*,
                                 int*, int*);
    VD_NATIVE_API int VD_IX_D3TR(double*, int*, int*, double*, int*, int*, int*, int*, int*, double*);
    VD_NATIVE_API int VD_J_RTR1(double*, int*, int*, int*, int*, int*);
    VD_NATIVE_API int VD_J_RTR6(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*);
    VD_NATIVE_API int VD_J_RTR7(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*, int*);
    VD_NATIVE_API int VD_IX_D2LI(int*, int*, int*, int*, int*, int*, int*, int*);
    VD_NATIVE_API int VD_J_ADTR(double*, int*, int*, int*, int*, int*, int*, char*, double*, int*, int*, int*,
                                int*, double*, double*, double*);
    VD_NATIVE_API int VD_J_ADTR2(double*, int*, int*, int*, int*, int*, int*, double*, int*, int*, int*, int*,
                                 int*, int*, int*, int*, double*, double*, double*, double*);
    VD_NATIVE_API int VD_J_MOVTR(double*, int*, int*, int*, int*, int*, int*, int*, double*, double*);
    VD_NATIVE_API int VD_J_DEPTR(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, int*, int*);
    VD_NATIVE_API int VD_J_ADDTR(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, char*);
    VD_NATIVE_API int VD_J_DETR1(int*, int*, int*, int*);
    VD_NATIVE_API int VD_JI_FLPG(int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 int*);
    VD_NATIVE_API int VD_JJ_GEN0(double*, int*, int*, double*);
    VD_NATIVE_API int VD_ISO_X3(double*, int*, double*, int*, int*, double*, double*, int*, int*);
    VD_NATIVE_API int VD_JJ_BR10(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, int*, double*, int*, int*, int*, int*, int*, int*, char*, int*, int*,
                                 int*, int*, int*, int*, int*, int*, int*, double*, int*, int*, int*);
    VD_NATIVE_API int VD_JJ_BR30(double*, int*, int*, int*, int*, int*, int*, char*, int*, int*, int*, int*,
                                 int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, int*, int*, int*, int*, int*, double*, int*, int*, int*, int*, int*,
                                 double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, int*, double*, int*, int*);
    VD_NATIVE_API int VD_JJ_BR01(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, int*, double*, int*, int*, int*, int*, int*, int*, char*, int*, int*,
                                 int*, int*, int*, int*, int*, int*, double*, int*, int*, int*);
    VD_NATIVE_API int VD_JJ_BR03(double*, int*, int*, int*, int*, int*, int*, char*, int*, int*, int*, int*,
                                 int*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, int*, int*, int*, int*, int*, int*, double*, int*, int*, int*, int*,
                                 int*, double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 int*, int*, int*, double*, int*, int*, int*);
    VD_NATIVE_API int VD_IX_D2TR(double*, int*, int*, double*, int*, int*, int*, int*, int*, int*, int*,
                                 double*);
    VD_NATIVE_API int VD_JZ_CLO3(double*, double*, double*, double*, double*, double*, double*, double*, int*,
                                 int*, double*, double*, double*, double*, double*, double*, double*,
                                 double*);
    VD_NATIVE_API int VD_JZ_CL3S(double*, double*, double*, double*, double*, double*, double*, double*,
                                 double*, int*, double*, double*, int*, int*, double*, double*, double*,
                                 double*, double*, double*, double*, double*);
    VD_NATIVE_API int VD_JZ_CLO3D(double*, double*, double*, double*, double*, double*, double*, double*,
                                  double*, int*, double*, double*, int*, int*, double*, double*, double*,
                                  double*, double*, double*, double*, double*);
    VD_NATIVE_API int VD_JZ_CLO4(double*, double*, double*, double*, double*, double*, double*, double*,
                                 double*, double*, double*, double*, double*, double*, int*, int*, double*,
                                 double*, double*, double*, double*, double*, double*, double*);
    VD_NATIVE_API int VD_J_CLPA1(double*, double*, double*, double*, double*, double*, double*, double*,
                                 double*, double*, double*, double*, double*, double*, double*, double*);
    VD_NATIVE_API int VD_JV_PRFC(double*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                 double*, int*, int*, double*, int*, double*, char*, int*, int*, double*,
                                 double*);

#ifdef __cplusplus
}
#endif

#endif
