#pragma once
// Object ids. An id names a slot of a database's object table; the slot outlives its
// object's erasure (the id of an erased object stays valid and answers isErased). asOldId is
// a small positive integer, unique across every database of the process, stable for the
// slot's life and never reused, so a 32-bit copy of it (result buffers, archives, ADS names)
// finds the object again through setFromOldId.
//
// The typed ids say how a reference is filed: soft or hard, pointer or ownership. Hard
// references keep their target alive through purge and are followed by WBLOCK; ownership
// makes the owner responsible for the owned object. They convert to and from AcDbObjectId.

#include "db/AcDbHandle.h"
#include "ge/AcArray.h"
#include "rx/AdeskTypes.h"

#include <cstddef>
#include <functional>

class AcDbDatabase;
class AcRxClass;

namespace vdhost
{
struct DbSlot;        // the database's record of one object (host-internal)
class DbObjectAccess; // the host's access to the private state of objects and databases
} // namespace vdhost

class AcDbObjectId
{
public:
    AcDbObjectId() = default;
    explicit AcDbObjectId(vdhost::DbSlot* slot) : m_slot(slot) {}
    static const AcDbObjectId kNull;

    bool isNull() const { return m_slot == nullptr; }
    void setNull() { m_slot = nullptr; }
    // Not null and its database alive.
    bool isValid() const;
    // The object is erased (or was never created, or was removed by undo of its creation).
    bool isErased() const;
    bool isEffectivelyErased() const { return isErased(); }
    // Null for a null id.
    AcDbDatabase* database() const;
    AcDbDatabase* originalDatabase() const { return database(); }
    // The null handle for a null id.
    AcDbHandle handle() const;
    // The class of the object in the slot; null for a null id or an empty slot.
    AcRxClass* objectClass() const;

    // 0 for a null id.
    Adesk::IntPtr asOldId() const;
    // The id whose old id this is; the null id for 0 or a number no slot has.
    AcDbObjectId& setFromOldId(Adesk::IntPtr oldId);

    bool operator==(const AcDbObjectId& other) const { return m_slot == other.m_slot; }
    bool operator!=(const AcDbObjectId& other) const { return m_slot != other.m_slot; }
    // A total order by old id (null first), stable across runs of the same work.
    bool operator<(const AcDbObjectId& other) const { return asOldId() < other.asOldId(); }
    bool operator>(const AcDbObjectId& other) const { return other < *this; }
    bool operator<=(const AcDbObjectId& other) const { return !(other < *this); }
    bool operator>=(const AcDbObjectId& other) const { return !(*this < other); }

    // Host-internal.
    vdhost::DbSlot* slot() const { return m_slot; }

private:
    vdhost::DbSlot* m_slot = nullptr;
};

#define VD_DB_TYPED_OBJECT_ID(NAME)                                                                          \
    class NAME : public AcDbObjectId                                                                         \
    {                                                                                                        \
    public:                                                                                                  \
        NAME() = default;                                                                                    \
        NAME(const AcDbObjectId& id) : AcDbObjectId(id) {}                                                   \
        NAME& operator=(const AcDbObjectId& id)                                                              \
        {                                                                                                    \
            AcDbObjectId::operator=(id);                                                                     \
            return *this;                                                                                    \
        }                                                                                                    \
    }

VD_DB_TYPED_OBJECT_ID(AcDbSoftPointerId);
VD_DB_TYPED_OBJECT_ID(AcDbHardPointerId);
VD_DB_TYPED_OBJECT_ID(AcDbSoftOwnershipId);
VD_DB_TYPED_OBJECT_ID(AcDbHardOwnershipId);
#undef VD_DB_TYPED_OBJECT_ID

typedef AcArray<AcDbObjectId> AcDbObjectIdArray;
typedef AcArray<void*> AcDbVoidPtrArray;
typedef AcArray<int> AcDbIntArray;
typedef AcArray<double> AcDbDoubleArray;

template <> struct std::hash<AcDbObjectId>
{
    size_t operator()(const AcDbObjectId& id) const noexcept { return std::hash<const void*>()(id.slot()); }
};
