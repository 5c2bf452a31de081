/*
 * Keeps objects under case-insensitive keys with two maps: the index leads from the folded key to
 * an id, and the entries lead from the id to the key text and object. Calls by key turn the key
 * into an id first and then work by id. Both maps must change together, or a key would lead to an
 * entry that is gone. An iterator holds a list of ids taken when it is made and asks the
 * dictionary about each one, so removals do not upset it.
 */
#include "rx/AcRxDictionary.h"

#include "rx/acrxRegistry.h"
#include "win/WinString.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace
{
std::wstring fold(const ACHAR* key)
{
    return vdhost::toLower(key);
}
} // namespace

struct AcRxDictionary::Impl
{
    struct Entry
    {
        // The text as given, not folded; remove folds it again to find the index entry.
        std::wstring key;
        AcRxObject* object;
    };

    // Entries by id; ids grow with every new entry, so this is also the order of making.
    std::map<Adesk::UInt32, Entry> entries;
    // Folded key -> id.
    std::unordered_map<std::wstring, Adesk::UInt32> index;
    Adesk::UInt32 nextId = 0;
};

AcRxDictionary::AcRxDictionary(bool sorted, bool deleteObjects)
    : m_impl(new Impl), m_sorted(sorted), m_deleteObjects(deleteObjects)
{
}

AcRxDictionary::~AcRxDictionary()
{
    if (m_deleteObjects)
    {
        // An object entered under several keys is deleted once.
        std::unordered_set<AcRxObject*> deleted;
        for (auto& [id, entry] : m_impl->entries)
        {
            // The insertion succeeds only the first time a pointer is seen, so a second key for it
            // deletes nothing.
            if (deleted.insert(entry.object).second)
                delete entry.object;
        }
    }
    delete m_impl;
}

Adesk::UInt32 AcRxDictionary::numEntries() const
{
    return static_cast<Adesk::UInt32>(m_impl->entries.size());
}

AcRxClass* AcRxDictionary::desc()
{
    static AcRxClass* const cls = vdhost::rxFindClass(ACRX_T("AcRxDictionary"));
    return cls;
}

AcRxDictionary* AcRxDictionary::cast(const AcRxObject* inPtr)
{
    return (inPtr != nullptr && inPtr->isKindOf(AcRxDictionary::desc()))
               ? static_cast<AcRxDictionary*>(const_cast<AcRxObject*>(inPtr))
               : nullptr;
}

AcRxClass* AcRxDictionary::isA() const
{
    return AcRxDictionary::desc();
}

AcRxObject* AcRxDictionary::at(const ACHAR* key) const
{
    // An absent or null key becomes kNoId, for which the lookup by id answers null.
    return at(idAt(key));
}

AcRxObject* AcRxDictionary::at(Adesk::UInt32 id) const
{
    auto it = m_impl->entries.find(id);
    return it != m_impl->entries.end() ? it->second.object : nullptr;
}

AcRxObject* AcRxDictionary::atPut(const ACHAR* key, AcRxObject* object)
{
    Adesk::UInt32 id = kNoId;
    return atPut(key, object, id);
}

AcRxObject* AcRxDictionary::atPut(const ACHAR* key, AcRxObject* object, Adesk::UInt32& retId)
{
    if (key == nullptr || object == nullptr)
        return nullptr;
    std::wstring folded = fold(key);
    auto found = m_impl->index.find(folded);
    if (found != m_impl->index.end())
    {
        // Only the object changes: putting "ABC" over an entry made as "abc" keeps its id, and
        // keyAt still answers "abc".
        Impl::Entry& entry = m_impl->entries.at(found->second);
        AcRxObject* previous = entry.object;
        entry.object = object;
        retId = found->second;
        return previous;
    }
    // The counter never steps back: after ids 0, 1 and 2, removing 1 makes the next new entry 3.
    const Adesk::UInt32 id = m_impl->nextId++;
    m_impl->entries.emplace(id, Impl::Entry{key, object});
    m_impl->index.emplace(std::move(folded), id);
    retId = id;
    return nullptr;
}

bool AcRxDictionary::resetKey(const ACHAR* oldKey, const ACHAR* newKey)
{
    if (oldKey == nullptr || newKey == nullptr)
        return false;
    auto found = m_impl->index.find(fold(oldKey));
    if (found == m_impl->index.end())
        return false;
    const Adesk::UInt32 id = found->second;
    std::wstring newFolded = fold(newKey);
    auto clash = m_impl->index.find(newFolded);
    // Finding the entry itself is no clash: "Layer" and "LAYER" fold to the same key, and such a
    // rename only changes the text.
    if (clash != m_impl->index.end() && clash->second != id)
        return false;
    // Erase before inserting: when both keys fold alike, erasing last would take away the new
    // mapping, and an insertion may rehash the index and invalidate the iterator.
    m_impl->index.erase(found);
    m_impl->index[std::move(newFolded)] = id;
    m_impl->entries.at(id).key = newKey;
    return true;
}

AcRxObject* AcRxDictionary::remove(const ACHAR* key)
{
    return remove(idAt(key));
}

AcRxObject* AcRxDictionary::remove(Adesk::UInt32 id)
{
    auto it = m_impl->entries.find(id);
    if (it == m_impl->entries.end())
        return nullptr;
    AcRxObject* object = it->second.object;
    // The index goes first because the key text it needs lives in the entry erased next.
    m_impl->index.erase(fold(it->second.key.c_str()));
    m_impl->entries.erase(it);
    return object;
}

bool AcRxDictionary::has(const ACHAR* key) const
{
    return idAt(key) != kNoId;
}

bool AcRxDictionary::has(Adesk::UInt32 id) const
{
    return m_impl->entries.count(id) != 0;
}

Adesk::UInt32 AcRxDictionary::idAt(const ACHAR* key) const
{
    if (key == nullptr)
        return kNoId;
    auto found = m_impl->index.find(fold(key));
    return found != m_impl->index.end() ? found->second : kNoId;
}

const ACHAR* AcRxDictionary::keyAt(Adesk::UInt32 id) const
{
    auto it = m_impl->entries.find(id);
    // The pointer leads into the entry's own string, so it holds only until the entry is removed
    // or given another key.
    return it != m_impl->entries.end() ? it->second.key.c_str() : nullptr;
}

AcRxDictionaryIterator* AcRxDictionary::newIterator() const
{
    std::vector<Adesk::UInt32> ids;
    ids.reserve(m_impl->entries.size());
    for (const auto& [id, entry] : m_impl->entries)
        ids.push_back(id);
    if (m_sorted)
    {
        // The order is fixed here; a later resetKey does not move an entry within a running
        // iterator.
        std::stable_sort(
            ids.begin(), ids.end(),
            [this](Adesk::UInt32 a, Adesk::UInt32 b)
            { return vdhost::compareNoCase(m_impl->entries.at(a).key, m_impl->entries.at(b).key) < 0; });
    }
    // The iterator keeps a plain pointer to this dictionary and must not be used after it is
    // destroyed.
    return new AcRxDictionaryIterator(this, std::move(ids));
}

AcRxDictionaryIterator::AcRxDictionaryIterator(const AcRxDictionary* dictionary,
                                               std::vector<Adesk::UInt32> ids)
    : m_dictionary(dictionary), m_ids(std::move(ids))
{
    skipRemoved();
}

void AcRxDictionaryIterator::skipRemoved()
{
    // With ids 0, 1 and 2 and the position on 0, removing 1 makes next() stop on 2.
    while (m_position < m_ids.size() && !m_dictionary->has(m_ids[m_position]))
        ++m_position;
}

bool AcRxDictionaryIterator::done() const
{
    // Looks at the position alone, so removing the current entry does not make this true before
    // next() is called.
    return m_position >= m_ids.size();
}

bool AcRxDictionaryIterator::next()
{
    if (!done())
    {
        ++m_position;
        skipRemoved();
    }
    return !done();
}

const ACHAR* AcRxDictionaryIterator::key() const
{
    return done() ? nullptr : m_dictionary->keyAt(m_ids[m_position]);
}

AcRxObject* AcRxDictionaryIterator::object() const
{
    return done() ? nullptr : m_dictionary->at(m_ids[m_position]);
}

Adesk::UInt32 AcRxDictionaryIterator::id() const
{
    // Unlike key and object, this still answers the id of a current entry that has been removed.
    return done() ? AcRxDictionary::kNoId : m_ids[m_position];
}
