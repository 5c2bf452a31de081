/*
 * Implements a wide string on top of std::wstring, held in m_str. Null pointers to text are mostly
 * taken as empty text through viewOf, and many positions and counts are clamped to the string
 * instead of rejected; GetAt and SetAt throw. Searches return -1 when nothing is found. GetBuffer
 * gives direct access to the characters, and ReleaseBuffer must follow when the text written is
 * shorter than the buffer. Encoding, case mapping, formatting and resource lookup are left to
 * vdhost helpers.
 */
#include "mfc/CString.h"

#include "mfc/AfxResources.h"
#include "mfc/CException.h"

#include "win/WinString.h"

#include <algorithm>
#include <ostream>

namespace
{
// The view borrows the caller's characters, so it must not outlive them or be used after they
// change.
std::wstring_view viewOf(const wchar_t* text)
{
    return text ? std::wstring_view(text) : std::wstring_view();
}

int ordinal(std::wstring_view a, std::wstring_view b)
{
    // Reduces the result to -1, 0 or 1. Characters are compared by value, without regard to
    // language.
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The length of the leading run of characters that are (or are not) in `set`.
size_t span(std::wstring_view text, std::wstring_view set, bool including)
{
    // Not finding a stopping character means the run covers the whole text. For "aab" with set "a"
    // the including form gives 2 and the excluding form 0. An empty set gives 0 when including and
    // the full length when excluding.
    const size_t pos = including ? text.find_first_not_of(set) : text.find_first_of(set);
    return pos == std::wstring_view::npos ? text.size() : pos;
}
} // namespace

CString::CString(const wchar_t* text) : m_str(viewOf(text)) {}

CString::CString(const wchar_t* text, int length)
{
    // Exactly `length` characters are read, NULs included, so the caller must provide that many. A
    // null pointer or a length of 0 or less leaves the string empty.
    if (text && length > 0)
        m_str.assign(text, static_cast<size_t>(length));
}

CString::CString(wchar_t ch, int repeat)
{
    if (repeat > 0)
        m_str.assign(static_cast<size_t>(repeat), ch);
}

CString::CString(const char* utf8)
{
    if (utf8)
        m_str = vdhost::utf8ToWide(utf8);
}

CString::CString(std::wstring_view text) : m_str(text) {}

CString::CString(const std::wstring& text) : m_str(text) {}

CString::CString(std::wstring&& text) noexcept : m_str(std::move(text)) {}

CString& CString::operator=(const wchar_t* text)
{
    // A copy first: `text` may point into this string.
    std::wstring copy(viewOf(text));
    // The old characters move into `copy` and are freed on return, after `text` is no longer
    // needed.
    m_str.swap(copy);
    return *this;
}

CString& CString::operator=(wchar_t ch)
{
    m_str.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& text)
{
    Append(text);
    return *this;
}

CString& CString::operator+=(const wchar_t* text)
{
    Append(text);
    return *this;
}

CString& CString::operator+=(wchar_t ch)
{
    AppendChar(ch);
    return *this;
}

void CString::throwIndexOutOfRange()
{
    AfxThrowInvalidArgException();
}

wchar_t CString::GetAt(int index) const
{
    // An index equal to the length is allowed and reads the terminating NUL. SetAt refuses that
    // index, so the terminator cannot be overwritten.
    if (index < 0 || static_cast<size_t>(index) > m_str.size())
        throwIndexOutOfRange();
    return m_str.c_str()[static_cast<size_t>(index)];
}

void CString::SetAt(int index, wchar_t ch)
{
    if (index < 0 || static_cast<size_t>(index) >= m_str.size())
        throwIndexOutOfRange();
    m_str[static_cast<size_t>(index)] = ch;
}

void CString::Append(const wchar_t* text)
{
    // Copied first, since `text` may point into m_str, whose buffer can move while it grows.
    const std::wstring copy(viewOf(text));
    m_str += copy;
}

void CString::Append(const CString& text)
{
    if (&text == this)
        m_str += std::wstring(m_str);
    else
        m_str += text.m_str;
}

void CString::AppendChar(wchar_t ch)
{
    m_str.push_back(ch);
}

int CString::Compare(const wchar_t* text) const
{
    return ordinal(m_str, viewOf(text));
}

int CString::CompareNoCase(const wchar_t* text) const
{
    return vdhost::compareNoCase(m_str, viewOf(text));
}

CString CString::Mid(int first) const
{
    // The full length is at least as much as can remain after `first`, and the other overload cuts
    // it down.
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    const long long length = GetLength();
    long long from = std::max(first, 0);
    long long n = std::max(count, 0);
    if (from >= length)
        return CString();
    // Cuts the count to what is left: for "abcdef", Mid(4, 10) has min(10, 6 - 4) = 2 and returns
    // "ef". A negative start has become 0 above, so Mid(-1, 2) returns "ab".
    n = std::min(n, length - from);
    return CString(m_str.substr(static_cast<size_t>(from), static_cast<size_t>(n)));
}

CString CString::Left(int count) const
{
    const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), m_str.size());
    return CString(m_str.substr(0, n));
}

CString CString::Right(int count) const
{
    const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), m_str.size());
    // As n is at most the length, the subtraction cannot wrap; asking for too many characters
    // returns the whole string.
    return CString(m_str.substr(m_str.size() - n));
}

CString CString::SpanIncluding(const wchar_t* charSet) const
{
    // A null or empty set gives an empty result here, while SpanExcluding then returns the whole
    // string.
    return CString(m_str.substr(0, span(m_str, viewOf(charSet), true)));
}

CString CString::SpanExcluding(const wchar_t* charSet) const
{
    return CString(m_str.substr(0, span(m_str, viewOf(charSet), false)));
}

// Call with `start` at 0 and repeat until it becomes -1. For "a,,b" with "," the first call
// returns "a" and sets `start` to 2; the second skips the comma there, returns "b" and sets it to
// 3 + 1 + 1 = 5; the third finds 5 past the end and sets -1. Runs of delimiters therefore produce
// no empty tokens.
CString CString::Tokenize(const wchar_t* tokens, int& start) const
{
    if (start >= 0 && static_cast<size_t>(start) < m_str.size())
    {
        const std::wstring_view set = viewOf(tokens);
        const std::wstring_view rest = std::wstring_view(m_str).substr(static_cast<size_t>(start));
        if (set.empty())
        {
            // Windows leaves `start` unchanged here, so a tokenizing loop would never end.
            start = GetLength();
            return CString(rest);
        }
        const size_t skipped = span(rest, set, true);
        // When only delimiters remain, control falls through to the end result, so trailing
        // delimiters add no token.
        if (skipped < rest.size())
        {
            const size_t length = span(rest.substr(skipped), set, false);
            const int from = start + static_cast<int>(skipped);
            // The 1 steps over the delimiter that ended the token. After the last token this may
            // lie one past the length, which the next call's range check handles.
            start = from + static_cast<int>(length) + 1;
            return CString(rest.substr(skipped, length));
        }
    }
    start = -1;
    return CString();
}

int CString::Find(wchar_t ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    const size_t pos = m_str.find(ch, static_cast<size_t>(start));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const wchar_t* text, int start) const
{
    // A start equal to the length is valid here, unlike in the character search: an empty `text`
    // is found there.
    if (!text || start < 0 || start > GetLength())
        return -1;
    const size_t pos = m_str.find(text, static_cast<size_t>(start));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(wchar_t ch) const
{
    const size_t pos = m_str.rfind(ch);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const wchar_t* charSet) const
{
    const std::wstring_view set = viewOf(charSet);
    if (set.empty())
        return -1;
    const size_t pos = m_str.find_first_of(set);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Replace(wchar_t oldCh, wchar_t newCh)
{
    // Replacing a character by itself counts as no replacement, even if it occurs.
    if (oldCh == newCh)
        return 0;
    int count = 0;
    for (wchar_t& ch : m_str)
    {
        if (ch == oldCh)
        {
            ch = newCh;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const wchar_t* oldText, const wchar_t* newText)
{
    const std::wstring from(viewOf(oldText));
    // An empty search text would match without advancing `pos`, and the loop below would not end.
    if (from.empty())
        return 0;
    const std::wstring to(viewOf(newText));
    std::wstring result;
    int count = 0;
    size_t pos = 0;
    // The search runs over the original text, so inserted text is not searched again. Replacing
    // "aa" by "a" in "aaa" finds one match at 0, continues at 2 and gives "aa" with a count of 1.
    for (size_t hit; (hit = m_str.find(from, pos)) != std::wstring::npos; pos = hit + from.size())
    {
        result.append(m_str, pos, hit - pos).append(to);
        ++count;
    }
    if (count > 0)
    {
        // Adds what follows the last match. Without a match m_str is left alone.
        result.append(m_str, pos, std::wstring::npos);
        m_str.swap(result);
    }
    return count;
}

int CString::Remove(wchar_t ch)
{
    // std::remove only moves the kept characters forward and returns their new end; the count must
    // be taken before the erase cuts off the leftover tail.
    const auto end = std::remove(m_str.begin(), m_str.end(), ch);
    const int count = static_cast<int>(m_str.end() - end);
    m_str.erase(end, m_str.end());
    return count;
}

int CString::Insert(int index, wchar_t ch)
{
    // A negative index inserts at the front and one past the end appends.
    const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), m_str.size());
    m_str.insert(at, 1, ch);
    return GetLength();
}

int CString::Insert(int index, const wchar_t* text)
{
    const std::wstring copy(viewOf(text));
    const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), m_str.size());
    m_str.insert(at, copy);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    const long long length = GetLength();
    const long long from = std::max(index, 0);
    // A start past the end makes the difference negative, so nothing is erased: Delete(5, 2) on
    // "abc" gives 3 - 5 = -2.
    const long long n = std::min<long long>(std::max(count, 0), length - from);
    if (n > 0)
        m_str.erase(static_cast<size_t>(from), static_cast<size_t>(n));
    return GetLength();
}

CString& CString::Trim()
{
    // The result does not depend on the order, but trimming the right end first leaves fewer
    // characters for TrimLeft to move.
    return TrimRight().TrimLeft();
}

CString& CString::Trim(wchar_t target)
{
    return TrimRight(target).TrimLeft(target);
}

CString& CString::Trim(const wchar_t* targets)
{
    return TrimRight(targets).TrimLeft(targets);
}

CString& CString::TrimLeft()
{
    m_str.erase(0, span(m_str, vdhost::kWhiteSpace, true));
    return *this;
}

CString& CString::TrimLeft(wchar_t target)
{
    // A NUL target becomes an empty set through c_str(), so nothing is trimmed; TrimRight behaves
    // the same way.
    return TrimLeft(std::wstring(1, target).c_str());
}

CString& CString::TrimLeft(const wchar_t* targets)
{
    const std::wstring set(viewOf(targets));
    if (!set.empty())
        m_str.erase(0, span(m_str, set, true));
    return *this;
}

CString& CString::TrimRight()
{
    const size_t last = m_str.find_last_not_of(vdhost::kWhiteSpace);
    // Not finding another character means the string is empty or all white space, and erasing from
    // 0 clears it. Otherwise the last kept character stays and the rest goes.
    m_str.erase(last == std::wstring::npos ? 0 : last + 1);
    return *this;
}

CString& CString::TrimRight(wchar_t target)
{
    return TrimRight(std::wstring(1, target).c_str());
}

CString& CString::TrimRight(const wchar_t* targets)
{
    const std::wstring set(viewOf(targets));
    if (set.empty())
        return *this;
    const size_t last = m_str.find_last_not_of(set);
    m_str.erase(last == std::wstring::npos ? 0 : last + 1);
    return *this;
}

CString& CString::MakeUpper()
{
    // Characters are mapped one to one, so the length does not change.
    for (wchar_t& ch : m_str)
        ch = vdhost::toUpper(ch);
    return *this;
}

CString& CString::MakeLower()
{
    for (wchar_t& ch : m_str)
        ch = vdhost::toLower(ch);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

void CString::Truncate(int length)
{
    if (length < 0)
        length = 0;
    // Shortens only; a larger length is ignored and does not pad the string.
    if (static_cast<size_t>(length) < m_str.size())
        m_str.resize(static_cast<size_t>(length));
}

wchar_t* CString::GetBuffer()
{
    // The pointer refers to m_str itself, so a later change of the string may invalidate it. There
    // is room for the present length only.
    return m_str.data();
}

wchar_t* CString::GetBuffer(int minLength)
{
    // This raises the length, not just the capacity, and fills with NULs. After GetBuffer(10) on
    // "abc" GetLength returns 10 until ReleaseBuffer() cuts at the first NUL, back to 3 if nothing
    // was written.
    if (minLength > 0 && static_cast<size_t>(minLength) > m_str.size())
        m_str.resize(static_cast<size_t>(minLength));
    return m_str.data();
}

wchar_t* CString::GetBufferSetLength(int length)
{
    // Unlike GetBuffer, this also shortens: text beyond `length` is lost.
    m_str.resize(static_cast<size_t>(std::max(length, 0)));
    return m_str.data();
}

void CString::ReleaseBuffer(int newLength)
{
    // A negative length means the text ends at its first NUL. If the buffer was filled without
    // one, the full length stays.
    if (newLength < 0)
    {
        const size_t nul = m_str.find(L'\0');
        if (nul != std::wstring::npos)
            m_str.resize(nul);
        return;
    }
    ReleaseBufferSetLength(newLength);
}

void CString::ReleaseBufferSetLength(int newLength)
{
    const size_t n = static_cast<size_t>(std::max(newLength, 0));
    // A length beyond the current one is ignored, so the string does not grow here.
    if (n < m_str.size())
        m_str.resize(n);
}

void CString::Preallocate(int length)
{
    // Reserves capacity only, leaving text and length as they are.
    if (length > 0)
        m_str.reserve(static_cast<size_t>(length));
}

void CString::FormatV(const wchar_t* format, va_list args)
{
    // The new text is complete before m_str is replaced, so `format` and the arguments may point
    // into this string.
    m_str = vdhost::formatWideV(format, args);
}

void CString::AppendFormatV(const wchar_t* format, va_list args)
{
    m_str += vdhost::formatWideV(format, args);
}

std::string CString::toUtf8() const
{
    return vdhost::wideToUtf8(m_str);
}

std::u16string CString::toUtf16() const
{
    return vdhost::wideToUtf16(m_str);
}

CString CString::fromUtf8(std::string_view bytes)
{
    return CString(vdhost::utf8ToWide(bytes));
}

CString CString::fromUtf16(std::u16string_view text)
{
    return CString(vdhost::utf16ToWide(text));
}

CString operator+(const CString& a, const CString& b)
{
    return CString(a.str() + b.str());
}

CString operator+(const CString& a, const wchar_t* b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const wchar_t* a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, wchar_t b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(wchar_t a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

bool operator==(const CString& a, const CString& b)
{
    // Whole views are compared, so characters after an embedded NUL count as well.
    return a.view() == b.view();
}
bool operator==(const CString& a, const wchar_t* b)
{
    // A null pointer compares equal to an empty string, as viewOf makes both empty.
    return a.view() == viewOf(b);
}
bool operator==(const wchar_t* a, const CString& b)
{
    return viewOf(a) == b.view();
}
bool operator!=(const CString& a, const CString& b)
{
    return !(a == b);
}
bool operator!=(const CString& a, const wchar_t* b)
{
    return !(a == b);
}
bool operator!=(const wchar_t* a, const CString& b)
{
    return !(a == b);
}
// The remaining orderings are built from the three forms of `<`, by swapping or negating, so a
// change of order made there carries through to them. Compare uses its own path and must be kept
// in step.
bool operator<(const CString& a, const CString& b)
{
    return a.view() < b.view();
}
bool operator<(const CString& a, const wchar_t* b)
{
    return a.view() < viewOf(b);
}
bool operator<(const wchar_t* a, const CString& b)
{
    return viewOf(a) < b.view();
}
bool operator>(const CString& a, const CString& b)
{
    return b < a;
}
bool operator>(const CString& a, const wchar_t* b)
{
    return b < a;
}
bool operator>(const wchar_t* a, const CString& b)
{
    return b < a;
}
bool operator<=(const CString& a, const CString& b)
{
    return !(b < a);
}
bool operator<=(const CString& a, const wchar_t* b)
{
    return !(b < a);
}
bool operator<=(const wchar_t* a, const CString& b)
{
    return !(b < a);
}
bool operator>=(const CString& a, const CString& b)
{
    return !(a < b);
}
bool operator>=(const CString& a, const wchar_t* b)
{
    return !(a < b);
}
bool operator>=(const wchar_t* a, const CString& b)
{
    return !(a < b);
}

std::ostream& operator<<(std::ostream& os, const CString& text)
{
    return os << text.toUtf8();
}

BOOL CString::LoadString(UINT id)
{
    const HINSTANCE instance = AfxFindStringResourceHandle(id);
    // If no module is found for the id, the present text is kept.
    return instance != nullptr ? LoadString(instance, id) : FALSE;
}

BOOL CString::LoadString(HINSTANCE instance, UINT id)
{
    std::wstring_view text;
    if (!vdhost::findStringResource(instance, id, text))
        return FALSE;
    // Copies the characters out of the resource view, and only after the lookup has succeeded, so
    // a failed load does not clear the string.
    m_str.assign(text);
    return TRUE;
}
