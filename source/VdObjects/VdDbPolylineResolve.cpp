// Re-solving the chain of the constrained polyline after an element changed: the neighbour that
// shares a moved point follows it, floating and free elements further along are solved again
// one after the other until a fixed element or the chain's end, and elements that find their
// junction by tangency trim the element they touch.

#include "VdDbPolyline.h"

#include "VdRsPolyEntityCurve.h"
#include "VdRsPolyEntitySpline.h"
#include "VdRsPolyEntityTangent.h"
#include "vdobPolylineGeometry.h"

#include <cmath>
#include <set>

using namespace vdobPolylineGeometry;

namespace vdDbPolylineResolve
{
// The points are compared with the library's default tolerance and not bit by bit, so a junction
// that carries rounding still counts as the gripped point.
bool equalPoints(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return a.isEqualTo(b);
}

// The bulge is taken from the three pass-through points, so trimming the actual ends does not
// change it. It is positive or negative by the sense of turning, and its size is 1 for a half
// circle.
double definitionBulge(const VdRsPolyEntity* element)
{
    return bulge(element->passThroughPoint1(), element->passThroughPoint2(), element->passThroughPoint3());
}

// The free point of a floating curve: its design end after its anchor, its design start before.
AcGePoint3d freePointOf(const VdRsPolyEntityCurve* curve)
{
    return curve->addedToEnd() != 0 ? curve->passThroughPoint3() : curve->passThroughPoint1();
}

// Toggles the sense when the design bulge changed sign; with isModified clear, the flag of more
// than half a circle follows the new bulge.
void flipAndGreat(VdRsPolyEntityCurve* curve, double oldBulge, bool great)
{
    // The caller has to take oldBulge before it writes new points, since this reads the design
    // points as they stand now.
    const double newBulge = definitionBulge(curve);
    // A product below -tol means the two bulges have clearly opposite signs: 0.5 before and -0.4
    // after give -0.2, and the sense toggles. If either bulge is close to zero the product stays
    // inside the tolerance and the sense is kept.
    if (newBulge * oldBulge < -tol())
        curve->setIsClockWise(curve->isClockWise() != 0 ? 0 : 1);
    // A bulge of 1.2 sets the flag and one of 0.8 clears it. An exact half circle has bulge 1 and
    // counts as not greater.
    if (great && curve->isModified() == 0)
        curve->setIsGreatePI(std::fabs(newBulge) - 1.0 > tol() ? 1 : 0);
}

// Start, middle and end into the design set and, while the curve is not trimmed, the actual set.
void setArcPoints(VdRsPolyEntityCurve* curve, const AcArray<AcGePoint3d>& points, bool actualAlways)
{
    // The whole geometry is read, changed and written back so that its other fields, such as the
    // direction and the arc parameter, survive the new points.
    VdRsPolyEntityCurve::CurveGeometry definition = curve->definition();
    definition.start = points[0];
    definition.middle = points[1];
    definition.end = points[2];
    curve->setDefinition(definition);
    if (actualAlways || curve->isModified() == 0)
    {
        VdRsPolyEntityCurve::CurveGeometry actual = curve->actual();
        actual.start = points[0];
        actual.middle = points[1];
        actual.end = points[2];
        curve->setActual(actual);
    }
}

// Both sets get the new middle here, even on a trimmed curve, unlike in setArcPoints.
void setMiddles(VdRsPolyEntityCurve* curve, const AcGePoint3d& middle)
{
    VdRsPolyEntityCurve::CurveGeometry definition = curve->definition();
    definition.middle = middle;
    curve->setDefinition(definition);
    VdRsPolyEntityCurve::CurveGeometry actual = curve->actual();
    actual.middle = middle;
    curve->setActual(actual);
}
} // namespace vdDbPolylineResolve

using namespace vdDbPolylineResolve;

// The element id has already moved and the neighbour on the chosen side is brought after it.
// gripPoint is the shared point before the move and offset is the move itself. The answer is 0
// when there is no neighbour or its solution fails; points shifted up to then stay shifted, since
// nothing is rolled back.
int VdDbPolyline::reBuildNeighbour(int id, const AcGePoint3d& gripPoint, const AcGeVector3d& offset, bool right)
{
    assertWriteEnabled();
    VdRsPolyEntity* p = nullptr;
    VdRsPolyEntity* n = nullptr;
    if (getSegmentById(p, id) == 0)
        return 0;
    const Adesk::UInt32 link = right ? p->entityAfter() : p->entityBefore();
    if (link == 0 || getSegmentById(n, static_cast<int>(link)) == 0)
        return 0;
    auto* curve = dynamic_cast<VdRsPolyEntityCurve*>(n);
    // Bulge and length are kept from before the shift, because moving an end below changes both,
    // and they are needed to detect a flipped arc and to restore a line's length.
    const double oldBulge = curve != nullptr ? definitionBulge(curve) : 0.0;
    const double oldLength = n->length();
    if (right || n->type() != VdRsPolyEntity::kSplineEntity)
    {
        // Both ends of the neighbour are tested on their own, so whichever design end lies on the
        // old grip position follows, in the design and the actual set alike. An end that lies
        // elsewhere stays.
        if (equalPoints(n->passThroughPoint1(), gripPoint))
        {
            const AcGePoint3d moved = n->passThroughPoint1() + offset;
            n->setPassThroughPoint1(moved);
            n->setStartPoint(moved);
        }
        if (equalPoints(n->passThroughPoint3(), gripPoint))
        {
            const AcGePoint3d moved = n->passThroughPoint3() + offset;
            n->setPassThroughPoint3(moved);
            n->setEndPoint(moved);
        }
    }
    // Dragging one end of a fixed arc across its chord side reverses its turn, and the stored
    // sense has to follow: bulges of 0.3 before and -0.3 after give -0.09.
    if (curve != nullptr && n->constraint() == VdRsPolyEntity::kFixed && definitionBulge(curve) * oldBulge < -tol())
        curve->setIsClockWise(curve->isClockWise() != 0 ? 0 : 1);
    // Fixed and free neighbours are finished once their shared end has moved. The rest is for
    // floating ones, whose shape depends on the element they continue.
    if (n->constraint() != VdRsPolyEntity::kFloating)
        return 1;

    if (auto* line = dynamic_cast<VdRsPolyEntityTangent*>(n))
    {
        // The junction is the actual end of the moved element, and the flag passed to directionAt
        // says which of its ends that is, so that the detached copy moves the right point.
        const AcGePoint3d junction = right ? p->endPoint() : p->startPoint();
        AcGeVector3d v;
        if (directionAt(p, junction, right ? 1 : 0, v) == 0)
            return 0;
        if (right)
        {
            line->setStartPoint(junction);
            line->setPassThroughPoint1(junction);
            // The line turns into the new direction but keeps the length it had before the shift:
            // from a junction at (10,0) with direction (1,0) and length 5 it ends at (15,0).
            const AcGePoint3d end = junction + unit(v) * oldLength;
            line->setEndPoint(end);
            line->setPassThroughPoint3(end);
        }
        else
        {
            line->setEndPoint(junction);
            line->setPassThroughPoint3(junction);
            // Directions follow the chain, so a line before the junction starts behind it. The
            // same numbers as for the other side put its start at (5,0).
            const AcGePoint3d start = junction - unit(v) * oldLength;
            line->setStartPoint(start);
            line->setPassThroughPoint1(start);
        }
        return 1;
    }
    if (curve != nullptr)
    {
        switch (curve->curveConstraint())
        {
        case VdRsPolyEntityCurve::kCurveRadiusLength: {
            // The arc is laid off again from the moved element with its stored radius and, as arc
            // length, the actual arc parameter.
            const AcArray<AcGePoint3d> points =
                pntOfArc(id, curve->radius(), curve->actual().arcParameter, curve->isClockWise(), curve->addedToEnd());
            if (points.length() != 3)
                return 0;
            // The actual points are overwritten even when the curve was trimmed, which differs
            // from the same case in resolveStep.
            setArcPoints(curve, points, true);
            return 1;
        }
        case VdRsPolyEntityCurve::kCurveThroughPoint: {
            AcGePoint3d middle;
            // The free point stays put and only the middle is solved for, from the direction the
            // moved element has at its design end.
            if (isOkAddFloatingCurve2(id, middle, freePointOf(curve), curve->addedToEnd()) == 0)
                return 0;
            setMiddles(curve, middle);
            if (curve->addedToEnd() != 0)
            {
                // The start is copied from the element's own design end, the very point the middle
                // was computed from, so the three points belong to one arc.
                curve->setPassThroughPoint1(p->passThroughPoint3());
                curve->setStartPoint(p->passThroughPoint3());
            }
            else if (right)
            {
                curve->setPassThroughPoint3(p->passThroughPoint1());
                curve->setEndPoint(p->passThroughPoint1());
            }
            // This has to come after the ends and the middle are written, because the new bulge is
            // read from them.
            flipAndGreat(curve, oldBulge, true);
            return 1;
        }
        default:
            return 0;
        }
    }
    auto* spline = dynamic_cast<VdRsPolyEntitySpline*>(n);
    if (spline == nullptr)
        return 0;
    const AcGePoint3d junction = right ? p->passThroughPoint3() : p->passThroughPoint1();
    AcGeVector3d v;
    if (p->getFirstDeriv(junction, v) == 0 || v.isZeroLength())
        return 0;
    if (right)
    {
        spline->setStartPoint(junction);
        // A blocked direction keeps a stored angle to the neighbour's tangent, so the tangent is
        // turned by that angle before it is set; without the turn the spline would become plainly
        // tangent.
        if (spline->isBlockedStartVecDir() != 0)
            v = turned(v, spline->angleAtStart());
        spline->setVecDirAtStart(v);
    }
    else
    {
        spline->setEndPoint(junction);
        // At the end the stored angle is applied with the opposite sign.
        if (spline->isBlockedEndVecDir() != 0)
            v = turned(v, -spline->angleAtEnd());
        spline->setVecDirAtEnd(v);
    }
    return 1;
}

// Handles the element after id; gripPoint must be the shared point as it was before the move, or
// the neighbour's end is not recognised.
int VdDbPolyline::reBuildRightSegment(int id, const AcGePoint3d& gripPoint, const AcGeVector3d& offset)
{
    return reBuildNeighbour(id, gripPoint, offset, true);
}

// Handles the element before id, with the same meaning of gripPoint and offset.
int VdDbPolyline::reBuildLeftSegment(int id, const AcGePoint3d& gripPoint, const AcGeVector3d& offset)
{
    return reBuildNeighbour(id, gripPoint, offset, false);
}

// Starting beside id, the walk solves one neighbour after the other in the chosen direction. It
// answers 1 when it meets a fixed or already solved element, 0 when id or its neighbour is not
// found or a step ends the walk, and otherwise the answer of the last step.
int VdDbPolyline::updateTangents(int id, int towardBefore)
{
    assertWriteEnabled();
    // Each element is solved once per walk, so a ring of floating and free elements ends.
    std::set<Adesk::UInt32> visited;
    int result = 1;
    int current = id;
    for (;;)
    {
        VdRsPolyEntity* r = nullptr;
        VdRsPolyEntity* n = nullptr;
        if (getSegmentById(r, current) == 0)
            return 0;
        visited.insert(r->id());
        const Adesk::UInt32 link = towardBefore != 0 ? r->entityBefore() : r->entityAfter();
        if (link == 0 || getSegmentById(n, static_cast<int>(link)) == 0)
            return 0;
        // A fixed element does not depend on its neighbours, so a change cannot travel past it.
        if (n->constraint() == VdRsPolyEntity::kFixed || visited.count(n->id()) != 0)
            return 1;
        visited.insert(n->id());
        VdRsPolyEntity* from = n;
        // resolveStep may move from on to the element beyond n; the walk then continues there.
        const int step = resolveStep(r, n, towardBefore, from);
        if (step < 0)
            return 0;
        // A later step overwrites an earlier answer, so a 0 in the middle of the walk does not
        // show in the result if a following step succeeds.
        result = step;
        // The next link is read from the element the step ended on. In a chain 1-2-3-4 walked
        // forward from 1, a free arc 2 hands over 3, so the next element to solve is 4.
        const Adesk::UInt32 onward = towardBefore != 0 ? from->entityBefore() : from->entityAfter();
        if (onward == 0)
            return result;
        if (visited.count(onward) != 0)
            return result;
        if (from != n)
            visited.insert(from->id());
        current = static_cast<int>(from->id());
    }
}

// Here r is the element the walk comes from and n the one to solve. The constraint of n picks the
// solver, and a touched element is trimmed afterwards through changeNeighbour.
int VdDbPolyline::resolveStep(VdRsPolyEntity* r, VdRsPolyEntity* n, int towardBefore, VdRsPolyEntity*& from)
{
    // Answers 1 done, 0 failed with the walk going on, -1 failed with the walk ended.
    from = n;
    if (n->constraint() == VdRsPolyEntity::kFloating)
    {
        const int addedToEnd = addToEnd(n);
        // The anchor is the element that n is tangent to, which need not be r: in a forward walk
        // an element attached to its successor has the anchor ahead of it.
        const int anchorId = static_cast<int>(addedToEnd != 0 ? n->entityBefore() : n->entityAfter());
        if (auto* curve = dynamic_cast<VdRsPolyEntityCurve*>(n))
        {
            const double oldBulge = definitionBulge(curve);
            switch (curve->curveConstraint())
            {
            case VdRsPolyEntityCurve::kCurveThroughPointRadius: {
                const AcArray<AcGePoint3d> points =
                    pntOfArc(anchorId, freePointOf(curve), curve->radius(), curve->isGreatPI(),
                             curve->definition().arcParameter == 1.0 ? 1 : 0, addedToEnd);
                if (points.length() != 3)
                    return -1;
                // A trimmed curve gets new design points only, so its actual ends stay as its
                // other neighbour cut them.
                setArcPoints(curve, points, false);
                flipAndGreat(curve, oldBulge, true);
                return changeNeighbour(n);
            }
            case VdRsPolyEntityCurve::kCurveRadiusLength: {
                // For this constraint the arc parameter is the arc length, and it is taken from
                // the actual set, where changeNeighbour writes the length left after a trim.
                const AcArray<AcGePoint3d> points =
                    pntOfArc(anchorId, curve->radius(), curve->actual().arcParameter, curve->isClockWise(), addedToEnd);
                if (points.length() != 3)
                    return -1;
                setArcPoints(curve, points, false);
                return 1;
            }
            case VdRsPolyEntityCurve::kCurveThroughPoint: {
                if (towardBefore != 0 && addedToEnd == 0)
                {
                    // Walking back with the anchor behind the curve, r is that anchor; its design
                    // start is the new junction and has to be set before the bulge is compared
                    // below.
                    curve->setPassThroughPoint3(r->passThroughPoint1());
                    curve->setEndPoint(r->passThroughPoint1());
                }
                else if (towardBefore == 0)
                {
                    const auto* rc = dynamic_cast<const VdRsPolyEntityCurve*>(r);
                    const auto* rl = dynamic_cast<const VdRsPolyEntityTangent*>(r);
                    // In a forward walk the start is pulled along behind an arc of given radius
                    // and length or a continuation line. Solving those two moves their far end, so
                    // the old start would no longer meet them.
                    if ((rc != nullptr && rc->curveConstraint() == VdRsPolyEntityCurve::kCurveRadiusLength) ||
                        (rl != nullptr && rl->lineConstraint() == VdRsPolyEntityTangent::kLineContinuation))
                    {
                        curve->setPassThroughPoint1(r->passThroughPoint3());
                        curve->setStartPoint(r->passThroughPoint3());
                    }
                }
                AcGePoint3d middle;
                if (isOkAddFloatingCurve2(anchorId, middle, freePointOf(curve), addedToEnd) == 0)
                    return -1;
                setMiddles(curve, middle);
                flipAndGreat(curve, oldBulge, true);
                return 1;
            }
            case VdRsPolyEntityCurve::kCurvePointDirection: {
                VdRsPolyEntity* anchor = nullptr;
                if (towardBefore == 0 && getSegmentById(anchor, anchorId) == 0)
                    return -1;
                const AcArray<AcGePoint3d> points =
                    pntOfArc(anchorId, freePointOf(curve), curve->actual().direction, addedToEnd);
                if (points.length() != 3)
                    return -1;
                setArcPoints(curve, points, false);
                // The flag for more than half a circle is left alone for this constraint; only the
                // sense follows the new bulge.
                flipAndGreat(curve, oldBulge, false);
                return changeNeighbour(n);
            }
            default:
                return 0;
            }
        }
        if (auto* spline = dynamic_cast<VdRsPolyEntitySpline*>(n))
        {
            AcGeVector3d v;
            if (towardBefore != 0)
            {
                r->getFirstDeriv(r->startPoint(), v);
                // Only the end direction of the spline changes in this branch, not its points, and
                // a blocked direction again keeps its stored angle to the tangent.
                if (spline->isBlockedEndVecDir() != 0)
                    v = turned(v, -spline->angleAtEnd());
                spline->setVecDirAtEnd(v);
            }
            else
            {
                r->getFirstDeriv(r->endPoint(), v);
                if (spline->isBlockedStartVecDir() != 0)
                    v = turned(v, spline->angleAtStart());
                spline->setVecDirAtStart(v);
            }
            return 1;
        }
        auto* line = dynamic_cast<VdRsPolyEntityTangent*>(n);
        if (line == nullptr)
            return 0;
        if (line->lineConstraint() == VdRsPolyEntityTangent::kLineThroughPoint)
        {
            // The line hangs on the element before it, so a change in the element after it leaves
            // its tangency as it is.
            if (towardBefore != 0 && addedToEnd != 0)
                return 1;
            AcGePoint3d touch;
            // A failure while walking back is reported but lets the walk go on, whereas in the
            // forward direction it ends the walk.
            if (isOkAddFloatingLine1(anchorId, touch, line->definition().freePoint, addedToEnd) == 0)
                return towardBefore != 0 ? 0 : -1;
            VdRsPolyEntityTangent::LineGeometry definition = line->definition();
            // The free point is given and stays; just the touching point on the anchor is
            // replaced. changeNeighbour then trims the anchor to it.
            definition.junction = touch;
            line->setDefinition(definition);
            VdRsPolyEntityTangent::LineGeometry actual = line->actual();
            actual.junction = touch;
            if (towardBefore != 0 && line->isModified() == 0)
                actual.freePoint = definition.freePoint;
            line->setActual(actual);
            return changeNeighbour(n);
        }
        if (line->lineConstraint() == VdRsPolyEntityTangent::kLineContinuation)
        {
            // The length must be read before the ends are rewritten, since the line is rebuilt
            // from it.
            const double length = line->length();
            const AcGePoint3d base = towardBefore != 0 ? r->startPoint() : r->endPoint();
            AcGeVector3d u;
            if (r->getFirstDeriv(base, u) == 0 || u.isZeroLength())
                return 0;
            u = unit(u);
            // Toward the start of the chain the line extends against the direction of travel: with
            // length 5 and a tangent (1,0) at (10,0) its far point is (5,0), while going forward
            // it would be (15,0).
            if (towardBefore != 0)
                u.negate();
            // A trimmed line gets new design points and keeps its actual ends.
            const bool actualToo = line->isModified() == 0;
            const AcGePoint3d far = base + u * length;
            if (towardBefore != 0)
            {
                line->setPassThroughPoint3(base);
                line->setPassThroughPoint1(far);
                if (actualToo)
                {
                    line->setEndPoint(base);
                    line->setStartPoint(far);
                }
            }
            else
            {
                line->setPassThroughPoint1(base);
                line->setPassThroughPoint3(far);
                if (actualToo)
                {
                    line->setStartPoint(base);
                    line->setEndPoint(far);
                }
            }
            return 1;
        }
        return 0;
    }
    if (n->constraint() != VdRsPolyEntity::kFree)
        return 0;
    VdRsPolyEntity* b = nullptr;
    VdRsPolyEntity* f = nullptr;
    // A free element is determined by both neighbours, so an open end on either side leaves
    // nothing to solve it from.
    const bool both = n->entityBefore() != 0 && getSegmentById(b, static_cast<int>(n->entityBefore())) != 0 &&
                      n->entityAfter() != 0 && getSegmentById(f, static_cast<int>(n->entityAfter())) != 0;
    if (auto* curve = dynamic_cast<VdRsPolyEntityCurve*>(n))
    {
        const auto kind = curve->curveConstraint();
        if (kind != VdRsPolyEntityCurve::kCurveBetweenRadius && kind != VdRsPolyEntityCurve::kCurveBetweenThroughPoint)
            return 0;
        if (!both)
            return -1;
        const double oldBulge = definitionBulge(curve);
        // The pass point is saved before setArcPoints replaces the design middle.
        const AcGePoint3d passPoint = curve->definition().middle;
        AcArray<AcGePoint3d> points =
            kind == VdRsPolyEntityCurve::kCurveBetweenRadius
                ? pntOfArc(static_cast<int>(b->id()), static_cast<int>(f->id()), 0, curve->radius(), curve->isGreatPI(),
                           static_cast<int>(curve->definition().arcParameter))
                : pntOfArc(static_cast<int>(b->id()), static_cast<int>(f->id()), passPoint);
        if (points.length() != 3)
            return -1;
        // The pass point of a curve through a point stays its middle point.
        if (kind == VdRsPolyEntityCurve::kCurveBetweenThroughPoint)
            points[1] = passPoint;
        setArcPoints(curve, points, true);
        if (definitionBulge(curve) * oldBulge < tol())
            curve->setIsClockWise(curve->isClockWise() != 0 ? 0 : 1);
        const int changed = changeNeighbour(n);
        // changeNeighbour has just reset the ends of both neighbours, so the walk skips the one
        // ahead and goes on from it to the element beyond.
        from = towardBefore != 0 ? b : f;
        return changed;
    }
    auto* line = dynamic_cast<VdRsPolyEntityTangent*>(n);
    if (line == nullptr || line->lineConstraint() != VdRsPolyEntityTangent::kLineBetweenCurves)
        return 0;
    if (!both)
        return -1;
    // The first touching point lies on the element before and the second on the element after, so
    // they are the line's start and end in that order.
    const AcArray<AcGePoint3d> touch = pntOfLine(static_cast<int>(b->id()), static_cast<int>(f->id()));
    if (touch.length() != 2)
        return -1;
    line->setStartPoint(touch[0]);
    line->setPassThroughPoint1(touch[0]);
    line->setEndPoint(touch[1]);
    line->setPassThroughPoint3(touch[1]);
    // Here from stays on the line, so unlike after a free arc the walk looks at the next neighbour
    // itself.
    return changeNeighbour(n);
}

// Trims what the element touches: a floating element trims its anchor and a free one both
// neighbours. Ends and middles are fitted to the new junctions while the neighbours' pass-through
// points are not set here. A null or fixed element answers 0.
int VdDbPolyline::changeNeighbour(VdRsPolyEntity* element)
{
    assertWriteEnabled();
    if (element == nullptr || element->constraint() == VdRsPolyEntity::kFixed)
        return 0;
    auto neighbourOf = [this](Adesk::UInt32 link) {
        VdRsPolyEntity* found = nullptr;
        if (link == 0 || getSegmentById(found, static_cast<int>(link)) == 0)
            return static_cast<VdRsPolyEntity*>(nullptr);
        return found;
    };
    // A circle keeps the arc from its start to its end: the far end comes from the element beyond
    // or, at an open end, from the stored direction.
    auto circleStartFromBefore = [&](VdRsPolyEntityCurve* circle) {
        const VdRsPolyEntity* beyond = neighbourOf(circle->entityBefore());
        // With an open start, a centre at (0,0), direction (1,0) and radius 2 put the start at
        // (2,0). The start uses the direction of the actual set and the end that of the design
        // set.
        return beyond != nullptr ? beyond->passThroughPoint3()
                                 : circle->center() + circle->actual().direction * circle->radius();
    };
    auto circleEndFromAfter = [&](VdRsPolyEntityCurve* circle) {
        const VdRsPolyEntity* beyond = neighbourOf(circle->entityAfter());
        return beyond != nullptr ? beyond->passThroughPoint1()
                                 : circle->center() + circle->definition().direction * circle->radius();
    };
    // The middle depends on both ends, so this is called after they are set; the tangent at the
    // start then fixes the arc. Without a usable tangent the old middle stays.
    auto refitMiddle = [&](VdRsPolyEntity* target) {
        AcGeVector3d v;
        if (target->getFirstDeriv(target->startPoint(), v) != 0 && !v.isZeroLength())
            updateSecondPoint(target, v, 1);
    };

    if (element->constraint() == VdRsPolyEntity::kFloating)
    {
        const int after = addToEnd(element);
        VdRsPolyEntity* anchor = neighbourOf(after != 0 ? element->entityBefore() : element->entityAfter());
        if (anchor == nullptr)
            return 0;
        if (isCircleKind(anchor))
        {
            // The cast relies on isCircleKind, which has just established that the anchor is a
            // curve.
            auto* circle = static_cast<VdRsPolyEntityCurve*>(anchor);
            if (after == 0)
            {
                circle->setStartPoint(element->passThroughPoint3());
                circle->setEndPoint(circleEndFromAfter(circle));
            }
            else
            {
                circle->setEndPoint(element->passThroughPoint1());
                circle->setStartPoint(circleStartFromBefore(circle));
            }
            refitMiddle(anchor);
            return 1;
        }
        // The anchor's far end goes back to its own design end, or to the element it meets there.
        const bool farIsStart = after != 0;
        VdRsPolyEntity* beyond = neighbourOf(farIsStart ? anchor->entityBefore() : anchor->entityAfter());
        // A fixed neighbour or none at all gives the anchor back its full design end; otherwise
        // the end meets the actual end of the neighbour, which may itself be trimmed.
        const bool own = beyond == nullptr || beyond->constraint() == VdRsPolyEntity::kFixed;
        AcGeVector3d v;
        if (farIsStart)
        {
            anchor->setStartPoint(own ? anchor->passThroughPoint1() : beyond->endPoint());
            // The tangent is read after the far end is restored and before the near end moves. It
            // is what keeps the shortened arc leaving its start in the same direction.
            if (directionAt(anchor, anchor->startPoint(), 0, v) == 0)
                return 0;
            anchor->setEndPoint(element->passThroughPoint1());
            updateSecondPoint(anchor, v, 1);
        }
        else
        {
            anchor->setEndPoint(own ? anchor->passThroughPoint3() : beyond->startPoint());
            if (directionAt(anchor, anchor->endPoint(), 1, v) == 0)
                return 0;
            anchor->setStartPoint(element->passThroughPoint3());
            // With the known tangent at the end, the direction is handed over reversed and flagged
            // as belonging to the end point.
            updateSecondPoint(anchor, -v, 0);
        }
        auto* curve = dynamic_cast<VdRsPolyEntityCurve*>(anchor);
        if (curve != nullptr && curve->curveConstraint() == VdRsPolyEntityCurve::kCurveRadiusLength)
        {
            VdRsPolyEntityCurve::CurveGeometry actual = curve->actual();
            // The arc length is four times the arctangent of the bulge times the radius: a half
            // circle with bulge 1 and radius 2 gives about 6.283. Without this a later solution by
            // length would use the length from before the trim.
            actual.arcParameter =
                4.0 * std::fabs(std::atan(bulge(actual.start, actual.middle, actual.end))) * curve->radius();
            curve->setActual(actual);
        }
        return 1;
    }
    if (element->constraint() != VdRsPolyEntity::kFree)
        return 0;
    VdRsPolyEntity* before = neighbourOf(element->entityBefore());
    VdRsPolyEntity* after = neighbourOf(element->entityAfter());
    // Both neighbours are looked up before either is changed, so a missing one leaves the other
    // untouched.
    if (before == nullptr || after == nullptr)
        return 0;
    if (isCircleKind(before))
    {
        auto* circle = static_cast<VdRsPolyEntityCurve*>(before);
        circle->setStartPoint(circleStartFromBefore(circle));
        circle->setEndPoint(element->startPoint());
    }
    else
    {
        before->setEndPoint(element->startPoint());
        const VdRsPolyEntity* beyond = neighbourOf(before->entityBefore());
        // The far end of the neighbour follows the same rule as for a floating element's anchor:
        // its design start at a fixed or open side, otherwise the actual end of the element there.
        before->setStartPoint(beyond == nullptr || beyond->constraint() == VdRsPolyEntity::kFixed
                                  ? before->passThroughPoint1()
                                  : beyond->endPoint());
    }
    refitMiddle(before);
    if (isCircleKind(after))
    {
        auto* circle = static_cast<VdRsPolyEntityCurve*>(after);
        circle->setStartPoint(element->endPoint());
        circle->setEndPoint(circleEndFromAfter(circle));
    }
    else
    {
        // The same is done mirrored for the element after: its start goes to the end of the solved
        // element and its far end is restored.
        after->setStartPoint(element->endPoint());
        const VdRsPolyEntity* beyond = neighbourOf(after->entityAfter());
        after->setEndPoint(beyond == nullptr || beyond->constraint() == VdRsPolyEntity::kFixed
                               ? after->passThroughPoint3()
                               : beyond->startPoint());
    }
    refitMiddle(after);
    return 1;
}
