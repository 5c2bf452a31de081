#pragma once
// The grading geometry service: surfaces triangulated between polylines, grades computed from a
// footprint, elevation crossings of two chains and the polygons between them, the lines where
// two surfaces meet, the boundaries and extreme heights of a surface, loop removal, and the
// crossings of a plan polyline with a construction line. Every operation is static and keeps
// nothing between calls (the meeting of two surfaces can keep its first surface in a
// VdMtSurfaceMeeting of the caller's); the numeric library (VdMathematicsNativeGrade.h) does
// the geometry.
//
// Results: 1 success, 0 failure (the heights: values). New polylines in a result array are
// heap AcGePolyline3d objects that the caller deletes; emptying a result array never deletes
// what it held. A failure leaves every output as it was, unless an operation says otherwise.
// An exception in a native routine ends in the host's abort; should it return, the operation
// answers 0.
//
// Surfaces travel to the library 1-based (a missing neighbour as 0); a surface whose face
// indexes do not name its points, or whose links do not name its faces, is refused (0) before
// anything is handed over. Every buffer is sized, in 64 bits, for the largest array it holds
// plus the margin of the operation; sizes beyond what the library's int counts hold are
// refused (0).
#include "FootprintData.h"
#include "FootprintTopology.h"
#include "GradePolygonData.h"
#include "VdMathematicsExport.h"

#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

class AcDbPolyline;
class AcDbXline;
class AcGePolyline3d;
class VdGeSurface;
class VdMtSurfaceMeeting;

class VD_MATHEMATICS_API VdMt3dGrade
{
public:
    VdMt3dGrade() {}
    VdMt3dGrade(const VdMt3dGrade&) {}
    VdMt3dGrade& operator=(const VdMt3dGrade&) { return *this; }
    virtual ~VdMt3dGrade() {}

    // ---- Surfaces from polylines ----

    // The surface between the polyline at `first` (-1: the first) and the one at `second` (-1:
    // the last), joined end to end, with every other polyline as constraint edges; null entries
    // count for nothing. The surface's points and faces are replaced (nothing else of it).
    // 0 for fewer than two polylines, an index outside the array, a native failure or a
    // surface without faces (the surface then unchanged).
    static int vdutCreateSurfaceFromPolylines(const AcArray<AcGePolyline3d*>& polylines, VdGeSurface& surface,
                                              int first, int second);
    // The same between the polyline at `first` and the polylines whose indexes `secondGroup`
    // lists (taken one after another).
    static int vdutCreateSurfaceFromPolylines(const AcArray<AcGePolyline3d*>& polylines, VdGeSurface& surface,
                                              const AcGeIntArray& secondGroup, int first);
    // The areas between the boundary and each line (closed through the projections of the
    // line's ends onto the boundary): the surface, and in `outlines` (emptied first, on
    // success only) the closed outlines of the areas.
    static int vdutCreateSurfaceFromPolylines(const AcGePolyline3d* boundary,
                                              const AcArray<AcGePolyline3d*>& lines, VdGeSurface& surface,
                                              AcArray<AcGePolyline3d*>& outlines, double tolerance);

    // ---- Grades from a footprint ----

    static int math_CreateGradeSurface(const VdGeSurface& surface, const AcArray<FootprintData>& footprint,
                                       AcGePoint3dArray& points, AcArray<FootprintTopology>& topology,
                                       AcArray<GradePolygonData>& firstPolygons, AcGeIntArray& firstList,
                                       AcArray<GradePolygonData>& secondPolygons, AcGeIntArray& secondList);
    static int math_CreateGradeElevation(const AcArray<FootprintData>& footprint, double firstValue,
                                         double secondValue, AcGePoint3dArray& points,
                                         AcArray<FootprintTopology>& topology,
                                         AcArray<GradePolygonData>& firstPolygons,
                                         AcArray<GradePolygonData>& secondPolygons);

    // ---- Elevation crossings ----

    // Where the elevations of the chains cross: appends each crossing's height and its points
    // on the first and the second chain (the arrays are not emptied). 0 for a chain of fewer
    // than two points.
    static int math_intersectElevation(const AcGePoint3dArray& firstChain, const AcGePoint3dArray& secondChain,
                                       AcGePoint2dArray& firstPoints, AcGePoint2dArray& secondPoints,
                                       AcGeDoubleArray& values);
    // From the joint list (the first chain's points, then the second's) and the crossings: the
    // joint list with the crossings' points appended; the first and second lists (signed
    // 1-based joint positions along each chain, positive where the first chain lies below the
    // second and at a crossing); the third and fourth lists (0-based joint positions of each
    // crossing's point on the first and on the second chain). 0 for fewer than two points in
    // the joint list or a chain, no crossing, or fewer first or second points than values.
    static int math_getPolygonWithSection(AcGePoint3dArray& joint, const AcGePoint3dArray& firstChain,
                                          const AcGePoint3dArray& secondChain, const AcGePoint2dArray& firstPoints,
                                          const AcGePoint2dArray& secondPoints, const AcGeDoubleArray& values,
                                          AcGeIntArray& firstList, AcGeIntArray& secondList,
                                          AcGeIntArray& thirdList, AcGeIntArray& fourthList);

    // ---- Surface intersections, boundaries, clean-up ----

    // The lines where the surfaces have equal heights (the result array is emptied first).
    static int vdutSurfaceIntersectWithSurface(const VdGeSurface& first, const VdGeSurface& second,
                                               AcArray<AcGePolyline3d*>& result);
    // The same lines, the first surface packed into `kept` (its triangles' grid built again
    // only when it differs from the one kept there), the library handed only the first
    // surface's triangles near the second's (all of them when those are fewer than the
    // second's triangles).
    static int vdutSurfaceIntersectWithSurface(const VdGeSurface& first, const VdGeSurface& second,
                                               AcArray<AcGePolyline3d*>& result, VdMtSurfaceMeeting& kept);
    // The polyline draped on the surface (VdMtSurfaceDrape), one new polyline per stretch on
    // the surface (the result array is emptied first); both streams give the drape. 0 for a
    // surface of two points or fewer, no faces, or a course that misses it.
    static int vdutSurfaceIntersectWithPolyline(const VdGeSurface& surface, const AcGePolyline3d& polyline,
                                                int stream, AcArray<AcGePolyline3d*>& result);
    // The boundary loops of the surface (outer and holes, closed), appended to the array.
    static int vdutGetSurfaceBoundaries(const VdGeSurface& surface, AcArray<AcGePolyline3d*>& result);
    // The highest and the lowest height of the surface's points; 0.0 without points.
    static double GetMaxElevation(const VdGeSurface& surface);
    static double GetMinElevation(const VdGeSurface& surface);
    // Cuts the loops out of the polyline; of a closed one keeps the loop turning as
    // `orientation` says (1 clockwise, 2 counter-clockwise). 0, the polyline unchanged, when
    // it has fewer than two points, the loops cannot be removed or fewer than two points
    // would be left.
    static int vdutRemoveLoops(AcGePolyline3d& polyline, int orientation);
    // The crossings of the polyline's straight segments with the construction line, in order
    // along the polyline (z of the vertices when `useZ` is not 0, else 0); `unusedInt` and
    // `unusedDouble` are handed to the routine, which does not read them.
    static int vdutGetIntersPointsPolyXLine(AcDbPolyline* polyline, AcDbXline* xline, AcGePoint3dArray& points,
                                            int useZ, int unusedInt, double unusedDouble);
    // The same with the polyline's arcs (bulges) honoured; the points have z 0.
    static int vdutGetIntersPointsPolyArcXLine(AcDbPolyline* polyline, AcDbXline* xline, AcGePoint3dArray& points);
};
