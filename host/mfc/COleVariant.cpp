/*
 * Wraps a VARIANT so that its value is freed with the object, leaving the work to the system
 * Variant calls and the vdhost helpers and turning their failed results into exceptions through
 * AfxCheckError. Constructors begin with a zeroed VARIANT and then fill it. The text constructors
 * reuse the text assignments, while the byte array assignment reuses the constructor and moves the
 * result in. Attach and Detach transfer ownership, and GetByteArrayFromVariantArray copies array
 * data out.
 */
#include "mfc/COleVariant.h"

#include "mfc/CByteArray.h"
#include "mfc/COleException.h"
#include "mfc/VariantCore.h"

#include <cstring>
#include <cwchar>

namespace
{
// The types a short and a LONG may be stored as, their own first: a constructor may be asked
// for any of them, and an assignment keeps any of them the variant already has.
constexpr std::initializer_list<VARTYPE> kShortTypes = {VT_I2, VT_BOOL};
constexpr std::initializer_list<VARTYPE> kLongTypes = {VT_I4, VT_ERROR, VT_BOOL};
} // namespace

// VARIANT() zeroes the structure, which makes it VT_EMPTY. The other constructors need this too:
// VariantCopy clears its destination first and would otherwise try to free whatever a random vt
// and pointer describe.
COleVariant::COleVariant() : VARIANT() {}

COleVariant::COleVariant(const VARIANT& src) : VARIANT()
{
    AfxCheckError(::VariantCopy(this, &src));
}

COleVariant::COleVariant(LPCVARIANT src) : VARIANT()
{
    AfxCheckError(::VariantCopy(this, src));
}

COleVariant::COleVariant(const COleVariant& src) : VARIANT()
{
    AfxCheckError(::VariantCopy(this, &src));
}

COleVariant::COleVariant(LPCTSTR text) : VARIANT()
{
    *this = text;
}

COleVariant::COleVariant(const CString& text) : VARIANT()
{
    *this = text;
}

COleVariant::COleVariant(BYTE value) : VARIANT()
{
    vdhost::putNumber(*this, VT_UI1, value);
}

COleVariant::COleVariant(short value, VARTYPE vtSrc) : VARIANT()
{
    AfxCheckError(vdhost::initNumber(*this, value, vtSrc, kShortTypes));
}

COleVariant::COleVariant(LONG value, VARTYPE vtSrc) : VARIANT()
{
    AfxCheckError(vdhost::initNumber(*this, value, vtSrc, kLongTypes));
}

COleVariant::COleVariant(float value) : VARIANT()
{
    vdhost::putNumber(*this, VT_R4, value);
}

COleVariant::COleVariant(double value) : VARIANT()
{
    vdhost::putNumber(*this, VT_R8, value);
}

COleVariant::COleVariant(LONGLONG value) : VARIANT()
{
    vdhost::putNumber(*this, VT_I8, value);
}

COleVariant::COleVariant(ULONGLONG value) : VARIANT()
{
    vdhost::putNumber(*this, VT_UI8, value);
}

COleVariant::COleVariant(const BYTE* data, size_t size) : VARIANT()
{
    // The size must fit the ULONG that SafeArrayCreateVector takes, or the cast would cut it. A
    // null pointer is accepted with size 0 and gives an array without elements.
    if (size > 0xFFFFFFFFu || (data == nullptr && size != 0))
        AfxThrowOleException(E_INVALIDARG);
    SAFEARRAY* array = ::SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(size));
    if (array == nullptr)
        AfxThrowMemoryException();
    if (size != 0)
        std::memcpy(array->pvData, data, size);
    // Set last, once the array is filled, so the variant does not claim an array before there is
    // one.
    vt = VT_ARRAY | VT_UI1;
    parray = array;
}

COleVariant::COleVariant(const CByteArray& bytes)
    : COleVariant(bytes.GetData(), static_cast<size_t>(bytes.GetSize()))
{
}

// The result of VariantClear is dropped, since a destructor must not throw.
COleVariant::~COleVariant()
{
    ::VariantClear(this);
}

const COleVariant& COleVariant::operator=(const VARIANT& src)
{
    AfxCheckError(::VariantCopy(this, &src));
    return *this;
}

const COleVariant& COleVariant::operator=(LPCVARIANT src)
{
    AfxCheckError(::VariantCopy(this, src));
    return *this;
}

const COleVariant& COleVariant::operator=(const COleVariant& src)
{
    AfxCheckError(::VariantCopy(this, &src));
    return *this;
}

const COleVariant& COleVariant::operator=(LPCTSTR text)
{
    // The length is taken here because wcslen must not be given a null pointer.
    AfxCheckError(vdhost::assignText(*this, text, text == nullptr ? 0 : std::wcslen(text)));
    return *this;
}

const COleVariant& COleVariant::operator=(const CString& text)
{
    // The length comes from the string, not from a search for a terminator, so embedded NULs are
    // kept.
    AfxCheckError(vdhost::assignText(*this, text.GetString(), static_cast<size_t>(text.GetLength())));
    return *this;
}

const COleVariant& COleVariant::operator=(BYTE value)
{
    AfxCheckError(vdhost::assignNumber(*this, value, {VT_UI1}));
    return *this;
}

const COleVariant& COleVariant::operator=(short value)
{
    AfxCheckError(vdhost::assignNumber(*this, value, kShortTypes));
    return *this;
}

const COleVariant& COleVariant::operator=(LONG value)
{
    AfxCheckError(vdhost::assignNumber(*this, value, kLongTypes));
    return *this;
}

const COleVariant& COleVariant::operator=(float value)
{
    AfxCheckError(vdhost::assignNumber(*this, value, {VT_R4}));
    return *this;
}

const COleVariant& COleVariant::operator=(double value)
{
    AfxCheckError(vdhost::assignNumber(*this, value, {VT_R8}));
    return *this;
}

const COleVariant& COleVariant::operator=(LONGLONG value)
{
    AfxCheckError(vdhost::assignNumber(*this, value, {VT_I8}));
    return *this;
}

const COleVariant& COleVariant::operator=(ULONGLONG value)
{
    AfxCheckError(vdhost::assignNumber(*this, value, {VT_UI8}));
    return *this;
}

const COleVariant& COleVariant::operator=(const CByteArray& bytes)
{
    // Built aside first, so a failure leaves this variant as it was.
    COleVariant fresh(bytes);
    // The old value has to be freed first, as the next line overwrites its pointer. If clearing
    // fails, `fresh` still owns the new array and frees it.
    AfxCheckError(::VariantClear(this));
    // The cast selects the plain structure assignment, which moves the array pointer.
    // COleVariant's own operator= would copy the array and leave the detached one without an
    // owner.
    static_cast<VARIANT&>(*this) = fresh.Detach();
    return *this;
}

bool COleVariant::operator==(const COleVariant& other) const
{
    return vdhost::variantsEqual(*this, other);
}

bool COleVariant::operator==(const VARIANT& other) const
{
    return vdhost::variantsEqual(*this, other);
}

bool COleVariant::operator==(LPCVARIANT other) const
{
    // A null pointer equals nothing, not even a VT_EMPTY variant.
    return other != nullptr && vdhost::variantsEqual(*this, *other);
}

void COleVariant::Clear()
{
    AfxCheckError(::VariantClear(this));
}

void COleVariant::ChangeType(VARTYPE vtNew, LPVARIANT src)
{
    AfxCheckError(vdhost::changeType(*this, vtNew, src));
}

void COleVariant::Attach(VARIANT& src)
{
    AfxCheckError(vdhost::attach(*this, src));
}

// The caller must free the returned value with VariantClear or give it to another owner, because
// the destructor of this object no longer will.
VARIANT COleVariant::Detach()
{
    return vdhost::detach(*this);
}

void COleVariant::GetByteArrayFromVariantArray(std::vector<BYTE>& bytes) const
{
    // With VT_BYREF the union holds a pointer to the array pointer, so parray could not be used as
    // it stands.
    if ((vt & VT_ARRAY) == 0 || (vt & VT_BYREF) != 0 || parray == nullptr)
        AfxThrowOleException(DISP_E_TYPEMISMATCH);
    const VARTYPE element = vt & VT_TYPEMASK;
    // The bytes of a BSTR element are a pointer and those of a VARIANT element may contain one, so
    // a raw copy would not carry the value.
    if (element == VT_BSTR || element == VT_VARIANT)
        AfxThrowOleException(DISP_E_TYPEMISMATCH);
    // The dimensions are multiplied: a 3 by 4 array of VT_I4 has 12 elements, and with cbElements
    // 4 that makes 48 bytes. A dimension of length 0 makes the whole result empty.
    size_t count = 1;
    for (UINT i = 0; i < parray->cDims; ++i)
        count *= parray->rgsabound[i].cElements;
    void* data = nullptr;
    // Locks the array, so its data stays in place during the copy; a failure throws before the
    // guard below exists, and nothing is unlocked.
    AfxCheckError(::SafeArrayAccessData(parray, &data));
    // The array is released however the copy ends (an allocation failure included).
    struct Access
    {
        SAFEARRAY* array;
        ~Access() { ::SafeArrayUnaccessData(array); }
    } access{parray};
    const size_t size = count * parray->cbElements;
    bytes.assign(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size);
}

// Reads into a vector first, so `bytes` is not resized when the variant holds no suitable array.
void COleVariant::GetByteArrayFromVariantArray(CByteArray& bytes) const
{
    std::vector<BYTE> copy;
    GetByteArrayFromVariantArray(copy);
    bytes.SetSize(static_cast<INT_PTR>(copy.size()));
    if (!copy.empty())
        std::memcpy(bytes.GetData(), copy.data(), copy.size());
}
