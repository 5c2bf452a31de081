/*
 * Checks the typed pointer wrappers over the untyped arrays, lists and maps: what goes in as a
 * derived pointer must come back at the same address although the base stores a CObject* or void*.
 * The test item has its CObject part away from its start, so a missing pointer adjustment gives a
 * wrong address instead of passing by luck. The collections own nothing; items belong to the Items
 * helper, or, after loading from an archive, to unique_ptrs in the test. Stored bytes are compared
 * with those of the plain base class. The end covers a module's own element type, whose archive
 * form and hash are supplied by template specialisations.
 */
#include "mfc/CArchive.h"
#include "mfc/CMap.h"
#include "mfc/CMapPtrToPtr.h"
#include "mfc/CMapStringToOb.h"
#include "mfc/CMapWordToPtr.h"
#include "mfc/CMemFile.h"
#include "mfc/CObArray.h"
#include "mfc/CObList.h"
#include "mfc/CPtrArray.h"
#include "mfc/CPtrList.h"
#include "mfc/CTypedPtrArray.h"
#include "mfc/CTypedPtrList.h"
#include "mfc/CTypedPtrMap.h"

#include "MfcThrows.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace cTypedPtrTest
{
// Something a module class may derive from before CObject; being polymorphic it takes the
// start of the object, so the CObject part lies further in and a CObject* to the item is not
// the item's own address.
class TypedPtrMixin
{
public:
    virtual ~TypedPtrMixin() = default;
    // Not written by Serialize, so a loaded item has 7 here only through its constructor, and only
    // when it is reached at its right address.
    int m_mixinData = 7;
};

// CObject is deliberately the second base. The default constructor is needed because loading
// creates the object first and then calls Serialize to fill it.
class TypedPtrItem : public TypedPtrMixin, public CObject
{
    DECLARE_SERIAL(TypedPtrItem)
public:
    TypedPtrItem() = default;
    explicit TypedPtrItem(int id) : m_id(id) {}
    // One method serves both directions; IsStoring picks the operator, and both branches must
    // handle the same fields in the same order.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_id;
        else
            ar >> m_id;
    }
    int m_id = 0;
};
// Registers the class by name with schema 1, which is how loading finds what to create. The base
// named here is CObject, the one that carries run-time class information.
IMPLEMENT_SERIAL(TypedPtrItem, CObject, 1)

namespace
{
// Items owned by the test, so the collections (which own nothing) can point at them.
struct Items
{
    // Each item's id equals its index, so a test can check an element by address or by number.
    explicit Items(int count)
    {
        for (int i = 0; i < count; ++i)
            owned.push_back(std::make_unique<TypedPtrItem>(i));
    }
    // Hands out a plain pointer and keeps ownership; the pointers are good only while this Items
    // object lives.
    TypedPtrItem* operator[](size_t i) const { return owned[i].get(); }
    // The objects are held through unique_ptr, so their addresses stay the same when the vector
    // grows.
    std::vector<std::unique_ptr<TypedPtrItem>> owned;
};

// Flattens an array into ids for one comparison. A null slot shows as -1, which no item uses
// because ids start at 0.
template <class ARRAY> std::vector<int> ids(const ARRAY& array)
{
    std::vector<int> result;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        result.push_back(array[i] != nullptr ? array[i]->m_id : -1);
    return result;
}

// GetNext returns the element at pos and moves pos on, and a null position ends the walk. Elements
// are dereferenced unchecked, so the list must hold no nulls.
template <class LIST> std::vector<int> idsForward(const LIST& list)
{
    std::vector<int> result;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        result.push_back(list.GetNext(pos)->m_id);
    return result;
}
} // namespace

TEST(CTypedPtr, ItemsSitAwayFromTheirCObjectPart)
{
    // The premise of the address checks below.
    TypedPtrItem item(1);
    // Both sides are cast to void* because comparing the typed pointers would convert one to the
    // other's type and find them equal.
    EXPECT_NE(static_cast<void*>(static_cast<CObject*>(&item)), static_cast<void*>(&item));
}

TEST(CTypedPtrArray, ElementsComeBackAtTheirOwnAddress)
{
    Items items(5);
    CTypedPtrArray<CObArray, TypedPtrItem*> array;
    EXPECT_EQ(array.Add(items[0]), 0);
    EXPECT_EQ(array.Add(items[1]), 1);
    EXPECT_EQ(array.GetAt(1), items[1]);
    EXPECT_EQ(array[0]->m_id, 0);
    // The base sees the CObject part.
    EXPECT_EQ(array.CObArray::GetAt(1), static_cast<CObject*>(items[1]));

    // A slot reference reads and takes items, and copies one slot's item into another.
    array.ElementAt(0) = items[2];
    EXPECT_EQ(array.GetAt(0), items[2]);
    // Assigning one slot to another copies the item stored there; it does not rebind the slot
    // reference.
    array[1] = array[0];
    EXPECT_EQ(array.GetAt(1), items[2]);
    TypedPtrItem* read = array[1];
    EXPECT_EQ(read, items[2]);
    EXPECT_TRUE(array[1] == items[2]);

    array.SetAt(1, items[1]);
    array.SetAtGrow(3, items[3]); // the gap is a null element
    // Growing from size 2 to index 3 leaves slot 2 null, which ids reports as -1.
    EXPECT_EQ(ids(array), (std::vector<int>{2, 1, -1, 3}));
    // The last argument is a repeat count: the same pointer goes in twice, and the RemoveAt below
    // takes both out again.
    array.InsertAt(1, items[4], 2);
    EXPECT_EQ(ids(array), (std::vector<int>{2, 4, 4, 1, -1, 3}));
    array.RemoveAt(1, 2);

    CTypedPtrArray<CObArray, TypedPtrItem*> other;
    other.Add(items[0]);
    other.Add(items[4]);
    array.InsertAt(1, &other);
    EXPECT_EQ(ids(array), (std::vector<int>{2, 0, 4, 1, -1, 3}));
    // Append returns the index of the first element added, which is the old size: other held 2
    // elements, so the result is 2 and its size becomes 8.
    EXPECT_EQ(other.Append(array), 2);
    EXPECT_EQ(ids(other), (std::vector<int>{0, 4, 2, 0, 4, 1, -1, 3}));
    other.Copy(array);
    EXPECT_EQ(ids(other), ids(array));

    const auto& constant = array;
    EXPECT_EQ(constant[2], items[4]);
    // The array has 6 elements, so 6 is the first index out of range.
    EXPECT_TRUE(throwsInvalidArg([&] { array.GetAt(6); }));
    EXPECT_TRUE(throwsInvalidArg([&] { array[-1] = items[0]; }));
}

TEST(CTypedPtrArray, OverUntypedPointers)
{
    // With void* as the stored type, any object pointer can be the typed element, and plain int
    // addresses do as well as CObject ones.
    int values[3] = {10, 20, 30};
    CTypedPtrArray<CPtrArray, int*> array;
    for (int& value : values)
        array.Add(&value);
    *array[1] += 1;
    EXPECT_EQ(values[1], 21);
    array[2] = &values[0];
    EXPECT_EQ(*array.GetAt(2), 10);
    EXPECT_EQ(array.CPtrArray::GetAt(2), static_cast<void*>(&values[0]));
}

TEST(CTypedPtrArray, FilesAsItsBase)
{
    Items items(3);
    CTypedPtrArray<CObArray, TypedPtrItem*> array;
    array.Add(items[2]);
    array.Add(items[0]);
    array.Add(items[2]); // the second time a back reference

    // The typed and the plain array file the same objects in the same order, each into its own
    // memory file, so the contents can be compared byte by byte.
    CMemFile typedFile;
    CMemFile baseFile;
    {
        // The block ends the archives' lives before the files are read: an archive buffers its
        // output, and closing it on destruction passes the rest to the file.
        CArchive typedArchive(&typedFile, CArchive::store);
        array.Serialize(typedArchive);
        CObArray plain;
        plain.Add(items[2]);
        plain.Add(items[0]);
        plain.Add(items[2]);
        CArchive baseArchive(&baseFile, CArchive::store);
        plain.Serialize(baseArchive);
    }
    // The lengths must agree first, because the second buffer is sized from the first file.
    ASSERT_EQ(typedFile.GetLength(), baseFile.GetLength());
    std::vector<BYTE> typedBytes(static_cast<size_t>(typedFile.GetLength()));
    std::vector<BYTE> baseBytes(typedBytes.size());
    typedFile.SeekToBegin();
    baseFile.SeekToBegin();
    typedFile.Read(typedBytes.data(), static_cast<UINT>(typedBytes.size()));
    baseFile.Read(baseBytes.data(), static_cast<UINT>(baseBytes.size()));
    EXPECT_EQ(typedBytes, baseBytes);

    typedFile.SeekToBegin();
    CTypedPtrArray<CObArray, TypedPtrItem*> loaded;
    {
        CArchive ar(&typedFile, CArchive::load);
        loaded.Serialize(ar);
    }
    ASSERT_EQ(loaded.GetSize(), 3);
    // Loading created these objects and the array will not free them. Only two owners are made for
    // three elements, since element 2 is the same object as element 0 and would otherwise be
    // deleted twice.
    std::unique_ptr<TypedPtrItem> first(loaded[0]);
    std::unique_ptr<TypedPtrItem> second(loaded[1]);
    EXPECT_EQ(first->m_id, 2);
    EXPECT_EQ(second->m_id, 0);
    EXPECT_EQ(loaded[2], first.get());
    EXPECT_EQ(first->m_mixinData, 7);
}

TEST(CTypedPtrList, WalksAndEditsTypedElements)
{
    Items items(5);
    CTypedPtrList<CObList, TypedPtrItem*> list;
    list.AddTail(items[1]);
    // Kept for later edits: the position goes on naming its node while other elements are added
    // around it and its own value is replaced.
    const POSITION two = list.AddTail(items[2]);
    list.AddHead(items[0]);
    EXPECT_EQ(list.GetHead(), items[0]);
    EXPECT_EQ(list.GetTail()->m_id, 2);
    EXPECT_EQ(idsForward(list), (std::vector<int>{0, 1, 2}));

    std::vector<int> backwards;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        backwards.push_back(list.GetPrev(pos)->m_id);
    EXPECT_EQ(backwards, (std::vector<int>{2, 1, 0}));

    // Slot references: through a walk, at a position, at the ends.
    POSITION pos = list.GetHeadPosition();
    // The returned reference belongs to the element just passed, while pos has already moved to
    // the next one. So the head becomes item 3 and pos names item 1.
    list.GetNext(pos) = items[3];
    EXPECT_EQ(list.GetAt(pos), items[1]);
    list.GetAt(two) = items[4];
    list.GetTail() = list.GetHead();
    // From 0, 1, 2 the three assignments give 3, 1, 2, then 3, 1, 4, and finally 3, 1, 3 once the
    // tail takes the head's item.
    EXPECT_EQ(idsForward(list), (std::vector<int>{3, 1, 3}));
    list.SetAt(two, items[2]);
    list.InsertBefore(two, items[4]);
    list.InsertAfter(list.GetHeadPosition(), items[0]);
    EXPECT_EQ(idsForward(list), (std::vector<int>{3, 0, 1, 4, 2}));

    CTypedPtrList<CObList, TypedPtrItem*> other;
    other.AddTail(items[4]);
    other.AddHead(&list);
    // Adding a list to itself must stop at the elements present at the start, or the walk would
    // chase its own additions: 6 elements become 12.
    other.AddTail(&other);
    EXPECT_EQ(idsForward(other), (std::vector<int>{3, 0, 1, 4, 2, 4, 3, 0, 1, 4, 2, 4}));

    EXPECT_EQ(list.RemoveHead(), items[3]);
    EXPECT_EQ(list.RemoveTail(), items[2]);
    // Refers to the same list, so it also sees the later RemoveAll.
    const auto& constant = list;
    EXPECT_EQ(constant.GetHead()->m_id, 0);
    EXPECT_EQ(constant.GetTail()->m_id, 4);
    list.RemoveAll();
    EXPECT_TRUE(throwsInvalidArg([&] { list.RemoveHead(); }));
    EXPECT_TRUE(throwsInvalidArg([&] { constant.GetTail(); }));
}

TEST(CTypedPtrList, OverUntypedPointers)
{
    double values[2] = {1.5, 2.5};
    CTypedPtrList<CPtrList, double*> list;
    list.AddTail(&values[0]);
    list.AddTail(&values[1]);
    *list.GetTail() *= 2;
    EXPECT_EQ(values[1], 5.0);
    EXPECT_EQ(list.RemoveHead(), &values[0]);
}

TEST(CTypedPtrMap, LooksUpAndWalksTypedValues)
{
    Items items(4);
    CTypedPtrMap<CMapStringToOb, CString, TypedPtrItem*> map;
    map.SetAt(L"b", items[1]);
    map.SetAt(CString(L"a"), items[0]);
    map[L"c"] = items[2];

    // Starts as an item that is not in the map, so a successful lookup visibly changes it.
    TypedPtrItem* found = items[3];
    EXPECT_TRUE(map.Lookup(L"a", found));
    EXPECT_EQ(found, items[0]);
    EXPECT_FALSE(map.Lookup(L"z", found));
    EXPECT_EQ(found, items[0]); // untouched
    EXPECT_EQ(map[L"c"]->m_id, 2);
    EXPECT_EQ(map[L"new"], nullptr); // operator[] adds a null value
    // Both keys exist by now, so neither operator[] adds an entry, and only the pointer is copied.
    map[L"new"] = map[L"b"];

    std::vector<std::pair<CString, TypedPtrItem*>> walked;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;)
    {
        CString key;
        TypedPtrItem* value = nullptr;
        map.GetNextAssoc(pos, key, value);
        walked.emplace_back(key, value);
    }
    // The walk is expected in the order of insertion, with "new" last because operator[] added it
    // last.
    const std::vector<std::pair<CString, TypedPtrItem*>> expected = {
        {L"b", items[1]}, {L"a", items[0]}, {L"c", items[2]}, {L"new", items[1]}};
    EXPECT_EQ(walked, expected);

    EXPECT_TRUE(map.RemoveKey(L"b"));
    EXPECT_FALSE(map.RemoveKey(L"b"));
    EXPECT_EQ(map.GetCount(), 3);
}

TEST(CTypedPtrMap, TypedPointerKeysAndWordKeys)
{
    Items items(3);
    int counts[3] = {0, 0, 0};
    // Typed on both sides: key and value are each converted to void* for the base and back again
    // on the way out.
    CTypedPtrMap<CMapPtrToPtr, TypedPtrItem*, int*> byItem;
    for (int i = 0; i < 3; ++i)
        byItem.SetAt(items[static_cast<size_t>(i)], &counts[i]);
    int* count = nullptr;
    ASSERT_TRUE(byItem.Lookup(items[2], count));
    EXPECT_EQ(count, &counts[2]);
    // The slot yields an int*, so this increments counts[1] itself and leaves the map alone.
    ++*byItem[items[1]];
    EXPECT_EQ(counts[1], 1);

    POSITION pos = byItem.GetStartPosition();
    TypedPtrItem* key = nullptr;
    byItem.GetNextAssoc(pos, key, count);
    // The key must come back as the full item address, which the next line relies on when it reads
    // m_id through it.
    EXPECT_EQ(key, items[0]);
    EXPECT_EQ(key->m_id, 0);
    EXPECT_EQ(count, &counts[0]);
    EXPECT_TRUE(byItem.RemoveKey(items[0]));
    EXPECT_FALSE(byItem.Lookup(items[0], count));

    CTypedPtrMap<CMapWordToPtr, WORD, TypedPtrItem*> byWord;
    byWord.SetAt(9, items[2]);
    TypedPtrItem* item = nullptr;
    EXPECT_TRUE(byWord.Lookup(9, item));
    EXPECT_EQ(item, items[2]);
}

TEST(CTypedPtrMap, FilesObjectValuesAsItsBase)
{
    Items items(2);
    CTypedPtrMap<CMapStringToOb, CString, TypedPtrItem*> map;
    map.SetAt(L"x", items[1]);
    map.SetAt(L"y", items[0]);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        map.Serialize(ar);
    }
    file.SeekToBegin();
    CTypedPtrMap<CMapStringToOb, CString, TypedPtrItem*> loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    TypedPtrItem* x = nullptr;
    TypedPtrItem* y = nullptr;
    ASSERT_TRUE(loaded.Lookup(L"x", x));
    ASSERT_TRUE(loaded.Lookup(L"y", y));
    // The loaded map does not free its values, so these owners take them once both lookups have
    // succeeded.
    std::unique_ptr<TypedPtrItem> ownX(x);
    std::unique_ptr<TypedPtrItem> ownY(y);
    EXPECT_EQ(x->m_id, 1);
    EXPECT_EQ(y->m_id, 0);
    EXPECT_EQ(x->m_mixinData, 7);
}

namespace
{
// An element type of a module's own, with the archive form and hash a module gives it.
struct GridCell
{
    short row = 0;
    short column = 0;
    // Decides whether a stored key is the one looked for. It must agree with HashKey below: cells
    // that compare equal have equal row and column and so the same hash.
    bool operator==(const GridCell& other) const { return row == other.row && column == other.column; }
};
} // namespace

// Specialised as module code writes it, calling-convention marker included.
} // namespace cTypedPtrTest

// The specialisations live beside the templates they specialise.
template <> void AFXAPI SerializeElements<cTypedPtrTest::GridCell>(CArchive& ar, cTypedPtrTest::GridCell* elements,
                                                                  INT_PTR count)
{
    // Writes the fields one by one, row before column, two bytes each. The loading branch must
    // keep this order, or {3, 4} would come back as {4, 3}.
    for (INT_PTR i = 0; i < count; ++i)
    {
        if (ar.IsStoring())
            ar << elements[i].row << elements[i].column;
        else
            ar >> elements[i].row >> elements[i].column;
    }
}

// The template argument is the reference type because it has to match the map's argument type for
// keys. Row and column weigh differently, so {3, 4} gives 97 and {4, 3} gives 127; the casts make
// negative values wrap as unsigned numbers.
template <> UINT AFXAPI HashKey<const cTypedPtrTest::GridCell&>(const cTypedPtrTest::GridCell& key)
{
    return static_cast<UINT>(key.row) * 31u + static_cast<UINT>(key.column);
}

namespace cTypedPtrTest
{
TEST(AfxApi, ModuleSpecialisationsAreUsed)
{
    CMap<GridCell, const GridCell&, int, int> map;
    map.SetAt(GridCell{1, 2}, 12);
    map.SetAt(GridCell{3, 4}, 34);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        map.Serialize(ar);
    }
    // Count, then each key in its four bytes and each int value.
    EXPECT_EQ(file.GetLength(), 2u + 2 * (4 + 4));
    file.SeekToBegin();
    CMap<GridCell, const GridCell&, int, int> loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    int value = 0;
    EXPECT_TRUE(loaded.Lookup(GridCell{3, 4}, value));
    EXPECT_EQ(value, 34);
    // The same numbers swapped are a different key, so a mix-up of row and column in loading or
    // comparing would show here.
    EXPECT_FALSE(loaded.Lookup(GridCell{4, 3}, value));
}
} // namespace cTypedPtrTest
