// Grip editing of the constrained polyline: the grips of every element, what moving one does
// to its element, and the re-solving of the chain that follows. An edit is all or nothing: a
// snapshot of every element is taken first and put back when any step fails.

#include "VdDbPolyline.h"

#include "VdRsPolyEntityCurve.h"
#include "VdRsPolyEntitySpline.h"
#include "VdRsPolyEntityTangent.h"
#include "vdutGeometry.h"
#include "vdutView.h"

#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbSpline.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine3d.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace vdDbPolylineGrips
{
using Curve = VdRsPolyEntityCurve;
using Line = VdRsPolyEntityTangent;

double tol()
{
    return AcGeContext::gTol.equalPoint();
}

// A bulge is the tangent of a quarter of the arc's included angle: a half circle has magnitude 1,
// a straight run 0, and the sign gives the turning sense. The callers rely on this when they test
// fabs(bulge) - 1.0 or the sign of a product of two bulges.
double bulgeOf(const AcGePoint3d& s, const AcGePoint3d& m, const AcGePoint3d& e)
{
    double bulge = 0.0;
    return vdutGetBulgeFrom3Point(s, m, e, bulge);
}

// Taken from the design points and not from the ends as neighbours have adjusted them, so the
// shape is judged the same way whether or not the curve is modified.
double definitionBulge(const Curve& curve)
{
    return bulgeOf(curve.passThroughPoint1(), curve.passThroughPoint2(), curve.passThroughPoint3());
}

AcGeVector3d ucsNormal()
{
    AcGePoint3d normal(0.0, 0.0, 1.0);
    vdutGetUcsNormal(normal);
    const AcGeVector3d n = normal.asVector();
    return n.isZeroLength() ? AcGeVector3d::kZAxis : n.normal();
}

AcGePoint3d arcMiddle(const AcDbArc& arc)
{
    double start = 0.0, end = 0.0;
    AcGePoint3d point;
    arc.getStartParam(start);
    arc.getEndParam(end);
    // An arc's parameter is its angle and runs evenly along it, so the mean parameter lies
    // halfway: 0 and pi give pi/2.
    arc.getPointAtParam((start + end) / 2.0, point);
    return point;
}

// flip: the definition arc turned over; great: whether it is more than a half circle.
void flipAndGreat(Curve& curve, double oldBulge, bool great)
{
    // Going from 0.5 to -0.4 gives a product of -0.2 and toggles the clockwise flag; a product
    // near zero, as from an almost straight arc, leaves it alone.
    const double bulge = definitionBulge(curve);
    if (bulge * oldBulge < -tol())
        curve.setIsClockWise(curve.isClockWise() != 0 ? 0 : 1);
    // Exactly a half circle (bulge 1) does not count as great. A modified curve keeps the flag it
    // has.
    if (great && curve.isModified() == 0)
        curve.setIsGreatePI(std::fabs(bulge) - 1.0 > tol() ? 1 : 0);
}

// Start, middle and end of both point sets (the actual one only while no neighbour governs it).
void setArcPoints(Curve& curve, const AcArray<AcGePoint3d>& points, bool actualToo)
{
    // points must hold at least three entries; the callers check the length first. The geometry is
    // copied, changed and put back so that the centre, radius and other fields keep their values.
    Curve::CurveGeometry definition = curve.definition();
    definition.start = points[0];
    definition.middle = points[1];
    definition.end = points[2];
    curve.setDefinition(definition);
    if (actualToo)
    {
        Curve::CurveGeometry actual = curve.actual();
        actual.start = points[0];
        actual.middle = points[1];
        actual.end = points[2];
        curve.setActual(actual);
    }
}

// The grips of an element with their roles, in order.
std::vector<std::pair<AcGePoint3d, VdDbPolyline::PointType>> gripsOf(const VdRsPolyEntity* element)
{
    using P = VdDbPolyline;
    // The order of these entries is a contract: subGetGripPoints lists the points and
    // getPointAndTypesByIndex counts through them to turn an index back into a role, so both must
    // see the same sequence. An element or constraint kind not handled below has no grips.
    std::vector<std::pair<AcGePoint3d, P::PointType>> grips;
    if (const auto* line = dynamic_cast<const Line*>(element))
    {
        const bool added = line->addedToEnd() != 0;
        switch (line->lineConstraint())
        {
        case Line::kLineTwoPoints:
            grips.emplace_back(line->passThroughPoint1(), P::kStartSidePoint);
            grips.emplace_back(line->passThroughPoint3(), P::kEndSidePoint);
            break;
        // Only the free end is a grip; the joint is solved from the anchor. The free end is the
        // third point for a line added to the end of its anchor, otherwise the first.
        case Line::kLineThroughPoint:
            grips.emplace_back(added ? line->passThroughPoint3() : line->passThroughPoint1(),
                               P::kEndSidePoint);
            break;
        case Line::kLineContinuation:
            grips.emplace_back(added ? line->endPoint() : line->startPoint(), P::kEndSidePoint);
            break;
        default:
            break;
        }
    }
    else if (const auto* curve = dynamic_cast<const Curve*>(element))
    {
        const bool added = curve->addedToEnd() != 0;
        const AcGePoint3d pt1 = curve->passThroughPoint1();
        const AcGePoint3d pt3 = curve->passThroughPoint3();
        switch (curve->curveConstraint())
        {
        case Curve::kCurveThreePoints:
            grips.emplace_back(pt1, P::kStartSidePoint);
            grips.emplace_back(curve->passThroughPoint2(), P::kArcMiddlePoint);
            grips.emplace_back(pt3, P::kEndSidePoint);
            break;
        // For centre (2,1) and radius 3 the quadrant grips are (5,1), (2,4), (-1,1) and (2,-2),
        // along the world axes.
        case Curve::kCurveCentreRadius:
        {
            const AcGePoint3d c = curve->center();
            const double r = curve->radius();
            grips.emplace_back(c, P::kCentrePoint);
            grips.emplace_back(c + AcGeVector3d::kXAxis * r, P::kQuadrant0);
            grips.emplace_back(c + AcGeVector3d::kYAxis * r, P::kQuadrant90);
            grips.emplace_back(c - AcGeVector3d::kXAxis * r, P::kQuadrant180);
            grips.emplace_back(c - AcGeVector3d::kYAxis * r, P::kQuadrant270);
            break;
        }
        case Curve::kCurveCentrePoint:
            grips.emplace_back(curve->definition().centre, P::kCentrePoint);
            grips.emplace_back(curve->definition().radiusPoint, P::kRadiusPoint);
            break;
        // The roles are named from the anchor and not from the curve's direction: the start side
        // is the joint, the end side the free point, so the ends trade places when the curve was
        // added in front. moveCurveGrip relies on this to choose between sliding the joint and
        // moving the free point.
        case Curve::kCurveThroughPointRadius:
            grips.emplace_back(added ? pt1 : pt3, P::kStartSidePoint);
            grips.emplace_back(curve->passThroughPoint2(), P::kMiddleFreePoint);
            grips.emplace_back(added ? pt3 : pt1, P::kEndSidePoint);
            break;
        // Dragging the middle grip does not reshape this kind: moveCurveGrip acts on the end side
        // only.
        case Curve::kCurveRadiusLength:
            grips.emplace_back(curve->midPoint(), P::kMiddleFreePoint);
            grips.emplace_back(added ? curve->endPoint() : curve->startPoint(), P::kEndSidePoint);
            break;
        case Curve::kCurveThroughPoint:
        case Curve::kCurvePointDirection:
            grips.emplace_back(added ? pt3 : pt1, P::kEndSidePoint);
            break;
        default:
            break;
        }
    }
    else if (const auto* spline = dynamic_cast<const VdRsPolyEntitySpline*>(element))
    {
        const AcGePoint3dArray points = spline->pointsOfSpline();
        for (int i = 0; i < points.length(); ++i)
            grips.emplace_back(points[i], P::kFitPoint);
    }
    return grips;
}
} // namespace vdDbPolylineGrips

// --- Grips ---

Acad::ErrorStatus VdDbPolyline::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                                 AcDbIntArray&) const
{
    assertReadEnabled();
    // The position in this flat list is the grip index: with a two-point line before a three-point
    // arc, the arc's middle has index 3.
    for (int i = 0; i < m_elements.length(); ++i)
        for (const auto& grip : vdDbPolylineGrips::gripsOf(m_elements[i]))
            gripPoints.append(grip.first);
    return Acad::eOk;
}

// The result is 0 on every path, so callers must look at type: kNoPoint means that the index is
// out of range and that point was left as it was.
int VdDbPolyline::getPointAndTypesByIndex(int index, AcGePoint3d& point, PointType& type) const
{
    assertReadEnabled();
    type = kNoPoint;
    int count = 0;
    for (int i = 0; i < m_elements.length() && type == kNoPoint; ++i)
    {
        for (const auto& grip : vdDbPolylineGrips::gripsOf(m_elements[i]))
        {
            if (count++ == index)
            {
                point = grip.first;
                type = grip.second;
                break;
            }
        }
    }
    if (type != kStartSidePoint && type != kEndSidePoint)
        return 0;
    // A point shared with an element that was added after it: the roles of its ends swap.
    AcDbIntArray ids;
    idOfSegments(ids, point);
    VdRsPolyEntity* first = nullptr;
    VdRsPolyEntity* second = nullptr;
    if (ids.length() == 2 && getSegmentById(first, ids[0]) != 0 && getSegmentById(second, ids[1]) != 0 &&
        first->id() == second->entityAfter() && addToEnd(second) != 0)
        type = type == kStartSidePoint ? kEndSidePoint : kStartSidePoint;
    return 0;
}

// The copies belong to the caller, who must pass them on to putBackOldPoly or freeOldPoly. They
// stand in the order of m_elements, which putBackOldPoly needs. Pointers already in the array are
// dropped and not deleted, so it has to come in empty.
void VdDbPolyline::saveOldPoly(AcArray<VdRsPolyEntity*>& snapshot) const
{
    assertReadEnabled();
    snapshot.removeAll();
    for (int i = 0; i < m_elements.length(); ++i)
        snapshot.append(m_elements[i]->copy());
}

void VdDbPolyline::putBackOldPoly(AcArray<VdRsPolyEntity*>& snapshot)
{
    assertWriteEnabled();
    // A grip edit neither adds nor removes elements: each position takes its copy back.
    for (int i = 0; i < m_elements.length() && i < snapshot.length(); ++i)
    {
        delete m_elements[i];
        m_elements[i] = snapshot[i];
        m_elements[i]->setOwnerDbObject(this);
        // Clearing the slot hands the copy over to m_elements; otherwise freeOldPoly below would
        // delete an element that is now in use.
        snapshot[i] = nullptr;
    }
    freeOldPoly(snapshot);
}

void VdDbPolyline::freeOldPoly(AcArray<VdRsPolyEntity*>& snapshot)
{
    for (int i = 0; i < snapshot.length(); ++i)
        delete snapshot[i];
    snapshot.removeAll();
}

// The index gives a point and its role, the point gives the elements that meet there, and one of
// them is chosen to lead. That one is edited, its links are renewed, and the change is carried
// along the chain. Only the first index is used. Refusals before the write assertion happen with
// nothing changed.
Acad::ErrorStatus VdDbPolyline::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertReadEnabled();
    if (indices.isEmpty())
        return Acad::eNotApplicable;
    AcGePoint3d b;
    PointType type = kNoPoint;
    getPointAndTypesByIndex(indices[0], b, type);
    if (type == kNoPoint)
        return Acad::eNotApplicable;

    AcDbIntArray ids;
    // A centre does not lie on its curve, so the curve is looked up by centre and not by the
    // points of the elements.
    if (type == kCentrePoint)
    {
        VdRsPolyEntityCurve* centred = nullptr;
        if (getSegmentByCenter(centred, b) != 0)
            ids.append(static_cast<int>(centred->id()));
    }
    else
        idOfSegments(ids, b);
    if (ids.isEmpty())
        return Acad::eNotApplicable;
    // Where element 4 is fixed and names 7 as its next element, ids {7, 4} become {4, 7}.
    if (ids.length() >= 2)
    {
        VdRsPolyEntity* e1 = nullptr;
        VdRsPolyEntity* e2 = nullptr;
        getSegmentById(e1, ids[0]);
        getSegmentById(e2, ids[1]);
        // The edit is led by the element before the grip.
        if (e1 != nullptr && e2 != nullptr && e1->id() == e2->entityAfter() &&
            (e2->constraint() == VdRsPolyEntity::kFixed ||
             (e2->constraint() == VdRsPolyEntity::kFloating && addToEnd(e2) != 0)))
            std::swap(ids[0], ids[1]);
    }
    VdRsPolyEntity* main = nullptr;
    VdRsPolyEntity* other = nullptr;
    if (getSegmentById(main, ids[0]) == 0)
        return Acad::eNotApplicable;
    if (ids.length() >= 2 && getSegmentById(other, ids[1]) == 0)
        return Acad::eNotApplicable;

    // right and left make propagateGripEdit rebuild the element after or before main at the moved
    // grip; both asks for a tangent update on either side instead. With a single element at the
    // grip all three stay false, and linked neighbours that are not fixed get the tangent update.
    bool right = false, left = false, both = false;
    if (other != nullptr)
    {
        auto* otherCurve = dynamic_cast<VdRsPolyEntityCurve*>(other);
        const auto otherKind =
            otherCurve != nullptr ? otherCurve->curveConstraint() : VdRsPolyEntityCurve::kCurveThreePoints;
        const bool otherTouches =
            otherCurve != nullptr && (otherKind == VdRsPolyEntityCurve::kCurveThroughPointRadius ||
                                      otherKind == VdRsPolyEntityCurve::kCurvePointDirection);
        // other is captured by reference and dereferenced, so the lambda has to be called before
        // other is set to null in the branches below.
        const auto sharesWithOther = [&](const AcGePoint3d& p)
        { return p.isEqualTo(other->passThroughPoint1()) || p.isEqualTo(other->passThroughPoint3()); };
        if (otherCurve != nullptr && main->type() == VdRsPolyEntity::kTangentEntity)
        {
            const auto* line = static_cast<const VdRsPolyEntityTangent*>(main);
            // The two touching kinds are solved against their anchor in moveCurveGrip, so such a
            // curve takes over as main and the line becomes a follower. A continuation line keeps
            // the lead, and the curve is rebuilt to its right.
            if (otherTouches && line->lineConstraint() != VdRsPolyEntityTangent::kLineContinuation)
            {
                const bool shared = sharesWithOther(main->passThroughPoint3());
                main = other;
                other = nullptr;
                (shared ? left : both) = true;
            }
            else
                right = true;
        }
        else if (otherCurve != nullptr && main->type() == VdRsPolyEntity::kCurveEntity)
        {
            const auto* curve = static_cast<const VdRsPolyEntityCurve*>(main);
            if (!otherTouches || curve->curveConstraint() == VdRsPolyEntityCurve::kCurveRadiusLength)
                right = true;
            else
            {
                const bool shared = sharesWithOther(main->passThroughPoint1());
                main = other;
                other = nullptr;
                (shared ? right : both) = true;
            }
        }
        else
        {
            left = sharesWithOther(main->passThroughPoint1());
            right = sharesWithOther(main->passThroughPoint3());
        }
    }

    // From here on the object is open for change, and the snapshot has to be put back or freed on
    // each path out.
    assertWriteEnabled();
    AcArray<VdRsPolyEntity*> snapshot;
    saveOldPoly(snapshot);
    const Acad::ErrorStatus edited = moveMainElement(main, b, type, offset);
    if (edited != Acad::eOk)
    {
        // main and other point to deleted elements after this call, so nothing but the status may
        // be used.
        putBackOldPoly(snapshot);
        return edited;
    }

    // The elements that now meet the main element's ends are its neighbours.
    VdRsPolyEntity* neighbour = nullptr;
    // Both sides of a joint are linked. A result of -1 is taken as no element, and main's own id
    // is passed over so that it is not linked to itself.
    const int before = checkEntityBefore(main, true);
    if (before != -1 && before != static_cast<int>(main->id()) && getSegmentById(neighbour, before) != 0)
    {
        main->setEntityBefore(neighbour->id());
        neighbour->setEntityAfter(main->id());
    }
    const int after = checkEntityBefore(main, false);
    if (after != -1 && after != static_cast<int>(main->id()) && getSegmentById(neighbour, after) != 0)
    {
        main->setEntityAfter(neighbour->id());
        neighbour->setEntityBefore(main->id());
    }

    if (propagateGripEdit(main, b, offset, right, left, both))
    {
        freeOldPoly(snapshot);
        return Acad::eOk;
    }
    // Any failed step puts the whole chain back as it was.
    putBackOldPoly(snapshot);
    return Acad::eNotApplicable;
}

// In the steps below the call stands before "&& ok", so later steps still run after a failure,
// while ok keeps that failure and makes the caller restore the snapshot. Fixed elements do not
// follow a neighbour's tangent and are left out of the tangent updates.
bool VdDbPolyline::propagateGripEdit(VdRsPolyEntity* main, const AcGePoint3d& b, const AcGeVector3d& d,
                                     bool right, bool left, bool both)
{
    const int id = static_cast<int>(main->id());
    const auto notFixed = [](const VdRsPolyEntity* e) { return e->constraint() != VdRsPolyEntity::kFixed; };
    VdRsPolyEntity* next = nullptr;
    VdRsPolyEntity* previous = nullptr;
    getSegmentById(next, static_cast<int>(main->entityAfter()));
    getSegmentById(previous, static_cast<int>(main->entityBefore()));
    bool ok = true;
    if (right && next != nullptr)
    {
        ok = reBuildRightSegment(id, b, d) != 0 && ok;
        // The spline's end direction comes from the element after it, turned by minus the end
        // angle as in addSpline. It is read after the rebuild above, or the spline would keep the
        // direction next had before.
        if (auto* spline = dynamic_cast<VdRsPolyEntitySpline*>(main))
        {
            AcGeVector3d v;
            if (next->getFirstDeriv(next->passThroughPoint1(), v) != 0)
            {
                v.rotateBy(-spline->angleAtEnd(), AcGeVector3d::kZAxis);
                spline->setVecDirAtEnd(v);
            }
        }
        // next has just changed, so a non-fixed element beyond it needs a tangent update too. The
        // second argument 0 works towards the end of the chain, 1 towards its start.
        VdRsPolyEntity* beyond = nullptr;
        if (getSegmentById(beyond, static_cast<int>(next->entityAfter())) != 0 && notFixed(beyond))
            ok = updateTangents(static_cast<int>(next->id()), 0) != 0 && ok;
    }
    if (left && previous != nullptr)
    {
        ok = reBuildLeftSegment(id, b, d) != 0 && ok;
        VdRsPolyEntity* beyond = nullptr;
        if (getSegmentById(beyond, static_cast<int>(previous->entityBefore())) != 0 && notFixed(beyond))
            ok = updateTangents(static_cast<int>(previous->id()), 1) != 0 && ok;
    }
    // Here main took over from the other element at the grip and no neighbour was rebuilt to the
    // moved point, so both sides are brought to main's new tangent.
    if (both)
    {
        if (next != nullptr && notFixed(next))
            ok = updateTangents(id, 0) != 0 && ok;
        if (previous != nullptr && notFixed(previous))
            ok = updateTangents(id, 1) != 0 && ok;
    }
    // A link that names no element is a broken chain: nothing can follow.
    if (!both && !right && main->entityAfter() != 0)
    {
        if (next == nullptr)
            return false;
        if (notFixed(next))
            ok = updateTangents(id, 0) != 0 && ok;
    }
    if (!both && !left && main->entityBefore() != 0)
    {
        if (previous == nullptr)
            return false;
        if (notFixed(previous))
            ok = updateTangents(id, 1) != 0 && ok;
    }
    return ok;
}

// --- The main element's own edit ---

Acad::ErrorStatus VdDbPolyline::moveMainElement(VdRsPolyEntity* main, const AcGePoint3d& b, PointType type,
                                                const AcGeVector3d& d)
{
    if (auto* line = dynamic_cast<VdRsPolyEntityTangent*>(main))
        return moveLineGrip(line, b, d);
    if (auto* curve = dynamic_cast<VdRsPolyEntityCurve*>(main))
        return moveCurveGrip(curve, b, type, d);
    auto* spline = dynamic_cast<VdRsPolyEntitySpline*>(main);
    if (spline == nullptr || type != kFitPoint)
        return Acad::eOk;
    // A temporary database spline carries out the fit point move. Only its points are read back,
    // so the element keeps its own order, angles and end directions; host frees the temporary on
    // return.
    const std::unique_ptr<AcDbSpline> host(spline->makeSpline());
    AcDbIntArray fitIndex;
    const int index = spline->indexByPoint(b);
    if (index >= 0)
        fitIndex.append(index);
    const Acad::ErrorStatus es = host->moveGripPointsAt(fitIndex, d);
    if (es != Acad::eOk)
        return es;
    AcGePoint3dArray points;
    int degree = 0;
    double fitTolerance = 0.0;
    Adesk::Boolean tangents = false;
    AcGeVector3d startTangent, endTangent;
    if (host->getFitData(points, degree, fitTolerance, tangents, startTangent, endTangent) == Acad::eOk)
        spline->setPointsOfSpline(points);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbPolyline::moveLineGrip(VdRsPolyEntityTangent* line, const AcGePoint3d& b,
                                             const AcGeVector3d& d)
{
    const bool added = line->addedToEnd() != 0;
    // Once a neighbour governs the actual geometry, only the design points of a two-point line
    // move. They come into force when that neighbour is deleted and reLoadData restores the end
    // from them.
    const bool actualToo = line->isModified() == 0;
    VdRsPolyEntity* anchor = nullptr;
    switch (line->lineConstraint())
    {
    case VdRsPolyEntityTangent::kLineTwoPoints:
        if (b.isEqualTo(line->passThroughPoint1()))
        {
            line->setPassThroughPoint1(line->passThroughPoint1() + d);
            if (actualToo)
                line->setStartPoint(line->startPoint() + d);
        }
        else if (b.isEqualTo(line->passThroughPoint3()))
        {
            line->setPassThroughPoint3(line->passThroughPoint3() + d);
            if (actualToo)
                line->setEndPoint(line->endPoint() + d);
        }
        return Acad::eOk;
    case VdRsPolyEntityTangent::kLineThroughPoint:
    {
        if (getSegmentById(anchor, static_cast<int>(added ? line->entityBefore() : line->entityAfter())) == 0)
            return Acad::eNotApplicable;
        const AcGePoint3d q = line->definition().freePoint + d;
        AcGePoint3d t;
        // When no junction is found for the new point, the drag is dropped but reported as eOk:
        // the line keeps its shape and the caller carries on.
        if (isOkAddFloatingLine1(static_cast<int>(anchor->id()), t, q, added ? 1 : 0) == 0)
            return Acad::eOk;
        VdRsPolyEntityTangent::LineGeometry definition = line->definition();
        definition.freePoint = q;
        definition.junction = t;
        line->setDefinition(definition);
        if (actualToo)
        {
            VdRsPolyEntityTangent::LineGeometry actual = line->actual();
            actual.freePoint = q;
            actual.junction = t;
            line->setActual(actual);
        }
        return changeNeighbour(line) != 0 ? Acad::eOk : Acad::eNotApplicable;
    }
    case VdRsPolyEntityTangent::kLineContinuation:
    {
        if (getSegmentById(anchor, static_cast<int>(added ? line->entityBefore() : line->entityAfter())) == 0)
            return Acad::eNotApplicable;
        // The free end slides along the line's own direction: only the length changes.
        const AcGePoint3d start = line->startPoint();
        const AcGePoint3d end = line->endPoint();
        const AcGePoint3d q = (added ? end : start) + d;
        const AcGeVector3d along = end - start;
        if (along.isZeroLength())
            return Acad::eOk;
        const AcGeVector3d u = along.normal();
        const AcGePoint3d junction = added ? start : end;
        // Projection on the line's direction. For an added line with its junction at (0,0) and u =
        // (1,0), a drag to (5,3) gives (5,0). A drag to (-2,3) gives (-2,0), which runs against an
        // anchor direction of (1,0) and is turned down by the test below.
        const AcGePoint3d f = junction + u * (q - junction).dotProduct(u);
        AcGeVector3d v;
        if (anchor->getFirstDeriv(added ? anchor->endPoint() : anchor->startPoint(), v) == 0)
            return Acad::eOk;
        const AcGeVector3d w = added ? f - junction : junction - f;
        if (!v.isCodirectionalTo(w))
            return Acad::eOk;
        if (actualToo)
            added ? line->setPassThroughPoint3(f) : line->setPassThroughPoint1(f);
        added ? line->setEndPoint(f) : line->setStartPoint(f);
        return Acad::eOk;
    }
    default:
        return Acad::eOk;
    }
}

Acad::ErrorStatus VdDbPolyline::moveCurveGrip(VdRsPolyEntityCurve* curve, const AcGePoint3d& b,
                                              PointType type, const AcGeVector3d& d)
{
    const bool added = curve->addedToEnd() != 0;
    const bool actualToo = curve->isModified() == 0;
    // flipAndGreat compares the new shape with this value, so it has to be read before any point
    // is moved.
    const double oldBulge = vdDbPolylineGrips::definitionBulge(*curve);
    // These are working copies: a return before they are stored leaves the curve as it was.
    VdRsPolyEntityCurve::CurveGeometry definition = curve->definition();
    VdRsPolyEntityCurve::CurveGeometry actual = curve->actual();
    VdRsPolyEntity* anchor = nullptr;
    getSegmentById(anchor, static_cast<int>(added ? curve->entityBefore() : curve->entityAfter()));
    switch (curve->curveConstraint())
    {
    // The ends are found by position, the middle by its role. Both copies are shifted, but the
    // actual one is stored only for an unmodified curve.
    case VdRsPolyEntityCurve::kCurveThreePoints:
    {
        if (b.isEqualTo(definition.start))
        {
            definition.start += d;
            actual.start += d;
        }
        else if (b.isEqualTo(definition.end))
        {
            definition.end += d;
            actual.end += d;
        }
        else if (type == kArcMiddlePoint)
        {
            definition.middle += d;
            actual.middle += d;
        }
        curve->setDefinition(definition);
        if (actualToo)
            curve->setActual(actual);
        vdDbPolylineGrips::flipAndGreat(*curve, oldBulge, true);
        return Acad::eOk;
    }
    case VdRsPolyEntityCurve::kCurveCentreRadius:
        if (type == kCentrePoint)
        {
            definition.centre += d;
            actual.centre += d;
        }
        else if (type >= kQuadrant0 && type <= kQuadrant270)
        {
            // The radius is the distance from the centre to the dragged point: centre (0,0), grip
            // (3,0) and offset (0,4) give 5.
            definition.radius = actual.radius = (b + d).distanceTo(definition.centre);
            definition.radiusPoint += d;
        }
        curve->setDefinition(definition);
        curve->setActual(actual);
        return Acad::eOk;
    case VdRsPolyEntityCurve::kCurveCentrePoint:
        if (type == kRadiusPoint)
        {
            definition.radiusPoint += d;
            actual.radiusPoint += d;
        }
        else if (type == kCentrePoint)
        {
            definition.centre += d;
            actual.centre += d;
            definition.radiusPoint += d;
            actual.radiusPoint += d;
        }
        curve->setDefinition(definition);
        curve->setActual(actual);
        return Acad::eOk;
    case VdRsPolyEntityCurve::kCurveThroughPointRadius:
    {
        if (anchor == nullptr)
            return Acad::eNotApplicable;
        // slideJunction writes to the curve directly, so the copies definition and actual are out
        // of date afterwards and must not be stored in this case.
        if (type == kStartSidePoint)
            slideJunction(curve, anchor, d);
        else if (type == kEndSidePoint)
        {
            // Moving the free point keeps the radius and solves the joint on the anchor anew;
            // fewer than three points means that there is no arc to store, and the edit fails.
            const AcGePoint3d q = (added ? definition.end : definition.start) + d;
            const AcArray<AcGePoint3d> points =
                pntOfArc(static_cast<int>(anchor->id()), q, curve->radius(), curve->isGreatPI(),
                         definition.arcParameter == 1.0 ? 1 : 0, added ? 1 : 0);
            if (points.length() < 3)
                return Acad::eNotApplicable;
            const double bulge = vdDbPolylineGrips::bulgeOf(points[0], points[1], points[2]);
            const double oldActual = vdDbPolylineGrips::bulgeOf(actual.start, actual.middle, actual.end);
            if (actualToo)
                curve->setIsGreatePI(std::fabs(bulge) - 1.0 > vdDbPolylineGrips::tol() ? 1 : 0);
            vdDbPolylineGrips::setArcPoints(*curve, points, actualToo);
            if (bulge * oldActual < vdDbPolylineGrips::tol())
                curve->setIsClockWise(curve->isClockWise() != 0 ? 0 : 1);
        }
        return changeNeighbour(curve) != 0 ? Acad::eOk : Acad::eNotApplicable;
    }
    case VdRsPolyEntityCurve::kCurveRadiusLength:
    {
        if (type != kEndSidePoint)
            return Acad::eOk;
        // The joint stays and the free end runs along the full circle: with centre (0,0) and
        // radius 5, a drag to (6,8) lands on (3,4). Landing on the joint would leave an arc of no
        // length, so nothing changes then.
        const AcGePoint3d junction = added ? actual.start : actual.end;
        const AcGePoint3d q = (added ? actual.end : actual.start) + d;
        const AcDbCircle circle(curve->center(), vdDbPolylineGrips::ucsNormal(), curve->radius());
        AcGePoint3d e;
        if (circle.getClosestPointTo(q, e, Adesk::kTrue) != Acad::eOk || e.isEqualTo(junction))
            return Acad::eOk;
        (added ? actual.end : actual.start) = e;
        AcGeVector3d v;
        if (curve->getFirstDeriv(junction, v) != 0)
        {
            AcDbArc arc;
            // For a curve added in front the joint is the arc's end and not its start, so the
            // points trade places, the tangent is reversed and the last argument is 0.
            if (added)
                getDbArc(arc, junction, e, v, 1);
            else
                getDbArc(arc, e, junction, -v, 0);
            actual.middle = vdDbPolylineGrips::arcMiddle(arc);
            double end = 0.0, length = 0.0;
            arc.getEndParam(end);
            // The distance at the end parameter is the arc's length. For this kind arcParameter
            // holds that length, and it is the one design value that changes; the design points
            // stay as they are.
            arc.getDistAtParam(end, length);
            actual.arcParameter = length;
            definition.arcParameter = length;
            curve->setDefinition(definition);
        }
        curve->setActual(actual);
        return Acad::eOk;
    }
    case VdRsPolyEntityCurve::kCurveThroughPoint:
    {
        const AcGePoint3d junction = added ? definition.start : definition.end;
        const AcGePoint3d n = (added ? definition.end : definition.start) + d;
        // The tangent at the joint is read from the curve itself before its points change. The new
        // arc keeps that tangent and runs to the moved free point, so its middle has to be worked
        // out again.
        AcGeVector3d v;
        if (curve->getFirstDeriv(junction, v) == 0)
            return Acad::eNotApplicable;
        AcDbArc arc;
        if (added)
            getDbArc(arc, junction, n, v, 1);
        else
            getDbArc(arc, n, junction, -v, 0);
        const AcGePoint3d middle = vdDbPolylineGrips::arcMiddle(arc);
        (added ? definition.end : definition.start) = n;
        definition.middle = middle;
        curve->setDefinition(definition);
        if (actualToo)
        {
            (added ? actual.end : actual.start) = n;
            actual.middle = middle;
            curve->setActual(actual);
        }
        vdDbPolylineGrips::flipAndGreat(*curve, oldBulge, true);
        return Acad::eOk;
    }
    case VdRsPolyEntityCurve::kCurvePointDirection:
    {
        // The anchor named by the link on the free point's far side must exist.
        VdRsPolyEntity* neighbour = nullptr;
        const int neighbourId = static_cast<int>(added ? curve->entityBefore() : curve->entityAfter());
        if (getSegmentById(neighbour, neighbourId) == 0)
            return Acad::eNotApplicable;
        const AcGePoint3d q = (added ? definition.end : definition.start) + d;
        const AcArray<AcGePoint3d> points = pntOfArc(neighbourId, q, actual.direction, added ? 1 : 0);
        // A joint on the neighbour's own first point would leave that neighbour no length, so the
        // drag is ignored. This comes before the length check and therefore also covers a list of
        // fewer than three points.
        if (added && points.length() > 0 && neighbour->passThroughPoint1().isEqualTo(points[0]))
            return Acad::eOk;
        if (points.length() < 3)
            return Acad::eNotApplicable;
        if (actualToo)
            curve->setIsGreatePI(std::fabs(vdDbPolylineGrips::bulgeOf(points[0], points[1], points[2])) - 1.0 > vdDbPolylineGrips::tol() ? 1 : 0);
        vdDbPolylineGrips::setArcPoints(*curve, points, actualToo);
        // great is false because the flag was already settled above from the new points.
        vdDbPolylineGrips::flipAndGreat(*curve, oldBulge, false);
        return changeNeighbour(curve) != 0 ? Acad::eOk : Acad::eNotApplicable;
    }
    default:
        return Acad::eOk;
    }
}

// Moves the joint of the curve along its anchor while the far end stays, then fits a new arc to
// the anchor's direction there, which changes the radius. An early return leaves the curve
// untouched, and moveCurveGrip still goes on to changeNeighbour.
void VdDbPolyline::slideJunction(VdRsPolyEntityCurve* curve, VdRsPolyEntity* anchor, const AcGeVector3d& d)
{
    const bool added = curve->addedToEnd() != 0;
    const AcGePoint3d pt1 = curve->passThroughPoint1();
    const AcGePoint3d pt3 = curve->passThroughPoint3();
    const AcGePoint3d n = (added ? pt1 : pt3) + d;
    AcGePoint3d f;
    AcGeVector3d v;
    if (anchor->type() == VdRsPolyEntity::kTangentEntity)
    {
        const AcGePoint3d a1 = anchor->passThroughPoint1();
        const AcGePoint3d a3 = anchor->passThroughPoint3();
        if (a1.isEqualTo(a3))
            return;
        const AcGeVector3d u = (a3 - a1).normal();
        // Projection on the anchor's line, which does not stop at a1 and a3: with a1 (0,0), a3
        // (10,0) and n (14,3) the joint goes to (14,0), past the end.
        f = a1 + u * (n - a1).dotProduct(u);
        v = a3 - a1;
    }
    else if (anchor->type() == VdRsPolyEntity::kCurveEntity)
    {
        AcDbArc definitionArc;
        getDbArc(definitionArc, anchor->passThroughPoint1(), anchor->passThroughPoint2(),
                 anchor->passThroughPoint3());
        // The closest point is sought on the arc extended to its full circle, so f may lie off the
        // arc itself. That is the case the probe below deals with.
        if (definitionArc.getClosestPointTo(n, f, Adesk::kTrue) != Acad::eOk)
            return;
        if (anchor->getFirstDeriv(f, v) == 0)
        {
            // Off the anchor's arc: its direction with the arc drawn on to the point, on a copy.
            std::unique_ptr<VdRsPolyEntity> probe(anchor->copy());
            probe->setOwnerDbObject(nullptr);
            added ? probe->setPassThroughPoint3(f) : probe->setPassThroughPoint1(f);
            if (probe->getFirstDeriv(f, v) == 0)
                return;
        }
    }
    else
        return;
    if (!added)
        v = -v;
    AcDbArc arc;
    if (added)
        getDbArc(arc, f, pt3, v, 1);
    else
        getDbArc(arc, pt1, f, v, 0);
    const AcGePoint3d middle = vdDbPolylineGrips::arcMiddle(arc);
    const double beta = added ? vdDbPolylineGrips::bulgeOf(f, middle, pt3) : vdDbPolylineGrips::bulgeOf(pt1, middle, f);
    // The slide may not carry the arc across the half circle: with isGreatPI 0 a beta of 0.6 is
    // accepted and 1.3 refused. Exactly 1 is refused in either case.
    const bool sameSide =
        curve->isGreatPI() != 0 ? std::fabs(beta) - 1.0 > vdDbPolylineGrips::tol() : 1.0 - std::fabs(beta) > vdDbPolylineGrips::tol();
    if (!sameSide)
        return;
    VdRsPolyEntityCurve::CurveGeometry definition = curve->definition();
    (added ? definition.start : definition.end) = f;
    definition.middle = middle;
    definition.radius = arc.radius();
    curve->setDefinition(definition);
    VdRsPolyEntityCurve::CurveGeometry actual = curve->actual();
    if (curve->isModified() == 0)
    {
        (added ? actual.start : actual.end) = f;
        actual.middle = middle;
    }
    // The radius goes into the actual geometry even for a modified curve; only the actual points
    // are held back there.
    actual.radius = arc.radius();
    curve->setActual(actual);
}
