/*
 * Formats printf-style text, wide or narrow, following the Windows run-time's reading of lengths
 * and string types. The four entry points wrap their arguments in a ListSource (typed values) or a
 * VaSource (C variable arguments) and hand it to a Formatter. The Formatter copies literal text,
 * parses a conversion into a Spec, draws the value from the source and appends the result. Numbers
 * are built as ASCII by free functions and widened on output, while strings are converted between
 * UTF-8 and wide text. Arguments are consumed strictly in order (width "*", precision "*", value),
 * so a Spec must be fully parsed before its value is fetched.
 */
#include "mfc/FormatCore.h"

#include "win/WinCrt.h"
#include "win/WinString.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <locale.h>
#include <string>
#include <vector>

namespace vdhost
{
namespace
{
using Kind = FormatArg::Kind;

// Widths and precisions beyond this are clamped, so a stray "%*d" with a huge argument cannot
// ask for gigabytes.
constexpr int kMaxField = 1 << 20;

// None means no length was written. L and w do not change the size of an integer; w matters to
// strings and characters.
enum class Length
{
    None,
    hh,
    h,
    l,
    ll,
    L,
    I,
    I32,
    I64,
    z,
    j,
    t,
    w
};

// One parsed conversion. A conv of 0 means the format ended before a conversion character, and the
// width is not negative once parsed: a negative one is stored as left plus its magnitude.
struct Spec
{
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alt = false;
    bool zero = false;
    int width = 0;
    int precision = -1; // -1: not given
    Length length = Length::None;
    char conv = 0;
};

// The integer width of a conversion as the Windows run-time reads it (LONG is 32-bit, the
// I and z sizes are pointer-sized).
int integerBits(Length length)
{
    switch (length)
    {
    case Length::hh:
        return 8;
    case Length::h:
        return 16;
    case Length::ll:
    case Length::I64:
    case Length::I:
    case Length::z:
    case Length::j:
    case Length::t:
        return 64;
    // None, l, L, I32 and w end here, so "%ld" takes 32 bits even where the host's own long has
    // 64.
    default:
        return 32;
    }
}

// Keeps the low `bits` bits, sign-extending them for a signed conversion.
unsigned long long truncateTo(unsigned long long value, int bits, bool isSigned)
{
    // Shifting a 64-bit value by 64 is undefined, so full width must leave before the mask is
    // built.
    if (bits >= 64)
        return value;
    // With 16 bits, 0xFFFF becomes -1 when signed because the upper bits are filled, and stays
    // 65535 when unsigned.
    const unsigned long long mask = (1ULL << bits) - 1;
    value &= mask;
    if (isSigned && ((value >> (bits - 1)) & 1))
        value |= ~mask;
    return value;
}

// Where the arguments come from. Each call consumes one argument; false means there was none
// or it was of another kind, and the conversion then writes nothing.
class ArgSource
{
public:
    virtual ~ArgSource() = default;
    virtual bool star(int& value) = 0;
    virtual bool integer(int bits, bool isSigned, unsigned long long& value) = 0;
    virtual bool real(double& value) = 0;
    // A string pointer (possibly null) of the given width.
    virtual bool string(bool wide, const void*& text) = 0;
    // A character for %c. `codePoint` tells a wide character (a code point) from a byte.
    virtual bool character(bool wide, char32_t& code, bool& codePoint) = 0;
    virtual bool pointer(unsigned long long& value) = 0;
    virtual void skip() = 0;
};

// Reads a typed list with bounds and kind checks. An argument of the wrong kind is still consumed,
// which keeps the following conversions lined up with their own arguments. The array is borrowed
// and must outlive this object.
class ListSource final : public ArgSource
{
public:
    ListSource(const FormatArg* args, size_t count) : m_args(args), m_count(args ? count : 0) {}

    bool star(int& value) override
    {
        unsigned long long raw = 0;
        if (!integer(32, true, raw))
            return false;
        // raw was sign-extended to 64 bits, so -5 survives both casts.
        value = static_cast<int>(static_cast<long long>(raw));
        return true;
    }

    bool integer(int bits, bool isSigned, unsigned long long& value) override
    {
        const FormatArg* arg = take();
        if (!arg)
            return false;
        unsigned long long raw = 0;
        switch (arg->kind)
        {
        case Kind::Signed:
            raw = static_cast<unsigned long long>(arg->i);
            break;
        case Kind::Unsigned:
            raw = arg->u;
            break;
        // A pointer is accepted as an integer and then cut to the width: "%x" shows its low 32
        // bits, "%llx" the whole address.
        case Kind::Pointer:
            raw = reinterpret_cast<uintptr_t>(arg->p);
            break;
        default:
            return false;
        }
        value = truncateTo(raw, bits, isSigned);
        return true;
    }

    bool real(double& value) override
    {
        const FormatArg* arg = take();
        if (!arg || arg->kind != Kind::Double)
            return false;
        value = arg->d;
        return true;
    }

    bool string(bool wide, const void*& text) override
    {
        const FormatArg* arg = take();
        if (!arg)
            return false;
        // The kind has to match the width, because the caller reads the memory as that character
        // type. An untyped null pointer has nothing to read, so it suits both widths.
        if (wide && arg->kind == Kind::WideString)
            text = arg->ws;
        else if (!wide && arg->kind == Kind::NarrowString)
            text = arg->ns;
        else if (arg->kind == Kind::Pointer && arg->p == nullptr)
            text = nullptr;
        else
            return false;
        return true;
    }

    bool character(bool wide, char32_t& code, bool& codePoint) override
    {
        // Peeked rather than taken, because integer() below does the consuming. The pointer stays
        // valid afterwards, as it points into the list, and its kind is still needed to classify
        // the value.
        const FormatArg* arg = peek();
        unsigned long long raw = 0;
        if (!arg || !integer(wide ? 32 : 64, false, raw))
            return false;
        // For a narrow %c a typed argument still shows what it is: a char (or an int byte
        // value) is a byte, while a wchar_t, or any value past one byte, is a wide character
        // and is written as such (UTF-8 in a narrow result).
        const auto value = static_cast<long long>(raw);
        // The limits depend on the kind: a Signed 0xE9 stays a byte while an Unsigned 0xE9 counts
        // as a code point. A negative char such as -1 is within the byte range and is masked to
        // 0xFF.
        if (wide)
            codePoint = true;
        else if (arg->kind == Kind::Signed)
            codePoint = value > 0xFF || value < -0x80;
        else
            codePoint = raw > 0x7F;
        code = codePoint ? static_cast<char32_t>(raw) : static_cast<char32_t>(raw & 0xFF);
        return true;
    }

    bool pointer(unsigned long long& value) override
    {
        const FormatArg* arg = take();
        if (!arg)
            return false;
        // Strings are accepted too and give their address, not their text; a Double is refused
        // after being consumed.
        switch (arg->kind)
        {
        case Kind::Signed:
            value = static_cast<unsigned long long>(arg->i);
            return true;
        case Kind::Unsigned:
            value = arg->u;
            return true;
        case Kind::Double:
            return false;
        case Kind::WideString:
            value = reinterpret_cast<uintptr_t>(arg->ws);
            return true;
        case Kind::NarrowString:
            value = reinterpret_cast<uintptr_t>(arg->ns);
            return true;
        case Kind::Pointer:
            value = reinterpret_cast<uintptr_t>(arg->p);
            return true;
        }
        return false;
    }

    void skip() override { take(); }

private:
    const FormatArg* peek() const { return m_next < m_count ? &m_args[m_next] : nullptr; }
    const FormatArg* take() { return m_next < m_count ? &m_args[m_next++] : nullptr; }

    const FormatArg* m_args;
    size_t m_count;
    size_t m_next = 0;
};

// C variable arguments, read with the types the Windows run-time reads for each conversion.
class VaSource final : public ArgSource
{
public:
    // Works on its own copy, so the caller's list keeps its position and the caller still has to
    // end it. The destructor ends the copy, which is why this class cannot itself be copied.
    explicit VaSource(va_list args) { va_copy(m_args, args); }
    ~VaSource() override { va_end(m_args); }
    VaSource(const VaSource&) = delete;
    VaSource& operator=(const VaSource&) = delete;

    bool star(int& value) override
    {
        value = va_arg(m_args, int);
        return true;
    }

    bool integer(int bits, bool isSigned, unsigned long long& value) override
    {
        unsigned long long raw = 0;
        // Variable arguments narrower than int arrive promoted to int, so sizes below 64 bits are
        // read as int and cut afterwards: 300 under "%hhd" is read whole and becomes 44. Reading
        // another size here would put the later arguments out of step.
        if (bits == 64)
            raw = static_cast<unsigned long long>(va_arg(m_args, long long));
        else
            raw = static_cast<unsigned int>(va_arg(m_args, int));
        value = truncateTo(raw, bits, isSigned);
        return true;
    }

    bool real(double& value) override
    {
        // A float arrives promoted to double. The length modifier is not passed in, so "%Lf" reads
        // a plain double as well.
        value = va_arg(m_args, double);
        return true;
    }

    bool string(bool wide, const void*& text) override
    {
        if (wide)
            text = va_arg(m_args, const wchar_t*);
        else
            text = va_arg(m_args, const char*);
        return true;
    }

    bool character(bool wide, char32_t& code, bool& codePoint) override
    {
        codePoint = wide;
        if (wide)
            code = static_cast<char32_t>(va_arg(m_args, wint_t));
        else
            code = static_cast<unsigned char>(va_arg(m_args, int));
        return true;
    }

    bool pointer(unsigned long long& value) override
    {
        value = reinterpret_cast<uintptr_t>(va_arg(m_args, const void*));
        return true;
    }

    // The type cannot be checked here, but the slot must still be passed over or the next
    // conversion would read it.
    void skip() override { (void)va_arg(m_args, const void*); }

private:
    va_list m_args;
};

// One floating-point number through snprintf with a rebuilt standard narrow spec, in the
// C locale for this thread only.
std::string printReal(const Spec& spec, double value)
{
    std::string fmt = "%";
    if (spec.left)
        fmt += '-';
    if (spec.plus)
        fmt += '+';
    if (spec.space)
        fmt += ' ';
    if (spec.alt)
        fmt += '#';
    if (spec.zero)
        fmt += '0';
    // Width and precision are written out as numbers, since any "*" has already been resolved, and
    // the length modifier is left out because the value is a double.
    if (spec.width > 0)
        fmt += std::to_string(spec.width);
    int precision = spec.precision;
    // Windows writes all 13 hexadecimal digits of the mantissa when no precision is given.
    if (precision < 0 && (spec.conv == 'a' || spec.conv == 'A'))
        precision = 13;
    if (precision >= 0)
        fmt += '.' + std::to_string(precision);
    fmt += spec.conv;

    // snprintf takes the decimal point from the thread's locale. The previous locale is put back
    // only after the second attempt, since both calls must print the same text.
    const locale_t previous = uselocale(vdhost::cLocale());
    char buffer[128];
    int n = std::snprintf(buffer, sizeof buffer, fmt.c_str(), value);
    std::string text;
    // snprintf returns the length needed without the NUL, so a result of exactly 128 does not fit
    // either. 1e300 under "%f" needs 308 characters and takes the second route, with a buffer of n
    // + 1.
    if (n >= 0 && static_cast<size_t>(n) < sizeof buffer)
    {
        text.assign(buffer, static_cast<size_t>(n));
    }
    else if (n > 0)
    {
        std::vector<char> big(static_cast<size_t>(n) + 1);
        n = std::snprintf(big.data(), big.size(), fmt.c_str(), value);
        if (n > 0)
            text.assign(big.data(), static_cast<size_t>(n));
    }
    uselocale(previous);
    return text;
}

// Pads `body` to the width with spaces (or zeros after the sign and prefix).
std::string padNumber(const Spec& spec, std::string_view signAndPrefix, std::string_view digits,
                      bool zeroAllowed)
{
    // The order of the tests sets the priority: a text that fills the width is not cut, and the
    // left flag beats the zero flag. For width 6, "-" and "42" give "-00042" with zeros and "
    // -42" with spaces.
    const size_t length = signAndPrefix.size() + digits.size();
    const size_t width = static_cast<size_t>(spec.width);
    std::string out;
    if (width <= length)
    {
        out.append(signAndPrefix).append(digits);
    }
    else if (spec.left)
    {
        out.append(signAndPrefix).append(digits).append(width - length, ' ');
    }
    else if (spec.zero && zeroAllowed)
    {
        out.append(signAndPrefix).append(width - length, '0').append(digits);
    }
    else
    {
        out.append(width - length, ' ').append(signAndPrefix).append(digits);
    }
    return out;
}

std::string formatInteger(const Spec& spec, unsigned long long raw, bool isSigned)
{
    bool negative = false;
    unsigned long long magnitude = raw;
    if (isSigned && static_cast<long long>(raw) < 0)
    {
        negative = true;
        // Negated as unsigned, which is defined for the lowest 64-bit value too; its magnitude
        // does not fit in a signed long long.
        magnitude = 0 - raw;
    }
    const unsigned base = spec.conv == 'o' ? 8 : ((spec.conv == 'x' || spec.conv == 'X') ? 16 : 10);
    const char* digitSet = spec.conv == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string digits;
    // Precision 0 of the value 0 writes no digits, as in C.
    for (unsigned long long v = magnitude; v != 0; v /= base)
        digits.insert(digits.begin(), digitSet[v % base]);
    if (magnitude == 0 && spec.precision != 0)
        digits = "0";
    if (spec.precision > 0 && digits.size() < static_cast<size_t>(spec.precision))
        digits.insert(0, static_cast<size_t>(spec.precision) - digits.size(), '0');
    // Runs after the precision zeros, so a leading zero already there is enough: 8 under "%#.3o"
    // is "010", not "0010". It also gives "0" for a zero value whose precision of 0 left no
    // digits.
    if (spec.alt && base == 8 && (digits.empty() || digits[0] != '0'))
        digits.insert(digits.begin(), '0');

    std::string prefix;
    // The plus and space flags have no effect on unsigned conversions, and plus wins when both are
    // given.
    if (isSigned)
    {
        if (negative)
            prefix = "-";
        else if (spec.plus)
            prefix = "+";
        else if (spec.space)
            prefix = " ";
    }
    if (spec.alt && base == 16 && magnitude != 0)
        prefix += spec.conv == 'X' ? "0X" : "0x";
    // An explicit precision switches the zero flag off: 5 under "%08.3d" is "005" after five
    // spaces.
    return padNumber(spec, prefix, digits, spec.precision < 0);
}

std::string formatReal(const Spec& spec, double value)
{
    if (std::isfinite(value))
        return printReal(spec, value);
    // Infinity and NaN as the C locale writes them (no "-nan", no "1.#INF").
    const bool upper = spec.conv == 'E' || spec.conv == 'F' || spec.conv == 'G' || spec.conv == 'A';
    std::string sign;
    // A negative NaN loses its sign here, though a plus or space flag still shows. Zero padding is
    // refused below, so infinity under "%05f" is two spaces and "inf".
    if (std::isinf(value) && std::signbit(value))
        sign = "-";
    else if (spec.plus)
        sign = "+";
    else if (spec.space)
        sign = " ";
    const char* text = std::isinf(value) ? (upper ? "INF" : "inf") : (upper ? "NAN" : "nan");
    return padNumber(spec, sign, text, false);
}

// Writes 16 upper-case digits without a prefix, so 0x1F is "000000000000001F". Precision and the
// zero flag are ignored; only the width and the left flag take effect.
std::string formatPointer(const Spec& spec, unsigned long long value)
{
    static const char digitSet[] = "0123456789ABCDEF";
    std::string digits(16, '0');
    for (int i = 15; i >= 0 && value != 0; --i, value >>= 4)
        digits[static_cast<size_t>(i)] = digitSet[value & 0xF];
    return padNumber(spec, "", digits, false);
}

// Bytes of at most `count` UTF-8 characters of a NUL-terminated string, never reading past
// the last of them.
std::string_view utf8Prefix(const char* text, int count)
{
    // A negative count means up to the NUL. The count is tested before the next byte is read, so
    // with a precision the text needs no terminator. Cyrillic letters take two bytes, so a count
    // of 2 returns 4 bytes. A sequence cut short by the NUL ends there, since NUL is not a
    // continuation byte.
    size_t i = 0;
    for (int n = 0; (count < 0 || n < count) && text[i] != '\0'; ++n)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead >= 0xF0 ? 4 : (lead >= 0xE0 ? 3 : (lead >= 0xC0 ? 2 : 1));
        ++i;
        for (int k = 1; k < length && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; ++k)
            ++i;
    }
    return std::string_view(text, i);
}

// Ch is the output character, and it also decides which string type a plain %s takes. The source
// is held by reference and must outlive the formatter. run() moves the result out, so use one
// object for one format.
template <class Ch> class Formatter
{
public:
    using String = std::basic_string<Ch>;
    static constexpr bool kWide = std::is_same_v<Ch, wchar_t>;

    explicit Formatter(ArgSource& args) : m_args(args) {}

    String run(const Ch* format)
    {
        const Ch* p = format;
        while (*p)
        {
            if (*p != Ch('%'))
            {
                m_out.push_back(*p++);
                continue;
            }
            ++p;
            if (*p == Ch('%'))
            {
                m_out.push_back(*p++);
                continue;
            }
            Spec spec;
            bool failed = false;
            p = parseSpec(p, spec, failed);
            // For "abc%5" the text "abc" is kept and the unfinished conversion is dropped.
            if (spec.conv == 0)
                break; // the format ends inside a conversion
            // When a "*" had no usable argument, the conversion is still carried out so that it
            // consumes its value, and then its output is cut back to this mark.
            const size_t mark = m_out.size();
            convert(spec);
            if (failed)
                m_out.resize(mark);
        }
        return std::move(m_out);
    }

private:
    static int clampField(long long value) { return static_cast<int>(std::min<long long>(value, kMaxField)); }

    static bool isDigit(Ch c) { return c >= Ch('0') && c <= Ch('9'); }

    // Reads flags, width, precision, length and conversion character in that order and returns the
    // position after them. At the end of the format it stays on the NUL, so the caller cannot step
    // past it.
    const Ch* parseSpec(const Ch* p, Spec& spec, bool& failed)
    {
        for (;; ++p)
        {
            if (*p == Ch('-'))
                spec.left = true;
            else if (*p == Ch('+'))
                spec.plus = true;
            else if (*p == Ch(' '))
                spec.space = true;
            else if (*p == Ch('#'))
                spec.alt = true;
            else if (*p == Ch('0'))
                spec.zero = true;
            else
                break;
        }
        long long width = parseField(p, failed);
        if (width < 0)
        {
            spec.left = true; // a negative width from "*" pads on the right
            // The width is a long long, so negating even the lowest int from "*" cannot overflow.
            width = -width;
        }
        spec.width = clampField(width);
        if (*p == Ch('.'))
        {
            ++p;
            // A point without digits gives 0, which is a real precision and differs from -1: "%.s"
            // writes no characters.
            const long long precision = parseField(p, failed);
            spec.precision = precision < 0 ? -1 : clampField(precision); // "*" may give "none"
        }
        p = parseLength(p, spec);
        // Characters beyond ASCII must not be narrowed: U+0164 would lose its upper byte and turn
        // into 'd'. They become '?', which convert() ignores.
        if (*p && static_cast<unsigned>(*p) < 0x80)
            spec.conv = static_cast<char>(*p);
        else if (*p)
            spec.conv = '?';
        return *p ? p + 1 : p;
    }

    // A width or precision: digits (clamped to kMaxField), or "*" taking an int argument.
    long long parseField(const Ch*& p, bool& failed)
    {
        if (*p == Ch('*'))
        {
            // The argument's value is returned with its sign and unclamped, since the caller gives
            // a negative width and a negative precision different meanings.
            ++p;
            int value = 0;
            if (!m_args.star(value))
                failed = true;
            return value;
        }
        long long value = 0;
        // Clamping at each digit keeps a long run from overflowing while still consuming all of
        // it: "%99999999999d" gets width 1048576.
        for (; isDigit(*p); ++p)
            value = std::min<long long>(value * 10 + (*p - Ch('0')), kMaxField);
        return value;
    }

    static const Ch* parseLength(const Ch* p, Spec& spec)
    {
        // Longer forms before their prefixes ("hh" before "h", "I64" before "I").
        static constexpr struct
        {
            const char* text;
            Length length;
        } forms[] = {{"hh", Length::hh},   {"h", Length::h},     {"ll", Length::ll}, {"l", Length::l},
                     {"I64", Length::I64}, {"I32", Length::I32}, {"I", Length::I},   {"L", Length::L},
                     {"z", Length::z},     {"j", Length::j},     {"t", Length::t},   {"w", Length::w}};
        for (const auto& form : forms)
        {
            // A mismatch, the format's terminating NUL included, stops before reading further.
            size_t n = 0;
            while (form.text[n] != '\0' && p[n] == Ch(form.text[n]))
                ++n;
            if (form.text[n] == '\0')
            {
                spec.length = form.length;
                return p + n;
            }
        }
        return p;
    }

    // Whether %s/%S/%c/%C of this spec takes the wide form.
    static bool wideOperand(const Spec& spec)
    {
        if (spec.length == Length::h)
            return false;
        if (spec.length == Length::l || spec.length == Length::w)
            return true;
        // Without a deciding length, the lower-case letter follows the output and the upper-case
        // one is its opposite: in a wide format %s takes wchar_t text and %S takes char text, in a
        // narrow format the reverse.
        const bool lower = spec.conv == 's' || spec.conv == 'c';
        return lower ? kWide : !kWide;
    }

    void convert(const Spec& spec)
    {
        switch (spec.conv)
        {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
        {
            const bool isSigned = spec.conv == 'd' || spec.conv == 'i';
            unsigned long long value = 0;
            // When the source refuses the argument, nothing is appended, not even the padding for
            // the width. The other conversions that fetch a value do the same.
            if (m_args.integer(integerBits(spec.length), isSigned, value))
                appendAscii(formatInteger(spec, value, isSigned));
            break;
        }
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
        {
            double value = 0;
            if (m_args.real(value))
                appendAscii(formatReal(spec, value));
            break;
        }
        case 'p':
        {
            unsigned long long value = 0;
            if (m_args.pointer(value))
                appendAscii(formatPointer(spec, value));
            break;
        }
        case 's':
        case 'S':
            convertString(spec);
            break;
        case 'c':
        case 'C':
            convertCharacter(spec);
            break;
        case 'n':
            m_args.skip(); // refused: nothing is stored through the pointer
            break;
        case '%':
            m_out.push_back(Ch('%')); // "%5%": flags and width are ignored, as in C
            break;
        default:
            break; // unknown conversion: nothing written, no argument used
        }
    }

    void convertString(const Spec& spec)
    {
        const bool wide = wideOperand(spec);
        const void* text = nullptr;
        if (!m_args.string(wide, text))
            return;
        String piece;
        if (text == nullptr)
        {
            // The precision cuts the placeholder like any other string, so "%.3s" of a null
            // pointer writes "(nu".
            piece = fromAscii(
                std::string_view("(null)").substr(0, spec.precision < 0 ? 6 : std::min(6, spec.precision)));
        }
        else if (wide)
        {
            // With a precision, wcsnlen stops at that many units, so an unterminated buffer can be
            // printed. The limit counts wchar_t units here, but whole UTF-8 characters in the
            // narrow branch.
            const auto* ws = static_cast<const wchar_t*>(text);
            const size_t length =
                spec.precision < 0 ? std::wcslen(ws) : wcsnlen(ws, static_cast<size_t>(spec.precision));
            piece = fromWide(std::wstring_view(ws, length));
        }
        else
        {
            piece = fromNarrow(utf8Prefix(static_cast<const char*>(text), spec.precision));
        }
        appendPadded(spec, piece);
    }

    void convertCharacter(const Spec& spec)
    {
        const bool wide = wideOperand(spec);
        char32_t code = 0;
        bool codePoint = false;
        if (!m_args.character(wide, code, codePoint))
            return;
        String piece;
        if (codePoint)
        {
            // The view has an explicit length of 1, so a NUL character is passed on as a character
            // instead of ending the text.
            const wchar_t ch = static_cast<wchar_t>(code);
            piece = fromWide(std::wstring_view(&ch, 1));
        }
        else
        {
            const char ch = static_cast<char>(code);
            piece = fromNarrow(std::string_view(&ch, 1));
        }
        appendPadded(spec, piece);
    }

    static String fromAscii(std::string_view text) { return String(text.begin(), text.end()); }

    static String fromWide(std::wstring_view text)
    {
        // The choice has to be made at compile time: the branch not used returns the other string
        // type and would not compile.
        if constexpr (kWide)
            return String(text);
        else
            return wideToUtf8(text);
    }

    static String fromNarrow(std::string_view text)
    {
        if constexpr (kWide)
            return utf8ToWide(text);
        else
            return String(text);
    }

    // Width of output text in characters: a narrow result is UTF-8, so continuation bytes do
    // not count (a column of Cyrillic names lines up as it did in a one-byte code page).
    static size_t columns(const String& text)
    {
        if constexpr (kWide)
        {
            return text.size();
        }
        else
        {
            size_t n = 0;
            // Bytes of the form 10xxxxxx continue a character. Three Cyrillic letters are 6 bytes
            // but 3 columns, so "%5s" adds two spaces.
            for (char c : text)
                n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            return n;
        }
    }

    // Strings and characters: padded with spaces, or with zeros under the 0 flag as the
    // Windows run-time does.
    void appendPadded(const Spec& spec, const String& piece)
    {
        const size_t width = static_cast<size_t>(spec.width);
        const size_t used = columns(piece);
        // The sizes are unsigned, so a piece wider than the field must be caught before
        // subtracting; it is written whole.
        const size_t fill = width > used ? width - used : 0;
        const Ch pad = spec.zero && !spec.left ? Ch('0') : Ch(' ');
        if (!spec.left)
            m_out.append(fill, pad);
        m_out += piece;
        if (spec.left)
            m_out.append(fill, Ch(' '));
    }

    void appendAscii(const std::string& text)
    {
        // Correct for both output types because the number functions produce plain ASCII, where a
        // byte and its code point are equal.
        for (char c : text)
            m_out.push_back(static_cast<Ch>(static_cast<unsigned char>(c)));
    }

    ArgSource& m_args;
    String m_out;
};
} // namespace

std::wstring formatWide(const wchar_t* format, const FormatArg* args, size_t count)
{
    if (!format)
        return {};
    ListSource source(args, count);
    return Formatter<wchar_t>(source).run(format);
}

std::string formatNarrow(const char* format, const FormatArg* args, size_t count)
{
    if (!format)
        return {};
    ListSource source(args, count);
    return Formatter<char>(source).run(format);
}

// Nothing can verify the argument types here, so the format must agree with what was really
// passed. A null format gives an empty string and leaves the arguments untouched.
std::wstring formatWideV(const wchar_t* format, va_list args)
{
    if (!format)
        return {};
    VaSource source(args);
    return Formatter<wchar_t>(source).run(format);
}

std::string formatNarrowV(const char* format, va_list args)
{
    if (!format)
        return {};
    VaSource source(args);
    return Formatter<char>(source).run(format);
}
} // namespace vdhost
