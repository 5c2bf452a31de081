/*
 * Holds a corridor's design data: the ids of its alignment, profile and style set, and three owned
 * lists of intervals, surface descriptions and slope descriptions. The records live behind
 * unique_ptr and point back to this object, so assignment copies them deeply and then sets their
 * owners anew. Intervals are reached by index or by number; the number comes from a counter raised
 * for each new interval and stays with it while indexes shift on insertion. A new interval takes
 * its stations from the alignment's plan or from a neighbour.
 */
#include "VdDbCorridorData.h"

#include "VdRsCorridorInterval.h"
#include "VdRsCorridorSlopeDescription.h"
#include "VdRsCorridorSurfaceDescription.h"

#include "VdDbAlignment.h"
#include "VdRsAlignmentPlan.h"
#include "vdutNumbers.h"

#include "db/AcDbObjectPointer.h"
#include "rx/AcRxMembers.h"

VD_ACRX_DEFINE_DESC(VdDbCorridorData)
VD_ACRX_DEFINE_RXINIT(
    VdDbCorridorData, VdDbStyleEntity, 29, 6, 3071,
    []() -> AcRxObject* { return new VdDbCorridorData(AcDbObjectId::kNull, 1); }, ACRX_T("VDDBCORRIDORDATA"),
    ACRX_T("VdCrObjects|Object of VdDbCorridorData"))

namespace vdDbCorridorData
{
// Deep copies of the records of a list.
template <class Record>
std::vector<std::unique_ptr<Record>> copies(const std::vector<std::unique_ptr<Record>>& records)
{
    // The order is kept, so indexes mean the same in the copy. A null entry is not allowed, as
    // each record is dereferenced, and the caller has to set the owner of the new records.
    std::vector<std::unique_ptr<Record>> result;
    result.reserve(records.size());
    for (const auto& record : records)
        result.push_back(std::make_unique<Record>(*record));
    return result;
}

// Whether a record of the list bears the name (case-sensitive).
template <class Record>
bool nameTaken(const std::vector<std::unique_ptr<Record>>& records, const CString& name)
{
    for (const auto& record : records)
        if (record->name().Compare(name) == 0)
            return true;
    return false;
}
} // namespace vdDbCorridorData

// The class factory above passes 1 for the version check, while the copy constructor ends with 0.
VdDbCorridorData::VdDbCorridorData(const AcDbObjectId& alignmentId, int checkDrawingVersion)
    : m_alignmentId(alignmentId), m_checkDrawingVersion(checkDrawingVersion)
{
}

// The base is default-constructed and its content comes from the assignment. The assignment leaves
// m_checkDrawingVersion alone, so it is set here.
VdDbCorridorData::VdDbCorridorData(const VdDbCorridorData& source) : VdDbStyleEntity()
{
    *this = source;
    m_checkDrawingVersion = 0;
}

VdDbCorridorData& VdDbCorridorData::operator=(const VdDbCorridorData& source)
{
    if (this == &source)
        return *this;
    VdDbStyleEntity::operator=(source);
    m_alignmentId = source.m_alignmentId;
    m_profileId = source.m_profileId;
    // The counter travels with the intervals; otherwise the next interval added to the copy could
    // receive a number already in use.
    m_nextIntervalNumber = source.m_nextIntervalNumber;
    m_corridorStyleSet = source.m_corridorStyleSet;
    // The old records are destroyed as the lists are replaced, so pointers obtained earlier from
    // this object's accessors no longer hold.
    m_intervals = vdDbCorridorData::copies(source.m_intervals);
    m_surfaceDescriptions = vdDbCorridorData::copies(source.m_surfaceDescriptions);
    m_slopeDescriptions = vdDbCorridorData::copies(source.m_slopeDescriptions);
    setRecordOwners();
    return *this;
}

// Defaulted here, where the included headers make the record types complete, as unique_ptr needs
// in order to delete them.
VdDbCorridorData::~VdDbCorridorData() = default;

// The records keep a plain pointer to their owner, so this has to run whenever whole lists are
// replaced.
void VdDbCorridorData::setRecordOwners()
{
    for (auto& interval : m_intervals)
        interval->setOwnerDbObject(this);
    for (auto& description : m_surfaceDescriptions)
        description->setOwnerDbObject(this);
    for (auto& description : m_slopeDescriptions)
        description->setOwnerDbObject(this);
}

Adesk::Boolean VdDbCorridorData::isPlanar() const
{
    return false;
}

AcDbObjectId VdDbCorridorData::alignmentId() const
{
    assertReadEnabled();
    return m_alignmentId;
}

void VdDbCorridorData::setAlignmentId(const AcDbObjectId& id)
{
    // Comes before the change because it demands an object open for write and records the previous
    // state for undo. The other setters follow the same order.
    assertWriteEnabled();
    m_alignmentId = id;
}

AcDbObjectId VdDbCorridorData::profileId() const
{
    assertReadEnabled();
    return m_profileId;
}

void VdDbCorridorData::setProfileId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_profileId = id;
}

AcDbObjectId VdDbCorridorData::corridorStyleSet() const
{
    assertReadEnabled();
    return m_corridorStyleSet;
}

void VdDbCorridorData::setCorridorStyleSet(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_corridorStyleSet = id;
}

int VdDbCorridorData::checkDrawingVersion() const
{
    assertReadEnabled();
    return m_checkDrawingVersion;
}

void VdDbCorridorData::resetCheckDrawingVersion()
{
    assertWriteEnabled();
    m_checkDrawingVersion = 0;
}

int VdDbCorridorData::intervalCount() const
{
    assertReadEnabled();
    return static_cast<int>(m_intervals.size());
}

const VdRsCorridorInterval* VdDbCorridorData::intervalAt(int index) const
{
    assertReadEnabled();
    return m_intervals[static_cast<size_t>(index)].get();
}

// On a non-const object this overload is chosen even for mere reading, and it needs the object
// open for write. The index is not checked in either overload.
VdRsCorridorInterval* VdDbCorridorData::intervalAt(int index)
{
    assertWriteEnabled();
    return m_intervals[static_cast<size_t>(index)].get();
}

const VdRsCorridorInterval* VdDbCorridorData::intervalByNumber(unsigned long number) const
{
    assertReadEnabled();
    for (const auto& interval : m_intervals)
        if (interval->number() == number)
            return interval.get();
    return nullptr;
}

VdRsCorridorInterval* VdDbCorridorData::intervalByNumber(unsigned long number)
{
    assertWriteEnabled();
    for (auto& interval : m_intervals)
        if (interval->number() == number)
            return interval.get();
    return nullptr;
}

// Turns a lasting number into the current position, or -1 when no interval bears it. The position
// holds only until the list changes.
int VdDbCorridorData::intervalIndexByNumber(unsigned long number) const
{
    assertReadEnabled();
    for (size_t i = 0; i < m_intervals.size(); ++i)
        if (m_intervals[i]->number() == number)
            return static_cast<int>(i);
    return -1;
}

// The new interval runs from the end of the last one, or from the plan's start, to the plan's end:
// with a plan of 0 to 500 and a last interval ending at 200 it covers 200 to 500. If the last one
// already ends at 500, the new one has zero length. When the alignment does not open, null is
// returned and no number is used up.
VdRsCorridorInterval* VdDbCorridorData::appendInterval()
{
    assertWriteEnabled();
    double start = 0.0;
    double end = 0.0;
    {
        AcDbObjectPointer<VdDbAlignment> alignment(m_alignmentId, AcDb::kForRead);
        if (alignment.openStatus() != Acad::eOk)
            return nullptr;
        const VdRsAlignmentPlan& plan = alignment->plan();
        start = m_intervals.empty() ? plan.startStation() : m_intervals.back()->stationEnd();
        end = plan.endStation();
    }
    auto interval = std::make_unique<VdRsCorridorInterval>(start, end, this);
    interval->setNumber(m_nextIntervalNumber++);
    interval->setName(L"Интервал");
    m_intervals.push_back(std::move(interval));
    return m_intervals.back().get();
}

// Copies the interval at index into position at, with zero length at the given station and a
// number of its own. The callers check index; at may equal the list's size, which appends.
VdRsCorridorInterval* VdDbCorridorData::insertCopy(int index, int at, double station)
{
    auto interval = std::make_unique<VdRsCorridorInterval>(*m_intervals[static_cast<size_t>(index)]);
    interval->setOwnerDbObject(this);
    interval->setStationStart(station);
    interval->setStationEnd(station);
    interval->setNumber(m_nextIntervalNumber++);
    // Taken before the move, which empties the unique_ptr. The record itself stays where it is on
    // the heap, so the pointer remains good after the insertion.
    VdRsCorridorInterval* made = interval.get();
    m_intervals.insert(m_intervals.begin() + at, std::move(interval));
    // Named once it is in the list, so the naming rule sees the interval it was copied from.
    made->setName(L"Интервал");
    return made;
}

VdRsCorridorInterval* VdDbCorridorData::insertIntervalBefore(int index)
{
    assertWriteEnabled();
    if (index < 0 || index >= intervalCount())
        return nullptr;
    // For an interval 100 to 200 at index 1, the copy stands at index 1 with stations 100 to 100,
    // and the original moves to index 2.
    return insertCopy(index, index, m_intervals[static_cast<size_t>(index)]->stationStart());
}

VdRsCorridorInterval* VdDbCorridorData::insertIntervalAfter(int index)
{
    assertWriteEnabled();
    if (index < 0 || index >= intervalCount())
        return nullptr;
    return insertCopy(index, index + 1, m_intervals[static_cast<size_t>(index)]->stationEnd());
}

int VdDbCorridorData::breakInterval(int index, double station)
{
    assertWriteEnabled();
    if (index < 0 || index >= intervalCount())
        return 0;
    VdRsCorridorInterval* split = m_intervals[static_cast<size_t>(index)].get();
    // A station that is not a number compares false both ways: refused here like one outside.
    if (!(station >= split->stationStart() && station <= split->stationEnd()))
        return 0;
    // Breaking 100 to 200 at 140 gives a new interval 100 to 140 at index, while the original
    // keeps its number, becomes 140 to 200 and moves to index + 1. The pointer split stays valid
    // through the insertion. A station equal to either end is accepted and leaves one part with
    // zero length.
    VdRsCorridorInterval* before = insertIntervalBefore(index);
    before->setStationEnd(station);
    split->setStationStart(station);
    return 1;
}

int VdDbCorridorData::surfaceDescriptionsCount() const
{
    assertReadEnabled();
    return static_cast<int>(m_surfaceDescriptions.size());
}

// The index is taken as it stands and must lie between 0 and surfaceDescriptionsCount() - 1.
const VdRsCorridorSurfaceDescription* VdDbCorridorData::surfaceDescriptionAt(int index) const
{
    return m_surfaceDescriptions[static_cast<size_t>(index)].get();
}

VdRsCorridorSurfaceDescription* VdDbCorridorData::surfaceDescriptionAt(int index)
{
    return m_surfaceDescriptions[static_cast<size_t>(index)].get();
}

// Returns the index of the new record, 0 for the first. No name is set here;
// uniqueSurfaceDescriptionName finds a free one.
int VdDbCorridorData::createSurfaceDescription()
{
    assertWriteEnabled();
    m_surfaceDescriptions.push_back(std::make_unique<VdRsCorridorSurfaceDescription>(this));
    return static_cast<int>(m_surfaceDescriptions.size()) - 1;
}

int VdDbCorridorData::slopeDescriptionsCount() const
{
    assertReadEnabled();
    return static_cast<int>(m_slopeDescriptions.size());
}

const VdRsCorridorSlopeDescription* VdDbCorridorData::slopeDescriptionAt(int index) const
{
    return m_slopeDescriptions[static_cast<size_t>(index)].get();
}

VdRsCorridorSlopeDescription* VdDbCorridorData::slopeDescriptionAt(int index)
{
    return m_slopeDescriptions[static_cast<size_t>(index)].get();
}

int VdDbCorridorData::createSlopeDescription()
{
    assertWriteEnabled();
    m_slopeDescriptions.push_back(std::make_unique<VdRsCorridorSlopeDescription>(this));
    return static_cast<int>(m_slopeDescriptions.size()) - 1;
}

void VdDbCorridorData::removeSurfaceDescription(int index)
{
    assertWriteEnabled();
    // An index out of range is ignored. Removal destroys the record and moves the later ones down
    // by one, so indexes kept by a caller have to be looked up again.
    if (index >= 0 && index < static_cast<int>(m_surfaceDescriptions.size()))
        m_surfaceDescriptions.erase(m_surfaceDescriptions.begin() + index);
}

void VdDbCorridorData::removeSlopeDescription(int index)
{
    assertWriteEnabled();
    if (index >= 0 && index < static_cast<int>(m_slopeDescriptions.size()))
        m_slopeDescriptions.erase(m_slopeDescriptions.begin() + index);
}

// The suffix is added to the original text each time, not to the last candidate: with "A" and "A
// (1)" taken, the result is "A (2)".
CString VdDbCorridorData::uniqueName(const CString& text, const std::function<bool(const CString&)>& taken)
{
    CString candidate = text;
    // Each round tries a new suffix and the records are finite, so the walk ends.
    for (int k = 1; taken(candidate); ++k)
        candidate = text + L" (" + vdutIntToStr(k, 0) + L")";
    return candidate;
}

// The name is only proposed, not reserved: a second call gives the same answer until a record
// bears it.
CString VdDbCorridorData::uniqueSurfaceDescriptionName(const CString& text) const
{
    assertReadEnabled();
    return uniqueName(text, [this](const CString& name)
                      { return vdDbCorridorData::nameTaken(m_surfaceDescriptions, name); });
}

CString VdDbCorridorData::uniqueSlopeDescriptionName(const CString& text) const
{
    assertReadEnabled();
    return uniqueName(text, [this](const CString& name)
                      { return vdDbCorridorData::nameTaken(m_slopeDescriptions, name); });
}

// Keeps numbers and flags parallel, so both are changed at the same position. Unknown numbers are
// ignored, and one already listed keeps its earlier flag.
void VdDbCorridorData::addIntervalInOrder(AcArray<int>& numbers, AcArray<int>& flags, int number, int flag)
{
    const VdRsCorridorInterval* added = intervalByNumber(static_cast<unsigned long>(number));
    if (added == nullptr)
        return;
    if (numbers.contains(number))
        return;
    const double addedEnd = added->stationEnd();
    for (int i = 0; i < numbers.length(); ++i)
    {
        const VdRsCorridorInterval* listed = intervalByNumber(static_cast<unsigned long>(numbers[i]));
        // The first listed interval that starts at or after the added one's end marks the place.
        // With 0 to 100 and 200 to 300 listed, 100 to 200 goes in at position 1. Listed numbers
        // that no longer have an interval are passed over, and without a match the number goes to
        // the end.
        if (listed != nullptr && listed->stationStart() >= addedEnd)
        {
            numbers.insertAt(i, number);
            flags.insertAt(i, flag);
            return;
        }
    }
    numbers.append(number);
    flags.append(flag);
}
