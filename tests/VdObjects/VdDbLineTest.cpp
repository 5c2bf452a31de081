// The line element: construction, length and azimuth edits against hand values, the curve
// protocol, drawing with its direction arrow, explode and models, offsets and splits, grips
// with dynamic dimensions, listing, and filing through DWG, the drawing file and DXF.

#include "ElementTestSupport.h"

#include "VdDb3dPolyline.h"
#include "VdDbLine.h"
#include "VdObSettingsDrawing.h"
#include "vdobFunctions.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbAlignedDimension.h"
#include "db/AcDbArc.h"
#include "db/AcDbDimData.h"
#include "db/AcDbGripData.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/DxfMemoryFiler.h"
#include "ed/acedOutput.h"
#include "ge/AcGeMatrix3d.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxClass.h"

#include "../host/db/WorkingDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace vdDbLineTest
{
namespace
{
using vdElementTest::appendToModelSpace;
using vdElementTest::drawn;
using vdElementTest::fileOut;
using vdElementTest::modelSpaceIds;
using vdElementTest::widePath;

// Absolute tolerance for computed coordinates, lengths and azimuths in degrees. Values that are
// only stored or filed are compared with 0.0 instead.
constexpr double kTol = 1e-9;

// EXPECT rather than ASSERT, so one failure still reports the other axes. EXPECT_NEAR accepts a
// difference equal to the tolerance, which is why a tol of 0.0 works and demands exactly equal
// doubles.
void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = kTol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

void expectVector(const AcGeVector3d& actual, const AcGeVector3d& expected, double tol = kTol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Every field a file keeps.
void expectSameLine(const VdDbLine& actual, const VdDbLine& expected)
{
    // Cloning and filing copy the coordinates without arithmetic, so any difference at all is a
    // loss. The colour belongs to the entity part and is not compared here; a test that cares
    // about it has to check it separately.
    expectPoint(actual.startPoint(), expected.startPoint(), 0.0);
    expectPoint(actual.endPoint(), expected.endPoint(), 0.0);
    EXPECT_EQ(actual.arrowVisibility(), expected.arrowVisibility());
    EXPECT_EQ(actual.blockType(), expected.blockType());
    EXPECT_EQ(actual.number(), expected.number());
}

// The module is loaded once for the whole suite, while GoogleTest builds a new fixture, and with
// it m_working, around each test. Locals of a test body are therefore destroyed before m_working
// is, and the module is unloaded only after the last fixture has gone.
class VdDbLineTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }

    WorkingDatabase m_working;
};

TEST_F(VdDbLineTest, IsRegisteredAsACurveElementWithItsDxfName)
{
    AcRxClass* cls = VdDbLine::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->myParent(), VdDbCurve::desc());
    EXPECT_STREQ(cls->dxfName(), L"VDDBLINE");
    EXPECT_STREQ(cls->appName(), L"VdObjects|Базовый примитив - Тангенс");
    // create() hands over a new object that belongs to no database, so the unique_ptr has to free
    // it. The cast goes through the runtime class and gives null if the descriptor builds some
    // other type.
    std::unique_ptr<AcRxObject> made(cls->create());
    ASSERT_NE(VdDbLine::cast(made.get()), nullptr);

    VdDbLine line;
    // Zeroed first, so that the two parts compared below can only come from getClassID. They are
    // the first field and the last byte of the identifier, which shows that both its ends were
    // filled in.
    CLSID id{};
    ASSERT_EQ(line.getClassID(&id), Acad::eOk);
    EXPECT_EQ(id.Data1, 0x0E19FC96u);
    EXPECT_EQ(id.Data4[7], 0xB1);
}

TEST_F(VdDbLineTest, SetBringsBackTheDefaultsOfArrowLockAndNumber)
{
    VdDbLine line;
    expectPoint(line.startPoint(), AcGePoint3d::kOrigin);
    EXPECT_EQ(line.arrowVisibility(), 1);
    EXPECT_EQ(line.blockType(), VdDbLine::kBlockStartPoint);
    EXPECT_EQ(line.number(), -1);

    // All three properties are moved off their defaults first; otherwise a set() that left them
    // alone would pass unnoticed.
    line.setArrowVisibility(0);
    EXPECT_EQ(line.setBlockType(VdDbLine::kBlockEndPoint), Acad::eOk);
    line.setNumber(7);
    // set() replaces the points and also resets arrow, lock and number. Code that wants other
    // values has to apply them after set(), as the azimuth test does when it calls set() and then
    // setBlockType().
    EXPECT_EQ(line.set(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6)), Acad::eOk);
    EXPECT_EQ(line.arrowVisibility(), 1);
    EXPECT_EQ(line.blockType(), VdDbLine::kBlockStartPoint);
    EXPECT_EQ(line.number(), -1);
    expectPoint(line.endPoint(), AcGePoint3d(4, 5, 6));
}

TEST_F(VdDbLineTest, RefusesALockTypeThatTheFileCannotHold)
{
    VdDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    // Cut down to one byte these would turn into other lock types: 256 into 0, which is the
    // middle-point lock, -1 into 255 and 1000 into 232. The setter has to refuse them before any
    // narrowing, and the lock already set must stay.
    for (const int refused : {256, -1, 1000})
    {
        SCOPED_TRACE(refused);
        EXPECT_EQ(line.setBlockType(static_cast<VdDbLine::BlockType>(refused)), Acad::eInvalidInput);
        EXPECT_EQ(line.blockType(), VdDbLine::kBlockStartPoint);
    }
    // The largest value one byte holds comes back from the file unchanged.
    ASSERT_EQ(line.setBlockType(static_cast<VdDbLine::BlockType>(255)), Acad::eOk);
    vdhost::DwgMemoryFiler filer;
    fileOut(line, filer);
    VdDbLine copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    // A new line starts with the start-point lock, so 255 can only come from the stream. Read back
    // as a signed byte it would be -1.
    EXPECT_EQ(copy.blockType(), 255);
}

// A 3-4-12 line: length 13, and the curve protocol measured along it.
TEST_F(VdDbLineTest, AnswersTheCurveProtocolAlongTheSegment)
{
    const AcGePoint3d start(1, 2, 3);
    const AcGePoint3d end(4, 6, 15);
    // The difference is (3, 4, 12) and 9 + 16 + 144 = 169, so dividing by 13 gives the unit
    // direction used for the expected points below.
    const AcGeVector3d unit = (end - start) / 13.0;
    VdDbLine line(start, end);
    EXPECT_NEAR(line.getLength(), 13.0, kTol);
    EXPECT_FALSE(line.isClosed());
    EXPECT_FALSE(line.isPeriodic());
    EXPECT_TRUE(line.isPlanar());

    // Starts at -1 so that the expected 0 must have been written by the call. The parameter runs
    // from 0 at the start to the length at the end, which makes parameter and distance the same
    // number on this curve.
    double param = -1.0;
    ASSERT_EQ(line.getStartParam(param), Acad::eOk);
    EXPECT_EQ(param, 0.0);
    ASSERT_EQ(line.getEndParam(param), Acad::eOk);
    EXPECT_NEAR(param, 13.0, kTol);
    AcGePoint3d point;
    ASSERT_EQ(line.getStartPoint(point), Acad::eOk);
    expectPoint(point, start, 0.0);
    ASSERT_EQ(line.getEndPoint(point), Acad::eOk);
    expectPoint(point, end, 0.0);

    // 6.5 is half of 13, so the point is the start plus (1.5, 2, 6).
    ASSERT_EQ(line.getPointAtParam(6.5, point), Acad::eOk);
    expectPoint(point, AcGePoint3d(2.5, 4, 9));
    ASSERT_EQ(line.getPointAtDist(2.6, point), Acad::eOk);
    expectPoint(point, start + unit * 2.6);
    ASSERT_EQ(line.getParamAtPoint(start + unit * 5.2, param), Acad::eOk);
    EXPECT_NEAR(param, 5.2, kTol);
    double dist = 0.0;
    ASSERT_EQ(line.getDistAtPoint(start + unit * 9.1, dist), Acad::eOk);
    EXPECT_NEAR(dist, 9.1, kTol);
    ASSERT_EQ(line.getDistAtParam(3.0, dist), Acad::eOk);
    EXPECT_NEAR(dist, 3.0, kTol);
    ASSERT_EQ(line.getParamAtDist(4.0, param), Acad::eOk);
    EXPECT_NEAR(param, 4.0, kTol);
    // A point off the line is refused as the host line refuses it.
    EXPECT_NE(line.getParamAtPoint(AcGePoint3d(0, 0, 0), param), Acad::eOk);

    AcGeVector3d deriv;
    // Because the parameter is the distance travelled, the first derivative is the unit direction
    // and not the full difference of the end points. The parameter and point overloads must agree,
    // and a straight line has a zero second derivative.
    ASSERT_EQ(line.getFirstDeriv(2.0, deriv), Acad::eOk);
    expectVector(deriv, unit);
    ASSERT_EQ(line.getFirstDeriv(start + unit * 2.0, deriv), Acad::eOk);
    expectVector(deriv, unit);
    ASSERT_EQ(line.getSecondDeriv(2.0, deriv), Acad::eOk);
    expectVector(deriv, AcGeVector3d(0, 0, 0));

    // The foot of the perpendicular from a point beside the middle.
    const AcGePoint3d middle(2.5, 4, 9);
    // perpVector() gives a direction square to the line and normal() makes it one unit long, so
    // the test point lies 5 away from the middle and its foot is exactly the middle.
    const AcGeVector3d across = unit.perpVector().normal() * 5.0;
    ASSERT_EQ(line.getClosestPointTo(middle + across, point), Acad::eOk);
    expectPoint(point, middle);
    // Beyond the end: the end, or the extension's point when extended.
    ASSERT_EQ(line.getClosestPointTo(end + unit * 2.0, point), Acad::eOk);
    expectPoint(point, end);
    // The third argument treats the line as endless. Without it the answer is held to the segment,
    // as the call before shows.
    ASSERT_EQ(line.getClosestPointTo(end + unit * 2.0, point, true), Acad::eOk);
    expectPoint(point, end + unit * 2.0);

    AcDbSpline* spline = nullptr;
    // The refusal must leave the pointer null, so a caller has nothing to free.
    EXPECT_EQ(line.getSpline(spline), Acad::eNotApplicable);
    EXPECT_EQ(spline, nullptr);
    double area = -1.0;
    // Area is answered with eOk and 0, unlike the spline request, which is refused. The starting
    // value of -1 shows that the result is written.
    ASSERT_EQ(line.getArea(area), Acad::eOk);
    EXPECT_EQ(area, 0.0);
}

// Azimuths clockwise from north, of the direction away from the locked point.
TEST_F(VdDbLineTest, AzimuthIsMeasuredClockwiseFromNorthAwayFromTheLockedPoint)
{
    // Locks 0 and 1 measure from start to end, and lock 2 from end to start, so (0, 10) reads 180
    // under lock 2. Lock 3 gives 0 whatever the direction. Results run round the full circle, so
    // west is 270 and not -90, and heights play no part: (-5, -5, 2) reads 225.
    const struct
    {
        AcGeVector3d direction;
        int lock;
        double degrees;
    } cases[] = {
        {{0, 10, 0}, 1, 0.0},   {{10, 0, 0}, 1, 90.0},    {{0, -10, 0}, 1, 180.0}, {{-10, 0, 0}, 1, 270.0},
        {{-5, 5, 0}, 1, 315.0}, {{5, -5, 0}, 1, 135.0},   {{-5, -5, 2}, 0, 225.0}, {{3, 3 * std::sqrt(3.0), 0}, 0, 30.0},
        {{0, 10, 0}, 2, 180.0}, {{-10, 0, 0}, 2, 90.0},   {{10, 0, 0}, 3, 0.0},
        // No plan length: no direction, azimuth 0.
        {{0, 0, 0}, 1, 0.0},    {{0, 0, 7}, 1, 0.0},      {{0, 0, 0}, 2, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.direction.x << "," << c.direction.y << "," << c.direction.z << " lock "
                                        << c.lock);
        // The start lies away from the origin, so an azimuth worked out from the end point alone,
        // and not from the difference, would come out wrong.
        const AcGePoint3d start(100, 200, 5);
        VdDbLine line(start, start + c.direction);
        ASSERT_EQ(line.setBlockType(static_cast<VdDbLine::BlockType>(c.lock)), Acad::eOk);
        const double azimuth = line.getAzimuth();
        // With no plan length a division by that length would give 0/0. The separate check names
        // this cause, where the comparison below would only report a mismatch.
        EXPECT_FALSE(std::isnan(azimuth));
        EXPECT_NEAR(azimuth, c.degrees, 1e-9);
    }
}

TEST_F(VdDbLineTest, SetAzimuthTurnsAboutTheLockedPointAndKeepsHeights)
{
    // Lock 2 keeps the end: (0,0)-(0,10) reads 180; 90 brings the start east of the end.
    VdDbLine line(AcGePoint3d(0, 0, 2), AcGePoint3d(0, 10, 2));
    line.setBlockType(VdDbLine::kBlockEndPoint);
    EXPECT_NEAR(line.getAzimuth(), 180.0, kTol);
    ASSERT_EQ(line.setAzimuth(90.0), Acad::eOk);
    // The plan length is 10, and azimuth 90 points along (sin 90, cos 90) = (1, 0) from the locked
    // end. The start therefore lands at (0 + 10, 10), and its height of 2 is kept.
    expectPoint(line.startPoint(), AcGePoint3d(10, 10, 2));
    expectPoint(line.endPoint(), AcGePoint3d(0, 10, 2));
    EXPECT_NEAR(line.getAzimuth(), 90.0, kTol);

    // Lock 1 keeps the start; the plan length becomes the 3-D length 5 of a 3-0-4 line.
    line.set(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 4));
    ASSERT_EQ(line.setAzimuth(0.0), Acad::eOk);
    // set() has brought back the start-point lock, so the end moves: 5 units due north of the
    // origin in plan, with its own height of 4 unchanged.
    expectPoint(line.endPoint(), AcGePoint3d(0, 5, 4));
    // The plan length is the 3-D length again: now that of (0,0,0)-(0,5,4).
    ASSERT_EQ(line.setAzimuth(225.0), Acad::eOk);
    // The length of (0, 5, 4) is sqrt(25 + 16) = sqrt(41). Sine and cosine of 225 degrees are both
    // -1/sqrt(2), so each plan coordinate becomes about -4.528.
    const double d = std::sqrt(41.0) / std::sqrt(2.0);
    expectPoint(line.endPoint(), AcGePoint3d(-d, -d, 4));
    expectPoint(line.startPoint(), AcGePoint3d(0, 0, 0));

    // Lock 0 keeps the plan middle.
    line.set(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0));
    line.setBlockType(VdDbLine::kBlockMiddlePoint);
    // The plan middle is (0, 5) and half the length is 5. Turned to the east, the start goes 5 to
    // the west of the middle and the end 5 to the east.
    ASSERT_EQ(line.setAzimuth(90.0), Acad::eOk);
    expectPoint(line.startPoint(), AcGePoint3d(-5, 5, 0));
    expectPoint(line.endPoint(), AcGePoint3d(5, 5, 0));

    // Another lock type changes nothing.
    line.setBlockType(static_cast<VdDbLine::BlockType>(3));
    // The status is eOk although nothing moves, so a caller can't tell from it whether the azimuth
    // was applied.
    ASSERT_EQ(line.setAzimuth(10.0), Acad::eOk);
    expectPoint(line.startPoint(), AcGePoint3d(-5, 5, 0));
}

TEST_F(VdDbLineTest, SetLengthMovesTheFreePoints)
{
    // A line from 0 to 10 along x is cut to length 4. Lock 0 keeps the middle, 5 - 2 = 3 to 5 + 2
    // = 7; lock 1 keeps the start; lock 2 keeps the end, 10 - 4 = 6. Lock 5 names no point: the
    // call still returns eOk and leaves the line as it was.
    const struct
    {
        int lock;
        AcGePoint3d start;
        AcGePoint3d end;
    } cases[] = {
        {0, {3, 0, 0}, {7, 0, 0}},
        {1, {0, 0, 0}, {4, 0, 0}},
        {2, {6, 0, 0}, {10, 0, 0}},
        {5, {0, 0, 0}, {10, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lock);
        VdDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
        line.setBlockType(static_cast<VdDbLine::BlockType>(c.lock));
        ASSERT_EQ(line.setLength(4.0), Acad::eOk);
        expectPoint(line.startPoint(), c.start);
        expectPoint(line.endPoint(), c.end);
    }
    // Along a 3-D direction.
    VdDbLine line(AcGePoint3d(1, 1, 1), AcGePoint3d(4, 5, 1));
    // The direction (3, 4, 0) has length 5, so the unit vector is (0.6, 0.8, 0). Ten units of it
    // added to the locked start (1, 1, 1) give (7, 9, 1).
    line.setLength(10.0);
    expectPoint(line.endPoint(), AcGePoint3d(7, 9, 1));
}

TEST_F(VdDbLineTest, TakesItsPointsFromHostLinesAndOtherElements)
{
    VdDbLine line;
    AcDbLine host(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
    ASSERT_EQ(line.setLine(&host), Acad::eOk);
    expectPoint(line.startPoint(), AcGePoint3d(1, 2, 3));
    expectPoint(line.endPoint(), AcGePoint3d(4, 5, 6));
    // The cast selects the overload, because a bare nullptr fits a pointer to any class. A null
    // source is answered with a status.
    EXPECT_EQ(line.setLine(static_cast<AcDbLine*>(nullptr)), Acad::eNotApplicable);

    VdDbLine other(AcGePoint3d(7, 8, 9), AcGePoint3d(0, 0, 0));
    // setEntity() looks at the class of what it is given, so a line element and a host line both
    // work through the same call.
    ASSERT_EQ(line.setEntity(&other), Acad::eOk);
    expectPoint(line.startPoint(), AcGePoint3d(7, 8, 9));
    ASSERT_EQ(line.setEntity(&host), Acad::eOk);
    expectPoint(line.endPoint(), AcGePoint3d(4, 5, 6));

    // An arc is a curve with two end points too, but it is not straight and is refused. After this
    // refusal and the null one the line still has the points taken from the host line.
    AcDbArc arc(AcGePoint3d(0, 0, 0), 1.0, 0.0, 1.0);
    EXPECT_EQ(line.setEntity(&arc), Acad::eNotApplicable);
    EXPECT_EQ(line.setEntity(nullptr), Acad::eNotApplicable);
    expectPoint(line.endPoint(), AcGePoint3d(4, 5, 6));
}

// The segment, then the arrow: tip at 0.5425 L, base 0.085 L back, 0.012 L to each side.
TEST_F(VdDbLineTest, DrawsTheSegmentAndTheDirectionArrow)
{
    const AcGePoint3d start(10, 20, 0);
    const AcGePoint3d end(10 + 60, 20 + 80, 0); // L = 100, u = (0.6, 0.8)
    VdDbLine line(start, end);
    line.setColorIndex(3);
    const vdhost::GiDisplayList list = drawn(line);
    // The order matters beyond this test: the segment comes first and the arrow second. The
    // explode test pairs its pieces with this list by index.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].kind, vdhost::GiPrimitive::kPolyline);
    ASSERT_EQ(list[0].points.size(), 2u);
    expectPoint(list[0].points[0], start);
    expectPoint(list[0].points[1], end);

    const AcGeVector3d u(0.6, 0.8, 0);
    // The direction turned a quarter to the left. The arrow's base corners lie 1.2 to each side
    // along it.
    const AcGeVector3d n(-0.8, 0.6, 0);
    // With L = 100 the tip is at (42.55, 63.4) and the base centre 8.5 back at (37.45, 56.6), so
    // the first base corner is (36.49, 57.32).
    const AcGePoint3d tip = start + u * 54.25;
    const AcGePoint3d base = tip - u * 8.5;
    // Three corners take four points, because the outline is closed by repeating the tip. It is
    // drawn as an open path and not as a filled shape.
    ASSERT_EQ(list[1].points.size(), 4u);
    expectPoint(list[1].points[0], tip);
    expectPoint(list[1].points[1], base + n * 1.2);
    expectPoint(list[1].points[2], base - n * 1.2);
    expectPoint(list[1].points[3], tip);
    EXPECT_FALSE(list[1].filled);

    // No arrow when switched off, nor on a line of no length.
    line.setArrowVisibility(0);
    EXPECT_EQ(drawn(line).size(), 1u);
    // With no length there is no direction to aim the arrow, so it is left out. The segment is
    // still drawn, as two points at the same place.
    VdDbLine point(start, start);
    const vdhost::GiDisplayList degenerate = drawn(point);
    ASSERT_EQ(degenerate.size(), 1u);
    EXPECT_EQ(degenerate[0].points.size(), 2u);

    // Only the regen types from standard display to proxy graphics draw.
    for (const AcGiRegenType type : {kAcGiStandardDisplay, kAcGiForExplode, kAcGiSaveWorldDrawForProxy})
        EXPECT_EQ(drawn(line, type).size(), 1u);
    // Here worldDraw() is called directly and not through drawn(), because its return value
    // matters as well: it must be false, with nothing added to the list.
    vdhost::GiDisplayList none;
    vdhost::GiDisplayContext context(none);
    context.setRegenType(kAcGiMaxRegenType);
    EXPECT_FALSE(line.worldDraw(&context.worldDraw()));
    EXPECT_TRUE(none.empty());
}

TEST_F(VdDbLineTest, ModelsArePlanAndSpacePolylinesWithTheLinesProperties)
{
    VdDbLine line(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 6, 8));
    line.setColorIndex(5);
    AcArray<void*> entities;
    entities.append(nullptr); // emptied first
    ASSERT_TRUE(line.model2d(entities));
    ASSERT_EQ(entities.length(), 1);
    // The caller owns the entities that come back, so the unique_ptr takes this one over.
    // model3d() empties the same array again below, which means that emptying it must not free
    // what it points to.
    std::unique_ptr<AcDbPolyline> plan(AcDbPolyline::cast(static_cast<AcDbEntity*>(entities[0])));
    ASSERT_NE(plan, nullptr);
    ASSERT_EQ(plan->numVerts(), 2u);
    AcGePoint2d vertex;
    plan->getPointAt(1, vertex);
    // The plan model drops the heights: the end (4, 6, 8) becomes (4, 6) and the polyline lies at
    // elevation 0. The 3-D model further down keeps the 8.
    EXPECT_EQ(vertex, AcGePoint2d(4, 6));
    EXPECT_EQ(plan->elevation(), 0.0);
    EXPECT_EQ(plan->colorIndex(), 5);
    // The linetype is the continuous one of the working database, set outright, so this model
    // needs a working database to be in place.
    EXPECT_EQ(plan->linetypeId(), acdbHostApplicationServices()->workingDatabase()->continuousLinetype());

    ASSERT_TRUE(line.model3d(entities));
    ASSERT_EQ(entities.length(), 1);
    std::unique_ptr<AcDb3dPolyline> space(AcDb3dPolyline::cast(static_cast<AcDbEntity*>(entities[0])));
    ASSERT_NE(space, nullptr);
    AcGePoint3d point;
    ASSERT_EQ(space->getEndPoint(point), Acad::eOk);
    expectPoint(point, AcGePoint3d(4, 6, 8));
    EXPECT_FALSE(space->isClosed());
    EXPECT_EQ(space->colorIndex(), 5);
}

TEST_F(VdDbLineTest, OffsetsAndSplitsAreLineElementsThatKeepLockAndArrow)
{
    VdDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    // Each property is moved off its default, so the checks on the offset can tell a carried value
    // from a reset one.
    line.setBlockType(VdDbLine::kBlockEndPoint);
    line.setArrowVisibility(0);
    line.setNumber(12);
    line.setColorIndex(2);

    AcDbVoidPtrArray curves;
    ASSERT_EQ(line.getOffsetCurves(2.0, curves), Acad::eOk);
    ASSERT_EQ(curves.length(), 1);
    std::unique_ptr<VdDbLine> offset(VdDbLine::cast(static_cast<AcDbEntity*>(curves[0])));
    ASSERT_NE(offset, nullptr);
    // Positive distances go to the right of the travel, as the host line has it.
    AcDbLine host(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    AcDbVoidPtrArray hostCurves;
    ASSERT_EQ(host.getOffsetCurves(2.0, hostCurves), Acad::eOk);
    std::unique_ptr<AcDbLine> hostOffset(AcDbLine::cast(static_cast<AcDbEntity*>(hostCurves[0])));
    expectPoint(offset->startPoint(), hostOffset->startPoint());
    expectPoint(offset->endPoint(), hostOffset->endPoint());
    // Only the distance is fixed here; the side is settled by the comparison with the host line.
    // This also excludes the case of both lines staying at y = 0.
    EXPECT_NEAR(std::fabs(offset->startPoint().y), 2.0, kTol);
    EXPECT_EQ(offset->blockType(), VdDbLine::kBlockEndPoint);
    EXPECT_EQ(offset->arrowVisibility(), 0);
    // The number does not pass to an offset and falls back to -1, while arrow, lock and colour do.
    // A transformed copy or a clone keeps the number.
    EXPECT_EQ(offset->number(), -1);
    EXPECT_EQ(offset->colorIndex(), 2);

    AcGeDoubleArray params;
    // The parameter is the distance from the start, so 4 cuts the line of 10 into 0 to 4 and 4 to
    // 10, returned in the order of travel.
    params.append(4.0);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(line.getSplitCurves(params, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    std::unique_ptr<VdDbLine> first(VdDbLine::cast(static_cast<AcDbEntity*>(pieces[0])));
    std::unique_ptr<VdDbLine> second(VdDbLine::cast(static_cast<AcDbEntity*>(pieces[1])));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    expectPoint(first->endPoint(), AcGePoint3d(4, 0, 0));
    expectPoint(second->startPoint(), AcGePoint3d(4, 0, 0));
    expectPoint(second->endPoint(), AcGePoint3d(10, 0, 0));

    AcGePoint3dArray points;
    points.append(AcGePoint3d(2.5, 0, 0));
    AcDbVoidPtrArray byPoint;
    ASSERT_EQ(line.getSplitCurves(points, byPoint), Acad::eOk);
    ASSERT_EQ(byPoint.length(), 2);
    // The pieces are new entities outside any database, so the caller has to delete them. Only
    // their count is of interest here.
    for (int i = 0; i < byPoint.length(); ++i)
        delete static_cast<AcDbEntity*>(byPoint[i]);
}

TEST_F(VdDbLineTest, ExtendsTransformsAndClones)
{
    VdDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    // The parameter is the new end position measured from the start, not an amount to add: 12 on a
    // line of 10 moves the end to 12.
    ASSERT_EQ(line.extend(12.0), Acad::eOk);
    expectPoint(line.endPoint(), AcGePoint3d(12, 0, 0));
    // With true the start is the end that moves, here to a point lying on the line's own
    // extension.
    ASSERT_EQ(line.extend(true, AcGePoint3d(-3, 0, 0)), Acad::eOk);
    expectPoint(line.startPoint(), AcGePoint3d(-3, 0, 0));
    // A parameter inside the line does not lengthen it: the host's refusal, nothing changed.
    EXPECT_NE(line.extend(5.0), Acad::eOk);
    expectPoint(line.endPoint(), AcGePoint3d(12, 0, 0));

    line.setNumber(4);
    line.setBlockType(VdDbLine::kBlockMiddlePoint);
    // The translation turns the line from (-3, 0, 0)-(12, 0, 0) into (-2, 2, 3)-(13, 2, 3).
    // Scaling that by 2 about the origin gives the copy its end at (26, 4, 6).
    ASSERT_EQ(line.transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3))), Acad::eOk);
    expectPoint(line.startPoint(), AcGePoint3d(-2, 2, 3));
    AcDbEntity* copy = nullptr;
    // The copy is a new entity that the caller must free. Unlike an offset it takes over the
    // number as well as the lock.
    ASSERT_EQ(line.getTransformedCopy(AcGeMatrix3d::scaling(2.0), copy), Acad::eOk);
    std::unique_ptr<VdDbLine> scaled(VdDbLine::cast(copy));
    ASSERT_NE(scaled, nullptr);
    expectPoint(scaled->endPoint(), AcGePoint3d(26, 4, 6));
    EXPECT_EQ(scaled->number(), 4);
    EXPECT_EQ(scaled->blockType(), VdDbLine::kBlockMiddlePoint);

    std::unique_ptr<VdDbLine> clone(VdDbLine::cast(line.clone()));
    ASSERT_NE(clone, nullptr);
    expectSameLine(*clone, line);
}

TEST_F(VdDbLineTest, ListsPointsLengthAzimuthArrowAndLock)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // The listing formats its numbers with the drawing's linear precision, so this has to be set
    // before list() for the two decimals expected below.
    db->setLuprec(2);
    // The direction is (-3, 4), so the length is 5. The angle west of north is atan(3/4) = 36.87
    // degrees, which as a clockwise azimuth is 360 - 36.87 = 323.13.
    VdDbLine line(AcGePoint3d(0, 0, 1), AcGePoint3d(-3, 4, 1));
    // The captured text is cleared before each listing, so that words left from an earlier one can
    // neither satisfy nor spoil a search.
    vdhost::clearCommandLine();
    line.list();
    const std::wstring text = vdhost::commandLineText();
    for (const wchar_t* expected :
         {L"\n\tНачальная точка:\t\t 0.00,\t0.00,\t1.00", L"\n\tКонечная точка: \t\t -3.00,\t4.00,\t1.00",
          L"\n\tДлина:          \t\t 5.00", L"\n\tАзимут:         \t\t 323.13",
          L"\n Показывать направления отрезка      ДА", L"\n\n        БЛОКИРОВКА :\n Начальная точка "})
        EXPECT_NE(text.find(expected), std::wstring::npos) << vdhost::wideToUtf8(expected);

    line.setArrowVisibility(0);
    line.setBlockType(static_cast<VdDbLine::BlockType>(9));
    vdhost::clearCommandLine();
    line.list();
    const std::wstring other = vdhost::commandLineText();
    EXPECT_NE(other.find(L"отрезка      НЕТ"), std::wstring::npos);
    // The point's own heading starts with a newline and a tab, the lock's text with a newline and
    // a space. The search therefore finds only the lock's text, which is missing for a lock type
    // that names no point.
    EXPECT_EQ(other.find(L"\n Начальная точка "), std::wstring::npos);
    // A line of no length lists length and azimuth 0.
    VdDbLine point(AcGePoint3d(2, 2, 2), AcGePoint3d(2, 2, 2));
    vdhost::clearCommandLine();
    point.list();
    EXPECT_NE(vdhost::commandLineText().find(L"Азимут:         \t\t 0.00"), std::wstring::npos);
}

TEST_F(VdDbLineTest, FilesEveryFieldThroughTheDwgFiler)
{
    // The six coordinates all differ, so swapped axes or swapped points would show. The properties
    // set next are off their defaults for the same reason.
    VdDbLine line(AcGePoint3d(1.5, -2.25, 3), AcGePoint3d(-4, 5.125, 6));
    line.setArrowVisibility(0);
    line.setBlockType(VdDbLine::kBlockMiddlePoint);
    line.setNumber(42);
    line.setColorIndex(6);
    vdhost::DwgMemoryFiler filer;
    fileOut(line, filer);
    VdDbLine copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    expectSameLine(copy, line);
    EXPECT_EQ(copy.colorIndex(), 6);
    // The reader must use up exactly what the writer produced. Anything left over would be taken
    // for the start of whatever follows in the stream.
    EXPECT_TRUE(filer.atEnd());
}

// The version follows the entity part: a stream whose version is not 1 is refused and the
// line keeps what it had.
TEST_F(VdDbLineTest, RefusesOtherVersionsAndChangesNothing)
{
    VdDbLine source(AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2));
    for (const Adesk::UInt32 version : {0u, 2u, 77u})
    {
        SCOPED_TRACE(version);
        vdhost::DwgMemoryFiler filer;
        // The qualified call bypasses the override and writes the entity part alone, so the loop
        // can add a version of its own choosing after it.
        ASSERT_EQ(static_cast<const AcDbEntity&>(source).AcDbEntity::dwgOutFields(&filer), Acad::eOk);
        filer.writeUInt32(version);
        // From here on the stream holds the element's fields in filing order: arrow flag, lock
        // byte, start, end, number. Their values differ from the target's, so a reader that went
        // on past the version would be noticed.
        filer.writeBoolean(false);
        filer.writeUInt8(2);
        filer.writePoint3d(AcGePoint3d(9, 9, 9));
        filer.writePoint3d(AcGePoint3d(8, 8, 8));
        filer.writeInt32(5);
        filer.rewind();
        VdDbLine target(AcGePoint3d(3, 3, 3), AcGePoint3d(4, 4, 4));
        target.setNumber(1);
        // eMakeMeProxy asks the host to keep the data as a proxy. The version must therefore be
        // judged before any member is assigned.
        EXPECT_EQ(target.dwgInFields(&filer), Acad::eMakeMeProxy);
        expectPoint(target.startPoint(), AcGePoint3d(3, 3, 3), 0.0);
        expectPoint(target.endPoint(), AcGePoint3d(4, 4, 4), 0.0);
        EXPECT_EQ(target.number(), 1);
        EXPECT_EQ(target.arrowVisibility(), 1);
    }
    // A stream cut short fails with the filer's status.
    vdhost::DwgMemoryFiler filer;
    fileOut(source, filer);
    std::vector<std::uint8_t> bytes = filer.bytes();
    // The tail holds the number, the last field filed. With it cut off the read must report a
    // failure and leave the number at its default of -1.
    bytes.resize(bytes.size() - 6);
    filer.setBytes(bytes);
    VdDbLine target;
    EXPECT_NE(target.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(target.number(), -1);
}

TEST_F(VdDbLineTest, SavesIntoTheDrawingFileAndReadsBack)
{
    TempFolder folder("vd-line");
    const std::filesystem::path file = folder / "lines.vdw";
    // A separate twin holds the expected values, because the line that is saved belongs to a
    // database that is gone by the time of the comparison.
    VdDbLine expected(AcGePoint3d(10, 20, 30), AcGePoint3d(40, -50, 60));
    expected.setNumber(3);
    expected.setBlockType(VdDbLine::kBlockEndPoint);
    expected.setArrowVisibility(0);
    {
        AcDbDatabase db;
        // Created with a bare new because the database takes ownership once the line is appended.
        // The inner scope closes that database before the file is read back.
        auto* line = new VdDbLine(expected.startPoint(), expected.endPoint());
        line->setNumber(3);
        line->setBlockType(VdDbLine::kBlockEndPoint);
        line->setArrowVisibility(0);
        ASSERT_FALSE(appendToModelSpace(db, line).isNull());
        ASSERT_EQ(db.saveAs(widePath(file).c_str()), Acad::eOk);
    }
    // The arguments ask for no default drawing and no document. readDwgFile() needs a database
    // that was built empty in this way.
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(widePath(file).c_str()), Acad::eOk);
    const std::vector<AcDbObjectId> ids = modelSpaceIds(read);
    ASSERT_EQ(ids.size(), 1u);
    // Declared after the database, so the line is closed before the database it lives in is
    // destroyed.
    AcDbObjectPointer<VdDbLine> line(ids[0], AcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    expectSameLine(*line, expected);
}

TEST_F(VdDbLineTest, FilesItsFieldsToDxfAfterTheVersionGroup)
{
    VdDbLine line(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
    line.setNumber(8);
    line.setBlockType(VdDbLine::kBlockMiddlePoint);
    line.setArrowVisibility(0);
    vdhost::DxfMemoryFiler out;
    ASSERT_EQ(line.dxfOutFields(&out), Acad::eOk);
    std::vector<int> codes;
    // Groups of the entity part come first and are skipped; collecting starts at the element's own
    // subclass marker.
    bool mine = false;
    for (const auto& item : out.items())
    {
        if (item.code == 100 && item.text == L"VdDbLine")
            mine = true;
        if (mine)
            codes.push_back(item.code);
    }
    // The marker and the version come first, then the points in 10 and 11, the two small integers
    // in 71 and 72, and the number in 90. The binary stream has another order, with arrow and lock
    // ahead of the points.
    EXPECT_EQ(codes, (std::vector<int>{100, 70, 10, 11, 71, 72, 90}));

    out.rewind();
    VdDbLine back;
    ASSERT_EQ(back.dxfInFields(&out), Acad::eOk);
    expectSameLine(back, line);

    // The version group must follow the subclass marker; a newer version is refused.
    std::vector<vdhost::DxfMemoryFiler::Item> items = out.items();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].code == 70)
        {
            // Each variant is made from a copy, so the second starts again from the intact groups
            // and not from those with the version removed.
            std::vector<vdhost::DxfMemoryFiler::Item> missing = items;
            missing.erase(missing.begin() + static_cast<std::ptrdiff_t>(i));
            vdhost::DxfMemoryFiler bad;
            bad.setItems(missing);
            VdDbLine target;
            EXPECT_EQ(target.dxfInFields(&bad), Acad::eInvalidDxfCode);
            EXPECT_NE(std::wstring(bad.errorMessage()).find(L"expected group code 70 (version #)"),
                      std::wstring::npos);

            std::vector<vdhost::DxfMemoryFiler::Item> newer = items;
            newer[i].integer = 2;
            vdhost::DxfMemoryFiler later;
            later.setItems(newer);
            // The same target is used for both refused reads. That it still has its points at the
            // origin and its number at -1 shows that neither attempt assigned anything.
            EXPECT_EQ(target.dxfInFields(&later), Acad::eMakeMeProxy);
            expectPoint(target.endPoint(), AcGePoint3d::kOrigin, 0.0);
            EXPECT_EQ(target.number(), -1);
        }

    // An entry of the entity part alone keeps the defaults.
    AcDbLine host;
    vdhost::DxfMemoryFiler common;
    ASSERT_EQ(static_cast<const AcDbEntity&>(host).AcDbEntity::dxfOutFields(&common), Acad::eOk);
    common.rewind();
    VdDbLine plain;
    // Here the element's marker is absent altogether, which counts as success. It is a marker
    // without a version after it that gives eInvalidDxfCode.
    ASSERT_EQ(plain.dxfInFields(&common), Acad::eOk);
    EXPECT_EQ(plain.blockType(), VdDbLine::kBlockStartPoint);
}

// A saved drawing exported by the host program: ezdxf's audit finds nothing, and the file
// holds the class entry and the line's groups.
TEST_F(VdDbLineTest, HostProgramExportsAnAuditCleanDxf)
{
    TempFolder folder("vd-line-dxf");
    const std::filesystem::path file = folder / "lines.vdw";
    {
        // The scope ends the database's life before the host program is started on the saved file.
        AcDbDatabase db;
        auto* line = new VdDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(30, 40, 0));
        line->setNumber(2);
        ASSERT_FALSE(appendToModelSpace(db, line).isNull());
        ASSERT_EQ(db.saveAs(widePath(file).c_str()), Acad::eOk);
    }
    const std::filesystem::path dxf = folder / "lines.dxf";
    std::string output;
    // The helper returns 0 on success. The program's collected output is shown when it does not,
    // since nothing else would explain the failure.
    ASSERT_EQ(vdElementTest::exportDxfWithHost(file, dxf, folder, output), 0) << output;
    expectAuditClean(dxf, folder);
    const std::string text = readFileBytes(dxf);
    // The search minds case, so these are two separate findings: the DXF name of the class in
    // capitals, and the class name as used in the subclass marker.
    EXPECT_NE(text.find("VDDBLINE"), std::string::npos);
    EXPECT_NE(text.find("VdDbLine"), std::string::npos);
}

// Explode records what the line draws: the segment and the arrow as plan polylines with the
// line's properties.
TEST_F(VdDbLineTest, ExplodesIntoTheDrawnSegmentAndArrow)
{
    VdDbLine line(AcGePoint3d(10, 20, 0), AcGePoint3d(70, 100, 0));
    line.setColorIndex(3);
    // What the line draws serves as the expected result, so a change to the arrow's shape needs
    // new figures only in the drawing test.
    const vdhost::GiDisplayList list = drawn(line);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(line.explode(pieces), Acad::eOk);
    ASSERT_EQ(static_cast<size_t>(pieces.length()), list.size());
    for (int i = 0; i < pieces.length(); ++i)
    {
        std::unique_ptr<AcDbPolyline> piece(AcDbPolyline::cast(static_cast<AcDbEntity*>(pieces[i])));
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->colorIndex(), 3);
        // The arrow's outline comes back as a closed polyline without the repeated tip.
        const bool closed = list[i].points.front().isEqualTo(list[i].points.back());
        EXPECT_EQ(piece->isClosed(), closed);
        // The arrow's four drawn points become three vertices and a closed flag, while the segment
        // keeps its two. The rule relies on a line with some length, since the ends of a
        // zero-length segment would also coincide.
        ASSERT_EQ(piece->numVerts(), list[i].points.size() - (closed ? 1 : 0));
        for (unsigned v = 0; v < piece->numVerts(); ++v)
        {
            AcGePoint3d point;
            piece->getPointAt(v, point);
            expectPoint(point, list[i].points[v]);
        }
    }
}

// Grips at start, end and middle; while the drawing shows dimensions each offers an aligned
// dimension of the segment, 20 % of its length to the right of the travel.
TEST_F(VdDbLineTest, GripsOfferDynamicDimensionsOfTheSegment)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const AcGePoint3d start(0, 0, 0);
    const AcGePoint3d end(30, 40, 0); // L = 50
    // The line must live in a database, because the dimension callbacks are handed its object id.
    const AcDbObjectId id = appendToModelSpace(*db, new VdDbLine(start, end));
    ASSERT_FALSE(id.isNull());

    AcDbGripDataPtrArray grips;
    {
        // The inner scope closes the line again. It could not be opened for writing further down
        // while still open for reading.
        AcDbObjectPointer<VdDbLine> line(id, AcDb::kForRead);
        ASSERT_EQ(line.openStatus(), Acad::eOk);
        ASSERT_EQ(line->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    }
    ASSERT_EQ(grips.length(), 3);
    const AcGePoint3d expected[3] = {start, end, AcGePoint3d(15, 20, 0)};
    for (int i = 0; i < 3; ++i)
    {
        expectPoint(grips[i]->gripPoint(), expected[i]);
        EXPECT_TRUE(grips[i]->drawAtDragImageGripPoint());
        ASSERT_NE(grips[i]->hoverDimensionFunc(), nullptr);
        ASSERT_NE(grips[i]->hotGripDimensionFunc(), nullptr);
        // The record attached to each grip carries its index: 0 for the start, 1 for the end, 2
        // for the middle. These records are also what moveGripPointsAt() takes to know which grips
        // are being moved.
        EXPECT_EQ(static_cast<VdDbLine::GripAppData*>(grips[i]->appData())->index(), i);
    }

    AcDbDimDataPtrArray hovered;
    grips[0]->hoverDimensionFunc()(grips[0], id, 1.0, hovered);
    ASSERT_EQ(hovered.length(), 1);
    auto* dimension = AcDbAlignedDimension::cast(hovered[0]->dimension());
    ASSERT_NE(dimension, nullptr);
    expectPoint(dimension->xLine1Point(), start);
    expectPoint(dimension->xLine2Point(), end);
    // Right of the travel (0.6, 0.8) by 10: (8, -6).
    expectPoint(dimension->dimLinePoint(), AcGePoint3d(8, -6, 0));
    // Colour 8 marks the dimension as a hover one. The dimension of a hot grip must not have it.
    EXPECT_EQ(dimension->dimclrd().colorIndex(), 8);
    EXPECT_EQ(hovered[0]->ownerId(), id);
    EXPECT_TRUE(hovered[0]->isDimEditable());
    EXPECT_TRUE(hovered[0]->isDimFocal());

    AcDbDimDataPtrArray hot;
    grips[1]->hotGripDimensionFunc()(grips[1], id, 1.0, hot);
    ASSERT_EQ(hot.length(), 1);
    EXPECT_NE(AcDbAlignedDimension::cast(hot[0]->dimension())->dimclrd().colorIndex(), 8);
    // The hot callback also leaves its dimension data with the grip's record. That link is what
    // lets a later move of the grip update the dimension on screen.
    auto* endRecord = static_cast<VdDbLine::GripAppData*>(grips[1]->appData());
    ASSERT_NE(endRecord->dimData(), nullptr);
    EXPECT_EQ(endRecord->dimData()->length(), 1);

    {
        // A typed length of 25 for the end grip keeps the start and the direction.
        AcDbObjectPointer<VdDbLine> line(id, AcDb::kForWrite);
        ASSERT_EQ(line.openStatus(), Acad::eOk);
        // The direction (0.6, 0.8) times 25 gives (15, 20), measured from the start at the origin.
        hot[0]->dimValueFunc()(hot[0], line.object(), 25.0, AcGeVector3d(0, 0, 0));
        expectPoint(line->endPoint(), AcGePoint3d(15, 20, 0));
        // The middle grip moves both points, and its dimension follows.
        AcDbVoidPtrArray moved;
        moved.append(grips[2]->appData());
        // The segment is now (0, 0)-(15, 20), and the offset (1, 1) is added to both points,
        // giving (1, 1)-(16, 21).
        ASSERT_EQ(line->moveGripPointsAt(moved, AcGeVector3d(1, 1, 0), 0), Acad::eOk);
        expectPoint(line->startPoint(), AcGePoint3d(1, 1, 0));
        expectPoint(line->endPoint(), AcGePoint3d(16, 21, 0));
        AcDbVoidPtrArray endGrip;
        endGrip.append(grips[1]->appData());
        // A move by nothing leaves the line where it is but brings the end grip's dimension up to
        // date with the line's present end.
        ASSERT_EQ(line->moveGripPointsAt(endGrip, AcGeVector3d(0, 0, 0), 0), Acad::eOk);
        expectPoint(AcDbAlignedDimension::cast(hot[0]->dimension())->xLine2Point(), AcGePoint3d(16, 21, 0));
    }

    // The grip editor frees dimension data and grips; the line frees its records.
    for (int i = 0; i < hovered.length(); ++i)
        delete hovered[i];
    for (int i = 0; i < hot.length(); ++i)
        delete hot[i];
    for (int i = 0; i < grips.length(); ++i)
        delete grips[i];
    {
        AcDbObjectPointer<VdDbLine> line(id, AcDb::kForRead);
        line->gripStatus(AcDb::kGripsToBeDeleted);
    }

    // With dimensions switched off the grips carry no dimension callbacks.
    vdobSettingsDrawing(db)->ShowDimension = 0;
    AcDbGripDataPtrArray plain;
    {
        AcDbObjectPointer<VdDbLine> line(id, AcDb::kForRead);
        ASSERT_EQ(line->getGripPoints(plain, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
        // The records are released here, so the loop below may read the grips' callbacks but must
        // not touch their appData.
        line->gripStatus(AcDb::kGripsToBeDeleted);
    }
    ASSERT_EQ(plain.length(), 3);
    for (int i = 0; i < plain.length(); ++i)
    {
        EXPECT_EQ(plain[i]->hoverDimensionFunc(), nullptr);
        EXPECT_EQ(plain[i]->hotGripDimensionFunc(), nullptr);
        delete plain[i];
    }
    // Puts back the setting that was switched off above for the grips without callbacks.
    vdobSettingsDrawing(db)->ShowDimension = 1;
}

TEST_F(VdDbLineTest, TakesASegmentOfA3dPolylineWithItsElevations)
{
    VdDb3dPolyline polyline;
    // Each corner has its own height from 1 to 4, so the heights as well as the plan positions
    // tell which vertices were taken.
    const AcGePoint3d corners[4] = {{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4}};
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(polyline.addVertexAt(i, corners[i]), Acad::eOk);
    VdDbLine line;
    ASSERT_EQ(line.setLine(&polyline, 1), Acad::eOk);
    expectPoint(line.startPoint(), corners[1]);
    expectPoint(line.endPoint(), corners[2]);
    // The last index names a segment only when the polyline is closed.
    EXPECT_EQ(line.setLine(&polyline, 3), Acad::eInvalidIndex);
    EXPECT_EQ(line.setLine(&polyline, -1), Acad::eInvalidIndex);
    // Four vertices make three segments when open, 0 to 2, and four when closed. Segment 3 then
    // runs from the last corner back to the first, and index 4 is still out of range.
    polyline.setClosed(1);
    ASSERT_EQ(line.setLine(&polyline, 3), Acad::eOk);
    expectPoint(line.startPoint(), corners[3]);
    expectPoint(line.endPoint(), corners[0]);
    EXPECT_EQ(line.setLine(&polyline, 4), Acad::eInvalidIndex);
    EXPECT_EQ(line.setLine(static_cast<VdDb3dPolyline*>(nullptr), 0), Acad::eNotApplicable);
    // The refused calls before this one leave the line on segment 3.
    expectPoint(line.startPoint(), corners[3]);

    // As a curve: its first segment.
    ASSERT_EQ(line.setEntity(&polyline), Acad::eOk);
    expectPoint(line.startPoint(), corners[0]);
    expectPoint(line.endPoint(), corners[1]);
    // One vertex makes no segment. Through setEntity() this is reported as an unsuitable entity
    // and not as a bad index, since the caller gave no index.
    VdDb3dPolyline single;
    single.addVertexAt(0, corners[2]);
    EXPECT_EQ(line.setEntity(&single), Acad::eNotApplicable);
}
} // namespace
} // namespace vdDbLineTest
