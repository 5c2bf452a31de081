// The applied assembly's drawing record (versions 1 to 3 and the older record without a
// version; a newer version and damaged streams refused without a change; write failures
// reported) and copying.

#include "VdRsAppliedAssembly.h"
#include "VdRsAppliedAssemblyTestAccess.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"

#include "CorridorCodes.h"
#include "FailingStringFiler.h"
#include "PlainObjectIds.h"
#include "RefusedReads.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vdRsAppliedAssemblyFilingTest
{
using Access = VdRsAppliedAssemblyTestAccess;
using corridorCodes::codes;

class FilingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (AcDbObjectId& id : ids)
            id = plainObjectIds::add(db);
    }

    VdRsAppliedSubassembly* add(VdRsAppliedAssembly& assembly, int slot)
    {
        VdRsAppliedSubassembly* record = Access::add(assembly, ids[slot]);
        record->setBaseSubassemblyId(ids[slot]);
        return record;
    }

    // Two computed lanes meeting at (3.5, -0.07), two shift entries, frozen, at station 120.5
    // of the alignment ids[4].
    void fill(VdRsAppliedAssembly& assembly)
    {
        VdRsAppliedSubassembly* a = add(assembly, 0);
        a->addPoint(0, 0, 0, codes({L"Crown"}));
        a->addPoint(3.5, -0.07, 1, codes({L"ETW"}));
        a->addLink(0, 1, 0, codes({L"Top"}));
        VdRsAppliedSubassembly* b = add(assembly, 1);
        b->addPoint(3.5, -0.07, 0, codes({L"Crown"}));
        b->addPoint(6, -0.17, 1, codes({L"EPS"}));
        b->addLink(0, 1, 0, codes({L"Top"}));
        assembly.setAssemblyShiftOffsetElevation(0, AcGePoint2d(1.0, 2.0));
        assembly.setAssemblyShiftOffsetElevation(2, AcGePoint2d(-3.0, 0.5));
        assembly.setModeCalculated(0);
        assembly.setStation(120.5);
        assembly.setAlignmentId(ids[4]);
    }

    // Another state: one result of another subassembly, one other shift entry, calculated, at
    // station 9 of the alignment ids[3], the superelevation switch off.
    void fillOther(VdRsAppliedAssembly& assembly)
    {
        add(assembly, 2)->addPoint(-1, -1, 0, codes({L"Old"}));
        Access::frozen(assembly)->addPoint(7, 7, 0, codes({L"OldFrozen"}));
        assembly.setAssemblyShiftOffsetElevation(5, AcGePoint2d(9.0, 9.0));
        assembly.setStation(9.0);
        assembly.setAlignmentId(ids[3]);
        Access::superElevationEnabled(assembly) = 0;
    }

    static std::vector<std::uint8_t> filing(const VdRsAppliedAssembly& assembly)
    {
        vdhost::DwgMemoryFiler filer;
        EXPECT_EQ(assembly.dwgOutFields(&filer), Acad::eOk);
        return filer.bytes();
    }

    // The record of `fill` item by item under the version, with the fields that version has;
    // without a version, the older record.
    std::vector<std::uint8_t> handBuilt(int version)
    {
        VdRsAppliedAssembly source;
        fill(source);
        vdhost::DwgMemoryFiler filer;
        if (version >= 0)
            filer.writeUInt32(static_cast<Adesk::UInt32>(version));
        filer.writeUInt32(2);
        EXPECT_EQ(source.appliedSubassembly(ids[0])->dwgOutFields(&filer), Acad::eOk);
        EXPECT_EQ(source.appliedSubassembly(ids[1])->dwgOutFields(&filer), Acad::eOk);
        filer.writeUInt32(2);
        filer.writePoint2d(AcGePoint2d(1.0, 2.0));
        filer.writeInt32(0);
        filer.writePoint2d(AcGePoint2d(-3.0, 0.5));
        filer.writeInt32(2);
        if (version < 0)
            return filer.bytes();
        filer.writeBoolean(false);
        EXPECT_EQ(Access::frozen(source)->dwgOutFields(&filer), Acad::eOk);
        if (version >= 2)
            filer.writeDouble(120.5);
        if (version >= 3)
            filer.writeHardPointerId(ids[4]);
        return filer.bytes();
    }

    AcDbDatabase db;
    AcDbObjectId ids[5];
};

TEST_F(FilingTest, RoundTripReplacesEveryFieldAndSetsTheSuperelevationSwitch)
{
    VdRsAppliedAssembly written;
    fill(written);
    const std::vector<std::uint8_t> stream = filing(written);
    VdRsAppliedAssembly read;
    fillOther(read);
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(stream);
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filing(read), stream);
    EXPECT_EQ(read.isModeCalculated(), 0);
    EXPECT_EQ(read.station(), 120.5);
    EXPECT_EQ(read.alignmentId(), ids[4]);
    EXPECT_EQ(Access::superElevationEnabled(read), 1);
    EXPECT_EQ(read.appliedSubassembly(ids[2]), nullptr);
    ASSERT_NE(read.appliedSubassembly(ids[1]), nullptr);
    const VdRsAppliedSubassembly* b = read.appliedSubassembly(ids[1]);
    EXPECT_EQ(b->links()[0]->endPoint(), b->points()[1]);
    AcGePoint2d shift;
    EXPECT_EQ(read.getAssemblyShiftOffsetElevation(5, shift), 0);
    ASSERT_EQ(read.getAssemblyShiftOffsetElevation(2, shift), 1);
    EXPECT_EQ(shift, AcGePoint2d(-3.0, 0.5));
    // The frozen set read back: three points, the shared one with both codes.
    const VdRsAppliedSubassembly* frozen = Access::frozen(read);
    ASSERT_EQ(frozen->points().length(), 3);
    EXPECT_EQ(frozen->points()[1]->codesCount(), 2);
    EXPECT_EQ(frozen->links()[1]->startPoint(), frozen->points()[1]);
}

// Versions 1 and 2 lack the alignment, version 1 the station too: those keep their values.
TEST_F(FilingTest, OlderVersionsKeepWhatTheyLack)
{
    for (int version = 0; version <= 3; ++version)
    {
        SCOPED_TRACE(version);
        VdRsAppliedAssembly read;
        fillOther(read);
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(handBuilt(version));
        ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(read.station(), version >= 2 ? 120.5 : 9.0);
        EXPECT_EQ(read.alignmentId(), version >= 3 ? ids[4] : ids[3]);
        EXPECT_EQ(read.isModeCalculated(), 0);
        EXPECT_EQ(read.appliedSubassembliesCount(), 2);
        EXPECT_EQ(Access::frozen(read)->points().length(), 3);
        EXPECT_EQ(Access::superElevationEnabled(read), 1);
    }
}

// Two records of one subassembly in a stream: the later one is kept.
TEST_F(FilingTest, ALaterRecordOfTheSameSubassemblyWins)
{
    VdRsAppliedAssembly source;
    fill(source);
    VdRsAppliedSubassembly* later = source.appliedSubassembly(ids[1]);
    later->setBaseSubassemblyId(ids[0]);
    VdRsAppliedAssembly read;
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(filing(source));
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(read.appliedSubassembliesCount(), 1);
    ASSERT_NE(read.appliedSubassembly(ids[0]), nullptr);
    EXPECT_EQ(read.appliedSubassembly(ids[0])->points()[1]->offset(), 6.0);
}

// The older record without a version: the results and the shift entries; the mode, the
// frozen set, the station and the alignment stay.
TEST_F(FilingTest, TheRecordWithoutAVersionReadsResultsAndShiftsOnly)
{
    VdRsAppliedAssembly read;
    fillOther(read);
    read.setModeCalculated(0);
    const std::vector<std::uint8_t> frozenBefore = [&] {
        vdhost::DwgMemoryFiler filer;
        EXPECT_EQ(Access::frozen(read)->dwgOutFields(&filer), Acad::eOk);
        return filer.bytes();
    }();
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(handBuilt(-1));
    ASSERT_EQ(read.dwgInFieldsNoVersion(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(read.appliedSubassembliesCount(), 2);
    EXPECT_EQ(read.appliedSubassembly(ids[2]), nullptr);
    AcGePoint2d shift;
    EXPECT_EQ(read.getAssemblyShiftOffsetElevation(0, shift), 1);
    EXPECT_EQ(read.getAssemblyShiftOffsetElevation(5, shift), 0);
    EXPECT_EQ(read.isModeCalculated(), 0);
    EXPECT_EQ(read.station(), 9.0);
    EXPECT_EQ(read.alignmentId(), ids[3]);
    EXPECT_EQ(Access::superElevationEnabled(read), 1);
    vdhost::DwgMemoryFiler after;
    EXPECT_EQ(Access::frozen(read)->dwgOutFields(&after), Acad::eOk);
    EXPECT_EQ(after.bytes(), frozenBefore);
}

// A newer version answers 301; a cut or damaged stream answers the filer's error; each leaves
// the record as it was, in both readers.
TEST_F(FilingTest, NewerVersionsAndDamageAreRefusedWithoutAChange)
{
    VdRsAppliedAssembly written;
    fill(written);
    VdRsAppliedAssembly other;
    fillOther(other);
    const std::vector<std::uint8_t> before = filing(other);

    vdhost::DwgMemoryFiler four;
    four.setBytes(handBuilt(4));
    EXPECT_EQ(other.dwgInFields(&four), Acad::eMakeMeProxy);
    EXPECT_EQ(filing(other), before);
    EXPECT_EQ(Access::superElevationEnabled(other), 0);

    EXPECT_GT(checkRefusedRecordReads(written, other, "applied assembly"), 0);

    // A damaged record after a good version: an error, not a quiet partial read.
    std::vector<std::uint8_t> cut = handBuilt(3);
    cut.resize(cut.size() - 3);
    vdhost::DwgMemoryFiler damaged;
    damaged.setBytes(cut);
    EXPECT_NE(other.dwgInFields(&damaged), Acad::eOk);
    EXPECT_EQ(filing(other), before);

    // Counts beyond what the stream holds, in either reader.
    for (const bool versioned : {true, false})
    {
        SCOPED_TRACE(versioned);
        vdhost::DwgMemoryFiler huge;
        if (versioned)
            huge.writeUInt32(3);
        huge.writeUInt32(0xFFFFFFFFu);
        huge.rewind();
        EXPECT_NE(versioned ? other.dwgInFields(&huge) : other.dwgInFieldsNoVersion(&huge), Acad::eOk);
        EXPECT_EQ(filing(other), before);
    }
    const std::vector<std::uint8_t> older = handBuilt(-1);
    for (size_t length = 0; length < older.size(); ++length)
    {
        vdhost::DwgMemoryFiler part;
        part.setBytes(std::vector<std::uint8_t>(older.begin(), older.begin() + static_cast<long>(length)));
        ASSERT_NE(other.dwgInFieldsNoVersion(&part), Acad::eOk) << length;
        ASSERT_EQ(filing(other), before) << length;
    }
}

TEST_F(FilingTest, WritingReportsTheFilersFailure)
{
    VdRsAppliedAssembly written;
    fill(written);
    FailingStringFiler filer;
    EXPECT_EQ(written.dwgOutFields(&filer), Acad::eFilerError);
}

// Copies own their own results, joined to their own points, under the same subassemblies;
// they take the copying record's owner; the last distance stays the copy's own. A new owner
// goes on to everything the record holds.
TEST_F(FilingTest, CopiesAreDeepAndTakeTheirOwnOwner)
{
    VdRsAppliedAssembly source;
    fill(source);
    Access::superElevationEnabled(source) = 0;
    Access::distanceToSurfaceResult(source) = 4.5;

    const VdRsAppliedAssembly copy(source);
    EXPECT_EQ(filing(copy), filing(source));
    EXPECT_EQ(Access::superElevationEnabled(const_cast<VdRsAppliedAssembly&>(copy)), 0);
    EXPECT_EQ(Access::distanceToSurfaceResult(const_cast<VdRsAppliedAssembly&>(copy)), 1e20);
    const VdRsAppliedSubassembly* mine = copy.appliedSubassembly(ids[1]);
    const VdRsAppliedSubassembly* theirs = source.appliedSubassembly(ids[1]);
    ASSERT_NE(mine, nullptr);
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(mine->idBaseSubassembly(), ids[1]);
    EXPECT_NE(mine->points()[0], theirs->points()[0]);
    EXPECT_EQ(mine->links()[0]->startPoint(), mine->points()[0]);
    EXPECT_TRUE(Access::frozen(const_cast<VdRsAppliedAssembly&>(copy))->idBaseSubassembly().isNull());

    auto* owner = new AcDbXrecord;
    AcDbObjectId ownerId;
    ASSERT_EQ(db.addAcDbObject(ownerId, owner), Acad::eOk);
    VdRsAppliedAssembly assigned(owner);
    fillOther(assigned);
    assigned = source;
    EXPECT_EQ(filing(assigned), filing(source));
    EXPECT_EQ(assigned.ownerDbObject(), owner);
    EXPECT_EQ(assigned.appliedSubassembly(ids[0])->ownerDbObject(), owner);
    EXPECT_EQ(assigned.appliedSubassembly(ids[0])->points()[0]->ownerDbObject(), owner);
    EXPECT_EQ(Access::frozen(assigned)->ownerDbObject(), owner);
    EXPECT_EQ(assigned.appliedSubassembly(ids[2]), nullptr);
    const VdRsAppliedAssembly& itself = assigned;
    assigned = itself;
    EXPECT_EQ(filing(assigned), filing(source));
    owner->close();

    // A new owner goes on to every record and element.
    assigned.setOwnerDbObject(nullptr);
    EXPECT_EQ(assigned.appliedSubassembly(ids[0])->ownerDbObject(), nullptr);
    EXPECT_EQ(assigned.appliedSubassembly(ids[1])->links()[0]->ownerDbObject(), nullptr);
    EXPECT_EQ(Access::frozen(assigned)->points()[0]->ownerDbObject(), nullptr);
}
} // namespace vdRsAppliedAssemblyFilingTest
