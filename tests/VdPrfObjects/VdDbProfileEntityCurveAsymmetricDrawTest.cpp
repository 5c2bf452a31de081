// The asymmetric curve in a profile view of horizontal scale 0.5 and vertical scale 4: its
// drawing (both parabolas as clipped segments and the arrow), its seven grips and what dragging
// them does, extents, plain polylines, intersections and object snap.
//
// The curve by hand: start (10, 2), grades 0.04, 0.02 and -0.03, lengths 40 and 60; the junction
// is (50, 3.2) and the end (110, 2.9). The first parabola's zero-grade point (offset 80) lies
// beyond its span, the second's at offset 24, (74, 3.44), inside it.

#include "ProfileEntityTestSupport.h"

#include "VdDbProfileEntityCurveAsymmetric.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbExtents.h"
#include "db/AcDbGripData.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ed/EdSysVars.h"
#include "ge/AcGeMatrix3d.h"
#include "vdobGripGlyphs.h"

#include <cmath>
#include <string>

namespace vdDbProfileEntityCurveAsymmetricDrawTest
{
namespace
{
using Asymmetric = VdDbProfileEntityCurveAsymmetric;
using GripData = VdDbProfileEntity::GripData;
constexpr double kH = 0.5;
constexpr double kK = 4.0;
const AcGePoint3d kPosition(100.0, 200.0, 0.0);
constexpr double kViewSize = 200.0;

Asymmetric* handCurve()
{
    return new Asymmetric(AcGePoint2d(10.0, 2.0), 0.04, 0.02, -0.03, 40.0, 60.0);
}

// The curve's elevation at a station, by its two parabolas' equations.
double handElevation(double station)
{
    if (station <= 50.0)
    {
        const double t = station - 10.0;
        return 2.0 + 0.04 * t - 0.02 / 80.0 * t * t;
    }
    const double t = station - 50.0;
    return 3.2 + 0.02 * t - 0.05 / 120.0 * t * t;
}

AcGePoint3d drawing(double station, double elevation)
{
    return AcGePoint3d(kPosition.x + (station + 10.0) * kH, kPosition.y + (elevation + 20.0) * kK, 0.0);
}

AcGePoint2d stEl(const AcGePoint3d& point)
{
    return AcGePoint2d((point.x - kPosition.x) / kH - 10.0, (point.y - kPosition.y) / kK - 20.0);
}

void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-8)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

void expectPoint(const AcGePoint2d& actual, double x, double y, double tol = 1e-8)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
}

// The grips an entity hands out; released (kGripsToBeDeleted) when the set goes.
struct OfferedGrips
{
    explicit OfferedGrips(AcDbEntity& entity) : entity(entity) {}
    ~OfferedGrips()
    {
        for (AcDbGripData* grip : grips)
            delete grip;
        entity.gripStatus(AcDb::kGripsToBeDeleted);
    }
    GripData* record(int i) const { return static_cast<GripData*>(grips[i]->appData()); }
    AcDbEntity& entity;
    AcDbGripDataPtrArray grips;
};

class AsymmetricDrawTest : public ProfileEntityTest
{
protected:
    void SetUp() override
    {
        ProfileEntityTest::SetUp();
        m_view = vdhost::viewState();
        vdhost::EdViewState view = m_view;
        view.viewSize = kViewSize;
        vdhost::setViewState(view);
    }
    void TearDown() override
    {
        vdhost::setViewState(m_view);
        ProfileEntityTest::TearDown();
    }
    AcDbObjectId addTestView() const { return addView(kH, kK, kPosition, -10.0, -20.0, 200.0, 30.0); }
    AcDbObjectId addHandCurve(AcDbObjectId& view) const
    {
        view = addTestView();
        return addEntity(handCurve(), view);
    }

    // Drags the grips of the given kinds by a drawing offset and answers the curve after it.
    void drag(const AcDbObjectId& id, std::initializer_list<int> kinds, const AcGeVector3d& offset) const
    {
        AcDbObjectPointer<Asymmetric> curve(id, AcDb::kForWrite);
        ASSERT_EQ(curve.openStatus(), Acad::eOk);
        OfferedGrips offered(*curve);
        ASSERT_EQ(curve->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
        AcDbVoidPtrArray moved;
        for (int kind : kinds)
            for (int i = 0; i < offered.grips.length(); ++i)
                if (offered.record(i)->kind() == kind)
                    moved.append(offered.record(i));
        ASSERT_EQ(curve->moveGripPointsAt(moved, offset, 0), Acad::eOk);
    }

private:
    vdhost::EdViewState m_view;
};

TEST_F(AsymmetricDrawTest, DrawsBothParabolasAsSegmentsAndAThreeSidedArrow)
{
    AcDbObjectId view;
    const AcDbObjectId id = addHandCurve(view);
    // Open for read: drawing changes nothing of the entity.
    AcDbObjectPointer<Asymmetric> curve(id, AcDb::kForRead);
    const vdhost::GiDisplayList list = drawnEntity(*curve);
    // 102 samples per parabola, the junction in both: 203 segments, then the arrow's 3 sides.
    ASSERT_EQ(list.size(), 206u);
    for (const vdhost::GiPrimitive& primitive : list)
    {
        EXPECT_EQ(primitive.kind, vdhost::GiPrimitive::kPolyline);
        ASSERT_EQ(primitive.points.size(), 2u);
    }
    expectPoint(list[0].points[0], drawing(10.0, 2.0));
    expectPoint(list[100].points[1], drawing(50.0, 3.2));
    expectPoint(list[101].points[0], drawing(50.0, 3.2));
    expectPoint(list[101].points[1], drawing(50.0, 3.2));
    expectPoint(list[202].points[1], drawing(110.0, 2.9));
    // Every sample lies on the curve.
    for (std::size_t i = 0; i < 203; ++i)
    {
        const AcGePoint2d p = stEl(list[i].points[0]);
        EXPECT_NEAR(p.y, handElevation(p.x), 1e-9) << i;
    }
    // The arrow: its tip on the curve ahead of the middle of the curve's length, its base
    // closing the triangle.
    const AcGePoint2d tip = stEl(list[203].points[0]);
    EXPECT_GT(tip.x, 50.0);
    EXPECT_LT(tip.x, 70.0);
    EXPECT_NEAR(tip.y, handElevation(tip.x), 1e-6);
    expectPoint(list[204].points[0], list[203].points[1]);
    expectPoint(list[205].points[0], list[204].points[1]);
    expectPoint(list[205].points[1], list[203].points[0]);
    // Other regeneration kinds ask for a viewport draw.
    EXPECT_TRUE(drawnEntity(*curve, eAcGiRegenTypeInvalid).empty());
}

TEST_F(AsymmetricDrawTest, NoArrowWhenItsFlagIsOffAndNothingInAViewWithBreaks)
{
    AcDbObjectId view;
    const AcDbObjectId id = addHandCurve(view);
    {
        AcDbObjectPointer<Asymmetric> curve(id, AcDb::kForWrite);
        curve->setArrowVisible(0);
    }
    {
        AcDbObjectPointer<Asymmetric> curve(id, AcDb::kForRead);
        EXPECT_EQ(drawnEntity(*curve).size(), 203u);
    }
    {
        AcDbObjectPointer<VdDbProfileView> open(view, AcDb::kForWrite);
        open->setUseFaults(1);
    }
    AcDbObjectPointer<Asymmetric> curve(id, AcDb::kForRead);
    EXPECT_TRUE(drawnEntity(*curve).empty());
    OfferedGrips offered(*curve);
    EXPECT_EQ(curve->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eNotImplementedYet);
    EXPECT_TRUE(offered.grips.isEmpty());
}

TEST_F(AsymmetricDrawTest, OffersSevenGripsInOrderWithTheirCaptions)
{
    AcDbObjectId view;
    const AcDbObjectId id = addHandCurve(view);
    AcDbObjectPointer<Asymmetric> curve(id, AcDb::kForRead);
    OfferedGrips offered(*curve);
    ASSERT_EQ(curve->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    ASSERT_EQ(offered.grips.length(), 7);

    // The unit tangents' drawing images, VIEWSIZE / 100 long.
    const double g = kViewSize / 100.0;
    AcGeVector3d vStart(kH * 1.0, kK * 0.04, 0.0);
    vStart *= g / vStart.length();
    AcGeVector3d vEnd(kH * 1.0, kK * -0.03, 0.0);
    vEnd *= g / vEnd.length();
    struct Expected
    {
        int kind;
        const wchar_t* caption;
        AcGePoint3d point;
    };
    const Expected expected[] = {
        {3, L"Изменить положение начальной точки дуги", drawing(10.0, 2.0)},
        {5, L"Изменить положение промежуточной точки дуги", drawing(30.0, handElevation(30.0))},
        {7, L"Изменить положение средней точки дуги", drawing(50.0, 3.2)},
        {6, L"Изменить положение промежуточной точки дуги", drawing(80.0, handElevation(80.0))},
        {4, L"Изменить положение конечной точки дуги", drawing(110.0, 2.9)},
        {1, L"Перемещение начальной точки по дуге", drawing(10.0, 2.0) - vStart * 2.0},
        {2, L"Перемещение конечной точки по дуге", drawing(110.0, 2.9) + vEnd * 2.0},
    };
    for (int i = 0; i < 7; ++i)
    {
        const GripData* record = offered.record(i);
        EXPECT_EQ(record->kind(), expected[i].kind) << i;
        EXPECT_EQ(std::wstring(record->caption()), std::wstring(expected[i].caption)) << i;
        EXPECT_EQ(std::wstring(offered.grips[i]->toolTipFunc()(offered.grips[i])), std::wstring(expected[i].caption));
        EXPECT_EQ(offered.grips[i]->worldDraw(), &Asymmetric::grip_worldDraw);
        expectPoint(offered.grips[i]->gripPoint(), expected[i].point);
    }
    // The sliding grips point away from the curve along its end tangents.
    EXPECT_NEAR(offered.record(5)->direction().x, -vStart.x, 1e-12);
    EXPECT_NEAR(offered.record(5)->direction().y, -vStart.y, 1e-12);
    EXPECT_NEAR(offered.record(6)->direction().x, vEnd.x, 1e-12);
    EXPECT_NEAR(offered.record(6)->direction().y, vEnd.y, 1e-12);
}

TEST_F(AsymmetricDrawTest, PointGripsDrawCirclesAndSlidingGripsArrows)
{
    AcDbObjectId view;
    const AcDbObjectId id = addHandCurve(view);
    AcDbObjectPointer<Asymmetric> curve(id, AcDb::kForRead);
    OfferedGrips offered(*curve);
    ASSERT_EQ(curve->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    for (int i = 0; i < offered.grips.length(); ++i)
    {
        const GripData* record = offered.record(i);
        SCOPED_TRACE(record->kind());
        const bool sliding = record->kind() == 1 || record->kind() == 2;
        vdhost::GiDisplayList ours;
        vdhost::GiDisplayList direct;
        {
            vdhost::GiDisplayContext context(ours);
            EXPECT_TRUE(Asymmetric::grip_worldDraw(offered.grips[i], &context.worldDraw(), id,
                                                   AcDbGripOperations::kHoverGrip, nullptr, 4.0));
        }
        {
            vdhost::GiDisplayContext context(direct);
            vdobGripWorldDraw(sliding ? 4 : 1, offered.grips[i], &context.worldDraw(), id,
                              AcDbGripOperations::kHoverGrip, nullptr, 4.0,
                              sliding ? record->direction() : AcGeVector2d::kXAxis);
        }
        ASSERT_FALSE(ours.empty());
        ASSERT_EQ(ours.size(), direct.size());
        for (std::size_t k = 0; k < ours.size(); ++k)
            for (std::size_t p = 0; p < ours[k].points.size() && p < direct[k].points.size(); ++p)
                EXPECT_TRUE(ours[k].points[p].isEqualTo(direct[k].points[p]));
    }
    GripData unknown(8, L"");
    AcDbGripData grip(AcGePoint3d(0.0, 0.0, 0.0), &unknown);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    EXPECT_FALSE(Asymmetric::grip_worldDraw(&grip, &context.worldDraw(), id, AcDbGripOperations::kWarmGrip, nullptr, 4.0));
}

TEST_F(AsymmetricDrawTest, GripsPastTheirNeighbourAreIgnored)
{
    AcDbObjectId view;
    const AcDbObjectId id = addHandCurve(view);
    // The junction to station 120, beyond the end; the end to station 40, before the junction.
    for (const auto& [kind, stations] : {std::pair{7, 70.0}, std::pair{4, -70.0}})
    {
        drag(id, {kind}, AcGeVector3d(stations * kH, 0.0, 0.0));
        AcDbObjectPointer<Asymmetric> curve(id, AcDb::kForRead);
        expectPoint(curve->startStationElevation(), 10.0, 2.0, 1e-9);
        expectPoint(curve->shiftPoint(), 50.0, 3.2, 1e-9);
        expectPoint(curve->endStationElevation(), 110.0, 2.9, 1e-9);
        EXPECT_NEAR(curve->startGrade(), 0.04, 1e-12) << kind;
        EXPECT_NEAR(curve->endGrade(), -0.03, 1e-12) << kind;
    }
}

TEST_F(AsymmetricDrawTest, DraggedGripsReshapeTheCurve)
{
    AcDbObjectId view;
    const AcDbObjectId id = addHandCurve(view);

    // The second middle up by 0.5: the second parabola through (50, 3.2), (80, 3.925) and
    // (110, 2.9) has grade in 0.8 / 15 = 0.05333...; the first ends with it and keeps its ends.
    drag(id, {6}, AcGeVector3d(0.0, 0.5 * kK, 0.0));
    {
        AcDbObjectPointer<Asymmetric> curve(id, AcDb::kForRead);
        const double m = 0.8 / 15.0;
        expectPoint(curve->startStationElevation(), 10.0, 2.0, 1e-9);
        expectPoint(curve->shiftPoint(), 50.0, 3.2, 1e-9);
        expectPoint(curve->endStationElevation(), 110.0, 2.9, 1e-9);
        EXPECT_NEAR(curve->startGrade(), 0.06 - m, 1e-12);
        EXPECT_NEAR(curve->parabola1().gradeOut(), m, 1e-12);
        EXPECT_NEAR(curve->endGrade(), -0.01 - m, 1e-12);
    }

    // The start grip to (15, 3): the first parabola through it, the old middle and the junction.
    drag(id, {3}, AcGeVector3d(5.0 * kH, 1.0 * kK, 0.0));
    {
        AcDbObjectPointer<Asymmetric> curve(id, AcDb::kForRead);
        expectPoint(curve->startStationElevation(), 15.0, 3.0, 1e-9);
        expectPoint(curve->shiftPoint(), 50.0, 3.2, 1e-9);
        expectPoint(curve->endStationElevation(), 110.0, 2.9, 1e-9);
        EXPECT_NEAR(curve->lengthProj1(), 35.0, 1e-9);
    }
}

TEST_F(AsymmetricDrawTest, SlidingTheStartFollowsTheFirstParabola)
{
    AcDbObjectId view;
    const AcDbObjectId id = addHandCurve(view);
    drag(id, {1}, AcGeVector3d(-10.0 * kH, 0.0, 0.0));
    AcDbObjectPointer<Asymmetric> curve(id, AcDb::kForRead);
    const AcGePoint2d start = curve->startStationElevation();
    EXPECT_LT(start.x, 10.0);
    // On the old first parabola, extended back.
    const double t = start.x - 10.0;
    EXPECT_NEAR(start.y, 2.0 + 0.04 * t - 0.02 / 80.0 * t * t, 1e-9);
    expectPoint(curve->shiftPoint(), 50.0, 3.2, 1e-9);
    expectPoint(curve->endStationElevation(), 110.0, 2.9, 1e-9);
    EXPECT_NEAR(curve->parabola1().gradeOut(), 0.02, 1e-12);
}

TEST_F(AsymmetricDrawTest, ExtentsHoldTheEndsAndTheZeroGradePointsInsideTheirSpans)
{
    AcDbObjectId view;
    const AcDbObjectId id = addHandCurve(view);
    AcDbObjectPointer<Asymmetric> curve(id, AcDb::kForRead);
    AcDbExtents extents;
    ASSERT_EQ(curve->getGeomExtents(extents), Acad::eOk);
    // Stations 10 to 110; elevations from the start's 2 to the second parabola's top 3.44 (the
    // first parabola's zero-grade point, 3.6 at station 90, lies beyond its span).
    expectPoint(extents.minPoint(), drawing(10.0, 2.0));
    expectPoint(extents.maxPoint(), drawing(110.0, 3.44));
}

TEST_F(AsymmetricDrawTest, PlainPolylinesFollowTheDrawnPointsAndKeepTheCallersEntries)
{
    AcDbObjectId view;
    const AcDbObjectId id = addHandCurve(view);
    AcDbObjectPointer<Asymmetric> curve(id, AcDb::kForRead);
    auto* earlier = new AcDbLine;
    AcArray<void*> entities;
    entities.append(earlier);
    ASSERT_TRUE(curve->model2d(entities));
    ASSERT_TRUE(curve->model3d(entities));
    ASSERT_EQ(entities.length(), 3);
    EXPECT_EQ(entities[0], earlier);
    auto* flat = static_cast<AcDbPolyline*>(entities[1]);
    ASSERT_EQ(flat->numVerts(), 204u);
    EXPECT_EQ(flat->elevation(), 0.0);
    EXPECT_EQ(flat->linetypeId(), db->continuousLinetype());
    AcGePoint2d vertex;
    flat->getPointAt(0, vertex);
    EXPECT_NEAR(vertex.x, drawing(10.0, 2.0).x, 1e-9);
    flat->getPointAt(203, vertex);
    EXPECT_NEAR(vertex.y, drawing(110.0, 2.9).y, 1e-9);
    auto* spatial = static_cast<AcDb3dPolyline*>(entities[2]);
    EXPECT_EQ(spatial->linetypeId(), db->continuousLinetype());
    for (void* entity : entities)
        delete static_cast<AcDbEntity*>(entity);

    // Without an owner view there is nothing to export.
    Asymmetric loose;
    AcArray<void*> none;
    EXPECT_FALSE(loose.model2d(none));
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(AsymmetricDrawTest, IntersectionsWithALineComeParabolaByParabola)
{
    AcDbObjectId view;
    const AcDbObjectId id = addHandCurve(view);
    AcDbObjectPointer<Asymmetric> curve(id, AcDb::kForRead);
    // The level line at elevation 3 meets the first parabola where 0.00025 t^2 - 0.04 t + 1 = 0
    // and the second where t^2 / 2400 - 0.02 t - 0.2 = 0.
    const AcDbLine level(drawing(0.0, 3.0), drawing(200.0, 3.0));
    AcGePoint3dArray points;
    ASSERT_EQ(curve->intersectWith(&level, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    const double t1 = (0.04 - std::sqrt(0.04 * 0.04 - 4.0 * 0.00025)) / (2.0 * 0.00025);
    const double a = 1.0 / 2400.0;
    const double t2 = (0.02 + std::sqrt(0.02 * 0.02 + 4.0 * a * 0.2)) / (2.0 * a);
    expectPoint(points[0], drawing(10.0 + t1, 3.0), 1e-6);
    expectPoint(points[1], drawing(50.0 + t2, 3.0), 1e-6);
}

TEST_F(AsymmetricDrawTest, IntersectionsWithAnotherAsymmetricCurveComeParabolaByParabola)
{
    AcDbObjectId view;
    const AcDbObjectId id = addHandCurve(view);
    // A level curve at elevation 3 from station 10 to 150 (junction at 50): it crosses the first
    // parabola with its own first one and the second parabola with its own second one.
    Asymmetric level(AcGePoint2d(10.0, 3.0), 0.0, 0.0, 0.0, 40.0, 100.0);
    level.setOwnerView(view);
    AcDbObjectPointer<Asymmetric> curve(id, AcDb::kForRead);
    AcGePoint3dArray points;
    ASSERT_EQ(curve->intersectWith(&level, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    const double t1 = (0.04 - std::sqrt(0.04 * 0.04 - 4.0 * 0.00025)) / (2.0 * 0.00025);
    const double a = 1.0 / 2400.0;
    const double t2 = (0.02 + std::sqrt(0.02 * 0.02 + 4.0 * a * 0.2)) / (2.0 * a);
    expectPoint(points[0], drawing(10.0 + t1, 3.0), 1e-6);
    expectPoint(points[1], drawing(50.0 + t2, 3.0), 1e-6);
}

TEST_F(AsymmetricDrawTest, SnapsComeFromTheParabolaNearerThePick)
{
    AcDbObjectId view;
    const AcDbObjectId id = addHandCurve(view);
    AcDbObjectPointer<Asymmetric> curve(id, AcDb::kForRead);
    AcGePoint3dArray snaps;
    AcDbIntArray geomIds;
    // Near the second parabola: its ends.
    ASSERT_EQ(curve->getOsnapPoints(AcDb::kOsModeEnd, 0, drawing(90.0, 3.0), drawing(0.0, 0.0), AcGeMatrix3d::kIdentity,
                                    snaps, geomIds),
              Acad::eOk);
    ASSERT_EQ(snaps.length(), 2);
    expectPoint(snaps[0], drawing(50.0, 3.2));
    expectPoint(snaps[1], drawing(110.0, 2.9));
    // Near the first: its middle station.
    snaps.setLogicalLength(0);
    ASSERT_EQ(curve->getOsnapPoints(AcDb::kOsModeMid, 0, drawing(20.0, 2.5), drawing(0.0, 0.0), AcGeMatrix3d::kIdentity,
                                    snaps, geomIds),
              Acad::eOk);
    ASSERT_EQ(snaps.length(), 1);
    expectPoint(snaps[0], drawing(30.0, handElevation(30.0)));
}
} // namespace
} // namespace vdDbProfileEntityCurveAsymmetricDrawTest
