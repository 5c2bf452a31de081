// The corridor interval and its sample data: unique interval names, the additional stations
// kept in order within the range, copies that own their targets and sample data, target
// clones, the reconciliation of the targets with a changed assembly, and the drawing record
// (round trip, a newer version, refused and cut reads).

#include "CorridorLoadTest.h"
#include "PlainObjectIds.h"
#include "RefusedReads.h"

#include "VdDbCorridorData.h"
#include "VdRsCorridorInterval.h"
#include "VdRsCorridorIntervalSampleData.h"
#include "VdRsTarget.h"

#include "db/DwgMemoryFiler.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vdRsCorridorIntervalTest
{
namespace
{
// The corridor data's call of the protected reconciliation.
struct IntervalAccess : VdRsCorridorInterval
{
    static void reconcile(VdRsCorridorInterval& interval) { (interval.*&IntervalAccess::updateTargetData)(); }
};

AcDbObjectId idOf(int oldId)
{
    return plainObjectIds::numbered(oldId);
}

std::vector<CString> keysOf(const AcArray<VdRsTarget*>& targets)
{
    std::vector<CString> keys;
    for (const VdRsTarget* target : targets)
        keys.push_back(target->key());
    return keys;
}

std::vector<double> stationsOf(const VdRsCorridorIntervalSampleData& sampling)
{
    std::vector<double> stations;
    for (int i = 0; i < sampling.additionalStaionCount(); ++i)
        stations.push_back(sampling.additionalStation(i));
    return stations;
}

std::vector<CString> descriptionsOf(const VdRsCorridorIntervalSampleData& sampling)
{
    std::vector<CString> descriptions;
    for (int i = 0; i < sampling.additionalStaionCount(); ++i)
        descriptions.push_back(sampling.additionalStationDesctription(i));
    return descriptions;
}

// Every sampling field away from its default.
void setSampling(VdRsCorridorIntervalSampleData& sampling)
{
    sampling.setCurveStep(7.5);
    sampling.setTangentStep(12.0);
    sampling.setSpiralStep(3.25);
    sampling.setVerticalCurveStep(9.0);
    sampling.setUsePlanGeomPoints(0);
    sampling.setUseProfileGeomPoints(0);
    sampling.setUsePVIPoints(1);
    sampling.setUseHorisontalTargetGeomPoints(1);
    sampling.setUseVerticalTargetGeomPoints(1);
    sampling.setInterpolate(0);
}

void expectSampling(const VdRsCorridorIntervalSampleData& sampling)
{
    EXPECT_EQ(sampling.curveStep(), 7.5);
    EXPECT_EQ(sampling.tangentStep(), 12.0);
    EXPECT_EQ(sampling.spiralStep(), 3.25);
    EXPECT_EQ(sampling.vericalCurveStep(), 9.0);
    EXPECT_EQ(sampling.usePlanGeomPoints(), 0);
    EXPECT_EQ(sampling.useProfileGeomPoints(), 0);
    EXPECT_EQ(sampling.usePVIPoints(), 1);
    EXPECT_EQ(sampling.useHorisontalTargetGeomPoints(), 1);
    EXPECT_EQ(sampling.useVerticalTargetGeomPoints(), 1);
    EXPECT_EQ(sampling.interpolate(), 0);
}

// An interval of no corridor data with every filed field set: two targets with objects, the
// sampling away from its defaults and two additional stations.
std::unique_ptr<VdRsCorridorInterval> fullInterval()
{
    auto interval = std::make_unique<VdRsCorridorInterval>(10.0, 90.0);
    interval->setName(L"Участок");
    interval->setIsTransition(1);
    // The assembly does not open: the id stays, with no targets of its own.
    interval->setAssemblyId(idOf(33));
    auto* edge = new VdRsTarget(L"Кромка", L"Кромка полосы", VdRsTarget::kTargetOffset, L"Edge");
    edge->setSubassemblyId(idOf(41));
    edge->addObjectId(idOf(7));
    edge->addObjectId(idOf(8));
    interval->targets().append(edge);
    interval->targets().append(new VdRsTarget(L"Ось", L"", VdRsTarget::kTargetAssemblyElevation, L"E0"));
    VdRsCorridorIntervalSampleData& sampling = interval->intervalSampleData();
    setSampling(sampling);
    EXPECT_EQ(sampling.addAdditionalStaion(40.0, L"Съезд"), 0);
    EXPECT_EQ(sampling.addAdditionalStaion(25.5, L"Труба"), 0);
    return interval;
}

// An interval record up to its target count, and a sample data record up to its additional
// station count, with that count.
void writeIntervalHead(vdhost::DwgMemoryFiler& out, Adesk::UInt32 count)
{
    out.writeUInt32(1);
    out.writeUInt32(3);
    out.writeString(L"x");
    out.writeDouble(0.0);
    out.writeDouble(1.0);
    out.writeBoolean(false);
    out.writeHardPointerId(AcDbHardPointerId());
    out.writeUInt32(count);
}

void writeSamplingHead(vdhost::DwgMemoryFiler& out, Adesk::UInt32 count)
{
    out.writeUInt32(1);
    for (int i = 0; i < 4; ++i)
        out.writeDouble(1.0);
    for (int i = 0; i < 6; ++i)
        out.writeBoolean(true);
    out.writeUInt32(count);
}

class IntervalTest : public CorridorDataRoadTest
{
protected:
    // An assembly with a lane ("O0", "E0", "Edge").
    AcDbObjectId laneAssembly()
    {
        const AcDbObjectId assembly = addAssembly(AcGePoint2d(0.0, -40.0));
        laneId = addSubassembly(L"Lane", assembly, link({}, 0, 0), L"Полоса");
        return assembly;
    }

    static VdRsTarget* targetOf(VdRsCorridorInterval& interval, const wchar_t* key)
    {
        for (VdRsTarget* target : interval.targets())
            if (target->key() == key)
                return target;
        return nullptr;
    }

    AcDbObjectId laneId;
};

TEST_F(IntervalTest, NamesAreUniqueAmongTheCorridorsIntervals)
{
    VdRsCorridorInterval* intervals[3] = {data->appendInterval(), data->appendInterval(),
                                          data->appendInterval()};
    for (VdRsCorridorInterval* interval : intervals)
        ASSERT_NE(interval, nullptr);
    for (VdRsCorridorInterval* interval : intervals)
        interval->setName(L"N");
    EXPECT_STREQ(intervals[0]->name(), L"N");
    EXPECT_STREQ(intervals[1]->name(), L"N (1)");
    EXPECT_STREQ(intervals[2]->name(), L"N (2)");
    // Its own name is no clash; the suffix goes on the text given, a differing case is free.
    intervals[2]->setName(L"N (2)");
    EXPECT_STREQ(intervals[2]->name(), L"N (2)");
    intervals[1]->setName(L"N (1)");
    EXPECT_STREQ(intervals[1]->name(), L"N (1)");
    intervals[2]->setName(L"N");
    EXPECT_STREQ(intervals[2]->name(), L"N (2)");
    intervals[2]->setName(L"n");
    EXPECT_STREQ(intervals[2]->name(), L"n");
    // Without a corridor data any name stands.
    VdRsCorridorInterval loose;
    loose.setName(L"N");
    EXPECT_STREQ(loose.name(), L"N");
}

TEST_F(IntervalTest, AdditionalStationsStayOrderedWithinTheRange)
{
    VdRsCorridorInterval* interval = data->appendInterval();
    ASSERT_NE(interval, nullptr);
    interval->setStationStart(10.0);
    interval->setStationEnd(50.0);
    VdRsCorridorIntervalSampleData& sampling = interval->intervalSampleData();
    EXPECT_EQ(sampling.parentInterval(), interval);
    struct Add
    {
        double station;
        const wchar_t* description;
        int index;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Add adds[] = {
        {30.0, L"c", 0},      {20.0, L"b", 0},
        {40.0, L"d", 2},      {30.0, L"again", -1}, // equal to a stored one
        {5.0, L"before", -1}, {50.000001, L"after", -1},
        {nan, L"nan", -1},    {50.0, L"end", 3}, // the range ends are accepted
        {10.0, L"start", 0},
    };
    for (const Add& add : adds)
        EXPECT_EQ(sampling.addAdditionalStaion(add.station, add.description), add.index) << add.station;
    EXPECT_EQ(stationsOf(sampling), (std::vector<double>{10, 20, 30, 40, 50}));
    EXPECT_EQ(descriptionsOf(sampling), (std::vector<CString>{L"start", L"b", L"c", L"d", L"end"}));
    EXPECT_STREQ(sampling.additionalStationDesctription(40.0), L"d");
    EXPECT_STREQ(sampling.additionalStationDesctription(41.0), L"");

    sampling.setAdditionalStationSedDescription(2, L"C");
    sampling.setAdditionalStationSedDescription(5, L"lost");
    sampling.setAdditionalStationSedDescription(-1, L"lost");
    sampling.removeAdditionalStationAt(7);
    sampling.removeAdditionalStationAt(-1);
    sampling.removeAdditionalStationAt(33.0);
    EXPECT_EQ(descriptionsOf(sampling), (std::vector<CString>{L"start", L"b", L"C", L"d", L"end"}));
    sampling.removeAdditionalStationAt(20.0);
    sampling.removeAdditionalStationAt(2);
    EXPECT_EQ(stationsOf(sampling), (std::vector<double>{10, 30, 50}));
    EXPECT_EQ(descriptionsOf(sampling), (std::vector<CString>{L"start", L"C", L"end"}));

    // The range shrinks: what lies on or beyond its ends goes with its description.
    interval->setStationEnd(45.0);
    ASSERT_EQ(sampling.addAdditionalStaion(45.0, L"new end"), 2);
    sampling.removeOutsideAdditionalStations();
    EXPECT_EQ(stationsOf(sampling), (std::vector<double>{30}));
    EXPECT_EQ(descriptionsOf(sampling), (std::vector<CString>{L"C"}));
    sampling.clearAdditionalStations();
    EXPECT_EQ(sampling.additionalStaionCount(), 0);
    // A sample data of no interval has no range to take a station in.
    VdRsCorridorIntervalSampleData alone;
    EXPECT_EQ(alone.addAdditionalStaion(0.0, L""), -1);
}

TEST_F(IntervalTest, ACopyOwnsItsTargetsAndSampleData)
{
    VdRsCorridorInterval* original = data->appendInterval();
    ASSERT_NE(original, nullptr);
    original->setAssemblyId(laneAssembly());
    targetOf(*original, L"Edge")->addObjectId(road.alignment);
    setSampling(original->intervalSampleData());
    ASSERT_EQ(original->intervalSampleData().addAdditionalStaion(60.0, L"Съезд"), 0);

    const auto expectCopy = [&](VdRsCorridorInterval& copy)
    {
        EXPECT_EQ(copy.number(), original->number());
        EXPECT_STREQ(copy.name(), original->name());
        EXPECT_EQ(copy.assemblyId(), original->assemblyId());
        ASSERT_EQ(keysOf(copy.targets()), keysOf(original->targets()));
        for (int i = 0; i < copy.targets().length(); ++i)
        {
            EXPECT_NE(copy.targets()[i], original->targets()[i]);
            EXPECT_EQ(copy.targets()[i]->ownerDbObject(), copy.ownerDbObject());
        }
        EXPECT_EQ(targetOf(copy, L"Edge")->objectIdAt(0), road.alignment);
        const VdRsCorridorIntervalSampleData& sampling = copy.intervalSampleData();
        EXPECT_EQ(sampling.parentInterval(), &copy);
        EXPECT_EQ(sampling.ownerDbObject(), copy.ownerDbObject());
        expectSampling(sampling);
        EXPECT_EQ(stationsOf(sampling), std::vector<double>{60.0});
    };
    VdRsCorridorInterval copied(*original);
    {
        SCOPED_TRACE("copy constructor");
        expectCopy(copied);
    }
    // The assigned interval keeps its own (null) owner and hands it on.
    VdRsCorridorInterval assigned(0.0, 1.0);
    assigned = *original;
    EXPECT_EQ(assigned.ownerDbObject(), nullptr);
    {
        SCOPED_TRACE("assignment");
        expectCopy(assigned);
    }
    // A change to the copy's sampling leaves the original's alone; the copy's range is its own.
    assigned.setStationEnd(55.0);
    assigned.intervalSampleData().removeOutsideAdditionalStations();
    EXPECT_EQ(assigned.intervalSampleData().additionalStaionCount(), 0);
    EXPECT_EQ(original->intervalSampleData().additionalStaionCount(), 1);
    // Moving it under the corridor data points everything at the new owner.
    assigned.setOwnerDbObject(data.get());
    EXPECT_EQ(assigned.intervalSampleData().ownerDbObject(), data.get());
    EXPECT_EQ(assigned.intervalSampleData().parentInterval(), &assigned);
    for (const VdRsTarget* target : assigned.targets())
        EXPECT_EQ(target->ownerDbObject(), data.get());

    // Clones are appended, given the owner asked for, and are the caller's.
    AcArray<VdRsTarget*> clones;
    auto* first = new VdRsTarget;
    clones.append(first);
    original->getTargetClones(clones, nullptr);
    ASSERT_EQ(clones.length(), 1 + original->targets().length());
    EXPECT_EQ(clones[0], first);
    for (int i = 1; i < clones.length(); ++i)
    {
        EXPECT_NE(clones[i], original->targets()[i - 1]);
        EXPECT_EQ(clones[i]->key(), original->targets()[i - 1]->key());
        EXPECT_EQ(clones[i]->ownerDbObject(), nullptr);
    }
    EXPECT_EQ(clones[3]->objectIdAt(0), road.alignment);
    for (VdRsTarget* clone : clones)
        delete clone;
}

// A target of the same subassembly and key stays as it is (objects and selection kept); the
// removed lane's targets go; the grip lane's arrive empty after the kept ones, its "Edge" too,
// whose key the lane's had but not its subassembly.
TEST_F(IntervalTest, UpdatingTargetDataKeepsMatchingTargetsAndTakesNewOnes)
{
    VdRsCorridorInterval* interval = data->appendInterval();
    ASSERT_NE(interval, nullptr);
    const AcDbObjectId assembly = laneAssembly();
    interval->setAssemblyId(assembly);
    ASSERT_EQ(keysOf(interval->targets()), (std::vector<CString>{L"O0", L"E0", L"Edge"}));
    VdRsTarget* axis = targetOf(*interval, L"O0");
    axis->addObjectId(road.alignment);
    axis->setSelectionType(VdRsTarget::kSelectRightmost);
    targetOf(*interval, L"Edge")->addObjectId(road.sections);

    const AcDbObjectId gripLaneId = addSubassembly(L"GripLane", assembly, link(laneId, 1, 0), L"Полоса 2");
    {
        AcDbObjectPointer<VdDbAssembly> open(assembly, AcDb::kForWrite);
        AcDbObjectPointer<VdDbSubassembly> lane(laneId, AcDb::kForRead);
        ASSERT_EQ(open->removeSubassembly(lane.object()), 1);
    }
    IntervalAccess::reconcile(*interval);
    ASSERT_EQ(keysOf(interval->targets()), (std::vector<CString>{L"O0", L"E0", L"Edge", L"Ground"}));
    EXPECT_EQ(interval->targets()[0], axis);
    EXPECT_EQ(axis->objectIdAt(0), road.alignment);
    EXPECT_EQ(axis->selectionType(), VdRsTarget::kSelectRightmost);
    for (int i = 2; i < 4; ++i)
    {
        const VdRsTarget* fresh = interval->targets()[i];
        EXPECT_EQ(fresh->subassemblyId(), gripLaneId) << i;
        EXPECT_EQ(fresh->objectIdCount(), 0) << i;
        EXPECT_EQ(fresh->ownerDbObject(), data.get()) << i;
    }

    // An assembly that no longer opens changes nothing.
    {
        AcDbObjectPointer<VdDbAssembly> open(assembly, AcDb::kForWrite);
        ASSERT_EQ(open->erase(), Acad::eOk);
    }
    IntervalAccess::reconcile(*interval);
    EXPECT_EQ(keysOf(interval->targets()), (std::vector<CString>{L"O0", L"E0", L"Edge", L"Ground"}));
    EXPECT_EQ(interval->targets()[0], axis);
}

TEST(VdRsCorridorInterval, TheRecordReadsBackAsFiled)
{
    const std::unique_ptr<VdRsCorridorInterval> source = fullInterval();
    VdRsCorridorInterval read;
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(refusedRecordFiling(read), refusedRecordFiling(*source));
    EXPECT_STREQ(read.name(), L"Участок");
    EXPECT_EQ(read.stationStart(), 10.0);
    EXPECT_EQ(read.stationEnd(), 90.0);
    EXPECT_EQ(read.isTransition(), 1);
    EXPECT_EQ(read.assemblyId(), idOf(33));
    ASSERT_EQ(keysOf(read.targets()), (std::vector<CString>{L"Edge", L"E0"}));
    EXPECT_EQ(read.targets()[0]->objectIdCount(), 2);
    EXPECT_EQ(read.targets()[0]->subassemblyId(), idOf(41));
    const VdRsCorridorIntervalSampleData& sampling = read.intervalSampleData();
    expectSampling(sampling);
    EXPECT_EQ(sampling.parentInterval(), &read);
    EXPECT_EQ(stationsOf(sampling), (std::vector<double>{25.5, 40.0}));
    EXPECT_EQ(descriptionsOf(sampling), (std::vector<CString>{L"Труба", L"Съезд"}));

    // The sample data's record alone, read over a record with other stations.
    VdRsCorridorIntervalSampleData alone;
    vdhost::DwgMemoryFiler samplingFiler;
    ASSERT_EQ(sampling.dwgOutFields(&samplingFiler), Acad::eOk);
    samplingFiler.rewind();
    ASSERT_EQ(alone.dwgInFields(&samplingFiler), Acad::eOk);
    expectSampling(alone);
    EXPECT_EQ(stationsOf(alone), (std::vector<double>{25.5, 40.0}));
}

TEST(VdRsCorridorInterval, ANewerOrDamagedRecordChangesNothing)
{
    const std::unique_ptr<VdRsCorridorInterval> source = fullInterval();
    VdRsCorridorInterval kept(0.0, 5.0);
    kept.setName(L"Прежний");
    const std::vector<std::uint8_t> before = refusedRecordFiling(kept);
    const std::vector<std::uint8_t> samplingBefore = refusedRecordFiling(kept.intervalSampleData());
    {
        vdhost::DwgMemoryFiler newer;
        newer.writeUInt32(2);
        newer.writeUInt32(9);
        newer.writeString(L"Новее");
        newer.rewind();
        EXPECT_EQ(kept.dwgInFields(&newer), Acad::eMakeMeProxy);
        newer.rewind();
        EXPECT_EQ(kept.intervalSampleData().dwgInFields(&newer), Acad::eMakeMeProxy);
    }
    EXPECT_EQ(refusedRecordFiling(kept), before);
    EXPECT_EQ(refusedRecordFiling(kept.intervalSampleData()), samplingBefore);

    EXPECT_GT(checkRefusedRecordReads<VdRsCorridorInterval>(*source, kept, "interval"), 0);
    EXPECT_GT(checkRefusedRecordReads<VdRsCorridorIntervalSampleData>(
                  source->intervalSampleData(), kept.intervalSampleData(), "sample data"),
              0);

    // Counts larger than what remains are refused before anything is allocated.
    {
        vdhost::DwgMemoryFiler huge;
        writeIntervalHead(huge, 0x7FFFFFFFu);
        huge.rewind();
        EXPECT_NE(kept.dwgInFields(&huge), Acad::eOk);
    }
    {
        vdhost::DwgMemoryFiler huge;
        writeSamplingHead(huge, 1000);
        huge.writeDouble(3.0);
        huge.rewind();
        EXPECT_NE(kept.intervalSampleData().dwgInFields(&huge), Acad::eOk);
    }
    EXPECT_EQ(refusedRecordFiling(kept), before);
}
// A memory filer that ends the test, rather than let it run on, once its reads have failed
// many times: a count loop that did not stop at its first failed read would go on for the whole
// count.
class FailedReadsFiler : public vdhost::DwgMemoryFiler
{
public:
    Acad::ErrorStatus readDouble(double* value) override { return watch(DwgMemoryFiler::readDouble(value)); }
    Acad::ErrorStatus readUInt32(Adesk::UInt32* value) override { return watch(DwgMemoryFiler::readUInt32(value)); }
    Acad::ErrorStatus readString(ACHAR** value) override { return watch(DwgMemoryFiler::readString(value)); }

    int failed = 0;

private:
    Acad::ErrorStatus watch(Acad::ErrorStatus status)
    {
        if (status != Acad::eOk && ++failed > 1000)
            throw std::runtime_error("reads go on after failing");
        return status;
    }
};

// A huge count followed by a damaged item: the filer cannot walk to its end, so the count
// cannot be weighed against what remains and is trusted; the reading must then stop at the
// first item that fails, and the record stays as it was.
TEST(VdRsCorridorInterval, ACountPastADamagedItemStopsAtTheFirstFailedRead)
{
    VdRsCorridorInterval kept(0.0, 5.0);
    kept.setName(L"Прежний");
    ASSERT_EQ(kept.intervalSampleData().addAdditionalStaion(2.0, L"Труба"), 0);
    const std::vector<std::uint8_t> before = refusedRecordFiling(kept);
    struct Case
    {
        const char* what;
        void (*head)(vdhost::DwgMemoryFiler&, Adesk::UInt32);
        std::function<Acad::ErrorStatus(AcDbDwgFiler*)> read;
    };
    const Case cases[] = {
        {"sample data", writeSamplingHead,
         [&](AcDbDwgFiler* in) { return kept.intervalSampleData().dwgInFields(in); }},
        {"interval", writeIntervalHead, [&](AcDbDwgFiler* in) { return kept.dwgInFields(in); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        vdhost::DwgMemoryFiler out;
        c.head(out, 0x7FFFFFFFu);
        std::vector<std::uint8_t> bytes = out.bytes();
        bytes.push_back(0xEE); // no item starts so
        bytes.push_back(0x00);
        FailedReadsFiler in;
        in.setBytes(bytes);
        ASSERT_NE(in.seek(0, 2), Acad::eOk); // the end is out of reach
        in.rewind();
        EXPECT_NE(c.read(&in), Acad::eOk);
        EXPECT_LE(in.failed, 1);
        EXPECT_EQ(refusedRecordFiling(kept), before);
    }
}
} // namespace
} // namespace vdRsCorridorIntervalTest
