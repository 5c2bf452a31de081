#pragma once
// Clipping and point location in plan: the parts of a 3-D polyline, or of the area of a
// closed contour, that lie inside a closed contour; where a point lies against a contour; a
// segment cut to a rectangle; 2-D polylines cut by a contour (inside or outside parts); and
// the shared-vertex table of a set of polygons (the cells of a cartogram).
//
// The geometry is the numeric library's (VdMathematicsNativePlane.h); these operations pack
// the AcGe geometry into its point buffers and lists, sized once to ten times the input
// points plus 2000 records, and turn its result lists back into polylines. The polylines are
// read through their fit points. Pieces are appended to the caller's array as new
// AcGePolyline3d (AcGePolyline2d for vdmtClipPlines) objects that the caller deletes; an
// emptied array never deletes what it held.
//
// Codes of the instance operations: 0 done; 1 the contour has 2 fit points or fewer; 2 the
// object has fewer than 2 (clipping of an object) or the second contour 2 or fewer (clipping
// of contours); 3 nothing left; -10 / -11 the preparation of the first / second list failed;
// -20 the location or the contour clipping failed; -30 the clipping of the object failed.
// Codes 1 and 2 leave the piece array untouched. Point location: 0 outside, 1 inside, 2 on
// the contour. A native exception ends in the host's abort; should it return, the operation
// answers the code of the step that threw.

#include "VdMathematicsExport.h"

#include "ge/AcGeArrays.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGePolyline3d.h"

class AcGeBoundBlock2d;
class AcGePolyline2d;

class VD_MATHEMATICS_API VdMtMathematics
{
public:
    VdMtMathematics() = default;
    VdMtMathematics(const VdMtMathematics&) = default;
    VdMtMathematics& operator=(const VdMtMathematics&) = default;
    ~VdMtMathematics() = default;

    // The parts of the object (open or closed) inside the contour, with their z.
    int vdmtClippingObject(const AcGePolyline3d& contour, const AcGePolyline3d& object,
                           AcGeVoidPointerArray& pieces);
    // The contours (z = 0) of the part of the second contour's area inside the first contour.
    int vdmtClippingContour(const AcGePolyline3d& contour, const AcGePolyline3d& secondContour,
                            AcGeVoidPointerArray& pieces);
    // location: 0 outside, 1 inside, 2 on the contour (in plan; the point's z is not used);
    // written only when the result is 0.
    int vdmtPointLocationContour(const AcGePolyline3d& contour, const AcGePoint3d& point, int& location);

    // Cuts the segment to the rectangle (x and y; each point keeps its z): 1 when a part lies
    // in it (the points become that part), else 0 and the points stay.
    static int vdmtClipLine(const AcGeBoundBlock2d& block, AcGePoint3d& first, AcGePoint3d& second);
    // The parts of the lines inside (inside true) or outside the contour, closed on its first
    // point when it is not closed; 1 done, 0 not done (too few points, a native failure, fewer
    // than 2 entries on the chosen side). The array is emptied first.
    static int vdmtClipPlines(const AcGePolyline2d& contour, const AcGePolyline2d& lines,
                              AcGeVoidPointerArray& pieces, bool inside);
    static int vdmtClipPlines(const AcGePoint2dArray& contour, const AcGePoint2dArray& lines,
                              AcGeVoidPointerArray& pieces, bool inside);
    // Every distinct plan position (within tolerance) gets one entry in points (appended after
    // what it holds, with the z of the first vertex met there); indexes receives, per polygon,
    // the positions of its fit points followed by -2147483648.
    static void vdmtGetCartogramPolygonsTopologyIndexes(const AcArray<AcGePolyline3d>& polygons,
                                                        AcGePoint3dArray& points, AcArray<int>& indexes,
                                                        double tolerance);

private:
    double m_tolerance = 0.0001;
};
