// The trench's segment and pit lists, their counters, the need-to-update flag and the bucket
// shortage table.

#include "VdDbNetTrench.h"

#include "VdRsNetTrenchDitch.h"
#include "VdRsNetTrenchSegment.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace vdDbNetTrenchRecords
{
// The shared work of both lists: numbered, owned records in list order.
template <typename Record> Record* recordAt(const std::vector<Record*>& records, int index)
{
    // A -1 from indexByNumber or indexOf ends here as null, which is why lookups and removals can
    // chain these calls without testing the index in between.
    if (index < 0 || index >= static_cast<int>(records.size()))
        return nullptr;
    return records[static_cast<size_t>(index)];
}

// The scan starts at the front, and the -1 for an unknown number is meant to be passed on to
// recordAt or eraseAt, which both refuse it.
template <typename Record> int indexByNumber(const std::vector<Record*>& records, int number)
{
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i]->number() == number)
            return static_cast<int>(i);
    return -1;
}

// Deletes and removes the record at `index`; false when there is none.
template <typename Record> bool eraseAt(std::vector<Record*>& records, int index)
{
    Record* record = recordAt(records, index);
    if (record == nullptr)
        return false;
    // The entry leaves the list before the record is destroyed, so the list holds no dangling
    // pointer while the destructor runs. Later records close up: after erasing index 1 of four,
    // the old 2 and 3 stand at 1 and 2.
    records.erase(records.begin() + index);
    delete record;
    return true;
}

// Compares addresses and does not look into the record, so null or a record of another trench
// gives -1.
template <typename Record> int indexOf(const std::vector<Record*>& records, const Record* record)
{
    const auto found = std::find(records.begin(), records.end(), record);
    return found == records.end() ? -1 : static_cast<int>(std::distance(records.begin(), found));
}

template <typename Record> void deleteAll(std::vector<Record*>& records)
{
    for (Record* record : records)
        delete record;
    records.clear();
}
} // namespace vdDbNetTrenchRecords

VdDbNetTrench::VdDbNetTrench() = default;

VdDbNetTrench::~VdDbNetTrench()
{
    vdDbNetTrenchRecords::deleteAll(m_segments);
    vdDbNetTrenchRecords::deleteAll(m_ditches);
}

VdRsNetTrenchSegment* VdDbNetTrench::createNewSegment()
{
    assertWriteEnabled();
    auto* segment = new VdRsNetTrenchSegment();
    // The owner link is what the copying overload tests before it accepts a segment as its source.
    segment->setOwnerDbObject(this);
    // The counter starts at -1 and is raised before use, so the first segment gets 0. Removals do
    // not lower it: after 0, 1, 2 and the removal of 2, the next segment is 3.
    segment->setNumber(++m_lastSegmentNumber);
    m_segments.push_back(segment);
    m_needToUpdate = true;
    return segment;
}

VdRsNetTrenchSegment* VdDbNetTrench::createNewSegment(VdRsNetTrenchSegment* segment, int insertAfter)
{
    assertWriteEnabled();
    // Refused before the counter moves, so a rejected call uses up no number and leaves the flag
    // alone.
    if (segment == nullptr || segment->ownerDbObject() != this)
        return nullptr;
    VdRsNetTrenchSegment* copy = segment->getCopy();
    copy->setOwnerDbObject(this);
    // The copy needs a number of its own: with the source's number, a lookup would reach just the
    // first of the two.
    copy->setNumber(++m_lastSegmentNumber);
    const int at =
        vdDbNetTrenchRecords::indexOf(m_segments, static_cast<const VdRsNetTrenchSegment*>(segment));
    // With the source at index 1 of four, the copy goes to index 2 and the old 2 and 3 move to 3
    // and 4. It still carries the highest number, so list order and number order part here.
    if (insertAfter != 0 && at >= 0)
        m_segments.insert(m_segments.begin() + at + 1, copy);
    else
        m_segments.push_back(copy);
    m_needToUpdate = true;
    return copy;
}

VdRsNetTrenchSegment* VdDbNetTrench::segmentAt(int index) const
{
    assertReadEnabled();
    return vdDbNetTrenchRecords::recordAt(m_segments, index);
}

VdRsNetTrenchSegment* VdDbNetTrench::segmentByNumber(int number) const
{
    assertReadEnabled();
    return vdDbNetTrenchRecords::recordAt(m_segments,
                                          vdDbNetTrenchRecords::indexByNumber(m_segments, number));
}

int VdDbNetTrench::segmentIndexByNumber(int number) const
{
    assertReadEnabled();
    return vdDbNetTrenchRecords::indexByNumber(m_segments, number);
}

// The count of segments, not a record's number: after creating 0 to 3 and removing 1 and 2 it
// gives 2, while the last number stays 3.
int VdDbNetTrench::segmentNumber() const
{
    assertReadEnabled();
    return static_cast<int>(m_segments.size());
}

void VdDbNetTrench::removeSegmentAt(int index)
{
    assertWriteEnabled();
    // The flag is set on a real removal alone, so an index outside the list causes no rebuild of
    // the drawing entities.
    if (vdDbNetTrenchRecords::eraseAt(m_segments, index))
        m_needToUpdate = true;
}

void VdDbNetTrench::removeSegmentByNumber(int number)
{
    assertWriteEnabled();
    if (vdDbNetTrenchRecords::eraseAt(m_segments, vdDbNetTrenchRecords::indexByNumber(m_segments, number)))
        m_needToUpdate = true;
}

// Deletes the segment as well as unlisting it, so the caller's pointer must not be used
// afterwards.
void VdDbNetTrench::removeSegment(VdRsNetTrenchSegment* segment)
{
    assertWriteEnabled();
    if (vdDbNetTrenchRecords::eraseAt(
            m_segments,
            vdDbNetTrenchRecords::indexOf(m_segments, static_cast<const VdRsNetTrenchSegment*>(segment))))
        m_needToUpdate = true;
}

VdRsNetTrenchDitch* VdDbNetTrench::createNewDitch()
{
    assertWriteEnabled();
    auto* ditch = new VdRsNetTrenchDitch();
    ditch->setOwnerDbObject(this);
    // A pit and a segment may both carry number 0, so a number is meaningful just together with
    // its kind.
    ditch->setNumber(++m_lastDitchNumber);
    m_ditches.push_back(ditch);
    m_needToUpdate = true;
    return ditch;
}

VdRsNetTrenchDitch* VdDbNetTrench::ditchAt(int index) const
{
    assertReadEnabled();
    return vdDbNetTrenchRecords::recordAt(m_ditches, index);
}

VdRsNetTrenchDitch* VdDbNetTrench::ditchByNumber(int number) const
{
    assertReadEnabled();
    return vdDbNetTrenchRecords::recordAt(m_ditches, vdDbNetTrenchRecords::indexByNumber(m_ditches, number));
}

int VdDbNetTrench::ditchIndexByNumber(int number) const
{
    assertReadEnabled();
    return vdDbNetTrenchRecords::indexByNumber(m_ditches, number);
}

int VdDbNetTrench::ditchNumber() const
{
    assertReadEnabled();
    return static_cast<int>(m_ditches.size());
}

void VdDbNetTrench::removeDitchAt(int index)
{
    assertWriteEnabled();
    if (vdDbNetTrenchRecords::eraseAt(m_ditches, index))
        m_needToUpdate = true;
}

void VdDbNetTrench::removeDitchByNumber(int number)
{
    assertWriteEnabled();
    if (vdDbNetTrenchRecords::eraseAt(m_ditches, vdDbNetTrenchRecords::indexByNumber(m_ditches, number)))
        m_needToUpdate = true;
}

void VdDbNetTrench::removeDitch(VdRsNetTrenchDitch* ditch)
{
    assertWriteEnabled();
    if (vdDbNetTrenchRecords::eraseAt(
            m_ditches,
            vdDbNetTrenchRecords::indexOf(m_ditches, static_cast<const VdRsNetTrenchDitch*>(ditch))))
        m_needToUpdate = true;
}

void VdDbNetTrench::setNeedToUpdate(int needToUpdate)
{
    assertWriteEnabled();
    // Any non-zero value counts as set and is read back as 1.
    m_needToUpdate = needToUpdate != 0;
}

int VdDbNetTrench::needToUpdate() const
{
    assertReadEnabled();
    return m_needToUpdate ? 1 : 0;
}

double VdDbNetTrench::shortageByBucketParams(BucketType type, BucketVolumeType volumeType)
{
    // Rows: capacity classes 0 to 4; columns: bucket kinds 0 to 2 (metres).
    static const double kShortage[5][3] = {
        {0.05, 0.1, 0.15}, {0.1, 0.15, 0.2}, {0.1, 0.2, 0.25}, {0.15, 0.0, 0.3}, {0.2, 0.0, 0.3}};
    // Keeps the indexes inside the array: kBucketNone (3) and kVolumeOther (5) each lie one past
    // its last column and row.
    if (type < kBucketKind0 || type > kBucketKind2 || volumeType < kVolume025to04 || volumeType > kVolume3to5)
        return 0.0;
    // The class picks the row and the kind the column, the reverse of the parameter order: kind 2
    // with class 1 reads the last value of the second row, 0.2.
    return kShortage[volumeType][type];
}

VdDbNetTrench::BucketVolumeType VdDbNetTrench::bucketVolumeTypeByVolume(double bucketVolume)
{
    // Both ends of each range belong to it; a capacity between the ranges has no class.
    struct Range
    {
        double low;
        double high;
        BucketVolumeType type;
    };
    static const Range kRanges[] = {{0.25, 0.4, kVolume025to04},
                                    {0.5, 0.65, kVolume05to065},
                                    {0.8, 1.25, kVolume08to125},
                                    {1.5, 2.5, kVolume15to25},
                                    {3.0, 5.0, kVolume3to5}};
    // For example 0.6 fails the first range and lies in the second, giving class 1, while 0.45
    // lies in none and falls through to kVolumeOther.
    for (const Range& range : kRanges)
        if (bucketVolume >= range.low && bucketVolume <= range.high)
            return range.type;
    return kVolumeOther;
}

double VdDbNetTrench::shortageByBucketParams(BucketType type, double bucketVolume)
{
    // For example kind 0 with 1.0 m³ is class 2 and gives 0.1; with 0.7 m³ it is class 5, outside
    // the table, and gives 0.
    return shortageByBucketParams(type, bucketVolumeTypeByVolume(bucketVolume));
}
