#include "win/WinGuid.h"

#include <cerrno>
#include <cstring>
#include <sys/random.h>

namespace
{
// The 16 bytes in string order: Data1, Data2, Data3 big-endian as written, then Data4.
void toBytes(const GUID& guid, BYTE bytes[16])
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = BYTE(guid.Data1 >> (24 - 8 * i));
    bytes[4] = BYTE(guid.Data2 >> 8);
    bytes[5] = BYTE(guid.Data2);
    bytes[6] = BYTE(guid.Data3 >> 8);
    bytes[7] = BYTE(guid.Data3);
    std::memcpy(bytes + 8, guid.Data4, 8);
}

int hexValue(wchar_t ch)
{
    if (ch >= L'0' && ch <= L'9')
        return ch - L'0';
    if (ch >= L'a' && ch <= L'f')
        return ch - L'a' + 10;
    if (ch >= L'A' && ch <= L'F')
        return ch - L'A' + 10;
    return -1;
}

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" exactly: 38 characters, nothing after.
bool parseBraced(LPCOLESTR text, GUID& out)
{
    if (text == nullptr || text[0] != L'{')
        return false;
    static const int dashAt[] = {9, 14, 19, 24};
    BYTE bytes[16] = {};
    int byte = 0;
    int pos = 1;
    while (pos < 37)
    {
        if (pos == dashAt[0] || pos == dashAt[1] || pos == dashAt[2] || pos == dashAt[3])
        {
            if (text[pos] != L'-')
                return false;
            ++pos;
            continue;
        }
        const int high = hexValue(text[pos]);
        if (high < 0)
            return false;
        const int low = hexValue(text[pos + 1]);
        if (low < 0)
            return false;
        bytes[byte++] = BYTE(high * 16 + low);
        pos += 2;
    }
    if (byte != 16 || text[37] != L'}' || text[38] != L'\0')
        return false;
    out.Data1 = DWORD(bytes[0]) << 24 | DWORD(bytes[1]) << 16 | DWORD(bytes[2]) << 8 | bytes[3];
    out.Data2 = WORD(bytes[4] << 8 | bytes[5]);
    out.Data3 = WORD(bytes[6] << 8 | bytes[7]);
    std::memcpy(out.Data4, bytes + 8, 8);
    return true;
}
} // namespace

HRESULT CoCreateGuid(GUID* guid)
{
    if (guid == nullptr)
        return E_INVALIDARG;
    BYTE bytes[16];
    size_t got = 0;
    while (got < sizeof bytes)
    {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return E_FAIL;
        }
        got += size_t(n);
    }
    std::memcpy(&guid->Data1, bytes, 4);
    std::memcpy(&guid->Data2, bytes + 4, 2);
    std::memcpy(&guid->Data3, bytes + 6, 2);
    std::memcpy(guid->Data4, bytes + 8, 8);
    guid->Data3 = WORD((guid->Data3 & 0x0FFF) | 0x4000);   // version 4: random
    guid->Data4[0] = BYTE((guid->Data4[0] & 0x3F) | 0x80); // variant 10xx: RFC 4122
    return S_OK;
}

int StringFromGUID2(REFGUID guid, LPOLESTR text, int cchMax)
{
    if (text == nullptr || cchMax < VD_GUID_STRING_LENGTH)
        return 0;
    static const wchar_t digits[] = L"0123456789ABCDEF";
    BYTE bytes[16];
    toBytes(guid, bytes);
    int pos = 0;
    text[pos++] = L'{';
    for (int i = 0; i < 16; ++i)
    {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text[pos++] = L'-';
        text[pos++] = digits[bytes[i] >> 4];
        text[pos++] = digits[bytes[i] & 0x0F];
    }
    text[pos++] = L'}';
    text[pos++] = L'\0';
    return pos;
}

HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid)
{
    if (clsid == nullptr)
        return E_INVALIDARG;
    GUID parsed;
    if (!parseBraced(text, parsed))
        return CO_E_CLASSSTRING;
    *clsid = parsed;
    return S_OK;
}

HRESULT IIDFromString(LPCOLESTR text, IID* iid)
{
    if (iid == nullptr)
        return E_INVALIDARG;
    GUID parsed;
    if (!parseBraced(text, parsed))
        return E_INVALIDARG;
    *iid = parsed;
    return S_OK;
}

BOOL IsEqualGUID(REFGUID a, REFGUID b)
{
    return a == b ? TRUE : FALSE;
}

bool operator==(const GUID& a, const GUID& b)
{
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, 8) == 0;
}

bool operator!=(const GUID& a, const GUID& b)
{
    return !(a == b);
}
