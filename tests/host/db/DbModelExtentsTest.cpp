// The drawing's extents from model space: an empty drawing keeps the markers of one, entities
// give the box of their own extents (paper space and erased ones left out), and the extents
// are filed with the drawing and written to its DXF header.

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbExtents.h"
#include "db/DbModelExtents.h"
#include "gi/AcGiTextStyle.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "win/WinString.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace dbModelExtentsTest
{
// An entity whose geometry is a point and which draws a label beside it: a text of height 5
// at (100, 90) and a leader to it.
class ExtTestLabelled : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(ExtTestLabelled);

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override
    {
        const AcGePoint3d leader[2] = {AcGePoint3d(100, 100, 0), AcGePoint3d(100, 95, 0)};
        draw->geometry().polyline(2, leader);
        draw->geometry().text(AcGePoint3d(100, 90, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 5.0, 1.0, 0.0,
                              L"Label 10");
        return Adesk::kTrue;
    }
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override
    {
        extents.set(AcGePoint3d(100, 100, 0), AcGePoint3d(100, 100, 0));
        return Acad::eOk;
    }
};
ACRX_DXF_DEFINE_MEMBERS(ExtTestLabelled, AcDbEntity, 29, 6, 0, EXTTESTLABELLED, VdHostTests)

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
// What an entity draws counts: its label's text, measured by the host's text metrics, lies
// within the extents though its geometry is one point.
TEST(DbModelExtents, TheExtentsHoldWhatEntitiesDrawTextsIncluded)
{
    ExtTestLabelled::rxInit();
    AcDbDatabase db;
    add(db.modelSpaceId(), new ExtTestLabelled);
    ASSERT_EQ(vdhost::updateModelExtents(db), Acad::eOk);
    AcGiTextStyle style;
    style.setTextSize(5.0);
    AcGePoint2d low, high;
    ASSERT_EQ(style.extentsBox(L"Label 10", true, -1, false, low, high), Acad::eOk);
    ASSERT_GT(high.x, 20.0);
    EXPECT_NEAR(db.extmin().x, 100.0 + std::min(low.x, 0.0), 1e-9);
    EXPECT_NEAR(db.extmax().y, 100.0, 1e-9);
    EXPECT_NEAR(db.extmin().y, 90.0 + low.y, 1e-9);
    EXPECT_NEAR(db.extmax().x, 100.0 + high.x, 1e-9);
}
} // namespace
} // namespace dbModelExtentsTest
