#pragma once
// A dictionary of run-time objects under string keys. Keys compare case-insensitively with
// the host's locale-independent case folding (Latin, Greek and Cyrillic); the key text is kept
// as it was first given. Every entry has an id, a small integer that stays the same for the
// entry's life and is never given to another entry of the dictionary.
//
// The dictionary does not own its objects unless it was made with deleteObjects true, in which
// case it deletes them (each object once) when it is destroyed. Objects that are replaced or
// removed are handed back to the caller, never deleted.

#include "rx/AcRxObject.h"

#include <cstddef>
#include <vector>

class AcRxDictionaryIterator;

class AcRxDictionary : public AcRxObject
{
public:
    // A sorted dictionary iterates in key order (case-insensitive), an unsorted one in the
    // order the entries were made.
    explicit AcRxDictionary(bool sorted = false, bool deleteObjects = false);
    ~AcRxDictionary() override;
    AcRxDictionary(const AcRxDictionary&) = delete;
    AcRxDictionary& operator=(const AcRxDictionary&) = delete;

    static AcRxClass* desc();
    static AcRxDictionary* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;

    // The object under the key or with the id; null when there is none (or the key is null).
    AcRxObject* at(const ACHAR* key) const;
    AcRxObject* at(Adesk::UInt32 id) const;

    // Puts the object under the key and answers the object it replaces there (not deleted), or
    // null for a new entry. A replaced entry keeps its id, place and key text. A null key or a
    // null object changes nothing and answers null (retId is then left as it was).
    AcRxObject* atPut(const ACHAR* key, AcRxObject* object);
    AcRxObject* atPut(const ACHAR* key, AcRxObject* object, Adesk::UInt32& retId);

    // Gives the entry under oldKey the key newKey (same id, same place). False when oldKey is
    // absent or newKey belongs to another entry.
    bool resetKey(const ACHAR* oldKey, const ACHAR* newKey);

    // Takes the entry out and answers its object (not deleted); null when there was none.
    AcRxObject* remove(const ACHAR* key);
    AcRxObject* remove(Adesk::UInt32 id);

    bool has(const ACHAR* key) const;
    bool has(Adesk::UInt32 id) const;
    // The id of the entry under the key; kNoId when there is none.
    Adesk::UInt32 idAt(const ACHAR* key) const;
    // The key text of the entry; null when there is no such entry.
    const ACHAR* keyAt(Adesk::UInt32 id) const;

    Adesk::UInt32 numEntries() const;

    // A new iterator over the entries as they are now (the caller deletes it). Entries removed
    // while it runs are passed over (the current one answers null until next()); entries added
    // while it runs are not visited.
    AcRxDictionaryIterator* newIterator() const;

    bool isSorted() const { return m_sorted; }
    bool deletesObjects() const { return m_deleteObjects; }

    static constexpr Adesk::UInt32 kNoId = 0xFFFFFFFFu;

private:
    struct Impl;
    Impl* m_impl;
    bool m_sorted;
    bool m_deleteObjects;
};

class AcRxDictionaryIterator
{
public:
    ~AcRxDictionaryIterator() = default;

    bool done() const;
    // Moves to the next entry still in the dictionary; answers !done() afterwards.
    bool next();
    // The current entry's key text, object and id; null (kNoId) once done.
    const ACHAR* key() const;
    AcRxObject* object() const;
    AcRxObject* getObject() const { return object(); }
    Adesk::UInt32 id() const;

private:
    friend class AcRxDictionary;
    AcRxDictionaryIterator(const AcRxDictionary* dictionary, std::vector<Adesk::UInt32> ids);
    void skipRemoved();

    const AcRxDictionary* m_dictionary;
    std::vector<Adesk::UInt32> m_ids;
    size_t m_position = 0;
};
