/*
 * Checks the printf-style formatter by comparing whole output strings with the ones Windows
 * conventions call for, on a platform where wchar_t and long are wider. Most tests build a table
 * of cases, in which the formatter has already run by the time the loop compares the results. The
 * typed entry, format, knows the type of each argument and can leave out a mismatched one; the
 * va_list entries, reached through formatV, must trust the format string. The last test repeats
 * one sample under another process locale.
 */
#include "mfc/FormatCore.h"

#include "ScopedLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdarg>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <limits>
#include <string>
#include <type_traits>

namespace formatCoreTest
{
using vdhost::format;

namespace
{
// The label goes into the failure message, since the loop's line number is the same for each row.
struct WideCase
{
    const char* what;
    std::wstring actual;
    std::wstring expected;
};

// The counterpart for narrow formats, whose results are UTF-8 bytes in a std::string.
struct NarrowCase
{
    const char* what;
    std::string actual;
    std::string expected;
};

// Formats through the core's va_list entry of the format's width, as CString::FormatV and
// callers with variable arguments of their own reach it.
template <class Ch> std::basic_string<Ch> formatV(const Ch* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::basic_string<Ch> text;
    // The choice must be made at compile time: a plain if would also compile the call for the
    // other width, whose format pointer type does not fit.
    if constexpr (std::is_same_v<Ch, wchar_t>)
        text = vdhost::formatWideV(fmt, args);
    else
        text = vdhost::formatNarrowV(fmt, args);
    va_end(args);
    return text;
}

// A scoped enum has no implicit conversion to int, so the formatter has to take its underlying
// value itself; Blue prints as 5.
enum class Colour
{
    Red = 1,
    Blue = 5
};

// The conversions that must not depend on the process locale.
std::wstring numbersSample()
{
    // The comma in the last argument is plain text and must survive, while the numbers must keep
    // their decimal point and have no digit grouping.
    return format(L"%.3f %e %g %G %a %d %s", 1234.5, 0.5, 2.5e-7, 1e300, 0.75, 1234567, L"1,5");
}
} // namespace

TEST(FormatCore, StringsAndCharactersOfBothWidths)
{
    // Width and precision count characters, not bytes: %.2S of a UTF-8 string keeps two Cyrillic
    // letters, which are four bytes. The lone byte 0xD0 is an incomplete UTF-8 sequence, so as a
    // wide character it becomes U+FFFD.
    const WideCase cases[] = {
        {"wide %s", format(L"[%s]", L"Привет"), L"[Привет]"},
        {"wide %ls %ws", format(L"%ls %ws", L"ёж", L"щи"), L"ёж щи"},
        {"narrow %S %hs", format(L"%S|%hs", "Привет", "мир"), L"Привет|мир"},
        {"%-8s", format(L"%-8s|", L"ёж"), L"ёж      |"},
        {"%8s", format(L"%8s|", L"abc"), L"     abc|"},
        {"%.3s wide", format(L"%.3s", L"Привет"), L"При"},
        {"%.2S narrow counts characters", format(L"%.2S", "Привет"), L"Пр"},
        {"%05s pads with zeros", format(L"%05s", L"ab"), L"000ab"},
        {"null wide string", format(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)"},
        {"nullptr for %S", format(L"%S", nullptr), L"(null)"},
        {"%c wide", format(L"%c%c", L'Ж', L'z'), L"Жz"},
        {"%3c %-3c", format(L"%3c|%-3c|", L'ы', L'ы'), L"  ы|ы  |"},
        {"%C narrow char", format(L"%C%hc", 'a', 'b'), L"ab"},
        {"%C of a wchar_t", format(L"%C|%hc", L'Ж', '\xD0'), L"Ж|\xFFFD"},
        {"std::wstring", format(L"%s", std::wstring(L"строка")), L"строка"},
        {"character above U+FFFF", format(L"%s%c", L"\U0001F600", static_cast<wchar_t>(0x1F601)),
         L"\U0001F600\U0001F601"},
    };
    for (const WideCase& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;

    // In narrow output "ёж" is four bytes but two characters, so %-8s adds six spaces. For %c the
    // argument type matters: a wchar_t is encoded as UTF-8, while two char arguments, 0xD0 and
    // 0x96, pass through as bytes and together form one letter.
    const NarrowCase narrow[] = {
        {"narrow %s", format("%s|%hs", "Привет", "мир"), "Привет|мир"},
        {"narrow %S %ls", format("%S|%ls|%ws", L"Привет", L"мир", L"да"), "Привет|мир|да"},
        {"%-8s counts characters", format("%-8s|", "ёж"), "ёж      |"},
        {"%.3s counts characters", format("%.3s|", "Привет"), "При|"},
        {"%c of a wide char is UTF-8", format("%C%lc%c", L'Ж', L'€', 'z'), "Ж€z"},
        {"null narrow string", format("%s", static_cast<const char*>(nullptr)), "(null)"},
        {"narrow %c of a wchar_t writes UTF-8", format("%c%c%c", L'Ж', L'é', 0x1F600), "Жé\xF0\x9F\x98\x80"},
        {"narrow %c of a char is a byte", format("%c%c%c", '\xD0', '\x96', 0xD0 - 0x100), "Ж\xD0"},
    };
    for (const NarrowCase& c : narrow)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(FormatCore, IntegersAtWindowsWidths)
{
    // Arguments are cut to the width the conversion names, not the width they were passed with:
    // 70000 under %hd is 70000 - 65536 = 4464, 200 under %hhd is 200 - 256 = -56, and 0x1FFFFFFFF
    // is -1 under %I32d but whole under %Id. A long under %ld also keeps just its low 32 bits.
    const WideCase cases[] = {
        {"%+d", format(L"%+d %+d % d", 5, -5, 7), L"+5 -5  7"},
        {"%5d %-5d %05d", format(L"[%5d][%-5d][%05d]", -42, 42, -42), L"[  -42][42   ][-0042]"},
        {"precision", format(L"[%.4d][%8.3d][%.0d]", 7, -7, 0), L"[0007][    -007][]"},
        {"%d of 0xFFFFFFFF", format(L"%d", 0xFFFFFFFFu), L"-1"},
        {"%d truncates 64-bit", format(L"%d", 0x100000002LL), L"2"},
        {"%ld is 32-bit", format(L"%ld %ld", -42L, 0x100000005L), L"-42 5"},
        {"%hd %hu", format(L"%hd %hu", 70000, -1), L"4464 65535"},
        {"%hhd", format(L"%hhd", 200), L"-56"},
        {"%u of -1", format(L"%u", -1), L"4294967295"},
        {"%lld", format(L"%lld", -123456789012345LL), L"-123456789012345"},
        {"%I64d of INT64_MIN", format(L"%I64d", std::numeric_limits<int64_t>::min()),
         L"-9223372036854775808"},
        {"%I64u %llu", format(L"%I64u %llu", UINT64_MAX, 1ULL << 63),
         L"18446744073709551615 9223372036854775808"},
        {"%I32d %Id %zd", format(L"%I32d %Id %zd", 0x1FFFFFFFFLL, 0x1FFFFFFFFLL, -3), L"-1 8589934591 -3"},
        {"%x %X", format(L"%x %X %x", 3054, 3054, -1), L"bee BEE ffffffff"},
        {"%llx", format(L"%llx", -1LL), L"ffffffffffffffff"},
        {"%08X", format(L"%08X", 0xBEEF), L"0000BEEF"},
        {"%#x %#X %#x", format(L"%#x %#X %#x %#010x", 255, 255, 0, 255), L"0xff 0XFF 0 0x000000ff"},
        {"%o %#o", format(L"%o %#o %#o", 8, 8, 0), L"10 010 0"},
        {"wchar_t is a code", format(L"%d", L'A'), L"65"},
        {"bool and enum", format(L"%d %d", true, Colour::Blue), L"1 5"},
        {"%i", format(L"%i", -9), L"-9"},
    };
    for (const WideCase& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(FormatCore, FloatingPoint)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Exact ties go to the even digit: 0.125f gives 0.12 and 2.5 under %.0f gives 2. Without a
    // precision, %a writes 13 hex digits, trailing zeros included. A NaN loses its minus sign, but
    // the + flag still shows.
    const WideCase cases[] = {
        {"%08.3f", format(L"%08.3f %08.3f", 3.14159, -3.14159), L"0003.142 -003.142"},
        {"%*.*f", format(L"[%*.*f][%*.*f]", 10, 2, 3.14159, -10, 2, 3.14159), L"[      3.14][3.14      ]"},
        {"%.20f of 0.1", format(L"%.20f", 0.1), L"0.10000000000000000555"},
        {"%f", format(L"%f %.0f %#.0f", 2.5, 2.5, 2.0), L"2.500000 2 2."},
        {"%g", format(L"%g %g %g", 1e-5, 123456789.0, 0.0001), L"1e-05 1.23457e+08 0.0001"},
        {"%G %#g", format(L"%G %#g", 1e-10, 1.0), L"1E-10 1.00000"},
        {"%e", format(L"%e %E %.2e", 1.0, 12345.678, 0.0), L"1.000000e+00 1.234568E+04 0.00e+00"},
        {"%e of a large exponent", format(L"%e", 1e300), L"1.000000e+300"},
        {"%a", format(L"%a %.1a %A", 1.0, 1.5, -2.0), L"0x1.0000000000000p+0 0x1.8p+0 -0X1.0000000000000P+1"},
        {"float", format(L"%.2f", 0.125f), L"0.12"},
        {"inf", format(L"%f %f %E %5.1f|", inf, -inf, inf, inf), L"inf -inf INF   inf|"},
        {"nan", format(L"%f %e %G %+f", nan, -nan, nan, nan), L"nan nan NAN +nan"},
    };
    for (const WideCase& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(FormatCore, PointersPercentAndRefusedConversions)
{
    int target = 77;
    // Pointers take 16 uppercase hex digits with no prefix. %n uses up its argument without
    // storing through it, so the 5 after it reaches %d; the unknown %y takes no argument, so the 3
    // is still there for %d.
    const WideCase cases[] = {
        {"%p", format(L"%p", reinterpret_cast<void*>(uintptr_t{0x1234ABCD})), L"000000001234ABCD"},
        {"%p of null", format(L"%p", nullptr), L"0000000000000000"},
        {"%p of a string pointer", format(L"%p", reinterpret_cast<const wchar_t*>(uintptr_t{0xFF0})),
         L"0000000000000FF0"},
        {"%-18p", format(L"[%-18p]", reinterpret_cast<void*>(uintptr_t{1})), L"[0000000000000001  ]"},
        {"%%", format(L"100%% %d%% %5%", 5), L"100% 5% %"},
        {"%n writes nothing", format(L"a%nb%d", &target, 5), L"ab5"},
        {"unknown conversion", format(L"a%yb%d", 3), L"ab3"},
        {"format ends in a spec", format(L"abc%-0", 3), L"abc"},
    };
    for (const WideCase& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
    EXPECT_EQ(target, 77);
}

TEST(FormatCore, MissingAndMismatchedArgumentsWriteNothing)
{
    // A mismatched argument writes nothing but is still used up, which keeps later ones aligned:
    // L"x" fails the first %d and 7 goes to the second. A bad * width drops its whole conversion
    // along with the value, so the next %d gets 2.
    const WideCase cases[] = {
        {"missing", format(L"[%d][%s][%f]", 5), L"[5][][]"},
        {"no arguments", format(L"[%d][%c][%p][%*d]"), L"[][][][]"},
        {"string for %d", format(L"[%d]", L"text"), L"[]"},
        {"number for %s", format(L"[%s|%S]", 3, 4.5), L"[|]"},
        {"integer for %f", format(L"[%f]", 3), L"[]"},
        {"double for %d and %p", format(L"[%d|%p|%c]", 2.5, 1.0, 0.5), L"[||]"},
        {"narrow string for wide %s", format(L"[%s]", "narrow"), L"[]"},
        {"wide string for narrow %S", format(L"[%S]", L"wide"), L"[]"},
        {"later arguments stay in place", format(L"%d %d|%s", L"x", 7, L"ok"), L" 7|ok"},
        {"bad * width", format(L"[%*d][%d]", L"w", 1, 2), L"[][2]"},
    };
    for (const WideCase& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
    EXPECT_EQ(format("[%s][%d]", L"wide"), "[][]");
    EXPECT_EQ(vdhost::formatWide(nullptr, nullptr, 0), L"");
    // The count claims two arguments but the array is null; both conversions are treated as
    // missing and the literal text remains.
    EXPECT_EQ(vdhost::formatWide(L"%d|%d", nullptr, 2), L"|");
}

TEST(FormatCore, HugeWidthIsClamped)
{
    // The limit is 2^20 = 1048576 characters, padding included, so the digit is still the last
    // one.
    const std::wstring text = format(L"%*d", std::numeric_limits<int>::max(), 1);
    EXPECT_EQ(text.size(), size_t{1} << 20);
    EXPECT_EQ(text.back(), L'1');
    // A negative * width means left alignment, but INT_MIN has no positive int counterpart, so its
    // negation must not be done in int. The extra character is the bar after the field.
    EXPECT_EQ(format(L"%-*d|", std::numeric_limits<int>::min(), 1).size(), (size_t{1} << 20) + 1);
}

TEST(FormatCore, VariableArgumentsUseWindowsTypes)
{
    // %ld reads an int, %lld and %I64d a long long, wide %s a wchar_t*, wide %c a wint_t.
    EXPECT_EQ(formatV(L"%ld|%lld|%I64d|%u", -5, -3LL << 40, std::numeric_limits<long long>::min(), -1),
              L"-5|-3298534883328|-9223372036854775808|4294967295");
    EXPECT_EQ(formatV(L"%s|%S|%hs|%c|%C", L"ёж", "щи", "да", static_cast<wint_t>(L'Ж'), 'q'),
              L"ёж|щи|да|Ж|q");
    // %Lf must read a plain double, as long double has that size on Windows; reading the
    // platform's own long double would miss the 0.25 passed here.
    EXPECT_EQ(formatV(L"%f|%.2e|%*.*f|%Lf", 2.5, 1234.5, 8, 3, -1.0, 0.25),
              L"2.500000|1.23e+03|  -1.000|0.250000");
    EXPECT_EQ(formatV(L"%p|%hd|%zu", reinterpret_cast<void*>(uintptr_t{0xABC}), 65537, size_t{1} << 40),
              L"0000000000000ABC|1|1099511627776");
    EXPECT_EQ(formatV("%s|%S|%c|%C|%d", "ёж", L"щи", 'x', static_cast<wint_t>(L'Ж'), 12), "ёж|щи|x|Ж|12");
    int target = 1;
    EXPECT_EQ(formatV(L"a%nb", &target), L"ab");
    EXPECT_EQ(target, 1);
}

TEST(FormatCore, ProcessLocaleDoesNotChangeNumbers)
{
    const std::wstring expected = L"1234.500 5.000000e-01 2.5e-07 1E+300 0x1.8000000000000p-1 1234567 1,5";
    // Checked before the locale changes, so that a later difference can be blamed on the locale.
    ASSERT_EQ(numbersSample(), expected);

    ScopedLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    // Copied at once, because localeconv returns storage that a later locale change may overwrite.
    const std::string decimalPoint = std::localeconv()->decimal_point;
    const std::wstring text = numbersSample();
    locale.restore();
    // Shows that the comma locale was really in force while the sample was formatted; otherwise
    // the next check would prove nothing.
    EXPECT_EQ(decimalPoint, ",") << locale.name();
    EXPECT_EQ(text, expected) << locale.name();
}
} // namespace formatCoreTest
