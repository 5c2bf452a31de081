/*
 * Stores id pairs in a vector that keeps their first-assigned order, with a hash index from key to
 * vector position for lookup. A second table counts the cloned pairs that name each value, so
 * assign and del must pass every pair they add, replace or remove through countValue. The iterator
 * reads the vector directly by position.
 */
#include "db/AcDbIdMapping.h"

Acad::ErrorStatus AcDbIdMapping::assign(const AcDbIdPair& pair)
{
    if (pair.key().isNull())
        return Acad::eNullObjectId;
    const auto found = m_index.find(pair.key());
    if (found != m_index.end())
    {
        // The old pair leaves the count before it is overwritten; its replacement keeps the same
        // position and is counted below.
        countValue(m_pairs[found->second], -1);
        m_pairs[found->second] = pair;
    }
    else
    {
        m_index.emplace(pair.key(), m_pairs.size());
        m_pairs.push_back(pair);
    }
    countValue(pair, 1);
    return Acad::eOk;
}

// Two keys cloned to the same value give a count of 2, so deleting one pair still leaves the value
// known as cloned. An entry is erased at zero because isClonedValue tests only for its presence.
void AcDbIdMapping::countValue(const AcDbIdPair& pair, int delta)
{
    if (!pair.isCloned() || pair.value().isNull())
        return;
    const auto found = m_clonedValues.find(pair.value());
    if (found == m_clonedValues.end())
    {
        if (delta > 0)
            m_clonedValues.emplace(pair.value(), delta);
        return;
    }
    found->second += delta;
    if (found->second <= 0)
        m_clonedValues.erase(found);
}

bool AcDbIdMapping::isClonedValue(AcDbObjectId id) const
{
    return !id.isNull() && m_clonedValues.count(id) != 0;
}

bool AcDbIdMapping::pairAt(int index, AcDbIdPair& pair) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_pairs.size())
        return false;
    pair = m_pairs[static_cast<size_t>(index)];
    return true;
}

bool AcDbIdMapping::compute(AcDbIdPair& pair) const
{
    const auto found = m_index.find(pair.key());
    if (found == m_index.end())
        return false;
    pair = m_pairs[found->second];
    return true;
}

bool AcDbIdMapping::del(AcDbObjectId key)
{
    const auto found = m_index.find(key);
    if (found == m_index.end())
        return false;
    const size_t position = found->second;
    countValue(m_pairs[position], -1);
    // Forgotten with the pair, so the key counts as untranslated if it is assigned again.
    m_translated.erase(key);
    m_index.erase(found);
    m_pairs.erase(m_pairs.begin() + static_cast<std::ptrdiff_t>(position));
    // Closing the gap moves later pairs down by one: after position 1 is erased, the pair at 2 is
    // found at 1. This makes del linear in the number of pairs.
    for (auto& entry : m_index)
        if (entry.second > position)
            --entry.second;
    return true;
}

Acad::ErrorStatus AcDbIdMapping::destDb(AcDbDatabase*& db) const
{
    db = m_destDb;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbIdMapping::setDestDb(AcDbDatabase* db)
{
    m_destDb = db;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbIdMapping::origDb(AcDbDatabase*& db) const
{
    db = m_origDb;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbIdMapping::setOrigDb(AcDbDatabase* db)
{
    m_origDb = db;
    return Acad::eOk;
}

bool AcDbIdMappingIter::getMap(AcDbIdPair& pair) const
{
    if (done())
        return false;
    pair = m_map->m_pairs[m_pos];
    return true;
}
