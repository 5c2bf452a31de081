#pragma once
// CString: the wide, value-semantics string of the class library, with the behaviour of
// the Windows original (indices are 0-based character positions; out-of-range arguments are
// clamped, as there). Text is held as wchar_t; conversions to and from UTF-8 and UTF-16 are
// explicit.

#include "mfc/FormatCore.h"
#include "win/WinResources.h"
#include "win/WinTypes.h"

#include <cstdarg>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

class CString
{
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(const wchar_t* text);                 // null gives an empty string
    CString(const wchar_t* text, int length);     // the first `length` characters
    CString(wchar_t ch, int repeat = 1);
    explicit CString(const char* utf8);           // narrow text is UTF-8
    CString(std::wstring_view text);
    CString(const std::wstring& text);
    CString(std::wstring&& text) noexcept;

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const wchar_t* text);
    CString& operator=(wchar_t ch);

    CString& operator+=(const CString& text);
    CString& operator+=(const wchar_t* text);
    CString& operator+=(wchar_t ch);

    // Access.
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    // GetAt and the subscripts take an index in [0, GetLength()], GetLength() reading the
    // terminating NUL; SetAt takes [0, GetLength()). Outside that they throw the class
    // library's invalid-argument exception (CInvalidArgException*, as
    // AfxThrowInvalidArgException).
    wchar_t GetAt(int index) const;
    void SetAt(int index, wchar_t ch);
    wchar_t operator[](int index) const { return GetAt(index); }
    // Any other integer index (unsigned, size_t, long): an exact match, so the built-in
    // subscript through the conversion to const wchar_t* is never an equal rival.
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, int> && !std::is_same_v<I, bool>)
    wchar_t operator[](I index) const
    {
        if (std::cmp_less(index, 0) || std::cmp_greater(index, m_str.size()))
            throwIndexOutOfRange();
        return m_str.c_str()[static_cast<size_t>(index)];
    }
    const wchar_t* GetString() const { return m_str.c_str(); }
    operator const wchar_t*() const { return m_str.c_str(); }
    void Append(const wchar_t* text);
    void Append(const CString& text);
    void AppendChar(wchar_t ch);

    // Comparison: ordinal; NoCase folds Latin, Greek and Cyrillic case (locale-independent).
    // Collate and CollateNoCase are the same comparisons.
    int Compare(const wchar_t* text) const;
    int CompareNoCase(const wchar_t* text) const;
    int Collate(const wchar_t* text) const { return Compare(text); }
    int CollateNoCase(const wchar_t* text) const { return CompareNoCase(text); }

    // Extraction.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const wchar_t* charSet) const;
    CString SpanExcluding(const wchar_t* charSet) const;
    // The next token after `start` delimited by any of `tokens`: leading delimiters are
    // skipped and `start` moves past the delimiter that ends the token. At the end (or with
    // a negative start) the result is empty and `start` is -1. With no delimiters the rest
    // of the string is the one token.
    CString Tokenize(const wchar_t* tokens, int& start) const;

    // Search: positions or -1.
    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* text, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(const wchar_t* charSet) const;

    // Modification: counts or new lengths, as in the original.
    int Replace(wchar_t oldCh, wchar_t newCh);
    int Replace(const wchar_t* oldText, const wchar_t* newText);
    int Remove(wchar_t ch);
    int Insert(int index, wchar_t ch);
    int Insert(int index, const wchar_t* text);
    int Delete(int index, int count = 1);
    CString& Trim();
    CString& Trim(wchar_t target);
    CString& Trim(const wchar_t* targets);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t target);
    CString& TrimLeft(const wchar_t* targets);
    CString& TrimRight();
    CString& TrimRight(wchar_t target);
    CString& TrimRight(const wchar_t* targets);
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    void Truncate(int length);

    // Buffer access: GetBuffer(n) gives room for at least n characters plus a terminator;
    // ReleaseBuffer(-1) takes the length up to the first NUL. Until ReleaseBuffer the string
    // is the whole buffer (GetLength() counts the room asked for, filled with NULs past the
    // old text). The pointer stays valid until the next change of the string.
    wchar_t* GetBuffer();
    wchar_t* GetBuffer(int minLength);
    wchar_t* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);
    void ReleaseBufferSetLength(int newLength);
    void Preallocate(int length);

    // printf-style formatting through the host's formatting core (see FormatCore.h).
    template <class... Args> void Format(const wchar_t* format, const Args&... args)
    {
        const vdhost::FormatArg list[] = {vdhost::FormatArg(args)..., vdhost::FormatArg(0)};
        m_str = vdhost::formatWide(format, list, sizeof...(Args));
    }
    template <class... Args> void AppendFormat(const wchar_t* format, const Args&... args)
    {
        const vdhost::FormatArg list[] = {vdhost::FormatArg(args)..., vdhost::FormatArg(0)};
        m_str += vdhost::formatWide(format, list, sizeof...(Args));
    }
    void FormatV(const wchar_t* format, va_list args);
    void AppendFormatV(const wchar_t* format, va_list args);

    // Resource strings (mfc/AfxResources.h): the text of string `id` of the module that holds
    // it (AfxFindStringResourceHandle: the current resource handle first), or of `instance`
    // (null: the running program). FALSE, and the string unchanged, when there is no such
    // string. (LoadString is LoadStringW here, as in every wide build of the original.)
    BOOL LoadString(UINT id);
    BOOL LoadString(HINSTANCE instance, UINT id);

    // Conversions.
    std::string toUtf8() const;
    std::u16string toUtf16() const;
    static CString fromUtf8(std::string_view bytes);
    static CString fromUtf16(std::u16string_view text);
    const std::wstring& str() const { return m_str; }
    std::wstring_view view() const { return m_str; }

private:
    [[noreturn]] static void throwIndexOutOfRange();

    std::wstring m_str;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const wchar_t* b);
CString operator+(const wchar_t* a, const CString& b);
CString operator+(const CString& a, wchar_t b);
CString operator+(wchar_t a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const wchar_t* b);
bool operator==(const wchar_t* a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const wchar_t* b);
bool operator!=(const wchar_t* a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, const wchar_t* b);
bool operator<(const wchar_t* a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, const wchar_t* b);
bool operator>(const wchar_t* a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, const wchar_t* b);
bool operator<=(const wchar_t* a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, const wchar_t* b);
bool operator>=(const wchar_t* a, const CString& b);

// Writes the text as UTF-8 (log output, test messages).
std::ostream& operator<<(std::ostream& os, const CString& text);

template <> struct std::hash<CString>
{
    size_t operator()(const CString& s) const noexcept { return std::hash<std::wstring>()(s.str()); }
};
