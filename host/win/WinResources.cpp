/*
 * Keeps each module's strings in memory and answers lookups by instance and id. Registration
 * copies a module's table into one process-wide map, findStringResource looks a text up there, and
 * LoadStringW turns the result into the Win32 buffer and error conventions. One mutex guards the
 * map, and a null instance is turned into the program's own handle on every path, so both
 * spellings reach the same table.
 */
#include "win/WinResources.h"

#include "win/WinFiles.h"
#include "win/WinModule.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

namespace
{
using StringTable = std::unordered_map<UINT, std::wstring>;

struct StringTables
{
    std::mutex mutex;
    std::map<HINSTANCE, StringTable> byInstance;
};

// Created on first use and never destroyed: modules unloaded at process exit may still
// unregister their tables after the host's own statics are gone.
StringTables& stringTables()
{
    static StringTables* tables = new StringTables;
    return *tables;
}

HINSTANCE instanceOrProgram(HINSTANCE instance)
{
    return instance != nullptr ? instance : GetModuleHandleW(nullptr);
}
} // namespace

namespace vdhost
{
void registerStringTable(HINSTANCE instance, const StringResource* table, std::size_t count)
{
    // The copy is built before the lock is taken, so other threads wait only for the move into the
    // map.
    StringTable copy;
    for (std::size_t i = 0; i < count; ++i)
        copy[table[i].id] = table[i].text != nullptr ? table[i].text : L"";
    StringTables& tables = stringTables();
    const std::lock_guard<std::mutex> lock(tables.mutex);
    tables.byInstance[instanceOrProgram(instance)] = std::move(copy);
}

void unregisterStringTable(HINSTANCE instance)
{
    StringTables& tables = stringTables();
    const std::lock_guard<std::mutex> lock(tables.mutex);
    tables.byInstance.erase(instanceOrProgram(instance));
}

bool findStringResource(HINSTANCE instance, UINT id, std::wstring_view& text)
{
    const HINSTANCE key = instanceOrProgram(instance);
    StringTables& tables = stringTables();
    const std::lock_guard<std::mutex> lock(tables.mutex);
    const auto table = tables.byInstance.find(key);
    if (table == tables.byInstance.end())
        return false;
    const auto entry = table->second.find(id);
    if (entry == table->second.end())
        return false;
    // The view points into the stored string and outlives the lock; replacing or unregistering the
    // table ends its validity.
    text = entry->second;
    return true;
}
} // namespace vdhost

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax)
{
    if (buffer == nullptr || bufferMax < 0)
        return 0;
    std::wstring_view text;
    if (!vdhost::findStringResource(instance, id, text) || text.empty())
    {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    if (bufferMax == 0)
    {
        // The text itself: the table's strings are NUL-terminated std::wstrings.
        *reinterpret_cast<LPCWSTR*>(buffer) = text.data();
        return static_cast<int>(text.size());
    }
    // One place is kept for the NUL: "Hello" with bufferMax 4 stores "Hel" and returns 3, and
    // bufferMax 1 stores just the NUL and returns 0.
    const std::size_t copied = std::min<std::size_t>(text.size(), static_cast<std::size_t>(bufferMax) - 1);
    text.copy(buffer, copied);
    buffer[copied] = L'\0';
    return static_cast<int>(copied);
}
