/*
 * Holds the superelevation of one plan curve: the design parameters, the control points in station
 * order, and the interpolation that turns these points into a cross-section state at a given
 * station. The curve finds its plan element through the container and the curve number at each
 * query, and the control points find theirs through a pointer back to the curve, so copying,
 * changing the owner and reading all set these pointers again. append keeps the station order that
 * stationStart, stationEnd and the interpolation rely on. Changing a normal grade or width clears
 * the calculated flag but leaves the control points in place. Filing writes and reads the fields
 * in one fixed order, and a read works on a copy that replaces the curve only on success.
 */
#include "VdRsSuperElevationCurve.h"

#include "VdRsSuperElevation.h"
#include "vdstStoreFunctions.h"

#include "VdRsAlignmentPlan.h"
#include "VdRsEntity.h"
#include "VdRsEntityCurve.h"
#include "vdutNumbers.h"

#include "db/AcDbDwgFiler.h"
#include "ge/AcGeContext.h"

VdRsSuperElevationCurve::VdRsSuperElevationCurve(AcDbObject* owner) : VdRsObject(owner) {}

// The base starts with a null owner and the assignment does not copy the source's, so a copy has
// no owner of its own until setOwnerDbObject is called.
VdRsSuperElevationCurve::VdRsSuperElevationCurve(const VdRsSuperElevationCurve& source) : VdRsObject(nullptr)
{
    *this = source;
}

// Copies identity, parameters and control points, but not the owner of the curve. Serial number
// and container come along, so a copy still finds its plan element and answers prev and next with
// the neighbours of the original.
VdRsSuperElevationCurve& VdRsSuperElevationCurve::operator=(const VdRsSuperElevationCurve& source)
{
    // Needed for more than speed: emptying the list further down would also empty the source if
    // both were the same object.
    if (this == &source)
        return *this;
    m_nSerialNumber = source.m_nSerialNumber;
    m_nAlignCurveNumber = source.m_nAlignCurveNumber;
    m_strName = source.m_strName;
    m_pContainer = source.m_pContainer;
    m_bIsCalculated = source.m_bIsCalculated;
    copyParams(source);
    m_stations.setLogicalLength(0);
    for (const VdRsSuperElevationCriticalStation& station : source.m_stations)
    {
        m_stations.append(station);
        // The copied record still points at the source curve. Without this line its station would
        // be worked out through the source, which may be gone before the copy is. Only the pointer
        // changes; the stored relative station is taken over as it is.
        m_stations.last().setSuperElevationCurve(this);
    }
    return *this;
}

VdRsSuperElevationCurve::~VdRsSuperElevationCurve() = default;

// The part shared by assignment and setParams: the design input alone. Serial number, curve
// number, name, container and control points are left out, so that parameters can be passed from
// one curve to another without changing which curve it is. A new parameter field belongs here as
// well as in dwgOutFields and readFields.
void VdRsSuperElevationCurve::copyParams(const VdRsSuperElevationCurve& source)
{
    m_strTableSuperElevationName = source.m_strTableSuperElevationName;
    m_nRotationPoint = source.m_nRotationPoint;
    m_nAlignType = source.m_nAlignType;
    m_nLaneLeftCount = source.m_nLaneLeftCount;
    m_nLaneRightCount = source.m_nLaneRightCount;
    m_dLaneLeftNormalWidth = source.m_dLaneLeftNormalWidth;
    m_dLaneLeftNormalGrade = source.m_dLaneLeftNormalGrade;
    m_dLaneRightNormalWidth = source.m_dLaneRightNormalWidth;
    m_dLaneRightNormalGrade = source.m_dLaneRightNormalGrade;
    m_dShoulderLeftNormalWidth = source.m_dShoulderLeftNormalWidth;
    m_dShoulderLeftNormalGrade = source.m_dShoulderLeftNormalGrade;
    m_dShoulderRightNormalWidth = source.m_dShoulderRightNormalWidth;
    m_dShoulderRightNormalGrade = source.m_dShoulderRightNormalGrade;
    m_bUseSmoothCurves = source.m_bUseSmoothCurves;
    m_bUseWidthChangingForOutsideLine = source.m_bUseWidthChangingForOutsideLine;
    m_bUseUserLengthOnStart = source.m_bUseUserLengthOnStart;
    m_dStartShift = source.m_dStartShift;
    m_dStartUserLength = source.m_dStartUserLength;
    m_bUseUserLengthOnEnd = source.m_bUseUserLengthOnEnd;
    m_dEndShift = source.m_dEndShift;
    m_dEndUserLength = source.m_dEndUserLength;
}

// Passes the owner on to the control points and points them at this object again, which also puts
// right records whose curve pointer refers to another instance.
void VdRsSuperElevationCurve::setOwnerDbObject(AcDbObject* owner)
{
    for (VdRsSuperElevationCriticalStation& station : m_stations)
    {
        station.setOwnerDbObject(owner);
        station.setSuperElevationCurve(this);
    }
    VdRsObject::setOwnerDbObject(owner);
}

// Takes over the design input of another curve; the control points, the name and the link to the
// plan stay. Passing the curve itself changes nothing.
void VdRsSuperElevationCurve::setParams(const VdRsSuperElevationCurve& source)
{
    assertWriteEnabled(1, 1);
    if (this != &source)
        copyParams(source);
}

CString VdRsSuperElevationCurve::name() const
{
    assertReadEnabled();
    return m_strName;
}

void VdRsSuperElevationCurve::setName(const CString& value)
{
    assertWriteEnabled(1, 1);
    m_strName = value;
}

int VdRsSuperElevationCurve::alignCurveNumber() const
{
    assertReadEnabled();
    return m_nAlignCurveNumber;
}

// The control points are not converted. Their stored stations are relative to the plan element, so
// they move to the new one: a start-type record stored as 10 lies at 110 on an element starting at
// 100, and at 510 after a change to one starting at 500. With -1 there is no element and its
// station is 10.
void VdRsSuperElevationCurve::setAlignCurveNumber(int value)
{
    assertWriteEnabled(1, 1);
    m_nAlignCurveNumber = value;
}

CString VdRsSuperElevationCurve::tableSuperElevationName() const
{
    assertReadEnabled();
    return m_strTableSuperElevationName;
}

// Like the other setters that clear the flag, this one does not touch the control points: they
// still describe the old parameters until somebody rebuilds them.
void VdRsSuperElevationCurve::setTableSuperElevationName(const CString& value)
{
    assertWriteEnabled(1, 1);
    m_strTableSuperElevationName = value;
    m_bIsCalculated = 0;
}

VdAg::SuperElevationType VdRsSuperElevationCurve::alignType() const
{
    assertReadEnabled();
    return m_nAlignType;
}

void VdRsSuperElevationCurve::setAlignType(VdAg::SuperElevationType value)
{
    assertWriteEnabled(1, 1);
    m_nAlignType = value;
    m_bIsCalculated = 0;
}

VdRsSuperElevationCurve::RotationPoint VdRsSuperElevationCurve::rotationPoint() const
{
    assertReadEnabled();
    return m_nRotationPoint;
}

void VdRsSuperElevationCurve::setRotationPoint(RotationPoint value)
{
    assertWriteEnabled(1, 1);
    m_nRotationPoint = value;
    m_bIsCalculated = 0;
}

int VdRsSuperElevationCurve::useSmoothCurves() const
{
    assertReadEnabled();
    return m_bUseSmoothCurves;
}

void VdRsSuperElevationCurve::setUseSmoothCurves(int value)
{
    assertWriteEnabled(1, 1);
    m_bUseSmoothCurves = value;
    m_bIsCalculated = 0;
}

int VdRsSuperElevationCurve::useWidthChangingForOutsideLine() const
{
    assertReadEnabled();
    return m_bUseWidthChangingForOutsideLine;
}

void VdRsSuperElevationCurve::setUseWidthChangingForOutsideLine(int value)
{
    assertWriteEnabled(1, 1);
    m_bUseWidthChangingForOutsideLine = value;
    m_bIsCalculated = 0;
}

int VdRsSuperElevationCurve::useUserLengthOnStart() const
{
    assertReadEnabled();
    return m_bUseUserLengthOnStart;
}

void VdRsSuperElevationCurve::setUseUserLengthOnStart(int value)
{
    assertWriteEnabled(1, 1);
    m_bUseUserLengthOnStart = value;
    m_bIsCalculated = 0;
}

double VdRsSuperElevationCurve::startShift() const
{
    assertReadEnabled();
    return m_dStartShift;
}

void VdRsSuperElevationCurve::setStartShift(double value)
{
    assertWriteEnabled(1, 1);
    m_dStartShift = value;
    m_bIsCalculated = 0;
}

double VdRsSuperElevationCurve::startUserLength() const
{
    assertReadEnabled();
    return m_dStartUserLength;
}

void VdRsSuperElevationCurve::setStartUserLength(double value)
{
    assertWriteEnabled(1, 1);
    m_dStartUserLength = value;
    m_bIsCalculated = 0;
}

int VdRsSuperElevationCurve::useUserLengthOnEnd() const
{
    assertReadEnabled();
    return m_bUseUserLengthOnEnd;
}

void VdRsSuperElevationCurve::setUseUserLengthOnEnd(int value)
{
    assertWriteEnabled(1, 1);
    m_bUseUserLengthOnEnd = value;
    m_bIsCalculated = 0;
}

double VdRsSuperElevationCurve::endShift() const
{
    assertReadEnabled();
    return m_dEndShift;
}

void VdRsSuperElevationCurve::setEndShift(double value)
{
    assertWriteEnabled(1, 1);
    m_dEndShift = value;
    m_bIsCalculated = 0;
}

double VdRsSuperElevationCurve::endUserLength() const
{
    assertReadEnabled();
    return m_dEndUserLength;
}

void VdRsSuperElevationCurve::setEndUserLength(double value)
{
    assertWriteEnabled(1, 1);
    m_dEndUserLength = value;
    m_bIsCalculated = 0;
}

int VdRsSuperElevationCurve::laneLeftCount() const
{
    assertReadEnabled();
    return m_nLaneLeftCount;
}

void VdRsSuperElevationCurve::setLaneLeftCount(int value)
{
    assertWriteEnabled(1, 1);
    m_nLaneLeftCount = value;
}

int VdRsSuperElevationCurve::laneRightCount() const
{
    assertReadEnabled();
    return m_nLaneRightCount;
}

void VdRsSuperElevationCurve::setLaneRightCount(int value)
{
    assertWriteEnabled(1, 1);
    m_nLaneRightCount = value;
}

double VdRsSuperElevationCurve::laneLeftNormalWidth() const
{
    assertReadEnabled();
    return m_dLaneLeftNormalWidth;
}

void VdRsSuperElevationCurve::setLaneLeftNormalWidth(double value)
{
    assertWriteEnabled(1, 1);
    m_dLaneLeftNormalWidth = value;
    m_bIsCalculated = 0;
}

double VdRsSuperElevationCurve::laneLeftNormalGrade() const
{
    assertReadEnabled();
    return m_dLaneLeftNormalGrade;
}

void VdRsSuperElevationCurve::setLaneLeftNormalGrade(double value)
{
    assertWriteEnabled(1, 1);
    m_dLaneLeftNormalGrade = value;
    m_bIsCalculated = 0;
}

double VdRsSuperElevationCurve::laneRightNormalWidth() const
{
    assertReadEnabled();
    return m_dLaneRightNormalWidth;
}

void VdRsSuperElevationCurve::setLaneRightNormalWidth(double value)
{
    assertWriteEnabled(1, 1);
    m_dLaneRightNormalWidth = value;
    m_bIsCalculated = 0;
}

double VdRsSuperElevationCurve::laneRightNormalGrade() const
{
    assertReadEnabled();
    return m_dLaneRightNormalGrade;
}

void VdRsSuperElevationCurve::setLaneRightNormalGrade(double value)
{
    assertWriteEnabled(1, 1);
    m_dLaneRightNormalGrade = value;
    m_bIsCalculated = 0;
}

double VdRsSuperElevationCurve::shoulderLeftNormalWidth() const
{
    assertReadEnabled();
    return m_dShoulderLeftNormalWidth;
}

void VdRsSuperElevationCurve::setShoulderLeftNormalWidth(double value)
{
    assertWriteEnabled(1, 1);
    m_dShoulderLeftNormalWidth = value;
    m_bIsCalculated = 0;
}

double VdRsSuperElevationCurve::shoulderLeftNormalGrade() const
{
    assertReadEnabled();
    return m_dShoulderLeftNormalGrade;
}

void VdRsSuperElevationCurve::setShoulderLeftNormalGrade(double value)
{
    assertWriteEnabled(1, 1);
    m_dShoulderLeftNormalGrade = value;
    m_bIsCalculated = 0;
}

double VdRsSuperElevationCurve::shoulderRightNormalWidth() const
{
    assertReadEnabled();
    return m_dShoulderRightNormalWidth;
}

void VdRsSuperElevationCurve::setShoulderRightNormalWidth(double value)
{
    assertWriteEnabled(1, 1);
    m_dShoulderRightNormalWidth = value;
    m_bIsCalculated = 0;
}

double VdRsSuperElevationCurve::shoulderRightNormalGrade() const
{
    assertReadEnabled();
    return m_dShoulderRightNormalGrade;
}

void VdRsSuperElevationCurve::setShoulderRightNormalGrade(double value)
{
    assertWriteEnabled(1, 1);
    m_dShoulderRightNormalGrade = value;
    m_bIsCalculated = 0;
}

int VdRsSuperElevationCurve::isCalculated() const
{
    assertReadEnabled();
    return m_bIsCalculated;
}

// --- Plan and neighbours ---

VdRsEntity* VdRsSuperElevationCurve::planEntity() const
{
    // The element is looked up by number on each call and not kept, so no pointer is left dangling
    // when the plan is edited. Callers must expect null: no curve number, no container or no plan
    // all end here.
    if (m_nAlignCurveNumber == -1 || m_pContainer == nullptr)
        return nullptr;
    const VdRsAlignmentPlan* plan = m_pContainer->alignmentPlan();
    return plan != nullptr ? plan->atNumber(m_nAlignCurveNumber) : nullptr;
}

VdRsEntityCurve* VdRsSuperElevationCurve::curve() const
{
    assertReadEnabled();
    const VdRsEntity* element = planEntity();
    return element != nullptr ? element->asCurve() : nullptr;
}

VdDbAlignment* VdRsSuperElevationCurve::alignment() const
{
    return m_pContainer != nullptr ? m_pContainer->alignment() : nullptr;
}

// Derived from the plan at each call, so it follows an edit of the curve. The value 0 means that
// no curve was found, not a third kind of turn; createDefaultCriticalStation and the interpolation
// store it in the record as it is.
int VdRsSuperElevationCurve::direction() const
{
    const VdRsEntityCurve* element = curve();
    if (element == nullptr)
        return 0;
    return element->isClockWise() != 0 ? 1 : -1;
}

// Finds the place by serial number and not by address, so it also works for a copy held outside
// the container. This needs serial numbers that are unique there: with duplicates the first match
// wins. The result is -1 without a container or a match.
int VdRsSuperElevationCurve::indexInContainer() const
{
    if (m_pContainer == nullptr)
        return -1;
    for (int i = 0; i < m_pContainer->count(); ++i)
        if (m_pContainer->atIndex(i)->m_nSerialNumber == m_nSerialNumber)
            return i;
    return -1;
}

VdRsSuperElevationCurve* VdRsSuperElevationCurve::prev() const
{
    const int index = indexInContainer();
    // Index 0 has no predecessor and -1 means not found; both give null, so a caller cannot tell
    // the first curve from one that is not in the container.
    return index > 0 ? m_pContainer->atIndex(index - 1) : nullptr;
}

VdRsSuperElevationCurve* VdRsSuperElevationCurve::next() const
{
    const int index = indexInContainer();
    // The test for index >= 0 matters: without it a curve that was not found (-1) would get the
    // curve at index 0 as its successor.
    return index >= 0 && index + 1 < m_pContainer->count() ? m_pContainer->atIndex(index + 1) : nullptr;
}

// Numbers the curve by its place among the plan's curves. For a plan of line, curve, line, curve,
// the last element has one curve before it, so its name ends in 2. The name is not updated when
// the plan changes later; without a plan it stays as it was.
void VdRsSuperElevationCurve::createName()
{
    assertWriteEnabled(1, 1);
    const VdRsAlignmentPlan* plan = m_pContainer != nullptr ? m_pContainer->alignmentPlan() : nullptr;
    if (plan == nullptr)
        return;
    // The curves standing before this curve's element (all of them when it is gone).
    int before = 0;
    for (int i = 0; i < plan->count(); ++i)
    {
        const VdRsEntity* element = plan->at(i);
        // Tested before counting, so that the curve's own element is not included in the number of
        // curves before it.
        if (element->number() == m_nAlignCurveNumber)
            break;
        if (element->type() == VdSt::kCurve)
            ++before;
    }
    m_strName = CString(L"Кривая ") + vdutIntToStr(before + 1, 0);
}

// --- Critical stations ---

int VdRsSuperElevationCurve::count() const
{
    assertReadEnabled();
    return m_stations.length();
}

const VdRsSuperElevationCriticalStation& VdRsSuperElevationCurve::at(int index) const
{
    assertReadEnabled();
    return m_stations[index];
}

// The reference allows changes in place, but a record whose station is changed through it is not
// moved in the list. A change that alters the order has to go through removal and append.
VdRsSuperElevationCriticalStation& VdRsSuperElevationCurve::at(int index)
{
    assertReadEnabled();
    return m_stations[index];
}

// Needs a list that is not empty, as last does; stationStart and stationEnd make that check
// themselves.
VdRsSuperElevationCriticalStation& VdRsSuperElevationCurve::first()
{
    assertReadEnabled();
    return m_stations.first();
}

VdRsSuperElevationCriticalStation& VdRsSuperElevationCurve::last()
{
    assertReadEnabled();
    return m_stations.last();
}

// An empty list gives 0.0, which is also a possible station; count tells the two apart.
double VdRsSuperElevationCurve::stationStart() const
{
    assertReadEnabled();
    return m_stations.isEmpty() ? 0.0 : m_stations.first().station();
}

double VdRsSuperElevationCurve::stationEnd() const
{
    assertReadEnabled();
    return m_stations.isEmpty() ? 0.0 : m_stations.last().station();
}

// Puts a copy of the record in its place by station and returns the index. With records at 100,
// 150 and 200, one at 120 goes in at index 1, one at 150 replaces the record there, and one at 250
// is added at index 3.
int VdRsSuperElevationCurve::append(const VdRsSuperElevationCriticalStation& station)
{
    assertWriteEnabled(1, 1);
    station.assertReadEnabled();
    // Copied first: the record may be one of this list's own.
    const VdRsSuperElevationCriticalStation record(station);
    const VdRsSuperElevationCriticalStation::StationType type = record.m_nStationType;
    if (type != VdRsSuperElevationCriticalStation::kStationUser &&
        type != VdRsSuperElevationCriticalStation::kStationAddedStart &&
        type != VdRsSuperElevationCriticalStation::kStationAddedEnd)
    {
        // Apart from the three repeatable types, a type occurs once, so its old record goes first.
        // This has to come before the search for the place, because the removal shifts the indices
        // behind it.
        const int same = findCriticalStationByType(type);
        if (same >= 0)
            m_stations.removeAt(same);
    }
    // Worked out through the record's own curve pointer and type, so the record should have been
    // made for this curve; otherwise it is compared with stations measured from another base.
    const double at = record.station();
    // The length stands for "no place found". An insertion or a replacement sets a smaller index,
    // so the test after the loop adds the record only when all stored stations lie before it.
    int index = m_stations.length();
    for (int i = 0; i < m_stations.length(); ++i)
    {
        const double stored = m_stations[i].station();
        if (stored > at)
        {
            m_stations.insertAt(i, record);
            index = i;
            break;
        }
        // An exact match replaces the old record whatever its type, so the list does not get two
        // records at one station here.
        if (stored == at)
        {
            m_stations[i] = record;
            index = i;
            break;
        }
    }
    if (index == m_stations.length())
        m_stations.append(record);
    // Only the owner is set; the curve pointer stays the one the record came with.
    m_stations[index].setOwnerDbObject(ownerDbObject());
    return index;
}

// Compares exactly, without tolerance, and station() is a sum of the stored value and a base. Pass
// a value obtained from station(), since a rounded one finds nothing and the call then changes
// nothing.
void VdRsSuperElevationCurve::removeAt(double station)
{
    assertWriteEnabled(1, 1);
    for (int i = 0; i < m_stations.length(); ++i)
        if (m_stations[i].station() == station)
        {
            m_stations.removeAt(i);
            return;
        }
}

int VdRsSuperElevationCurve::findCriticalStationByStation(double station) const
{
    assertReadEnabled();
    for (int i = 0; i < m_stations.length(); ++i)
        if (m_stations[i].station() == station)
            return i;
    return -1;
}

// For the types that may repeat, this is the one with the lowest index; -1 if there is none.
int VdRsSuperElevationCurve::findCriticalStationByType(VdRsSuperElevationCriticalStation::StationType type) const
{
    assertReadEnabled();
    for (int i = 0; i < m_stations.length(); ++i)
        if (m_stations[i].m_nStationType == type)
            return i;
    return -1;
}

void VdRsSuperElevationCurve::removeStationsOnStart()
{
    assertWriteEnabled(1, 1);
    // Runs backwards, so that a removal shifts only records already visited. Types below 100
    // include those put in by callers (0 and 10), so these are lost too.
    for (int i = m_stations.length() - 1; i >= 0; --i)
        if (m_stations[i].m_nStationType < 100)
            m_stations.removeAt(i);
}

void VdRsSuperElevationCurve::removeStationsOnEnd()
{
    assertWriteEnabled(1, 1);
    // The end types in use run from 101 to 110; the records added by callers as type 110 go with
    // the computed ones.
    for (int i = m_stations.length() - 1; i >= 0; --i)
        if (m_stations[i].m_nStationType > 100)
            m_stations.removeAt(i);
}

// --- States ---

VdRsSuperElevationCriticalStation VdRsSuperElevationCurve::createDefaultCriticalStation() const
{
    assertReadEnabled();
    // The const_cast is there because a record keeps a non-const pointer to its curve. The record
    // has no owner, and its type and stored station stay 0 for the caller to fill in, the type
    // first.
    VdRsSuperElevationCriticalStation state(const_cast<VdRsSuperElevationCurve*>(this), nullptr);
    state.m_nDirection = direction();
    // The normal crown falls away from the axis on both sides: the grades are negated.
    state.m_dGradeLaneInsideLeft = state.m_dGradeLaneOutsideLeft = -m_dLaneLeftNormalGrade;
    // The parameters hold the fall as a positive number, the records the rise: a normal grade of
    // 0.02 becomes -0.02.
    state.m_dGradeLaneInsideRight = state.m_dGradeLaneOutsideRight = -m_dLaneRightNormalGrade;
    state.m_dGradeShoulderInsideLeft = state.m_dGradeShoulderOutsideLeft = -m_dShoulderLeftNormalGrade;
    state.m_dGradeShoulderInsideRight = state.m_dGradeShoulderOutsideRight = -m_dShoulderRightNormalGrade;
    // The parameter is the width of one lane, the record holds that of all lanes on the side: 2
    // lanes of 3.5 give 7.0. Inside and outside get the same value. The shoulder widths below are
    // taken as they are, without a count.
    state.m_dWidthLaneInsideLeft = state.m_dWidthLaneOutsideLeft = m_nLaneLeftCount * m_dLaneLeftNormalWidth;
    state.m_dWidthLaneInsideRight = state.m_dWidthLaneOutsideRight = m_nLaneRightCount * m_dLaneRightNormalWidth;
    state.m_dWidthShoulderInsideLeft = state.m_dWidthShoulderOutsideLeft = m_dShoulderLeftNormalWidth;
    state.m_dWidthShoulderInsideRight = state.m_dWidthShoulderOutsideRight = m_dShoulderRightNormalWidth;
    return state;
}

// Returns 1 and fills out, or returns 0 and leaves out untouched when there are no records or the
// station lies outside their range. The state is not continued beyond the first and last record.
int VdRsSuperElevationCurve::createInterpolatedCriticalStation(double station,
                                                               VdRsSuperElevationCriticalStation& out) const
{
    assertReadEnabled();
    const int n = m_stations.length();
    if (n == 0)
        return 0;
    // Lets a station that misses an end of the range by rounding alone still be answered.
    const double t = AcGeContext::gTol.equalPoint();
    if (station < m_stations.first().station() - t || station > m_stations.last().station() + t)
        return 0;
    auto* self = const_cast<VdRsSuperElevationCurve*>(this);
    if (n == 1)
    {
        out = m_stations.first();
        // Detached while the station is set, so that a query on a curve open for read
        // writes nothing through its owner.
        out.VdRsObject::setOwnerDbObject(nullptr);
        // The curve comes before the station, because setStation converts to a value relative to
        // this curve's plan element.
        out.setSuperElevationCurve(self);
        out.setStation(station);
        out.setDirection(direction());
        out.VdRsObject::setOwnerDbObject(ownerDbObject());
        return 1;
    }
    // Finds the first record at or behind the station, within the tolerance, and stops at the last
    // one, so that i - 1 and i are both valid. With records at 100, 150 and 200, station 160 gives
    // i = 2, the pair 150 and 200.
    int i = 1;
    while (i < n - 1 && station > m_stations[i].station() + t)
        ++i;
    const VdRsSuperElevationCriticalStation& a = m_stations[i - 1];
    const VdRsSuperElevationCriticalStation& b = m_stations[i];
    const double sa = a.station();
    const double sb = b.station();
    // Two records at one station: the first one's state.
    const double f = sb != sa ? (station - sa) / (sb - sa) : 0.0;
    // Only here does out take over the type and the smooth curve length of a record. Otherwise
    // both stay as the caller passed them in, and the type decides which end of the element the
    // station below is stored against.
    if (f == 0.0)
        out = a;
    // Has to follow the assignment above, which brings in the owner of the record: with an owner
    // in place the setters below would act on it.
    out.VdRsObject::setOwnerDbObject(nullptr);
    out.setSuperElevationCurve(self);
    out.setStation(station);
    out.setDirection(direction());
    const auto from = a.values();
    const auto to = b.values();
    const auto target = out.values();
    // Covers the eight grades and eight widths, paired by their order in values(). Between a grade
    // of -0.02 at 150 and 0.03 at 200, station 160 has f = 0.2 and gets -0.02 + 0.05 * 0.2 =
    // -0.01.
    for (size_t k = 0; k < target.size(); ++k)
        *target[k] = *from[k] + (*to[k] - *from[k]) * f;
    return 1;
}

// --- Filing ---

Acad::ErrorStatus VdRsSuperElevationCurve::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The version goes first, since readFields decides by it which fields follow. The order of the
    // writes below is the file format: a change here needs the same change in readFields.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeUInt32(m_nSerialNumber);
    // A curve number of -1 is filed as 4294967295 and becomes -1 again through the cast on
    // reading.
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_nAlignCurveNumber));
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_stations.length()));
    for (const VdRsSuperElevationCriticalStation& station : m_stations)
        station.dwgOutFields(filer);
    filer->writeString(m_strTableSuperElevationName);
    filer->writeUInt32(m_nRotationPoint);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_nAlignType));
    filer->writeBoolean(m_bIsCalculated != 0);
    filer->writeDouble(m_dLaneLeftNormalWidth);
    filer->writeDouble(m_dLaneLeftNormalGrade);
    filer->writeDouble(m_dLaneRightNormalWidth);
    filer->writeDouble(m_dLaneRightNormalGrade);
    filer->writeDouble(m_dShoulderLeftNormalWidth);
    filer->writeDouble(m_dShoulderLeftNormalGrade);
    filer->writeDouble(m_dShoulderRightNormalWidth);
    filer->writeDouble(m_dShoulderRightNormalGrade);
    filer->writeBoolean(m_bUseSmoothCurves != 0);
    filer->writeString(m_strName);
    filer->writeBoolean(m_bUseWidthChangingForOutsideLine != 0);
    filer->writeBoolean(m_bUseUserLengthOnStart != 0);
    filer->writeDouble(m_dStartShift);
    filer->writeDouble(m_dStartUserLength);
    filer->writeBoolean(m_bUseUserLengthOnEnd != 0);
    filer->writeDouble(m_dEndShift);
    filer->writeDouble(m_dEndUserLength);
    // The lane counts stand at the end, so everything before them is read the same way in version
    // 1 and later ones.
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_nLaneLeftCount));
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_nLaneRightCount));
    // The results of the writes after the version are not looked at one by one; the filer's status
    // answers for them.
    return filer->filerStatus();
}

namespace
{
int vdRsSuperElevationCurveReadFlag(AcDbDwgFiler* filer)
{
    // Starts with a defined value, so a read that delivers nothing gives 0 and not an arbitrary
    // flag.
    Adesk::Boolean flag = false;
    filer->readBoolean(&flag);
    return flag ? 1 : 0;
}

Adesk::UInt32 vdRsSuperElevationCurveReadUInt32(AcDbDwgFiler* filer)
{
    Adesk::UInt32 value = 0;
    filer->readUInt32(&value);
    return value;
}
} // namespace

// A refused read leaves the record as it was.
Acad::ErrorStatus VdRsSuperElevationCurve::dwgInFields(AcDbDwgFiler* filer)
{
    // The qualified names call this class's own functions without virtual dispatch, so reading and
    // writing stay a matching pair even when the object is of a derived class.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsSuperElevationCurve::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsSuperElevationCurve::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsSuperElevationCurve::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled(1, 1);
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Refused before anything is changed, because the layout of a newer version is not known here.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Read into a copy, so that a damaged stream leaves the curve as it was.
    VdRsSuperElevationCurve read(*this);
    // The working copy starts with the curve's present values, so a field the filed version lacks
    // keeps its value. The list is the exception: it is emptied for every version, so a successful
    // read of version 0 leaves no control points.
    read.m_stations.setLogicalLength(0);
    if (version >= 1)
    {
        read.m_nSerialNumber = vdRsSuperElevationCurveReadUInt32(filer);
        read.m_nAlignCurveNumber = static_cast<int>(vdRsSuperElevationCurveReadUInt32(filer));
        const Adesk::UInt32 count = vdRsSuperElevationCurveReadUInt32(filer);
        // Every critical station files at least its version.
        if (!vdstFilerHolds(filer, count, 1))
            return Acad::eEndOfFile;
        // The status is tested on each turn, so a stream that breaks off ends the loop instead of
        // adding empty records up to the filed count. The error itself is reported by the check
        // after the last field.
        for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
        {
            VdRsSuperElevationCriticalStation station(this, ownerDbObject());
            // A record of a newer version cannot be stepped over: what follows it would be
            // misread.
            if (station.dwgInFields(filer) == Acad::eMakeMeProxy)
                return Acad::eMakeMeProxy;
            // Added straight to the array and not through the curve's append: the filed order is
            // kept, and no record replaces another by type or station.
            read.m_stations.append(station);
        }
        read.m_strTableSuperElevationName = vdstReadString(filer);
        read.m_nRotationPoint = static_cast<RotationPoint>(vdRsSuperElevationCurveReadUInt32(filer));
        read.m_nAlignType = static_cast<VdAg::SuperElevationType>(vdRsSuperElevationCurveReadUInt32(filer));
        read.m_bIsCalculated = vdRsSuperElevationCurveReadFlag(filer);
        filer->readDouble(&read.m_dLaneLeftNormalWidth);
        filer->readDouble(&read.m_dLaneLeftNormalGrade);
        filer->readDouble(&read.m_dLaneRightNormalWidth);
        filer->readDouble(&read.m_dLaneRightNormalGrade);
        filer->readDouble(&read.m_dShoulderLeftNormalWidth);
        filer->readDouble(&read.m_dShoulderLeftNormalGrade);
        filer->readDouble(&read.m_dShoulderRightNormalWidth);
        filer->readDouble(&read.m_dShoulderRightNormalGrade);
        read.m_bUseSmoothCurves = vdRsSuperElevationCurveReadFlag(filer);
        read.m_strName = vdstReadString(filer);
        read.m_bUseWidthChangingForOutsideLine = vdRsSuperElevationCurveReadFlag(filer);
        read.m_bUseUserLengthOnStart = vdRsSuperElevationCurveReadFlag(filer);
        filer->readDouble(&read.m_dStartShift);
        filer->readDouble(&read.m_dStartUserLength);
        read.m_bUseUserLengthOnEnd = vdRsSuperElevationCurveReadFlag(filer);
        filer->readDouble(&read.m_dEndShift);
        filer->readDouble(&read.m_dEndUserLength);
    }
    // Version 1 had no lane counts: they stay as they were.
    if (version >= 2)
    {
        read.m_nLaneLeftCount = static_cast<int>(vdRsSuperElevationCurveReadUInt32(filer));
        read.m_nLaneRightCount = static_cast<int>(vdRsSuperElevationCurveReadUInt32(filer));
    }
    // One check for all reads above. Until here only the working copy has changed, so returning
    // now leaves the curve as it was.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    *this = read;
    // The records read have this curve's owner and point at it.
    for (VdRsSuperElevationCriticalStation& station : m_stations)
        station.setOwnerDbObject(ownerDbObject());
    return Acad::eOk;
}
