/*
 * Copies database objects together with what they own into a destination database, and records
 * each source and its counterpart in the id mapping. cloneObject picks the way in from the owner:
 * a symbol table, a dictionary, a block or the bare database. A finished copy is mapped by
 * finishClone, which then descends through cloneOwnedObjects into the children. Until
 * translateClones runs, after all cloning, the copies still hold the ids of the source's objects.
 * The mapping is the state shared by all steps: it stops double copies and tells real copies from
 * objects merely mapped.
 */
#include "db/DbClone.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbObject.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbSymbolTableRecord.h"
#include "db/DbObjectAccess.h"
#include "db/DwgIdCollector.h"
#include "db/DwgIdTranslator.h"
#include "db/DwgMemoryFiler.h"
#include "db/resbuf.h"

#include <cwctype>
#include <string>

namespace
{
// An object made readable (or writable) for the clone code: opened when it can be, or
// taken as it is when it is already open in a mode that allows the access (the object that
// is cloned into, held open for write by the caller).
class Access
{
public:
    Access() = default;
    ~Access() { release(); }
    Access(const Access&) = delete;
    Access& operator=(const Access&) = delete;

    // Tries a regular open first, erased objects included. If that fails, the object is borrowed
    // when its present open mode already grants the access; otherwise the error of the first
    // attempt is returned.
    Acad::ErrorStatus open(AcDbObjectId id, AcDb::OpenMode mode)
    {
        release();
        Acad::ErrorStatus es = acdbOpenAcDbObject(m_object, id, mode, true);
        if (es == Acad::eOk)
        {
            m_opened = true;
            return es;
        }
        AcDbObject* object = vdhost::DbObjectAccess::objectOf(id);
        if (object != nullptr &&
            (mode == AcDb::kForRead ? object->isReadEnabled() : object->isWriteEnabled()))
        {
            // m_opened stays false here, so release leaves the object open for whoever holds it.
            m_object = object;
            return Acad::eOk;
        }
        m_object = nullptr;
        return es;
    }
    void release()
    {
        if (m_opened && m_object != nullptr)
            m_object->close();
        m_object = nullptr;
        m_opened = false;
    }
    AcDbObject* get() const { return m_object; }

private:
    AcDbObject* m_object = nullptr;
    // True only when this instance opened the object and therefore has to close it.
    bool m_opened = false;
};

// Copies source's fields into target through a clone filer; target keeps its owner.
Acad::ErrorStatus copyFields(const AcDbObject* source, AcDbObject* target, AcDb::FilerType type)
{
    // The fields travel through memory: written by the source, then read by the target in the same
    // order. Both must therefore have the same field layout.
    vdhost::DwgMemoryFiler filer(type, nullptr);
    Acad::ErrorStatus es = source->dwgOutFields(&filer);
    if (es != Acad::eOk)
        return es;
    filer.rewind();
    const AcDbObjectId owner = target->ownerId();
    es = target->dwgInFieldsWhole(&filer);
    // Reading may have brought in the source's owner id, so the one saved before is put back: null
    // for a fresh copy, the table for a replaced record.
    if (es == Acad::eOk && target->ownerId() != owner)
        es = target->setOwnerId(owner);
    return es;
}

AcDbObject* newObjectLike(const AcDbObject* source)
{
    // Creation goes through the run-time class, so a derived object yields its own kind. The
    // result belongs to no database yet; the caller deletes it if a later step fails.
    AcRxClass* cls = source->isA();
    return cls != nullptr ? AcDbObject::cast(cls->create()) : nullptr;
}

// "$<n>$name" with the smallest n for which taken answers false.
template <class Taken> std::wstring mangledName(const std::wstring& name, Taken taken)
{
    // With "$0$Door" taken, "Door" becomes "$1$Door". The loop ends only when taken answers false.
    for (unsigned n = 0;; ++n)
    {
        std::wstring candidate = L"$" + std::to_wstring(n) + L"$" + name;
        if (!taken(candidate))
            return candidate;
    }
}

// name without a leading "<anything>$<digits>$" mangling; name itself when it has none.
std::wstring unmangledName(const std::wstring& name)
{
    // Only the first "$" is looked at: "xref$0$Door" gives "Door", while "a$b$0$c" comes back
    // unchanged.
    const size_t first = name.find(L'$');
    if (first == std::wstring::npos)
        return name;
    size_t pos = first + 1;
    while (pos < name.size() && std::iswdigit(name[pos]))
        ++pos;
    // Unchanged too are names with no digits after the "$" ("a$b"), no second "$" ("a$12") or
    // nothing behind it ("a$0$").
    if (pos == first + 1 || pos >= name.size() || name[pos] != L'$' || pos + 1 >= name.size())
        return name;
    return name.substr(pos + 1);
}

bool mapsOntoExisting(AcDb::DuplicateRecordCloning drc)
{
    // In these modes an equal name in the destination stands in for the source and no copy is
    // made.
    return drc == AcDb::kDrcIgnore || drc == AcDb::kDrcNotApplicable || drc == AcDb::kDrcUnmangleName;
}

Acad::ErrorStatus finishClone(const AcDbObject* source, AcDb::FilerType type, AcDbObject* copy,
                              AcDbObject*& clone, AcDbIdMapping& idMap, bool isPrimary)
{
    // The pair is entered before the children are cloned, so an ownership path leading back to the
    // source finds it mapped and stops. A source without an id cannot be a key.
    if (!source->objectId().isNull())
        idMap.assign(AcDbIdPair(source->objectId(), copy->objectId(), true, isPrimary, true));
    // Set before the children are cloned, so the caller receives the open copy, and must close it,
    // even if a child fails.
    clone = copy;
    return vdhost::cloneOwnedObjects(source, type, copy, idMap);
}

// A symbol table record into a table (of the destination) that is not itself a copy.
Acad::ErrorStatus cloneRecord(const AcDbSymbolTableRecord* source, AcDb::FilerType type,
                              AcDbSymbolTable* table, AcDbObject*& clone, AcDbIdMapping& idMap,
                              bool isPrimary)
{
    const AcDbObjectId sourceId = source->objectId();
    const ACHAR* nameText = nullptr;
    source->getName(nameText);
    const std::wstring name = nameText != nullptr ? nameText : L"";
    const auto* block = AcDbBlockTableRecord::cast(source);
    const bool anonymous = block != nullptr && block->isAnonymous();
    const bool layout = block != nullptr && block->isLayout();
    const AcDb::DuplicateRecordCloning drc = idMap.duplicateRecordCloning();

    std::wstring newName = drc == AcDb::kDrcUnmangleName ? unmangledName(name) : name;
    // An anonymous name is not looked up: "*U12" is cut to "*U", and an equal name in the
    // destination does not hinder the copy.
    if (anonymous)
        newName = name.substr(0, 2); // a fresh "*U<n>" from the table
    else
    {
        const AcDbObjectId existing = table->findRecord(newName.c_str());
        if (!existing.isNull())
        {
            // A layout block is mapped whatever the mode, and so is a record that meets itself
            // when cloned into its own table. The result is eOk with clone still null, so callers
            // must test clone.
            if (layout || mapsOntoExisting(drc) || existing == sourceId)
            {
                // The third argument, false, marks the pair as mapped but not cloned, which keeps
                // the translation pass away from the existing record.
                idMap.assign(AcDbIdPair(sourceId, existing, false, isPrimary, true));
                return Acad::eOk;
            }
            if (drc == AcDb::kDrcReplace)
            {
                AcDbObject* target = nullptr;
                Acad::ErrorStatus es = acdbOpenAcDbObject(target, existing, AcDb::kForWrite);
                if (es != Acad::eOk)
                    return es;
                // The existing record keeps its own extension dictionary unless the original
                // brings one.
                const AcDbObjectId extDict = target->extensionDictionary();
                // The existing record is overwritten in place and keeps its id, so references to
                // it in the destination still hold.
                es = copyFields(source, target, type);
                if (es == Acad::eOk && target->extensionDictionary().isNull())
                    vdhost::DbObjectAccess::extensionDictionary(target) = extDict;
                if (es != Acad::eOk)
                {
                    // The target is resident in the database, so its changes are undone by cancel;
                    // it must not be deleted like a fresh copy.
                    target->cancel();
                    return es;
                }
                return finishClone(source, type, target, clone, idMap, isPrimary);
            }
            newName = mangledName(newName, [&](const std::wstring& candidate)
                                  { return !table->findRecord(candidate.c_str()).isNull(); });
        }
    }

    auto* copy = AcDbSymbolTableRecord::cast(newObjectLike(source));
    if (copy == nullptr)
        return Acad::eCreateFailed;
    Acad::ErrorStatus es = copyFields(source, copy, type);
    // The rename has to precede the add, because the old name may be taken in the table.
    if (es == Acad::eOk && newName != name)
        es = copy->setName(newName.c_str());
    if (es == Acad::eOk)
    {
        copy->setOwnerId(AcDbObjectId());
        es = table->add(copy);
    }
    if (es != Acad::eOk)
    {
        delete copy;
        return es;
    }
    return finishClone(source, type, copy, clone, idMap, isPrimary);
}

// The key of source in the dictionary that owns it; empty when its owner is no dictionary.
std::wstring keyInOwner(const AcDbObject* source)
{
    // Access lets this work even while the caller holds the dictionary open for write.
    Access owner;
    if (source->ownerId().isNull() || owner.open(source->ownerId(), AcDb::kForRead) != Acad::eOk)
        return std::wstring();
    const auto* dictionary = AcDbDictionary::cast(owner.get());
    ACHAR* key = nullptr;
    if (dictionary == nullptr || dictionary->nameAt(source->objectId(), key) != Acad::eOk)
        return std::wstring();
    std::wstring text = key != nullptr ? key : L"";
    // nameAt hands over an allocated string, which is freed once its text is copied.
    acutDelString(key);
    return text;
}

// An entry into a dictionary (of the destination) that is not itself a copy.
Acad::ErrorStatus cloneEntry(const AcDbObject* source, AcDb::FilerType type, AcDbDictionary* dictionary,
                             AcDbObject*& clone, AcDbIdMapping& idMap, bool isPrimary)
{
    std::wstring key = keyInOwner(source);
    const auto taken = [&](const std::wstring& candidate) { return dictionary->has(candidate.c_str()); };
    if (key.empty())
        key = mangledName(L"*A", taken); // an object that had no key gets an anonymous one
    // Stays null when the key is free. The null test further down keeps a source without an id
    // from being mistaken for its own entry.
    AcDbObjectId existing;
    if (dictionary->getAt(key.c_str(), existing) == Acad::eOk && existing != source->objectId())
    {
        // A dictionary meets a dictionary: merged entry by entry.
        if (AcDbDictionary::cast(source) != nullptr && existing.objectClass() != nullptr &&
            existing.objectClass()->isDerivedFrom(AcDbDictionary::desc()))
        {
            // Mapped as not cloned, the existing dictionary still counts as a container of the
            // destination, so each child entry comes back through cloneEntry and is checked for
            // its own key.
            idMap.assign(AcDbIdPair(source->objectId(), existing, false, isPrimary, true));
            Access target;
            const Acad::ErrorStatus es = target.open(existing, AcDb::kForWrite);
            if (es != Acad::eOk)
                return es;
            return vdhost::cloneOwnedObjects(source, type, target.get(), idMap);
        }
        // A deep clone ignores the mapping's mode: with "A" taken by another object, the copy goes
        // in as "$0$A".
        const AcDb::DuplicateRecordCloning drc =
            type == AcDb::kDeepCloneFiler ? AcDb::kDrcMangleName : idMap.duplicateRecordCloning();
        if (mapsOntoExisting(drc))
        {
            idMap.assign(AcDbIdPair(source->objectId(), existing, false, isPrimary, true));
            return Acad::eOk;
        }
        // Replacing keeps the key, so setAt below puts the copy where the existing entry was.
        if (drc != AcDb::kDrcReplace)
            key = mangledName(key, taken);
    }
    else if (existing == source->objectId() && !existing.isNull())
        key = mangledName(key, taken); // a copy into the original's own dictionary

    AcDbObject* copy = newObjectLike(source);
    if (copy == nullptr)
        return Acad::eCreateFailed;
    Acad::ErrorStatus es = copyFields(source, copy, type);
    AcDbObjectId newId;
    if (es == Acad::eOk)
    {
        copy->setOwnerId(AcDbObjectId());
        es = dictionary->setAt(key.c_str(), copy, newId);
    }
    if (es != Acad::eOk)
    {
        delete copy;
        return es;
    }
    return finishClone(source, type, copy, clone, idMap, isPrimary);
}
} // namespace

namespace vdhost
{
bool isMapped(const AcDbIdMapping& idMap, AcDbObjectId id)
{
    // The pair is only a lookup key; the answer is true for mapped objects as well as cloned ones.
    AcDbIdPair pair(id, AcDbObjectId(), false);
    return idMap.compute(pair);
}

Acad::ErrorStatus cloneObject(const AcDbObject* source, AcDb::FilerType type, AcDbDatabase* db,
                              AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap, bool isPrimary)
{
    // Cleared first, so that eOk with a null clone means no copy was made by this call.
    clone = nullptr;
    if (source == nullptr)
        return Acad::eNullObjectPointer;
    if (db == nullptr)
        return Acad::eNoDatabase;
    if (owner != nullptr && owner->database() != db)
        return Acad::eWrongDatabase;
    if (!source->objectId().isNull() && isMapped(idMap, source->objectId()))
        return Acad::eOk; // cloned (or mapped) already

    // A container of the destination that is not a copy made by this operation takes the
    // copy in; a copy's references are filled in by the translation pass instead.
    const bool place = owner != nullptr && !idMap.isClonedValue(owner->objectId());
    if (place)
    {
        if (auto* table = AcDbSymbolTable::cast(owner))
        {
            // Something a table owns that is no record, such as an extension dictionary, falls
            // through to the plain copy below.
            if (const auto* record = AcDbSymbolTableRecord::cast(source))
                return cloneRecord(record, type, table, clone, idMap, isPrimary);
        }
        if (auto* dictionary = AcDbDictionary::cast(owner))
            return cloneEntry(source, type, dictionary, clone, idMap, isPrimary);
    }

    AcDbObject* copy = newObjectLike(source);
    if (copy == nullptr)
        return Acad::eCreateFailed;
    Acad::ErrorStatus es = copyFields(source, copy, type);
    if (es == Acad::eOk)
    {
        copy->setOwnerId(owner != nullptr ? owner->objectId() : AcDbObjectId());
        // Only a block that is not itself a copy has the entity appended. A copied block already
        // lists its entities by their source ids, which translation turns into the new ones;
        // appending would list them twice.
        auto* block = place ? AcDbBlockTableRecord::cast(owner) : nullptr;
        auto* entity = AcDbEntity::cast(copy);
        if (block != nullptr && entity != nullptr)
            es = block->appendAcDbEntity(entity);
        else
            es = db->addAcDbObject(copy);
    }
    if (es != Acad::eOk)
    {
        delete copy;
        return es;
    }
    return finishClone(source, type, copy, clone, idMap, isPrimary);
}

Acad::ErrorStatus cloneOwnedObjects(const AcDbObject* source, AcDb::FilerType type, AcDbObject* newOwner,
                                    AcDbIdMapping& idMap)
{
    // The source's own output reveals its children, so no class needs special code here.
    DwgIdCollector collector(source->database(), type);
    Acad::ErrorStatus es = source->dwgOutFields(&collector);
    if (es != Acad::eOk)
        return es;
    for (const DwgIdCollector::Reference& ref : collector.references())
    {
        if (!DwgIdCollector::isOwnership(ref.kind) || ref.id.isNull() || ref.id.isErased() ||
            isMapped(idMap, ref.id))
            continue;
        Access child;
        if ((es = child.open(ref.id, AcDb::kForRead)) != Acad::eOk)
            return es;
        AcDbObject* childClone = nullptr;
        // Children are never primary, as they are reached through their owner.
        es = type == AcDb::kWblockCloneFiler ? child.get()->wblockClone(newOwner, childClone, idMap, false)
                                             : child.get()->deepClone(newOwner, childClone, idMap, false);
        // Closed before the error test, so a child whose own children failed does not stay open.
        // Copies made before an error are not removed here.
        if (childClone != nullptr)
            childClone->close();
        if (es != Acad::eOk)
            return es;
    }
    return Acad::eOk;
}

Acad::ErrorStatus translateClones(AcDbIdMapping& idMap)
{
    DwgIdTranslator translator(idMap);
    AcDbIdPair pair;
    for (int i = 0; idMap.pairAt(i, pair); ++i)
    {
        // Objects merely mapped keep their references, and pairs done by an earlier call are
        // passed over.
        if (!pair.isCloned() || pair.value().isNull() || idMap.isTranslated(pair.key()))
            continue;
        Access access;
        Acad::ErrorStatus es = access.open(pair.value(), AcDb::kForWrite);
        if (es != Acad::eOk)
            return es;
        AcDbObject* copy = access.get();

        // A dictionary drops the entries whose objects were not cloned (an entry cannot
        // name nothing).
        if (auto* dictionary = AcDbDictionary::cast(copy))
        {
            DwgIdCollector collector(nullptr, AcDb::kIdXlateFiler);
            dictionary->dwgOutFields(&collector);
            // Walks the collected list, not the dictionary, which remove changes meanwhile.
            for (const DwgIdCollector::Reference& ref : collector.references())
            {
                if (DwgIdCollector::isOwnership(ref.kind) && !ref.id.isNull() &&
                    translator.translate(ref.id, true).isNull())
                    dictionary->remove(ref.id);
            }
        }

        // One translator serves all copies, so the previous copy's data must go first.
        translator.clear();
        // The copy writes its fields into the translator and reads them back with the ids replaced
        // through the mapping.
        es = copy->dwgOutFields(&translator);
        if (es == Acad::eOk)
        {
            translator.rewind();
            es = copy->dwgInFieldsWhole(&translator);
        }
        if (es != Acad::eOk)
            return es;
        // Marked only after success, so a copy that failed is tried again by the next call.
        idMap.setTranslated(pair.key());
    }
    return Acad::eOk;
}
} // namespace vdhost
