#pragma once
// The id map of a clone operation: for each object cloned (or looked at) the pair of its id
// (key) and the id of its copy (value), with what the clone did with it. Clone functions
// record pairs with assign and look them up with compute.

#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "rx/AcadErrorStatus.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

class AcDbDatabase;

namespace AcDb
{
// What a clone operation is for.
enum DeepCloneType
{
    kDcCopy = 0,
    kDcExplode = 1,
    kDcBlock = 2,
    kDcXrefBind = 3,
    kDcSymTableMerge = 4,
    kDcInsert = 6,
    kDcWblock = 7,
    kDcObjects = 8,
    kDcXrefInsert = 9,
    kDcInsertCopy = 10,
    kDcWblkObjects = 11
};
} // namespace AcDb

class AcDbIdPair
{
public:
    AcDbIdPair() = default;
    AcDbIdPair(AcDbObjectId key, AcDbObjectId value, bool isCloned, bool isPrimary = false,
               bool isOwnerXlated = true)
        : m_key(key), m_value(value), m_isCloned(isCloned), m_isPrimary(isPrimary),
          m_isOwnerXlated(isOwnerXlated)
    {
    }

    AcDbObjectId key() const { return m_key; }
    AcDbObjectId value() const { return m_value; }
    bool isCloned() const { return m_isCloned; }
    bool isPrimary() const { return m_isPrimary; }
    // Whether the copy's owner is already the translated owner.
    bool isOwnerXlated() const { return m_isOwnerXlated; }
    void setKey(AcDbObjectId key) { m_key = key; }
    void setValue(AcDbObjectId value) { m_value = value; }
    void setIsCloned(bool isCloned) { m_isCloned = isCloned; }
    void setIsPrimary(bool isPrimary) { m_isPrimary = isPrimary; }
    void setIsOwnerXlated(bool isOwnerXlated) { m_isOwnerXlated = isOwnerXlated; }

private:
    AcDbObjectId m_key;
    AcDbObjectId m_value;
    bool m_isCloned = false;
    bool m_isPrimary = false;
    bool m_isOwnerXlated = true;
};

class AcDbIdMapping
{
public:
    explicit AcDbIdMapping(AcDb::DeepCloneType context = AcDb::kDcCopy) : m_context(context) {}

    // Records the pair; a pair with the same key is replaced. eNullObjectId for a null key.
    Acad::ErrorStatus assign(const AcDbIdPair& pair);
    // Fills pair (found by its key) and answers true; false when the key has no pair.
    bool compute(AcDbIdPair& pair) const;
    // Takes the key's pair out; false when there is none.
    bool del(AcDbObjectId key);
    int numPairs() const { return static_cast<int>(m_pairs.size()); }

    Acad::ErrorStatus destDb(AcDbDatabase*& db) const;
    Acad::ErrorStatus setDestDb(AcDbDatabase* db);
    Acad::ErrorStatus origDb(AcDbDatabase*& db) const;
    Acad::ErrorStatus setOrigDb(AcDbDatabase* db);
    AcDb::DeepCloneType deepCloneContext() const { return m_context; }
    AcDb::DuplicateRecordCloning duplicateRecordCloning() const { return m_drc; }
    void setDuplicateRecordCloning(AcDb::DuplicateRecordCloning drc) { m_drc = drc; }

    // Host-internal, for the clone code of the database.
    // The pair at a position (in the order first assigned); false past the end.
    bool pairAt(int index, AcDbIdPair& pair) const;
    // Whether id is the value of a pair whose object was cloned (a copy made, or an existing
    // record that took the fields of the key's record).
    bool isClonedValue(AcDbObjectId id) const;
    // Whether the references of the key's copy were translated already (a translation pass
    // after a deferred one does not translate them twice).
    bool isTranslated(AcDbObjectId key) const { return m_translated.count(key) != 0; }
    void setTranslated(AcDbObjectId key) { m_translated.insert(key); }

private:
    friend class AcDbIdMappingIter;
    void countValue(const AcDbIdPair& pair, int delta);

    std::vector<AcDbIdPair> m_pairs; // in the order first assigned
    std::unordered_map<AcDbObjectId, size_t> m_index;
    std::unordered_map<AcDbObjectId, int> m_clonedValues; // value -> number of cloned pairs naming it
    std::unordered_set<AcDbObjectId> m_translated;
    AcDbDatabase* m_destDb = nullptr;
    AcDbDatabase* m_origDb = nullptr;
    AcDb::DeepCloneType m_context;
    AcDb::DuplicateRecordCloning m_drc = AcDb::kDrcIgnore;
};

// Walks the pairs of a map in the order they were first assigned. The map must not change
// during the walk.
class AcDbIdMappingIter
{
public:
    explicit AcDbIdMappingIter(const AcDbIdMapping& map) : m_map(&map) {}
    void start() { m_pos = 0; }
    bool done() const { return m_pos >= m_map->m_pairs.size(); }
    void next() { ++m_pos; }
    // False when the walk is done.
    bool getMap(AcDbIdPair& pair) const;

private:
    const AcDbIdMapping* m_map;
    size_t m_pos = 0;
};
