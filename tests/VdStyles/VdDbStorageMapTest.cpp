// The storage map and the style copy list: registration, filing through the DWG filer and the
// drawing file, version ladders, the bound on a stored count, a map read empty that stays
// usable, and the copy list answering a filer failure instead of ending the host.

#include "StoreTestSupport.h"

#include "VdDbLabelSet.h"
#include "VdDbStorageMap.h"
#include "VdDbStyleCopyHelper.h"

#include "AbortRecorder.h"

#include "db/AcDbXrecord.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace vdDbStorageMapTest
{
namespace
{
using vdStoreTest::addRoot;
using vdStoreTest::addUnder;
using vdStoreTest::fileOut;

// The record is given no owner, because the tests only need distinct, valid ids to store. A
// successful add leaves the new object open, so it is closed here; an object left open could not
// be opened again freely by later code.
AcDbObjectId addXrecord(AcDbDatabase& db)
{
    AcDbObjectId id;
    auto* record = new AcDbXrecord;
    if (db.addAcDbObject(id, record) == Acad::eOk)
        record->close();
    return id;
}

// Copies the hash table into an ordered map, so that two storage maps compare equal whenever they
// hold the same pairs, whatever order the buckets give them in. GetNextAssoc moves the position on
// and sets it to null after the last pair; an empty table starts at null and gives an empty
// result.
std::map<int, AcDbObjectId> entriesOf(const VdDbStorageMap& map)
{
    std::map<int, AcDbObjectId> entries;
    POSITION position = map.m_map.GetStartPosition();
    while (position != nullptr)
    {
        int key = 0;
        AcDbObjectId id;
        map.m_map.GetNextAssoc(position, key, id);
        entries[key] = id;
    }
    return entries;
}

class VdDbStorageMapTest : public vdStoreTest::StoreTest
{
};

TEST_F(VdDbStorageMapTest, BothClassesAreRegisteredWithTheirNamesAndProxyFlags)
{
    struct Case
    {
        AcRxClass* cls;
        const wchar_t* dxf;
        const wchar_t* app;
        int proxyFlags;
    };
    for (const Case& c : {Case{VdDbStorageMap::desc(), L"VDDBSTORAGEMAP", L"VdStyles|Хранилище ID объектов", 3071},
                          Case{VdDbStyleCopyHelper::desc(), L"VDDBSTYLECOPYHELPER",
                               L"VdStyles|Помощник копирования стилей", 1}})
    {
        ASSERT_NE(c.cls, nullptr);
        SCOPED_TRACE(c.cls->name());
        EXPECT_EQ(c.cls->myParent(), AcDbObject::desc());
        EXPECT_STREQ(c.cls->dxfName(), c.dxf);
        EXPECT_STREQ(c.cls->appName(), c.app);
        EXPECT_EQ(c.cls->proxyFlags(), c.proxyFlags);
        // The class factory hands over a heap object that belongs to no database, so the test owns
        // it and must free it. Comparing isA with the descriptor shows that the factory builds
        // this very class and not a parent.
        std::unique_ptr<AcRxObject> made(c.cls->create());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->isA(), c.cls);
    }
    VdDbStorageMap map;
    // A map starts with its full table size before it holds any entry. The test of bad counts
    // relies on the same 5000 to show that a refused count never resized the table.
    EXPECT_EQ(map.m_map.GetHashTableSize(), 5000u);
    EXPECT_TRUE(map.m_map.IsEmpty());
}

TEST_F(VdDbStorageMapTest, MapFilesEveryEntryAndAnEmptyMapStaysUsable)
{
    AcDbDatabase db;
    const AcDbObjectId a = addXrecord(db);
    const AcDbObjectId b = addXrecord(db);
    VdDbStorageMap map;
    // The keys are negative, zero and the largest 32-bit value, so a reader or writer that treated
    // keys as unsigned or narrower would lose one. Two keys share one id, which the map must
    // allow.
    map.m_map.SetAt(-7, a);
    map.m_map.SetAt(0, b);
    map.m_map.SetAt(2147483647, a);
    vdhost::DwgMemoryFiler filer;
    fileOut(map, filer);
    VdDbStorageMap copy;
    // An entry that is not in the filed map: the comparison below holds only if reading replaces
    // the old contents instead of merging into them.
    copy.m_map.SetAt(99, b);
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(entriesOf(copy), entriesOf(map));

    // An empty map files a zero count, reads back empty and can be filled afterwards.
    VdDbStorageMap empty;
    vdhost::DwgMemoryFiler emptyFiler;
    fileOut(empty, emptyFiler);
    ASSERT_EQ(copy.dwgInFields(&emptyFiler), Acad::eOk);
    EXPECT_TRUE(emptyFiler.atEnd());
    EXPECT_TRUE(copy.m_map.IsEmpty());
    // A hash table picks a bucket by the remainder after dividing by its size. If reading took the
    // stored count of zero as the size, the next SetAt would divide by zero, so at least one
    // bucket must remain.
    EXPECT_GE(copy.m_map.GetHashTableSize(), 1u);
    copy.m_map.SetAt(5, a);
    AcDbObjectId found;
    ASSERT_TRUE(copy.m_map.Lookup(5, found));
    EXPECT_EQ(found, a);
}

// A map record of the version, with the pairs as given (a key may repeat).
void writeMapRecord(vdhost::DwgMemoryFiler& filer, Adesk::UInt32 version,
                    const std::vector<std::pair<int, AcDbObjectId>>& pairs, Adesk::Int32 count)
{
    // The base-class part comes from a blank map, so the record starts just as a real one does.
    // Only the version, the count and the pairs that follow are under the control of the caller.
    VdDbStorageMap blank;
    ASSERT_EQ(blank.AcDbObject::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(version);
    // The count is passed apart from the pairs and may disagree with them; the test of bad counts
    // depends on that.
    filer.writeInt32(count);
    for (const auto& [key, id] : pairs)
    {
        filer.writeInt32(key);
        filer.writeSoftPointerId(id);
    }
    filer.rewind();
}

TEST_F(VdDbStorageMapTest, MapReadsItsVersionLadderAndALaterKeyWins)
{
    AcDbDatabase db;
    const AcDbObjectId a = addXrecord(db);
    const AcDbObjectId b = addXrecord(db);
    const AcDbObjectId held = addXrecord(db);
    struct Case
    {
        Adesk::UInt32 version;
        Acad::ErrorStatus status;
        std::map<int, AcDbObjectId> expected;
    };
    // The entry each map holds before reading. A refused version must leave it in place, while an
    // accepted one must remove it, even version 0, which answers eOk with an empty map and takes
    // none of the pairs that follow.
    const std::map<int, AcDbObjectId> before{{1, held}};
    // Versions 2 and 30 are the two ends of the accepted range, and 1 and 31 are their refused
    // neighbours.
    for (const Case& c : {Case{0, Acad::eOk, {}}, Case{1, Acad::eMakeMeProxy, before},
                          Case{2, Acad::eOk, {{3, b}, {4, a}}}, Case{30, Acad::eOk, {{3, b}, {4, a}}},
                          Case{31, Acad::eMakeMeProxy, before}})
    {
        SCOPED_TRACE(c.version);
        vdhost::DwgMemoryFiler filer;
        // Key 3 comes twice, first with a and then with b. Reading sets the pairs in filed order,
        // so the second replaces the first and three filed pairs leave two entries: 3 with b and 4
        // with a.
        writeMapRecord(filer, c.version, {{3, a}, {4, a}, {3, b}}, 3);
        VdDbStorageMap map;
        map.m_map.SetAt(1, held);
        EXPECT_EQ(map.dwgInFields(&filer), c.status);
        EXPECT_EQ(entriesOf(map), c.expected);
    }
}

TEST_F(VdDbStorageMapTest, ACountTheRecordCannotHoldFailsWithoutSizingTheTable)
{
    // The record holds two pairs. The counts tried are a huge one, one just past the end (3
    // against 2) and a negative one.
    for (const Adesk::Int32 count : {0x7FFFFFFF, 3, -5})
    {
        SCOPED_TRACE(count);
        vdhost::DwgMemoryFiler filer;
        writeMapRecord(filer, 30, {{1, AcDbObjectId::kNull}, {2, AcDbObjectId::kNull}}, count);
        VdDbStorageMap map;
        EXPECT_EQ(map.dwgInFields(&filer), Acad::eFilerError);
        EXPECT_TRUE(map.m_map.IsEmpty());
        // The unchanged size shows that the count was refused before it could size the table; with
        // 0x7FFFFFFF that would have meant an enormous allocation.
        EXPECT_EQ(map.m_map.GetHashTableSize(), 5000u);
    }
}

TEST_F(VdDbStorageMapTest, CopyListFilesRepeatedIdsAndRefusesANewerVersion)
{
    AcDbDatabase db;
    const AcDbObjectId a = addXrecord(db);
    const AcDbObjectId b = addXrecord(db);
    VdDbStyleCopyHelper list;
    // The id a is listed twice on purpose: the list is a sequence, not a set, so both the repeat
    // and the order must survive filing.
    for (const AcDbObjectId& id : {a, b, a})
        list.m_ids.append(id);
    vdhost::DwgMemoryFiler filer;
    fileOut(list, filer);
    VdDbStyleCopyHelper copy;
    // An id that is there before reading; the equality below fails if the reader appends to the
    // old list instead of replacing it.
    copy.m_ids.append(b);
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(copy.m_ids, list.m_ids);

    vdhost::DwgMemoryFiler newer;
    // Builds a record by hand with version 2, which this class refuses. The target keeps the ids
    // from the earlier read, so a refusal must come before the list is cleared.
    ASSERT_EQ(list.AcDbObject::dwgOutFields(&newer), Acad::eOk);
    newer.writeUInt32(2);
    newer.writeInt32(0);
    newer.rewind();
    EXPECT_EQ(copy.dwgInFields(&newer), Acad::eMakeMeProxy);
    EXPECT_EQ(copy.m_ids, list.m_ids);
}

TEST_F(VdDbStorageMapTest, CopyListAnswersABrokenRecordWithoutEndingTheHost)
{
    AcDbDatabase db;
    VdDbStyleCopyHelper list;
    for (int i = 0; i < 4; ++i)
        list.m_ids.append(addXrecord(db));
    vdhost::DwgMemoryFiler filer;
    fileOut(list, filer);
    // Records abort messages from here on. The last check of the test expects none, so each broken
    // record has to be answered with a status alone.
    AbortRecorder aborts;

    // Cut inside the ids: the reader answers the filer's failure.
    std::vector<std::uint8_t> bytes = filer.bytes();
    bytes.resize(bytes.size() - 4);
    vdhost::DwgMemoryFiler cut;
    cut.setBytes(bytes);
    VdDbStyleCopyHelper target;
    EXPECT_NE(target.dwgInFields(&cut), Acad::eOk);

    // A count far beyond the record.
    vdhost::DwgMemoryFiler huge;
    ASSERT_EQ(list.AcDbObject::dwgOutFields(&huge), Acad::eOk);
    // Version 1 is accepted by the reader, so the failure expected here comes from the count and
    // not from the version check.
    huge.writeUInt32(1);
    huge.writeInt32(0x7FFFFFFF);
    huge.writeHardPointerId(list.m_ids[0]);
    huge.rewind();
    EXPECT_EQ(target.dwgInFields(&huge), Acad::eFilerError);
    EXPECT_EQ(target.m_ids.length(), 0);

    // A filer that already failed is answered on writing too.
    vdhost::DwgMemoryFiler failed;
    failed.setFilerStatus(Acad::eFilerError);
    EXPECT_EQ(list.dwgOutFields(&failed), Acad::eFilerError);
    EXPECT_TRUE(aborts.messages().empty());
}

TEST_F(VdDbStorageMapTest, SaveIntoTheDrawingFileWithHardReferencesOnlyFromTheCopyList)
{
    TempFolder folder("vd-storage-map");
    const std::filesystem::path file = folder / "store.vdw";
    {
        // The inner block destroys the writing database before the file is read, so nothing below
        // can lean on objects still in memory.
        AcDbDatabase db;
        const AcDbObjectId root = addRoot(db);
        const AcDbObjectId style = addUnder(db, root, L"Стиль", new VdDbLabelSet);
        const AcDbObjectId other = addUnder(db, root, L"Другой", new VdDbLabelSet);
        auto* map = new VdDbStorageMap;
        map->m_map.SetAt(10, style);
        map->m_map.SetAt(20, other);
        addUnder(db, root, L"Карта", map);
        auto* list = new VdDbStyleCopyHelper;
        list->m_ids.append(style);
        list->m_ids.append(style);
        addUnder(db, root, L"Список", list);
        ASSERT_EQ(db.saveAs(vdStoreTest::widePath(file).c_str()), Acad::eOk);
    }
    // The database is made without a default drawing, as readDwgFile needs an empty one to fill.
    // Ids of the first database mean nothing here, so the objects are looked up again by their
    // names.
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(vdStoreTest::widePath(file).c_str()), Acad::eOk);
    AcDbDictionary* named = nullptr;
    ASSERT_EQ(read.getNamedObjectsDictionary(named, AcDb::kForRead), Acad::eOk);
    AcDbObjectId rootId;
    named->getAt(L"Styles", rootId);
    named->close();
    AcDbObjectPointer<VdDbTreeNode> root(rootId, AcDb::kForRead);
    ASSERT_EQ(root.openStatus(), Acad::eOk);
    const AcDbObjectId style = root->at(CString(L"Стиль"));
    const AcDbObjectId other = root->at(CString(L"Другой"));
    const AcDbObjectId mapId = root->at(CString(L"Карта"));
    const AcDbObjectId listId = root->at(CString(L"Список"));
    root.close();
    {
        AcDbObjectPointer<VdDbStorageMap> map(mapId, AcDb::kForRead);
        ASSERT_EQ(map.openStatus(), Acad::eOk);
        EXPECT_EQ(entriesOf(*map), (std::map<int, AcDbObjectId>{{10, style}, {20, other}}));
        AcDbObjectPointer<VdDbStyleCopyHelper> list(listId, AcDb::kForRead);
        ASSERT_EQ(list.openStatus(), Acad::eOk);
        ASSERT_EQ(list->m_ids.length(), 2);
        EXPECT_EQ(list->m_ids[1], style);
    }
    // Both copy-list entries count as hard references; the map's soft pointers do not.
    AcDbObjectPointer<VdDbLabelSet> listed(style, AcDb::kForRead);
    // The style is listed twice in the copy list and once in the map, which gives 2. The other set
    // is only in the map, so its count below is 0.
    EXPECT_EQ(listed->referenceCount(), 2);
    listed.close();
    AcDbObjectPointer<VdDbLabelSet> mapped(other, AcDb::kForRead);
    EXPECT_EQ(mapped->referenceCount(), 0);
}
} // namespace
} // namespace vdDbStorageMapTest
