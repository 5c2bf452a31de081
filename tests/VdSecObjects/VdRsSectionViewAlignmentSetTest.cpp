// The other alignments of a section view: numbering that never reuses a number, lookups by
// number and offset, names refused when empty or unchanged, the elevation difference, copies
// that keep numbers and take the new owner, and the filing (round trip, 301, a count beyond the
// stream, refused reads).

#include "VdDbSampleLineTestSupport.h"

#include "RefusedReads.h"

#include "VdRsSectionViewAlignment.h"
#include "VdRsSectionViewAlignmentSet.h"

namespace vdRsSectionViewAlignmentSetTest
{
namespace
{
// The module loaded: the records find their view by its registered class.
class SectionViewAlignmentsTest : public SectionsModuleTest
{
};

TEST_F(SectionViewAlignmentsTest, NumbersLookupsAndNames)
{
    VdDbSectionView view;
    VdRsSectionViewAlignmentSet& set = view.alignmentSet();
    for (const double offset : {-5.0, 0.0, 7.5})
        set.append(new VdRsSectionViewAlignment(offset, 100.0));
    EXPECT_EQ(set.at(0)->number(), 1);
    EXPECT_EQ(set.at(2)->number(), 3);
    set.removeAtNumber(2);
    set.append(new VdRsSectionViewAlignment(12.0, 101.0));
    EXPECT_EQ(set.at(2)->number(), 4);
    EXPECT_EQ(set.nextNumber(), 5);
    EXPECT_EQ(set.atNumber(2), nullptr);
    EXPECT_EQ(set.atNumber(4)->offset(), 12.0);
    EXPECT_EQ(set.atOffset(7.5 + 1e-12)->number(), 3);
    EXPECT_EQ(set.atOffset(7.6), nullptr);
    EXPECT_EQ(set.at(0)->ownerSectionView(), &view);

    VdRsSectionViewAlignment* a = set.at(0);
    EXPECT_EQ(a->setName(L"Трасса Б"), 1);
    EXPECT_EQ(a->setName(L"ТРАССА б"), 0);
    EXPECT_EQ(a->setName(L""), 0);
    EXPECT_EQ(a->name(), CString(L"Трасса Б"));
    EXPECT_EQ(set.contains(L"трасса б"), 1);
    EXPECT_EQ(set.contains(L""), 0);

    // The difference ignores the other profile's undefined value, not the own one.
    a->setElevation(100.0);
    a->setProfileOtherElevation(98.5);
    EXPECT_EQ(a->elevationDifference(), 1.5);
    a->setElevation(-1e20);
    EXPECT_EQ(a->elevationDifference(), -1e20);
    EXPECT_EQ(a->isValid(), 0);
    a->setIntertrackNumber(3);
    a->setUseIntertrack(1);
    EXPECT_EQ(a->intertrackNumber(), -1);

    // A copy keeps the numbers and takes the new view as owner.
    VdDbSectionView other;
    other = view;
    ASSERT_EQ(other.alignmentSet().count(), 3);
    EXPECT_EQ(other.alignmentSet().at(2)->number(), 4);
    EXPECT_EQ(other.alignmentSet().nextNumber(), 5);
    EXPECT_EQ(other.alignmentSet().at(0)->ownerDbObject(), &other);
    VdRsSectionViewAlignmentSet& self = set;
    set = self;
    EXPECT_EQ(set.count(), 3);
}

TEST_F(SectionViewAlignmentsTest, Filing)
{
    VdRsSectionViewAlignmentSet source;
    auto* a = new VdRsSectionViewAlignment(3.25, 101.5);
    a->setName(L"Ось 2");
    a->setProfileOtherName(L"Черный");
    a->setAlignmentType(VdSc::kAlignmentDesigned);
    a->setUseIntertrack(1);
    a->setIntertrackNumber(2);
    source.append(a);
    source.append(new VdRsSectionViewAlignment(-4.0, 99.0));
    source.removeAtNumber(2);
    const std::vector<std::uint8_t> bytes = refusedRecordFiling(source);
    VdRsSectionViewAlignmentSet read;
    vdhost::DwgMemoryFiler in;
    in.setBytes(bytes);
    ASSERT_EQ(read.dwgInFields(&in), Acad::eOk);
    EXPECT_EQ(refusedRecordFiling(read), bytes);
    EXPECT_EQ(read.nextNumber(), 3);
    EXPECT_EQ(read.at(0)->alignmentType(), VdSc::kAlignmentDesigned);
    EXPECT_EQ(read.at(0)->intertrackNumber(), 2);

    // A newer version of the set or of a record, and a count beyond the stream, are refused.
    const auto check = [&](const std::vector<std::uint8_t>& stream, Acad::ErrorStatus status) {
        vdhost::DwgMemoryFiler damaged;
        damaged.setBytes(stream);
        EXPECT_EQ(read.dwgInFields(&damaged), status);
        EXPECT_EQ(refusedRecordFiling(read), bytes);
    };
    vdhost::DwgMemoryFiler newer;
    newer.writeUInt32(2);
    check(newer.bytes(), Acad::eMakeMeProxy);
    vdhost::DwgMemoryFiler newerRecord;
    newerRecord.writeUInt32(1);
    newerRecord.writeInt32(5);
    newerRecord.writeInt32(1);
    newerRecord.writeUInt32(2);
    check(newerRecord.bytes(), Acad::eMakeMeProxy);
    vdhost::DwgMemoryFiler huge;
    huge.writeUInt32(1);
    huge.writeInt32(5);
    huge.writeInt32(1000000000);
    check(huge.bytes(), Acad::eFilerError);

    VdRsSectionViewAlignmentSet target;
    target.append(new VdRsSectionViewAlignment(1.0, 2.0));
    checkRefusedRecordReads(source, target, "alignment set");
}
} // namespace
} // namespace vdRsSectionViewAlignmentSetTest
