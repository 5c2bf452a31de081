#pragma once
// Names and dates as the geology module's objects show them (not exported).

#include "mfc/CString.h"

class AcDbDate;

// The highest number tried by the "name (i)" services.
inline constexpr int kVdGoLastNameNumber = 999999;

// The date as "dd.mm.yyyy" (day and month of two digits).
CString vdgoDateString(const AcDbDate& date);

// The base when `taken` refuses it, else the first "base (i)", i from 1 to kVdGoLastNameNumber,
// that `taken` refuses; the last candidate tried when every one is taken.
template <class Taken> CString vdgoNextNumberedName(const CString& base, Taken taken)
{
    if (!taken(base))
        return base;
    CString candidate;
    for (int i = 1; i <= kVdGoLastNameNumber; ++i)
    {
        candidate.Format(L"%s (%d)", static_cast<const wchar_t*>(base), i);
        if (!taken(candidate))
            break;
    }
    return candidate;
}
