// The railway break: angle reduction and the turn between the two directions, the filled
// disc it draws and explodes into, transforms that carry the directions (mirrors included),
// its grip and snap, models, listing, and filing through DWG, the drawing file and DXF.

#include "ElementTestSupport.h"

#include "VdDbBreak.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbPoint.h"
#include "db/AcDbPolyline.h"
#include "ed/acedOutput.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"

#include "../host/db/WorkingDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace vdDbBreakTest
{
namespace
{
using vdElementTest::appendToModelSpace;
using vdElementTest::drawn;
using vdElementTest::fileOut;
using vdElementTest::modelSpaceIds;
using vdElementTest::widePath;

// For angles that have gone through at most a few additions or one reduction by 2 pi; points
// default to the looser 1e-9.
constexpr double kTol = 1e-12;
constexpr double kPi = std::numbers::pi;

// The tolerance holds for each coordinate separately, not for the distance between the points. A
// tolerance of 0.0 demands equal values. Vectors are compared here too, by adding them to the
// origin.
void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Compares without any tolerance: filing must give back equal values, so reading may not disturb a
// normal that is already unit length or an angle that is already reduced.
void expectSameBreak(const VdDbBreak& actual, const VdDbBreak& expected)
{
    expectPoint(actual.position(), expected.position(), 0.0);
    expectPoint(AcGePoint3d::kOrigin + actual.normal(), AcGePoint3d::kOrigin + expected.normal(), 0.0);
    EXPECT_EQ(actual.startAngle(), expected.startAngle());
    EXPECT_EQ(actual.endAngle(), expected.endAngle());
    EXPECT_EQ(actual.displayRadius(), expected.displayRadius());
}

// The direction of travel at an angle about the break's normal (for the XY plane: from +X).
AcGeVector3d directionAt(const VdDbBreak& breakPoint, double angle)
{
    // rotateBy turns the vector in place, so it works on a local copy and leaves the shared kXAxis
    // constant alone.
    AcGeVector3d direction = AcGeVector3d::kXAxis;
    return direction.rotateBy(angle, breakPoint.normal());
}

// The module is loaded once, before the first test, and unloaded after the last one, so no break
// may outlive its test. The fixture object, and m_working with it, is made anew for each test.
class VdDbBreakTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }

    WorkingDatabase m_working;
};

TEST_F(VdDbBreakTest, IsRegisteredAsAnEntityWithItsDefaults)
{
    AcRxClass* cls = VdDbBreak::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->myParent(), VdDbEntity::desc());
    EXPECT_STREQ(cls->dxfName(), L"VDDBBREAK");
    EXPECT_STREQ(cls->appName(), L"VdObjects|Железнодорожный излом");
    // create() returns a new object that the caller must delete; the cast below only looks at it,
    // so ownership stays with this pointer.
    std::unique_ptr<AcRxObject> made(cls->create());
    const VdDbBreak* created = VdDbBreak::cast(made.get());
    ASSERT_NE(created, nullptr);
    expectPoint(created->position(), AcGePoint3d::kOrigin, 0.0);
    expectPoint(AcGePoint3d::kOrigin + created->normal(), AcGePoint3d(0, 0, 1), 0.0);
    EXPECT_EQ(created->startAngle(), 0.0);
    EXPECT_EQ(created->endAngle(), 0.0);
    // A break built without arguments starts from this radius. The truncated read in the filing
    // test relies on the same 0.2 to show that nothing was stored.
    EXPECT_EQ(created->displayRadius(), 0.2);
    CLSID id{};
    ASSERT_EQ(created->getClassID(&id), Acad::eOk);
    EXPECT_EQ(id.Data1, 0x3E5217F5u);
    EXPECT_EQ(id.Data4[7], 0x6F);
}

TEST_F(VdDbBreakTest, SettersReduceAnglesKeepRadiiPositiveAndNormalsUnit)
{
    VdDbBreak breakPoint;
    // Whole turns are dropped but the sign stays: 7.0 becomes 0.717 and -7.0 becomes -0.717, while
    // -1.0 is left as it is and not lifted to 5.283.
    const struct
    {
        double given;
        double stored;
    } angles[] = {{7.0, 7.0 - 2 * kPi}, {-1.0, -1.0}, {-7.0, -7.0 + 2 * kPi}, {0.5, 0.5}};
    for (const auto& angle : angles)
    {
        SCOPED_TRACE(angle.given);
        breakPoint.setStartAngle(angle.given);
        breakPoint.setEndAngle(angle.given);
        EXPECT_NEAR(breakPoint.startAngle(), angle.stored, kTol);
        EXPECT_NEAR(breakPoint.endAngle(), angle.stored, kTol);
    }
    breakPoint.setAngles(8.0, -8.0);
    EXPECT_NEAR(breakPoint.startAngle(), 8.0 - 2 * kPi, kTol);
    EXPECT_NEAR(breakPoint.endAngle(), -8.0 + 2 * kPi, kTol);

    // A negative radius is stored as its magnitude, not refused.
    breakPoint.setDisplayRadius(-0.5);
    EXPECT_EQ(breakPoint.displayRadius(), 0.5);
    // The vector has length 5, so the stored normal is (0, 3/5, 4/5).
    ASSERT_EQ(breakPoint.setNormal(AcGeVector3d(0, 3, 4)), Acad::eOk);
    expectPoint(AcGePoint3d::kOrigin + breakPoint.normal(), AcGePoint3d(0, 0.6, 0.8));
    // A zero normal has no plane: refused, the old one kept.
    EXPECT_EQ(breakPoint.setNormal(AcGeVector3d(0, 0, 0)), Acad::eInvalidInput);
    expectPoint(AcGePoint3d::kOrigin + breakPoint.normal(), AcGePoint3d(0, 0.6, 0.8));

    // The constructor keeps what it is given; set reduces and normalises.
    VdDbBreak raw(AcGePoint3d(1, 2, 3), 9.0, -9.0, -2.0, AcGeVector3d(0, 0, 5));
    // A break fresh from this constructor can therefore hold an angle beyond 2 pi, a negative
    // radius and a normal that is not unit length. Code that takes breaks may not assume the
    // ranges the setters keep.
    EXPECT_EQ(raw.startAngle(), 9.0);
    EXPECT_EQ(raw.displayRadius(), -2.0);
    EXPECT_EQ(raw.normal().z, 5.0);
    // The same arguments as the constructor had, apart from the position, so the difference comes
    // from set alone: 9.0 becomes 2.717, -2.0 becomes 2.0 and the normal shrinks from 5 to 1.
    raw.set(AcGePoint3d(4, 5, 6), 9.0, -9.0, -2.0, AcGeVector3d(0, 0, 5));
    EXPECT_NEAR(raw.startAngle(), 9.0 - 2 * kPi, kTol);
    EXPECT_NEAR(raw.endAngle(), -9.0 + 2 * kPi, kTol);
    EXPECT_EQ(raw.displayRadius(), 2.0);
    EXPECT_EQ(raw.normal().z, 1.0);
    expectPoint(raw.position(), AcGePoint3d(4, 5, 6), 0.0);
}

// The turn is the angle between the two directions taken the short way round, in (-pi, pi]:
// directions 6.2 and 0.1 rad are 0.183 rad apart, not 5.1 or 2.96.
TEST_F(VdDbBreakTest, TurnAngleIsTheShortTurnBetweenTheDirections)
{
    // The turn is start minus end, shifted by 2 pi when it leaves the range: 6.2 - 0.1 = 6.1
    // becomes -0.183, and -3.0 - 3.0 = -6.0 becomes 0.283. For 0 and pi the difference is -pi,
    // which the open lower end excludes, so it comes out as +pi, just as for pi and 0.
    const struct
    {
        double start;
        double end;
        double turn;
    } cases[] = {
        {0.5, 0.2, 0.3},
        {0.2, 0.5, -0.3},
        {6.2, 0.1, 6.1 - 2 * kPi},
        {0.1, 6.2, 2 * kPi - 6.1},
        {-3.0, 3.0, 2 * kPi - 6.0},
        {kPi, 0.0, kPi},
        {0.0, kPi, kPi},
        {1.0, 1.0, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.start);
        SCOPED_TRACE(c.end);
        VdDbBreak breakPoint(AcGePoint3d::kOrigin, c.start, c.end, 0.2, AcGeVector3d::kZAxis);
        const double turn = breakPoint.turnAngle();
        EXPECT_NEAR(turn, c.turn, 1e-12);
        EXPECT_GT(turn, -kPi);
        EXPECT_LE(turn, kPi);
        // The same turn as the directions' own angle, measured clockwise.
        const double between =
            directionAt(breakPoint, c.end).angleTo(directionAt(breakPoint, c.start), AcGeVector3d::kZAxis);
        // angleTo with a reference axis answers from 0 to 2 pi while the turn may be negative, so
        // the two are compared modulo a full turn. For a turn of -0.3 the angle is 5.983; they
        // differ by -2 pi and the remainder is 0.
        EXPECT_NEAR(std::remainder(turn - between, 2 * kPi), 0.0, 1e-9);
    }
    EXPECT_NEAR(VdDbBreak(AcGePoint3d::kOrigin, 6.2, 0.1, 0.2, AcGeVector3d::kZAxis).turnAngle(), -0.183185, 1e-6);

    VdDbBreak breakPoint;
    breakPoint.setStartAngle(1.0);
    // Setting the turn moves the end direction and keeps the start: 1.0 - 0.3 = 0.7.
    breakPoint.setTurnAngle(0.3);
    EXPECT_NEAR(breakPoint.endAngle(), 0.7, kTol);
    EXPECT_EQ(breakPoint.startAngle(), 1.0);
}

TEST_F(VdDbBreakTest, DrawsAFilledDiscAndExplodesIntoOne)
{
    VdDbBreak breakPoint(AcGePoint3d(10, 20, 0), 0.0, 0.2, 0.5, AcGeVector3d::kZAxis);
    // The linetype scale multiplies the radius that is drawn, so the 0.5 stored here appears as
    // 0.5 * 2.0 = 1.0, in the drawn circle and in the exploded disc alike.
    breakPoint.setLinetypeScale(2.0);
    breakPoint.setColorIndex(1);
    const vdhost::GiDisplayList list = drawn(breakPoint);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, vdhost::GiPrimitive::kCircle);
    EXPECT_TRUE(list[0].filled);
    EXPECT_NEAR(list[0].radius, 1.0, kTol);
    expectPoint(list[0].center, AcGePoint3d(10, 20, 0), 0.0);

    AcDbVoidPtrArray pieces;
    ASSERT_EQ(breakPoint.explode(pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 1);
    // The pieces that explode returns belong to the caller, so the pointer takes this one over.
    std::unique_ptr<AcDbPolyline> disc(AcDbPolyline::cast(static_cast<AcDbEntity*>(pieces[0])));
    ASSERT_NE(disc, nullptr);
    EXPECT_TRUE(disc->isClosed());
    EXPECT_EQ(disc->colorIndex(), 1);
    ASSERT_EQ(disc->numVerts(), 2u);
    // The disc of radius 1.0 is a closed polyline of two half circles (bulge 1) along a centre
    // line of radius 0.5 with width 1.0. The width reaches 0.5 to either side, so it covers
    // everything from the centre out to 1.0. That puts the vertices at 10 + 0.5 and 10 - 0.5.
    const double xs[2] = {10.5, 9.5};
    for (unsigned i = 0; i < 2; ++i)
    {
        AcGePoint3d point;
        disc->getPointAt(i, point);
        expectPoint(point, AcGePoint3d(xs[i], 20, 0));
        double bulge = 0.0;
        double startWidth = 0.0;
        double endWidth = 0.0;
        disc->getBulgeAt(i, bulge);
        disc->getWidthsAt(i, startWidth, endWidth);
        EXPECT_EQ(bulge, 1.0);
        EXPECT_EQ(startWidth, 1.0);
        EXPECT_EQ(endWidth, 1.0);
    }
}

TEST_F(VdDbBreakTest, ModelsAreAPointWithTheBreaksProperties)
{
    // Neither the normal nor the height is a default: a model point left with the Z normal would
    // fail, and so would a plan model flattened to z = 0.
    VdDbBreak breakPoint(AcGePoint3d(1, 2, 3), 0.0, 0.2, 0.5, AcGeVector3d(0, 1, 0));
    breakPoint.setColorIndex(5);
    for (const bool plan : {true, false})
    {
        AcArray<void*> entities;
        // Both models are expected to give the same point; the plan one keeps its z of 3. The
        // caller owns what is appended to the array.
        ASSERT_TRUE(plan ? breakPoint.model2d(entities) : breakPoint.model3d(entities));
        ASSERT_EQ(entities.length(), 1);
        std::unique_ptr<AcDbPoint> point(AcDbPoint::cast(static_cast<AcDbEntity*>(entities[0])));
        ASSERT_NE(point, nullptr);
        expectPoint(point->position(), AcGePoint3d(1, 2, 3), 0.0);
        EXPECT_EQ(point->normal().y, 1.0);
        EXPECT_EQ(point->colorIndex(), 5);
    }
}

// The directions go where the map sends them; the display radius stays.
TEST_F(VdDbBreakTest, TransformsCarryTheDirections)
{
    VdDbBreak turned(AcGePoint3d(1, 0, 0), 0.0, 0.2, 0.5, AcGeVector3d::kZAxis);
    AcGeMatrix3d rotation;
    rotation.setToRotation(kPi / 2, AcGeVector3d::kZAxis);
    ASSERT_EQ(turned.transformBy(rotation), Acad::eOk);
    expectPoint(turned.position(), AcGePoint3d(0, 1, 0));
    // Both angles grow by the quarter turn, so the turn between them stays at -0.2.
    EXPECT_NEAR(turned.startAngle(), kPi / 2, 1e-12);
    EXPECT_NEAR(turned.endAngle(), kPi / 2 + 0.2, 1e-12);

    AcGeMatrix3d scaling;
    scaling.setToScaling(3.0);
    ASSERT_EQ(turned.transformBy(scaling), Acad::eOk);
    // The position is scaled from (0, 1, 0) to (0, 3, 0), but the radius is a display size and not
    // a length in the model, so it does not become 1.5.
    EXPECT_EQ(turned.displayRadius(), 0.5);
    expectPoint(turned.position(), AcGePoint3d(0, 3, 0));

    // A mirror in the XZ plane turns the line the other way: -0.2 becomes +0.2 and back.
    AcGeMatrix3d mirror;
    mirror.setToMirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis));
    for (const double turn : {-0.2, 0.2})
    {
        SCOPED_TRACE(turn);
        // The end is the start minus the turn, so a turn of -0.2 gives directions 0.7 and 0.9. The
        // mirror sends them to -0.7 and -0.9, whose difference is +0.2.
        VdDbBreak breakPoint(AcGePoint3d(4, 5, 0), 0.7, 0.7 - turn, 0.5, AcGeVector3d::kZAxis);
        ASSERT_NEAR(breakPoint.turnAngle(), turn, 1e-12);
        // Taken before the transform, which overwrites the angles it is worked out from.
        const AcGeVector3d start = directionAt(breakPoint, breakPoint.startAngle());
        ASSERT_EQ(breakPoint.transformBy(mirror), Acad::eOk);
        EXPECT_NEAR(breakPoint.turnAngle(), -turn, 1e-12);
        expectPoint(breakPoint.position(), AcGePoint3d(4, -5, 0));
        // The arriving direction is the mirrored one.
        AcGeVector3d mirrored = start;
        mirrored.transformBy(mirror);
        // Compares directions rather than angles, so a start angle that differs by a full turn
        // would still match.
        expectPoint(AcGePoint3d::kOrigin + directionAt(breakPoint, breakPoint.startAngle()),
                    AcGePoint3d::kOrigin + mirrored);
    }

    VdDbBreak source(AcGePoint3d(1, 1, 0), 0.3, 0.1, 0.5, AcGeVector3d::kZAxis);
    AcDbEntity* copy = nullptr;
    ASSERT_EQ(source.getTransformedCopy(rotation, copy), Acad::eOk);
    // The copy belongs to the caller; moved below is the same object under its own type and must
    // not be deleted separately.
    std::unique_ptr<AcDbEntity> owned(copy);
    const VdDbBreak* moved = VdDbBreak::cast(copy);
    ASSERT_NE(moved, nullptr);
    expectPoint(moved->position(), AcGePoint3d(-1, 1, 0));
    EXPECT_NEAR(moved->turnAngle(), 0.2, 1e-12);
    // The source has to stay where it was: only the copy is rotated.
    expectPoint(source.position(), AcGePoint3d(1, 1, 0), 0.0);
}

TEST_F(VdDbBreakTest, OneGripAndANodeSnapAtThePosition)
{
    VdDbBreak breakPoint(AcGePoint3d(3, 4, 5), 0.0, 0.2, 0.5, AcGeVector3d::kZAxis);
    AcGePoint3dArray grips;
    AcDbIntArray modes;
    AcDbIntArray ids;
    ASSERT_EQ(breakPoint.getGripPoints(grips, modes, ids), Acad::eOk);
    ASSERT_EQ(grips.length(), 1);
    expectPoint(grips[0], AcGePoint3d(3, 4, 5), 0.0);

    AcDbIntArray other;
    // There is just grip 0, so index 1 matches nothing and the break must not move.
    other.append(1);
    breakPoint.moveGripPointsAt(other, AcGeVector3d(1, 1, 1));
    expectPoint(breakPoint.position(), AcGePoint3d(3, 4, 5), 0.0);
    AcDbIntArray first;
    first.append(0);
    breakPoint.moveGripPointsAt(first, AcGeVector3d(1, 1, 1));
    expectPoint(breakPoint.position(), AcGePoint3d(4, 5, 6), 0.0);

    for (const AcDb::OsnapMode mode : {AcDb::kOsModeNode, AcDb::kOsModeEnd, AcDb::kOsModeCen})
    {
        // A new array for each mode, so the count is that mode's alone. End and centre snaps still
        // return eOk; they simply add no point, although the break is drawn as a circle.
        AcGePoint3dArray points;
        ASSERT_EQ(breakPoint.getOsnapPoints(mode, 0, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin,
                                            AcGeMatrix3d::kIdentity, points, ids),
                  Acad::eOk);
        EXPECT_EQ(points.length(), mode == AcDb::kOsModeNode ? 1 : 0);
    }

    AcGePlane plane;
    // Starts as the opposite of the expected answer, so the check below fails if getPlane leaves
    // it unwritten.
    AcDb::Planarity planarity = AcDb::kPlanar;
    ASSERT_EQ(breakPoint.getPlane(plane, planarity), Acad::eOk);
    EXPECT_EQ(planarity, AcDb::kNonPlanar);
    // The plane runs through the position as the grip move above left it, not through the one
    // given at construction.
    EXPECT_TRUE(plane.isOn(AcGePoint3d(4, 5, 6)));
    EXPECT_FALSE(breakPoint.isPlanar());
}

TEST_F(VdDbBreakTest, ListsPositionDirectionsTurnAndRadius)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // The listing is formatted with the working database's units, so they are fixed here: three
    // decimals for lengths, radians with two decimals for angles.
    db->setLuprec(3);
    db->setAunits(3); // radians
    db->setAuprec(2);
    // The turn is 0.2 - 0.5 = -0.3, and the figure listed after it as 1:-0.309 agrees with its
    // tangent, tan(-0.3) = -0.3093.
    VdDbBreak breakPoint(AcGePoint3d(1, 2, 3), 0.2, 0.5, 0.25, AcGeVector3d::kZAxis);
    // Empties the captured text first, so that what is read back comes from list() and not from
    // earlier output.
    vdhost::clearCommandLine();
    breakPoint.list();
    const std::wstring text = vdhost::commandLineText();
    for (const wchar_t* expected :
         {L"\n\t\tМестоположение     = (1.000,2.000,3.000)", L"\n\t\tНормаль            = (0.000,0.000,1.000)",
          L"\n\n\t\tНаправление начала = 0.20r", L"\n\t\tНаправление конца  = 0.50r",
          L"\n\t\tПоворот            = -0.30r (1:-0.309)", L"\n\n\t\tРадиус отображения = 0.250"})
        EXPECT_NE(text.find(expected), std::wstring::npos) << vdhost::wideToUtf8(expected) << "\n"
                                                           << vdhost::wideToUtf8(text);
}

TEST_F(VdDbBreakTest, FilesEveryFieldAndRefusesNewerVersions)
{
    // Angles within one turn, a positive radius and a unit normal: values that reading has no
    // cause to alter, so the copy can be compared exactly.
    VdDbBreak source(AcGePoint3d(1.5, -2.5, 3.25), 0.75, -0.5, 0.125, AcGeVector3d(0, 0.6, 0.8));
    source.setColorIndex(4);
    vdhost::DwgMemoryFiler filer;
    fileOut(source, filer);
    VdDbBreak copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    // Reading must use up just what writing produced; a field left over would shift whatever is
    // filed after it.
    EXPECT_TRUE(filer.atEnd());
    expectSameBreak(copy, source);
    EXPECT_EQ(copy.colorIndex(), 4);

    // Version 0 is accepted but nothing after the number is read; version 2 is newer than the
    // class knows and is turned into a proxy. In both cases the target keeps its own values.
    for (const Adesk::UInt32 version : {0u, 2u})
    {
        SCOPED_TRACE(version);
        vdhost::DwgMemoryFiler old;
        // The qualified call writes the entity part only, without the break's own fields, so the
        // version number can be written by hand after it.
        ASSERT_EQ(static_cast<const AcDbEntity&>(source).AcDbEntity::dwgOutFields(&old), Acad::eOk);
        old.writeUInt32(version);
        // Differs from the target's (7, 7, 7), so the position check would show it if it were read
        // by mistake.
        old.writePoint3d(AcGePoint3d(9, 9, 9));
        old.rewind();
        VdDbBreak target(AcGePoint3d(7, 7, 7), 0.1, 0.2, 0.3, AcGeVector3d::kZAxis);
        EXPECT_EQ(target.dwgInFields(&old), version == 0 ? Acad::eOk : Acad::eMakeMeProxy);
        expectPoint(target.position(), AcGePoint3d(7, 7, 7), 0.0);
        EXPECT_EQ(target.displayRadius(), 0.3);
    }
    vdhost::DwgMemoryFiler cut;
    fileOut(source, cut);
    std::vector<std::uint8_t> bytes = cut.bytes();
    // Four bytes short, the stream breaks off inside its last value, the radius. The read must
    // report an error and leave the radius at its default.
    bytes.resize(bytes.size() - 4);
    cut.setBytes(bytes);
    VdDbBreak target;
    EXPECT_NE(target.dwgInFields(&cut), Acad::eOk);
    EXPECT_EQ(target.displayRadius(), 0.2);
}

// Reading takes the stored values as `set` does: the normal normalised (a zero one keeps the
// break's own), each angle fmod 2 pi with its sign, the radius's magnitude.
TEST_F(VdDbBreakTest, ReadingTakesTheStoredValuesAsSetDoes)
{
    // The first four members are written to the stream; those ending in Read are what the break
    // must hold afterwards.
    struct Case
    {
        AcGeVector3d normal;
        double startAngle;
        double endAngle;
        double radius;
        AcGeVector3d normalRead;
        double startRead;
        double endRead;
        double radiusRead;
    };
    const AcGeVector3d own(0, 0.6, 0.8); // the target's normal
    // 2 pi reduces to 0, and 13.0 loses two whole turns to become 0.434. A radius of 0 is kept as
    // it is. The normal of 1e-300 counts as zero, since its squared length underflows, so the
    // target keeps its own normal.
    const Case cases[] = {
        {AcGeVector3d(0, 0, 2), 7.0, -7.0, -0.5, AcGeVector3d::kZAxis, 7.0 - 2 * kPi, -7.0 + 2 * kPi, 0.5},
        {AcGeVector3d(0, 0, 0), 0.5, 2 * kPi, 0.25, own, 0.5, 0.0, 0.25},
        {AcGeVector3d(3, 0, 4), -1.0, 13.0, 0.0, AcGeVector3d(0.6, 0, 0.8), -1.0, 13.0 - 4 * kPi, 0.0},
        {AcGeVector3d(0, -1e-300, 0), 0.0, 0.0, -2.0, own, 0.0, 0.0, 2.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.startAngle);
        vdhost::DwgMemoryFiler filer;
        // The line only lends its entity part, which the qualified call writes without the line's
        // own data. The break's part follows by hand in the order the read expects: version,
        // position, normal, start angle, end angle, radius.
        AcDbLine host;
        ASSERT_EQ(static_cast<const AcDbEntity&>(host).AcDbEntity::dwgOutFields(&filer), Acad::eOk);
        filer.writeUInt32(1);
        filer.writePoint3d(AcGePoint3d(4, 5, 6));
        filer.writeVector3d(c.normal);
        filer.writeDouble(c.startAngle);
        filer.writeDouble(c.endAngle);
        filer.writeDouble(c.radius);
        filer.rewind();
        // Starts with angles, a radius and a position that differ from the filed ones, so a field
        // the read skipped would show.
        VdDbBreak target(AcGePoint3d(7, 7, 7), 0.1, 0.2, 0.3, own);
        ASSERT_EQ(target.dwgInFields(&filer), Acad::eOk);
        EXPECT_TRUE(filer.atEnd());
        expectPoint(target.position(), AcGePoint3d(4, 5, 6), 0.0);
        expectPoint(AcGePoint3d::kOrigin + target.normal(), AcGePoint3d::kOrigin + c.normalRead, 1e-15);
        EXPECT_NEAR(target.startAngle(), c.startRead, 1e-15);
        EXPECT_NEAR(target.endAngle(), c.endRead, 1e-14);
        EXPECT_EQ(target.displayRadius(), c.radiusRead);
        // What it reads, it files again unchanged.
        vdhost::DwgMemoryFiler again;
        // The values are now reduced, so a second pass through the filer must leave them exactly
        // equal.
        fileOut(target, again);
        VdDbBreak copy;
        ASSERT_EQ(copy.dwgInFields(&again), Acad::eOk);
        expectSameBreak(copy, target);
    }
}

TEST_F(VdDbBreakTest, SavesIntoTheDrawingFileAndExportsAnAuditCleanDxf)
{
    TempFolder folder("vd-break");
    const std::filesystem::path file = folder / "breaks.vdw";
    const VdDbBreak expected(AcGePoint3d(100, 200, 0), 1.25, 0.75, 0.4, AcGeVector3d::kZAxis);
    {
        AcDbDatabase db;
        // The database takes over the appended break, which is why it is a new object and not
        // expected itself.
        ASSERT_FALSE(appendToModelSpace(db, new VdDbBreak(expected.position(), 1.25, 0.75, 0.4,
                                                           AcGeVector3d::kZAxis))
                         .isNull());
        ASSERT_EQ(db.saveAs(widePath(file).c_str()), Acad::eOk);
    }
    {
        // Built without the default drawing contents, as readDwgFile needs an empty database to
        // read into.
        AcDbDatabase read(false, true);
        ASSERT_EQ(read.readDwgFile(widePath(file).c_str()), Acad::eOk);
        const std::vector<AcDbObjectId> ids = modelSpaceIds(read);
        ASSERT_EQ(ids.size(), 1u);
        // Declared after the database, so it closes the break before the database is destroyed.
        AcDbObjectPointer<VdDbBreak> breakPoint(ids[0], AcDb::kForRead);
        ASSERT_EQ(breakPoint.openStatus(), Acad::eOk);
        expectSameBreak(*breakPoint, expected);
    }
    const std::filesystem::path dxf = folder / "breaks.dxf";
    std::string output;
    // The export works from the saved file, so that file has to be written first; the output is
    // shown if the result is not 0.
    ASSERT_EQ(vdElementTest::exportDxfWithHost(file, dxf, folder, output), 0) << output;
    expectAuditClean(dxf, folder);
    // An audit could also pass on a drawing that had lost the break, so its DXF name is looked for
    // in the file as well.
    EXPECT_NE(readFileBytes(dxf).find("VDDBBREAK"), std::string::npos);
}
} // namespace
} // namespace vdDbBreakTest
