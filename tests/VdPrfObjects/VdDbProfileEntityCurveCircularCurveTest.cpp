// The circular curve in a profile view of horizontal scale h and vertical scale k: the curve
// protocol in drawing coordinates for both directions, moving (translations only), splitting,
// intersecting, erasing with its view, drawing (segments clipped to the window and the arrow),
// plain-entity models and LIST.

#include "ProfileEntityTestSupport.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ed/acedOutput.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"
#include "vdpfFunctions.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace vdDbProfileEntityCurveCircularCurveTest
{
namespace
{
using Circular = VdDbProfileEntityCurveCircular;
// The two scales differ, so mixing up the axes or leaving out a scale shows in the results. Ten
// stations are 5 drawing units wide, ten units of elevation are 40 high.
constexpr double kH = 0.5;
constexpr double kK = 4.0;
// The drawing point of the window's lower left corner: station -10, elevation -20 lands on (100,
// 200).
const AcGePoint3d kPosition(100.0, 200.0, 0.0);

// The crest about (50, -120) of radius 130 from station 0 to 100, the given way.
Circular* crest(int clockWise)
{
    // The radius follows from the points: sqrt(50^2 + 120^2) = 130 to either end, which puts the
    // top at elevation -120 + 130 = 10. The curve has no owner view yet, and the caller takes it
    // over, either in a unique_ptr or by passing it to addEntity.
    auto* curve = new Circular;
    curve->set(AcGePoint2d(0.0, 0.0), AcGePoint2d(50.0, -120.0), AcGePoint2d(100.0, 0.0), 1);
    // The tests that run both ways read start and end back from the curve afterwards instead of
    // assuming that the start is at station 0.
    curve->setClockWise(clockWise);
    return curve;
}

// The drawing point of a station/elevation point in the test views.
AcGePoint3d drawing(double station, double elevation, double s0 = -10.0, double e0 = -20.0)
{
    // Station 0, elevation 0 gives (105, 280) and the top (50, 10) gives (130, 320). The defaults
    // of s0 and e0 must stay equal to the window corner used in addTestView, or each expected
    // point shifts.
    return AcGePoint3d(kPosition.x + (station - s0) * kH, kPosition.y + (elevation - e0) * kK, 0.0);
}

// z is compared as well, because points that come back from the curve must lie in the drawing
// plane z = 0.
void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-8)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Adds one standard view to the shared fixture, so that the expected values of drawing() hold in
// the tests that use it.
class CircularCurveTest : public ProfileEntityTest
{
protected:
    // The window runs over stations -10 to 200 and elevations -20 to 30. The crest, between
    // elevations 0 and 10, fits in whole, so nothing of it is clipped; only its centre at -120
    // lies outside.
    AcDbObjectId addTestView() const { return addView(kH, kK, kPosition, -10.0, -20.0, 200.0, 30.0); }
};

// Follows the curve protocol round in both directions: parameter to point, point back to
// parameter, then distances and derivatives, with points in drawing units but lengths in
// station/elevation units.
TEST_F(CircularCurveTest, ParametersPointsAndDistancesBothWays)
{
    const AcDbObjectId view = addTestView();
    for (int clockWise : {1, 0})
    {
        SCOPED_TRACE(clockWise);
        std::unique_ptr<Circular> curve(crest(clockWise));
        curve->setOwnerView(view);
        // Read from the curve and not written as constants, since the direction decides which end
        // is the start.
        const AcGePoint2d start = curve->startStationElevation();
        const AcGePoint2d end = curve->endStationElevation();
        double s = 0.0;
        double e = 0.0;
        ASSERT_EQ(curve->getStartParam(s), Acad::eOk);
        ASSERT_EQ(curve->getEndParam(e), Acad::eOk);
        AcGePoint3d point;
        ASSERT_EQ(curve->getPointAtParam(s, point), Acad::eOk);
        expectPoint(point, drawing(start.x, start.y));
        ASSERT_EQ(curve->getPointAtParam(e, point), Acad::eOk);
        expectPoint(point, drawing(end.x, end.y));
        double param = 0.0;
        ASSERT_EQ(curve->getParamAtPoint(drawing(start.x, start.y), param), Acad::eOk);
        EXPECT_NEAR(param, s, 1e-9);
        ASSERT_EQ(curve->getStartPoint(point), Acad::eOk);
        expectPoint(point, drawing(start.x, start.y));

        // Distances along the station/elevation arc from the curve's start.
        ASSERT_EQ(curve->getPointAtDist(0.0, point), Acad::eOk);
        expectPoint(point, drawing(start.x, start.y));
        double dist = 0.0;
        ASSERT_EQ(curve->getDistAtPoint(drawing(end.x, end.y), dist), Acad::eOk);
        // The length is that of the circle and not of its stretched drawing image: 2 * 130 *
        // asin(50 / 130), about 102.65.
        EXPECT_NEAR(dist, curve->lengthFull(), 1e-8);
        ASSERT_EQ(curve->getDistAtParam(e, dist), Acad::eOk);
        EXPECT_NEAR(dist, curve->lengthFull(), 1e-8);
        // Halfway along: the top (50, 10).
        ASSERT_EQ(curve->getPointAtDist(curve->lengthFull() / 2.0, point), Acad::eOk);
        // By symmetry half the length ends at station 50, where the elevation is -120 + 130 = 10,
        // whichever end the curve starts from.
        expectPoint(point, drawing(50.0, 10.0));

        // The derivative at a parameter and at its point agree; at the top it runs along the
        // travel (towards the end) with the view's horizontal scale.
        const double middle = (s + e) / 2.0;
        // The parameter is an angle, so the derivative in station/elevation units is as long as
        // the radius. At the top that is 130 along the stations, and the horizontal scale makes it
        // 130 * 0.5 = 65 in the drawing.
        AcGeVector3d atParam;
        AcGeVector3d atPoint;
        ASSERT_EQ(curve->getFirstDeriv(middle, atParam), Acad::eOk);
        ASSERT_EQ(curve->getPointAtParam(middle, point), Acad::eOk);
        ASSERT_EQ(curve->getFirstDeriv(point, atPoint), Acad::eOk);
        EXPECT_TRUE(atParam.isEqualTo(atPoint, AcGeTol()));
        EXPECT_NEAR(atParam.y, 0.0, 1e-8);
        // The sign comes from the order of the ends: +65 when the curve runs to higher stations,
        // -65 when it runs back.
        EXPECT_NEAR(atParam.x, (end.x > start.x ? 1.0 : -1.0) * 130.0 * kH, 1e-8);

        EXPECT_FALSE(curve->isClosed());
        EXPECT_TRUE(curve->isPlanar());
    }
}

// Each kind of matrix is accepted with eOk, so the effect can only be seen in the stored points;
// the three transformations are applied one after another to the same curve.
TEST_F(CircularCurveTest, OnlyTranslationsMoveTheCurve)
{
    const AcDbObjectId view = addTestView();
    std::unique_ptr<Circular> curve(crest(1));
    curve->setOwnerView(view);
    // A drawing translation by (10, 5) is (10/h, 5/k) in the view.
    ASSERT_EQ(curve->transformBy(AcGeMatrix3d::translation(AcGeVector3d(10.0, 5.0, 0.0))), Acad::eOk);
    // The offset is divided by each scale: 10 / 0.5 = 20 stations and 5 / 4 = 1.25 in elevation.
    // The centre has to move by the same amounts, or the radius would change.
    EXPECT_TRUE(curve->startStationElevation().isEqualTo(AcGePoint2d(10.0 / kH, 5.0 / kK)));
    EXPECT_TRUE(curve->centerStationElevation().isEqualTo(AcGePoint2d(50.0 + 10.0 / kH, -120.0 + 5.0 / kK)));
    EXPECT_NEAR(curve->radius(), 130.0, 1e-9);

    // A rotation leaves it; a mirror in a vertical line moves it without mirroring.
    const AcGePoint2d before = curve->startStationElevation();
    ASSERT_EQ(
        curve->transformBy(AcGeMatrix3d::rotation(0.3, AcGeVector3d::kZAxis, AcGePoint3d(7.0, 3.0, 0.0))),
        Acad::eOk);
    EXPECT_TRUE(curve->startStationElevation().isEqualTo(before));
    AcGeMatrix3d mirror;
    // The line is x = 20 in the drawing, parallel to the elevation axis.
    mirror.setToMirroring(AcGeLine3d(AcGePoint3d(20.0, 0.0, 0.0), AcGeVector3d::kYAxis));
    ASSERT_EQ(curve->transformBy(mirror), Acad::eOk);
    EXPECT_EQ(curve->isClockWise(), 1);
    // A real mirror image would run from right to left and give -100 here; +100 together with the
    // unchanged direction shows that only a shift took place.
    EXPECT_NEAR(curve->endStationElevation().x - curve->startStationElevation().x, 100.0, 1e-9);
    // The expected shift is 40 drawing units, twice the line's x of 20, which is 80 stations: the
    // start goes from 20 to -60.
    EXPECT_NEAR(curve->startStationElevation().x, before.x - 40.0 / kH, 1e-9);
}

TEST_F(CircularCurveTest, SplittingGivesCircularPiecesWithTheCurvesSettings)
{
    const AcDbObjectId view = addTestView();
    for (int clockWise : {1, 0})
    {
        SCOPED_TRACE(clockWise);
        std::unique_ptr<Circular> curve(crest(clockWise));
        curve->setOwnerView(view);
        // 24 differs from the 100 segments that an untouched curve draws, so a piece that kept its
        // own default would be noticed.
        curve->setSegmentCount(24);
        curve->setBlockByType(Circular::kBlockStartPoint, 1);
        curve->setBlockByType(Circular::kBlockEndPoint, 1);
        double s = 0.0;
        double e = 0.0;
        curve->getStartParam(s);
        curve->getEndParam(e);
        AcGeDoubleArray params;
        // One parameter inside the range gives two pieces, of a quarter and three quarters of the
        // length. Taking it between s and e works for both directions, whichever of the two is
        // larger.
        params.append(s + (e - s) * 0.25);
        AcDbVoidPtrArray pieces;
        ASSERT_EQ(curve->getSplitCurves(params, pieces), Acad::eOk);
        ASSERT_EQ(pieces.length(), 2);
        auto* first = Circular::cast(static_cast<AcRxObject*>(pieces[0]));
        auto* second = Circular::cast(static_cast<AcRxObject*>(pieces[1]));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        for (const Circular* piece : {first, second})
        {
            // A piece needs the owner view to have a place in the drawing at all; a curve without
            // a view yields no models.
            EXPECT_EQ(piece->ownerView(), view);
            EXPECT_EQ(piece->segmentCount(), 24);
            EXPECT_EQ(piece->isClockWise(), clockWise);
            EXPECT_EQ(piece->blockByType(Circular::kBlockLengthProj), 1);
            EXPECT_NEAR(piece->radius(), 130.0, 1e-9);
        }
        // Together they make the curve.
        EXPECT_NEAR(first->lengthFull() + second->lengthFull(), curve->lengthFull(), 1e-9);
        // The pieces were not added to a database, so they belong to the caller and have to be
        // deleted here.
        for (void* piece : pieces)
            delete static_cast<AcRxObject*>(piece);
    }
}

TEST_F(CircularCurveTest, IntersectionsInTheViewPlaneComeBackAsDrawingPoints)
{
    const AcDbObjectId view = addTestView();
    // The crest and its mirror about elevation 5 meet where the circle reaches elevation 5.
    Circular* first = crest(1);
    const AcDbObjectId firstId = addEntity(first, view);
    auto* second = new Circular;
    // The crest reflected about elevation 5: ends 0 to 10, centre -120 to 130, the same radius
    // 130. It sags to elevation 0 at station 50 and runs the other way round, hence the final 0.
    second->set(AcGePoint2d(0.0, 10.0), AcGePoint2d(50.0, 130.0), AcGePoint2d(100.0, 10.0), 0);
    const AcDbObjectId secondId = addEntity(second, view);
    AcDbObjectPointer<Circular> a(firstId, AcDb::kForRead);
    AcDbObjectPointer<Circular> b(secondId, AcDb::kForRead);
    AcGePoint3dArray points;
    ASSERT_EQ(a->intersectWith(b.object(), AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    // Elevation 5 is 125 above the crest's centre, so the half chord is sqrt(16900 - 15625), about
    // 35.71, and the points lie at stations 14.29 and 85.71.
    const double u = std::sqrt(130.0 * 130.0 - 125.0 * 125.0);
    for (const AcGePoint3d& point : points)
    {
        // The order of the two points is not fixed, so each is matched to its side of station 50.
        const bool left = point.x < drawing(50.0, 5.0).x;
        expectPoint(point, drawing(left ? 50.0 - u : 50.0 + u, 5.0), 1e-7);
    }

    // A drawing line meets the drawing polyline, on its chords.
    AcDbLine line(drawing(-5.0, 4.0), drawing(120.0, 4.0));
    // Emptied so that the count of 2 below belongs to this call alone.
    points.setLogicalLength(0);
    ASSERT_EQ(a->intersectWith(&line, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    // Elevation 4 is 124 above the centre: sqrt(16900 - 15376) is about 39.04, so the line crosses
    // near stations 10.96 and 89.04.
    const double w = std::sqrt(130.0 * 130.0 - 124.0 * 124.0);
    for (const AcGePoint3d& point : points)
    {
        EXPECT_NEAR(point.y, drawing(0.0, 4.0).y, 1e-8);
        // The inverse of drawing() for a window that starts at station -10.
        const double station = (point.x - kPosition.x) / kH - 10.0;
        // The tolerance is wider than elsewhere because the crossing is on a chord, slightly
        // inside the true arc.
        EXPECT_NEAR(std::fabs(station - 50.0), w, 0.05);
    }
}

TEST_F(CircularCurveTest, ErasingUnlistsFromTheViewAndUnerasingListsAgain)
{
    const AcDbObjectId view = addTestView();
    const AcDbObjectId id = addEntity(crest(1), view);
    const auto listed = [&]()
    {
        // The view is opened afresh for each check and closed on return. If it stayed open for
        // read, the curve could not change the view's list while it is erased.
        AcDbObjectPointer<VdDbProfileView> open(view, AcDb::kForRead);
        return open->entityCount() == 1 && open->entityIdAt(0) == id;
    };
    ASSERT_TRUE(listed());
    {
        AcDbObjectPointer<Circular> curve(id, AcDb::kForWrite);
        ASSERT_EQ(curve->erase(), Acad::eOk);
    }
    EXPECT_FALSE(listed());
    {
        AcDbObjectPointer<VdDbProfileView> open(view, AcDb::kForRead);
        EXPECT_EQ(open->entityCount(), 0);
        EXPECT_EQ(open->skipNextModified, 1);
    }
    {
        // The third argument admits erased objects; without it the erased curve could not be
        // opened to bring it back.
        AcDbObjectPointer<Circular> curve(id, AcDb::kForWrite, true);
        ASSERT_EQ(curve->erase(false), Acad::eOk);
    }
    EXPECT_TRUE(listed());
    // Erasing and bringing back must both leave this at 1.
    EXPECT_EQ(vdpfIsViewRactorActive(), 1);

    // Erased by the view itself: the list is left alone.
    {
        AcDbObjectPointer<Circular> curve(id, AcDb::kForWrite);
        // Set before the erase and cleared while the curve is still open. With it set the curve
        // does not touch the list, so the view still holds the id of an entity that is now erased.
        curve->erasingByOwner = 1;
        ASSERT_EQ(curve->erase(), Acad::eOk);
        curve->erasingByOwner = 0;
    }
    EXPECT_TRUE(listed());
}

TEST_F(CircularCurveTest, DrawsItsSegmentsClippedToTheWindowAndAnArrow)
{
    const AcDbObjectId view = addTestView();
    const AcDbObjectId id = addEntity(crest(1), view);
    AcDbObjectPointer<Circular> curve(id, AcDb::kForRead);
    const vdhost::GiDisplayList list = drawnEntity(*curve);
    // 100 segments and the arrow's 3 sides, each a two-point polyline.
    ASSERT_EQ(list.size(), 103u);
    // The first 100 entries are the curve from start to end and the last three the arrow; the
    // indices below rely on that order.
    for (const vdhost::GiPrimitive& primitive : list)
    {
        EXPECT_EQ(primitive.kind, vdhost::GiPrimitive::kPolyline);
        EXPECT_EQ(primitive.points.size(), 2u);
    }
    expectPoint(list[0].points[0], drawing(0.0, 0.0));
    expectPoint(list[99].points[1], drawing(100.0, 0.0));
    // The arrow's tip lies on the curve ahead of the middle, towards the end.
    const AcGePoint3d tip = list[100].points[0];
    const double station = (tip.x - kPosition.x) / kH - 10.0;
    EXPECT_GT(station, 50.0);
    // The left side turns the tip's y back into an elevation, the right side is the circle's
    // elevation at the tip's station, so the tip has to sit on the true arc.
    EXPECT_NEAR((tip.y - kPosition.y) / kK - 20.0,
                0.0 + (-120.0 + std::sqrt(130.0 * 130.0 - (station - 50.0) * (station - 50.0))), 1e-6);
    // Each side starts where the one before ended and the last returns to the tip, so the three
    // form a closed triangle.
    EXPECT_TRUE(list[101].points[0].isEqualTo(list[100].points[1]));
    EXPECT_TRUE(list[102].points[1].isEqualTo(tip));
    // Other regeneration kinds ask for a viewport draw.
    EXPECT_TRUE(drawnEntity(*curve, eAcGiRegenTypeInvalid).empty());
}

TEST_F(CircularCurveTest, ClippingWithoutArrowAndNothingInAViewWithBreaks)
{
    // A window ending at station 60: nothing drawn beyond it.
    const AcDbObjectId view = addView(kH, kK, kPosition, -10.0, -20.0, 60.0, 30.0);
    Circular* entity = crest(1);
    // Without the arrow the primitives are segments alone, so their number can be compared with
    // 100 and with the number of exploded pieces.
    entity->setArrowVisible(0);
    const AcDbObjectId id = addEntity(entity, view);
    {
        AcDbObjectPointer<Circular> curve(id, AcDb::kForRead);
        const vdhost::GiDisplayList list = drawnEntity(*curve);
        ASSERT_FALSE(list.empty());
        // The curve goes on to station 100 but the window stops at 60, x = 135 in the drawing, so
        // the segments beyond it must be missing.
        EXPECT_LT(list.size(), 100u);
        for (const vdhost::GiPrimitive& primitive : list)
            for (const AcGePoint3d& point : primitive.points)
                EXPECT_LE(point.x, drawing(60.0, 0.0).x + 1e-9);
        AcDbVoidPtrArray exploded;
        ASSERT_EQ(curve->explode(exploded), Acad::eOk);
        // Explode gives one entity for each primitive drawn, so it is clipped in the same way.
        EXPECT_EQ(static_cast<std::size_t>(exploded.length()), list.size());
        for (void* piece : exploded)
            delete static_cast<AcRxObject*>(piece);
    }
    {
        // The block closes the view again before the curve is drawn, because drawing has to read
        // it.
        AcDbObjectPointer<VdDbProfileView> open(view, AcDb::kForWrite);
        open->setUseFaults(1);
    }
    AcDbObjectPointer<Circular> curve(id, AcDb::kForRead);
    EXPECT_TRUE(drawnEntity(*curve).empty());
    AcDbVoidPtrArray exploded;
    // An empty result still counts as success here: eOk with no pieces.
    ASSERT_EQ(curve->explode(exploded), Acad::eOk);
    EXPECT_TRUE(exploded.isEmpty());
}

TEST_F(CircularCurveTest, ModelsAppendOnePolylineOfTheCurvesPoints)
{
    const AcDbObjectId view = addTestView();
    const AcDbObjectId id = addEntity(crest(1), view);
    AcDbObjectPointer<Circular> curve(id, AcDb::kForRead);
    AcArray<void*> entities;
    entities.append(nullptr); // an entry of the caller's stays: the polyline is appended after it
    ASSERT_TRUE(curve->model2d(entities));
    ASSERT_EQ(entities.length(), 2);
    EXPECT_EQ(entities[0], nullptr);
    // The polyline is in no database, so the unique_ptr frees it while the array keeps a plain
    // pointer.
    std::unique_ptr<AcDbPolyline> polyline(AcDbPolyline::cast(static_cast<AcRxObject*>(entities[1])));
    ASSERT_NE(polyline, nullptr);
    // 100 vertices make 99 chords, against the 100 segments drawn; the first and last vertices are
    // still the exact ends, (105, 280) and (155, 280).
    ASSERT_EQ(polyline->numVerts(), 100u);
    AcGePoint2d first;
    AcGePoint2d last;
    polyline->getPointAt(0, first);
    polyline->getPointAt(99, last);
    EXPECT_TRUE(first.isEqualTo(AcGePoint2d(drawing(0.0, 0.0).x, drawing(0.0, 0.0).y)));
    EXPECT_TRUE(last.isEqualTo(AcGePoint2d(drawing(100.0, 0.0).x, drawing(100.0, 0.0).y)));
    EXPECT_FALSE(polyline->isClosed());

    // model3d appends as well: the caller's entry and the 2-D polyline stay.
    ASSERT_TRUE(curve->model3d(entities));
    ASSERT_EQ(entities.length(), 3);
    // The same pointer shows that the earlier entry was neither replaced nor rebuilt.
    EXPECT_EQ(entities[1], polyline.get());
    std::unique_ptr<AcDb3dPolyline> spatial(AcDb3dPolyline::cast(static_cast<AcRxObject*>(entities[2])));
    ASSERT_NE(spatial, nullptr);

    // Without a view: nothing, the array as it was.
    Circular free;
    // This only drops the pointers; the two polylines stay with their unique_ptrs.
    entities.setLogicalLength(0);
    EXPECT_FALSE(free.model2d(entities));
    EXPECT_FALSE(free.model3d(entities));
    EXPECT_TRUE(entities.isEmpty());
}

TEST_F(CircularCurveTest, ListPrintsDrawingCoordinatesWithTheDrawingsPrecision)
{
    const AcDbObjectId view = addTestView();
    const AcDbObjectId id = addEntity(crest(1), view);
    // Three decimals, which the texts searched for below depend on.
    db->setLuprec(3);
    // Leaves only the output of list() in the text that is searched.
    vdhost::clearCommandLine();
    {
        AcDbObjectPointer<Circular> curve(id, AcDb::kForRead);
        curve->list();
    }
    const std::wstring text = vdhost::commandLineText();
    EXPECT_NE(text.find(L"КООРДИНАТЫ В ЧЕРТЕЖЕ :"), std::wstring::npos) << CString(text.c_str()).toUtf8();
    // The start (0, 0) is printed as the drawing point (105, 280) and the centre (50, -120) as
    // (130, -200).
    EXPECT_NE(text.find(L"\n\tНачальная точка:\t\t 105.000,\t280.000"), std::wstring::npos);
    EXPECT_NE(text.find(L"\n\tЦентральная точка:    130.000,\t-200.000"), std::wstring::npos);
    // The radius stays in station/elevation units: with unequal scales the drawn curve has no
    // single radius.
    EXPECT_NE(text.find(L"\n\tРадиус:         \t\t 130.000"), std::wstring::npos);
    EXPECT_NE(text.find(L"\n\tНачальный угол: \t\t "), std::wstring::npos);
}
} // namespace
} // namespace vdDbProfileEntityCurveCircularCurveTest
