// The property palette's change notification: every announced id is recorded in order, a null
// id is refused and recorded nowhere.

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "ed/AcAxUpdate.h"

#include <gtest/gtest.h>

namespace edAxUpdateTest
{
namespace
{
// Announces two ids and a null through AcAxUpdate and compares the answers and the recorded list
// with what is expected. The list is read and cleared without naming a database, so the test
// empties it before it starts and again when it is done.
TEST(EdAxUpdate, RecordsEachAnnouncedObjectInOrderAndRefusesANullId)
{
    vdhost::clearPropertyUpdates();
    AcDbDatabase db;
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db.getSymbolTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForWrite), Acad::eOk);
    table->close();
    AcDbObjectId ids[2];
    for (AcDbObjectId& id : ids)
    {
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
        ASSERT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
        line->close();
    }
    space->close();

    // The order is second, null, first, second: the expected list follows the calls rather than
    // creation, keeps the repeat and has no place for the null.
    EXPECT_EQ(AcAxUpdate(ids[1]), Acad::eOk);
    EXPECT_EQ(AcAxUpdate(AcDbObjectId::kNull), Acad::eNullObjectId);
    EXPECT_EQ(AcAxUpdate(ids[0]), Acad::eOk);
    EXPECT_EQ(AcAxUpdate(ids[1]), Acad::eOk);
    EXPECT_EQ(vdhost::propertyUpdates(), (std::vector<AcDbObjectId>{ids[1], ids[0], ids[1]}));
    vdhost::clearPropertyUpdates();
    EXPECT_TRUE(vdhost::propertyUpdates().empty());
}
} // namespace
} // namespace edAxUpdateTest
