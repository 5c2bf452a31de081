// Arc fillets between circles and between a tangent and a circle; fillets with a given spiral
// and the common tangents of circles and spirals.
//
// A routine that reports solutions is trusted only as far as the caller's buffer goes: counts
// are clamped to its capacity. A negative code is a failure: nothing is appended, and arrays
// that a member empties are emptied only once the routine has succeeded.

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
// The failure value of a call whose native routine threw (no routine answers it itself).

// Solution buffers: 1000 records of seven doubles (centre x, y, signed radius, first point
// x, y, second point x, y), or of six for the line-circle radius routine (no radius).
const int kCapacity = 1000;
// Record i starts at element i * 7, so a full buffer holds 7000 doubles and the last record begins
// at 6993.
const int kArcRecord = 7;
// With no radius in the record, the member that reads it must give the arc the radius it was asked
// for.
const int kPointsRecord = 6;
// Spiral-and-arc pairs: the spiral's seven data, arc start x, y, end x, y, two values not
// read, the arc's signed radius and length.
const int kPairRecord = 15;
// Clothoid-arc-clothoid groups: two spirals' data, arc centre, start, end, then one value
// (from a tangent) or three (from a circle).
const int kGroupTangent = 21;
// The three trailing values sit at indexes 20 to 22, which makes 23 doubles; the tangent form ends
// at index 20.
const int kGroupCircle = 23;
// Common tangents: at most 10 segments of start x, y, end x, y.
const int kSegmentCapacity = 10;
// Ten records of four take 40 doubles, and record i starts at i * 4.
const int kSegmentRecord = 4;
// Passed by address to the routines that take a tolerance, through a local copy in each caller.
// Two tangent-and-circle members choose their own tolerance instead.
const double kTolerance = 1e-10;

// Holds a circle's centre and radius as plain doubles, so that each value has an address to hand
// to a native routine. Whatever a routine does to these copies, the caller's circle stays as it
// was.
struct CircleData
{
    explicit CircleData(const AcGeCircArc2d& c) : x(c.center().x), y(c.center().y), r(c.radius()) {}
    double x, y, r;
};
// Expands to three arguments in the order x, y, radius, so one use fills three parameters of a
// native routine. The operand must be a named object that outlives the call.
#define VD_CIRCLE(c) &(c).x, &(c).y, &(c).r

// The same kind of copy for a point: the caller's point is const, while the routines work through
// addresses of plain doubles.
struct PointData
{
    explicit PointData(const AcGePoint2d& p) : x(p.x), y(p.y) {}
    double x, y;
};
// Fills two parameters, x then y; the order must match the routine's parameter list, since swapped
// doubles would still compile.
#define VD_POINT(p) &(p).x, &(p).y

// Makes a buffer in which fields the routine leaves unwritten read as 0.0 instead of stray memory.
// Both arguments must be non-negative.
std::vector<double> zeroed(int records, int size)
{
    // The factors are widened before they are multiplied, so the product is formed in size_t and
    // not in int.
    return std::vector<double>(static_cast<size_t>(records) * static_cast<size_t>(size), 0.0);
}

// Turns a reported count into a usable loop bound: -10 gives 0, 7 stays 7, and 1200 against a
// capacity of 1000 gives 1000.
int clampCount(int count, int capacity)
{
    // The capacity must not be negative, because std::clamp needs its lower bound to be no greater
    // than the upper one.
    return std::clamp(count, 0, capacity);
}

// Appends one arc per centred record, built with the centre form of setCurve.
void appendCentredArcs(const std::vector<double>& buffer, int count, AcGeVoidPointerArray& arcs)
{
    // Clamping again here keeps the indexing below inside the buffer even when a caller passes the
    // routine's raw code as the count.
    count = clampCount(count, kCapacity);
    for (int i = 0; i < count; ++i)
    {
        // For i = 2 the record covers elements 14 to 20: centre in r[0] and r[1], signed radius in
        // r[2], first point in r[3] and r[4], second point in r[5] and r[6].
        const double* r = &buffer[static_cast<size_t>(i) * kArcRecord];
        auto* arc = new AcGeCircArc2d;
        // The record puts the centre first, but setCurve takes the start, the end, the centre and
        // then the radius, so the fields are reordered here.
        VdGeFillet::setCurve(*arc, AcGePoint2d(r[3], r[4]), AcGePoint2d(r[5], r[6]), AcGePoint2d(r[0], r[1]),
                             r[2]);
        // The array stores a bare pointer, so whoever holds the array must also delete the arc.
        arcs.append(arc);
    }
}

// Routines answering the number of centred records as their code.
template <class Call> int appendByCode(AcGeVoidPointerArray& arcs, Call call)
{
    // A fresh buffer per call keeps records of an earlier call from being read as solutions.
    std::vector<double> buffer = zeroed(kCapacity, kArcRecord);
    // If the routine throws, the guarded call yields kNativeFailure, which is negative and
    // therefore appends nothing below.
    const int code = VD_NATIVE_CALL(vdmt::kNativeFailure, call(buffer.data()));
    if (code > 0)
        appendCentredArcs(buffer, code, arcs);
    // The raw code is returned, not the number of arcs appended: a code of 1200 appends 1000 arcs
    // and still answers 1200.
    return code;
}

// Routines with a count and a capacity: the count is read unless the code is negative, or 1
// when `oneMeansNone`.
template <class Call> int appendByCount(AcGeVoidPointerArray& arcs, bool oneMeansNone, int& count, Call call)
{
    // Sized to match the capacity told to the routine; change one and the other must follow.
    std::vector<double> buffer = zeroed(kCapacity, kArcRecord);
    count = 0;
    // The routine wants the capacity by address, so it gets a local and the constant stays out of
    // its reach.
    int capacity = kCapacity;
    // Count and code are separate answers here, so the lambda receives the count's address along
    // with the buffer.
    const int code = VD_NATIVE_CALL(vdmt::kNativeFailure, call(buffer.data(), &count, &capacity));
    // The routine may have written a count before it failed, so the count is dropped here and not
    // trusted on its own.
    if (code < 0 || (oneMeansNone && code == 1))
        count = 0;
    // The caller's variable receives the clamped value, so it agrees with the number of arcs
    // appended.
    count = clampCount(count, kCapacity);
    // Arcs already in the array are kept; the new ones follow them.
    appendCentredArcs(buffer, count, arcs);
    return code;
}

// Arcs between a line or circle and a spiral: empties arcs once the routine succeeded.
template <class Call> int replaceArcs(AcGeVoidPointerArray& arcs, bool oneMeansNone, Call call)
{
    std::vector<double> buffer = zeroed(kCapacity, kArcRecord);
    int count = 0;
    // Only the count and the buffer go to the lambda; a tolerance, where the routine takes one, is
    // captured from the caller's locals.
    const int code = VD_NATIVE_CALL(vdmt::kNativeFailure, call(buffer.data(), &count));
    // Leaving before the array is touched means the caller keeps the earlier arcs after a failure.
    if (code < 0)
        return code;
    // This drops the pointers but deletes none of the objects behind them, so earlier arcs must be
    // owned or freed elsewhere.
    arcs.setLogicalLength(0);
    // The array is already empty by now, so a code of 1 under this flag leaves no arcs at all,
    // whatever count was reported.
    if (oneMeansNone && code == 1)
        count = 0;
    appendCentredArcs(buffer, count, arcs);
    return code;
}

// The counterpart of replaceArcs for straight segments. It supplies the tolerance itself, so the
// three tangent members capture just their circles and spirals.
template <class Call> int replaceSegments(AcGeVoidPointerArray& segments, Call call)
{
    std::vector<double> buffer = zeroed(kSegmentCapacity, kSegmentRecord);
    int count = 0;
    // A local copy is needed because the routine takes the tolerance by address and the constant
    // cannot be passed that way.
    double tol = kTolerance;
    const int code = VD_NATIVE_CALL(vdmt::kNativeFailure, call(&tol, buffer.data(), &count));
    if (code < 0)
        return code;
    // Earlier segments leave the array without being deleted, and this happens only when the code
    // is zero or positive.
    segments.setLogicalLength(0);
    // A reported count of 12 would yield 10 segments, the number the buffer can hold.
    count = clampCount(count, kSegmentCapacity);
    for (int i = 0; i < count; ++i)
    {
        // For i = 1 the record covers elements 4 to 7: start in r[0] and r[1], end in r[2] and
        // r[3].
        const double* r = &buffer[static_cast<size_t>(i) * kSegmentRecord];
        segments.append(new AcGeLineSeg2d(AcGePoint2d(r[0], r[1]), AcGePoint2d(r[2], r[3])));
    }
    return code;
}

// One solution of a clothoid-arc-clothoid group into its array; the arc turns as g1's sign.
void appendGroup(const std::vector<double>& g, double g1, AcGeVoidPointerArray& out)
{
    // The output gains three entries in a fixed order: first spiral, second spiral, arc. Callers
    // that read by position depend on it, as the array's void pointers carry no type.
    out.append(newSpiralOfData(&g[0]));
    // The first spiral fills elements 0 to 6, so the second begins at 7 and ends at 13.
    out.append(newSpiralOfData(&g[7]));
    auto* arc = new AcGeCircArc2d;
    // Centre, start and end follow the spirals at 14, 16 and 18. The record holds no arc radius,
    // so g1 goes in that place.
    VdGeFillet::setCurve(*arc, AcGePoint2d(g[16], g[17]), AcGePoint2d(g[18], g[19]),
                         AcGePoint2d(g[14], g[15]), g1);
    out.append(arc);
}

// The frame of both clothoid-arc-clothoid members; `values` is 1 (tangent) or 3 (circle).
template <class Call>
int groups(int values, double g1, AcGeVoidPointerArray& first, int& flag1, double* value1,
           AcGeVoidPointerArray& second, int& flag2, double* value2, Call call)
{
    // Both flags are cleared before the call, so after a failure they do not show what an earlier
    // call left in them.
    flag1 = 0;
    flag2 = 0;
    // Only the first value of each group is cleared up front. In the circle form, the other two
    // keep what the caller put there until the call succeeds.
    value1[0] = 0.0;
    value2[0] = 0.0;
    // The record length follows from the number of trailing values: 20 + 1 = 21 or 20 + 3 = 23.
    const int size = values == 1 ? kGroupTangent : kGroupCircle;
    // One record per buffer is enough, since the routine answers at most one solution in each
    // group.
    std::vector<double> b1 = zeroed(1, size), b2 = zeroed(1, size);
    const int code = VD_NATIVE_CALL(vdmt::kNativeFailure, call(b1.data(), &flag1, b2.data(), &flag2));
    // Stricter than the other frames: a positive code also counts as failure here, and both arrays
    // keep their contents.
    if (code != 0)
        return code;
    // Both arrays are emptied before either flag is looked at, so a group without a solution ends
    // up empty, not stale.
    first.setLogicalLength(0);
    second.setLogicalLength(0);
    // A flag of 0 means that the group was found; any other value leaves its array empty. The two
    // groups are judged separately.
    if (flag1 == 0)
        appendGroup(b1, g1, first);
    if (flag2 == 0)
        appendGroup(b2, g1, second);
    // The values are copied whatever the flags say, so they should be read together with the flag
    // of their group.
    for (int i = 0; i < values; ++i)
    {
        // Indexes run from 20 to 20 + values - 1, that is 20 alone for a tangent and 20 to 22 for
        // a circle, the last elements of the record.
        value1[i] = b1[static_cast<size_t>(20 + i)];
        value2[i] = b2[static_cast<size_t>(20 + i)];
    }
    return 0;
}

// Shared body of the two tangent members. The flag picks the native routine; the arguments, the
// buffers and the handling of the answer are the same for both.
int tsGroups(bool fixed, const VdGeSpiral& spiral, double g1, double g2, const AcGePoint2d& p1,
             const AcGePoint2d& p2, const AcGePoint2d& p3, AcGeVoidPointerArray& first, int& flag1,
             double& value1, AcGeVoidPointerArray& second, int& flag2, double& value2)
{
    // Takes the spiral's data into a local block whose members the macro below passes by address.
    VdSpiralBlock s(spiral);
    PointData a(p1), b(p2), c(p3);
    return groups(1, g1, first, flag1, &value1, second, flag2, &value2,
                  [&](double* b1, int* f1, double* b2, int* f2)
                  {
                      // Both routines must have the same signature, or the conditional expression
                      // would not compile.
                      auto routine = fixed ? &VD_JCS_CA5 : &VD_JCL_CA5;
                      // The routine expects the second and third points first and the first point
                      // between g1 and g2, so the order here differs from the parameter list on
                      // purpose. The g1 whose address is passed is separate from the copy given to
                      // groups, which sets the arc's turn.
                      return routine(VDMT_SPIRAL_DATA(s), VD_POINT(b), VD_POINT(c), &g1, VD_POINT(a), &g2, b1,
                                     f1, b2, f2);
                  });
}

// Shared body of the two circle members. It gathers the three separate values of each group into
// arrays for groups, then hands them back one by one.
int csGroups(bool fixed, const VdGeSpiral& spiral, double g1, double g2, const AcGePoint2d& point,
             const AcGeCircArc2d& circle, AcGeVoidPointerArray& first, int& flag1, double& value1a,
             double& value1b, double& value1c, AcGeVoidPointerArray& second, int& flag2, double& value2a,
             double& value2b, double& value2c)
{
    VdSpiralBlock s(spiral);
    PointData p(point);
    CircleData c(circle);
    // Starting from the caller's values matters because groups clears only the first element; the
    // others pass through unchanged if the call fails.
    double v1[3] = {value1a, value1b, value1c};
    double v2[3] = {value2a, value2b, value2c};
    const int code =
        groups(3, g1, first, flag1, v1, second, flag2, v2,
               [&](double* b1, int* f1, double* b2, int* f2)
               {
                   auto routine = fixed ? &VD_JCS_CA6 : &VD_JCL_CA6;
                   // The circle takes the place of the two tangent points; the single point again
                   // stands between g1 and g2.
                   return routine(VDMT_SPIRAL_DATA(s), VD_CIRCLE(c), &g1, VD_POINT(p), &g2, b1, f1, b2, f2);
               });
    // The first value of each group is written back even after a failure, when it is 0.0.
    value1a = v1[0];
    value2a = v2[0];
    // The remaining four values reach the caller only on success; otherwise the caller's variables
    // keep their contents.
    if (code == 0)
    {
        value1b = v1[1];
        value1c = v1[2];
        value2b = v2[1];
        value2c = v2[2];
    }
    return code;
}

// Shared body of the two tangent-and-spiral radius members; the flag chooses between native
// routines that take identical arguments.
int tsArcRadius(bool fixed, const AcGePoint2d& a, const AcGePoint2d& b, const VdGeSpiral& spiral,
                double radius, AcGeVoidPointerArray& arcs)
{
    PointData pa(a), pb(b);
    VdSpiralBlock s(spiral);
    double tol = kTolerance;
    // With false passed here, a code of 1 is an ordinary success and the reported count is used.
    return replaceArcs(arcs, false,
                       [&](double* buffer, int* count)
                       {
                           auto routine = fixed ? &VD_JCS_CA3 : &VD_JCL_CA3;
                           // The addresses are those of locals and by-value parameters, which stay
                           // alive because replaceArcs runs the lambda before it returns.
                           return routine(VD_POINT(pa), VD_POINT(pb), VDMT_SPIRAL_DATA(s), &radius, &tol,
                                          buffer, count);
                       });
}

// The circle form of tsArcRadius: one circle replaces the two tangent points at the front of the
// argument list.
int csArcRadius(bool fixed, const AcGeCircArc2d& circle, const VdGeSpiral& spiral, double radius,
                AcGeVoidPointerArray& arcs)
{
    CircleData c(circle);
    VdSpiralBlock s(spiral);
    double tol = kTolerance;
    return replaceArcs(arcs, false,
                       [&](double* buffer, int* count)
                       {
                           auto routine = fixed ? &VD_JCS_CA4 : &VD_JCL_CA4;
                           return routine(VD_CIRCLE(c), VDMT_SPIRAL_DATA(s), &radius, &tol, buffer, count);
                       });
}

// Shared body of the two members that fit an arc to a spiral, a point and a circle without a given
// radius.
int csArc(bool fixed, const VdGeSpiral& spiral, const AcGePoint2d& point, const AcGeCircArc2d& circle,
          AcGeVoidPointerArray& arcs)
{
    VdSpiralBlock s(spiral);
    PointData p(point);
    CircleData c(circle);
    double tol = kTolerance;
    // With true passed here, a code of 1 means no solution: the array is emptied and nothing is
    // appended, though the code is not negative.
    return replaceArcs(arcs, true,
                       [&](double* buffer, int* count)
                       {
                           auto routine = fixed ? &VD_JCS_CA2 : &VD_JCL_CA2;
                           return routine(VDMT_SPIRAL_DATA(s), VD_POINT(p), VD_CIRCLE(c), &tol, buffer,
                                          count);
                       });
}

// The two arcs beginning or ending at the given point: the given point is the start
// (`atStart`) or the end of each.
void setTwoArcs(bool atStart, const AcGePoint2d& point, const double* other, const double* centre,
                double radius, AcGeCircArc2d& arc)
{
    // The routine's answers arrive as pairs of doubles and are turned into points once, for use in
    // either direction.
    const AcGePoint2d o(other[0], other[1]), c(centre[0], centre[1]);
    // The order of the end points fixes the arc's direction, so the given point must go first or
    // second to match the routine that was called.
    if (atStart)
        VdGeFillet::setCurve(arc, point, o, c, radius);
    else
        VdGeFillet::setCurve(arc, o, point, c, radius);
}
} // namespace

// ---- Arc fillets between two circles, and between a tangent and a circle ----

int VdGeFillet::math_fillet_CC_arc_length(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double length,
                                          AcGeVoidPointerArray& arcs)
{
    CircleData a(c1), b(c2);
    // The wanted length goes first in this routine's list, and the returned code is itself the
    // number of solutions.
    return appendByCode(arcs, [&](double* buffer)
                        { return VD_J_OKR3L(&length, VD_CIRCLE(a), VD_CIRCLE(b), buffer); });
}

// Same path as the length form, with the radius as the given value; no tolerance is passed to this
// routine.
int VdGeFillet::math_fillet_CC_arc_radius(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double radius,
                                          AcGeVoidPointerArray& arcs)
{
    CircleData a(c1), b(c2);
    return appendByCode(arcs, [&](double* buffer)
                        { return VD_J_OKR3R(&radius, VD_CIRCLE(a), VD_CIRCLE(b), buffer); });
}

// The point leads the argument list here, before both circles, and there is no tolerance argument.
int VdGeFillet::math_fillet_CC_arc_point_old(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                             const AcGePoint2d& point, AcGeVoidPointerArray& arcs)
{
    CircleData a(c1), b(c2);
    PointData p(point);
    return appendByCode(arcs, [&](double* buffer)
                        { return VD_J_OKR3U(VD_POINT(p), VD_CIRCLE(a), VD_CIRCLE(b), buffer); });
}

// This routine takes the circles first and the radius after them, and a tolerance follows the
// buffer.
int VdGeFillet::math_fillet_CC_arc_radius_new(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double radius,
                                              AcGeVoidPointerArray& arcs)
{
    CircleData a(c1), b(c2);
    double tol = kTolerance;
    return appendByCode(arcs, [&](double* buffer)
                        { return VD_JCL_OK1(VD_CIRCLE(a), VD_CIRCLE(b), &radius, buffer, &tol); });
}

// Still answers the number of solutions as its code, unlike math_fillet_CC_arc_point, which
// receives a separate count.
int VdGeFillet::math_fillet_CC_arc_point_on_arc(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                                const AcGePoint2d& point, AcGeVoidPointerArray& arcs)
{
    CircleData a(c1), b(c2);
    PointData p(point);
    double tol = kTolerance;
    return appendByCode(arcs, [&](double* buffer)
                        { return VD_JCL_OK2(VD_CIRCLE(a), VD_CIRCLE(b), VD_POINT(p), buffer, &tol); });
}

int VdGeFillet::math_fillet_CC_arc_point(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                         const AcGePoint2d& point, AcGeVoidPointerArray& arcs)
{
    CircleData a(c1), b(c2);
    PointData p(point);
    double tol = kTolerance;
    int count = 0;
    // The code is kept apart from the count because this member answers the count, and needs the
    // code only to detect an exception.
    const int code = appendByCount(
        arcs, false, count,
        [&](double* buffer, int* n, int* capacity)
        { return VD_JCL_OK4(VD_CIRCLE(a), VD_CIRCLE(b), VD_POINT(p), buffer, n, capacity, &tol); });
    // A routine's own negative code is reported as 0 arcs; only an exception gives a negative
    // answer. A code of 0 with a count of 2 answers 2.
    return code == vdmt::kNativeFailure ? vdmt::kNativeFailure : count;
}

// Same return rule as math_fillet_CC_arc_point: the number of arcs appended, or kNativeFailure
// after an exception.
int VdGeFillet::math_fillet_CC_arc_length_new(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double length,
                                              AcGeVoidPointerArray& arcs)
{
    CircleData a(c1), b(c2);
    double tol = kTolerance;
    int count = 0;
    const int code =
        appendByCount(arcs, false, count,
                      [&](double* buffer, int* n, int* capacity)
                      { return VD_JCL_OK5(VD_CIRCLE(a), VD_CIRCLE(b), &length, buffer, n, capacity, &tol); });
    return code == vdmt::kNativeFailure ? vdmt::kNativeFailure : count;
}

int VdGeFillet::math_fillet_TC_arc_radius(const AcGePoint2d& a, const AcGePoint2d& b,
                                          const AcGeCircArc2d& circle, double radius,
                                          AcGeVoidPointerArray& arcs)
{
    // The two points give the tangent line.
    PointData pa(a), pb(b);
    CircleData c(circle);
    // The routine receives a copy of the radius, so the value used to build the arcs below is the
    // one the caller passed, whatever the routine does to r.
    double r = radius, tol = kTolerance;
    // This does not go through appendByCode, because that helper steps by seven doubles and these
    // records have six.
    std::vector<double> buffer = zeroed(kCapacity, kPointsRecord);
    const int code = VD_NATIVE_CALL(
        vdmt::kNativeFailure, VD_JCL_RC3(VD_POINT(pa), VD_POINT(pb), VD_CIRCLE(c), &r, buffer.data(), &tol));
    // A negative code clamps to 0, so the loop is skipped and no separate failure branch is
    // needed.
    const int count = clampCount(code, kCapacity);
    for (int i = 0; i < count; ++i)
    {
        // The points sit one place earlier than in a centred record: centre at 0 and 1, start at 2
        // and 3, end at 4 and 5.
        const double* rec = &buffer[static_cast<size_t>(i) * kPointsRecord];
        auto* arc = new AcGeCircArc2d;
        setCurve(*arc, AcGePoint2d(rec[2], rec[3]), AcGePoint2d(rec[4], rec[5]), AcGePoint2d(rec[0], rec[1]),
                 radius);
        arcs.append(arc);
    }
    // The unclamped code is returned, so it can exceed the number of arcs appended.
    return code;
}

int VdGeFillet::math_fillet_TC_arc_length(const AcGePoint2d& a, const AcGePoint2d& b,
                                          const AcGeCircArc2d& circle, double length,
                                          AcGeVoidPointerArray& arcs)
{
    PointData pa(a), pb(b);
    CircleData c(circle);
    // Uses the geometry library's global point tolerance, so the result can vary with that
    // setting, unlike the members with a fixed tolerance.
    double tol = AcGeContext::gTol.equalPoint();
    int count = 0;
    // Returns the routine's code, not the count. The count stays local, so a caller learns the
    // number of arcs from the growth of the array.
    return appendByCount(
        arcs, true, count,
        [&](double* buffer, int* n, int* capacity)
        { return VD_JCL_RC5(VD_POINT(pa), VD_POINT(pb), VD_CIRCLE(c), &length, buffer, n, capacity, &tol); });
}

int VdGeFillet::math_fillet_TC_point(const AcGePoint2d& a, const AcGePoint2d& b, const AcGeCircArc2d& circle,
                                     const AcGePoint2d& point, AcGeVoidPointerArray& arcs)
{
    PointData pa(a), pb(b), p(point);
    CircleData c(circle);
    // A much coarser tolerance than kTolerance, passed to this routine alone.
    double tol = 0.001;
    int count = 0;
    // A code of 1 appends nothing here, and the caller still receives that 1.
    return appendByCount(arcs, true, count,
                         [&](double* buffer, int* n, int* capacity) {
                             return VD_JCL_RC4(VD_POINT(pa), VD_POINT(pb), VD_CIRCLE(c), VD_POINT(p), buffer,
                                               n, capacity, &tol);
                         });
}

int VdGeFillet::math_fillet_TC_arc_point_start(const AcGePoint2d& a, const AcGePoint2d& b,
                                               const AcGeCircArc2d& circle, const AcGePoint2d& point,
                                               AcGeCircArc2d& arc1, AcGeCircArc2d& arc2)
{
    PointData pa(a), pb(b), p(point);
    CircleData c(circle);
    // Zeroed outputs for two solutions, each an end point, a centre and a radius, in the order the
    // routine lists them.
    double e1[2] = {}, c1[2] = {}, r1 = 0.0, e2[2] = {}, c2[2] = {}, r2 = 0.0;
    double tol = kTolerance;
    const int code =
        VD_NATIVE_CALL(vdmt::kNativeFailure,
                       VD_JCL_RC1(VD_POINT(pa), VD_POINT(pb), VD_POINT(p), VD_CIRCLE(c), &e1[0], &e1[1],
                                  &c1[0], &c1[1], &r1, &e2[0], &e2[1], &c2[0], &c2[1], &r2, &tol));
    // Neither arc has been touched yet, so both keep their earlier shape after a failure. Zero and
    // positive codes go on to set both.
    if (code < 0)
        return code;
    // The given point is the start of both arcs; the routine supplies just the far end, the centre
    // and the signed radius.
    setTwoArcs(true, point, e1, c1, r1, arc1);
    setTwoArcs(true, point, e2, c2, r2, arc2);
    return code;
}

int VdGeFillet::math_fillet_TC_arc_point_end(const AcGePoint2d& a, const AcGePoint2d& b,
                                             const AcGeCircArc2d& circle, const AcGePoint2d& point,
                                             AcGeCircArc2d& arc1, AcGeCircArc2d& arc2)
{
    PointData pa(a), pb(b), p(point);
    CircleData c(circle);
    // The order differs from the start form: here each solution lists its centre and radius before
    // the computed point.
    double c1[2] = {}, r1 = 0.0, s1[2] = {}, c2[2] = {}, r2 = 0.0, s2[2] = {};
    double tol = kTolerance;
    const int code =
        VD_NATIVE_CALL(vdmt::kNativeFailure,
                       VD_JCL_RC2(VD_POINT(pa), VD_POINT(pb), VD_CIRCLE(c), VD_POINT(p), &c1[0], &c1[1], &r1,
                                  &s1[0], &s1[1], &c2[0], &c2[1], &r2, &s2[0], &s2[1], &tol));
    if (code < 0)
        return code;
    // With false, the computed point becomes the start and the given point the end of each arc.
    setTwoArcs(false, point, s1, c1, r1, arc1);
    setTwoArcs(false, point, s2, c2, r2, arc2);
    return code;
}

// ---- Spiral fillets and common tangents ----

int VdGeFillet::math_fillet_TC_spiral_arc(const AcGePoint2d& a, const AcGePoint2d& b,
                                          const AcGeCircArc2d& circle, double g1, double g2,
                                          AcGeVoidPointerArray& spirals, AcGeVoidPointerArray& arcs)
{
    PointData pa(a), pb(b);
    CircleData c(circle);
    // Room for 1000 pairs of 15 doubles; the capacity handed to the routine is the same number.
    std::vector<double> buffer = zeroed(kCapacity, kPairRecord);
    int count = 0, capacity = kCapacity;
    double tol = kTolerance;
    const int code =
        VD_NATIVE_CALL(vdmt::kNativeFailure, VD_JC_RA41(VD_POINT(pa), VD_POINT(pb), VD_CIRCLE(c), &g1, &g2,
                                                        buffer.data(), &count, &capacity, &tol));
    // A positive code also ends the call here, with both arrays unchanged.
    if (code != 0)
        return code;
    count = clampCount(count, kCapacity);
    for (int i = 0; i < count; ++i)
    {
        // For i = 1 the record covers elements 15 to 29. The spiral uses r[0] to r[6] and the arc
        // r[7] to r[10], r[13] and r[14].
        const double* r = &buffer[static_cast<size_t>(i) * kPairRecord];
        // Spirals and arcs are added in step, one of each per record. They pair up by index as
        // long as both arrays had the same length on entry.
        spirals.append(newSpiralOfData(r));
        auto* arc = new AcGeCircArc2d;
        // A zero radius describes no arc, so the arc keeps its default state. It is still
        // appended, or later arcs would shift against their spirals. This setCurve form takes the
        // length before the radius, the reverse of the record.
        if (r[13] != 0.0)
            setCurve(*arc, AcGePoint2d(r[7], r[8]), AcGePoint2d(r[9], r[10]), r[14], r[13]);
        arcs.append(arc);
    }
    return 0;
}

int VdGeFillet::math_fillet_TS_arc(const VdGeSpiral& spiral, const AcGePoint2d& p1, const AcGePoint2d& p2,
                                   const AcGePoint2d& p3, AcGeVoidPointerArray& arcs)
{
    VdSpiralBlock s(spiral);
    PointData a(p1), b(p2), c(p3);
    double tol = kTolerance;
    // This routine may answer 1 for no solution, which empties the array just as a count of 0
    // would.
    return replaceArcs(arcs, true,
                       [&](double* buffer, int* count) {
                           return VD_JCL_CA1(VDMT_SPIRAL_DATA(s), VD_POINT(a), VD_POINT(b), VD_POINT(c), &tol,
                                             buffer, count);
                       });
}

// Differs from the fix member below only in the flag, which selects VD_JCL_CA2 instead of
// VD_JCS_CA2.
int VdGeFillet::math_fillet_CS_arc(const VdGeSpiral& spiral, const AcGePoint2d& point,
                                   const AcGeCircArc2d& circle, AcGeVoidPointerArray& arcs)
{
    return csArc(false, spiral, point, circle, arcs);
}

int VdGeFillet::math_fillet_fix_CS_arc(const VdGeSpiral& spiral, const AcGePoint2d& point,
                                       const AcGeCircArc2d& circle, AcGeVoidPointerArray& arcs)
{
    return csArc(true, spiral, point, circle, arcs);
}

int VdGeFillet::math_fillet_TS_arc_radius(const AcGePoint2d& a, const AcGePoint2d& b,
                                          const VdGeSpiral& spiral, double radius, AcGeVoidPointerArray& arcs)
{
    return tsArcRadius(false, a, b, spiral, radius, arcs);
}

// Takes the same arguments and follows the same array rules as its sibling above; the flag
// switches the call to VD_JCS_CA3.
int VdGeFillet::math_fillet_fix_TS_arc_radius(const AcGePoint2d& a, const AcGePoint2d& b,
                                              const VdGeSpiral& spiral, double radius,
                                              AcGeVoidPointerArray& arcs)
{
    return tsArcRadius(true, a, b, spiral, radius, arcs);
}

int VdGeFillet::math_fillet_CS_arc_radius(const AcGeCircArc2d& circle, const VdGeSpiral& spiral,
                                          double radius, AcGeVoidPointerArray& arcs)
{
    return csArcRadius(false, circle, spiral, radius, arcs);
}

// The flag switches the call to VD_JCS_CA4; emptying, clamping and codes are the same as in the
// other radius members.
int VdGeFillet::math_fillet_fix_CS_arc_radius(const AcGeCircArc2d& circle, const VdGeSpiral& spiral,
                                              double radius, AcGeVoidPointerArray& arcs)
{
    return csArcRadius(true, circle, spiral, radius, arcs);
}

// On success each array holds either three objects or none, depending on its flag. A non-zero code
// leaves both arrays alone but resets flags and values to zero.
int VdGeFillet::math_fillet_TS_spiral_arc_spiral(const VdGeSpiral& spiral, double g1, double g2,
                                                 const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                 const AcGePoint2d& p3, AcGeVoidPointerArray& first,
                                                 int& flag1, double& value1, AcGeVoidPointerArray& second,
                                                 int& flag2, double& value2)
{
    return tsGroups(false, spiral, g1, g2, p1, p2, p3, first, flag1, value1, second, flag2, value2);
}

int VdGeFillet::math_fillet_fix_TS_spiral_arc_spiral(const VdGeSpiral& spiral, double g1, double g2,
                                                     const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                     const AcGePoint2d& p3, AcGeVoidPointerArray& first,
                                                     int& flag1, double& value1, AcGeVoidPointerArray& second,
                                                     int& flag2, double& value2)
{
    return tsGroups(true, spiral, g1, g2, p1, p2, p3, first, flag1, value1, second, flag2, value2);
}

// On failure value1a and value2a become 0.0, while the b and c values keep what the caller had.
int VdGeFillet::math_fillet_CS_spiral_arc_spiral(const VdGeSpiral& spiral, double g1, double g2,
                                                 const AcGePoint2d& point, const AcGeCircArc2d& circle,
                                                 AcGeVoidPointerArray& first, int& flag1, double& value1a,
                                                 double& value1b, double& value1c,
                                                 AcGeVoidPointerArray& second, int& flag2, double& value2a,
                                                 double& value2b, double& value2c)
{
    return csGroups(false, spiral, g1, g2, point, circle, first, flag1, value1a, value1b, value1c, second,
                    flag2, value2a, value2b, value2c);
}

int VdGeFillet::math_fillet_fix_CS_spiral_arc_spiral(const VdGeSpiral& spiral, double g1, double g2,
                                                     const AcGePoint2d& point, const AcGeCircArc2d& circle,
                                                     AcGeVoidPointerArray& first, int& flag1, double& value1a,
                                                     double& value1b, double& value1c,
                                                     AcGeVoidPointerArray& second, int& flag2,
                                                     double& value2a, double& value2b, double& value2c)
{
    return csGroups(true, spiral, g1, g2, point, circle, first, flag1, value1a, value1b, value1c, second,
                    flag2, value2a, value2b, value2c);
}

// Yields at most ten segments, replacing those in the array unless the routine fails.
int VdGeFillet::math_fillet_CC_tangent(const AcGeCircArc2d& circle1, const AcGeCircArc2d& circle2,
                                       AcGeVoidPointerArray& segments)
{
    CircleData a(circle1), b(circle2);
    return replaceSegments(segments, [&](double* tol, double* buffer, int* count)
                           { return VD_JCL_RR4(VD_CIRCLE(a), VD_CIRCLE(b), tol, buffer, count); });
}

// The routine takes the circle before the spiral, matching this member's own parameter order.
int VdGeFillet::math_fillet_CS_tangent(const AcGeCircArc2d& circle, const VdGeSpiral& spiral,
                                       AcGeVoidPointerArray& segments)
{
    CircleData c(circle);
    VdSpiralBlock s(spiral);
    return replaceSegments(segments, [&](double* tol, double* buffer, int* count)
                           { return VD_JCL_RR2(VD_CIRCLE(c), VDMT_SPIRAL_DATA(s), tol, buffer, count); });
}

int VdGeFillet::math_fillet_SS_tangent(const VdGeSpiral& spiral1, const VdGeSpiral& spiral2,
                                       AcGeVoidPointerArray& segments)
{
    // Each spiral needs its own block, since the routine receives the addresses of both sets of
    // data in one call.
    VdSpiralBlock a(spiral1), b(spiral2);
    return replaceSegments(
        segments, [&](double* tol, double* buffer, int* count)
        { return VD_JCL_RR3(VDMT_SPIRAL_DATA(a), VDMT_SPIRAL_DATA(b), tol, buffer, count); });
}
