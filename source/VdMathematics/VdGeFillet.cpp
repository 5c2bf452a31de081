/*
 * Fits arcs, pairs of spirals and spiral-arc-spiral groups between two tangents that meet at a
 * corner. The solvers copy their points into locals, pass the addresses to a native routine and
 * turn its numeric answer into AcGe arcs or VdGeSpiral objects. File-local helpers do this for
 * each shape of answer, so the public methods differ mainly in the routine they name and the
 * values they preset. The sign of a radius carries the sense: positive is clockwise. Apart from
 * the two that fill an array of arcs, the solvers return 1 or 0 and can pass the routine's own
 * code through an optional status pointer.
 */
#include "VdGeFillet.h"

#include "VdGeSpiral.h"
#include "VdNativeGuard.h"
#include "VdSpiralBlock.h"

#include "VdMathematicsNative.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
const double kTwoPi = 6.283185307179586476925286766559;

// Solutions of the multi-solution routines: records of centre x, y, signed radius, first
// point x, y, second point x, y.
const int kArcSolutionCapacity = 1000;
// Doubles per record. With 7, the record at i = 2 begins at element 14 and has its signed radius
// at element 16.
const int kArcSolutionRecord = 7;

// Start, corner and end as the six coordinates every tangent-tangent routine begins with.
struct TangentTriple
{
    // The routines take these values through non-const double pointers, so the const points are
    // copied and anything written back stays in the copy.
    TangentTriple(const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end)
        : sx(start.x), sy(start.y), cx(corner.x), cy(corner.y), ex(end.x), ey(end.y)
    {
    }
    double sx, sy, cx, cy, ex, ey;
};
// Expands to six separate arguments. The argument must be a named variable that outlives the call,
// because the addresses of its members are taken.
#define VD_TRIPLE(t) &(t).sx, &(t).sy, &(t).cx, &(t).cy, &(t).ex, &(t).ey

// A native single-arc answer: signed radius, centre, the tangent points on the first and the
// second tangent, arc length.
struct ArcAnswer
{
    // Each field can be input as well as answer: a caller that knows the radius, the length or a
    // tangent point presets it, and the rest start at zero.
    double radius = 0.0;
    double cx = 0.0;
    double cy = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    double length = 0.0;
};
// Follows the order of the last eight parameters of ArcRoutine. They are all double pointers, so a
// swapped pair would still compile and only show as wrong geometry.
#define VD_ARC_ANSWER(a) &(a).radius, &(a).cx, &(a).cy, &(a).x1, &(a).y1, &(a).x2, &(a).y2, &(a).length

// The arc from the first tangent point to the second about the centre: counter-clockwise,
// then its complement for a positive (clockwise) radius, so a clockwise fillet takes the
// short way between the tangent points.
void setSingleArc(AcGeCircArc2d& arc, const AcGePoint2d& center, double signedRadius,
                  const AcGePoint2d& first, const AcGePoint2d& second)
{
    // With the centre at the origin, first (0, 1) and second (1, 0), the counter-clockwise arc
    // from 90 to 360 degrees sweeps 270. For a positive radius the complement leaves the 90-degree
    // quarter between the two points.
    const double a1 = (first - center).angle();
    const double a2 = (second - center).angle();
    arc.set(center, std::fabs(signedRadius), a1, a2, AcGeVector2d::kXAxis, false);
    if (signedRadius > 0.0)
        arc.setToComplement();
}

// The arc fillets whose routine takes the answer right after start, corner and end.
using ArcRoutine = int (*)(double*, double*, double*, double*, double*, double*, double*, double*, double*,
                           double*, double*, double*, double*, double*);

// The answer comes in by value: the caller presets the known quantity, the routine works on this
// copy, and the caller sees only the finished arc and the code. Unless the code is 0 the arc stays
// as it was.
int solveArc(ArcRoutine routine, const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end,
             ArcAnswer answer, AcGeCircArc2d& arc, int* status)
{
    TangentTriple t(start, corner, end);
    // The -10 is the code for a call that ended in an exception; it is not 0, so it takes the same
    // failure path as a refusal by the routine.
    const int code = VD_NATIVE_CALL(-10, routine(VD_TRIPLE(t), VD_ARC_ANSWER(answer)));
    if (status)
        *status = code;
    if (code != 0)
        return 0;
    setSingleArc(arc, AcGePoint2d(answer.cx, answer.cy), answer.radius, AcGePoint2d(answer.x1, answer.y1),
                 AcGePoint2d(answer.x2, answer.y2));
    return 1;
}

using ArcThroughRoutine = int (*)(double*, double*, double*, double*, double*, double*, double*, double*,
                                  double*, double*, double*, double*, double*, double*, double*, double*);

// Does the same as solveArc for routines that want one extra point, whose coordinates go between
// the corner data and the answer. Nothing in the answer is preset here, since the point lies on
// the arc and is not a tangent point.
int solveArcThrough(ArcThroughRoutine routine, const AcGePoint2d& start, const AcGePoint2d& corner,
                    const AcGePoint2d& end, const AcGePoint2d& point, AcGeCircArc2d& arc, int* status)
{
    TangentTriple t(start, corner, end);
    double px = point.x, py = point.y;
    ArcAnswer answer;
    const int code = VD_NATIVE_CALL(-10, routine(VD_TRIPLE(t), &px, &py, VD_ARC_ANSWER(answer)));
    if (status)
        *status = code;
    if (code != 0)
        return 0;
    setSingleArc(arc, AcGePoint2d(answer.cx, answer.cy), answer.radius, AcGePoint2d(answer.x1, answer.y1),
                 AcGePoint2d(answer.x2, answer.y2));
    return 1;
}

// Appends one new arc per solution record.
void appendArcSolutions(const std::vector<double>& buffer, int count, AcGeVoidPointerArray& arcs)
{
    // The count comes from the native side. Limiting it to 0 to 1000 keeps the loop inside the
    // buffer, which holds exactly that many records.
    count = std::clamp(count, 0, kArcSolutionCapacity);
    for (int i = 0; i < count; ++i)
    {
        const double* r = &buffer[static_cast<size_t>(i) * kArcSolutionRecord];
        // The array holds bare pointers and nothing here deletes the arcs, so they pass to the
        // caller, who must free them.
        auto* arc = new AcGeCircArc2d;
        // The record has the centre first and the points after it, while setCurve wants start,
        // end, centre and then radius, hence the shuffled subscripts.
        VdGeFillet::setCurve(*arc, AcGePoint2d(r[3], r[4]), AcGePoint2d(r[5], r[6]), AcGePoint2d(r[0], r[1]),
                             r[2]);
        arcs.append(arc);
    }
}

// The frame of the two-spiral constructions: `call` runs the guarded native routine on the
// two spiral data records and answers its code; the spirals take the answer only when the
// code lies in [0, maxSuccess].
template <class Call>
int solveTwoSpirals(Call call, int maxSuccess, VdGeSpiral& first, VdGeSpiral& second, int* status)
{
    // The answer lands in local blocks first, so a refused code leaves both of the caller's
    // spirals untouched.
    VdSpiralBlock a, b;
    const int code = call(a, b);
    if (status)
        *status = code;
    // The code is reported before this test. A code of 2 passes under a limit of 3, but under a
    // limit of 1 it returns 0 while status still shows the 2.
    if (code < 0 || code > maxSuccess)
        return 0;
    a.setDataOf(first);
    b.setDataOf(second);
    return 1;
}

// Symmetric biclothoids succeed on 0 only; the asymmetric ones accept the solver's remarks 1
// to 3, the one from an end point only 1.
const int kSymmetricMax = 0;
const int kUnsymmetricMax = 3;
const int kUnsymmetricEndMax = 1;
// Clothoid-arc-clothoid groups accept the remarks 1 to 3.
const int kGroupMax = 3;
// How far, relative to the solved radius, the arc through the spirals' ends may stray from it.
const double kGroupArcRadiusTolerance = 1e-9;

// The clothoid-arc-clothoid answer besides the two spirals.
struct GroupAnswer
{
    // The centre is an input only for groupByRadiusCenter, which presets it; the other group
    // helpers just receive it.
    double cx = 0.0;
    double cy = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    double arcLength = 0.0;
    // Each spiral's data is followed by one more argument in the routines' parameter lists. These
    // two slots fill those places and are not read afterwards.
    double unused[2] = {0.0, 0.0};
    // Preset by the helpers that are given a radius and answered by the routine in groupByPoint.
    // Its sign sets the sense of the group's arc.
    double radius = 0.0;
};

// The group's arc: about the centre, from the first tangent point over the arc length the
// solver answers, clockwise for a positive radius. Between two distinct tangent points this is
// the single-arc construction; when the spirals take the whole turn it is the arc of no length
// where they meet, which the two tangent points alone cannot tell from a full circle.
void setGroupArc(AcGeCircArc2d& arc, const GroupAnswer& g)
{
    const AcGePoint2d centre(g.cx, g.cy);
    const double r = std::fabs(g.radius);
    const bool clockwise = g.radius > 0.0;
    // Only the first tangent point is used for an angle; the far end follows from the arc length.
    const double a1 = (AcGePoint2d(g.x1, g.y1) - centre).angle();
    // A length of 50 on a radius of 100 gives a sweep of 0.5 radians. The test on r avoids a
    // division by zero, and the clamp holds the sweep between nothing and one full turn.
    const double sweep = r > 0.0 ? std::clamp(g.arcLength / r, 0.0, kTwoPi) : 0.0;
    // A clockwise arc measures its angles clockwise from the reference vector.
    const double start = clockwise ? -a1 : a1;
    // For a first tangent point straight above the centre a1 is pi/2. A clockwise arc then starts
    // at -pi/2, which is the same point once angles are counted clockwise, and adding the sweep
    // moves it to the right.
    arc.set(centre, r, start, start + sweep, AcGeVector2d::kXAxis, clockwise);
}

using GroupLengthRoutine = decltype(&VD_JCL_D1);
using GroupCenterRoutine = decltype(&VD_JCL_D2);
using GroupPointRoutine = decltype(&VD_JCL_D3);

// Solves the group from its radius and two spiral lengths, builds the arc about the solved centre,
// then tries to replace it with one through the actual ends of the spirals. The refinement is
// optional: once the code is accepted the result is 1, whichever arc is kept.
int groupByRadiusLength(GroupLengthRoutine routine, const AcGePoint2d& start, const AcGePoint2d& corner,
                        const AcGePoint2d& end, double entryLength, double radius, double exitLength,
                        VdGeSpiral& entry, AcGeCircArc2d& arc, VdGeSpiral& exit, int* status)
{
    TangentTriple t(start, corner, end);
    GroupAnswer g;
    g.radius = radius;
    VdSpiralBlock a, b;
    // The routine wants both lengths before the radius, unlike this function's own parameter
    // order. All three are addresses of doubles, so the compiler would not notice them exchanged.
    const int code =
        VD_NATIVE_CALL(-10, routine(VD_TRIPLE(t), &entryLength, &exitLength, &g.radius, &g.cx, &g.cy, &g.x1,
                                    &g.y1, &g.x2, &g.y2, &g.arcLength, VDMT_SPIRAL_DATA(a), &g.unused[0],
                                    VDMT_SPIRAL_DATA(b), &g.unused[1]));
    if (status)
        *status = code;
    if (code < 0 || code > kGroupMax)
        return 0;
    a.setDataOf(entry);
    b.setDataOf(exit);

    // The arc's ends are moved onto the spirals' ends, so the group joins without gaps.
    setGroupArc(arc, g);
    // The three samples are the arc's start, middle and end. The two ends may be replaced below,
    // while the middle stays and fixes which way the new arc bulges.
    AcGePoint2dArray samples;
    arc.getSamplePoints(3, samples);
    if (samples.length() != 3)
        return 1;
    // A spiral without length has no end to join, so the arc's own start stays as the first
    // sample.
    if (entry.baseLength() > 0.0)
    {
        // The end of the entry spiral itself: a caller's offset describes a parallel curve,
        // whose end is not where the arc begins.
        VdGeSpiral plain(entry);
        plain.setOffset(0.0);
        double len = 0.0;
        AcGePoint2d p;
        // If the spiral cannot give its end, the sample is put absurdly far away. A circle through
        // that point has an enormous radius, so the test below refuses it and the arc about the
        // centre stays.
        if (plain.math_getLength(len) >= 0 && plain.math_getPointAtDist(len, p) >= 0)
            samples[0] = p;
        else
            samples[0] = AcGePoint2d(-1e20, -1e20);
    }
    // The exit spiral's base point serves as the arc's far end, so no length has to be evaluated
    // on this side.
    if (exit.baseLength() > 0.0)
        samples[2] = exit.basePoint();
    // Three points that lie too close together to fix a circle (an arc of no or almost no
    // length) would give an arc of another radius or none; the arc about the centre stays then.
    AcGeCircArc2d through(arc);
    through.set(samples[0], samples[1], samples[2]);
    const double r = std::fabs(g.radius);
    // The limit is relative: for a radius of 500 the new arc may differ by at most 5e-7. The sense
    // is compared as well, because an arc of the right radius could still run the other way round.
    if (std::fabs(through.radius() - r) <= kGroupArcRadiusTolerance * r &&
        through.isClockWise() == arc.isClockWise())
        arc = through;
    return 1;
}

// Solves the group from a given radius and centre, and fits the answer into the caller's arc
// instead of building a new one. The arc is therefore also an input: its reference vector and its
// sense must be set before the call.
int groupByRadiusCenter(GroupCenterRoutine routine, const AcGePoint2d& start, const AcGePoint2d& corner,
                        const AcGePoint2d& end, double radius, const AcGePoint2d& center, VdGeSpiral& entry,
                        AcGeCircArc2d& arc, VdGeSpiral& exit, int* status)
{
    TangentTriple t(start, corner, end);
    GroupAnswer g;
    g.radius = radius;
    g.cx = center.x;
    g.cy = center.y;
    VdSpiralBlock a, b;
    // The radius and centre go in through the answer record and are read back from it afterwards,
    // so the arc uses whatever values the routine leaves there.
    const int code = VD_NATIVE_CALL(-10, routine(VD_TRIPLE(t), &g.radius, &g.cx, &g.cy, &g.x1, &g.y1, &g.x2,
                                                 &g.y2, &g.arcLength, VDMT_SPIRAL_DATA(a), &g.unused[0],
                                                 VDMT_SPIRAL_DATA(b), &g.unused[1]));
    if (code < 0 || code > kGroupMax)
        return 0;
    // Reached only with an accepted code from 0 to 3. On a refusal the function has already
    // returned 0, with status, spirals and arc as they were.
    if (status)
        *status = code;
    a.setDataOf(entry);
    b.setDataOf(exit);

    // The caller's arc keeps its sense; its angles are measured from its reference vector in
    // that sense.
    const AcGePoint2d c(g.cx, g.cy);
    // AcGe arc angles count from the reference vector and not from the x axis, so its direction is
    // subtracted from both tangent point angles.
    const double ref = arc.refVec().angle();
    double a1 = (AcGePoint2d(g.x1, g.y1) - c).angle() - ref;
    double a2 = (AcGePoint2d(g.x2, g.y2) - c).angle() - ref;
    if (arc.isClockWise())
    {
        a1 = -a1;
        a2 = -a2;
    }
    // Brings the angle into the range from 0 up to one turn. The inner fmod can leave a negative
    // value: -pi/2 becomes 3*pi/2 after the turn is added, and the outer fmod removes the extra
    // turn from values that were already positive.
    a1 = std::fmod(std::fmod(a1, kTwoPi) + kTwoPi, kTwoPi);
    a2 = std::fmod(std::fmod(a2, kTwoPi) + kTwoPi, kTwoPi);
    // Turning the arc's way, the sweep is the solver's arc length over the radius: the tangent
    // points of spirals that take the whole turn coincide, and their angles alone could make a
    // full circle of that arc of no length.
    const double r = std::fabs(g.radius);
    // Applies only if the caller's arc turns the way the solved radius says. With a1 = 1, length
    // 50 and radius 100, a2 becomes 1.5. An arc that turns the other way keeps the angle of the
    // second tangent point, since the solved length does not describe its sweep.
    if (arc.isClockWise() == (g.radius > 0.0) && r > 0.0)
        a2 = a1 + std::clamp(g.arcLength / r, 0.0, kTwoPi);
    arc.setCenter(c);
    arc.setAngles(a1, a2);
    arc.setRadius(std::fabs(g.radius));
    return 1;
}

// Solves the group from a point and three further values, which are handed to the routine
// unchanged and in the order given. The radius is not known beforehand here; it is part of the
// answer.
int groupByPoint(GroupPointRoutine routine, const AcGePoint2d& start, const AcGePoint2d& corner,
                 const AcGePoint2d& end, const AcGePoint2d& point, double value1, double value2,
                 double value3, VdGeSpiral& entry, AcGeCircArc2d& arc, VdGeSpiral& exit, int* status)
{
    TangentTriple t(start, corner, end);
    double px = point.x, py = point.y;
    GroupAnswer g;
    VdSpiralBlock a, b;
    // In this parameter list the radius comes after the arc length, whereas the other two group
    // routines take it before the centre.
    const int code =
        VD_NATIVE_CALL(-10, routine(VD_TRIPLE(t), &px, &py, &value1, &value2, &value3, &g.cx, &g.cy, &g.x1,
                                    &g.y1, &g.x2, &g.y2, &g.arcLength, &g.radius, VDMT_SPIRAL_DATA(a),
                                    &g.unused[0], VDMT_SPIRAL_DATA(b), &g.unused[1]));
    if (code < 0 || code > kGroupMax)
        return 0;
    if (status)
        *status = code;
    a.setDataOf(entry);
    b.setDataOf(exit);
    // The arc is built from the solved centre and length alone; the adjustment to the spirals'
    // ends that groupByRadiusLength makes is not applied here.
    setGroupArc(arc, g);
    return 1;
}
} // namespace

// Extends both segments to endless lines and takes their crossing as the corner, so the segments
// need not touch. For (0,0)-(10,0) and (20,5)-(20,30) the corner is (20,0), the start (0,0) and
// the end (20,30). The three outputs are written only on success.
int VdGeFillet::math_getConer(const AcGeLineSeg2d& first, const AcGeLineSeg2d& second, AcGePoint2d& start,
                              AcGePoint2d& corner, AcGePoint2d& end)
{
    // A segment of no length has no direction, so no line could be laid through it.
    if (first.length() == 0.0 || second.length() == 0.0)
        return 0;
    const AcGeLine2d line1(first.startPoint(), first.endPoint());
    const AcGeLine2d line2(second.startPoint(), second.endPoint());
    AcGePoint2d pi;
    // Parallel lines have no single crossing, and the method then returns 0.
    if (!line1.intersectWith(line2, pi, AcGeContext::gTol))
        return 0;
    // The end farther from the corner; the start point when both are equally far.
    auto farEnd = [&pi](const AcGeLineSeg2d& seg)
    {
        const AcGePoint2d s = seg.startPoint(), e = seg.endPoint();
        return e.distanceTo(pi) > s.distanceTo(pi) ? e : s;
    };
    start = farEnd(first);
    end = farEnd(second);
    corner = pi;
    return 1;
}

// Arc fillets between two tangents.

int VdGeFillet::math_fillet_TT_arc_radius(const AcGePoint2d& start, const AcGePoint2d& corner,
                                          const AcGePoint2d& end, double radius, AcGeCircArc2d& arc,
                                          int* status)
{
    // The radius enters through the answer record, and the sense of the arc is taken from the
    // signed radius that the routine leaves in the same field.
    ArcAnswer answer;
    answer.radius = radius;
    return solveArc(&VD_JCL_C1, start, corner, end, answer, arc, status);
}

int VdGeFillet::math_fillet_TT_arc_length(const AcGePoint2d& start, const AcGePoint2d& corner,
                                          const AcGePoint2d& end, double length, AcGeCircArc2d& arc,
                                          int* status)
{
    // Only the length is preset. The radius goes in as zero and must come back solved, because
    // setSingleArc builds the arc from it and not from the length.
    ArcAnswer answer;
    answer.length = length;
    return solveArc(&VD_JCL_C2, start, corner, end, answer, arc, status);
}

int VdGeFillet::math_fillet_TT_arc_point_start(const AcGePoint2d& start, const AcGePoint2d& corner,
                                               const AcGePoint2d& end, const AcGePoint2d& point,
                                               AcGeCircArc2d& arc, int* status)
{
    // The given point is preset as the tangent point on the first tangent, and the arc is later
    // built from x1 and y1 as the routine returns them.
    ArcAnswer answer;
    answer.x1 = point.x;
    answer.y1 = point.y;
    return solveArc(&VD_JCL_C3, start, corner, end, answer, arc, status);
}

int VdGeFillet::math_fillet_TT_arc_point_end(const AcGePoint2d& start, const AcGePoint2d& corner,
                                             const AcGePoint2d& end, const AcGePoint2d& point,
                                             AcGeCircArc2d& arc, int* status)
{
    // Mirrors the start variant: the known tangent point lies on the second tangent and so goes
    // into x2 and y2.
    ArcAnswer answer;
    answer.x2 = point.x;
    answer.y2 = point.y;
    return solveArc(&VD_JCL_C4, start, corner, end, answer, arc, status);
}

int VdGeFillet::math_fillet_TT_arc_point_on(const AcGePoint2d& start, const AcGePoint2d& corner,
                                            const AcGePoint2d& end, const AcGePoint2d& point,
                                            AcGeCircArc2d& arc, int* status)
{
    // The point lies somewhere along the arc, so it cannot be preset in a tangent point field and
    // needs the helper with the extra argument.
    return solveArcThrough(&VD_JCL_C5, start, corner, end, point, arc, status);
}

int VdGeFillet::math_fillet_fix_TT_arc_radius(const AcGePoint2d& start, const AcGePoint2d& corner,
                                              const AcGePoint2d& end, double radius, AcGeCircArc2d& arc,
                                              int* status)
{
    // This and the following four methods repeat the five above step by step, with the VD_JCS
    // routines in place of the VD_JCL ones. A change to how inputs are preset belongs in both
    // sets.
    ArcAnswer answer;
    answer.radius = radius;
    return solveArc(&VD_JCS_C1, start, corner, end, answer, arc, status);
}

int VdGeFillet::math_fillet_fix_TT_arc_length(const AcGePoint2d& start, const AcGePoint2d& corner,
                                              const AcGePoint2d& end, double length, AcGeCircArc2d& arc,
                                              int* status)
{
    ArcAnswer answer;
    answer.length = length;
    return solveArc(&VD_JCS_C2, start, corner, end, answer, arc, status);
}

int VdGeFillet::math_fillet_fix_TT_arc_point_start(const AcGePoint2d& start, const AcGePoint2d& corner,
                                                   const AcGePoint2d& end, const AcGePoint2d& point,
                                                   AcGeCircArc2d& arc, int* status)
{
    ArcAnswer answer;
    answer.x1 = point.x;
    answer.y1 = point.y;
    return solveArc(&VD_JCS_C3, start, corner, end, answer, arc, status);
}

int VdGeFillet::math_fillet_fix_TT_arc_point_end(const AcGePoint2d& start, const AcGePoint2d& corner,
                                                 const AcGePoint2d& end, const AcGePoint2d& point,
                                                 AcGeCircArc2d& arc, int* status)
{
    ArcAnswer answer;
    answer.x2 = point.x;
    answer.y2 = point.y;
    return solveArc(&VD_JCS_C4, start, corner, end, answer, arc, status);
}

int VdGeFillet::math_fillet_fix_TT_arc_point_on(const AcGePoint2d& start, const AcGePoint2d& corner,
                                                const AcGePoint2d& end, const AcGePoint2d& point,
                                                AcGeCircArc2d& arc, int* status)
{
    return solveArcThrough(&VD_JCS_C5, start, corner, end, point, arc, status);
}

int VdGeFillet::math_fillet_TT_arc_point_on(const AcGePoint2d& start, const AcGePoint2d& corner,
                                            const AcGePoint2d& end, const AcGePoint2d& point,
                                            AcGeVoidPointerArray& arcs, double value, int* status)
{
    // Empties the list before solving, so after a failure it holds no old results. Only the
    // pointers are dropped; arcs from an earlier call still have to be freed by whoever owns them.
    arcs.setLogicalLength(0);
    TangentTriple t(start, corner, end);
    double px = point.x, py = point.y;
    // Room for 1000 records of 7 doubles, 7000 in all. The routine is given no capacity, so the
    // size rests on these two constants.
    std::vector<double> buffer(static_cast<size_t>(kArcSolutionCapacity) * kArcSolutionRecord, 0.0);
    int count = 0;
    int code = 0;
    // An exception leaves the method at once with -10, before status is written. Callers therefore
    // have three results to tell apart: 1 for solved, 0 for a refusal and -10 for an exception.
    try
    {
        code = VD_JCL_C5S(VD_TRIPLE(t), &px, &py, buffer.data(), &count, &value);
    }
    catch (...)
    {
        vdmt::reportNativeException(__FILE__, __LINE__);
        return -10;
    }
    if (status)
        *status = code;
    if (code != 0)
        return 0;
    appendArcSolutions(buffer, count, arcs);
    return 1;
}

// Returns the routine's own code, not the 1 or 0 of the overload above, so here a 0 does not by
// itself mean failure. It has no status pointer.
int VdGeFillet::math_fillet_TT_arc_point_on(const AcGePoint2d& start, const AcGePoint2d& corner,
                                            const AcGePoint2d& end, const AcGePoint2d& point,
                                            AcGeVoidPointerArray& arcs)
{
    arcs.setLogicalLength(0);
    TangentTriple t(start, corner, end);
    double px = point.x, py = point.y;
    std::vector<double> buffer(static_cast<size_t>(kArcSolutionCapacity) * kArcSolutionRecord, 0.0);
    int count = 0;
    const int code = VD_NATIVE_CALL(-10, VD_JCL_C6(VD_TRIPLE(t), &px, &py, buffer.data(), &count));
    // Runs whatever the code is: the number of arcs depends on count alone, which stays 0 if the
    // routine never sets it.
    appendArcSolutions(buffer, count, arcs);
    return code;
}

// Arc builders.

void VdGeFillet::setCurve(AcGeCircArc2d& arc, AcGePoint2d start, AcGePoint2d end, double length,
                          double radius)
{
    // The angle below is length over radius, so a zero radius has no answer and the arc is left
    // unchanged.
    if (radius == 0.0)
        return;
    // A positive radius turns clockwise: a negative bulge.
    const double bulge = std::tan(-(length / radius) / 4.0);
    // A bulge is the tangent of a quarter of the included angle. For length 15.708 and radius 10
    // the angle is 1.5708, a quarter turn, and the bulge is -0.4142. The final false makes set
    // read the number as that tangent and not as a height above the chord.
    arc.set(start, end, bulge, false);
}

// The pointer forms forward to the reference forms and dereference without a test, so the arc must
// not be null.
void VdGeFillet::setCurve(AcGeCircArc2d* arc, AcGePoint2d start, AcGePoint2d end, double length,
                          double radius)
{
    setCurve(*arc, start, end, length, radius);
}

// Builds the arc through three points: start, a point on the circle halfway between, and end. Only
// the sign of the radius is used; the size comes from the distance between start and centre.
void VdGeFillet::setCurve(AcGeCircArc2d& arc, AcGePoint2d start, AcGePoint2d end, AcGePoint2d center,
                          double radius)
{
    const AcGePoint2d middle = start + (end - start) * 0.5;
    const double d = start.distanceTo(center);
    AcGeVector2d u = middle - center;
    // The middle of the chord falls on the centre, so it gives no direction towards the arc. If
    // start and end coincide as well, no circle is defined and the arc stays unchanged.
    if (u.isZeroLength(AcGeContext::gTol))
    {
        // Start and end opposite each other: the half circle, on the side the sense asks for.
        if ((end - start).isZeroLength(AcGeContext::gTol))
            return;
        u = (end - start).perpVector();
    }
    u = u.normal(AcGeContext::gTol);
    // The first attempt goes through the point on the chord's side of the centre, which gives the
    // shorter arc.
    arc.set(start, center + u * d, end);
    // If the sense is wrong, the opposite point gives the longer arc between the same ends. For
    // centre (0,0), start (1,0), end (0,1) and a positive radius, the first try runs
    // counter-clockwise, so the arc is rebuilt through (-0.707,-0.707) and turns 270 degrees
    // clockwise.
    if ((radius > 0.0) != arc.isClockWise())
        arc.set(start, center - u * d, end);
}

void VdGeFillet::setCurve(AcGeCircArc2d* arc, AcGePoint2d start, AcGePoint2d end, AcGePoint2d center,
                          double radius)
{
    setCurve(*arc, start, end, center, radius);
}

// Biclothoids between two tangents.

#define VD_BICLOTHOID(routine, maxSuccess, ...)                                                              \
    solveTwoSpirals(                                                                                         \
        [&](VdSpiralBlock& a, VdSpiralBlock& b)                                                              \
        {                                                                                                    \
            return VD_NATIVE_CALL(                                                                           \
                -10, routine(VD_TRIPLE(t), __VA_ARGS__, VDMT_SPIRAL_DATA(a), VDMT_SPIRAL_DATA(b)));          \
        },                                                                                                   \
        (maxSuccess), first, second, status)

// VD_BICLOTHOID uses the names t, first, second and status from the surrounding function, so each
// method that calls it must have them under exactly these names.
int VdGeFillet::math_fillet_TT_symmetrical_biclothoid_radius(const AcGePoint2d& start,
                                                             const AcGePoint2d& corner,
                                                             const AcGePoint2d& end, double radius,
                                                             VdGeSpiral& first, VdGeSpiral& second,
                                                             int* status)
{
    TangentTriple t(start, corner, end);
    // Slots for arguments that the routine requires but this method does not pass on. Their number
    // belongs to the routine's parameter list, so it differs between the methods below.
    double u[4] = {};
    return VD_BICLOTHOID(VD_JCL_B1, kSymmetricMax, &radius, &u[0], &u[1], &u[2], &u[3]);
}

int VdGeFillet::math_fillet_TT_symmetrical_biclothoid_point_start(const AcGePoint2d& start,
                                                                  const AcGePoint2d& corner,
                                                                  const AcGePoint2d& end,
                                                                  const AcGePoint2d& point, VdGeSpiral& first,
                                                                  VdGeSpiral& second, int* status)
{
    TangentTriple t(start, corner, end);
    double px = point.x, py = point.y;
    double u[4] = {};
    // The point takes two arguments where the radius variant has one; the spirals and the code are
    // then handled identically.
    return VD_BICLOTHOID(VD_JCL_B2, kSymmetricMax, &px, &py, &u[0], &u[1], &u[2], &u[3]);
}

int VdGeFillet::math_fillet_TT_symmetrical_biclothoid_point_end(const AcGePoint2d& start,
                                                                const AcGePoint2d& corner,
                                                                const AcGePoint2d& end,
                                                                const AcGePoint2d& point, VdGeSpiral& first,
                                                                VdGeSpiral& second, int* status)
{
    TangentTriple t(start, corner, end);
    double px = point.x, py = point.y;
    double u[4] = {};
    return VD_BICLOTHOID(VD_JCL_B3, kSymmetricMax, &px, &py, &u[0], &u[1], &u[2], &u[3]);
}

int VdGeFillet::math_fillet_TT_symmetrical_biclothoid_length(const AcGePoint2d& start,
                                                             const AcGePoint2d& corner,
                                                             const AcGePoint2d& end, double length,
                                                             VdGeSpiral& first, VdGeSpiral& second,
                                                             int* status)
{
    TangentTriple t(start, corner, end);
    double u[5] = {};
    // Besides the length this routine takes five more values, one more than the radius and point
    // variants.
    return VD_BICLOTHOID(VD_JCL_B4, kSymmetricMax, &length, &u[0], &u[1], &u[2], &u[3], &u[4]);
}

int VdGeFillet::math_fillet_TT_unsymmetrical_biclothoid_point_start(
    const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, const AcGePoint2d& point,
    double ratio, VdGeSpiral& first, VdGeSpiral& second, int* status)
{
    TangentTriple t(start, corner, end);
    double px = point.x, py = point.y;
    double u[6] = {};
    // The limit of 3 lets codes 1 to 3 through as success, so a caller who needs to tell them from
    // a plain 0 must look at status.
    return VD_BICLOTHOID(VD_JCL_B5, kUnsymmetricMax, &px, &py, &ratio, &u[0], &u[1], &u[2], &u[3], &u[4],
                         &u[5]);
}

int VdGeFillet::math_fillet_TT_unsymmetrical_biclothoid_radius(const AcGePoint2d& start,
                                                               const AcGePoint2d& corner,
                                                               const AcGePoint2d& end, double value1,
                                                               double value2, VdGeSpiral& first,
                                                               VdGeSpiral& second, int* status)
{
    TangentTriple t(start, corner, end);
    double u[6] = {};
    // The two values are passed on in the caller's order; nothing here checks or exchanges them.
    return VD_BICLOTHOID(VD_JCL_B7, kUnsymmetricMax, &value1, &value2, &u[0], &u[1], &u[2], &u[3], &u[4],
                         &u[5]);
}

int VdGeFillet::math_fillet_TT_unsymmetrical_biclothoid_length(const AcGePoint2d& start,
                                                               const AcGePoint2d& corner,
                                                               const AcGePoint2d& end, double length1,
                                                               double length2, VdGeSpiral& first,
                                                               VdGeSpiral& second, int* status)
{
    TangentTriple t(start, corner, end);
    double u[5] = {};
    return VD_BICLOTHOID(VD_JCL_B8, kUnsymmetricMax, &length1, &length2, &u[0], &u[1], &u[2], &u[3], &u[4]);
}

int VdGeFillet::math_fillet_TT_unsymmetrical_biclothoid_point_end(
    const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, const AcGePoint2d& point,
    double ratio, VdGeSpiral& first, VdGeSpiral& second, int* status)
{
    TangentTriple t(start, corner, end);
    double px = point.x, py = point.y;
    double u[6] = {};
    // Takes the same arguments as the start variant but a stricter limit: codes 2 and 3 count as
    // success there and as failure here.
    return VD_BICLOTHOID(VD_JCL_B9, kUnsymmetricEndMax, &px, &py, &ratio, &u[0], &u[1], &u[2], &u[3], &u[4],
                         &u[5]);
}

int VdGeFillet::math_fillet_fix_TT_symmetrical_biclothoid_radius(const AcGePoint2d& start,
                                                                 const AcGePoint2d& corner,
                                                                 const AcGePoint2d& end, double radius,
                                                                 VdGeSpiral& first, VdGeSpiral& second,
                                                                 int* status)
{
    TangentTriple t(start, corner, end);
    double u[4] = {};
    // From here to the last biclothoid method the VD_JCS routines replace the VD_JCL ones, with
    // the same scratch sizes and the same success limits.
    return VD_BICLOTHOID(VD_JCS_B1, kSymmetricMax, &radius, &u[0], &u[1], &u[2], &u[3]);
}

int VdGeFillet::math_fillet_fix_TT_symmetrical_biclothoid_point_start(
    const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, const AcGePoint2d& point,
    VdGeSpiral& first, VdGeSpiral& second, int* status)
{
    TangentTriple t(start, corner, end);
    double px = point.x, py = point.y;
    double u[4] = {};
    return VD_BICLOTHOID(VD_JCS_B2, kSymmetricMax, &px, &py, &u[0], &u[1], &u[2], &u[3]);
}

int VdGeFillet::math_fillet_fix_TT_symmetrical_biclothoid_point_end(
    const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, const AcGePoint2d& point,
    VdGeSpiral& first, VdGeSpiral& second, int* status)
{
    TangentTriple t(start, corner, end);
    double px = point.x, py = point.y;
    double u[4] = {};
    return VD_BICLOTHOID(VD_JCS_B3, kSymmetricMax, &px, &py, &u[0], &u[1], &u[2], &u[3]);
}

int VdGeFillet::math_fillet_fix_TT_symmetrical_biclothoid_length(const AcGePoint2d& start,
                                                                 const AcGePoint2d& corner,
                                                                 const AcGePoint2d& end, double length,
                                                                 VdGeSpiral& first, VdGeSpiral& second,
                                                                 int* status)
{
    TangentTriple t(start, corner, end);
    double u[5] = {};
    return VD_BICLOTHOID(VD_JCS_B4, kSymmetricMax, &length, &u[0], &u[1], &u[2], &u[3], &u[4]);
}

int VdGeFillet::math_fillet_fix_TT_unsymmetrical_biclothoid_point_start(
    const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, const AcGePoint2d& point,
    double ratio, VdGeSpiral& first, VdGeSpiral& second, int* status)
{
    TangentTriple t(start, corner, end);
    double px = point.x, py = point.y;
    double u[6] = {};
    // The ratio is this method's own copy, so a value written through its address does not reach
    // the caller.
    return VD_BICLOTHOID(VD_JCS_B5, kUnsymmetricMax, &px, &py, &ratio, &u[0], &u[1], &u[2], &u[3], &u[4],
                         &u[5]);
}

int VdGeFillet::math_fillet_fix_TT_unsymmetrical_biclothoid_radius(const AcGePoint2d& start,
                                                                   const AcGePoint2d& corner,
                                                                   const AcGePoint2d& end, double value1,
                                                                   double value2, VdGeSpiral& first,
                                                                   VdGeSpiral& second, int* status)
{
    TangentTriple t(start, corner, end);
    double u[6] = {};
    return VD_BICLOTHOID(VD_JCS_B7, kUnsymmetricMax, &value1, &value2, &u[0], &u[1], &u[2], &u[3], &u[4],
                         &u[5]);
}

int VdGeFillet::math_fillet_fix_TT_unsymmetrical_biclothoid_length(const AcGePoint2d& start,
                                                                   const AcGePoint2d& corner,
                                                                   const AcGePoint2d& end, double length1,
                                                                   double length2, VdGeSpiral& first,
                                                                   VdGeSpiral& second, int* status)
{
    TangentTriple t(start, corner, end);
    double u[5] = {};
    return VD_BICLOTHOID(VD_JCS_B8, kUnsymmetricMax, &length1, &length2, &u[0], &u[1], &u[2], &u[3], &u[4]);
}

int VdGeFillet::math_fillet_fix_TT_unsymmetrical_biclothoid_point_end(
    const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, const AcGePoint2d& point,
    double ratio, VdGeSpiral& first, VdGeSpiral& second, int* status)
{
    TangentTriple t(start, corner, end);
    double px = point.x, py = point.y;
    double u[6] = {};
    // Keeps the stricter limit of 1, as its VD_JCL counterpart does.
    return VD_BICLOTHOID(VD_JCS_B9, kUnsymmetricEndMax, &px, &py, &ratio, &u[0], &u[1], &u[2], &u[3], &u[4],
                         &u[5]);
}

// Clothoid-arc-clothoid groups between two tangents.

int VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_length(
    const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, double entryLength,
    double radius, double exitLength, VdGeSpiral& entry, AcGeCircArc2d& arc, VdGeSpiral& exit, int* status)
{
    // The caller's order of entry length, radius and exit length is kept up to the helper, which
    // rearranges it for the routine.
    return groupByRadiusLength(&VD_JCL_D1, start, corner, end, entryLength, radius, exitLength, entry, arc,
                               exit, status);
}

int VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_center(
    const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, double radius,
    const AcGePoint2d& center, VdGeSpiral& entry, AcGeCircArc2d& arc, VdGeSpiral& exit, int* status)
{
    // Unlike the other group methods, this one needs an arc whose sense and reference vector are
    // already set.
    return groupByRadiusCenter(&VD_JCL_D2, start, corner, end, radius, center, entry, arc, exit, status);
}

int VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_point_start(
    const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, const AcGePoint2d& point,
    double value1, double value2, double value3, VdGeSpiral& entry, AcGeCircArc2d& arc, VdGeSpiral& exit,
    int* status)
{
    return groupByPoint(&VD_JCL_D3, start, corner, end, point, value1, value2, value3, entry, arc, exit,
                        status);
}

int VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_point_end(
    const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, const AcGePoint2d& point,
    double value1, double value2, double value3, VdGeSpiral& entry, AcGeCircArc2d& arc, VdGeSpiral& exit,
    int* status)
{
    // Differs from the start variant only in the routine; both must share one signature, because
    // the helper's parameter type is taken from VD_JCL_D3.
    return groupByPoint(&VD_JCL_D4, start, corner, end, point, value1, value2, value3, entry, arc, exit,
                        status);
}

int VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_length_reverse(
    const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, double entryLength,
    double radius, double exitLength, VdGeSpiral& entry, AcGeCircArc2d& arc, VdGeSpiral& exit, int* status)
{
    // The reverse methods go through the same helpers with the routines ending in S, so the
    // accepted codes and the way the arc is built are the same as in the forward ones.
    return groupByRadiusLength(&VD_JCL_D1S, start, corner, end, entryLength, radius, exitLength, entry, arc,
                               exit, status);
}

int VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_center_reverse(
    const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, double radius,
    const AcGePoint2d& center, VdGeSpiral& entry, AcGeCircArc2d& arc, VdGeSpiral& exit, int* status)
{
    // The sense of the caller's arc is kept here too; the reverse routine does not flip it.
    return groupByRadiusCenter(&VD_JCL_D2S, start, corner, end, radius, center, entry, arc, exit, status);
}

int VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_point_start_reverse(
    const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, const AcGePoint2d& point,
    double value1, double value2, double value3, VdGeSpiral& entry, AcGeCircArc2d& arc, VdGeSpiral& exit,
    int* status)
{
    return groupByPoint(&VD_JCL_D3S, start, corner, end, point, value1, value2, value3, entry, arc, exit,
                        status);
}

int VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_point_end_reverse(
    const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, const AcGePoint2d& point,
    double value1, double value2, double value3, VdGeSpiral& entry, AcGeCircArc2d& arc, VdGeSpiral& exit,
    int* status)
{
    // The three values keep their order for the end point and the reverse form alike; any
    // difference in how they are used lies in the routine.
    return groupByPoint(&VD_JCL_D4S, start, corner, end, point, value1, value2, value3, entry, arc, exit,
                        status);
}
