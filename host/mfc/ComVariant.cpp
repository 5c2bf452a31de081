/*
 * Implements COM string and variant wrappers that report failure by throwing _com_error. A _bstr_t
 * points to a reference-counted block owning one BSTR: copies share the block, assigning text
 * moves to a new one, and a null block stands for no text. A _variant_t is itself the VARIANT and
 * owns what it holds, handing work to the automation calls and the vdhost helpers and passing
 * their HRESULTs through check. Text crosses between the two types as a freshly allocated BSTR
 * whose ownership moves with it.
 */
#include "mfc/ComVariant.h"

#include "mfc/VariantCore.h"
#include "win/WinString.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace
{
// Only failure codes throw: FAILED tests for a negative value, so S_FALSE (1) passes as success.
void check(HRESULT hr)
{
    if (FAILED(hr))
        _com_issue_error(hr);
}

// `length` characters of `text`, or `length` NULs for a null `text`.
BSTR allocOrThrow(const wchar_t* text, size_t length)
{
    // SysAllocStringLen takes a 32-bit count, so a larger length would be cut short by the cast
    // below.
    if (length > 0xFFFFFFFFu)
        _com_issue_error(E_OUTOFMEMORY);
    BSTR result = SysAllocStringLen(text, static_cast<UINT>(length));
    if (result == nullptr)
        _com_issue_error(E_OUTOFMEMORY);
    return result;
}

// Null for a null `text`.
BSTR fromWide(const wchar_t* text)
{
    BSTR result = nullptr;
    check(vdhost::copyText(text, text == nullptr ? 0 : std::wcslen(text), &result));
    return result;
}

// Null stays a null BSTR, while "" becomes an allocated BSTR of length 0. The caller owns the
// result.
BSTR fromUtf8(const char* utf8)
{
    if (utf8 == nullptr)
        return nullptr;
    const std::wstring text = vdhost::utf8ToWide(utf8);
    return allocOrThrow(text.data(), text.size());
}

BSTR duplicate(BSTR text)
{
    if (text == nullptr)
        return nullptr;
    // Copying by byte length keeps embedded NULs and an odd trailing byte, which a copy up to the
    // first NUL would lose.
    BSTR result = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(text), SysStringByteLen(text));
    if (result == nullptr)
        _com_issue_error(E_OUTOFMEMORY);
    return result;
}
} // namespace

// -------------------------------------------------------------------------------------------
// _com_error

const wchar_t* _com_error::ErrorMessage() const
{
    // The text is built on the first call and cached in m_message, so the returned pointer belongs
    // to this object and must not outlive it.
    if (m_message.empty())
    {
        if (const wchar_t* text = vdhost::automationErrorMessage(m_hr))
            m_message = text;
        else
        {
            // The fixed text is 16 characters and the number at most 8 hex digits, so 25 bytes
            // with the NUL are enough. For a code of 1 without a known message the result is
            // "Unknown error 0x1". It is all ASCII, so each char widens directly to a wchar_t.
            char buffer[40];
            std::snprintf(buffer, sizeof buffer, "Unknown error 0x%X", static_cast<unsigned>(m_hr));
            m_message.assign(buffer, buffer + std::strlen(buffer));
        }
    }
    return m_message.c_str();
}

void _com_issue_error(HRESULT hr)
{
    throw _com_error(hr);
}

// -------------------------------------------------------------------------------------------
// _bstr_t

struct _bstr_t::Data
{
    // Takes ownership of the BSTR, which may be null; the destructor frees it. Copying is deleted
    // because two blocks would then free the same BSTR.
    explicit Data(BSTR text) : text(text) {}
    ~Data() { SysFreeString(text); }
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;

    BSTR text;
    // Starts at 1 for the _bstr_t that creates the block. Only the count is atomic; access to text
    // itself is not synchronised.
    std::atomic<long> references{1};
};

_bstr_t::_bstr_t(const _bstr_t& other) noexcept : m_data(other.m_data)
{
    // Relaxed order is enough here, since `other` already holds a reference that keeps the block
    // alive.
    if (m_data != nullptr)
        m_data->references.fetch_add(1, std::memory_order_relaxed);
}

_bstr_t::_bstr_t(const wchar_t* text) : m_data(nullptr)
{
    if (text != nullptr)
        Attach(fromWide(text));
}

_bstr_t::_bstr_t(const char* utf8) : m_data(nullptr)
{
    if (utf8 != nullptr)
        Attach(fromUtf8(utf8));
}

// With `copy` false the object adopts `bstr` and later frees it with SysFreeString, so it must be
// a real BSTR that nobody else frees.
_bstr_t::_bstr_t(BSTR bstr, bool copy) : m_data(nullptr)
{
    Attach(copy ? duplicate(bstr) : bstr);
}

_bstr_t::~_bstr_t()
{
    release();
}

void _bstr_t::release() noexcept
{
    // fetch_sub returns the count before the decrement, so 1 means this was the last holder. The
    // acquire-release order makes the other holders' earlier writes visible before the delete.
    if (m_data != nullptr && m_data->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete m_data;
    m_data = nullptr;
}

_bstr_t& _bstr_t::operator=(const _bstr_t& other) noexcept
{
    // Self-assignment, or assignment between two holders of the same block, leaves the count
    // alone.
    if (m_data != other.m_data)
    {
        if (other.m_data != nullptr)
            other.m_data->references.fetch_add(1, std::memory_order_relaxed);
        release();
        m_data = other.m_data;
    }
    return *this;
}

_bstr_t& _bstr_t::operator=(const wchar_t* text)
{
    // The new BSTR is made before Attach releases the old block, so `text` may point into this
    // string's own buffer, and a failed allocation leaves the old value in place.
    Attach(fromWide(text));
    return *this;
}

_bstr_t& _bstr_t::operator=(const char* utf8)
{
    Attach(fromUtf8(utf8));
    return *this;
}

// Builds a new block instead of growing the old one, so other holders of the old block keep their
// text and appending a string to itself works.
_bstr_t& _bstr_t::operator+=(const _bstr_t& other)
{
    *this = *this + other;
    return *this;
}

_bstr_t _bstr_t::operator+(const _bstr_t& other) const
{
    const unsigned int a = length();
    const unsigned int b = other.length();
    // The sum is taken in 64 bits because it could wrap in 32: 0xFFFFFFFF + 1 would give 0 and
    // pass the test.
    if (static_cast<unsigned long long>(a) + b > 0xFFFFFFFFull)
        _com_issue_error(E_OUTOFMEMORY);
    BSTR joined = allocOrThrow(nullptr, static_cast<size_t>(a) + b);
    // An empty side may have a null pointer, which must not reach wmemcpy. Two empty sides still
    // give an allocated BSTR of length 0.
    if (a != 0)
        std::wmemcpy(joined, GetBSTRConst(), a);
    if (b != 0)
        std::wmemcpy(joined + a, other.GetBSTRConst(), b);
    return _bstr_t(joined, false);
}

_bstr_t operator+(const wchar_t* left, const _bstr_t& right)
{
    return _bstr_t(left) + right;
}

// Orders by character value, then by length: "ab" against "abc" matches over n = 2 and gives -1
// because 2 < 3. `text` may be null when otherLength is 0, as the loop then never reads it.
// Embedded NULs are compared like other characters.
int _bstr_t::compare(const wchar_t* text, unsigned int otherLength) const noexcept
{
    const unsigned int ownLength = length();
    const unsigned int n = ownLength < otherLength ? ownLength : otherLength;
    const wchar_t* own = GetBSTRConst();
    for (unsigned int i = 0; i < n; ++i)
    {
        if (own[i] != text[i])
            return own[i] < text[i] ? -1 : 1;
    }
    return ownLength == otherLength ? 0 : (ownLength < otherLength ? -1 : 1);
}

bool _bstr_t::operator==(const _bstr_t& other) const noexcept
{
    // A shared block is equal without reading the text. No text and empty text also compare equal,
    // since both have length 0.
    return m_data == other.m_data || compare(other.GetBSTRConst(), other.length()) == 0;
}

bool _bstr_t::operator==(const wchar_t* other) const noexcept
{
    const size_t n = other == nullptr ? 0 : std::wcslen(other);
    // A longer text cannot equal a BSTR, and testing first keeps the cast from cutting its length
    // down to one that might match.
    return n <= 0xFFFFFFFFu && compare(other, static_cast<unsigned int>(n)) == 0;
}

bool _bstr_t::operator<(const _bstr_t& other) const noexcept
{
    return compare(other.GetBSTRConst(), other.length()) < 0;
}

BSTR _bstr_t::GetBSTRConst() const noexcept
{
    return m_data == nullptr ? nullptr : m_data->text;
}

unsigned int _bstr_t::length() const noexcept
{
    return SysStringLen(GetBSTRConst());
}

// With `copy` true the caller owns the result and must free it. With false it is borrowed from
// this object and must not be freed.
BSTR _bstr_t::copy(bool copy) const
{
    return copy ? duplicate(GetBSTRConst()) : GetBSTRConst();
}

// Takes ownership of `bstr`. Null leaves the object without a block.
void _bstr_t::Attach(BSTR bstr)
{
    release();
    if (bstr != nullptr)
        m_data = new Data(bstr);
}

BSTR _bstr_t::Detach()
{
    if (m_data == nullptr)
        return nullptr;
    // A shared BSTR cannot be given away, since the other holders still use it, so this throws
    // E_POINTER and changes nothing.
    if (m_data->references.load(std::memory_order_acquire) != 1)
        _com_issue_error(E_POINTER);
    BSTR result = m_data->text;
    // Clearing the pointer keeps the block's destructor, run by release(), from freeing the BSTR
    // being returned.
    m_data->text = nullptr;
    release();
    return result;
}

// Creates a block if needed so that there is a slot to refer to. The block may be shared: a write
// through the reference is seen by every holder, and the old BSTR is not freed by it.
BSTR& _bstr_t::GetBSTR()
{
    if (m_data == nullptr)
        m_data = new Data(nullptr);
    return m_data->text;
}

BSTR* _bstr_t::GetAddress()
{
    // Starting from a fresh, empty block suits an output parameter: the old text is not leaked
    // when the slot is overwritten, and former co-holders are unaffected.
    release();
    m_data = new Data(nullptr);
    return &m_data->text;
}

// -------------------------------------------------------------------------------------------
// _variant_t

namespace
{
// The types a short, a LONG and a double may be stored as, their own first: a constructor may
// be asked for any of them, and an assignment keeps any of them the variant already has.
constexpr std::initializer_list<VARTYPE> kShortTypes = {VT_I2, VT_BOOL};
constexpr std::initializer_list<VARTYPE> kLongTypes = {VT_I4, VT_ERROR, VT_BOOL};
constexpr std::initializer_list<VARTYPE> kDoubleTypes = {VT_R8, VT_DATE};

// The value as type `type`: read as it is when the variant has that type, else converted.
template <class T> T valueAs(const _variant_t& var, VARTYPE type, T VARIANT::*field)
{
    // `field` must be the VARIANT member that belongs to `type`, as nothing checks the pair. A
    // conversion goes into a temporary, so `var` keeps its type and value; a VT_BSTR holding "12"
    // read as VT_I4 gives 12.
    if (var.vt == type)
        return var.*field;
    _variant_t result;
    check(VariantChangeType(&result, &var, 0, type));
    return result.*field;
}
} // namespace

_variant_t::_variant_t() noexcept : VARIANT() {}

_variant_t::_variant_t(const VARIANT& src) : VARIANT()
{
    // VariantCopy clears its destination first, so the base has to be initialised to VT_EMPTY
    // before the call.
    check(VariantCopy(this, &src));
}

_variant_t::_variant_t(const VARIANT* src) : VARIANT()
{
    check(VariantCopy(this, src)); // null: E_INVALIDARG
}

_variant_t::_variant_t(const _variant_t& src) : VARIANT()
{
    check(VariantCopy(this, &src));
}

_variant_t::_variant_t(VARIANT& src, bool copy) : VARIANT()
{
    check(copy ? VariantCopy(this, &src) : vdhost::attach(*this, src));
}

_variant_t::_variant_t(short value, VARTYPE vtSrc) : VARIANT()
{
    check(vdhost::initNumber(*this, value, vtSrc, kShortTypes));
}

_variant_t::_variant_t(LONG value, VARTYPE vtSrc) : VARIANT()
{
    check(vdhost::initNumber(*this, value, vtSrc, kLongTypes));
}

_variant_t::_variant_t(float value) : VARIANT()
{
    vdhost::putNumber(*this, VT_R4, value);
}

_variant_t::_variant_t(double value, VARTYPE vtSrc) : VARIANT()
{
    check(vdhost::initNumber(*this, value, vtSrc, kDoubleTypes));
}

_variant_t::_variant_t(bool value) : VARIANT()
{
    vdhost::putNumber(*this, VT_BOOL, value);
}

_variant_t::_variant_t(const wchar_t* text) : VARIANT()
{
    // Nothing here frees the new BSTR; ownership passes to assignBstr.
    check(vdhost::assignBstr(*this, fromWide(text)));
}

_variant_t::_variant_t(const char* utf8) : VARIANT()
{
    check(vdhost::assignBstr(*this, fromUtf8(utf8)));
}

_variant_t::_variant_t(const _bstr_t& text) : VARIANT()
{
    check(vdhost::assignBstr(*this, text.copy()));
}

_variant_t::_variant_t(BYTE value) : VARIANT()
{
    vdhost::putNumber(*this, VT_UI1, value);
}

_variant_t::_variant_t(LONGLONG value) : VARIANT()
{
    vdhost::putNumber(*this, VT_I8, value);
}

_variant_t::_variant_t(ULONGLONG value) : VARIANT()
{
    vdhost::putNumber(*this, VT_UI8, value);
}

_variant_t::~_variant_t()
{
    // The result is ignored, unlike in Clear(), because an exception leaving a destructor would
    // end the program.
    VariantClear(this);
}

_variant_t& _variant_t::operator=(const VARIANT& src)
{
    check(VariantCopy(this, &src));
    return *this;
}

_variant_t& _variant_t::operator=(const _variant_t& src)
{
    check(VariantCopy(this, &src));
    return *this;
}

_variant_t& _variant_t::operator=(short value)
{
    check(vdhost::assignNumber(*this, value, kShortTypes));
    return *this;
}

_variant_t& _variant_t::operator=(LONG value)
{
    check(vdhost::assignNumber(*this, value, kLongTypes));
    return *this;
}

_variant_t& _variant_t::operator=(float value)
{
    check(vdhost::assignNumber(*this, value, {VT_R4}));
    return *this;
}

_variant_t& _variant_t::operator=(double value)
{
    check(vdhost::assignNumber(*this, value, kDoubleTypes));
    return *this;
}

_variant_t& _variant_t::operator=(bool value)
{
    check(vdhost::assignNumber(*this, value, {VT_BOOL}));
    return *this;
}

_variant_t& _variant_t::operator=(const wchar_t* text)
{
    check(vdhost::assignBstr(*this, fromWide(text)));
    return *this;
}

_variant_t& _variant_t::operator=(const char* utf8)
{
    check(vdhost::assignBstr(*this, fromUtf8(utf8)));
    return *this;
}

_variant_t& _variant_t::operator=(const _bstr_t& text)
{
    check(vdhost::assignBstr(*this, text.copy()));
    return *this;
}

_variant_t& _variant_t::operator=(BYTE value)
{
    check(vdhost::assignNumber(*this, value, {VT_UI1}));
    return *this;
}

_variant_t& _variant_t::operator=(LONGLONG value)
{
    check(vdhost::assignNumber(*this, value, {VT_I8}));
    return *this;
}

_variant_t& _variant_t::operator=(ULONGLONG value)
{
    check(vdhost::assignNumber(*this, value, {VT_UI8}));
    return *this;
}

bool _variant_t::operator==(const VARIANT& other) const
{
    return vdhost::variantsEqual(*this, other);
}

_variant_t::operator short() const
{
    return valueAs(*this, VT_I2, &VARIANT::iVal);
}

_variant_t::operator LONG() const
{
    return valueAs(*this, VT_I4, &VARIANT::lVal);
}

_variant_t::operator float() const
{
    return valueAs(*this, VT_R4, &VARIANT::fltVal);
}

_variant_t::operator double() const
{
    return valueAs(*this, VT_R8, &VARIANT::dblVal);
}

_variant_t::operator bool() const
{
    // VARIANT_TRUE is -1, not 1, so the test is against VARIANT_FALSE and any nonzero value counts
    // as true.
    return valueAs(*this, VT_BOOL, &VARIANT::boolVal) != VARIANT_FALSE;
}

_variant_t::operator BYTE() const
{
    return valueAs(*this, VT_UI1, &VARIANT::bVal);
}

_variant_t::operator _bstr_t() const
{
    // An existing BSTR is duplicated, so the result is independent of this variant.
    if (vt == VT_BSTR)
        return _bstr_t(bstrVal, true);
    _variant_t text;
    check(VariantChangeType(&text, this, 0, VT_BSTR));
    // Detaching hands the converted BSTR to the _bstr_t without a second copy; left in `text`, it
    // would be freed by both destructors.
    return _bstr_t(text.Detach().bstrVal, false);
}

_variant_t::operator LONGLONG() const
{
    return valueAs(*this, VT_I8, &VARIANT::llVal);
}

void _variant_t::Clear()
{
    check(VariantClear(this));
}

void _variant_t::ChangeType(VARTYPE type, const _variant_t* src)
{
    check(vdhost::changeType(*this, type, src));
}

void _variant_t::Attach(VARIANT& src)
{
    check(vdhost::attach(*this, src));
}

// The result is a plain VARIANT with no destructor, so the caller has to clear it.
VARIANT _variant_t::Detach()
{
    return vdhost::detach(*this);
}

void _variant_t::SetString(const char* utf8)
{
    *this = utf8;
}
