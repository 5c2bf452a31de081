/*
 * Converts between wide strings, where one unit holds a whole code point, and UTF-8, UTF-16 and
 * Windows-1251, and adds case mapping, comparison, line splitting, trimming and hex. The Win32
 * calls and the vdhost functions share the same helpers: decodeUtf8 and appendUtf8 for UTF-8, the
 * cp1251 pair for 1251, and mapCase for everything that depends on case. The only shared data are
 * constant tables, so calls need no order. Unconvertible text is replaced, not refused, unless the
 * caller asks for an error.
 */
#include "win/WinString.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <span>

namespace
{
constexpr char32_t kReplacement = 0xFFFD;

bool isSurrogate(char32_t cp)
{
    return cp >= 0xD800 && cp <= 0xDFFF;
}

// A wide unit as a code point; negative values and values past U+10FFFF are not characters.
bool isScalar(wchar_t ch)
{
    // The cast turns a negative unit into a huge unsigned value, so the one upper bound rejects it
    // as well.
    const auto cp = static_cast<uint32_t>(ch);
    return cp <= 0x10FFFF && !isSurrogate(cp);
}

// Decodes UTF-8. Each maximal subpart of an ill-formed sequence becomes one U+FFFD (the
// Unicode recommended practice). Returns false when anything was ill-formed.
bool decodeUtf8(std::string_view bytes, std::wstring* out)
{
    // With a null `out` the same walk only validates, so checking and decoding cannot disagree.
    // Decoded text is appended to what `out` already holds, and the byte count is an upper bound
    // for the characters added.
    bool valid = true;
    const size_t n = bytes.size();
    size_t i = 0;
    if (out)
        out->reserve(out->size() + n);
    while (i < n)
    {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        if (b0 < 0x80)
        {
            if (out)
                out->push_back(static_cast<wchar_t>(b0));
            ++i;
            continue;
        }
        // The sequence length and the allowed range of the second byte, which excludes
        // overlong forms, surrogates and values above U+10FFFF.
        int length = 0;
        // These bounds apply to the second byte only. E0 needs at least A0, since less would be
        // overlong; ED stops at 9F, before the surrogates; F0 needs at least 90, and F4 stops at
        // 8F, the end of Unicode.
        unsigned char lo = 0x80;
        unsigned char hi = 0xBF;
        char32_t cp = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF)
        {
            length = 2;
            cp = b0 & 0x1F;
        }
        else if (b0 >= 0xE0 && b0 <= 0xEF)
        {
            length = 3;
            cp = b0 & 0x0F;
            if (b0 == 0xE0)
                lo = 0xA0;
            else if (b0 == 0xED)
                hi = 0x9F;
        }
        else if (b0 >= 0xF0 && b0 <= 0xF4)
        {
            length = 4;
            cp = b0 & 0x07;
            if (b0 == 0xF0)
                lo = 0x90;
            else if (b0 == 0xF4)
                hi = 0x8F;
        }
        // Bytes 80..C1 and F5..FF cannot start a sequence; each one gives its own U+FFFD.
        if (length == 0)
        {
            valid = false;
            if (out)
                out->push_back(static_cast<wchar_t>(kReplacement));
            ++i;
            continue;
        }
        // `j` stops on the byte that broke the sequence without consuming it. E2 82 41 gives one
        // U+FFFD for E2 82, and 41 is then read again as "A".
        size_t j = i + 1;
        bool ok = true;
        for (int k = 1; k < length; ++k, ++j)
        {
            if (j >= n)
            {
                ok = false;
                break;
            }
            const auto b = static_cast<unsigned char>(bytes[j]);
            const unsigned char min = k == 1 ? lo : 0x80;
            const unsigned char max = k == 1 ? hi : 0xBF;
            if (b < min || b > max)
            {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the
            // euro sign.
            cp = (cp << 6) | (b & 0x3F);
        }
        if (ok)
        {
            if (out)
                out->push_back(static_cast<wchar_t>(cp));
        }
        else
        {
            valid = false;
            if (out)
                out->push_back(static_cast<wchar_t>(kReplacement));
        }
        // `j` is at least i + 1 here, so the loop always advances, even after a failure on the
        // second byte.
        i = j;
    }
    return valid;
}

// Does not check its input: the caller must have replaced surrogates and values past U+10FFFF.
// U+20AC takes the three-byte form, E2 from the top bits, then 82 and AC from six bits each.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80)
    {
        out.push_back(static_cast<char>(cp));
    }
    else if (cp < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    else if (cp < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Windows-1251 bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F.
constexpr char16_t kCp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98 (0x98 unassigned)
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

// Every byte has a result, because the unassigned 0x98 becomes U+0098; decoding 1251 therefore
// cannot fail. 0xCF lies 0x0F past 0xC0 and gives U+041F.
wchar_t cp1251Decode(unsigned char b)
{
    if (b < 0x80)
        return static_cast<wchar_t>(b);
    if (b >= 0xC0)
        return static_cast<wchar_t>(0x0410 + (b - 0xC0));
    return static_cast<wchar_t>(kCp1251High[b - 0x80]);
}

// The 1251 byte of a character, or -1.
int cp1251Encode(wchar_t ch)
{
    const auto cp = static_cast<uint32_t>(ch);
    if (cp < 0x80)
        return static_cast<int>(cp);
    if (cp >= 0x0410 && cp <= 0x044F)
        return static_cast<int>(cp - 0x0410 + 0xC0);
    // The table index is the byte's distance from 0x80: U+2116 is found at 57, giving 0xB9. U+0098
    // is found as well, so any byte that was decoded encodes back to itself.
    for (int i = 0; i < 64; ++i)
    {
        if (kCp1251High[i] == cp)
            return 0x80 + i;
    }
    return -1;
}

// Case pairs, each listed once. Below U+00C0 only the ASCII letters have case; the micro sign
// and sharp s have no one-to-one upper case here.

// Ranges of upper-case letters whose lower case lies `distance` further on.
struct Shift
{
    // Both bounds are upper-case letters; the lower-case range is derived by adding `distance`.
    uint32_t first;
    uint32_t last;
    uint32_t distance;
};

constexpr Shift kShifted[] = {
    {0x00C0, 0x00D6, 0x20}, // À..Ö
    {0x00D8, 0x00DE, 0x20}, // Ø..Þ (× and ÷ have no case)
    {0x0391, 0x03A1, 0x20}, // Α..Ρ
    {0x03A3, 0x03AB, 0x20}, // Σ..Ϋ (final sigma maps one way)
    {0x0410, 0x042F, 0x20}, // А..Я
    {0x0400, 0x040F, 0x50}, // Ѐ..Џ
};

// Ranges of alternating upper/lower pairs; the upper case is on the even or on the odd code
// point.
struct Range
{
    uint32_t first;
    uint32_t last;
    // True when the upper-case letter of each pair has the even code point. A range must begin
    // with an upper-case letter and end with a lower-case one, or mapping at its edge would step
    // outside it.
    bool upperEven;
};

constexpr Range kAlternating[] = {
    {0x0100, 0x012F, true},  {0x0132, 0x0137, true}, {0x0139, 0x0148, false}, {0x014A, 0x0177, true},
    {0x0179, 0x017E, false}, {0x0370, 0x0373, true}, {0x0376, 0x0377, true},  {0x03D8, 0x03EF, true},
    {0x03F7, 0x03F8, false}, {0x03FA, 0x03FB, true}, {0x0460, 0x0481, true},  {0x048A, 0x04BF, true},
    {0x04C1, 0x04CE, false}, {0x04D0, 0x04FF, true},
};

// Irregular pairs: {upper, lower}.
constexpr uint32_t kPairs[][2] = {
    {0x0178, 0x00FF}, // Ÿ ÿ
    {0x0386, 0x03AC}, {0x0388, 0x03AD}, {0x0389, 0x03AE}, {0x038A, 0x03AF}, {0x038C, 0x03CC},
    {0x038E, 0x03CD}, {0x038F, 0x03CE}, {0x037F, 0x03F3}, {0x03CF, 0x03D7}, {0x03F9, 0x03F2},
    {0x03FD, 0x037B}, {0x03FE, 0x037C}, {0x03FF, 0x037D}, {0x04C0, 0x04CF},
};

// Mappings that go one way only: {from, to}.
constexpr uint32_t kUpperOnly[][2] = {
    {0x0131, 0x0049}, // ı -> I
    {0x017F, 0x0053}, // ſ -> S
    {0x03C2, 0x03A3}, // ς -> Σ
    {0x03D0, 0x0392}, {0x03D1, 0x0398}, {0x03D5, 0x03A6}, {0x03D6, 0x03A0},
    {0x03F0, 0x039A}, {0x03F1, 0x03A1}, {0x03F5, 0x0395},
};
constexpr uint32_t kLowerOnly[][2] = {
    {0x0130, 0x0069}, // İ -> i
    {0x03F4, 0x03B8}, // ϴ -> θ
};

enum class Case
{
    Upper,
    Lower
};

// The simple one-to-one mapping of `cp` to `to` case; characters without one are unchanged.
uint32_t mapCase(uint32_t cp, Case to)
{
    // The tables are tried in turn and the first match wins, so an entry added to a later table
    // has no effect if an earlier one already covers that character.
    const bool upper = to == Case::Upper;
    if (cp < 0xC0)
    {
        const uint32_t first = upper ? 'a' : 'A';
        if (cp < first || cp > first + 25)
            return cp;
        return upper ? cp - 0x20 : cp + 0x20;
    }
    for (const Shift& s : kShifted)
    {
        // For upper-casing, the range is moved to its lower-case letters. U+0451 falls in the
        // range that starts at 0x0400 + 0x50 = 0x0450, and becomes U+0401.
        const uint32_t first = upper ? s.first + s.distance : s.first;
        if (cp >= first && cp <= first + (s.last - s.first))
            return upper ? cp - s.distance : cp + s.distance;
    }
    for (const Range& r : kAlternating)
    {
        if (cp >= r.first && cp <= r.last)
        {
            // U+013A is even in a range whose upper case is odd, so it is lower case: upper-casing
            // gives U+0139, lower-casing returns it unchanged.
            const bool isUpper = (cp % 2 == 0) == r.upperEven;
            if (isUpper == upper)
                return cp;
            return upper ? cp - 1 : cp + 1;
        }
    }
    for (const auto& p : kPairs)
    {
        if (p[upper ? 1 : 0] == cp)
            return p[upper ? 0 : 1];
    }
    // The two tables differ in length, and a span gives them one type for the loop.
    const std::span<const uint32_t[2]> oneWay =
        upper ? std::span<const uint32_t[2]>(kUpperOnly) : std::span<const uint32_t[2]>(kLowerOnly);
    for (const auto& p : oneWay)
    {
        if (p[0] == cp)
            return p[1];
    }
    return cp;
}

wchar_t mapChar(wchar_t ch, Case to)
{
    // A negative unit is no character and passes through unchanged.
    return ch < 0 ? ch : static_cast<wchar_t>(mapCase(static_cast<uint32_t>(ch), to));
}

std::wstring mapText(std::wstring_view text, Case to)
{
    std::wstring out(text);
    // The mapping is one to one, so the length never changes.
    for (wchar_t& ch : out)
        ch = mapChar(ch, to);
    return out;
}

// Ordinal comparison of the code points, lower-cased first when `fold`: -1, 0 or 1.
int compareCodePoints(std::wstring_view a, std::wstring_view b, bool fold)
{
    // When one text is the beginning of the other, the shorter sorts first. Folding goes to lower
    // case, so the mappings in kUpperOnly play no part: U+03C2 and U+03A3 compare as different,
    // although the first upper-cases to the second.
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
    {
        const auto ca = static_cast<uint32_t>(fold ? mapChar(a[i], Case::Lower) : a[i]);
        const auto cb = static_cast<uint32_t>(fold ? mapChar(b[i], Case::Lower) : b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// A null string reads as an empty one.
std::wstring_view viewOf(LPCWSTR text)
{
    return text != nullptr ? std::wstring_view(text) : std::wstring_view();
}

bool knownCodePage(UINT codePage)
{
    // CP_ACP means UTF-8 here: both conversions treat every accepted page except CP_1251 that way.
    return codePage == CP_ACP || codePage == CP_UTF8 || codePage == CP_1251;
}

std::wstring_view wideSource(LPCWSTR source, int count)
{
    // With -1 the terminator is part of the source, so it is converted and counted in the result.
    // Callers must have ruled out null and other negative counts.
    return count == -1 ? std::wstring_view(source, std::wcslen(source) + 1)
                       : std::wstring_view(source, static_cast<size_t>(count));
}
} // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int cbMultiByte, LPWSTR dest,
                        int cchWideChar)
{
    if (!knownCodePage(codePage) || source == nullptr || cbMultiByte == 0 || cbMultiByte < -1 ||
        cchWideChar < 0 || (cchWideChar > 0 && dest == nullptr))
        return 0;
    const std::string_view bytes = cbMultiByte == -1
                                       ? std::string_view(source, std::strlen(source) + 1)
                                       : std::string_view(source, static_cast<size_t>(cbMultiByte));
    // decodeUtf8 fills `text` even when it returns false. Without MB_ERR_INVALID_CHARS the text
    // therefore goes on with U+FFFD in place of the bad bytes.
    std::wstring text;
    if (codePage == CP_1251)
    {
        text = vdhost::cp1251ToWide(bytes);
    }
    else if (!decodeUtf8(bytes, &text) && (flags & MB_ERR_INVALID_CHARS))
    {
        return 0;
    }
    const int needed = static_cast<int>(text.size());
    if (cchWideChar == 0)
        return needed;
    // A buffer that is too small is left untouched; nothing is cut to fit.
    if (needed > cchWideChar)
        return 0;
    std::wmemcpy(dest, text.data(), text.size());
    return needed;
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR source, int cchWideChar, LPSTR dest,
                        int cbMultiByte, LPCSTR defaultChar, BOOL* usedDefaultChar)
{
    if (!knownCodePage(codePage) || source == nullptr || cchWideChar == 0 || cchWideChar < -1 ||
        cbMultiByte < 0 || (cbMultiByte > 0 && dest == nullptr))
        return 0;
    const std::wstring_view text = wideSource(source, cchWideChar);
    std::string bytes;
    bool usedDefault = false;
    if (codePage == CP_1251)
    {
        // Only the first byte of `defaultChar` is used, as each character becomes exactly one byte
        // in 1251.
        const char replacement = defaultChar ? defaultChar[0] : '?';
        bytes.reserve(text.size());
        for (wchar_t ch : text)
        {
            const int b = cp1251Encode(ch);
            if (b < 0)
            {
                if (flags & WC_ERR_INVALID_CHARS)
                    return 0;
                usedDefault = true;
                bytes.push_back(replacement);
            }
            else
            {
                bytes.push_back(static_cast<char>(b));
            }
        }
    }
    else
    {
        // This needs its own pass, because wideToUtf8 replaces bad units without reporting them.
        for (wchar_t ch : text)
        {
            if (!isScalar(ch) && (flags & WC_ERR_INVALID_CHARS))
                return 0;
        }
        bytes = vdhost::wideToUtf8(text);
    }
    // Set before the size is looked at, so a size query and a call with too small a buffer report
    // it too. The UTF-8 branch always reports FALSE, even where U+FFFD was put in.
    if (usedDefaultChar)
        *usedDefaultChar = usedDefault ? TRUE : FALSE;
    const int needed = static_cast<int>(bytes.size());
    if (cbMultiByte == 0)
        return needed;
    if (needed > cbMultiByte)
        return 0;
    std::memcpy(dest, bytes.data(), bytes.size());
    return needed;
}

namespace
{
// A "pointer" whose high bits are zero carries one character in its low word.
LPWSTR charCase(LPWSTR text, Case to)
{
    // A value of 0x61 is the letter itself and comes back as 0x41 for upper case, without being
    // dereferenced. Null also takes this path and comes back as null. Anything larger is taken as
    // a writable, terminated string and changed in place.
    const auto bits = reinterpret_cast<uintptr_t>(text);
    if ((bits >> 16) == 0)
        return reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(mapCase(static_cast<uint32_t>(bits), to)));
    for (wchar_t* p = text; *p; ++p)
        *p = mapChar(*p, to);
    return text;
}
} // namespace

LPWSTR CharUpperW(LPWSTR text)
{
    return charCase(text, Case::Upper);
}

LPWSTR CharLowerW(LPWSTR text)
{
    return charCase(text, Case::Lower);
}

int lstrcmpiW(LPCWSTR a, LPCWSTR b)
{
    // Null and empty strings compare equal, because viewOf turns both into an empty view.
    return compareCodePoints(viewOf(a), viewOf(b), true);
}

int lstrcmpW(LPCWSTR a, LPCWSTR b)
{
    return compareCodePoints(viewOf(a), viewOf(b), false);
}

namespace vdhost
{
std::wstring utf8ToWide(std::string_view bytes)
{
    std::wstring out;
    decodeUtf8(bytes, &out);
    return out;
}

std::string wideToUtf8(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    // Replacing non-scalar units here meets the precondition of appendUtf8, so the output is
    // always well-formed UTF-8.
    for (wchar_t ch : text)
        appendUtf8(out, isScalar(ch) ? static_cast<char32_t>(ch) : kReplacement);
    return out;
}

bool isValidUtf8(std::string_view bytes)
{
    return decodeUtf8(bytes, nullptr);
}

std::u16string wideToUtf16(std::wstring_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t ch : text)
    {
        const char32_t cp = isScalar(ch) ? static_cast<char32_t>(ch) : kReplacement;
        if (cp >= 0x10000)
        {
            // The 20 bits left after subtracting 0x10000 are split in half: U+1F600 leaves 0xF600,
            // which gives D83D and DE00.
            const char32_t v = cp - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        }
        else
        {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::wstring utf16ToWide(std::u16string_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char16_t u = text[i];
        // A high surrogate counts only with a low one right after it. Alone, last in the text or
        // in the wrong order, each surrogate becomes its own U+FFFD.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
        {
            const char32_t cp =
                0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            out.push_back(static_cast<wchar_t>(cp));
            // Skips the low surrogate that was just consumed; it would otherwise be read again as
            // a lone one.
            ++i;
        }
        else if (isSurrogate(u))
        {
            out.push_back(static_cast<wchar_t>(kReplacement));
        }
        else
        {
            out.push_back(static_cast<wchar_t>(u));
        }
    }
    return out;
}

std::wstring cp1251ToWide(std::string_view bytes)
{
    std::wstring out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.push_back(cp1251Decode(static_cast<unsigned char>(b)));
    return out;
}

std::string wideToCp1251(std::wstring_view text, char replacement)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t ch : text)
    {
        const int b = cp1251Encode(ch);
        out.push_back(b < 0 ? replacement : static_cast<char>(b));
    }
    return out;
}

std::wstring decodeText(std::string_view bytes)
{
    std::wstring out;
    // The whole input decides the encoding: a single ill-formed sequence makes all of it 1251. The
    // bytes CF F0 are not valid UTF-8 and read as U+041F U+0440. Short 1251 text that happens to
    // be valid UTF-8 is read as UTF-8.
    if (!decodeUtf8(bytes, nullptr))
        return cp1251ToWide(bytes);
    // The byte order mark is dropped so that it does not become a leading U+FEFF in the text.
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    decodeUtf8(bytes, &out);
    return out;
}

namespace
{
// The lines are views into `text`, so its storage must outlive them. A line feed ends a line and
// does not start another: "a\r\n\r\nb\n" gives "a", an empty line and "b", while empty text gives
// no lines at all.
template <class Char>
std::vector<std::basic_string_view<Char>> splitTextLines(std::basic_string_view<Char> text)
{
    std::vector<std::basic_string_view<Char>> lines;
    while (!text.empty())
    {
        const size_t end = text.find(Char('\n'));
        std::basic_string_view<Char> line = text.substr(0, end);
        // Only one carriage return before the line feed, or at the end of the text, is removed;
        // others stay in the line.
        if (!line.empty() && line.back() == Char('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        text =
            end == std::basic_string_view<Char>::npos ? std::basic_string_view<Char>() : text.substr(end + 1);
    }
    return lines;
}
} // namespace

std::vector<std::string_view> splitLines(std::string_view text)
{
    return splitTextLines(text);
}

std::vector<std::wstring_view> splitLines(std::wstring_view text)
{
    return splitTextLines(text);
}

std::vector<std::u16string_view> splitLines(std::u16string_view text)
{
    return splitTextLines(text);
}

std::wstring_view trimWhiteSpace(std::wstring_view text)
{
    // Text that is all white space is used up here, and the second loop then finds nothing to do.
    while (!text.empty() && isWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

wchar_t toUpper(wchar_t ch)
{
    return mapChar(ch, Case::Upper);
}

wchar_t toLower(wchar_t ch)
{
    return mapChar(ch, Case::Lower);
}

std::wstring toUpper(std::wstring_view text)
{
    return mapText(text, Case::Upper);
}

std::wstring toLower(std::wstring_view text)
{
    return mapText(text, Case::Lower);
}

int compareNoCase(std::wstring_view a, std::wstring_view b)
{
    return compareCodePoints(a, b, true);
}

bool equalsNoCase(std::wstring_view a, std::wstring_view b)
{
    // Different lengths can be ruled out first because case mapping never changes the length.
    return a.size() == b.size() && compareNoCase(a, b) == 0;
}
} // namespace vdhost

namespace
{
template <class Text> void appendHexTo(Text& out, std::span<const BYTE> bytes, bool upperCase)
{
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    for (BYTE byte : bytes)
    {
        // The high half comes first: 0x1F is written as "1f", or "1F" in upper case.
        out += typename Text::value_type(digits[byte >> 4]);
        out += typename Text::value_type(digits[byte & 0x0F]);
    }
}

int hexDigitValue(wchar_t ch)
{
    if (ch >= L'0' && ch <= L'9')
        return ch - L'0';
    if (ch >= L'a' && ch <= L'f')
        return ch - L'a' + 10;
    if (ch >= L'A' && ch <= L'F')
        return ch - L'A' + 10;
    return -1;
}
} // namespace

namespace vdhost
{
void appendHex(std::string& out, std::span<const BYTE> bytes, bool upperCase)
{
    appendHexTo(out, bytes, upperCase);
}

void appendHex(std::wstring& out, std::span<const BYTE> bytes, bool upperCase)
{
    appendHexTo(out, bytes, upperCase);
}

// `bytes` must have room for half as many bytes as there are digits. An odd count fails before
// anything is written, but a bad digit leaves the bytes before it already stored. Empty input
// succeeds and writes nothing.
bool decodeHex(std::wstring_view digits, BYTE* bytes)
{
    if (digits.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < digits.size(); i += 2)
    {
        const int high = hexDigitValue(digits[i]);
        const int low = hexDigitValue(digits[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[i / 2] = BYTE(high * 16 + low);
    }
    return true;
}
} // namespace vdhost
