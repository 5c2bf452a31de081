// The stationing of an alignment: its four values, the lists by digit type, regular stations by
// an arbitrary step, and its filing through the DWG filer and an archive, damaged data included.

#include "VdStStationEquations.h"

#include "ArchiveRoundTrip.h"

#include "db/DwgMemoryFiler.h"
#include "db/resbuf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace vdStStationEquationsTest
{
namespace
{
using Value = VdStStationEquation::Value;
using vdhost::DwgMemoryFiler;

// The constructor takes only the two lengths, so the whole stations and the description are set
// afterwards. The implicitly flag stays as the constructor leaves it, and
// appendImplicitlyEquations in fill supplies the record that has it set.
Value equation(double lengthFrom, int wholeFrom, double lengthTo, int wholeTo, const wchar_t* description = L"")
{
    Value value(lengthFrom, lengthTo);
    value.wholeFrom = wholeFrom;
    value.wholeTo = wholeTo;
    value.description = description;
    return value;
}

// The cast takes any int, so the tests can loop over the lists by index and can also ask for types
// outside the enumeration, such as -1 or 1000.
VdSt::StationDelimiterDigitType digit(int type)
{
    return static_cast<VdSt::StationDelimiterDigitType>(type);
}

// A stationing with records in all five lists: tens, hundreds (with a stored implicit equation),
// thousands, ten thousands and hundred thousands.
void fill(VdStStationEquations& stationing)
{
    // The start of 12.5 explains the odd lengths below: station = 12.5 + length, so 387.5 is
    // station 400 (4 hundreds), 1987.5 is 2000 (2 thousands) and 99987.5 is 100000 (1 hundred
    // thousand). The set comes first so that the lengths appended below lie within the 250000 of
    // the alignment.
    stationing.set(12.5, VdSt::kStationIncreasing, 250000.0, 1);
    // A failed ASSERT leaves only this helper, not the test that called it, so a test would carry
    // on with a partly filled stationing and report further failures.
    ASSERT_EQ(stationing[digit(0)].append(equation(40, 5, 55, 6, L"Сдвижка")), 1);
    ASSERT_EQ(stationing[digit(1)].append(equation(387.5, 4, 537.5, 5)), 1);
    ASSERT_EQ(stationing[digit(1)].append(equation(887.5, 9, 987.5, 10, L"Мост")), 1);
    // Adds one record to the two above. It lands between them, at index 1, so this list holds
    // three records, and the tests rely on both the count and the position.
    ASSERT_EQ(stationing[digit(1)].appendImplicitlyEquations(), 1);
    ASSERT_EQ(stationing[digit(2)].append(equation(1987.5, 2, 2987.5, 3, L"a\tb")), 1);
    ASSERT_EQ(stationing[digit(3)].append(equation(9987.5, 1, 30000, 2)), 1);
    ASSERT_EQ(stationing[digit(4)].append(equation(99987.5, 1, 150000, 2)), 1);
}

// Compares the doubles exactly: copying and filing must carry the values over bit for bit, so a
// tolerance would hide a loss.
void expectSameLists(const VdStStationEquations& actual, const VdStStationEquations& expected)
{
    for (int type = 0; type < VdStStationEquations::kListCount; ++type)
    {
        const VdStStationEquation& a = actual[digit(type)];
        const VdStStationEquation& e = expected[digit(type)];
        EXPECT_EQ(a.delimiterDigit(), e.delimiterDigit());
        // A copied or loaded list must point to the stationing that now holds it. A pointer
        // carried over from the source would make it answer with another object's start, order and
        // length.
        EXPECT_EQ(a.parent(), &actual);
        // Fatal on purpose: the loop below indexes both lists by the actual count, and with
        // unequal counts it would read past the end of the shorter one.
        ASSERT_EQ(a.count(), e.count()) << "type " << type;
        for (int i = 0; i < a.count(); ++i)
        {
            EXPECT_EQ(a.at(i).lengthFrom, e.at(i).lengthFrom);
            EXPECT_EQ(a.at(i).wholeFrom, e.at(i).wholeFrom);
            EXPECT_EQ(a.at(i).lengthTo, e.at(i).lengthTo);
            EXPECT_EQ(a.at(i).wholeTo, e.at(i).wholeTo);
            EXPECT_EQ(a.at(i).implicitly, e.at(i).implicitly);
            EXPECT_EQ(a.at(i).description, e.at(i).description);
        }
    }
}

TEST(VdStStationEquations, NewSetCopiedAndListedByDigitType)
{
    VdStStationEquations stationing;
    EXPECT_EQ(stationing.startStation(), 0.0);
    EXPECT_EQ(stationing.stationOrder(), VdSt::kStationIncreasing);
    EXPECT_EQ(stationing.length(), 0.0);
    EXPECT_EQ(stationing.useEquations(), 0);
    for (int type = 0; type < VdStStationEquations::kListCount; ++type)
    {
        EXPECT_EQ(stationing[digit(type)].delimiterDigit(), type);
        EXPECT_EQ(stationing.at(digit(type)).parent(), &stationing);
        EXPECT_EQ(stationing[digit(type)].count(), 0);
    }
    // A type outside 0 to 4 gives the hundreds list, and the addresses are compared to show that
    // it is that very list and not an equal copy.
    for (int outside : {-1, 5, 7, 1000})
        EXPECT_EQ(&stationing[digit(outside)], &stationing[digit(1)]) << outside;

    // When decreasing, station = start - length: the end is 1000 - 300 = 700, and length 120 is
    // station 880 and back again.
    stationing.set(1000.0, VdSt::kStationDecreasing, 300.0, 1);
    EXPECT_DOUBLE_EQ(stationing.endStation(), 700.0);
    EXPECT_DOUBLE_EQ(stationing.lengthToStation(120.0), 880.0);
    EXPECT_DOUBLE_EQ(stationing.stationToLength(880.0), 120.0);
    // Nothing was set on the list itself. It answers with the start, end and order of the
    // stationing that owns it.
    EXPECT_DOUBLE_EQ(stationing[digit(1)].startStation(), 1000.0);
    EXPECT_DOUBLE_EQ(stationing[digit(1)].endStation(), 700.0);
    EXPECT_EQ(stationing[digit(1)].stationOrder(), VdSt::kStationDecreasing);
    // Increasing from a negative start: the end is -50 + 300 = 250, and station 0 lies 50 along
    // the alignment.
    stationing.set(-50.0, VdSt::kStationIncreasing, 300.0, 0);
    EXPECT_DOUBLE_EQ(stationing.endStation(), 250.0);
    EXPECT_DOUBLE_EQ(stationing.stationToLength(0.0), 50.0);

    VdStStationEquations original;
    fill(original);
    const VdStStationEquations copy(original);
    EXPECT_EQ(copy.startStation(), 12.5);
    EXPECT_EQ(copy.length(), 250000.0);
    EXPECT_EQ(copy.useEquations(), 1);
    expectSameLists(copy, original);
    VdStStationEquations assigned;
    assigned = original;
    expectSameLists(assigned, original);
    // Emptying the assigned stationing must leave the original's three hundreds records alone,
    // which shows that assignment copies the records and does not share them.
    assigned.removeAll();
    for (int type = 0; type < VdStStationEquations::kListCount; ++type)
        EXPECT_EQ(assigned[digit(type)].count(), 0);
    EXPECT_EQ(original[digit(1)].count(), 3);
}

TEST(VdStStationEquations, RegularStationsByAStep)
{
    // Each expected row is the start, the lengths at which the station is a multiple of 100, and
    // the end. From 1234 decreasing, 1200 is reached after 34, but increasing, 1300 is reached
    // after 66. The negative starts show that rounding goes in the direction of travel: from -150
    // both -100 and -200 are 50 away. In the last row the start is itself a multiple, and length 0
    // is still listed only once.
    const struct
    {
        double start;
        VdSt::StationOrderType order;
        double length;
        std::vector<double> lengths;
    } cases[] = {
        {1234, VdSt::kStationDecreasing, 300, {0, 34, 134, 234, 300}},
        {1234, VdSt::kStationIncreasing, 300, {0, 66, 166, 266, 300}},
        {-150, VdSt::kStationIncreasing, 200, {0, 50, 150, 200}},
        {-150, VdSt::kStationDecreasing, 200, {0, 50, 150, 200}},
        {200, VdSt::kStationIncreasing, 250, {0, 100, 200, 250}},
    };
    for (const auto& c : cases)
    {
        VdStStationEquations stationing;
        stationing.set(c.start, c.order, c.length, 1);
        AcGeDoubleArray lengths;
        ASSERT_EQ(stationing.getStationLength(lengths, 100.0, 0, 0.0), 1);
        EXPECT_EQ(std::vector<double>(lengths.begin(), lengths.end()), c.lengths) << c.start << " " << c.order;
    }

    VdStStationEquations stationing;
    stationing.set(1234.0, VdSt::kStationDecreasing, 300.0, 1);
    AcGeDoubleArray lengths;
    // With the flag at 1, intermediate points every 40 are added and marked by a negative length.
    // They are counted anew from each whole station: 34 + 40 = 74 and 114, then 134 starts again.
    // None is listed before the first whole station at 34, and 234 + 80 = 314 is dropped because
    // it lies past the end at 300.
    ASSERT_EQ(stationing.getStationLength(lengths, 100.0, 1, 40.0), 1);
    EXPECT_EQ(std::vector<double>(lengths.begin(), lengths.end()),
              (std::vector<double>{0, 34, -74, -114, 134, -174, -214, 234, -274, 300}));
    int whole = 0;
    double rest = 0.0;
    // Length 34 is station 1234 - 34 = 1200, which is 12 whole steps of 100 with nothing left
    // over.
    ASSERT_EQ(stationing.externalStation(34.0, whole, rest, 100.0), 1);
    EXPECT_EQ(whole, 12);
    EXPECT_EQ(rest, 0.0);
    // Length 84 is station 1150. By a step of 20 that is 57 whole steps, 1140, and a rest of 10.
    ASSERT_EQ(stationing.externalStation(84.0, whole, rest, 20.0), 1);
    EXPECT_EQ(whole, 57);
    EXPECT_NEAR(rest, 10.0, 1e-9);
    // The station here is a hair under 1200, so plain rounding down would give 11 and a rest of
    // almost 100. The tolerance snaps it to 12 and a rest of exactly 0.
    ASSERT_EQ(stationing.externalStation(34.0 + 1e-12, whole, rest, 100.0), 1);
    EXPECT_EQ(whole, 12) << "within the tolerance of the next whole station";
    EXPECT_EQ(rest, 0.0);

    // Steps that would never end are refused and leave the lengths alone.
    for (double step : {0.0, -100.0, std::nan("")})
    {
        // NaN is listed beside zero and a negative step because it compares false with everything,
        // so a check written as step <= 0 would let it through.
        EXPECT_EQ(stationing.getStationLength(lengths, step, 0, 0.0), 0) << step;
        EXPECT_EQ(stationing.externalStation(10.0, whole, rest, step), 0) << step;
    }
    // The intermediate step must be positive as well, but only when the flag asks for it: the
    // cases above pass 0.0 with the flag at 0 and succeed.
    EXPECT_EQ(stationing.getStationLength(lengths, 100.0, 1, 0.0), 0);
    // These are the ten lengths of the last successful call, so a refusal neither clears the array
    // nor adds to it.
    EXPECT_EQ(lengths.length(), 10);
    // So is a stationing too long to list.
    stationing.set(0.0, VdSt::kStationIncreasing, 1e300, 0);
    // A length of 1e300 by a step of 100 would mean about 1e298 stations, far more than an int can
    // count or memory can hold.
    EXPECT_EQ(stationing.getStationLength(lengths, 100.0, 0, 0.0), 0);
    EXPECT_EQ(lengths.length(), 10);
}

TEST(VdStStationEquations, DwgFilingRoundTripsAllFiveLists)
{
    VdStStationEquations original;
    fill(original);
    DwgMemoryFiler filer;
    ASSERT_EQ(original.dwgOutFields(&filer), Acad::eOk);

    VdStStationEquations read;
    // The target starts with a different order, length and use flag, and with a record of its own,
    // so any value the reading failed to replace would show up below.
    read.set(0.0, VdSt::kStationDecreasing, 1.0, 0);
    ASSERT_EQ(read[digit(2)].append(equation(0.0, 0, 0.5, 0)), 1) << "replaced by the reading";
    filer.rewind();
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    // The reader must take exactly what the writer put down. In a drawing, a value too few or too
    // many would shift everything that follows.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(read.startStation(), 12.5);
    EXPECT_EQ(read.stationOrder(), VdSt::kStationIncreasing);
    EXPECT_EQ(read.length(), 250000.0);
    EXPECT_EQ(read.useEquations(), 0) << "the use flag is not filed";
    expectSameLists(read, original);

    // The conversions of what was read are those of the original.
    read.set(12.5, VdSt::kStationIncreasing, 250000.0, 1);
    // The lengths fall before the first equation, inside it (450), on its far end (537.5), inside
    // the last one (900) and beyond them all.
    for (double length : {0.0, 100.0, 450.0, 537.5, 900.0, 5000.0})
    {
        int wholeRead = 0, wholeOriginal = 0;
        double restRead = 0.0, restOriginal = 0.0;
        ASSERT_EQ(read[digit(1)].externalStation(length, wholeRead, restRead), 1);
        ASSERT_EQ(original[digit(1)].externalStation(length, wholeOriginal, restOriginal), 1);
        EXPECT_EQ(wholeRead, wholeOriginal) << length;
        EXPECT_EQ(restRead, restOriginal) << length;
    }

    // A list assigned into another's place keeps its own digit type, through the file too.
    VdStStationEquations swapped;
    fill(swapped);
    // The hundreds list now holds the single record of the tens list. Only the records move: if
    // the type came along, two lists would be filed under the same type.
    swapped[digit(1)] = original[digit(0)];
    ASSERT_EQ(swapped[digit(1)].delimiterDigit(), VdSt::kDelimiterDigit1);
    DwgMemoryFiler swappedFiler;
    ASSERT_EQ(swapped.dwgOutFields(&swappedFiler), Acad::eOk);
    swappedFiler.rewind();
    VdStStationEquations swappedRead;
    ASSERT_EQ(swappedRead.dwgInFields(&swappedFiler), Acad::eOk);
    EXPECT_EQ(swappedRead[digit(1)].delimiterDigit(), VdSt::kDelimiterDigit1);
    ASSERT_EQ(swappedRead[digit(1)].count(), 1);
    EXPECT_EQ(swappedRead[digit(1)].at(0).description, CString(L"Сдвижка"));
    // The same serialize call writes or reads depending on the direction of the archive, so this
    // lambda and the one that loads look alike.
    const Bytes swappedBytes = storeArchive([&](CArchive& ar) { EXPECT_EQ(swapped.serialize(ar), 1); });
    VdStStationEquations swappedLoaded;
    loadArchive(swappedBytes, [&](CArchive& ar) { EXPECT_EQ(swappedLoaded.serialize(ar), 1); });
    expectSameLists(swappedLoaded, swapped);

    // One list files on its own as well.
    DwgMemoryFiler listFiler;
    ASSERT_EQ(original[digit(1)].dwgOutFields(&listFiler), Acad::eOk);
    // This list belongs to no stationing, so reading must take its type and records from the filer
    // alone, without a parent.
    VdStStationEquation list;
    listFiler.rewind();
    ASSERT_EQ(list.dwgInFields(&listFiler), Acad::eOk);
    EXPECT_EQ(list.delimiterDigit(), VdSt::kDelimiterDigit2);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.at(2).description, CString(L"Мост"));
    EXPECT_EQ(list.at(1).implicitly, 1);
}

// The stationing's head and the start of the first list, as a drawing holds them.
void writeHead(DwgMemoryFiler& filer, Adesk::UInt8 order = 0)
{
    // The order is a single byte here, while the archive form holds it as a 4-byte int. The use
    // flag has no place in either.
    filer.writeDouble(0.0);
    filer.writeUInt8(order);
    filer.writeDouble(1000.0);
}

void writeRecord(DwgMemoryFiler& filer, const wchar_t* description = L"")
{
    // The sequence and widths must match what dwgInFields reads: length and whole station from,
    // length and whole station to, the implicit flag, then the description.
    filer.writeDouble(100.0);
    filer.writeInt32(1);
    filer.writeDouble(200.0);
    filer.writeInt32(2);
    filer.writeBoolean(false);
    filer.writeString(description);
}

void writeEmptyList(DwgMemoryFiler& filer, int type)
{
    // An empty list still files its type and a zero count, because the reader expects all five
    // lists.
    filer.writeUInt8(static_cast<Adesk::UInt8>(type));
    filer.writeInt32(0);
}

TEST(VdStStationEquations, DamagedDrawingDataFailsAndChangesNothing)
{
    const struct
    {
        const char* what;
        void (*write)(DwgMemoryFiler&);
    } cases[] = {
        {"a count far beyond the data",
         [](DwgMemoryFiler& filer) {
             writeHead(filer);
             filer.writeUInt8(0);
             filer.writeInt32(INT_MAX);
             writeRecord(filer);
         }},
        {"a negative count",
         [](DwgMemoryFiler& filer) {
             writeHead(filer);
             filer.writeUInt8(0);
             filer.writeInt32(-1);
         }},
        {"a digit type beyond 4",
         [](DwgMemoryFiler& filer) {
             writeHead(filer);
             writeEmptyList(filer, 9);
         }},
        {"an order that is neither increasing nor decreasing",
         [](DwgMemoryFiler& filer) {
             // All five lists are sound here, so the order of 7 is the only thing that can make
             // the reading fail.
             writeHead(filer, 7);
             for (int type = 0; type < 5; ++type)
                 writeEmptyList(filer, type);
         }},
        {"the data ending inside a list",
         [](DwgMemoryFiler& filer) {
             // The first list is whole and the second promises two records but holds one. A reader
             // that replaced the lists as it went would already have lost the old tens list by
             // then.
             writeHead(filer);
             writeEmptyList(filer, 0);
             filer.writeUInt8(1);
             filer.writeInt32(2);
             writeRecord(filer);
         }},
    };
    for (const auto& c : cases)
    {
        VdStStationEquations stationing;
        fill(stationing);
        const VdStStationEquations before(stationing);
        DwgMemoryFiler filer;
        c.write(filer);
        filer.rewind();
        EXPECT_NE(stationing.dwgInFields(&filer), Acad::eOk) << c.what;
        EXPECT_EQ(stationing.startStation(), 12.5) << c.what;
        EXPECT_EQ(stationing.length(), 250000.0) << c.what;
        expectSameLists(stationing, before);
    }

    // A description longer than a record holds is cut to 255 characters.
    const CString longText(L'щ', 400);
    DwgMemoryFiler filer;
    writeHead(filer);
    filer.writeUInt8(0);
    filer.writeInt32(1);
    writeRecord(filer, longText);
    // The other four lists follow the long text, so the reading succeeds only if the whole string
    // is consumed before it is cut. Stopping after 255 characters would leave the filer in the
    // middle of the text.
    for (int type = 1; type < 5; ++type)
        writeEmptyList(filer, type);
    filer.rewind();
    VdStStationEquations stationing;
    ASSERT_EQ(stationing.dwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(stationing[digit(0)].count(), 1);
    EXPECT_EQ(stationing[digit(0)].at(0).description, longText.Left(255));
}

TEST(VdStStationEquations, ArchiveRoundTripsAllFiveLists)
{
    VdStStationEquations original;
    fill(original);
    // Decreasing is stored as 1 and differs from the order of a new stationing, so an order that
    // was not written or not read would be noticed.
    original.set(12.5, VdSt::kStationDecreasing, 250000.0, 1);
    const Bytes bytes = storeArchive([&](CArchive& ar) { EXPECT_EQ(original.serialize(ar), 1); });
    // Head: 8 + 4 + 8 bytes, then per list 4 + 4 bytes and the records.
    ASSERT_GT(bytes.size(), 20u + 5u * 8u);

    VdStStationEquations read;
    loadArchive(bytes, [&](CArchive& ar) { EXPECT_EQ(read.serialize(ar), 1); });
    EXPECT_EQ(read.startStation(), 12.5);
    EXPECT_EQ(read.stationOrder(), VdSt::kStationDecreasing);
    EXPECT_EQ(read.length(), 250000.0);
    expectSameLists(read, original);

    // The layout: the start as a double, the order as a 4-byte int, the length as a double.
    const Bytes head(bytes.begin(), bytes.begin() + 20);
    double start = 0.0;
    int order = 0;
    std::memcpy(&start, head.data(), 8);
    std::memcpy(&order, head.data() + 8, 4);
    EXPECT_EQ(start, 12.5);
    EXPECT_EQ(order, 1);
}

// A damaged archive throws or answers 0, and either way the stationing keeps everything it
// had: its start, order and length and all five lists.
TEST(VdStStationEquations, DamagedArchivesThrowOrAnswerZeroAndChangeNothing)
{
    // The operand types choose the widths: 0.0 writes 8 bytes and an int writes 4. Writing 0 in
    // place of 0.0 would shift the rest of the data.
    auto head = [](CArchive& ar, int order = 0) { ar << 0.0 << order << 1000.0; };
    // One whole list: type, count and a single record. The implicit flag is an int here, not the
    // boolean that the DWG filer takes.
    auto list = [](CArchive& ar, int type) { ar << type << 1 << 100.0 << 1 << 200.0 << 2 << 0 << CString(L"Отметка"); };
    VdStStationEquations before;
    fill(before);
    // Set after fill, which leaves the order increasing. Start, order and length now all differ
    // from the damaged heads that hold 0.0, order 0 and 1000.0, so a head taken over too early
    // shows.
    before.set(12.5, VdSt::kStationDecreasing, 250000.0, 1);
    auto expectAsBefore = [&](const VdStStationEquations& stationing, const char* what)
    {
        // Adds the name of the case to failures reported from within expectSameLists, which does
        // not know it.
        SCOPED_TRACE(what);
        EXPECT_EQ(stationing.startStation(), 12.5);
        EXPECT_EQ(stationing.stationOrder(), VdSt::kStationDecreasing);
        EXPECT_EQ(stationing.length(), 250000.0);
        expectSameLists(stationing, before);
    };

    const struct
    {
        const char* what;
        // These lambdas capture head and list, so they cannot convert to the plain function
        // pointers that the drawing cases use.
        std::function<void(CArchive&)> write;
        int cause;
    } throwing[] = {
        // A count that the remaining bytes cannot hold throws before anything is made.
        {"a huge count",
         [&](CArchive& ar) {
             head(ar);
             ar << 0 << INT_MAX << 100.0 << 1 << 200.0 << 2 << 0 << CString(L"x");
         },
         CArchiveException::endOfFile},
        {"a negative count",
         [&](CArchive& ar) {
             head(ar);
             ar << 0 << -3;
         },
         CArchiveException::badIndex},
        {"a record cut short",
         [&](CArchive& ar) {
             head(ar);
             ar << 0 << 1 << 100.0;
         },
         CArchiveException::endOfFile},
        {"the last list cut short after four whole ones",
         [&](CArchive& ar) {
             // Four lists load before the fifth runs out, so nothing may be handed to the
             // stationing until the last one has been read.
             head(ar);
             for (int type = 0; type < 4; ++type)
                 list(ar, type);
             ar << 4 << 2 << 100.0;
         },
         CArchiveException::endOfFile},
    };
    for (const auto& c : throwing)
    {
        VdStStationEquations stationing(before);
        EXPECT_EQ(loadCause(storeArchive(c.write), [&](CArchive& ar) { stationing.serialize(ar); }), c.cause)
            << c.what;
        expectAsBefore(stationing, c.what);
    }

    // A list of an unknown digit type, or an unknown order, answers 0.
    const struct
    {
        const char* what;
        int order;
        std::vector<int> types;
    } refused[] = {
        {"a list of type 9", 0, {0, 1, 9, 3, 4}},
        {"the last list of type -1", 1, {0, 1, 2, 3, -1}},
        {"order 5", 5, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : refused)
    {
        // Each archive is complete and has a single wrong value, so the answer of 0 comes from
        // that value and not from missing data.
        const Bytes bytes = storeArchive([&](CArchive& ar) {
            head(ar, c.order);
            for (int type : c.types)
                list(ar, type);
        });
        VdStStationEquations read(before);
        loadArchive(bytes, [&](CArchive& ar) { EXPECT_EQ(read.serialize(ar), 0); });
        expectAsBefore(read, c.what);
        // One list alone keeps its records as well.
        if (c.order == 0)
        {
            // The data here does not depend on the case, so the condition lets this part run just
            // once, for the first case. The list's own serialize must refuse type 9 and keep its
            // three records.
            VdStStationEquations one(before);
            const Bytes listBytes = storeArchive([&](CArchive& ar) { list(ar, 9); });
            loadArchive(listBytes, [&](CArchive& ar) { EXPECT_EQ(one[digit(1)].serialize(ar), 0); });
            expectSameLists(one, before);
        }
    }

    // A long description is cut to 255 characters.
    const CString longText(L'ы', 300);
    const Bytes bytes = storeArchive([&](CArchive& ar) {
        head(ar);
        // The implicit flag is 1 here so that it can be checked next to the cut description, and
        // the four empty lists that follow must still load from the right place.
        ar << 0 << 1 << 100.0 << 1 << 200.0 << 2 << 1 << longText;
        for (int type = 1; type < 5; ++type)
            ar << type << 0;
    });
    VdStStationEquations read;
    loadArchive(bytes, [&](CArchive& ar) { EXPECT_EQ(read.serialize(ar), 1); });
    ASSERT_EQ(read[digit(0)].count(), 1);
    EXPECT_EQ(read[digit(0)].at(0).description, longText.Left(255));
    EXPECT_EQ(read[digit(0)].at(0).implicitly, 1);
}
} // namespace
} // namespace vdStStationEquationsTest
