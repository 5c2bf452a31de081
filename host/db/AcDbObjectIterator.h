#pragma once
// A cursor over the sub-entities an entity owns (the vertices of an old-style polyline or
// mesh, the attributes of a block reference).
//
// For an owner in a database the items are objects of their own: objectId() names the
// current one, which the caller opens to use. For a non-resident owner the items live inside
// it: objectId() is null and entity() is the item itself. entity() of a resident item is the
// object in memory without an open: open it by its id before using it.
//
// start positions on the first (atEnd: the last) item that is not erased; done() is true
// once the cursor has run off either end. The iterator holds a snapshot of the owner's list
// taken when it was made: items added later are not seen, and the owner must outlive it.

#include "db/AcDbObjectId.h"
#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"
#include "rx/AcadErrorStatus.h"

#include <vector>

class AcDbEntity;

class AcDbObjectIterator : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbObjectIterator);
    ~AcDbObjectIterator() override;

    virtual void start(bool atEnd = false) = 0;
    virtual bool done() const = 0;
    virtual void step(bool backwards = false, bool skipErased = true) = 0;
    virtual AcDbObjectId objectId() const = 0;
    virtual AcDbEntity* entity() = 0;
    // Moves to the item of that id (entity); eInvalidInput when the list has none.
    virtual Acad::ErrorStatus seek(AcDbObjectId id) = 0;
    virtual Acad::ErrorStatus seek(const AcDbEntity* entity) = 0;

protected:
    AcDbObjectIterator();
};

namespace vdhost
{
// The iterator over an owner's list: ids of resident items, or the items of a non-resident
// owner (entities, with ids left empty). The caller owns the iterator.
AcDbObjectIterator* newSubentityIterator(std::vector<AcDbObjectId> ids, std::vector<AcDbEntity*> entities);
} // namespace vdhost
