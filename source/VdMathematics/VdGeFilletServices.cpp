// Service computations of the transition families: each hands its givens to one native
// routine by address and copies the routine's answers into the caller's results, whatever
// the code. Results are zeroed locals unless the caller's own variable goes to the routine.
// After an exception (-10) no result is written.

#include "VdGeFillet.h"

#include "VdGeSpiral.h"
#include "VdNativeGuard.h"
#include "VdSpiralBlock.h"

#include "VdMathematicsNative.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <vector>

namespace
{
// Clothoid-arc-clothoid radius pairs: at most three pairs in a buffer of 20 doubles.
const int kPairBuffer = 20;
// Three pairs use six of the buffer's 20 doubles. A larger code is treated as carrying no pairs.
const int kMaxPairs = 3;
// Length tables: 11 rows of 7 values.
const int kTableSize = 77;

// A writable copy of a circle's data. The routine types below take plain double pointers, which a
// const circle could not supply.
struct Circle
{
    explicit Circle(const AcGeCircArc2d& c) : x(c.center().x), y(c.center().y), r(c.radius()) {}
    double x, y, r;
};
// Supplies three arguments, x, y and radius, from one named Circle; it cannot take a temporary,
// because addresses are formed.
#define VD_CIRCLE(c) &(c).x, &(c).y, &(c).r

// The point's counterpart of Circle; copying keeps a routine's writes away from the caller's
// point.
struct Point
{
    explicit Point(const AcGePoint2d& p) : x(p.x), y(p.y) {}
    double x, y;
};
// Supplies x and y as two arguments. All of them have the same pointer type, so the compiler
// cannot catch a wrong order.
#define VD_POINT(p) &(p).x, &(p).y

using ABRadius = int (*)(double*, double*, double*, double*, double*, double*, double*, double*);
using ABDistances = int (*)(double*, double*, double*, double*, double*);
using ABLengths = int (*)(double*, double*, double*, double*, double*, double*, double*, double*, double*,
                          double*, double*, double*, double*);
using ABByLength = int (*)(double*, double*, double*, double*, double*, double*, double*, double*, double*,
                           double*, double*);
using SUTangent = int (*)(double*, double*, double*, double*, double*, double*, double*, double*, double*,
                          double*, double*);
using SUAll = int (*)(double*, double*, double*, double*, double*, double*, double*, int*, double*, double*,
                      double*, double*, double*, double*, double*, double*, double*, double*, double*,
                      double*, double*, double*);
using NineResults = int (*)(double*, double*, double*, double*, double*, double*, double*, double*, double*,
                            double*, double*, double*);
using ShiftRoutine = int (*)(double*, double*, double*, double*, double*, int*, double*, double*, double*,
                             double*, double*, double*, double*, double*, double*, double*, double*);

// Shared body for the members that turn two circles into two results. The file and line come from
// the calling member, so the guard is told that member's position and not this helper's.
int twoResults(const char* file, int line, ABRadius routine, const AcGeCircArc2d& circle1,
               const AcGeCircArc2d& circle2, double& result1, double& result2)
{
    Circle c1(circle1);
    Circle c2(circle2);
    // Zeroed locals mean a result the routine leaves unset reaches the caller as 0.0.
    double v1 = 0.0;
    double v2 = 0.0;
    const int code = vdmt::guardedCall(file, line, vdmt::kNativeFailure,
                                       [&]() { return routine(VD_CIRCLE(c1), VD_CIRCLE(c2), &v1, &v2); });
    // Only the exception value stops the copy. Any other code, negative ones included, still
    // overwrites the caller's results, so the code must be checked before they are used.
    if (code == vdmt::kNativeFailure)
        return code;
    result1 = v1;
    result2 = v2;
    return code;
}

// Shared body for three numbers in and two out. The inputs are by-value parameters, so their
// addresses can go to the routine without exposing the caller's variables.
int distances(const char* file, int line, ABDistances routine, double a, double b, double c, double& result1,
              double& result2)
{
    double v1 = 0.0;
    double v2 = 0.0;
    const int code =
        vdmt::guardedCall(file, line, vdmt::kNativeFailure, [&]() { return routine(&a, &b, &c, &v1, &v2); });
    // The caller's results are untouched on this path.
    if (code == vdmt::kNativeFailure)
        return code;
    result1 = v1;
    result2 = v2;
    return code;
}

// Shared body for two circles and one value in, six results out. The pointer array must hold six
// valid addresses, as none is tested.
int sixLengths(const char* file, int line, ABLengths routine, const AcGeCircArc2d& circle1,
               const AcGeCircArc2d& circle2, double value, double* results[6])
{
    Circle c1(circle1);
    Circle c2(circle2);
    // The routine fills this array through six separate pointers, and v[i] later goes to
    // results[i] without any reordering.
    double v[6] = {};
    const int code = vdmt::guardedCall(
        file, line, vdmt::kNativeFailure,
        [&]()
        { return routine(VD_CIRCLE(c1), VD_CIRCLE(c2), &value, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]); });
    if (code == vdmt::kNativeFailure)
        return code;
    // Runs after the exception test, so the six results are replaced together or not at all.
    for (int i = 0; i < 6; ++i)
        *results[i] = v[i];
    return code;
}

// Shared body of the four by-length members. They take a, b and c by reference but pass them here
// by value, so a change the routine makes to them is not seen by the caller.
int byLength(const char* file, int line, ABByLength routine, const AcGeCircArc2d& circle1,
             const AcGeCircArc2d& circle2, double a, double b, double c, double& result1, double& result2)
{
    Circle c1(circle1);
    Circle c2(circle2);
    double v1 = 0.0;
    double v2 = 0.0;
    // The order is both circles, the three inputs, then the two outputs.
    const int code =
        vdmt::guardedCall(file, line, vdmt::kNativeFailure,
                          [&]() { return routine(VD_CIRCLE(c1), VD_CIRCLE(c2), &a, &b, &c, &v1, &v2); });
    if (code == vdmt::kNativeFailure)
        return code;
    result1 = v1;
    result2 = v2;
    return code;
}

// Adds the whole table to the caller's array as a flat run of values; a null pointer means that
// the table is not wanted.
void appendTable(const std::vector<double>& buffer, AcGeDoubleArray* table)
{
    if (!table)
        return;
    // The array is not emptied first: one that held 5 values ends with 5 + 77 = 82, the new table
    // starting at index 5. Unwritten entries come out as 0.0.
    for (double v : buffer)
        table->append(v);
}

// Shared body of the two tangent members. Here b and c are both input and output, while a is input
// only.
int tangent(const char* file, int line, SUTangent routine, const AcGeCircArc2d& circle1,
            const AcGeCircArc2d& circle2, double a, double& b, double& c, double& result1, double& result2)
{
    Circle c1(circle1);
    Circle c2(circle2);
    // The routine works on copies, so an exception halfway through leaves the caller's b and c as
    // they were.
    double copyB = b;
    double copyC = c;
    double v1 = 0.0;
    double v2 = 0.0;
    // The value a stands between the two circles in this routine's list, so the circles are
    // written out field by field, not with the macro side by side.
    const int code = vdmt::guardedCall(
        file, line, vdmt::kNativeFailure,
        [&]() { return routine(&c1.x, &c1.y, &c1.r, &a, &c2.x, &c2.y, &c2.r, &copyB, &copyC, &v1, &v2); });
    if (code == vdmt::kNativeFailure)
        return code;
    // Written back for every code but the exception value, so b and c may change even when the
    // routine reports a failure of its own.
    b = copyB;
    c = copyC;
    result1 = v1;
    result2 = v2;
    return code;
}

// Leaves an array with exactly two points, or does nothing if the caller passed null.
void refill(AcGePoint2dArray* points, double ax, double ay, double bx, double by)
{
    if (!points)
        return;
    // Emptying first makes repeated calls give the same two entries; the append functions for
    // tables accumulate instead.
    points->setLogicalLength(0);
    points->append(AcGePoint2d(ax, ay));
    points->append(AcGePoint2d(bx, by));
}

// Shared body of the two members that return six numbers and two point pairs in one call. The
// numbers and points come back interleaved and are sorted out here.
int overview(const char* file, int line, SUAll routine, const AcGeCircArc2d& circle1,
             const AcGeCircArc2d& circle2, double value, int flag, double* results[6],
             AcGePoint2dArray* first, AcGePoint2dArray* second)
{
    Circle c1(circle1);
    Circle c2(circle2);
    // The routine expects 1 or 2, not a truth value: a flag of 5 gives 1 and a flag of 0 gives 2.
    int mode = flag != 0 ? 1 : 2;
    // Holds four points as x, y pairs: elements 0 to 3 are the first array's two points and 4 to 7
    // the second's.
    double p[8] = {};
    double v[6] = {};
    const int code = vdmt::guardedCall(file, line, vdmt::kNativeFailure,
                                       [&]()
                                       {
                                           // The output order is four coordinates, two numbers,
                                           // four coordinates, four numbers. Keep the indexes of p
                                           // and v in this pattern, or points and numbers would be
                                           // exchanged without a compile error.
                                           return routine(VD_CIRCLE(c1), VD_CIRCLE(c2), &value, &mode, &p[0],
                                                          &p[1], &p[2], &p[3], &v[0], &v[1], &p[4], &p[5],
                                                          &p[6], &p[7], &v[2], &v[3], &v[4], &v[5]);
                                       });
    if (code == vdmt::kNativeFailure)
        return code;
    // Either array may be null, in which case its points are dropped while the six numbers are
    // still delivered.
    refill(first, p[0], p[1], p[2], p[3]);
    refill(second, p[4], p[5], p[6], p[7]);
    // The numbers leave in the order v was indexed in the call, so v[0] reaches the first result
    // and v[5] the sixth.
    for (int i = 0; i < 6; ++i)
        *results[i] = v[i];
    return code;
}

// Shared body for three numbers in and nine out, on the same all-or-nothing rule as sixLengths.
int nine(const char* file, int line, NineResults routine, double a, double b, double c, double* results[9])
{
    // Nine zeros to start from; the count must match the nine pointers passed and the loop below.
    double v[9] = {};
    const int code = vdmt::guardedCall(
        file, line, vdmt::kNativeFailure,
        [&]() { return routine(&a, &b, &c, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]); });
    if (code == vdmt::kNativeFailure)
        return code;
    for (int i = 0; i < 9; ++i)
        *results[i] = v[i];
    return code;
}

// Shared body of the two start-point members. One routine call answers both a point and the full
// data of a spiral.
int startPointShift(const char* file, int line, ShiftRoutine routine, AcGePoint2d point1, double value1,
                    AcGePoint2d point2, int flag, double value2, double value3, AcGePoint2d& out,
                    VdGeSpiral& spiral)
{
    Point p1(point1);
    Point p2(point2);
    // Starts without a source spiral, because here the block receives data instead of supplying
    // it.
    VdSpiralBlock data;
    const int code = vdmt::guardedCall(file, line, vdmt::kNativeFailure,
                                       [&]()
                                       {
                                           // The coordinates of out are passed directly, so the
                                           // routine works on the caller's point; the spiral's
                                           // data goes to the local block first.
                                           return routine(VD_POINT(p1), &value1, VD_POINT(p2), &flag, &value2,
                                                          &value3, &out.x, &out.y, VDMT_SPIRAL_DATA(data));
                                       });
    if (code == vdmt::kNativeFailure)
        return code;
    // The spiral is changed only here, once the call has returned without an exception. Other
    // failure codes also reach this line.
    data.setDataOf(spiral);
    return code;
}
} // namespace

int VdGeFillet::math_get_CC_clotoid_length_by_shift(double a, double b, double shift, double& length)
{
    // The routine takes the length third and the shift fourth. The length is the unknown, and
    // since it is not cleared first, it keeps the caller's value if the routine does not set it.
    return VD_NATIVE_CALL(vdmt::kNativeFailure, VD_JCL_FA2(&a, &b, &length, &shift));
}

int VdGeFillet::math_get_CC_clotoid_shift_by_length(double a, double b, double length, double& shift)
{
    // The inverse of the member above: the same argument positions, but now the length is given
    // and the shift is the answer.
    return VD_NATIVE_CALL(vdmt::kNativeFailure, VD_JCL_FA1(&a, &b, &length, &shift));
}

// Passes its own file and line along with the routine, then leaves all the work to
// startPointShift.
int VdGeFillet::math_fillet_CC_clotoid_start_point_shift(AcGePoint2d point1, double value1,
                                                         AcGePoint2d point2, int flag, double value2,
                                                         double value3, AcGePoint2d& out, VdGeSpiral& spiral)
{
    return startPointShift(__FILE__, __LINE__, VD_JCL_A2F, point1, value1, point2, flag, value2, value3, out,
                           spiral);
}

// Same arguments and results as the member above, with VD_JCS_A2F doing the computation.
int VdGeFillet::math_fillet_fix_CC_clotoid_start_point_shift(AcGePoint2d point1, double value1,
                                                             AcGePoint2d point2, int flag, double value2,
                                                             double value3, AcGePoint2d& out,
                                                             VdGeSpiral& spiral)
{
    return startPointShift(__FILE__, __LINE__, VD_JCS_A2F, point1, value1, point2, flag, value2, value3, out,
                           spiral);
}

// The two results stand before the input value in this parameter list, which is easy to get wrong
// at a call, as all three are doubles.
int VdGeFillet::math_service_TC_sp_length(const AcGeCircArc2d& circle, double& result1, double& result2,
                                          double value)
{
    // Only the radius enters the computation, so the circle's position has no effect on the
    // results.
    double radius = circle.radius();
    double v1 = 0.0;
    double v2 = 0.0;
    const int code = VD_NATIVE_CALL(vdmt::kNativeFailure, VD_JCL_F40(&radius, &value, &v1, &v2));
    if (code == vdmt::kNativeFailure)
        return code;
    // Both results are replaced for any code but the exception value, with 0.0 where the routine
    // set nothing.
    result1 = v1;
    result2 = v2;
    return code;
}

int VdGeFillet::math_service_CC_S_getdistancebycenters(double a, double b, double c, double d, double e,
                                                       double& result)
{
    // The caller's own variable is passed and is not cleared first, so after a failure it may
    // still hold its earlier value.
    return VD_NATIVE_CALL(vdmt::kNativeFailure, VD_JCL_SF1(&a, &b, &c, &d, &e, &result));
}

int VdGeFillet::math_service_CC_U_getdistancebycenters(double a, double b, double c, double d, double e,
                                                       double& result)
{
    // The same five inputs and direct output as the member above, computed by VD_JCL_UF1.
    return VD_NATIVE_CALL(vdmt::kNativeFailure, VD_JCL_UF1(&a, &b, &c, &d, &e, &result));
}

int VdGeFillet::math_service_CC_permiss_ring(double first, double second, double& result1, double& result2)
{
    // Cleared before the call because the routine writes straight into the caller's variables;
    // anything it does not set reads as 0.0.
    result1 = 0.0;
    result2 = 0.0;
    return VD_NATIVE_CALL(vdmt::kNativeFailure, VD_JCL_F21(&first, &second, &result1, &result2));
}

int VdGeFillet::math_service_CC_lengths(double first, double second, double& result1, double& result2)
{
    // The results lose their earlier values even when the call fails, unlike in the members that
    // copy from locals.
    result1 = 0.0;
    result2 = 0.0;
    return VD_NATIVE_CALL(vdmt::kNativeFailure, VD_JCL_F22(&first, &second, &result1, &result2));
}

// One of two overloads told apart by the number of results: two select VD_JCL_F27, four select
// VD_JCL_F31.
int VdGeFillet::math_service_TC_sp_cr_sp_radius(AcGeLineSeg2d segment, AcGeCircArc2d circle, double& result1,
                                                double& result2)
{
    // The segment is reduced to its two end points, start before end, which is the order the
    // routine receives.
    Point s(segment.startPoint());
    Point e(segment.endPoint());
    Circle c(circle);
    result1 = 0.0;
    result2 = 0.0;
    return VD_NATIVE_CALL(vdmt::kNativeFailure,
                          VD_JCL_F27(VD_POINT(s), VD_POINT(e), VD_CIRCLE(c), &result1, &result2));
}

// The four-result overload. A call with two more output arguments runs a different routine, not an
// extended form of the first.
int VdGeFillet::math_service_TC_sp_cr_sp_radius(AcGeLineSeg2d segment, AcGeCircArc2d circle, double& result1,
                                                double& result2, double& result3, double& result4)
{
    Point s(segment.startPoint());
    Point e(segment.endPoint());
    Circle c(circle);
    // All four results are zeroed up front, since their own addresses go to the routine.
    result1 = 0.0;
    result2 = 0.0;
    result3 = 0.0;
    result4 = 0.0;
    return VD_NATIVE_CALL(vdmt::kNativeFailure, VD_JCL_F31(VD_POINT(s), VD_POINT(e), VD_CIRCLE(c), &result1,
                                                           &result2, &result3, &result4));
}

int VdGeFillet::math_service_TT_sp_cr_sp_length(AcGePoint2d first, AcGePoint2d second, AcGePoint2d third,
                                                double a, double b, double c, double& result)
{
    // The three points are passed in parameter order, ahead of the three numbers.
    Point p1(first);
    Point p2(second);
    Point p3(third);
    // A failed call leaves 0.0 here unless the routine wrote something first, so 0.0 alone does
    // not prove success.
    result = 0.0;
    return VD_NATIVE_CALL(vdmt::kNativeFailure,
                          VD_JCL_F17(VD_POINT(p1), VD_POINT(p2), VD_POINT(p3), &a, &b, &c, &result));
}

// The four A and E members for radii and distances share two helpers; the choice of routine is all
// that separates each pair.
int VdGeFillet::math_service_CC_A_radius(const AcGeCircArc2d& circle1, const AcGeCircArc2d& circle2,
                                         double& result1, double& result2)
{
    return twoResults(__FILE__, __LINE__, VD_JCL_AF01, circle1, circle2, result1, result2);
}

int VdGeFillet::math_service_CC_E_radius(const AcGeCircArc2d& circle1, const AcGeCircArc2d& circle2,
                                         double& result1, double& result2)
{
    return twoResults(__FILE__, __LINE__, VD_JCL_EF01, circle1, circle2, result1, result2);
}

// Works on three plain numbers without any circle, so the caller must supply them in the order the
// routine expects.
int VdGeFillet::math_service_CC_A_distances(double a, double b, double c, double& result1, double& result2)
{
    return distances(__FILE__, __LINE__, VD_JCL_AF02, a, b, c, result1, result2);
}

int VdGeFillet::math_service_CC_E_distances(double a, double b, double c, double& result1, double& result2)
{
    return distances(__FILE__, __LINE__, VD_JCL_EF02, a, b, c, result1, result2);
}

// VD_JCL_SF3 has the same signature as the A and E distance routines, which lets it use the same
// helper.
int VdGeFillet::math_service_CC_S_distances(double a, double b, double c, double& result1, double& result2)
{
    return distances(__FILE__, __LINE__, VD_JCL_SF3, a, b, c, result1, result2);
}

int VdGeFillet::math_service_CC_U_distances(double a, double b, double c, double& result1, double& result2)
{
    return distances(__FILE__, __LINE__, VD_JCL_UF3, a, b, c, result1, result2);
}

int VdGeFillet::math_service_CC_A_lengths(const AcGeCircArc2d& circle1, const AcGeCircArc2d& circle2,
                                          double value, double& result1, double& result2, double& result3,
                                          double& result4, double& result5, double& result6)
{
    // Collects the addresses so that the helper can write the results in a loop. The position in
    // this array decides which routine output each result receives.
    double* results[6] = {&result1, &result2, &result3, &result4, &result5, &result6};
    return sixLengths(__FILE__, __LINE__, VD_JCL_AF03, circle1, circle2, value, results);
}

int VdGeFillet::math_service_CC_E_lengths(const AcGeCircArc2d& circle1, const AcGeCircArc2d& circle2,
                                          double value, double& result1, double& result2, double& result3,
                                          double& result4, double& result5, double& result6)
{
    // Same order as in the A form, so result1 to result6 match the routine's first to sixth
    // outputs in both.
    double* results[6] = {&result1, &result2, &result3, &result4, &result5, &result6};
    return sixLengths(__FILE__, __LINE__, VD_JCL_EF03, circle1, circle2, value, results);
}

// Although a, b and c are references, they serve as inputs only: byLength takes copies, and the
// caller's values stay unchanged.
int VdGeFillet::math_service_CC_A_lengths_by_length1(const AcGeCircArc2d& circle1,
                                                     const AcGeCircArc2d& circle2, double& a, double& b,
                                                     double& c, double& result1, double& result2)
{
    return byLength(__FILE__, __LINE__, VD_JCL_AF05, circle1, circle2, a, b, c, result1, result2);
}

// Differs from the previous member only in its routine, VD_JCL_AF06 in place of VD_JCL_AF05.
int VdGeFillet::math_service_CC_A_lengths_by_length2(const AcGeCircArc2d& circle1,
                                                     const AcGeCircArc2d& circle2, double& a, double& b,
                                                     double& c, double& result1, double& result2)
{
    return byLength(__FILE__, __LINE__, VD_JCL_AF06, circle1, circle2, a, b, c, result1, result2);
}

int VdGeFillet::math_service_CC_E_lengths_by_length1(const AcGeCircArc2d& circle1,
                                                     const AcGeCircArc2d& circle2, double& a, double& b,
                                                     double& c, double& result1, double& result2)
{
    return byLength(__FILE__, __LINE__, VD_JCL_EF05, circle1, circle2, a, b, c, result1, result2);
}

// Takes the circles and three inputs in the same order as the other by-length members and calls
// VD_JCL_EF06.
int VdGeFillet::math_service_CC_E_lengths_by_length2(const AcGeCircArc2d& circle1,
                                                     const AcGeCircArc2d& circle2, double& a, double& b,
                                                     double& c, double& result1, double& result2)
{
    return byLength(__FILE__, __LINE__, VD_JCL_EF06, circle1, circle2, a, b, c, result1, result2);
}

int VdGeFillet::math_service_CC_A_lengths_by_rad(const AcGeCircArc2d& circle1, const AcGeCircArc2d& circle2,
                                                 double& a, double& b, double& result1, double& result2,
                                                 double& result3, double& result4, AcGeDoubleArray* table)
{
    Circle c1(circle1);
    Circle c2(circle2);
    // Copies go to the routine and are not written back, so a and b come out of this call
    // unchanged.
    double copyA = a;
    double copyB = b;
    // Receives the table of 77 values, zeroed so that rows the routine does not fill are 0.0.
    std::vector<double> buffer(kTableSize, 0.0);
    double v[4] = {};
    // The table comes before the four single results in the argument list.
    const int code =
        VD_NATIVE_CALL(vdmt::kNativeFailure, VD_JCL_AF04(VD_CIRCLE(c1), VD_CIRCLE(c2), &copyA, &copyB,
                                                         buffer.data(), &v[0], &v[1], &v[2], &v[3]));
    if (code == vdmt::kNativeFailure)
        return code;
    result1 = v[0];
    result2 = v[1];
    result3 = v[2];
    result4 = v[3];
    // Appended last, after the exception test, so a failed call that threw adds nothing to the
    // caller's table. Any other code adds all 77 values.
    appendTable(buffer, table);
    return code;
}

int VdGeFillet::math_service_CC_E_lengths_by_rad(const AcGeCircArc2d& circle1, const AcGeCircArc2d& circle2,
                                                 double& a, double& b, double& result1, double& result2,
                                                 double& result3, double& result4, double& d, double& e,
                                                 AcGeDoubleArray* table)
{
    Circle c1(circle1);
    Circle c2(circle2);
    double copyA = a;
    double copyB = b;
    double copyD = d;
    double copyE = e;
    // Same table size as in the A form, so appendTable adds 77 values here as well.
    std::vector<double> buffer(kTableSize, 0.0);
    double v[4] = {};
    // This routine takes two more arguments than VD_JCL_AF04, placed after the four results.
    const int code = VD_NATIVE_CALL(vdmt::kNativeFailure,
                                    VD_JCL_EF04(VD_CIRCLE(c1), VD_CIRCLE(c2), &copyA, &copyB, buffer.data(),
                                                &v[0], &v[1], &v[2], &v[3], &copyD, &copyE));
    if (code == vdmt::kNativeFailure)
        return code;
    result1 = v[0];
    result2 = v[1];
    result3 = v[2];
    result4 = v[3];
    // A null table is accepted; the four results have been delivered by then in any case.
    appendTable(buffer, table);
    return code;
}

// On return b and c may hold new values from the routine, so a caller that needs its inputs again
// must keep copies. The value a is not changed.
int VdGeFillet::math_service_CC_S_tangent(const AcGeCircArc2d& circle1, const AcGeCircArc2d& circle2,
                                          double& a, double& b, double& c, double& result1, double& result2)
{
    return tangent(__FILE__, __LINE__, VD_JCL_SF2, circle1, circle2, a, b, c, result1, result2);
}

int VdGeFillet::math_service_CC_U_tangent(const AcGeCircArc2d& circle1, const AcGeCircArc2d& circle2,
                                          double& a, double& b, double& c, double& result1, double& result2)
{
    // The same in-and-out rule for b and c applies here; only the routine differs.
    return tangent(__FILE__, __LINE__, VD_JCL_UF2, circle1, circle2, a, b, c, result1, result2);
}

int VdGeFillet::math_service_CC_S_all(const AcGeCircArc2d& circle1, const AcGeCircArc2d& circle2,
                                      double& value, int flag, double& result1, double& result2,
                                      double& result3, double& result4, double& result5, double& result6,
                                      AcGePoint2dArray* first, AcGePoint2dArray* second)
{
    double* results[6] = {&result1, &result2, &result3, &result4, &result5, &result6};
    // The value is passed on by value, so the caller's variable is unchanged in spite of the
    // reference parameter. The flag is mapped to 1 or 2 in the helper.
    return overview(__FILE__, __LINE__, VD_JCL_SF0, circle1, circle2, value, flag, results, first, second);
}

int VdGeFillet::math_service_CC_U_all(const AcGeCircArc2d& circle1, const AcGeCircArc2d& circle2,
                                      double& value, int flag, double& result1, double& result2,
                                      double& result3, double& result4, double& result5, double& result6,
                                      AcGePoint2dArray* first, AcGePoint2dArray* second)
{
    double* results[6] = {&result1, &result2, &result3, &result4, &result5, &result6};
    // Null is allowed for either point array, as refill tests for it.
    return overview(__FILE__, __LINE__, VD_JCL_UF0, circle1, circle2, value, flag, results, first, second);
}

int VdGeFillet::math_service_CC_ss_by_rad(double a, double b, double c, double& result1, double& result2,
                                          double& result3, double& result4, double& result5, double& result6,
                                          double& result7, double& result8, double& result9)
{
    // The helper relies on exactly nine entries in result order; the array lives until the call is
    // over, which is all that is needed.
    double* results[9] = {&result1, &result2, &result3, &result4, &result5,
                          &result6, &result7, &result8, &result9};
    return nine(__FILE__, __LINE__, VD_JCL_SSF2, a, b, c, results);
}

int VdGeFillet::math_service_CC_uu_by_rad(double a, double b, double c, double& result1, double& result2,
                                          double& result3, double& result4, double& result5, double& result6,
                                          double& result7, double& result8, double& result9)
{
    double* results[9] = {&result1, &result2, &result3, &result4, &result5,
                          &result6, &result7, &result8, &result9};
    // The same layout of nine results as in the ss form, filled by VD_JCL_UUF2.
    return nine(__FILE__, __LINE__, VD_JCL_UUF2, a, b, c, results);
}

int VdGeFillet::math_service_TC_by_rad(double a, double b, double& result1, double& result2, double& result3,
                                       double& result4)
{
    double v[4] = {};
    // Both inputs come first and the four outputs follow in order.
    const int code = VD_NATIVE_CALL(vdmt::kNativeFailure, VD_JCL_FRA1(&a, &b, &v[0], &v[1], &v[2], &v[3]));
    if (code == vdmt::kNativeFailure)
        return code;
    result1 = v[0];
    result2 = v[1];
    result3 = v[2];
    result4 = v[3];
    return code;
}

// Like the member above, but b is a different given quantity, and so takes another place in the
// routine's list.
int VdGeFillet::math_service_TC_by_len1(double a, double b, double& result1, double& result2, double& result3,
                                        double& result4)
{
    double v[4] = {};
    // The second and third places are exchanged compared with VD_JCL_FRA1: the first output comes
    // second and b third. Passing them in the usual order would feed a zero in as the input.
    const int code = VD_NATIVE_CALL(vdmt::kNativeFailure, VD_JCL_FRA2(&a, &v[0], &b, &v[1], &v[2], &v[3]));
    if (code == vdmt::kNativeFailure)
        return code;
    result1 = v[0];
    result2 = v[1];
    result3 = v[2];
    result4 = v[3];
    return code;
}

int VdGeFillet::math_service_CC_sp_cr_sp_radius(AcGeCircArc2d& circle1, AcGeCircArc2d& circle2,
                                                AcGeDoubleArray& firsts, AcGeDoubleArray& seconds)
{
    Circle c1(circle1);
    Circle c2(circle2);
    // Zeroed and larger than needed: at most elements 0 to 5 are read below.
    std::vector<double> buffer(kPairBuffer, 0.0);
    const int code =
        VD_NATIVE_CALL(vdmt::kNativeFailure, VD_JCL_F18(VD_CIRCLE(c1), VD_CIRCLE(c2), buffer.data()));
    if (code == vdmt::kNativeFailure)
        return code;
    // Both arrays are emptied for every code but the exception value, so a routine that finds
    // nothing leaves them empty.
    firsts.setLogicalLength(0);
    seconds.setLogicalLength(0);
    // The code doubles as the number of pairs, and one outside 1 to 3 yields none; the caller
    // still receives that code.
    if (code >= 1 && code <= kMaxPairs)
    {
        for (int i = 0; i < code; ++i)
        {
            // Pairs are stored side by side. With a code of 2, elements 0 and 2 go to firsts and 1
            // and 3 to seconds, so equal indexes belong together.
            firsts.append(buffer[static_cast<size_t>(2 * i)]);
            seconds.append(buffer[static_cast<size_t>(2 * i + 1)]);
        }
    }
    return code;
}

int VdGeFillet::math_service_TT_sp_sp_ratio(AcGePoint2d p1, AcGePoint2d p2, AcGePoint2d p3, AcGePoint2d p4,
                                            double value, double& result1, double& result2, double& result3,
                                            double& result4, double& result5, double& result6,
                                            AcGePoint2dArray* first, AcGePoint2dArray* second)
{
    Point a(p1);
    Point b(p2);
    Point c(p3);
    Point d(p4);
    // The six numbers are collected in the routine's order, which is not the order of this
    // member's results; the assignments after the call sort them out.
    double v[6] = {};
    // Four points as x, y pairs, split below into two arrays of two.
    double q[8] = {};
    const int code = VD_NATIVE_CALL(vdmt::kNativeFailure,
                                    VD_JCL_FB2(VD_POINT(a), VD_POINT(b), VD_POINT(c), VD_POINT(d), &value,
                                               &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &q[0], &q[1], &q[2],
                                               &q[3], &q[4], &q[5], &q[6], &q[7]));
    // Results and point arrays are all left alone after an exception.
    if (code == vdmt::kNativeFailure)
        return code;
    // The routine's values in the order of their addresses.
    result2 = v[0];
    result4 = v[1];
    // The mapping is deliberately not sequential: v[0] to v[5] go to results 2, 4, 1, 3, 6 and 5.
    // Putting these lines in numeric order would mix up the answers.
    result1 = v[2];
    result3 = v[3];
    result6 = v[4];
    result5 = v[5];
    // Each array is replaced by its two points, or skipped when it is null, and this happens for
    // error codes too.
    refill(first, q[0], q[1], q[2], q[3]);
    refill(second, q[4], q[5], q[6], q[7]);
    return code;
}
