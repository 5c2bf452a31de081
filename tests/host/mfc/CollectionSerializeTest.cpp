#include "mfc/CArchive.h"
#include "mfc/CByteArray.h"
#include "mfc/CDWordArray.h"
#include "mfc/CException.h"
#include "mfc/CList.h"
#include "mfc/CMap.h"
#include "mfc/CMapPtrToPtr.h"
#include "mfc/CMapStringToOb.h"
#include "mfc/CMapStringToPtr.h"
#include "mfc/CMapStringToString.h"
#include "mfc/CMapWordToOb.h"
#include "mfc/CMapWordToPtr.h"
#include "mfc/CMemFile.h"
#include "mfc/CObArray.h"
#include "mfc/CObList.h"
#include "mfc/CPtrArray.h"
#include "mfc/CPtrList.h"
#include "mfc/CStringArray.h"
#include "mfc/CStringList.h"
#include "mfc/CUIntArray.h"
#include "mfc/CWordArray.h"

#include <gtest/gtest.h>

#include <ostream>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A small serialisable class for object records: an int and a WORD.
class CCollItem : public CObject
{
    DECLARE_SERIAL(CCollItem)
public:
    CCollItem() = default;
    CCollItem(int id, WORD flags) : m_id(id), m_flags(flags) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar << m_id << m_flags;
        }
        else
        {
            ar >> m_id >> m_flags;
        }
    }
    int m_id = 0;
    WORD m_flags = 0;
};
IMPLEMENT_SERIAL(CCollItem, CObject, 1)

// Failure messages show the text.
static void PrintTo(const CString& text, std::ostream* os)
{
    *os << '"' << text.toUtf8() << '"';
}

namespace
{
using Bytes = std::vector<BYTE>;

Bytes store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    Bytes bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    EXPECT_EQ(file.Read(bytes.data(), static_cast<UINT>(bytes.size())), bytes.size());
    return bytes;
}

void load(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// The cause of the CArchiveException that `read` throws on `bytes`; -1 when nothing is thrown.
int loadFailure(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    try
    {
        load(bytes, read);
    }
    catch (CArchiveException* e)
    {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

template <class Fn> bool throwsNotSupported(Fn&& fn)
{
    try
    {
        fn();
    }
    catch (CNotSupportedException* e)
    {
        e->Delete();
        return true;
    }
    return false;
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The new-class record of CCollItem: tag, schema 1, name length 9, the name.
const Bytes kItemClass = {0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00, 'C', 'C', 'o', 'l', 'l', 'I', 't', 'e', 'm'};

void deleteAll(CObArray& objects)
{
    for (INT_PTR i = 0; i < objects.GetSize(); ++i)
    {
        delete objects[i];
    }
    objects.RemoveAll();
}
} // namespace

TEST(CollectionSerialize, StringArrayBytes)
{
    CStringArray names;
    names.Add(L"a");
    names.Add(L"Дом");
    const Bytes bytes = store([&](CArchive& ar) { names.Serialize(ar); });
    EXPECT_EQ(bytes, (Bytes{0x02, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 0x61, 0x00, 0xFF, 0xFE, 0xFF, 0x03, 0x14,
                            0x04, 0x3E, 0x04, 0x3C, 0x04}));

    CStringArray read;
    read.Add(L"replaced by loading");
    load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read[0], L"a");
    EXPECT_EQ(read[1], L"Дом");

    // A list of strings has the same format.
    CStringList list;
    list.AddTail(L"a");
    list.AddTail(L"Дом");
    EXPECT_EQ(store([&](CArchive& ar) { list.Serialize(ar); }), bytes);
    CStringList readList;
    load(bytes, [&](CArchive& ar) { readList.Serialize(ar); });
    ASSERT_EQ(readList.GetCount(), 2);
    EXPECT_EQ(readList.GetTail(), L"Дом");
}

TEST(CollectionSerialize, NumberArrayBytes)
{
    CDWordArray dwords;
    dwords.Add(1);
    dwords.Add(0x12345678);
    dwords.Add(0xFFFFFFFF);
    const Bytes dwordBytes = store([&](CArchive& ar) { dwords.Serialize(ar); });
    EXPECT_EQ(dwordBytes,
              (Bytes{0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF}));
    CDWordArray readDwords;
    load(dwordBytes, [&](CArchive& ar) { readDwords.Serialize(ar); });
    ASSERT_EQ(readDwords.GetSize(), 3);
    EXPECT_EQ(readDwords[1], 0x12345678u);
    EXPECT_EQ(readDwords[2], 0xFFFFFFFFu);

    CWordArray words;
    words.Add(0x0102);
    words.Add(0xFFFE);
    const Bytes wordBytes = store([&](CArchive& ar) { words.Serialize(ar); });
    EXPECT_EQ(wordBytes, (Bytes{0x02, 0x00, 0x02, 0x01, 0xFE, 0xFF}));
    CWordArray readWords;
    load(wordBytes, [&](CArchive& ar) { readWords.Serialize(ar); });
    ASSERT_EQ(readWords.GetSize(), 2);
    EXPECT_EQ(readWords[1], 0xFFFE);

    // 70000 bytes: the count takes the long form (FF FF, then a DWORD).
    CByteArray bytes;
    bytes.SetSize(70000);
    for (INT_PTR i = 0; i < bytes.GetSize(); ++i)
    {
        bytes[i] = static_cast<BYTE>(i * 7);
    }
    const Bytes byteBytes = store([&](CArchive& ar) { bytes.Serialize(ar); });
    ASSERT_EQ(byteBytes.size(), 6u + 70000u);
    EXPECT_EQ(Bytes(byteBytes.begin(), byteBytes.begin() + 6), (Bytes{0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}));
    EXPECT_EQ(0, std::memcmp(byteBytes.data() + 6, bytes.GetData(), 70000));
    CByteArray readBytes;
    load(byteBytes, [&](CArchive& ar) { readBytes.Serialize(ar); });
    ASSERT_EQ(readBytes.GetSize(), 70000);
    EXPECT_EQ(0, std::memcmp(readBytes.GetData(), bytes.GetData(), 70000));
}

TEST(CollectionSerialize, ObjectArrayBytes)
{
    CCollItem first(7, 0x0203);
    CCollItem second(-2, 0xFFFF);
    CObArray objects;
    objects.Add(&first);
    objects.Add(&second);
    const Bytes bytes = store([&](CArchive& ar) { objects.Serialize(ar); });
    // The class takes index 1 and the first object index 2: the second object refers to the
    // class as 0x8001.
    EXPECT_EQ(bytes, concat({{0x02, 0x00},
                             kItemClass,
                             {0x07, 0x00, 0x00, 0x00, 0x03, 0x02},
                             {0x01, 0x80},
                             {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}));

    CObArray read;
    load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetSize(), 2);
    for (INT_PTR i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(read[i]->IsKindOf(RUNTIME_CLASS(CCollItem)));
        const auto* item = static_cast<CCollItem*>(read[i]);
        const auto* original = static_cast<CCollItem*>(objects[i]);
        EXPECT_EQ(item->m_id, original->m_id);
        EXPECT_EQ(item->m_flags, original->m_flags);
    }
    deleteAll(read);
}

TEST(CollectionSerialize, ObjectArrayWithNullAndRepeatedObject)
{
    CCollItem item(1, 2);
    CObArray objects;
    objects.Add(&item);
    objects.Add(nullptr);
    objects.Add(&item);
    const Bytes bytes = store([&](CArchive& ar) { objects.Serialize(ar); });
    // Null is tag 0; the repeated object is a back reference to index 2.
    EXPECT_EQ(
        bytes,
        concat({{0x03, 0x00}, kItemClass, {0x01, 0x00, 0x00, 0x00, 0x02, 0x00}, {0x00, 0x00}, {0x02, 0x00}}));

    CObArray read;
    load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetSize(), 3);
    EXPECT_EQ(read[1], nullptr);
    EXPECT_EQ(read[0], read[2]);
    delete read[0];
}

TEST(CollectionSerialize, ListsAndMapsOfObjects)
{
    CCollItem a(10, 1);
    CCollItem b(20, 2);
    CObList list;
    list.AddTail(&a);
    list.AddTail(&b);
    CObArray array;
    array.Add(&a);
    array.Add(&b);
    // A list of objects has the array's format.
    const Bytes listBytes = store([&](CArchive& ar) { list.Serialize(ar); });
    EXPECT_EQ(listBytes, store([&](CArchive& ar) { array.Serialize(ar); }));
    CObList readList;
    load(listBytes, [&](CArchive& ar) { readList.Serialize(ar); });
    ASSERT_EQ(readList.GetCount(), 2);
    EXPECT_EQ(static_cast<CCollItem*>(readList.GetTail())->m_id, 20);
    while (!readList.IsEmpty())
    {
        delete readList.RemoveHead();
    }

    CMapStringToOb byName;
    byName.SetAt(L"b", &b);
    byName.SetAt(L"a", &a);
    const Bytes mapBytes = store([&](CArchive& ar) { byName.Serialize(ar); });
    EXPECT_EQ(mapBytes, concat({{0x02, 0x00},
                                {0xFF, 0xFE, 0xFF, 0x01, 'b', 0x00},
                                kItemClass,
                                {0x14, 0x00, 0x00, 0x00, 0x02, 0x00},
                                {0xFF, 0xFE, 0xFF, 0x01, 'a', 0x00},
                                {0x01, 0x80, 0x0A, 0x00, 0x00, 0x00, 0x01, 0x00}}));
    CMapStringToOb readMap;
    load(mapBytes, [&](CArchive& ar) { readMap.Serialize(ar); });
    ASSERT_EQ(readMap.GetCount(), 2);
    CObject* object = nullptr;
    ASSERT_TRUE(readMap.Lookup(L"a", object));
    EXPECT_EQ(static_cast<CCollItem*>(object)->m_id, 10);
    delete object;
    ASSERT_TRUE(readMap.Lookup(L"b", object));
    EXPECT_EQ(static_cast<CCollItem*>(object)->m_flags, 2);
    delete object;

    CMapWordToOb byNumber;
    byNumber.SetAt(0x0102, &a);
    const Bytes wordMapBytes = store([&](CArchive& ar) { byNumber.Serialize(ar); });
    EXPECT_EQ(wordMapBytes,
              concat({{0x01, 0x00, 0x02, 0x01}, kItemClass, {0x0A, 0x00, 0x00, 0x00, 0x01, 0x00}}));
    CMapWordToOb readWordMap;
    load(wordMapBytes, [&](CArchive& ar) { readWordMap.Serialize(ar); });
    ASSERT_TRUE(readWordMap.Lookup(0x0102, object));
    EXPECT_EQ(static_cast<CCollItem*>(object)->m_id, 10);
    delete object;
}

TEST(CollectionSerialize, StringMapAndGenericTemplates)
{
    CMapStringToString names;
    names.SetAt(L"k", L"v");
    names.SetAt(L"Дом", L"");
    const Bytes bytes = store([&](CArchive& ar) { names.Serialize(ar); });
    EXPECT_EQ(bytes,
              (Bytes{0x02, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 'k',  0x00, 0xFF, 0xFE, 0xFF, 0x01, 'v',  0x00,
                     0xFF, 0xFE, 0xFF, 0x03, 0x14, 0x04, 0x3E, 0x04, 0x3C, 0x04, 0xFF, 0xFE, 0xFF, 0x00}));
    // Loading adds to what the map holds.
    CMapStringToString read;
    read.SetAt(L"k", L"old");
    read.SetAt(L"other", L"kept");
    load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetCount(), 3);
    EXPECT_EQ(read[L"k"], L"v");
    EXPECT_EQ(read[L"other"], L"kept");
    EXPECT_TRUE(read[L"Дом"].IsEmpty());

    // Generic elements: numbers as their raw little-endian bytes, bool as one byte.
    CMap<int, int, double, double> heights;
    heights.SetAt(-1, 1.5);
    const Bytes mapBytes = store([&](CArchive& ar) { heights.Serialize(ar); });
    EXPECT_EQ(mapBytes, (Bytes{0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
    CMap<int, int, double, double> readHeights;
    load(mapBytes, [&](CArchive& ar) { readHeights.Serialize(ar); });
    double height = 0;
    EXPECT_TRUE(readHeights.Lookup(-1, height));
    EXPECT_EQ(height, 1.5);

    CList<bool, bool> flags;
    flags.AddTail(true);
    flags.AddTail(false);
    const Bytes flagBytes = store([&](CArchive& ar) { flags.Serialize(ar); });
    EXPECT_EQ(flagBytes, (Bytes{0x02, 0x00, 0x01, 0x00}));
    CList<bool, bool> readFlags;
    load(flagBytes, [&](CArchive& ar) { readFlags.Serialize(ar); });
    ASSERT_EQ(readFlags.GetCount(), 2);
    EXPECT_TRUE(readFlags.GetHead());
    EXPECT_FALSE(readFlags.GetTail());

    struct Pair
    {
        short a;
        short b;
    };
    CArray<Pair> pairs;
    pairs.Add(Pair{1, -1});
    const Bytes pairBytes = store([&](CArchive& ar) { pairs.Serialize(ar); });
    EXPECT_EQ(pairBytes, (Bytes{0x01, 0x00, 0x01, 0x00, 0xFF, 0xFF}));
}

TEST(CollectionSerialize, CountBeyondTheArchiveFailsBeforeAllocating)
{
    // 2^40 elements in the 64-bit count form, with a few bytes behind: allocating for that
    // count would abort the process, so passing shows the count was refused first.
    const Bytes huge = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 1, 0, 0, 0x41, 0x42, 0x43, 0x44};
    // 70000 elements with 8 bytes behind.
    const Bytes large = {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00, 1, 2, 3, 4, 5, 6, 7, 8};
    // Three DWORDs announced, two present.
    const Bytes shortDwords = {0x03, 0x00, 1, 0, 0, 0, 2, 0, 0, 0};
    const struct
    {
        const char* name;
        std::function<void(CArchive&)> read;
    } readers[] = {
        {"CObArray",
         [](CArchive& ar)
         {
             CObArray a;
             a.Serialize(ar);
             EXPECT_TRUE(a.IsEmpty());
         }},
        {"CStringArray",
         [](CArchive& ar)
         {
             CStringArray a;
             a.Serialize(ar);
             EXPECT_TRUE(a.IsEmpty());
         }},
        {"CDWordArray",
         [](CArchive& ar)
         {
             CDWordArray a;
             a.Serialize(ar);
             EXPECT_TRUE(a.IsEmpty());
         }},
        {"CArray<double>",
         [](CArchive& ar)
         {
             CArray<double> a;
             a.Serialize(ar);
             EXPECT_TRUE(a.IsEmpty());
         }},
        {"CObList",
         [](CArchive& ar)
         {
             CObList l;
             l.Serialize(ar);
             EXPECT_TRUE(l.IsEmpty());
         }},
        {"CStringList",
         [](CArchive& ar)
         {
             CStringList l;
             l.Serialize(ar);
             EXPECT_TRUE(l.IsEmpty());
         }},
        {"CList<int>",
         [](CArchive& ar)
         {
             CList<int, int> l;
             l.Serialize(ar);
             EXPECT_TRUE(l.IsEmpty());
         }},
        {"CMapStringToString",
         [](CArchive& ar)
         {
             CMapStringToString m;
             m.Serialize(ar);
             EXPECT_TRUE(m.IsEmpty());
         }},
        {"CMapStringToOb",
         [](CArchive& ar)
         {
             CMapStringToOb m;
             m.Serialize(ar);
             EXPECT_TRUE(m.IsEmpty());
         }},
        {"CMapWordToOb",
         [](CArchive& ar)
         {
             CMapWordToOb m;
             m.Serialize(ar);
             EXPECT_TRUE(m.IsEmpty());
         }},
    };
    for (const auto& reader : readers)
    {
        EXPECT_EQ(loadFailure(huge, reader.read), CArchiveException::endOfFile) << reader.name;
        EXPECT_EQ(loadFailure(large, reader.read), CArchiveException::endOfFile) << reader.name;
    }
    EXPECT_EQ(loadFailure(shortDwords, readers[2].read), CArchiveException::endOfFile);
    EXPECT_EQ(loadFailure(shortDwords, readers[3].read), CArchiveException::endOfFile);
}

TEST(CollectionSerialize, EveryTruncationFailsCleanly)
{
    CCollItem a(1, 1);
    CCollItem b(2, 2);
    CObArray objects;
    objects.Add(&a);
    objects.Add(&b);
    objects.Add(&a);
    const Bytes objectBytes = store([&](CArchive& ar) { objects.Serialize(ar); });
    CMapStringToString names;
    names.SetAt(L"key", L"значение");
    names.SetAt(L"", L"x");
    const Bytes nameBytes = store([&](CArchive& ar) { names.Serialize(ar); });

    for (size_t length = 0; length < objectBytes.size(); ++length)
    {
        CObArray read;
        const Bytes prefix(objectBytes.begin(), objectBytes.begin() + static_cast<long>(length));
        EXPECT_EQ(loadFailure(prefix, [&](CArchive& ar) { read.Serialize(ar); }),
                  CArchiveException::endOfFile)
            << length;
        // Objects read before the end are the caller's, as with the Windows original.
        for (INT_PTR i = 0; i < read.GetSize(); ++i)
        {
            if (i != 2)
            {
                delete read[i];
            }
        }
    }
    for (size_t length = 0; length < nameBytes.size(); ++length)
    {
        CMapStringToString read;
        const Bytes prefix(nameBytes.begin(), nameBytes.begin() + static_cast<long>(length));
        EXPECT_EQ(loadFailure(prefix, [&](CArchive& ar) { read.Serialize(ar); }),
                  CArchiveException::endOfFile)
            << length;
    }
}

TEST(CollectionSerialize, RunTimeClassesAndUnserialisableCollections)
{
    CObArray obArray;
    CPtrArray ptrArray;
    CStringArray stringArray;
    CUIntArray uintArray;
    CDWordArray dwordArray;
    CWordArray wordArray;
    CByteArray byteArray;
    CObList obList;
    CPtrList ptrList;
    CStringList stringList;
    CMapStringToString mapStringToString;
    CMapStringToPtr mapStringToPtr;
    CMapStringToOb mapStringToOb;
    CMapWordToPtr mapWordToPtr;
    CMapPtrToPtr mapPtrToPtr;
    CMapWordToOb mapWordToOb;
    const struct
    {
        CObject* object;
        const char* name;
        bool serialisable;
    } cases[] = {
        {&obArray, "CObArray", true},
        {&ptrArray, "CPtrArray", false},
        {&stringArray, "CStringArray", true},
        {&uintArray, "CUIntArray", false},
        {&dwordArray, "CDWordArray", true},
        {&wordArray, "CWordArray", true},
        {&byteArray, "CByteArray", true},
        {&obList, "CObList", true},
        {&ptrList, "CPtrList", false},
        {&stringList, "CStringList", true},
        {&mapStringToString, "CMapStringToString", true},
        {&mapStringToPtr, "CMapStringToPtr", false},
        {&mapStringToOb, "CMapStringToOb", true},
        {&mapWordToPtr, "CMapWordToPtr", false},
        {&mapPtrToPtr, "CMapPtrToPtr", false},
        {&mapWordToOb, "CMapWordToOb", true},
    };
    for (const auto& c : cases)
    {
        const CRuntimeClass* runtimeClass = c.object->GetRuntimeClass();
        EXPECT_STREQ(runtimeClass->m_lpszClassName, c.name);
        EXPECT_EQ(runtimeClass->m_pBaseClass, RUNTIME_CLASS(CObject)) << c.name;
        EXPECT_EQ(c.object->IsSerializable() != FALSE, c.serialisable) << c.name;
        if (c.serialisable)
        {
            EXPECT_EQ(runtimeClass->m_wSchema, 0u) << c.name;
            EXPECT_EQ(CRuntimeClass::FromName(c.name), runtimeClass) << c.name;
            // Dynamic creation through the registry, as an object record is read.
            std::unique_ptr<CObject> created(CRuntimeClass::CreateObject(c.name));
            ASSERT_NE(created, nullptr) << c.name;
            EXPECT_EQ(created->GetRuntimeClass(), runtimeClass) << c.name;
        }
        else
        {
            EXPECT_TRUE(throwsNotSupported([&] { store([&](CArchive& ar) { c.object->Serialize(ar); }); }))
                << c.name;
        }
    }

    // A collection of pointers has no archive form.
    CArray<int*, int*> pointers;
    EXPECT_TRUE(throwsNotSupported([&] { store([&](CArchive& ar) { pointers.Serialize(ar); }); }));
}
