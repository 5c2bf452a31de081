/*
 * Stores how one corridor interval is sampled, keeps its list of extra stations in order and files
 * the whole record. The extra stations live in two parallel arrays: entry i of the descriptions
 * belongs to entry i of the stations, so each insertion, removal and clearing touches both. Adding
 * a station and trimming the list need the parent interval for its station range, so
 * setParentInterval or the constructor must supply it first. Filing writes the fields in one fixed
 * sequence, which the read follows into local variables before it changes a member.
 */
#include "VdRsCorridorIntervalSampleData.h"

#include "VdRsCorridorInterval.h"
#include "vdcrFiling.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

#include <cmath>

namespace vdRsCorridorIntervalSampleData
{
// The fewest filer items of one additional station: its station and its description.
constexpr int kStationItems = 2;
} // namespace vdRsCorridorIntervalSampleData

VdRsCorridorIntervalSampleData::VdRsCorridorIntervalSampleData(VdRsCorridorInterval* parent,
                                                               AcDbObject* owner)
    : VdRsObject(owner), m_parentInterval(parent)
{
}

// The parent pointer starts as null in the new record, so addAdditionalStaion refuses each station
// until setParentInterval is called.
VdRsCorridorIntervalSampleData::VdRsCorridorIntervalSampleData(const VdRsCorridorIntervalSampleData& source)
    : VdRsObject(source)
{
    copyFields(source);
}

VdRsCorridorIntervalSampleData&
VdRsCorridorIntervalSampleData::operator=(const VdRsCorridorIntervalSampleData& source)
{
    if (this != &source)
    {
        VdRsObject::operator=(source);
        copyFields(source);
    }
    return *this;
}

VdRsCorridorIntervalSampleData::~VdRsCorridorIntervalSampleData() = default;

// Shared by the copy constructor and the assignment, and leaves m_parentInterval alone. A new
// field has to be added here as well as in dwgOutFields and dwgInFields, or copies silently lose
// it.
void VdRsCorridorIntervalSampleData::copyFields(const VdRsCorridorIntervalSampleData& source)
{
    m_curveStep = source.m_curveStep;
    m_tangentStep = source.m_tangentStep;
    m_spiralStep = source.m_spiralStep;
    m_verticalCurveStep = source.m_verticalCurveStep;
    m_usePlanGeomPoints = source.m_usePlanGeomPoints;
    m_useProfileGeomPoints = source.m_useProfileGeomPoints;
    m_usePVIPoints = source.m_usePVIPoints;
    m_useHorisontalTargetGeomPoints = source.m_useHorisontalTargetGeomPoints;
    m_useVerticalTargetGeomPoints = source.m_useVerticalTargetGeomPoints;
    m_interpolate = source.m_interpolate;
    m_additionalStations = source.m_additionalStations;
    m_additionalStationDescriptions = source.m_additionalStationDescriptions;
}

double VdRsCorridorIntervalSampleData::curveStep() const
{
    assertReadEnabled();
    return m_curveStep;
}

void VdRsCorridorIntervalSampleData::setCurveStep(double step)
{
    assertWriteEnabled();
    m_curveStep = step;
}

double VdRsCorridorIntervalSampleData::tangentStep() const
{
    assertReadEnabled();
    return m_tangentStep;
}

void VdRsCorridorIntervalSampleData::setTangentStep(double step)
{
    assertWriteEnabled();
    m_tangentStep = step;
}

double VdRsCorridorIntervalSampleData::spiralStep() const
{
    assertReadEnabled();
    return m_spiralStep;
}

void VdRsCorridorIntervalSampleData::setSpiralStep(double step)
{
    assertWriteEnabled();
    m_spiralStep = step;
}

double VdRsCorridorIntervalSampleData::vericalCurveStep() const
{
    assertReadEnabled();
    return m_verticalCurveStep;
}

void VdRsCorridorIntervalSampleData::setVerticalCurveStep(double step)
{
    assertWriteEnabled();
    m_verticalCurveStep = step;
}

int VdRsCorridorIntervalSampleData::usePlanGeomPoints() const
{
    assertReadEnabled();
    return m_usePlanGeomPoints;
}

// The flags are kept as the int that was given, but filing stores only zero or not zero: a flag
// set to 5 answers 5 until the record is read back, and 1 from then on. Test them against 0, not
// for equality with 1.
void VdRsCorridorIntervalSampleData::setUsePlanGeomPoints(int use)
{
    assertWriteEnabled();
    m_usePlanGeomPoints = use;
}

int VdRsCorridorIntervalSampleData::useProfileGeomPoints() const
{
    assertReadEnabled();
    return m_useProfileGeomPoints;
}

void VdRsCorridorIntervalSampleData::setUseProfileGeomPoints(int use)
{
    assertWriteEnabled();
    m_useProfileGeomPoints = use;
}

int VdRsCorridorIntervalSampleData::usePVIPoints() const
{
    assertReadEnabled();
    return m_usePVIPoints;
}

void VdRsCorridorIntervalSampleData::setUsePVIPoints(int use)
{
    assertWriteEnabled();
    m_usePVIPoints = use;
}

int VdRsCorridorIntervalSampleData::useHorisontalTargetGeomPoints() const
{
    assertReadEnabled();
    return m_useHorisontalTargetGeomPoints;
}

void VdRsCorridorIntervalSampleData::setUseHorisontalTargetGeomPoints(int use)
{
    assertWriteEnabled();
    m_useHorisontalTargetGeomPoints = use;
}

int VdRsCorridorIntervalSampleData::useVerticalTargetGeomPoints() const
{
    assertReadEnabled();
    return m_useVerticalTargetGeomPoints;
}

void VdRsCorridorIntervalSampleData::setUseVerticalTargetGeomPoints(int use)
{
    assertWriteEnabled();
    m_useVerticalTargetGeomPoints = use;
}

int VdRsCorridorIntervalSampleData::interpolate() const
{
    assertReadEnabled();
    return m_interpolate;
}

void VdRsCorridorIntervalSampleData::setInterpolate(int interpolate)
{
    assertWriteEnabled();
    m_interpolate = interpolate;
}

int VdRsCorridorIntervalSampleData::additionalStaionCount() const
{
    assertReadEnabled();
    return m_additionalStations.length();
}

// Walks the ascending list to the first larger station and inserts before it. With 10, 20 and 30
// stored, 25 passes 10 and 20, stops at 30 and goes in at index 2; 40 meets nothing larger and
// goes in at index 3, the end.
int VdRsCorridorIntervalSampleData::addAdditionalStaion(double station, const CString& description)
{
    assertWriteEnabled();
    // The finite test comes first because a NaN would pass both range comparisons below, each of
    // them being false for it.
    if (m_parentInterval == nullptr || !std::isfinite(station))
        return -1;
    if (station < m_parentInterval->stationStart() || station > m_parentInterval->stationEnd())
        return -1;
    int index = 0;
    for (; index < m_additionalStations.length(); ++index)
    {
        // Equality is exact, with no tolerance, so two stations that differ in the last digit are
        // both kept.
        if (m_additionalStations[index] == station)
            return -1;
        if (m_additionalStations[index] > station)
            break;
    }
    // Both arrays take the new entry at the same index, which keeps each description beside its
    // station.
    m_additionalStations.insertAt(index, station);
    m_additionalStationDescriptions.insertAt(index, description);
    return index;
}

double VdRsCorridorIntervalSampleData::additionalStation(int index) const
{
    assertReadEnabled();
    return m_additionalStations[index];
}

CString VdRsCorridorIntervalSampleData::additionalStationDesctription(int index) const
{
    assertReadEnabled();
    return m_additionalStationDescriptions[index];
}

// The argument's type chooses the overload: 20 asks for the entry at index 20, while 20.0 asks for
// the entry whose station is 20. The value must match the stored station exactly.
CString VdRsCorridorIntervalSampleData::additionalStationDesctription(double station) const
{
    assertReadEnabled();
    for (int i = 0; i < m_additionalStations.length(); ++i)
    {
        if (m_additionalStations[i] == station)
            return m_additionalStationDescriptions[i];
    }
    return CString();
}

void VdRsCorridorIntervalSampleData::setAdditionalStationSedDescription(int index, const CString& description)
{
    assertWriteEnabled();
    if (index >= 0 && index < m_additionalStationDescriptions.length())
        m_additionalStationDescriptions[index] = description;
}

// As with the description lookup, an int removes by position and a double by station value, so
// removeAdditionalStationAt(2) and removeAdditionalStationAt(2.0) do different things. An index
// outside the list changes nothing.
void VdRsCorridorIntervalSampleData::removeAdditionalStationAt(int index)
{
    assertWriteEnabled();
    if (index < 0 || index >= m_additionalStations.length())
        return;
    m_additionalStations.removeAt(index);
    m_additionalStationDescriptions.removeAt(index);
}

void VdRsCorridorIntervalSampleData::removeAdditionalStationAt(double station)
{
    assertWriteEnabled();
    for (int i = 0; i < m_additionalStations.length(); ++i)
    {
        if (m_additionalStations[i] == station)
        {
            m_additionalStations.removeAt(i);
            m_additionalStationDescriptions.removeAt(i);
            // Stopping at the first match is enough because addAdditionalStaion lets no equal
            // station in; it also ends the walk before the shifted indexes matter.
            return;
        }
    }
}

// Both ends count as outside here, though addAdditionalStaion accepts them: for a range of 0 to
// 100, stations 0, 50 and 100 leave only 50. Without a parent there is no range, and the list
// stays as it is.
void VdRsCorridorIntervalSampleData::removeOutsideAdditionalStations()
{
    assertWriteEnabled();
    if (m_parentInterval == nullptr)
        return;
    const double start = m_parentInterval->stationStart();
    const double end = m_parentInterval->stationEnd();
    // Runs from the back because removeAt moves the later entries down; a forward walk would skip
    // the entry after each removed one.
    for (int i = m_additionalStations.length() - 1; i >= 0; --i)
    {
        const double station = m_additionalStations[i];
        if (station <= start || station >= end)
        {
            m_additionalStations.removeAt(i);
            m_additionalStationDescriptions.removeAt(i);
        }
    }
}

void VdRsCorridorIntervalSampleData::clearAdditionalStations()
{
    assertWriteEnabled();
    m_additionalStations.setLogicalLength(0);
    m_additionalStationDescriptions.setLogicalLength(0);
}

void VdRsCorridorIntervalSampleData::setParentInterval(VdRsCorridorInterval* parent)
{
    m_parentInterval = parent;
}

// The stations are written as one block and the descriptions as a second, under a single count.
// This rests on the two arrays having equal length.
Acad::ErrorStatus VdRsCorridorIntervalSampleData::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeDouble(m_curveStep);
    filer->writeDouble(m_tangentStep);
    filer->writeDouble(m_spiralStep);
    filer->writeDouble(m_verticalCurveStep);
    // The ints are reduced to Booleans here, so a nonzero value other than 1 does not survive
    // filing.
    filer->writeBoolean(m_usePlanGeomPoints != 0);
    filer->writeBoolean(m_useProfileGeomPoints != 0);
    filer->writeBoolean(m_usePVIPoints != 0);
    filer->writeBoolean(m_useHorisontalTargetGeomPoints != 0);
    filer->writeBoolean(m_useVerticalTargetGeomPoints != 0);
    filer->writeBoolean(m_interpolate != 0);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_additionalStations.length()));
    for (double station : m_additionalStations)
        filer->writeDouble(station);
    for (const CString& description : m_additionalStationDescriptions)
        filer->writeString(description);
    return filer->filerStatus();
}

// Everything is read aside and taken only when the whole record was read.
Acad::ErrorStatus VdRsCorridorIntervalSampleData::dwgInFields(AcDbDwgFiler* filer)
{
    using namespace vdRsCorridorIntervalSampleData;
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Filled in the order in which dwgOutFields writes: curve, tangent, spiral, vertical curve.
    // The indexes used in the assignments below depend on it, as do those of the flags.
    double steps[4] = {};
    for (double& step : steps)
        filer->readDouble(&step);
    Adesk::Boolean flags[6] = {};
    for (Adesk::Boolean& flag : flags)
        filer->readBoolean(&flag);
    Adesk::Int32 count = 0;
    // kStationItems tells the count reader that each station still to come takes at least two
    // items, one Double and one string.
    if (const Acad::ErrorStatus es = vdcrReadCount(filer, count, kStationItems); es != Acad::eOk)
        return es;
    AcArray<double> stations;
    // The filer status is tested on each turn so that a read that fails partway ends the loop at
    // once instead of appending defaults up to the count.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        double station = 0.0;
        filer->readDouble(&station);
        stations.append(station);
    }
    AcArray<CString> descriptions;
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
        descriptions.append(vdstReadString(filer));
    // After a failed read the local arrays may be shorter than the count or differ in length;
    // returning here keeps them out of the members.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;

    m_curveStep = steps[0];
    m_tangentStep = steps[1];
    m_spiralStep = steps[2];
    m_verticalCurveStep = steps[3];
    m_usePlanGeomPoints = flags[0] ? 1 : 0;
    m_useProfileGeomPoints = flags[1] ? 1 : 0;
    m_usePVIPoints = flags[2] ? 1 : 0;
    m_useHorisontalTargetGeomPoints = flags[3] ? 1 : 0;
    m_useVerticalTargetGeomPoints = flags[4] ? 1 : 0;
    m_interpolate = flags[5] ? 1 : 0;
    m_additionalStations = stations;
    m_additionalStationDescriptions = descriptions;
    return Acad::eOk;
}
