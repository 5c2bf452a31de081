#pragma once
// The characters of a BSTR as its length prefix counts them, embedded NULs included (a null
// BSTR is the empty string).

#include "win/WinVariant.h"

#include <string>

inline std::wstring bstrText(BSTR b)
{
    return std::wstring(b, SysStringLen(b));
}
