#pragma once
// Settings kept in the per-user registry, one string value per setting in one key below
// HKEY_CURRENT_USER. A settings class derives from this store, gives its defaults in
// SetDefaults and loads and saves its fields in LoadSettings and SaveSettings through the typed
// operations below.
//
// Every value is text: a double is written with "%.20f", an integer with "%d" (C locale), and
// numbers are read back with _wtof and _wtoi, so a number can be read as a string and the
// reverse. Reads answer 1 when the value exists and was read, else 0 with the target unchanged;
// reading or writing with no key open answers 0. The init operations always answer 1: a value
// that exists replaces the caller's default, a number only when min == max (no range) or
// min <= number <= max; nothing is clamped.

#include "VdBaseExport.h"

#include "mfc/CString.h"
#include "win/WinRegistry.h"

class VD_BASE_API VdBsSettingsRegistry
{
public:
    // No key open.
    VdBsSettingsRegistry();
    // A copy has the source's key path but no key open (a key is never shared); assignment
    // closes the target's key first.
    VdBsSettingsRegistry(const VdBsSettingsRegistry& other);
    VdBsSettingsRegistry& operator=(const VdBsSettingsRegistry& other);

    virtual void SetDefaults() {}
    virtual int LoadSettings() { return 1; }
    virtual int SaveSettings() { return 1; }
    // Closes an open key.
    virtual ~VdBsSettingsRegistry();

    // Closes the open key and opens (or creates) `path` below the product key
    // ("Software\Nordo\Vardino\14.0\"); a path that already begins with the product key
    // (case-sensitive) is taken as it is. Null is the product key itself. 1 when a key is open
    // afterwards.
    int SetSettingsKey(const wchar_t* path);
    // The same for the key "Software\Vardino\<a>\<b>".
    int SetProductKey(const wchar_t* a, const wchar_t* b);
    void CloseSettingsKey();

    // REG_EXPAND_SZ, or REG_SZ when `expand` is 0, with the terminating null character.
    int WriteSettingsString(const wchar_t* name, CString value, int expand = 1);
    int WriteSettingsDouble(const wchar_t* name, double value);
    int WriteSettingsInteger(const wchar_t* name, int value);
    // Written with "%d" as well: values above 2147483647 are stored as negative numbers, and
    // the unsigned read gives the same 32 bits back.
    int WriteSettingsInteger(const wchar_t* name, unsigned value);

    // The value's registry type is not looked at; the text ends at its first null character or
    // at the end of the data, whichever comes first.
    int ReadSettingsString(const wchar_t* name, CString& value) const;
    int ReadSettingsDouble(const wchar_t* name, double& value) const;
    int ReadSettingsInteger(const wchar_t* name, int& value) const;
    int ReadSettingsInteger(const wchar_t* name, unsigned& value) const;

    int InitSettingsString(const wchar_t* name, CString& value) const;
    int InitSettingsDouble(const wchar_t* name, double& value, double min, double max) const;
    int InitSettingsInteger(const wchar_t* name, int& value, int min, int max) const;
    // The range is compared with the number as a signed integer.
    int InitSettingsInteger(const wchar_t* name, unsigned& value, int min, int max) const;

protected:
    CString m_strKeyPath; // below HKEY_CURRENT_USER, of the key last selected
    HKEY m_hKey = nullptr;
    int m_bKeyOpen = 0;

private:
    // Closes the open key and opens or creates `path` below HKEY_CURRENT_USER.
    int OpenKey(const CString& path);
};
