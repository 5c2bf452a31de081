#pragma once
// A database reactor that records the ids of the objects modified while it is attached, for the
// geology tests that check which objects an update reached.

#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbObject.h"
#include "db/AcDbObjectId.h"

#include <algorithm>
#include <vector>

class GeologyModifiedRecorder : public AcDbDatabaseReactor
{
public:
    void objectModified(const AcDbDatabase* /*db*/, const AcDbObject* object) override
    {
        modified.push_back(object->objectId());
    }
    bool holds(const AcDbObjectId& id) const { return std::find(modified.begin(), modified.end(), id) != modified.end(); }

    std::vector<AcDbObjectId> modified;
};
