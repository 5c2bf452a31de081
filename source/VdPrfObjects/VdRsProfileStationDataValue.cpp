/*
 * Holds one value of a station data series: where it sits on a profile and its entries for the
 * series' columns. A position is stored as a plain station or as a binding to a profile PVI, and
 * the real station methods turn it into a station on the profile passed in, with one marker number
 * for a position that cannot be found. Entries live in three parallel arrays indexed by column, so
 * an integer, a number and a text exist side by side; the parent series tells which of them counts
 * and how it is shown. Reading accepts several older layouts.
 */
#include "VdRsProfileStationDataValue.h"

#include "VdDbProfile.h"
#include "VdRsProfilePVI.h"
#include "VdRsProfileStationData.h"
#include "VdStValue.h"
#include "vdstStoreFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "mfc/COleVariant.h"

#include <algorithm>
#include <cmath>

namespace vdRsProfileStationDataValue
{
// Marks a station that is not known. It lies below ordinary stations, so minimum, maximum and
// average must not be taken before it is ruled out.
constexpr double kUndefined = -1e20;
// The least one stored entry takes of the filer: integer, number, text.
constexpr int kItemsPerEntry = 3;

// Exact comparison is intended to match the marker itself, which is assigned and passed on without
// arithmetic; -1e19 would count as an ordinary station.
bool isUndefined(double station)
{
    return station == kUndefined;
}

int readFlag(AcDbDwgFiler* filer)
{
    Adesk::Boolean value = false;
    filer->readBoolean(&value);
    return value ? 1 : 0;
}

int readInt(AcDbDwgFiler* filer)
{
    Adesk::Int32 value = 0;
    filer->readInt32(&value);
    return value;
}

double readDouble(AcDbDwgFiler* filer)
{
    double value = 0.0;
    filer->readDouble(&value);
    return value;
}

// One end of a value resolved on the profile: a bound end takes its PVI's station, a free one its
// stored station, snapped to the profile's start or end station when `snap` is set.
double resolveEnd(const VdDbProfile* profile, double station, int binding, bool snap)
{
    if (binding == VdRsProfileStationDataValue::kFreeStation)
    {
        // Nothing to snap to, or nothing to snap: the stored station goes back as it is, the
        // undefined marker included. A free station therefore has a result even without a profile.
        if (!snap || profile == nullptr || isUndefined(station))
            return station;
        const double tolerance = VdRsProfileStationDataValue::realStationTolerance;
        const double start = profile->startStation();
        // With a start of 100 and a tolerance of 0.01, station 100.004 becomes exactly 100, while
        // 100.02 stays. The start is tried first, so it wins on a profile so short that both ends
        // are within reach.
        if (std::fabs(station - start) < tolerance)
            return start;
        const double end = profile->endStation();
        if (std::fabs(station - end) < tolerance)
            return end;
        return station;
    }
    // A binding says nothing without the profile whose PVIs it counts.
    if (profile == nullptr)
        return kUndefined;
    const int count = profile->pviCount();
    // Tested before the index range because it is a marker and not an index. It follows the
    // profile: with 5 PVIs it means index 4, and after one more is added, index 5.
    if (binding == VdRsProfileStationDataValue::kLastPVI)
        return count > 0 ? profile->pviAt(count - 1)->station() : kUndefined;
    if (binding >= 0 && binding < count)
        return profile->pviAt(binding)->station();
    // The index points past the PVIs the profile has now, for example 6 on a profile with 4.
    return kUndefined;
}
} // namespace vdRsProfileStationDataValue

// Largest distance, not included, at which a free station is pulled onto the start or end of the
// profile.
const double VdRsProfileStationDataValue::realStationTolerance = 0.01;

VdRsProfileStationDataValue::VdRsProfileStationDataValue(AcDbObject* owner) : VdRsObject(owner) {}

// Starts without an owner and without being in a list; the series that takes the copy sets its
// owner and parent.
VdRsProfileStationDataValue::VdRsProfileStationDataValue(const VdRsProfileStationDataValue& source)
    : VdRsObject(nullptr)
{
    *this = source;
}

VdRsProfileStationDataValue& VdRsProfileStationDataValue::operator=(const VdRsProfileStationDataValue& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    // The copy goes on asking the source's series for column types and formats until another
    // series takes it.
    m_pParent = source.m_pParent;
    m_station = source.m_station;
    m_stationPVI = source.m_stationPVI;
    m_elevation = source.m_elevation;
    m_startStation = source.m_startStation;
    m_startStationPVI = source.m_startStationPVI;
    m_endStation = source.m_endStation;
    m_endStationPVI = source.m_endStationPVI;
    m_startElevation = source.m_startElevation;
    m_endElevation = source.m_endElevation;
    m_integerValues = source.m_integerValues;
    m_doubleValues = source.m_doubleValues;
    m_stringValues = source.m_stringValues;
    m_bVisibility = source.m_bVisibility;
    return *this;
}

VdRsProfileStationDataValue::~VdRsProfileStationDataValue() = default;

// Null until a series has taken the value. The pointer is borrowed: the series owns the value, not
// the other way round.
VdRsProfileStationData* VdRsProfileStationDataValue::parentData() const
{
    return m_pParent;
}

// Without a parent, or for a column it does not have, the entry counts as text.
VdSt::ValueType VdRsProfileStationDataValue::valueType(int column) const
{
    if (m_pParent == nullptr || column < 0 || column >= m_pParent->columnCount())
        return VdSt::kValueString;
    return m_pParent->valueType(column);
}

int VdRsProfileStationDataValue::isValueRange() const
{
    return m_pParent != nullptr ? m_pParent->isValueRange() : 0;
}

double VdRsProfileStationDataValue::station() const
{
    assertReadEnabled();
    return m_station;
}

// Also releases the binding; otherwise realStation() would go on using the PVI and ignore the new
// station.
void VdRsProfileStationDataValue::setStation(double station)
{
    assertWriteEnabled();
    m_station = station;
    m_stationPVI = kFreeStation;
}

int VdRsProfileStationDataValue::stationPVI() const
{
    assertReadEnabled();
    return m_stationPVI;
}

// Leaves the stored station in place, unused while the binding holds. Setting kFreeStation here
// brings it back into use.
void VdRsProfileStationDataValue::setStationPVI(int index)
{
    assertWriteEnabled();
    m_stationPVI = index;
}

double VdRsProfileStationDataValue::startStation() const
{
    assertReadEnabled();
    return m_startStation;
}

// Keeps start and end in order by swapping them when needed. With a free end at 100, setting the
// start to 150 gives a start of 100 and an end of 150.
void VdRsProfileStationDataValue::setStartStation(double station)
{
    assertWriteEnabled();
    // The end takes part in the comparison when it is defined and free. Without the first test,
    // the marker would be below the new station and be swapped into the start; a bound end takes
    // its station from the PVI, so its stored number says nothing.
    if (station > m_endStation && !vdRsProfileStationDataValue::isUndefined(m_endStation) &&
        m_endStationPVI == kFreeStation)
    {
        m_startStation = m_endStation;
        m_endStation = station;
        m_startStationPVI = kFreeStation;
        m_endStationPVI = kFreeStation;
        return;
    }
    m_startStation = station;
    m_startStationPVI = kFreeStation;
}

int VdRsProfileStationDataValue::startStationPVI() const
{
    assertReadEnabled();
    return m_startStationPVI;
}

// The same ordering for bindings, by PVI index: with the end bound to 2, binding the start to 5
// gives a start at 2 and an end at 5. A free end has no index to compare with, so the binding is
// stored directly and the order is settled when the real stations are asked for.
void VdRsProfileStationDataValue::setStartStationPVI(int index)
{
    assertWriteEnabled();
    if (m_endStationPVI == kFreeStation || m_endStationPVI >= index)
    {
        m_startStationPVI = index;
        return;
    }
    m_startStationPVI = m_endStationPVI;
    m_endStationPVI = index;
}

double VdRsProfileStationDataValue::endStation() const
{
    assertReadEnabled();
    return m_endStation;
}

// Mirror of setStartStation(): with a free start at 100, setting the end to 50 gives a start of 50
// and an end of 100. In both cases the two ends are left free.
void VdRsProfileStationDataValue::setEndStation(double station)
{
    assertWriteEnabled();
    if (station < m_startStation && !vdRsProfileStationDataValue::isUndefined(m_startStation) &&
        m_startStationPVI == kFreeStation)
    {
        m_endStation = m_startStation;
        m_startStation = station;
        m_startStationPVI = kFreeStation;
        m_endStationPVI = kFreeStation;
        return;
    }
    m_endStation = station;
    m_endStationPVI = kFreeStation;
}

int VdRsProfileStationDataValue::endStationPVI() const
{
    assertReadEnabled();
    return m_endStationPVI;
}

// Mirror of setStartStationPVI(): with the start bound to 4, binding the end to 1 gives a start at
// 1 and an end at 4.
void VdRsProfileStationDataValue::setEndStationPVI(int index)
{
    assertWriteEnabled();
    if (m_startStationPVI == kFreeStation || index >= m_startStationPVI)
    {
        m_endStationPVI = index;
        return;
    }
    m_endStationPVI = m_startStationPVI;
    m_startStationPVI = index;
}

double VdRsProfileStationDataValue::elevation() const
{
    assertReadEnabled();
    return m_elevation;
}

void VdRsProfileStationDataValue::setElevation(double elevation)
{
    assertWriteEnabled();
    m_elevation = elevation;
}

double VdRsProfileStationDataValue::startElevation() const
{
    assertReadEnabled();
    return m_startElevation;
}

void VdRsProfileStationDataValue::setStartElevation(double elevation)
{
    assertWriteEnabled();
    m_startElevation = elevation;
}

double VdRsProfileStationDataValue::endElevation() const
{
    assertReadEnabled();
    return m_endElevation;
}

void VdRsProfileStationDataValue::setEndElevation(double elevation)
{
    assertWriteEnabled();
    m_endElevation = elevation;
}

int VdRsProfileStationDataValue::visibility() const
{
    assertReadEnabled();
    return m_bVisibility;
}

void VdRsProfileStationDataValue::setVisibility(int visibility)
{
    assertWriteEnabled();
    m_bVisibility = visibility;
}

// A bound value needs the profile and comes back as the undefined marker, -1e20, when its PVI is
// not there; callers must test for that.
double VdRsProfileStationDataValue::realStation(const VdDbProfile* profile) const
{
    assertReadEnabled();
    return vdRsProfileStationDataValue::resolveEnd(profile, m_station, m_stationPVI, true);
}

// Resolves both ends, because a bound end and a free one can cross when the profile changes. With
// the start bound to a PVI at 200 and a free end at 150, the real start is 150.
double VdRsProfileStationDataValue::realStartStation(const VdDbProfile* profile) const
{
    using vdRsProfileStationDataValue::isUndefined;
    using vdRsProfileStationDataValue::resolveEnd;
    assertReadEnabled();
    const double start = resolveEnd(profile, m_startStation, m_startStationPVI, true);
    const double end = resolveEnd(profile, m_endStation, m_endStationPVI, true);
    // One unknown end makes the range unknown. The test is written out so that the result does not
    // hang on how the marker compares with the other end.
    if (isUndefined(start) || isUndefined(end))
        return vdRsProfileStationDataValue::kUndefined;
    return std::min(start, end);
}

double VdRsProfileStationDataValue::realEndStation(const VdDbProfile* profile) const
{
    using vdRsProfileStationDataValue::isUndefined;
    using vdRsProfileStationDataValue::resolveEnd;
    assertReadEnabled();
    const double start = resolveEnd(profile, m_startStation, m_startStationPVI, false);
    const double end = resolveEnd(profile, m_endStation, m_endStationPVI, false);
    // Needed before the maximum, which would otherwise pick the known end and hide that the other
    // one is missing.
    if (isUndefined(start) || isUndefined(end))
        return vdRsProfileStationDataValue::kUndefined;
    return std::max(start, end);
}

// Builds on the ordered ends: 150 and 200 give 175.
double VdRsProfileStationDataValue::realMiddleStation(const VdDbProfile* profile) const
{
    using vdRsProfileStationDataValue::isUndefined;
    const double start = realStartStation(profile);
    const double end = realEndStation(profile);
    // Averaging the marker with a real station would give about -5e19, a number that isUndefined()
    // no longer recognises.
    if (isUndefined(start) || isUndefined(end))
        return vdRsProfileStationDataValue::kUndefined;
    return (start + end) / 2.0;
}

// Guards the entry accessors. All three lengths are tested because setData() accepts arrays of
// different lengths, and a column counts as present when each array reaches it.
bool VdRsProfileStationDataValue::hasEntry(int column) const
{
    return column >= 0 && column < m_integerValues.length() && column < m_doubleValues.length() &&
           column < m_stringValues.length();
}

// Picks the entry by the column's value type, whereas the typed overloads below pick it by their
// argument.
int VdRsProfileStationDataValue::getValue(int column, COleVariant& value) const
{
    assertReadEnabled();
    if (!hasEntry(column))
        return 0;
    // Without a series there is no type to go by, so the text entry is given.
    if (m_pParent == nullptr)
    {
        value = m_stringValues[column];
        return 1;
    }
    switch (valueType(column))
    {
    case VdSt::kValueInteger:
        // The cast selects the long constructor of COleVariant, which has none for a plain int.
        value = COleVariant(static_cast<LONG>(m_integerValues[column]));
        break;
    case VdSt::kValueString:
        value = m_stringValues[column];
        break;
    // Types other than integer and string keep their data in the number entry.
    default:
        value = m_doubleValues[column];
        break;
    }
    return 1;
}

// Reads the integer array whatever the column's type is, without converting; the number and text
// overloads do the same with theirs. On 0 the argument is left unchanged.
int VdRsProfileStationDataValue::getValue(int column, int& value) const
{
    assertReadEnabled();
    if (!hasEntry(column))
        return 0;
    value = m_integerValues[column];
    return 1;
}

int VdRsProfileStationDataValue::getValue(int column, double& value) const
{
    assertReadEnabled();
    if (!hasEntry(column))
        return 0;
    value = m_doubleValues[column];
    return 1;
}

int VdRsProfileStationDataValue::getValue(int column, CString& value) const
{
    assertReadEnabled();
    if (!hasEntry(column))
        return 0;
    value = m_stringValues[column];
    return 1;
}

// Writes one of the column's three entries. Setting the integer 7 on a column whose type uses the
// number entry is stored, but neither the variant getValue() nor valueDisplay() will show it.
int VdRsProfileStationDataValue::setValue(int column, int value)
{
    assertWriteEnabled();
    if (!hasEntry(column))
        return 0;
    m_integerValues[column] = value;
    return 1;
}

int VdRsProfileStationDataValue::setValue(int column, double value)
{
    assertWriteEnabled();
    if (!hasEntry(column))
        return 0;
    m_doubleValues[column] = value;
    return 1;
}

int VdRsProfileStationDataValue::setValue(int column, const CString& value)
{
    assertWriteEnabled();
    if (!hasEntry(column))
        return 0;
    m_stringValues[column] = value;
    return 1;
}

// The 0 set here is the answer for a missing entry, since getValue() then leaves it alone. The two
// methods below do the same with 0.0 and an empty text.
int VdRsProfileStationDataValue::valueInteger(int column) const
{
    int value = 0;
    getValue(column, value);
    return value;
}

double VdRsProfileStationDataValue::valueDouble(int column) const
{
    double value = 0.0;
    getValue(column, value);
    return value;
}

CString VdRsProfileStationDataValue::valueString(int column) const
{
    CString value;
    getValue(column, value);
    return value;
}

// Formats the entry that the column's type selects, using a temporary settings value with the
// column's own format. Where there is no series, column or settings value to format with, the text
// entry is returned as stored.
CString VdRsProfileStationDataValue::valueDisplay(int column) const
{
    assertReadEnabled();
    if (!hasEntry(column))
        return CString();
    if (m_pParent == nullptr || column >= m_pParent->columnCount())
        return m_stringValues[column];
    const VdSt::ValueType type = m_pParent->valueType(column);
    const CString name = m_pParent->name();
    VdStValue* value = vdstDefaultValue(type, name, nullptr);
    if (value == nullptr)
        return m_stringValues[column];
    // Replaces the format the settings value came with, so that two columns of one type can show
    // differently.
    value->setFormatString(m_pParent->valueFormat(column));
    CString text;
    if (type == VdSt::kValueInteger)
        text = value->valueString(m_integerValues[column]);
    else if (type == VdSt::kValueString)
        text = value->valueString(m_stringValues[column]);
    else
        text = value->valueString(m_doubleValues[column]);
    // The object from vdstDefaultValue() belongs to this method, so it is released after the text
    // has been taken.
    delete value;
    return text;
}

// Does not keep what was there: after a call with 3 the value has three entries of 0, 0.0 and
// empty text, even if it had three before. A negative count gives none.
void VdRsProfileStationDataValue::setColumnCount(int count)
{
    assertWriteEnabled();
    const int n = count > 0 ? count : 0;
    m_integerValues.setLogicalLength(0);
    m_doubleValues.setLogicalLength(0);
    m_stringValues.setLogicalLength(0);
    for (int i = 0; i < n; ++i)
        appendEntry(0, 0.0, CString());
}

// The three arrays grow together here, which keeps an entry at the same index in all of them.
// There is no write check; the series and the reading code call this after their own.
void VdRsProfileStationDataValue::appendEntry(int integerValue, double doubleValue, const CString& stringValue)
{
    m_integerValues.append(integerValue);
    m_doubleValues.append(doubleValue);
    m_stringValues.append(stringValue);
}

// Later entries move down by one, as the columns of the series do in columnRemoveAt(). A value
// without that entry is left as it is.
void VdRsProfileStationDataValue::removeEntryAt(int column)
{
    if (!hasEntry(column))
        return;
    m_integerValues.removeAt(column);
    m_doubleValues.removeAt(column);
    m_stringValues.removeAt(column);
}

// Stores the arguments as given: unlike the single setters, it does not swap start and end or
// release a binding. The lengths of the arrays are not compared either; hasEntry() and
// dwgOutFields() allow for a difference.
void VdRsProfileStationDataValue::setData(double station, int stationPVI, double startStation,
                                          int startStationPVI, double endStation, int endStationPVI,
                                          double elevation, double startElevation, double endElevation,
                                          const AcArray<int>& integerValues,
                                          const AcArray<double>& doubleValues,
                                          const AcArray<CString>& stringValues, int visibility)
{
    assertWriteEnabled();
    m_station = station;
    m_stationPVI = stationPVI;
    m_startStation = startStation;
    m_startStationPVI = startStationPVI;
    m_endStation = endStation;
    m_endStationPVI = endStationPVI;
    m_elevation = elevation;
    m_startElevation = startElevation;
    m_endElevation = endElevation;
    m_integerValues = integerValues;
    m_doubleValues = doubleValues;
    m_stringValues = stringValues;
    m_bVisibility = visibility;
}

// Gives the stored stations and bindings, not the ones resolved on a profile.
void VdRsProfileStationDataValue::getData(double& station, int& stationPVI, double& startStation,
                                          int& startStationPVI, double& endStation, int& endStationPVI,
                                          double& elevation, double& startElevation, double& endElevation,
                                          AcArray<int>& integerValues, AcArray<double>& doubleValues,
                                          AcArray<CString>& stringValues, int& visibility) const
{
    assertReadEnabled();
    station = m_station;
    stationPVI = m_stationPVI;
    startStation = m_startStation;
    startStationPVI = m_startStationPVI;
    endStation = m_endStation;
    endStationPVI = m_endStationPVI;
    elevation = m_elevation;
    startElevation = m_startElevation;
    endElevation = m_endElevation;
    integerValues = m_integerValues;
    doubleValues = m_doubleValues;
    stringValues = m_stringValues;
    visibility = m_bVisibility;
}

Acad::ErrorStatus VdRsProfileStationDataValue::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeDouble(m_station);
    filer->writeInt32(m_stationPVI);
    filer->writeDouble(m_elevation);
    filer->writeDouble(m_startStation);
    filer->writeInt32(m_startStationPVI);
    filer->writeDouble(m_endStation);
    filer->writeInt32(m_endStationPVI);
    filer->writeDouble(m_startElevation);
    filer->writeDouble(m_endElevation);
    filer->writeBoolean(m_bVisibility != 0);
    // The integer array sets the number of entries filed. The other two are filled up where they
    // are shorter: with 3 integers and 2 numbers, the third entry gets 0.0, so the reader still
    // finds complete triples.
    const int count = m_integerValues.length();
    filer->writeInt32(count);
    for (int i = 0; i < count; ++i)
    {
        filer->writeInt32(m_integerValues[i]);
        filer->writeDouble(i < m_doubleValues.length() ? m_doubleValues[i] : 0.0);
        // The cast gives both branches the same pointer type, so no temporary CString is built.
        filer->writeString(i < m_stringValues.length() ? static_cast<const ACHAR*>(m_stringValues[i]) : L"");
    }
    return filer->filerStatus();
}

// readFields() overwrites the value in place and may fail partway, so it goes through readWhole(),
// as the series does.
Acad::ErrorStatus VdRsProfileStationDataValue::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsProfileStationDataValue::readFields(AcDbDwgFiler* filer)
{
    using vdRsProfileStationDataValue::readDouble;
    using vdRsProfileStationDataValue::readFlag;
    using vdRsProfileStationDataValue::readInt;
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Refused before the entries are cleared.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    m_integerValues.setLogicalLength(0);
    m_doubleValues.setLogicalLength(0);
    m_stringValues.setLogicalLength(0);
    // Nothing follows the version here: the entries are gone, while stations, bindings and
    // visibility stay as they were.
    if (version == 0)
        return filer->filerStatus();

    m_station = readDouble(filer);
    // Versions 1 and 2 have no bindings; those members then keep their present values.
    if (version >= 3)
        m_stationPVI = readInt(filer);
    // The elevation changed its place: from version 5 it follows the station's binding, in version
    // 4 it follows the end's binding further down. Reading it at the wrong point would shift all
    // later fields.
    if (version >= 5)
        m_elevation = readDouble(filer);
    m_startStation = readDouble(filer);
    if (version >= 3)
        m_startStationPVI = readInt(filer);
    m_endStation = readDouble(filer);
    if (version >= 3)
        m_endStationPVI = readInt(filer);
    if (version == 4)
        m_elevation = readDouble(filer);
    if (version >= 5)
    {
        m_startElevation = readDouble(filer);
        m_endElevation = readDouble(filer);
    }

    // The first layout has one entry without a count, and its visibility comes after the entry
    // instead of before, so it is read to its end here.
    if (version == 1)
    {
        const int integerValue = readInt(filer);
        const double doubleValue = readDouble(filer);
        const CString stringValue = vdstReadString(filer);
        appendEntry(integerValue, doubleValue, stringValue);
        m_bVisibility = readFlag(filer);
        return filer->filerStatus();
    }

    m_bVisibility = readFlag(filer);
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // Tested before the loop, so that a damaged count does not set off a long run of appends. An
    // entry is three items, so a count of 4 stands for at least 12.
    if (!vdstFilerHolds(filer, count, vdRsProfileStationDataValue::kItemsPerEntry))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        // Read into locals one by one because C++ does not fix the order in which function
        // arguments are evaluated; reads placed inside the call could take the items in the wrong
        // order.
        const int integerValue = readInt(filer);
        const double doubleValue = readDouble(filer);
        const CString stringValue = vdstReadString(filer);
        appendEntry(integerValue, doubleValue, stringValue);
    }
    return filer->filerStatus();
}
