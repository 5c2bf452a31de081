// The tangent's curve protocol in a profile view of horizontal scale 0.5 and vertical scale 5
// (window from station -10, elevation -20, placed at (100, 200)): parameters and distances in
// station units whatever the scales, points and derivatives converted, offsets and split pieces
// as tangents of the same view and block types, extension, MOVE by a drawing vector and ROTATE
// ignored, the drawing line's plane, extents, projections and sub-entity, and a parabola
// crossing a level tangent.
//
// The tangent: (0, 100) to (30, 140), a 3-4-5 line of full length 50.

#include "ProfileEntityTestSupport.h"

#include "VdDbProfileEntityCurveParabolic.h"
#include "VdDbProfileEntityTangent.h"
#include "vdpfFunctions.h"

#include "db/AcDbExtents.h"
#include "db/AcDbFullSubentPath.h"
#include "db/AcDbLine.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace vdDbProfileEntityTangentCurveTest
{
namespace
{
using Tangent = VdDbProfileEntityTangent;
constexpr double kH = 0.5;
constexpr double kV = 5.0;
const AcGePoint3d kPosition(100.0, 200.0, 0.0);

AcGePoint3d drawing(double station, double elevation)
{
    return AcGePoint3d(kPosition.x + (station + 10.0) * kH, kPosition.y + (elevation + 20.0) * kV, 0.0);
}

void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-8)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

void expectPoint(const AcGePoint2d& actual, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
}

// Takes the pieces: each must be a tangent.
std::vector<std::unique_ptr<Tangent>> tangents(AcDbVoidPtrArray& pieces)
{
    std::vector<std::unique_ptr<Tangent>> result;
    for (void* piece : pieces)
    {
        auto* object = static_cast<AcRxObject*>(piece);
        EXPECT_NE(Tangent::cast(object), nullptr);
        result.emplace_back(static_cast<Tangent*>(object));
    }
    pieces.setLogicalLength(0);
    return result;
}

class TangentCurveTest : public ProfileEntityTest
{
protected:
    AcDbObjectId addTangent(const AcGePoint2d& start = AcGePoint2d(0.0, 100.0),
                            const AcGePoint2d& end = AcGePoint2d(30.0, 140.0))
    {
        if (m_viewId.isNull())
            m_viewId = addView(kH, kV, kPosition, -10.0, -20.0, 300.0, 180.0);
        auto* tangent = new Tangent(start, end);
        tangent->setBlockType(Tangent::kBlockEndPoint);
        tangent->setBlockGradeType(Tangent::kBlockLength);
        return addEntity(tangent, m_viewId);
    }
    AcDbObjectId m_viewId;
};

TEST_F(TangentCurveTest, ParametersAndDistancesInStationUnitsPointsInTheDrawing)
{
    const AcDbObjectId id = addTangent();
    AcDbObjectPointer<Tangent> t(id, AcDb::kForRead);
    EXPECT_FALSE(t->isClosed());
    EXPECT_FALSE(t->isPeriodic());
    double param = -1.0;
    ASSERT_EQ(t->getStartParam(param), Acad::eOk);
    EXPECT_EQ(param, 0.0);
    ASSERT_EQ(t->getEndParam(param), Acad::eOk);
    EXPECT_NEAR(param, 50.0, 1e-12);
    AcGePoint3d point;
    ASSERT_EQ(t->getStartPoint(point), Acad::eOk);
    expectPoint(point, drawing(0.0, 100.0));
    ASSERT_EQ(t->getEndPoint(point), Acad::eOk);
    expectPoint(point, drawing(30.0, 140.0));

    // Parameter 25 and distance 25 are the station/elevation middle (15, 120).
    ASSERT_EQ(t->getPointAtParam(25.0, point), Acad::eOk);
    expectPoint(point, drawing(15.0, 120.0));
    ASSERT_EQ(t->getPointAtDist(25.0, point), Acad::eOk);
    expectPoint(point, drawing(15.0, 120.0));
    ASSERT_EQ(t->getParamAtPoint(drawing(6.0, 108.0), param), Acad::eOk);
    EXPECT_NEAR(param, 10.0, 1e-9);
    double dist = -1.0;
    ASSERT_EQ(t->getDistAtPoint(drawing(24.0, 132.0), dist), Acad::eOk);
    EXPECT_NEAR(dist, 40.0, 1e-9);
    ASSERT_EQ(t->getDistAtParam(12.5, dist), Acad::eOk);
    EXPECT_NEAR(dist, 12.5, 1e-12);
    ASSERT_EQ(t->getParamAtDist(12.5, param), Acad::eOk);
    EXPECT_NEAR(param, 12.5, 1e-12);
    // Off the line, or beyond it: the line's refusal.
    EXPECT_NE(t->getParamAtPoint(drawing(6.0, 110.0), param), Acad::eOk);
    EXPECT_NE(t->getPointAtParam(60.0, point), Acad::eOk);

    // The unit direction (0.6, 0.8) in drawing units: (0.3, 4).
    AcGeVector3d derivative;
    ASSERT_EQ(t->getFirstDeriv(10.0, derivative), Acad::eOk);
    EXPECT_TRUE(derivative.isEqualTo(AcGeVector3d(0.3, 4.0, 0.0)));
    ASSERT_EQ(t->getFirstDeriv(drawing(15.0, 120.0), derivative), Acad::eOk);
    EXPECT_TRUE(derivative.isEqualTo(AcGeVector3d(0.3, 4.0, 0.0)));
    ASSERT_EQ(t->getSecondDeriv(10.0, derivative), Acad::eOk);
    EXPECT_TRUE(derivative.isZeroLength());
    ASSERT_EQ(t->getSecondDeriv(drawing(15.0, 120.0), derivative), Acad::eOk);
    EXPECT_TRUE(derivative.isZeroLength());

    // Without a view: the open status.
    Tangent loose(AcGePoint2d(0.0, 0.0), AcGePoint2d(1.0, 1.0));
    EXPECT_NE(loose.getStartPoint(point), Acad::eOk);
    AcDbSpline* spline = nullptr;
    EXPECT_NE(loose.getSpline(spline), Acad::eNotApplicable);
    EXPECT_EQ(t->getSpline(spline), Acad::eNotApplicable);
    EXPECT_EQ(spline, nullptr);
    EXPECT_FALSE(loose.isPlanar());
}

TEST_F(TangentCurveTest, OffsetsAndSplitPiecesAreTangentsOfTheSameViewAndBlocks)
{
    const AcDbObjectId id = addTangent();
    AcDbObjectPointer<Tangent> t(id, AcDb::kForRead);

    // Offset 1 to the right of (0.6, 0.8): by (0.8, -0.6), a station/elevation distance of 1.
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(t->getOffsetCurves(1.0, pieces), Acad::eOk);
    {
        const auto offsets = tangents(pieces);
        ASSERT_EQ(offsets.size(), 1u);
        expectPoint(offsets[0]->startStationElevation(), 0.8, 99.4);
        expectPoint(offsets[0]->endStationElevation(), 30.8, 139.4);
        EXPECT_EQ(offsets[0]->ownerView(), m_viewId);
        EXPECT_EQ(offsets[0]->blockType(), Tangent::kBlockEndPoint);
        EXPECT_EQ(offsets[0]->blockGradeType(), Tangent::kBlockLength);
    }
    // Seen from below the plane the right side is the other one.
    ASSERT_EQ(t->getOffsetCurvesGivenPlaneNormal(-AcGeVector3d::kZAxis, 1.0, pieces), Acad::eOk);
    {
        const auto offsets = tangents(pieces);
        ASSERT_EQ(offsets.size(), 1u);
        expectPoint(offsets[0]->startStationElevation(), -0.8, 100.6);
        EXPECT_EQ(offsets[0]->ownerView(), m_viewId);
    }

    // Split at parameters 10 and 25, and at the drawing points of the same places.
    AcGeDoubleArray params;
    params.append(10.0);
    params.append(25.0);
    AcGePoint3dArray points;
    points.append(drawing(6.0, 108.0));
    points.append(drawing(15.0, 120.0));
    for (int byPoints = 0; byPoints < 2; ++byPoints)
    {
        SCOPED_TRACE(byPoints);
        ASSERT_EQ(byPoints != 0 ? t->getSplitCurves(points, pieces) : t->getSplitCurves(params, pieces),
                  Acad::eOk);
        const auto split = tangents(pieces);
        ASSERT_EQ(split.size(), 3u);
        expectPoint(split[0]->startStationElevation(), 0.0, 100.0);
        expectPoint(split[0]->endStationElevation(), 6.0, 108.0);
        expectPoint(split[1]->endStationElevation(), 15.0, 120.0);
        expectPoint(split[2]->endStationElevation(), 30.0, 140.0);
        for (const auto& piece : split)
        {
            EXPECT_EQ(piece->ownerView(), m_viewId);
            EXPECT_EQ(piece->blockType(), Tangent::kBlockEndPoint);
            EXPECT_EQ(piece->blockGradeType(), Tangent::kBlockLength);
        }
    }
}

TEST_F(TangentCurveTest, ExtendTakesTheLinesEndsOnlyOnSuccess)
{
    const AcDbObjectId id = addTangent();
    AcDbObjectPointer<Tangent> t(id, AcDb::kForWrite);
    ASSERT_EQ(t->extend(60.0), Acad::eOk);
    expectPoint(t->endStationElevation(), 36.0, 148.0);
    // Inside the line: refused, unchanged.
    EXPECT_NE(t->extend(20.0), Acad::eOk);
    expectPoint(t->endStationElevation(), 36.0, 148.0);
    // To a drawing point on the extension before the start.
    ASSERT_EQ(t->extend(Adesk::kTrue, drawing(-6.0, 92.0)), Acad::eOk);
    expectPoint(t->startStationElevation(), -6.0, 92.0);
    expectPoint(t->endStationElevation(), 36.0, 148.0);
    EXPECT_NE(t->extend(Adesk::kTrue, drawing(-6.0, 95.0)), Acad::eOk);
    expectPoint(t->startStationElevation(), -6.0, 92.0);
}

TEST_F(TangentCurveTest, MoveByADrawingVectorRotateIgnored)
{
    const AcDbObjectId id = addTangent();
    AcDbObjectPointer<Tangent> t(id, AcDb::kForWrite);
    // A drawing displacement of (5, 10) is (10, 2) in the view.
    ASSERT_EQ(t->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5.0, 10.0, 0.0))), Acad::eOk);
    expectPoint(t->startStationElevation(), 10.0, 102.0);
    expectPoint(t->endStationElevation(), 40.0, 142.0);
    ASSERT_EQ(t->transformBy(AcGeMatrix3d::rotation(0.3, AcGeVector3d::kZAxis, drawing(10.0, 102.0))),
              Acad::eOk);
    expectPoint(t->startStationElevation(), 10.0, 102.0);
    expectPoint(t->endStationElevation(), 40.0, 142.0);

    // A moved copy; the original stays.
    AcDbEntity* copy = nullptr;
    ASSERT_EQ(t->getTransformedCopy(AcGeMatrix3d::translation(AcGeVector3d(-5.0, 0.0, 0.0)), copy),
              Acad::eOk);
    std::unique_ptr<Tangent> moved(Tangent::cast(copy));
    ASSERT_NE(moved, nullptr);
    expectPoint(moved->startStationElevation(), 0.0, 102.0);
    EXPECT_EQ(moved->ownerView(), m_viewId);
    expectPoint(t->startStationElevation(), 10.0, 102.0);
}

TEST_F(TangentCurveTest, PlaneExtentsProjectionsAndSubentityOfTheDrawingLine)
{
    const AcDbObjectId id = addTangent();
    AcDbObjectPointer<Tangent> t(id, AcDb::kForRead);
    EXPECT_TRUE(t->isPlanar());
    AcGePlane plane;
    AcDb::Planarity planarity = AcDb::kNonPlanar;
    ASSERT_EQ(t->getPlane(plane, planarity), Acad::eOk);
    EXPECT_TRUE(plane.isOn(drawing(0.0, 100.0)));
    EXPECT_TRUE(plane.isOn(drawing(30.0, 140.0)));
    AcGeMatrix3d ecs = AcGeMatrix3d::translation(AcGeVector3d(1.0, 1.0, 1.0));
    t->getEcs(ecs);
    EXPECT_TRUE(ecs.isEqualTo(AcGeMatrix3d::kIdentity));

    AcDbExtents extents;
    ASSERT_EQ(t->getGeomExtents(extents), Acad::eOk);
    expectPoint(extents.minPoint(), drawing(0.0, 100.0));
    expectPoint(extents.maxPoint(), drawing(30.0, 140.0));
    double area = -1.0;
    ASSERT_EQ(t->getArea(area), Acad::eOk);
    EXPECT_EQ(area, 0.0);

    AcDbCurve* projected = nullptr;
    ASSERT_EQ(
        t->getOrthoProjectedCurve(AcGePlane(AcGePoint3d(0.0, 0.0, 5.0), AcGeVector3d::kZAxis), projected),
        Acad::eOk);
    std::unique_ptr<AcDbCurve> owned(projected);
    const auto* line = AcDbLine::cast(projected);
    ASSERT_NE(line, nullptr);
    expectPoint(line->startPoint(), drawing(0.0, 100.0) + AcGeVector3d(0.0, 0.0, 5.0));

    // The one edge of the drawing line.
    const AcDbFullSubentPath edge(id, AcDb::kEdgeSubentType, 1);
    AcDbGsMarkerArray markers;
    ASSERT_EQ(t->getGsMarkersAtSubentPath(edge, markers), Acad::eOk);
    ASSERT_EQ(markers.length(), 1);
    EXPECT_EQ(markers[0], 1);
    std::unique_ptr<AcDbEntity> piece(t->subentPtr(edge));
    const auto* pieceLine = AcDbLine::cast(piece.get());
    ASSERT_NE(pieceLine, nullptr);
    expectPoint(pieceLine->endPoint(), drawing(30.0, 140.0));

    // Without a view: no plane, no extents, no sub-entity; the ECS as given.
    Tangent loose(AcGePoint2d(0.0, 0.0), AcGePoint2d(1.0, 1.0));
    EXPECT_NE(loose.getPlane(plane, planarity), Acad::eOk);
    EXPECT_NE(loose.getGeomExtents(extents), Acad::eOk);
    EXPECT_EQ(loose.subentPtr(edge), nullptr);
    const AcGeMatrix3d given = AcGeMatrix3d::translation(AcGeVector3d(1.0, 2.0, 3.0));
    ecs = given;
    loose.getEcs(ecs);
    EXPECT_TRUE(ecs.isEqualTo(given));
}

TEST_F(TangentCurveTest, TangentsCrossInTheDrawingWhereTheyCrossInTheView)
{
    // (0, 100)-(30, 140) and the level (0, 120)-(40, 120) meet at (15, 120).
    const AcDbObjectId a = addTangent();
    const AcDbObjectId b = addTangent(AcGePoint2d(0.0, 120.0), AcGePoint2d(40.0, 120.0));
    AcDbObjectPointer<Tangent> first(a, AcDb::kForRead);
    AcDbObjectPointer<Tangent> second(b, AcDb::kForRead);
    AcGePoint3dArray points;
    ASSERT_EQ(first->intersectWith(second.object(), AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    expectPoint(points[0], drawing(15.0, 120.0));
}

TEST_F(TangentCurveTest, AParabolaCrossesALevelTangentOnceInTheDrawing)
{
    // The crest from (0, 100), grades +2 % to -2 % over 200: y = 100 + 0.02 x - 0.0001 x^2. The
    // level tangent at 100.5 from station -50 to 50 meets it at x = 100 - sqrt(5000) only (the
    // other root, 100 + sqrt(5000), lies beyond the tangent).
    const AcDbObjectId level = addTangent(AcGePoint2d(-50.0, 100.5), AcGePoint2d(50.0, 100.5));
    auto* crest = new VdDbProfileEntityCurveParabolic(AcGePoint2d(0.0, 100.0), 0.02, -0.02, 200.0);
    const AcDbObjectId curve = addEntity(crest, m_viewId);
    const AcGePoint3d expected = drawing(100.0 - std::sqrt(5000.0), 100.5);
    AcDbObjectPointer<Tangent> t(level, AcDb::kForRead);
    AcDbObjectPointer<VdDbProfileEntityCurveParabolic> p(curve, AcDb::kForRead);
    AcGePoint3dArray points;
    ASSERT_EQ(t->intersectWith(p.object(), AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    expectPoint(points[0], expected, 1e-6);
    points.setLogicalLength(0);
    ASSERT_EQ(p->intersectWith(t.object(), AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    expectPoint(points[0], expected, 1e-6);
    // The tangent extended meets the crest a second time.
    points.setLogicalLength(0);
    ASSERT_EQ(t->intersectWith(p.object(), AcDb::kExtendThis, points), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
}

TEST_F(TangentCurveTest, SnapsAreTakenInStationElevation)
{
    // The perpendicular from (14, 102), 10 to the right of (6, 108) across (0.6, 0.8), onto
    // (0, 100)-(30, 140) is (6, 108): a foot in station/elevation, not the drawing foot (the
    // scales 0.5 and 5 skew right angles).
    const AcDbObjectId id = addTangent();
    AcDbObjectPointer<Tangent> t(id, AcDb::kForRead);
    AcGePoint3dArray snaps;
    AcDbIntArray geomIds;
    ASSERT_EQ(t->getOsnapPoints(AcDb::kOsModePerp, 0, drawing(10.0, 110.0), drawing(14.0, 102.0),
                                AcGeMatrix3d::kIdentity, snaps, geomIds),
              Acad::eOk);
    ASSERT_EQ(snaps.length(), 1);
    expectPoint(snaps[0], drawing(6.0, 108.0));
    // Nearest to a pick: the station/elevation foot of the pick.
    snaps.setLogicalLength(0);
    ASSERT_EQ(t->getOsnapPoints(AcDb::kOsModeNear, 0, drawing(14.0, 102.0), drawing(0.0, 0.0),
                                AcGeMatrix3d::kIdentity, snaps, geomIds),
              Acad::eOk);
    ASSERT_EQ(snaps.length(), 1);
    expectPoint(snaps[0], drawing(6.0, 108.0));
    // Points already in the caller's array go through the view and back.
    snaps.setLogicalLength(0);
    snaps.append(drawing(1.0, 2.0));
    ASSERT_EQ(t->getOsnapPoints(AcDb::kOsModeMid, 0, drawing(10.0, 110.0), drawing(0.0, 0.0),
                                AcGeMatrix3d::kIdentity, snaps, geomIds),
              Acad::eOk);
    ASSERT_EQ(snaps.length(), 2);
    expectPoint(snaps[0], drawing(1.0, 2.0));
    expectPoint(snaps[1], drawing(15.0, 120.0));
}
} // namespace
} // namespace vdDbProfileEntityTangentCurveTest
