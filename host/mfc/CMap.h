#pragma once
// CMap: the class library's hash map, with the Windows original's interface. Keys hash with
// HashKey<ARG_KEY> and compare with CompareElements; a module gives its own key type a hash
// by specialising HashKey.
//
// Iteration (GetStartPosition / GetNextAssoc) and Serialize visit the entries in the order
// they were first inserted, so walks and archives are deterministic. An entry's POSITION
// stays valid until that entry is removed, so the entry just returned by GetNextAssoc may be
// removed during a walk.
//
// The hash table starts with 17 buckets (InitHashTable sets another size, also on a filled
// map) and is allocated with the first entry. Unlike the original, whose table never grows,
// the table doubles (to 2n + 1) once the entries exceed twice the buckets, so lookups stay
// short in large maps.

#include "mfc/AfxColl.h"
#include "mfc/CObject.h"

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE> class CMap : public CObject
{
public:
    // An entry as PLookup hands it out.
    class CPair
    {
    public:
        const KEY key;
        VALUE value;

    protected:
        explicit CPair(ARG_KEY keyValue) : key(keyValue), value() {}
    };

protected:
    class CAssoc : public CPair
    {
    public:
        CAssoc(ARG_KEY keyValue, UINT hashValue) : CPair(keyValue), nHashValue(hashValue) {}
        CAssoc* pNextInBucket = nullptr;
        CAssoc* pPrev = nullptr; // insertion order
        CAssoc* pNext = nullptr;
        UINT nHashValue;
    };

public:
    // The element types, as the typed pointer maps (CTypedPtrMap) name them.
    typedef KEY BASE_KEY;
    typedef ARG_KEY BASE_ARG_KEY;
    typedef VALUE BASE_VALUE;
    typedef ARG_VALUE BASE_ARG_VALUE;

    CMap() = default;
    ~CMap() override { RemoveAll(); }
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0 ? TRUE : FALSE; }

    // FALSE (and `value` untouched) when the key is absent.
    BOOL Lookup(ARG_KEY key, VALUE& value) const;
    // The entry of a key, or null.
    CPair* PLookup(ARG_KEY key) { return findAssoc(key); }
    const CPair* PLookup(ARG_KEY key) const { return findAssoc(key); }
    // The value of a key, inserting a value-initialised one when the key is absent.
    VALUE& operator[](ARG_KEY key);
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    // FALSE when the key is absent.
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    // Null for an empty map.
    POSITION GetStartPosition() const { return reinterpret_cast<POSITION>(m_pFirst); }
    // The entry at `nextPosition` (BEFORE_START_POSITION: the first); `nextPosition` moves to
    // the next entry, null after the last.
    void GetNextAssoc(POSITION& nextPosition, KEY& key, VALUE& value) const;

    // Sets the number of buckets (> 0); entries already in the map are redistributed.
    // `allocNow` FALSE defers the table of an empty map to its first entry.
    void InitHashTable(UINT hashSize, BOOL allocNow = TRUE);
    UINT GetHashTableSize() const { return m_nHashTableSize; }

    // The count (CArchive::WriteCount), then key and value of each entry (SerializeElements).
    // Loading adds to the map, as in the Windows original.
    void Serialize(CArchive& ar) override { serializeEntries<vdhost::ElementsFiler>(ar); }

protected:
    // The count then each entry's key and value through FILER (see AfxColl.h), in insertion
    // order; loading adds the entries read.
    template <class FILER> void serializeEntries(CArchive& ar);

    CAssoc** m_pHashTable = nullptr;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
    CAssoc* m_pFirst = nullptr; // insertion order
    CAssoc* m_pLast = nullptr;

private:
    CAssoc* findAssoc(ARG_KEY key) const;
    // A new table of `hashSize` buckets holding every entry.
    void rebuildTable(UINT hashSize);
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::findAssoc(ARG_KEY key) const
{
    if (m_pHashTable == nullptr)
    {
        return nullptr;
    }
    const UINT hash = HashKey<ARG_KEY>(key);
    for (CAssoc* assoc = m_pHashTable[hash % m_nHashTableSize]; assoc != nullptr;
         assoc = assoc->pNextInBucket)
    {
        if (assoc->nHashValue == hash && CompareElements<KEY>(&assoc->key, &key))
        {
            return assoc;
        }
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::rebuildTable(UINT hashSize)
{
    CAssoc** table = new (std::nothrow) CAssoc*[hashSize]();
    if (table == nullptr)
    {
        AfxThrowMemoryException();
    }
    delete[] m_pHashTable;
    m_pHashTable = table;
    m_nHashTableSize = hashSize;
    for (CAssoc* assoc = m_pFirst; assoc != nullptr; assoc = assoc->pNext)
    {
        CAssoc*& bucket = m_pHashTable[assoc->nHashValue % hashSize];
        assoc->pNextInBucket = bucket;
        bucket = assoc;
    }
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Lookup(ARG_KEY key, VALUE& value) const
{
    const CAssoc* assoc = findAssoc(key);
    if (assoc == nullptr)
    {
        return FALSE;
    }
    value = assoc->value;
    return TRUE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    if (CAssoc* found = findAssoc(key))
    {
        return found->value;
    }
    // The table is made, or grown, before the entry is, so a failure leaves the map as it was.
    if (m_pHashTable == nullptr)
    {
        rebuildTable(m_nHashTableSize);
    }
    else if ((m_nCount + 1) / 2 > static_cast<INT_PTR>(m_nHashTableSize) && m_nHashTableSize < 0x40000000u)
    {
        rebuildTable(m_nHashTableSize * 2 + 1);
    }
    const UINT hash = HashKey<ARG_KEY>(key);
    CAssoc* assoc = new (std::nothrow) CAssoc(key, hash);
    if (assoc == nullptr)
    {
        AfxThrowMemoryException();
    }
    CAssoc*& bucket = m_pHashTable[hash % m_nHashTableSize];
    assoc->pNextInBucket = bucket;
    bucket = assoc;
    vdhost::linkNode(assoc, m_pLast, static_cast<CAssoc*>(nullptr), m_pFirst, m_pLast);
    ++m_nCount;
    return assoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    if (m_pHashTable == nullptr)
    {
        return FALSE;
    }
    const UINT hash = HashKey<ARG_KEY>(key);
    for (CAssoc** link = &m_pHashTable[hash % m_nHashTableSize]; *link != nullptr;
         link = &(*link)->pNextInBucket)
    {
        CAssoc* assoc = *link;
        if (assoc->nHashValue != hash || !CompareElements<KEY>(&assoc->key, &key))
        {
            continue;
        }
        *link = assoc->pNextInBucket;
        vdhost::unlinkNode(assoc, m_pFirst, m_pLast);
        --m_nCount;
        delete assoc;
        return TRUE;
    }
    return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    CAssoc* assoc = m_pFirst;
    while (assoc != nullptr)
    {
        CAssoc* next = assoc->pNext;
        delete assoc;
        assoc = next;
    }
    delete[] m_pHashTable;
    m_pHashTable = nullptr;
    m_pFirst = nullptr;
    m_pLast = nullptr;
    m_nCount = 0;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& nextPosition, KEY& key, VALUE& value) const
{
    const CAssoc* assoc =
        nextPosition == BEFORE_START_POSITION ? m_pFirst : reinterpret_cast<const CAssoc*>(nextPosition);
    if (assoc == nullptr)
    {
        AfxThrowInvalidArgException();
    }
    key = assoc->key;
    value = assoc->value;
    nextPosition = reinterpret_cast<POSITION>(assoc->pNext);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT hashSize, BOOL allocNow)
{
    if (hashSize == 0)
    {
        AfxThrowInvalidArgException();
    }
    if (allocNow || m_nCount > 0)
    {
        rebuildTable(hashSize);
        return;
    }
    delete[] m_pHashTable;
    m_pHashTable = nullptr;
    m_nHashTableSize = hashSize;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
template <class FILER>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::serializeEntries(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        for (CAssoc* assoc = m_pFirst; assoc != nullptr; assoc = assoc->pNext)
        {
            // Storing leaves the key as it is.
            FILER::template file<KEY>(ar, const_cast<KEY&>(assoc->key));
            FILER::template file<VALUE>(ar, assoc->value);
        }
    }
    else
    {
        DWORD_PTR count = ar.ReadCount();
        vdEnsureElements(ar, count, FILER::template minBytes<KEY>() + FILER::template minBytes<VALUE>());
        for (; count > 0; --count)
        {
            KEY key{};
            VALUE value{};
            FILER::template file<KEY>(ar, key);
            FILER::template file<VALUE>(ar, value);
            SetAt(key, value);
        }
    }
}
