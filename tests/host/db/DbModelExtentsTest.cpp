// The drawing's extents from model space: an empty drawing keeps the markers of one, entities
// give the box of their own extents (paper space and erased ones left out), and the extents
// are filed with the drawing and written to its DXF header.

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/DbModelExtents.h"
#include "win/WinString.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace dbModelExtentsTest
{
namespace
{
AcDbObjectId add(AcDbObjectId space, AcDbEntity* entity)
{
    AcDbBlockTableRecord* block = nullptr;
    EXPECT_EQ(acdbOpenObject(block, space, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    block->close();
    return id;
}

// The point written after a header variable of a DXF file (groups 10, 20, 30).
AcGePoint3d dxfHeaderPoint(const std::string& text, const std::string& name)
{
    std::istringstream in(text.substr(text.find("\n" + name + "\n") + name.size() + 2));
    std::string code;
    double value[3] = {0, 0, 0};
    for (double& v : value)
        in >> code >> v;
    return AcGePoint3d(value[0], value[1], value[2]);
}

const AcGePoint3d kEmptyMin(1e20, 1e20, 1e20), kEmptyMax(-1e20, -1e20, -1e20);

TEST(DbModelExtents, ModelSpaceGivesTheBoxOfItsEntitiesAndEmptyKeepsTheMarkers)
{
    AcDbDatabase db;
    ASSERT_EQ(vdhost::updateModelExtents(db), Acad::eOk);
    EXPECT_EQ(db.extmin(), kEmptyMin);
    EXPECT_EQ(db.extmax(), kEmptyMax);

    const AcDbObjectId line = add(db.modelSpaceId(), new AcDbLine(AcGePoint3d(-5, 2, 0), AcGePoint3d(10, 7, 3)));
    add(db.modelSpaceId(), new AcDbCircle(AcGePoint3d(20, 0, 0), AcGeVector3d::kZAxis, 4));
    // Paper space is not the drawing's extents.
    add(db.paperSpaceId(), new AcDbLine(AcGePoint3d(-100, -100, 0), AcGePoint3d(500, 500, 0)));
    ASSERT_EQ(vdhost::updateModelExtents(db), Acad::eOk);
    EXPECT_EQ(db.extmin(), AcGePoint3d(-5, -4, 0));
    EXPECT_EQ(db.extmax(), AcGePoint3d(24, 7, 3));

    // Saved and read back, and written as DXF: the same extents.
    TempFolder folder("vd-extents");
    const std::string file = (folder / "box.vdw").string();
    ASSERT_EQ(db.saveAs(vdhost::utf8ToWide(file).c_str()), Acad::eOk);
    AcDbDatabase again(false, true);
    ASSERT_EQ(again.readDwgFile(vdhost::utf8ToWide(file).c_str()), Acad::eOk);
    EXPECT_EQ(again.extmin(), AcGePoint3d(-5, -4, 0));
    EXPECT_EQ(again.extmax(), AcGePoint3d(24, 7, 3));
    const std::string dxf = (folder / "box.dxf").string();
    ASSERT_EQ(db.dxfOut(vdhost::utf8ToWide(dxf).c_str()), Acad::eOk);
    const std::string text = readFileBytes(dxf);
    EXPECT_EQ(dxfHeaderPoint(text, "$EXTMIN"), AcGePoint3d(-5, -4, 0));
    EXPECT_EQ(dxfHeaderPoint(text, "$EXTMAX"), AcGePoint3d(24, 7, 3));

    // Erased, the line counts no more; with nothing left the markers come back.
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, line, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(entity->erase(), Acad::eOk);
    entity->close();
    ASSERT_EQ(vdhost::updateModelExtents(db), Acad::eOk);
    EXPECT_EQ(db.extmin(), AcGePoint3d(16, -4, 0));
    EXPECT_EQ(db.extmax(), AcGePoint3d(24, 4, 0));
    AcDbDatabase empty;
    const std::string emptyDxf = (folder / "empty.dxf").string();
    ASSERT_EQ(vdhost::updateModelExtents(empty), Acad::eOk);
    ASSERT_EQ(empty.dxfOut(vdhost::utf8ToWide(emptyDxf).c_str()), Acad::eOk);
    EXPECT_EQ(dxfHeaderPoint(readFileBytes(emptyDxf), "$EXTMIN"), kEmptyMin);
    EXPECT_EQ(dxfHeaderPoint(readFileBytes(emptyDxf), "$EXTMAX"), kEmptyMax);
}
} // namespace
} // namespace dbModelExtentsTest
