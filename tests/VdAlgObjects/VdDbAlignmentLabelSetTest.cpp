// The alignment label set: its registration, the rules of its generator, label and alias
// lists, numbering, copies, the owner that answers its open-state checks, the default content
// and filing with its version ladder, newer and damaged records.

#include "AlgTestProfile.h"

#include "VdAgStyleManager.h"
#include "VdDbAlignmentLabelSet.h"
#include "VdDbTreeNode.h"
#include "VdRsAlignmentLabel.h"
#include "VdStStylesApp.h"
#include "vdstProductFunctions.h"

#include "AbortRecorder.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/acrxRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vdDbAlignmentLabelSetTest
{
namespace
{
using Gen = VdRsAlignmentGenerator;
using Label = VdRsAlignmentLabel;
using Set = VdDbAlignmentLabelSet;

// Common ground for the tests here: the module is loaded once per suite, while the database
// belongs to the fixture object and so is new for each test. The derived fixture further down
// inherits the static set-up and tear-down, so its suite loads and unloads the modules again on
// its own.
class AlignmentLabelSetTest : public ::testing::Test
{
protected:
    // An ASSERT inside a static set-up needs a void function, since on failure it simply returns.
    // The helper profile class is registered after the module is loaded, and the hierarchy is
    // rebuilt last so that the new class is linked into the runtime tree before a test uses it.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
        AlgTestProfile::rxInit();
        acrxBuildClassHierarchy();
    }
    static void TearDownTestSuite()
    {
        // The class registered by hand goes first and the modules after it, the reverse of the
        // order in the set-up.
        deleteAcRxClass(AlgTestProfile::desc());
        vdhost::unloadAllModules();
    }

    // Gives a valid id of a closed, database-resident object for use where any id will do, such as
    // a style id. The object is an xrecord, which also makes it the wrong class wherever a profile
    // is expected.
    AcDbObjectId newId()
    {
        AcDbObjectId id;
        auto* object = new AcDbXrecord;
        EXPECT_EQ(db.addAcDbObject(id, object), Acad::eOk);
        object->close();
        return id;
    }

    AcDbDatabase db;
};

// Returns a bare generator that the caller owns until a set accepts it. The type is a plain int so
// that tests can list types as numbers, including ones that append refuses.
Gen* generatorOf(int type, double step = 100.0)
{
    auto* generator = new Gen;
    generator->setGeneratorType(Gen::GeneratorType(type));
    generator->setStep(step);
    return generator;
}

// The order of the result is the order of the list, so one comparison checks both content and
// position.
std::vector<int> typesOf(const Set& set)
{
    std::vector<int> types;
    for (int i = 0; i < set.count(); ++i)
        types.push_back(set.at(i)->generatorType());
    return types;
}

std::vector<int> numbersOf(const Set& set)
{
    std::vector<int> numbers;
    for (int i = 0; i < set.labelCount(); ++i)
        numbers.push_back(set.labelAt(i)->number());
    return numbers;
}

// The seven counters of a filed set, read back from its record.
std::vector<int> filedCounters(const Set& set)
{
    // The counters are taken from the filed form: the base part comes first, then the version,
    // then seven 32-bit integers. Any change to that layout has to be followed here, or every
    // counter check in these tests reads the wrong bytes.
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(set.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdDbLabelSet base;
    // Reading the base part moves the filer up to the version number. The qualified call keeps the
    // read to the base class fields.
    EXPECT_EQ(base.VdDbLabelSet::dwgInFields(&filer), Acad::eOk);
    Adesk::UInt32 version = 0;
    filer.readUInt32(&version);
    EXPECT_EQ(version, 2u);
    std::vector<int> counters;
    for (int i = 0; i < 7; ++i)
    {
        Adesk::Int32 value = 0;
        filer.readInt32(&value);
        counters.push_back(value);
    }
    return counters;
}

TEST_F(AlignmentLabelSetTest, TheClassIsRegisteredWithTheModule)
{
    auto* cls = AcRxClass::cast(acrxClassDictionary->at(L"VdDbAlignmentLabelSet"));
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls, Set::desc());
    EXPECT_STREQ(cls->myParent()->name(), L"VdDbLabelSet");
    EXPECT_STREQ(cls->dxfName(), L"VDDBALIGNMENTLABELSET");
    EXPECT_STREQ(cls->appName(), L"VdAlgObjects|Набор подписей трасс");
    int dwgVersion = 0, maintenance = 0;
    cls->getClassVersion(dwgVersion, maintenance);
    EXPECT_EQ(dwgVersion, 29);
    EXPECT_EQ(maintenance, 6);
    EXPECT_EQ(cls->proxyFlags(), 0);
    // The object made by the class descriptor belongs to the caller, hence the unique_ptr; the
    // cast below only looks at it and takes no ownership.
    std::unique_ptr<AcRxObject> made(cls->create());
    auto* set = Set::cast(made.get());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->isA(), cls);
    // None of the counts can be negative, so a zero sum means that all three lists are empty.
    EXPECT_EQ(set->count() + set->labelCount() + set->aliasCount(), 0);
}

TEST_F(AlignmentLabelSetTest, ANewSetIsEmptyWithEveryCounterAtOne)
{
    const Set set;
    EXPECT_EQ(set.count(), 0);
    EXPECT_EQ(set.labelCount(), 0);
    EXPECT_EQ(set.aliasCount(), 0);
    // A set without an owner answers with itself, which gives code that asks for the owner an
    // object to check in this case too.
    EXPECT_EQ(set.ownerDbObject(), &set);
    EXPECT_EQ(filedCounters(set), std::vector<int>(7, 1));
}

TEST_F(AlignmentLabelSetTest, MinorStationsAreTakenOnlyRightAfterMajorStations)
{
    // Type 2 is the minor station type and 1 the major. In {1, 2, 2} the second 2 follows a 2, not
    // a 1, and is refused; in {1, 3, 2} the 3 stands between them. After {1, 2, 1} the last entry
    // is a major again, so one more 2 is taken.
    const struct
    {
        std::vector<int> appended;
        std::vector<int> kept;
    } cases[] = {
        {{2}, {}},           {{0, 2}, {0}},       {{1, 2}, {1, 2}},
        {{1, 2, 2}, {1, 2}}, {{1, 3, 2}, {1, 3}}, {{1, 2, 1, 2}, {1, 2, 1, 2}},
    };
    for (const auto& c : cases)
    {
        Set set;
        for (int type : c.appended)
        {
            Gen* generator = generatorOf(type);
            // Zero means refused, and then ownership has not passed: the generator has no owning
            // set and must be deleted here. Deleting it after a non-zero result would free an
            // object the set still holds.
            const int taken = set.append(generator);
            if (taken == 0)
            {
                EXPECT_EQ(generator->ownerLabelSet(), nullptr);
                delete generator; // the caller keeps a refused generator
            }
            else
                EXPECT_EQ(generator->ownerLabelSet(), &set);
        }
        EXPECT_EQ(typesOf(set), c.kept);
    }

    Set set;
    // The overload that makes the generator itself reports the same refusal with a null pointer,
    // so its result has to be checked before use whenever the type is minor stations.
    EXPECT_EQ(set.append(Gen::kMinorStations, AcDbObjectId::kNull), nullptr);
    const AcDbObjectId style = newId();
    Gen* major = set.append(Gen::kMajorStations, style);
    ASSERT_NE(major, nullptr);
    EXPECT_EQ(major->styleId(), style);
    EXPECT_EQ(major->ownerDbObject(), &set);
    // Just the major is there, which shows that the refused minor left nothing behind in the list.
    EXPECT_EQ(typesOf(set), std::vector<int>{1});

    // insertAt takes any type anywhere.
    Set inserted;
    // The steps give {2}, then {5, 2}, then {5, 2, 0}. A minor after type 5 would be refused by
    // append, so insertAt leaves the order of types to its caller.
    Gen* minor = generatorOf(2);
    inserted.insertAt(0, minor);
    inserted.insertAt(0, generatorOf(5));
    inserted.insertAt(2, generatorOf(0));
    EXPECT_EQ(typesOf(inserted), (std::vector<int>{5, 2, 0}));
    EXPECT_EQ(minor->ownerDbObject(), &inserted);
    EXPECT_EQ(minor->ownerLabelSet(), &inserted);
}

TEST_F(AlignmentLabelSetTest, GeneratorsAreRemovedAndSortedByType)
{
    Set set;
    for (int type : {5, 1, 0})
        set.append(generatorOf(type));
    // Here the minor stands after type 0, where append would refuse it, so insertAt is used.
    // Sorting by type number then brings it directly behind the major: {5, 1, 0, 2} becomes {0, 1,
    // 2, 5}.
    set.insertAt(3, generatorOf(2));
    set.sort();
    EXPECT_EQ(typesOf(set), (std::vector<int>{0, 1, 2, 5}));

    Set mixed;
    for (int type : {8, 3, 3, 0, 7, 4, 1, 6})
        mixed.append(generatorOf(type));
    mixed.sort();
    EXPECT_EQ(typesOf(mixed), (std::vector<int>{0, 1, 3, 3, 4, 6, 7, 8}));
    // Index 2 is the first of the two 3s in the sorted list, so one 3 stays and everything behind
    // it moves down by one.
    mixed.removeAt(2);
    EXPECT_EQ(typesOf(mixed), (std::vector<int>{0, 1, 3, 4, 6, 7, 8}));
    mixed.removeAll();
    EXPECT_EQ(mixed.count(), 0);
}

// Numbers come from a counter kept per kind in the set, not from the number of labels present.
// This is why removing a label opens no gap for the next one to fill.
TEST_F(AlignmentLabelSetTest, UnnumberedLabelsOfCountedKindsTakeTheirCounter)
{
    Set set;
    set.labelAppend(new Label(VdAg::kStyleLabelCurve, AcDbObjectId::kNull, 1, 0.0));
    set.labelAppend(new Label(VdAg::kStyleLabelCurve, AcDbObjectId::kNull, 2, 0.0));
    set.labelAppend(new Label(VdAg::kStyleLabelTangent, AcDbObjectId::kNull, 3, 0.0));
    EXPECT_EQ(numbersOf(set), (std::vector<int>{1, 2, 1}));
    set.labelRemoveAt(0);
    // The curve counter stood at 3 after two curves. Removing curve 1 does not turn it back, so
    // the new curve becomes 3 and number 1 is not given out again.
    set.labelAppend(new Label(VdAg::kStyleLabelCurve, AcDbObjectId::kNull, 4, 0.0));
    EXPECT_EQ(numbersOf(set), (std::vector<int>{2, 1, 3}));

    // A label read with a number keeps it and leaves the counter.
    Label numbered(VdAg::kStyleLabelCurve, AcDbObjectId::kNull, 5, 0.0);
    // A way to get a label with a high number: seven copies of an unnumbered curve label take 1 to
    // 7 in a separate set, and copying the last one carries its 7 along.
    Set source;
    for (int i = 0; i < 7; ++i)
        source.labelAppend(new Label(numbered));
    const Label seventh(*source.labelAt(6));
    EXPECT_EQ(seventh.number(), 7);
    set.labelAppend(new Label(seventh));
    // The curve counter is still 4, because the label that came in with number 7 did not move it.
    // The next unnumbered curve therefore gets 4, although a 7 is already in the list.
    set.labelAppend(new Label(VdAg::kStyleLabelCurve, AcDbObjectId::kNull, 6, 0.0));
    EXPECT_EQ(numbersOf(set), (std::vector<int>{2, 1, 3, 7, 4}));

    // Every counted kind has its own counter; other kinds stay unnumbered.
    Set kinds;
    // Seven counted kinds once each, then 34 and 43 again, then two kinds without a counter. The
    // repeated kinds reach number 2, and the last two labels keep -1, the mark of an unnumbered
    // label.
    const int kindList[] = {34, 38, 39, 40, 41, 42, 43, 34, 43, 35, 50};
    for (int kind : kindList)
        kinds.labelAppend(new Label(VdAg::StyleType(kind), AcDbObjectId::kNull, 0, 0.0));
    EXPECT_EQ(numbersOf(kinds), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 2, 2, -1, -1}));
    // A counter holds the next number to give: 3 for the two kinds used twice, 2 for the five used
    // once. The labels of kinds 35 and 50 moved none of them.
    EXPECT_EQ(filedCounters(kinds), (std::vector<int>{3, 2, 2, 2, 2, 2, 3}));
    for (int i = 0; i < kinds.labelCount(); ++i)
    {
        EXPECT_EQ(kinds.labelAt(i)->ownerLabelSet(), &kinds);
        EXPECT_EQ(kinds.labelAt(i)->ownerDbObject(), &kinds);
    }
    kinds.labelRemoveAll();
    EXPECT_EQ(kinds.labelCount(), 0);
    EXPECT_EQ(filedCounters(kinds), (std::vector<int>{3, 2, 2, 2, 2, 2, 3})); // counters only grow
}

TEST_F(AlignmentLabelSetTest, AliasNamesAreNonEmptyAndUnique)
{
    const AcDbObjectId a = algTestProfile::addProfile(db);
    const AcDbObjectId b = algTestProfile::addProfile(db);
    Set set;
    // The cases build on each other and run in this order. The empty name and the repeated name
    // are refused; the lower-case spelling counts as a different name, and a null profile is
    // accepted. That leaves three aliases at indices 0 to 2.
    const struct
    {
        const wchar_t* name;
        AcDbObjectId profile;
        int result;
    } appends[] = {{L"Проект", a, 1},
                   {L"", b, 0},
                   {L"Проект", b, 0},
                   {L"проект", b, 1},
                   {L"Земля", AcDbObjectId::kNull, 1}};
    for (const auto& c : appends)
        EXPECT_EQ(set.aliasAppend(c.name, c.profile), c.result) << c.result;
    ASSERT_EQ(set.aliasCount(), 3);
    EXPECT_STREQ(set.aliasNameAt(1), L"проект");
    EXPECT_EQ(set.aliasProfileAt(L"Проект"), a);
    EXPECT_EQ(set.aliasProfileAt(L"проект"), b);
    EXPECT_TRUE(set.aliasProfileAt(L"Земля").isNull());
    // An unknown name and a known name with a null profile give the same answer, so a null id does
    // not tell whether the alias exists.
    EXPECT_TRUE(set.aliasProfileAt(L"Нет").isNull());

    // Also run in order. Renaming an alias to the name it already has is refused like any other
    // duplicate. Once index 0 has become the upper-case form, its old name is free and index 2 can
    // take it.
    const struct
    {
        int index;
        const wchar_t* name;
        int result;
    } renames[] = {{0, L"Проект", 0}, {0, L"", 0}, {0, L"Земля", 0}, {0, L"ПРОЕКТ", 1}, {2, L"Проект", 1}};
    for (const auto& c : renames)
        EXPECT_EQ(set.aliasSetNameAt(c.index, c.name), c.result) << c.index;
    EXPECT_STREQ(set.aliasNameAt(0), L"ПРОЕКТ");
    EXPECT_STREQ(set.aliasNameAt(2), L"Проект");

    // By now this name belongs to index 2, so the profile is set there, and the check by index two
    // lines down confirms it.
    EXPECT_EQ(set.aliasSetProfileAt(L"Проект", a), 1);
    EXPECT_EQ(set.aliasSetProfileAt(L"Нет", a), 0);
    EXPECT_EQ(set.aliasProfileAt(2), a);
    set.aliasSetProfileAt(1, a);
    EXPECT_EQ(set.aliasProfileAt(1), a);

    // Removal moves the later aliases down: the one from index 1, whose profile was just changed,
    // is now at index 0.
    set.aliasRemoveAt(0);
    ASSERT_EQ(set.aliasCount(), 2);
    EXPECT_STREQ(set.aliasNameAt(0), L"проект");
    EXPECT_EQ(set.aliasProfileAt(0), a);
    set.aliasRemoveAll();
    EXPECT_EQ(set.aliasCount(), 0);
}

TEST_F(AlignmentLabelSetTest, AnAliasOfAProfileThatCannotBeOpenedAnswersNull)
{
    const AcDbObjectId erased = algTestProfile::addProfile(db);
    {
        // The pointer closes the object at the end of this block, so the erase is complete before
        // the alias is looked up.
        AcDbObjectPointer<AcDbObject> object(erased, AcDb::kForWrite);
        ASSERT_EQ(object->erase(), Acad::eOk);
    }
    Set set;
    set.aliasAppend(L"Стёртый", erased);
    // The id is valid and the object can be opened, but it is an xrecord. The alias is stored in
    // both cases; it is the lookup that answers null, by index as well as by name.
    set.aliasAppend(L"Другой класс", newId());
    EXPECT_TRUE(set.aliasProfileAt(0).isNull());
    EXPECT_TRUE(set.aliasProfileAt(L"Другой класс").isNull());
}

// A set with three generators (one holding a minor), labels of several kinds and aliases.
std::unique_ptr<Set> populated(AcDbDatabase& db, const AcDbObjectId& style)
{
    auto set = std::make_unique<Set>();
    set->setName(L"Набор");
    Gen* major = set->append(Gen::kMajorStations, style);
    // This minor lives inside the major generator and does not show in the set's own list. The one
    // appended next is an entry of the set, accepted because it comes right behind the major, so
    // the list of types is {1, 2, 7}.
    major->minorAppend(generatorOf(2, 10.0));
    set->append(generatorOf(2, 20.0));
    set->append(generatorOf(7, 5.0));
    set->labelAppend(new Label(style, 2, AcDbObjectId::kNull));
    set->labelAppend(new Label(style, AcGePoint2d(150, -4), 0));
    set->labelAppend(new Label(VdAg::kStyleLabelSpiral, style, 3, 0.4));
    set->labelAppend(new Label(style, AcGePoint2d(10, 4), 1));
    set->aliasAppend(L"Проект", algTestProfile::addProfile(db));
    set->aliasAppend(L"Земля", algTestProfile::addProfile(db));
    return set;
}

void expectSameContent(const Set& actual, const Set& expected)
{
    EXPECT_EQ(typesOf(actual), typesOf(expected));
    // A difference in the types is reported but does not stop the function, so the lists may
    // differ in length here. The smaller count keeps the index within both. Of the minors held by
    // a generator, just their number is compared.
    for (int i = 0; i < std::min(actual.count(), expected.count()); ++i)
    {
        EXPECT_EQ(actual.at(i)->step(), expected.at(i)->step());
        EXPECT_EQ(actual.at(i)->styleId(), expected.at(i)->styleId());
        EXPECT_EQ(actual.at(i)->minorCount(), expected.at(i)->minorCount());
    }
    // ASSERT leaves this helper but not the calling test, which goes on with its next check. It is
    // needed because the loop indexes both sets by the count of one.
    ASSERT_EQ(actual.labelCount(), expected.labelCount());
    for (int i = 0; i < actual.labelCount(); ++i)
    {
        EXPECT_EQ(actual.labelAt(i)->type(), expected.labelAt(i)->type());
        EXPECT_EQ(actual.labelAt(i)->number(), expected.labelAt(i)->number());
        EXPECT_EQ(actual.labelAt(i)->position(), expected.labelAt(i)->position());
    }
    ASSERT_EQ(actual.aliasCount(), expected.aliasCount());
    for (int i = 0; i < actual.aliasCount(); ++i)
    {
        EXPECT_STREQ(actual.aliasNameAt(i), expected.aliasNameAt(i));
        EXPECT_EQ(actual.aliasProfileAt(i), expected.aliasProfileAt(i));
    }
    EXPECT_EQ(filedCounters(actual), filedCounters(expected));
}

TEST_F(AlignmentLabelSetTest, AFullSetSurvivesTheFiler)
{
    const std::unique_ptr<Set> source = populated(db, newId());
    // Seven counters start at 1 and each of the four labels raises one of them, so the values add
    // up to 11. Two labels share the second counter, which makes it 3.
    EXPECT_EQ(filedCounters(*source), (std::vector<int>{2, 3, 1, 1, 1, 2, 1}));

    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    Set read;
    // The target is given a generator, a label and an alias beforehand, so a read that added to
    // the lists instead of replacing them would fail the comparison.
    read.append(generatorOf(4));
    read.labelAppend(new Label);
    read.aliasAppend(L"Старый", AcDbObjectId::kNull);
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    // The read must use up exactly what the write produced. Leftover bytes would mean that the two
    // sides disagree about the layout, even if the values happen to match.
    EXPECT_TRUE(filer.atEnd());
    expectSameContent(read, *source);
    EXPECT_STREQ(read.name(), L"Набор");
    // Owner links are not taken from the source: the generators and labels made by the read must
    // point to the set that read them.
    for (int i = 0; i < read.count(); ++i)
        EXPECT_EQ(read.at(i)->ownerLabelSet(), &read);
    for (int i = 0; i < read.labelCount(); ++i)
        EXPECT_EQ(read.labelAt(i)->ownerLabelSet(), &read);

    // The empty set too.
    const Set empty;
    filer.clear();
    ASSERT_EQ(empty.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    // Reading an empty record into the filled set must clear all three lists and bring the
    // counters back to 1.
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    expectSameContent(read, empty);
}

// A record of the given version written by hand: the base part, the version, then for
// version 2 the counters; the generators and labels given; for version 2 the aliases.
void writeRecord(vdhost::DwgMemoryFiler& filer, Adesk::UInt32 version, const std::vector<Gen*>& generators,
                 const std::vector<Label*>& labels)
{
    // Writes the parts one by one instead of filing a set, so a record can have an old or future
    // version number, or an order of generators that append would refuse. The generators and
    // labels are just written and stay with the caller.
    VdDbLabelSet base;
    ASSERT_EQ(base.dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(version);
    if (version >= 2)
        for (int i = 0; i < 7; ++i)
            filer.writeInt32(10 + i);
    filer.writeInt32(static_cast<Adesk::Int32>(generators.size()));
    for (const Gen* generator : generators)
        generator->dwgOutFields(&filer);
    filer.writeInt32(static_cast<Adesk::Int32>(labels.size()));
    for (const Label* label : labels)
        label->dwgOutFields(&filer);
    if (version >= 2)
    {
        filer.writeInt32(1);
        filer.writeString(L"Проект");
        filer.writeSoftPointerId(AcDbObjectId::kNull);
    }
    // The record is left ready for reading; callers that read it a second time rewind it
    // themselves.
    filer.rewind();
}

TEST_F(AlignmentLabelSetTest, AVersionOneRecordKeepsCountersAndAliases)
{
    const std::unique_ptr<Gen> major(generatorOf(1));
    const std::unique_ptr<Label> curve(new Label(VdAg::kStyleLabelCurve, AcDbObjectId::kNull, 1, 0.0));
    vdhost::DwgMemoryFiler filer;
    // The same unnumbered label is written twice, which gives two labels in the record. They get
    // their numbers during the read, from the counters of the set that reads them.
    writeRecord(filer, 1, {major.get()}, {curve.get(), curve.get()});

    Set fresh;
    ASSERT_EQ(fresh.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(typesOf(fresh), std::vector<int>{1});
    EXPECT_EQ(numbersOf(fresh), (std::vector<int>{1, 2}));
    EXPECT_EQ(fresh.aliasCount(), 0);
    // Version 1 holds no counters, so the fresh set starts from its own ones. The two curves take
    // 1 and 2 and leave the fifth counter, the one for curves, at 3.
    EXPECT_EQ(filedCounters(fresh), (std::vector<int>{1, 1, 1, 1, 3, 1, 1}));

    // A set with content keeps its aliases and numbers on from its counters.
    Set used;
    used.aliasAppend(L"Проект", AcDbObjectId::kNull);
    // Four curves bring the counter to 5. The read replaces these labels but not the counter, so
    // the two curves from the record become 5 and 6.
    for (int i = 0; i < 4; ++i)
        used.labelAppend(new Label(*curve));
    filer.rewind();
    ASSERT_EQ(used.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(numbersOf(used), (std::vector<int>{5, 6}));
    EXPECT_EQ(used.aliasCount(), 1);

    // Version 2 reads the counters straight and replaces the aliases.
    filer.clear();
    writeRecord(filer, 2, {}, {curve.get()});
    ASSERT_EQ(used.dwgInFields(&filer), Acad::eOk);
    // The fifth counter in the record is 14. It has to be read before the labels, because the
    // unnumbered curve takes its number from it and leaves 15 behind.
    EXPECT_EQ(numbersOf(used), std::vector<int>{14});
    EXPECT_EQ(filedCounters(used), (std::vector<int>{10, 11, 12, 13, 15, 15, 16}));
    ASSERT_EQ(used.aliasCount(), 1);
    EXPECT_STREQ(used.aliasNameAt(0), L"Проект");
}

TEST_F(AlignmentLabelSetTest, StoredMinorsWithoutTheirMajorAreDropped)
{
    std::vector<std::unique_ptr<Gen>> owned;
    std::vector<Gen*> generators;
    // Walking the list: the first 2 has nothing before it, the 2 after the 1 stays, and the two
    // after the 3 are dropped, the last one too, since no major stands before it. The read still
    // reports success with {1, 2, 3}.
    for (int type : {2, 1, 2, 3, 2, 2})
    {
        owned.emplace_back(generatorOf(type));
        generators.push_back(owned.back().get());
    }
    vdhost::DwgMemoryFiler filer;
    writeRecord(filer, 2, generators, {});
    Set set;
    ASSERT_EQ(set.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(typesOf(set), (std::vector<int>{1, 2, 3}));
}

TEST_F(AlignmentLabelSetTest, ANewerVersionIsRefusedAndNothingChanges)
{
    vdhost::DwgMemoryFiler filer;
    writeRecord(filer, 3, {}, {});
    Set set;
    set.append(generatorOf(0));
    set.aliasAppend(L"Проект", AcDbObjectId::kNull);
    // The version is checked before anything is replaced. The result asks the host to keep the
    // object as a proxy, and the set must still hold its own generator and alias.
    EXPECT_EQ(set.dwgInFields(&filer), Acad::eMakeMeProxy);
    EXPECT_EQ(set.count(), 1);
    EXPECT_EQ(set.aliasCount(), 1);
}

TEST_F(AlignmentLabelSetTest, DamagedRecordsFailWithoutCrashing)
{
    const std::unique_ptr<Set> source = populated(db, newId());
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source->dwgOutFields(&filer), Acad::eOk);
    const std::vector<std::uint8_t> whole = filer.bytes();
    // Cuts the record at each length from 0 up to one byte short, so a field that ends early is
    // met in every part of the layout. Each length gets a new set, so nothing carries over from
    // the failure before.
    for (size_t size = 0; size < whole.size(); ++size)
    {
        filer.setBytes(whole.data(), size);
        Set set;
        EXPECT_NE(set.dwgInFields(&filer), Acad::eOk) << size;
    }

    // Counts far beyond what the stream holds fail before anything is made.
    for (int list = 0; list < 3; ++list)
    {
        filer.clear();
        VdDbLabelSet base;
        ASSERT_EQ(base.dwgOutFields(&filer), Acad::eOk);
        filer.writeUInt32(2);
        for (int i = 0; i < 7; ++i)
            filer.writeInt32(1);
        // Puts the largest 32-bit count into one list at a time, with the lists before it empty:
        // first generators, then labels, then aliases. For the aliases the counts written are 0, 0
        // and 0x7fffffff. An allocation by that count would come before the first failed read, so
        // the count itself must be refused.
        for (int i = 0; i <= list; ++i)
            filer.writeInt32(i == list ? 0x7fffffff : 0);
        filer.rewind();
        Set set;
        EXPECT_EQ(set.dwgInFields(&filer), Acad::eFilerError) << list;
    }
}

TEST_F(AlignmentLabelSetTest, AssignmentReplacesEverythingButTheOwnerAndLoadOnlyGeneratorsAndAliases)
{
    const std::unique_ptr<Set> source = populated(db, newId());
    // Declared before the target, so it outlives the set that keeps a pointer to it.
    AcDbXrecord owner;
    Set target;
    target.setOwnerDbObject(&owner);
    target.labelAppend(new Label(VdAg::kStyleLabelBreak, AcDbObjectId::kNull, 1, 0.0));
    target = *source;
    expectSameContent(target, *source);
    EXPECT_EQ(target.ownerDbObject(), &owner);
    for (int i = 0; i < target.count(); ++i)
    {
        // The generators are copied, not shared, and the copies answer with the target's owner,
        // not with that of the source.
        EXPECT_NE(target.at(i), source->at(i));
        EXPECT_EQ(target.at(i)->ownerDbObject(), &owner);
    }
    EXPECT_EQ(target.labelAt(0)->ownerDbObject(), &owner);

    const Set copy(*source);
    expectSameContent(copy, *source);
    // A copied set starts without an owner and so answers with itself, unlike assignment, which
    // keeps the owner the target already had.
    EXPECT_EQ(copy.ownerDbObject(), &copy);

    // Loading takes generators and aliases from the source but leaves labels and counters alone.
    // The old alias is replaced by the two loaded ones, while the last counter stays at 2 from the
    // set's own break label.
    Set loaded;
    loaded.labelAppend(new Label(VdAg::kStyleLabelBreak, AcDbObjectId::kNull, 1, 0.0));
    loaded.aliasAppend(L"Старый", AcDbObjectId::kNull);
    loaded.load(*source);
    EXPECT_EQ(typesOf(loaded), typesOf(*source));
    ASSERT_EQ(loaded.labelCount(), 1);
    EXPECT_EQ(loaded.labelAt(0)->type(), VdAg::kStyleLabelBreak);
    ASSERT_EQ(loaded.aliasCount(), 2);
    EXPECT_STREQ(loaded.aliasNameAt(0), L"Проект");
    EXPECT_EQ(filedCounters(loaded), (std::vector<int>{1, 1, 1, 1, 1, 1, 2}));
}

TEST_F(AlignmentLabelSetTest, AnEmbeddedSetAsksItsOwner)
{
    AcDbObjectId ownerId;
    auto* owner = new AcDbXrecord;
    ASSERT_EQ(db.addAcDbObject(ownerId, owner), Acad::eOk);
    owner->close();

    Set set;
    set.append(generatorOf(1));
    set.at(0)->minorAppend(generatorOf(2));
    set.labelAppend(new Label);
    {
        AcDbObjectPointer<AcDbXrecord> open(ownerId, AcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        // Setting the owner passes it down to the generators, to the minors inside them and to the
        // labels. The pointer is good just while the object is open, which is why the next block
        // sets it again.
        set.setOwnerDbObject(open.object());
        EXPECT_EQ(set.ownerDbObject(), open.object());
        EXPECT_EQ(set.at(0)->ownerDbObject(), open.object());
        EXPECT_EQ(set.at(0)->minorAt(0)->ownerDbObject(), open.object());
        EXPECT_EQ(set.labelAt(0)->ownerDbObject(), open.object());

        // Reading is allowed; every change is reported against the owner open for read.
        AbortRecorder aborts;
        EXPECT_EQ(set.count(), 1);
        EXPECT_TRUE(aborts.messages().empty());
        set.aliasAppend(L"А", AcDbObjectId::kNull);
        set.at(0)->setStep(50.0);
        set.at(0)->minorAt(0)->setStep(5.0);
        set.labelAt(0)->setRotation(1.0);
        // One message for each of the four changes above: alias, generator, nested minor and
        // label. Each asks the owner, which is open for read, and reports it.
        EXPECT_EQ(aborts.messages().size(), 4u);
    }
    {
        AcDbObjectPointer<AcDbXrecord> open(ownerId, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        set.setOwnerDbObject(open.object());
        AbortRecorder aborts;
        set.aliasAppend(L"Б", AcDbObjectId::kNull);
        set.at(0)->setStep(50.0);
        set.labelAt(0)->setRotation(1.0);
        EXPECT_TRUE(aborts.messages().empty());
    }
    // Clearing the owner differs from not having set one: the set answers with itself again, but
    // its generators and labels now answer null, whereas a generator appended to a fresh set
    // answers with that set.
    set.setOwnerDbObject(nullptr);
    EXPECT_EQ(set.ownerDbObject(), &set);
    EXPECT_EQ(set.at(0)->ownerDbObject(), nullptr);
    EXPECT_EQ(set.labelAt(0)->ownerDbObject(), nullptr);

    // Appended after the owner is set, records take the owner at once.
    AcDbXrecord free;
    set.setOwnerDbObject(&free);
    set.labelAppend(new Label);
    set.insertAt(0, generatorOf(4));
    // Index 1 because the label appended at the start is still at 0.
    EXPECT_EQ(set.labelAt(1)->ownerDbObject(), &free);
    EXPECT_EQ(set.at(0)->ownerDbObject(), &free);
}

// A drawing whose station label folder holds the given keys.
class DefaultContentTest : public AlignmentLabelSetTest
{
protected:
    // Makes the fixture's database the working one and prepares it for styles, but leaves the
    // station label folder to each test.
    void SetUp() override
    {
        previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        VdStStylesApp::prepareDrawing(&db);
    }
    // Runs before the fixture object is destroyed, so the host is not left with a working database
    // that no longer exists.
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(previous); }

    // Builds the alignment branch down to the station label folder.
    AcDbObjectId makeStationFolder()
    {
        const AcDbObjectId alignment = createChild(vdstGetStylesRoot(&db), L"Alignment");
        const AcDbObjectId labels = createChild(alignment, VdAgStyleManager::styleKey(VdAg::kStyleLabelRoot));
        return createChild(labels, VdAgStyleManager::styleKey(VdAg::kStyleLabelStation));
    }
    AcDbObjectId createChild(const AcDbObjectId& parentId, const wchar_t* key)
    {
        // The parent is closed when this function returns, so the new child can be the parent of
        // the next call.
        AcDbObjectPointer<VdDbTreeNode> parent(parentId, AcDb::kForWrite);
        EXPECT_EQ(parent.openStatus(), Acad::eOk);
        return parent->create(key, key, 0, 1);
    }
    AcDbObjectId addEntry(const AcDbObjectId& folderId, const wchar_t* key)
    {
        // The entry is a plain xrecord and not a real style; the tests compare ids alone.
        const AcDbObjectId id = newId();
        AcDbObjectPointer<VdDbTreeNode> folder(folderId, AcDb::kForWrite);
        folder->setAt(key, id);
        return id;
    }

    AcDbDatabase* previous = nullptr;
};

TEST_F(DefaultContentTest, MajorStationsThenStartAndEndByTheNewOrTheOldKey)
{
    const AcDbObjectId folder = makeStationFolder();
    const AcDbObjectId standard = addEntry(folder, L"Стандартный");
    const AcDbObjectId old = addEntry(folder, L"Начало & Конец");

    Set set;
    set.aliasAppend(L"Проект", AcDbObjectId::kNull);
    // The major stations take the standard style. The start and end generator falls back to the
    // old key with the ampersand, since the new key is not in the folder yet. The alias already
    // there is left alone.
    set.createDefault(&db);
    ASSERT_EQ(typesOf(set), (std::vector<int>{1, 0}));
    EXPECT_EQ(set.at(0)->styleId(), standard);
    EXPECT_EQ(set.at(1)->styleId(), old);
    EXPECT_EQ(set.aliasCount(), 1);

    const AcDbObjectId current = addEntry(folder, L"Начало и Конец");
    set.createDefault(&db);
    // The second call adds to the list instead of replacing it. Both keys exist now, and the last
    // generator shows that the new key wins over the old one.
    ASSERT_EQ(typesOf(set), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(set.at(3)->styleId(), current);
}

TEST_F(DefaultContentTest, AFolderWithoutTheStylesGivesANullMajorStyleAndNoStartAndEnd)
{
    makeStationFolder();
    Set set;
    set.createDefault(&db);
    // The two styles are treated differently: without its style the major generator is still made,
    // with a null id, while the start and end generator is left out.
    ASSERT_EQ(typesOf(set), std::vector<int>{1});
    EXPECT_TRUE(set.at(0)->styleId().isNull());
}

TEST_F(DefaultContentTest, AMissingFolderEndsInTheFatalReport)
{
    AbortRecorder aborts;
    Set set;
    // The drawing is prepared but the station label folder was not built, which is reported as
    // fatal, unlike a folder that exists and is empty.
    set.createDefault(&db);
    ASSERT_FALSE(aborts.messages().empty());
    bool own = false;
    // More than one message may be recorded, so it is enough that one begins with this class's
    // prefix; rfind with position 0 compares just the start of the text.
    for (const std::wstring& message : aborts.messages())
        own = own || message.rfind(L"!VdDbAlignmentLabelSet@", 0) == 0;
    EXPECT_TRUE(own);
}
TEST_F(DefaultContentTest, TheStylesComeFromTheDatabaseGivenNeverFromTheWorkingOne)
{
    // The working drawing has both station styles; a set made for a side drawing whose folder
    // is empty, and a set outside any drawing, name none of them, and nothing aborts.
    const AcDbObjectId folder = makeStationFolder();
    addEntry(folder, L"Стандартный");
    addEntry(folder, L"Начало и Конец");
    AcDbDatabase side;
    VdStStylesApp::prepareDrawing(&side);
    {
        // Builds the same branch in the side drawing down to an empty station folder, so the call
        // below finds the folder but no styles in it.
        AcDbObjectPointer<VdDbTreeNode> root(vdstGetStylesRoot(&side), AcDb::kForWrite);
        const AcDbObjectId alignment = root->create(L"Alignment", L"Alignment", 0, 0);
        root.close();
        AcDbObjectPointer<VdDbTreeNode> node(alignment, AcDb::kForWrite);
        const AcDbObjectId labels = node->create(VdAgStyleManager::styleKey(VdAg::kStyleLabelRoot), L"l", 0, 0);
        node.close();
        AcDbObjectPointer<VdDbTreeNode> labelNode(labels, AcDb::kForWrite);
        labelNode->create(VdAgStyleManager::styleKey(VdAg::kStyleLabelStation), L"s", 0, 1);
    }
    AbortRecorder aborts;
    Set forSide;
    forSide.createDefault(&side);
    ASSERT_EQ(typesOf(forSide), std::vector<int>{1});
    EXPECT_TRUE(forSide.at(0)->styleId().isNull());
    Set outside;
    // Without a database there is no folder to look in. This gives the same single major generator
    // with a null style and, unlike a given drawing that lacks the folder, no report.
    outside.createDefault();
    ASSERT_EQ(typesOf(outside), std::vector<int>{1});
    EXPECT_TRUE(outside.at(0)->styleId().isNull());
    EXPECT_TRUE(aborts.messages().empty());
}
} // namespace
} // namespace vdDbAlignmentLabelSetTest
