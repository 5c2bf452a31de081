// The label generator: its range test over the stations a derived generator offers, copies
// and owners, and filing through the DWG filer with its version ladder.

#include "VdRsLabelGenerator.h"

#include "AbortRecorder.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"

#include <gtest/gtest.h>

#include <vector>

namespace vdRsLabelGeneratorTest
{
namespace
{
// The stations where a generator that repeats labels every `step` along an object of the
// given length puts them: the multiples of the step from 0 to the length that the range
// test accepts (as the alignment's station labels are placed).
std::vector<double> generatedStations(const VdRsLabelGenerator& generator, double length)
{
    std::vector<double> stations;
    const double step = generator.step();
    for (int i = 0; i * step <= length; ++i)
        if (generator.isValueValid(i * step))
            stations.push_back(i * step);
    return stations;
}

struct RangeCase
{
    int useStart;
    double start;
    int useEnd;
    double end;
    double step;
    std::vector<double> expected; // by hand, along an object 500 long
};

TEST(VdRsLabelGenerator, PlacesLabelsAtTheStationsOfItsRangeAndNoOthers)
{
    VdRsLabelGenerator fresh;
    EXPECT_STREQ(fresh.name(), L"");
    EXPECT_EQ(fresh.visibility(), 1);
    EXPECT_TRUE(fresh.styleId().isNull());
    EXPECT_EQ(fresh.useStart(), 1);
    EXPECT_EQ(fresh.useEnd(), 1);
    EXPECT_EQ(fresh.start(), 0.0);
    EXPECT_EQ(fresh.end(), 0.0);
    EXPECT_EQ(fresh.step(), 100.0);

    const std::vector<RangeCase> cases{
        // No limits: every station of the object, whatever start and end say.
        {1, 0, 1, 0, 100, {0, 100, 200, 300, 400, 500}},
        {1, 250, 1, 120, 100, {0, 100, 200, 300, 400, 500}},
        // Start limit only, inclusive: a station on the limit counts.
        {0, 200, 1, 0, 100, {200, 300, 400, 500}},
        {0, 150, 1, 0, 100, {200, 300, 400, 500}},
        // End limit only, inclusive.
        {1, 0, 0, 300, 100, {0, 100, 200, 300}},
        {1, 0, 0, 299.9, 100, {0, 100, 200}},
        // Both limits and a finer step.
        {0, 120, 0, 260, 40, {120, 160, 200, 240}},
        {0, 100, 0, 100, 50, {100}},
        // A range that lies outside the object or is reversed gives no label.
        {0, 600, 1, 0, 100, {}},
        {0, 300, 0, 200, 100, {}},
    };
    for (const RangeCase& c : cases)
    {
        VdRsLabelGenerator generator;
        generator.setUseStart(c.useStart);
        generator.setStart(c.start);
        generator.setUseEnd(c.useEnd);
        generator.setEnd(c.end);
        generator.setStep(c.step);
        EXPECT_EQ(generatedStations(generator, 500.0), c.expected)
            << c.useStart << " " << c.start << " " << c.useEnd << " " << c.end << " " << c.step;
    }

    // Just inside and just outside each limit.
    VdRsLabelGenerator limits;
    limits.setUseStart(0);
    limits.setStart(50);
    limits.setUseEnd(0);
    limits.setEnd(200);
    for (const auto& [value, valid] : std::vector<std::pair<double, int>>{
             {49.9, 0}, {50, 1}, {200, 1}, {200.1, 0}, {-1e20, 0}, {1e20, 0}})
        EXPECT_EQ(limits.isValueValid(value), valid) << value;
    limits.setUseEnd(1);
    EXPECT_EQ(limits.isValueValid(1e20), 1);
    EXPECT_EQ(limits.isValueValid(49.9), 0);
}

TEST(VdRsLabelGenerator, CopiesTakeTheFieldsButNotTheOwner)
{
    AcDbXrecord ownerA;
    AcDbXrecord ownerB;
    VdRsLabelGenerator source(&ownerA);
    source.setName(L"Пикеты");
    source.setVisibility(0);
    source.setStyleId(AcDbObjectId::kNull);
    source.setUseStart(0);
    source.setStart(10);
    source.setUseEnd(0);
    source.setEnd(90);
    source.setStep(20);

    VdRsLabelGenerator copy(source);
    EXPECT_EQ(copy.ownerDbObject(), nullptr);
    VdRsLabelGenerator assigned(&ownerB);
    assigned = source;
    EXPECT_EQ(assigned.ownerDbObject(), &ownerB);
    for (const VdRsLabelGenerator* g : {&copy, &assigned})
    {
        EXPECT_STREQ(g->name(), L"Пикеты");
        EXPECT_EQ(g->visibility(), 0);
        EXPECT_EQ(g->useStart(), 0);
        EXPECT_EQ(g->start(), 10.0);
        EXPECT_EQ(g->useEnd(), 0);
        EXPECT_EQ(g->end(), 90.0);
        EXPECT_EQ(g->step(), 20.0);
    }
}

TEST(VdRsLabelGenerator, ChangesAssertWriteAccessOnTheOwner)
{
    AcDbDatabase db;
    AcDbObjectId id;
    auto* record = new AcDbXrecord;
    ASSERT_EQ(db.addAcDbObject(id, record), Acad::eOk);
    record->close();

    AbortRecorder aborts;
    {
        AcDbObjectPointer<AcDbXrecord> read(id, AcDb::kForRead);
        VdRsLabelGenerator generator(read.object());
        EXPECT_EQ(generator.step(), 100.0);
        EXPECT_TRUE(aborts.messages().empty());
        generator.setStep(5);
    }
    EXPECT_EQ(aborts.messages().size(), 1u);
}

TEST(VdRsLabelGenerator, RoundTripsAndReadsItsLadder)
{
    AcDbDatabase db;
    const AcDbObjectId style = db.namedObjectsDictionaryId();
    VdRsLabelGenerator source;
    source.setName(L"Главные пикеты");
    source.setVisibility(0);
    source.setStyleId(style);
    source.setUseStart(0);
    source.setUseEnd(0);
    source.setStart(-12.5);
    source.setEnd(1234.25);
    source.setStep(20);

    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsLabelGenerator back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_STREQ(back.name(), L"Главные пикеты");
    EXPECT_EQ(back.visibility(), 0);
    EXPECT_EQ(back.styleId(), style);
    EXPECT_EQ(back.useStart(), 0);
    EXPECT_EQ(back.useEnd(), 0);
    EXPECT_EQ(back.start(), -12.5);
    EXPECT_EQ(back.end(), 1234.25);
    EXPECT_EQ(back.step(), 20.0);

    // Version 1 had no visibility: a new generator read from it stays visible.
    vdhost::DwgMemoryFiler v1;
    v1.writeUInt32(1);
    v1.writeString(L"Старый");
    v1.writeHardPointerId(style);
    v1.writeBoolean(false);
    v1.writeBoolean(true);
    v1.writeDouble(5);
    v1.writeDouble(7);
    v1.writeDouble(2.5);
    v1.rewind();
    VdRsLabelGenerator old;
    ASSERT_EQ(old.dwgInFields(&v1), Acad::eOk);
    EXPECT_STREQ(old.name(), L"Старый");
    EXPECT_EQ(old.visibility(), 1);
    EXPECT_EQ(old.styleId(), style);
    EXPECT_EQ(old.useStart(), 0);
    EXPECT_EQ(old.useEnd(), 1);
    EXPECT_EQ(old.start(), 5.0);
    EXPECT_EQ(old.end(), 7.0);
    EXPECT_EQ(old.step(), 2.5);

    // Version 0 reads nothing; version 3 is refused; both leave the generator as it was.
    for (const auto& [version, status] :
         std::vector<std::pair<Adesk::UInt32, Acad::ErrorStatus>>{{0, Acad::eOk}, {3, Acad::eMakeMeProxy}})
    {
        vdhost::DwgMemoryFiler v;
        v.writeUInt32(version);
        v.writeString(L"лишнее");
        v.rewind();
        VdRsLabelGenerator kept(back);
        EXPECT_EQ(kept.dwgInFields(&v), status) << version;
        EXPECT_STREQ(kept.name(), L"Главные пикеты");
        EXPECT_EQ(kept.step(), 20.0);
    }
}
} // namespace
} // namespace vdRsLabelGeneratorTest
