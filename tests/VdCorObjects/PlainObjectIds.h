#pragma once
// Ids that name no subassembly: plain objects (xrecords) added to a drawing, in the order they
// are made, for tables keyed by object id.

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
} // namespace plainObjectIds
