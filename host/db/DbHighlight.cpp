/*
 * Keeps one process-wide table from entity address to highlight state, so the state lives outside
 * the entities. Recording adds to or trims an entry, the queries read it and forgetting drops it,
 * each under the table's mutex. An entry exists only while something in it is highlighted.
 */
#include "db/DbHighlight.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace
{
struct HighlightState
{
    bool whole = false;
    std::vector<AcDbFullSubentPath> subents;
};

struct HighlightTable
{
    std::mutex mutex;
    // The pointers serve as keys only and are not dereferenced here.
    std::unordered_map<const AcDbEntity*, HighlightState> states;
};

HighlightTable& table()
{
    static HighlightTable* t = new HighlightTable; // outlives every entity deleted at exit
    return *t;
}

bool isWhole(const AcDbFullSubentPath& path)
{
    return path.subentId().type() == AcDb::kNullSubentType;
}
} // namespace

bool vdhost::isHighlighted(const AcDbEntity* entity)
{
    HighlightTable& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    const auto it = t.states.find(entity);
    return it != t.states.end() && it->second.whole;
}

bool vdhost::isSubentHighlighted(const AcDbEntity* entity, const AcDbFullSubentPath& path)
{
    HighlightTable& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    const auto it = t.states.find(entity);
    if (it == t.states.end())
        return false;
    const auto& subents = it->second.subents;
    return std::find(subents.begin(), subents.end(), path) != subents.end();
}

std::vector<AcDbFullSubentPath> vdhost::highlightedSubents(const AcDbEntity* entity)
{
    HighlightTable& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    const auto it = t.states.find(entity);
    // Returns a copy, so the caller can walk it after the lock is released.
    return it != t.states.end() ? it->second.subents : std::vector<AcDbFullSubentPath>();
}

void vdhost::recordHighlight(const AcDbEntity* entity, const AcDbFullSubentPath& path, bool on)
{
    if (entity == nullptr)
        return;
    HighlightTable& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    if (!on)
    {
        // Looks up with find because operator[] would create an empty entry.
        const auto it = t.states.find(entity);
        if (it == t.states.end())
            return;
        if (isWhole(path))
        {
            t.states.erase(it);
            return;
        }
        auto& subents = it->second.subents;
        subents.erase(std::remove(subents.begin(), subents.end(), path), subents.end());
        // With whole set, removing the last path keeps the entry; otherwise the entry goes with
        // it.
        if (!it->second.whole && subents.empty())
            t.states.erase(it);
        return;
    }
    HighlightState& state = t.states[entity];
    if (isWhole(path))
        state.whole = true;
    else if (std::find(state.subents.begin(), state.subents.end(), path) == state.subents.end())
        state.subents.push_back(path);
}

void vdhost::forgetHighlight(const AcDbEntity* entity)
{
    HighlightTable& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    // Does nothing for an absent entity; a leftover entry would pass to a new entity allocated at
    // the same address.
    t.states.erase(entity);
}
