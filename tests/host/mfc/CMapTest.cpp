/*
 * Checks the hash map template and its pointer, word and string variants. Besides lookup and
 * removal, the tests hold the map to a walk in insertion order, which has to survive replaced
 * values, removals and changes of the table size. One test compares random edits with a std::map
 * plus a separate list of keys, since std::map alone sorts by key. A key structure with its own
 * hash function shows what a caller must supply for a new key type: a HashKey specialisation and
 * an equality operator.
 */
#include "mfc/CException.h"
#include "mfc/CMap.h"
#include "mfc/CMapPtrToPtr.h"
#include "mfc/CMapStringToOb.h"
#include "mfc/CMapStringToPtr.h"
#include "mfc/CMapStringToString.h"
#include "mfc/CMapWordToOb.h"
#include "mfc/CMapWordToPtr.h"

#include "MfcThrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace cMapTest
{
namespace
{
// Every entry in walk order.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
std::vector<std::pair<KEY, VALUE>> entries(const CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>& map)
{
    std::vector<std::pair<KEY, VALUE>> result;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;)
    {
        KEY key{};
        VALUE value{};
        // Fills in key and value and moves `pos` to the next entry, or to null after the last one.
        map.GetNextAssoc(pos, key, value);
        result.emplace_back(key, value);
    }
    EXPECT_EQ(static_cast<INT_PTR>(result.size()), map.GetCount());
    return result;
}

// A key type of a module's own, hashed through a HashKey specialisation.
struct Cell
{
    int row;
    int column;
    // Needed beside the hash, because different cells can share a hash value and only equality
    // tells them apart.
    bool operator==(const Cell&) const = default;
};
} // namespace

} // namespace cMapTest

// The specialisation lives beside the template it specialises.
template <> UINT HashKey<const cMapTest::Cell&>(const cMapTest::Cell& key)
{
    // Specialised for `const Cell&` because that is the map's argument type for keys. Values can
    // coincide: row 0, column 31 and row 1, column 0 both give 31.
    return static_cast<UINT>(key.row * 31 + key.column);
}

namespace cMapTest
{
TEST(CMap, LookupSetAtAndRemoveKey)
{
    CMap<int, int, CString, const CString&> map;
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    map.SetAt(5, L"five");
    map.SetAt(-3, L"minus three");
    map.SetAt(0, L"zero");
    map.SetAt(5, L"FIVE"); // replaces
    EXPECT_EQ(map.GetCount(), 3);
    EXPECT_EQ(map.GetSize(), 3);

    // The marker text shows whether Lookup wrote to its output; on a miss the output must stay as
    // it was.
    CString value = L"untouched";
    EXPECT_TRUE(map.Lookup(5, value));
    EXPECT_EQ(value, L"FIVE");
    EXPECT_TRUE(map.Lookup(-3, value));
    EXPECT_EQ(value, L"minus three");
    value = L"untouched";
    EXPECT_FALSE(map.Lookup(4, value));
    EXPECT_EQ(value, L"untouched");

    // operator[] inserts an empty value for a new key.
    EXPECT_TRUE(map[7].IsEmpty());
    // Merely reading through operator[] added an entry, taking the count from 3 to 4. Use Lookup
    // or PLookup to test for a key without inserting it.
    EXPECT_EQ(map.GetCount(), 4);
    map[7] += L"seven";
    EXPECT_EQ(map[7], L"seven");

    // Points at the entry inside the map, so assigning to its value changes the map itself.
    auto* pair = map.PLookup(0);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->key, 0);
    pair->value = L"nought";
    EXPECT_TRUE(map.Lookup(0, value));
    EXPECT_EQ(value, L"nought");
    EXPECT_EQ(map.PLookup(1), nullptr);

    EXPECT_TRUE(map.RemoveKey(5));
    EXPECT_FALSE(map.RemoveKey(5));
    EXPECT_FALSE(map.Lookup(5, value));
    // Four entries less one; the second RemoveKey found nothing and must not lower the count
    // again.
    EXPECT_EQ(map.GetCount(), 3);

    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_FALSE(map.Lookup(7, value));
    EXPECT_FALSE(map.RemoveKey(7));
    // The map stays usable after RemoveAll.
    map.SetAt(1, L"again");
    EXPECT_EQ(map[1], L"again");
}

TEST(CMap, WalkFollowsInsertionOrder)
{
    CMap<int, int, int, int> map;
    map.SetAt(30, 3);
    map.SetAt(10, 1);
    map.SetAt(20, 2);
    map.SetAt(10, 11); // a new value keeps the entry's place
    EXPECT_EQ(entries(map), (std::vector<std::pair<int, int>>{{30, 3}, {10, 11}, {20, 2}}));

    map.RemoveKey(30);
    map.SetAt(30, 4); // inserted again: now last
    EXPECT_EQ(entries(map), (std::vector<std::pair<int, int>>{{10, 11}, {20, 2}, {30, 4}}));

    // A walk may start from BEFORE_START_POSITION.
    POSITION pos = BEFORE_START_POSITION;
    int key = 0;
    int value = 0;
    // Returns the first entry, just as a walk from GetStartPosition would.
    map.GetNextAssoc(pos, key, value);
    EXPECT_EQ(key, 10);
    EXPECT_EQ(value, 11);

    // The entry just returned may be removed during the walk.
    for (pos = map.GetStartPosition(); pos != nullptr;)
    {
        // `pos` has already moved on when the entry is removed, so the walk continues correctly.
        map.GetNextAssoc(pos, key, value);
        if (key != 20)
        {
            map.RemoveKey(key);
        }
    }
    EXPECT_EQ(entries(map), (std::vector<std::pair<int, int>>{{20, 2}}));

    // Null marks the end of a walk, and asking for another entry from there is refused.
    pos = nullptr;
    EXPECT_TRUE(throwsInvalidArg([&] { map.GetNextAssoc(pos, key, value); }));
}

TEST(CMap, RandomEditsMatchStdMapAndKeepOrder)
{
    std::mt19937 random(7);
    CMap<int, int, int, int> map;
    std::map<int, int> model;
    // The expected walk order; std::map would only give the keys sorted.
    std::vector<int> order; // keys in insertion order
    for (int step = 0; step < 20000; ++step)
    {
        // Keys run from -1500 to 1499. With 20000 steps over 3000 keys, replacing, removing and
        // inserting again all occur often.
        const int key = static_cast<int>(random() % 3000) - 1500;
        if (random() % 3 == 0)
        {
            const bool present = model.erase(key) == 1;
            EXPECT_EQ(map.RemoveKey(key), present ? TRUE : FALSE);
            if (present)
            {
                // Erasing from the middle keeps the order of the rest, and a key added again later
                // goes to the end.
                order.erase(std::find(order.begin(), order.end(), key));
            }
        }
        else
        {
            // Has to be tested before the assignment below, which would make the key present. A
            // replaced value does not move its key.
            if (model.count(key) == 0)
            {
                order.push_back(key);
            }
            model[key] = step;
            map.SetAt(key, step);
        }
    }
    ASSERT_EQ(map.GetCount(), static_cast<INT_PTR>(model.size()));
    // Covers the whole key range, so absent keys are checked as well as stored ones.
    for (int key = -1500; key < 1500; ++key)
    {
        int value = -1;
        const auto found = model.find(key);
        ASSERT_EQ(map.Lookup(key, value), found != model.end() ? TRUE : FALSE) << key;
        if (found != model.end())
        {
            ASSERT_EQ(value, found->second) << key;
        }
    }
    const auto walked = entries(map);
    ASSERT_EQ(walked.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i)
    {
        ASSERT_EQ(walked[i].first, order[i]);
        ASSERT_EQ(walked[i].second, model[order[i]]);
    }
}

TEST(CMap, HashTableSize)
{
    CMap<int, int, int, int> map;
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    for (int i = 0; i < 20; ++i)
    {
        map.SetAt(i, i * i);
    }
    EXPECT_EQ(map.GetHashTableSize(), 17u); // a small map keeps the default table

    map.InitHashTable(101); // redistributes the entries already there
    EXPECT_EQ(map.GetHashTableSize(), 101u);
    // With FALSE the table need not be allocated at once, yet the new size is reported immediately
    // and the 20 entries must stay reachable, though they now share three slots.
    map.InitHashTable(3, FALSE);
    EXPECT_EQ(map.GetHashTableSize(), 3u);
    for (int i = 0; i < 20; ++i)
    {
        int value = -1;
        ASSERT_TRUE(map.Lookup(i, value));
        EXPECT_EQ(value, i * i);
    }
    // Zero slots could hold nothing, so the size is refused; the loops below show that the entries
    // survive the refusal.
    EXPECT_TRUE(throwsInvalidArg([&] { map.InitHashTable(0); }));

    // The table grows under load; every entry stays reachable.
    for (int i = 20; i < 5000; ++i)
    {
        map.SetAt(i, i * i);
    }
    // The exact size is left open; the test only requires that the table grew beyond the 3 set
    // above.
    EXPECT_GT(map.GetHashTableSize(), 3u);
    for (int i = 0; i < 5000; ++i)
    {
        int value = -1;
        ASSERT_TRUE(map.Lookup(i, value));
        ASSERT_EQ(value, i * i);
    }

    CMap<int, int, int, int> deferred;
    // Here the size is set on an empty map, and the first insertion has to use 31, not the default
    // of 17.
    deferred.InitHashTable(31, FALSE);
    deferred.SetAt(1, 2);
    EXPECT_EQ(deferred.GetHashTableSize(), 31u);
    EXPECT_EQ(deferred[1], 2);
}

TEST(CMap, StringKeysAreCaseSensitive)
{
    CMapStringToString map;
    map.SetAt(L"VdBase", L"VdBase10.arx");
    map.SetAt(L"vdbase", L"lower");
    map.SetAt(L"Дом", L"upper");
    // A CString works as a key just like a literal. This entry differs from the one before only in
    // the case of its first letter.
    map.SetAt(CString(L"дом"), L"lower");
    map[L""] = L"empty key";
    EXPECT_EQ(map.GetCount(), 5);

    CString value;
    EXPECT_TRUE(map.Lookup(L"VdBase", value));
    EXPECT_EQ(value, L"VdBase10.arx");
    EXPECT_TRUE(map.Lookup(CString(L"vdbase"), value));
    EXPECT_EQ(value, L"lower");
    EXPECT_FALSE(map.Lookup(L"VDBASE", value));
    EXPECT_TRUE(map.Lookup(L"Дом", value));
    EXPECT_EQ(value, L"upper");
    EXPECT_TRUE(map.Lookup(L"", value));
    EXPECT_EQ(value, L"empty key");
    // Removes the lower-case entry only; the capitalised one must still be found.
    EXPECT_TRUE(map.RemoveKey(L"дом"));
    EXPECT_TRUE(map.Lookup(L"Дом", value));

    CString key;
    POSITION pos = map.GetStartPosition();
    map.GetNextAssoc(pos, key, value);
    EXPECT_EQ(key, L"VdBase");
    EXPECT_EQ(value, L"VdBase10.arx");
}

TEST(CMap, PointerWordAndOwnKeys)
{
    int a = 0;
    int b = 0;
    CMapPtrToPtr pointers;
    pointers.SetAt(&a, &b);
    pointers.SetAt(&b, nullptr);
    void* value = &value;
    EXPECT_TRUE(pointers.Lookup(&a, value));
    EXPECT_EQ(value, &b);
    // A stored null counts as found. Only the return value tells a null entry from a missing key.
    EXPECT_TRUE(pointers.Lookup(&b, value));
    EXPECT_EQ(value, nullptr);
    EXPECT_FALSE(pointers.Lookup(nullptr, value));

    CMapWordToPtr views;
    // 0xFFFF and 0 are the two ends of the WORD range.
    views[0xFFFF] = &a;
    views[0] = &b;
    EXPECT_TRUE(views.Lookup(0xFFFF, value));
    EXPECT_EQ(value, &a);

    CMapStringToPtr parameters;
    parameters.SetAt(L"width", &a);
    EXPECT_TRUE(parameters.Lookup(L"width", value));
    EXPECT_FALSE(parameters.Lookup(L"Width", value));

    CMapStringToString names;
    CMapStringToOb objects;
    // The map keeps only the pointer. `names` is declared before both object maps and so is
    // destroyed after them.
    objects.SetAt(L"names", &names);
    CObject* object = nullptr;
    EXPECT_TRUE(objects.Lookup(L"names", object));
    EXPECT_EQ(object, &names);
    CMapWordToOb numbered;
    numbered.SetAt(3, &names);
    EXPECT_TRUE(numbered.Lookup(3, object));
    EXPECT_FALSE(numbered.Lookup(4, object));

    // An enum key, and a structure key with its own hash.
    enum class Side
    {
        // The negative value makes sure that hashing an enum copes with a key below zero.
        left = -1,
        right = 1
    };
    CMap<Side, Side, int, int> sides;
    sides[Side::left] = 1;
    sides[Side::right] = 2;
    EXPECT_EQ(sides[Side::left], 1);
    EXPECT_EQ(sides.GetCount(), 2);

    CMap<Cell, const Cell&, CString, const CString&> cells;
    // Fills 1600 cells while their hashes span only 0 to 39 * 31 + 39 = 1248, so collisions are
    // certain and equality has to resolve them.
    for (int row = 0; row < 40; ++row)
    {
        for (int column = 0; column < 40; ++column)
        {
            CString text;
            text.Format(L"%d:%d", row, column);
            cells.SetAt(Cell{row, column}, text);
        }
    }
    CString text;
    // 12 * 31 + 34 = 406, the same hash as row 13, column 3; the text proves that the right one of
    // the two was found.
    EXPECT_TRUE(cells.Lookup(Cell{12, 34}, text));
    EXPECT_EQ(text, L"12:34");
    // This missing key hashes to 40 * 31 = 1240, as does the stored row 39, column 31, so an equal
    // hash alone must not count as a match.
    EXPECT_FALSE(cells.Lookup(Cell{40, 0}, text));
}
} // namespace cMapTest
