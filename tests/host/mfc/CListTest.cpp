/*
 * Checks the linked list template and its string, object and pointer variants against expected
 * sequences. After edits a helper walks the list in both directions and compares the count, so a
 * broken back link shows up as well as a wrong order. Positions returned by adding or finding are
 * kept and used again after other elements come and go. A final stress test replays random edits
 * on a std::list and compares the two after each step.
 */
#include "mfc/CException.h"
#include "mfc/CList.h"
#include "mfc/CObList.h"
#include "mfc/CPtrList.h"
#include "mfc/CStringList.h"

#include "MfcThrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <random>
#include <vector>

namespace cListTest
{
namespace
{
// The elements head to tail, and checked against the walk tail to head.
template <class TYPE, class ARG_TYPE> std::vector<TYPE> walk(const CList<TYPE, ARG_TYPE>& list)
{
    std::vector<TYPE> forward;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
    {
        // GetNext returns the element at `pos` and then moves `pos` on; it becomes null after the
        // tail, which ends the loop. GetPrev does the same towards the head.
        forward.push_back(list.GetNext(pos));
    }
    std::vector<TYPE> backward;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
    {
        backward.push_back(list.GetPrev(pos));
    }
    std::reverse(backward.begin(), backward.end());
    // EXPECT is used because the fatal ASSERT forms need a function returning void, and this one
    // returns the elements.
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(static_cast<INT_PTR>(forward.size()), list.GetCount());
    return forward;
}
} // namespace

TEST(CList, AddRemoveAndWalkBothWays)
{
    CList<int, int> list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    list.AddTail(2);
    list.AddTail(3);
    list.AddHead(1);
    list.AddHead(0);
    EXPECT_EQ(walk(list), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list.GetHead(), 0);
    EXPECT_EQ(list.GetTail(), 3);
    EXPECT_EQ(list.GetSize(), 4);

    // GetHead on a non-const list returns a reference, so the assignment changes the stored
    // element from 0 to 10.
    list.GetHead() = 10;
    EXPECT_EQ(list.RemoveHead(), 10);
    EXPECT_EQ(list.RemoveTail(), 3);
    EXPECT_EQ(walk(list), (std::vector<int>{1, 2}));
    EXPECT_EQ(list.RemoveTail(), 2);
    // Removing the last element has to clear both ends, or the AddTail below would link to an
    // element that is gone.
    EXPECT_EQ(list.RemoveTail(), 1);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetTailPosition(), nullptr);
    list.AddTail(5);
    EXPECT_EQ(walk(list), (std::vector<int>{5}));
}

TEST(CList, PositionsSurviveEditsElsewhere)
{
    CList<CString> list;
    const POSITION a = list.AddTail(L"a");
    const POSITION b = list.AddTail(L"b");
    const POSITION c = list.AddTail(L"c");

    // The new element's position is returned, while `b` still refers to "b".
    EXPECT_EQ(list.GetAt(list.InsertBefore(b, L"a2")), L"a2");
    list.InsertAfter(b, L"b2");
    // A null position is legal for inserting: before null means at the head, after null means at
    // the tail.
    list.InsertBefore(nullptr, L"head");
    list.InsertAfter(nullptr, L"tail");
    // "a" is no longer the head at this point, so this inserts between two existing elements.
    list.InsertBefore(a, L"before a");
    list.InsertAfter(c, L"after c");
    EXPECT_EQ(walk(list), (std::vector<CString>{L"head", L"before a", L"a", L"a2", L"b", L"b2", L"c",
                                                L"after c", L"tail"}));

    // `b` must stay valid while other elements are removed. Its neighbours are now "a2" and "b2".
    list.RemoveAt(a);
    list.RemoveAt(c);
    list.SetAt(b, L"B");
    EXPECT_EQ(list.GetAt(b), L"B");
    // GetNext moves the variable it is given, so a copy is used and `b` is kept.
    POSITION next = b;
    list.GetNext(next);
    EXPECT_EQ(list.GetAt(next), L"b2");
    POSITION prev = b;
    list.GetPrev(prev);
    EXPECT_EQ(list.GetAt(prev), L"a2");
    EXPECT_EQ(walk(list),
              (std::vector<CString>{L"head", L"before a", L"a2", L"B", L"b2", L"after c", L"tail"}));
}

TEST(CList, RemovingWhileWalking)
{
    CList<int, int> list;
    for (int i = 0; i < 10; ++i)
    {
        list.AddTail(i);
    }
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
    {
        // The position is saved because GetNext moves `pos` to the following element. Removing the
        // saved one then leaves the walk intact; removing through `pos` would delete the wrong
        // element.
        const POSITION current = pos;
        if (list.GetNext(pos) % 2 == 0)
        {
            list.RemoveAt(current);
        }
    }
    EXPECT_EQ(walk(list), (std::vector<int>{1, 3, 5, 7, 9}));
}

TEST(CList, FindAndFindIndex)
{
    CStringList list;
    list.AddTail(L"x");
    list.AddTail(L"Дом");
    list.AddTail(L"x");
    list.AddTail(L"y");

    const POSITION first = list.Find(L"x");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, list.GetHeadPosition());
    // The search begins after the given position, so it skips index 0 and finds the second "x" at
    // index 2. Starting from that one finds nothing.
    const POSITION second = list.Find(L"x", first);
    EXPECT_EQ(second, list.FindIndex(2));
    EXPECT_EQ(list.Find(L"x", second), nullptr);
    EXPECT_EQ(list.Find(L"дом"), nullptr); // case-sensitive
    EXPECT_EQ(list.Find(L"Дом"), list.FindIndex(1));
    EXPECT_EQ(list.Find(L"y"), list.GetTailPosition());

    // The list has four elements, so 0 to 3 are valid; an index outside that range gives a null
    // position, not an exception.
    const struct
    {
        INT_PTR index;
        const wchar_t* expected; // null: no position
    } cases[] = {{-1, nullptr}, {0, L"x"}, {1, L"Дом"}, {3, L"y"}, {4, nullptr}, {100, nullptr}};
    for (const auto& c : cases)
    {
        const POSITION pos = list.FindIndex(c.index);
        if (c.expected == nullptr)
        {
            EXPECT_EQ(pos, nullptr) << c.index;
        }
        else
        {
            // Must stop the test on null, because GetAt throws for a null position.
            ASSERT_NE(pos, nullptr) << c.index;
            EXPECT_EQ(list.GetAt(pos), c.expected) << c.index;
        }
    }
}

TEST(CList, AddingWholeLists)
{
    CList<int, int> a;
    CList<int, int> b;
    a.AddTail(1);
    a.AddTail(2);
    b.AddTail(8);
    b.AddTail(9);

    a.AddTail(&b);
    EXPECT_EQ(walk(a), (std::vector<int>{1, 2, 8, 9}));
    // The added block keeps its own order: 8, 9 go in front, not 9, 8.
    a.AddHead(&b);
    EXPECT_EQ(walk(a), (std::vector<int>{8, 9, 1, 2, 8, 9}));
    // Adding a list to itself must stop at the tail it had at the start; otherwise the walk would
    // chase its own additions and not end.
    b.AddTail(&b);
    EXPECT_EQ(walk(b), (std::vector<int>{8, 9, 8, 9}));
    b.AddHead(&b);
    EXPECT_EQ(walk(b), (std::vector<int>{8, 9, 8, 9, 8, 9, 8, 9}));
    // `a` is unaffected by the later growth of `b`, so the elements were copied, not linked.
    EXPECT_EQ(walk(a), (std::vector<int>{8, 9, 1, 2, 8, 9}));
}

TEST(CList, EmptyListAndNullPositionThrow)
{
    // Each row makes one call that lacks the element, position or list it needs. The row taking
    // `const auto&` selects the const overload, and the cast in the last row selects the overload
    // that adds a whole list.
    const struct
    {
        const char* name;
        std::function<void(CList<int, int>&)> call;
    } cases[] = {
        {"GetHead", [](auto& l) { l.GetHead(); }},
        {"GetTail", [](auto& l) { l.GetTail(); }},
        {"const GetHead", [](const auto& l) { l.GetHead(); }},
        {"RemoveHead", [](auto& l) { l.RemoveHead(); }},
        {"RemoveTail", [](auto& l) { l.RemoveTail(); }},
        {"GetAt(null)", [](auto& l) { l.GetAt(nullptr); }},
        {"SetAt(null)", [](auto& l) { l.SetAt(nullptr, 1); }},
        {"RemoveAt(null)", [](auto& l) { l.RemoveAt(nullptr); }},
        {"GetNext(null)",
         [](auto& l)
         {
             POSITION pos = nullptr;
             l.GetNext(pos);
         }},
        {"GetPrev(null)",
         [](auto& l)
         {
             POSITION pos = nullptr;
             l.GetPrev(pos);
         }},
        {"AddTail(null list)", [](auto& l) { l.AddTail(static_cast<CList<int, int>*>(nullptr)); }},
    };
    for (const auto& c : cases)
    {
        // A new list for each row, so one call cannot influence the next. The refused call must
        // also leave it empty.
        CList<int, int> list;
        EXPECT_TRUE(throwsInvalidArg([&] { c.call(list); })) << c.name;
        EXPECT_TRUE(list.IsEmpty()) << c.name;
    }
}

TEST(CList, RandomEditsMatchStdList)
{
    // The fixed seed repeats the same edits on every run, so a failing step number can be
    // reproduced.
    std::mt19937 random(99);
    CList<CString> list;
    std::list<CString> model;
    for (int step = 0; step < 800; ++step)
    {
        CString value;
        value.Format(L"value %d, long enough for the heap", step);
        const INT_PTR size = static_cast<INT_PTR>(model.size());
        // An empty list uses index 0, which also avoids a remainder by zero. FindIndex(0) is then
        // null and inserting there adds the only element, matching an insert at begin() of the
        // empty model.
        const INT_PTR index = size > 0 ? static_cast<INT_PTR>(random() % size) : 0;
        auto it = std::next(model.begin(), static_cast<long>(index));
        // Four of the six cases add and two remove, so the list tends to grow; the removing cases
        // do nothing while it is empty.
        switch (random() % 6)
        {
        case 0:
            list.AddHead(value);
            model.push_front(value);
            break;
        case 1:
            list.AddTail(value);
            model.push_back(value);
            break;
        case 2:
            list.InsertBefore(list.FindIndex(index), value);
            model.insert(it, value);
            break;
        case 3:
            list.InsertAfter(list.FindIndex(index), value);
            // In an empty model `it` equals end(), which must not be advanced.
            model.insert(size > 0 ? std::next(it) : model.end(), value);
            break;
        case 4:
            if (size > 0)
            {
                list.RemoveAt(list.FindIndex(index));
                model.erase(it);
            }
            break;
        case 5:
            if (size > 0)
            {
                EXPECT_EQ(list.RemoveHead(), model.front());
                model.pop_front();
            }
            break;
        }
        // Stops at the first difference, since later steps would only repeat it.
        ASSERT_EQ(walk(list), std::vector<CString>(model.begin(), model.end())) << "step " << step;
    }
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
}

TEST(CList, TypedLists)
{
    CList<bool, bool> flags;
    flags.AddTail(false);
    flags.AddTail(true);
    EXPECT_EQ(flags.Find(true), flags.GetTailPosition());

    CStringList names;
    CObList objects;
    // The list holds pointers only. `names` is declared earlier and so outlives `objects`.
    objects.AddTail(&names);
    // The cast picks the overload for one element over the one for a whole list. A null element is
    // an ordinary value here, whereas a null list is refused.
    objects.AddHead(static_cast<CObject*>(nullptr));
    EXPECT_EQ(objects.Find(&names), objects.GetTailPosition());
    EXPECT_EQ(objects.GetHead(), nullptr);

    int anchor = 0;
    CPtrList pointers;
    pointers.AddTail(&anchor);
    EXPECT_EQ(pointers.RemoveHead(), &anchor);
    EXPECT_TRUE(pointers.IsEmpty());
}
} // namespace cListTest
