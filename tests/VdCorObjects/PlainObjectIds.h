#pragma once
// Ids that name no subassembly: plain objects (xrecords) added to a drawing, in the order they
// are made, for tables keyed by object id; and ids known by their old id alone, for records
// that only keep and compare ids.

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbXrecord.h"

#include <gtest/gtest.h>

namespace plainObjectIds
{
inline AcDbObjectId add(AcDbDatabase& db)
{
    auto* record = new AcDbXrecord;
    AcDbObjectId id;
    EXPECT_EQ(db.addAcDbObject(id, record), Acad::eOk);
    record->close();
    return id;
}

// The id of the old id. Old ids name the program's object slots, which stay (and stay apart)
// after their drawing is gone; where no drawing has made that many slots yet, a drawing of
// plain objects is made and dropped first, so that the id never depends on what ran before.
inline AcDbObjectId numbered(int oldId)
{
    AcDbObjectId id;
    if (oldId > 0 && id.setFromOldId(oldId).isNull())
    {
        AcDbDatabase db(false, true);
        while (id.setFromOldId(oldId).isNull())
            add(db);
    }
    return id;
}
} // namespace plainObjectIds
