/*
 * Opens existing SQLite files and carries values between VARIANTs and SQLite statements. A path is
 * first made into a file name SQLite takes literally, then opened and probed with a read; values
 * are bound to parameters before a statement runs and columns are read from its current row.
 * Opening reports SQLite codes and binding reports HRESULTs, while reading a column returns
 * nothing and raises a COM error when a string cannot be allocated. Nothing is kept between calls.
 */
#include "vdbsSqlite.h"

#include "db/DbSqlite.h"
#include "mfc/COleVariant.h"
#include "win/WinFiles.h"
#include "win/WinString.h"

#include <cmath>
#include <cstdint>
#include <limits>

std::string vdbsDatabaseFileName(const wchar_t* path)
{
    if (path == nullptr || *path == L'\0')
        return {};
    std::string name = vdhost::nativeFileName(path);
    // SQLite gives some names a special meaning: ":memory:" opens a database in memory. With "./"
    // in front, a relative name can mean nothing but a file. Absolute names stay as they are.
    if (!name.empty() && name[0] != '/')
        name.insert(0, "./");
    return name;
}

// On SQLITE_OK the caller owns *db and must close it; on failure it stays null. The connection is
// opened without a mutex, so two threads must not use it at the same time.
int vdbsOpenDatabase(const std::string& fileName, bool readOnly, sqlite3** db)
{
    *db = nullptr;
    // SQLite would open a private temporary database for an empty name instead of failing.
    if (fileName.empty())
        return SQLITE_CANTOPEN;
    // No SQLITE_OPEN_CREATE: a missing file is an error, not a new database. No
    // SQLITE_OPEN_URI: a name beginning with "file:" is a file name like any other.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    vdhost::prepareSqlite();
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(fileName.c_str(), &handle, flags, nullptr);
    if (rc == SQLITE_OK)
    {
        // From here on results may carry extended codes, also the one returned below. Compare the
        // low byte (rc & 0xFF) to recognise a primary code such as SQLITE_BUSY.
        sqlite3_extended_result_codes(handle, 1);
        // Another connection's lock is waited for a little before a statement fails.
        sqlite3_busy_timeout(handle, 10);
        // Both switches are set before the first read of the schema. The first keeps views and
        // triggers stored in the file from calling functions not marked as harmless; the second
        // refuses SQL that could corrupt the file, such as direct writes to the schema table.
        sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        // SQLite reads the file lazily: this read fails for a file that is not a database.
        rc = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK)
    {
        // SQLite can hand out a handle even when opening fails, so it is closed on every error;
        // closing null does nothing.
        sqlite3_close_v2(handle);
        return rc;
    }
    *db = handle;
    return SQLITE_OK;
}

// An embedded quote is doubled: a"b becomes "a""b". Going byte by byte works because a quote byte
// never occurs inside a longer UTF-8 sequence.
std::string vdbsQuoteIdentifier(const CString& name)
{
    const std::string text = vdhost::wideToUtf8(name.view());
    std::string quoted = "\"";
    for (const char ch : text)
    {
        quoted += ch;
        if (ch == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

// The pointer is borrowed from the variant's array and holds as long as that array does. A missing
// array counts as zero bytes; on false, data and size are left alone.
bool vdbsVariantBytes(const VARIANT& value, const BYTE*& data, size_t& size)
{
    if (value.vt != (VT_ARRAY | VT_UI1) && value.vt != (VT_ARRAY | VT_I1))
        return false;
    const SAFEARRAY* array = value.parray;
    if (array == nullptr)
    {
        data = nullptr;
        size = 0;
        return true;
    }
    if (array->cDims != 1 || array->cbElements != 1)
        return false;
    data = static_cast<const BYTE*>(array->pvData);
    size = array->rgsabound[0].cElements;
    return true;
}

// Parameter indexes start at 1, as in SQLite. Byte arrays become blobs; other values are chosen by
// their variant type.
HRESULT vdbsBindVariant(sqlite3_stmt* statement, int index, const VARIANT& value)
{
    const BYTE* bytes = nullptr;
    size_t size = 0;
    if (vdbsVariantBytes(value, bytes, size))
    {
        if (size > static_cast<size_t>(std::numeric_limits<int>::max()))
            return DISP_E_OVERFLOW;
        // Binding a null pointer as a blob would store NULL, so an empty array goes in as a blob
        // of length zero. SQLITE_TRANSIENT makes SQLite copy the bytes, and the variant may be
        // freed before the statement runs.
        const int rc = bytes == nullptr || size == 0
                           ? sqlite3_bind_zeroblob(statement, index, 0)
                           : sqlite3_bind_blob(statement, index, bytes, static_cast<int>(size), SQLITE_TRANSIENT);
        return rc == SQLITE_OK ? S_OK : E_FAIL;
    }
    if ((value.vt & VT_ARRAY) != 0)
        return DISP_E_TYPEMISMATCH;
    // A value held by reference is read through its pointer.
    VARIANT plain;
    VariantInit(&plain);
    if ((value.vt & VT_BYREF) != 0 &&
        FAILED(VariantChangeType(&plain, &value, 0, static_cast<VARTYPE>(value.vt & ~VT_BYREF))))
        return DISP_E_TYPEMISMATCH;
    // v may refer to plain, which therefore must not be cleared before the value is bound.
    const VARIANT& v = (value.vt & VT_BYREF) != 0 ? plain : value;

    int rc = SQLITE_OK;
    switch (v.vt)
    {
    case VT_EMPTY:
    case VT_NULL:
        rc = sqlite3_bind_null(statement, index);
        break;
    case VT_I1:
        rc = sqlite3_bind_int64(statement, index, v.cVal);
        break;
    case VT_UI1:
        rc = sqlite3_bind_int64(statement, index, v.bVal);
        break;
    case VT_I2:
        rc = sqlite3_bind_int64(statement, index, v.iVal);
        break;
    case VT_UI2:
        rc = sqlite3_bind_int64(statement, index, v.uiVal);
        break;
    case VT_I4:
        rc = sqlite3_bind_int64(statement, index, v.lVal);
        break;
    case VT_INT:
        rc = sqlite3_bind_int64(statement, index, v.intVal);
        break;
    case VT_UI4:
        rc = sqlite3_bind_int64(statement, index, v.ulVal);
        break;
    case VT_UINT:
        rc = sqlite3_bind_int64(statement, index, v.uintVal);
        break;
    case VT_I8:
        rc = sqlite3_bind_int64(statement, index, v.llVal);
        break;
    case VT_UI8:
        // SQLite integers are signed 64-bit numbers, so a value above 9223372036854775807 is not
        // bound and the call fails.
        if (v.ullVal > static_cast<ULONGLONG>(std::numeric_limits<sqlite3_int64>::max()))
            rc = SQLITE_RANGE;
        else
            rc = sqlite3_bind_int64(statement, index, static_cast<sqlite3_int64>(v.ullVal));
        break;
    case VT_BOOL:
        // VARIANT_TRUE is -1; it is stored as 1, the value SQL comparisons yield.
        rc = sqlite3_bind_int64(statement, index, v.boolVal != VARIANT_FALSE ? 1 : 0);
        break;
    case VT_R4:
        rc = sqlite3_bind_double(statement, index, v.fltVal);
        break;
    case VT_R8:
        rc = sqlite3_bind_double(statement, index, v.dblVal);
        break;
    case VT_DATE:
        rc = sqlite3_bind_double(statement, index, v.date);
        break;
    case VT_CY:
        // A currency value counts ten-thousandths: 125000 is stored as 12.5.
        rc = sqlite3_bind_double(statement, index, static_cast<double>(v.cyVal.int64) / 10000.0);
        break;
    case VT_BSTR:
    {
        // The whole counted string, NULs inside included.
        const std::string text = vdhost::wideToUtf8(std::wstring_view(v.bstrVal, SysStringLen(v.bstrVal)));
        rc = sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    default:
        VariantClear(&plain);
        return DISP_E_TYPEMISMATCH;
    }
    VariantClear(&plain);
    if (rc == SQLITE_RANGE && v.vt == VT_UI8)
        return DISP_E_OVERFLOW;
    return rc == SQLITE_OK ? S_OK : E_FAIL;
}

void vdbsColumnVariant(sqlite3_stmt* statement, int column, _variant_t& value)
{
    // The type is asked before the value is read, because SQLite leaves it undefined after a
    // conversion.
    switch (sqlite3_column_type(statement, column))
    {
    case SQLITE_INTEGER:
    {
        const sqlite3_int64 number = sqlite3_column_int64(statement, column);
        // Numbers in one column can come back as different types: 2147483647 is a LONG, 2147483648
        // a LONGLONG.
        if (number >= std::numeric_limits<LONG>::min() && number <= std::numeric_limits<LONG>::max())
            value = static_cast<LONG>(number);
        else
            value = static_cast<LONGLONG>(number);
        break;
    }
    case SQLITE_FLOAT:
        value = sqlite3_column_double(statement, column);
        break;
    case SQLITE_TEXT:
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        // The size is asked after the text, so that it is the length of the UTF-8 form just
        // produced.
        const int size = sqlite3_column_bytes(statement, column);
        const std::wstring wide = vdhost::utf8ToWide(std::string_view(text != nullptr ? text : "", size_t(size)));
        const BSTR string = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
        if (string == nullptr)
            _com_issue_error(E_OUTOFMEMORY);
        // The old content is freed before the raw fields are overwritten, and value then owns the
        // new string. Allocating first leaves value unchanged if memory runs out.
        value.Clear();
        value.vt = VT_BSTR;
        value.bstrVal = string;
        break;
    }
    case SQLITE_BLOB:
    {
        const auto* data = static_cast<const BYTE*>(sqlite3_column_blob(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        COleVariant bytes(data, static_cast<size_t>(size));
        value.Clear();
        // Detach hands the array over, so the destructor of bytes does not free what value now
        // holds.
        static_cast<VARIANT&>(value) = bytes.Detach();
        break;
    }
    default:
    {
        value.Clear();
        // SQL NULL is reported as VT_NULL, not as VT_EMPTY.
        value.vt = VT_NULL;
        break;
    }
    }
}
