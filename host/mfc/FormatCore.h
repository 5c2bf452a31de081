#pragma once
// The one printf-style formatting core of the host. Every formatting function (CString::Format,
// acutPrintf, ...) goes through it; nothing hands a Windows-style format to swprintf.
//
// Windows semantics: in a wide format %s and %ls take a wide string and %S and %hs a narrow
// (UTF-8) one; in a narrow format %s and %hs take a narrow string and %S and %ls a wide one.
// %c follows the same rule for characters. %ld and %lu are 32-bit (LONG), %I64d, %lld and
// %I64u, %llu 64-bit, %hd 16-bit, %Id and %zd pointer-sized. Flags "-+ #0", width and precision
// (also as *), and %d %i %u %x %X %o %c %s %e %E %f %F %g %G %a %A %p %% are understood.
// Numbers are always written in the C locale. %n is refused (it writes nothing).
//
// Arguments are typed: an integer is converted to the width its conversion asks for, as the
// Windows run-time would read it from the stack; a mismatch between a conversion and an
// argument's kind (a number for %s, a string for %d) writes nothing for that conversion
// rather than reading garbage, and a missing argument likewise. A null string prints
// "(null)". Integer conversions also take a pointer (its address), and %p takes any argument
// but a double. A narrow string for a wide conversion (or the reverse) is a mismatch too.
// Widths and precisions count characters, also in UTF-8 output (as they counted bytes of the
// one-byte code page); above 2^20 they are clamped. %s and %c pad with zeros under the 0
// flag and %a without a precision writes 13 hexadecimal digits, as the Windows run-time does;
// infinity and NaN print as "inf" and "nan" ("INF", "NAN" for the upper-case conversions).
// A wide character for a narrow %c writes its UTF-8: with typed arguments a wchar_t, or any
// value past one byte, is taken as a character, a char or a small int as a byte.

#include <cstdarg>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace vdhost
{
struct FormatArg
{
    enum class Kind
    {
        Signed,
        Unsigned,
        Double,
        WideString,
        NarrowString,
        Pointer
    };

    Kind kind;
    union
    {
        long long i;
        unsigned long long u;
        double d;
        const wchar_t* ws;
        const char* ns;
        const void* p;
    };

    template <class T>
        requires(std::is_integral_v<T> && std::is_signed_v<T>)
    FormatArg(T v) : kind(Kind::Signed), i(v)
    {
    }
    template <class T>
        requires(std::is_integral_v<T> && std::is_unsigned_v<T>)
    FormatArg(T v) : kind(Kind::Unsigned), u(v)
    {
    }
    // wchar_t is signed on this platform; as an argument it is a character code.
    FormatArg(wchar_t v) : kind(Kind::Unsigned), u(static_cast<unsigned long long>(v)) {}
    template <class T>
        requires std::is_enum_v<T>
    FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v))
    {
    }
    template <class T>
        requires std::is_floating_point_v<T>
    FormatArg(T v) : kind(Kind::Double), d(static_cast<double>(v))
    {
    }
    FormatArg(const wchar_t* s) : kind(Kind::WideString), ws(s) {}
    FormatArg(wchar_t* s) : kind(Kind::WideString), ws(s) {}
    FormatArg(const char* s) : kind(Kind::NarrowString), ns(s) {}
    FormatArg(char* s) : kind(Kind::NarrowString), ns(s) {}
    FormatArg(std::nullptr_t) : kind(Kind::Pointer), p(nullptr) {}
    FormatArg(const std::wstring& s) : kind(Kind::WideString), ws(s.c_str()) {}
    FormatArg(const std::string& s) : kind(Kind::NarrowString), ns(s.c_str()) {}
    template <class T>
        requires(!std::is_same_v<std::remove_cv_t<T>, wchar_t> && !std::is_same_v<std::remove_cv_t<T>, char>)
    FormatArg(T* v) : kind(Kind::Pointer), p(v)
    {
    }
    // Any string class with GetString() (CString) passes its characters.
    template <class T>
        requires requires(const T& t) {
            { t.GetString() } -> std::convertible_to<const wchar_t*>;
        }
    FormatArg(const T& s) : FormatArg(s.GetString())
    {
    }
};

std::wstring formatWide(const wchar_t* format, const FormatArg* args, size_t count);
std::string formatNarrow(const char* format, const FormatArg* args, size_t count);

// C variable arguments: each argument is read from the list with the type its conversion
// names (Windows widths), as the Windows run-time does.
std::wstring formatWideV(const wchar_t* format, va_list args);
std::string formatNarrowV(const char* format, va_list args);

template <class... Args> std::wstring format(const wchar_t* fmt, const Args&... args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return formatWide(fmt, list, sizeof...(Args));
}

template <class... Args> std::string format(const char* fmt, const Args&... args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return formatNarrow(fmt, list, sizeof...(Args));
}
} // namespace vdhost
