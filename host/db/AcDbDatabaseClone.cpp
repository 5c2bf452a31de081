// The clone operations of the database: deep clone inside a drawing, wblock clone between
// drawings, insert of a drawing as a block, wblock of objects or of the whole drawing.
//
// Every operation clones its primary objects (with what they own, DbClone.h), then (wblock
// clone) the objects the clones hard-point to that are not in the map yet, each under the
// translated owner of the original, and last translates the references of every clone
// through the map, unless the caller defers that to a later call with the same map.

#include "db/AcCmColor.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbObject.h"
#include "db/AcDbRegAppTable.h"
#include "db/AcDbSymbolTable.h"
#include "db/DbClone.h"
#include "db/DbObjectAccess.h"
#include "db/DwgIdCollector.h"
#include "db/resbuf.h"

#include <vector>

using vdhost::isMapped;

namespace
{
constexpr int kMaxOwnerDepth = 256; // owner chains are short; a longer one is a cycle

// Opens id for write, or takes the object as it is when it is open for write already (an
// owner the caller holds open).
class WriteAccess
{
public:
    ~WriteAccess()
    {
        if (m_opened)
            m_object->close();
    }
    Acad::ErrorStatus open(AcDbObjectId id)
    {
        const Acad::ErrorStatus es = acdbOpenAcDbObject(m_object, id, AcDb::kForWrite);
        if (es == Acad::eOk)
        {
            m_opened = true;
            return es;
        }
        AcDbObject* object = vdhost::DbObjectAccess::objectOf(id);
        if (object != nullptr && !object->isErased() && object->isWriteEnabled())
        {
            m_object = object;
            return Acad::eOk;
        }
        m_object = nullptr;
        return es;
    }
    AcDbObject* get() const { return m_object; }

private:
    AcDbObject* m_object = nullptr;
    bool m_opened = false;
};

// The clones made since a map position whose objects are new (handle at or past the seed
// the operation began with) are erased again when the operation fails.
void undoClones(AcDbIdMapping& idMap, int firstPair, const AcDbHandle& seed)
{
    std::vector<AcDbObjectId> made;
    AcDbIdPair pair;
    for (int i = firstPair; idMap.pairAt(i, pair); ++i)
    {
        if (pair.isCloned() && !pair.value().isNull() && !(pair.value().handle() < seed) &&
            pair.value().database() != nullptr)
            made.push_back(pair.value());
    }
    std::vector<AcDbObjectId> keys;
    for (int i = firstPair; idMap.pairAt(i, pair); ++i)
        keys.push_back(pair.key());
    for (const AcDbObjectId& key : keys)
        idMap.del(key);
    // Newest first: a container goes after what it holds.
    for (auto it = made.rbegin(); it != made.rend(); ++it)
    {
        AcDbObject* object = nullptr;
        if (acdbOpenAcDbObject(object, *it, AcDb::kForWrite) == Acad::eOk)
        {
            object->erase();
            object->close();
        }
    }
}

// The root objects of the origin map onto those of the destination: a record's table, an
// entry's named objects dictionary.
void mapRoots(AcDbIdMapping& idMap, AcDbDatabase* orig, AcDbDatabase* dest)
{
    const AcDbObjectId from[] = {orig->blockTableId(),    orig->layerTableId(),
                                 orig->linetypeTableId(), orig->textStyleTableId(),
                                 orig->regAppTableId(),   orig->viewTableId(),
                                 orig->UCSTableId(),      orig->viewportTableId(),
                                 orig->dimStyleTableId(), orig->namedObjectsDictionaryId()};
    const AcDbObjectId to[] = {dest->blockTableId(),    dest->layerTableId(),
                               dest->linetypeTableId(), dest->textStyleTableId(),
                               dest->regAppTableId(),   dest->viewTableId(),
                               dest->UCSTableId(),      dest->viewportTableId(),
                               dest->dimStyleTableId(), dest->namedObjectsDictionaryId()};
    for (size_t i = 0; i < std::size(from); ++i)
        if (!from[i].isNull() && !to[i].isNull() && !isMapped(idMap, from[i]))
            idMap.assign(AcDbIdPair(from[i], to[i], false, false, true));
}

Acad::ErrorStatus cloneReferenced(AcDbObjectId id, AcDbIdMapping& idMap, AcDbDatabase* dest, int depth);

// The records of the applications an object's extended data names (1001 groups).
std::vector<AcDbObjectId> regAppsOfXData(const AcDbObject* object, AcDbDatabase* db)
{
    std::vector<AcDbObjectId> ids;
    resbuf* xdata = object->xData();
    if (xdata == nullptr)
        return ids;
    AcDbRegAppTable* table = nullptr;
    if (db->getRegAppTable(table, AcDb::kForRead) == Acad::eOk)
    {
        for (const resbuf* rb = xdata; rb != nullptr; rb = rb->rbnext)
        {
            AcDbObjectId id;
            if (rb->restype == AcDb::kDxfRegAppName && rb->resval.rstring != nullptr &&
                table->getAt(rb->resval.rstring, id) == Acad::eOk)
                ids.push_back(id);
        }
        table->close();
    }
    acutRelRb(xdata);
    return ids;
}

// The objects hard-pointed to by the clones (of the origin, not in the map yet), cloned
// until none is left.
Acad::ErrorStatus followHardPointers(AcDbIdMapping& idMap, AcDbDatabase* orig, AcDbDatabase* dest)
{
    AcDbIdPair pair;
    for (int i = 0; idMap.pairAt(i, pair); ++i)
    {
        if (!pair.isCloned() || pair.value().isNull() || pair.key().database() != orig)
            continue;
        AcDbObject* source = vdhost::DbObjectAccess::objectOf(pair.key());
        if (source == nullptr)
            continue;
        vdhost::DwgIdCollector collector(orig, AcDb::kWblockCloneFiler);
        std::vector<AcDbObjectId> regApps;
        AcDbObject* opened = nullptr;
        const bool wasOpened = acdbOpenAcDbObject(opened, pair.key(), AcDb::kForRead, true) == Acad::eOk;
        if (wasOpened || source->isReadEnabled())
        {
            source->dwgOutFields(&collector);
            regApps = regAppsOfXData(source, orig);
        }
        if (wasOpened)
            opened->close();
        // The applications its extended data names come along as records.
        for (const AcDbObjectId& regApp : regApps)
        {
            if (isMapped(idMap, regApp))
                continue;
            const Acad::ErrorStatus es = cloneReferenced(regApp, idMap, dest, 0);
            if (es != Acad::eOk)
                return es;
        }
        for (const vdhost::DwgIdCollector::Reference& ref : collector.references())
        {
            if (ref.kind != vdhost::DwgIdCollector::Kind::kHardPointer || ref.id.isNull() ||
                ref.id.database() != orig || ref.id.isErased() || isMapped(idMap, ref.id))
                continue;
            const Acad::ErrorStatus es = cloneReferenced(ref.id, idMap, dest, 0);
            if (es != Acad::eOk)
                return es;
        }
    }
    return Acad::eOk;
}

// Clones one object under the translated owner of its original (the owner is brought along
// first when it is not in the map; an object without owner goes into the destination as an
// ownerless object).
Acad::ErrorStatus cloneReferenced(AcDbObjectId id, AcDbIdMapping& idMap, AcDbDatabase* dest, int depth)
{
    if (depth > kMaxOwnerDepth)
        return Acad::eInvalidInput;
    AcDbObject* source = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbObject(source, id, AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    const AcDbObjectId ownerId = source->ownerId();
    source->close();
    if (!ownerId.isNull() && !isMapped(idMap, ownerId))
    {
        if ((es = cloneReferenced(ownerId, idMap, dest, depth + 1)) != Acad::eOk)
            return es;
    }
    if (isMapped(idMap, id))
        return Acad::eOk; // brought along with its owner

    AcRxObject* owner = dest;
    WriteAccess ownerAccess;
    if (!ownerId.isNull())
    {
        AcDbIdPair ownerPair(ownerId, AcDbObjectId(), false);
        idMap.compute(ownerPair);
        if (ownerPair.value().isNull())
            return Acad::eOk; // the owner answered no copy: the reference is dropped
        if ((es = ownerAccess.open(ownerPair.value())) != Acad::eOk)
            return es;
        owner = ownerAccess.get();
    }
    if ((es = acdbOpenAcDbObject(source, id, AcDb::kForRead)) != Acad::eOk)
        return es;
    AcDbObject* clone = nullptr;
    es = source->wblockClone(owner, clone, idMap, false);
    if (clone != nullptr)
        clone->close();
    source->close();
    return es;
}

// The non-erased entities of a block.
Acad::ErrorStatus entitiesOf(AcDbObjectId blockId, AcDbObjectIdArray& ids)
{
    AcDbBlockTableRecord* block = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(block, blockId, AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    for (const AcDbObjectId& id : block->entityIds())
        if (!id.isErased())
            ids.append(id);
    block->close();
    return Acad::eOk;
}

// The non-erased records of a table.
Acad::ErrorStatus recordsOf(AcDbObjectId tableId, AcDbObjectIdArray& ids)
{
    AcDbSymbolTable* table = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(table, tableId, AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    for (const AcDbObjectId& id : table->recordIds())
        if (!id.isErased())
            ids.append(id);
    table->close();
    return Acad::eOk;
}

// The clone loop of wblockCloneObjects (no translation).
Acad::ErrorStatus wblockPrimaries(const AcDbObjectIdArray& objectIds, AcDbObjectId ownerId,
                                  AcDbIdMapping& idMap)
{
    WriteAccess owner;
    Acad::ErrorStatus es = owner.open(ownerId);
    if (es != Acad::eOk)
        return es;
    for (int i = 0; i < objectIds.length(); ++i)
    {
        const AcDbObjectId id = objectIds[i];
        if (isMapped(idMap, id))
            continue;
        AcDbObject* source = nullptr;
        if ((es = acdbOpenAcDbObject(source, id, AcDb::kForRead)) != Acad::eOk)
            return es;
        AcDbObject* clone = nullptr;
        es = source->wblockClone(owner.get(), clone, idMap, true);
        if (clone != nullptr)
            clone->close();
        source->close();
        if (es != Acad::eOk)
            return es;
    }
    return Acad::eOk;
}
} // namespace

Acad::ErrorStatus AcDbDatabase::deepCloneObjects(const AcDbObjectIdArray& objectIds,
                                                 const AcDbObjectId& owner, AcDbIdMapping& idMap,
                                                 bool deferXlation)
{
    if (owner.database() != this)
        return owner.isNull() ? Acad::eNullObjectId : Acad::eWrongDatabase;
    for (int i = 0; i < objectIds.length(); ++i)
        if (objectIds[i].database() != this)
            return objectIds[i].isNull() ? Acad::eNullObjectId : Acad::eWrongDatabase;
    AcDbDatabase* mapDest = nullptr;
    idMap.destDb(mapDest);
    if (mapDest != nullptr && mapDest != this)
        return Acad::eWrongDatabase; // a map of another operation
    idMap.setOrigDb(this);
    idMap.setDestDb(this);

    const int firstPair = idMap.numPairs();
    const AcDbHandle seed = handseed();
    Acad::ErrorStatus es = Acad::eOk;
    {
        WriteAccess ownerAccess;
        es = ownerAccess.open(owner);
        for (int i = 0; es == Acad::eOk && i < objectIds.length(); ++i)
        {
            const AcDbObjectId id = objectIds[i];
            if (isMapped(idMap, id))
                continue; // cloned already with its owner
            AcDbObject* source = nullptr;
            if ((es = acdbOpenAcDbObject(source, id, AcDb::kForRead)) != Acad::eOk)
                break;
            AcDbObject* clone = nullptr;
            es = source->deepClone(ownerAccess.get(), clone, idMap, true);
            if (clone != nullptr)
                clone->close();
            source->close();
        }
    }
    if (es == Acad::eOk && !deferXlation)
        es = vdhost::translateClones(idMap);
    if (es != Acad::eOk)
        undoClones(idMap, firstPair, seed);
    return es;
}

Acad::ErrorStatus AcDbDatabase::wblockCloneObjects(const AcDbObjectIdArray& objectIds,
                                                   const AcDbObjectId& owner, AcDbIdMapping& idMap,
                                                   AcDb::DuplicateRecordCloning drc, bool deferXlation)
{
    if (owner.database() != this)
        return owner.isNull() ? Acad::eNullObjectId : Acad::eWrongDatabase;
    AcDbDatabase* orig = nullptr;
    for (int i = 0; i < objectIds.length(); ++i)
    {
        AcDbDatabase* db = objectIds[i].database();
        if (db == nullptr)
            return Acad::eNullObjectId;
        if (orig != nullptr && db != orig)
            return Acad::eWrongDatabase; // one origin per operation
        orig = db;
    }
    AcDbDatabase* mapOrig = nullptr;
    AcDbDatabase* mapDest = nullptr;
    idMap.origDb(mapOrig);
    idMap.destDb(mapDest);
    if (orig == nullptr)
        orig = mapOrig;
    if ((mapOrig != nullptr && mapOrig != orig) || (mapDest != nullptr && mapDest != this))
        return Acad::eWrongDatabase; // a map of another operation
    if (orig == nullptr)
        return Acad::eOk; // nothing to clone, nothing to translate
    idMap.setOrigDb(orig);
    idMap.setDestDb(this);
    idMap.setDuplicateRecordCloning(drc);

    const int firstPair = idMap.numPairs();
    const AcDbHandle seed = handseed();
    if (orig != this)
        mapRoots(idMap, orig, this);
    Acad::ErrorStatus es = wblockPrimaries(objectIds, owner, idMap);
    if (es == Acad::eOk && orig != this)
        es = followHardPointers(idMap, orig, this);
    if (es == Acad::eOk && !deferXlation)
        es = vdhost::translateClones(idMap);
    if (es != Acad::eOk)
        undoClones(idMap, firstPair, seed);
    return es;
}

Acad::ErrorStatus AcDbDatabase::insert(AcDbObjectId& blockId, const ACHAR* blockName, AcDbDatabase* source,
                                       bool /*preserveSourceDatabase*/)
{
    // The source is only read, whether or not the caller keeps it.
    blockId.setNull();
    if (source == nullptr)
        return Acad::eNullObjectPointer;
    if (source == this)
        return Acad::eInvalidInput; // a drawing cannot be inserted into itself
    if (blockName == nullptr || *blockName == L'\0')
        return Acad::eInvalidInput;
    if (source->modelSpaceId().isNull())
        return Acad::eNoDatabase; // a side database that holds no drawing

    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus es = getBlockTable(table, AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;
    if (table->has(blockName))
    {
        table->close();
        return Acad::eDuplicateRecordName;
    }
    auto* block = new AcDbBlockTableRecord();
    es = block->setName(blockName);
    if (es == Acad::eOk)
        es = block->setOrigin(source->insbase());
    AcDbObjectId newBlockId;
    if (es == Acad::eOk)
        es = table->add(newBlockId, block);
    table->close();
    if (es != Acad::eOk)
    {
        delete block;
        return es;
    }
    block->close();

    AcDbObjectIdArray entities;
    es = entitiesOf(source->modelSpaceId(), entities);
    if (es == Acad::eOk)
    {
        AcDbIdMapping idMap(AcDb::kDcInsert);
        idMap.setOrigDb(source);
        idMap.setDestDb(this);
        // The source's model space becomes the new block: an entity that hard-points to
        // another of model space brings it into the block.
        idMap.assign(AcDbIdPair(source->modelSpaceId(), newBlockId, false, false, true));
        es = wblockCloneObjects(entities, newBlockId, idMap, AcDb::kDrcIgnore);
    }
    if (es != Acad::eOk)
    {
        AcDbObject* created = nullptr;
        if (acdbOpenAcDbObject(created, newBlockId, AcDb::kForWrite) == Acad::eOk)
        {
            created->erase();
            created->close();
        }
        return es;
    }
    blockId = newBlockId;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::wblock(AcDbDatabase*& output, const AcDbObjectIdArray& objectIds,
                                       const AcGePoint3d& basePoint)
{
    output = nullptr;
    for (int i = 0; i < objectIds.length(); ++i)
    {
        if (objectIds[i].database() != this)
            return objectIds[i].isNull() ? Acad::eNullObjectId : Acad::eWrongDatabase;
        if (objectIds[i].objectClass() == nullptr ||
            !objectIds[i].objectClass()->isDerivedFrom(AcDbEntity::desc()))
            return Acad::eNotAnEntity;
    }
    auto* result = new AcDbDatabase(true, true);
    Acad::ErrorStatus es = result->setInsbase(basePoint);
    AcDbIdMapping idMap(AcDb::kDcWblock);
    idMap.setOrigDb(this);
    idMap.setDestDb(result);
    // The blocks the entities come from become the new drawing's model space.
    for (int i = 0; es == Acad::eOk && i < objectIds.length(); ++i)
    {
        AcDbObject* entity = vdhost::DbObjectAccess::objectOf(objectIds[i]);
        const AcDbObjectId blockId = entity != nullptr ? entity->ownerId() : AcDbObjectId();
        if (!blockId.isNull() && !isMapped(idMap, blockId))
            idMap.assign(AcDbIdPair(blockId, result->modelSpaceId(), false, false, true));
    }
    if (es == Acad::eOk)
        es = result->wblockCloneObjects(objectIds, result->modelSpaceId(), idMap, AcDb::kDrcIgnore);
    if (es != Acad::eOk)
    {
        delete result;
        return es;
    }
    output = result;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::wblock(AcDbDatabase*& output)
{
    output = nullptr;
    auto* result = new AcDbDatabase(true, true);
    AcDbIdMapping idMap(AcDb::kDcWblock);
    idMap.setOrigDb(this);
    idMap.setDestDb(result);
    // The spaces map onto the new drawing's; their entities are cloned into them.
    idMap.assign(AcDbIdPair(modelSpaceId(), result->modelSpaceId(), false, false, true));
    idMap.assign(AcDbIdPair(paperSpaceId(), result->paperSpaceId(), false, false, true));

    Acad::ErrorStatus es = Acad::eOk;
    // Records replace the default drawing's records of the same name (layer "0", "Standard"
    // ...), so they take this drawing's properties and keep their ids.
    const AcDbObjectId tables[] = {linetypeTableId(), layerTableId(),    textStyleTableId(),
                                   regAppTableId(),   dimStyleTableId(), viewTableId(),
                                   UCSTableId(),      viewportTableId(), blockTableId()};
    const AcDbObjectId resultTables[] = {
        result->linetypeTableId(), result->layerTableId(),    result->textStyleTableId(),
        result->regAppTableId(),   result->dimStyleTableId(), result->viewTableId(),
        result->UCSTableId(),      result->viewportTableId(), result->blockTableId()};
    for (size_t i = 0; es == Acad::eOk && i < std::size(tables); ++i)
    {
        AcDbObjectIdArray records;
        if ((es = recordsOf(tables[i], records)) == Acad::eOk && !records.isEmpty())
            es = result->wblockCloneObjects(records, resultTables[i], idMap, AcDb::kDrcReplace, true);
    }
    const AcDbObjectId spaces[] = {modelSpaceId(), paperSpaceId()};
    const AcDbObjectId resultSpaces[] = {result->modelSpaceId(), result->paperSpaceId()};
    for (size_t i = 0; es == Acad::eOk && i < std::size(spaces); ++i)
    {
        AcDbObjectIdArray entities;
        if (spaces[i].isNull() || resultSpaces[i].isNull())
            continue;
        if ((es = entitiesOf(spaces[i], entities)) == Acad::eOk && !entities.isEmpty())
            es = result->wblockCloneObjects(entities, resultSpaces[i], idMap, AcDb::kDrcReplace, true);
    }
    // The named objects: entries merge into the new drawing's dictionaries; a key the new
    // drawing has already keeps its object (header values point to those).
    if (es == Acad::eOk)
    {
        AcDbDictionary* dictionary = nullptr;
        AcDbObjectIdArray entries;
        if ((es = getNamedObjectsDictionary(dictionary, AcDb::kForRead)) == Acad::eOk)
        {
            AcDbDictionaryIterator* it = dictionary->newIterator();
            for (; !it->done(); it->next())
                entries.append(it->objectId());
            delete it;
            dictionary->close();
        }
        if (es == Acad::eOk && !entries.isEmpty())
            es = result->wblockCloneObjects(entries, result->namedObjectsDictionaryId(), idMap,
                                            AcDb::kDrcIgnore, true);
    }
    if (es == Acad::eOk)
        es = vdhost::translateClones(idMap);

    // Header values that name records or hold drawing settings.
    const auto mapped = [&](AcDbObjectId id)
    {
        AcDbIdPair pair(id, AcDbObjectId(), false);
        return idMap.compute(pair) ? pair.value() : AcDbObjectId();
    };
    if (es == Acad::eOk)
    {
        const bool wasDisabled = !result->undoRecording();
        result->disableUndoRecording(true);
        if (const AcDbObjectId id = mapped(clayer()); !id.isNull())
            result->setClayer(id);
        if (const AcDbObjectId id = mapped(celtype()); !id.isNull())
            result->setCeltype(id);
        if (const AcDbObjectId id = mapped(textstyle()); !id.isNull())
            result->setTextstyle(id);
        if (const AcDbObjectId id = mapped(dimstyle()); !id.isNull())
            result->setDimstyle(id);
        if (const AcDbObjectId id = mapped(tablestyle()); !id.isNull())
            result->setTablestyle(id);
        result->setCecolor(cecolor());
        result->setCelweight(celweight());
        result->setLtscale(ltscale());
        result->setCeltscale(celtscale());
        result->setLunits(lunits());
        result->setLuprec(luprec());
        result->setAunits(aunits());
        result->setAuprec(auprec());
        result->setInsunits(insunits());
        result->setMeasurement(measurement());
        result->setInsbase(insbase());
        result->setTilemode(tilemode());
        result->setTextsize(textsize());
        result->disableUndoRecording(wasDisabled);
    }
    if (es != Acad::eOk)
    {
        delete result;
        return es;
    }
    output = result;
    return Acad::eOk;
}
