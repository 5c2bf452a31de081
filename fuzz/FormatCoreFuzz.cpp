// The formatting core on arbitrary format strings, wide and narrow. Every format goes through
// the typed entry against one fixed argument list (integers, doubles, strings of both widths,
// a null string, pointers). Through the va_list entry only formats whose conversions take
// exactly what one of a few fixed lists holds are run: the conversions are classified here by
// the documented rules, independently of the core, and a format whose classes do not match the
// list chosen is skipped. Each result must stay within what its conversions may write.
//
// Input: byte 0 chooses wide or narrow (bit 0) and the va_list (bits 1-3); the rest is the
// format. A wide format takes each byte as a character, and 0xFF followed by four bytes as a
// raw wchar_t (anything, negative and beyond Unicode included).

#include "mfc/FormatCore.h"

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
// A conversion's widest output: a clamped width and precision (2^20 each) and the longest
// number around them.
constexpr size_t kPerConversion = (size_t(2) << 20) + 1024;

enum class Arg
{
    Int,    // int (also a character and a '*')
    LL,     // long long
    Double, // double
    WStr,   // const wchar_t*
    NStr,   // const char*
    Ptr     // const void*
};

bool isOneOf(int c, const char* set)
{
    return c > 0 && c < 0x80 && std::strchr(set, c) != nullptr;
}

// What a format takes from a va_list, in order; `conversions` counts its conversions.
template <class Ch> std::vector<Arg> argumentsOf(const Ch* p, size_t& conversions)
{
    constexpr bool wideFormat = sizeof(Ch) > 1;
    std::vector<Arg> args;
    conversions = 0;
    while (*p)
    {
        if (*p++ != Ch('%'))
            continue;
        if (*p == Ch('%'))
        {
            ++p;
            continue;
        }
        ++conversions;
        while (isOneOf(static_cast<int>(*p), "-+ #0"))
            ++p;
        for (int field = 0; field < 2; ++field)
        {
            if (field == 1)
            {
                if (*p != Ch('.'))
                    break;
                ++p;
            }
            if (*p == Ch('*'))
            {
                args.push_back(Arg::Int);
                ++p;
            }
            else
            {
                while (*p >= Ch('0') && *p <= Ch('9'))
                    ++p;
            }
        }
        // Length modifiers, longer before shorter.
        static const char* const lengths[] = {"hh", "h", "ll", "l", "I64", "I32",
                                              "I",  "L", "z",  "j", "t",   "w"};
        std::string length;
        for (const char* form : lengths)
        {
            size_t n = 0;
            while (form[n] != '\0' && p[n] == Ch(form[n]))
                ++n;
            if (form[n] == '\0')
            {
                length = form;
                p += n;
                break;
            }
        }
        const int conv = static_cast<int>(*p);
        if (conv == 0)
            break;
        ++p;
        const bool wide64 = length == "ll" || length == "I64" || length == "I" || length == "z" ||
                            length == "j" || length == "t";
        bool wideText = (conv == 's' || conv == 'c') ? wideFormat : !wideFormat;
        if (length == "h")
            wideText = false;
        else if (length == "l" || length == "w")
            wideText = true;
        if (isOneOf(conv, "diuxXo"))
            args.push_back(wide64 ? Arg::LL : Arg::Int);
        else if (isOneOf(conv, "eEfFgGaA"))
            args.push_back(Arg::Double);
        else if (conv == 'p' || conv == 'n')
            args.push_back(Arg::Ptr);
        else if (conv == 's' || conv == 'S')
            args.push_back(wideText ? Arg::WStr : Arg::NStr);
        else if (conv == 'c' || conv == 'C')
            args.push_back(Arg::Int);
    }
    return args;
}

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const wchar_t* const kNullWide = nullptr;
const char* const kNullNarrow = nullptr;
int kTarget = 0;

// The va_lists: each of one kind, and one mixed.
constexpr Arg kMixed[] = {Arg::Int, Arg::Double, Arg::WStr, Arg::NStr, Arg::LL, Arg::Ptr};

std::wstring runV(const wchar_t* format, va_list args)
{
    return vdhost::formatWideV(format, args);
}

std::string runV(const char* format, va_list args)
{
    return vdhost::formatNarrowV(format, args);
}

template <class Ch> std::basic_string<Ch> viaList(int, const Ch* format, ...)
{
    va_list args;
    va_start(args, format);
    std::basic_string<Ch> out = runV(format, args);
    va_end(args);
    return out;
}

// Runs `format` through the va_list entry with list `list` when its arguments match.
template <class Ch> void throughVaList(int list, const Ch* format, size_t& outSize, bool& ran)
{
    size_t conversions = 0;
    const std::vector<Arg> args = argumentsOf(format, conversions);
    ran = false;
    if (args.size() > 12)
        return;
    static constexpr Arg kinds[] = {Arg::Int, Arg::LL, Arg::Double, Arg::WStr, Arg::NStr, Arg::Ptr};
    for (size_t i = 0; i < args.size(); ++i)
    {
        const Arg expected = list < 6 ? kinds[list] : kMixed[i % 6];
        if (args[i] != expected)
            return;
    }
    std::basic_string<Ch> out;
    switch (list)
    {
    case 0:
        out = viaList(list, format, 0, -1, 42, 0x7FFFFFFF, static_cast<int>(0x80000000), 0x41, 0x416, 0x1F600,
                      -7, 1048577, 3, 0xFF);
        break;
    case 1:
        out = viaList(list, format, 0LL, -1LL, 42LL, static_cast<long long>(INT64_MAX),
                      static_cast<long long>(INT64_MIN), 0x100000000LL, 7LL, -9LL, 1LL, 2LL, 3LL, 4LL);
        break;
    case 2:
        out = viaList(list, format, 0.0, -0.0, 1.5, -2.25e-300, 1e308, kInf, -kInf, kNaN, 4.9e-324,
                      123456.789, -1e22, 0.1);
        break;
    case 3:
        out = viaList(list, format, L"abc", kNullWide, L"", L"Дом", L"\U0001F600x", L"a\xD800z", L"tab\tend",
                      L"long text here", L"%s%d", L"Ё", L"1", L"22");
        break;
    case 4:
        out = viaList(list, format, "abc", kNullNarrow, "", "Дом", "\xF0\x9F\x98\x80x", "\xC3", "\xE0\x80",
                      "\xFF\xFE", "%s%d", "z", "1", "22");
        break;
    case 5:
        out = viaList(list, format, static_cast<const void*>(&kTarget), static_cast<const void*>(nullptr),
                      static_cast<const void*>(format), static_cast<const void*>(&kTarget),
                      static_cast<const void*>(nullptr), static_cast<const void*>(format),
                      static_cast<const void*>(&kTarget), static_cast<const void*>(nullptr),
                      static_cast<const void*>(format), static_cast<const void*>(&kTarget),
                      static_cast<const void*>(nullptr), static_cast<const void*>(format));
        break;
    default:
        out = viaList(list, format, 5, 2.5, L"wide", "narrow", -3LL, static_cast<const void*>(&kTarget), -1,
                      kNaN, kNullWide, kNullNarrow, static_cast<long long>(INT64_MIN),
                      static_cast<const void*>(nullptr));
        break;
    }
    outSize = out.size();
    ran = true;
}

template <class Ch> void check(const Ch* format, size_t formatLength, int list)
{
    const std::wstring wide = L"Wide Дом";
    const vdhost::FormatArg typed[] = {
        vdhost::FormatArg(-17),        vdhost::FormatArg(3.75),           vdhost::FormatArg(L"wide"),
        vdhost::FormatArg("narrow"),   vdhost::FormatArg(kNullWide),      vdhost::FormatArg(nullptr),
        vdhost::FormatArg(&kTarget),   vdhost::FormatArg(INT64_MIN),      vdhost::FormatArg(~0ULL),
        vdhost::FormatArg(kNaN),       vdhost::FormatArg(-kInf),          vdhost::FormatArg(L'Ж'),
        vdhost::FormatArg('x'),        vdhost::FormatArg(kNullNarrow),    vdhost::FormatArg(wide),
        vdhost::FormatArg(0x7FFFFFFF), vdhost::FormatArg("\xD0\x94\xFF"), vdhost::FormatArg(1e300),
        vdhost::FormatArg(-1048577),   vdhost::FormatArg(0x110000u),
    };
    size_t conversions = 0;
    (void)argumentsOf(format, conversions);
    const size_t bound = formatLength + conversions * kPerConversion;

    std::basic_string<Ch> out;
    if constexpr (sizeof(Ch) > 1)
        out = vdhost::formatWide(format, typed, sizeof typed / sizeof typed[0]);
    else
        out = vdhost::formatNarrow(format, typed, sizeof typed / sizeof typed[0]);
    if (out.size() > bound)
        std::abort();

    size_t outSize = 0;
    bool ran = false;
    throughVaList(list, format, outSize, ran);
    if (ran && outSize > bound)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool wideFormat = data[0] & 1;
    const int list = (data[0] >> 1) % 7;
    if (wideFormat)
    {
        std::wstring format;
        for (size_t i = 1; i < size; ++i)
        {
            if (data[i] == 0xFF && i + 4 < size)
            {
                int32_t raw;
                std::memcpy(&raw, data + i + 1, 4);
                format.push_back(static_cast<wchar_t>(raw));
                i += 4;
            }
            else
            {
                format.push_back(static_cast<wchar_t>(data[i]));
            }
        }
        check(format.c_str(), format.size(), list);
    }
    else
    {
        const std::string format(reinterpret_cast<const char*>(data + 1), size - 1);
        check(format.c_str(), format.size(), list);
    }
    return 0;
}
