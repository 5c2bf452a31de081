#pragma once
// The drawing of a slope between its top edge and its bottom edge (plan polylines): the regions
// the slope falls into, as outline polylines, the lines dividing them, and the hachure strokes
// across it, long and short. The numeric library finds the regions (VD_JS_F05W) and lays the
// strokes of each region (VD_JS_F9FS); their meaning is documented in
// VdMathematicsNativeGrade.h. Results are new objects (no layer, colour or other property set)
// appended to the caller's lists, which the caller owns; emptying a list never deletes what it
// held.
#include "VdMathematicsExport.h"

#include "ge/AcGeArrays.h"

class AcDbPolyline;

class VD_MATHEMATICS_API VdMtSlope
{
public:
    // The largest working size (entries of the routines' lists) a call may take; beyond it the
    // call is refused.
    static constexpr long long kMaxWorkingSize = 4000000;

    VdMtSlope() {}
    ~VdMtSlope() {}

    // The regions of the band (new AcDbPolyline outlines, straight segments, closed by their
    // first vertex repeated) in `regions`, emptied first. `edgeFlag` is 1 when the bottom edge
    // was taken reversed (the edges ran opposite ways), else 0. `vertexFlags` hold one flag
    // per top vertex (the low byte is read): the band is divided at the flagged ones. Answers
    // 1, or 0 for an edge of fewer than 2 vertices (nothing changed), a working size over the
    // limit or a failing region call.
    static int buildRegions(const AcDbPolyline* top, const AcDbPolyline* bottom, const AcGeIntArray& vertexFlags,
                            int& edgeFlag, AcGeVoidPointerArray& regions);

    // The regions, the dividing lines (in `longStrokes`) and the strokes (new AcDbLine objects
    // at z 0, from the stroke's inner end to its end on the edge): every `step` (0 means 2.0)
    // along the top edge, or along the bottom edge for a negative `kind`; kind 1 or -1 one
    // kind of stroke (all in `longStrokes`), 2 or -2 long and short alternating, any other
    // kind no strokes. Lengths: positive as given, negative a percentage of what the percent
    // argument names (see VD_JS_F9FS); `deadMethod` and `factor` as there; `reserved` is
    // handed on unread. The three lists are emptied first.
    // Answers 0; 1 (top) or 2 (bottom) for an edge of fewer than 2 vertices, nothing changed;
    // -10 when the region call fails, the step is not finite or negative, or the working size
    // is over the limit (the lists then stay empty); -11 after an exception in the stroke
    // call; otherwise the last region's stroke result.
    static int calculate(const AcDbPolyline* top, const AcDbPolyline* bottom, double step,
                         AcGeVoidPointerArray& longStrokes, AcGeVoidPointerArray& shortStrokes,
                         AcGeVoidPointerArray& regions, int& edgeFlag, const AcGeIntArray& vertexFlags, int kind,
                         double lengthLong, int percentLong, double lengthShort, int percentShort, int deadMethod,
                         double factor, int reserved);
};
