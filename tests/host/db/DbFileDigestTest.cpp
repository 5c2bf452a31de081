// The rows of a fixed drawing as a save stores them, recorded as a digest, so that a faster
// save or read keeps the file as it is: the meta, header, class, object and reference rows,
// each value with its stored type. The drawing holds the default objects, lines and circles
// in model space, and a dictionary of xrecords (texts, reals, a pointer to the one before)
// numerous enough to be saved and read in many batches; a few are erased. What reads back
// saves the same rows again.

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/resbuf.h"
#include "win/WinString.h"

#include "ByteDigest.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>

namespace dbFileDigestTest
{
namespace
{
// Every row of the file's tables in a fixed order, each column as its type and its value
// (integers as 64-bit values, texts and blobs as their bytes with their length).
std::uint64_t rowDigest(const std::string& file, std::int64_t& objectRows)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ByteDigest digest;
    objectRows = 0;
    for (const char* sql : {"SELECT key, value FROM meta ORDER BY key", "SELECT name, value FROM header ORDER BY name",
                            "SELECT name, dxfName, appName, proxyFlags, isEntity FROM classes ORDER BY name",
                            "SELECT handle, class, owner, erased, stream FROM objects ORDER BY handle",
                            "SELECT handle, target, kind FROM refs ORDER BY rowid"})
    {
        sqlite3_stmt* rows = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &rows, nullptr), SQLITE_OK) << sql;
        digest.add(sql, std::char_traits<char>::length(sql));
        while (sqlite3_step(rows) == SQLITE_ROW)
        {
            if (std::string(sql).find("FROM objects") != std::string::npos)
                ++objectRows;
            for (int c = 0; c < sqlite3_column_count(rows); ++c)
            {
                const int type = sqlite3_column_type(rows, c);
                digest.add(&type, sizeof type);
                if (type == SQLITE_INTEGER)
                {
                    const std::int64_t v = sqlite3_column_int64(rows, c);
                    digest.add(&v, sizeof v);
                }
                else if (type == SQLITE_TEXT || type == SQLITE_BLOB)
                {
                    const void* bytes = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(rows, c))
                                                            : sqlite3_column_blob(rows, c);
                    const std::int64_t size = sqlite3_column_bytes(rows, c);
                    digest.add(&size, sizeof size);
                    digest.add(bytes, static_cast<std::size_t>(size));
                }
            }
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return digest.value;
}

std::unique_ptr<AcDbDatabase> makeDrawing()
{
    auto db = std::make_unique<AcDbDatabase>();
    db->disableUndoRecording(true);
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForWrite);
        for (int i = 0; i < 40; ++i)
        {
            auto* line = new AcDbLine(AcGePoint3d(512000.0 + i, 6123000.5, 0.0), AcGePoint3d(512000.0 + i, 6123010.25, 1.5));
            EXPECT_EQ(space->appendAcDbEntity(line), Acad::eOk);
            line->close();
            auto* circle = new AcDbCircle(AcGePoint3d(i * 3.0, -i * 0.5, 0.0), AcGeVector3d::kZAxis, 0.75 + i);
            EXPECT_EQ(space->appendAcDbEntity(circle), Acad::eOk);
            circle->close();
        }
    }
    AcDbDictionary* named = nullptr;
    EXPECT_EQ(db->getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
    auto* dict = new AcDbDictionary();
    AcDbObjectId dictId;
    EXPECT_EQ(named->setAt(L"DIGEST", dict, dictId), Acad::eOk);
    named->close();
    AcDbObjectId previous = dictId;
    for (int i = 0; i < 5000; ++i)
    {
        auto* xrecord = new AcDbXrecord();
        ads_name name;
        EXPECT_EQ(acdbGetAdsName(name, previous), Acad::eOk);
        const std::wstring text = L"ПК " + std::to_wstring(i / 100) + L"+" + std::to_wstring(i % 100);
        resbuf* chain = acutBuildList(1, text.c_str(), 40, i * 0.125 - 3.5, 70, i % 7, 340, name, 0);
        EXPECT_EQ(xrecord->setFromRbChain(*chain), Acad::eOk);
        acutRelRb(chain);
        AcDbObjectId id;
        EXPECT_EQ(dict->setAt((L"R" + std::to_wstring(i)).c_str(), xrecord, id), Acad::eOk);
        if (i % 97 == 3)
        {
            EXPECT_EQ(xrecord->erase(), Acad::eOk);
        }
        xrecord->close();
        previous = id;
    }
    dict->close();
    return db;
}

TEST(DbFileDigest, AFixedDrawingSavesTheRecordedRowsAndReadsBackToThem)
{
    TempFolder temp("vd-file-digest");
    const std::string first = (temp / "first.vdw").string();
    const std::string again = (temp / "again.vdw").string();
    {
        const std::unique_ptr<AcDbDatabase> db = makeDrawing();
        ASSERT_EQ(db->saveAs(vdhost::utf8ToWide(first).c_str()), Acad::eOk);
    }
    std::int64_t objects = 0;
    const std::uint64_t saved = rowDigest(first, objects);
    EXPECT_EQ(objects, 5103);
    EXPECT_EQ(saved, 5526346519949554309ull);

    AcDbDatabase side(false, true);
    ASSERT_EQ(side.readDwgFile(vdhost::utf8ToWide(first).c_str()), Acad::eOk);
    ASSERT_EQ(side.saveAs(vdhost::utf8ToWide(again).c_str()), Acad::eOk);
    std::int64_t objectsAgain = 0;
    EXPECT_EQ(rowDigest(again, objectsAgain), saved);
    EXPECT_EQ(objectsAgain, objects);
}
} // namespace
} // namespace dbFileDigestTest
