#pragma once
// What the class library's variant wrappers (COleVariant, _variant_t) do alike: construction
// and assignment from numbers and text, attaching, detaching and changing type. Each function
// returns an HRESULT, which the wrapper turns into its own exception, and leaves the variant
// as it was on failure.

#include "win/WinVariant.h"

#include <cstddef>
#include <initializer_list>

namespace vdhost
{
bool isOneOf(VARTYPE vt, std::initializer_list<VARTYPE> types);

// Stores a number as type `vt` in a variant that holds nothing to release. VT_BOOL takes any
// non-zero value as VARIANT_TRUE; VT_UI1, VT_I2, VT_I4, VT_ERROR, VT_I8, VT_UI8, VT_R4, VT_R8
// and VT_DATE take the value itself. Any other type leaves the variant alone.
template <class T> void putNumber(VARIANT& var, VARTYPE vt, T value)
{
    switch (vt)
    {
    case VT_BOOL:
        var.boolVal = value != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case VT_UI1:
        var.bVal = static_cast<BYTE>(value);
        break;
    case VT_I2:
        var.iVal = static_cast<SHORT>(value);
        break;
    case VT_I4:
        var.lVal = static_cast<LONG>(value);
        break;
    case VT_ERROR:
        var.scode = static_cast<SCODE>(value);
        break;
    case VT_I8:
        var.llVal = static_cast<LONGLONG>(value);
        break;
    case VT_UI8:
        var.ullVal = static_cast<ULONGLONG>(value);
        break;
    case VT_R4:
        var.fltVal = static_cast<FLOAT>(value);
        break;
    case VT_R8:
        var.dblVal = static_cast<DOUBLE>(value);
        break;
    case VT_DATE:
        var.date = static_cast<DATE>(value);
        break;
    default:
        return;
    }
    var.vt = vt;
}

// Construction from a number asked to be of type `vt`, which must be one of `types` (the
// types that number may be stored as); E_INVALIDARG otherwise.
template <class T> HRESULT initNumber(VARIANT& var, T value, VARTYPE vt, std::initializer_list<VARTYPE> types)
{
    if (!isOneOf(vt, types))
        return E_INVALIDARG;
    putNumber(var, vt, value);
    return S_OK;
}

// Assignment of a number: a variant already of one of `types` keeps its type; any other is
// released and takes the first of `types`.
template <class T> HRESULT assignNumber(VARIANT& var, T value, std::initializer_list<VARTYPE> types)
{
    if (!isOneOf(var.vt, types))
    {
        const HRESULT hr = VariantClear(&var);
        if (FAILED(hr))
            return hr;
        var.vt = *types.begin();
    }
    putNumber(var, var.vt, value);
    return S_OK;
}

// A new BSTR holding `length` characters of `text`, embedded NULs included; null for a null
// `text`.
HRESULT copyText(const wchar_t* text, size_t length, BSTR* out);
// Assignment of a BSTR the variant takes over (freed when the old value cannot be released).
HRESULT assignBstr(VARIANT& var, BSTR fresh);
// Assignment of a copy of `length` characters of `text` (a null BSTR for a null `text`).
HRESULT assignText(VARIANT& var, const wchar_t* text, size_t length);

// Takes over the value of `src`, which is left VT_EMPTY, once the variant's own is released.
HRESULT attach(VARIANT& var, VARIANT& src);
// Hands the value over to the caller; the variant becomes VT_EMPTY.
VARIANT detach(VARIANT& var);
// Converts `src` (the variant itself when null) to `vt` into the variant; a variant that
// already has that type is left as it is.
HRESULT changeType(VARIANT& var, VARTYPE vt, const VARIANT* src);
} // namespace vdhost
