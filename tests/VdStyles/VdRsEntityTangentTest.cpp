// The tangent element: stations and offsets against hand values, lengths with their anchors,
// directions and azimuths, sampling, intersections, splitting, copies and the drawing entity,
// and filing through the DWG filer with its version ladder.

#include "VdRsAlignmentPlan.h"
#include "VdRsEntityTangent.h"

#include "VdDbLine.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbLine.h"
#include "db/DwgMemoryFiler.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace vdRsEntityTangentTest
{
namespace
{
// The modules loaded for the suite: the drawing line class lives in the objects module.
class VdRsEntityTangentTest : public vdStoreTest::StoreTest
{
};

// Both coordinates at -1e20 stand for "no answer". The case tables use it as an expected value,
// and the loops branch on it to choose an exact comparison over a tolerant one.
const AcGePoint2d kUndefinedPoint(-1e20, -1e20);
constexpr double kPi = std::numbers::pi;

// Compares each coordinate separately to 1e-9, so slanted geometry may carry rounding. The checks
// are non-fatal and report a line in this helper, so the loops add a trace naming the case that
// failed.
void expectPoint(const AcGePoint2d& actual, const AcGePoint2d& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << "y";
}

TEST_F(VdRsEntityTangentTest, StationsAndOffsetsOfHandPlacedPoints)
{
    // Offsets are positive to the right of travel. The slanted tangent runs along (0.6, 0.8);
    // its right is (0.8, -0.6).
    struct Case
    {
        // The expected answer is packed into a point: x holds the station, y the offset.
        AcGePoint2d start, end, point, stationOffset;
    };
    // Worked for (16, 13) on the slanted tangent: the station is 16 * 0.6 + 13 * 0.8 = 20 and the
    // offset is 16 * 0.8 - 13 * 0.6 = 5. The mirrored point (8, 19) gives 4.8 + 15.2 = 20 and 6.4
    // - 11.4 = -5. A foot exactly on an end still has a station; one beyond either end does not.
    const Case cases[] = {
        {{0, 0}, {10, 0}, {4, -3}, {4, 3}},
        {{0, 0}, {10, 0}, {4, 3}, {4, -3}},
        {{0, 0}, {10, 0}, {0, 2}, {0, -2}},
        {{0, 0}, {10, 0}, {10, 0}, {10, 0}},
        {{0, 0}, {10, 0}, {12, 1}, kUndefinedPoint},   // beyond the end
        {{0, 0}, {10, 0}, {-0.5, 1}, kUndefinedPoint}, // before the start
        {{10, 0}, {0, 0}, {4, -3}, {6, -3}},           // travelled west: south is left
        {{0, 0}, {30, 40}, {16, 13}, {20, 5}},
        {{0, 0}, {30, 40}, {8, 19}, {20, -5}},
        {{5, 5}, {5, 5}, {5, 5}, kUndefinedPoint},     // no length, no station
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "point (" << c.point.x << ", " << c.point.y << ")");
        const VdRsEntityTangent tangent(c.start, c.end);
        const AcGePoint2d answer = tangent.stationOffset(c.point);
        // Cases without a station stop here, because the way back below needs a real station and
        // offset to start from.
        if (c.stationOffset == kUndefinedPoint)
        {
            EXPECT_EQ(answer, kUndefinedPoint);
            continue;
        }
        expectPoint(answer, c.stationOffset);
        // And back: the point at that station and offset is the point itself.
        expectPoint(tangent.pointLocation(answer), c.point);
    }
}

// The reverse mapping on its own, with stations that stationOffset never returns: negative ones
// and ones past the length.
TEST_F(VdRsEntityTangentTest, PointsAtStationsAndOffsets)
{
    const VdRsEntityTangent tangent(0, 0, 10, 0);
    struct Case
    {
        double station, offset;
        AcGePoint2d point;
    };
    // The size of the station is compared with the length of 10, so 10 still has a point while
    // 10.5 and -10.5 have none. Only the station loses its sign; the offset keeps it, since 3 and
    // -3 land on opposite sides.
    const Case cases[] = {
        {4, 3, {4, -3}},  {4, -3, {4, 3}},       {-4, 0, {4, 0}}, // a station counts by its size
        {-3, 0, {3, 0}},  {10, 0, {10, 0}},      {0, 0, {0, 0}},
        {10.5, 0, kUndefinedPoint}, {-10.5, 2, kUndefinedPoint},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.station << " / " << c.offset);
        const AcGePoint2d point = tangent.pointLocation(c.station, c.offset);
        if (c.point == kUndefinedPoint)
            EXPECT_EQ(point, kUndefinedPoint);
        else
            expectPoint(point, c.point);
    }
    // With a station as argument, direction gives a unit vector and follows the same range rule as
    // pointLocation: the size of the station counts, and the end at 10 is included.
    EXPECT_EQ(tangent.direction(10.0), AcGeVector2d(1, 0));
    EXPECT_EQ(tangent.direction(-10.0), AcGeVector2d(1, 0));
    EXPECT_EQ(tangent.direction(10.5), AcGeVector2d(-1e20, -1e20));
    // A straight element has no turning and no offset of its own, so these answers are exactly
    // zero.
    EXPECT_EQ(tangent.degree(5.0), 0.0);
    EXPECT_EQ(tangent.startOffset(0), 0.0);
    EXPECT_EQ(tangent.endOffset(1), 0.0);
}

// Anchor 0 holds the start, 2 holds the end, and the other values tried hold the middle. The
// direction of travel stays the same in each case.
TEST_F(VdRsEntityTangentTest, SetLengthKeepsItsAnchor)
{
    struct Case
    {
        AcGePoint2d start, end;
        double length;
        int anchor;
        AcGePoint2d newStart, newEnd;
    };
    // For length 20 about the middle (5, 0), half the length goes each way, giving -5 and 15. For
    // (0, 0)-(3, 4) the unit direction is (0.6, 0.8), so length 10 spans (6, 8): anchor 0 puts the
    // end there, and anchor 2 puts the start at (3, 4) - (6, 8) = (-3, -4).
    const Case cases[] = {
        {{0, 0}, {10, 0}, 20, 1, {-5, 0}, {15, 0}},
        {{0, 0}, {10, 0}, 20, 0, {0, 0}, {20, 0}},
        {{0, 0}, {10, 0}, 20, 2, {-10, 0}, {10, 0}},
        {{0, 0}, {10, 0}, 4, 7, {3, 0}, {7, 0}}, // any other anchor keeps the middle
        {{0, 0}, {3, 4}, 10, 0, {0, 0}, {6, 8}},
        {{0, 0}, {3, 4}, 10, 2, {-3, -4}, {3, 4}},
        {{2, 2}, {2, 2}, 10, 0, {2, 2}, {2, 2}}, // no direction: stays
        {{2, 2}, {2, 2}, 10, 1, {2, 2}, {2, 2}},
        {{2, 2}, {2, 2}, 10, 2, {2, 2}, {2, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "anchor " << c.anchor << " length " << c.length);
        VdRsEntityTangent tangent(c.start, c.end);
        tangent.setLength(c.length, c.anchor);
        expectPoint(tangent.startPoint(0), c.newStart);
        expectPoint(tangent.endPoint(0), c.newEnd);
    }
}

// Directions are radians counter-clockwise from east, azimuths are radians clockwise from north,
// and both are expected from 0 up to but not including 2 pi.
TEST_F(VdRsEntityTangentTest, DirectionsAndAzimuths)
{
    struct Case
    {
        AcGePoint2d end; // from the origin
        double direction, azimuth;
    };
    // The azimuth is pi/2 minus the direction, with a full turn added when that is negative. For
    // (1, -1): pi/2 - 7 pi/4 = -5 pi/4, and adding 2 pi gives 3 pi/4.
    const Case cases[] = {
        {{1, 0}, 0, kPi / 2},
        {{0, 1}, kPi / 2, 0},
        {{-1, 0}, kPi, 3 * kPi / 2},
        {{0, -1}, 3 * kPi / 2, kPi},
        {{1, 1}, kPi / 4, kPi / 4},
        {{1, -1}, 7 * kPi / 4, 3 * kPi / 4},
        {{1, -1e-12}, 0, kPi / 2}, // within the point tolerance of 2 pi reads as 0
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "end (" << c.end.x << ", " << c.end.y << ")");
        const VdRsEntityTangent tangent(AcGePoint2d(0, 0), c.end);
        // Without an argument direction returns an angle, unlike the overload taking a station.
        // The heading is the same at both ends of a straight element, so the start and end queries
        // must agree with it whichever argument they get.
        EXPECT_NEAR(tangent.direction(), c.direction, 1e-12);
        EXPECT_NEAR(tangent.startDirection(0), c.direction, 1e-12);
        EXPECT_NEAR(tangent.endDirection(1), c.direction, 1e-12);
        EXPECT_NEAR(tangent.azimuth(), c.azimuth, 1e-12);
        EXPECT_NEAR(tangent.startAzimuth(1), c.azimuth, 1e-12);
        EXPECT_NEAR(tangent.endAzimuth(0), c.azimuth, 1e-12);
    }
}

// Each mode spreads points evenly from end to end, and when a mode yields too few points the two
// ends are used instead.
TEST_F(VdRsEntityTangentTest, SamplePointsByMode)
{
    const VdRsEntityTangent tangent(0, 0, 10, 0);
    struct Case
    {
        const char* name;
        VdSt::FixingType mode;
        double step;
        int count;
        std::vector<double> xs;
    };
    // A count of n gives a spacing of 10 / (n - 1), so 5 points lie 2.5 apart and the step of 99
    // is ignored. In step mode the whole part of length / step is the number of points, not of
    // intervals: step 2 gives 5 points 2.5 apart, not 2 apart. Step 20 gives 0 points and falls
    // back to the ends.
    const Case cases[] = {
        {"end points", VdSt::kFixingEndPoints, 0, 0, {0, 10}},
        {"count 3", VdSt::kFixingCount, 0, 3, {0, 5, 10}},
        {"count 5", VdSt::kFixingCount, 99, 5, {0, 2.5, 5, 7.5, 10}},
        {"step 4: 10 / 4 = 2 points", VdSt::kFixingStep, 4, 0, {0, 10}},
        {"step 2: 5 points", VdSt::kFixingStep, 2, 0, {0, 2.5, 5, 7.5, 10}},
        {"step longer than the tangent", VdSt::kFixingStep, 20, 0, {0, 10}},
        {"no step", VdSt::kFixingStep, 0, 0, {0, 10}},
        {"count 0", VdSt::kFixingCount, 0, 0, {0, 10}},
        {"another mode", static_cast<VdSt::FixingType>(7), 1, 4, {0, 10}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AcGePoint2dArray points;
        // The return value is 1 for the fallback cases too, so it does not tell a caller that the
        // requested mode was not followed.
        EXPECT_EQ(tangent.getSamplePoints(points, c.mode, c.step, c.count, 1), 1);
        // This has to be fatal, because the loop below indexes both lists with the same counter.
        ASSERT_EQ(points.length(), static_cast<int>(c.xs.size()));
        for (int i = 0; i < points.length(); ++i)
            expectPoint(points[i], AcGePoint2d(c.xs[i], 0));
    }

    // Points already in the array stay, and no fallback ends are added behind them.
    AcGePoint2dArray points;
    // The fallback depends on the array being empty on entry. A caller that reuses an array
    // without clearing it gets no ends for an unusable step.
    points.append(AcGePoint2d(-7, -7));
    tangent.getSamplePoints(points, VdSt::kFixingStep, 0, 0, 1);
    EXPECT_EQ(points.length(), 1);
}

// The given line is unbounded but the tangent is not, so a hit counts only when it lies on the
// stored segment.
TEST_F(VdRsEntityTangentTest, IntersectionsWithALine)
{
    const VdRsEntityTangent tangent(0, 0, 10, 0);
    struct Case
    {
        AcGePoint2d p1, p2; // the unbounded line through them
        int found;
        AcGePoint2d at;
    };
    // The line through (0, -2) and (2, 0) is y = x - 2, which meets y = 0 at x = 2. The line x =
    // 20 meets the same axis too, but beyond the end at 10, so it finds nothing.
    const Case cases[] = {
        {{4, 5}, {4, 6}, 1, {4, 0}},
        {{0, -2}, {2, 0}, 1, {2, 0}},
        {{20, 5}, {20, 6}, 0, {}}, // crosses the extension only
        {{0, 1}, {1, 1}, 0, {}},   // parallel
        {{0, 0}, {1, 0}, 0, {}},   // on the same line: no single point
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.p1.x << ", " << c.p1.y << ")");
        AcGePoint2dArray points;
        // The return value is the number of points found, and it must match what was put into the
        // array.
        EXPECT_EQ(tangent.intersectWith(AcGeLine2d(c.p1, c.p2), points), c.found);
        ASSERT_EQ(points.length(), c.found);
        if (c.found)
            expectPoint(points[0], c.at);
    }
}

TEST_F(VdRsEntityTangentTest, SplitsKeepNumberAndFlags)
{
    VdRsEntityTangent tangent(0, 0, 10, 0);
    tangent.setNumber(3);
    // A new tangent has a block length of 1, so 0 shows that the flag was carried into the pieces
    // rather than set afresh.
    tangent.setBlockLength(0);

    VdRsEntity* first = nullptr;
    VdRsEntity* second = nullptr;
    ASSERT_EQ(tangent.getObjectSplitCurves(AcGePoint2d(4, 0), first, second), 1);
    // The caller owns both pieces. They are wrapped before the fatal checks, so an early return
    // from the test does not leak them.
    std::unique_ptr<VdRsEntity> keepFirst(first);
    std::unique_ptr<VdRsEntity> keepSecond(second);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    expectPoint(first->startPoint(0), AcGePoint2d(0, 0));
    expectPoint(first->endPoint(0), AcGePoint2d(4, 0));
    expectPoint(second->startPoint(0), AcGePoint2d(4, 0));
    expectPoint(second->endPoint(0), AcGePoint2d(10, 0));
    EXPECT_EQ(first->number(), 3);
    EXPECT_EQ(second->asTangent()->blockLength(), 0);

    // At the stored end: a whole copy before, nothing after (old outputs are cleared).
    first = second = &tangent;
    // The outputs hold a non-null address on entry, so the null check below passes only if the
    // call itself clears the second one. The earlier pieces stay owned by their own pointers, so
    // reusing the variables loses nothing.
    ASSERT_EQ(tangent.getObjectSplitCurves(AcGePoint2d(10, 0), first, second), 1);
    std::unique_ptr<VdRsEntity> whole(first);
    EXPECT_EQ(second, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->length(0), 10.0);

    VdRsEntity* piece = nullptr;
    // The second point (2, 5) lies off the tangent, yet the piece ends exactly there: the two
    // points are taken as given and not projected onto the element.
    ASSERT_EQ(tangent.getObjectSplitCurve(AcGePoint2d(2, 0), AcGePoint2d(2, 5), piece), 1);
    std::unique_ptr<VdRsEntity> keepPiece(piece);
    expectPoint(piece->startPoint(0), AcGePoint2d(2, 0));
    expectPoint(piece->endPoint(0), AcGePoint2d(2, 5));
}

TEST_F(VdRsEntityTangentTest, ConstructorsEditsAndTheDrawingEntity)
{
    const AcGePoint2d start(1, 2);
    const AcGePoint2d end(4, 6);
    // The ends differ in elevation on purpose. In plan the length is 5 from the sides 3 and 4; if
    // the height difference of 12 were counted it would be 13.
    AcDbLine acadLine(AcGePoint3d(1, 2, 9), AcGePoint3d(4, 6, -3));
    VdDbLine line(AcGePoint3d(1, 2, 5), AcGePoint3d(4, 6, 5));
    std::vector<std::unique_ptr<VdRsEntityTangent>> made;
    made.push_back(std::make_unique<VdRsEntityTangent>(&acadLine));
    made.push_back(std::make_unique<VdRsEntityTangent>(&line));
    made.push_back(std::make_unique<VdRsEntityTangent>(AcGeLineSeg2d(start, end)));
    made.push_back(std::make_unique<VdRsEntityTangent>(AcGeLineSeg3d(AcGePoint3d(1, 2, 7), AcGePoint3d(4, 6, 8))));
    made.push_back(std::make_unique<VdRsEntityTangent>(start, end));
    made.push_back(std::make_unique<VdRsEntityTangent>(1, 2, 4, 6));
    // Whichever source a tangent is built from, it must end up with the same plan points and the
    // same defaults.
    for (const auto& tangent : made)
    {
        EXPECT_EQ(tangent->startPoint(0), start);
        EXPECT_EQ(tangent->endPoint(0), end);
        EXPECT_EQ(tangent->length(0), 5.0);
        EXPECT_EQ(tangent->number(), -1);
        EXPECT_EQ(tangent->blockLength(), 1);
        EXPECT_EQ(tangent->blockDirection(), 1);
        EXPECT_EQ(tangent->type(), VdSt::kTangent);
    }

    VdRsEntityTangent tangent(start, end);
    tangent.move(AcGeVector2d(10, 0));
    expectPoint(tangent.startPoint(0), AcGePoint2d(11, 2));
    // After the move the end is (14, 6), which is (3, 4) from the pivot. A quarter turn
    // counter-clockwise makes that (-4, 3), so the end lands on (7, 5) while the start, being the
    // pivot, stays.
    tangent.rotateBy(kPi / 2, AcGePoint2d(11, 2));
    expectPoint(tangent.endPoint(0), AcGePoint2d(7, 5));
    tangent.flip();
    expectPoint(tangent.startPoint(0), AcGePoint2d(7, 5));
    expectPoint(tangent.endPoint(0), AcGePoint2d(11, 2));
    // Easting is the x coordinate and northing the y coordinate.
    EXPECT_EQ(tangent.startEasting(0), tangent.startPoint(0).x);
    EXPECT_EQ(tangent.endNorthing(0), 2.0);

    // A drawing line takes its points; any other entity is refused.
    VdDbLine other(AcGePoint3d(0, 0, 3), AcGePoint3d(0, 8, 3));
    // The return value tells whether the entity was accepted. The elevation of 3 is dropped here
    // and does not come back in the entity made below.
    EXPECT_EQ(tangent.set(&other), 1);
    EXPECT_EQ(tangent.endPoint(0), AcGePoint2d(0, 8));
    // An AcDbLine is accepted by the constructor but refused here, and a refusal must leave the
    // stored points as they were.
    EXPECT_EQ(tangent.set(&acadLine), 0);
    EXPECT_EQ(tangent.endPoint(0), AcGePoint2d(0, 8));

    // The caller owns the returned entity. The cast result below is only another view of it and
    // must not be deleted separately.
    std::unique_ptr<AcDbEntity> entity(tangent.acadEntity());
    auto* made3d = VdDbLine::cast(entity.get());
    ASSERT_NE(made3d, nullptr);
    EXPECT_EQ(made3d->startPoint(), AcGePoint3d(0, 0, 0));
    EXPECT_EQ(made3d->endPoint(), AcGePoint3d(0, 8, 0));
    EXPECT_EQ(tangent.tangent(0).endPoint(), AcGePoint2d(0, 8));
}

TEST_F(VdRsEntityTangentTest, DrawsItsStoredSegmentInPlan)
{
    VdRsEntityTangent tangent(1, 2, 4, 6);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    tangent.draw(&context.worldDraw());
    // Fatal, because the checks below index into the list. Drawing adds a single primitive, with
    // both vertices at elevation 0.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, vdhost::GiPrimitive::kPolyline);
    ASSERT_EQ(list[0].points.size(), 2u);
    EXPECT_EQ(list[0].points[0], AcGePoint3d(1, 2, 0));
    EXPECT_EQ(list[0].points[1], AcGePoint3d(4, 6, 0));
}

TEST_F(VdRsEntityTangentTest, OutsideAPlanStationsHaveNoAnswer)
{
    // Stations along an alignment come from the plan, so an element belonging to none answers
    // -1e20 at both ends.
    VdRsEntityTangent free(0, 0, 10, 0);
    EXPECT_EQ(free.startStation(0), -1e20);
    EXPECT_EQ(free.endStation(1), -1e20);

    VdRsAlignmentPlan plan;
    plan.append(new VdRsEntityTangent(0, 0, 10, 0));
    plan.append(new VdRsEntityTangent(10, 0, 10, 25));
    // The first element is 10 long, so the second starts at station 10, and its own length of 25
    // brings its end to 35.
    EXPECT_NEAR(plan.at(1)->startStation(0), 10.0, 1e-12);
    EXPECT_NEAR(plan.at(1)->endStation(0), 35.0, 1e-12);
}

TEST_F(VdRsEntityTangentTest, RoundTripsThroughTheFiler)
{
    VdRsEntityTangent source(-1.25, 3.5, 1e6, -2e5);
    source.setNumber(41);
    source.setBlockLength(0);
    source.setBlockDirection(1);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    // Reading has to begin at the first value written, so the filer is set back before the fields
    // are read.
    filer.rewind();
    VdRsEntityTangent read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(read.number(), 41);
    // Exact comparison is right here: filing must return the coordinates unchanged, with no
    // tolerance for rounding.
    EXPECT_EQ(read.startPoint(0), AcGePoint2d(-1.25, 3.5));
    EXPECT_EQ(read.endPoint(0), AcGePoint2d(1e6, -2e5));
    EXPECT_EQ(read.blockLength(), 0);
    EXPECT_EQ(read.blockDirection(), 1);
}

TEST_F(VdRsEntityTangentTest, VersionLadder)
{
    struct Case
    {
        const char* name;
        Adesk::UInt32 baseVersion, version;
        bool complete;
        Acad::ErrorStatus status;
        bool read; // the tangent took the stored points
    };
    // The base part and the tangent part carry separate versions, and a newer number in either one
    // makes the read answer eMakeMeProxy instead of guessing at the layout.
    const Case cases[] = {
        {"current", 1, 1, true, Acad::eOk, true},
        {"newer tangent", 1, 2, true, Acad::eMakeMeProxy, false},
        {"newer base", 2, 1, true, Acad::eMakeMeProxy, false},
        {"stream ends after the start point", 1, 1, false, Acad::eEndOfFile, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        vdhost::DwgMemoryFiler filer;
        // The stream is written by hand in filing order: base version, element number, tangent
        // version, start point, end point, then two flags. A change to that order in the element
        // must be matched here.
        filer.writeUInt32(c.baseVersion);
        filer.writeInt32(8);
        filer.writeUInt32(c.version);
        filer.writePoint2d(AcGePoint2d(1, 1));
        if (c.complete)
        {
            filer.writePoint2d(AcGePoint2d(2, 2));
            filer.writeBoolean(false);
            filer.writeBoolean(false);
        }
        filer.rewind();
        // The starting values differ from those in the stream, so a partial read would show. In
        // the cut-off case (1, 1) was readable, but the start must stay (5, 5): points and flags
        // are taken over only once the whole part has been read.
        VdRsEntityTangent tangent(5, 5, 6, 6);
        EXPECT_EQ(tangent.dwgInFields(&filer), c.status);
        EXPECT_EQ(tangent.startPoint(0), c.read ? AcGePoint2d(1, 1) : AcGePoint2d(5, 5));
        EXPECT_EQ(tangent.blockLength(), c.read ? 0 : 1);
    }
}
} // namespace
} // namespace vdRsEntityTangentTest
