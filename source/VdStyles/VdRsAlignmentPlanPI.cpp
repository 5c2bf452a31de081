// The points of intersection (PIs) of an alignment plan: the runs of curves and spirals between
// two tangents, the joints of two tangents, and on request the plan's ends, its breaks and the
// joints of compound curves, each as one PIInfo record in order of travel.

#include "VdRsAlignmentPlan.h"

#include "VdRsEntity.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"

#include "VdGeSpiral.h"
#include "vdbsCompare.h"

#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace
{
// The same value as the unset defaults of PIInfo, so a caller can test a record's doubles against
// one number, whether they were left alone or set here.
constexpr double kPIUndefined = -1e20;
constexpr double kPITwoPi = 2.0 * std::numbers::pi;
// Tangent continuity of two directions in this file: a tolerance of its own, tighter than the
// global one.
constexpr double kPIDirectionTolerance = 1e-7;

const AcGePoint2d kPIUndefinedPoint(kPIUndefined, kPIUndefined);

// Two directions (radians) are the same when they differ by at most the tolerance, modulo a
// full turn: 2 pi - 1e-9 and 0 are one direction.
bool piSameDirection(double a, double b, double tolerance)
{
    // std::remainder takes off the nearest whole number of turns, which leaves a value from -pi to
    // pi. std::fmod would leave 2 pi - 1e-9 as it is, and the test would fail just below a full
    // turn. Opposite directions leave pi and are not the same.
    return std::fabs(std::remainder(a - b, kPITwoPi)) <= tolerance;
}

bool piIsCurveOrSpiral(const VdRsEntity* entity)
{
    const VdSt::EntityType type = entity->type();
    return type == VdSt::kCurve || type == VdSt::kSpiral;
}

// A null element has no type, so the answer is false. A negated test is therefore true for null,
// and callers that negate it have to test for null themselves.
bool piIs(const VdRsEntity* entity, VdSt::EntityType type)
{
    return entity != nullptr && entity->type() == type;
}

// The turn flag: 1 for a clockwise curve or spiral, 0 otherwise.
int piTurnFlag(const VdRsEntity* entity)
{
    // A counter-clockwise curve and an element that does not turn at all both give 0, so the flag
    // tells left from right only once the element is known to be a curve or spiral.
    if (const VdRsEntityCurve* curve = entity->asCurve())
        return curve->isClockWise();
    if (const VdRsEntitySpiral* spiral = entity->asSpiral())
        return spiral->isClockWise();
    return 0;
}

// The flag of an element that wants to share the PI of the elements before it. An element that is
// neither a curve nor a spiral gives 0, and so begins a new part in appendGroupParts.
int piAddToPrevPI(const VdRsEntity* entity)
{
    if (const VdRsEntityCurve* curve = entity->asCurve())
        return curve->addToPrevPI();
    if (const VdRsEntitySpiral* spiral = entity->asSpiral())
        return spiral->addToPrevPI();
    return 0;
}

// Whether the joint X -> Y is tangent-continuous.
bool piContinuous(const VdRsEntity* x, const VdRsEntity* y, double tolerance = kPIDirectionTolerance)
{
    // Only the directions are compared, not the positions, as the chain already keeps the ends of
    // neighbours together.
    return piSameDirection(x->endDirection(0), y->startDirection(0), tolerance);
}

// 1 when the path a - b - c turns counter-clockwise (left).
int piTurnsLeft(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c)
{
    // The sign of the cross product gives the turn: (0,0) - (10,0) - (10,5) has the legs (10,0)
    // and (0,5), so 10 * 5 - 0 * 0 = 50 and the path turns left. Points on one line give 0 and
    // count as not left.
    const AcGeVector2d first = b - a;
    const AcGeVector2d second = c - b;
    return first.x * second.y - first.y * second.x > 0.0 ? 1 : 0;
}

// A record of one point of the plan (vertex, plan end, break, compound joint) with the
// doubles unset.
VdRsAlignmentPlan::PIInfo piPointRecord(const AcGePoint2d& point, double station, int startIndex, int endIndex,
                                        VdSt::PIType type, int isMarker)
{
    // Start, end and point coincide here and the turn is 0. The caller that records a vertex of
    // two tangents overwrites these three with the tangents' far ends and their turn.
    VdRsAlignmentPlan::PIInfo info;
    info.point = point;
    info.station = station;
    info.planStation = station;
    info.startPoint = point;
    info.endPoint = point;
    info.startIndex = startIndex;
    info.endIndex = endIndex;
    info.isLeft = 0;
    info.type = type;
    info.isMarker = isMarker;
    return info;
}

// The element pieces a group is cut into at its half length; owns the temporary pieces.
struct PIHalves
{
    // Both arrays hold bare pointers: whole elements belong to the plan, cut ones to `pieces`. The
    // struct must therefore outlive each use of the arrays.
    AcArray<VdRsEntity*> first;
    AcArray<VdRsEntity*> second;
    int elementsBeforeCut = 0; // elements of the group wholly in the first half
    bool cut = false;          // the element at the half point was cut in two
    std::vector<std::unique_ptr<VdRsEntity>> pieces;
};

// Cuts the element at the distance along it into two temporary elements; false when it is
// neither a curve nor a spiral.
bool piCutElement(const VdRsEntity* element, double distance, PIHalves& halves)
{
    const AcGePoint2d at = element->pointLocation(distance, 0.0);
    if (const VdRsEntityCurve* curve = element->asCurve())
    {
        const AcGePoint2d centre = curve->centerPoint();
        const int clockwise = curve->isClockWise();
        // Both pieces keep the curve's centre and turn and meet at the cut point, so their radius
        // and direction of travel stay those of the whole curve.
        halves.pieces.push_back(std::make_unique<VdRsEntityCurve>(curve->startPoint(0), centre, at, clockwise));
        halves.pieces.push_back(std::make_unique<VdRsEntityCurve>(at, centre, curve->endPoint(0), clockwise));
    }
    else if (const VdRsEntitySpiral* spiral = element->asSpiral())
    {
        const VdGeSpiral geometry = spiral->spiral();
        const double length = geometry.length();
        // The parameter runs in proportion to the length: a cut 30 along a spiral of length 120 is
        // at 0.25. A spiral without length is cut at its start, which avoids a division by zero.
        const double param = length > 0.0 ? distance / length : 0.0;
        // The radius there carries the spiral's turn in its sign, as start radii do.
        double radius = std::fabs(geometry.radiusAtParam(param));
        if (spiral->startRadius() < 0.0)
            radius = -radius;
        // The tangent at the cut becomes the start direction of the second piece, so the two
        // pieces join without a kink.
        const double angle = geometry.tangent(param).angle();
        halves.pieces.push_back(std::make_unique<VdRsEntitySpiral>(
            spiral->basePoint(), spiral->startRadius(), spiral->startDirection(0), radius, distance, spiral->offset()));
        halves.pieces.push_back(std::make_unique<VdRsEntitySpiral>(at, radius, angle, spiral->endRadius(),
                                                                   length - distance, spiral->offset()));
    }
    else
        return false;
    // The fixed indices 0 and 1 hold because a PIHalves is cut at most once. The caller has
    // already put the elements before the cut into `first` and adds those after it to `second`
    // later, so both halves stay in order of travel.
    halves.first.append(halves.pieces[0].get());
    halves.second.append(halves.pieces[1].get());
    return true;
}
} // namespace

// --- Records of groups ---

void VdRsAlignmentPlan::createCurvePIInfo(const AcArray<VdRsEntity*>& group, int firstIndex, AcArray<PIInfo>& result,
                                          VdSt::PIType type, int fullLength, int split, double radius,
                                          double spiralInLength, double spiralOutLength) const
{
    // The outcome is no record (an empty group, or one that cannot be halved), one record, or
    // several when the group turns too far and the method calls itself for its halves.
    const int size = group.length();
    if (size == 0)
        return;
    const VdRsEntity* firstElement = group[0];
    const VdRsEntity* lastElement = group[size - 1];
    AcGePoint2d start = firstElement->startPoint(0);
    AcGePoint2d end = lastElement->endPoint(0);

    // Both the argument and the plan's own flag are needed to move an end. With the exclude flag,
    // an outer spiral is halved only when it meets something other than a tangent; next to a
    // tangent, or at an end of the chain, it keeps its full end.
    if (fullLength && useFullLength())
    {
        const int exclude = useFullLengthExcludeLast();
        const VdRsEntity* before = firstElement->prevEntity();
        if (piIs(firstElement, VdSt::kSpiral) && (!exclude || (before != nullptr && !piIs(before, VdSt::kTangent))))
            start = firstElement->pointAtParam(0.5);
        const VdRsEntity* after = lastElement->nextEntity();
        if (piIs(lastElement, VdSt::kSpiral) && (!exclude || (after != nullptr && !piIs(after, VdSt::kTangent))))
            end = lastElement->pointAtParam(0.5);
    }

    // How far the group turns: each curve's central angle, each spiral's angle.
    double total = 0.0;
    // The turns are added without sign, so a left turn of 60 degrees followed by a right one of 60
    // counts as 120. The radius is signed, hence the absolute value: length 157.08 on radius 100
    // gives 1.5708, a quarter turn.
    double deflection = 0.0;
    for (int i = 0; i < size; ++i)
    {
        const VdRsEntity* element = group[i];
        total += element->length(0);
        if (const VdRsEntityCurve* curve = element->asCurve())
            deflection += std::fabs(curve->length(0) / curve->radius());
        else if (const VdRsEntitySpiral* spiral = element->asSpiral())
        {
            // A spiral angle above pi is read as the same turn measured the other way round: 350
            // degrees counts as 10.
            const double angle = spiral->angle();
            deflection += angle > std::numbers::pi ? kPITwoPi - angle : angle;
        }
    }
    // Whole turns are dropped: a sum of 2.5 pi leaves 0.5 pi, and the group is given a single PI.
    deflection = std::fmod(deflection, kPITwoPi);

    if (deflection >= std::numbers::pi)
    {
        // A group that turns through half a circle or more has no single PI: it is given as two
        // halves of equal length.
        const double half = total / 2.0;
        PIHalves halves;
        double reached = 0.0;
        int cutIndex = -1;
        for (int i = 0; i < size; ++i)
        {
            const double before = reached;
            reached += group[i]->length(0);
            // Elements that end before the half length are passed over. A joint within the
            // tolerance of it counts as the half point itself, so no sliver is cut off. For
            // lengths 50, 100, 50 the half is 100: the first element ends at 50, the second at
            // 150, and the second is cut 100 - 50 = 50 along it.
            if (reached < half && !isEqual(reached, half, AcGeContext::gTol))
                continue;
            cutIndex = i;
            if (isEqual(reached, half, AcGeContext::gTol))
            {
                // The half point is a joint, so the group is divided between whole elements and no
                // temporary pieces are made.
                for (int j = 0; j <= i; ++j)
                    halves.first.append(group[j]);
                halves.elementsBeforeCut = i + 1;
            }
            else
            {
                for (int j = 0; j < i; ++j)
                    halves.first.append(group[j]);
                halves.elementsBeforeCut = i;
                if (!piCutElement(group[i], half - before, halves))
                    return;
                halves.cut = true;
            }
            break;
        }
        if (cutIndex < 0)
            return;
        for (int j = cutIndex + 1; j < size; ++j)
            halves.second.append(group[j]);
        // An empty half would mean that the other is the whole group again, and the calls below
        // would repeat themselves without end.
        if (halves.first.isEmpty() || halves.second.isEmpty())
            return;
        // The halves have equal length but not always equal turn, so a half that still turns
        // through pi or more is halved again by the same test. The type passed in is replaced by
        // kPIGroup, which keeps a split PI from being marked standard.
        createCurvePIInfo(halves.first, firstIndex, result, VdSt::kPIGroup, fullLength, 1, kPIUndefined,
                          kPIUndefined, kPIUndefined);
        // A cut element counts in both halves. With firstIndex 4 and lengths 50, 100, 50, the
        // first half covers the indices 4 to 5 and the second starts at 4 + 1 and covers 5 to 6.
        createCurvePIInfo(halves.second, firstIndex + halves.elementsBeforeCut, result, VdSt::kPIGroup, fullLength,
                          1, kPIUndefined, kPIUndefined, kPIUndefined);
        return;
    }

    // Stations and tangents are found by projecting onto the plan, which also serves ends that are
    // no joint of the plan: the mid point of a spiral or the point where an element was cut.
    const double startStation = stationOffset(start).x;
    const double endStation = stationOffset(end).x;
    AcGeVector2d backDirection = direction(startStation);
    AcGeVector2d forwardDirection = direction(endStation);
    const AcGeLine2d back(start, backDirection);
    const AcGeLine2d forward(end, forwardDirection);

    PIInfo info;
    // The station is measured from the group's true start, even when `start` was moved to the
    // middle of a spiral.
    const AcGePoint2d firstStart = firstElement->startPoint(0);
    const double firstStation = stationOffset(firstStart).x;
    AcGePoint2d point;
    if (back.intersectWith(forward, point))
    {
        info.point = point;
        // The two stations differ: a quarter circle of radius 100 starting at 100 has its PI 100
        // further along the back tangent, so `station` is 200, while the nearest point of the
        // curve is its middle and planStation is about 178.54.
        info.station = firstStation + firstStart.distanceTo(point);
        info.planStation = stationOffset(point).x;
        info.isLeft = piTurnsLeft(start, point, end);
    }
    else
    {
        // Parallel tangents have no point of intersection: the record carries the undefined
        // point, which the callers skip. The turn is read from the group's first element.
        info.point = kPIUndefinedPoint;
        // With no PI to measure to, both stations fall back to the group's start.
        info.station = firstStation;
        info.planStation = firstStation;
        info.isLeft = piIsCurveOrSpiral(firstElement) && !piTurnFlag(firstElement) ? 1 : 0;
    }
    info.startPoint = start;
    info.endPoint = end;
    info.startIndex = firstIndex;
    info.endIndex = firstIndex + size - 1;
    info.type = type;
    info.isMarker = 0;
    info.isSplit = split;
    info.isStandard = type == VdSt::kPICurve || type == VdSt::kPISpiralSpiral || type == VdSt::kPISpiralCurveSpiral;
    info.isEditable = 0;
    info.radius = radius;
    info.spiralInLength = spiralInLength;
    info.spiralOutLength = spiralOutLength;
    // A group of one curve takes the signed radius here. It replaces the absolute value that
    // appendGroup passes, and fills in the unset one passed for a single-curve part or half.
    if (size == 1)
    {
        if (const VdRsEntityCurve* curve = firstElement->asCurve())
            info.radius = curve->radius();
    }
    result.append(info);
}

void VdRsAlignmentPlan::appendGroupParts(int first, int last, AcArray<PIInfo>& result, int fullLength,
                                         int withMarkers) const
{
    AcArray<VdRsEntity*> part;
    int partFirst = first;
    for (int index = first; index <= last; ++index)
    {
        VdRsEntity* x = at(index);
        part.append(x);
        // The last element closes its part before a next one is looked up, because index + 1 may
        // lie beyond the plan and `at` checks no index.
        if (index == last)
        {
            createCurvePIInfo(part, partFirst, result, VdSt::kPIGroup, fullLength, 0, kPIUndefined, kPIUndefined,
                              kPIUndefined);
            break;
        }
        const VdRsEntity* y = at(index + 1);
        const bool continuous = piContinuous(x, y);
        // The part grows only while all three conditions hold. If element 4 adds to the PI before
        // it and element 5 does not, the elements 3, 4, 5 give the parts 3 to 4 and 5 to 5.
        if (continuous && piTurnFlag(x) == piTurnFlag(y) && piAddToPrevPI(y))
            continue;
        createCurvePIInfo(part, partFirst, result, VdSt::kPIGroup, fullLength, 0, kPIUndefined, kPIUndefined,
                          kPIUndefined);
        // Appended after the record of the part that ends here and before that of the next part;
        // markEditablePIs relies on this order to find the curves on both sides.
        if (withMarkers && continuous && piIs(x, VdSt::kCurve) && piIs(y, VdSt::kCurve))
            result.append(
                piPointRecord(x->endPoint(0), x->endStation(0), index, index + 1, VdSt::kPICompound, 1));
        // Only the pointers are dropped; the elements remain the plan's.
        part.setLogicalLength(0);
        partFirst = index + 1;
    }
}

void VdRsAlignmentPlan::appendGroup(int first, int last, AcArray<PIInfo>& result, int fullLength,
                                    int withMarkers) const
{
    AcArray<VdRsEntity*> group;
    for (int index = first; index <= last; ++index)
        group.append(at(index));
    const int size = group.length();

    // Patterns of a standard PI: spiral - curve - spiral and its halves, and two spirals; every
    // joint tangent-continuous.
    auto kind = [&](int i) { return group[i]->type(); };
    // Looks at element i + 1, so the size has to be tested before it is called.
    auto joined = [&](int i) { return piContinuous(group[i], group[i + 1]); };
    const VdRsEntityCurve* curve = nullptr;
    if (size == 3 && kind(0) == VdSt::kSpiral && kind(1) == VdSt::kCurve && kind(2) == VdSt::kSpiral && joined(0) &&
        joined(1))
    {
        curve = group[1]->asCurve();
        createCurvePIInfo(group, first, result, VdSt::kPISpiralCurveSpiral, fullLength, 0, std::fabs(curve->radius()),
                          group[0]->length(0), group[2]->length(0));
        return;
    }
    // A curve with a spiral on one side only is still a spiral - curve - spiral PI, with the
    // absent spiral given as length 0 rather than unset. A kink at the joint sends the pair to
    // appendGroupParts instead.
    if (size == 2 && joined(0))
    {
        if (kind(0) == VdSt::kSpiral && kind(1) == VdSt::kCurve)
        {
            curve = group[1]->asCurve();
            createCurvePIInfo(group, first, result, VdSt::kPISpiralCurveSpiral, fullLength, 0,
                              std::fabs(curve->radius()), group[0]->length(0), 0.0);
            return;
        }
        if (kind(0) == VdSt::kCurve && kind(1) == VdSt::kSpiral)
        {
            curve = group[0]->asCurve();
            createCurvePIInfo(group, first, result, VdSt::kPISpiralCurveSpiral, fullLength, 0,
                              std::fabs(curve->radius()), 0.0, group[1]->length(0));
            return;
        }
        if (kind(0) == VdSt::kSpiral && kind(1) == VdSt::kSpiral)
        {
            createCurvePIInfo(group, first, result, VdSt::kPISpiralSpiral, fullLength, 0, kPIUndefined,
                              group[0]->length(0), group[1]->length(0));
            return;
        }
    }
    // A single curve has no inner joint to test. A single spiral matches no pattern and becomes a
    // kPIGroup record below.
    if (size == 1 && kind(0) == VdSt::kCurve)
    {
        curve = group[0]->asCurve();
        createCurvePIInfo(group, first, result, VdSt::kPICurve, fullLength, 0, std::fabs(curve->radius()),
                          kPIUndefined, kPIUndefined);
        return;
    }
    appendGroupParts(first, last, result, fullLength, withMarkers);
}

// --- The records of the plan ---

int VdRsAlignmentPlan::getTangentIntersectionPoints(AcArray<PIInfo>& result, int fullLength, int withEnds,
                                                    int withMarkers) const
{
    assertReadEnabled();
    // Emptied before the count is tested, so an empty plan leaves no old records behind.
    result.setLogicalLength(0);
    const int n = count();
    if (n == 0)
        return 1;

    if (withEnds)
        result.append(piPointRecord(startPoint(), 0.0, 0, 0, VdSt::kPIPlanEnd, 1));

    // The first element of the open group; -1 while none is open.
    int group = piIsCurveOrSpiral(at(0)) ? 0 : -1;
    // Each step looks at the joint between k and k + 1, and the first branch that fits wins, so
    // their order matters. A plan of one element takes no step; its group, if any, is closed after
    // the loop.
    for (int k = 0; k + 1 < n; ++k)
    {
        const VdRsEntity* a = at(k);
        const VdRsEntity* b = at(k + 1);
        const VdSt::EntityType aType = a->type();
        const VdSt::EntityType bType = b->type();
        if (bType == VdSt::kBreak && withMarkers)
        {
            // The break is element k + 1, so the record's indices are those on either side of it.
            const double station = b->startStation(0);
            result.append(piPointRecord(b->startPoint(0), station, k, k + 2, VdSt::kPIBreak, 1));
        }
        else if ((aType == VdSt::kBreak || aType == VdSt::kSwitch) && piIsCurveOrSpiral(b) && group < 0)
        {
            // A curve or spiral after a break or switch starts a group of its own, whose back
            // line is its own start tangent.
            group = k + 1;
        }
        else if (aType == VdSt::kBreak)
        {
            // The line goes on after the break without a PI of its own.
        }
        else if (aType == VdSt::kTangent && bType == VdSt::kTangent)
        {
            // Recorded for two tangents even when they run on in one line; the turn is then 0.
            PIInfo info = piPointRecord(b->startPoint(0), b->startStation(0), k, k + 1, VdSt::kPIVertex, 0);
            info.startPoint = a->startPoint(0);
            info.endPoint = b->endPoint(0);
            info.isLeft = piTurnsLeft(info.startPoint, info.point, info.endPoint);
            result.append(info);
        }
        else if (aType == VdSt::kTangent && piIsCurveOrSpiral(b))
            group = k + 1;
        else if (piIsCurveOrSpiral(a) && bType == VdSt::kTangent)
        {
            // The tangent closes the group, whose last element is k. Only groups closed here are
            // tried against the standard patterns.
            if (group >= 0)
                appendGroup(group, k, result, fullLength, withMarkers);
            group = -1;
        }
    }
    // A group that runs to the plan's end has no forward tangent and goes straight to the parts,
    // so even a closing spiral - curve - spiral gives kPIGroup records.
    if (group >= 0)
        appendGroupParts(group, n - 1, result, fullLength, withMarkers);

    if (withEnds)
        result.append(piPointRecord(endPoint(), endStation(), n - 1, n - 1, VdSt::kPIPlanEnd, 1));

    // Has to come last, since a record is judged by the records before and after it.
    markEditablePIs(result);
    return 1;
}

void VdRsAlignmentPlan::markEditablePIs(AcArray<PIInfo>& result) const
{
    const int n = count();
    // One curve that is a PI by itself without being a standard one, as appendGroupParts gives for
    // each curve of a compound run whose joints all start a new PI.
    auto plainSingleCurve = [&](const PIInfo& info) {
        return !info.isStandard && info.startIndex == info.endIndex && info.startIndex >= 0 && info.startIndex < n &&
               piIs(at(info.startIndex), VdSt::kCurve);
    };
    // A plain curve will do as a neighbour unless it is the plan's last element. A half of a split
    // group never will.
    auto simpleNeighbour = [&](const PIInfo& info) {
        const bool simple = info.isStandard || info.type == VdSt::kPIVertex || info.type == VdSt::kPIPlanEnd ||
                            info.type == VdSt::kPIBreak || (plainSingleCurve(info) && info.startIndex < n - 1);
        return simple && !info.isSplit;
    };

    // Compound joints are left out, so the neighbours of a PI are the nearest records that are not
    // such joints.
    std::vector<int> points;
    for (int i = 0; i < result.length(); ++i)
        if (result[i].type != VdSt::kPICompound)
            points.push_back(i);
    const int m = static_cast<int>(points.size());
    for (int j = 0; j < m; ++j)
    {
        PIInfo& info = result[points[j]];
        // A plan end qualifies only when the plan begins or ends there with a tangent. A plain
        // single curve is accepted as a neighbour but is not itself editable.
        const bool itself =
            (info.isStandard || info.type == VdSt::kPIVertex || info.type == VdSt::kPIBreak ||
             (info.type == VdSt::kPIPlanEnd && info.startIndex >= 0 && info.startIndex < n &&
              piIs(at(info.startIndex), VdSt::kTangent))) &&
            !info.isSplit;
        // A missing neighbour is no obstacle, so the first and last records depend on one side
        // only.
        const bool previous = j == 0 || simpleNeighbour(result[points[j - 1]]);
        const bool next = j == m - 1 || simpleNeighbour(result[points[j + 1]]);
        info.isEditable = itself && previous && next ? 1 : 0;
    }

    // A compound joint is judged by the records directly beside it. The loop leaves out the first
    // and last record, which lack one of the two and keep the 0 they were made with.
    for (int i = 1; i + 1 < result.length(); ++i)
    {
        if (result[i].type != VdSt::kPICompound)
            continue;
        result[i].isEditable = plainSingleCurve(result[i - 1]) && plainSingleCurve(result[i + 1]) ? 1 : 0;
    }
}

int VdRsAlignmentPlan::getTangentIntersectionPoints(AcGePoint2dArray& points, AcGeDoubleArray& stations,
                                                    AcGeIntArray& turns, AcGePoint2dArray* startPoints,
                                                    AcGePoint2dArray* endPoints, AcGeIntArray* startIndices,
                                                    AcGeIntArray* endIndices) const
{
    assertReadEnabled();
    const double tolerance = AcGeContext::gTol.equalPoint();
    int opening = -1; // index of the tangent that opened the group
    AcGePoint2d remembered;
    // Every result goes through here, so the arrays the caller supplied grow together; a null
    // array is skipped.
    auto add = [&](const AcGePoint2d& point, double station, int turn, const AcGePoint2d& from, const AcGePoint2d& to,
                   int startIndex, int endIndex) {
        points.append(point);
        stations.append(station);
        turns.append(turn);
        if (startPoints != nullptr)
            startPoints->append(from);
        if (endPoints != nullptr)
            endPoints->append(to);
        if (startIndices != nullptr)
            startIndices->append(startIndex);
        if (endIndices != nullptr)
            endIndices->append(endIndex);
    };
    const int n = count();
    for (int k = 0; k + 1 < n; ++k)
    {
        const VdRsEntity* a = at(k);
        const VdRsEntity* b = at(k + 1);
        const bool continuous = piContinuous(a, b, tolerance);
        // Any kink gives up the open group, and this comes before the branches, so a curve that
        // leaves its tangent at an angle opens none.
        if (!continuous)
            opening = -1;
        if (piIs(a, VdSt::kTangent) && piIs(b, VdSt::kTangent))
        {
            // Two tangents give a point whether or not their directions agree; continuity matters
            // only for groups.
            const AcGePoint2d joint = a->endPoint(0);
            add(joint, stationOffset(joint).x, piTurnsLeft(a->startPoint(0), joint, b->endPoint(0)), a->startPoint(0),
                b->endPoint(0), k, k + 1);
        }
        else if (piIs(a, VdSt::kTangent) && piIsCurveOrSpiral(b) && continuous)
        {
            // Keeps the tangent's index for its line and its end point as the place where the
            // group starts.
            opening = k;
            remembered = a->endPoint(0);
        }
        else if (piIsCurveOrSpiral(a) && piIs(b, VdSt::kTangent) && opening >= 0 && continuous)
        {
            // The lines run through the tangents' own end points. The indices given are those of
            // the two tangents, not of the group as in PIInfo: for tangent 2, spiral 3, curve 4,
            // spiral 5 and tangent 6 they are 2 and 6, where PIInfo has 3 and 5.
            const VdRsEntity* tangent = at(opening);
            const AcGeLine2d back(tangent->startPoint(0), tangent->endPoint(0));
            const AcGeLine2d forward(b->startPoint(0), b->endPoint(0));
            AcGePoint2d point;
            // Parallel tangents (a group turning through half a circle) have no PI: nothing is
            // appended for them.
            if (back.intersectWith(forward, point))
                add(point, stationOffset(point).x, piTurnsLeft(remembered, point, a->endPoint(0)), remembered,
                    a->endPoint(0), opening, k + 1);
            // Closed whether or not a PI was found; the next group needs a new tangent to open it.
            opening = -1;
        }
    }
    return 1;
}
