/*
 * Keeps named settings as string values of one key under HKEY_CURRENT_USER. SetSettingsKey and
 * SetProductKey build a path and hand it to OpenKey, whose handle the reads and writes then share
 * until CloseSettingsKey or the destructor releases it. Numbers are turned into text on the way in
 * and parsed on the way out, so the typed operations all pass through the string pair. With no key
 * open, reads and writes answer 0.
 */
#include "VdBsSettingsRegistry.h"

#include "vdbsRegistry.h"
#include "vdbsSettingsText.h"

#include "win/WinCrt.h"

#include <cwchar>

VdBsSettingsRegistry::VdBsSettingsRegistry() = default;

// Takes over the path but not the handle: two objects closing the same handle would break
// whichever still used it. The copy needs its own open call before it can read or write.
VdBsSettingsRegistry::VdBsSettingsRegistry(const VdBsSettingsRegistry& other)
    : m_strKeyPath(other.m_strKeyPath)
{
}

VdBsSettingsRegistry& VdBsSettingsRegistry::operator=(const VdBsSettingsRegistry& other)
{
    // Without this test, self-assignment would close the object's own key.
    if (this != &other)
    {
        CloseSettingsKey();
        m_strKeyPath = other.m_strKeyPath;
    }
    return *this;
}

VdBsSettingsRegistry::~VdBsSettingsRegistry()
{
    CloseSettingsKey();
}

int VdBsSettingsRegistry::OpenKey(const CString& path)
{
    CloseSettingsKey();
    // Kept even when the open below fails, so the path may name a key that is not open.
    m_strKeyPath = path;
    HKEY key = nullptr;
    // Creation is tried only after a plain open fails. Both ask for full access, so a key the user
    // may only read gives 0.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.GetString(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS &&
        RegCreateKeyExW(HKEY_CURRENT_USER, path.GetString(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return 0;
    m_hKey = key;
    m_bKeyOpen = 1;
    return 1;
}

int VdBsSettingsRegistry::SetSettingsKey(const wchar_t* path)
{
    const CString product = vdbsRegistryProductKey();
    const CString sub(path);
    // The prefix test is case-sensitive; a full path in different case is appended to the product
    // key. The join adds no separator.
    if (std::wcsncmp(sub.GetString(), product.GetString(), static_cast<size_t>(product.GetLength())) == 0)
        return OpenKey(sub);
    return OpenKey(product + sub);
}

int VdBsSettingsRegistry::SetProductKey(const wchar_t* a, const wchar_t* b)
{
    CString path;
    path.Format(L"Software\\Vardino\\%s\\%s", a, b);
    return OpenKey(path);
}

void VdBsSettingsRegistry::CloseSettingsKey()
{
    if (m_bKeyOpen)
        RegCloseKey(m_hKey);
    // Resetting both members makes a repeated close harmless.
    m_hKey = nullptr;
    m_bKeyOpen = 0;
}

int VdBsSettingsRegistry::WriteSettingsString(const wchar_t* name, CString value, int expand)
{
    if (!m_bKeyOpen)
        return 0;
    // The size is in bytes and counts the terminating null: "abc" takes 4 * sizeof(wchar_t).
    const DWORD size = static_cast<DWORD>((value.GetLength() + 1) * sizeof(wchar_t));
    return RegSetValueExW(m_hKey, name, 0, expand != 0 ? REG_EXPAND_SZ : REG_SZ,
                          reinterpret_cast<const BYTE*>(value.GetString()), size) == ERROR_SUCCESS
               ? 1
               : 0;
}

int VdBsSettingsRegistry::WriteSettingsDouble(const wchar_t* name, double value)
{
    return WriteSettingsString(name, vdbs::settingsDoubleText(value));
}

int VdBsSettingsRegistry::WriteSettingsInteger(const wchar_t* name, int value)
{
    return WriteSettingsString(name, vdbs::settingsIntegerText(value));
}

int VdBsSettingsRegistry::WriteSettingsInteger(const wchar_t* name, unsigned value)
{
    // Values above INT_MAX are stored as negative text: 4294967295 becomes "-1", and the unsigned
    // read casts it back.
    return WriteSettingsString(name, vdbs::settingsIntegerText(static_cast<int>(value)));
}

int VdBsSettingsRegistry::ReadSettingsString(const wchar_t* name, CString& value) const
{
    return m_bKeyOpen && vdbs::readRegistryString(m_hKey, name, value) ? 1 : 0;
}

int VdBsSettingsRegistry::ReadSettingsDouble(const wchar_t* name, double& value) const
{
    CString text;
    if (!ReadSettingsString(name, text))
        return 0;
    // Text that is not a number gives 0.0 and still counts as success.
    value = _wtof(text.GetString());
    return 1;
}

int VdBsSettingsRegistry::ReadSettingsInteger(const wchar_t* name, int& value) const
{
    CString text;
    if (!ReadSettingsString(name, text))
        return 0;
    value = _wtoi(text.GetString());
    return 1;
}

int VdBsSettingsRegistry::ReadSettingsInteger(const wchar_t* name, unsigned& value) const
{
    int number = 0;
    if (!ReadSettingsInteger(name, number))
        return 0;
    value = static_cast<unsigned>(number);
    return 1;
}

int VdBsSettingsRegistry::InitSettingsString(const wchar_t* name, CString& value) const
{
    ReadSettingsString(name, value);
    return 1;
}

int VdBsSettingsRegistry::InitSettingsDouble(const wchar_t* name, double& value, double min, double max) const
{
    double stored = 0.0;
    if (ReadSettingsDouble(name, stored) && vdbs::settingsInRange(stored, min, max))
        value = stored;
    return 1;
}

int VdBsSettingsRegistry::InitSettingsInteger(const wchar_t* name, int& value, int min, int max) const
{
    int stored = 0;
    if (ReadSettingsInteger(name, stored) && vdbs::settingsInRange(stored, min, max))
        value = stored;
    return 1;
}

int VdBsSettingsRegistry::InitSettingsInteger(const wchar_t* name, unsigned& value, int min, int max) const
{
    int stored = 0;
    // The range is checked before the cast, so a stored "-1" is rejected for 0 to 100.
    if (ReadSettingsInteger(name, stored) && vdbs::settingsInRange(stored, min, max))
        value = static_cast<unsigned>(stored);
    return 1;
}
