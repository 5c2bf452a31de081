#pragma once
// The compiler's automation support classes: _bstr_t, a BSTR shared by reference count;
// _variant_t, a VARIANT that owns its value and whose extraction operators convert through
// VariantChangeType; and _com_error, thrown by value with the failing HRESULT.

#include "win/WinVariant.h"

#include <string>

class _com_error
{
public:
    explicit _com_error(HRESULT hr) noexcept : m_hr(hr) {}

    HRESULT Error() const noexcept { return m_hr; }
    // The system text of the code ("Type mismatch."), or "Unknown error 0x80001234".
    const wchar_t* ErrorMessage() const;

private:
    HRESULT m_hr;
    mutable std::wstring m_message;
};

// Throws _com_error(hr).
[[noreturn]] void _com_issue_error(HRESULT hr);

class _bstr_t
{
public:
    _bstr_t() noexcept : m_data(nullptr) {}
    _bstr_t(const _bstr_t& other) noexcept; // shares the string
    _bstr_t(const wchar_t* text);           // null gives a null string
    _bstr_t(const char* utf8);              // null gives a null string
    _bstr_t(BSTR bstr, bool copy);          // copies `bstr`, or takes it over when !copy
    ~_bstr_t();

    _bstr_t& operator=(const _bstr_t& other) noexcept;
    _bstr_t& operator=(const wchar_t* text);
    _bstr_t& operator=(const char* utf8);

    // Concatenation always makes a new string; the operands keep theirs.
    _bstr_t& operator+=(const _bstr_t& other);
    _bstr_t operator+(const _bstr_t& other) const;
    friend _bstr_t operator+(const wchar_t* left, const _bstr_t& right);

    // Comparisons are ordinal over all characters; a null string equals an empty one.
    bool operator!() const noexcept { return GetBSTRConst() == nullptr; }
    bool operator==(const _bstr_t& other) const noexcept;
    bool operator==(const wchar_t* other) const noexcept;
    bool operator<(const _bstr_t& other) const noexcept;

    operator const wchar_t*() const noexcept { return GetBSTRConst(); }
    unsigned int length() const noexcept;
    // A new BSTR the caller owns (copy) or the held one itself (!copy).
    BSTR copy(bool copy = true) const;

    // Takes over `bstr`, releasing the current string.
    void Attach(BSTR bstr);
    // Hands the string over to the caller; throws _com_error(E_POINTER) when it is shared.
    // A null string gives null.
    BSTR Detach();
    // The held BSTR itself (shared with every copy of this object).
    BSTR& GetBSTR();
    // Releases the current string and gives the address of a fresh null BSTR to fill.
    BSTR* GetAddress();

private:
    struct Data;
    BSTR GetBSTRConst() const noexcept;
    void release() noexcept;
    int compare(const wchar_t* text, unsigned int length) const noexcept;

    Data* m_data;
};

class _variant_t : public VARIANT
{
public:
    _variant_t() noexcept; // VT_EMPTY
    _variant_t(const VARIANT& src);
    _variant_t(const VARIANT* src);
    _variant_t(const _variant_t& src);
    _variant_t(VARIANT& src, bool copy);             // copies `src`, or takes it over when !copy
    _variant_t(short value, VARTYPE vtSrc = VT_I2);  // VT_I2 or VT_BOOL
    _variant_t(LONG value, VARTYPE vtSrc = VT_I4);   // VT_I4, VT_ERROR or VT_BOOL
    _variant_t(float value);                         // VT_R4
    _variant_t(double value, VARTYPE vtSrc = VT_R8); // VT_R8 or VT_DATE
    _variant_t(bool value);                          // VT_BOOL
    _variant_t(const wchar_t* text);                 // VT_BSTR
    _variant_t(const char* utf8);                    // VT_BSTR
    _variant_t(const _bstr_t& text);                 // VT_BSTR
    _variant_t(BYTE value);                          // VT_UI1
    _variant_t(LONGLONG value);                      // VT_I8
    _variant_t(ULONGLONG value);                     // VT_UI8
    ~_variant_t();

    // Assignments of short, LONG and double keep a VT_BOOL, VT_ERROR or VT_DATE type the
    // variant already has; the others replace the type.
    _variant_t& operator=(const VARIANT& src);
    _variant_t& operator=(const _variant_t& src);
    _variant_t& operator=(short value);
    _variant_t& operator=(LONG value);
    _variant_t& operator=(float value);
    _variant_t& operator=(double value);
    _variant_t& operator=(bool value);
    _variant_t& operator=(const wchar_t* text);
    _variant_t& operator=(const char* utf8);
    _variant_t& operator=(const _bstr_t& text);
    _variant_t& operator=(BYTE value);
    _variant_t& operator=(LONGLONG value);
    _variant_t& operator=(ULONGLONG value);

    // Same type and value (strings by content, arrays element by element).
    bool operator==(const VARIANT& other) const;

    // Extraction: the value converted to the type asked for; throws _com_error on failure.
    operator short() const;
    operator LONG() const;
    operator float() const;
    operator double() const;
    operator bool() const;
    operator BYTE() const;
    operator _bstr_t() const;
    operator LONGLONG() const;

    void Clear();
    // Converts `src` (this variant when null) to `vt` into this variant.
    void ChangeType(VARTYPE vt, const _variant_t* src = nullptr);
    void Attach(VARIANT& src); // takes over `src`, which is left VT_EMPTY
    VARIANT Detach();          // hands the value over; this variant becomes VT_EMPTY
    void SetString(const char* utf8);
};
