/*
 * Joins two tangents at a corner with a curve, with spirals around a curve or with two spirals,
 * and works back from a picked point to the dimensions such a join needs. The public methods first
 * get the corner P1, PI, P2, either from two segments or from the tangents beside a group in a
 * plan, then pick the shape from the record and leave the geometry to VdGeFillet. The building
 * methods test the result against the corner before they trim the segments and allocate elements,
 * while the by-point methods change only the record's lengths and radius. Results stay in locals
 * until the last check has passed.
 */
#include "VdMtAlignment.h"

#include "VdGeFillet.h"
#include "VdGeSpiral.h"
#include "VdRsEntity.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdSt.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <cmath>

namespace
{
using PIInfo = VdRsAlignmentPlan::PIInfo;

// -1e20 marks an unset double of a PI record.
bool mtFilletIsSet(double value)
{
    // The threshold lies a decade above the marker, so no exact comparison is needed: -1e20 gives
    // false, while 0.0 and a negative radius such as -250.0 both count as set.
    return value > -1e19;
}

// Measures against the global point tolerance, so a computed base length that is off zero by
// rounding still counts as none. Lengths stored in a record are compared with exactly 0.0 instead.
bool mtFilletIsZero(double value)
{
    return std::fabs(value) <= AcGeContext::gTol.equalPoint();
}

// The fillet starts on P1 - PI and ends on PI - P2.
bool mtFilletAccepted(const AcGePoint2d& p1, const AcGePoint2d& pi, const AcGePoint2d& p2, const AcGePoint2d& start,
                      const AcGePoint2d& end)
{
    // The bounded segment type matters, since a full line would also accept points on its
    // extension. With P1 100 units from the PI, a fillet that needs 120 units of back tangent
    // starts beyond P1 and is refused.
    return AcGeLineSeg2d(p1, pi).isOn(start, AcGeContext::gTol) && AcGeLineSeg2d(pi, p2).isOn(end, AcGeContext::gTol);
}

// A picked point on a corner point cannot define a fillet.
bool mtFilletPointUsable(const AcGePoint2d& point, const AcGePoint2d& p1, const AcGePoint2d& pi,
                         const AcGePoint2d& p2)
{
    // A start or end on the PI would mean a tangent length of zero, from which no radius follows.
    // The by-point methods ask this before a solver sees the point.
    return !point.isEqualTo(pi, AcGeContext::gTol) && !point.isEqualTo(p1, AcGeContext::gTol) &&
           !point.isEqualTo(p2, AcGeContext::gTol);
}

// Drops the point square onto the unbounded line through a and b, so a pick beside the tangent
// still gives a place on it. With a (0, 0) and b (100, 0), the point (30, 4) gives (30, 0), and
// (120, 4) gives (120, 0), beyond b.
AcGePoint2d mtFilletFoot(const AcGePoint2d& point, const AcGePoint2d& a, const AcGePoint2d& b)
{
    return AcGeLine2d(a, b).closestPointTo(point, AcGeContext::gTol);
}

// Overwrites the caller's segments, so it must come after the last check. Both then run in the
// direction of travel, whatever direction they had before: back ends where the fillet starts and
// forward begins where it ends.
void mtFilletTrim(AcGeLineSeg2d& back, AcGeLineSeg2d& forward, const AcGePoint2d& p1, const AcGePoint2d& p2,
                  const AcGePoint2d& start, const AcGePoint2d& end)
{
    back.set(p1, start);
    forward.set(end, p2);
}

// The circular curve of the radius; nothing written on failure.
int mtFilletArc(AcGeLineSeg2d& back, AcGeLineSeg2d& forward, const AcGePoint2d& p1, const AcGePoint2d& pi,
                const AcGePoint2d& p2, double radius, VdRsEntityCurve*& curve)
{
    AcGeCircArc2d arc;
    // The sign is dropped, so radii of -250 and 250 build the same arc. The side to which it turns
    // can only come from the three corner points.
    if (!VdGeFillet::math_fillet_TT_arc_radius(p1, pi, p2, std::fabs(radius), arc))
        return 0;
    if (!mtFilletAccepted(p1, pi, p2, arc.startPoint(), arc.endPoint()))
        return 0;
    mtFilletTrim(back, forward, p1, p2, arc.startPoint(), arc.endPoint());
    // Allocated after the last check, so neither failure return above has an element to free.
    curve = new VdRsEntityCurve(arc);
    return 1;
}

// Two spirals meeting without a curve; nothing written on failure.
int mtFilletBiclothoid(AcGeLineSeg2d& back, AcGeLineSeg2d& forward, const AcGePoint2d& p1, const AcGePoint2d& pi,
                       const AcGePoint2d& p2, double inLength, double outLength, VdRsEntitySpiral*& entering,
                       VdRsEntitySpiral*& leaving)
{
    VdGeSpiral first;
    VdGeSpiral second;
    // The corner and the two lengths settle this fillet. No radius goes in; it comes out as the
    // end radius of the first spiral.
    if (!VdGeFillet::math_fillet_TT_unsymmetrical_biclothoid_length(p1, pi, p2, inLength, outLength, first, second))
        return 0;
    // Only the outer ends are tested against the tangents, not the point where the two spirals
    // meet.
    if (!mtFilletAccepted(p1, pi, p2, first.startPoint(), second.endPoint()))
        return 0;
    mtFilletTrim(back, forward, p1, p2, first.startPoint(), second.endPoint());
    entering = new VdRsEntitySpiral(first);
    leaving = new VdRsEntitySpiral(second);
    return 1;
}

// The corner of a PI record in its plan: the start of the tangent before the group and the end
// of the tangent after it. Indices are checked: the group must lie inside the plan with a
// tangent on either side.
int mtFilletPlanCorner(const VdRsAlignmentPlan& plan, const PIInfo& record, AcGePoint2d& p1, AcGePoint2d& pi,
                       AcGePoint2d& p2)
{
    const int count = plan.count();
    // In a plan of 5 elements a group may reach from index 1 to 3: startIndex 0 has no element
    // before it, and endIndex 4 has none after it, as 4 + 1 >= 5. These tests must precede both
    // calls of at().
    if (record.startIndex < 1 || record.startIndex >= count || record.endIndex < record.startIndex ||
        record.endIndex + 1 >= count)
        return 0;
    const VdRsEntity* before = plan.at(record.startIndex - 1);
    const VdRsEntity* after = plan.at(record.endIndex + 1);
    // Both neighbours must be straight, because their far ends supply P1 and P2.
    if (before == nullptr || after == nullptr || before->type() != VdSt::kTangent || after->type() != VdSt::kTangent)
        return 0;
    p1 = before->startPoint(0);
    // Taken as stored and not recomputed from the two tangents, so the record has to match the
    // plan it is passed with.
    pi = record.point;
    p2 = after->endPoint(0);
    return 1;
}

// The shape of a PI record as its set and unset values tell it; the record's type field is not
// consulted.
enum class MtFilletShape
{
    kCurve,
    kSpirals,
    kSpiralCurveSpiral,
    kOther
};

// The order of the tests counts: a record without either length is a curve even when its radius is
// unset too. Radius 200 with lengths 40 and 60 gives spiral - curve - spiral; with an entering
// length of 0, or with just one length set, the same record ends as kOther.
MtFilletShape mtFilletShapeOf(const PIInfo& record)
{
    const bool inSet = mtFilletIsSet(record.spiralInLength);
    const bool outSet = mtFilletIsSet(record.spiralOutLength);
    if (!inSet && !outSet)
        return MtFilletShape::kCurve;
    // A radius of 0 counts as set, so it does not make two spirals. With two non-zero lengths such
    // a record becomes spiral - curve - spiral, and the start and end methods refuse it before
    // they divide by the radius.
    if (!mtFilletIsSet(record.radius) && inSet && outSet)
        return MtFilletShape::kSpirals;
    if (mtFilletIsSet(record.radius) && inSet && outSet && record.spiralInLength != 0.0 &&
        record.spiralOutLength != 0.0)
        return MtFilletShape::kSpiralCurveSpiral;
    return MtFilletShape::kOther;
}
} // namespace

// Chooses by the record's numbers: both lengths exactly 0 mean a plain curve, otherwise useCurve
// decides between a curve with spirals and two spirals alone. Pointers of elements that the shape
// lacks are not touched, so a caller that tests them should set all three to null beforehand.
int VdMtAlignment::filletVertex(AcGeLineSeg2d& back, AcGeLineSeg2d& forward, const VertexSmooth& record,
                                VdRsEntitySpiral*& entering, VdRsEntityCurve*& curve,
                                VdRsEntitySpiral*& leaving) const
{
    AcGePoint2d p1, pi, p2;
    // The corner is copied into locals here, so the later trimming of back and forward does not
    // disturb it.
    if (!VdGeFillet::math_getConer(back, forward, p1, pi, p2))
        return 0;
    if (record.inSpiralLength == 0.0 && record.outSpiralLength == 0.0)
    {
        // The record of a break has only zero dimensions and ends here with 0.
        if (record.curveRadius == 0.0)
            return 0;
        return mtFilletArc(back, forward, p1, pi, p2, record.curveRadius, curve);
    }
    if (record.useCurve)
    {
        VdGeSpiral in;
        VdGeSpiral out;
        AcGeCircArc2d arc;
        // The dimensions go in by direction of travel: entering length, unsigned radius, leaving
        // length.
        if (!VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_length(
                p1, pi, p2, record.inSpiralLength, std::fabs(record.curveRadius), record.outSpiralLength, in, arc,
                out))
            return 0;
        if (!mtFilletAccepted(p1, pi, p2, in.startPoint(), out.endPoint()))
            return 0;
        mtFilletTrim(back, forward, p1, p2, in.startPoint(), out.endPoint());
        entering = new VdRsEntitySpiral(in);
        curve = new VdRsEntityCurve(arc);
        leaving = new VdRsEntitySpiral(out);
        return 1;
    }
    // The record's curveRadius plays no part in this branch.
    return mtFilletBiclothoid(back, forward, p1, pi, p2, record.inSpiralLength, record.outSpiralLength, entering,
                              leaving);
}

// Chooses by the record's type, whereas the by-point methods go by which values are set. The two
// must agree if a record is first changed by a pick and then built here.
int VdMtAlignment::filletVertex(AcGeLineSeg2d& back, AcGeLineSeg2d& forward, VdRsAlignmentPlan::PIInfo& record,
                                VdRsEntitySpiral*& entering, VdRsEntityCurve*& curve, VdRsEntitySpiral*& leaving)
{
    AcGePoint2d p1, pi, p2;
    if (!VdGeFillet::math_getConer(back, forward, p1, pi, p2))
        return 0;
    // A group that covers one element, for example startIndex = endIndex = 4, is built as a single
    // curve.
    if (record.type == VdSt::kPICurve || (record.type == VdSt::kPIGroup && record.startIndex == record.endIndex))
    {
        if (record.radius == 0.0)
            return 0;
        return mtFilletArc(back, forward, p1, pi, p2, record.radius, curve);
    }
    if (record.type == VdSt::kPISpiralCurveSpiral)
    {
        VdGeSpiral in;
        VdGeSpiral out;
        AcGeCircArc2d arc;
        if (!VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_length(
                p1, pi, p2, record.spiralInLength, std::fabs(record.radius), record.spiralOutLength, in, arc, out))
            return 0;
        // A spiral of length 0 is no part of the group: spiral - curve or curve - spiral.
        const bool withIn = !mtFilletIsZero(in.baseLength());
        const bool withOut = !mtFilletIsZero(out.baseLength());
        // Where a spiral is left out the arc itself meets the tangent, so the arc's end takes its
        // place. With an entering length of 0 and a leaving length of 50 the fillet runs from the
        // arc's start to the leaving spiral's end, and the entering pointer is not written.
        const AcGePoint2d start = withIn ? in.startPoint() : arc.startPoint();
        const AcGePoint2d end = withOut ? out.endPoint() : arc.endPoint();
        if (!mtFilletAccepted(p1, pi, p2, start, end))
            return 0;
        mtFilletTrim(back, forward, p1, p2, start, end);
        if (withIn)
            entering = new VdRsEntitySpiral(in);
        curve = new VdRsEntityCurve(arc);
        if (withOut)
            leaving = new VdRsEntitySpiral(out);
        return 1;
    }
    if (record.type == VdSt::kPISpiralSpiral)
        return mtFilletBiclothoid(back, forward, p1, pi, p2, record.spiralInLength, record.spiralOutLength,
                                  entering, leaving);
    // An answer of 1 alone does not prove that an element was handed out; the pointers have to be
    // looked at as well.
    return 1;
}

int VdMtAlignment::filletVertexByPoint(AcGeLineSeg2d& back, AcGeLineSeg2d& forward, VertexSmooth& record,
                                       const AcGePoint2d& point) const
{
    AcGePoint2d p1, pi, p2;
    if (!VdGeFillet::math_getConer(back, forward, p1, pi, p2) || !mtFilletPointUsable(point, p1, pi, p2))
        return 0;
    if (record.inSpiralLength == 0.0 && record.outSpiralLength == 0.0)
    {
        AcGeCircArc2d arc;
        // Corner and pick leave one unknown, the radius of the arc that touches both tangents and
        // passes through the point.
        if (!VdGeFillet::math_fillet_TT_arc_point_on(p1, pi, p2, point, arc))
            return 0;
        record.curveRadius = std::fabs(arc.radius());
        return 1;
    }
    if (!record.useCurve)
        return 1;
    // The current group, its curve moved so that the curve's middle passes through the point.
    VdGeSpiral in;
    VdGeSpiral out;
    AcGeCircArc2d arc;
    const double radius = std::fabs(record.curveRadius);
    if (!VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_length(p1, pi, p2, record.inSpiralLength, radius,
                                                                          record.outSpiralLength, in, arc, out))
        return 0;
    // The mean of the two angles is the parameter halfway along the arc: angles 0 and 0.8 give
    // evalPoint(0.4).
    const AcGePoint2d middle = arc.evalPoint(0.5 * (arc.startAng() + arc.endAng()));
    // The centre moves by the same vector as the curve's middle. With the middle at (50, 10) and
    // the pick at (50, 13) it goes up by 3. Radius and centre are then both fixed, so the spiral
    // lengths are what the second solver call has to find.
    const AcGePoint2d centre = arc.center() + (point - middle);
    if (!VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_center(p1, pi, p2, radius, centre, in, arc, out))
        return 0;
    record.inSpiralLength = in.baseLength();
    record.outSpiralLength = out.baseLength();
    record.curveRadius = arc.radius();
    return 1;
}

// Scales the fillet until it starts at the pick, keeping the proportions that the record
// describes.
int VdMtAlignment::filletVertexByStartPoint(AcGeLineSeg2d& back, AcGeLineSeg2d& forward, VertexSmooth& record,
                                            const AcGePoint2d& point) const
{
    AcGePoint2d p1, pi, p2;
    if (!VdGeFillet::math_getConer(back, forward, p1, pi, p2) || !mtFilletPointUsable(point, p1, pi, p2))
        return 0;
    if (record.inSpiralLength == 0.0 && record.outSpiralLength == 0.0)
    {
        AcGeCircArc2d arc;
        if (!VdGeFillet::math_fillet_TT_arc_point_start(p1, pi, p2, point, arc))
            return 0;
        record.curveRadius = arc.radius();
        return 1;
    }
    VdGeSpiral in;
    VdGeSpiral out;
    if (record.useCurve)
    {
        // The ratios of spiral length to radius keep the group's proportions.
        if (record.curveRadius == 0.0)
            return 0;
        AcGeCircArc2d arc;
        // Fixing both ratios of length to radius leaves the size as the one unknown. Lengths 40
        // and 60 with radius 200 pass 0.2 and 0.3; a solution of radius 300 under these ratios has
        // lengths 60 and 90.
        if (!VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_point_start(
                p1, pi, p2, mtFilletFoot(point, p1, pi), std::fabs(record.inSpiralLength / record.curveRadius),
                std::fabs(record.outSpiralLength / record.curveRadius), 1.0, in, arc, out))
            return 0;
        record.inSpiralLength = in.baseLength();
        record.outSpiralLength = out.baseLength();
        record.curveRadius = arc.radius();
        return 1;
    }
    // The ratio below divides by the leaving length, so a record with an entering spiral alone is
    // refused.
    if (record.outSpiralLength == 0.0)
        return 0;
    // The ratio is entering over leaving length: 30 and 60 pass 0.5.
    if (!VdGeFillet::math_fillet_TT_unsymmetrical_biclothoid_point_start(
            p1, pi, p2, point, std::fabs(record.inSpiralLength / record.outSpiralLength), in, out))
        return 0;
    record.inSpiralLength = in.baseLength();
    record.outSpiralLength = out.baseLength();
    record.curveRadius = std::fabs(in.endRadius());
    return 1;
}

// The counterpart of filletVertexByStartPoint on the forward tangent: the solvers are given the
// fillet's end, and its start follows.
int VdMtAlignment::filletVertexByEndPoint(AcGeLineSeg2d& back, AcGeLineSeg2d& forward, VertexSmooth& record,
                                          const AcGePoint2d& point) const
{
    AcGePoint2d p1, pi, p2;
    if (!VdGeFillet::math_getConer(back, forward, p1, pi, p2) || !mtFilletPointUsable(point, p1, pi, p2))
        return 0;
    if (record.inSpiralLength == 0.0 && record.outSpiralLength == 0.0)
    {
        AcGeCircArc2d arc;
        if (!VdGeFillet::math_fillet_TT_arc_point_end(p1, pi, p2, point, arc))
            return 0;
        record.curveRadius = arc.radius();
        return 1;
    }
    VdGeSpiral in;
    VdGeSpiral out;
    if (record.useCurve)
    {
        if (record.curveRadius == 0.0)
            return 0;
        AcGeCircArc2d arc;
        // The pick is dropped onto PI - P2 this time, but the ratios still go in by direction of
        // travel, entering before leaving.
        if (!VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_point_end(
                p1, pi, p2, mtFilletFoot(point, pi, p2), std::fabs(record.inSpiralLength / record.curveRadius),
                std::fabs(record.outSpiralLength / record.curveRadius), 1.0, in, arc, out))
            return 0;
        record.inSpiralLength = in.baseLength();
        record.outSpiralLength = out.baseLength();
        record.curveRadius = arc.radius();
        return 1;
    }
    if (record.outSpiralLength == 0.0)
        return 0;
    if (!VdGeFillet::math_fillet_TT_unsymmetrical_biclothoid_point_end(
            p1, pi, p2, point, std::fabs(record.inSpiralLength / record.outSpiralLength), in, out))
        return 0;
    // The pick fixes the forward side only. The start follows from the ratio and can fall beyond
    // P1 on a short back tangent; filletVertex would refuse such dimensions, so the record must
    // not take them.
    if (!mtFilletAccepted(p1, pi, p2, in.startPoint(), out.endPoint()))
        return 0;
    record.inSpiralLength = in.baseLength();
    record.outSpiralLength = out.baseLength();
    record.curveRadius = std::fabs(in.endRadius());
    return 1;
}

// The plan is read only for the corner; of the record, the radius alone changes.
int VdMtAlignment::filletVertexByPoint(const VdRsAlignmentPlan& plan, VdRsAlignmentPlan::PIInfo& record,
                                       const AcGePoint2d& point)
{
    AcGePoint2d p1, pi, p2;
    if (!mtFilletPlanCorner(plan, record, p1, pi, p2) || !mtFilletPointUsable(point, p1, pi, p2))
        return 0;
    const MtFilletShape shape = mtFilletShapeOf(record);
    // Two spirals have no curve that could pass through the point, and an unclear record has no
    // shape to solve for, so both are answered as handled.
    if (shape != MtFilletShape::kCurve && shape != MtFilletShape::kSpiralCurveSpiral)
        return 1;
    // Spiral - curve - spiral takes the radius of the plain arc through the point; its
    // spiral lengths stay.
    AcGeCircArc2d arc;
    if (!VdGeFillet::math_fillet_TT_arc_point_on(p1, pi, p2, point, arc))
        return 0;
    record.radius = arc.radius();
    return 1;
}

int VdMtAlignment::filletVertexByStartPoint(const VdRsAlignmentPlan& plan, VdRsAlignmentPlan::PIInfo& record,
                                            const AcGePoint2d& point)
{
    AcGePoint2d p1, pi, p2;
    if (!mtFilletPlanCorner(plan, record, p1, pi, p2) || !mtFilletPointUsable(point, p1, pi, p2))
        return 0;
    VdGeSpiral in;
    VdGeSpiral out;
    AcGeCircArc2d arc;
    switch (mtFilletShapeOf(record))
    {
    case MtFilletShape::kCurve:
        if (!VdGeFillet::math_fillet_TT_arc_point_start(p1, pi, p2, point, arc))
            return 0;
        record.radius = arc.radius();
        return 1;
    case MtFilletShape::kSpirals:
        // The divisor is tested first, and || skips the solver call when it is 0.
        if (record.spiralOutLength == 0.0 ||
            !VdGeFillet::math_fillet_TT_unsymmetrical_biclothoid_point_start(
                p1, pi, p2, point, std::fabs(record.spiralInLength / record.spiralOutLength), in, out))
            return 0;
        // The radius stays unset on purpose of the next pick: once it is set, mtFilletShapeOf
        // would read the two lengths as spiral - curve - spiral.
        record.spiralInLength = in.baseLength();
        record.spiralOutLength = out.baseLength();
        return 1;
    case MtFilletShape::kSpiralCurveSpiral:
        // A radius of -200 with a length of 40 gives the ratio 0.2, since the sign falls away.
        if (record.radius == 0.0 ||
            !VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_point_start(
                p1, pi, p2, mtFilletFoot(point, p1, pi), std::fabs(record.spiralInLength / record.radius),
                std::fabs(record.spiralOutLength / record.radius), 1.0, in, arc, out))
            return 0;
        record.spiralInLength = in.baseLength();
        record.spiralOutLength = out.baseLength();
        record.radius = arc.radius();
        return 1;
    case MtFilletShape::kOther:
        break;
    }
    return 1;
}

int VdMtAlignment::filletVertexByEndPoint(const VdRsAlignmentPlan& plan, VdRsAlignmentPlan::PIInfo& record,
                                          const AcGePoint2d& point)
{
    AcGePoint2d p1, pi, p2;
    if (!mtFilletPlanCorner(plan, record, p1, pi, p2) || !mtFilletPointUsable(point, p1, pi, p2))
        return 0;
    VdGeSpiral in;
    VdGeSpiral out;
    AcGeCircArc2d arc;
    switch (mtFilletShapeOf(record))
    {
    case MtFilletShape::kCurve:
        if (!VdGeFillet::math_fillet_TT_arc_point_end(p1, pi, p2, point, arc))
            return 0;
        record.radius = arc.radius();
        return 1;
    case MtFilletShape::kSpirals:
        // The ratio stays entering over leaving although the end is the known point, so the
        // lengths come back in their own places.
        if (record.spiralOutLength == 0.0 ||
            !VdGeFillet::math_fillet_TT_unsymmetrical_biclothoid_point_end(
                p1, pi, p2, point, std::fabs(record.spiralInLength / record.spiralOutLength), in, out))
            return 0;
        // Must stand before the first write to the record, because the back side is known only
        // after solving.
        if (!mtFilletAccepted(p1, pi, p2, in.startPoint(), out.endPoint()))
            return 0;
        record.spiralInLength = in.baseLength();
        record.spiralOutLength = out.baseLength();
        return 1;
    case MtFilletShape::kSpiralCurveSpiral:
        if (record.radius == 0.0 ||
            !VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_point_end(
                p1, pi, p2, mtFilletFoot(point, pi, p2), std::fabs(record.spiralInLength / record.radius),
                std::fabs(record.spiralOutLength / record.radius), 1.0, in, arc, out))
            return 0;
        record.spiralInLength = in.baseLength();
        record.spiralOutLength = out.baseLength();
        record.radius = arc.radius();
        return 1;
    case MtFilletShape::kOther:
        // Only kOther gets past the switch; the other cases return from within.
        break;
    }
    return 1;
}
