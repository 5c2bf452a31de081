// The -BOUNDARY command: closed polylines traced around picked points over lines, arcs,
// circles and polylines, with the islands inside them, checked against areas worked out by
// hand.

#include "db/AcDbArc.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/DbBoundary.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/EdSelection.h"
#include "ed/acedCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace edBoundaryTest
{
namespace
{
class EdBoundaryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        doc = acDocManager->createDocument();
        db = doc->database();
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
    AcDbObjectId rectangle(double x0, double y0, double x1, double y1)
    {
        auto* polyline = new AcDbPolyline();
        polyline->addVertexAt(0, AcGePoint2d(x0, y0));
        polyline->addVertexAt(1, AcGePoint2d(x1, y0));
        polyline->addVertexAt(2, AcGePoint2d(x1, y1));
        polyline->addVertexAt(3, AcGePoint2d(x0, y1));
        polyline->setClosed(Adesk::kTrue);
        return add(polyline);
    }
    // The entities of model space, in order.
    std::vector<AcDbObjectId> entities()
    {
        std::vector<AcDbObjectId> ids;
        ads_name all;
        if (acedSSGet(L"_X", nullptr, nullptr, nullptr, all) == RTNORM)
        {
            Adesk::Int32 length = 0;
            acedSSLength(all, &length);
            for (Adesk::Int32 i = 0; i < length; ++i)
            {
                ads_name member;
                AcDbObjectId id;
                acedSSName(all, i, member);
                acdbGetObjectId(id, member);
                ids.push_back(id);
            }
            acedSSFree(all);
        }
        return ids;
    }
    // Runs the command as the utilities call it; the new last entity, or null.
    AcDbObjectId boundary(double x, double y, const ads_name set = nullptr)
    {
        ads_name before = {0, 0};
        acdbEntLast(before);
        const double point[3] = {x, y, 0.0};
        int code;
        if (set != nullptr)
            code = acedCommand(RTSTR, L"_-BOUNDARY", RTSTR, L"_A", RTSTR, L"_O", RTSTR, L"_P", RTSTR, L"_B", RTSTR,
                               L"_N", RTPICKS, set, RTSTR, L"", RTSTR, L"", RT3DPOINT, point, RTSTR, L"", RTNONE);
        else
            code = acedCommand(RTSTR, L"_-BOUNDARY", RT3DPOINT, point, RTSTR, L"", RTNONE);
        EXPECT_EQ(code, RTNORM);
        ads_name after = {0, 0};
        acdbEntLast(after);
        AcDbObjectId id;
        if (after[0] != before[0] || after[1] != before[1])
            acdbGetObjectId(id, after);
        return id;
    }
    double areaOf(const AcDbObjectId& id)
    {
        AcDbObjectPointer<AcDbPolyline> polyline(id, AcDb::kForRead);
        EXPECT_EQ(polyline.openStatus(), Acad::eOk);
        EXPECT_TRUE(polyline->isClosed());
        double area = 0.0;
        EXPECT_EQ(polyline->getArea(area), Acad::eOk);
        return area;
    }
    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;
};

TEST_F(EdBoundaryTest, TheRegionAroundAPointInTwoCrossingRectanglesIsTheirOverlap)
{
    rectangle(0, 0, 10, 10);
    rectangle(5, 5, 15, 15);
    const AcDbObjectId overlap = boundary(7, 8);
    ASSERT_FALSE(overlap.isNull());
    EXPECT_NEAR(areaOf(overlap), 25.0, 1e-9);
    {
        AcDbObjectPointer<AcDbPolyline> polyline(overlap, AcDb::kForRead);
        ASSERT_EQ(polyline->numVerts(), 4u);
        for (unsigned int i = 0; i < 4; ++i)
        {
            AcGePoint2d p;
            polyline->getPointAt(i, p);
            EXPECT_TRUE((std::fabs(p.x - 5) < 1e-9 || std::fabs(p.x - 10) < 1e-9) &&
                        (std::fabs(p.y - 5) < 1e-9 || std::fabs(p.y - 10) < 1e-9))
                << p.x << ", " << p.y;
        }
    }
    // Outside the overlap: the L-shaped rest of a rectangle (100 - 25).
    EXPECT_NEAR(areaOf(boundary(2, 2)), 75.0, 1e-9);
    EXPECT_NEAR(areaOf(boundary(14, 14)), 75.0, 1e-9);
    // Outside everything: no boundary is made.
    EXPECT_TRUE(boundary(20, 20).isNull());
}

TEST_F(EdBoundaryTest, ArcsStayArcsAndLooseEndsBoundNothing)
{
    // A circle cut by a longer line: the upper half disc, its arc kept as a bulge of 1.
    add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5.0));
    add(new AcDbLine(AcGePoint3d(-8, 0, 0), AcGePoint3d(8, 0, 0)));
    const AcDbObjectId half = boundary(1, 2);
    ASSERT_FALSE(half.isNull());
    EXPECT_NEAR(areaOf(half), M_PI * 25.0 / 2.0, 1e-9);
    AcDbObjectPointer<AcDbPolyline> polyline(half, AcDb::kForRead);
    double largest = 0.0;
    for (unsigned int i = 0; i < polyline->numVerts(); ++i)
    {
        double bulge = 0.0;
        polyline->getBulgeAt(i, bulge);
        largest = std::max(largest, std::fabs(bulge));
    }
    EXPECT_NEAR(largest, 1.0, 1e-9);
    polyline.close();

    // An arc closed by a line through its ends, and a circle touching nothing inside it.
    add(new AcDbArc(AcGePoint3d(20, 0, 0), 3.0, 0.0, M_PI));
    add(new AcDbLine(AcGePoint3d(15, 0, 0), AcGePoint3d(25, 0, 0)));
    add(new AcDbCircle(AcGePoint3d(20, 1.5, 0), AcGeVector3d::kZAxis, 0.5));
    EXPECT_NEAR(areaOf(boundary(21.5, 0.5)), 9.0 * M_PI / 2.0, 1e-9);
    EXPECT_NEAR(areaOf(boundary(20, 1.6)), M_PI * 0.25, 1e-9);
    // Below the line the region is open.
    EXPECT_TRUE(boundary(20, -1).isNull());
}

TEST_F(EdBoundaryTest, TheBoundarySetLimitsTheCurvesTraced)
{
    const AcDbObjectId outer = rectangle(0, 0, 10, 10);
    rectangle(5, 5, 15, 15);
    ads_name set;
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, outer), Acad::eOk);
    ASSERT_EQ(acedSSAdd(name, nullptr, set), RTNORM);
    EXPECT_NEAR(areaOf(boundary(7, 8, set)), 100.0, 1e-9);
    acedSSFree(set);
}

TEST_F(EdBoundaryTest, IncompleteOrUnknownInputMakesNothing)
{
    rectangle(0, 0, 10, 10);
    const double point[3] = {5, 5, 0};
    // The prompts run out before Enter: cancelled.
    EXPECT_EQ(acedCommand(RTSTR, L"_-BOUNDARY", RT3DPOINT, point, RTNONE), RTCAN);
    EXPECT_EQ(acedCommand(RTSTR, L"_-BOUNDARY", RTSTR, L"_A", RTNONE), RTCAN);
    // Regions are not made; an unknown option fails.
    EXPECT_EQ(acedCommand(RTSTR, L"_-BOUNDARY", RTSTR, L"_A", RTSTR, L"_O", RTSTR, L"_R", RTNONE), RTERROR);
    EXPECT_EQ(acedCommand(RTSTR, L"_-BOUNDARY", RTSTR, L"_Q", RTNONE), RTERROR);
    EXPECT_EQ(entities().size(), 1u);
}

// Twice the signed area of a polyline's vertices (chords only) and the signs of its bulges.
double edBoundaryTwiceChordArea(const AcDbPolyline& polyline)
{
    double twice = 0.0;
    const unsigned int n = polyline.numVerts();
    for (unsigned int i = 0; i < n; ++i)
    {
        AcGePoint2d p;
        AcGePoint2d q;
        polyline.getPointAt(i, p);
        polyline.getPointAt((i + 1) % n, q);
        twice += p.x * q.y - q.x * p.y;
    }
    return twice;
}

TEST_F(EdBoundaryTest, RegionsInsideThePickedRegionBecomeIslandsMadeBeforeTheOutline)
{
    // A 20 x 10 rectangle holding a circle of radius 2 and a 4 x 4 rectangle, which holds a
    // 2 x 2 square of its own; a loose line hanging from the outer rectangle bounds nothing.
    rectangle(0, 0, 20, 10);
    add(new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 2.0));
    rectangle(12, 3, 16, 7);
    rectangle(13, 4, 15, 6);
    add(new AcDbLine(AcGePoint3d(10, 10, 0), AcGePoint3d(10, 8, 0)));
    const size_t before = entities().size();

    // The point between them: the outer outline last, the circle and the 4 x 4 rectangle
    // before it as islands (the square inside an island is not one).
    const AcDbObjectId outline = boundary(9, 2);
    ASSERT_FALSE(outline.isNull());
    EXPECT_NEAR(areaOf(outline), 200.0, 1e-9);
    const std::vector<AcDbObjectId> all = entities();
    ASSERT_EQ(all.size(), before + 3);
    EXPECT_EQ(all.back(), outline);
    std::vector<double> areas;
    for (size_t i = before; i + 1 < all.size(); ++i)
    {
        areas.push_back(areaOf(all[i]));
        AcDbObjectPointer<AcDbPolyline> island(all[i], AcDb::kForRead);
        double bulge = 0.0;
        island->getBulgeAt(0, bulge);
        // Clockwise: chords turning clockwise, or the circle's two half arcs of bulge -1.
        if (bulge != 0.0)
            EXPECT_NEAR(bulge, -1.0, 1e-9);
        else
            EXPECT_LT(edBoundaryTwiceChordArea(*island), 0.0);
    }
    std::sort(areas.begin(), areas.end());
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_NEAR(areas[0], 4.0 * M_PI, 1e-9);
    EXPECT_NEAR(areas[1], 16.0, 1e-9);
    {
        AcDbObjectPointer<AcDbPolyline> polyline(outline, AcDb::kForRead);
        EXPECT_GT(edBoundaryTwiceChordArea(*polyline), 0.0);
    }

    // Inside the 4 x 4 rectangle: its outline, with the square as its island.
    const AcDbObjectId inner = boundary(12.5, 3.5);
    EXPECT_NEAR(areaOf(inner), 16.0, 1e-9);
    const std::vector<AcDbObjectId> after = entities();
    ASSERT_EQ(after.size(), all.size() + 2);
    EXPECT_NEAR(areaOf(after[after.size() - 2]), 4.0, 1e-9);
    // Inside the circle: no island.
    boundary(5, 5);
    EXPECT_EQ(entities().size(), after.size() + 1);
}

TEST(DbBoundaryTraceTest, NestedRectanglesGiveTheSmallestFaceAroundThePoint)
{
    // Traced straight over a database's entities, without the command.
    AcDbDatabase db;
    std::vector<AcDbObjectId> ids;
    for (double size : {10.0, 4.0})
    {
        auto* polyline = new AcDbPolyline();
        polyline->addVertexAt(0, AcGePoint2d(-size, -size));
        polyline->addVertexAt(1, AcGePoint2d(size, -size));
        polyline->addVertexAt(2, AcGePoint2d(size, size));
        polyline->addVertexAt(3, AcGePoint2d(-size, size));
        polyline->setClosed(Adesk::kTrue);
        AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId(), AcDb::kForWrite);
        AcDbObjectId id;
        ASSERT_EQ(space->appendAcDbEntity(id, polyline), Acad::eOk);
        polyline->close();
        ids.push_back(id);
    }
    std::vector<vdhost::DbBoundaryVertex> outline;
    ASSERT_TRUE(vdhost::traceBoundary(ids, AcGePoint2d(1, 1), outline));
    EXPECT_EQ(outline.size(), 4u);
    for (const vdhost::DbBoundaryVertex& v : outline)
        EXPECT_NEAR(std::fabs(v.point.x), 4.0, 1e-12);
    // Between the two: the outer square's outline, the inner square its island, clockwise.
    std::vector<std::vector<vdhost::DbBoundaryVertex>> islands;
    ASSERT_TRUE(vdhost::traceBoundary(ids, AcGePoint2d(7, 7), outline, islands));
    for (const vdhost::DbBoundaryVertex& v : outline)
        EXPECT_NEAR(std::fabs(v.point.x), 10.0, 1e-12);
    ASSERT_EQ(islands.size(), 1u);
    ASSERT_EQ(islands[0].size(), 4u);
    double twiceArea = 0.0;
    for (size_t i = 0; i < 4; ++i)
    {
        const AcGePoint2d& p = islands[0][i].point;
        const AcGePoint2d& q = islands[0][(i + 1) % 4].point;
        EXPECT_NEAR(std::fabs(p.x), 4.0, 1e-12);
        twiceArea += p.x * q.y - q.x * p.y;
    }
    EXPECT_NEAR(twiceArea, -2.0 * 64.0, 1e-9);
    // Inside the inner square there is no island.
    ASSERT_TRUE(vdhost::traceBoundary(ids, AcGePoint2d(1, 1), outline, islands));
    EXPECT_TRUE(islands.empty());
    EXPECT_FALSE(vdhost::traceBoundary(ids, AcGePoint2d(11, 0), outline));
    EXPECT_TRUE(outline.empty());
}
} // namespace
} // namespace edBoundaryTest
