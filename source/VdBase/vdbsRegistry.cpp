#include "vdbsRegistry.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr const wchar_t* kVendorKey = L"Nordo";
constexpr const wchar_t* kProductKey = L"Vardino";
constexpr const wchar_t* kVersionKey = L"14.0";
} // namespace

extern "C" VD_BASE_API CString vdbsRegistryProductKey()
{
    CString key;
    key.Format(L"Software\\%s\\%s\\%s\\", kVendorKey, kProductKey, kVersionKey);
    return key;
}

bool vdbs::readRegistryString(HKEY key, const wchar_t* name, CString& text)
{
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return false;
    // Whole characters only, and room for a terminator the data may lack: the text is taken
    // from what the store gave and never from beyond it.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 2, L'\0');
    DWORD got = size;
    if (RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &got) !=
            ERROR_SUCCESS ||
        got > size)
        return false;
    const wchar_t* first = buffer.data();
    const wchar_t* end = std::find(first, first + got / sizeof(wchar_t), L'\0');
    text = CString(first, static_cast<int>(end - first));
    return true;
}
