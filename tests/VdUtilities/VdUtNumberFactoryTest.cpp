// Number sets and range texts: parsing, checking and printing against hand-written texts, and
// the list's edits on sorted and unsorted lists.

#include "VdUtNumberFactory.h"

#include "mfc/CStringArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vdUtNumberFactoryTest
{
namespace
{
AcArray<int> arrayOf(const std::vector<int>& values)
{
    AcArray<int> array;
    for (int v : values)
        array.append(v);
    return array;
}

// Reads through count() and operator[] in the list's own order, so comparisons also check sorting
// and repeats.
std::vector<int> valuesOf(const VdUtNumberFactory& factory)
{
    std::vector<int> values;
    for (int i = 0; i < factory.count(); ++i)
        values.push_back(factory[i]);
    return values;
}

std::vector<int> range(int from, int to)
{
    std::vector<int> values;
    for (int v = from; v <= to; ++v)
        values.push_back(v);
    return values;
}

struct SelectCase
{
    const wchar_t* text;
    std::vector<int> selected; // from the list 1..10; empty with ok false for an error
    bool ok;
};

class VdUtNumberFactorySelectTest : public ::testing::TestWithParam<SelectCase>
{
};

// isHasError returns 1 for a bad text, while getFactoryFromString returns 1 for a good one. Both
// flag values must give the same selection.
TEST_P(VdUtNumberFactorySelectTest, SelectsTheNumbersOfTheListInTheRanges)
{
    const SelectCase& c = GetParam();
    EXPECT_EQ(VdUtNumberFactory::isHasError(c.text), c.ok ? 0 : 1) << c.text;
    for (int flag : {0, 1})
    {
        VdUtNumberFactory list(arrayOf(range(1, 10)));
        // Starting with numbers the list does not hold shows that the old result is replaced, and
        // that it is emptied when the text is bad.
        VdUtNumberFactory result(arrayOf({42, 43}));
        EXPECT_EQ(list.getFactoryFromString(c.text, result, nullptr, flag), c.ok ? 1 : 0) << c.text;
        EXPECT_EQ(valuesOf(result), c.selected) << c.text << " flag " << flag;
        EXPECT_EQ(valuesOf(list), range(1, 10)); // the list itself is not changed
    }
}

// A valid text may select nothing: "0012" reads as decimal 12, which is off the list; as octal it
// would be 10 and be selected. "1-5,3-7" yields 3, 4 and 5 once per range, in sorted order. The
// tests are named by index because the texts hold characters that GoogleTest names cannot contain.
INSTANTIATE_TEST_SUITE_P(
    Texts, VdUtNumberFactorySelectTest,
    ::testing::Values(SelectCase{L"1-3,5,7-9", {1, 2, 3, 5, 7, 8, 9}, true},
                      SelectCase{L"5-1", {1, 2, 3, 4, 5}, true},              // backwards
                      SelectCase{L"1 0", {10}, true},                         // blanks inside numbers
                      SelectCase{L" 2 - 4 , 9 ", {2, 3, 4, 9}, true},
                      SelectCase{L",,3,,,6,", {3, 6}, true},                  // leading, doubled, trailing
                      SelectCase{L"1-5,3-7", {1, 2, 3, 3, 4, 4, 5, 5, 6, 7}, true}, // overlaps repeat
                      SelectCase{L"8-20,0,11", {8, 9, 10}, true},             // numbers off the list
                      SelectCase{L"0012", {}, true},
                      SelectCase{L"", {}, false},
                      SelectCase{L"   ", {}, false},
                      SelectCase{L",,,", {}, false},
                      SelectCase{L"-5", {}, false},
                      SelectCase{L"5-", {}, false},
                      SelectCase{L"1--5", {}, false},
                      SelectCase{L"1-3-5", {}, false},
                      SelectCase{L"1,a", {}, false},
                      SelectCase{L"1;2", {}, false},
                      SelectCase{L"1\t2", {}, false},                          // only blanks are dropped
                      SelectCase{L"1,2-", {}, false}),                         // an error anywhere
    [](const ::testing::TestParamInfo<SelectCase>& info) { return "case" + std::to_string(info.index); });

TEST(VdUtNumberFactoryTest, AnEmptyListSelectsNothingButStillChecksTheText)
{
    VdUtNumberFactory empty;
    VdUtNumberFactory result(arrayOf({1}));
    // The return value 1 speaks for the text, not for the selection, which is empty here.
    EXPECT_EQ(empty.getFactoryFromString(L"1-5", result, nullptr, 0), 1);
    EXPECT_EQ(result.count(), 0);
    EXPECT_EQ(empty.getFactoryFromString(L"x", result, nullptr, 1), 0);
}

TEST(VdUtNumberFactoryTest, TheResultMayBeTheListItself)
{
    VdUtNumberFactory list(arrayOf(range(1, 10)));
    // Source and result are one object, so the numbers have to be picked before the old contents
    // are given up; otherwise nothing would be left to select.
    EXPECT_EQ(list.getFactoryFromString(L"2-3,9", list, nullptr, 1), 1);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{2, 3, 9}));
}

TEST(VdUtNumberFactoryTest, PrintsTheListAsARangeTextThatReadsBack)
{
    struct Case
    {
        std::vector<int> numbers;
        const wchar_t* text;
    };
    // Two neighbours are already printed as a range, as in "7-8". Order and repeats do not matter:
    // 9, 1, 3, 2, 3, 9 becomes "1-3,9".
    const Case cases[] = {
        {{}, L""},
        {{4}, L"4"},
        {{7, 8}, L"7-8"},
        {{1, 2, 3, 5, 7, 8}, L"1-3,5,7-8"},
        {{9, 1, 3, 2, 3, 9}, L"1-3,9"}, // unsorted, with repeats
        {{1, 3, 5}, L"1,3,5"},
        {{1999999, 2000000, 1}, L"1,1999999-2000000"},
    };
    for (const Case& c : cases)
    {
        VdUtNumberFactory list(arrayOf(c.numbers));
        const CString text = list.stringOfUsedNumbers();
        EXPECT_STREQ(text, c.text);
        // An empty text counts as an error when parsed, so the empty list cannot be read back.
        if (c.numbers.empty())
            continue;
        // Read back over the whole range of numbers, the text selects exactly the list.
        VdUtNumberFactory all(arrayOf(range(1, 30)));
        // Needed by the last case; adding just these two avoids a list of two million numbers.
        all.append(arrayOf({1999999, 2000000}));
        VdUtNumberFactory back;
        EXPECT_EQ(all.getFactoryFromString(text, back, nullptr, 0), 1) << c.text;
        VdUtNumberFactory expected(arrayOf(c.numbers));
        // The text names each number once, so the repeats must leave the expected list too: 9, 1,
        // 3, 2, 3, 9 is compared as 1, 2, 3, 9.
        expected.removeDuplicates();
        EXPECT_EQ(valuesOf(back), valuesOf(expected)) << c.text;
    }
}

TEST(VdUtNumberFactoryTest, RemovesDuplicatesAndTellsWhetherThereWereAny)
{
    VdUtNumberFactory repeats(arrayOf({1, 2, 2, 3}));
    EXPECT_EQ(repeats.removeDuplicates(), 1);
    EXPECT_EQ(valuesOf(repeats), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(repeats.removeDuplicates(), 0);

    VdUtNumberFactory distinct(arrayOf({3, 1, 2}));
    EXPECT_EQ(distinct.removeDuplicates(), 0);
    EXPECT_EQ(valuesOf(distinct), (std::vector<int>{1, 2, 3}));

    VdUtNumberFactory empty;
    EXPECT_EQ(empty.removeDuplicates(), 0);

    // Numbers beyond the last one meant for the lists are kept, not lost.
    const int beyond = VdUtNumberFactory::LAST_NUMBER + 1;
    VdUtNumberFactory large(arrayOf({beyond + 5, beyond, 7, 7, beyond}));
    // The result is a flag, not a count: one 7 and one beyond are both dropped, yet it is 1.
    EXPECT_EQ(large.removeDuplicates(), 1);
    EXPECT_EQ(valuesOf(large), (std::vector<int>{7, beyond, beyond + 5}));
}

TEST(VdUtNumberFactoryTest, AppendAndRemoveKeepTheListRight)
{
    VdUtNumberFactory list(arrayOf({5, 1, 3}));
    EXPECT_EQ(valuesOf(list), (std::vector<int>{1, 3, 5}));
    list.append(3);
    list.append(4);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{1, 3, 4, 5}));
    list.append(arrayOf({6, 1, 6, 2}));
    // 1 is held already; the repeated 6 is added twice.
    EXPECT_EQ(valuesOf(list), (std::vector<int>{1, 2, 3, 4, 5, 6, 6}));
    // Takes out one of the two sixes; removing 9, which is not held, changes nothing.
    list.remove(6);
    list.remove(9);
    list.remove(1);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{2, 3, 4, 5, 6}));
    // find returns the zero-based position, here in 2, 3, 4, 5, 6, or -1 for a number not held.
    EXPECT_EQ(list.find(4), 2);
    EXPECT_EQ(list.find(7), -1);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.find(4), -1);
}

TEST(VdUtNumberFactoryTest, EditsOfAnUnsortedListFindWhatItHolds)
{
    // Grown by init(n), the list holds 3, 5, 0, 0: not in order.
    VdUtNumberFactory list(arrayOf({5, 3}));
    // Growing appends zeros without sorting, so a search that relied on ascending order could miss
    // them. Finding, removing and appending must work in this state as well.
    EXPECT_EQ(list.init(4), 1);
    ASSERT_EQ(valuesOf(list), (std::vector<int>{3, 5, 0, 0}));
    EXPECT_EQ(list.find(0), 2);
    list.remove(0);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{3, 5, 0})); // order kept
    list.remove(3);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{5, 0}));
    list.append(0); // held already: nothing changes
    EXPECT_EQ(valuesOf(list), (std::vector<int>{5, 0}));
    // A number not yet held is added and the whole list comes out sorted: 5, 0 becomes 0, 1, 5.
    list.append(1);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{0, 1, 5}));

    VdUtNumberFactory other(arrayOf({8, 2}));
    other.init(3);
    // The list is 2, 8, 0 here. 0 and 2 are found despite the order, so just 9 is added, and the
    // list ends up sorted.
    other.append(arrayOf({0, 2, 9}));
    EXPECT_EQ(valuesOf(other), (std::vector<int>{0, 2, 8, 9}));
}

TEST(VdUtNumberFactoryTest, InitWithACountKeepsTheFirstEntriesAndZeroesTheRest)
{
    VdUtNumberFactory list(arrayOf({7, 8, 9}));
    list.init(2);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{7, 8}));
    // The 9 cut off by init(2) does not return: the new places are zero.
    list.init(5);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{7, 8, 0, 0, 0}));
    list.init(-3);
    EXPECT_EQ(list.count(), 0);
    // Regrowing over storage that held numbers shows no stale values.
    VdUtNumberFactory reused(arrayOf({11, 12, 13, 14}));
    reused.init(0);
    reused.init(4);
    EXPECT_EQ(valuesOf(reused), (std::vector<int>{0, 0, 0, 0}));
    // An int argument is a count, not a number to hold.
    EXPECT_EQ(valuesOf(VdUtNumberFactory(3)), (std::vector<int>{0, 0, 0}));
}

TEST(VdUtNumberFactoryTest, MadeFromTextsAndCopied)
{
    CStringArray texts;
    texts.Add(L"12");
    texts.Add(L" 3");
    texts.Add(L"x");
    VdUtNumberFactory list(texts);
    // The leading blank is skipped, and "x" becomes 0 instead of being left out.
    EXPECT_EQ(valuesOf(list), (std::vector<int>{0, 3, 12}));

    VdUtNumberFactory copy(list);
    VdUtNumberFactory assigned;
    assigned = list;
    // Changing the source after copying shows that neither copy shares its numbers.
    list.append(7);
    EXPECT_EQ(valuesOf(copy), (std::vector<int>{0, 3, 12}));
    EXPECT_EQ(valuesOf(assigned), (std::vector<int>{0, 3, 12}));
    EXPECT_EQ(copy.find(12), 2);
}

TEST(VdUtNumberFactoryTest, ComparisonsOrderInts)
{
    // Must be ascending, because the expected results are derived from the indices. The
    // comparisons must return exactly -1, 0 or 1, not merely the right sign.
    const int values[] = {-5, 0, 7};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            const int expected = i < j ? -1 : (i == j ? 0 : 1);
            EXPECT_EQ(VdUtNumberFactory::compareSort(&values[i], &values[j]), expected);
            EXPECT_EQ(VdUtNumberFactory::compareFind(&values[i], &values[j]), expected);
        }
}
} // namespace
} // namespace vdUtNumberFactoryTest
