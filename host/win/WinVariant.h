#pragma once
// Automation data types: BSTR, VARIANT and SAFEARRAY with the Windows functions that manage
// them. There is no COM here: interface pointers (VT_UNKNOWN, VT_DISPATCH) are not supported;
// the variant functions given one answer DISP_E_BADVARTYPE and arrays of them are refused.
//
// A BSTR holds wchar_t (32-bit on this platform). It points at the characters of a heap
// block whose 32-bit prefix holds the byte length (characters * sizeof(OLECHAR)); the block
// is always NUL-terminated after the counted bytes, which may contain NULs themselves.
//
// Text conversions of VariantChangeType are those of en-US Windows in the C locale, whatever
// the process locale or the LCID passed: numbers as "1.5", "1E+20"; dates as "M/D/YYYY",
// "H:MM:SS AM"; booleans as "True"/"False" (with VARIANT_ALPHABOOL or VARIANT_LOCALBOOL) or
// "-1"/"0".

#include "win/WinTypes.h"

typedef unsigned short VARTYPE;
typedef OLECHAR* BSTR;
typedef short VARIANT_BOOL;
typedef LONG SCODE;
typedef double DATE; // days since 30 December 1899; the fraction is the time of day
typedef DWORD LCID;

#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

#ifndef LOCALE_USER_DEFAULT
#define LOCALE_USER_DEFAULT 0x0400
#endif
#ifndef LOCALE_SYSTEM_DEFAULT
#define LOCALE_SYSTEM_DEFAULT 0x0800
#endif

// Currency: a 64-bit integer scaled by 10000 (four decimals), also seen as two 32-bit halves.
union tagCY
{
    struct
    {
        ULONG Lo;
        LONG Hi;
    };
    LONGLONG int64;
};
typedef tagCY CY;

enum VARENUM : unsigned short
{
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_VOID = 24,
    VT_HRESULT = 25,
    VT_PTR = 26,
    VT_SAFEARRAY = 27,
    VT_CARRAY = 28,
    VT_USERDEFINED = 29,
    VT_LPSTR = 30,
    VT_LPWSTR = 31,
    VT_RECORD = 36,
    VT_FILETIME = 64,
    VT_BLOB = 65,
    VT_STREAM = 66,
    VT_STORAGE = 67,
    VT_STREAMED_OBJECT = 68,
    VT_STORED_OBJECT = 69,
    VT_BLOB_OBJECT = 70,
    VT_CF = 71,
    VT_CLSID = 72,
    VT_VECTOR = 0x1000,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
    VT_TYPEMASK = 0xFFF
};

#define DISP_E_PARAMNOTFOUND ((HRESULT)0x80020004)
#define DISP_E_TYPEMISMATCH ((HRESULT)0x80020005)
#define DISP_E_BADVARTYPE ((HRESULT)0x80020008)
#define DISP_E_OVERFLOW ((HRESULT)0x8002000A)
#define DISP_E_BADINDEX ((HRESULT)0x8002000B)
#define DISP_E_ARRAYISLOCKED ((HRESULT)0x8002000D)

// Flags of VariantChangeType(Ex).
#define VARIANT_NOVALUEPROP 0x01
#define VARIANT_ALPHABOOL 0x02
#define VARIANT_NOUSEROVERRIDE 0x04
#define VARIANT_LOCALBOOL 0x10

struct SAFEARRAYBOUND
{
    ULONG cElements;
    LONG lLbound;
};
typedef SAFEARRAYBOUND* LPSAFEARRAYBOUND;

// fFeatures bits set by the array functions.
#define FADF_HAVEVARTYPE 0x0080
#define FADF_BSTR 0x0100
#define FADF_VARIANT 0x0800

// rgsabound holds cDims entries in reverse order: rgsabound[0] is the last (rightmost)
// dimension, the one SafeArrayRedim changes. Elements are stored with the first index varying
// fastest.
struct SAFEARRAY
{
    USHORT cDims;
    USHORT fFeatures;
    ULONG cbElements;
    ULONG cLocks;
    PVOID pvData;
    SAFEARRAYBOUND rgsabound[1];
};
typedef SAFEARRAY* LPSAFEARRAY;

struct VARIANT
{
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union
    {
        LONGLONG llVal;
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        FLOAT fltVal;
        DOUBLE dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        CY cyVal;
        DATE date;
        BSTR bstrVal;
        SAFEARRAY* parray;
        BYTE* pbVal;
        SHORT* piVal;
        LONG* plVal;
        DOUBLE* pdblVal;
        BSTR* pbstrVal;
        VARIANT* pvarVal;
        PVOID byref;
        CHAR cVal;
        USHORT uiVal;
        ULONG ulVal;
        ULONGLONG ullVal;
        INT intVal;
        UINT uintVal;
    };
};
typedef VARIANT VARIANTARG;
typedef VARIANT* LPVARIANT;
typedef const VARIANT* LPCVARIANT;
typedef VARIANT* LPVARIANTARG;

// BSTR.
BSTR SysAllocString(const OLECHAR* text);                 // null gives null
BSTR SysAllocStringLen(const OLECHAR* text, UINT length); // null text: `length` NUL characters
BSTR SysAllocStringByteLen(LPCSTR bytes, UINT length);    // null bytes: `length` zero bytes
INT SysReAllocString(BSTR* bstr, const OLECHAR* text);    // TRUE on success; `text` may lie in *bstr
INT SysReAllocStringLen(BSTR* bstr, const OLECHAR* text, UINT length);
void SysFreeString(BSTR bstr);
UINT SysStringLen(BSTR bstr);     // characters (byte length / sizeof(OLECHAR)); 0 for null
UINT SysStringByteLen(BSTR bstr); // bytes; 0 for null

// VARIANT. On failure the destination is left unchanged.
void VariantInit(VARIANTARG* var);
HRESULT VariantClear(VARIANTARG* var);
HRESULT VariantCopy(VARIANTARG* dest, const VARIANTARG* src);
// Converts among VT_EMPTY, VT_NULL, VT_I1, VT_I2, VT_I4, VT_I8, VT_UI1, VT_UI2, VT_UI4, VT_UI8,
// VT_INT, VT_UINT, VT_R4, VT_R8, VT_CY, VT_DATE, VT_BSTR, VT_BOOL and VT_ERROR; a VT_BYREF
// source is read through its pointer. `src` may equal `dest`.
HRESULT VariantChangeType(VARIANTARG* dest, const VARIANTARG* src, USHORT flags, VARTYPE vt);
HRESULT VariantChangeTypeEx(VARIANTARG* dest, const VARIANTARG* src, LCID lcid, USHORT flags, VARTYPE vt);

// SAFEARRAY. Element types: VT_I1, VT_UI1, VT_I2, VT_UI2, VT_I4, VT_UI4, VT_INT, VT_UINT,
// VT_I8, VT_UI8, VT_R4, VT_R8, VT_CY, VT_DATE, VT_ERROR, VT_BOOL, VT_BSTR and VT_VARIANT;
// BSTR and VARIANT elements are owned by the array. An array's data may not exceed 2 GiB.
// Indices are given first dimension first.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, const SAFEARRAYBOUND* bounds);
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG cElements);
HRESULT SafeArrayDestroy(SAFEARRAY* psa);
HRESULT SafeArrayLock(SAFEARRAY* psa);
HRESULT SafeArrayUnlock(SAFEARRAY* psa);
HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** data);
HRESULT SafeArrayUnaccessData(SAFEARRAY* psa);
UINT SafeArrayGetDim(SAFEARRAY* psa);
UINT SafeArrayGetElemsize(SAFEARRAY* psa);
HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* lowerBound); // nDim from 1
HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* upperBound);
// `value` points at the element's type; a BSTR or VARIANT comes back as a new copy that the
// caller owns.
HRESULT SafeArrayGetElement(SAFEARRAY* psa, const LONG* indices, void* value);
// `value` is the BSTR itself for VT_BSTR arrays, otherwise a pointer to the value; the array
// stores a copy.
HRESULT SafeArrayPutElement(SAFEARRAY* psa, const LONG* indices, const void* value);
HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** copy);
HRESULT SafeArrayRedim(SAFEARRAY* psa, const SAFEARRAYBOUND* lastBound);
HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* vt);

namespace vdhost
{
// The system message of an automation or common HRESULT ("Type mismatch."), or null.
const wchar_t* automationErrorMessage(HRESULT hr);
// Equality of type and value as the class library compares variants: strings by their bytes,
// arrays by bounds and elements (deeply), references by pointer.
bool variantsEqual(const VARIANT& a, const VARIANT& b);
} // namespace vdhost
