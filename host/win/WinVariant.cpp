/*
 * Implements Automation strings, variants and safe arrays on the C heap, together with the
 * conversions between the value types a variant can hold. A conversion looks through a reference,
 * reads the source into a neutral Value that borrows its text, and lets one function per
 * destination kind compute the result; the destination is cleared after that result is complete.
 * One table of types supplies the sizes, kinds and signs used for validation, array elements and
 * integer ranges. Variants and arrays are recursive: clearing a variant destroys the array it
 * owns, and destroying an array clears its variant elements. Strings and array descriptors are
 * handed out as pointers past a hidden prefix, so they must be released by the matching functions
 * here and not by free.
 */
#include "win/WinVariant.h"

#include "win/WinString.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>
#include <string>

// Integer values move between a VARIANT and a 64-bit integer as their low-order bytes.
static_assert(std::endian::native == std::endian::little);

namespace
{
// ---------------------------------------------------------------------------------------
// BSTR blocks: [UINT32 byte length][bytes][zero padding to a whole OLECHAR][NUL OLECHAR]

constexpr size_t kPrefix = sizeof(UINT32);
// Leaves room in 32 bits for the length prefix, the padding and the terminator. With a 4-byte
// OLECHAR the limit is 0xFFFFFFF3, and the largest block is 0xFFFFFFFC bytes.
constexpr UINT kMaxBstrBytes = 0xFFFFFFFFu - 2 * sizeof(OLECHAR) - kPrefix;

// Returns a pointer just past the length prefix, which is where SysStringByteLen and SysFreeString
// expect it. With a null `bytes` the string is zero-filled at the asked length. For 5 bytes and a
// 4-byte OLECHAR, the data is padded to 8 and the block takes 4 + 8 + 4 = 16 bytes.
BSTR allocBytes(const void* bytes, UINT byteLength)
{
    if (byteLength > kMaxBstrBytes)
        return nullptr;
    const size_t padded =
        (static_cast<size_t>(byteLength) + sizeof(OLECHAR) - 1) / sizeof(OLECHAR) * sizeof(OLECHAR);
    auto* block = static_cast<unsigned char*>(std::malloc(kPrefix + padded + sizeof(OLECHAR)));
    if (block == nullptr)
        return nullptr;
    const UINT32 prefix = byteLength;
    std::memcpy(block, &prefix, kPrefix);
    if (bytes != nullptr && byteLength > 0)
        std::memcpy(block + kPrefix, bytes, byteLength);
    else
        std::memset(block + kPrefix, 0, byteLength);
    // Clears the padding and the terminator in one go: 3 + 4 bytes in the case of 5 data bytes.
    // Readers that look for a NUL depend on this even when the byte length is not a whole number
    // of characters.
    std::memset(block + kPrefix + byteLength, 0, padded - byteLength + sizeof(OLECHAR));
    return reinterpret_cast<BSTR>(block + kPrefix);
}

// A copy of `from` keeping its exact byte length (embedded NULs included) into *to, which is
// left alone on failure; a null string copies as null.
HRESULT copyBstr(BSTR from, BSTR* to)
{
    BSTR copy = from == nullptr ? nullptr : allocBytes(from, SysStringByteLen(from));
    // A null copy is a failure only when there was something to copy.
    if (from != nullptr && copy == nullptr)
        return E_OUTOFMEMORY;
    *to = copy;
    return S_OK;
}

// Equal byte lengths and bytes; a null string equals an empty one.
bool bstrsEqual(BSTR a, BSTR b)
{
    const UINT n = SysStringByteLen(a);
    // The test for length 0 comes first because either pointer may then be null, which memcmp must
    // not be given.
    return n == SysStringByteLen(b) && (n == 0 || std::memcmp(a, b, n) == 0);
}

BSTR allocText(const std::wstring& text)
{
    // Checked before the cast to UINT below, which would otherwise cut a huge size down to a small
    // one that looks valid.
    if (text.size() > kMaxBstrBytes / sizeof(OLECHAR))
        return nullptr;
    return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

// ---------------------------------------------------------------------------------------
// Types. Every type a VARIANT may hold by value is described once here; conversions read a
// value as its kind, and integer ranges follow from size and sign.

enum class Kind
{
    Empty,
    Null,
    Integer,
    Real,
    Currency,
    Date,
    Bool,
    // A 32-bit status code. It is made from integers only and converts to integer types only; the
    // real, currency, boolean, date and text conversions refuse it.
    Error,
    Text
};

// One row of the type table. The size drives the byte copies into and out of a variant's value and
// the element size of arrays, so it must match the member of VARIANT that the type uses.
struct TypeInfo
{
    VARTYPE vt;
    unsigned char size; // bytes of the value in a variant and as an array element; 0 for none
    Kind kind;
    bool isSigned; // of integer types and error codes
};

// typeOf searches this table, so a type missing here cannot be held by value, cleared, copied or
// converted. The sign flag is consulted for integers and error codes; for the other kinds it is
// false and has no effect.
constexpr TypeInfo kTypes[] = {
    {VT_EMPTY, 0, Kind::Empty, false},
    {VT_NULL, 0, Kind::Null, false},
    {VT_I1, 1, Kind::Integer, true},
    {VT_I2, 2, Kind::Integer, true},
    {VT_I4, 4, Kind::Integer, true},
    {VT_INT, 4, Kind::Integer, true},
    {VT_I8, 8, Kind::Integer, true},
    {VT_UI1, 1, Kind::Integer, false},
    {VT_UI2, 2, Kind::Integer, false},
    {VT_UI4, 4, Kind::Integer, false},
    {VT_UINT, 4, Kind::Integer, false},
    {VT_UI8, 8, Kind::Integer, false},
    {VT_R4, 4, Kind::Real, false},
    {VT_R8, 8, Kind::Real, false},
    {VT_CY, 8, Kind::Currency, false},
    {VT_DATE, 8, Kind::Date, false},
    {VT_BOOL, 2, Kind::Bool, false},
    {VT_ERROR, 4, Kind::Error, true},
    {VT_BSTR, sizeof(BSTR), Kind::Text, false},
};

// The description of a type a VARIANT may hold by value, or null.
const TypeInfo* typeOf(unsigned vt)
{
    for (const TypeInfo& type : kTypes)
    {
        if (type.vt == vt)
            return &type;
    }
    return nullptr;
}

// Element size of an array type, 0 for types arrays do not hold.
ULONG elementSize(unsigned vt)
{
    // VT_VARIANT is absent from the table because a variant cannot hold another by value, only
    // refer to one or hold an array of them; its size is therefore given here.
    if (vt == VT_VARIANT)
        return sizeof(VARIANT);
    const TypeInfo* type = typeOf(vt);
    return type == nullptr ? 0 : type->size;
}

// Whether a VARIANT may carry `vt`: a type of the table by value; by reference or in an array
// any type with a size, VT_VARIANT included.
bool isValidVariantType(VARTYPE vt)
{
    const unsigned flags = vt & ~VT_TYPEMASK;
    if (flags & ~(VT_ARRAY | VT_BYREF))
        return false;
    // VT_EMPTY and VT_NULL have size 0, so an array of them or a reference to them is refused here
    // although both are valid by value.
    if (flags != 0)
        return elementSize(vt & VT_TYPEMASK) != 0;
    return typeOf(vt) != nullptr;
}

// ---------------------------------------------------------------------------------------
// SAFEARRAY descriptors: a 16-byte header holding the element type, then the descriptor with
// its cDims bounds.

constexpr size_t kHeader = 16;
// Caps the element data of an array at 2^31 - 1 bytes. Since each product is held under this cap,
// the size_t arithmetic on counts and offsets cannot wrap.
constexpr size_t kMaxArrayBytes = 0x7FFFFFFF;

// The element type lies 16 bytes before the descriptor, which holds only for descriptors made by
// allocDescriptor. FADF_HAVEVARTYPE marks those, and SafeArrayGetVartype tests it before reading
// here.
VARTYPE& headerType(SAFEARRAY* psa)
{
    return *reinterpret_cast<VARTYPE*>(reinterpret_cast<unsigned char*>(psa) - kHeader);
}

// SAFEARRAY itself already contains one bound, so only the further ones are added. `cDims` must be
// at least 1, because the unsigned subtraction would wrap at 0.
size_t descriptorSize(UINT cDims)
{
    return sizeof(SAFEARRAY) + (cDims - 1) * sizeof(SAFEARRAYBOUND);
}

// The zeroed block starts the array off with no data, no locks and empty bounds; the caller fills
// in the bounds and then the data. `vt` must have an element size and `cDims` must fit a USHORT,
// as SafeArrayCreate checks. The result points past the header, so it goes back through
// freeDescriptor.
SAFEARRAY* allocDescriptor(VARTYPE vt, UINT cDims)
{
    auto* block = static_cast<unsigned char*>(std::calloc(1, kHeader + descriptorSize(cDims)));
    if (block == nullptr)
        return nullptr;
    auto* psa = reinterpret_cast<SAFEARRAY*>(block + kHeader);
    headerType(psa) = vt;
    psa->cDims = static_cast<USHORT>(cDims);
    psa->cbElements = elementSize(vt);
    psa->fFeatures = FADF_HAVEVARTYPE;
    if (vt == VT_BSTR)
        psa->fFeatures |= FADF_BSTR;
    else if (vt == VT_VARIANT)
        psa->fFeatures |= FADF_VARIANT;
    return psa;
}

// Frees the header and the descriptor in one block. Elements and pvData are not touched and must
// have been released before, or never allocated.
void freeDescriptor(SAFEARRAY* psa)
{
    std::free(reinterpret_cast<unsigned char*>(psa) - kHeader);
}

// Element count of all dimensions but the last, and of all; false past the size limit.
bool countElements(const SAFEARRAY* psa, size_t* inner, size_t* total)
{
    size_t count = 1;
    for (UINT i = 1; i < psa->cDims; ++i)
    {
        const size_t n = psa->rgsabound[i].cElements;
        // Dividing the cap avoids a multiplication that could overflow: with 65536 elements so far
        // and n = 65536 the quotient is 32767, so the array is refused. A dimension of 0 skips the
        // division, makes the count 0 and keeps it there.
        if (n != 0 && count > kMaxArrayBytes / n)
            return false;
        count *= n;
    }
    *inner = count;
    // Bounds are stored in reverse, so index 0 is the last dimension, the one SafeArrayRedim may
    // change.
    const size_t last = psa->rgsabound[0].cElements;
    if (last != 0 && count > kMaxArrayBytes / last)
        return false;
    count *= last;
    // The cap is on bytes, not elements: with 8-byte elements at most 268435455 of them pass.
    if (psa->cbElements != 0 && count > kMaxArrayBytes / psa->cbElements)
        return false;
    *total = count;
    return true;
}

// An array past the size limit counts as having no elements. SafeArrayCreate and SafeArrayRedim
// let no such bounds through, so 0 normally means a dimension is empty.
size_t totalElements(const SAFEARRAY* psa)
{
    size_t inner = 0;
    size_t total = 0;
    return countElements(psa, &inner, &total) ? total : 0;
}

// `index` is the position in storage order, not a user index, and is not checked here; elementOf
// does the checking and the translation.
void* elementAt(const SAFEARRAY* psa, size_t index)
{
    return static_cast<unsigned char*>(psa->pvData) + index * psa->cbElements;
}

// Frees what string and variant elements own and leaves the slots null or VT_EMPTY, so a second
// pass over them would free nothing. Plain elements need no work. The storage itself stays, and
// the caller frees it.
void releaseElements(SAFEARRAY* psa, size_t first, size_t count)
{
    if (psa->fFeatures & FADF_BSTR)
    {
        for (size_t i = first; i < first + count; ++i)
        {
            BSTR* slot = static_cast<BSTR*>(elementAt(psa, i));
            SysFreeString(*slot);
            *slot = nullptr;
        }
    }
    else if (psa->fFeatures & FADF_VARIANT)
    {
        for (size_t i = first; i < first + count; ++i)
            VariantClear(static_cast<VARIANT*>(elementAt(psa, i)));
    }
}

// Zeroed storage for `total` elements; false when memory runs out.
bool allocData(SAFEARRAY* psa, size_t total)
{
    // An empty array is valid and keeps a null pvData, which is why the copying code tests the
    // count before calling memcpy.
    if (total == 0)
        return true;
    // Zero bytes are a null string or a VT_EMPTY variant, so a partly filled array can be
    // destroyed at any moment.
    psa->pvData = std::calloc(total, psa->cbElements);
    return psa->pvData != nullptr;
}

// Copies one element of `psa` at `from` to `to`, ignoring what `to` held: strings and
// variants are copied deeply.
HRESULT copyElement(const SAFEARRAY* psa, const void* from, void* to)
{
    if (psa->fFeatures & FADF_BSTR)
        return copyBstr(*static_cast<const BSTR*>(from), static_cast<BSTR*>(to));
    if (psa->fFeatures & FADF_VARIANT)
    {
        auto* target = static_cast<VARIANT*>(to);
        // VariantCopy clears its target before writing to it, so leftover bytes in `to` must not
        // be mistaken for a value to release.
        VariantInit(target);
        return VariantCopy(target, static_cast<const VARIANT*>(from));
    }
    std::memcpy(to, from, psa->cbElements);
    return S_OK;
}

// Copies `count` elements into zeroed storage of `dest`; on failure `dest` holds what was
// copied so far (released by the caller).
HRESULT copyElements(const SAFEARRAY* src, SAFEARRAY* dest, size_t count)
{
    // Elements that own nothing are copied as one block; strings and variants have to go one by
    // one, since a plain copy would leave two owners for the same memory.
    if ((src->fFeatures & (FADF_BSTR | FADF_VARIANT)) == 0)
    {
        if (count != 0)
            std::memcpy(dest->pvData, src->pvData, count * src->cbElements);
        return S_OK;
    }
    for (size_t i = 0; i < count; ++i)
    {
        const HRESULT hr = copyElement(src, elementAt(src, i), elementAt(dest, i));
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

// The element at `indices` (first dimension first, varying fastest), or DISP_E_BADINDEX.
HRESULT elementOf(const SAFEARRAY* psa, const LONG* indices, void** element)
{
    // Turns user indices into a storage offset. For dimensions of 3 and 4 elements with lower
    // bounds 0, the indices {2, 1} give 2 * 1 + 1 * 3 = 5. The caller must pass as many indices as
    // the array has dimensions.
    size_t offset = 0;
    size_t stride = 1;
    for (UINT i = 0; i < psa->cDims; ++i)
    {
        const SAFEARRAYBOUND& bound = psa->rgsabound[psa->cDims - 1 - i];
        // Computed in 64 bits because the difference of two LONG values can exceed 32 bits, as
        // with index 2147483647 and lower bound -1.
        const long long index = static_cast<long long>(indices[i]) - bound.lLbound;
        if (index < 0 || index >= static_cast<long long>(bound.cElements))
            return DISP_E_BADINDEX;
        offset += static_cast<size_t>(index) * stride;
        stride *= bound.cElements;
    }
    *element = elementAt(psa, offset);
    return S_OK;
}

// The bounds of dimension `nDim` (from 1, first dimension first).
HRESULT boundOf(const SAFEARRAY* psa, UINT nDim, const SAFEARRAYBOUND** bound)
{
    if (psa == nullptr)
        return E_INVALIDARG;
    // Dimension 1 is found at the far end of the reversed bounds: with three dimensions it is
    // rgsabound[2], and dimension 3 is rgsabound[0].
    if (nDim == 0 || nDim > psa->cDims)
        return DISP_E_BADINDEX;
    *bound = &psa->rgsabound[psa->cDims - nDim];
    return S_OK;
}

// ---------------------------------------------------------------------------------------
// Number text, always in the C locale.

std::wstring widen(const char* text, size_t length)
{
    // Widens char by char, which is right because the number and date formatters produce ASCII
    // only.
    return std::wstring(text, text + length);
}

// The largest value, 2^64 - 1, has 20 digits, so the buffer is large enough and to_chars cannot
// fail.
std::wstring formatUnsigned(unsigned long long value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return widen(buffer, result.ptr - buffer);
}

// printf's %.<precision>G: the shorter of fixed and scientific notation, trailing zeros
// dropped, exponents of at least two digits ("1E+20", "1.5E-07").
std::wstring formatReal(double value, int precision)
{
    if (std::isnan(value))
        return L"NAN";
    if (std::isinf(value))
        return value < 0 ? L"-INF" : L"INF";
    // Catches negative zero as well, which therefore prints without a sign.
    if (value == 0)
        return L"0";
    char buffer[64];
    // One digit stands before the point, so precision - 1 decimals give `precision` significant
    // digits, already rounded. 1234.5 at precision 15 becomes 1.23450000000000e+03, from which the
    // digits 12345 and the exponent 3 are taken below.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision - 1);
    const std::string text(buffer, result.ptr);
    const bool negative = text[0] == '-';
    const size_t ePos = text.find('e');
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < ePos; ++i)
    {
        if (text[i] != '.')
            digits += text[i];
    }
    int exponent = 0;
    // from_chars accepts a minus sign but no plus sign, so a plus is stepped over and a minus is
    // left in place.
    std::from_chars(text.data() + ePos + (text[ePos + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    // Uses the exponent after rounding: 999999.96 at 7 digits has become 1.000000e+06 by now, so
    // it prints as 1000000 in fixed notation.
    if (exponent < -4 || exponent >= precision)
    {
        out += digits[0];
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10)
            out += '0';
        out += std::to_string(magnitude);
    }
    else if (exponent < 0)
    {
        // The zeros after the point number one less than the size of the exponent: 0.0015 has the
        // digits 15 and exponent -3, giving "0." + "00" + "15".
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    else
    {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        // For 1200 the digits are 12 and four places are needed, so two zeros are added. For
        // 1234.5 the digits run past the four whole places and a point goes between.
        if (digits.size() <= whole)
            out += digits + std::string(whole - digits.size(), '0');
        else
            out += digits.substr(0, whole) + "." + digits.substr(whole);
    }
    return widen(out.data(), out.size());
}

// Currency as text: up to four decimals, trailing zeros dropped.
std::wstring formatCurrency(LONGLONG scaled)
{
    const bool negative = scaled < 0;
    // Negating in unsigned arithmetic also works for the smallest LONGLONG, whose magnitude 2^63
    // has no signed form.
    const unsigned long long magnitude =
        negative ? 0ull - static_cast<unsigned long long>(scaled) : static_cast<unsigned long long>(scaled);
    std::wstring text = negative ? L"-" : L"";
    text += formatUnsigned(magnitude / 10000);
    unsigned fraction = static_cast<unsigned>(magnitude % 10000);
    if (fraction != 0)
    {
        std::wstring decimals = formatUnsigned(fraction);
        // Restores the leading zeros that the number lost: a remainder of 50 becomes 0050 and then
        // .005. A scaled value of -12500 gives 1 and 2500, printed as -1.25. The trimming loop
        // ends because the remainder is not 0.
        decimals.insert(0, 4 - decimals.size(), L'0');
        while (decimals.back() == L'0')
            decimals.pop_back();
        text += L"." + decimals;
    }
    return text;
}

// The text of a BSTR up to its first NUL, blanks trimmed at both ends.
std::wstring trimmedText(BSTR text)
{
    // A null string reads as empty text, which the number and date parsers then refuse.
    if (text == nullptr)
        return {};
    return std::wstring(vdhost::trimWhiteSpace(std::wstring_view(text, std::wcslen(text))));
}

// A decimal number read exactly: value = digits * 10^exponent; digits carry no leading or
// trailing zeros (empty for zero).
struct Decimal
{
    bool negative = false;
    std::string digits;
    // The power of ten belongs to the last digit: "12.50" is stored as the digits 125 with
    // exponent -1.
    long exponent = 0;
};

// [+|-] digits [. digits] [(e|E) [+|-] digits], at least one mantissa digit.
bool parseDecimal(const std::wstring& text, Decimal* out)
{
    // The text must match to its end, and `out` is written only on success. Blanks are not skipped
    // here, so callers pass text already trimmed.
    size_t i = 0;
    Decimal d;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        d.negative = text[i++] == L'-';
    bool anyDigit = false;
    bool point = false;
    long exponent = 0;
    for (; i < text.size(); ++i)
    {
        const wchar_t ch = text[i];
        if (ch >= L'0' && ch <= L'9')
        {
            anyDigit = true;
            // Leading zeros are not stored, but after the point they still lower the exponent:
            // "0.05" gives the digit 5 with exponent -2.
            if (!(d.digits.empty() && ch == L'0'))
                d.digits += static_cast<char>(ch);
            if (point)
                --exponent;
        }
        else if (ch == L'.' && !point)
            point = true;
        else
            break;
    }
    if (!anyDigit)
        return false;
    if (i < text.size() && (text[i] == L'e' || text[i] == L'E'))
    {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
            negativeExponent = text[i++] == L'-';
        if (i >= text.size() || text[i] < L'0' || text[i] > L'9')
            return false;
        long value = 0;
        for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        {
            // Stops accumulating once the value has seven digits, so a very long exponent cannot
            // overflow. The remaining digits are still consumed, and 9999999 is far beyond any
            // range accepted later.
            if (value < 1000000)
                value = value * 10 + (text[i] - L'0');
        }
        exponent += negativeExponent ? -value : value;
    }
    if (i != text.size())
        return false;
    // Needed for more than tidiness: scaleDecimal recognises an exact half by a fraction of the
    // single digit 5, which a trailing zero would hide.
    while (!d.digits.empty() && d.digits.back() == '0')
    {
        d.digits.pop_back();
        ++exponent;
    }
    d.exponent = d.digits.empty() ? 0 : exponent;
    *out = d;
    return true;
}

// An integer of either sign up to 2^64 - 1 in magnitude.
struct Integer
{
    // Keeping the sign apart from the magnitude lets one type cover both -2^63 and 2^64 - 1, so
    // signed and unsigned types share the same range check.
    bool negative = false;
    unsigned long long magnitude = 0;
};

// Negates after the conversion to unsigned, so the smallest long long gives 2^63 without signed
// overflow.
Integer fromSigned(long long value)
{
    if (value < 0)
        return {true, 0ull - static_cast<unsigned long long>(value)};
    return {false, static_cast<unsigned long long>(value)};
}

// The decimal times 10^scale rounded half to even; false when it exceeds 2^64 - 1.
bool scaleDecimal(const Decimal& d, int scale, Integer* out)
{
    out->negative = d.negative;
    out->magnitude = 0;
    if (d.digits.empty())
    {
        out->negative = false;
        return true;
    }
    // The number of places the digits must move. "2.5" at scale 0 has shift -1 and splits into 2
    // and 5, an exact half above an even digit, so the result is 2; "3.5" gives 4.
    const long shift = d.exponent + scale;
    std::string whole = d.digits;
    bool roundUp = false;
    if (shift >= 0)
    {
        // 2^64 - 1 has 20 digits, so a longer number cannot fit. Testing before the append also
        // keeps an exponent such as 1e1000000 from building a huge string.
        if (static_cast<long>(whole.size()) + shift > 20)
            return false;
        whole.append(static_cast<size_t>(shift), '0');
    }
    else
    {
        const size_t drop = static_cast<size_t>(-shift);
        std::string fraction;
        // The value is below 1, and the zeros between the point and the first digit are put back:
        // 0.05 gives the fraction 05. Its first digit is then 0, so it rounds down.
        if (drop >= whole.size())
        {
            fraction = std::string(drop - whole.size(), '0') + whole;
            whole.clear();
        }
        else
        {
            fraction = whole.substr(whole.size() - drop);
            whole.resize(whole.size() - drop);
        }
        if (fraction[0] > '5')
            roundUp = true;
        else if (fraction[0] == '5')
        {
            // Trailing zeros were dropped, so any further digit makes it more than a half.
            const bool exactHalf = fraction.size() == 1;
            // An empty whole part stands for 0 and counts as even, so 0.5 rounds to 0 and 0.51 to
            // 1.
            const bool odd = !whole.empty() && ((whole.back() - '0') % 2 == 1);
            roundUp = !exactHalf || odd;
        }
    }
    if (whole.size() > 20)
        return false;
    unsigned long long value = 0;
    for (char c : whole)
    {
        const unsigned digit = static_cast<unsigned>(c - '0');
        // Tests before multiplying: value * 10 + digit stays within 2^64 - 1 exactly when value
        // does not exceed this quotient.
        if (value > (std::numeric_limits<unsigned long long>::max() - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    if (roundUp)
    {
        if (value == std::numeric_limits<unsigned long long>::max())
            return false;
        ++value;
    }
    out->magnitude = value;
    // A value rounded away to nothing loses its sign, so -0.4 gives plain 0.
    if (value == 0)
        out->negative = false;
    return true;
}

// A real rounded half to even; false for NaN, infinities and magnitudes of 2^64 or more.
bool roundReal(double value, Integer* out)
{
    if (!std::isfinite(value))
        return false;
    // Works from the next lower whole number for either sign. -2.5 has floor -3 and rest 0.5; -3
    // is odd, so 1 is added and the result is the even -2.
    double r = std::floor(value);
    const double rest = value - r;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(r, 2.0) != 0))
        r += 1;
    // The bound is 2^64, which a double holds exactly. It must be tested before the cast below,
    // since converting a double outside the target range is undefined.
    if (r >= 18446744073709551616.0 || r <= -18446744073709551616.0)
        return false;
    out->negative = r < 0;
    out->magnitude = static_cast<unsigned long long>(std::fabs(r));
    return true;
}

double doubleOf(const Integer& value)
{
    const double m = static_cast<double>(value.magnitude);
    return value.negative ? -m : m;
}

// Whether the value lies in [min, max] (the minimum given as its magnitude, 0 for unsigned).
bool inRange(const Integer& value, unsigned long long minMagnitude, unsigned long long max)
{
    // A signed byte is passed as 128 and 127: -128 is accepted, as 128 <= 128, and +128 is
    // refused.
    return value.negative ? value.magnitude <= minMagnitude : value.magnitude <= max;
}

// ---------------------------------------------------------------------------------------
// Dates: proleptic Gregorian calendar; day 0 is 30 December 1899. The fraction of a negative
// date counts forward from its day's midnight (-1.25 is 29 December 1899, 6:00).

constexpr double kMinDate = -657434.0; // 1 January 100
constexpr double kMaxDate = 2958465.0; // 31 December 9999
// The day number of 1 January 1970. The two calendar functions below count from that day, and this
// offset is added or subtracted to reach the count from 30 December 1899.
constexpr long long kUnixToDate = 25569;

// Days from 1 January 1970 to a date. The year is taken to start in March, so a leap day falls at
// its end and the month lengths follow one formula. For 1970-01-01 the year becomes 1969: era 4,
// year 369 of it and day 306 give 4 * 146097 + 135080 - 719468 = 0. The date must be valid, which
// parseDate checks.
long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Counted from March, five months have 153 days, which (153 * n + 2) / 5 spreads correctly:
    // April is n = 1 and starts after 31 days.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of daysFromCivil, with the same March-based year and 400-year cycles of 146097 days.
// Day 0 becomes 719468, which is era 4 and day 135080 of it, then year 369 and day 306, and so 1
// January 1970.
void civilFromDays(long long z, long long* year, unsigned* month, unsigned* day)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Removes the leap days passed so far before dividing by 365; without these terms, days near
    // the end of a year would land in the next one.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    *day = doy - (153 * mp + 2) / 5 + 1;
    *month = mp < 10 ? mp + 3 : mp - 9;
    *year = static_cast<long long>(yoe) + era * 400 + (*month <= 2);
}

// `month` must lie in 1 to 12, as it indexes the table.
unsigned daysInMonth(long long year, unsigned month)
{
    static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return kDays[month - 1];
}

bool formatDate(DATE date, std::wstring* out)
{
    // The limits are one day wider because a time extends a date away from zero: -657434.75 is
    // still 1 January 100, at 18:00. Written as a negated range so that NaN fails too.
    if (!(date > kMinDate - 1.0 && date < kMaxDate + 1.0))
        return false;
    long long day = static_cast<long long>(std::trunc(date));
    // The size of the fraction is the time of day for either sign: -1.25 gives day -1 and 0.25 *
    // 86400 = 21600 seconds, which is 6:00.
    long long seconds = std::llround(std::fabs(date - std::trunc(date)) * 86400.0);
    // Rounding to whole seconds can reach midnight: 1.999999 gives 86400 seconds, which becomes
    // day 2 at 0:00 instead of hour 24.
    if (seconds >= 86400)
    {
        seconds -= 86400;
        ++day;
    }
    std::string text;
    char buffer[64];
    // Day 0 stands for a time without a date, so 0.5 prints as 12:00:00 PM. A time that is exactly
    // midnight is left out below unless there is no date to print, so 0 gives 12:00:00 AM.
    if (day != 0)
    {
        long long year = 0;
        unsigned month = 0;
        unsigned dayOfMonth = 0;
        civilFromDays(day - kUnixToDate, &year, &month, &dayOfMonth);
        std::snprintf(buffer, sizeof buffer, "%u/%u/%04lld", month, dayOfMonth, year);
        text = buffer;
    }
    if (day == 0 || seconds != 0)
    {
        const int hour = static_cast<int>(seconds / 3600);
        const int minute = static_cast<int>(seconds / 60 % 60);
        const int second = static_cast<int>(seconds % 60);
        std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d %s", hour % 12 == 0 ? 12 : hour % 12, minute,
                      second, hour < 12 ? "AM" : "PM");
        if (!text.empty())
            text += ' ';
        text += buffer;
    }
    *out = widen(text.data(), text.size());
    return true;
}

// Reads an unsigned number at `i`; `digits` receives its length.
bool readNumber(const std::wstring& s, size_t& i, long* value, size_t* digits)
{
    // Reads at most nine digits, so the value cannot overflow, and fails if a tenth follows or if
    // there is none. `i` may have moved on failure, so a caller that fails must not go on reading.
    const size_t start = i;
    long v = 0;
    while (i < s.size() && s[i] >= L'0' && s[i] <= L'9' && i - start < 9)
        v = v * 10 + (s[i++] - L'0');
    if (i == start || (i < s.size() && s[i] >= L'0' && s[i] <= L'9'))
        return false;
    *value = v;
    if (digits != nullptr)
        *digits = i - start;
    return true;
}

void skipBlanks(const std::wstring& s, size_t& i)
{
    while (i < s.size() && vdhost::isWhiteSpace(s[i]))
        ++i;
}

// "M/D/YYYY", "YYYY-MM-DD", either followed by a time, or a time alone: "H:MM[:SS]" with an
// optional AM or PM (without them the hour counts from 0 to 23). Years of one or two digits
// fall in 1930..2029.
bool parseDate(const std::wstring& text, DATE* out)
{
    // Reads the first number before it is known whether it is a month, a year or an hour; the
    // character after it decides. `out` is written only on success.
    size_t i = 0;
    skipBlanks(text, i);
    bool haveDate = false;
    long long dayNumber = 0;
    long first = 0;
    size_t firstDigits = 0;
    const size_t start = i;
    if (!readNumber(text, i, &first, &firstDigits))
        return false;
    if (i < text.size() && (text[i] == L'/' || text[i] == L'-'))
    {
        const wchar_t separator = text[i];
        long second = 0;
        long third = 0;
        size_t thirdDigits = 0;
        ++i;
        // Both separators must be the same, so 1/2-2000 is refused.
        if (!readNumber(text, i, &second, nullptr) || i >= text.size() || text[i] != separator)
            return false;
        ++i;
        if (!readNumber(text, i, &third, &thirdDigits))
            return false;
        long year = 0;
        long month = 0;
        long day = 0;
        size_t yearDigits = 0;
        if (separator == L'-')
        {
            // With dashes the year comes first and must have four digits, so no century is added
            // to it below.
            if (firstDigits != 4)
                return false;
            year = first;
            month = second;
            day = third;
            yearDigits = firstDigits;
        }
        else
        {
            month = first;
            day = second;
            year = third;
            yearDigits = thirdDigits;
        }
        // 29 becomes 2029 and 30 becomes 1930. The number of digits decides, not the value, so
        // 0029 stays 29 and is refused by the next test.
        if (yearDigits <= 2)
            year += year < 30 ? 2000 : 1900;
        // The order matters: the month is checked before daysInMonth uses it as an index.
        if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
            day > static_cast<long>(daysInMonth(year, static_cast<unsigned>(month))))
            return false;
        dayNumber =
            daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixToDate;
        haveDate = true;
        skipBlanks(text, i);
        if (i == text.size())
        {
            *out = static_cast<DATE>(dayNumber);
            return true;
        }
        // Anything left after the date must be a complete time, starting with its hour.
        if (!readNumber(text, i, &first, nullptr))
            return false;
    }
    else
    {
        // No date separator followed, so the same digits are read again as the hour.
        i = start;
        if (!readNumber(text, i, &first, nullptr))
            return false;
    }
    // The time: `first` holds the hour.
    long minute = 0;
    long second = 0;
    // The colon is required, so a bare number such as "5" is not taken for a time.
    if (i >= text.size() || text[i] != L':')
        return false;
    ++i;
    size_t minuteDigits = 0;
    if (!readNumber(text, i, &minute, &minuteDigits) || minuteDigits != 2)
        return false;
    if (i < text.size() && text[i] == L':')
    {
        ++i;
        size_t secondDigits = 0;
        if (!readNumber(text, i, &second, &secondDigits) || secondDigits != 2)
            return false;
    }
    skipBlanks(text, i);
    long hour = first;
    if (i + 2 <= text.size())
    {
        const wchar_t a = text[i];
        const wchar_t m = text[i + 1];
        const bool am = (a == L'A' || a == L'a') && (m == L'M' || m == L'm');
        const bool pm = (a == L'P' || a == L'p') && (m == L'M' || m == L'm');
        if (am || pm)
        {
            if (hour < 1 || hour > 12)
                return false;
            // 12 counts as 0 on the twelve-hour clock: 12 AM gives 0, 12 PM gives 12 and 1 PM
            // gives 13.
            hour = hour % 12 + (pm ? 12 : 0);
            i += 2;
            skipBlanks(text, i);
        }
    }
    // Leftover text fails the whole parse. The numbers were read without a sign, so only upper
    // limits need testing.
    if (i != text.size() || hour > 23 || minute > 59 || second > 59)
        return false;
    const double fraction = static_cast<double>(hour * 3600 + minute * 60 + second) / 86400.0;
    // On days before day 0 the time is subtracted, the form formatDate reads back: 12/29/1899 6:00
    // is day -1 and fraction 0.25, stored as -1.25.
    if (!haveDate)
        *out = fraction;
    else
        *out = dayNumber < 0 ? static_cast<double>(dayNumber) - fraction
                             : static_cast<double>(dayNumber) + fraction;
    return true;
}

// ---------------------------------------------------------------------------------------
// Integer types: the range and the bytes of a value follow from the type's size and sign.

unsigned long long maxOf(const TypeInfo& type)
{
    // A signed byte has 7 value bits and gives 127, an unsigned one gives 255. At 64 bits the
    // shift would be undefined, so that case returns all ones directly.
    const unsigned bits = 8u * type.size - (type.isSigned ? 1u : 0u);
    return bits >= 64 ? ~0ull : (1ull << bits) - 1;
}

// Whether `value` lies in [-(max + 1), max] for a signed type, [0, max] for an unsigned one.
bool fits(const Integer& value, const TypeInfo& type)
{
    const unsigned long long max = maxOf(type);
    return inRange(value, type.isSigned ? max + 1 : 0, max);
}

// Copies just the bytes of the type into a zeroed 64-bit value; on a little-endian machine these
// are its low bytes. For VT_I2 holding -2 the bits 0xFFFE are shifted left by 48 and back, which
// spreads the sign.
Integer loadInteger(const VARIANT& v, const TypeInfo& type)
{
    unsigned long long bits = 0;
    std::memcpy(&bits, &v.llVal, type.size);
    if (!type.isSigned)
        return {false, bits};
    const unsigned unused = 64 - 8u * type.size;
    return fromSigned(static_cast<long long>(bits << unused) >> unused); // sign-extended
}

// Stores `value` (which fits the type) as its two's complement low-order bytes.
void storeInteger(VARIANT* v, const TypeInfo& type, const Integer& value)
{
    // A negative value becomes its two's complement in 64 bits, whose low bytes are also right for
    // the narrower types. Bytes beyond the type's size are not written; convert has zeroed them
    // beforehand.
    const unsigned long long bits = value.negative ? 0ull - value.magnitude : value.magnitude;
    std::memcpy(&v->llVal, &bits, type.size);
}

// The value must already fit a signed 64-bit integer; currencyOf checks that with currencyFits.
LONGLONG signedOf(const Integer& value)
{
    return value.negative ? static_cast<LONGLONG>(0ull - value.magnitude)
                          : static_cast<LONGLONG>(value.magnitude);
}

// ---------------------------------------------------------------------------------------
// Conversion. The source is read into a Value of its kind (borrowing its text), then written
// as the destination type. Each function below states how every kind converts to one kind
// of destination.

struct Value
{
    Kind kind = Kind::Empty;
    Integer integer;     // Integer and Error
    double real = 0;     // Real and Date
    bool single = false; // a VT_R4 source: printed with 7 digits
    LONGLONG currency = 0;
    bool flag = false;
    // Borrowed from the source variant and not freed with the Value, so the source must stay
    // intact until the conversion is done.
    BSTR text = nullptr;
};

// Reads a variant (already dereferenced) into a Value; false for types not converted.
bool readValue(const VARIANT& v, Value* out)
{
    const TypeInfo* type = typeOf(v.vt);
    // Array types are not in the table either, so they fail here and the caller picks the error
    // code.
    if (type == nullptr)
        return false;
    Value value;
    value.kind = type->kind;
    switch (type->kind)
    {
    case Kind::Integer:
    case Kind::Error:
        value.integer = loadInteger(v, *type);
        break;
    case Kind::Real:
        value.single = v.vt == VT_R4;
        value.real = value.single ? v.fltVal : v.dblVal;
        break;
    case Kind::Date:
        value.real = v.date;
        break;
    case Kind::Currency:
        value.currency = v.cyVal.int64;
        break;
    case Kind::Bool:
        value.flag = v.boolVal != VARIANT_FALSE;
        break;
    case Kind::Text:
        value.text = v.bstrVal;
        break;
    case Kind::Empty:
    case Kind::Null:
        break;
    }
    *out = value;
    return true;
}

// The conversions to numbers, dates and booleans below take the source as a number: Empty
// reads as 0 and a boolean as -1 or 0; text is read as a decimal number, exactly, before any
// rounding.
Value numberOf(const Value& value)
{
    // Real, currency, date, text, error and Null values pass through unchanged; text is parsed
    // later by the function for the destination kind.
    if (value.kind != Kind::Empty && value.kind != Kind::Bool)
        return value;
    Value number;
    number.kind = Kind::Integer;
    // Empty skips this and keeps the default integer 0.
    if (value.kind == Kind::Bool && value.flag)
        number.integer = {true, 1};
    return number;
}

HRESULT decimalOfText(BSTR text, Decimal* out)
{
    return parseDecimal(trimmedText(text), out) ? S_OK : DISP_E_TYPEMISMATCH;
}

// Rounded half to even.
HRESULT integerOf(const Value& number, Integer* out)
{
    Decimal d;
    switch (number.kind)
    {
    case Kind::Integer:
    case Kind::Error:
        *out = number.integer;
        return S_OK;
    case Kind::Real:
    case Kind::Date:
        return roundReal(number.real, out) ? S_OK : DISP_E_OVERFLOW;
    case Kind::Currency:
    {
        // Treated as a decimal with four places so that it shares the exact rounding. 2.5 is
        // stored as 25000, which becomes the digits 25 with exponent -1 and rounds to 2. The zeros
        // are stripped because scaleDecimal needs that to see an exact half.
        const Integer scaled = fromSigned(number.currency);
        d.negative = scaled.negative;
        d.digits = scaled.magnitude == 0 ? std::string() : std::to_string(scaled.magnitude);
        d.exponent = -4;
        while (!d.digits.empty() && d.digits.back() == '0')
        {
            d.digits.pop_back();
            ++d.exponent;
        }
        break;
    }
    case Kind::Text:
        if (FAILED(decimalOfText(number.text, &d)))
            return DISP_E_TYPEMISMATCH;
        break;
    default:
        return DISP_E_TYPEMISMATCH;
    }
    return scaleDecimal(d, 0, out) ? S_OK : DISP_E_OVERFLOW;
}

HRESULT realOfText(BSTR text, double* out)
{
    Decimal d;
    if (FAILED(decimalOfText(text, &d)))
        return DISP_E_TYPEMISMATCH;
    if (d.digits.empty())
    {
        *out = 0;
        return S_OK;
    }
    // Rebuilds the number in a form from_chars accepts, without a plus sign: "+1.50" becomes
    // 15e-1. The conversion does not depend on the locale.
    const std::string canonical = (d.negative ? "-" : "") + d.digits + "e" + std::to_string(d.exponent);
    double value = 0;
    const auto result = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    if (result.ec == std::errc::result_out_of_range)
    {
        // Underflow reads as zero; overflow is an error.
        if (d.exponent + static_cast<long>(d.digits.size()) < 0)
        {
            *out = 0;
            return S_OK;
        }
        return DISP_E_OVERFLOW;
    }
    if (result.ec != std::errc())
        return DISP_E_TYPEMISMATCH;
    *out = value;
    return S_OK;
}

// Empty and booleans must have gone through numberOf first; as they stand, they are refused like
// Null and error codes.
HRESULT realOf(const Value& number, double* out)
{
    switch (number.kind)
    {
    case Kind::Integer:
        *out = doubleOf(number.integer);
        return S_OK;
    case Kind::Real:
    case Kind::Date:
        *out = number.real;
        return S_OK;
    case Kind::Currency:
        *out = static_cast<double>(number.currency) / 10000.0;
        return S_OK;
    case Kind::Text:
        return realOfText(number.text, out);
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

bool currencyFits(const Integer& value)
{
    // Currency is a signed 64-bit count of ten-thousandths, so the limits are those of LONGLONG.
    return inRange(value, 0x8000000000000000ull, 0x7FFFFFFFFFFFFFFFull);
}

// Four decimals, rounded half to even.
HRESULT currencyOf(const Value& number, LONGLONG* out)
{
    Integer scaled;
    Decimal d;
    switch (number.kind)
    {
    case Kind::Currency:
        *out = number.currency;
        return S_OK;
    case Kind::Integer:
        // Keeps the multiplication by 10000 within 64 unsigned bits; the tighter signed limit is
        // tested at the end for all sources that were scaled.
        if (number.integer.magnitude > 0xFFFFFFFFFFFFFFFFull / 10000)
            return DISP_E_OVERFLOW;
        scaled = {number.integer.negative, number.integer.magnitude * 10000};
        break;
    case Kind::Real:
    case Kind::Date:
        if (!roundReal(number.real * 10000.0, &scaled))
            return DISP_E_OVERFLOW;
        break;
    case Kind::Text:
        if (FAILED(decimalOfText(number.text, &d)))
            return DISP_E_TYPEMISMATCH;
        // Text is scaled from its exact digits, without going through a double: "1.23455" becomes
        // 12345.5 and rounds to 12346, that is 1.2346.
        if (!scaleDecimal(d, 4, &scaled))
            return DISP_E_OVERFLOW;
        break;
    default:
        return DISP_E_TYPEMISMATCH;
    }
    if (!currencyFits(scaled))
        return DISP_E_OVERFLOW;
    *out = signedOf(scaled);
    return S_OK;
}

// "true" or "false" in any case of the ASCII letters.
bool equalsAsciiNoCase(const std::wstring& text, const wchar_t* word)
{
    // `word` must be given in lower case, since only the letters of `text` are folded.
    const size_t n = std::wcslen(word);
    if (text.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
    {
        wchar_t c = text[i];
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != word[i])
            return false;
    }
    return true;
}

// Text is "true" or "false" or a number; any number but zero is TRUE.
HRESULT boolOf(const Value& number, bool* out)
{
    // The words are tried before the number. A decimal without digits is zero, so "0.00" is FALSE
    // and "0.001" is TRUE.
    if (number.kind == Kind::Text)
    {
        const std::wstring text = trimmedText(number.text);
        Decimal d;
        if (equalsAsciiNoCase(text, L"true"))
            *out = true;
        else if (equalsAsciiNoCase(text, L"false"))
            *out = false;
        else if (parseDecimal(text, &d))
            *out = !d.digits.empty();
        else
            return DISP_E_TYPEMISMATCH;
        return S_OK;
    }
    // The value is compared without rounding, so 0.1 is TRUE.
    double d = 0;
    const HRESULT hr = realOf(number, &d);
    if (SUCCEEDED(hr))
        *out = d != 0;
    return hr;
}

// Takes the original value and not the result of numberOf, so that Empty gives an empty text
// instead of "0" and a boolean can give a word.
HRESULT textOf(const Value& value, USHORT flags, std::wstring* out)
{
    switch (value.kind)
    {
    case Kind::Empty:
        out->clear();
        return S_OK;
    case Kind::Integer:
        *out = value.integer.negative ? L"-" + formatUnsigned(value.integer.magnitude)
                                      : formatUnsigned(value.integer.magnitude);
        return S_OK;
    case Kind::Real:
        *out = formatReal(value.real, value.single ? 7 : 15);
        return S_OK;
    case Kind::Date:
        return formatDate(value.real, out) ? S_OK : E_INVALIDARG;
    case Kind::Currency:
        *out = formatCurrency(value.currency);
        return S_OK;
    case Kind::Bool:
        // Either flag gives the same English words; without them TRUE prints as its numeric value
        // -1.
        if (flags & (VARIANT_ALPHABOOL | VARIANT_LOCALBOOL))
            *out = value.flag ? L"True" : L"False";
        else
            *out = value.flag ? L"-1" : L"0";
        return S_OK;
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

// Text is read as a date; numbers must lie in the calendar's range.
HRESULT dateOf(const Value& number, DATE* out)
{
    if (number.kind == Kind::Text)
        return parseDate(trimmedText(number.text), out) ? S_OK : DISP_E_TYPEMISMATCH;
    double d = 0;
    const HRESULT hr = realOf(number, &d);
    if (FAILED(hr))
        return hr;
    // Allows any time on the first and the last day, as formatDate does, and refuses NaN because
    // the range test is negated.
    if (!(d > kMinDate - 1.0 && d < kMaxDate + 1.0))
        return DISP_E_OVERFLOW;
    *out = d;
    return S_OK;
}

// Writes `value` as type `vt` into `result` (which receives ownership of any new BSTR).
HRESULT convert(const Value& value, USHORT flags, VARTYPE vt, VARIANT* result)
{
    // The result stays VT_EMPTY until the end, so after a failure the caller can clear it without
    // freeing anything. Zeroing the value leaves no stale bytes beside a narrow type.
    VariantInit(result);
    result->llVal = 0;
    const TypeInfo* target = typeOf(vt);
    if (target == nullptr)
        return DISP_E_BADVARTYPE;
    // Null becomes nothing but Null; Empty becomes Null or a zero of any type.
    if (value.kind == Kind::Null && target->kind != Kind::Null)
        return DISP_E_TYPEMISMATCH;
    const Value number = numberOf(value);
    HRESULT hr = S_OK;
    switch (target->kind)
    {
    case Kind::Empty:
        // Any source except Null may become Empty; its value is dropped.
        return S_OK;
    case Kind::Null:
        if (value.kind != Kind::Empty && value.kind != Kind::Null)
            return DISP_E_TYPEMISMATCH;
        break;
    case Kind::Integer:
    case Kind::Error:
    {
        // Error codes are made from integers only.
        if (target->kind == Kind::Error && value.kind != Kind::Integer)
            return DISP_E_TYPEMISMATCH;
        Integer n;
        if (value.kind == Kind::Bool && value.flag && !target->isSigned)
            n = {false, maxOf(*target)}; // TRUE is -1, which an unsigned type holds as all ones
        else if (FAILED(hr = integerOf(number, &n)))
            return hr;
        // The numeric value has been rounded by now, so 255.4 fits VT_UI1 while 300 and -1 do not.
        if (!fits(n, *target))
            return DISP_E_OVERFLOW;
        storeInteger(result, *target, n);
        break;
    }
    case Kind::Real:
    {
        double d = 0;
        hr = realOf(number, &d);
        if (FAILED(hr))
            return hr;
        // Too large a number for VT_R4 is refused, infinity included, instead of being stored as
        // infinity. NaN compares false and passes through.
        if (vt == VT_R8)
            result->dblVal = d;
        else if (std::fabs(d) > std::numeric_limits<float>::max())
            return DISP_E_OVERFLOW;
        else
            result->fltVal = static_cast<float>(d);
        break;
    }
    case Kind::Date:
        hr = dateOf(number, &result->date);
        break;
    case Kind::Currency:
        hr = currencyOf(number, &result->cyVal.int64);
        break;
    case Kind::Bool:
    {
        bool b = false;
        hr = boolOf(number, &b);
        result->boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    }
    case Kind::Text:
    {
        std::wstring text;
        hr = textOf(value, flags, &text);
        if (FAILED(hr))
            return hr;
        result->bstrVal = allocText(text);
        if (result->bstrVal == nullptr)
            return E_OUTOFMEMORY;
        break;
    }
    }
    if (FAILED(hr))
        return hr;
    // Set last, because from here on clearing the variant would free the string it holds.
    result->vt = vt;
    return S_OK;
}

// A borrowed view of what a VT_BYREF variant points at.
HRESULT dereference(const VARIANT& src, VARIANT* view)
{
    // The view shares strings and arrays with the source, so it must not be cleared.
    if (!(src.vt & VT_BYREF))
    {
        *view = src;
        return S_OK;
    }
    if (src.byref == nullptr)
        return E_INVALIDARG;
    const unsigned base = src.vt & VT_TYPEMASK;
    if (base == VT_VARIANT)
    {
        // One level is followed: a reference to a variant that is itself a reference is refused.
        if (src.pvarVal->vt & VT_BYREF)
            return E_INVALIDARG;
        *view = *src.pvarVal;
        return S_OK;
    }
    VariantInit(view);
    view->vt = static_cast<VARTYPE>(base);
    // The source type has been validated and VT_VARIANT is handled above, so the size is between 1
    // and 8 bytes and fits the value field.
    std::memcpy(&view->llVal, src.byref, elementSize(base));
    return S_OK;
}
} // namespace

// -------------------------------------------------------------------------------------------
// BSTR

BSTR SysAllocString(const OLECHAR* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t length = std::wcslen(text);
    if (length > kMaxBstrBytes / sizeof(OLECHAR))
        return nullptr;
    return SysAllocStringLen(text, static_cast<UINT>(length));
}

// `length` counts characters, and embedded NULs are copied as they are. A null `text` gives a
// string of that length filled with zeros.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    // Must precede the multiplication, whose result is narrowed to UINT below.
    if (length > kMaxBstrBytes / sizeof(OLECHAR))
        return nullptr;
    return allocBytes(text, static_cast<UINT>(length * sizeof(OLECHAR)));
}

// The length is in bytes and need not be a whole number of characters; the exact value is kept in
// the prefix.
BSTR SysAllocStringByteLen(LPCSTR bytes, UINT length)
{
    return allocBytes(bytes, length);
}

INT SysReAllocString(BSTR* bstr, const OLECHAR* text)
{
    if (bstr == nullptr)
        return FALSE;
    // The new string is made before the old one is freed, so `text` may point into the old one and
    // a failure leaves it unchanged. A null `text` is no failure here: it sets the string to null.
    BSTR fresh = SysAllocString(text);
    if (text != nullptr && fresh == nullptr)
        return FALSE;
    SysFreeString(*bstr);
    *bstr = fresh;
    return TRUE;
}

INT SysReAllocStringLen(BSTR* bstr, const OLECHAR* text, UINT length)
{
    if (bstr == nullptr)
        return FALSE;
    BSTR fresh = SysAllocStringLen(text, length);
    // Unlike SysReAllocString, a null `text` asks for a zero-filled string, so a null result can
    // only mean failure.
    if (fresh == nullptr)
        return FALSE;
    SysFreeString(*bstr);
    *bstr = fresh;
    return TRUE;
}

void SysFreeString(BSTR bstr)
{
    if (bstr != nullptr)
        std::free(reinterpret_cast<unsigned char*>(bstr) - kPrefix);
}

UINT SysStringByteLen(BSTR bstr)
{
    if (bstr == nullptr)
        return 0;
    UINT32 length = 0;
    std::memcpy(&length, reinterpret_cast<unsigned char*>(bstr) - kPrefix, kPrefix);
    return length;
}

// Rounds down: a string of 5 bytes with a 4-byte OLECHAR counts as one character.
UINT SysStringLen(BSTR bstr)
{
    return SysStringByteLen(bstr) / sizeof(OLECHAR);
}

// -------------------------------------------------------------------------------------------
// VARIANT

void VariantInit(VARIANTARG* var)
{
    // Sets the type alone and releases nothing, so it is meant for memory that holds no live
    // value; a string held there would leak.
    if (var != nullptr)
        var->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANTARG* var)
{
    if (var == nullptr)
        return E_INVALIDARG;
    if (!isValidVariantType(var->vt))
        return DISP_E_BADVARTYPE;
    // A reference does not own what it points at, so clearing it just forgets the pointer.
    if ((var->vt & VT_BYREF) == 0)
    {
        if (var->vt & VT_ARRAY)
        {
            // A locked array cannot be destroyed; the error is returned and the variant keeps its
            // type and its array.
            const HRESULT hr = SafeArrayDestroy(var->parray);
            if (FAILED(hr))
                return hr;
        }
        else if (var->vt == VT_BSTR)
            SysFreeString(var->bstrVal);
    }
    var->vt = VT_EMPTY;
    return S_OK;
}

HRESULT VariantCopy(VARIANTARG* dest, const VARIANTARG* src)
{
    if (dest == nullptr || src == nullptr)
        return E_INVALIDARG;
    if (dest == src)
        return S_OK;
    if (!isValidVariantType(src->vt))
        return DISP_E_BADVARTYPE;
    // The copy is completed before the destination is cleared, so a failure leaves the destination
    // as it was, and `src` may lie inside an array the destination owns.
    VARIANT copy = *src;
    HRESULT hr = S_OK;
    if ((src->vt & VT_BYREF) == 0) // a reference copies as its pointer
    {
        if (src->vt & VT_ARRAY)
            hr = SafeArrayCopy(src->parray, &copy.parray);
        else if (src->vt == VT_BSTR)
            hr = copyBstr(src->bstrVal, &copy.bstrVal);
    }
    // The temporary must not be cleared here: after a failed string copy it still holds the
    // source's own pointer.
    if (FAILED(hr))
        return hr;
    // Fails when the destination holds a locked array; the finished copy then has no owner and is
    // released.
    hr = VariantClear(dest);
    if (FAILED(hr))
    {
        VariantClear(&copy);
        return hr;
    }
    *dest = copy;
    return S_OK;
}

// Converts `src` to `vt` and stores it in `dest`, which may be the same variant. The locale is
// ignored, since number and date texts have one fixed form here. On failure the destination is not
// changed.
HRESULT VariantChangeTypeEx(VARIANTARG* dest, const VARIANTARG* src, LCID, USHORT flags, VARTYPE vt)
{
    if (dest == nullptr || src == nullptr)
        return E_INVALIDARG;
    if (!isValidVariantType(src->vt))
        return DISP_E_BADVARTYPE;
    // Equal types, arrays and references included, are copied without conversion.
    if (src->vt == vt)
        return VariantCopy(dest, src);
    // Arrays and references are not possible targets of a conversion; a valid array type is
    // reported as a mismatch and the rest as a bad type.
    if (typeOf(vt) == nullptr)
        return (vt & VT_ARRAY) && isValidVariantType(vt) ? DISP_E_TYPEMISMATCH : DISP_E_BADVARTYPE;
    if (src->vt & VT_ARRAY)
        return DISP_E_TYPEMISMATCH;

    VARIANT view;
    HRESULT hr = dereference(*src, &view);
    if (FAILED(hr))
        return hr;
    // What a reference points at copies as it is when it has the type asked for.
    if (view.vt == vt)
        return VariantCopy(dest, &view);
    Value value;
    // A reference can lead to a variant holding an array, which passed the earlier array test and
    // is caught here.
    if (!readValue(view, &value))
        return (view.vt & VT_ARRAY) ? DISP_E_TYPEMISMATCH : DISP_E_BADVARTYPE;
    VARIANT result;
    hr = convert(value, flags, vt, &result);
    if (FAILED(hr))
    {
        VariantClear(&result);
        return hr;
    }
    // The source has been read in full, so the destination may be the source itself.
    hr = VariantClear(dest);
    if (FAILED(hr))
    {
        VariantClear(&result);
        return hr;
    }
    *dest = result;
    return S_OK;
}

HRESULT VariantChangeType(VARIANTARG* dest, const VARIANTARG* src, USHORT flags, VARTYPE vt)
{
    return VariantChangeTypeEx(dest, src, LOCALE_USER_DEFAULT, flags, vt);
}

// -------------------------------------------------------------------------------------------
// SAFEARRAY

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, const SAFEARRAYBOUND* bounds)
{
    // The dimension count is stored in a USHORT, hence the limit. A type without an element size,
    // such as VT_EMPTY, is refused too.
    if (cDims == 0 || cDims > 0xFFFF || bounds == nullptr || elementSize(vt) == 0)
        return nullptr;
    SAFEARRAY* psa = allocDescriptor(vt, cDims);
    if (psa == nullptr)
        return nullptr;
    // Callers list the first dimension first, the descriptor stores it last: bounds of 3 and 4
    // elements end up as rgsabound[1] and rgsabound[0]. The index and redim functions depend on
    // this order.
    for (UINT i = 0; i < cDims; ++i)
        psa->rgsabound[cDims - 1 - i] = bounds[i];
    size_t inner = 0;
    size_t total = 0;
    if (!countElements(psa, &inner, &total))
    {
        freeDescriptor(psa);
        return nullptr;
    }
    if (!allocData(psa, total))
    {
        freeDescriptor(psa);
        return nullptr;
    }
    return psa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG cElements)
{
    const SAFEARRAYBOUND bound = {cElements, lowerBound};
    return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa)
{
    if (psa == nullptr)
        return S_OK;
    // A lock means somebody may hold a pointer into the data, so nothing is released while one is
    // left.
    if (psa->cLocks > 0)
        return DISP_E_ARRAYISLOCKED;
    // The elements must go first, as the pointers they own are stored in the data freed next.
    releaseElements(psa, 0, totalElements(psa));
    std::free(psa->pvData);
    freeDescriptor(psa);
    return S_OK;
}

// Locks are counted, and each needs its own SafeArrayUnlock. While the count is above 0,
// SafeArrayDestroy and SafeArrayRedim refuse to work, which keeps pvData in place.
HRESULT SafeArrayLock(SAFEARRAY* psa)
{
    if (psa == nullptr)
        return E_INVALIDARG;
    if (psa->cLocks >= 0xFFFF)
        return E_UNEXPECTED;
    ++psa->cLocks;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* psa)
{
    if (psa == nullptr)
        return E_INVALIDARG;
    if (psa->cLocks == 0)
        return E_UNEXPECTED;
    --psa->cLocks;
    return S_OK;
}

// Locks before handing out the pointer, so each success must be paired with SafeArrayUnaccessData.
// For an array without elements the pointer is null even though the call succeeds.
HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** data)
{
    if (psa == nullptr || data == nullptr)
        return E_INVALIDARG;
    const HRESULT hr = SafeArrayLock(psa);
    if (FAILED(hr))
        return hr;
    *data = psa->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa)
{
    return SafeArrayUnlock(psa);
}

UINT SafeArrayGetDim(SAFEARRAY* psa)
{
    return psa == nullptr ? 0 : psa->cDims;
}

UINT SafeArrayGetElemsize(SAFEARRAY* psa)
{
    return psa == nullptr ? 0 : psa->cbElements;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* lowerBound)
{
    if (lowerBound == nullptr)
        return E_INVALIDARG;
    const SAFEARRAYBOUND* bound = nullptr;
    const HRESULT hr = boundOf(psa, nDim, &bound);
    if (SUCCEEDED(hr))
        *lowerBound = bound->lLbound;
    return hr;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* upperBound)
{
    if (upperBound == nullptr)
        return E_INVALIDARG;
    const SAFEARRAYBOUND* bound = nullptr;
    const HRESULT hr = boundOf(psa, nDim, &bound);
    // Lower bound 1 with 3 elements gives 1 + 3 - 1 = 3. An empty dimension gives one less than
    // its lower bound.
    if (SUCCEEDED(hr))
        *upperBound = static_cast<LONG>(static_cast<long long>(bound->lLbound) + bound->cElements - 1);
    return hr;
}

// A BSTR or VARIANT element comes back as a new copy; whatever `value` held is ignored, as in
// Windows.
HRESULT SafeArrayGetElement(SAFEARRAY* psa, const LONG* indices, void* value)
{
    if (psa == nullptr || indices == nullptr || value == nullptr)
        return E_INVALIDARG;
    void* element = nullptr;
    const HRESULT hr = elementOf(psa, indices, &element);
    if (FAILED(hr))
        return hr;
    // The caller owns the copy and must free the string or clear the variant.
    return copyElement(psa, element, value);
}

// The element is replaced only once its copy has been made.
HRESULT SafeArrayPutElement(SAFEARRAY* psa, const LONG* indices, const void* value)
{
    if (psa == nullptr || indices == nullptr)
        return E_INVALIDARG;
    void* element = nullptr;
    HRESULT hr = elementOf(psa, indices, &element);
    if (FAILED(hr))
        return hr;
    if (psa->fFeatures & FADF_BSTR)
    {
        BSTR copy = nullptr;
        // For string arrays `value` is the BSTR itself and not a pointer to one, unlike in
        // SafeArrayGetElement, which writes through a BSTR*. A null value stores a null string.
        hr = copyBstr(static_cast<BSTR>(const_cast<void*>(value)), &copy);
        if (FAILED(hr))
            return hr;
        BSTR* slot = static_cast<BSTR*>(element);
        SysFreeString(*slot);
        *slot = copy;
        return S_OK;
    }
    if (value == nullptr)
        return E_INVALIDARG;
    // VariantCopy finishes its copy before it clears the old element, which gives variants the
    // same guarantee as the strings above.
    if (psa->fFeatures & FADF_VARIANT)
        return VariantCopy(static_cast<VARIANT*>(element), static_cast<const VARIANT*>(value));
    std::memcpy(element, value, psa->cbElements);
    return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** copy)
{
    if (copy == nullptr)
        return E_INVALIDARG;
    *copy = nullptr;
    if (psa == nullptr)
        return S_OK;
    VARTYPE vt = VT_EMPTY;
    HRESULT hr = SafeArrayGetVartype(psa, &vt);
    if (FAILED(hr))
        return hr;
    // The copy gets its element size from the type, so a source whose stored size differs cannot
    // be copied element by element.
    if (elementSize(vt) != psa->cbElements)
        return E_INVALIDARG;
    SAFEARRAY* result = allocDescriptor(vt, psa->cDims);
    if (result == nullptr)
        return E_OUTOFMEMORY;
    // Both descriptors use the reversed order, so the bounds are copied straight across. The lock
    // count is not copied, and the new array starts unlocked.
    for (UINT i = 0; i < psa->cDims; ++i)
        result->rgsabound[i] = psa->rgsabound[i];
    const size_t total = totalElements(psa);
    if (!allocData(result, total))
    {
        freeDescriptor(result);
        return E_OUTOFMEMORY;
    }
    hr = copyElements(psa, result, total);
    if (FAILED(hr))
    {
        // Slots not yet copied are still zero, so destroying the partial array releases just the
        // finished copies.
        SafeArrayDestroy(result);
        return hr;
    }
    *copy = result;
    return S_OK;
}

HRESULT SafeArrayRedim(SAFEARRAY* psa, const SAFEARRAYBOUND* lastBound)
{
    if (psa == nullptr || lastBound == nullptr)
        return E_INVALIDARG;
    if (psa->cLocks > 0)
        return DISP_E_ARRAYISLOCKED;
    size_t inner = 0;
    size_t oldTotal = 0;
    countElements(psa, &inner, &oldTotal);
    // Kept so that the array can be put back unchanged if the new size is refused or memory runs
    // out.
    const SAFEARRAYBOUND oldBound = psa->rgsabound[0];
    psa->rgsabound[0] = *lastBound;
    size_t newTotal = 0;
    if (!countElements(psa, &inner, &newTotal))
    {
        psa->rgsabound[0] = oldBound;
        return E_OUTOFMEMORY;
    }
    void* data = nullptr;
    if (newTotal != 0)
    {
        data = std::calloc(newTotal, psa->cbElements);
        if (data == nullptr)
        {
            psa->rgsabound[0] = oldBound;
            return E_OUTOFMEMORY;
        }
    }
    // Elements keep their places: the last dimension varies slowest, so the data is cut or
    // extended at its end.
    const size_t kept = oldTotal < newTotal ? oldTotal : newTotal;
    // Moves the elements as raw bytes, so ownership of their strings and variants passes to the
    // new block. The kept elements must therefore not be released in the old one.
    if (kept != 0)
        std::memcpy(data, psa->pvData, kept * psa->cbElements);
    // Frees what the cut elements own while the old data is still attached. Shrinking a 3 by 4
    // array to 3 by 2 keeps elements 0 to 5 and releases 6 to 11.
    if (oldTotal > kept)
        releaseElements(psa, kept, oldTotal - kept);
    std::free(psa->pvData);
    psa->pvData = data;
    return S_OK;
}

HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* vt)
{
    if (psa == nullptr || vt == nullptr)
        return E_INVALIDARG;
    // The header is read only when the flag says it exists; otherwise the string and variant flags
    // identify those two types, and other arrays have no known type.
    if (psa->fFeatures & FADF_HAVEVARTYPE)
        *vt = headerType(psa);
    else if (psa->fFeatures & FADF_BSTR)
        *vt = VT_BSTR;
    else if (psa->fFeatures & FADF_VARIANT)
        *vt = VT_VARIANT;
    else
        return E_INVALIDARG;
    return S_OK;
}

// -------------------------------------------------------------------------------------------

namespace vdhost
{
// The texts are constants and must not be freed. A code that is not listed, S_FALSE among them,
// gives null, so the caller needs its own fallback.
const wchar_t* automationErrorMessage(HRESULT hr)
{
    switch (hr)
    {
    case S_OK:
        return L"The operation completed successfully.";
    case DISP_E_PARAMNOTFOUND:
        return L"Parameter not found.";
    case DISP_E_TYPEMISMATCH:
        return L"Type mismatch.";
    case DISP_E_BADVARTYPE:
        return L"Bad variable type.";
    case DISP_E_OVERFLOW:
        return L"Out of present range.";
    case DISP_E_BADINDEX:
        return L"Invalid index.";
    case DISP_E_ARRAYISLOCKED:
        return L"Memory is locked.";
    case E_NOTIMPL:
        return L"Not implemented";
    case E_NOINTERFACE:
        return L"No such interface supported";
    case E_POINTER:
        return L"Invalid pointer";
    case E_ABORT:
        return L"Operation aborted";
    case E_FAIL:
        return L"Unspecified error";
    case E_UNEXPECTED:
        return L"Catastrophic failure";
    case E_ACCESSDENIED:
        return L"Access is denied.";
    case E_OUTOFMEMORY:
        return L"Not enough memory resources are available to complete this operation.";
    case E_INVALIDARG:
        return L"The parameter is incorrect.";
    default:
        return nullptr;
    }
}

namespace
{
bool arraysEqual(SAFEARRAY* a, SAFEARRAY* b)
{
    if (a == b)
        return true;
    // Reached only for two different pointers, so one null array differs from any other array,
    // even an empty one.
    if (a == nullptr || b == nullptr || a->cDims != b->cDims || a->cbElements != b->cbElements ||
        (a->fFeatures & (FADF_BSTR | FADF_VARIANT)) != (b->fFeatures & (FADF_BSTR | FADF_VARIANT)))
        return false;
    for (UINT i = 0; i < a->cDims; ++i)
    {
        // Lower bounds count as part of the value: the same elements numbered from 0 and from 1
        // are not equal.
        if (a->rgsabound[i].cElements != b->rgsabound[i].cElements ||
            a->rgsabound[i].lLbound != b->rgsabound[i].lLbound)
            return false;
    }
    const size_t total = totalElements(a);
    for (size_t i = 0; i < total; ++i)
    {
        // Strings compare by content and variants recursively; other elements compare as raw
        // bytes. In an array of reals 0.0 and -0.0 therefore differ, and NaNs with the same bits
        // are equal, unlike the single reals in variantsEqual.
        const void* x = elementAt(a, i);
        const void* y = elementAt(b, i);
        if (a->fFeatures & FADF_BSTR)
        {
            if (!bstrsEqual(*static_cast<const BSTR*>(x), *static_cast<const BSTR*>(y)))
                return false;
        }
        else if (a->fFeatures & FADF_VARIANT)
        {
            if (!variantsEqual(*static_cast<const VARIANT*>(x), *static_cast<const VARIANT*>(y)))
                return false;
        }
        else if (std::memcmp(x, y, a->cbElements) != 0)
            return false;
    }
    return true;
}
} // namespace

// Compares without converting: the number 5 as VT_I2 and as VT_I4 is not equal. A variant equals
// itself even when it holds NaN, because the addresses are compared first.
bool variantsEqual(const VARIANT& a, const VARIANT& b)
{
    if (&a == &b)
        return true;
    if (a.vt != b.vt)
        return false;
    // References are equal when they point at the same place; what they point at is not looked at.
    if (a.vt & VT_BYREF)
        return a.byref == b.byref;
    if (a.vt & VT_ARRAY)
        return arraysEqual(a.parray, b.parray);
    const TypeInfo* type = typeOf(a.vt);
    if (type == nullptr)
        return false;
    switch (type->kind)
    {
    case Kind::Empty:
    case Kind::Null:
        return true;
    case Kind::Real:
        // Uses the floating-point comparison, so 0.0 equals -0.0 and NaN in two variants is
        // unequal.
        return a.vt == VT_R4 ? a.fltVal == b.fltVal : a.dblVal == b.dblVal;
    case Kind::Date:
        return a.date == b.date;
    case Kind::Text:
        return bstrsEqual(a.bstrVal, b.bstrVal);
    default:
        // Integers, currency, booleans and error codes: the bytes of the value.
        return std::memcmp(&a.llVal, &b.llVal, type->size) == 0;
    }
}
} // namespace vdhost
