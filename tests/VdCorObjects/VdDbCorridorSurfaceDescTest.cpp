// The legacy surface description of older drawings: its defaults, its copy, its conversion
// into a surface or a slope description of a corridor data (exactly one of the two acting), and
// its drawing record: versions 1 to 6 built here item by item read to what they hold and
// consume exactly their own items, the owner filed with an older record becomes the former
// owner, newer versions and refused base records answer their status, and cut or damaged
// streams change nothing.

#include "CorridorLoadTest.h"
#include "DrawingFileRoundTrip.h"
#include "RefusedReads.h"
#include "TempFolder.h"

#include "VdDbCorridorData.h"
#include "VdDbCorridorSurfaceDesc.h"
#include "VdRsCorridorInterval.h"
#include "VdRsCorridorSlopeDescription.h"
#include "VdRsCorridorSurfaceDescription.h"

#include "db/DwgMemoryFiler.h"
#include "win/WinString.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace vdDbCorridorSurfaceDescTest
{
namespace
{
// Fixture that puts a legacy description next to the corridor data it converts into. SetUp builds
// a road, a corridor data with three intervals and one filled legacy object. Each test then
// adjusts the legacy object, converts, clones or files it, and compares the outcome with the
// values set here. The static helpers flatten codes and intervals into plain vectors, so one
// comparison covers both content and order. The filing fixture below derives from this one and
// changes further fields before it builds records.
class CorridorSurfaceDescTest : public CorridorLoadTest
{
protected:
    // The base fixture runs first because the road needs its drawing. A failed ASSERT here leaves
    // SetUp early and googletest skips the test body, so no test runs on half-built data.
    void SetUp() override
    {
        CorridorLoadTest::SetUp();
        road = addRoad(300.0);
        data = std::make_unique<VdDbCorridorData>(road.alignment, 0);
        // Three intervals numbered 1, 2, 3 covering 0-100, 100-200 and 200-300.
        for (double end : {100.0, 200.0, 300.0})
        {
            // The interval stays owned by the corridor data; only its end is set here, and the
            // intervals follow one another in the order they are appended.
            VdRsCorridorInterval* interval = data->appendInterval();
            ASSERT_NE(interval, nullptr);
            interval->setStationEnd(end);
        }
        // Construction and style both carry the sections' id. The tests compare the style as an id
        // only, so no style object has to be made.
        legacy = std::make_unique<VdDbCorridorSurfaceDesc>(road.sections);
        legacy->setName(L"Верх");
        legacy->setDescription(L"Покрытие");
        legacy->setStyleId(road.sections);
        legacy->setDirectionType(2);
        legacy->setPriorityLink(1);
        legacy->appendCode(VdCrSelectedCode(L"ETW", VdCrSelectedCode::kCodePoint));
        VdCrSelectedCode top(L"Top", VdCrSelectedCode::kCodeLink);
        // Only the link code gets the flag, so the two codes differ in text, type and flag, and a
        // mix-up of any of these shows in texts().
        top.flagA = 1;
        legacy->appendCode(top);
    }

    // Takes a callable instead of a container because the legacy object gives its codes through
    // codes() and the converted one through getCodeAt(). A link code Top with flagA set reads as
    // "Top/link/A"; any type other than kCodeLink reads as "/point". flagB is not reported.
    template <class Codes> static std::vector<CString> texts(const Codes& codes, int count)
    {
        std::vector<CString> found;
        for (int i = 0; i < count; ++i)
            found.push_back(codes(i).code +
                            (codes(i).codeType == VdCrSelectedCode::kCodeLink ? L"/link" : L"/point") +
                            (codes(i).flagA != 0 ? L"/A" : L""));
        return found;
    }
    // Both objects are released before the base fixture tears down, so neither outlives what that
    // fixture set up. A test that has already released the legacy object leaves a null pointer
    // here, and resetting it does nothing.
    void TearDown() override
    {
        legacy.reset();
        data.reset();
        CorridorLoadTest::TearDown();
    }

    // The covered interval numbers, each followed by its implicit-stations flag.
    template <class Description> static std::vector<int> intervals(const Description& description)
    {
        // Number and flag alternate: {1, 0, 2, 0, 3, 0} means intervals 1, 2 and 3 are covered and
        // none of them asks for implicit stations.
        std::vector<int> numbers;
        for (int i = 0; i < description.intervalCount(); ++i)
        {
            numbers.push_back(description.intervalNumberAt(i));
            numbers.push_back(description.useImplicitStationsAt(i));
        }
        return numbers;
    }

    Road road;
    std::unique_ptr<VdDbCorridorData> data;
    std::unique_ptr<VdDbCorridorSurfaceDesc> legacy;
};

// Pins the constructor's defaults that the later tests rely on: a field that an older record does
// not hold keeps such a value when the record is read into a new object.
TEST_F(CorridorSurfaceDescTest, ANewObjectIsASurfaceDescriptionOfItsConstructionWithoutOwner)
{
    VdDbCorridorSurfaceDesc made(road.alignment);
    EXPECT_EQ(made.constructionId(), road.alignment);
    EXPECT_TRUE(made.ownerId().isNull());
    EXPECT_EQ(made.isSlopeDescription(), 0);
    EXPECT_EQ(made.boundaryType(), 1);
    EXPECT_EQ(made.useDifferentTypeLinks(), 1);
    EXPECT_EQ(made.slopeEdgeMin().calculateDirection, 2);
    EXPECT_EQ(made.slopeEdgeMax().calculateDirection, 2);
    // clone() returns a new object under a base class pointer and the caller owns it, hence the
    // cast and the unique_ptr.
    std::unique_ptr<VdDbCorridorSurfaceDesc> copy(static_cast<VdDbCorridorSurfaceDesc*>(legacy->clone()));
    EXPECT_STREQ(copy->name(), L"Верх");
    EXPECT_EQ(copy->constructionId(), road.sections);
    EXPECT_EQ(copy->directionType(), 2);
    EXPECT_EQ(copy->priorityLink(), 1);
    EXPECT_EQ(copy->codes().length(), 2);
    EXPECT_TRUE(copy->additionalStationSets().isEmpty());
}

TEST_F(CorridorSurfaceDescTest, ASurfaceDescriptionBecomesAUniquelyNamedSurfaceDescriptionOverEveryInterval)
{
    // Takes index 0 and the name first, so the conversion has to append at index 1 and make its
    // own name unique, giving "Верх (1)".
    data->surfaceDescriptionAt(data->createSurfaceDescription())->setName(L"Верх");
    legacy->setBoundaryType(0);
    legacy->setUseDifferentTypeLinks(0);
    // The conversion that does not match the switch must leave the data alone. Callers can
    // therefore call both in any order, and just one of them adds a description.
    legacy->convertToCoridorSlopeDescription(data.get());
    EXPECT_EQ(data->slopeDescriptionsCount(), 0);
    legacy->convertToCoridorSurfaceDescription(data.get());
    // Fatal on purpose: the next line dereferences the description at index 1.
    ASSERT_EQ(data->surfaceDescriptionsCount(), 2);
    const VdRsCorridorSurfaceDescription& made = *data->surfaceDescriptionAt(1);
    EXPECT_STREQ(made.name(), L"Верх (1)");
    EXPECT_STREQ(made.description(), L"Покрытие");
    EXPECT_EQ(made.styleId(), road.sections);
    // The legacy numbers map to the named values of the new description: boundary 0 to outermost,
    // and below it direction 2 to right and priority 1 to lower.
    EXPECT_EQ(made.boundaryType(), VdRsCorridorSurfaceDescription::kBoundaryOutermost);
    EXPECT_EQ(made.directionType(), VdRsCorridorSurfaceDescription::kDirectionRight);
    EXPECT_EQ(made.priorityLink(), VdRsCorridorSurfaceDescription::kPriorityLower);
    EXPECT_EQ(made.useDifferentTypeLinks(), 0);
    EXPECT_EQ(made.corridorData(), data.get());
    // No additional station sets: no interval asks for its implicit stations.
    EXPECT_EQ(intervals(made), (std::vector<int>{1, 0, 2, 0, 3, 0}));
    // The lambda names its return type because a plain lambda would return the code by value and
    // copy it on each of the calls texts() makes per index.
    EXPECT_EQ(texts([&](int i) -> const VdCrSelectedCode& { return made.getCodeAt(i); }, made.numCodes()),
              (std::vector<CString>{L"ETW/point", L"Top/link/A"}));
}

TEST_F(CorridorSurfaceDescTest, ASlopeDescriptionBecomesASlopeDescriptionWithBothEdges)
{
    // The switch alone decides the kind of description; name, codes, style and the rest are set up
    // as for a surface.
    legacy->setIsSlopeDescription(1);
    // The order is direction type, calculate direction, line number. The two edges share no value
    // in the same place, so swapped edges or swapped fields fail the checks below.
    legacy->setSlopeEdgeMin({1, 0, 2});
    legacy->setSlopeEdgeMax({3, 1, 5});
    // Any additional station set asks for the implicit stations of every interval.
    legacy->appendAdditionalStationSet(VdCrAdditionalStationSet(0.0, 50.0));
    legacy->convertToCoridorSurfaceDescription(data.get());
    EXPECT_EQ(data->surfaceDescriptionsCount(), 0);
    legacy->convertToCoridorSlopeDescription(data.get());
    ASSERT_EQ(data->slopeDescriptionsCount(), 1);
    const VdRsCorridorSlopeDescription& made = *data->slopeDescriptionAt(0);
    // The data holds no other description, so the name is taken over without a number.
    EXPECT_STREQ(made.name(), L"Верх");
    EXPECT_STREQ(made.description(), L"Покрытие");
    EXPECT_EQ(made.styleId(), road.sections);
    EXPECT_EQ(made.directionType(), VdRsCorridorSlopeDescription::kDirectionRight);
    EXPECT_EQ(made.priorityLink(), VdRsCorridorSlopeDescription::kPriorityLower);
    EXPECT_EQ(made.slopeDirectionTypeMin(), VdRsCorridorSlopeDescription::kDirectionLeft);
    EXPECT_EQ(made.slopeCalculateDirectionMin(), VdRsCorridorSlopeDescription::kCalculateDirection0);
    EXPECT_EQ(made.slopeLineNumberMin(), 2);
    // Compared as a plain number: the legacy value 3 has to arrive unchanged.
    EXPECT_EQ(static_cast<int>(made.slopeDirectionTypeMax()), 3);
    EXPECT_EQ(made.slopeCalculateDirectionMax(), VdRsCorridorSlopeDescription::kCalculateDirection1);
    EXPECT_EQ(made.slopeLineNumberMax(), 5);
    // The only station set ends at 50, inside the first interval, yet intervals 2 (100-200) and 3
    // (200-300) get the flag too: what counts is that a set exists, not where it lies.
    EXPECT_EQ(intervals(made), (std::vector<int>{1, 1, 2, 1, 3, 1}));
}

// Written after the last item of a hand-built record. A reader that takes one item too few or too
// many does not find this value next, even if it reports success.
constexpr Adesk::UInt32 kSentinel = 0xC0FFEE;

// Fields of every version away from the constructor's values.
class CorridorSurfaceDescFilingTest : public CorridorSurfaceDescTest
{
protected:
    // Each value differs from the constructor's (boundary 0 against 1, sampling off against on),
    // so an item that is skipped on reading shows up as a default instead of matching by luck.
    void SetUp() override
    {
        CorridorSurfaceDescTest::SetUp();
        AcArray<AcDbObjectId> ids;
        ids.append(road.alignment);
        ids.append(road.sections);
        legacy->setLegacyIds(ids);
        legacy->setLegacyFlag(1);
        // Each rule is kind, step, count. The three rules differ from one another, so rules read
        // in the wrong order are noticed; the constructor's three are all alike and would hide
        // that.
        legacy->setLegacySampling({0, {{1, 5.0, 3}, {2, 7.5, 4}, {3, 12.25, 6}}});
        legacy->setBoundaryType(0);
        legacy->setUseDifferentTypeLinks(0);
        legacy->setIsSlopeDescription(1);
        legacy->setSlopeCodesMin(strings({L"Бровка", L"Daylight"}));
        legacy->setSlopeEdgeMin({1, 0, 2});
        legacy->setSlopeCodesMax(strings({L"Подошва"}));
        legacy->setSlopeEdgeMax({3, 1, 5});
        VdCrAdditionalStationSet set(40.0, 260.0);
        set.tangentStep = 10.0;
        set.description = L"Участок";
        // Stations and their descriptions are parallel arrays, so the two appends belong together:
        // "Труба" describes station 125.5.
        set.stations.append(125.5);
        set.stationDescriptions.append(L"Труба");
        legacy->appendAdditionalStationSet(set);
        legacy->appendAdditionalStationSet(VdCrAdditionalStationSet(260.0, 300.0));
        // The owner is the alignment while construction and style are the sections, so an owner
        // read from a neighbouring item is noticed.
        legacy->setOwnerId(road.alignment);
    }

    static AcArray<CString> strings(std::initializer_list<const wchar_t*> texts)
    {
        AcArray<CString> made;
        for (const wchar_t* text : texts)
            made.append(text);
        return made;
    }

    // The object's own record as bytes. Tests use it as a comparison of the whole object: equal
    // bytes mean equal filed fields. The filer type matters, because undo and copy records bring
    // back the former owner and a drawing record does not.
    std::vector<std::uint8_t> filed(const VdDbCorridorSurfaceDesc& object,
                                    AcDb::FilerType type = AcDb::kFileFiler) const
    {
        vdhost::DwgMemoryFiler out(type, db);
        EXPECT_EQ(object.dwgOutFields(&out), Acad::eOk);
        return out.bytes();
    }

    // The record as a version of it files it, item by item, then the sentinel; the style
    // object's record is the source's unless `baseVersion` replaces its version. A count given
    // replaces the number of codes.
    std::vector<std::uint8_t> handBuilt(const VdDbCorridorSurfaceDesc& s, Adesk::UInt32 version,
                                        const AcDbObjectId& formerOwner, Adesk::Int64 codeCount = -1,
                                        Adesk::UInt32 baseVersion = 0) const
    {
        vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
        if (baseVersion == 0)
            EXPECT_EQ(s.VdDbStyleObject::dwgOutFields(&out), Acad::eOk);
        else
        {
            // Only the base class part and the replaced version are written. The reader is
            // expected to refuse at that version, so the style object's remaining items are left
            // out.
            EXPECT_EQ(s.AcDbObject::dwgOutFields(&out), Acad::eOk);
            out.writeUInt32(baseVersion);
        }
        out.writeUInt32(version);
        // Only the number changes, never the codes written after it. With 3 in place of 2 the
        // reader looks for a third code where the count of the legacy ids stands and meets an item
        // of another type.
        out.writeUInt32(static_cast<Adesk::UInt32>(codeCount < 0 ? s.codes().length() : codeCount));
        for (const VdCrSelectedCode& code : s.codes())
        {
            out.writeString(code.code);
            out.writeBoolean(code.flagA != 0);
            out.writeBoolean(code.flagB != 0);
            out.writeInt32(code.codeType);
        }
        out.writeUInt32(static_cast<Adesk::UInt32>(s.legacyIds().length()));
        for (const AcDbObjectId& id : s.legacyIds())
            out.writeHardPointerId(id);
        out.writeBoolean(s.legacyFlag() != 0);
        const VdDbCorridorSurfaceDesc::LegacySampling sampling = s.legacySampling();
        out.writeBoolean(sampling.enabled != 0);
        // The rules are filed without a count, so reader and writer must agree on their fixed
        // number.
        for (const auto& rule : sampling.rules)
        {
            out.writeInt32(rule.kind);
            out.writeDouble(rule.step);
            out.writeInt32(rule.count);
        }
        out.writeInt32(s.boundaryType());
        out.writeHardPointerId(s.constructionId());
        out.writeHardPointerId(s.ownerId());
        out.writeHardPointerId(s.styleId());
        out.writeInt32(s.directionType());
        // Later versions add their items after those of the earlier ones, so the conditions below
        // must stay in this order. Version 4 alone also has items that no other version files.
        if (version >= 2)
        {
            out.writeBoolean(s.isSlopeDescription() != 0);
            // One slope edge: the number of codes, the codes, then the three numbers. The minimum
            // edge is filed before the maximum one.
            const auto edge = [&](const AcArray<CString>& codes, const VdDbCorridorSurfaceDesc::SlopeEdge& e)
            {
                out.writeUInt32(static_cast<Adesk::UInt32>(codes.length()));
                for (const CString& code : codes)
                    out.writeString(code);
                out.writeInt32(e.directionType);
                out.writeInt32(e.calculateDirection);
                out.writeInt32(e.lineNumber);
            };
            edge(s.slopeCodesMin(), s.slopeEdgeMin());
            edge(s.slopeCodesMax(), s.slopeEdgeMax());
        }
        if (version >= 3)
            out.writeInt32(s.priorityLink());
        // Equality, not "at least": version 5 goes straight from the priority to the switch. The
        // pair starts with true while the source's switch is 0, so a reader that takes the pair's
        // boolean for the switch ends with 1 and fails.
        if (version == 4)
        {
            out.writeBoolean(true);
            out.writeDouble(-123.5);
        }
        if (version >= 4)
            out.writeBoolean(s.useDifferentTypeLinks() != 0);
        if (version >= 5)
        {
            out.writeUInt32(static_cast<Adesk::UInt32>(s.additionalStationSets().length()));
            // A station set files itself, so its own record format is part of this one.
            for (const VdCrAdditionalStationSet& set : s.additionalStationSets())
                EXPECT_EQ(set.dwgOutFields(&out), Acad::eOk);
        }
        if (version >= 6)
            out.writeHardPointerId(formerOwner);
        out.writeUInt32(kSentinel);
        return out.bytes();
    }

    // Reads the bytes into the object; the status, and whether the sentinel follows.
    Acad::ErrorStatus readInto(VdDbCorridorSurfaceDesc& object, const std::vector<std::uint8_t>& bytes,
                               bool& sentinelFollows, AcDb::FilerType type = AcDb::kFileFiler) const
    {
        // The type has to be the one the bytes were written with, since the object files different
        // items for different filers.
        vdhost::DwgMemoryFiler in(type, db);
        in.setBytes(bytes);
        const Acad::ErrorStatus es = object.dwgInFields(&in);
        Adesk::UInt32 sentinel = 0;
        // Meaningful only after a successful read of a hand-built record. Bytes from filed() end
        // without a sentinel, so callers that pass them ignore this result.
        sentinelFollows = in.readUInt32(&sentinel) == Acad::eOk && sentinel == kSentinel;
        return es;
    }

    static std::vector<CString> listed(const AcArray<CString>& texts)
    {
        return std::vector<CString>(texts.begin(), texts.end());
    }
    static std::vector<double> sampled(const VdDbCorridorSurfaceDesc::LegacySampling& s)
    {
        // The switch comes first, then kind, step and count of each rule; the fixture's block
        // gives 0, 1, 5, 3, 2, 7.5, 4, 3, 12.25, 6.
        std::vector<double> values{double(s.enabled)};
        for (const auto& rule : s.rules)
            values.insert(values.end(), {double(rule.kind), rule.step, double(rule.count)});
        return values;
    }
    static std::vector<int> edges(const VdDbCorridorSurfaceDesc& d)
    {
        const auto min = d.slopeEdgeMin();
        const auto max = d.slopeEdgeMax();
        // Minimum edge first; the fixture gives {1, 0, 2, 3, 1, 5}, a new object {0, 2, 0, 0, 2,
        // 0}.
        return {min.directionType, min.calculateDirection, min.lineNumber,
                max.directionType, max.calculateDirection, max.lineNumber};
    }
    static std::vector<double> stationSets(const VdDbCorridorSurfaceDesc& d)
    {
        std::vector<double> values;
        for (const VdCrAdditionalStationSet& set : d.additionalStationSets())
        {
            // The number of stations varies from set to set, so they follow the set's three fixed
            // values: the fixture's first set gives 40, 260, 10, 125.5. Descriptions are not
            // compared here.
            values.insert(values.end(), {set.startStation, set.endStation, set.tangentStep});
            values.insert(values.end(), set.stations.begin(), set.stations.end());
        }
        return values;
    }
};

// A copy is a new object: everything but the owner.
TEST_F(CorridorSurfaceDescFilingTest, CopiesCarryEveryFieldButTheOwner)
{
    std::unique_ptr<VdDbCorridorSurfaceDesc> copy(static_cast<VdDbCorridorSurfaceDesc*>(legacy->clone()));
    EXPECT_TRUE(copy->ownerId().isNull());
    // The copy has no owner, so the source's is cleared too; otherwise the two records would
    // differ in that one item.
    legacy->setOwnerId(AcDbObjectId::kNull);
    EXPECT_EQ(filed(*copy), filed(*legacy));
    EXPECT_EQ(copy->legacyIds().length(), 2);
    EXPECT_EQ(sampled(copy->legacySampling()), sampled(legacy->legacySampling()));
    EXPECT_EQ(listed(copy->slopeCodesMin()), (std::vector<CString>{L"Бровка", L"Daylight"}));
    EXPECT_EQ(stationSets(*copy), stationSets(*legacy));
    // The constructor's sampling block.
    EXPECT_EQ(sampled(VdDbCorridorSurfaceDesc().legacySampling()),
              (std::vector<double>{1, 0, 10.0, 10, 0, 10.0, 10, 0, 10.0, 10}));
}

// Each version read into an object of other values: the fields the version files take the
// record's values, the others keep the object's; the record's owner is the object's owner in
// version 6 and its former owner before.
TEST_F(CorridorSurfaceDescFilingTest, HandBuiltVersionsReadToWhatTheyHold)
{
    for (Adesk::UInt32 version = 1; version <= 6; ++version)
    {
        SCOPED_TRACE(version);
        VdDbCorridorSurfaceDesc read(road.alignment);
        // These values differ from the source's (priority 2 against 1, switch 1 against 0), so a
        // field that was read can be told from one that was kept.
        read.setPriorityLink(2);
        read.setUseDifferentTypeLinks(1);
        read.setSlopeCodesMin(strings({L"Прежний"}));
        read.appendAdditionalStationSet(VdCrAdditionalStationSet(1.0, 2.0));
        const std::vector<double> setsBefore = stationSets(read);
        bool sentinelFollows = false;
        ASSERT_EQ(readInto(read, handBuilt(*legacy, version, road.sections), sentinelFollows), Acad::eOk);
        EXPECT_TRUE(sentinelFollows);

        EXPECT_STREQ(read.name(), L"Верх");
        EXPECT_EQ(texts([&](int i) -> const VdCrSelectedCode& { return read.codes()[i]; }, read.codes().length()),
                  (std::vector<CString>{L"ETW/point", L"Top/link/A"}));
        EXPECT_EQ(read.legacyIds().length(), 2);
        EXPECT_EQ(read.legacyIds()[1], road.sections);
        EXPECT_EQ(read.legacyFlag(), 1);
        EXPECT_EQ(sampled(read.legacySampling()), sampled(legacy->legacySampling()));
        EXPECT_EQ(read.boundaryType(), 0);
        EXPECT_EQ(read.constructionId(), road.sections);
        EXPECT_EQ(read.styleId(), road.sections);
        EXPECT_EQ(read.directionType(), 2);
        EXPECT_EQ(read.isSlopeDescription(), version >= 2 ? 1 : 0);
        EXPECT_EQ(listed(read.slopeCodesMin()),
                  version >= 2 ? listed(legacy->slopeCodesMin()) : std::vector<CString>{L"Прежний"});
        // Version 1 files no edges, so the object keeps the constructor's, with calculate
        // direction 2 on both.
        EXPECT_EQ(edges(read), version >= 2 ? edges(*legacy) : (std::vector<int>{0, 2, 0, 0, 2, 0}));
        EXPECT_EQ(read.priorityLink(), version >= 3 ? 1 : 2);
        // Version 4's extra pair is skipped: the switch after it is read, and the sentinel follows.
        EXPECT_EQ(read.useDifferentTypeLinks(), version >= 4 ? 0 : 1);
        EXPECT_EQ(stationSets(read), version >= 5 ? stationSets(*legacy) : setsBefore);
        EXPECT_EQ(read.ownerId(), version >= 6 ? road.alignment : AcDbObjectId::kNull);
        // The version 6 record was given the sections as former owner, and the object still ends
        // without one: the item is read to stay in step, but its value is dropped.
        EXPECT_EQ(read.formerOwnerId(), version >= 6 ? AcDbObjectId::kNull : road.alignment);
    }
}

// A version 1 record holds no slope switch: the object converts into a surface description.
TEST_F(CorridorSurfaceDescFilingTest, AVersionOneRecordConvertsIntoASurfaceDescription)
{
    VdDbCorridorSurfaceDesc read;
    bool sentinelFollows = false;
    ASSERT_EQ(readInto(read, handBuilt(*legacy, 1, AcDbObjectId::kNull), sentinelFollows), Acad::eOk);
    // The source is a slope description, but a version 1 record cannot say so and the new object
    // keeps its switch at 0. The slope conversion therefore adds nothing and the surface one does.
    read.convertToCoridorSlopeDescription(data.get());
    read.convertToCoridorSurfaceDescription(data.get());
    EXPECT_EQ(data->slopeDescriptionsCount(), 0);
    ASSERT_EQ(data->surfaceDescriptionsCount(), 1);
    EXPECT_EQ(intervals(*data->surfaceDescriptionAt(0)), (std::vector<int>{1, 0, 2, 0, 3, 0}));
}

// The former owner stays with undo and copies of the object; a drawing's record of version 6
// drops the one it files.
TEST_F(CorridorSurfaceDescFilingTest, TheFormerOwnerSurvivesUndoAndCopiesButNotADrawingRecord)
{
    // Reading a record older than version 6 is how an object gets a former owner in this test, so
    // the starting object is made that way.
    VdDbCorridorSurfaceDesc older;
    bool sentinelFollows = false;
    ASSERT_EQ(readInto(older, handBuilt(*legacy, 5, AcDbObjectId::kNull), sentinelFollows), Acad::eOk);
    ASSERT_EQ(older.formerOwnerId(), road.alignment);
    for (const AcDb::FilerType type : {AcDb::kUndoFiler, AcDb::kCopyFiler})
    {
        VdDbCorridorSurfaceDesc read;
        ASSERT_EQ(readInto(read, filed(older, type), sentinelFollows, type), Acad::eOk);
        EXPECT_EQ(read.formerOwnerId(), road.alignment) << type;
        // Comparing the bytes as well shows that the other filed fields survive undo and copy, not
        // just the former owner.
        EXPECT_EQ(filed(read, type), filed(older, type)) << type;
    }
    std::unique_ptr<VdDbCorridorSurfaceDesc> copy(static_cast<VdDbCorridorSurfaceDesc*>(older.clone()));
    EXPECT_EQ(copy->formerOwnerId(), road.alignment);
    VdDbCorridorSurfaceDesc read;
    ASSERT_EQ(readInto(read, filed(older), sentinelFollows), Acad::eOk);
    EXPECT_TRUE(read.formerOwnerId().isNull());
}

// A newer version, a refused style object record and a code count beyond what the stream
// holds answer their status and leave the object as it was.
TEST_F(CorridorSurfaceDescFilingTest, NewerVersionsAndRefusedRecordsChangeNothing)
{
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        Acad::ErrorStatus status;
    };
    const Case cases[] = {
        {"version 7", handBuilt(*legacy, 7, AcDbObjectId::kNull), Acad::eMakeMeProxy},
        {"a style object record of a newer version",
         handBuilt(*legacy, 6, AcDbObjectId::kNull, -1, VdDbStyleObject::kCurrentVersionNumber + 1),
         Acad::eMakeMeProxy},
        {"a million codes", handBuilt(*legacy, 6, AcDbObjectId::kNull, 1000000), Acad::eFilerError},
        {"a code count one too many", handBuilt(*legacy, 6, AcDbObjectId::kNull, 3), Acad::eFilerError},
    };
    // Name, construction and owner are set so that a refused read which had already stored some
    // items would change the record compared below.
    VdDbCorridorSurfaceDesc target(road.sections);
    target.setName(L"Низ");
    target.setOwnerId(road.sections);
    const std::vector<std::uint8_t> before = filed(target);
    // All cases use the same target, so a change left behind by one case also fails the ones after
    // it.
    for (const Case& c : cases)
    {
        bool sentinelFollows = false;
        EXPECT_EQ(readInto(target, c.bytes, sentinelFollows), c.status) << c.what;
        EXPECT_EQ(filed(target), before) << c.what;
    }
    EXPECT_GT(checkRefusedReads(*legacy, target, "legacy surface description"), 0);
}

// A damaged item hides where the stream ends, so a huge count passes the size check: the read
// stops at the damaged item instead of running through the count, for the legacy ids and for
// a slope code list alike.
TEST_F(CorridorSurfaceDescFilingTest, AHugeCountBeforeADamagedItemStopsThere)
{
    // The record up to the legacy ids' count.
    vdhost::DwgMemoryFiler ids(AcDb::kFileFiler, db);
    ASSERT_EQ(legacy->VdDbStyleObject::dwgOutFields(&ids), Acad::eOk);
    ids.writeUInt32(VdDbCorridorSurfaceDesc::kCurrentVersionNumber);
    // No codes, so the count of the legacy ids comes next and the huge number below is taken for
    // it.
    ids.writeUInt32(0);
    ids.writeUInt32(0x7FFFFFFF);
    // A version 2 record up to the first slope code count: version 1's items (the sentinel
    // dropped) made version 2 (its version item follows the style object's record: a tag,
    // then the value's low byte first), then the slope switch.
    vdhost::DwgMemoryFiler sentinel;
    sentinel.writeUInt32(kSentinel);
    vdhost::DwgMemoryFiler base(AcDb::kFileFiler, db);
    ASSERT_EQ(legacy->VdDbStyleObject::dwgOutFields(&base), Acad::eOk);
    std::vector<std::uint8_t> codes = handBuilt(*legacy, 1, AcDbObjectId::kNull);
    // The sentinel's size is measured by filing one instead of being assumed, so the cut falls
    // exactly between two items.
    codes.resize(codes.size() - sentinel.bytes().size());
    // Guards the patch below: if the version item were not where it is expected, the byte would
    // not be 1 and the test would stop instead of changing some other item.
    ASSERT_EQ(codes.at(base.bytes().size() + 1), 1);
    codes[base.bytes().size() + 1] = 2;
    vdhost::DwgMemoryFiler slope;
    slope.writeBoolean(true);
    slope.writeUInt32(0x7FFFFFFF);
    const std::vector<std::uint8_t> slopeItems = slope.bytes();
    codes.insert(codes.end(), slopeItems.begin(), slopeItems.end());

    VdDbCorridorSurfaceDesc target(road.sections);
    target.setName(L"Низ");
    const std::vector<std::uint8_t> before = filed(target);
    // Each stream is taken by value because the list's elements are constant and a byte is
    // appended to the copy.
    for (std::vector<std::uint8_t> bytes : {ids.bytes(), codes})
    {
        bytes.push_back(0xEE); // no item's tag
        bool sentinelFollows = false;
        EXPECT_NE(readInto(target, bytes, sentinelFollows), Acad::eOk);
        EXPECT_EQ(filed(target), before);
    }
}

// Through a drawing file and back.
TEST_F(CorridorSurfaceDescFilingTest, ComesBackFromADrawingFile)
{
    AcDbObjectId id;
    ASSERT_EQ(db->addAcDbObject(id, legacy.get()), Acad::eOk);
    // Once added, the object belongs to the database, so the unique_ptr gives it up to avoid a
    // second delete. The release follows the ASSERT: had adding failed, the fixture would still
    // own it.
    AcDbObject* added = legacy.release();
    // Taken while the object is still open; these are the bytes that the object read back is
    // compared with.
    const std::vector<std::uint8_t> written = filed(*static_cast<VdDbCorridorSurfaceDesc*>(added));
    // An object id holds only within the open database, while the handle is stored in the file, so
    // the handle is what finds the object after reading.
    const AcDbHandle handle = added->objectId().handle();
    added->close();

    TempFolder folder("vd-corridor-legacy-surface-desc");
    const std::filesystem::path file = folder / "legacy.vdw";
    checkReadBackFromDrawingFile<VdDbCorridorSurfaceDesc>(
        db, file, handle, written,
        [](const VdDbCorridorSurfaceDesc& read)
        {
            EXPECT_EQ(read.additionalStationSets().length(), 2);
            // Checks a string nested two levels down: a description inside a station set inside
            // the object.
            EXPECT_STREQ(read.additionalStationSets()[0].stationDescriptions[0], L"Труба");
        });
}
} // namespace
} // namespace vdDbCorridorSurfaceDescTest
