// The placed alignment label: what each constructor and anchor setter leaves, copies, the ids
// it answers only while their objects can be used, and filing with the renumbered kinds of
// older records.

#include "AlgTestProfile.h"

#include "VdDbAlignmentLabelSet.h"
#include "VdRsAlignmentLabel.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace vdRsAlignmentLabelTest
{
namespace
{
using Label = VdRsAlignmentLabel;

// The module is loaded once for the whole suite, while each test gets its own fixture and so its
// own empty database. Labels in the tests are locals of the test body, so they are gone before the
// database that their ids point into.
class AlignmentLabelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
        AlgTestProfile::rxInit();
        // This has to follow rxInit: it links newly registered classes into the runtime class
        // tree, which class checks on opened objects walk.
        acrxBuildClassHierarchy();
    }
    static void TearDownTestSuite()
    {
        // Teardown reverses the setup: the test's own class descriptor goes while the module
        // loaded before it is still there.
        deleteAcRxClass(AlgTestProfile::desc());
        vdhost::unloadAllModules();
    }

    // Makes a database-resident object that is neither an alignment nor a profile. That is enough
    // where a test just needs a distinct non-null id, and it doubles as the object of the wrong
    // class in the test of answered ids.
    AcDbObjectId newId()
    {
        AcDbObjectId id;
        auto* object = new AcDbXrecord;
        EXPECT_EQ(db.addAcDbObject(id, object), Acad::eOk);
        // A newly added object is still open for write. Without the close, a later open for write
        // through the id, as the alignment check does, would fail.
        object->close();
        return id;
    }

    AcDbDatabase db;
};

// The dragged position of a label that was never given one. The default and owner constructors
// leave it, whereas the anchored constructors make the dragged position equal to the position.
const AcGePoint2d kUndefined(-1e20, -1e20);

// The fields that every constructor sets, in one record for a table of cases.
struct Fields
{
    // Kept as a raw number because the number itself is filed. The rows below expect 34 from a PI
    // anchor, 38 from a point or a plain label, 39 from a station, and 41 or 43 where the caller
    // names the kind.
    int type;
    AcGePoint2d position;
    AcGePoint2d dragged;
    int fixedXY;
    // Rows without an entity expect -1, not 0, and indexPI follows the same rule.
    long entityNumber;
    double entityParam;
    double station;
    int indexPI;
};

// Besides the row, this checks what no constructor or anchor setter may touch: number -1, no
// rotation, empty texts and no label set. It therefore fits only labels that were not named,
// rotated, numbered or appended to a set.
void expectFields(const Label& label, const Fields& f)
{
    EXPECT_EQ(label.type(), f.type);
    EXPECT_EQ(label.position(), f.position);
    EXPECT_EQ(label.draggedPosition(), f.dragged);
    EXPECT_EQ(label.isFixedXY(), f.fixedXY);
    EXPECT_EQ(label.entityNumber(), f.entityNumber);
    EXPECT_EQ(label.entityParam(), f.entityParam);
    EXPECT_EQ(label.station(), f.station);
    EXPECT_EQ(label.indexPI(), f.indexPI);
    EXPECT_EQ(label.number(), -1);
    EXPECT_EQ(label.rotation(), 0.0);
    EXPECT_STREQ(label.name(), L"");
    EXPECT_STREQ(label.description(), L"");
    EXPECT_EQ(label.ownerLabelSet(), nullptr);
}

TEST_F(AlignmentLabelTest, EachConstructorSetsItsAnchor)
{
    const AcDbObjectId style = newId();
    const AcDbObjectId alignment = newId();
    const AcDbObjectId p1 = algTestProfile::addProfile(db);
    const AcDbObjectId p2 = algTestProfile::addProfile(db);
    const AcGePoint2d origin(0, 0);
    const AcGePoint2d point(120.5, -3.25);

    // Declared before the label because the label keeps just the pointer, which the check on
    // ownerDbObject compares by address.
    AcDbXrecord owner;
    const Label plain(&owner);
    expectFields(plain, {38, origin, kUndefined, 0, -1, 0.0, 0.0, -1});
    EXPECT_EQ(plain.ownerDbObject(), &owner);
    EXPECT_TRUE(plain.styleId().isNull());

    // The index goes to indexPI and nothing is computed from the alignment: the position stays at
    // the origin.
    const Label pi(style, 3, alignment);
    expectFields(pi, {34, origin, origin, 0, -1, 0.0, 0.0, 3});
    EXPECT_EQ(pi.styleId(), style);

    // The point lands in both position and dragged position, and the last argument in the fixed
    // flag. The kind is 38, the same as for the plain label.
    const Label so(style, point, 1);
    expectFields(so, {38, point, point, 1, -1, 0.0, 0.0, -1});

    const Label onCurve(VdAg::kStyleLabelCurve, style, 17, 0.25);
    expectFields(onCurve, {41, origin, origin, 0, 17, 0.25, 0.0, -1});

    // Both profile getters can answer here because addProfile made usable profiles; an id from
    // newId would come back as null.
    const Label on(style, 250.0, alignment, p1, p2);
    expectFields(on, {39, origin, origin, 0, -1, 0.0, 250.0, -1});
    EXPECT_EQ(on.profile1(), p1);
    EXPECT_EQ(on.profile2(), p2);

    // These constructors take a style and no owner, the reverse of the plain label above.
    for (const Label* label : {&pi, &so, &onCurve, &on})
    {
        EXPECT_EQ(label->ownerDbObject(), nullptr);
        EXPECT_EQ(label->styleId(), style);
    }
}

// One label goes through all four setters without a reset, so each row must repeat what earlier
// calls left and differ just in the fields of the latest call.
TEST_F(AlignmentLabelTest, AnchorSettersChangeOnlyTheirFields)
{
    const AcDbObjectId style = newId();
    const AcDbObjectId alignment = newId();
    const AcDbObjectId p1 = algTestProfile::addProfile(db);

    Label label;
    // The dragged position stays undefined here, although the constructor with the same arguments
    // sets it to the point.
    label.setPointSO(style, AcGePoint2d(5, 6), 1);
    expectFields(label, {38, AcGePoint2d(5, 6), kUndefined, 1, -1, 0.0, 0.0, -1});
    EXPECT_EQ(label.styleId(), style);

    // The kind becomes 43 and the entity 4 at 0.5, yet position (5, 6) and the fixed flag remain
    // from the call before.
    label.setEntity(VdAg::kStyleLabelBreak, style, 4, 0.5);
    expectFields(label, {43, AcGePoint2d(5, 6), kUndefined, 1, 4, 0.5, 0.0, -1});

    label.setAlignmentPI(style, 2, alignment);
    expectFields(label, {34, AcGePoint2d(5, 6), kUndefined, 1, 4, 0.5, 0.0, 2});

    // By now the label still carries entity 4 and index 2 under kind 39. The kind tells which
    // anchor counts; the leftovers are not cleared.
    label.setPointOn(style, 75.0, alignment, p1, AcDbObjectId::kNull);
    expectFields(label, {39, AcGePoint2d(5, 6), kUndefined, 1, 4, 0.5, 75.0, 2});
    EXPECT_EQ(label.profile1(), p1);
    EXPECT_TRUE(label.profile2().isNull());
}

// The direction is the unit vector (cos, sin) of the rotation in radians, counterclockwise from
// the X axis: -pi/4 gives about (0.707, -0.707).
TEST_F(AlignmentLabelTest, TheDirectionTurnsWithTheRotation)
{
    const double pi = std::numbers::pi;
    const struct
    {
        double rotation;
        AcGeVector2d direction;
    } cases[] = {
        {0.0, {1, 0}}, {pi / 2, {0, 1}}, {pi, {-1, 0}}, {-pi / 4, {std::sqrt(0.5), -std::sqrt(0.5)}}};
    for (const auto& c : cases)
    {
        Label label;
        label.setRotation(c.rotation);
        // Compared within a tolerance because the cosine of the double nearest pi/2 is not exactly
        // zero.
        EXPECT_TRUE(label.direction().isEqualTo(c.direction)) << c.rotation;
    }
}

TEST_F(AlignmentLabelTest, NamesCompareWithCase)
{
    Label label;
    label.setName(L"Точка");
    label.setName(L"Точка");
    EXPECT_STREQ(label.name(), L"Точка");
    // Only the case differs from the stored name. A setter that skipped names equal without regard
    // to case would keep the old text.
    label.setName(L"ТОЧКА");
    EXPECT_STREQ(label.name(), L"ТОЧКА");
}

// A label with every field away from its default.
Label populated(const AcDbObjectId& style, const AcDbObjectId& alignment, const AcDbObjectId& p1,
                const AcDbObjectId& p2)
{
    // The constructor comes first because it also writes the kind, position and dragged position;
    // the setters then replace the origin it left, with different points so that a swap of the two
    // would show.
    Label label(style, 310.0, alignment, p1, p2);
    label.setPosition(AcGePoint2d(1.5, 2.5));
    label.setFixedXY(1);
    label.setEntityNumber(12);
    label.setEntityParam(0.75);
    label.setName(L"Метка");
    label.setDescription(L"Описание");
    label.setDraggedPosition(AcGePoint2d(-7, 8));
    label.setRotation(0.3);
    label.setIndexPI(5);
    label.setVisibility(0);
    label.setIsFlip(1);
    label.setOffset(AcGeVector2d(2, -1));
    return label;
}

// Compares through the getters, so the profile ids match meaningfully only while their database is
// alive. A field added to the label needs a line here and a value in populated, or the filer and
// copy tests will not notice its loss.
void expectSameLabel(const Label& actual, const Label& expected)
{
    EXPECT_EQ(actual.number(), expected.number());
    EXPECT_EQ(actual.type(), expected.type());
    EXPECT_EQ(actual.position(), expected.position());
    EXPECT_EQ(actual.isFixedXY(), expected.isFixedXY());
    EXPECT_EQ(actual.entityNumber(), expected.entityNumber());
    EXPECT_EQ(actual.entityParam(), expected.entityParam());
    EXPECT_STREQ(actual.name(), expected.name());
    EXPECT_STREQ(actual.description(), expected.description());
    EXPECT_EQ(actual.draggedPosition(), expected.draggedPosition());
    EXPECT_EQ(actual.rotation(), expected.rotation());
    EXPECT_EQ(actual.station(), expected.station());
    EXPECT_EQ(actual.profile1(), expected.profile1());
    EXPECT_EQ(actual.profile2(), expected.profile2());
    EXPECT_EQ(actual.indexPI(), expected.indexPI());
    EXPECT_EQ(actual.styleId(), expected.styleId());
    EXPECT_EQ(actual.visibility(), expected.visibility());
    EXPECT_EQ(actual.isFlip(), expected.isFlip());
    EXPECT_EQ(actual.offset(), expected.offset());
}

TEST_F(AlignmentLabelTest, EveryFieldSurvivesTheFilerAndACopy)
{
    const AcDbObjectId alignment = newId();
    // Real profiles are needed: with unusable ids both getters would answer null before and after,
    // and the comparison would prove nothing.
    const Label source =
        populated(newId(), alignment, algTestProfile::addProfile(db), algTestProfile::addProfile(db));

    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    Label read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    // Reading must consume exactly what was written, otherwise whatever is filed after the label
    // would be read from the wrong place.
    EXPECT_TRUE(filer.atEnd());
    expectSameLabel(read, source);

    // A copy takes the owner object but not the label set.
    VdDbAlignmentLabelSet set;
    set.labelAppend(new Label(source));
    // The copies are compared with the label in the set, not with source, so anything the append
    // changed is expected in them too.
    const Label& inSet = *set.labelAt(0);
    const Label copy(inSet);
    expectSameLabel(copy, inSet);
    EXPECT_EQ(copy.ownerDbObject(), inSet.ownerDbObject());
    EXPECT_EQ(copy.ownerLabelSet(), nullptr);
    // Assignment is a separate path from the copy constructor and must drop the label set as well.
    Label assigned;
    assigned = inSet;
    EXPECT_EQ(assigned.number(), inSet.number());
    EXPECT_EQ(assigned.ownerLabelSet(), nullptr);
}

// Old kinds are shifted once: 36 becomes 38, and 37, 38 and 39 become 40, 41 and 42. The old and
// new ranges overlap, so the mapping must not be applied twice: a stored 36 has to stop at 38 and
// not go on to 41. The other kinds in the table pass through unchanged.
TEST_F(AlignmentLabelTest, AVersionOneRecordRenumbersItsKind)
{
    const struct
    {
        int stored;
        int read;
    } cases[] = {{36, 38}, {37, 40}, {38, 41}, {39, 42}, {34, 34}, {40, 40}, {43, 43}, {0, 0}};
    for (const auto& c : cases)
    {
        vdhost::DwgMemoryFiler filer;
        VdRsLabel base;
        base.setIsPinned(1);
        // The base class part precedes the label's own version number in the stream. The pinned
        // flag set above shows later that this part was read too.
        ASSERT_EQ(base.dwgOutFields(&filer), Acad::eOk);
        // Version 1 holds the number, the kind in one byte, the position, the fixed flag, the
        // entity number and its parameter, in this order. The reader has to use the same item
        // types.
        filer.writeUInt32(1);
        filer.writeInt32(6);
        filer.writeUInt8(static_cast<Adesk::UInt8>(c.stored));
        filer.writePoint2d(AcGePoint2d(10, 20));
        filer.writeBoolean(true);
        filer.writeInt32(9);
        filer.writeDouble(0.5);
        filer.rewind();

        Label label;
        ASSERT_EQ(label.dwgInFields(&filer), Acad::eOk) << c.stored;
        // The version 1 branch must stop after the parameter; asking for any later field would run
        // off the end.
        EXPECT_TRUE(filer.atEnd());
        EXPECT_EQ(label.type(), c.read) << c.stored;
        EXPECT_EQ(label.number(), 6);
        EXPECT_EQ(label.isPinned(), 1);
        EXPECT_EQ(label.position(), AcGePoint2d(10, 20));
        EXPECT_EQ(label.isFixedXY(), 1);
        EXPECT_EQ(label.entityNumber(), 9);
        EXPECT_EQ(label.entityParam(), 0.5);
        // What version 1 lacks keeps the constructed defaults.
        EXPECT_EQ(label.draggedPosition(), kUndefined);
        EXPECT_STREQ(label.name(), L"");
        EXPECT_EQ(label.rotation(), 0.0);
        EXPECT_EQ(label.station(), 0.0);
        EXPECT_EQ(label.indexPI(), -1);
        EXPECT_TRUE(label.alignment().isNull());
    }
}

// The base part is read first, then version 3 is met and refused. The number 6 that follows must
// not reach the label, so its number is still -1. The status eMakeMeProxy tells the database to
// keep the object as a proxy.
TEST_F(AlignmentLabelTest, ANewerVersionIsRefused)
{
    vdhost::DwgMemoryFiler filer;
    VdRsLabel base;
    ASSERT_EQ(base.dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(3);
    filer.writeInt32(6);
    filer.rewind();
    Label label;
    EXPECT_EQ(label.dwgInFields(&filer), Acad::eMakeMeProxy);
    EXPECT_EQ(label.number(), -1);
}

// Tries each proper prefix of a valid record, from no bytes to one byte short. It passes only if a
// failed read of any field, the last included, reaches the caller as an error.
TEST_F(AlignmentLabelTest, EveryCutOfARecordFails)
{
    const Label source = populated(newId(), newId(), algTestProfile::addProfile(db), AcDbObjectId::kNull);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    const std::vector<std::uint8_t> whole = filer.bytes();
    for (size_t size = 0; size < whole.size(); ++size)
    {
        filer.setBytes(whole.data(), size);
        // A new label for each cut, so nothing read from a shorter prefix carries over.
        Label label;
        EXPECT_NE(label.dwgInFields(&filer), Acad::eOk) << size;
    }
}

TEST_F(AlignmentLabelTest, IdsAreAnsweredOnlyWhileTheirObjectsCanBeUsed)
{
    const AcDbObjectId profile = algTestProfile::addProfile(db);
    const AcDbObjectId erased = algTestProfile::addProfile(db);
    {
        // The inner block closes the object again, so the getters below meet an object that is
        // erased and not one still open for write.
        AcDbObjectPointer<AcDbObject> object(erased, AcDb::kForWrite);
        ASSERT_EQ(object->erase(), Acad::eOk);
    }
    const AcDbObjectId other = newId();

    Label label;
    for (const auto& [stored, answered] :
         {std::pair{profile, profile}, std::pair{erased, AcDbObjectId::kNull},
          std::pair{other, AcDbObjectId::kNull}, std::pair{AcDbObjectId::kNull, AcDbObjectId::kNull}})
    {
        // The same id goes into both slots because both getters follow one rule: a live profile
        // answers its id, while an erased profile, an object of another class and a null id answer
        // null.
        label.setProfile1(stored);
        label.setProfile2(stored);
        EXPECT_EQ(label.profile1(), answered);
        EXPECT_EQ(label.profile2(), answered);
    }

    // The alignment: an object of another class or an erased one answers null; an object
    // open for write elsewhere answers its id; the stored id stays.
    label.setAlignment(other);
    EXPECT_TRUE(label.alignment().isNull());
    label.setAlignment(erased);
    EXPECT_TRUE(label.alignment().isNull());
    label.setAlignment(other);
    {
        // An object open for write cannot be opened for read a second time, so its class cannot be
        // checked meanwhile.
        AcDbObjectPointer<AcDbObject> open(other, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        EXPECT_EQ(label.alignment(), other);
    }
    // Nothing was set on the label since the last check; closing the object alone turns the answer
    // back to null. The answer is worked out at each call, not remembered.
    EXPECT_TRUE(label.alignment().isNull());
    label.setAlignment(AcDbObjectId::kNull);
    EXPECT_TRUE(label.alignment().isNull());
}
} // namespace
} // namespace vdRsAlignmentLabelTest
