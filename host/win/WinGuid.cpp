/*
 * Converts GUIDs to braced text and back, compares them and makes random ones. Text and random
 * bytes both pass through one intermediate form, 16 bytes in the order their digits are written,
 * which toBytes and fromBytes map to and from the fields, so the byte order of the machine does
 * not show in the result. The two parsing calls share parseInto and differ only in the failure
 * code they hand it.
 */
#include "win/WinGuid.h"

#include "win/WinString.h"

#include <cerrno>
#include <cstring>
#include <span>
#include <sys/random.h>

namespace
{
// The braced form: '{', five dash-separated groups of hex digits (the bytes in string order
// below), '}'.
constexpr size_t kGroupBytes[] = {4, 2, 2, 2, 6};
// 38 characters: 32 digits, four dashes and two braces. VD_GUID_STRING_LENGTH also counts the
// terminator, which a string view leaves out.
constexpr size_t kBracedLength = VD_GUID_STRING_LENGTH - 1;

// The 16 bytes in string order: Data1, Data2, Data3 big-endian as written, then Data4.
void toBytes(const GUID& guid, BYTE bytes[16])
{
    // The shifts are 24, 16, 8 and 0, so a Data1 of 0x12345678 gives the bytes 12 34 56 78.
    for (int i = 0; i < 4; ++i)
        bytes[i] = BYTE(guid.Data1 >> (24 - 8 * i));
    bytes[4] = BYTE(guid.Data2 >> 8);
    bytes[5] = BYTE(guid.Data2);
    bytes[6] = BYTE(guid.Data3 >> 8);
    bytes[7] = BYTE(guid.Data3);
    std::memcpy(bytes + 8, guid.Data4, 8);
}

GUID fromBytes(const BYTE bytes[16])
{
    GUID guid;
    guid.Data1 = DWORD(bytes[0]) << 24 | DWORD(bytes[1]) << 16 | DWORD(bytes[2]) << 8 | bytes[3];
    guid.Data2 = WORD(bytes[4] << 8 | bytes[5]);
    guid.Data3 = WORD(bytes[6] << 8 | bytes[7]);
    std::memcpy(guid.Data4, bytes + 8, 8);
    return guid;
}

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" exactly, nothing after it.
bool parseBraced(LPCOLESTR text, GUID& out)
{
    if (text == nullptr)
        return false;
    const std::wstring_view braced(text);
    // The exact length is checked first because the loop below indexes and cuts the text without
    // further bounds checks.
    if (braced.size() != kBracedLength || braced.front() != L'{' || braced.back() != L'}')
        return false;
    BYTE bytes[16];
    size_t byte = 0;
    size_t at = 1;
    for (size_t count : kGroupBytes)
    {
        // No dash precedes the first group, where the position already stands behind the brace.
        // The groups start at 1, 10, 15, 20 and 25, and the last one ends just before the closing
        // brace at 37.
        if (byte > 0 && braced[at++] != L'-')
            return false;
        if (!vdhost::decodeHex(braced.substr(at, 2 * count), bytes + byte))
            return false;
        at += 2 * count;
        byte += count;
    }
    out = fromBytes(bytes);
    return true;
}

// The parsed GUID into `out`, which a failure leaves as it was.
HRESULT parseInto(LPCOLESTR text, GUID* out, HRESULT failure)
{
    if (out == nullptr)
        return E_INVALIDARG;
    GUID parsed;
    if (!parseBraced(text, parsed))
        return failure;
    *out = parsed;
    return S_OK;
}

} // namespace

HRESULT CoCreateGuid(GUID* guid)
{
    if (guid == nullptr)
        return E_INVALIDARG;
    BYTE bytes[16];
    size_t got = 0;
    // getrandom may deliver fewer bytes than asked for, or be interrupted by a signal before it
    // delivers one; the loop then asks for what is still lacking.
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
    *guid = fromBytes(bytes);
    // Both masks keep the random bits outside the fixed ones: a Data3 of 0xABCD becomes 0x4BCD,
    // and a first Data4 byte of 0xFF becomes 0xBF.
    guid->Data3 = WORD((guid->Data3 & 0x0FFF) | 0x4000);   // version 4: random
    guid->Data4[0] = BYTE((guid->Data4[0] & 0x3F) | 0x80); // variant 10xx: RFC 4122
    return S_OK;
}

int StringFromGUID2(REFGUID guid, LPOLESTR text, int cchMax)
{
    if (text == nullptr || cchMax < VD_GUID_STRING_LENGTH)
        return 0;
    BYTE bytes[16];
    toBytes(guid, bytes);
    std::wstring braced = L"{";
    size_t byte = 0;
    for (size_t count : kGroupBytes)
    {
        if (byte > 0)
            braced += L'-';
        vdhost::appendHex(braced, std::span<const BYTE>(bytes + byte, count), true);
        byte += count;
    }
    braced += L'}';
    // wstring::copy writes no terminator, so it is added separately.
    const size_t length = braced.copy(text, braced.size());
    text[length] = L'\0';
    return static_cast<int>(length + 1);
}

HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid)
{
    return parseInto(text, clsid, CO_E_CLASSSTRING);
}

HRESULT IIDFromString(LPCOLESTR text, IID* iid)
{
    return parseInto(text, iid, E_INVALIDARG);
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
