#pragma once
// Plan construction: an alignment plan handled as a simple polyline, and the fillets that join
// two tangents at a point of intersection (PI).
//
// A fillet is one of three shapes: a circular curve, spiral - curve - spiral, or two spirals
// meeting without a curve. Its corner is three points: P1 (the far end of the back tangent),
// the PI (where the two tangent lines meet) and P2 (the far end of the forward tangent). A
// built fillet is accepted when it starts on the segment P1 - PI and ends on PI - P2 (global
// tolerance). Radii follow the plan's sign convention (positive turns clockwise); the fillet
// uses their absolute value.
//
// Every fillet member answers 1 on success and 0 on failure; on failure nothing is written
// (segments, records and output pointers keep what the caller had). Elements handed out are
// new, without owner, and belong to the caller.

#include "VdAlgObjectsExport.h"

#include "VdRsAlignmentPlan.h"

#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"

class AcDbPolyline;
class AcGeLineSeg2d;
class VdRsEntityCurve;
class VdRsEntitySpiral;

class VD_ALGOBJECTS_API VdMtAlignment
{
public:
    // One polyline vertex that stands for a curve group or a break.
    struct VertexSmooth
    {
        int vertex = 0;
        // The group's curve radius as the curve reports it (signed); for two spirals the
        // entering spiral's end radius; 0 for a break.
        double curveRadius = 0.0;
        // Base lengths of the entering and leaving spirals, 0 when there is none.
        double inSpiralLength = 0.0;
        // 1 when a circular curve is part of the group (curve alone or spiral - curve - spiral).
        int useCurve = 0;
        double outSpiralLength = 0.0;
        // Plan indices of the group's elements, -1 when absent.
        int indexInSpiral = -1;
        int indexCurve = -1;
        int indexOutSpiral = -1;
        // 1 when the vertex stands for a break element and is not filleted.
        int bBreak = 0;
    };

    // One polyline segment that stands for a spiral, drawn as its chord.
    struct SegmentSpiral
    {
        // The vertex at which the spiral starts.
        int vertex = 0;
        // Not filled here: kept for the caller's grip bookkeeping.
        int startGripIndex = -1;
        int endGripIndex = -1;
        // The base point when recorded; informative only.
        AcGePoint2d basePoint;
        // The spiral's start angle minus the direction angle of its chord (radians), so that
        // the spiral follows its chord when the polyline is moved or rotated.
        double startAngle = 0.0;
        double startRadius = 0.0;
        double endRadius = 0.0;
        double baseLength = 0.0;
        double offset = 0.0;
    };

    VdMtAlignment();
    explicit VdMtAlignment(const VdRsAlignmentPlan& plan);
    VdMtAlignment(const VdMtAlignment& source);
    VdMtAlignment& operator=(const VdMtAlignment& source);
    ~VdMtAlignment();

    void loadPlan(const VdRsAlignmentPlan& plan);
    void savePlan(VdRsAlignmentPlan& plan) const;
    AcArray<VertexSmooth>& getVertexes();
    AcArray<SegmentSpiral>& getSpirals();

    // --- The plan as a polyline ---
    // Appends one entry per PI of the plan (nothing is cleared; the index arrays may be null):
    // a joint of two tangents is its own PI; a tangent-continuous group of curves and spirals
    // between two tangents gives the meeting point of the tangent lines (none when they are
    // parallel), or, turning through half a circle or more, one entry at every joint from the
    // back tangent's end to the group's end. Indices are those of the back and forward element.
    void getPIs(AcGePoint2dArray& startPoints, AcGePoint2dArray& pis, AcGePoint2dArray& endPoints,
                AcGeIntArray* backIndices, AcGeIntArray* forwardIndices) const;
    // A new polyline (the caller's) that stands for the plan: tangents by their ends, each
    // standard group turning less than half a circle by its PI vertex (recorded in the vertex
    // list), curves otherwise by bulges, spirals by their chords (recorded in the spiral list),
    // breaks by a recorded vertex. The lists are appended to. 0, and no polyline, for an empty
    // plan.
    int getPolyline(AcDbPolyline*& polyline);
    // Replaces the plan by one built from the polyline and the two lists (records matched to
    // vertices by index): recorded PI vertices filleted again, spirals rebuilt along their
    // chords, arcs from bulges, breaks at recorded vertices. 0 with an empty plan when a fillet
    // cannot be built; fewer than two vertices give an empty plan and 1.
    int setPolyline(AcDbPolyline* polyline);

    // --- Fillets described by a VertexSmooth, the corner taken from two segments ---
    // Builds the fillet; on success trims back to P1 - fillet start and forward to fillet end -
    // P2 and hands out the created elements (for two spirals the curve is not set).
    int filletVertex(AcGeLineSeg2d& back, AcGeLineSeg2d& forward, const VertexSmooth& record,
                     VdRsEntitySpiral*& entering, VdRsEntityCurve*& curve, VdRsEntitySpiral*& leaving) const;
    // New dimensions for the record from a picked point: a point of the curve, the fillet's
    // start on the back line or its end on the forward line. The segments are only read. A
    // point on P1, the PI or P2 gives 0. Two spirals picked by a point of the curve keep their
    // dimensions (there is no curve to move): 1.
    int filletVertexByPoint(AcGeLineSeg2d& back, AcGeLineSeg2d& forward, VertexSmooth& record,
                            const AcGePoint2d& point) const;
    int filletVertexByStartPoint(AcGeLineSeg2d& back, AcGeLineSeg2d& forward, VertexSmooth& record,
                                 const AcGePoint2d& point) const;
    int filletVertexByEndPoint(AcGeLineSeg2d& back, AcGeLineSeg2d& forward, VertexSmooth& record,
                               const AcGePoint2d& point) const;

    // --- Fillets described by a PI record of a plan ---
    // By the record's type: a curve (kPICurve, or kPIGroup of one element), spiral - curve -
    // spiral (kPISpiralCurveSpiral; a spiral of length 0 is left out, so spiral - curve and
    // curve - spiral come out of the same call) or two spirals (kPISpiralSpiral). Any other
    // type builds nothing and answers 1. The record is only read.
    static int filletVertex(AcGeLineSeg2d& back, AcGeLineSeg2d& forward, VdRsAlignmentPlan::PIInfo& record,
                            VdRsEntitySpiral*& entering, VdRsEntityCurve*& curve, VdRsEntitySpiral*& leaving);
    // New dimensions for the record from a picked point. The corner is the start of the
    // tangent before element startIndex, the record's point and the end of the tangent after
    // element endIndex; without those two tangents the answer is 0. The shape follows from the
    // record's set values (-1e20 is unset): no spiral lengths, a curve; no radius, two spirals;
    // all three with non-zero lengths, spiral - curve - spiral; anything else is kept (1).
    static int filletVertexByPoint(const VdRsAlignmentPlan& plan, VdRsAlignmentPlan::PIInfo& record,
                                   const AcGePoint2d& point);
    static int filletVertexByStartPoint(const VdRsAlignmentPlan& plan, VdRsAlignmentPlan::PIInfo& record,
                                        const AcGePoint2d& point);
    static int filletVertexByEndPoint(const VdRsAlignmentPlan& plan, VdRsAlignmentPlan::PIInfo& record,
                                      const AcGePoint2d& point);

private:
    VdRsAlignmentPlan m_plan;
    AcArray<VertexSmooth> m_vertexes{0, 8};
    AcArray<SegmentSpiral> m_spirals{0, 8};
};
