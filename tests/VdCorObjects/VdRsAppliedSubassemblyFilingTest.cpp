// The applied subassembly's stored forms: drawing records of every version built item by
// item, a newer version and damaged streams refused without a change, write failures
// reported, and the archive record (what it carries and leaves, its code entries byte for
// byte, base keys held apart from ids).

#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsCorridorShape.h"

#include "ArchiveRoundTrip.h"
#include "CorridorCodes.h"
#include "FailingStringFiler.h"
#include "HexBytes.h"
#include "RefusedReads.h"

#include "db/DwgMemoryFiler.h"
#include "mfc/CArchive.h"

#include <gtest/gtest.h>

#include <vector>

namespace vdRsAppliedSubassemblyFilingTest
{
namespace
{
using corridorCodes::codes;

// The value is allocated with new and has no owner yet. Callers here pass it on with a second
// argument of 0, or inside a map of outputs, and the record then owns it, so no test deletes one
// itself.
VdRsParamValue* value(const wchar_t* key, double number)
{
    auto* made = new VdRsParamValue;
    made->setKey(key);
    made->setValueDouble(number);
    return made;
}

// Tests compare records by these bytes, so a difference in what is filed shows at once. EXPECT is
// used and not ASSERT because a fatal gtest assertion can't stand in a function that returns a
// value.
std::vector<std::uint8_t> filing(const VdRsAppliedSubassembly& record)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(record.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// A result of three points, a link, a shape and one entry in every map.
void fill(VdRsAppliedSubassembly& record)
{
    record.addPoint(0, 0, 1, codes({L"edge"}));
    record.addPoint(3.5, -0.07, 2, codes({L"ETW", L"Кромка"}));
    record.addPoint(3.5, -0.5, 10000, codes({}));
    record.addLink(1, 2, 1, codes({L"top"}));
    AcArray<int> corners;
    for (const int number : {1, 2, 10000})
        corners.append(number);
    record.addShape(corners, codes({L"pave"}));
    record.addParamChanged(value(L"width", 3.5), 0);
    VdRsParamValueMap outputs;
    outputs.SetAt(L"area", value(L"area", 0.6));
    record.addParamsOutput(outputs);
    record.setPointCodes(2, codes({L"ETW", L"Кромка"}));
    record.setLinkCodes(1, codes({L"top"}));
    record.setShapeCodes(0, codes({L"pave"}));
    record.addParamGripPoints(value(L"grip", 1.25), 0);
    record.setChangedTargetDescription(L"Цель", L"Бровка");
}

// The drawing record of the given version, item by item, with the elements of `fill`.
std::vector<std::uint8_t> handBuilt(Adesk::UInt32 version)
{
    // The elements file themselves, so only the layout around them is spelled out here. They must
    // come from a filled record, since the indexes and keyed lookups below need something to find.
    VdRsAppliedSubassembly elements;
    fill(elements);
    vdhost::DwgMemoryFiler filer;
    filer.writeUInt32(version);
    filer.writeHardPointerId(AcDbHardPointerId());
    filer.writeUInt32(3);
    for (const VdRsCorridorPoint* point : elements.points())
        point->dwgOutFields(&filer);
    filer.writeUInt32(1);
    elements.links()[0]->dwgOutFields(&filer);
    filer.writeUInt32(1);
    elements.shapes()[0]->dwgOutFields(&filer);
    filer.writeUInt32(1);
    elements.changedParamByKey(L"width")->dwgOutFields(&filer);
    filer.writeUInt32(1);
    elements.outputParamByKey(L"area")->dwgOutFields(&filer);
    // One call writes a whole code map with a single entry: the entry count 1, the element's
    // number, the count of its codes, again 1, and the code. The number stands before the code
    // count, the reverse of the archive record.
    const auto codeEntry = [&filer](int number, const wchar_t* code) {
        filer.writeUInt32(1);
        filer.writeInt32(number);
        filer.writeInt32(1);
        filer.writeString(code);
    };
    // The codes pc, lc and sc differ from those the elements carry, so a filed override can be
    // told from an element's own answer.
    codeEntry(2, L"pc");
    // Versions 1 to 4 each add a section at the end and keep the earlier ones: version 0 ends
    // after the point codes. Version 5 gives the bytes of version 4 apart from the version number
    // itself.
    if (version >= 1)
        codeEntry(1, L"lc");
    if (version >= 2)
        codeEntry(0, L"sc");
    if (version >= 3)
    {
        filer.writeUInt32(1);
        elements.gripPointParamByKey(L"grip")->dwgOutFields(&filer);
    }
    if (version >= 4)
    {
        filer.writeUInt32(1);
        filer.writeString(L"T");
        filer.writeString(L"D");
    }
    return filer.bytes();
}

// The stream of each version from 0 to 5 is read into a record that already holds data. A section
// that was read can thus be told from one the version lacks, which must leave the old grip value
// or description in place.
TEST(VdRsAppliedSubassemblyFiling, EveryVersionReadsItsOwnSections)
{
    for (Adesk::UInt32 version = 0; version <= 5; ++version)
    {
        SCOPED_TRACE(version);
        // What the record held: a grip value and a target description of its own.
        VdRsAppliedSubassembly read;
        read.addParamGripPoints(value(L"oldGrip", 9.0), 0);
        read.setChangedTargetDescription(L"oldT", L"oldD");
        read.addPoint(9, 9, 9, codes({}));
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(handBuilt(version));
        ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
        EXPECT_TRUE(read.isUpdated());

        ASSERT_EQ(read.points().length(), 3);
        ASSERT_EQ(read.links().length(), 1);
        // Compared as pointers: a link files its ends by number, and reading must tie them to the
        // points just read into this record.
        EXPECT_EQ(read.links()[0]->startPoint(), read.points()[0]);
        EXPECT_EQ(read.links()[0]->endPoint(), read.points()[1]);
        EXPECT_EQ(read.links()[0]->ownerAppliedSubassembly(), &read);
        ASSERT_EQ(read.shapes().length(), 1);
        EXPECT_EQ(read.shapes()[0]->points()[2], read.points()[2]);
        EXPECT_EQ(read.points()[0]->ownerAppliedSubassembly(), &read);
        EXPECT_EQ(read.changedParamByKey(L"width")->valueDouble(), 3.5);
        EXPECT_EQ(read.outputParamByKey(L"area")->valueDouble(), 0.6);
        AcArray<CString> got;
        ASSERT_EQ(read.getPointCodes(2, got), 1);
        EXPECT_STREQ(got[0], L"pc");

        // Sections the version lacks: link and shape codes empty (the elements answer with
        // their own), grip values and target descriptions as they were.
        ASSERT_EQ(read.getLinkCodes(1, got), 1);
        EXPECT_STREQ(got[0], version >= 1 ? L"lc" : L"top");
        ASSERT_EQ(read.getShapeCodes(0, got), 1);
        EXPECT_STREQ(got[0], version >= 2 ? L"sc" : L"pave");
        EXPECT_EQ(read.gripPointParamByKey(L"grip") != nullptr, version >= 3);
        EXPECT_EQ(read.gripPointParamByKey(L"oldGrip") != nullptr, version < 3);
        CString description;
        EXPECT_EQ(read.getChangedTargetDescription(L"T", description), version >= 4 ? 1 : 0);
        EXPECT_EQ(read.getChangedTargetDescription(L"oldT", description), version >= 4 ? 0 : 1);
    }
}

TEST(VdRsAppliedSubassemblyFiling, RoundTripsAndRefusesNewerVersionsAndDamage)
{
    VdRsAppliedSubassembly written;
    fill(written);
    VdRsAppliedSubassembly read;
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filing(read), filing(written));
    EXPECT_TRUE(read.isUpdated());

    VdRsAppliedSubassembly other;
    other.addPoint(1, 1, 5, codes({L"x"}));
    other.addParamGripPoints(value(L"g", 2.0), 0);
    const std::vector<std::uint8_t> before = filing(other);
    // Version 6 in front of a layout this class can read.
    vdhost::DwgMemoryFiler six;
    six.setBytes(handBuilt(6));
    // A newer version is answered with eMakeMeProxy rather than a general error, and the record
    // keeps its contents.
    EXPECT_EQ(other.dwgInFields(&six), Acad::eMakeMeProxy);
    EXPECT_EQ(filing(other), before);

    EXPECT_GT(checkRefusedRecordReads(written, other, "applied subassembly"), 0);

    // A point count beyond what the stream holds.
    vdhost::DwgMemoryFiler huge;
    // The stream ends right after a count of 4294967295 points. The read has to fail, but with
    // which error is left open: the check asks only for something other than eOk.
    huge.writeUInt32(5);
    huge.writeHardPointerId(AcDbHardPointerId());
    huge.writeUInt32(0xFFFFFFFFu);
    huge.rewind();
    EXPECT_NE(other.dwgInFields(&huge), Acad::eOk);
    EXPECT_EQ(filing(other), before);
}

// Links and shapes are filed with point numbers, not positions in the list, so which point they
// get back depends on the search. The list holds the numbers 1, 10000, 1, 10000 at indexes 0 to 3,
// which keeps first and last apart for both numbers.
TEST(VdRsAppliedSubassemblyFiling, ReadLinksAndShapesTakeTheFirstPointOfANumberOrTheLast10000)
{
    VdRsAppliedSubassembly written;
    VdRsCorridorPoint* first = written.addPoint(0, 0, 1, codes({}));
    written.addPoint(1, 0, 10000, codes({}));
    VdRsCorridorPoint* second = written.addPoint(2, 0, 1, codes({}));
    written.addPoint(3, 0, 10000, codes({}));
    VdRsAppliedSubassembly elsewhere;
    VdRsCorridorPoint* seven = elsewhere.addPoint(9, 9, 7, codes({}));
    ASSERT_EQ(written.addLink(1, 1, 1, codes({})), 1);
    written.links()[0]->setStartPoint(second); // filed as 1: reads back as the first point 1
    written.links()[0]->setEndPoint(seven);    // filed as 7: reads back as the last 10000
    AcArray<int> corners;
    // The middle corner is filed as 10000 itself and the last one, after setPointAt below, as 7.
    // Read back, they become index 1 and index 3: a direct match takes the first point 10000, the
    // fallback the last.
    for (const int number : {1, 10000, 1})
        corners.append(number);
    ASSERT_EQ(written.addShape(corners, codes({})), 1);
    written.shapes()[0]->setPointAt(2, seven);
    EXPECT_EQ(written.shapes()[0]->points()[0], first);

    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsAppliedSubassembly read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(read.points().length(), 4);
    EXPECT_EQ(read.links()[0]->startPoint(), read.points()[0]);
    EXPECT_EQ(read.links()[0]->endPoint(), read.points()[3]);
    const AcArray<VdRsCorridorPoint*>& readCorners = read.shapes()[0]->points();
    ASSERT_EQ(readCorners.length(), 3);
    EXPECT_EQ(readCorners[0], read.points()[0]);
    EXPECT_EQ(readCorners[1], read.points()[1]); // exactly 10000: the first of that number
    EXPECT_EQ(readCorners[2], read.points()[3]);
    // After reading, lookups walk the points again.
    EXPECT_EQ(read.pointByNumber(8), read.points()[3]);
    // The new point 10000 is now the last one, so the answer for the missing number 8 has to move
    // from index 3 to index 4. An answer remembered from before would be wrong.
    read.addPoint(4, 0, 10000, codes({}));
    EXPECT_EQ(read.pointByNumber(8), read.points()[4]);
}

TEST(VdRsAppliedSubassemblyFiling, WritingReportsTheFilersFailure)
{
    VdRsAppliedSubassembly written;
    fill(written);
    FailingStringFiler filer;
    EXPECT_EQ(written.dwgOutFields(&filer), Acad::eFilerError);
}

TEST(VdRsAppliedSubassemblyFiling, ArchiveCarriesWhatTheInstanceWasGiven)
{
    VdRsAppliedSubassembly written;
    fill(written);
    // Set so that the check after loading means something: the archive does not carry this flag,
    // and the value comes back with 0.
    written.changedParamByKey(L"width")->setRedifined(1);
    const Bytes bytes = storeArchive([&](CArchive& ar) { EXPECT_EQ(written.serialize(ar), 1); });

    // Read into a record with a result of its own: the result stays, the rest is replaced.
    VdRsAppliedSubassembly read;
    read.addPoint(7, 7, 7, codes({}));
    VdRsParamValueMap outputs;
    outputs.SetAt(L"mine", value(L"mine", 1.0));
    read.addParamsOutput(outputs);
    read.addParamChanged(value(L"stale", 1.0), 0);
    read.addParamGripPoints(value(L"staleGrip", 1.0), 0);
    read.setChangedTargetDescription(L"staleT", L"x");
    loadArchive(bytes, [&](CArchive& ar) { EXPECT_EQ(read.serialize(ar), 1); });
    EXPECT_EQ(read.points().length(), 1);
    EXPECT_NE(read.outputParamByKey(L"mine"), nullptr);
    EXPECT_EQ(read.outputParamByKey(L"area"), nullptr);
    EXPECT_EQ(read.changedParamByKey(L"stale"), nullptr);
    ASSERT_NE(read.changedParamByKey(L"width"), nullptr);
    EXPECT_EQ(read.changedParamByKey(L"width")->valueDouble(), 3.5);
    EXPECT_EQ(read.changedParamByKey(L"width")->isRedifined(), 0);
    EXPECT_EQ(read.gripPointParamByKey(L"staleGrip"), nullptr);
    EXPECT_EQ(read.gripPointParamByKey(L"grip")->valueDouble(), 1.25);
    CString description;
    EXPECT_EQ(read.getChangedTargetDescription(L"staleT", description), 0);
    EXPECT_EQ(read.getChangedTargetDescription(L"Цель", description), 1);
    EXPECT_STREQ(description, L"Бровка");
    // The number picks the map to ask: 2 for points, 1 for links, 0 for shapes. The record read
    // has only point 7, so an answer can only come from a loaded override. The last code is
    // compared because point 2 has two.
    for (const auto& [number, code] : {std::pair{2, L"Кромка"}, std::pair{1, L"top"}, std::pair{0, L"pave"}})
    {
        AcArray<CString> got;
        const int found = number == 2 ? read.getPointCodes(number, got)
                          : number == 1 ? read.getLinkCodes(number, got)
                                        : read.getShapeCodes(number, got);
        ASSERT_EQ(found, 1) << number;
        EXPECT_STREQ(got.last(), code) << number;
    }
}

TEST(VdRsAppliedSubassemblyFiling, ArchiveCodeEntriesPutTheCountBeforeTheNumber)
{
    VdRsAppliedSubassembly written;
    written.setPointCodes(3, codes({L"a", L"b"}));
    // In the entry the count of codes, 2, comes before the element number, 3. The two differ, so
    // swapped fields would show. Integers are stored low byte first, hence 02000000 and 03000000.
    const Bytes expected = hex("05000000 00000000 00000000"
                               "01000000 02000000 03000000 FFFEFF01 6100 FFFEFF01 6200"
                               "00000000 00000000 00000000 00000000");
    EXPECT_EQ(storeArchive([&](CArchive& ar) { written.serialize(ar); }), expected);

    // A base key read back is held apart from the (null) base id and written back unchanged.
    Bytes keyed = expected;
    // Byte 4 is the low byte of the integer after the four-byte version, so the key becomes 7.
    keyed[4] = 0x07;
    VdRsAppliedSubassembly read;
    loadArchive(keyed, [&](CArchive& ar) { EXPECT_EQ(read.serialize(ar), 1); });
    Adesk::Int32 key = 0;
    EXPECT_EQ(read.baseSubassemblyKey(key), 1);
    EXPECT_EQ(key, 7);
    EXPECT_TRUE(read.idBaseSubassembly().isNull());
    EXPECT_EQ(read.baseSubassembly(AcDb::kForRead), nullptr);
    EXPECT_EQ(storeArchive([&](CArchive& ar) { read.serialize(ar); }), keyed);
    // Setting an id drops the key that was read, even when the id is null as here.
    read.setBaseSubassemblyId(AcDbObjectId::kNull);
    EXPECT_EQ(read.baseSubassemblyKey(key), 0);
}

TEST(VdRsAppliedSubassemblyFiling, RefusedArchiveRecordsChangeNothing)
{
    VdRsAppliedSubassembly written;
    fill(written);
    const Bytes bytes = storeArchive([&](CArchive& ar) { written.serialize(ar); });
    VdRsAppliedSubassembly kept;
    kept.addParamChanged(value(L"kept", 1.0), 0);
    kept.setPointCodes(8, codes({L"k"}));
    kept.addParamGripPoints(value(L"keptGrip", 1.0), 0);
    kept.setChangedTargetDescription(L"kT", L"kD");
    const std::vector<std::uint8_t> before = filing(kept);

    Bytes newer = bytes;
    newer[0] = 0x06;
    // The refusal is a return value of 0, not an exception, and it comes after the four bytes of
    // the version alone: the rest of the archive is left unread.
    loadArchive(newer, [&](CArchive& ar) {
        EXPECT_EQ(kept.serialize(ar), 0);
        EXPECT_EQ(ar.BytesRemaining(), newer.size() - 4);
    });
    EXPECT_EQ(filing(kept), before);
    // Each proper prefix of at least one byte has to end in an endOfFile exception, wherever the
    // cut falls. Reading straight into the record would leave it half replaced at a late cut.
    for (size_t cut = 1; cut < bytes.size(); ++cut)
        EXPECT_EQ(loadCause(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(cut)),
                            [&](CArchive& ar) { kept.serialize(ar); }),
                  CArchiveException::endOfFile)
            << cut;
    EXPECT_EQ(filing(kept), before);
    // A changed-value count far beyond the bytes left.
    EXPECT_EQ(loadCause(hex("05000000 00000000 FFFFFF7F 00000000"), [&](CArchive& ar) { kept.serialize(ar); }),
              CArchiveException::endOfFile);
    // A parameter value of a newer version inside the record.
    Bytes nestedNewer = hex("05000000 00000000 01000000 01000000 FFFEFF00 00000000 0000000000000000 00000000 "
                            "00000000 FFFEFF00 00000000 00000000 00000000 00000000 00000000");
    // The whole record is refused with 0, as for a newer version of its own, although the outer
    // version 5 is readable.
    loadArchive(nestedNewer, [&](CArchive& ar) { EXPECT_EQ(kept.serialize(ar), 0); });
    EXPECT_EQ(filing(kept), before);
}
} // namespace
} // namespace vdRsAppliedSubassemblyFilingTest
