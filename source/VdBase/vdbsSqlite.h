#pragma once
// SQLite helpers of the database wrapper: opening a file by its path, quoting names, and
// exchanging values between statements and variants. Internal to the base module.

#include "mfc/CString.h"
#include "mfc/ComVariant.h"

#include <sqlite3.h>

#include <string>

// The name SQLite opens for a path as the modules write it: the native path, with "./" before
// a relative one so that names SQLite would otherwise read specially (":memory:") are files
// too. Empty for a null or empty path.
std::string vdbsDatabaseFileName(const wchar_t* path);

// Opens an existing database file, never creating one, with a short wait when another
// connection holds a lock; the file's own schema is not trusted to run functions. Fails
// (SQLITE_NOTADB) for a file that is not a database. On failure *db is null.
int vdbsOpenDatabase(const std::string& fileName, bool readOnly, sqlite3** db);

// A name as an SQL identifier: in double quotes, a quote inside doubled.
std::string vdbsQuoteIdentifier(const CString& name);

// Binds a value to parameter `index` (from 1): empty and null as NULL; integers and booleans
// (1 or 0) as integers; floating, currency and date values (days since 30 December 1899) as
// reals; strings as UTF-8 text; one-dimensional byte arrays as blobs. S_OK, DISP_E_TYPEMISMATCH
// for any other type, DISP_E_OVERFLOW for an unsigned value above the 64-bit integers, or E_FAIL.
HRESULT vdbsBindVariant(sqlite3_stmt* statement, int index, const VARIANT& value);

// The value of a result column: VT_NULL, VT_I4 (VT_I8 beyond 32 bits), VT_R8, VT_BSTR or a
// byte array (VT_ARRAY | VT_UI1).
void vdbsColumnVariant(sqlite3_stmt* statement, int column, _variant_t& value);

// The bytes of a one-dimensional array of one-byte elements, or false.
bool vdbsVariantBytes(const VARIANT& value, const BYTE*& data, size_t& size);
