#pragma once
// Point-array utilities: finding a point in an array, marking and removing duplicate points
// (2-D and 3-D), the foot of the perpendicular from a point onto a plane arc or segment with
// the signed offset, ordering a polyline's points from a start point, and the centre of mass
// of a polygon. The work is the numeric library's (VdMathematicsNativePlane.h); these copy
// their input into its flat buffers and copy the results back.
//
// A native exception ends in the host's abort; should it return, the operation answers 0 (the
// undefined point (-1e20, -1e20) for the centre of mass).

#include "VdMathematicsExport.h"

#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

class AcGeCircArc2d;
class AcGeLineSeg2d;

class VD_MATHEMATICS_API VdUtMathematics
{
public:
    VdUtMathematics() = default;
    ~VdUtMathematics() = default;

    // The point of the array nearest to `point` in plan within the tolerance (and, in the 3-D
    // form with a second value above 0, within that of its z): index receives its 1-based
    // number, 0 when none is near enough. 1 searched, 0 for an empty array (index untouched).
    static int findPoint(const AcGePoint3dArray& points, const AcGePoint3d& point, int& index,
                         double tolerance, double secondValue);
    static int findPoint(const AcGePoint2dArray& points, const AcGePoint2d& point, int& index,
                         double tolerance);

    // marks receives one entry per point: markValue for a point that lies within the tolerance
    // (in plan) of an earlier point not itself a duplicate, else 0. result receives the number
    // of duplicates. 1 done, 0 for fewer than 2 points (nothing touched).
    static int markDuplicatesPoints3D(const AcGePoint3dArray& points, AcArray<int>& marks, int& result,
                                      int markValue, double tolerance);
    static int markDuplicatesPoints2D(const AcGePoint2dArray& points, AcArray<int>& marks, int& result,
                                      int markValue, double tolerance);
    // Removes the points whose mark (one per point; its low 8 bits) equals markValue. 1 done, 0
    // for fewer than 2 points.
    static int removeDuplicatesPoints3D(AcGePoint3dArray& points, const AcArray<int>& marks, int markValue);
    static int removeDuplicatesPoints2D(AcGePoint2dArray& points, const AcArray<int>& marks, int markValue);
    // Marks and removes the duplicates within the tolerance; result as in the marking.
    static int removeDuplicatesPoints3D(AcGePoint3dArray& points, int& result, double tolerance);
    static int removeDuplicatesPoints2D(AcGePoint2dArray& points, int& result, double tolerance);

    // The foot of the perpendicular from the point onto the element: 1 when it lies on the
    // element (its ends included, within 1e-10), the foot then written; otherwise 0 and the foot
    // unchanged. offset: the point's signed distance from the element's circle (line), positive
    // to the right of the element's direction from its start to its end. An arc sweeping 2 pi
    // or more is refused (0, nothing written).
    static int getNormalPoint(const AcGeCircArc2d& arc, const AcGePoint2d& point, AcGePoint2d& foot,
                              double& offset);
    static int getNormalPoint(const AcGeLineSeg2d& segment, const AcGePoint2d& point, AcGePoint2d& foot,
                              double& offset);

    // The points ordered into a chain from the one nearest to start (then each time the nearest
    // not yet taken; a point on the one before it is dropped); values receives the length along
    // the chain of each ordered point. attributes holds at least one entry per point. 1 done, 0
    // for an empty array (outputs untouched) or a native failure (outputs emptied).
    static int sortPolyline(const AcGePoint2dArray& points, const AcArray<int>& attributes,
                            const AcGePoint3d& start, AcGePoint2dArray& orderedPoints,
                            AcGeDoubleArray& values, double tolerance);

    // The centre of mass of the polygon area (a last point repeating the first is left out);
    // the mean of the points for a polygon without area; (-1e20, -1e20) for fewer than 2 points.
    static AcGePoint2d getCoordinatesCentreMass(const AcGePoint2dArray& points);
    static AcGePoint2d getCoordinatesCentreMass(const AcGePoint3dArray& points);
};
