/*
 * Exercises the wide string class through its public calls, comparing both the returned value and
 * the text left behind. Cyrillic literals and one character above U+FFFF stand in for plain ASCII,
 * so case mapping, lengths and conversions are checked per character and not per byte. Two
 * policies for bad arguments run through the tests: extraction, search and editing absorb
 * out-of-range positions and null pointers, while indexing past the terminator throws, which
 * throwsInvalidArg detects. Each test builds its own strings, but within a test the statements
 * often depend on the text left by the previous one.
 */
#include "mfc/CString.h"

#include "MfcThrows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <sstream>
#include <unordered_set>
#include <utility>
#include <vector>

namespace cStringTest
{
namespace
{
// Turns an ordinary argument list into the va_list that FormatV takes. The result is kept in a
// local so that va_end runs before the function returns.
CString formatV(const wchar_t* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    CString text;
    text.FormatV(fmt, args);
    va_end(args);
    return text;
}
} // namespace

TEST(CString, ConstructionAndConversions)
{
    // The cast settles which constructor a null pointer selects; it yields an empty string, as do
    // the negative lengths and repeat counts below.
    EXPECT_EQ(CString(static_cast<const wchar_t*>(nullptr)), L"");
    EXPECT_EQ(CString(L"Привет", 3), L"При");
    EXPECT_EQ(CString(L"abc", -2), L"");
    EXPECT_EQ(CString(L'ж', 3), L"жжж");
    EXPECT_EQ(CString(L'ж', -1), L"");
    // Narrow input is decoded as UTF-8: these six bytes are three two-byte sequences, so three
    // characters come out.
    EXPECT_EQ(CString("\xD0\x9F\xD1\x80\xD0\xB8"), L"При");

    // UTF-8 and UTF-16 round trips, with a character above U+FFFF.
    const CString text(L"Ёж \U0001F600 end");
    // The length counts wchar_t units, and the emoji is one of them here: 2 letters, a space, the
    // emoji, a space and 3 letters make 8. The same character takes four bytes in the UTF-8 form
    // and two surrogate units in the UTF-16 form.
    EXPECT_EQ(text.GetLength(), 8);
    const std::string utf8 = text.toUtf8();
    EXPECT_EQ(utf8, "\xD0\x81\xD0\xB6 \xF0\x9F\x98\x80 end");
    EXPECT_EQ(CString::fromUtf8(utf8), text);
    const std::u16string utf16 = text.toUtf16();
    EXPECT_EQ(utf16, u"\u0401\u0436 \xD83D\xDE00 end");
    EXPECT_EQ(CString::fromUtf16(utf16), text);
}

TEST(CString, CaseInsensitiveComparisonFoldsCyrillic)
{
    EXPECT_EQ(CString(L"Привет").CompareNoCase(L"пРИВЕТ"), 0);
    EXPECT_EQ(CString(L"Ёлка").CompareNoCase(L"ёЛКА"), 0);
    // The first two letters are equal once folded, so в against Г decides and the result is
    // negative. Only the sign is checked, whereas Compare below is held to exactly -1 and 1.
    EXPECT_LT(CString(L"абв").CompareNoCase(L"АБГ"), 0);
    // A null argument compares like an empty string, so text with any character in it is greater.
    EXPECT_GT(CString(L"абв").CompareNoCase(nullptr), 0);
    EXPECT_EQ(CString(L"Привет").Compare(L"пРИВЕТ"), -1); // П (U+041F) before п (U+043F)
    EXPECT_EQ(CString(L"b").Compare(L"a"), 1);
    EXPECT_EQ(CString(L"").Compare(nullptr), 0);
    EXPECT_EQ(CString(L"Ж").CollateNoCase(L"ж"), 0);
}

TEST(CString, CaseMappingAndReverse)
{
    // Ё, Ї and Ґ lie outside the contiguous А-Я block, and their case pairs are 80, 80 and 1 code
    // points apart instead of 32. A mapping that adds a fixed offset would fail on them.
    CString s(L"ёлка Їжак ґанок");
    EXPECT_EQ(s.MakeUpper(), L"ЁЛКА ЇЖАК ҐАНОК");
    EXPECT_EQ(s.MakeLower(), L"ёлка їжак ґанок");
    EXPECT_EQ(CString(L"абв").MakeReverse(), L"вба");
}

TEST(CString, ExtractionClampsArguments)
{
    const CString s(L"Привет");
    struct Case
    {
        // Held by value, so the temporaries returned by Mid, Left and the others are still there
        // when the loop compares them.
        CString actual;
        const wchar_t* expected;
    };
    // A negative start becomes 0 and the count is kept, so Mid(-1, 2) gives the first two
    // characters. A count that is too long stops at the end: Mid(4, 100) has two of six characters
    // left. The span calls treat their argument as a set of characters, so SpanExcluding with "ве"
    // stops at в, index 3.
    const Case cases[] = {
        {s.Mid(2), L"ивет"},
        {s.Mid(2, 2), L"ив"},
        {s.Mid(-1, 2), L"Пр"},
        {s.Mid(10), L""},
        {s.Mid(4, 100), L"ет"},
        {s.Mid(1, -1), L""},
        {s.Mid(6), L""},
        {s.Left(3), L"При"},
        {s.Left(-1), L""},
        {s.Left(100), L"Привет"},
        {s.Right(2), L"ет"},
        {s.Right(100), L"Привет"},
        {s.Right(-3), L""},
        {s.SpanIncluding(L"ПрНн"), L"Пр"},
        {s.SpanExcluding(L"ве"), L"При"},
        {s.SpanIncluding(L"xyz"), L""},
        {s.SpanExcluding(L""), L"Привет"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(CString, Search)
{
    const CString s(L"Привет, мир");
    EXPECT_EQ(s.Find(L"мир"), 8);
    EXPECT_EQ(s.Find(L'и'), 2);
    EXPECT_EQ(s.Find(L'и', 3), 9);
    EXPECT_EQ(s.Find(L"и", 10), -1);
    // A start outside the text, on either side, means not found; unlike in Mid, a negative start
    // is not moved to 0.
    EXPECT_EQ(s.Find(L'и', -1), -1);
    EXPECT_EQ(s.Find(L'и', 100), -1);
    // An empty search text matches at the start position itself.
    EXPECT_EQ(s.Find(L"", 4), 4);
    EXPECT_EQ(s.Find(L"мир", 100), -1);
    EXPECT_EQ(s.Find(static_cast<const wchar_t*>(nullptr)), -1);
    EXPECT_EQ(s.Find(L"МИР"), -1);
    EXPECT_EQ(s.ReverseFind(L'и'), 9);
    EXPECT_EQ(s.ReverseFind(L'ы'), -1);
    // The earliest position in the text wins, not the order of the set: the comma is at 6 and м at
    // 8.
    EXPECT_EQ(s.FindOneOf(L",м"), 6);
    EXPECT_EQ(s.FindOneOf(L""), -1);
}

TEST(CString, ReplaceAndRemoveCount)
{
    CString s(L"мама мыла маму");
    EXPECT_EQ(s.Replace(L"ма", L"па"), 3);
    EXPECT_EQ(s, L"папа мыла паму");
    EXPECT_EQ(s.Replace(L"", L"x"), 0);
    EXPECT_EQ(s.Replace(nullptr, L"x"), 0);
    // A null replacement deletes the matches: both halves of the first word and the start of the
    // last one go, three in total.
    EXPECT_EQ(s.Replace(L"па", nullptr), 3);
    EXPECT_EQ(s, L" мыла му");
    EXPECT_EQ(s.Replace(L'ы', L'и'), 1);
    // Replacing a character by itself counts as no change.
    EXPECT_EQ(s.Replace(L'и', L'и'), 0);
    EXPECT_EQ(s.Remove(L' '), 2);
    EXPECT_EQ(s, L"миламу");

    CString grow(L"aaa");
    EXPECT_EQ(grow.Replace(L"a", L"aa"), 3); // replaced text is not searched again
    EXPECT_EQ(grow, L"aaaaaa");
    CString overlap(L"aaaa");
    // The search resumes after each match, so the matches are at 0 and 2, and the one at 1 is
    // passed over.
    EXPECT_EQ(overlap.Replace(L"aa", L"b"), 2);
    EXPECT_EQ(overlap, L"bb");
}

TEST(CString, InsertAndDeleteClampAndReturnTheLength)
{
    CString s(L"абв");
    EXPECT_EQ(s.Insert(1, L'х'), 4);
    EXPECT_EQ(s, L"ахбв");
    EXPECT_EQ(s.Insert(100, L"гд"), 6);
    EXPECT_EQ(s, L"ахбвгд");
    EXPECT_EQ(s.Insert(-5, L"<"), 7);
    EXPECT_EQ(s, L"<ахбвгд");
    EXPECT_EQ(s.Insert(2, nullptr), 7);
    EXPECT_EQ(s.Delete(0), 6);
    EXPECT_EQ(s, L"ахбвгд");
    EXPECT_EQ(s.Delete(1, 2), 4);
    EXPECT_EQ(s, L"авгд");
    // The negative index becomes 0 and the count stays 1, so the first character goes.
    EXPECT_EQ(s.Delete(-2, 1), 3);
    EXPECT_EQ(s, L"вгд");
    EXPECT_EQ(s.Delete(10, 1), 3);
    EXPECT_EQ(s.Delete(1, -1), 3);
    EXPECT_EQ(s.Delete(1, 100), 1);
    EXPECT_EQ(s, L"в");

    // The source lies in the buffer being edited. Its characters must survive the shift and any
    // reallocation: inserting "ab" at 1 has to give a, ab, b.
    CString self(L"ab");
    self.Insert(1, self.GetString());
    EXPECT_EQ(self, L"aabb");
    self.Append(self);
    EXPECT_EQ(self, L"aabbaabb");
}

TEST(CString, Trim)
{
    CString s(L" \t\r\n\v\f привет мир \t\n");
    EXPECT_EQ(s.Trim(), L"привет мир");
    EXPECT_EQ(CString(L"  ж  ").TrimLeft(), L"ж  ");
    EXPECT_EQ(CString(L"  ж  ").TrimRight(), L"  ж");
    EXPECT_EQ(CString(L"--ж-ж--").Trim(L'-'), L"ж-ж");
    // The argument is a set, not a sequence, so both "=-" in front and "-=" behind are removed.
    EXPECT_EQ(CString(L"=-ёж-=").Trim(L"-="), L"ёж");
    EXPECT_EQ(CString(L"ёёжё").TrimLeft(L'ё'), L"жё");
    EXPECT_EQ(CString(L"ёжёё").TrimRight(L"ё"), L"ёж");
    EXPECT_EQ(CString(L" ж ").Trim(static_cast<const wchar_t*>(nullptr)), L" ж ");
    EXPECT_EQ(CString(L" \t ").Trim(), L"");
    EXPECT_EQ(CString(L"\x00A0ж").Trim(), L"\x00A0ж"); // no-break space is not trimmed
}

TEST(CString, TokenizeSkipsDelimitersAndEndsWithMinusOne)
{
    const CString s(L"  раз, два;;три  ");
    int start = 0;
    std::vector<std::pair<CString, int>> seen;
    // The loop tests start, not the token, because start is still non-negative after the last
    // token. Each stored position is one past the delimiter that ended the token: "раз" fills 2 to
    // 4, the comma is at 5, so start is 6.
    for (CString token = s.Tokenize(L" ,;", start); start != -1; token = s.Tokenize(L" ,;", start))
        seen.emplace_back(token, start);
    const std::vector<std::pair<CString, int>> expected = {{L"раз", 6}, {L"два", 11}, {L"три", 16}};
    EXPECT_EQ(seen, expected);

    start = 0;
    const CString ab(L"a,b");
    EXPECT_EQ(ab.Tokenize(L",", start), L"a");
    EXPECT_EQ(start, 2);
    EXPECT_EQ(ab.Tokenize(L",", start), L"b");
    // The last token ended at the end of the text, length 3, and start still moves one past that,
    // to 4. Only the following call reports -1.
    EXPECT_EQ(start, 4);
    EXPECT_EQ(ab.Tokenize(L",", start), L"");
    EXPECT_EQ(start, -1);

    start = 0;
    EXPECT_EQ(CString(L",,,").Tokenize(L",", start), L"");
    EXPECT_EQ(start, -1);
    start = -3;
    EXPECT_EQ(ab.Tokenize(L",", start), L"");
    EXPECT_EQ(start, -1);
    // No delimiters: the rest is one token, and the next call ends.
    start = 1;
    EXPECT_EQ(ab.Tokenize(L"", start), L",b");
    EXPECT_EQ(ab.Tokenize(L"", start), L"");
    EXPECT_EQ(start, -1);
}

TEST(CString, BufferAccess)
{
    CString s(L"ab");
    wchar_t* buffer = s.GetBuffer(10);
    EXPECT_STREQ(buffer, L"ab");
    std::wcscpy(buffer, L"тест");
    // Without an argument the new length is taken from the terminating NUL that wcscpy wrote, so
    // the text must be terminated before this call.
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"тест");
    EXPECT_EQ(s.GetLength(), 4);

    buffer = s.GetBuffer(2); // smaller than the text: the text stays
    EXPECT_STREQ(buffer, L"тест");
    buffer[0] = L'Т';
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, L"Тес");

    buffer = s.GetBufferSetLength(5);
    // wmemcpy writes no terminator, so the length has to be passed on release instead of being
    // searched for.
    std::wmemcpy(buffer, L"12345", 5);
    s.ReleaseBufferSetLength(5);
    EXPECT_EQ(s, L"12345");
    s.ReleaseBuffer(100); // longer than the buffer: clamped
    EXPECT_EQ(s, L"12345");

    s.Preallocate(100);
    EXPECT_EQ(s, L"12345");
    s.Truncate(2);
    EXPECT_EQ(s, L"12");
    s.Truncate(10);
    EXPECT_EQ(s, L"12");

    CString empty;
    EXPECT_EQ(*empty.GetBuffer(), L'\0');
    empty.ReleaseBuffer();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CString, IndexingAndItsErrors)
{
    CString s(L"жук");
    // One index of each integer type, so that every operator[] call below resolves without
    // ambiguity and reads the same text.
    const unsigned u = 1;
    const size_t z = 2;
    const long l = 0;
    EXPECT_EQ(s[0], L'ж');
    EXPECT_EQ(s[u], L'у');
    EXPECT_EQ(s[z], L'к');
    EXPECT_EQ(s[l], L'ж');
    EXPECT_EQ(s.GetAt(2), L'к');
    s.SetAt(0, L'Ж');
    EXPECT_EQ(s, L"Жук");

    // The index GetLength() reads the terminating NUL; only past it is an error. SetAt
    // cannot write the terminator.
    EXPECT_EQ(s.GetAt(3), L'\0');
    EXPECT_EQ(s[3], L'\0');
    EXPECT_EQ(s[size_t{3}], L'\0');
    EXPECT_EQ(CString().GetAt(0), L'\0');
    EXPECT_EQ(CString()[0u], L'\0');
    EXPECT_TRUE(throwsInvalidArg([&] { s.GetAt(4); }));
    EXPECT_TRUE(throwsInvalidArg([&] { s.GetAt(-1); }));
    EXPECT_TRUE(throwsInvalidArg([&] { (void)CString().GetAt(1); }));
    EXPECT_TRUE(throwsInvalidArg([&] { s.SetAt(3, L'x'); }));
    EXPECT_TRUE(throwsInvalidArg([&] { (void)s[4]; }));
    EXPECT_TRUE(throwsInvalidArg([&] { (void)s[4u]; }));
    // Cut to 32 bits this index would be 0 and pass, so the throw shows that the range is checked
    // at full width.
    EXPECT_TRUE(throwsInvalidArg([&] { (void)s[size_t{1} << 40]; }));
    EXPECT_TRUE(throwsInvalidArg([&] { (void)s[-1L]; }));
    EXPECT_EQ(s, L"Жук");
}

TEST(CString, FormattingGoesThroughTheCore)
{
    CString s;
    s.Format(L"%s=%d, %.2f", CString(L"длина"), 12, 3.14159);
    EXPECT_EQ(s, L"длина=12, 3.14");
    s.AppendFormat(L" [%-4s]", L"ок");
    EXPECT_EQ(s, L"длина=12, 3.14 [ок  ]");
    EXPECT_EQ(formatV(L"%s %ld %c", L"ёж", -7, static_cast<wint_t>(L'Ы')), L"ёж -7 Ы");
    // An argument that does not suit its specifier leaves the string empty; neither the earlier
    // text nor a partial result remains.
    s.Format(L"%d", L"not a number");
    EXPECT_EQ(s, L"");
}

TEST(CString, OperatorsAndHashing)
{
    const CString a(L"аб");
    EXPECT_EQ(a + L"в", L"абв");
    EXPECT_EQ(L"в" + a, L"ваб");
    EXPECT_EQ(a + L'!', L"аб!");
    EXPECT_EQ(L'!' + a, L"!аб");
    EXPECT_EQ(a + a, L"абаб");
    CString b = a;
    b += L"в";
    b += L'г';
    b += CString(L"д");
    EXPECT_EQ(b, L"абвгд");
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a <= L"аб");
    EXPECT_TRUE(L"я" > a);
    EXPECT_TRUE(a >= L"а");
    EXPECT_TRUE(a != L"АБ");
    EXPECT_TRUE(static_cast<const wchar_t*>(nullptr) == CString());
    b = L'ж';
    EXPECT_EQ(b, L"ж");
    // The added 0 makes the right side a plain pointer into b's own buffer, so the assignment must
    // not discard the old characters before copying them.
    b = b.GetString() + 0; // assignment from this string's own characters
    EXPECT_EQ(b, L"ж");

    std::ostringstream stream;
    // Narrow streams receive UTF-8.
    stream << CString(L"ёж") << ' ' << CString(L"\U0001F600");
    EXPECT_EQ(stream.str(), "\xD1\x91\xD0\xB6 \xF0\x9F\x98\x80");

    // Equal texts in separate objects must hash alike for the duplicate to be dropped, leaving two
    // elements of three.
    const std::unordered_set<CString> set = {CString(L"ёж"), CString(L"ёж"), CString(L"уж")};
    EXPECT_EQ(set.size(), 2u);
}
} // namespace cStringTest
