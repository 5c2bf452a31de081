// The railway break element: its turn and turn sense, flips and rotations, the zero-length
// answers, the direction between two tangents, splits, the drawing break it converts to and
// from, the disc it draws and its filing.

#include "VdRsAlignmentPlan.h"
#include "VdRsEntityBreak.h"
#include "VdRsEntitySwitch.h"
#include "VdRsEntityTangent.h"

#include "StoreTestSupport.h"

#include "VdDbBreak.h"
#include "VdDbSwitch.h"

#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gi/GiDisplayTraits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace vdRsEntityBreakTest
{
namespace
{
constexpr double kPi = std::numbers::pi;
// The point returned where there is no answer. Passed to getObjectSplitCurves it means that no
// split point is given.
const AcGePoint2d kUndefined(-1e20, -1e20);

// The smallest turn from a to b, counter-clockwise positive: an independent measure of the
// sense of a break's turn.
double turnBetween(double a, double b)
{
    AcGeVector2d from = AcGeVector2d::kXAxis;
    from.rotateBy(a);
    AcGeVector2d to = AcGeVector2d::kXAxis;
    to.rotateBy(b);
    // The cross product gives the sine and the dot product the cosine, so the result lies between
    // -pi and pi and crossing the X axis needs no special case: from 6.0 to 0.3 it gives about
    // +0.583, not -5.7.
    return std::atan2(from.x * to.y - from.y * to.x, from.dotProduct(to));
}

// The turn is the shorter way round, given without a sign; the sense is asked for separately
// through isClockWise.
TEST(VdRsEntityBreak, TurnAndItsSense)
{
    struct Case
    {
        double start;
        double end;
        double angle;
        int clockwise;
    };
    // In the first case the difference is 6.1, more than pi, so the shorter way goes back across
    // the X axis: 2 pi - 6.1, about 0.183, clockwise. The last two cases use angles outside [0, 2
    // pi), which the constructor accepts.
    const Case cases[] = {
        {0.1, 6.2, 2 * kPi - 6.1, 1}, // across the X axis, to the right
        {0.5, 1.0, 0.5, 0},           // to the left
        {1.0, 0.8, 0.2, 1},           // to the right
        {3.0, 3.5, 0.5, 0},           // to the left across pi
        {3.5, 3.0, 0.5, 1},           // to the right across pi
        {6.0, 0.3, 2 * kPi - 5.7, 0}, // to the left across the X axis
        {2.0, 2.0, 0.0, 1},           // straight on counts as clockwise
        {0.1, -0.1, 0.2, 1},          // an angle below 0, as setAngle leaves it
        {6.2, 6.2 + 0.4, 0.4, 0},     // an angle above 2 pi
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.end);
        VdRsEntityBreak element(AcGePoint2d(1, 2), c.start, c.end);
        EXPECT_NEAR(element.angle(), c.angle, 1e-12);
        // The sign is dropped because angle() is a magnitude.
        EXPECT_NEAR(element.angle(), std::fabs(turnBetween(c.start, c.end)), 1e-12);
        EXPECT_EQ(element.isClockWise(), c.clockwise);
    }

    VdRsEntityBreak element(AcGePoint2d(0, 0), 1.0, 1.0);
    // setAngle keeps the start and moves the end, with a positive angle meaning clockwise: 1.0 -
    // 0.2 = 0.8. The result is not brought back into [0, 2 pi).
    element.setAngle(0.2);
    EXPECT_NEAR(element.endAngle(), 0.8, 1e-15);
    EXPECT_EQ(element.isClockWise(), 1);
    // Counted from the start and not from the last end: 1.0 + 0.3 = 1.3. angle() then returns 0.3
    // without the sign.
    element.setAngle(-0.3);
    EXPECT_NEAR(element.endAngle(), 1.3, 1e-15);
    EXPECT_EQ(element.isClockWise(), 0);
    EXPECT_NEAR(element.angle(), 0.3, 1e-15);
}

TEST(VdRsEntityBreak, AFlippedBreakTurnsTheOtherWay)
{
    // No pair is straight on: a zero turn counts as clockwise in both directions, so flipping it
    // would not change the sense. The last pair stays just below a half turn, where the sense is
    // still definite.
    const double pairs[][2] = {{0.5, 1.0}, {1.0, 0.5}, {0.1, 6.2}, {3.0, 3.5}, {5.9, 0.2}, {0.0, kPi - 0.1}};
    for (const auto& pair : pairs)
    {
        SCOPED_TRACE(testing::Message() << pair[0] << " -> " << pair[1]);
        VdRsEntityBreak element(AcGePoint2d(4, 5), pair[0], pair[1]);
        const int clockwise = element.isClockWise();
        element.flip();
        // Travelling backwards: the new start is the old end reversed and the other way round.
        EXPECT_NEAR(std::remainder(element.startAngle() - (pair[1] + kPi), 2 * kPi), 0.0, 1e-12);
        // remainder compares modulo 2 pi, since flip brings its results back into range. For 3.0
        // -> 3.5 the new start is 3.5 + pi = 6.642, which is stored as about 0.358.
        EXPECT_NEAR(std::remainder(element.endAngle() - (pair[0] + kPi), 2 * kPi), 0.0, 1e-12);
        for (double angle : {element.startAngle(), element.endAngle()})
        {
            EXPECT_GE(angle, 0.0);
            EXPECT_LT(angle, 2 * kPi);
        }
        // A new break built from the same pair gives the turn before the flip; only its sense may
        // change, not its size.
        EXPECT_NEAR(element.angle(), VdRsEntityBreak(AcGePoint2d(), pair[0], pair[1]).angle(), 1e-12);
        EXPECT_EQ(element.isClockWise(), 1 - clockwise);
        EXPECT_EQ(element.position(), AcGePoint2d(4, 5));

        // Two flips add a full circle to each direction and swap them twice, so the break is back
        // where it began apart from rounding.
        element.flip();
        EXPECT_NEAR(std::remainder(element.startAngle() - pair[0], 2 * kPi), 0.0, 1e-12);
        EXPECT_NEAR(std::remainder(element.endAngle() - pair[1], 2 * kPi), 0.0, 1e-12);
        EXPECT_EQ(element.isClockWise(), clockwise);
    }
}

TEST(VdRsEntityBreak, RotationTurnsPositionAndBothDirections)
{
    VdRsEntityBreak element(AcGePoint2d(10, 0), 0.0, 0.3);
    // A quarter turn about the origin carries (10, 0) to (0, 10), and both directions grow by the
    // same pi / 2, so the turn between them stays 0.3.
    element.rotateBy(kPi / 2, AcGePoint2d(0, 0));
    EXPECT_NEAR(element.position().x, 0.0, 1e-12);
    EXPECT_NEAR(element.position().y, 10.0, 1e-12);
    EXPECT_NEAR(element.startAngle(), kPi / 2, 1e-12);
    EXPECT_NEAR(element.endAngle(), kPi / 2 + 0.3, 1e-12);

    // Past the X axis the angles come back into [0, 2 pi).
    VdRsEntityBreak wrapped(AcGePoint2d(1, 1), 6.0, 0.1);
    // Turning about the break's own position leaves the point alone and shows the angles by
    // themselves: 6.0 + 0.5 = 6.5 becomes about 0.217, while 0.1 + 0.5 needs no wrapping.
    wrapped.rotateBy(0.5, AcGePoint2d(1, 1));
    EXPECT_EQ(wrapped.position(), AcGePoint2d(1, 1));
    EXPECT_NEAR(wrapped.startAngle(), 6.5 - 2 * kPi, 1e-12);
    EXPECT_NEAR(wrapped.endAngle(), 0.6, 1e-12);

    wrapped.move(AcGeVector2d(2, -3));
    EXPECT_EQ(wrapped.position(), AcGePoint2d(3, -2));
}

// Both ends share one point, but the directions differ: the start questions answer with the first
// angle and the end questions with the second.
TEST(VdRsEntityBreak, AnswersAsAPointWithoutLength)
{
    VdRsEntityBreak element(AcGePoint2d(7, -3), 0.25, 2.0);
    EXPECT_EQ(element.type(), VdSt::kBreak);
    EXPECT_EQ(element.asBreak(), &element);
    EXPECT_EQ(element.asTangent(), nullptr);
    EXPECT_EQ(element.asSwitch(), nullptr);
    // The flag makes no difference for an element without length, so both values must give equal
    // answers.
    for (int fullLength : {0, 1})
    {
        EXPECT_EQ(element.startPoint(fullLength), AcGePoint2d(7, -3));
        EXPECT_EQ(element.endPoint(fullLength), AcGePoint2d(7, -3));
        EXPECT_EQ(element.startEasting(fullLength), 7.0);
        EXPECT_EQ(element.endEasting(fullLength), 7.0);
        EXPECT_EQ(element.startNorthing(fullLength), -3.0);
        EXPECT_EQ(element.endNorthing(fullLength), -3.0);
        EXPECT_EQ(element.length(fullLength), 0.0);
        EXPECT_EQ(element.startOffset(fullLength), 0.0);
        EXPECT_EQ(element.startDirection(fullLength), 0.25);
        EXPECT_EQ(element.endDirection(fullLength), 2.0);
        EXPECT_EQ(element.startStation(fullLength), -1e20); // in no plan
        // Azimuths: clockwise from north.
        EXPECT_NEAR(element.startAzimuth(fullLength), kPi / 2 - 0.25, 1e-12);
        // pi / 2 - 2.0 is about -0.429; azimuths are kept from 0 upwards, so a full circle is
        // added, giving about 5.854.
        EXPECT_NEAR(element.endAzimuth(fullLength), kPi / 2 - 2.0 + 2 * kPi, 1e-12);
    }
    EXPECT_EQ(element.startAzimuth(), element.startAzimuth(0));
    EXPECT_EQ(element.endAzimuth(), element.endAzimuth(1));
    for (double param : {0.0, 0.5, 3.0})
        EXPECT_EQ(element.pointAtParam(param), AcGePoint2d(7, -3));
    // Even a far point gets parameter 0, so a caller cannot tell from this answer whether the
    // point lies on the break.
    EXPECT_EQ(element.paramAtPoint(AcGePoint2d(100, 100)), 0.0);
    EXPECT_EQ(element.directionAtParam(0.5), AcGeVector2d::kXAxis); // no neighbours
    EXPECT_EQ(element.stationOffset(AcGePoint2d(7, -3)), kUndefined);
    EXPECT_EQ(element.pointLocation(0.0, 1.0), kUndefined);
    EXPECT_EQ(element.degree(0.0), 0.0);
    AcGePoint2dArray points;
    // No samples is reported by the return value 0 and the array stays empty; a caller must not
    // expect the break's own point in it.
    EXPECT_EQ(element.getSamplePoints(points, VdSt::kFixingEndPoints, 1.0, 2, 1), 0);
    EXPECT_EQ(points.length(), 0);
}

// The direction depends on the neighbours in the plan, so the break is tested between two tangents
// and then with a switch in place of one.
TEST(VdRsEntityBreak, DirectionBetweenTwoTangentsAndStationInAPlan)
{
    VdRsAlignmentPlan plan(nullptr);
    ASSERT_EQ(plan.append(new VdRsEntityTangent(AcGePoint2d(-10, 0), AcGePoint2d(0, 0))), 1);
    // The pointer is kept because append puts this very object into the plan: the direction and
    // station asked through it below use the plan's neighbours.
    auto* element = new VdRsEntityBreak(AcGePoint2d(0, 0), 0.0, kPi / 2);
    ASSERT_EQ(plan.append(element), 1);
    ASSERT_EQ(plan.append(new VdRsEntityTangent(AcGePoint2d(0, 0), AcGePoint2d(0, 10))), 1);
    // The tangents run along (1, 0) and (0, 1), and the answer equals their difference (1, -1).
    // Its length is about 1.414, so a caller that needs a unit vector has to normalise it.
    const AcGeVector2d between = element->directionAtParam(0.3);
    EXPECT_NEAR(between.x, 1.0, 1e-12);
    EXPECT_NEAR(between.y, -1.0, 1e-12);
    // Perpendicular to the mean of the two tangent directions.
    EXPECT_NEAR(between.dotProduct(AcGeVector2d(1, 1)), 0.0, 1e-12);
    // The station is the length of what lies before the break, here the first tangent's 10;
    // without a length of its own the break ends at the same station.
    EXPECT_NEAR(element->startStation(0), 10.0, 1e-9);
    EXPECT_NEAR(element->endStation(1), 10.0, 1e-9);

    // With any other neighbour the direction is the X axis.
    VdRsAlignmentPlan mixed(nullptr);
    ASSERT_EQ(mixed.append(new VdRsEntityTangent(AcGePoint2d(-10, 0), AcGePoint2d(0, 0))), 1);
    auto* other = new VdRsEntityBreak(AcGePoint2d(0, 0), 0.0, kPi / 2);
    ASSERT_EQ(mixed.append(other), 1);
    ASSERT_EQ(mixed.append(new VdRsEntitySwitch(AcGePoint2d(0, 0), 1)), 1);
    EXPECT_EQ(other->directionAtParam(0.0), AcGeVector2d::kXAxis);
}

TEST(VdRsEntityBreak, SplitsGiveCopiesOnlyAtThePositionOrTheUndefinedPoint)
{
    VdRsEntityBreak element(AcGePoint2d(2, 3), 0.5, 0.7);
    element.setNumber(9);
    // Differs from the default 1, so a copy that left the block angle out would be noticed.
    element.setBlockAngle(0);

    VdRsEntity* piece = &element; // must be reset
    // A copy is made only if both points are the break's position; the loop below tries the other
    // three combinations.
    EXPECT_EQ(element.getObjectSplitCurve(AcGePoint2d(2, 3), AcGePoint2d(2, 3), piece), 1);
    // The copy belongs to the caller, who must delete it.
    std::unique_ptr<VdRsEntity> copy(piece);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->asBreak(), nullptr);
    EXPECT_EQ(copy->number(), 9);
    EXPECT_EQ(copy->asBreak()->blockAngle(), 0);
    EXPECT_EQ(copy->startDirection(0), 0.5);
    EXPECT_EQ(copy->plan(), nullptr);

    const AcGePoint2d elsewhere(5, 5);
    for (const auto& [from, to] : {std::pair{AcGePoint2d(2, 3), elsewhere}, std::pair{elsewhere, elsewhere},
                                   std::pair{elsewhere, AcGePoint2d(2, 3)}})
    {
        piece = &element;
        // The return value is 1 even where nothing is handed out, so a caller has to test the
        // pointer and not the result.
        EXPECT_EQ(element.getObjectSplitCurve(from, to, piece), 1);
        EXPECT_EQ(piece, nullptr);
    }

    // A real split point gives no pieces at all, not even at the break's own position: a point
    // cannot be divided.
    for (const AcGePoint2d& at : {AcGePoint2d(2, 3), elsewhere})
    {
        VdRsEntity* first = &element;
        VdRsEntity* second = &element;
        EXPECT_EQ(element.getObjectSplitCurves(at, first, second), 1);
        EXPECT_EQ(first, nullptr);
        EXPECT_EQ(second, nullptr);
    }
    VdRsEntity* first = nullptr;
    VdRsEntity* second = &element;
    // Without a split point the first piece is a copy of the whole break and the second is null;
    // that copy too belongs to the caller.
    EXPECT_EQ(element.getObjectSplitCurves(kUndefined, first, second), 1);
    std::unique_ptr<VdRsEntity> whole(first);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->startPoint(0), AcGePoint2d(2, 3));
    EXPECT_EQ(second, nullptr);
}

TEST(VdRsEntityBreak, DrawsAFilledDiscAndKeepsTheFillSetting)
{
    VdRsEntityBreak element(AcGePoint2d(10, 20), 0.0, 0.2);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    // Set to the opposite of what the disc needs: the circle can come out filled only if draw
    // changes the setting, and the last check shows that it puts it back.
    context.traits().setFillType(kAcGiFillNever);
    element.draw(&context.worldDraw());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, vdhost::GiPrimitive::kCircle);
    EXPECT_TRUE(list[0].filled);
    EXPECT_DOUBLE_EQ(list[0].radius, 5.0);
    EXPECT_EQ(list[0].center, AcGePoint3d(10, 20, 0));
    EXPECT_EQ(context.traits().fillType(), kAcGiFillNever);
}

// A suite cannot mix TEST and TEST_F, so the test that needs the store fixture has a suite name of
// its own.
class VdRsEntityBreakEntities : public vdStoreTest::StoreTest
{
};

TEST_F(VdRsEntityBreakEntities, ConvertsToAndFromTheDrawingBreak)
{
    VdRsEntityBreak element(AcGePoint2d(3, 4), 0.4, 5.9);
    // The entity is new, belongs to the caller and is in no drawing, as the null database below
    // confirms.
    std::unique_ptr<AcDbEntity> entity(element.acadEntity());
    VdDbBreak* drawing = VdDbBreak::cast(entity.get());
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->position(), AcGePoint3d(3, 4, 0));
    EXPECT_EQ(drawing->startAngle(), 0.4);
    EXPECT_EQ(drawing->endAngle(), 5.9);
    EXPECT_EQ(drawing->displayRadius(), 0.2);
    EXPECT_EQ(drawing->normal(), AcGeVector3d::kZAxis);
    EXPECT_EQ(drawing->database(), nullptr);

    // The element made from the drawing break, and one set from it, are the element again.
    drawing->setPosition(AcGePoint3d(8, 9, 5));
    VdRsEntityBreak made(drawing);
    EXPECT_EQ(made.position(), AcGePoint2d(8, 9));
    EXPECT_EQ(made.startAngle(), 0.4);
    EXPECT_EQ(made.endAngle(), 5.9);
    EXPECT_EQ(made.blockAngle(), 1);
    VdRsEntityBreak taken;
    EXPECT_EQ(taken.set(drawing), 1);
    EXPECT_EQ(taken.position(), AcGePoint2d(8, 9));
    EXPECT_EQ(taken.endAngle(), 5.9);

    // Another kind of entity is refused and changes nothing.
    VdDbSwitch other(AcGePoint3d(50, 50, 0), 1);
    // The result 0 tells the caller of the refusal; a null entity is answered in the same way and
    // not dereferenced.
    EXPECT_EQ(taken.set(&other), 0);
    EXPECT_EQ(taken.position(), AcGePoint2d(8, 9));
    EXPECT_EQ(taken.set(nullptr), 0);
}

TEST(VdRsEntityBreakFiling, RoundTripsAndRefusesANewerVersion)
{
    VdRsEntityBreak element(AcGePoint2d(12.5, -7.25), 1.5, 4.75);
    element.setNumber(17);
    element.setBlockAngle(0);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(element.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsEntityBreak loaded;
    ASSERT_EQ(loaded.dwgInFields(&filer), Acad::eOk);
    // The reader must use up exactly what was written, or whatever follows in the same stream
    // would be read from the wrong place.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(loaded.number(), 17);
    EXPECT_EQ(loaded.position(), AcGePoint2d(12.5, -7.25));
    EXPECT_EQ(loaded.startAngle(), 1.5);
    EXPECT_EQ(loaded.endAngle(), 4.75);
    EXPECT_EQ(loaded.blockAngle(), 0);

    // The stream as laid down: base version and number, own version, the fields.
    vdhost::DwgMemoryFiler expected;
    expected.writeUInt32(1);
    expected.writeInt32(17);
    expected.writeUInt32(1);
    expected.writePoint2d(AcGePoint2d(12.5, -7.25));
    expected.writeDouble(1.5);
    expected.writeDouble(4.75);
    expected.writeBoolean(false);
    // Comparing bytes catches what a round trip cannot: a change made alike in writing and reading
    // would still pass above but could no longer read stored drawings.
    EXPECT_EQ(filer.bytes(), expected.bytes());

    // A newer version of the break is refused and leaves the element as it was.
    vdhost::DwgMemoryFiler newer;
    newer.writeUInt32(1);
    newer.writeInt32(3);
    // The base part is a valid one, so the refusal comes from the break's own version 2 after it.
    newer.writeUInt32(2);
    newer.writePoint2d(AcGePoint2d(1, 1));
    newer.rewind();
    EXPECT_EQ(loaded.dwgInFields(&newer), Acad::eMakeMeProxy);
    EXPECT_EQ(loaded.position(), AcGePoint2d(12.5, -7.25));

    // A stream cut short fails and changes none of the break's fields.
    std::vector<std::uint8_t> cut = filer.bytes();
    // The cut takes the end of the fields and leaves the position whole. That the position is
    // still unchanged shows that fields are assigned only after all of them have been read.
    cut.resize(cut.size() - 6);
    vdhost::DwgMemoryFiler shortFiler;
    shortFiler.setBytes(cut);
    VdRsEntityBreak untouched(AcGePoint2d(1, 2), 0.1, 0.2);
    EXPECT_NE(untouched.dwgInFields(&shortFiler), Acad::eOk);
    EXPECT_EQ(untouched.position(), AcGePoint2d(1, 2));
    EXPECT_EQ(untouched.endAngle(), 0.2);
    EXPECT_EQ(untouched.blockAngle(), 1);
}
} // namespace
} // namespace vdRsEntityBreakTest
