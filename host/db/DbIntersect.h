#pragma once
// Intersections of AcGe curves: what AcDbEntity::intersectWith answers from the geometry
// pieces of two entities (db/DbEntityGeometry.h).
//
// Lines, rays and segments against each other and against circular arcs, and arcs against
// arcs are solved in closed form; any other pair (splines, composite curves, arcs seen
// obliquely) is sampled and refined on the true curves. Points within ten times the tolerance
// of each other count as one: a tangency gives one point. Curves that run together over a
// stretch (collinear pieces, arcs of one circle, a spline on its own line, an ellipse on its
// own half) share no single point there and give none, while pieces that only touch at an end
// give that end.
//
// In space, two curves meet where they share a point. Seen along a plane's normal (the
// projected form), they meet where their images on the plane cross, and the point answered is
// the first curve's point there (a piece seen edge-on answers its point nearest the other).
//
// The tolerance is the caller's (the context's equal-point tolerance by default), grown to
// kCurveRelativeTol (db/DbCurveMath.h) of the largest coordinate, the one the curves judge
// "on the curve" by: drawings far from the origin keep their tangencies, and at survey
// coordinates millimetres still count.

#include "ge/AcGeArrays.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePoint3d.h"

#include <span>
#include <vector>

class AcGeCurve3d;
class AcGePlane;

namespace vdhost
{
// One meeting point: the parameters on the two curves and the first curve's point.
struct DbCurveHit
{
    double paramA = 0.0;
    double paramB = 0.0;
    AcGePoint3d point;
};

// Appends the points where the curves meet in space, in the order of the first curve's
// parameter.
void intersectCurves(const AcGeCurve3d& a, const AcGeCurve3d& b, std::vector<DbCurveHit>& hits,
                     double tol = AcGeContext::gTol.equalPoint());

// Appends the points of `a` whose images on the plane (along its normal) meet the image of `b`,
// in the order of the first curve's parameter.
void intersectCurvesProjected(const AcGeCurve3d& a, const AcGeCurve3d& b, const AcGePlane& plane,
                              std::vector<DbCurveHit>& hits, double tol = AcGeContext::gTol.equalPoint());

// Two sets of pieces (an entity's segments): appends the points of a's pieces where b's pieces
// meet them, in the order of a's pieces and their parameters, each point once (points equal
// within the tolerance count once; points already in the array are left alone). With a
// plane, the projected form. Piece pairs are found by a sweep over their boxes, so long
// polylines cost about their length, not its square.
void intersectCurveSets(std::span<const AcGeCurve3d* const> a, std::span<const AcGeCurve3d* const> b,
                        const AcGePlane* projPlane, AcGePoint3dArray& points,
                        double tol = AcGeContext::gTol.equalPoint());
} // namespace vdhost
