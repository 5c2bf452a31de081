/*
 * Checks text conversion between wide strings and UTF-8, UTF-16 and Windows-1251, then case
 * mapping, comparison, hex, line splitting and white space. The vdhost helpers are tested
 * directly, and the Win32 calls beside them for their size, terminator and error conventions. Many
 * tests walk a table of inputs and expected results and add the failing entry to the message. The
 * tests keep no state between them and can run in any order. The expectations take one wchar_t to
 * hold a whole code point, so U+1F600 is one wide character and a surrogate pair exists only in
 * UTF-16 text.
 */
#include "win/WinString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace winStringTest
{
using namespace std::string_literals;

namespace
{
// Builds text from numbers, one wchar_t per code and without validation, so it can also hold
// values that are not characters, such as 0xD800 or 0x110000.
std::wstring wide(std::initializer_list<unsigned> codes)
{
    std::wstring out;
    for (unsigned c : codes)
        out.push_back(static_cast<wchar_t>(c));
    return out;
}

// UTF-8 bytes and the text they decode to.
struct Utf8Case
{
    // Both fields are string objects rather than pointers, so a case can contain a null character
    // and still keep its full length.
    std::string bytes;
    std::wstring text;
};
} // namespace

TEST(WinStringUtf8, KnownByteSequencesRoundTrip)
{
    // Covers each sequence length from one to four bytes, up to the last code point. For example
    // D0 9F gives (0x10 << 6) | 0x1F = 0x41F, the letter П. The last case shows that length, not a
    // terminator, ends the text.
    const Utf8Case cases[] = {
        {"", L""},
        {"plain ASCII", L"plain ASCII"},
        {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", L"Привет"},
        {"\xC2\xA0\xCE\xA3", wide({0xA0, 0x3A3})},
        {"\xE2\x82\xAC\xE2\x84\x96", L"€№"},
        {"\xF0\x9F\x98\x80", wide({0x1F600})},
        {"\xF4\x8F\xBF\xBF", wide({0x10FFFF})},
        {"a\0b"s, L"a\0b"s},
    };
    for (const Utf8Case& c : cases)
    {
        EXPECT_TRUE(vdhost::isValidUtf8(c.bytes)) << c.bytes;
        EXPECT_EQ(vdhost::utf8ToWide(c.bytes), c.text) << c.bytes;
        EXPECT_EQ(vdhost::wideToUtf8(c.text), c.bytes) << c.bytes;
    }
}

TEST(WinStringUtf8, MalformedInputBecomesOneReplacementPerBadSubsequence)
{
    const std::wstring r(1, L'\xFFFD');
    // A bad subsequence is the longest start of a valid sequence, or else a single byte. E2 82
    // could still become a character, so it yields one replacement. After E0 the next byte must be
    // A0 to BF, so in E0 80 80 the lead fails alone and each 80 fails after it, which makes three.
    const Utf8Case cases[] = {
        {"\x80", r},                               // lone continuation byte
        {"\xC0\xAF", r + r},                       // overlong '/': C0 is never a lead
        {"\xE0\x80\x80", r + r + r},               // overlong three-byte form
        {"\xED\xA0\x80", r + r + r},               // an encoded surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},       // above U+10FFFF
        {"\xF5\x80", r + r},                       // lead byte beyond the range
        {"\xE2\x82", r},                           // truncated at the end
        {std::string("\xE2\x82") + 'A', r + L"A"}, // truncated before ASCII
        {"\xD0\x9F\xFF\xD0\xB8", L"П" + r + L"и"}, // a bad byte between good characters
    };
    for (const Utf8Case& c : cases)
    {
        // Only decoding is compared: a replacement no longer tells which bytes it stood for, so
        // these cases cannot round trip.
        EXPECT_FALSE(vdhost::isValidUtf8(c.bytes));
        EXPECT_EQ(vdhost::utf8ToWide(c.bytes), c.text);
    }
}

TEST(WinStringUtf8, NonCharactersEncodeAsReplacement)
{
    // The surrogate and the value above U+10FFFF each become U+FFFD, which is EF BF BD in UTF-8,
    // while the x between them is kept.
    EXPECT_EQ(vdhost::wideToUtf8(wide({0xD800, 'x', 0x110000})), "\xEF\xBF\xBDx\xEF\xBF\xBD");
    // Where wchar_t is signed, -1 is below 0x80, and a plain signed comparison would take it for
    // ASCII.
    EXPECT_EQ(vdhost::wideToUtf8(std::wstring(1, static_cast<wchar_t>(-1))), "\xEF\xBF\xBD");
}

TEST(WinStringUtf16, SurrogatePairs)
{
    const std::wstring text = wide({'A', 0x0416, 0x1F600, 0x10000, 0x10FFFF});
    // U+1F600 minus 0x10000 is 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten,
    // 0x200, give DE00. The last two pairs are the lowest and the highest that exist.
    const std::u16string units = u"A\u0416\xD83D\xDE00\xD800\xDC00\xDBFF\xDFFF";
    EXPECT_EQ(vdhost::wideToUtf16(text), units);
    EXPECT_EQ(vdhost::utf16ToWide(units), text);
}

TEST(WinStringUtf16, UnpairedSurrogatesDecodeToReplacement)
{
    // Each unpaired unit costs exactly one replacement. In the last case the unit after the high
    // surrogate is not swallowed with it: x is decoded normally.
    const struct
    {
        std::u16string units;
        std::wstring text;
    } cases[] = {
        {u"\xD83D", L"\xFFFD"},             // a high surrogate at the end
        {u"\xDE00", L"\xFFFD"},             // a low surrogate alone
        {u"\xDE00\xD83D", L"\xFFFD\xFFFD"}, // the two in the wrong order
        {u"\xD83Dx", L"\xFFFDx"},           // a high surrogate before a plain unit
    };
    for (const auto& c : cases)
        EXPECT_EQ(vdhost::utf16ToWide(c.units), c.text) << c.units.size() << " units";
}

TEST(WinStringCp1251, CyrillicAlphabetOccupiesC0ToFF)
{
    std::string bytes;
    std::wstring text;
    // The 64 letters lie in the same order in both sets, a constant 0x350 apart: 0xC0 is U+0410
    // and 0xFF is U+044F.
    for (int i = 0; i < 64; ++i)
    {
        bytes.push_back(static_cast<char>(0xC0 + i));
        text.push_back(static_cast<wchar_t>(0x0410 + i));
    }
    // Pins the generated table to real letters, so a wrong start or length in the loop is noticed.
    EXPECT_EQ(text.front(), L'А');
    EXPECT_EQ(text.back(), L'я');
    EXPECT_EQ(vdhost::cp1251ToWide(bytes), text);
    EXPECT_EQ(vdhost::wideToCp1251(text), bytes);
}

TEST(WinStringCp1251, SpecialsFrom80ToBF)
{
    // The Windows-1251 chart, row by row.
    const wchar_t* const expected = L"ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏ"
                                    L"ђ‘’“”•–—\u0098™љ›њќћџ"
                                    L"\u00A0ЎўЈ¤Ґ¦§Ё©Є«¬\u00AD®Ї"
                                    L"°±Ііґµ¶·ё№є»јЅѕї";
    // Guards the table itself: one character for each byte from 0x80 to 0xBF. Byte 0x98 maps to
    // the control character U+0098, and the no-break space and soft hyphen are written as escapes
    // because they are hard to see in source.
    ASSERT_EQ(std::wcslen(expected), 64u);
    std::string bytes;
    for (int b = 0x80; b < 0xC0; ++b)
        bytes.push_back(static_cast<char>(b));
    EXPECT_EQ(vdhost::cp1251ToWide(bytes), expected);
    EXPECT_EQ(vdhost::wideToCp1251(expected), bytes);
}

TEST(WinStringCp1251, EveryByteRoundTripsAndUnmappableCharactersAreReplaced)
{
    // Starts at 0, so the null byte is included and has to survive in the middle of a conversion
    // by length.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(vdhost::wideToCp1251(vdhost::cp1251ToWide(all)), all);

    // Ж has a byte of its own, C6; the other two characters have none in this code page, and each
    // becomes the default '?'.
    EXPECT_EQ(vdhost::wideToCp1251(L"Ж中é"), "\xC6??");
    // One code point yields one replacement, although it would take two units in UTF-16.
    EXPECT_EQ(vdhost::wideToCp1251(wide({0x1F600}), '#'), "#");
}

TEST(WinStringDecodeText, ChoosesUtf8OrCp1251)
{
    // "Привет" in Windows-1251 is not valid UTF-8.
    EXPECT_EQ(vdhost::decodeText("\xCF\xF0\xE8\xE2\xE5\xF2"), L"Привет");
    EXPECT_EQ(vdhost::decodeText("\xD0\x9F\xD1\x80\xD0\xB8"), L"При");
    // The byte order mark is dropped from the result when the bytes after it are valid UTF-8, and
    // a mark alone leaves empty text.
    EXPECT_EQ(vdhost::decodeText("\xEF\xBB\xBF\xD0\x9F"), L"П");
    EXPECT_EQ(vdhost::decodeText("\xEF\xBB\xBF"), L"");
    EXPECT_EQ(vdhost::decodeText(""), L"");
    // A BOM followed by invalid bytes: the whole file is 1251.
    EXPECT_EQ(vdhost::decodeText("\xEF\xBB\xBF\xCF"), L"п»їП");
}

TEST(WinStringWin32, MultiByteToWideCharSizeConventions)
{
    const char* utf8 = "\xD0\x96z";                                      // "Жz"
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0), 3); // terminator counted
    // With an explicit length the terminator is neither read nor counted: the three bytes are two
    // characters.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, 3, nullptr, 0), 2);

    wchar_t buffer[8];
    // Filled with a visible character, so the string comparison below passes only if the call
    // wrote the terminator itself.
    std::wmemset(buffer, L'#', 8);
    // The result 3 shows that CP_ACP decodes as UTF-8: read as Windows-1251, the same bytes would
    // be three characters plus the terminator, 4 in all.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, utf8, -1, buffer, 8), 3);
    EXPECT_STREQ(buffer, L"Жz");
    // Three characters are needed, terminator included. A buffer that is too small gives 0, not a
    // shortened count.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, -1, buffer, 2), 0); // too small

    // The length is explicit, so no terminator is written, and the check below takes exactly two
    // characters from the buffer.
    EXPECT_EQ(MultiByteToWideChar(CP_1251, 0, "\xC6\xB9", 2, buffer, 8), 2);
    EXPECT_EQ(std::wstring(buffer, 2), L"Ж№");

    EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", 1, buffer, 8), 0); // unknown code page
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, nullptr, 1, buffer, 8), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a", 0, buffer, 8), 0);
    // Without the strict flag a bad byte turns into a replacement character and counts as output;
    // with MB_ERR_INVALID_CHARS the same input fails with 0.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xFF", 1, buffer, 8), 1);
    EXPECT_EQ(buffer[0], L'\xFFFD');
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xFF", 1, buffer, 8), 0);
}

TEST(WinStringWin32, WideCharToMultiByteSizesAndDefaultCharacter)
{
    // Ж takes two bytes, z one and the terminator one, which makes 4; with an explicit length of 2
    // the terminator drops out and 3 remain.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"Жz", -1, nullptr, 0, nullptr, nullptr), 4);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"Жz", 2, nullptr, 0, nullptr, nullptr), 3);

    char buffer[8] = {};
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"Жz", -1, buffer, 8, nullptr, nullptr), 4);
    EXPECT_STREQ(buffer, "\xD0\x96z");
    // One byte short of the 4 required.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"Жz", -1, buffer, 3, nullptr, nullptr), 0);

    // Preset to the opposite of the expected answer, so the check proves that the call clears the
    // flag when every character could be mapped.
    BOOL usedDefault = TRUE;
    EXPECT_EQ(WideCharToMultiByte(CP_1251, 0, L"Ж№", 2, buffer, 8, nullptr, &usedDefault), 2);
    EXPECT_EQ(std::string(buffer, 2), "\xC6\xB9");
    EXPECT_FALSE(usedDefault);

    // The caller's '*' replaces the unmappable character; the count is a, * and the terminator.
    EXPECT_EQ(WideCharToMultiByte(CP_1251, 0, L"a中", -1, buffer, 8, "*", &usedDefault), 3);
    EXPECT_STREQ(buffer, "a*");
    EXPECT_TRUE(usedDefault);
    // The strict flag turns the substitution into a failure, even though the buffer is large
    // enough.
    EXPECT_EQ(WideCharToMultiByte(CP_1251, WC_ERR_INVALID_CHARS, L"a中", -1, buffer, 8, nullptr, nullptr), 0);

    // The ANSI code page is UTF-8 here; callers written for 1251 still pass usedDefaultChar.
    usedDefault = TRUE;
    // The character takes three bytes in UTF-8, so nothing is substituted and the flag must come
    // back cleared.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"中", 1, buffer, 8, "?", &usedDefault), 3);
    EXPECT_FALSE(usedDefault);
    EXPECT_EQ(WideCharToMultiByte(437, 0, L"a", 1, buffer, 8, nullptr, nullptr), 0);
}

TEST(WinStringCase, PairsMapBothWays)
{
    struct Pair
    {
        unsigned upper;
        unsigned lower;
    };
    // The distance between the cases varies: 0x20 for А, 0x50 for Ё, 0x0F for Ӏ, 1 for many
    // others. Where it is 1, the capital may be even (0x100, 0x4D8) or odd (0x141, 0x4C1), so a
    // single parity rule would map some neighbours the wrong way.
    const Pair pairs[] = {
        {'A', 'a'},     {'Z', 'z'},     {0xC0, 0xE0},   {0xDE, 0xFE},   {0x178, 0xFF},  // À Þ Ÿ
        {0x100, 0x101}, {0x141, 0x142}, {0x17D, 0x17E}, {0x14A, 0x14B},                 // Ā Ł Ž Ŋ
        {0x391, 0x3B1}, {0x3A3, 0x3C3}, {0x3A9, 0x3C9}, {0x386, 0x3AC}, {0x38F, 0x3CE}, // Α Σ Ω Ά Ώ
        {0x3E2, 0x3E3},                                                                 // Ϣ
        {0x410, 0x430}, {0x42F, 0x44F}, {0x401, 0x451}, {0x407, 0x457}, {0x404, 0x454}, // А Я Ё Ї Є
        {0x406, 0x456}, {0x40E, 0x45E}, {0x490, 0x491}, {0x402, 0x452}, {0x40F, 0x45F}, // І Ў Ґ Ђ Џ
        {0x462, 0x463}, {0x472, 0x473}, {0x474, 0x475}, {0x480, 0x481},                 // Ѣ Ѳ Ѵ Ҁ
        {0x4C1, 0x4C2}, {0x4CD, 0x4CE}, {0x4C0, 0x4CF}, {0x4D8, 0x4D9}, {0x4FE, 0x4FF}, // Ӂ Ӎ Ӏ Ә Ӿ
    };
    // Beyond the two directions, a character already in the wanted case must map to itself.
    for (const Pair& p : pairs)
    {
        const auto upper = static_cast<wchar_t>(p.upper);
        const auto lower = static_cast<wchar_t>(p.lower);
        EXPECT_EQ(vdhost::toUpper(lower), upper) << std::hex << p.lower;
        EXPECT_EQ(vdhost::toLower(upper), lower) << std::hex << p.upper;
        EXPECT_EQ(vdhost::toUpper(upper), upper) << std::hex << p.upper;
        EXPECT_EQ(vdhost::toLower(lower), lower) << std::hex << p.lower;
    }
}

TEST(WinStringCase, OneWayMappingsAndCharactersWithoutCase)
{
    // These do not return to where they began: ς goes up to Σ, but Σ goes down to σ, so they
    // cannot stand in the table of pairs.
    EXPECT_EQ(vdhost::toUpper(L'ς'), L'Σ');
    EXPECT_EQ(vdhost::toUpper(L'ı'), L'I');
    EXPECT_EQ(vdhost::toUpper(L'ſ'), L'S');
    EXPECT_EQ(vdhost::toLower(L'İ'), L'i');
    // Characters that must stay unchanged in both directions, among them signs lying within the
    // letter ranges, such as × and ÷.
    for (wchar_t ch : std::wstring(L"ß×÷µ09_№€\u0482\u0138"))
    {
        EXPECT_EQ(vdhost::toUpper(ch), ch) << std::hex << static_cast<unsigned>(ch);
        EXPECT_EQ(vdhost::toLower(ch), ch) << std::hex << static_cast<unsigned>(ch);
    }
    // Strings are mapped one character to one, so ß stays as it is instead of growing into SS and
    // the length does not change.
    EXPECT_EQ(vdhost::toUpper(std::wstring_view(L"ёлка Straße")), L"ЁЛКА STRAßE");
    EXPECT_EQ(vdhost::toLower(std::wstring_view(L"ЁЛКА ΣΟΦΙΑ")), L"ёлка σοφια");
}

TEST(WinStringCase, CharUpperAndCharLowerWorkInPlace)
{
    // A writable array, since the calls change the text itself and return the same pointer.
    // Capital Ÿ is U+0178, outside Latin-1, and still has to come back as ÿ.
    wchar_t text[] = L"Щука ÿ";
    EXPECT_EQ(CharUpperW(text), text);
    EXPECT_STREQ(text, L"ЩУКА Ÿ");
    EXPECT_EQ(CharLowerW(text), text);
    EXPECT_STREQ(text, L"щука ÿ");
    // A single character travels in the pointer's low word.
    const auto upper = reinterpret_cast<uintptr_t>(CharUpperW(reinterpret_cast<LPWSTR>(uintptr_t{L'ж'})));
    EXPECT_EQ(upper, uintptr_t{L'Ж'});
    const auto lower = reinterpret_cast<uintptr_t>(CharLowerW(reinterpret_cast<LPWSTR>(uintptr_t{L'Q'})));
    EXPECT_EQ(lower, uintptr_t{L'q'});
}

TEST(WinStringCompare, NoCaseFoldsToLowerCase)
{
    EXPECT_EQ(lstrcmpiW(L"Привет", L"пРИВЕТ"), 0);
    EXPECT_EQ(lstrcmpiW(L"ёЖ", L"ЁЖ"), 0);
    // The result is exactly -1, 0 or 1, not a difference of codes. The second case is a prefix of
    // the other text and therefore sorts first.
    EXPECT_EQ(lstrcmpiW(L"abc", L"ABD"), -1);
    EXPECT_EQ(lstrcmpiW(L"ab", L"AB c"), -1);
    // '_' (0x5F) lies between the upper- and lower-case letters: folding to lower case puts it
    // before the letters, as _wcsicmp does.
    EXPECT_LT(lstrcmpiW(L"_", L"A"), 0);
    EXPECT_LT(vdhost::compareNoCase(L"_x", L"ax"), 0);
    EXPECT_TRUE(vdhost::equalsNoCase(L"Ёлка", L"ёЛКА"));
    // Only case is folded: Ё and Е remain different letters.
    EXPECT_FALSE(vdhost::equalsNoCase(L"Ёлка", L"Елка"));
    // A null pointer compares as an empty string.
    EXPECT_EQ(lstrcmpiW(nullptr, L""), 0);
    EXPECT_EQ(lstrcmpiW(nullptr, L"a"), -1);
}

TEST(WinStringCompare, OrdinalComparesCodePoints)
{
    // Code points decide, so capital B (0x42) comes before small a (0x61), the reverse of
    // alphabetical order.
    EXPECT_EQ(lstrcmpW(L"B", L"a"), -1);
    EXPECT_EQ(lstrcmpW(L"я", L"Я"), 1);
    EXPECT_EQ(lstrcmpW(L"Ж", L"Ж"), 0);
    EXPECT_EQ(lstrcmpW(L"Ж", L"Жа"), -1);
    EXPECT_EQ(lstrcmpW(L"a", nullptr), 1);
}

TEST(WinStringHex, AppendsTwoDigitsPerByteAndDecodesOnlyAsciiDigitPairs)
{
    // Chosen for leading zeros (00, 09), mixed digits and letters, and values above 0x7F that a
    // signed char would spoil.
    const std::vector<BYTE> bytes = {0x00, 0x09, 0x5C, 0xA0, 0xFF};
    // Starts with some text, to show that appendHex adds to the string and does not replace it.
    std::string lower = "x:";
    vdhost::appendHex(lower, bytes);
    EXPECT_EQ(lower, "x:00095ca0ff");
    std::wstring upper = L"{";
    vdhost::appendHex(upper, bytes, true);
    EXPECT_EQ(upper, L"{00095CA0FF");

    // The caller provides one byte for every two digits. Filling with EE means that even the
    // expected 00 has to be written.
    std::vector<BYTE> decoded(5, 0xEE);
    ASSERT_TRUE(vdhost::decodeHex(L"00095Ca0fF", decoded.data()));
    EXPECT_EQ(decoded, bytes);
    EXPECT_TRUE(vdhost::decodeHex(L"", decoded.data()));

    struct Case
    {
        const wchar_t* digits;
        const char* why;
    };
    // More lenient number parsers accept a sign, leading blanks or the digits of other scripts;
    // here each of them must be refused.
    const Case bad[] = {{L"0", "odd count"},
                        {L"0g", "not a digit"},
                        {L"-1", "a sign"},
                        {L" 1", "a blank"},
                        {L"\x0661\x0662", "other digits"}};
    for (const Case& c : bad)
    {
        // One byte is room enough, since no case has more than two digits.
        BYTE byte = 0;
        EXPECT_FALSE(vdhost::decodeHex(c.digits, &byte)) << c.why;
    }
}

TEST(WinStringLines, SplitAtLineFeedsWithTheCarriageReturnEndingALineDropped)
{
    struct Case
    {
        std::wstring text;
        std::vector<std::wstring> lines;
    };
    // A line feed ends a line rather than separating two, so "a\n" is one line and "\n\n" is two
    // empty ones. At most one carriage return is dropped per line: "a\r\r\n" keeps its first.
    const Case cases[] = {
        {L"", {}},
        {L"a", {L"a"}},
        {L"a\n", {L"a"}},
        {L"a\r\nb", {L"a", L"b"}},
        {L"a\n\nb\n", {L"a", L"", L"b"}},
        {L"\n\n", {L"", L""}},
        {L"\r\n", {L""}},
        {L"a\rb\r\n", {L"a\rb"}}, // a CR inside a line is text
        {L"a\r", {L"a"}},
        {L"a\r\r\n", {L"a\r"}},
        {L"x\0y\nz"s, {L"x\0y"s, L"z"}},
    };
    for (const Case& c : cases)
    {
        // The views stay valid only while the text lives; they are copied into strings just for
        // the comparison.
        const std::vector<std::wstring_view> lines = vdhost::splitLines(c.text);
        EXPECT_EQ(std::vector<std::wstring>(lines.begin(), lines.end()), c.lines)
            << vdhost::wideToUtf8(c.text);
        // The lines are views into the text.
        for (const std::wstring_view line : lines)
            EXPECT_TRUE(line.data() >= c.text.data() &&
                        line.data() + line.size() <= c.text.data() + c.text.size());
    }
    // The same splitting for narrow and UTF-16 text, with views of the matching character type.
    EXPECT_EQ(vdhost::splitLines(std::string_view("one\r\ntwo\n")),
              (std::vector<std::string_view>{"one", "two"}));
    EXPECT_EQ(vdhost::splitLines(std::u16string_view(u"ж\r\nз")),
              (std::vector<std::u16string_view>{u"ж", u"з"}));
}

TEST(WinStringWhiteSpace, TheSixSpacesOfTheCLocale)
{
    for (const wchar_t ch : std::wstring(L" \t\n\v\f\r"))
        EXPECT_TRUE(vdhost::isWhiteSpace(ch)) << int(ch);
    // Includes characters that Unicode counts as spaces, such as U+00A0, U+2028 and U+3000, and
    // the null character.
    for (const wchar_t ch : {L'\0', L'a', L'\x1C', L'\x85', L'\xA0', L'\x2028', L'\x3000', L'\xFEFF'})
        EXPECT_FALSE(vdhost::isWhiteSpace(ch)) << int(ch);
    // Only the ends are trimmed: the two spaces between the words stay.
    EXPECT_EQ(vdhost::trimWhiteSpace(L" \t\n\v\f\r два  слова \r\n"), L"два  слова");
    // No-break spaces at the ends are kept, in line with isWhiteSpace.
    EXPECT_EQ(vdhost::trimWhiteSpace(L"\xA0x\xA0"), L"\xA0x\xA0");
    EXPECT_EQ(vdhost::trimWhiteSpace(L" \t "), L"");
    EXPECT_EQ(vdhost::trimWhiteSpace(L""), L"");
}
} // namespace winStringTest
