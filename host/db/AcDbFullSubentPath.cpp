/*
 * Builds and compares subentity ids and the object paths that lead to them. An id keeps its class
 * pointer in step with its type, and a path joins one such id to an array of object ids. Path
 * equality rests on id equality plus the object ids in order.
 */
#include "db/AcDbFullSubentPath.h"

// The extern declarations in the header give these constants external linkage, which a const at
// namespace scope would otherwise not have.
const AcDbSubentId kNullSubentId;
const AcDbFullSubentPath kNullSubent;

AcDbSubentId::AcDbSubentId(AcDb::SubentType type, Adesk::GsMarker index) : m_type(type), m_index(index) {}

AcDbSubentId::AcDbSubentId(AcRxClass* typeClass, Adesk::GsMarker index)
    : m_type(AcDb::kClassSubentType), m_typeClass(typeClass), m_index(index)
{
}

void AcDbSubentId::setType(AcDb::SubentType type)
{
    m_type = type;
    // A class left from an earlier type would be stale, so it is dropped for every type but
    // kClassSubentType.
    if (type != AcDb::kClassSubentType)
        m_typeClass = nullptr;
}

void AcDbSubentId::setTypeClass(AcRxClass* typeClass)
{
    m_type = AcDb::kClassSubentType;
    m_typeClass = typeClass;
}

void AcDbSubentId::setIndex(Adesk::GsMarker index)
{
    m_index = index;
}

bool AcDbSubentId::operator==(const AcDbSubentId& other) const
{
    // The class takes part only for kClassSubentType; for other types, type and index decide.
    return m_type == other.m_type && m_index == other.m_index &&
           (m_type != AcDb::kClassSubentType || m_typeClass == other.m_typeClass);
}

AcDbFullSubentPath::AcDbFullSubentPath(AcDb::SubentType type, Adesk::GsMarker index) : m_subentId(type, index)
{
}

AcDbFullSubentPath::AcDbFullSubentPath(AcDbObjectId entityId, AcDb::SubentType type, Adesk::GsMarker index)
    : m_subentId(type, index)
{
    m_ids.append(entityId);
}

AcDbFullSubentPath::AcDbFullSubentPath(AcDbObjectId entityId, AcDbSubentId subentId) : m_subentId(subentId)
{
    m_ids.append(entityId);
}

AcDbFullSubentPath::AcDbFullSubentPath(const AcDbObjectIdArray& objectIds, AcDbSubentId subentId)
    : m_ids(objectIds), m_subentId(subentId)
{
}

void AcDbFullSubentPath::objectIds(AcDbObjectIdArray& objectIds) const
{
    objectIds = m_ids;
}

bool AcDbFullSubentPath::operator==(const AcDbFullSubentPath& other) const
{
    // Equal lengths are required first, so the loop can index both arrays with the same i.
    if (m_subentId != other.m_subentId || m_ids.length() != other.m_ids.length())
        return false;
    for (int i = 0; i < m_ids.length(); ++i)
        if (m_ids[i] != other.m_ids[i])
            return false;
    return true;
}
