// The corridor data's drawing record: the version before the styled entity's record, then the
// references, the intervals and the descriptions. What an entity files reads back into a new
// one to the same record, with every record owned by the entity that read it and the interval
// numbering going on above every number read, through a stream, the copy and undo filers
// (whatever checkDrawingVersion says), the host's undo and copy, and a drawing file out to DXF;
// a newer version answers 301, and cut, damaged or impossible records change nothing.

#include "CorridorLoadTest.h"
#include "DrawingFileRoundTrip.h"
#include "RefusedReads.h"
#include "TempFolder.h"

#include "VdDbCorridorData.h"
#include "VdRsCorridorInterval.h"
#include "VdRsCorridorSlopeDescription.h"
#include "VdRsCorridorSurfaceDescription.h"
#include "VdRsTarget.h"

#include "db/DbUndo.h"
#include "db/DwgMemoryFiler.h"
#include "win/WinString.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vdDbCorridorDataFilingTest
{
namespace
{
class CorridorDataFilingTest : public CorridorLoadTest
{
protected:
    void SetUp() override
    {
        CorridorLoadTest::SetUp();
        road = addRoad(200.0);
        assembly = addAssembly(AcGePoint2d(0.0, 0.0));
        addSubassembly(L"Lane", assembly, link({}, 0, 0), L"Полоса");
        dataId = addToModelSpace(new VdDbCorridorData(road.alignment, 1));
        AcDbObjectPointer<VdDbCorridorData> data(dataId, AcDb::kForWrite);
        ASSERT_EQ(data.openStatus(), Acad::eOk);
        fill(*data.object());
    }

    // Intervals 1 (0-120, applying the assembly, its edge target on the sections container)
    // and 2 (120-200); a surface description over both and a slope description over the second;
    // a profile and a code style set (any objects: only their ids are filed).
    void fill(VdDbCorridorData& data) const
    {
        data.setProfileId(road.sections);
        data.setCorridorStyleSet(assembly);
        VdRsCorridorInterval* first = data.appendInterval();
        ASSERT_NE(first, nullptr);
        first->setStationEnd(120.0);
        first->setAssemblyId(assembly);
        AcDbObjectIdArray objects;
        objects.append(road.sections);
        for (VdRsTarget* target : first->targets())
            if (target->key() == L"Edge")
                target->setObjectIdArray(objects);
        ASSERT_NE(data.appendInterval(), nullptr);
        VdRsCorridorSurfaceDescription* surface = data.surfaceDescriptionAt(data.createSurfaceDescription());
        surface->setName(L"Верх");
        surface->addInterval(1, 1);
        surface->addInterval(2, 0);
        VdRsCorridorSlopeDescription* slope = data.slopeDescriptionAt(data.createSlopeDescription());
        slope->setName(L"Откос");
        slope->addInterval(2, 1);
    }

    std::vector<std::uint8_t> filed(const VdDbCorridorData& data, AcDb::FilerType type = AcDb::kFileFiler) const
    {
        vdhost::DwgMemoryFiler out(type, db);
        EXPECT_EQ(data.dwgOutFields(&out), Acad::eOk);
        EXPECT_EQ(out.filerStatus(), Acad::eOk);
        return out.bytes();
    }

    Acad::ErrorStatus read(VdDbCorridorData& data, const std::vector<std::uint8_t>& bytes,
                           AcDb::FilerType type = AcDb::kFileFiler) const
    {
        vdhost::DwgMemoryFiler in(type, db);
        in.setBytes(bytes);
        return data.dwgInFields(&in);
    }

    // The stored entity's record.
    std::vector<std::uint8_t> stored(AcDb::FilerType type = AcDb::kFileFiler) const
    {
        AcDbObjectPointer<VdDbCorridorData> data(dataId, AcDb::kForRead);
        EXPECT_EQ(data.openStatus(), Acad::eOk);
        return data.openStatus() == Acad::eOk ? filed(*data.object(), type) : std::vector<std::uint8_t>();
    }

    // A record built item by item: the version, the stored entity's base record and references,
    // the given intervals' records (by index into the stored entity) and the descriptions.
    std::vector<std::uint8_t> handBuilt(Adesk::UInt32 version, const std::vector<int>& intervals,
                                        Adesk::Int64 intervalCount = -1) const
    {
        AcDbObjectPointer<VdDbCorridorData> open(dataId, AcDb::kForRead);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        const VdDbCorridorData* data = open.object();
        vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
        out.writeUInt32(version);
        EXPECT_EQ(data->VdDbStyleEntity::dwgOutFields(&out), Acad::eOk);
        out.writeHardPointerId(data->alignmentId());
        out.writeHardPointerId(data->profileId());
        out.writeHardPointerId(data->corridorStyleSet());
        out.writeUInt32(static_cast<Adesk::UInt32>(intervalCount < 0 ? Adesk::Int64(intervals.size()) : intervalCount));
        for (const int index : intervals)
            EXPECT_EQ(data->intervalAt(index)->dwgOutFields(&out), Acad::eOk);
        out.writeUInt32(static_cast<Adesk::UInt32>(data->surfaceDescriptionsCount()));
        for (int i = 0; i < data->surfaceDescriptionsCount(); ++i)
            EXPECT_EQ(data->surfaceDescriptionAt(i)->dwgOutFields(&out), Acad::eOk);
        out.writeUInt32(static_cast<Adesk::UInt32>(data->slopeDescriptionsCount()));
        for (int i = 0; i < data->slopeDescriptionsCount(); ++i)
            EXPECT_EQ(data->slopeDescriptionAt(i)->dwgOutFields(&out), Acad::eOk);
        return out.bytes();
    }

    // Every record the entity holds is owned by it, targets included.
    static void expectOwnedBy(const VdDbCorridorData& data)
    {
        for (int i = 0; i < data.intervalCount(); ++i)
        {
            EXPECT_EQ(data.intervalAt(i)->ownerDbObject(), &data) << i;
            for (const VdRsTarget* target : data.intervalAt(i)->targets())
                EXPECT_EQ(target->ownerDbObject(), &data) << i;
        }
        for (int i = 0; i < data.surfaceDescriptionsCount(); ++i)
            EXPECT_EQ(data.surfaceDescriptionAt(i)->corridorData(), &data) << i;
        for (int i = 0; i < data.slopeDescriptionsCount(); ++i)
            EXPECT_EQ(data.slopeDescriptionAt(i)->ownerDbObject(), &data) << i;
    }

    Road road;
    AcDbObjectId assembly;
    AcDbObjectId dataId;
};
} // namespace

// The stream reads back into a new entity to the same record and content; the version stands
// first, before the styled entity's record; the read entity owns its records and numbers on
// from 3.
TEST_F(CorridorDataFilingTest, ARecordReadsBackWholeAndOwned)
{
    const std::vector<std::uint8_t> written = stored();
    {
        vdhost::DwgMemoryFiler in(AcDb::kFileFiler, db);
        in.setBytes(written);
        Adesk::UInt32 first = 0;
        ASSERT_EQ(in.readUInt32(&first), Acad::eOk);
        EXPECT_EQ(first, VdDbCorridorData::kCurrentVersionNumber);
    }
    VdDbCorridorData read(AcDbObjectId::kNull, 1);
    ASSERT_EQ(this->read(read, written), Acad::eOk);
    EXPECT_EQ(filed(read), written);
    EXPECT_EQ(read.checkDrawingVersion(), 1);
    EXPECT_EQ(read.alignmentId(), road.alignment);
    EXPECT_EQ(read.profileId(), road.sections);
    EXPECT_EQ(read.corridorStyleSet(), assembly);
    ASSERT_EQ(read.intervalCount(), 2);
    EXPECT_EQ(read.intervalAt(0)->assemblyId(), assembly);
    EXPECT_EQ(read.intervalAt(0)->stationEnd(), 120.0);
    EXPECT_EQ(read.intervalAt(1)->number(), 2u);
    ASSERT_EQ(read.surfaceDescriptionsCount(), 1);
    EXPECT_STREQ(read.surfaceDescriptionAt(0)->name(), L"Верх");
    ASSERT_EQ(read.slopeDescriptionsCount(), 1);
    EXPECT_STREQ(read.slopeDescriptionAt(0)->name(), L"Откос");
    expectOwnedBy(read);
    VdRsCorridorInterval* next = read.appendInterval();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->number(), 3u);

    // Read again over what it holds: the same, not twice as much.
    ASSERT_EQ(this->read(read, written), Acad::eOk);
    EXPECT_EQ(filed(read), written);
}

// nextIntervalNumber is not filed: after reading it stands above every interval's number (3
// and 7 give 8) and above every number a description still lists (the descriptions list 1 and
// 2, and 7 in the last case), so a number a description holds for an interval that is gone is
// not given to a new one.
TEST_F(CorridorDataFilingTest, NumberingGoesOnAboveEveryNumberRead)
{
    struct Case
    {
        std::vector<int> intervals; // indexes of the stored entity's intervals (numbers 1 to 7)
        bool slopeListsSeven;
        unsigned long next;
    };
    for (const Case& c : {Case{{2, 6}, false, 8}, Case{{6, 2}, false, 8}, Case{{0}, false, 3}, Case{{}, false, 3},
                          Case{{0, 2}, true, 8}})
    {
        {
            AcDbObjectPointer<VdDbCorridorData> data(dataId, AcDb::kForWrite);
            ASSERT_EQ(data.openStatus(), Acad::eOk);
            while (data->intervalCount() < 7)
                ASSERT_NE(data->appendInterval(), nullptr);
            ASSERT_EQ(data->intervalAt(6)->number(), 7u);
            if (c.slopeListsSeven)
                data->slopeDescriptionAt(0)->addInterval(7, 0);
        }
        VdDbCorridorData read(AcDbObjectId::kNull, 1);
        ASSERT_EQ(this->read(read, handBuilt(1, c.intervals)), Acad::eOk);
        ASSERT_EQ(read.intervalCount(), static_cast<int>(c.intervals.size()));
        VdRsCorridorInterval* next = read.appendInterval();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->number(), c.next) << c.intervals.size() << " " << c.slopeListsSeven;
        EXPECT_EQ(read.intervalIndexByNumber(c.next), read.intervalCount() - 1);
    }
}

// A record filed through the copy or the undo filer reads back unchanged whatever the reading
// entity's checkDrawingVersion: the order of reading does not depend on it.
TEST_F(CorridorDataFilingTest, CopyAndUndoFilersReadBackWithEitherFlag)
{
    for (const AcDb::FilerType type : {AcDb::kCopyFiler, AcDb::kUndoFiler, AcDb::kFileFiler})
        for (const int flag : {0, 1})
        {
            const std::vector<std::uint8_t> written = stored(type);
            VdDbCorridorData read(AcDbObjectId::kNull, flag);
            ASSERT_EQ(this->read(read, written, type), Acad::eOk) << type << " " << flag;
            EXPECT_EQ(filed(read, type), written) << type << " " << flag;
            EXPECT_EQ(read.checkDrawingVersion(), flag);
            ASSERT_EQ(read.intervalCount(), 2);
            expectOwnedBy(read);
        }
}

// The host's undo files the entity as it stood when first opened for write in the group, and
// its copy goes through the copy filer: both with the flag 1 (read from a drawing) and 0 (a copy
// made by the module's load).
TEST_F(CorridorDataFilingTest, UndoAndCopyRestoreTheEntityWithEitherFlag)
{
    for (const int flag : {1, 0})
    {
        if (flag == 0)
        {
            AcDbObjectPointer<VdDbCorridorData> data(dataId, AcDb::kForWrite);
            data->resetCheckDrawingVersion();
        }
        const std::vector<std::uint8_t> before = stored();
        vdhost::beginUndoGroup(db);
        {
            AcDbObjectPointer<VdDbCorridorData> data(dataId, AcDb::kForWrite);
            ASSERT_EQ(data.openStatus(), Acad::eOk);
            ASSERT_EQ(data->breakInterval(0, 60.0), 1);
            data->surfaceDescriptionAt(0)->setName(L"Низ");
            data->removeSlopeDescription(0);
            data->setProfileId(AcDbObjectId::kNull);
        }
        vdhost::endUndoGroup(db);
        ASSERT_NE(stored(), before);
        ASSERT_EQ(vdhost::undoLastGroup(db), Acad::eOk) << flag;
        EXPECT_EQ(stored(), before) << flag;
        AcDbObjectPointer<VdDbCorridorData> data(dataId, AcDb::kForRead);
        EXPECT_EQ(data->checkDrawingVersion(), flag);
        expectOwnedBy(*data.object());

        // A copy in model space too, so that its base record matches.
        AcDbObjectPointer<VdDbCorridorData> copy(addToModelSpace(new VdDbCorridorData(AcDbObjectId::kNull, 1 - flag)),
                                                 AcDb::kForWrite);
        ASSERT_EQ(copy.openStatus(), Acad::eOk);
        ASSERT_EQ(copy->copyFrom(data.object()), Acad::eOk);
        EXPECT_EQ(filed(*copy.object()), before);
        EXPECT_EQ(copy->checkDrawingVersion(), 1 - flag);
        expectOwnedBy(*copy.object());
    }
}

// A newer version answers 301, version 0 and counts larger than the record can hold are
// refused; none changes the entity.
TEST_F(CorridorDataFilingTest, NewerOrImpossibleRecordsChangeNothing)
{
    VdDbCorridorData target(road.alignment, 0);
    fill(target);
    target.surfaceDescriptionAt(0)->setName(L"Другое");
    target.setProfileId(AcDbObjectId::kNull);
    const std::vector<std::uint8_t> before = filed(target);
    struct Case
    {
        Adesk::UInt32 version;
        Adesk::Int64 intervalCount;
        int status; // -1: refused, whatever the status
    };
    // Three intervals announced and two filed: the descriptions are taken for the third.
    for (const Case c : {Case{2, -1, 301}, Case{0xFFFFFFFF, -1, 301}, Case{0, -1, Acad::eFilerError},
                         Case{1, 0xFFFFFFFF, Acad::eFilerError}, Case{1, 1000000, Acad::eFilerError},
                         Case{1, 3, -1}})
    {
        const Acad::ErrorStatus es = read(target, handBuilt(c.version, {0, 1}, c.intervalCount));
        if (c.status < 0)
            EXPECT_NE(es, Acad::eOk) << c.version << " " << c.intervalCount;
        else
            EXPECT_EQ(static_cast<int>(es), c.status) << c.version << " " << c.intervalCount;
        EXPECT_EQ(filed(target), before) << c.version << " " << c.intervalCount;
        EXPECT_EQ(target.checkDrawingVersion(), 0);
    }
    // The record with the base first (an order no writer of the class uses) is refused too.
    {
        AcDbObjectPointer<VdDbCorridorData> data(dataId, AcDb::kForRead);
        vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
        ASSERT_EQ(data->VdDbStyleEntity::dwgOutFields(&out), Acad::eOk);
        out.writeUInt32(1);
        EXPECT_NE(read(target, out.bytes()), Acad::eOk);
        EXPECT_EQ(filed(target), before);
    }
}

// Every cut and every changed byte of the stored entity's record, read into another entity
// with other records: refused reads change nothing, and every cut is refused.
TEST_F(CorridorDataFilingTest, CutOrDamagedRecordsAreRefusedWithoutChange)
{
    AcDbObjectPointer<VdDbCorridorData> data(dataId, AcDb::kForRead);
    ASSERT_EQ(data.openStatus(), Acad::eOk);
    VdDbCorridorData target(AcDbObjectId::kNull, 1);
    ASSERT_NE(target.createSurfaceDescription(), -1);
    target.surfaceDescriptionAt(0)->setName(L"Другое");
    checkRefusedReads(*data.object(), target, "corridor data");
}

// Through a drawing file and back, and out as DXF by the host program.
TEST_F(CorridorDataFilingTest, ComesBackFromADrawingFileAndGoesOutAsDxf)
{
    const std::vector<std::uint8_t> written = stored();
    const AcDbHandle handle = dataId.handle();
    TempFolder folder("vd-corridor-data-file");
    const std::filesystem::path file = folder / "corridor.vdw";
    ASSERT_NO_FATAL_FAILURE(checkReadBackFromDrawingFile<VdDbCorridorData>(
        db, file, handle, written,
        [&](const VdDbCorridorData& read)
        {
            EXPECT_EQ(read.checkDrawingVersion(), 1);
            expectOwnedBy(read);
        }));

    const std::filesystem::path dxf = folder / "corridor.dxf";
    std::string output;
    ASSERT_EQ(exportDxfWithHost(file, dxf, folder, output), 0) << output;
    expectAuditClean(dxf, folder);
    EXPECT_NE(readFileBytes(dxf).find("VDDBCORRIDORDATA\n"), std::string::npos);
}
} // namespace vdDbCorridorDataFilingTest
