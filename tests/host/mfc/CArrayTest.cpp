/*
 * Tests CArray and the typed arrays built on it by editing an array and comparing its contents
 * with a written-out list or with a std::vector that receives the same edits. Much of it concerns
 * the memory block behind the array: growing, shrinking, growing again, and arguments that refer
 * to elements of the array being changed. Strings kept on the heap run through the same paths as
 * ints, to show elements that were moved or cleared wrongly. Refused calls must throw and leave
 * the contents alone.
 */
#include "mfc/CArray.h"
#include "mfc/CByteArray.h"
#include "mfc/CDWordArray.h"
#include "mfc/CException.h"
#include "mfc/CObArray.h"
#include "mfc/CPtrArray.h"
#include "mfc/CStringArray.h"
#include "mfc/CUIntArray.h"
#include "mfc/CWordArray.h"

#include "MfcThrows.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace cArrayTest
{
namespace
{
// Copies the elements out, so the result stays valid when a later edit moves the block. An empty
// array gives an empty vector, even when GetData is null.
template <class TYPE, class ARG_TYPE> std::vector<TYPE> contents(const CArray<TYPE, ARG_TYPE>& array)
{
    return std::vector<TYPE>(array.GetData(), array.GetData() + array.GetSize());
}

void fill(CArray<int, int>& array, std::initializer_list<int> values)
{
    array.RemoveAll();
    for (int value : values)
    {
        array.Add(value);
    }
}

// A string long enough to live on the heap, so a copy done with the wrong bytes shows.
CString longText(int n)
{
    CString text;
    // The number makes the texts differ, so an element that lands at the wrong index shows too.
    text.Format(L"element %d with text that does not fit in a small-string buffer", n);
    return text;
}
} // namespace

TEST(CArray, SetSizeKeepsContentsAndValueInitialisesNewElements)
{
    CArray<int, int> numbers;
    EXPECT_TRUE(numbers.IsEmpty());
    EXPECT_EQ(numbers.GetUpperBound(), -1);
    numbers.SetSize(3);
    EXPECT_EQ(contents(numbers), (std::vector<int>{0, 0, 0}));
    numbers[0] = 10;
    numbers[1] = 11;
    numbers[2] = 12;

    // Grow with an explicit grow-by, then past the block with the default rule.
    numbers.SetSize(5, 2);
    EXPECT_EQ(contents(numbers), (std::vector<int>{10, 11, 12, 0, 0}));
    numbers.SetSize(40, 0);
    EXPECT_EQ(numbers.GetSize(), 40);
    EXPECT_EQ(numbers.GetCount(), 40);
    EXPECT_EQ(numbers.GetUpperBound(), 39);
    EXPECT_EQ(numbers[2], 12);
    EXPECT_EQ(numbers[39], 0);

    // Shrinking keeps the block; growing inside it again must not bring back the old values.
    for (int i = 0; i < 40; ++i)
    {
        // Fills the block with nonzero values, so leftovers would be visible. After the shrink to
        // 2, the slots that come back held 102 to 105 and must read 0.
        numbers[i] = 100 + i;
    }
    numbers.SetSize(2);
    numbers.SetSize(6);
    EXPECT_EQ(contents(numbers), (std::vector<int>{100, 101, 0, 0, 0, 0}));

    numbers.FreeExtra();
    EXPECT_EQ(contents(numbers), (std::vector<int>{100, 101, 0, 0, 0, 0}));
    // FreeExtra gave up the spare room, so this Add has to grow the block again.
    numbers.Add(7);
    EXPECT_EQ(numbers.GetSize(), 7);
    EXPECT_EQ(numbers[6], 7);

    numbers.RemoveAll();
    EXPECT_TRUE(numbers.IsEmpty());
    // With no elements left FreeExtra releases the block itself, which is why GetData is null.
    numbers.FreeExtra();
    EXPECT_EQ(numbers.GetData(), nullptr);
}

// The default growth is geometric: filling an array one element at a time moves the block a
// logarithmic number of times (a step bounded by 1024 elements moved it about 2000 times for two
// million elements, copying each element a thousand times over). An explicit grow-by is kept.
TEST(CArray, AddingOneByOneMovesTheBlockLogarithmicallyOften)
{
    // Counts moves by watching the address of the data. The step from the null pointer of an empty
    // array to the first block counts as one.
    const auto moves = [](CArray<int>& numbers, int count)
    {
        int moved = 0;
        const int* block = numbers.GetData();
        for (int i = 0; i < count; ++i)
        {
            numbers.Add(i);
            if (numbers.GetData() != block)
            {
                ++moved;
                block = numbers.GetData();
            }
        }
        return moved;
    };
    CArray<int> numbers;
    // Doubling reaches two million in 21 steps and growth by half in about 36, so 40 allows
    // either, while a fixed step would exceed it by far.
    EXPECT_LE(moves(numbers, 2000000), 40);
    ASSERT_EQ(numbers.GetSize(), 2000000);
    EXPECT_EQ(numbers[0], 0);
    EXPECT_EQ(numbers[1999999], 1999999);

    CArray<int> stepped;
    // Size 0 sets the grow-by before there are elements. Blocks of 1000, 2000 and so on up to
    // 10000 make ten moves.
    stepped.SetSize(0, 1000);
    EXPECT_EQ(moves(stepped, 10000), 10);
}

TEST(CArray, ShrinkAndRegrowGivesEmptyStrings)
{
    CArray<CString> strings;
    // The grow-by of 16 leaves spare room, so the shrink and regrowth below can stay in one block.
    // The strings cut off there must be destroyed and built afresh as empty ones.
    strings.SetSize(4, 16);
    for (int i = 0; i < 4; ++i)
    {
        strings[i] = longText(i);
    }
    strings.SetSize(1);
    strings.SetSize(3);
    EXPECT_EQ(strings[0], longText(0));
    EXPECT_TRUE(strings[1].IsEmpty());
    EXPECT_TRUE(strings[2].IsEmpty());
}

// Random edits checked against std::vector: every grow-by, insertion, removal and growth path
// must leave the same contents. Run with ints and with heap-allocated strings.
template <class TYPE> void runAgainstModel(std::function<TYPE(int)> make)
{
    // A fixed seed repeats the same edits in each run, so the step number in a failure message
    // leads back to the same state.
    std::mt19937 random(1234);
    CArray<TYPE> array;
    std::vector<TYPE> model;
    for (int step = 0; step < 3000; ++step)
    {
        const int size = static_cast<int>(model.size());
        const TYPE value = make(step);
        switch (random() % 8)
        {
        case 0:
        case 1:
            // Add returns the index of the new element, which is the size before the call.
            EXPECT_EQ(array.Add(value), size);
            model.push_back(value);
            break;
        case 2:
        {
            // The index may go up to two past the end. With size 5 and index 7 the array must fill
            // slots 5 and 6 itself; the model is resized first, since vector::insert cannot leave
            // a gap.
            const int index = static_cast<int>(random() % (size + 3));
            const int count = 1 + static_cast<int>(random() % 3);
            array.InsertAt(index, value, count);
            if (index > size)
            {
                model.resize(index);
            }
            model.insert(model.begin() + index, count, value);
            break;
        }
        case 3:
            // An empty array is skipped, because the index is taken modulo the size.
            if (size > 0)
            {
                const int index = static_cast<int>(random() % size);
                // Ranges from 0 to the number of elements after index, so removing nothing and
                // removing the whole tail both occur.
                const int count = static_cast<int>(random() % (size - index + 1));
                array.RemoveAt(index, count);
                model.erase(model.begin() + index, model.begin() + index + count);
            }
            break;
        case 4:
        {
            const int newSize = static_cast<int>(random() % 60);
            // The grow-by runs from -1 to 4, mixing explicit steps with the special values 0 and
            // -1.
            array.SetSize(newSize, static_cast<int>(random() % 6) - 1);
            model.resize(newSize);
            break;
        }
        case 5:
        {
            const int index = static_cast<int>(random() % (size + 4));
            array.SetAtGrow(index, value);
            if (index >= size)
            {
                model.resize(index + 1);
            }
            model[index] = value;
            break;
        }
        case 6:
            array.FreeExtra();
            break;
        case 7:
            if (size > 0)
            {
                const int index = static_cast<int>(random() % size);
                array.SetAt(index, value);
                model[index] = value;
            }
            break;
        }
        // Stops at the first difference, because the steps after it would fail for the same
        // reason.
        ASSERT_EQ(contents(array), model) << "step " << step;
    }
}

TEST(CArray, RandomEditsMatchVectorForInts)
{
    // Adding one keeps 0 out of the inserted values, so a zero in the array can come from a filled
    // gap alone.
    runAgainstModel<int>([](int n) { return n + 1; });
}

TEST(CArray, RandomEditsMatchVectorForStrings)
{
    runAgainstModel<CString>([](int n) { return longText(n); });
}

TEST(CArray, InsertAtAndRemoveAtTable)
{
    struct Case
    {
        const char* name;
        std::function<void(CArray<int, int>&)> edit;
        std::vector<int> expected;
    };
    // The start is 0 to 4, value equal to index, so the lists show directly where elements went.
    // For the array's own element, a[4] refers into the block being shifted, and its value 4 must
    // be saved first. RemoveAt(5, 0) is valid at the end, whereas removing one element there
    // throws in the next test.
    const Case cases[] = {
        {"insert at head", [](auto& a) { a.InsertAt(0, 9); }, {9, 0, 1, 2, 3, 4}},
        {"insert three inside", [](auto& a) { a.InsertAt(2, 9, 3); }, {0, 1, 9, 9, 9, 2, 3, 4}},
        {"insert at end", [](auto& a) { a.InsertAt(5, 9); }, {0, 1, 2, 3, 4, 9}},
        {"insert past end fills the gap", [](auto& a) { a.InsertAt(7, 9, 2); }, {0, 1, 2, 3, 4, 0, 0, 9, 9}},
        {"insert own element", [](auto& a) { a.InsertAt(1, a[4], 2); }, {0, 4, 4, 1, 2, 3, 4}},
        {"remove head", [](auto& a) { a.RemoveAt(0); }, {1, 2, 3, 4}},
        {"remove middle run", [](auto& a) { a.RemoveAt(1, 3); }, {0, 4}},
        {"remove last", [](auto& a) { a.RemoveAt(4); }, {0, 1, 2, 3}},
        {"remove all", [](auto& a) { a.RemoveAt(0, 5); }, {}},
        {"remove none at end", [](auto& a) { a.RemoveAt(5, 0); }, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases)
    {
        CArray<int, int> array;
        fill(array, {0, 1, 2, 3, 4});
        c.edit(array);
        EXPECT_EQ(contents(array), c.expected) << c.name;
    }
}

TEST(CArray, InvalidIndexSizeOrCountThrowsAndChangesNothing)
{
    struct Case
    {
        const char* name;
        std::function<void(CArray<int, int>&)> call;
    };
    // The array has five elements, so 5 is the first bad index. The lambdas taking const auto&
    // reach the const overloads.
    const Case cases[] = {
        {"GetAt(-1)", [](auto& a) { a.GetAt(-1); }},
        {"GetAt(size)", [](auto& a) { a.GetAt(5); }},
        {"const GetAt(size)", [](const auto& a) { a.GetAt(5); }},
        {"SetAt(size)", [](auto& a) { a.SetAt(5, 1); }},
        {"ElementAt(size)", [](auto& a) { a.ElementAt(5); }},
        {"operator[](-1)", [](auto& a) { a[-1] = 3; }},
        {"const operator[](size)", [](const auto& a) { (void)a[5]; }},
        {"RemoveAt(-1)", [](auto& a) { a.RemoveAt(-1); }},
        {"RemoveAt(size)", [](auto& a) { a.RemoveAt(5); }},
        {"RemoveAt past the end", [](auto& a) { a.RemoveAt(4, 2); }},
        {"RemoveAt negative count", [](auto& a) { a.RemoveAt(0, -1); }},
        {"InsertAt(-1)", [](auto& a) { a.InsertAt(-1, 1); }},
        {"InsertAt count 0", [](auto& a) { a.InsertAt(0, 1, 0); }},
        {"InsertAt array at -1", [](auto& a) { a.InsertAt(-1, &a); }},
        {"InsertAt null array", [](auto& a) { a.InsertAt(0, nullptr); }},
        {"SetSize(-1)", [](auto& a) { a.SetSize(-1); }},
        {"SetAtGrow(-1)", [](auto& a) { a.SetAtGrow(-1, 1); }},
        {"Append itself", [](auto& a) { a.Append(a); }},
    };
    for (const Case& c : cases)
    {
        CArray<int, int> array;
        fill(array, {0, 1, 2, 3, 4});
        EXPECT_TRUE(throwsInvalidArg([&] { c.call(array); })) << c.name;
        // The arguments must be checked before an element is touched, so even RemoveAt(4, 2),
        // whose first element exists, removes nothing.
        EXPECT_EQ(contents(array), (std::vector<int>{0, 1, 2, 3, 4})) << c.name;
    }
}

TEST(CArray, CopyAppendAndInsertArray)
{
    CArray<int, int> a;
    CArray<int, int> b;
    fill(a, {1, 2, 3});
    fill(b, {7, 8});

    // Append returns the index of the first appended element, here the old size 3.
    EXPECT_EQ(a.Append(b), 3);
    EXPECT_EQ(contents(a), (std::vector<int>{1, 2, 3, 7, 8}));

    a.InsertAt(1, &b);
    EXPECT_EQ(contents(a), (std::vector<int>{1, 7, 8, 2, 3, 7, 8}));

    b.InsertAt(1, &b); // into itself: the original elements, once
    EXPECT_EQ(contents(b), (std::vector<int>{7, 7, 8, 8}));

    b.Copy(a);
    EXPECT_EQ(contents(b), contents(a));
    // Copying an array onto itself must not clear it before reading from it.
    b.Copy(b);
    EXPECT_EQ(contents(b), contents(a));

    CArray<int, int> empty;
    // An empty source array is accepted and changes nothing, unlike a count of 0, which throws.
    a.InsertAt(0, &empty);
    EXPECT_EQ(a.GetSize(), 7);
}

TEST(CArray, StringElementsSurviveGrowthAndSelfReference)
{
    CArray<CString> strings;
    for (int i = 0; i < 1500; ++i)
    {
        strings.Add(longText(i));
    }
    // Adding an element of the array itself while the block moves.
    for (int i = 0; i < 200; ++i)
    {
        strings.Add(strings[i]);
        // Writing at the index just past the end appends. The loop thus adds pairs: a copy of
        // element i at 1500 + 2 * i and a copy of element 0 after it.
        strings.SetAtGrow(strings.GetSize(), strings[0]);
    }
    ASSERT_EQ(strings.GetSize(), 1900);
    for (int i = 0; i < 1500; ++i)
    {
        ASSERT_EQ(strings[i], longText(i));
    }
    for (int i = 0; i < 200; ++i)
    {
        ASSERT_EQ(strings[1500 + 2 * i], longText(i));
        ASSERT_EQ(strings[1501 + 2 * i], longText(0));
    }

    // Fifty copies go in at 3 and the three elements before them are removed, so the copies end up
    // at 0 to 49 and the old element 3 at 50.
    strings.InsertAt(3, strings[1000], 50);
    strings.RemoveAt(0, 3);
    EXPECT_EQ(strings[0], longText(1000));
    EXPECT_EQ(strings[49], longText(1000));
    EXPECT_EQ(strings[50], longText(3));
    strings.FreeExtra();
    EXPECT_EQ(strings[strings.GetUpperBound()], longText(0));
}

TEST(CArray, TypedArraysShareTheTemplate)
{
    CStringArray names;
    EXPECT_EQ(names.Add(L"один"), 0);
    EXPECT_EQ(names.Add(CString(L"two")), 1);
    names.InsertAt(1, L"half");
    EXPECT_EQ(names.GetAt(1), L"half");
    EXPECT_EQ(names[2], L"two");

    CObArray objects;
    CStringArray member;
    objects.Add(&names);
    objects.Add(&member);
    EXPECT_EQ(objects[0], &names);
    EXPECT_TRUE(objects.GetAt(1)->IsKindOf(RUNTIME_CLASS(CStringArray)));
    objects.RemoveAll(); // owns nothing: the arrays above stay usable
    EXPECT_EQ(names.GetSize(), 3);

    int anchor = 0;
    CPtrArray pointers;
    // Growing an empty array to index 2 makes three slots, and the skipped ones must be null.
    pointers.SetAtGrow(2, &anchor);
    EXPECT_EQ(pointers[0], nullptr);
    EXPECT_EQ(pointers[2], &anchor);

    CUIntArray widths;
    widths.Add(70u);
    CDWordArray flags;
    flags.Add(0xFFFFFFFFu);
    CWordArray words;
    words.Add(static_cast<WORD>(0xBEEF));
    CByteArray bytes;
    // The three bytes start at zero and the valid indices are 0 to 2, which the last check relies
    // on.
    bytes.SetSize(3);
    bytes[1] = 0xAB;
    EXPECT_EQ(widths[0], 70u);
    EXPECT_EQ(flags[0], 0xFFFFFFFFu);
    EXPECT_EQ(words[0], 0xBEEF);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 0xAB);
    EXPECT_TRUE(throwsInvalidArg([&] { bytes.GetAt(3); }));
}
} // namespace cArrayTest
