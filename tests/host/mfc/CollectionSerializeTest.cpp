/*
 * Pins down the archive format of the collection classes byte by byte, then loads the same bytes
 * back. Most tests follow one path: fill a collection, store it with serialized, compare with a
 * hex literal, and read it into a second collection with deserialize. Damaged input is passed to
 * loadCause, which gives the cause of the archive exception that loading raised. Objects created
 * by loading belong to the test, since the collections do not free them. The remaining tests cover
 * run-time class data and element types whose size differs between Windows and this host.
 */
#include "mfc/CArchive.h"
#include "mfc/CArray.h"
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

#include "ArchiveRoundTrip.h"
#include "HexBytes.h"
#include "MfcThrows.h"
#include "SerialItem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace collectionSerializeTest
{
namespace
{
// The bytes `collection` stores, and loading them into `into`.
template <class C> Bytes serialized(C& collection)
{
    return storeArchive([&](CArchive& ar) { collection.Serialize(ar); });
}

// The target need not be empty: arrays and lists are replaced by what is read, while maps keep
// their other entries.
template <class C> void deserialize(const Bytes& bytes, C& into)
{
    loadArchive(bytes, [&](CArchive& ar) { into.Serialize(ar); });
}

// Reads a fresh C from the archive; a read that does not throw must leave it empty.
template <class C> void loadIntoEmpty(CArchive& ar)
{
    // A new collection for each call, so the function needs only the archive and can be kept in a
    // table as a plain function pointer.
    C collection;
    collection.Serialize(ar);
    EXPECT_TRUE(collection.IsEmpty());
}

// The new-class record of SerialItem: tag, schema 1, name length 10, the name.
const Bytes kItemClass = hex("FF FF 01 00 0A 00 'SerialItem'");

// Suits arrays in which no object occurs twice, as a repeated pointer would be deleted twice. The
// array is emptied afterwards so that it holds no dangling pointers.
void deleteAll(CObArray& objects)
{
    for (INT_PTR i = 0; i < objects.GetSize(); ++i)
        delete objects[i];
    objects.RemoveAll();
}
} // namespace

TEST(CollectionSerialize, StringArrayBytes)
{
    CStringArray names;
    names.Add(L"a");
    names.Add(L"Дом");
    const Bytes bytes = serialized(names);
    // A two-byte count comes first. Each string then has the marker FF FE FF, a one-byte length in
    // characters and its UTF-16 units, low byte first: Д is U+0414 and appears as 14 04.
    EXPECT_EQ(bytes, hex("02 00  FF FE FF 01 61 00  FF FE FF 03 14 04 3E 04 3C 04"));

    CStringArray read;
    // Loading must drop this element; if it were kept, the size checked below would be 3.
    read.Add(L"replaced by loading");
    deserialize(bytes, read);
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read[0], L"a");
    EXPECT_EQ(read[1], L"Дом");

    // A list of strings has the same format.
    CStringList list;
    list.AddTail(L"a");
    list.AddTail(L"Дом");
    EXPECT_EQ(serialized(list), bytes);
    CStringList readList;
    deserialize(bytes, readList);
    ASSERT_EQ(readList.GetCount(), 2);
    EXPECT_EQ(readList.GetTail(), L"Дом");
}

TEST(CollectionSerialize, NumberArrayBytes)
{
    CDWordArray dwords;
    dwords.Add(1);
    dwords.Add(0x12345678);
    dwords.Add(0xFFFFFFFF);
    const Bytes dwordBytes = serialized(dwords);
    // Elements follow the count with nothing in between, low byte first, so 0x12345678 is stored
    // as 78 56 34 12.
    EXPECT_EQ(dwordBytes, hex("03 00  01 00 00 00  78 56 34 12  FF FF FF FF"));
    CDWordArray readDwords;
    deserialize(dwordBytes, readDwords);
    ASSERT_EQ(readDwords.GetSize(), 3);
    EXPECT_EQ(readDwords[1], 0x12345678u);
    EXPECT_EQ(readDwords[2], 0xFFFFFFFFu);

    CWordArray words;
    words.Add(0x0102);
    words.Add(0xFFFE);
    const Bytes wordBytes = serialized(words);
    EXPECT_EQ(wordBytes, hex("02 00  02 01  FE FF"));
    CWordArray readWords;
    deserialize(wordBytes, readWords);
    ASSERT_EQ(readWords.GetSize(), 2);
    EXPECT_EQ(readWords[1], 0xFFFE);

    // 70000 bytes: the count takes the long form (FF FF, then a DWORD).
    CByteArray bytes;
    bytes.SetSize(70000);
    // Since 7 is odd, the low byte runs through all 256 values before repeating, so most shifts or
    // lost pieces in the data would break the comparison below.
    for (INT_PTR i = 0; i < bytes.GetSize(); ++i)
        bytes[i] = static_cast<BYTE>(i * 7);
    const Bytes byteBytes = serialized(bytes);
    ASSERT_EQ(byteBytes.size(), 6u + 70000u);
    // 70000 is 0x11170, hence 70 11 01 00 after the FF FF escape. The 6 bytes of this long count
    // explain the offset used for the contents.
    EXPECT_EQ(Bytes(byteBytes.begin(), byteBytes.begin() + 6), hex("FF FF 70 11 01 00"));
    EXPECT_EQ(0, std::memcmp(byteBytes.data() + 6, bytes.GetData(), 70000));
    CByteArray readBytes;
    deserialize(byteBytes, readBytes);
    ASSERT_EQ(readBytes.GetSize(), 70000);
    EXPECT_EQ(0, std::memcmp(readBytes.GetData(), bytes.GetData(), 70000));
}

TEST(CollectionSerialize, ObjectArrayBytes)
{
    SerialItem first(7, 0x0203);
    SerialItem second(-2, 0xFFFF);
    CObArray objects;
    objects.Add(&first);
    objects.Add(&second);
    const Bytes bytes = serialized(objects);
    // The class takes index 1 and the first object index 2: the second object refers to the
    // class as 0x8001.
    EXPECT_EQ(bytes, hex("02 00") + kItemClass + hex("07 00 00 00 03 02  01 80 FE FF FF FF FF FF"));

    CObArray read;
    deserialize(bytes, read);
    ASSERT_EQ(read.GetSize(), 2);
    for (INT_PTR i = 0; i < 2; ++i)
    {
        // The run-time class is confirmed first, because the static_cast below does no check of
        // its own.
        ASSERT_TRUE(read[i]->IsKindOf(RUNTIME_CLASS(SerialItem)));
        const auto* item = static_cast<SerialItem*>(read[i]);
        const auto* original = static_cast<SerialItem*>(objects[i]);
        EXPECT_EQ(item->m_id, original->m_id);
        EXPECT_EQ(item->m_flags, original->m_flags);
    }
    deleteAll(read);
}

TEST(CollectionSerialize, ObjectArrayWithNullAndRepeatedObject)
{
    SerialItem item(1, 2);
    CObArray objects;
    objects.Add(&item);
    objects.Add(nullptr);
    objects.Add(&item);
    const Bytes bytes = serialized(objects);
    // Null is tag 0; the repeated object is a back reference to index 2.
    EXPECT_EQ(bytes, hex("03 00") + kItemClass + hex("01 00 00 00 02 00  00 00  02 00"));

    CObArray read;
    deserialize(bytes, read);
    ASSERT_EQ(read.GetSize(), 3);
    EXPECT_EQ(read[1], nullptr);
    // Identity must survive the round trip: both slots hold one object, not two equal ones.
    EXPECT_EQ(read[0], read[2]);
    // One delete covers slots 0 and 2; deleteAll would free the object twice.
    delete read[0];
}

TEST(CollectionSerialize, ListsAndMapsOfObjects)
{
    SerialItem a(10, 1);
    SerialItem b(20, 2);
    CObList list;
    list.AddTail(&a);
    list.AddTail(&b);
    CObArray array;
    array.Add(&a);
    array.Add(&b);
    // A list of objects has the array's format.
    const Bytes listBytes = serialized(list);
    EXPECT_EQ(listBytes, serialized(array));
    CObList readList;
    deserialize(listBytes, readList);
    ASSERT_EQ(readList.GetCount(), 2);
    EXPECT_EQ(static_cast<SerialItem*>(readList.GetTail())->m_id, 20);
    // RemoveHead returns the pointer as it drops the node, so each object is deleted exactly once
    // and the list ends up empty.
    while (!readList.IsEmpty())
        delete readList.RemoveHead();

    CMapStringToOb byName;
    byName.SetAt(L"b", &b);
    byName.SetAt(L"a", &a);
    const Bytes mapBytes = serialized(byName);
    // Entries are filed in the order of insertion, "b" before "a", each as key and then object.
    // The class record therefore sits inside the first entry, and the second object refers to it
    // with 01 80.
    EXPECT_EQ(mapBytes, hex("02 00  FF FE FF 01 'b' 00") + kItemClass +
                            hex("14 00 00 00 02 00  FF FE FF 01 'a' 00  01 80 0A 00 00 00 01 00"));
    CMapStringToOb readMap;
    deserialize(mapBytes, readMap);
    ASSERT_EQ(readMap.GetCount(), 2);
    CObject* object = nullptr;
    ASSERT_TRUE(readMap.Lookup(L"a", object));
    EXPECT_EQ(static_cast<SerialItem*>(object)->m_id, 10);
    // The map still holds this pointer after the delete, so the entry must not be looked up and
    // used again.
    delete object;
    ASSERT_TRUE(readMap.Lookup(L"b", object));
    EXPECT_EQ(static_cast<SerialItem*>(object)->m_flags, 2);
    delete object;

    CMapWordToOb byNumber;
    byNumber.SetAt(0x0102, &a);
    const Bytes wordMapBytes = serialized(byNumber);
    // A WORD key is filed as its two bytes, without the marker and length that a string key has.
    EXPECT_EQ(wordMapBytes, hex("01 00  02 01") + kItemClass + hex("0A 00 00 00 01 00"));
    CMapWordToOb readWordMap;
    deserialize(wordMapBytes, readWordMap);
    ASSERT_TRUE(readWordMap.Lookup(0x0102, object));
    EXPECT_EQ(static_cast<SerialItem*>(object)->m_id, 10);
    delete object;
}

TEST(CollectionSerialize, StringMapAndGenericTemplates)
{
    CMapStringToString names;
    names.SetAt(L"k", L"v");
    names.SetAt(L"Дом", L"");
    const Bytes bytes = serialized(names);
    // An empty string still has its marker and a length of 0, so the last value takes four bytes.
    EXPECT_EQ(bytes, hex("02 00  FF FE FF 01 'k' 00  FF FE FF 01 'v' 00"
                         "  FF FE FF 03 14 04 3E 04 3C 04  FF FE FF 00"));
    // Loading adds to what the map holds.
    CMapStringToString read;
    read.SetAt(L"k", L"old");
    read.SetAt(L"other", L"kept");
    deserialize(bytes, read);
    // Three entries: "k" with its value overwritten, "other" untouched, and the new "Дом". The
    // count is checked before the lookups because operator[] would add a missing key.
    EXPECT_EQ(read.GetCount(), 3);
    EXPECT_EQ(read[L"k"], L"v");
    EXPECT_EQ(read[L"other"], L"kept");
    EXPECT_TRUE(read[L"Дом"].IsEmpty());

    // Generic elements: numbers as their raw little-endian bytes, bool as one byte.
    CMap<int, int, double, double> heights;
    heights.SetAt(-1, 1.5);
    const Bytes mapBytes = serialized(heights);
    // The key -1 is four FF bytes. The double 1.5 has the bit pattern 3FF8000000000000, which ends
    // in F8 3F when written low byte first.
    EXPECT_EQ(mapBytes, hex("01 00  FF FF FF FF  00 00 00 00 00 00 F8 3F"));
    CMap<int, int, double, double> readHeights;
    deserialize(mapBytes, readHeights);
    double height = 0;
    EXPECT_TRUE(readHeights.Lookup(-1, height));
    EXPECT_EQ(height, 1.5);

    CList<bool, bool> flags;
    flags.AddTail(true);
    flags.AddTail(false);
    const Bytes flagBytes = serialized(flags);
    EXPECT_EQ(flagBytes, hex("02 00  01 00"));
    CList<bool, bool> readFlags;
    deserialize(flagBytes, readFlags);
    ASSERT_EQ(readFlags.GetCount(), 2);
    EXPECT_TRUE(readFlags.GetHead());
    EXPECT_FALSE(readFlags.GetTail());

    // A plain struct without a specialisation of its own is filed as its memory: two shorts, with
    // no padding between them, give 01 00 and FF FF.
    struct Pair
    {
        short a;
        short b;
    };
    CArray<Pair> pairs;
    pairs.Add(Pair{1, -1});
    EXPECT_EQ(serialized(pairs), hex("01 00  01 00 FF FF"));
}

TEST(CollectionSerialize, CountBeyondTheArchiveFailsBeforeAllocating)
{
    // 2^40 elements in the 64-bit count form, with a few bytes behind: allocating for that
    // count would abort the process, so passing shows the count was refused first.
    const Bytes huge = hex("FF FF FF FF FF FF  00 00 00 00 00 01 00 00  'ABCD'");
    // 70000 elements with 8 bytes behind.
    const Bytes large = hex("FF FF 70 11 01 00  01 02 03 04 05 06 07 08");
    // Three DWORDs announced, two present.
    const Bytes shortDwords = hex("03 00  01 00 00 00  02 00 00 00");
    // Each entry pairs a name for failure messages with loadIntoEmpty instantiated for one
    // collection type, so one loop runs the same damaged input through arrays, lists and maps.
    const struct
    {
        const char* name;
        void (*read)(CArchive&);
    } readers[] = {
        {"CObArray", loadIntoEmpty<CObArray>},
        {"CStringArray", loadIntoEmpty<CStringArray>},
        {"CDWordArray", loadIntoEmpty<CDWordArray>},
        {"CArray<double>", loadIntoEmpty<CArray<double>>},
        {"CObList", loadIntoEmpty<CObList>},
        {"CStringList", loadIntoEmpty<CStringList>},
        {"CList<int>", loadIntoEmpty<CList<int, int>>},
        {"CMapStringToString", loadIntoEmpty<CMapStringToString>},
        {"CMapStringToOb", loadIntoEmpty<CMapStringToOb>},
        {"CMapWordToOb", loadIntoEmpty<CMapWordToOb>},
    };
    for (const auto& reader : readers)
    {
        EXPECT_EQ(loadCause(huge, reader.read), CArchiveException::endOfFile) << reader.name;
        EXPECT_EQ(loadCause(large, reader.read), CArchiveException::endOfFile) << reader.name;
    }
    EXPECT_EQ(loadCause(shortDwords, loadIntoEmpty<CDWordArray>), CArchiveException::endOfFile);
    // The same bytes read as doubles: 3 elements need 24 bytes and 8 are present.
    EXPECT_EQ(loadCause(shortDwords, loadIntoEmpty<CArray<double>>), CArchiveException::endOfFile);
}

TEST(CollectionSerialize, EveryTruncationFailsCleanly)
{
    SerialItem a(1, 1);
    SerialItem b(2, 2);
    CObArray objects;
    objects.Add(&a);
    objects.Add(&b);
    // The repeated object adds a back reference, so the cuts also fall inside that kind of record.
    objects.Add(&a);
    const Bytes objectBytes = serialized(objects);
    CMapStringToString names;
    names.SetAt(L"key", L"значение");
    // An empty key is valid too, and it makes some cuts fall right after a string header that has
    // no characters behind it.
    names.SetAt(L"", L"x");
    const Bytes nameBytes = serialized(names);

    // Tries each shorter prefix, from no bytes at all, where even the count is missing, up to one
    // byte short. The full length is left out because it loads successfully.
    for (size_t length = 0; length < objectBytes.size(); ++length)
    {
        // Declared outside the lambda so that it outlives the exception and the objects already
        // read can still be reached and freed.
        CObArray read;
        const Bytes prefix(objectBytes.begin(), objectBytes.begin() + static_cast<long>(length));
        EXPECT_EQ(loadCause(prefix, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException::endOfFile)
            << length;
        // Objects read before the end are the caller's, as with the Windows original.
        for (INT_PTR i = 0; i < read.GetSize(); ++i)
        {
            // Element 2 stands for the same object as element 0 and is skipped so that it cannot
            // be freed twice. Slots that were not reached may be null, which delete accepts.
            if (i != 2)
                delete read[i];
        }
    }
    for (size_t length = 0; length < nameBytes.size(); ++length)
    {
        CMapStringToString read;
        const Bytes prefix(nameBytes.begin(), nameBytes.begin() + static_cast<long>(length));
        EXPECT_EQ(loadCause(prefix, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException::endOfFile)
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
    // The collections are reached through CObject pointers, so class name, serialisability and
    // Serialize are all resolved by the object's own type and not by the static one.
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
        // The direct base must be CObject: none of these classes names another collection as its
        // base.
        EXPECT_EQ(runtimeClass->m_pBaseClass, RUNTIME_CLASS(CObject)) << c.name;
        // IsSerializable returns a BOOL; the comparison turns it into a bool that can be matched
        // against the table.
        EXPECT_EQ(c.object->IsSerializable() != FALSE, c.serialisable) << c.name;
        if (c.serialisable)
        {
            EXPECT_EQ(runtimeClass->m_wSchema, 0u) << c.name;
            EXPECT_EQ(CRuntimeClass::FromName(c.name), runtimeClass) << c.name;
            // Dynamic creation through the registry, as an object record is read.
            std::unique_ptr<CObject> created(CRuntimeClass::CreateObject(c.name));
            // Asserted, not merely expected, because the next line dereferences the pointer.
            ASSERT_NE(created, nullptr) << c.name;
            EXPECT_EQ(created->GetRuntimeClass(), runtimeClass) << c.name;
        }
        else
        {
            // The collections are empty here, so the exception comes from the type itself and not
            // from an element that could not be filed.
            EXPECT_TRUE(throwsMfc<CNotSupportedException>([&] { serialized(*c.object); })) << c.name;
        }
    }

    // A collection of pointers has no archive form.
    CArray<int*, int*> pointers;
    EXPECT_TRUE(throwsMfc<CNotSupportedException>([&] { serialized(pointers); }));
}

// The Windows original files a wchar_t (TCHAR) element as one UTF-16 unit, in arrays and lists
// alike; here wchar_t is wider, so its own bytes would not be the archive's.
TEST(CollectionSerialize, WideCharacterElementsAreUtf16Units)
{
    CArray<wchar_t, wchar_t> text;
    text.Add(L'A');
    text.Add(L'\x0416'); // Cyrillic Zhe
    // Each element takes two bytes whatever the width of wchar_t: U+0416 becomes 16 04.
    const Bytes bytes = serialized(text);
    EXPECT_EQ(bytes, hex("02 00  41 00  16 04"));

    CArray<wchar_t, wchar_t> back;
    deserialize(bytes, back);
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[1], L'\x0416');

    CList<wchar_t, wchar_t> list;
    list.AddTail(L'A');
    list.AddTail(L'\x0416');
    EXPECT_EQ(serialized(list), bytes);

    // Three units announced, two present: refused before reading.
    Bytes truncated = bytes;
    // The first byte is the low half of the count, so this changes 2 into 3 and leaves the
    // elements as they were.
    truncated[0] = 3;
    EXPECT_EQ(loadCause(truncated, [&](CArchive& ar) { back.Serialize(ar); }), CArchiveException::endOfFile);

    // A character beyond the BMP has no one-unit form.
    text.Add(static_cast<wchar_t>(0x1F600));
    EXPECT_TRUE(throwsInvalidArg([&] { serialized(text); }));
}

// A long element is filed as the 32 bits of a Windows long; values it cannot hold are refused
// rather than cut.
TEST(CollectionSerialize, LongElementsAreThirtyTwoBits)
{
    CArray<long, long> values;
    values.Add(-2);
    // The largest value a signed 32-bit element can hold; it must pass unchanged as FF FF FF 7F.
    values.Add(INT32_MAX);
    const Bytes bytes = serialized(values);
    EXPECT_EQ(bytes, hex("02 00  FE FF FF FF  FF FF FF 7F"));
    CArray<long, long> back;
    deserialize(bytes, back);
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[0], -2);
    EXPECT_EQ(back[1], INT32_MAX);

    CArray<unsigned long, unsigned long> unsignedValues;
    // Above INT32_MAX but still within 32 unsigned bits, so it is accepted: the limit follows the
    // signedness of the element type.
    unsignedValues.Add(0xFFFFFFFFUL);
    EXPECT_EQ(serialized(unsignedValues), hex("01 00  FF FF FF FF"));

    // Needs a long wider than 32 bits. Its low 32 bits are zero, so cutting it would silently file
    // 0.
    values.Add(1L << 40);
    EXPECT_TRUE(throwsInvalidArg([&] { serialized(values); }));
    // One more than the largest value that fits, which tests the exact upper limit.
    unsignedValues.Add(0x100000000UL);
    EXPECT_TRUE(throwsInvalidArg([&] { serialized(unsignedValues); }));
}
} // namespace collectionSerializeTest
