/*
 * Keeps numbered sets in a map and names each one by a pair: the map key first, a fixed tag
 * second. Lookup and release both check the tag, and keys only count up, so a released name does
 * not come to mean another set.
 */
#include "ed/EdSelectionSets.h"

#include "ed/EdSelection.h"

#include <algorithm>

namespace vdhost
{
EdSelectionSets& EdSelectionSets::instance()
{
    static EdSelectionSets sets;
    return sets;
}

bool EdSelectionSets::addUnique(std::vector<AcDbObjectId>& set, AcDbObjectId id)
{
    if (std::find(set.begin(), set.end(), id) != set.end())
        return false;
    set.push_back(id);
    return true;
}

void EdSelectionSets::create(const std::vector<AcDbObjectId>& ids, ads_name ss)
{
    std::vector<AcDbObjectId> members;
    for (const AcDbObjectId& id : ids)
        addUnique(members, id);
    Adesk::LongPtr number = m_next++;
    m_sets.emplace(number, std::move(members));
    ss[0] = number;
    ss[1] = kVdSelectionSetTag;
}

std::vector<AcDbObjectId>* EdSelectionSets::find(const ads_name ss)
{
    if (ss == nullptr || ss[1] != kVdSelectionSetTag)
        return nullptr;
    auto it = m_sets.find(ss[0]);
    // Map nodes do not move, so the pointer holds until this set is released or all are cleared.
    return it == m_sets.end() ? nullptr : &it->second;
}

bool EdSelectionSets::release(const ads_name ss)
{
    if (find(ss) == nullptr)
        return false;
    m_sets.erase(ss[0]);
    return true;
}

void EdSelectionSets::reset()
{
    // m_next keeps its value, so a name from before the reset finds no set created later.
    m_sets.clear();
    m_pickFirst.clear();
    m_previous.clear();
}
} // namespace vdhost
