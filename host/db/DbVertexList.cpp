/*
 * Keeps an owner's vertices in one of two modes: as pointers in m_memory, which the list owns, or
 * as ids in m_ids (m_byId true) of objects the database owns. promote() moves a list from the
 * first mode to the second and adds the sequence end; insert() calls it when the owner has a
 * database, and so does the owner's close, which a shared reactor reports through ownerClosed().
 * Filing can go either way, since dwgOut writes ids or whole vertices and dwgIn sets the mode to
 * match what it reads. Methods check m_byId first, because only one of the two vectors is in use
 * at a time.
 */
#include "db/DbVertexList.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbObjectReactor.h"
#include "db/AcDbSequenceEnd.h"
#include "db/AcDbVertex.h"
#include "db/DbObjectAccess.h"
#include "rx/AcRxClass.h"

#include <memory>
#include <unordered_map>
#include <utility>

namespace
{
// An object of the database, readable for filing: open for read unless some open already
// allows reading.
class Readable
{
public:
    // Borrows an object that is already readable and leaves it open; otherwise opens it, even if
    // erased, and notes that the destructor has to close it.
    explicit Readable(AcDbObjectId id)
    {
        AcDbObject* object = vdhost::DbObjectAccess::objectOf(id);
        if (object != nullptr && object->isReadEnabled())
            m_object = object;
        else if (acdbOpenAcDbObject(m_object, id, AcDb::kForRead, true) == Acad::eOk)
            m_opened = true;
    }
    ~Readable()
    {
        if (m_opened)
            m_object->close();
    }
    // A copy would close the same object a second time.
    Readable(const Readable&) = delete;
    Readable& operator=(const Readable&) = delete;
    AcDbObject* get() const { return m_object; }

private:
    AcDbObject* m_object = nullptr;
    bool m_opened = false;
};

// The lists by owner, and the one reactor that tells them of their owner's close.
std::unordered_map<const AcDbObject*, vdhost::DbVertexList*>& listsByOwner()
{
    static std::unordered_map<const AcDbObject*, vdhost::DbVertexList*> lists;
    return lists;
}

class CloseHook : public AcDbObjectReactor
{
public:
    // The lists are keyed by object address, so the id is turned into the resident object first;
    // an owner without a list is passed over.
    void objectClosed(const AcDbObjectId objectId) override
    {
        auto& lists = listsByOwner();
        const auto found = lists.find(vdhost::DbObjectAccess::objectOf(objectId));
        if (found != lists.end())
            found->second->ownerClosed(objectId);
    }
};

// One hook serves all lists, so a list's destructor detaches the very reactor its constructor
// attached.
CloseHook& closeHook()
{
    static CloseHook hook;
    return hook;
}

// Erases or unerases one object. A null id counts as done, which covers a list that has no
// sequence end, and so does an object already in the wanted state, so a repeated call succeeds.
// The open admits erased objects, as unerasing could not reach them otherwise.
Acad::ErrorStatus setErased(AcDbObjectId id, bool erasing)
{
    if (id.isNull())
        return Acad::eOk;
    AcDbObject* object = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbObject(object, id, AcDb::kForWrite, true);
    if (es != Acad::eOk)
        return es;
    es = object->erase(erasing);
    object->close();
    return es == Acad::eWasErased || es == Acad::eWasNotErased ? Acad::eOk : es;
}
} // namespace

namespace vdhost
{
// The owner must outlive the list, whose destructor still calls it, and can have only one: a
// second list would take the first one's place in the map. The position of a class in classes
// becomes its tag in filed data.
DbVertexList::DbVertexList(AcDbObject* owner, std::vector<const AcRxClass*> classes)
    : m_owner(owner), m_classes(std::move(classes))
{
    listsByOwner()[m_owner] = this;
    m_owner->addReactor(&closeHook());
}

// The owner's closes are cut off before anything is freed. Only vertices in memory are deleted;
// resident ones belong to the database.
DbVertexList::~DbVertexList()
{
    m_owner->removeReactor(&closeHook());
    listsByOwner().erase(m_owner);
    clearMemory();
}

void DbVertexList::clearMemory()
{
    for (AcDbVertex* vertex : m_memory)
        delete vertex;
    m_memory.clear();
}

void DbVertexList::clearIds()
{
    m_ids.clear();
    m_sequenceEnd.setNull();
}

// For a resident vertex this looks up the object without opening it, so the caller gains no read
// or write access. The result is null for an index past the end or an object that is not a vertex.
AcDbVertex* DbVertexList::at(size_t index) const
{
    if (index >= size())
        return nullptr;
    if (!m_byId)
        return m_memory[index];
    return AcDbVertex::cast(DbObjectAccess::objectOf(m_ids[index]));
}

size_t DbVertexList::indexOf(AcDbObjectId id) const
{
    if (id.isNull() || !m_byId)
        return npos;
    for (size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == id)
            return i;
    return npos;
}

// Compares ids in a resident list and addresses in memory. A vertex that is in no database has a
// null id, so a resident list answers npos for it.
size_t DbVertexList::indexOf(const AcDbEntity* vertex) const
{
    if (vertex == nullptr)
        return npos;
    if (m_byId)
        return indexOf(vertex->objectId());
    for (size_t i = 0; i < m_memory.size(); ++i)
        if (m_memory[i] == vertex)
            return i;
    return npos;
}

// The index at which to insert behind a given vertex: null means the front (0), and the vertex at
// 2 gives 3. npos is passed on without adding 1, so an unknown vertex is not mistaken for a
// position.
size_t DbVertexList::indexAfter(const AcDbEntity* after) const
{
    if (after == nullptr)
        return 0;
    const size_t index = indexOf(after);
    return index == npos ? npos : index + 1;
}

size_t DbVertexList::indexAfter(AcDbObjectId after) const
{
    if (after.isNull())
        return 0;
    const size_t index = indexOf(after);
    return index == npos ? npos : index + 1;
}

// A list still in memory has no sequence end and answers eNotApplicable.
Acad::ErrorStatus DbVertexList::openSequenceEnd(AcDbSequenceEnd*& sequenceEnd, AcDb::OpenMode mode) const
{
    sequenceEnd = nullptr;
    if (m_sequenceEnd.isNull())
        return Acad::eNotApplicable;
    return acdbOpenObject(sequenceEnd, m_sequenceEnd, mode);
}

// Moves the vertices in memory into the owner's database, in order, and adds the sequence end. It
// does nothing, successfully, when the owner has no database or is being restored by undo.
Acad::ErrorStatus DbVertexList::promote()
{
    AcDbDatabase* db = m_owner->database();
    if (db == nullptr || m_owner->isUndoing())
        return Acad::eOk;
    // A resident list that lacks its sequence end goes on from here: m_memory is empty then, so
    // only the end is added.
    if (m_byId && !m_sequenceEnd.isNull())
        return Acad::eOk;
    // Vertices and the sequence end take the owner's properties when it can be read.
    const AcDbEntity* properties = m_owner->isReadEnabled() ? AcDbEntity::cast(m_owner) : nullptr;
    // Each added vertex is closed at once: the owner opens them by id from now on.
    std::vector<AcDbObjectId> ids;
    ids.reserve(m_memory.size());
    Acad::ErrorStatus es = Acad::eOk;
    for (size_t i = 0; i < m_memory.size() && es == Acad::eOk; ++i)
    {
        AcDbVertex* vertex = m_memory[i];
        if (properties != nullptr)
            vertex->setPropertiesFrom(properties);
        vertex->setOwnerId(m_owner->objectId());
        AcDbObjectId id;
        es = db->addAcDbObject(id, vertex);
        if (es == Acad::eOk)
        {
            vertex->close();
            ids.push_back(id);
        }
    }
    // The loop stops at the first failure, so ids.size() is also the index of the vertex that
    // failed. With five vertices and a failure at the third, two leave the list and three stay.
    if (es != Acad::eOk)
    {
        // The vertices added belong to the database now: they leave the list, erased; the
        // rest stay in memory.
        m_memory.erase(m_memory.begin(), m_memory.begin() + static_cast<std::ptrdiff_t>(ids.size()));
        for (AcDbObjectId id : ids)
            setErased(id, true);
        return es;
    }
    // The database owns these vertices now, so the pointers are dropped without deleting.
    m_memory.clear();
    auto* end = new AcDbSequenceEnd();
    if (properties != nullptr)
        end->setPropertiesFrom(properties);
    end->setOwnerId(m_owner->objectId());
    AcDbObjectId endId;
    // An end that was not added is still owned here and is deleted. The vertices stay in the
    // database even so: the list changes to ids and the error is returned.
    if ((es = db->addAcDbObject(endId, end)) != Acad::eOk)
        delete end;
    else
        end->close();
    // When the list was resident already, ids is empty and would wipe out m_ids.
    if (!m_byId)
        m_ids = std::move(ids);
    m_sequenceEnd = endId;
    m_byId = true;
    return es;
}

// Accepts an index from 0 to size(). On failure the vertex remains the caller's; on success it
// belongs to the list or the database. id stays null when the vertex only went into memory.
Acad::ErrorStatus DbVertexList::insert(size_t index, AcDbVertex* vertex, AcDbObjectId& id)
{
    id.setNull();
    if (vertex == nullptr)
        return Acad::eNullEntityPointer;
    if (vertex->isDatabaseResident())
        return Acad::eAlreadyInDb;
    if (index > size())
        return Acad::eInvalidIndex;
    // The same pointer held twice would be deleted twice by clearMemory. Resident vertices were
    // refused above, so only the memory list needs the search.
    for (size_t i = 0; !m_byId && i < m_memory.size(); ++i)
        if (m_memory[i] == vertex)
            return Acad::eAlreadyInDb;
    AcDbDatabase* db = m_owner->database();
    if (db == nullptr)
    {
        if (m_byId)
            return Acad::eNoDatabase; // ids of a database this detached owner cannot add to
        m_memory.insert(m_memory.begin() + static_cast<std::ptrdiff_t>(index), vertex);
        return Acad::eOk;
    }
    // Vertices still in memory must become ids first, so that the new id can go between them.
    // promote keeps their order, so index still names the same place.
    Acad::ErrorStatus es = promote();
    if (es != Acad::eOk)
        return es;
    if (const AcDbEntity* properties = AcDbEntity::cast(m_owner))
        vertex->setPropertiesFrom(properties);
    vertex->setOwnerId(m_owner->objectId());
    if ((es = db->addAcDbObject(id, vertex)) != Acad::eOk)
    {
        // Takes back the owner set above, as the vertex stays with the caller.
        vertex->setOwnerId(AcDbObjectId());
        return es;
    }
    // The caller's vertex stays open for write, as an appended entity does.
    m_ids.insert(m_ids.begin() + static_cast<std::ptrdiff_t>(index), id);
    return Acad::eOk;
}

// Adds a vertex at the end. The direct path skips insert's search for duplicates, so the vertex
// must not be in the list yet. Through insert, a vertex added to a database is left open for write
// and the caller has to close it.
Acad::ErrorStatus DbVertexList::appendMade(AcDbVertex* vertex)
{
    if (vertex == nullptr)
        return Acad::eNullEntityPointer;
    if (m_byId || m_owner->database() != nullptr || vertex->isDatabaseResident())
    {
        AcDbObjectId unused;
        return insert(size(), vertex, unused);
    }
    m_memory.push_back(vertex);
    return Acad::eOk;
}

// A vertex in memory is deleted, so pointers to it become invalid. A resident one is only erased,
// and its id leaves the list only if that worked.
Acad::ErrorStatus DbVertexList::remove(size_t index)
{
    if (index >= size())
        return Acad::eInvalidIndex;
    if (!m_byId)
    {
        delete m_memory[index];
        m_memory.erase(m_memory.begin() + static_cast<std::ptrdiff_t>(index));
        return Acad::eOk;
    }
    const Acad::ErrorStatus es = setErased(m_ids[index], true);
    if (es != Acad::eOk)
        return es;
    m_ids.erase(m_ids.begin() + static_cast<std::ptrdiff_t>(index));
    return Acad::eOk;
}

// Calls change with each vertex in order, writable, and its index. The first error ends the loop,
// and vertices changed before it keep their changes.
Acad::ErrorStatus
DbVertexList::forEachForWrite(const std::function<Acad::ErrorStatus(AcDbVertex&, size_t)>& change)
{
    for (size_t i = 0; i < size(); ++i)
    {
        if (!m_byId)
        {
            const Acad::ErrorStatus es = change(*m_memory[i], i);
            if (es != Acad::eOk)
                return es;
            continue;
        }
        // A vertex that is already open for write is used as it is and left open, since a second
        // open for write would be refused. Only an open made here is closed below.
        AcDbObject* object = DbObjectAccess::objectOf(m_ids[i]);
        bool opened = false;
        if (object == nullptr || !object->isWriteEnabled())
        {
            const Acad::ErrorStatus es = acdbOpenAcDbObject(object, m_ids[i], AcDb::kForWrite, true);
            if (es != Acad::eOk)
                return es;
            opened = true;
        }
        AcDbVertex* vertex = AcDbVertex::cast(object);
        const Acad::ErrorStatus es = vertex != nullptr ? change(*vertex, i) : Acad::eWrongObjectType;
        if (opened)
            object->close();
        if (es != Acad::eOk)
            return es;
    }
    return Acad::eOk;
}

AcDbObjectIterator* DbVertexList::newIterator() const
{
    if (m_byId)
        return newSubentityIterator(m_ids, {});
    return newSubentityIterator({}, std::vector<AcDbEntity*>(m_memory.begin(), m_memory.end()));
}

// Erases or unerases the resident vertices and then the sequence end, stopping at the first error.
// m_ids is kept, so erase(false) brings back the same vertices, but not those taken out by remove.
// Vertices in memory have nothing to erase in a database.
Acad::ErrorStatus DbVertexList::erase(bool erasing)
{
    if (!m_byId)
        return Acad::eOk;
    for (AcDbObjectId id : m_ids)
    {
        const Acad::ErrorStatus es = setErased(id, erasing);
        if (es != Acad::eOk)
            return es;
    }
    return setErased(m_sequenceEnd, erasing);
}

// Makes a detached copy that the caller owns, or null on any failure. It is created from the
// source's own class, so a derived vertex keeps its kind.
AcDbVertex* DbVertexList::copyOf(size_t index) const
{
    AcDbVertex* source = at(index);
    if (source == nullptr)
        return nullptr;
    AcDbVertex* copy = AcDbVertex::cast(source->isA()->create());
    if (copy == nullptr)
        return nullptr;
    Acad::ErrorStatus es;
    if (!m_byId)
        es = copy->copyFrom(source);
    else
    {
        // A resident vertex may be closed, so it is held readable while its fields are copied.
        Readable readable(m_ids[index]);
        es = readable.get() != nullptr ? copy->copyFrom(readable.get()) : Acad::eWasErased;
    }
    if (es != Acad::eOk)
    {
        delete copy;
        return nullptr;
    }
    copy->setOwnerId(AcDbObjectId());
    return copy;
}

// Writes a mode byte, the count, and then either the ids with the sequence end or, for each
// vertex, a class tag and its fields. A copy filer gets whole vertices even from a resident list,
// so the copy does not refer to the source's vertices.
Acad::ErrorStatus DbVertexList::dwgOut(AcDbDwgFiler* filer) const
{
    const bool byId = m_byId && filer->filerType() != AcDb::kCopyFiler;
    filer->writeUInt8(byId ? 1 : 0);
    filer->writeUInt32(static_cast<Adesk::UInt32>(size()));
    if (byId)
    {
        for (AcDbObjectId id : m_ids)
            filer->writeHardOwnershipId(id);
        filer->writeHardOwnershipId(m_sequenceEnd);
        return filer->filerStatus();
    }
    for (size_t i = 0; i < size() && filer->filerStatus() == Acad::eOk; ++i)
    {
        Acad::ErrorStatus es = Acad::eOk;
        const AcDbVertex* vertex = m_byId ? nullptr : m_memory[i];
        // Lives for one round of the loop: the vertex stays readable until its fields are written,
        // and is closed before the next one if it was opened here.
        std::unique_ptr<Readable> readable;
        if (m_byId)
        {
            readable = std::make_unique<Readable>(m_ids[i]);
            vertex = AcDbVertex::cast(readable->get());
        }
        // The tag is the index of the vertex's exact class in m_classes: the second class listed
        // files as 1. A class not listed fails, even when derived from a listed one. Reordering
        // m_classes would change the meaning of tags already filed.
        size_t tag = 0;
        while (vertex != nullptr && tag < m_classes.size() && vertex->isA() != m_classes[tag])
            ++tag;
        if (vertex == nullptr || tag == m_classes.size())
            return Acad::eWrongObjectType;
        filer->writeUInt8(static_cast<Adesk::UInt8>(tag));
        if ((es = vertex->dwgOutFields(filer)) != Acad::eOk)
            return es;
    }
    return filer->filerStatus();
}

// Reads into locals and replaces the list only once everything has been read, so a failure leaves
// the present vertices in place.
Acad::ErrorStatus DbVertexList::dwgIn(AcDbDwgFiler* filer)
{
    Adesk::UInt8 byId = 0;
    Adesk::UInt32 count = 0;
    filer->readUInt8(&byId);
    filer->readUInt32(&count);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (byId > 1)
        return Acad::eInvalidInput;
    if (byId == 1)
    {
        // Nothing is reserved from the count: a damaged count ends at the end of the stream.
        std::vector<AcDbObjectId> ids;
        // Null ids are left out, so the list can end up shorter than count.
        for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
        {
            AcDbHardOwnershipId id;
            if (filer->readHardOwnershipId(&id) == Acad::eOk && !id.isNull())
                ids.push_back(id);
        }
        AcDbHardOwnershipId end;
        filer->readHardOwnershipId(&end);
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        clearMemory();
        m_ids = std::move(ids);
        m_sequenceEnd = end;
        m_byId = true;
        return Acad::eOk;
    }
    // Held by unique_ptr so that an early return frees the vertices read so far.
    std::vector<std::unique_ptr<AcDbVertex>> read;
    for (Adesk::UInt32 i = 0; i < count; ++i)
    {
        Adesk::UInt8 tag = 0;
        if (filer->readUInt8(&tag) != Acad::eOk)
            return filer->filerStatus();
        if (tag >= m_classes.size())
            return Acad::eInvalidInput;
        std::unique_ptr<AcDbVertex> vertex(AcDbVertex::cast(m_classes[tag]->create()));
        if (vertex == nullptr)
            return Acad::eCreateFailed;
        const Acad::ErrorStatus es = vertex->dwgInFields(filer);
        if (es != Acad::eOk)
            return es;
        vertex->setOwnerId(AcDbObjectId());
        read.push_back(std::move(vertex));
    }
    // Resident vertices this list replaces leave the database with it (not while undo
    // restores the owner: undo restores them itself).
    if (m_byId && m_owner->database() != nullptr && !m_owner->isUndoing())
    {
        for (AcDbObjectId id : m_ids)
            setErased(id, true);
        setErased(m_sequenceEnd, true);
    }
    clearMemory();
    clearIds();
    // Holds even when the owner is in a database: the new vertices wait in memory until insert or
    // the owner's close promotes them.
    m_byId = false;
    for (auto& vertex : read)
        m_memory.push_back(vertex.release());
    return Acad::eOk;
}

// Called after the owner closes, to move vertices still in memory into its database. m_closing
// stops the recursion that closing the owner below would start, which matters when promote fails
// and m_memory is not empty.
void DbVertexList::ownerClosed(AcDbObjectId ownerId)
{
    if (m_closing || m_byId || m_memory.empty())
        return;
    m_closing = true;
    // Read open for the vertices to take the owner's properties; its close comes back here
    // with nothing left to move.
    AcDbObject* owner = nullptr;
    const bool opened = acdbOpenAcDbObject(owner, ownerId, AcDb::kForRead) == Acad::eOk;
    promote();
    if (opened)
        owner->close();
    m_closing = false;
}
} // namespace vdhost
