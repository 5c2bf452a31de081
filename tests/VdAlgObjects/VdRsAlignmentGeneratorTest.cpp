// The alignment label generator: defaults and captions, the style tables, minors and copies,
// profiles by id and by alias, filing with its version ladder, newer and damaged records.

#include "AlgTestProfile.h"

#include "VdDbAlignmentLabelSet.h"
#include "VdRsAlignmentGenerator.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <vector>

namespace vdRsAlignmentGeneratorTest
{
namespace
{
using Gen = VdRsAlignmentGenerator;

// One database per test supplies ids and profiles, while modules and the test profile class serve
// the whole suite. No drawing happens here, so neither the working database nor the view is
// touched.
class AlignmentGeneratorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
        // Registered after the module is loaded and before the hierarchy is built, since building
        // it is what links new classes to their parents.
        AlgTestProfile::rxInit();
        acrxBuildClassHierarchy();
    }
    static void TearDownTestSuite()
    {
        deleteAcRxClass(AlgTestProfile::desc());
        vdhost::unloadAllModules();
    }

    // Distinct ids of objects in the test database.
    AcDbObjectId newId()
    {
        AcDbObjectId id;
        // An Xrecord is the cheapest real object to get an id from. Being no styled entity, it
        // also serves the profile test as an object that opens but must not be answered.
        auto* object = new AcDbXrecord;
        EXPECT_EQ(db.addAcDbObject(id, object), Acad::eOk);
        // The database owns the object once it is added, so it is closed and not deleted.
        object->close();
        return id;
    }

    AcDbDatabase db;
};

// The style-table accessors with the index each one names.
struct CaseAccessor
{
    // Member pointers let one loop run through all the accessors without naming them again in each
    // test.
    AcDbObjectId (Gen::*get)() const;
    void (Gen::*set)(const AcDbObjectId&);
    // True for the table of geometry points, false for the table of PVIs.
    bool hgp;
    // Place in the table, computed as three times the incoming kind plus the outgoing kind.
    int index;
};

// Kinds count as tangent, curve, spiral for geometry points and as horizontal, uphill, downhill
// for PVIs. Curve-spiral is thus 1 * 3 + 2 = 5. The nine geometry entries come first and the nine
// PVI entries after them, 18 in all, and populated() walks them by that number.
const CaseAccessor kCaseAccessors[] = {
    {&Gen::styleIdHGPTangentTangent, &Gen::setStyleIdHGPTangentTangent, true, 0},
    {&Gen::styleIdHGPTangentCurve, &Gen::setStyleIdHGPTangentCurve, true, 1},
    {&Gen::styleIdHGPTangentSpiral, &Gen::setStyleIdHGPTangentSpiral, true, 2},
    {&Gen::styleIdHGPCurveTangent, &Gen::setStyleIdHGPCurveTangent, true, 3},
    {&Gen::styleIdHGPCurveCurve, &Gen::setStyleIdHGPCurveCurve, true, 4},
    {&Gen::styleIdHGPCurveSpiral, &Gen::setStyleIdHGPCurveSpiral, true, 5},
    {&Gen::styleIdHGPSpiralTangent, &Gen::setStyleIdHGPSpiralTangent, true, 6},
    {&Gen::styleIdHGPSpiralCurve, &Gen::setStyleIdHGPSpiralCurve, true, 7},
    {&Gen::styleIdHGPSpiralSpiral, &Gen::setStyleIdHGPSpiralSpiral, true, 8},
    {&Gen::styleIdPVIHorizontalHorizontal, &Gen::setStyleIdPVIHorizontalHorizontal, false, 0},
    {&Gen::styleIdPVIHorizontalUphill, &Gen::setStyleIdPVIHorizontalUphill, false, 1},
    {&Gen::styleIdPVIHorizontalDownhill, &Gen::setStyleIdPVIHorizontalDownhill, false, 2},
    {&Gen::styleIdPVIUphillHorizontal, &Gen::setStyleIdPVIUphillHorizontal, false, 3},
    {&Gen::styleIdPVIUphillUphill, &Gen::setStyleIdPVIUphillUphill, false, 4},
    {&Gen::styleIdPVIUphillDownhill, &Gen::setStyleIdPVIUphillDownhill, false, 5},
    {&Gen::styleIdPVIDownhillHorizontal, &Gen::setStyleIdPVIDownhillHorizontal, false, 6},
    {&Gen::styleIdPVIDownhillUphill, &Gen::setStyleIdPVIDownhillUphill, false, 7},
    {&Gen::styleIdPVIDownhillDownhill, &Gen::setStyleIdPVIDownhillDownhill, false, 8},
};

// Every filed field of two generators, minors included.
void expectSameGenerator(const Gen& actual, const Gen& expected)
{
    EXPECT_STREQ(actual.name(), expected.name());
    EXPECT_EQ(actual.visibility(), expected.visibility());
    EXPECT_EQ(actual.styleId(), expected.styleId());
    EXPECT_EQ(actual.step(), expected.step());
    EXPECT_EQ(actual.generatorType(), expected.generatorType());
    EXPECT_EQ(actual.useAliasProfile1(), expected.useAliasProfile1());
    EXPECT_STREQ(actual.aliasProfile1(), expected.aliasProfile1());
    // The getter answers null for a profile that does not open, so comparing profiles means
    // something only if the generators hold real ones, as populated() arranges.
    EXPECT_EQ(actual.profile1(), expected.profile1());
    EXPECT_EQ(actual.useAliasProfile2(), expected.useAliasProfile2());
    EXPECT_STREQ(actual.aliasProfile2(), expected.aliasProfile2());
    EXPECT_EQ(actual.profile2(), expected.profile2());
    EXPECT_EQ(actual.flipDirectionForHGP(), expected.flipDirectionForHGP());
    EXPECT_EQ(actual.useStyleCaseHGP(), expected.useStyleCaseHGP());
    EXPECT_EQ(actual.useStyleCasePVI(), expected.useStyleCasePVI());
    for (const CaseAccessor& accessor : kCaseAccessors)
        EXPECT_EQ((actual.*accessor.get)(), (expected.*accessor.get)()) << accessor.hgp << accessor.index;
    EXPECT_EQ(actual.useKilometreStyle(), expected.useKilometreStyle());
    EXPECT_EQ(actual.kilometreStyle(), expected.kilometreStyle());
    EXPECT_EQ(actual.kilometreRatio(), expected.kilometreRatio());
    // Checked before the loop, which indexes both lists. A failure here leaves this call alone,
    // and an outer call for the parent generator goes on.
    ASSERT_EQ(actual.minorCount(), expected.minorCount());
    // Minors are generators themselves, so the comparison descends through any minors of their
    // own.
    for (int i = 0; i < actual.minorCount(); ++i)
        expectSameGenerator(*actual.minorAt(i), *expected.minorAt(i));
}

// The base part of a record, as the label generator base writes it.
void writeBase(vdhost::DwgMemoryFiler& filer, double step = 100.0)
{
    // Letting the base class write its own part keeps the hand-made records valid without spelling
    // out its layout here. The version of the derived part has to follow directly after it.
    VdRsLabelGenerator base;
    base.setStep(step);
    ASSERT_EQ(base.dwgOutFields(&filer), Acad::eOk);
}

// Fixes the defaults that older records fall back on: the fields a version does not hold keep
// exactly these values when read into a new generator.
TEST_F(AlignmentGeneratorTest, ANewGeneratorHoldsItsDefaults)
{
    const Gen generator;
    EXPECT_EQ(generator.generatorType(), Gen::kMajorStations);
    EXPECT_EQ(generator.minorCount(), 0);
    EXPECT_TRUE(generator.profile1().isNull());
    EXPECT_TRUE(generator.profile2().isNull());
    // Flags are 0 or 1, so a sum of 0 shows that all of them are off.
    EXPECT_EQ(generator.useAliasProfile1() + generator.useAliasProfile2(), 0);
    EXPECT_EQ(generator.flipDirectionForHGP(), 1);
    EXPECT_EQ(generator.useStyleCaseHGP() + generator.useStyleCasePVI() + generator.useKilometreStyle(), 0);
    EXPECT_EQ(generator.kilometreRatio(), 10);
    EXPECT_EQ(generator.ownerLabelSet(), nullptr);
    // The tables are handed out as arrays that can be changed, so this part uses a generator that
    // is not const.
    Gen editable;
    EXPECT_EQ(editable.styleIdArrayHGP().length(), 9);
    EXPECT_EQ(editable.styleIdArrayPVI().length(), 9);
    for (const AcDbObjectId& id : editable.styleIdArrayHGP())
        EXPECT_TRUE(id.isNull());
}

// Types outside 0 to 8 must give an empty name and not read past the table. The values 9, -1 and
// 255 try the first one beyond the end, a negative one and the largest that fits a byte.
TEST_F(AlignmentGeneratorTest, NamesFollowTheType)
{
    const struct
    {
        int type;
        const wchar_t* name;
    } cases[] = {
        {0, L"Начало и конец трассы"},
        {1, L"Главные пикеты"},
        {2, L"     Вспомогательные пикеты"},
        {3, L"Точки геометрии"},
        {4, L"Вершины углов"},
        {5, L"Резаные пикеты"},
        {6, L"Профиль - Точки геометрии"},
        {7, L"Профиль - Уклоноуказатели"},
        {8, L"Профиль - Экстремумы кривых"},
        {9, L""},
        {-1, L""},
        {255, L""},
    };
    for (const auto& c : cases)
    {
        Gen generator;
        generator.setGeneratorType(Gen::GeneratorType(c.type));
        EXPECT_STREQ(generator.generatorName(), c.name) << c.type;
    }
}

// Ties each named accessor to its position in the table, which matters because the filer stores
// positions and not names. An exchanged pair of indices would give stored styles to the wrong
// case.
TEST_F(AlignmentGeneratorTest, StyleCaseAccessorsNameTheirTableEntry)
{
    for (const CaseAccessor& accessor : kCaseAccessors)
    {
        // A new generator for each accessor, so that the one id set is the only entry that is not
        // null.
        Gen generator;
        const AcDbObjectId id = newId();
        (generator.*accessor.set)(id);
        AcDbObjectIdArray& table = accessor.hgp ? generator.styleIdArrayHGP() : generator.styleIdArrayPVI();
        for (int i = 0; i < table.length(); ++i)
            EXPECT_EQ(table[i], i == accessor.index ? id : AcDbObjectId::kNull)
                << accessor.hgp << accessor.index;
        // The other table is untouched.
        for (const AcDbObjectId& other :
             accessor.hgp ? generator.styleIdArrayPVI() : generator.styleIdArrayHGP())
            EXPECT_TRUE(other.isNull());
    }
}

// A table read from a drawing can be shorter than nine. Getters must then answer null for the
// missing entries, and a setter must bring the table to full length first.
TEST_F(AlignmentGeneratorTest, AShortTableReadsNullAndFillsUpWhenSet)
{
    Gen generator;
    // Leaves entries 0 and 1. The getter below asks for entry 8 and the setter writes entry 5,
    // both beyond the end.
    generator.styleIdArrayPVI().setLogicalLength(2);
    EXPECT_TRUE(generator.styleIdPVIDownhillDownhill().isNull());
    const AcDbObjectId id = newId();
    generator.setStyleIdPVIUphillDownhill(id);
    EXPECT_EQ(generator.styleIdArrayPVI().length(), 9);
    EXPECT_EQ(generator.styleIdPVIUphillDownhill(), id);
    // The entries added on the way to nine have to be null ids and not leftover memory.
    EXPECT_TRUE(generator.styleIdPVIDownhillDownhill().isNull());
}

// The ratio divides station numbers into kilometres, so zero is ignored and the former value
// stays. Negative values are accepted as they are.
TEST_F(AlignmentGeneratorTest, AZeroKilometreRatioIsRefused)
{
    Gen generator;
    generator.setKilometreRatio(5);
    generator.setKilometreRatio(0);
    EXPECT_EQ(generator.kilometreRatio(), 5);
    generator.setKilometreRatio(-3);
    EXPECT_EQ(generator.kilometreRatio(), -3);
}

// A generator with every field away from its default and two minors.
std::unique_ptr<Gen> populated(AcDbDatabase& db, const std::vector<AcDbObjectId>& ids)
{
    // The list must hold at least 21 ids: 0 is the own style, 1 to 18 the case styles, 19 the
    // kilometre style and 20 the style shared by the minors.
    auto generator = std::make_unique<Gen>();
    generator->setName(L"Пикеты");
    generator->setStyleId(ids[0]);
    generator->setStep(20.0);
    generator->setVisibility(0);
    // Real profiles and not ids from newId, because the getter would answer null for those and the
    // comparison would then show nothing about the profile.
    generator->setProfile1(algTestProfile::addProfile(db));
    generator->setUseAliasProfile1(1);
    generator->setAliasProfile1(L"Проектный");
    generator->setProfile2(algTestProfile::addProfile(db));
    generator->setAliasProfile2(L"Земля");
    generator->setFlipDirectionForHGP(0);
    generator->setUseStyleCaseHGP(1);
    generator->setUseStyleCasePVI(1);
    // Distinct ids for the 18 entries make a shifted or swapped table entry visible after filing
    // or copying.
    for (int i = 0; i < 18; ++i)
        (generator.get()->*kCaseAccessors[i].set)(ids[1 + i]);
    generator->setUseKilometreStyle(1);
    generator->setKilometreStyle(ids[19]);
    generator->setKilometreRatio(5);
    // The steps differ so that the order of the minors can be checked: index 0 has 10 and index 1
    // has 2.
    for (double step : {10.0, 2.0})
    {
        auto* minor = new Gen;
        minor->setGeneratorType(Gen::kMinorStations);
        minor->setStep(step);
        minor->setStyleId(ids[20]);
        generator->minorAppend(minor);
    }
    return generator;
}

// Writes a filled generator, reads it into another and compares the two field by field.
TEST_F(AlignmentGeneratorTest, EveryFieldAndTheMinorsSurviveTheFiler)
{
    std::vector<AcDbObjectId> ids;
    for (int i = 0; i < 21; ++i)
        ids.push_back(newId());
    const std::unique_ptr<Gen> source = populated(db, ids);

    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source->dwgOutFields(&filer), Acad::eOk);
    // Writing leaves the filer at the end of the record, so reading has to start with a rewind.
    filer.rewind();
    Gen copy;
    copy.minorAppend(new Gen); // replaced by the stored minors
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    // Being at the end shows that reading took exactly what writing produced. A field forgotten on
    // one side alone would leave items over or run short.
    EXPECT_TRUE(filer.atEnd());
    expectSameGenerator(copy, *source);
}

// Assignment copies the content, while the owner object and the label set stay those of the
// target. The copy constructor copies the same content and leaves both links null.
TEST_F(AlignmentGeneratorTest, ACopyIsDeepAndKeepsItsOwnOwner)
{
    std::vector<AcDbObjectId> ids;
    for (int i = 0; i < 21; ++i)
        ids.push_back(newId());
    // Not const, unlike in the other tests, because it is deleted at the end to prove that the
    // copies do not lean on it.
    std::unique_ptr<Gen> source = populated(db, ids);
    // The owners are used for their addresses alone and are not added to the database.
    AcDbXrecord sourceOwner;
    source->setOwnerDbObject(&sourceOwner);
    VdDbAlignmentLabelSet set;
    ASSERT_EQ(set.append(new Gen), 1);

    AcDbXrecord targetOwner;
    // The set holds this generator, so the target already has a label set that the assignment must
    // not replace.
    Gen& target = *set.at(0);
    target.setOwnerDbObject(&targetOwner);
    target = *source;
    expectSameGenerator(target, *source);
    EXPECT_EQ(target.ownerDbObject(), &targetOwner);
    EXPECT_EQ(target.ownerLabelSet(), &set);
    ASSERT_EQ(target.minorCount(), 2);
    EXPECT_NE(target.minorAt(0), source->minorAt(0));
    // The copied minors belong to a new parent, so they take the target's owner and not the one
    // the source's minors have.
    EXPECT_EQ(target.minorAt(0)->ownerDbObject(), &targetOwner);

    const Gen constructed(*source);
    expectSameGenerator(constructed, *source);
    // A constructed copy has not been placed anywhere yet, so it must not claim the source's owner
    // or set.
    EXPECT_EQ(constructed.ownerDbObject(), nullptr);
    EXPECT_EQ(constructed.ownerLabelSet(), nullptr);

    target = target; // self-assignment keeps the minors
    EXPECT_EQ(target.minorCount(), 2);

    // Deleting the source leaves the copies whole.
    source.reset();
    // The minors are new objects with their own values. With shared pointers this would read freed
    // memory.
    EXPECT_EQ(target.minorAt(1)->step(), 2.0);
}

// Minors are appended before the owner is set, so the test shows that setting it reaches the
// minors already there.
TEST_F(AlignmentGeneratorTest, MinorsFollowTheOwnerAndAreRemovedByIndex)
{
    Gen major;
    for (double step : {5.0, 10.0, 20.0})
    {
        auto* minor = new Gen;
        minor->setStep(step);
        major.minorAppend(minor);
    }
    AcDbXrecord owner;
    major.setOwnerDbObject(&owner);
    for (int i = 0; i < major.minorCount(); ++i)
        EXPECT_EQ(major.minorAt(i)->ownerDbObject(), &owner);
    // Removing the middle one, with step 10, moves the minor with step 20 from index 2 to index 1.
    major.minorRemoveAt(1);
    ASSERT_EQ(major.minorCount(), 2);
    EXPECT_EQ(major.minorAt(0)->step(), 5.0);
    EXPECT_EQ(major.minorAt(1)->step(), 20.0);
}

// A stored id is not enough for the getters: the object has to open and be a styled entity. The
// four cases are a good profile, an erased one, an object of another kind and a null id.
TEST_F(AlignmentGeneratorTest, ProfilesAreAnsweredOnlyWhileTheyOpenAsStyledEntities)
{
    const AcDbObjectId profile = algTestProfile::addProfile(db);
    const AcDbObjectId erased = algTestProfile::addProfile(db);
    {
        // The braces close the object, which completes the erasure before the getters try to open
        // it.
        AcDbObjectPointer<AcDbObject> object(erased, AcDb::kForWrite);
        ASSERT_EQ(object->erase(), Acad::eOk);
    }
    const AcDbObjectId other = newId();
    const struct
    {
        AcDbObjectId stored;
        AcDbObjectId answered;
    } cases[] = {{profile, profile},
                 {erased, AcDbObjectId::kNull},
                 {other, AcDbObjectId::kNull},
                 {AcDbObjectId::kNull, AcDbObjectId::kNull}};
    for (const auto& c : cases)
    {
        Gen generator;
        generator.setProfile1(c.stored);
        generator.setProfile2(c.stored);
        EXPECT_EQ(generator.profile1(), c.answered);
        EXPECT_EQ(generator.profile2(), c.answered);
        // With no alias in use the work profile follows the stored id and passes the same check.
        EXPECT_EQ(generator.profile1Work(), c.answered);
    }
}

// The work profile is found by alias through the label set when the alias flag is on, and by the
// stored id otherwise. An alias that cannot be resolved gives null and does not fall back to the
// id.
TEST_F(AlignmentGeneratorTest, WorkProfilesComeFromTheSetsAliasesWhenAsked)
{
    const AcDbObjectId byId = algTestProfile::addProfile(db);
    const AcDbObjectId byAlias = algTestProfile::addProfile(db);
    // Created on the heap because the label set takes it over further down.
    auto* generator = new Gen;
    generator->setProfile1(byId);
    generator->setProfile2(byId);
    generator->setUseAliasProfile1(1);
    generator->setAliasProfile1(L"Проект");
    EXPECT_TRUE(generator->profile1Work().isNull()); // no label set yet
    // The second profile has its alias flag off, so it is found without any set.
    EXPECT_EQ(generator->profile2Work(), byId);

    VdDbAlignmentLabelSet set;
    ASSERT_EQ(set.append(generator), 1);
    EXPECT_TRUE(generator->profile1Work().isNull()); // no such alias yet
    set.aliasAppend(L"проект", byId);                // names compare with case
    set.aliasAppend(L"Проект", byAlias);
    // Both spellings are now in the set and lead to different profiles, so the answer shows that
    // upper and lower case are told apart.
    EXPECT_EQ(generator->profile1Work(), byAlias);
    // The plain getter keeps answering the stored id, whatever the alias says.
    EXPECT_EQ(generator->profile1(), byId);
    generator->setUseAliasProfile2(1);
    generator->setAliasProfile2(L"проект");
    EXPECT_EQ(generator->profile2Work(), byId);
}

// A hand-written record of an older version: the base, the version, the type and no minors,
// then the fields of that version.
struct OldRecord
{
    // Each version adds to the one before: 2 brings profiles, aliases and the style tables, 3 the
    // flip flag and 4 the kilometre fields.
    Adesk::UInt32 version;
    // The count written into the record, which need not be nine and may even be negative.
    int hgpCount;
    // Length the table must have after reading. Version 2 keeps the stored count, while from
    // version 3 on anything above nine is cut to nine. Shorter tables stay short and a negative
    // count gives an empty one.
    int expectedHgpLength;
    bool withFlip;
    bool withKilometre;
};

// Builds each record item by item, so the order of the writes below is the stored layout. Fields
// that a version lacks must keep the values the generator had before.
TEST_F(AlignmentGeneratorTest, OlderRecordsKeepWhatTheyDoNotHold)
{
    const AcDbObjectId profile = algTestProfile::addProfile(db);
    const AcDbObjectId hgpStyle = newId();
    const AcDbObjectId kmStyle = newId();
    const OldRecord cases[] = {
        {1, 0, 9, false, false}, {2, 9, 9, false, false}, {2, 13, 13, false, false}, {3, 13, 9, true, false},
        {3, 4, 4, true, false},  {4, 13, 9, true, true},  {4, -2, 0, true, true},
    };
    for (const OldRecord& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "version " << c.version << ", " << c.hgpCount << " HGP ids");
        vdhost::DwgMemoryFiler filer;
        writeBase(filer, 25.0);
        filer.writeUInt32(c.version);
        filer.writeUInt8(Gen::kGeometryPoints);
        filer.writeInt32(0);
        // A version 1 record ends with the count of minors, so nothing more is written for it.
        if (c.version >= 2)
        {
            filer.writeSoftPointerId(profile);
            filer.writeBoolean(true);
            filer.writeString(L"П1");
            filer.writeSoftPointerId(AcDbObjectId::kNull);
            filer.writeBoolean(false);
            filer.writeString(L"");
            if (c.withFlip)
                filer.writeBoolean(false);
            filer.writeBoolean(true);
            // The count is written as given, but the loop after it writes no ids for -2. Reading
            // must then also expect none, or the following items would be taken for ids.
            filer.writeInt32(c.hgpCount);
            for (int i = 0; i < c.hgpCount; ++i)
                filer.writeHardPointerId(i == 4 ? hgpStyle : AcDbObjectId::kNull);
            filer.writeBoolean(true);
            filer.writeInt32(9);
            for (int i = 0; i < 9; ++i)
                filer.writeHardPointerId(AcDbObjectId::kNull);
            // The kilometre fields close the record, which is why older versions can simply stop
            // before them.
            if (c.withKilometre)
            {
                filer.writeBoolean(true);
                filer.writeHardPointerId(kmStyle);
                filer.writeInt32(4);
            }
        }
        filer.rewind();

        Gen generator;
        // The records that hold the flag store false, so a 1 afterwards means that the field was
        // left alone and a 0 that it was read.
        generator.setFlipDirectionForHGP(1);
        ASSERT_EQ(generator.dwgInFields(&filer), Acad::eOk);
        // With 13 ids in a version 3 record all 13 have to be read although nine are kept,
        // otherwise the items after them would be out of step.
        EXPECT_TRUE(filer.atEnd());
        EXPECT_EQ(generator.step(), 25.0);
        EXPECT_EQ(generator.generatorType(), Gen::kGeometryPoints);
        EXPECT_EQ(generator.flipDirectionForHGP(), c.withFlip ? 0 : 1);
        EXPECT_EQ(generator.useKilometreStyle(), c.withKilometre ? 1 : 0);
        EXPECT_EQ(generator.kilometreStyle(), c.withKilometre ? kmStyle : AcDbObjectId::kNull);
        EXPECT_EQ(generator.kilometreRatio(), c.withKilometre ? 4 : 10);
        EXPECT_EQ(generator.profile1(), c.version >= 2 ? profile : AcDbObjectId::kNull);
        EXPECT_EQ(generator.useAliasProfile1(), c.version >= 2 ? 1 : 0);
        EXPECT_STREQ(generator.aliasProfile1(), c.version >= 2 ? L"П1" : L"");
        EXPECT_EQ(generator.useStyleCaseHGP(), c.version >= 2 ? 1 : 0);
        // The marked id sits at index 4, the curve-curve entry. Tables of 4 or 0 entries do not
        // reach it, and the getter answers null.
        EXPECT_EQ(generator.styleIdHGPCurveCurve(),
                  c.version >= 2 && c.hgpCount > 4 ? hgpStyle : AcDbObjectId::kNull);
        EXPECT_EQ(generator.styleIdArrayHGP().length(), c.expectedHgpLength);
    }
}

// The filer follows the same rule as the setter: a ratio of zero is passed over and reading still
// succeeds.
TEST_F(AlignmentGeneratorTest, AStoredRatioOfZeroKeepsTheRatio)
{
    Gen source;
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    // The ratio is the last item: overwrite it with 0.
    std::vector<std::uint8_t> bytes = filer.bytes();
    // A 32-bit integer ends the record, so its value occupies the last four bytes.
    for (size_t i = bytes.size() - 4; i < bytes.size(); ++i)
        bytes[i] = 0;
    filer.setBytes(bytes);
    Gen generator;
    // Neither the default of 10 nor the stored 0, so a 7 afterwards proves that the value was kept
    // and not reset.
    generator.setKilometreRatio(7);
    ASSERT_EQ(generator.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(generator.kilometreRatio(), 7);
}

// Version 5 is one above the newest that is read. The status asks the host to keep the object as a
// proxy, and type and minors must be as before. The base part comes ahead of the version and has
// been read by then.
TEST_F(AlignmentGeneratorTest, ANewerVersionIsRefusedAndChangesNothingOfItsOwn)
{
    vdhost::DwgMemoryFiler filer;
    writeBase(filer);
    filer.writeUInt32(5);
    filer.writeUInt8(Gen::kStartEnd);
    filer.writeInt32(0);
    filer.rewind();
    Gen generator;
    // One minor beforehand shows that the list is not cleared before the version has been
    // accepted.
    generator.minorAppend(new Gen);
    EXPECT_EQ(generator.dwgInFields(&filer), Acad::eMakeMeProxy);
    EXPECT_EQ(generator.generatorType(), Gen::kMajorStations);
    EXPECT_EQ(generator.minorCount(), 1);
}

// Cuts the record at each length from empty to one byte short. Every cut must give an error
// status, so each item read has to have its status checked, down to the last one.
TEST_F(AlignmentGeneratorTest, EveryCutOfARecordFailsWithoutCrashing)
{
    std::vector<AcDbObjectId> ids;
    for (int i = 0; i < 21; ++i)
        ids.push_back(newId());
    const std::unique_ptr<Gen> source = populated(db, ids);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source->dwgOutFields(&filer), Acad::eOk);
    // A copy of the bytes, because the same filer is refilled with shorter and shorter parts of
    // them in the loop.
    const std::vector<std::uint8_t> whole = filer.bytes();
    for (size_t size = 0; size < whole.size(); ++size)
    {
        filer.setBytes(whole.data(), size);
        // A new generator each time, so that nothing read from the previous cut can hide a
        // failure.
        Gen generator;
        EXPECT_NE(generator.dwgInFields(&filer), Acad::eOk) << size;
    }
}

// The count claims 2147483647 minors and nothing follows it. It has to be rejected against what
// the stream can hold, before any minor is created.
TEST_F(AlignmentGeneratorTest, AHugeMinorCountFailsBeforeAnythingIsRead)
{
    vdhost::DwgMemoryFiler filer;
    writeBase(filer);
    filer.writeUInt32(4);
    filer.writeUInt8(Gen::kMajorStations);
    filer.writeInt32(0x7fffffff);
    filer.rewind();
    Gen generator;
    EXPECT_EQ(generator.dwgInFields(&filer), Acad::eFilerError);
    EXPECT_EQ(generator.minorCount(), 0);
}

TEST_F(AlignmentGeneratorTest, AHugeTableCountInAStreamWhoseEndCannotBeFoundSizesNothing)
{
    // A record whose stream ends in a byte that is no item, so the filer cannot tell what
    // remains: each stored count of nine (the style-case tables among them) is made huge and
    // the rest cut there. Reading fails with a status; it once sized a table of that many ids.
    Gen source;
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    const std::vector<std::uint8_t> whole = filer.bytes();
    vdhost::DwgMemoryFiler nine;
    // Written through a filer and not put together by hand, so the pattern has the same byte form
    // as the counts inside the record.
    nine.writeInt32(Gen::kStyleCaseCount);
    const std::vector<std::uint8_t> pattern = nine.bytes();
    vdhost::DwgMemoryFiler huge;
    huge.writeInt32(0x7fffffff);
    int damaged = 0;
    // Each search starts one byte after the last match, so every place where the pattern occurs is
    // tried in turn.
    for (auto at = std::search(whole.begin(), whole.end(), pattern.begin(), pattern.end()); at != whole.end();
         at = std::search(at + 1, whole.end(), pattern.begin(), pattern.end()))
    {
        // Everything before the count stays intact, so reading gets as far as this count before it
        // meets the damage.
        std::vector<std::uint8_t> bytes(whole.begin(), at);
        bytes.insert(bytes.end(), huge.bytes().begin(), huge.bytes().end());
        bytes.push_back(0xFF);
        vdhost::DwgMemoryFiler stream;
        stream.setBytes(bytes);
        // Method 2 seeks to the end of the stream. Its failure confirms the condition the test is
        // about: the remaining size is unknown and cannot be used to check the count.
        ASSERT_NE(stream.seek(0, 2), Acad::eOk);
        stream.rewind();
        Gen generator;
        EXPECT_NE(generator.dwgInFields(&stream), Acad::eOk);
        ++damaged;
    }
    // The record holds two style tables of nine. Fewer matches would mean the search had missed
    // them and the loop had proved nothing.
    EXPECT_GE(damaged, 2);
}

// Reading minors calls itself for each level, so the depth has to be bounded. Three levels are
// read, while 40 are refused with a filer error.
TEST_F(AlignmentGeneratorTest, MinorsNestedBeyondAnyUseAreRefused)
{
    for (const auto& [depth, expected] : {std::pair{3, Acad::eOk}, std::pair{40, Acad::eFilerError}})
    {
        Gen root;
        Gen* innermost = &root;
        for (int i = 0; i < depth; ++i)
        {
            auto* minor = new Gen;
            // Each new minor goes into the one before, which makes a single chain. Every generator
            // belongs to its parent, so the root on the stack releases them all.
            innermost->minorAppend(minor);
            innermost = minor;
        }
        vdhost::DwgMemoryFiler filer;
        // Writing accepts both depths. The bound applies when reading, where the nesting comes
        // from the stored data.
        ASSERT_EQ(root.dwgOutFields(&filer), Acad::eOk);
        filer.rewind();
        Gen copy;
        EXPECT_EQ(copy.dwgInFields(&filer), expected) << depth;
    }
}
} // namespace
} // namespace vdRsAlignmentGeneratorTest
