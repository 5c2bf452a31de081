// The text encodings and the small text parsers on arbitrary input: the UTF-8, UTF-16 and
// Windows-1251 decoders, decodeText, MultiByteToWideChar and WideCharToMultiByte with arbitrary
// lengths and buffer sizes (each buffer exactly as large as the size passed, so that a write
// past it is caught), CLSIDFromString, _wsplitpath_s with arbitrary part sizes and the
// wildcard matcher.

#include "win/WinFiles.h"
#include "win/WinGuid.h"
#include "win/WinString.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The code pages that the two conversion targets pick from. A call that answers 0 for a page
// passes their checks, so an entry here need not be one the functions accept.
constexpr UINT kCodePages[] = {CP_ACP, CP_UTF8, CP_1251, 437};

// Raw wchar_t units from bytes: any 32-bit value, invalid code points included.
std::wstring rawWide(const std::string& bytes)
{
    // The division rounds down, so leftover bytes are dropped: with 4-byte units, 11 bytes give 2
    // units and the last 3 bytes go unused.
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    if (!text.empty())
        std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    return text;
}

// A buffer of exactly `size` units on the heap (null for 0), so that an overrun is reported.
template <class Unit> std::unique_ptr<Unit[]> bufferOf(int size)
{
    // Testing for more than 0 matters because callers pass negative sizes too: -2 cast to size_t
    // would ask for an enormous allocation. Such sizes get null, like 0.
    return size > 0 ? std::make_unique<Unit[]>(size_t(size)) : nullptr;
}

// Runs the byte string through each decoder in turn. Only conversions that must lose nothing are
// compared; the others, fed raw units or malformed text, just have to return without a crash.
void decoders(const std::string& bytes)
{
    const std::wstring wide = vdhost::utf8ToWide(bytes);
    if (vdhost::isValidUtf8(bytes) && vdhost::wideToUtf8(wide) != bytes)
        std::abort(); // valid UTF-8 must round-trip
    vdhost::wideToUtf8(rawWide(bytes));
    // Two bytes make one unit and an odd last byte is dropped. The units are arbitrary, so
    // surrogates without a partner reach utf16ToWide.
    std::u16string units(bytes.size() / 2, u'\0');
    if (!units.empty())
        std::memcpy(units.data(), bytes.data(), units.size() * 2);
    vdhost::wideToUtf16(vdhost::utf16ToWide(units));
    if (vdhost::wideToCp1251(vdhost::cp1251ToWide(bytes)) != bytes)
        std::abort(); // every 1251 byte round-trips
    vdhost::wideToCp1251(rawWide(bytes));
    vdhost::decodeText(bytes);
    // Two hex digits make one byte, so 9 input bytes get 5 elements. The added element also keeps
    // the vector from being empty when the input has 0 or 1 byte.
    std::vector<BYTE> decoded(bytes.size() / 2 + 1);
    vdhost::decodeHex(vdhost::utf8ToWide(bytes), decoded.data());
}

// Converts the same source three times: to learn the size, into a buffer of arbitrary size, and
// into one of exactly the size learned. The settings are drawn before the source, because the
// source takes all the bytes that remain.
void multiByteToWide(FuzzedDataProvider& input)
{
    const UINT codePage = input.PickValueInArray(kCodePages);
    const DWORD flags = input.ConsumeBool() ? MB_ERR_INVALID_CHARS : 0;
    const bool terminated = input.ConsumeBool();
    const int room = input.ConsumeIntegralInRange(-2, 300);
    std::string source = input.ConsumeRemainingBytesAsString();
    int length = int(source.size());
    if (terminated)
    {
        // A length of -1 makes the function find the end by the terminator, so a NUL inside the
        // input ends the text early. Otherwise the length is explicit and such a NUL is converted
        // like other characters.
        source.push_back('\0');
        length = -1;
    }
    // With no buffer and size 0 the call returns the number of units required, the terminator
    // included when the length is -1: "ab" then needs 3.
    const int needed = MultiByteToWideChar(codePage, flags, source.data(), length, nullptr, 0);
    auto dest = bufferOf<wchar_t>(room);
    const int written = MultiByteToWideChar(codePage, flags, source.data(), length, dest.get(), room);
    // A result of 0 is accepted, since a buffer that is too small makes the call fail. With 5
    // units needed and room for 3, 0 passes while 3, a cut-off result, aborts.
    if (room > 0 && written != 0 && written != needed)
        std::abort();
    auto exact = bufferOf<wchar_t>(needed);
    MultiByteToWideChar(codePage, flags, source.data(), length, exact.get(), needed);
}

// The same three calls in the other direction, on raw units that may be invalid code points, with
// an optional default character added to the settings.
void wideToMultiByte(FuzzedDataProvider& input)
{
    const UINT codePage = input.PickValueInArray(kCodePages);
    const DWORD flags = input.ConsumeBool() ? WC_ERR_INVALID_CHARS : 0;
    const bool terminated = input.ConsumeBool();
    const int room = input.ConsumeIntegralInRange(-2, 300);
    // The second element ends the string whatever character is drawn; if that is NUL, the default
    // is an empty string.
    const char defaultChar[] = {input.ConsumeIntegral<char>(), '\0'};
    const bool giveDefault = input.ConsumeBool();
    std::wstring source = rawWide(input.ConsumeRemainingBytesAsString());
    int length = int(source.size());
    if (terminated)
    {
        source.push_back(L'\0');
        length = -1;
    }
    BOOL usedDefault = FALSE;
    const int needed = WideCharToMultiByte(codePage, flags, source.data(), length, nullptr, 0,
                                           giveDefault ? defaultChar : nullptr, &usedDefault);
    auto dest = bufferOf<char>(room);
    const int written = WideCharToMultiByte(codePage, flags, source.data(), length, dest.get(), room,
                                            giveDefault ? defaultChar : nullptr, &usedDefault);
    if (room > 0 && written != 0 && written != needed)
        std::abort();
    auto exact = bufferOf<char>(needed);
    // Both default arguments are null here, unlike in the call that measured the size, and the
    // result is not compared with it.
    WideCharToMultiByte(codePage, flags, source.data(), length, exact.get(), needed, nullptr, nullptr);
}

void guid(const std::string& bytes)
{
    // Both as UTF-8 text (near-miss GUID strings) and as raw units.
    for (const std::wstring& text : {vdhost::utf8ToWide(bytes), rawWide(bytes)})
    {
        CLSID clsid = GUID_NULL;
        if (CLSIDFromString(text.c_str(), &clsid) == S_OK)
        {
            // StringFromGUID2 counts the terminator in its result, so a return equal to the
            // buffer's length means the whole text was written.
            wchar_t back[VD_GUID_STRING_LENGTH];
            if (StringFromGUID2(clsid, back, VD_GUID_STRING_LENGTH) != VD_GUID_STRING_LENGTH)
                std::abort();
            // The identifiers are compared, not the texts, because accepted input may spell the
            // same identifier with other letter case.
            CLSID again = GUID_NULL;
            if (CLSIDFromString(back, &again) != S_OK || again != clsid)
                std::abort();
        }
        IID iid = GUID_NULL;
        IIDFromString(text.c_str(), &iid);
    }
}

// Splits one path twice, first into parts of arbitrary size or absent, then into the fixed-size
// buffers, and joins the second result again. Index 0 to 3 stands for drive, folder, name and
// extension, in the argument order of _wsplitpath_s.
void splitPath(FuzzedDataProvider& input)
{
    size_t sizes[4];
    bool given[4];
    for (int i = 0; i < 4; ++i)
    {
        given[i] = input.ConsumeBool();
        sizes[i] = input.ConsumeIntegralInRange<size_t>(0, 300);
    }
    const std::wstring path = vdhost::utf8ToWide(input.ConsumeRemainingBytesAsString());
    std::unique_ptr<wchar_t[]> parts[4];
    for (int i = 0; i < 4; ++i)
    {
        // A part stays null when it is not given or has size 0. The call below must then pass 0 as
        // well: a part not given but drawn with size 40 goes in as null and 0, not null and 40.
        if (given[i] && sizes[i] > 0)
            parts[i] = std::make_unique<wchar_t[]>(sizes[i]);
    }
    _wsplitpath_s(path.c_str(), parts[0].get(), given[0] ? sizes[0] : 0, parts[1].get(),
                  given[1] ? sizes[1] : 0, parts[2].get(), given[2] ? sizes[2] : 0, parts[3].get(),
                  given[3] ? sizes[3] : 0);
    wchar_t drive[_MAX_DRIVE];
    wchar_t dir[_MAX_DIR];
    wchar_t fname[_MAX_FNAME];
    wchar_t ext[_MAX_EXT];
    _wsplitpath(path.c_str(), drive, dir, fname, ext);
    wchar_t joined[_MAX_PATH];
    // _wmakepath is not told how large its output is, so this test has to come first; paths whose
    // parts are too long are split but not joined.
    if (std::wcslen(dir) + std::wcslen(fname) + std::wcslen(ext) + 5 < _MAX_PATH)
        _wmakepath(joined, drive, dir, fname, ext);
}

// Takes at most 64 bytes for the mask and leaves the rest for the name.
void wildcard(FuzzedDataProvider& input)
{
    const std::wstring mask = vdhost::utf8ToWide(input.ConsumeRandomLengthString(64));
    const std::wstring name = vdhost::utf8ToWide(input.ConsumeRemainingBytesAsString());
    vdhost::matchesWildcard(name, mask);
    // Two rules hold for whatever name comes in: "*" matches it, even when empty, and it matches
    // itself as a mask. The second survives wildcards in the name, since "a*b" as a mask also
    // matches the text "a*b".
    if (!vdhost::matchesWildcard(name, L"*") || !vdhost::matchesWildcard(name, name.empty() ? L"" : name))
        std::abort();
}
} // namespace

// Draws a number that picks one target and hands it the rest of the input. Renumbering the cases
// or changing the range gives saved inputs a different meaning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    switch (input.ConsumeIntegralInRange(0, 5))
    {
    case 0:
        decoders(input.ConsumeRemainingBytesAsString());
        break;
    case 1:
        multiByteToWide(input);
        break;
    case 2:
        wideToMultiByte(input);
        break;
    case 3:
        guid(input.ConsumeRemainingBytesAsString());
        break;
    case 4:
        splitPath(input);
        break;
    default:
        wildcard(input);
        break;
    }
    return 0;
}
