// Contours: the boundary command around a point, shading with blocks that never meet the
// contour, and closing an open polyline.

#include "vdutContours.h"
#include "vdutGridPoints.h"

#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/EdSelection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vdutContoursTest
{
namespace
{
class VdutContoursTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        db = acDocManager->createDocument()->database();
    }
    void TearDown() override { acDocManager->closeAll(); }
    AcDbObjectId add(AcDbEntity* entity)
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForWrite);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        return id;
    }
    static AcDbPolyline* polygon(std::initializer_list<AcGePoint2d> corners, bool closed)
    {
        auto* polyline = new AcDbPolyline();
        unsigned int i = 0;
        for (const AcGePoint2d& p : corners)
            polyline->addVertexAt(i++, p);
        polyline->setClosed(closed);
        return polyline;
    }
    // A block "MARK" of two crossing lines, `width` by `height`, centred on (1, 1).
    AcDbObjectId block(double width, double height)
    {
        AcDbObjectPointer<AcDbBlockTable> table(db->blockTableId(), AcDb::kForWrite);
        auto* record = new AcDbBlockTableRecord();
        record->setName(L"MARK");
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, record), Acad::eOk);
        for (AcDbLine* line : {new AcDbLine(AcGePoint3d(1 - width / 2, 1 - height / 2, 0),
                                            AcGePoint3d(1 + width / 2, 1 + height / 2, 0)),
                               new AcDbLine(AcGePoint3d(1 - width / 2, 1 + height / 2, 0),
                                            AcGePoint3d(1 + width / 2, 1 - height / 2, 0))})
        {
            EXPECT_EQ(record->appendAcDbEntity(line), Acad::eOk);
            line->close();
        }
        record->close();
        return id;
    }
    AcDbDatabase* db = nullptr;
};

TEST_F(VdutContoursTest, TheBoundaryAroundAPointInTwoCrossingRectanglesIsTheirOverlap)
{
    add(polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true));
    add(polygon({{5, 5}, {15, 5}, {15, 15}, {5, 15}}, true));
    ads_name all;
    ASSERT_EQ(acedSSGet(L"_X", nullptr, nullptr, nullptr, all), RTNORM);
    const AcDbObjectId id = vdutBoundary(AcGePoint3d(8, 6, 0), all);
    acedSSFree(all);
    ASSERT_FALSE(id.isNull());
    AcDbObjectPointer<AcDbPolyline> overlap(id, AcDb::kForRead);
    double area = 0.0;
    overlap->getArea(area);
    EXPECT_NEAR(area, 25.0, 1e-9);
    AcDbExtents extents;
    overlap->getGeomExtents(extents);
    EXPECT_NEAR(extents.minPoint().x, 5, 1e-9);
    EXPECT_NEAR(extents.maxPoint().y, 10, 1e-9);
    overlap.close();
    // Outside every closed area: nothing.
    ASSERT_EQ(acedSSGet(L"_X", nullptr, nullptr, nullptr, all), RTNORM);
    EXPECT_TRUE(vdutBoundary(AcGePoint3d(30, 30, 0), all).isNull());
    acedSSFree(all);
}

// A rectangle holding a circle and a rectangle, the point between them: the islands are
// outlined too, and the result is the region's own outline.
TEST_F(VdutContoursTest, TheBoundaryAroundIslandsIsTheOuterOutline)
{
    add(polygon({{0, 0}, {30, 0}, {30, 20}, {0, 20}}, true));
    add(new AcDbCircle(AcGePoint3d(8, 10, 0), AcGeVector3d::kZAxis, 3.0));
    add(polygon({{18, 6}, {26, 6}, {26, 14}, {18, 14}}, true));
    ads_name all;
    ASSERT_EQ(acedSSGet(L"_X", nullptr, nullptr, nullptr, all), RTNORM);
    const AcDbObjectId id = vdutBoundary(AcGePoint3d(14, 3, 0), all);
    acedSSFree(all);
    ASSERT_FALSE(id.isNull());
    {
        AcDbObjectPointer<AcDbPolyline> outline(id, AcDb::kForRead);
        double area = 0.0;
        outline->getArea(area);
        EXPECT_NEAR(area, 600.0, 1e-9);
    }
    // Three entities before, two islands and the outline after.
    ASSERT_EQ(acedSSGet(L"_X", nullptr, nullptr, nullptr, all), RTNORM);
    Adesk::Int32 count = 0;
    acedSSLength(all, &count);
    EXPECT_EQ(count, 6);
    double islands = 0.0;
    for (Adesk::Int32 i = 3; i < 5; ++i)
    {
        ads_name member;
        AcDbObjectId islandId;
        acedSSName(all, i, member);
        acdbGetObjectId(islandId, member);
        AcDbObjectPointer<AcDbPolyline> island(islandId, AcDb::kForRead);
        ASSERT_EQ(island.openStatus(), Acad::eOk);
        double area = 0.0;
        island->getArea(area);
        islands += area;
    }
    acedSSFree(all);
    EXPECT_NEAR(islands, 9.0 * M_PI + 64.0, 1e-9);
}

TEST_F(VdutContoursTest, ShadedBlocksFitTheCellAndNeverCrossTheContour)
{
    // A triangle-like contour; blocks 4 by 2 scaled to cells of 1 by 1.
    AcDbPolyline* contour = polygon({{0, 0}, {20, 0}, {20, 3}, {10, 14}, {0, 10}}, true);
    const AcDbObjectId contourId = add(contour);
    const AcDbObjectId mark = block(4.0, 2.0);
    AcArray<AcGePoint3d> points;
    ASSERT_EQ(vdutGridPoints(polygon({{0, 0}, {20, 0}, {20, 3}, {10, 14}, {0, 10}}, true), 1.5, 1.5, 0, 0, points, 0,
                             0, 0, nullptr, 0, 100),
              1);
    ASSERT_GT(points.length(), 50);
    AcDbObjectPointer<AcDbPolyline> open(contourId, AcDb::kForRead);
    AcArray<AcDbObjectId> ids;
    vdutShadeContour(open.object(), CString(L"0"), mark, points, 1.0, 1.0, 0, 0, 0, 0.0, 1, CString(L"3"), ids);
    ASSERT_GT(ids.length(), 30);
    EXPECT_LT(ids.length(), points.length()); // those at the edge are left out
    for (int i = 0; i < ids.length(); ++i)
    {
        AcDbObjectPointer<AcDbBlockReference> reference(ids[i], AcDb::kForRead);
        ASSERT_EQ(reference.openStatus(), Acad::eOk);
        EXPECT_NEAR(reference->scaleFactors().sx, 0.25, 1e-12);
        EXPECT_NEAR(reference->scaleFactors().sy, 0.5, 1e-12);
        EXPECT_GE(reference->rotation(), 0.0);
        EXPECT_LT(reference->rotation(), 2 * M_PI);
        AcGePoint3dArray meets;
        EXPECT_EQ(reference->intersectWith(open.object(), AcDb::kOnBothOperands, meets), Acad::eOk);
        EXPECT_EQ(meets.length(), 0);
    }

    // Points as insertion points, no random turn: each block sits at its point.
    AcArray<AcDbObjectId> placed;
    AcArray<AcGePoint3d> one;
    one.append(AcGePoint3d(10, 5, 0));
    vdutShadeContour(open.object(), CString(L"0"), mark, one, 1.0, 1.0, 0, 1, 0, 90.0, 0, CString(L"1"), placed);
    ASSERT_EQ(placed.length(), 1);
    AcDbObjectPointer<AcDbBlockReference> at(placed[0], AcDb::kForRead);
    EXPECT_EQ(at->position(), AcGePoint3d(10, 5, 0));
    EXPECT_NEAR(at->rotation(), M_PI / 2, 1e-12);
    at.close();

    // A block larger than the contour places nothing.
    AcArray<AcDbObjectId> none;
    vdutShadeContour(open.object(), CString(L"0"), mark, one, 100.0, 100.0, 0, 0, 0, 0.0, 0, CString(L"1"), none);
    EXPECT_EQ(none.length(), 0);
}

TEST_F(VdutContoursTest, ABlockOfNoWidthIsSkipped)
{
    const AcDbObjectId contourId = add(polygon({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, true));
    const AcDbObjectId flat = block(0.0, 2.0);
    AcArray<AcGePoint3d> points;
    points.append(AcGePoint3d(10, 10, 0));
    AcDbObjectPointer<AcDbPolyline> open(contourId, AcDb::kForRead);
    AcArray<AcDbObjectId> ids;
    vdutShadeContour(open.object(), CString(L"0"), flat, points, 1.0, 1.0, 0, 0, 0, 0.0, 0, CString(L"1"), ids);
    EXPECT_EQ(ids.length(), 0);
}

TEST_F(VdutContoursTest, AnOpenPolylineIsClosedThroughAPointThatCrossesNothing)
{
    // A corner (0, 0) - (10, 0) - (10, 10): the perpendicular up from the start meets the one
    // to the left from the end at (0, 10), and neither segment to it crosses the corner.
    const AcDbObjectId id = add(polygon({{0, 0}, {10, 0}, {10, 10}}, false));
    AcDbPolyline* polyline = nullptr;
    ASSERT_EQ(acdbOpenObject(polyline, id, AcDb::kForRead), Acad::eOk);
    AcGePoint3d closing;
    EXPECT_EQ(vdutCloseContour(polyline, closing), 1);
    EXPECT_NEAR(closing.distanceTo(AcGePoint3d(0, 10, 0)), 0.0, 1e-9);
    // The segments from both ends to the point meet the polyline only at those ends.
    AcDbPolyline* check = nullptr;
    ASSERT_EQ(acdbOpenObject(check, id, AcDb::kForRead), Acad::eOk); // closed by the function
    for (const AcGePoint3d& end : {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0)})
    {
        AcDbLine segment(end, closing);
        AcGePoint3dArray meets;
        segment.intersectWith(check, AcDb::kOnBothOperands, meets);
        EXPECT_LE(meets.length(), 1);
    }
    check->close();

    // Two vertices, or an end on the start: 0, and the polyline is closed all the same.
    const AcDbObjectId shortId = add(polygon({{0, 0}, {5, 0}}, false));
    ASSERT_EQ(acdbOpenObject(polyline, shortId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(vdutCloseContour(polyline, closing), 0);
    const AcDbObjectId ringId = add(polygon({{0, 0}, {5, 0}, {5, 5}, {0, 0}}, false));
    ASSERT_EQ(acdbOpenObject(polyline, ringId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(vdutCloseContour(polyline, closing), 0);
    ASSERT_EQ(acdbOpenObject(polyline, ringId, AcDb::kForRead), Acad::eOk);
    polyline->close();
}
} // namespace
} // namespace vdutContoursTest
