// The tangent design entity: its quantities by hand for tangents run either way, the grade,
// azimuth and vector edits, the area under it against the trapezoid and triangle formulas, the
// drawing points, closest point and intersections in a view of scales h and k, erasing with its
// view, and filing (version 2 written, version 1 read, newer and version 0 refused, cut streams
// change nothing).

#include "ProfileEntityTestSupport.h"

#include "RefusedReads.h"
#include "VdDbProfileEntityTangent.h"
#include "vdpfFunctions.h"

#include "db/AcDbLine.h"
#include "ge/AcGeMatrix3d.h"
#include "rx/AcRxClass.h"

#include <cmath>
#include <numbers>

namespace vdDbProfileEntityTangentTest
{
namespace
{
using Tangent = VdDbProfileEntityTangent;
// Default slack for computed values; stored coordinates that come back unchanged are compared with
// EXPECT_EQ or a tolerance of 0 instead.
constexpr double kTol = 1e-9;
// The two scales differ on purpose of the checks below: a station unit is 0.5 drawing units and an
// elevation unit is 4, so angles and normals in the drawing are not those in station/elevation.
constexpr double kH = 0.5;
constexpr double kK = 4.0;
const AcGePoint3d kPosition(100.0, 200.0, 0.0);

// The protected edits the grips and the block rules use.
class EditableTangent : public Tangent
{
public:
    using Tangent::azimuth;
    using Tangent::setAzimuth;
    using Tangent::setPointsByVector;
    using Tangent::Tangent;
};

// Both coordinates are reported on a mismatch, since EXPECT_NEAR does not stop the test. A
// tolerance of 0 asks for exact equality, as the filing test does.
void expectPoint(const AcGePoint2d& actual, double x, double y, double tol = kTol)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
}

// Drawing points have gone through the view's scaling, hence the looser default. The z check holds
// them to the plane of the expected point.
void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-8)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// The drawing point of a station/elevation point in the test view.
AcGePoint3d drawing(double station, double elevation)
{
    // The 10 and 20 undo the window's origin at station -10 and elevation -20. Station 0,
    // elevation 0 gives (100 + 10 * 0.5, 200 + 20 * 4) = (105, 280).
    return AcGePoint3d(kPosition.x + (station + 10.0) * kH, kPosition.y + (elevation + 20.0) * kK, 0.0);
}

// Fixture for the cases that need a view or a database; the plain TEST cases work on tangents that
// belong to neither.
class TangentTest : public ProfileEntityTest
{
protected:
    // The scales, position, -10 and -20 must agree with drawing(), which repeats the same mapping
    // by hand; changing one side alone breaks the expected points.
    AcDbObjectId addTestView() const { return addView(kH, kK, kPosition, -10.0, -20.0, 200.0, 30.0); }
};

TEST(VdDbProfileEntityTangent, QuantitiesOfTangentsRunEitherWay)
{
    const struct
    {
        AcGePoint2d start, end;
        // The minima and maxima are sorted whichever way the tangent runs, while the grade keeps
        // the sign of end minus start elevation. The 3-4-5 tangent therefore has grade 40/30
        // forwards and -40/30 reversed, with the same four limits.
        double lengthProj, lengthFull, grade, minStation, maxStation, minElevation, maxElevation;
    } cases[] = {
        {{0.0, 100.0}, {30.0, 140.0}, 30.0, 50.0, 40.0 / 30.0, 0.0, 30.0, 100.0, 140.0},
        // Reversed: the grade divides by the absolute station difference.
        {{30.0, 140.0}, {0.0, 100.0}, 30.0, 50.0, -40.0 / 30.0, 0.0, 30.0, 100.0, 140.0},
        {{10.0, 5.0}, {110.0, 3.0}, 100.0, std::sqrt(10004.0), -0.02, 10.0, 110.0, 3.0, 5.0},
        // Vertical: no grade.
        {{10.0, 5.0}, {10.0, 9.0}, 0.0, 4.0, 0.0, 10.0, 10.0, 5.0, 9.0},
    };
    for (const auto& c : cases)
    {
        const Tangent t(c.start, c.end);
        EXPECT_EQ(t.entityType(), VdDbProfileEntity::kEntityTangent);
        EXPECT_NEAR(t.lengthProj(), c.lengthProj, kTol);
        EXPECT_NEAR(t.lengthFull(), c.lengthFull, kTol);
        EXPECT_NEAR(t.grade(), c.grade, kTol);
        // A straight line has one grade, so the start and end values must equal it exactly, the 0
        // of the vertical row included.
        EXPECT_EQ(t.startGrade(), t.grade());
        EXPECT_EQ(t.endGrade(), t.grade());
        EXPECT_EQ(t.minStation(), c.minStation);
        EXPECT_EQ(t.maxStation(), c.maxStation);
        EXPECT_EQ(t.minElevation(), c.minElevation);
        EXPECT_EQ(t.maxElevation(), c.maxElevation);
        expectPoint(t.center(), (c.start.x + c.end.x) / 2.0, (c.start.y + c.end.y) / 2.0);
    }

    // The default tangent has both points at the origin. The filing test relies on these defaults
    // differing from the values it writes.
    const Tangent standard;
    expectPoint(standard.startStationElevation(), 0.0, 0.0);
    expectPoint(standard.endStationElevation(), 0.0, 0.0);
    EXPECT_EQ(standard.blockType(), Tangent::kBlockMiddlePoint);
    EXPECT_EQ(standard.blockGradeType(), Tangent::kBlockStation);
    EXPECT_EQ(standard.isArrowVisible(), 1);

    const Tangent fromSegment(AcGeLineSeg2d(AcGePoint2d(1.0, 2.0), AcGePoint2d(3.0, 4.0)));
    expectPoint(fromSegment.startStationElevation(), 1.0, 2.0);
    expectPoint(fromSegment.tangent().endPoint(), 3.0, 4.0);

    // Points by station on the segment only; the point on, on the line.
    const Tangent t(AcGePoint2d(0.0, 100.0), AcGePoint2d(30.0, 140.0));
    // Station 15 is halfway along 0 to 30, so the elevation is 100 + 15 * 40 / 30 = 120. Station
    // 31 lies past the end: the call fails and the output keeps the earlier (15, 120).
    AcGePoint2d point(-1.0, -1.0);
    ASSERT_EQ(t.pointByStation(15.0, point), Acad::eOk);
    expectPoint(point, 15.0, 120.0);
    EXPECT_EQ(t.pointByStation(31.0, point), Acad::eInvalidInput);
    expectPoint(point, 15.0, 120.0);
    EXPECT_EQ(t.isOn(AcGePoint2d(15.0, 120.0), 0), 1);
    // The second argument decides whether the line counts beyond its ends. (60, 180) satisfies 100
    // + 60 * 4 / 3 but lies past station 30, so it is on with 1 and off with 0.
    EXPECT_EQ(t.isOn(AcGePoint2d(60.0, 180.0), 0), 0);
    EXPECT_EQ(t.isOn(AcGePoint2d(60.0, 180.0), 1), 1);
    EXPECT_EQ(t.isOn(AcGePoint2d(15.0, 121.0), 1), 0);
}

TEST(VdDbProfileEntityTangent, SettersGradeFlipAndCopies)
{
    // Level through the middle, the full length kept.
    Tangent t(AcGePoint2d(0.0, 0.0), AcGePoint2d(10.0, 10.0));
    // The length sqrt(200) is about 14.142 and the middle is (5, 5), so the level tangent runs
    // from about (-2.071, 5) to (12.071, 5).
    EXPECT_EQ(t.setGrade(0.0), 1);
    const double half = std::sqrt(200.0) / 2.0;
    expectPoint(t.startStationElevation(), 5.0 - half, 5.0);
    expectPoint(t.endStationElevation(), 5.0 + half, 5.0);

    // A reversed tangent comes out running to greater stations; the start and end grade setters
    // set the grade and answer 1 as it does.
    Tangent reversed(AcGePoint2d(10.0, 0.0), AcGePoint2d(0.0, 0.0));
    // Grade 0.75 has the unit direction (0.8, 0.6). Half the length 10 along it is (4, 3), taken
    // either side of the middle (5, 0), which gives (1, -3) and (9, 3).
    EXPECT_EQ(reversed.setEndGrade(0.75), 1);
    expectPoint(reversed.startStationElevation(), 1.0, -3.0);
    expectPoint(reversed.endStationElevation(), 9.0, 3.0);
    EXPECT_EQ(reversed.setStartGrade(0.0), 1);
    expectPoint(reversed.startStationElevation(), 0.0, 0.0);
    // A grade that is no number is refused, the tangent unchanged.
    EXPECT_EQ(reversed.setEndGrade(std::nan("")), 0);
    // Both points are checked because a NaN that reached either coordinate would also fail
    // EXPECT_NEAR.
    expectPoint(reversed.startStationElevation(), 0.0, 0.0);
    expectPoint(reversed.endStationElevation(), 10.0, 0.0);

    // The point setters leave (1, 2) and (7, 8); the four single-coordinate setters then replace
    // one value at a time, ending at (3, 4) and (9, 5).
    Tangent edited;
    EXPECT_EQ(edited.setStartStationElevation(1.0, 2.0), 1);
    EXPECT_EQ(edited.setEndStationElevation(AcGePoint2d(7.0, 8.0)), 1);
    EXPECT_EQ(edited.setStartStation(3.0), 1);
    EXPECT_EQ(edited.setEndElevation(5.0), 1);
    EXPECT_EQ(edited.setStartElevation(4.0), 1);
    EXPECT_EQ(edited.setEndStation(9.0), 1);
    expectPoint(edited.startStationElevation(), 3.0, 4.0);
    expectPoint(edited.endStationElevation(), 9.0, 5.0);
    // Whole points change places, so each elevation stays with its station.
    edited.flip();
    expectPoint(edited.startStationElevation(), 9.0, 5.0);
    expectPoint(edited.endStationElevation(), 3.0, 4.0);

    // Out-of-range block values are kept as they are.
    EXPECT_EQ(edited.setBlockType(static_cast<Tangent::BlockType>(7)), Acad::eOk);
    EXPECT_EQ(edited.setBlockGradeType(Tangent::kBlockGrade), Acad::eOk);
    edited.setIndexPVI(4);
    // clone() returns a new object outside any database, so the test owns it and must delete it.
    // The cast back is valid because the clone has the class of its source.
    std::unique_ptr<Tangent> copy(static_cast<Tangent*>(edited.clone()));
    expectPoint(copy->startStationElevation(), 9.0, 5.0);
    EXPECT_EQ(copy->blockType(), 7);
    EXPECT_EQ(copy->blockGradeType(), Tangent::kBlockGrade);
    EXPECT_EQ(copy->indexPVI(), 4);
}

TEST(VdDbProfileEntityTangent, AzimuthAndEditsKeepTheBlockedPoint)
{
    // Azimuths are in degrees, clockwise from the direction of rising elevation: straight up is 0,
    // towards greater stations 90, towards smaller ones 270.
    const struct
    {
        AcGePoint2d end;
        double azimuth;
    } azimuths[] = {{{0.0, 10.0}, 0.0},     {{10.0, 10.0}, 45.0},    {{10.0, 0.0}, 90.0},
                    {{10.0, -10.0}, 135.0}, {{-10.0, -10.0}, 225.0}, {{-10.0, 0.0}, 270.0},
                    {{-10.0, 10.0}, 315.0}};
    for (const auto& a : azimuths)
        EXPECT_NEAR(EditableTangent(AcGePoint2d(0.0, 0.0), a.end).azimuth(), a.azimuth, 1e-9)
            << a.end.x << " " << a.end.y;

    // Turned clockwise by 45 degrees about the kept point.
    const struct
    {
        // The block type names the point that stays. Turning keeps the length 10, so a fixed end
        // moves the other by sqrt(50) in each axis, and a fixed middle moves both ends by 5 /
        // sqrt(2) = sqrt(12.5). The value 3 names no point and leaves the tangent alone.
        Tangent::BlockType block;
        AcGePoint2d start, end;
    } turns[] = {
        {Tangent::kBlockStartPoint, {0.0, 0.0}, {std::sqrt(50.0), -std::sqrt(50.0)}},
        {Tangent::kBlockEndPoint, {10.0 - std::sqrt(50.0), std::sqrt(50.0)}, {10.0, 0.0}},
        {Tangent::kBlockMiddlePoint,
         {5.0 - std::sqrt(12.5), std::sqrt(12.5)},
         {5.0 + std::sqrt(12.5), -std::sqrt(12.5)}},
        {static_cast<Tangent::BlockType>(3), {0.0, 0.0}, {10.0, 0.0}},
    };
    for (const auto& turn : turns)
    {
        // Built anew for every row, so turns do not add up: each starts at azimuth 90.
        EditableTangent t(AcGePoint2d(0.0, 0.0), AcGePoint2d(10.0, 0.0));
        t.setBlockType(turn.block);
        // The answer is eOk even for the unknown block type, so a caller cannot tell from the
        // status that nothing moved.
        EXPECT_EQ(t.setAzimuth(135.0), Acad::eOk);
        expectPoint(t.startStationElevation(), turn.start.x, turn.start.y);
        expectPoint(t.endStationElevation(), turn.end.x, turn.end.y);
    }

    const struct
    {
        // For the vector (4, 2): a kept start gives end = start + vector, a kept end gives start =
        // (10, 0) - (4, 2) = (6, -2), and a kept middle puts half the vector, (2, 1), either side
        // of (5, 0).
        Tangent::BlockType block;
        AcGePoint2d start, end;
    } vectors[] = {
        {Tangent::kBlockStartPoint, {0.0, 0.0}, {4.0, 2.0}},
        {Tangent::kBlockEndPoint, {6.0, -2.0}, {10.0, 0.0}},
        {Tangent::kBlockMiddlePoint, {3.0, -1.0}, {7.0, 1.0}},
        {static_cast<Tangent::BlockType>(9), {0.0, 0.0}, {10.0, 0.0}},
    };
    for (const auto& v : vectors)
    {
        EditableTangent t(AcGePoint2d(0.0, 0.0), AcGePoint2d(10.0, 0.0));
        t.setBlockType(v.block);
        // Unlike setAzimuth, this replaces the length too: 10 becomes sqrt(20).
        t.setPointsByVector(AcGeVector2d(4.0, 2.0));
        expectPoint(t.startStationElevation(), v.start.x, v.start.y);
        expectPoint(t.endStationElevation(), v.end.x, v.end.y);
    }
}

TEST(VdDbProfileEntityTangent, AreaUnderTheTangentByTrapezoidsAndTriangles)
{
    // From (0, -2) to (100, 8): crosses 0 at station 20.
    const Tangent t(AcGePoint2d(0.0, -2.0), AcGePoint2d(100.0, 8.0));
    // The elevation of the line at a station, before any shift; the slope is (8 + 2) / 100 = 0.1.
    const auto y = [](double s) { return -2.0 + 0.1 * s; };
    const struct
    {
        // The shift is added to the elevations, and parts below zero count as positive area. Over
        // 0 to 100 that is 20 + 320 = 340, where a signed sum would give 300; with shift 2 the
        // line runs from 0 to 10 and the area is 500. Swapped stations give the same area, and a
        // range beyond the tangent is cut to its ends.
        double s1, s2, shift, area;
    } cases[] = {
        {30.0, 70.0, 0.0, 40.0 * (y(30.0) + y(70.0)) / 2.0},
        {70.0, 30.0, 0.0, 40.0 * (y(30.0) + y(70.0)) / 2.0},
        {0.0, 100.0, 0.0, 0.5 * 20.0 * 2.0 + 0.5 * 80.0 * 8.0},
        {-50.0, 150.0, 0.0, 0.5 * 20.0 * 2.0 + 0.5 * 80.0 * 8.0},
        {0.0, 100.0, 2.0, 0.5 * 100.0 * 10.0},
        {0.0, 10.0, -1.0, 10.0 * (3.0 + 2.0) / 2.0},
        {100.0, 150.0, 0.0, 0.0},
        {-20.0, 0.0, 0.0, 0.0},
        {40.0, 40.0, 0.0, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(t.areaAt(c.s1, c.s2, c.shift), c.area, 1e-9) << c.s1 << " " << c.s2 << " " << c.shift;

    // Lying on elevation -h: nothing.
    EXPECT_NEAR(Tangent(AcGePoint2d(0.0, -3.0), AcGePoint2d(10.0, -3.0)).areaAt(0.0, 10.0, 3.0), 0.0, 1e-12);
    // Reversed: the stored start and end stations as they are leave no range.
    EXPECT_EQ(Tangent(AcGePoint2d(100.0, 8.0), AcGePoint2d(0.0, -2.0)).areaAt(30.0, 70.0, 0.0), 0.0);
}

TEST_F(TangentTest, DrawingPointsClosestPointAndIntersectionsThroughTheView)
{
    const AcDbObjectId view = addTestView();
    auto* tangent = new Tangent(AcGePoint2d(0.0, 0.0), AcGePoint2d(100.0, 10.0));
    const AcDbObjectId id = addEntity(tangent, view);
    // Opened for writing because setAcadPoints near the end of the test changes the tangent; the
    // pointer closes it when the test leaves scope.
    AcDbObjectPointer<Tangent> t(id, AcDb::kForWrite);
    ASSERT_EQ(t.openStatus(), Acad::eOk);

    AcGePoint3d start;
    AcGePoint3d end;
    ASSERT_EQ(t->getAcadPoints(start, end, 0), Acad::eOk);
    expectPoint(start, drawing(0.0, 0.0));
    expectPoint(end, drawing(100.0, 10.0));

    // The closest point is taken in station/elevation: the foot of the normal there.
    AcGePoint3d closest;
    // The factor is 5150 / 10100, about 0.51, so the foot is near station 51. The normal taken in
    // drawing units would give 3650 / 4100, about 0.89, near station 89, so the scales tell the
    // two apart.
    ASSERT_EQ(t->getClosestPointTo(drawing(50.0, 15.0), closest), Acad::eOk);
    const double along = (50.0 * 100.0 + 15.0 * 10.0) / (100.0 * 100.0 + 10.0 * 10.0);
    expectPoint(closest, drawing(100.0 * along, 10.0 * along), 1e-7);
    // The foot for station 150 falls at 1.485 of the length, past the end, so without extension
    // the end point is the answer.
    ASSERT_EQ(t->getClosestPointTo(drawing(150.0, 0.0), closest), Acad::eOk);
    expectPoint(closest, drawing(100.0, 10.0));
    // With extension, (150, 15) lies on the line itself: 15150 / 10100 = 1.5 of the length, giving
    // elevation 15.
    ASSERT_EQ(t->getClosestPointTo(drawing(150.0, 15.0), closest, Adesk::kTrue), Acad::eOk);
    EXPECT_NEAR(closest.y, drawing(0.0, 0.1 * (100.0 * ((150.0 * 100.0 + 150.0) / 10100.0))).y, 1e-6);

    // A drawing line across it meets it where the station/elevation line does.
    const AcDbLine line(drawing(50.0, -5.0), drawing(50.0, 20.0));
    AcGePoint3dArray points;
    ASSERT_EQ(t->intersectWith(&line, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    expectPoint(points[0], drawing(50.0, 5.0), 1e-7);
    const AcDbLine beyond(drawing(150.0, -5.0), drawing(150.0, 20.0));
    // The array is reused, so it is emptied to make the count that of the next call alone. Finding
    // no intersection is still eOk with nothing added.
    points.setLogicalLength(0);
    ASSERT_EQ(t->intersectWith(&beyond, AcDb::kOnBothOperands, points), Acad::eOk);
    EXPECT_EQ(points.length(), 0);
    // Extending the tangent is enough here: at station 150 it reaches elevation 15, inside the
    // other line's -5 to 20.
    ASSERT_EQ(t->intersectWith(&beyond, AcDb::kExtendThis, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    expectPoint(points[0], drawing(150.0, 15.0), 1e-7);

    // Snap points are the station/elevation line's, shown in the drawing.
    AcGePoint3dArray snaps;
    AcDbIntArray geomIds;
    ASSERT_EQ(t->getOsnapPoints(AcDb::kOsModeMid, 0, drawing(40.0, 4.0), drawing(0.0, 0.0),
                                AcGeMatrix3d::kIdentity, snaps, geomIds),
              Acad::eOk);
    ASSERT_EQ(snaps.length(), 1);
    expectPoint(snaps[0], drawing(50.0, 5.0), 1e-7);
    snaps.setLogicalLength(0);
    ASSERT_EQ(t->getOsnapPoints(AcDb::kOsModeEnd, 0, drawing(90.0, 9.0), drawing(0.0, 0.0),
                                AcGeMatrix3d::kIdentity, snaps, geomIds),
              Acad::eOk);
    // The number of end snaps is left open; the last one must be the end nearest the pick at (90,
    // 9).
    ASSERT_GE(snaps.length(), 1);
    expectPoint(snaps[snaps.length() - 1], drawing(100.0, 10.0), 1e-7);

    // Back from drawing points, without breaks.
    ASSERT_EQ(t->setAcadPoints(drawing(10.0, 1.0), drawing(20.0, 3.0)), Acad::eOk);
    expectPoint(t->startStationElevation(), 10.0, 1.0, 1e-9);
    expectPoint(t->endStationElevation(), 20.0, 3.0, 1e-9);

    // Without a view: the open status, outputs untouched.
    Tangent loose(AcGePoint2d(0.0, 0.0), AcGePoint2d(1.0, 1.0));
    // Recognisable values: an output written despite the failure would no longer read (7, 7, 7).
    AcGePoint3d untouched(7.0, 7.0, 7.0);
    EXPECT_NE(loose.getAcadPoints(untouched, untouched, 0), Acad::eOk);
    EXPECT_NE(loose.getClosestPointTo(drawing(0.0, 0.0), untouched), Acad::eOk);
    expectPoint(untouched, AcGePoint3d(7.0, 7.0, 7.0));
}

TEST_F(TangentTest, ErasingUnlistsFromTheViewAndUnerasingListsAgain)
{
    const AcDbObjectId view = addTestView();
    const AcDbObjectId id = addEntity(new Tangent(AcGePoint2d(0.0, 0.0), AcGePoint2d(10.0, 1.0)), view);
    // Looks the view up afresh on every call and closes it on return, so it is not held open while
    // the tangent is erased or unerased.
    const auto listed = [&]()
    {
        AcDbObjectPointer<VdDbProfileView> open(view, AcDb::kForRead);
        return open->entityCount() == 1 && open->entityIdAt(0) == id;
    };
    ASSERT_TRUE(listed());
    {
        AcDbObjectPointer<Tangent> t(id, AcDb::kForWrite);
        ASSERT_EQ(t->erase(), Acad::eOk);
    }
    EXPECT_FALSE(listed());
    {
        // The third argument lets an erased object be opened; without it the open would fail and
        // there would be nothing to unerase.
        AcDbObjectPointer<Tangent> t(id, AcDb::kForWrite, true);
        ASSERT_EQ(t->erase(false), Acad::eOk);
    }
    EXPECT_TRUE(listed());
    EXPECT_EQ(vdpfIsViewRactorActive(), 1);
    {
        AcDbObjectPointer<Tangent> t(id, AcDb::kForWrite);
        // With this flag set, erasing leaves the view's list alone, so the id is still listed
        // below although the tangent is erased. It is reset while the tangent is still open.
        t->erasingByOwner = 1;
        ASSERT_EQ(t->erase(), Acad::eOk);
        t->erasingByOwner = 0;
    }
    EXPECT_TRUE(listed());
}

TEST_F(TangentTest, FilingVersionTwoReadsVersionOneAndRefusesTheRest)
{
    const AcDbObjectId view = addTestView();
    Tangent source(AcGePoint2d(1.5, 2.5), AcGePoint2d(30.0, -4.0));
    source.setOwnerView(view);
    // The arrow flag and both block values differ from the defaults, so a field skipped on reading
    // would show up in the target.
    source.setArrowVisible(0);
    source.setBlockType(Tangent::kBlockEndPoint);
    source.setBlockGradeType(Tangent::kBlockLength);
    Tangent read;
    ASSERT_EQ(readBytes(read, filedBytes(source)), Acad::eOk);
    // Comparing the refiled bytes also covers fields that have no check of their own below.
    EXPECT_EQ(filedBytes(read), filedBytes(source));
    expectPoint(read.endStationElevation(), 30.0, -4.0, 0.0);
    EXPECT_EQ(read.ownerView(), view);
    EXPECT_EQ(read.isArrowVisible(), 0);
    EXPECT_EQ(read.blockType(), Tangent::kBlockEndPoint);
    EXPECT_EQ(read.blockGradeType(), Tangent::kBlockLength);

    // Version 1, by hand: the owner view and the arrow flag among the tangent's own fields. It
    // is written back as version 2.
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, source.database());
        // The qualified call writes just the fields of VdDbStyleCurve, without the tangent's
        // current record, so the older layout can be appended by hand. The order of the writes
        // after it is the format itself and must not change.
        ASSERT_EQ(source.VdDbStyleCurve::dwgOutFields(&filer), Acad::eOk);
        filer.writeUInt32(1);
        filer.writePoint2d(AcGePoint2d(1.5, 2.5));
        filer.writePoint2d(AcGePoint2d(30.0, -4.0));
        filer.writeBoolean(false);
        filer.writeUInt8(Tangent::kBlockEndPoint);
        filer.writeUInt8(Tangent::kBlockLength);
        filer.writeHardPointerId(AcDbHardPointerId(view));
        Tangent old;
        ASSERT_EQ(readBytes(old, filer.bytes()), Acad::eOk);
        EXPECT_EQ(filedBytes(old), filedBytes(source));
    }

    // Version 3, and version 0 after a whole design-entity record: 301, nothing changed.
    for (const Adesk::UInt32 version : {3u, 0u})
    {
        // The points that follow the version are not the default ones, so a reader that went on
        // past a refused version would change the target's bytes.
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, source.database());
        ASSERT_EQ(source.VdDbStyleCurve::dwgOutFields(&filer), Acad::eOk);
        filer.writeUInt32(version);
        filer.writeUInt32(1);
        filer.writeHardPointerId(AcDbHardPointerId(view));
        filer.writeBoolean(true);
        filer.writePoint2d(AcGePoint2d(9.0, 9.0));
        filer.writePoint2d(AcGePoint2d(19.0, 9.0));
        filer.writeUInt8(0);
        filer.writeUInt8(0);
        Tangent target;
        const std::vector<std::uint8_t> before = filedBytes(target);
        // eMakeMeProxy is how an ObjectARX class declines data of a version it cannot read.
        EXPECT_EQ(readBytes(target, filer.bytes()), Acad::eMakeMeProxy) << version;
        EXPECT_EQ(filedBytes(target), before) << version;
    }

    // These points differ from the source's in every coordinate, so one taken over from a refused
    // read would be visible.
    Tangent target(AcGePoint2d(-1.0, -1.0), AcGePoint2d(-2.0, -3.0));
    checkRefusedReads(source, target, "VdDbProfileEntityTangent");

    CLSID classId{};
    ASSERT_EQ(source.getClassID(&classId), Acad::eOk);
    // The class id is checked by its first field and its last byte.
    EXPECT_EQ(classId.Data1, 0xD8279A8Cu);
    EXPECT_EQ(classId.Data4[7], 0x04);
}
} // namespace
} // namespace vdDbProfileEntityTangentTest
