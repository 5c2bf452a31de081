#pragma once
// String tables of the modules, and the Win32 call that reads them.
//
// A module's strings are a table of ids and texts that the module registers for its
// instance (the handle its DllMain receives, its dlopen handle) while it is loaded, and
// unregisters when it leaves; the host program may register a table for its own instance
// (GetModuleHandleW(nullptr)). The texts are copied: a table stays readable even when the
// module that registered it forgot to take it back before unloading.

#include "win/WinTypes.h"

#include <cstddef>
#include <string_view>

#ifndef ERROR_RESOURCE_NAME_NOT_FOUND
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#endif

// The text of string `id` of `instance` (null: the running program) copied into `buffer`:
// at most bufferMax - 1 characters and a terminating NUL; the result is the number of
// characters copied. With bufferMax 0, `buffer` is taken as an LPWSTR* and receives a
// pointer to the text itself (NUL-terminated, valid while the table is registered); the
// result is then the text's length. 0 with ERROR_RESOURCE_NAME_NOT_FOUND when the instance
// has no table or the table no such id (an empty text also answers 0), and 0 for a null
// buffer.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);

#define LoadString LoadStringW

namespace vdhost
{
struct StringResource
{
    UINT id;
    const wchar_t* text; // null is taken as an empty text
};

// Registers the table for `instance` (null: the running program), replacing any table the
// instance had; a later entry with an id already in the table replaces the earlier one.
void registerStringTable(HINSTANCE instance, const StringResource* table, std::size_t count);
template <std::size_t N> void registerStringTable(HINSTANCE instance, const StringResource (&table)[N])
{
    registerStringTable(instance, table, N);
}
// Forgets the table of `instance`; nothing happens when it has none.
void unregisterStringTable(HINSTANCE instance);
// True when `instance` (null: the running program) has a table that holds `id`; `text`
// then views the text, valid while the table is registered.
bool findStringResource(HINSTANCE instance, UINT id, std::wstring_view& text);
} // namespace vdhost
