#pragma once
// Globally unique identifiers: the 16-byte GUID with its Windows field layout, the braced
// registry string form and version-4 random generation.

#include "win/WinTypes.h"

#include <string>
#include <string_view>

struct GUID
{
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
typedef GUID CLSID;
typedef GUID IID;
typedef const GUID& REFGUID;
typedef const GUID& REFCLSID;
typedef const GUID& REFIID;

inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

#define CO_E_CLASSSTRING ((HRESULT)0x800401F3)

// The characters of "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with its terminator.
#define VD_GUID_STRING_LENGTH 39

// A new random GUID (version 4, variant bits 10) from the system's random source.
// E_INVALIDARG for a null pointer, E_FAIL when the random source fails.
HRESULT CoCreateGuid(GUID* guid);

// Writes the upper-case braced form; returns the characters written including the
// terminator (39), or 0 when `cchMax` is too small (nothing is written then).
int StringFromGUID2(REFGUID guid, LPOLESTR text, int cchMax);

// Parse the braced form (hex digits in either case). On failure the output is unchanged and
// the result is CO_E_CLASSSTRING (CLSIDFromString) or E_INVALIDARG (IIDFromString).
HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid);
HRESULT IIDFromString(LPCOLESTR text, IID* iid);

BOOL IsEqualGUID(REFGUID a, REFGUID b);
bool operator==(const GUID& a, const GUID& b);
bool operator!=(const GUID& a, const GUID& b);
