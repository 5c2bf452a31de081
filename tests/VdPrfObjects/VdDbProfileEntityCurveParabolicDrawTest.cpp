// The parabolic curve in a profile view of horizontal scale 0.5 and vertical scale 5 placed at
// (100, 200) with the window from (900, 40) to (1300, 60): the curve protocol in drawing
// coordinates and station units, moves and rotations, split and extend, extents,
// intersections, the display list and the plain polylines, the eight grips with their drags,
// dimensions and typed values (VIEWSIZE 200, so g = 2), and object snap.
//
// The crest: start (1000, 50), grades 0.03 and -0.01, length 200; elevation(t) = 50 + 0.03 t -
// 0.0001 t^2, end (1200, 52), vertex (1150, 52.25), radius 5000.

#include "ProfileEntityTestSupport.h"

#include "VdDbProfileEntityCurveParabolic.h"
#include "VdPfGripData.h"
#include "VdStValueDistance.h"
#include "VdStValueGrade.h"
#include "vdpfFunctions.h"
#include "vdstProductFunctions.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbAlignedDimension.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDimData.h"
#include "db/AcDbExtents.h"
#include "db/AcDbGripData.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ed/EdSysVars.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "vdobGripGlyphs.h"

#include <cmath>
#include <memory>
#include <string>

namespace vdDbProfileEntityCurveParabolicDrawTest
{
namespace
{
using Parabolic = VdDbProfileEntityCurveParabolic;
// Drawing units per station and per elevation unit. They differ by a factor of ten, so angles in
// the drawing are not the angles of the station/elevation plane: grade 0.03 runs along (0.5, 0.15)
// on screen. Code that swaps the axes or forgets a scale misses the expected points.
constexpr double kH = 0.5;
constexpr double kV = 5.0;
// Where the window's lower left corner (900, 40) lands in the drawing. Every conversion below is
// measured from this pair of corners, and the same values go to addView in SetUp.
const AcGePoint3d kPosition(100.0, 200.0, 0.0);
constexpr double kViewSize = 200.0;
// The unit in which the grips stand off the curve: the sliding grips are expected at 2 g = 4
// drawing units from their end point and the grade grips at 6 g = 12.
constexpr double kG = kViewSize / 100.0;

// The reference parabola, written out apart from the class under test. It isn't limited to
// stations 1000 to 1200, so the extension tests use it past both ends: 990 gives 49.69 and 1230
// gives 51.61.
double elevation(double station)
{
    const double t = station - 1000.0;
    return 50.0 + 0.03 * t - 0.0001 * t * t;
}

// Maps a station and elevation to the drawing with no clipping to the window. For example (1000,
// 50) gives (100 + 100 * 0.5, 200 + 10 * 5) = (150, 250). The axes are independent, so tests that
// need one coordinate pass an arbitrary value for the other.
AcGePoint3d drawing(double station, double elevation)
{
    return AcGePoint3d(kPosition.x + (station - 900.0) * kH, kPosition.y + (elevation - 40.0) * kV, 0.0);
}

// The inverse of drawing(): (150, 250) goes back to (1000, 50). It lets a test check drawn or
// intersected points against elevation(), where tolerances are in station and elevation units.
AcGePoint2d stEl(const AcGePoint3d& point)
{
    return AcGePoint2d((point.x - kPosition.x) / kH + 900.0, (point.y - kPosition.y) / kV + 40.0);
}

// The antiderivative of sqrt(1 + g^2), with the grade g as the variable of integration.
double lengthPrimitive(double g)
{
    return 0.5 * (std::asinh(g) + g * std::sqrt(1.0 + g * g));
}

// The arc length from the start to the parameter, in closed form.
double arcLength(double t)
{
    // With g = 0.03 - 0.0002 t the length element is sqrt(1 + g^2) dt and dt = -dg / 0.0002, which
    // is why the primitive at the start grade comes first. For t = 200 the grade runs from 0.03 to
    // -0.01 and the result is about 200.023, slightly more than the projected 200.
    return (lengthPrimitive(0.03) - lengthPrimitive(0.03 - 0.0002 * t)) / 0.0002;
}

// Compares x and y and leaves z unchecked; the expected points from drawing() have z = 0.
void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-8)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

// The overload for station/elevation pairs, so its tolerance is in those units and not in drawing
// units. Pass 0.0 to demand exact equality.
void expectPoint(const AcGePoint2d& actual, double x, double y, double tol = 1e-8)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
}

std::wstring text(const AcDbDimData* data)
{
    // The returned string belongs to the caller. It is copied before it is freed, and a null
    // pointer reads as empty text.
    ACHAR* raw = data->dimension()->dimensionText();
    std::wstring result = raw != nullptr ? raw : L"";
    acutDelString(raw);
    return result;
}

// The grips an entity hands out; released (kGripsToBeDeleted) when the set goes.
struct OfferedGrips
{
    // Holds a reference, so the entity must outlive this object. Declare it after the pointer or
    // object that keeps the entity, and it is destroyed first.
    explicit OfferedGrips(AcDbEntity& entity) : entity(entity) {}
    ~OfferedGrips()
    {
        // The grip objects belong to the caller, while the records behind them stay with the
        // entity until it hears that the grips are gone. Hence two steps: delete the grips here,
        // then report the status, after which no record pointer taken from this set may be used.
        for (AcDbGripData* grip : grips)
            delete grip;
        entity.gripStatus(AcDb::kGripsToBeDeleted);
    }
    // An unchecked cast: it holds for grips filled in by getGripPoints of this curve class, whose
    // application data is a VdPfGripData.
    VdPfGripData* record(int i) const { return static_cast<VdPfGripData*>(grips[i]->appData()); }
    // Finds a grip by kind, because the order of the array isn't the order of the kinds: kind 4
    // comes first. An absent kind gives -1, and the callers index with the result directly, so ask
    // just for kinds that the curve offers.
    int indexOf(int kind) const
    {
        for (int i = 0; i < grips.length(); ++i)
            if (record(i)->kind() == kind)
                return i;
        return -1;
    }
    AcDbEntity& entity;
    AcDbGripDataPtrArray grips;
};

// Adds to the base fixture a fixed view size, on which the grip distances depend, and one profile
// view that owns the curves of the tests.
class ParabolicDrawTest : public ProfileEntityTest
{
protected:
    void SetUp() override
    {
        ProfileEntityTest::SetUp();
        // The view state lives outside the fixture. The whole of it is saved before the copy with
        // the new size replaces it, so the other settings keep their values and TearDown can put
        // everything back.
        m_view = vdhost::viewState();
        vdhost::EdViewState view = m_view;
        view.viewSize = kViewSize;
        vdhost::setViewState(view);
        m_viewId = addView(kH, kV, kPosition, 900.0, 40.0, 1300.0, 60.0);
    }
    void TearDown() override
    {
        // Without this the next tests would run with view size 200 and find their grips at other
        // distances.
        vdhost::setViewState(m_view);
        ProfileEntityTest::TearDown();
    }
    // The length is fixed at 200, so the grades alone decide the shape and the end: it lies 200 *
    // (g1 + g2) / 2 above the start. The defaults rise 2 to (1200, 52); 0.03 and 0.01 rise 4 to
    // (1200, 54).
    AcDbObjectId addCrest(double g1 = 0.03, double g2 = -0.01)
    {
        return addEntity(new Parabolic(AcGePoint2d(1000.0, 50.0), g1, g2, 200.0), m_viewId);
    }
    // Drags the grips of the given kinds by a drawing offset.
    void drag(const AcDbObjectId& id, std::initializer_list<int> kinds, const AcGeVector3d& offset)
    {
        // The curve is opened for write for this call alone and closed on return, so a test must
        // not hold it open while it drags. A failed ASSERT leaves just this helper, and the
        // calling test goes on.
        AcDbObjectPointer<Parabolic> curve(id, AcDb::kForWrite);
        ASSERT_EQ(curve.openStatus(), Acad::eOk);
        OfferedGrips offered(*curve);
        ASSERT_EQ(curve->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
        // The move takes the records, not grip indices. All the kinds go into one call, as when
        // several grips are hot at once.
        AcDbVoidPtrArray moved;
        for (int kind : kinds)
            moved.append(offered.record(offered.indexOf(kind)));
        ASSERT_EQ(curve->moveGripPointsAt(moved, offset, 0), Acad::eOk);
    }

    AcDbObjectId m_viewId;

private:
    // The state to restore in TearDown.
    vdhost::EdViewState m_view;
};

// ---- Curve protocol ----

TEST_F(ParabolicDrawTest, ParametersAndDistancesAreInStationUnitsAndPointsInTheDrawing)
{
    // The parameter is the station minus the start station, so it runs from 0 to the projected
    // length 200, while distances are arc lengths in station units. Points go in and come out in
    // drawing coordinates, and each call has to convert between the two.
    const AcDbObjectId id = addCrest();
    AcDbObjectPointer<Parabolic> curve(id, AcDb::kForRead);
    double param = -1.0;
    ASSERT_EQ(curve->getStartParam(param), Acad::eOk);
    EXPECT_EQ(param, 0.0);
    ASSERT_EQ(curve->getEndParam(param), Acad::eOk);
    EXPECT_EQ(param, 200.0);
    AcGePoint3d point;
    ASSERT_EQ(curve->getStartPoint(point), Acad::eOk);
    expectPoint(point, drawing(1000.0, 50.0));
    ASSERT_EQ(curve->getEndPoint(point), Acad::eOk);
    expectPoint(point, drawing(1200.0, 52.0));
    ASSERT_EQ(curve->getPointAtParam(150.0, point), Acad::eOk);
    expectPoint(point, drawing(1150.0, 52.25));
    // The parameter range is closed at both ends, and a refused call must leave the caller's point
    // alone: after two refusals it still holds the vertex read before.
    EXPECT_EQ(curve->getPointAtParam(-1.0, point), Acad::eInvalidInput);
    EXPECT_EQ(curve->getPointAtParam(200.5, point), Acad::eInvalidInput);
    expectPoint(point, drawing(1150.0, 52.25));

    // Elevation at station 1080 is 50 + 2.4 - 0.64 = 51.76, so this point lies on the curve and
    // its parameter is 80.
    ASSERT_EQ(curve->getParamAtPoint(drawing(1080.0, elevation(1080.0)), param), Acad::eOk);
    EXPECT_NEAR(param, 80.0, 1e-6);
    double dist = 0.0;
    ASSERT_EQ(curve->getDistAtParam(200.0, dist), Acad::eOk);
    EXPECT_NEAR(dist, arcLength(200.0), 1e-9);
    EXPECT_EQ(curve->getDistAtParam(201.0, dist), Acad::eInvalidInput);
    // The station of the point decides, on the curve or not.
    ASSERT_EQ(curve->getDistAtPoint(drawing(1120.0, 0.0), dist), Acad::eOk);
    EXPECT_NEAR(dist, arcLength(120.0), 1e-9);
    // Station 990 is parameter -10, before the start, so there is no length to report.
    EXPECT_EQ(curve->getDistAtPoint(drawing(990.0, 50.0), dist), Acad::eInvalidInput);

    // Distance back to parameter by bisection, to the point tolerance.
    ASSERT_EQ(curve->getParamAtDist(arcLength(60.0), param), Acad::eOk);
    EXPECT_NEAR(param, 60.0, 1e-6);
    EXPECT_EQ(curve->getParamAtDist(-1.0, param), Acad::eInvalidInput);
    EXPECT_EQ(curve->getParamAtDist(arcLength(200.0) + 1.0, param), Acad::eInvalidInput);
    ASSERT_EQ(curve->getPointAtDist(arcLength(60.0), point), Acad::eOk);
    expectPoint(point, drawing(1060.0, elevation(1060.0)), 1e-6);
    // Outside the curve: the start point.
    ASSERT_EQ(curve->getPointAtDist(-5.0, point), Acad::eOk);
    expectPoint(point, drawing(1000.0, 50.0));

    // The tangent (1, 0.03) at the start, as a drawing direction of unit station/elevation length.
    AcGeVector3d derivative;
    // The unit vector is formed in the station/elevation plane and its components are then scaled
    // by 0.5 and 5. The result isn't of unit length in the drawing, so callers who need a drawing
    // direction must normalise it themselves.
    ASSERT_EQ(curve->getFirstDeriv(0.0, derivative), Acad::eOk);
    const double n = std::sqrt(1.0 + 0.03 * 0.03);
    EXPECT_NEAR(derivative.x, kH / n, 1e-12);
    EXPECT_NEAR(derivative.y, 0.03 * kV / n, 1e-12);
    // The overload by point finds the parameter first. At the vertex the grade is 0.03 - 0.0002 *
    // 150 = 0, so the direction is level.
    ASSERT_EQ(curve->getFirstDeriv(drawing(1150.0, 52.25), derivative), Acad::eOk);
    EXPECT_NEAR(derivative.y, 0.0, 1e-9);
    EXPECT_EQ(curve->getSecondDeriv(0.0, derivative), Acad::eNotImplementedYet);

    // The point stands straight above the vertex. The tangent there is level, so the perpendicular
    // foot is the same in the drawing and in the unequally scaled station plane.
    ASSERT_EQ(curve->getClosestPointTo(drawing(1150.0, 58.0), point), Acad::eOk);
    expectPoint(point, drawing(1150.0, 52.25), 1e-6);
    // With extension allowed the parabola continues past station 1200. The point at 1250 has
    // elevation 51.25 on that continuation, so it is its own nearest point.
    ASSERT_EQ(curve->getClosestPointTo(drawing(1250.0, elevation(1250.0)), point, Adesk::kTrue), Acad::eOk);
    expectPoint(point, drawing(1250.0, elevation(1250.0)), 1e-6);

    AcGePlane plane;
    // Preset to a value other than the expected one, so the check proves that getPlane wrote its
    // answer.
    AcDb::Planarity planarity = AcDb::kNonPlanar;
    ASSERT_EQ(curve->getPlane(plane, planarity), Acad::eOk);
    EXPECT_EQ(planarity, AcDb::kLinear);
    EXPECT_TRUE(plane.normal().isParallelTo(AcGeVector3d::kZAxis));
    EXPECT_TRUE(curve->isPlanar());
    EXPECT_FALSE(curve->isClosed());
    double area = 0.0;
    EXPECT_EQ(curve->getArea(area), Acad::eNotImplementedYet);
    AcDbVoidPtrArray offsets;
    EXPECT_EQ(curve->getOffsetCurves(1.0, offsets), Acad::eNotImplementedYet);
    EXPECT_TRUE(offsets.isEmpty());
}

TEST_F(ParabolicDrawTest, MovesTranslateInTheViewAndRotationsChangeNothing)
{
    const AcDbObjectId id = addCrest();
    AcDbObjectPointer<Parabolic> curve(id, AcDb::kForWrite);
    // (10, 5) in the drawing is 20 stations and 1 elevation unit.
    ASSERT_EQ(curve->transformBy(AcGeMatrix3d::translation(AcGeVector3d(10.0, 5.0, 0.0))), Acad::eOk);
    expectPoint(curve->startStationElevation(), 1020.0, 51.0);
    // Exact equality is meant here: a translation moves the start point and must not recompute the
    // grades or the length.
    EXPECT_EQ(curve->startGrade(), 0.03);
    EXPECT_EQ(curve->lengthProj(), 200.0);
    // A quarter turn about a point away from the curve would displace every point if it were
    // applied. The call reports success all the same, so a caller can't tell from the status that
    // the rotation was ignored.
    ASSERT_EQ(curve->transformBy(AcGeMatrix3d::rotation(std::acos(-1.0) / 2.0, AcGeVector3d::kZAxis,
                                                        AcGePoint3d(300.0, 100.0, 0.0))),
              Acad::eOk);
    expectPoint(curve->startStationElevation(), 1020.0, 51.0);
    EXPECT_EQ(curve->endGrade(), -0.01);
}

TEST_F(ParabolicDrawTest, SplitPiecesReproduceTheCurveAndKeepViewAndFixings)
{
    const AcDbObjectId id = addCrest();
    {
        // The values differ from what a new curve would get, so a piece that failed to copy them
        // shows up below. The block closes the curve before it is opened again for reading.
        AcDbObjectPointer<Parabolic> curve(id, AcDb::kForWrite);
        curve->setBlockByType(Parabolic::kRadius, 1);
        curve->setArrowVisible(0);
        curve->setSegmentCount(40);
    }
    AcDbObjectPointer<Parabolic> curve(id, AcDb::kForRead);
    struct Case
    {
        AcGeDoubleArray params;
        std::vector<double> ends;
    };
    const auto params = [](std::initializer_list<double> values) {
        AcGeDoubleArray array;
        for (double v : values)
            array.append(v);
        return array;
    };
    // The cases fix how the parameters are treated. Unsorted values are sorted: 150 and 50 give
    // 1000-1050-1150-1200. A repeated value cuts once. No value gives one piece, the whole curve.
    // Values at the start or outside the range, such as -5, 0 and 250, cut nothing and raise no
    // error.
    const Case cases[] = {
        {params({150.0, 50.0}), {1050.0, 1150.0, 1200.0}},
        {params({100.0, 100.0}), {1100.0, 1200.0}},
        {params({}), {1200.0}},
        {params({-5.0, 0.0, 250.0}), {1200.0}},
    };
    for (const Case& c : cases)
    {
        AcDbVoidPtrArray pieces;
        ASSERT_EQ(curve->getSplitCurves(c.params, pieces), Acad::eOk);
        ASSERT_EQ(pieces.length(), static_cast<int>(c.ends.size()));
        // The station where the next piece must begin. It advances to each piece's end, so a gap,
        // an overlap or a wrong order between the pieces fails the start check.
        double station = 1000.0;
        for (int i = 0; i < pieces.length(); ++i)
        {
            // The pieces are new objects that the caller owns; the smart pointer frees each one
            // after its checks.
            std::unique_ptr<Parabolic> piece(Parabolic::cast(static_cast<AcRxObject*>(pieces[i])));
            ASSERT_NE(piece, nullptr);
            expectPoint(piece->startStationElevation(), station, elevation(station), 1e-9);
            expectPoint(piece->endStationElevation(), c.ends[i], elevation(c.ends[i]), 1e-9);
            // The grade falls by 0.0002 per station, so the pieces that begin at 1050 and 1150
            // start with grades 0.02 and 0. Together with both end points this pins each piece to
            // the original parabola.
            EXPECT_NEAR(piece->startGrade(), 0.03 - 0.0002 * (station - 1000.0), 1e-12);
            EXPECT_EQ(piece->ownerView(), m_viewId);
            EXPECT_EQ(piece->blockByType(Parabolic::kRadius), 1);
            EXPECT_EQ(piece->isArrowVisible(), 0);
            EXPECT_EQ(piece->segmentCount(), 40);
            station = c.ends[i];
        }
    }
    // By drawing points: the parameters of the nearest curve points.
    AcGePoint3dArray points;
    // A point 0.001 above the curve, so it must be brought to the nearest curve point before
    // cutting. The cut is expected within 0.001 station of 1080, not exactly there.
    points.append(drawing(1080.0, elevation(1080.0) + 0.001));
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(curve->getSplitCurves(points, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    for (int i = 0; i < pieces.length(); ++i)
    {
        std::unique_ptr<Parabolic> piece(Parabolic::cast(static_cast<AcRxObject*>(pieces[i])));
        // The first piece is checked at its end and the second at its start, since both meet at
        // the cut.
        EXPECT_NEAR(i == 0 ? piece->endStation() : piece->startStation(), 1080.0, 1e-3);
    }
}

TEST_F(ParabolicDrawTest, ExtendingFollowsTheParabola)
{
    const AcDbObjectId id = addCrest();
    AcDbObjectPointer<Parabolic> curve(id, AcDb::kForWrite);
    // Parameter 100 lies inside the curve, and extending never shortens: it is refused. Parameter
    // -10 lies before the start, so it moves the start to station 990, with elevation 50 - 0.3 -
    // 0.01 = 49.69 and grade 0.03 + 0.002 = 0.032.
    EXPECT_EQ(curve->extend(100.0), Acad::eInvalidInput);
    ASSERT_EQ(curve->extend(-10.0), Acad::eOk);
    expectPoint(curve->startStationElevation(), 990.0, elevation(990.0), 1e-9);
    EXPECT_NEAR(curve->lengthProj(), 210.0, 1e-12);
    EXPECT_NEAR(curve->startGrade(), 0.032, 1e-12);
    // The far end stays where it was; the length grows from 200 to 210 at the start side alone.
    expectPoint(curve->endStationElevation(), 1200.0, 52.0, 1e-9);

    const AcGePoint3d beyond = drawing(1230.0, elevation(1230.0));
    // The flag names the end to move, true for the start. Three refusals follow: a point past the
    // end offered for the start, a point 1 elevation unit off the parabola, and a point within the
    // curve.
    EXPECT_EQ(curve->extend(Adesk::kTrue, beyond), Acad::eInvalidInput);
    EXPECT_EQ(curve->extend(Adesk::kFalse, drawing(1230.0, elevation(1230.0) + 1.0)), Acad::eInvalidInput);
    EXPECT_EQ(curve->extend(Adesk::kFalse, drawing(1100.0, elevation(1100.0))), Acad::eInvalidInput);
    ASSERT_EQ(curve->extend(Adesk::kFalse, beyond), Acad::eOk);
    expectPoint(curve->endStationElevation(), 1230.0, elevation(1230.0), 1e-8);
    ASSERT_EQ(curve->extend(Adesk::kTrue, drawing(980.0, elevation(980.0))), Acad::eOk);
    expectPoint(curve->startStationElevation(), 980.0, elevation(980.0), 1e-8);
    // The two extensions add up: from 980 to 1230 is 250. Both points were taken from the
    // reference parabola, so the end grades follow it as well.
    EXPECT_NEAR(curve->lengthProj(), 250.0, 1e-8);
}

TEST_F(ParabolicDrawTest, ExtentsHoldTheEndsAndTheVertexOnlyWithinTheCurve)
{
    struct Case
    {
        double g1, g2, top;
    };
    // The crest reaches its vertex; 0.03 -> 0.01 has it beyond its end; equal grades have none.
    const Case cases[] = {{0.03, -0.01, 52.25}, {0.03, 0.01, 54.0}, {0.02, 0.02, 54.0}};
    for (const Case& c : cases)
    {
        const AcDbObjectId id = addCrest(c.g1, c.g2);
        AcDbObjectPointer<Parabolic> curve(id, AcDb::kForRead);
        AcDbExtents extents;
        ASSERT_EQ(curve->getGeomExtents(extents), Acad::eOk);
        expectPoint(extents.minPoint(), drawing(1000.0, 50.0));
        // The right and upper bounds are checked one coordinate at a time, because the top may
        // belong to the vertex while the right side belongs to the end.
        EXPECT_NEAR(extents.maxPoint().x, drawing(1200.0, 0.0).x, 1e-9) << c.g1 << " " << c.g2;
        EXPECT_NEAR(extents.maxPoint().y, drawing(0.0, c.top).y, 1e-9) << c.g1 << " " << c.g2;
    }
}

TEST_F(ParabolicDrawTest, IntersectionsAreFoundInStationElevationAndAnsweredInTheDrawing)
{
    const AcDbObjectId id = addCrest();
    AcDbObjectPointer<Parabolic> curve(id, AcDb::kForRead);
    // A level line at elevation 51 meets the crest once, where 0.0001 t^2 - 0.03 t + 1 = 0.
    const double t = (0.03 - std::sqrt(0.0009 - 0.0004)) / 0.0002;
    AcDbLine line(drawing(900.0, 51.0), drawing(1300.0, 51.0));
    AcGePoint3dArray points;
    ASSERT_EQ(curve->intersectWith(&line, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    expectPoint(points[0], drawing(1000.0 + t, 51.0), 1e-6);
    // Another parabola: the same crest a little higher crosses nowhere; a sag crosses twice.
    const AcDbObjectId sagId = addEntity(new Parabolic(AcGePoint2d(1000.0, 51.0), -0.01, 0.03, 200.0), m_viewId);
    AcDbObjectPointer<Parabolic> sag(sagId, AcDb::kForRead);
    // Emptied so that the count below belongs to this call alone.
    points.setLogicalLength(0);
    ASSERT_EQ(curve->intersectWith(sag.object(), AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    for (const AcGePoint3d& p : points)
    {
        const AcGePoint2d onCurve = stEl(p);
        EXPECT_NEAR(onCurve.y, elevation(onCurve.x), 1e-6);
    }
    // Entities of other classes give nothing.
    AcDbCircle circle(drawing(1100.0, 52.0), AcGeVector3d::kZAxis, 30.0);
    points.setLogicalLength(0);
    ASSERT_EQ(curve->intersectWith(&circle, AcDb::kOnBothOperands, points), Acad::eOk);
    EXPECT_TRUE(points.isEmpty());
}

// ---- Drawing and models ----

TEST_F(ParabolicDrawTest, DrawsClippedSegmentsAndAThreeSidedArrow)
{
    const AcDbObjectId id = addCrest();
    AcDbObjectPointer<Parabolic> curve(id, AcDb::kForRead);
    const vdhost::GiDisplayList list = drawnEntity(*curve);
    // 102 samples give 101 segments, then the arrow's three sides.
    ASSERT_EQ(list.size(), 104u);
    for (const vdhost::GiPrimitive& primitive : list)
    {
        // Each segment is a primitive of its own with two points. Later tests rely on this when
        // they count segments after clipping.
        EXPECT_EQ(primitive.kind, vdhost::GiPrimitive::kPolyline);
        ASSERT_EQ(primitive.points.size(), 2u);
    }
    expectPoint(list[0].points[0], drawing(1000.0, 50.0));
    expectPoint(list[100].points[1], drawing(1200.0, 52.0));
    for (std::size_t i = 0; i < 101; ++i)
    {
        const AcGePoint2d p = stEl(list[i].points[0]);
        // The samples are evenly spaced in station, not in arc length: the step is 200 / 101,
        // about 1.98. Their elevations lie on the parabola, so the drawing deviates from it just
        // between samples.
        EXPECT_NEAR(p.x, 1000.0 + 200.0 * static_cast<double>(i) / 101.0, 1e-9);
        EXPECT_NEAR(p.y, elevation(p.x), 1e-9);
    }
    // The arrow: its tip on the curve just ahead of the middle of the arc length, 8.5 % of the
    // arc length from the middle of its base, the triangle closed.
    const double f = arcLength(200.0);
    // The arrow follows the 101 segments: side 101 leaves the tip, 102 is the base and 103 returns
    // to the tip.
    const AcGePoint2d tip = stEl(list[101].points[0]);
    EXPECT_NEAR(tip.y, elevation(tip.x), 1e-6);
    EXPECT_GT(tip.x, 1100.0);
    EXPECT_LT(tip.x, 1110.0);
    const AcGePoint3d baseCentre = list[102].points[0] + (list[102].points[1] - list[102].points[0]) / 2.0;
    // Measured after conversion to the station plane: 0.085 * 200.02 is about 17.0 stations. In
    // drawing units the same arrow would have another length, because the scales differ.
    EXPECT_NEAR(tip.distanceTo(stEl(baseCentre)), 0.085 * f, 1e-3);
    expectPoint(list[102].points[0], list[101].points[1]);
    expectPoint(list[103].points[0], list[102].points[1]);
    expectPoint(list[103].points[1], list[101].points[0]);
    // For a regeneration type that is not valid the curve must add nothing to the list.
    EXPECT_TRUE(drawnEntity(*curve, eAcGiRegenTypeInvalid).empty());
}

TEST_F(ParabolicDrawTest, ClipsToTheWindowAndDrawsNothingWithBreaksOrWithoutArrow)
{
    const AcDbObjectId id = addCrest();
    {
        AcDbObjectPointer<Parabolic> curve(id, AcDb::kForWrite);
        // Without the arrow its three sides go and the 101 curve segments remain, which gives the
        // plain count to compare with the clipped one.
        curve->setArrowVisible(0);
    }
    {
        AcDbObjectPointer<Parabolic> curve(id, AcDb::kForRead);
        EXPECT_EQ(drawnEntity(*curve).size(), 101u);
    }
    // The window's top at 52: what lies above is cut away.
    {
        AcDbObjectPointer<VdDbProfileView> view(m_viewId, AcDb::kForWrite);
        // The crest passes elevation 52 at parameter 100 and comes back to it at its end, so the
        // second half lies above the new top and about half of the segments should survive.
        view->setStationElevation(900.0, 40.0, 1300.0, 52.0);
    }
    {
        AcDbObjectPointer<Parabolic> curve(id, AcDb::kForRead);
        const vdhost::GiDisplayList list = drawnEntity(*curve);
        EXPECT_LT(list.size(), 101u);
        EXPECT_GT(list.size(), 30u);
        // Checks the end points too, not just the number of segments: a segment that crosses the
        // top has to be cut at the edge, so none of its points may lie higher.
        for (const vdhost::GiPrimitive& primitive : list)
            for (const AcGePoint3d& p : primitive.points)
                EXPECT_LE(p.y, drawing(0.0, 52.0).y + 1e-9);
    }
    {
        AcDbObjectPointer<VdDbProfileView> view(m_viewId, AcDb::kForWrite);
        // With this switch on, the view makes the curve draw nothing and offer no grips, and
        // getGripPoints says so with a status that isn't eOk. Callers must expect that status from
        // a curve that is otherwise valid.
        view->setUseFaults(1);
    }
    AcDbObjectPointer<Parabolic> curve(id, AcDb::kForRead);
    EXPECT_TRUE(drawnEntity(*curve).empty());
    OfferedGrips offered(*curve);
    EXPECT_EQ(curve->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eNotImplementedYet);
    EXPECT_TRUE(offered.grips.isEmpty());
    // Without a view: nothing either.
    Parabolic loose(AcGePoint2d(1000.0, 50.0), 0.03, -0.01, 200.0);
    EXPECT_TRUE(drawnEntity(loose).empty());
    AcArray<void*> entities;
    EXPECT_FALSE(loose.model2d(entities));
    EXPECT_FALSE(loose.model3d(entities));
    AcGePoint3dArray samples;
    samples.append(AcGePoint3d(1.0, 2.0, 3.0));
    loose.getSampleAcadPointsByProj(3, samples);
    EXPECT_EQ(samples.length(), 1);
}

TEST_F(ParabolicDrawTest, PlainPolylinesHoldSegmentCountPlusTwoVerticesOnTheCurve)
{
    const AcDbObjectId id = addCrest();
    {
        AcDbObjectPointer<Parabolic> curve(id, AcDb::kForWrite);
        // A colour other than the default, so that its transfer to the polyline can be seen.
        curve->setColorIndex(3);
    }
    AcDbObjectPointer<Parabolic> curve(id, AcDb::kForRead);
    AcArray<void*> entities;
    entities.append(nullptr); // an entry of the caller's stays: the polyline is appended after it
    ASSERT_TRUE(curve->model2d(entities));
    ASSERT_EQ(entities.length(), 2);
    EXPECT_EQ(entities[0], nullptr);
    // The caller owns what was appended. The smart pointer takes the polyline, and the array keeps
    // a plain pointer to it that the later comparison uses.
    std::unique_ptr<AcDbPolyline> polyline(AcDbPolyline::cast(static_cast<AcRxObject*>(entities[1])));
    ASSERT_NE(polyline, nullptr);
    ASSERT_EQ(polyline->numVerts(), 102u);
    EXPECT_EQ(polyline->colorIndex(), 3);
    EXPECT_EQ(polyline->linetypeId(), db->continuousLinetype());
    for (unsigned int i = 0; i < polyline->numVerts(); ++i)
    {
        AcGePoint2d vertex;
        polyline->getPointAt(i, vertex);
        // The polyline's vertices are in drawing coordinates. They are converted back so that each
        // can be compared with the parabola at its own station.
        const AcGePoint2d p = stEl(AcGePoint3d(vertex.x, vertex.y, 0.0));
        EXPECT_NEAR(p.y, elevation(p.x), 1e-9);
    }
    AcGePoint2d first;
    AcGePoint2d last;
    polyline->getPointAt(0, first);
    polyline->getPointAt(101, last);
    expectPoint(AcGePoint3d(first.x, first.y, 0.0), drawing(1000.0, 50.0));
    expectPoint(AcGePoint3d(last.x, last.y, 0.0), drawing(1200.0, 52.0));

    // model3d appends as well: the caller's entry and the 2-D polyline stay.
    ASSERT_TRUE(curve->model3d(entities));
    ASSERT_EQ(entities.length(), 3);
    EXPECT_EQ(entities[1], polyline.get());
    std::unique_ptr<AcDb3dPolyline> spatial(AcDb3dPolyline::cast(static_cast<AcRxObject*>(entities[2])));
    ASSERT_NE(spatial, nullptr);
    EXPECT_EQ(spatial->linetypeId(), db->continuousLinetype());
    double endParam = 0.0;
    ASSERT_EQ(spatial->getEndParam(endParam), Acad::eOk);
    // A polyline's parameter counts its segments, so the end parameter 101 means 102 vertices, the
    // same as in the plane version.
    EXPECT_EQ(endParam, 101.0);
    AcGePoint3d end;
    ASSERT_EQ(spatial->getEndPoint(end), Acad::eOk);
    expectPoint(end, drawing(1200.0, 52.0));
}

// ---- Grips ----

TEST_F(ParabolicDrawTest, OffersEightGripsWithTheirPlacesGlyphsAndTooltips)
{
    const AcDbObjectId id = addCrest();
    AcDbObjectPointer<Parabolic> curve(id, AcDb::kForRead);
    OfferedGrips offered(*curve);
    ASSERT_EQ(curve->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    // The fixed order in this table is part of the check: the point grips 4, 5 and 6 come first,
    // then the two sliding grips, the move grip and the two grade grips.
    ASSERT_EQ(offered.grips.length(), 8);
    const AcGePoint3d p0 = drawing(1000.0, 50.0);
    // The curve's point at the middle station. The elevation is 50 + 3 - 1 = 52, whereas the move
    // grip sits on the middle of the chord at (1100, 51).
    const AcGePoint3d p1 = drawing(1100.0, 52.0);
    const AcGePoint3d p2 = drawing(1200.0, 52.0);
    // The tangents' drawing images, unit length, times g.
    const AcGeVector3d d0 = AcGeVector3d(kH, 0.03 * kV, 0.0).normal() * kG;
    const AcGeVector3d d2 = AcGeVector3d(kH, -0.01 * kV, 0.0).normal() * kG;
    struct Expected
    {
        int kind;
        const wchar_t* toolTip;
        AcGePoint3d point;
        AcGeVector3d direction;
        int glyph;
        // The way the glyph points. The sliding grips follow the outward tangent, and the grade
        // grips use that direction turned a quarter counterclockwise: the start's outward (-d0.x,
        // -d0.y) becomes (d0.y, -d0.x).
        AcGeVector2d orientation;
    };
    const AcGeVector3d none(0.0, 0.0, 0.0);
    const AcGeVector2d x = AcGeVector2d::kXAxis;
    const Expected expected[] = {
        {4, L"Изменить положение начальной точки кривой", p0, none, 1, x},
        {5, L"Изменить положение конечной точки кривой", p2, none, 1, x},
        {6, L"Изменить положение средней точки кривой", p1, none, 1, x},
        {1, L"Перемещение начальной точки по кривой", p0 - d0 * 2.0, -d0, 4, AcGeVector2d(-d0.x, -d0.y)},
        {2, L"Перемещение конечной точки по кривой", p2 + d2 * 2.0, d2, 4, AcGeVector2d(d2.x, d2.y)},
        {3, L"Переместить кривую", drawing(1100.0, 51.0), none, 0, x},
        {7, L"Изменить уклон в начальной точке кривой", p0 - d0 * 6.0, -d0, 5, AcGeVector2d(d0.y, -d0.x)},
        {8, L"Изменить уклон в конечной кривой", p2 + d2 * 6.0, d2, 5, AcGeVector2d(-d2.y, d2.x)},
    };
    for (int i = 0; i < 8; ++i)
    {
        const Expected& row = expected[i];
        AcDbGripData* grip = offered.grips[i];
        EXPECT_EQ(offered.record(i)->kind(), row.kind) << i;
        EXPECT_EQ(std::wstring(grip->toolTipFunc()(grip)), row.toolTip) << i;
        expectPoint(grip->gripPoint(), row.point);
        // The record keeps the outward direction with length g. Drags and dimensions start from
        // it, so a wrong length would move their results as well.
        EXPECT_NEAR(offered.record(i)->direction().x, row.direction.x, 1e-12) << i;
        EXPECT_NEAR(offered.record(i)->direction().y, row.direction.y, 1e-12) << i;
        EXPECT_EQ(grip->hoverDimensionFunc(), &Parabolic::dim_gripDimensionFunc);
        EXPECT_EQ(grip->hotGripDimensionFunc(), &Parabolic::dim_gripDimensionFunc);
        // What the grip draws is the glyph of its kind in its orientation.
        vdhost::GiDisplayList ours;
        // One list takes what the grip's own function draws, the other what the glyph function
        // draws when called directly with the expected glyph and orientation. The two must agree
        // point for point.
        vdhost::GiDisplayList direct;
        {
            vdhost::GiDisplayContext context(ours);
            EXPECT_TRUE(grip->worldDraw()(grip, &context.worldDraw(), id, AcDbGripOperations::kHotGrip, nullptr, 5.0));
        }
        {
            vdhost::GiDisplayContext context(direct);
            vdobGripWorldDraw(row.glyph, grip, &context.worldDraw(), id, AcDbGripOperations::kHotGrip, nullptr,
                              5.0, row.orientation.normal());
        }
        ASSERT_EQ(ours.size(), direct.size()) << i;
        for (std::size_t j = 0; j < ours.size(); ++j)
            for (std::size_t k = 0; k < ours[j].points.size() && k < direct[j].points.size(); ++k)
                expectPoint(ours[j].points[k], direct[j].points[k], 1e-9);
    }
    // A record of another kind draws nothing of its own.
    VdPfGripData stranger;
    // The curve's own kinds run from 1 to 8. For a kind outside them the function answers false
    // and doesn't fall back to some glyph.
    stranger.setKind(9);
    AcDbGripData grip(drawing(0.0, 0.0), &stranger);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    EXPECT_FALSE(Parabolic::grip_worldDraw(&grip, &context.worldDraw(), id, AcDbGripOperations::kHotGrip, nullptr, 5.0));
}

TEST_F(ParabolicDrawTest, RecordsNeverReleasedByTheHostGoWithTheCurve)
{
    // The leak checker of the sanitizer build finds any record or dimension left behind.
    const AcDbObjectId id = addCrest();
    // This curve is never added to the database, so the test itself deletes it. Its view has to be
    // set by hand, since without one there would be no grips.
    auto* copy = new Parabolic(AcGePoint2d(1000.0, 50.0), 0.03, -0.01, 200.0);
    copy->setOwnerView(m_viewId);
    AcDbGripDataPtrArray grips;
    ASSERT_EQ(copy->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    ASSERT_EQ(grips.length(), 8);
    // A dimension made on the curve in the drawing is kept by the copy's record until the
    // record goes.
    AcDbDimDataPtrArray shown;
    // The id names the curve that is measured, but the grip's application data is the copy's
    // record, and that record is what keeps the dimension.
    Parabolic::dim_gripDimensionFunc(grips[0], id, 1.0, shown);
    EXPECT_EQ(shown.length(), 1);
    // The grips are deleted with no gripStatus call, so the records are still held by the copy.
    // Deleting the copy must then free the records and the dimension.
    for (AcDbGripData* grip : grips)
        delete grip;
    delete copy;
}

TEST_F(ParabolicDrawTest, DragsReshapeTheCurveByTheirKind)
{
    // The middle up by 1 to (1100, 53): the parabola through (1000, 50), (1100, 53), (1200, 52)
    // has grades 0.05 and -0.03.
    AcDbObjectId id = addCrest();
    // One elevation unit is 5 drawing units. With the ends fixed, a middle rise m = 3 and an end
    // rise h = 2, the grades are (4m - h) / 200 = 0.05 and (3h - 4m) / 200 = -0.03.
    drag(id, {6}, AcGeVector3d(0.0, 1.0 * kV, 0.0));
    {
        AcDbObjectPointer<Parabolic> curve(id, AcDb::kForRead);
        expectPoint(curve->startStationElevation(), 1000.0, 50.0, 1e-9);
        EXPECT_NEAR(curve->startGrade(), 0.05, 1e-12);
        EXPECT_NEAR(curve->endGrade(), -0.03, 1e-12);
        EXPECT_NEAR(curve->lengthProj(), 200.0, 1e-9);
    }
    // The move grip translates: (10, 5) in the drawing is (20, 1).
    id = addCrest();
    drag(id, {3}, AcGeVector3d(10.0, 5.0, 0.0));
    {
        AcDbObjectPointer<Parabolic> curve(id, AcDb::kForRead);
        expectPoint(curve->startStationElevation(), 1020.0, 51.0, 1e-9);
        EXPECT_NEAR(curve->startGrade(), 0.03, 1e-12);
        EXPECT_NEAR(curve->endGrade(), -0.01, 1e-12);
    }
    // Past their neighbours the point grips stay: the start beyond the middle station, the
    // middle beyond the end.
    for (const auto& [kind, offset] : {std::pair{4, AcGeVector3d(110.0 * kH, 0.0, 0.0)},
                                       std::pair{6, AcGeVector3d(120.0 * kH, 0.0, 0.0)},
                                       std::pair{5, AcGeVector3d(-100.0 * kH, 0.0, 0.0)}})
    {
        id = addCrest();
        // The start would go to 1110, past the middle at 1100; the middle to 1220, past the end at
        // 1200; the end to 1100, exactly onto the middle. The last case shows that equal stations
        // are refused too, which keeps the three points usable for a parabola.
        drag(id, {kind}, offset);
        AcDbObjectPointer<Parabolic> curve(id, AcDb::kForRead);
        expectPoint(curve->startStationElevation(), 1000.0, 50.0, 1e-9);
        EXPECT_NEAR(curve->startGrade(), 0.03, 1e-12) << kind;
        EXPECT_NEAR(curve->endGrade(), -0.01, 1e-12) << kind;
        EXPECT_NEAR(curve->lengthProj(), 200.0, 1e-9) << kind;
    }
    // A zero drag changes nothing.
    id = addCrest();
    // Six kinds in one call with no offset. The start and length are compared exactly, so even a
    // rounding change from rebuilding the curve would fail.
    drag(id, {1, 2, 3, 6, 7, 8}, AcGeVector3d(0.0, 0.0, 0.0));
    AcDbObjectPointer<Parabolic> curve(id, AcDb::kForRead);
    expectPoint(curve->startStationElevation(), 1000.0, 50.0, 0.0);
    EXPECT_EQ(curve->lengthProj(), 200.0);
}

TEST_F(ParabolicDrawTest, SlidingGripsKeepTheCurveOnItsParabola)
{
    // A sliding drag changes where the curve begins or ends but not the parabola it lies on. The
    // landing station is checked loosely, within 0.5, and the elevations tightly.
    const AcDbObjectId id = addCrest();
    drag(id, {1}, AcGeVector3d(-20.0 * kH, 0.0, 0.0));
    {
        AcDbObjectPointer<Parabolic> curve(id, AcDb::kForRead);
        EXPECT_LT(curve->startStation(), 1000.0);
        EXPECT_NEAR(curve->startStation(), 980.0, 0.5);
        // The new start, two inner stations and the old end all have to fit the original equation.
        // A curve rebuilt from its end points with other grades would fail at the inner ones.
        for (double s : {curve->startStation(), 1050.0, 1150.0, 1200.0})
        {
            AcGePoint2d p;
            curve->pointByStation(s, p);
            EXPECT_NEAR(p.y, elevation(s), 1e-9) << s;
        }
        expectPoint(curve->endStationElevation(), 1200.0, 52.0, 1e-9);
    }
    // The second drag works on the curve already lengthened at its start, and the block above has
    // closed it. The end moves back by about 50 stations to 1150.
    drag(id, {2}, AcGeVector3d(-50.0 * kH, 0.0, 0.0));
    AcDbObjectPointer<Parabolic> curve(id, AcDb::kForRead);
    EXPECT_NEAR(curve->endStation(), 1150.0, 0.5);
    EXPECT_NEAR(curve->endElevation(), elevation(curve->endStation()), 1e-9);
    // At the new end the grade is close to 0, as the vertex of the crest is at 1150.
    EXPECT_NEAR(curve->endGrade(), 0.03 - 0.0002 * (curve->endStation() - 1000.0), 1e-9);
}

TEST_F(ParabolicDrawTest, GradeGripsTurnTheTangentThroughTheDraggedGripKeepingBothEnds)
{
    const AcDbObjectId id = addCrest();
    AcGePoint3d grip;
    {
        AcDbObjectPointer<Parabolic> curve(id, AcDb::kForRead);
        OfferedGrips offered(*curve);
        ASSERT_EQ(curve->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
        // The grip's place has to be read before the drag: afterwards the tangent has turned and
        // the grip is offered elsewhere.
        grip = offered.grips[offered.indexOf(7)]->gripPoint();
    }
    const AcGeVector3d offset(0.0, -2.0, 0.0);
    drag(id, {7}, offset);
    {
        // The new start tangent runs from the start through the dragged grip.
        AcDbObjectPointer<Parabolic> curve(id, AcDb::kForRead);
        const AcGePoint2d moved = stEl(grip + offset);
        // The grade is taken in the station plane, not from the drawing. The grip starts about 23
        // stations before the start; 2 drawing units down are 0.4 in elevation, so the grade rises
        // from 0.03 to about 0.047.
        EXPECT_NEAR(curve->startGrade(), (moved.y - 50.0) / (moved.x - 1000.0), 1e-12);
        expectPoint(curve->startStationElevation(), 1000.0, 50.0, 1e-9);
        expectPoint(curve->endStationElevation(), 1200.0, 52.0, 1e-9);
    }
    // Dragged so that the tangent stands vertical: the default curve, for either grade grip,
    // never a grade that is not finite.
    for (int kind : {7, 8})
    {
        const AcDbObjectId other = addCrest();
        AcDbObjectPointer<Parabolic> curve(other, AcDb::kForWrite);
        OfferedGrips offered(*curve);
        ASSERT_EQ(curve->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
        const VdPfGripData* record = offered.record(offered.indexOf(kind));
        // The grip stands 6 times its direction away from the end point. Taking back just the
        // horizontal part puts it exactly above or below that point, where the station difference
        // is 0 and a grade would mean division by zero.
        const AcGeVector3d vertical(-6.0 * record->direction().x, 7.0, 0.0);
        AcDbVoidPtrArray moved;
        moved.append(const_cast<VdPfGripData*>(record));
        ASSERT_EQ(curve->moveGripPointsAt(moved, vertical, 0), Acad::eOk);
        // The fallback replaces the whole curve, not just the grade: start (0, 0), grades 0 and 1,
        // length 1. The drag still reports success.
        expectPoint(curve->startStationElevation(), 0.0, 0.0, 0.0);
        EXPECT_EQ(curve->startGrade(), 0.0) << kind;
        EXPECT_EQ(curve->endGrade(), 1.0) << kind;
        EXPECT_EQ(curve->lengthProj(), 1.0) << kind;
    }
}

class ParabolicDimensionTest : public ParabolicDrawTest
{
protected:
    void SetUp() override
    {
        // The base comes first, as it builds the drawing and the view. The display formats are set
        // after it, because the texts compared in these tests depend on them.
        ParabolicDrawTest::SetUp();
        // Grades in per cent with three decimals, distances in metres with two.
        VdStValueGrade* grade = vdstSettingsValue(VdSt::kValueGrade, nullptr, nullptr)->asGrade();
        ASSERT_NE(grade, nullptr);
        grade->setFormat(VdSt::kGradeFormatPercent);
        grade->setPrecision(VdSt::kPrecision3);
        VdStValueDistance* distance = vdstSettingsValue(VdSt::kValueDistance, nullptr, nullptr)->asDistance();
        ASSERT_NE(distance, nullptr);
        distance->setUnit(VdSt::kDistanceMeter);
        distance->setPrecision(VdSt::kPrecision2);
    }
};

TEST_F(ParabolicDimensionTest, HoveredGripsShowRadiusGradeOrDistance)
{
    const AcDbObjectId id = addCrest();
    AcDbObjectPointer<Parabolic> curve(id, AcDb::kForRead);
    OfferedGrips offered(*curve);
    ASSERT_EQ(curve->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    // Taken while the curve is still open. After the close below, the dimension function has just
    // the id by which to reach the curve.
    const AcGePoint3d centre = vdpfGetAcadPoint(curve->centerStationElevation(), m_viewId);
    curve.close();
    // The offset from an end point to its grade grip: the direction has length g = 2, so six times
    // it is 12 drawing units.
    const auto direction6 = [&](int kind) {
        const VdPfGripData* record = offered.record(offered.indexOf(kind));
        return AcGeVector3d(record->direction().x, record->direction().y, 0.0) * 6.0;
    };
    struct Expected
    {
        int kind;
        const wchar_t* text;
        AcGePoint3d x1, x2;
    };
    // The radius is 200 / (0.03 + 0.01) = 5000, shown between the gripped point and the centre.
    // The move grip hasn't been dragged, so both of its points coincide and it shows 0.00. Grades
    // appear in per cent with their sign, along the line from the end point to the grip.
    const Expected expected[] = {
        {4, L"5000.00", drawing(1000.0, 50.0), centre},
        {5, L"5000.00", drawing(1200.0, 52.0), centre},
        {6, L"5000.00", drawing(1100.0, 52.0), centre},
        {3, L"0.00", drawing(1100.0, 51.0), drawing(1100.0, 51.0)},
        {7, L"3.000", drawing(1000.0, 50.0), drawing(1000.0, 50.0) + direction6(7)},
        {8, L"-1.000", drawing(1200.0, 52.0), drawing(1200.0, 52.0) + direction6(8)},
    };
    for (const Expected& row : expected)
    {
        AcDbGripData* grip = offered.grips[offered.indexOf(row.kind)];
        AcDbDimDataPtrArray shown;
        Parabolic::dim_gripDimensionFunc(grip, id, 1.0, shown);
        ASSERT_EQ(shown.length(), 1) << row.kind;
        const AcDbDimData* data = shown[0];
        EXPECT_EQ(text(data), row.text) << row.kind;
        EXPECT_TRUE(data->isDimFocal());
        EXPECT_TRUE(data->isDimEditable());
        // A zero value stays visible, as the move grip's 0.00 needs.
        EXPECT_FALSE(data->isDimHideIfValueIsZero());
        // The dimension carries the grip's own record. A typed value later finds its grip kind
        // through this pointer, so it must be the same object and not a copy.
        EXPECT_EQ(data->appData(), grip->appData());
        EXPECT_EQ(data->ownerId(), id);
        EXPECT_EQ(data->dimValueFunc(), &Parabolic::dim_setDimValueFunc);
        const auto* aligned = AcDbAlignedDimension::cast(data->dimension());
        ASSERT_NE(aligned, nullptr);
        EXPECT_TRUE(aligned->isDynamicDimension());
        expectPoint(aligned->xLine1Point(), row.x1, 1e-7);
        expectPoint(aligned->xLine2Point(), row.x2, 1e-7);
        // A second hover replaces (and frees) the first.
        AcDbDimDataPtrArray again;
        Parabolic::dim_gripDimensionFunc(grip, id, 1.0, again);
        const auto* record = static_cast<const VdPfGripData*>(grip->appData());
        // The record holds one dimension at a time. Pointers from the first hover are dead after
        // the second, so the array filled first must not be read again.
        ASSERT_EQ(record->dimDataCount(), 1);
        EXPECT_EQ(record->dimDataAt(0), again[0]);
    }
    // The sliding grips show no dimension.
    for (int kind : {1, 2})
    {
        AcDbDimDataPtrArray shown;
        Parabolic::dim_gripDimensionFunc(offered.grips[offered.indexOf(kind)], id, 1.0, shown);
        EXPECT_TRUE(shown.isEmpty());
    }
    {
        AcDbObjectPointer<Parabolic> open(id, AcDb::kForRead);
        // This status releases the dimensions alone. The records and grips stay valid, which the
        // loop below uses to read their counts.
        open->gripStatus(AcDb::kDimDataToBeDeleted);
    }
    for (int i = 0; i < offered.grips.length(); ++i)
        EXPECT_EQ(offered.record(i)->dimDataCount(), 0);
}

TEST_F(ParabolicDimensionTest, TypedValuesTakeTheSignedGradeShownRadiusAndDistance)
{
    // A typed grade or radius keeps both end points, so the grades must add up to 2 * 2 / 200 =
    // 0.02. Typing 2 per cent at the start leaves 0 for the end, and -2 leaves 0.04. A radius of
    // 10000 asks for a grade change of 200 / 10000 = 0.02, which gives 0.02 and 0.
    struct Case
    {
        const char* what;
        double g1, g2;
        int kind;
        double typed;
        // For the move grip this gives just the direction. The typed 10 is a distance in station
        // units, so (3, 0, 0) with 10 moves the start to station 1010, not by the 6 stations that
        // the offset itself spans.
        AcGeVector3d offset;
        double s0, z0, expectedG1, expectedG2;
    };
    // H = 2 over 200 for the crest; the sag from (1000, 50) with -0.01 and 0.03 also rises 2.
    const Case cases[] = {
        {"start grade of a crest", 0.03, -0.01, 7, 2.0, {}, 1000.0, 50.0, 0.02, 0.0},
        {"start grade of a sag", -0.01, 0.03, 7, -2.0, {}, 1000.0, 50.0, -0.02, 0.04},
        {"end grade of a crest", 0.03, -0.01, 8, -3.0, {}, 1000.0, 50.0, 0.05, -0.03},
        {"end grade of a sag", -0.01, 0.03, 8, 1.0, {}, 1000.0, 50.0, 0.01, 0.01},
        {"radius at the middle", 0.03, -0.01, 6, 10000.0, {}, 1000.0, 50.0, 0.02, 0.0},
        {"distance at the move grip", 0.03, -0.01, 3, 10.0, AcGeVector3d(3.0, 0.0, 0.0), 1010.0, 50.0, 0.03, -0.01},
        {"radius at the start grip is not applied", 0.03, -0.01, 4, 10000.0, {}, 1000.0, 50.0, 0.03, -0.01},
    };
    for (const Case& c : cases)
    {
        const AcDbObjectId id = addCrest(c.g1, c.g2);
        AcDbObjectPointer<Parabolic> curve(id, AcDb::kForWrite);
        OfferedGrips offered(*curve);
        ASSERT_EQ(curve->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
        // Built without a dimension object: the function needs the record, which tells it the grip
        // kind, and the curve is passed in open for write.
        AcDbDimData data(nullptr, id, 0, offered.record(offered.indexOf(c.kind)));
        const AcGeVector3d answered = Parabolic::dim_setDimValueFunc(&data, curve.object(), c.typed, c.offset);
        // The offset comes back unchanged in each case, including the one where the value isn't
        // applied, so the return value doesn't tell whether the curve changed.
        EXPECT_TRUE(answered.isEqualTo(c.offset)) << c.what;
        expectPoint(curve->startStationElevation(), c.s0, c.z0, 1e-9);
        EXPECT_NEAR(curve->startGrade(), c.expectedG1, 1e-12) << c.what;
        EXPECT_NEAR(curve->endGrade(), c.expectedG2, 1e-12) << c.what;
        EXPECT_NEAR(curve->lengthProj(), 200.0, 1e-12) << c.what;
    }
}

// ---- Snaps ----

TEST_F(ParabolicDrawTest, SnapsAreTheParabolasPointsInDrawingCoordinates)
{
    const AcDbObjectId id = addCrest();
    AcDbObjectPointer<Parabolic> curve(id, AcDb::kForRead);
    // Wraps one snap request: pick is the cursor position and last the previously entered point.
    // Fresh arrays on each call keep the results of different modes apart.
    const auto snap = [&](AcDb::OsnapMode mode, const AcGePoint3d& pick, const AcGePoint3d& last) {
        AcGePoint3dArray points;
        AcDbIntArray geomIds;
        EXPECT_EQ(curve->getOsnapPoints(mode, 0, pick, last, AcGeMatrix3d::kIdentity, points, geomIds), Acad::eOk);
        return points;
    };
    const AcGePoint3d far = drawing(1100.0, 58.0);
    AcGePoint3dArray points = snap(AcDb::kOsModeEnd, far, far);
    ASSERT_EQ(points.length(), 2);
    expectPoint(points[0], drawing(1000.0, 50.0));
    expectPoint(points[1], drawing(1200.0, 52.0));
    // The centre mode gives the same point as the middle mode, the curve's point at the middle
    // station, not the centre of curvature.
    for (AcDb::OsnapMode mode : {AcDb::kOsModeMid, AcDb::kOsModeCen})
    {
        points = snap(mode, far, far);
        ASSERT_EQ(points.length(), 1);
        expectPoint(points[0], drawing(1100.0, 52.0));
    }
    for (AcDb::OsnapMode mode : {AcDb::kOsModeNear, AcDb::kOsModeTan})
    {
        // Both modes answer with the curve point nearest to the pick. For the tangent mode the
        // previous point doesn't take part.
        points = snap(mode, drawing(1150.0, 57.0), far);
        ASSERT_EQ(points.length(), 1);
        expectPoint(points[0], drawing(1150.0, 52.25), 1e-6);
    }
    // Perpendicular from a point above the vertex: the vertex itself is a foot.
    points = snap(AcDb::kOsModePerp, far, drawing(1150.0, 60.0));
    // The foot belongs to the previous point, not to the pick. The vertex has to be among the
    // results, at any position in the array, so the test searches for it.
    ASSERT_GE(points.length(), 1);
    bool vertex = false;
    for (const AcGePoint3d& p : points)
        vertex = vertex || p.distanceTo(drawing(1150.0, 52.25)) < 1e-6;
    EXPECT_TRUE(vertex);
    // An unsupported mode succeeds with no points, so callers must look at the array and not just
    // at the status.
    EXPECT_TRUE(snap(AcDb::kOsModeQuad, far, far).isEmpty());
}
} // namespace
} // namespace vdDbProfileEntityCurveParabolicDrawTest
