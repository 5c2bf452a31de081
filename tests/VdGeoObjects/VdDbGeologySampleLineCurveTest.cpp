// The geology sample line as a plan curve: queries, snaps, extents, transformation and
// extension go to its polyline; offset and split failures answer 1; it offers no grips.
#include "SampleLineTestSupport.h"

#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbExtents.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeMatrix3d.h"
#include "win/WinGuid.h"

#include <cmath>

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
} // namespace vdDbGeologySampleLineCurveTest
