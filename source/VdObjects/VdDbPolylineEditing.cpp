// Editing the element chain of the constrained polyline: a spline element between two elements,
// and deleting an element, which gives its neighbours back their own design ends.

#include "VdDbPolyline.h"

#include "VdRsPolyEntityCurve.h"
#include "VdRsPolyEntitySpline.h"
#include "VdRsPolyEntityTangent.h"
#include "vdobPolylineGeometry.h"

#include <cmath>

using namespace vdobPolylineGeometry;

// Links the new spline both ways with the elements found by id. An id of 0 or less, or one that
// names no element, leaves that end open and is no failure, so the result is 1 either way. An open
// end keeps the direction passed in; a joined end takes the neighbour's tangent there, turned by
// the angle given for that end. A link the neighbour already had on that side is overwritten.
int VdDbPolyline::addSpline(int beforeId, int afterId, const AcArray<AcGePoint3d>& fitPoints, int order,
                            const AcGeVector3d& startDirection, const AcGeVector3d& endDirection, double startAngle,
                            double endAngle)
{
    assertWriteEnabled();
    auto* spline = new VdRsPolyEntitySpline();
    spline->setId(nextId());
    spline->setConstraint(VdRsPolyEntity::kFloating);
    VdRsPolyEntity* previous = nullptr;
    VdRsPolyEntity* next = nullptr;
    if (beforeId <= 0 || getSegmentById(previous, beforeId) == 0)
        previous = nullptr;
    if (afterId <= 0 || getSegmentById(next, afterId) == 0)
        next = nullptr;
    AcGeVector3d ds(0.0, 0.0, 0.0);
    AcGeVector3d de(0.0, 0.0, 0.0);
    if (previous != nullptr)
        directionAt(previous, previous->endPoint(), 1, ds);
    else
        spline->setVecDirAtStart(startDirection);
    if (next != nullptr)
        directionAt(next, next->startPoint(), 0, de);
    else
        spline->setVecDirAtEnd(endDirection);
    if (previous != nullptr)
    {
        spline->setEntityBefore(previous->id());
        previous->setEntityAfter(spline->id());
    }
    if (next != nullptr)
    {
        spline->setEntityAfter(next->id());
        next->setEntityBefore(spline->id());
    }
    spline->setOrder(order);
    spline->setAngleAtStart(startAngle);
    spline->setAngleAtEnd(endAngle);
    // An angle beyond the tolerance turns the neighbour's tangent and blocks the direction at that
    // end. The signs differ: angles of 0.1 and 0.1 turn ds by 0.1 and de by -0.1, the sign
    // propagateGripEdit also uses when it renews the end direction.
    if (std::fabs(startAngle) > tol())
    {
        ds = turned(ds, startAngle);
        spline->setIsBlockedStartVecDir(1);
    }
    if (std::fabs(endAngle) > tol())
    {
        de = turned(de, -endAngle);
        spline->setIsBlockedEndVecDir(1);
    }
    // Storing a zero vector would wipe out the direction already given to an open end.
    if (!ds.isZeroLength())
        spline->setVecDirAtStart(ds);
    if (!de.isZeroLength())
        spline->setVecDirAtEnd(de);
    spline->setPointsOfSpline(fitPoints);
    appendElement(spline);
    return 1;
}

// Splines and a null element match neither cast and count as unmodified.
int VdDbPolyline::isModified(const VdRsPolyEntity* element) const
{
    assertReadEnabled();
    if (const auto* line = dynamic_cast<const VdRsPolyEntityTangent*>(element))
        return line->isModified();
    if (const auto* curve = dynamic_cast<const VdRsPolyEntityCurve*>(element))
        return curve->isModified();
    return 0;
}

void VdDbPolyline::reLoadData(VdRsPolyEntity*& element, int previousSide)
{
    assertWriteEnabled();
    if (element == nullptr || element->type() == VdRsPolyEntity::kSplineEntity)
        return;
    if (isCircleKind(element))
    {
        auto* circle = static_cast<VdRsPolyEntityCurve*>(element);
        VdRsPolyEntity* other = nullptr;
        // The link on the side away from the removed element decides: a circle still joined there
        // to an existing element stays modified.
        const Adesk::UInt32 link = previousSide != 0 ? circle->entityBefore() : circle->entityAfter();
        if (link == 0 || getSegmentById(other, static_cast<int>(link)) == 0)
            circle->setIsModified(0);
        return;
    }
    setModifiedFlag(element, 0);
    // An element before the removed one gets its end back from its third design point, one after
    // it gets its start back from the first.
    if (previousSide != 0)
        element->setEndPoint(element->passThroughPoint3());
    else
        element->setStartPoint(element->passThroughPoint1());
}

// A refusal (0) leaves the chain untouched, because the checks run before the array or a link
// changes. With fixed element 1 and floating element 2 added to its end, deleting 1 is refused;
// deleting an unmodified 2 first clears the link in 1, which can then go.
int VdDbPolyline::deleteSegment(int id)
{
    assertWriteEnabled();
    VdRsPolyEntity* element = nullptr;
    if (getSegmentById(element, id) == 0)
        return 0;
    VdRsPolyEntity* previous = nullptr;
    VdRsPolyEntity* next = nullptr;
    if (element->entityBefore() == 0 || getSegmentById(previous, static_cast<int>(element->entityBefore())) == 0)
        previous = nullptr;
    if (element->entityAfter() == 0 || getSegmentById(next, static_cast<int>(element->entityAfter())) == 0)
        next = nullptr;
    bool restorePrevious = previous != nullptr;
    bool restoreNext = next != nullptr;

    switch (element->constraint())
    {
    case VdRsPolyEntity::kFree:
        break;
    case VdRsPolyEntity::kFloating:
        // A free neighbour hangs on this element; a modified one carries a later element.
        if (isModified(element) != 0 || (previous != nullptr && previous->constraint() == VdRsPolyEntity::kFree) ||
            (next != nullptr && next->constraint() == VdRsPolyEntity::kFree))
            return 0;
        break;
    case VdRsPolyEntity::kFixed:
        // A neighbour anchored on this element cannot stay. A predecessor that continues after its
        // own anchor is restored and unlinked as well, so no link names the removed id.
        if (previous != nullptr && addToEnd(previous) == 0 && previous->constraint() != VdRsPolyEntity::kFixed)
            return 0;
        if (next != nullptr && next->constraint() != VdRsPolyEntity::kFixed && addToEnd(next) != 0)
            return 0;
        break;
    default:
        return 1;
    }
    const int index = indexInArrayById(id);
    m_elements.removeAt(index);
    // The array holds plain pointers, so removal alone would leak the element. previous and next
    // stay valid because they point at the elements and not at array slots.
    delete element;
    if (restorePrevious)
    {
        reLoadData(previous, 1);
        previous->setEntityAfter(0);
    }
    if (restoreNext)
    {
        reLoadData(next, 0);
        next->setEntityBefore(0);
    }
    return 1;
}
