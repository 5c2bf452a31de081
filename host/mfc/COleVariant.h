#pragma once
// COleVariant: a VARIANT that owns its value (cleared on destruction, copied deeply). Failed
// operations throw COleException* (CMemoryException* when memory runs out).

#include "mfc/CString.h"
#include "win/WinVariant.h"

#include <cstddef>
#include <vector>

class CByteArray;

class COleVariant : public VARIANT
{
public:
    COleVariant(); // VT_EMPTY
    COleVariant(const VARIANT& src);
    COleVariant(LPCVARIANT src);
    COleVariant(const COleVariant& src);
    COleVariant(LPCTSTR text);                       // VT_BSTR; a null text gives a null BSTR
    COleVariant(const CString& text);                // VT_BSTR, embedded NULs kept
    COleVariant(BYTE value);                         // VT_UI1
    COleVariant(short value, VARTYPE vtSrc = VT_I2); // VT_I2 or VT_BOOL
    COleVariant(LONG value, VARTYPE vtSrc = VT_I4);  // VT_I4, VT_ERROR or VT_BOOL
    COleVariant(float value);                        // VT_R4
    COleVariant(double value);                       // VT_R8
    COleVariant(LONGLONG value);                     // VT_I8
    COleVariant(ULONGLONG value);                    // VT_UI8
    COleVariant(const BYTE* data, size_t size);      // VT_ARRAY | VT_UI1, lower bound 0
    COleVariant(const CByteArray& bytes);            // VT_ARRAY | VT_UI1, lower bound 0
    ~COleVariant();

    // Assignments. Those of short and LONG keep a VT_BOOL (and, for LONG, a VT_ERROR) type
    // the variant already has, as in MFC; the others replace the type.
    const COleVariant& operator=(const VARIANT& src);
    const COleVariant& operator=(LPCVARIANT src);
    const COleVariant& operator=(const COleVariant& src);
    const COleVariant& operator=(LPCTSTR text);
    const COleVariant& operator=(const CString& text);
    const COleVariant& operator=(BYTE value);
    const COleVariant& operator=(short value);
    const COleVariant& operator=(LONG value);
    const COleVariant& operator=(float value);
    const COleVariant& operator=(double value);
    const COleVariant& operator=(LONGLONG value);
    const COleVariant& operator=(ULONGLONG value);
    const COleVariant& operator=(const CByteArray& bytes);

    // Same type and value (strings by content, arrays element by element). The results are
    // bool, so that != and reversed operands work as well.
    bool operator==(const COleVariant& other) const;
    bool operator==(const VARIANT& other) const;
    bool operator==(LPCVARIANT other) const;

    void Clear();
    // Converts `src` (this variant when null) to `vt` into this variant.
    void ChangeType(VARTYPE vt, LPVARIANT src = nullptr);
    // Takes over the value of `src`, which is left VT_EMPTY.
    void Attach(VARIANT& src);
    // Hands the value over to the caller; this variant becomes VT_EMPTY.
    VARIANT Detach();

    // The raw bytes of an array variant's elements (VT_ARRAY of a plain element type).
    void GetByteArrayFromVariantArray(std::vector<BYTE>& bytes) const;
    void GetByteArrayFromVariantArray(CByteArray& bytes) const;

    operator LPVARIANT() { return this; }
    operator LPCVARIANT() const { return this; }
};
