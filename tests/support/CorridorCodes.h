#pragma once
// Code lists of section points, links and shapes written inline in the tests.

#include "ge/AcArray.h"
#include "mfc/CString.h"

#include <initializer_list>

namespace corridorCodes
{
// The texts as a code list, in order.
inline AcArray<CString> codes(std::initializer_list<const wchar_t*> texts)
{
    AcArray<CString> list;
    for (const wchar_t* text : texts)
        list.append(text);
    return list;
}
} // namespace corridorCodes
