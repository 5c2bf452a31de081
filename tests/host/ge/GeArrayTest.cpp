/*
 * Checks AcArray, a growing array that keeps a logical length (elements in use) apart from a
 * physical length (slots allocated). Most tests build an array with make, change it and compare
 * the result of contents with a vector worked out by hand. They cover growth, insertion and
 * removal, searching, index checks, copying and moving. Several calls pass an element of the
 * array, or the array itself, as the argument, because growing or shifting can disturb the source
 * while it is being read. Strings and points stand in for elements that need more than a plain
 * integer does.
 */
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace geArrayTest
{
namespace
{

// Copies only the range from begin to end, so spare slots past the logical length never enter a
// comparison.
template <typename T, typename R> std::vector<T> contents(const AcArray<T, R>& a)
{
    return std::vector<T>(a.begin(), a.end());
}

// Starts without a buffer and appends one value at a time, so the physical length follows the
// growth rule. With the default grow length, 2 values leave 8 slots and 10 values leave 16.
AcArray<int> make(std::initializer_list<int> values, int growLength = 8)
{
    AcArray<int> a(0, growLength);
    for (int v : values)
        a.append(v);
    return a;
}

// The element type decides how elements move when the buffer grows.
static_assert(std::is_same_v<AcArrayItemCopierSelector<int>::allocator, AcArrayMemCopyReallocator<int>>);
static_assert(std::is_same_v<AcArrayItemCopierSelector<AcGePoint3d>::allocator,
                             AcArrayMemCopyReallocator<AcGePoint3d>>);
// Common library implementations let a short string point into itself, so a byte copy would leave
// it pointing at the old buffer.
static_assert(std::is_same_v<AcArrayItemCopierSelector<std::string>::allocator,
                             AcArrayObjectCopyReallocator<std::string>>);

TEST(GeArray, ConstructionSetsLengths)
{
    // The first argument only reserves slots; it creates no elements.
    const AcArray<double> a(5, 3);
    EXPECT_EQ(a.physicalLength(), 5);
    EXPECT_EQ(a.logicalLength(), 0);
    EXPECT_EQ(a.length(), 0);
    EXPECT_EQ(a.growLength(), 3);
    EXPECT_TRUE(a.isEmpty());
    // A negative length is a range error, while a grow length of 0 is an invalid argument, since
    // such an array could not be relied on to grow.
    EXPECT_THROW(AcArray<int>(-1), std::out_of_range);
    EXPECT_THROW(AcArray<int>(0, 0), std::invalid_argument);
}

// Physical length after n appends to an empty array: the array grows by the larger of the
// grow length and the logical length (hand-computed).
struct GrowthCase
{
    int growLength;
    int appends;
    int physical;
};

TEST(GeArray, AppendAnswersIndexAndGrowsByGrowLengthOrLogicalLength)
{
    // For {4, 9, 16} the buffer goes from 0 to 4, then to 8, and the ninth append adds 8 because
    // the logical length now exceeds the grow length. For {10, 21, 40} the steps are 10, 20 and
    // 40.
    const GrowthCase cases[] = {
        {4, 1, 4},    {4, 4, 4},    {4, 5, 8}, {4, 8, 8}, {4, 9, 16}, {4, 17, 32}, {10, 10, 10},
        {10, 11, 20}, {10, 21, 40}, {1, 1, 1}, {1, 2, 2}, {1, 3, 4},  {1, 5, 8},
    };
    for (const auto& c : cases)
    {
        AcArray<int> a(0, c.growLength);
        for (int i = 0; i < c.appends; ++i)
            ASSERT_EQ(a.append(i * 10), i);
        EXPECT_EQ(a.physicalLength(), c.physical) << "grow " << c.growLength << ", appends " << c.appends;
        EXPECT_EQ(a.logicalLength(), c.appends);
        for (int i = 0; i < c.appends; ++i)
            ASSERT_EQ(a[i], i * 10);
    }
}

TEST(GeArray, InsertAtShiftsAndChecksTheIndex)
{
    AcArray<int> a = make({1, 2, 3});
    // Since C++17 the object of a chained call is evaluated before its arguments, so a.length() is
    // 5 here, after the first two insertions. The index may equal the length, which appends.
    a.insertAt(0, 0).insertAt(2, 9).insertAt(a.length(), 4);
    EXPECT_EQ(contents(a), (std::vector<int>{0, 1, 9, 2, 3, 4}));
    // The array holds 6 elements, so 7 is the first index past the permitted end position.
    EXPECT_THROW(a.insertAt(7, 5), std::out_of_range);
    EXPECT_THROW(a.insertAt(-1, 5), std::out_of_range);
    EXPECT_EQ(a.length(), 6);

    // An element of the array itself, inserted while the buffer must grow.
    AcArray<int> full(2, 1);
    full.append(7);
    full.append(8);
    ASSERT_EQ(full.physicalLength(), full.length());
    // The argument refers to slot 1 of the buffer that is being replaced. If the value were read
    // only after the shift, that slot would hold 7 instead of 8.
    full.insertAt(0, full[1]);
    EXPECT_EQ(contents(full), (std::vector<int>{8, 7, 8}));
    full.append(full.first());
    EXPECT_EQ(contents(full), (std::vector<int>{8, 7, 8, 8}));
}

TEST(GeArray, RemovalsKeepThePhysicalLength)
{
    AcArray<int> a = make({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    const int physical = a.physicalLength();
    // The calls run from left to right: the 3 goes first, then the 0, then the 9.
    a.removeAt(3).removeFirst().removeLast();
    EXPECT_EQ(contents(a), (std::vector<int>{1, 2, 4, 5, 6, 7, 8}));
    // Both ends are included: indices 1 to 3 hold 2, 4 and 5. Equal ends, as in the next call,
    // remove a single element.
    a.removeSubArray(1, 3);
    EXPECT_EQ(contents(a), (std::vector<int>{1, 6, 7, 8}));
    a.removeSubArray(3, 3);
    EXPECT_EQ(contents(a), (std::vector<int>{1, 6, 7}));
    EXPECT_EQ(a.physicalLength(), physical);
    a.removeAll();
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a.physicalLength(), physical);
}

TEST(GeArray, RemoveByValueFromAStartIndex)
{
    AcArray<int> a = make({5, 1, 5, 2, 5});
    // The search starts at index 1, so the 5 at index 2 goes and the one at index 0 stays. Only
    // the first match is removed.
    EXPECT_TRUE(a.remove(5, 1));
    EXPECT_EQ(contents(a), (std::vector<int>{5, 1, 2, 5}));
    EXPECT_TRUE(a.remove(5));
    EXPECT_EQ(contents(a), (std::vector<int>{1, 2, 5}));
    EXPECT_FALSE(a.remove(7));
    // The value 1 is present, but at index 0, before the start.
    EXPECT_FALSE(a.remove(1, 1));
    EXPECT_EQ(contents(a), (std::vector<int>{1, 2, 5}));
}

TEST(GeArray, FindFromAndContainsHonourTheStart)
{
    const AcArray<int> a = make({4, 7, 4, 9});
    struct Case
    {
        // A start equal to the length, as in {9, 4, -1}, is accepted and finds nothing; only a
        // negative start is tested as an error below.
        int value, start, expected;
    } cases[] = {{4, 0, 0}, {4, 1, 2}, {4, 3, -1}, {9, 0, 3}, {9, 4, -1}, {1, 0, -1}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(a.findFrom(c.value, c.start), c.expected) << c.value << " from " << c.start;
        EXPECT_EQ(a.contains(c.value, c.start), c.expected >= 0);
        // No search can answer -99, so a write to the index on a miss would be noticed.
        int at = -99;
        EXPECT_EQ(a.find(c.value, at, c.start), c.expected >= 0);
        EXPECT_EQ(at, c.expected >= 0 ? c.expected : -99) << "a miss leaves the index alone";
    }
    EXPECT_THROW(a.findFrom(4, -1), std::out_of_range);
}

TEST(GeArray, EveryIndexIsChecked)
{
    AcArray<int> a = make({1, 2});
    const AcArray<int>& ca = a;
    AcArray<int> empty;
    // make leaves 8 slots for these 2 elements, so index 2 lies inside the buffer. The check has
    // to use the logical length.
    EXPECT_THROW(a[2], std::out_of_range);
    EXPECT_THROW(a[-1], std::out_of_range);
    EXPECT_THROW(ca[2], std::out_of_range);
    EXPECT_THROW(a.at(5), std::out_of_range);
    EXPECT_THROW(ca.at(-3), std::out_of_range);
    EXPECT_THROW(a.removeAt(2), std::out_of_range);
    EXPECT_THROW(a.swap(0, 2), std::out_of_range);
    // An end before the start is refused, and so is an end equal to the length, because the end is
    // included.
    EXPECT_THROW(a.removeSubArray(1, 0), std::out_of_range);
    EXPECT_THROW(a.removeSubArray(0, 2), std::out_of_range);
    EXPECT_THROW(empty.first(), std::out_of_range);
    EXPECT_THROW(empty.last(), std::out_of_range);
    EXPECT_THROW(empty.removeFirst(), std::out_of_range);
    EXPECT_THROW(empty.removeLast(), std::out_of_range);
    EXPECT_THROW(a.setLogicalLength(-1), std::out_of_range);
    EXPECT_THROW(a.setPhysicalLength(-1), std::out_of_range);
    EXPECT_THROW(a.setGrowLength(0), std::invalid_argument);
    EXPECT_EQ(contents(a), (std::vector<int>{1, 2})) << "failed calls change nothing";
}

TEST(GeArray, LogicalAndPhysicalLengths)
{
    AcArray<int> a = make({1, 2, 3}, 2);
    // The buffer has 4 slots at this point (2, then 2 more), so a logical length of 6 also forces
    // it to grow.
    a.setLogicalLength(6);
    EXPECT_EQ(contents(a), (std::vector<int>{1, 2, 3, 0, 0, 0})) << "new elements are value-initialised";
    EXPECT_GE(a.physicalLength(), 6);
    a.setLogicalLength(2);
    EXPECT_EQ(contents(a), (std::vector<int>{1, 2}));
    // The buffer still has room for 4, so the slots given up by the cut must be reset to 0 when
    // they come back into use.
    a.setLogicalLength(4);
    EXPECT_EQ(contents(a), (std::vector<int>{1, 2, 0, 0})) << "cut elements do not come back";

    a.setPhysicalLength(10);
    EXPECT_EQ(a.physicalLength(), 10);
    EXPECT_EQ(contents(a), (std::vector<int>{1, 2, 0, 0}));
    // Shrinking the buffer below the logical length cuts the elements too; at 0 the buffer is
    // gone, and the append further down has to start from a null pointer.
    a.setPhysicalLength(1);
    EXPECT_EQ(a.physicalLength(), 1);
    EXPECT_EQ(contents(a), (std::vector<int>{1}));
    a.setPhysicalLength(0);
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a.asArrayPtr(), nullptr);
    EXPECT_EQ(a.append(3), 0);
    EXPECT_EQ(a.setGrowLength(5).growLength(), 5);
}

TEST(GeArray, RearrangingAndAccessors)
{
    AcArray<int> a = make({1, 2, 3, 4, 5});
    a.reverse();
    EXPECT_EQ(contents(a), (std::vector<int>{5, 4, 3, 2, 1}));
    a.swap(0, 4).swap(1, 1);
    EXPECT_EQ(contents(a), (std::vector<int>{1, 4, 3, 2, 5}));
    EXPECT_EQ(a.first(), 1);
    EXPECT_EQ(a.last(), 5);
    a.first() = 10;
    a.last() = 50;
    EXPECT_EQ(a.asArrayPtr()[0], 10);
    EXPECT_EQ(a.at(4), 50);
    int sum = 0;
    for (int v : a)
        sum += v;
    EXPECT_EQ(sum, 10 + 4 + 3 + 2 + 50);
    // The value comes from the array being overwritten. The round brackets in the expected vector
    // mean five elements of value 4; braces would mean the two elements 5 and 4.
    a.setAll(a[1]);
    EXPECT_EQ(contents(a), (std::vector<int>(5, 4)));

    // An even length has no middle element that stays in place.
    AcArray<int> even = make({1, 2, 3, 4});
    even.reverse();
    EXPECT_EQ(contents(even), (std::vector<int>{4, 3, 2, 1}));
}

TEST(GeArray, CopyMoveEqualityAndAppendArray)
{
    AcArray<int> a = make({1, 2, 3});
    AcArray<int> b(a);
    EXPECT_TRUE(a == b);
    b[0] = 9;
    EXPECT_FALSE(a == b) << "a copy owns its elements";
    EXPECT_EQ(a[0], 1);

    AcArray<int> longer = make({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // The target is longer than the source, so equality afterwards shows that the nine surplus
    // elements no longer count.
    longer = a;
    EXPECT_TRUE(longer == a);
    EXPECT_FALSE(longer == make({1, 2}));

    AcArray<int> moved(std::move(b));
    EXPECT_EQ(contents(moved), (std::vector<int>{9, 2, 3}));
    EXPECT_TRUE(b.isEmpty());
    // A moved-from array must remain usable as the target of an assignment.
    b = std::move(moved);
    EXPECT_EQ(contents(b), (std::vector<int>{9, 2, 3}));

    a.append(b);
    EXPECT_EQ(contents(a), (std::vector<int>{1, 2, 3, 9, 2, 3}));
    // Source and target are the same array, and going from 6 to 12 elements exceeds the 8 slots,
    // so the buffer is replaced while it is also the source.
    a.append(a);
    EXPECT_EQ(contents(a), (std::vector<int>{1, 2, 3, 9, 2, 3, 1, 2, 3, 9, 2, 3}));
    a.append(AcArray<int>());
    EXPECT_EQ(a.length(), 12);
}

// Strings need the element-wise reallocator: growing, inserting and removing must keep
// them intact (the sanitizers see any byte copy of a string).
TEST(GeArray, ObjectElementsSurviveGrowthAndRemoval)
{
    // A grow length of 1 makes the buffer move often: its sizes run 1, 2, 4, 8, 16, 32 and 64 over
    // the 40 appends.
    AcArray<std::string> a(0, 1);
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i)
    {
        const std::string s = "element number " + std::to_string(i) + " with a long enough tail";
        a.append(s);
        expected.push_back(s);
    }
    // There are 64 slots for 40 elements, so nothing is reallocated. The shift itself moves the
    // source string from index 39 to 40.
    a.insertAt(0, a[39]);
    expected.insert(expected.begin(), expected[39]);
    a.removeSubArray(5, 9);
    // erase leaves out its end iterator, so begin + 10 matches the included end index 9 above.
    expected.erase(expected.begin() + 5, expected.begin() + 10);
    a.removeAt(1);
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(contents(a), expected);
    // This string occurs once, so removal by value takes index 3. The first string would be a poor
    // choice for a general check, since the insertion made it a duplicate of the last.
    EXPECT_TRUE(a.remove(expected[3]));
    expected.erase(expected.begin() + 3);
    EXPECT_EQ(contents(a), expected);

    AcArray<std::string> copy;
    copy = a;
    // Cutting the copy must destroy only its own strings; the source is compared again below.
    copy.setPhysicalLength(3);
    EXPECT_EQ(contents(copy), std::vector<std::string>(expected.begin(), expected.begin() + 3));
    EXPECT_EQ(contents(a), expected);
}

TEST(GeArray, PointArraysCompareWithTheGlobalTolerance)
{
    AcGePoint2dArray points;
    points.append(AcGePoint2d(1.0, 2.0));
    points.append(AcGePoint2d(3.0, 4.0));
    int at = -1;
    // Points match within a tolerance: a difference of 1e-12 is accepted and one of 1e-6 is not.
    EXPECT_TRUE(points.find(AcGePoint2d(3.0, 4.0 + 1e-12), at));
    EXPECT_EQ(at, 1);
    EXPECT_FALSE(points.contains(AcGePoint2d(3.0, 4.0 + 1e-6)));
}

} // namespace
} // namespace geArrayTest
