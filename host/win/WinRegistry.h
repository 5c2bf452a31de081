#pragma once
// The registry: a per-user store of keys and values with the Win32 calls.
//
// Key and value names compare case-insensitively (vdhost::equalsNoCase); subkey paths are
// separated by backslashes; the default value has an empty or null name. Sizes are in bytes
// and string data is wchar_t (4 bytes here). The whole store lives in one UTF-8 text file,
// $VD_REGISTRY_FILE or else $XDG_CONFIG_HOME/vardino/registry (~/.config/vardino/registry).
// Every change is written through at once under an advisory lock, so processes sharing the
// file never lose each other's changes. A damaged file is reported on stderr and left as it
// is: reads then answer ERROR_FILE_NOT_FOUND and changes ERROR_BADDB.
//
// Access masks are accepted and not enforced (the store is the user's own). Keys carry no
// class name and no write time: enumeration reports an empty class and a zero time.

#include "win/WinTypes.h"

typedef DWORD REGSAM;
typedef HKEY* PHKEY;

// The predefined roots, as Windows numbers them.
#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)((LONG)0x80000000))
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)((LONG)0x80000001))
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)((LONG)0x80000002))
#define HKEY_USERS ((HKEY)(ULONG_PTR)((LONG)0x80000003))

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_DWORD_LITTLE_ENDIAN 4
#define REG_MULTI_SZ 7
#define REG_QWORD 11
#define REG_QWORD_LITTLE_ENDIAN 11

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_EXECUTE 0x20019
#define KEY_ALL_ACCESS 0xF003F

// Every key is kept in the file: only the non-volatile option exists.
#define REG_OPTION_NON_VOLATILE 0

#define REG_CREATED_NEW_KEY 1
#define REG_OPENED_EXISTING_KEY 2

// Creates the missing keys of `subKey` (null or empty: the key of `key` itself). Options
// other than REG_OPTION_NON_VOLATILE answer ERROR_INVALID_PARAMETER; the class is ignored.
LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options, REGSAM access,
                     LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
// A null `data` with a `dataSize` returns the size. A too small buffer: ERROR_MORE_DATA and
// the size needed. REG_SZ and REG_EXPAND_SZ always come back terminated (REG_MULTI_SZ with
// its closing empty string), the terminator added when the stored data lacks it.
LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize);
LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD dataSize);
LONG RegDeleteValueW(HKEY key, LPCWSTR valueName);
// ERROR_ACCESS_DENIED for a key with subkeys or a root. An empty `subKey` deletes the key of
// `key` itself.
LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey);
// Subkeys in case-insensitive name order. `nameSize` is in characters: the buffer size in,
// the name length (without terminator) out; ERROR_MORE_DATA when the name does not fit.
LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved, LPWSTR keyClass,
                   LPDWORD classSize, PFILETIME lastWriteTime);
// Values in the order they were created; name as RegEnumKeyEx, data as RegQueryValueEx.
LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved, LPDWORD type,
                   LPBYTE data, LPDWORD dataSize);
LONG RegCloseKey(HKEY key);
// Changes are on disk when the call that made them returns; this only checks the handle.
LONG RegFlushKey(HKEY key);

#define RegCreateKeyEx RegCreateKeyExW
#define RegOpenKeyEx RegOpenKeyExW
#define RegQueryValueEx RegQueryValueExW
#define RegSetValueEx RegSetValueExW
#define RegDeleteValue RegDeleteValueW
#define RegDeleteKey RegDeleteKeyW
#define RegEnumKeyEx RegEnumKeyExW
#define RegEnumValue RegEnumValueW

namespace vdhost
{
// Forget the cached store and every open handle, as in a new process; the file's location is
// taken from the environment again on next use.
void registryReset();
} // namespace vdhost
