// The railway switch element: its branch convention (A absolute, B to D relative to A), flips
// and rotations, the zero-length answers, splits, the drawing switch it converts to and from,
// and its filing.

#include "VdRsAlignmentPlan.h"
#include "VdRsEntitySwitch.h"
#include "VdRsEntityTangent.h"

#include "StoreTestSupport.h"

#include "VdDbSwitch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace vdRsEntitySwitchTest
{
namespace
{
constexpr double kPi = std::numbers::pi;
// The answer for a point that does not exist. As an argument to getObjectSplitCurves it also means
// "no split point".
const AcGePoint2d kUndefined(-1e20, -1e20);

// A switch with every field away from its default.
VdRsEntitySwitch sampleSwitch()
{
    // The locks cleared below differ from branch to branch (length of A, angle of B, length of C,
    // angle of D), so a mix-up of branches, or of angle and length, shows in the comparison. The
    // other locks keep their default of 1.
    VdRsEntitySwitch element(AcGePoint2d(100, 200), 0);
    element.setNumber(4);
    element.setSwitchType(VdSt::SwitchType(4));
    element.setSwitchTransferType(VdSt::SwitchTransferType(2));
    element.setSwitchNumber(L"12");
    element.setSwitchName(L"Стрелка");
    element.setSwitchDescription(L"описание");
    element.setSwitchRailStation(L"Сортировочная");
    element.setAngleA(1.0);
    element.setLengthA(25.0);
    element.setAngleB(0.2);
    element.setLengthB(30.0);
    element.setAngleC(-0.1);
    element.setLengthC(31.0);
    element.setAngleD(0.3);
    element.setLengthD(12.0);
    element.setBlockAngleB(0);
    element.setBlockLengthC(0);
    element.setBlockAngleD(0);
    element.setBlockLengthA(0);
    element.setBlockStation(0);
    return element;
}

// Angles and lengths are compared without tolerance, because filing and cloning have to carry the
// values over and not compute them again. The result of a conversion through the drawing switch is
// therefore compared separately.
void expectSameSwitch(const VdRsEntitySwitch& actual, const VdRsEntitySwitch& expected)
{
    EXPECT_EQ(actual.number(), expected.number());
    EXPECT_EQ(actual.switchType(), expected.switchType());
    EXPECT_EQ(actual.switchTransferType(), expected.switchTransferType());
    EXPECT_EQ(actual.position(), expected.position());
    EXPECT_STREQ(actual.switchNumber(), expected.switchNumber());
    EXPECT_STREQ(actual.switchName(), expected.switchName());
    EXPECT_STREQ(actual.switchDescription(), expected.switchDescription());
    EXPECT_STREQ(actual.switchRailStation(), expected.switchRailStation());
    EXPECT_EQ(actual.isTransit(), expected.isTransit());
    // The branches are numbered 0 to 3 for A to D, in the order of the named accessors.
    for (int i = 0; i < expected.count(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual.at(i).angle, expected.at(i).angle);
        EXPECT_EQ(actual.at(i).length, expected.at(i).length);
        EXPECT_EQ(actual.at(i).blockAngle, expected.at(i).blockAngle);
        EXPECT_EQ(actual.at(i).blockLength, expected.at(i).blockLength);
    }
    EXPECT_EQ(actual.blockStation(), expected.blockStation());
    EXPECT_EQ(actual.blockOffset(), expected.blockOffset());
}

TEST(VdRsEntitySwitch, DefaultsAndBranches)
{
    // The cast chooses the constructor that takes an owner; a switch can also be built from a
    // pointer to a drawing switch, and a bare nullptr would not say which is meant.
    const VdRsEntitySwitch owned(static_cast<AcDbObject*>(nullptr));
    EXPECT_EQ(owned.isTransit(), 1.0);
    EXPECT_EQ(owned.switchType(), VdSt::SwitchType(0));
    EXPECT_EQ(owned.position(), AcGePoint2d(0, 0));
    EXPECT_TRUE(owned.switchName().IsEmpty());
    EXPECT_EQ(owned.count(), 4);
    for (int i = 0; i < owned.count(); ++i)
    {
        EXPECT_EQ(owned[i].angle, 0.0);
        EXPECT_EQ(owned[i].length, 0.0);
        EXPECT_EQ(owned[i].blockAngle, 1);
        EXPECT_EQ(owned[i].blockLength, 1);
    }
    EXPECT_EQ(owned.blockStation(), 1);
    EXPECT_EQ(owned.blockOffset(), 1);
    EXPECT_EQ(VdRsEntitySwitch(AcGePoint2d(1, 1), 0).isTransit(), 0.0);

    VdRsEntitySwitch element = sampleSwitch();
    // B to D hold A's direction less their own.
    EXPECT_EQ(element.baseAngle(), 1.0);
    EXPECT_EQ(element.directionA(), 1.0);
    // With A at 1.0 and B at 0.2 the direction is 1.0 - 0.2 = 0.8. A negative own angle turns the
    // other way: C at -0.1 gives 1.1.
    EXPECT_NEAR(element.directionB(), 0.8, 1e-15);
    EXPECT_NEAR(element.directionC(), 1.1, 1e-15);
    EXPECT_NEAR(element.directionD(), 0.7, 1e-15);
    const double directions[] = {element.directionA(), element.directionB(), element.directionC(),
                                 element.directionD()};
    const double azimuths[] = {element.azimuthA(), element.azimuthB(), element.azimuthC(), element.azimuthD()};
    // An azimuth is counted clockwise from north and a direction anticlockwise from east, so the
    // two add up to a quarter turn.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(azimuths[i], kPi / 2 - directions[i], 1e-12);
    EXPECT_EQ(element.lengthB(), 30.0);
    EXPECT_EQ(element.blockAngleB(), 0);
    EXPECT_EQ(element.blockLengthC(), 0);
    EXPECT_EQ(element.blockLengthA(), 0);
    EXPECT_EQ(element.blockAngleA(), 1);

    // The non-const accessors hand out the branch itself.
    element.at(2).length = 44.0;
    element[3].angle = -0.5;
    EXPECT_EQ(element.lengthC(), 44.0);
    EXPECT_EQ(element.angleD(), -0.5);
    // The base angle is A's angle under another name. Setting it swings the other branches along,
    // and B goes to 2.0 - 0.2 = 1.8 without being touched.
    element.setBaseAngle(2.0);
    EXPECT_EQ(element.angleA(), 2.0);
    EXPECT_NEAR(element.directionB(), 1.8, 1e-15);
}

TEST(VdRsEntitySwitch, FlipAndRotationTurnOnlyBranchA)
{
    // Pairs of the angle before and after. Half a turn is added and the result kept below a full
    // turn: 5.0 gives 8.14, which becomes about 1.86, while 0.5 needs no correction. Starting from
    // pi the result is 0 and not 2 pi.
    const double flips[][2] = {{5.0, 5.0 + kPi - 2 * kPi}, {0.5, 0.5 + kPi}, {kPi, 0.0}, {0.0, kPi}};
    for (const auto& flip : flips)
    {
        SCOPED_TRACE(flip[0]);
        VdRsEntitySwitch element(AcGePoint2d(3, 4), 1);
        element.setAngleA(flip[0]);
        element.setAngleB(0.2);
        element.flip();
        EXPECT_NEAR(element.angleA(), flip[1], 1e-12);
        // B must stay as it is: its angle is relative to A, so changing it as well would turn the
        // branch twice.
        EXPECT_EQ(element.angleB(), 0.2);
        EXPECT_EQ(element.position(), AcGePoint2d(3, 4));
    }

    VdRsEntitySwitch element(AcGePoint2d(10, 0), 1);
    element.setAngleB(0.1);
    element.setAngleC(-0.2);
    element.rotateBy(kPi / 2, AcGePoint2d(0, 0));
    EXPECT_NEAR(element.position().x, 0.0, 1e-12);
    EXPECT_NEAR(element.position().y, 10.0, 1e-12);
    EXPECT_NEAR(element.angleA(), kPi / 2, 1e-12);
    // The relative angles are compared exactly, since a rotation has no reason to write to them at
    // all.
    EXPECT_EQ(element.angleB(), 0.1);
    EXPECT_EQ(element.angleC(), -0.2);
    // Every branch's absolute direction turned with A.
    EXPECT_NEAR(element.directionB(), kPi / 2 - 0.1, 1e-12);

    element.setAngleA(6.0);
    // The centre of rotation is the switch's own position after the first turn, so only the angle
    // changes: 6.0 + 0.5 wraps to about 0.217.
    element.rotateBy(0.5, AcGePoint2d(0, 10));
    EXPECT_NEAR(element.angleA(), 6.5 - 2 * kPi, 1e-12);
    element.move(AcGeVector2d(-1, 1));
    EXPECT_NEAR(element.position().x, -1.0, 1e-12);
    EXPECT_NEAR(element.position().y, 11.0, 1e-12);
}

TEST(VdRsEntitySwitch, AnswersAsAPointWithoutLength)
{
    VdRsEntitySwitch element(AcGePoint2d(100, 200), 1);
    element.setAngleA(0.7);
    EXPECT_EQ(element.type(), VdSt::kSwitch);
    EXPECT_EQ(element.asSwitch(), &element);
    EXPECT_EQ(element.asBreak(), nullptr);
    // The full-length argument makes no difference to an element without length, so both values
    // must give the same answers.
    for (int fullLength : {0, 1})
    {
        EXPECT_EQ(element.startEasting(fullLength), 100.0);
        EXPECT_EQ(element.endEasting(fullLength), 100.0);
        EXPECT_EQ(element.startNorthing(fullLength), 200.0);
        EXPECT_EQ(element.endNorthing(fullLength), 200.0);
        EXPECT_EQ(element.startPoint(fullLength), AcGePoint2d(100, 200));
        EXPECT_EQ(element.endPoint(fullLength), AcGePoint2d(100, 200));
        EXPECT_EQ(element.length(fullLength), 0.0);
        EXPECT_EQ(element.startStation(fullLength), -1e20);
        // Directions are the base's: a switch carries its angles in its branches only.
        EXPECT_EQ(element.startDirection(fullLength), 0.0);
        // The azimuth is a plain 0 as well. It is not derived from the direction of 0, which would
        // make it a quarter turn.
        EXPECT_EQ(element.endAzimuth(fullLength), 0.0);
    }
    EXPECT_EQ(element.pointAtParam(0.5), kUndefined);
    EXPECT_EQ(element.directionAtParam(0.5), AcGeVector2d(-1e20, -1e20));
    // Even the switch's own position has no parameter, and below no station and offset: there is
    // no curve to project onto.
    EXPECT_EQ(element.paramAtPoint(AcGePoint2d(100, 200)), -1e20);
    EXPECT_EQ(element.stationOffset(AcGePoint2d(100, 200)), kUndefined);

    // In a plan the station is that of the position.
    VdRsAlignmentPlan plan(nullptr);
    // The first tangent is 50 long (a 30-40-50 triangle). The switch sits at its end and adds
    // nothing, so both its stations are 50, and the second tangent of 20 brings the plan to 70.
    ASSERT_EQ(plan.append(new VdRsEntityTangent(AcGePoint2d(0, 0), AcGePoint2d(30, 40))), 1);
    auto* inPlan = new VdRsEntitySwitch(AcGePoint2d(30, 40), 1);
    ASSERT_EQ(plan.append(inPlan), 1);
    ASSERT_EQ(plan.append(new VdRsEntityTangent(AcGePoint2d(30, 40), AcGePoint2d(30, 60))), 1);
    EXPECT_NEAR(inPlan->startStation(0), 50.0, 1e-9);
    EXPECT_NEAR(inPlan->endStation(1), 50.0, 1e-9);
    EXPECT_NEAR(plan.endStation(), 70.0, 1e-9);
}

TEST(VdRsEntitySwitch, SplitsGiveCopiesOnlyAtThePositionOrTheUndefinedPoint)
{
    const VdRsEntitySwitch element = sampleSwitch();
    VdRsEntity* piece = nullptr;
    EXPECT_EQ(element.getObjectSplitCurve(AcGePoint2d(100, 200), AcGePoint2d(100, 200), piece), 1);
    std::unique_ptr<VdRsEntity> copy(piece);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->asSwitch(), nullptr);
    expectSameSwitch(*copy->asSwitch(), element);

    // The pointer is deliberately not null before the call, so the null found afterwards proves
    // that the method cleared it. The entity still belongs to copy.
    piece = copy.get();
    // The method returns 1 even when it yields no piece, so a caller has to look at the pointer
    // and not at the return value.
    EXPECT_EQ(element.getObjectSplitCurve(AcGePoint2d(100, 200), AcGePoint2d(100, 201), piece), 1);
    EXPECT_EQ(piece, nullptr);

    VdRsEntity* first = copy.get();
    VdRsEntity* second = copy.get();
    // A split at the switch's own position leaves nothing on either side, and both pointers are
    // cleared.
    EXPECT_EQ(element.getObjectSplitCurves(AcGePoint2d(100, 200), first, second), 1);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    // The undefined point means that nothing is cut: the whole switch comes back as the first
    // piece, a new copy that the caller must delete.
    EXPECT_EQ(element.getObjectSplitCurves(kUndefined, first, second), 1);
    std::unique_ptr<VdRsEntity> whole(first);
    ASSERT_NE(whole, nullptr);
    expectSameSwitch(*whole->asSwitch(), element);
    EXPECT_EQ(second, nullptr);
}

class VdRsEntitySwitchEntities : public vdStoreTest::StoreTest
{
};

TEST_F(VdRsEntitySwitchEntities, ConvertsToAndFromTheDrawingSwitch)
{
    const VdRsEntitySwitch element = sampleSwitch();
    // The entity is new and in no database, so the test owns it and deletes it through the
    // pointer.
    std::unique_ptr<AcDbEntity> entity(element.acadEntity());
    VdDbSwitch* drawing = VdDbSwitch::cast(entity.get());
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->database(), nullptr);
    EXPECT_EQ(drawing->position(), AcGePoint3d(100, 200, 0));
    EXPECT_EQ(drawing->isTransit(), 0.0);
    EXPECT_EQ(static_cast<int>(drawing->switchType()), 4);
    EXPECT_EQ(static_cast<int>(drawing->transferType()), 2);
    EXPECT_STREQ(drawing->number(), L"12");
    EXPECT_STREQ(drawing->name(), L"Стрелка");
    EXPECT_STREQ(drawing->description(), L"описание");
    EXPECT_STREQ(drawing->railStation(), L"Сортировочная");
    // The drawing switch keeps absolute branch directions: they agree with the element's.
    const double directions[] = {element.directionA(), element.directionB(), element.directionC(),
                                 element.directionD()};
    const double drawn[] = {drawing->directionA(), drawing->directionB(), drawing->directionC(),
                            drawing->directionD()};
    const double lengths[] = {drawing->lengthA(), drawing->lengthB(), drawing->lengthC(), drawing->lengthD()};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        // The two directions may differ by a full turn and still be the same, so the difference is
        // reduced first: 2 pi becomes 0.
        EXPECT_NEAR(std::remainder(drawn[i] - directions[i], 2 * kPi), 0.0, 1e-12);
        EXPECT_NEAR(lengths[i], element.at(i).length, 1e-12);
    }

    // Back again: the element's fields, every lock flag set.
    const VdRsEntitySwitch back(drawing);
    EXPECT_EQ(back.position(), AcGePoint2d(100, 200));
    EXPECT_EQ(back.isTransit(), 0.0);
    EXPECT_EQ(back.switchType(), element.switchType());
    EXPECT_EQ(back.switchTransferType(), element.switchTransferType());
    EXPECT_STREQ(back.switchRailStation(), L"Сортировочная");
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        // The relative angle is found again from two absolute directions and may come back a full
        // turn away: -0.1 for C could return as about 6.18.
        EXPECT_NEAR(std::remainder(back.at(i).angle - element.at(i).angle, 2 * kPi), 0.0, 1e-12);
        EXPECT_NEAR(back.at(i).length, element.at(i).length, 1e-12);
        EXPECT_EQ(back.at(i).blockAngle, 1);
        EXPECT_EQ(back.at(i).blockLength, 1);
    }
    EXPECT_EQ(back.blockStation(), 1);
}

TEST(VdRsEntitySwitchFiling, RoundTripsAndRefusesANewerVersion)
{
    const VdRsEntitySwitch element = sampleSwitch();
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(element.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsEntitySwitch loaded;
    ASSERT_EQ(loaded.dwgInFields(&filer), Acad::eOk);
    // Reading must use up just what was written; bytes left over would shift whatever is filed
    // after the switch.
    EXPECT_TRUE(filer.atEnd());
    expectSameSwitch(loaded, element);

    // The clone keeps every field and the number, in no plan.
    std::unique_ptr<VdRsEntity> copy(element.clone());
    expectSameSwitch(*copy->asSwitch(), element);
    EXPECT_EQ(copy->plan(), nullptr);

    // A newer version is refused before any field is read.
    vdhost::DwgMemoryFiler newer;
    newer.writeUInt32(1);
    newer.writeInt32(8);
    newer.writeUInt32(2);
    // One value placed after the version. A reader that went on regardless could take it in, which
    // is why the switch type is checked to be still 0.
    newer.writeUInt8(9);
    newer.rewind();
    VdRsEntitySwitch refused(AcGePoint2d(5, 6), 1);
    EXPECT_EQ(refused.dwgInFields(&newer), Acad::eMakeMeProxy);
    EXPECT_EQ(refused.switchType(), VdSt::SwitchType(0));
    EXPECT_EQ(refused.position(), AcGePoint2d(5, 6));

    // A stream cut inside the branches fails and changes none of the switch's fields.
    std::vector<std::uint8_t> cut = filer.bytes();
    cut.resize(cut.size() - 40);
    vdhost::DwgMemoryFiler shortFiler;
    shortFiler.setBytes(cut);
    // The position differs from both the default and the sample's (100, 200), so a partly applied
    // read would be noticed. The name precedes the cut in the stream, and its staying empty shows
    // that values are held back until the read succeeds.
    VdRsEntitySwitch untouched(AcGePoint2d(5, 6), 1);
    EXPECT_NE(untouched.dwgInFields(&shortFiler), Acad::eOk);
    EXPECT_EQ(untouched.position(), AcGePoint2d(5, 6));
    EXPECT_TRUE(untouched.switchName().IsEmpty());
    EXPECT_EQ(untouched.lengthA(), 0.0);
}
} // namespace
} // namespace vdRsEntitySwitchTest
