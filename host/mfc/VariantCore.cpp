/*
 * Fills, moves and converts VARIANT values and reports each failure as an HRESULT. Text is copied
 * into a new BSTR before the old value is cleared, so running out of memory leaves the variant
 * untouched. Attaching and detaching copy the struct as it is and mark the source VT_EMPTY, which
 * leaves one owner.
 */
#include "mfc/VariantCore.h"

namespace vdhost
{
bool isOneOf(VARTYPE vt, std::initializer_list<VARTYPE> types)
{
    for (VARTYPE type : types)
    {
        if (type == vt)
            return true;
    }
    return false;
}

HRESULT copyText(const wchar_t* text, size_t length, BSTR* out)
{
    *out = nullptr;
    if (text == nullptr)
        return S_OK;
    // SysAllocStringLen takes a 32-bit count; the cast below would cut a greater length short.
    if (length > 0xFFFFFFFFu)
        return E_OUTOFMEMORY;
    *out = SysAllocStringLen(text, static_cast<UINT>(length));
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT assignBstr(VARIANT& var, BSTR fresh)
{
    const HRESULT hr = VariantClear(&var);
    if (FAILED(hr))
    {
        SysFreeString(fresh);
        return hr;
    }
    var.vt = VT_BSTR;
    var.bstrVal = fresh;
    return S_OK;
}

HRESULT assignText(VARIANT& var, const wchar_t* text, size_t length)
{
    BSTR fresh = nullptr;
    const HRESULT hr = copyText(text, length, &fresh);
    return FAILED(hr) ? hr : assignBstr(var, fresh);
}

HRESULT attach(VARIANT& var, VARIANT& src)
{
    const HRESULT hr = VariantClear(&var);
    if (FAILED(hr))
        return hr;
    var = src;
    src.vt = VT_EMPTY;
    return S_OK;
}

VARIANT detach(VARIANT& var)
{
    const VARIANT result = var;
    var.vt = VT_EMPTY;
    return result;
}

HRESULT changeType(VARIANT& var, VARTYPE vt, const VARIANT* src)
{
    if (src == nullptr)
        src = &var;
    // Another source of the same type still goes on, since its value has to be copied in.
    if (src == &var && vt == var.vt)
        return S_OK;
    return VariantChangeType(&var, src, 0, vt);
}
} // namespace vdhost
