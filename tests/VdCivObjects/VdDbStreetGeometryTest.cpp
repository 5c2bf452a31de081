// The plan street's offset lines, axis outline, stationing and snaps, checked against values
// worked out by hand: on the street (0,0)-(50,0)-(50,50), rounded at (50,0) with radius 6 and
// offsets 3 and 2 on each side, the turn is to the left, so the outermost left line (5 from the
// axis) has radius 6 and every line is concentric about (39, 11): 1L radius 8, axis 11, 1R 14,
// 2R 16.

#include "StreetTestData.h"
#include "VdDbStreet.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPolyline.h"
#include "db/resbuf.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeMatrix3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace vdDbStreetGeometryTest
{
namespace
{
class VdDbStreetGeometryTest : public vdcvtest::ModuleLoaded
{
};

using vdcvtest::fill;
using vdcvtest::fillCorner;

constexpr double kTol = 1e-9;

void expectNear(const AcGePoint2d& actual, const AcGePoint2d& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
}

void expectNear(const AcGePoint3d& actual, const AcGePoint2d& expected, const char* what)
{
    expectNear(AcGePoint2d(actual.x, actual.y), expected, what);
}

TEST_F(VdDbStreetGeometryTest, TheCornerLinesAreConcentricWithTheirEndsByTheSignOfTheOffset)
{
    VdDbStreet street;
    fillCorner(street);
    struct Case
    {
        int offset;
        int side;
        double radius;
        AcGePoint2d start; // the leg before the corner begins here
        AcGePoint2d arcStart;
        AcGePoint2d arcEnd;
    };
    const Case cases[] = {
        {2, 1, 6.0, {0, 5}, {39, 5}, {45, 11}},
        {1, 1, 8.0, {0, 3}, {39, 3}, {47, 11}},
        {1, -1, 14.0, {0, -3}, {39, -3}, {53, 11}},
        {2, -1, 16.0, {0, -5}, {39, -5}, {55, 11}},
    };
    for (const Case& c : cases)
    {
        AcGePoint3d start;
        ASSERT_EQ(street.calcStreet(0, start, c.offset, c.side, nullptr, nullptr, nullptr), 1);
        expectNear(start, c.start, "start");

        AcGePoint3d point = start;
        AcGeLineSeg2d leg;
        AcGeCircArc2d arc;
        ASSERT_EQ(street.calcStreet(1, point, c.offset, c.side, nullptr, &leg, &arc), 1);
        EXPECT_NEAR(arc.radius(), c.radius, kTol) << c.offset << " " << c.side;
        expectNear(arc.center(), AcGePoint2d(39, 11), "centre");
        expectNear(leg.startPoint(), c.start, "leg start");
        expectNear(leg.endPoint(), c.arcStart, "leg end");
        expectNear(point, c.arcEnd, "+i: the arc's end");

        AcGePoint3d back = start;
        ASSERT_EQ(street.calcStreet(1, back, -c.offset, c.side, nullptr, nullptr, nullptr), 1);
        expectNear(back, c.arcStart, "-i: the arc's start");

        // The free end at the last vertex.
        AcGePoint3d end = point;
        ASSERT_EQ(street.calcStreet(2, end, c.offset, c.side, nullptr, &leg, nullptr), 1);
        expectNear(end, AcGePoint2d(c.arcEnd.x, 50), "end");
    }
}

TEST_F(VdDbStreetGeometryTest, TheAxisOutlineTurnsOnTheDrawnAxisRadius)
{
    AcDbDatabase db;
    AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    VdDbStreet::loadCenterLinetype(&db);
    VdDbStreet street;
    fillCorner(street);
    AcDbPolyline* axis = nullptr;
    ASSERT_EQ(street.CreateAxesPoly(axis), 1);
    std::unique_ptr<AcDbPolyline> held(axis);
    ASSERT_EQ(axis->numVerts(), 4u);
    const AcGePoint2d expected[] = {{0, 0}, {39, 0}, {50, 11}, {50, 50}};
    const double bulges[] = {0.0, std::tan(std::numbers::pi / 8.0), 0.0, 0.0};
    for (unsigned int i = 0; i < 4; ++i)
    {
        AcGePoint2d p;
        double b = 0.0;
        axis->getPointAt(i, p);
        axis->getBulgeAt(i, b);
        expectNear(p, expected[i], "axis vertex");
        EXPECT_NEAR(b, bulges[i], kTol) << i;
    }
    ACHAR* linetype = axis->linetype();
    EXPECT_STREQ(linetype, L"CENTER");
    acutDelString(linetype);
    acdbHostApplicationServices()->setWorkingDatabase(previous);

    EXPECT_NEAR(street.stationAtPoint(AcGePoint2d(50, 30)), 39.0 + 5.5 * std::numbers::pi + 19.0, 1e-8);
    expectNear(street.pointAtStation(50.0), AcGePoint2d(39.0 + 11.0 * std::sin(1.0), 11.0 - 11.0 * std::cos(1.0)),
               "station 50");
    // Chords only: 50 to the corner vertex, 100 in all.
    EXPECT_EQ(street.vertexIndexAtAtStation(0.0), 0);
    EXPECT_EQ(street.vertexIndexAtAtStation(50.0), 0);
    EXPECT_EQ(street.vertexIndexAtAtStation(50.5), 1);
    EXPECT_EQ(street.vertexIndexAtAtStation(101.0), 0);
}

TEST_F(VdDbStreetGeometryTest, DistancesMeasureTheAxisArcAndTheOffsetPieces)
{
    VdDbStreet street;
    fillCorner(street);
    int segIndex = 0;
    EXPECT_NEAR(street.distanceTo(AcGePoint2d(39, 11), segIndex), 11.0, kTol);
    EXPECT_EQ(segIndex, 1);
    segIndex = 0;
    EXPECT_NEAR(street.distanceTo(AcGePoint2d(50, 30), segIndex), 0.0, kTol);
    EXPECT_EQ(segIndex, 2);
    segIndex = 0;
    EXPECT_NEAR(street.distanceTo(AcGePoint2d(20, 4), segIndex), 4.0, kTol);
    EXPECT_EQ(segIndex, 1);
    segIndex = 3; // at or past the records: no piece after the start
    EXPECT_DOUBLE_EQ(street.distanceTo(AcGePoint2d(20, 4), segIndex), -1.0);

    // 1R turns on radius 14 about (39, 11).
    EXPECT_NEAR(street.distanceToOffset(AcGePoint2d(39, 11), -1, 1), 14.0, kTol);
    EXPECT_NEAR(street.distanceToOffset(AcGePoint2d(20, 0), -1, 1), 3.0, kTol);
    int first = 2;
    // From piece 2 on: the leg after the corner, nearest at its start (53, 11).
    EXPECT_NEAR(street.distanceToOffset(AcGePoint2d(20, 0), -1, 1, first), std::hypot(33.0, 11.0), kTol);
    EXPECT_EQ(first, 2);

    EXPECT_EQ(street.GetClosestVertex(AcGePoint2d(48, 3)), 1);
    EXPECT_EQ(street.GetClosestVertex(AcGePoint2d(25, 0)), 0); // equidistant: the first
}

TEST_F(VdDbStreetGeometryTest, TheOffsetPieceBesideAnAxisPoint)
{
    VdDbStreet street;
    fillCorner(street);
    AcGeLineSeg2d piece;
    ASSERT_EQ(street.getOffsetLineTo(AcGePoint2d(50, 30.5), 2, piece, 1), 1);
    expectNear(piece.startPoint(), AcGePoint2d(45, 11), "2L after the corner");
    expectNear(piece.endPoint(), AcGePoint2d(45, 50), "2L end");
    // Beside the axis by however little: no piece.
    EXPECT_EQ(street.getOffsetLineTo(AcGePoint2d(50 + 1e-12, 30.5), 2, piece, 1), 0);
    EXPECT_EQ(street.getOffsetLineTo(AcGePoint2d(20, 1e-3), 2, piece, 1), 0);
}

TEST_F(VdDbStreetGeometryTest, SnapsOfMarkerFourAreOnTheFirstRightOffset)
{
    VdDbStreet street;
    fillCorner(street);
    AcGePoint3dArray snaps;
    AcDbIntArray geomIds;
    ASSERT_EQ(street.getOsnapPoints(AcDb::kOsModeEnd, 4, AcGePoint3d(20, -3, 0), AcGePoint3d::kOrigin,
                                    AcGeMatrix3d::kIdentity, snaps, geomIds),
              Acad::eOk);
    ASSERT_EQ(snaps.length(), 2);
    expectNear(snaps[0], AcGePoint2d(0, -3), "end");
    expectNear(snaps[1], AcGePoint2d(39, -3), "end");
    snaps.setLogicalLength(0);
    ASSERT_EQ(street.getOsnapPoints(AcDb::kOsModeMid, 4, AcGePoint3d(48, 3, 0), AcGePoint3d::kOrigin,
                                    AcGeMatrix3d::kIdentity, snaps, geomIds),
              Acad::eOk);
    ASSERT_EQ(snaps.length(), 1);
    // The middle of the radius-14 quarter arc.
    expectNear(snaps[0], AcGePoint2d(39 + 14 * std::cos(std::numbers::pi / 4), 11 - 14 * std::sin(std::numbers::pi / 4)),
               "mid");
}

TEST_F(VdDbStreetGeometryTest, ATaperedBandHasTheAreaOfItsTrapezium)
{
    VdDbStreet street;
    fill(street, {{0, 0, {2}, {2}}, {10, 0, {4}, {1}}});
    AcGePoint3d left;
    AcGePoint3d right;
    ASSERT_EQ(street.calcStreet(0, left, 1, 1, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(street.calcStreet(1, left, 1, 1, nullptr, nullptr, nullptr), 1);
    expectNear(left, AcGePoint2d(10, 4), "left end");
    ASSERT_EQ(street.calcStreet(0, right, 1, -1, nullptr, nullptr, nullptr), 1);
    expectNear(right, AcGePoint2d(0, -2), "right start");
    ASSERT_EQ(street.calcStreet(1, right, 1, -1, nullptr, nullptr, nullptr), 1);
    expectNear(right, AcGePoint2d(10, -1), "right end");
    EXPECT_NEAR(street.area(1), 45.0, 1e-9);
    EXPECT_DOUBLE_EQ(street.area(0), 0.0);
    EXPECT_DOUBLE_EQ(street.area(2), 0.0);

    VdDbStreet straight;
    fill(straight, {{0, 0, {3}, {4}}, {100, 0, {3}, {4}}});
    EXPECT_NEAR(straight.area(1), 700.0, 1e-9);
}

TEST_F(VdDbStreetGeometryTest, ARightTurnWithUnequalSidesTurnsTheAxisOnTheInnerSide)
{
    // Left 3 + 1 = 4, right 2 + 1 = 3; turning right, the inner side is the right: axis 4 + 3.
    VdDbStreet street;
    fill(street, {{0, 0, {3, 1}, {2, 1}},
                  {50, 0, {3, 1}, {2, 1}, 4.0, VdRsStreetVertex::kRoundJoin},
                  {50, -50, {3, 1}, {2, 1}}});
    AcDbPolyline* axis = nullptr;
    ASSERT_EQ(street.CreateAxesPoly(axis), 1);
    std::unique_ptr<AcDbPolyline> held(axis);
    ASSERT_EQ(axis->numVerts(), 4u);
    AcGePoint2d p;
    double b = 0.0;
    axis->getPointAt(1, p);
    axis->getBulgeAt(1, b);
    expectNear(p, AcGePoint2d(43, 0), "arc start");
    EXPECT_NEAR(b, -std::tan(std::numbers::pi / 8.0), kTol);
    axis->getPointAt(2, p);
    expectNear(p, AcGePoint2d(50, -7), "arc end");
    // The outermost right line is the inner one: radius 4; the outermost left gets 4 + 3 + 4.
    AcGePoint3d point;
    AcGeCircArc2d arc;
    ASSERT_EQ(street.calcStreet(0, point, 2, -1, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(street.calcStreet(1, point, 2, -1, nullptr, nullptr, &arc), 1);
    EXPECT_NEAR(arc.radius(), 4.0, kTol);
    ASSERT_EQ(street.calcStreet(0, point, 2, 1, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(street.calcStreet(1, point, 2, 1, nullptr, nullptr, &arc), 1);
    EXPECT_NEAR(arc.radius(), 11.0, kTol);
}

TEST_F(VdDbStreetGeometryTest, ASharpCornerMitresTheOuterSideAndRoundsTheInner)
{
    VdDbStreet street;
    fillCorner(street, VdRsStreetVertex::kSharpJoin, 1.0);
    for (const auto& [offset, mitre] : {std::pair{1, AcGePoint2d(53, -3)}, std::pair{2, AcGePoint2d(55, -5)}})
    {
        for (int sign : {1, -1})
        {
            AcGePoint3d point;
            AcGeCircArc2d arc;
            ASSERT_EQ(street.calcStreet(0, point, offset, -1, nullptr, nullptr, nullptr), 1);
            ASSERT_EQ(street.calcStreet(1, point, sign * offset, -1, nullptr, nullptr, &arc), 1);
            expectNear(point, mitre, "mitre");
            EXPECT_DOUBLE_EQ(arc.radius(), 0.0);
        }
    }
    // The inner side still turns: the outermost left line on the vertex radius, 1L on 1 + 2.
    AcGePoint3d point;
    AcGeCircArc2d arc;
    ASSERT_EQ(street.calcStreet(0, point, 1, 1, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(street.calcStreet(1, point, 1, 1, nullptr, nullptr, &arc), 1);
    EXPECT_NEAR(arc.radius(), 3.0, kTol);
    // The axis of a sharp corner runs through the vertex.
    AcDbPolyline* axis = nullptr;
    ASSERT_EQ(street.CreateAxesPoly(axis), 1);
    std::unique_ptr<AcDbPolyline> held(axis);
    ASSERT_EQ(axis->numVerts(), 3u);
}

TEST_F(VdDbStreetGeometryTest, CollinearVerticesRunStraightOn)
{
    VdDbStreet street;
    fill(street, {{0, 0, {3}, {3}}, {10, 0, {3}, {3}, 5.0, VdRsStreetVertex::kRoundJoin}, {20, 0, {3}, {3}}});
    AcGePoint3d point;
    AcGeLineSeg2d leg;
    AcGeCircArc2d arc;
    ASSERT_EQ(street.calcStreet(0, point, 1, 1, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(street.calcStreet(1, point, 1, 1, nullptr, &leg, &arc), 1);
    expectNear(point, AcGePoint2d(10, 3), "straight on");
    expectNear(leg.endPoint(), AcGePoint2d(10, 3), "no arc");
    EXPECT_DOUBLE_EQ(arc.radius(), 0.0);
    AcDbPolyline* axis = nullptr;
    ASSERT_EQ(street.CreateAxesPoly(axis), 1);
    std::unique_ptr<AcDbPolyline> held(axis);
    EXPECT_NEAR(street.stationAtPoint(AcGePoint2d(15, 1)), 15.0, kTol);
    EXPECT_NEAR(street.area(1), 120.0, 1e-9);
}

TEST_F(VdDbStreetGeometryTest, AnArcIsInscribedIntoASixtyDegreeCornerOnlyWhenItFits)
{
    VdDbStreet street;
    const AcGePoint2d first(10, 0);
    const AcGePoint2d corner(0, 0);
    const AcGePoint2d last(5, 5 * std::sqrt(3.0));
    AcGeCircArc2d arc;
    ASSERT_EQ(street.localInscribeArcByRadius(first, corner, last, 2.0, arc), 1);
    EXPECT_NEAR(arc.radius(), 2.0, kTol);
    // Tangent points 2 / tan 30° from the corner; the middle 2 / sin 30° - 2 = 2 from it.
    const double along = 2.0 / std::tan(std::numbers::pi / 6.0);
    AcGePoint2dArray points;
    arc.getSamplePoints(3, points);
    expectNear(points[0], AcGePoint2d(along, 0), "first tangent point");
    expectNear(points[2], AcGePoint2d(along * 0.5, along * std::sqrt(3.0) / 2.0), "second tangent point");
    EXPECT_NEAR(points[1].distanceTo(corner), 2.0, 1e-9);

    const AcGeCircArc2d before = arc;
    EXPECT_EQ(street.localInscribeArcByRadius(first, corner, last, 6.0, arc), 0);
    EXPECT_EQ(arc.center(), before.center());
}

// A left turn of 150° from a leg of 50 onto a leg of 20, offsets 3 on each side: every line is
// concentric, so each corner takes (r + 3)·tan 75° of the axis leg, and the corner fits the leg of
// 20 only for r <= 20 / tan 75° - 3 = 2.359. A larger corner would run the lines past the end and
// back; a near fold (179.9°) would run them thousands of metres away.
TEST_F(VdDbStreetGeometryTest, ACornerLongerThanItsLegIsRefused)
{
    struct Case
    {
        double turnDegrees;
        double radius;
        bool fits;
    };
    const Case cases[] = {
        {150.0, 2.3, true}, {150.0, 2.45, false}, {150.0, 10.0, false}, {179.9, 1.0, false}, {90.0, 16.9, true},
        {90.0, 17.1, false},
    };
    for (const Case& c : cases)
    {
        const double turn = c.turnDegrees * std::numbers::pi / 180.0;
        EXPECT_EQ((c.radius + 3.0) * std::tan(turn / 2.0) <= 20.0, c.fits) << "the hand rule, " << c.radius;
        VdDbStreet street;
        fill(street, {{0.0, 0.0, {3.0}, {3.0}}, {50.0, 0.0, {3.0}, {3.0}, c.radius, VdRsStreetVertex::kRoundJoin}});
        std::unique_ptr<VdRsStreetVertex> last(
            vdcvtest::makeVertex({50.0 + 20.0 * std::cos(turn), 20.0 * std::sin(turn), {3.0}, {3.0}}));
        const int taken = street.appendVertex(last.get());
        EXPECT_EQ(taken, c.fits ? 1 : 0) << c.turnDegrees << "° radius " << c.radius;
        if (taken == 1)
            last.release();
        EXPECT_EQ(street.numVerts(), c.fits ? 3 : 2);
    }
}

// A corner made too long after the street was built (the vertex edited in place) is not built:
// the outlines and the axis answer that they cannot be built instead of running back.
TEST_F(VdDbStreetGeometryTest, ACornerThatNoLongerFitsItsLegBuildsNoOutline)
{
    const double turn = 150.0 * std::numbers::pi / 180.0;
    VdDbStreet street;
    fill(street, {{0.0, 0.0, {3.0}, {3.0}},
                  {50.0, 0.0, {3.0}, {3.0}, 2.0, VdRsStreetVertex::kRoundJoin},
                  {50.0 + 20.0 * std::cos(turn), 20.0 * std::sin(turn), {3.0}, {3.0}}});
    ASSERT_EQ(street.numVerts(), 3);
    // The band of offset 1 on both sides: 6 wide along the axis; the axis runs 50 + 20 less
    // the corner's two tangent lengths plus its arc, (r + 3)·(π/180·150 - 2·tan 75°) for r = 2.
    const double axisLength = 70.0 + 5.0 * (turn - 2.0 * std::tan(turn / 2.0));
    double end = 0.0;
    double length = 0.0;
    ASSERT_EQ(street.getEndParam(end), Acad::eOk);
    ASSERT_EQ(street.getDistAtParam(end, length), Acad::eOk);
    EXPECT_NEAR(length, axisLength, 1e-9);
    EXPECT_NEAR(street.area(1), 6.0 * axisLength, 1e-6);

    street.getVertexAt(1)->setRadius(10.0);
    EXPECT_EQ(street.area(1), -1.0);
    EXPECT_NE(street.getDistAtParam(end, length), Acad::eOk);
    AcDbPolyline* axis = nullptr;
    EXPECT_EQ(street.CreateAxesPoly(axis), 0);
    std::unique_ptr<AcDbPolyline> held(axis);
    EXPECT_EQ(held, nullptr);
}
} // namespace
} // namespace vdDbStreetGeometryTest
