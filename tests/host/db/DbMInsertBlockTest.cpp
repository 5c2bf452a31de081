// A block inserted as an array: where its cells lie (turned with the reference), what it draws,
// explodes and spans, its filing, and its run-time class, which tells it from a plain
// reference while still being one.

#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbMInsertBlock.h"
#include "db/DwgMemoryFiler.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace dbMInsertBlockTest
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kTol = 1e-9;

// A drawing with block "POST" (base point at the origin): a line (0, 0)-(1, 0).
class DbMInsertBlockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(db.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* block = new AcDbBlockTableRecord();
        block->setName(L"POST");
        ASSERT_EQ(table->add(blockId, block), Acad::eOk);
        table->close();
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
        AcDbObjectId lineId;
        ASSERT_EQ(block->appendAcDbEntity(lineId, line), Acad::eOk);
        line->close();
        block->close();
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

    AcDbDatabase db;
    AcDbObjectId blockId;
};

// The start points of the lines an explode hands over, in order.
std::vector<AcGePoint3d> explodedStarts(const AcDbEntity& entity)
{
    AcDbVoidPtrArray pieces;
    EXPECT_EQ(entity.explode(pieces), Acad::eOk);
    std::vector<AcGePoint3d> starts;
    for (void* item : pieces)
    {
        std::unique_ptr<AcDbEntity> piece(static_cast<AcDbEntity*>(item));
        if (const AcDbLine* line = AcDbLine::cast(piece.get()))
            starts.push_back(line->startPoint());
    }
    return starts;
}
} // namespace

// Cells go along the reference's own axes: turned a quarter, the columns run up +y and the
// rows along -x; spacings are not scaled.
TEST_F(DbMInsertBlockTest, CellsFollowTheTurnedAxes)
{
    AcDbMInsertBlock array(AcGePoint3d(10, 0, 0), blockId, 3, 2, 5.0, 2.0);
    EXPECT_EQ(array.columns(), 3);
    EXPECT_EQ(array.rows(), 2);
    const std::vector<AcGePoint3d> plain = explodedStarts(array);
    ASSERT_EQ(plain.size(), 6u);
    EXPECT_TRUE(plain[5].isEqualTo(AcGePoint3d(20, 2, 0))); // row 1, column 2

    array.setRotation(kPi / 2);
    array.setScaleFactors(AcGeScale3d(3, 3, 3));
    const AcGeVector3d move = array.cellDisplacement(1, 2);
    EXPECT_NEAR(move.x, -2.0, kTol);
    EXPECT_NEAR(move.y, 10.0, kTol);
    const std::vector<AcGePoint3d> turned = explodedStarts(array);
    ASSERT_EQ(turned.size(), 6u);
    EXPECT_NEAR(turned[5].x, 8.0, kTol);
    EXPECT_NEAR(turned[5].y, 10.0, kTol);

    // The box spans every cell: x from 10 - 2 - 0 to 10, y from 0 to 10 + 3 (the scaled line).
    AcDbExtents box;
    ASSERT_EQ(array.getGeomExtents(box), Acad::eOk);
    EXPECT_NEAR(box.minPoint().x, 8.0, kTol);
    EXPECT_NEAR(box.maxPoint().y, 13.0, kTol);

    // Zero counts are refused; the array keeps its cells.
    EXPECT_EQ(array.setColumns(0), Acad::eInvalidInput);
    EXPECT_EQ(array.setRows(0), Acad::eInvalidInput);
    EXPECT_EQ(array.columns(), 3);
}

// Each cell is drawn: six lines for three columns and two rows.
TEST_F(DbMInsertBlockTest, DrawsEveryCell)
{
    AcDbMInsertBlock array(AcGePoint3d(0, 0, 0), blockId, 3, 2, 5.0, 2.0);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.worldDraw().geometry().draw(&array);
    std::vector<AcGePoint3d> starts;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kPolyline && !p.points.empty())
            starts.push_back(p.points.front());
    ASSERT_EQ(starts.size(), 6u);
    EXPECT_TRUE(starts.back().isEqualTo(AcGePoint3d(10, 2, 0)));
}

// The class is its own, a kind of block reference; the filing keeps the array and refuses a
// newer version or a zero count, leaving the target as it was.
TEST_F(DbMInsertBlockTest, ClassAndFiling)
{
    AcDbMInsertBlock array(AcGePoint3d(1, 2, 0), blockId, 4, 3, 1.5, -2.5);
    EXPECT_EQ(array.isA(), AcDbMInsertBlock::desc());
    EXPECT_NE(array.isA(), AcDbBlockReference::desc());
    EXPECT_TRUE(array.isKindOf(AcDbBlockReference::desc()));

    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, &db);
    ASSERT_EQ(array.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    AcDbMInsertBlock read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(read.columns(), 4);
    EXPECT_EQ(read.rows(), 3);
    EXPECT_EQ(read.columnSpacing(), 1.5);
    EXPECT_EQ(read.rowSpacing(), -2.5);
    EXPECT_TRUE(read.position().isEqualTo(AcGePoint3d(1, 2, 0)));

    // Streams of a plain reference's record followed by a damaged array part: a newer version
    // and a zero count are refused, the target keeping its array.
    const struct
    {
        Adesk::UInt32 version;
        Adesk::UInt16 columns;
        Acad::ErrorStatus expected;
    } damaged[] = {{2, 4, Acad::eMakeMeProxy}, {1, 0, Acad::eFilerError}};
    for (const auto& d : damaged)
    {
        vdhost::DwgMemoryFiler in(AcDb::kFileFiler, &db);
        AcDbBlockReference plain(AcGePoint3d(1, 2, 0), blockId);
        ASSERT_EQ(plain.dwgOutFields(&in), Acad::eOk);
        in.writeUInt32(d.version);
        in.writeUInt16(d.columns);
        in.writeUInt16(3);
        in.writeDouble(1.5);
        in.writeDouble(-2.5);
        in.rewind();
        AcDbMInsertBlock target(AcGePoint3d(0, 0, 0), blockId, 2, 2, 1.0, 1.0);
        EXPECT_EQ(target.dwgInFields(&in), d.expected);
        EXPECT_EQ(target.columns(), 2);
        EXPECT_EQ(target.columnSpacing(), 1.0);
    }
}
} // namespace dbMInsertBlockTest
