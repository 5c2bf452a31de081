#pragma once
// The product's key in the per-user registry, below HKEY_CURRENT_USER wherever it is used.

#include "VdBaseExport.h"

#include "mfc/CString.h"
#include "win/WinRegistry.h"

// "Software\Nordo\Vardino\14.0\": vendor, product and version, ending with a separator.
extern "C" VD_BASE_API CString vdbsRegistryProductKey();

namespace vdbs
{
// The value `name` of the open `key` as text, whatever its registry type: cut at its first null
// character, and never read past the data the store gave (a value without a terminator, or of
// an odd or zero size, included). False, with `text` unchanged, when the value cannot be read.
bool readRegistryString(HKEY key, const wchar_t* name, CString& text);
} // namespace vdbs
