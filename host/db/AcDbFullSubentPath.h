#pragma once
// Subentities: a subentity id (a type and an index, the index usually the GS marker the part
// is drawn with; kClassSubentType carries the class of the part) and the full path to it (the
// ids from the outermost block reference down to the entity, then the subentity id).

#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "rx/AdeskTypes.h"

class AcRxClass;

class AcDbSubentId
{
public:
    AcDbSubentId() = default;
    AcDbSubentId(AcDb::SubentType type, Adesk::GsMarker index);
    // A subentity of kClassSubentType whose kind is the class.
    AcDbSubentId(AcRxClass* typeClass, Adesk::GsMarker index);

    AcDb::SubentType type() const { return m_type; }
    void setType(AcDb::SubentType type);
    AcRxClass* typeClass() const { return m_typeClass; }
    void setTypeClass(AcRxClass* typeClass);
    Adesk::GsMarker index() const { return m_index; }
    void setIndex(Adesk::GsMarker index);

    bool operator==(const AcDbSubentId& other) const;
    bool operator!=(const AcDbSubentId& other) const { return !(*this == other); }

private:
    AcDb::SubentType m_type = AcDb::kNullSubentType;
    AcRxClass* m_typeClass = nullptr;
    Adesk::GsMarker m_index = 0;
};

class AcDbFullSubentPath
{
public:
    AcDbFullSubentPath() = default;
    AcDbFullSubentPath(AcDb::SubentType type, Adesk::GsMarker index);
    AcDbFullSubentPath(AcDbObjectId entityId, AcDb::SubentType type, Adesk::GsMarker index);
    AcDbFullSubentPath(AcDbObjectId entityId, AcDbSubentId subentId);
    AcDbFullSubentPath(const AcDbObjectIdArray& objectIds, AcDbSubentId subentId);

    // The id path, outermost first, the entity last.
    void objectIds(AcDbObjectIdArray& objectIds) const;
    AcDbObjectIdArray& objectIds() { return m_ids; }
    const AcDbObjectIdArray& objectIds() const { return m_ids; }

    AcDbSubentId& subentId() { return m_subentId; }
    const AcDbSubentId& subentId() const { return m_subentId; }

    bool operator==(const AcDbFullSubentPath& other) const;
    bool operator!=(const AcDbFullSubentPath& other) const { return !(*this == other); }

private:
    AcDbObjectIdArray m_ids;
    AcDbSubentId m_subentId;
};

typedef AcArray<AcDbFullSubentPath, AcArrayObjectCopyReallocator<AcDbFullSubentPath>> AcDbFullSubentPathArray;

extern const AcDbSubentId kNullSubentId;
extern const AcDbFullSubentPath kNullSubent;
