// A PVI's share of drawing and of the queries, in a drawing with a profile view of scales 1 and
// 1 over stations 0 to 2000 and elevations 0 to 200: polylines and clip outlines, the area
// under its stretch by hand (the parabola of 200 at (500, 110): 21666.67 under the curve, a
// trapezoid of 40400 under the tangent after), the drawn pieces and intersections through the
// pieces.

#include "ProfileEntityTestSupport.h"
#include "ProfilePVITestSupport.h"

#include "VdDbProfileStyle.h"
#include "VdRsDisplayStyle.h"

#include "db/AcDbLine.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <algorithm>

namespace vdRsProfilePVIDrawTest
{
namespace
{
using Access = VdRsProfilePVITestAccess;
using PVI = VdRsProfilePVI;

class ProfilePVIDrawTest : public ProfileEntityTest
{
protected:
    void SetUp() override
    {
        ProfileEntityTest::SetUp();
        viewId = addView(1.0, 1.0, AcGePoint3d(0.0, 0.0, 0.0), 0.0, 0.0, 2000.0, 200.0);
        style = std::make_unique<VdDbProfileStyle>();
        for (VdRsDisplayStyle* component :
             {style->display2dTangent(), style->display2dCurve(), style->display2dParabola(),
              style->display2dArrow(), style->display2dExtension(), style->display2dThrough(),
              style->display2dPVI(), style->display3dTangent(), style->display3dCurve(),
              style->display3dParabola(), style->display3dArrow(), style->display3dExtension(),
              style->display3dThrough(), style->display3dPVI()})
            component->setVisible(0);
        style->setCurveFixingType(VdDbProfileStyle::kFixingByCount);
        style->setCurveSegmentCount(2);
    }
    void TearDown() override
    {
        style.reset();
        ProfileEntityTest::TearDown();
    }
    void show(VdRsDisplayStyle* plan, VdRsDisplayStyle* other)
    {
        plan->setVisible(1);
        other->setVisible(1);
    }
    // The two-point polylines drawn by the PVI.
    std::vector<std::vector<AcGePoint3d>> drawn(const PVI& pvi)
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
        EXPECT_EQ(view.openStatus(), Acad::eOk);
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        Access::worldDraw(pvi, &context.worldDraw(), view.object(), style.get());
        std::vector<std::vector<AcGePoint3d>> lines;
        for (const vdhost::GiPrimitive& primitive : list)
            if (primitive.kind == vdhost::GiPrimitive::kPolyline)
                lines.push_back(primitive.points);
        return lines;
    }

    AcDbObjectId viewId;
    std::unique_ptr<VdDbProfileStyle> style;
};

bool hasLine(const std::vector<std::vector<AcGePoint3d>>& lines, const AcGePoint2d& a, const AcGePoint2d& b)
{
    const AcGePoint3d from(a.x, a.y, 0.0);
    const AcGePoint3d to(b.x, b.y, 0.0);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::vector<AcGePoint3d>& line)
                       { return line.size() == 2 && line[0].isEqualTo(from) && line[1].isEqualTo(to); });
}
} // namespace

TEST_F(ProfilePVIDrawTest, PolylinesRunFromTheCurveToTheNextCurve)
{
    // Two PVIs without curves: the first gives both points, the second its own.
    VdRsProfilePVI a(0.0, 100.0);
    VdRsProfilePVI b(500.0, 110.0);
    Access::link(a, b);
    AcGePoint2dArray points;
    Access::getPolyline(a, style.get(), points);
    ASSERT_EQ(points.length(), 2);
    EXPECT_EQ(points[0], AcGePoint2d(0.0, 100.0));
    EXPECT_EQ(points[1], AcGePoint2d(500.0, 110.0));
    Access::getPolyline(b, style.get(), points);
    ASSERT_EQ(points.length(), 1);

    // A circular curve sampled by two points is its chord, then the next PVI.
    ThreePVIs pvis;
    ASSERT_EQ(pvis.middle.setCurveCircular(PVI::kConditionLengthProjection, 200.0, 0.0), 1);
    Access::getPolyline(pvis.middle, style.get(), points);
    ASSERT_EQ(points.length(), 3);
    EXPECT_TRUE(points[0].isEqualTo(pvis.middle.curveStartPoint()));
    EXPECT_TRUE(points[1].isEqualTo(pvis.middle.curveEndPoint()));
    EXPECT_EQ(points[2], AcGePoint2d(1000.0, 95.0));
    // Sampled by a step of 50 along the arc (200.02 long): 0, 50, ..., 200, its end, the next PVI.
    style->setCurveFixingType(VdDbProfileStyle::kFixingByStep);
    style->setCurveSegmentStep(50.0);
    Access::getPolyline(pvis.middle, style.get(), points);
    ASSERT_EQ(points.length(), 7);
    EXPECT_NEAR(points[1].distanceTo(points[0]), 50.0, 1e-3);
    EXPECT_TRUE(points[5].isEqualTo(pvis.middle.curveEndPoint()));
    // A step of 1e-9 would cut the arc into 2e11 pieces, beyond the module's step limit: the
    // curve gives no samples (the next PVI alone), and so does a parabola.
    style->setCurveSegmentStep(1e-9);
    Access::getPolyline(pvis.middle, style.get(), points);
    ASSERT_EQ(points.length(), 1);
    EXPECT_EQ(points[0], AcGePoint2d(1000.0, 95.0));
    ThreePVIs parabolic;
    ASSERT_EQ(parabolic.middle.setCurveParabolic(PVI::kConditionLengthProjection, 200.0, 0.0), 1);
    Access::getPolyline(parabolic.middle, style.get(), points);
    ASSERT_EQ(points.length(), 1);
    style->setCurveFixingType(VdDbProfileStyle::kFixingByCount);

    // The clip outline goes on from the array's last point without repeating it.
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    ASSERT_EQ(view.openStatus(), Acad::eOk);
    AcGePoint3dArray outline;
    EXPECT_EQ(Access::getPointsForClip(pvis.first, outline, view.object(), style.get()), 1);
    ASSERT_EQ(outline.length(), 2);
    EXPECT_EQ(Access::getPointsForClip(pvis.middle, outline, view.object(), style.get()), 1);
    EXPECT_EQ(outline.length(), 4);
    for (int i = 1; i < outline.length(); ++i)
        EXPECT_FALSE(outline[i].isEqualTo(outline[i - 1])) << i;
}

TEST_F(ProfilePVIDrawTest, AreaUnderTheStretchByHand)
{
    ThreePVIs pvis;
    ASSERT_EQ(pvis.middle.setCurveParabolic(PVI::kConditionLengthProjection, 200.0, 0.0), 1);
    const double curve = 108.0 * 200.0 + 0.01 * 200.0 * 200.0 - 0.000125 * 200.0 * 200.0 * 200.0 / 3.0;
    EXPECT_NEAR(Access::areaAt(pvis.middle, 400.0, 600.0, 0.0), curve, 1e-6);
    EXPECT_NEAR(Access::areaAt(pvis.middle, 1000.0, 400.0, 0.0), curve + 400.0 * (107.0 + 95.0) / 2.0, 1e-6);
    EXPECT_NEAR(Access::areaAt(pvis.middle, 400.0, 600.0, -100.0), curve - 20000.0, 1e-6);
    EXPECT_EQ(Access::areaAt(pvis.middle, 450.0, 450.0, 0.0), -1e20);
    EXPECT_EQ(Access::areaAt(pvis.middle, 0.0, 300.0, 0.0), 0.0);
    EXPECT_EQ(Access::areaAt(pvis.middle, 1000.0, 1200.0, 0.0), 0.0);
    // The first PVI: its tangent to the curve start, a trapezoid.
    EXPECT_NEAR(Access::areaAt(pvis.first, 0.0, 400.0, 0.0), 400.0 * (100.0 + 108.0) / 2.0, 1e-6);
}

TEST_F(ProfilePVIDrawTest, DrawsItsCrossTheTangentBeforeWithItsArrowAndItsCurve)
{
    ThreePVIs pvis;
    ASSERT_EQ(pvis.middle.setCurveCircular(PVI::kConditionLengthProjection, 200.0, 0.0), 1);
    const AcGePoint2d start = pvis.middle.curveStartPoint();
    const AcGePoint2d end = pvis.middle.curveEndPoint();

    // Nothing visible: nothing drawn.
    EXPECT_TRUE(drawn(pvis.middle).empty());

    show(style->display2dTangent(), style->display3dTangent());
    std::vector<std::vector<AcGePoint3d>> lines = drawn(pvis.middle);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(hasLine(lines, AcGePoint2d(0.0, 100.0), start));
    // The first PVI has no tangent before it.
    EXPECT_TRUE(drawn(pvis.first).empty());

    // The curve sampled by two points is its chord; the extensions run from its ends to the PVI.
    show(style->display2dCurve(), style->display3dCurve());
    show(style->display2dExtension(), style->display3dExtension());
    lines = drawn(pvis.middle);
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_TRUE(hasLine(lines, start, end));
    EXPECT_TRUE(hasLine(lines, start, AcGePoint2d(500.0, 110.0)));
    EXPECT_TRUE(hasLine(lines, end, AcGePoint2d(500.0, 110.0)));

    // The arrow: three sides about the middle of the tangent.
    show(style->display2dArrow(), style->display3dArrow());
    const size_t withArrow = drawn(pvis.middle).size();
    EXPECT_EQ(withArrow, 7u);

    // A parabolic curve is drawn with the parabola component, not the arc's.
    ThreePVIs parabolic;
    ASSERT_EQ(parabolic.middle.setCurveParabolic(PVI::kConditionLengthProjection, 200.0, 0.0), 1);
    style->display2dArrow()->setVisible(0);
    style->display3dArrow()->setVisible(0);
    lines = drawn(parabolic.middle);
    EXPECT_EQ(lines.size(), 3u);
    show(style->display2dParabola(), style->display3dParabola());
    lines = drawn(parabolic.middle);
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_TRUE(hasLine(lines, AcGePoint2d(400.0, 108.0), AcGePoint2d(600.0, 107.0)));
}

TEST_F(ProfilePVIDrawTest, IntersectionsComeFromTheCurveThenTheTangentAfter)
{
    ThreePVIs pvis;
    ASSERT_EQ(pvis.middle.setCurveCircular(PVI::kConditionLengthProjection, 200.0, 0.0), 1);
    // Verticals through stations 550 (on the curve) and 800 (on the tangent after).
    struct Case
    {
        double station;
        double elevation;
    };
    const double curveElevation = [&]
    {
        double elevation = 0.0;
        double grade = 0.0;
        Access::getDataAt(pvis.middle, 550.0, elevation, grade);
        return elevation;
    }();
    for (const Case& c : {Case{550.0, curveElevation}, Case{800.0, 101.0}})
    {
        const AcDbLine line(AcGePoint3d(c.station, 0.0, 0.0), AcGePoint3d(c.station, 200.0, 0.0));
        AcGePoint3dArray points;
        EXPECT_EQ(Access::intersectWith(pvis.middle, &line, points, viewId), Acad::eOk);
        ASSERT_EQ(points.length(), 1) << c.station;
        // The circular entity meets lines on the chords of its drawn polyline (100 pieces of 2 m
        // on a radius of 4000: a sagitta of 1.25e-4).
        EXPECT_NEAR(points[0].x, c.station, 1e-6);
        EXPECT_NEAR(points[0].y, c.elevation, 2e-4);
    }
    // A parabolic curve answers through its own piece, on the parabola itself.
    ThreePVIs parabolic;
    ASSERT_EQ(parabolic.middle.setCurveParabolic(PVI::kConditionLengthProjection, 200.0, 0.0), 1);
    const AcDbLine vertical(AcGePoint3d(450.0, 0.0, 0.0), AcGePoint3d(450.0, 200.0, 0.0));
    AcGePoint3dArray onParabola;
    EXPECT_EQ(Access::intersectWith(parabolic.middle, &vertical, onParabola, viewId), Acad::eOk);
    ASSERT_EQ(onParabola.length(), 1);
    EXPECT_NEAR(onParabola[0].y, 108.0 + 0.02 * 50.0 - 0.000125 * 50.0 * 50.0, 1e-6);

    // The output is added to, not cleared.
    const AcDbLine level(AcGePoint3d(0.0, 104.0, 0.0), AcGePoint3d(2000.0, 104.0, 0.0));
    AcGePoint3dArray points;
    points.append(AcGePoint3d(-1.0, -1.0, 0.0));
    EXPECT_EQ(Access::intersectWith(pvis.middle, &level, points, viewId), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    EXPECT_NEAR(points[1].x, 600.0 + (107.0 - 104.0) / 0.03, 1e-6);
}
TEST_F(ProfilePVIDrawTest, SnapsOnTheNearestPieceInDrawingCoordinates)
{
    // A view of scales 2 and 10 placed at (100, 50): drawing points differ from stations.
    const AcDbObjectId scaled = addView(2.0, 10.0, AcGePoint3d(100.0, 50.0, 0.0), 0.0, 0.0, 2000.0, 200.0);
    AcGePoint3d start;
    AcGePoint3d end;
    AcGePoint3d pick;
    {
        AcDbObjectPointer<VdDbProfileView> view(scaled, AcDb::kForRead);
        ASSERT_EQ(view.openStatus(), Acad::eOk);
        start = view->transToAcad(600.0, 107.0, 0);
        end = view->transToAcad(1000.0, 95.0, 0);
        pick = view->transToAcad(800.0, 101.5, 0);
    }
    ThreePVIs pvis;
    ASSERT_EQ(pvis.middle.setCurveParabolic(PVI::kConditionLengthProjection, 200.0, 0.0), 1);
    // Near the tangent after: its ends.
    AcGePoint3dArray points;
    EXPECT_EQ(Access::getOsnapPoints(pvis.middle, AcDb::kOsModeEnd, pick, scaled, points), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    EXPECT_TRUE(points[0].isEqualTo(start) || points[1].isEqualTo(start));
    EXPECT_TRUE(points[0].isEqualTo(end) || points[1].isEqualTo(end));
    // A view that does not open: its status.
    AcGePoint3dArray none;
    EXPECT_NE(Access::getOsnapPoints(pvis.middle, AcDb::kOsModeEnd, pick, AcDbObjectId::kNull, none),
              Acad::eOk);
    EXPECT_TRUE(none.isEmpty());
}
} // namespace vdRsProfilePVIDrawTest
