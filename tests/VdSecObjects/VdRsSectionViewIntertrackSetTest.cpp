// Intertrack dimensions of a section view: the dimension elevation by its reference against
// hand values and setting it back, the list sorted by the alignments' offsets, validity, names
// unique in the view, numbering, the removal that releases the alignments tied to it (and only
// those), and the filing.

#include "VdDbSampleLineTestSupport.h"

#include "RefusedReads.h"

#include "VdRsSectionViewAlignment.h"
#include "VdRsSectionViewAlignmentSet.h"
#include "VdRsSectionViewIntertrack.h"
#include "VdRsSectionViewIntertrackSet.h"

#include <cfloat>

namespace vdRsSectionViewIntertrackSetTest
{
namespace
{
// The module loaded: the records find their view by its registered class.
class SectionViewIntertracksTest : public SectionsModuleTest
{
};

// A view (window datum 90, maximum 110) with alignments 1 at (9, 100), 2 at (0, 101.5) and 3 at
// (5, 99).
void addAlignments(VdDbSectionView& view)
{
    view.setOffsetElevation(-30.0, 30.0, 90.0, 110.0);
    view.alignmentSet().append(new VdRsSectionViewAlignment(9.0, 100.0));
    view.alignmentSet().append(new VdRsSectionViewAlignment(0.0, 101.5));
    view.alignmentSet().append(new VdRsSectionViewAlignment(5.0, 99.0));
}

TEST_F(SectionViewIntertracksTest, DimensionElevationByReference)
{
    VdDbSectionView view;
    addAlignments(view);
    auto* it = new VdRsSectionViewIntertrack;
    view.intertrackSet().append(it);
    EXPECT_EQ(it->dimensionType(), VdSc::kDimensionAbove);
    EXPECT_EQ(it->dimensionValue(), 2.0);
    EXPECT_EQ(it->dimensionValueAbove(), -DBL_MAX);
    EXPECT_EQ(it->dimensionValueBelow(), DBL_MAX);
    it->append(1, 0);
    EXPECT_EQ(it->isValid(), 0);
    it->append(2, 0);
    EXPECT_EQ(it->isValid(), 1);
    const struct
    {
        VdSc::DimensionType type;
        double elevation;
    } cases[] = {{VdSc::kDimensionAbove, 103.5}, {VdSc::kDimensionBelow, 102.0}, {VdSc::kDimensionElevation, 2.0},
                 {VdSc::kDimensionViewTop, 112.0}, {VdSc::kDimensionViewBottom, 92.0}};
    for (const auto& c : cases)
    {
        it->setDimensionType(c.type);
        EXPECT_EQ(it->dimensionElevation(), c.elevation) << c.type;
    }
    // Set back: the value becomes the distance from the reference; the window moving moves it.
    it->setDimensionElevation(108.0);
    EXPECT_EQ(it->dimensionValue(), 18.0);
    view.setOffsetElevation(-30.0, 30.0, 95.0, 110.0);
    EXPECT_EQ(it->dimensionElevation(), 113.0);
    it->setDimensionType(VdSc::kDimensionElevation);
    it->setDimensionElevation(96.0);
    EXPECT_EQ(it->dimensionValue(), 96.0);

    // Sorted by offset: numbers 1 (9), 2 (0), then 3 (5) appended with sorting.
    it->append(3, 1);
    EXPECT_EQ(it->numberAt(0), 2);
    EXPECT_EQ(it->numberAt(1), 3);
    EXPECT_EQ(it->numberAt(2), 1);
    it->append(2, 0); // duplicates are kept, left last
    EXPECT_EQ(it->numberAt(3), 2);
    EXPECT_EQ(it->removeAtNumbet(2), 1);
    EXPECT_EQ(it->removeAtNumbet(7), 0);
    const AcGePoint2dArray ends = it->dimensionPointEndArray();
    ASSERT_EQ(ends.length(), 3);
    EXPECT_EQ(ends[0], AcGePoint2d(5.0, 96.0));
    const AcGePoint2dArray mids = it->dimensionPointMidArray();
    ASSERT_EQ(mids.length(), 2);
    EXPECT_EQ(mids[0], AcGePoint2d(7.0, 96.0));
}

TEST_F(SectionViewIntertracksTest, NamesNumbersAndRemoval)
{
    VdDbSectionView view;
    addAlignments(view);
    VdRsSectionViewIntertrackSet& set = view.intertrackSet();
    set.append(new VdRsSectionViewIntertrack);
    set.append(new VdRsSectionViewIntertrack);
    EXPECT_EQ(set.at(1)->number(), 2);
    EXPECT_EQ(set.at(0)->setName(L"Междупутье"), 1);
    EXPECT_EQ(set.at(1)->setName(L"МЕЖДУПУТЬЕ"), 0);
    EXPECT_EQ(set.at(0)->setName(L"междупутье"), 0);
    EXPECT_EQ(set.at(1)->setName(L""), 0);

    // Alignments 1 and 2 belong to intertrack 1, alignment 3 to intertrack 2.
    set.at(0)->append(1, 1);
    set.at(0)->append(2, 1);
    set.at(1)->append(3, 1);
    for (const auto& [number, intertrack] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{3, 2}})
    {
        VdRsSectionViewAlignment* a = view.alignmentSet().atNumber(number);
        a->setUseIntertrack(1);
        a->setIntertrackNumber(intertrack);
    }
    set.removeAtNumber(1);
    EXPECT_EQ(set.count(), 1);
    EXPECT_EQ(view.alignmentSet().atNumber(1)->useIntertrack(), 0);
    EXPECT_EQ(view.alignmentSet().atNumber(2)->intertrackNumber(), -1);
    EXPECT_EQ(view.alignmentSet().atNumber(3)->useIntertrack(), 1);
    EXPECT_EQ(view.alignmentSet().atNumber(3)->intertrackNumber(), 2);
    set.append(new VdRsSectionViewIntertrack);
    EXPECT_EQ(set.at(1)->number(), 3);

    // A copy has the view's other set as owner and keeps the numbers.
    VdDbSectionView other(view);
    EXPECT_EQ(other.intertrackSet().at(1)->number(), 3);
    EXPECT_EQ(other.intertrackSet().at(0)->ownerSectionView(), &other);
    EXPECT_EQ(other.intertrackSet().at(0)->at(0), other.alignmentSet().atNumber(3));
}

TEST_F(SectionViewIntertracksTest, Filing)
{
    VdRsSectionViewIntertrackSet source;
    auto* it = new VdRsSectionViewIntertrack;
    it->setName(L"Пути 1-2");
    it->setDimensionType(VdSc::kDimensionViewTop);
    it->setDimensionValue(-3.0);
    it->append(4, 0);
    it->append(2, 0);
    source.append(it);
    const std::vector<std::uint8_t> bytes = refusedRecordFiling(source);
    VdRsSectionViewIntertrackSet read;
    vdhost::DwgMemoryFiler in;
    in.setBytes(bytes);
    ASSERT_EQ(read.dwgInFields(&in), Acad::eOk);
    EXPECT_EQ(refusedRecordFiling(read), bytes);
    EXPECT_EQ(read.at(0)->numberAt(1), 2);
    EXPECT_EQ(read.nextNumber(), 2);
    vdhost::DwgMemoryFiler newer;
    newer.writeUInt32(2);
    vdhost::DwgMemoryFiler newerIn;
    newerIn.setBytes(newer.bytes());
    EXPECT_EQ(read.dwgInFields(&newerIn), Acad::eMakeMeProxy);
    EXPECT_EQ(refusedRecordFiling(read), bytes);
    VdRsSectionViewIntertrackSet target;
    checkRefusedRecordReads(source, target, "intertrack set");
}
} // namespace
} // namespace vdRsSectionViewIntertrackSetTest
