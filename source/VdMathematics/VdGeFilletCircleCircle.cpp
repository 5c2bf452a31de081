// Clothoids between two circles, S- and U-shaped transitions, external and internal transitions,
// and the clothoid from a triangle. Every member copies its inputs into locals, calls one native
// routine with every value by address and writes the caller's objects only when the routine
// answers 0; any other code is handed back with nothing written.
#include "VdGeFillet.h"

#include "VdGeSpiral.h"
#include "VdNativeGuard.h"
#include "VdSpiralBlock.h"

#include "VdMathematicsNative.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Two circles as the routines take them: centre x, y and radius of each.
struct TwoCircles
{
    // Centres and radii are read once, when the object is built. The routines then get addresses
    // inside this copy, so nothing they do to their arguments can reach the caller's circles, and
    // writing a result later cannot change the inputs of the solve.
    TwoCircles(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2)
        : x1(c1.center().x), y1(c1.center().y), r1(c1.radius()), x2(c2.center().x), y2(c2.center().y),
          r2(c2.radius())
    {
    }
    // Left non-const because the macros below hand out the address of each value. The members are
    // initialised in this declaration order, which the constructor's list follows.
    double x1, y1, r1, x2, y2, r2;
};
// Expands to three separate arguments, the centre x, centre y and radius of the first circle, so
// the argument must be a named object that outlives the call. Keeping the circles as two macros
// lets a wrapper place a length between them where the routine's argument order asks for it.
#define VDMT_C1(t) &(t).x1, &(t).y1, &(t).r1
#define VDMT_C2(t) &(t).x2, &(t).y2, &(t).r2

// An arc record: start x, y, end x, y, signed radius, length.
struct ArcRecord
{
    // Zeroed before the call, so a routine that answers 0 without filling the record leaves a
    // radius of 0, which canSetArc lets through as "no arc".
    double v[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};

    // False when the record's arc cannot be set from its ends and bulge: ends closer than the
    // point tolerance (an arc of no length, or a whole circle) or a bulge of 0 would leave the
    // caller's arc as it was. A radius of exactly 0 sets no arc on purpose and passes.
    bool canSetArc() const
    {
        // The exact comparison also guards the division below. Without it a radius of 0 would give
        // an infinite or NaN quotient, a NaN bulge and a refusal, and the spirals of such a
        // solution would be dropped too.
        if (v[4] == 0.0)
            return true;
        // Bulge is the tangent of a quarter of the swept angle, and length over radius is that
        // angle. With radius 100 and length 157.08 the angle is 1.5708, so the bulge is
        // tan(-0.3927), about -0.414; radius -100 gives +0.414. A positive radius therefore means
        // a negative bulge.
        const double bulge = std::tan(-(v[5] / v[4]) / 4.0);
        // The finite test refuses NaN or infinite record values. It does not catch a whole circle:
        // tan of minus a quarter turn comes out in doubles as a huge but finite number, so the
        // distance between the ends has to rule that case out. The comparison is strict, so ends
        // exactly one tolerance apart are refused, and the tolerance is the library's global one,
        // which follows whatever the application has set.
        return std::isfinite(bulge) && bulge != 0.0 &&
               AcGePoint2d(v[0], v[1]).distanceTo(AcGePoint2d(v[2], v[3])) > AcGeContext::gTol.equalPoint();
    }
    void setArc(AcGeCircArc2d& arc) const
    {
        // The record holds the radius before the length, but setCurve is given the length first.
        // Both are doubles, so the compiler would not notice the two being swapped. Call canSetArc
        // first, since this method reports nothing back.
        VdGeFillet::setCurve(arc, AcGePoint2d(v[0], v[1]), AcGePoint2d(v[2], v[3]), v[5], v[4]);
    }
};

// Answered by the members with an arc when the routine solved one that cannot be set: the
// construction has no arc between its clothoids, so nothing is written.
const int kNoArc = -2;

// The flag of the circle-circle members: non-zero is mode 1, zero mode 2 (the tangent-circle
// members map it the other way).
int circleCircleMode(int flag)
{
    // The routines behind this mapping see 1 or 2 and never the caller's raw number: flags 1, 5
    // and -1 all become mode 1, and 0 becomes mode 2. ccPoint does not use it and passes its flag
    // through unchanged.
    return flag != 0 ? 1 : 2;
}

// The length-curve buffer: 1,000 solutions of 15 values.
const int kCurveCapacity = 1000;
// Stride of one solution. As read in ccLengthCurve, the spiral data starts at value 0, the arc's
// start point is at 7 and 8, its end point at 9 and 10, its radius at 13 and its length at 14.
// Values 11 and 12 are not read there.
const int kCurveRecord = 15;

using NativeA1 = decltype(&VD_JCL_A1);
using NativePoint = decltype(&VD_JCL_A2);
using NativeA83 = decltype(&VD_JCL_A83);
using NativeA10 = decltype(&VD_JCL_A10);
using NativeTwoReals = decltype(&VD_JCL_A4);
using NativeA8 = decltype(&VD_JCL_A8);
using NativeA80 = decltype(&VD_JCL_A80);
using NativeA81 = decltype(&VD_JCL_A81);
using NativeS1 = decltype(&VD_JCL_S1);
using NativeS2 = decltype(&VD_JCL_S2);
using NativeS4 = decltype(&VD_JCL_S4);
using NativeS5 = decltype(&VD_JCL_S5);
using NativeS6 = decltype(&VD_JCL_S6);
using NativeS7 = decltype(&VD_JCL_S7);
using NativeSS1 = decltype(&VD_JCL_SS1);

// Shared by the plain and the "fix" member, which differ just in the routine they pass. The
// pointer type is taken from one declaration of the pair, so the build fails if the other
// routine's signature drifts away from it.
int ccClothoid(NativeA1 routine, const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double& u, double& w,
               VdGeSpiral& spiral1, VdGeSpiral& spiral2)
{
    // The circles must stay in this named local until the call returns, because the routine
    // receives pointers into it.
    TwoCircles t(c1, c2);
    // Both start at 0 and not at the caller's u and w, so what those hold on entry has no
    // influence on the solve. They are pure outputs.
    double uu = 0.0, ww = 0.0;
    VdSpiralBlock a, b;
    // The -10 goes to the guard and is not a value this code treats specially: whatever non-zero
    // code comes back is returned to the caller as it is.
    const int code = VD_NATIVE_CALL(
        -10, routine(VDMT_C1(t), VDMT_C2(t), &uu, &ww, VDMT_SPIRAL_DATA(a), VDMT_SPIRAL_DATA(b)));
    if (code != 0)
        return code;
    // From here on the solve has succeeded, so the outputs can be written one after another with
    // no further check that could leave them half updated.
    u = uu;
    w = ww;
    a.setDataOf(spiral1);
    b.setDataOf(spiral2);
    return 0;
}

// The point members: the circle given stays, the other (moved) receives the routine's centre.
int ccPoint(NativePoint routine, const AcGeCircArc2d& kept, AcGeCircArc2d& moved, const AcGePoint2d& point,
            double a, int flag, VdGeSpiral& spiral, double& u)
{
    // The kept circle gives centre and radius, while the moved one gives its radius alone. Its
    // present centre is not passed, so where the caller placed it beforehand does not affect the
    // answer.
    double cx = kept.center().x, cy = kept.center().y, r = kept.radius(), px = point.x, py = point.y;
    double movedRadius = moved.radius(), aa = a, uu = 0.0, nx = 0.0, ny = 0.0;
    // Passed on as given, without the mapping to mode 1 or 2 that the S, U, external and internal
    // wrappers apply. Adding circleCircleMode here would change what 0 means to the routine.
    int f = flag;
    VdSpiralBlock out;
    // The argument order differs from this function's own: the flag follows the point and precedes
    // the moved circle's radius and the real a. The new centre comes back in nx and ny, just ahead
    // of the spiral's data.
    const int code = VD_NATIVE_CALL(
        -10, routine(&cx, &cy, &r, &px, &py, &f, &movedRadius, &aa, &uu, &nx, &ny, VDMT_SPIRAL_DATA(out)));
    if (code != 0)
        return code;
    out.setDataOf(spiral);
    u = uu;
    // The centre alone is replaced, so the moved circle keeps its radius. This is why the point
    // members take one of their circles by non-const reference.
    moved.setCenter(AcGePoint2d(nx, ny));
    return 0;
}

// Collects a whole family of solutions instead of one. Results are appended, so entries already in
// the caller's arrays stay, and each solution adds one spiral and one arc. The two arrays remain
// parallel by index if they had the same length on entry.
int ccLengthCurve(NativeA83 routine, const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double a, double b,
                  AcGeVoidPointerArray& spirals, AcGeVoidPointerArray& arcs)
{
    int result = -10;
    TwoCircles t(c1, c2);
    double aa = a, bb = b;
    // Holds 1,000 times 15, or 15,000 doubles, about 120 KB, which is why it lives on the heap and
    // not in a local array.
    std::vector<double> buffer(static_cast<size_t>(kCurveCapacity) * kCurveRecord, 0.0);
    int count = 0, capacity = kCurveCapacity;
    // The capacity is passed along with the buffer and the count, so the routine is told how many
    // records there is room for. It must match the size allocated above; change both through
    // kCurveCapacity.
    result = VD_NATIVE_CALL(-10, routine(VDMT_C1(t), VDMT_C2(t), &aa, &bb, buffer.data(), &count, &capacity));
    // Returning before the first append keeps both arrays as the caller had them when the solve
    // fails.
    if (result != 0)
        return result;
    // A count beyond the buffer is never read past it.
    count = std::clamp(count, 0, kCurveCapacity);
    // After the clamp a count of 1,200 is read as 1,000 and a count of -1 as 0. With no solutions
    // the loop does not run and the result is still 0, so a caller has to look at the arrays to
    // learn whether anything was found.
    for (int i = 0; i < count; ++i)
    {
        // Record i starts at i times 15: for i = 2 that is value 30, so its arc's start point is
        // read from values 37 and 38. The cast makes the multiplication run in size_t.
        const double* s = buffer.data() + static_cast<size_t>(i) * kCurveRecord;
        spirals.append(newSpiralOfData(s));
        // Allocated with new and stored as a bare pointer. Nothing here deletes it, and an array
        // of void pointers runs no destructors, so whoever holds the array must cast the entry
        // back to AcGeCircArc2d and delete it.
        AcGeCircArc2d* arc = new AcGeCircArc2d();
        // The length at 14 goes in before the radius at 13, the same crossed order that
        // ArcRecord::setArc uses.
        VdGeFillet::setCurve(*arc, AcGePoint2d(s[7], s[8]), AcGePoint2d(s[9], s[10]), s[14], s[13]);
        arcs.append(arc);
    }
    return 0;
}

// The one wrapper without circles or a flag. The three corners go to the routine in the order
// given, so their order is part of the input.
int triangle(NativeA10 routine, const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3,
             VdGeSpiral& spiral)
{
    double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y, x3 = p3.x, y3 = p3.y;
    VdSpiralBlock out;
    const int code = VD_NATIVE_CALL(-10, routine(&x1, &y1, &x2, &y2, &x3, &y3, VDMT_SPIRAL_DATA(out)));
    // The code is returned on both paths, and the caller's spiral is touched on 0 alone.
    if (code == 0)
        out.setDataOf(spiral);
    return code;
}

// Common ending of the wrappers that yield two spirals and nothing else. The caller must have
// finished the native call before coming here, since the blocks are read at once when the code is
// 0.
int twoSpirals(int code, const VdSpiralBlock& a, const VdSpiralBlock& b, VdGeSpiral& spiral1,
               VdGeSpiral& spiral2)
{
    if (code != 0)
        return code;
    a.setDataOf(spiral1);
    b.setDataOf(spiral2);
    return 0;
}

// Two spirals with the straight between them: spiral1, q1, q2, spiral2.
struct Straight
{
    // Filled by the routine through VDMT_STRAIGHT, then copied to the caller's q1 and q2 by
    // withStraight. The points are kept apart from the caller's so that a failed solve leaves q1
    // and q2 alone.
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};
// Expands to four arguments, both coordinates of q1 and then both of q2. In the wrappers it stands
// between the two spiral blocks, matching the order in which the pieces join.
#define VDMT_STRAIGHT(s) &(s).x1, &(s).y1, &(s).x2, &(s).y2

// Common ending of the wrappers with a straight, the counterpart of twoSpirals. Spirals and points
// are written together or not at all, so the caller cannot end up with points from one solve and
// spirals from another.
int withStraight(int code, const VdSpiralBlock& a, const Straight& q, const VdSpiralBlock& b,
                 VdGeSpiral& spiral1, AcGePoint2d& q1, AcGePoint2d& q2, VdGeSpiral& spiral2)
{
    if (code != 0)
        return code;
    a.setDataOf(spiral1);
    b.setDataOf(spiral2);
    q1.set(q.x1, q.y1);
    q2.set(q.x2, q.y2);
    return 0;
}

// Serves both the S and the U member; the shape is decided by the routine passed in, not by the
// flag.
int ccS1(NativeS1 routine, const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double inLength, int flag,
         VdGeSpiral& spiral1, VdGeSpiral& spiral2)
{
    TwoCircles t(c1, c2);
    int mode = circleCircleMode(flag);
    VdSpiralBlock a, b;
    // The in length stands between the two circles here, directly after the circle it belongs to.
    // It is a by-value parameter, so giving its own address is as good as a separate local and the
    // caller's variable stays out of reach.
    const int code = VD_NATIVE_CALL(
        -10, routine(VDMT_C1(t), &inLength, VDMT_C2(t), &mode, VDMT_SPIRAL_DATA(a), VDMT_SPIRAL_DATA(b)));
    return twoSpirals(code, a, b, spiral1, spiral2);
}

// S2 and S3 (and their U twins): the given real after both circles.
int ccS2(NativeS2 routine, const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double value, int flag,
         VdGeSpiral& spiral1, VdGeSpiral& spiral2)
{
    TwoCircles t(c1, c2);
    int mode = circleCircleMode(flag);
    VdSpiralBlock a, b;
    // The meaning of the real depends on the routine: the out length for S2 and U2, the length
    // ratio for S3 and U3. This wrapper cannot tell them apart, so pairing the right value with
    // the right routine is up to the member.
    const int code = VD_NATIVE_CALL(
        -10, routine(VDMT_C1(t), VDMT_C2(t), &value, &mode, VDMT_SPIRAL_DATA(a), VDMT_SPIRAL_DATA(b)));
    return twoSpirals(code, a, b, spiral1, spiral2);
}

int ccS4(NativeS4 routine, const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double inLength,
         double tangentLength, int flag, VdGeSpiral& spiral1, AcGePoint2d& q1, AcGePoint2d& q2,
         VdGeSpiral& spiral2)
{
    TwoCircles t(c1, c2);
    int mode = circleCircleMode(flag);
    VdSpiralBlock a, b;
    Straight q;
    // Both lengths sit between the circles, the in length first. They are plain doubles, so an
    // exchange would compile and quietly solve a different problem.
    const int code = VD_NATIVE_CALL(-10, routine(VDMT_C1(t), &inLength, &tangentLength, VDMT_C2(t), &mode,
                                                 VDMT_SPIRAL_DATA(a), VDMT_STRAIGHT(q), VDMT_SPIRAL_DATA(b)));
    return withStraight(code, a, q, b, spiral1, q1, q2, spiral2);
}

// The routine takes the tangent length before the out length.
int ccS5(NativeS5 routine, const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double outLength,
         double tangentLength, int flag, VdGeSpiral& spiral1, AcGePoint2d& q1, AcGePoint2d& q2,
         VdGeSpiral& spiral2)
{
    TwoCircles t(c1, c2);
    int mode = circleCircleMode(flag);
    VdSpiralBlock a, b;
    Straight q;
    // The two lengths are crossed on purpose against the parameter list: callers give out length
    // then tangent length, the routine wants the reverse.
    const int code = VD_NATIVE_CALL(-10, routine(VDMT_C1(t), VDMT_C2(t), &tangentLength, &outLength, &mode,
                                                 VDMT_SPIRAL_DATA(a), VDMT_STRAIGHT(q), VDMT_SPIRAL_DATA(b)));
    return withStraight(code, a, q, b, spiral1, q1, q2, spiral2);
}

int ccS6(NativeS6 routine, const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double inLength,
         double outLength, int flag, VdGeSpiral& spiral1, AcGePoint2d& q1, AcGePoint2d& q2,
         VdGeSpiral& spiral2)
{
    TwoCircles t(c1, c2);
    int mode = circleCircleMode(flag);
    VdSpiralBlock a, b;
    Straight q;
    // Each length follows its own circle: first circle, in length, second circle, out length.
    const int code = VD_NATIVE_CALL(-10, routine(VDMT_C1(t), &inLength, VDMT_C2(t), &outLength, &mode,
                                                 VDMT_SPIRAL_DATA(a), VDMT_STRAIGHT(q), VDMT_SPIRAL_DATA(b)));
    return withStraight(code, a, q, b, spiral1, q1, q2, spiral2);
}

int ccS7(NativeS7 routine, const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, AcGePoint2d point,
         double tangentLength, int flag, VdGeSpiral& spiral1, AcGePoint2d& q1, AcGePoint2d& q2,
         VdGeSpiral& spiral2)
{
    TwoCircles t(c1, c2);
    int mode = circleCircleMode(flag);
    // The point is split into two locals because the routine takes the coordinates as separate
    // addresses, placed after both circles and before the tangent length.
    double px = point.x, py = point.y;
    VdSpiralBlock a, b;
    Straight q;
    const int code = VD_NATIVE_CALL(-10, routine(VDMT_C1(t), VDMT_C2(t), &px, &py, &tangentLength, &mode,
                                                 VDMT_SPIRAL_DATA(a), VDMT_STRAIGHT(q), VDMT_SPIRAL_DATA(b)));
    return withStraight(code, a, q, b, spiral1, q1, q2, spiral2);
}

int ccSS1(NativeSS1 routine, const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double r1, double r2,
          double r3, double r4, double r5, int flag, VdGeSpiral& spiral1, VdGeSpiral& spiral2,
          AcGeCircArc2d& arc, VdGeSpiral& spiral3, VdGeSpiral& spiral4)
{
    TwoCircles t(c1, c2);
    int mode = circleCircleMode(flag);
    VdSpiralBlock a, b, c, d;
    ArcRecord rec;
    // The routine returns the four spirals in a row and the arc record last, whereas the caller's
    // parameter list has the arc between the second and third spiral. The blocks keep the order a,
    // b, c, d along the transition.
    const int code = VD_NATIVE_CALL(-10, routine(VDMT_C1(t), VDMT_C2(t), &r1, &r2, &r3, &r4, &r5, &mode,
                                                 VDMT_SPIRAL_DATA(a), VDMT_SPIRAL_DATA(b),
                                                 VDMT_SPIRAL_DATA(c), VDMT_SPIRAL_DATA(d), rec.v));
    if (code != 0)
        return code;
    // This test has to come before the first setDataOf. Moved after it, a refused arc would leave
    // the caller with new spirals and an old arc while the answer says nothing was written.
    if (!rec.canSetArc())
        return kNoArc;
    a.setDataOf(spiral1);
    b.setDataOf(spiral2);
    c.setDataOf(spiral3);
    d.setDataOf(spiral4);
    // Reached also with a radius of 0, where the spirals have been written and the answer is 0
    // although the solution carries no arc.
    rec.setArc(arc);
    return 0;
}

// Behind all the members generated by VDMT_TWO_REALS. The two reals are passed in the order
// received, and what they stand for, such as two lengths or a length and a radius, is fixed by the
// routine.
int ccTwoReals(NativeTwoReals routine, const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double v1, double v2,
               int flag, VdGeSpiral& spiral1, VdGeSpiral& spiral2)
{
    TwoCircles t(c1, c2);
    int mode = circleCircleMode(flag);
    VdSpiralBlock a, b;
    const int code = VD_NATIVE_CALL(
        -10, routine(VDMT_C1(t), VDMT_C2(t), &v1, &v2, &mode, VDMT_SPIRAL_DATA(a), VDMT_SPIRAL_DATA(b)));
    return twoSpirals(code, a, b, spiral1, spiral2);
}

int ccA8(NativeA8 routine, const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double r1, double r2, double r3,
         int flag, VdGeSpiral& spiral1, AcGeCircArc2d& arc, VdGeSpiral& spiral2)
{
    TwoCircles t(c1, c2);
    int mode = circleCircleMode(flag);
    VdSpiralBlock a, b;
    ArcRecord rec;
    // Here the arc record comes between the two spirals, unlike in ccSS1 where it closes the list.
    const int code = VD_NATIVE_CALL(-10, routine(VDMT_C1(t), VDMT_C2(t), &r1, &r2, &r3, &mode,
                                                 VDMT_SPIRAL_DATA(a), rec.v, VDMT_SPIRAL_DATA(b)));
    if (code != 0)
        return code;
    // A solve the routine reports as good can still end here with -2, so callers should test for 0
    // and not just for the routine's own codes.
    if (!rec.canSetArc())
        return kNoArc;
    a.setDataOf(spiral1);
    b.setDataOf(spiral2);
    rec.setArc(arc);
    return 0;
}

// The vector is the caller's own: the routine may write it whatever its code.
int ccA80(NativeA80 routine, const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double length, double radius,
          int flag, VdGeSpiral& spiral, AcGeCircArc2d& arc, AcGeVector2d& vector)
{
    TwoCircles t(c1, c2);
    int mode = circleCircleMode(flag);
    VdSpiralBlock a;
    ArcRecord rec;
    // The vector's x and y are handed over directly, with no local between. It is thus the one
    // output that may change even when the call ends in an error code or in kNoArc; use it after a
    // 0 only.
    const int code = VD_NATIVE_CALL(-10, routine(VDMT_C1(t), VDMT_C2(t), &length, &radius, &mode,
                                                 VDMT_SPIRAL_DATA(a), rec.v, &vector.x, &vector.y));
    if (code != 0)
        return code;
    // Holds back the spiral and the arc, but cannot undo what the routine has put in the vector.
    if (!rec.canSetArc())
        return kNoArc;
    a.setDataOf(spiral);
    rec.setArc(arc);
    return 0;
}

// The routine takes the spiral's data before the arc.
int ccA81(NativeA81 routine, const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double length, double radius,
          int flag, AcGeCircArc2d& arc, VdGeSpiral& spiral)
{
    TwoCircles t(c1, c2);
    int mode = circleCircleMode(flag);
    VdSpiralBlock a;
    ArcRecord rec;
    // Mirror of ccA80 with the arc before the clothoid and no vector. The parameter list names the
    // arc first, but the call must keep the spiral's data ahead of the record.
    const int code = VD_NATIVE_CALL(
        -10, routine(VDMT_C1(t), VDMT_C2(t), &length, &radius, &mode, VDMT_SPIRAL_DATA(a), rec.v));
    if (code != 0)
        return code;
    if (!rec.canSetArc())
        return kNoArc;
    a.setDataOf(spiral);
    rec.setArc(arc);
    return 0;
}
} // namespace

// ---- Clothoids between two circles, the clothoid from a triangle ----

int VdGeFillet::math_fillet_CC_clothoid(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double& u,
                                        double& w, VdGeSpiral& spiral1, VdGeSpiral& spiral2)
{
    // The "fix" twin below goes through the same wrapper with the JCS routine in place of the JCL
    // one, so a change in ccClothoid affects both.
    return ccClothoid(VD_JCL_A1, c1, c2, u, w, spiral1, spiral2);
}
int VdGeFillet::math_fillet_fix_CC_clothoid(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double& u,
                                            double& w, VdGeSpiral& spiral1, VdGeSpiral& spiral2)
{
    return ccClothoid(VD_JCS_A1, c1, c2, u, w, spiral1, spiral2);
}

int VdGeFillet::math_fillet_CC_clothoid_point_start(const AcGeCircArc2d& c1, AcGeCircArc2d& c2,
                                                    const AcGePoint2d& point, double a, int flag,
                                                    VdGeSpiral& spiral, double& u)
{
    // Start form: c1 is kept and c2 is the circle that gets a new centre.
    return ccPoint(VD_JCL_A2, c1, c2, point, a, flag, spiral, u);
}
int VdGeFillet::math_fillet_fix_CC_clothoid_point_start(const AcGeCircArc2d& c1, AcGeCircArc2d& c2,
                                                        const AcGePoint2d& point, double a, int flag,
                                                        VdGeSpiral& spiral, double& u)
{
    return ccPoint(VD_JCS_A2, c1, c2, point, a, flag, spiral, u);
}
int VdGeFillet::math_fillet_CC_clothoid_point_end(AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                                  const AcGePoint2d& point, double a, int flag,
                                                  VdGeSpiral& spiral, double& u)
{
    // End form: the circles are passed the other way round, so c2 is kept and c1 is moved. The
    // routine receives c2's centre and radius first, then c1's radius.
    return ccPoint(VD_JCL_A3, c2, c1, point, a, flag, spiral, u);
}
int VdGeFillet::math_fillet_fix_CC_clothoid_point_end(AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                                      const AcGePoint2d& point, double a, int flag,
                                                      VdGeSpiral& spiral, double& u)
{
    // Same exchange as in the plain end member; passing c1 first would not compile, because the
    // moved circle must be non-const.
    return ccPoint(VD_JCS_A3, c2, c1, point, a, flag, spiral, u);
}

int VdGeFillet::math_fillet_CC_clothoid_length_curve(AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double a,
                                                     double b, AcGeVoidPointerArray& spirals,
                                                     AcGeVoidPointerArray& arcs)
{
    // Although c1 is a non-const reference in the signature, the wrapper takes it as const and
    // leaves it unchanged.
    return ccLengthCurve(VD_JCL_A83, c1, c2, a, b, spirals, arcs);
}
int VdGeFillet::math_fillet_fix_CC_clothoid_length_curve(AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double a,
                                                         double b, AcGeVoidPointerArray& spirals,
                                                         AcGeVoidPointerArray& arcs)
{
    return ccLengthCurve(VD_JCS_A83, c1, c2, a, b, spirals, arcs);
}

int VdGeFillet::math_fillet_clothoid_from_triangle(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                   const AcGePoint2d& p3, VdGeSpiral& spiral)
{
    return triangle(VD_JCL_A10, p1, p2, p3, spiral);
}
int VdGeFillet::math_fillet_fix_clothoid_from_triangle(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                       const AcGePoint2d& p3, VdGeSpiral& spiral)
{
    return triangle(VD_JCS_A10, p1, p2, p3, spiral);
}

// ---- S- and U-shaped transitions ----

int VdGeFillet::math_fillet_CC_clothoid_S_clothoid_in_length(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                                             double inLength, int flag, VdGeSpiral& spiral1,
                                                             VdGeSpiral& spiral2)
{
    return ccS1(VD_JCL_S1, c1, c2, inLength, flag, spiral1, spiral2);
}
int VdGeFillet::math_fillet_CC_clothoid_U_clothoid_in_length(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                                             double inLength, int flag, VdGeSpiral& spiral1,
                                                             VdGeSpiral& spiral2)
{
    return ccS1(VD_JCL_U1, c1, c2, inLength, flag, spiral1, spiral2);
}
int VdGeFillet::math_fillet_CC_clothoid_S_clothoid_out_length(const AcGeCircArc2d& c1,
                                                              const AcGeCircArc2d& c2, double outLength,
                                                              int flag, VdGeSpiral& spiral1,
                                                              VdGeSpiral& spiral2)
{
    // Shares ccS2 with the ratio members below, which put a ratio where this one puts the out
    // length.
    return ccS2(VD_JCL_S2, c1, c2, outLength, flag, spiral1, spiral2);
}
int VdGeFillet::math_fillet_CC_clothoid_U_clothoid_out_length(const AcGeCircArc2d& c1,
                                                              const AcGeCircArc2d& c2, double outLength,
                                                              int flag, VdGeSpiral& spiral1,
                                                              VdGeSpiral& spiral2)
{
    return ccS2(VD_JCL_U2, c1, c2, outLength, flag, spiral1, spiral2);
}
int VdGeFillet::math_fillet_CC_clothoid_S_clothoid_length_ratio(const AcGeCircArc2d& c1,
                                                                const AcGeCircArc2d& c2, double lengthRatio,
                                                                int flag, VdGeSpiral& spiral1,
                                                                VdGeSpiral& spiral2)
{
    return ccS2(VD_JCL_S3, c1, c2, lengthRatio, flag, spiral1, spiral2);
}
int VdGeFillet::math_fillet_CC_clothoid_U_clothoid_length_ratio(const AcGeCircArc2d& c1,
                                                                const AcGeCircArc2d& c2, double lengthRatio,
                                                                int flag, VdGeSpiral& spiral1,
                                                                VdGeSpiral& spiral2)
{
    return ccS2(VD_JCL_U3, c1, c2, lengthRatio, flag, spiral1, spiral2);
}
int VdGeFillet::math_fillet_CC_clothoid_S_tangent_clothoid_in_length_tangent_length(
    const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double inLength, double tangentLength, int flag,
    VdGeSpiral& spiral1, AcGePoint2d& q1, AcGePoint2d& q2, VdGeSpiral& spiral2)
{
    return ccS4(VD_JCL_S4, c1, c2, inLength, tangentLength, flag, spiral1, q1, q2, spiral2);
}
int VdGeFillet::math_fillet_CC_clothoid_U_tangent_clothoid_in_length_tangent_length(
    const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double inLength, double tangentLength, int flag,
    VdGeSpiral& spiral1, AcGePoint2d& q1, AcGePoint2d& q2, VdGeSpiral& spiral2)
{
    return ccS4(VD_JCL_U4, c1, c2, inLength, tangentLength, flag, spiral1, q1, q2, spiral2);
}
int VdGeFillet::math_fillet_CC_clothoid_S_tangent_clothoid_out_length_tangent_length(
    const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double outLength, double tangentLength, int flag,
    VdGeSpiral& spiral1, AcGePoint2d& q1, AcGePoint2d& q2, VdGeSpiral& spiral2)
{
    // The lengths are given in the public order here; ccS5 does the exchange the routine needs, so
    // do not swap them in this call as well.
    return ccS5(VD_JCL_S5, c1, c2, outLength, tangentLength, flag, spiral1, q1, q2, spiral2);
}
int VdGeFillet::math_fillet_CC_clothoid_U_tangent_clothoid_out_length_tangent_length(
    const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double outLength, double tangentLength, int flag,
    VdGeSpiral& spiral1, AcGePoint2d& q1, AcGePoint2d& q2, VdGeSpiral& spiral2)
{
    return ccS5(VD_JCL_U5, c1, c2, outLength, tangentLength, flag, spiral1, q1, q2, spiral2);
}
int VdGeFillet::math_fillet_CC_clothoid_S_tangent_clothoid_in_length_out_length(
    const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double inLength, double outLength, int flag,
    VdGeSpiral& spiral1, AcGePoint2d& q1, AcGePoint2d& q2, VdGeSpiral& spiral2)
{
    return ccS6(VD_JCL_S6, c1, c2, inLength, outLength, flag, spiral1, q1, q2, spiral2);
}
int VdGeFillet::math_fillet_CC_clothoid_U_tangent_clothoid_in_length_out_length(
    const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double inLength, double outLength, int flag,
    VdGeSpiral& spiral1, AcGePoint2d& q1, AcGePoint2d& q2, VdGeSpiral& spiral2)
{
    return ccS6(VD_JCL_U6, c1, c2, inLength, outLength, flag, spiral1, q1, q2, spiral2);
}
int VdGeFillet::math_fillet_CC_clothoid_S_tangent_clothoid_tangent_length(
    const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, AcGePoint2d point, double tangentLength, int flag,
    VdGeSpiral& spiral1, AcGePoint2d& q1, AcGePoint2d& q2, VdGeSpiral& spiral2)
{
    return ccS7(VD_JCL_S7, c1, c2, point, tangentLength, flag, spiral1, q1, q2, spiral2);
}
int VdGeFillet::math_fillet_CC_clothoid_U_tangent_clothoid_tangent_length(
    const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, AcGePoint2d point, double tangentLength, int flag,
    VdGeSpiral& spiral1, AcGePoint2d& q1, AcGePoint2d& q2, VdGeSpiral& spiral2)
{
    return ccS7(VD_JCL_U7, c1, c2, point, tangentLength, flag, spiral1, q1, q2, spiral2);
}
int VdGeFillet::math_fillet_CC_clothoid_clothoid_S_curve_clothoid_clothoid(
    const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double r1, double r2, double r3, double r4, double r5,
    int flag, VdGeSpiral& spiral1, VdGeSpiral& spiral2, AcGeCircArc2d& arc, VdGeSpiral& spiral3,
    VdGeSpiral& spiral4)
{
    // The five reals are forwarded in order, without any check of their range, so rejecting
    // unusable values is left to the routine's code.
    return ccSS1(VD_JCL_SS1, c1, c2, r1, r2, r3, r4, r5, flag, spiral1, spiral2, arc, spiral3, spiral4);
}
int VdGeFillet::math_fillet_CC_clothoid_clothoid_U_curve_clothoid_clothoid(
    const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double r1, double r2, double r3, double r4, double r5,
    int flag, VdGeSpiral& spiral1, VdGeSpiral& spiral2, AcGeCircArc2d& arc, VdGeSpiral& spiral3,
    VdGeSpiral& spiral4)
{
    return ccSS1(VD_JCL_UU1, c1, c2, r1, r2, r3, r4, r5, flag, spiral1, spiral2, arc, spiral3, spiral4);
}

// ---- External and internal transitions ----

#define VDMT_TWO_REALS(member, routine)                                                                      \
    int VdGeFillet::member(AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double v1, double v2, int flag,       \
                           VdGeSpiral& spiral1, VdGeSpiral& spiral2)                                         \
    {                                                                                                        \
        return ccTwoReals(routine, c1, c2, v1, v2, flag, spiral1, spiral2);                                  \
    }

// Each line defines one complete member, so the macro's signature must match the class declaration
// exactly. The circles pass through as const, which leaves c1 unchanged despite its non-const
// reference, and the name and routine on a line must belong together, since any routine of this
// signature would compile.
VDMT_TWO_REALS(math_fillet_CC_ext_clothoid_clothoid_length, VD_JCL_A4)
VDMT_TWO_REALS(math_fillet_CC_ext_clothoid_in_length_radius_clothoid, VD_JCL_A5)
VDMT_TWO_REALS(math_fillet_CC_ext_clothoid_out_length_radius_clothoid, VD_JCL_A6)
VDMT_TWO_REALS(math_fillet_CC_ext_clothoid_ratio_radius_clothoid, VD_JCL_A7)
VDMT_TWO_REALS(math_fillet_fix_CC_ext_clothoid_clothoid_length, VD_JCS_A4)
VDMT_TWO_REALS(math_fillet_fix_CC_ext_clothoid_in_length_radius_clothoid, VD_JCS_A5)
VDMT_TWO_REALS(math_fillet_fix_CC_ext_clothoid_out_length_radius_clothoid, VD_JCS_A6)
VDMT_TWO_REALS(math_fillet_fix_CC_ext_clothoid_ratio_radius_clothoid, VD_JCS_A7)
VDMT_TWO_REALS(math_fillet_CC_int_clothoid_clothoid_length, VD_JCL_E4)
VDMT_TWO_REALS(math_fillet_CC_int_clothoid_in_length_radius_clothoid, VD_JCL_E5)
VDMT_TWO_REALS(math_fillet_CC_int_clothoid_out_length_radius_clothoid, VD_JCL_E6)
VDMT_TWO_REALS(math_fillet_CC_int_clothoid_ratio_radius_clothoid, VD_JCL_E7)

#define VDMT_A8(member, routine)                                                                             \
    int VdGeFillet::member(AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double r1, double r2, double r3,      \
                           int flag, VdGeSpiral& spiral1, AcGeCircArc2d& arc, VdGeSpiral& spiral2)           \
    {                                                                                                        \
        return ccA8(routine, c1, c2, r1, r2, r3, flag, spiral1, arc, spiral2);                               \
    }

VDMT_A8(math_fillet_CC_ext_clothoid_curve_clothoid_length_radius, VD_JCL_A8)
VDMT_A8(math_fillet_fix_CC_ext_clothoid_curve_clothoid_length_radius, VD_JCS_A8)
VDMT_A8(math_fillet_CC_int_clothoid_curve_clothoid_length_radius, VD_JCL_E8)

#define VDMT_A80(member, routine)                                                                            \
    int VdGeFillet::member(AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double length, double radius,         \
                           int flag, VdGeSpiral& spiral, AcGeCircArc2d& arc, AcGeVector2d& vector)           \
    {                                                                                                        \
        return ccA80(routine, c1, c2, length, radius, flag, spiral, arc, vector);                            \
    }

VDMT_A80(math_fillet_CC_ext_clothoid_curve_length_radius, VD_JCL_A80)
VDMT_A80(math_fillet_fix_CC_ext_clothoid_curve_length_radius, VD_JCS_A80)
VDMT_A80(math_fillet_CC_int_clothoid_curve_length_radius, VD_JCL_E80)

#define VDMT_A81(member, routine)                                                                            \
    int VdGeFillet::member(AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double length, double radius,         \
                           int flag, AcGeCircArc2d& arc, VdGeSpiral& spiral)                                 \
    {                                                                                                        \
        return ccA81(routine, c1, c2, length, radius, flag, arc, spiral);                                    \
    }

VDMT_A81(math_fillet_CC_ext_curve_clothoid_length_radius, VD_JCL_A81)
VDMT_A81(math_fillet_fix_CC_ext_curve_clothoid_length_radius, VD_JCS_A81)
VDMT_A81(math_fillet_CC_int_curve_clothoid_length_radius, VD_JCL_E81)
