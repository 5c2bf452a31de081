// The runoff calculation of a superelevation curve: the critical stations of the two-sided road
// with one lane group per side, from the curve's superelevation table and its neighbours in the
// alignment's plan.
//
// Symbols of the formulas below: e and w the table's full grade and widening at the curve's
// radius; gO, gI the outer and inner lane normal grades, sO, sI the shoulder ones (positive
// falls); cS, cE the element's start and end stations plus the shifts; Ls, Le the runoff
// lengths and S = cS - Ls, E = cE + Le the far ends of the runoffs. The outer side is the left
// one when the curve turns clockwise.

#include "VdRsSuperElevationCurve.h"

#include "VdAgTableSuperElevation.h"
#include "VdAgTableSuperElevationManager.h"
#include "VdAlgObjectsModule.h"
#include "VdDbAlignment.h"
#include "VdRsSuperElevation.h"
#include "vdagFunctions.h"
#include "vddbFunctions.h"

#include "VdRsAlignmentPlan.h"
#include "VdRsEntity.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"

#include "ge/AcGeContext.h"

#include <algorithm>
#include <cmath>

namespace vdRsSuperElevationCurveRunoff
{
// Compared by exact equality, both for the table's largest radius and for its widening, so it has
// to stay the very value the table returns when it has nothing to give.
constexpr double kRunoffUndefined = -1e20;
const wchar_t* const kRunoffTitle = L"Вираж";
const wchar_t* const kStartOutside = L"Выход отгона виража начала за пределы трассы";
const wchar_t* const kEndOutside = L"Выход отгона виража конца за пределы трассы";

// What every routine of one end reads: the table's values at the curve's radius, the normal
// state of the two sides and the runoff bounds.
struct Runoff
{
    bool clockwise = false;
    double e = 0.0;       // full superelevation grade
    double w = 0.0;       // widening; -1e20 when the table gives none
    double gO = 0.0;      // lane normal grade, outer side
    double gI = 0.0;      // lane normal grade, inner side
    double sO = 0.0;      // shoulder normal grade, outer side
    double sI = 0.0;      // shoulder normal grade, inner side
    double cS = 0.0;      // full superelevation at the start
    double cE = 0.0;      // full superelevation at the end
    double Ls = 0.0;      // start runoff length
    double Le = 0.0;      // end runoff length
    double S = 0.0;       // start of the start runoff
    double E = 0.0;       // end of the end runoff
    double planEnd = 0.0; // end station of the plan
};

// Accepts null, so neighbour lookups that run past either end of the plan can be passed in
// directly and simply match no type.
bool isOfType(const VdRsEntity* element, VdSt::EntityType type)
{
    return element != nullptr && element->type() == type;
}

// The text `"name"` as the reports quote a curve.
CString quoted(const CString& name)
{
    return CString(L"\"") + name + L"\"";
}

// Halves the chord between the element's ends, so for a curve the point lies off the arc: ends (0,
// 0) and (10, 4) give (5, 2). It serves only as the place shown with a report.
AcGePoint2d midpoint(const VdRsEntity& element)
{
    const AcGePoint2d start = element.startPoint(0);
    const AcGePoint2d end = element.endPoint(0);
    return AcGePoint2d((start.x + end.x) / 2, (start.y + end.y) / 2);
}
} // namespace vdRsSuperElevationCurveRunoff

using namespace vdRsSuperElevationCurveRunoff;

// --- Helpers ---

int VdRsSuperElevationCurve::isTangent(const VdRsEntity* element, const VdAgTableSuperElevation& table)
{
    if (isOfType(element, VdSt::kTangent))
        return 1;
    if (!isOfType(element, VdSt::kCurve))
        return 0;
    // The comparison is strict and ignores the radius sign. With a largest radius of 2000, a curve
    // of 2000 still counts as a curve and one of 2000.5 counts as a tangent. Spirals have already
    // answered 0 above, whatever their radii.
    const double largest = table.maxRadius();
    if (largest == kRunoffUndefined)
        return 0;
    return std::fabs(element->asCurve()->radius()) > std::fabs(largest) ? 1 : 0;
}

bool VdRsSuperElevationCurve::isSameDirectedLocal(const VdRsEntityCurve& first, const VdRsEntityCurve& second)
{
    // Each flag is reduced to true or false before comparing, so two different non-zero values
    // still mean the same turn.
    return (first.isClockWise() != 0) == (second.isClockWise() != 0);
}

bool VdRsSuperElevationCurve::isSameDirectedLocal(const VdRsEntityCurve& first, const VdRsEntitySpiral& second)
{
    return (first.isClockWise() != 0) == (second.isClockWise() != 0);
}

bool VdRsSuperElevationCurve::isSameDirectedLocal(const VdRsEntitySpiral& first, const VdRsEntitySpiral& second)
{
    return (first.isClockWise() != 0) == (second.isClockWise() != 0);
}

// Answers 0 for a null element and for any pair that is not made of curves and spirals, as well as
// for opposite turns. A 0 therefore does not prove that the elements turn against each other;
// callers sort out tangents first.
int VdRsSuperElevationCurve::isSameDirected(const VdRsEntity* first, const VdRsEntity* second) const
{
    if (first == nullptr || second == nullptr)
        return 0;
    const VdRsEntityCurve* curve1 = first->asCurve();
    const VdRsEntityCurve* curve2 = second->asCurve();
    const VdRsEntitySpiral* spiral1 = first->asSpiral();
    const VdRsEntitySpiral* spiral2 = second->asSpiral();
    if (curve1 != nullptr && curve2 != nullptr)
        return isSameDirectedLocal(*curve1, *curve2) ? 1 : 0;
    if (curve1 != nullptr && spiral2 != nullptr)
        return isSameDirectedLocal(*curve1, *spiral2) ? 1 : 0;
    // The mixed overload takes the curve first, so the arguments are swapped here; comparing two
    // directions gives the same answer either way round.
    if (spiral1 != nullptr && curve2 != nullptr)
        return isSameDirectedLocal(*curve2, *spiral1) ? 1 : 0;
    if (spiral1 != nullptr && spiral2 != nullptr)
        return isSameDirectedLocal(*spiral1, *spiral2) ? 1 : 0;
    return 0;
}

// Matches by pointer identity, so the element must come from this very plan and not be a copy. The
// -1 also covers a curve without a container or plan, which is why the calculation can dereference
// both once the index is known to be 0 or more.
int VdRsSuperElevationCurve::planIndex(const VdRsEntity* element) const
{
    const VdRsAlignmentPlan* plan = m_pContainer != nullptr ? m_pContainer->alignmentPlan() : nullptr;
    if (plan == nullptr)
        return -1;
    for (int i = 0; i < plan->count(); ++i)
        if (plan->at(i) == element)
            return i;
    return -1;
}

void VdRsSuperElevationCurve::report(int type, const CString& message, const CString& secondMessage,
                                     const AcGePoint2d* place) const
{
    vdagRiseEvent(static_cast<VdSt::EventType>(type), kRunoffTitle, message, secondMessage, place);
}

CString VdRsSuperElevationCurve::stationText(double station) const
{
    return vddbStationToString(station, alignment(), 1, nullptr);
}

// Starts from the normal crown, so the widths and whatever the grades do not cover stay normal.
// The grades must arrive in the stored sign, a fall away from the axis being negative, and are
// mapped from outer and inner to left and right by the record's direction. Unlike append, it
// neither looks for a place by station nor replaces a record of the same type or station.
void VdRsSuperElevationCurve::appendRotation(VdRsSuperElevationCriticalStation::StationType type, double station, const RotationGrades& grades)
{
    VdRsSuperElevationCriticalStation record = createDefaultCriticalStation();
    // The type first: it chooses the element end the stored station is measured from.
    record.m_nStationType = type;
    record.setStation(station);
    const bool clockwise = record.m_nDirection == 1;
    (clockwise ? record.m_dGradeLaneOutsideLeft : record.m_dGradeLaneOutsideRight) = grades.outerLane;
    (clockwise ? record.m_dGradeShoulderOutsideLeft : record.m_dGradeShoulderOutsideRight) = grades.outerShoulder;
    (clockwise ? record.m_dGradeLaneOutsideRight : record.m_dGradeLaneOutsideLeft) = grades.innerLane;
    (clockwise ? record.m_dGradeShoulderOutsideRight : record.m_dGradeShoulderOutsideLeft) = grades.innerShoulder;
    // The default state has no owner, so the stored copy is given the curve's owner right after it
    // lands in the list.
    m_stations.append(record);
    m_stations.last().VdRsObject::setOwnerDbObject(ownerDbObject());
}

// Moves each record back past those with a strictly greater station, so equal stations keep their
// order. For 10, 30, 20 the last record stops at index 1, which gives 10, 20, 30.
void VdRsSuperElevationCurve::sortStations()
{
    // Insertion sort: the lists are short and mostly in order already.
    for (int i = 1; i < m_stations.length(); ++i)
    {
        const double at = m_stations[i].station();
        int k = i;
        while (k > 0 && m_stations[k - 1].station() > at)
            --k;
        if (k == i)
            continue;
        // A copy, not a reference, because removing the element would leave a reference pointing
        // at something else. Since k is less than i, the removal does not shift the insertion
        // place.
        const VdRsSuperElevationCriticalStation record = m_stations[i];
        m_stations.removeAt(i);
        m_stations.insertAt(k, record);
    }
}

namespace vdRsSuperElevationCurveRunoff
{
// Gathers the values all routines of both ends share. It is rebuilt in each routine from the
// curve's parameters, the table and the plan, so those must not change in the middle of a
// calculation. The index n must be the element's own place in the plan, since the neighbours at n
// - 1 and n + 1 decide the runoff lengths.
Runoff runoffOf(const VdRsSuperElevationCurve& curve, const VdRsEntityCurve& element, int n,
                const VdAgTableSuperElevation& table, const VdRsAlignmentPlan& plan)
{
    Runoff r;
    r.clockwise = element.isClockWise() != 0;
    const double radius = std::fabs(element.radius());
    table.getSuperElevationGrade(radius, r.e, 1);
    table.getSuperElevationWidth(radius, r.w, 1);
    const double laneLeft = curve.laneLeftNormalGrade();
    const double laneRight = curve.laneRightNormalGrade();
    const double shoulderLeft = curve.shoulderLeftNormalGrade();
    const double shoulderRight = curve.shoulderRightNormalGrade();
    r.gO = r.clockwise ? laneLeft : laneRight;
    r.gI = r.clockwise ? laneRight : laneLeft;
    r.sO = r.clockwise ? shoulderLeft : shoulderRight;
    r.sI = r.clockwise ? shoulderRight : shoulderLeft;
    r.planEnd = plan.endStation();
    const double start = element.startStation(0);
    const double end = element.endStation(0);
    r.cS = start + curve.startShift();
    r.cE = end + curve.endShift();
    const double dMin = table.minSuperElevationDist();
    // Three sources in rising priority: the table's minimum distance, the length of an adjoining
    // spiral, the user's length. Only the first is cut to the room before the curve: a distance of
    // 50 with the curve starting at 30 gives 30, so S is 0 without a shift. The other two may push
    // S below 0, which startInside then refuses.
    r.Ls = std::min(dMin, start);
    if (n > 0 && isOfType(plan.at(n - 1), VdSt::kSpiral))
        r.Ls = plan.at(n - 1)->length(0);
    if (curve.useUserLengthOnStart())
        r.Ls = curve.startUserLength();
    // The same priority after the curve, with the room measured to the plan's end: for a plan
    // ending at 500, a curve ending at 470 and a distance of 50, the length is 30 and E is 500.
    r.Le = std::min(dMin, r.planEnd - end);
    if (n + 1 < plan.count() && isOfType(plan.at(n + 1), VdSt::kSpiral))
        r.Le = plan.at(n + 1)->length(0);
    if (curve.useUserLengthOnEnd())
        r.Le = curve.endUserLength();
    // The shifts move the whole runoff without changing its length, because the far ends are
    // measured from the shifted stations.
    r.S = r.cS - r.Ls;
    r.E = r.cE + r.Le;
    return r;
}
} // namespace vdRsSuperElevationCurveRunoff

// --- The whole calculation ---

void VdRsSuperElevationCurve::calculate(int calcStart, int calcEnd)
{
    assertWriteEnabled(1, 1);
    // The name comes first because the reports quote it. It can still be empty afterwards, as
    // createName does nothing without an alignment.
    if (m_strName.IsEmpty())
        createName();
    if (m_nAlignType == VdAg::kSuperElevationTwoSided)
    {
        calculateTwoSideOneLaneRoad(calcStart, calcEnd);
        return;
    }
    // A road type without a routine only produces a report; the critical stations and the
    // calculated flag stay as they were. Without a plan curve there are no stations to name, so
    // even the report is dropped.
    const VdRsEntityCurve* element = curve();
    if (element == nullptr)
        return;
    const CString text = m_strName + L": ПК " + stationText(element->startStation(0)) + L" - ПК " +
                         stationText(element->endStation(0)) +
                         L" Указанный тип виража не реализован! Создайте вираж заново.";
    const AcGePoint2d place = midpoint(*element);
    report(VdSt::kEventError, text, text, &place);
}

// Works in a fixed order: choose a runoff shape for each requested end, append its rotation
// records, sort the list, widen, then close the list at the plan's ends. The widening has to come
// after the rotations because it finds its range by the types of their records and rewrites the
// widths of the records in between.
void VdRsSuperElevationCurve::calculateTwoSideOneLaneRoad(int calcStart, int calcEnd)
{
    assertWriteEnabled(1, 1);
    const VdRsEntity* entity = planEntity();
    const VdRsEntityCurve* element = entity != nullptr ? entity->asCurve() : nullptr;
    const int n = planIndex(entity);
    // Covers a missing container or plan too, since planIndex answers -1 for them; the
    // dereferences below rely on this return.
    if (element == nullptr || n < 0)
        return;
    const VdRsAlignmentPlan& plan = *m_pContainer->alignmentPlan();
    // Tells whether this is the first or the last circular curve of the plan. With curves at
    // indexes 1 and 3 and n = 3, first becomes false and last stays true. Only such a curve adds
    // the crown records at the alignment's ends.
    bool first = true;
    bool last = true;
    for (int i = 0; i < plan.count(); ++i)
        if (plan.at(i)->type() == VdSt::kCurve && i != n)
            (i < n ? first : last) = false;

    const CString range = quoted(m_strName) + L": ПК " + stationText(element->startStation(0)) + L" - ПК " +
                          stationText(element->endStation(0));
    const AcGePoint2d middle = midpoint(*element);
    VdAgTableSuperElevationManager* tables = vdagTableSuperElevationManager();
    const VdAgTableSuperElevation* table = tables != nullptr ? tables->getTable(m_strTableSuperElevationName) : nullptr;
    // Leaves before any record is removed, so a missing table keeps the earlier stations and the
    // calculated flag.
    if (table == nullptr)
    {
        report(VdSt::kEventError, CString(L"Не задана таблица виражей для кривой ") + range,
               CString(L"Таблица виражей для кривой ") + range +
                   L" не задана или не может быть найдена. Расчет виража по данной кривой прерван.",
               &middle);
        return;
    }
    const CString calculating = CString(L"Расчет кривой ") + range;
    report(VdSt::kEventNotice, calculating, calculating, &middle);

    const Runoff r = runoffOf(*this, *element, n, *table, plan);
    // Gives null outside the plan, so the shape choice can look three elements back or ahead
    // without checking the index each time.
    auto at = [&plan](int k) -> const VdRsEntity* { return k >= 0 && k < plan.count() ? plan.at(k) : nullptr; };
    auto flat = [&table](const VdRsEntity* x) { return x != nullptr && isTangent(x, *table) != 0; };
    // Also false for a tangent or a null neighbour, so the branches test for those before reading
    // false as a turn the other way.
    auto same = [this, element](const VdRsEntity* x) { return isSameDirected(x, element) != 0; };
    // Dereferences its argument; call it only for an element already known to exist, as the flat
    // test guarantees below.
    auto length = [](const VdRsEntity* x) { return x->length(0); };
    const double tSame = table->minTangentLengthSameDir();
    const double tOpposite = table->minTangentLengthOppositeDir();
    const double dMin = table->minSuperElevationDist();
    // kNone means no runoff records, not an untouched end: keepFull still gives that end its full
    // superelevation record.
    enum class Shape
    {
        kNone,
        kNormal,
        kShortSame,
        kShortOpposite
    };
    auto run = [&](Shape shape, bool start) {
        switch (shape)
        {
        case Shape::kNormal:
            start ? calcTwoSideOneLaneRoadStartNormal(*element, n, *table)
                  : calcTwoSideOneLaneRoadEndNormal(*element, n, *table);
            break;
        case Shape::kShortSame:
            start ? calcTwoSideOneLaneRoadStartShortLineSameDirected(*element, n, *table)
                  : calcTwoSideOneLaneRoadEndShortLineSameDirected(*element, n, *table);
            break;
        case Shape::kShortOpposite:
            start ? calcTwoSideOneLaneRoadStartShortLineOppositelyDirected(*element, n, *table)
                  : calcTwoSideOneLaneRoadEndShortLineOppositelyDirected(*element, n, *table);
            break;
        case Shape::kNone:
            break;
        }
    };
    // The full superelevation of an end that got no runoff (no routine for its neighbours, or
    // a runoff leaving the alignment): the curve itself still carries it.
    auto keepFull = [&](VdRsSuperElevationCriticalStation::StationType type, double station) {
        if (findCriticalStationByType(type) < 0)
            appendRotation(type, station, {r.e, r.e, -r.e, r.e > r.sI ? -r.e : -r.sI});
    };

    if (calcStart)
    {
        removeStationsOnStart();
        // The records left after the removal are put aside so that the start's records are built
        // in an empty list. This way first() below is sure to be one of them, and the others are
        // appended behind afterwards.
        const AcArray<VdRsSuperElevationCriticalStation> aside = m_stations;
        m_stations.setLogicalLength(0);
        const VdRsEntity* p1 = at(n - 1);
        const VdRsEntity* p2 = at(n - 2);
        const VdRsEntity* p3 = at(n - 3);
        Shape shape = Shape::kNone;
        bool joined = false;
        if (n == 0)
        {
            // The curve opens the plan, so there is no room for a runoff: a normal crown at
            // station 0 is followed by the full record from keepFull. If cS is 0 too, both share
            // the station and the stable sort keeps the crown first.
            VdRsSuperElevationCriticalStation record = createDefaultCriticalStation();
            record.setStation(0.0);
            m_stations.append(record);
            m_stations.last().VdRsObject::setOwnerDbObject(ownerDbObject());
        }
        else if (isOfType(p1, VdSt::kSpiral))
        {
            // A spiral that opens the plan has nothing before it to judge by, so only the full
            // record is made.
            if (n == 1)
                shape = Shape::kNone;
            else if (flat(p2))
            {
                // With a tangent before the spiral, the element beyond the tangent decides. None,
                // or another tangent, allows a full runoff from the crown. Otherwise the tangent's
                // length is set against the limit for that turn: with tSame = 200, a tangent of
                // 200 still gives the normal shape and one of 150 the short one.
                if (n < 3 || flat(p3))
                    shape = Shape::kNormal;
                else if (same(p3))
                    shape = length(p2) >= tSame ? Shape::kNormal : Shape::kShortSame;
                else
                    shape = length(p2) >= tOpposite ? Shape::kNormal : Shape::kShortOpposite;
            }
            else if (isOfType(p2, VdSt::kCurve))
                shape = same(p2) ? Shape::kShortSame : Shape::kNone;
            else if (isOfType(p2, VdSt::kSpiral))
                shape = same(p2) ? Shape::kShortSame : Shape::kShortOpposite;
        }
        else if (!flat(p1))
        {
            // Reached with a curve before this one whose radius is within the table's range.
            // Turning the same way, the two share their superelevation across the common point;
            // turning the other way, the end gets no runoff shape.
            if (isOfType(p1, VdSt::kCurve) && same(p1))
            {
                shape = Shape::kShortSame;
                joined = true;
            }
        }
        else if (n == 1 || flat(p2))
            shape = Shape::kNormal;
        else if (same(p2))
            shape = length(p1) >= tSame ? Shape::kNormal : Shape::kShortSame;
        else
            shape = length(p1) >= tOpposite ? Shape::kNormal : Shape::kShortOpposite;
        // A routine that finds its runoff outside the alignment appends nothing, and the
        // comparison keeps the shift below from touching a list it did not fill.
        const int before = m_stations.length();
        run(shape, true);
        // Two curves turning the same way without a tangent between them: this one's full
        // superelevation begins half the runoff limit after their common point.
        if (joined && m_stations.length() > before)
        {
            // With a curve directly before, the same-direction routine places no runoff start, so
            // the first record here is the full one. The offset is changed in place: with dMin =
            // 50 the record moves 25 further along.
            VdRsSuperElevationCriticalStation& firstRecord = m_stations.first();
            firstRecord.m_dStation += dMin * 0.5;
        }
        // Comes after the joined shift, so a record made here stays at cS unshifted.
        keepFull(VdRsSuperElevationCriticalStation::kStationFullStart, r.cS);
        for (const VdRsSuperElevationCriticalStation& record : aside)
            m_stations.append(record);
    }
    if (calcEnd)
    {
        // No setting aside is needed at this end: its records are appended behind the start's, so
        // last() is the newest of them.
        removeStationsOnEnd();
        const VdRsEntity* n1 = at(n + 1);
        const VdRsEntity* n2 = at(n + 2);
        const VdRsEntity* n3 = at(n + 3);
        const int lastIndex = plan.count() - 1;
        Shape shape = Shape::kNone;
        bool joined = false;
        if (n == lastIndex)
            shape = Shape::kNone;
        else if (isOfType(n1, VdSt::kSpiral))
        {
            if (n + 1 == lastIndex)
                shape = Shape::kNone;
            else if (flat(n2))
            {
                // Mirrors the start: beyond the spiral and the tangent, n3 decides, and a null n3
                // means that the tangent closes the plan.
                if (n3 == nullptr || flat(n3))
                    shape = Shape::kNormal;
                else if (same(n3))
                    shape = length(n2) >= tSame ? Shape::kNormal : Shape::kShortSame;
                else
                    shape = length(n2) >= tOpposite ? Shape::kNormal : Shape::kShortOpposite;
            }
            else if (isOfType(n2, VdSt::kCurve))
                shape = same(n2) ? Shape::kShortSame : Shape::kNone;
            else if (isOfType(n2, VdSt::kSpiral))
                shape = same(n2) ? Shape::kShortSame : Shape::kShortOpposite;
        }
        else if (!flat(n1))
        {
            if (isOfType(n1, VdSt::kCurve) && same(n1))
            {
                shape = Shape::kShortSame;
                joined = true;
            }
        }
        else if (n2 == nullptr || flat(n2))
            shape = Shape::kNormal;
        else if (same(n2))
            shape = length(n1) >= tSame ? Shape::kNormal : Shape::kShortSame;
        else
            shape = length(n1) >= tOpposite ? Shape::kNormal : Shape::kShortOpposite;
        // The list may already hold the start's records. Without the length check, an end whose
        // routine was refused would have one of those shifted instead.
        const int before = m_stations.length();
        run(shape, false);
        if (joined && m_stations.length() > before)
        {
            // Only the full record was appended, so it is the last one, and it moves back by half
            // of dMin to end before the common point.
            VdRsSuperElevationCriticalStation& lastRecord = m_stations.last();
            lastRecord.m_dStation -= dMin * 0.5;
        }
        keepFull(VdRsSuperElevationCriticalStation::kStationFullEnd, r.cE);
    }
    // A short curve whose runoffs cross, or shifts, may leave an end's records among the other
    // end's: the list is kept in station order.
    sortStations();
    // The widenings fill every record between two index positions and interpolate between
    // neighbours, so both need the sorted list.
    if (calcStart)
        calcTwoSideOneLaneRoadStartWidth(*element, *table);
    if (calcEnd)
        calcTwoSideOneLaneRoadEndWidth(*element, *table);

    // The crown records at the alignment's ends are added only where the list does not already
    // reach them within the point tolerance; otherwise a second record would land almost on top of
    // an existing one. An empty list counts as reaching station 0, so it still gets the closing
    // record.
    const double t = AcGeContext::gTol.equalPoint();
    if (first && !m_stations.isEmpty() && m_stations.first().station() > 0.0 + t)
    {
        VdRsSuperElevationCriticalStation record = createDefaultCriticalStation();
        record.m_nStationType = VdRsSuperElevationCriticalStation::kStationAlignmentStart;
        record.setStation(0.0);
        append(record);
    }
    if (last && (m_stations.isEmpty() ? 0.0 : m_stations.last().station()) < r.planEnd - t)
    {
        VdRsSuperElevationCriticalStation record = createDefaultCriticalStation();
        record.m_nStationType = VdRsSuperElevationCriticalStation::kStationAlignmentEnd;
        record.setStation(r.planEnd);
        append(record);
    }
    // Set only at the end; the early returns above leave the flag alone.
    m_bIsCalculated = 1;
}

// --- Rotations ---

namespace vdRsSuperElevationCurveRunoff
{
// Whether the runoff of the end lies on the alignment.
bool startInside(const Runoff& r)
{
    // Tests the runoff's far end against the alignment's start and the full point against its end.
    // Both bounds give way by the point tolerance, so an S that is slightly negative from rounding
    // is still accepted.
    const double t = AcGeContext::gTol.equalPoint();
    return r.S >= 0.0 - t && r.cS <= r.planEnd + t;
}

bool endInside(const Runoff& r)
{
    const double t = AcGeContext::gTol.equalPoint();
    return r.cE >= 0.0 - t && r.E <= r.planEnd + t;
}
} // namespace vdRsSuperElevationCurveRunoff


// Turns the outer side evenly from -gO at S to e at cS and places a record wherever the section
// changes its character. With gO = gI = 0.02, sI = 0.04, e = 0.06, S = 100 and Ls = 40, the runoff
// starts at 100, is level at 110, planar at 120, turns the inner shoulder from 130 and is full at
// 140.
void VdRsSuperElevationCurve::calcTwoSideOneLaneRoadStartNormal(const VdRsEntityCurve& element, int n,
                                                                const VdAgTableSuperElevation& table)
{
    const Runoff r = runoffOf(*this, element, n, table, *m_pContainer->alignmentPlan());
    if (!startInside(r))
    {
        report(VdSt::kEventError, kStartOutside, kStartOutside, nullptr);
        return;
    }
    // Over this distance before the runoff, the outer shoulder turns from its own fall to the
    // lane's, so that lane and shoulder rotate as one from S on. The crown point is left out when
    // it would fall at or before station 0.
    const double dSame = table.shoulderElevationDistSameDir();
    if (r.S - dSame > 0.0)
        appendRotation(VdRsSuperElevationCriticalStation::kStationNormalCrownStart, r.S - dSame, {-r.gO, -r.sO, -r.gI, -r.sI});
    appendRotation(VdRsSuperElevationCriticalStation::kStationRunoffStart, r.S, {-r.gO, -r.gO, -r.gI, -r.sI});
    // The outer side turns through e + gO in all, and the next two points divide by it. When it is
    // 0 they are skipped, and the runoff start and the full record still stand.
    if (r.e + r.gO == 0.0)
        reportZeroDenominator(true);
    else
    {
        appendRotation(VdRsSuperElevationCriticalStation::kStationLevelStart, r.S + r.gO * r.Ls / (r.e + r.gO), {0.0, 0.0, -r.gI, -r.sI});
        // The distance from S to the point where the outer side has risen to the inner lane's
        // grade, so the whole carriageway is one plane. In the example above it is 0.04 * 40 /
        // 0.08 = 20.
        const double d5 = (r.gO + std::fabs(r.gI)) * r.Ls / (r.e + r.gO);
        appendRotation(VdRsSuperElevationCriticalStation::kStationPlanarStart, r.S + d5, {r.gI, r.gI, -r.gI, -r.sI});
        // Once the section is planar, the inner side turns too, and the inner shoulder joins in
        // when the lanes reach its fall: 20 + 0.02 * 20 / 0.04 = 30 after S in the example. If e
        // does not exceed sI, the shoulder keeps its normal fall up to the full record and needs
        // no point.
        if (r.e > r.sI)
        {
            if (r.e - r.gI == 0.0)
                reportZeroDenominator(true);
            else
            {
                appendRotation(VdRsSuperElevationCriticalStation::kStationInnerShoulderStart,
                               r.S + d5 + (r.sI - r.gI) * (r.Ls - d5) / (r.e - r.gI), {r.sI, r.sI, -r.sI, -r.sI});
                report(VdSt::kEventNotice,
                       L"Уклон внутренней обочины меньше уклона виража. Добавлено вращение внутренней обочины",
                       L"Отгон виража перед кривой. Уклон внутренней обочины меньше уклона виража. Добавлен "
                       L"управляющий пикет - начало вращения внутренней обочины.",
                       nullptr);
            }
        }
    }
    appendRotation(VdRsSuperElevationCriticalStation::kStationFullStart, r.cS, {r.e, r.e, -r.e, r.e > r.sI ? -r.e : -r.sI});
    const CString done = m_strName + L": полный отгон виража в начале";
    const AcGePoint2d place = element.startPoint(0);
    report(VdSt::kEventNotice, done, done, &place);
}

// Mirrors the start routine, measuring the points back from E and appending them in station order.
// With the same grades, cE = 300 and Le = 40, the full record stands at 300, the inner shoulder
// point at 310, the planar one at 320, the level one at 330 and the runoff end at 340.
void VdRsSuperElevationCurve::calcTwoSideOneLaneRoadEndNormal(const VdRsEntityCurve& element, int n,
                                                              const VdAgTableSuperElevation& table)
{
    const Runoff r = runoffOf(*this, element, n, table, *m_pContainer->alignmentPlan());
    if (!endInside(r))
    {
        report(VdSt::kEventError, kEndOutside, kEndOutside, nullptr);
        return;
    }
    appendRotation(VdRsSuperElevationCriticalStation::kStationFullEnd, r.cE, {r.e, r.e, -r.e, r.e > r.sI ? -r.e : -r.sI});
    if (r.e + r.gO == 0.0)
        reportZeroDenominator(false);
    else
    {
        const double d5 = (r.gO + std::fabs(r.gI)) * r.Le / (r.e + r.gO);
        if (r.e > r.sI)
        {
            if (r.e - r.gI == 0.0)
                reportZeroDenominator(false);
            else
            {
                appendRotation(VdRsSuperElevationCriticalStation::kStationInnerShoulderEnd,
                               r.E - d5 - (r.sI - r.gI) * (r.Le - d5) / (r.e - r.gI), {r.sI, r.sI, -r.sI, -r.sI});
                report(VdSt::kEventNotice,
                       L"Уклон внутренней обочины меньше уклона виража. Добавлено вращение внутренней обочины.",
                       L"Отгон виража после кривой. Уклон внутренней обочины меньше уклона виража. Добавлен "
                       L"управляющий пикет - конец вращения внутренней обочины.",
                       nullptr);
            }
        }
        appendRotation(VdRsSuperElevationCriticalStation::kStationPlanarEnd, r.E - d5, {r.gI, r.gI, -r.gI, -r.sI});
        appendRotation(VdRsSuperElevationCriticalStation::kStationLevelEnd, r.E - r.gO * r.Le / (r.e + r.gO), {0.0, 0.0, -r.gI, -r.sI});
    }
    appendRotation(VdRsSuperElevationCriticalStation::kStationRunoffEnd, r.E, {-r.gO, -r.gO, -r.gI, -r.sI});
    // Like the start's shoulder point, the end's is kept only on the alignment.
    const double dSame = table.shoulderElevationDistSameDir();
    // E plus the shoulder distance may lie past the plan's end even though the runoff itself fits;
    // the list then ends with the runoff end record.
    if (r.E + dSame <= r.planEnd + AcGeContext::gTol.equalPoint())
        appendRotation(VdRsSuperElevationCriticalStation::kStationNormalCrownEnd, r.E + dSame, {-r.gO, -r.sO, -r.gI, -r.sI});
    const CString done = m_strName + L": полный отгон виража в конце";
    const AcGePoint2d place = element.endPoint(0);
    report(VdSt::kEventNotice, done, done, &place);
}

// The tangent is too short to go back to the crown, so the runoff starts from the planar section:
// the outer side already stands at gI and only has to rise to e. The inner shoulder keeps its
// normal fall at that point.
void VdRsSuperElevationCurve::calcTwoSideOneLaneRoadStartShortLineSameDirected(const VdRsEntityCurve& element, int n,
                                                                               const VdAgTableSuperElevation& table)
{
    const VdRsAlignmentPlan& plan = *m_pContainer->alignmentPlan();
    const Runoff r = runoffOf(*this, element, n, table, plan);
    if (!startInside(r))
    {
        report(VdSt::kEventError, kStartOutside, kStartOutside, nullptr);
        return;
    }
    const VdRsEntity* p1 = n >= 1 ? plan.at(n - 1) : nullptr;
    const VdRsEntity* p2 = n >= 2 ? plan.at(n - 2) : nullptr;
    // The runoff start is placed only when a tangent precedes, directly or beyond a spiral. When
    // curves or spirals adjoin without one, the full record stands alone.
    const bool tangentBefore = (p1 != nullptr && isTangent(p1, table)) ||
                               (isOfType(p1, VdSt::kSpiral) && p2 != nullptr && isTangent(p2, table));
    if (r.S > 0.0 && tangentBefore)
        appendRotation(VdRsSuperElevationCriticalStation::kStationRunoffStart, r.S, {r.gI, r.gI, -r.gI, -r.sI});
    appendRotation(VdRsSuperElevationCriticalStation::kStationFullStart, r.cS, {r.e, r.e, -r.e, r.sI < r.e ? -r.e : -r.sI});
    const CString done = m_strName + L": переходной участок виража в начале (однонаправленные кривые)";
    const AcGePoint2d place = element.startPoint(0);
    report(VdSt::kEventNotice, done, done, &place);
}

// Mirrors the start with the records in station order: the full section at cE, then the planar one
// at E if a tangent follows, directly or beyond a spiral, and E does not pass the plan's end.
void VdRsSuperElevationCurve::calcTwoSideOneLaneRoadEndShortLineSameDirected(const VdRsEntityCurve& element, int n,
                                                                             const VdAgTableSuperElevation& table)
{
    const VdRsAlignmentPlan& plan = *m_pContainer->alignmentPlan();
    const Runoff r = runoffOf(*this, element, n, table, plan);
    if (!endInside(r))
    {
        report(VdSt::kEventError, kEndOutside, kEndOutside, nullptr);
        return;
    }
    const VdRsEntity* n1 = n + 1 < plan.count() ? plan.at(n + 1) : nullptr;
    const VdRsEntity* n2 = n + 2 < plan.count() ? plan.at(n + 2) : nullptr;
    const bool tangentAfter = (n1 != nullptr && isTangent(n1, table)) ||
                              (isOfType(n1, VdSt::kSpiral) && n2 != nullptr && isTangent(n2, table));
    appendRotation(VdRsSuperElevationCriticalStation::kStationFullEnd, r.cE, {r.e, r.e, -r.e, r.sI < r.e ? -r.e : -r.sI});
    if (r.E <= r.planEnd && tangentAfter)
        appendRotation(VdRsSuperElevationCriticalStation::kStationRunoffEnd, r.E, {r.gI, r.gI, -r.gI, -r.sI});
    const CString done = m_strName + L": переходной участок виража в конце (однонаправленные кривые)";
    const AcGePoint2d place = element.endPoint(0);
    report(VdSt::kEventNotice, done, done, &place);
}

// Between curves turning opposite ways, the section passes through level instead of the crown:
// every outside grade is 0 at S, and the lanes then tilt evenly to e at cS.
void VdRsSuperElevationCurve::calcTwoSideOneLaneRoadStartShortLineOppositelyDirected(
    const VdRsEntityCurve& element, int n, const VdAgTableSuperElevation& table)
{
    const Runoff r = runoffOf(*this, element, n, table, *m_pContainer->alignmentPlan());
    if (!startInside(r))
    {
        report(VdSt::kEventError, kStartOutside, kStartOutside, nullptr);
        return;
    }
    const double dOpposite = table.shoulderElevationDistOppositeDir();
    // Despite its type, this record holds a level section and not the crown. The type still
    // matters, because the widening of this end starts from the last record that carries it.
    if (r.S > 0.0)
        appendRotation(VdRsSuperElevationCriticalStation::kStationNormalCrownStart, r.S, {0.0, 0.0, 0.0, 0.0});
    // A user runoff length of 0 leads here; the division below would have no meaning, so only the
    // intermediate point is skipped.
    if (r.Ls == 0.0)
        reportZeroDenominator(true);
    else
    {
        // The lane grade already reached dOpposite after S on the even rise to e: 10 * 0.06 / 40 =
        // 0.015. By then the inner shoulder has taken its normal fall, which it keeps up to the
        // full record.
        const double f = dOpposite * r.e / r.Ls;
        appendRotation(VdRsSuperElevationCriticalStation::kStationInnerShoulderStart, r.S + dOpposite, {f, f, -f, -r.sI});
    }
    appendRotation(VdRsSuperElevationCriticalStation::kStationFullStart, r.cS, {r.e, r.e, -r.e, -r.sI});
    const CString done = m_strName + L": неполный отгон виража в начале (разнонаправленные кривые)";
    const AcGePoint2d place = element.startPoint(0);
    report(VdSt::kEventNotice, done, done, &place);
}

// Mirrors the start: full at cE, the intermediate point dOpposite before E, and a level section at
// E. With E = 340, dOpposite = 10, e = 0.06 and Le = 40, the point stands at 330 with a lane grade
// of 0.015.
void VdRsSuperElevationCurve::calcTwoSideOneLaneRoadEndShortLineOppositelyDirected(
    const VdRsEntityCurve& element, int n, const VdAgTableSuperElevation& table)
{
    const Runoff r = runoffOf(*this, element, n, table, *m_pContainer->alignmentPlan());
    if (!endInside(r))
    {
        report(VdSt::kEventError, kEndOutside, kEndOutside, nullptr);
        return;
    }
    const double dOpposite = table.shoulderElevationDistOppositeDir();
    appendRotation(VdRsSuperElevationCriticalStation::kStationFullEnd, r.cE, {r.e, r.e, -r.e, -r.sI});
    if (r.Le == 0.0)
        reportZeroDenominator(false);
    else
    {
        const double f = dOpposite * r.e / r.Le;
        appendRotation(VdRsSuperElevationCriticalStation::kStationInnerShoulderEnd, r.E - dOpposite, {f, f, -f, -r.sI});
    }
    // The level record has the crown's type so that the end widening finds where it must have
    // shrunk to nothing.
    if (r.E <= r.planEnd)
        appendRotation(VdRsSuperElevationCriticalStation::kStationNormalCrownEnd, r.E, {0.0, 0.0, 0.0, 0.0});
    const CString done = m_strName + L": неполный отгон виража в конце (разнонаправленные кривые)";
    const AcGePoint2d place = element.endPoint(0);
    report(VdSt::kEventNotice, done, done, &place);
}

void VdRsSuperElevationCurve::reportZeroDenominator(int start) const
{
    const CString message = m_strName + (start ? L": отгон виража в начале" : L": отгон виража в конце") +
                            L" - знаменатель расчета управляющего пикета равен нулю, пикет пропущен";
    report(VdSt::kEventError, message, message, nullptr);
}

// --- Widening ---

void VdRsSuperElevationCurve::widen(int from, int to, double w, double len, int fromEnd, double minShoulder)
{
    const bool clockwise = direction() == 1;
    for (int i = from; i <= to; ++i)
    {
        VdRsSuperElevationCriticalStation& record = m_stations[i];
        // For a widening of 1.2 over 40, a record 30 past the start gets 1.2 * 30 / 40 = 0.9.
        // Counted towards the end, the first record of the range has the whole widening and the
        // last one none.
        double c = w;
        if (from != to && len != 0.0)
            c = (fromEnd ? m_stations[to].station() - record.station() : record.station() - m_stations[from].station()) *
                w / len;
        // The inner side, then the outer one when it widens too.
        for (const bool inner : {true, false})
        {
            if (!inner && !m_bUseWidthChangingForOutsideLine)
                continue;
            const bool left = inner != clockwise; // the inner side is the right one of a clockwise curve
            // The lane group covers all lanes of the side: two lanes of 5.0 with c = 0.9 become
            // 10.9. A shoulder of 5.0 gives up the same 0.9, so the total width holds until the
            // shoulder reaches its minimum; from there on the road itself grows wider.
            const double lanes = left ? m_nLaneLeftCount * m_dLaneLeftNormalWidth
                                      : m_nLaneRightCount * m_dLaneRightNormalWidth;
            const double shoulder = left ? m_dShoulderLeftNormalWidth : m_dShoulderRightNormalWidth;
            (left ? record.m_dWidthLaneOutsideLeft : record.m_dWidthLaneOutsideRight) = lanes + c;
            (left ? record.m_dWidthShoulderOutsideLeft : record.m_dWidthShoulderOutsideRight) =
                std::max(minShoulder, shoulder - c);
        }
    }
}

// Adds nothing when the station lies outside the records. Since append may insert a record,
// indexes taken before this call can be out of date afterwards.
void VdRsSuperElevationCurve::addWideningPoint(VdRsSuperElevationCriticalStation::StationType type, double station)
{
    VdRsSuperElevationCriticalStation record(this);
    record.m_nStationType = type;
    if (createInterpolatedCriticalStation(station, record))
        append(record);
}

void VdRsSuperElevationCurve::calcTwoSideOneLaneRoadStartWidth(const VdRsEntityCurve& element,
                                                               const VdAgTableSuperElevation& table)
{
    const int n = planIndex(&element);
    const Runoff r = runoffOf(*this, element, n, table, *m_pContainer->alignmentPlan());
    const double w = r.w;
    if (w == 0.0 || w == kRunoffUndefined)
        return;
    // The widening grows from the last crown point before the full superelevation to it.
    auto bounds = [this](int& i0, int& i1) {
        // Without a crown record before the full point, the range begins at the first record of
        // the list. The answer is false when there is no full start record, and the widening is
        // then skipped.
        i1 = findCriticalStationByType(VdRsSuperElevationCriticalStation::kStationFullStart);
        i0 = 0;
        for (int i = 0; i < i1; ++i)
            if (m_stations[i].m_nStationType == VdRsSuperElevationCriticalStation::kStationNormalCrownStart)
                i0 = i;
        return i1 >= 0;
    };
    int i0 = 0;
    int i1 = 0;
    if (!bounds(i0, i1))
        return;
    // A lone full record gets a length of 1.0, so it is not reported as a zero denominator; widen
    // gives such a record the whole widening anyway.
    const double len = i0 == i1 ? 1.0 : m_stations[i1].station() - m_stations[i0].station();
    const double minShoulder = table.minShoulderWidth();
    const bool clockwise = r.clockwise;
    const double wInner = clockwise ? m_dShoulderRightNormalWidth : m_dShoulderLeftNormalWidth;
    const double wOuter = clockwise ? m_dShoulderLeftNormalWidth : m_dShoulderRightNormalWidth;
    const AcGePoint2d place = element.startPoint(0);
    const bool points = len != 0.0;
    if (!points)
        reportZeroDenominator(true);
    // A point is needed where the inner shoulder runs down to its minimum partway. With a shoulder
    // of 1.5, a minimum of 1.0, a widening of 1.2 and a length of 40, it stands 0.5 * 40 / 1.2 =
    // 16.67 after the crown. Without it, interpolation would narrow the shoulder evenly over the
    // whole 40. A shoulder already at or below the minimum has no such moment.
    if (points && wInner - w < minShoulder && wInner - minShoulder > 0.0)
    {
        addWideningPoint(VdRsSuperElevationCriticalStation::kStationInnerShoulderMinimumStart,
                         m_stations[i0].station() + (wInner - minShoulder) * len / w);
        report(VdSt::kEventNotice,
               L"Добавлено изменение общей ширины внутренней полосы с обочиной в отгоне виража начала",
               L"Отгон виража в начале кривой. Ширины обочины, согласно таблице виража, недостаточно для "
               L"уширения внутренней полосы за счет нее, поэтому добавлен управляющий пикет для уширения "
               L"внутренней полосы при постоянной ширине обочины.",
               &place);
    }
    // With equal shoulders, both sides would reach the minimum at the same station, so the inner
    // point serves both; the outer side gets its own only when the widths differ.
    if (points && m_bUseWidthChangingForOutsideLine && m_dShoulderLeftNormalWidth != m_dShoulderRightNormalWidth &&
        wOuter - w < minShoulder && wOuter - minShoulder > 0.0)
    {
        addWideningPoint(VdRsSuperElevationCriticalStation::kStationOuterShoulderMinimumStart,
                         m_stations[i0].station() + (wOuter - minShoulder) * len / w);
        report(VdSt::kEventNotice,
               L"Расчитан учет изменения общей ширины внешней полосы с обочиной в отгоне виража начала",
               L"Отгон виража в начале кривой. Ширины обочины, согласно таблице виража, недостаточно для "
               L"уширения внешней полосы за счет нее, поэтому добавлен управляющий пикет для уширения "
               L"внешней полосы при постоянной ширине обочины.",
               &place);
    }
    // The points just added may have moved the full record, so the range is looked up again. The
    // length stays valid, because the points fall between the two ends and do not move them.
    bounds(i0, i1);
    widen(i0, i1, w, len, 0, minShoulder);
}

void VdRsSuperElevationCurve::calcTwoSideOneLaneRoadEndWidth(const VdRsEntityCurve& element,
                                                             const VdAgTableSuperElevation& table)
{
    const int n = planIndex(&element);
    const Runoff r = runoffOf(*this, element, n, table, *m_pContainer->alignmentPlan());
    const double w = r.w;
    // The emptiness test protects the range lookup, which falls back to the last record and needs
    // one to exist.
    if (w == 0.0 || w == kRunoffUndefined || m_stations.isEmpty())
        return;
    // The widening shrinks from the full superelevation to the crown point after it (the last
    // record without one).
    auto bounds = [this](int& i0, int& i1) {
        i1 = findCriticalStationByType(VdRsSuperElevationCriticalStation::kStationNormalCrownEnd);
        if (i1 < 0)
            i1 = m_stations.length() - 1;
        // If no full end record comes before i1, both ends of the range meet there. This is the
        // case when the full record is itself the last one, and it then takes the whole widening.
        i0 = i1;
        for (int i = 0; i < i1; ++i)
            if (m_stations[i].m_nStationType == VdRsSuperElevationCriticalStation::kStationFullEnd)
                i0 = i;
    };
    int i0 = 0;
    int i1 = 0;
    bounds(i0, i1);
    const double len = m_stations[i1].station() - m_stations[i0].station();
    const double minShoulder = table.minShoulderWidth();
    const bool clockwise = r.clockwise;
    const double wInner = clockwise ? m_dShoulderRightNormalWidth : m_dShoulderLeftNormalWidth;
    const double wOuter = clockwise ? m_dShoulderLeftNormalWidth : m_dShoulderRightNormalWidth;
    const AcGePoint2d place = element.endPoint(0);
    // Without a runoff (one record) the whole widening holds there and no point is placed.
    const bool points = len != 0.0;
    // One record with length 0 is a valid end without a runoff. Only two different records at the
    // same station are reported.
    if (!points && i0 != i1)
        reportZeroDenominator(false);
    // Same test as at the start, but measured back from the far end, where the widening is 0. With
    // a shoulder of 1.5, a minimum of 1.0, w = 1.2 and a range from 300 to 350, the point stands
    // at 350 - 0.5 * 50 / 1.2 = 329.17.
    if (points && wInner - w < minShoulder && wInner - minShoulder > 0.0)
    {
        addWideningPoint(VdRsSuperElevationCriticalStation::kStationInnerShoulderMinimumEnd,
                         m_stations[i1].station() - (wInner - minShoulder) * len / w);
        report(VdSt::kEventNotice,
               L"Расчитан учет изменения общей ширины внутренней полосы с обочиной в отгоне виража конца",
               L"Отгон виража в конце кривой. Ширины обочины, согласно таблице виража, недостаточно для "
               L"уширения внутренней полосы за счет нее, поэтому добавлен управляющий пикет для уширения "
               L"внутренней полосы при постоянной ширине обочины.",
               &place);
    }
    if (points && m_bUseWidthChangingForOutsideLine && m_dShoulderLeftNormalWidth != m_dShoulderRightNormalWidth &&
        wOuter - w < minShoulder && wOuter - minShoulder > 0.0)
    {
        addWideningPoint(VdRsSuperElevationCriticalStation::kStationOuterShoulderMinimumEnd,
                         m_stations[i1].station() - (wOuter - minShoulder) * len / w);
        report(VdSt::kEventNotice,
               L"Расчитан учет изменения общей ширины внешней полосы с обочиной в отгоне виража конца",
               L"Отгон виража в конце кривой. Ширины обочины, согласно таблице виража, недостаточно для "
               L"уширения внешней полосы за счет нее, поэтому добавлен управляющий пикет для уширения "
               L"внешней полосы при постоянной ширине обочины.",
               &place);
    }
    // Looked up again because an added point shifts the index of the crown record behind it.
    bounds(i0, i1);
    widen(i0, i1, w, len, 1, minShoulder);
}
