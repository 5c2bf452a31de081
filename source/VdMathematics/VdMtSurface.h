#pragma once
// The terrain service: triangulation of points, structure lines and boundaries into a TIN, and
// contours over a TIN, either as a quick preview of loose segments or as contour polylines
// split into ordinary and major contours.
//
// A TIN is a point array with three corner arrays (entry i of vertex1, vertex2, vertex3: the
// 0-based points of triangle i, counter-clockwise) and three neighbour arrays (the 0-based
// triangle across the edge from corner k to corner k + 1, -1 where there is none). The work is
// done by the numeric library (VdMathematicsNativeTin.h); a native exception ends in the
// host's abort and, should it return, the operation answers 0 (the preview goes on with the
// next triangle).
//
// Contour levels are the multiples of the step between the lowest and the highest height, at
// most kMaxContourLevels of them; a step below kMinContourInterval, or not finite, is refused.
// A level is major when it is a multiple of the major interval within kMajorTolerance.

#include "VdMathematicsExport.h"

#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint3d.h"

class AcGePolyline3d;

class VD_MATHEMATICS_API VdMtSurface
{
public:
    static constexpr double kMinContourInterval = 1e-6;
    static constexpr double kMajorTolerance = 1e-6;
    static constexpr int kMaxContourLevels = 100000;

    VdMtSurface() {}
    ~VdMtSurface() {}

    // Triangulates the points with the structure lines (breaklines kept as edges) and the
    // boundaries (triangles outside them removed); null entries of the line arrays count for
    // nothing, lines of two fit points or fewer in all are left out. On success writes the
    // points of the TIN (the input ones first, then the points the triangulation added where
    // lines cross) and its six arrays and answers 1; otherwise answers 0 and leaves the
    // outputs untouched.
    static int rebuildSurfase(const AcGePoint3dArray& points, const AcArray<AcGePolyline3d*>& structureLines,
                              const AcArray<AcGePolyline3d*>& boundaries, AcGePoint3dArray& resultPoints,
                              AcGeIntArray& vertex1, AcGeIntArray& vertex2, AcGeIntArray& vertex3,
                              AcGeIntArray& neighbour1, AcGeIntArray& neighbour2, AcGeIntArray& neighbour3);

    // Contour segments of every triangle at the multiples of `interval`: segment k runs from
    // segmentStarts[k] to segmentEnds[k]. Answers 1 (also without any segment), or 0 for fewer
    // than 3 points, no triangle, corner arrays of different lengths, or a refused interval
    // (the results are emptied first). Triangles with a corner out of range are skipped.
    static int buildContourPreview(const AcGePoint3dArray& points, const AcGeIntArray& vertex1,
                                   const AcGeIntArray& vertex2, const AcGeIntArray& vertex3, double interval,
                                   AcGePoint3dArray& segmentStarts, AcGePoint3dArray& segmentEnds);

    // Contour polylines (straight pieces, no smoothing) at every multiple of the step:
    // `interval`, or `majorInterval` when the interval is 0. Levels that are multiples of the
    // major interval go to `majorContours`, the others to `contours`, as new AcGePolyline3d
    // objects that the caller deletes (the lists are emptied first; what they held is not
    // deleted). Closed contours repeat their first point at the end. Answers 1, or 0 for too
    // small an input, both intervals 0, a refused interval or major interval (one that
    // rounds to 0 at six decimals but is not 0), too many levels, a corner out of range, or a
    // failing native call (contours of the levels before it stay in the lists).
    static int buildNoSmoothContours(const AcGePoint3dArray& points, const AcGeIntArray& vertex1,
                                     const AcGeIntArray& vertex2, const AcGeIntArray& vertex3,
                                     AcGeVoidPointerArray& contours, AcGeVoidPointerArray& majorContours,
                                     double interval, double majorInterval);
};
