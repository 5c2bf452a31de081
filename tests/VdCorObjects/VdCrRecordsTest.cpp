// The two value records of corridor surface descriptions: a selected code files its four items
// inline and keeps its tag out of the stream; an additional station set files its record of
// version 2 and reads version 1, refuses newer versions, oversized counts and cut or damaged
// streams, each leaving it as it was.

#include "VdCrAdditionalStationSet.h"
#include "VdCrSelectedCode.h"

#include "RefusedReads.h"

#include "db/DwgMemoryFiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace vdCrRecordsTest
{
namespace
{
constexpr Adesk::UInt32 kSentinel = 0xC0FFEE;

struct CodeCase
{
    const wchar_t* code;
    int flagA;
    int flagB;
    int codeType;
};

VdCrSelectedCode makeCode(const CodeCase& c)
{
    VdCrSelectedCode code(c.code, VdCrSelectedCode::kCodePoint);
    code.flagA = c.flagA;
    code.flagB = c.flagB;
    code.codeType = c.codeType;
    return code;
}

// A station set with every field away from its default.
VdCrAdditionalStationSet filledSet()
{
    VdCrAdditionalStationSet set(120.5, 380.25);
    set.curveStep = 5.0;
    set.tangentStep = 20.0;
    set.spiralStep = 7.5;
    set.verticalCurveStep = 12.0;
    set.usePlanGeomPoints = 0;
    set.useProfileGeomPoints = 0;
    set.usePVIPoints = 1;
    set.useHorisontalTargetGeomPoints = 1;
    set.useVerticalTargetGeomPoints = 1;
    set.interpolate = 0;
    set.description = L"Съезд";
    set.stations.append(150.0);
    set.stations.append(2456789.125);
    set.stationDescriptions.append(L"Ось съезда");
    set.stationDescriptions.append(L"Конец");
    return set;
}

// Every field of the set in filing order, for comparing two sets.
std::vector<double> numbersOf(const VdCrAdditionalStationSet& set)
{
    std::vector<double> numbers{set.startStation, set.endStation, set.curveStep, set.tangentStep,
                                set.spiralStep, set.verticalCurveStep, double(set.usePlanGeomPoints),
                                double(set.useProfileGeomPoints), double(set.usePVIPoints),
                                double(set.useHorisontalTargetGeomPoints), double(set.useVerticalTargetGeomPoints),
                                double(set.interpolate)};
    for (double station : set.stations)
        numbers.push_back(station);
    return numbers;
}

std::vector<CString> textsOf(const VdCrAdditionalStationSet& set)
{
    std::vector<CString> texts;
    for (const CString& text : set.stationDescriptions)
        texts.push_back(text);
    texts.push_back(set.description);
    return texts;
}

// A station set's record written item by item: stations first, then their descriptions, and the
// set's description only from version 2; then the sentinel. A count given replaces the number of
// stations.
std::vector<std::uint8_t> handBuiltSet(const VdCrAdditionalStationSet& set, Adesk::UInt32 version,
                                       Adesk::Int64 count = -1)
{
    vdhost::DwgMemoryFiler out;
    out.writeUInt32(version);
    for (double value : {set.startStation, set.endStation, set.curveStep, set.tangentStep, set.spiralStep,
                         set.verticalCurveStep})
        out.writeDouble(value);
    for (int flag : {set.usePlanGeomPoints, set.useProfileGeomPoints, set.usePVIPoints,
                     set.useHorisontalTargetGeomPoints, set.useVerticalTargetGeomPoints, set.interpolate})
        out.writeBoolean(flag != 0);
    out.writeUInt32(static_cast<Adesk::UInt32>(count < 0 ? set.stations.length() : count));
    for (double station : set.stations)
        out.writeDouble(station);
    for (const CString& text : set.stationDescriptions)
        out.writeString(text);
    if (version >= 2)
        out.writeString(set.description);
    out.writeUInt32(kSentinel);
    return out.bytes();
}

template <class Record> std::vector<std::uint8_t> filed(const Record& record)
{
    vdhost::DwgMemoryFiler out;
    EXPECT_EQ(record.dwgOutFields(&out), Acad::eOk);
    return out.bytes();
}

TEST(VdCrSelectedCode, ANewCodeIsEmptyAndCopiesCarryAllFiveMembers)
{
    const VdCrSelectedCode fresh;
    EXPECT_STREQ(fresh.code, L"");
    EXPECT_EQ(fresh.flagA, 0);
    EXPECT_EQ(fresh.flagB, 0);
    EXPECT_EQ(fresh.codeType, VdCrSelectedCode::kCodePoint);
    EXPECT_EQ(fresh.tag, 0);

    VdCrSelectedCode source = makeCode({L"Top", 1, 1, VdCrSelectedCode::kCodeLink});
    source.tag = 42;
    const VdCrSelectedCode copied(source);
    VdCrSelectedCode assigned;
    assigned = source;
    for (const VdCrSelectedCode* code : std::initializer_list<const VdCrSelectedCode*>{&copied, &assigned})
    {
        EXPECT_STREQ(code->code, L"Top");
        EXPECT_EQ(code->flagA, 1);
        EXPECT_EQ(code->flagB, 1);
        EXPECT_EQ(code->codeType, VdCrSelectedCode::kCodeLink);
        EXPECT_EQ(code->tag, 42);
    }
    // The side types are the numbers the descriptions' direction types hand over.
    EXPECT_EQ(static_cast<int>(VdCrSelectedCode::kSideBoth), 0);
    EXPECT_EQ(static_cast<int>(VdCrSelectedCode::kSideLeft), 1);
    EXPECT_EQ(static_cast<int>(VdCrSelectedCode::kSideRight), 2);
}

// The four items in their order and kinds, read back into a code of other values; the tag is
// neither written nor read.
TEST(VdCrSelectedCode, FilesItsFourItemsInlineAndKeepsTheTagOut)
{
    const CodeCase cases[] = {
        {L"ETW", 0, 0, VdCrSelectedCode::kCodePoint},
        {L"Верх покрытия", 1, 0, VdCrSelectedCode::kCodeLink},
        {L"", 0, 1, 2}, // a type of neither kind survives
        {L"Daylight", 1, 1, -7},
    };
    for (const CodeCase& c : cases)
    {
        VdCrSelectedCode source = makeCode(c);
        source.tag = 99;
        vdhost::DwgMemoryFiler expected;
        expected.writeString(c.code);
        expected.writeBoolean(c.flagA != 0);
        expected.writeBoolean(c.flagB != 0);
        expected.writeInt32(c.codeType);
        EXPECT_EQ(filed(source), expected.bytes()) << static_cast<const wchar_t*>(source.code);

        vdhost::DwgMemoryFiler in;
        std::vector<std::uint8_t> bytes = expected.bytes();
        in.setBytes(bytes);
        VdCrSelectedCode read = makeCode({L"Старый", 1 - c.flagA, 1 - c.flagB, 5});
        read.tag = 3;
        ASSERT_EQ(read.dwgInFields(&in), Acad::eOk);
        EXPECT_TRUE(in.atEnd());
        EXPECT_STREQ(read.code, c.code);
        EXPECT_EQ(read.flagA, c.flagA);
        EXPECT_EQ(read.flagB, c.flagB);
        EXPECT_EQ(read.codeType, c.codeType);
        EXPECT_EQ(read.tag, 3);
    }
}

TEST(VdCrSelectedCode, ACutOrDamagedStreamLeavesTheCodeAsItWas)
{
    const VdCrSelectedCode source = makeCode({L"Шов", 1, 0, VdCrSelectedCode::kCodeLink});
    VdCrSelectedCode target = makeCode({L"ETW", 0, 1, VdCrSelectedCode::kCodePoint});
    EXPECT_GT(checkRefusedRecordReads(source, target, "selected code"), 0);
}

TEST(VdCrAdditionalStationSet, ANewSetHasTheSamplingDefaultsOverItsRange)
{
    const VdCrAdditionalStationSet set(10.0, 90.0);
    EXPECT_EQ(numbersOf(set), (std::vector<double>{10.0, 90.0, 25.0, 25.0, 25.0, 25.0, 1, 1, 0, 0, 0, 1}));
    EXPECT_EQ(textsOf(set), (std::vector<CString>{L""}));
    // A copy replaces both arrays.
    VdCrAdditionalStationSet assigned = filledSet();
    assigned = set;
    EXPECT_EQ(numbersOf(assigned), numbersOf(set));
    EXPECT_TRUE(assigned.stationDescriptions.isEmpty());
}

// The record of version 2 item by item (stations in one run, their descriptions in the next, the
// set's description last), and back into a set of other values; with no stations the count 0 is
// followed by the description.
TEST(VdCrAdditionalStationSet, FilesVersionTwoAndReadsItBack)
{
    VdCrAdditionalStationSet empty(0.0, 50.0);
    empty.description = L"Без пикетов";
    for (const VdCrAdditionalStationSet& source : {filledSet(), empty})
    {
        std::vector<std::uint8_t> expected = handBuiltSet(source, 2);
        std::vector<std::uint8_t> written = filed(source);
        ASSERT_EQ(written.size() + 5, expected.size()); // the sentinel: a tag and four bytes
        EXPECT_TRUE(std::equal(written.begin(), written.end(), expected.begin()));

        vdhost::DwgMemoryFiler in;
        in.setBytes(expected);
        VdCrAdditionalStationSet read(1.0, 2.0);
        read.stations.append(7.0);
        read.stationDescriptions.append(L"Лишний");
        read.description = L"Прежнее";
        ASSERT_EQ(read.dwgInFields(&in), Acad::eOk);
        Adesk::UInt32 sentinel = 0;
        in.readUInt32(&sentinel);
        EXPECT_EQ(sentinel, kSentinel);
        EXPECT_EQ(numbersOf(read), numbersOf(source));
        EXPECT_EQ(textsOf(read), textsOf(source));
    }
}

// Version 1 ends after the station descriptions: the description keeps what the set held.
TEST(VdCrAdditionalStationSet, AVersionOneRecordLeavesTheDescriptionAsItWas)
{
    for (const wchar_t* before : {L"", L"Прежнее"})
    {
        vdhost::DwgMemoryFiler in;
        in.setBytes(handBuiltSet(filledSet(), 1));
        VdCrAdditionalStationSet read(0.0, 0.0);
        read.description = before;
        ASSERT_EQ(read.dwgInFields(&in), Acad::eOk);
        Adesk::UInt32 sentinel = 0;
        in.readUInt32(&sentinel);
        EXPECT_EQ(sentinel, kSentinel);
        EXPECT_EQ(numbersOf(read), numbersOf(filledSet()));
        EXPECT_EQ(textsOf(read), (std::vector<CString>{L"Ось съезда", L"Конец", before}));
    }
}

// A newer version (301) and a station count beyond what the stream holds are refused before
// anything is taken; so is every cut or damaged stream.
TEST(VdCrAdditionalStationSet, RefusedReadsLeaveTheSetAsItWas)
{
    const VdCrAdditionalStationSet before(3.0, 4.0);
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        Acad::ErrorStatus status;
    };
    const Case cases[] = {
        {"version 3", handBuiltSet(filledSet(), 3), Acad::eMakeMeProxy},
        {"a count of a million", handBuiltSet(VdCrAdditionalStationSet(1.0, 2.0), 2, 1000000), Acad::eFilerError},
        {"a count short of the stations", handBuiltSet(filledSet(), 2, 5), Acad::eFilerError},
        {"a count above 2^31", handBuiltSet(filledSet(), 2, 0x80000002LL), Acad::eFilerError},
    };
    for (const Case& c : cases)
    {
        vdhost::DwgMemoryFiler in;
        in.setBytes(c.bytes);
        VdCrAdditionalStationSet read = before;
        const Acad::ErrorStatus es = read.dwgInFields(&in);
        EXPECT_EQ(es == Acad::eOk ? in.filerStatus() : es, c.status) << c.what;
        EXPECT_EQ(filed(read), filed(before)) << c.what;
    }
    VdCrAdditionalStationSet target(3.0, 4.0);
    target.stations.append(3.5);
    target.stationDescriptions.append(L"Середина");
    EXPECT_GT(checkRefusedRecordReads(filledSet(), target, "additional station set"), 0);
}

// A damaged item hides where the stream ends, so a huge station count passes the size check:
// the read stops at the damaged item instead of running through the count.
TEST(VdCrAdditionalStationSet, AHugeCountBeforeADamagedItemStopsThere)
{
    vdhost::DwgMemoryFiler out;
    out.writeUInt32(VdCrAdditionalStationSet::kCurrentVersionNumber);
    for (int i = 0; i < 6; ++i)
        out.writeDouble(1.0);
    for (int i = 0; i < 6; ++i)
        out.writeBoolean(true);
    out.writeUInt32(0x7FFFFFFF);
    std::vector<std::uint8_t> bytes = out.bytes();
    bytes.push_back(0xEE); // no item's tag
    vdhost::DwgMemoryFiler in;
    in.setBytes(bytes);
    const VdCrAdditionalStationSet before(3.0, 4.0);
    VdCrAdditionalStationSet read = before;
    EXPECT_NE(read.dwgInFields(&in), Acad::eOk);
    EXPECT_EQ(filed(read), filed(before));
}
} // namespace
} // namespace vdCrRecordsTest
