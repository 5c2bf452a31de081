// Circular elements of the constrained polyline: fixed curves given by their own data, floating
// curves hanging on one anchor element, and free curves touching two elements.

#include "VdDbPolyline.h"

#include "VdRsPolyEntityCurve.h"
#include "VdRsPolyEntityTangent.h"
#include "vdobPolylineGeometry.h"

#include <cmath>
#include <numbers>

using namespace vdobPolylineGeometry;

namespace vdDbPolylineCurves
{
// A new curve record without owner, both point sets equal to the geometry.
VdRsPolyEntityCurve* makeCurve(Adesk::UInt32 id, VdRsPolyEntity::Constraint constraint,
                               VdRsPolyEntityCurve::CurveConstraitType kind,
                               const VdRsPolyEntityCurve::CurveGeometry& geometry)
{
    // The caller holds the only pointer to the record until appendElement takes it, so a path that
    // gives up before that has to delete it.
    auto* curve = new VdRsPolyEntityCurve();
    curve->setId(id);
    curve->setConstraint(constraint);
    curve->setCurveConstraint(kind);
    curve->setIsModified(0);
    // Definition and actual geometry start out alike; later adjustments to the neighbours can then
    // move the one without losing the other.
    curve->setDefinition(geometry);
    curve->setActual(geometry);
    return curve;
}

// Sets only the three points, given in the direction of travel. Callers add the radius, direction
// or arc parameter where their kind of curve needs them.
VdRsPolyEntityCurve::CurveGeometry arcGeometry(const AcGePoint3d& start, const AcGePoint3d& middle,
                                               const AcGePoint3d& end)
{
    VdRsPolyEntityCurve::CurveGeometry g;
    g.start = start;
    g.middle = middle;
    g.end = end;
    return g;
}

// Clockwise and more-than-half-circle flags from the bulge of start, middle and end.
void flagsFromBulge(VdRsPolyEntityCurve* curve, double b)
{
    // A negative bulge means clockwise, and a magnitude of 1 is the half circle. A bulge of -1.5
    // sets both flags, while 0.4 sets neither. The tolerance keeps a nearly straight arc from
    // counting as clockwise and an exact half circle from counting as more than half.
    curve->setIsClockWise(b < -tol() ? 1 : 0);
    curve->setIsGreatePI(std::fabs(b) - 1.0 > tol() ? 1 : 0);
}
} // namespace vdDbPolylineCurves

using namespace vdDbPolylineCurves;

// Looks for an element that meets one side of the given one and links the two in both directions.
// With before set, the neighbour becomes the predecessor, so it is the neighbour's successor side
// that changes; otherwise the roles are swapped. The callers run this before appendElement.
void VdDbPolyline::linkFound(VdRsPolyEntity* element, bool before)
{
    VdRsPolyEntity* neighbour = nullptr;
    // An answer of -1 means that nothing meets this side, and the link is then left as it is.
    const int found = checkEntityBefore(element, before);
    if (found == -1 || getSegmentById(neighbour, found) == 0)
        return;
    // Has to come before the links are overwritten, because releaseSide finds the old partner
    // through the neighbour's present link. Otherwise that partner would go on pointing at the
    // neighbour.
    releaseSide(neighbour, before);
    if (before)
    {
        element->setEntityBefore(neighbour->id());
        neighbour->setEntityAfter(element->id());
    }
    else
    {
        element->setEntityAfter(neighbour->id());
        neighbour->setEntityBefore(element->id());
    }
}

// Clears the back link of the partner on one side, not the element's own link, which the caller
// overwrites next. With element 1 followed by 2, releasing the after side of 1 sets the
// predecessor of 2 to 0, while 1 still names 2.
void VdDbPolyline::releaseSide(VdRsPolyEntity* element, bool after)
{
    const int oldId = static_cast<int>(after ? element->entityAfter() : element->entityBefore());
    VdRsPolyEntity* old = nullptr;
    if (oldId == 0 || getSegmentById(old, oldId) == 0)
        return;
    // The back link is cleared only if it still names this element; a partner already tied to
    // another one keeps its link.
    if (after && old->entityBefore() == element->id())
        old->setEntityBefore(0);
    else if (!after && old->entityAfter() == element->id())
        old->setEntityAfter(0);
}

// Writes both halves of the link without releasing anything. That works because the callers get
// their anchor from freeAnchor, which has already made sure that the side is empty.
void VdDbPolyline::linkToAnchor(VdRsPolyEntity* element, VdRsPolyEntity* anchor, int after)
{
    if (after != 0)
    {
        element->setEntityBefore(anchor->id());
        anchor->setEntityAfter(element->id());
    }
    else
    {
        element->setEntityAfter(anchor->id());
        anchor->setEntityBefore(element->id());
    }
}

// Finds the anchor of a floating curve. Null means either an unknown id or a side that already has
// a neighbour, so a floating curve is refused rather than pushing an existing element out.
VdRsPolyEntity* VdDbPolyline::freeAnchor(int anchorId, int after) const
{
    VdRsPolyEntity* anchor = nullptr;
    if (getSegmentById(anchor, anchorId) == 0)
        return nullptr;
    if ((after != 0 ? anchor->entityAfter() : anchor->entityBefore()) != 0)
        return nullptr;
    return anchor;
}

int VdDbPolyline::addFixedCurve1(int predecessorId, const AcGePoint3d& start, const AcGePoint3d& mid,
                                 const AcGePoint3d& end)
{
    assertWriteEnabled();
    VdRsPolyEntityCurve* curve =
        makeCurve(nextId(), VdRsPolyEntity::kFixed, VdRsPolyEntityCurve::kCurveThreePoints, arcGeometry(start, mid, end));
    flagsFromBulge(curve, bulge(start, mid, end));
    VdRsPolyEntity* predecessor = nullptr;
    // An id of zero or less, or one that is not found, simply leaves the curve without a
    // predecessor; the curve is still added. Only the far side is then searched for a neighbour.
    if (predecessorId > 0 && getSegmentById(predecessor, predecessorId) != 0)
    {
        curve->setEntityBefore(predecessor->id());
        predecessor->setEntityAfter(curve->id());
    }
    linkFound(curve, false);
    appendElement(curve);
    return 1;
}

int VdDbPolyline::addFixedCurve2(const AcGePoint3d& centre, double radius, int clockwise)
{
    assertWriteEnabled();
    VdRsPolyEntityCurve::CurveGeometry g;
    g.centre = centre;
    g.radius = radius;
    VdRsPolyEntityCurve* curve = makeCurve(nextId(), VdRsPolyEntity::kFixed, VdRsPolyEntityCurve::kCurveCentreRadius, g);
    curve->setIsClockWise(clockwise != 0 ? 1 : 0);
    // A whole circle covers more than half a turn, so the flag is set directly. There are no end
    // points to derive it from, and for the same reason no neighbour is looked for.
    curve->setIsGreatePI(1);
    appendElement(curve);
    return 1;
}

int VdDbPolyline::addFixedCurve3(const AcGePoint3d& centre, const AcGePoint3d& point, int clockwise)
{
    assertWriteEnabled();
    VdRsPolyEntityCurve::CurveGeometry g;
    // Only the centre and a point on the circle are stored; the radius field is not filled here.
    g.centre = centre;
    g.radiusPoint = point;
    VdRsPolyEntityCurve* curve = makeCurve(nextId(), VdRsPolyEntity::kFixed, VdRsPolyEntityCurve::kCurveCentrePoint, g);
    curve->setIsClockWise(clockwise != 0 ? 1 : 0);
    curve->setIsGreatePI(1);
    appendElement(curve);
    return 1;
}

int VdDbPolyline::addFixedArcTangent(const AcGePoint3d& start, const AcGePoint3d& end, const AcGeVector3d& direction,
                                     int atStart)
{
    assertWriteEnabled();
    // A direction along the chord has no arc.
    const std::optional<AcGePoint3d> mid = tangentArcMiddle(start, end, direction, atStart);
    // Left before any record is made, so a refusal needs no clean-up.
    if (!mid)
        return 0;
    AcGePoint3d middle = *mid;
    // The height is taken halfway between the ends: with z of 2 and 4 the middle gets 3. The bulge
    // below is then taken from the finished points.
    middle.z = (start.z + end.z) / 2.0;
    VdRsPolyEntityCurve* curve =
        makeCurve(nextId(), VdRsPolyEntity::kFixed, VdRsPolyEntityCurve::kCurveThreePoints, arcGeometry(start, middle, end));
    flagsFromBulge(curve, bulge(start, middle, end));
    linkFound(curve, true);
    linkFound(curve, false);
    appendElement(curve);
    return 1;
}

int VdDbPolyline::addFixedCurve4(const AcGePoint3d& start, const AcGeVector3d& direction, const AcGePoint3d& end)
{
    // The last argument tells at which end the direction holds: 1 for the start here, 0 for the
    // end in addFixedCurve5.
    return addFixedArcTangent(start, end, direction, 1);
}

int VdDbPolyline::addFixedCurve5(const AcGePoint3d& start, const AcGePoint3d& end, const AcGeVector3d& direction)
{
    return addFixedArcTangent(start, end, direction, 0);
}

int VdDbPolyline::addFixedCurve6(const AcGePoint3d& start, const AcGePoint3d& end, double radius, int left)
{
    assertWriteEnabled();
    const double c = planDistance(start, end);
    // No arc of that radius joins the points.
    if (!(radius > 0.0) || !(c > tol()) || c > 2.0 * radius + tol())
        return 0;
    // The chord direction turned by a quarter turn; left picks the side of the chord on which the
    // middle lies.
    const AcGeVector3d n = turned(unit(end - start), std::numbers::pi / 2.0);
    const AcGePoint3d m((start.x + end.x) / 2.0, (start.y + end.y) / 2.0, 0.0);
    // The sagitta is the radius less the distance from centre to chord. For a radius of 5 and a
    // chord of 6, the half angle has sine 0.6 and tangent 0.75, so the distance is 3 / 0.75 = 4
    // and the sagitta 1. The limit of 1.0 keeps asin defined for a chord just over the diameter.
    const double sagitta = radius - (c / 2.0) / std::tan(std::asin(std::min(1.0, c / (2.0 * radius))));
    AcGePoint3d middle = left != 0 ? m + n * sagitta : m - n * sagitta;
    middle.z = (start.z + end.z) / 2.0;
    VdRsPolyEntityCurve::CurveGeometry g = arcGeometry(start, middle, end);
    g.radius = radius;
    VdRsPolyEntityCurve* curve = makeCurve(nextId(), VdRsPolyEntity::kFixed, VdRsPolyEntityCurve::kCurveThreePoints, g);
    // An arc whose middle lies left of the chord is run through clockwise: from (0, 0) over (1, 1)
    // to (2, 0).
    curve->setIsClockWise(left != 0 ? 1 : 0);
    // The sagitta found above never exceeds the radius, so the arc is at most a half circle.
    curve->setIsGreatePI(0);
    linkFound(curve, true);
    linkFound(curve, false);
    appendElement(curve);
    return 1;
}

int VdDbPolyline::addFixedCurve7(const AcGePoint3d& point, const AcGeVector3d& direction, double radius, int clockwise)
{
    assertWriteEnabled();
    const AcGeVector3d v = unit(direction);
    if (v.isZeroLength() || !(radius > 0.0))
        return 0;
    const AcGePoint3d p = plan(point);
    // A centre must lie at the radius from the point, on the line through it square to the
    // direction. That gives two candidates, one on each side, and the loop keeps the one whose
    // sense of travel is asked for.
    for (const AcGePoint3d& o : circleLine(p, radius, p, turned(v, std::numbers::pi / 2.0)))
    {
        const AcGeVector3d d = unit(o - p);
        const AcGePoint3d opposite = p + d * (2.0 * radius);
        const AcGePoint3d q = o + v * radius;
        // The bulge of the half circle from the point, over the quarter point ahead, to the
        // opposite point gives the sense. For the point (0, 0), direction +X and radius 5, the
        // centre (0, 5) leads over (5, 5) to (0, 10): counter-clockwise, so it is taken when
        // clockwise is 0.
        const double b = bulge(p, q, opposite);
        if ((b < tol() && clockwise != 0) || (b >= tol() && clockwise == 0))
        {
            VdRsPolyEntityCurve::CurveGeometry g;
            // The search ran on the plan point, so the height of the given point is put back here.
            g.centre = AcGePoint3d(o.x, o.y, point.z);
            g.radius = radius;
            VdRsPolyEntityCurve* curve =
                makeCurve(nextId(), VdRsPolyEntity::kFixed, VdRsPolyEntityCurve::kCurveCentreRadius, g);
            curve->setIsClockWise(clockwise != 0 ? 1 : 0);
            appendElement(curve);
            return 1;
        }
    }
    return 0;
}

int VdDbPolyline::addFixedCurve8(int anchorId, const AcGePoint3d& end)
{
    assertWriteEnabled();
    VdRsPolyEntity* anchor = nullptr;
    if (getSegmentById(anchor, anchorId) == 0)
        return 0;
    const AcGePoint3d start = anchor->endPoint();
    AcGeVector3d v;
    // The arc has to leave the anchor in the direction in which the anchor ends, so an anchor
    // without a usable derivative there cannot carry one.
    if (anchor->getFirstDeriv(start, v) == 0 || v.isZeroLength())
        return 0;
    const AcGeVector3d k(end.x - start.x, end.y - start.y, 0.0);
    // The angle from the chord to the tangent. It is half the sweep of the arc and fixes how far
    // the middle lies off the chord.
    double alpha = std::atan2(v.y, v.x) - std::atan2(k.y, k.x);
    if (alpha < -tol())
        alpha += 2.0 * std::numbers::pi;
    // The sine is the divisor of the offset below, so it is tested before use.
    const double sine = std::sin(alpha);
    // An end straight ahead of or behind the anchor's end has no arc.
    if (k.length() <= tol() || std::fabs(sine) <= 1e-12)
        return 0;
    const AcGeVector3d n = turned(unit(k), std::numbers::pi / 2.0);
    AcGePoint3d middle((start.x + end.x) / 2.0, (start.y + end.y) / 2.0, 0.0);
    // The offset equals half the chord times tan(alpha / 2). From (0, 0) to (2, 0) with the
    // tangent along +Y, alpha is a right angle and the offset 2 * (1 - 0) / (2 * 1) = 1, which
    // puts the middle at (1, 1). A negative sine moves it to the other side.
    middle += n * (k.length() * (1.0 - std::cos(alpha)) / (2.0 * sine));
    middle.z = (start.z + end.z) / 2.0;
    VdRsPolyEntityCurve* curve =
        makeCurve(nextId(), VdRsPolyEntity::kFixed, VdRsPolyEntityCurve::kCurveThreePoints, arcGeometry(start, middle, end));
    curve->setIsClockWise(bulge(start, middle, end) < -tol() ? 1 : 0);
    // Unlike the floating curves, this one accepts an anchor that already has a successor. The old
    // one is let go first, while the anchor still names it.
    releaseSide(anchor, true);
    curve->setEntityBefore(anchor->id());
    anchor->setEntityAfter(curve->id());
    linkFound(curve, false);
    appendElement(curve);
    return 1;
}

int VdDbPolyline::AddFloatingCurve1(int anchorId, const AcGePoint3d& point, double radius, int big, int inside,
                                    int after)
{
    assertWriteEnabled();
    VdRsPolyEntity* anchor = freeAnchor(anchorId, after);
    // Splines are refused because the code below treats an anchor that is not a line as a curve
    // and casts it without a check.
    if (anchor == nullptr || anchor->type() == VdRsPolyEntity::kSplineEntity)
        return 0;
    const AcArray<AcGePoint3d> points = pntOfArc(anchorId, point, radius, big, inside, after);
    // Anything but start, middle and end means that no such arc exists. Nothing has been changed
    // up to here.
    if (points.length() != 3)
        return 0;
    // Taken before the first link is written, because the linking and trimming below change
    // existing elements. From here on each way out has to pass through keepOrRestore, which
    // receives the copies on success as well as on failure.
    AcArray<VdRsPolyEntity*> saved = copyElements();

    const double b = bulge(points[0], points[1], points[2]);
    VdRsPolyEntityCurve::CurveGeometry g = arcGeometry(points[0], points[1], points[2]);
    g.radius = radius;
    g.arcBulge = b;
    // For this kind the parameter is no length: its sign records which of the solutions was
    // chosen.
    g.arcParameter = inside != 0 ? 1.0 : -1.0;
    VdRsPolyEntityCurve* curve =
        makeCurve(nextId(), VdRsPolyEntity::kFloating, VdRsPolyEntityCurve::kCurveThroughPointRadius, g);
    curve->setAddedToEnd(after != 0 ? 1 : 0);
    curve->setIsGreatePI(std::fabs(b) - 1.0 > tol() ? 1 : 0);
    if (anchor->type() == VdRsPolyEntity::kTangentEntity)
        curve->setIsClockWise(b < -tol() ? 1 : 0);
    else
    {
        const int anchorClockWise = static_cast<VdRsPolyEntityCurve*>(anchor)->isClockWise() != 0 ? 1 : 0;
        // An arc touching another from the inside runs the same way round, one touching from the
        // outside the opposite way. On a clockwise anchor, inside gives 1 and outside 0.
        curve->setIsClockWise(inside != 0 ? anchorClockWise : 1 - anchorClockWise);
    }
    linkToAnchor(curve, anchor, after);
    // Searches the far side only, since the near one has just been tied to the anchor.
    linkFound(curve, after == 0);

    // The points run along the chain, so the arc touches the anchor with its first point when it
    // follows and with its last when it precedes.
    const AcGePoint3d touch = after != 0 ? points[0] : points[2];
    int result = 1;
    if (auto* line = dynamic_cast<VdRsPolyEntityTangent*>(anchor))
    {
        if (after != 0)
            line->setEndPoint(touch);
        else
            line->setStartPoint(touch);
        line->setIsModified(1);
    }
    else
    {
        auto* anchorCurve = static_cast<VdRsPolyEntityCurve*>(anchor);
        anchorCurve->setIsModified(1);
        if (isCircleKind(anchorCurve))
            trimCircle(anchorCurve, touch, arcDirection(points[0], points[1], points[2], touch), after != 0, true);
        else
            result = keepTangentMove(anchorCurve, touch, after != 0);
    }
    if (result == 0)
    {
        // The curve was not appended yet, so nothing else owns it and it is deleted here. The
        // restore then takes back the links and anchor changes that already name it.
        delete curve;
        return keepOrRestore(saved, 0);
    }
    appendElement(curve);
    return keepOrRestore(saved, 1);
}

int VdDbPolyline::AddFloatingCurve2(int anchorId, AcGePoint3d point, int after)
{
    assertWriteEnabled();
    VdRsPolyEntity* anchor = freeAnchor(anchorId, after);
    if (anchor == nullptr)
        return 0;
    // The arc joins the anchor at its present end, so the anchor's geometry stays as it is and no
    // copy of the elements is needed.
    const AcGePoint3d x = after != 0 ? anchor->endPoint() : anchor->startPoint();
    AcGePoint3d mid;
    if (isOkAddFloatingCurve2(anchorId, mid, point, after) == 0)
        return 0;
    // The start always comes first along the chain: when the arc precedes its anchor, the given
    // point becomes the start and the anchor's start the end.
    const VdRsPolyEntityCurve::CurveGeometry g = after != 0 ? arcGeometry(x, mid, point) : arcGeometry(point, mid, x);
    VdRsPolyEntityCurve* curve = makeCurve(nextId(), VdRsPolyEntity::kFloating, VdRsPolyEntityCurve::kCurveThroughPoint, g);
    curve->setAddedToEnd(after != 0 ? 1 : 0);
    flagsFromBulge(curve, bulge(g.start, g.middle, g.end));
    linkToAnchor(curve, anchor, after);
    linkFound(curve, after == 0);
    appendElement(curve);
    return 1;
}

int VdDbPolyline::AddFloatingCurve3(int anchorId, double radius, double length, int clockwise, int after)
{
    assertWriteEnabled();
    if (!(radius > 0.0) || !(length > 0.0))
        return 0;
    VdRsPolyEntity* anchor = freeAnchor(anchorId, after);
    if (anchor == nullptr)
        return 0;
    const AcArray<AcGePoint3d> points = pntOfArc(anchorId, radius, length, clockwise, after);
    if (points.length() != 3)
        return 0;
    VdRsPolyEntityCurve::CurveGeometry g = arcGeometry(points[0], points[1], points[2]);
    g.radius = radius;
    // For this kind the parameter is the arc length itself, which is why subTransformBy scales it
    // here and not for the others.
    g.arcParameter = length;
    VdRsPolyEntityCurve* curve = makeCurve(nextId(), VdRsPolyEntity::kFloating, VdRsPolyEntityCurve::kCurveRadiusLength, g);
    curve->setAddedToEnd(after != 0 ? 1 : 0);
    curve->setIsClockWise(clockwise != 0 ? 1 : 0);
    curve->setIsGreatePI(std::fabs(bulge(points[0], points[1], points[2])) - 1.0 > tol() ? 1 : 0);
    linkToAnchor(curve, anchor, after);
    appendElement(curve);
    return 1;
}

int VdDbPolyline::AddFloatingCurve4(int anchorId, const AcGePoint3d& point, const AcGeVector3d& direction, int after)
{
    assertWriteEnabled();
    VdRsPolyEntity* anchor = freeAnchor(anchorId, after);
    if (anchor == nullptr)
        return 0;
    const AcArray<AcGePoint3d> points = pntOfArc(anchorId, point, direction, after);
    if (points.length() != 3)
        return 0;
    VdRsPolyEntityCurve::CurveGeometry g = arcGeometry(points[0], points[1], points[2]);
    // Kept as given, without bringing it to unit length.
    g.direction = direction;
    VdRsPolyEntityCurve* curve =
        makeCurve(nextId(), VdRsPolyEntity::kFloating, VdRsPolyEntityCurve::kCurvePointDirection, g);
    curve->setAddedToEnd(after != 0 ? 1 : 0);
    flagsFromBulge(curve, bulge(points[0], points[1], points[2]));
    linkToAnchor(curve, anchor, after);
    linkFound(curve, after == 0);

    const AcGePoint3d touch = after != 0 ? points[0] : points[2];
    // A line is shortened or extended to the touching point and a curve trimmed or moved to it; a
    // spline matches neither cast and keeps its shape.
    if (auto* line = dynamic_cast<VdRsPolyEntityTangent*>(anchor))
    {
        if (after != 0)
            line->setEndPoint(touch);
        else
            line->setStartPoint(touch);
        line->setIsModified(1);
    }
    else if (auto* anchorCurve = dynamic_cast<VdRsPolyEntityCurve*>(anchor))
    {
        anchorCurve->setIsModified(1);
        if (isCircleKind(anchorCurve))
            trimCircle(anchorCurve, touch, arcDirection(points[0], points[1], points[2], touch), after != 0, true);
        else
            keepTangentMove(anchorCurve, touch, after != 0);
    }
    appendElement(curve);
    return 1;
}

int VdDbPolyline::AddFreeCurve1(int firstId, int secondId, int ignored, double radius, int big, int sense)
{
    assertWriteEnabled();
    VdRsPolyEntity* first = nullptr;
    VdRsPolyEntity* second = nullptr;
    if (getSegmentById(first, firstId) == 0 || getSegmentById(second, secondId) == 0)
        return 0;
    // The arc is solved before any link is touched, so a pair of elements without a solution
    // leaves the chain unchanged.
    const AcArray<AcGePoint3d> points = pntOfArc(firstId, secondId, ignored, radius, big, sense);
    if (points.length() != 3)
        return 0;
    VdRsPolyEntityCurve::CurveGeometry g = arcGeometry(points[0], points[1], points[2]);
    g.radius = radius;
    g.arcParameter = sense;
    const double b = bulge(points[0], points[1], points[2]);
    VdRsPolyEntityCurve* curve = makeCurve(nextId(), VdRsPolyEntity::kFree, VdRsPolyEntityCurve::kCurveBetweenRadius, g);
    curve->setIsGreatePI(big != 0 ? 1 : 0);
    curve->setIsClockWise(b < tol() ? 1 : 0);
    attachFree(curve, first, second, points);
    return 1;
}

int VdDbPolyline::AddFreeCurve2(int firstId, int secondId, const AcGePoint3d& point)
{
    assertWriteEnabled();
    VdRsPolyEntity* first = nullptr;
    VdRsPolyEntity* second = nullptr;
    if (getSegmentById(first, firstId) == 0 || getSegmentById(second, secondId) == 0)
        return 0;
    const AcArray<AcGePoint3d> points = pntOfArc(firstId, secondId, point);
    if (points.length() != 3)
        return 0;
    const double b = bulge(points[0], points[1], points[2]);
    // The given point itself is stored as the middle, so the curve passes through it by
    // definition. The flags and the fitting of the neighbours use the solved middle in points[1].
    VdRsPolyEntityCurve* curve = makeCurve(nextId(), VdRsPolyEntity::kFree, VdRsPolyEntityCurve::kCurveBetweenThroughPoint,
                                           arcGeometry(points[0], point, points[2]));
    curve->setIsClockWise(b < tol() ? 1 : 0);
    curve->setIsGreatePI(std::fabs(b) - 1.0 > tol() ? 1 : 0);
    attachFree(curve, first, second, points);
    return 1;
}

// Puts a free curve between its two elements: old partners are let go, the four links written, and
// both elements then fitted to the touching points.
void VdDbPolyline::attachFree(VdRsPolyEntityCurve* curve, VdRsPolyEntity* first, VdRsPolyEntity* second,
                              const AcArray<AcGePoint3d>& points)
{
    // Both releases come before the new links, as they work from the old ones. If first was tied
    // directly to second, the first call already clears the predecessor of second, and the next
    // call finds 0 and returns.
    releaseSide(first, true);
    releaseSide(second, false);
    curve->setEntityBefore(first->id());
    curve->setEntityAfter(second->id());
    first->setEntityAfter(curve->id());
    second->setEntityBefore(curve->id());
    setModifiedFlag(first, 1);
    setModifiedFlag(second, 1);
    // The first element is fitted at its end and the second at its start, each with the arc's
    // direction at that very point, so that the curve meets both in its own direction of travel.
    adjustTouched(first, points[0], arcDirection(points[0], points[1], points[2], points[0]), true);
    adjustTouched(second, points[2], arcDirection(points[0], points[1], points[2], points[2]), false);
    appendElement(curve);
}
