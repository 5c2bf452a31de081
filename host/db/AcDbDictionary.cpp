/*
 * Maps keys to object ids in insertion order and acts as the owner of the objects stored through
 * setAt. Entries pairs an ordered list with an index by folded key; the two must change together.
 * An erased object keeps its entry, which lookup by key, counting and iteration pass over, so an
 * unerase brings it back into view without touching the list. Erasing the dictionary carries the
 * erase on to the objects it owns, after a check for required ones. Both readers build a separate
 * Entries and swap it in at the end, and iterators walk a copy.
 */
#include "db/AcDbDictionary.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbXrecord.h"
#include "db/DbClasses.h"
#include "db/DbDictionaryClasses.h"
#include "db/DbDictionaryKey.h"
#include "db/DbObjectAccess.h"
#include "db/DbResbufChain.h"
#include "db/resbuf.h"
#include "rx/RxClassRegistrar.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

ACRX_DXF_DEFINE_MEMBERS(AcDbDictionary, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, DICTIONARY,
                        ObjectDBX Classes)

namespace
{
// Version of the dictionary's own filed part.
constexpr Adesk::UInt32 kDictionaryVersion = 1;

const ACHAR* const kSubclassName = ACRX_T("AcDbDictionary");
} // namespace

// The entries in insertion order, with an index from the folded key to the position.
struct AcDbDictionary::Entries
{
    struct Entry
    {
        std::wstring key;
        AcDbObjectId id;
    };
    std::vector<Entry> list;
    // Holds one position for each folded key. Positions are list offsets, so removing an element
    // makes the later ones stale until reindex runs.
    std::unordered_map<std::wstring, size_t> index;

    // Position of the key's entry, or -1.
    long find(const ACHAR* key) const
    {
        const auto it = index.find(vdhost::foldKey(key));
        return it == index.end() ? -1 : static_cast<long>(it->second);
    }
    // Scans the list, as ids have no index. A null id can match an entry stored with one, so
    // nameAt, has and remove rule it out.
    long find(AcDbObjectId id) const
    {
        for (size_t i = 0; i < list.size(); ++i)
        {
            if (list[i].id == id)
                return static_cast<long>(i);
        }
        return -1;
    }
    // The caller must have made sure the key is absent: a second append would redirect the index
    // and leave the older element unreachable by key. The index is set first, while list.size() is
    // still the new element's position.
    void append(const ACHAR* key, AcDbObjectId id)
    {
        index[vdhost::foldKey(key)] = list.size();
        list.push_back(Entry{key, id});
    }
    void removeAt(size_t position)
    {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
        reindex();
    }
    void reindex()
    {
        index.clear();
        for (size_t i = 0; i < list.size(); ++i)
            index[vdhost::foldKey(list[i].key.c_str())] = i;
    }
    void clear()
    {
        list.clear();
        index.clear();
    }
};

AcDbDictionary::AcDbDictionary() : m_entries(new Entries) {}

AcDbDictionary::~AcDbDictionary()
{
    delete m_entries;
}

// --- Lookup ---

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObjectId& id) const
{
    assertReadEnabled();
    id = AcDbObjectId::kNull;
    if (key == nullptr)
        return Acad::eInvalidKey;
    const long position = m_entries->find(key);
    // An entry whose object is erased counts as missing here, though it still holds its place and
    // key.
    if (position < 0 || m_entries->list[static_cast<size_t>(position)].id.isErased())
        return Acad::eKeyNotFound;
    id = m_entries->list[static_cast<size_t>(position)].id;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObject*& object, AcDb::OpenMode mode) const
{
    object = nullptr;
    AcDbObjectId id;
    const Acad::ErrorStatus es = getAt(key, id);
    if (es != Acad::eOk)
        return es;
    return acdbOpenAcDbObject(object, id, mode);
}

// Unlike getAt, this also answers for an erased object. The caller receives a new string and
// releases it with acutDelString.
Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, ACHAR*& key) const
{
    assertReadEnabled();
    key = nullptr;
    const long position = m_entries->find(id);
    if (id.isNull() || position < 0)
        return Acad::eKeyNotFound;
    key = acutNewString(m_entries->list[static_cast<size_t>(position)].key.c_str());
    return Acad::eOk;
}

bool AcDbDictionary::has(const ACHAR* key) const
{
    AcDbObjectId id;
    return key != nullptr && getAt(key, id) == Acad::eOk;
}

bool AcDbDictionary::has(AcDbObjectId id) const
{
    assertReadEnabled();
    return !id.isNull() && m_entries->find(id) >= 0 && !id.isErased();
}

// Counted afresh on each call, because objects are erased and unerased without any change to the
// list.
Adesk::UInt32 AcDbDictionary::numEntries() const
{
    assertReadEnabled();
    Adesk::UInt32 count = 0;
    for (const Entries::Entry& entry : m_entries->list)
    {
        if (!entry.id.isErased())
            ++count;
    }
    return count;
}

// --- Changes ---

Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* key, AcDbObject* newValue, AcDbObjectId& newId)
{
    // The order below matters: checks first, then opening the object to be replaced, then adding
    // the new one, and the entry last, so a failure up to the add leaves the entries untouched.
    newId = AcDbObjectId::kNull;
    if (key == nullptr || *key == 0)
        return Acad::eInvalidKey;
    if (newValue == nullptr)
        return Acad::eNullObjectPointer;
    if (!isDatabaseResident())
        return Acad::eNoDatabase;
    if (!isWriteEnabled())
    {
        assertWriteEnabled();
        return Acad::eNotOpenForWrite;
    }
    if (newValue == this)
        return Acad::eInvalidInput;
    if (newValue->isDatabaseResident())
    {
        if (newValue->database() != database())
            return Acad::eWrongDatabase;
        if (!newValue->isWriteEnabled())
            return Acad::eNotOpenForWrite;
    }

    // The entry the key names now: a live object there is replaced and erased; an erased
    // one's entry is simply dropped.
    const long position = m_entries->find(key);
    AcDbObject* replaced = nullptr;
    if (position >= 0)
    {
        const AcDbObjectId oldId = m_entries->list[static_cast<size_t>(position)].id;
        // The key already holds this object: success with nothing changed, not even the key's
        // spelling.
        if (newValue->isDatabaseResident() && oldId == newValue->objectId())
        {
            newId = oldId;
            return Acad::eOk;
        }
        if (!oldId.isErased())
        {
            // Opened before anything changes, so an object that cannot be opened for write stops
            // the call while the old entry still stands.
            const Acad::ErrorStatus es = acdbOpenAcDbObject(replaced, oldId, AcDb::kForWrite);
            if (es != Acad::eOk)
                return es;
        }
    }

    assertWriteEnabled();
    if (!newValue->isDatabaseResident())
    {
        const Acad::ErrorStatus es = database()->addAcDbObject(newId, newValue);
        if (es != Acad::eOk)
        {
            // Without this close the old object would stay open for write after a failed add.
            if (replaced != nullptr)
                replaced->close();
            return es;
        }
    }
    newId = newValue->objectId();

    // An object keeps one key: an entry of it under another key goes.
    const long previous = m_entries->find(newId);
    if (previous >= 0 && previous != position)
        m_entries->removeAt(static_cast<size_t>(previous));
    newValue->setOwnerId(objectId());

    // Looked up again because the removal may have shifted positions. With A, B, C at 0, 1, 2,
    // storing A's object under C removes position 0, and C is now at 1, not 2.
    const long slot = m_entries->find(key);
    if (slot >= 0)
    {
        // Reuses the slot, so the order stays. The new spelling folds to the same key, so the
        // index still fits.
        Entries::Entry& entry = m_entries->list[static_cast<size_t>(slot)];
        entry.key = key;
        entry.id = newId;
    }
    else
    {
        m_entries->append(key, newId);
    }

    if (replaced != nullptr)
    {
        // Erased only now, so handlers that run during the erase find the new object under the
        // key. If the erase is refused, the object stays but no longer names this dictionary as
        // its owner.
        if (replaced->erase() != Acad::eOk)
            replaced->setOwnerId(AcDbObjectId::kNull);
        replaced->close();
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key)
{
    AcDbObjectId id;
    return remove(key, id);
}

// Finds entries of erased objects too, unlike getAt. returnId is filled in before the removal, so
// it is also set when the dictionary turns out not to be open for write.
Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key, AcDbObjectId& returnId)
{
    returnId = AcDbObjectId::kNull;
    if (key == nullptr)
        return Acad::eInvalidKey;
    const long position = m_entries->find(key);
    if (position < 0)
        return Acad::eKeyNotFound;
    returnId = m_entries->list[static_cast<size_t>(position)].id;
    return remove(returnId);
}

Acad::ErrorStatus AcDbDictionary::remove(AcDbObjectId id)
{
    const long position = id.isNull() ? -1 : m_entries->find(id);
    if (position < 0)
        return Acad::eKeyNotFound;
    if (!isWriteEnabled())
    {
        assertWriteEnabled();
        return Acad::eNotOpenForWrite;
    }
    assertWriteEnabled();
    m_entries->removeAt(static_cast<size_t>(position));

    // The removed object no longer has this dictionary as its owner. It may be open for
    // write already (its erase in progress); one open for read keeps its owner id.
    AcDbObject* object = nullptr;
    // The last argument admits erased objects, so they too give up their owner id. An object that
    // names another owner keeps it.
    if (acdbOpenAcDbObject(object, id, AcDb::kForWrite, true) == Acad::eOk)
    {
        if (object->ownerId() == objectId())
            object->setOwnerId(AcDbObjectId::kNull);
        object->close();
    }
    else
    {
        object = vdhost::DbObjectAccess::objectOf(id);
        if (object != nullptr && object->isWriteEnabled() && object->ownerId() == objectId())
            object->setOwnerId(AcDbObjectId::kNull);
    }
    return Acad::eOk;
}

// Renames in place, keeping the entry's position. A live object under newKey blocks the rename,
// while a newKey that folds to the same entry is accepted and just changes the spelling.
bool AcDbDictionary::setName(const ACHAR* oldKey, const ACHAR* newKey)
{
    if (oldKey == nullptr || newKey == nullptr || *newKey == 0)
        return false;
    const long position = m_entries->find(oldKey);
    if (position < 0)
        return false;
    const long other = m_entries->find(newKey);
    if (other >= 0 && other != position && !m_entries->list[static_cast<size_t>(other)].id.isErased())
        return false;
    if (!isWriteEnabled())
    {
        assertWriteEnabled();
        return false;
    }
    assertWriteEnabled();
    const AcDbObjectId id = m_entries->list[static_cast<size_t>(position)].id;
    if (other >= 0 && other != position)
        m_entries->removeAt(static_cast<size_t>(other)); // the erased holder of the new key
    // Found again by id, since dropping the other entry moves this one down when it stood later in
    // the list.
    const long current = m_entries->find(id);
    m_entries->list[static_cast<size_t>(current)].key = newKey;
    m_entries->reindex();
    return true;
}

// The caller owns the iterator and must delete it.
AcDbDictionaryIterator* AcDbDictionary::newIterator() const
{
    assertReadEnabled();
    return new AcDbDictionaryIterator(this);
}

AcDb::DuplicateRecordCloning AcDbDictionary::mergeStyle() const
{
    assertReadEnabled();
    return m_mergeStyle;
}

void AcDbDictionary::setMergeStyle(AcDb::DuplicateRecordCloning style)
{
    assertWriteEnabled();
    m_mergeStyle = style;
}

bool AcDbDictionary::isTreatElementsAsHard() const
{
    assertReadEnabled();
    return m_treatElementsAsHard;
}

void AcDbDictionary::setTreatElementsAsHard(bool doIt)
{
    assertWriteEnabled();
    m_treatElementsAsHard = doIt;
}

// --- Erase: the owned entries follow the dictionary ---

// Ownership is a tree in a sound drawing; the depth bound keeps a damaged one from looping.
bool AcDbDictionary::ownsRequiredObject(const AcDbDictionary* dict, int depth)
{
    // The erase starts at depth 0, so 65 nested levels are searched; below that nothing is
    // reported as required.
    if (depth > 64)
        return false;
    for (const Entries::Entry& entry : dict->m_entries->list)
    {
        const AcDbObject* object = vdhost::DbObjectAccess::objectOf(entry.id);
        if (object == nullptr || entry.id.isErased() || object->ownerId() != dict->objectId())
            continue;
        if (vdhost::DbObjectAccess::isRequiredObject(entry.id))
            return true;
        // Erasing an inner dictionary erases its own objects in turn, so a required one at any
        // searched depth must count.
        if (const auto* inner = AcDbDictionary::cast(object); inner != nullptr && ownsRequiredObject(inner, depth + 1))
            return true;
    }
    return false;
}

// Carries an erase or unerase on to the owned objects, once the base class has agreed. A required
// object found below refuses the erase before any entry is touched.
Acad::ErrorStatus AcDbDictionary::subErase(Adesk::Boolean erasing)
{
    const Acad::ErrorStatus es = AcDbObject::subErase(erasing);
    if (es != Acad::eOk)
        return es;
    // Undo restores every entry from its own record.
    if (isUndoing())
        return Acad::eOk;
    if (erasing && ownsRequiredObject(this, 0))
        return Acad::eCannotBeErasedByCaller;
    // Works from a copy of the ids because erasing an object can lead to code that removes its
    // entry, which would upset a loop over the list itself.
    std::vector<AcDbObjectId> ids;
    ids.reserve(m_entries->list.size());
    for (const Entries::Entry& entry : m_entries->list)
        ids.push_back(entry.id);
    for (const AcDbObjectId& id : ids)
    {
        if (id.isErased() == erasing)
            continue;
        AcDbObject* object = nullptr;
        // Erased objects must be openable here, or an unerase could reach none of them. One that
        // cannot be opened is left as it is, and the dictionary's erase still succeeds.
        if (acdbOpenAcDbObject(object, id, AcDb::kForWrite, true) != Acad::eOk)
            continue;
        if (object->ownerId() == objectId())
            object->erase(erasing);
        object->close();
    }
    return Acad::eOk;
}

// --- Filing ---
// DWG: the object part, version (UInt32), merge style (Int16), treat-as-hard (Boolean), the
// entry count (UInt32), then per entry the key and the id as an ownership reference (hard when
// the elements are treated as hard, soft otherwise). A drawing file leaves out erased entries.

Acad::ErrorStatus AcDbDictionary::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // With three entries, one of them erased, a drawing file gets a count of 2 and other filers
    // get 3.
    const bool skipErased = filer->filerType() == AcDb::kFileFiler;
    Adesk::UInt32 count = 0;
    for (const Entries::Entry& entry : m_entries->list)
    {
        // Must match the test in the writing loop below, since the reader takes exactly count
        // entries.
        if (!skipErased || !entry.id.isErased())
            ++count;
    }
    filer->writeUInt32(kDictionaryVersion);
    filer->writeInt16(static_cast<Adesk::Int16>(m_mergeStyle));
    filer->writeBoolean(m_treatElementsAsHard);
    filer->writeUInt32(count);
    for (const Entries::Entry& entry : m_entries->list)
    {
        if (skipErased && entry.id.isErased())
            continue;
        filer->writeString(entry.key.c_str());
        if (m_treatElementsAsHard)
            filer->writeHardOwnershipId(entry.id);
        else
            filer->writeSoftOwnershipId(entry.id);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbDictionary::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kDictionaryVersion)
        return Acad::eMakeMeProxy;
    Adesk::Int16 mergeStyle = 0;
    Adesk::Boolean treatAsHard = false;
    Adesk::UInt32 count = 0;
    filer->readInt16(&mergeStyle);
    filer->readBoolean(&treatAsHard);
    if ((es = filer->readUInt32(&count)) != Acad::eOk)
        return es;

    // Read into a new list (no reservation from the stored count), so a damaged stream leaves
    // the dictionary as it was.
    Entries entries;
    for (Adesk::UInt32 i = 0; i < count; ++i)
    {
        ACHAR* key = nullptr;
        if (filer->readString(&key) != Acad::eOk)
            return filer->filerStatus();
        std::wstring text = key != nullptr ? key : L"";
        // Freed as soon as it is copied, so the returns below have nothing to release.
        acutDelString(key);
        // A dictionary holds each key once, and no empty one: a stream with either is damaged.
        if (text.empty() || entries.find(text.c_str()) >= 0)
        {
            filer->setFilerStatus(Acad::eFilerError);
            return filer->filerStatus();
        }
        AcDbObjectId id;
        if (treatAsHard)
        {
            AcDbHardOwnershipId owned;
            es = filer->readHardOwnershipId(&owned);
            id = owned;
        }
        else
        {
            AcDbSoftOwnershipId owned;
            es = filer->readSoftOwnershipId(&owned);
            id = owned;
        }
        if (es != Acad::eOk)
            return filer->filerStatus();
        entries.append(text.c_str(), id);
    }
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // The old entries go away with the local variable. List and index are swapped as a pair, since
    // positions in one refer to the other.
    std::swap(m_entries->list, entries.list);
    std::swap(m_entries->index, entries.index);
    m_mergeStyle = static_cast<AcDb::DuplicateRecordCloning>(mergeStyle);
    m_treatElementsAsHard = treatAsHard;
    return Acad::eOk;
}

// DXF: 100 AcDbDictionary, 280 treat-as-hard, 281 merge style, then per entry 3 key and the id
// as 350 (soft ownership) or 360 (hard ownership).

Acad::ErrorStatus AcDbDictionary::dxfOutFields(AcDbDxfFiler* filer) const
{
    // Leaves out erased entries for any filer and writes no count; the reader stops at the first
    // group code it does not know.
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeString(AcDb::kDxfSubclass, kSubclassName);
    filer->writeInt16(AcDb::kDxfInt8, m_treatElementsAsHard ? 1 : 0);
    filer->writeInt16(static_cast<AcDb::DxfCode>(281), static_cast<Adesk::Int16>(m_mergeStyle));
    const AcDb::DxfCode idCode =
        m_treatElementsAsHard ? AcDb::kDxfHardOwnershipId : AcDb::kDxfSoftOwnershipId;
    for (const Entries::Entry& entry : m_entries->list)
    {
        if (entry.id.isErased())
            continue;
        filer->writeString(static_cast<AcDb::DxfCode>(3), entry.key.c_str());
        filer->writeObjectId(idCode, entry.id);
    }
    return filer->filerStatus();
}

namespace
{
// The integer value of an item of an integer code.
int integerOf(const resbuf& item)
{
    // The value sits in a different union member by type, so reading the wrong one would give a
    // meaningless number.
    switch (vdResbufValueType(item.restype))
    {
    case VdResbufValueType::kInt32:
        return item.resval.rlong;
    case VdResbufValueType::kInt64:
        return static_cast<int>(item.resval.mnInt64);
    default:
        return item.resval.rint;
    }
}
} // namespace

Acad::ErrorStatus AcDbDictionary::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    if (!filer->atSubclassData(kSubclassName))
        return filer->setError(Acad::eBadDxfSequence, ACRX_T("\nError: expected subclass marker %s"),
                               kSubclassName);

    Entries entries;
    // Used when the stream has no 280 or 281 group; the dictionary's former settings are not
    // carried over.
    bool treatAsHard = false;
    AcDb::DuplicateRecordCloning mergeStyle = AcDb::kDrcIgnore;
    // A key waits here until its id arrives. The groups 3 A, 350, 3 B, 350, 100 give two entries,
    // and the 100 goes back to the filer.
    std::wstring pendingKey;
    bool havePendingKey = false;
    for (bool more = true; more;)
    {
        resbuf item{};
        es = filer->readItem(&item);
        if (es == Acad::eEndOfFile)
            break;
        if (es != Acad::eOk)
            return es;
        switch (item.restype)
        {
        case AcDb::kDxfInt8:
            treatAsHard = integerOf(item) != 0;
            break;
        case 281:
            mergeStyle = static_cast<AcDb::DuplicateRecordCloning>(integerOf(item));
            break;
        case 3:
            pendingKey = item.resval.rstring != nullptr ? item.resval.rstring : L"";
            havePendingKey = true;
            // Released here because both the error return and the continue below skip the release
            // at the end of the loop.
            vdhost::freeResbufValue(item);
            if (pendingKey.empty() || entries.find(pendingKey.c_str()) >= 0)
                return filer->setError(Acad::eDuplicateKey,
                                       ACRX_T("\nError: empty or repeated dictionary key \"%s\""),
                                       pendingKey.c_str());
            continue;
        // Either code is accepted; whether the elements count as hard comes from group 280 alone.
        case AcDb::kDxfSoftOwnershipId:
        case AcDb::kDxfHardOwnershipId:
            if (!havePendingKey)
                return filer->setError(Acad::eBadDxfSequence,
                                       ACRX_T("\nError: dictionary entry id without a key (group code %d)"),
                                       static_cast<int>(item.restype));
            {
                AcDbObjectId id;
                id.setFromOldId(static_cast<Adesk::IntPtr>(item.resval.rlname[0]));
                entries.append(pendingKey.c_str(), id);
            }
            havePendingKey = false;
            break;
        default:
            // Not ours: the next class's data begins here.
            filer->pushBackItem();
            more = false;
            break;
        }
        vdhost::freeResbufValue(item);
    }
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    std::swap(m_entries->list, entries.list);
    std::swap(m_entries->index, entries.index);
    m_treatElementsAsHard = treatAsHard;
    m_mergeStyle = mergeStyle;
    return Acad::eOk;
}

// --- Iterator: walks the entries the dictionary held when it was made ---

struct AcDbDictionaryIterator::State
{
    // Copied keys and ids, so later changes to the dictionary do not show up here; only the erased
    // state is looked up live.
    std::vector<std::pair<std::wstring, AcDbObjectId>> entries;
    size_t position = 0;

    // Runs after each step forward, so the position rests on an object that was live at that
    // moment, or past the end.
    void skipErased()
    {
        while (position < entries.size() && entries[position].second.isErased())
            ++position;
    }
};

// Reads the dictionary only here, so the iterator does not need it open or alive afterwards.
AcDbDictionaryIterator::AcDbDictionaryIterator(const AcDbDictionary* dictionary) : m_state(new State)
{
    m_state->entries.reserve(dictionary->m_entries->list.size());
    for (const AcDbDictionary::Entries::Entry& entry : dictionary->m_entries->list)
        m_state->entries.emplace_back(entry.key, entry.id);
    m_state->skipErased();
}

AcDbDictionaryIterator::~AcDbDictionaryIterator()
{
    delete m_state;
}

bool AcDbDictionaryIterator::done() const
{
    return m_state->position >= m_state->entries.size();
}

bool AcDbDictionaryIterator::next()
{
    if (!done())
    {
        ++m_state->position;
        m_state->skipErased();
    }
    return !done();
}

// The text belongs to the iterator and goes with it; null once the walk is done.
const ACHAR* AcDbDictionaryIterator::name() const
{
    return done() ? nullptr : m_state->entries[m_state->position].first.c_str();
}

AcDbObjectId AcDbDictionaryIterator::objectId() const
{
    return done() ? AcDbObjectId::kNull : m_state->entries[m_state->position].second;
}

Acad::ErrorStatus AcDbDictionaryIterator::getObject(AcDbObject*& object, AcDb::OpenMode mode)
{
    object = nullptr;
    if (done())
        return Acad::eInvalidIndex;
    return acdbOpenAcDbObject(object, m_state->entries[m_state->position].second, mode);
}

// Searches the whole copy, so it can move back as well as forward, and may land on an erased
// entry. On failure the position stays.
bool AcDbDictionaryIterator::setPosition(AcDbObjectId id)
{
    for (size_t i = 0; i < m_state->entries.size(); ++i)
    {
        if (m_state->entries[i].second == id && !id.isNull())
        {
            m_state->position = i;
            return true;
        }
    }
    return false;
}

// --- Registration ---

namespace vdhost
{
// The object classes come first because AcDbDictionary is declared with AcDbObject as its parent.
void registerDictionaryClasses()
{
    registerDbObjectClasses();
    AcDbDictionary::rxInit();
    AcDbXrecord::rxInit();
}
} // namespace vdhost

namespace
{
vdhost::RxClassRegistrar registrar(&vdhost::registerDictionaryClasses);
} // namespace
