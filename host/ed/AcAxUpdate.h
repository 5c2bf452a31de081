#pragma once
// The notification that an object's properties changed outside the property palette, so that
// the palette shows them afresh. The headless host has no palette: each notification is kept in
// a list that tests read and clear.

#include "db/AcDbObjectId.h"
#include "rx/AcadErrorStatus.h"

#include <vector>

// Announces that the object's properties changed. eOk; eNullObjectId for a null id (nothing is
// recorded then).
Acad::ErrorStatus AcAxUpdate(const AcDbObjectId& objectId);

namespace vdhost
{
// The ids announced by AcAxUpdate, in order.
const std::vector<AcDbObjectId>& propertyUpdates();
void clearPropertyUpdates();
} // namespace vdhost
