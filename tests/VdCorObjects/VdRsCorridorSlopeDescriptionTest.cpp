// The corridor slope description: the code lists of its two edges (a code set at a position is
// inserted there), its copy and its record. Its covered intervals are tested with the surface
// description's, which shares them.

#include "RefusedReads.h"

#include "VdRsCorridorSlopeDescription.h"

#include "db/DwgMemoryFiler.h"

#include <gtest/gtest.h>

#include <vector>

namespace vdRsCorridorSlopeDescriptionTest
{
namespace
{
using Slope = VdRsCorridorSlopeDescription;

// The edges' code calls, so that one table checks both.
struct EdgeCalls
{
    const char* edge;
    int (Slope::*count)() const;
    CString (Slope::*at)(int) const;
    void (Slope::*setAt)(int, const CString&);
    void (Slope::*append)(const CString&);
    void (Slope::*appendAll)(const AcArray<CString>&);
    void (Slope::*removeAt)(int);
    void (Slope::*removeAll)();
};

const EdgeCalls kEdges[] = {
    {"Min", &Slope::numSlopeCodesMin, &Slope::slopeCodeMinAt, &Slope::setSlopeCodeMinAt,
     &Slope::appendSlopeCodeMin, &Slope::appendSlopeCodeMin, &Slope::removeSlopeCodeMinAt,
     &Slope::removeAllSlopeCodesMin},
    {"Max", &Slope::numSlopeCodesMax, &Slope::slopeCodeMaxAt, &Slope::setSlopeCodeMaxAt,
     &Slope::appendSlopeCodeMax, &Slope::appendSlopeCodeMax, &Slope::removeSlopeCodeMaxAt,
     &Slope::removeAllSlopeCodesMax},
};

std::vector<CString> codesOf(const Slope& slope, const EdgeCalls& calls)
{
    std::vector<CString> codes;
    for (int i = 0; i < (slope.*calls.count)(); ++i)
        codes.push_back((slope.*calls.at)(i));
    return codes;
}

TEST(SlopeDescriptionCodes, EachEdgeInsertsAtThePositionAndIgnoresPositionsOutside)
{
    for (const EdgeCalls& calls : kEdges)
    {
        SCOPED_TRACE(calls.edge);
        Slope slope;
        AcArray<CString> two;
        two.append(L"Daylight");
        two.append(L"Hinge");
        (slope.*calls.appendAll)(two);
        (slope.*calls.setAt)(0, L"Toe");
        EXPECT_EQ(codesOf(slope, calls), (std::vector<CString>{L"Toe", L"Daylight", L"Hinge"}));
        // At the count it appends; beyond it, or below 0, nothing.
        (slope.*calls.setAt)(3, L"Top");
        (slope.*calls.setAt)(5, L"Far");
        (slope.*calls.setAt)(-1, L"Before");
        (slope.*calls.removeAt)(4);
        (slope.*calls.removeAt)(-1);
        EXPECT_EQ(codesOf(slope, calls), (std::vector<CString>{L"Toe", L"Daylight", L"Hinge", L"Top"}));
        EXPECT_STREQ((slope.*calls.at)(4), L"");
        EXPECT_STREQ((slope.*calls.at)(-1), L"");
        (slope.*calls.removeAt)(1);
        (slope.*calls.append)(L"Crown");
        EXPECT_EQ(codesOf(slope, calls), (std::vector<CString>{L"Toe", L"Hinge", L"Top", L"Crown"}));
        // The other edge is untouched.
        const EdgeCalls& other = &calls == &kEdges[0] ? kEdges[1] : kEdges[0];
        EXPECT_EQ((slope.*other.count)(), 0);
        (slope.*calls.removeAll)();
        EXPECT_EQ((slope.*calls.count)(), 0);
    }
}

// A description with every field away from its default, free of any corridor data.
Slope filledSlope(const AcDbObjectId& style)
{
    Slope slope;
    slope.setName(L"Откос насыпи");
    slope.setDescription(L"правый");
    slope.setDirectionType(Slope::kDirectionRight);
    slope.setPriorityLink(Slope::kPriorityLower);
    slope.setStyleId(style);
    slope.setAutoUpdate(0);
    slope.appendSlopeCodeMin(L"Hinge");
    slope.appendSlopeCodeMin(L"ETW");
    slope.setSlopeDirectionTypeMin(Slope::kDirectionLeft);
    slope.setSlopeCalculateDirectionMin(Slope::kCalculateDirection1);
    slope.setSlopeLineNumberMin(2);
    slope.appendSlopeCodeMax(L"Daylight");
    slope.setSlopeDirectionTypeMax(Slope::kDirectionRight);
    slope.setSlopeCalculateDirectionMax(Slope::kCalculateDirection3);
    slope.setSlopeLineNumberMax(-1);
    return slope;
}

// The filed fields in one list, for a copy and a record read back to be compared whole.
std::vector<CString> fieldsOf(const Slope& slope)
{
    std::vector<CString> fields{slope.name(), slope.description()};
    const auto number = [&](int value) {
        CString text;
        text.Format(L"%d", value);
        fields.push_back(text);
    };
    number(slope.directionType());
    number(slope.priorityLink());
    number(static_cast<int>(slope.styleId().asOldId()));
    number(slope.autoUpdate());
    for (const EdgeCalls& calls : kEdges)
        for (const CString& code : codesOf(slope, calls))
            fields.push_back(code);
    number(slope.slopeDirectionTypeMin());
    number(slope.slopeCalculateDirectionMin());
    number(slope.slopeLineNumberMin());
    number(slope.slopeDirectionTypeMax());
    number(slope.slopeCalculateDirectionMax());
    number(slope.slopeLineNumberMax());
    return fields;
}

TEST(SlopeDescriptionRecord, DefaultsCopyAndRoundTripKeepEveryField)
{
    const Slope fresh;
    EXPECT_EQ(fresh.autoUpdate(), 1);
    EXPECT_EQ(fresh.slopeCalculateDirectionMin(), Slope::kCalculateDirection2);
    EXPECT_EQ(fresh.slopeCalculateDirectionMax(), Slope::kCalculateDirection2);
    EXPECT_EQ(fresh.numSlopeCodesMin() + fresh.numSlopeCodesMax(), 0);

    const Slope source = filledSlope(AcDbObjectId::kNull);
    const std::vector<CString> expected = fieldsOf(source);
    ASSERT_NE(expected, fieldsOf(fresh));
    EXPECT_EQ(fieldsOf(Slope(source)), expected);

    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    Slope read;
    read.appendSlopeCodeMax(L"лишний");
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(fieldsOf(read), expected);
}

// Cut, damaged and newer streams are refused and leave the record as it was.
TEST(SlopeDescriptionRecord, RefusedReadsChangeNothing)
{
    const Slope source = filledSlope(AcDbObjectId::kNull);
    Slope target;
    target.setName(L"Прежний");
    target.appendSlopeCodeMin(L"Toe");
    EXPECT_GT(checkRefusedRecordReads(source, target, "slope description"), 0);

    vdhost::DwgMemoryFiler newer;
    ASSERT_EQ(source.dwgOutFields(&newer), Acad::eOk);
    std::vector<std::uint8_t> bytes = newer.bytes();
    // The first item is the version: its tag, then 4 bytes, little-endian.
    ASSERT_EQ(bytes.at(1), Slope::kCurrentVersionNumber);
    bytes[1] = 2;
    newer.setBytes(bytes);
    const std::vector<std::uint8_t> before = refusedRecordFiling(target);
    EXPECT_EQ(target.dwgInFields(&newer), Acad::eMakeMeProxy);
    EXPECT_EQ(refusedRecordFiling(target), before);
}

// A damaged item hides where the stream ends, so a huge code count of an edge passes the size
// check: the read stops at the damaged item instead of running through the count.
TEST(SlopeDescriptionRecord, AHugeCodeCountBeforeADamagedItemStopsThere)
{
    vdhost::DwgMemoryFiler out;
    out.writeUInt32(Slope::kCurrentVersionNumber);
    out.writeString(L"Откос");
    out.writeString(L"");
    out.writeUInt32(0); // no covered intervals
    out.writeUInt32(0); // and no flags
    out.writeInt32(Slope::kDirectionRight);
    out.writeInt32(Slope::kPriorityLower);
    out.writeHardPointerId(AcDbObjectId::kNull);
    out.writeBoolean(true);
    out.writeUInt32(0x7FFFFFFF); // the codes of the first edge
    std::vector<std::uint8_t> bytes = out.bytes();
    bytes.push_back(0xEE); // no item's tag
    vdhost::DwgMemoryFiler in;
    in.setBytes(bytes);
    Slope target = filledSlope(AcDbObjectId::kNull);
    const std::vector<std::uint8_t> before = refusedRecordFiling(target);
    EXPECT_NE(target.dwgInFields(&in), Acad::eOk);
    EXPECT_EQ(refusedRecordFiling(target), before);
}
} // namespace
} // namespace vdRsCorridorSlopeDescriptionTest
