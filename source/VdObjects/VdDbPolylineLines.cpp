// Straight elements that are not fixed: a line through a point touching a curve, a line
// continuing an element for a length, and the free line touching two curves.

#include "VdDbPolyline.h"

#include "VdRsPolyEntityCurve.h"
#include "VdRsPolyEntityTangent.h"
#include "vdobPolylineGeometry.h"

#include <algorithm>
#include <cmath>

using namespace vdobPolylineGeometry;

// Creates straight elements joined to existing ones. Each adding method first checks its anchors
// and works out the joining geometry, and returns 0 with nothing created or changed if that fails.
// It then gives a new line an id, stores the same geometry as definition and actual, and writes
// the links by id on both sides of each joint. Touched curves are reshaped to meet the line, which
// joins the element list as the last step. Where there is an after argument, nonzero puts the line
// behind its anchor and zero in front.
int VdDbPolyline::addFloatingLine1(int curveId, const AcGePoint3d& point, int after)
{
    assertWriteEnabled();
    VdRsPolyEntity* anchor = nullptr;
    if (getSegmentById(anchor, curveId) == 0 || anchor->type() != VdRsPolyEntity::kCurveEntity)
        return 0;
    AcGePoint3d touch;
    if (isOkAddFloatingLine1(curveId, touch, point, after) == 0)
        return 0;
    auto* curve = static_cast<VdRsPolyEntityCurve*>(anchor);

    auto* line = new VdRsPolyEntityTangent();
    line->setId(nextId());
    line->setConstraint(VdRsPolyEntity::kFloating);
    line->setLineConstraint(VdRsPolyEntityTangent::kLineThroughPoint);
    line->setIsModified(0);
    line->setAddedToEnd(after != 0 ? 1 : 0);
    VdRsPolyEntityTangent::LineGeometry g;
    g.freePoint = point;
    g.junction = touch;
    line->setDefinition(g);
    line->setActual(g);

    // Tested before either end moves, because the test reads the curve's present start, middle and
    // end. A touch off the arc moves the curve's end at once, so that end is in place even when
    // keepTangentMove returns 0.
    const bool onArc = isOnCurrentArc(curve, touch);
    if (after != 0)
    {
        line->setEntityBefore(curve->id());
        curve->setEntityAfter(line->id());
        if (!onArc)
            curve->setEndPoint(touch);
    }
    else
    {
        line->setEntityAfter(curve->id());
        curve->setEntityBefore(line->id());
        if (!onArc)
            curve->setStartPoint(touch);
    }
    curve->setIsModified(1);

    // The line's free end meets an element that starts (after) or ends (before) there.
    const int far = checkEntityBefore(line, after == 0);
    VdRsPolyEntity* neighbour = nullptr;
    // The curve itself is ruled out because it already holds the line's other side. The neighbour
    // only gets its link; its geometry is not changed here.
    if (far != -1 && far != static_cast<int>(curve->id()) && getSegmentById(neighbour, far) != 0)
    {
        if (after != 0)
        {
            line->setEntityAfter(neighbour->id());
            neighbour->setEntityBefore(line->id());
        }
        else
        {
            line->setEntityBefore(neighbour->id());
            neighbour->setEntityAfter(line->id());
        }
    }

    // Points along the path: with touch (0,0) and point (10,0) it is (10,0) after the curve and
    // (-10,0) before it. trimCircle compares it with the circle's own direction.
    const AcGeVector3d travel = after != 0 ? point - touch : touch - point;
    if (isCircleKind(curve))
        trimCircle(curve, touch, travel, after != 0, true);
    else
        keepTangentMove(curve, touch, after != 0); // an arc without a tangent at its far end stays
    appendElement(line);
    return 1;
}

// Checks in plan that the point is at the arc's radius, then that it is on the arc's side of the
// chord. Points without a common centre give false.
bool VdDbPolyline::isOnCurrentArc(const VdRsPolyEntityCurve* curve, const AcGePoint3d& point) const
{
    const AcGePoint3d start = plan(curve->startPoint());
    const AcGePoint3d middle = plan(curve->midPoint());
    const AcGePoint3d end = plan(curve->endPoint());
    const std::optional<AcGePoint3d> centre = centreOf(start, middle, end);
    if (!centre)
        return false;
    const double radius = planDistance(*centre, start);
    // The tolerance grows with radii above 1: a radius of 500 allows 500 times tol(), a radius of
    // 0.2 still allows tol().
    if (std::fabs(planDistance(*centre, point) - radius) > tol() * std::max(1.0, radius))
        return false;
    // End points are settled here because a bulge through a point equal to start or end has no
    // usable sign.
    if (planDistance(point, start) <= tol() || planDistance(point, end) <= tol())
        return true;
    // On the arc when the point lies on the same side of the chord as the middle point, or on the
    // far side for an arc of more than half a circle: the bulges of the two sub-arcs agree in sign.
    const double whole = bulge(start, middle, end);
    const double part = bulge(start, plan(point), end);
    // With start (1,0), middle (0,1) and end (-1,0), the point (0.6,0.8) gives the same sign and
    // is on the arc; (0,-1) gives the opposite sign and is not.
    return (whole > 0.0) == (part > 0.0);
}

// The direction handed back leads away from the element. If it runs from (0,0) to (10,0), after
// gives (10,0) with (1,0), while before gives (0,0) with the travel direction negated to (-1,0).
int VdDbPolyline::isOkAddFloatingLine2(int id, double /*length*/, AcGePoint3d& point, AcGeVector3d& direction,
                                       int after) const
{
    assertReadEnabled();
    VdRsPolyEntity* element = nullptr;
    if (getSegmentById(element, id) == 0)
        return 0;
    point = after != 0 ? element->endPoint() : element->startPoint();
    if (directionAt(element, point, after, direction) == 0)
        return 0;
    if (after == 0)
        direction.negate();
    return 1;
}

// Changes only the anchor's link, not its shape, since the line begins exactly at the anchor's
// end. Tangent elements are refused as anchors.
int VdDbPolyline::addFloatingLine2(int id, double length, int after)
{
    assertWriteEnabled();
    VdRsPolyEntity* anchor = nullptr;
    if (getSegmentById(anchor, id) == 0 || anchor->type() == VdRsPolyEntity::kTangentEntity)
        return 0;
    AcGePoint3d base;
    AcGeVector3d direction;
    if (isOkAddFloatingLine2(id, length, base, direction, after) == 0)
        return 0;
    auto* line = new VdRsPolyEntityTangent();
    line->setId(nextId());
    line->setConstraint(VdRsPolyEntity::kFloating);
    line->setLineConstraint(VdRsPolyEntityTangent::kLineContinuation);
    line->setIsModified(0);
    line->setAddedToEnd(after != 0 ? 1 : 0);
    VdRsPolyEntityTangent::LineGeometry g;
    g.junction = base;
    // Normalising first makes length alone set the size: direction (3,4) with length 10 gives
    // (6,8).
    g.vector = direction.normal() * length;
    line->setDefinition(g);
    line->setActual(g);
    if (after != 0)
    {
        line->setEntityBefore(anchor->id());
        anchor->setEntityAfter(line->id());
    }
    else
    {
        line->setEntityAfter(anchor->id());
        anchor->setEntityBefore(line->id());
    }
    appendElement(line);
    return 1;
}

int VdDbPolyline::addFreeLine(int curveId1, int curveId2)
{
    assertWriteEnabled();
    VdRsPolyEntity* e1 = nullptr;
    VdRsPolyEntity* e2 = nullptr;
    if (getSegmentById(e1, curveId1) == 0 || getSegmentById(e2, curveId2) == 0 ||
        e1->type() != VdRsPolyEntity::kCurveEntity || e2->type() != VdRsPolyEntity::kCurveEntity)
        return 0;
    const AcArray<AcGePoint3d> touch = pntOfLine(curveId1, curveId2);
    if (touch.length() < 2)
        return 0;
    auto* line = new VdRsPolyEntityTangent();
    line->setId(nextId());
    line->setConstraint(VdRsPolyEntity::kFree);
    line->setLineConstraint(VdRsPolyEntityTangent::kLineBetweenCurves);
    line->setIsModified(0);
    VdRsPolyEntityTangent::LineGeometry g;
    g.start = touch[0];
    g.end = touch[1];
    line->setDefinition(g);
    line->setActual(g);
    // The old sides are released before the new ids are written, so the links to the new line are
    // the ones that remain.
    releaseSide(e1, true);
    releaseSide(e2, false);
    line->setEntityBefore(e1->id());
    line->setEntityAfter(e2->id());
    e1->setEntityAfter(line->id());
    e2->setEntityBefore(line->id());
    setModifiedFlag(e1, 1);
    setModifiedFlag(e2, 1);
    // One vector serves both curves, as the path leaves the first at touch[0] and enters the
    // second at touch[1].
    const AcGeVector3d travel = touch[1] - touch[0];
    adjustTouched(e1, touch[0], travel, true);
    adjustTouched(e2, touch[1], travel, false);
    appendElement(line);
    return 1;
}
