// The geology sample line as a plan curve: queries, snaps (alone and inside an insertion),
// extents, edges, bounding-box crossings, transformation and extension go to its polyline;
// offset and split failures answer 1; it offers no grips.
#include "SampleLineTestSupport.h"

#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbExtents.h"
#include "db/AcDbFullSubentPath.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "win/WinGuid.h"

#include <cmath>
#include <memory>

namespace vdDbGeologySampleLineCurveTest
{
class SampleLineCurveTest : public SampleLineTestBase
{
};

TEST_F(SampleLineCurveTest, QueriesGoToThePolyline)
{
    const AcDbObjectId id = addLine({{0.0, 0.0}, {30.0, 40.0}, {130.0, 40.0}});
    AcDbObjectPointer<VdDbGeologySampleLine> line(id, AcDb::kForWrite);
    double distance = 0.0;
    ASSERT_EQ(line->getDistAtPoint(AcGePoint3d(80.0, 40.0, 0.0), distance), Acad::eOk);
    EXPECT_NEAR(distance, 100.0, 1e-9);
    AcGePoint3d point;
    ASSERT_EQ(line->getPointAtDist(25.0, point), Acad::eOk);
    EXPECT_NEAR(point.distanceTo(AcGePoint3d(15.0, 20.0, 0.0)), 0.0, 1e-9);
    double end = 0.0;
    ASSERT_EQ(line->getEndParam(end), Acad::eOk);
    EXPECT_EQ(end, 2.0);
    EXPECT_EQ(line->isClosed(), Adesk::kFalse);
    AcGePoint3d closest;
    ASSERT_EQ(line->getClosestPointTo(AcGePoint3d(60.0, 50.0, 0.0), closest), Acad::eOk);
    EXPECT_NEAR(closest.distanceTo(AcGePoint3d(60.0, 40.0, 0.0)), 0.0, 1e-9);

    AcDbExtents extents;
    ASSERT_EQ(line->getGeomExtents(extents), Acad::eOk);
    EXPECT_EQ(extents.maxPoint(), AcGePoint3d(130.0, 40.0, 0.0));

    AcGePoint3dArray snaps;
    AcDbIntArray geomIds;
    ASSERT_EQ(line->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(1.0, 1.0, 0.0), AcGePoint3d::kOrigin,
                                   AcGeMatrix3d::kIdentity, snaps, geomIds),
              Acad::eOk);
    EXPECT_TRUE(snaps.contains(AcGePoint3d(0.0, 0.0, 0.0)));

    CLSID classId{};
    ASSERT_EQ(line->getClassID(&classId), Acad::eOk);
    CLSID expected{};
    CLSIDFromString(L"{79CD5062-44E9-4E25-BD60-2B72A2B6D50A}", &expected);
    EXPECT_TRUE(IsEqualGUID(classId, expected));

    AcDbGripDataPtrArray grips;
    EXPECT_EQ(line->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    EXPECT_TRUE(grips.isEmpty());

    // Moving the line moves the polyline only; extending lengthens it.
    ASSERT_EQ(line->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1000000.0, 2000000.0, 0.0))), Acad::eOk);
    EXPECT_EQ(line->startPoint(), AcGePoint2d(1000000.0, 2000000.0));
    ASSERT_EQ(line->extend(Adesk::kFalse, AcGePoint3d(1000150.0, 2000040.0, 0.0)), Acad::eOk);
    EXPECT_NEAR(line->length(), 170.0, 1e-6);
}

// The plan drawn as plain entities: one per segment appended to model space beside the line.
TEST_F(SampleLineCurveTest, TestPlanAppendsOneLinePerSegment)
{
    const AcDbObjectId id = addLine({{0.0, 0.0}, {30.0, 40.0}, {130.0, 40.0}});
    const auto count = [&]()
    {
        AcDbBlockTable* table = nullptr;
        db->getBlockTable(table, AcDb::kForRead);
        AcDbBlockTableRecord* space = nullptr;
        table->getAt(L"*Model_Space", space, AcDb::kForRead);
        table->close();
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        int plain = 0;
        for (; !it->done(); it->step())
        {
            AcDbEntity* entity = nullptr;
            if (it->getEntity(entity, AcDb::kForRead) == Acad::eOk)
            {
                plain += VdDbGeologySampleLine::cast(entity) == nullptr ? 1 : 0;
                entity->close();
            }
        }
        delete it;
        space->close();
        return plain;
    };
    EXPECT_EQ(count(), 0);
    AcDbObjectPointer<VdDbGeologySampleLine> line(id, AcDb::kForRead);
    line->drawTestPlan();
    EXPECT_EQ(count(), 2);
}

// A line of no vertices has no offset or split curves: status 1, not the polyline's.
TEST_F(SampleLineCurveTest, OffsetAndSplitFailuresAnswerOne)
{
    VdDbGeologySampleLine empty;
    AcDbVoidPtrArray curves;
    EXPECT_EQ(empty.getOffsetCurves(1.0, curves), static_cast<Acad::ErrorStatus>(1));
    AcGeDoubleArray params;
    params.append(0.5);
    EXPECT_EQ(empty.getSplitCurves(params, curves), static_cast<Acad::ErrorStatus>(1));

    VdDbGeologySampleLine line;
    line.setVertices(vertices({{0.0, 0.0}, {10.0, 0.0}}));
    ASSERT_EQ(line.getOffsetCurves(2.0, curves), Acad::eOk);
    ASSERT_EQ(curves.length(), 1);
    auto* offset = static_cast<AcDbPolyline*>(curves[0]);
    AcGePoint3d start;
    offset->getStartPoint(start);
    EXPECT_NEAR(std::abs(start.y), 2.0, 1e-9);
    delete offset;
}
// Edges are the polyline's: marker i + 1 is segment i, in both directions and as a new line.
// The line's own public path query answers with the polyline's edges, while the host's query
// keeps the styled entity's answer (any marker is an edge of the entity itself).
TEST_F(SampleLineCurveTest, EdgesAreThePolylinesSegments)
{
    const AcDbObjectId id = addLine({{0.0, 0.0}, {30.0, 40.0}, {130.0, 40.0}});
    AcDbObjectPointer<VdDbGeologySampleLine> line(id, AcDb::kForRead);
    struct Case
    {
        AcDb::SubentType type;
        Adesk::GsMarker marker;
        Acad::ErrorStatus markers; // of getGsMarkersAtSubentPath
        bool edge;                 // subentPtr gives a segment
        AcGePoint3d start, end;
    };
    const Case cases[] = {
        {AcDb::kEdgeSubentType, 1, Acad::eOk, true, AcGePoint3d(0, 0, 0), AcGePoint3d(30, 40, 0)},
        {AcDb::kEdgeSubentType, 2, Acad::eOk, true, AcGePoint3d(30, 40, 0), AcGePoint3d(130, 40, 0)},
        {AcDb::kEdgeSubentType, 3, Acad::eInvalidInput, false, {}, {}},
        {AcDb::kEdgeSubentType, 0, Acad::eInvalidInput, false, {}, {}},
        {AcDb::kVertexSubentType, 1, Acad::eWrongSubentityType, false, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.marker);
        const AcDbFullSubentPath path(id, c.type, c.marker);
        AcDbGsMarkerArray markers;
        EXPECT_EQ(line->getGsMarkersAtSubentPath(path, markers), c.markers);
        if (c.markers == Acad::eOk)
        {
            ASSERT_EQ(markers.length(), 1);
            EXPECT_EQ(markers[0], c.marker);
        }
        std::unique_ptr<AcDbEntity> segment(line->subentPtr(path));
        ASSERT_EQ(segment != nullptr, c.edge);
        if (c.edge)
        {
            const AcDbLine* drawn = AcDbLine::cast(segment.get());
            ASSERT_NE(drawn, nullptr);
            EXPECT_TRUE(drawn->startPoint().isEqualTo(c.start));
            EXPECT_TRUE(drawn->endPoint().isEqualTo(c.end));
        }
        int count = -1;
        AcDbFullSubentPath* paths = nullptr;
        const Acad::ErrorStatus es = line.object()->subGetSubentPathsAtGsMarker(
            c.type, c.marker, AcGePoint3d::kOrigin, AcGeMatrix3d::kIdentity, count, paths);
        EXPECT_EQ(es, c.edge ? Acad::eOk : c.markers);
        EXPECT_EQ(count, c.edge ? 1 : 0);
        if (c.edge)
        {
            EXPECT_EQ(paths[0].subentId().index(), c.marker);
        }
        delete[] paths;
    }
    // Marker 3 names no segment of the polyline, yet the host's query takes it as an edge.
    int count = 0;
    AcDbFullSubentPath* paths = nullptr;
    ASSERT_EQ(line->getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, 3, AcGePoint3d::kOrigin, AcGeMatrix3d::kIdentity,
                                             count, paths),
              Acad::eOk);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(paths[0].objectIds().last(), id);
    delete[] paths;
}

// The bounding boxes: the line's is the polyline's, (0, 0)-(130, 40); a line along y = 20 from
// x -10 to 200 crosses its sides at x 0 and x 130, in the XY plane and projected onto it alike.
// Snaps inside a block reference (with the insertion) are the polyline's too.
TEST_F(SampleLineCurveTest, BoxCrossingsAndInsertedSnapsAreThePolylines)
{
    const AcDbObjectId id = addLine({{0.0, 0.0}, {30.0, 40.0}, {130.0, 40.0}});
    AcDbObjectPointer<VdDbGeologySampleLine> line(id, AcDb::kForRead);
    AcDbLine across(AcGePoint3d(-10.0, 20.0, 0.0), AcGePoint3d(200.0, 20.0, 0.0));
    AcGePoint3dArray plain, projected;
    ASSERT_EQ(line->boundingBoxIntersectWith(&across, AcDb::kOnBothOperands, plain, 0, 0), Acad::eOk);
    ASSERT_EQ(line->boundingBoxIntersectWith(&across, AcDb::kOnBothOperands, AcGePlane::kXYPlane, projected, 0, 0),
              Acad::eOk);
    for (const AcGePoint3dArray* points : {&plain, &projected})
    {
        EXPECT_TRUE(points->contains(AcGePoint3d(0.0, 20.0, 0.0)));
        EXPECT_TRUE(points->contains(AcGePoint3d(130.0, 20.0, 0.0)));
        for (int i = 0; i < points->length(); ++i)
            EXPECT_NEAR((*points)[i].y, 20.0, 1e-9);
    }
    // A line far off the box crosses nothing.
    AcDbLine away(AcGePoint3d(-10.0, 500.0, 0.0), AcGePoint3d(200.0, 500.0, 0.0));
    AcGePoint3dArray none;
    ASSERT_EQ(line->boundingBoxIntersectWith(&away, AcDb::kOnBothOperands, none, 0, 0), Acad::eOk);
    EXPECT_TRUE(none.isEmpty());

    AcGePoint3dArray snaps;
    AcDbIntArray geomIds;
    ASSERT_EQ(line->getOsnapPoints(AcDb::kOsModeMid, 0, AcGePoint3d(80.0, 41.0, 0.0), AcGePoint3d::kOrigin,
                                   AcGeMatrix3d::kIdentity, snaps, geomIds,
                                   AcGeMatrix3d::translation(AcGeVector3d(5.0, 5.0, 0.0))),
              Acad::eOk);
    EXPECT_TRUE(snaps.contains(AcGePoint3d(15.0, 20.0, 0.0)));
    EXPECT_TRUE(snaps.contains(AcGePoint3d(80.0, 40.0, 0.0)));
}
} // namespace vdDbGeologySampleLineCurveTest
