// The trench's lists of segments and pits: numbering by two separate counters that never reuse
// a number, positions that follow insertions and removals, copies put after their source, the
// need-to-update flag, and the excavator bucket shortage table with its capacity classes.

#include "TrenchRecordsTest.h"
#include "VdDbNetTrench.h"
#include "VdRsNetTrenchDitch.h"
#include "VdRsNetTrenchSegment.h"

#include <gtest/gtest.h>

#include <vector>

namespace vdDbNetTrenchRecordsTest
{
namespace
{
using trenchRecordsTest::TrenchRecordsTest;

// gtest constructs a new fixture object for each test, and the tests below count on m_trench
// starting empty with both counters at zero.
class VdDbNetTrenchRecordsTest : public TrenchRecordsTest
{
protected:
    // Collects the numbers in list order, so one comparison shows which segments are left and
    // where they stand. segmentNumber() is the count of segments, while number() is the label a
    // segment keeps when its position changes.
    std::vector<int> segmentNumbers() const
    {
        std::vector<int> numbers;
        for (int i = 0; i < m_trench.segmentNumber(); ++i)
            numbers.push_back(m_trench.segmentAt(i)->number());
        return numbers;
    }
};

TEST_F(VdDbNetTrenchRecordsTest, SegmentsAreNumberedOnceAndFoundByNumberOrIndex)
{
    EXPECT_EQ(m_trench.createNewSegment()->number(), 0);
    EXPECT_EQ(m_trench.createNewSegment()->number(), 1);
    // This moves segment 1 to index 0. From here numbers and indexes differ, so a lookup that
    // mixed them up would fail below.
    m_trench.removeSegmentByNumber(0);
    VdRsNetTrenchSegment* third = m_trench.createNewSegment();
    EXPECT_EQ(third->number(), 2); // never reused
    EXPECT_EQ(third->ownerDbObject(), &m_trench);
    EXPECT_EQ(segmentNumbers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(m_trench.segmentByNumber(2), third);
    EXPECT_EQ(m_trench.segmentIndexByNumber(2), 1);
    EXPECT_EQ(m_trench.segmentIndexByNumber(0), -1);
    EXPECT_EQ(m_trench.segmentByNumber(7), nullptr);
    // With two segments left, -1 and 2 are the nearest indexes outside the list on either side.
    for (const int index : {-1, 2})
        EXPECT_EQ(m_trench.segmentAt(index), nullptr) << index;
}

TEST_F(VdDbNetTrenchRecordsTest, CopiesGoRightAfterTheirSourceOrAtTheEnd)
{
    // The description gives the copy something to carry over. The numbers run from 0 to 4, so the
    // next one handed out is 5.
    for (int i = 0; i < 5; ++i)
        m_trench.createNewSegment()->setDescription(L"s");
    VdRsNetTrenchSegment* source = m_trench.segmentAt(2);
    // The source stands at index 2, so its copy lands at index 3 and pushes segments 3 and 4 back.
    // It takes the new number 5, not the source's 2.
    VdRsNetTrenchSegment* inserted = m_trench.createNewSegment(source, 1);
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(m_trench.segmentAt(3), inserted);
    EXPECT_EQ(inserted->number(), 5);
    EXPECT_EQ(inserted->description(), CString(L"s"));
    // With 0 as the second argument the source's position does not matter: six segments are
    // present, so the copy goes to index 6.
    VdRsNetTrenchSegment* appended = m_trench.createNewSegment(source, 0);
    EXPECT_EQ(m_trench.segmentAt(6), appended);
    EXPECT_EQ(segmentNumbers(), (std::vector<int>{0, 1, 2, 5, 3, 4, 6}));

    // A segment of another trench is not copied here.
    VdDbNetTrench other;
    EXPECT_EQ(m_trench.createNewSegment(other.createNewSegment(), 1), nullptr);
    EXPECT_EQ(m_trench.segmentNumber(), 7);
}

TEST_F(VdDbNetTrenchRecordsTest, RemovalsSetTheUpdateFlagOnlyWhenSomethingWent)
{
    VdRsNetTrenchSegment* first = m_trench.createNewSegment();
    m_trench.createNewSegment();
    m_trench.createNewDitch();
    // Clears whatever the creations left in the flag, so that the next check sees the removals
    // alone.
    m_trench.setNeedToUpdate(0);
    // Absent records: nothing changes.
    m_trench.removeSegmentAt(5);
    m_trench.removeSegmentByNumber(9);
    m_trench.removeDitchAt(-1);
    m_trench.removeDitchByNumber(4);
    VdDbNetTrench other;
    m_trench.removeSegment(other.createNewSegment());
    EXPECT_EQ(m_trench.needToUpdate(), 0);
    EXPECT_EQ(m_trench.segmentNumber(), 2);

    m_trench.removeSegment(first);
    EXPECT_EQ(m_trench.needToUpdate(), 1);
    // Cleared again, so the pit's removal has to set the flag by itself.
    m_trench.setNeedToUpdate(0);
    m_trench.removeDitchAt(0);
    EXPECT_EQ(m_trench.needToUpdate(), 1);
    EXPECT_EQ(m_trench.segmentNumber(), 1);
    EXPECT_EQ(m_trench.ditchNumber(), 0);
}

TEST_F(VdDbNetTrenchRecordsTest, PitsHaveTheirOwnCounterAndPositions)
{
    m_trench.createNewSegment();
    m_trench.createNewSegment();
    std::vector<VdRsNetTrenchDitch*> pits;
    for (int i = 0; i < 3; ++i)
        pits.push_back(m_trench.createNewDitch());
    EXPECT_EQ(pits[0]->number(), 0); // segments do not count
    EXPECT_EQ(pits[2]->number(), 2);
    // Pit 1 moves to index 0 and pit 2 to index 1, which leaves index 2 empty.
    m_trench.removeDitchAt(0);
    EXPECT_EQ(m_trench.ditchIndexByNumber(1), 0);
    EXPECT_EQ(m_trench.ditchByNumber(2), pits[2]);
    EXPECT_EQ(m_trench.ditchAt(2), nullptr);
    m_trench.removeDitch(pits[2]);
    EXPECT_EQ(m_trench.ditchNumber(), 1);
    // One pit is left, but three numbers were given out, so the next is 3 and not the count.
    EXPECT_EQ(m_trench.createNewDitch()->number(), 3);
}

TEST(VdDbNetTrenchShortageTest, TableByKindAndClass)
{
    using T = VdDbNetTrench;
    struct Case
    {
        int kind;
        int volumeClass;
        double shortage;
    };
    // Each row is kind, class, shortage. Kind 1 has zero for classes 3 and 4 although both classes
    // exist. Class 5, class 6 and kinds outside 0 to 2 also answer zero.
    const Case cases[] = {{0, 0, 0.05}, {1, 0, 0.1}, {2, 0, 0.15}, {0, 1, 0.1},  {1, 1, 0.15},
                          {2, 1, 0.2},  {0, 2, 0.1}, {1, 2, 0.2},  {2, 2, 0.25}, {0, 3, 0.15},
                          {1, 3, 0.0},  {2, 3, 0.3}, {0, 4, 0.2},  {1, 4, 0.0},  {2, 4, 0.3},
                          {0, 5, 0.0},  {2, 5, 0.0}, {3, 0, 0.0},  {-1, 1, 0.0}, {0, 6, 0.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(T::shortageByBucketParams(static_cast<T::BucketType>(c.kind),
                                                   static_cast<T::BucketVolumeType>(c.volumeClass)),
                         c.shortage)
            << c.kind << " " << c.volumeClass;
}

TEST(VdDbNetTrenchShortageTest, CapacitiesAreClassedWithBothEndsOfEachBand)
{
    using T = VdDbNetTrench;
    struct Case
    {
        double capacity;
        int volumeClass;
    };
    // The bands are 0.25 to 0.4, 0.5 to 0.65, 0.8 to 1.25, 1.5 to 2.5 and 3 to 5, for classes 0 to
    // 4. The gaps between them belong to class 5: 0.65 is still class 1, but 0.7 is class 5.
    const Case cases[] = {{0.25, 0}, {0.4, 0},  {0.45, 5}, {0.5, 1}, {0.65, 1}, {0.7, 5},
                          {0.8, 2},  {1.25, 2}, {1.4, 5},  {1.5, 3}, {2.5, 3},  {2.75, 5},
                          {3.0, 4},  {5.0, 4},  {5.01, 5}, {0.1, 5}, {-1.0, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(T::bucketVolumeTypeByVolume(c.capacity), c.volumeClass) << c.capacity;
    // This overload classes the capacity first: 4.0 is class 4, 2.0 is class 3, and 0.45 falls in
    // a gap, so its zero comes from class 5.
    EXPECT_DOUBLE_EQ(T::shortageByBucketParams(T::kBucketKind2, 4.0), 0.3);
    EXPECT_DOUBLE_EQ(T::shortageByBucketParams(T::kBucketKind1, 2.0), 0.0);
    EXPECT_DOUBLE_EQ(T::shortageByBucketParams(T::kBucketKind0, 0.45), 0.0);
    // One capacity from each band, classes 0 to 4 in turn, so the zero must come from the bucket
    // kind and not from a capacity without a class.
    for (const double capacity : {0.3, 0.6, 1.0, 2.0, 4.0})
        EXPECT_DOUBLE_EQ(T::shortageByBucketParams(T::kBucketNone, capacity), 0.0);
}
} // namespace
} // namespace vdDbNetTrenchRecordsTest
