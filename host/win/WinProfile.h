#pragma once
// Profile (INI) files with the Win32 calls.
//
// Section and key names compare case-insensitively; white space around names and values is
// ignored, and quotes enclosing a whole value are removed on reading. Lines starting with ';'
// are comments. Where a section or key appears twice, the first one counts. A file with a
// UTF-16 byte-order mark is read and written as UTF-16 of that byte order; any other file is
// decoded line by line, as UTF-8 where the line is valid UTF-8 and as Windows-1251 otherwise,
// and new or changed lines are written as UTF-8. A write goes through a temporary file renamed
// over the original; the lines it does not touch keep their bytes (a byte-order mark too), and
// every line ends in CR LF. A file name without a folder is taken in the host's configuration
// folder (vdhost::configFolder). A file that cannot be read reads as an empty one, and a
// write to it fails (ERROR_ACCESS_DENIED or the like) leaving it as it is.

#include "win/WinTypes.h"

// One value, or with a null section the section names, or with a null key the key names of
// the section. A value that does not fit is cut to size-1 characters and the result is size-1;
// a list is a run of terminated names closed by an extra NUL, and one that does not fit ends
// in two NULs with the result size-2. A missing value gives `defaultValue` (null: empty)
// without its trailing blanks. Returns the characters written, the final NUL not counted.
DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR returned,
                               DWORD size, LPCWSTR fileName);
// The leading decimal integer of the value (a minus sign allowed, clamped to the INT range),
// or `defaultValue` when there is none.
UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName);
// Sets a value; a null value deletes the key, a null key deletes the section with its lines.
// A new key goes after the last entry of its section, a new section at the end of the file.
// FALSE when the file cannot be written (its folder missing, for one), and
// ERROR_INVALID_PARAMETER when the section, key or value holds a line break (CR or LF), which
// would add lines of its own; last error set.
BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName);
// The lines of a section as "key=value" (lines without '=' as they are), in the list form.
DWORD GetPrivateProfileSectionW(LPCWSTR section, LPWSTR returned, DWORD size, LPCWSTR fileName);
// The section names, in the list form.
DWORD GetPrivateProfileSectionNamesW(LPWSTR returned, DWORD size, LPCWSTR fileName);

#define GetPrivateProfileString GetPrivateProfileStringW
#define GetPrivateProfileInt GetPrivateProfileIntW
#define WritePrivateProfileString WritePrivateProfileStringW
#define GetPrivateProfileSection GetPrivateProfileSectionW
#define GetPrivateProfileSectionNames GetPrivateProfileSectionNamesW
