// The label marker factory: marker numbering from 0x80000000, records kept per marker, copies,
// and filing through the DWG filer, including damaged streams whose record count is too big.

#include "VdRsLabelMarkerFactory.h"

#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace vdRsLabelMarkerFactoryTest
{
namespace
{
// 0x80000000 + offset as the signed 32-bit number that markers are.
long markerAt(long offset)
{
    return static_cast<long>(INT_MIN) + offset;
}

VdStLabelMarkerData record(long marker, int first, int second, int third, double real)
{
    VdStLabelMarkerData data;
    data.marker = static_cast<Adesk::Int32>(marker);
    data.firstValue = first;
    data.secondValue = second;
    data.thirdValue = third;
    data.realValue = real;
    return data;
}

void expectRecord(const VdStLabelMarkerData& data, long marker, int first, int second, int third, double real)
{
    EXPECT_EQ(data.marker, marker);
    EXPECT_EQ(data.firstValue, first);
    EXPECT_EQ(data.secondValue, second);
    EXPECT_EQ(data.thirdValue, third);
    EXPECT_EQ(data.realValue, real);
}

TEST(VdRsLabelMarkerFactory, NumbersMarkersUpwardsAndNeverRepeatsARecordedOne)
{
    VdRsLabelMarkerFactory factory;
    EXPECT_EQ(factory.nextMarker(), -2147483648L);
    EXPECT_EQ(factory.nextMarker(), -2147483647L);

    // Each step: a recorded marker, then the marker handed out next.
    struct Step
    {
        long recorded;
        long next;
    };
    const std::vector<Step> steps{
        {markerAt(0x10), markerAt(0x11)}, // ahead of the counter: the counter moves past it
        {markerAt(0x05), markerAt(0x12)}, // behind the counter: the counter stays
        {markerAt(0x12), markerAt(0x13)}, // the very marker about to be handed out
        {100, 101},                        // a positive marker is ahead of every negative one
        {-5, 102},                         // a negative one behind the counter
    };
    for (const Step& s : steps)
    {
        factory.append(record(s.recorded, 1, 2, 3, 0.5));
        EXPECT_EQ(factory.nextMarker(), s.next) << s.recorded;
        EXPECT_EQ(factory.contains(s.recorded), 1) << s.recorded;
    }

    // Numbering starts again after removeAll, and the records are gone.
    factory.removeAll();
    EXPECT_EQ(factory.contains(markerAt(0x10)), 0);
    EXPECT_EQ(factory.nextMarker(), markerAt(0));
}

TEST(VdRsLabelMarkerFactory, KeepsOneRecordPerMarker)
{
    VdRsLabelMarkerFactory factory;
    factory.append(record(markerAt(3), 1, 2, 3, 4.5));
    factory.append(record(markerAt(3), 7, 8, 9, 1.5)); // replaces the first
    VdStLabelMarkerData found;
    ASSERT_EQ(factory.find(markerAt(3), found), 1);
    expectRecord(found, markerAt(3), 7, 8, 9, 1.5);

    // An absent marker: find leaves the output alone, operator[] inserts a default record
    // whose marker field is 0.
    VdStLabelMarkerData untouched = record(42, 5, 6, 7, 8.0);
    EXPECT_EQ(factory.find(markerAt(9), untouched), 0);
    expectRecord(untouched, 42, 5, 6, 7, 8.0);
    EXPECT_EQ(factory.contains(markerAt(9)), 0);
    expectRecord(factory[markerAt(9)], 0, -1, -1, -1, 0.0);
    EXPECT_EQ(factory.contains(markerAt(9)), 1);
    factory[markerAt(9)].secondValue = 12;
    ASSERT_EQ(factory.find(markerAt(9), found), 1);
    EXPECT_EQ(found.secondValue, 12);
    // operator[] does not move the counter.
    EXPECT_EQ(factory.nextMarker(), markerAt(4));
}

TEST(VdRsLabelMarkerFactory, CopiesTakeTheOwnerOnly)
{
    AcDbXrecord ownerA;
    AcDbXrecord ownerB;
    VdRsLabelMarkerFactory source(&ownerA);
    source.append(record(markerAt(7), 1, 1, 1, 1.0));

    VdRsLabelMarkerFactory copy(source);
    EXPECT_EQ(copy.ownerDbObject(), &ownerA);
    EXPECT_EQ(copy.contains(markerAt(7)), 0);
    EXPECT_EQ(copy.nextMarker(), markerAt(0));

    VdRsLabelMarkerFactory assigned(&ownerB);
    assigned.append(record(markerAt(2), 0, 0, 0, 0.0));
    assigned = source;
    EXPECT_EQ(assigned.ownerDbObject(), &ownerA);
    EXPECT_EQ(assigned.contains(markerAt(2)), 1);
    EXPECT_EQ(assigned.contains(markerAt(7)), 0);
    EXPECT_EQ(assigned.nextMarker(), markerAt(3));
}

TEST(VdRsLabelMarkerFactory, RoundTripsAndReadsItsLadder)
{
    VdRsLabelMarkerFactory source;
    source.append(record(markerAt(1), 10, 11, 12, 0.25));
    source.append(record(markerAt(0), -1, 3, -7, -2.5));
    source.append(record(77, 1, 2, 3, 1e10));
    const long next = source.nextMarker(); // 78
    ASSERT_EQ(next, 78);

    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsLabelMarkerFactory back;
    back.append(record(markerAt(50), 0, 0, 0, 0.0)); // replaced by what is read
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.contains(markerAt(50)), 0);
    VdStLabelMarkerData found;
    ASSERT_EQ(back.find(markerAt(1), found), 1);
    expectRecord(found, markerAt(1), 10, 11, 12, 0.25);
    ASSERT_EQ(back.find(markerAt(0), found), 1);
    expectRecord(found, markerAt(0), -1, 3, -7, -2.5);
    ASSERT_EQ(back.find(77, found), 1);
    expectRecord(found, 77, 1, 2, 3, 1e10);
    EXPECT_EQ(back.nextMarker(), 79); // the stored counter went on past the one handed out

    // Version 0 empties the records and keeps the counter; version 2 changes nothing.
    vdhost::DwgMemoryFiler v2;
    v2.writeUInt32(2);
    v2.writeInt32(0);
    v2.writeInt32(0);
    v2.rewind();
    EXPECT_EQ(back.dwgInFields(&v2), Acad::eMakeMeProxy);
    EXPECT_EQ(back.contains(77), 1);
    EXPECT_EQ(back.nextMarker(), 80);

    vdhost::DwgMemoryFiler v0;
    v0.writeUInt32(0);
    v0.rewind();
    EXPECT_EQ(back.dwgInFields(&v0), Acad::eOk);
    EXPECT_EQ(back.contains(77), 0);
    EXPECT_EQ(back.contains(markerAt(1)), 0);
    EXPECT_EQ(back.nextMarker(), 81);
}

TEST(VdRsLabelMarkerFactory, ADamagedStreamAnswersAFilerErrorAndChangesNothing)
{
    struct DamageCase
    {
        const char* what;
        Adesk::Int32 count;
        int recordsWritten;
        bool cutLastRecord;
    };
    // A huge count would ask for billions of buckets and records if it were believed.
    const std::vector<DamageCase> cases{
        {"huge count", 0x7FFFFFFF, 1, false},
        {"negative count", -1, 0, false},
        {"one record more than stored", 3, 2, false},
        {"last record cut short", 2, 2, true},
    };
    for (const DamageCase& c : cases)
    {
        vdhost::DwgMemoryFiler filer;
        filer.writeUInt32(1);
        filer.writeInt32(static_cast<Adesk::Int32>(markerAt(500)));
        filer.writeInt32(c.count);
        for (int i = 0; i < c.recordsWritten; ++i)
        {
            filer.writeInt32(static_cast<Adesk::Int32>(markerAt(100 + i)));
            filer.writeInt32(1);
            filer.writeInt32(2);
            filer.writeInt32(3);
            if (!(c.cutLastRecord && i + 1 == c.recordsWritten))
                filer.writeDouble(4.0);
        }
        filer.rewind();

        VdRsLabelMarkerFactory factory;
        factory.append(record(markerAt(9), 5, 5, 5, 5.0));
        EXPECT_NE(factory.dwgInFields(&filer), Acad::eOk) << c.what;
        EXPECT_EQ(factory.contains(markerAt(9)), 1) << c.what;
        EXPECT_EQ(factory.contains(markerAt(100)), 0) << c.what;
        EXPECT_EQ(factory.nextMarker(), markerAt(10)) << c.what;
    }

    // The huge count is refused as a filer error before anything is read or sized.
    vdhost::DwgMemoryFiler huge;
    huge.writeUInt32(1);
    huge.writeInt32(0);
    huge.writeInt32(0x7FFFFFFF);
    huge.rewind();
    VdRsLabelMarkerFactory factory;
    EXPECT_EQ(factory.dwgInFields(&huge), Acad::eFilerError);
}
} // namespace
} // namespace vdRsLabelMarkerFactoryTest
