// VariantChangeType on values built from arbitrary bytes: a BSTR of arbitrary text converted
// to every numeric type, VT_DATE, VT_CY and VT_BOOL, and scalar variants of every type with
// arbitrary bits converted to every type and, through text, back. No pointers are built.

#include "win/WinString.h"
#include "win/WinVariant.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr VARTYPE kScalarTypes[] = {VT_EMPTY, VT_NULL, VT_I1,  VT_I2,   VT_I4,   VT_I8,
                                    VT_UI1,   VT_UI2,  VT_UI4, VT_UI8,  VT_INT,  VT_UINT,
                                    VT_R4,    VT_R8,   VT_CY,  VT_DATE, VT_BOOL, VT_ERROR};
constexpr USHORT kFlags[] = {0, VARIANT_ALPHABOOL, VARIANT_LOCALBOOL, VARIANT_NOUSEROVERRIDE,
                             VARIANT_ALPHABOOL | VARIANT_NOVALUEPROP};

bool isExactType(VARTYPE vt)
{
    switch (vt)
    {
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
    case VT_CY:
        return true;
    default:
        return false;
    }
}

// The value bits of an exact type, widened to 64 bits with the type's own sign, as a
// conversion into that type leaves them (the unused bytes zero or sign-extended).
LONGLONG valueBits(const VARIANT& v)
{
    switch (v.vt)
    {
    case VT_I1:
        return v.cVal;
    case VT_UI1:
        return v.bVal;
    case VT_I2:
        return v.iVal;
    case VT_UI2:
        return v.uiVal;
    case VT_I4:
    case VT_INT:
        return v.lVal;
    case VT_UI4:
    case VT_UINT:
        return v.ulVal;
    default:
        return v.llVal;
    }
}

void convertToAll(const VARIANT& source, USHORT flags)
{
    for (VARTYPE vt : kScalarTypes)
    {
        VARIANT result;
        VariantInit(&result);
        VariantChangeType(&result, &source, flags, vt);
        VariantClear(&result);
    }
    VARIANT text;
    VariantInit(&text);
    if (SUCCEEDED(VariantChangeType(&text, &source, flags, VT_BSTR)))
    {
        // Back from the text to the source's own type: integers and currency come back
        // exactly, and a real's text (15 significant digits) reads and prints as itself.
        VARIANT back;
        VariantInit(&back);
        const HRESULT hr = VariantChangeType(&back, &text, flags, source.vt);
        if (isExactType(source.vt) && (FAILED(hr) || valueBits(back) != valueBits(source)))
            std::abort();
        VariantClear(&back);
        // NaN and the infinities print as words that no conversion reads, as on Windows.
        if (source.vt == VT_R8 && std::isfinite(source.dblVal))
        {
            VARIANT real;
            VariantInit(&real);
            VARIANT again;
            VariantInit(&again);
            // Near DBL_MAX the 15-digit text rounds past the largest double and reads back as
            // an overflow, as Windows answers too.
            const HRESULT read = VariantChangeType(&real, &text, flags, VT_R8);
            if (read != DISP_E_OVERFLOW &&
                (FAILED(read) || FAILED(VariantChangeType(&again, &real, flags, VT_BSTR)) ||
                 std::wstring(text.bstrVal) != std::wstring(again.bstrVal)))
                std::abort();
            VariantClear(&again);
        }
        // In place, as the function allows.
        VariantChangeType(&text, &text, flags, VT_R8);
    }
    VariantClear(&text);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const USHORT flags = input.PickValueInArray(kFlags);
    const int mode = input.ConsumeIntegralInRange(0, 2);
    VARIANT source;
    VariantInit(&source);
    if (mode == 0)
    {
        // Text as UTF-8, so the parser sees the characters a user could type.
        const std::wstring text = vdhost::utf8ToWide(input.ConsumeRemainingBytesAsString());
        source.vt = VT_BSTR;
        source.bstrVal = SysAllocStringLen(text.data(), UINT(text.size()));
    }
    else if (mode == 1)
    {
        // Raw wchar_t units, code points out of range and NULs included.
        const std::vector<uint8_t> bytes = input.ConsumeRemainingBytes<uint8_t>();
        std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
        if (!text.empty())
            std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
        source.vt = VT_BSTR;
        source.bstrVal = SysAllocStringLen(text.data(), UINT(text.size()));
    }
    else
    {
        source.vt = input.PickValueInArray(kScalarTypes);
        const uint64_t bits = input.ConsumeIntegral<uint64_t>();
        // Floating types often take a value of interest as a double rather than as raw bits.
        if (input.ConsumeBool() && (source.vt == VT_R8 || source.vt == VT_DATE))
            source.dblVal = input.ConsumeFloatingPoint<double>();
        else if (input.ConsumeBool() && source.vt == VT_R4)
            source.fltVal = input.ConsumeFloatingPoint<float>();
        else
            std::memcpy(&source.llVal, &bits, sizeof bits);
    }
    convertToAll(source, flags);
    VariantClear(&source);
    return 0;
}
