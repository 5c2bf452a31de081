/*
 * Keeps an ordered chain of alignment elements, which the plan owns, and answers station, point
 * and direction questions about the chain as a whole. The append functions check that an element
 * joins the plan's end, and link stores it. Stations run from 0 and add up the element lengths; a
 * query finds the element that holds a station and passes it the distance from that element's own
 * start. The summed stations may be kept as joints, so changing the chain has to call dropJoints.
 * Reading from a drawing fills a separate plan first, then moves its elements here.
 */
#include "VdRsAlignmentPlan.h"

#include "VdRsEntity.h"
#include "VdRsEntityBreak.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntitySwitch.h"
#include "VdRsEntityTangent.h"

#include "vdbsCompare.h"
#include "vdutWeeding.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGePolyline2d.h"

#include <cmath>
#include <numbers>

namespace
{
// Marks a station, direction or coordinate that has no value. It is recognised by comparison, so
// it has to be passed on unchanged and tested before anything is computed from it.
constexpr double kPlanUndefined = -1e20;
// How far an element may start from the plan's end and still join it.
constexpr double kPlanJoinTolerance = 1e-5;

AcGePoint2d planUndefinedPoint()
{
    return AcGePoint2d(kPlanUndefined, kPlanUndefined);
}

bool planIsUndefined(const AcGePoint2d& point)
{
    return point.isEqualTo(planUndefinedPoint());
}

// A new element of the kind filed under the code; null for a code no kind has.
VdRsEntity* planCreateEntity(int code)
{
    // dwgOutFields writes an element's type() as this code, so the values of these constants are
    // part of the stored format.
    switch (code)
    {
    case VdSt::kTangent:
        return new VdRsEntityTangent(static_cast<AcDbObject*>(nullptr));
    case VdSt::kCurve:
        return new VdRsEntityCurve(static_cast<AcDbObject*>(nullptr));
    case VdSt::kSpiral:
        return new VdRsEntitySpiral(static_cast<AcDbObject*>(nullptr));
    case VdSt::kBreak:
        return new VdRsEntityBreak(static_cast<AcDbObject*>(nullptr));
    case VdSt::kSwitch:
        return new VdRsEntitySwitch(static_cast<AcDbObject*>(nullptr));
    default:
        return nullptr;
    }
}

// A new tangent of a line segment or curve of an arc segment of the polyline; null for any
// other kind of segment (coincident, point, empty).
VdRsEntity* planEntityOfSegment(const AcDbPolyline& polyline, unsigned int index)
{
    switch (polyline.segType(index))
    {
    case AcDbPolyline::kLine:
    {
        AcGeLineSeg2d segment;
        polyline.getLineSegAt(index, segment);
        return new VdRsEntityTangent(segment);
    }
    case AcDbPolyline::kArc:
    {
        AcGeCircArc2d arc;
        polyline.getArcSegAt(index, arc);
        // The sense of rotation is passed along because start, centre and end alone fit two arcs,
        // one each way round. The caller owns the new element.
        return new VdRsEntityCurve(arc.startPoint(), arc.center(), arc.endPoint(), arc.isClockWise() ? 1 : 0);
    }
    default:
        return nullptr;
    }
}
} // namespace

VdRsAlignmentPlan::VdRsAlignmentPlan(AcDbObject* owner) : VdRsObject(owner) {}

VdRsAlignmentPlan::VdRsAlignmentPlan(const VdRsAlignmentPlan& source) : VdRsObject(nullptr)
{
    *this = source;
}

VdRsAlignmentPlan& VdRsAlignmentPlan::operator=(const VdRsAlignmentPlan& source)
{
    // Without this test deleteEntities below would destroy the very elements that are about to be
    // cloned.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    deleteEntities();
    m_nLastNumber = source.m_nLastNumber;
    m_bBlockStartPoint = source.m_bBlockStartPoint;
    m_bBlockStartDirection = source.m_bBlockStartDirection;
    m_bBlockEndPoint = source.m_bBlockEndPoint;
    m_bBlockEndDirection = source.m_bBlockEndDirection;
    m_bUseFullLength = source.m_bUseFullLength;
    m_bUseFullLengthExcludeLast = source.m_bUseFullLengthExcludeLast;
    // Clones go in through link and not append, so the source's order is taken over with no
    // joining test, no flip and no new numbers. The owner of this plan stays what it was.
    for (int i = 0; i < source.m_entities.length(); ++i)
    {
        if (VdRsEntity* copy = source.m_entities[i]->clone())
            link(copy);
    }
    return *this;
}

VdRsAlignmentPlan::~VdRsAlignmentPlan()
{
    deleteEntities();
}

void VdRsAlignmentPlan::deleteEntities()
{
    dropJoints();
    for (int i = 0; i < m_entities.length(); ++i)
        delete m_entities[i];
    m_entities.removeAll();
}

// Takes ownership of the element and puts it at the end, without testing that it joins. The array
// and the m_pPrev and m_pNext chain must describe the same order, so both are set here, and the
// kept joints are dropped because they do not cover the new element.
void VdRsAlignmentPlan::link(VdRsEntity* entity)
{
    VdRsEntity* previous = m_entities.isEmpty() ? nullptr : m_entities.last();
    if (previous != nullptr)
        previous->m_pNext = entity;
    entity->m_pPrev = previous;
    entity->m_pNext = nullptr;
    entity->m_pPlan = this;
    m_entities.append(entity);
    dropJoints();
}

void VdRsAlignmentPlan::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    for (int i = 0; i < m_entities.length(); ++i)
        m_entities[i]->setOwnerDbObject(owner);
}

int VdRsAlignmentPlan::count() const
{
    assertReadEnabled();
    return m_entities.length();
}

VdRsEntity* VdRsAlignmentPlan::at(int index) const
{
    assertReadEnabled();
    return m_entities[index];
}

VdRsEntity* VdRsAlignmentPlan::first() const
{
    assertReadEnabled();
    return m_entities.first();
}

VdRsEntity* VdRsAlignmentPlan::last() const
{
    assertReadEnabled();
    return m_entities.last();
}

VdRsEntity* VdRsAlignmentPlan::atNumber(int number) const
{
    assertReadEnabled();
    // The search runs in plan order, so the first element wins where two share a number.
    for (int i = 0; i < m_entities.length(); ++i)
    {
        if (m_entities[i]->number() == number)
            return m_entities[i];
    }
    return nullptr;
}

// Joins the element to the plan's end, flipping it when its start does not fit. On 1 the plan owns
// the element; on 0 it still belongs to the caller, and an element refused by the distance test
// stays flipped. With the plan ending at (10, 0), an element from (20, 0) to (10, 0) is turned
// round and accepted.
int VdRsAlignmentPlan::append(VdRsEntity* entity)
{
    assertReadEnabled();
    if (entity == nullptr)
        return 0;
    if (!m_entities.isEmpty())
    {
        const AcGePoint2d planEnd = m_entities.last()->endPoint(0);
        if (entity->startPoint(0).distanceTo(planEnd) > kPlanJoinTolerance)
        {
            entity->flip();
            if (entity->startPoint(0).distanceTo(planEnd) > kPlanJoinTolerance)
                return 0;
        }
    }
    link(entity);
    // A number of -1 marks an element that has none yet. m_nLastNumber holds the next number to
    // give, not the last one given: with 5 there the element gets 5 and 6 remains. An element that
    // arrives with a number keeps it, and the counter does not move.
    if (entity->m_nNumber == -1)
        entity->m_nNumber = m_nLastNumber++;
    return 1;
}

// Adds the line and arc segments of the polyline as new elements; the polyline stays the caller's.
// Either of its ends may touch the plan's end, and one that touches with neither is refused before
// anything is added.
int VdRsAlignmentPlan::append(AcDbPolyline* polyline)
{
    assertReadEnabled();
    if (polyline == nullptr)
        return 0;
    const int vertices = static_cast<int>(polyline->numVerts());
    if (vertices == 0)
        return m_entities.isEmpty() ? 1 : 0;
    AcGePoint2d firstVertex;
    AcGePoint2d lastVertex;
    polyline->getPointAt(0, firstVertex);
    polyline->getPointAt(static_cast<unsigned int>(vertices - 1), lastVertex);
    bool backwards = false;
    if (!m_entities.isEmpty())
    {
        const AcGePoint2d planEnd = m_entities.last()->endPoint(0);
        if (planEnd.distanceTo(firstVertex) > kPlanJoinTolerance && planEnd.distanceTo(lastVertex) > kPlanJoinTolerance)
            return 0;
        backwards = planEnd.isEqualTo(lastVertex);
    }
    if (backwards)
    {
        // Walks the segments from last to first and flips each, so that every one starts where the
        // one before it ended. Vertices V0, V1, V2 joined at V2 give the elements V2-V1 and V1-V0.
        for (int index = vertices - 1; index >= 0; --index)
        {
            if (VdRsEntity* entity = planEntityOfSegment(*polyline, static_cast<unsigned int>(index)))
            {
                entity->flip();
                // An element that append did not take is still owned here and has to be deleted.
                if (append(entity) == 0)
                    delete entity;
            }
        }
    }
    else
    {
        for (int index = 0; index <= vertices - 2; ++index)
        {
            if (VdRsEntity* entity = planEntityOfSegment(*polyline, static_cast<unsigned int>(index)))
            {
                if (append(entity) == 0)
                    delete entity;
            }
        }
    }
    return 1;
}

int VdRsAlignmentPlan::append(const AcGePolyline2d& polyline)
{
    // The points become a temporary lightweight polyline with zero bulges, so its segments arrive
    // as tangents and go through the same joining test as any other polyline.
    AcDbPolyline temporary(static_cast<unsigned int>(polyline.numFitPoints()));
    for (int i = 0; i < polyline.numFitPoints(); ++i)
        temporary.addVertexAt(static_cast<unsigned int>(i), polyline.fitPointAt(i), 0.0, -1.0, -1.0);
    return append(&temporary);
}

int VdRsAlignmentPlan::append(VdRsAlignmentPlan* other)
{
    assertReadEnabled();
    if (other == nullptr || other == this || other->m_entities.isEmpty())
        return 0;
    // The joint is tested once before any copying, so a plan that does not start at this one's end
    // is refused as a whole. What gets added are clones; the other plan keeps its own elements.
    if (!m_entities.isEmpty() &&
        other->m_entities.first()->startPoint(0).distanceTo(m_entities.last()->endPoint(0)) > kPlanJoinTolerance)
        return 0;
    for (int i = 0; i < other->m_entities.length(); ++i)
    {
        VdRsEntity* copy = other->m_entities[i]->clone();
        if (copy != nullptr && append(copy) == 0)
            delete copy;
    }
    return 1;
}

// The index must lie within the plan. The neighbours are linked to each other but not moved, so
// taking out a middle element can leave a gap in the geometry. Later stations shift: with lengths
// 40, 20 and 60, removing the second moves the start of the last from station 60 to 40, which is
// why the kept joints are dropped.
void VdRsAlignmentPlan::removeAt(int index)
{
    assertWriteEnabled();
    VdRsEntity* entity = m_entities[index];
    VdRsEntity* previous = index > 0 ? m_entities[index - 1] : nullptr;
    VdRsEntity* next = index + 1 < m_entities.length() ? m_entities[index + 1] : nullptr;
    if (previous != nullptr)
        previous->m_pNext = next;
    if (next != nullptr)
        next->m_pPrev = previous;
    m_entities.removeAt(index);
    delete entity;
    dropJoints();
}

void VdRsAlignmentPlan::removeFirst()
{
    removeAt(0);
}

// Needs at least one element, as the index would otherwise be -1.
void VdRsAlignmentPlan::removeLast()
{
    removeAt(m_entities.length() - 1);
}

void VdRsAlignmentPlan::removeAll()
{
    deleteEntities();
    // deleteEntities has already emptied the array; this gives back its storage as well.
    m_entities.setPhysicalLength(0);
}

int VdRsAlignmentPlan::lastNumber() const
{
    assertReadEnabled();
    return m_nLastNumber;
}

void VdRsAlignmentPlan::setLastNumber(int number)
{
    assertWriteEnabled();
    m_nLastNumber = number;
}

int VdRsAlignmentPlan::blockStartPoint() const
{
    assertReadEnabled();
    return m_bBlockStartPoint;
}

int VdRsAlignmentPlan::blockStartDirection() const
{
    assertReadEnabled();
    return m_bBlockStartDirection;
}

int VdRsAlignmentPlan::blockEndPoint() const
{
    assertReadEnabled();
    return m_bBlockEndPoint;
}

int VdRsAlignmentPlan::blockEndDirection() const
{
    assertReadEnabled();
    return m_bBlockEndDirection;
}

void VdRsAlignmentPlan::setBlockStartPoint(int block)
{
    assertWriteEnabled();
    m_bBlockStartPoint = block;
}

void VdRsAlignmentPlan::setBlockStartDirection(int block)
{
    assertWriteEnabled();
    m_bBlockStartDirection = block;
}

void VdRsAlignmentPlan::setBlockEndPoint(int block)
{
    assertWriteEnabled();
    m_bBlockEndPoint = block;
}

void VdRsAlignmentPlan::setBlockEndDirection(int block)
{
    assertWriteEnabled();
    m_bBlockEndDirection = block;
}

int VdRsAlignmentPlan::useFullLength() const
{
    assertReadEnabled();
    return m_bUseFullLength;
}

int VdRsAlignmentPlan::useFullLengthExcludeLast() const
{
    assertReadEnabled();
    return m_bUseFullLengthExcludeLast;
}

void VdRsAlignmentPlan::setUseFullLength(int use)
{
    assertWriteEnabled();
    m_bUseFullLength = use;
}

void VdRsAlignmentPlan::setUseFullLengthExcludeLast(int exclude)
{
    assertWriteEnabled();
    m_bUseFullLengthExcludeLast = exclude;
}

double VdRsAlignmentPlan::startStation() const
{
    assertReadEnabled();
    return 0.0;
}

double VdRsAlignmentPlan::endStation() const
{
    assertReadEnabled();
    // The kept stations hold the start of each element and finally the end of the last one, so the
    // last entry is the total. Without them the lengths are added up afresh, and an empty plan
    // comes to 0.
    if (const Joints* kept = joints())
        return kept->stations.back();
    double sum = 0.0;
    for (int i = 0; i < m_entities.length(); ++i)
        sum += m_entities[i]->length(0);
    return sum;
}

double VdRsAlignmentPlan::length() const
{
    return std::fabs(endStation() - startStation());
}

int VdRsAlignmentPlan::isValid() const
{
    // A plan is valid when it has some length; an empty one, or one made only of zero-length
    // elements, is not.
    return endStation() != 0.0 ? 1 : 0;
}

int VdRsAlignmentPlan::isStationValid(double station) const
{
    // Both ends belong to the plan and no tolerance is applied: on a plan of length 100, station
    // 100 passes and 100.001 does not.
    return station >= 0.0 && station <= endStation() ? 1 : 0;
}

AcGePoint2d VdRsAlignmentPlan::startPoint() const
{
    assertReadEnabled();
    return m_entities.isEmpty() ? planUndefinedPoint() : m_entities.first()->startPoint(0);
}

AcGePoint2d VdRsAlignmentPlan::endPoint() const
{
    assertReadEnabled();
    return m_entities.isEmpty() ? planUndefinedPoint() : m_entities.last()->endPoint(0);
}

double VdRsAlignmentPlan::startDirection() const
{
    assertReadEnabled();
    return m_entities.isEmpty() ? kPlanUndefined : m_entities.first()->startDirection(0);
}

double VdRsAlignmentPlan::endDirection() const
{
    assertReadEnabled();
    return m_entities.isEmpty() ? kPlanUndefined : m_entities.last()->endDirection(0);
}

void VdRsAlignmentPlan::move(const AcGeVector2d& offset)
{
    assertWriteEnabled();
    for (int i = 0; i < m_entities.length(); ++i)
        m_entities[i]->move(offset);
}

void VdRsAlignmentPlan::rotateBy(double angle, const AcGePoint2d& base)
{
    assertWriteEnabled();
    for (int i = 0; i < m_entities.length(); ++i)
        m_entities[i]->rotateBy(angle, base);
}

int VdRsAlignmentPlan::findEntity(double station, double* fraction) const
{
    assertReadEnabled();
    // The undefined mark arrives here when the point form below got no answer from stationOffset,
    // and it becomes -1, the index for "no element".
    if (station == kPlanUndefined)
        return -1;
    double start = 0.0;
    double len = 0.0;
    bool atEnd = false;
    const int index = locate(station, false, start, len, atEnd);
    // The fraction is written only when an element was found. With lengths 40 and 60, station 55
    // lies in the second element, which starts at 40, and gives 15 / 60 = 0.25. The end answers
    // exactly 1.0, and a zero-length element gives 0 in place of a division by zero.
    if (index >= 0 && fraction != nullptr)
        *fraction = atEnd ? 1.0 : len != 0.0 ? (station - start) / len : 0.0;
    return index;
}

int VdRsAlignmentPlan::findEntity(const AcGePoint2d& point, double* fraction) const
{
    return findEntity(stationOffset(point).x, fraction);
}

double VdRsAlignmentPlan::paramAtStation(double station) const
{
    double fraction = 0.0;
    const int index = findEntity(station, &fraction);
    // The whole part is the element's index and the rest is the fraction along it, so station 55
    // on lengths 40 and 60 becomes 1.25. stationAtParam is the reverse.
    return index < 0 ? kPlanUndefined : index + fraction;
}

double VdRsAlignmentPlan::stationAtParam(double param) const
{
    assertReadEnabled();
    const double whole = std::trunc(param);
    const int n = m_entities.length();
    // A negative parameter is before the plan, also above -1 where its whole part is 0.
    if (param < 0.0 || !std::isfinite(param))
        return kPlanUndefined;
    // A parameter equal to the number of elements means the end of the plan, which paramAtStation
    // reaches as the last index plus 1.0. With two elements, 2 answers the end station and 2.5 is
    // undefined.
    if (whole > n - 1)
        return std::fabs(param - n) <= 1e-10 ? endStation() : kPlanUndefined;
    const int index = static_cast<int>(whole);
    // Both ways below compute the same thing: for 1.25 on lengths 40 and 60, the start 40 plus 60
    // * 0.25 is 55. The kept joints only save adding up the lengths of the elements before.
    if (const Joints* kept = joints())
        return kept->stations[index] + kept->lengths[index] * (param - whole);
    double start = 0.0;
    for (int i = 0; i < index; ++i)
        start += m_entities[i]->length(0);
    return start + m_entities[index]->length(0) * (param - whole);
}

AcGePoint2d VdRsAlignmentPlan::stationOffset(const AcGePoint2d& point) const
{
    assertReadEnabled();
    AcGePoint2d best = planUndefinedPoint();
    // The search with kept bounds comes first; when it is not available or gives no answer, the
    // loop below asks every element. If none accepts the point, both coordinates of the result are
    // undefined.
    if (const Joints* kept = jointsWithBounds(); kept != nullptr && stationOffsetBounded(point, *kept, best))
        return best;
    bool found = false;
    double start = 0.0;
    for (int i = 0; i < m_entities.length(); ++i)
    {
        const AcGePoint2d answer = m_entities[i]->stationOffset(point);
        // Offsets are compared without their sign, so the side does not matter, and strictly, so
        // the earlier element wins a tie. With lengths 40 and 60, if the first answers (40, 5) and
        // the second (15, -2), the result is station 40 + 15 = 55 with offset -2.
        if (!planIsUndefined(answer) && (!found || std::fabs(answer.y) < std::fabs(best.y)))
        {
            best.set(start + answer.x, answer.y);
            found = true;
        }
        start += m_entities[i]->length(0);
    }
    return best;
}

void VdRsAlignmentPlan::stationOffset(const AcGePoint2d& point, double& station, double& offset) const
{
    const AcGePoint2d answer = stationOffset(point);
    station = answer.x;
    offset = answer.y;
}

AcGePoint2d VdRsAlignmentPlan::pointLocation(const AcGePoint2d& stationOffset) const
{
    return pointLocation(stationOffset.x, stationOffset.y);
}

AcGePoint2d VdRsAlignmentPlan::pointLocation(double station, double offset) const
{
    assertReadEnabled();
    double start = 0.0;
    double len = 0.0;
    bool atEnd = false;
    const int index = locate(station, true, start, len, atEnd);
    if (index < 0)
        return planUndefinedPoint();
    // The element expects a distance from its own start. When locate reports the end, the
    // element's own length is passed, which the difference of two summed stations could miss by
    // rounding.
    return m_entities[index]->pointLocation(atEnd ? len : station - start, offset);
}

AcGeVector2d VdRsAlignmentPlan::direction(double station) const
{
    assertReadEnabled();
    AcGeVector2d answer(kPlanUndefined, kPlanUndefined);
    double start = 0.0;
    double len = 0.0;
    bool atEnd = false;
    const int index = locate(station, true, start, len, atEnd);
    if (index >= 0)
        answer = m_entities[index]->direction(atEnd ? len : station - start);
    return answer.normal();
}

double VdRsAlignmentPlan::degree(double station) const
{
    assertReadEnabled();
    double start = 0.0;
    double len = 0.0;
    bool atEnd = false;
    const int index = locate(station, true, start, len, atEnd);
    if (index < 0)
        return kPlanUndefined;
    return m_entities[index]->degree(atEnd ? len : station - start);
}

int VdRsAlignmentPlan::intersectWith(const AcGeLine2d& line, AcGePoint2dArray& points) const
{
    assertReadEnabled();
    // A plan without length returns before the array is cleared, so the caller's points are then
    // left as they were.
    if (endStation() == 0.0)
        return 0;
    points.removeAll();
    for (int i = 0; i < m_entities.length(); ++i)
        m_entities[i]->intersectWith(line, points);
    // A line through a joint can be found by both elements that meet there, so coinciding points
    // are reduced to one.
    vdutRemoveDuplicatesPoints2D(points);
    return points.isEmpty() ? 0 : 1;
}

// Picks the intersection closest to near, the first one on a tie. The result is written only when
// there is an intersection.
int VdRsAlignmentPlan::intersectWith(const AcGeLine2d& line, const AcGePoint2d& near, AcGePoint2d& result) const
{
    AcGePoint2dArray points;
    if (intersectWith(line, points) == 0)
        return 0;
    int best = 0;
    for (int i = 1; i < points.length(); ++i)
    {
        if (points[i].distanceTo(near) < points[best].distanceTo(near))
            best = i;
    }
    result = points[best];
    return 1;
}

// Samples the elements into one polyline, each kind with its own mode, step and count. Passing
// kPlanUndefined as a station leaves that end of the plan uncut. The answer is 1 only when the
// polyline has at least two points.
int VdRsAlignmentPlan::getPolyline(AcGePolyline2d& polyline, double fromStation, double toStation,
                                   VdSt::FixingType tangentMode, double tangentStep, int tangentCount,
                                   VdSt::FixingType curveMode, double curveStep, int curveCount,
                                   VdSt::FixingType spiralMode, double spiralStep, int spiralCount) const
{
    assertReadEnabled();
    if (m_entities.isEmpty())
    {
        polyline = AcGePolyline2d();
        return 0;
    }
    AcGePoint2dArray points;
    // The start point is put in by hand because the loop below leaves out the first sample of each
    // element.
    points.append(startPoint());
    for (int i = 0; i < m_entities.length(); ++i)
    {
        const VdRsEntity* entity = m_entities[i];
        AcGePoint2dArray samples;
        int sampled = 0;
        switch (entity->type())
        {
        case VdSt::kTangent:
            sampled = entity->getSamplePoints(samples, tangentMode, tangentStep, tangentCount, 1);
            break;
        case VdSt::kCurve:
            sampled = entity->getSamplePoints(samples, curveMode, curveStep, curveCount, 1);
            break;
        case VdSt::kSpiral:
            sampled = entity->getSamplePoints(samples, spiralMode, spiralStep, spiralCount, 1);
            break;
        default:
            break;
        }
        // The first sample is the joint with the element before.
        if (sampled != 0)
        {
            for (int k = 1; k < samples.length(); ++k)
                points.append(samples[k]);
        }
    }

    if (fromStation != kPlanUndefined || toStation != kPlanUndefined)
    {
        // A bound left undefined falls back to the plan's own end, so one side can be cut alone.
        const double from = fromStation == kPlanUndefined ? 0.0 : fromStation;
        const double to = toStation == kPlanUndefined ? endStation() : toStation;
        // Samples are kept or dropped by their station, and the exact cut points are then added at
        // the ends. Two straight elements sampled at stations 0, 40 and 100 and cut to 10 and 50
        // keep only 40, and end up as 10, 40 and 50.
        AcGePoint2dArray inside;
        for (int i = 0; i < points.length(); ++i)
        {
            const double station = stationOffset(points[i]).x;
            if (station != kPlanUndefined && station >= from && station <= to)
                inside.append(points[i]);
        }
        // The cut ends; a station off the plan has no point to stand for it.
        if (inside.isEmpty() || !inside.first().isEqualTo(startPoint()))
        {
            const AcGePoint2d point = pointLocation(from, 0.0);
            if (!planIsUndefined(point))
                inside.insertAt(0, point);
        }
        if (inside.isEmpty() || !inside.last().isEqualTo(endPoint()))
        {
            const AcGePoint2d point = pointLocation(to, 0.0);
            if (!planIsUndefined(point))
                inside.append(point);
        }
        points = inside;
    }
    polyline = AcGePolyline2d(points);
    return polyline.numFitPoints() > 1 ? 1 : 0;
}

int VdRsAlignmentPlan::isTangentValid(AcGePoint2dArray& faults) const
{
    assertReadEnabled();
    // The faults are appended to whatever the caller's array holds, so the answer depends on
    // whether it grew and not on whether it is empty.
    const int before = faults.length();
    const VdRsEntity* previous = nullptr;
    for (int i = 0; i < m_entities.length(); ++i)
    {
        const VdRsEntity* entity = m_entities[i];
        // A switch is passed over without becoming the previous element, so the elements on either
        // side of it are compared with each other.
        if (entity->type() == VdSt::kSwitch)
            continue;
        if (previous != nullptr)
        {
            // Directions are angles: 2 pi - epsilon and 0 are the same heading.
            const double twoPi = 2.0 * std::numbers::pi;
            double difference =
                std::fmod(std::fabs(previous->endDirection(0) - entity->startDirection(0)), twoPi);
            // Takes the shorter way round the circle. Directions 6.283185 and 0 first differ by
            // 6.283185, which becomes about 0.0000003 and passes the limit below.
            difference = std::min(difference, twoPi - difference);
            if (difference > 1e-6)
                faults.append(previous->endPoint(0));
        }
        previous = entity;
    }
    return faults.length() == before ? 1 : 0;
}

int VdRsAlignmentPlan::isDegreeValid(double maxDegreeChange, AcGePoint2dArray& faults) const
{
    assertReadEnabled();
    const int before = faults.length();
    const VdRsEntity* previous = nullptr;
    for (int i = 0; i < m_entities.length(); ++i)
    {
        const VdRsEntity* entity = m_entities[i];
        if (entity->type() == VdSt::kSwitch)
            continue;
        if (previous != nullptr)
        {
            // Only the magnitudes are compared, so going from 0.02 to -0.02 counts as no change.
            // With a limit of 0.01, going from 0.02 to 0.05 changes by 0.03 and is a fault; a
            // change equal to the limit is still accepted.
            const double change = std::fabs(std::fabs(previous->endDegree()) - std::fabs(entity->startDegree()));
            if (change - maxDegreeChange > AcGeContext::gTol.equalPoint())
                faults.append(previous->endPoint(0));
        }
        previous = entity;
    }
    return faults.length() == before ? 1 : 0;
}

namespace
{
// Whether the element is a curve or spiral that turns counter-clockwise: a curve without its
// clockwise flag, a spiral whose start radius is not positive.
bool planTurnsLeft(const VdRsEntity* entity)
{
    if (const VdRsEntityCurve* curve = entity->asCurve())
        return curve->isClockWise() == 0;
    if (const VdRsEntitySpiral* spiral = entity->asSpiral())
        return spiral->startRadius() <= 0.0;
    return false;
}
} // namespace

// Appends the stations where elements begin and end and, where the arrays are given, an angle
// across the plan for the stations and the type of each element. Three elements, none of zero
// length, give 4 stations, 4 angles and 3 types. The angles and types may be null.
int VdRsAlignmentPlan::getHorizontalGeometryPoints(AcGeDoubleArray& stations, AcGeDoubleArray* angles,
                                                   AcGeIntArray* types, int flag) const
{
    assertReadEnabled();
    if (m_entities.isEmpty())
        return 0;
    const double halfPi = std::numbers::pi / 2.0;
    // This 0 has to go in first: the loop reads stations.last() as the start of its running sum,
    // whatever the array held before.
    stations.append(0.0);
    if (angles != nullptr)
        angles->append(m_entities.first()->startDirection(0) + halfPi);
    for (int i = 0; i < m_entities.length(); ++i)
    {
        const VdRsEntity* entity = m_entities[i];
        const double len = entity->length(0);
        if (len == 0.0)
            continue;
        stations.append(stations.last() + len);
        if (types != nullptr)
            types->append(entity->type());
        if (angles != nullptr && i > 0)
        {
            const VdRsEntity* previous = m_entities[i - 1];
            const double before = previous->endDirection(0);
            const double after = entity->startDirection(0);
            const AcGeVector2d a(std::cos(before), std::sin(before));
            const AcGeVector2d b(std::cos(after), std::sin(after));
            // Where the headings agree, the normal is the heading turned a quarter
            // counter-clockwise. At a corner, the difference of the two unit vectors lies on the
            // bisector and points to the outer side: headings 0 and pi/2 give (1, 0) - (0, 1) =
            // (1, -1), an angle of 7 pi / 4.
            AcGeVector2d normal = isEqual(before, after, AcGeContext::gTol) ? b.perpVector() : a - b;
            if (flag != 0)
            {
                const VdSt::EntityType type = entity->type();
                // Chooses the joints whose normal changes sides: those where a left-turning curve
                // or spiral begins, or where a tangent follows one. A left curve after a tangent
                // of heading 0 has its normal at pi/2, and the flag turns it to 3 pi / 2, away
                // from the curve's centre.
                const bool reverse = ((type == VdSt::kCurve || type == VdSt::kSpiral) && planTurnsLeft(entity)) ||
                                     (type == VdSt::kTangent && planTurnsLeft(previous));
                if (reverse)
                    normal = -normal;
            }
            angles->append(normal.angle());
        }
    }
    if (angles != nullptr)
        angles->append(m_entities.last()->endDirection(0) + halfPi);
    return stations.isEmpty() ? 0 : 1;
}

Acad::ErrorStatus VdRsAlignmentPlan::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // The order and widths from here on must match dwgInFields: the count, a type byte and the
    // fields of each element, the next number, then six flags. A change needs a new version number
    // and a branch for it in the reader.
    filer->writeInt32(m_entities.length());
    for (int i = 0; i < m_entities.length(); ++i)
    {
        const VdRsEntity* entity = m_entities[i];
        filer->writeUInt8(static_cast<Adesk::UInt8>(entity->type()));
        entity->dwgOutFields(filer);
    }
    filer->writeInt32(m_nLastNumber);
    filer->writeBoolean(m_bBlockStartPoint != 0);
    filer->writeBoolean(m_bBlockStartDirection != 0);
    filer->writeBoolean(m_bBlockEndPoint != 0);
    filer->writeBoolean(m_bBlockEndDirection != 0);
    filer->writeBoolean(m_bUseFullLength != 0);
    filer->writeBoolean(m_bUseFullLengthExcludeLast != 0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsAlignmentPlan::dwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // The layout of a newer version is unknown here, so the host is asked to keep the object as a
    // proxy.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    if (count < 0)
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }

    // The elements are read into a plan of their own, one at a time (a damaged count ends at
    // the end of the data, it never sizes anything), and replace this plan's only when the
    // whole record was read.
    VdRsAlignmentPlan read;
    Acad::ErrorStatus es = Acad::eOk;
    for (Adesk::Int32 i = 0; i < count && es == Acad::eOk; ++i)
    {
        Adesk::UInt8 code = 0;
        if ((es = filer->readUInt8(&code)) != Acad::eOk)
            break;
        VdRsEntity* entity = planCreateEntity(code);
        if (entity == nullptr)
        {
            // No kind is filed under the code: what follows cannot be read.
            filer->setFilerStatus(Acad::eFilerError);
            es = Acad::eFilerError;
            break;
        }
        // The element is linked before its fields are read, so the temporary plan owns it and
        // deletes it if reading fails.
        read.link(entity);
        es = entity->dwgInFields(filer);
    }
    if (es != Acad::eOk)
        return es;

    int lastNumber = 1;
    if (version >= 3)
    {
        Adesk::Int32 number = 1;
        filer->readInt32(&number);
        lastNumber = number;
    }
    else
    {
        // Older versions filed the number as a Boolean, so only "set" survived: the next
        // number follows the highest one stored.
        Adesk::Boolean stored = false;
        filer->readBoolean(&stored);
        lastNumber = stored ? 1 : 0;
        if (lastNumber == 1 && !read.m_entities.isEmpty())
        {
            // Elements numbered 1, 2 and 5 continue with 6. The search starts at 1, so a plan
            // whose elements all have -1 continues with 2.
            int highest = 1;
            for (int i = 0; i < read.m_entities.length(); ++i)
                highest = std::max(highest, read.m_entities[i]->m_nNumber);
            lastNumber = highest + 1;
        }
    }
    // The flags start from this plan's present values because a version 1 record holds only the
    // first four; the two full-length flags then keep what they had.
    Adesk::Boolean flags[6] = {m_bBlockStartPoint != 0,    m_bBlockStartDirection != 0,
                               m_bBlockEndPoint != 0,      m_bBlockEndDirection != 0,
                               m_bUseFullLength != 0,      m_bUseFullLengthExcludeLast != 0};
    const int flagCount = version >= 2 ? 6 : 4;
    for (int i = 0; i < flagCount; ++i)
        filer->readBoolean(&flags[i]);
    // This is the last exit on a failure, and up to here nothing in this plan has changed.
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;

    deleteEntities();
    // Linking again points each element at this plan and rebuilds its neighbours. The temporary
    // plan's array must then be emptied without deleting, or its destructor would free elements
    // that now belong here.
    for (int i = 0; i < read.m_entities.length(); ++i)
        link(read.m_entities[i]);
    read.m_entities.removeAll();
    m_nLastNumber = lastNumber;
    m_bBlockStartPoint = flags[0] ? 1 : 0;
    m_bBlockStartDirection = flags[1] ? 1 : 0;
    m_bBlockEndPoint = flags[2] ? 1 : 0;
    m_bBlockEndDirection = flags[3] ? 1 : 0;
    m_bUseFullLength = flags[4] ? 1 : 0;
    m_bUseFullLengthExcludeLast = flags[5] ? 1 : 0;
    return Acad::eOk;
}
