// How the constrained polyline adjusts the elements that a new floating or free element touches:
// a whole circle is cut to the arc that meets the new element (circle trim), another arc moves
// its touching end while keeping its tangent at the other end (keep-tangent move), and a
// neighbour of a free element is re-fitted between its own neighbours (neighbour re-fit).

#include "VdDbPolyline.h"

#include "VdRsPolyEntityCurve.h"
#include "VdRsPolyEntityTangent.h"
#include "vdobPolylineGeometry.h"

#include <cmath>
#include <numbers>

using namespace vdobPolylineGeometry;

// Reshapes elements so that they meet a new neighbour, and keeps copies of the element list for
// undoing a failed change. Arcs are held as start, middle and end, so the usual path is to set the
// end points and then let updateSecondPoint derive the middle from them and a tangent; called
// earlier, it would fit the old chord. adjustTouched picks between cutting a circle and refitting
// another element. The copy methods pass ownership of whole elements, and keepOrRestore ends that
// cycle.
void VdDbPolyline::updateSecondPoint(VdRsPolyEntity*& element, const AcGeVector3d& direction, int atStart)
{
    assertWriteEnabled();
    auto* curve = dynamic_cast<VdRsPolyEntityCurve*>(element);
    if (curve == nullptr)
        return;
    const std::optional<AcGePoint3d> middle =
        tangentArcMiddle(curve->startPoint(), curve->endPoint(), direction, atStart);
    // A direction along the chord gives no arc: the middle point stays.
    if (!middle)
        return;
    VdRsPolyEntityCurve::CurveGeometry actual = curve->actual();
    actual.middle = *middle;
    curve->setActual(actual);
}

// Cuts the circle at the touch and places the middle a quarter turn from it, on the side that
// makes the arc run the same way as the new element. The end away from the touch goes to the
// opposite point only if no element is linked there.
void VdDbPolyline::trimCircle(VdRsPolyEntityCurve* circle, const AcGePoint3d& touch, const AcGeVector3d& direction,
                              bool endsAtTouch, bool refit)
{
    const AcGePoint3d o = plan(circle->center());
    const double r = circle->radius();
    const bool cw = circle->isClockWise() != 0;
    const AcGeVector3d u = unit(touch - o);
    const AcGePoint3d opposite = o - u * r;
    const double quarter = std::numbers::pi / 2.0;
    // For centre (0,0), radius 1, touch (1,0) and a clockwise circle ending there, the start is
    // (-1,0) and the middle (0,1), a turn of +90 degrees. A counterclockwise one passes through
    // (0,-1) instead.
    double theta = (endsAtTouch && cw) || (!endsAtTouch && !cw) ? quarter : -quarter;
    // The circle's own direction of travel at the touching point must agree with the new element.
    const AcGeVector3d own = turned(u, cw ? -quarter : quarter);
    // Half a turn more moves the middle to the other side of the circle, which reverses the
    // direction of travel at the touch.
    if (!codirectional(own, direction))
        theta += std::numbers::pi;
    VdRsPolyEntityCurve::CurveGeometry actual = circle->actual();
    actual.middle = o + turned(u, theta) * r;
    if (endsAtTouch)
    {
        actual.end = touch;
        if (circle->entityBefore() == 0)
            actual.start = opposite;
        actual.direction = unit(actual.start - o);
        circle->setActual(actual);
        AcGeVector3d startDirection;
        // A linked start was left in place, so the quarter point need not suit the arc. The
        // tangent is read after setActual, from the trimmed shape, and the middle is derived
        // again.
        if (refit && circle->entityBefore() != 0 && circle->getFirstDeriv(actual.start, startDirection) != 0)
        {
            VdRsPolyEntity* element = circle;
            updateSecondPoint(element, startDirection, 1);
        }
        return;
    }
    actual.start = touch;
    if (circle->entityAfter() == 0)
        actual.end = opposite;
    circle->setActual(actual);
    VdRsPolyEntityCurve::CurveGeometry definition = circle->definition();
    definition.direction = unit(actual.end - o);
    circle->setDefinition(definition);
    AcGeVector3d startDirection;
    // The tangent is taken at the touch, which is now the start, hence the 1 passed on below.
    if (refit && circle->entityAfter() != 0 && circle->getFirstDeriv(touch, startDirection) != 0)
    {
        VdRsPolyEntity* element = circle;
        updateSecondPoint(element, startDirection, 1);
    }
}

// Returns 0 with the curve unchanged if the far end has no usable tangent. That tangent is read
// before the touching end moves, because the move alters the arc it comes from.
int VdDbPolyline::keepTangentMove(VdRsPolyEntityCurve* curve, const AcGePoint3d& touch, bool endsAtTouch)
{
    AcGeVector3d d;
    const AcGePoint3d far = endsAtTouch ? curve->startPoint() : curve->endPoint();
    if (curve->getFirstDeriv(far, d) == 0 || d.isZeroLength())
        return 0;
    VdRsPolyEntity* element = curve;
    if (endsAtTouch)
    {
        curve->setEndPoint(touch);
        updateSecondPoint(element, d, 1);
    }
    else
    {
        curve->setStartPoint(touch);
        // Seen from its end the arc runs backwards, so the tangent is negated to point back into
        // it.
        updateSecondPoint(element, -d, 0);
    }
    if (curve->curveConstraint() == VdRsPolyEntityCurve::kCurveRadiusLength)
    {
        VdRsPolyEntityCurve::CurveGeometry actual = curve->actual();
        // The bulge is the tangent of a quarter of the arc's angle, so a half circle of radius 10
        // has bulge 1 and length 10 * 4 * atan(1), about 31.4. fabs drops the sign that marks the
        // turning side.
        actual.arcParameter = curve->radius() * 4.0 * std::fabs(std::atan(bulge(actual.start, actual.middle, actual.end)));
        curve->setActual(actual);
    }
    return 1;
}

// Sets the touching end to the touch and the other end to the facing end of a linked element that
// is not fixed. With no such element it falls back on the element's own pass-through point.
void VdDbPolyline::refitNeighbour(VdRsPolyEntity* element, const AcGePoint3d& touch, bool endsAtTouch)
{
    VdRsPolyEntity* beyond = nullptr;
    if (endsAtTouch)
    {
        element->setEndPoint(touch);
        // The order of the tests matters: beyond is read only after the lookup has succeeded, and
        // used below only when follows is true.
        const bool follows = element->entityBefore() != 0 && getSegmentById(beyond, static_cast<int>(element->entityBefore())) != 0 &&
                             beyond->constraint() != VdRsPolyEntity::kFixed;
        element->setStartPoint(follows ? beyond->endPoint() : element->passThroughPoint1());
    }
    else
    {
        element->setStartPoint(touch);
        const bool follows = element->entityAfter() != 0 && getSegmentById(beyond, static_cast<int>(element->entityAfter())) != 0 &&
                             beyond->constraint() != VdRsPolyEntity::kFixed;
        element->setEndPoint(follows ? beyond->startPoint() : element->passThroughPoint3());
    }
    if (element->type() != VdRsPolyEntity::kCurveEntity)
        return;
    AcGeVector3d d;
    // The tangent at the start is used whichever end was touched, and only after both ends are
    // set.
    if (directionAt(element, element->startPoint(), 0, d) != 0)
        updateSecondPoint(element, d, 1);
}

// The direction matters only to circles. They are trimmed without the refit, so the middle stays
// at the quarter point.
void VdDbPolyline::adjustTouched(VdRsPolyEntity* element, const AcGePoint3d& touch, const AcGeVector3d& direction,
                                 bool endsAtTouch)
{
    if (isCircleKind(element))
        trimCircle(static_cast<VdRsPolyEntityCurve*>(element), touch, direction, endsAtTouch, false);
    else
        refitNeighbour(element, touch, endsAtTouch);
}

// Null and elements of other types pass through both casts and are ignored.
void VdDbPolyline::setModifiedFlag(VdRsPolyEntity* element, int modified)
{
    if (auto* line = dynamic_cast<VdRsPolyEntityTangent*>(element))
        line->setIsModified(modified);
    else if (auto* curve = dynamic_cast<VdRsPolyEntityCurve*>(element))
        curve->setIsModified(modified);
}

// The caller owns the copies and must hand them to keepOrRestore, restoreElements or freeElements.
AcArray<VdRsPolyEntity*> VdDbPolyline::copyElements() const
{
    AcArray<VdRsPolyEntity*> copies(m_elements.length(), 8);
    for (int i = 0; i < m_elements.length(); ++i)
        copies.append(m_elements[i]->copy());
    return copies;
}

// Deletes the current elements, so pointers fetched earlier become invalid, then moves the saved
// ones in.
void VdDbPolyline::restoreElements(AcArray<VdRsPolyEntity*>& saved)
{
    for (int i = 0; i < m_elements.length(); ++i)
        delete m_elements[i];
    m_elements.setLogicalLength(0);
    for (int i = 0; i < saved.length(); ++i)
        appendElement(saved[i]);
    // The pointers now belong to the polyline; emptying the array keeps a later freeElements from
    // deleting them again.
    saved.setLogicalLength(0);
}

void VdDbPolyline::freeElements(AcArray<VdRsPolyEntity*>& saved)
{
    for (int i = 0; i < saved.length(); ++i)
        delete saved[i];
    saved.setLogicalLength(0);
}

// Nonzero keeps the changes and drops the copies, zero brings the copies back. Either way saved
// ends up empty, and the result is passed through for the caller to return.
int VdDbPolyline::keepOrRestore(AcArray<VdRsPolyEntity*>& saved, int result)
{
    if (result != 0)
        freeElements(saved);
    else
        restoreElements(saved);
    return result;
}
