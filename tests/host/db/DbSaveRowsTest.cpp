// The rows of a saved drawing, row for row and byte for byte, against what its objects file:
// every object in handle order through a file filer of its database (ids as handles), with
// its class, owner and erased flag; the non-null ids each object files, in stream order; the
// classes of the rows; the meta rows. Drawings of a few objects and of many batches of rows
// (those are inserted by a second thread while the objects are filed), with small streams and
// one larger than a batch. A big save that fails, through an object or through the file,
// leaves the old file and answers the failure.

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbLine.h"
#include "db/AcDbObject.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/DbDrawingFile.h"
#include "db/DwgMemoryFiler.h"
#include "db/resbuf.h"
#include "win/WinString.h"

#include "SaveFaults.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace dbSaveRowsTest
{
namespace
{
// A value, a text of any length and a soft pointer; `failing` makes the filing of one item
// answer `failStatus`.
class SaveRowsItem : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(SaveRowsItem);
    static inline const SaveRowsItem* failing = nullptr;
    static inline Acad::ErrorStatus failStatus = Acad::eOk;

    double value = 0.0;
    std::wstring text;
    AcDbObjectId previous;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
    {
        if (const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer); es != Acad::eOk)
            return es;
        if (this == failing)
            return failStatus;
        filer->writeUInt32(1);
        filer->writeDouble(value);
        filer->writeString(text.c_str());
        filer->writeSoftPointerId(AcDbSoftPointerId(previous));
        return filer->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
    {
        if (const Acad::ErrorStatus es = AcDbObject::dwgInFields(filer); es != Acad::eOk)
            return es;
        Adesk::UInt32 version = 0;
        filer->readUInt32(&version);
        if (version > 1)
            return Acad::eMakeMeProxy;
        double v = 0.0;
        ACHAR* s = nullptr;
        AcDbSoftPointerId p;
        filer->readDouble(&v);
        filer->readString(&s);
        filer->readSoftPointerId(&p);
        const std::wstring t = s != nullptr ? s : L"";
        acutDelString(s);
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        value = v;
        text = t;
        previous = p;
        return Acad::eOk;
    }
};
ACRX_DXF_DEFINE_MEMBERS(SaveRowsItem, AcDbObject, 29, 6, 1, SAVEROWSITEM, SaveRowsTests)

struct ObjectRow
{
    std::int64_t handle = 0;
    std::string cls;
    std::int64_t owner = 0;
    int erased = 0;
    std::vector<std::uint8_t> stream;
    bool operator==(const ObjectRow&) const = default;
};

struct RefRow
{
    std::int64_t handle = 0;
    std::int64_t target = 0;
    int kind = 0;
    bool operator==(const RefRow&) const = default;
};

struct ClassRowText
{
    std::string name, dxfName, appName;
    int proxyFlags = 0;
    int isEntity = 0;
    bool operator==(const ClassRowText&) const = default;
    bool operator<(const ClassRowText& other) const { return name < other.name; }
};

struct Rows
{
    std::vector<ObjectRow> objects;
    std::vector<RefRow> refs;
    std::vector<ClassRowText> classes; // by name
    std::string format;
    std::int64_t version = 0;
    std::int64_t handseed = 0;
};

// A file filer of the database that notes the non-null ids written, with the kind the file
// lists them under (0 soft pointer, 1 hard pointer, 2 soft ownership, 3 hard ownership).
class NotingFiler : public vdhost::DwgMemoryFiler
{
public:
    NotingFiler(AcDbDatabase* db, std::int64_t handle) : DwgMemoryFiler(AcDb::kFileFiler, db), m_handle(handle) {}
    std::vector<RefRow> refs;

    Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) override
    {
        note(id, 0);
        return DwgMemoryFiler::writeSoftPointerId(id);
    }
    Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override
    {
        note(id, 1);
        return DwgMemoryFiler::writeHardPointerId(id);
    }
    Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override
    {
        note(id, 2);
        return DwgMemoryFiler::writeSoftOwnershipId(id);
    }
    Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override
    {
        note(id, 3);
        return DwgMemoryFiler::writeHardOwnershipId(id);
    }

private:
    void note(const AcDbObjectId& id, int kind)
    {
        if (!id.isNull())
            refs.push_back({m_handle, static_cast<std::int64_t>(id.handle().value()), kind});
    }
    std::int64_t m_handle;
};

// The rows a save of db must write, made object by object.
Rows expectedRows(AcDbDatabase& db)
{
    Rows rows;
    std::vector<ClassRowText> classes;
    for (std::uint64_t h = 1; h < db.handseed().value(); ++h)
    {
        AcDbObjectId id;
        AcDbObject* object = nullptr;
        if (db.getAcDbObjectId(id, false, AcDbHandle(h)) != Acad::eOk ||
            acdbOpenAcDbObject(object, id, AcDb::kForRead, true) != Acad::eOk)
            continue;
        const auto handle = static_cast<std::int64_t>(h);
        NotingFiler filer(&db, handle);
        EXPECT_EQ(object->dwgOutFields(&filer), Acad::eOk) << h;
        const AcRxClass* cls = object->isA();
        ObjectRow row;
        row.handle = handle;
        row.cls = vdhost::wideToUtf8(cls->name());
        row.owner = object->ownerId().isNull() ? 0 : static_cast<std::int64_t>(object->ownerId().handle().value());
        row.erased = object->isErased() ? 1 : 0;
        row.stream = filer.bytes();
        rows.objects.push_back(row);
        rows.refs.insert(rows.refs.end(), filer.refs.begin(), filer.refs.end());
        ClassRowText entry{row.cls,
                           cls->dxfName() != nullptr ? vdhost::wideToUtf8(cls->dxfName()) : std::string(),
                           cls->appName() != nullptr ? vdhost::wideToUtf8(cls->appName()) : std::string(),
                           cls->proxyFlags(), cls->isDerivedFrom(AcDbEntity::desc()) ? 1 : 0};
        if (std::find(classes.begin(), classes.end(), entry) == classes.end())
            classes.push_back(entry);
        object->close();
    }
    std::sort(classes.begin(), classes.end());
    rows.classes = classes;
    rows.format = "vdw";
    rows.version = vdhost::DbDrawingFile::kVersion;
    rows.handseed = static_cast<std::int64_t>(db.handseed().value());
    return rows;
}

std::string textColumn(sqlite3_stmt* q, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q, column));
    return text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(q, column))) : std::string();
}

// The rows a file holds.
Rows fileRows(const std::string& file)
{
    Rows rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT handle, class, owner, erased, stream FROM objects ORDER BY handle", -1, &q, nullptr);
    while (sqlite3_step(q) == SQLITE_ROW)
    {
        EXPECT_EQ(sqlite3_column_type(q, 4), SQLITE_BLOB);
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(q, 4));
        rows.objects.push_back({sqlite3_column_int64(q, 0), textColumn(q, 1), sqlite3_column_int64(q, 2),
                                sqlite3_column_int(q, 3),
                                std::vector<std::uint8_t>(bytes, bytes + sqlite3_column_bytes(q, 4))});
    }
    sqlite3_finalize(q);
    sqlite3_prepare_v2(db, "SELECT handle, target, kind FROM refs ORDER BY rowid", -1, &q, nullptr);
    while (sqlite3_step(q) == SQLITE_ROW)
        rows.refs.push_back({sqlite3_column_int64(q, 0), sqlite3_column_int64(q, 1), sqlite3_column_int(q, 2)});
    sqlite3_finalize(q);
    sqlite3_prepare_v2(db, "SELECT name, dxfName, appName, proxyFlags, isEntity FROM classes ORDER BY name", -1, &q,
                       nullptr);
    while (sqlite3_step(q) == SQLITE_ROW)
        rows.classes.push_back({textColumn(q, 0), textColumn(q, 1), textColumn(q, 2), sqlite3_column_int(q, 3),
                                sqlite3_column_int(q, 4)});
    sqlite3_finalize(q);
    sqlite3_prepare_v2(db, "SELECT key, value, typeof(value) FROM meta", -1, &q, nullptr);
    while (sqlite3_step(q) == SQLITE_ROW)
    {
        const std::string key = textColumn(q, 0);
        if (key == "format" && textColumn(q, 2) == "text")
            rows.format = textColumn(q, 1);
        else if (key == "version" && textColumn(q, 2) == "integer")
            rows.version = sqlite3_column_int64(q, 1);
        else if (key == "handseed" && textColumn(q, 2) == "integer")
            rows.handseed = sqlite3_column_int64(q, 1);
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    return rows;
}

// The first difference of two lists of rows, or "" when they are equal.
template <typename Row> std::string firstDifference(const std::vector<Row>& actual, const std::vector<Row>& expected)
{
    for (size_t i = 0; i < std::min(actual.size(), expected.size()); ++i)
        if (!(actual[i] == expected[i]))
            return "row " + std::to_string(i) + " differs";
    if (actual.size() != expected.size())
        return std::to_string(actual.size()) + " rows instead of " + std::to_string(expected.size());
    return "";
}

void expectSameRows(const Rows& actual, const Rows& expected)
{
    EXPECT_EQ(firstDifference(actual.objects, expected.objects), "");
    EXPECT_EQ(firstDifference(actual.refs, expected.refs), "");
    EXPECT_EQ(actual.classes, expected.classes);
    EXPECT_EQ(actual.format, expected.format);
    EXPECT_EQ(actual.version, expected.version);
    EXPECT_EQ(actual.handseed, expected.handseed);
}

// A drawing of `items` items (each pointing at the one before, every tenth in a dictionary of
// the named objects dictionary beside an xrecord pointing at it, every thirteenth erased),
// lines in model space every fiftieth, and an item with a text of `bigText` characters.
std::unique_ptr<AcDbDatabase> makeDrawing(int items, size_t bigText)
{
    SaveRowsItem::rxInit();
    auto db = std::make_unique<AcDbDatabase>();
    AcDbDictionary* named = nullptr;
    EXPECT_EQ(db->getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
    auto* dict = new AcDbDictionary();
    AcDbObjectId dictId;
    EXPECT_EQ(named->setAt(L"SAVE_ROWS", dict, dictId), Acad::eOk);
    named->close();
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForWrite);
    AcDbObjectId previous;
    for (int i = 0; i < items; ++i)
    {
        auto* item = new SaveRowsItem();
        item->value = i * 0.25;
        item->text = std::wstring(static_cast<size_t>(i % 37), i % 2 == 0 ? L'ж' : L'x');
        if (i == items / 2)
            item->text = std::wstring(bigText, L'Ω');
        item->previous = previous;
        AcDbObjectId id;
        if (i % 10 == 0)
        {
            EXPECT_EQ(dict->setAt((L"I" + std::to_wstring(i)).c_str(), item, id), Acad::eOk);
            auto* xrecord = new AcDbXrecord();
            ads_name name;
            EXPECT_EQ(acdbGetAdsName(name, id), Acad::eOk);
            resbuf* chain = acutBuildList(1, L"пикет", 40, i * 0.5, 340, name, 0);
            EXPECT_EQ(xrecord->setFromRbChain(*chain), Acad::eOk);
            acutRelRb(chain);
            AcDbObjectId xrecordId;
            EXPECT_EQ(dict->setAt((L"X" + std::to_wstring(i)).c_str(), xrecord, xrecordId), Acad::eOk);
            xrecord->close();
        }
        else
        {
            EXPECT_EQ(db->addAcDbObject(id, item), Acad::eOk);
        }
        if (i % 13 == 5)
        {
            EXPECT_EQ(item->erase(), Acad::eOk);
        }
        item->close();
        previous = id;
        if (i % 50 == 0)
        {
            auto* line = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
            AcDbObjectId lineId;
            EXPECT_EQ(space->appendAcDbEntity(lineId, line), Acad::eOk);
            line->close();
        }
    }
    dict->close();
    return db;
}

class DbSaveRows : public testing::Test
{
protected:
    void TearDown() override
    {
        SaveRowsItem::failing = nullptr;
        SaveRowsItem::failStatus = Acad::eOk;
    }
    std::string file(const char* name) const { return (temp / name).string(); }
    TempFolder temp{"vd-save-rows"};
};

TEST_F(DbSaveRows, AFileHoldsWhatItsObjectsFileRowForRow)
{
    // A few objects (one batch of rows), many batches, and many with an item of 300000
    // characters (1.2 MB of stream).
    for (const auto& [items, bigText] : {std::tuple{40, size_t{0}}, std::tuple{6000, size_t{0}},
                                         std::tuple{3000, size_t{300000}}})
    {
        SCOPED_TRACE(std::to_string(items) + " items, text " + std::to_string(bigText));
        const std::unique_ptr<AcDbDatabase> db = makeDrawing(items, bigText);
        const std::string name = file("rows.vdw");
        ASSERT_EQ(db->saveAs(vdhost::utf8ToWide(name).c_str()), Acad::eOk);
        const Rows saved = fileRows(name);
        const Rows expected = expectedRows(*db);
        ASSERT_GT(expected.objects.size(), static_cast<size_t>(items));
        expectSameRows(saved, expected);

        // What reads back files the same rows.
        AcDbDatabase side(false, true);
        ASSERT_EQ(side.readDwgFile(vdhost::utf8ToWide(name).c_str()), Acad::eOk);
        expectSameRows(saved, expectedRows(side));
    }
}

TEST_F(DbSaveRows, AnObjectFailingInABigSaveLeavesTheOldFile)
{
    const std::unique_ptr<AcDbDatabase> db = makeDrawing(5000, 0);
    const std::string name = file("kept.vdw");
    const std::wstring wideName = vdhost::utf8ToWide(name);
    ASSERT_EQ(db->saveAs(wideName.c_str()), Acad::eOk);
    const std::string before = readFileBytes(name);
    const std::set<std::string> names = fileNamesIn(temp.path());

    // The first item (first batch), one far in, the last.
    std::vector<AcDbObjectId> items;
    for (std::uint64_t h = 1; h < db->handseed().value(); ++h)
    {
        AcDbObjectId id;
        if (db->getAcDbObjectId(id, false, AcDbHandle(h)) == Acad::eOk && id.objectClass() == SaveRowsItem::desc())
            items.push_back(id);
    }
    ASSERT_EQ(items.size(), 5000u);
    for (const AcDbObjectId& id : {items.front(), items[3500], items.back()})
    {
        SCOPED_TRACE(id.handle().value());
        AcDbObjectPointer<SaveRowsItem> item(id, AcDb::kForRead, true);
        ASSERT_EQ(item.openStatus(), Acad::eOk);
        SaveRowsItem::failing = item.object();
        SaveRowsItem::failStatus = Acad::eInvalidDwgVersion;
        item.close();
        EXPECT_EQ(db->saveAs(wideName.c_str()), Acad::eInvalidDwgVersion);
        EXPECT_EQ(readFileBytes(name), before);
        EXPECT_EQ(fileNamesIn(temp.path()), names);
    }
    SaveRowsItem::failing = nullptr;
    ASSERT_EQ(db->saveAs(wideName.c_str()), Acad::eOk);
    expectSameRows(fileRows(name), expectedRows(*db));
}

// The file fails under the writer thread: no room beyond half the file (in a child), a folder
// that cannot be written (as an ordinary user), kills; the old file stays, the save fails.
TEST_F(DbSaveRows, AFileFailingInABigSaveLeavesTheOldFile)
{
    std::unique_ptr<AcDbDatabase> drawings[] = {makeDrawing(4000, 0), makeDrawing(4500, 0)};
    SaveUnderTest saver;
    saver.file = temp / "plan.vdw";
    const std::wstring name = vdhost::utf8ToWide(saver.file.string());
    saver.save = [&](int variant) { return drawings[variant - 1]->saveAs(name.c_str()) == Acad::eOk; };
    saver.partialWritesThroughFileLayer = false;
    saver.contentOf = [](const std::filesystem::path& file)
    {
        const Rows rows = fileRows(file.string());
        return std::to_string(rows.objects.size()) + " objects, " + std::to_string(rows.refs.size()) + " refs";
    };
    checkSaveFaults(saver);
}
} // namespace
} // namespace dbSaveRowsTest
