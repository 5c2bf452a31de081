// The corridor data of an alignment as the drawing load uses it: intervals appended along the
// plan with numbers never reused and unique names, intervals taking their assembly's targets,
// deep copies owned by the copy, and the surface and slope descriptions' unique names and
// covered intervals kept in station order.

#include "CorridorLoadTest.h"

#include "VdDbCorridorData.h"
#include "VdRsCorridorInterval.h"
#include "VdRsCorridorSlopeDescription.h"
#include "VdRsCorridorSurfaceDescription.h"
#include "VdRsTarget.h"

#include <cmath>
#include <vector>

namespace vdDbCorridorDataTest
{
namespace
{
class CorridorDataTest : public CorridorDataRoadTest
{
protected:
    // Three intervals numbered 1, 2, 3 covering 0-50, 50-120 and 120-200.
    void threeIntervals()
    {
        const double ends[] = {50.0, 120.0, 200.0};
        for (double end : ends)
        {
            VdRsCorridorInterval* interval = data->appendInterval();
            ASSERT_NE(interval, nullptr);
            interval->setStationEnd(end);
        }
    }

    static std::vector<CString> targetKeys(const VdRsCorridorInterval& interval)
    {
        std::vector<CString> keys;
        for (const VdRsTarget* target : interval.targets())
            keys.push_back(target->key());
        return keys;
    }
};

TEST_F(CorridorDataTest, IntervalsFollowThePlanWithNewNumbersAndUniqueNames)
{
    VdRsCorridorInterval* first = data->appendInterval();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->stationStart(), 0.0);
    EXPECT_EQ(first->stationEnd(), 200.0);
    EXPECT_EQ(first->number(), 1u);
    EXPECT_STREQ(first->name(), L"Интервал");
    EXPECT_EQ(first->ownerDbObject(), data.get());
    VdRsCorridorInterval* second = data->appendInterval();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->stationStart(), 200.0);
    EXPECT_EQ(second->stationEnd(), 200.0);
    EXPECT_EQ(second->number(), 2u);
    EXPECT_STREQ(second->name(), L"Интервал (1)");
    EXPECT_STREQ(data->appendInterval()->name(), L"Интервал (2)");
    // Renaming skips the interval itself: its own name stays as it is.
    first->setName(L"Интервал");
    EXPECT_STREQ(first->name(), L"Интервал");
    second->setName(L"Интервал");
    EXPECT_STREQ(second->name(), L"Интервал (1)");
    EXPECT_EQ(data->intervalByNumber(2), second);
    EXPECT_EQ(data->intervalByNumber(7), nullptr);
}

// Inserting beside an interval copies it whole (assembly, targets) as a zero-length interval at
// its start or end with the next number and a new unique name; splitting makes the part before
// the station the new interval, the split one keeping its number. Bad indexes and stations
// outside the interval change nothing.
TEST_F(CorridorDataTest, IntervalsInsertedAndSplitAreCopiesWithNewNumbers)
{
    const AcDbObjectId assembly = addAssembly(AcGePoint2d(0.0, 0.0));
    addSubassembly(L"Lane", assembly, link({}, 0, 0), L"Полоса");
    threeIntervals();
    data->intervalAt(1)->setAssemblyId(assembly);
    data->intervalAt(1)->setName(L"Своё");

    struct Station
    {
        unsigned long number;
        double start, end;
    };
    const auto stations = [&]
    {
        std::vector<Station> result;
        for (int i = 0; i < data->intervalCount(); ++i)
        {
            const VdRsCorridorInterval* interval = data->intervalAt(i);
            result.push_back({interval->number(), interval->stationStart(), interval->stationEnd()});
        }
        return result;
    };
    const auto expectStations = [&](const std::vector<Station>& expected, const char* step)
    {
        const std::vector<Station> got = stations();
        ASSERT_EQ(got.size(), expected.size()) << step;
        for (size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_EQ(got[i].number, expected[i].number) << step << " " << i;
            EXPECT_EQ(got[i].start, expected[i].start) << step << " " << i;
            EXPECT_EQ(got[i].end, expected[i].end) << step << " " << i;
        }
    };

    VdRsCorridorInterval* before = data->insertIntervalBefore(1);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(data->intervalAt(1), before);
    EXPECT_STREQ(before->name(), L"Интервал (1)");
    EXPECT_STREQ(data->intervalAt(2)->name(), L"Своё");
    EXPECT_EQ(before->assemblyId(), assembly);
    EXPECT_EQ(targetKeys(*before), targetKeys(*data->intervalAt(2)));
    for (int t = 0; t < before->targets().length(); ++t)
    {
        EXPECT_NE(before->targets()[t], data->intervalAt(2)->targets()[t]);
        EXPECT_EQ(before->targets()[t]->ownerDbObject(), data.get());
    }
    EXPECT_EQ(before->ownerDbObject(), data.get());
    VdRsCorridorInterval* after = data->insertIntervalAfter(2);
    ASSERT_NE(after, nullptr);
    EXPECT_STREQ(after->name(), L"Интервал (3)"); // "Интервал (2)" is interval 3
    expectStations({{1, 0, 50}, {4, 50, 50}, {2, 50, 120}, {5, 120, 120}, {3, 120, 200}}, "inserted");

    // Inside, at the start (a zero-length part before), at the end, outside and not a number.
    EXPECT_EQ(data->breakInterval(2, 80.0), 1);
    expectStations({{1, 0, 50}, {4, 50, 50}, {6, 50, 80}, {2, 80, 120}, {5, 120, 120}, {3, 120, 200}}, "inside");
    EXPECT_EQ(data->intervalAt(2)->assemblyId(), assembly);
    EXPECT_EQ(data->breakInterval(0, 0.0), 1);
    EXPECT_EQ(data->breakInterval(6, 200.0), 1);
    const std::vector<Station> split = {{7, 0, 0},   {1, 0, 50},    {4, 50, 50},    {6, 50, 80},
                                        {2, 80, 120}, {5, 120, 120}, {8, 120, 200}, {3, 200, 200}};
    expectStations(split, "at either end");
    EXPECT_EQ(data->intervalIndexByNumber(8), 6);
    EXPECT_EQ(data->intervalIndexByNumber(9), -1);

    EXPECT_EQ(data->breakInterval(1, 50.5), 0);
    EXPECT_EQ(data->breakInterval(1, -1e-9), 0);
    EXPECT_EQ(data->breakInterval(1, std::nan("")), 0);
    EXPECT_EQ(data->breakInterval(8, 100.0), 0);
    EXPECT_EQ(data->breakInterval(-1, 0.0), 0);
    EXPECT_EQ(data->insertIntervalBefore(8), nullptr);
    EXPECT_EQ(data->insertIntervalAfter(-1), nullptr);
    expectStations(split, "refused");
    EXPECT_EQ(data->appendInterval()->number(), 9u);
}

// Descriptions removed by index; an index outside the list removes nothing.
TEST_F(CorridorDataTest, DescriptionsAreRemovedByIndex)
{
    for (const wchar_t* name : {L"A", L"B", L"C"})
    {
        data->surfaceDescriptionAt(data->createSurfaceDescription())->setName(name);
        data->slopeDescriptionAt(data->createSlopeDescription())->setName(name);
    }
    for (const int index : {1, 3, -1, 0})
    {
        data->removeSurfaceDescription(index);
        data->removeSlopeDescription(index);
    }
    ASSERT_EQ(data->surfaceDescriptionsCount(), 1);
    ASSERT_EQ(data->slopeDescriptionsCount(), 1);
    EXPECT_STREQ(data->surfaceDescriptionAt(0)->name(), L"C");
    EXPECT_STREQ(data->slopeDescriptionAt(0)->name(), L"C");
}

// An alignment that does not open gives no interval and uses no number up.
TEST_F(CorridorDataTest, WithoutAnAlignmentNoIntervalIsMadeAndNoNumberUsed)
{
    VdDbCorridorData lost(AcDbObjectId::kNull, 0);
    EXPECT_EQ(lost.appendInterval(), nullptr);
    EXPECT_EQ(lost.intervalCount(), 0);
    lost.setAlignmentId(road.alignment);
    VdRsCorridorInterval* interval = lost.appendInterval();
    ASSERT_NE(interval, nullptr);
    EXPECT_EQ(interval->number(), 1u);
}

TEST_F(CorridorDataTest, AnIntervalTakesItsAssemblysTargetsOwnedByTheCorridorData)
{
    const AcDbObjectId assembly = addAssembly(AcGePoint2d(0.0, 0.0));
    addSubassembly(L"Lane", assembly, link({}, 0, 0), L"Полоса");
    VdRsCorridorInterval* interval = data->appendInterval();
    ASSERT_NE(interval, nullptr);
    interval->setAssemblyId(assembly);
    EXPECT_EQ(interval->assemblyId(), assembly);
    EXPECT_EQ(targetKeys(*interval), (std::vector<CString>{L"O0", L"E0", L"Edge"}));
    for (const VdRsTarget* target : interval->targets())
        EXPECT_EQ(target->ownerDbObject(), data.get());
    // An assembly that does not open: the id stays, the targets go.
    const AcDbObjectId nothing = addAssembly(AcGePoint2d(9.0, 0.0), L"Стёртая");
    {
        AcDbObjectPointer<VdDbAssembly> open(nothing, AcDb::kForWrite);
        ASSERT_EQ(open->erase(), Acad::eOk);
    }
    interval->setAssemblyId(nothing);
    EXPECT_EQ(interval->assemblyId(), nothing);
    EXPECT_TRUE(interval->targets().isEmpty());
}

TEST_F(CorridorDataTest, ACopyHoldsItsOwnRecordsAndReadsInTheEditingOrder)
{
    const AcDbObjectId assembly = addAssembly(AcGePoint2d(0.0, 0.0));
    threeIntervals();
    data->intervalAt(1)->setAssemblyId(assembly);
    data->setCorridorStyleSet(assembly);
    data->surfaceDescriptionAt(data->createSurfaceDescription())->setName(L"Верх");
    data->slopeDescriptionAt(data->createSlopeDescription())->setName(L"Откос");
    ASSERT_EQ(data->checkDrawingVersion(), 1);

    VdDbCorridorData copy(*data);
    EXPECT_EQ(copy.checkDrawingVersion(), 0);
    EXPECT_EQ(copy.alignmentId(), road.alignment);
    EXPECT_EQ(copy.corridorStyleSet(), assembly);
    ASSERT_EQ(copy.intervalCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        const VdRsCorridorInterval* original = data->intervalAt(i);
        const VdRsCorridorInterval* copied = copy.intervalAt(i);
        EXPECT_NE(copied, original);
        EXPECT_EQ(copied->ownerDbObject(), &copy);
        EXPECT_EQ(copied->number(), original->number());
        EXPECT_STREQ(copied->name(), original->name());
        EXPECT_EQ(copied->stationEnd(), original->stationEnd());
        EXPECT_EQ(targetKeys(*copied), targetKeys(*original));
        for (int t = 0; t < copied->targets().length(); ++t)
        {
            EXPECT_NE(copied->targets()[t], original->targets()[t]);
            EXPECT_EQ(copied->targets()[t]->ownerDbObject(), &copy);
        }
    }
    ASSERT_EQ(copy.surfaceDescriptionsCount(), 1);
    EXPECT_EQ(copy.surfaceDescriptionAt(0)->corridorData(), &copy);
    EXPECT_STREQ(copy.surfaceDescriptionAt(0)->name(), L"Верх");
    ASSERT_EQ(copy.slopeDescriptionsCount(), 1);
    EXPECT_EQ(copy.slopeDescriptionAt(0)->ownerDbObject(), &copy);
    // The copy goes on numbering where the original stood.
    EXPECT_EQ(copy.appendInterval()->number(), 4u);
    // Assignment keeps the entity's own reading order.
    VdDbCorridorData assigned(road.alignment, 1);
    assigned = copy;
    EXPECT_EQ(assigned.checkDrawingVersion(), 1);
    EXPECT_EQ(assigned.intervalCount(), 4);
}

// The surface and slope descriptions share the naming rule and the covered-interval order.
TEST_F(CorridorDataTest, DescriptionNamesAreUniqueInTheCorridorWithCase)
{
    const auto check = [](auto make)
    {
        auto* first = make();
        auto* second = make();
        auto* third = make();
        first->setName(L"N");
        second->setName(L"N");
        third->setName(L"N");
        EXPECT_STREQ(first->name(), L"N");
        EXPECT_STREQ(second->name(), L"N (1)");
        EXPECT_STREQ(third->name(), L"N (2)");
        // The same name again changes nothing; a name differing in case is another name.
        third->setName(L"N (2)");
        EXPECT_STREQ(third->name(), L"N (2)");
        third->setName(L"n");
        EXPECT_STREQ(third->name(), L"n");
    };
    check([&] { return data->surfaceDescriptionAt(data->createSurfaceDescription()); });
    check([&] { return data->slopeDescriptionAt(data->createSlopeDescription()); });
}

TEST_F(CorridorDataTest, CoveredIntervalsStayInStationOrderWithTheirFlags)
{
    threeIntervals();
    const auto check = [](auto* description)
    {
        description->addInterval(3, 1);
        description->addInterval(1, 0);
        description->addInterval(2, 1);
        // A listed number keeps its flag; a number the corridor does not hold is not listed.
        description->addInterval(2, 0);
        description->addInterval(9, 1);
        std::vector<int> numbers, flags;
        for (int i = 0; i < description->intervalCount(); ++i)
        {
            numbers.push_back(description->intervalNumberAt(i));
            flags.push_back(description->useImplicitStationsAt(i));
        }
        EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(flags, (std::vector<int>{0, 1, 1}));
    };
    check(data->surfaceDescriptionAt(data->createSurfaceDescription()));
    check(data->slopeDescriptionAt(data->createSlopeDescription()));
}
} // namespace
} // namespace vdDbCorridorDataTest
