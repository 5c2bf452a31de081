// The folder tree: its item and child operations, the path lookup, and its archive record
// checked byte for byte against records written out by hand; damaged records are refused with
// the archive's exceptions and leave the folder as it was. The owning object array is filed
// with class records and deletes what it holds.

#include "VdBsFolder.h"
#include "VdBsObArray.h"

#include "mfc/CArchive.h"
#include "mfc/CException.h"

#include "ArchiveRoundTrip.h"
#include "HexBytes.h"
#include "MfcThrows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vdBsFolderTest
{
namespace
{
Bytes int32(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    return Bytes{BYTE(bits), BYTE(bits >> 8), BYTE(bits >> 16), BYTE(bits >> 24)};
}

// A short string (under 255 units) as a Unicode CString: FF, FFFE, the length byte, UTF-16LE.
Bytes unicodeString(const std::u16string& text)
{
    Bytes bytes{0xFF, 0xFE, 0xFF, BYTE(text.size())};
    for (const char16_t unit : text)
    {
        bytes.push_back(BYTE(unit));
        bytes.push_back(BYTE(unit >> 8));
    }
    return bytes;
}

struct Item
{
    std::int32_t number;
    std::u16string name;
};

// A folder record written out by hand: version, name, child count, the children's records,
// the names with a WORD count, the number count and the numbers.
Bytes record(const std::u16string& name, const std::vector<Bytes>& children, const std::vector<Item>& items,
             std::int32_t version = 1)
{
    Bytes bytes = int32(version) + unicodeString(name) + int32(std::int32_t(children.size()));
    for (const Bytes& child : children)
        bytes = bytes + child;
    bytes = bytes + Bytes{BYTE(items.size()), 0};
    for (const Item& item : items)
        bytes = bytes + unicodeString(item.name);
    bytes = bytes + int32(std::int32_t(items.size()));
    for (const Item& item : items)
        bytes = bytes + int32(item.number);
    return bytes;
}

Bytes stored(VdBsFolder& folder)
{
    return storeArchive([&](CArchive& ar) { folder.Serialize(ar); });
}

void loadInto(VdBsFolder& folder, const Bytes& bytes)
{
    loadArchive(bytes, [&](CArchive& ar) { folder.Serialize(ar); });
}

// Root { items (5, "b"), (-1, "Дом"); A { item (7, "x"); B }; C }
void buildSample(VdBsFolder& root)
{
    root.setName(L"Root");
    VdBsFolder* a = root.folderAdd(L"A");
    a->itemAdd(7, L"x");
    a->folderAdd(L"B");
    root.folderAdd(new VdBsFolder(L"C"));
    root.itemAdd(5, L"b");
    root.itemAdd(-1, L"Дом");
}

const Bytes kSampleBytes =
    record(u"Root", {record(u"A", {record(u"B", {}, {})}, {{7, u"x"}}), record(u"C", {}, {})},
           {{5, u"b"}, {-1, u"Дом"}});

// Everything the tree holds, parents included, as one comparable text.
std::wstring describe(const VdBsFolder& folder)
{
    std::wstring text = L"(" + std::wstring(folder.name().GetString());
    for (int i = 0; i < folder.itemCount(); ++i)
        text += L" " + std::to_wstring(folder.itemNumber(i)) + L":" + folder.itemName(i).GetString();
    for (int i = 0; i < folder.folderCount(); ++i)
    {
        const VdBsFolder* child = folder.folder(i);
        text += child->parent() == &folder ? L" " : L" !parent ";
        text += describe(*child);
    }
    return text + L")";
}
} // namespace

TEST(VdBsFolder, EmptyFolderRecord)
{
    VdBsFolder folder(L"Root");
    EXPECT_EQ(stored(folder), hex("01 00 00 00  FF FE FF 04 'R' 00 'o' 00 'o' 00 't' 00  00 00 00 00  00 00  00 00 00 00"));
}

TEST(VdBsFolder, TreeRecordMatchesHandBuiltBytes)
{
    VdBsFolder root;
    buildSample(root);
    EXPECT_EQ(stored(root), kSampleBytes);

    VdBsFolder read(L"old name");
    read.folderAdd(L"old child");
    read.itemAdd(99, L"old item");
    loadInto(read, kSampleBytes);
    EXPECT_EQ(describe(read), L"(Root 5:b -1:Дом (A 7:x (B)) (C))");
    EXPECT_EQ(read.parent(), nullptr);
    EXPECT_EQ(stored(read), kSampleBytes);
}

TEST(VdBsFolder, ThreeLevelTreeRoundTrips)
{
    VdBsFolder root(L"Корень");
    for (int i = 0; i < 3; ++i)
    {
        VdBsFolder* child = root.folderAdd(CString(L"Папка ") + CString(std::to_wstring(i).c_str()));
        child->itemAdd(i, L"it's \"quoted\"");
        VdBsFolder* grandChild = child->folderAdd(L"level 3");
        for (int k = 0; k < 300; ++k) // past the one-byte string count of the name array
            grandChild->itemAdd(k * 1000 - 7, CString(std::wstring(size_t(k % 5), L'ж').c_str()));
    }
    const Bytes first = stored(root);
    VdBsFolder read;
    loadInto(read, first);
    EXPECT_EQ(describe(read), describe(root));
    EXPECT_EQ(stored(read), first);
    EXPECT_EQ(read.folder(2)->folder(0)->itemNumber(299), 299 * 1000 - 7);
}

TEST(VdBsFolder, DamagedRecordsAreRefusedAndChangeNothing)
{
    const struct
    {
        const char* what;
        Bytes bytes;
        int cause;
    } cases[] = {
        {"unknown version", record(u"Root", {}, {}, 2), CArchiveException::badSchema},
        {"unknown version of a child", record(u"Root", {record(u"A", {}, {}, 0)}, {}), CArchiveException::badSchema},
        {"more numbers than names",
         int32(1) + unicodeString(u"R") + int32(0) + hex("01 00") + unicodeString(u"a") + int32(2) + int32(1) + int32(2),
         CArchiveException::genericException},
        {"fewer numbers than names",
         int32(1) + unicodeString(u"R") + int32(0) + hex("01 00") + unicodeString(u"a") + int32(0),
         CArchiveException::genericException},
        {"negative child count", int32(1) + unicodeString(u"R") + int32(-1), CArchiveException::genericException},
        {"child count beyond the archive", int32(1) + unicodeString(u"R") + int32(0x7FFFFFFF),
         CArchiveException::endOfFile},
        {"number count beyond the archive",
         int32(1) + unicodeString(u"R") + int32(0) + hex("00 00") + int32(0x7FFFFFFF),
         CArchiveException::genericException},
    };
    for (const auto& c : cases)
    {
        VdBsFolder folder;
        buildSample(folder);
        const Bytes before = stored(folder);
        EXPECT_EQ(loadCause(c.bytes, [&](CArchive& ar) { folder.Serialize(ar); }), c.cause) << c.what;
        EXPECT_EQ(stored(folder), before) << c.what;
    }
}

TEST(VdBsFolder, EveryTruncationIsAnEndOfFile)
{
    for (size_t size = 0; size < kSampleBytes.size(); ++size)
    {
        VdBsFolder folder(L"kept");
        const Bytes cut(kSampleBytes.begin(), kSampleBytes.begin() + long(size));
        EXPECT_EQ(loadCause(cut, [&](CArchive& ar) { folder.Serialize(ar); }), CArchiveException::endOfFile)
            << size;
        EXPECT_EQ(describe(folder), L"(kept)");
    }
}

TEST(VdBsFolder, NestingDepthIsBounded)
{
    // Each record but the last opens one child: depth levels in all.
    const auto nested = [](int depth)
    {
        const Bytes opening = int32(1) + unicodeString(u"d") + int32(1);
        const Bytes closing = hex("00 00") + int32(0);
        Bytes bytes;
        for (int i = 1; i < depth; ++i)
            bytes.insert(bytes.end(), opening.begin(), opening.end());
        const Bytes leaf = record(u"leaf", {}, {});
        bytes.insert(bytes.end(), leaf.begin(), leaf.end());
        for (int i = 1; i < depth; ++i)
            bytes.insert(bytes.end(), closing.begin(), closing.end());
        return bytes;
    };
    VdBsFolder folder;
    EXPECT_EQ(loadCause(nested(VdBsFolder::kMaxDepth), [&](CArchive& ar) { folder.Serialize(ar); }), -1);
    EXPECT_EQ(loadCause(nested(VdBsFolder::kMaxDepth + 1), [&](CArchive& ar) { folder.Serialize(ar); }),
              CArchiveException::genericException);

    VdBsFolder* deepest = &folder;
    while (deepest->folderCount() > 0)
        deepest = deepest->folder(0);
    deepest->folderAdd(L"one too deep");
    EXPECT_EQ(mfcCause<CArchiveException>([&] { stored(folder); }), CArchiveException::genericException);
}

TEST(VdBsFolder, ChildOperations)
{
    VdBsFolder root(L"Root");
    VdBsFolder* data = root.folderAdd(L"Data");
    VdBsFolder* other = root.folderAdd(L"Other");
    EXPECT_EQ(data->parent(), &root);
    EXPECT_EQ(root.folder(L"dATA"), data);
    EXPECT_EQ(root.folder(L"missing"), nullptr);

    EXPECT_EQ(root.folderRemoveByName(L"DATA", 1), 1);
    EXPECT_EQ(root.folderRemoveByName(L"DATA", 1), 0);
    ASSERT_EQ(root.folderCount(), 1);
    EXPECT_EQ(root.folder(0), other);

    // Removal without deletion hands the child back to the caller.
    root.folderRemoveAt(0, 0);
    EXPECT_EQ(root.folderCount(), 0);
    VdBsFolder* kept = other;
    root.folderAdd(kept);
    VdBsFolder loose(L"loose");
    root.setFolder(0, &loose); // neither deletes the old child nor sets the parent
    EXPECT_EQ(loose.parent(), nullptr);
    root.setFolder(0, kept);
    EXPECT_EQ(kept->folder(L"Дом"), nullptr);
    kept->folderAdd(L"дом");
    EXPECT_NE(kept->folder(L"ДОМ"), nullptr);

    for (const int bad : {-1, 1})
    {
        EXPECT_TRUE(throwsInvalidArg([&] { root.folder(bad); })) << bad;
        EXPECT_TRUE(throwsInvalidArg([&] { root.folderRemoveAt(bad, 1); })) << bad;
        EXPECT_TRUE(throwsInvalidArg([&] { root.setFolder(bad, nullptr); })) << bad;
    }
    root.folderRemoveAll();
    EXPECT_EQ(root.folderCount(), 0);
}

TEST(VdBsFolder, PathLookup)
{
    VdBsFolder root(L"Root");
    VdBsFolder* a = root.folderAdd(L"A");
    VdBsFolder* b = a->folderAdd(L"B");
    VdBsFolder* c = root.folderAdd(L"C");
    const struct
    {
        std::vector<const wchar_t*> path;
        const VdBsFolder* result;
    } cases[] = {
        {{L"Root", L"A", L"B"}, b},
        {{L"root", L"a"}, a},
        {{L"Root"}, &root},
        {{L"Root", L"C"}, c},
        {{L"Root", L"X"}, nullptr},
        {{}, nullptr},
        {{L"A", L"B"}, nullptr},
        // A name without such a child is skipped over to a later element naming the folder.
        {{L"Root", L"X", L"Root", L"A"}, a},
        {{L"X", L"Root", L"C"}, c},
        // Once in A, the scan looks for A again: "Root" does not bring it back.
        {{L"Root", L"A", L"Root", L"C"}, nullptr},
        {{L"Root", L"A", L"X", L"A", L"B"}, b},
    };
    for (const auto& c2 : cases)
    {
        CStringArray path;
        for (const wchar_t* name : c2.path)
            path.Add(name);
        EXPECT_EQ(root.folder(path), c2.result) << path.GetSize();
    }
}

TEST(VdBsFolder, ItemOperations)
{
    VdBsFolder folder;
    EXPECT_EQ(folder.itemAdd(4, L"four"), 0);
    EXPECT_EQ(folder.itemAdd(2, L"Два"), 1);
    EXPECT_EQ(folder.itemAdd(4, L"again"), 2);
    EXPECT_EQ(folder.itemCount(), 3);
    EXPECT_EQ(folder.itemIndexByNumber(4), 0);
    EXPECT_EQ(folder.itemIndexByNumber(3), -1);

    folder.setItemNumber(1, -20);
    folder.setItemName(1, L"two");
    EXPECT_EQ(folder.itemNumber(1), -20);
    EXPECT_EQ(folder.itemName(1), L"two");

    EXPECT_EQ(folder.itemRemoveByNumber(4), 1);
    EXPECT_EQ(folder.itemName(0), L"two");
    EXPECT_EQ(folder.itemRemoveByName(L"AGAIN"), 1);
    EXPECT_EQ(folder.itemRemoveByName(L"again"), 0);
    EXPECT_EQ(folder.itemRemoveByNumber(4), 0);
    ASSERT_EQ(folder.itemCount(), 1);
    EXPECT_EQ(folder.itemNumber(0), -20);

    for (const int bad : {-1, 1})
    {
        EXPECT_TRUE(throwsInvalidArg([&] { folder.itemNumber(bad); })) << bad;
        EXPECT_TRUE(throwsInvalidArg([&] { folder.itemName(bad); })) << bad;
        EXPECT_TRUE(throwsInvalidArg([&] { folder.setItemNumber(bad, 0); })) << bad;
        EXPECT_TRUE(throwsInvalidArg([&] { folder.setItemName(bad, L""); })) << bad;
        EXPECT_TRUE(throwsInvalidArg([&] { folder.itemRemoveAt(bad); })) << bad;
    }
    EXPECT_EQ(folder.itemCount(), 1);
    folder.itemRemoveAt(0);
    EXPECT_EQ(folder.itemCount(), 0);
}

TEST(VdBsFolder, ItemSortIsOrdinalByName)
{
    VdBsFolder folder;
    folder.itemAdd(1, L"b");
    folder.itemAdd(2, L"B");
    folder.itemAdd(3, L"a");
    folder.itemAdd(4, L"Я");
    folder.itemAdd(5, L"я");
    folder.itemAdd(6, L"A");
    folder.itemSort();
    // Ordinal: upper-case Latin, lower-case Latin, then Cyrillic Я (U+042F) before я (U+044F).
    EXPECT_EQ(describe(folder), L"( 6:A 2:B 3:a 1:b 4:Я 5:я)");
}

TEST(VdBsObArray, FilesFoldersWithClassRecordsAndOwnsThem)
{
    VdBsObArray folders;
    folders.Add(new VdBsFolder(L"one"));
    VdBsFolder* two = new VdBsFolder(L"two");
    two->itemAdd(3, L"c");
    folders.Add(two);
    const Bytes bytes = storeArchive([&](CArchive& ar) { folders.Serialize(ar); });
    // New class record (tag FFFF, schema 1, name) for the first; the second refers to the class
    // by its index (8000 | 1).
    EXPECT_EQ(bytes, hex("02 00  FF FF 01 00 0A 00 'VdBsFolder'") + record(u"one", {}, {}) + hex("01 80") +
                         record(u"two", {}, {{3, u"c"}}));

    VdBsObArray read;
    read.Add(new VdBsFolder(L"deleted by loading"));
    loadArchive(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(describe(*static_cast<VdBsFolder*>(read[1])), L"(two 3:c)");
    read.RemoveAll();
    EXPECT_EQ(read.GetSize(), 0);
}

TEST(VdBsObArray, DamagedArchivesLeaveNothingToDeleteTwice)
{
    const Bytes first = hex("FF FF 01 00 0A 00 'VdBsFolder'") + record(u"one", {}, {});
    // The second element refers back to the first object (index 2: the class took index 1);
    // the third is cut short.
    const Bytes twice = hex("02 00") + first + hex("02 00");
    const Bytes truncated = hex("03 00") + first + hex("01 80") + record(u"two", {}, {{3, u"c"}}, 1);
    VdBsObArray read;
    EXPECT_EQ(loadCause(twice, [&](CArchive& ar) { read.Serialize(ar); }), -1);
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read[0], read[1]);
    EXPECT_EQ(loadCause(Bytes(truncated.begin(), truncated.end() - 3), [&](CArchive& ar) { read.Serialize(ar); }),
              CArchiveException::endOfFile);
    // The sanitizer build reports a double or missed deletion here and at the end of the test.
    read.RemoveAll();
}
} // namespace vdBsFolderTest
