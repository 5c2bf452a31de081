// Clothoid fillets and constructions between a tangent (two points on it) and a circle (its
// centre and radius). Every member copies its inputs into locals, calls one native routine with
// every value by address and writes the caller's objects only when the routine answers 0: a
// negative code is a failure like any other, so nothing is ever built from the zeroed outputs
// of a routine that gave up.
#include "VdGeFillet.h"

#include "VdGeSpiral.h"
#include "VdNativeGuard.h"
#include "VdSpiralBlock.h"

#include "VdMathematicsNative.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <algorithm>
#include <vector>

namespace
{
// The tangent's two points and the circle, as the routines take them.
struct TangentCircle
{
    // Reads the centre and radius once into plain doubles, because the native routines take
    // addresses of single values and cannot be handed the geometry objects themselves.
    TangentCircle(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGeCircArc2d& circle)
        : x1(p1.x), y1(p1.y), x2(p2.x), y2(p2.y), cx(circle.center().x), cy(circle.center().y),
          r(circle.radius())
    {
    }
    // Non-const on purpose of the calls: the macros below take the address of each field. The
    // struct is a local of the calling member, so a value the routine changes here never reaches
    // the caller's points or circle.
    double x1, y1, x2, y2, cx, cy, r;
};
// Expands to four separate arguments in the order x1, y1, x2, y2, so it fits only inside an
// argument list. The argument must be an object with addressable fields, and it is evaluated four
// times.
#define VDMT_LINE(t) &(t).x1, &(t).y1, &(t).x2, &(t).y2
// The order is centre first, then radius. Routines that want the radius elsewhere, such as
// VD_JCL_R13, must have the three addresses written out by hand instead.
#define VDMT_CIRCLE(t) &(t).cx, &(t).cy, &(t).r

// An arc record: start x, y, end x, y, signed radius, length.
struct ArcRecord
{
    // The radius comes before the length here, as in the record at the end of a multi-solution
    // entry. The zeros are just starting values; setArc runs after a call has answered 0.
    double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0, radius = 0.0, length = 0.0;

    void setArc(AcGeCircArc2d& arc) const
    {
        // setCurve takes the length before the radius, the reverse of the order in the record.
        // Both are doubles, so swapping them would still compile and give a wrong arc. The sign of
        // the radius is passed on as it came.
        VdGeFillet::setCurve(arc, AcGePoint2d(sx, sy), AcGePoint2d(ex, ey), length, radius);
    }
};

// A spiral whose length slot carries a given length into the routine.
VdSpiralBlock givenLength(double length)
{
    // The block works in both directions: the length goes in through its slot, and the same block
    // is read back as the finished spiral after the call. A block must therefore not be shared
    // between two spirals of one call.
    VdSpiralBlock b;
    b.baseLength = length;
    return b;
}

// The flag of the members with a choice: non-zero is mode 2, zero mode 1 (the circle-circle
// members map it the other way).
int tangentCircleMode(int flag)
{
    // Any non-zero flag counts, so 1 and -1 both give mode 2, and 0 gives mode 1. The routine thus
    // never receives the caller's flag value itself.
    return flag != 0 ? 2 : 1;
}

// Clothoid, arc, clothoid: the routine with a mode, or with the mode fixed.
using FourPieces = decltype(&VD_JCL_RA4);
using FourPiecesFixed = decltype(&VD_JCL_RA4A);

// Shared ending of the calls that yield two spirals and an arc. The code is tested before anything
// is written, so on failure the three objects keep what they held and the caller gets the
// routine's own code back. Block a belongs to spiral1, before the arc, and block b to spiral2,
// after it.
int buildFour(int code, const VdSpiralBlock& a, const ArcRecord& arcRecord, const VdSpiralBlock& b,
              VdGeSpiral& spiral1, AcGeCircArc2d& arc, VdGeSpiral& spiral2)
{
    if (code != 0)
        return code;
    a.setDataOf(spiral1);
    b.setDataOf(spiral2);
    arcRecord.setArc(arc);
    return 0;
}

// Same ending as buildFour with a third spiral. The blocks must be passed in the order the routine
// filled them, since nothing here could detect that b and c were exchanged.
int buildFive(int code, const VdSpiralBlock& a, const ArcRecord& arcRecord, const VdSpiralBlock& b,
              const VdSpiralBlock& c, VdGeSpiral& spiral1, AcGeCircArc2d& arc, VdGeSpiral& spiral2,
              VdGeSpiral& spiral3)
{
    if (code != 0)
        return code;
    a.setDataOf(spiral1);
    b.setDataOf(spiral2);
    c.setDataOf(spiral3);
    arcRecord.setArc(arc);
    return 0;
}

// The multi-solution buffers: 10 solutions of 27 values (three spirals' seven data and an
// arc record) and, for the member with a straight, 10 records of its two ends.
const int kSolutionCapacity = 10;
// 27 is 3 * 7 + 6. The spirals start at offsets 0, 7 and 14, the arc record at 21, and the last
// value is at 26. Changing this number means changing the offsets in appendSolutions too, and it
// must match what the native routines write.
const int kSolutionRecord = 27;
// The record is start x, start y, end x, end y. Record i belongs to solution i, so both buffers
// are walked with the same index.
const int kLineRecord = 4;

// Turns seven consecutive doubles into a spiral on the heap: start radius, end radius, length, x,
// y, dx, dy. The caller must make sure seven values are readable from data on. The object is not
// released here; its pointer goes into the result array and ownership goes with it.
VdGeSpiral* newSpiral(const double* data)
{
    VdGeSpiral* s = new VdGeSpiral();
    VdSpiralBlock b;
    b.startRadius = data[0];
    b.endRadius = data[1];
    b.baseLength = data[2];
    b.x = data[3];
    b.y = data[4];
    b.dx = data[5];
    b.dy = data[6];
    b.setDataOf(*s);
    return s;
}

// Rebuilds the array from a successful answer; the count is held to the buffers' capacity.
int appendSolutions(int code, int count, const std::vector<double>& solutions,
                    const std::vector<double>* lines, AcGeVoidPointerArray& result)
{
    // Returning before the array is touched means that a failed call leaves the previous contents
    // in place. A successful call with a count of 0 is different: it leaves the array empty.
    if (code != 0)
        return code;
    // Old entries are dropped from the array but not deleted, as it holds untyped pointers. A
    // caller that still owns objects in it has to release them before the call.
    result.setLogicalLength(0);
    // Keeps the loop inside the buffers, which have room for ten records: a count of 12 is read as
    // 10, and -1 as 0, which appends nothing.
    count = std::clamp(count, 0, kSolutionCapacity);
    for (int i = 0; i < count; ++i)
    {
        // Records lie end to end, so solution 2 starts at 2 * 27 = 54 and its arc record at 54 +
        // 21 = 75.
        const double* rec = solutions.data() + i * kSolutionRecord;
        result.append(newSpiral(rec));
        AcGeCircArc2d* arc = new AcGeCircArc2d();
        // rec[25] is the radius and rec[26] the length. They are handed over in reverse because
        // setCurve expects the length first, just as in ArcRecord::setArc.
        VdGeFillet::setCurve(*arc, AcGePoint2d(rec[21], rec[22]), AcGePoint2d(rec[23], rec[24]), rec[26],
                             rec[25]);
        result.append(arc);
        // The append order is the contract with the caller, who gets untyped pointers and can tell
        // the types by position alone. Each solution adds spiral, arc, spiral, spiral, so four
        // entries, or five when a line is put before the last spiral. With lines, solution 1
        // therefore starts at index 5.
        result.append(newSpiral(rec + 7));
        if (lines)
        {
            const double* l = lines->data() + i * kLineRecord;
            // The line goes between the second and third spirals, although its data comes from a
            // separate buffer and not from the solution record.
            result.append(new AcGeLineSeg2d(AcGePoint2d(l[0], l[1]), AcGePoint2d(l[2], l[3])));
        }
        // The third spiral closes the group in both layouts, so it is at index 3 without a line
        // and at index 4 with one.
        result.append(newSpiral(rec + 14));
    }
    return 0;
}

// The numbered constructions: on 0 the circle takes the routine's centre and the spiral its data.
int applyMoved(int code, double cx, double cy, AcGeCircArc2d& circle, const VdSpiralBlock& out,
               VdGeSpiral& spiral)
{
    if (code != 0)
        return code;
    // Just the centre is moved; the circle keeps its own radius, whatever the routine left in the
    // local copy it was given.
    circle.setCenter(AcGePoint2d(cx, cy));
    out.setDataOf(spiral);
    return 0;
}

// The new tangent points of the constructions that move the line.
struct NewLine
{
    // Kept apart from p1 and p2 because the routines take the old line and the new one as separate
    // arguments. The old points are still the input while these four are being filled.
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    void apply(AcGePoint2d& p1, AcGePoint2d& p2) const
    {
        p1.set(x1, y1);
        p2.set(x2, y2);
    }
};
// Gives the same four-address shape as VDMT_LINE, but for the output line. In the calls of this
// group it comes last, after the spiral data.
#define VDMT_NEW_LINE(n) &(n).x1, &(n).y1, &(n).x2, &(n).y2
} // namespace

// Joins a line and a circle with a single spiral. On 0 the spiral is filled and on any other code
// it is left alone; the code is returned in both cases.
int VdGeFillet::math_fillet_TC_clothoid(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                        const AcGeCircArc2d& circle, VdGeSpiral& spiral)
{
    TangentCircle t(p1, p2, circle);
    // The routine's argument list has four more slots before the spiral data. They go in as zero
    // and are not read afterwards, but they must stay in the call to keep the later arguments in
    // place.
    double u1 = 0.0, u2 = 0.0, u3 = 0.0, u4 = 0.0;
    VdSpiralBlock out;
    // The radius goes first here, before the centre.
    const int code = VD_NATIVE_CALL(
        -10, VD_JCL_R13(VDMT_LINE(t), &t.r, &t.cx, &t.cy, &u1, &u2, &u3, &u4, VDMT_SPIRAL_DATA(out)));
    if (code == 0)
        out.setDataOf(spiral);
    return code;
}

// Unlike the members that hand back the native code, this one returns 1 for success and 0 for
// failure, so a caller must not test it against 0 as success. The particular failure code is lost
// here.
int VdGeFillet::math_fillet_TC_clothoid_length_radius_center(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                             double length, double radius,
                                                             AcGePoint2d& centre, VdGeSpiral& spiral,
                                                             AcGePoint2d& point1, AcGePoint2d& point2)
{
    double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    double u1 = 0.0, u2 = 0.0, u3 = 0.0, u4 = 0.0;
    VdSpiralBlock out;
    // The length and radius are by-value parameters, so taking their addresses exposes just this
    // function's copies. The centre and the two points are passed by their own addresses, while
    // the spiral goes through the local block.
    const int code = VD_NATIVE_CALL(-10, VD_JCL_R4(&x1, &y1, &x2, &y2, &length, &radius, &centre.x, &centre.y,
                                                   &u1, &u2, &u3, &u4, VDMT_SPIRAL_DATA(out), &point1.x,
                                                   &point1.y, &point2.x, &point2.y));
    if (code != 0)
        return 0;
    out.setDataOf(spiral);
    return 1;
}

// Follows the 1 for success, 0 for failure convention of the length, radius and centre member, not
// the 0 for success used elsewhere. The circle is not an input: its radius is given, and the start
// point fixes the construction.
int VdGeFillet::math_fillet_TC_clothoid_length_radius_point_start(const AcGePoint2d& p1,
                                                                  const AcGePoint2d& p2,
                                                                  const AcGePoint2d& start, double length,
                                                                  double radius, VdGeSpiral& spiral,
                                                                  AcGePoint2d& point)
{
    double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y, sx = start.x, sy = start.y;
    double u1 = 0.0, u2 = 0.0, u3 = 0.0, u4 = 0.0;
    VdSpiralBlock out;
    // The resulting point comes before the four unread slots here, while VD_JCL_R4 takes its two
    // points after the spiral data. All are double addresses, so the compiler cannot catch a
    // mix-up.
    const int code = VD_NATIVE_CALL(-10, VD_JCL_R1(&x1, &y1, &x2, &y2, &sx, &sy, &length, &radius, &point.x,
                                                   &point.y, &u1, &u2, &u3, &u4, VDMT_SPIRAL_DATA(out)));
    if (code != 0)
        return 0;
    out.setDataOf(spiral);
    return 1;
}

int VdGeFillet::math_fillet_TC_clothoid_curve(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                              const AcGeCircArc2d& circle, double v, double length,
                                              VdGeSpiral& spiral, AcGeCircArc2d& arc, AcGeVector2d& vector)
{
    TangentCircle t(p1, p2, circle);
    // Loads the wanted length before the call. After success the same block supplies all the
    // spiral's data, including whatever length the routine left in it.
    VdSpiralBlock out = givenLength(length);
    ArcRecord a;
    // The arc's ends come before the vector, its radius and length after it.
    const int code =
        VD_NATIVE_CALL(-10, VD_JCL_R40(VDMT_LINE(t), VDMT_CIRCLE(t), &v, VDMT_SPIRAL_DATA(out), &a.sx, &a.sy,
                                       &a.ex, &a.ey, &vector.x, &vector.y, &a.radius, &a.length));
    if (code != 0)
        return code;
    // The spiral and the arc are built from locals after the code has been checked, while the
    // vector was passed to the routine by its own address.
    out.setDataOf(spiral);
    a.setArc(arc);
    return 0;
}

namespace
{
// Common body for a routine with the signature of VD_JCL_RA4. The function pointer type makes the
// compiler check that signature, but not the meaning of the arguments, so a new routine must use
// the same order. The mode must already be translated from the flag.
int fourPieces(FourPieces routine, const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGeCircArc2d& circle,
               double v, int mode, double length1, double length2, VdGeSpiral& spiral1, AcGeCircArc2d& arc,
               VdGeSpiral& spiral2)
{
    TangentCircle t(p1, p2, circle);
    VdSpiralBlock a = givenLength(length1), b = givenLength(length2);
    ArcRecord r;
    const int code =
        VD_NATIVE_CALL(-10, routine(VDMT_LINE(t), VDMT_CIRCLE(t), &v, &mode, VDMT_SPIRAL_DATA(a),
                                    VDMT_SPIRAL_DATA(b), &r.sx, &r.sy, &r.ex, &r.ey, &r.radius, &r.length));
    return buildFour(code, a, r, b, spiral1, arc, spiral2);
}

// The counterpart for routines without a mode argument; the choice lies in which routine is
// passed. The two forms cannot be merged by passing a dummy mode, since the extra address would
// shift all the arguments after it.
int fourPiecesFixed(FourPiecesFixed routine, const AcGePoint2d& p1, const AcGePoint2d& p2,
                    const AcGeCircArc2d& circle, double v, double length1, double length2,
                    VdGeSpiral& spiral1, AcGeCircArc2d& arc, VdGeSpiral& spiral2)
{
    TangentCircle t(p1, p2, circle);
    VdSpiralBlock a = givenLength(length1), b = givenLength(length2);
    ArcRecord r;
    const int code =
        VD_NATIVE_CALL(-10, routine(VDMT_LINE(t), VDMT_CIRCLE(t), &v, VDMT_SPIRAL_DATA(a),
                                    VDMT_SPIRAL_DATA(b), &r.sx, &r.sy, &r.ex, &r.ey, &r.radius, &r.length));
    return buildFour(code, a, r, b, spiral1, arc, spiral2);
}
} // namespace

int VdGeFillet::math_fillet_TC_clothoid_curve_clothoid(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                       const AcGeCircArc2d& circle, double v, int flag,
                                                       double length1, double length2, VdGeSpiral& spiral1,
                                                       AcGeCircArc2d& arc, VdGeSpiral& spiral2)
{
    // The flag is translated here, before the shared body, so fourPieces deals in the routine's
    // own mode numbers and can be used with another mapping.
    return fourPieces(VD_JCL_RA4, p1, p2, circle, v, tangentCircleMode(flag), length1, length2, spiral1, arc,
                      spiral2);
}

int VdGeFillet::math_fillet_TC_clothoid_curve_clothoid_backward(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                                const AcGeCircArc2d& circle, double v,
                                                                double length1, double length2,
                                                                VdGeSpiral& spiral1, AcGeCircArc2d& arc,
                                                                VdGeSpiral& spiral2)
{
    // This and the forward member differ in the routine alone, VD_JCL_RA4A here and VD_JCL_RA4B
    // there; the inputs, the layout and the result handling are shared.
    return fourPiecesFixed(VD_JCL_RA4A, p1, p2, circle, v, length1, length2, spiral1, arc, spiral2);
}

int VdGeFillet::math_fillet_TC_clothoid_curve_clothoid_forward(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                               const AcGeCircArc2d& circle, double v,
                                                               double length1, double length2,
                                                               VdGeSpiral& spiral1, AcGeCircArc2d& arc,
                                                               VdGeSpiral& spiral2)
{
    return fourPiecesFixed(VD_JCL_RA4B, p1, p2, circle, v, length1, length2, spiral1, arc, spiral2);
}

// The overload with a flag gives one solution in typed objects the caller supplies. The overload
// of the same name without a flag, further down, returns up to ten solutions as new objects in an
// array.
int VdGeFillet::math_fillet_TC_clothoid_curve_clothoid_clothoid(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                                const AcGeCircArc2d& circle, double v,
                                                                int flag, double length1, double length2,
                                                                double length3, VdGeSpiral& spiral1,
                                                                AcGeCircArc2d& arc, VdGeSpiral& spiral2,
                                                                VdGeSpiral& spiral3)
{
    TangentCircle t(p1, p2, circle);
    int mode = tangentCircleMode(flag);
    // Three separate blocks, each with its own length, because the routine writes the three
    // spirals back into them. length1 goes to the spiral before the arc, length2 and length3 to
    // the two after it.
    VdSpiralBlock a = givenLength(length1), b = givenLength(length2), c = givenLength(length3);
    ArcRecord r;
    const int code = VD_NATIVE_CALL(
        -10, VD_JCL_RA3(VDMT_LINE(t), VDMT_CIRCLE(t), &v, &mode, VDMT_SPIRAL_DATA(a), VDMT_SPIRAL_DATA(b),
                        VDMT_SPIRAL_DATA(c), &r.sx, &r.sy, &r.ex, &r.ey, &r.radius, &r.length));
    return buildFive(code, a, r, b, c, spiral1, arc, spiral2, spiral3);
}

namespace
{
using FivePiecesFixed = decltype(&VD_JCL_RA3A);

// Does for the three-spiral routines what fourPiecesFixed does for the two-spiral ones: no mode is
// passed, and buildFive leaves the outputs alone unless the code is 0.
int fivePiecesFixed(FivePiecesFixed routine, const AcGePoint2d& p1, const AcGePoint2d& p2,
                    const AcGeCircArc2d& circle, double v, double length1, double length2, double length3,
                    VdGeSpiral& spiral1, AcGeCircArc2d& arc, VdGeSpiral& spiral2, VdGeSpiral& spiral3)
{
    TangentCircle t(p1, p2, circle);
    VdSpiralBlock a = givenLength(length1), b = givenLength(length2), c = givenLength(length3);
    ArcRecord r;
    const int code = VD_NATIVE_CALL(-10, routine(VDMT_LINE(t), VDMT_CIRCLE(t), &v, VDMT_SPIRAL_DATA(a),
                                                 VDMT_SPIRAL_DATA(b), VDMT_SPIRAL_DATA(c), &r.sx, &r.sy,
                                                 &r.ex, &r.ey, &r.radius, &r.length));
    return buildFive(code, a, r, b, c, spiral1, arc, spiral2, spiral3);
}
} // namespace

int VdGeFillet::math_fillet_TC_clothoid_curve_clothoid_clothoid_backward(
    const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGeCircArc2d& circle, double v, double length1,
    double length2, double length3, VdGeSpiral& spiral1, AcGeCircArc2d& arc, VdGeSpiral& spiral2,
    VdGeSpiral& spiral3)
{
    return fivePiecesFixed(VD_JCL_RA3A, p1, p2, circle, v, length1, length2, length3, spiral1, arc, spiral2,
                           spiral3);
}

int VdGeFillet::math_fillet_TC_clothoid_curve_clothoid_clothoid_forward(
    const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGeCircArc2d& circle, double v, double length1,
    double length2, double length3, VdGeSpiral& spiral1, AcGeCircArc2d& arc, VdGeSpiral& spiral2,
    VdGeSpiral& spiral3)
{
    return fivePiecesFixed(VD_JCL_RA3B, p1, p2, circle, v, length1, length2, length3, spiral1, arc, spiral2,
                           spiral3);
}

namespace
{
using AllSolutions = decltype(&VD_JCL_RA3V);

// Common body of the two array members without a line. The lengths go in as plain values and not
// in spiral blocks, since the spirals come back inside the solution records.
int allSolutions(AllSolutions routine, const AcGePoint2d& p1, const AcGePoint2d& p2,
                 const AcGeCircArc2d& circle, double v, double length1, double length2, double length3,
                 AcGeVoidPointerArray& result)
{
    TangentCircle t(p1, p2, circle);
    // Room for 10 * 27 = 270 doubles. The routine receives no capacity argument, so this size has
    // to cover the most it can write; the clamp in appendSolutions protects the reading side
    // alone.
    std::vector<double> solutions(kSolutionCapacity * kSolutionRecord, 0.0);
    // Starts at 0 so that a routine which answers 0 without setting the count produces an empty
    // array.
    int count = 0;
    const int code = VD_NATIVE_CALL(-10, routine(VDMT_LINE(t), VDMT_CIRCLE(t), &v, &length1, &length2,
                                                 &length3, solutions.data(), &count));
    // The null pointer says there are no line records, which gives four entries per solution.
    return appendSolutions(code, count, solutions, nullptr, result);
}
} // namespace

int VdGeFillet::math_fillet_TC_clothoid_curve_clothoid_clothoid(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                                const AcGeCircArc2d& circle, double v,
                                                                double length1, double length2,
                                                                double length3, AcGeVoidPointerArray& result)
{
    return allSolutions(VD_JCL_RA3V, p1, p2, circle, v, length1, length2, length3, result);
}

int VdGeFillet::math_fillet_TC_clothoid_curve_clothoid_S_clothoid(
    const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGeCircArc2d& circle, double v, double length1,
    double length2, double length3, AcGeVoidPointerArray& result)
{
    // The results have the same shape as those of VD_JCL_RA3V, three spirals and an arc per
    // solution, so the caller reads both arrays the same way.
    return allSolutions(VD_JCL_RA3W, p1, p2, circle, v, length1, length2, length3, result);
}

int VdGeFillet::math_fillet_TC_clothoid_curve_clothoid_line_S_clothoid(
    const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGeCircArc2d& circle, double r1, double r2,
    double r3, double r4, double r5, AcGeVoidPointerArray& result)
{
    TangentCircle t(p1, p2, circle);
    std::vector<double> solutions(kSolutionCapacity * kSolutionRecord, 0.0);
    // Holds 10 * 4 = 40 doubles, one line for each possible solution. Its record count must stay
    // equal to that of the solutions buffer, because one clamped count serves both.
    std::vector<double> lines(kSolutionCapacity * kLineRecord, 0.0);
    int count = 0;
    // The second real goes last.
    const int code = VD_NATIVE_CALL(-10, VD_JCL_RA3R(VDMT_LINE(t), VDMT_CIRCLE(t), &r1, solutions.data(),
                                                     lines.data(), &count, &r3, &r4, &r5, &r2));
    // Passing the line buffer adds a heap-allocated segment to each solution, making five entries.
    // The caller has to step through the array by five here, not by four.
    return appendSolutions(code, count, solutions, &lines, result);
}

int VdGeFillet::math_fillet_TC_R2_clothoid(AcGePoint2d& p1, AcGePoint2d& p2, AcGeCircArc2d& circle,
                                           AcGePoint2d& q, double& d1, double& d2, AcGePoint2d& t,
                                           VdGeSpiral& spiral)
{
    // The radius and centre are copied because the circle offers them through accessors and the
    // routine needs addresses. The centre copy is also the output: applyMoved writes it back after
    // success.
    double r = circle.radius(), cx = circle.center().x, cy = circle.center().y;
    VdSpiralBlock out;
    const int code = VD_NATIVE_CALL(-10, VD_JCL_R2(&p1.x, &p1.y, &p2.x, &p2.y, &q.x, &q.y, &r, &cx, &cy, &t.x,
                                                   &t.y, &d1, &d2, VDMT_SPIRAL_DATA(out)));
    return applyMoved(code, cx, cy, circle, out, spiral);
}

// Takes the same path as the R2 member, with one more input: v goes between the point q and the
// radius. It is a by-value copy, so a change made by the routine is not seen by the caller.
int VdGeFillet::math_fillet_TC_R3_clothoid(AcGePoint2d& p1, AcGePoint2d& p2, AcGeCircArc2d& circle,
                                           AcGePoint2d& q, double v, double& d1, double& d2, AcGePoint2d& t,
                                           VdGeSpiral& spiral)
{
    double r = circle.radius(), cx = circle.center().x, cy = circle.center().y;
    VdSpiralBlock out;
    const int code = VD_NATIVE_CALL(-10, VD_JCL_R3(&p1.x, &p1.y, &p2.x, &p2.y, &q.x, &q.y, &v, &r, &cx, &cy,
                                                   &t.x, &t.y, &d1, &d2, VDMT_SPIRAL_DATA(out)));
    return applyMoved(code, cx, cy, circle, out, spiral);
}

namespace
{
// The moving constructions: the new line goes into p1 and p2 after the centre and the spiral.
int applyMovedLine(int code, double cx, double cy, AcGeCircArc2d& circle, const VdSpiralBlock& out,
                   VdGeSpiral& spiral, const NewLine& line, AcGePoint2d& p1, AcGePoint2d& p2)
{
    // applyMoved returns the code it was given, so this one test covers the failure of the native
    // call. The line is then not copied, and the caller gets the original code.
    if (applyMoved(code, cx, cy, circle, out, spiral) != 0)
        return code;
    line.apply(p1, p2);
    return 0;
}
} // namespace

// The first of the members that receive a new line. The old points are passed as inputs, the new
// ones are collected in n, and applyMovedLine copies them over p1 and p2 once the call has
// answered 0.
int VdGeFillet::math_fillet_TC_R5_clothoid(AcGePoint2d& p1, AcGePoint2d& p2, AcGeCircArc2d& circle,
                                           double& d1, double& d2, AcGePoint2d& t, VdGeSpiral& spiral)
{
    double r = circle.radius(), cx = circle.center().x, cy = circle.center().y;
    VdSpiralBlock out;
    NewLine n;
    const int code = VD_NATIVE_CALL(-10, VD_JCL_R5(&p1.x, &p1.y, &p2.x, &p2.y, &r, &cx, &cy, &t.x, &t.y, &d1,
                                                   &d2, VDMT_SPIRAL_DATA(out), VDMT_NEW_LINE(n)));
    return applyMovedLine(code, cx, cy, circle, out, spiral, n, p1, p2);
}

int VdGeFillet::math_fillet_TC_R6_clothoid(AcGePoint2d& p1, AcGePoint2d& p2, AcGeCircArc2d& circle, double v,
                                           double& d1, double& d2, AcGePoint2d& t, VdGeSpiral& spiral)
{
    double r = circle.radius(), cx = circle.center().x, cy = circle.center().y;
    VdSpiralBlock out;
    NewLine n;
    // The line comes first, then v, then the radius ahead of the centre. In the R9 member v
    // follows the line too, but the centre and radius open the list there.
    const int code = VD_NATIVE_CALL(-10, VD_JCL_R6(&p1.x, &p1.y, &p2.x, &p2.y, &v, &r, &cx, &cy, &t.x, &t.y,
                                                   &d1, &d2, VDMT_SPIRAL_DATA(out), VDMT_NEW_LINE(n)));
    return applyMovedLine(code, cx, cy, circle, out, spiral, n, p1, p2);
}

int VdGeFillet::math_fillet_TC_R7_clothoid(AcGePoint2d& p1, AcGePoint2d& p2, AcGeCircArc2d& circle,
                                           AcGePoint2d& q, double& d1, double& d2, AcGePoint2d& t,
                                           VdGeSpiral& spiral)
{
    double r = circle.radius(), cx = circle.center().x, cy = circle.center().y;
    VdSpiralBlock out;
    NewLine n;
    // From here to R10 the circle leads the argument list, with the centre before the radius, the
    // opposite of R5 and R6. The point q sits between the circle and the line.
    const int code = VD_NATIVE_CALL(-10, VD_JCL_R7(&cx, &cy, &r, &q.x, &q.y, &p1.x, &p1.y, &p2.x, &p2.y, &t.x,
                                                   &t.y, &d1, &d2, VDMT_SPIRAL_DATA(out), VDMT_NEW_LINE(n)));
    return applyMovedLine(code, cx, cy, circle, out, spiral, n, p1, p2);
}

int VdGeFillet::math_fillet_TC_R8_clothoid(AcGePoint2d& p1, AcGePoint2d& p2, AcGeCircArc2d& circle,
                                           double& d1, double& d2, AcGePoint2d& t, VdGeSpiral& spiral)
{
    double r = circle.radius(), cx = circle.center().x, cy = circle.center().y;
    VdSpiralBlock out;
    NewLine n;
    // Same order as R7 without the point q, so the line follows straight after the radius.
    const int code = VD_NATIVE_CALL(-10, VD_JCL_R8(&cx, &cy, &r, &p1.x, &p1.y, &p2.x, &p2.y, &t.x, &t.y, &d1,
                                                   &d2, VDMT_SPIRAL_DATA(out), VDMT_NEW_LINE(n)));
    return applyMovedLine(code, cx, cy, circle, out, spiral, n, p1, p2);
}

int VdGeFillet::math_fillet_TC_R9_clothoid(AcGePoint2d& p1, AcGePoint2d& p2, AcGeCircArc2d& circle, double v,
                                           double& d1, double& d2, AcGePoint2d& t, VdGeSpiral& spiral)
{
    double r = circle.radius(), cx = circle.center().x, cy = circle.center().y;
    VdSpiralBlock out;
    NewLine n;
    const int code = VD_NATIVE_CALL(-10, VD_JCL_R9(&cx, &cy, &r, &p1.x, &p1.y, &p2.x, &p2.y, &v, &t.x, &t.y,
                                                   &d1, &d2, VDMT_SPIRAL_DATA(out), VDMT_NEW_LINE(n)));
    return applyMovedLine(code, cx, cy, circle, out, spiral, n, p1, p2);
}

int VdGeFillet::math_fillet_TC_R10_clothoid(AcGePoint2d& p1, AcGePoint2d& p2, AcGeCircArc2d& circle,
                                            double& d0, double& d1, double& d2, AcGePoint2d& t,
                                            VdGeSpiral& spiral)
{
    double r = circle.radius(), cx = circle.center().x, cy = circle.center().y;
    VdSpiralBlock out;
    NewLine n;
    // d0 stands between the centre and the radius. It is passed by the caller's own address,
    // unlike the radius, which is a local copy that is not written back.
    const int code = VD_NATIVE_CALL(-10, VD_JCL_R10(&cx, &cy, &d0, &r, &p1.x, &p1.y, &p2.x, &p2.y, &t.x, &t.y,
                                                    &d1, &d2, VDMT_SPIRAL_DATA(out), VDMT_NEW_LINE(n)));
    return applyMovedLine(code, cx, cy, circle, out, spiral, n, p1, p2);
}

int VdGeFillet::math_fillet_TC_R11_clothoid(AcGePoint2d& p1, AcGePoint2d& p2, AcGeCircArc2d& circle, double v,
                                            AcGeVector2d& dir, double& d1, double& d2, AcGePoint2d& t,
                                            VdGeSpiral& spiral)
{
    double r = circle.radius(), cx = circle.center().x, cy = circle.center().y;
    VdSpiralBlock out;
    // The direction is placed between the two points, so the shared line macro could not be used
    // here even with a local copy. No new line is returned, which is why this member ends in
    // applyMoved.
    const int code = VD_NATIVE_CALL(-10, VD_JCL_R11(&p1.x, &p1.y, &dir.x, &dir.y, &p2.x, &p2.y, &v, &r, &cx,
                                                    &cy, &t.x, &t.y, &d1, &d2, VDMT_SPIRAL_DATA(out)));
    return applyMoved(code, cx, cy, circle, out, spiral);
}

// Works from two points and a direction, with no circle, so there is no centre to write back. The
// spiral is set on 0 alone, and the routine's code is returned unchanged.
int VdGeFillet::math_fillet_TC_R12_clothoid(AcGePoint2d& p1, AcGeVector2d& dir, AcGePoint2d& p2,
                                            VdGeSpiral& spiral)
{
    VdSpiralBlock out;
    const int code =
        VD_NATIVE_CALL(-10, VD_JCL_R12(&p1.x, &p1.y, &dir.x, &dir.y, &p2.x, &p2.y, VDMT_SPIRAL_DATA(out)));
    if (code == 0)
        out.setDataOf(spiral);
    return code;
}
