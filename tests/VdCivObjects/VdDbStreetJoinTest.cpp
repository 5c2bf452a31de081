// Ends joined onto a street through the setters, checked against join arcs worked out by hand.
//
// The main street runs (0,0)-(100,0) with one offset 3 wide on each side, so its left edge is
// y = 3 and its right edge y = -3. A side street leaves it at (50,0) northwards with edges 2
// from its axis (x = 48 on its left, x = 52 on its right) and start radii of 5: each edge bends
// onto the main street's left edge on a quarter circle of radius 5, about (43,8) on the left
// (from (48,8) to (43,3)) and about (57,8) on the right (from (52,8) to (57,3)). A second side
// street comes from the south and ends at (50,0) with end radii 4: its left edge (x = 48, the
// left of a northward run) bends onto the main street's right edge about (44,-7), from (48,-7)
// to (44,-3), its right edge about (56,-7), from (52,-7) to (56,-3).

#include "StreetTestData.h"
#include "VdDbStreet.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "mfc/CStringArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace vdDbStreetJoinTest
{
namespace
{
using vdcvtest::fill;
using vdcvtest::VertexData;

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

// The middle of a quarter circle about centre from a to b.
AcGePoint2d quarterMiddle(const AcGePoint2d& centre, const AcGePoint2d& a, const AcGePoint2d& b)
{
    const AcGeVector2d bisector = ((a - centre) + (b - centre)).normal();
    return centre + bisector * (a - centre).length();
}

void nameOffsets(VdDbStreet& street)
{
    CStringArray names;
    names.Add(L"Ось");
    names.Add(L"Проезд");
    street.setOffsetNames(names);
    street.setNameOffsetCoupling(names);
}

// The main street in the model space of a drawing, closed; side streets outside it, joined to
// it through the setters.
class VdDbStreetJoinTest : public vdcvtest::ModuleLoaded
{
protected:
    void SetUp() override
    {
        vdcvtest::ModuleLoaded::SetUp();
        auto* main = new VdDbStreet;
        fill(*main, {{0.0, 0.0, {3.0}, {3.0}}, {100.0, 0.0, {3.0}, {3.0}}});
        nameOffsets(*main);
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, m_db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        ASSERT_EQ(space->appendAcDbEntity(m_mainId, main), Acad::eOk);
        space->close();
        main->close();
    }

    void fromTheNorth(VdDbStreet& street) const
    {
        fill(street, {{50.0, 0.0, {2.0}, {2.0}}, {50.0, 40.0, {2.0}, {2.0}}});
        nameOffsets(street);
        street.setStartId(m_mainId);
        street.setStartJoin(VdDbStreet::kJoinedToStreet);
        street.setLeftStartRadius(5.0);
        street.setRightStartRadius(5.0);
    }

    void fromTheSouth(VdDbStreet& street) const
    {
        fill(street, {{50.0, -40.0, {2.0}, {2.0}}, {50.0, 0.0, {2.0}, {2.0}}});
        nameOffsets(street);
        street.setEndId(m_mainId);
        street.setEndJoin(VdDbStreet::kJoinedToStreet);
        street.setLeftEndRadius(4.0);
        street.setRightEndRadius(4.0);
    }

    AcDbDatabase m_db;
    AcDbObjectId m_mainId;
};

struct JoinCase
{
    int side;
    AcGePoint2d centre;
    AcGePoint2d onOwnEdge;   // where the join arc leaves the joining street's edge
    AcGePoint2d onMainEdge;  // where it lands on the main street's edge
    int mainSide;            // the side of the main street it lands on
};

TEST_F(VdDbStreetJoinTest, AJoinedStartBendsEachEdgeOntoTheMainStreetOnItsStartRadius)
{
    VdDbStreet street;
    fromTheNorth(street);
    const JoinCase cases[] = {
        {1, {43, 8}, {48, 8}, {43, 3}, 1},
        {-1, {57, 8}, {52, 8}, {57, 3}, 1},
    };
    for (const JoinCase& c : cases)
    {
        SCOPED_TRACE(c.side);
        AcGePoint3d point;
        AcGeCircArc2d arc;
        AcGeLineSeg2d untouched(AcGePoint2d(-1, -1), AcGePoint2d(-2, -2));
        ASSERT_EQ(street.calcStreet(0, point, 1, c.side, nullptr, &untouched, &arc), 1);
        expectNear(point, c.onOwnEdge, "+i: the join arc's start");
        EXPECT_NEAR(arc.radius(), 5.0, kTol);
        expectNear(arc.center(), c.centre, "centre");
        expectNear(arc.startPoint(), c.onOwnEdge, "arc start");
        expectNear(arc.endPoint(), c.onMainEdge, "arc end");
        EXPECT_NEAR(arc.distanceTo(quarterMiddle(c.centre, c.onOwnEdge, c.onMainEdge)), 0.0, 1e-9) << "a quarter, not three";
        expectNear(untouched.startPoint(), AcGePoint2d(-1, -1), "the start call leaves segment alone");

        AcGePoint3d back;
        ASSERT_EQ(street.calcStreet(0, back, -1, c.side, nullptr, nullptr, nullptr), 1);
        expectNear(back, c.onMainEdge, "-i: the join arc's end");

        // The edge runs on from the arc's start to the free end.
        AcGeLineSeg2d leg;
        ASSERT_EQ(street.calcStreet(1, point, 1, c.side, nullptr, &leg, nullptr), 1);
        expectNear(leg.startPoint(), c.onOwnEdge, "leg start");
        expectNear(point, AcGePoint2d(c.onOwnEdge.x, 40), "free end");
    }
}

TEST_F(VdDbStreetJoinTest, AJoinedEndBendsEachEdgeOntoTheNearSideOfTheMainStreet)
{
    VdDbStreet street;
    fromTheSouth(street);
    const JoinCase cases[] = {
        {1, {44, -7}, {48, -7}, {44, -3}, -1},
        {-1, {56, -7}, {52, -7}, {56, -3}, -1},
    };
    for (const JoinCase& c : cases)
    {
        SCOPED_TRACE(c.side);
        AcGePoint3d start;
        ASSERT_EQ(street.calcStreet(0, start, 1, c.side, nullptr, nullptr, nullptr), 1);
        expectNear(start, AcGePoint2d(c.onOwnEdge.x, -40), "free start");

        AcGePoint3d point = start;
        AcGeLineSeg2d leg;
        AcGeCircArc2d arc;
        ASSERT_EQ(street.calcStreet(1, point, 1, c.side, nullptr, &leg, &arc), 1);
        expectNear(leg.startPoint(), AcGePoint2d(c.onOwnEdge.x, -40), "leg start");
        expectNear(leg.endPoint(), c.onOwnEdge, "leg end: the join arc's start");
        EXPECT_NEAR(arc.radius(), 4.0, kTol);
        expectNear(arc.center(), c.centre, "centre");
        expectNear(arc.endPoint(), c.onMainEdge, "arc end");
        expectNear(point, c.onMainEdge, "+i: the join arc's end");

        AcGePoint3d back = start;
        ASSERT_EQ(street.calcStreet(1, back, -1, c.side, nullptr, nullptr, nullptr), 1);
        expectNear(back, c.onOwnEdge, "-i: the join arc's start");
    }
}

TEST_F(VdDbStreetJoinTest, AnEndJoinedToAnErasedStreetIsFree)
{
    VdDbStreet north;
    fromTheNorth(north);
    VdDbStreet south;
    fromTheSouth(south);
    AcDbEntity* main = nullptr;
    ASSERT_EQ(acdbOpenObject(main, m_mainId, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(main->erase(), Acad::eOk);
    main->close();

    AcGePoint3d point;
    AcGeCircArc2d arc;
    ASSERT_EQ(north.calcStreet(0, point, 1, 1, nullptr, nullptr, &arc), 1);
    expectNear(point, AcGePoint2d(48, 0), "free start");
    EXPECT_NEAR(arc.radius(), 0.0, kTol);

    point.set(48, -40, 0);
    AcGeLineSeg2d leg;
    ASSERT_EQ(south.calcStreet(1, point, 1, 1, nullptr, &leg, &arc), 1);
    expectNear(point, AcGePoint2d(48, 0), "free end");
    expectNear(leg.endPoint(), AcGePoint2d(48, 0), "leg to the plain end");
}

TEST_F(VdDbStreetJoinTest, TheMainStreetAnswersTheJunctionQueries)
{
    VdDbStreet* main = nullptr;
    ASSERT_EQ(acdbOpenObject(main, m_mainId, AcDb::kForRead), Acad::eOk);
    const AcGeLineSeg2d axis(AcGePoint2d(50, 0), AcGePoint2d(50, 40));
    const AcGeLineSeg2d edge(AcGePoint2d(48, 40), AcGePoint2d(48, 0));

    // The straight piece of the left edge that the side street's edge crosses.
    int segIndex = 0;
    AcGeLineSeg2d piece;
    ASSERT_EQ(main->closestOffsetTo(AcGePoint2d(50, 0), edge, 1, segIndex, piece, 1, main->numVerts()), 1);
    EXPECT_EQ(segIndex, 1);
    expectNear(piece.startPoint(), AcGePoint2d(0, 3), "piece start");
    expectNear(piece.endPoint(), AcGePoint2d(100, 3), "piece end");

    // The rounding of that edge onto the left edge: otherSide -1 rounds towards the piece's
    // start, +1 towards its end.
    struct Case
    {
        int otherSide;
        AcGePoint2d centre;
        AcGePoint2d onMainEdge;
    };
    const Case cases[] = {{-1, {43, 8}, {43, 3}}, {1, {53, 8}, {53, 3}}};
    for (const Case& c : cases)
    {
        segIndex = -1;
        AcGeLineSeg2d outLine;
        AcGeCircArc2d outArc;
        ASSERT_EQ(main->closestArcOffsetTo(axis, AcGePoint2d(50, 0), edge, c.otherSide, 5.0, 1, segIndex, outLine,
                                           outArc, 1, main->numVerts()),
                  1);
        EXPECT_EQ(segIndex, 1);
        expectNear(outLine.startPoint(), AcGePoint2d(48, 40), "line from the edge's start");
        expectNear(outLine.endPoint(), AcGePoint2d(48, 8), "to the arc");
        expectNear(outArc.center(), c.centre, "centre");
        expectNear(outArc.endPoint(), c.onMainEdge, "arc end on the main edge");
    }

    // A point off the axis answers 0 and leaves the outputs alone.
    segIndex = 7;
    EXPECT_EQ(main->closestOffsetTo(AcGePoint2d(50, 1), edge, 1, segIndex, piece, 1, main->numVerts()), 0);
    AcGeLineSeg2d outLine;
    AcGeCircArc2d outArc;
    segIndex = -1;
    EXPECT_EQ(main->closestArcOffsetTo(axis, AcGePoint2d(50, 1), edge, -1, 5.0, 1, segIndex, outLine, outArc, 1,
                                       main->numVerts()),
              0);
    EXPECT_EQ(segIndex, -1);
    main->close();
}

TEST(VdDbStreetJoin, TheOffsetPieceCrossedByALineIsTheNearestOneBesideThePoint)
{
    ASSERT_TRUE(acrxLoadModule(L"VdCivObjects10.dbx", false));
    // (0,0)-(50,0)-(50,50) rounded at (50,0) with radius 6, one offset 3 wide: the left edge
    // runs (0,3)-(41,3), turns about (41,9) and goes on (47,9)-(47,50).
    VdDbStreet street;
    fill(street, {{0.0, 0.0, {3.0}, {3.0}},
                  {50.0, 0.0, {3.0}, {3.0}, 6.0, VdRsStreetVertex::kRoundJoin},
                  {50.0, 50.0, {3.0}, {3.0}}});
    struct Case
    {
        AcGePoint2d point;
        AcGeLineSeg2d line;
        int segIndex;
        AcGePoint2d from;
        AcGePoint2d to;
    };
    const Case cases[] = {
        {{50, 20}, AcGeLineSeg2d(AcGePoint2d(20, 20), AcGePoint2d(60, 20)), 2, {47, 9}, {47, 50}},
        {{20, 0}, AcGeLineSeg2d(AcGePoint2d(20, 20), AcGePoint2d(20, -20)), 1, {0, 3}, {41, 3}},
    };
    for (const Case& c : cases)
    {
        int segIndex = 0;
        AcGeLineSeg2d piece;
        ASSERT_EQ(street.closestOffsetTo(c.point, c.line, 1, segIndex, piece, 1, 3), 1);
        EXPECT_EQ(segIndex, c.segIndex);
        expectNear(piece.startPoint(), c.from, "from");
        expectNear(piece.endPoint(), c.to, "to");
    }
}

// A loop that ends on its own first segment: (0,0)-(100,0)-(100,50)-(50,50)-(50,0), rounded
// with radius 5, edges 2 from the axis, end radii 3. The corner at (50,50) turns both edges
// about (57,43) (inner radius 5, outer 5 + 2 + 2), so both run on from y = 43. The last leg
// runs south along x = 50; its
// left edge x = 52 bends onto the first segment's left edge y = 2 about (55,5), from (52,5) to
// (55,2); its right edge x = 48 about (45,5), from (48,5) to (45,2).
TEST(VdDbStreetJoin, AnEndJoinedToItsOwnAxisBendsOntoItsFirstSegment)
{
    ASSERT_TRUE(acrxLoadModule(L"VdCivObjects10.dbx", false));
    VdDbStreet street;
    const auto round = VdRsStreetVertex::kRoundJoin;
    fill(street, {{0.0, 0.0, {2.0}, {2.0}},
                  {100.0, 0.0, {2.0}, {2.0}, 5.0, round},
                  {100.0, 50.0, {2.0}, {2.0}, 5.0, round},
                  {50.0, 50.0, {2.0}, {2.0}, 5.0, round},
                  {50.0, 0.0, {2.0}, {2.0}}});
    nameOffsets(street);
    street.setEndJoin(VdDbStreet::kJoinedToItself);
    street.setLeftEndRadius(3.0);
    street.setRightEndRadius(3.0);
    struct Case
    {
        int side;
        AcGePoint2d centre;
        AcGePoint2d onOwnEdge;
        AcGePoint2d onFirstEdge;
    };
    const Case cases[] = {{1, {55, 5}, {52, 5}, {55, 2}}, {-1, {45, 5}, {48, 5}, {45, 2}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.side);
        AcGePoint3d point;
        ASSERT_EQ(street.calcStreet(0, point, 1, c.side, nullptr, nullptr, nullptr), 1);
        for (int k = 1; k <= 3; ++k)
            ASSERT_EQ(street.calcStreet(k, point, 1, c.side, nullptr, nullptr, nullptr), 1) << k;
        expectNear(point, AcGePoint2d(c.onOwnEdge.x, 43), "after the last corner");
        AcGeLineSeg2d leg;
        AcGeCircArc2d arc;
        ASSERT_EQ(street.calcStreet(4, point, 1, c.side, nullptr, &leg, &arc), 1);
        expectNear(leg.endPoint(), c.onOwnEdge, "leg end");
        EXPECT_NEAR(arc.radius(), 3.0, kTol);
        expectNear(arc.center(), c.centre, "centre");
        expectNear(point, c.onFirstEdge, "+i: on the first edge");
    }
}

// filletTC is a protected construction; a street type of the tests opens it.
struct OpenStreet : VdDbStreet
{
    using VdDbStreet::filletTC;
    using VdDbStreet::getStartDirectionOfArc;
};

// A kerb line x = 3 running down towards a corner circle of radius 10 about the origin, and a
// return radius 2 bending away from the axis x = 0: the return's centre lies 2 right of the
// kerb and 12 from the origin, (5, sqrt 119); it leaves the kerb at (3, sqrt 119) and touches
// the circle at 10/12 of its centre.
TEST(VdDbStreetJoin, TheLineToCircleReturnBendsAwayFromTheAxis)
{
    const AcGeLineSeg2d kerb(AcGePoint2d(3, 30), AcGePoint2d(3, 0));
    const AcGeCircArc2d circle(AcGePoint2d(0, 0), 10.0);
    AcGeCircArc2d result;
    ASSERT_EQ(OpenStreet::filletTC(kerb, circle, AcGeVector2d(1, 0), 2.0, result, 1), 1);
    const double h = std::sqrt(119.0);
    EXPECT_NEAR(result.radius(), 2.0, kTol);
    expectNear(result.center(), AcGePoint2d(5, h), "centre");
    expectNear(result.startPoint(), AcGePoint2d(3, h), "leaves the kerb");
    expectNear(result.endPoint(), AcGePoint2d(5.0 * 10.0 / 12.0, h * 10.0 / 12.0), "touches the circle");
    // The return runs on down the kerb's way.
    const AcGeVector2d along = OpenStreet::getStartDirectionOfArc(result);
    EXPECT_NEAR(along.x, 0.0, kTol);
    EXPECT_NEAR(along.y, -1.0, kTol);

    // No return of radius 2 reaches a circle 20 beyond the kerb.
    AcGeCircArc2d untouched(AcGePoint2d(7, 7), 1.0);
    EXPECT_EQ(OpenStreet::filletTC(kerb, AcGeCircArc2d(AcGePoint2d(30, 0), 5.0), AcGeVector2d(1, 0), 2.0,
                                   untouched, 1),
              0);
    expectNear(untouched.center(), AcGePoint2d(7, 7), "left alone");
}

// The nearest outline of (0,0)-(100,0) with offsets 3 and 2 on each side (edges at 3 and 5).
TEST(VdDbStreetJoin, TheNearestOutlineIsTheFirstOfEqualOnesAndKeepsThePointsHeight)
{
    ASSERT_TRUE(acrxLoadModule(L"VdCivObjects10.dbx", false));
    VdDbStreet street;
    fill(street, {{0.0, 0.0, {3.0, 2.0}, {3.0, 2.0}}, {100.0, 0.0, {3.0, 2.0}, {3.0, 2.0}}});
    struct Case
    {
        AcGePoint3d point;
        double distance;
        double y; // the outline's offset from the axis
    };
    const Case cases[] = {
        {{30, 0, 0}, 0.0, 0.0},   {{30, 0, 5}, 5.0, 0.0},   {{30, 4, 0}, 1.0, 3.0},
        {{30, -5, 0}, 0.0, -5.0}, {{30, -4.5, 0}, 0.5, -5.0}, {{30, 1, 0}, 1.0, 0.0},
    };
    for (const Case& c : cases)
    {
        AcDbPolyline* pline = nullptr;
        EXPECT_NEAR(street.getClosestPLineTo(c.point, pline), c.distance, kTol) << c.point.y << " " << c.point.z;
        ASSERT_NE(pline, nullptr);
        std::unique_ptr<AcDbPolyline> held(pline);
        EXPECT_TRUE(pline->objectId().isNull());
        AcGePoint2d start;
        pline->getPointAt(0, start);
        expectNear(start, AcGePoint2d(0, c.y), "outline");
    }
}
} // namespace
} // namespace vdDbStreetJoinTest
