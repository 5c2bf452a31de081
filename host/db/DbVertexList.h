#pragma once
// The owned vertex list of an old-style polyline or mesh (AcDbVertex objects: vertices and
// face records). While the owner is not resident the vertices live in the list; once the
// owner is resident they are objects of the database owned by it, followed by a sequence end
// (AcDbSequenceEnd). Vertices held in memory move into the database at the owner's next
// change (promote) or when the owner is closed.
//
// The owner reads a vertex's data through at() without opening it (its own friend access);
// changes to resident vertices go through write opens (undo records them).

#include "db/AcDbObject.h"
#include "db/AcDbObjectId.h"
#include "rx/AcadErrorStatus.h"

#include <cstddef>
#include <functional>
#include <vector>

class AcDbDwgFiler;
class AcDbEntity;
class AcDbObject;
class AcDbObjectIterator;
class AcDbSequenceEnd;
class AcDbVertex;
class AcRxClass;

namespace vdhost
{
class DbVertexList
{
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    // The list of owner, whose vertices are of the given classes (for filing inline: the
    // position of a vertex's class in this list is its tag in the stream).
    DbVertexList(AcDbObject* owner, std::vector<const AcRxClass*> classes);
    ~DbVertexList();
    DbVertexList(const DbVertexList&) = delete;
    DbVertexList& operator=(const DbVertexList&) = delete;

    size_t size() const { return m_byId ? m_ids.size() : m_memory.size(); }
    bool empty() const { return size() == 0; }
    // Whether the vertices are objects of the database.
    bool byId() const { return m_byId; }

    // The vertex at index without an open (a resident one is the object in its slot); null
    // when the slot holds none.
    AcDbVertex* at(size_t index) const;
    AcDbObjectId idAt(size_t index) const { return m_byId ? m_ids[index] : AcDbObjectId(); }
    size_t indexOf(AcDbObjectId id) const;
    size_t indexOf(const AcDbEntity* vertex) const;
    // Where a vertex inserted after `after` goes: 0 for none (null), npos when `after` is not
    // in the list.
    size_t indexAfter(const AcDbEntity* after) const;
    size_t indexAfter(AcDbObjectId after) const;

    // Opens a vertex of this list as class T; an id that is not in the list answers
    // eInvalidInput. vertex is null whenever the answer is not eOk.
    template <class T>
    Acad::ErrorStatus openVertex(T*& vertex, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) const
    {
        vertex = nullptr;
        if (indexOf(id) == npos)
            return Acad::eInvalidInput;
        return acdbOpenObject(vertex, id, mode, openErased);
    }
    // Opens the sequence end; eNotApplicable when there is none (the owner is not resident).
    Acad::ErrorStatus openSequenceEnd(AcDbSequenceEnd*& sequenceEnd, AcDb::OpenMode mode) const;

    // Takes the vertex at index (size(): at the end). With a resident owner the list moves
    // into the database first and the vertex is added to it, owned by the owner (id is its
    // id; null otherwise). The owner must be write-enabled (the caller asserts it).
    Acad::ErrorStatus insert(size_t index, AcDbVertex* vertex, AcDbObjectId& id);
    // Takes a vertex the owner has just made (so one in no list) at the end: the owner's
    // constructors fill their list this way, without the search insert makes for a vertex
    // given twice (a search per vertex would make a list of n vertices cost n * n / 2 steps).
    // With a resident owner it is insert at the end.
    Acad::ErrorStatus appendMade(AcDbVertex* vertex);
    // Removes and deletes (erases, when resident) the vertex at index.
    Acad::ErrorStatus remove(size_t index);
    // Moves vertices held in memory into the database when the owner is resident.
    Acad::ErrorStatus promote();

    // Runs change on every vertex in turn, opened for write when resident; stops at the first
    // status that is not eOk (an open failure included) and answers it.
    Acad::ErrorStatus forEachForWrite(const std::function<Acad::ErrorStatus(AcDbVertex&, size_t)>& change);

    AcDbObjectIterator* newIterator() const;

    // Erases (unerases) the resident vertices and the sequence end.
    Acad::ErrorStatus erase(bool erasing);

    // Filing: by id for a resident list (any filer but the copy filer), else the vertices
    // themselves: a flag (UInt8: 1 by id, 0 inline), the count (UInt32), then per vertex its
    // hard ownership id, or its class tag (UInt8) and its own fields; by id, the sequence end's
    // id last. Reading checks every tag and stops at the first failure, leaving the list as
    // it was.
    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);

    // Copies of the vertices' data as new non-resident vertices (for splitting and the like).
    AcDbVertex* copyOf(size_t index) const;

    // The owner was closed: vertices held in memory move into the database. Called by a
    // transient reactor on the owner that every list shares (a reactor that an owner hands
    // over with its id stays valid and ignores objects without a list).
    void ownerClosed(AcDbObjectId ownerId);

private:
    void clearMemory();
    void clearIds();

    AcDbObject* m_owner;
    std::vector<const AcRxClass*> m_classes;
    bool m_byId = false;
    std::vector<AcDbVertex*> m_memory;
    std::vector<AcDbObjectId> m_ids;
    AcDbObjectId m_sequenceEnd;
    bool m_closing = false;
};
} // namespace vdhost
