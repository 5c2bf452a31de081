// The corridor surface description: its settings and selected codes, the covered-interval list
// that it shares with the slope description (editing, dropping intervals the corridor data no
// longer holds, the sample lines of the covered intervals), the interpolation test on corridor
// data open for read, and its record.

#include "AbortRecorder.h"
#include "CorridorLoadTest.h"
#include "RefusedReads.h"

#include "VdDbCorridorData.h"
#include "VdRsCorridorInterval.h"
#include "VdRsCorridorIntervalSampleData.h"
#include "VdRsCorridorSlopeDescription.h"
#include "VdRsCorridorSurfaceDescription.h"

#include "db/AcDbObjectPointer.h"
#include "db/DwgMemoryFiler.h"

#include <memory>
#include <utility>
#include <vector>

namespace vdRsCorridorSurfaceDescriptionTest
{
namespace
{
// A corridor data in model space over a 200 m road with three intervals numbered 1, 2, 3
// covering 0-50, 50-120 and 120-200.
class CorridorDescriptionTest : public CorridorLoadTest
{
protected:
    void SetUp() override
    {
        CorridorLoadTest::SetUp();
        road = addRoad(200.0);
        auto* made = new VdDbCorridorData(road.alignment, 1);
        const double ends[] = {50.0, 120.0, 200.0};
        for (double end : ends)
        {
            VdRsCorridorInterval* interval = made->appendInterval();
            ASSERT_NE(interval, nullptr);
            interval->setStationEnd(end);
        }
        dataId = addToModelSpace(made);
    }

    Road road;
    AcDbObjectId dataId;
};

template <class Description> std::vector<int> numbersOf(const Description& description)
{
    std::vector<int> numbers;
    for (int i = 0; i < description.intervalCount(); ++i)
        numbers.push_back(description.intervalNumberAt(i));
    return numbers;
}

template <class Description> std::vector<int> flagsOf(const Description& description)
{
    std::vector<int> flags;
    for (int i = 0; i < description.intervalCount(); ++i)
        flags.push_back(description.useImplicitStationsAt(i));
    return flags;
}

// The covered-interval calls are the same for both descriptions.
template <class Description> class CoveredIntervalsTest : public CorridorDescriptionTest
{
protected:
    // A description of the open corridor data covering the given numbers with the flags.
    static Description* describe(VdDbCorridorData& data, const std::vector<std::pair<int, int>>& covered)
    {
        auto* description = new Description(&data);
        for (const auto& [number, flag] : covered)
            description->addInterval(number, flag);
        return description;
    }
};
using DescriptionKinds = ::testing::Types<VdRsCorridorSurfaceDescription, VdRsCorridorSlopeDescription>;
TYPED_TEST_SUITE(CoveredIntervalsTest, DescriptionKinds);

TYPED_TEST(CoveredIntervalsTest, FlagsAndRemovalByNumberAndPosition)
{
    AcDbObjectPointer<VdDbCorridorData> data(this->dataId, AcDb::kForWrite);
    ASSERT_EQ(data.openStatus(), Acad::eOk);
    std::unique_ptr<TypeParam> description(this->describe(*data, {{2, 0}, {3, 1}, {1, 1}}));
    ASSERT_EQ(numbersOf(*description), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(description->isIntervalExists(2), 1);
    EXPECT_EQ(description->isIntervalExists(4), 0);
    EXPECT_EQ(description->useImplicitStationsAtNumber(3), 1);
    EXPECT_EQ(description->useImplicitStationsAtNumber(2), 0);
    EXPECT_EQ(description->useImplicitStationsAtNumber(4), 0);
    description->setUseImplicitStationsAtNumber(2, 1);
    description->setUseImplicitStationsAtNumber(3, 0);
    description->setUseImplicitStationsAtNumber(4, 1);
    EXPECT_EQ(flagsOf(*description), (std::vector<int>{1, 1, 0}));

    // An unlisted number or a position outside the list changes nothing.
    description->removeIntervalAtNumber(4);
    description->removeIntervalAt(3);
    description->removeIntervalAt(-1);
    EXPECT_EQ(numbersOf(*description), (std::vector<int>{1, 2, 3}));
    description->removeIntervalAtNumber(2);
    EXPECT_EQ(numbersOf(*description), (std::vector<int>{1, 3}));
    EXPECT_EQ(flagsOf(*description), (std::vector<int>{1, 0}));
    description->removeIntervalAt(0);
    EXPECT_EQ(numbersOf(*description), (std::vector<int>{3}));
    EXPECT_EQ(flagsOf(*description), (std::vector<int>{0}));
}

// An interval the corridor data removes stays listed until updateIntervals, but adds no sample
// line meanwhile; a number the corridor data does not hold is never listed.
TYPED_TEST(CoveredIntervalsTest, RemovedIntervalsGiveNoSampleLinesAndAreDroppedByTheUpdate)
{
    AcDbObjectId lines[5];
    const double stations[] = {10.0, 40.0, 60.0, 130.0, 190.0};
    for (int i = 0; i < 5; ++i)
        lines[i] = this->addSampleLine(this->road, stations[i]);
    std::unique_ptr<TypeParam> description;
    {
        AcDbObjectPointer<VdDbCorridorData> data(this->dataId, AcDb::kForWrite);
        ASSERT_EQ(data.openStatus(), Acad::eOk);
        description.reset(this->describe(*data, {{3, 1}, {1, 0}, {7, 1}}));
        EXPECT_EQ(numbersOf(*description), (std::vector<int>{1, 3}));
        const AcArray<AcDbObjectId> found = description->getSampleLines();
        EXPECT_EQ(std::vector<AcDbObjectId>(found.begin(), found.end()),
                  (std::vector<AcDbObjectId>{lines[0], lines[1], lines[3], lines[4]}));

        // Interval 1 goes; interval 3 is now the second of the corridor data.
        data->removeIntervalAt(0);
        ASSERT_EQ(data->intervalIndexByNumber(3), 1);
        EXPECT_EQ(numbersOf(*description), (std::vector<int>{1, 3}));
    }
    {
        // The sample lines read the corridor data only: open for read, no write check is made.
        AbortRecorder aborts;
        AcDbObjectPointer<VdDbCorridorData> data(this->dataId, AcDb::kForRead);
        ASSERT_EQ(data.openStatus(), Acad::eOk);
        ASSERT_EQ(description->corridorData(), data.object());
        const AcArray<AcDbObjectId> found = description->getSampleLines();
        EXPECT_EQ(std::vector<AcDbObjectId>(found.begin(), found.end()),
                  (std::vector<AcDbObjectId>{lines[3], lines[4]}));
        EXPECT_TRUE(aborts.messages().empty());
    }
    AcDbObjectPointer<VdDbCorridorData> data(this->dataId, AcDb::kForWrite);
    ASSERT_EQ(data.openStatus(), Acad::eOk);
    description->updateIntervals();
    EXPECT_EQ(numbersOf(*description), (std::vector<int>{3}));
    EXPECT_EQ(flagsOf(*description), (std::vector<int>{1}));
    // Nothing listed: no sample line.
    description->removeIntervalAt(0);
    EXPECT_TRUE(description->getSampleLines().isEmpty());
}

// A description without corridor data lists no interval and finds no sample line.
TYPED_TEST(CoveredIntervalsTest, WithoutCorridorDataNothingIsListed)
{
    TypeParam description;
    description.addInterval(1, 1);
    description.updateIntervals();
    EXPECT_EQ(description.intervalCount(), 0);
    EXPECT_TRUE(description.getSampleLines().isEmpty());
}

// The protected interpolation test, reached as the line computations reach it.
class InterpolationProbe : public VdRsCorridorSurfaceDescription
{
public:
    using VdRsCorridorSurfaceDescription::isInterpolated;
    using VdRsCorridorSurfaceDescription::VdRsCorridorSurfaceDescription;
};

using SurfaceDescriptionTest = CorridorDescriptionTest;

TEST_F(SurfaceDescriptionTest, InterpolatedWithinListedIntervalsThatInterpolateOnCorridorDataOpenForRead)
{
    std::unique_ptr<InterpolationProbe> probe;
    {
        AcDbObjectPointer<VdDbCorridorData> data(dataId, AcDb::kForWrite);
        ASSERT_EQ(data.openStatus(), Acad::eOk);
        probe = std::make_unique<InterpolationProbe>(data.object());
        // Nothing listed: nothing interpolated.
        EXPECT_FALSE(probe->isInterpolated(10.0));
        // Interval 2 does not interpolate; interval 3 does but is not listed.
        data->intervalByNumber(2)->intervalSampleData().setInterpolate(0);
        ASSERT_NE(data->intervalByNumber(1)->intervalSampleData().interpolate(), 0);
        ASSERT_NE(data->intervalByNumber(3)->intervalSampleData().interpolate(), 0);
        probe->addInterval(1, 0);
        probe->addInterval(2, 0);
    }
    AbortRecorder aborts;
    AcDbObjectPointer<VdDbCorridorData> data(dataId, AcDb::kForRead);
    ASSERT_EQ(data.openStatus(), Acad::eOk);
    ASSERT_EQ(probe->corridorData(), data.object());
    const struct
    {
        double station;
        bool interpolated;
    } cases[] = {{0.0, true}, {25.0, true}, {50.0, true}, {50.001, false}, {119.0, false},
                 {150.0, false}, {-0.001, false}, {200.0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(probe->isInterpolated(c.station), c.interpolated) << c.station;
    EXPECT_TRUE(aborts.messages().empty());
}

// A description with every field away from its default, free of any corridor data (no checks).
VdRsCorridorSurfaceDescription filledDescription(const AcDbObjectId& style)
{
    VdRsCorridorSurfaceDescription description;
    description.setName(L"Верх покрытия");
    description.setDescription(L"по кромкам");
    VdCrSelectedCode top(L"Top", VdCrSelectedCode::kCodeLink);
    top.flagA = 1;
    top.tag = 7;
    VdCrSelectedCode edge(L"ETW", VdCrSelectedCode::kCodePoint);
    edge.flagB = 1;
    description.appendCode(top);
    description.appendCode(edge);
    description.setDrawBreaklines(1);
    description.setStyleId(style);
    description.setAutoUpdate(0);
    description.setBoundaryType(VdRsCorridorSurfaceDescription::kBoundaryByCodes);
    description.setDirectionType(VdRsCorridorSurfaceDescription::kDirectionRight);
    description.setPriorityLink(VdRsCorridorSurfaceDescription::kPriorityLower);
    description.setUseDifferentTypeLinks(0);
    return description;
}

// What a code is, all five members.
std::vector<std::vector<int>> codeMembers(const VdRsCorridorSurfaceDescription& description,
                                          std::vector<CString>* texts = nullptr)
{
    std::vector<std::vector<int>> members;
    for (int i = 0; i < description.numCodes(); ++i)
    {
        const VdCrSelectedCode& code = description.getCodeAt(i);
        members.push_back({code.flagA, code.flagB, code.codeType, code.tag});
        if (texts != nullptr)
            texts->push_back(code.code);
    }
    return members;
}

TEST(SurfaceDescriptionCodes, CodesAreEditedWholeAndSettingsStartAsTheRecordSays)
{
    VdRsCorridorSurfaceDescription description;
    EXPECT_EQ(description.drawBreaklines(), 0);
    EXPECT_EQ(description.autoUpdate(), 1);
    EXPECT_EQ(description.useDifferentTypeLinks(), 1);
    EXPECT_EQ(description.boundaryType(), VdRsCorridorSurfaceDescription::kBoundaryOutermost);
    EXPECT_EQ(description.directionType(), VdRsCorridorSurfaceDescription::kDirectionBoth);
    EXPECT_EQ(description.priorityLink(), VdRsCorridorSurfaceDescription::kPriorityUpper);

    AcArray<VdCrSelectedCode> codes;
    codes.append(VdCrSelectedCode(L"A", VdCrSelectedCode::kCodePoint));
    codes.append(VdCrSelectedCode(L"B", VdCrSelectedCode::kCodeLink));
    codes.append(VdCrSelectedCode(L"C", VdCrSelectedCode::kCodePoint));
    description.appendCode(codes);
    VdCrSelectedCode replacement(L"Z", VdCrSelectedCode::kCodeLink);
    replacement.flagA = 1;
    replacement.flagB = 1;
    replacement.tag = 5;
    description.setCodeAt(0, replacement);
    description.removeCodeAt(1);
    // Positions outside the list change nothing.
    description.setCodeAt(2, replacement);
    description.setCodeAt(-1, replacement);
    description.removeCodeAt(2);
    description.removeCodeAt(-1);
    std::vector<CString> texts;
    EXPECT_EQ(codeMembers(description, &texts), (std::vector<std::vector<int>>{{1, 1, 1, 5}, {0, 0, 0, 0}}));
    EXPECT_EQ(texts, (std::vector<CString>{L"Z", L"C"}));

    // getCodes replaces what the array held; a copy keeps every member.
    AcArray<VdCrSelectedCode> got;
    got.append(VdCrSelectedCode(L"old", VdCrSelectedCode::kCodePoint));
    description.getCodes(got);
    ASSERT_EQ(got.length(), 2);
    EXPECT_STREQ(got[0].code, L"Z");
    EXPECT_EQ(got[0].tag, 5);
    const VdRsCorridorSurfaceDescription copy(description);
    EXPECT_EQ(codeMembers(copy), codeMembers(description));
    description.removeAllCodes();
    EXPECT_EQ(description.numCodes(), 0);
    EXPECT_EQ(copy.numCodes(), 2);
}

// setNameNoCheck stores a name another description bears; setName would not.
TEST_F(SurfaceDescriptionTest, NameWithoutCheckMayRepeatAnother)
{
    AcDbObjectPointer<VdDbCorridorData> data(dataId, AcDb::kForWrite);
    ASSERT_EQ(data.openStatus(), Acad::eOk);
    VdRsCorridorSurfaceDescription* first = data->surfaceDescriptionAt(data->createSurfaceDescription());
    VdRsCorridorSurfaceDescription* second = data->surfaceDescriptionAt(data->createSurfaceDescription());
    first->setName(L"Низ");
    second->setNameNoCheck(L"Низ");
    EXPECT_STREQ(second->name(), L"Низ");
    // Renaming to the name it bears changes nothing even where another bears it too.
    second->setName(L"Низ");
    EXPECT_STREQ(second->name(), L"Низ");
    first->setName(L"Другое");
    second->setName(L"Другое");
    EXPECT_STREQ(second->name(), L"Другое (1)");
}

// Every filed field comes back; a code's tag is not filed.
TEST_F(SurfaceDescriptionTest, RecordRoundTrip)
{
    const VdRsCorridorSurfaceDescription source = [&] {
        VdRsCorridorSurfaceDescription made = filledDescription(road.alignment);
        AcDbObjectPointer<VdDbCorridorData> data(dataId, AcDb::kForWrite);
        made.setOwnerDbObject(data.object());
        made.addInterval(3, 1);
        made.addInterval(1, 0);
        made.setOwnerDbObject(nullptr);
        return made;
    }();
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsCorridorSurfaceDescription read;
    read.appendCode(VdCrSelectedCode(L"лишний", VdCrSelectedCode::kCodePoint));
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_STREQ(read.name(), L"Верх покрытия");
    EXPECT_STREQ(read.description(), L"по кромкам");
    EXPECT_EQ(numbersOf(read), (std::vector<int>{1, 3}));
    EXPECT_EQ(flagsOf(read), (std::vector<int>{0, 1}));
    std::vector<CString> texts;
    EXPECT_EQ(codeMembers(read, &texts), (std::vector<std::vector<int>>{{1, 0, 1, 0}, {0, 1, 0, 0}}));
    EXPECT_EQ(texts, (std::vector<CString>{L"Top", L"ETW"}));
    EXPECT_EQ(read.drawBreaklines(), 1);
    EXPECT_EQ(read.styleId(), road.alignment);
    EXPECT_EQ(read.autoUpdate(), 0);
    EXPECT_EQ(read.boundaryType(), VdRsCorridorSurfaceDescription::kBoundaryByCodes);
    EXPECT_EQ(read.directionType(), VdRsCorridorSurfaceDescription::kDirectionRight);
    EXPECT_EQ(read.priorityLink(), VdRsCorridorSurfaceDescription::kPriorityLower);
    EXPECT_EQ(read.useDifferentTypeLinks(), 0);
}

// Streams that are refused leave the record as it was: cut or damaged ones, a newer version
// (301), and a flag list of another length than the number list.
TEST(SurfaceDescriptionRecord, RefusedReadsChangeNothing)
{
    VdRsCorridorSurfaceDescription source = filledDescription(AcDbObjectId::kNull);
    VdRsCorridorSurfaceDescription target;
    target.setName(L"Прежнее");
    target.appendCode(VdCrSelectedCode(L"Datum", VdCrSelectedCode::kCodeLink));
    EXPECT_GT(checkRefusedRecordReads(source, target, "surface description"), 0);

    const std::vector<std::uint8_t> before = refusedRecordFiling(target);
    const auto readHandMade = [&](Adesk::UInt32 version, Adesk::UInt32 numbers, Adesk::UInt32 flags) {
        vdhost::DwgMemoryFiler filer;
        filer.writeUInt32(version);
        filer.writeString(L"Новое");
        filer.writeString(L"");
        filer.writeUInt32(numbers);
        for (Adesk::UInt32 i = 0; i < numbers; ++i)
            filer.writeUInt32(i + 1);
        filer.writeUInt32(flags);
        for (Adesk::UInt32 i = 0; i < flags; ++i)
            filer.writeUInt32(1);
        filer.writeUInt32(0); // codes
        filer.writeBoolean(false);
        filer.writeHardPointerId(AcDbObjectId::kNull);
        filer.writeBoolean(true);
        filer.writeInt32(0);
        filer.writeInt32(0);
        filer.writeInt32(0);
        filer.writeBoolean(true);
        filer.rewind();
        return target.dwgInFields(&filer);
    };
    EXPECT_EQ(readHandMade(2, 1, 1), Acad::eMakeMeProxy);
    EXPECT_EQ(refusedRecordFiling(target), before);
    EXPECT_EQ(readHandMade(1, 2, 1), Acad::eFilerError);
    EXPECT_EQ(refusedRecordFiling(target), before);
    // The same stream with lists of one length is read.
    EXPECT_EQ(readHandMade(1, 2, 2), Acad::eOk);
    EXPECT_STREQ(target.name(), L"Новое");
    EXPECT_EQ(numbersOf(target), (std::vector<int>{1, 2}));
}
} // namespace
} // namespace vdRsCorridorSurfaceDescriptionTest
