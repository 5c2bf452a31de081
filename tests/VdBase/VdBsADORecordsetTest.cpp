// The recordset over an SQLite file: records added, changed, found, filtered, sorted, sought
// through an index and deleted, a 1 MiB BLOB written in chunks and read back, text with quotes
// and Cyrillic going through bound parameters unchanged (checked against what SQLite itself
// reads from the file), and the errors of a closed, read-only or misused recordset.

#include "VdBsADOConnection.h"
#include "VdBsADORecordset.h"

#include "win/WinString.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vdBsADORecordsetTest
{
namespace
{
// The error code a call throws as _com_error, S_OK when it throws none.
HRESULT comError(const std::function<void()>& body)
{
    // Catches _com_error only. Any other exception leaves the helper and fails the test.
    try
    {
        body();
    }
    catch (const _com_error& error)
    {
        return error.Error();
    }
    return S_OK;
}

std::wstring text(const _variant_t& value)
{
    // Puts the type number into the result, so a failed comparison tells which type came instead
    // of a string.
    if (value.vt != VT_BSTR)
        return L"(vt " + std::to_wstring(value.vt) + L")";
    return std::wstring(value.bstrVal, SysStringLen(value.bstrVal));
}

// Gives each test its own folder with a fresh Parts table, written by SQLite itself so that the
// contents do not depend on the classes under test. The tests count on the ids: 1 is bolt with qty
// 10, 2 is nut with 3, 3 is bolt with 2, 4 is washer with 0. No row has data, so that column is
// null throughout.
class VdBsADORecordsetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE Parts(id INTEGER PRIMARY KEY, name TEXT NOT NULL DEFAULT 'new',"
                               " qty INTEGER DEFAULT 0, price REAL, data BLOB);"
                               "CREATE INDEX ix_name ON Parts(name, qty);"
                               "INSERT INTO Parts(name, qty, price) VALUES ('bolt', 10, 0.5), ('nut', 3, 0.25),"
                               " ('bolt', 2, 0.75), ('washer', 0, 0.125);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }

    // Opens Parts for changes (or as given) through a connection.
    void openParts(VdBsADORecordset& records, LockTypeEnum lock = adLockOptimistic, const CString& source = L"Parts",
                   long options = adCmdUnknown)
    {
        // The connection is opened at the first call and shared by further recordsets of the same
        // test.
        if (connection_.isOpen() == 0)
        {
            ASSERT_EQ(connection_.open(path_.c_str(), adUseClient, adModeReadWrite), 1);
        }
        ASSERT_EQ(records.open(source, &connection_, adOpenKeyset, lock, options), 1);
    }

    // The first column of every row of `sql`, read by SQLite itself, as text.
    std::vector<std::string> column(const std::string& sql) const
    {
        std::vector<std::string> values;
        sqlite3* db = nullptr;
        sqlite3_stmt* statement = nullptr;
        // Uses a second, read-only handle on the file, so it sees what has been written to the
        // database and not changes still held in a recordset.
        if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK)
        {
            while (sqlite3_step(statement) == SQLITE_ROW)
            {
                const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                // The value is taken as a C string and ends at its first null character. An SQL
                // null becomes the text "NULL".
                values.emplace_back(value != nullptr ? value : "NULL");
            }
        }
        // The statement must go before the handle, because sqlite3_close refuses while one is
        // alive. Finalizing a null statement does nothing.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return values;
    }

    // The names (or the numbers of `field`) of the records as the recordset shows them.
    static std::vector<std::wstring> walk(VdBsADORecordset& records, const wchar_t* field = L"name")
    {
        std::vector<std::wstring> values;
        // Moves the recordset itself and leaves it at the end, so callers must set the position
        // again before they read a field.
        for (records.moveFirst(); !records.isEOF(); records.moveNext())
        {
            const _variant_t value = records.fieldValue(field);
            values.push_back(value.vt == VT_BSTR ? text(value) : std::to_wstring(static_cast<LONG>(value)));
        }
        return values;
    }

    // The order of these members matters: file_ is built from folder_ and path_ from file_.
    // Destruction runs backwards, so the connection goes before the folder.
    const TempFolder folder_{"vd-recordset"};
    const std::filesystem::path file_ = folder_ / "parts.db";
    const std::wstring path_ = vdhost::utf8ToWide(file_.string());
    VdBsADOConnection connection_;
};
} // namespace

TEST_F(VdBsADORecordsetTest, ReadsFieldsAndMoves)
{
    VdBsADORecordset records;
    openParts(records, adLockReadOnly);
    EXPECT_EQ(records.recordCount(), 4);
    ASSERT_EQ(records.fieldCount(), 5);
    // Field indexes start at 0, so 3 is the fourth column.
    EXPECT_EQ(records.fieldName(3L), L"price");
    EXPECT_EQ(walk(records), (std::vector<std::wstring>{L"bolt", L"nut", L"bolt", L"washer"}));

    records.moveFirst();
    EXPECT_EQ(records.getAbsolutePosition(), 1);
    const _variant_t id = records.fieldValue(0L);
    EXPECT_EQ(id.vt, VT_I4);
    EXPECT_EQ(id.lVal, 1);
    _variant_t price;
    records.getFieldValue(3, price);
    EXPECT_EQ(price.vt, VT_R8);
    EXPECT_EQ(price.dblVal, 0.5);
    COleVariant data;
    records.getFieldValue(4, data);
    // An SQL null is read as VT_NULL, not as VT_EMPTY.
    EXPECT_EQ(data.vt, VT_NULL);

    // The move is relative: from record 1 by 2 to record 3.
    records.move(2);
    // Field names match without regard to case.
    EXPECT_EQ(text(records.fieldValue(L"NAME")), L"bolt");
    EXPECT_EQ(records.getAbsolutePosition(), 3);
    // Going back 10 from record 3 stops before the first record instead of failing.
    records.move(-10);
    EXPECT_EQ(records.getAbsolutePosition(), adPosBOF);
    // The place before the first record does not count as the end.
    EXPECT_EQ(records.isEOF(), 0);
    // A further step outwards throws, and so does reading a field while there is no current
    // record.
    EXPECT_EQ(comError([&] { records.movePrevious(); }), VDBS_E_NO_CURRENT_RECORD);
    EXPECT_EQ(comError([&] { records.fieldValue(L"name"); }), VDBS_E_NO_CURRENT_RECORD);
    // Counts from before the first record and goes past the last of the four.
    records.move(10);
    EXPECT_EQ(records.isEOF(), 1);
    EXPECT_EQ(records.getAbsolutePosition(), adPosEOF);
    EXPECT_EQ(comError([&] { records.moveNext(); }), VDBS_E_NO_CURRENT_RECORD);
    // Positions start at 1 and can be set from the end as well.
    records.setAbsolutePosition(2);
    EXPECT_EQ(text(records.fieldValue(L"name")), L"nut");
    records.setAbsolutePosition(5); // outside: nothing happens
    EXPECT_EQ(records.getAbsolutePosition(), 2);
    records.moveLast();
    EXPECT_EQ(text(records.fieldValue(L"name")), L"washer");

    EXPECT_EQ(comError([&] { records.fieldValue(L"missing"); }), VDBS_E_ITEM_NOT_FOUND);
    // With five fields the valid indexes are 0 to 4. An index outside gives the same error as an
    // unknown name.
    EXPECT_EQ(comError([&] { records.fieldValue(5L); }), VDBS_E_ITEM_NOT_FOUND);
    EXPECT_EQ(comError([&] { records.fieldName(-1); }), VDBS_E_ITEM_NOT_FOUND);
    EXPECT_EQ(comError([&] { records.setFieldValue(L"name", _variant_t(L"x")); }), VDBS_E_NOT_UPDATABLE);
    EXPECT_EQ(comError([&] { records.addNew(); }), VDBS_E_NOT_UPDATABLE);
    // Deleting reports a refusal by its result, while setting a field and addNew throw.
    EXPECT_EQ(records.deleteRecord(adAffectCurrent), 0);

    records.close();
    EXPECT_EQ(records.isOpen(), 0);
    // On a closed recordset these calls throw E_POINTER, while applyFilter and find below return
    // 0.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { records.recordCount(); }, [&] { records.fieldValue(L"name"); }, [&] { records.moveFirst(); },
             [&] { records.isEOF(); }, [&] { records.update(); }, [&] { records.getAbsolutePosition(); }})
        EXPECT_EQ(comError(call), E_POINTER);
    EXPECT_EQ(records.applyFilter(L"qty > 1"), 0);
    EXPECT_EQ(records.find(L"qty > 1", 0, adSearchForward), 0);
}

TEST_F(VdBsADORecordsetTest, AddsChangesAndDeletesRecords)
{
    VdBsADORecordset records;
    openParts(records);
    records.addNew();
    records.setFieldValue(L"name", _variant_t(L"screw"));
    records.setFieldValue(2, COleVariant(LONG(7)));
    records.update();
    EXPECT_EQ(records.recordCount(), 5);
    // The added record becomes the current one, at the end of the four that were there.
    EXPECT_EQ(records.getAbsolutePosition(), 5);
    // The id was never set here. SQLite assigned it, and the recordset shows it after the update.
    EXPECT_EQ(static_cast<LONG>(records.fieldValue(L"id")), 5);
    EXPECT_EQ(records.fieldValue(L"price").vt, VT_NULL);

    // Fields not set take the table's defaults; a move writes what the record holds.
    records.addNew();
    // No update was called for the new record; this move writes it with the defaults 'new' and 0.
    records.moveFirst();
    records.setFieldValue(L"qty", _variant_t(LONG(11)));
    records.setFieldValue(L"price", _variant_t(L"1.25")); // the column's type makes it a number
    records.moveNext();
    // Six rows show that both moves wrote: the first added "new:0" and the second changed the
    // bolt's qty to 11.
    EXPECT_EQ(column("SELECT name || ':' || qty FROM Parts ORDER BY id"),
              (std::vector<std::string>{"bolt:11", "nut:3", "bolt:2", "washer:0", "screw:7", "new:0"}));
    records.moveFirst();
    EXPECT_EQ(records.fieldValue(L"price").vt, VT_R8);

    // A record the table refuses keeps its changes until they are corrected.
    records.setFieldValue(L"name", _variant_t());
    // Until it is written, the field shows the value as it was set. The column is NOT NULL, so the
    // update below is refused.
    EXPECT_EQ(records.fieldValue(L"name").vt, VT_EMPTY);
    EXPECT_EQ(comError([&] { records.update(); }), E_FAIL);
    // A move tries to write first, so it fails in the same way and the refused change is not lost
    // by leaving the record.
    EXPECT_EQ(comError([&] { records.moveNext(); }), E_FAIL);
    records.setFieldValue(L"name", _variant_t(L"bolt M8"));
    records.update();
    EXPECT_EQ(column("SELECT name FROM Parts WHERE id = 1"), std::vector<std::string>{"bolt M8"});

    records.setAbsolutePosition(2);
    EXPECT_EQ(records.deleteRecord(adAffectCurrent), 1);
    EXPECT_EQ(text(records.fieldValue(L"name")), L"bolt"); // the record after the deleted one
    EXPECT_EQ(records.recordCount(), 5);
    // Of the five records left, with qty 11, 2, 0, 7 and 0, three pass the filter.
    EXPECT_EQ(records.applyFilter(L"qty < 5"), 1);
    EXPECT_EQ(walk(records), (std::vector<std::wstring>{L"bolt", L"washer", L"new"}));
    // Deletes the records the filter shows, not the whole table.
    EXPECT_EQ(records.deleteRecord(adAffectGroup), 1);
    // The filter still holds and nothing passes it, though two rows remain in the table.
    EXPECT_EQ(records.recordCount(), 0);
    EXPECT_EQ(column("SELECT name FROM Parts ORDER BY id"), (std::vector<std::string>{"bolt M8", "screw"}));
    // Without a current record there is nothing to delete, and the call returns 0.
    EXPECT_EQ(records.deleteRecord(adAffectCurrent), 0);
}

TEST_F(VdBsADORecordsetTest, FindsFiltersAndSorts)
{
    VdBsADORecordset records;
    openParts(records);
    const struct
    {
        const wchar_t* criteria;
        long start; // absolute position, or adPosBOF / adPosEOF
        // Records to step over before the search begins, counted in its direction. From record 1
        // with skip 1 it starts at record 2 and finds the bolt at 3. From 2 with skip 5 it starts
        // beyond the fourth record and finds nothing.
        long skip;
        SearchDirectionEnum direction;
        long found; // absolute position, or adPosBOF / adPosEOF when none is found
    } cases[] = {
        {L"name = 'bolt'", 1, 0, adSearchForward, 1},
        {L"name = 'bolt'", 1, 1, adSearchForward, 3},
        {L"name = 'bolt'", 4, 0, adSearchBackward, 3},
        {L"name = 'bolt'", adPosEOF, 0, adSearchBackward, 3},
        {L"name = 'bolt'", adPosBOF, 0, adSearchForward, 1},
        {L"qty > 2 AND price < 0.5", 1, 0, adSearchForward, 2},
        {L"name = 'screw'", 1, 0, adSearchForward, adPosEOF},
        {L"name = 'screw'", 4, 0, adSearchBackward, adPosBOF},
        {L"name LIKE 'w%'", 2, 5, adSearchForward, adPosEOF},
    };
    for (const auto& c : cases)
    {
        // setAbsolutePosition ignores places outside the records, so the two ends are reached by
        // moving further than the four records go.
        if (c.start == adPosBOF)
            records.move(-10);
        else if (c.start == adPosEOF)
            records.move(10);
        else
            records.setAbsolutePosition(c.start);
        const int result = records.find(c.criteria, c.skip, c.direction);
        // The two end positions are negative in ADO, so a value above 0 means a record was found.
        EXPECT_EQ(result, c.found > 0 ? 1 : 0) << c.criteria << " " << c.start;
        // A search that finds nothing stops at the end it was heading for: after the last record
        // when forward, before the first when backward.
        EXPECT_EQ(records.getAbsolutePosition(), c.found) << c.criteria << " " << c.start;
    }
    // Criteria the database refuses leave the position.
    records.setAbsolutePosition(2);
    EXPECT_EQ(records.find(L"no_such_field = 1", 0, adSearchForward), 0);
    // The text tries to close the condition and add a second statement. It is refused as a whole,
    // and the checks below still find the rows of Parts.
    EXPECT_EQ(records.find(L"1); DROP TABLE Parts; --", 0, adSearchForward), 0);
    EXPECT_EQ(records.getAbsolutePosition(), 2);

    EXPECT_EQ(records.applyFilter(L"qty >= 2"), 1);
    EXPECT_EQ(walk(records), (std::vector<std::wstring>{L"bolt", L"nut", L"bolt"}));
    // Sorting keeps the filter, so the same three records come back in a new order.
    EXPECT_EQ(records.applySort(L"qty DESC"), 1);
    EXPECT_EQ(walk(records, L"qty"), (std::vector<std::wstring>{L"10", L"3", L"2"}));
    // A filter the database refuses changes nothing, and a null filter is the last one given.
    EXPECT_EQ(records.applyFilter(L"qty >>> 2"), 0);
    EXPECT_EQ(records.recordCount(), 3);
    EXPECT_EQ(records.applySort(L""), 1);
    EXPECT_EQ(records.applyFilter(nullptr), 1);
    // The filter is "qty >= 2" again, so the refused one was not remembered. With the sort cleared
    // the rows stand in table order, which gives the same 10, 3, 2.
    EXPECT_EQ(walk(records, L"qty"), (std::vector<std::wstring>{L"10", L"3", L"2"}));
    EXPECT_EQ(records.applyFilter(L""), 1);
    EXPECT_EQ(records.recordCount(), 4);
    EXPECT_EQ(records.applySort(L"price"), 1);
    // A null sort repeats the last one, here by price: 0.125, 0.25, 0.5 and 0.75 belong to the
    // quantities 0, 3, 10 and 2.
    EXPECT_EQ(records.applySort(nullptr), 1);
    EXPECT_EQ(walk(records, L"qty"), (std::vector<std::wstring>{L"0", L"3", L"10", L"2"}));

    // A query's records are filtered and sorted the same way, and cannot be changed.
    VdBsADORecordset query;
    openParts(query, adLockOptimistic, L"SELECT name, qty * price AS worth FROM Parts;", adCmdText);
    // The computed column can be used like a stored one. The worths are 5, 0.75, 1.5 and 0, so the
    // washer drops out, and sorting gives nut, bolt, bolt.
    EXPECT_EQ(query.applyFilter(L"worth > 0.6"), 1);
    EXPECT_EQ(query.applySort(L"worth"), 1);
    EXPECT_EQ(walk(query), (std::vector<std::wstring>{L"nut", L"bolt", L"bolt"}));
    EXPECT_EQ(comError([&] { query.setFieldValue(L"name", _variant_t(L"x")); }), VDBS_E_NOT_UPDATABLE);
    // The index belongs to the table, and a query cannot choose it.
    EXPECT_EQ(query.setCurrentIndex(L"ix_name"), 0);
}

TEST_F(VdBsADORecordsetTest, SeeksThroughAnIndex)
{
    VdBsADORecordset records;
    openParts(records);
    EXPECT_EQ(records.seek(_variant_t(L"bolt"), adSeekFirstEQ), 0); // no index chosen
    EXPECT_EQ(records.setCurrentIndex(L"no_such_index"), 0);
    // Index names match without regard to case, like field names.
    ASSERT_EQ(records.setCurrentIndex(L"IX_NAME"), 1);

    // ix_name orders bolt/2 (id 3), bolt/10 (id 1), nut/3 (id 2), washer/0 (id 4).
    const struct
    {
        const wchar_t* name;
        SeekEnum option;
        long found; // absolute position (the id here), adPosEOF when none
    } cases[] = {
        {L"bolt", adSeekFirstEQ, 3}, {L"bolt", adSeekLastEQ, 1},  {L"bolt", adSeekAfter, 2},
        {L"c", adSeekAfterEQ, 2},    {L"nut", adSeekBefore, 1},   {L"nut", adSeekBeforeEQ, 2},
        {L"a", adSeekBefore, adPosEOF}, {L"screw", adSeekFirstEQ, adPosEOF},
    };
    for (const auto& c : cases)
    {
        // Puts the recordset on a record first, so that the end position after a failed seek comes
        // from the seek itself.
        records.moveFirst();
        // One key value is compared with the first column of the index only. "bolt" therefore
        // matches two entries: the first is id 3, the last id 1, and the next one after them is
        // nut, id 2.
        EXPECT_EQ(records.seek(_variant_t(c.name), c.option), c.found > 0 ? 1 : 0) << c.name << c.option;
        // A seek that finds nothing ends after the last record, even with adSeekBefore.
        EXPECT_EQ(records.getAbsolutePosition(), c.found) << c.name << c.option;
    }

    // Two key values for the index's two columns.
    SAFEARRAY* key = SafeArrayCreateVector(VT_VARIANT, 0, 2);
    ASSERT_NE(key, nullptr);
    static_cast<VARIANT*>(key->pvData)[0].vt = VT_BSTR;
    // The string belongs to the array from here on and is freed with it.
    static_cast<VARIANT*>(key->pvData)[0].bstrVal = SysAllocString(L"bolt");
    static_cast<VARIANT*>(key->pvData)[1].vt = VT_I4;
    static_cast<VARIANT*>(key->pvData)[1].lVal = 5;
    VARIANT array;
    array.vt = VT_ARRAY | VT_VARIANT;
    array.parray = key;
    // With false the variant takes over the array instead of copying it, so it is freed once, when
    // pair goes out of scope.
    const _variant_t pair(array, false);
    // No entry is bolt/5. The next one is bolt/10, which is id 1, so both key values take part in
    // the comparison.
    EXPECT_EQ(records.seek(pair, adSeekAfterEQ), 1);
    EXPECT_EQ(records.getAbsolutePosition(), 1);

    // Only the records shown are found.
    EXPECT_EQ(records.applyFilter(L"qty > 5"), 1);
    // Without the filter this seek gave the bolt with qty 2. That record is hidden now, so the one
    // with 10 is the first.
    EXPECT_EQ(records.seek(_variant_t(L"bolt"), adSeekFirstEQ), 1);
    EXPECT_EQ(static_cast<LONG>(records.fieldValue(L"qty")), 10);
}

TEST_F(VdBsADORecordsetTest, MegabyteBlobInChunks)
{
    std::vector<BYTE> bytes(1 << 20);
    // A fixed seed gives the same bytes in every run.
    std::uint32_t state = 12345;
    for (BYTE& b : bytes)
    {
        // Unsigned arithmetic wraps at 32 bits by definition. The byte is taken from the top of
        // the state because the low bits of such a generator repeat after a few steps.
        state = state * 1103515245u + 12345u;
        b = static_cast<BYTE>(state >> 24);
    }
    {
        VdBsADORecordset records;
        openParts(records);
        records.moveFirst();
        // Holds a number beforehand to show that reading a null field returns 0 and leaves the
        // variant as it was.
        COleVariant untouched(LONG(42));
        EXPECT_EQ(records.getFieldBLOB(L"data", untouched), 0);
        EXPECT_EQ(untouched.vt, VT_I4);
        // Stores 1000 bytes first, so that the next edit has something to replace. Appending to
        // them would give 1,049,576 bytes instead of 1,048,576.
        records.setFieldBLOB(L"data", COleVariant(bytes.data(), 1000));
        records.update();
        // The first chunk of an edit replaces what the field held; the following ones append.
        records.setFieldBLOB(L"data", COleVariant(bytes.data(), bytes.size() / 2));
        // The index 4 names the same field as "data", so this chunk joins the one before it.
        records.setFieldBLOB(4, COleVariant(bytes.data() + bytes.size() / 2, bytes.size() / 2));
        records.update();
        // Text columns take chunks too, as strings. The first replaces the old name and the second
        // is added to it.
        records.setFieldBLOB(L"name", COleVariant(L"bolt, "));
        records.setFieldBLOB(L"name", COleVariant(L"стальной"));
        records.update();
        // A number column is neither text nor BLOB, so chunked writing and reading both throw.
        EXPECT_EQ(comError([&] { records.setFieldBLOB(L"qty", COleVariant(LONG(1))); }), DISP_E_TYPEMISMATCH);
        COleVariant qty;
        EXPECT_EQ(comError([&] { records.getFieldBLOB(L"qty", qty); }), DISP_E_TYPEMISMATCH);
    }
    EXPECT_EQ(column("SELECT length(data) FROM Parts WHERE id = 1"), std::vector<std::string>{"1048576"});

    VdBsADORecordset records;
    // Reads through a new recordset opened by path, so the bytes come from the file and not from
    // what the writer still held. The first record is current right after the open.
    ASSERT_EQ(records.open(L"Parts", path_.c_str(), adUseClient, adOpenStatic, adLockReadOnly, adCmdTable), 1);
    COleVariant read;
    ASSERT_EQ(records.getFieldBLOB(L"data", read), 1);
    std::vector<BYTE> readBytes;
    read.GetByteArrayFromVariantArray(readBytes);
    EXPECT_TRUE(readBytes == bytes);
    COleVariant name;
    ASSERT_EQ(records.getFieldBLOB(L"name", name), 1);
    EXPECT_EQ(text(name), L"bolt, стальной");
    records.moveNext();
    // The second record never had data, so its null field gives 0.
    EXPECT_EQ(records.getFieldBLOB(4, read), 0);
}

TEST_F(VdBsADORecordsetTest, QuotesAndCyrillicGoThroughParameters)
{
    const std::wstring values[] = {
        L"O'Brien \"Дом\"; DROP TABLE Parts; --",
        L"'); DELETE FROM Parts; --",
        L"Ёлка ёжик ЖЖЖ",
        std::wstring(L"nul\0inside", 10),
        L"",
    };
    VdBsADORecordset records;
    openParts(records);
    for (const std::wstring& value : values)
    {
        records.addNew();
        _variant_t variant;
        variant.vt = VT_BSTR;
        // Passes the length explicitly. The fourth value has a null character inside, and
        // SysAllocString would stop there after "nul".
        variant.bstrVal = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
        records.setFieldValue(L"name", variant);
        records.update();
    }
    // SQLite's own reading of the file.
    const std::vector<std::string> stored = column("SELECT name FROM Parts WHERE id > 4 ORDER BY id");
    // The four rows of SetUp have the ids 1 to 4, so these are 5 to 9 in the order of the values.
    ASSERT_EQ(stored.size(), std::size(values));
    for (size_t i = 0; i < stored.size(); ++i)
    {
        // column() cuts a value at its first null character, so that one is checked by its length
        // below.
        if (values[i].find(L'\0') == std::wstring::npos)
        {
            EXPECT_EQ(stored[i], vdhost::wideToUtf8(values[i]));
        }
    }
    // Row 8 is the fourth value: 3 + 1 + 6 = 10 bytes. The cast is needed because length() of a
    // text counts only up to the first null character.
    EXPECT_EQ(column("SELECT length(CAST(name AS BLOB)) FROM Parts WHERE id = 8"), std::vector<std::string>{"10"});

    VdBsADORecordset read;
    openParts(read, adLockReadOnly, L"SELECT name FROM Parts WHERE id > 4 ORDER BY id", adCmdText);
    for (const std::wstring& value : values)
    {
        ASSERT_EQ(read.isEOF(), 0);
        EXPECT_EQ(text(read.fieldValue(L"name")), value);
        read.moveNext();
    }
    // The criteria of find see the same values.
    EXPECT_EQ(read.find(L"name = 'Ёлка ёжик ЖЖЖ'", 0, adSearchBackward), 1);
    // The loop ended after the last record, so the search ran backwards. The position counts the
    // rows of the query, where this is the third, and not its id, 7.
    EXPECT_EQ(read.getAbsolutePosition(), 3);
}

TEST_F(VdBsADORecordsetTest, TableNamesAreQuotedAndSourcesRunOneStatement)
{
    ASSERT_EQ(connection_.open(path_.c_str(), adUseClient, adModeReadWrite), 1);
    // In SQL a quote inside a quoted name is doubled, so the table is really called Детали "x"; y.
    ASSERT_EQ(sqlite3_exec(connection_.connection(), "CREATE TABLE \"Детали \"\"x\"\"; y\"(\"имя 'a'\" TEXT)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    VdBsADORecordset records;
    // The name is given plain, without SQL quoting. Its quotes and semicolon must stay part of one
    // table name.
    ASSERT_EQ(records.open(CString(L"Детали \"x\"; y"), &connection_, adOpenStatic, adLockOptimistic, adCmdUnknown), 1);
    records.addNew();
    // SQLite itself ignores case for ASCII letters only, so matching these Cyrillic capitals is up
    // to the recordset.
    records.setFieldValue(L"ИМЯ 'A'", _variant_t(L"значение"));
    records.update();
    EXPECT_EQ(column("SELECT \"имя 'a'\" FROM \"Детали \"\"x\"\"; y\""), std::vector<std::string>{"значение"});

    // A table that does not exist is not a query either.
    EXPECT_EQ(records.open(CString(L"Parts; DROP TABLE Parts"), &connection_, adOpenStatic, adLockOptimistic,
                           adCmdTable),
              0);
    // A text holds one statement only.
    EXPECT_EQ(records.open(CString(L"SELECT 1; DROP TABLE Parts"), &connection_, adOpenStatic, adLockOptimistic,
                           adCmdText),
              0);
    // The four rows are still there, so neither DROP in the sources above was run.
    EXPECT_EQ(column("SELECT count(*) FROM Parts"), std::vector<std::string>{"4"});
    // A command runs and leaves nothing open.
    EXPECT_EQ(records.open(CString(L"CREATE TABLE Extra(x)"), &connection_, adOpenStatic, adLockOptimistic, adCmdText),
              1);
    EXPECT_EQ(records.isOpen(), 0);
    EXPECT_EQ(column("SELECT count(*) FROM sqlite_master WHERE name = 'Extra'"), std::vector<std::string>{"1"});
    // The records of a view or of a table without row ids are read-only.
    ASSERT_EQ(sqlite3_exec(connection_.connection(),
                           "CREATE VIEW Bolts AS SELECT * FROM Parts WHERE name = 'bolt';"
                           "CREATE TABLE Codes(code TEXT PRIMARY KEY, text TEXT) WITHOUT ROWID;"
                           "INSERT INTO Codes VALUES ('a', 'b');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // "codes" also shows that a table is found when its name is given in another case.
    for (const wchar_t* source : {L"Bolts", L"codes"})
    {
        ASSERT_EQ(records.open(CString(source), &connection_, adOpenStatic, adLockOptimistic, adCmdUnknown), 1);
        EXPECT_GE(records.recordCount(), 1);
        // The lock type asked for changes, but such a source stays read-only and setting a field
        // throws.
        EXPECT_EQ(comError([&] { records.setFieldValue(0, _variant_t(L"x")); }), VDBS_E_NOT_UPDATABLE) << source;
    }
    // A recordset outlives the connection it was opened on.
    ASSERT_EQ(records.open(CString(L"Parts"), &connection_, adOpenStatic, adLockOptimistic, adCmdTable), 1);
    connection_.close();
    records.setFieldValue(L"qty", _variant_t(LONG(99)));
    records.update();
    EXPECT_EQ(column("SELECT qty FROM Parts WHERE id = 1"), std::vector<std::string>{"99"});
    // Only recordsets opened earlier keep working; the closed connection itself takes no new ones.
    EXPECT_EQ(records.open(CString(L"Parts"), &connection_, adOpenStatic, adLockOptimistic, adCmdTable), 0);
}

TEST_F(VdBsADORecordsetTest, ReadOnlyConnectionsAndFileOpens)
{
    ASSERT_EQ(connection_.open(path_.c_str(), adUseClient, adModeRead), 1);
    VdBsADORecordset records;
    ASSERT_EQ(records.open(CString(L"Parts"), &connection_, adOpenStatic, adLockOptimistic, adCmdTable), 1);
    // The recordset asked for an optimistic lock, but the connection was opened for reading and
    // that decides.
    EXPECT_EQ(comError([&] { records.addNew(); }), VDBS_E_NOT_UPDATABLE);

    // The file-based open remembers its source and file.
    VdBsADORecordset byPath;
    ASSERT_EQ(byPath.open(L"Parts", path_.c_str(), adUseClient, adOpenStatic, adLockOptimistic, adCmdTable), 1);
    byPath.setFieldValue(L"qty", _variant_t(LONG(5)));
    byPath.close();
    // Two nulls stand for the last source and file, while the lock type is the one given now, as
    // the refused change below shows.
    ASSERT_EQ(byPath.open(nullptr, nullptr, adUseClient, adOpenStatic, adLockReadOnly, adCmdTable), 1);
    EXPECT_EQ(static_cast<LONG>(byPath.fieldValue(L"qty")), 10); // closing dropped the unwritten change
    EXPECT_EQ(comError([&] { byPath.setFieldValue(L"qty", _variant_t(LONG(5))); }), VDBS_E_NOT_UPDATABLE);
    EXPECT_EQ(byPath.open(L"Parts", L"/no/such/file.db", adUseClient, adOpenStatic, adLockReadOnly, adCmdTable), 0);
    // The recordset was open before this call. Unlike the connection, which keeps its file after a
    // failed open, it ends up closed.
    EXPECT_EQ(byPath.isOpen(), 0);
}
} // namespace vdBsADORecordsetTest
