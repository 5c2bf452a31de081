/*
 * Keeps the superelevation curves of an alignment in a list it owns and answers the lane grades
 * and widths at a station. Each curve is linked back to this container, through which the
 * alignment's plan is reached, so linking has to come before a curve is asked for its stations.
 * append places curves by start station, and locate relies on that order to sort a station into a
 * curve, a gap or an empty list. From that place, criticalInterpolatedAt works with the stored
 * records and criticalDefaultAt with default values. Reading and assignment replace the whole list
 * and delete the old curves.
 */
#include "VdRsSuperElevation.h"

#include "VdDbAlignment.h"
#include "VdRsSuperElevationCurve.h"
#include "vdstStoreFunctions.h"

#include "VdRsAlignmentPlan.h"
#include "VdRsEntity.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"

#include "db/AcDbDwgFiler.h"
#include "ge/AcGeContext.h"

VdRsSuperElevation::VdRsSuperElevation(VdDbAlignment* alignment) : VdRsObject(alignment), m_pAlignment(alignment) {}

VdRsSuperElevation::VdRsSuperElevation(const VdRsSuperElevation& source) : VdRsObject(nullptr)
{
    *this = source;
}

VdRsSuperElevation& VdRsSuperElevation::operator=(const VdRsSuperElevation& source)
{
    if (this == &source)
        return *this;
    // An embedded container stays with its own alignment: taking the source's would read the
    // other alignment's plan, and keep reading it after that alignment is gone.
    if (m_pAlignment == nullptr)
        m_pAlignment = source.m_pAlignment;
    // The counter comes along, so curves appended later continue the source's numbering.
    m_nSerialCounter = source.m_nSerialCounter;
    clearAll();
    for (const VdRsSuperElevationCurve* curve : source.m_curves)
    {
        auto* copy = new VdRsSuperElevationCurve(nullptr);
        *copy = *curve;
        // Goes straight into the array instead of through append(), which would sort the copy in
        // again and give it a new serial number.
        m_curves.append(copy);
        copy->setOwnerDbObject(ownerDbObject());
        link(copy);
    }
    return *this;
}

VdRsSuperElevation::~VdRsSuperElevation()
{
    clearAll();
}

// Passes the new owner on to the curves and links each one again, so the curves follow when the
// container changes hands.
void VdRsSuperElevation::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    for (VdRsSuperElevationCurve* curve : m_curves)
    {
        curve->setOwnerDbObject(owner);
        link(curve);
    }
}

void VdRsSuperElevation::link(VdRsSuperElevationCurve* curve)
{
    curve->m_pContainer = this;
}

// Null when the container has no alignment; callers test for that before they use the plan.
const VdRsAlignmentPlan* VdRsSuperElevation::alignmentPlan() const
{
    return m_pAlignment != nullptr ? &m_pAlignment->plan() : nullptr;
}

// --- List access ---

int VdRsSuperElevation::count() const
{
    assertReadEnabled();
    return m_curves.length();
}

// The index must lie within 0 to count() - 1.
VdRsSuperElevationCurve* VdRsSuperElevation::atIndex(int index) const
{
    assertReadEnabled();
    return m_curves[index];
}

// Needs a list that is not empty, as does last(); count() tells beforehand.
VdRsSuperElevationCurve* VdRsSuperElevation::first() const
{
    assertReadEnabled();
    return m_curves.first();
}

VdRsSuperElevationCurve* VdRsSuperElevation::last() const
{
    assertReadEnabled();
    return m_curves.last();
}

// Searches from the front, so the first of several curves with the same number is answered, and
// null when none has it.
VdRsSuperElevationCurve* VdRsSuperElevation::atNumber(int number) const
{
    assertReadEnabled();
    for (VdRsSuperElevationCurve* curve : m_curves)
        if (curve->m_nAlignCurveNumber == number)
            return curve;
    return nullptr;
}

double VdRsSuperElevation::stationStart() const
{
    assertReadEnabled();
    // -1 marks an empty list here and in stationEnd.
    return m_curves.isEmpty() ? -1.0 : m_curves.first()->stationStart();
}

double VdRsSuperElevation::stationEnd() const
{
    assertReadEnabled();
    return m_curves.isEmpty() ? -1.0 : m_curves.last()->stationEnd();
}

// --- List changes ---

int VdRsSuperElevation::append(VdRsSuperElevationCurve* curve)
{
    assertWriteEnabled(1, 1);
    // Linked first: the curve's stations are measured on this alignment's plan.
    link(curve);
    const double start = curve->stationStart();
    int position = m_curves.length();
    // Walks back past curves that start at or after the new one. With starts 100 and 300, a new
    // 200 goes between them, and a second 300 goes in front of the existing one.
    while (position > 0 && !(m_curves[position - 1]->stationStart() < start))
        --position;
    m_curves.insertAt(position, curve);
    curve->setOwnerDbObject(ownerDbObject());
    curve->m_nSerialNumber = m_nSerialCounter++;
    return 1;
}

// Deletes the curve without touching its neighbours; only removeAtNumber renews the end stations
// afterwards.
void VdRsSuperElevation::removeAtIndex(int index)
{
    assertWriteEnabled(1, 1);
    delete m_curves[index];
    m_curves.removeAt(index);
}

void VdRsSuperElevation::removeAtNumber(int number)
{
    assertWriteEnabled(1, 1);
    for (int i = 0; i < m_curves.length(); ++i)
    {
        if (m_curves[i]->m_nAlignCurveNumber != number)
            continue;
        // Worked out before the removal, while i and the length still describe the old list.
        // Losing an outer curve makes another one the first or last, and that one then has to
        // reach the alignment's end.
        const bool atAnEnd = i == 0 || i == m_curves.length() - 1;
        delete m_curves[i];
        m_curves.removeAt(i);
        if (atAnEnd)
            addStartAndEndStations();
        return;
    }
}

void VdRsSuperElevation::removeFirst()
{
    assertWriteEnabled(1, 1);
    if (!m_curves.isEmpty())
        removeAtIndex(0);
}

void VdRsSuperElevation::removeLast()
{
    assertWriteEnabled(1, 1);
    if (!m_curves.isEmpty())
        removeAtIndex(m_curves.length() - 1);
}

void VdRsSuperElevation::removeAll()
{
    assertWriteEnabled(1, 1);
    clearAll();
}

// Asks for no write access, so the destructor, assignment and reading can use it; removeAll adds
// the check. The length is reset because the array still holds the deleted pointers after the
// loop.
void VdRsSuperElevation::clearAll()
{
    for (VdRsSuperElevationCurve* curve : m_curves)
        delete curve;
    m_curves.setLogicalLength(0);
}

// --- States at a station ---

VdRsSuperElevation::Place VdRsSuperElevation::locate(double station, int& index) const
{
    // Both curve ends are widened by the point tolerance, so a station that misses an end by
    // rounding still counts as inside. Where two curves meet, the earlier one is found first and
    // wins.
    const double t = AcGeContext::gTol.equalPoint();
    const int n = m_curves.length();
    for (index = 0; index < n; ++index)
    {
        const double start = m_curves[index]->stationStart();
        const double end = m_curves[index]->stationEnd();
        if (start - t <= station && station <= end + t)
            return Place::kInside;
        // Relies on the order of the list. With curves 100-200 and 300-400, station 250 gives a
        // gap before index 1, 50 a gap before index 0, and 450 a gap after index 1.
        if (station < start)
            return Place::kGapBefore;
        if (index == n - 1)
            return Place::kGapAfter;
    }
    return Place::kEmpty;
}

VdRsSuperElevationCriticalStation VdRsSuperElevation::emptyState() const
{
    // A temporary curve, tied to this container, supplies the default values. The state's curve
    // pointer is cleared because that curve is gone once the method returns.
    VdRsSuperElevationCurve curve(nullptr);
    curve.m_pContainer = const_cast<VdRsSuperElevation*>(this);
    VdRsSuperElevationCriticalStation state = curve.createDefaultCriticalStation();
    state.setSuperElevationCurve(nullptr);
    return state;
}

void VdRsSuperElevation::formatInterpolatedCriticalStation(VdRsSuperElevationCriticalStation& state,
                                                           const VdRsSuperElevationCriticalStation& other,
                                                           double p) const
{
    // Linear blend: p = 0 keeps the state and p = 1 gives the other one. Grades of -2 and 4 with p
    // = 0.25 give 0.75 * -2 + 0.25 * 4 = -0.5.
    state.setGradeLaneInsideLeft((1 - p) * state.gradeLaneInsideLeft() + p * other.gradeLaneInsideLeft());
    state.setGradeLaneOutsideLeft((1 - p) * state.gradeLaneOutsideLeft() + p * other.gradeLaneOutsideLeft());
    state.setGradeLaneInsideRight((1 - p) * state.gradeLaneInsideRight() + p * other.gradeLaneInsideRight());
    state.setGradeLaneOutsideRight((1 - p) * state.gradeLaneOutsideRight() + p * other.gradeLaneOutsideRight());
    state.setWidthLaneInsideLeft((1 - p) * state.widthLaneInsideLeft() + p * other.widthLaneInsideLeft());
    state.setWidthLaneOutsideLeft((1 - p) * state.widthLaneOutsideLeft() + p * other.widthLaneOutsideLeft());
    state.setWidthLaneInsideRight((1 - p) * state.widthLaneInsideRight() + p * other.widthLaneInsideRight());
    state.setWidthLaneOutsideRight((1 - p) * state.widthLaneOutsideRight() + p * other.widthLaneOutsideRight());
}

VdRsSuperElevationCriticalStation VdRsSuperElevation::gapState(Place place, int index, double station,
                                                                bool superelevated) const
{
    // Between two curves the state passes from the curve before to the curve after; before the
    // first and after the last curve it keeps the nearest one's.
    const int before = place == Place::kGapBefore && index > 0 ? index - 1 : index;
    const int after = index;
    const VdRsSuperElevationCurve* from = m_curves[before];
    const VdRsSuperElevationCurve* to = m_curves[after];
    double p = 0.0;
    if (before != after)
    {
        const double end = from->stationEnd();
        const double span = to->stationStart() - end;
        // Share of the gap already passed. Between an end at 200 and a start at 300, station 250
        // gives 0.5. Curves that touch leave a span of 0, and p then stays 0 instead of being
        // divided by it.
        p = span != 0.0 ? (station - end) / span : 0.0;
    }
    VdRsSuperElevationCriticalStation state = from->createDefaultCriticalStation();
    // Without records on both sides there is nothing stored to blend, so the defaults of the two
    // curves are used instead.
    if (superelevated && from->m_stations.length() > 0 && to->m_stations.length() > 0)
    {
        // The records facing the gap: the last of the curve before (the first one before the
        // first curve) and the first of the curve after (the last one after the last curve).
        const bool ahead = place == Place::kGapBefore && index == 0;
        const bool behind = place == Place::kGapAfter;
        const VdRsSuperElevationCriticalStation& a = ahead ? from->m_stations.first() : from->m_stations.last();
        const VdRsSuperElevationCriticalStation& b = behind ? to->m_stations.last() : to->m_stations.first();
        // Copies the record, then resets what belonged to its old place: owner, station type,
        // smoothing length and direction. The base-class call changes the owner without running an
        // override.
        state = a;
        state.VdRsObject::setOwnerDbObject(nullptr);
        state.m_nStationType = VdRsSuperElevationCriticalStation::kStationUser;
        state.m_dSmoothCurveLength = 0.0;
        state.m_nDirection = from->direction();
        const auto target = state.values();
        const auto other = b.values();
        // The values are reached through pointers into the copy, so the stored record a is not
        // altered. Before the first and after the last curve p is 0, which keeps the nearest
        // record's values.
        for (size_t k = 0; k < target.size(); ++k)
            *target[k] = (1 - p) * *target[k] + p * *other[k];
    }
    else
        formatInterpolatedCriticalStation(state, to->createDefaultCriticalStation(), p);
    // Has to follow the blending, since the copied state still carries the station of the record
    // it came from.
    state.setStation(station);
    // The turn of the plan element that holds the station; outside the plan the turn of the
    // curve the state was taken from.
    if (const VdRsAlignmentPlan* plan = alignmentPlan(); plan != nullptr)
    {
        const int element = plan->findEntity(station);
        if (element >= 0)
        {
            const VdRsEntity* entity = plan->at(element);
            // 1 stands for a clockwise element, -1 for any other curve or spiral, and 0 for an
            // element that is neither.
            if (const VdRsEntityCurve* curve = entity->asCurve(); curve != nullptr)
                state.setDirection(curve->isClockWise() != 0 ? 1 : -1);
            else if (const VdRsEntitySpiral* spiral = entity->asSpiral(); spiral != nullptr)
                state.setDirection(spiral->isClockWise() != 0 ? 1 : -1);
            else
                state.setDirection(0);
        }
    }
    if (superelevated)
        state.VdRsObject::setOwnerDbObject(from->ownerDbObject());
    return state;
}

VdRsSuperElevationCriticalStation VdRsSuperElevation::criticalInterpolatedAt(double station) const
{
    assertReadEnabled();
    int index = 0;
    const Place place = locate(station, index);
    if (place == Place::kEmpty)
        return emptyState();
    if (place == Place::kInside)
    {
        // A curve without critical stations leaves the state of an empty list.
        VdRsSuperElevationCriticalStation state = emptyState();
        m_curves[index]->createInterpolatedCriticalStation(station, state);
        return state;
    }
    return gapState(place, index, station, true);
}

// Uses the curve's default values even where critical stations are stored; the interpolated
// counterpart uses the stored ones.
VdRsSuperElevationCriticalStation VdRsSuperElevation::criticalDefaultAt(double station) const
{
    assertReadEnabled();
    int index = 0;
    const Place place = locate(station, index);
    if (place == Place::kEmpty)
        return emptyState();
    if (place == Place::kInside)
    {
        const VdRsSuperElevationCurve* curve = m_curves[index];
        VdRsSuperElevationCriticalStation state = curve->createDefaultCriticalStation();
        state.setStation(station);
        state.setOwnerDbObject(curve->ownerDbObject());
        return state;
    }
    return gapState(place, index, station, false);
}

// Turns the interpolated state at a station into a stored record of its curve. Answers 0 and adds
// nothing when the state names no curve, as in an empty list, or when the curve has no plan
// element.
int VdRsSuperElevation::appendInterpolatedCriticalStation(double station)
{
    assertWriteEnabled(1, 1);
    VdRsSuperElevationCriticalStation state = criticalInterpolatedAt(station);
    VdRsSuperElevationCurve* curve = state.superElevationCurve();
    if (curve == nullptr)
        return 0;
    const VdRsEntity* element = curve->planEntity();
    if (element == nullptr)
        return 0;
    // The half of the element decides which end the record belongs to. For an element from 100 to
    // 300 the middle is 200, and a station of exactly 200 still counts towards the start.
    const double middle = (element->startStation(0) + element->endStation(0)) / 2;
    // The type first: it selects the element end the stored station refers to.
    state.setStationType(station <= middle ? VdRsSuperElevationCriticalStation::kStationAddedStart
                                           : VdRsSuperElevationCriticalStation::kStationAddedEnd);
    state.setStation(station);
    curve->append(state);
    return 1;
}

// Adds a record at station 0 to the first curve and one at the plan's end to the last, each only
// when the curve stops short by more than the tolerance. With curves covering 100 to 900 on a plan
// ending at 1000, both are added. A single curve can receive both.
void VdRsSuperElevation::addStartAndEndStations()
{
    assertWriteEnabled(1, 1);
    if (m_curves.isEmpty())
        return;
    const double t = AcGeContext::gTol.equalPoint();

    VdRsSuperElevationCurve* first = m_curves.first();
    VdRsSuperElevationCriticalStation start = first->createDefaultCriticalStation();
    start.setStationType(VdRsSuperElevationCriticalStation::kStationAlignmentStart);
    start.setStation(0.0);
    start.setOwnerDbObject(ownerDbObject());
    if (first->stationStart() > 0.0 + t)
        first->append(start);

    // The end of the alignment is known only from its plan.
    const VdRsAlignmentPlan* plan = alignmentPlan();
    if (plan == nullptr)
        return;
    VdRsSuperElevationCurve* last = m_curves.last();
    const double planEnd = plan->endStation();
    VdRsSuperElevationCriticalStation end = last->createDefaultCriticalStation();
    end.setStationType(VdRsSuperElevationCriticalStation::kStationAlignmentEnd);
    end.setStation(planEnd);
    end.setOwnerDbObject(ownerDbObject());
    if (last->stationEnd() < planEnd - t)
        last->append(end);
}

// --- Filing ---

Acad::ErrorStatus VdRsSuperElevation::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // The counter is filed with the list so that numbering goes on after reading: a stored 7
    // becomes the serial number of the next appended curve.
    filer->writeUInt32(m_nSerialCounter);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_curves.length()));
    for (const VdRsSuperElevationCurve* curve : m_curves)
        curve->dwgOutFields(filer);
    return filer->filerStatus();
}

// A refused read leaves the record as it was.
Acad::ErrorStatus VdRsSuperElevation::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsSuperElevation::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsSuperElevation::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsSuperElevation::readFields(AcDbDwgFiler* filer)
{
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Version 0 has neither counter nor curves: it empties the list and keeps the present counter.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // The curves are read aside and take the list's place only when all of them were read.
    AcArray<VdRsSuperElevationCurve*> curves(0, 8);
    auto discard = [&curves]() {
        for (VdRsSuperElevationCurve* curve : curves)
            delete curve;
    };
    Adesk::UInt32 serialCounter = m_nSerialCounter;
    if (version >= 1)
    {
        Adesk::UInt32 count = 0;
        filer->readUInt32(&serialCounter);
        filer->readUInt32(&count);
        // Every curve files at least its version.
        if (!vdstFilerHolds(filer, count, 1))
            return Acad::eEndOfFile;
        for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
        {
            auto* curve = new VdRsSuperElevationCurve(ownerDbObject());
            // Linked before reading, so the curve can already reach the alignment's plan through
            // its container.
            link(curve);
            curves.append(curve);
            // A curve of a newer version cannot be stepped over: what follows it would be
            // misread.
            if (curve->dwgInFields(filer) == Acad::eMakeMeProxy)
            {
                discard();
                return Acad::eMakeMeProxy;
            }
        }
    }
    // The loop also ends when the stream fails, so the curves read up to then are deleted here and
    // the old list stays.
    if (filer->filerStatus() != Acad::eOk)
    {
        discard();
        return filer->filerStatus();
    }
    clearAll();
    // Only pointers are copied, so the curves now belong to the member list. discard must not run
    // after this point.
    m_curves = curves;
    m_nSerialCounter = serialCounter;
    return Acad::eOk;
}
