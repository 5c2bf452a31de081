/*
 * Collects announced object ids in one process-wide list, in call order with repeats kept.
 * propertyUpdates returns a reference to that list, so clearing it also empties what a caller
 * holds.
 */
#include "ed/AcAxUpdate.h"

namespace
{
std::vector<AcDbObjectId>& updates()
{
    static std::vector<AcDbObjectId> list;
    return list;
}
} // namespace

Acad::ErrorStatus AcAxUpdate(const AcDbObjectId& objectId)
{
    if (objectId.isNull())
        return Acad::eNullObjectId;
    updates().push_back(objectId);
    return Acad::eOk;
}

namespace vdhost
{
const std::vector<AcDbObjectId>& propertyUpdates()
{
    return updates();
}

void clearPropertyUpdates()
{
    updates().clear();
}
} // namespace vdhost
