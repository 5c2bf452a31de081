#pragma once
// Intersection points of a polyline given as a list of 3-D points with a line, an arc, a
// circle, a 2-D or a 3-D polyline entity, and of lightweight polylines with each other or with
// a 2-D segment. The views of the design modules answer the host's intersectWith with these,
// their frame outline being the point list.
//
// The point list's segments are P[i]-P[i+1] in order; a closing segment is never added and the
// list's own segments are never extended. The intersection mode extends the other operand for
// 2 (kExtendArg) and 3 (kExtendBoth); 0 and 1 behave alike. With a plane the intersections are
// taken as seen along the plane's normal. Every function appends to the result array, never
// clears it, and compares with the global tolerance.

#include "VdStylesExport.h"

#include "db/AcDb.h"
#include "ge/AcGeArrays.h"
#include "rx/AcadErrorStatus.h"

class AcDb2dPolyline;
class AcDb3dPolyline;
class AcDbArc;
class AcDbCircle;
class AcDbLine;
class AcDbPolyline;
class AcGeCircArc3d;
class AcGeLine3d;
class AcGeLineSeg2d;
class AcGeLineSeg3d;
class AcGePlane;
class AcGeVector3d;

class VD_STYLES_API VdGeIntersection
{
public:
    // Each segment with the unbounded line; never projected.
    static Acad::ErrorStatus intLine(const AcGePoint3dArray& points, const AcGeLine3d& line,
                                     AcGePoint3dArray& result);
    // The segment from the line's start to its end point, as the segment form.
    static Acad::ErrorStatus intLine(const AcGePoint3dArray& points, const AcDbLine& line, AcDb::Intersect mode,
                                     const AcGePlane* plane, AcGePoint3dArray& result);
    // Each segment with the given segment (its unbounded line for modes 2 and 3); the points
    // appended lie on the list's segments.
    static Acad::ErrorStatus intLine(const AcGePoint3dArray& points, const AcGeLineSeg3d& segment,
                                     AcDb::Intersect mode, const AcGePlane* plane, AcGePoint3dArray& result);
    static Acad::ErrorStatus intArc(const AcGePoint3dArray& points, const AcDbArc& arc, AcDb::Intersect mode,
                                    const AcGePlane* plane, AcGePoint3dArray& result);
    // Each segment with the arc (its full circle for modes 2 and 3); the points appended lie
    // on the arc, the first of two before the second.
    static Acad::ErrorStatus intArc(const AcGePoint3dArray& points, const AcGeCircArc3d& arc, AcDb::Intersect mode,
                                    const AcGePlane* plane, AcGePoint3dArray& result);
    static Acad::ErrorStatus intCircle(const AcGePoint3dArray& points, const AcDbCircle& circle,
                                       AcDb::Intersect mode, const AcGePlane* plane, AcGePoint3dArray& result);
    // Each segment with the full circle of the arc; the mode is not used.
    static Acad::ErrorStatus intCircle(const AcGePoint3dArray& points, const AcGeCircArc3d& circle,
                                       AcDb::Intersect mode, const AcGePlane* plane, AcGePoint3dArray& result);
    // The polyline's segments (bulge arcs included; the closing segment of a closed polyline
    // takes no part), the last one with the caller's mode and the others with mode 0; spline-fit
    // polylines through their spline. eInvalidInput for an unknown polyline type.
    static Acad::ErrorStatus intPline(const AcGePoint3dArray& points, const AcDb2dPolyline& pline,
                                      AcDb::Intersect mode, const AcGePlane* plane, AcGePoint3dArray& result);
    static Acad::ErrorStatus intPline(const AcGePoint3dArray& points, const AcDb3dPolyline& pline,
                                      AcDb::Intersect mode, const AcGePlane* plane, AcGePoint3dArray& result);
    // Every segment of a with every segment of b, in the XY plane; points appended at z 0.
    // eOk when this call appended any point, eNotImplementedYet (1) when it found none.
    static Acad::ErrorStatus intPline(const AcDbPolyline& a, const AcDbPolyline& b, AcGePoint3dArray& result);
    static Acad::ErrorStatus intPline(const AcDbPolyline& pline, const AcGeLineSeg2d& segment,
                                      AcGePoint3dArray& result);

protected:
    // The vertex positions (world) and, for a 2-D polyline, the bulges, in vertex order. A
    // vertex that cannot be opened answers its status (after the host's abort).
    static Acad::ErrorStatus util_scanPline(const AcDb2dPolyline& pline, AcGePoint3dArray& positions,
                                            AcGeDoubleArray& bulges);
    static Acad::ErrorStatus util_scanPline(const AcDb3dPolyline& pline, AcGePoint3dArray& positions);
    // The arc from start to end (both in the ECS of the normal) with the bulge: included angle
    // 4 atan|bulge|, counter-clockwise about the normal for a positive bulge, in the plane
    // z = start.z of the ECS; answered in world coordinates with its reference direction from
    // the centre to the start point, start angle 0. eInvalidInput for a zero bulge or
    // coincident ends.
    static Acad::ErrorStatus util_makeArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge,
                                          const AcGeVector3d& normal, AcGeCircArc3d& arc);
};
