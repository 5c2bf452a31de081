#pragma once
// Services on a whole alignment: its length element by element, the ordering of surveyed
// points, a spiral alignment fitted to a polyline, the arc fillet of two tangents, and the
// preliminary alignment built from points and fragments. Each copies its arrays into flat
// buffers for the numeric library and turns the answer back into geometry.
//
// Index pairs travel in AcGePoint2d (x, y) and integer triples in AcGePoint3d (x, y, z),
// truncated toward zero. A fragment is an AcGePolyline2d of at most three fit points; result
// curves are new three-point AcGePolyline2d objects that the caller owns and deletes.

#include "VdMathematicsExport.h"

#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

class AcGeCircArc2d;
class AcGePolyline2d;

class VD_MATHEMATICS_API VdGeAlignment
{
public:
    VdGeAlignment() {}
    ~VdGeAlignment() {}

    // The length of the alignment whose element i runs from a[i] over b[i] to c[i] with the
    // kind kinds[i] (0 straight from a to c, 1 the arc through the three points); value: the
    // distance below which b counts as on the chord. 0 unless the four arrays have the same
    // length (nothing computed), or when the numeric library threw; else 1, the length
    // written (-1e20 for an unknown kind).
    static int service_getAlignmentLength(const AcGePoint2dArray& a, const AcGePoint2dArray& b,
                                          const AcGePoint2dArray& c, const AcGeIntArray& kinds,
                                          double& length, double value);

    // Orders surveyed points (with their ids) from the base point and marks the listed and the
    // anchored ones (flags 1 and 2). 1 on success; 0 otherwise, with the four outputs emptied
    // (for at least one point).
    static int sortAlignmentPoints(const AcGePoint2dArray& points, const AcGeIntArray& ids, AcGePoint3d base,
                                   AcGePoint2dArray& first, AcGePoint2dArray& second, AcGeIntArray& outIds,
                                   AcGeIntArray& flags, double d1, double d2, double d3);

    // A spiral alignment fitted to the polyline; the curves array is emptied and receives the
    // result curves. 1 on success, 0 otherwise (the array untouched for fewer than two fit
    // points).
    static int getSpiralAlignment(const AcGePolyline2d& polyline, const AcGePoint2dArray& pairs,
                                  AcGeVoidPointerArray& curves, double value);

    // The arc fillet of radius v between the tangents p1 -> p2 (corner) -> p3; r1 and r2
    // receive the distances from the corner to the tangent points. Answers the native code:
    // 1 means no fillet and leaves the arc untouched; a, b, c and d are passed on unread.
    static int filletTangentAlignment(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3,
                                      double v, double a, AcGeCircArc2d& arc, double& r1, double& r2,
                                      double b, double c, double d);

    // The preliminary alignment of points and fragments: answers the native code (0 success,
    // the triples and curves emptied and refilled), kBadInput for fewer than two points or a
    // fragment of more than three fit points (nothing touched), -10 when the library threw.
    static int createPreviouslyAlignment(const AcGePoint2dArray& points, const AcGePoint2dArray& pairsA,
                                         const AcGePoint2dArray& pairsB,
                                         const AcGeVoidPointerArray& fragmentsA,
                                         const AcGePoint2dArray& pairsC,
                                         const AcGeVoidPointerArray& fragmentsB, AcGePoint3dArray& triples,
                                         AcGeVoidPointerArray& curves, double value);

    // Re-attaches the fragments of a preliminary alignment. On code 0 the triples are
    // replaced, the fragments deleted and replaced by the new ones; otherwise nothing changes.
    // kBadInput as above.
    static int attachmentFragmentsPreviouslyAlignment(const AcGePoint2dArray& points,
                                                      AcGePoint3dArray& triples,
                                                      AcGeVoidPointerArray& fragments, double value);

    // Answer of the two preliminary-alignment services for input they refuse.
    static constexpr int kBadInput = -1;
};
