#include "mfc/COleVariant.h"

#include "mfc/COleException.h"

#include <cstring>
#include <cwchar>

namespace
{
void zero(VARIANT* var)
{
    std::memset(static_cast<void*>(var), 0, sizeof(VARIANT));
}
} // namespace

COleVariant::COleVariant()
{
    zero(this);
}

COleVariant::COleVariant(const VARIANT& src)
{
    zero(this);
    AfxCheckError(::VariantCopy(this, &src));
}

COleVariant::COleVariant(LPCVARIANT src)
{
    zero(this);
    AfxCheckError(::VariantCopy(this, src));
}

COleVariant::COleVariant(const COleVariant& src) : VARIANT()
{
    zero(this);
    AfxCheckError(::VariantCopy(this, &src));
}

COleVariant::COleVariant(LPCTSTR text)
{
    zero(this);
    *this = text;
}

COleVariant::COleVariant(const CString& text)
{
    zero(this);
    *this = text;
}

COleVariant::COleVariant(BYTE value)
{
    zero(this);
    vt = VT_UI1;
    bVal = value;
}

COleVariant::COleVariant(short value, VARTYPE vtSrc)
{
    zero(this);
    if (vtSrc != VT_I2 && vtSrc != VT_BOOL)
        AfxThrowOleException(E_INVALIDARG);
    vt = vtSrc;
    if (vtSrc == VT_BOOL)
        boolVal = value != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    else
        iVal = value;
}

COleVariant::COleVariant(LONG value, VARTYPE vtSrc)
{
    zero(this);
    if (vtSrc != VT_I4 && vtSrc != VT_ERROR && vtSrc != VT_BOOL)
        AfxThrowOleException(E_INVALIDARG);
    vt = vtSrc;
    if (vtSrc == VT_BOOL)
        boolVal = value != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    else if (vtSrc == VT_ERROR)
        scode = value;
    else
        lVal = value;
}

COleVariant::COleVariant(float value)
{
    zero(this);
    vt = VT_R4;
    fltVal = value;
}

COleVariant::COleVariant(double value)
{
    zero(this);
    vt = VT_R8;
    dblVal = value;
}

COleVariant::COleVariant(LONGLONG value)
{
    zero(this);
    vt = VT_I8;
    llVal = value;
}

COleVariant::COleVariant(ULONGLONG value)
{
    zero(this);
    vt = VT_UI8;
    ullVal = value;
}

COleVariant::COleVariant(const BYTE* data, size_t size)
{
    zero(this);
    if (size > 0xFFFFFFFFu || (data == nullptr && size != 0))
        AfxThrowOleException(E_INVALIDARG);
    SAFEARRAY* array = ::SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(size));
    if (array == nullptr)
        AfxThrowOleException(E_OUTOFMEMORY);
    if (size != 0)
        std::memcpy(array->pvData, data, size);
    vt = VT_ARRAY | VT_UI1;
    parray = array;
}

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
    setText(text, text == nullptr ? 0 : std::wcslen(text));
    return *this;
}

const COleVariant& COleVariant::operator=(const CString& text)
{
    setText(text.GetString(), static_cast<size_t>(text.GetLength()));
    return *this;
}

void COleVariant::setText(const wchar_t* text, size_t length)
{
    BSTR fresh = nullptr;
    if (text != nullptr)
    {
        if (length > 0xFFFFFFFFu)
            AfxThrowMemoryException();
        fresh = ::SysAllocStringLen(text, static_cast<UINT>(length));
        if (fresh == nullptr)
            AfxThrowMemoryException();
    }
    const HRESULT hr = ::VariantClear(this);
    if (FAILED(hr))
    {
        ::SysFreeString(fresh);
        AfxThrowOleException(hr);
    }
    vt = VT_BSTR;
    bstrVal = fresh;
}

const COleVariant& COleVariant::operator=(BYTE value)
{
    if (vt != VT_UI1)
    {
        Clear();
        vt = VT_UI1;
    }
    bVal = value;
    return *this;
}

const COleVariant& COleVariant::operator=(short value)
{
    if (vt == VT_I2)
        iVal = value;
    else if (vt == VT_BOOL)
        boolVal = value != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    else
    {
        Clear();
        vt = VT_I2;
        iVal = value;
    }
    return *this;
}

const COleVariant& COleVariant::operator=(LONG value)
{
    if (vt == VT_I4)
        lVal = value;
    else if (vt == VT_ERROR)
        scode = value;
    else if (vt == VT_BOOL)
        boolVal = value != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    else
    {
        Clear();
        vt = VT_I4;
        lVal = value;
    }
    return *this;
}

const COleVariant& COleVariant::operator=(float value)
{
    if (vt != VT_R4)
    {
        Clear();
        vt = VT_R4;
    }
    fltVal = value;
    return *this;
}

const COleVariant& COleVariant::operator=(double value)
{
    if (vt != VT_R8)
    {
        Clear();
        vt = VT_R8;
    }
    dblVal = value;
    return *this;
}

const COleVariant& COleVariant::operator=(LONGLONG value)
{
    if (vt != VT_I8)
    {
        Clear();
        vt = VT_I8;
    }
    llVal = value;
    return *this;
}

const COleVariant& COleVariant::operator=(ULONGLONG value)
{
    if (vt != VT_UI8)
    {
        Clear();
        vt = VT_UI8;
    }
    ullVal = value;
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
    return other != nullptr && vdhost::variantsEqual(*this, *other);
}

void COleVariant::Clear()
{
    AfxCheckError(::VariantClear(this));
}

void COleVariant::ChangeType(VARTYPE vtNew, LPVARIANT src)
{
    if (src == nullptr)
        src = this;
    if (src != this || vtNew != vt)
        AfxCheckError(::VariantChangeType(this, src, 0, vtNew));
}

void COleVariant::Attach(VARIANT& src)
{
    Clear();
    std::memcpy(static_cast<void*>(static_cast<VARIANT*>(this)), &src, sizeof(VARIANT));
    src.vt = VT_EMPTY;
}

VARIANT COleVariant::Detach()
{
    VARIANT result = *this;
    vt = VT_EMPTY;
    return result;
}

void COleVariant::GetByteArrayFromVariantArray(std::vector<BYTE>& bytes) const
{
    if ((vt & VT_ARRAY) == 0 || (vt & VT_BYREF) != 0 || parray == nullptr)
        AfxThrowOleException(DISP_E_TYPEMISMATCH);
    const VARTYPE element = vt & VT_TYPEMASK;
    if (element == VT_BSTR || element == VT_VARIANT)
        AfxThrowOleException(DISP_E_TYPEMISMATCH);
    size_t count = 1;
    for (UINT i = 0; i < parray->cDims; ++i)
        count *= parray->rgsabound[i].cElements;
    void* data = nullptr;
    AfxCheckError(::SafeArrayAccessData(parray, &data));
    const size_t size = count * parray->cbElements;
    bytes.clear();
    if (size != 0)
        bytes.assign(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size);
    ::SafeArrayUnaccessData(parray);
}
